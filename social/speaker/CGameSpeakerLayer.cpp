/*
 * Runs a loudspeaker panel made of cocos2d nodes: init builds the fixed nodes hidden or dimmed,
 * and later calls show, move and fill them. A message enters through AddMessage, which opens the
 * panel and gives the same text to the ticker and the list. OnTickerUpdate places the ticker
 * labels from one number, m_head. A touch is noted in ccTouchBegan and acted on in ccTouchEnded.
 * m_open and m_typing must change together with the visibility of the widgets they stand for.
 */
#include "social/speaker/CGameSpeakerLayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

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
#include "ui/overlay/CTopTip.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/sprites/CSprite3Grid.h"
#include "ui/text/CCCursorTextField.h"

USING_NS_CC;

namespace {

const char kFont[] = "Arial";
const char kNoSpeaker[] = "你没有喇叭了。";
constexpr float kTickerFontSize = 30;
constexpr float kListFontSize = 25;
constexpr float kListTextWidth = 360;
constexpr float kBarWidth = 350;
constexpr float kListWindowLength = 275;
constexpr float kListWindowDrop = 60;
constexpr float kListLineX = -177.5f;
constexpr float kListFirstY = -16.5f;
// The height equals kVisibleLines times kLineStep, 9 x 30 = 270, and LayoutList counts hidden rows
// on that basis, so the three change together.
const CCSize kListView(380, 270);
constexpr GLubyte kDimmed = 128;

// Design positions on the root.
const CCPoint kRootAt(512, 600);
const CCPoint kFieldAt(-160, -30);
const CCSize kFieldArea(327.5f, 30);
const CCPoint kSpeakerAt(-205, -31);
const CCPoint kCountAt(-225, -57.5f);
const CCPoint kEditAt(210.5f, -33);
const CCPoint kSendAt(208, -36);

// The ticker's clip window around the baseline, and its draw order.
constexpr float kClipHeight = 40;
// Children are drawn in rising z order, so clipping starts before the labels and ends after them;
// otherwise labels would spill past the bar.
constexpr int kClipOnZ = 0;
constexpr int kLabelsZ = 1;
constexpr int kClipOffZ = 2;

// The number of bytes of the UTF-8 character that starts at text[0] (1 for a stray byte).
size_t CharLength(const char* text) {
    // The lead byte gives the length: 0xE5 lies between 0xE0 and 0xF0, so 3 bytes.
    const unsigned char c = static_cast<unsigned char>(text[0]);
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A character cut short by the end of the string counts only the bytes present, so the caller
    // never steps past the terminator.
    for (size_t i = 1; i < n; ++i)
        if (!text[i]) return i;
    return n;
}

// The text cut into lines that each fit the width; a character wider than the width gets a line
// of its own, so that the cutting always moves on.
std::vector<std::string> CutIntoLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    // The step by line.size() relies on FitToWidth returning an exact prefix of the rest; added
    // characters would make the loop skip text.
    while (at < text.size()) {
        std::string line = FitToWidth(text.c_str() + at, kFont, kListFontSize, kListTextWidth);
        if (line.empty()) line.assign(text, at, CharLength(text.c_str() + at));
        lines.push_back(line);
        at += line.size();
    }
    // An empty message still takes one row in the list.
    if (lines.empty()) lines.push_back("");
    return lines;
}

}  // namespace

CGameSpeakerLayer* CGameSpeakerLayer::create() {
    return CreateAutoreleased(new CGameSpeakerLayer(), [](CGameSpeakerLayer* l) { return l->init(); });
}

CGameSpeakerLayer::CGameSpeakerLayer()
    : m_open(false), m_typing(false), m_shownCount(0), m_press(kNone), m_pRoot(nullptr), m_pTickerBar(nullptr),
      m_pTicker(nullptr), m_pTickerContainer(nullptr), m_pSpeakerButton(nullptr), m_pCountLabel(nullptr),
      m_pEditButton(nullptr), m_pSendButton(nullptr), m_pTextField(nullptr), m_pListWindow(nullptr),
      m_pListView(nullptr), m_pListContent(nullptr), m_head(kRightEdge) {}

