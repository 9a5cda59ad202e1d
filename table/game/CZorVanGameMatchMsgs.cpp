// Main 82: the match state, the match result and the match information.
#include <cstring>
#include <string>

#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "core/records/RewardEntry.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "engine/base/CCLog.h"
#include "table/game/CZorVanGame.h"
#include "table/match/CMatchPanel.h"
#include "table/match/CMatchPrizeDlg.h"
#include "table/match/CMatchWelcomeDlg.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CTipBox.h"

using namespace cocos2d;

namespace {
constexpr int kRankedRows = 3;
constexpr size_t kStateHead = 21;
constexpr size_t kResultHead = 16;
constexpr int kWelcomeZ = 10;
constexpr float kWelcomeRaise = 150;
constexpr float kWelcomeTipSeconds = 3.0f;
const char kWelcomeTipText[] = "亲，比赛开始，中途退出将没有名次和奖励！";
const char kMissedText[] = "太可惜了，你没能入围，再接再厉呦^_^";
const char kScorePrefix[] = "总得分： ";
const ccColor3B kGold = {255, 215, 0};

void Dropped(uint16_t sub, uint16_t length, const char* why) {
    CCLog("table: 82/%u of %u bytes ignored: %s", static_cast<unsigned>(sub), static_cast<unsigned>(length), why);
}

// Tests for null here, so callers can pass a panel getter's result straight in.
void SetLabel(CCLabelTTF* label, const std::string& text) {
    if (label) label->setString(text.c_str());
}

// Two digits at least for each part: 2 minutes and 5 seconds show as 02:05.
void ShowClock(CMatchPanel* panel, uint32_t minutes, uint32_t seconds) {
    if (panel) {
        SetLabel(panel->GetCountdownLabel(),
                 FormatString("%.2d:%.2d", static_cast<int>(minutes), static_cast<int>(seconds)));
    }
}

// The defaults, score 0 and an empty name, are what a ranking place holds when no row was read for
// it. The name is converted to UTF-8 only when it is shown.
struct RankRow {
    int32_t score = 0;
    std::string name;  // GBK
};

// One ranking row: i32 not read, i32 total score, NUL-terminated name.
bool ReadRankRow(PacketReader& reader, RankRow& row) {
    int32_t unused = 0;
    reader.ReadI32(unused);
    reader.ReadI32(row.score);
    reader.ReadString(row.name);
    // The three reads are not tested one by one; this single answer covers them all.
    return reader.Ok();
}
}  // namespace

void CZorVanGame::OnMatchMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainMatch) return;
    switch (subCmd) {
    case tablemsg::kSubMatchState: OnMatchState(mainCmd, subCmd, body, length); break;
    case tablemsg::kSubMatchResult: OnMatchResult(mainCmd, subCmd, body, length); break;
    case tablemsg::kSubMatchInfo:
        // Guards the copy below, which always takes kMatchInfoSize bytes. A longer body is
        // accepted and its tail ignored.
        if (length < tablemsg::kMatchInfoSize) {
            Dropped(subCmd, length, "shorter than the match information");
            return;
        }
        // Kept as raw bytes and decoded only when ShowMatchWelcome runs. Nothing is shown here, so
        // information that comes after the welcome doesn't change it.
        std::memcpy(m_matchInfo, body, tablemsg::kMatchInfoSize);
        m_matchInfoPresent = 1;
        break;
    default: break;
    }
}

