/*
 * Shows one bag item in a dialog: icon, description and the buttons its kind allows. create looks
 * the item up, sizes a three-part panel from the description's line count and places everything
 * else by that panel's width and height, so the panel must come first. The use and exchange
 * buttons hand over to the current CCBackpackView, which acts on its own selection and is passed
 * no item id; the dialog then closes. Times are in seconds and come from Now, which a replaceable
 * clock can feed.
 */
#include "commerce/bag/CCBackPcakSure.h"

#include <utility>

#include "commerce/bag/CCBackpackView.h"
#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "engine/cocos2d.h"
#include "ui/buttons/CButton.h"
#include "ui/sprites/CSprite3Grid.h"

USING_NS_CC;

namespace {

const char* const kTop = "shop_detail_top.png";
const char* const kCentre = "shop_detail_center.png";
const char* const kBottom = "shop_detail_bottom.png";
const int kVertical = 0;
const char* const kCloseImage = "game_setting_close.png";
const float kCloseX = 660;
const float kCloseFromTop = 11;
const float kButtonY = 75;
const float kButtonLabelSize = 60;
const char* const kUseImage = "common_btn_0.png";
const char* const kOtherImage = "common_btn_1.png";
const char kUseLabel[] = "使用";
const char kExchangeLabel[] = "兑换";
const char kCancelLabel[] = "取消";
const float kIconX = 100;
const float kIconFromTop = 60;
const char* const kSquare = "backpack_square.png";
const char* const kSquareSide = "backpack_square_side.png";
const float kTextX = 167.5f;
const char* const kFont = "Arial";
const float kTextSize = 30;

// The panel's height rule: (lines + 1) rows of 30 points with 18 % leading, plus the buttons' room.
const double kLineHeight = 30 * 1.18;
const double kPanelRoom = 150;
const double kSmallPanelLimit = 221;
const int kSmallPanelHeight = 296;
const double kLargePanelExtra = 75;

const int32_t kLoudspeaker = 11;
const int32_t kCharmType = 1;
const int32_t kTimedType = 8;
const int32_t kExchangeableType = 2;
const uint16_t kExchangeEffect = 10;

const int64_t kHour = 3600;
const int64_t kDay = 86400;

// Built on the first call and empty until SetClock fills it; empty means the system time.
std::function<int64_t()>& Clock() {
    static std::function<int64_t()> clock;
    return clock;
}

// Gives the first matching effect or null. The pointer leads into item.effects, so it is good only
// as long as item is.
const ItemEffect* FindExchangeEffect(const ItemInfo& item) {
    for (const ItemEffect& e : item.effects) {
        if (e.type == kExchangeEffect) return &e;
    }
    return nullptr;
}

IItemManager* Items() { return static_cast<IItemManager*>(GetManager(MANAGER_ITEM)); }

} // namespace

CCBackPcakSure::CCBackPcakSure()
    : m_nHeight(0), m_pUse(nullptr), m_pExchange(nullptr), m_pCancel(nullptr), m_pClose(nullptr), m_pText(nullptr) {}

// The clock is shared by all dialogs. Setting an empty function brings the system time back.
void CCBackPcakSure::SetClock(std::function<int64_t()> clock) { Clock() = std::move(clock); }

int64_t CCBackPcakSure::Now() {
    const std::function<int64_t()>& clock = Clock();
    return clock ? clock() : static_cast<int64_t>(std::time(nullptr));
}

CCBackPcakSure* CCBackPcakSure::create(int32_t itemId) {
    return CreateAutoreleased(new CCBackPcakSure(), [&](CCBackPcakSure* d) { return d->initWithItem(itemId); });
}

// A row is 35.4 points. One line gives 2 * 35.4 + 150 = 220.8, within the limit of 221, so the
// height is 296. Two lines give 256.2, over the limit, so 75 is added and 331.2 is cut to 331.
int CCBackPcakSure::PanelHeightFor(int lines) {
    const double h = (lines + 1) * kLineHeight + kPanelRoom;
    return h <= kSmallPanelLimit ? kSmallPanelHeight : static_cast<int>(h + kLargePanelExtra);
}

// Rules out one item by its number and two kinds by their type. For these the dialog offers only a
// centred cancel button.
bool CCBackPcakSure::IsUsableHere(const ItemInfo& item) {
    return item.sno != kLoudspeaker && item.type != kCharmType && item.type != kTimedType;
}

std::string CCBackPcakSure::DetailText(const ItemInfo& item, const TimedItem* timed, int64_t now) {
    std::string text = BrToNewline(item.desc);
    // The time and coin lines need both the timed type and the player's record of the item;
    // without either the description stands alone.
    if (item.type != kTimedType || !timed) return text;
    text += "\n剩余时间:";
    // Signed, so an expiry in the past comes out negative and lands in the first branch. So does
    // an expiry equal to now, and an expired item gets no coin line.
    const int64_t remaining = static_cast<int64_t>(timed->expiry) - now;
    if (remaining < 1) return text + "已过期";
    if (remaining < kHour) {
        text += "小于1小时";
    } else if (remaining < kDay) {
        text += FormatString("%d小时", static_cast<int>(remaining / kHour));
    } else {
        // Whole hours, rounded down: 90000 s is 1 day, and the 3600 s left over make 1 hour.
        text += FormatString("%d天%d小时", static_cast<int>(remaining / kDay),
                             static_cast<int>((remaining % kDay) / kHour));
    }
    return text + FormatString("\n剩余金币:%d", static_cast<int>(timed->remaining));
}

