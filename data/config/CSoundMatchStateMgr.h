#pragma once
#include <cstdint>

#include "data/config/ISoundMatchStateMgr.h"

// Reads "SoundMatch.xml" from the writable folder once, at its first GetInstance.
class CSoundMatchStateMgr : public ISoundMatchStateMgr {
public:
    static CSoundMatchStateMgr* GetInstance();
    // Frees the singleton (application shutdown).
    static void DestroyInstance();

    int32_t GetMatchStart() override { return matchStart; }
    int32_t GetMatchEndSignup() override { return matchEndSignup; }
    int32_t GetSignupPrice() override { return signupPrice; }

    void Load();

private:
    int32_t matchStart = 0;
    int32_t matchEndSignup = 0;
    int32_t signupPrice = 0;
};
