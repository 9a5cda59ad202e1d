#pragma once
#include <string>

#include "social/voice/IAudioRecorder.h"

// The platform-independent part of the recorder; the platform part finds and removes the files.
class CAudioRecorder : public IAudioRecorder {
public:
    void ClearCache(int contest) override;

    // The index file of a contest flag, in the writable folder.
    static std::string CacheIndexPath(int contest);

    virtual std::string GetCafPath(long userId, long fileSn) = 0;
    // Removes the .caf and the .amr file of the pair; failures are ignored.
    virtual void DeleteVoiceFiles(long userId, long fileSn) = 0;
};
