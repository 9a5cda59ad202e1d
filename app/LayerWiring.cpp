/*
 * Connects the game's layers by filling seams: structs of callbacks, page factories and openers
 * through which one layer reaches another without naming its classes. WireLayers sets the agent
 * and the login hooks first, then runs one Wire function per feature; UnwireLayers later empties
 * the slots those functions filled. Many callbacks keep no pointer to a page but look up the
 * current one when called, so a message that finds no page open is dropped. The end-panel hooks
 * are shared by two features, and each reads them, changes its own fields and stores them back.
 */
#include "app/LayerWiring.h"

#include "app/login/CCLoginLayer.h"
#include "app/login/HallPageSeams.h"
#include "app/login/LoginHooks.h"
#include "commerce/bag/CCBackpackView.h"
#include "commerce/charge/CChargeQuickView.h"
#include "commerce/charge/CChargeTipView.h"
#include "commerce/charge/CChargeView.h"
#include "commerce/charge/QuickRecharge.h"
#include "commerce/mission/CCMissionView.h"
#include "commerce/rewards/CCGetGiftView.h"
#include "commerce/shop/CCShop_item_buy_frame.h"
#include "commerce/shop/CCShop_view.h"
#include "commerce/shop/LastPurchasedGoods.h"
#include "commerce/signin/CDailySignView.h"
#include "commerce/synthesis/CSynthesisView.h"
#include "core/CGlobalData.h"
#include "core/device/CDevice.h"
#include "core/rewards/GiftViewHook.h"
#include "core/user/IUser.h"
#include "data/identity/ClientIdentity.h"
#include "hall/lobby/HallBarParts.h"
#include "hall/freegold/CFreeGoldResultDlg.h"
#include "hall/screens/HallScreens.h"
#include "hall/settings/CCGameSettings.h"
#include "hall/tables/CCGameTableView.h"
#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallPages.h"
#include "hall/lobby/HallRoomParts.h"
#include "hall/lobby/HallScreenSeams.h"
#include "include/Agent/IAgent.h"
#include "app/login/HallGameSeams.h"
#include "minigames/CMiniGameGuess.h"
#include "minigames/CMiniGameRou.h"
#include "minigames/MiniGameSeams.h"
#include "social/chat/CCQuickChatFrame.h"
#include "app/AppDelegate.h"
#include "social/contest/CCMostBeautifulView.h"
#include "social/contest/CGoodVoiceView.h"
#include "social/contest/CSoundMatchListMgr.h"
#include "social/contest/CVoiceActionUpDateView.h"
#include "social/contest/CVoiceActionWaitView.h"
#include "social/contest/ContestMessages.h"
#include "social/contest/ContestServices.h"
#include "social/speaker/CCSpeakerLayer.h"
#include "social/speaker/CGameSpeakerLayer.h"
#include "social/person/CCPersonInfoLogViewEX.h"
#include "social/person/PersonPageSeams.h"
#include "table/game/TableSeams.h"
#include "table/result/EndViewHooks.h"
#include "table/scene/CTabelScene.h"
#include "table/seat/QuickChargeHook.h"
#include "table/top/TopBarServices.h"
#include "ui/TouchPriority.h"

