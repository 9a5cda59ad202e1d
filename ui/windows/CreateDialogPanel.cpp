/*
 * Builds a dialog background as one node tree: the style picks the frame art and margin, and the
 * bar and title are placed from that margin as children of the frame, so they move with it.
 */
#include "ui/windows/CreateDialogPanel.h"

#include "engine/cocos2d.h"
#include "ui/sprites/CSprite3Grid.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;

namespace {
// Indexed by style in step with kMargin; a new style needs an entry in both and wider range checks
// in both functions.
const char* const kFramePrefix[] = {"bg9grid_1_", "bg9grid_2_"};
const int kMargin[] = {15, 23};
const char* const kTitleBarPrefix = "bg3grid_gradual_";
const ccColor3B kTitleBarColour = {73, 40, 19};
const GLubyte kTitleBarOpacity = 128;
// The title picture sits this far, with the top margin, below the panel's top edge, halved.
const int kTitleDrop = 100;
}

int DialogPanelMargin(int style) { return style == 0 || style == 1 ? kMargin[style] : 0; }

CSprite9Grid* CreateDialogPanel(const char* titleImage, int width, int height, int style) {
    if (style < 0 || style > 1) return nullptr;
    const int margin = kMargin[style];
    CSprite9Grid* frame = CSprite9Grid::create(kFramePrefix[style], CCSize(static_cast<float>(width),
                                                                           static_cast<float>(height)));
    if (!frame) return nullptr;

    if (CSprite3Grid* bar = CSprite3Grid::create(kTitleBarPrefix, static_cast<float>(width - margin - margin), 1)) {
        // The top-centre anchor hangs the bar down from the margin line, whatever its height.
        bar->setAnchorPoint(ccp(0.5f, 1.0f));
        bar->setPosition(ccp(width / 2.0f, static_cast<float>(height - margin)));
        bar->setColor(kTitleBarColour);
        bar->setOpacity(kTitleBarOpacity);
        frame->addChild(bar);
    }
    if (titleImage) {
        if (CCSprite* title = CCSprite::create(titleImage)) {
            // The cast drops the half pixel: height 400 in style 0 gives 400 - 57.5 = 342.5, so
            // 342.
            const float y = static_cast<float>(static_cast<int>(height - (margin + kTitleDrop) / 2.0f));
            title->setPosition(ccp(width / 2.0f, y));
            // Added after the bar at the same z-order, so it draws over it.
            frame->addChild(title);
        }
    }
    frame->setAnchorPoint(ccp(0.5f, 0.5f));
    return frame;
}
