/*
 * Lays out the first drawable rewards in a row on a scaled panel and waits to be dismissed. The
 * list is copied in, turned into cells from left to right and then dropped, so afterwards only the
 * nodes remain. A reward's kind decides where its name and picture come from: the currency table,
 * the charm lookup or the item table. Both buttons share one handler, since there is nothing to
 * accept or refuse.
 */
#include "commerce/rewards/CCGetGiftView.h"

#include <string>

#include "core/rewards/RewardTexts.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "engine/cocos2d.h"
#include "ui/buttons/CButton.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {

const int kPanelWidth = 728;
const int kPanelHeight = 415;
const int kPanelStyle = 1;
const char* const kTitle = "mission_gift_title.png";
const char* const kBackground = "mission_gift_bg.png";
const char* const kCellFrame = "mission_item_frame.png";
const char* const kCloseImage = "game_setting_close.png";
const char* const kConfirmImage = "common_btn_0.png";
// Held as GBK bytes, so it has to pass through GbkToUtf8 before it reaches a label.
const char kConfirmLabel[] = "\xc8\xb7\xb6\xa8";  // 确定 (GBK)
const float kConfirmLabelSize = 60;
const char* const kFont = "Arial";
const float kLabelSize = 33;
const ccColor3B kAmountColour = {0, 255, 6};
// Cell centres in panel units, 205 apart. The array is sized by kMaxCells, so raising that number
// without adding points here would put the extra cells at (0, 0).
const CCPoint kCellPositions[CCGetGiftView::kMaxCells] = {ccp(120, 220), ccp(325, 220), ccp(530, 220)};
const float kLabelOffset = 45;
const float kRowY = 220;
const float kConfirmY = 75;
const float kCloseX = 664;
// Measured down from the panel's top edge: 415 - 60 puts the close button at y = 355.
const float kCloseFromTop = 60;

// The currencies and experience are frames of the common sheet; the rest are files.
struct CellLook {
    // A sprite frame name, so its sheet must be loaded before the popup is built.
    const char* frame;
    float scale;  // 0: unchanged
};
// Indexed by the reward kind, so entries must stay in the order of the REWARD_ values named beside
// them.
const CellLook kCurrencyLooks[] = {
    {"public_asset_gold_icon.png", 0.7f},   // REWARD_GOLD
    {"public_asset_stone_icon.png", 0.65f}, // REWARD_YUANBAO
    {"public_asset_j_icon.png", 0.65f},     // REWARD_JCOIN
    {"public_asset_exp.png", 0.0f},         // REWARD_EXP
};
const float kFileIconScale = 0.5f;

} // namespace

CCGetGiftView::CCGetGiftView() : m_nButtonPriority(0), m_pConfirm(nullptr), m_pClose(nullptr) {}

CCGetGiftView* CCGetGiftView::create(const std::vector<RewardEntry>& rewards, int touchPriority) {
    return CreateAutoreleased(new CCGetGiftView(),
                              [&](CCGetGiftView* v) { return v->initWithRewards(rewards, touchPriority); });
}

bool CCGetGiftView::initWithRewards(const std::vector<RewardEntry>& rewards, int touchPriority) {
    m_nButtonPriority = touchPriority;
    if (!CCInterfaceFrameLayer::init()) return false;
    m_rewards = rewards;
    // The manager may be null: currencies, experience and charm can still be drawn, while item
    // rewards are skipped.
    const bool built = Build(static_cast<IItemManager*>(GetManager(MANAGER_ITEM)));
    // The list serves the building only.
    m_rewards.clear();
    return built;
}

