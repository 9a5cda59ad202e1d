/*
 * Keeps a tree of nodes and drives it: entering, leaving, drawing and placing nodes in their
 * parent's space. A parent holds references to its children through the array, while children
 * point back without one. The enter, exit and cleanup walks use a retained copy of the child list
 * and check the parent again before each call. Drawing passes the accumulated transform down in a
 * file-level variable, and geometry setters mark two cached matrices for lazy rebuilding.
 */
#include "engine/nodes/CCNode.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/actions/CCAction.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCActionManager.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCScheduler.h"
#include "engine/touch/CCTouch.h"
#include "engine/view/CCEGLView.h"
#include "engine/view/CCRenderer.h"

NS_CC_BEGIN

namespace {
unsigned int g_orderOfArrival = 1;
// World transform of the node whose children are being visited.
CCAffineTransform g_visitTransform = {1, 0, 0, 1, 0, 0};

// Children held for the length of a walk, so that handlers may change the tree meanwhile.
struct RetainedChildren {
    std::vector<CCNode*> nodes;
    explicit RetainedChildren(CCArray* children) {
        if (!children) return;
        nodes.reserve(children->count());
        for (CCObject* o : children->data()) {
            o->retain();
            nodes.push_back(static_cast<CCNode*>(o));
        }
    }
    ~RetainedChildren() {
        for (CCNode* n : nodes) n->release();
    }
};
}

CCNode* CCNode::create() {
    return CreateAutoreleased(new CCNode(), [&](CCNode* node) { return node->init(); });
}

CCNode::CCNode()
    : m_fRotation(0),
      m_fScaleX(1),
      m_fScaleY(1),
      m_sTransform(CCAffineTransformIdentity),
      m_sInverse(CCAffineTransformIdentity),
      m_bTransformDirty(true),
      m_bInverseDirty(true),
      m_pChildren(nullptr),
      m_pParent(nullptr),
      m_nTag(kCCNodeTagInvalid),
      m_nZOrder(0),
      m_uOrderOfArrival(0),
      m_pUserData(nullptr),
      m_pUserObject(nullptr),
      m_bRunning(false),
      m_bVisible(true),
      m_bIgnoreAnchorPointForPosition(false) {
    // Both are retained here and released in the destructor, so they outlive the node; the
    // director must have them ready before the first node is made.
    CCDirector* director = CCDirector::sharedDirector();
    m_pScheduler = director->getScheduler();
    m_pScheduler->retain();
    m_pActionManager = director->getActionManager();
    m_pActionManager->retain();
}

CCNode::~CCNode() {
    CC_SAFE_RELEASE(m_pUserObject);
    if (m_pChildren) {
        // A child held elsewhere outlives this node, so its back pointer is cleared before the
        // array lets go.
        for (CCObject* o : m_pChildren->data()) static_cast<CCNode*>(o)->m_pParent = nullptr;
        m_pChildren->release();
    }
    m_pActionManager->release();
    m_pScheduler->release();
}

void CCNode::setUserObject(CCObject* object) {
    // Retain before release: when the same object is set again and this node holds its last
    // reference, the other order would destroy it.
    CC_SAFE_RETAIN(object);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = object;
}

// ---- tree

void CCNode::addChild(CCNode* child) { addChild(child, child ? child->m_nZOrder : 0, child ? child->m_nTag : 0); }

void CCNode::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child ? child->m_nTag : 0); }

// The shorter overloads end here, passing the child's own z-order and tag. A null child, one that
// already has a parent, or the node itself is left alone.
void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    if (!child) return;
    if (child->m_pParent) {
        CCLog("addChild: the child already has a parent");
        return;
    }
    if (child == this) return;
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::insertChild(CCNode* child, int zOrder) {
    if (!m_pChildren) {
        m_pChildren = new CCArray();
        m_pChildren->initWithCapacity(4);
    }
    child->m_nZOrder = zOrder;
    child->m_uOrderOfArrival = g_orderOfArrival++;
    // After every child of the same or a lower z: z first, then insertion order.
    std::vector<CCObject*>& data = m_pChildren->data();
    // The search needs the array sorted by z. With z values -1, 0, 0, 2 a new 0 goes to index 3,
    // after the equal ones; a new -2 goes to index 0.
    auto it = std::upper_bound(data.begin(), data.end(), zOrder,
                               [](int z, CCObject* o) { return z < static_cast<CCNode*>(o)->m_nZOrder; });
    m_pChildren->insertObject(child, static_cast<unsigned int>(it - data.begin()));
}

