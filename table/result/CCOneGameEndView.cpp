/*
 * Lays out one finished game over a dark shade and waits for the player to choose what comes next.
 * init places the contents in the coordinates of the background picture and starts two timers: one
 * counts the gold total up or down, the other takes the hall action by itself. Buttons pass
 * control to the callbacks set after create. The guess game and the charge view come from
 * EndViewHooks; while m_pGuessGame is set, no second game opens and the automatic exit is held
 * back.
 */
#include "table/result/CCOneGameEndView.h"

#include <climits>
#include <string>

#include "core/CGlobalData.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "include/Agent/CAgent.h"
#include "table/cards/CPokerCard.h"
#include "table/result/EndViewHooks.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCImageButtonEx.h"
#include "ui/labels/CCNumberLabelAtlas.h"

USING_NS_CC;

namespace {

const GLubyte kShadeOpacity = 127;
const char* const kFont = "Arial";
const float kFontSize = 23.5f;
const float kResultFontSize = 26;
const ccColor3B kGold = {255, 215, 0};

// The positions from here on are in units of the background picture, which init scales to the
// screen as a whole.
const float kButtonY = 97.5f;
const float kLeftButtonX = 217;
const float kMiddleButtonX = 495.5f;
const float kRightButtonX = 775.5f;
const float kCaptionX = 280;
const float kNumberX = 450.5f;
const float kTotalY = 285;
const float kMyAvatarScale = 1.65f;
const float kRowAvatarScale = 0.8f;
const float kFirstRowY = 462.5f;
const float kRowStep = 200;

// GBK texts, shown through FormatUtf8.
const char kBaseScoreCaption[] = "\xb5\xd7\xb7\xd6: ";        // 底分:
const char kMultipleCaption[] = "\xb1\xb6\xca\xfd: ";         // 倍数:
const char kGoldCaption[] = "\xbd\xf0\xb1\xd2: ";             // 金币:
const char kBeautyCaption[] = "\xc3\xc0\xc8\xcb: ";           // 美人:
const char kTotalCaption[] = "\xd7\xdc\xbd\xf0\xb1\xd2: ";    // 总金币:
#define WON_FORMAT "\xc4\xfa\xd3\xae\xc1\xcb%d\xbd\xf0\xb1\xd2"   // 您赢了%d金币
#define LOST_FORMAT "\xc4\xfa\xca\xe4\xc1\xcb%d\xbd\xf0\xb1\xd2"  // 您输了%d金币

// Holds the replacement agent shared by all views. Returning a reference lets SetAgent write
// through the same function that agent() reads.
IAgent*& agentSeam() {
    static IAgent* s_agent = nullptr;
    return s_agent;
}

// Without a replacement, or after SetAgent(nullptr), the real agent answers.
IAgent* agent() { return agentSeam() ? agentSeam() : CAgent::GetInstance(); }

// A gain shows its sign; nothing and a loss show as they are.
std::string signedNumber(int64_t n) { return n > 0 ? "+" + std::to_string(n) : std::to_string(n); }

} // namespace

// Set it before create: the agent is asked during init, so a later change does not alter the
// buttons of a view already built.
void CCOneGameEndView::SetAgent(IAgent* value) { agentSeam() = value; }

CCOneGameEndView* CCOneGameEndView::create(const RoundResult& result, int kickedFlag) {
    return CreateAutoreleased(new CCOneGameEndView(),
                              [&](CCOneGameEndView* view) { return view->init(result, kickedFlag); });
}

CCOneGameEndView::CCOneGameEndView()
    : m_pChangeTableButton(nullptr),
      m_pHallButton(nullptr),
      m_pContinueButton(nullptr),
      m_pGuessButton(nullptr),
      m_pBackground(nullptr),
      m_nBeautyValues{0, 0, 0},
      m_pBeautyLabels{nullptr, nullptr, nullptr},
      m_fCountUpTime(0),
      m_nCountUpStart(0),
      m_nCountUpEnd(0),
      m_pTotalLabel(nullptr),
      m_pTenThousandsMark(nullptr),
      m_nStake(0),
      m_nMultiple(0),
      m_pGuessGame(nullptr),
      m_bCountingUp(false) {}

CCOneGameEndView::~CCOneGameEndView() = default;

