/*
 * Runs a three-chair card game as a state machine that goes from idle through dealing, bidding and
 * playing back to idle. Player messages and host timers drive it, and both end in the same Bid and
 * Play calls, so a served move follows the same path as a player's own. Each of those sets m_turn
 * and then calls BeginTurn, which replaces the one turn timer, or moves the game to its next
 * phase. m_mustLead, m_last and m_lastChair describe the current trick and decide what CheckPlay
 * accepts. Everything a game needs is reset in Deal or DecideLord, not when a game ends.
 */
#include "localserver/game/Table.h"

#include <algorithm>

#include "table/cards/CardRules.h"

namespace localserver {
namespace {

constexpr uint8_t kNobody = 255;
constexpr uint8_t kBlackDigMultiple = 9;

int Next(int chair) { return (chair + 1) % 3; }

} // namespace

Table::Table(uint16_t id, const TableRules& rules, TableHost& host, uint32_t seed)
    : m_id(id), m_rules(rules), m_host(host), m_rng(seed) {}

// The timer tasks capture this table, so none may stay pending once it is gone.
Table::~Table() {
    m_host.CancelTimer(m_turnTimer);
    m_host.CancelTimer(m_dealTimer);
    for (uint64_t t : m_readyTimers) m_host.CancelTimer(t);
}

void Table::Seat(int chair, uint32_t userId, bool bot) {
    SeatState& s = m_seats[chair];
    // A full reset: the new occupant starts connected, not ready, out of auto-play and with no
    // cards.
    s = SeatState{};
    s.used = true;
    s.bot = bot;
    s.userId = userId;
}

void Table::Broadcast(const msg::Id& id, const Bytes& body) {
    for (int c = 0; c < 3; ++c) {
        // Bots have no client, so they are skipped here and act through timers alone.
        if (m_seats[c].used && !m_seats[c].bot) m_host.ToChair(c, id, body);
    }
}

void Table::SetConnected(int chair, bool connected) {
    m_seats[chair].connected = connected;
    // No one waits for a player who left; one who is back gets a whole turn.
    if (Running() && m_turn == chair) BeginTurn();
}

void Table::BotsGetReady() {
    for (int c = 0; c < 3; ++c) {
        if (!m_seats[c].used || !m_seats[c].bot || m_seats[c].ready) continue;
        m_readyTimers.push_back(m_host.After(m_rules.botDelayMs, [this, c] {
            // The state is looked at again when the timer fires, because the chair may have become
            // ready or a game may have begun during the delay.
            if (!Running() && !m_seats[c].ready) SetReady(c);
        }));
    }
}

// Getting the last chair ready deals the cards within this same call, so the ready message goes
// out before the deal message.
void Table::SetReady(int chair) {
    m_seats[chair].ready = true;
    Broadcast(msg::kPlayerReady, body::TableUser(m_id, static_cast<uint16_t>(chair), m_seats[chair].userId));
    TryStart();
}

// Each branch reads the body first, then checks the phase and turn, and changes state only after
// the last check; a refused message leaves the game as it was.
void Table::OnMessage(int chair, uint16_t mainCmd, uint16_t subCmd, const Bytes& b) {
    const msg::Id id{mainCmd, subCmd};
    std::string why;
    if (msg::Is(msg::kReady, mainCmd, subCmd)) {
        if (!body::ReadEmpty(b, why)) return m_host.Refuse(chair, id, b, why);
        if (Running()) return m_host.Refuse(chair, id, b, "ready while a game runs");
        if (m_seats[chair].ready) return m_host.Refuse(chair, id, b, "ready twice");
        SetReady(chair);
    } else if (msg::Is(msg::kBlackDig, mainCmd, subCmd)) {
        if (!body::ReadBlackDig(b, why)) return m_host.Refuse(chair, id, b, why);
        if (m_phase != Phase::kDealing) return m_host.Refuse(chair, id, b, "black dig outside the deal");
        // Without this the pending timer would call StartBidding and reopen the bidding after the
        // lord is decided.
        m_host.CancelTimer(m_dealTimer);
        m_blackDig = chair;
        Broadcast(msg::kBlackDigDone, body::BlackDigDone(static_cast<uint16_t>(chair)));
        // A claim made before seeing the cards: no bidding, the digger is the lord at nine times.
        m_firstBidder = kNobody;
        for (int c = 0; c < 3; ++c) {
            // The hands go out before DecideLord adds the bottom cards, so the digger too is sent
            // 16 cards here and learns the other four from the lord message.
            if (!m_seats[c].bot) m_host.ToChair(c, msg::kStart, body::Start(m_rules.baseScore, kNobody, m_seats[c].hand));
        }
        DecideLord(chair, kBlackDigMultiple, kBlackDigMultiple);
    } else if (msg::Is(msg::kBid, mainCmd, subCmd)) {
        uint8_t bid = 0;
        if (!body::ReadBid(b, bid, why)) return m_host.Refuse(chair, id, b, why);
        if (m_phase != Phase::kBidding) return m_host.Refuse(chair, id, b, "bid outside the bidding");
        if (chair != m_turn) return m_host.Refuse(chair, id, b, "bid out of turn");
        // Zero is a pass and is accepted at any time in turn; with a highest bid of 2, a bid of 1
        // or 2 is refused.
        if (bid != 0 && bid <= m_highest) return m_host.Refuse(chair, id, b, "bid not above the highest");
        Bid(chair, bid);
    } else if (msg::Is(msg::kPlay, mainCmd, subCmd)) {
        std::vector<uint8_t> cards;
        if (!body::ReadPlay(b, cards, why)) return m_host.Refuse(chair, id, b, why);
        CardCombo combo;
        // An accepted pass also returns an empty reason and leaves the combination at its default,
        // which Play does not read for a pass.
        why = CheckPlay(chair, cards, combo);
        if (!why.empty()) return m_host.Refuse(chair, id, b, why);
        Play(chair, cards, combo);
    } else if (msg::Is(msg::kEndAutoPlay, mainCmd, subCmd)) {
        if (!body::ReadEndAutoPlay(b, why)) return m_host.Refuse(chair, id, b, why);
        if (!m_seats[chair].autoPlay) return m_host.Refuse(chair, id, b, "end of auto-play while none runs");
        m_seats[chair].autoPlay = 0;
        Broadcast(msg::kAutoPlay, body::AutoPlay(static_cast<uint8_t>(chair), 0));
        // The pending short bot delay is replaced by a full turn, provided the player is still
        // connected.
        if (Running() && m_turn == chair) BeginTurn();
    } else {
        m_host.Refuse(chair, id, b, "not a table message");
    }
}

// Called after each chair gets ready; it deals only when all three chairs are filled and ready and
// the game limit is not reached.
void Table::TryStart() {
    if (Running()) return;
    if (m_rules.gameLimit > 0 && m_gamesPlayed >= m_rules.gameLimit) return;
    for (const auto& s : m_seats) {
        if (!s.used || !s.ready) return;
    }
    Deal();
}

void Table::Deal() {
    std::vector<uint8_t> deck;
    for (uint8_t rank = kLowestRank; rank <= kHighestRank; ++rank) {
        // A card is one byte with the rank in the high four bits and the suit in the low four, so
        // rank 5 of suit 2 is 0x52.
        for (uint8_t suit = 1; suit <= 4; ++suit) deck.push_back(static_cast<uint8_t>(rank << 4 | suit));
    }
    std::shuffle(deck.begin(), deck.end(), m_rng);
    for (int c = 0; c < 3; ++c) {
        // Chairs take deck positions 0-15, 16-31 and 32-47. The deck must hold 52 cards, as the
        // four left over fill m_bottom exactly.
        m_seats[c].hand.assign(deck.begin() + c * 16, deck.begin() + c * 16 + 16);
        // Byte order is rank order, then suit; MoveFor relies on the first card being the lowest.
        std::sort(m_seats[c].hand.begin(), m_seats[c].hand.end());
        // 255 marks a chair that has not bid yet, unlike 0, which is a pass.
        m_seats[c].bid = kNobody;
        // Auto-play is only switched on here, so a player who was in it at the end of the last
        // game stays in it.
        if (m_rules.autoplayPlayers && !m_seats[c].bot) m_seats[c].autoPlay = 1;
    }
    std::copy(deck.begin() + 48, deck.end(), m_bottom.begin());
    m_phase = Phase::kDealing;
    m_blackDig = kNobody;
    m_lord = kNobody;
    m_highest = 0;
    m_highestChair = -1;
    m_bidsMade = 0;
    m_multiple = 1;
    m_last = CardCombo{};
    m_lastCards.clear();
    m_lastChair = kNobody;
    // No chair has the turn during the deal, so a connection change then starts no turn timer.
    m_turn = kNobody;
    m_host.GameStarted();
    Broadcast(msg::kDeal, body::Deal());
    // Players in auto-play know it before their first turn comes.
    for (int c = 0; c < 3; ++c) {
        if (m_seats[c].autoPlay && !m_seats[c].bot) Broadcast(msg::kAutoPlay, body::AutoPlay(static_cast<uint8_t>(c), 1));
    }
    // This delay is the only time a black dig is accepted; when it runs out the bidding opens.
    m_dealTimer = m_host.After(m_rules.dealMs, [this] { StartBidding(); });
}

void Table::StartBidding() {
    m_phase = Phase::kBidding;
    m_firstBidder = static_cast<int>(m_rng() % 3);
    for (int c = 0; c < 3; ++c) {
        if (!m_seats[c].bot) {
            // Each player is sent only their own hand, which is why this is not a broadcast.
            m_host.ToChair(c, msg::kStart,
                           body::Start(m_rules.baseScore, static_cast<uint8_t>(m_firstBidder), m_seats[c].hand));
        }
    }
    m_turn = m_firstBidder;
    BeginTurn();
}

// Expects a bid already checked for turn and height. Bidding ends at once on a 3, otherwise after
// one bid from each chair: bids of 1, 0 and 2 make the third bidder lord at a multiple of 2.
void Table::Bid(int chair, uint8_t bid) {
    m_seats[chair].bid = bid;
    if (bid > m_highest) {
        m_highest = bid;
        m_highestChair = chair;
    }
    ++m_bidsMade;
    const bool done = bid == 3 || m_bidsMade == 3;
    const int next = done ? kNobody : Next(chair);
    Broadcast(msg::kBidDone, body::BidDone(static_cast<uint8_t>(chair), bid, static_cast<uint8_t>(next), m_highest));
    if (!done) {
        m_turn = next;
        BeginTurn();
        return;
    }
    // Nobody bid: the first bidder takes the lord at one.
    if (m_highestChair < 0) DecideLord(m_firstBidder, 1, 1);
    else DecideLord(m_highestChair, m_highest, 1);
}

// Starts the play phase from either the bidding or a black dig. The lord's hand grows from 16 to
// 20 cards and must be sorted again, and the lord leads the first trick.
void Table::DecideLord(int lord, uint16_t multiple, uint8_t baseMultiple) {
    m_host.CancelTimer(m_turnTimer);
    m_phase = Phase::kPlaying;
    m_lord = lord;
    m_multiple = multiple;
    auto& hand = m_seats[lord].hand;
    hand.insert(hand.end(), m_bottom.begin(), m_bottom.end());
    std::sort(hand.begin(), hand.end());
    body::LordDecided d;
    d.lord = static_cast<uint8_t>(lord);
    d.leader = static_cast<uint8_t>(lord);
    d.baseMultiple = baseMultiple;
    d.multiple = multiple;
    d.bottom = m_bottom;
    Broadcast(msg::kLordDecided, body::LordDecidedBody(d));
    m_turn = lord;
    m_mustLead = true;
    m_last = CardCombo{};
    m_lastCards.clear();
    m_lastChair = kNobody;
    m_host.PlayBegan();
    // The host's PlayBegan runs first, so the turn starts only if the game is still in play after
    // it.
    if (Running() && m_phase == Phase::kPlaying) BeginTurn();
}

// Changes nothing in the table, so MoveFor can try a move and fall back to another. The
// combination is filled in only when cards are played and all of them are held.
std::string Table::CheckPlay(int chair, const std::vector<uint8_t>& cards, CardCombo& combo) const {
    if (m_phase != Phase::kPlaying) return "play outside the play phase";
    if (chair != m_turn) return "play out of turn";
    if (cards.empty()) return m_mustLead ? "pass where the player must lead" : std::string();
    // Works on a copy, from which each matched card is removed.
    std::vector<uint8_t> hand = m_seats[chair].hand;
    for (uint8_t card : cards) {
        auto it = std::find(hand.begin(), hand.end(), card);
        if (it == hand.end()) return "play of a card not held";
        hand.erase(it);  // a card named twice is held once
    }
    combo = ClassifyCards(static_cast<uint8_t>(chair), cards.data(), static_cast<uint8_t>(cards.size()));
    if (combo.type == kComboNone) return "cards that make no combination";
    // A leading player may play any valid combination; otherwise it has to beat m_last.
    if (!m_mustLead && !CanBeat(m_last, combo, BombRoom())) return "play that does not beat the last play";
    return std::string();
}

// Carries out a move that CheckPlay has accepted; it does not check again. The message is sent
// before the next turn begins, and a pass leaves m_last standing.
void Table::Play(int chair, const std::vector<uint8_t>& cards, const CardCombo& combo) {
    m_host.CancelTimer(m_turnTimer);
    body::PlayDone d;
    d.chair = static_cast<uint8_t>(chair);
    d.cards = cards;
    if (cards.empty()) {
        const int next = Next(chair);
        d.next = static_cast<uint8_t>(next);
        // If chair 0 played last, a pass by chair 1 moves on to chair 2, and a pass by chair 2
        // returns to chair 0, who leads.
        d.nextMustLead = next == m_lastChair ? 1 : 0;  // both others passed: the trick is over
        d.multiple = m_multiple;
        Broadcast(msg::kPlayDone, body::PlayDoneBody(d));
        m_turn = next;
        m_mustLead = d.nextMustLead != 0;
        BeginTurn();
        return;
    }
    auto& hand = m_seats[chair].hand;
    // Erasing needs a found card, so a card that is not held must have been turned away
    // beforehand.
    for (uint8_t card : cards) hand.erase(std::find(hand.begin(), hand.end(), card));
    // A play that meets both conditions still doubles only once.
    const bool doubles = ((m_rules.roomFlags & 0x20) && IsSpecialCombo(combo)) ||
                         ((m_rules.roomFlags & 0x04) && combo.type == kComboFour);
    // Below 0x8000 the doubled value still fits in 16 bits; from there on the multiple stays as it
    // is.
    if (doubles && m_multiple < 0x8000) m_multiple = static_cast<uint16_t>(m_multiple * 2);
    // Read before m_mustLead changes below: it tells whether this play opened the trick.
    d.newTrick = m_mustLead ? 1 : 0;
    d.multiple = m_multiple;
    m_last = combo;
    m_lastCards = cards;
    m_lastChair = chair;
    if (hand.empty()) {
        d.next = kNobody;
        Broadcast(msg::kPlayDone, body::PlayDoneBody(d));
        End(chair);
        return;
    }
    // Both other hands are searched for an answer, so a play nobody can beat skips two turns of
    // waiting.
    bool beatable = false;
    for (int other = Next(chair); other != chair; other = Next(other)) {
        const auto& h = m_seats[other].hand;
        const CardAnalysis a = AnalyseCards(static_cast<uint8_t>(other), h.data(), static_cast<uint8_t>(h.size()));
        if (FindBiggerCombo(m_last, a, BombRoom()).type != kComboNone) beatable = true;
    }
    // Nobody can beat it: the player leads again and the others show as passed.
    const int next = beatable ? Next(chair) : chair;
    d.next = static_cast<uint8_t>(next);
    d.nextMustLead = beatable ? 0 : 1;
    Broadcast(msg::kPlayDone, body::PlayDoneBody(d));
    m_turn = next;
    m_mustLead = !beatable;
    BeginTurn();
}

// The lord wins or loses double against the other two: base score 10 at multiple 6 gives a unit of
// 60, so a winning lord gets 120 and the others lose 60 each.
void Table::End(int winner) {
    m_host.CancelTimer(m_turnTimer);
    const bool lordWon = winner == m_lord;
    const int32_t unit = static_cast<int32_t>(m_rules.baseScore) * m_multiple;
    std::array<int32_t, 3> changes{};
    for (int c = 0; c < 3; ++c) {
        if (c == m_lord) changes[c] = lordWon ? 2 * unit : -2 * unit;
        else changes[c] = lordWon ? -unit : unit;
    }
    // The host may alter the changes, so this comes before the result message that carries them.
    m_host.Settle(changes, m_lord);
    std::array<std::vector<uint8_t>, 3> hands;
    for (int c = 0; c < 3; ++c) hands[c] = m_seats[c].hand;
    Broadcast(msg::kShowHands, body::ShowHands(hands));
    Broadcast(msg::kResult, body::Result(m_rules.baseScore, lordWon, static_cast<uint8_t>(m_lord), m_multiple, changes));
    const int lord = m_lord;
    // The table is idle and every chair unready before GameOver, so the host can prepare the next
    // game from there.
    m_phase = Phase::kIdle;
    m_turn = kNobody;
    ++m_gamesPlayed;
    for (auto& s : m_seats) s.ready = false;
    m_host.GameOver(changes, lordWon, lord);  // may end the table: nothing of it is touched after
}

bool Table::PlayedFor(int chair) const {
    const SeatState& s = m_seats[chair];
    return s.bot || s.autoPlay || !s.connected;
}

// The one place that arms the turn timer. Cancelling first keeps at most one pending, and the
// chair captured in the task lets a late one see that the turn has moved on.
void Table::BeginTurn() {
    m_host.CancelTimer(m_turnTimer);
    if (m_turn == kNobody) return;
    const int chair = m_turn;
    if (PlayedFor(chair)) {
        m_turnTimer = m_host.After(m_rules.botDelayMs, [this, chair] { MoveFor(chair); });
    } else {
        m_turnTimer = m_host.After(m_rules.turnTimeoutMs, [this, chair] { TurnTimedOut(chair); });
    }
}

void Table::TurnTimedOut(int chair) {
    if (!Running() || m_turn != chair) return;
    // Auto-play lasts beyond this turn, until the player ends it or the chair is filled anew.
    m_seats[chair].autoPlay = 1;
    Broadcast(msg::kAutoPlay, body::AutoPlay(static_cast<uint8_t>(chair), 1));
    MoveFor(chair);
}

// Chooses a move for the chair and sends it through the same Bid or Play as a player's message.
void Table::MoveFor(int chair) {
    if (!Running() || m_turn != chair) return;
    const auto& hand = m_seats[chair].hand;
    if (m_phase == Phase::kBidding) {
        // A bot bids one above the highest when it holds two or more 2s and 3s.
        int strong = 0;
        for (uint8_t card : hand) strong += CardRank(card) >= 12 ? 1 : 0;
        // With a highest bid of 1, a bot holding two such cards bids 2. A player who is played for
        // passes here, whatever the hand.
        const uint8_t bid = (m_seats[chair].bot && strong >= 2 && m_highest < 3) ? static_cast<uint8_t>(m_highest + 1) : 0;
        Bid(chair, bid);
        return;
    }
    if (m_phase != Phase::kPlaying) return;
    const CardAnalysis a = AnalyseCards(static_cast<uint8_t>(chair), hand.data(), static_cast<uint8_t>(hand.size()));
    std::vector<uint8_t> cards;
    if (m_mustLead) {
        // Leads every card of the lowest rank together, so a lowest pair goes out as a pair.
        for (uint8_t card : hand) {
            if (CardRank(card) == a.lowest) cards.push_back(card);
        }
    } else {
        const CardCombo hint = FindBiggerCombo(m_last, a, BombRoom());
        if (hint.type != kComboNone) {
            // The buffer is as large as the hand, then cut to the number of cards picked. With no
            // hint the list stays empty, which is a pass.
            cards.assign(hand.size(), 0);
            cards.resize(PickComboCards(hand.data(), hand.size(), hint, cards.data(), cards.size()));
        }
    }
    CardCombo combo;
    if (!CheckPlay(chair, cards, combo).empty()) {
        // The rules' answer did not stand: lead one card, or pass.
        cards.clear();
        if (m_mustLead) cards.push_back(hand.front());
        // Run again for its output: it fills in the combination that Play stores for the single
        // card.
        CheckPlay(chair, cards, combo);
    }
    Play(chair, cards, combo);
}

// Gives one chair's view for picking up a running game; when idle or dealing, only the base score
// is set.
body::Snapshot Table::SnapshotFor(int chair) const {
    body::Snapshot s;
    s.baseScore = m_rules.baseScore;
    if (m_phase != Phase::kBidding && m_phase != Phase::kPlaying) return s;
    s.phase = m_phase == Phase::kBidding ? 100 : 101;
    // The field is one byte, so a multiple of 512 is sent as 255.
    s.highestOrMultiple = m_phase == Phase::kBidding ? m_highest : static_cast<uint8_t>(std::min<int>(m_multiple, 255));
    s.lord = static_cast<uint8_t>(m_lord);
    for (int c = 0; c < 3; ++c) {
        s.bids[c] = m_seats[c].bid;
        s.autoPlay[c] = m_seats[c].autoPlay;
        // For the other chairs only the number of cards is given, never the cards.
        s.counts[c] = static_cast<uint8_t>(m_seats[c].hand.size());
    }
    s.turn = static_cast<uint8_t>(m_turn);
    s.mustLead = m_mustLead ? 1 : 0;
    s.myCards = m_seats[chair].hand;
    if (m_phase == Phase::kPlaying) {
        s.bottom = m_bottom;
        // When the player on turn leads, there is no play to beat, so the last cards are left out.
        if (!m_mustLead && m_lastChair != kNobody) {
            s.lastChair = static_cast<uint8_t>(m_lastChair);
            s.lastCards = m_lastCards;
        }
    }
    return s;
}

} // namespace localserver
