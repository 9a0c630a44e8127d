// The sound manager: music and effect levels, temporary effect objects and
// the synthesized sound table.
#include "content/sound_table.h"
#include "core_test_support.h"
#include "engine/audio/mixer.h"
#include "game/audio/sound_manager.h"

namespace {
using namespace game_test;
using game::SoundManager;
using game::SoundName;

// The manager here stands alone on an object with one music source, without the gameplay scene.
// The tests look at that source for music and at the object's children for effects.
class SoundManagerPlay : public Fresh {
  protected:
    void SetUp() override {
        Fresh::SetUp();
        eng::GameObject& o = eng::create_object("SoundManager");
        // The object stays off until the table and the music source are set, so the manager does
        // not start up without them.
        o.set_active(false);
        bg = &o.add_component<eng::audio::AudioSource>();
        // The source must be silent until the manager plays it, or the checks that music is
        // playing would prove nothing.
        bg->play_on_awake = false;
        sm = &o.add_component<SoundManager>();
        sm->data = content::sound_table();
        sm->BG = bg;
        o.set_active(true);
    }
    // Effects played without a target get temporary objects under the manager. Destroyed ones can
    // still be listed as children, so they are skipped.
    std::vector<eng::GameObject*> effects() const {
        std::vector<eng::GameObject*> out;
        for (auto& c : sm->game_object().children())
            if (!c->is_destroyed()) out.push_back(c.get());
        return out;
    }
    // Returns -1 when the name has no row, which no real clip length can be mistaken for.
    double clip_length(SoundName n) const {
        for (auto& row : sm->data->sounds)
            if (row.soundName == n) return row.clip->length();
        return -1;
    }
    SoundManager* sm = nullptr;
    eng::audio::AudioSource* bg = nullptr;
};

TEST_F(SoundManagerPlay, TheTableHasAClipForEveryNameAndLoopsOnlyTheMusic) {
    auto table = content::sound_table();
    // The names are walked by value, 1 to 8. A name added beyond that goes unchecked until the
    // bound is raised.
    for (int v = 1; v <= 8; ++v) {
        auto name = static_cast<SoundName>(v);
        // Counting the rows catches a name listed twice as well as one left out.
        int rows = 0;
        for (auto& row : table->sounds) {
            if (row.soundName != name) continue;
            ++rows;
            ASSERT_TRUE(row.clip) << game::sound_name_text(name);
            EXPECT_GT(row.clip->length(), 0.01) << row.name;
            EXPECT_EQ(row.name, game::sound_name_text(name));
            // The music: the menu's, the gameplay's and the result panels' (their call and a phrase).
            EXPECT_EQ(row.loop, name == SoundName::Background || name == SoundName::GamePlay ||
                                    name == SoundName::Level_Complete || name == SoundName::Level_Failed)
                << row.name;
        }
        EXPECT_EQ(rows, 1) << game::sound_name_text(name);
    }
    // The pause test relies on this limit: it gives the click 0.2 s to finish and be removed.
    EXPECT_LT(clip_length(SoundName::ButtonClick), 0.2);
    EXPECT_GT(clip_length(SoundName::GamePlay), 2.0);
}

TEST_F(SoundManagerPlay, WithNoStoredLevelsEverythingPlaysAtFullVolumeWhileTheGettersReadZero) {
    w().run_frames(1); // the first frame plays the background music
    EXPECT_TRUE(bg->is_playing());
    EXPECT_EQ(bg->clip->name(), "menu_loop");
    EXPECT_TRUE(bg->loop());
    EXPECT_FLOAT_EQ(bg->volume(), 1.f);
    sm->PlaySound(SoundName::PickUp);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_FLOAT_EQ(effects()[0]->get_component<eng::audio::AudioSource>()->volume(), 1.f);
    // With nothing stored the getters read 0 while the sources play at 1, so a getter's 0 does not
    // by itself mean silence.
    EXPECT_FLOAT_EQ(sm->GetMusicLevel(), 0.f);
    EXPECT_FLOAT_EQ(sm->GetSoundLevel(), 0.f);
    EXPECT_TRUE(logged("Background"));
}

TEST_F(SoundManagerPlay, MusicLevelAppliesAtOnceAndIsStored) {
    sm->PlayBG(SoundName::Background);
    // The piece already playing changes volume here, with no new PlayBG call.
    sm->SetMusicLevel(0.3f);
    EXPECT_FLOAT_EQ(bg->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sm->GetMusicLevel(), 0.3f);
    sm->PlayBG(SoundName::Level_Complete); // the next piece reads the stored level
    EXPECT_FLOAT_EQ(bg->volume(), 0.3f);
    EXPECT_EQ(bg->clip->name(), "level_complete");
    EXPECT_TRUE(bg->loop());
}

TEST_F(SoundManagerPlay, ANameWithoutARowChangesNothing) {
    sm->PlayBG(SoundName::GamePlay);
    // A name with no row must leave the current clip in place and playing, not stop the music.
    sm->PlayBG(SoundName::None);
    EXPECT_EQ(bg->clip->name(), "gameplay_loop");
    EXPECT_TRUE(bg->is_playing());
    sm->PlaySound(SoundName::None);
    w().run_frames(1);
    EXPECT_TRUE(effects().empty()); // nothing to play: the temporary object goes at once
}

TEST_F(SoundManagerPlay, TwoEffectsInOneFrameGetTheirOwnObjectsRemovedAfterTheClip) {
    sm->PlaySound(SoundName::PickUp);
    sm->PlaySound(SoundName::PickUp);
    ASSERT_EQ(effects().size(), 2u);
    for (auto* e : effects())
        EXPECT_TRUE(e->get_component<eng::audio::AudioSource>()->is_playing());
    double len = clip_length(SoundName::PickUp);
    // The two checks stand 0.05 s either side of the clip's end, so an object removed too early
    // fails as surely as one left behind.
    run(len - 0.05);
    EXPECT_EQ(effects().size(), 2u);
    run(0.1);
    EXPECT_TRUE(effects().empty());
}

TEST_F(SoundManagerPlay, EffectLevelAppliesToTheNextEffectOnly) {
    eng::GameObject& target = eng::create_object("Radio");
    eng::GameObject& looping = eng::create_object("Loop");
    sm->PlaySound(SoundName::GamePlay, &looping); // a looping row on a given object
    sm->SetSoundLevel(0.5f);
    // The new level does not reach a source that is already playing: this one keeps the 1 it
    // started with.
    EXPECT_FLOAT_EQ(looping.get_component<eng::audio::AudioSource>()->volume(), 1.f);
    // The target was made without a source, so PlaySound has to provide the one read on the next
    // line.
    sm->PlaySound(SoundName::TrashBin, &target);
    EXPECT_FLOAT_EQ(target.get_component<eng::audio::AudioSource>()->volume(), 0.5f);
    run(2.0);
    EXPECT_NE(w().find_any("Radio"), nullptr); // objects of the caller are never removed
}

TEST_F(SoundManagerPlay, TemporaryObjectsWaitForTimeToRunDuringAPause) {
    // The removal delay runs on scaled time. At scale 0 a whole second passes without using any of
    // it up, and it counts on once the scale is back at 1.
    eng::set_time_scale(0.f);
    sm->PlaySound(SoundName::ButtonClick);
    run(1.0);
    EXPECT_EQ(effects().size(), 1u);
    eng::set_time_scale(1.f);
    run(0.2);
    EXPECT_TRUE(effects().empty());
}

TEST_F(SoundManagerPlay, LoopingEffectOnATemporaryObjectStays) {
    // The Background row loops, so there is no end of the clip after which its object could be
    // removed.
    sm->PlaySound(SoundName::Background);
    run(20.0);
    EXPECT_EQ(effects().size(), 1u);
}

// The gameplay scene sets the music level it wants.
class SoundManagerScene : public GameplayScene {};

TEST_F(SoundManagerScene, EnteringTheGameplayPlaysItsQuieterMusicAndKeepsTheSetting) {
    // The level is stored before the scene starts, so the first piece is already played with it.
    prefs().set_float("MusicLevel", 0.5f);
    start_level(1);
    auto* sm = SoundManager::instance.get();
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->BG->clip->name(), "gameplay_loop");
    // The scene's own factor of 0.14 multiplies the stored level: 0.5 * 0.14 = 0.07. The getter
    // still returns the plain 0.5, so the factor never gets into the player's setting.
    EXPECT_FLOAT_EQ(sm->BG->volume(), 0.5f * 0.14f);
    EXPECT_FLOAT_EQ(sm->GetMusicLevel(), 0.5f);
    sm->SetMusicLevel(1.f); // the slider in play: the piece keeps its own loudness
    EXPECT_FLOAT_EQ(sm->BG->volume(), 0.14f);
    // The mixer's list of recent starts shows that the piece was really started, not just assigned
    // to the source.
    EXPECT_NE(std::find(eng::audio::Mixer::get().recent_starts().begin(),
                        eng::audio::Mixer::get().recent_starts().end(), "gameplay_loop"),
              eng::audio::Mixer::get().recent_starts().end());
}

} // namespace
