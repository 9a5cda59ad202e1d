/*
 * Runs the speaker strip near the top of the screen: a ticker of passing messages, a window
 * listing the logged ones and an input field, with m_state telling which of the last two is open.
 * AddMessage feeds the ticker and rebuilds the list from the speaker log, so a message must be in
 * that log before the call to appear in the list. The ticker schedules itself while it has labels
 * and stops once it runs empty. ccTouchBegan toggles the list or notes a pressed button, and
 * ccTouchEnded then opens the input or sends.
 */
#include "social/speaker/CCSpeakerLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/CGlobalData.h"
#include "core/util/TextFit.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/StatsCodes.h"
#include "social/speaker/SpeakerCommon.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/TouchAcceptance.h"
#include "ui/clipping/CCClipRangeOff.h"
#include "ui/clipping/CCClipRangeOnEX.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/sprites/CSprite3Grid.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/text/CCCursorTextField.h"

USING_NS_CC;

namespace {

const char kFont[] = "Arial";
const char kTip[] = "佐凡小窍门：3最大、A无连、三连顺";
constexpr float kTickerFontSize = 28;
// This and the sizes below are unscaled; init multiplies by Scale() whatever is placed directly in
// the layer.
constexpr float kTopOffset = 133.5f;     // the strip's middle, below the top edge
constexpr float kStripLeft = -307.5f;    // from the screen's centre
constexpr float kStripLength = 648;
constexpr float kButtonX = 347.5f;       // from the screen's centre
constexpr float kTickerInset = 5;
constexpr float kTickerHeight = 33.6f;
constexpr float kFieldInset = 15;
const CCSize kFieldArea(585, 65);
const CCSize kListWindow(647, 400);
const CCSize kListView(617, 363);
constexpr float kListLineX = -293.5f;
constexpr float kListFirstY = -16.5f;
constexpr float kListTextWidth = 590;
constexpr float kListFontSize = 28;

// Z orders inside the ticker holder: the clip window opens, the labels, the window closes.
constexpr int kClipOnZ = 0;
constexpr int kLabelsZ = 1;
constexpr int kClipOffZ = 2;

float Scale() { return CGlobalData::GetInstance()->GetHeightScale(); }

// The content size ignores the label's own scale. The ticker's nodes are not scaled, so this
// product is the width in the units of m_leftEdge and m_rightEdge.
float ScaledWidth(CCNode* label) { return label->getContentSize().width * label->getScale(); }

}  // namespace

CCSpeakerLayer* CCSpeakerLayer::create() {
    return CreateAutoreleased(new CCSpeakerLayer(), [](CCSpeakerLayer* l) { return l->init(); });
}

CCSpeakerLayer::CCSpeakerLayer()
    : m_state(kClosed), m_shownCount(0), m_pCountLabel(nullptr), m_pSpeakerButton(nullptr), m_pSendButton(nullptr),
      m_pStrip(nullptr), m_pTextField(nullptr), m_pInputBox(nullptr), m_pTicker(nullptr), m_pTickerContainer(nullptr),
      m_pListWindow(nullptr), m_pListView(nullptr), m_pListContent(nullptr), m_leftEdge(0), m_rightEdge(0),
      m_ticking(false), m_speakerPressed(false), m_sendPressed(false) {}

