#pragma once
#include <cstdint>

// The voice contest's schedule and sign-up price from "SoundMatch.xml".
class ISoundMatchStateMgr {
public:
    // Seconds since the epoch; 0 when unknown.
    virtual int32_t GetMatchStart() = 0;
    virtual int32_t GetMatchEndSignup() = 0;
    virtual int32_t GetSignupPrice() = 0;
    virtual ~ISoundMatchStateMgr() {}
};
