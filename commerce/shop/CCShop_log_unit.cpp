/*
 * Builds one row of the purchase log: the item's name, the count straight after it, the date in a
 * column further right and a separator along the bottom. The item is looked up before anything is
 * built, so a record of an unknown item gives no row. CCShop_view stacks the rows that were made
 * and leaves the others out.
 */
#include "commerce/shop/CCShop_log_unit.h"

#include <string>

#include "commerce/shop/ShopLayout.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "ui/labels/CCAdaptLabelTTF.h"

USING_NS_CC;

namespace {
const float kTextY = 47;
const float kTextSize = 26;
const float kCountGap = 14;
const ccColor3B kTextColour = {181, 231, 255};
const ccColor3B kCountColour = {255, 213, 85};

CCLabelTTF* AddLabel(CCNode* row, const std::string& text, float x, const ccColor3B& colour) {
    CCAdaptLabelTTF* label = CCAdaptLabelTTF::create(text.c_str(), "Arial", kTextSize);
    if (!label) return nullptr;
    // The list is scaled by the height scale already; the label renders at it for sharpness.
    label->setScale(1 / LayoutScale::Height());
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(x, kTextY));
    label->setColor(colour);
    row->addChild(label, 1);
    return label;
}
} // namespace

CCShop_log_unit* CCShop_log_unit::create(const BuyLogEntry& record) {
    return CreateAutoreleased(new CCShop_log_unit(), [&](CCShop_log_unit* u) { return u->initWithRecord(record); });
}

bool CCShop_log_unit::initWithRecord(const BuyLogEntry& record) {
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    const ItemInfo* item = items ? items->GetItem(record.itemId) : nullptr;
    if (!item) return false;
    const std::string name = item->name;
    // The list scales its rows by the height scale, so x values carry width scale over height
    // scale to end up at the width scale. With scales 1.5 and 1.2 the ratio is 1.25 and the row
    // 1280 wide, shown as 1280 * 1.2 = 1536 = 1024 * 1.5.
    const float ratio = LayoutScale::Width() / LayoutScale::Height();
    const float width = 1024 * ratio;
    if (!CCScroll_layer::initWithColor(ccc4(0, 0, 0, 0), width, kHeight)) return false;
    // Rows hang from their top edge, as the list lays them out.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 1));

    CCLabelTTF* what = AddLabel(this, FormatString("%s%s", "[购买] 购买", name.c_str()), 28 * ratio, kTextColour);
    // The content size ignores the label's own scale, so it is multiplied in before the gap;
    // without a name label the count starts at the left margin.
    const float after = what ? what->getPositionX() + what->getContentSize().width * what->getScaleX() + kCountGap
                             : 28 * ratio;
    AddLabel(this, FormatString("x%d", static_cast<int>(record.num)), after, kCountColour);
    AddLabel(this, shop::LogDate(record.time), 825 * ratio, kTextColour);
    if (CCSprite* line = CCSprite::create("shop_2x4separate.png")) {
        line->setAnchorPoint(ccp(0.5f, 0));
        line->setPosition(ccp(width / 2, 0));
        line->setScaleX(width / line->getContentSize().width);
        addChild(line);
    }
    return true;
}