void CZorVanGame::OnMatchState(uint16_t, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    // The whole body is read first: a truncated one changes nothing.
    PacketReader reader(body, static_cast<size_t>(length));
    uint8_t inMatch = 0;
    int32_t myRank = 0;
    int32_t myScore = 0;
    uint32_t timeLeft = 0;
    uint32_t rowCount = 0;
    // The head is 21 bytes: one u8, four 32-bit fields and four bytes skipped.
    reader.ReadU8(inMatch);
    reader.ReadI32(myRank);
    reader.ReadI32(myScore);
    reader.ReadU32(timeLeft);
    reader.ReadU32(rowCount);
    reader.Skip(4);
    if (!reader.Ok()) {
        Dropped(subCmd, length, "shorter than its head");
        return;
    }
    RankRow ranked[kRankedRows];
    // Every row is read although three are kept, because a broken row anywhere drops the whole
    // message. A huge row count ends quickly: each good row uses up at least eight bytes, so the
    // first one past the body returns.
    for (uint32_t i = 0; i < rowCount; ++i) {
        RankRow row;
        if (!ReadRankRow(reader, row)) {
            Dropped(subCmd, length, "the ranking rows run past the body");
            return;
        }
        if (i < static_cast<uint32_t>(kRankedRows)) ranked[i] = row;
    }

    CMatchPanel* panel = m_pMatchPanel;
    const uint8_t active = panel ? panel->IsMatchActive() : 0;
    // Only a change of state gets in here, so repeated messages with the same state neither
    // schedule the countdown again nor touch the rank list.
    if (panel && inMatch != active) {
        panel->SetMatchActive(inMatch);
        if (CCImageButton* button = panel->GetMatchButton()) button->setVisible(inMatch != 0);
        // Leaving the match stops the countdown and ends here; the labels keep their last text.
        if (inMatch == 0) {
            panel->unschedule(schedule_selector(CMatchPanel::OnMatchCountdown));
            return;
        }
        // The call is a toggle, so it is made only while the panel is hidden.
        if (panel->GetPanelState() == CMatchPanel::kHidden) panel->ToggleRankList();
        // Ticks once a second between messages; each new state sets the remaining seconds afresh
        // below.
        panel->schedule(schedule_selector(CMatchPanel::OnMatchCountdown), 1.0f);
    }
    // An unchanged active state passes this test and still refreshes the labels.
    if (inMatch == 0 || !panel) return;

    if (!panel->IsWelcomeShown()) {
        // Set before the dialog is made, so the states that follow don't open a second welcome.
        panel->SetWelcomeShown(1);
        ShowMatchWelcome();
    }

    // The time arrives in milliseconds: 125000 becomes 125 seconds here and 02:05 on the clock.
    panel->SetSecondsToAward(timeLeft / 1000);
    ShowClock(panel, timeLeft / 60000, (timeLeft / 1000) % 60);
    // Label rows count from 1 and the ranked array from 0; label row 0 is my own line, filled
    // further down. With two rows sent, the third gets an empty name and the bare prefix, which
    // wipes what an earlier message left there.
    for (int row = 1; row <= kRankedRows; ++row) {
        const bool listed = static_cast<uint32_t>(row) <= rowCount;
        SetLabel(panel->GetNameLabel(row), listed ? GbkToUtf8(ranked[row - 1].name) : std::string());
        SetLabel(panel->GetScoreLabel(row),
                 listed ? FormatString("%s%d", kScorePrefix, ranked[row - 1].score) : std::string(kScorePrefix));
    }
    SetLabel(panel->GetMyRankLabel(), myRank < 1 ? std::string("未上榜") : FormatString("第%d名：", myRank));
    IUser* me = CGlobalData::GetInstance()->GetUser();
    SetLabel(panel->GetNameLabel(0), me ? GbkToUtf8(me->GetNickname()) : std::string());
    SetLabel(panel->GetScoreLabel(0), FormatString("%s%d", kScorePrefix, myScore));
}

void CZorVanGame::ShowMatchWelcome() {
    // The two rewards lie back to back at the start of the stored bytes, one wire size each.
    // Without stored information a plain tip is shown instead.
    if (m_matchInfoPresent) {
        RewardEntry prize;
        RewardEntry mystery;
        RewardEntry::Read(m_matchInfo, RewardEntry::kWireSize, prize);
        RewardEntry::Read(m_matchInfo + RewardEntry::kWireSize, RewardEntry::kWireSize, mystery);
        if (CMatchWelcomeDlg* dialog = CMatchWelcomeDlg::create(prize, mystery)) addChild(dialog, kWelcomeZ);
        return;
    }
    CTipBox* tip = CTipBox::create(kWelcomeTipText, "bg9grid_3_", CTipBox::kContentText, 35);
    if (!tip) return;
    // The tip closes itself after three seconds, unlike the dialog, for which nothing of the kind
    // is set here.
    tip->m_bAutoClose = true;
    tip->m_fAutoCloseDelay = kWelcomeTipSeconds;
    tip->setPosition(ccp(0, kWelcomeRaise * LayoutScale::Height()));
    addChild(tip, kWelcomeZ);
}

