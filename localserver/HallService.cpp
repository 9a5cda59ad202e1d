/*
 * Answers the hall's messages: OnMessage picks a branch by the command pair, and that branch
 * handles the message here or hands it to a service such as the shop, the contest or the mini
 * games. What belongs to one connection sits in its Session, while the Player behind it is shared
 * state held by m_players. The usual path is AccountQuery, which gives the client its user id,
 * then Login, which sets loggedIn and so opens the requests that need a player. Handlers such as
 * UseItem and Exchange parse the body, check the login, change the player and then send the result
 * followed by the new balances.
 */
#include "localserver/HallService.h"

#include <algorithm>

#include <arpa/inet.h>

#include "core/PacketBuffer.h"
#include "localserver/charge/GoodsList.h"
#include "localserver/mission/MissionService.h"

namespace localserver {
namespace {

// GBK: "欢迎来到游戏大厅", "系统", "祝大家牌运亨通，玩得开心！".
const char kWelcomeTip[] = "\xBB\xB6\xD3\xAD\xC0\xB4\xB5\xBD\xD3\xCE\xCF\xB7\xB4\xF3\xCC\xFC";
const char kSystemName[] = "\xCF\xB5\xCD\xB3";
const char kGoodLuckLine[] = "\xD7\xA3\xB4\xF3\xBC\xD2\xC5\xC6\xD4\xCB\xBA\xE0\xCD\xA8\xA3\xAC\xCD\xE6\xB5\xC3\xBF\xAA\xD0\xC4\xA3\xA1";
const int32_t kSpeakerColour = -1;
// The one code that credits gold in FreeGoldAnswer and makes Login send the extra kFreeGoldOk.
constexpr uint16_t kFreeGoldGranted = 0;
constexpr uint16_t kFreeGoldUsedUp = 2;

} // namespace

// The loop, the players and the room list are kept as references, so they must outlive this
// service. Login reads the room ports at the time of the login, so changes to the list after
// construction are seen.
HallService::HallService(ServerLoop& loop, Players& players, const std::vector<RoomDef>& rooms, uint16_t startRoom,
                         FreeGoldRules freeGold)
    : m_loop(loop), m_players(players), m_rooms(rooms), m_startRoom(startRoom), m_freeGold(freeGold) {}

// Drops the login and any pending echo with the session; the Player stays in m_players, so the
// account can log in again on another connection.
void HallService::OnClosed(int connection) {
    m_sessions.erase(connection);
    if (m_speakers) m_speakers->Leave(connection);
}

void HallService::OnMessage(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body) {
    // The first message of a connection creates its session here, with loggedIn 0 and no echo
    // pending. Handlers get it by reference, which a std::map keeps valid while other sessions are
    // added.
    Session& s = m_sessions[connection];
    std::string why;
    if (msg::Is(msg::kHeartbeat, mainCmd, subCmd)) {
        if (!body::ReadHeartbeat(body, why)) return m_loop.ClientError(connection, mainCmd, subCmd, body, why);
        // The heartbeat goes back with the same body once it has parsed; no login is needed.
        m_loop.Send(connection, msg::kHeartbeat, body);
    } else if (msg::Is(msg::kEcho, mainCmd, subCmd)) {
        if (s.echo.empty()) return m_loop.ClientError(connection, mainCmd, subCmd, body, "echo answer without a request");
        // The answer must match the stored request byte for byte. A wrong answer leaves the
        // request pending, so a correct one may still follow.
        if (body != s.echo) return m_loop.ClientError(connection, mainCmd, subCmd, body, "echo answer differs from the request");
        // Empty means that no request is open, so a second copy of the same answer is reported as
        // one without a request.
        s.echo.clear();
    } else if (msg::Is(msg::kAccountQuery, mainCmd, subCmd)) {
        AccountQuery(connection, s, body);
    } else if (msg::Is(msg::kHallLogin, mainCmd, subCmd)) {
        Login(connection, s, body);
    } else if (msg::Is(msg::kLeaveForRoom, mainCmd, subCmd)) {
        if (!body::ReadEmpty(body, why)) return m_loop.ClientError(connection, mainCmd, subCmd, body, why);
        if (!s.loggedIn) return m_loop.ClientError(connection, mainCmd, subCmd, body, "room asked before the login");
        m_loop.Log().Event(Role(), "player " + std::to_string(s.loggedIn) + " leaves for a room", connection);
    } else if (msg::Is(msg::kAcceptMissions, mainCmd, subCmd)) {
        AcceptMissions(connection, s, body);
    } else if (msg::Is(msg::kChargeUpdate, mainCmd, subCmd)) {
        ChargeUpdate(connection, s, body);
    } else if (msg::Is(msg::kUseItem, mainCmd, subCmd)) {
        UseItem(connection, s, body);
    } else if (msg::Is(msg::kExchange, mainCmd, subCmd)) {
        Exchange(connection, s, body);
    } else if (mainCmd == 81) {
        // The contest service gets the whole of main command 81, with user id 0 while the
        // connection is not logged in.
        m_contest.OnMessage(connection, s.loggedIn, subCmd, body);
    } else if (mainCmd == charge::kMain && subCmd == charge::kGoodsQuery) {
        std::vector<int32_t> ids;
        // The body is parsed before the login is checked, so a malformed query is reported as
        // malformed even before a login.
        if (!charge::ReadGoodsQuery(body, ids, why)) return m_loop.ClientError(connection, mainCmd, subCmd, body, why);
        if (!s.loggedIn) return m_loop.ClientError(connection, mainCmd, subCmd, body, "goods asked before the login");
        m_loop.Send(connection, msg::Id{charge::kMain, charge::kGoodsList}, charge::GoodsList(ids));
    } else if (mainCmd == SynthesisService::kMain && subCmd == SynthesisService::kStart) {
        Synthesise(connection, s, body);
    } else if (msg::Is(shopmsg::kBuy, mainCmd, subCmd)) {
        // The shop is handed a null player before the login; the check is left to it, and the same
        // holds for PageOpened and the mini games below.
        m_shop.Buy(connection, s.loggedIn ? m_players.Find(s.loggedIn) : nullptr, body);
    } else if (msg::Is(shopmsg::kPageOpened, mainCmd, subCmd)) {
        m_shop.PageOpened(connection, s.loggedIn ? m_players.Find(s.loggedIn) : nullptr, body);
    } else if (msg::Is(missions::kSignIn, mainCmd, subCmd) || msg::Is(missions::kClaim, mainCmd, subCmd) ||
               msg::Is(missions::kRefresh, mainCmd, subCmd)) {
        MissionRequest(connection, s, subCmd, body);
    } else if (PersonService::Handles(mainCmd, subCmd)) {
        // PersonService decides by itself which commands it takes, but it is asked after the
        // branches above, so a pair matched there does not reach it.
        m_person.OnMessage(connection, s.loggedIn, mainCmd, subCmd, body);
    } else if (mainCmd == MiniGameService::kMain) {
        m_miniGames.Serve(m_loop, Role(), connection, s.loggedIn ? m_players.Find(s.loggedIn) : nullptr, subCmd, body,
                          MiniGameService::Place::kHall);
    } else {
        // An unknown command is written to the log as an event, not reported through ClientError,
        // and gets no answer.
        m_loop.Log().Event(Role(), "not served here: " + std::to_string(mainCmd) + "/" + std::to_string(subCmd), connection);
    }
}

// Looks the account up by name and answers with its user id. An unknown name is registered with
// the password that came with it, so a bad-password refusal can only happen for a name that
// already exists.
void HallService::AccountQuery(int connection, Session& s, const Bytes& body) {
    const msg::Id id = msg::kAccountQuery;
    body::AccountQuery q;
    std::string why;
    if (!body::ReadAccountQuery(body, q, why)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
    // Both faults are reported and also answered with a refusal, unlike an unreadable body, which
    // is only reported. When both apply, the empty account is the one named.
    if (q.loginWord != msg::kLoginWord || q.account.empty()) {
        m_loop.ClientError(connection, id.main, id.sub, body, q.account.empty() ? "empty account" : "login word is not 1");
        m_loop.Send(connection, msg::kAccountRefused, body::Code(msg::kQueryFailed));
        return;
    }
    Player* player = m_players.FindAccount(q.account);
    if (player && player->password != q.password) {
        m_loop.Send(connection, msg::kAccountRefused, body::Code(msg::kQueryBadPassword));
        return;
    }
    if (!player) {
        player = &m_players.Create(q.account, q.password);
        m_loop.Log().Event(Role(), "new player " + std::to_string(player->profile.userId), connection);
    }
    s.queried = player->profile.userId;
    m_loop.Send(connection, msg::kAccountFound, body::UserId(player->profile.userId));
}

// Checks the user id and password, then either redirects the connection to a room or sends the
// whole hall greeting. The order of the steps after the password check matters: redirect first,
// free gold next, profile after that.
void HallService::Login(int connection, Session& s, const Bytes& body) {
    const msg::Id id = msg::kHallLogin;
    body::GameLogin login;
    std::string why;
    if (!body::ReadGameLogin(body, login, why)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
    if (login.gameId != msg::kGameId || login.loginWord != msg::kLoginWord) {
        m_loop.ClientError(connection, id.main, id.sub, body, "login for another game or login word");
        m_loop.Send(connection, msg::kHallLoginRefused, body::Code(msg::kLoginFailed));
        return;
    }
    Player* player = m_players.Find(login.userId);
    if (!player) {
        // An unknown user id gets the same code as a login for another game; a wrong password has
        // a code of its own.
        m_loop.Send(connection, msg::kHallLoginRefused, body::Code(msg::kLoginFailed));
        return;
    }
    if (player->password != login.password) {
        m_loop.Send(connection, msg::kHallLoginRefused, body::Code(msg::kLoginBadPassword));
        return;
    }
    // Set before the redirect is considered, so a connection that is sent on to a room also counts
    // as logged in here.
    s.loggedIn = login.userId;
    // A game still running wins over the configured start room: with runningRoom 10031 and
    // m_startRoom 10037 the player is sent to 10031. Zero in both means no redirect.
    const uint16_t roomId = player->runningRoom != 0 ? player->runningRoom : m_startRoom;
    if (roomId != 0) {
        for (const RoomDef& room : m_rooms) {
            // A room id that is not in the list sends nothing, and the login goes on into the hall
            // as usual.
            if (room.id != roomId) continue;
            // INADDR_LOOPBACK is in host byte order, so htonl turns it into network order, bytes
            // 127, 0, 0, 1. The return ends the login here: no profile, echo request or free gold
            // follows.
            m_loop.Send(connection, msg::kRedirect, body::Redirect(htonl(INADDR_LOOPBACK), room.port, room.id));
            return;
        }
    }
    Bytes freeGoldAnswer;
    // Must run before the profile is sent, because it may credit gold: with the default rules a
    // player with 500 gold gets a profile built from 1500. The answer itself is held back until
    // the end of the greeting.
    const bool freeGold = FreeGoldAnswer(*player, freeGoldAnswer);
    const MissionBook& book = player->missionBook;
    // Only the first form passes the sign-in days from the mission book; without a sign-in due,
    // the profile is built without them.
    m_loop.Send(connection, msg::kHallLoginOk,
                m_signInDue ? body::ProfileA(player->profile, book.lastSignedDay, missions::DueSignInDay(book))
                            : body::ProfileA(player->profile));
    if (m_speakers) m_speakers->Join(connection, login.userId);
    // The hall's broadcasts of a login: a welcome toast and a line on the loudspeaker.
    m_loop.Send(connection, msg::kTopTip, body::TopTip(kWelcomeTip));
    // Sent straight to this connection, not through m_speakers, so other listeners do not see it.
    m_loop.Send(connection, msg::kSpeaker, body::Speaker(kSystemName, kGoodLuckLine, kSpeakerColour));
    m_contest.OnLogin(connection);
    // Eight bytes: the low 32 bits of the clock, then a counter that starts at 1. The counter
    // keeps two requests within the same millisecond different. The clock part may wrap, since the
    // bytes are only compared for equality.
    PacketBuffer echo(8);
    echo.AppendU32(static_cast<uint32_t>(ServerLoop::NowMs()));
    echo.AppendU32(++m_echoCount);
    // Kept so that OnMessage can compare the answer; a further login on this connection replaces a
    // request still pending.
    s.echo.assign(echo.GetData(), echo.GetData() + echo.GetSize());
    m_loop.Send(connection, msg::kEcho, s.echo);
    m_loop.Send(connection, msg::kMissionList, missions::MissionListWithProgress(*player));
    if (freeGold) {
        m_loop.Send(connection, msg::kFreeGoldResult, freeGoldAnswer);
        // FreeGoldAnswer returns just the finished body, so the code is read back from its first
        // two bytes, low byte first: 02 00 gives 2. A change to the layout of that body must be
        // followed here.
        const uint16_t code = static_cast<uint16_t>(freeGoldAnswer[0] | (freeGoldAnswer[1] << 8));
        if (code == kFreeGoldGranted) m_loop.Send(connection, msg::kFreeGoldOk, Bytes());
        m_loop.Log().Event(Role(), "free gold result " + std::to_string(code) + " for player " +
                                       std::to_string(player->profile.userId), connection);
    }
}

// Works out the code, applies the grant and builds the answer. With the default rules, 1500 gold
// and no claims gives code 0, 2500 gold and one claim; 1500 gold and three claims gives code 2 and
// nothing granted; 2000 gold gives no answer. The method is const for the service but does change
// the player.
bool HallService::FreeGoldAnswer(Player& player, Bytes& answer) const {
    const FreeGoldRules& r = m_freeGold;
    uint16_t code = kFreeGoldGranted;
    // A forced code skips both the gold limit and the claim limit, so a forced 0 grants gold at
    // every login that gets this far.
    if (r.forcedResult >= 0) {
        code = static_cast<uint16_t>(r.forcedResult);
    } else if (player.profile.gold >= r.below) {
        // Tested before the claims, so a player with enough gold is not told that the claims are
        // used up.
        return false;
    } else if (player.freeGoldClaims >= r.perDay) {
        code = kFreeGoldUsedUp;
    }
    uint16_t granted = 0;
    if (code == kFreeGoldGranted) {
        player.profile.gold += r.amount;
        // Counted before the answer is built, so the body reports the claim just made: the first
        // grant says 1 of 3.
        ++player.freeGoldClaims;
        granted = r.amount;
    }
    answer = body::FreeGoldResult(code, player.freeGoldClaims, r.perDay, granted, r.minutesToNext);
    return true;
}

// Lets missions::Accept check the request and change the player, then logs the ids and sends the
// answers in the order they were produced. A refused request sends none of them.
void HallService::AcceptMissions(int connection, Session& s, const Bytes& body) {
    const msg::Id id = msg::kAcceptMissions;
    if (!s.loggedIn) return m_loop.ClientError(connection, id.main, id.sub, body, "missions asked before the login");
    Player* player = m_players.Find(s.loggedIn);
    if (!player) return;
    missions::Answers answers;
    std::string why;
    std::vector<uint16_t> ids;
    if (!missions::Accept(*player, body, answers, why, &ids)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
    std::string list;
    // The comma depends on the list being non-empty, so ids 3 and 5 become "3,5" with no comma in
    // front.
    for (uint16_t mission : ids) list += (list.empty() ? "" : ",") + std::to_string(mission);
    m_loop.Log().Event(Role(), "player " + std::to_string(s.loggedIn) + " takes missions " + list, connection);
    for (const auto& answer : answers) m_loop.Send(connection, answer.first, answer.second);
}

// Reports payments that were credited earlier; no gold is added here. Charges of 10000 and 50000
// give two kRechargeArrived messages and one kWealth, and asking again straight away sends
// nothing.
void HallService::ChargeUpdate(int connection, Session& s, const Bytes& body) {
    const msg::Id id = msg::kChargeUpdate;
    std::string why;
    if (!body::ReadEmpty(body, why)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
    if (!s.loggedIn) return m_loop.ClientError(connection, id.main, id.sub, body, "charge update before the login");
    Player* player = m_players.Find(s.loggedIn);
    if (!player) return;
    for (int32_t gold : player->unreportedCharges) {
        m_loop.Send(connection, msg::kRechargeArrived, body::RechargeArrived(0, gold, {{0, gold, 0}}, {}));
    }
    // The balances that the credits changed.
    if (!player->unreportedCharges.empty()) m_loop.Send(connection, msg::kWealth, body::Wealth(player->profile));
    // Cleared after the loop and the test above, which both still need the entries; without it the
    // next ask would announce the same payments again.
    player->unreportedCharges.clear();
}

// Lowers the count of the first entry that has this id and a positive count. A count of 2 becomes
// 1 and stays; a count of 1 removes the entry, so no entry is left at zero by this call.
bool HallService::TakeOne(Player& player, int32_t itemId) {
    auto& items = player.profile.items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->first != itemId || it->second <= 0) continue;
        // Erasing invalidates the iterator, so the loop must not go on afterwards; the return
        // below sees to that.
        if (--it->second == 0) items.erase(it);
        return true;
    }
    return false;
}

// Takes one item from the player and confirms it with the new balances. The item is taken before
// anything is confirmed, so a player without it gets a refusal and no kItemUsed.
void HallService::UseItem(int connection, Session& s, const Bytes& body) {
    const msg::Id id = msg::kUseItem;
    body::UseItem use;
    std::string why;
    if (!body::ReadUseItem(body, use, why)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
    Player* player = s.loggedIn ? m_players.Find(s.loggedIn) : nullptr;
    if (!player) return m_loop.ClientError(connection, id.main, id.sub, body, "item used before the login");
    // TakeOne removes exactly one and the confirmation below says 1, so another count would not
    // match what happens.
    if (use.count != 1) return m_loop.ClientError(connection, id.main, id.sub, body, "item use of a count other than 1");
    // Must come before TakeOne: the speaker service takes over the whole request, and nothing has
    // been deducted at this point. With no speaker service set, the item goes the ordinary way
    // below.
    if (m_speakers && use.itemId == SpeakerService::kItemId) return m_speakers->Use(Role(), connection, *player, use, body);
    if (!TakeOne(*player, use.itemId)) {
        m_loop.Send(connection, msg::kUseItemRefused, body::Code(msg::kUseNotEnough));
        return;
    }
    m_loop.Log().Event(Role(), "player " + std::to_string(s.loggedIn) + " uses item " + std::to_string(use.itemId),
                       connection);
    m_loop.Send(connection, msg::kItemUsed, body::ItemUsed(s.loggedIn, use.target, use.itemId, 1));
    m_loop.Send(connection, msg::kWealth, body::Wealth(player->profile));
}

// Checks the two numbers, takes one item and answers. Held or not, the client gets kExchangeResult
// with its item id and param1; only the code differs, and balances follow just for a submitted
// exchange.
void HallService::Exchange(int connection, Session& s, const Bytes& body) {
    const msg::Id id = msg::kExchange;
    body::Exchange exchange;
    std::string why;
    if (!body::ReadExchange(body, exchange, why)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
    Player* player = s.loggedIn ? m_players.Find(s.loggedIn) : nullptr;
    if (!player) return m_loop.ClientError(connection, id.main, id.sub, body, "exchange before the login");
    // The client checks both numbers before it sends; a number that fails here is its fault.
    const bool phoneOk = exchange.phone.size() == 11 &&
                         exchange.phone.find_first_not_of("0123456789") == std::string::npos;
    // Tests the length and the character set only: 18 ASCII letters or digits, with letters
    // allowed in any position.
    const bool identityOk =
        exchange.identity.size() == 18 &&
        exchange.identity.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
            std::string::npos;
    if (!phoneOk || !identityOk) {
        // When both numbers are bad, the phone number is the one named. Nothing has been taken
        // from the player yet.
        return m_loop.ClientError(connection, id.main, id.sub, body, phoneOk ? "bad identity number" : "bad phone number");
    }
    if (!TakeOne(*player, exchange.itemId)) {
        m_loop.Send(connection, msg::kExchangeResult,
                    body::ExchangeResult(exchange.itemId, exchange.param1, msg::kExchangeNotHeld));
        return;
    }
    // The numbers are personal data: the log names the item only.
    m_loop.Log().Event(Role(), "player " + std::to_string(s.loggedIn) + " exchanges item " +
                                   std::to_string(exchange.itemId), connection);
    m_loop.Send(connection, msg::kExchangeResult,
                body::ExchangeResult(exchange.itemId, exchange.param1, msg::kExchangeSubmitted));
    m_loop.Send(connection, msg::kWealth, body::Wealth(player->profile));
}

// Runs a recipe through m_synthesis and reports the outcome, which has two sides: error says that
// the request could not be carried out, success says how the synthesis ended.
void HallService::Synthesise(int connection, Session& s, const Bytes& body) {
    const uint16_t main = SynthesisService::kMain, sub = SynthesisService::kStart;
    int32_t recipeId = 0;
    std::string why;
    if (!SynthesisService::ReadStart(body, recipeId, why)) return m_loop.ClientError(connection, main, sub, body, why);
    Player* player = s.loggedIn ? m_players.Find(s.loggedIn) : nullptr;
    if (!player) return m_loop.ClientError(connection, main, sub, body, "synthesis before the login");
    const SynthesisService::Outcome outcome = m_synthesis.Start(*player, recipeId);
    // There is no return here on purpose of the flow below: a request with an error is reported
    // and still gets its result message.
    if (!outcome.error.empty()) m_loop.ClientError(connection, main, sub, body, outcome.error);
    m_loop.Log().Event(Role(), "player " + std::to_string(s.loggedIn) + " synthesises recipe " + std::to_string(recipeId) +
                                   (outcome.success ? ": success" : ": failure"), connection);
    m_loop.Send(connection, msg::Id{SynthesisService::kMain, SynthesisService::kResult},
                SynthesisService::ResultBody(outcome));
    // A synthesis that failed without an error sends the balances too; only one with an error
    // leaves them out.
    if (outcome.error.empty()) m_loop.Send(connection, msg::kWealth, body::Wealth(player->profile));
}

// 50/1 sign-in, 50/3 claim and 50/4 refresh, by the mission service's rules.
void HallService::MissionRequest(int connection, Session& s, uint16_t subCmd, const Bytes& body) {
    // The sign-in's main number stands for the three requests in the error reports.
    const uint16_t mainCmd = missions::kSignIn.main;
    if (!s.loggedIn) return m_loop.ClientError(connection, mainCmd, subCmd, body, "mission request before the login");
    Player* player = m_players.Find(s.loggedIn);
    if (!player) return;
    missions::Answers answers;
    std::string why;
    bool ok = false;
    // OnMessage lets just three sub-commands through to here, so whatever is neither sign-in nor
    // claim is a refresh. A new mission command needs its own branch in both places.
    if (subCmd == missions::kSignIn.sub) ok = missions::SignIn(*player, body, answers, why);
    else if (subCmd == missions::kClaim.sub) ok = missions::Claim(*player, body, answers, why);
    else ok = missions::Refresh(*player, body, answers, why);
    if (!ok) return m_loop.ClientError(connection, mainCmd, subCmd, body, why);
    m_loop.Log().Event(Role(), "player " + std::to_string(s.loggedIn) + " mission request 50/" + std::to_string(subCmd),
                       connection);
    // Reached only when the mission call returned true; the answers go out in the order it put
    // them in.
    for (const auto& answer : answers) m_loop.Send(connection, answer.first, answer.second);
}

} // namespace localserver