// Builds every part up front, hidden where it is not needed yet, so that later calls just switch
// visibility. The parts must exist before ShowInTicker and RebuildList run at the end, as those
// use them without a test.
bool CCSpeakerLayer::init() {
    if (!CCLayer::init()) return false;
    const float s = Scale();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float cx = win.width / 2;
    const float y = win.height - kTopOffset * s;
    // On a screen 1024 wide at scale 1 the centre is 512 and the strip runs from 204.5 to 852.5;
    // the buttons are centred at 859.5 and so overlap its end.
    const float left = cx + kStripLeft * s;

    m_pStrip = CSprite3Grid::create("bg3grid_1_", kStripLength, 1);
    if (!m_pStrip) return false;
    m_pStrip->setOpacity(128);
    m_pStrip->setAnchorPoint(ccp(0, 0.5f));
    m_pStrip->setPosition(ccp(left, y));
    m_pStrip->setScale(s);
    addChild(m_pStrip);
    const float stripBottom = y - m_pStrip->getContentSize().height * s / 2;

    m_pSpeakerButton = CCSprite::create("GameHall_asset_speaker.png");
    m_pSendButton = CCSprite::create("GameHall_asset_send.png");
    if (!m_pSpeakerButton || !m_pSendButton) return false;
    // Both buttons get the same place, since OpenInput and CloseAll show one of them at a time.
    for (CCSprite* button : {m_pSpeakerButton, m_pSendButton}) {
        button->setPosition(ccp(cx + kButtonX * s, y));
        button->setScale(s);
        addChild(button, 5);
    }
    m_pSendButton->setVisible(false);
    m_pCountLabel = CCLabelTTF::create("0", kFont, 30);
    if (!m_pCountLabel) return false;
    m_pCountLabel->setPosition(ccp(75, 20));
    // As a child of the speaker button, the count disappears with it while the input is open.
    m_pSpeakerButton->addChild(m_pCountLabel);

    // The input box sits under the field, over the strip.
    CCLayerColor* box = CCLayerColor::create(ccc4(255, 255, 255, 230), kFieldArea.width, kFieldArea.height);
    if (!box) return false;
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint(ccp(0, 0.5f));
    // Starts 10 points into the strip, 5 before the field, which leaves a margin to the left of
    // the text.
    box->setPosition(ccp(left + (kFieldInset - 5) * s, y));
    box->setScale(s);
    box->setVisible(false);
    addChild(box, 2);
    m_pInputBox = box;
    m_pTextField = CCCursorTextField::create(" ", kFont, 28, kFieldArea);
    if (!m_pTextField) return false;
    m_pTextField->setColor(ccc3(42, 127, 169));
    m_pTextField->setAnchorPoint(ccp(0, 0.5f));
    m_pTextField->setPosition(ccp(left + kFieldInset * s, y));
    m_pTextField->setScale(s);
    m_pTextField->setVisible(false);
    addChild(m_pTextField, 3);

    CCNode* ticker = CCNode::create();
    // The holder's origin is the lower left corner of the clip window, so half the ticker's height
    // is taken off to centre it on the strip.
    ticker->setPosition(ccp(left + kTickerInset * s, y - kTickerHeight * s / 2));
    addChild(ticker, 1);
    m_pTicker = ticker;
    CCClipRangeOnEX* clip = CCClipRangeOnEX::create((kStripLength - 10) * s, kTickerHeight * s);
    if (!clip) return false;
    clip->setAnchorPoint(ccp(0, 0));
    clip->setPosition(CCPointZero);
    ticker->addChild(clip, kClipOnZ);
    m_pTickerContainer = CCNode::create();
    ticker->addChild(m_pTickerContainer, kLabelsZ);
    ticker->addChild(CCClipRangeOff::create(), kClipOffZ);
    m_leftEdge = 0;
    // Lies 10 scaled points beyond the clip window, which is 638 wide against 648 here, so a new
    // label starts out of sight.
    m_rightEdge = kStripLength * s;

    CSprite9Grid* window = CSprite9Grid::create("bg9grid_3_", kListWindow);
    if (!window) return false;
    window->setAnchorPoint(ccp(0, 1));
    window->setPosition(ccp(left, stripBottom));
    window->setScale(s);
    window->setVisible(false);
    addChild(window, 4);
    m_pListWindow = window;
    m_pListView = CCScrollViewVertical::create();
    if (!m_pListView) return false;
    m_pListView->m_nTouchPriority = TouchPriority::kScreen;
    // Given in scaled points, unlike the position below, to which the window's own scale still
    // applies.
    m_pListView->SetViewSize(CCSize(kListView.width * s, kListView.height * s));
    // In the window's own (unscaled) space: centred, a margin below its top.
    m_pListView->setPosition(ccp(kListWindow.width / 2, kListWindow.height - (kListWindow.height - kListView.height) / 2));
    m_pListView->SetItemSize(kLineStep);
    m_pListContent = CCNode::create();
    m_pListView->SetContainer(m_pListContent);
    m_pListView->SaveContainerOrigin();
    window->addChild(m_pListView);

    // The tip goes to the ticker alone and is not logged, so the list doesn't show it.
    ShowInTicker(kTip, 0xFFFFFF);
    RebuildList();
    setTouchEnabled(true);
    return true;
}

CCNode* CCSpeakerLayer::GetStrip() const { return m_pStrip; }

void CCSpeakerLayer::AddMessage(const char* text, int32_t colour) {
    if (!text) return;
    ShowInTicker(text, colour);
    RebuildList();
}

void CCSpeakerLayer::SetSpeakerCount(int32_t count) {
    // The counter starts at 0 and so does the label's text, so a first count of 0 rightly changes
    // nothing.
    if (count == m_shownCount) return;
    m_shownCount = count;
    // Room enough for any count: -2147483648 takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    m_pCountLabel->setString(text);
}

// Unscaled points per second. The ticker runs faster as labels pile up, so that a burst of
// messages clears sooner.
float CCSpeakerLayer::TickerSpeed(size_t labels) {
    if (labels <= 3) return 150;
    if (labels <= 5) return 200;
    return 250;
}

