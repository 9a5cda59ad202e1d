/*
 * Drives a text field through the engine's own touch and keyboard dispatchers and checks its text,
 * cursor, placeholder and finish callback. A test adds fields to the fixture's layer, starts the
 * scene, and taps a field before typing. The order matters because text goes to the shared IME
 * dispatcher, not to a field, and so reaches whichever field is attached. Results are read from
 * the field's own string and from its CCLabelTTF base, which is also where the placeholder shows.
 */
#include <string>

#include "tests/ui/ControlsFixture.h"
#include "engine/text/CCUtf8.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/text/CCCursorTextField.h"

USING_NS_CC;

namespace {

// Font and size are shared by addField() and widthOf(), so a width measured outside a field can be
// compared with the field's limit.
const char* const kFont = "Arial";
const float kFontSize = 24;
const CCSize kFieldSize(200, 40);

// Counts the finish callbacks.
class FinishProbe : public CCObject {
public:
    void onFinish() { ++finished; }
    int finished = 0;
};

class TextFieldTest : public controls::ControlsTest {
protected:
    // The layer is created but not run here, which lets a test add and set up its fields before
    // the scene starts.
    TextFieldTest() { layer = CCMainLayer::create(); }

    // A field whose left end sits at (x, y); the scene is run by the first call to start().
    CCCursorTextField* addField(float x, float y, const char* placeholder = "Account") {
        CCCursorTextField* field = CCCursorTextField::create(placeholder, kFont, kFontSize, kFieldSize);
        // With this anchor x is the left end and y the vertical middle, so a tap at (110, 300)
        // lands 10 points inside a field placed at (100, 300).
        field->setAnchorPoint(ccp(0, 0.5f));
        field->setPosition(ccp(x, y));
        // Every field reports to the fixture's one probe unless a test gives it another, so with
        // several fields the count is their sum.
        field->SetCallback(&probe, callfunc_selector(FinishProbe::onFinish));
        layer->addChild(field);
        return field;
    }
    void start() { h->runNode(layer); }
    // A tap on the field's left part.
    void tapField(CCCursorTextField* field) {
        // Converting from the field's own space keeps the tap on the field wherever its parents
        // have been moved.
        const CCPoint p = field->convertToWorldSpace(ccp(10, field->getContentSize().height / 2));
        h->tap(p.x, p.y);
    }
    // The whole text goes out in one call with its byte length, as a keyboard may deliver it.
    // Incomplete UTF-8 is passed on as it is, which the Chinese input test relies on.
    static void type(const std::string& text) {
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
    }
    static float widthOf(const std::string& text) {
        return CCLabelTTF::create(text.c_str(), kFont, kFontSize)->getContentSize().width;
    }
    // A U+FFFD in the decoded text is taken as the mark of a broken sequence, so a text that
    // really contains that character would count as invalid too.
    static bool validUtf8(const std::string& text) {
        for (const CCUtf8Char& c : CCUtf8Decode(text)) {
            if (c.code == 0xFFFD) return false;
        }
        return true;
    }