bool CCGetGiftView::Build(IItemManager* items) {
    CCNode* panel = CreateDialogPanel(kTitle, kPanelWidth, kPanelHeight, kPanelStyle);
    if (!panel) return false;
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    panel->setPosition(ccp(screen.width / 2, screen.height / 2));
    panel->setScale(LayoutScale::Height());
    addChild(panel);
    // Set before the cells are built, because BuildCell adds each one to m_pFrameNode.
    m_pFrameNode = panel;

    CButton* close = CButton::create(kCloseImage);
    close->SetCallback(CButton::kEventClick, this, menu_selector(CCGetGiftView::OnConfirm));
    close->setPosition(ccp(kCloseX, kPanelHeight - kCloseFromTop));
    panel->addChild(close);
    m_pClose = close;

    // Added before the cells: children of equal z-order are drawn in the order they were added, so
    // this stays behind them.
    if (CCSprite* background = CCSprite::create(kBackground)) {
        background->setPosition(ccp(kPanelWidth / 2.0f, kRowY));
        panel->addChild(background);
    }

    // An entry that can't be drawn gives its cell to the next one, so the player sees every gift
    // that can be shown, and the confirm button is always there.
    size_t next = 0;
    for (const RewardEntry& reward : m_rewards) {
        if (next == kMaxCells) break;
        // Only a drawn reward moves on to the next position. For gold, an unknown item and
        // experience, gold goes to x = 120, the item returns false, and experience takes x = 325.
        // Drawable rewards beyond the third are not shown.
        if (BuildCell(reward, kCellPositions[next], items)) ++next;
    }

    CButton* confirm = CButton::create(kConfirmImage);
    confirm->SetCallback(CButton::kEventClick, this, menu_selector(CCGetGiftView::OnConfirm));
    confirm->SetLabel(GbkToUtf8(kConfirmLabel).c_str(), kConfirmLabelSize, CButton::kLabelText);
    confirm->setPosition(ccp(kPanelWidth / 2.0f, kConfirmY));
    confirm->SetTouchPriority(m_nButtonPriority);
    panel->addChild(confirm);
    m_pConfirm = confirm;
    return true;
}

// Name and picture are settled before any node is added, so returning false leaves the panel as it
// was. Only an item that can't be found fails; a missing picture still gives a cell with its name
// and amount.
bool CCGetGiftView::BuildCell(const RewardEntry& reward, const CCPoint& at, IItemManager* items) {
    std::string name;
    CCSprite* icon = nullptr;
    if (reward.kind < sizeof kCurrencyLooks / sizeof kCurrencyLooks[0]) {
        const CellLook& look = kCurrencyLooks[reward.kind];
        GetRewardKindName(name, reward.kind);
        icon = CCSprite::createWithSpriteFrameName(look.frame);
        if (icon && look.scale > 0) icon->setScale(look.scale);
    } else if (reward.kind == REWARD_CHARM) {
        // Charm is no item: its item id means nothing to the item table.
        GetRewardKindName(name, reward.kind);
        icon = CCSprite::create(GetPrizeIconName(reward.kind));
        if (icon) icon->setScale(kFileIconScale);
    } else {
        // Items, and kinds this client does not know, are drawn as the item their id names.
        const ItemInfo* item = items ? items->GetItem(reward.itemId) : nullptr;
        if (!item) return false;
        name = item->name;
        icon = CCSprite::create(items->GetItemIcon(reward.itemId));
        if (icon) icon->setScale(kFileIconScale);
    }

    // The cell stays at the panel's origin and only groups its parts, so their positions are panel
    // coordinates and not relative to the cell.
    CCNode* cell = CCNode::create();
    m_pFrameNode->addChild(cell);
    if (CCSprite* frame = CCSprite::create(kCellFrame)) {
        frame->setPosition(at);
        cell->addChild(frame);
    }
    if (icon) {
        icon->setPosition(at);
        cell->addChild(icon);
    }
    // Cancels the panel's scale for the text, so its size on screen does not depend on the layout:
    // at a scale of 0.5 the labels are scaled by 2.
    const float unscale = 1.0f / LayoutScale::Height();
    const CCPoint labelAt = ccp(at.x + kLabelOffset, at.y);
    if (CCAdaptLabelTTF* amount =
            CCAdaptLabelTTF::create(FormatString(" x %d", static_cast<int>(reward.amount)).c_str(), kFont, kLabelSize)) {
        amount->setColor(kAmountColour);
        // Both labels share one point, (165, 220) in the first cell. The amount hangs below it by
        // its top edge and the name stands above it on its bottom edge, so they can't overlap.
        amount->setAnchorPoint(ccp(0, 1));
        amount->setPosition(labelAt);
        amount->setScale(unscale);
        cell->addChild(amount);
    }
    if (CCAdaptLabelTTF* label = CCAdaptLabelTTF::create(name.c_str(), kFont, kLabelSize)) {
        label->setAnchorPoint(ccp(0, 0));
        label->setPosition(labelAt);
        label->setScale(unscale);
        cell->addChild(label);
    }
    // Plain pointers: the panel owns the cells, and the list is valid only as long as they stay on
    // it.
    m_cells.push_back(cell);
    return true;
}

void CCGetGiftView::OnConfirm(CCObject* sender) {
    (void)sender;
    CCMainLayer::ClosePopup(this);
}
