#include "core/records/ChargeReward.h"

#include "core/records/WireRead.h"

int ChargeReward::Read(const unsigned char* data, size_t length, ChargeReward& out) {
    if (!data || length < kWireSize) return 0;
    out.kind = wire::I32(data);
    out.amount = wire::I32(data + 4);
    out.itemId = wire::I32(data + 8);
    out.reserved = wire::I32(data + 12);
    return 1;
}
