/*
 * Shows the card of the player in one chair and, for anyone but me, buttons that kick that player
 * or use an item on them. init reads the seat once, so the texts do not follow later changes. A
 * button press looks the seat up again by chair, since the player may have left meanwhile, and
 * then sends a request or opens a buy dialog. Both kinds of button and a touch outside end in
 * Close, after which the card must not be used. Item ids, pictures and buttons are parallel arrays
 * indexed by the button's tag.
 */
#include "table/headmenu/CZorvanHeadMenu.h"

#include <vector>

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/records/ShopGoods.h"
#include "core/records/UseItemRequest.h"
#include "core/user/IUser.h"
#include "core/user/LevelTitle.h"
#include "core/util/NumberUtil.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "table/game/CZorVanGame.h"
#include "table/game/HallSideMessages.h"
#include "table/game/TableMessages.h"
#include "table/game/TableSeams.h"
#include "table/seat/CZorVanPlayer.h"
#include "ui/TouchPriority.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/labels/CCNumberLabelAtlas.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/overlay/CTopTip.h"

using namespace cocos2d;

// Each place matches the same place in kItemImages, so both lists must change together. kNoBuyTag
// is an index into them too: tag 4 is item id 4.
const int32_t CZorvanHeadMenu::kItemIds[kItemButtons] = {1, 29, 3, 15, 4, 76, 2};

namespace {
const char* const kItemImages[CZorvanHeadMenu::kItemButtons] = {
    "item_1.png", "item_29.png", "item_3.png", "item_15.png", "item_4.png", "item_76.png", "item_2.png"};
// The one item of the row that is never bought from the card.
const int kNoBuyTag = 4;
const uint16_t kSubKick = 12;  // main 4: u32 the player's user id
const int32_t kCurrencyIngots = 1;
const ccColor3B kGold = {255, 215, 0};
const ccColor3B kTitleColour = {255, 255, 0};
const char kToastImage[] = "public_toptip.png";
const char kFont[] = "Arial";

void Toast(CCNode* parent, const char* text) {
    if (parent) CTopTip::Show(text, parent, kGold, kToastImage);
}

void SendKick(uint32_t userId) {
    PacketBuffer body;
    body.AppendU32(userId);
    CGlobalData::GetInstance()->SendMsg(tablemsg::kMainTable, kSubKick, body.GetData(), body.GetLength());
}
}  // namespace

CZorvanHeadMenu* CZorvanHeadMenu::create(CZorVanGame* game, uint16_t chair) {
    return CreateAutoreleased(new CZorvanHeadMenu(), [&](CZorvanHeadMenu* m) { return m->init(game, chair); });
}

CZorvanHeadMenu::~CZorvanHeadMenu() = default;

// Adds in 64 bits so that two large counts cannot overflow. 3 won and 1 lost give "75.00%", no
// games give "0.00%", and a full rate is written "100%" without decimals.
std::string CZorvanHeadMenu::WinRateText(int32_t won, int32_t lost) {
    const int64_t games = int64_t{won} + lost;
    const float rate = games < 1 ? 0.0f : static_cast<float>(won) / static_cast<float>(games);
    if (FloatEqual(rate, 1.0f)) return "100%";
    return FormatString("%.02f%%", rate * 100);
}

// The number sits in the upper 16 bits and is signed: 0x00050003 gives 5 and 0xFFFF0000 gives -1.
// The shift is done unsigned to bring in zeros, and the int16_t cast then restores the sign.
int32_t CZorvanHeadMenu::NumberOfStat(int32_t stat) {
    return static_cast<int16_t>(static_cast<uint32_t>(stat) >> 16);
}

CCImageButton* CZorvanHeadMenu::GetItemButton(int tag) const {
    return tag >= 0 && tag < kItemButtons ? m_pItemButtons[tag] : nullptr;
}