namespace {

// The synthesis page: opened from the hall's bottom bar over its hidden main group; the hall
// forwards 51/106 to the page that is on the stage.
void WireSynthesis() {
    SetHallPageFactory(HallPage::kSynthesis, [](CCGameHallView& hall, const HallPageRequest&) -> cocos2d::CCNode* {
        CSynthesisView* page = CSynthesisView::create();
        // Hidden only when there is a page to show in its place; if create fails, the hall stays
        // as it was.
        if (page && hall.GetMainGroup()) hall.GetMainGroup()->setVisible(false);
        return page;
    });
    GetHallScreenSeams().synthesisResult = [](int32_t recipeId, int success, int32_t prize) {
        // Looked up when the answer arrives, not when it was asked for: the player may have left
        // the page in between, and then the result is dropped.
        if (CSynthesisView* page = CSynthesisView::GetCurrent()) page->OnSynthesisResult(recipeId, success, prize);
    };
}

void UnwireSynthesis() {
    SetHallPageFactory(HallPage::kSynthesis, nullptr);
    GetHallScreenSeams().synthesisResult = nullptr;
}

// The bag: the hall's handlers reach the bag that is on the stage (the personal page's bag tab).
void WireBag() {
    // A reference, so the assignments below act on the shared seams directly. The end-panel hooks
    // are different: they are copied and need a Set call.
    HallScreenSeams& seams = GetHallScreenSeams();
    seams.isBagOpen = [] { return CCBackpackView::GetCurrent() != nullptr; };
    seams.bagUseResult = [](int ok) {
        if (CCBackpackView* bag = CCBackpackView::GetCurrent()) bag->OnUseResult(ok);
    };
    seams.bagPendingUseResult = [](uint16_t itemId, uint16_t count) {
        if (CCBackpackView* bag = CCBackpackView::GetCurrent()) bag->SetPendingUseResult(itemId, count);
    };
    seams.bagExchangeResult = [] {
        if (CCBackpackView* bag = CCBackpackView::GetCurrent()) bag->OnExchangeResult();
    };
}

// The personal page, opened from the hall's head photo (mode 0) and its bag button (mode 1) over
// the hidden main group; it hosts the bag as its bag tab.
void WirePersonalPage() {
    // The personal page gets its bag tab through this seam, so it needs no knowledge of the bag's
    // class. The factory below then hands that tab to the hall.
    GetPersonPageSeams().makeBagPage = []() -> cocos2d::CCNode* { return CCBackpackView::create(); };
    SetHallPageFactory(HallPage::kPersonalInfo, [](CCGameHallView& hall, const HallPageRequest& request) -> cocos2d::CCNode* {
        // Any mode other than 0 opens the page as 1: a request with mode 5 acts like the bag
        // button.
        CCPersonInfoLogViewEX* page = CCPersonInfoLogViewEX::create(request.mode == 0 ? 0 : 1);
        // Leaves before the hall is touched, so a failed create does not hide the main group with
        // nothing over it.
        if (!page) return nullptr;
        hall.SetPersonalBagView(page->GetBagPage());
        if (hall.GetMainGroup()) hall.GetMainGroup()->setVisible(false);
        return page;
    });
    HallScreenSeams& seams = GetHallScreenSeams();
    // Asks for the current page at each call, so no pointer is left behind when the page closes.
    seams.personInfoRefresh = [] {
        if (CCPersonInfoLogViewEX* page = CCPersonInfoLogViewEX::GetCurrent()) page->Refresh();
    };
    seams.personInfoHead = [](int headId) {
        if (CCPersonInfoLogViewEX* page = CCPersonInfoLogViewEX::GetCurrent()) page->SetHeadIndex(headId);
    };
}

void UnwirePersonalPage() {
    SetHallPageFactory(HallPage::kPersonalInfo, nullptr);
    GetHallScreenSeams().personInfoRefresh = nullptr;
    GetHallScreenSeams().personInfoHead = nullptr;
    GetPersonPageSeams().makeBagPage = nullptr;
}

// Leaves makeBagPage alone; that slot belongs to the personal page and is cleared by
// UnwirePersonalPage.
void UnwireBag() {
    HallScreenSeams& seams = GetHallScreenSeams();
    seams.isBagOpen = nullptr;
    seams.bagUseResult = nullptr;
    seams.bagPendingUseResult = nullptr;
    seams.bagExchangeResult = nullptr;
}

// The money prompts: the table's and the hall's prompts, the global opener (the buy dialog's
// shortfall) and the quick-recharge offer of the head panel and the end-of-game panel.
void WireCharge() {
    TableSeams& table = GetTableSeams();
    table.makeChargeTip = [](int mode, int lowStakes, int32_t amount, int32_t shortfall,
                             const ChargeTipActions& actions) -> cocos2d::CCNode* {
        // lowStakes comes in as an int and is narrowed to eight bits, so only 0 to 255 pass
        // unchanged: 256 would arrive as 0.
        CChargeTipView* tip = CChargeTipView::create(mode, static_cast<uint8_t>(lowStakes), amount, shortfall, 0);
        // The button actions below are set on the tip itself, so a failed create has to leave
        // first.
        if (!tip) return nullptr;
        tip->SetButtonAction(CChargeTipView::kLowStakes, actions.lowStakes);
        tip->SetButtonAction(CChargeTipView::kRecharge, actions.recharge);
        tip->SetButtonAction(CChargeTipView::kExchange, actions.exchange);
        return tip;
    };
    table.quickRecharge = [](int32_t need) { QuickRecharge(need); };
    GetHallScreenSeams().makeChargeTip = [](int mode, int32_t amount, int32_t shortfall,
                                            std::function<void()> lowStakes) -> cocos2d::CCNode* {
        // The hall sends no low-stakes number as the table does: whether it gave a callback
        // decides, 1 with one and 0 without.
        CChargeTipView* tip = CChargeTipView::create(mode, lowStakes ? 1 : 0, amount, shortfall, 0);
        if (tip && lowStakes) {
            // The button passes a number that the hall's callback has no use for, so a small
            // wrapper drops it. The callback is captured by value because the parameter is gone by
            // the time the button is pressed.
            tip->SetButtonAction(CChargeTipView::kLowStakes, [lowStakes](int32_t) { lowStakes(); });
        }
        return tip;
    };
    // The text, when given, is a display (UTF-8) text.
    CGlobalData::SetChargeTipOpener([](cocos2d::CCNode* parent, uint8_t canExchange, int32_t missingIngots,
                                       int32_t missingGold, const char* text) {
        // canExchange takes the first argument, the place where the table's and the hall's prompts
        // pass their mode.
        CChargeTipView* tip = CChargeTipView::create(canExchange, 0, missingIngots, missingGold, 0);
        // The opener returns nothing, so the tip can be seen only through the parent; without one
        // the call ends with nothing shown.
        if (!tip || !parent) return;
        // A null text leaves the tip as create made it.
        if (text) tip->SetText(text);
        parent->addChild(tip);
    });
    // Makes the same view as the end-panel hook below; there are two slots because the two panels
    // ask in different places.
    SetQuickChargeFactory([](int32_t ingots) -> cocos2d::CCNode* { return CChargeQuickView::create(ingots); });
    // Reads the stored hooks, changes one field and stores them back. Starting from an empty
    // EndViewHooks would wipe the guessing game's fields if those were wired first.
    EndViewHooks hooks = GetEndViewHooks();
    hooks.createChargeQuickView = [](int32_t amount) -> cocos2d::CCNode* { return CChargeQuickView::create(amount); };
    SetEndViewHooks(hooks);
    // The recharge page; the hall's handlers reach the one on the stage.
    SetHallPageFactory(HallPage::kRecharge, [](CCGameHallView& hall, const HallPageRequest&) -> cocos2d::CCNode* {
        CChargeView* view = CChargeView::create();
        // The hall is the target of the callback, so closing the page leads back to it. Unlike the
        // synthesis and personal pages, this factory does not hide the main group.
        if (view) view->SetCloseCallback(&hall, callfunc_selector(CCGameHallView::OnChargeViewClosed));
        return view;
    });
    HallScreenSeams& seams = GetHallScreenSeams();
    seams.chargeGoodsList = [](const uint8_t* body, uint16_t length) {
        if (CChargeView* view = CChargeView::GetCurrent()) view->OnGoodsList(body, length);
    };
    // The hall has checked the whole 2/150 body; the page reads its first two fields.
    seams.chargeFirstChargeUsed = [](const uint8_t* head) {
        // The seam carries no length, so the caller must make sure that head points at 8 bytes or
        // more; 8 is the part handed to the page, not the size of the body.
        if (CChargeView* view = CChargeView::GetCurrent()) view->OnFirstChargeUsed(head, 8);
    };
}

void UnwireCharge() {
    SetHallPageFactory(HallPage::kRecharge, nullptr);
    GetHallScreenSeams().chargeGoodsList = nullptr;
    GetHallScreenSeams().chargeFirstChargeUsed = nullptr;
    // Clears this feature's field alone, so the guessing game's hooks survive whichever of the two
    // is unwired first.
    EndViewHooks hooks = GetEndViewHooks();
    hooks.createChargeQuickView = nullptr;
    SetEndViewHooks(hooks);
    SetQuickChargeFactory(nullptr);
    CGlobalData::SetChargeTipOpener(nullptr);
    GetHallScreenSeams().makeChargeTip = nullptr;
    GetTableSeams().makeChargeTip = nullptr;
    GetTableSeams().quickRecharge = nullptr;
}

// The voice contest: the hall's main-81 handlers reach the list store and the pages; the item and
// wealth handlers refresh the ranking page's gift counts; the store is freed (and saved) at exit.
void WireContest() {
    HallGameSeams& seams = GetHallGameSeams();
    seams.setContestListVersion = [](int32_t version) { CSoundMatchListMgr::GetInstance()->SetAnnouncedVersion(version); };
    // The body goes on unread with its length; only the sub command is looked at here, and one
    // outside the three cases is dropped silently.
    seams.contestListMsg = [](uint16_t subCmd, const uint8_t* body, uint16_t length) {
        CSoundMatchListMgr* store = CSoundMatchListMgr::GetInstance();
        switch (subCmd) {
        case contestmsg::kSubLists: store->OnListMsg(subCmd, body, length); break;
        case contestmsg::kSubVoteCounts: store->OnVoteCountsMsg(subCmd, body, length); break;
        case contestmsg::kSubVoicePieceDown: store->OnVoicePieceMsg(subCmd, body, length); break;
        default: break;
        }
    };
    seams.findContestEntry = [](int32_t userId, std::string& gbkName) {
        CSoundMatchListMgr* store = CSoundMatchListMgr::GetInstance();
        // Serves as search key and as result: only userId is filled in before the search, and the
        // name is read from the same entry afterwards.
        SoundMatchEntry entry;
        entry.userId = userId;
        // The full list is searched first and today's list only when that finds nothing. If both
        // fail, the answer is false and gbkName is left untouched.
        if (!store->FindInAllList(entry) && !store->FindInTodayList(entry)) return false;
        gbkName = entry.userName;
        return true;
    };
    // The page pointers in the store are the record of what is open: a page counts as open while
    // its pointer is not null. A page number outside the four cases is reported as not open.
    seams.isContestPageOpen = [](int page) {
        CSoundMatchListMgr* store = CSoundMatchListMgr::GetInstance();
        switch (page) {
        case contestmsg::kPageUpdate: return store->m_pUpdatePage != nullptr;
        case contestmsg::kPageWaiting: return store->m_pWaitPage != nullptr;
        case contestmsg::kPageEvent: return store->m_pEventPage != nullptr;
        case contestmsg::kPageRanking: return store->m_pRankingPage != nullptr;
        default: return false;
        }
    };
    // Uses the same four page numbers as isContestPageOpen, so a new page needs a case in both. An
    // unknown number gives null.
    seams.createContestPage = [](int page) -> cocos2d::CCNode* {
        switch (page) {
        case contestmsg::kPageUpdate: return CVoiceActionUpDateView::create();
        case contestmsg::kPageWaiting: return CVoiceActionWaitView::create();
        case contestmsg::kPageEvent: return CCMostBeautifulView::create();
        case contestmsg::kPageRanking: return CGoodVoiceView::create();
        default: return nullptr;
        }
    };
    seams.setJoinCallback = [](cocos2d::CCNode* eventPage, cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler) {
        // The hall holds the page as a plain node, so the type is checked first; any other node,
        // or null, is left alone.
        if (auto* page = dynamic_cast<CCMostBeautifulView*>(eventPage)) page->SetJoinCallback(target, handler);
    };
    // Gives null while no ranking page is open, so the caller has to test the result.
    seams.openRankingPage = []() -> cocos2d::CCNode* { return CSoundMatchListMgr::GetInstance()->m_pRankingPage; };
    auto refresh = [] {
        // Asks HasInstance first, so an item or wealth update that comes while there is no contest
        // store does nothing.
        if (CSoundMatchListMgr::HasInstance()) CSoundMatchListMgr::GetInstance()->RefreshItemCounts();
    };
    GetHallScreenSeams().contestItemCounts = refresh;
    // The same function serves both places, because item and wealth messages can arrive in the
    // hall as well as at the table.
    GetTableSeams().contestItemCounts = refresh;
    GetHallScreenSeams().contestCanvassResult = [](int ok) {
        if (!CSoundMatchListMgr::HasInstance()) return;
        // Two things must still be there when the answer comes: the store and its ranking page.
        // Without either, the result is dropped.
        if (CGoodVoiceView* page = CSoundMatchListMgr::GetInstance()->m_pRankingPage) page->OnCanvassResult(ok);
    };
    contest::SetHostPreparer([](cocos2d::CCNode* parent) {
        // Does for the contest pages what the synthesis and personal factories do for theirs. A
        // parent that is not the hall is left as it is.
        if (auto* hall = dynamic_cast<CCGameHallView*>(parent)) {
            if (hall->GetMainGroup()) hall->GetMainGroup()->setVisible(false);
        }
    });
    contest::SetRechargeTipFactory([](const std::string& text, std::function<void(int32_t)> onRecharge) -> cocos2d::CCNode* {
        CChargeTipView* tip = CChargeTipView::create(0, 0, 0, 0, 0);
        if (!tip) return nullptr;
        tip->SetText(text.c_str());
        // Only the recharge button gets an action here, where the table's prompt sets three. The
        // callback is a by-value parameter, so it can be moved on.
        tip->SetButtonAction(CChargeTipView::kRecharge, std::move(onRecharge));
        return tip;
    });
    contest::SetQuickRecharge([](int32_t need) { QuickRecharge(need); });
    // AppDelegate does not name the contest store, so it gets a function that frees it;
    // DestroySingletons calls that function before the others.
    AppDelegate::SetContestListDestroyer([] { CSoundMatchListMgr::DestroyInstance(); });
}

void UnwireContest() {
    // Takes back the registration only. The store itself is freed by DestroySingletons, which the
    // delegate's destructor runs before the unwiring.
    AppDelegate::SetContestListDestroyer(nullptr);
    contest::SetQuickRecharge(nullptr);
    contest::SetRechargeTipFactory(nullptr);
    contest::SetHostPreparer(nullptr);
    GetHallScreenSeams().contestCanvassResult = nullptr;
    GetHallScreenSeams().contestItemCounts = nullptr;
    GetTableSeams().contestItemCounts = nullptr;
    HallGameSeams& seams = GetHallGameSeams();
    seams.setContestListVersion = nullptr;
    seams.contestListMsg = nullptr;
    seams.findContestEntry = nullptr;
    seams.isContestPageOpen = nullptr;
    seams.createContestPage = nullptr;
    seams.setJoinCallback = nullptr;
    seams.openRankingPage = nullptr;
}

// The mini games: the end-of-game panel's guessing game, the hall's roulette with its results and
// wealth updates, and the money prompt the roulette opens.
void WireMiniGames() {
    // Starts from the stored hooks, so the quick-recharge view that WireCharge put there is kept.
    EndViewHooks hooks = GetEndViewHooks();
    hooks.createGuessGame = [](int32_t stake, int32_t kind) -> cocos2d::CCNode* { return CMiniGameGuess::create(stake, kind); };
    hooks.guessResult = [](cocos2d::CCNode* game, const uint8_t* body, size_t length) {
        // The panel passes the game back as a plain node; a null or a node of another type fails
        // the cast, and the result is dropped.
        if (auto* guess = dynamic_cast<CMiniGameGuess*>(game)) guess->OnGuessResult(body, length);
    };
    hooks.setGuessCloseCallback = [](cocos2d::CCNode* game, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler action) {
        if (auto* guess = dynamic_cast<CMiniGameGuess*>(game)) guess->SetCloseCallback(target, action);
    };
    SetEndViewHooks(hooks);
    SetHallPageFactory(HallPage::kRoulette, [](CCGameHallView& hall, const HallPageRequest& request) -> cocos2d::CCNode* {
        // The mode goes on unchanged, unlike that of the personal page, which is reduced to 0 or
        // 1.
        CMiniGameRou* game = CMiniGameRou::create(request.mode, 0);
        if (game) game->SetCloseCallback(&hall, callfunc_selector(CCGameHallView::OnRouletteClosed));
        return game;
    });
    // The answer tells the caller whether a roulette took the result: false means that there was
    // no hall or that it had no roulette open.
    GetHallGameSeams().rouletteSpinResult = [](CCGameHallView* hall, const uint8_t* body, uint16_t length) {
        auto* game = hall ? dynamic_cast<CMiniGameRou*>(hall->GetRoulette()) : nullptr;
        if (!game) return false;
        game->OnSpinResult(body, length);
        return true;
    };
    GetHallScreenSeams().rouletteGold = [] {
        // This seam gets no hall, so it walks from the current login layer to its hall and on to
        // the roulette. Any of the steps may give null, and then the update is dropped.
        CCLoginLayer* login = CCLoginLayer::Current();
        CCGameHallView* hall = login ? login->GetHallView() : nullptr;
        if (auto* game = hall ? dynamic_cast<CMiniGameRou*>(hall->GetRoulette()) : nullptr) game->RefreshGold();
    };
    MiniGameSeams& seams = GetMiniGameSeams();
    seams.makeChargeTip = [](int mode, int32_t amount, const char* text, std::function<void(int32_t)> exchange,
                             std::function<void(int32_t)> recharge) -> cocos2d::CCNode* {
        CChargeTipView* tip = CChargeTipView::create(mode, 0, amount, 0, 0);
        if (!tip) return nullptr;
        // With a null text the tip stays as create made it, as in the global opener.
        if (text) tip->SetText(text);
        tip->SetButtonAction(CChargeTipView::kExchange, exchange);
        tip->SetButtonAction(CChargeTipView::kRecharge, recharge);
        return tip;
    };
    seams.quickRecharge = [](int32_t need) { QuickRecharge(need); };
}

void UnwireMiniGames() {
    // The whole struct is replaced at once, as the mini games are its only user here; the seams
    // shared between features are cleared field by field.
    GetMiniGameSeams() = MiniGameSeams();
    GetHallScreenSeams().rouletteGold = nullptr;
    GetHallGameSeams().rouletteSpinResult = nullptr;
    SetHallPageFactory(HallPage::kRoulette, nullptr);
    EndViewHooks hooks = GetEndViewHooks();
    hooks.createGuessGame = nullptr;
    hooks.guessResult = nullptr;
    hooks.setGuessCloseCallback = nullptr;
    SetEndViewHooks(hooks);
}

// The shop and the buy dialog: the hall's shop page, the buy dialog of the global opener (the
// running scene) and of the table's player card, and the hall's refresh and purchase result.
void WireShop() {
    SetHallPageFactory(HallPage::kShop, [](CCGameHallView&, const HallPageRequest&) -> cocos2d::CCNode* {
        return CCShop_view::create();
    });
    CGlobalData::SetShopBuyOpener([](cocos2d::CCScene* scene, int32_t itemId, int currency) {
        // This opener returns nothing, so ShowForItem is given the scene to work with. The table's
        // maker below returns the dialog instead and leaves it to the table to place it.
        CCShop_item_buy_frame::ShowForItem(scene, itemId, currency);
    });
    GetTableSeams().makeShopBuy = [](const ShopGoods& goods) -> cocos2d::CCNode* {
        return CCShop_item_buy_frame::create(goods);
    };
    // The top bar's push-to-talk without a voice item offers the item.
    topbar::SetItemBuyOpener([](cocos2d::CCNode* parent, int32_t itemId, int currency) {
        CCShop_item_buy_frame::ShowForItem(parent, itemId, currency);
    });
    HallScreenSeams& seams = GetHallScreenSeams();
    // The call does not say what changed, so an open shop renews both goods lists and the purchase
    // log.
    seams.shopRefresh = [] {
        if (CCShop_view* shop = CurrentShopView) {
            shop->RefreshYuanbaoGoods();
            shop->RefreshGoldGoods();
            shop->RefreshBuyLog();
        }
    };
    seams.shopBuyResult = [](int ok) {
        // The shop gets the result first; TakeBought below takes the pending purchase away, and
        // afterwards it could no longer be named.
        if (CCShop_view* shop = CurrentShopView) shop->OnBuyResult(ok);
        // A confirmed purchase whose wealth update came while no shop was open is not named later.
        if (ok == 1) pendingpurchase::TakeBought();
    };
}

void UnwireShop() {
    SetHallPageFactory(HallPage::kShop, nullptr);
    CGlobalData::SetShopBuyOpener(nullptr);
    GetTableSeams().makeShopBuy = nullptr;
    topbar::SetItemBuyOpener(nullptr);
    GetHallScreenSeams().shopRefresh = nullptr;
    GetHallScreenSeams().shopBuyResult = nullptr;
}

// The loudspeakers: the hall's strip (a hall page kept in its speaker group) and the table's panel,
// each reached through the node its maker gave.
void WireSpeakers() {
    SetHallPageFactory(HallPage::kSpeaker, [](CCGameHallView&, const HallPageRequest&) -> cocos2d::CCNode* {
        return CCSpeakerLayer::create();
    });
    // Built new and stored whole, without reading the old value back, since both operations are
    // set right here.
    HallSpeakerOps ops;
    ops.addMessage = [](cocos2d::CCNode* node, const char* text, int32_t colour) {
        // The hall hands back the node that the factory above made. The cast is the guard: null or
        // a node of another type is ignored.
        if (auto* strip = dynamic_cast<CCSpeakerLayer*>(node)) strip->AddMessage(text, colour);
    };
    ops.setSpeakerCount = [](cocos2d::CCNode* node, int32_t count) {
        if (auto* strip = dynamic_cast<CCSpeakerLayer*>(node)) strip->SetSpeakerCount(count);
    };
    SetHallSpeakerOps(ops);
    GetHallScreenSeams().speakerCount = [](int32_t count) {
        // Finds the strip by the same walk as the roulette's gold update: login layer, hall, then
        // the speaker node, with null possible at each step.
        CCLoginLayer* login = CCLoginLayer::Current();
        CCGameHallView* hall = login ? login->GetHallView() : nullptr;
        if (auto* strip = hall ? dynamic_cast<CCSpeakerLayer*>(hall->GetSpeakerLayer()) : nullptr)
            strip->SetSpeakerCount(count);
    };
    TableSeams& table = GetTableSeams();
    table.makeSpeakerLayer = []() -> cocos2d::CCNode* { return CGameSpeakerLayer::create(); };
    table.speakerAddMessage = [](cocos2d::CCNode* node, const std::string& line, int32_t colour) {
        // The table passes the line as a string object, while the panel takes a plain character
        // pointer, hence c_str.
        if (auto* panel = dynamic_cast<CGameSpeakerLayer*>(node)) panel->AddMessage(line.c_str(), colour);
    };
    table.speakerSetCount = [](cocos2d::CCNode* node, int32_t count) {
        if (auto* panel = dynamic_cast<CGameSpeakerLayer*>(node)) panel->SetSpeakerCount(count);
    };
}

void UnwireSpeakers() {
    SetHallPageFactory(HallPage::kSpeaker, nullptr);
    // An HallSpeakerOps with nothing set takes back both operations in one call.
    SetHallSpeakerOps(HallSpeakerOps());
    GetHallScreenSeams().speakerCount = nullptr;
    TableSeams& table = GetTableSeams();
    table.makeSpeakerLayer = nullptr;
    table.speakerAddMessage = nullptr;
    table.speakerSetCount = nullptr;
}

// The mission card, from the hall (strip and mission list) and the table's top bar, and the
// daily sign-in window of the hall. A card the hall opens clears the hall's wait once it sends.
void WireMissionsAndSignIn() {
    GetHallScreenSeams().makeMissionCard = [](int missionId) -> cocos2d::CCNode* {
        CCMissionView* card = CCMissionView::create(missionId, TouchPriority::kScreen);
        if (!card) return nullptr;
        // The hook answers whether the card's parent is the hall. Only there is a waiting mission
        // to clear, so for any other parent it changes nothing and returns false.
        card->SetHallRequestHook([](cocos2d::CCNode* parent) {
            auto* hall = dynamic_cast<CCGameHallView*>(parent);
            if (!hall) return false;
            hall->SetWaitingMissionId(CCGameHallView::kNoWaitingMission);
            return true;
        });
        return card;
    };
    topbar::SetMissionViewFactory([](int32_t missionId, int touchPriority) -> cocos2d::CCNode* {
        // The table's top bar brings its own touch priority, and the card gets no hook, since the
        // wait that the hook clears belongs to the hall.
        return CCMissionView::create(missionId, touchPriority);
    });
    SetHallPageFactory(HallPage::kDailySign, [](CCGameHallView&, const HallPageRequest&) -> cocos2d::CCNode* {
        return CDailySignView::create();
    });
}

void UnwireMissionsAndSignIn() {
    SetHallPageFactory(HallPage::kDailySign, nullptr);
    topbar::SetMissionViewFactory(nullptr);
    GetHallScreenSeams().makeMissionCard = nullptr;
}

} // namespace

