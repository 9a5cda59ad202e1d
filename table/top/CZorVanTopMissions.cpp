// The top bar's main and sub mission buttons: their badges, and accepting an offered mission.
#include <cstdlib>
#include <vector>

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "data/ManagerRegistry.h"
#include "data/mission/IMissionManager.h"
#include "table/top/CZorVanTop.h"
#include "table/top/TopBarMessageIds.h"
#include "table/top/TopBarServices.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/overlay/CCLoadingShadowLayer.h"

// Rebuilds the two mission buttons from the user's mission records and decides what a tap on
// either one does. A side that has a record opens that mission's card, while a side without one
// sends a request to accept an offered mission and remembers which button was tapped.
// RefreshMissionButtons has to run before ResumeMissionRequest, because the replayed tap opens the
// card only once the refresh has stored the new mission id. Buttons and badges hang under one
// holder layer, so a rebuild drops them together.
USING_NS_CC;

namespace {

constexpr int kMainKind = 0;
constexpr int kSubKind = 1;
constexpr int kBusyShadeZ = 11;
// Only the first two mission records can be the ones the bar shows.
constexpr int kRecordsLooked = 2;

IMissionManager* Missions() { return static_cast<IMissionManager*>(GetManager(MANAGER_MISSION)); }

// Statuses 1 and 0 have a picture; any other gives null, which AddMissionBadge turns into no badge
// and no pulse.
const char* StatusBadge(uint16_t status) {
    switch (status) {
    case 1: return "zorvan_done.png";
    case 0: return "zorvan_going.png";
    default: return nullptr;
    }
}

} // namespace

// Lists the matching ids first, then indexes the list with a random number modulo its size: with
// ids {4, 7, 9} and a random 8, 8 % 3 = 2 picks 9. Each call draws anew, so the id found during a
// refresh may differ from the one a later tap accepts.
int32_t CZorVanTop::PickOfferedMissionOfKind(int kind) {
    CGlobalData* global = CGlobalData::GetInstance();
    IMissionManager* missions = Missions();
    if (!global->HasUser() || !missions) return 0;
    std::vector<int32_t> ids;
    for (uint16_t id : global->GetUser()->GetOfferedMissions()) {
        const MissionInfo* info = missions->GetMission(id);
        if (info && info->type == kind) ids.push_back(id);
    }
    // An empty list has to leave here, since the modulo below would divide by zero.
    if (ids.empty()) return 0;
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    std::srand(static_cast<unsigned>(now.tv_usec));
    return ids[static_cast<size_t>(std::rand()) % ids.size()];
}

CCSprite* CZorVanTop::AddMissionBadge(const char* image, CCImageButton* button, float dx) {
    if (!image || !button) return nullptr;
    const float s = CGlobalData::GetInstance()->GetHeightScale();
    CCSprite* badge = CCSprite::create(image);
    if (!badge) return nullptr;
    badge->setAnchorPoint(ccp(0, 1));
    badge->setPosition(ccp(button->getPositionX() + dx * s, 763 * s));
    badge->setScale(s);
    m_pMissionHolder->addChild(badge);
    // The scale targets are absolute, not relative, so the button must rest at scale s: it grows
    // to 1.1 times s in 0.3 seconds and returns to s in 0.2.
    button->runAction(CCRepeatForever::create(
        CCSequence::create(CCScaleTo::create(0.3f, 1.1f * s), CCScaleTo::create(0.2f, s), nullptr)));
    return badge;
}

