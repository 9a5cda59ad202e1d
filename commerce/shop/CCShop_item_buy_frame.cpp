/*
 * Builds a purchase dialog for one item and sends the order. The stepper drives it: init raises
 * the count from 0 to 1, and OnCountChanged then shows the discounted total and steps back while
 * the balance is below the full price. Buying takes the stepper's count, has CGlobalData check the
 * balance, and either sends the order or shows a charge tip before closing. The goods and the
 * balance shown are read once while building, so a later change of the player's balance does not
 * reach an open dialog.
 */
#include "commerce/shop/CCShop_item_buy_frame.h"

#include <limits>
#include <string>

#include "commerce/shop/LastPurchasedGoods.h"
#include "commerce/shop/ShopLayout.h"
#include "commerce/shop/ShopMessages.h"
#include "commerce/shop/ShopPictures.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/vip/IVipManager.h"
#include "ui/buttons/CButton.h"
#include "ui/buttons/CCStepperButton.h"
#include "ui/layers/BackKey.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/sprites/CSprite3Grid.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/widgets/CCStepperControl.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {

const float kWidth = 734;
const float kHeight = 600;
const int kPanelStyle = 1;
const float kButtonY = 100;
const float kButtonLabelSize = 60;
const char kFont[] = "Arial";
const float kTextSize = 30;
const float kLineHeight = 35;
const CCSize kNoteSize(648, 170);
const float kNoteY = 240;
const CCSize kDescWindow(600, 160);
const float kDescBottom = 165;
const CCPoint kIconAt(100, 440);
const CCPoint kNameAt(100, 365);
const float kRowY = 460;
const float kFieldLength = 220;
const int kHorizontal = 1;
const float kCaptionX = 175;
const float kTotalsCaptionX = 250;  // clear of a long item name under the icon
const float kValueX = 512;
const float kNeedY = 400;
const float kBalanceY = 354;
const float kCurrencyIconX = 630;
const float kCurrencyIconScale = 0.4f;  // the two rows are 46 apart
// Items of this type are sold one at a time: init gives their stepper a maximum of 1.
const int32_t kTimedType = 8;
// The item id that OnBuy refuses to a player whose VIP level is not 0.
const int32_t kGoldMembership = 38;
const ccColor3B kToastColour = {255, 215, 0};
const char kToastBand[] = "public_toptip.png";
const char kMemberRefusal[] = "您已经是会员，不能购买金币会员";
const char kGoldShort[] = "亲，您的金币不够哦，您还需要 %d 金币！";
const char kIngotsShort[] = "亲，您的元宝不够哦，您还需要 %d 元宝！";
const int32_t kFullPrice = 100;

struct CurrencyLook {
    const char* need;
    const char* mine;
    const char* icon;
};

// Any currency other than gold and ingots falls to the last case. BuildTotals splits the balance
// the same way, so a new currency has to be added in both places.
CurrencyLook LookOf(int32_t currency) {
    switch (currency) {
    case CGlobalData::kCurrencyGold: return {"需要金币", "我的金币", "public_asset_gold_icon.png"};
    case CGlobalData::kCurrencyIngots: return {"需要元宝:", "我的元宝:", "public_asset_stone_icon.png"};
    default: return {"需要小J:", "我的小J", "public_asset_j_icon.png"};
    }
}

IItemManager* Items() { return static_cast<IItemManager*>(GetManager(MANAGER_ITEM)); }

// Drawn at z-order 2, above the pictures at 1. The label is not unscaled, so its size follows the
// panel's scale.
CCLabelTTF* AddLabel(CCNode* parent, const char* text, const CCPoint& at, const CCPoint& anchor) {
    CCLabelTTF* label = CCLabelTTF::create(text, kFont, kTextSize);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

// Caps a 64-bit total instead of letting it wrap: 100 x 30,000,000 = 3,000,000,000 becomes
// 2,147,483,647, where a plain cast would give a negative amount. Only the upper end is checked,
// so the value must not be below the 32-bit range.
int32_t ClampToI32(int64_t value) {
    return value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(value);
}

} // namespace

CCShop_item_buy_frame::CCShop_item_buy_frame()
    : m_nBalance(0),
      m_pStepper(nullptr),
      m_pNeedLabel(nullptr),
      m_pBalanceLabel(nullptr),
      m_pCountLabel(nullptr),
      m_pBuy(nullptr),
      m_pPlus(nullptr),
      m_pMinus(nullptr) {}

