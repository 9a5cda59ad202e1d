#pragma once
#include "core/records/ShopGoods.h"
#include "ui/buttons/CScrollViewButton.h"

class CCScrollViewVertical;

// One goods cell of the shop: the item's framed icon, its sale badge, name and unit price with the
// currency's icon. A tap opens the buy dialog on the open shop page. It sends nothing.
class CShopItemUnit : public CScrollViewButton {
public:
    // Null when the cell can't be built. `list` bounds the cell's touches.
    static CShopItemUnit* create(const ShopGoods& goods, CCScrollViewVertical* list);

    void OnClicked(cocos2d::CCObject* sender);
    const ShopGoods& GetGoods() const { return m_goods; }
    CCScrollViewVertical* GetList() const { return m_pList; }

private:
    CShopItemUnit();
    bool initWithGoods(const ShopGoods& goods, CCScrollViewVertical* list);

    ShopGoods m_goods;
    CCScrollViewVertical* m_pList;
};
