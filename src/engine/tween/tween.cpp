// The tween playhead, the handle, sequences and the tween service.
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/event.h"
#include "engine/system.h"
#include "engine/tween/detail/node.h"
#include "engine/world.h"

namespace eng::tween {
namespace detail {

namespace {
constexpr float kEndSlack = 1e-5f;

void call(const std::function<void()>& fn) {
    if (fn) guarded("tween callback", fn);
}
} // namespace

// A delay of 0.5, a duration of 2 and 3 loops give 6.5. An endless tween reports infinity, which
// go_to() tests for; as a child it counts one loop, since otherwise its sequence would have no
// finite length.
float Node::total(bool as_child) const {
    if (infinite()) return as_child ? delay + duration() : std::numeric_limits<float>::infinity();
    return delay + duration() * float(std::max(loops, 1));
}

// The order is fixed: store the position, take start values on the first pass beyond the delay,
// show the value, then call update_fn and last complete_fn, so both callbacks see the new value.
void Node::go_to(float raw) {
    const float tot = total(nested);
    // Frame times summed in floats drift by a few ulps; an end that close counts.
    const bool at_end = !std::isinf(tot) && raw >= tot - kEndSlack * std::max(1.f, tot);
    const float pos = at_end ? tot : std::clamp(raw, 0.f, tot);
    // Also keeps finished children of a sequence quiet. Without this return they would write their
    // end value again on every step and disturb other tweens of the same property. A node that has
    // not started must go on, because its position is 0 from the outset.
    if (started && pos == position && at_end == complete) return; // nothing changes
    position = pos;
    if (raw < delay) {
        // Before the start: a tween that already ran shows its start again.
        if (started) apply(0.f);
        complete = false;
        return;
    }
    if (!started) {
        // Never reset, so restart() and later loops reuse the start values taken the first time.
        started = true;
        capture();
    }
    const float d = duration();
    float frac = 1.f;
    if (d > 0.f) {
        const long long nloops = (infinite() && !nested) ? std::numeric_limits<long long>::max()
                                                         : std::max<long long>(1, infinite() ? 1 : loops);
        // With no delay, d = 2 and position 5, lt is 2.5: loop 2 at f = 0.5, which Yoyo plays
        // forwards because 2 is even. At position 4, lt = 2 is turned into loop 1 at f = 1, which
        // Yoyo mirrors to 0.
        const double lt = double(position - delay) / double(d);
        long long loop = (long long)std::floor(lt);
        double f = lt - double(loop);
        if (f <= 0.0 && loop > 0) { // a loop's end shows the end of that loop
            --loop;
            f = 1.0;
        }
        if (loop >= nloops) {
            loop = nloops - 1;
            f = 1.0;
        }
        frac = float(std::clamp(f, 0.0, 1.0));
        if (loop_type == LoopType::Yoyo && loop % 2 == 1) frac = 1.f - frac;
    } else if (loop_type == LoopType::Yoyo && !infinite() && loops % 2 == 0) {
        // A zero-length loop has no progress to mirror, but an even number of yoyo plays still
        // ends at the start value.
        frac = 0.f;
    }
    apply(frac);
    call(update_fn);
    if (at_end && !complete) {
        // Set before the call, so that a restart() made inside complete_fn can clear it and have
        // that stick; the service then sees an incomplete tween and does not auto-kill it.
        complete = true;
        call(complete_fn);
    } else if (!at_end) {
        complete = false;
    }
}

// Stops at each loop end on the way. With d = 1, several loops, position 0.9 and dt = 1.3, the
// playhead goes to 1, then 2, then 2.2. One direct jump would skip sequence callbacks near the
// loop ends.
void Node::advance(float dt) {
    const float target = position + dt;
    const float d = duration();
    if (d > 0.f && loops != 1) {
        // Finish each loop before starting the next (bounded for tiny loops).
        for (int guard = 0; guard < 1000 && !killed; ++guard) {
            float t = position - delay;
            // During the delay t is negative, and the next stop is the end of the first loop.
            double k = t < 0.f ? 1.0 : std::floor(double(t) / d) + 1.0;
            float boundary = delay + float(k * d);
            // Rounding to float can put the boundary at or before the playhead; taking the one
            // after it keeps the loop moving forward.
            if (boundary <= position) boundary = delay + float((k + 1.0) * d);
            // A boundary at the target, or at the end of the whole tween, is left to the final
            // go_to() below.
            if (boundary >= target - kEndSlack * std::max(1.f, target) || boundary >= total(nested)) break;
            go_to(boundary);
        }
        // A callback run by go_to() may have killed this tween; nothing more is shown then.
        if (killed) return;
    }
    go_to(target);
}

void ValueNode::apply(float frac) {
    if (on_apply) on_apply(own_curve ? frac : evaluate(ease, frac));
}

// Worked out afresh on each call, so children added late, or given a new delay or loop count after
// being added, are taken into account. min_end keeps a trailing interval that no child covers.
float SequenceNode::duration() const {
    float end = min_end;
    for (auto& c : children)
        end = std::max(end, c.start + c.node->total(true));
    return end;
}

void SequenceNode::apply(float frac) {
    // The sequence's own ease bends its timeline, not the children's values. Each child receives
    // this time minus its start, which may be negative or past its end; go_to() clamps it and
    // ignores a child whose state would not change.
    const float st = evaluate(ease, frac) * duration();
    const bool backwards = st < local_time;
    local_time = st;
    // Rewinding visits the last child first. When two children move the same property, the earlier
    // one then writes last and its start value is what remains. Children taken back before their
    // end become incomplete again, so their callbacks can fire on the next pass.
    if (backwards) {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!it->node->killed) it->node->go_to(st - it->start);
    } else {
        // Index loop: a callback may append to this sequence.
        for (size_t i = 0; i < children.size(); ++i) {
            // A copy of the pointer, since an append from a callback may reallocate the vector
            // while this node is still running.
            auto node = children[i].node;
            if (!node->killed) node->go_to(st - children[i].start);
        }
    }
}

// One destroyed target ends the whole sequence, because its remaining steps would go on driving
// closures that point at that object. Nested sequences are checked through the same virtual call.
bool SequenceNode::link_dead() const {
    if (Node::link_dead()) return true;
    for (auto& c : children)
        if (c.node->link_dead()) return true;
    return false;
}

// Decides what survives a scene unload: a single linked child is enough to keep the sequence.
bool SequenceNode::has_link() const {
    if (linked) return true;
    for (auto& c : children)
        if (c.node->has_link()) return true;
    return false;
}

// Keeps children sorted by start. upper_bound places a newcomer after those with an equal start,
// so items at the same time run in the order they were added. Marking the node nested makes the
// service skip it and later drop it from its own list.
void SequenceNode::add(float start, std::shared_ptr<Node> n) {
    n->nested = true;
    auto at = std::upper_bound(children.begin(), children.end(), start,
                               [](float s, const Child& c) { return s < c.start; });
    children.insert(at, Child{start, std::move(n)});
}

// ---- the service

class TweenSystem : public System {
  public:
    int order() const override { return 100; }

