/*
 * Runs the quick-chat panel, a layer with a tab of voice notes and a tab of faces. A press on the
 * start button records until release or the time limit; the recording then goes out in pieces and
 * a cooldown begins. Notes added through AddVoiceNote join m_notes, whose retained bubbles outlive
 * each rebuild of the voice tab. Tapping a bubble plays its file or sends a request for it, and
 * OnVoicePiece hands arriving pieces to the recorder. Choosing a face sends its id and hides the
 * panel. initWithPoint must succeed first, since other methods use the layers it creates.
 */
#include "social/chat/CCQuickChatFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/quickchat/IQuickChatManager.h"
#include "social/chat/CCChatFaceGrid.h"
#include "social/chat/CCScrollViewVerticalMOVE.h"
#include "social/chat/ChatPhraseUp.h"
#include "social/voice/CAudioRecorderImpl.h"
#include "social/voice/VoiceRecords.h"
#include "ui/TouchPriority.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCImageButtonMOVE.h"
#include "ui/buttons/TouchAcceptance.h"
#include "ui/labels/FitLabelWidth.h"
#include "ui/sprites/CSprite.h"
#include "ui/sprites/SpriteDesc.h"
#include "ui/tabs/CCTabGroup.h"
#include "ui/tabs/CCTabImageButton.h"

USING_NS_CC;

namespace {

// While null, the CAudioRecorderImpl instance is used. The pointer isn't owned and is shared by
// all frames, so the recorder must outlive its use.
IAudioRecorder* g_recorder = nullptr;

const char kFaceFile[] = "face.xml";
const char kWaitTip[] = "\xc7\xd7\xa3\xac\xc7\xeb\xc9\xd4\xb5\xc8\xd4\xd9\xc2\xbc\xd2\xf4^-^";  // 亲，请稍等再录音^-^
// The literal is split before the digits because a hex escape takes in every hex digit that
// follows: \xfd10 would be one escape too large for a char.
const char kVipLimitTip[] =  // 最长语音不能超过10秒，请注意哦
    "\xd7\xee\xb3\xa4\xd3\xef\xd2\xf4\xb2\xbb\xc4\xdc\xb3\xac\xb9\xfd" "10\xc3\xeb\xa3\xac\xc7\xeb\xd7\xa2\xd2\xe2\xc5\xb6";
const char kLimitTip[] =  // 最长语音不能超过7秒，请注意哦
    "\xd7\xee\xb3\xa4\xd3\xef\xd2\xf4\xb2\xbb\xc4\xdc\xb3\xac\xb9\xfd" "7\xc3\xeb\xa3\xac\xc7\xeb\xd7\xa2\xd2\xe2\xc5\xb6";

// Design units inside the panel.
const CCSize kPanelSize(741.5f, 690);
constexpr float kPanelTop = 739;
constexpr float kBubbleGap = 30;
constexpr int kVisibleNotes = 3;
constexpr float kOwnInset = 70;
constexpr float kHeadScale = 0.5f;
constexpr float kHeadGap = 4;  // between a bubble's end and its head
// A nickname under a head stays within the list: its head sits kOwnInset - kHeadGap - half a head
// from the list's edge, so the name gets twice that (less a margin), shrunk or cut to it.
constexpr float kNameMargin = 2;
constexpr float kNameMinScale = 0.5f;
constexpr float kTalkStrip = 90;
constexpr float kButtonScale = 0.7f;
constexpr int kFaceColumns = 5;
constexpr int kFaceRows = 3;
constexpr float kDragSlop = 10;

// A voice bubble: a tap plays it; a drag scrolls the list it sits on instead.
class VoiceBubble : public CCImageButtonMOVE {
public:
    static VoiceBubble* create(const char* picture) {
        CCSprite* normal = CCSprite::create(picture);
        CCSprite* selected = CCSprite::create(picture);
        if (!normal || !selected) return nullptr;
        return CreateAutoreleased(new VoiceBubble(), [&](VoiceBubble* b) {
            if (!b->initWithNormalSprite(normal, selected, nullptr, nullptr, nullptr)) return false;
            tintSelected(selected);
            return true;
        });
    }
    CScrollViewVertical* list = nullptr;  // an ancestor while the bubble is shown

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override {
        // A bubble scrolled out of the window can't be pressed.
        if (list && list->GetClipArea() && !IsTouchInside(list->GetClipArea(), touch)) return false;
        m_travel = 0;
        m_dragged = false;
        return CCImageButtonMOVE::ccTouchBegan(touch, event);
    }
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override {
        CCImageButtonMOVE::ccTouchMoved(touch, event);
        if (!list) return;
        // The list sits in the voice tab and that in the panel, whose scale is divided out here:
        // at 0.5, a movement of 6 becomes 12 in the list. A scale of 0 or less counts as 1.
        const float scale = list->getParent() && list->getParent()->getParent()
                                ? list->getParent()->getParent()->getScaleY()
                                : 1.0f;
        const float dy = touch->getDelta().y / (scale > 0 ? scale : 1.0f);
        // Distances add up whatever their direction, so 6 up and 6 down make 12, past the slop of
        // 10, though the list is back where it began. Sideways movement doesn't count.
        m_travel += std::fabs(dy);
        if (m_travel > kDragSlop) m_dragged = true;
        list->ScrollBy(dy);
    }
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override {
        // Only an undragged touch reaches the base handler, and with it the click; a drag ends
        // through endTouch and lets the list finish its scroll.
        if (!m_dragged) return CCImageButtonMOVE::ccTouchEnded(touch, event);
        endTouch(touch);
        if (list) list->FinishScroll();
    }

private:
    float m_travel = 0;
    bool m_dragged = false;
};

// Stacks the frame and head pictures on a background sprite and returns that. Other pictures that
// can't be loaded are left out; only a missing background gives null. Child positions are in the
// background's unscaled units.
CCNode* MakeHead(uint16_t headId, const std::string& nickname) {
    CCSprite* bg = CCSprite::create("player_head_bg.png");
    if (!bg) return nullptr;
    const CCSize size = bg->getContentSize();
    const CCPoint centre(size.width / 2, size.height / 2);
    char name[48];
    std::snprintf(name, sizeof name, "player_head_image_%d.png", headId);
    const char* layers[] = {"player_head_frame_top.png", name, "player_head_frame_below.png"};
    for (const char* picture : layers) {
        CCSprite* part = CCSprite::create(picture);
        if (!part) continue;
        part->setPosition(centre);
        bg->addChild(part);
    }
    CCLabelTTF* label = CCLabelTTF::create(GbkToUtf8(nickname).c_str(), "Arial", 50);
    if (label) {
        label->setAnchorPoint(ccp(0.5f, 1));
        label->setPosition(ccp(size.width / 2, -4));
        // The label is a child of the scaled head, so the room is divided by kHeadScale. For a
        // background 100 wide, fromEdge is 70 - 4 - 25 = 41 and the limit (82 - 4) / 0.5 = 156.
        const float fromEdge = kOwnInset - kHeadGap - size.width * kHeadScale / 2;
        FitLabelWidth(label, (2 * fromEdge - 2 * kNameMargin) / kHeadScale, kNameMinScale);
        bg->addChild(label, 0, CCQuickChatFrame::kNicknameTag);
    }
    bg->setScale(kHeadScale);
    return bg;
}

} // namespace

