/*
 * Accepts only a body of exactly twelve bytes, four 16-bit values and one 32-bit value, and copies
 * the result out once all are read.
 */
#include "core/records/FreeGoldResult.h"

#include "core/PacketReader.h"

int FreeGoldResult::Read(const unsigned char* data, size_t length, FreeGoldResult& out) {
    if (length != kWireSize) return 0;
    PacketReader reader(data, length);
    FreeGoldResult result;
    reader.ReadU16(result.code);
    reader.ReadU16(result.claimsToday);
    reader.ReadU16(result.claimsPerDay);
    reader.ReadU16(result.goldGranted);
    if (!reader.ReadI32(result.minutesToNext)) return 0;
    out = result;
    return 1;
}
