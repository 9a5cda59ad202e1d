/*
 * Checks how a PacketBuffer stores values in little-endian order and how its capacity changes as
 * they are appended. A buffer built from a size owns its memory and grows on demand, while one
 * built over the caller's array keeps that array and refuses what does not fit. The growth figures
 * tested first explain the capacities expected later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/PacketBuffer.h"

namespace {

std::vector<uint8_t> Bytes(const PacketBuffer& buffer) {
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

TEST(PacketBufferTest, GrowthRule) {
    EXPECT_EQ(9u, PacketBuffer::GrownCapacity(5, 9));
    // The step is an eighth of the old capacity, held between 4 and 1024: 31 / 8 is 3, so 4 is
    // added, while 40 / 8 adds 5.
    EXPECT_EQ(35u, PacketBuffer::GrownCapacity(31, 32));
    EXPECT_EQ(36u, PacketBuffer::GrownCapacity(32, 33));
    EXPECT_EQ(45u, PacketBuffer::GrownCapacity(40, 41));
    EXPECT_EQ(9223u, PacketBuffer::GrownCapacity(8199, 8200));
    // 8200 / 8 is 1025, the first step that the limit of 1024 cuts.
    EXPECT_EQ(9224u, PacketBuffer::GrownCapacity(8200, 8201));
    EXPECT_EQ(10024u, PacketBuffer::GrownCapacity(9000, 9001));
    EXPECT_EQ(500u, PacketBuffer::GrownCapacity(40, 500));  // a big write takes what it needs
    EXPECT_EQ(4u, PacketBuffer::GrownCapacity(0, 1));
}

TEST(PacketBufferTest, OwnedMemoryGrowsAndKeepsItsBytes) {
    PacketBuffer buffer(5);
    EXPECT_TRUE(buffer.AppendU32(0x04030201));
    EXPECT_TRUE(buffer.AppendU8(5));
    EXPECT_EQ(5u, buffer.GetCapacity());
    EXPECT_TRUE(buffer.AppendU32(0x09080706));  // 9 needed: 5 + 4
    EXPECT_EQ(9u, buffer.GetCapacity());
    EXPECT_TRUE(buffer.AppendU16(0x0b0a));
    EXPECT_EQ(13u, buffer.GetCapacity());
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), Bytes(buffer));

    PacketBuffer empty(0);
    EXPECT_TRUE(empty.AppendI32(-2));
    EXPECT_EQ((std::vector<uint8_t>{0xfe, 0xff, 0xff, 0xff}), Bytes(empty));
}

TEST(PacketBufferTest, CallerMemoryNeverGrows) {
    uint8_t memory[6] = {};
    PacketBuffer buffer(memory, sizeof memory);
    EXPECT_FALSE(buffer.OwnsMemory());
    EXPECT_TRUE(buffer.AppendU32(7));
    EXPECT_FALSE(buffer.AppendU32(8));  // refused whole
    EXPECT_EQ(4u, buffer.GetSize());
    // Two bytes are still free because the refused write used none of them.
    EXPECT_TRUE(buffer.AppendU16(9));
    EXPECT_EQ(6u, buffer.GetCapacity());
    EXPECT_EQ(memory, buffer.GetData());
    EXPECT_EQ(9, memory[4]);
}

TEST(PacketBufferTest, StringsCarryTheirTerminator) {
    PacketBuffer buffer(2);
    EXPECT_TRUE(buffer.AppendString("ab"));
    EXPECT_TRUE(buffer.AppendString(nullptr));
    EXPECT_TRUE(buffer.AppendString(""));
    // A null string is written like an empty one, as a lone NUL: 3 + 1 + 1 bytes.
    EXPECT_EQ((std::vector<uint8_t>{'a', 'b', 0, 0, 0}), Bytes(buffer));
}

} // namespace
