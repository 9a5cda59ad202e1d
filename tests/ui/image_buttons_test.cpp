/*
 * Runs the three image button classes through the same touches and checks what each one claims,
 * shows and reports. The fixture installs a fake device and clears the audio history; a button
 * made by make() reports to a shared recorder, which also notes how many vibrations and sounds
 * came before each call. That makes the order of effects testable, not just their number. The
 * large table test combines every class with every case, and the smaller tests cover the real
 * device, removal during a click, touch priority, the creators and the numbered callbacks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/BasesFixture.h"
#include "engine/SimpleAudioEngine.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCImageButtonEx.h"
#include "ui/buttons/CCImageButtonMOVE.h"
#include "core/device/CDevice.h"
#include "ui/layers/CCMainLayer.h"
#include "platform/SystemSound.h"
#include "ui/sprites/CGraySprite.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;
using namespace bases;

namespace {

// Counts from the audio engine's history, so the result covers everything since the last
// clearHistory. Looped plays and other files are left out.
int clickSounds() {
    int n = 0;
    for (const CocosDenshion::AudioEvent& e : SimpleAudioEngine::history()) {
        if (e.op == "playEffect" && e.path == "btnSound.mp3" && !e.loop) ++n;
    }
    return n;
}

// Counts vibrations and notes how many click sounds had been played at each.
class FakeDevice : public IDevice {
public:
    const char* GetDeviceId() override { return nullptr; }
    int Reserved1() override { return 0; }
    float GetBrightness() override { return 0.5f; }
    void SetBrightness(float) override {}
    int IsVibrateOn() override { return 1; }
    void SetVibrateOn(int) override {}
    // The length of the list gives the number of vibrations, and each entry tells how many click
    // sounds came before that one: an entry of 0 means it vibrated before the first sound.
    void Vibrate() override { soundsAtVibration.push_back(clickSounds()); }
    void Reserved7() override {}
    void SetMusicVolume(float) override {}
    float GetMusicVolume() override { return 0.5f; }
    void SetEffectVolume(float) override {}
    float GetEffectVolume() override { return 0.5f; }
    std::vector<int> soundsAtVibration;
};

// What the buttons report: activations of the plain button, events of the two others, and for
// each, what the device and the audio engine had done by then.
class Reports : public CCObject {
public:
    // Keeps a reference to the device, which therefore has to outlive this object.
    explicit Reports(FakeDevice& device) : m_device(device) {}
    void onActivate(CCObject* sender) {
        note(sender);
        events.push_back(-1);
    }
    // The number pushed by each of these handlers equals the event slot that make() connects it
    // to, so a list of events reads as the order in which the slots fired.
    void onDown(CCObject* sender) { note(sender), events.push_back(0); }
    void onOutside(CCObject* sender) { note(sender), events.push_back(1); }
    void onClick(CCObject* sender) { note(sender), events.push_back(2); }
    void onMoved(CCObject* sender) { note(sender), events.push_back(3); }

    std::vector<int> events;  // -1 for an activation
    std::vector<CCObject*> senders;
    std::vector<int> vibrationsSeen, soundsSeen;

private:
    // Takes its counts while the button is still inside the callback, so they show what had
    // already happened when the target was told.
    void note(CCObject* sender) {
        senders.push_back(sender);
        vibrationsSeen.push_back(static_cast<int>(m_device.soundsAtVibration.size()));
        soundsSeen.push_back(clickSounds());
    }
    FakeDevice& m_device;
};

enum Kind { kPlain, kEx, kMove };
const char* kindName(Kind k) { return k == kPlain ? "CCImageButton" : k == kEx ? "CCImageButtonEx" : "CCImageButtonMOVE"; }

class ImageButtonTest : public BasesTest {
protected:
    ImageButtonTest() {
        // The device is shared by all buttons, not set on one of them, so the fixture has to
        // install it before a test makes a touch.
        CCImageButton::SetDevice(&device);
        SimpleAudioEngine::clearHistory();
    }
    ~ImageButtonTest() override {
        // The fake device dies with the fixture, so the shared pointer must not keep its address.
        // With null the buttons go back to the real device.
        CCImageButton::SetDevice(nullptr);
        SimpleAudioEngine::clearHistory();
    }

    // Gives a button of the wanted class, already connected to the recorder. The plain one has a
    // single target and selector, while the two others take one callback per event number: 0 down,
    // 1 ended outside, 2 click and, for the moving one, 3 moved.
    CCImageButton* make(Kind kind) {
        const char* file = button.c_str();
        switch (kind) {
            case kPlain:
                return CCImageButton::createFromImage(file, &reports, menu_selector(Reports::onActivate));
            case kEx: {
                CCImageButtonEx* b = CCImageButtonEx::create(file, nullptr, nullptr);
                b->SetCallback(0, &reports, menu_selector(Reports::onDown));
                b->SetCallback(1, &reports, menu_selector(Reports::onOutside));
                b->SetCallback(2, &reports, menu_selector(Reports::onClick));
                return b;
            }
            case kMove: {
                CCImageButtonMOVE* b = CCImageButtonMOVE::create(CCSprite::create(file), CCSprite::create(file));
                b->SetCallback(0, &reports, menu_selector(Reports::onDown));
                b->SetCallback(1, &reports, menu_selector(Reports::onOutside));
                b->SetCallback(2, &reports, menu_selector(Reports::onClick));
                b->SetCallback(3, &reports, menu_selector(Reports::onMoved));
                return b;
            }
        }
        return nullptr;
    }

    // The order of these two members matters: the recorder refers to the device, so the device is
    // built first and destroyed last.
    FakeDevice device;
    Reports reports{device};
};

// The button sits in screen > group > holder, 100 x 60 centred at (300, 300): (250, 270) to
// (350, 330). A sibling group stands beside the group.
struct Rig {
    // These pointers own nothing: the nodes are kept alive by the scene once the screen runs, and
    // become invalid when the harness is replaced.
    CCMainLayer* screen;
    CCMainLayer* group;
    CCMainLayer* sibling;
    CCNode* holder;
    CCImageButton* button;
};

struct Case {
    const char* name;
    // Runs when the tree is already on screen, right before the touch, so each change must take
    // effect at the time of the touch and not when the button entered.
    std::function<void(Rig&)> setup;
    CCPoint begin, end;
    bool claimed;
    bool clicked;  // when claimed: ended inside
};

TEST_F(ImageButtonTest, AcceptanceAndOutcomeOverTheThreeButtonClasses) {
    // The corner case shows that the edges belong to the button: (250, 270) and (350, 330) are
    // accepted, while x = 351 is one unit too far. Visibility and blocked child touches count for
    // every ancestor, but a blocked sibling group changes nothing.
    const std::vector<Case> cases = {
        {"click in the middle", [](Rig&) {}, ccp(300, 300), ccp(310, 305), true, true},
        {"click on the corners", [](Rig&) {}, ccp(250, 270), ccp(350, 330), true, true},
        {"disabled", [](Rig& r) { r.button->setEnabled(false); }, ccp(300, 300), ccp(300, 300), false, false},
        {"invisible button", [](Rig& r) { r.button->setVisible(false); }, ccp(300, 300), ccp(300, 300), false, false},
        {"invisible holder", [](Rig& r) { r.holder->setVisible(false); }, ccp(300, 300), ccp(300, 300), false, false},
        {"invisible screen", [](Rig& r) { r.screen->setVisible(false); }, ccp(300, 300), ccp(300, 300), false, false},
        {"group's child touches off", [](Rig& r) { r.group->m_bChildTouchEnabled = false; }, ccp(300, 300),
         ccp(300, 300), false, false},
        {"screen's child touches off", [](Rig& r) { r.screen->m_bChildTouchEnabled = false; }, ccp(300, 300),
         ccp(300, 300), false, false},
        {"a sibling's child touches off", [](Rig& r) { r.sibling->m_bChildTouchEnabled = false; }, ccp(300, 300),
         ccp(300, 300), true, true},
        {"begins outside", [](Rig&) {}, ccp(351, 300), ccp(300, 300), false, false},
        {"began inside, ended outside", [](Rig&) {}, ccp(300, 300), ccp(400, 300), true, false},
    };
    for (Kind kind : {kPlain, kEx, kMove}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kindName(kind)) + ": " + c.name);
            // The old harness goes first: its teardown would otherwise remove the new one's clock,
            // log capture and renderer.
            h.reset();
            h.reset(new testsupport::EngineHarness());
            reports.events.clear();
            device.soundsAtVibration.clear();
            SimpleAudioEngine::clearHistory();

            Rig r;
            r.screen = CCMainLayer::create();
            r.group = CCMainLayer::create();
            r.sibling = CCMainLayer::create();
            r.holder = CCNode::create();
            r.button = make(kind);
            ASSERT_NE(r.button, nullptr);
            r.button->setPosition(ccp(300, 300));
            r.screen->addChild(r.group);
            r.screen->addChild(r.sibling);
            r.group->addChild(r.holder);
            r.holder->addChild(r.button);
            h->runNode(r.screen);
            // Priority 0 puts this probe behind the button, so it counts the touch exactly when
            // the button turned it down.
            TouchProbe* below = TouchProbe::add(0);
            c.setup(r);

            const int finger = h->touchBegan(c.begin.x, c.begin.y);
            EXPECT_EQ(below->began, c.claimed ? 0 : 1);
            EXPECT_EQ(r.button->isSelected(), c.claimed);
            h->touchMoved(finger, c.end.x, c.end.y);
            EXPECT_EQ(r.button->isSelected(), c.claimed);  // moving never changes the look
            h->touchEnded(finger, c.end.x, c.end.y);
            EXPECT_FALSE(r.button->isSelected());

            std::vector<int> events;
            int vibrations = 0, sounds = 0;
            // A touch that is not claimed leaves all expectations empty. The plain button reports
            // nothing but a click, along with one vibration and one sound. The other two report
            // each phase silently: for a touch that ends outside, CCImageButtonEx gives 0, 1 and
            // CCImageButtonMOVE gives 0, 3, 1.
            if (c.claimed && kind == kPlain && c.clicked) {
                events = {-1};
                vibrations = sounds = 1;
            } else if (c.claimed && kind != kPlain) {
                events = {0};
                if (kind == kMove) events.push_back(3);
                events.push_back(c.clicked ? 2 : 1);
            }
            EXPECT_EQ(reports.events, events);
            if (kind == kMove) {
                EXPECT_TRUE(h->logged("Cocos2d: ccTouchBegan"));  // this harness's own capture
            }
            EXPECT_EQ(static_cast<int>(device.soundsAtVibration.size()), vibrations);
            EXPECT_EQ(clickSounds(), sounds);
        }
    }
}

TEST_F(ImageButtonTest, AClickVibratesThenSoundsThenActivatesTheTarget) {
    CCImageButton* b = make(kPlain);
    b->setPosition(ccp(300, 300));
    h->runNode(b);
    h->tap(300, 300);

    ASSERT_EQ(device.soundsAtVibration, std::vector<int>{0});  // no sound yet when it vibrated
    ASSERT_EQ(reports.events, std::vector<int>{-1});
    // One vibration and one sound were already counted when the target was called. Together with
    // the 0 above, this leaves one possible order: vibration, sound, activation.
    EXPECT_EQ(reports.vibrationsSeen, std::vector<int>{1});
    EXPECT_EQ(reports.soundsSeen, std::vector<int>{1});
    EXPECT_EQ(reports.senders, std::vector<CCObject*>{b});
    EXPECT_EQ(SimpleAudioEngine::history().back().op, "playEffect");
}

TEST_F(ImageButtonTest, TheRealDeviceVibratesOnlyWithItsSwitchOn) {
    // Takes out the fake installed by the fixture, so that the button falls back to the real
    // device.
    CCImageButton::SetDevice(nullptr);
    CDevice* real = CDevice::GetInstance();
    // The real device is a single shared object that outlives this test, so its switch is put back
    // at the end.
    const int was = real->IsVibrateOn();
    CCImageButton* b = make(kPlain);
    b->setPosition(ccp(300, 300));
    h->runNode(b);

    for (int on : {1, 0}) {
        real->SetVibrateOn(on);
        platform::ClearPlayedSystemSounds();
        // Both records are emptied in each round, so the counts below belong to one tap. The sound
        // has to play either way; the switch affects only the vibration.
        SimpleAudioEngine::clearHistory();
        h->tap(300, 300);
        EXPECT_EQ(platform::GetPlayedSystemSounds().size(), on ? 1u : 0u);
        EXPECT_EQ(clickSounds(), 1);
    }
    EXPECT_EQ(reports.events.size(), 2u);
    real->SetVibrateOn(was);
}

TEST_F(ImageButtonTest, ATargetMayRemoveTheButtonInItsSelector) {
    struct Remover : CCObject {
        void onClick(CCObject* sender) {
            // The button is taken out of the scene while its own touch handling is still on the
            // call stack, so it must not touch freed memory after the selector returns.
            static_cast<CCNode*>(sender)->removeFromParentAndCleanup(true);
            ++clicks;
        }
        int clicks = 0;
    } remover;
    CCLayer* screen = CCLayer::create();
    CCImageButton* b =
        CCImageButton::createFromImage(button.c_str(), &remover, menu_selector(Remover::onClick));
    b->setPosition(ccp(300, 300));
    screen->addChild(b);
    h->runNode(screen);
    h->tap(300, 300);
    // One frame lets the engine finish removals it had put off and drain the autorelease pool,
    // which would bring a late use of the button to light.
    h->step(1.0f / 30);
    EXPECT_EQ(remover.clicks, 1);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    TouchProbe* below = TouchProbe::add(0);
    h->tap(300, 300);
    // The second tap reaches the probe, so the button's touch registration went away together with
    // the node.
    EXPECT_EQ(below->began, 1);
}

TEST_F(ImageButtonTest, ThePriorityIsReadWhenTheButtonEnters) {
    CCLayer* screen = CCLayer::create();
    h->runNode(screen);
    // At -140 the probe is asked before a button with the default priority and swallows the touch,
    // so the first tap produces no activation.
    TouchProbe* dialog = TouchProbe::add(-140);
    CCImageButton* low = make(kPlain);
    low->setPosition(ccp(300, 300));
    screen->addChild(low);
    h->tap(300, 300);
    EXPECT_EQ(dialog->began, 1);

    // The field is only copied into the touch registration on entry; changing it while the button
    // is on screen leaves the old registration in force.
    low->m_nTouchPriority = -151;  // no effect until it enters again
    h->tap(300, 300);
    EXPECT_EQ(dialog->began, 2);
    // The parent holds a reference that ends with the removal, so this extra one keeps the button
    // alive until it has been added again.
    low->retain();
    low->removeFromParentAndCleanup(false);
    screen->addChild(low);
    low->release();
    h->tap(300, 300);
    // Now -151 comes before -140: the button takes the tap, the probe stays at 2, and the single
    // event below is the only activation of the three taps.
    EXPECT_EQ(dialog->began, 2);
    EXPECT_EQ(reports.events, std::vector<int>{-1});
}

TEST_F(ImageButtonTest, CreatorsBuildTheirLooks) {
    const ccColor3B tint = ccc3(220, 220, 220);
    auto colour = [](CCNode* n) { return dynamic_cast<CCSprite*>(n)->getColor(); };
    auto same = [](const ccColor3B& a, const ccColor3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };

    CCImageButton* fromImage = make(kPlain);
    // From a single picture the button derives its other looks: a copy darkened to 220 for the
    // pressed state and a grey sprite for the disabled one.
    EXPECT_TRUE(same(colour(fromImage->getSelectedImage()), tint));
    EXPECT_NE(dynamic_cast<CGraySprite*>(fromImage->getDisabledImage()), nullptr);
    EXPECT_EQ(fromImage->getContentSize().width, 100);
    fromImage->setEnabled(false);  // shows the grey copy
    EXPECT_TRUE(fromImage->getDisabledImage()->isVisible());
    EXPECT_FALSE(fromImage->getNormalImage()->isVisible());

    CCImageButton* two = CCImageButton::create(button.c_str(), pressed.c_str(), nullptr, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getDisabledImage(), nullptr);
    // A pressed picture of its own is shown untinted, and without a disabled picture there is no
    // disabled look at all.
    EXPECT_TRUE(same(colour(two->getSelectedImage()), ccWHITE));

    CCImageButton* withDisabled =
        CCImageButton::createWithDisabledImage(button.c_str(), nullptr, nullptr, greyed.c_str());
    ASSERT_NE(withDisabled, nullptr);
    EXPECT_TRUE(same(colour(withDisabled->getSelectedImage()), tint));
    // The disabled look comes from the given file, so it must not be the grey sprite that is
    // otherwise derived from the normal picture.
    EXPECT_EQ(dynamic_cast<CGraySprite*>(withDisabled->getDisabledImage()), nullptr);
    ASSERT_NE(withDisabled->getDisabledImage(), nullptr);

    CCImageButtonEx* exOwn = CCImageButtonEx::create(button.c_str(), pressed.c_str(), greyed.c_str());
    ASSERT_NE(exOwn, nullptr);
    EXPECT_TRUE(same(colour(exOwn->getSelectedImage()), ccWHITE));
    CCImageButtonEx* exOne = CCImageButtonEx::create(button.c_str(), nullptr, "");
    ASSERT_NE(exOne, nullptr);
    EXPECT_TRUE(same(colour(exOne->getSelectedImage()), tint));
    ASSERT_NE(exOne->getDisabledImage(), nullptr);

    CCSprite* normal = CCSprite::create(button.c_str());
    CCSprite* selected = CCSprite::create(pressed.c_str());
    CCImageButtonMOVE* move = CCImageButtonMOVE::create(normal, selected);
    ASSERT_NE(move, nullptr);
    // The very sprite passed in becomes the normal look. The pressed one is tinted too, unlike a
    // pressed picture given to CCImageButtonEx.
    EXPECT_EQ(move->getNormalImage(), normal);
    EXPECT_TRUE(same(selected->getColor(), tint));
    EXPECT_EQ(move->getDisabledImage(), nullptr);

    // A picture that isn't there gives no button.
    const std::string none = pics.path("none.png");
    EXPECT_EQ(CCImageButton::createFromImage(none.c_str(), nullptr, nullptr), nullptr);
    EXPECT_EQ(CCImageButton::create(none.c_str(), pressed.c_str(), nullptr, nullptr), nullptr);
    // One missing picture is enough to fail, even when the normal one loads: no button comes back
    // with only some of its looks.
    EXPECT_EQ(CCImageButton::createWithDisabledImage(button.c_str(), nullptr, nullptr, none.c_str()), nullptr);
    EXPECT_EQ(CCImageButtonEx::create(button.c_str(), none.c_str(), nullptr), nullptr);
}

TEST_F(ImageButtonTest, SetImagesReplacesBothLooksAndDropsTheDisabledOne) {
    CCImageButton* b = make(kPlain);
    CCNode* oldNormal = b->getNormalImage();
    // Null for the second picture means no pressed look; no tinted copy is derived as
    // createFromImage does. The single child left at the end shows that the old looks were removed
    // and not just hidden.
    b->SetImages(pressed.c_str(), nullptr);
    EXPECT_NE(b->getNormalImage(), nullptr);
    EXPECT_NE(b->getNormalImage(), oldNormal);
    EXPECT_EQ(b->getSelectedImage(), nullptr);
    EXPECT_EQ(b->getDisabledImage(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 1u);
}

TEST_F(ImageButtonTest, EventNumbersBeyondEachTableAreIgnored) {
    CCLayer* screen = CCLayer::create();
    CCImageButtonEx* ex = CCImageButtonEx::create(button.c_str(), nullptr, nullptr);
    // This class has slots 0 to 2, so 3 is the first number past the end and -1 the one before the
    // start. Neither may write outside the table.
    ex->SetCallback(3, &reports, menu_selector(Reports::onMoved));
    ex->SetCallback(-1, &reports, menu_selector(Reports::onMoved));
    ex->setPosition(ccp(300, 300));
    CCImageButtonMOVE* move = CCImageButtonMOVE::create(CCSprite::create(button.c_str()), nullptr);
    // The moving button has one slot more, so 3 is valid here and 4 is not.
    move->SetCallback(4, &reports, menu_selector(Reports::onMoved));
    move->SetCallback(2, &reports, menu_selector(Reports::onClick));
    move->setPosition(ccp(600, 300));
    screen->addChild(ex);
    screen->addChild(move);
    h->runNode(screen);

    int finger = h->touchBegan(300, 300);
    h->touchMoved(finger, 310, 300);
    h->touchEnded(finger, 310, 300);
    EXPECT_TRUE(reports.events.empty());
    finger = h->touchBegan(600, 300);
    h->touchMoved(finger, 610, 300);
    h->touchEnded(finger, 610, 300);
    // The touch went through down, move and click, but only slot 2 was filled: slots without a
    // callback are skipped quietly.
    EXPECT_EQ(reports.events, std::vector<int>{2});
}

TEST_F(ImageButtonTest, TheMovingButtonLogsEachPhase) {
    CCImageButtonMOVE* move = CCImageButtonMOVE::create(CCSprite::create(button.c_str()), nullptr);
    move->setPosition(ccp(300, 300));
    h->runNode(move);
    // No callbacks are set on this button, so the log lines come from the phases themselves and do
    // not depend on anyone listening.
    const int finger = h->touchBegan(300, 300);
    h->touchMoved(finger, 320, 300);
    h->touchEnded(finger, 320, 300);
    EXPECT_TRUE(h->logged("Cocos2d: ccTouchBegan"));
    EXPECT_TRUE(h->logged("Cocos2d: ccTouchMoved"));
    EXPECT_TRUE(h->logged("Cocos2d: ccTouchEnded"));
}

} // namespace
