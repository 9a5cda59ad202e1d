/*
 * Drives one client connection through hall login, room entry and whole games. Messages are pulled
 * by Take, stored in the history and, outside the hall login, passed to Track, which updates the
 * seat and hand and sends the bids and plays. The game therefore advances just while the caller is
 * inside WaitFor, WaitClosed, Drain or a method built on them. LoginHall has to succeed before
 * EnterRoom, because the room login reuses the user id it obtained.
 */
#include "localserver/testclient/ScriptedPlayer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "core/net/CSocketImp.h"
#include "localserver/protocol/Messages.h"
#include "table/cards/CardRules.h"

namespace localserver {
namespace {

using Clock = std::chrono::steady_clock;

Bytes ToBytes(const PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }

// The same body serves the hall and the room login; the command it is sent with tells them apart.
Bytes LoginBody(int32_t userId, const std::string& password) {
    PacketBuffer b(32);
    b.AppendU16(7);  // channel id
    b.AppendU16(msg::kLoginWord);
    b.AppendI32(msg::kGameId);
    b.AppendI32(0x01060008);
    b.AppendI32(userId);
    b.AppendString(password.c_str());
    return ToBytes(b);
}

} // namespace

ScriptedPlayer::ScriptedPlayer(std::string account, std::string password)
    : m_account(std::move(account)), m_password(std::move(password)) {
    // A failed creation leaves m_socket null. The methods that use the socket test for that and
    // report failure or do nothing.
    m_socket = CSocketImp::Create();
    if (m_socket) m_socket->StartThread();
}

ScriptedPlayer::~ScriptedPlayer() {
    if (m_socket) {
        m_socket->Close(ISocket::kCloseQuiet);
        m_socket->Release();
    }
}

bool ScriptedPlayer::Connect(uint16_t port) { return m_socket && m_socket->ConnectHost("127.0.0.1", port) == 1; }

void ScriptedPlayer::Close() {
    if (m_socket) m_socket->Close(ISocket::kCloseQuiet);
}

bool ScriptedPlayer::Connected() const { return m_socket && m_socket->GetState() == ISocket::kStateConnected; }

// The socket reports a successful send as 0, which becomes true here.
bool ScriptedPlayer::Send(uint16_t mainCmd, uint16_t subCmd, const Bytes& body) {
    return m_socket && m_socket->Send(mainCmd, subCmd, body.data(), static_cast<int>(body.size())) == 0;
}

// Fetches at most one message and returns false when none is waiting. It touches neither the
// history nor the game state; callers do that.
bool ScriptedPlayer::Take(Message& out) {
    if (!m_socket) return false;
    uint8_t buffer[4096];
    uint16_t length = 0;
    if (m_socket->Recv(&out.mainCmd, &out.subCmd, buffer, &length) != 1) return false;
    out.body.assign(buffer, buffer + length);
    return true;
}

void ScriptedPlayer::Drain() {
    Message m;
    while (Take(m)) {
        m_history.push_back(m);
        Track(m);
    }
}

// Looks at newly taken messages, not at the history, so a message that an earlier wait consumed
// cannot satisfy this one. Other messages met on the way are still recorded and tracked, which is
// how turns get played during a wait.
bool ScriptedPlayer::WaitFor(uint16_t mainCmd, uint16_t subCmd, Message* out, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        Message m;
        if (Take(m)) {
            m_history.push_back(m);
            Track(m);
            if (m.mainCmd == mainCmd && m.subCmd == subCmd) {
                if (out) *out = m;
                return true;
            }
            continue;
        }
        // Checked after Take came back empty, so messages already queued when the connection
        // closed are still delivered first.
        if (!Connected()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool ScriptedPlayer::WaitClosed(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        // Draining on each pass keeps late messages in the history and lets Track react to them
        // until the close is seen.
        Drain();
        if (!Connected()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

std::vector<ScriptedPlayer::Message> ScriptedPlayer::Received(uint16_t mainCmd, uint16_t subCmd) const {
    std::vector<Message> out;
    for (const auto& m : m_history) {
        if (m.mainCmd == mainCmd && m.subCmd == subCmd) out.push_back(m);
    }
    return out;
}

// First asks for the account's user id, then logs in with it. Returns true for a login that stays
// in the hall or for a readable redirect. The out parameters are written just for a redirect, so a
// caller can preset them to tell the two apart.
bool ScriptedPlayer::LoginHall(uint16_t hallPort, uint16_t* redirectPort, uint16_t* redirectRoom) {
    if (!Connect(hallPort)) return false;
    PacketBuffer query(32);
    query.AppendU16(7);
    query.AppendU16(msg::kLoginWord);
    query.AppendU8(0xFF);
    query.AppendString(m_account.c_str());
    query.AppendString("");
    query.AppendString(m_password.c_str());
    Message found;
    if (!Send(msg::kAccountQuery.main, msg::kAccountQuery.sub, ToBytes(query)) ||
        !WaitFor(msg::kAccountFound.main, msg::kAccountFound.sub, &found)) {
        return false;
    }
    PacketReader r(found.body.data(), found.body.size());
    if (!r.ReadI32(m_userId)) return false;
    if (!Send(msg::kHallLogin.main, msg::kHallLogin.sub, LoginBody(m_userId, m_password))) return false;
    // Three different messages can end this wait, which WaitFor cannot express, so the loop is
    // written out. It allows 5 seconds and skips Track.
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
        Message m;
        if (!Take(m)) {
            if (!Connected()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        m_history.push_back(m);
        if (msg::Is(msg::kHallLoginOk, m.mainCmd, m.subCmd)) return true;
        if (msg::Is(msg::kRedirect, m.mainCmd, m.subCmd)) {
            PacketReader redirect(m.body.data(), m.body.size());
            uint32_t address = 0;
            uint16_t port = 0;
            uint16_t room = 0;
            redirect.ReadU32(address);
            redirect.ReadU16(port);
            redirect.ReadU16(room);
            if (redirectPort) *redirectPort = port;
            if (redirectRoom) *redirectRoom = room;
            // Ok covers the three reads above together, so a truncated redirect makes the login
            // fail.
            return redirect.Ok();
        }
        if (msg::Is(msg::kHallLoginRefused, m.mainCmd, m.subCmd)) return false;
    }
    return false;
}

bool ScriptedPlayer::EnterRoom(uint16_t roomPort, bool askSeat) {
    // The single socket is still connected to the hall, so it is closed before connecting to the
    // room.
    Close();
    if (!Connect(roomPort)) return false;
    if (!Send(msg::kRoomLogin.main, msg::kRoomLogin.sub, LoginBody(m_userId, m_password)) ||
        !WaitFor(msg::kRoomLoginOk.main, msg::kRoomLoginOk.sub)) {
        return false;
    }
    if (!askSeat) return true;
    // The seating ends with the player's missions.
    return Send(msg::kSeatMe.main, msg::kSeatMe.sub) && WaitFor(msg::kSeated.main, msg::kSeated.sub) &&
           WaitFor(msg::kRoomFlags.main, msg::kRoomFlags.sub) && WaitFor(msg::kMissionList.main, msg::kMissionList.sub);
}

bool ScriptedPlayer::PlayGames(int games, int timeoutMs, bool sendReady) {
    // The target is relative to the results so far: with 3 counted and 2 games asked, it is 5.
    // Track raises m_results while WaitFor runs.
    const int target = m_results + games;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    if (sendReady && !Send(msg::kReady.main, msg::kReady.sub)) return false;
    while (m_results < target) {
        // The time-out covers all the games together, so each wait gets what is left of it.
        const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        if (left <= 0 || !WaitFor(msg::kResult.main, msg::kResult.sub, nullptr, left)) return false;
        // Ready is sent again between games but not after the last one, which leaves the player
        // idle at the table.
        if (m_results < target && !Send(msg::kReady.main, msg::kReady.sub)) return false;
    }
    return true;
}

// Updates the game state from one message and answers at once when the turn is ours. Each branch
// checks the body length before it reads fixed offsets, and a message of another length is
// ignored. While m_autoPlay is set, the state is still followed but nothing is sent.
void ScriptedPlayer::Track(const Message& m) {
    const uint8_t* b = m.body.data();
    const size_t n = m.body.size();
    // Builds and sends a play. When leading, it plays all cards of the lowest rank, so two of them
    // go out as a pair. Otherwise it looks for a combination that beats the last one, and without
    // a hint sends a count of 0, which is a pass.
    auto move = [this](bool mustLead) {
        const CardAnalysis a = AnalyseCards(static_cast<uint8_t>(m_chair), m_hand.data(), static_cast<uint8_t>(m_hand.size()));
        std::vector<uint8_t> cards;
        if (mustLead || !m_lastValid) {
            for (uint8_t c : m_hand) {
                if (CardRank(c) == a.lowest) cards.push_back(c);
            }
        } else {
            const CardCombo last = ClassifyCards(static_cast<uint8_t>(m_lastChair), m_lastCards);
            const CardCombo hint = FindBiggerCombo(last, a, m_bomb ? 1 : 0);
            if (hint.type != kComboNone) {
                // The list is first made as large as the hand to serve as an output buffer, then
                // cut to the number of cards picked.
                cards.assign(m_hand.size(), 0);
                cards.resize(PickComboCards(m_hand.data(), m_hand.size(), hint, cards.data(), cards.size()));
            }
        }
        Bytes body{static_cast<uint8_t>(cards.size())};
        body.insert(body.end(), cards.begin(), cards.end());
        Send(msg::kPlay.main, msg::kPlay.sub, body);
    };
    if (msg::Is(msg::kSeated, m.mainCmd, m.subCmd) && n == 4) {
        // Low byte first: bytes 5 and 1 give 5 + 256 = 261.
        m_table = static_cast<uint16_t>(b[0] | b[1] << 8);
        m_chair = b[2] | b[3] << 8;
    } else if (msg::Is(msg::kRoomFlags, m.mainCmd, m.subCmd) && n >= 2) {
        m_bomb = (b[0] & 2) != 0;
    } else if (msg::Is(msg::kStart, m.mainCmd, m.subCmd) && n >= 21) {
        // Bytes 5 to 20 are the 16 dealt cards. The previous game's last play and lord are cleared
        // with them.
        m_hand.assign(b + 5, b + 21);
        m_lastValid = false;
        m_lord = -1;
        if (b[4] == m_chair && !m_autoPlay) Send(msg::kBid.main, msg::kBid.sub, Bytes{0});
    } else if (msg::Is(msg::kBidDone, m.mainCmd, m.subCmd) && n == 8) {
        if (b[2] == m_chair && !m_autoPlay) Send(msg::kBid.main, msg::kBid.sub, Bytes{0});
    } else if (msg::Is(msg::kLordDecided, m.mainCmd, m.subCmd) && n >= 16) {
        m_lord = b[0];
        // The lord adds the four extra cards, which makes a hand of 20.
        if (m_lord == m_chair) m_hand.insert(m_hand.end(), b + 12, b + 16);
        m_lastValid = false;
        if (b[2] == m_chair && !m_autoPlay) move(true);
    } else if (msg::Is(msg::kPlayDone, m.mainCmd, m.subCmd) && n >= 11 && n >= 10u + b[9]) {
        const int chair = b[2];
        const std::vector<uint8_t> cards(b + 10, b + 10 + b[9]);
        // Our cards leave the hand when the server confirms the play, not when it is sent, so a
        // refused play does not lose them.
        if (chair == m_chair) {
            for (uint8_t c : cards) {
                auto it = std::find(m_hand.begin(), m_hand.end(), c);
                if (it != m_hand.end()) m_hand.erase(it);
            }
        }
        // A pass keeps the earlier combination as the one to beat.
        if (!cards.empty()) {
            m_lastCards = cards;
            m_lastChair = chair;
            m_lastValid = true;
        }
        if (b[8] == m_chair && !m_autoPlay) move(b[1] != 0);
    } else if (msg::Is(msg::kAutoPlay, m.mainCmd, m.subCmd) && n == 2) {
        if (b[0] == m_chair) m_autoPlay = b[1] != 0;
    } else if (msg::Is(msg::kResult, m.mainCmd, m.subCmd) && n == 22) {
        ++m_results;
    } else if (msg::Is(msg::kSnapshot, m.mainCmd, m.subCmd) && n == 76 && m_chair >= 0) {
        // Restores the state from one message. The cap of 20 keeps the hand within bytes 30 to 49,
        // and the last play within bytes 51 to 70 of the 76.
        m_hand.assign(b + 30, b + 30 + std::min<int>(b[29], 20));
        m_autoPlay = b[19 + m_chair] != 0;
        m_lord = b[12];
        m_lastValid = b[50] != 0;
        if (m_lastValid) {
            m_lastCards.assign(b + 51, b + 51 + std::min<int>(b[50], 20));
            m_lastChair = b[16];
        }
        // If the turn is already ours, no further message may prompt it, so the pending play or
        // bid is sent from here.
        if (b[17] == m_chair && !m_autoPlay) {
            if (b[8] == 101) move(b[18] != 0);
            if (b[8] == 100) Send(msg::kBid.main, msg::kBid.sub, Bytes{0});
        }
    }
}

} // namespace localserver