CCShop_item_buy_frame* CCShop_item_buy_frame::create(const ShopGoods& goods) {
    return CreateAutoreleased(new CCShop_item_buy_frame(), [&](CCShop_item_buy_frame* d) { return d->init(goods); });
}

CCShop_item_buy_frame* CCShop_item_buy_frame::ShowForItem(CCNode* parent, int32_t itemId, int currency) {
    IItemManager* items = Items();
    const ItemInfo* item = items ? items->GetItem(itemId) : nullptr;
    if (!parent || !item) return nullptr;
    // Only these two currencies have a price in the item table that is used here, so others give
    // no dialog.
    if (currency != CGlobalData::kCurrencyIngots && currency != CGlobalData::kCurrencyGold) return nullptr;
    ShopGoods goods;
    goods.name = item->name;
    goods.itemId = itemId;
    goods.price = currency == CGlobalData::kCurrencyIngots ? item->stonePrice : item->goldPrice;
    goods.currency = currency;
    // A price of 0 means that the item is not sold in this currency.
    if (goods.price == 0) return nullptr;
    CCShop_item_buy_frame* dialog = create(goods);
    // The dialog is autoreleased, so the parent's hold is what keeps it alive; the caller gets a
    // pointer it does not own.
    if (dialog) parent->addChild(dialog);
    return dialog;
}

bool CCShop_item_buy_frame::init(const ShopGoods& goods) {
    // An item the table does not know has nothing to show or sell: no dialog at all.
    IItemManager* items = Items();
    const ItemInfo* found = items ? items->GetItem(goods.itemId) : nullptr;
    if (!found || !CCInterfaceFrameLayer::init()) return false;
    // A copy, so the rest of the building does not depend on the table keeping its record in
    // place.
    const ItemInfo item = *found;
    m_goods = goods;

    const float s = LayoutScale::Height();
    CSprite9Grid* panel = CreateDialogPanel("shop_buy_title.png", static_cast<int>(kWidth), static_cast<int>(kHeight),
                                            kPanelStyle);
    if (!panel) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    panel->setPosition(ccp(win.width / 2, win.height / 2));
    panel->setScale(s);
    addChild(panel);
    // Has to be set before AddButton and the Build methods, which all add to m_pFrameNode.
    m_pFrameNode = panel;

    // The centres are shares of the panel width: 0.7 x 734 = 513.8 for buying and 0.3 x 734 =
    // 220.2 for cancelling.
    m_pBuy = AddButton("common_btn_0.png", "购买", menu_selector(CCShop_item_buy_frame::OnBuy), 0.7f * kWidth);
    AddButton("common_btn_1.png", "取消", menu_selector(CCShop_item_buy_frame::OnCancel), 0.3f * kWidth);

    BuildDescription(item.desc);
    // The three share one position and z-order, so the order of this list is the drawing order:
    // square, item icon, then the side picture on top.
    for (CCSprite* sprite : {shoppic::Sprite("backpack_square.png"), CCSprite::create(items->GetItemIcon(item.sno)),
                             shoppic::Sprite("backpack_square_side.png")}) {
        if (!sprite) continue;
        sprite->setPosition(kIconAt);
        panel->addChild(sprite, 1);
    }
    AddLabel(panel, item.name.c_str(), kNameAt, ccp(0.5f, 0.5f));

    BuildQuantity(item.type == kTimedType ? 1 : kMaxCount);
    // Has to come before the first Increment below, whose report reads m_nBalance and writes to
    // m_pNeedLabel.
    BuildTotals();
    // BuildQuantity leaves the stepper null when one of its parts can't be made; the dialog is
    // then given up, as no count could be chosen.
    if (!m_pStepper) return false;
    m_pStepper->Increment();  // 0 to 1: shows the first total
    return true;
}

CButton* CCShop_item_buy_frame::AddButton(const char* image, const char* label, SEL_MenuHandler handler, float x) {
    CButton* button = CButton::create(image);
    if (!button) return nullptr;
    button->SetLabel(label, kButtonLabelSize, CButton::kLabelText);
    button->SetCallback(CButton::kEventClick, this, handler);
    button->setPosition(ccp(x, kButtonY));
    m_pFrameNode->addChild(button, 2);
    return button;
}

