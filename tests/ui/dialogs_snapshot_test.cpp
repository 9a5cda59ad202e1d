#include <gtest/gtest.h>

#include "tests/ui/DialogsFixture.h"
#include "ui/dialogs/CCQuit_view.h"
#include "ui/dialogs/CGamingExitComfirm.h"
#include "ui/dialogs/CTipsDialog.h"

USING_NS_CC;
using namespace dialogstest;

namespace {

// Pictures of the three confirm dialogs, as a player sees them, written into the build folder.
using DialogSnapshotTest = DialogsTest;

// Something to see behind the dialogs.
CCNode* backdrop() {
    CCLayerColor* layer = CCLayerColor::create(ccc4(30, 90, 60, 255));
    CCSprite* card = CCSprite::createWithSpriteFrameName("common_pet2.png");
    if (card) {
        card->setPosition(ccp(800, 600));
        layer->addChild(card);
    }
    return layer;
}

TEST_F(DialogSnapshotTest, QuitView) {
    CCQuit_view* v = CCQuit_view::create(&agent);
    ASSERT_NE(nullptr, v);
    open(v);
    page->addChild(backdrop(), -1);
    ASSERT_TRUE(h->snapshot("confirm_quit_view.png"));
}

TEST_F(DialogSnapshotTest, GamingExitComfirm) {
    CGamingExitComfirm* d = CGamingExitComfirm::create(nullptr, nullptr);
    ASSERT_NE(nullptr, d);
    open(d);
    page->addChild(backdrop(), -1);
    ASSERT_TRUE(h->snapshot("confirm_gaming_exit.png"));
}

TEST_F(DialogSnapshotTest, TipsDialog) {
    Table* table = Table::create();
    table->addChild(backdrop(), -1);
    // "You were asked to leave the table by the other players."
    CTipsDialog* d = CTipsDialog::create(
        table, "\xe6\x82\xa8\xe5\xb7\xb2\xe8\xa2\xab\xe5\x85\xb6\xe4\xbb\x96\xe7\x8e\xa9\xe5\xae\xb6\xe8\xaf\xb7\xe5\x87\xba"
               "\xe6\xa1\x8c\xe5\xad\x90\xe3\x80\x82",
        menu_selector(Table::OnReturn), false, nullptr);
    ASSERT_NE(nullptr, d);
    h->runNode(table);
    ASSERT_TRUE(h->snapshot("confirm_tips_dialog.png"));
}

} // namespace
