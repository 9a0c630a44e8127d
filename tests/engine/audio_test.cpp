/*
 * Checks sound playback without a sound device: sources on game objects start voices in the shared
 * Mixer, and the tests read back their state or render samples into plain buffers. The mixer
 * outlives each test, so the fixture resets it before and silences it afterwards. With no backend
 * set, stepping the world moves playback on, at 60 frames to the second; tests that need samples
 * call mix themselves. One test mixes from a second thread while the game thread changes voices,
 * and the last one looks at synthesised clips alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numeric>
#include <thread>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/source.h"
#include "engine/log.h"
#include "engine/world.h"

using namespace eng;
using namespace eng::audio;

namespace {

// Every test starts from a silent mixer with nothing playing.
class Audio : public testing::Test {
  protected:
    void SetUp() override {
        Mixer::get().set_backend(nullptr);
        Mixer::get().stop_all();
        Mixer::get().set_master_volume(1.f);
    }
    // Runs before the fixture's members are destroyed, so the voices stop while the world w still
    // exists.
    void TearDown() override { Mixer::get().stop_all(); }
    World w;
};

// Creates and configures the source inside one build call, so that clip, loop and play_on_awake
// are set before the object becomes active. Otherwise a source that plays on awake could start
// without its clip. The reference is valid only as long as the object lives.
AudioSource& source(ClipPtr clip, bool loop = false, bool play_on_awake = false) {
    GameObject* obj = nullptr;
    AudioSource* src = nullptr;
    world().build([&] {
        obj = &create_object("speaker");
        src = &obj->add_component<AudioSource>();
        src->clip = std::move(clip);
        src->set_loop(loop);
        src->play_on_awake = play_on_awake;
    });
    return *src;
}

struct FailingBackend : Backend {
    const char* name() const override { return "broken"; }
    // Returning 0 reports that the output could not be opened, which makes the mixer fall back to
    // its silent backend.
    int start(Mixer&, int) override { return 0; }
    void stop() override {}
};

// The largest absolute sample, so that negative half-waves count too; 0 for an empty buffer.
float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v)
        p = std::max(p, std::fabs(x));
    return p;
}

} // namespace

TEST_F(Audio, NonLoopingClipStopsWhenItsLengthHasPlayed) {
    auto& s = source(AudioClip::silence("half", 0.5f));
    s.play();
    // One frame short of the end: 29/60 s is about 0.483 of the 0.5 s.
    w.run_frames(29);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 29.0 / 60, 1e-6);
    w.step(1.f / 60); // 30 frames = 0.5 s
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(s.time(), 0.0);
}

TEST_F(Audio, LoopingClipGoesOnAndWraps) {
    auto& s = source(AudioClip::silence("engine", 0.5f), true);
    s.play();
    w.run_frames(75); // 1.25 s
    EXPECT_TRUE(s.is_playing());
    // 1.25 s is two full passes of 0.5 s and 0.25 s into the third.
    EXPECT_NEAR(s.time(), 0.25, 1e-6);
    s.set_loop(false); // finishes the current pass
    // The current pass has 0.25 s left, which is 15 frames: it must still play after 14 and stop
    // with the next one.
    w.run_frames(14);
    EXPECT_TRUE(s.is_playing());
    w.run_frames(1);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(Audio, SoundIgnoresTheTimeScale) {
    auto& s = source(AudioClip::silence("music", 0.5f));
    s.play();
    w.set_time_scale(0); // a pause panel
    w.run_frames(30);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(Audio, PlayOnAwakePlaysOnEachActivationAndDeactivationStops) {
    auto& s = source(AudioClip::silence("hum", 1.f), true, true);
    EXPECT_TRUE(s.is_playing()) << "active when built";
    s.game_object().set_active(false);
    EXPECT_FALSE(s.is_playing());
    s.game_object().set_active(true);
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(s.time(), 0.0);

    GameObject* hidden = nullptr;
    AudioSource* later = nullptr;
    w.build([&] {
        hidden = &create_object("hidden");
        // Made inactive before the source is added, so nothing can start while the object is being
        // built.
        hidden->set_active(false);
        later = &hidden->add_component<AudioSource>();
        later->clip = AudioClip::silence("hum2", 1.f);
    });
    EXPECT_FALSE(later->is_playing());
    uint64_t seq = log::last_seq();
    later->play();
    EXPECT_FALSE(later->is_playing());
    EXPECT_TRUE(log::contains_since(seq, "Can not play a disabled audio source"));
    // The refused play has left the source stopped; it is the activation that starts it.
    hidden->set_active(true);
    EXPECT_TRUE(later->is_playing());
}

TEST_F(Audio, PauseHoldsThePositionAndDestroyStops) {
    auto& s = source(AudioClip::silence("pump", 1.f));
    s.play();
    w.run_frames(30);
    s.pause();
    EXPECT_FALSE(s.is_playing());
    EXPECT_TRUE(s.is_paused());
    // A full second passes while paused, as long as the clip itself, yet the position stays at the
    // 0.5 s reached before.
    w.run_frames(60);
    s.unpause();
    EXPECT_NEAR(s.time(), 0.5, 1e-6);
    w.run_frames(30);
    EXPECT_FALSE(s.is_playing());

    s.play();
    // The finished voice is gone, so playing again gives one voice and not two.
    EXPECT_EQ(Mixer::get().voices().size(), 1u);
    destroy(&s.game_object());
    w.step(1.f / 60);
    EXPECT_TRUE(Mixer::get().voices().empty());
}

TEST_F(Audio, MixRendersVoicesScaledByVolumeAndMaster) {
    // A square wave sits at its full volume nearly all the time, so any block of it shows the
    // expected peak. At 48000 Hz, 0.1 s is 4800 frames.
    auto clip = AudioClip::tone("beep", 440.f, 0.1f, 0.5f, Wave::Square, 48000);
    Mixer& m = Mixer::get();
    std::vector<float> out(2 * 1000);
    VoiceId v = m.play(clip, 1.f, false);
    m.mix(out.data(), 1000, 2);
    EXPECT_NEAR(peak(out), 0.5f, 1e-3f);
    // Samples are interleaved, so 200 and 201 are the left and right channels of frame 100.
    EXPECT_EQ(out[200], out[201]) << "mono copied to both channels";
    m.set_volume(v, 0.5f);
    m.mix(out.data(), 1000, 2);
    // The clip's own 0.5 times the voice volume of 0.5.
    EXPECT_NEAR(peak(out), 0.25f, 1e-3f);
    m.set_master_volume(0.f);
    m.mix(out.data(), 1000, 2);
    // Muting does not stop the voice: this block still uses up 1000 of its frames.
    EXPECT_EQ(peak(out), 0.f);
    m.set_master_volume(1.f);
    m.mix(out.data(), 1000, 2); // 4000 of 4800 frames played
    EXPECT_TRUE(m.exists(v));
    m.mix(out.data(), 1000, 2); // runs out part way: the rest is silence
    EXPECT_FALSE(m.exists(v));
    // Only 800 frames were left for this block, so its last frame, 999, lies in the silent part.
    EXPECT_EQ(out[2 * 999], 0.f);
    EXPECT_EQ(m.recent_starts().back(), "beep");
}

TEST_F(Audio, BackendThatCannotOpenFallsBackToSilence) {
    uint64_t seq = log::last_seq();
    Mixer::get().set_backend(std::make_unique<FailingBackend>());
    EXPECT_EQ(Mixer::get().backend_name(), "silent");
    EXPECT_TRUE(log::contains_since(seq, "could not open the broken output"));
    auto& s = source(AudioClip::silence("click", 0.1f));
    s.play();
    // Six frames are 0.1 s, the whole clip.
    w.run_frames(6);
    EXPECT_FALSE(s.is_playing()) << "the silent clock still runs";
}

TEST_F(Audio, VolumeIsClampedAndAppliesAtOnce) {
    auto& s = source(AudioClip::silence("bg", 1.f), true);
    s.play();
    struct {
        // Volumes are limited to 0 to 1 and NaN becomes 0. A NaN that got through would fail the
        // comparison below, as it equals nothing.
        float set, want;
    } cases[] = {{0.14f, 0.14f}, {1.5f, 1.f}, {-1.f, 0.f}, {std::nanf(""), 0.f}};
    for (auto& tc : cases) {
        s.set_volume(tc.set);
        EXPECT_EQ(s.volume(), tc.want);
        // Read from the mixer with no frame in between: the change has to reach the playing voice
        // directly.
        EXPECT_EQ(Mixer::get().voices().at(0).volume, tc.want);
    }
}

// A device thread pulls samples while the game starts, changes and stops sounds.
TEST_F(Audio, DeviceThreadMixesWhileTheGameChangesVoices) {
    Mixer& m = Mixer::get();
    auto clip = AudioClip::tone("blip", 660.f, 0.05f, 0.5f, Wave::Sine, 48000);
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    std::thread device([&] {
        std::vector<float> buf(2 * 256);
        while (!done) {
            m.mix(buf.data(), 256, 2);
            // Several voices overlap here, and their mix must still stay within -1 to 1.
            for (float x : buf)
                ASSERT_LE(std::fabs(x), 1.f);
            ++blocks;
        }
    });
    auto& s = source(clip, true);
    for (int i = 0; i < 300; ++i) {
        // These short voices either run out by themselves or, every third time, are stopped by
        // hand, so voices also end while the device thread is mixing.
        VoiceId v = m.play(clip, 0.3f, false, 0.01);
        s.play();
        s.set_volume(i % 2 ? 0.2f : 0.8f);
        (void)s.time();
        (void)m.voices();
        if (i % 3 == 0) m.stop(v);
        w.step(1.f / 60);
    }
    // The loop above may finish before the device thread has done much, so wait until it has mixed
    // at least ten blocks.
    while (blocks < 10)
        std::this_thread::yield();
    done = true;
    // The thread uses buffers and flags of this function by reference and must have ended before
    // they go away.
    device.join();
    EXPECT_TRUE(s.is_playing()) << "looping source survives";
}

TEST(AudioClip, SynthesizedClipsHaveTheirLengthAndStayWithinVolume) {
    auto tone = AudioClip::tone("t", 880.f, 0.25f, 0.4f);
    EXPECT_NEAR(tone->length(), 0.25, 1e-4);
    EXPECT_LE(peak(tone->samples()), 0.4f + 1e-6f);
    // The lower bound makes sure that the tone really gets close to its volume; silence would pass
    // the check above.
    EXPECT_GT(peak(tone->samples()), 0.35f);
    EXPECT_EQ(tone->samples().front(), 0.f) << "faded in";

    // The entry with frequency 0 still takes up its time: 0.1 + 0.05 + 0.2 = 0.35 s.
    auto j = AudioClip::jingle("win", {{midi_hz(72), 0.1f}, {0, 0.05f}, {midi_hz(76), 0.2f}}, 0.6f);
    EXPECT_NEAR(j->length(), 0.35, 1e-3);
    EXPECT_LE(peak(j->samples()), 0.6f + 1e-6f);

    auto a = AudioClip::noise("n", 0.2f, 0.5f, 0.05f, 7), b = AudioClip::noise("n", 0.2f, 0.5f, 0.05f, 7);
    EXPECT_EQ(a->samples(), b->samples()) << "seeded, independent of the game's random numbers";
    EXPECT_NEAR(midi_hz(69), 440.f, 1e-3f);

    // A negative length gives an empty clip, not a null one, and the impossible sample rate is
    // replaced by the default.
    auto bad = AudioClip::tone("bad", 440.f, -1.f, 9.f, Wave::Sine, -5);
    EXPECT_EQ(bad->sample_count(), 0u);
    EXPECT_EQ(bad->sample_rate(), AudioClip::default_rate);
}