void CCShop_item_buy_frame::BuildDescription(const std::string& desc) {
    if (CSprite9Grid* note = CSprite9Grid::create("shop_item_notebg_", kNoteSize)) {
        note->setPosition(ccp(kWidth / 2, kNoteY));
        m_pFrameNode->addChild(note, 1);
    }
    const float s = LayoutScale::Height();
    // Converted first, so that the label and the line count for the scroll range work on the same
    // text.
    const std::string text = BrToNewline(desc);
    CCScrollViewVertical* view = CCScrollViewVertical::create();
    // The size is multiplied by the layout scale, while the position below and the label's wrap
    // width are in panel units.
    view->SetViewSize(CCSize(kDescWindow.width * s, kDescWindow.height * s));
    // The window hangs from its top edge: its bottom lies at kDescBottom, on the note's.
    view->setPosition(ccp(kWidth / 2, kDescBottom + kDescWindow.height));
    CCNode* container = CCNode::create();
    if (CCLabelTTF* label = CCLabelTTF::create(text.c_str(), kFont, kTextSize, CCSize(kDescWindow.width, 0),
                                               kCCTextAlignmentLeft)) {
        // The text hangs from the container's origin by its top edge, so a longer description
        // grows downwards and its first line stays in place.
        label->setAnchorPoint(ccp(0.5f, 1));
        label->setPosition(ccp(0, 0));
        container->addChild(label);
    }
    view->SetContainer(container);
    view->SaveContainerOrigin();
    // One end of the range depends on the number of lines; the other is fixed at half a line,
    // -17.5.
    view->SetScrollRange(shop::DescriptionScrollTop(CountLines(text)), -kLineHeight / 2);
    view->SetItemSize(kLineHeight);
    m_pFrameNode->addChild(view, 2);
}

// The maximum is the highest count the stepper is given. The handler is attached before init's
// first Increment, so that step is reported too.
void CCShop_item_buy_frame::BuildQuantity(int maximum) {
    if (CSprite3Grid* field = CSprite3Grid::create("bg3grid_1_", kFieldLength, kHorizontal)) {
        field->setPosition(ccp(kValueX, kRowY));
        m_pFrameNode->addChild(field, 1);
    }
    CCStepperButton* minus = CCStepperButton::create(CCSprite::create("shop_sub_btn.png"), nullptr, nullptr);
    CCStepperButton* plus = CCStepperButton::create(CCSprite::create("shop_plus_btn.png"), nullptr, nullptr);
    m_pCountLabel = CCLabelTTF::create("", kFont, kTextSize);
    AddLabel(m_pFrameNode, "购买数量:", ccp(kCaptionX, kRowY), ccp(0, 0.5f));
    if (!minus || !plus || !m_pCountLabel) return;
    minus->setPosition(ccp(362, kRowY));
    plus->setPosition(ccp(660, kRowY));
    m_pCountLabel->setPosition(ccp(kValueX, kRowY));
    m_pFrameNode->addChild(minus, 2);
    m_pFrameNode->addChild(plus, 2);
    m_pFrameNode->addChild(m_pCountLabel, 2);
    m_pStepper = CCStepperControl::create(minus, plus, m_pCountLabel, maximum);
    if (!m_pStepper) return;
    m_pStepper->SetCallback(this, menu_selector(CCShop_item_buy_frame::OnCountChanged));
    // Added as a child so that it lives as long as the dialog; its buttons and number are placed
    // on the panel separately.
    m_pFrameNode->addChild(m_pStepper);
    m_pMinus = minus;
    m_pPlus = plus;
}

void CCShop_item_buy_frame::BuildTotals() {
    const CurrencyLook look = LookOf(m_goods.currency);
    AddLabel(m_pFrameNode, look.need, ccp(kTotalsCaptionX, kNeedY), ccp(0, 0.5f));
    AddLabel(m_pFrameNode, look.mine, ccp(kTotalsCaptionX, kBalanceY), ccp(0, 0.5f));
    // Both values start empty. The need is filled in by OnCountChanged, the balance below, and
    // without a user both stay empty with m_nBalance at 0.
    m_pNeedLabel = AddLabel(m_pFrameNode, "", ccp(kValueX, kNeedY), ccp(0.5f, 0.5f));
    m_pBalanceLabel = AddLabel(m_pFrameNode, "", ccp(kValueX, kBalanceY), ccp(0.5f, 0.5f));
    for (float y : {kNeedY, kBalanceY}) {
        if (CCSprite* icon = shoppic::Sprite(look.icon)) {
            icon->setScale(kCurrencyIconScale);
            icon->setPosition(ccp(kCurrencyIconX, y));
            m_pFrameNode->addChild(icon, 2);
        }
    }
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    switch (m_goods.currency) {
    case CGlobalData::kCurrencyIngots: m_nBalance = user->GetYuanbao(); break;
    case CGlobalData::kCurrencyGold: m_nBalance = user->GetGold(); break;
    default: m_nBalance = user->GetJCoins(); break;
    }
    if (m_pBalanceLabel) m_pBalanceLabel->setString(FormatString("%d", static_cast<int>(m_nBalance)).c_str());
}

