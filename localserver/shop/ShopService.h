#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "localserver/Players.h"
#include "localserver/net/ServerLoop.h"
#include "localserver/protocol/Messages.h"

namespace localserver {

namespace shopmsg {
constexpr msg::Id kBuy{51, 1};          // i32 currency, i32 item id, i32 count; answered 51/101 and 53/100, or 51/100
constexpr msg::Id kBuyRefused{51, 100};  // i32 code
constexpr msg::Id kBought{51, 101};      // i32 item id, i32 count
constexpr msg::Id kPageOpened{2, 13};    // i32 page code; not answered
} // namespace shopmsg

// The hall's shop: the purchase 51/1 {i32 currency, i32 item id, i32 count} is charged at the
// item's price in that currency (1 ingots, 4 gold, any other 小J) from the bundle's "item.xml",
// then answered 51/101 {item id, count} and the balances 53/100; a balance that falls short is
// refused 51/100 with the currency's code (4, 16, 8), goods not for sale with 1. 2/13 (a page
// opened, i32 page code 1 to 8) is checked and logged. Loop thread only.
class ShopService {
public:
    struct Prices {
        int32_t ingots = 0;
        int32_t gold = 0;
        int32_t jcoins = 0;
    };
    static constexpr int32_t kMaxCount = 65535;

    explicit ShopService(ServerLoop& loop) : m_loop(loop) {}

    // The prices of "item.xml"; false (and none known) when the file can't be read.
    bool LoadCatalog(const std::string& path);
    void SetPrices(int32_t itemId, const Prices& prices) { m_prices[itemId] = prices; }

    // The player is null before the login.
    void Buy(int connection, Player* player, const Bytes& body);
    void PageOpened(int connection, Player* player, const Bytes& body);

private:
    ServerLoop& m_loop;
    std::map<int32_t, Prices> m_prices;
};

} // namespace localserver
