#include "social/voice/CAudioRecorderImpl.h"

#include <cstdio>

#include "data/DataFile.h"

namespace {

std::string VoicePath(long userId, long fileSn, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%ld_%ld.%s", userId, fileSn, extension);
    return WritableFilePath(name);
}

} // namespace

CAudioRecorderImpl* CAudioRecorderImpl::GetInstance() {
    static CAudioRecorderImpl* instance = new CAudioRecorderImpl();
    return instance;
}

std::string CAudioRecorderImpl::GetCafPath(long userId, long fileSn) { return VoicePath(userId, fileSn, "caf"); }

std::string CAudioRecorderImpl::GetAmrPath(long userId, long fileSn) { return VoicePath(userId, fileSn, "amr"); }

void CAudioRecorderImpl::DeleteVoiceFiles(long userId, long fileSn) {
    std::remove(GetCafPath(userId, fileSn).c_str());
    std::remove(GetAmrPath(userId, fileSn).c_str());
}
