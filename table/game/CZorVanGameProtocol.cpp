// Main 100: the game itself (room rules, deal, black dig, bids, lord, plays, hands, result,
// snapshot, auto-play and chat phrases). Each body is checked against its length rule before its
// handler runs; a body that fails it is dropped whole and logged. Chairs and cards come from the
// server and are only ever compared or passed on, never used as indexes.
#include <cstdio>

#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "core/util/TextUtil.h"
#include "table/background/CZorVanRuleTip.h"
#include "table/background/CZorVanUI.h"
#include "table/cards/CardFace.h"
#include "table/cards/CardRules.h"
#include "table/game/CZorVanGame.h"
#include "table/game/TableSeams.h"
#include "table/help/CZorVanHelp.h"
#include "table/records/RoundResult.h"
#include "table/result/CCOneGameEndView.h"
#include "table/seat/CZorVanPlayer.h"
#include "table/top/CZorVanTop.h"
#include "ui/overlay/CTopTip.h"

using namespace cocos2d;

namespace {

// Stands for no chair in the turn fields and for no bid in the snapshot's bid bytes. It is also
// what the rule tip is given for a player who isn't there.
constexpr uint8_t kNobody = 255;
// The phase is byte 8 of the snapshot. With no game under way only the base score is taken from
// the body.
constexpr uint8_t kPhaseNone = 0;
constexpr uint8_t kPhaseBidding = 100;
constexpr uint8_t kPhasePlaying = 101;
// No hand holds more than 20 cards (16 and the four bottom cards).
constexpr uint8_t kMostCards = 20;
// Four bytes of base score, one for the first bidder and 16 cards.
constexpr uint16_t kStartSize = 21;
constexpr uint16_t kBidSize = 8;
// The last four bytes, 12 to 15, are the bottom cards.
constexpr uint16_t kLordSize = 16;
// The cards of a play begin here, right after their count in byte 9.
constexpr uint16_t kPlayHead = 10;
// The last field is the 16-bit task value at byte 74.
constexpr uint16_t kSnapshotSize = 76;

// The length rule of a sub: the body must have at least `least` bytes, and exactly that many when
// `exact` is set.
struct LengthRule {
    uint16_t sub;
    uint16_t least;
    bool exact;
};
// The handlers read fixed offsets without testing them, so each least size must reach the last
// fixed byte its handler reads. A new sub needs a row here as well as a case in OnGameMsg; without
// the row it is ignored before the switch. Parts of variable length, the cards of a play and the
// shown hands, are checked again in their own handlers.
constexpr LengthRule kRules[] = {
    {tablemsg::kSubRoomMode, 2, false},   {tablemsg::kSubDeal, 2, false},
    {tablemsg::kSubBlackDigDone, 2, false}, {tablemsg::kSubStart, kStartSize, false},
    {tablemsg::kSubBidDone, kBidSize, true}, {tablemsg::kSubLordDecided, kLordSize, false},
    {tablemsg::kSubPlayDone, 11, false},  {tablemsg::kSubShowHands, 4, false},
    {tablemsg::kSubRoundEnd, static_cast<uint16_t>(kRoundEndBodySize), true},
    {tablemsg::kSubSnapshot, kSnapshotSize, true}, {tablemsg::kSubAutoPlay, 2, true},
    {tablemsg::kSubChatPhrase, 8, true},
};

const LengthRule* RuleOf(uint16_t sub) {
    for (const LengthRule& rule : kRules) {
        if (rule.sub == sub) return &rule;
    }
    return nullptr;
}

void Dropped(uint16_t sub, uint16_t length, const char* why) {
    CCLog("table: 100/%u of %u bytes dropped: %s", sub, length, why);
}

// Makes no bounds check of its own; it relies on the length rule having passed.
uint8_t U8(const uint8_t* body, size_t at) { return body[at]; }
// Low byte first: 0x10 then 0x01 gives 0x0110, which is 272. Building the value from single bytes
// lets a field sit at an odd offset, such as the multiple at byte 5 of the lord message.
uint16_t U16(const uint8_t* body, size_t at) { return static_cast<uint16_t>(body[at] | body[at + 1] << 8); }

const ccColor3B kGold = {255, 215, 0};
const char kToastImage[] = "public_toptip.png";

}  // namespace

// --- dispatch ---