// Appends a label to the queue. It stays invisible until OnTickerUpdate finds that it has crossed
// the right edge.
void CCSpeakerLayer::ShowInTicker(const char* text, int32_t colour) {
    CCLabelTTF* label = CCLabelTTF::create(text, kFont, kTickerFontSize);
    if (!label) return;
    label->setColor(speaker::ColourOf(colour));
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setScale(Scale());
    label->setVisible(false);
    float x = m_rightEdge;
    if (!m_tickerLabels.empty()) {
        CCLabelTTF* last = m_tickerLabels.back();
        // A label starts at the right edge or at the end of the last one, whichever is further
        // right, so texts never overlap when added. At scale 1, a last label at 500 with width 300
        // puts the next at 800; one ending at 400 puts it at 648.
        x = std::max(x, last->getPositionX() + ScaledWidth(last));
    }
    label->setPosition(ccp(x, kTickerHeight * Scale() / 2));
    m_pTickerContainer->addChild(label);
    m_tickerLabels.push_back(label);
    // The flag keeps the update from being scheduled again while it is running.
    if (!m_ticking) {
        m_ticking = true;
        schedule(schedule_selector(CCSpeakerLayer::OnTickerUpdate));
    }
}

void CCSpeakerLayer::OnTickerUpdate(float dt) {
    if (!m_tickerLabels.empty()) {
        CCLabelTTF* oldest = m_tickerLabels.front();
        // Gone once its right end reaches the left edge: at -310 with width 300 it ends at -10 and
        // is removed. This test drops one label at most in a frame.
        if (oldest->getPositionX() + ScaledWidth(oldest) <= m_leftEdge) {
            // The queue holds plain pointers while the container keeps the labels alive, so a
            // label has to leave both together.
            m_tickerLabels.pop_front();
            oldest->removeFromParentAndCleanup(true);
        }
    }
    if (m_tickerLabels.empty()) {
        // Cleared along with the unscheduling, so that the next ShowInTicker starts the update
        // again.
        m_ticking = false;
        unschedule(schedule_selector(CCSpeakerLayer::OnTickerUpdate));
        return;
    }
    if (m_tickerLabels.size() >= kCollapseAt) {
        // Too many waiting: the oldest goes now and the rest close up from the left edge.
        m_tickerLabels.front()->removeFromParentAndCleanup(true);
        m_tickerLabels.pop_front();
        float x = m_leftEdge;
        for (CCLabelTTF* label : m_tickerLabels) {
            label->setPositionX(x);
            x += ScaledWidth(label);
        }
    } else {
        // All labels move by the same step and so keep their distances. Four labels at scale 1.5
        // and a dt of 0.02 move 200 * 0.02 * 1.5 = 6 points.
        const float step = TickerSpeed(m_tickerLabels.size()) * dt * Scale();
        for (CCLabelTTF* label : m_tickerLabels) label->setPositionX(label->getPositionX() - step);
    }
    // Strictly less, so a label still waiting at the right edge remains hidden.
    for (CCLabelTTF* label : m_tickerLabels) label->setVisible(label->getPositionX() < m_rightEdge);
}

