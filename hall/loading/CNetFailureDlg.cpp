/*
 * Shows a failed update and lets it be retried or the program be left. create stores the owner's
 * callback and builds one of two forms, chosen by IsQuitOnly: a retry button with a countdown, or
 * a quit button with a closing message. The button and the expired countdown both end in OnRetry,
 * which calls the owner once and then removes the dialog. m_bDone is shared by the handlers and
 * makes the first outcome final.
 */
#include "hall/loading/CNetFailureDlg.h"

#include <cmath>
#include <string>

#include "engine/SimpleAudioEngine.h"
#include "core/CGlobalData.h"
#include "core/util/TextUtil.h"
#include "ui/buttons/CButton.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {

const int kPanelWidth = 734;
const int kPanelHeight = 384;
const int kPanelStyle = 1;
const GLubyte kDimOpacity = 100;
const char* const kButtonImage = "common_btn_0.png";
const char* const kFont = "Arial";
const float kMessageSize = 35;
const float kCountdownSize = 30;
const float kRetryLabelSize = 60;
const float kQuitLabelSize = 45;

// GBK texts, shown through FormatUtf8.
const char kRetryLabel[] = "\xd6\xd8\xca\xd4";                 // 重试
const char kQuitLabel[] = "\xcd\xcb\xb3\xf6\xd4\xd9\xca\xd4";  // 退出再试
// 您的网络可能中断了，\n我们正在帮您重新连接...
const char kMessage[] =
    "\xc4\xfa\xb5\xc4\xcd\xf8\xc2\xe7\xbf\xc9\xc4\xdc\xd6\xd0\xb6\xcf\xc1\xcb\xa3\xac\n"
    "\xce\xd2\xc3\xc7\xd5\xfd\xd4\xda\xb0\xef\xc4\xfa\xd6\xd8\xd0\xc2\xc1\xac\xbd\xd3...";
#define RETRY_NUMBER_FORMAT "\xc3\xeb\xba\xf3\xb5\xda %d \xb4\xce\xd6\xd8\xca\xd4\xa3\xa1"  // 秒后第 %d 次重试！
const char kGaveUp[] = "\xd6\xd8\xca\xd4\xc1\xac\xbd\xd3\xca\xa7\xb0\xdc\xc1\xcb\xa3\xa1";  // 重试连接失败了！

// The common sheet holds the button picture; a loose file of that name serves as well.
CButton* makeButton(const char* image) {
    if (CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(image)) {
        return CButton::createWithSpriteFrameNames(image);
    }
    return CButton::create(image);
}

} // namespace

CNetFailureDlg* CNetFailureDlg::create(CCNode* owner, SEL_CallFuncND callback, void* data, int retryNumber) {
    CNetFailureDlg* dialog = new CNetFailureDlg();
    if (dialog->init(owner, callback, data, retryNumber)) {
        dialog->autorelease();
        return dialog;
    }
    // A failed init can leave the dim layer attached as a child, but the countdown isn't scheduled
    // yet, since scheduling comes after the last failure exit.
    dialog->cleanup();
    delete dialog;
    return nullptr;
}

CNetFailureDlg::CNetFailureDlg()
    : m_pPanel(nullptr),
      m_pOwner(nullptr),
      m_pCallback(nullptr),
      m_pData(nullptr),
      m_nRetryNumber(0),
      m_fCountdown(kCountdownSeconds),
      m_pCountdownLabel(nullptr),
      m_pButton(nullptr),
      m_bDone(false) {}

