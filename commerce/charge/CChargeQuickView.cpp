/*
 * Shows a dialog with a fixed recharge offer and starts a quick recharge when it is accepted. The
 * amount given to create is kept in m_amount and read again in OnOk, which turns it into a need
 * for QuickRecharge; it doesn't alter the offer's text. Both buttons and the back key end by
 * removing the dialog.
 */
#include "commerce/charge/CChargeQuickView.h"

#include "commerce/charge/ChargeNeed.h"
#include "commerce/charge/QuickRecharge.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/BackKey.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
// GBK bytes, converted with GbkToUtf8 before display. The next literal is split before "1000"
// because a hex escape takes in every hex digit that follows it, so the digits would become part
// of the last byte's escape.
const char kOkLabel[] = "\xc8\xb7\xb6\xa8";  // 确定, GBK
// <<马上充值获取1000元宝>>
const char kOffer[] = "<<\xc2\xed\xc9\xcf\xb3\xe4\xd6\xb5\xbb\xf1\xc8\xa1" "1000\xd4\xaa\xb1\xa6>>";
const ccColor3B kOfferColour = {255, 10, 10};
} // namespace

CChargeQuickView* CChargeQuickView::create(int32_t amount) {
    return CreateAutoreleased(new CChargeQuickView(), [&](CChargeQuickView* view) { return view->init(amount); });
}

bool CChargeQuickView::init(int32_t amount) {
    if (!CCInterfaceFrameLayer::init()) return false;
    m_amount = amount;
    CSprite9Grid* panel = CreateDialogPanel("tipdlg_tip_title.png", static_cast<int>(kWidth), static_cast<int>(kHeight), 1);
    // The dialog can't do without its panel, whereas a picture, button or label that can't be made
    // is left out.
    if (!panel) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    panel->setPosition(ccp(win.width / 2, win.height / 2));
    panel->setScale(LayoutScale::Height());
    addChild(panel);
    m_pFrameNode = panel;

    if (CCSprite* show = CCSprite::create("charge_quick_show.jpg")) {
        // Children are placed in the panel's own units from its lower left corner; the panel's
        // scale sizes them along with it.
        show->setPosition(ccp(kWidth / 2, kHeight / 2 + 45));
        panel->addChild(show, 0);
    }
    m_pOk = CButton::create("common_btn_0.png");
    if (m_pOk) {
        m_pOk->SetLabel(GbkToUtf8(kOkLabel).c_str(), 60, CButton::kLabelText);
        m_pOk->setPosition(ccp(kWidth / 2, 85));
        m_pOk->SetCallback(CButton::kEventClick, this, menu_selector(CChargeQuickView::OnOk));
        panel->addChild(m_pOk, 2);
    }
    m_pClose = CButton::create("game_setting_close.png");
    if (m_pClose) {
        m_pClose->setAnchorPoint(ccp(1, 1));
        m_pClose->setPosition(ccp(kWidth - 20, kHeight - 17.5f));
        m_pClose->SetCallback(CButton::kEventClick, this, menu_selector(CChargeQuickView::OnClose));
        panel->addChild(m_pClose, 2);
    }
    if (CCLabelTTF* offer = CCLabelTTF::create(GbkToUtf8(kOffer).c_str(), "Arial", 40)) {
        offer->setPosition(ccp(kWidth / 2, 160));
        offer->setColor(kOfferColour);
        panel->addChild(offer, 1);
    }
    return true;
}

bool CChargeQuickView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    // Claims a touch wherever it lands while the dialog is visible; a hidden dialog lets touches
    // go by.
    return isVisible();
}

void CChargeQuickView::OnOk(CCObject* sender) {
    (void)sender;
    QuickRecharge(NeedFromShortfall(m_amount));
    // Comes last because the removal may destroy this dialog, and m_amount with it.
    removeFromParentAndCleanup(true);
}

void CChargeQuickView::OnClose(CCObject* sender) {
    (void)sender;
    removeFromParentAndCleanup(true);
}

void CChargeQuickView::keyBackClicked() {
    // OnClose ignores its sender, so null will do.
    HandleBackKey(this, [this] { OnClose(nullptr); });
}