// Builds the tree under m_pRoot from back to front, since children of equal z are drawn in the
// order they were added. Returns false as soon as a checked node cannot be made.
bool CGameSpeakerLayer::init() {
    if (!CCLayer::init()) return false;
    CGlobalData* global = CGlobalData::GetInstance();
    const float sx = global->GetWidthScale();
    const float sy = global->GetHeightScale();
    m_pRoot = CCNode::create();
    // The position follows both screen scales but the size only the height scale, so the panel
    // keeps its proportions. With scales 1.25 and 1 the root sits at (640, 600), unstretched.
    m_pRoot->setPosition(ccp(kRootAt.x * sx, kRootAt.y * sy));
    m_pRoot->setScale(sy);
    addChild(m_pRoot);

    m_pTickerBar = CCSprite::create("speaker_line_back.png");
    if (!m_pTickerBar) return false;
    const CCSize bar = m_pTickerBar->getContentSize();
    // Crops the image to 350 units instead of squeezing it; a narrower image stays whole.
    m_pTickerBar->setTextureRect(CCRect(0, 0, std::min(kBarWidth, bar.width), bar.height));
    m_pTickerBar->setAnchorPoint(ccp(0.5f, 1));
    m_pTickerBar->setVisible(false);
    m_pRoot->addChild(m_pTickerBar);

    m_pTicker = CCNode::create();
    m_pTicker->setVisible(false);
    m_pRoot->addChild(m_pTicker);
    CCClipRangeOnEX* clip = CCClipRangeOnEX::create(kRightEdge - kLeftEdge, kClipHeight);
    if (!clip) return false;
    clip->setAnchorPoint(ccp(0, 0));
    // The window spans x from -165 to 165 and y from -51.5 to -11.5, which centres it on the
    // baseline.
    clip->setPosition(ccp(kLeftEdge, kBaseline - kClipHeight / 2));
    m_pTicker->addChild(clip, kClipOnZ);
    m_pTickerContainer = CCNode::create();
    m_pTicker->addChild(m_pTickerContainer, kLabelsZ);
    m_pTicker->addChild(CCClipRangeOff::create(), kClipOffZ);

    m_pTextField = CCCursorTextField::create("", kFont, 30, kFieldArea);
    if (!m_pTextField) return false;
    m_pTextField->setColor(ccc3(42, 127, 169));
    m_pTextField->setAnchorPoint(ccp(0, 0.5f));
    m_pTextField->setPosition(kFieldAt);
    m_pTextField->setVisible(false);
    m_pRoot->addChild(m_pTextField);

    m_pListWindow = CSprite3Grid::createMirrored("speaker_view_top.png", "speaker_view_back.png", kListWindowLength, 0);
    if (!m_pListWindow) return false;
    m_pListWindow->setAnchorPoint(ccp(0.5f, 1));
    m_pListWindow->setPosition(ccp(0, -kListWindowDrop));
    m_pListWindow->setVisible(false);
    m_pRoot->addChild(m_pListWindow);
    const CCSize window = m_pListWindow->getContentSize();
    m_pListView = CCScrollViewVertical::create();
    if (!m_pListView) return false;
    m_pListView->m_nTouchPriority = TouchPriority::kScreen;
    m_pListView->SetViewSize(CCSize(kListView.width * sy, kListView.height * sy));
    m_pListView->setPosition(ccp(window.width / 2, window.height - (window.height - kListView.height) / 2));
    m_pListView->SetItemSize(kLineStep);
    m_pListContent = CCNode::create();
    m_pListView->SetContainer(m_pListContent);
    // Taken while the new container still stands at its starting place, before any scrolling.
    m_pListView->SaveContainerOrigin();
    m_pListWindow->addChild(m_pListView);

    m_pSpeakerButton = CCSprite::create("speaker_speaker.png");
    m_pEditButton = CCSprite::create("speaker_edit.png");
    m_pSendButton = CCSprite::create("speaker_send.png");
    m_pCountLabel = CCLabelTTF::create("0", kFont, 20);
    if (!m_pSpeakerButton || !m_pEditButton || !m_pSendButton || !m_pCountLabel) return false;
    m_pSpeakerButton->setPosition(kSpeakerAt);
    m_pSpeakerButton->setOpacity(kDimmed);
    m_pRoot->addChild(m_pSpeakerButton);
    m_pCountLabel->setPosition(kCountAt);
    m_pCountLabel->setOpacity(kDimmed);
    m_pRoot->addChild(m_pCountLabel);
    // Needs the label to exist already. Its first text "0" matches the initial m_shownCount, so a
    // count of 0 needs no update.
    SetSpeakerCount(speaker::HeldCount());
    m_pEditButton->setPosition(kEditAt);
    m_pEditButton->setVisible(false);
    m_pRoot->addChild(m_pEditButton);
    m_pSendButton->setPosition(kSendAt);
    m_pSendButton->setVisible(false);
    m_pRoot->addChild(m_pSendButton);

    // The update does not look at m_open, so labels keep scrolling out while the panel is closed
    // or the ticker is hidden for typing.
    schedule(schedule_selector(CGameSpeakerLayer::OnTickerUpdate));
    setTouchEnabled(true);
    return true;
}

