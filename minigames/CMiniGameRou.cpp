/*
 * Runs a prize wheel whose eight sectors come from an XML table. Spin takes one ticket or the gold
 * price from the local counts, sends the request and sets the arrow turning; OnSpinResult stores
 * the prize in m_current and its angle in m_nTargetAngle. CheckStop then lets the arrow slow down,
 * OnWheelStopped celebrates, and ResetAfterSpin hands the controls back and reloads the wealth.
 * m_bSpinRunning covers the whole spin up to that reset, while m_bSpinning is true only during the
 * free turning. If no result arrives, SpinTimedOut ends the spin instead. BuildView must have run
 * before a spin can start.
 */
#include "minigames/CMiniGameRou.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <tinyxml.h>

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/NumberUtil.h"
#include "data/DataFile.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "engine/SimpleAudioEngine.h"
#include "minigames/MiniGameMessages.h"
#include "minigames/MiniGameSeams.h"
#include "minigames/MiniGameSettings.h"
#include "ui/buttons/CButton.h"
#include "ui/clipping/CCClipRangeOff.h"
#include "ui/clipping/CCClipRangeOnEX.h"
#include "ui/layers/BackKey.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CTipBox.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {
// 抱歉,您游戏版本较低,奖品内容会和实际不符,\n请升级到最新版本。\n客服QQ:
const char kVersionTip[] =
    "\xe6\x8a\xb1\xe6\xad\x89,\xe6\x82\xa8\xe6\xb8\xb8\xe6\x88\x8f\xe7\x89\x88\xe6\x9c\xac\xe8\xbe\x83\xe4\xbd\x8e,"
    "\xe5\xa5\x96\xe5\x93\x81\xe5\x86\x85\xe5\xae\xb9\xe4\xbc\x9a\xe5\x92\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\x8d"
    "\xe7\xac\xa6,\n\xe8\xaf\xb7\xe5\x8d\x87\xe7\xba\xa7\xe5\x88\xb0\xe6\x9c\x80\xe6\x96\xb0\xe7\x89\x88\xe6\x9c\xac"
    "\xe3\x80\x82\n\xe5\xae\xa2\xe6\x9c\x8dQQ:";
// 恭喜你获得道具奖励，稍后请到背包查看！^_^\n如有疑问请联系客服\nQQ:
const char kItemTip[] =
    "\xe6\x81\xad\xe5\x96\x9c\xe4\xbd\xa0\xe8\x8e\xb7\xe5\xbe\x97\xe9\x81\x93\xe5\x85\xb7\xe5\xa5\x96\xe5\x8a\xb1"
    "\xef\xbc\x8c\xe7\xa8\x8d\xe5\x90\x8e\xe8\xaf\xb7\xe5\x88\xb0\xe8\x83\x8c\xe5\x8c\x85\xe6\x9f\xa5\xe7\x9c\x8b"
    "\xef\xbc\x81^_^\n\xe5\xa6\x82\xe6\x9c\x89\xe7\x96\x91\xe9\x97\xae\xe8\xaf\xb7\xe8\x81\x94\xe7\xb3\xbb\xe5\xae"
    "\xa2\xe6\x9c\x8d\nQQ:";
// 您可将元宝兑换为金币后，继续游戏。
const char kExchangeText[] =
    "\xe6\x82\xa8\xe5\x8f\xaf\xe5\xb0\x86\xe5\x85\x83\xe5\xae\x9d\xe5\x85\x91\xe6\x8d\xa2\xe4\xb8\xba\xe9\x87\x91"
    "\xe5\xb8\x81\xe5\x90\x8e\xef\xbc\x8c\xe7\xbb\xa7\xe7\xbb\xad\xe6\xb8\xb8\xe6\x88\x8f\xe3\x80\x82";
// 您可通过充值金币后，继续游戏。
const char kRechargeText[] =
    "\xe6\x82\xa8\xe5\x8f\xaf\xe9\x80\x9a\xe8\xbf\x87\xe5\x85\x85\xe5\x80\xbc\xe9\x87\x91\xe5\xb8\x81\xe5\x90\x8e"
    "\xef\xbc\x8c\xe7\xbb\xa7\xe7\xbb\xad\xe6\xb8\xb8\xe6\x88\x8f\xe3\x80\x82";

// Shared by the lamp and light blinking and by the delay before BuildView.
const float kTimerStep = 0.1f;
const float kTickerSpeed = 25;
const float kTickerTop = 220;
const float kTickerBottom = -20;
const float kTickerPace = 1.2f;
const float kCoinFall = 2400;
const int kPopupZ = 20;
// Serves both as the balance a player must exceed to be offered the exchange and as the number of
// ingots that offer converts.
const int32_t kExchangeIngots = 1000;
const ccColor3B kGoldColour = {255, 215, 0};
const ccColor3B kPanelColour = {45, 38, 51};
const uint16_t kMainCurrency = 53;
const uint16_t kSubExchangeIngots = 6;

