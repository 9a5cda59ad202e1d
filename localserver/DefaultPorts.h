#pragma once
#include <cstdint>

// The local server's default ports on 127.0.0.1. The bundle's default resource address points at
// the HTTP port; until the client's build setting for it lands, this header is the one place.
namespace localserver {

constexpr uint16_t kDefaultHttpPort = 18080;
constexpr uint16_t kDefaultHallPort = 18030;
constexpr uint16_t kDefaultRoomPort = 18031;  // the rooms take this port and the ones after it

} // namespace localserver