CCNode* CCNode::getChildByTag(int tag) {
    if (!m_pChildren) return nullptr;
    // The array is in drawing order, so among duplicate tags the child with the lowest z, then the
    // earliest inserted, wins.
    for (CCObject* o : m_pChildren->data()) {
        CCNode* n = static_cast<CCNode*>(o);
        if (n->m_nTag == tag) return n;
    }
    return nullptr;
}

void CCNode::removeFromParent() { removeFromParentAndCleanup(true); }

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child) { removeChild(child, true); }

void CCNode::removeChild(CCNode* child, bool cleanup) {
    if (!child || !m_pChildren || child->m_pParent != this) return;
    detachChild(child, cleanup);
}

// Leaves in order: exit while still attached, cleanup, parent cleared, array reference dropped.
// With cleanup false, timers and actions stay paused from onExit and go on when the child is added
// to a running parent again.
void CCNode::detachChild(CCNode* child, bool cleanup) {
    child->retain();  // it may be the caller, and our array holds the last reference
    if (child->m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (child->m_pParent == this) {  // its onExit may have detached it already
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
        m_pChildren->removeObject(child);
    }
    child->release();
}

void CCNode::removeChildByTag(int tag) { removeChildByTag(tag, true); }

void CCNode::removeChildByTag(int tag, bool cleanup) {
    if (CCNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void CCNode::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    if (!m_pChildren || m_pChildren->count() == 0) return;
    // One child at a time, so that the array stays right whatever an onExit does to the tree
    // (re-adding a sibling that has already left, here or under another parent).
    RetainedChildren held(m_pChildren);
    for (CCNode* child : held.nodes) {
        if (child->m_pParent == this) detachChild(child, cleanup);
    }
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
    if (!child || child->m_pParent != this || !m_pChildren) return;
    // Holds the child across the gap between leaving the array and going back in. insertChild also
    // gives it a new arrival number, so it lands after the others of its z even when z is
    // unchanged.
    child->retain();
    m_pChildren->removeObject(child);
    insertChild(child, zOrder);
    child->release();
}

void CCNode::setZOrder(int zOrder) {
    if (m_pParent) {
        // The parent moves the child in its array; writing the field alone would break the sorting
        // that insertChild's search relies on. Without a parent the value is kept for a later
        // one-argument addChild.
        m_pParent->reorderChild(this, zOrder);
    } else {
        m_nZOrder = zOrder;
    }
}

// ---- state

void CCNode::onEnter() {
    // m_bRunning turns true only at the end, so addChild calls made on this node meanwhile don't
    // enter the child. A changed arrival counter triggers the second pass, which enters those
    // newcomers and skips the ones the first pass saw.
    const unsigned int arrivalsBefore = g_orderOfArrival;
    {
        RetainedChildren held(m_pChildren);
        for (CCNode* child : held.nodes) {
            if (child->m_pParent == this && !child->m_bRunning) child->onEnter();
        }
        // Children added meanwhile (by a child's onEnter) went into a parent not yet running.
        if (g_orderOfArrival != arrivalsBefore && m_pChildren) {
            std::unordered_set<CCNode*> seen(held.nodes.begin(), held.nodes.end());
            RetainedChildren now(m_pChildren);
            for (CCNode* child : now.nodes) {
                if (!seen.count(child) && child->m_pParent == this && !child->m_bRunning) child->onEnter();
            }
        }
    }
    resumeSchedulerAndActions();
    m_bRunning = true;
}

void CCNode::onEnterTransitionDidFinish() {
    RetainedChildren held(m_pChildren);
    for (CCNode* child : held.nodes) {
        if (child->m_pParent == this) child->onEnterTransitionDidFinish();
    }
}

void CCNode::onExitTransitionDidStart() {
    RetainedChildren held(m_pChildren);
    for (CCNode* child : held.nodes) {
        if (child->m_pParent == this) child->onExitTransitionDidStart();
    }
}

void CCNode::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the walk, so a child added by a handler during it is not entered into a
    // parent that is leaving.
    m_bRunning = false;
    RetainedChildren held(m_pChildren);
    for (CCNode* child : held.nodes) {
        if (child->m_pParent == this && child->m_bRunning) child->onExit();
    }
}

void CCNode::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    RetainedChildren held(m_pChildren);
    for (CCNode* child : held.nodes) {
        if (child->m_pParent == this) child->cleanup();
    }
}