bool CCBackPcakSure::initWithItem(int32_t itemId) {
    IItemManager* items = Items();
    const ItemInfo* item = items ? items->GetItem(itemId) : nullptr;
    // An unknown item fails before the layer is set up.
    if (!item || !CCInterfaceFrameLayer::init()) return false;
    const ItemInfo info = *item;  // the table's entry may move while the dialog is built

    IUser* user = CGlobalData::GetInstance()->GetUser();
    const TimedItem* timed = user ? user->FindTimedItem(itemId) : nullptr;
    const std::string text = DetailText(info, timed, Now());
    // The timed lines do not count: the panel is sized by the description alone.
    m_nHeight = PanelHeightFor(CountLines(BrToNewline(info.desc)));
    const float height = static_cast<float>(m_nHeight);

    CSprite3Grid* panel = CSprite3Grid::createWithNames(kTop, kCentre, kBottom, height, kVertical);
    if (!panel) return false;
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    panel->setPosition(ccp(screen.width / 2, screen.height / 2));
    // Only the panel is scaled. Its children are placed in its unscaled units and shrink or grow
    // with it.
    panel->setScale(LayoutScale::Height());
    addChild(panel);
    // AddButton adds to this node, so it must be set before the first button is made.
    m_pFrameNode = panel;
    const float width = panel->getContentSize().width;

    m_pClose = CButton::create(kCloseImage);
    m_pClose->SetCallback(CButton::kEventClick, this, menu_selector(CCBackPcakSure::OnClose));
    m_pClose->setAnchorPoint(ccp(0.5f, 1));
    // Measured down from the top edge, so it follows the panel's height (285 on a panel of 296),
    // while the buttons keep a fixed distance from the bottom.
    m_pClose->setPosition(ccp(kCloseX, height - kCloseFromTop));
    panel->addChild(m_pClose);

    if (IsUsableHere(info)) {
        m_pUse = AddButton(kUseImage, kUseLabel, menu_selector(CCBackPcakSure::OnUse), 0.3f * width);
        const ItemEffect* exchange = FindExchangeEffect(info);
        // Both the type and an exchange effect are needed. The place at 0.7 of the width holds
        // either the exchange button or the cancel button.
        if (info.type == kExchangeableType && exchange) {
            m_pExchange = AddButton(kOtherImage, kExchangeLabel, menu_selector(CCBackPcakSure::OnExchange),
                                    0.7f * width);
            // param3 is the exchange's closing time; 0 means it never closes.
            if (exchange->param3 != 0 && exchange->param3 < Now()) m_pExchange->SetEnabled(false);
        } else {
            m_pCancel = AddButton(kOtherImage, kCancelLabel, menu_selector(CCBackPcakSure::OnClose), 0.7f * width);
        }
    } else {
        m_pCancel = AddButton(kOtherImage, kCancelLabel, menu_selector(CCBackPcakSure::OnClose), 0.5f * width);
    }

    const CCPoint iconAt = ccp(kIconX, height - kIconFromTop);
    CCSprite* square = CCSprite::createWithSpriteFrameName(kSquare);
    CCSprite* icon = CCSprite::create(items->GetItemIcon(itemId));
    CCSprite* side = CCSprite::createWithSpriteFrameName(kSquareSide);
    // The order is the drawing order: the square at the back, the icon on it and the side piece on
    // top. A picture that could not be made is left out and does not fail the dialog.
    for (CCSprite* s : {square, icon, side}) {
        if (!s) continue;
        s->setAnchorPoint(ccp(0.5f, 1));
        s->setPosition(iconAt);
        panel->addChild(s);
    }

    m_pText = CCLabelTTF::create(text.c_str(), kFont, kTextSize);
    if (m_pText) {
        m_pText->setHorizontalAlignment(kCCTextAlignmentLeft);
        // Pins the top left corner level with the icon's top, so further lines run downwards.
        m_pText->setAnchorPoint(ccp(0, 1));
        m_pText->setPosition(ccp(kTextX, height - kIconFromTop));
        panel->addChild(m_pText);
    }
    return true;
}

// The panel holds the button once it is added; the returned pointer is for reference and lasts as
// long as the panel keeps the button.
CButton* CCBackPcakSure::AddButton(const char* image, const char* label, SEL_MenuHandler handler, float x) {
    CButton* button = CButton::create(image);
    button->SetCallback(CButton::kEventClick, this, handler);
    button->SetLabel(label, kButtonLabelSize, CButton::kLabelText);
    button->setPosition(ccp(x, kButtonY));
    m_pFrameNode->addChild(button);
    return button;
}

void CCBackPcakSure::OnClose(CCObject* sender) {
    (void)sender;
    // Removal may drop the last reference and destroy the dialog, so nothing may follow this call.
    Close();
}

void CCBackPcakSure::OnUse(CCObject* sender) {
    (void)sender;
    // The bag may add children of its own (an overlay, a message box); hold the dialog meanwhile.
    retain();
    if (CCBackpackView* bag = CCBackpackView::GetCurrent()) bag->UseSelectedItem();
    Close();
    // Must stay last: with the dialog already removed from its parent, this may destroy it.
    release();
}

void CCBackPcakSure::OnExchange(CCObject* sender) {
    (void)sender;
    // Held for the same reason as in OnUse, until the bag's call and Close are both done.
    retain();
    if (CCBackpackView* bag = CCBackpackView::GetCurrent()) bag->ExchangeSelectedItem();
    Close();
    release();
}

void CCBackPcakSure::Close() {
    // The dialog may already be off its parent when the bag's call returns; the check makes a
    // second removal do nothing.
    if (getParent()) removeFromParentAndCleanup(true);
}
