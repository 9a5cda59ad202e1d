// The hall's mission strip: a mark for the running or finished main and sub mission, or a "new"
// mark for a mission on offer, and the two buttons that accept the offer (50/2) or open the card.
#include <vector>

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/NumberUtil.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/mission/IMissionManager.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/StatsCodes.h"
#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallPageMessages.h"
#include "hall/lobby/HallScreenSeams.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/overlay/CCLoadingShadowLayer.h"

USING_NS_CC;

namespace {

const int kMainKind = 0;
const int kSubKind = 1;
const uint16_t kStatusDone = 1;
const uint16_t kStatusGoing = 0;
const float kStripX = 509.5f;  // left of the centre, times sy
const float kStripY = 134.5f;  // below the top, times sy
const GLubyte kStripOpacity = 128;
const float kButtonScale = 0.65f;
const CCPoint kMainButtonAt = {52.5f, 35.5f};
const CCPoint kSubButtonAt = {132.5f, 35.5f};
const CCPoint kMainMarkAt = {84.5f, 57.5f};
const CCPoint kSubMarkAt = {164.5f, 57.5f};
const float kMarkBig = 0.9f;
const float kMarkSmall = 0.8f;
const float kMarkStep = 0.2f;
const int kBusyZ = 11;
// "请稍等..." (GBK)
const char kPleaseWaitGbk[] = "\xc7\xeb\xc9\xd4\xb5\xc8...";

// The cast gives null when the registry holds nothing under this number or an object of another
// type, so callers test the result before they use it.
IMissionManager* Missions() { return dynamic_cast<IMissionManager*>(GetManager(MANAGER_MISSION)); }

// The position is in the strip background's own coordinates, so the mark moves and scales with it.
// A missing picture costs only the mark: it's logged and the rest of the strip still gets built.
void AddMark(CCNode* strip, const char* file, const CCPoint& at, int tag) {
    CCSprite* mark = CCSprite::create(file);
    if (!mark) {
        CCLog("hall: picture %s is missing", file);
        return;
    }
    mark->setPosition(at);
    mark->setScale(kMarkBig);
    // The pulse starts at 0.9, shrinks to 0.8 in 0.2 s and grows back in another 0.2 s, so one
    // round takes 0.4 s and ends at the scale it began with, without a jump.
    mark->runAction(CCRepeatForever::create(CCSequence::createWithTwoActions(CCScaleTo::create(kMarkStep, kMarkSmall),
                                                                             CCScaleTo::create(kMarkStep, kMarkBig))));
    strip->addChild(mark, 1, tag);
}

// A random offered mission of that type (through the program's random source), or 0.
int32_t PickOffered(IUser& user, IMissionManager* table, int type) {
    // Without the table no type can be looked up. 0 means "no offer" to both RebuildMissionStrip
    // and ShowMissionsOfKind.
    if (!table) return 0;
    std::vector<uint16_t> fitting;
    for (uint16_t id : user.GetOfferedMissions()) {
        const MissionInfo* info = table->GetMission(id);
        // Ids the table doesn't know are dropped here, so an offer always has an entry in the
        // table at the time it's picked.
        if (info && info->type == type) fitting.push_back(id);
    }
    if (fitting.empty()) return 0;
    return fitting[RandomInt(0, static_cast<int>(fitting.size()))];
}

} // namespace

