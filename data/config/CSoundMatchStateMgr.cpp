#include "data/config/CSoundMatchStateMgr.h"

#include <cstdio>

#include <tinyxml.h>

#include "core/util/TimeUtil.h"
#include "data/DataFile.h"

namespace {

CSoundMatchStateMgr* s_instance = nullptr;

// "year-month-day hour:minute:second" as the device's local time; 0 when it isn't six numbers.
int32_t ParseLocalTime(const char* text) {
    int year, month, day, hour, minute, second;
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6) return 0;
    return static_cast<int32_t>(MakeTime(year, month, day, hour, minute, second));
}

} // namespace

CSoundMatchStateMgr* CSoundMatchStateMgr::GetInstance() {
    if (!s_instance) {
        s_instance = new CSoundMatchStateMgr();
        s_instance->Load();
    }
    return s_instance;
}

void CSoundMatchStateMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CSoundMatchStateMgr::Load() {
    TiXmlDocument doc;
    // The file is optional: no alert when it is missing.
    const bool loaded = LoadXmlFile(WritableFilePath("SoundMatch.xml"), doc, false);
    const TiXmlElement* root = loaded ? doc.RootElement() : nullptr;
    const TiXmlElement* state = root ? root->FirstChildElement("state") : nullptr;
    if (!state) return;
    signupPrice = 0;
    if (const char* start = state->Attribute("MatchStart")) matchStart = ParseLocalTime(start);
    if (const char* end = state->Attribute("MatchEndSignup")) matchEndSignup = ParseLocalTime(end);
    int price = 0;
    if (const char* text = state->Attribute("signupPrice"))
        if (std::sscanf(text, "%d", &price) == 1) signupPrice = price;
}