void CCQuickChatFrame::SetRecorder(IAudioRecorder* recorder) { g_recorder = recorder; }

IAudioRecorder* CCQuickChatFrame::Recorder() const {
    return g_recorder ? g_recorder : CAudioRecorderImpl::GetInstance();
}

CCQuickChatFrame* CCQuickChatFrame::create(const CCPoint& at, CCObject* target, SEL_CallFunc handler) {
    return CreateAutoreleased(new CCQuickChatFrame(),
                              [&](CCQuickChatFrame* frame) { return frame->initWithPoint(at, target, handler); });
}

CCQuickChatFrame::CCQuickChatFrame() {
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("talk.plist", "talk.png");
    CGlobalData* global = CGlobalData::GetInstance();
    m_fScaleW = global->GetWidthScale();
    m_fScaleH = global->GetHeightScale();
}

// Gives back the reference AddVoiceBubble took on each bubble and stops a recorder still running
// for this frame; the result is dropped, so nothing is sent.
CCQuickChatFrame::~CCQuickChatFrame() {
    for (VoiceNoteEntry& entry : m_notes) {
        if (entry.bubble) entry.bubble->release();
    }
    if (m_bRecordingStarted || m_bRecordingActive) {
        VoiceRecordResult ignored;
        Recorder()->StopRecord(ignored);
    }
}

// Builds the panel and ends on the face tab. Only the point's x is used; the height comes from
// kPanelTop. The target isn't retained here, so it must stay alive as long as a face can be
// chosen.
bool CCQuickChatFrame::initWithPoint(const CCPoint& at, CCObject* target, SEL_CallFunc handler) {
    if (!CCLayer::init()) return false;
    // The cells made by BuildFaceTab look up their animations, so the face file has to be loaded
    // before them.
    if (!AnimateSaxDelegator::IsFileLoaded(kFaceFile)) AnimateSaxDelegator::LoadFile(kFaceFile);
    m_pCreateTarget = target;
    m_pfnCreate = handler;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    m_panelSize = kPanelSize;

    CCLayerColor* shade = CCLayerColor::create(ccc4(0, 0, 0, 100), m_winSize.width, m_winSize.height);
    if (!shade) return false;
    addChild(shade, -1);

    const std::vector<std::string> pieces = {
        "QuickChat_Left_Below.png", "QuickChat_Right_Below.png", "QuickChat_Left_Top.png",
        "QuickChat_Right_Top.png",  "QuickChat_Left.png",        "QuickChat_Right.png",
        "QuickChat_Top.png",        "QuickChat_Below.png",       "QuickChat_Centre.png"};
    m_pPanel = CSprite::Create(SpriteDesc(SpriteDesc::kNineGrid, pieces, m_panelSize));
    if (!m_pPanel) return false;
    m_pPanel->ignoreAnchorPointForPosition(false);
    m_pPanel->setContentSize(m_panelSize);
    m_pPanel->setAnchorPoint(ccp(0.5f, 1));
    m_pPanel->setPosition(ccp(at.x, kPanelTop * m_fScaleH));
    m_pPanel->setScale(m_fScaleH);
    addChild(m_pPanel);

    const float w = m_panelSize.width;
    const float h = m_panelSize.height;
    float lineHeight = 0;
    if (CCSprite* line = CCSprite::create("QC_Line_Centre.png")) {
        lineHeight = line->getContentSize().height;
        line->setPosition(ccp(w / 2, h - lineHeight / 2));
        m_pPanel->addChild(line);
    }
    if (CCSprite* foundation = CCSprite::create("QC_Foundation.png")) {
        foundation->setAnchorPoint(ccp(0.5f, 0));
        foundation->setPosition(ccp(w / 2, h - lineHeight - 8));
        m_pPanel->addChild(foundation);
    }

    m_pVoiceTab = CCLayer::create();
    m_pFaceTab = CCLayer::create();
    m_pTabs = CCTabGroup::create();
    if (!m_pVoiceTab || !m_pFaceTab || !m_pTabs) return false;
    m_pPanel->addChild(m_pVoiceTab, 2);
    m_pPanel->addChild(m_pFaceTab, 2);
    m_pPanel->addChild(m_pTabs);
    struct TabDef {
        const char* normal;
        const char* selected;
        float x;
        CCLayer* layer;
    } tabs[] = {{"QC_SOUND_LABEL_SEL.png", "QC_SOUND_LABEL_NORMAL.png", w / 4, m_pVoiceTab},
                {"QC_Face_Selector.png", "QC_Face_Normal.png", w * 3 / 4, m_pFaceTab}};
    for (const TabDef& def : tabs) {
        CCTabImageButton* tab =
            CCTabImageButton::create(def.normal, def.selected, this, menu_selector(CCQuickChatFrame::OnTabChosen));
        if (!tab) return false;
        tab->m_nTouchPriority = TouchPriority::kQuickChatTabs;
        tab->setPosition(ccp(def.x, h - lineHeight / 2));
        m_pPanel->addChild(tab, 3);
        m_pTabs->AddTab(tab, def.layer);
    }
    BuildVoiceTab();
    BuildFaceTab();
    SelectTab(kFaceTab);
    return true;
}

