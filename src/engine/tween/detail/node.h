// The tween engine's inner objects; only the tween sources use this header.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/tween/tween.h"

namespace eng::tween::detail {

struct Node {
    virtual ~Node() = default;

    // ---- settings
    Ease ease = Ease::OutQuad;
    float delay = 0.f;
    int loops = 1; // -1: forever
    LoopType loop_type = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool auto_kill = true;
    const void* target = nullptr;
    const void* target_alt = nullptr; // the Transform of a targeted object
    bool linked = false;
    Ref<GameObject> link;
    std::function<void()> complete_fn;
    std::function<void()> update_fn;

    // ---- state
    bool killed = false;
    bool playing = true;
    bool started = false;  // start values taken
    bool complete = false; // reached the end (complete_fn ran)
    bool nested = false;   // driven by a sequence
    float position = 0.f;  // seconds since the start of the delay

    virtual float duration() const = 0; // one loop
    // Takes the start values (when the delay is over).
    virtual void capture() {}
    // Shows progress `frac` (0..1, already mirrored for yoyo) of one loop.
    virtual void apply(float frac) = 0;
    virtual bool link_dead() const { return linked && !link; }
    // Tied to some object's life (a sequence: itself or any of its tweens).
    virtual bool has_link() const { return linked; }

    bool infinite() const { return loops < 0; }
    // Delay plus all loops (one loop for an endless tween inside a sequence).
    float total(bool as_child = false) const;
    // Sets the playhead and shows that moment; `raw` may lie outside
    // 0..total (a sequence hands its children their local time).
    void go_to(float raw);
    // Advances the playhead, stepping through loop ends so that each loop
    // finishes (and sequence callbacks fire) before the next begins.
    void advance(float dt);
};

// A tween of one value through two closures.
struct ValueNode : Node {
    float dur = 0.f;
    std::function<void(bool relative)> on_capture;
    std::function<void(float eased)> on_apply;
    bool own_curve = false; // the closure shapes the motion itself (punch)

    float duration() const override { return dur; }
    void capture() override {
        if (on_capture) on_capture(relative);
    }
    void apply(float frac) override;
};

struct CallbackNode : Node {
    float duration() const override { return 0.f; }
    void apply(float) override {}
};

struct SequenceNode : Node {
    struct Child {
        float start;
        std::shared_ptr<Node> node;
    };
    std::vector<Child> children;
    float min_end = 0.f;    // the end set by intervals
    float last_start = 0.f; // where join() places a tween

    SequenceNode() { ease = Ease::Linear; }
    float duration() const override;
    void apply(float frac) override;
    bool link_dead() const override;
    bool has_link() const override;
    void add(float start, std::shared_ptr<Node> n);
    float local_time = 0.f;
};

} // namespace eng::tween::detail

namespace eng::tween::detail {
// Hands a new top-level tween to the current world's tween service.
void register_node(const std::shared_ptr<Node>& node);
} // namespace eng::tween::detail
