#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace CocosDenshion {

// Plays WAV files on the default output device through SDL2, one device stream per effect (SDL
// converts each to what the device takes). Files that are not WAV are not played. Main thread only;
// SDL's own thread only drains the queued samples.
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
    void closeFinished();

    bool m_audioStarted = false;
    std::map<unsigned int, uint32_t> m_devices;  // effect id -> SDL device
};

} // namespace CocosDenshion
