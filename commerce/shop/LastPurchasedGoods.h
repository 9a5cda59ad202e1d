#pragma once
#include <cstdint>

#include "core/records/ShopGoods.h"

// The goods of the last buy button pressed (item id 0 until then); the shop's success toast names
// them.
extern ShopGoods LastPurchasedGoods;

// Whether the purchase of LastPurchasedGoods is under way. The shop's success toast shows only
// for a purchase that the server confirmed, not for any wealth update that happens to follow.
// Main thread only.
namespace pendingpurchase {

enum class Stage { kNone, kSent, kBought };

// 51/1 went out for LastPurchasedGoods.
void MarkSent();
// 51/101 arrived: marks the sent purchase bought when it names the same item.
void MarkBought(int32_t itemId);
// 51/100, or the toast was shown (or its moment passed).
void Clear();
Stage Current();
// True once for a bought purchase, which it then clears.
bool TakeBought();

} // namespace pendingpurchase
