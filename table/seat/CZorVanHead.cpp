/*
 * Builds one seat's panel during init, then changes its parts in place as the seat calls the
 * setters. Init takes only the head id and VIP level from the record; the name stays empty and the
 * gold reads 0 until SetName and SetGold run. The setters use the built parts without null checks,
 * so init must have succeeded first. The chat bubble, item button and item mark are made later on
 * demand, and their null pointers mean "not there". Two delayed steps, the end of a face and the
 * mark's intro, must cope with the thing they act on being gone.
 */
#include "table/seat/CZorVanHead.h"

#include <algorithm>
#include <string>

#include "core/CGlobalData.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextFit.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/quickchat/IQuickChatManager.h"
#include "engine/SimpleAudioEngine.h"
#include "table/records/SeatInfo.h"
#include "table/seat/QuickChargeHook.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCImageButtonEx.h"
#include "ui/labels/CCNumberLabelAtlas.h"
#include "ui/sprites/CH3Sprite.h"
#include "ui/widgets/CProgressTimerEx.h"

USING_NS_CC;

namespace {

const char* const kFont = "Arial";
const float kFontSize = 25;
const float kAvatarScale = 0.9f;
const float kAutoIconScale = 0.58f;
const float kNameY = 71;
const float kGoldY = -73;
const float kVoiceLayerY = -112.5f;
const CCPoint kLordPosition = ccp(34, 34);
// Added to the label's width as a whole; the bar is centred, so 5 shows on each side.
const float kNamePadding = 10;
const float kGoldBarPadding = 5;
const ccColor3B kShadowColour = {0, 39, 66};
const GLubyte kShadowOpacity = 127;
const CCPoint kBubbleTextOffset = ccp(20, -10);
const float kMarkIntroDelay = 1.0f;
// Where the mark rests on seats other than the right one, which mirrors x to -81.5.
const CCPoint kMarkPlace = ccp(81.5f, -12.5f);
const char* const kMarkSound = "item_extend.mp3";

} // namespace

// The null pointers matter beyond init: ShowChat, SetItemExtends and SetGold test theirs to learn
// whether the part exists. Nothing here is retained, so the destructor has nothing to release.
CZorVanHead::CZorVanHead()
    : m_nLocalSeat(0),
      m_nHeadId(0),
      m_pInfo(nullptr),
      m_pAvatar(nullptr),
      m_pShadow(nullptr),
      m_pAutoIcon(nullptr),
      m_pLordIcon(nullptr),
      m_pBlackDigIcon(nullptr),
      m_pExtendLayer(nullptr),
      m_pNameBar(nullptr),
      m_pNameLabel(nullptr),
      m_pGoldBar(nullptr),
      m_pCoin(nullptr),
      m_pGoldDigits(nullptr),
      m_pWanSign(nullptr),
      m_pGoldAdd(nullptr),
      m_pVoiceLayer(nullptr),
      m_pVoiceIcon(nullptr),
      m_pChatBubble(nullptr),
      m_pItemButton(nullptr),
      m_pItemMark(nullptr) {}

CZorVanHead::~CZorVanHead() {}

CZorVanHead* CZorVanHead::create(uint8_t localSeat, const SeatInfo* info) {
    return CreateAutoreleased(new CZorVanHead(), [&](CZorVanHead* head) { return head->init(localSeat, info); });
}

bool CZorVanHead::init(uint8_t localSeat, const SeatInfo* info) {
    if (!info) return false;
    if (!CCLayer::init()) return false;
    // A layer is screen-sized and scales about its centre; the seat scales the panel, which must
    // grow about its own origin, the avatar's centre, to stay in its place.
    setContentSize(CCSizeZero);
    // The seat, record and head id are stored before building because the build steps read them:
    // buildAvatar the head and VIP level, buildButtons the seat.
    m_nLocalSeat = localSeat;
    m_pInfo = info;
    m_nHeadId = info->HeadId;
    // Parts are added in this order, which is also their drawing order.
    return buildAvatar() && buildBars() && buildButtons();
}

