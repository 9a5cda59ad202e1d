#pragma once
#include <string>

#include "engine/cocos2d.h"

class CCInterfaceBaseLayer;
class CCWebViewLayer;

// The frame the hall's web pages share: the hall's main group hidden, the tiled page background, the
// return button at the top left, the content background below the title row and the web view opened
// on the page's first address. The rectangles are in the web view's 2048 x 1536 frame.
namespace hallweb {

constexpr float kTitleY = 717.5f;

struct FrameLayout {
    cocos2d::SEL_MenuHandler onReturn = nullptr;
    const char* title = nullptr;  // over the title mark at the top centre; none for the help page
    float contentHeight = 694.5f;
    std::string address;
    float webY = 200;
    float webHeight = 1336;
};

// Builds the frame on the page; returns the web view (a child of the page), or null when it can't
// be made.
CCWebViewLayer* BuildFrame(CCInterfaceBaseLayer* page, const FrameLayout& layout);

// The page's closing: a CCMainLayer parent is told first; the page may be released here.
void ClosePage(CCInterfaceBaseLayer* page);

} // namespace hallweb
