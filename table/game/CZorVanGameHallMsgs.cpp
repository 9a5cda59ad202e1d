// The hall-side mains the table serves too: broadcasts (0), free gold (2), the member tables (3),
// the user (5) and tasks (50). The bodies are read as the hall reads them; the reactions are the
// table's own. A body that can't be read is dropped (logged) and changes nothing.
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "core/records/Broadcasts.h"
#include "core/records/LevelUpInfo.h"
#include "core/records/MissionRecords.h"
#include "core/records/TableRecord.h"
#include "core/records/UserUpdates.h"
#include "core/rewards/GiftViewHook.h"
#include "core/rewards/RewardTexts.h"
#include "core/user/IUser.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "engine/base/CCLog.h"
#include "table/game/CZorVanGame.h"
#include "table/game/HallSideMessages.h"
#include "table/game/TableSeams.h"
#include "table/seat/CZorVanPlayer.h"
#include "table/top/CZorVanTop.h"
#include "ui/windows/CMessageBox.h"

using namespace cocos2d;
using namespace hallsidemsg;

namespace {
// Applies hall messages that arrive while the player sits at the table. Five entry methods, one
// per main number, ignore other mains and unknown subs and pass the body to a handler. A handler
// reads the body into a local record first and only then touches shared state: the global table
// store, the user record, the local speaker log and seat 0, which shows the local player. What the
// player sees comes last, as a toast, a message box, a speaker line or refreshed top bar buttons.
// The speaker layer, the top bar and the seam hooks are optional, so each is tested before use.
const int32_t kOwnLineColour = -1;
const int32_t kStateRelogin = 9;
// RemoveTableBusy finds the busy child by this tag alone, so the code that adds it to the table
// layer must use the same number.
const int kBusyTag = 3344;
// Any other mode value makes OnTableList set the tables one by one.
const uint16_t kListModeAppend = 0;
const char kFreeGoldOk[] = "恭喜您，成功领取免费金币！";
const char kMissionsFailed[] = "哎呦，获取任务失败,请稍后再试";
const char kRefreshLimit[] = "每天只能刷新3次";
const char kSharedWithGift[] = "分享成功，获得分享大礼包一个，给您放到背包里了。";
const char kSharedOncePerDay[] = "分享成功，一天只能领取一次礼包哦，明天再领取吧!";

// Returns void so that a handler can log and leave in one statement, return Dropped(...).
void Dropped(uint16_t mainCmd, uint16_t subCmd, uint16_t length) {
    CCLog("table: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
}

void RemoveTableBusy() {
    // The second argument also cleans up the child's running actions and schedules. Without a
    // table layer there is nothing to do.
    if (CCNode* table = CGlobalData::GetInstance()->GetTableLayer()) table->removeChildByTag(kBusyTag, true);
}
}  // namespace

// --- shared by the hall-side handlers ---

void CZorVanGame::ShowTableMessageBox(const char* utf8) {
    CMessageBox* box = CMessageBox::create(utf8, "bg9grid_2_", "tipdlg_tip_title.png");
    if (!box) return;
    box->SetButton(0, "common_btn_0.png", "确定", nullptr, nullptr);
    addChild(box);
}

// Takes the counts from the user record, so it has to run after the record is updated;
// OnProfileRefresh calls it last for that reason.
void CZorVanGame::RefreshItemCounts() {
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    const TableSeams& seams = GetTableSeams();
    if (m_pSpeakerLayer && seams.speakerSetCount) seams.speakerSetCount(m_pSpeakerLayer, user->GetSpeakerCount());
    if (m_pTopBar) m_pTopBar->SetVoiceItemCount(user->GetItemCount(ITEM_VOICE));
}

// --- main 0 ---

void CZorVanGame::OnBroadcastMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainBroadcast) return;
    switch (subCmd) {
    case kSubSpeaker: OnSpeakerBroadcast(subCmd, body, length); break;
    // The braces give message its own scope; without them the later case labels would jump past
    // its initialisation, which C++ doesn't allow.
    case kSubItemUsedBroadcast: {
        // The hall shows it; at the table it is only looked up.
        ItemUsedMessage message;
        if (!ItemUsedMessage::Read(body, length, message)) return Dropped(mainCmd, subCmd, length);
        IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
        if (items) items->GetItem(message.itemId);
        break;
    }
    case kSubHighMultiple: OnHighMultiple(subCmd, body, length); break;
    case kSubCleanSweep: OnCleanSweep(subCmd, body, length); break;
    case kSubRelogin: OnRelogin(subCmd, body, length); break;
    default: break;
    }
}