void CGameSpeakerLayer::onEnter() {
    CCLayer::onEnter();
    RebuildList();
}

void CGameSpeakerLayer::AddMessage(const char* text, int32_t colour) {
    if (!text) return;
    // Toggles only a closed panel; on an open one the call would close it and break off typing.
    if (!m_open) TogglePanel();
    ShowInTicker(text, colour);
    AddListLine(text, colour);
}

void CGameSpeakerLayer::SetSpeakerCount(int32_t count) {
    if (count == m_shownCount) return;
    m_shownCount = count;
    char text[16];
    // The longest value, -2147483648, takes 11 characters and a terminator, so 16 bytes are
    // enough.
    std::snprintf(text, sizeof text, "%d", count);
    m_pCountLabel->setString(text);
}

void CGameSpeakerLayer::TogglePanel() {
    if (!m_open) {
        m_open = true;
        m_typing = false;
        m_pTickerBar->setVisible(true);
        m_pTicker->setVisible(true);
        m_pSpeakerButton->setOpacity(255);
        m_pCountLabel->setOpacity(255);
        m_pEditButton->setVisible(true);
        return;
    }
    // Must come before m_typing is cleared, as that flag tells whether the keyboard was attached.
    // The typed text stays in the field.
    if (m_typing) m_pTextField->detachWithIME();
    m_open = false;
    m_typing = false;
    m_pSpeakerButton->setOpacity(kDimmed);
    m_pCountLabel->setOpacity(kDimmed);
    m_pTickerBar->setVisible(false);
    m_pTicker->setVisible(false);
    m_pTextField->setVisible(false);
    m_pEditButton->setVisible(false);
    m_pSendButton->setVisible(false);
    m_pListWindow->setVisible(false);
}

// A longer queue scrolls faster so that it drains sooner. A single label 120 wide covers 330 + 120
// = 450 units at 75 per second, so it passes in 6 seconds.
float CGameSpeakerLayer::TickerSpeed(size_t labels) {
    if (labels <= 3) return 75;
    if (labels <= 5) return 100;
    return 150;
}

void CGameSpeakerLayer::ShowInTicker(const char* text, int32_t colour) {
    CCLabelTTF* label = CCLabelTTF::create(text, kFont, kTickerFontSize);
    if (!label) return;
    label->setColor(speaker::ColourOf(colour));
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(kRightEdge, kBaseline));
    label->setVisible(false);
    m_pTickerContainer->addChild(label);
    m_tickerLabels.push_back(label);
    // Only the first label of an empty queue resets the head. With others running, a reset would
    // throw them all back to the right edge.
    if (m_tickerLabels.size() == 1) m_head = kRightEdge;
}