void CZorVanGame::OnMatchResult(uint16_t, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, static_cast<size_t>(length));
    int32_t myRank = 0;
    uint32_t rowCount = 0;
    uint32_t groupCount = 0;
    // The 16 bytes of the head are my rank, four skipped bytes, the row count and the group count.
    // The whole body is walked before anything on screen changes.
    reader.ReadI32(myRank);
    reader.Skip(4);
    reader.ReadU32(rowCount);
    reader.ReadU32(groupCount);
    if (!reader.Ok()) {
        Dropped(subCmd, length, "shorter than its head");
        return;
    }
    // With no rows one empty row stands in their place.
    const uint32_t rowsPresent = rowCount == 0 ? 1 : rowCount;
    // The rows are read only to reach the prize groups behind them. Their names vary in length, so
    // they can't be skipped by a fixed size.
    for (uint32_t i = 0; i < rowsPresent; ++i) {
        RankRow row;
        if (!ReadRankRow(reader, row)) {
            Dropped(subCmd, length, "the ranking rows run past the body");
            return;
        }
    }
    // The prize of my place: the first record of my group with an amount, else its last one.
    uint8_t prizeRecord[CMatchPrizeDlg::kPrizeRecordSize] = {};
    // Groups count from 1 and are matched against my rank; each is a count followed by that many
    // records. For rank 2 with amounts 0, 50 and 80 in group 2, the first record is copied, the
    // second replaces it and ends the search, so 50 wins. A rank without a matching group leaves
    // the record all zero.
    for (uint32_t group = 1; group <= groupCount; ++group) {
        uint32_t count = 0;
        if (!reader.ReadU32(count)) break;
        bool found = false;
        for (uint32_t i = 0; i < count && reader.Ok(); ++i) {
            // Taken before the skip so that it points at the record's start. The skip then proves
            // the whole record lies inside the body before memcpy reads it.
            const uint8_t* record = reader.Cursor();
            if (!reader.Skip(CMatchPrizeDlg::kPrizeRecordSize)) break;
            // The record has already been stepped over, so the other groups are still walked and
            // checked against the body.
            if (static_cast<int32_t>(group) != myRank || myRank > kRankedRows || found) continue;
            std::memcpy(prizeRecord, record, sizeof prizeRecord);
            CMatchPrizeDlg::Prize prize;
            CMatchPrizeDlg::Prize::Read(record, sizeof prizeRecord, prize);
            found = prize.amount != 0;
        }
    }
    // The breaks above only leave their loops; this test decides whether the message counts.
    if (!reader.Ok()) {
        Dropped(subCmd, length, "the prize groups run past the body");
        return;
    }

    if (CMatchPanel* panel = m_pMatchPanel) {
        panel->SetSecondsToAward(0);
        ShowClock(panel, 0, 0);
    }
    // Below rank 1 a toast is enough. Any other rank gets the dialog, and one past the third place
    // passes the zeroed record.
    if (myRank < 1) {
        CTopTip::Show(kMissedText, this, kGold, "public_toptip.png");
    } else {
        CMatchPrizeDlg::Prize prize;
        CMatchPrizeDlg::Prize::Read(prizeRecord, sizeof prizeRecord, prize);
        if (CMatchPrizeDlg* dialog = CMatchPrizeDlg::create(myRank, prize)) addChild(dialog);
    }
    if (m_seated) CMatchPanel::SendPoll();
}
