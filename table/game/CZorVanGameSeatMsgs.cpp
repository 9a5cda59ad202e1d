// Main 4: players sitting down, leaving, readiness, rewards, kicks, voice and chat notices.
#include <string>

#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "core/user/IUser.h"
#include "core/util/TextUtil.h"
#include "engine/base/CCLog.h"
#include "table/game/CZorVanGame.h"
#include "table/game/SeatMessages.h"
#include "table/game/TableSeams.h"
#include "table/records/SeatInfo.h"
#include "table/seat/CZorVanPlayer.h"
#include "ui/dialogs/CTipsDialog.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CMessageBox.h"

using namespace cocos2d;

namespace {
const ccColor3B kGold = {255, 215, 0};
const char kToastImage[] = "public_toptip.png";

void GoldToast(CCNode* parent, const std::string& text) { CTopTip::Show(text.c_str(), parent, kGold, kToastImage); }

// The reward kinds of 4/110. The server sends 0..4; any other kind is named by the empty text.
const char* RewardKindName(uint16_t kind) {
    static const char* const kNames[] = {"金币", "元宝", "小J", "经验", "道具", ""};
    return kind < sizeof(kNames) / sizeof(kNames[0]) ? kNames[kind] : "";
}

// A seat's nickname for display (the seat keeps it in GBK).
std::string NameOf(const CZorVanPlayer* seat) { return GbkToUtf8(seat->GetSeatInfo().Nickname); }

// Logs a dropped message by its label, such as "4/100", and its size. It only logs, so the handler
// must still return by itself.
bool Refused(const char* what, uint16_t length) {
    CCLog("table: %s of %u bytes ignored", what, static_cast<unsigned>(length));
    return true;
}

struct TableUser {
    uint16_t tableId = 0;
    uint16_t chair = 0;
    uint32_t userId = 0;
};

// The exact size is tested first, so a longer body is refused as well as a short one; the fields
// take 2 + 2 + 4 = 8 bytes. On a wrong length out keeps what it held, so callers must test the
// result.
bool ReadTableUser(const uint8_t* body, uint16_t length, TableUser& out) {
    if (length != seatmsg::kTableUserSize) return false;
    PacketReader reader(body, static_cast<size_t>(length));
    reader.ReadU16(out.tableId);
    reader.ReadU16(out.chair);
    reader.ReadU32(out.userId);
    return reader.Ok();
}
}  // namespace

// Passes each main 4 message on by its sub and checks only the main; the bodies are checked
// further down the line. Subs with no case are dropped without a log line.
void CZorVanGame::OnTableMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainTable) return;
    switch (subCmd) {
    case seatmsg::kSubPlayerReady: OnPlayerReady(subCmd, body, length); break;
    case seatmsg::kSubReward: OnReward(subCmd, body, length); break;
    case seatmsg::kSubPlayerSit: OnPlayerSit(subCmd, body, length); break;
    case seatmsg::kSubPlayerLeave: OnPlayerLeave(subCmd, body, length); break;
    case seatmsg::kSubSeatNumbers: OnSeatNumbers(subCmd, body, length); break;
    case seatmsg::kSubKicked: OnKicked(subCmd, body, length); break;
    case seatmsg::kSubKickResult: OnKickCardResult(subCmd, body, length); break;
    case seatmsg::kSubVoiceNotice: OnVoiceNotice(subCmd, body, length); break;
    case seatmsg::kSubChatPhrase: OnChatPhrase(subCmd, body, length); break;
    case seatmsg::kSubVoicePiece:
        // The panel judges the piece itself and its refusal is logged; with no panel the piece is
        // dropped silently.
        if (m_pQuickChatFrame && !m_pQuickChatFrame->OnVoicePiece(body, length)) Refused("4/150", length);
        break;
    default: break;
    }
}

// Gives the display slot of a seated user, or -1 when the user has none. Slots are counted from my
// own seat, so a slot is not a chair number.
int CZorVanGame::FindSlotOfUser(uint32_t userId) const {
    for (int slot = 0; slot < kSeatCount; ++slot) {
        if (m_pPlayers[slot] && m_pPlayers[slot]->GetUserId() == userId) return slot;
    }
    return -1;
}

// Does nothing for an empty slot, so it can be called on every slot in turn. The slot owns a
// reference besides the parent's: the player stays valid after leaving the node tree, and that
// reference is given up last, once m_pPlayers no longer points at a node that may be freed.
void CZorVanGame::RemoveSeat(int slot) {
    CZorVanPlayer* player = GetPlayer(slot);
    if (!player) return;
    player->Clear();
    player->removeFromParentAndCleanup(true);
    m_pPlayers[slot] = nullptr;
    player->release();
}

void CZorVanGame::OnKickNoticeReturn(CCObject*) { OnReturn(); }

