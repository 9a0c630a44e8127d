#include "render/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace render {
namespace {

// ALSA prints its own lines to standard error when a machine has no sound
// card; the mixer already logs one line for that, so hush them while the
// device opens.
class QuietStderr {
  public:
    QuietStderr() {
        m_saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (m_saved < 0) return;
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int m_saved = -1;
};

class SdlAudioBackend : public eng::audio::Backend {
  public:
    ~SdlAudioBackend() override { stop(); }
    const char* name() const override { return "SDL audio"; }

    int start(eng::audio::Mixer& mixer, int sample_rate) override {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
        m_sdl = true;
        m_mixer = &mixer;
        SDL_AudioSpec want{}, have{};
        want.freq = sample_rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024; // about 20 ms: low latency, safe on slow machines
        want.callback = &SdlAudioBackend::callback;
        want.userdata = this;
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (m_device == 0) {
            stop();
            return 0;
        }
        m_channels = have.channels;
        SDL_PauseAudioDevice(m_device, 0);
        return have.freq;
    }

    void stop() override {
        if (m_device) SDL_CloseAudioDevice(m_device); // waits for the callback to return
        m_device = 0;
        if (m_sdl) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_sdl = false;
        m_mixer = nullptr;
    }

  private:
    static void callback(void* self, Uint8* stream, int bytes) {
        auto* b = static_cast<SdlAudioBackend*>(self);
        const int frames = bytes / int(sizeof(float)) / b->m_channels;
        b->m_mixer->mix(reinterpret_cast<float*>(stream), frames, b->m_channels);
    }

    eng::audio::Mixer* m_mixer = nullptr;
    SDL_AudioDeviceID m_device = 0;
    int m_channels = 2;
    bool m_sdl = false;
};

} // namespace

std::unique_ptr<eng::audio::Backend> make_sdl_audio_backend() {
    return std::make_unique<SdlAudioBackend>();
}

} // namespace render
