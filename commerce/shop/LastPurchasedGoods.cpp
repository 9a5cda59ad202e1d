/*
 * Tracks one purchase through a single stage, none to sent to bought, where a confirmation counts
 * only after a send and for the item still held in LastPurchasedGoods.
 */
#include "commerce/shop/LastPurchasedGoods.h"

ShopGoods LastPurchasedGoods;

namespace pendingpurchase {
namespace {
Stage g_stage = Stage::kNone;
} // namespace

void MarkSent() { g_stage = Stage::kSent; }

void MarkBought(int32_t itemId) {
    if (g_stage == Stage::kSent && itemId == LastPurchasedGoods.itemId) g_stage = Stage::kBought;
}

void Clear() { g_stage = Stage::kNone; }

Stage Current() { return g_stage; }

bool TakeBought() {
    if (g_stage != Stage::kBought) return false;
    g_stage = Stage::kNone;
    return true;
}

} // namespace pendingpurchase
