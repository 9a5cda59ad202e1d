#pragma once
#include <cstdint>

// The main/sub command words of the game server's messages, one named constant per pair. A handler
// that reads or sends a message names it here.
namespace msg {

// Control messages the connection handles itself (main command 0).
constexpr uint16_t kMainControl = 0;
constexpr uint16_t kSubEcho = 1;       // server asks, client sends the body back as it came
constexpr uint16_t kSubHeartbeat = 2;  // client's clock out, the server's answer carries it back

} // namespace msg
