#pragma once
#include "engine/menu/CCMenuItem.h"
#include "engine/nodes/CCLayer.h"

NS_CC_BEGIN

enum { kCCMenuHandlerPriority = -128 };

typedef enum {
    kCCMenuStateWaiting,
    kCCMenuStateTrackingTouch,
} tCCMenuState;

// A screen-sized layer of menu items, taking touches as a swallowing targeted delegate at
// kCCMenuHandlerPriority. Its origin sits at the screen's centre (it ignores its anchor for the
// position and is placed at half the screen size), so items are placed around the centre.
//
// A touch that begins on an enabled, visible item, while the menu is enabled and it and all its
// ancestors are visible, selects that item and is claimed; moving selects the item under the
// finger instead (or none); ending unselects and, when the finger is still on the item,
// activates it; a cancelled touch only unselects.
class CCMenu : public CCLayerRGBA {
public:
    CCMenu();
    ~CCMenu() override;

    static CCMenu* create();
    // Items up to a terminating null.
    static CCMenu* create(CCMenuItem* item, ...) __attribute__((sentinel));
    static CCMenu* createWithArray(CCArray* items);
    static CCMenu* createWithItem(CCMenuItem* item);
    bool init() override;
    bool initWithArray(CCArray* items);

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCLayerRGBA::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Items one below the other (centred on the menu's origin), 5 points apart unless given.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    // Items side by side (centred on the menu's origin), 5 points apart unless given.
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    // Changes the priority, at once when registered.
    void setHandlerPriority(int newPriority);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;

    // A menu that leaves the scene during a touch drops the selection.
    void onExit() override;

    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool value) { m_bEnabled = value; }

    CCMenuItem* getSelectedItem() const { return m_pSelectedItem; }
    tCCMenuState getState() const { return m_eState; }

protected:
    // The first enabled, visible item whose rectangle holds the touch.
    CCMenuItem* itemForTouch(CCTouch* touch);

    bool m_bEnabled;
    tCCMenuState m_eState;
    CCMenuItem* m_pSelectedItem;
};

NS_CC_END
