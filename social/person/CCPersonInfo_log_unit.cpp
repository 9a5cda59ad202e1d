/*
 * Builds one row of the person log. create runs Fill, and a 0 from Fill means that no row comes
 * out, which is how the log tab comes to skip an entry. Fill finds the item's name, sizes the row,
 * then sets the pieces from personinfo::LogPieces one after another and puts the date in a column
 * of its own.
 */
#include "social/person/CCPersonInfo_log_unit.h"

#include <string>

#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/locallog/LocalLogEntries.h"
#include "social/person/PersonInfoTexts.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/sprites/SpriteTiling.h"

USING_NS_CC;

namespace {
const char kFont[] = "Arial";
const float kFontSize = 26;
const float kTextY = 24;
const ccColor3B kDateColour = {181, 231, 255};

CCAdaptLabelTTF* AddPiece(CCNode* row, const std::string& text, float x, const ccColor3B& colour) {
    CCAdaptLabelTTF* label = CCAdaptLabelTTF::create(text.c_str(), kFont, kFontSize);
    if (!label) return nullptr;
    // Cancels the scale by LayoutScale::Height() that the list puts on its rows.
    label->setScale(1 / LayoutScale::Height());
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(x, kTextY));
    label->setColor(colour);
    row->addChild(label);
    return label;
}
} // namespace

CCPersonInfo_log_unit* CCPersonInfo_log_unit::create(const PersonLogEntry& entry) {
    return CreateAutoreleased(new CCPersonInfo_log_unit(), [&](CCPersonInfo_log_unit* row) {
        return row->initWithColor(ccc4(0, 0, 0, 0), 0, 0) && row->Fill(entry) == 1;
    });
}

int CCPersonInfo_log_unit::Fill(const PersonLogEntry& entry) {
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    if (!items) return 0;
    std::string itemName;
    // Id 0 marks an entry without an item: no lookup is made and the name stays empty. Any other
    // id must be in the table.
    if (entry.itemId != 0) {
        const ItemInfo* item = items->GetItem(entry.itemId);
        if (!item) return 0;
        itemName = item->name;
    }
    const float sy = LayoutScale::Height();
    // The list scales both axes by the height factor, so x values carry this ratio to end up
    // scaled by the width factor. With factors 1.5 and 1.2 it is 1.25: 28 becomes 35 here and 35 *
    // 1.2 = 42 on screen, which is 28 * 1.5.
    const float ratio = LayoutScale::Width() / sy;
    const float width = 1024 * ratio;
    setContentSize(CCSize(width, kHeight));
    // A layer ignores its anchor by default. With that off, the row hangs from its position by the
    // middle of its top edge.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 1));
    if (m_pHighlight) {
        m_pHighlight->setContentSize(CCSize(width / sy, kHeight / sy));
        m_pHighlight->setOpacity(50);
        m_pHighlight->setColor(ccc3(255, 255, 255));
        m_pHighlight->setAnchorPoint(ccp(0, 0));
    }

    float x = 28 * ratio;
    for (const personinfo::LogPiece& piece : personinfo::LogPieces(entry, itemName)) {
        CCAdaptLabelTTF* label = AddPiece(this, piece.text, x, piece.colour);
        // The content size leaves out the label's own scale, so it is multiplied in to get the
        // next piece's start. A piece without a label takes no room.
        if (label) x += label->getContentSize().width * label->getScaleX();
    }
    AddPiece(this, personinfo::LogDateText(entry.time), 825 * ratio, kDateColour);

    if (CCSprite* line = CreateTiledSprite("shop_2x4separate.png", CCSize(width, 2), kTileHorizontal)) {
        line->setAnchorPoint(ccp(0, 0));
        line->setPosition(ccp(0, 0));
        addChild(line);
    }
    return 1;
}
