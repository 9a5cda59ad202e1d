// The ui kit's popups and overlays: the tip box, the exit confirmation at the table, the toast and
// the two busy layers.
#include "tests/pictures/SampleUser.h"
#include "ui/dialogs/CGamingExitComfirm.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTipLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CTipBox.h"

using namespace cocos2d;

namespace {

CCNode* OnALayer(CCNode* node) {
    if (!node) return nullptr;
    CCLayer* layer = CCMainLayer::create();
    layer->addChild(node);
    return layer;
}

// "Congratulations: value pack\n15000 gold + 10 flowers"
CCNode* MakeTipBox(pictures::ScreenStage&) {
    CTipBox* tip = CTipBox::create(
        "\xe6\x81\xad\xe5\x96\x9c\xe8\x8e\xb7\xe5\xbe\x97\xe8\xb6\x85\xe5\x80\xbc\xe4\xb8\x80\xe5\x85\x83\xe7\xa4\xbc"
        "\xe5\x8c\x85\n15000\xe9\x87\x91\xe5\xb8\x81+\xe9\xb2\x9c\xe8\x8a\xb1" "10\xe6\x9c\xb5",
        "bg9grid_2_", CTipBox::kContentText, 35);
    return OnALayer(tip);
}

CCNode* MakeGamingExitComfirm(pictures::ScreenStage&) { return OnALayer(CGamingExitComfirm::create(nullptr, nullptr)); }

// "Gold +1000" as a toast.
CCNode* MakeTopTip(pictures::ScreenStage&) {
    CCLayer* layer = CCMainLayer::create();
    const ccColor3B gold = {255, 210, 0};
    return CTopTip::Show("\xe9\x87\x91\xe5\xb8\x81 +1000", layer, gold, "public_toptip.png") ? layer : nullptr;
}

CCNode* MakeTipLayer(pictures::ScreenStage&) { return OnALayer(CTipLayer::create(1, 1, 0)); }

CCNode* MakeLoadingShadowLayer(pictures::ScreenStage&) { return OnALayer(CCLoadingShadowLayer::create()); }

} // namespace

ZORVAN_SCREEN_PICTURE(CTipBox, MakeTipBox);
ZORVAN_SCREEN_PICTURE(CGamingExitComfirm, MakeGamingExitComfirm);
ZORVAN_SCREEN_PICTURE(CTopTip, MakeTopTip, 1.5f);  // slid in, staying
ZORVAN_SCREEN_PICTURE(CTipLayer, MakeTipLayer);
ZORVAN_SCREEN_PICTURE(CCLoadingShadowLayer, MakeLoadingShadowLayer);