void CZorVanGame::OnGameMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainGame) return;
    const LengthRule* rule = RuleOf(subCmd);
    if (!rule) return;  // 12, 15 and unknown subs: nothing to do
    // The null test comes first, since every handler reads through the body pointer once this has
    // passed.
    if (!body || length < rule->least || (rule->exact && length != rule->least)) {
        Dropped(subCmd, length, rule->exact ? "wrong length" : "too short");
        return;
    }
    switch (subCmd) {
    case tablemsg::kSubRoomMode: OnRoomMode(subCmd, body, length); break;
    case tablemsg::kSubDeal: OnDeal(subCmd, body, length); break;
    case tablemsg::kSubBlackDigDone: OnBlackDig(subCmd, body, length); break;
    case tablemsg::kSubStart: OnStart(subCmd, body, length); break;
    case tablemsg::kSubBidDone: OnBid(subCmd, body, length); break;
    case tablemsg::kSubLordDecided: OnLordDecided(subCmd, body, length); break;
    case tablemsg::kSubPlayDone: OnPlay(subCmd, body, length); break;
    case tablemsg::kSubShowHands: OnShowHands(subCmd, body, length); break;
    case tablemsg::kSubRoundEnd: OnRoundEnd(subCmd, body, length); break;
    case tablemsg::kSubSnapshot: OnTableSnapshot(subCmd, body, length); break;
    case tablemsg::kSubAutoPlay: OnAutoPlay(subCmd, body, length); break;
    case tablemsg::kSubChatPhrase: OnGameChatPhrase(subCmd, body, length); break;
    default: break;
    }
}

// --- helpers ---

void CZorVanGame::PlayEffectUnlessMuted(const char* file) {
    if (!CGlobalData::GetInstance()->IsMuted()) PlaySound(file);
}

void CZorVanGame::ShowGoldToast(CCNode* parent, const std::string& utf8) {
    // A null parent shows nothing, so OnBlackDig can pass the table layer without testing it.
    if (parent) CTopTip::Show(utf8.c_str(), parent, kGold, kToastImage);
}

// Empty slots are skipped, so callers need not ask who is seated. It fits only methods without
// arguments; loops that pass a value are written out.
void CZorVanGame::ForEachPlayer(void (CZorVanPlayer::*op)()) {
    for (CZorVanPlayer* player : m_pPlayers) {
        if (player) (player->*op)();
    }
}

void CZorVanGame::ShowRoundTask(uint8_t type, uint16_t taskMultiple, uint16_t value) {
    if (!m_pOverlay) return;
    // The task is shown even for an unknown type, in which case its text is empty.
    m_pOverlay->ShowTask();
    m_pOverlay->SetTaskText(FormatTaskText(type, taskMultiple, value));
}

// What v means depends on the type: a card rank for 1, 2 and 7, the length of the run for 5, and
// unused for the rest. Type 5 with v 4 and m 3 gives "游戏中出4连 x3倍".
std::string CZorVanGame::FormatTaskText(uint8_t type, uint16_t m, uint16_t v) {
    const std::string r = GetRankFaceText(v);
    switch (type) {
    case 1: return FormatString("游戏中出单张%s x%d倍", r.c_str(), m);
    case 2: return FormatString("游戏中出对%s x%d倍", r.c_str(), m);
    case 3: return FormatString("游戏中出三张 x%d倍", m);
    case 4: return FormatString("游戏中出四张 x%d倍", m);
    case 5: return FormatString("游戏中出%d连 x%d倍", v, m);
    case 6: return FormatString("游戏中出双顺 x%d倍", m);
    case 7: return FormatString("出单张%s时获胜 x%d倍", r.c_str(), m);
    case 8: return FormatString("出对子时获胜 x%d倍", m);
    case 9: return FormatString("出三张时获胜 x%d倍", m);
    case 10: return FormatString("出四张时获胜 x%d倍", m);
    case 11: return FormatString("出连牌时获胜 x%d倍", m);
    case 12: return FormatString("出双顺时获胜 x%d倍", m);
    default: return std::string();
    }
}

// --- handlers ---

