/*
 * Builds a window of a given size on a dialog panel, which stays at scale 0 until CWnd::onEnter
 * pops it in.
 */
#include "ui/windows/CBaseView.h"

#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

bool CBaseView::Create(const char* titleImage, int width, int height, int style) {
    if (!CCInterfaceFrameLayer::init()) return false;
    m_windowSize = cocos2d::CCSize(static_cast<float>(width), static_cast<float>(height));
    if (style == 0 || style == 1) {
        const int m = DialogPanelMargin(style);
        SetMargins(m, m, m, m);
    }
    // Has to follow the margins and precede attachFrame, which sizes the content node from the
    // client size.
    updateClientSize();
    CSprite9Grid* panel = CreateDialogPanel(titleImage, width, height, style);
    if (!panel) return false;
    attachFrame(panel);
    panel->setScale(0);
    return true;
}