void WireLayers(IAgent* agent) {
    CGlobalData::SetAgent(agent);
    InstallLoginHooks(agent);
    // Login receives a function that makes the table scene, so the login layer needs no knowledge
    // of the table's classes.
    CCLoginLayer::SetTableSceneFactory([] { return CTabelScene::scene(); });
    // Builds the identity anew at each call, so the user id is 0 before a login and the player's
    // id after it. The agent is captured as a pointer and must live until UnwireLayers clears this
    // source.
    SetClientIdentitySource([agent] {
        ClientIdentity who;
        const char* id = CDevice::GetInstance()->GetDeviceId();
        // Building a std::string from a null pointer is undefined, so a missing device id becomes
        // an empty text.
        who.deviceId = id ? id : "";
        who.agentId = agent ? agent->GetAgentId() : 0;
        CGlobalData* g = CGlobalData::GetInstance();
        IUser* user = g->HasUser() ? g->GetUser() : nullptr;
        // Tested again after HasUser, so both a missing user and a null one give the id 0.
        who.userId = user ? user->GetUserId() : 0;
        return who;
    });
    // The hall's and the table's gift messages open the commerce popup.
    SetGiftViewFactory([](const std::vector<RewardEntry>& rewards) -> cocos2d::CCNode* {
        return CCGetGiftView::create(rewards, TouchPriority::kScreen);
    });
    // The table's quick-chat panel: the table is its creation target, with no handler.
    TableSeams& table = GetTableSeams();
    table.makeQuickChat = [](const cocos2d::CCPoint& at, cocos2d::CCNode* owner) -> IQuickChat* {
        return CCQuickChatFrame::create(at, owner, nullptr);
    };
    table.addVoiceNote = [](IQuickChat* chat, uint32_t userId, int32_t file, uint16_t length,
                            const std::string& nickname, uint16_t headId) {
        if (chat) chat->AddVoiceNote(userId, file, length, nickname, headId);
    };
    table.playOrRequestVoice = [](cocos2d::CCNode* chat, uint32_t userId, int32_t file) {
        // A cast across to an interface that the panel carries beside its node class; a node
        // without that interface gives null, and the request is dropped.
        if (auto* panel = dynamic_cast<IQuickChat*>(chat)) panel->PlayOrRequestVoice(userId, file);
    };
    // The hall's bottom bar, mission strip and guide hand.
    RegisterHallBarParts();
    // The hall's own pages; the free-gold answer and the table's settings button open hall dialogs.
    RegisterHallScreens();
    SetFreeGoldDialogFactory([](const FreeGoldResult& result, cocos2d::CCObject* target,
                                cocos2d::SEL_CallFunc action) -> cocos2d::CCNode* {
        CFreeGoldResultDlg* dlg = CFreeGoldResultDlg::create(result);
        // The caller's target and handler go to the dialog unchanged; this function only joins the
        // two sides.
        if (dlg) dlg->SetChargeCallback(target, action);
        return dlg;
    });
    topbar::SetSettingsFactory([]() -> cocos2d::CCNode* { return CCGameSettings::create(); });
    WireBag();
    WirePersonalPage();
    WireSynthesis();
    // This and WireMiniGames may run in either order, because each keeps the other's fields of the
    // end-panel hooks.
    WireCharge();
    WireContest();
    WireMiniGames();
    WireShop();
    WireSpeakers();
    WireMissionsAndSignIn();
    // The hall's room cards; a tapped room is reached through the login layer's room login.
    RegisterHallRoomParts();
    GetHallScreenSeams().connectRoomServer = [] {
        // Without a current login layer there is nothing to connect through, and the tap on the
        // room has no effect.
        if (CCLoginLayer* login = CCLoginLayer::Current()) login->ConnectToServer(0, 0);
    };
    // The contest fee has one implementation, the login layer's.
    GetHallScreenSeams().buyContestFee = [] {
        if (CCLoginLayer* login = CCLoginLayer::Current()) login->BuyContestFee();
    };
    // The member-table list of a member-table room.
    GetHallScreenSeams().makeTableView = []() -> cocos2d::CCNode* { return CCGameTableView::create(); };
}