void CZorVanTop::RefreshMissionButtons(float) {
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->HasUser()) return;
    // From here on the rebuild is certain, so the retry schedule ends; the return above leaves it
    // running until there is a user.
    unschedule(schedule_selector(CZorVanTop::RefreshMissionButtons));
    if (m_pMissionHolder) removeChild(m_pMissionHolder, true);
    // These pointers are not retained, so they are cleared together with the holder whose children
    // they point to.
    m_pMainMissionButton = m_pSubMissionButton = nullptr;
    m_pMainBadge = m_pSubBadge = nullptr;
    m_pMissionHolder = CCMainLayer::create();
    addChild(m_pMissionHolder);

    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = global->GetHeightScale();
    m_pMainMissionButton = CCImageButton::createFromImage("zorvan_boy.png", this,
                                                          menu_selector(CZorVanTop::OnMainMission));
    m_pSubMissionButton = CCImageButton::createFromImage("zorvan_girl.png", this,
                                                         menu_selector(CZorVanTop::OnSubMission));
    const float xs[2] = {win.width / 2 - 237.5f * s, win.width / 2 - 139.5f * s};
    CCImageButton* buttons[2] = {m_pMainMissionButton, m_pSubMissionButton};
    for (int i = 0; i < 2; ++i) {
        if (!buttons[i]) continue;
        buttons[i]->setAnchorPoint(ccp(0.5f, 0.5f));
        buttons[i]->setPosition(ccp(xs[i], win.height - 49.5f * s));
        buttons[i]->setScale(s);
        m_pMissionHolder->addChild(buttons[i]);
    }

    m_nMainMissionId = m_nSubMissionId = 0;
    const char* mainBadge = nullptr;
    const char* subBadge = nullptr;
    IUser* user = global->GetUser();
    IMissionManager* missions = Missions();
    if (user->GetMissionCount() > 0 && missions) {
        const std::vector<MissionState> records = user->GetMissions();
        for (size_t i = 0; i < records.size() && i < static_cast<size_t>(kRecordsLooked); ++i) {
            const MissionInfo* info = missions->GetMission(records[i].missionId);
            if (!info) continue;
            // The first record of a side wins, and any type other than 0 counts as sub. Types 0
            // and 1 with statuses 1 and 0 give the main side the done badge and the sub side the
            // going badge. With two type 0 records the second is skipped and the sub id stays 0.
            int32_t& sideId = info->type == kMainKind ? m_nMainMissionId : m_nSubMissionId;
            if (sideId != 0) continue;
            sideId = records[i].missionId;
            (info->type == kMainKind ? mainBadge : subBadge) = StatusBadge(records[i].status);
        }
    }
    // Only the existence of an offer matters here. The picked id is dropped and the side's id
    // stays 0, which sends a tap down the accept path.
    if (m_nMainMissionId == 0 && PickOfferedMissionOfKind(kMainKind)) mainBadge = "zorvan_new.png";
    if (m_nSubMissionId == 0 && PickOfferedMissionOfKind(kSubKind)) subBadge = "zorvan_new.png";
    m_pMainBadge = AddMissionBadge(mainBadge, m_pMainMissionButton, 20);
    m_pSubBadge = AddMissionBadge(subBadge, m_pSubMissionButton, 25);
}

void CZorVanTop::OnMainMission(CCObject*) { OnMissionButton(kMainKind); }

void CZorVanTop::OnSubMission(CCObject*) { OnMissionButton(kSubKind); }

void CZorVanTop::OnMissionButton(int kind) {
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->HasUser()) return;
    CCNode* table = global->GetTableLayer();
    const int32_t shown = kind == kMainKind ? m_nMainMissionId : m_nSubMissionId;
    if (shown != 0) {
        CCNode* card = topbar::MakeMissionView(shown, TouchPriority::kScreen);
        if (card && table) table->addChild(card);
    } else {
        const int32_t id = PickOfferedMissionOfKind(kind);
        if (id == 0) return;
        // Two u16 values fill the four bytes exactly: a count of 1, then the id. The cast loses
        // nothing, because the offered ids are read as u16.
        uint8_t body[4];
        PacketBuffer accept(body, sizeof body);
        accept.AppendU16(1);
        accept.AppendU16(static_cast<uint16_t>(id));
        global->SendMsg(topmsg::kMainMission, topmsg::kSubAcceptMissions, accept.GetData(), accept.GetLength());
        if (table) {
            CCLoadingShadowLayer* shade = CCLoadingShadowLayer::create();
            if (shade) {
                shade->SetText("请稍等...");
                // ResumeMissionRequest finds the shade again by this tag on the same table layer.
                table->addChild(shade, kBusyShadeZ, kBusyShadeTag);
            }
        }
    }
    // One flag goes up and the other down, so a resume replays just the side tapped last.
    m_bMainPending = kind == kMainKind ? 1 : 0;
    m_bSubPending = kind == kMainKind ? 0 : 1;
}

void CZorVanTop::ResumeMissionRequest() {
    CCNode* table = CGlobalData::GetInstance()->GetTableLayer();
    if (table && table->getChildByTag(kBusyShadeTag)) table->removeChildByTag(kBusyShadeTag, true);
    if (m_bMainPending) {
        OnMainMission(nullptr);
    } else if (m_bSubPending) {
        OnSubMission(nullptr);
    }
}