// Stops with false when the layer or the background fails, as everything else hangs on them. Other
// missing pictures just leave their place empty, which is why the later code checks the pointers.
bool CCOneGameEndView::init(const RoundResult& result, int kickedFlag) {
    if (!initWithColor(ccc4(0, 0, 0, kShadeOpacity))) return false;
    setTouchEnabled(true);
    // Kept for the guess game, which gets this round's gold change as its stake.
    m_nStake = result.goldChanges[0];
    m_nMultiple = result.multiple;
    // A change of exactly 0 has no win flag from BuildRoundResult, so it gets the lost pictures
    // and the lost text with 0.
    const bool won = result.winFlags[0] != 0;
    const float s = LayoutScale::Height();

    // 1 to 3: the background and its ornaments.
    m_pBackground = CCSprite::create(won ? "zorvan_end_back_win.png" : "zorvan_end_back_lost.png");
    if (!m_pBackground) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_pBackground->setPosition(ccp(win.width / 2, win.height / 2));
    m_pBackground->setScale(s);
    addChild(m_pBackground);
    if (CCSprite* left = CCSprite::create(won ? "zorvan_end_back_win_l.png" : "zorvan_end_back_lost_l.png")) {
        left->setAnchorPoint(ccp(1, 1));
        left->setPosition(ccp(35.5f, 626));
        m_pBackground->addChild(left);
    }
    if (CCSprite* right = CCSprite::create(won ? "zorvan_end_back_win_r.png" : "zorvan_end_back_lost_r.png")) {
        right->setAnchorPoint(ccp(0, 0));
        right->setPosition(ccp(957.5f, 535));
        m_pBackground->addChild(right);
    }

    // 4 to 6: the buttons.
    m_pChangeTableButton =
        addButton("zorvan_end_change_table.png", kLeftButtonX, menu_selector(CCOneGameEndView::OnChangeTable));
    // At a member table the button stays in view but can't be pressed.
    if (m_pChangeTableButton && CGlobalData::GetInstance()->IsMemberTableRoom()) {
        m_pChangeTableButton->setEnabled(false);
    }
    // With the guess on offer there is no hall button: continue takes the middle and guess the
    // right. Otherwise the hall button is in the middle and continue on the right. m_pHallButton
    // therefore stays null in the first layout.
    if (won && agent()->IsSupportGameWinGuess()) {
        m_pContinueButton =
            addButton("zorvan_end_continue.png", kMiddleButtonX, menu_selector(CCOneGameEndView::OnContinue));
        m_pGuessButton = addButton("zorvan_end_guess.png", kRightButtonX, menu_selector(CCOneGameEndView::OnGuess));
        if (m_pGuessButton && kickedFlag == 1) m_pGuessButton->setEnabled(false);
    } else {
        m_pHallButton = addButton("zorvan_end_hall.png", kMiddleButtonX, menu_selector(CCOneGameEndView::OnHall));
        m_pContinueButton =
            addButton("zorvan_end_continue.png", kRightButtonX, menu_selector(CCOneGameEndView::OnContinue));
    }

    // 7 to 14: my numbers.
    const CCPoint left(0, 0.5f);
    const CCPoint centre(0.5f, 0.5f);
    addLabel(FormatUtf8("%s", kBaseScoreCaption).c_str(), left, ccp(kCaptionX, 493.5f), false);
    addLabel(std::to_string(result.baseScore).c_str(), centre, ccp(kNumberX, 493.5f), false);
    addLabel(FormatUtf8("%s", kMultipleCaption).c_str(), left, ccp(kCaptionX, 440), false);
    addLabel(std::to_string(result.multiple).c_str(), centre, ccp(kNumberX, 440), false);
    addLabel(FormatUtf8("%s", kGoldCaption).c_str(), left, ccp(kCaptionX, 393.5f), false);
    addLabel(signedNumber(result.goldChanges[0]).c_str(), centre, ccp(kNumberX, 393.5f), true);
    addLabel(FormatUtf8("%s", kBeautyCaption).c_str(), left, ccp(kCaptionX, 347), true);
    // The label is kept because AddBeautyValue rewrites it while the panel is open.
    m_pBeautyLabels[0] = addLabel("0", centre, ccp(kNumberX, 347), true);

    // 15 to 19: the total and the charge button.
    addLabel(FormatUtf8("%s", kTotalCaption).c_str(), left, ccp(97.5f, kTotalY), false);
    if (CCSprite* coin = CCSprite::create("zorvan_meney_coin.png")) {
        coin->setPosition(ccp(240, kTotalY));
        m_pBackground->addChild(coin);
    }
    m_nCountUpStart = result.myGoldBefore;
    // A loss makes the end lower than the start, and the same count then runs downwards: 5000 with
    // a change of -800 goes to 4200.
    m_nCountUpEnd = m_nCountUpStart + result.goldChanges[0];
    m_pTotalLabel = CCNumberLabelAtlas::create("0", "lord_base_num.png", 21, 28, 21);
    if (m_pTotalLabel) {
        m_pTotalLabel->setAnchorPoint(left);
        m_pTotalLabel->setPosition(ccp(265, kTotalY));
        m_pBackground->addChild(m_pTotalLabel);
    }
    // The short form is chosen once, from the gold before the round. A count that crosses the
    // limit on its way keeps the form it started with, so the display does not switch midway.
    if (result.myGoldBefore > kLargestFullTotal) {
        m_pTenThousandsMark = CCSprite::create("zorvan_char_wan.png");
        if (m_pTenThousandsMark) {
            m_pTenThousandsMark->setAnchorPoint(left);
            m_pBackground->addChild(m_pTenThousandsMark);
        }
    }
    // Must follow the creation of both the label and the mark: it writes the starting total and
    // gives the mark its first position.
    showTotal(m_nCountUpStart);
    if (CCImageButtonEx* charge = CCImageButtonEx::create("zorvan_charge.png", nullptr, nullptr)) {
        charge->SetCallback(CCImageButtonEx::kEventClick, this, menu_selector(CCOneGameEndView::OnCharge));
        charge->setAnchorPoint(left);
        charge->setPosition(ccp(440, kTotalY));
        m_pBackground->addChild(charge);
    }

    // 20 and 21: my avatar and lord icon.
    if (CHeadPhoto* me = CHeadPhoto::create(result.headIds[0], result.vipLevels[0], nullptr, nullptr)) {
        me->SetRelativeScale(kMyAvatarScale);
        me->setPosition(ccp(163, 417.5f));
        m_pBackground->addChild(me);
    }
    if (result.lordFlags[0]) addLordIcon(result.blackDig != 0, ccp(225.5f, 485), kMyAvatarScale);

    // 22 to 24: the result text and the big multiple.
    const int32_t change = result.goldChanges[0];
    // The loss is shown without its sign, so -500 becomes 500. INT32_MIN has no positive
    // counterpart in 32 bits and negating it would overflow; it shows as 2147483647.
    const std::string verdict = won ? FormatUtf8(WON_FORMAT, change)
                                    : FormatUtf8(LOST_FORMAT, change == INT32_MIN ? INT32_MAX : -change);
    if (CCLabelTTF* text = CCLabelTTF::create(verdict.c_str(), kFont, kResultFontSize)) {
        text->setAnchorPoint(left);
        text->setPosition(ccp(57.5f, 586.5f));
        // The background's scale s cancels out, leaving the text at twice its font size on screen.
        text->setScale(2 / s);
        m_pBackground->addChild(text);
    }
    if (CCNumberLabelAtlas* big = CCNumberLabelAtlas::create(std::to_string(result.multiple).c_str(),
                                                             "zorvan_end_number.png", 80, 110, 80)) {
        // The number ends at x 835 and the character after it starts there, so the two meet
        // however many digits the multiple has.
        big->setAnchorPoint(ccp(1, 0.5f));
        big->setPosition(ccp(835, 600));
        big->setRotation(2);
        m_pBackground->addChild(big);
    }
    if (CCSprite* bei = CCSprite::create("zorvan_end_char_bei.png")) {
        bei->setAnchorPoint(left);
        bei->setPosition(ccp(835, 600));
        m_pBackground->addChild(bei);
    }

    // 25 and 26: my cards, then the other rows; a hidden row takes no room.
    addCards(result.cardLists[0], 90, 20, 210, 0.51f);
    float y = kFirstRowY;
    for (int row = 1; row <= 2; ++row) {
        // An empty name marks an empty seat. If row 1 is empty, row 2 moves up to 462.5 instead of
        // standing at 262.5.
        if (result.names[row].empty()) continue;
        addOtherRow(result, row, y);
        y -= kRowStep;
    }

    // The flag and the timer go together: OnCountUp ignores a tick without the flag and clears
    // both when it ends.
    m_bCountingUp = true;
    schedule(schedule_selector(CCOneGameEndView::OnCountUp));
    scheduleOnce(schedule_selector(CCOneGameEndView::OnAutoHall), kAutoHallSeconds);
    return true;
}