SimpleAudioEngine* audio() { return SimpleAudioEngine::sharedEngine(); }

// Null when nobody is signed in, so callers check the result before reading wealth or an ID.
IUser* signedInUser() {
    CGlobalData* g = CGlobalData::GetInstance();
    return g->HasUser() ? g->GetUser() : nullptr;
}

// The cast gives null when the registry has no item manager, and the callers then go without item
// icons.
IItemManager* itemManager() { return dynamic_cast<IItemManager*>(GetManager(MANAGER_ITEM)); }

// Looks in the frame cache first, because a picture packed into a loaded sheet is found by its
// frame name; any other name goes to CButton::create.
CButton* makeButton(const char* name) {
    if (CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
        return CButton::createWithSpriteFrameNames(name);
    }
    return CButton::create(name);
}

std::string number(int64_t v) { return std::to_string(v); }

// The point p of the wheel turned about its centre c by `degrees` clockwise.
CCPoint turned(const CCPoint& p, const CCPoint& c, float degrees) {
    // The formula below turns anticlockwise, while node rotation in cocos2d-x is clockwise, hence
    // the minus sign. A point 160 above the centre turned by 90 gives cos 0 and sin -1, so it
    // lands 160 to the right.
    const float a = -degrees * 3.14159265f / 180;
    const float dx = p.x - c.x, dy = p.y - c.y;
    return ccp(c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a));
}
} // namespace

// The view pointers stay null until BuildView or a first spin fills them, so methods that may run
// earlier test them.
CMiniGameRou::CMiniGameRou()
    : m_pWheel(nullptr),
      m_pSectorLight(nullptr),
      m_pArrow(nullptr),
      m_pSectorIcons{},
      m_pPrizeEffect(nullptr),
      m_pFlyingIcon(nullptr),
      m_pGoldLabel(nullptr),
      m_pTicketLabel(nullptr),
      m_pTickerLayer(nullptr),
      m_pCoinLayer(nullptr),
      m_pSpinButton(nullptr),
      m_pReturnButton(nullptr),
      m_nTargetAngle(0),
      m_nKind(0),
      m_nGold(0),
      m_nTickets(0),
      m_fTickerTimer(0),
      m_nStopCounter(0),
      m_bSpinning(false),
      m_bSpinRunning(false),
      m_bOwnWinPending(false),
      m_bResultReceived(false),
      m_bClosing(false),
      m_uRunSound(0) {}

CMiniGameRou::~CMiniGameRou() { MiniGameStage::Teardown(false); }

CMiniGameRou* CMiniGameRou::create(int32_t initialGold, int32_t kind) {
    return CreateAutoreleased(new CMiniGameRou(), [&](CMiniGameRou* g) { return g->init(initialGold, kind); });
}

bool CMiniGameRou::init(int32_t initialGold, int32_t kind) {
    // Failing here leaves before any timer is scheduled or the music starts.
    if (!CCInterfaceFrameLayer::init()) return false;
    setOpacity(0);
    // A starting value only: readWealth replaces it in BuildView when a user is signed in.
    m_nGold = initialGold;
    m_nKind = kind;
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("miniguess.plist");
    m_stage.Build(this);
    schedule(schedule_selector(CMiniGameRou::BlinkLamps), kTimerStep);
    // The lamps already blink while the rest of the view is still to be built. Until BuildView has
    // run there is no wheel, arrow or button.
    scheduleOnce(schedule_selector(CMiniGameRou::BuildView), kTimerStep);
    audio()->playBackgroundMusic("roulette_bg.mp3", true);
    return true;
}

// Close calls the handler just before it removes the layer. With a null target or handler that
// call is skipped.
void CMiniGameRou::SetCloseCallback(CCObject* target, SEL_CallFunc handler) {
    m_callback.target = target;
    m_callback.handler = handler;
}

void CMiniGameRou::LoadPrizes() {
    // Starts from a fresh table, so that a missing or unreadable file can't leave prizes of an
    // earlier load behind.
    m_table = RouletteTable();
    TiXmlDocument doc;
    if (!LoadXmlFile(DataFilePath("minigameclient.xml"), doc, false) || !doc.RootElement()) return;
    m_table.Read(doc.RootElement()->FirstChildElement("MiniGameRoulette"));
}