void CZorVanGame::OnSpeakerBroadcast(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    SpeakerMessage message;
    if (!SpeakerMessage::Read(body, length, message)) return Dropped(tablemsg::kMainBroadcast, subCmd, length);
    // One built line serves both the log and the speaker layer, so the two show the same text. The
    // log gets it even when there is no speaker layer.
    const std::string line = BuildSpeakerLine(message);
    CLocalLogMgr::GetInstance()->AddSpeakerLog(line.c_str(), message.colour);
    const TableSeams& seams = GetTableSeams();
    if (m_pSpeakerLayer && seams.speakerAddMessage) seams.speakerAddMessage(m_pSpeakerLayer, line, message.colour);
}

void CZorVanGame::OnHighMultiple(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    HighMultipleMessage message;
    if (!HighMultipleMessage::Read(body, length, message)) return Dropped(tablemsg::kMainBroadcast, subCmd, length);
    ShowGoldToast(this, BuildHighMultipleText(message));
}

void CZorVanGame::OnCleanSweep(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    CleanSweepMessage message;
    if (!CleanSweepMessage::Read(body, length, message)) return Dropped(tablemsg::kMainBroadcast, subCmd, length);
    ShowGoldToast(this, BuildCleanSweepText(message));
}

// The body isn't read, as the sub number says everything. The state is set before the scene is
// made, so code that reads it during creation finds the new value. The director swaps scenes at
// its next frame, so this layer still exists while the handler returns.
void CZorVanGame::OnRelogin(uint16_t, const uint8_t*, uint16_t) {
    CGlobalData::GetInstance()->SetState(kStateRelogin);
    // The fresh login scene logs in again; this layer goes with the scene it replaces.
    if (CCScene* login = CGlobalData::MakeHallScene()) CCDirector::sharedDirector()->replaceScene(login);
}

// --- main 2 ---

void CZorVanGame::OnFreeGoldMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)body, (void)length;
    if (mainCmd != tablemsg::kMainFreeGold || subCmd != kSubFreeGoldOk) return;  // 2/150: nothing here
    // The same text goes to the log, the speaker layer and a message box; only the speaker line
    // depends on an open layer and its hook.
    CLocalLogMgr::GetInstance()->AddSpeakerLog(kFreeGoldOk, kOwnLineColour);
    const TableSeams& seams = GetTableSeams();
    if (m_pSpeakerLayer && seams.speakerAddMessage) seams.speakerAddMessage(m_pSpeakerLayer, kFreeGoldOk, kOwnLineColour);
    ShowTableMessageBox(kFreeGoldOk);
}

// --- main 3: the global state's store of member tables follows; the table shows nothing ---

void CZorVanGame::OnRoomMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainRoom) return;
    switch (subCmd) {
    case kSubTableRemoved: {
        PacketReader reader(body, size_t{length});
        uint16_t tableId = 0;
        // The body must be exactly two bytes: a shorter one fails the read, a longer one fails
        // AtEnd.
        if (!reader.ReadU16(tableId) || !reader.AtEnd()) return Dropped(mainCmd, subCmd, length);
        CGlobalData::GetInstance()->RemoveTable(tableId);
        break;
    }
    case kSubTableList: OnTableList(subCmd, body, length); break;
    case kSubTableChanged:
    case kSubTableState: OnTableRecord(subCmd, body, length); break;
    default: break;
    }
}

