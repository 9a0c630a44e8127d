// Per-frame cost of the runtime: N components with a trivial per-frame
// handler against a plain loop of virtual calls over as many objects, and
// the cost of an empty frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/world.h"

namespace {

struct Ticker : eng::Component {
    int ticks = 0;
    void update() override { benchmark::DoNotOptimize(++ticks); }
};

} // namespace

// Outside the anonymous namespace and with two overriders, so that the
// compiler cannot turn these into direct calls: a fair plain virtual loop.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
struct PlainTicker : PlainBase {
    int ticks = 0;
    void update() override { benchmark::DoNotOptimize(++ticks); }
};
struct PlainOther : PlainBase {
    int ticks = 0;
    void update() override { benchmark::DoNotOptimize(--ticks); }
};
PlainBase* make_plain(int i);
PlainBase* make_plain(int i) {
    if (i < 0) return new PlainOther;
    return new PlainTicker;
}

namespace {

void BM_ComponentsFrame(benchmark::State& state) {
    eng::World world;
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < state.range(0); ++i)
        objects.push_back(&eng::create_object("o"));
    for (auto* o : objects)
        o->add_component<Ticker>();
    world.step(1.f / 60);
    for (auto _ : state)
        world.step(1.f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComponentsFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < state.range(0); ++i)
        objects.emplace_back(make_plain(i));
    for (auto _ : state)
        for (auto& o : objects)
            o->update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000);

void BM_EmptyFrame(benchmark::State& state) {
    eng::World world;
    for (auto _ : state)
        world.step(1.f / 60);
}
BENCHMARK(BM_EmptyFrame);

} // namespace

BENCHMARK_MAIN();