// Needs m_pBackground to be in place. Null when the button can't be made, so callers check before
// disabling it.
CCImageButton* CCOneGameEndView::addButton(const char* file, float x, SEL_MenuHandler handler) {
    CCImageButton* button = CCImageButton::createFromImage(file, this, handler);
    if (!button) return nullptr;
    button->setPosition(ccp(x, kButtonY));
    m_pBackground->addChild(button);
    return button;
}

// The text must already be UTF-8; captions and names in GBK are converted by the caller. Null when
// the label can't be made.
CCLabelTTF* CCOneGameEndView::addLabel(const char* utf8, const CCPoint& anchor, const CCPoint& at, bool gold) {
    CCLabelTTF* label = CCLabelTTF::create(utf8, kFont, kFontSize);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    // The background is scaled by s; the text keeps its size on screen.
    label->setScale(1 / LayoutScale::Height());
    if (gold) label->setColor(kGold);
    m_pBackground->addChild(label);
    return label;
}

CCSprite* CCOneGameEndView::addLordIcon(bool blackDig, const CCPoint& at, float scale) {
    CCSprite* icon = CCSprite::create(blackDig ? "zorvan_lord_icon_black_dig.png" : "zorvan_lord_icon.png");
    if (!icon) return nullptr;
    icon->setPosition(at);
    icon->setScale(scale);
    m_pBackground->addChild(icon);
    return icon;
}