    // Tweens created by callbacks during the update wait in m_pending and first advance on the
    // next update.
    void add(const std::shared_ptr<Node>& n) { (m_updating ? m_pending : m_nodes).push_back(n); }

    void post_update() override {
        m_updating = true;
        const Time& t = eng::time();
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            Node& n = *m_nodes[i];
            if (n.killed || n.nested) continue;
            if (n.link_dead()) {
                n.killed = true; // the target is gone: stop without a word
                continue;
            }
            // A completed tween kept by set_auto_kill(false) stays in the list but idle until
            // restart() clears complete.
            if (!n.playing || n.complete) continue;
            const float dt = n.unscaled ? t.unscaled_delta_time : t.delta_time;
            try {
                n.advance(dt);
            } catch (...) {
                // An exception costs only the tween that threw; the others still advance, and
                // m_updating is reset as usual.
                log_handler_exception("tween", std::current_exception());
                n.killed = true;
            }
            if (n.complete && n.auto_kill) n.killed = true;
        }
        m_updating = false;
        // Removal waits until the walk is over so that indices stay valid. Nested nodes leave too;
        // their sequence holds them.
        std::erase_if(m_nodes, [](auto& n) { return n->killed || n->nested; });
        for (auto& n : m_pending)
            m_nodes.push_back(n);
        m_pending.clear();
    }

