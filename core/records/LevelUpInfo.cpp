/*
 * Decodes two bodies that differ in their header but share the reward list behind it. Each caller
 * reads its header through the reader, then gives readRewards the header's size and the count. The
 * rewards themselves are read from the raw bytes by position, not through the reader.
 */
#include "core/records/LevelUpInfo.h"

#include "core/PacketReader.h"

namespace {

// Reads n rewards after a header that is already read; false unless they end the body exactly.
bool readRewards(PacketReader& reader, const unsigned char* data, size_t length, size_t header, uint16_t n,
                 std::vector<RewardEntry>& out) {
    // The exact length keeps the loop below inside the body and lets it ignore the result of each
    // entry's read. With a header of 8 and n = 3 the body must have 8 + 3 * 8 = 32 bytes.
    if (!reader.Ok() || length != header + static_cast<size_t>(n) * RewardEntry::kWireSize) return false;
    out.clear();
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        RewardEntry entry;
        RewardEntry::Read(data + header + i * RewardEntry::kWireSize, RewardEntry::kWireSize, entry);
        out.push_back(entry);
    }
    return true;
}

} // namespace

int LevelUpInfo::Read(const unsigned char* data, size_t length, LevelUpInfo& out) {
    PacketReader reader(data, length);
    LevelUpInfo info;
    uint16_t n = 0;
    reader.ReadI32(info.firstWord);
    reader.ReadU16(info.level);
    reader.ReadU16(n);
    if (!readRewards(reader, data, length, 8, n, info.rewards)) return 0;
    out = info;
    return 1;
}

int ReadGiftRewards(const unsigned char* data, size_t length, std::vector<RewardEntry>& out) {
    PacketReader reader(data, length);
    uint16_t n = 0;
    reader.Skip(2);
    reader.ReadU16(n);
    std::vector<RewardEntry> rewards;
    if (!readRewards(reader, data, length, 4, n, rewards)) return 0;
    out.swap(rewards);
    return 1;
}