// Sets both layers' visibility besides marking the button. The touch code relies on it: a press
// can start a recording only while the voice tab is visible.
void CCQuickChatFrame::SelectTab(int tab) {
    if (m_pTabs) {
        if (CCTabImageButton* button = m_pTabs->GetTab(tab)) m_pTabs->ShowSelected(button);
    }
    m_pVoiceTab->setVisible(tab == kVoiceTab);
    m_pFaceTab->setVisible(tab == kFaceTab);
}

void CCQuickChatFrame::OnTabChosen(CCObject* tab) {
    auto* button = dynamic_cast<CCTabImageButton*>(tab);
    if (button) SelectTab(button->GetTabId());
}

// Rebuilds the voice tab from nothing, at start and after each added note, and places the bubbles
// kept in m_notes in a new list. If no list can be made it returns early, with the notes still
// held for the next rebuild.
void CCQuickChatFrame::BuildVoiceTab() {
    // Has to come before the bubbles are detached: cleanup stops their actions, so OnTalkFinished
    // would never come to bring the speaker picture back.
    StopTalkAnimation();
    for (VoiceNoteEntry& entry : m_notes) {
        // Detached because addChild needs a node without a parent; the reference taken in
        // AddVoiceBubble keeps the bubble alive meanwhile.
        if (entry.bubble) entry.bubble->removeFromParentAndCleanup(true);
    }
    m_pVoiceTab->removeAllChildrenWithCleanup(true);
    const float w = m_panelSize.width;
    const float h = m_panelSize.height;

    float padBottom = 0;
    CCSprite* pad = CCSprite::create("QuickChat_BG_Btn.png");
    if (pad) {
        pad->setAnchorPoint(ccp(0.5f, 0));
        pad->setPosition(ccp(w / 2, 16));
        m_pVoiceTab->addChild(pad);
        // Holds the pad's upper edge, the lowest point the list may reach.
        padBottom = 16 + pad->getContentSize().height;
        if (CCSprite* start = CCSprite::create("QuickChat_BTN_START.png")) {
            start->setPosition(ccp(w / 2, 16 + pad->getContentSize().height / 2));
            start->setScale(kButtonScale);
            m_pVoiceTab->addChild(start, 1, kStartButtonTag);
        }
    }
    CCImageButton* vip = CCImageButton::createFromImage("QuickChat_vip_buy.png", this,
                                                        menu_selector(CCQuickChatFrame::OnVipButton));
    float vipBottom = h - 100;
    if (vip) {
        vip->m_nTouchPriority = TouchPriority::kQuickChatVip;
        vip->setAnchorPoint(ccp(1, 1));
        vip->setPosition(ccp(w - 30, h - 96));
        m_pVoiceTab->addChild(vip, 1);
        vipBottom = h - 96 - vip->getContentSize().height;
    }

    CCScrollViewVerticalMOVE* list = CCScrollViewVerticalMOVE::create();
    if (!list) return;
    list->m_nTouchPriority = TouchPriority::kQuickChatList;
    float bubbleHeight = 80;
    if (CCSprite* probe = CCSprite::create("QuickChat_SOUND_FRAME.png")) bubbleHeight = probe->getContentSize().height;
    const float step = bubbleHeight + kBubbleGap;
    // Three rows, or less if the room between the button and the pad is smaller. With bubbles 80
    // high a row is 110 and three take 330.
    const float viewHeight = std::min(step * kVisibleNotes, vipBottom - 6 - padBottom);
    list->SetViewSize(CCSizeMake(CCQuickChatFrame::kListWidth, viewHeight));
    list->setPosition(ccp(w / 2, vipBottom - 6));
    CCLayer* content = CCLayer::create();
    if (!content) return;
    content->setTouchEnabled(false);
    const float right = CCQuickChatFrame::kListWidth / 2;
    for (size_t i = 0; i < m_notes.size(); ++i) {
        VoiceNoteEntry& entry = m_notes[i];
        auto* bubble = static_cast<VoiceBubble*>(entry.bubble);
        if (!bubble) continue;
        // The previous list was removed above, so the bubble must point to the new one before it
        // can be touched again.
        bubble->list = list;
        const float width = bubble->getContentSize().width;
        // Own notes on the right, the others' mirrored on the left; the heads fill the insets.
        const float x = entry.own ? right - kOwnInset - width : -right + kOwnInset;
        // x is the bubble's left edge, counted from the list's centre. y runs down from 0: with a
        // step of 110 the first rows sit at -55, -165 and -275.
        bubble->setPosition(ccp(x, -(i * step + step / 2)));
        if (entry.played) {
            if (CCNode* mark = bubble->getChildByTag(kUnplayedTag)) mark->setVisible(false);
        }
        content->addChild(bubble);
    }
    list->SetContainer(content);
    list->SaveContainerOrigin();
    // Five notes at a step of 110 leave two beyond the view, so the range is 220; three or fewer
    // give 0.
    const float extra = m_notes.size() > kVisibleNotes ? (m_notes.size() - kVisibleNotes) * step : 0;
    list->SetScrollRange(extra, 0);
    list->SetItemSize(step);
    m_pVoiceTab->addChild(list, 0, kListTag);
}

