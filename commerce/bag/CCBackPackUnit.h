#pragma once
#include "commerce/bag/BagItem.h"
#include "ui/buttons/CCImageButton.h"

// One cell of the bag: the item's icon as a button, its name under it and the count in its lower
// right corner. A tap plays the button's feedback and calls the bag's handler with the cell. It
// sends nothing and never closes by itself.
class CCBackPackUnit : public CCImageButton {
public:
    // Null when the image button can't be made.
    static CCBackPackUnit* create(const char* iconFile, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler,
                                  const BagItem& item);

    // Stores the item and adds its name and count labels.
    void SetItem(const BagItem& item);
    const BagItem& GetItem() const { return m_item; }

private:
    CCBackPackUnit() = default;
    bool initWithIcon(const char* iconFile, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);

    BagItem m_item;
};