void CZorVanGame::OnPlayerReady(uint16_t, const uint8_t* body, uint16_t length) {
    TableUser msg;
    if (!ReadTableUser(body, length, msg)) {
        Refused("4/100", length);
        return;
    }
    // News of another table is ignored. The chair must match as well as the user, so a message
    // naming a chair other than the one the user holds here marks nobody ready.
    if (msg.tableId != m_myTableId) return;
    const int slot = FindSlotOfUser(msg.userId);
    if (slot >= 0 && m_pPlayers[slot]->GetChair() == msg.chair) m_pPlayers[slot]->SetReady(true);
}

void CZorVanGame::OnReward(uint16_t, const uint8_t* body, uint16_t length) {
    uint16_t kind = 0;
    uint16_t amount = 0;
    PacketReader reader(body, static_cast<size_t>(length));
    reader.ReadU16(kind);
    reader.ReadU16(amount);
    // The exact size is tested as well as Ok(): the two fields need only 4 of the 8 bytes, so the
    // reader alone would accept a cut-off body.
    if (length != seatmsg::kRewardSize || !reader.Ok()) {
        Refused("4/110", length);
        return;
    }
    // Kind 1 with amount 5 gives "领奖成功！元宝+5"; an unknown kind still shows the amount, with no name
    // before it.
    const std::string text = std::string("领奖成功！") + RewardKindName(kind) + FormatString("+%d", amount);
    CMessageBox* box = CMessageBox::create(text.c_str(), "bg9grid_2_", "tipdlg_tip_title.png");
    if (!box) return;
    box->SetButton(0, "common_btn_0.png", "确定", nullptr, nullptr);
    addChild(box);
}

// Seats the player of the record: me in slot 0, others relative to my chair. My own record also
// sets m_myTableId, which 4/100 and 4/121 are later matched against.
void CZorVanGame::OnPlayerSit(uint16_t, const uint8_t* body, uint16_t length) {
    SeatInfo record;
    uint16_t tableId = 0;
    if (!ParseSeatInfo(body, length, &record, &tableId)) {
        Refused("4/120", length);
        return;
    }
    // A chair the table does not have would be carried into the round's result by index.
    if (record.Chair >= kSeatCount) {
        CCLog("table: 4/120 for chair %u ignored", static_cast<unsigned>(record.Chair));
        return;
    }
    IUser* me = CGlobalData::GetInstance()->GetUser();
    if (!me) return;
    if (record.UserId == static_cast<uint32_t>(me->GetUserId())) {
        m_myTableId = tableId;
        SeatPlayer(record, 0);
        m_seated = 1;
    } else {
        uint16_t seat = CZorVanPlayer::kNoSeat;
        if (m_pPlayers[0]) {
            seat = static_cast<uint16_t>(static_cast<uint16_t>(record.Chair + kSeatCount - m_pPlayers[0]->GetChair()) %
                                         kSeatCount);
            // My own chair under another user: not shown.
            if (seat == 0) seat = CZorVanPlayer::kNoSeat;
        }
        SeatPlayer(record, seat);
    }
    ShowMemberTableInfo(record.UserId, record.Nickname);
}

// For another user only that seat is cleared. For me the whole table is cleared, and the way out
// then depends on the room: a member table, enough gold to go back at once, or the charge tip.
void CZorVanGame::OnPlayerLeave(uint16_t, const uint8_t* body, uint16_t length) {
    TableUser msg;
    if (!ReadTableUser(body, length, msg)) {
        Refused("4/121", length);
        return;
    }
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* me = global->GetUser();
    if (msg.tableId != m_myTableId || !me) return;
    if (msg.userId != static_cast<uint32_t>(me->GetUserId())) {
        const int slot = FindSlotOfUser(msg.userId);
        if (slot >= 0 && m_pPlayers[slot]->GetChair() == msg.chair) RemoveSeat(slot);
        return;
    }
    for (int slot = 0; slot < kSeatCount; ++slot) RemoveSeat(slot);
    m_seated = 0;
    if (global->IsMemberTableRoom()) {
        // The owner sends nothing; other users tell the room they have left. Neither goes through
        // the gold check below.
        if (!global->IsTableOwner(me->GetUserId())) global->SendCmd(tablemsg::kMainRoom, tablemsg::kSubLeaveTable);
        return;
    }
    const ServerRecord& room = global->GetServer();
    const int32_t gold = me->GetGold();
    if (gold >= room.minGold) {
        OnReturn();
        return;
    }
    const int32_t shortfall = room.minGold - gold;
    // Ingots that cover the shortfall at 100 gold each, rounded up: a shortfall of 250 gives (250
    // + 99) / 100 = 3. Holding 3 or more opens the tip in mode 1 with amount 3; holding 2 opens it
    // in mode 0 with the missing 1.
    const int32_t need = (shortfall + 99) / 100;
    const int32_t ingots = me->GetYuanbao();
    const int lowStakes = room.id != seatmsg::kHighStakesServerId ? 1 : 0;
    if (need <= ingots) {
        ShowChargeTip(1, lowStakes, need, shortfall);
    } else {
        ShowChargeTip(0, lowStakes, need - ingots, shortfall);
    }
}