// Takes the wealth from the signed-in user and leaves the local counts alone when there is none.
// The flag decides what a list without a ticket entry means: false sets the tickets to 0, true
// keeps the local count. After the last ticket is spent the local count is 0, and with true it
// stays 0 if the entry has gone from the list.
void CMiniGameRou::readWealth(bool keepTicketsWhenUnlisted) {
    IUser* user = signedInUser();
    if (!user) return;
    bool listed = false;
    int32_t tickets = 0;
    for (const ItemCount& item : user->GetItems()) {
        if (item.itemId == kTicketItem) {
            tickets = item.count;
            listed = true;
            break;
        }
    }
    if (listed || !keepTicketsWhenUnlisted) m_nTickets = tickets;
    m_nGold = user->GetGold();
}

void CMiniGameRou::showWealth() {
    if (m_pTicketLabel) m_pTicketLabel->setString(number(m_nTickets).c_str());
    if (m_pGoldLabel) m_pGoldLabel->setString(number(m_nGold).c_str());
}

void CMiniGameRou::BuildView(float dt) {
    (void)dt;
    // The wheel marks the view as built, so a second call adds nothing.
    if (m_pWheel) return;
    // Must come first: the sector icons, the notes, the spin button's state and the ticker below
    // all read m_table.
    LoadPrizes();
    m_pFrameNode = m_stage.MakeContentNode(this);
    CCNode* content = m_pFrameNode;

    if (CSprite9Grid* winners = CSprite9Grid::create("miniguess_framebg_", CCSize(350, 280))) {
        winners->setPosition(ccp(200, 480));
        content->addChild(winners);
        // Clipping works by draw order. The start node, the ticker layer and the end node share z
        // 1 and are drawn in the order they are added, so only the ticker is cut to 350 x 190. The
        // title at z 2 is drawn after clipping has ended.
        CCClipRangeOnEX* clip = CCClipRangeOnEX::create(350, 190);
        if (clip) {
            clip->setPosition(ccp(175, 120));
            winners->addChild(clip, 1);
        }
        m_pTickerLayer = CCNode::create();
        winners->addChild(m_pTickerLayer, 1);
        winners->addChild(CCClipRangeOff::create(), 1);
        if (CCSprite* title = MiniGameStage::MakeSprite("mgame_prize_label.png")) {
            title->setPosition(ccp(175, 235));
            winners->addChild(title, 2);
        }
    }

    m_pWheel = MiniGameStage::MakeSprite("mgame_roulette_bg.png");
    // An empty sprite stands in for a missing picture, so the code below and the later spin still
    // have a node to work on.
    if (!m_pWheel) m_pWheel = CCSprite::create();
    m_pWheel->setPosition(ccp(670, 390));
    content->addChild(m_pWheel);
    const CCSize w = m_pWheel->getContentSize();
    const CCPoint c = ccp(w.width / 2, w.height / 2);
    m_pSectorLight = MiniGameStage::MakeSprite("mgame_roulette_light.png");
    if (m_pSectorLight) {
        // The anchor at the middle of the lower edge, placed on the wheel's centre, makes a
        // rotation swing the light round the hub. The arrow further down is set up the same way.
        m_pSectorLight->setAnchorPoint(ccp(0.5f, 0));
        m_pSectorLight->setPosition(c);
        m_pWheel->addChild(m_pSectorLight);
    }
    if (CCSprite* hub = MiniGameStage::MakeSprite("mgame_roulette_mid.png")) {
        hub->setPosition(c);
        m_pWheel->addChild(hub);
    }
    PlacePrizes();
    m_pArrow = MiniGameStage::MakeSprite("mgame_roulette_arrow.png");
    if (!m_pArrow) m_pArrow = CCSprite::create();
    m_pArrow->setAnchorPoint(ccp(0.5f, 0));
    m_pArrow->setPosition(c);
    m_pWheel->addChild(m_pArrow);
    if (CCSprite* cap = MiniGameStage::MakeSprite("mgame_roulette_midup.png")) {
        cap->setPosition(c);
        m_pWheel->addChild(cap);
    }

    // Here a missing ticket entry means no tickets, as there is no earlier local count worth
    // keeping.
    readWealth(false);
    if (CSprite9Grid* money = CSprite9Grid::create("bg9grid_color1_", CCSize(200, 100))) {
        money->setPosition(ccp(240, 670));
        money->setColor(kPanelColour);
        money->setOpacity(128);
        content->addChild(money);
        IItemManager* items = itemManager();
        const char* ticketIcon = items ? items->GetItemIcon(kTicketItem) : nullptr;
        if (CCSprite* icon = ticketIcon ? CCSprite::create(ticketIcon) : nullptr) {
            icon->setScale(0.35f);
            icon->setPosition(ccp(30, 75));
            money->addChild(icon, 1);
        }
        if (CCSprite* icon = MiniGameStage::MakeSprite("public_asset_gold_icon.png")) {
            icon->setScale(0.35f);
            icon->setPosition(ccp(30, 25));
            money->addChild(icon, 1);
        }
        m_pTicketLabel = CCLabelTTF::create(number(m_nTickets).c_str(), "Arial-BoldMT", 25);
        m_pGoldLabel = CCLabelTTF::create(number(m_nGold).c_str(), "Arial-BoldMT", 25);
        CCLabelTTF* labels[2] = {m_pTicketLabel, m_pGoldLabel};
        for (int i = 0; i < 2; ++i) {
            labels[i]->setAnchorPoint(ccp(0, 0.5f));
            labels[i]->setHorizontalAlignment(kCCTextAlignmentLeft);
            labels[i]->setColor(kGoldColour);
            labels[i]->setPosition(ccp(65, i == 0 ? 75 : 25));
            money->addChild(labels[i], 1);
        }
    }

    if (CSprite9Grid* notes = CSprite9Grid::create("bg9grid_color1_", CCSize(600, 80))) {
        notes->setPosition(ccp(512, 75));
        notes->setColor(kPanelColour);
        notes->setOpacity(128);
        content->addChild(notes);
        float y = 60;
        for (const std::string& line : m_table.notes) {
            CCLabelTTF* label = CCLabelTTF::create(line.c_str(), "Arial-BoldMT", 25);
            label->setPosition(ccp(300, y));
            notes->addChild(label, 1);
            y -= 30;
        }
    }

    m_pSpinButton = makeButton("mgame_actionbt.png");
    m_pSpinButton->setPosition(ccp(260, 165));
    m_pSpinButton->SetCallback(CButton::kEventClick, this, menu_selector(CMiniGameRou::Spin));
    content->addChild(m_pSpinButton, 1);
    m_pReturnButton = makeButton("mgame_returnbt.png");
    m_pReturnButton->setPosition(ccp(855, 690));
    m_pReturnButton->SetCallback(CButton::kEventClick, this, menu_selector(CMiniGameRou::OnReturn));
    content->addChild(m_pReturnButton, 1);

    if (m_table.IsComplete()) {
        startPulse();
    } else {
        // A wheel with empty sectors can't show where a prize lies.
        m_pSpinButton->SetEnabled(false);
    }
    // Fills the ticker at once with nine lines, at -20, 10, 40 and so on up to 220, instead of
    // letting it start empty.
    for (float y = kTickerBottom; y <= kTickerTop; y += 30) AddWinnerLine(y);
    // Without prizes update never runs, so the ticker stands still and the light does not follow
    // the arrow.
    if (!m_table.prizes.empty()) scheduleUpdate();
}