bool CZorVanHead::buildAvatar() {
    const SEL_MenuHandler onAvatar = menu_selector(CZorVanHead::onAvatarClicked);
    m_pAvatar = CHeadPhoto::create(m_nHeadId, m_pInfo->VipLevel, this, onAvatar);
    if (!m_pAvatar) {
        // A head number this build has no picture for still gets a panel.
        m_pAvatar = CHeadPhoto::createDefault(this, onAvatar);
        if (!m_pAvatar) return false;
        // The default avatar is created without a VIP level, so it is set here; the normal path
        // passes it to create.
        m_pAvatar->SetVipKind(m_pInfo->VipLevel);
    }
    m_pAvatar->SetRelativeScale(kAvatarScale);
    m_pAvatar->setPosition(CCPointZero);
    addChild(m_pAvatar);

    m_pShadow = CProgressTimerEx::create(CCSprite::create("zorvan_timer_shadow.png"));
    if (!m_pShadow) return false;
    m_pShadow->setReverseProgress(true);
    m_pShadow->setColor(kShadowColour);
    m_pShadow->setOpacity(kShadowOpacity);
    m_pShadow->setPercentage(0);
    m_pShadow->setPosition(CCPointZero);
    addChild(m_pShadow);

    // Shares the avatar's handler because SetAutoPlay hides the avatar while this icon shows, and
    // a tap must still reach the seat.
    m_pAutoIcon = CCImageButton::createFromImage("zorvan_auto_icon.png", this, onAvatar);
    if (!m_pAutoIcon) return false;
    m_pAutoIcon->setScale(kAutoIconScale);
    m_pAutoIcon->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pAutoIcon->setPosition(CCPointZero);
    m_pAutoIcon->setVisible(false);
    addChild(m_pAutoIcon);

    m_pLordIcon = CCSprite::create("zorvan_lord_icon.png");
    m_pBlackDigIcon = CCSprite::create("zorvan_lord_icon_black_dig.png");
    if (!m_pLordIcon || !m_pBlackDigIcon) return false;
    // Both icons sit on the same spot, hidden at first; SetLord shows at most one of them.
    for (CCSprite* icon : {m_pLordIcon, m_pBlackDigIcon}) {
        icon->setAnchorPoint(ccp(0.5f, 0.5f));
        icon->setPosition(kLordPosition);
        icon->setVisible(false);
        addChild(icon);
    }

    // Holds the item mark. Added before the bars and buttons, it keeps the mark above the avatar
    // but beneath those later parts, even though the mark itself is created much later.
    m_pExtendLayer = CCLayer::create();
    if (!m_pExtendLayer) return false;
    m_pExtendLayer->setPosition(CCPointZero);
    addChild(m_pExtendLayer);
    return true;
}

bool CZorVanHead::buildBars() {
    m_pNameBar = CH3Sprite::create("lord_gold_bk_l.png", "lord_gold_bk_m.png", "lord_gold_bk_r.png", kBarWidth);
    if (!m_pNameBar) return false;
    // The centre anchor counts only once this flag is off. Otherwise the position would mark the
    // lower-left corner, and a wider bar would grow to the right instead of evenly to both sides.
    m_pNameBar->ignoreAnchorPointForPosition(false);
    m_pNameBar->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pNameBar->setPosition(ccp(0, kNameY));
    addChild(m_pNameBar);

    m_pNameLabel = CCLabelTTF::create("", kFont, kFontSize);
    if (!m_pNameLabel) return false;
    m_pNameLabel->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pNameLabel->setPosition(ccp(0, kNameY));
    addChild(m_pNameLabel);

    m_pGoldBar =
        CH3Sprite::create("lord_gold_bk_l.png", "lord_gold_bk_m.png", "lord_gold_bk_r_gold.png", kBarWidth);
    if (!m_pGoldBar) return false;
    m_pGoldBar->ignoreAnchorPointForPosition(false);
    m_pGoldBar->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pGoldBar->setPosition(ccp(0, kGoldY));
    addChild(m_pGoldBar);

    // The coin, digits and sign are laid out left to right from their left edges (SetGold).
    m_pCoin = CCSprite::create("zorvan_meney_coin.png");
    if (!m_pCoin) return false;
    m_pCoin->setAnchorPoint(ccp(0, 0.5f));
    m_pCoin->setPosition(ccp(-30, kGoldY));
    addChild(m_pCoin);

    m_pGoldDigits = CCNumberLabelAtlas::create("0", "lord_base_num.png", 21, 28, 21);
    if (!m_pGoldDigits) return false;
    m_pGoldDigits->setAnchorPoint(ccp(0, 0.5f));
    m_pGoldDigits->setPosition(ccp(5, kGoldY));
    addChild(m_pGoldDigits);

    m_pWanSign = CCSprite::create("zorvan_char_wan.png");
    if (!m_pWanSign) return false;
    m_pWanSign->setAnchorPoint(ccp(0, 0.5f));
    m_pWanSign->setPosition(ccp(0, kGoldY));
    m_pWanSign->setVisible(false);
    addChild(m_pWanSign);
    return true;
}