// Throws away all lines and lays them out again from the log, oldest on top, then scrolls to the
// newest. Without a user the list is left as it was.
void CCSpeakerLayer::RebuildList() {
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->HasUser()) return;
    const float s = Scale();
    m_pListContent->removeAllChildrenWithCleanup(true);
    int lines = 0;
    for (const SpeakerLogEntry& entry : CLocalLogMgr::GetInstance()->speakerLogs) {
        const std::string fitted = FitToTwoLines(entry.str.c_str(), kFont, kListFontSize, kListTextWidth);
        const ccColor3B colour = speaker::ColourOf(speaker::ParseLogColour(entry.color));
        size_t start = 0;
        // Makes one label per line: "a\nb" gives "a" from 0 and "b" from 2, then stops as no
        // further newline is found. The <= lets an empty text or a trailing newline yield an empty
        // line.
        while (start <= fitted.size()) {
            const size_t end = fitted.find('\n', start);
            const std::string line = fitted.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (CCAdaptLabelTTF* label = CCAdaptLabelTTF::create(line.c_str(), kFont, kListFontSize)) {
                // Cancels the scale of the list window, of which these labels are descendants.
                label->setScale(1 / s);
                label->setColor(colour);
                label->setAnchorPoint(ccp(0, 0.5f));
                label->setPosition(ccp(kListLineX, kListFirstY - kLineStep * static_cast<float>(lines)));
                m_pListContent->addChild(label);
                // Counts labels really made, so one that fails leaves no gap and doesn't add to
                // the lift.
                ++lines;
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    // Twelve lines or more: the newest are in view and the list scrolls back up to the oldest.
    const float lift = lines >= 12 ? kLineStep * static_cast<float>(lines) - kListViewHeight : 0;
    m_pListContent->setPosition(ccp(0, lift));
    // Saved after the move, so that offset 0 means the newest lines and -lift the oldest.
    m_pListView->SaveContainerOrigin();
    m_pListView->SetScrollRange(0, -lift);
    // Takes back the present offset: if the player had scrolled to -80, it scrolls by 80, and the
    // newest lines are in view again.
    m_pListView->ScrollBy(-m_pListView->GetOffset().y);
}

// The buttons and windows are not children of the strip, so its visibility is asked here to switch
// them off with it.
bool CCSpeakerLayer::Touchable() {
    return isVisible() && m_pStrip->isVisible() && AncestorsAllowTouch(this, true);
}

void CCSpeakerLayer::registerWithTouchDispatcher() {
    // The false means that touches are not swallowed: what this layer claims still reaches
    // delegates after it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, false);
}

bool CCSpeakerLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Cleared first, so a press whose end never arrived can't act on this touch.
    m_speakerPressed = m_sendPressed = false;
    if (!Touchable()) return false;
    // The button overlaps the strip's far end; it is asked first so that a press on it is its own.
    if (m_pSpeakerButton->isVisible() && IsTouchInside(m_pSpeakerButton, touch)) {
        m_speakerPressed = true;
        return true;
    }
    if (m_pSendButton->isVisible() && IsTouchInside(m_pSendButton, touch)) {
        m_sendPressed = true;
        return true;
    }
    if (IsTouchInside(m_pStrip, touch)) {
        // With the input open neither branch applies, and a tap on the strip leaves the field as
        // it is.
        if (m_state == kListOpen) {
            m_pListWindow->setVisible(false);
            m_state = kClosed;
        } else if (m_state == kClosed) {
            m_pListWindow->setVisible(true);
            RebuildList();
            m_state = kListOpen;
        }
        // The list is toggled on the press itself, so there is no need to claim the touch and
        // follow it to its end.
        return false;
    }
    // Keeps a touch in the open window from closing it; the list view receives the touch through
    // its own delegate.
    if (m_pListWindow->isVisible() && IsTouchInside(m_pListWindow, touch)) return false;
    if (m_state != kClosed) CloseAll();
    return false;
}

void CCSpeakerLayer::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // The release must fall on the button that was pressed, so sliding off it cancels the action.
    if (m_speakerPressed && IsTouchInside(m_pSpeakerButton, touch)) {
        CountPlayerNumberImpl::GetInstance()->ReportEvent(STATS_LOUDSPEAKER);
        OpenInput();
    } else if (m_sendPressed && IsTouchInside(m_pSendButton, touch)) {
        // The send button stands where the speaker button was: an empty field only calls the
        // keyboard back.
        const char* typed = m_pTextField->getString();
        if (!typed || !*typed) {
            m_pTextField->attachWithIME();
        } else {
            OnSend();
        }
    }
    m_speakerPressed = m_sendPressed = false;
}

// Switches from either other state to the input: it hides the list window too, so the two are not
// open together.
void CCSpeakerLayer::OpenInput() {
    m_pListWindow->setVisible(false);
    m_pInputBox->setVisible(true);
    m_pTextField->setVisible(true);
    m_pTextField->attachWithIME();
    m_pSpeakerButton->setVisible(false);
    m_pSendButton->setVisible(true);
    // The field takes the strip's place while it is open.
    m_pTicker->setVisible(false);
    m_state = kInputOpen;
}

// Restores the resting look from any state. The typed text and the keyboard are not touched here;
// OnSend sees to both before calling this.
void CCSpeakerLayer::CloseAll() {
    m_state = kClosed;
    m_pListWindow->setVisible(false);
    m_pInputBox->setVisible(false);
    m_pTextField->setVisible(false);
    m_pSpeakerButton->setVisible(true);
    m_pSendButton->setVisible(false);
    m_pTicker->setVisible(true);
}

void CCSpeakerLayer::OnSend() {
    CGlobalData* global = CGlobalData::GetInstance();
    const char* typed = m_pTextField->getString();
    if (!global->HasUser() || !global->IsSpeakerReady() || m_state != kInputOpen || !typed || !*typed) return;
    // With no speaker left the shop opens instead. The text and the input state stay, so the
    // message can be sent after buying one.
    if (speaker::HeldCount() <= 0) {
        m_pTextField->detachWithIME();
        global->OpenShopBuyFrame(speaker::kItemId, CGlobalData::kCurrencyIngots);
        return;
    }
    // When sending fails the method stops here, and the text stays in the field for another try.
    if (!speaker::SendMessage(typed)) return;
    // Emptied after SendMessage has returned, because typed comes from the field itself and may
    // not outlast the change.
    m_pTextField->setString("");
    m_pTextField->detachWithIME();
    CloseAll();
    // The keyboard's shift of the scene is cut short with everything else running on the top.
    CCNode* top = this;
    while (top->getParent()) top = top->getParent();
    // Reaches the actions of the root node alone; those running on its children go on.
    top->stopAllActions();
}
