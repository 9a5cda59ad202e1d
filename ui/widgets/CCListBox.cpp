/*
 * Shows one chosen number in a box and, when opened, a list of all the numbers below it.
 * Everything is built once in init, rows included, so opening and closing only switches the list's
 * visibility. The box's own touch handler opens and closes the list, while a chosen row reports to
 * onRowChosen, which passes its index to SetSelectedIndex and closes the list. The rows and
 * m_values share one order, so a row's index is also the index of its value.
 */
#include "ui/widgets/CCListBox.h"

#include <cstdio>

#include "core/util/LayoutScale.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/widgets/CCListBoxItem.h"

USING_NS_CC;

namespace {
const char* const kFramePrefix = "bg9grid_5_";
const char* const kTriangleFrame = "public_asset_triangle.png";
const char* const kFontName = "Arial";
}

CCListBox::CCListBox()
    : m_pList(nullptr),
      m_pBoxFrame(nullptr),
      m_pValueLabel(nullptr),
      m_pTarget(nullptr),
      m_pHandler(nullptr),
      m_nTouchPriority(kTouchPriority),
      m_nSelectedIndex(0),
      m_nHeight(0),
      m_nWidth(0),
      m_bOpen(false),
      m_fFontSize(0) {}

CCListBox* CCListBox::create(float width, float height, const std::vector<int>& values, float fontSize) {
    CCListBox* box = new CCListBox();
    if (!box->init(width, height, values, fontSize)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool CCListBox::init(float width, float height, const std::vector<int>& values, float fontSize) {
    // The value label shows the first value from the start.
    if (values.empty()) return false;
    if (!initWithColor(ccc4(0, 0, 0, 0))) return false;
    m_values = values;
    m_nWidth = static_cast<int>(width);
    m_nHeight = static_cast<int>(height);

    m_pBoxFrame = CSprite9Grid::create(kFramePrefix, CCSize(width, height));
    if (!m_pBoxFrame) return false;
    m_pBoxFrame->setAnchorPoint(ccp(0, 0));
    m_pBoxFrame->setPosition(ccp(0, 0));
    addChild(m_pBoxFrame);

    // One box height for each value: four values at height 50 make a list 200 high.
    m_pList = CSprite9Grid::create(kFramePrefix, CCSize(width, static_cast<float>(m_values.size()) * height));
    if (!m_pList) return false;
    // Anchored at its top left corner, the list hangs down from kListGap below the box however
    // many rows it has.
    m_pList->setAnchorPoint(ccp(0, 1));
    m_pList->setPosition(ccp(0, -kListGap));
    m_pList->setVisible(false);
    addChild(m_pList);

    // Covers the closed box alone. The list lies outside it, which is why ccTouchBegan tests the
    // list separately.
    setContentSize(CCSize(width, height));
    // Has to be set before buildContents, whose labels are made at this size.
    m_fFontSize = fontSize;
    return buildContents();
}

CCAdaptLabelTTF* CCListBox::makeValueLabel(int value) const {
    // Room for any 32-bit value: -2147483648 takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    CCAdaptLabelTTF* label = CCAdaptLabelTTF::create(text, kFontName, m_fFontSize);
    if (!label) return nullptr;
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    label->setScale(1.0f / LayoutScale::Height());
    // The box and a row have the same size, so this one centre serves the labels of both.
    label->setPosition(ccp(m_nWidth / 2, m_nHeight / 2));
    return label;
}

bool CCListBox::buildContents() {
    CCSprite* triangle = CCSprite::createWithSpriteFrameName(kTriangleFrame);
    if (!triangle) return false;
    triangle->setScale(static_cast<float>(m_nHeight / 100));
    // The anchor is the middle of the right edge, so in a box 200 wide the triangle ends at 190
    // whatever its scale.
    triangle->setAnchorPoint(ccp(1, 0.5f));
    triangle->setPosition(ccp(m_nWidth * 0.95f, m_nHeight / 2));
    addChild(triangle);

    // Index 0 exists because init refuses an empty list, and it agrees with the starting
    // m_nSelectedIndex.
    m_pValueLabel = makeValueLabel(m_values[0]);
    if (!m_pValueLabel) return false;
    addChild(m_pValueLabel);

    const int count = static_cast<int>(m_values.size());
    for (int i = 0; i < count; ++i) {
        CCListBoxItem* item = CCListBoxItem::create();
        CCAdaptLabelTTF* label = makeValueLabel(m_values[static_cast<size_t>(i)]);
        if (!item || !label) return false;
        // Counting down from the top, three values at height 50 put the rows at 150, 100 and 50 in
        // the list's space.
        item->changeWidthAndHeight(static_cast<float>(m_nWidth), static_cast<float>(m_nHeight));
        // Rows hang by their top edge once they enter, the first value at the top.
        item->setPosition(ccp(0, (count - i) * m_nHeight));
        item->SetIndex(i);
        item->SetRowCallback(this, callfuncO_selector(CCListBox::onRowChosen));
        item->addChild(label);
        m_pList->addChild(item);
    }
    return true;
}

void CCListBox::SetCallback(CCObject* target, SEL_CallFuncO handler) {
    m_pTarget = target;
    m_pHandler = handler;
}

void CCListBox::SetSelectedIndex(int index) {
    // An index out of range changes nothing and calls nobody.
    if (index < 0 || index >= static_cast<int>(m_values.size())) return;
    m_nSelectedIndex = index;
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_values[static_cast<size_t>(index)]);
    m_pValueLabel->setString(text);
    // Runs for calls from code as well as for taps, and also when the index is the one already
    // selected. The new index is stored by then.
    if (m_pTarget && m_pHandler) (m_pTarget->*m_pHandler)(this);
}

void CCListBox::onRowChosen(CCObject* item) {
    // The cast relies on this handler being given to rows alone, as buildContents does.
    CCListBoxItem* row = static_cast<CCListBoxItem*>(item);
    SetSelectedIndex(row->GetIndex());
    setOpen(false);
}

// The flag steers ccTouchBegan and the visibility what is seen, so both change here together.
void CCListBox::setOpen(bool open) {
    m_bOpen = open;
    m_pList->setVisible(open);
}

void CCListBox::onEnter() {
    // Registered before the rows enter, so that a row, registered later at the same priority, is
    // asked first.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
    CCLayerColor::onEnter();
    // Layers ignore their anchor by default; from here on the box is placed by it.
    ignoreAnchorPointForPosition(false);
}

void CCListBox::onExit() {
    CCLayerColor::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CCListBox::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isVisible()) return false;
    const CCPoint p = convertTouchToNodeSpace(touch);
    // With the list open, a tap anywhere outside it closes it, the box included, so the box works
    // as a toggle. The touch is claimed, so nothing later in line reacts to the closing tap.
    if (m_bOpen && !m_pList->boundingBox().containsPoint(p)) {
        setOpen(false);
        return true;
    }
    if (CCRect(0, 0, static_cast<float>(m_nWidth), static_cast<float>(m_nHeight)).containsPoint(p)) {
        setOpen(true);
        return true;
    }
    // Also the end for a touch inside the open list that no row claimed: it passes on and the list
    // stays open.
    return false;
}

// Nothing is left to do on a move or at the end, since the box acts as soon as the touch begins.
void CCListBox::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CCListBox::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}
