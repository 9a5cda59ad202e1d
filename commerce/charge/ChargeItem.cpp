/*
 * Parses the goods list and joins each entry with the agent's own data for those goods. Entries
 * gather in a local vector that reaches the output only after the whole list has passed.
 */
#include "commerce/charge/ChargeItem.h"

#include "core/PacketReader.h"
#include "include/Agent/IAgent.h"

bool ReadChargeItems(IAgent* agent, const uint8_t* body, size_t length, std::vector<ChargeItem>& out) {
    out.clear();
    if (!agent || !body) return false;
    PacketReader reader(body, length);
    uint32_t n = 0;
    if (!reader.ReadU32(n)) return false;
    // Each entry takes at least 28 bytes: a count past the body can't be honest.
    if (n > reader.Remaining() / 28) return false;
    std::vector<ChargeItem> items;
    for (uint32_t i = 0; i < n; ++i) {
        ChargeItem item;
        uint32_t m = 0;
        if (!reader.ReadI32(item.goodsId) || !reader.ReadI32(item.firstCharge) || !reader.ReadU32(m)) return false;
        const size_t records = m == 0 ? 1 : m;
        // Dividing the remaining bytes avoids an overflow that multiplying a huge count could
        // cause. With 40 bytes left, at most two 16-byte records are accepted.
        if (records > reader.Remaining() / ChargeReward::kWireSize) return false;
        for (size_t r = 0; r < records; ++r) {
            ChargeReward reward;
            if (!ChargeReward::Read(reader.Cursor(), reader.Remaining(), reward)) return false;
            // Read works on the cursor without moving it, so the reader must be advanced by hand.
            reader.Skip(ChargeReward::kWireSize);
            if (m != 0) item.firstChargeRewards.push_back(reward);
        }
        const AgentGoods* goods = agent->FindGoods(item.goodsId);
        if (!goods) return false;
        item.name = goods->name;
        item.desc = goods->desc;
        item.price = goods->price;
        item.icon = goods->icon;
        item.firstChargeIcon = goods->firstChargeIcon;
        items.push_back(std::move(item));
    }
    out.swap(items);
    return true;
}