void CCQuickChatFrame::BuildFaceTab() {
    const float w = m_panelSize.width;
    CCSprite* frame = CCSprite::create("QC_Inner_Frame.png");
    if (!frame) return;
    frame->setAnchorPoint(ccp(0.5f, 0));
    frame->setPosition(ccp(w / 2, 24));
    m_pFaceTab->addChild(frame);
    const CCSize frameSize = frame->getContentSize();
    CCSprite* grid = CCSprite::create("QC_Face_Grid.png");
    if (!grid) return;
    grid->setPosition(ccp(frameSize.width / 2, frameSize.height / 2));
    frame->addChild(grid);
    const CCSize gridSize = grid->getContentSize();
    const CCSize cellSize(gridSize.width / kFaceColumns, gridSize.height / kFaceRows);

    auto* chat = dynamic_cast<IQuickChatManager*>(GetManager(MANAGER_QUICK_CHAT));
    if (!chat) return;
    const std::vector<QuickChatEntry> faces = chat->GetFaces();
    int placed = 0;
    for (const QuickChatEntry& face : faces) {
        if (placed >= kFaceColumns * kFaceRows) break;
        CCChatFaceGrid* cell = CCChatFaceGrid::create(face.id, cellSize);
        // A face whose cell can't be made takes no place, as placed grows only for added cells, so
        // the grid has no gaps.
        if (!cell) continue;
        cell->m_nTouchPriority = TouchPriority::kQuickChatListRows;
        cell->SetCallback(this, callfuncN_selector(CCQuickChatFrame::OnFaceChosen));
        // Filled row by row from the top: the eighth cell has placed 7, so row 1 and column 2. Its
        // y, the cell's lower edge, is the grid's height less two cells.
        const int row = placed / kFaceColumns;
        const int column = placed % kFaceColumns;
        cell->setPosition(ccp(column * cellSize.width, gridSize.height - (row + 1) * cellSize.height));
        grid->addChild(cell);
        ++placed;
    }
}

// Walks the face tab with a stack, which gives no useful order, so the cells are sorted into
// reading order: higher y first, then smaller x. Positions compare directly because the cells
// share one parent, the grid sprite.
std::vector<CCChatFaceGrid*> CCQuickChatFrame::GetFaceCells() const {
    std::vector<CCChatFaceGrid*> cells;
    std::vector<CCNode*> pending{m_pFaceTab};
    while (!pending.empty()) {
        CCNode* node = pending.back();
        pending.pop_back();
        if (auto* cell = dynamic_cast<CCChatFaceGrid*>(node)) cells.push_back(cell);
        if (!node->getChildren()) continue;
        for (unsigned i = 0; i < node->getChildren()->count(); ++i) {
            pending.push_back(static_cast<CCNode*>(node->getChildren()->objectAtIndex(i)));
        }
    }
    std::sort(cells.begin(), cells.end(), [](CCChatFaceGrid* a, CCChatFaceGrid* b) {
        if (a->getPositionY() != b->getPositionY()) return a->getPositionY() > b->getPositionY();
        return a->getPositionX() < b->getPositionX();
    });
    return cells;
}

// --- callbacks ---

void CCQuickChatFrame::SetCallback(int index, CCObject* target, SEL_CallFuncND handler) {
    // Slot 0 is called by CallBack0 after a note is added, played or requested, slot 1 by Tip with
    // a text.
    if (index < 0 || index > 1) return;
    m_callbacks[index].target = target;
    m_callbacks[index].handler = handler;
}

void CCQuickChatFrame::SetLimitStopCallback(CCObject* target, SEL_CallFunc handler) {
    m_pLimitTarget = target;
    m_pfnLimit = handler;
}

void CCQuickChatFrame::CallBack0() {
    const Callback& c = m_callbacks[0];
    if (c.target && c.handler) (c.target->*c.handler)(this, nullptr);
}

// The text travels through the handler's void pointer, hence the const_cast. It points to constant
// data, so the handler must not write to it.
void CCQuickChatFrame::Tip(const char* text) {
    const Callback& c = m_callbacks[1];
    if (c.target && c.handler) (c.target->*c.handler)(this, const_cast<char*>(text));
}