// Runs after each reported change of the count, including the ones it causes itself by stepping
// back.
void CCShop_item_buy_frame::OnCountChanged(CCObject* sender) {
    (void)sender;
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user || !m_pStepper) return;
    const int32_t count = m_pStepper->GetValue();
    IVipManager* vips = static_cast<IVipManager*>(GetManager(MANAGER_VIP));
    // Without the VIP manager the total is worked out at the full price.
    const int32_t discount = vips ? vips->GetSaleDiscount(user->GetVipLevel()) : kFullPrice;
    if (m_pNeedLabel) {
        m_pNeedLabel->setString(
            FormatString("%lld", static_cast<long long>(shop::DiscountedTotal(count, m_goods.price, discount))).c_str());
    }
    // The balance is checked against the undiscounted total, as the server charges it.
    if (count < 1 || static_cast<int64_t>(m_nBalance) < static_cast<int64_t>(count) * m_goods.price) {
        // With a price of 100 and a balance of 250, stepping to 3 needs 300, so the count goes
        // back to 2, where 200 fits. A count of 1 is kept even when it can't be paid; OnBuy then
        // answers with the charge tip.
        if (count >= 2) m_pStepper->Decrement();  // reports again, so this settles at the affordable count
    } else if (m_pBuy) {
        m_pBuy->SetEnabled(true);
    }
}

void CCShop_item_buy_frame::OnBuy(CCObject* sender) {
    (void)sender;
    // Set before the checks below, so it also holds goods whose purchase is then refused or can't
    // be paid.
    LastPurchasedGoods = m_goods;
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->GetUser();
    if (m_goods.itemId == kGoldMembership && user && user->GetVipLevel() != 0) {
        CTopTip::Show(kMemberRefusal, this, kToastColour, kToastBand);
        // Leaves the dialog open, because the tip is shown on it. This return comes before the
        // retain, so there is nothing to release.
        return;
    }
    const int32_t count = m_pStepper ? m_pStepper->GetValue() : 1;
    // Undiscounted, like the check in OnCountChanged. The product is formed in 64 bits and then
    // capped, so a huge order can't turn negative and pass as affordable.
    const int32_t total = ClampToI32(static_cast<int64_t>(count) * m_goods.price);
    uint8_t canExchange = 0;
    int32_t missingIngots = 0;
    int32_t missingGold = 0;
    retain();  // the prompt and the close may release the last other hold
    // Fills the last three arguments, which are used only for the charge tip.
    if (global->CheckBalance(m_goods.currency, total, canExchange, missingIngots, missingGold)) {
        // Three 32-bit values in this order: currency, item id, count. No price or total is sent.
        PacketBuffer body;
        body.AppendI32(m_goods.currency);
        body.AppendI32(m_goods.itemId);
        body.AppendI32(count);
        global->SendMsg(shopmsg::kMainProp, shopmsg::kSubBuy, body.GetData(), static_cast<int>(body.GetLength()));
        pendingpurchase::MarkSent();
    } else {
        // Every currency but gold takes the ingots text and amount.
        const std::string text = m_goods.currency == CGlobalData::kCurrencyGold
                                     ? FormatString(kGoldShort, static_cast<int>(missingGold))
                                     : FormatString(kIngotsShort, static_cast<int>(missingIngots));
        global->ShowChargeTip(canExchange, missingIngots, missingGold, text.c_str());
    }
    Close();
    // Pairs with the retain above and may free the dialog, so nothing may touch a member after it.
    release();
}

void CCShop_item_buy_frame::OnCancel(CCObject* sender) {
    (void)sender;
    Close();
}

void CCShop_item_buy_frame::keyBackClicked() {
    HandleBackKey(this, [this] { Close(); });
}

void CCShop_item_buy_frame::Close() {
    // The parent check makes a second call do nothing, for instance when the dialog was already
    // removed while the charge tip was being shown.
    if (getParent()) CCMainLayer::ClosePopup(this);
}
