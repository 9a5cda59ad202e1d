/*
 * Decodes four kinds of item answer by one pattern: read the fields in wire order into a local
 * record, test the last read, then copy the record out. Testing only the last read relies on the
 * reader staying failed after an earlier miss.
 */
#include "core/records/ItemResults.h"

#include "core/PacketReader.h"

int BuyItemResult::Read(const unsigned char* data, size_t length, BuyItemResult& out) {
    PacketReader in(data, length);
    BuyItemResult r;
    in.ReadI32(r.itemId);
    if (!in.ReadI32(r.count)) return 0;
    out = r;
    return 1;
}

int UseItemResult::Read(const unsigned char* data, size_t length, UseItemResult& out) {
    PacketReader in(data, length);
    UseItemResult r;
    in.ReadU32(r.fromUserId);
    in.ReadU32(r.toUserId);
    in.ReadI32(r.itemId);
    if (!in.ReadI32(r.count)) return 0;
    out = r;
    return 1;
}

int SynthesisResult::Read(const unsigned char* data, size_t length, SynthesisResult& out) {
    PacketReader in(data, length);
    SynthesisResult r;
    uint8_t flag = 0;
    in.ReadI32(r.recipeId);
    in.ReadU8(flag);
    // Skipping this byte puts the value at offset 6, so the body needs 4 + 1 + 1 + 2 = 8 bytes.
    in.Skip(1);
    if (!in.ReadU16(r.value)) return 0;
    r.success = flag != 0;
    out = r;
    return 1;
}

int ExchangeResult::Read(const unsigned char* data, size_t length, ExchangeResult& out) {
    PacketReader in(data, length);
    ExchangeResult r;
    in.ReadI32(r.itemId);
    in.ReadU16(r.count);
    // The two skipped bytes put the result at offset 8, for a body of at least 12 bytes.
    in.Skip(2);
    if (!in.ReadI32(r.result)) return 0;
    out = r;
    return 1;
}