// Without a user no id is local, which is why AddVoiceBubble can use GetUser unchecked for own
// notes.
bool CCQuickChatFrame::IsLocalUser(uint32_t userId) const {
    CGlobalData* global = CGlobalData::GetInstance();
    return global->HasUser() && static_cast<uint32_t>(global->GetUser()->GetUserId()) == userId;
}

bool CCQuickChatFrame::IsVip() const {
    CGlobalData* global = CGlobalData::GetInstance();
    return global->HasUser() && global->GetUser()->GetVipLevel() != 0;
}

// --- touches ---

void CCQuickChatFrame::onEnter() { CCLayer::onEnter(); }

void CCQuickChatFrame::onExit() { CCLayer::onExit(); }

// Targeted and swallowing: a touch that ccTouchBegan claims doesn't reach delegates registered
// behind this one.
void CCQuickChatFrame::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kQuickChat, true);
}

bool CCQuickChatFrame::IsInsidePanel(CCTouch* touch) const {
    const CCPoint p = m_pPanel->convertTouchToNodeSpace(touch);
    return CCRectMake(0, 0, m_panelSize.width, m_panelSize.height).containsPoint(p);
}

// Only the height is compared, so the strip spans the whole width, 45 units above and below the
// start button's centre.
bool CCQuickChatFrame::IsInTalkStrip(CCTouch* touch) const {
    CCNode* start = m_pVoiceTab->getChildByTag(kStartButtonTag);
    if (!start || !m_pVoiceTab->isVisible()) return false;
    const CCPoint p = m_pVoiceTab->convertTouchToNodeSpace(touch);
    return std::fabs(p.y - start->getPositionY()) <= kTalkStrip / 2;
}

// Outside the panel a touch closes it, on the visible start button it records, and in the strip
// around that button it is claimed without effect. Elsewhere in the panel it is left to other
// delegates.
bool CCQuickChatFrame::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return false;
    if (!IsInsidePanel(touch)) {
        Hide();
        // Claimed although the panel is now hidden, so that the closing touch doesn't also press
        // something underneath.
        return true;
    }
    CCNode* start = m_pVoiceTab->getChildByTag(kStartButtonTag);
    if (start && start->isVisible() && m_pVoiceTab->isVisible() && IsTouchInside(start, touch)) {
        StartRecording();
        if (m_bRecordingStarted) {
            if (CCSprite* end = CCSprite::create("QuickChat_BTN_END.png")) {
                end->setPosition(start->getPosition());
                end->setScale(kButtonScale);
                m_pVoiceTab->addChild(end, 1, kEndButtonTag);
            }
            start->setVisible(false);
        }
        return true;
    }
    return IsInTalkStrip(touch);
}

void CCQuickChatFrame::ccTouchMoved(CCTouch*, CCEvent*) {}

void CCQuickChatFrame::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // Already false when OnRecordTick has stopped the recording at the limit, so the release
    // doesn't stop or send it a second time.
    if (m_bRecordingStarted) {
        if (m_pVoiceTab->getChildByTag(kEndButtonTag)) m_pVoiceTab->removeChildByTag(kEndButtonTag, true);
        if (CCNode* start = m_pVoiceTab->getChildByTag(kStartButtonTag)) start->setVisible(true);
        StopRecordingAndSend();
    }
    if (isVisible() && !IsInsidePanel(touch)) Hide();
}

// Only hides and stops the frame's own touches; the notes stay, and AddVoiceNote can still add to
// them.
void CCQuickChatFrame::Hide() {
    setVisible(false);
    setTouchEnabled(false);
}

// Sends the chosen face's id, hides the panel and then tells the owner. The owner's handler comes
// last, so nothing here uses the frame after it.
void CCQuickChatFrame::OnFaceChosen(CCNode* node) {
    auto* cell = dynamic_cast<CCChatFaceGrid*>(node);
    if (!cell) return;
    ChatPhraseUp up;
    up.id = cell->GetFaceId();
    PacketBuffer out;
    up.Write(out);
    CGlobalData::GetInstance()->SendMsg(ChatPhraseUp::kMain, ChatPhraseUp::kSub, out.GetData(), out.GetLength());
    Hide();
    if (m_pCreateTarget && m_pfnCreate) (m_pCreateTarget->*m_pfnCreate)();
}

// --- recording ---

