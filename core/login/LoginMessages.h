#pragma once
#include <cstdint>

class PacketBuffer;

// The login requests the client writes and the commands of the login steps. Bodies are
// little-endian and unaligned; texts travel with their NUL.
namespace login {

constexpr uint16_t kMainLogin = 1;
constexpr uint16_t kSubAccountQuery = 10;  // 1/10, to the hall server
constexpr uint16_t kSubHallLogin = 11;     // 1/11, to the hall server
constexpr uint16_t kSubLoginProfile = 111;  // 1/111, the hall server's reply: profile A
constexpr uint16_t kMainRoomStep = 2;
constexpr uint16_t kSubRoomStep = 12;  // 2/12, no body
constexpr uint16_t kMainGame = 3;
constexpr uint16_t kSubGameLogin = 10;         // 3/10, to the room server
constexpr uint16_t kSubAutoSeat = 15;          // 3/15, no body: seat the player
constexpr uint16_t kSubGameLoginProfile = 100;  // 3/100, the room server's reply: profile B

constexpr int32_t kGameId = 1003;
constexpr int32_t kClientVersion = 0x01060008;  // 1.6.0.8, one byte per part
constexpr uint8_t kAccountMarker = 0xFF;

// 1/10: u16 channel id, u16 login word, u8 0xFF, account text, one 0 byte (an empty text),
// password text. A null text goes as an empty one. False when the buffer refused a write.
bool BuildAccountQuery(PacketBuffer& out, uint16_t channelId, uint16_t loginWord, const char* account,
                       const char* password);

// 1/11 and 3/10: u16 channel id, u16 login word, i32 game id 1003, i32 client version 0x01060008,
// i32 user id, password text.
bool BuildLoginRequest(PacketBuffer& out, uint16_t channelId, uint16_t loginWord, int32_t userId,
                       const char* password);

} // namespace login
