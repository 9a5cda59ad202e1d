/*
 * Checks a goods query and turns it into ids, then builds the answer as one fixed-size record per
 * id, in the order asked.
 */
#include "localserver/charge/GoodsList.h"

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"

namespace localserver::charge {

bool ReadGoodsQuery(const Bytes& body, std::vector<int32_t>& ids, std::string& why) {
    PacketReader r(body.data(), body.size());
    uint32_t n = 0;
    // The body must hold exactly its count of ids: 3 ids take 4 + 12 = 16 bytes.
    if (!r.ReadU32(n) || n > kMostGoods || body.size() != 4 + 4 * static_cast<size_t>(n)) {
        why = "goods query of " + std::to_string(body.size()) + " bytes does not hold its count of ids";
        return false;
    }
    ids.assign(n, 0);
    for (int32_t& id : ids) r.ReadI32(id);
    return r.Ok();
}

Bytes GoodsList(const std::vector<int32_t>& ids) {
    // 28 bytes an id: 12 for id, flag and count, 16 for the reward place.
    PacketBuffer b(4 + ids.size() * 28);
    b.AppendU32(static_cast<uint32_t>(ids.size()));
    for (int32_t id : ids) {
        b.AppendI32(id);
        b.AppendI32(0);  // no first-charge bonus
        b.AppendU32(0);
        for (int i = 0; i < 4; ++i) b.AppendI32(0);  // the one reward place an empty list still has
    }
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

} // namespace localserver::charge