void CCQuickChatFrame::StartRecording() {
    if (m_bCooldown) {
        Tip(kWaitTip);
        m_bRecordingStarted = false;
        return;
    }
    CGlobalData* global = CGlobalData::GetInstance();
    const long userId = global->HasUser() ? global->GetUser()->GetUserId() : 0;
    IAudioRecorder* recorder = Recorder();
    const long fileSn = recorder->NewFileSn();
    // Two flags matter from here on: m_bRecordingActive means the recorder runs and needs
    // StopRecord, m_bRecordingStarted that the press may still end in a sent voice.
    m_bRecordingActive = recorder->StartRecord(userId, fileSn) != 0;
    if (!m_bRecordingActive) {
        m_bRecordingStarted = false;
        return;
    }
    if (CCSprite* flag = CCSprite::create("QuickChat_FLAG_START.png")) {
        flag->setPosition(m_pVoiceTab->convertToNodeSpace(ccp(m_winSize.width / 2, m_winSize.height / 2)));
        const CCSize size = flag->getContentSize();
        // Seven bars, the first at the top. The lowest stays lit; each other repeats a 1.4 s
        // cycle, the top one hidden for 1.2 s and shown for 0.2 s, the sixth the reverse. Equal
        // cycles keep the bars in step, so the column grows upward.
        for (int n = 0; n < 7; ++n) {
            CCSprite* bar = CCSprite::create("QuickChat_speaking.png");
            if (!bar) continue;
            bar->setAnchorPoint(ccp(0, 0.5f));
            bar->setPosition(ccp(size.width / 2 + 10, size.height / 2 + 23 - 15 * n));
            if (n < 6) {
                bar->runAction(CCRepeatForever::create(CCSequence::create(
                    CCHide::create(), CCDelayTime::create((6 - n) * 0.2f), CCShow::create(),
                    CCDelayTime::create((n + 1) * 0.2f), nullptr)));
            }
            flag->addChild(bar);
        }
        m_pVoiceTab->addChild(flag, 4, kIndicatorTag);
    }
    // The tick count is therefore in half seconds, both for the limit and for the test of a too
    // short press.
    schedule(schedule_selector(CCQuickChatFrame::OnRecordTick), 0.5f);
    if (auto* start = dynamic_cast<CCSprite*>(m_pVoiceTab->getChildByTag(kStartButtonTag))) {
        start->setColor(ccc3(200, 200, 200));
    }
    m_bRecordingStarted = true;
}

void CCQuickChatFrame::ResetRecordButton() {
    if (auto* start = dynamic_cast<CCSprite*>(m_pVoiceTab->getChildByTag(kStartButtonTag))) {
        start->setColor(ccc3(255, 255, 255));
    }
    if (m_pVoiceTab->getChildByTag(kIndicatorTag)) m_pVoiceTab->removeChildByTag(kIndicatorTag, true);
}

// Counts half seconds and, at the limit for the user's VIP state, restores the start button and
// ends the recording as a release would.
void CCQuickChatFrame::OnRecordTick(float) {
    ++m_nRecordTicks;
    const bool vip = IsVip();
    if (m_nRecordTicks < (vip ? kVipLimitTicks : kLimitTicks)) return;
    Tip(vip ? kVipLimitTip : kLimitTip);
    // Stays set until the player's own note reaches AddVoiceBubble, which then shows the limit's
    // round length.
    m_bAutoStopped = true;
    if (m_pVoiceTab->getChildByTag(kEndButtonTag)) m_pVoiceTab->removeChildByTag(kEndButtonTag, true);
    if (CCNode* start = m_pVoiceTab->getChildByTag(kStartButtonTag)) start->setVisible(true);
    StopRecordingAndSend();
    if (m_pLimitTarget && m_pfnLimit) (m_pLimitTarget->*m_pfnLimit)();
}

// Ends a recording on release or at the limit. A running recorder is stopped and the cooldown
// begun however short the press was, but the voice is sent only if a tick has passed and
// StopRecord succeeded.
void CCQuickChatFrame::StopRecordingAndSend() {
    unschedule(schedule_selector(CCQuickChatFrame::OnRecordTick));
    ResetRecordButton();
    // No tick yet means a press under half a second. After 0.3 s the tip is shown and clearing
    // m_bRecordingStarted prevents the send; after 0.7 s the count is 1 and the voice goes out.
    if (m_nRecordTicks == 0) {
        CCSprite* tip = dynamic_cast<CCSprite*>(m_pVoiceTab->getChildByTag(kSoundTipTag));
        if (!tip && (tip = CCSprite::create("QuickChat_SoundTip.png"))) {
            tip->setPosition(ccp(m_panelSize.width / 2, m_panelSize.height / 2));
            m_pVoiceTab->addChild(tip, 5, kSoundTipTag);
        }
        if (tip) {
            // The tip sprite is reused, and a hide still waiting from an earlier press would cut
            // this second short.
            tip->stopAllActions();
            tip->setVisible(true);
            tip->runAction(CCSequence::create(CCDelayTime::create(1.0f), CCHide::create(), nullptr));
        }
        m_bRecordingStarted = false;
    }
    if (!m_bRecordingActive) return;
    m_bRecordingActive = false;
    VoiceRecordResult result;
    const bool stopped = Recorder()->StopRecord(result) != 0;
    m_bCooldown = true;
    m_nCooldownTicks = 0;
    schedule(schedule_selector(CCQuickChatFrame::OnCooldownTick), 0.1f);
    // Reset only now, because the test for a too short press above reads it.
    m_nRecordTicks = 0;
    if (!m_bRecordingStarted || !stopped) {
        m_bRecordingStarted = false;
        return;
    }
    SendVoice(result);
    m_bRecordingStarted = false;
}

void CCQuickChatFrame::SendVoice(const VoiceRecordResult& result) {
    VoiceData data;
    if (!Recorder()->ReadAmrFile(result.userId, result.fileSn, data) || data.bytes.empty()) return;
    // The length is sent in 16 bits: 70000 ms becomes 65535, where a bare cast would wrap to 4464.
    const uint16_t lengthMs = static_cast<uint16_t>(std::min<uint32_t>(result.lengthMs, 0xFFFF));
    CGlobalData* global = CGlobalData::GetInstance();
    for (const VoicePieceUp& piece : SplitVoiceFile(result.fileSn, lengthMs, data.bytes.data(), data.bytes.size())) {
        PacketBuffer out;
        if (!piece.Write(out)) return;
        global->SendMsg(voicemsg::kTableMain, voicemsg::kTablePieceUp, out.GetData(), out.GetLength());
    }
}