// ---- drawing

void CCNode::visit() {
    if (!m_bVisible) return;
    const CCAffineTransform saved = g_visitTransform;
    // The node's own matrix applies first, then the parents' product left by the caller. A node
    // without a parent starts from identity, so nothing from an outer visit leaks in.
    g_visitTransform = CCAffineTransformConcat(nodeToParentTransform(), m_pParent ? saved : CCAffineTransformIdentity);

    // One index serves both loops: the first stops at a child with z 0 or more, and the second
    // goes on from there. With z -2, -1, 0, 3, two children are drawn, then the node, then the
    // other two.
    size_t i = 0;
    if (m_pChildren) {
        for (; i < m_pChildren->count(); ++i) {
            CCNode* child = static_cast<CCNode*>(m_pChildren->data()[i]);
            if (child->m_nZOrder >= 0) break;
            child->retain();
            child->visit();
            child->release();
        }
    }
    draw();
    if (m_pChildren) {
        for (; i < m_pChildren->count(); ++i) {
            CCNode* child = static_cast<CCNode*>(m_pChildren->data()[i]);
            child->retain();
            child->visit();
            child->release();
        }
    }
    g_visitTransform = saved;
}

void CCNode::draw() { submitDraw(ccWHITE, 255); }

void CCNode::submitDraw(const ccColor3B& color, GLubyte opacity, const CCTextureDraw* textured) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCDrawCommand cmd;
    cmd.node = this;
    cmd.transform = g_visitTransform;
    cmd.color = color;
    cmd.opacity = opacity;
    cmd.scissorEnabled = view->isScissorEnabled();
    cmd.scissorRect = view->getScissorRect();
    cmd.textured = textured;
    view->getRenderer()->drawNode(cmd);
}

// ---- geometry

void CCNode::setPosition(const CCPoint& position) {
    m_obPosition = position;
    setTransformDirty();
}

void CCNode::setAnchorPoint(const CCPoint& anchor) {
    if (anchor.equals(m_obAnchorPoint)) return;
    m_obAnchorPoint = anchor;
    // Cached in points from the fractional anchor: size 200 by 100 with anchor (0.5, 0.5) gives
    // (100, 50). setContentSize works it out again when the size changes.
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * anchor.x, m_obContentSize.height * anchor.y);
    setTransformDirty();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_bIgnoreAnchorPointForPosition) return;
    m_bIgnoreAnchorPointForPosition = ignore;
    setTransformDirty();
}

void CCNode::setContentSize(const CCSize& size) {
    if (size.equals(m_obContentSize)) return;
    m_obContentSize = size;
    m_obAnchorPointInPoints = CCPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
    setTransformDirty();
}

void CCNode::setScale(float scale) { setScale(scale, scale); }

void CCNode::setScale(float scaleX, float scaleY) {
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
    setTransformDirty();
}

void CCNode::setScaleX(float scaleX) {
    m_fScaleX = scaleX;
    setTransformDirty();
}

void CCNode::setScaleY(float scaleY) {
    m_fScaleY = scaleY;
    setTransformDirty();
}

void CCNode::setRotation(float rotation) {
    m_fRotation = rotation;
    setTransformDirty();
}

