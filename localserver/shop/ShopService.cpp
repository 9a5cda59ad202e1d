/*
 * Loads shop prices from an XML catalogue and charges purchases against a player's balances.
 * LoadCatalog fills the price map by plain text search, and Buy looks each item up there, so an
 * item without an entry is refused. Buy changes the player's profile in place, then answers with
 * the purchase and the new balances. PageOpened only checks its message and logs it.
 */
#include "localserver/shop/ShopService.h"

#include <fstream>
#include <sstream>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"

namespace localserver {
namespace {

constexpr size_t kBuyBodySize = 12;
constexpr int32_t kIngots = 1;
constexpr int32_t kGold = 4;
// This and the next three are refusal codes, a separate set from the currencies above: 4 is gold
// as a currency but short ingots as a refusal.
constexpr int32_t kNotForSale = 1;
constexpr int32_t kIngotsShort = 4;
constexpr int32_t kJCoinsShort = 8;
constexpr int32_t kGoldShort = 16;
constexpr int32_t kFirstPage = 1;
constexpr int32_t kLastPage = 8;

// The value of name="..." inside one element's text; empty when absent.
std::string Attribute(const std::string& element, const char* name) {
    // The leading space stops a match inside a longer attribute name that merely ends in this one.
    const std::string key = std::string(" ") + name + "=\"";
    size_t at = element.find(key);
    if (at == std::string::npos) {
        // The first attribute may follow a line break.
        const std::string wrapped = std::string("\n") + name + "=\"";
        at = element.find(wrapped);
        if (at == std::string::npos) return "";
    }
    // Both keys have the same length, since each starts with one whitespace character, so
    // key.size() is right for either match.
    const size_t start = at + key.size();
    const size_t end = element.find('"', start);
    return end == std::string::npos ? "" : element.substr(start, end - start);
}

// Empty or unparsable text gives 0, which as a price makes Buy refuse the item in that currency.
int32_t Number(const std::string& text) {
    if (text.empty()) return 0;
    try {
        return static_cast<int32_t>(std::stol(text));
    } catch (...) {
        return 0;
    }
}

Bytes Take(const PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }

Bytes I32s(std::initializer_list<int32_t> values) {
    PacketBuffer b;
    for (int32_t v : values) b.AppendI32(v);
    return Take(b);
}

// Adds to the existing entry of the item, which keeps its place in the sending order; a new item
// goes to the end.
void AddItems(PlayerProfile& profile, int32_t itemId, int32_t count) {
    for (auto& item : profile.items) {
        if (item.first == itemId) {
            item.second += count;
            return;
        }
    }
    profile.items.push_back({itemId, count});
}

} // namespace

bool ShopService::LoadCatalog(const std::string& path) {
    // This also drops prices given through SetPrices, so those must be set after loading.
    m_prices.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    // The space in the search text keeps longer element names such as "<items" from matching.
    for (size_t at = xml.find("<item "); at != std::string::npos; at = xml.find("<item ", at + 1)) {
        const size_t end = xml.find('>', at);
        if (end == std::string::npos) break;
        const std::string element = xml.substr(at, end - at);
        const std::string sno = Attribute(element, "sno");
        if (sno.empty()) continue;
        const int32_t id = Number(sno);
        if (m_prices.count(id)) continue;  // the first item of a number counts, as in the client
        Prices p;
        p.ingots = Number(Attribute(element, "stonePrice"));
        p.gold = Number(Attribute(element, "goldPrice"));
        p.jcoins = Number(Attribute(element, "sjPrice"));
        m_prices[id] = p;
    }
    return true;
}

// Checks run in the order length, login, count, price, balance, and the profile is changed only
// once all have passed. For example, 3 items at 50 gold with a balance of 200 leave 50 gold, while
// a balance of 149 is refused with code 16.
void ShopService::Buy(int connection, Player* player, const Bytes& body) {
    if (body.size() != kBuyBodySize) {
        return m_loop.ClientError(connection, shopmsg::kBuy.main, shopmsg::kBuy.sub, body,
                                  "purchase of " + std::to_string(body.size()) + " bytes");
    }
    if (!player) return m_loop.ClientError(connection, shopmsg::kBuy.main, shopmsg::kBuy.sub, body, "purchase before the login");
    PacketReader r(body.data(), body.size());
    int32_t currency = 0, itemId = 0, count = 0;
    r.ReadI32(currency);
    r.ReadI32(itemId);
    r.ReadI32(count);
    if (count < 1 || count > kMaxCount) {
        return m_loop.ClientError(connection, shopmsg::kBuy.main, shopmsg::kBuy.sub, body, "purchase of " + std::to_string(count));
    }
    PlayerProfile& profile = player->profile;
    const auto found = m_prices.find(itemId);
    int32_t unit = 0;
    // The defaults serve every currency code other than 1 and 4.
    int32_t* balance = &profile.jcoins;
    int32_t shortCode = kJCoinsShort;
    if (currency == kIngots) {
        balance = &profile.ingots;
        shortCode = kIngotsShort;
    } else if (currency == kGold) {
        balance = &profile.gold;
        shortCode = kGoldShort;
    }
    if (found != m_prices.end()) {
        unit = currency == kIngots ? found->second.ingots : currency == kGold ? found->second.gold : found->second.jcoins;
    }
    const std::string who = "player " + std::to_string(profile.userId);
    // Covers an unknown item as well as a missing, unreadable, zero or negative price. It must
    // come before the balance check, because a total of 0 or less could pass there and hand out
    // goods for nothing.
    if (unit <= 0) {
        m_loop.Log().Event("hall", who + " asks for item " + std::to_string(itemId) + " not sold in currency " +
                                       std::to_string(currency), connection);
        m_loop.Send(connection, shopmsg::kBuyRefused, I32s({kNotForSale}));
        return;
    }
    // Computed in 64 bits because 40000 times 65535 is 2621400000, beyond the int32 range. Once
    // the balance covers the total, the total fits in 32 bits and the narrowing cast below loses
    // nothing.
    const int64_t total = static_cast<int64_t>(unit) * count;
    if (*balance < total) {
        m_loop.Log().Event("hall", who + " is short for " + std::to_string(count) + " of item " +
                                       std::to_string(itemId), connection);
        m_loop.Send(connection, shopmsg::kBuyRefused, I32s({shortCode}));
        return;
    }
    *balance -= static_cast<int32_t>(total);
    AddItems(profile, itemId, count);
    m_loop.Log().Event("hall", who + " buys " + std::to_string(count) + " of item " + std::to_string(itemId) +
                                   " for " + std::to_string(total), connection);
    m_loop.Send(connection, shopmsg::kBought, I32s({itemId, count}));
    // Built after the deduction, so it carries the new balance.
    m_loop.Send(connection, msg::kWealth, body::Wealth(profile));
}

// The length is checked before reading, so the page code is always backed by four bytes. The login
// is checked last: a bad code sent before the login is reported as a bad code.
void ShopService::PageOpened(int connection, Player* player, const Bytes& body) {
    int32_t page = 0;
    if (body.size() != 4) {
        return m_loop.ClientError(connection, shopmsg::kPageOpened.main, shopmsg::kPageOpened.sub, body,
                                  "page notice of " + std::to_string(body.size()) + " bytes");
    }
    PacketReader r(body.data(), body.size());
    r.ReadI32(page);
    if (page < kFirstPage || page > kLastPage) {
        return m_loop.ClientError(connection, shopmsg::kPageOpened.main, shopmsg::kPageOpened.sub, body, "page code " + std::to_string(page));
    }
    if (!player) return m_loop.ClientError(connection, shopmsg::kPageOpened.main, shopmsg::kPageOpened.sub, body, "page notice before the login");
    m_loop.Log().Event("hall", "player " + std::to_string(player->profile.userId) + " opens page " +
                                   std::to_string(page), connection);
}

} // namespace localserver
