/*
 * Checks the parsing of table records, whose length varies with the name at their end, and of the
 * lists that hold them. The helpers build bodies with PacketBuffer, so a test can cut, lengthen or
 * miscount them at will. TableRecord::Read reports how many bytes one record took and accepts more
 * data behind it, while the single-table and list readers require the body to be used up exactly.
 * Refused input must leave the outputs as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PacketBuffer.h"
#include "core/records/FreeGoldResult.h"
#include "core/records/TableRecord.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the fields in wire order: 18 bytes of numbers (2 + 2 + 4 + 4 + 4 + 2), then the name and
// its NUL. Changing the order here would break every test that parses such a body.
void AppendTable(PacketBuffer& b, uint16_t id, uint16_t flags, int32_t owner, int32_t base, int32_t carry,
                 int16_t players, const char* name) {
    b.AppendU16(id);
    b.AppendU16(flags);
    b.AppendI32(owner);
    b.AppendI32(base);
    b.AppendI32(carry);
    // The cast keeps the bit pattern, so a signed count passes through the unsigned append.
    b.AppendU16(static_cast<uint16_t>(players));
    b.AppendString(name);
}

Bytes Of(const PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }

// The count is passed separately from the names, so a body can claim more or fewer tables than it
// holds. Ids run upward from 1.
Bytes ListBody(uint16_t count, uint16_t mode, const std::vector<std::string>& names) {
    PacketBuffer b;
    b.AppendU16(count);
    b.AppendU16(mode);
    uint16_t id = 1;
    for (const std::string& name : names) AppendTable(b, id++, 0x0009, 4242, 100, 2000, 2, name.c_str());
    return Of(b);
}

} // namespace

TEST(TableRecordTest, ReadsEveryFieldAndTakesTheNameWithItsNul) {
    PacketBuffer b;
    AppendTable(b, 0x1234, 0x0108, -7, 500, 10000, 3, "abc");
    b.AppendU8(0xEE);  // what follows is not the table's
    const Bytes body = Of(b);
    TableRecord table;
    // The result is the size of the record, not of the body: the fixed part, three letters and the
    // NUL, without the extra byte.
    ASSERT_EQ(TableRecord::kFixedWireSize + 4, TableRecord::Read(body.data(), body.size(), table));
    EXPECT_EQ(0x1234, table.tableId);
    EXPECT_EQ(0x0108, table.stateFlags);
    EXPECT_EQ(-7, table.ownerId);
    EXPECT_EQ(500, table.baseScore);
    EXPECT_EQ(10000, table.minCarry);
    EXPECT_EQ(3, table.players);
    EXPECT_EQ("abc", table.name);
}

TEST(TableRecordTest, EveryTruncationIsRefusedAndLeavesTheRecord) {
    PacketBuffer b;
    AppendTable(b, 9, 1, 2, 3, 4, 5, "name");
    const Bytes body = Of(b);
    // The record is 18 + 5 = 23 bytes long, so this tries lengths 0 to 22; at 22 only the NUL of
    // the name is missing.
    for (size_t length = 0; length < body.size(); ++length) {
        SCOPED_TRACE(length);
        TableRecord table;
        table.name = "kept";
        EXPECT_EQ(0u, TableRecord::Read(body.data(), length, table));
        EXPECT_EQ("kept", table.name);
        EXPECT_EQ(0, table.tableId);
    }
    TableRecord one;
    // ReadOneTable answers 1 or 0, unlike TableRecord::Read, which returns a length.
    EXPECT_EQ(0, ReadOneTable(body.data(), body.size() - 1, one));
    EXPECT_EQ(1, ReadOneTable(body.data(), body.size(), one));
    EXPECT_EQ("name", one.name);
}

TEST(TableRecordTest, ReadOneTableWantsTheBodyFilledExactly) {
    PacketBuffer b;
    AppendTable(b, 9, 1, 2, 3, 4, 5, "");
    b.AppendU8(0);
    const Bytes body = Of(b);
    TableRecord table;
    // The table ends after 19 bytes, and the twentieth is refused even though it is zero.
    EXPECT_EQ(0, ReadOneTable(body.data(), body.size(), table));
    EXPECT_EQ(1, ReadOneTable(body.data(), body.size() - 1, table));
    EXPECT_EQ("", table.name);
}

TEST(TableListTest, ListsOfTablesOfDifferentNameLengths) {
    struct Case {
        uint16_t count;
        std::vector<std::string> names;
        int trailing;  // bytes added after the tables
        bool ok;
    };
    const Case cases[] = {
        {0, {}, 0, true},
        {3, {"a", "", "long table name"}, 0, true},
        {3, {"a", "b"}, 0, false},   // fewer tables than counted
        {1, {"a", "b"}, 0, false},   // bytes left after the counted ones
        {1, {"a"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.size());
        Bytes body = ListBody(c.count, 7, c.names);
        body.insert(body.end(), static_cast<size_t>(c.trailing), 0);
        uint16_t mode = 99;
        // One existing table and mode 99 act as markers: success must replace both, and failure
        // must keep both.
        std::vector<TableRecord> tables(1);
        EXPECT_EQ(c.ok ? 1 : 0, ReadTableList(body.data(), body.size(), mode, tables));
        if (!c.ok) {
            EXPECT_EQ(99, mode);
            EXPECT_EQ(1u, tables.size());
            continue;
        }
        EXPECT_EQ(7, mode);
        ASSERT_EQ(c.names.size(), tables.size());
        for (size_t i = 0; i < tables.size(); ++i) {
            EXPECT_EQ(c.names[i], tables[i].name);
            // Matching ids show that each table was found at its proper offset, although the names
            // before it differ in length.
            EXPECT_EQ(i + 1, tables[i].tableId);
        }
    }
}

TEST(TableListTest, TruncatedListsAndHeadersAreRefused) {
    const Bytes body = ListBody(2, 1, {"first", "second"});
    // The full body is 4 + 24 + 25 = 53 bytes. Some cuts fall exactly between two tables, where
    // the count alone reveals that one is missing.
    for (size_t length = 0; length < body.size(); ++length) {
        uint16_t mode = 0;
        std::vector<TableRecord> tables;
        EXPECT_EQ(0, ReadTableList(body.data(), length, mode, tables)) << length;
    }
}

TEST(TableListTest, AHugeCountInAShortBodyIsRefused) {
    // The body claims 65535 tables, which need at least 19 bytes each, but is only 27 bytes long.
    const Bytes body = ListBody(0xFFFF, 0, {"only"});
    uint16_t mode = 0;
    std::vector<TableRecord> tables;
    EXPECT_EQ(0, ReadTableList(body.data(), body.size(), mode, tables));
}

TEST(FreeGoldResultTest, ReadsTheTwelveBytesAndNothingElse) {
    PacketBuffer b;
    b.AppendU16(0);
    b.AppendU16(2);
    b.AppendU16(3);
    // 60000 does not fit a signed 16-bit field, so the check on goldGranted also proves that it is
    // read as unsigned.
    b.AppendU16(60000);
    b.AppendI32(-5);
    Bytes body = Of(b);
    FreeGoldResult result;
    ASSERT_EQ(1, FreeGoldResult::Read(body.data(), body.size(), result));
    EXPECT_EQ(0, result.code);
    EXPECT_EQ(2, result.claimsToday);
    EXPECT_EQ(3, result.claimsPerDay);
    EXPECT_EQ(60000, result.goldGranted);
    EXPECT_EQ(-5, result.minutesToNext);

    FreeGoldResult untouched;
    // Marks the record, so that a write during either refused read would be seen.
    untouched.code = 77;
    EXPECT_EQ(0, FreeGoldResult::Read(body.data(), body.size() - 1, untouched));
    body.push_back(0);
    // A thirteenth byte is refused just like a missing twelfth.
    EXPECT_EQ(0, FreeGoldResult::Read(body.data(), body.size(), untouched));
    EXPECT_EQ(77, untouched.code);
}