void CZorVanGame::OnRoomMode(uint16_t, const uint8_t* body, uint16_t) {
    m_roomFlags = U16(body, 0);
    if (m_pHelp) m_pHelp->SetRoomMode(m_roomFlags);
    const char* text = "本场是传统玩法,无加倍哦";
    // The combined case has to be tested first, or a room with both rules would be announced as a
    // bomb room only.
    if (IsBombRoom() && IsDoublingRoom()) {
        text = "本场是加倍炸弹场,注意别被倍数吓坏咯";
    } else if (IsBombRoom()) {
        text = "本场是炸弹玩法, 炸弹加倍哦";
    } else if (IsDoublingRoom()) {
        text = "本场是加倍玩法,特殊牌型会加倍哦";
    }
    ShowGoldToast(this, text);
}

void CZorVanGame::OnDeal(uint16_t, const uint8_t*, uint16_t) {
    m_gameRunning = 1;
    // Forgets the last round's black dig. Left in place, it would mark the next lord as a black
    // digger in OnLordDecided.
    m_blackDigChair = kNoBlackDigChair;
    // Starting again from zero is what lets OnPlay report the first play of each game.
    m_playsThisGame = 0;
    for (CZorVanPlayer* player : m_pPlayers) {
        if (player) player->SetReady(false);
    }
    PlayDealAnimation();
    // The offer stays up until OnStart or OnRoundEnd hides it.
    if (CZorVanPlayer* mine = GetMyPlayer()) mine->ShowBlackDigOffer();
}

void CZorVanGame::OnBlackDig(uint16_t, const uint8_t* body, uint16_t) {
    // Kept beyond this message: OnLordDecided and OnRoundEnd both use it.
    m_blackDigChair = U16(body, 0);
    if (CZorVanPlayer* mine = GetMyPlayer()) mine->OnBlackDigChosen(m_blackDigChair);
    CZorVanPlayer* digger = FindPlayerByChair(m_blackDigChair);
    // A chair with nobody found gives an empty name, and the toast and sound still go out.
    const std::string name = digger ? GbkToUtf8(digger->GetSeatInfo().Nickname) : std::string();
    ShowGoldToast(CGlobalData::GetInstance()->GetTableLayer(), name + " 黑挖,底倍9倍开始");
    PlayEffectUnlessMuted("zorvan_black_dig.mp3");
}

void CZorVanGame::OnStart(uint16_t, const uint8_t* body, uint16_t) {
    // The deal animation ends before the real hands are set.
    StopDealAnimation();
    CZorVanPlayer* mine = GetMyPlayer();
    if (mine) mine->HideBlackDigOffer();
    // My 16 cards are bytes 5 to 20, the end of the shortest body the rule lets through.
    if (mine) mine->SetHand(body + 5, 16);
    // Another seat makes no card sprites: the backs only count.
    const uint8_t backs[kMostCards] = {};
    // Starts at 1 because slot 0 is my own seat, which has just been given its real cards.
    for (int seat = 1; seat < kSeatCount; ++seat) {
        if (m_pPlayers[seat]) m_pPlayers[seat]->SetHand(backs, 16);
    }
    const uint8_t firstBidder = U8(body, 4);
    if (firstBidder != kNobody) {
        // Zero as the highest bid: nobody has bid yet. OnBid passes the real one later.
        if (CZorVanPlayer* bidder = FindPlayerByChair(firstBidder)) bidder->ShowBidButtons(0);
    }
    for (CZorVanPlayer* player : m_pPlayers) {
        if (player) player->SetReady(false);
    }
    // The base score is the only 32-bit field here and the byte helpers stop at 16 bits, hence the
    // reader.
    PacketReader reader(body, static_cast<size_t>(kStartSize));
    uint32_t baseScore = 0;
    reader.ReadU32(baseScore);
    if (m_pTopBar) m_pTopBar->SetBaseScore(static_cast<int32_t>(baseScore));
    if (m_pRuleTip) m_pRuleTip->ShowTaskHint();
    PlaySound("start.mp3");
    m_gameRunning = 1;
    // OnRoundEnd hands this flag to the result panel, so it must not carry over from an earlier
    // game.
    m_kickedAfterGame = 0;
}