void CMiniGameRou::PlacePrizes() {
    if (!m_pWheel) return;
    const CCSize w = m_pWheel->getContentSize();
    const CCPoint c = ccp(w.width / 2, w.height / 2);
    IItemManager* items = itemManager();
    // The cap keeps the index within m_pSectorIcons, even when the table lists more prizes than
    // there are sectors.
    const size_t n = std::min<size_t>(m_table.prizes.size(), RouletteTable::kSectors);
    for (size_t i = 0; i < n; ++i) {
        const RoulettePrize& p = m_table.prizes[i];
        // Sector 0 is at the top and the others follow clockwise. On a wheel 500 high the icon
        // starts at 410, which is 160 above the centre; for i = 2 the angle is 90, so it ends up
        // 160 to the right of the centre.
        const float angle = 45.0f * static_cast<float>(i);
        CCSprite* icon = nullptr;
        switch (p.type) {
        case RoulettePrize::kGold: icon = MiniGameStage::MakeSprite("public_asset_gold_icon.png"); break;
        case RoulettePrize::kIngots: icon = MiniGameStage::MakeSprite("public_asset_stone_icon.png"); break;
        case RoulettePrize::kExperience: icon = MiniGameStage::MakeSprite("public_asset_exp.png"); break;
        case RoulettePrize::kItem: {
            const char* file = items ? items->GetItemIcon(p.param1) : nullptr;
            if (file && *file) icon = CCSprite::create(file);
            break;
        }
        default: break;
        }
        // An unknown type or an item without an icon still gets a node, so the sector's slot in
        // m_pSectorIcons is filled.
        if (!icon) icon = CCSprite::create();
        icon->setRotation(angle);
        icon->setAnchorPoint(ccp(0.5f, 0.5f));
        icon->setPosition(turned(ccp(w.width / 2, 0.82f * w.height), c, angle));
        m_pWheel->addChild(icon, 1);
        m_pSectorIcons[i] = icon;
        CCLabelTTF* count = CCLabelTTF::create(number(p.count).c_str(), "Arial", 28);
        count->setRotation(angle);
        count->setPosition(turned(ccp(w.width / 2, 0.72f * w.height), c, angle));
        m_pWheel->addChild(count, 1);
    }
}