bool CZorVanHead::buildButtons() {
    if (m_nLocalSeat == kMySeat) {
        m_pGoldAdd = CCImageButtonEx::create("zorvan_gold_add.png", nullptr, nullptr);
        if (!m_pGoldAdd) return false;
        m_pGoldAdd->SetCallback(CCImageButtonEx::kEventClick, this, menu_selector(CZorVanHead::onGoldAddClicked));
        m_pGoldAdd->setAnchorPoint(ccp(0, 0.5f));
        m_pGoldAdd->setPosition(ccp(0, kGoldY));
        // Hidden until the first SetGold, since its place depends on the width of the gold row.
        m_pGoldAdd->setVisible(false);
        addChild(m_pGoldAdd);
    }

    m_pVoiceLayer = CCLayer::create();
    if (!m_pVoiceLayer) return false;
    // The item button joins this layer later, at its origin, and so appears 112.5 below the
    // avatar's centre.
    m_pVoiceLayer->setPosition(ccp(0, kVoiceLayerY));
    addChild(m_pVoiceLayer);

    const char* voice = m_nLocalSeat == kRightSeat ? "zorvan_play_voice_r.png" : "zorvan_play_voice_l.png";
    m_pVoiceIcon = CCImageButton::createFromImage(voice, this, menu_selector(CZorVanHead::onVoiceClicked));
    if (!m_pVoiceIcon) return false;
    m_pVoiceIcon->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pVoiceIcon->setPosition(CCPointZero);
    m_pVoiceIcon->setVisible(false);
    addChild(m_pVoiceIcon);
    return true;
}

void CZorVanHead::StartTurnTimer(float seconds) { m_pShadow->StartCountdown(seconds); }

void CZorVanHead::StopTurnTimer() { m_pShadow->StopCountdown(); }

void CZorVanHead::RefreshPhoto() { m_pAvatar->SetHeadIndex(m_nHeadId); }

void CZorVanHead::SetHeadId(uint16_t id) {
    // Stored first, because RefreshPhoto reads the id from the member.
    m_nHeadId = id;
    RefreshPhoto();
}

void CZorVanHead::SetName(const char* name) {
    const std::string shown = GbkToUtf8(name ? name : "");
    // The label must have its final text before it is measured below. A null name arrives here as
    // an empty string.
    m_pNameLabel->setString(FitToWidth(shown.c_str(), kFont, kFontSize, kNameWidth));
    const CCSize label = m_pNameLabel->getContentSize();
    // The bar never gets narrower than kBarWidth: a label 100 wide asks for 110 and gets 125,
    // while one 140 wide gets 150. Its height follows the label.
    m_pNameBar->setContentSize(CCSize(std::max(kBarWidth, label.width + kNamePadding), label.height));
    m_pNameBar->setPosition(m_pNameLabel->getPosition());
}

void CZorVanHead::SetGold(int32_t gold) {
    // 999999 is still shown in full; 1000000 becomes 100 and the sign. The division drops the
    // rest, so 1239999 reads 123. Negative amounts fall below the limit and are shown in full.
    const bool inTenThousands = gold >= kTenThousandFrom;
    m_pGoldDigits->setString(FormatString("%d", inTenThousands ? gold / 10000 : gold).c_str());
    m_pWanSign->setVisible(inTenThousands);

    // The coin, digits and sign form one row centred on x = 0, so the digits must already hold
    // their new text when measured. With a coin of 30, digits of 60 and a sign of 20, the width is
    // 110 and half is 55: the coin starts at -55, the digits at -25 and the sign at 35, ending at
    // 55.
    const float coinWidth = m_pCoin->getContentSize().width;
    const float signWidth = m_pWanSign->getContentSize().width;
    float width = coinWidth + m_pGoldDigits->getContentSize().width;
    if (inTenThousands) width += signWidth;
    const float half = width / 2;
    m_pCoin->setPosition(ccp(-half, kGoldY));
    m_pGoldDigits->setPosition(ccp(coinWidth - half, kGoldY));
    // Also set while the sign is hidden, when its width is not in the row and the place has no
    // effect.
    m_pWanSign->setPosition(ccp(half - signWidth, kGoldY));
    m_pGoldBar->setContentSize(CCSize(width + kGoldBarPadding, m_pGoldBar->getContentSize().height));

    // Only the current user's panel has this button. It starts 1 to the right of the row, so it
    // moves whenever the number of digits changes.
    if (m_pGoldAdd) {
        m_pGoldAdd->setPosition(ccp(half + 1, kGoldY));
        m_pGoldAdd->setVisible(true);
    }
}