void CGameSpeakerLayer::OnTickerUpdate(float dt) {
    if (m_tickerLabels.empty()) return;
    m_head -= TickerSpeed(m_tickerLabels.size()) * dt;
    CCLabelTTF* oldest = m_tickerLabels.front();
    const float width = oldest->getContentSize().width;
    // A label 100 wide leaves at m_head = -265. The head then moves by 100 + 15 to -150, where the
    // next label already stood, so nothing jumps. The width is read beforehand because removal may
    // free the label.
    if (kLeftEdge >= m_head + width) {
        m_tickerLabels.pop_front();
        oldest->removeFromParentAndCleanup(true);
        m_head += width + kLabelGap;
    }
    // Each place follows from the head and the widths before it. Labels not yet past the right
    // edge stay hidden and need no position.
    float x = m_head;
    for (CCLabelTTF* label : m_tickerLabels) {
        const bool shown = x < kRightEdge;
        label->setVisible(shown);
        if (shown) label->setPosition(ccp(x, kBaseline));
        x += label->getContentSize().width + kLabelGap;
    }
}

void CGameSpeakerLayer::AddListLine(const char* text, int32_t colour) {
    if (!text) return;
    const std::vector<std::string> lines = CutIntoLines(text);
    const ccColor3B rgb = speaker::ColourOf(colour);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Checked for each row, not each message: a two-row message in a full list pushes out the
        // two bottom rows.
        if (m_listLines.size() >= kMaxListLines) {
            m_listLines.back()->removeFromParentAndCleanup(true);
            m_listLines.pop_back();
        }
        CCLabelTTF* label = CCLabelTTF::create(lines[i].c_str(), kFont, kListFontSize);
        if (!label) continue;
        label->setColor(rgb);
        label->setAnchorPoint(ccp(0, 0.5f));
        m_pListContent->addChild(label);
        // The message's lines stay in reading order at the top.
        const size_t at = std::min(i, m_listLines.size());
        // When creating an earlier row's label failed, i can be larger than the list, so the index
        // is capped to keep the insert in range.
        m_listLines.insert(m_listLines.begin() + static_cast<std::ptrdiff_t>(at), label);
    }
    LayoutList();
}

void CGameSpeakerLayer::LayoutList() {
    for (size_t i = 0; i < m_listLines.size(); ++i)
        m_listLines[i]->setPosition(ccp(kListLineX, kListFirstY - kLineStep * static_cast<float>(i)));
    // The size is cast to int first because a short list must give a negative number, not a huge
    // unsigned one. 16 rows leave 7 hidden, a scroll range of 210; 9 or fewer give 0.
    const int extra = static_cast<int>(m_listLines.size()) - kVisibleLines;
    m_pListView->SetScrollRange(extra > 0 ? kLineStep * static_cast<float>(extra) : 0, 0);
}

// Each entry goes in on top, so the last one in the log ends up first. The final LayoutList
// matters for an empty log, where AddListLine never runs and the old scroll range would remain.
void CGameSpeakerLayer::RebuildList() {
    for (CCLabelTTF* label : m_listLines) label->removeFromParentAndCleanup(true);
    m_listLines.clear();
    for (const SpeakerLogEntry& entry : CLocalLogMgr::GetInstance()->speakerLogs)
        AddListLine(entry.str.c_str(), speaker::ParseLogColour(entry.color));
    LayoutList();
}

void CGameSpeakerLayer::ShowNoSpeakerToast() {
    CCNode* parent = CGlobalData::GetInstance()->GetTableLayer();
    if (!parent) parent = getParent() ? getParent() : this;
    CTopTip::Show(kNoSpeaker, parent, ccc3(255, 215, 0), "public_toptip.png");
}

