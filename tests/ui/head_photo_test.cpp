/*
 * Checks the avatar button: a head picture between two frame layers, with a badge on top for some
 * VIP kinds. The tests build avatars from a head number and a VIP kind, then compare textures,
 * positions and z orders with the expected pictures, change them through the setters, and press
 * them in a running scene. Textures can be compared by pointer because the shared texture cache
 * returns the same object for the same file. The last test saves a picture of tabs and avatars and
 * compares a few of its pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/ControlsFixture.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"

USING_NS_CC;
using namespace controls;
using bases::ClickProbe;

namespace {

CCTexture2D* texture(const char* file) { return CCTextureCache::sharedTextureCache()->addImage(file); }

class HeadPhotoTest : public ControlsTest {
protected:
    // The badge shows the sheet frame of that name.
    static bool showsFrame(CCSprite* badge, const char* name) {
        CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
        return badge && frame && badge->getTexture() == frame->getTexture() &&
               badge->getTextureRect().equals(frame->getRect());
    }
    // Both layers are checked together, so a change of kind that swaps one frame and forgets the
    // other fails.
    void expectFrames(CHeadPhoto* photo, bool vip) {
        EXPECT_EQ(photo->GetFrameTop()->getTexture(),
                  texture(vip ? "player_head_vip_frame_top.png" : "player_head_frame_top.png"));
        EXPECT_EQ(photo->GetFrameBelow()->getTexture(),
                  texture(vip ? "player_head_vip_frame_below.png" : "player_head_frame_below.png"));
    }
    ClickProbe clicks;
};

TEST_F(HeadPhotoTest, BuildsTheLayersAroundTheHeadOfThatNumber) {
    CHeadPhoto* photo = CHeadPhoto::create(3, 0, &clicks, menu_selector(ClickProbe::onClick));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getNormalImage()->getContentSize().width, 110);
    EXPECT_EQ(photo->getContentSize().height, 110);
    EXPECT_EQ(photo->getSelectedImage(), nullptr);
    EXPECT_EQ(photo->getDisabledImage(), nullptr);

    CCSprite* head = photo->GetHead();
    // The head is anchored at the middle of its bottom edge and placed at (55, 0), so it stands on
    // the lower edge of the 110 wide picture. Z orders 0, 1 and 2 put it over one frame and under
    // the other.
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getTexture(), texture("player_head_image_3.png"));
    EXPECT_EQ(head->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(head->getAnchorPoint().y, 0.0f);
    EXPECT_EQ(head->getPosition().x, 55);
    EXPECT_EQ(head->getPosition().y, 0);
    EXPECT_EQ(head->getZOrder(), 1);
    EXPECT_EQ(photo->GetFrameTop()->getZOrder(), 0);
    EXPECT_EQ(photo->GetFrameBelow()->getZOrder(), 2);
    EXPECT_EQ(photo->GetFrameTop()->getPosition().x, 55);
    EXPECT_EQ(photo->GetFrameBelow()->getPosition().y, 55);
    expectFrames(photo, false);
    EXPECT_EQ(photo->GetBadge(), nullptr);
    EXPECT_EQ(photo->getScale(), 1.0f);

    CHeadPhoto* byDefault = CHeadPhoto::createDefault(nullptr, nullptr);
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(byDefault->GetHead()->getTexture(), texture("player_head_default.png"));
    EXPECT_EQ(byDefault->GetVipKind(), 0);

    EXPECT_EQ(CHeadPhoto::create(99, 0, nullptr, nullptr), nullptr);  // no such head
    EXPECT_EQ(CHeadPhoto::create(-1, 0, nullptr, nullptr), nullptr);
    // 17 is the highest head number that works: 18 has no picture, as the test of SetHeadIndex
    // shows. A number without a picture makes create return null.
    EXPECT_NE(CHeadPhoto::create(17, 0, nullptr, nullptr), nullptr);
}

TEST_F(HeadPhotoTest, EachVipKindHasItsFramesAndBadge) {
    struct Case {
        int kind;
        bool vipFrames;
        const char* badge;
    };
    const Case cases[] = {
        {0, false, nullptr},
        {1, true, "public_asset_vip_red.png"},
        {2, true, "public_asset_vip_blue.png"},
        {3, true, "public_asset_vip_super.png"},
        {4, true, "public_asset_vip_vip.png"},
        {5, true, nullptr},
        {-1, true, nullptr},
    };
    // Any kind other than 0 gets the VIP frames, even 5 and -1, which have no badge. Frames and
    // badge are therefore decided separately.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CHeadPhoto* photo = CHeadPhoto::create(0, c.kind, nullptr, nullptr);
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->GetVipKind(), c.kind);
        expectFrames(photo, c.vipFrames);
        if (!c.badge) {
            EXPECT_EQ(photo->GetBadge(), nullptr);
            continue;
        }
        CCSprite* badge = photo->GetBadge();
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(showsFrame(badge, c.badge));
        EXPECT_EQ(badge->getAnchorPoint().x, 0.0f);
        EXPECT_EQ(badge->getAnchorPoint().y, 1.0f);
        // Anchored at its top left corner, the badge sticks out of the 110 x 110 picture by 17.5
        // to the left and 22.5 above the top.
        EXPECT_EQ(badge->getPosition().x, -17.5f);
        EXPECT_EQ(badge->getPosition().y, 110 + 22.5f);
        EXPECT_EQ(badge->getZOrder(), 3);
    }
}

TEST_F(HeadPhotoTest, SetVipKindSwapsFramesAndRebuildsTheBadgeOnlyOnAChange) {
    CHeadPhoto* photo = CHeadPhoto::create(2, 2, nullptr, nullptr);
    const CCRect topRect = photo->GetFrameTop()->getTextureRect();
    CCSprite* badge = photo->GetBadge();
    ASSERT_NE(badge, nullptr);
    photo->SetVipKind(2);
    // The same pointer shows that setting the current kind again returns early and keeps the
    // existing sprite.
    EXPECT_EQ(photo->GetBadge(), badge);  // not rebuilt

    photo->SetVipKind(0);
    EXPECT_EQ(photo->GetBadge(), nullptr);
    // No frame may run between taking this pointer and reading it here: the autorelease pool would
    // be drained, and the detached sprite could be freed.
    EXPECT_EQ(badge->getParent(), nullptr);
    expectFrames(photo, false);
    // Swapping the frame picture changes the texture and keeps the rectangle, so pictures used for
    // both looks need the same size.
    EXPECT_TRUE(photo->GetFrameTop()->getTextureRect().equals(topRect));

    photo->SetVipKind(4);
    expectFrames(photo, true);
    EXPECT_TRUE(showsFrame(photo->GetBadge(), "public_asset_vip_vip.png"));
    photo->SetVipKind(5);
    expectFrames(photo, true);
    EXPECT_EQ(photo->GetBadge(), nullptr);
}

TEST_F(HeadPhotoTest, WithoutTheSheetThereIsNoBadge) {
    // The badge comes from the sheet and is lost with it, while the head and the frames are loaded
    // from files of their own. A missing badge does not make creation fail.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CHeadPhoto* photo = CHeadPhoto::create(1, 1, nullptr, nullptr);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetBadge(), nullptr);
    expectFrames(photo, true);
}

TEST_F(HeadPhotoTest, SetHeadIndexReplacesTheHeadOrLeavesNone) {
    CHeadPhoto* photo = CHeadPhoto::create(1, 0, nullptr, nullptr);
    CCSprite* old = photo->GetHead();
    photo->SetHeadIndex(7);
    ASSERT_NE(photo->GetHead(), nullptr);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(photo->GetHead()->getTexture(), texture("player_head_image_7.png"));
    EXPECT_EQ(photo->GetHead()->getZOrder(), 1);
    EXPECT_EQ(photo->GetHead()->getPosition().x, 55);
    // Here the setter differs from create: a number without a picture removes the old head and
    // leaves the avatar usable without one.
    photo->SetHeadIndex(18);
    EXPECT_EQ(photo->GetHead(), nullptr);
    EXPECT_EQ(photo->getChildrenCount(), 3u);  // background and the two frames
}

TEST_F(HeadPhotoTest, ScalesByTheDisplayFactor) {
    CHeadPhoto* photo = CHeadPhoto::create(1, 0, nullptr, nullptr);
    photo->SetRelativeScale(1.0f);
    // The results fit scale = 1.8 * relative * display: 1.8 * 1 * 1 = 1.8 and 1.8 * 0.5 * 1 = 0.9.
    // The 0.6 seen before a display scale is set matches a starting factor of one third. A new
    // avatar stays at 1.0 until one of the setters is called.
    EXPECT_FLOAT_EQ(photo->getScale(), 0.6f);
    photo->SetDisplayScale(1.0f);
    EXPECT_FLOAT_EQ(photo->getScale(), 1.8f);
    photo->SetRelativeScale(0.5f);
    EXPECT_FLOAT_EQ(photo->getScale(), 0.9f);
}

TEST_F(HeadPhotoTest, APressLightensTheHeadAndAClickActivates) {
    // The parent has to be a CCMainLayer, since the flag that blocks the touches of its children
    // is switched further down.
    CCMainLayer* screen = CCMainLayer::create();
    CHeadPhoto* photo = CHeadPhoto::create(4, 1, &clicks, menu_selector(ClickProbe::onClick));
    photo->setPosition(ccp(300, 300));  // (245, 245) to (355, 355)
    screen->addChild(photo);
    h->runNode(screen);

    int finger = h->touchBegan(300, 300);
    EXPECT_TRUE(SameColour(photo->GetHead()->getColor(), ccc3(230, 230, 230)));
    h->touchEnded(finger, 300, 300);
    EXPECT_TRUE(SameColour(photo->GetHead()->getColor(), ccWHITE));
    EXPECT_EQ(clicks.senders, std::vector<CCObject*>{photo});
    EXPECT_EQ(ClickSounds(), 1);

    finger = h->touchBegan(300, 300);
    // (500, 500) lies outside the avatar, so the tint has to go away although no click is reported
    // and no sound is played.
    h->touchEnded(finger, 500, 500);  // ends outside
    EXPECT_TRUE(SameColour(photo->GetHead()->getColor(), ccWHITE));
    EXPECT_EQ(clicks.clicks(), 1);
    EXPECT_EQ(ClickSounds(), 1);

    // It is a CCImageButton: a screen that blocks its children blocks the avatar.
    screen->m_bChildTouchEnabled = false;
    h->tap(300, 300);
    EXPECT_EQ(clicks.clicks(), 1);
    EXPECT_TRUE(SameColour(photo->GetHead()->getColor(), ccWHITE));

    // Without a head the press still clicks.
    screen->m_bChildTouchEnabled = true;
    // 99 has no picture, so the head pointer is null now, and the code that tints on press has to
    // cope with that.
    photo->SetHeadIndex(99);
    h->tap(300, 300);
    EXPECT_EQ(clicks.clicks(), 2);
}

// A tab bar with its second tab selected over a row of avatars of every VIP kind, saved as a
// picture to look at.
TEST_F(HeadPhotoTest, SnapshotOfATabGroupAndAvatars) {
    const std::string tabFile = colouredPicture("tab.png", 160, 56, 0x3a7fc8ff);
    const std::string onLabel = colouredPicture("tab_on.png", 100, 24, 0xffffffff);
    const std::string offLabel = colouredPicture("tab_off.png", 100, 24, 0x203040ff);
    const std::string markFile = colouredPicture("tab_mark.png", 160, 6, 0xffd040ff);

    CCLayer* screen = CCLayer::create();
    CCTabGroup* group = CCTabGroup::create();
    screen->addChild(group);
    for (int i = 0; i < 3; ++i) {
        CCTabImageButton* tab =
            CCTabImageButton::createWithLabels(tabFile.c_str(), nullptr, nullptr, onLabel.c_str(), offLabel.c_str());
        ASSERT_NE(tab, nullptr);
        tab->setPosition(ccp(260 + 180 * i, 650));
        screen->addChild(tab);
        CCSprite* mark = CCSprite::create(markFile.c_str());
        mark->setPosition(ccp(260 + 180 * i, 618));
        screen->addChild(mark);
        // Each tab is handed over with its own mark, so the group can treat the pair together when
        // the selection changes.
        group->AddTab(tab, mark);
    }
    // Tabs are counted from 1 here: 2 is the one made with i = 1, centred at x = 440.
    group->SelectTab(2);

    for (int kind = 0; kind <= 5; ++kind) {
        // Heads 0, 3, 6, 9, 12 and 15 are used, all within the range that has pictures.
        CHeadPhoto* photo = CHeadPhoto::create(kind * 3, kind, nullptr, nullptr);
        ASSERT_NE(photo, nullptr);
        photo->setPosition(ccp(130 + 150 * kind, 380));
        screen->addChild(photo);
    }
    CHeadPhoto* big = CHeadPhoto::create(5, 3, nullptr, nullptr);
    big->SetDisplayScale(0.8f);  // 1.44 times its picture
    big->setPosition(ccp(512, 160));
    screen->addChild(big);
    h->runNode(screen);

    ASSERT_TRUE(h->snapshot("tabs_and_avatars.png"));
    const std::vector<uint32_t> px = h->snapshotPixels();
    ASSERT_EQ(px.size(), 1024u * 768u);
    // The selected tab is brighter than its neighbours; rows count from the top.
    auto at = [&](int x, int y) { return px[static_cast<size_t>(768 - y) * 1024 + x]; };
    auto blue = [](uint32_t p) { return static_cast<int>(p & 0xFF); };
    // The tabs are centred at x = 260, 440 and 620 and are 160 wide, so x = 200, 380 and 620 each
    // fall on a different one. At y = 665 the samples are above a 24 high label centred at 650,
    // which ends at 662, and so they read the tab picture itself.
    EXPECT_GT(blue(at(380, 665)), blue(at(200, 665)));
    EXPECT_GT(blue(at(380, 665)), blue(at(620, 665)));
}

} // namespace
