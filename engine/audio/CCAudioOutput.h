#pragma once
#include <cstdint>
#include <map>
#include <string>

struct _SDL_AudioStream;

namespace CocosDenshion {

// Plays WAV files on the default output device through SDL2. One device is opened, on first use;
// each effect is a stream converted from its file's format and mixed in the device's callback, so
// drivers that offer a single device still play several effects. Files that are not WAV stay silent.
//
// Threads: the calls come from the main thread; SDL's audio thread runs the mixing callback. The
// effect map is touched only under the device's lock (SDL_LockAudioDevice).
class CCAudioOutput {
public:
    CCAudioOutput() = default;
    ~CCAudioOutput();
    CCAudioOutput(const CCAudioOutput&) = delete;
    CCAudioOutput& operator=(const CCAudioOutput&) = delete;

    // False when the file is not a WAV or no output device opens.
    bool play(unsigned int id, const std::string& path);
    void pause(unsigned int id, bool paused);
    void stop(unsigned int id);
    void stopAll();

private:
    struct Effect {
        _SDL_AudioStream* stream = nullptr;
        bool paused = false;
    };
    bool open();
    static void mix(void* self, uint8_t* out, int length);

    bool m_audioStarted = false;
    uint32_t m_device = 0;
    std::map<unsigned int, Effect> m_effects;
};

} // namespace CocosDenshion