    // Tweens tied to objects end with them; the others may hold pointers
    // into the scene that goes, so they end here, silently.
    void on_scene_unload(Scene&) override {
        each_live([](const std::shared_ptr<Node>& n) {
            if (!n->has_link()) n->killed = true;
        });
    }

    // Pending tweens are included, so one created during the update can be counted or killed at
    // once. fn may run completion callbacks that add tweens, hence the index loop and the copied
    // pointer.
    template <class Fn> void each_live(Fn fn) {
        auto visit = [&](std::vector<std::shared_ptr<Node>>& v) {
            for (size_t i = 0; i < v.size(); ++i) {
                auto n = v[i];
                if (!n->killed && !n->nested) fn(n);
            }
        };
        visit(m_nodes);
        visit(m_pending);
    }

  private:
    std::vector<std::shared_ptr<Node>> m_nodes, m_pending;
    bool m_updating = false;
};

void register_node(const std::shared_ptr<Node>& node) {
    world().service<TweenSystem>().add(node);
}

namespace {
// An endless top-level tween has no end that go_to() could mark complete, so it jumps to the end
// of its first loop and its complete_fn is called by hand. The complete check prevents a second
// call when the endless node is nested, where go_to() does treat that point as the end.
void kill_node(Node& n, bool complete) {
    if (n.killed) return;
    if (complete) {
        guarded("tween kill", [&] {
            if (n.infinite()) {
                n.go_to(n.delay + n.duration());
                if (!n.complete && n.complete_fn) n.complete_fn();
            } else {
                n.go_to(n.total(n.nested));
            }
        });
    }
    n.killed = true;
}
} // namespace

} // namespace detail

using detail::Node;

// ---- handle

Tween& Tween::set_ease(Ease ease) {
    if (m_node) m_node->ease = ease;
    return *this;
}
Tween& Tween::set_delay(float seconds) {
    if (m_node) m_node->delay = std::max(0.f, seconds);
    return *this;
}
// Any negative count becomes -1, and 0 plays once.
Tween& Tween::set_loops(int loops, LoopType type) {
    if (m_node) {
        m_node->loops = loops < 0 ? -1 : std::max(loops, 1);
        m_node->loop_type = type;
    }
    return *this;
}
Tween& Tween::set_relative(bool relative) {
    if (m_node) m_node->relative = relative;
    return *this;
}
Tween& Tween::set_unscaled(bool unscaled) {
    if (m_node) m_node->unscaled = unscaled;
    return *this;
}
Tween& Tween::set_auto_kill(bool auto_kill) {
    if (m_node) m_node->auto_kill = auto_kill;
    return *this;
}
Tween& Tween::set_link(GameObject& obj) {
    if (m_node) {
        m_node->linked = true;
        m_node->link = &obj;
    }
    return *this;
}
// Replaces only the main id; a transform tween still matches its Transform through target_alt.
Tween& Tween::set_target(const void* id) {
    if (m_node) m_node->target = id;
    return *this;
}
Tween& Tween::on_complete(std::function<void()> fn) {
    if (m_node) m_node->complete_fn = std::move(fn);
    return *this;
}
Tween& Tween::on_update(std::function<void()> fn) {
    if (m_node) m_node->update_fn = std::move(fn);
    return *this;
}

void Tween::pause() {
    if (m_node) m_node->playing = false;
}
void Tween::play() {
    if (m_node) m_node->playing = true;
}
void Tween::restart() {
    if (!m_node || m_node->killed) return;
    guarded("tween restart", [&] { m_node->go_to(0.f); });
    // A finished zero-length tween is at its end even at position 0, so go_to() leaves complete
    // set. Clearing it here lets the next update finish the tween again.
    m_node->complete = false;
    m_node->playing = true;
}
void Tween::rewind() {
    if (!m_node || m_node->killed) return;
    guarded("tween rewind", [&] { m_node->go_to(0.f); });
    m_node->complete = false;
    m_node->playing = false;
}
void Tween::kill(bool complete) {
    if (m_node) detail::kill_node(*m_node, complete);
}
bool Tween::is_active() const {
    return m_node && !m_node->killed;
}
bool Tween::is_playing() const {
    return is_active() && m_node->playing && !m_node->complete;
}
// Stays true after an auto-kill, unlike is_active().
bool Tween::is_complete() const {
    return m_node && m_node->complete;
}
float Tween::duration() const {
    return m_node ? m_node->duration() : 0.f;
}
float Tween::elapsed() const {
    return m_node ? std::max(0.f, m_node->position - m_node->delay) : 0.f;
}