void CZorVanHead::ShowVoiceIcon(bool show) { m_pVoiceIcon->setVisible(show); }

void CZorVanHead::ShowChat(int32_t id) {
    IQuickChatManager* chat = dynamic_cast<IQuickChatManager*>(GetManager(MANAGER_QUICK_CHAT));
    const std::string text = chat ? chat->GetSentence(id) : std::string();
    // The old bubble goes even when the new id has no sentence or the manager is absent, so such a
    // call just clears the chat.
    removeChatBubble();
    if (text.empty()) return;

    // Taken as unsigned, a negative id is beyond the phrases: a face.
    CCSprite* bubble = static_cast<uint32_t>(id) <= static_cast<uint32_t>(kLastPhraseId)
                           ? makePhraseBubble(text.c_str())
                           : makeFaceBubble(id);
    if (!bubble) return;
    addChild(bubble);
    m_pChatBubble = bubble;
}

CCSprite* CZorVanHead::makePhraseBubble(const char* text) {
    CCSprite* bubble = CCSprite::create("QC_ChatBackground.png");
    if (!bubble) return nullptr;
    // Flipping mirrors only the background picture; the label is a child and stays readable, with
    // the same text offset on both sides.
    bubble->setFlipX(m_nLocalSeat == kRightSeat);
    bubble->setAnchorPoint(ccp(0.5f, 0.5f));
    bubble->setPosition(CCPointZero);
    bubble->setScale(LayoutScale::Height());
    const CCSize size = bubble->getContentSize();
    // Giving the label the bubble's size makes long phrases wrap within that width. As a child it
    // is also scaled with the bubble.
    CCLabelTTF* label = CCLabelTTF::create(text, kFont, kFontSize, size, kCCTextAlignmentLeft);
    if (label) {
        label->setAnchorPoint(ccp(0.5f, 0.5f));
        label->setPosition(ccp(size.width / 2 + kBubbleTextOffset.x, size.height / 2 + kBubbleTextOffset.y));
        bubble->addChild(label);
    }
    // A phrase stays until the seat's next chat: its timer ends in a call that does nothing.
    bubble->runAction(CCSequence::create(CCDelayTime::create(kChatSeconds),
                                         CCCallFunc::create(this, callfunc_selector(CZorVanHead::onPhraseShown)),
                                         nullptr));
    return bubble;
}

CCSprite* CZorVanHead::makeFaceBubble(int32_t id) {
    // An empty sprite that carries the face's frames. The animation and the timer run on it side
    // by side: the first repeats without end, so only removing the bubble stops it.
    CCSprite* bubble = CCSprite::create();
    if (!bubble) return nullptr;
    bubble->setAnchorPoint(ccp(0.5f, 0.5f));
    bubble->setPosition(CCPointZero);
    bubble->setScale(LayoutScale::Height());
    // The faces are loaded once by the quick-chat panel; a face it doesn't have shows nothing
    // for its time.
    if (CCSequence* face = AnimateSaxDelegator::CreateAnimationAction(FormatString("%d", id).c_str())) {
        bubble->runAction(CCRepeatForever::create(face));
    }
    bubble->runAction(CCSequence::create(CCDelayTime::create(kChatSeconds),
                                         CCCallFuncN::create(this, callfuncN_selector(CZorVanHead::onFaceShown)),
                                         nullptr));
    return bubble;
}

void CZorVanHead::removeChatBubble() {
    if (!m_pChatBubble) return;
    // Cleanup stops the bubble's actions, so a replaced bubble's timer doesn't fire later. The
    // pointer is cleared because the panel held the bubble and may have freed it.
    removeChild(m_pChatBubble, true);
    m_pChatBubble = nullptr;
}

void CZorVanHead::onPhraseShown() {}

void CZorVanHead::onFaceShown(CCNode* bubble) {
    // The timer passes its own bubble, so a face that has already been replaced can't take down
    // its successor.
    if (bubble == m_pChatBubble) removeChatBubble();
}

