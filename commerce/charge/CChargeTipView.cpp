/*
 * Builds a prompt on a dialog panel and turns each button press into one action followed by
 * closing. The factory passes its arguments to init, which keeps the amount and the low-stakes
 * flag for the later presses and picks the texts and the first button from the mode. A press runs
 * the callback stored for that button; without one, exchange sends a packet, recharge starts a
 * quick recharge and the second button just closes. A callback has to be installed between
 * creation and the press it is meant to serve.
 */
#include "commerce/charge/CChargeTipView.h"

#include <algorithm>
#include <string>

#include "commerce/charge/ChargeNeed.h"
#include "commerce/charge/QuickRecharge.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "ui/buttons/CButton.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
const uint16_t kMainCurrency = 53;
const uint16_t kSubExchangeIngots = 6;  // body: i32 ingots
const float kButtonY = 75;
const float kButtonLabelSize = 60;
const ccColor3B kStripColour = {0, 38, 69};
const ccColor3B kSecondLineColour = {238, 200, 87};
// GBK literals.
const char kExchangeLabel[] = "\xb6\xd2\xbb\xbb";                 // 兑换
const char kRechargeLabel[] = "\xb3\xe4\xd6\xb5";                 // 充值
const char kLowStakesLabel[] = "\xb5\xcd\xb1\xb6\xb3\xa1";        // 低倍场
const char kCancelLabel[] = "\xc8\xa1\xcf\xfb";                   // 取消
// 您可将%ld元宝兑换为%ld金币后，进入房间
const char kExchangeText[] =
    "\xc4\xfa\xbf\xc9\xbd\xab%ld\xd4\xaa\xb1\xa6\xb6\xd2\xbb\xbb\xce\xaa%ld\xbd\xf0\xb1\xd2\xba\xf3\xa3\xac"
    "\xbd\xf8\xc8\xeb\xb7\xbf\xbc\xe4";
const char kExchangeRate[] = "%ld\xd4\xaa\xb1\xa6 = %ld\xbd\xf0\xb1\xd2";  // %ld元宝 = %ld金币
const char kNeedPrefix[] = "\xc4\xfa\xbb\xb9\xd0\xe8";                   // 您还需
// 金币就能进入该场，您可通过充值补足
const char kNeedSuffix[] =
    "\xbd\xf0\xb1\xd2\xbe\xcd\xc4\xdc\xbd\xf8\xc8\xeb\xb8\xc3\xb3\xa1\xa3\xac\xc4\xfa\xbf\xc9\xcd\xa8\xb9\xfd"
    "\xb3\xe4\xd6\xb5\xb2\xb9\xd7\xe3";
// 您元宝不足，仅需充值5元即可继续游戏
const char kIngotsShort[] =
    "\xc4\xfa\xd4\xaa\xb1\xa6\xb2\xbb\xd7\xe3\xa3\xac\xbd\xf6\xd0\xe8\xb3\xe4\xd6\xb5\x35\xd4\xaa\xbc\xb4\xbf\xc9"
    "\xbc\xcc\xd0\xf8\xd3\xce\xcf\xb7";
// 您金币不足，仅需充值5元即可继续游戏
const char kGoldShort[] =
    "\xc4\xfa\xbd\xf0\xb1\xd2\xb2\xbb\xd7\xe3\xa3\xac\xbd\xf6\xd0\xe8\xb3\xe4\xd6\xb5\x35\xd4\xaa\xbc\xb4\xbf\xc9"
    "\xbc\xcc\xd0\xf8\xd3\xce\xcf\xb7";
// The same 100 to 1 ratio that NeedFromShortfall divides by; the two have to change together.
const char kRechargeRate[] = "100\xd4\xaa\xb1\xa6 = 1\xd4\xaa";  // 100元宝 = 1元
} // namespace

CChargeTipView* CChargeTipView::create(int mode, uint8_t lowStakes, int32_t amount, int32_t goldShort,
                                       uint8_t ingotShort) {
    return CreateAutoreleased(new CChargeTipView(), [&](CChargeTipView* view) {
        return view->init(mode, lowStakes, amount, goldShort, ingotShort);
    });
}

// Takes a GBK label and converts it, so callers pass the literals above as they are. The button
// becomes a child of m_pFrameNode, which must therefore be set first. On a null result init stores
// the null and carries on without that button.
CButton* CChargeTipView::AddButton(const char* image, const char* label, float x, SEL_MenuHandler handler) {
    CButton* button = CButton::create(image);
    if (!button) return nullptr;
    button->SetLabel(GbkToUtf8(label).c_str(), kButtonLabelSize, CButton::kLabelText);
    button->setPosition(ccp(x, kButtonY));
    button->SetCallback(CButton::kEventClick, this, handler);
    m_pFrameNode->addChild(button, 2);
    return button;
}

