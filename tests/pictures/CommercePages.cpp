// The commerce pages and their dialogs, for the sample player and the bundle's item, mission,
// membership and synthesis tables: bag, shop, charge, synthesis, sign-in, missions and gifts.
#include "commerce/bag/CCBackPcakSure.h"
#include "commerce/bag/CCBackpackView.h"
#include "commerce/bag/CCBagHostPage.h"
#include "commerce/charge/CChargeView.h"
#include "commerce/mission/CCMissionView.h"
#include "commerce/rewards/CCGetGiftView.h"
#include "commerce/shop/CCShop_item_buy_frame.h"
#include "commerce/shop/CCShop_view.h"
#include "commerce/signin/CDailySignView.h"
#include "commerce/synthesis/CSynthesisDlg.h"
#include "commerce/synthesis/CSynthesisView.h"
#include "core/PacketBuffer.h"
#include "data/ManagerRegistry.h"
#include "data/synthesis/ISynthesisManager.h"
#include "tests/pictures/SampleUser.h"
#include "ui/TouchPriority.h"

using namespace cocos2d;

namespace {

// The channel of the charge page: the bundle's goods ("Agent.xml").
class ChargeAgent : public pictures::SampleAgent {
public:
    ChargeAgent() { LoadConfig(); }
};

ChargeAgent& TheChargeAgent() {
    static ChargeAgent* agent = new ChargeAgent();
    return *agent;
}

CCNode* MakeBackpackView(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCBackpackView::create());
}

CCNode* MakeBagHostPage(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    CCBagHostPage* host = CCBagHostPage::create();
    if (!host) return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(host);
    return scene;
}

// The detail of the flower in the bag.
CCNode* MakeBackPcakSure(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCBackPcakSure::create(42));
}

CCNode* MakeShopView(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCShop_view::create());
}

// Buying the loudspeaker for 12 ingots each.
CCNode* MakeShopBuyFrame(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    ShopGoods goods;
    goods.name = "\xe5\xa4\xa7\xe5\x96\x87\xe5\x8f\xad";  // 大喇叭
    goods.itemId = 11;
    goods.price = 12;
    goods.currency = 1;
    return pictures::OnAPage(CCShop_item_buy_frame::create(goods));
}

// The goods of the channel with the server's list: a first-charge gift on the first.
CCNode* MakeChargeView(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    CGlobalData::SetAgent(&TheChargeAgent());
    CChargeView* view = CChargeView::create();
    if (!view) return nullptr;
    CCNode* page = pictures::OnAPage(view);
    PacketBuffer b;
    const int32_t ids[] = {1, 2, 3};
    b.AppendU32(3);
    for (int32_t id : ids) {
        b.AppendI32(id);
        b.AppendI32(id == 1 ? 1 : 0);
        b.AppendU32(1);
        b.AppendI32(id == 1 ? 1 : 0);  // ingots on the first, else gold
        b.AppendI32(id == 1 ? 10 : 5000 * id);
        b.AppendI32(0);
        b.AppendI32(0);
    }
    stage.engine.runNode(page);
    stage.engine.advance(0.1f);
    view->OnGoodsList(b.GetData(), b.GetLength());
    return stage.engine.director()->getRunningScene();
}

CCNode* MakeSynthesisView(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CSynthesisView::create());
}

// The confirmation of the bundle's first recipe.
CCNode* MakeSynthesisDlg(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    ISynthesisManager* table = static_cast<ISynthesisManager*>(GetManager(MANAGER_SYNTHESIS));
    const SynthesisInfo* recipe = table ? table->GetSynthesisAt(0) : nullptr;
    return recipe ? pictures::OnAPage(CSynthesisDlg::create(*recipe)) : nullptr;
}

CCNode* MakeDailySignView(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CDailySignView::create());
}

// The first main mission, one of three games played.
CCNode* MakeMissionView(pictures::ScreenStage& stage) {
    if (!pictures::ConnectSample(stage)) return nullptr;
    return pictures::OnAPage(CCMissionView::create(101, TouchPriority::kScreen));
}

// Gold, ingots and a flower received.
CCNode* MakeGetGiftView(pictures::ScreenStage&) {
    pictures::SignInSample();
    std::vector<RewardEntry> rewards(3);
    rewards[0].kind = REWARD_GOLD;
    rewards[0].amount = 5000;
    rewards[1].kind = REWARD_YUANBAO;
    rewards[1].amount = 10;
    rewards[2].kind = REWARD_ITEM;
    rewards[2].amount = 2;
    rewards[2].itemId = 42;
    return pictures::OnAPage(CCGetGiftView::create(rewards, TouchPriority::kScreen));
}

} // namespace

ZORVAN_SCREEN_PICTURE(CCBackpackView, MakeBackpackView);
ZORVAN_SCREEN_PICTURE(CCBagHostPage, MakeBagHostPage);
ZORVAN_SCREEN_PICTURE(CCBackPcakSure, MakeBackPcakSure);
ZORVAN_SCREEN_PICTURE(CCShop_view, MakeShopView);
ZORVAN_SCREEN_PICTURE(CCShop_item_buy_frame, MakeShopBuyFrame);
ZORVAN_SCREEN_PICTURE(CChargeView, MakeChargeView);
ZORVAN_SCREEN_PICTURE(CSynthesisView, MakeSynthesisView);
ZORVAN_SCREEN_PICTURE(CSynthesisDlg, MakeSynthesisDlg);
ZORVAN_SCREEN_PICTURE(CDailySignView, MakeDailySignView);
ZORVAN_SCREEN_PICTURE(CCMissionView, MakeMissionView);
ZORVAN_SCREEN_PICTURE(CCGetGiftView, MakeGetGiftView);