// ---- sequences

namespace {
// An unchecked cast: the handle must hold a SequenceNode, as those from sequence() do.
detail::SequenceNode* seq_of(const std::shared_ptr<Node>& n) {
    return static_cast<detail::SequenceNode*>(n.get());
}
// Turns away empty, killed and already nested tweens and the sequence itself; the callers then
// return unchanged. The nested test keeps two sequences from driving one tween.
bool can_add(const std::shared_ptr<Node>& seq, const Tween& t) {
    return seq && t.node() && t.node() != seq && !t.node()->nested && !t.node()->killed;
}
} // namespace

// Registered while still empty. With duration 0 it would complete and be killed on its first
// update, so fill it before then, pause it or turn auto-kill off.
Sequence sequence() {
    auto n = std::make_shared<detail::SequenceNode>();
    detail::register_node(n);
    return Sequence(n);
}

Sequence& Sequence::append(Tween t) {
    if (!can_add(m_node, t)) return *this;
    auto* s = seq_of(m_node);
    // Read before the child is added. After a 0.4 second tween and a 1 second interval this is
    // 1.4, and a following join() starts there too.
    s->last_start = s->duration();
    s->add(s->last_start, t.node());
    return *this;
}
Sequence& Sequence::join(Tween t) {
    if (!can_add(m_node, t)) return *this;
    auto* s = seq_of(m_node);
    s->add(s->last_start, t.node());
    return *this;
}
Sequence& Sequence::append_interval(float seconds) {
    if (!m_node) return *this;
    auto* s = seq_of(m_node);
    s->min_end = s->duration() + std::max(0.f, seconds);
    return *this;
}
// Leaves last_start alone, so a later join() still lines up with the last appended tween.
Sequence& Sequence::append_callback(std::function<void()> fn) {
    if (!m_node) return *this;
    return insert_callback(seq_of(m_node)->duration(), std::move(fn));
}
Sequence& Sequence::insert(float time, Tween t) {
    if (!can_add(m_node, t)) return *this;
    seq_of(m_node)->add(std::max(0.f, time), t.node());
    return *this;
}
Sequence& Sequence::insert_callback(float time, std::function<void()> fn) {
    if (!m_node) return *this;
    // A zero-length node ends as soon as the timeline reaches its start, so its completion is the
    // callback.
    auto cb = std::make_shared<detail::CallbackNode>();
    cb->complete_fn = std::move(fn);
    seq_of(m_node)->add(std::max(0.f, time), cb);
    return *this;
}

// ---- whole-service operations

Tween delayed_call(float delay, std::function<void()> fn) {
    // The total length is just the delay, so completion falls exactly when the delay is over; with
    // 0 that is the node's first update.
    auto cb = std::make_shared<detail::CallbackNode>();
    cb->delay = std::max(0.f, delay);
    cb->complete_fn = std::move(fn);
    detail::register_node(cb);
    return Tween(cb);
}

// A null target returns early; otherwise it would match the tweens that have no target. Tweens
// inside a sequence are not visited, so only the sequence's own target counts.
int kill_tweens_of(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    world().service<detail::TweenSystem>().each_live([&](const std::shared_ptr<Node>& n) {
        if (n->target == target || n->target_alt == target) {
            detail::kill_node(*n, complete);
            ++killed;
        }
    });
    return killed;
}

// Nothing is completed first, so no on_complete runs.
int kill_all() {
    int killed = 0;
    world().service<detail::TweenSystem>().each_live([&](const std::shared_ptr<Node>& n) {
        detail::kill_node(*n, false);
        ++killed;
    });
    return killed;
}

int active_count() {
    int count = 0;
    world().service<detail::TweenSystem>().each_live([&](const std::shared_ptr<Node>&) { ++count; });
    return count;
}

} // namespace eng::tween