// Cards overlap, each later one drawn over the one before. With x0 90 and step 20 the first three
// stand at 90, 110 and 130, and a twentieth at 470.
void CCOneGameEndView::addCards(const std::vector<uint8_t>& cards, float x0, float step, float y, float scale) {
    for (size_t j = 0; j < cards.size(); ++j) {
        // A byte that makes no card is skipped; the next card keeps its own place.
        CPokerCard* card = CPokerCard::create(cards[j]);
        if (!card) continue;
        card->setPosition(ccp(x0 + step * static_cast<float>(j), y));
        card->setScale(scale);
        m_pBackground->addChild(card);
    }
}

// All parts hang on y, the middle of the avatar. For y = 462.5 the name is at 530, the gold at
// 482.5, the beauty at 442.5 and the cards at 384.5; the next row's name comes at 330, below those
// cards.
void CCOneGameEndView::addOtherRow(const RoundResult& result, int row, float y) {
    if (CHeadPhoto* head = CHeadPhoto::create(result.headIds[row], result.vipLevels[row], nullptr, nullptr)) {
        head->SetRelativeScale(kRowAvatarScale);
        head->setPosition(ccp(635, y));
        m_pBackground->addChild(head);
    }
    if (result.lordFlags[row]) addLordIcon(result.blackDig != 0, ccp(667.5f, y + 32.5f), kRowAvatarScale);
    const CCPoint left(0, 0.5f);
    const CCPoint centre(0.5f, 0.5f);
    addLabel(GbkToUtf8(result.names[row]).c_str(), centre, ccp(635, y + 67.5f), false);
    addLabel(FormatUtf8("%s", kGoldCaption).c_str(), left, ccp(687.5f, y + 20), false);
    addLabel(signedNumber(result.goldChanges[row]).c_str(), centre, ccp(852.5f, y + 20), true);
    addLabel(FormatUtf8("%s", kBeautyCaption).c_str(), left, ccp(687.5f, y - 20), true);
    // A row that is not shown keeps a null label here, and AddBeautyValue allows for that.
    m_pBeautyLabels[row] = addLabel("0", centre, ccp(852.5f, y - 20), true);
    addCards(result.cardLists[row], 604.5f, 14.5f, y - 78, 0.36f);
}

// Shows the total in full, or in whole ten-thousands when the mark exists: 1234567 becomes 123
// followed by the mark, the rest being cut off and not rounded.
void CCOneGameEndView::showTotal(int64_t shown) {
    if (!m_pTotalLabel) return;
    if (!m_pTenThousandsMark) {
        m_pTotalLabel->setString(std::to_string(shown).c_str());
        return;
    }
    m_pTotalLabel->setString(std::to_string(shown / 10000).c_str());
    // The width changes with the number of digits, so the mark is moved behind the text after
    // every new string.
    m_pTenThousandsMark->setPosition(
        ccp(m_pTotalLabel->getPositionX() + m_pTotalLabel->getContentSize().width, kTotalY));
}

void CCOneGameEndView::OnCountUp(float dt) {
    if (!m_bCountingUp) return;
    m_fCountUpTime += dt;
    if (m_fCountUpTime >= kCountUpSeconds) {
        // Beauty gained while counting belongs to the new total.
        m_nCountUpEnd += m_nBeautyValues[0];
        // Making start and end equal turns the difference below into 0, so the last tick shows the
        // exact total however far the time has overshot.
        m_nCountUpStart = m_nCountUpEnd;
        m_bCountingUp = false;
        unschedule(schedule_selector(CCOneGameEndView::OnCountUp));
    }
    // The elapsed seconds serve directly as the share of the change: a gain of 1000 shows 250
    // after 0.25 s. Anyone changing kCountUpSeconds has to adapt this formula too. Double keeps
    // large differences exact where float would lose digits.
    const double part = static_cast<double>(m_fCountUpTime) * static_cast<double>(m_nCountUpEnd - m_nCountUpStart);
    showTotal(m_nCountUpStart + static_cast<int64_t>(part));
}