// Runs when the edit button is tapped. With a loudspeaker in hand it buys nothing but swaps the
// ticker for the text field and the edit button for the send button.
void CGameSpeakerLayer::OnBuySpeaker() {
    CountPlayerNumberImpl::GetInstance()->ReportEvent(STATS_LOUDSPEAKER);
    CGlobalData* global = CGlobalData::GetInstance();
    if (!global->HasUser()) return;
    if (speaker::HeldCount() <= 0) {
        ShowNoSpeakerToast();
        global->OpenShopBuyFrame(speaker::kItemId, CGlobalData::kCurrencyIngots);
        return;
    }
    if (m_typing) return;
    m_typing = true;
    m_pTextField->setVisible(true);
    m_pTextField->attachWithIME();
    m_pEditButton->setVisible(false);
    m_pSendButton->setVisible(true);
    m_pTicker->setVisible(false);
}

// Undoes the widget swap of OnBuySpeaker but leaves the keyboard and the typed text alone.
void CGameSpeakerLayer::EndTyping() {
    m_typing = false;
    m_pTicker->setVisible(true);
    m_pEditButton->setVisible(true);
    m_pTextField->setVisible(false);
    m_pSendButton->setVisible(false);
}

void CGameSpeakerLayer::OnSend() {
    const char* typed = m_pTextField->getString();
    if (!typed || !*typed) return EndTyping();
    CGlobalData* global = CGlobalData::GetInstance();
    // Returns with the field open and the text kept, so the player can press send again once the
    // flag is back.
    if (!global->IsSpeakerReady() || !global->HasUser()) return;
    // The count may have dropped since typing began, so it is checked again here.
    if (speaker::HeldCount() <= 0) {
        m_pTextField->detachWithIME();
        EndTyping();
        ShowNoSpeakerToast();
        return;
    }
    // The field is cleared only after a successful send, so a refused one loses no text.
    if (!speaker::SendMessage(typed)) return;
    m_pTextField->setString("");
    m_pTextField->detachWithIME();
    EndTyping();
}

bool CGameSpeakerLayer::Touchable() { return isVisible() && m_pRoot->isVisible() && AncestorsAllowTouch(this, true); }

void CGameSpeakerLayer::registerWithTouchDispatcher() {
    // The last argument makes the layer swallow a touch for which ccTouchBegan returns true; false
    // lets it travel on to other delegates.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, true);
}

bool CGameSpeakerLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    m_press = kNone;
    if (!Touchable()) return false;
    if (IsTouchInside(m_pSpeakerButton, touch)) m_press = kSpeaker;
    else if (m_pEditButton->isVisible() && IsTouchInside(m_pEditButton, touch)) m_press = kEdit;
    else if (m_pSendButton->isVisible() && IsTouchInside(m_pSendButton, touch)) m_press = kSend;
    else if (m_open && m_pTickerBar->isVisible() && IsTouchInside(m_pTickerBar, touch)) m_press = kBar;
    if (m_press != kNone) return true;
    // A touch on the open list is swallowed without a press, so nothing beneath reacts. One
    // outside closes the list and still passes on.
    if (m_pListWindow->isVisible()) {
        if (IsTouchInside(m_pListWindow, touch)) return true;
        m_pListWindow->setVisible(false);
    }
    return false;
}

void CGameSpeakerLayer::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // A press counts only if the finger lifts on the widget where it began; sliding off cancels
    // it.
    const Press press = m_press;
    m_press = kNone;
    switch (press) {
    case kSpeaker:
        if (IsTouchInside(m_pSpeakerButton, touch)) TogglePanel();
        break;
    case kEdit:
        if (IsTouchInside(m_pEditButton, touch)) OnBuySpeaker();
        break;
    case kSend:
        if (IsTouchInside(m_pSendButton, touch)) OnSend();
        break;
    case kBar:
        // A press on the bar returns from ccTouchBegan before the list is closed there, so this
        // toggle can close an open list.
        if (!m_typing && IsTouchInside(m_pTickerBar, touch)) m_pListWindow->setVisible(!m_pListWindow->isVisible());
        break;
    case kNone: break;
    }
}
