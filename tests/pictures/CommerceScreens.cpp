// The money prompts and the exchange form.
#include "commerce/charge/CChargeQuickView.h"
#include "commerce/charge/CChargeTipView.h"
#include "commerce/exchange/CCExchangeDlg.h"
#include "tests/pictures/ScreenPictures.h"

using namespace cocos2d;

namespace {

CCNode* OnALayer(CCNode* view) {
    // A view that could not be created is passed on as null, because addChild must not be given
    // one. The caller then gets no layer instead of an empty one.
    if (!view) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(view);
    return layer;
}

// Not enough gold for a room: 2000 asked, 800 short.
CCNode* MakeChargeTipView(pictures::ScreenStage&) { return OnALayer(CChargeTipView::create(0, 0, 2000, 800, 0)); }
CCNode* MakeChargeQuickView(pictures::ScreenStage&) { return OnALayer(CChargeQuickView::create(600)); }
CCNode* MakeExchangeDlg(pictures::ScreenStage&) { return OnALayer(CCExchangeDlg::create(77, 0x1234, 0xFFFF)); }

} // namespace

// The makers sit in the unnamed namespace, so the lines that name them have to stay in this file.
ZORVAN_SCREEN_PICTURE(CChargeTipView, MakeChargeTipView);
ZORVAN_SCREEN_PICTURE(CChargeQuickView, MakeChargeQuickView);
ZORVAN_SCREEN_PICTURE(CCExchangeDlg, MakeExchangeDlg);
