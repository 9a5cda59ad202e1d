#pragma once
#include <cstdint>

// This client's version, 1.6.0.8, one byte per part, most significant first. The configuration's
// minimum-version rule compares against it; the login requests carry it.
constexpr uint32_t kClientVersion = 0x01060008;
