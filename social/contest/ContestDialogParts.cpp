/*
 * Helpers that build and close the contest's dialogs, plus the day count for the waiting page.
 * AddPanel comes first: buttons and texts become children of its panel and inherit the panel's
 * scale, while AddEventPage reads the panel's position, scale and size to place a web view that is
 * a child of the dialog itself.
 */
#include "social/contest/ContestDialogParts.h"

#include "core/util/LayoutScale.h"
#include "data/website/WebPageAddress.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/web/CCWebViewLayer.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace contestui {
namespace {
const float kWebLeft = 35, kWebBottom = 118, kWebRight = 683, kWebTop = 485;
// The size of the space the web view's frame is given in, whatever the window's real size.
const float kFrameWidth = 2048, kFrameHeight = 1536;
const long kDay = 86400;
const long kUtc8 = 28800;
} // namespace

CSprite9Grid* AddPanel(CCNode* dialog, const char* title, int width, int height) {
    CSprite9Grid* panel = CreateDialogPanel(title, width, height, 1);
    if (!panel) return nullptr;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    panel->setPosition(ccp(win.width / 2, win.height / 2));
    panel->setScale(LayoutScale::Height());
    dialog->addChild(panel);
    return panel;
}

CButton* AddButton(CCNode* panel, const char* image, const char* label, float x, float y, CCObject* target,
                   SEL_MenuHandler handler) {
    CButton* button = CButton::create(image);
    button->SetLabel(label, 60, CButton::kLabelText);
    button->setPosition(ccp(x, y));
    button->SetCallback(CButton::kEventClick, target, handler);
    panel->addChild(button);
    return button;
}

CButton* AddClose(CCNode* panel, float x, float y, CCObject* target, SEL_MenuHandler handler) {
    CButton* button = CButton::create("game_setting_close.png");
    button->SetTouchPriority(TouchPriority::kScreen);
    button->setPosition(ccp(x, y));
    button->SetCallback(CButton::kEventClick, target, handler);
    panel->addChild(button, 2);
    return button;
}

CCLabelTTF* AddText(CCNode* panel, const char* text, float size, float x, float y) {
    CCLabelTTF* label = CCLabelTTF::create(text, "Arial", size);
    label->setPosition(ccp(x, y));
    panel->addChild(label);
    return label;
}

CCWebViewLayer* AddEventPage(CCNode* dialog, CCNode* panel) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCSize size = panel->getContentSize();
    const float s = panel->getScale();
    const CCPoint centre = panel->getPosition();
    // Panel points to screen points (origin bottom left), then to the web view's frame (top left).
    const float left = centre.x + (kWebLeft - size.width / 2) * s;
    const float right = centre.x + (kWebRight - size.width / 2) * s;
    const float top = centre.y + (kWebTop - size.height / 2) * s;
    const float bottom = centre.y + (kWebBottom - size.height / 2) * s;
    const float fx = kFrameWidth / win.width;
    const float fy = kFrameHeight / win.height;
    const std::string address = WebPageAddress(WEBPAGE_CONTEST_EVENT);
    // The frame's y runs downwards, so it starts at the distance from the window's top: in a
    // window 640 high, fy is 2.4 and a top of 400 gives (640 - 400) * 2.4 = 576.
    CCWebViewLayer* web =
        CCWebViewLayer::create(address.c_str(), left * fx, (win.height - top) * fy, (right - left) * fx, (top - bottom) * fy);
    if (web) dialog->addChild(web, 1);
    return web;
}

void CloseDialog(CCNode* dialog) { CCMainLayer::ClosePopup(dialog); }

bool AddInPlaceOf(CCNode* dialog, CCNode* next) {
    // Only adds `next`; `dialog` stays in the parent until the caller closes it.
    CCNode* parent = dialog->getParent();
    if (!parent || !next) return false;
    parent->addChild(next, dialog->getZOrder());
    return true;
}

int DaysToStart(long start, long now) {
    // Seconds passed since midnight at UTC+8. For start = 200000 the offset is 228800 % 86400 =
    // 56000, so midnight is 144000; with now = 50000, d is 94000, one day and a remainder, which
    // gives 2.
    long offset = (start + kUtc8) % kDay;
    // The remainder of a negative number is negative in C++; adding a day brings it back into 0 to
    // 86399.
    if (offset < 0) offset += kDay;
    const long midnight = start - offset;
    const long d = midnight - now;
    if (d < 1) return 0;
    return static_cast<int>(d / kDay + (d % kDay ? 1 : 0));
}

} // namespace contestui
