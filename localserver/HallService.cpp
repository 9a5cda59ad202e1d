#include "localserver/HallService.h"

#include <arpa/inet.h>

#include "core/PacketBuffer.h"

namespace localserver {

HallService::HallService(ServerLoop& loop, Players& players, const std::vector<RoomDef>& rooms, uint16_t startRoom)
    : m_loop(loop), m_players(players), m_rooms(rooms), m_startRoom(startRoom) {}

void HallService::OnClosed(int connection) { m_sessions.erase(connection); }

void HallService::OnMessage(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body) {
    Session& s = m_sessions[connection];
    std::string why;
    if (msg::Is(msg::kHeartbeat, mainCmd, subCmd)) {
        if (!body::ReadHeartbeat(body, why)) return m_loop.ClientError(connection, mainCmd, subCmd, body, why);
        m_loop.Send(connection, msg::kHeartbeat, body);
    } else if (msg::Is(msg::kEcho, mainCmd, subCmd)) {
        if (s.echo.empty()) return m_loop.ClientError(connection, mainCmd, subCmd, body, "echo answer without a request");
        if (body != s.echo) return m_loop.ClientError(connection, mainCmd, subCmd, body, "echo answer differs from the request");
        s.echo.clear();
    } else if (msg::Is(msg::kAccountQuery, mainCmd, subCmd)) {
        AccountQuery(connection, s, body);
    } else if (msg::Is(msg::kHallLogin, mainCmd, subCmd)) {
        Login(connection, s, body);
    } else if (msg::Is(msg::kLeaveForRoom, mainCmd, subCmd)) {
        if (!body::ReadEmpty(body, why)) return m_loop.ClientError(connection, mainCmd, subCmd, body, why);
        if (!s.loggedIn) return m_loop.ClientError(connection, mainCmd, subCmd, body, "room asked before the login");
        m_loop.Log().Event(Role(), "player " + std::to_string(s.loggedIn) + " leaves for a room", connection);
    } else {
        m_loop.Log().Event(Role(), "not served here: " + std::to_string(mainCmd) + "/" + std::to_string(subCmd), connection);
    }
}

void HallService::AccountQuery(int connection, Session& s, const Bytes& body) {
    const msg::Id id = msg::kAccountQuery;
    body::AccountQuery q;
    std::string why;
    if (!body::ReadAccountQuery(body, q, why)) return m_loop.ClientError(connection, id.main, id.sub, body, why);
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
        m_loop.Send(connection, msg::kHallLoginRefused, body::Code(msg::kLoginFailed));
        return;
    }
    if (player->password != login.password) {
        m_loop.Send(connection, msg::kHallLoginRefused, body::Code(msg::kLoginBadPassword));
        return;
    }
    s.loggedIn = login.userId;
    const uint16_t roomId = player->runningRoom != 0 ? player->runningRoom : m_startRoom;
    if (roomId != 0) {
        for (const RoomDef& room : m_rooms) {
            if (room.id != roomId) continue;
            m_loop.Send(connection, msg::kRedirect, body::Redirect(htonl(INADDR_LOOPBACK), room.port, room.id));
            return;
        }
    }
    m_loop.Send(connection, msg::kHallLoginOk, body::ProfileA(player->profile));
    PacketBuffer echo(8);
    echo.AppendU32(static_cast<uint32_t>(ServerLoop::NowMs()));
    echo.AppendU32(++m_echoCount);
    s.echo.assign(echo.GetData(), echo.GetData() + echo.GetSize());
    m_loop.Send(connection, msg::kEcho, s.echo);
}

} // namespace localserver
