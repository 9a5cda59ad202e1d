// The guide hand: an animated hand with a text bubble that shows the queued hints one after the
// other, 2 s apart, then goes.
#include "core/CGlobalData.h"
#include "hall/lobby/CCGameHallView.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CH3Sprite.h"

// Steps through m_guideQueue on a 2 s timer, moving one set of nodes (bubble, arrow, label, hand)
// from hint to hint. StartGuide starts the timer, and NextGuideHand builds the nodes on its first
// step, places them for the current entry and advances m_nGuideIndex. Once the index passes the
// end of the queue, the same method takes the nodes down and stops its own timer. The queue is
// only read here, so it has to be filled before StartGuide.
USING_NS_CC;

namespace {

const char kHandAnimationFile[] = "game_hall_button_tip_hand.xml";
const char kHandSheet[] = "game_hall_button_tip_hand.plist";
const char kHandAnimation[] = "game_hall_button_tip_hand";
const char kHandFrame[] = "game_hall_button_tip_hand_0.png";
const float kGuideStep = 2.0f;
const float kBubbleWidth = 100.0f;
const float kBubblePadding = 64.0f;  // the bubble is this much wider than its text
const float kArrowBelow = 25.0f;     // times sy
const float kHandScale = 1.33f;
const float kFontSize = 26.0f;

} // namespace

void CCGameHallView::StartGuide() {
    NextGuideHand(0);
    // The first hint shows once more on the first step, as the guide always did.
    m_nGuideIndex = 0;
    // With three hints and the index at 0, the first is shown at 0 s and again at 2 s, the second
    // at 4 s, the third at 6 s, and the nodes go at 8 s. With an empty queue the first timer step
    // stops the timer again.
    schedule(schedule_selector(CCGameHallView::NextGuideHand), kGuideStep);
}

void CCGameHallView::NextGuideHand(float dt) {
    (void)dt;
    if (m_guideQueue.empty() || m_nGuideIndex < 0 || m_nGuideIndex >= static_cast<int>(m_guideQueue.size())) {
        ReleaseGuideHand();
        unschedule(schedule_selector(CCGameHallView::NextGuideHand));
        return;
    }
    // Must come before the entry is read, because ShowGuideHand sets the index back to 0. That
    // index is valid, as the queue was found not empty just above.
    if (!m_pGuideHand && !m_pGuideBubble && !m_pGuideLabel && !m_pGuideArrow) ShowGuideHand();
    const GuideHandEntry& entry = m_guideQueue[m_nGuideIndex];
    const float sy = CGlobalData::GetInstance()->GetHeightScale();
    if (m_pGuideLabel) {
        m_pGuideLabel->setString(entry.text.c_str());
        m_pGuideLabel->setPosition(entry.bubble);
    }
    if (m_pGuideBubble) {
        // The new text is set first, so this is the width of the current hint. It is an unscaled
        // width, and label and bubble are both scaled by sy: a text 200 wide gives a bubble of
        // 264, which leaves 32 on either side.
        const float labelWidth = m_pGuideLabel ? m_pGuideLabel->getContentSize().width : 0.0f;
        m_pGuideBubble->setContentSize(CCSize(labelWidth + kBubblePadding, m_pGuideBubble->getContentSize().height));
        m_pGuideBubble->setPosition(entry.bubble);
    }
    if (m_pGuideArrow) m_pGuideArrow->setPosition(ccp(entry.bubble.x, entry.bubble.y - kArrowBelow * sy));
    if (m_pGuideHand) m_pGuideHand->setPosition(entry.hand);
    ++m_nGuideIndex;
}

void CCGameHallView::ShowGuideHand() {
    m_nGuideIndex = 0;
    if (!AnimateSaxDelegator::IsFileLoaded(kHandAnimationFile)) AnimateSaxDelegator::LoadFile(kHandAnimationFile);
    // The hand is created from a frame of this sheet, so the sheet has to be in the cache before
    // createWithSpriteFrameName below.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kHandSheet);
    const float sy = CGlobalData::GetInstance()->GetHeightScale();

    m_pGuideBubble = CH3Sprite::create("game_hall_button_tip_back_l.png", "game_hall_button_tip_back_m.png",
                                       "game_hall_button_tip_back_r.png", kBubbleWidth);
    if (m_pGuideBubble) {
        m_pGuideBubble->ignoreAnchorPointForPosition(false);
        m_pGuideBubble->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pGuideBubble->setScale(sy);
        m_pGuideGroup->addChild(m_pGuideBubble);
    }
    m_pGuideArrow = CCSprite::create("game_hall_button_tip_back_bottom.png");
    if (m_pGuideArrow) {
        m_pGuideArrow->setScale(sy);
        m_pGuideGroup->addChild(m_pGuideArrow);
    }
    m_pGuideLabel = CCLabelTTF::create("", "Arial", kFontSize);
    if (m_pGuideLabel) {
        m_pGuideLabel->setScale(sy);
        m_pGuideGroup->addChild(m_pGuideLabel);
    }
    m_pGuideHand = CCSprite::createWithSpriteFrameName(kHandFrame);
    if (m_pGuideHand) {
        m_pGuideHand->setScale(kHandScale * sy);
        // Without the animation the hand is still added and moves from hint to hint, but stays on
        // its first frame.
        if (CCAnimate* animate = AnimateSaxDelegator::CreateAnimate(kHandAnimation)) {
            m_pGuideHand->runAction(CCRepeatForever::create(animate));
        } else {
            CCLog("hall: animation %s is missing", kHandAnimation);
        }
        m_pGuideGroup->addChild(m_pGuideHand);
    } else {
        CCLog("hall: frame %s is missing", kHandFrame);
    }
}

void CCGameHallView::ReleaseGuideHand() {
    bool shown = false;
    // Takes the member by reference and clears it before the removal, since the parent may hold
    // the last reference and free the node. The parameter is generic because the members have
    // different node types.
    auto removeNode = [&shown](auto*& node) {
        if (!node) return;
        shown = true;
        CCNode* n = node;
        node = nullptr;
        n->removeFromParentAndCleanup(true);
    };
    removeNode(m_pGuideBubble);
    removeNode(m_pGuideArrow);
    removeNode(m_pGuideLabel);
    removeNode(m_pGuideHand);
    // Nothing was on screen, so the animation file and the sheet are left alone.
    if (!shown) return;
    AnimateSaxDelegator::UnloadFile(kHandAnimationFile);
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kHandSheet);
}
