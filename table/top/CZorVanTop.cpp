/*
 * Builds and updates the bar along the top of the table: its buttons, the four bottom cards with
 * their kind picture, the score labels and the network indicator. init creates the parts, and the
 * setters later change them in place, except that ShowBottomCards rebuilds its cards and picture
 * on each call. A part that cannot be created stays null, so code that uses one has to test it
 * first. Two timers started by init refresh the network indicator and the mission buttons. The
 * return button and quick chat act through the target and chat frame handed in from outside.
 */
#include "table/top/CZorVanTop.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "core/user/IUser.h"
#include "table/cards/CPokerCard.h"
#include "ui/chat/IQuickChat.h"
#include "table/top/TopBarMessageIds.h"
#include "table/top/TopBarServices.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCImageButtonEx.h"
#include "ui/layers/CCMainLayer.h"

USING_NS_CC;

namespace {

const ccColor3B kCaptionColour = {171, 222, 255};
const ccColor3B kVoiceCountColour = {255, 215, 0};
// Centres 24 units apart, symmetrical about the middle of the window.
const float kCardOffsets[4] = {-36.0f, -12.0f, 12.0f, 36.0f};

// Delay steps of the network indicator, in ms: below the first is step 0, from the second step 2.
constexpr uint32_t kSlowDelayMs = 100;
constexpr uint32_t kBadDelayMs = 500;

// Null for kinds without a picture, such as the 0 that init passes; ShowBottomCards then shows the
// cards alone.
const char* BottomKindImage(uint8_t kind) {
    switch (kind) {
    case 1: return "zorvan_deep_card_type_pair2.png";
    case 2: return "zorvan_deep_card_type_link.png";
    case 3: return "zorvan_deep_card_type_same_color.png";
    case 4: return "zorvan_deep_card_type_three.png";
    case 5: return "zorvan_deep_card_type_small.png";
    default: return nullptr;
    }
}

// The parent holds the label, so the returned pointer is good only while the label stays its
// child; null when it could not be created.
CCLabelTTF* AddLabel(CCNode* parent, const char* text, float size, const CCPoint& anchor, const CCPoint& position,
                     const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text, "Arial", size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

// Accepts null and nodes without a parent. The node may be destroyed here, so the caller has to
// clear its pointer.
void RemoveFromParent(CCNode* node) {
    if (node && node->getParent()) node->getParent()->removeChild(node, true);
}

} // namespace

CZorVanTop* CZorVanTop::create() {
    return CreateAutoreleased(new CZorVanTop(), [](CZorVanTop* t) { return t->init(); });
}

CZorVanTop::CZorVanTop()
    : m_pReturnButton(nullptr),
      m_pSettingsButton(nullptr),
      m_pQuickChatButton(nullptr),
      m_pVoiceButton(nullptr),
      m_nShownVoiceCount(0),
      m_pVoiceCountLabel(nullptr),
      m_pChatFrame(nullptr),
      m_pTipParent(nullptr),
      m_pBottomCards{nullptr, nullptr, nullptr, nullptr},
      m_pBottomKindImage(nullptr),
      m_pBaseScoreLabel(nullptr),
      m_pMultipleLabel(nullptr),
      m_pNetImages{nullptr, nullptr, nullptr},
      m_bRecording(0),
      m_fRecordedSeconds(0),
      m_pSecondsLabel(nullptr),
      m_pMissionHolder(nullptr),
      m_bMainPending(0),
      m_bSubPending(0),
      m_nMainMissionId(0),
      m_nSubMissionId(0),
      m_pReturnTarget(nullptr),
      m_pfnReturnAction(nullptr),
      m_pMainMissionButton(nullptr),
      m_pSubMissionButton(nullptr),
      m_pMainBadge(nullptr),
      m_pSubBadge(nullptr) {}

CZorVanTop::~CZorVanTop() {}

bool CZorVanTop::init() {
    const bool ok = CCLayer::init();
    CGlobalData* global = CGlobalData::GetInstance();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float W = win.width, H = win.height;
    const float s = global->GetHeightScale(), sx = global->GetWidthScale();

    m_pReturnButton = CCImageButton::createFromImage("zorvan_return.png", this,
                                                     menu_selector(CZorVanTop::OnReturnClicked));
    if (m_pReturnButton) {
        m_pReturnButton->setAnchorPoint(ccp(0, 1));
        m_pReturnButton->setPosition(ccp(0, H));
        m_pReturnButton->setScale(s);
        addChild(m_pReturnButton);
    }

    m_pVoiceButton = CCImageButtonEx::create("zorvan_voice_record.png", nullptr, nullptr);
    if (m_pVoiceButton) {
        m_pVoiceButton->setAnchorPoint(ccp(1, 1));
        m_pVoiceButton->setPosition(ccp(W, H));
        m_pVoiceButton->setScale(s);
        m_pVoiceButton->m_nTouchPriority = TouchPriority::kScreen;
        // Lifting the finger inside or outside the button ends the recording that the press began.
        m_pVoiceButton->SetCallback(CCImageButtonEx::kEventDown, this, menu_selector(CZorVanTop::OnVoiceRecord));
        m_pVoiceButton->SetCallback(CCImageButtonEx::kEventReleasedOutside, this,
                                    menu_selector(CZorVanTop::StopVoiceRecord));
        m_pVoiceButton->SetCallback(CCImageButtonEx::kEventClick, this, menu_selector(CZorVanTop::StopVoiceRecord));
        addChild(m_pVoiceButton);
    }

    m_pVoiceCountLabel = AddLabel(this, "", 20 * s, ccp(0.5f, 0.5f), ccp(W - 29 * s, H - 94.5f * s),
                                  kVoiceCountColour);
    if (global->HasUser()) {
        // SetVoiceItemCount skips a count equal to the shown one. The constructor's 0 would make a
        // first count of 0 look unchanged and leave the label empty; -1 forces the write.
        m_nShownVoiceCount = -1;
        SetVoiceItemCount(global->GetUser()->GetItemCount(kVoiceItem));
    }

    if (CCSprite* background = CCSprite::create("zorvan_top_bg.png")) {
        background->setAnchorPoint(ccp(0.5f, 1));
        background->setPosition(ccp(W / 2, H));
        background->setScale(s);
        addChild(background);
    }

    m_pSettingsButton = CCImageButton::createFromImage("zorvan_setting.png", this,
                                                       menu_selector(CZorVanTop::OnSettings));
    if (m_pSettingsButton) {
        m_pSettingsButton->setAnchorPoint(ccp(0.5f, 1));
        m_pSettingsButton->setPosition(ccp(W / 2 + 120 * s, H + 2.5f * s));
        m_pSettingsButton->setScale(s);
        addChild(m_pSettingsButton);
    }
    m_pQuickChatButton = CCImageButton::createFromImage("zorvan_quick_chat.png", this,
                                                        menu_selector(CZorVanTop::OnQuickChat));
    if (m_pQuickChatButton) {
        m_pQuickChatButton->setAnchorPoint(ccp(0.5f, 1));
        m_pQuickChatButton->setPosition(ccp(W / 2 + 229.5f * s, H + 5 * s));
        m_pQuickChatButton->setScale(s);
        addChild(m_pQuickChatButton);
    }

    const uint8_t backs[4] = {0, 0, 0, 0};
    ShowBottomCards(backs, 0);

    const ccColor3B white = {255, 255, 255};
    // Caption and value share one x: the caption ends there and the value starts there, so a
    // longer number grows to the right and the caption stays put.
    AddLabel(this, "底分: ", 30 * s, ccp(1, 0.5f), ccp(W / 2 - 95 * s, 655 * s), kCaptionColour);
    m_pBaseScoreLabel = AddLabel(this, "0", 30 * s, ccp(0, 0.5f), ccp(W / 2 - 95 * s, 655 * s), white);
    AddLabel(this, "倍数: ", 30 * s, ccp(1, 0.5f), ccp(W / 2 + 137 * s, 655 * s), kCaptionColour);
    m_pMultipleLabel = AddLabel(this, "0", 30 * s, ccp(0, 0.5f), ccp(W / 2 + 137 * s, 655 * s), white);

    for (int step = 0; step < 3; ++step) {
        char name[32];
        std::snprintf(name, sizeof name, "zorvan_net_speed_%d.png", step);
        m_pNetImages[step] = CCSprite::create(name);
        if (!m_pNetImages[step]) continue;
        m_pNetImages[step]->setAnchorPoint(ccp(0.5f, 1));
        m_pNetImages[step]->setPosition(ccp(W / 2 + 322.5f * sx, H - 15 * s));
        m_pNetImages[step]->setScale(s);
        // All three images stand on the same spot; the middle step shows until the first update a
        // second later.
        m_pNetImages[step]->setVisible(step == 1);
        addChild(m_pNetImages[step]);
    }

    schedule(schedule_selector(CZorVanTop::UpdateNetIndicator), 1.0f);
    schedule(schedule_selector(CZorVanTop::RefreshMissionButtons), 0.05f);
    return ok;
}

// Stores a bare pointer, so the target must stay alive while it is set. A null target brings back
// the leave command in OnReturnClicked.
void CZorVanTop::SetReturnCallback(CCObject* target, SEL_MenuHandler action) {
    m_pReturnTarget = target;
    m_pfnReturnAction = action;
}

// With a null frame no callback is set and OnQuickChat does nothing.
void CZorVanTop::SetChatFrame(IQuickChat* frame, CCNode* tipParent) {
    m_pChatFrame = frame;
    m_pTipParent = tipParent;
    if (frame) frame->SetLimitStopCallback(this, callfunc_selector(CZorVanTop::OnChatStoppedAtLimit));
}

void CZorVanTop::SetBaseScore(int32_t score) {
    // The longest int32_t, -2147483648, takes 11 characters and the terminator, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    if (m_pBaseScoreLabel) m_pBaseScoreLabel->setString(text);
}

void CZorVanTop::SetMultiple(int32_t multiple) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", multiple);
    if (m_pMultipleLabel) m_pMultipleLabel->setString(text);
}