// Updates a user who is already seated. The body is read into locals and checked first, so a bad
// one changes no seat.
void CZorVanGame::OnSeatNumbers(uint16_t, const uint8_t* body, uint16_t length) {
    uint32_t userId = 0;
    int32_t infoC = 0, level = 0, infoD = 0, gold = 0;
    uint8_t vipLevel = 0;
    int32_t stats[8] = {};
    PacketReader reader(body, static_cast<size_t>(length));
    reader.ReadU32(userId);
    reader.ReadI32(infoC);
    reader.ReadU8(vipLevel);
    // With these 3 bytes and the 4 skipped further down, the body adds up to 4 + 4 + 1 + 3 + 4 + 4
    // + 4 + 4 + 32 = 60 bytes, which is kSeatNumbersSize.
    reader.Skip(3);
    reader.ReadI32(level);
    reader.ReadI32(infoD);
    reader.ReadI32(gold);
    reader.Skip(4);
    for (int32_t& stat : stats) reader.ReadI32(stat);
    if (length != seatmsg::kSeatNumbersSize || !reader.Ok()) {
        Refused("4/151", length);
        return;
    }
    const int slot = FindSlotOfUser(userId);
    if (slot < 0) return;
    CZorVanPlayer* seat = m_pPlayers[slot];
    seat->SetInfoC(infoC);
    seat->SetVipLevel(vipLevel);
    seat->SetLevel(level);
    seat->SetInfoD(infoD);
    seat->SetGameStats(stats);
    seat->SetGold(gold);  // the head panel shows it at once; its photo keeps the old member frame
}

void CZorVanGame::OnKicked(uint16_t, const uint8_t* body, uint16_t length) {
    uint32_t kicker = 0;
    uint32_t kicked = 0;
    PacketReader reader(body, static_cast<size_t>(length));
    reader.ReadU32(kicker);
    reader.ReadU32(kicked);
    if (!reader.Ok()) {
        Refused("4/160", length);
        return;
    }
    CGlobalData* global = CGlobalData::GetInstance();
    // Reopens the gate that CZorvanHeadMenu::OnKick shuts before it sends a kick that needs a
    // card. It comes before the early return, so the gate opens even when no user is loaded.
    global->SetKickAllowed(1);
    IUser* me = global->GetUser();
    if (!me) return;
    const uint32_t myId = static_cast<uint32_t>(me->GetUserId());
    const bool memberRoom = global->IsMemberTableRoom() != 0;
    // The global state knows only the current user, so a kick card is named only when I kicked myself.
    auto usedKickCard = [&](const IUser* user) { return user->GetVipLevel() == me->GetVipLevel() && !memberRoom; };
    IUser* kickerUser = global->FindUser(static_cast<int32_t>(kicker));
    // The kicked side is tested first, so a message naming me on both sides shows the dialog and
    // not a toast.
    if (kicked == myId) {
        std::string text = "您被踢出了房间，请返回大厅";
        if (kickerUser && usedKickCard(kickerUser)) {
            text = GbkToUtf8(kickerUser->GetNickname()) + " 使用踢人卡把您踢出了房间，请返回大厅";
        }
        CTipsDialog::create(this, text.c_str(), menu_selector(CZorVanGame::OnKickNoticeReturn), false,
                            "zorvan_end_hall.png");
    } else if (kicker == myId) {
        IUser* kickedUser = global->FindUser(static_cast<int32_t>(kicked));
        if (!kickedUser) {
            GoldToast(this, "您把其他玩家踢出了桌子");
        } else {
            GoldToast(this, std::string(usedKickCard(kickedUser) ? "您使用踢人卡把 " : "您把 ") +
                                GbkToUtf8(kickedUser->GetNickname()) + " 踢出了桌子");
        }
    } else {
        IUser* kickedUser = global->FindUser(static_cast<int32_t>(kicked));
        if (kickerUser && kickedUser) {
            // The message does not say whether a card was used. It is inferred from equal levels
            // outside a member room, the one case in which CZorvanHeadMenu::OnKick asks for a
            // card.
            const bool card = kickerUser->GetVipLevel() == kickedUser->GetVipLevel() && !memberRoom;
            GoldToast(this, GbkToUtf8(kickerUser->GetNickname()) + (card ? " 使用踢人卡把 " : " 把 ") +
                                GbkToUtf8(kickedUser->GetNickname()) + " 踢出了桌子");
        } else {
            GoldToast(this, "有玩家被踢出了房间");
        }
    }
    PlayItemEffect(kicker, kicked);
}