// Fails only when the base layer or the panel can't be made; the strip, icon, buttons and labels
// are optional. `goldShort` and `ingotShort` only choose the wording, while `amount` is what the
// buttons act on.
bool CChargeTipView::init(int mode, uint8_t lowStakes, int32_t amount, int32_t goldShort, uint8_t ingotShort) {
    if (!CCInterfaceFrameLayer::init()) return false;
    m_amount = amount;
    m_lowStakes = lowStakes;

    CSprite9Grid* panel = CreateDialogPanel("tipdlg_tip_title.png", static_cast<int>(kWidth), static_cast<int>(kHeight), 1);
    if (!panel) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    panel->setPosition(ccp(win.width / 2, win.height / 2));
    // The panel is scaled as a whole, so its children are placed in plain 734 x 384 units without
    // applying the scale again.
    panel->setScale(LayoutScale::Height());
    addChild(panel);
    // Must come before the AddButton calls below, which attach to this node.
    m_pFrameNode = panel;

    if (CSprite9Grid* strip = CSprite9Grid::create("bg9grid_color1_", CCSizeMake(600, 130))) {
        strip->setPosition(ccp(kWidth / 2, kHeight / 2));
        strip->setColor(kStripColour);
        strip->setOpacity(128);
        panel->addChild(strip, 0);
    }
    if (CCSprite* icon = CCSprite::create("tipdlg_jinbiicon.png")) {
        icon->setPosition(ccp(200, kHeight / 2));
        panel->addChild(icon, 1);
    }

    std::string text;
    std::string second;
    if (mode == 1) {
        // Both texts use %ld, so the two values are made long before they are passed on.
        const long ingots = amount;
        const long gold = static_cast<long>(amount) * CGlobalData::kGoldPerIngot;
        // 0.66 of the width puts this button at x = 484.44; the second one, at 0.33, stands at
        // 242.22.
        m_pExchangeButton = AddButton("common_btn_0.png", kExchangeLabel, 0.66f * kWidth,
                                      menu_selector(CChargeTipView::OnExchange));
        text = FormatUtf8(kExchangeText, ingots, gold);
        second = FormatUtf8(kExchangeRate, ingots, gold);
    } else {
        m_pRechargeButton = AddButton("common_btn_0.png", kRechargeLabel, 0.66f * kWidth,
                                      menu_selector(CChargeTipView::OnRecharge));
        // Only the exact value 1 picks the text with the missing gold, whereas the second button's
        // label below and OnLowStakes take any non-zero flag.
        if (lowStakes == 1) {
            std::string shortened;
            ShortenNumber(shortened, goldShort);
            text = GbkToUtf8(kNeedPrefix) + shortened + GbkToUtf8(kNeedSuffix);
        } else {
            text = GbkToUtf8(ingotShort == 1 ? kIngotsShort : kGoldShort);
        }
        second = GbkToUtf8(kRechargeRate);
    }
    // The flag changes only the label here: both versions share one handler, which tests the flag
    // again when pressed.
    m_pSecondButton = AddButton("common_btn_1.png", lowStakes ? kLowStakesLabel : kCancelLabel, 0.33f * kWidth,
                                menu_selector(CChargeTipView::OnLowStakes));

    m_pText = CCLabelTTF::create(text.c_str(), "Arial", 25);
    if (m_pText) {
        m_pText->setPosition(ccp(366.5f, 275));
        panel->addChild(m_pText, 1);
    }
    m_pSecondLine = CCLabelTTF::create(second.c_str(), "Arial", 30);
    if (m_pSecondLine) {
        m_pSecondLine->setPosition(ccp(400, 190));
        m_pSecondLine->setColor(kSecondLineColour);
        panel->addChild(m_pSecondLine, 1);
    }
    return true;
}

// Wraps the member handler in a lambda that adds this view as the first argument. The target is
// held as a bare pointer, so it must stay alive as long as the button can be pressed. A later call
// for the same index replaces the earlier one.
void CChargeTipView::SetButtonCallback(int index, CCObject* target, SEL_ChargeTipHandler handler) {
    if (index < 0 || index >= kButtonCount || !target || !handler) return;
    m_callbacks[index] = [this, target, handler](int32_t value) { (target->*handler)(this, value); };
}

// An empty action is ignored, so it can't be used to take back a callback that was set before.
void CChargeTipView::SetButtonAction(int index, std::function<void(int32_t)> action) {
    if (index < 0 || index >= kButtonCount || !action) return;
    m_callbacks[index] = std::move(action);
}

// Changes only the upper line; null leaves the text as it is.
void CChargeTipView::SetText(const char* text) {
    if (m_pText && text) m_pText->setString(text);
}

bool CChargeTipView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    // While hidden, the prompt doesn't claim the touch, so layers below can still get it.
    return isVisible();
}

void CChargeTipView::Close() { removeFromParentAndCleanup(true); }

void CChargeTipView::OnExchange(CCObject* sender) {
    (void)sender;
    retain();  // a callback may change what holds the prompt
    if (m_callbacks[kExchange]) {
        m_callbacks[kExchange](m_amount);
    } else {
        CGlobalData* g = CGlobalData::GetInstance();
        IUser* user = g->HasUser() ? g->GetUser() : nullptr;
        // With too few ingots nothing is sent, yet the prompt closes all the same: an amount of
        // 500 against a balance of 499 ends here without a packet.
        if (user && user->GetYuanbao() >= m_amount) {
            PacketBuffer body;
            body.AppendI32(m_amount);
            g->SendMsg(kMainCurrency, kSubExchangeIngots, body.GetData(), body.GetLength());
        }
    }
    Close();
    release();
}

// The callback gets the raw amount, raised to at least 1, while the default converts it to price
// units. For 250 the callback receives 250 and QuickRecharge gets (250 + 99) / 100 = 3; for 0 both
// receive 1.
void CChargeTipView::OnRecharge(CCObject* sender) {
    (void)sender;
    // Held for the same reason as in OnExchange: Close still needs the view after the callback has
    // run.
    retain();
    if (m_callbacks[kRecharge]) {
        m_callbacks[kRecharge](std::max<int32_t>(1, m_amount));
    } else {
        QuickRecharge(NeedFromShortfall(m_amount));
    }
    Close();
    release();
}

void CChargeTipView::OnLowStakes(CCObject* sender) {
    (void)sender;
    retain();
    // With the flag at zero the button means cancel, so a callback is skipped even if one was
    // installed.
    if (m_lowStakes && m_callbacks[kLowStakes]) m_callbacks[kLowStakes](m_amount);
    Close();
    release();
}
