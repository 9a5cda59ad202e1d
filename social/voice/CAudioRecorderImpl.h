#pragma once
#include <string>

#include "social/voice/CAudioRecorder.h"

// The recorder over this platform. One per process.
class CAudioRecorderImpl : public CAudioRecorder {
public:
    // Made on first use, never freed.
    static CAudioRecorderImpl* GetInstance();

    // The writable folder followed by "<user id>_<file number>.caf" or ".amr". Made from the two
    // numbers only, so a name can never point outside the writable folder.
    std::string GetCafPath(long userId, long fileSn) override;
    std::string GetAmrPath(long userId, long fileSn);
    void DeleteVoiceFiles(long userId, long fileSn) override;

private:
    CAudioRecorderImpl() = default;
};
