/*
 * Builds a strip of picture buttons inside a paged scroll view and reports taps on them. init
 * works out how many slots fit, lays the buttons out around the view's centre and gives each one
 * its entry's id as tag; a tap comes back through OnButtonClicked, which hands that tag to the
 * callback set by SetCallback. The two arrows share one spot and take turns: OnArrow flips
 * m_bAtStart, swaps which arrow shows and pulses, and moves the strip through ScrollTo. GetFarEnd
 * gives both the scroll limit and the arrows' far target, so the two agree.
 */
#include "hall/lobby/CCGameBottomButtonView.h"

#include "core/util/LayoutScale.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CScrollViewButton.h"
#include "ui/scroll/CScrollViewHorizontalPer.h"

USING_NS_CC;

namespace {

const char kLeftArrow[] = "GameHallAsset_bottomStopLeft.png";
const char kRightArrow[] = "GameHallAsset_bottomStopRight.png";
const CCPoint kArrowAt = {354.5f, 67.5f};  // times (sx, sy)
const float kArrowPulse = 1.2f;
const float kArrowStep = 0.1f;
const float kArrowPause = 0.2f;
const float kBarWidth = 649.0f;   // the room for buttons, times sx
const float kViewHeight = 152.5f;
const float kViewX = 0.68f;       // of the window's width
const float kButtonY = -72.0f;
const CCPoint kHotAt = {91.5f, 119.5f};
const float kHotFade = 0.2f;
const float kHotHold = 0.5f;
// Marks the endless pulse, so that it can be stopped without touching other actions of the arrow.
const int kArrowPulseTag = 1;

// The paged view, moved to a page as its own release would move it there.
class BarScrollView : public CScrollViewHorizontalPer {
public:
    static BarScrollView* create() {
        return CreateAutoreleased(new BarScrollView(), [](BarScrollView* view) { return view->init(); });
    }
    // Takes the offset as given and clears the last drag's delta first, so settle starts from the
    // requested place and not from an earlier finger movement.
    void ReleaseAt(float offset) {
        m_offset.x = offset;
        m_fLastDelta = 0;
        settle();
    }
};

} // namespace

CCGameBottomButtonView* CCGameBottomButtonView::create(const BottomButtonEntry* entries, int count,
                                                       const char* hotImage) {
    return CreateAutoreleased(new CCGameBottomButtonView(), [&](CCGameBottomButtonView* bar) {
        return bar->init(entries, count, hotImage);
    });
}

CCGameBottomButtonView::CCGameBottomButtonView()
    : m_bAtStart(true), m_nVisible(0), m_nCount(0), m_pLeftArrow(nullptr), m_pRightArrow(nullptr),
      m_pScrollView(nullptr), m_pTarget(nullptr), m_pCallback(nullptr) {}

// Safe to repeat: the old pulse is stopped by its tag, so two never run together, and the scale is
// reset because the stop may catch the arrow half grown. One round lasts 0.1 + 0.1 + 0.2 = 0.4 s.
void CCGameBottomButtonView::Pulse(CCNode* arrow, float scale) {
    arrow->stopActionByTag(kArrowPulseTag);
    arrow->setScale(scale);
    CCAction* pulse = CCRepeatForever::create(CCSequence::create(CCScaleTo::create(kArrowStep, kArrowPulse * scale),
                                                                 CCScaleTo::create(kArrowStep, scale),
                                                                 CCDelayTime::create(kArrowPause), nullptr));
    pulse->setTag(kArrowPulseTag);
    arrow->runAction(pulse);
}