void CZorVanTop::SetVoiceItemCount(int32_t count) {
    if (count == m_nShownVoiceCount) return;
    m_nShownVoiceCount = count;
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    if (m_pVoiceCountLabel) m_pVoiceCountLabel->setString(text);
}

// Clears the old cards and kind picture before creating new ones. The array must hold four bytes.
void CZorVanTop::ShowBottomCards(const uint8_t cards[4], uint8_t kind) {
    for (CPokerCard*& card : m_pBottomCards) {
        RemoveFromParent(card);
        // Cleared at once, because a place whose card cannot be created below would otherwise keep
        // a pointer to a removed node for the next call.
        card = nullptr;
    }
    RemoveFromParent(m_pBottomKindImage);
    m_pBottomKindImage = nullptr;

    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = CGlobalData::GetInstance()->GetHeightScale();
    for (int i = 0; i < 4; ++i) {
        // A byte the sheet has no card for leaves its place empty.
        CPokerCard* card = CPokerCard::create(cards[i]);
        if (!card) continue;
        // In a window 1000 wide at scale 1 the cards stand at x 464, 488, 512 and 536.
        card->setPosition(ccp(win.width / 2 + kCardOffsets[i] * s, 721.5f * s));
        card->setScale(0.51f * s);
        addChild(card);
        m_pBottomCards[i] = card;
    }

    const char* image = BottomKindImage(kind);
    if (!image) return;
    m_pBottomKindImage = CCSprite::create(image);
    if (!m_pBottomKindImage) return;
    m_pBottomKindImage->setPosition(ccp(win.width / 2, 694 * s));
    // Starts half as large again and shrinks to s in 0.3 seconds; CCScaleTo takes the final scale,
    // not a factor.
    m_pBottomKindImage->setScale(1.5f * s);
    m_pBottomKindImage->runAction(CCScaleTo::create(0.3f, s));
    addChild(m_pBottomKindImage);
}