// Builds the strip anew instead of updating it, and sets the ids and accepted flags that
// ShowMissionsOfKind reads on a click. Without a user it returns before touching anything, so an
// old strip stays as it is.
void CCGameHallView::RebuildMissionStrip() {
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->HasUser() ? global->GetUser() : nullptr;
    if (!user) return;
    // Cancelled first, so a timer that's still scheduled doesn't fire again after this rebuild.
    unschedule(schedule_selector(CCGameHallView::OnMissionTimer));
    m_bMissionShown = true;
    // The old background, buttons and marks are children of the strip and go with it. The field
    // gets a new value on the next line, so the stale pointer isn't used.
    if (m_pMissionStrip) m_pMissionStrip->removeFromParentAndCleanup(true);
    m_pMissionStrip = CCMainLayer::create();
    if (!m_pMissionStrip) return;
    m_pMissionGroup->addChild(m_pMissionStrip);

    const float sy = global->GetHeightScale();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCSprite* back = CCSprite::create("mission_sm_bg.png");
    if (!back) {
        CCLog("hall: picture mission_sm_bg.png is missing");
        return;
    }
    // With the anchor at the left middle, the position gives the left edge. In a window 1024 wide
    // with sy 1, that edge is at 512 - 509.5 = 2.5.
    back->setAnchorPoint(ccp(0, 0.5f));
    back->setPosition(ccp(win.width / 2 - kStripX * sy, win.height - kStripY * sy));
    back->setOpacity(kStripOpacity);
    // Scaling the background scales its children too, which is why the buttons and marks below use
    // positions without sy.
    back->setScale(sy);
    m_pMissionStrip->addChild(back, 0, kMissionStripTag);
    struct Button {
        const char* image;
        CCPoint at;
        SEL_MenuHandler handler;
    };
    const Button buttons[] = {
        {"mission_main_btn.png", kMainButtonAt, menu_selector(CCGameHallView::OnMainMissionClicked)},
        {"mission_sub_btn.png", kSubButtonAt, menu_selector(CCGameHallView::OnSubMissionClicked)},
    };
    for (const Button& b : buttons) {
        CButton* button = CButton::create(b.image);
        // A button whose picture can't be loaded is left out; the other one is still made.
        if (!button) continue;
        button->setPosition(b.at);
        button->setScale(kButtonScale);
        button->SetCallback(CButton::kEventClick, this, b.handler);
        back->addChild(button);
    }

    // The first two of the user's missions give the running ones. A mission the table lacks is
    // neither; a status other than done or going shows no mark.
    IMissionManager* table = Missions();
    bool mainFound = false, subFound = false;
    const std::vector<MissionState> missions = user->GetMissions();
    for (size_t i = 0; i < missions.size() && i < 2; ++i) {
        const MissionInfo* info = table ? table->GetMission(missions[i].missionId) : nullptr;
        if (!info) continue;
        // Every type other than main counts as sub here, while PickOffered wants an exact match.
        // If both entries are of one type, the second one's id replaces the first's.
        const bool main = info->type == kMainKind;
        if (main) {
            m_nCurrentMain = missions[i].missionId;
            mainFound = true;
        } else {
            m_nCurrentSub = missions[i].missionId;
            subFound = true;
        }
        const CCPoint at = main ? kMainMarkAt : kSubMarkAt;
        const int tag = main ? kMainMarkTag : kSubMarkTag;
        if (missions[i].status == kStatusDone) AddMark(back, "mission_done.png", at, tag);
        else if (missions[i].status == kStatusGoing) AddMark(back, "mission_going.png", at, tag);
    }
    // While a main mission is held, the earlier offer is kept but not used, as the accepted flag
    // is tested first. Otherwise each rebuild draws again, so the offer can change from one
    // rebuild to the next. The sub mission below follows the same rule.
    m_nOfferedMain = mainFound ? m_nOfferedMain : PickOffered(*user, table, kMainKind);
    if (!mainFound && m_nOfferedMain) AddMark(back, "mission_new.png", kMainMarkAt, kMainMarkTag);
    m_nOfferedSub = subFound ? m_nOfferedSub : PickOffered(*user, table, kSubKind);
    if (!subFound && m_nOfferedSub) AddMark(back, "mission_new.png", kSubMarkAt, kSubMarkTag);
    // Accepted means that the user holds such a mission, whatever its status: a finished one still
    // opens its card instead of asking for a new one.
    m_bMainAccepted = mainFound;
    m_bSubAccepted = subFound;
}

// Works on what the last RebuildMissionStrip stored: a held mission opens its card, an offer is
// sent for acceptance, and with neither the click does nothing.
void CCGameHallView::ShowMissionsOfKind(int kind) {
    if (!CheckConnection()) return;
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->GetUser()) return;
    const bool main = kind == kMainKind;
    const bool accepted = main ? m_bMainAccepted : m_bSubAccepted;
    const int32_t offered = main ? m_nOfferedMain : m_nOfferedSub;
    if (accepted) {
        const HallScreenSeams& seams = GetHallScreenSeams();
        CCNode* card = seams.makeMissionCard ? seams.makeMissionCard(main ? m_nCurrentMain : m_nCurrentSub) : nullptr;
        if (!card) {
            CCLog("hall: the mission card can't be made");
            return;
        }
        addChild(card);
        // Switched off only once the card stands; when no card could be made, the return above
        // leaves the hall usable.
        SetHallEnabled(false);
        return;
    }
    if (!offered) return;
    PacketBuffer body;
    // The body is two 16-bit values, 1 and the mission id, so offer 305 goes out as 1, 305. The
    // cast loses nothing, since offers come from a list of 16-bit ids.
    body.AppendU16(1);
    body.AppendU16(static_cast<uint16_t>(offered));
    global->SendMsg(hallpage::kMainTask, hallpage::kSubAcceptMissions, body.GetData(), body.GetLength());
    CountPlayerNumberImpl::GetInstance()->ReportEvent(main ? STATS_MAIN_MISSIONS_OPENED : STATS_SUB_MISSIONS_OPENED);
    // Only the waiting id is noted here. The accepted flag doesn't change until a rebuild finds
    // the mission among the user's own.
    SetWaitingMissionId(offered);
    // On the hall scene, where the answer's handler looks for it; without one on the root layer.
    CCNode* scene = global->GetHallLayer() ? global->GetHallLayer() : getParent();
    // A second overlay under the same tag is avoided, as removing by tag takes away just one
    // child.
    if (scene && !scene->getChildByTag(kBusyTag)) {
        if (CCLoadingShadowLayer* busy = CCLoadingShadowLayer::create()) {
            busy->SetText(GbkToUtf8(kPleaseWaitGbk).c_str());
            scene->addChild(busy, kBusyZ, kBusyTag);
        }
    }
    SetHallEnabled(false);
}

void CCGameHallView::ShowMainMissions() { ShowMissionsOfKind(kMainKind); }

void CCGameHallView::ShowSubMissions() { ShowMissionsOfKind(kSubKind); }

// The kind is checked here because ShowMissionsOfKind treats everything that isn't main as sub; an
// unknown kind, such as 2, must do nothing.
void CCGameHallView::ShowMissions(int kind) {
    if (kind == kMainKind) ShowMainMissions();
    else if (kind == kSubKind) ShowSubMissions();
}

void CCGameHallView::OnMainMissionClicked(CCObject* sender) {
    (void)sender;
    ShowMainMissions();
}

void CCGameHallView::OnSubMissionClicked(CCObject* sender) {
    (void)sender;
    ShowSubMissions();
}
