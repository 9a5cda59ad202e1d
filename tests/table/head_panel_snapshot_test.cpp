#include <gtest/gtest.h>

#include "tests/table/HeadFixture.h"
#include "ui/animation/AnimateSaxDelegator.h"

USING_NS_CC;
using headtest::HeadTest;

namespace {

// Along the edges, the three seats where the table puts them: mine (lord, gold in ten-thousands
// with the add button, an item extension), the right seat's (a long name, a phrase) and the left
// seat's (auto-play, black-dig lord, a face). In the middle, my panel and the right seat's at
// twice their size: mine with the turn timer half run, the right one with the voice icon.
TEST_F(HeadTest, SnapshotOfMyPanelAndAnotherSeats) {
    scene->addChild(CCLayerColor::create(ccc4(30, 90, 60, 255)), -1);
    AnimateSaxDelegator::LoadFile("face.xml");
    const int32_t items[] = {42};

    info.VipLevel = 1;
    for (CZorVanHead* mine : {seat(0, 79, 290), seat(0, 400, 330)}) {
        mine->SetName("Lina");
        mine->SetGold(2500000);
        mine->SetLord(true, false);
        mine->SetItemExtends(items, 1);
    }
    CZorVanHead* bigMine = static_cast<CZorVanHead*>(scene->getChildren()->data().back());
    bigMine->setScale(2);

    info.VipLevel = 0;
    info.HeadId = 7;
    CZorVanHead* right = seat(1, 943.5f, 525);
    CZorVanHead* bigRight = seat(1, 720, 330);
    bigRight->setScale(2);
    for (CZorVanHead* head : {right, bigRight}) {
        head->SetName("Wolfeschlegelsteinhausen");
        head->SetGold(999998);
    }
    bigRight->ShowVoiceIcon(true);

    info.HeadId = 12;
    CZorVanHead* left = seat(2, 79, 525);
    left->SetName("\xd5\xc5\xc8\xfd");  // GBK
    left->SetGold(35000);
    left->SetAutoPlay(true);
    left->SetLord(true, true);

    h->advance(3.0f);  // the item marks' intro is over
    bigMine->StartTurnTimer(15);
    h->advance(7.5f);
    left->ShowChat(103);
    right->ShowChat(2);
    h->step(0.1f);

    ASSERT_TRUE(h->snapshot("head_panels.png"));
    AnimateSaxDelegator::UnloadFile("face.xml");
}

} // namespace