// Runs every 0.1 s after a recording and, at kCooldownTicks, lifts the block on StartRecording.
void CCQuickChatFrame::OnCooldownTick(float) {
    if (++m_nCooldownTicks < kCooldownTicks) return;
    m_bCooldown = false;
    unschedule(schedule_selector(CCQuickChatFrame::OnCooldownTick));
}

// --- voice notes ---

int CCQuickChatFrame::AddVoiceNote(uint32_t userId, int32_t file, int32_t lengthMs, const std::string& nickname,
                                   uint16_t headId) {
    AddVoiceBubble(userId, file, lengthMs, nickname, headId);
    return 1;
}

// Adds a note at the end, drops the oldest when kMaxNotes are held, and rebuilds the tab. For own
// notes the name and head come from the user object, not the arguments.
void CCQuickChatFrame::AddVoiceBubble(uint32_t userId, int32_t file, int32_t lengthMs, const std::string& nickname,
                                      uint16_t headId) {
    const bool own = IsLocalUser(userId);
    // The limit's length belongs to the player's own note only; another's note leaves it waiting.
    if (m_bAutoStopped && own) {
        lengthMs = IsVip() ? 10000 : 7000;
        m_bAutoStopped = false;
    }
    std::string name = nickname;
    uint16_t head = headId;
    if (own) {
        IUser* user = CGlobalData::GetInstance()->GetUser();
        name = user->GetNickname();
        head = user->GetHeadId();
    }
    if (m_notes.size() >= static_cast<size_t>(kMaxNotes)) {
        // m_pPlayingBubble may be the bubble about to be released, so it is cleared while that
        // bubble still exists.
        StopTalkAnimation();
        if (m_notes.front().bubble) {
            m_notes.front().bubble->removeFromParentAndCleanup(true);
            m_notes.front().bubble->release();
        }
        m_notes.erase(m_notes.begin());
    }
    VoiceNoteEntry entry;
    entry.own = own ? 1 : 0;
    entry.userId = static_cast<int32_t>(userId);
    entry.fileSn = file;
    entry.seconds = lengthMs / 1000;
    entry.bubble = MakeBubble(own, lengthMs, name, head);
    // This reference carries the bubble through rebuilds, which take it out of its parent. It is
    // given back when the note is dropped or the frame destroyed.
    if (entry.bubble) entry.bubble->retain();
    m_notes.push_back(entry);
    BuildVoiceTab();
    CallBack0();
}

// Builds a note's bubble with its parts as children, laid out from the left end. An own note has
// its head on the right and its length on the left; another's is mirrored and also gets the
// unplayed mark. Null when the bubble can't be made.
CCNode* CCQuickChatFrame::MakeBubble(bool own, int32_t lengthMs, const std::string& nickname, uint16_t headId) {
    VoiceBubble* bubble = VoiceBubble::create(own ? "QuickChat_SOUND_FRAME.png" : "QuickChat_SOUND_FRAME_1.png");
    if (!bubble) return nullptr;
    bubble->m_nTouchPriority = TouchPriority::kQuickChatBubble;
    bubble->SetCallback(CCImageButtonMOVE::kEventClick, this, menu_selector(CCQuickChatFrame::OnBubbleClicked));
    bubble->ignoreAnchorPointForPosition(false);
    bubble->setAnchorPoint(ccp(0, 0.5f));
    const CCSize size = bubble->getContentSize();
    const float middle = size.height / 2;
    if (CCNode* head = MakeHead(headId, nickname)) {
        const float half = head->getContentSize().width * head->getScale() / 2;
        head->setPosition(ccp(own ? size.width + half + kHeadGap : -half - kHeadGap, middle + 6));
        bubble->addChild(head, 1, kHeadTag);
    }
    if (CCSprite* speaker = CCSprite::create("QuickChat_black.png")) {
        speaker->setPosition(ccp(own ? size.width - 40 : 40, middle));
        speaker->setFlipX(!own);
        bubble->addChild(speaker, 1, kSpeakerTag);
    }
    char text[32];
    // The integer division comes first, so the decimals are zeros: 6900 ms reads 6.00".
    std::snprintf(text, sizeof text, "%.02f\"", lengthMs / 1000 / 1.0);
    if (CCLabelTTF* length = CCLabelTTF::create(text, "Arial", 25)) {
        length->setAnchorPoint(ccp(own ? 1 : 0, 0.5f));
        length->setPosition(own ? ccp(-8, middle) : ccp(size.width + 8, middle - 20));
        bubble->addChild(length, 1);
    }
    if (!own) {
        if (CCSprite* unplayed = CCSprite::create("QuickChat_READY_PLAY.png")) {
            unplayed->setAnchorPoint(ccp(0, 0.5f));
            unplayed->setPosition(ccp(size.width + 8, middle + 10));
            bubble->addChild(unplayed, 1, kUnplayedTag);
        }
    }
    return bubble;
}

// Puts the playing bubble back to its still speaker picture and forgets it; does nothing when
// there is none. It changes only the pictures, not the recorder's sound.
void CCQuickChatFrame::StopTalkAnimation() {
    if (!m_pPlayingBubble) return;
    if (m_pPlayingBubble->getChildByTag(kTalkTag)) m_pPlayingBubble->removeChildByTag(kTalkTag, true);
    if (CCNode* speaker = m_pPlayingBubble->getChildByTag(kSpeakerTag)) speaker->setVisible(true);
    m_pPlayingBubble = nullptr;
}

