#include "table/records/RoundResult.h"

namespace {

int32_t ReadI32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

} // namespace

bool BuildRoundResult(const uint8_t* body, size_t length, const RoundSeat seats[3],
                      uint16_t blackDigChair, RoundResult* out)
{
    if (body == nullptr || seats == nullptr || out == nullptr || length != kRoundEndBodySize) {
        return false;
    }
    RoundResult result;
    result.baseScore = ReadI32(body);
    result.multiple = body[8] | body[9] << 8;  // u16 on the wire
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
        const size_t offset = 10 + 4 * static_cast<size_t>(info.Chair);
        result.goldChanges[row] = offset + 4 <= length ? ReadI32(body + offset) : 0;
        result.winFlags[row] = result.goldChanges[row] > 0 ? 1 : 0;
        if (seat.shownCards != nullptr) {
            result.cardLists[row] = *seat.shownCards;
        }
    }
    if (seats[0].info != nullptr) {
        result.myGoldBefore = seats[0].info->Gold;
    }
    *out = result;
    return true;
}