void CZorVanGame::OnTableList(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    uint16_t mode = 0;
    std::vector<TableRecord> tables;
    if (!ReadTableList(body, length, mode, tables)) return Dropped(tablemsg::kMainRoom, subCmd, length);
    CGlobalData* global = CGlobalData::GetInstance();
    // Append mode hands the whole list over in one call. In the other modes each record goes
    // through SetTable, the same path a single changed table takes, and an empty list changes
    // nothing.
    if (mode == kListModeAppend) {
        global->AddTables(tables);
        return;
    }
    for (const TableRecord& table : tables) global->SetTable(table);
}

void CZorVanGame::OnTableRecord(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    CGlobalData* global = CGlobalData::GetInstance();
    // Two subs share this handler: a changed table brings a full record, while a state message
    // brings only three numbers for a table named by its id.
    if (subCmd == kSubTableChanged) {
        TableRecord table;
        if (!ReadOneTable(body, length, table)) return Dropped(tablemsg::kMainRoom, subCmd, length);
        global->SetTable(table);
        return;
    }
    PacketReader reader(body, size_t{length});
    uint16_t tableId = 0, state = 0, players = 0;
    // The first two results can be ignored because the third read decides. The body must be
    // exactly six bytes: with four the third read fails, with eight AtEnd fails.
    reader.ReadU16(tableId);
    reader.ReadU16(state);
    if (!reader.ReadU16(players) || !reader.AtEnd()) return Dropped(tablemsg::kMainRoom, subCmd, length);
    global->UpdateTable(tableId, state, players);
}

// --- main 5 ---

void CZorVanGame::OnUserMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainUser) return;
    switch (subCmd) {
    case kSubProfile: OnProfileRefresh(subCmd, body, length); break;
    case kSubGold: OnGoldChanged(subCmd, body, length); break;
    case kSubLevelUp: OnLevelUp(subCmd, body, length); break;
    case kSubShareReward: OnShareReward(subCmd, body, length); break;
    default: break;
    }
}

void CZorVanGame::OnProfileRefresh(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    UserInfoUpdate info;
    if (!UserInfoUpdate::Read(body, length, info)) return Dropped(tablemsg::kMainUser, subCmd, length);
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->GetUser();
    if (!user) return;
    // The record and seat 0 change only when the update is about the local user; the steps after
    // this block run for any user's update.
    if (user->GetUserId() == info.userId) {
        user->SetVipLevel(info.vipLevel);
        user->SetInfoB(info.infoB);
        user->SetInfoC(info.infoC);
        user->SetLevel(info.level);
        user->SetInfoD(info.infoD);
        user->SetGameStats(info.gameStats);
        user->SetWealth(info.wealth);
        user->SetValueG(info.valueG);
        user->SetValueH(info.valueH);
        // The seat holds its own values beside the user record, so both must be set or the table
        // would go on showing the old ones.
        if (CZorVanPlayer* mine = m_pPlayers[0]) {
            mine->SetInfoC(info.infoC);
            mine->SetVipLevel(info.vipLevel);
            mine->SetLevel(info.level);
            mine->SetInfoD(info.infoD);
            mine->SetGameStats(info.gameStats.data());
            mine->SetGold(info.wealth.gold);
        }
        // Called after the record and the seat are filled, so a hook that reads them gets the new
        // values.
        if (const auto& refresh = GetTableSeams().contestItemCounts) refresh();
    }
    // A kick that waited for its answer may go again.
    global->SetKickAllowed(1);
    // Both flags are set even when the update names another user. Only an unreadable body or a
    // missing user record leaves them as they were.
    global->SetSpeakerReady(1);
    RefreshItemCounts();
}