// Returns false when there is no game, no player in the chair or no background picture; a photo or
// label that can't be made is just left out.
bool CZorvanHeadMenu::init(CZorVanGame* game, uint16_t chair) {
    if (!CCLayer::init() || !game) return false;
    m_pGame = game;
    m_chair = chair;
    CZorVanPlayer* seat = game->FindPlayerByChair(chair);
    if (!seat) return false;
    const SeatInfo& info = seat->GetSeatInfo();
    const bool mine = seat->GetLocalSeat() == 0;
    const float s = CGlobalData::GetInstance()->GetHeightScale();
    const float sx = CGlobalData::GetInstance()->GetWidthScale();

    switch (seat->GetLocalSeat()) {
    case 0: setPosition(ccp(243.5f * sx, 244 * s)); break;
    case 1: setPosition(ccp(781.5f * sx, 429 * s)); break;
    default: setPosition(ccp(242.5f * sx, 429 * s)); break;
    }
    setScale(s);
    setTouchEnabled(true);
    setZOrder(kZOrder);

    m_pBackground = CCSprite::create(mine ? "zorvan_player_info_back_me.png" : "zorvan_player_info_back_other.png");
    if (!m_pBackground) return false;
    m_pBackground->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pBackground->setPosition(ccp(0, 0));
    addChild(m_pBackground);

    // The upper left reference corner, measured from the background's centre; the contents are
    // placed to the right of it and below. On my own card the photo lands at (-252.5 + 88, 133.5 -
    // 87.5) = (-164.5, 46).
    const float x0 = mine ? -252.5f : -251.5f;
    const float y0 = mine ? 133.5f : 183.5f;
    if (CHeadPhoto* avatar = CHeadPhoto::create(info.HeadId, info.VipLevel, nullptr, nullptr)) {
        avatar->setAnchorPoint(ccp(0.5f, 0.5f));
        avatar->setPosition(ccp(x0 + 88, y0 - 87.5f));
        avatar->SetRelativeScale(0.9f);
        addChild(avatar);
    }
    AddLabel(CCLabelTTF::create(GbkToUtf8(info.Nickname).c_str(), kFont, 26), x0 + 228, y0 - 49);
    AddLabel(CCNumberLabelAtlas::create(FormatString("%d", info.Gold).c_str(), "lord_base_num.png", 21, 28, 21),
             x0 + 228, y0 - 91);
    if (CCAdaptLabelTTF* number = CCAdaptLabelTTF::create(FormatString("%d", NumberOfStat(info.GameStats[7])).c_str(), kFont, 29)) {
        // Cancels the card's own scale s: with s = 2 the label gets 0.5, and 2 * 0.5 = 1.
        number->setScale(1 / s);
        AddLabel(number, x0 + 278, y0 - 135);
    }
    AddLabel(CCLabelTTF::create(FormatString("%d", info.InfoD).c_str(), kFont, 25), x0 + 228, y0 - 180);
    AddLabel(CCLabelTTF::create(FormatString("%d", info.InfoC).c_str(), kFont, 25), x0 + 410, y0 - 180);
    const int32_t won = info.GameStats[1];
    const int32_t lost = info.GameStats[2];
    AddLabel(CCLabelTTF::create(WinRateText(won, lost).c_str(), kFont, 25), x0 + 228, y0 - 222);
    AddLabel(CCLabelTTF::create(FormatString("%lld", static_cast<long long>(won) + lost).c_str(), kFont, 25),
             x0 + 410, y0 - 222);
    if (CCAdaptLabelTTF* title = CCAdaptLabelTTF::create(GbkToUtf8(GetLevelTitle(info.Gold)).c_str(), kFont, 27)) {
        title->setColor(kTitleColour);
        title->setScale(1 / s);
        AddLabel(title, x0 + 87, y0 - 170);
    }
    if (!mine) BuildOtherPlayerRow(x0, y0);
    return true;
}

void CZorvanHeadMenu::AddLabel(CCNode* label, float x, float y, float anchorX) {
    if (!label) return;
    label->setAnchorPoint(ccp(anchorX, 0.5f));
    label->setPosition(ccp(x, y));
    addChild(label);
}

// init has already found the seat, so it is used unchecked here. My own seat and the user can be
// missing: without the first the kick button stays disabled, without the second the counts and the
// item row are left out.
void CZorvanHeadMenu::BuildOtherPlayerRow(float x0, float y0) {
    CGlobalData* global = CGlobalData::GetInstance();
    const CZorVanPlayer* seat = m_pGame->FindPlayerByChair(m_chair);
    const CZorVanPlayer* me = m_pGame->GetMyPlayer();
    IUser* user = global->GetUser();

    m_pKickButton = CCImageButton::createFromImage("zorvan_kick_off_table.png", this,
                                                   menu_selector(CZorvanHeadMenu::OnKick));
    if (m_pKickButton) {
        m_pKickButton->setPosition(ccp(x0 + 87, y0 - 219));
        // In a member room only the owner may kick; elsewhere the target's level must not be above
        // mine. An equal level enables the button even with no kick card left, because OnKick then
        // tells the user to buy one.
        bool enabled = false;
        if (me && global->IsMemberTableRoom()) {
            enabled = global->IsTableOwner(static_cast<int32_t>(me->GetUserId())) != 0;
        } else if (me) {
            enabled = seat->GetSeatInfo().VipLevel <= me->GetSeatInfo().VipLevel;
        }
        m_pKickButton->setEnabled(enabled);
        addChild(m_pKickButton);
        if (user) {
            if (CCLabelTTF* count = CCLabelTTF::create(FormatString("%d", user->GetItemCount(kKickCardItem)).c_str(), kFont, 20)) {
                count->setColor(kGold);
                AddLabel(count, x0 + 124.5f, y0 - 225, 0.5f);
            }
        }
    }
    if (!user) return;
    for (int i = 0; i < kItemButtons; ++i) {
        // Columns are 66 apart: with x0 = -251.5, tag 0 lies at -196.5 and tag 6 at 199.5.
        const float x = x0 + 55 + 66 * i;
        CCImageButton* button = CCImageButton::createFromImage(kItemImages[i], this,
                                                               menu_selector(CZorvanHeadMenu::OnUseItem));
        if (button) {
            button->setTag(i);
            button->setScale(0.6f);
            button->setPosition(ccp(x, y0 - 302));
            addChild(button);
            m_pItemButtons[i] = button;
        }
        if (CCAdaptLabelTTF* count = CCAdaptLabelTTF::create(FormatString("%d", user->GetItem(kItemIds[i]).count).c_str(), kFont, 26)) {
            count->setScale(1 / CGlobalData::GetInstance()->GetHeightScale());
            AddLabel(count, x, y0 - 338, 0.5f);
        }
    }
}

