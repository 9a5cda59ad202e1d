/*
 * Records 16-bit mono sound into CAF files, either from SDL's capture device or from samples held
 * in memory. CreateAudioRecorder picks the kind from two switches under the global lock.
 * PrepareToRecord writes a file with no samples, Record starts the capture, and Stop rewrites the
 * whole file with what was gathered. The fake recorder reads its samples at Stop, while the SDL
 * one collects them from a callback under a lock of its own.
 */
#include "platform/AudioRecorder.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include <SDL.h>

#include "platform/WavFile.h"

namespace platform {

namespace {

std::mutex g_mutex;  // the settings below; tests may set them from their own thread
AudioSessionCategory g_category = AudioSessionCategory::Ambient;
bool g_devices = false;
std::vector<int16_t> g_fakeSamples;
fakemic::Step g_failNext = fakemic::Step::None;
bool g_micFile = false;  // the fake microphone plays a file even with the sound devices on

// Uses up the pending failure only when the step matches. A failure set for Record therefore
// survives Create and Prepare, and fires once.
bool TakeFailure(fakemic::Step step) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_failNext != step) return false;
    g_failNext = fakemic::Step::None;
    return true;
}

void PutBe(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    // Highest byte first, as CAF headers need: value 1 in 2 bytes gives 00 01.
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

// Fake: the samples come from the test's fake microphone.
class FakeRecorder : public AudioRecorder {
public:
    FakeRecorder(std::string path, int rate) : m_path(std::move(path)), m_rate(rate) {}
    bool PrepareToRecord(std::string& error) override {
        // The failure is tested first, so an injected one leaves the file untouched.
        if (TakeFailure(fakemic::Step::Prepare) || !WriteCafFile(m_path, {}, m_rate)) {
            error = "cannot create " + m_path;
            return false;
        }
        return true;
    }
    // The single = is meant: it marks the recording as running and yields true. After an injected
    // failure the flag keeps its value.
    bool Record() override { return !TakeFailure(fakemic::Step::Record) && (m_recording = true); }
    void Stop() override {
        // Without a successful Record, the file stays as PrepareToRecord left it.
        if (!m_recording) return;
        m_recording = false;
        std::vector<int16_t> samples;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            // Copied under the lock so that the file is written without holding it.
            samples = g_fakeSamples;
        }
        WriteCafFile(m_path, samples, m_rate);
    }

private:
    std::string m_path;
    int m_rate;
    bool m_recording = false;
};

// SDL: the default capture device, converted by SDL to the asked format.
class SdlRecorder : public AudioRecorder {
public:
    SdlRecorder(std::string path, int rate) : m_path(std::move(path)), m_rate(rate) {}
    ~SdlRecorder() override {
        // The device must be closed before the members go, because its callback writes to them,
        // and before the audio subsystem is released.
        Close();
        if (m_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // Set before the checks below, so that the destructor balances the SDL_InitSubSystem call
        // even when Open fails later.
        m_audioStarted = true;
        if (SDL_GetNumAudioDevices(1) <= 0) {
            error = "no capture device";
            return false;
        }
        SDL_AudioSpec want;
        SDL_zero(want);
        want.freq = m_rate;
        want.format = AUDIO_S16LSB;
        want.channels = 1;
        want.samples = 512;
        want.callback = &SdlRecorder::OnCapture;
        want.userdata = this;
        SDL_AudioSpec have;
        // The last argument allows no format changes, so SDL converts and the callback gets
        // exactly what was asked for. The device opens paused, and nothing is captured until
        // Record.
        m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
        if (m_device == 0) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }

    bool PrepareToRecord(std::string& error) override {
        if (!WriteCafFile(m_path, {}, m_rate)) {
            error = "cannot create " + m_path;
            return false;
        }
        return true;
    }
    bool Record() override {
        if (m_device == 0) return false;
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }
    void Stop() override {
        // Closing comes before the lock: it waits for a running callback, which may itself be
        // waiting for m_samplesMutex. In the other order the two could block each other for good.
        Close();
        std::lock_guard<std::mutex> lock(m_samplesMutex);
        WriteCafFile(m_path, m_samples, m_rate);
    }

private:
    static void SDLCALL OnCapture(void* userdata, Uint8* stream, int len) {
        auto* self = static_cast<SdlRecorder*>(userdata);
        std::lock_guard<std::mutex> lock(self->m_samplesMutex);
        // Joins two bytes, low one first: 0x34, 0x12 becomes 0x1234. The loop condition leaves out
        // an odd last byte.
        for (int i = 0; i + 1 < len; i += 2)
            self->m_samples.push_back(static_cast<int16_t>(stream[i] | (stream[i + 1] << 8)));
    }
    void Close() {
        if (m_device != 0) SDL_CloseAudioDevice(m_device);  // waits for the callback to finish
        // Zero makes a second Close do nothing and a Record after Stop return false.
        m_device = 0;
    }

    std::string m_path;
    int m_rate;
    bool m_audioStarted = false;
    SDL_AudioDeviceID m_device = 0;
    std::mutex m_samplesMutex;  // the capture callback appends on SDL's audio thread
    std::vector<int16_t> m_samples;
};

} // namespace