void CCQuickChatFrame::OnBubbleClicked(CCObject* sender) {
    auto* bubble = dynamic_cast<CCNode*>(sender);
    auto it = std::find_if(m_notes.begin(), m_notes.end(), [&](const VoiceNoteEntry& e) { return e.bubble == bubble; });
    if (it == m_notes.end()) return;
    // Comes first, so that a second tap on the same bubble doesn't leave two talk sprites on it.
    StopTalkAnimation();
    m_pPlayingBubble = bubble;
    it->played = 1;
    if (bubble->getChildByTag(kUnplayedTag)) bubble->removeChildByTag(kUnplayedTag, true);
    PlayTalkAnimation(*it);
    PlayOrRequestVoice(static_cast<uint32_t>(it->userId), it->fileSn);
}

void CCQuickChatFrame::PlayTalkAnimation(VoiceNoteEntry& entry) {
    CCNode* bubble = entry.bubble;
    CCNode* speaker = bubble->getChildByTag(kSpeakerTag);
    CCArray* frames = CCArray::create();
    char name[16];
    for (int i = 1; i <= 3; ++i) {
        std::snprintf(name, sizeof name, "talk%d.png", i);
        if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
            frames->addObject(frame);
        }
    }
    // Without frames the speaker picture stays visible, and the caller still plays or requests the
    // voice.
    if (frames->count() == 0) return;
    CCSprite* talk = CCSprite::createWithSpriteFrame(static_cast<CCSpriteFrame*>(frames->objectAtIndex(0)));
    if (!talk) return;
    talk->setFlipX(entry.own != 0);
    talk->setPosition(speaker ? speaker->getPosition() : ccp(0, 0));
    bubble->addChild(talk, 1, kTalkTag);
    if (speaker) speaker->setVisible(false);
    CCAnimation* animation = CCAnimation::createWithSpriteFrames(frames, 0.1f);
    // Two runs for each second, at least one: a 4 s note gives 8 runs of three 0.1 s frames, 2.4 s
    // in all.
    const unsigned times = static_cast<unsigned>(std::max(1, 2 * entry.seconds));
    talk->runAction(CCSequence::create(CCRepeat::create(CCAnimate::create(animation), times),
                                       CCCallFuncN::create(this, callfuncN_selector(CCQuickChatFrame::OnTalkFinished)),
                                       nullptr));
}

// Restores the speaker if the finished sprite is on the playing bubble; a sprite on another bubble
// just removes itself.
void CCQuickChatFrame::OnTalkFinished(CCNode* talk) {
    CCNode* bubble = talk ? talk->getParent() : nullptr;
    if (bubble && bubble == m_pPlayingBubble) {
        StopTalkAnimation();
    } else if (talk) {
        talk->removeFromParentAndCleanup(true);
    }
}

// Plays a file the recorder has, or else requests it; the pending entry keeps further taps from
// sending the request again. Slot 0 is called in each case.
void CCQuickChatFrame::PlayOrRequestVoice(uint32_t userId, int32_t file) {
    IAudioRecorder* recorder = Recorder();
    if (recorder->HasVoiceFile(userId, file)) {
        recorder->PlayVoice(userId, file);
    } else if (!recorder->IsDownloadPending(userId, file)) {
        recorder->AddPendingDownload(userId, file);
        VoiceRequest request;
        request.userId = userId;
        request.fileSn = static_cast<uint32_t>(file);
        PacketBuffer out;
        request.Write(out);
        CGlobalData::GetInstance()->SendMsg(voicemsg::kTableMain, voicemsg::kTableRequest, out.GetData(),
                                            out.GetLength());
    }
    CallBack0();
}

// Plays or requests the user's oldest unplayed note, one for each call, as m_notes runs from
// oldest to newest. Marking it played first lets the next call move on to the following note. No
// talk animation is shown.
void CCQuickChatFrame::PlayNextVoiceOf(uint32_t userId) {
    for (VoiceNoteEntry& entry : m_notes) {
        if (static_cast<uint32_t>(entry.userId) != userId || entry.played) continue;
        entry.played = 1;
        if (entry.bubble && entry.bubble->getChildByTag(kUnplayedTag)) entry.bubble->removeChildByTag(kUnplayedTag, true);
        PlayOrRequestVoice(userId, entry.fileSn);
        return;
    }
}

// Appends to the list without clearing it, oldest first, in whole seconds rounded down.
void CCQuickChatFrame::GetUnplayedVoiceLengths(uint32_t userId, std::vector<int32_t>& lengths) {
    for (const VoiceNoteEntry& entry : m_notes) {
        if (static_cast<uint32_t>(entry.userId) == userId && !entry.played) lengths.push_back(entry.seconds);
    }
}

// Gives 0 for a body that can't be read and 1 once the piece is handed on, whatever the recorder
// makes of it.
int CCQuickChatFrame::OnVoicePiece(const uint8_t* body, uint16_t length) {
    VoicePieceDown piece;
    if (!piece.Read(body, length)) return 0;
    Recorder()->OnVoicePiece(piece.userId, piece.fileSn, piece.total, piece.pieceCount, piece.pieceIndex,
                             piece.pieceLength, piece.bytes, IAudioRecorder::kTableVoices);
    return 1;
}