void CZorvanHeadMenu::onEnter() { CCLayer::onEnter(); }

void CZorvanHeadMenu::onExit() { CCLayer::onExit(); }

void CZorvanHeadMenu::registerWithTouchDispatcher() {
    // The last argument turns swallowing on, so a touch that ccTouchBegan claims does not go on to
    // the table behind the card.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, true);
}

bool CZorvanHeadMenu::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isVisible() || !m_pBackground) return false;
    const CCPoint at = m_pBackground->convertToNodeSpace(touch->getLocation());
    const CCSize size = m_pBackground->getContentSize();
    if (CCRect(0, 0, size.width, size.height).containsPoint(at)) return true;
    // Outside: the card closes and the table gets the touch.
    if (CCMainLayer* parent = dynamic_cast<CCMainLayer*>(getParent())) parent->OnChildClosed(static_cast<int>(m_uID));
    // Must follow OnChildClosed, since Close takes the card out of its parent and getParent()
    // would then give null. The card may be freed by it, so no member is read afterwards.
    Close();
    return false;
}

// The game is told while m_pGame is still set, and clearing the pointer keeps a second Close from
// telling it again. Removal comes last because it can drop the last reference to the card.
void CZorvanHeadMenu::Close() {
    if (m_pGame) m_pGame->CloseHeadMenu();
    m_pGame = nullptr;
    removeFromParentAndCleanup(true);
}

// In a member room the owner kicks without a card. Elsewhere a higher level kicks directly, an
// equal level needs a card and an open gate, and a lower level sends nothing. If the player has
// left, nothing is sent either; the card closes in all cases.
void CZorvanHeadMenu::OnKick(CCObject* sender) {
    (void)sender;
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->GetUser();
    const CZorVanPlayer* seat = m_pGame ? m_pGame->FindPlayerByChair(m_chair) : nullptr;
    if (user && seat) {
        const uint32_t target = seat->GetUserId();
        if (global->IsMemberTableRoom()) {
            if (global->IsTableOwner(user->GetUserId())) {
                SendKick(target);
            } else {
                Toast(m_pGame, "亲，只有桌主才能踢人");
            }
        } else if (user->GetVipLevel() > seat->GetSeatInfo().VipLevel) {
            SendKick(target);  // a higher member needs no kick card
        } else if (user->GetVipLevel() == seat->GetSeatInfo().VipLevel) {
            if (user->GetItemCount(kKickCardItem) < 1) {
                Toast(m_pGame, "您没有踢人卡了，要去商城购买喔！^_^");
            } else if (global->IsKickAllowed()) {
                // Until the answer comes (4/160, 4/161 or 5/101) no other kick goes out.
                global->SetKickAllowed(0);
                SendKick(target);
            }
        }
    }
    Close();
}

// Uses the pressed item on the player, or offers to sell it when the user has none. A sender that
// is no node gets tag kItemButtons, one past the row, so it falls through to Close.
void CZorvanHeadMenu::OnUseItem(CCObject* sender) {
    CCNode* node = dynamic_cast<CCNode*>(sender);
    const int tag = node ? node->getTag() : kItemButtons;
    IUser* user = CGlobalData::GetInstance()->GetUser();
    const CZorVanPlayer* seat = m_pGame ? m_pGame->FindPlayerByChair(m_chair) : nullptr;
    if (!seat) {
        Toast(m_pGame, "使用对象不存在");
    } else if (tag >= 0 && tag < kItemButtons && user) {
        const int32_t itemId = kItemIds[tag];
        if (user->HasItem(itemId)) {
            UseItemRequest request;
            request.itemId = static_cast<uint32_t>(itemId);
            request.count = 1;
            request.targetUserId = seat->GetUserId();
            const std::vector<unsigned char> body = request.Encode();
            CGlobalData::GetInstance()->SendMsg(tablemsg::kMainItem, hallsidemsg::kSubUseItem, body.data(),
                                                static_cast<int>(body.size()));
        } else if (tag != kNoBuyTag) {
            IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
            const ItemInfo* item = items ? items->GetItem(itemId) : nullptr;
            // An unknown item, or one with a price of 0, opens no dialog and shows no message.
            if (item && item->stonePrice != 0) {
                ShopGoods goods;
                goods.name = item->name;
                goods.itemId = itemId;
                goods.price = item->stonePrice;
                goods.currency = kCurrencyIngots;
                const auto& makeShopBuy = GetTableSeams().makeShopBuy;
                CCNode* dialog = makeShopBuy ? makeShopBuy(goods) : nullptr;
                if (dialog) {
                    // Added to the game and not to this card, which Close removes a moment later
                    // together with its children.
                    m_pGame->addChild(dialog);
                } else {
                    Toast(m_pGame, "亲，商城才有这个道具喔");
                }
            }
        }
    }
    Close();
}