bool CCGameBottomButtonView::init(const BottomButtonEntry* entries, int count, const char* hotImage) {
    if (!CCLayer::init()) return false;
    // No entries at all is allowed, even with a null pointer, and gives an empty bar.
    if (count < 0 || (count > 0 && !entries)) return false;
    const float sx = LayoutScale::Width(), sy = LayoutScale::Height();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Must be set before SetScrollRange below, since GetFarEnd reads it together with m_nVisible.
    m_nCount = count;

    m_pLeftArrow = CCImageButton::createFromImage(kLeftArrow, this, menu_selector(CCGameBottomButtonView::OnArrow));
    m_pRightArrow = CCImageButton::createFromImage(kRightArrow, this, menu_selector(CCGameBottomButtonView::OnArrow));
    if (!m_pLeftArrow || !m_pRightArrow) return false;
    for (CCImageButton* arrow : {m_pLeftArrow, m_pRightArrow}) {
        arrow->setPosition(ccp(kArrowAt.x * sx, kArrowAt.y * sy));
        arrow->setScale(sy);
        addChild(arrow);
    }
    Pulse(m_pLeftArrow, sy);
    m_pRightArrow->setVisible(false);

    // The window shows whole pages only; a window too narrow for one still shows one.
    m_nVisible = static_cast<int>(kBarWidth * sx / (kPage * sy));
    // With sx = sy = 1 the room is 649 / 125 = 5.19, cut to 5 slots; with sx = 0.5 and sy = 3 it
    // is 324.5 / 375, cut to 0 and raised to 1.
    if (m_nVisible < 1) m_nVisible = 1;
    BarScrollView* view = BarScrollView::create();
    if (!view) return false;
    m_pScrollView = view;
    // Sizes and button places inside the view are unscaled points; setScale(sy) below enlarges the
    // view as a whole.
    view->SetViewSize(CCSize(kPage * m_nVisible, kViewHeight));
    CCLayer* content = CCLayer::create();
    content->setPosition(CCPointZero);
    view->SetContainer(content);
    view->SaveContainerOrigin();
    view->SetScrollRange(0, GetFarEnd());
    view->SetItemSize(kPage);
    view->setPosition(ccp(kViewX * win.width, kViewHeight * sy));
    view->setScale(sy);
    addChild(view);

    for (int i = 0; i < count; ++i) {
        const BottomButtonEntry& entry = entries[i];
        CCSprite* picture = CCSprite::create(entry.image.c_str());
        CScrollViewButton* button = picture ? CScrollViewButton::create(picture) : nullptr;
        if (!button) {
            CCLog("bottom bar: button %s is missing", entry.image.c_str());
            continue;  // its slot stays empty, so the others keep their places
        }
        button->m_nPressEffect = CButton::kPressGrow;
        button->m_pVisibleArea = view->GetClipArea();
        button->setTag(entry.id);
        // Centres the first page on the view's origin. With 5 visible slots, button 0 is at 62.5 *
        // (1 - 5) = -250 and button 4 at 250; later ones lie beyond the right edge.
        button->setPosition(ccp(kPage / 2 * (1 - m_nVisible) + kPage * i, kButtonY));
        button->SetCallback(CButton::kEventClick, this, menu_selector(CCGameBottomButtonView::OnButtonClicked));
        content->addChild(button);
        // Skipped entries are not in this list, so an index here can differ from the entry's
        // index.
        m_buttons.push_back(button);
        if (!entry.hot || !hotImage) continue;
        if (CCSprite* hot = CCSprite::create(hotImage)) {
            hot->setPosition(kHotAt);
            // Starts invisible so that the first fade-in has something to do; a blink takes 0.2 +
            // 0.5 + 0.2 = 0.9 s.
            hot->setOpacity(0);
            hot->runAction(CCRepeatForever::create(CCSequence::create(
                CCFadeIn::create(kHotFade), CCDelayTime::create(kHotHold), CCFadeOut::create(kHotFade), nullptr)));
            button->addChild(hot, 1);
        }
    }
    return true;
}

// With 8 buttons and 5 visible slots this is -(8 - 5) * 125 = -375, which brings button 7 from 625
// to 250, the last visible slot.
float CCGameBottomButtonView::GetFarEnd() const {
    return m_nCount > m_nVisible ? -(m_nCount - m_nVisible) * kPage : 0.0f;
}

void CCGameBottomButtonView::SetCallback(CCObject* target, SEL_BottomButton callback) {
    m_pTarget = target;
    m_pCallback = callback;
}

void CCGameBottomButtonView::OnButtonClicked(CCObject* sender) {
    CCNode* button = dynamic_cast<CCNode*>(sender);
    if (button && m_pTarget && m_pCallback) (m_pTarget->*m_pCallback)(this, button->getTag());
}

// The cast holds because init stores nothing but a BarScrollView in m_pScrollView.
void CCGameBottomButtonView::ScrollTo(float offset) { static_cast<BarScrollView*>(m_pScrollView)->ReleaseAt(offset); }

// The flag follows arrow taps, not drags. When all buttons fit, the arrows still swap but both
// targets are 0.
void CCGameBottomButtonView::OnArrow(CCObject* sender) {
    (void)sender;
    const float sy = LayoutScale::Height();
    if (m_bAtStart) {
        m_bAtStart = false;
        m_pLeftArrow->stopActionByTag(kArrowPulseTag);
        m_pLeftArrow->setScale(sy);
        m_pLeftArrow->setVisible(false);
        m_pRightArrow->setVisible(true);
        Pulse(m_pRightArrow, sy);
        ScrollTo(GetFarEnd());
    } else {
        m_bAtStart = true;
        m_pLeftArrow->setVisible(true);
        Pulse(m_pLeftArrow, sy);
        m_pRightArrow->stopActionByTag(kArrowPulseTag);
        m_pRightArrow->setScale(sy);
        m_pRightArrow->setVisible(false);
        ScrollTo(0);
    }
}
