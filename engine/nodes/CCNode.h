#pragma once
#include <vector>

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/ccTypes.h"

NS_CC_BEGIN

class CCAction;
class CCActionManager;
class CCScheduler;
class CCTouch;
struct CCTextureDraw;

enum { kCCNodeTagInvalid = -1 };

// A node of the scene tree.
//
// Children are kept ordered by z-order, then by the order they were added. visit draws the
// children with z < 0, then the node itself, then the others. Adding a child to a running parent
// enters it at once; removing a running child exits it. Timers and actions started on a node
// that is not running stay paused until it enters.
class CCNode : public CCObject {
public:
    static CCNode* create();
    CCNode();
    ~CCNode() override;
    virtual bool init() { return true; }

    // Tree
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    CCNode* getChildByTag(int tag);
    CCArray* getChildren() { return m_pChildren; }
    unsigned int getChildrenCount() const { return m_pChildren ? m_pChildren->count() : 0; }
    virtual void setParent(CCNode* parent) { m_pParent = parent; }
    CCNode* getParent() const { return m_pParent; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    // Exits the child when it is running, then (cleanup) stops its actions and timers, all the
    // way down, then releases it.
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void sortAllChildren() {}  // children are always kept sorted

    virtual void setZOrder(int zOrder);
    int getZOrder() const { return m_nZOrder; }
    unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }
    virtual void setTag(int tag) { m_nTag = tag; }
    int getTag() const { return m_nTag; }
    void setUserData(void* data) { m_pUserData = data; }
    void* getUserData() const { return m_pUserData; }
    void setUserObject(CCObject* object);
    CCObject* getUserObject() const { return m_pUserObject; }

    // State
    virtual void setVisible(bool visible) { m_bVisible = visible; }
    virtual bool isVisible() { return m_bVisible; }
    bool isRunning() const { return m_bRunning; }
    // Children enter first, then the node's timers and actions resume and it is running.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    // The node pauses and stops running, then its children exit.
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops the actions and timers of the node and of all its descendants.
    virtual void cleanup();

    // Drawing
    virtual void visit();
    // Hands the node to the view's renderer.
    virtual void draw();

    // Geometry
    virtual void setPosition(const CCPoint& position);
    virtual void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
    const CCPoint& getPosition() const { return m_obPosition; }
    void getPosition(float* x, float* y) const { *x = m_obPosition.x; *y = m_obPosition.y; }
    void setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
    void setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
    float getPositionX() const { return m_obPosition.x; }
    float getPositionY() const { return m_obPosition.y; }
    virtual void setAnchorPoint(const CCPoint& anchor);
    const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
    const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
    // When ignored, the position is where the node's (0, 0) sits, whatever the anchor.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
    virtual void setContentSize(const CCSize& size);
    const CCSize& getContentSize() const { return m_obContentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    // The x scale; callers that scale the axes apart read them one by one.
    float getScale() const { return m_fScaleX; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float rotation);
    float getRotation() const { return m_fRotation; }
    // The node's rectangle (0, 0, width, height) in its parent's space.
    CCRect boundingBox();

    virtual CCAffineTransform nodeToParentTransform();
    CCAffineTransform parentToNodeTransform();
    CCAffineTransform nodeToWorldTransform();
    CCAffineTransform worldToNodeTransform();
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    // The touch's GL location in the node's space.
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

    // Timers
    void setScheduler(CCScheduler* scheduler);
    CCScheduler* getScheduler() const { return m_pScheduler; }
    bool isScheduled(SEL_SCHEDULE selector);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Every frame.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();

    // Actions
    void setActionManager(CCActionManager* actionManager);
    CCActionManager* getActionManager() const { return m_pActionManager; }
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

protected:
    // Hands this node to the renderer with the given colour and opacity (and, for textured nodes,
    // what to draw).
    void submitDraw(const ccColor3B& color, GLubyte opacity, const CCTextureDraw* textured = nullptr);
    void insertChild(CCNode* child, int zOrder);
    void detachChild(CCNode* child, bool cleanup);
    void setTransformDirty() { m_bTransformDirty = true; m_bInverseDirty = true; }

    float m_fRotation;
    float m_fScaleX;
    float m_fScaleY;
    CCPoint m_obPosition;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;
    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;
    bool m_bTransformDirty;
    bool m_bInverseDirty;

    CCArray* m_pChildren;
    CCNode* m_pParent;
    int m_nTag;
    int m_nZOrder;
    unsigned int m_uOrderOfArrival;
    void* m_pUserData;
    CCObject* m_pUserObject;

    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;

    bool m_bRunning;
    bool m_bVisible;
    bool m_bIgnoreAnchorPointForPosition;
};

NS_CC_END