// The delegate's destructor calls this after the scenes and singletons are gone, so the Unwire
// functions above only put empty values into slots and look up no page.
void UnwireLayers() {
    GetHallScreenSeams().connectRoomServer = nullptr;
    GetHallScreenSeams().buyContestFee = nullptr;
    GetHallScreenSeams().makeTableView = nullptr;
    UnregisterHallRoomParts();
    UnwireSynthesis();
    UnwireContest();
    UnwireMiniGames();
    UnwireShop();
    UnwireMissionsAndSignIn();
    UnwireCharge();
    UnwireSpeakers();
    UnwirePersonalPage();
    UnwireBag();
    TableSeams& table = GetTableSeams();
    table.makeQuickChat = nullptr;
    table.addVoiceNote = nullptr;
    table.playOrRequestVoice = nullptr;
    topbar::SetSettingsFactory(nullptr);
    SetFreeGoldDialogFactory(nullptr);
    UnregisterHallScreens();
    SetGiftViewFactory(nullptr);
    // The source holds the agent's pointer, so it is taken away before the agent itself is cleared
    // below.
    SetClientIdentitySource(nullptr);
    CCLoginLayer::SetTableSceneFactory(nullptr);
    // Reads the agent back from the global state, so it has to run before SetAgent clears it;
    // afterwards the hooks would be removed with a null agent.
    RemoveLoginHooks(CGlobalData::GetAgent());
    CGlobalData::SetAgent(nullptr);
}
