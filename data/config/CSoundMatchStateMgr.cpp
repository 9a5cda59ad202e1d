#include "data/config/CSoundMatchStateMgr.h"

#include <cstdint>

#include <tinyxml.h>

#include "core/util/TimeUtil.h"
#include "data/DataFile.h"
#include "engine/base/NumberText.h"

namespace {

CSoundMatchStateMgr* s_instance = nullptr;

// "year-month-day hour:minute:second" as the device's local time; 0 when it isn't six numbers in
// the int range or the time is beyond 32 bits. Blanks before each number are taken.
int32_t ParseLocalTime(const char* text) {
    int32_t field[6];
    const char* const separators = "--\0::";  // what follows each of the first five numbers
    const char* p = text;
    for (int i = 0; i < 6; ++i) {
        if (!ParseInt32(p, field[i], &p)) return 0;
        if (i < 5 && separators[i] != '\0' && *p++ != separators[i]) return 0;
    }
    const time_t t = MakeTime(field[0], field[1], field[2], field[3], field[4], field[5]);
    return t < INT32_MIN || t > INT32_MAX ? 0 : static_cast<int32_t>(t);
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
    int32_t price = 0;
    if (ParseInt32(state->Attribute("signupPrice"), price)) signupPrice = price;
}
