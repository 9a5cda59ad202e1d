#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/PacketBuffer.h"

// Writers of the main-0 broadcast bodies for the tests, as the server lays them out. The unread
// places hold 0xEE, so that a reader that takes them shows it in a wrong value.
namespace broadcastbody {

constexpr uint8_t kFill = 0xEE;

inline void Fill(PacketBuffer& b, size_t count) {
    for (size_t i = 0; i < count; ++i) b.AppendU8(kFill);
}
inline std::vector<uint8_t> Bytes(const PacketBuffer& b) { return {b.GetData(), b.GetData() + b.GetSize()}; }

inline std::vector<uint8_t> TopTip(const std::string& text) {
    PacketBuffer b;
    b.AppendString(text.c_str());
    return Bytes(b);
}

inline std::vector<uint8_t> Speaker(const std::string& nickname, const std::string& text, int32_t colour) {
    PacketBuffer b;
    Fill(b, 8);
    b.AppendString(nickname.c_str());
    Fill(b, 4);
    b.AppendString(text.c_str());
    Fill(b, 4);
    b.AppendI32(colour);
    return Bytes(b);
}

inline std::vector<uint8_t> ItemUsed(int32_t itemId, int32_t count, int32_t charm, const std::string& user,
                                     const std::string& target) {
    PacketBuffer b;
    Fill(b, 8);
    b.AppendI32(itemId);
    b.AppendI32(count);
    Fill(b, 4);
    b.AppendI32(charm);
    Fill(b, 4);
    b.AppendString(user.c_str());
    b.AppendString(target.c_str());
    return Bytes(b);
}

inline std::vector<uint8_t> VipEnter(int32_t kind, const std::string& nickname) {
    PacketBuffer b;
    Fill(b, 4);
    b.AppendI32(kind);
    b.AppendString(nickname.c_str());
    return Bytes(b);
}

inline std::vector<uint8_t> HighMultiple(int32_t multiple, const std::string& nickname) {
    PacketBuffer b;
    b.AppendI32(multiple);
    b.AppendString(nickname.c_str());
    return Bytes(b);
}

inline std::vector<uint8_t> CleanSweep(const std::string& nickname) {
    PacketBuffer b;
    Fill(b, 8);
    b.AppendString(nickname.c_str());
    return Bytes(b);
}

// "张三" in GBK.
const char kGbkName[] = "\xD5\xC5\xC8\xFD";

} // namespace broadcastbody
