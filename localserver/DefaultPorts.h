#pragma once
#include <cstdint>

#include "core/util/LocalServerHttp.h"

// The local server's default ports on 127.0.0.1. The HTTP port is the one the client's built-in
// addresses name.
namespace localserver {

constexpr uint16_t kDefaultHttpPort = kLocalServerHttpPort;
constexpr uint16_t kDefaultHallPort = 18030;
constexpr uint16_t kDefaultRoomPort = 18031;  // the rooms take this port and the ones after it

} // namespace localserver