void SetAudioSessionCategory(AudioSessionCategory category) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_category = category;
}

AudioSessionCategory GetAudioSessionCategory() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_category;
}

void SetSoundDevicesEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_devices = enabled;
}

bool SoundDevicesEnabled() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_devices;
}

std::unique_ptr<AudioRecorder> CreateAudioRecorder(const std::string& cafPath, const AudioRecordSettings& settings,
                                                   std::string& error) {
    if (settings.channels != 1 || settings.bitsPerSample != 16 || settings.sampleRate <= 0) {
        error = "unsupported record settings";
        return nullptr;
    }
    bool micFile = false;
    {
        // The lock ends with this block because SoundDevicesEnabled and TakeFailure take the same
        // mutex, which is not recursive.
        std::lock_guard<std::mutex> lock(g_mutex);
        micFile = g_micFile;
    }
    if (micFile || !SoundDevicesEnabled()) {
        if (TakeFailure(fakemic::Step::Create)) {
            error = "no microphone";
            return nullptr;
        }
        return std::make_unique<FakeRecorder>(cafPath, settings.sampleRate);
    }
    auto recorder = std::make_unique<SdlRecorder>(cafPath, settings.sampleRate);
    // On failure the recorder's destructor undoes whatever part of Open had succeeded.
    if (!recorder->Open(error)) return nullptr;
    return recorder;
}

bool WriteCafFile(const std::string& path, const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    PutText(out, "caff");
    PutBe(out, 1, 2);  // version
    PutBe(out, 0, 2);  // flags
    PutText(out, "desc");
    // Size of the chunk's body: 8 bytes of rate and six fields of 4 bytes make 32.
    PutBe(out, 32, 8);
    double rate = sampleRate;
    uint64_t rateBits;
    // CAF stores the rate as a 64-bit float, so its bits are copied, not its integer value: 8000
    // is written as 40 BF 40 00 00 00 00 00.
    std::memcpy(&rateBits, &rate, sizeof rateBits);
    PutBe(out, rateBits, 8);
    PutText(out, "lpcm");
    PutBe(out, 2, 4);   // format flags: little-endian integer
    PutBe(out, 2, 4);   // bytes per packet
    PutBe(out, 1, 4);   // frames per packet
    PutBe(out, 1, 4);   // channels
    PutBe(out, 16, 4);  // bits per channel
    // A free chunk pads the head, as the phone's recorder writes one.
    PutText(out, "free");
    PutBe(out, 4, 8);
    PutBe(out, 0, 4);
    PutText(out, "data");
    // The size counts the 4-byte edit count as well as the samples: 3 samples give 10.
    PutBe(out, 4 + 2 * uint64_t(samples.size()), 8);
    PutBe(out, 0, 4);  // edit count
    for (int16_t s : samples) {
        // Samples go low byte first, unlike the headers, to agree with the little-endian format
        // flag.
        out.push_back(static_cast<uint8_t>(s));
        out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose stands first so that it runs even after a short write. Its result counts because
    // buffered bytes may reach the disk only here.
    return std::fclose(file) == 0 && ok;
}

bool UseMicrophoneFile(const std::string& wavPath, std::string& error) {
    WavSamples wav;
    if (!ReadWavFile(wavPath, wav, error)) return false;
    const AudioRecordSettings settings;
    // Samples are not resampled, so another rate would play at the wrong speed. A refused file
    // leaves the earlier microphone state as it was.
    if (wav.sampleRate != settings.sampleRate) {
        error = wavPath + ": " + std::to_string(wav.sampleRate) + " Hz, the recorder wants " +
                std::to_string(settings.sampleRate);
        return false;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fakeSamples = std::move(wav.samples);
    g_micFile = true;
    return true;
}

namespace fakemic {

void SetSamples(std::vector<int16_t> samples) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fakeSamples = std::move(samples);
}

void FailNext(Step step) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_failNext = step;
}

// Also ends the use of a microphone file. The session category and the sound device switch are
// kept.
void Reset() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fakeSamples.clear();
    g_failNext = Step::None;
    g_micFile = false;
}

} // namespace fakemic

} // namespace platform
