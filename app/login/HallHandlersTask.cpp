// The hall's handlers of main 50: the daily sign-in, the mission list and its refreshes, the
// refusals of the mission requests and the gift list. A body that can't be read changes nothing.
#include <string>

#include "app/login/CCLoginLayer.h"
#include "app/login/HallHandlerSupport.h"
#include "core/CGlobalData.h"
#include "core/records/LevelUpInfo.h"
#include "core/records/MissionRecords.h"
#include "core/rewards/GiftViewHook.h"
#include "core/rewards/RewardTexts.h"
#include "core/user/IUser.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallScreenSeams.h"

// Carries each answer from its body into a record, from there into the current user, and last into
// the hall view and the toasts or error boxes. The mission handlers share one piece of state, the
// hall view's waiting mission id: a list that arrives uses it to put up that mission's card and
// then clears it, while the three mission refusals clear it through EndRefusedMissionRequest. The
// user must be updated before the view, since the view's refresh calls are given no mission data
// of their own.
USING_NS_CC;
using hallhandlers::LogDropped;

namespace {

const char kSignedIn[] = "签到成功！";
const char kSignInFailed[] = "哎呦，签到失败了,请稍后再试";
const char kMissionListFailed[] = "哎呦，获取任务失败,请稍后再试";
const char kMissionSubmitFailed[] = "哎呦，任务提交失败,请稍后再试或联系客服";
const char kRefreshLimit[] = "每天只能刷新3次";
const uint16_t kNoSignInDue = 0xFFFF;
const int32_t kPersonLogSignIn = 3;
const int kMissionTypes[] = {0, 1};

// "签到成功！" and one "<name>+<amount>" per reward, without separators; an unknown kind or an item
// the table lacks adds nothing.
std::string SignInText(const SignInResult& result) {
    // Looked up once for the whole list. If the manager is missing, only the item rewards are left
    // out; the other kinds still get their text.
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    std::string text = kSignedIn;
    std::string name;
    for (const RewardEntry& reward : result.rewards) {
        if (reward.kind <= REWARD_EXP) {
            GetRewardKindName(name, reward.kind);
        } else if (reward.kind == REWARD_ITEM) {
            const ItemInfo* item = items ? items->GetItem(reward.itemId) : nullptr;
            // Skipping here matters because name is reused between rounds: going on would print
            // the previous reward's name with this one's amount.
            if (!item) continue;
            name = item->name;
        } else {
            continue;
        }
        // The cast gives the variadic call the int that %d expects. An amount of 50 adds the name
        // and then "+50".
        text += name + FormatString("+%d", static_cast<int>(reward.amount));
    }
    return text;
}

} // namespace

void CCLoginLayer::OnSignInOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    SignInResult result;
    if (!SignInResult::Read(body, length, result)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    // Shown before the user is looked up, so the toast appears even without a current user; the
    // stored day and the log entry below do need one.
    ShowToast(SignInText(result).c_str());
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    user->SetInfoE(result.day);
    // Written together with the day, so that the user no longer carries a due sign-in once this
    // one has succeeded.
    user->SetInfoF(kNoSignInDue);
    CLocalLogMgr::GetInstance()->AddPersonLog(kPersonLogSignIn, "", 0, result.day);
}

void CCLoginLayer::OnSignInFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd, (void)subCmd, (void)body, (void)length;
    // Unlike the mission refusals below, this leaves the hall's busy state and its waiting mission
    // alone.
    ShowErrorBox(kSignInFailed);
}

// The hall disabled itself when it asked for the missions; a refusal is the answer, so the hall
// takes touches again and waits for no mission any more (nothing else would re-enable it).
void CCLoginLayer::EndRefusedMissionRequest() {
    // Without a pending mission the hall's enabled state is left as it is, so a refusal can't
    // re-enable a hall that was disabled for something else.
    if (!m_pHallView || !m_pHallView->IsMissionPending()) return;
    m_pHallView->SetWaitingMissionId(CCGameHallView::kNoWaitingMission);
    m_pHallView->SetHallEnabled(true);
}

void CCLoginLayer::OnMissionListFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd, (void)subCmd, (void)body, (void)length;
    ShowErrorBox(kMissionListFailed);
    RemoveBusyFromHallScene();
    EndRefusedMissionRequest();
}

void CCLoginLayer::OnMissionSubmitFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd, (void)subCmd, (void)body, (void)length;
    ShowErrorBox(kMissionSubmitFailed);
    RemoveBusyFromHallScene();
    EndRefusedMissionRequest();
}

void CCLoginLayer::OnRefreshLimitMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    (void)mainCmd, (void)subCmd, (void)body, (void)length;
    ShowErrorBox(kRefreshLimit);
    RemoveBusyFromHallScene();
    EndRefusedMissionRequest();
}

void CCLoginLayer::OnMissionList(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    MissionListUpdate update;
    if (!MissionListUpdate::Read(body, length, update)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    // All three parts are replaced before any view work, so the card and the strip below are made
    // when the user already holds the new missions.
    user->SetOfferedMissions(update.offered);
    user->SetQuads(update.quads);
    user->SetMissions(update.missions);

    if (m_pHallView) {
        // Read once up front: the id decides both whether a card is made and whether the wait is
        // cleared after the strip's update.
        const int waiting = m_pHallView->GetWaitingMissionId();
        CCNode* card = nullptr;
        if (waiting != CCGameHallView::kNoWaitingMission) {
            const HallScreenSeams& seams = GetHallScreenSeams();
            // Without a registered card maker there is no card, but the wait still ends below.
            card = seams.makeMissionCard ? seams.makeMissionCard(waiting) : nullptr;
        }
        m_pHallView->UpdateMissionStrip(0);
        if (waiting != CCGameHallView::kNoWaitingMission) {
            // Cleared whether or not a card was made, so the next list doesn't answer the same
            // wait again. addChild then makes the view hold the card.
            m_pHallView->SetWaitingMissionId(CCGameHallView::kNoWaitingMission);
            if (card) m_pHallView->addChild(card);
        }
    }
    RemoveBusyFromHallScene();
    // Comes last and outside the view's block, so the offered missions are taken up even when no
    // hall view exists.
    AcceptOfferedMissions();
}

void CCLoginLayer::OnMissionsRefreshed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    // The user comes first here because it decodes the body itself, in UpdateMission; without one
    // the body is neither read nor logged.
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    if (!user->UpdateMission(body, length)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    if (!m_pHallView) return;
    m_pHallView->UpdateMissionStrip(0);
    for (int type : kMissionTypes) {
        // Types are tried in order, 0 then 1, each on its own: if both have status 1, ShowMissions
        // runs twice, last for type 1.
        if (user->GetMissionStatusOfType(type) == 1) m_pHallView->ShowMissions(type);
    }
}

void CCLoginLayer::OnGiftListMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    std::vector<RewardEntry> rewards;
    if (!ReadGiftRewards(body, length, rewards)) {
        LogDropped(mainCmd, subCmd, length);
        return;
    }
    // The login layer itself is the parent passed on, so this needs no hall view.
    OpenGiftView(this, rewards);  // nothing for an empty list
}
