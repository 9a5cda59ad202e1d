// What opens over the card table: the player card, the help panel, a rule hint, the newcomer tour,
// the auto-play mask, the beauty panel and the contest dialogs, on the table mid-game.
#include "table/background/CZorVanRuleTip.h"
#include "table/effects/CItemExtendView.h"
#include "table/help/CZorVanHelp.h"
#include "table/match/CMatchPrizeDlg.h"
#include "table/match/CMatchWelcomeDlg.h"
#include "table/seat/CZorVanPlayer.h"
#include "table/tour/CNewcomerTour.h"
#include "tests/pictures/SampleUser.h"
#include "tests/pictures/TableStage.h"
#include "ui/layers/CCMainLayer.h"

using namespace cocos2d;

namespace {

CCNode* Running(pictures::ScreenStage& stage) { return stage.engine.director()->getRunningScene(); }

// The player card of the player on my right.
CCNode* MakeHeadMenu(pictures::ScreenStage& stage) {
    pictures::SignInSample();
    CZorVanGame* game = pictures::OpenTable(stage);
    if (!game) return nullptr;
    CZorVanPlayer* right = game->GetPlayer(1);
    if (!right) return nullptr;
    game->ShowHeadMenu(right->GetChair());
    return game->GetHeadMenu() ? Running(stage) : nullptr;
}

CCNode* MakeHelp(pictures::ScreenStage& stage) {
    pictures::SignInSample();
    CZorVanGame* game = pictures::OpenTable(stage);
    if (!game || !game->GetHelp()) return nullptr;
    game->GetHelp()->SetOpen(1);
    return Running(stage);
}

CCNode* MakeRuleTip(pictures::ScreenStage& stage) {
    pictures::SignInSample();
    CZorVanGame* game = pictures::OpenTable(stage);
    if (!game || !game->GetRuleTip()) return nullptr;
    game->GetRuleTip()->ShowBaseMultiple(24);
    return Running(stage);
}

// A newcomer's first game: the first of the tour's tips.
CCNode* MakeNewcomerTour(pictures::ScreenStage& stage) {
    UserProfile newcomer = pictures::SampleProfile();
    newcomer.level = 1;
    CGlobalData::SetAgent(&pictures::Agent());
    CGlobalData::GetInstance()->SetUserProfile(newcomer);
    CZorVanGame* game = pictures::OpenTable(stage);
    if (!game) return nullptr;
    CNewcomerTour* tour = game->GetTour();
    if (!tour) {
        tour = CNewcomerTour::create();
        if (!tour) return nullptr;
        game->GetMainLayer()->addChild(tour);
        tour->StartNewcomerTour();
    }
    return Running(stage);
}

// My seat handed to auto-play.
CCNode* MakeRobotMask(pictures::ScreenStage& stage) {
    pictures::SignInSample();
    CZorVanGame* game = pictures::OpenTable(stage);
    if (!game || !game->GetMyPlayer()) return nullptr;
    game->GetMyPlayer()->ShowRobotMask();
    return Running(stage);
}

CCNode* OnALayer(CCNode* node) {
    if (!node) return nullptr;
    CCLayer* layer = CCMainLayer::create();
    layer->addChild(node);
    return layer;
}

// The beauty panel of the bundle's two glamour items.
CCNode* MakeItemExtendView(pictures::ScreenStage&) {
    const int32_t ids[] = {42, 43};
    CItemExtendView* view = CItemExtendView::create(ids, 2);
    if (view) view->setPosition(ccp(512, 384));
    return OnALayer(view);
}

// A contest's welcome: 100 gold and a mystery prize.
CCNode* MakeMatchWelcomeDlg(pictures::ScreenStage&) {
    pictures::SignInSample();
    RewardEntry gold;
    gold.kind = REWARD_GOLD;
    gold.amount = 100;
    RewardEntry mystery;
    mystery.amount = 1;
    return OnALayer(CMatchWelcomeDlg::create(gold, mystery));
}

// Third place: a card counter.
CCNode* MakeMatchPrizeDlg(pictures::ScreenStage&) {
    pictures::SignInSample();
    CMatchPrizeDlg::Prize item;
    item.kind = REWARD_ITEM;
    item.amount = 1;
    item.itemId = 1;
    return OnALayer(CMatchPrizeDlg::create(3, item));
}

} // namespace

ZORVAN_SCREEN_PICTURE(CZorvanHeadMenu, MakeHeadMenu);
ZORVAN_SCREEN_PICTURE(CZorVanHelp, MakeHelp, 1.0f);
ZORVAN_SCREEN_PICTURE(CZorVanRuleTip, MakeRuleTip, 0.3f);
ZORVAN_SCREEN_PICTURE(CNewcomerTour, MakeNewcomerTour);
ZORVAN_SCREEN_PICTURE(CRobotMaskingLayer, MakeRobotMask);
ZORVAN_SCREEN_PICTURE(CItemExtendView, MakeItemExtendView);
ZORVAN_SCREEN_PICTURE(CMatchWelcomeDlg, MakeMatchWelcomeDlg);
ZORVAN_SCREEN_PICTURE(CMatchPrizeDlg, MakeMatchPrizeDlg);
