/*
 * Shows one web page in the shared hall frame. The address is stored on the page before the frame
 * is built from it, and the return button steps back through web history before it closes
 * anything.
 */
#include "hall/web/CCActionView.h"

#include "data/website/WebPageAddress.h"
#include "hall/web/HallWebFrame.h"
#include "ui/web/CCWebViewLayer.h"

USING_NS_CC;

CCActionView* CCActionView::create() {
    return CreateAutoreleased(new CCActionView(), [](CCActionView* page) { return page->init(); });
}

// Drops cached textures that nothing else retains.
CCActionView::~CCActionView() { CCTextureCache::sharedTextureCache()->removeUnusedTextures(); }

void CCActionView::InitView() {
    m_address = WebPageAddress(WEBPAGE_ACTIVITY);
    hallweb::FrameLayout layout;
    layout.onReturn = menu_selector(CCActionView::OnReturn);
    layout.title = "action_title.png";
    layout.address = m_address;
    m_pWebView = hallweb::BuildFrame(this, layout);
}

void CCActionView::OnReturn(CCObject* sender) {
    (void)sender;
    if (m_pWebView && m_pWebView->CanGoBack()) {
        m_pWebView->GoBack();
        return;
    }
    hallweb::ClosePage(this);
}
