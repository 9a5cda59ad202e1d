/*
 * Builds a message box, runs its button handlers and lays it out. Create makes the frame, title
 * and body without placing them, and SetButton fills slots; Relayout, reached through
 * CWnd::onEnter, then measures the parts, sizes the frame around them and positions them. Clicks
 * come to onButtonClicked, which runs the slot's handler and starts the tip box's closing shrink.
 * A button added or replaced while the box is shown needs another Relayout to get its place.
 */
#include "ui/windows/CMessageBox.h"

#include <algorithm>

#include "ui/buttons/CButton.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;

namespace {
const int kBodySideInset = 100;
const int kBodyEndInset = 25;
const int kSpacing = 24;
const char* const kTitleFont = "Arial-BoldMT";
const float kTitleFontSize = 45;
const ccColor3B kTitleColour = {243, 225, 145};
const char* const kBodyFont = "Arial";
const float kBodyFontSize = 35;
const float kButtonLabelSize = 60;

// Drops the fraction towards zero, so a centre at 412.5 becomes 412.
float truncated(float v) { return static_cast<float>(static_cast<int>(v)); }
}

CMessageBox* CMessageBox::create(const char* text, const char* gridPrefix, const char* title, int titleType) {
    CMessageBox* box = new CMessageBox();
    if (box->Create(text, gridPrefix, title, titleType)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

CMessageBox::CMessageBox()
    : m_pTitle(nullptr),
      m_nButtonCount(0),
      m_nTitleLeft(kSpacing),
      m_nTitleRight(kSpacing),
      m_nTitleTop(kSpacing),
      m_nTitleBottom(0),
      m_nButtonLeft(kSpacing),
      m_nButtonRight(kSpacing),
      m_nButtonRowTop(0),
      m_nButtonRowBottom(kSpacing),
      m_nTitleType(kTitleImage) {
    // The order is left, right, top, bottom. These replace the equal insets set by the CTipBox
    // constructor.
    m_nInsets[0] = kBodySideInset;
    m_nInsets[1] = kBodySideInset;
    m_nInsets[2] = kBodyEndInset;
    m_nInsets[3] = kBodyEndInset;
}

bool CMessageBox::Create(const char* text, const char* gridPrefix, const char* title, int titleType) {
    if (!CCInterfaceFrameLayer::init()) return false;
    // Body and frame are both made before anything is attached, so a failure of either leaves the
    // box empty.
    CCLabelTTF* body = CCLabelTTF::create(text ? text : "", kBodyFont, kBodyFontSize);
    if (!body) return false;
    // The window size is still the constructor's default here; Relayout gives the frame its real
    // size.
    CSprite9Grid* frame = CSprite9Grid::create(gridPrefix, m_windowSize);
    if (!frame) return false;
    // Creates m_pContentNode, which the title and body are added to below.
    attachFrame(frame);
    frame->setScale(0);

    m_nTitleType = titleType;
    if (title && titleType == kTitleImage) {
        // A picture that can't be loaded leaves m_pTitle null: the box is still made and is laid
        // out without a title.
        m_pTitle = CCSprite::create(title);
    } else if (title && titleType == kTitleText) {
        CCLabelTTF* label = CCLabelTTF::create(title, kTitleFont, kTitleFontSize);
        if (label) label->setColor(kTitleColour);
        m_pTitle = label;
    }
    if (m_pTitle) m_pContentNode->addChild(m_pTitle);
    m_pContent = body;
    m_pContentNode->addChild(body);
    return true;
}

CButton* CMessageBox::GetButton(int index) const {
    return index >= 0 && index < kButtonSlots ? m_slots[index].button : nullptr;
}

void CMessageBox::SetButton(int index, const char* image, const char* label, CCObject* target,
                            SEL_MenuHandler handler) {
    // The content node is null until Create has attached the frame, so buttons can only be set
    // after that.
    if (index < 0 || index >= kButtonSlots || !m_pContentNode) return;
    CButton* button = CButton::create(image);
    // Returns before the slot is touched, so a button already there stays with its handler.
    if (!button) return;
    Slot& slot = m_slots[index];
    if (slot.button) {
        // The count is of filled slots, so a replacement leaves it unchanged.
        m_pContentNode->removeChild(slot.button, true);
    } else {
        ++m_nButtonCount;
    }
    // A replaced button takes the new handler, or none: an old one must not answer for it.
    slot.target = target;
    slot.handler = target ? handler : nullptr;
    slot.button = button;
    button->SetLabel(label, kButtonLabelSize, CButton::kLabelText);
    // The click goes to the box and not to the caller's target, so that the box can find the slot,
    // pass itself to the handler and close afterwards.
    button->SetCallback(CButton::kEventClick, this, menu_selector(CMessageBox::onButtonClicked));
    m_pContentNode->addChild(button);
}

void CMessageBox::onButtonClicked(CCObject* sender) {
    // A box that is already closing takes no second answer: a quick second tap during the shrink
    // would otherwise run a handler (a purchase, a leave) twice.
    if (m_bClosing) return;
    const Slot* clicked = nullptr;
    for (const Slot& slot : m_slots) {
        if (slot.button && slot.button == sender) clicked = &slot;
    }
    if (!clicked) return;
    // The handler may open or close other screens; the box outlives it until its own Close.
    retain();
    // The handler may call Close itself: m_bClosing then turns the Close below into a no-op.
    if (clicked->target && clicked->handler) (clicked->target->*clicked->handler)(this);
    Close();
    release();
}

// From the bottom: the row bottom spacing, the buttons, the row top spacing, the body's bottom
// inset, the body, its top inset, the title's bottom spacing, the title, the title's top spacing.
// The widest of the title, body and button blocks sets the width; everything is centred on it.
void CMessageBox::Relayout() {
    CCSize client(0, 0);
    const bool hasTitle = m_pTitle && (m_nTitleType == kTitleText || m_nTitleType == kTitleImage);
    CCSize title = CCSizeZero;
    if (hasTitle) {
        title = m_pTitle->getContentSize();
        client.width = title.width + m_nTitleLeft + m_nTitleRight;
        client.height += title.height + m_nTitleTop + m_nTitleBottom;
    }

    // Wrapping changes the label's size, so it has to come before the body is measured.
    wrapText(m_pContent);
    const CCSize body = m_pContent ? m_pContent->getContentSize() : CCSizeZero;
    // A 600 by 40 body takes 100 + 600 + 100 = 800 in width and 25 + 40 + 25 = 90 in height.
    client.height += m_nInsets[2] + body.height + m_nInsets[3];
    client.width = std::max(client.width, m_nInsets[0] + body.width + m_nInsets[1]);

    CCSize b = CCSizeZero;
    float rowWidth = 0, rowHeight = 0;
    // The first filled slot's button gives the size for the whole row, so the buttons should be
    // equally large. A button 200 wide gives a step of 24 + 200 + 24 = 248.
    const float buttonStep = [&] {
        for (const Slot& slot : m_slots) {
            if (slot.button) {
                b = slot.button->getContentSize();
                break;
            }
        }
        return b.width + m_nButtonLeft + m_nButtonRight;
    }();
    if (m_nButtonCount > 0) {
        // Two such buttons, 80 high, make a row 496 wide and 0 + 80 + 24 = 104 high.
        rowWidth = m_nButtonCount * buttonStep;
        rowHeight = b.height + m_nButtonRowTop + m_nButtonRowBottom;
        client.height += rowHeight;
        client.width = std::max(client.width, rowWidth);
    }

    m_clientSize = client;
    // The margins are 23 on each side unless changed, so a client area of 800 by 268 gives a
    // window of 846 by 314.
    m_windowSize = CCSize(client.width + m_nMargins[0] + m_nMargins[1], client.height + m_nMargins[2] + m_nMargins[3]);
    if (m_pFrame) {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        m_pFrame->SetGridSize(m_windowSize);
        m_pFrame->setPosition(ccp(win.width / 2, win.height / 2));
    }
    if (m_pContentNode) {
        m_pContentNode->setContentSize(client);
        m_pContentNode->setPosition(ccp(m_windowSize.width / 2, m_windowSize.height / 2));
    }

    // The centre of the first button. For a client width of 800 and a row of 496 it is 152 + 24 +
    // 100 = 276; the second lies at 276 + 248 = 524, and the pair is centred on 400.
    const float x0 = truncated((client.width - rowWidth) / 2 + m_nButtonLeft + b.width / 2);
    // Counts placed buttons, not slots: with slots 0 and 2 filled, the buttons stand side by side
    // without a gap.
    int n = 0;
    for (const Slot& slot : m_slots) {
        if (!slot.button) continue;
        slot.button->setAnchorPoint(ccp(0.5f, 0.5f));
        slot.button->setPosition(ccp(x0 + n * buttonStep, m_nButtonRowBottom + b.height / 2));
        ++n;
    }
    // The body's centre from the bottom: a row of 104, an inset of 25 and half of a 40 high body
    // give 149.
    const float bodyY = truncated(rowHeight + m_nInsets[3] + body.height / 2);
    if (m_pContent) {
        m_pContent->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pContent->setPosition(ccp(truncated(client.width / 2), bodyY));
    }
    if (hasTitle) {
        m_pTitle->setAnchorPoint(ccp(0.5f, 0.5f));
        // Continues up from the body's centre: 149 + 20 + 25 + 0 + 25 = 219 for a title 50 high.
        // Its top is at 244, and the top spacing of 24 ends at the client height of 268.
        m_pTitle->setPosition(ccp(truncated(client.width / 2),
                                  truncated(bodyY + body.height / 2 + m_nInsets[2] + m_nTitleBottom + title.height / 2)));
    }
}
