/*
 * Builds the dialog that answers a free-gold claim and wires its buttons. create runs InitView
 * once, which lays out the panel, texts and buttons for the given result and keeps plain pointers
 * to them, while the node tree owns them. The recharge callback is stored separately by
 * SetChargeCallback and read only on a click, so it can be set at any time before that. Positions
 * are in the panel's own unscaled units, 524 by 384 from the bottom left, and the panel's scale
 * fits them to the screen.
 */
#include "hall/freegold/CFreeGoldResultDlg.h"

#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "hall/freegold/FreeGoldTexts.h"
#include "ui/buttons/CButton.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
const char kFont[] = "Arial";
const float kFontSize = 27;
const float kTextX = 47.5f;
const float kFirstLineBelowTop = 135.5f;
const float kLineStep = 30;
const float kButtonY = 112.5f;
const float kButtonScale = 0.75f;
const float kButtonLabelSize = 60;
const ccColor3B kMinutesColour = {10, 255, 10};
const char kMinutesUnit[] = "\xb7\xd6\xd6\xd3\xa1\xa3";  // GBK
const char kOkLabel[] = "\xd6\xaa\xb5\xc0\xc1\xcb";
const char kChargeLabel[] = "\xb3\xe4\xd6\xb5";
} // namespace

CFreeGoldResultDlg* CFreeGoldResultDlg::create(const FreeGoldResult& result) {
    return CreateAutoreleased(new CFreeGoldResultDlg(), [&](CFreeGoldResultDlg* dlg) {
        return dlg->CCInterfaceFrameLayer::init() && dlg->InitView(result);
    });
}

void CFreeGoldResultDlg::SetChargeCallback(CCObject* target, SEL_CallFunc callback) {
    m_pChargeTarget = target;
    m_pChargeCallback = callback;
}

CCLabelTTF* CFreeGoldResultDlg::AddLabel(const std::string& text, float x, float y) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), kFont, kFontSize);
    if (!label) return nullptr;
    // Anchored at the left edge, so x is where the text starts and x plus the content width is
    // where the next label can follow; InitView relies on this for the minutes.
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(x, y));
    m_pPanel->addChild(label, 1);
    m_labels.push_back(label);
    return label;
}

CButton* CFreeGoldResultDlg::AddButton(const char* image, const char* label, float x, SEL_MenuHandler handler) {
    CButton* button = CButton::create(image);
    // The label constants are GBK bytes and are converted here, whereas AddLabel expects text that
    // is UTF-8 already.
    button->SetLabel(GbkToUtf8(label).c_str(), kButtonLabelSize, CButton::kLabelText);
    button->setScale(kButtonScale);
    button->setPosition(ccp(x, kButtonY));
    button->SetCallback(CButton::kEventClick, this, handler);
    m_pPanel->addChild(button, 1);
    return button;
}

bool CFreeGoldResultDlg::InitView(const FreeGoldResult& result) {
    CSprite9Grid* panel = CreateDialogPanel("free_gold_title.png", static_cast<int>(kWidth), static_cast<int>(kHeight), 1);
    if (!panel) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_pPanel = panel;
    m_pFrameNode = panel;
    panel->setPosition(ccp(win.width / 2, win.height / 2));
    panel->setScale(LayoutScale::Height());
    addChild(panel);

    if (CCSprite* back = CCSprite::create("free_gold_text_back.png")) {
        back->setAnchorPoint(ccp(0, 0.5f));
        back->setPosition(ccp(37.5f, 164.5f));
        panel->addChild(back);
    }

    const FreeGoldTexts texts = FreeGoldTexts::For(result);
    // This is 384 - 135.5 = 248.5, and the second line sits 30 lower at 218.5.
    const float firstY = kHeight - kFirstLineBelowTop;
    AddLabel(texts.first, kTextX, firstY);
    CCLabelTTF* second = texts.second.empty() ? nullptr : AddLabel(texts.second, kTextX, firstY - kLineStep);
    if (texts.showMinutes && second) {
        float x = kTextX + second->getContentSize().width;
        if (CCLabelTTF* minutes = AddLabel(FormatString("%d", static_cast<int>(result.minutesToNext)), x, second->getPositionY())) {
            minutes->setColor(kMinutesColour);
            x += minutes->getContentSize().width;
        }
        AddLabel(GbkToUtf8(kMinutesUnit), x, second->getPositionY());
    }

    m_pClose = CButton::create("game_setting_close.png");
    m_pClose->setAnchorPoint(ccp(1, 1));
    m_pClose->setPosition(ccp(kWidth - 20, kHeight - 17.5f));
    m_pClose->SetCallback(CButton::kEventClick, this, menu_selector(CFreeGoldResultDlg::OnClose));
    panel->addChild(m_pClose, 2);

    // Code 0 leaves a single button at x 258; otherwise two stand at 155.5 and 360.5, whose
    // midpoint is again 258. m_pCharge stays null when the gold was granted.
    const bool granted = result.code == 0;
    m_pOk = AddButton("common_btn_0.png", kOkLabel, granted ? 258 : 155.5f, menu_selector(CFreeGoldResultDlg::OnClose));
    if (!granted) {
        m_pCharge = AddButton("common_btn_1.png", kChargeLabel, 360.5f, menu_selector(CFreeGoldResultDlg::OnCharge));
    }
    return true;
}

void CFreeGoldResultDlg::OnClose(CCObject* sender) {
    (void)sender;
    removeFromParentAndCleanup(true);
}

void CFreeGoldResultDlg::OnCharge(CCObject* sender) {
    (void)sender;
    retain();  // the recharge screen may change what holds this dialog
    // Without both a target and a callback, a click just closes the dialog.
    if (m_pChargeTarget && m_pChargeCallback) (m_pChargeTarget->*m_pChargeCallback)();
    // Does nothing if the callback has already taken the dialog out of its parent.
    removeFromParentAndCleanup(true);
    release();
}