void CZorVanGame::OnBid(uint16_t, const uint8_t* body, uint16_t) {
    const uint8_t chair = U8(body, 0);
    const uint8_t bid = U8(body, 1);
    const uint8_t nextChair = U8(body, 2);
    const uint8_t highest = U8(body, 3);
    CZorVanPlayer* bidder = FindPlayerByChair(chair);
    CZorVanPlayer* next = FindPlayerByChair(nextChair);
    if (bidder) bidder->ShowBid(bid);
    if (next) next->ShowBidButtons(highest);
    // The tip wants local seats, not chairs, so both players are translated, with kNobody for a
    // missing one.
    if (m_pRuleTip) {
        m_pRuleTip->ShowDirectDigHint(bidder ? bidder->GetLocalSeat() : kNobody, bid,
                                      next ? next->GetLocalSeat() : kNobody);
    }
    // Sounds are named for bids 0 to 3 only, dig_0.mp3 to dig_3.mp3; a larger value stays silent.
    if (bid <= 3) PlaySound(FormatString("dig_%d.mp3", bid).c_str());
}

void CZorVanGame::OnLordDecided(uint16_t, const uint8_t* body, uint16_t) {
    m_lordChair = U8(body, 0);
    ForEachPlayer(&CZorVanPlayer::EnableCardTouch);
    for (CZorVanPlayer* player : m_pPlayers) {
        if (!player) continue;
        const bool lord = player->GetChair() == m_lordChair;
        // The second flag is true for the lord alone, and only if a black dig was announced since
        // the deal.
        player->SetLord(lord, lord && m_blackDigChair != kNoBlackDigChair);
    }
    const uint8_t* bottom = body + 12;
    if (m_pTopBar) m_pTopBar->ShowBottomCards(bottom, U8(body, 3));
    // Takes the lord's hand from 16 cards to 20, the most a hand can hold. The top bar shows the
    // same four cards.
    if (CZorVanPlayer* lord = FindPlayerByChair(m_lordChair)) lord->AddCards(bottom, 4);
    // Byte 2 is the chair that plays first, which is read separately from the lord's chair in byte
    // 0.
    if (CZorVanPlayer* leader = FindPlayerByChair(U8(body, 2))) {
        leader->ShowPlayButtons(true);
        if (m_pRuleTip) {
            m_pRuleTip->ShowHeartFourHint(leader->GetLocalSeat());
            m_pRuleTip->ShowBaseMultiple(U8(body, 4));
        }
    }
    if (m_pTopBar) m_pTopBar->SetMultiple(U16(body, 5));
    // Type in byte 7, multiple in bytes 8 and 9, value in bytes 10 and 11, just before the bottom
    // cards.
    ShowRoundTask(U8(body, 7), U16(body, 8), U16(body, 10));
}

void CZorVanGame::OnPlay(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    const uint8_t count = U8(body, 9);
    // The rule table only promises 11 bytes, so the count is checked here before any card is read:
    // 5 cards need 15 bytes. The sum is done in int and can't wrap.
    if (kPlayHead + count > length) {
        Dropped(subCmd, length, "the cards run past the body");
        return;
    }
    const uint8_t chair = U8(body, 2);
    const uint8_t nextChair = U8(body, 8);
    const uint8_t* cards = body + kPlayHead;
    ForEachPlayer(&CZorVanPlayer::HideBid);
    if (m_pTopBar) m_pTopBar->SetMultiple(U16(body, 6));
    // Clears the cards lying before every seat. It must come before ShowPlayed below, or the new
    // cards would be cleared with the old.
    if (U8(body, 0) != 0) ForEachPlayer(&CZorVanPlayer::ClearPlayed);
    if (CZorVanPlayer* mine = GetMyPlayer()) mine->ResetHint();
    // When the turn comes straight back to the chair that just played, nobody beat it. The flag
    // goes to the shown cards and the voice, and makes the other seats show a pass.
    const int biggest = nextChair == chair ? 1 : 0;
    CZorVanPlayer* player = FindPlayerByChair(chair);
    if (player) {
        if (count > 0) {
            // A pass doesn't come here, so the last real play stays on record while others pass.
            m_lastPlay = ClassifyCards(chair, cards, count);
            player->ShowPlayed(cards, count, 1, 1, biggest);
            PlayPushVoice(cards, count, biggest);
        } else {
            player->ShowPass();
            PlayPassVoice();
        }
    }
    CZorVanPlayer* next = nextChair != kNobody ? FindPlayerByChair(nextChair) : nullptr;
    if (next) next->ShowPlayButtons(U8(body, 1) != 0);
    if (biggest) {
        for (CZorVanPlayer* other : m_pPlayers) {
            // The player who made the play is left out, so the cards just shown for that seat are
            // not replaced by a pass.
            if (other && other != player) other->ShowPass();
        }
    }
    if (player && next && m_pRuleTip) m_pRuleTip->ShowRandomHint(player->GetLocalSeat(), next->GetLocalSeat());
    // The count goes up only for real plays, since a pass stops at the first test. OnDeal sets it
    // to zero, so the hook fires once per deal.
    if (count > 0 && ++m_playsThisGame == 1) {
        if (const auto& moment = GetTableSeams().onGameMoment) moment("play");
    }
}