void CCOneGameEndView::OnAutoHall(float) {
    // The timer fires once. If it finds a guess game open, the exit is dropped and not tried
    // again; closing the game takes the continue action instead.
    if (m_pGuessGame) return;
    // The sender is null in the layout without a hall button, so the callback must accept that.
    run(m_hallAction, m_pHallButton);
}

void CCOneGameEndView::SetHallCallback(CCObject* target, SEL_MenuHandler action) { m_hallAction = {target, action}; }

void CCOneGameEndView::SetChangeTableCallback(CCObject* target, SEL_MenuHandler action) {
    m_changeTableAction = {target, action};
}

void CCOneGameEndView::SetContinueCallback(CCObject* target, SEL_MenuHandler action) {
    m_continueAction = {target, action};
}

// An action that was not set does nothing. The callback may take this view down, so the handlers
// call run as their last step.
void CCOneGameEndView::run(const Action& action, CCObject* sender) {
    if (action.target && action.handler) (action.target->*action.handler)(sender);
}

void CCOneGameEndView::OnChangeTable(CCObject* sender) { run(m_changeTableAction, sender); }

void CCOneGameEndView::OnHall(CCObject* sender) { run(m_hallAction, sender); }

void CCOneGameEndView::OnContinue(CCObject* sender) { run(m_continueAction, sender); }

void CCOneGameEndView::OnGuess(CCObject*) {
    // One game at a time: it covers the panel, but a second tap may land before it shows.
    if (m_pGuessGame) return;
    const EndViewHooks& hooks = GetEndViewHooks();
    // The hooks are optional; without a maker, or when it returns null, the panel stays as it is.
    if (!hooks.createGuessGame) return;
    CCNode* game = hooks.createGuessGame(m_nStake, kGuessKind);
    if (!game) return;
    // Set before the game is wired up and added, so the guard above already holds from then on.
    // The pointer stays usable because the game is a child of this view.
    m_pGuessGame = game;
    if (hooks.setGuessCloseCallback) {
        hooks.setGuessCloseCallback(game, this, menu_selector(CCOneGameEndView::OnGuessClosed));
    }
    addChild(game);
}

void CCOneGameEndView::OnGuessClosed(CCObject*) {
    // A second close report finds the pointer cleared and does not continue twice.
    if (!m_pGuessGame) return;
    m_pGuessGame->removeFromParentAndCleanup(true);
    // Cleared before the callback runs, so nothing reached from there can use the removed game.
    m_pGuessGame = nullptr;
    run(m_continueAction, nullptr);
}

void CCOneGameEndView::OnCharge(CCObject*) {
    const EndViewHooks& hooks = GetEndViewHooks();
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!hooks.createChargeQuickView || !scene) return;
    // The view goes into the running scene and not into this panel, so it stays open when the
    // panel is removed.
    if (CCNode* view = hooks.createChargeQuickView(kChargeAmount)) scene->addChild(view);
}

// The seat is a local row, 0 for me. Amounts add up and may be negative: 5 and then -8 shows +5,
// then -3. The sum is kept even for a row without a label. My own sum enters the gold total when
// the count ends; what comes later changes the beauty label alone.
void CCOneGameEndView::AddBeautyValue(int seat, int32_t amount) {
    if (seat < 0 || seat > 2) return;
    m_nBeautyValues[seat] += amount;
    if (m_pBeautyLabels[seat]) m_pBeautyLabels[seat]->setString(signedNumber(m_nBeautyValues[seat]).c_str());
}

// Hands the bytes to the open guess game unread; a result that arrives with no game open is
// dropped.
void CCOneGameEndView::OnMiniGameResult(const uint8_t* body, size_t length) {
    const EndViewHooks& hooks = GetEndViewHooks();
    if (!m_pGuessGame || !hooks.guessResult) return;
    hooks.guessResult(m_pGuessGame, body, length);
}

// Null for a seat outside 0..2 and also for a row that is not shown.
CCLabelTTF* CCOneGameEndView::GetBeautyLabel(int seat) const {
    return seat >= 0 && seat <= 2 ? m_pBeautyLabels[seat] : nullptr;
}

int32_t CCOneGameEndView::GetBeautyValue(int seat) const {
    return seat >= 0 && seat <= 2 ? m_nBeautyValues[seat] : 0;
}
