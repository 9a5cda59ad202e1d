/*
 * Sets up the shop on top of the bag's fixture: a small item and membership table, a clean
 * purchase state and the test page as hall layer. The local log, LastPurchasedGoods, the pending
 * purchase and the hall layer are program-wide, so they are reset before and after each test. A
 * test signs in with chosen balances, then opens either the whole shop or a single purchase
 * dialog, and reads labels and toasts back as plain strings.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commerce/bag/CCBackPackUnit.h"  // BagFixture.h uses it
#include "commerce/shop/CCShop_item_buy_frame.h"
#include "commerce/shop/CCShop_view.h"
#include "commerce/shop/LastPurchasedGoods.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/vip/VipManager.h"
#include "tests/commerce/BagFixture.h"

namespace commercetest {

// The bag's fixture with the shop's item table and a membership table: kind 4 pays 80 percent;
// 7 and 0 are not listed. Items: 11 Speaker (2 ingots, badge 1), 38 GoldVip (30 ingots), 40 Timed
// (type 8; 5 ingots or 1000 gold), 41 Dear (1000 gold; a description of six lines), 42 Flower
// (500 gold, badge 2). The ingot list holds an id the table lacks (99) at index 3.
class ShopTest : public BagTest {
protected:
    ShopTest() {
        // These three resets come first so that nothing an earlier test bought or logged can show
        // up in this one.
        CLocalLogMgr::DestroyInstance();
        LastPurchasedGoods = ShopGoods();
        pendingpurchase::Clear();
        const std::string table = files.writableFile("shop_items.xml");
        if (FILE* f = std::fopen(table.c_str(), "w")) {
            // The text goes to fprintf as its format, so a literal percent sign would have to be
            // doubled. The ingot list has seven entries with 11, 38 and 40 listed twice, so an id
            // alone does not tell the position. Item 40 is in the gold list too, which lets one
            // item be offered in either currency. The escaped br tags reach the item description
            // as real tags once the XML is parsed.
            std::fprintf(f,
                         "<items>"
                         "<item sno=\"11\" type=\"2\" sellType=\"1\" name=\"Speaker\" icon=\"item_11.png\" stonePrice=\"2\" desc=\"Loud\"/>"
                         "<item sno=\"38\" type=\"6\" name=\"GoldVip\" icon=\"item_39.png\" stonePrice=\"30\"/>"
                         "<item sno=\"40\" type=\"8\" name=\"Timed\" icon=\"item_48.png\" stonePrice=\"5\" goldPrice=\"1000\"/>"
                         "<item sno=\"41\" type=\"4\" name=\"Dear\" icon=\"item_42.png\" goldPrice=\"1000\""
                         " desc=\"one&lt;br&gt;two&lt;br&gt;three&lt;br&gt;four&lt;br&gt;five&lt;br&gt;six\"/>"
                         "<item sno=\"42\" type=\"4\" sellType=\"2\" name=\"Flower\" icon=\"item_42.png\" goldPrice=\"500\"/>"
                         "<jialist sno=\"11\"/><jialist sno=\"38\"/><jialist sno=\"40\"/><jialist sno=\"99\"/>"
                         "<jialist sno=\"11\"/><jialist sno=\"38\"/><jialist sno=\"40\"/>"
                         "<jiagold sno=\"41\"/><jiagold sno=\"42\"/><jiagold sno=\"40\"/>"
                         "</items>");
            std::fclose(f);
        }
        items()->Load(table);
        const std::string vips = files.writableFile("shop_vip.xml");
        if (FILE* f = std::fopen(vips.c_str(), "w")) {
            std::fprintf(f, "<vips><vip type=\"4\" rights=\"15\" speakerColor=\"1\" saleDiscount=\"80\""
                            " missionRefreshCnt=\"1\"/></vips>");
            std::fclose(f);
        }
        static_cast<VipManager*>(GetManager(MANAGER_VIP))->Load(vips);
        CGlobalData::GetInstance()->SetHallLayer(page);
    }
    ~ShopTest() override {
        // The opener and the hall layer are cleared here because page belongs to the base fixture,
        // which is torn down after this destructor. Otherwise the global data would go on pointing
        // at it.
        CGlobalData::SetChargeTipOpener(nullptr);
        CGlobalData::GetInstance()->SetHallLayer(nullptr);
        pendingpurchase::Clear();
        LastPurchasedGoods = ShopGoods();
        CLocalLogMgr::DestroyInstance();
    }

    // The local log is loaded for kUserId, the same id as in the profile, so the log and the
    // signed-in user belong together. The default vip of 0 has no entry in the membership table.
    void SignInWith(int32_t ingots, int32_t gold, uint8_t vip = 0) {
        UserProfile profile;
        profile.userId = kUserId;
        profile.vipLevel = vip;
        profile.nickname = "Lumi";
        profile.wealth.yuanbao = ingots;
        profile.wealth.gold = gold;
        CGlobalData::GetInstance()->SetUserProfile(profile);
        CLocalLogMgr::GetInstance()->LoadForUser(kUserId);
    }
    static ShopGoods Goods(int32_t itemId, const char* name, int32_t price, int32_t currency) {
        ShopGoods g;
        g.name = name;
        g.itemId = itemId;
        g.price = price;
        g.currency = currency;
        return g;
    }
    CCShop_item_buy_frame* OpenDialog(const ShopGoods& goods) {
        CCShop_item_buy_frame* dialog = CCShop_item_buy_frame::create(goods);
        // A refused dialog comes back as null and is not added, so a test can check for the
        // refusal.
        if (dialog) page->addChild(dialog);
        h->step(0);
        return dialog;
    }
    CCShop_view* OpenShop() {
        Connect();
        shop = CCShop_view::create();
        page->addChild(shop);
        // The short advance gives the new view time to run its first frames before the test looks
        // at it.
        h->advance(0.1f);
        return shop;
    }
    // A missing label reads as "(none)", which keeps it apart from a label whose text is empty.
    static std::string Shown(cocos2d::CCLabelTTF* label) { return label ? label->getString() : "(none)"; }
    static std::vector<std::string> ToastsOn(cocos2d::CCNode* node) {
        std::vector<std::string> out;
        for (CTopTip* t : testsupport::EngineHarness::findAllByType<CTopTip>(node)) {
            // Only direct children count, so a toast deeper in the tree, such as one on a dialog,
            // is not credited to this node. A toast without a label still adds an empty string,
            // which keeps the count right.
            if (t->getParent() == node) out.push_back(t->GetLabel() ? t->GetLabel()->getString() : "");
        }
        return out;
    }

    // Null until OpenShop runs. The page holds the view as its child, so this pointer is good only
    // while the view stays there.
    CCShop_view* shop = nullptr;
};

} // namespace commercetest
