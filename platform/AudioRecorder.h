#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The phone's audio session and voice recorder. A recorder records linear PCM from the microphone
// into a CAF file ("caff" with the chunks "desc", "free", "data").
//
// With the sound devices on (the desktop host turns them on when it opens a window) the microphone
// is the default capture device, through SDL2; without one a recorder can't be made. With them off
// (offscreen, tests) the microphone is a fake that tests fill with samples and can make fail.
//
// Threads: everything is called on the main thread, except that SDL's audio thread hands captured
// samples to a running SDL recorder, which guards them with its own lock.
namespace platform {

enum class AudioSessionCategory { Ambient, Playback, PlayAndRecord };
// Sets the session's category and makes it active.
void SetAudioSessionCategory(AudioSessionCategory category);
AudioSessionCategory GetAudioSessionCategory();

void SetSoundDevicesEnabled(bool enabled);
bool SoundDevicesEnabled();

// Linear PCM, little-endian, integer, interleaved.
struct AudioRecordSettings {
    int sampleRate = 8000;
    int channels = 1;
    int bitsPerSample = 16;
};

class AudioRecorder {
public:
    virtual ~AudioRecorder() = default;
    // Creates the file; false, with a description, when it can't.
    virtual bool PrepareToRecord(std::string& error) = 0;
    virtual bool Record() = 0;
    // Ends the recording and writes the samples to the file.
    virtual void Stop() = 0;
};

// A recorder for `cafPath`, or null with a description when none can be made.
std::unique_ptr<AudioRecorder> CreateAudioRecorder(const std::string& cafPath, const AudioRecordSettings& settings,
                                                   std::string& error);

// Writes a whole CAF file of 16-bit mono samples. False when the file can't be written.
bool WriteCafFile(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);

// The microphone replaced by a sound file, for runs without a capture device (--voice-input): from
// now on every recorder, sound devices or not, captures the file's samples. The file is a WAV of
// 16-bit mono PCM at the record rate (8000 Hz). False, with a description, when it can't be used.
bool UseMicrophoneFile(const std::string& wavPath, std::string& error);

// The microphone while the sound devices are off.
namespace fakemic {
enum class Step { None, Create, Prepare, Record };
// What every later recording captures, whatever its length.
void SetSamples(std::vector<int16_t> samples);
// The next recorder fails at this step (once).
void FailNext(Step step);
void Reset();
} // namespace fakemic

} // namespace platform
