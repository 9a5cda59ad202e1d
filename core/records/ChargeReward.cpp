/*
 * Reads four 32-bit values into a local reward and copies it out only if the last one was present;
 * bytes after the sixteenth are ignored.
 */
#include "core/records/ChargeReward.h"

#include "core/PacketReader.h"

int ChargeReward::Read(const unsigned char* data, size_t length, ChargeReward& out) {
    PacketReader reader(data, length);
    ChargeReward reward;
    reader.ReadI32(reward.kind);
    reader.ReadI32(reward.amount);
    reader.ReadI32(reward.itemId);
    if (!reader.ReadI32(reward.reserved)) return 0;
    out = reward;
    return 1;
}