// Shows how a kick was answered. The names come from the seats at this table, so a kicker or
// target without a slot leaves a or b null; some cases then show nothing.
void CZorVanGame::OnKickCardResult(uint16_t, const uint8_t* body, uint16_t length) {
    uint32_t kicker = 0;
    uint32_t target = 0;
    int32_t code = 0;
    PacketReader reader(body, static_cast<size_t>(length));
    reader.ReadU32(kicker);
    reader.ReadU32(target);
    reader.ReadI32(code);
    if (!reader.Ok()) {
        Refused("4/161", length);
        return;
    }
    CGlobalData* global = CGlobalData::GetInstance();
    global->SetKickAllowed(1);
    // Slot 0 must exist from here on, because kKickAfterRound compares the target with my seat.
    if (!m_pPlayers[0]) return;
    const int slotA = FindSlotOfUser(kicker);
    const int slotB = FindSlotOfUser(target);
    const CZorVanPlayer* a = slotA >= 0 ? m_pPlayers[slotA] : nullptr;
    const CZorVanPlayer* b = slotB >= 0 ? m_pPlayers[slotB] : nullptr;
    const bool memberRoom = global->IsMemberTableRoom() != 0;
    // The codes are compared as whole values and not as bits: a sum such as 2 + 4 = 6 matches no
    // case and shows nothing.
    switch (code) {
    case seatmsg::kKickNoTarget:
        GoldToast(this, "系统错误，目标用户不存在");
        break;
    case seatmsg::kKickHigherMember:
        if (b) GoldToast(this, NameOf(b) + " 会员等级比您高");
        break;
    case seatmsg::kKickAfterRound:
        if (target == m_pPlayers[0]->GetUserId()) {
            std::string text = "本局结束后，您将被 ";
            if (a) {
                text += NameOf(a);
                if (b && a->GetSeatInfo().VipLevel == b->GetSeatInfo().VipLevel && !memberRoom) text += "使用踢人卡";
            }
            text += " 请出桌子";
            GoldToast(this, text);
            m_kickedAfterGame = 1;
            PlayItemEffect(kicker, target);
        } else if (b) {
            GoldToast(this, NameOf(b) + " 本局结束后将被踢出桌子");
            PlayItemEffect(kicker, target);
        }
        break;
    case seatmsg::kKickOwner:
        GoldToast(this, "您不能踢出桌主");
        break;
    case seatmsg::kKickSameMember:
        // With no seat found for the kicker, a is null and the second text is used, the same as
        // for member level 0.
        GoldToast(this, a && a->GetSeatInfo().VipLevel != 0 ? "会员等级相同，请升级您的会员" : "玩家级别相同,请升级会员");
        break;
    default:
        break;
    }
}

void CZorVanGame::OnVoiceNotice(uint16_t, const uint8_t* body, uint16_t length) {
    uint32_t sender = 0;
    uint32_t file = 0;
    uint16_t noteLength = 0;
    PacketReader reader(body, static_cast<size_t>(length));
    reader.ReadU32(sender);
    reader.ReadU32(file);
    reader.ReadU16(noteLength);
    if (!reader.Ok()) {
        Refused("4/180", length);
        return;
    }
    const int slot = FindSlotOfUser(sender);
    if (slot < 0) return;
    CZorVanPlayer* seat = m_pPlayers[slot];
    // The file number is kept on the seat even when there is no chat panel or the addVoiceNote
    // seam is unset; only the list entry needs both.
    seat->SetVoiceFile(static_cast<int32_t>(file));
    const auto& addVoiceNote = GetTableSeams().addVoiceNote;
    if (m_pQuickChatFrame && addVoiceNote) {
        const SeatInfo& info = seat->GetSeatInfo();
        addVoiceNote(m_pQuickChatFrame, sender, static_cast<int32_t>(file), noteLength, info.Nickname, info.HeadId);
    }
}

void CZorVanGame::OnChatPhrase(uint16_t, const uint8_t* body, uint16_t length) {
    uint16_t chair = 0;
    int32_t phrase = 0;
    PacketReader reader(body, static_cast<size_t>(length));
    reader.ReadU16(chair);
    // The phrase id starts at offset 4, after the chair and these 2 bytes. If no seat is found for
    // the chair, the phrase is dropped.
    reader.Skip(2);
    reader.ReadI32(phrase);
    if (!reader.Ok()) {
        Refused("4/210", length);
        return;
    }
    if (CZorVanPlayer* seat = FindPlayerByChair(chair)) seat->ShowChatPhrase(phrase);
}
