/*
 * Builds the table that ties sound names to synthesized clips, each row also carrying its loop
 * flag and volume. The melodies are lists of MIDI note numbers that two helpers turn into timed
 * notes and then into samples, while the short effects come straight from single tone, sweep and
 * noise calls. A static local holds the finished table, so the synthesis runs on the first call
 * and later calls hand back the same pointer.
 */
#include "content/sound_table.h"

#include "engine/audio/clip.h"

namespace content {
namespace {
using eng::audio::AudioClip;
using eng::audio::midi_hz;
using eng::audio::Note;
using eng::audio::Wave;
using game::SoundName;

// A music loop: a melody over a repeating bass, `bars` bars of four beats.
eng::audio::ClipPtr music(std::string name, const std::vector<int>& melody, int root, float beat, Wave wave) {
    std::vector<Note> notes;
    for (size_t i = 0; i < melody.size(); ++i) {
        int m = melody[i];
        // A melody entry of 0 or less becomes a rest of 0 Hz, keeping its place in the beat. The
        // tenth of a beat added after it separates repeated notes.
        notes.push_back({m > 0 ? midi_hz(m) : 0.f, beat * 0.9f});
        notes.push_back({0.f, beat * 0.1f});
        // This half beat is added to the bar, not laid under it, so four melody notes take 4.5
        // beats. Sixteen notes at 0.3 s give 4.8 s plus four bass notes of 0.15 s, 5.4 s in all.
        if (i % 4 == 3) notes.push_back({midi_hz(root), beat * 0.5f}); // a bass note closes each bar
    }
    return AudioClip::jingle(std::move(name), notes, 0.35f, wave);
}

// A result panel's music: its call, then a quiet phrase without rests under
// the panel, the two looping together so the panel is never silent however
// long it stays (the call comes round again after the phrase).
eng::audio::ClipPtr result_music(std::string name, const std::vector<Note>& call, Wave call_wave,
                                 const std::vector<int>& phrase, float beat) {
    const eng::audio::ClipPtr head = AudioClip::jingle(name + " call", call, 0.5f, call_wave);
    std::vector<Note> notes;
    for (int m : phrase) {
        // Zero is not a rest here as it is in music(): every entry goes through midi_hz, so
        // phrases must hold real notes.
        notes.push_back({midi_hz(m), beat * 0.85f});
        notes.push_back({0.f, beat * 0.15f});
    }
    const eng::audio::ClipPtr tail = AudioClip::jingle(name + " phrase", notes, 0.18f, Wave::Sine);
    // Works on a copy, since the head clip is const.
    std::vector<float> samples = head->samples();
    samples.insert(samples.end(), tail->samples().begin(), tail->samples().end());
    // The joined samples play at the head's rate, so both parts must be made at the same rate or
    // the phrase would shift in pitch and speed.
    return AudioClip::make(std::move(name), head->sample_rate(), std::move(samples));
}

// Takes the row's text from the enum value itself, so the two can't disagree.
game::Sounds row(SoundName n, eng::audio::ClipPtr clip, bool loop, float volume = 1.f) {
    return game::Sounds{game::sound_name_text(n), n, std::move(clip), loop, volume};
}
} // namespace

std::shared_ptr<const game::SoundData> sound_table() {
    static const std::shared_ptr<const game::SoundData> table = [] {
        auto data = std::make_shared<game::SoundData>();
        auto& s = data->sounds;
        s.push_back(row(SoundName::Background,
                        music("menu_loop", {72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71},
                              48, 0.3f, Wave::Triangle),
                        true));
        s.push_back(
            row(SoundName::ButtonClick, AudioClip::tone("click", 1400.f, 0.05f, 0.4f, Wave::Square), false));
        s.push_back(row(SoundName::GamePlay,
                        music("gameplay_loop", {67, 0, 71, 74, 72, 0, 69, 67, 65, 69, 72, 69, 67, 71, 74, 79},
                              43, 0.25f, Wave::Sine),
                        true, 0.14f));
        // The call lasts 1.25 s, including a closing 0.2 s rest that sets it apart from the
        // phrase; 32 phrase notes of 0.5 s add 16 s before the loop restarts.
        s.push_back(
            row(SoundName::Level_Complete,
                result_music("level_complete",
                             {{midi_hz(72), 0.15f},
                              {midi_hz(76), 0.15f},
                              {midi_hz(79), 0.15f},
                              {midi_hz(84), 0.6f},
                              {0.f, 0.2f}},
                             Wave::Square, {72, 76, 79, 76, 77, 81, 79, 77, 76, 79, 84, 79, 77, 74, 72, 71,
                                            72, 76, 79, 76, 74, 77, 76, 74, 72, 67, 72, 76, 74, 71, 72, 67},
                             0.5f),
                true));
        s.push_back(
            row(SoundName::Level_Failed,
                result_music("level_failed",
                             {{midi_hz(67), 0.25f},
                              {midi_hz(63), 0.25f},
                              {midi_hz(60), 0.25f},
                              {midi_hz(55), 0.7f},
                              {0.f, 0.2f}},
                             Wave::Triangle, {60, 63, 67, 63, 62, 65, 63, 62, 60, 63, 67, 70, 67, 65, 63, 62,
                                              60, 63, 67, 63, 62, 58, 60, 58, 55, 58, 60, 63, 62, 59, 60, 55},
                             0.55f),
                true));
        s.push_back(row(SoundName::PickUp, AudioClip::sweep("pick_up", 500.f, 1200.f, 0.15f, 0.4f), false));
        s.push_back(row(SoundName::HandlePickUp,
                        AudioClip::sweep("handle_pick_up", 300.f, 180.f, 0.12f, 0.45f, Wave::Square), false));
        s.push_back(row(SoundName::TrashBin, AudioClip::noise("trash_bin", 0.35f, 0.5f, 0.08f), false));
        return std::shared_ptr<const game::SoundData>(data);
    }();
    return table;
}

} // namespace content
