/*
 * Joins the round-end body, which is ordered by server chair, with the three seats, which are in
 * local order. The result is put together in a local copy, so a refused body leaves the caller's
 * record as it was.
 */
#include "table/records/RoundResult.h"

#include "core/PacketReader.h"

bool BuildRoundResult(const uint8_t* body, size_t length, const RoundSeat seats[3],
                      uint16_t blackDigChair, RoundResult* out)
{
    if (body == nullptr || seats == nullptr || out == nullptr || length != kRoundEndBodySize) {
        return false;
    }
    RoundResult result;
    PacketReader head(body, length);
    uint16_t multiple = 0;
    head.ReadI32(result.baseScore);
    head.Skip(4);
    head.ReadU16(multiple);  // u16 on the wire
    result.multiple = multiple;
    result.blackDig = blackDigChair != kNoBlackDigChair ? 1 : 0;
    for (int row = 0; row < 3; ++row) {
        const RoundSeat& seat = seats[row];
        if (seat.info == nullptr) {
            continue;
        }
        const SeatInfo& info = *seat.info;
        result.names[row] = info.Nickname;
        result.headIds[row] = info.HeadId;
        result.lordFlags[row] = seat.lord;
        result.vipLevels[row] = info.VipLevel;
        // The chair comes from a seating message; one outside 0..2 must not read past the body.
        PacketReader gold(body, length);
        int32_t change = 0;
        // Chair 0 reads at 10, chair 1 at 14 and chair 2 at 18, which ends exactly at byte 22.
        // Chair 3 would start at 22, where the read fails and the change becomes 0.
        gold.Skip(10 + 4 * static_cast<size_t>(info.Chair));
        result.goldChanges[row] = gold.ReadI32(change) ? change : 0;
        result.winFlags[row] = result.goldChanges[row] > 0 ? 1 : 0;
        if (seat.shownCards != nullptr) {
            result.cardLists[row] = *seat.shownCards;
        }
    }
    if (seats[0].info != nullptr) {
        // This is the seat's gold as it stands now, so build the result before this round's change
        // is added to the seat.
        result.myGoldBefore = seats[0].info->Gold;
    }
    *out = result;
    return true;
}
