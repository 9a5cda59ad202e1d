#pragma once
#include <memory>
#include <string>

#include "platform/AudioRecorder.h"
#include "social/voice/CAudioRecorder.h"

// The recorder over this platform: the audio session, the platform recorder and the voice files.
// One per process.
class CAudioRecorderImpl : public CAudioRecorder {
public:
    // Made on first use, never freed.
    static CAudioRecorderImpl* GetInstance();

    // The writable folder followed by "<user id>_<file number>.caf" or ".amr". Made from the two
    // numbers only, so a name can never point outside the writable folder.
    std::string GetCafPath(long userId, long fileSn) override;
    std::string GetAmrPath(long userId, long fileSn);
    // A failed create, prepare or record releases the recorder and gives 0, so the caller knows at
    // once that nothing is being recorded.
    int PlatformStartRecord() override;
    int PlatformStopRecord() override;
    void DecodeAndPlay(long userId, long fileSn) override;
    void DeleteVoiceFiles(long userId, long fileSn) override;

private:
    CAudioRecorderImpl() = default;
    void ReleaseRecorder();

    std::unique_ptr<platform::AudioRecorder> m_recorder;
};