// Old actions are stopped and the scale is set back first, because Spin can halt the pulse halfway
// through a swing and leave the button slightly enlarged.
void CMiniGameRou::startPulse() {
    if (!m_pSpinButton) return;
    m_pSpinButton->stopAllActions();
    m_pSpinButton->setScale(1.0f);
    m_pSpinButton->runAction(CCRepeatForever::create(
        CCSequence::create(CCScaleTo::create(0.2f, 1.1f), CCScaleTo::create(0.2f, 1.0f), nullptr)));
}

void CMiniGameRou::update(float dt) {
    if (m_pArrow && m_pSectorLight) {
        // Adding half a sector before the division rounds to the nearest one: at 50 degrees 72 /
        // 45 gives sector 1 and the light goes to 45, at 80 degrees 102 / 45 gives sector 2 and it
        // goes to 90. The arrow's rotation may exceed 360; the light then has the same extra
        // turns.
        const int sector = static_cast<int>(m_pArrow->getRotation() + 22.5f) / 45;
        m_pSectorLight->setRotation(static_cast<float>(sector * 45));
    }
    for (size_t i = 0; i < m_tickerLines.size();) {
        CCLabelTTF* line = m_tickerLines[i];
        line->setPositionY(line->getPositionY() + kTickerSpeed * dt);
        if (line->getPositionY() > kTickerTop) {
            line->removeFromParentAndCleanup(true);
            // The removed label may be freed, so its pointer has to leave the list in the same
            // step. The index stays put because the next line moves into this place.
            m_tickerLines.erase(m_tickerLines.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    m_fTickerTimer += dt;
    if (m_fTickerTimer > kTickerPace) {
        m_fTickerTimer = 0;
        AddWinnerLine(kTickerBottom);
    }
}

void CMiniGameRou::AddWinnerLine(float y) {
    if (!m_pTickerLayer) return;
    std::string text;
    ccColor3B colour = ccc3(255, 255, 255);
    // The player's own win takes the next free ticker line, in gold, and clearing the flag shows
    // it just once.
    if (m_bOwnWinPending) {
        IUser* user = signedInUser();
        char head[32];
        std::snprintf(head, sizeof head, "ID:%d ", user ? user->GetUserId() : 0);
        text = head + m_current.prizeName;
        colour = kGoldColour;
        m_bOwnWinPending = false;
    } else {
        // All other lines are made up locally: a random number padded to three digits, such as
        // 007, and a prize drawn by PickByChance. A negative pick leaves the line with the ID
        // alone.
        const int pick = m_table.PickByChance(RandomInt(0, 100));
        char head[32];
        std::snprintf(head, sizeof head, "ID:5***%.3d  ", RandomInt(0, 999));
        text = head;
        if (pick >= 0) text += m_table.prizes[static_cast<size_t>(pick)].prizeName;
    }
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Arial-BoldMT", 20);
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setHorizontalAlignment(kCCTextAlignmentLeft);
    label->setColor(colour);
    label->setPosition(ccp(50, y));
    m_pTickerLayer->addChild(label);
    m_tickerLines.push_back(label);
}

bool CMiniGameRou::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    // Claims every touch that reaches this layer.
    return true;
}

void CMiniGameRou::keyBackClicked() {
    // The close routine tells the hall itself; telling it here as well would count the close twice.
    HandleBackKey(this, [this] { Close(); });
}

void CMiniGameRou::BlinkLamps(float dt) {
    (void)dt;
    m_stage.BlinkLamps();
}

// The spin button comes back only with a complete table. The keypad is switched too, so during a
// spin neither the return button nor the back key can close the layer.
void CMiniGameRou::setControlsEnabled(bool enabled) {
    if (m_pSpinButton) m_pSpinButton->SetEnabled(enabled && m_table.IsComplete());
    if (m_pReturnButton) m_pReturnButton->SetEnabled(enabled);
    setKeypadEnabled(enabled);
}

void CMiniGameRou::Spin(CCObject* sender) {
    (void)sender;
    if (m_bSpinRunning || !m_table.IsComplete()) return;
    bool paid = false;
    // A ticket is used before gold. The counts lowered here are a local preview; ResetAfterSpin
    // later replaces them from the user's data.
    if (m_nTickets >= 1) {
        --m_nTickets;
        paid = true;
    } else if (m_nGold < minigame::kSpinPrice) {
        IUser* user = signedInUser();
        // The exchange is offered only above the limit: 1001 ingots lead to the exchange prompt,
        // exactly 1000 to the recharge prompt.
        if (user && user->GetYuanbao() > kExchangeIngots) ShowNoMoney(1, kExchangeIngots);
        else ShowNoMoney(0, minigame::kSpinPrice);
    } else {
        m_nGold -= minigame::kSpinPrice;
        paid = true;
    }
    if (paid) {
        showWealth();
        // The request has the same content whether a ticket or gold was taken.
        MiniGameRequest request;
        request.gameCode = minigame::kRouletteCode;
        request.kind = 0;
        request.stake = minigame::kSpinPrice;
        request.Send(minigame::kSubSpin);
        // These three must be set before the wheel runs: the first blocks a second spin, the
        // others make CheckStop wait for this spin's own result.
        m_bSpinRunning = true;
        m_bResultReceived = false;
        m_nStopCounter = 0;
        schedule(schedule_selector(CMiniGameRou::CheckStop), 1.0f);
        scheduleOnce(schedule_selector(CMiniGameRou::SpinTimedOut), kSpinTimeout);
        RunWheel();
        if (m_pSpinButton) m_pSpinButton->stopAllActions();
        setControlsEnabled(false);
        m_uRunSound = audio()->playEffect("roulette_run.mp3", true);
    }
    MiniGameStage::LoadEffectResources();
    // Made by the first press that gets this far and kept for later spins; ResetAfterSpin only
    // hides and empties the coin layer.
    if (!m_pCoinLayer) {
        m_pCoinLayer = MiniGameStage::MakeCoinLayer(this);
        m_stage.MakeEffects(this);
    }
}

// Works as a switch, called twice per spin: Spin's call starts the endless turning, CheckStop's
// call begins the slowdown towards m_nTargetAngle.
void CMiniGameRou::RunWheel() {
    if (!m_pArrow) return;
    if (!m_bSpinning) {
        m_bSpinning = true;
        // 6480 degrees in 3 seconds is six turns a second.
        m_pArrow->runAction(CCRepeatForever::create(CCRotateBy::create(3.0f, 6480)));
        return;
    }
    m_bSpinning = false;
    m_pArrow->stopAllActions();
    const float r = m_pArrow->getRotation();
    // The rest of the current turn, which brings the arrow back to the top before the target is
    // added. With r = 725 and a target of 90, x is 355 and the arrow turns 355 + 90 + 1080 = 1525
    // further, to 2250, which is six full turns plus 90.
    const float x = static_cast<float>(360 - (static_cast<int>(r) % 360));
    // Varies the stopping point. Ten degrees either way stays within the 22.5 degrees on each side
    // of a sector's middle, so the light still picks the intended sector.
    const float delta = RandomFloat(-10, 10);
    m_pArrow->runAction(CCSequence::create(
        CCEaseSineOut::create(CCRotateBy::create(2.0f, x + static_cast<float>(m_nTargetAngle + 1080) + delta)),
        CCCallFunc::create(this, callfunc_selector(CMiniGameRou::OnWheelStopped)), nullptr));
    unschedule(schedule_selector(CMiniGameRou::CheckStop));
}

void CMiniGameRou::CheckStop(float dt) {
    (void)dt;
    if (!m_bSpinning) return;
    // Ticks count only once the result is in. The third one starts the slowdown, so the arrow
    // keeps its full speed for another two to three seconds after the result.
    if (m_bResultReceived) ++m_nStopCounter;
    if (m_nStopCounter > 2) RunWheel();
}

void CMiniGameRou::OnSpinResult(const uint8_t* body, size_t length) {
    // Only the spin that is turning takes a result, and only its first.
    if (!m_bSpinning || m_bResultReceived || m_bClosing) return;
    MiniGameResult result;
    // An unreadable body is dropped with the timeout still running, so a later readable one can be
    // taken.
    if (!result.ReadRoulette(body, length)) return;
    // A timeout left scheduled could fire during the next spin and end it early.
    unschedule(schedule_selector(CMiniGameRou::SpinTimedOut));
    m_current.type = static_cast<int32_t>(result.prizeType);
    m_current.param1 = static_cast<int32_t>(result.itemId);
    m_current.count = static_cast<int32_t>(result.count);
    m_bResultReceived = true;
    const int match = m_table.Match(result.prizeType, result.itemId, result.count);
    if (match >= 0) {
        const RoulettePrize& p = m_table.prizes[static_cast<size_t>(match)];
        // Ids count from 1, so id 3 gives 90 degrees. This agrees with PlacePrizes, which places
        // by list position, only as long as the ids follow the order of the list.
        m_nTargetAngle = p.id * 45 - 45;
        m_current.id = match + 1;
        m_current.playAction = p.playAction;
        m_current.prizeName = p.prizeName;
        return;
    }
    // A prize this table does not list: the arrow aims at the second sector, and the ticker and the
    // stop speak of that sector's prize, which is not celebrated.
    const RoulettePrize& aimed = m_table.prizes[1];
    m_nTargetAngle = aimed.id * 45 - 45;
    m_current.id = 2;
    // With count and playAction at 0 both branches of OnWheelStopped are passed over, whatever
    // type the server sent.
    m_current.count = 0;
    m_current.playAction = 0;
    m_current.prizeName = aimed.prizeName;
    showTip(std::string(kVersionTip) + GetMiniGameSettings().serviceQQ, false);
}

void CMiniGameRou::showTip(const std::string& text, bool placed) {
    CTipBox* tip = CTipBox::create(text.c_str(), "miniguess_framebg_", CTipBox::kContentText, 35);
    if (!tip) return;
    if (placed) {
        tip->SetMargins(15, 15, 15, 15);
        tip->Relayout();
        tip->setOpacity(0);
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        if (tip->GetFrame()) tip->GetFrame()->setPosition(ccp(win.width / 2, 0.3f * win.height));
    }
    addChild(tip, kPopupZ);
}

// Celebrates an item with its icon and a gold prize with coins, each only if the table asks for it
// through playAction. Every other prize ends quietly, but the reset, the end of the running sound
// and the ticker line follow in all cases.
void CMiniGameRou::OnWheelStopped() {
    if (m_current.type == RoulettePrize::kItem && m_current.playAction != 0) {
        audio()->playEffect("roulette_get_item.mp3");
        m_stage.StartCelebration();
        schedule(schedule_selector(CMiniGameRou::BlinkLight), kTimerStep);
        ShowPrize();
    } else if (m_current.type == RoulettePrize::kGold && m_current.playAction != 0 && m_current.count != 0) {
        audio()->playEffect("roulette_get_cent.mp3");
        m_stage.StartCelebration();
        schedule(schedule_selector(CMiniGameRou::BlinkLight), kTimerStep);
        RainCoins();
    }
    // Leaves 3 seconds for the celebration. The controls stay locked until then.
    scheduleOnce(schedule_selector(CMiniGameRou::ResetAfterSpin), 3.0f);
    audio()->stopEffect(m_uRunSound);
    m_bOwnWinPending = true;
}

void CMiniGameRou::ShowPrize() {
    if (!m_pWheel) return;
    const CCSize w = m_pWheel->getContentSize();
    const CCPoint c = ccp(w.width / 2, w.height / 2);
    // Built hidden and already rotating; ShowPrizeEffect reveals it when the flying icon arrives
    // at the centre.
    if (!m_pPrizeEffect) {
        m_pPrizeEffect = MiniGameStage::MakeSprite("mgame_pirze_effict.png");
        if (m_pPrizeEffect) {
            m_pPrizeEffect->setScale(1.5f);
            m_pPrizeEffect->setPosition(c);
            m_pPrizeEffect->setVisible(false);
            m_pPrizeEffect->runAction(CCRepeatForever::create(CCRotateBy::create(0.2f, 360)));
            m_pWheel->addChild(m_pPrizeEffect, 2);
        }
    }
    CCSprite* sector = GetSectorIcon(m_current.id - 1);
    if (sector && !m_pFlyingIcon) {
        // A copy flies, so the sector keeps its own icon. It starts with the same place, angle and
        // scale and in half a second moves to the centre, grows 2.5 times and turns upright.
        m_pFlyingIcon = CCSprite::createWithTexture(sector->getTexture(), sector->getTextureRect());
        m_pFlyingIcon->setRotation(sector->getRotation());
        m_pFlyingIcon->setPosition(sector->getPosition());
        m_pFlyingIcon->setScale(sector->getScale());
        m_pWheel->addChild(m_pFlyingIcon, 3);
        m_pFlyingIcon->runAction(CCSequence::create(
            CCSpawn::create(CCMoveTo::create(0.5f, c), CCScaleBy::create(0.5f, 2.5f), CCRotateTo::create(0.5f, 0), nullptr),
            CCCallFunc::create(this, callfunc_selector(CMiniGameRou::ShowPrizeEffect)), nullptr));
    }
    if (m_current.id != 2) {
        const MiniGameSettings& settings = GetMiniGameSettings();
        showTip(std::string(kItemTip) + settings.serviceQQ + " TEL:" + settings.serviceTel, true);
    }
}

void CMiniGameRou::ShowPrizeEffect() {
    if (m_pPrizeEffect) m_pPrizeEffect->setVisible(true);
}

void CMiniGameRou::RainCoins() { MiniGameStage::RainCoins(m_pCoinLayer, kCoinFall); }

void CMiniGameRou::BlinkLight(float dt) {
    (void)dt;
    m_stage.BlinkLight();
}

void CMiniGameRou::ResetAfterSpin(float dt) {
    (void)dt;
    m_bSpinRunning = false;
    m_bResultReceived = false;
    setControlsEnabled(true);
    startPulse();
    // startPulse does not look at the table, so the pulse is stopped again when the button is
    // disabled for an incomplete one.
    if (!m_table.IsComplete() && m_pSpinButton) m_pSpinButton->stopAllActions();
    if (m_pCoinLayer) {
        m_pCoinLayer->setVisible(false);
        m_pCoinLayer->removeAllChildrenWithCleanup(true);
    }
    if (m_pPrizeEffect) {
        m_pPrizeEffect->removeFromParentAndCleanup(true);
        // Clearing this pointer and m_pFlyingIcon below lets ShowPrize build both anew for the
        // next prize; a stale pointer would make it skip them.
        m_pPrizeEffect = nullptr;
    }
    if (m_pFlyingIcon) {
        m_pFlyingIcon->removeFromParentAndCleanup(true);
        m_pFlyingIcon = nullptr;
    }
    m_stage.StopCelebration();
    // Gold is taken from the user's data, while the local ticket count survives if the list has no
    // ticket entry.
    readWealth(true);
    showWealth();
    unschedule(schedule_selector(CMiniGameRou::BlinkLight));
}

void CMiniGameRou::SpinTimedOut(float dt) {
    // No result in time: the wheel stops where it is and the player gets the screen back, with the
    // wealth as the server last reported it.
    if (!m_bSpinning || m_bResultReceived) return;
    // From here a late result is ignored, because OnSpinResult takes one only while this flag is
    // set. OnWheelStopped is not reached, so there is no celebration and no ticker line.
    m_bSpinning = false;
    if (m_pArrow) m_pArrow->stopAllActions();
    unschedule(schedule_selector(CMiniGameRou::CheckStop));
    audio()->stopEffect(m_uRunSound);
    ResetAfterSpin(dt);
}

// Updates the gold alone; unlike readWealth it leaves the tickets untouched.
void CMiniGameRou::RefreshGold() {
    IUser* user = signedInUser();
    if (!user) return;
    m_nGold = user->GetGold();
    if (m_pGoldLabel) m_pGoldLabel->setString(number(m_nGold).c_str());
}

void CMiniGameRou::ShowNoMoney(int canExchange, int32_t amount) {
    const MiniGameSeams& seams = GetMiniGameSeams();
    // Without a registered prompt maker a player short of money simply gets no prompt.
    if (!seams.makeChargeTip) return;
    retain();
    CCNode* prompt = seams.makeChargeTip(
        canExchange ? 1 : 0, amount, canExchange ? kExchangeText : kRechargeText,
        [this](int32_t value) { OnExchange(value); }, [this](int32_t value) { OnRecharge(value); });
    release();
    if (prompt) addChild(prompt, kPopupZ);
}

void CMiniGameRou::OnExchange(int32_t amount) {
    IUser* user = signedInUser();
    // The balance is checked again, since it may have changed while the prompt was open.
    if (!user || user->GetYuanbao() < amount) return;
    uint8_t body[4];
    PacketBuffer buffer(body, sizeof body);
    if (buffer.AppendI32(amount)) CGlobalData::GetInstance()->SendMsg(kMainCurrency, kSubExchangeIngots, body, 4);
}

void CMiniGameRou::OnRecharge(int32_t amount) {
    const MiniGameSeams& seams = GetMiniGameSeams();
    // Turns a gold amount into a number of spin prices: one price gives 1, and anything less gives
    // 0 through the integer division.
    if (seams.quickRecharge) seams.quickRecharge(amount / minigame::kSpinPrice);
}

void CMiniGameRou::OnReturn(CCObject* sender) {
    (void)sender;
    Close();
}

void CMiniGameRou::Close() {
    // Makes a repeated call harmless, for instance one coming from the close callback.
    if (m_bClosing) return;
    m_bClosing = true;
    // Removal from the parent may drop the last reference, so this one keeps the object alive
    // until the function is done.
    retain();
    if (UICloseProtocol* parent = dynamic_cast<CCMainLayer*>(getParent())) parent->OnChildClosed(static_cast<int>(m_uID));
    // Timers and sounds stop before the callback runs, so no tick or effect of this layer
    // continues into what the callback starts.
    unscheduleAllSelectors();
    unscheduleUpdate();
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic();
    if (m_callback.target && m_callback.handler) (m_callback.target->*m_callback.handler)();
    removeFromParentAndCleanup(true);
    release();
}