// For a turned node this is the upright rectangle around it: 100 by 50 turned by 90 degrees gives
// 50 wide and 100 high. Children don't count.
CCRect CCNode::boundingBox() {
    CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

CCAffineTransform CCNode::nodeToParentTransform() {
    if (m_bTransformDirty) {
        float x = m_obPosition.x;
        float y = m_obPosition.y;
        // Adding the anchor here cancels the subtraction below when unscaled and unturned, which
        // leaves (0, 0) at the position.
        if (m_bIgnoreAnchorPointForPosition) {
            x += m_obAnchorPointInPoints.x;
            y += m_obAnchorPointInPoints.y;
        }
        float c = 1, s = 0;
        if (m_fRotation != 0) {
            // Negated because positive angles turn counterclockwise in this matrix with y up,
            // while m_fRotation counts clockwise. At 90 degrees c is 0 and s is -1, so the point
            // (1, 0) turns to (0, -1).
            const float radians = -m_fRotation * static_cast<float>(M_PI) / 180.0f;
            c = std::cos(radians);
            s = std::sin(radians);
        }
        // The anchor stays at the position while the node scales and turns around it.
        if (!m_obAnchorPointInPoints.equals(CCPointZero)) {
            // Size 100 by 50, anchor (0.5, 0.5), scale 2, position (200, 100): ax is -100 and ay
            // -50, so the origin goes to (100, 50), and the anchor (50, 25) maps back to (200,
            // 100).
            const float ax = -m_obAnchorPointInPoints.x * m_fScaleX;
            const float ay = -m_obAnchorPointInPoints.y * m_fScaleY;
            x += c * ax - s * ay;
            y += s * ax + c * ay;
        }
        m_sTransform = CCAffineTransformMake(c * m_fScaleX, s * m_fScaleX, -s * m_fScaleY, c * m_fScaleY, x, y);
        m_bTransformDirty = false;
    }
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() {
    // The inverse has its own flag, because nodeToParentTransform may have cleared the other one
    // already while this copy is still old.
    if (m_bInverseDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
    CCAffineTransform t = nodeToParentTransform();
    // Walks to the root on each call without a cache, since a change in an ancestor doesn't mark
    // its descendants dirty.
    for (CCNode* p = m_pParent; p; p = p->m_pParent) t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform() { return CCAffineTransformInvert(nodeToWorldTransform()); }

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
    // Measured from the anchor instead of the corner: with the anchor at (50, 25), node point (60,
    // 30) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) {
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) { return convertToNodeSpace(touch->getLocation()); }

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) { return convertToNodeSpaceAR(touch->getLocation()); }

// ---- timers

void CCNode::setScheduler(CCScheduler* scheduler) {
    if (scheduler == m_pScheduler || !scheduler) return;
    // Runs while m_pScheduler is still the old one, which holds the timers. They are dropped, not
    // moved, so callers must schedule again.
    unscheduleAllSelectors();
    scheduler->retain();
    m_pScheduler->release();
    m_pScheduler = scheduler;
}

bool CCNode::isScheduled(SEL_SCHEDULE selector) { return m_pScheduler->isScheduled(selector, this); }

void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void CCNode::scheduleUpdateWithPriority(int priority) {
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() { m_pScheduler->unscheduleUpdateForTarget(this); }

void CCNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, kCCRepeatForever, 0.0f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kCCRepeatForever, 0.0f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

// A repeat of 0 means no runs after the first, so the delay alone sets when it fires.
void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void CCNode::unschedule(SEL_SCHEDULE selector) { m_pScheduler->unscheduleSelector(selector, this); }

void CCNode::unscheduleAllSelectors() { m_pScheduler->unscheduleAllForTarget(this); }

void CCNode::resumeSchedulerAndActions() {
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

// ---- actions

void CCNode::setActionManager(CCActionManager* actionManager) {
    if (actionManager == m_pActionManager || !actionManager) return;
    // The old manager must drop this node's actions before the swap; they do not carry over.
    stopAllActions();
    actionManager->retain();
    m_pActionManager->release();
    m_pActionManager = actionManager;
}

CCAction* CCNode::runAction(CCAction* action) {
    if (!action) return nullptr;
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions() { m_pActionManager->removeAllActionsFromTarget(this); }

void CCNode::stopAction(CCAction* action) { m_pActionManager->removeAction(action); }

// The cast turns a negative tag into a large unsigned one; getActionByTag casts the same way, so
// both look for the same value.
void CCNode::stopActionByTag(int tag) { m_pActionManager->removeActionByTag(static_cast<unsigned int>(tag), this); }

CCAction* CCNode::getActionByTag(int tag) {
    return m_pActionManager->getActionByTag(static_cast<unsigned int>(tag), this);
}

unsigned int CCNode::numberOfRunningActions() { return m_pActionManager->numberOfRunningActionsInTarget(this); }

NS_CC_END
