#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "localserver/protocol/Bodies.h"

namespace localserver {

// The recharge screen's goods query 2/16 {u32 n, n × i32 goods id} and its answer 2/160 {u32 n,
// n × (i32 goods id, i32 first-charge flag, u32 m, max(m, 1) 16-byte rewards)}. The local server
// offers every goods asked for and no first-charge bonus (flag 0, m 0 and its one empty place).
namespace charge {

constexpr uint16_t kMain = 2;
constexpr uint16_t kGoodsQuery = 16;
constexpr uint16_t kGoodsList = 160;
constexpr uint32_t kMostGoods = 256;

bool ReadGoodsQuery(const Bytes& body, std::vector<int32_t>& ids, std::string& why);
Bytes GoodsList(const std::vector<int32_t>& ids);

} // namespace charge
} // namespace localserver