bool CNetFailureDlg::init(CCNode* owner, SEL_CallFuncND callback, void* data, int retryNumber) {
    if (!CCInterfaceFrameLayer::init()) return false;
    m_pOwner = owner;
    m_pCallback = callback;
    m_pData = data;
    m_nRetryNumber = retryNumber;
    // No frame node: the dialog takes every touch, and no tap outside the panel closes it.
    m_pFrameNode = nullptr;

    const float s = CGlobalData::GetInstance()->GetHeightScale();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCLayerColor* dim = CCLayerColor::create(ccc4(0, 0, 0, kDimOpacity));
    if (!dim) return false;
    addChild(dim);

    CCNode* panel = CreateDialogPanel("tipdlg_tip_title.png", kPanelWidth, kPanelHeight, kPanelStyle);
    if (!panel) return false;
    panel->setScale(s);
    panel->setPosition(ccp(win.width / 2, win.height / 2));
    // The panel hangs on the dim layer, not on the dialog itself, so it is drawn above the
    // darkening and goes away with it.
    dim->addChild(panel);
    m_pPanel = panel;
    const float pw = static_cast<float>(kPanelWidth);
    const float ph = static_cast<float>(kPanelHeight);

    CButton* button = makeButton(kButtonImage);
    if (button) {
        // The same test picks the second line of text below, so button and text agree. The
        // quit-only form gets no countdown and no way to call the owner.
        if (IsQuitOnly()) {
            button->SetLabel(FormatUtf8("%s", kQuitLabel).c_str(), kQuitLabelSize, CButton::kLabelText);
            button->SetCallback(CButton::kEventClick, this, menu_selector(CNetFailureDlg::OnQuit));
        } else {
            button->SetLabel(FormatUtf8("%s", kRetryLabel).c_str(), kRetryLabelSize, CButton::kLabelText);
            button->SetCallback(CButton::kEventClick, this, menu_selector(CNetFailureDlg::OnRetry));
        }
        // Panel coordinates: 734 / 2 = 367 across and 384 / 4 = 96 up. The message stands at 192 +
        // 45 = 237 and the line under it at 192 - 25 = 167.
        button->setPosition(ccp(pw / 2, ph / 4));
        panel->addChild(button);
        m_pButton = button;
    }

    if (CCLabelTTF* message = CCLabelTTF::create(FormatUtf8("%s", kMessage).c_str(), kFont, kMessageSize)) {
        message->setPosition(ccp(pw / 2, ph / 2 + 45));
        panel->addChild(message);
    }

    const float y = ph / 2 - 25;
    if (!IsQuitOnly()) {
        m_pCountdownLabel = CCLabelTTF::create("", kFont, kCountdownSize);
        if (m_pCountdownLabel) {
            // The number is centred on 235 while the text after it starts at a fixed 265, so going
            // from two digits to one doesn't shift the sentence.
            m_pCountdownLabel->setPosition(ccp(235, y));
            panel->addChild(m_pCountdownLabel);
            // The label was created empty; this fills in the starting value, as the first tick
            // comes only a second later.
            showSecondsLeft();
        }
        if (CCLabelTTF* retry = CCLabelTTF::create(FormatUtf8(RETRY_NUMBER_FORMAT, retryNumber).c_str(), kFont,
                                                   kCountdownSize)) {
            retry->setAnchorPoint(ccp(0, 0.5f));
            retry->setPosition(ccp(265, y));
            panel->addChild(retry);
        }
        schedule(schedule_selector(CNetFailureDlg::OnCountdownTick), 1.0f);
    } else if (CCLabelTTF* gaveUp = CCLabelTTF::create(FormatUtf8("%s", kGaveUp).c_str(), kFont, kCountdownSize)) {
        gaveUp->setPosition(ccp(pw / 2, y));
        panel->addChild(gaveUp);
    }
    return true;
}

void CNetFailureDlg::OnRetry(CCObject* sender) {
    (void)sender;
    // A click and the countdown can both lead here, and a second call would start another attempt
    // for the owner.
    if (m_bDone) return;
    m_bDone = true;
    // Harmless when OnCountdownTick has already unscheduled itself; needed when the button was
    // clicked first.
    unschedule(schedule_selector(CNetFailureDlg::OnCountdownTick));
    // The owner's callback may do anything to its children; the dialog lives until it is removed.
    retain();
    if (m_pOwner && m_pCallback) (m_pOwner->*m_pCallback)(this, m_pData);
    // Does nothing if the callback has already removed the dialog, which the retain above keeps
    // alive up to the release.
    removeFromParentAndCleanup(true);
    release();
}

void CNetFailureDlg::OnQuit(CCObject* sender) {
    (void)sender;
    // Shares the flag with OnRetry, so a second click does nothing.
    if (m_bDone) return;
    m_bDone = true;
    CocosDenshion::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
    CCProcessExit(0);
}

void CNetFailureDlg::OnCountdownTick(float dt) {
    if (m_bDone) return;
    // Subtracts the time that really passed instead of a whole second, so late ticks don't
    // lengthen the wait.
    m_fCountdown -= dt;
    if (m_fCountdown <= 0) {
        unschedule(schedule_selector(CNetFailureDlg::OnCountdownTick));
        OnRetry(this);
        // OnRetry may have dropped the last reference to the dialog, so no member may be touched
        // after it.
        return;
    }
    showSecondsLeft();
}

// The seconds still to wait, rounded up: a tick comes a frame late at most, and truncating would
// skip from 15 straight to 13.
void CNetFailureDlg::showSecondsLeft() {
    if (!m_pCountdownLabel) return;
    // With 13.99 left this shows 14. The small subtraction absorbs rounding residue: 13.0005 would
    // round up to 14, but 12.9995 gives 13.
    const int seconds = static_cast<int>(std::ceil(m_fCountdown - 1e-3f));
    m_pCountdownLabel->setString(std::to_string(seconds > 0 ? seconds : 0).c_str());
}

// The back key is used up but never closes the dialog: without a retry the update would wait for
// ever behind it.
void CNetFailureDlg::keyBackClicked() {
    CCKeyPadVectorNode* stack = CCKeyPadVectorNode::GetInstance();
    stack->UpdateReady();
    // The key is consumed only while this dialog is on top of the key stack; with another entry
    // above it, the ready state is left as it is.
    if (stack->IsReady() && stack->Top() == static_cast<int>(m_uID)) stack->ClearReady();
}
