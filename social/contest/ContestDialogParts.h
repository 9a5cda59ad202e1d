#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

class CButton;
class CCWebViewLayer;
class CSprite9Grid;

// The pieces the contest's dialogs share. Panel coordinates have their origin at the panel's
// bottom left; the panel is centred on the screen and scaled by the layout's height scale.
namespace contestui {

// The dialog panel (style 1) of that title and size, centred, added to the dialog; null when it
// can't be made.
CSprite9Grid* AddPanel(cocos2d::CCNode* dialog, const char* title, int width, int height);
// A button with a text label (size 60) at a panel point; the click goes to the handler.
CButton* AddButton(cocos2d::CCNode* panel, const char* image, const char* label, float x, float y,
                   cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);
// The close button "game_setting_close.png" at a panel point.
CButton* AddClose(cocos2d::CCNode* panel, float x, float y, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);
// A text in "Arial" at a panel point.
cocos2d::CCLabelTTF* AddText(cocos2d::CCNode* panel, const char* text, float size, float x, float y);
// The web view of the contest's event page over the panel rectangle (35, 118) to (683, 485),
// added to the dialog.
CCWebViewLayer* AddEventPage(cocos2d::CCNode* dialog, cocos2d::CCNode* panel);
// The dialog's closing: a CCMainLayer parent is told, then the dialog is removed with cleanup.
void CloseDialog(cocos2d::CCNode* dialog);
// Puts `next` where `dialog` is (its parent, its z order); false when the dialog has no parent.
bool AddInPlaceOf(cocos2d::CCNode* dialog, cocos2d::CCNode* next);

// Whole days from now until the midnight (UTC+8) that starts the day of `start`, rounded up;
// 0 when that midnight is not in the future.
int DaysToStart(long start, long now);

} // namespace contestui
