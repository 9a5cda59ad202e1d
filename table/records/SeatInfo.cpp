/*
 * Decodes the fixed 68-byte part field by field, then the nickname behind it. The reads depend on
 * their order, because each one moves the reader on; one Ok check at the end covers them all
 * before anything reaches the caller.
 */
#include "table/records/SeatInfo.h"

#include "core/PacketReader.h"

bool ParseSeatInfo(const uint8_t* body, size_t length, SeatInfo* info, uint16_t* tableId)
{
    if (body == nullptr || info == nullptr || length < kSeatInfoWireSize) {
        return false;
    }
    PacketReader reader(body, length);
    SeatInfo seat;
    uint16_t table = 0;
    uint8_t status = 0;
    reader.ReadU16(table);
    reader.ReadU16(seat.Chair);
    reader.ReadU32(seat.UserId);
    reader.ReadU16(seat.HeadId);
    reader.ReadU8(status);
    seat.Ready = status == 3;
    reader.Skip(3);
    reader.ReadU8(seat.Extra);
    reader.ReadU8(seat.VipLevel);
    reader.ReadI32(seat.InfoC);
    reader.ReadI32(seat.Level);
    reader.ReadI32(seat.InfoD);
    reader.ReadI32(seat.Gold);
    for (int32_t& stat : seat.GameStats) {
        reader.ReadI32(stat);
    }
    // The eight stats end at byte 64, so this skips 68 - 64 = 4 and lands on the nickname.
    reader.Skip(kSeatInfoWireSize - reader.Offset());  // 4 bytes not used
    // The nickname fills the rest of the body, ending at its NUL when it has one.
    reader.ReadFixedString(seat.Nickname, reader.Remaining());
    if (!reader.Ok()) {
        return false;
    }
    // The whole record is replaced below, so an earlier player's AutoPlay does not carry over.
    seat.AutoPlay = 0;

    *info = seat;
    if (tableId != nullptr) {
        *tableId = table;
    }
    return true;
}
