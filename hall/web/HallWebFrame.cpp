/*
 * Assembles the common look of the hall's web pages around a page the caller supplies: background,
 * return button, optional title, content backdrop and web view. The nodes become children of the
 * page, and the web view is handed back so that the page can drive it later.
 */
#include "hall/web/HallWebFrame.h"

#include "core/util/LayoutScale.h"
#include "hall/lobby/CCGameHallView.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/CCInterfaceBaseLayer.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/web/CCWebViewLayer.h"

USING_NS_CC;

namespace hallweb {

namespace {
const float kWebWidth = 2048;
}

CCWebViewLayer* BuildFrame(CCInterfaceBaseLayer* page, const FrameLayout& layout) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sy = LayoutScale::Height();
    // The hall shows its main group again when it hears of the page's closing.
    if (CCGameHallView* hall = dynamic_cast<CCGameHallView*>(page->getParent())) {
        if (hall->GetMainGroup()) hall->GetMainGroup()->setVisible(false);
    }
    if (CCSprite* bg = CreateTiledSprite("public_asset_public_bg.png", win, kTileBoth)) page->addChild(bg);

    CButton* back = CButton::create("GameHall_arrowbt_return.png");
    back->setAnchorPoint(ccp(0, 1));
    back->setPosition(ccp(4 * sy, win.height - 5 * sy));
    back->setScale(sy);
    // The page is the target of the call, so onReturn must be a method of the page's own class.
    back->SetCallback(CButton::kEventClick, page, layout.onReturn);
    page->addChild(back, 2);

    // Without a title the strip stays free for a page's own tabs at kTitleY.
    if (layout.title) {
        const CCPoint at = ccp(win.width / 2, kTitleY * sy);
        if (CCSprite* mark = CCSprite::create("public_asset_tab_mark_bg.png")) {
            mark->setPosition(at);
            mark->setScale(sy);
            page->addChild(mark, 1);
        }
        if (CCSprite* title = CCSprite::create(layout.title)) {
            title->setPosition(at);
            title->setScale(sy);
            page->addChild(title, 1);
        }
    }

    if (CCSprite* content = CreateTiledSprite("public_asset_second_bg.png", CCSize(win.width, layout.contentHeight * sy),
                                              kTileHorizontal)) {
        content->setPosition(ccp(0, 0));
        page->addChild(content);
    }

    // webY and webHeight go in unscaled, unlike the sizes above. Order 3 ranks the view over the
    // return button at 2 and the title at 1.
    CCWebViewLayer* web = CCWebViewLayer::create(layout.address.c_str(), 0, layout.webY, kWebWidth, layout.webHeight);
    if (web) page->addChild(web, 3);
    return web;
}

void ClosePage(CCInterfaceBaseLayer* page) { CCMainLayer::ClosePopup(page); }

} // namespace hallweb