void CZorVanGame::OnShowHands(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    // Every count is checked against the body before any hand is shown.
    size_t end = 3;
    // One count byte per chair comes first, then the hands back to back. Counts of 5, 0 and 7 need
    // 3 + 12 = 15 bytes, and the hand of chair 2 starts at byte 8.
    for (int chair = 0; chair < kSeatCount; ++chair) end += U8(body, chair);
    if (end > length) {
        Dropped(subCmd, length, "the hands run past the body");
        return;
    }
    size_t offset = 3;
    for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
        const uint8_t count = U8(body, chair);
        CZorVanPlayer* player = FindPlayerByChair(chair);
        if (player && count > 0) player->ShowPlayed(body + offset, count, 0, 1, 0);
        // Moves on even when the chair is empty or shows no cards, or the later hands would be
        // read from the wrong place.
        offset += count;
    }
}

void CZorVanGame::OnRoundEnd(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (m_pHelp) m_pHelp->SetOpen(0);
    if (CZorVanPlayer* mine = GetMyPlayer()) mine->HideBlackDigOffer();
    // Indexed by local seat, not by chair. The entries point into the players' own data and are
    // not copies, and the lord flags are read now, so the result must be built before the loop
    // below resets the players.
    RoundSeat seats[kSeatCount];
    for (uint16_t seat = 0; seat < kSeatCount; ++seat) {
        if (CZorVanPlayer* player = FindPlayerBySeat(seat)) {
            seats[seat].info = &player->GetSeatInfo();
            seats[seat].lord = player->IsLord();
            seats[seat].shownCards = &player->GetLastShownCards();
        }
    }
    RoundResult result;
    if (!BuildRoundResult(body, length, seats, m_blackDigChair, &result)) {
        Dropped(subCmd, length, "unreadable result");
        return;
    }
    // Takes away an earlier panel first, so two never lie on top of each other.
    RemoveEndPanel();
    m_gameRunning = 0;
    if (CCOneGameEndView* panel = CCOneGameEndView::create(result, m_kickedAfterGame)) {
        panel->SetHallCallback(this, menu_selector(CZorVanGame::OnEndPanelHall));
        panel->SetChangeTableCallback(this, menu_selector(CZorVanGame::OnEndPanelChangeTable));
        panel->SetContinueCallback(this, menu_selector(CZorVanGame::OnEndPanelContinue));
        addChild(panel);
        // OnItemBonus adds beauty values to this panel while it is up.
        m_pEndPanel = panel;
    }
    for (CZorVanPlayer* player : m_pPlayers) {
        if (!player) continue;
        // Safe only after the result is built, since it wipes the lord flags the result was made
        // from.
        player->SetLord(false, false);
        player->DisableCardTouch();
    }
    if (m_pRuleTip) m_pRuleTip->HideAll();
    PlaySound(result.winFlags[0] == 1 ? "end_win.mp3" : "end_lost.mp3");
    // The hook fires only if a panel really exists, for this node may have failed to create one.
    if (m_pEndPanel) {
        if (const auto& moment = GetTableSeams().onGameMoment) moment("result");
    }
}

