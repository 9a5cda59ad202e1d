/*
 * Checks how a voice file is cut into pieces and how the voice records lie on the wire. The split
 * test compares lengths, indexes and source pointers. The record tests write into a PacketBuffer,
 * then compare exact bytes or read the record back, and two of them retry with a shortened size
 * that Read must refuse.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/PacketBuffer.h"
#include "social/voice/VoiceRecords.h"

namespace {

TEST(VoiceRecordsTest, FilesSplitIntoPiecesOfAtMost1024) {
    struct Case {
        size_t size;
        std::vector<uint16_t> lengths;
    };
    // Sizes sit around the 1024 limit: 2048 must not gain an empty third piece, 2049 leaves 1 byte
    // for a third, and an empty file gives no pieces.
    const Case cases[] = {{1024, {1024}}, {2048, {1024, 1024}}, {2049, {1024, 1024, 1}}, {6, {6}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<uint8_t> file(c.size, 0x5A);
        const auto pieces = SplitVoiceFile(77, 1500, file.data(), file.size());
        ASSERT_EQ(c.lengths.size(), pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(c.lengths[i], pieces[i].pieceLength);
            EXPECT_EQ(i, pieces[i].pieceIndex);
            EXPECT_EQ(pieces.size(), pieces[i].pieceCount);
            EXPECT_EQ(c.size, pieces[i].total);
            // Pieces point into the file's own buffer, so it must outlive them; piece 2 of 2049
            // bytes starts at offset 2048.
            EXPECT_EQ(file.data() + 1024 * i, pieces[i].bytes);
        }
    }
}

TEST(VoiceRecordsTest, PieceUpLayout) {
    const uint8_t bytes[] = {9, 8, 7};
    VoicePieceUp up;
    up.fileSn = 0x01020304;
    up.total = 2051;
    up.lengthMs = 0x0506;
    up.pieceCount = 3;
    up.pieceIndex = 2;
    up.pieceLength = 3;
    up.bytes = bytes;
    PacketBuffer out;
    ASSERT_TRUE(up.Write(out));
    // Numbers go low byte first: 2051 is 0x0803, hence 3, 8, 0, 0. The head takes 16 bytes, then
    // the 3 piece bytes follow.
    const std::vector<uint8_t> want = {4, 3, 2, 1, 0x03, 0x08, 0, 0, 6, 5, 3, 0, 2, 0, 3, 0, 9, 8, 7};
    EXPECT_EQ(want, std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetSize()));
}

TEST(VoiceRecordsTest, PieceDownIsTakenOnlyWhenThePieceFits) {
    const uint8_t bytes[] = {1, 2, 3, 4};
    VoicePieceDown down;
    down.userId = 42;
    down.fileSn = 1500000000;
    down.total = 4;
    down.pieceCount = 1;
    down.pieceIndex = 0;
    down.pieceLength = 4;
    down.bytes = bytes;
    PacketBuffer out;
    ASSERT_TRUE(down.Write(out));
    ASSERT_EQ(22u, out.GetSize());

    VoicePieceDown in;
    ASSERT_TRUE(in.Read(out.GetData(), out.GetSize()));
    EXPECT_EQ(42u, in.userId);
    EXPECT_EQ(1500000000u, in.fileSn);
    EXPECT_EQ(4u, in.pieceLength);
    // An 18-byte head precedes the 4-byte piece; Read leaves bytes pointing into the packet, which
    // must therefore outlive the record.
    EXPECT_EQ(out.GetData() + 18, in.bytes);
    EXPECT_FALSE(VoicePieceDown().Read(out.GetData(), out.GetSize() - 1));  // piece cut
    EXPECT_FALSE(VoicePieceDown().Read(out.GetData(), 17));                 // head cut
}

TEST(VoiceRecordsTest, RequestAndNotice) {
    PacketBuffer out;
    ASSERT_TRUE((VoiceRequest{7, 8}).Write(out));
    ASSERT_EQ(8u, out.GetSize());
    VoiceRequest request;
    ASSERT_TRUE(request.Read(out.GetData(), out.GetSize()));
    EXPECT_EQ(7u, request.userId);
    EXPECT_EQ(8u, request.fileSn);
    EXPECT_FALSE(VoiceRequest().Read(out.GetData(), 7));

    PacketBuffer notice;
    ASSERT_TRUE((VoiceNotice{5, 6, 2500}).Write(notice));
    ASSERT_EQ(10u, notice.GetSize());
    VoiceNotice n;
    ASSERT_TRUE(n.Read(notice.GetData(), notice.GetSize()));
    EXPECT_EQ(2500, n.lengthMs);
    EXPECT_FALSE(VoiceNotice().Read(notice.GetData(), 9));
}

} // namespace