void CZorVanTop::UpdateNetIndicator(float) {
    const uint32_t delay = CClientSocket::GetInstance()->GetAverageDelay();
    // Delays of 99, 100, 499 and 500 ms give steps 0, 1, 1 and 2.
    const int shown = delay < kSlowDelayMs ? 0 : delay < kBadDelayMs ? 1 : 2;
    for (int step = 0; step < 3; ++step) {
        if (m_pNetImages[step]) m_pNetImages[step]->setVisible(step == shown);
    }
}

void CZorVanTop::OnReturnClicked(CCObject*) {
    // A set target replaces the leave command altogether, even when no action came with it. The
    // action receives this layer as its sender.
    if (m_pReturnTarget) {
        if (m_pfnReturnAction) (m_pReturnTarget->*m_pfnReturnAction)(this);
        return;
    }
    CGlobalData::GetInstance()->SendCmd(topmsg::kMainTable, topmsg::kSubLeaveTable);
}

void CZorVanTop::OnSettings(CCObject*) {
    CCNode* dialog = topbar::MakeSettingsDialog();
    // The dialog goes beside the bar, not into it; while the bar has no parent nothing is shown.
    if (dialog && getParent()) getParent()->addChild(dialog);
}

void CZorVanTop::OnQuickChat(CCObject*) {
    if (!m_pChatFrame) return;
    CCLayer* panel = m_pChatFrame->GetPanel();
    if (!panel) return;
    // The panel belongs to the chat frame and is only uncovered here. Making a layer visible does
    // not switch on its touches, so both are set.
    panel->setVisible(true);
    panel->setTouchEnabled(true);
}