void CZorVanGame::OnTableSnapshot(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    const uint8_t phase = U8(body, 8);
    if (phase != kPhaseNone) {
        // The counts are for chairs 0 to 2, my own hand and the last play. With at most 20 cards
        // each, my hand fits bytes 30 to 49, the last play fits bytes 51 to 70, and the backs
        // array below is never read past its end. It runs before any change, and is left out when
        // no game is on because the counts are then not used.
        for (size_t at : {26, 27, 28, 29, 50}) {
            if (U8(body, at) > kMostCards) {
                Dropped(subCmd, length, "a hand of more than 20 cards");
                return;
            }
        }
    }
    PacketReader reader(body, length);
    uint32_t baseScore = 0;
    reader.ReadU32(baseScore);
    if (m_pTopBar) m_pTopBar->SetBaseScore(static_cast<int32_t>(baseScore));
    // Between games the rest of the body is not looked at; the base score above is all that is
    // shown.
    if (phase == kPhaseNone) {
        m_gameRunning = 0;
        m_kickedAfterGame = 0;
        return;
    }
    m_lordChair = U8(body, 12);
    CZorVanPlayer* mine = GetMyPlayer();
    if (mine) mine->RemoveReadyUI();
    const uint8_t backs[kMostCards] = {};
    for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
        CZorVanPlayer* player = FindPlayerByChair(chair);
        if (!player) continue;
        // My real cards are in the body; for another chair only the number is known, so blank
        // backs stand in for them.
        if (player == mine) {
            player->SetHand(body + 30, U8(body, 29));
        } else {
            player->SetHand(backs, U8(body, 26 + chair));
        }
    }
    const uint8_t turnChair = U8(body, 17);
    if (phase == kPhasePlaying) {
        ForEachPlayer(&CZorVanPlayer::EnableCardTouch);
        for (CZorVanPlayer* player : m_pPlayers) {
            if (player) player->SetLord(player->GetChair() == m_lordChair, false);
        }
        if (m_pTopBar) {
            m_pTopBar->ShowBottomCards(body + 22, 0);
            m_pTopBar->SetMultiple(U8(body, 9));
        }
        ShowRoundTask(U8(body, 71), U16(body, 72), U16(body, 74));
        for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
            // One flag per chair in bytes 19 to 21.
            if (CZorVanPlayer* player = FindPlayerByChair(chair)) player->SetAutoPlay(U8(body, 19 + chair));
        }
        const uint8_t lastCount = U8(body, 50);
        if (lastCount != 0) {
            const uint8_t lastChair = U8(body, 16);
            // Restores the play now lying on the table, so m_lastPlay matches what a player who
            // had seen it live would hold.
            m_lastPlay = ClassifyCards(lastChair, body + 51, lastCount);
            if (CZorVanPlayer* last = FindPlayerByChair(lastChair)) last->ShowPlayed(body + 51, lastCount, 1, 0, 0);
        }
        if (CZorVanPlayer* turn = FindPlayerByChair(turnChair)) turn->ShowPlayButtons(U8(body, 18) != 0);
    } else if (phase == kPhaseBidding) {
        for (uint16_t chair = 0; chair < kSeatCount; ++chair) {
            const uint8_t bid = U8(body, 13 + chair);
            CZorVanPlayer* player = FindPlayerByChair(chair);
            // A chair that hasn't bid yet holds kNobody and shows nothing.
            if (bid != kNobody && player) player->ShowBid(bid);
        }
        // Byte 9 has two meanings: the highest bid here, the multiple while cards are being
        // played.
        if (CZorVanPlayer* turn = FindPlayerByChair(turnChair)) turn->ShowBidButtons(U8(body, 9));
    }
    // Reached for every phase but none, so the flags match those after a normal start.
    m_gameRunning = 1;
    m_kickedAfterGame = 0;
}

void CZorVanGame::OnAutoPlay(uint16_t, const uint8_t* body, uint16_t) {
    if (CZorVanPlayer* player = FindPlayerByChair(U8(body, 0))) player->SetAutoPlay(U8(body, 1));
}

void CZorVanGame::OnGameChatPhrase(uint16_t, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, length);
    uint16_t chair = 0;
    int32_t phrase = 0;
    // The fields are a 16-bit chair, two skipped bytes and a 32-bit phrase, which together fill
    // the exact 8 bytes of the rule.
    if (!reader.ReadU16(chair) || !reader.Skip(2) || !reader.ReadI32(phrase)) return;
    if (CZorVanPlayer* player = FindPlayerByChair(chair)) player->ShowChatPhrase(phrase);
}

// --- the result panel's actions ---

void CZorVanGame::OnEndPanelHall(CCObject*) { LeaveTable(); }
// The sender argument goes unused but has to be there: menu_selector needs this signature.
void CZorVanGame::OnEndPanelChangeTable(CCObject*) { ChangeTable(); }
void CZorVanGame::OnEndPanelContinue(CCObject*) { Continue(); }
