/*
 * Applies the personal page's requests to a player's profile and answers them. OnMessage turns the
 * user id into a Player and hands the body to one of three handlers, which check it, change the
 * profile, log the change and send the reply. A body that breaks a rule goes to ClientError and
 * leaves the profile as it was. The profiles belong to the shared Players; who has redeemed the
 * gift code is remembered here.
 */
#include "localserver/person/PersonService.h"

#include "localserver/protocol/TextCodec.h"

#include "core/PacketReader.h"
#include "localserver/person/PersonBodies.h"

namespace localserver {

namespace {
const uint16_t kHeadCount = 18;
}  // namespace

bool PersonService::Handles(uint16_t mainCmd, uint16_t subCmd) {
    // OnMessage dispatches the same three ids; one added here alone would get no reply there for a
    // signed-in player.
    return msg::Is(msg::kGiftCode, mainCmd, subCmd) || msg::Is(msg::kNickname, mainCmd, subCmd) ||
           msg::Is(msg::kHead, mainCmd, subCmd);
}

void PersonService::OnMessage(int connection, int32_t userId, uint16_t mainCmd, uint16_t subCmd, const Bytes& body) {
    // Id 0 skips the lookup, so a missing sign-in and an id without a Player end in the same
    // error.
    Player* player = userId ? m_players.Find(userId) : nullptr;
    if (!player) return m_loop.ClientError(connection, mainCmd, subCmd, body, "sent before the login");
    if (msg::Is(msg::kNickname, mainCmd, subCmd)) return Nickname(connection, *player, body);
    if (msg::Is(msg::kHead, mainCmd, subCmd)) return Head(connection, *player, body);
    if (msg::Is(msg::kGiftCode, mainCmd, subCmd)) return GiftCode(connection, *player, body);
}

void PersonService::Nickname(int connection, Player& player, const Bytes& body) {
    const msg::Id id = msg::kNickname;
    std::string typed;
    std::string why;
    if (!body::ReadWholeText(body, typed, why)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
    if (typed.empty()) return m_loop.ClientError(connection, id.main, id.sub, body, "empty nickname");
    std::string gbk;
    // Converted before the comparison below, because the stored nickname is GBK and the typed one
    // UTF-8.
    if (!Utf8ToGbk(typed, gbk)) return m_loop.ClientError(connection, id.main, id.sub, body, "nickname is not UTF-8");
    // The client sends nothing for an unchanged name.
    if (gbk == player.profile.nickname) {
        return m_loop.ClientError(connection, id.main, id.sub, body, "nickname unchanged");
    }
    player.profile.nickname = gbk;
    m_loop.Log().Event("hall", "player " + std::to_string(player.profile.userId) + " renamed", connection);
    m_loop.Send(connection, msg::kNicknameOk, body::Text(gbk));
}

void PersonService::Head(int connection, Player& player, const Bytes& body) {
    const msg::Id id = msg::kHead;
    PacketReader r(body.data(), body.size());
    uint16_t head = 0;
    if (!r.ReadU16(head) || r.Remaining() != 0) {
        return m_loop.ClientError(connection, id.main, id.sub, body, "head change of a length other than 2");
    }
    // With a count of 18, head 17 passes and 18 is refused; the value is unsigned, so there is no
    // lower bound to check.
    if (head >= kHeadCount) return m_loop.ClientError(connection, id.main, id.sub, body, "no such head picture");
    player.profile.headId = head;
    m_loop.Log().Event("hall", "player " + std::to_string(player.profile.userId) + " takes head " + std::to_string(head),
                       connection);
    m_loop.Send(connection, msg::kHeadOk, body::HeadId(head));
}

void PersonService::GiftCode(int connection, Player& player, const Bytes& body) {
    const msg::Id id = msg::kGiftCode;
    std::string code;
    std::string why;
    if (!body::ReadWholeText(body, code, why)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
    // The client refuses a shorter code itself.
    if (code.size() < 8) return m_loop.ClientError(connection, id.main, id.sub, body, "gift code shorter than 8 bytes");
    const int32_t user = player.profile.userId;
    if (code != m_rules.giftCode) {
        m_loop.Log().Event("hall", "player " + std::to_string(user) + " gift code refused", connection);
        m_loop.Send(connection, msg::kGiftRefused, body::Code(msg::kGiftFailed));
        return;
    }
    // insert tests and marks the player in one step, before any gold is added. A wrong code has
    // returned above, so it does not use up the grant.
    if (!m_giftTaken.insert(user).second) {
        m_loop.Send(connection, msg::kGiftRefused, body::Code(msg::kGiftUsed));
        return;
    }
    player.profile.gold += m_rules.giftGold;
    m_loop.Log().Event("hall", "player " + std::to_string(user) + " redeems the gift code", connection);
    m_loop.Send(connection, msg::kRewards, body::GoldReward(m_rules.giftGold));
    // Built after the gold is added: 100 gold and the default grant show as 5100.
    m_loop.Send(connection, msg::kWealth, body::Wealth(player.profile));
}

} // namespace localserver