void CZorVanHead::SetAutoPlay(bool on) {
    m_pAutoIcon->setVisible(on);
    m_pAvatar->setVisible(!on);
}

void CZorVanHead::SetLord(bool lord, bool blackDig) {
    m_pLordIcon->setVisible(lord && !blackDig);
    m_pBlackDigIcon->setVisible(lord && blackDig);
}

// The button is made on the first call, even for a count of 0, and then kept. The mark exists only
// while the count is not 0, and further calls leave a mark already there alone, so its intro isn't
// played again. If creating either fails, the next call that needs it tries again.
void CZorVanHead::SetItemExtends(const int32_t* /*ids*/, int32_t count) {
    if (!m_pItemButton) {
        m_pItemButton = CCImageButton::createFromImage("zorvan_item_extend.png", this,
                                                       menu_selector(CZorVanHead::onItemExtendClicked));
        if (m_pItemButton) {
            m_pItemButton->setAnchorPoint(ccp(0.5f, 0.5f));
            m_pItemButton->setPosition(CCPointZero);
            m_pVoiceLayer->addChild(m_pItemButton);
        }
    }
    if (count == 0) {
        removeItemMark();
        return;
    }
    if (m_pItemMark) return;
    m_pItemMark = CCSprite::create("item_extend_icon.png");
    if (!m_pItemMark) return;
    // Kept hidden through the one-second wait; runItemMarkIntro shows it.
    m_pItemMark->setVisible(false);
    m_pItemMark->setPosition(CCPointZero);
    m_pExtendLayer->addChild(m_pItemMark);
    scheduleOnce(schedule_selector(CZorVanHead::runItemMarkIntro), kMarkIntroDelay);
}

void CZorVanHead::removeItemMark() {
    if (!m_pItemMark) return;
    // An intro still waiting would find no mark.
    unschedule(schedule_selector(CZorVanHead::runItemMarkIntro));
    // Removing with cleanup also stops an intro that is already running on the mark.
    m_pExtendLayer->removeChild(m_pItemMark, true);
    m_pItemMark = nullptr;
}

void CZorVanHead::runItemMarkIntro(float /*dt*/) {
    if (!m_pItemMark) return;
    const CCPoint place = m_nLocalSeat == kRightSeat ? ccp(-kMarkPlace.x, kMarkPlace.y) : kMarkPlace;
    // The mark appears at three times its size on the avatar's centre, shrinks to 0.8, grows to
    // 1.2, holds, then jumps to its place. The steps take 0.3 + 0.2 + 0.8 = 1.3 seconds.
    m_pItemMark->setScale(3.0f);
    m_pItemMark->setVisible(true);
    m_pItemMark->runAction(CCSequence::create(CCScaleTo::create(0.3f, 0.8f), CCScaleTo::create(0.2f, 1.2f),
                                              CCDelayTime::create(0.8f), CCPlace::create(place), nullptr));
    // The panel never makes the global state (and its connection) just to ask for the setting.
    const bool muted = CGlobalData::HasInstance() && CGlobalData::GetInstance()->IsMuted();
    // Without a global state there is no mute setting to read, and the sound plays.
    if (!muted) CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(kMarkSound);
}

void CZorVanHead::SetVoiceCallback(CCObject* target, SEL_CallFunc handler) { m_voice = {target, handler}; }

void CZorVanHead::SetAvatarCallback(CCObject* target, SEL_CallFunc handler) { m_avatar = {target, handler}; }

void CZorVanHead::SetItemExtendCallback(CCObject* target, SEL_CallFunc handler) {
    m_itemExtend = {target, handler};
}

void CZorVanHead::onAvatarClicked(CCObject* /*sender*/) { m_avatar.run(); }

void CZorVanHead::onVoiceClicked(CCObject* /*sender*/) {
    // Hidden before the callback runs, so a callback that shows the icon again has the last word.
    ShowVoiceIcon(false);
    m_voice.run();
}

void CZorVanHead::onItemExtendClicked(CCObject* /*sender*/) { m_itemExtend.run(); }

void CZorVanHead::onGoldAddClicked(CCObject* /*sender*/) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene) return;
    // Added to the scene, not to this panel, so the view isn't scaled with the seat and doesn't go
    // when the panel is removed. A null view leaves the tap without effect.
    if (CCNode* offer = CreateQuickChargeView(kQuickChargeIngots)) scene->addChild(offer);
}
