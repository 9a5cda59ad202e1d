#include "table/records/SeatInfo.h"

#include <cstring>

namespace {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int32_t ReadI32(const uint8_t* p) { return static_cast<int32_t>(ReadU32(p)); }

} // namespace

bool ParseSeatInfo(const uint8_t* body, size_t length, SeatInfo* info, uint16_t* tableId)
{
    if (body == nullptr || info == nullptr || length < kSeatInfoWireSize) {
        return false;
    }
    SeatInfo seat;
    seat.Chair = ReadU16(body + 2);
    seat.UserId = ReadU32(body + 4);
    seat.HeadId = ReadU16(body + 8);
    seat.Ready = body[10] == 3;
    seat.Extra = body[14];
    seat.VipLevel = body[15];
    seat.InfoC = ReadI32(body + 16);
    seat.Level = ReadI32(body + 20);
    seat.InfoD = ReadI32(body + 24);
    seat.Gold = ReadI32(body + 28);
    for (int i = 0; i < 8; ++i) {
        seat.GameStats[i] = ReadI32(body + 32 + 4 * i);
    }
    const char* name = reinterpret_cast<const char*>(body + kSeatInfoWireSize);
    const size_t room = length - kSeatInfoWireSize;
    const void* nul = std::memchr(name, '\0', room);
    seat.Nickname.assign(name, nul ? static_cast<const char*>(nul) - name : room);
    seat.AutoPlay = 0;

    *info = seat;
    if (tableId != nullptr) {
        *tableId = ReadU16(body);
    }
    return true;
}
