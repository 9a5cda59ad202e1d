/*
 * Follows text input from its sources to the place where it is typed, and ends with a test of
 * dragging a slider. The dispatcher keeps one attached delegate, which gets typed text and
 * backspaces, while keyboard notices go to the unattached ones as well. A recording delegate shows
 * who is told what and in which order; after that a real text field takes its place, fed first by
 * the dispatcher directly and then by SDL events through the desktop host. Text is UTF-8, so its
 * length is given in bytes and may differ from the number of characters.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/cocos-ext.h"
#include "engine/cocos2d.h"
#include "engine/host/CCDesktopHost.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// A delegate that records what reaches it.
class Recorder : public CCIMEDelegate {
public:
    // Passing false makes a delegate that refuses to be detached.
    explicit Recorder(bool canLetGo = true) : m_canLetGo(canLetGo) {}
    std::vector<std::string> events;

protected:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return m_canLetGo; }
    void didAttachWithIME() override { events.push_back("attach"); }
    void didDetachWithIME() override { events.push_back("detach"); }
    // The text is taken by its length, so it need not end in a zero byte.
    void insertText(const char* text, int len) override { events.push_back("insert " + std::string(text, len)); }
    void deleteBackward() override { events.push_back("delete"); }
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override {
        // Notes the height of the keyboard's final frame, cut to a whole number.
        events.push_back("show " + std::to_string(static_cast<int>(info.end.size.height)));
    }
    void keyboardWillHide(CCIMEKeyboardNotificationInfo&) override { events.push_back("hide"); }

private:
    bool m_canLetGo;
};

struct Ime : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;
    // Fetched after the engine has been set up, because members are initialised in the order they
    // are declared.
    CCIMEDispatcher* ime = CCIMEDispatcher::sharedDispatcher();
};

TEST_F(Ime, OnlyTheAttachedDelegateGetsTextAndEveryoneHearsTheKeyboard) {
    // The second recorder is never attached. Being constructed is enough for it to hear the
    // keyboard come and go.
    Recorder a, b;
    ime->dispatchInsertText("x", 1);  // nobody attached
    EXPECT_TRUE(a.events.empty());
    ASSERT_TRUE(a.attachWithIME());
    ime->dispatchInsertText("ab", 2);
    ime->dispatchDeleteBackward();
    CCIMEKeyboardNotificationInfo info;
    // The height of 300 is what both recorders report as "show 300".
    info.end = CCRect(0, 0, 1024, 300);
    ime->dispatchKeyboardWillShow(info);
    ime->dispatchKeyboardWillHide(info);
    EXPECT_EQ((std::vector<std::string>{"attach", "insert ab", "delete", "show 300", "hide"}), a.events);
    EXPECT_EQ((std::vector<std::string>{"show 300", "hide"}), b.events);
}

TEST_F(Ime, AttachingAnotherDetachesTheFirstUnlessItHoldsOn) {
    Recorder a, b, stubborn(false);
    ASSERT_TRUE(a.attachWithIME());
    // Attaching works without an explicit detach: the previous delegate is asked, agrees and is
    // told that it lost the keyboard.
    ASSERT_TRUE(b.attachWithIME());
    EXPECT_EQ((std::vector<std::string>{"attach", "detach"}), a.events);
    EXPECT_EQ(&b, static_cast<CCIMEDelegate*>(ime->attachedDelegate()));
    EXPECT_FALSE(a.detachWithIME());  // not attached any more

    ASSERT_TRUE(stubborn.attachWithIME());
    // The attached delegate won't let go, so the newcomer is turned away and the attachment stays
    // as it was.
    EXPECT_FALSE(a.attachWithIME());
    EXPECT_FALSE(stubborn.detachWithIME());
    EXPECT_EQ(&stubborn, static_cast<CCIMEDelegate*>(ime->attachedDelegate()));
}

TEST_F(Ime, ADestroyedDelegateIsForgotten) {
    {
        // Leaves scope while still attached, so its destructor has to take it off the dispatcher.
        Recorder gone;
        ASSERT_TRUE(gone.attachWithIME());
    }
    EXPECT_EQ(nullptr, ime->attachedDelegate());
    ime->dispatchInsertText("x", 1);  // nothing to crash into
    CCIMEKeyboardNotificationInfo info;
    // The notice to all delegates must skip the destroyed one too, not just the text that goes to
    // the attached one.
    ime->dispatchKeyboardWillHide(info);
}

TEST_F(Ime, TextFieldTypesDeletesWholeCharactersAndShowsThePlaceholder) {
    CCTextFieldTTF* field = CCTextFieldTTF::textFieldWithPlaceHolder("name", "Arial", 20);
    ASSERT_NE(nullptr, field);
    EXPECT_STREQ("", field->getString());
    // The qualified call goes past the field's own getString to the label's, which gives the text
    // on display. With nothing typed that is the placeholder.
    EXPECT_STREQ("name", field->CCLabelTTF::getString());
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(CCEGLView::sharedOpenGLView()->isIMEKeyboardOpen());
    // One byte for the letter and three for the Chinese character make 4 bytes, but 2 characters.
    ime->dispatchInsertText("a\xe4\xb8\xad", 4);  // "a中"
    EXPECT_STREQ("a\xe4\xb8\xad", field->getString());
    EXPECT_EQ(2, field->getCharCount());
    // One backspace takes all three bytes of the last character; removing a single byte would
    // leave broken UTF-8.
    ime->dispatchDeleteBackward();
    EXPECT_STREQ("a", field->getString());
    ime->dispatchDeleteBackward();
    // The last character is gone, so the label shows the placeholder again.
    EXPECT_STREQ("name", field->CCLabelTTF::getString());
    // Seven bytes: "ok", the line break and "more". The break also detaches the field, which
    // closes the keyboard.
    ime->dispatchInsertText("ok\nmore", 7);  // Return ends the editing; the rest is not typed
    EXPECT_STREQ("ok", field->getString());
    EXPECT_EQ(nullptr, ime->attachedDelegate());
    EXPECT_FALSE(CCEGLView::sharedOpenGLView()->isIMEKeyboardOpen());
}

TEST_F(Ime, DesktopTextInputBackspaceAndReturnReachTheAttachedField) {
    CCDesktopHost host(CCHostSettings{1024, 768, "zorvan", true});
    ASSERT_TRUE(host.open());
    CCTextFieldTTF* field = CCTextFieldTTF::textFieldWithPlaceHolder("", "Arial", 20);
    ASSERT_TRUE(field->attachWithIME());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text member is an array of fixed size; snprintf keeps within it and adds the closing
    // zero.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xe4\xbd\xa0");  // "h你"
    host.handleEvent(text);
    // The text is in the field as soon as handleEvent returns; no frame has to run.
    EXPECT_STREQ("h\xe4\xbd\xa0", field->getString());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    host.handleEvent(key);
    EXPECT_STREQ("h", field->getString());
    // The same event is used again with another key. Return acts like the line break in the test
    // before and ends the editing.
    key.key.keysym.sym = SDLK_RETURN;
    host.handleEvent(key);
    EXPECT_EQ(nullptr, ime->attachedDelegate());
}

// Counts the value changes a control reports.
class ValueProbe : public CCObject {
public:
    void onChange(CCObject*, CCControlEvent) { ++changes; }
    int changes = 0;
};

TEST_F(Ime, SliderTakesItsValueFromWhereTheFingerIs) {
    CCSprite* track = CCSprite::create();
    // The sprites have no picture; the rectangle alone gives them the size from which the slider
    // works out its track.
    track->setTextureRect(CCRect(0, 0, 200, 20));
    CCSprite* bar = CCSprite::create();
    bar->setTextureRect(CCRect(0, 0, 200, 20));
    CCSprite* thumb = CCSprite::create();
    thumb->setTextureRect(CCRect(0, 0, 30, 30));
    CCControlSlider* slider = CCControlSlider::create(track, bar, thumb);
    ASSERT_NE(nullptr, slider);
    slider->setPosition(ccp(300, 100));  // centred: the track runs from x 200 to 400
    ValueProbe probe;
    slider->addTargetWithActionForControlEvents(&probe, cccontrol_selector(ValueProbe::onChange),
                                                CCControlEventValueChanged);
    engine.runNode(slider);

    // The value is the finger's place along the track: (250 - 200) / 200 = 0.25.
    const int finger = engine.touchBegan(250, 100);
    EXPECT_FLOAT_EQ(0.25f, slider->getValue());
    engine.touchMoved(finger, 350, 140);  // off the track vertically still drags
    // (350 - 200) / 200 = 0.75. In the slider's own coordinates that is 0.75 * 200 = 150, where
    // the thumb stands and where the bar is cut off.
    EXPECT_FLOAT_EQ(0.75f, slider->getValue());
    EXPECT_FLOAT_EQ(150, thumb->getPositionX());
    EXPECT_FLOAT_EQ(150, bar->getTextureRect().size.width);
    // Unlimited, this would give (500 - 200) / 200 = 1.5.
    engine.touchMoved(finger, 500, 100);  // beyond the end: held at the maximum
    EXPECT_FLOAT_EQ(1.0f, slider->getValue());
    engine.touchEnded(finger, 500, 100);
    // One change for each new value: 0.25, 0.75 and 1.0. Lifting the finger where it already was
    // adds none.
    EXPECT_EQ(3, probe.changes);

    // The track is 20 high around y 100, so y 200 is well outside it. Had the slider taken this
    // tap, its value would have become 0.5.
    engine.tap(300, 200);  // above the track: not the slider's
    EXPECT_FLOAT_EQ(1.0f, slider->getValue());
    // The probe lives on the stack while the slider stays in the running scene, so the link is cut
    // before the probe goes.
    slider->removeTargetWithActionForControlEvents(&probe, nullptr, CCControlEventValueChanged);
}

} // namespace