    CCMainLayer* layer;
    FinishProbe probe;
};

TEST_F(TextFieldTest, TypedTextByMode) {
    // In the last row the literal is split in two because a hex escape takes in every hex digit
    // that follows: written together, the 7 would become part of the escape.
    struct Case {
        bool digitsOnly;
        const char* typed;
        const char* expected;
        bool stillEditing;
    } cases[] = {
        {false, "abc", "abc", true},
        {true, "a1b2", "12", true},
        {true, "12\n34", "12", false},       // Return ends the editing and the rest
        {false, "ab\ncd", "abcd", false},    // Return ends the editing; the rest still lands
        {true, "\xe4\xb8\x80" "7", "7", true},  // a Chinese character is no digit
    };
    for (const Case& c : cases) {
        CCCursorTextField* field = addField(100, 300);
        field->SetDigitsOnly(c.digitsOnly);
        // Only the first pass starts the scene; later fields are added to a layer that is already
        // running.
        if (!layer->isRunning()) start();
        tapField(field);
        ASSERT_TRUE(field->IsAttached()) << c.typed;
        type(c.typed);
        EXPECT_STREQ(c.expected, field->getString()) << c.typed;
        EXPECT_EQ(c.stillEditing, field->IsAttached()) << c.typed;
        // The cursor stands at the right end of the text, so its x equals the content width.
        EXPECT_FLOAT_EQ(field->getContentSize().width, field->GetCursor()->getPositionX()) << c.typed;
        // The field must be gone before the next pass puts another at the same spot. Where Return
        // has already ended the editing, the detach finds nothing to do.
        field->detachWithIME();
        field->removeFromParent();
    }
}

TEST_F(TextFieldTest, TypingStopsAtTheWidthAndKeepsWholeCharacters) {
    // One unit is a single byte and the other three, so a cut made by bytes instead of characters
    // would show up in the second pass.
    for (const std::string& unit : {std::string("W"), std::string("\xe4\xb8\xad")}) {  // "中"
        CCCursorTextField* field = addField(100, 300);
        if (!layer->isRunning()) start();
        tapField(field);
        std::string longText;
        for (int i = 0; i < 40; ++i) longText += unit;
        type(longText);
        // A copy is kept because the field is typed into again below and the two states are
        // compared.
        const std::string kept = field->getString();
        ASSERT_FALSE(kept.empty());
        EXPECT_TRUE(validUtf8(kept));
        EXPECT_LE(widthOf(kept), kFieldSize.width);         // what is kept fits
        EXPECT_GT(widthOf(kept + unit), kFieldSize.width);  // one more would not
        // The qualified call reads the string of the label base, so the drawn text and the field's
        // own text are shown to agree.
        EXPECT_STREQ(kept.c_str(), field->CCLabelTTF::getString());
        type(unit);  // a full field takes nothing more
        EXPECT_EQ(kept, field->getString());
        field->detachWithIME();
        field->removeFromParent();
    }
}

TEST_F(TextFieldTest, ChineseInputIsTypedAndDeletedByWholeCharacters) {
    CCCursorTextField* field = addField(100, 300);
    start();
    tapField(field);
    type("\xe4\xb8\xad\xe6\x96\x87");  // "中文"
    // Six bytes were typed, but the count is in characters.
    EXPECT_EQ(2, field->getCharCount());
    type("\xe8");  // the first byte of a character, alone: dropped
    EXPECT_STREQ("\xe4\xb8\xad\xe6\x96\x87", field->getString());
    // One delete takes all three bytes of the last character.
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_STREQ("\xe4\xb8\xad", field->getString());
    EXPECT_EQ(1, field->getCharCount());
}

TEST_F(TextFieldTest, DeletingTheLastCharacterLeavesThePlaceholderInItsColour) {
    CCCursorTextField* field = addField(100, 300);
    field->SetPlaceHolderColor(ccc3(120, 130, 140));
    start();
    // The height is read while the placeholder still shows. Further down the emptied field must
    // have the same height, though it has no text to measure.
    const float height = field->getContentSize().height;
    tapField(field);
    EXPECT_STREQ("", field->CCLabelTTF::getString());  // the placeholder goes while editing
    type("ab");
    CCIMEDispatcher* ime = CCIMEDispatcher::sharedDispatcher();
    ime->dispatchDeleteBackward();
    EXPECT_STREQ("a", field->getString());
    ime->dispatchDeleteBackward();
    EXPECT_STREQ("", field->getString());
    EXPECT_EQ(0, field->getCharCount());
    EXPECT_FLOAT_EQ(0, field->GetCursor()->getPositionX());
    EXPECT_FLOAT_EQ(height, field->getContentSize().height);
    ime->dispatchDeleteBackward();  // nothing left: nothing happens
    // Deleting in an empty field must not end the editing, so no finish has been reported yet.
    EXPECT_EQ(0, probe.finished);

    h->tap(900, 700);  // elsewhere: the editing ends
    EXPECT_EQ(1, probe.finished);
    EXPECT_STREQ("Account", field->CCLabelTTF::getString());
    EXPECT_FALSE(field->GetCursor()->isVisible());
    // A frame is drawn so that the records below show the field after the placeholder has come
    // back.
    h->step(0);
    // Without this flag the loop would also pass if the field had not been drawn at all.
    bool drawn = false;
    for (const CCDrawRecord& r : h->drawn()) {
        if (r.node != field) continue;
        drawn = true;
        EXPECT_TRUE(controls::SameColour(ccc3(120, 130, 140), r.color));
    }
    EXPECT_TRUE(drawn);
}

// The limit holds for each axis by itself and a fraction over five is still accepted: (5.9, 5.9)
// opens although the finger moved about 8.3 points in a straight line, while 6 on one axis is
// refused.
TEST_F(TextFieldTest, ATapOpensTheFieldOnlyWhenTheFingerStaysWithinFivePoints) {
    struct Case {
        float dx, dy;
        bool opens;
    } cases[] = {{0, 0, true}, {5, 0, true}, {0, -5, true}, {5.9f, 5.9f, true}, {6, 0, false}, {0, 6, false}};
    CCCursorTextField* field = addField(100, 300);
    start();
    for (const Case& c : cases) {
        const int finger = h->touchBegan(110, 300);
        h->touchEnded(finger, 110 + c.dx, 300 + c.dy);
        EXPECT_EQ(c.opens, field->IsAttached()) << c.dx << "," << c.dy;
        EXPECT_EQ(c.opens, CCEGLView::sharedOpenGLView()->isIMEKeyboardOpen());
        // Closes the field again so that the next case starts from the same state.
        field->detachWithIME();
    }
}

TEST_F(TextFieldTest, ATapOutsideClosesTheKeyboardAndFinishesOnce) {
    CCCursorTextField* field = addField(100, 300);
    start();
    tapField(field);
    EXPECT_TRUE(field->GetCursor()->isVisible());
    // The first tap ends the editing; the second finds no field attached and must not add another
    // finish.
    h->tap(600, 600);
    h->tap(600, 100);
    EXPECT_FALSE(field->IsAttached());
    EXPECT_FALSE(CCEGLView::sharedOpenGLView()->isIMEKeyboardOpen());
    EXPECT_EQ(1, probe.finished);
    EXPECT_FALSE(field->detachWithIME());  // twice in a row does nothing
    EXPECT_EQ(1, probe.finished);
}

TEST_F(TextFieldTest, AFieldUnderAClosedGroupRefusesTheTap) {
    CCCursorTextField* field = addField(100, 300);
    start();
    // The flag is cleared after the scene has started, so the refusal depends on its value at the
    // time of the tap.
    layer->m_bChildTouchEnabled = false;
    tapField(field);
    EXPECT_FALSE(field->IsAttached());
}

TEST_F(TextFieldTest, TheKeyboardMovesTheSceneUpAndBack) {
    CCCursorTextField* low = addField(100, 100);
    CCCursorTextField* high = addField(100, 600);
    start();
    CCScene* scene = h->director()->getRunningScene();
    CCIMEKeyboardNotificationInfo keyboard;
    // The keyboard covers the bottom 300 points. Each advance of 0.3 s below outlasts its 0.25 s
    // slide, so positions are read at rest.
    keyboard.end = CCRect(0, 0, 1024, 300);
    keyboard.duration = 0.25f;

    tapField(high);  // well above the keyboard: nothing moves
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(keyboard);
    h->advance(0.3f);
    EXPECT_FLOAT_EQ(0, scene->getPositionY());

    // The field's middle is at 100 and half of the 24-point input height lies below it, so its
    // bottom edge is at 88. The scene therefore has to rise by 300 - 88 = 212.
    tapField(low);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(keyboard);
    h->advance(0.3f);
    // The field's bottom edge (its middle at 100 less half the input height) rests on the keyboard.
    EXPECT_FLOAT_EQ(300 - 100 + kFontSize / 2, scene->getPositionY());
    EXPECT_FLOAT_EQ(0, scene->getPositionX());
    EXPECT_FLOAT_EQ(0, low->getAnchorPoint().x);  // the measurement put everything back
    EXPECT_FLOAT_EQ(0.5f, low->getAnchorPoint().y);

    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(keyboard);
    h->advance(0.3f);
    EXPECT_FLOAT_EQ(0, scene->getPositionY());
}

TEST_F(TextFieldTest, TwoFieldsOnOneDialogHandTheKeyboardOver) {
    CCCursorTextField* account = addField(100, 400);
    CCCursorTextField* password = addField(100, 300, "Password");
    FinishProbe passwordProbe;
    // Replaces the shared probe, so the finishes of the two fields can be counted apart.
    password->SetCallback(&passwordProbe, callfunc_selector(FinishProbe::onFinish));
    start();

    tapField(account);
    type("tom");
    // The second field was registered last and swallows the tap, so the first hears of it only
    // through the keyboard being taken from it.
    tapField(password);
    EXPECT_FALSE(account->IsAttached());
    EXPECT_FALSE(account->GetCursor()->isVisible());
    EXPECT_EQ(1, probe.finished);
    EXPECT_TRUE(password->IsAttached());
    type("pw");
    EXPECT_STREQ("tom", account->getString());
    EXPECT_STREQ("pw", password->getString());

    tapField(account);  // and back again
    EXPECT_TRUE(account->IsAttached());
    EXPECT_FALSE(password->IsAttached());
    EXPECT_EQ(1, passwordProbe.finished);
    // The earlier text is kept through the handover and typing goes on at its end.
    type("!");
    EXPECT_STREQ("tom!", account->getString());
}

} // namespace
