/*
 * Builds one goods cell of the shop and opens the buy dialog when it is clicked. The cell is
 * itself a button: initWithGoods sets up its background, then adds the icon, badge, price and name
 * as children and makes the cell its own click target. It keeps a copy of the goods, which
 * OnClicked passes to the dialog. The dialog goes onto the page in CurrentShopView, so a click
 * does nothing when no shop page is open.
 */
#include "commerce/shop/CShopItemUnit.h"

#include "commerce/shop/CCShop_item_buy_frame.h"
#include "commerce/shop/CCShop_view.h"
#include "commerce/shop/ShopPictures.h"
#include "core/CGlobalData.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "ui/scroll/CCScrollViewVertical.h"

USING_NS_CC;

namespace {
const char kFont[] = "Arial";
const float kTextSize = 31;
const CCPoint kIconAt(70, 115);
const float kIconScale = 0.8f;
const CCPoint kNameAt(135, 105);
const CCPoint kPriceCaptionAt(15, 35);
const CCPoint kCurrencyAt(125, 35);
const CCPoint kPriceAt(160, 35);

// Gold and ingots have their own pictures; any other currency falls back to the third one.
const char* CurrencyIcon(int32_t currency) {
    switch (currency) {
    case CGlobalData::kCurrencyGold: return "public_asset_gold_icon.png";
    case CGlobalData::kCurrencyIngots: return "public_asset_stone_icon.png";
    default: return "public_asset_j_icon.png";
    }
}

void AddLabel(CCNode* cell, const char* text, const CCPoint& at) {
    if (CCLabelTTF* label = CCLabelTTF::create(text, kFont, kTextSize)) {
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(at);
        cell->addChild(label, 3);
    }
}
} // namespace

CShopItemUnit::CShopItemUnit() : m_pList(nullptr) {}

CShopItemUnit* CShopItemUnit::create(const ShopGoods& goods, CCScrollViewVertical* list) {
    return CreateAutoreleased(new CShopItemUnit(), [&](CShopItemUnit* u) { return u->initWithGoods(goods, list); });
}

bool CShopItemUnit::initWithGoods(const ShopGoods& goods, CCScrollViewVertical* list) {
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    const ItemInfo* item = items ? items->GetItem(goods.itemId) : nullptr;
    // Checked before the button is set up, so unknown goods give a null cell, which FillGoods
    // skips.
    if (!item) return false;
    const int32_t sellType = item->sellType;
    if (!CButton::init(CCSprite::create("shop_boxbg.png"), nullptr, nullptr, kImagesGiven)) return false;
    m_goods = goods;
    m_pList = list;
    if (list) m_pVisibleArea = list->GetClipArea();

    // All three share one position and z-order, so they are drawn in the order added: the square,
    // the item's icon on it, and the side picture on top. One that did not load is left out
    // without affecting the others.
    for (CCSprite* sprite : {shoppic::Sprite("backpack_square.png"), CCSprite::create(items->GetItemIcon(goods.itemId)),
                             shoppic::Sprite("backpack_square_side.png")}) {
        if (!sprite) continue;
        sprite->setScale(kIconScale);
        sprite->setPosition(kIconAt);
        addChild(sprite, 1);
    }
    const CCSize size = getContentSize();
    // Type 0 means no badge. Any other value picks the picture by number, so 2 loads
    // shop_selltype_2.png, and a type without a picture shows nothing.
    if (sellType != 0) {
        if (CCSprite* badge = CCSprite::create(FormatString("shop_selltype_%d.png", static_cast<int>(sellType)).c_str())) {
            badge->setAnchorPoint(ccp(1, 1));
            // With the anchor at the badge's top right corner, it sits flush in the cell's corner
            // whatever its size.
            badge->setPosition(ccp(size.width, size.height));
            addChild(badge, 4);
        }
    }
    if (CCSprite* coin = shoppic::Sprite(CurrencyIcon(goods.currency))) {
        coin->setScale(0.5f);
        coin->setPosition(kCurrencyAt);
        addChild(coin, 2);
    }
    AddLabel(this, goods.name.c_str(), kNameAt);
    AddLabel(this, "价格：", kPriceCaptionAt);
    AddLabel(this, FormatString("%d", static_cast<int>(goods.price)).c_str(), kPriceAt);
    SetCallback(kEventClick, this, menu_selector(CShopItemUnit::OnClicked));
    return true;
}

void CShopItemUnit::OnClicked(CCObject* sender) {
    (void)sender;
    CCShop_view* shop = CurrentShopView;
    if (!shop) return;
    // Null for goods the item table no longer knows: then there is nothing to buy.
    CCShop_item_buy_frame* dialog = CCShop_item_buy_frame::create(m_goods);
    if (!dialog) return;
    shop->addChild(dialog, CCShop_view::kDialogZ);
    // The page keeps this pointer to recognise the dialog in OnChildClosed, which then clears it.
    shop->SetBuyDialog(dialog);
}
