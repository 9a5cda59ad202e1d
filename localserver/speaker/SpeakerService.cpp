/*
 * Spends a loudspeaker item and broadcasts its text to the connections that Join has registered
 * and Leave has not yet removed. A room hands its raw body to UseFromRoom, which decodes and
 * filters it before calling Use; a caller that already holds a decoded item use enters at Use
 * directly. Use runs its checks first, then takes the item, answers the sender and sends the line
 * out.
 */
#include "localserver/speaker/SpeakerService.h"

#include <cerrno>
#include <vector>

#include "localserver/protocol/TextCodec.h"

namespace localserver {
namespace {

// Takes one unit from the first entry of this item with a positive count. An entry that reaches 0
// is erased, and the return straight after keeps the loop from using the invalidated iterator. On
// false the profile is unchanged.
bool TakeOne(Player& player, int32_t itemId) {
    auto& items = player.profile.items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->first != itemId || it->second <= 0) continue;
        if (--it->second == 0) items.erase(it);
        return true;
    }
    return false;
}

} // namespace

// Keyed by connection: a second Join on the same one replaces its user id, while a player on two
// connections has two entries.
void SpeakerService::Join(int connection, int32_t userId) { m_listeners[connection] = userId; }

void SpeakerService::Leave(int connection) { m_listeners.erase(connection); }


void SpeakerService::Use(const std::string& role, int connection, Player& player, const body::UseItem& use,
                         const Bytes& body) {
    const msg::Id id = msg::kUseItem;
    const int32_t userId = player.profile.userId;
    if (use.target != userId) return m_loop.ClientError(connection, id.main, id.sub, body, "loudspeaker aimed at another player");
    if (use.text.empty()) return m_loop.ClientError(connection, id.main, id.sub, body, "loudspeaker without a text");
    std::string gbk;
    if (!Utf8ToGbk(use.text, gbk)) return m_loop.ClientError(connection, id.main, id.sub, body, "loudspeaker text is not UTF-8");
    if (!TakeOne(player, kItemId)) {
        m_loop.Send(connection, msg::kUseItemRefused, body::Code(msg::kUseNotEnough));
        return;
    }
    m_loop.Send(connection, msg::kItemUsed, body::ItemUsed(userId, userId, kItemId, 1));
    m_loop.Send(connection, msg::kWealth, body::Wealth(player.profile));
    const Bytes line = body::Speaker(player.profile.nickname, gbk, kPlayerColour);
    size_t heard = 0;
    for (const auto& listener : m_listeners) {
        // Counts just the sends that reported success, so the logged number can be lower than the
        // number of listeners.
        if (m_loop.IsOpen(listener.first) && m_loop.Send(listener.first, msg::kSpeaker, line)) ++heard;
    }
    // The text is the player's own: the log keeps its length only.
    m_loop.Log().Event(role, "player " + std::to_string(userId) + " loudspeaker of " + std::to_string(use.text.size()) +
                                 " bytes to " + std::to_string(heard) + " connections", connection);
}

void SpeakerService::UseFromRoom(const std::string& role, int connection, Player& player, const Bytes& body) {
    const msg::Id id = msg::kUseItem;
    body::UseItem use;
    std::string why;
    if (!body::ReadUseItem(body, use, why)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
    if (use.itemId != kItemId) {
        // Other items are logged, with no reply to the client.
        m_loop.Log().Event(role, "not served here: item use of " + std::to_string(use.itemId), connection);
        return;
    }
    if (use.count != 1) return m_loop.ClientError(connection, id.main, id.sub, body, "item use of a count other than 1");
    Use(role, connection, player, use, body);
}

} // namespace localserver