void CZorVanGame::OnGoldChanged(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    int32_t gold = 0;
    // No AtEnd test here: four bytes are enough, and anything after them is ignored.
    if (!reader.ReadI32(gold)) return Dropped(tablemsg::kMainUser, subCmd, length);
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    user->SetGold(gold);
    // An empty seat 0 is fine; the user record already has the new amount.
    if (m_pPlayers[0]) m_pPlayers[0]->SetGold(gold);
}

void CZorVanGame::OnLevelUp(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    LevelUpInfo info;
    if (!LevelUpInfo::Read(body, length, info)) return Dropped(tablemsg::kMainUser, subCmd, length);
    std::string text;
    // Fills text through the reference and leaves it empty when it can't build one, in which case
    // the level is only logged. The user's level isn't set here; it changes in OnProfileRefresh.
    BuildLevelUpText(text, info);
    if (text.empty()) {
        CCLog("table: level %u reached; no item table for its text", info.level);
        return;
    }
    ShowGoldToast(this, text);
}

void CZorVanGame::OnShareReward(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    uint16_t a = 0, b = 0;
    reader.ReadU16(a);
    // This read fails on any body shorter than four bytes, so the first result needs no test of
    // its own.
    if (!reader.ReadU16(b)) return Dropped(tablemsg::kMainUser, subCmd, length);
    // Both numbers must be non-zero for the gift text: 1 and 1 announce the gift, 1 and 0 give the
    // once-a-day text.
    ShowGoldToast(this, a != 0 && b != 0 ? kSharedWithGift : kSharedOncePerDay);
}

// --- main 50 ---

void CZorVanGame::OnTaskMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainTask) return;
    switch (subCmd) {
    case kSubMissionsFailed: OnMissionFailed(subCmd, body, length); break;
    case kSubMissionList: OnMissionList(subCmd, body, length); break;
    case kSubMissionUpdate: OnMissionUpdate(subCmd, body, length); break;
    case kSubGiftList: {
        std::vector<RewardEntry> rewards;
        // The return leaves the whole method, so an unreadable list never reaches the gift view.
        if (!ReadGiftRewards(body, length, rewards)) return Dropped(mainCmd, subCmd, length);
        OpenGiftView(this, rewards);  // nothing for an empty list
        break;
    }
    case kSubRefreshLimit:
        ShowTableMessageBox(kRefreshLimit);
        // The busy child has to go here as well, because this answer brings no mission list, just
        // like a failed request.
        RemoveTableBusy();
        break;
    default: break;
    }
}

void CZorVanGame::OnMissionFailed(uint16_t, const uint8_t*, uint16_t) {
    ShowTableMessageBox(kMissionsFailed);
    RemoveTableBusy();
}

void CZorVanGame::OnMissionList(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    MissionListUpdate update;
    // The whole message is read into update before the user is touched, so a bad body leaves the
    // earlier missions in place.
    if (!MissionListUpdate::Read(body, length, update)) return Dropped(tablemsg::kMainTask, subCmd, length);
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    user->SetOfferedMissions(update.offered);
    user->SetQuads(update.quads);
    user->SetMissions(update.missions);
    // The record is filled even without a top bar. With one, the buttons are refreshed after the
    // three setters, and only then does the mission request resume.
    if (!m_pTopBar) return;
    m_pTopBar->RefreshMissionButtons(0);
    m_pTopBar->ResumeMissionRequest();
}

void CZorVanGame::OnMissionUpdate(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    IUser* user = CGlobalData::GetInstance()->GetUser();
    // The user is checked before the body, the reverse of the other handlers, because
    // UpdateMission does the reading itself. Its false result counts as a dropped message.
    if (!user) return;
    if (!user->UpdateMission(body, length)) return Dropped(tablemsg::kMainTask, subCmd, length);
    // A single update only refreshes the buttons; resuming the mission request is left to the full
    // list.
    if (m_pTopBar) m_pTopBar->RefreshMissionButtons(0);
}
