/*
 * Joins a node to the touch and keypad dispatchers and builds plain coloured layers on top of it.
 * The touch and keypad setters record what is wanted, and talk to a dispatcher only while the
 * layer runs; otherwise onEnter reads the flags later and registers, and onExit undoes it. The
 * coloured layer's create functions all end in the three-argument initWithColor, which sets
 * colour, opacity and size.
 */
#include "engine/nodes/CCLayer.h"

#include "engine/director/CCDirector.h"
#include "engine/keypad/CCKeypadDispatcher.h"
#include "engine/touch/CCTouchDispatcher.h"

NS_CC_BEGIN

CCLayer::CCLayer()
    : m_bTouchEnabled(false),
      m_bAccelerometerEnabled(false),
      m_bKeypadEnabled(false),
      m_nTouchPriority(0),
      m_eTouchMode(kCCTouchesAllAtOnce) {
    // Unscaled and unturned, a layer at (0, 0) fills the window from its corner, yet scaling and
    // turning happen around its centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
}

bool CCLayer::init() {
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    // Written straight to the flags, with no dispatcher call, so init belongs before touches are
    // enabled.
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (m_eTouchMode == kCCTouchesAllAtOnce) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    }
}

void CCLayer::setTouchEnabled(bool enabled) {
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    // Not running yet: onEnter will register from the flag just stored.
    if (!m_bRunning) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    }
}

void CCLayer::setTouchMode(ccTouchesMode mode) {
    if (m_eTouchMode == mode) return;
    m_eTouchMode = mode;
    // The dispatcher was told the old mode, so leave and register again; setTouchEnabled(true)
    // alone would return early because the flag is already set.
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::setTouchPriority(int priority) {
    if (m_nTouchPriority == priority) return;
    m_nTouchPriority = priority;
    // Registers again to pass the new priority; in all-at-once mode the priority sent stays 0.
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::setKeypadEnabled(bool enabled) {
    if (m_bKeypadEnabled == enabled) return;
    m_bKeypadEnabled = enabled;
    if (!m_bRunning) return;
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

void CCLayer::onEnter() {
    CCDirector* director = CCDirector::sharedDirector();
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    CCNode::onEnter();
    // A child's onEnter that enables keys on this layer only sets the flag, as the layer is not
    // running then; this line picks it up.
    if (m_bKeypadEnabled) director->getKeypadDispatcher()->addDelegate(this);
}

void CCLayer::onExit() {
    CCDirector* director = CCDirector::sharedDirector();
    if (m_bTouchEnabled) director->getTouchDispatcher()->removeDelegate(this);
    if (m_bKeypadEnabled) director->getKeypadDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

void CCLayer::onEnterTransitionDidFinish() { CCNode::onEnterTransitionDidFinish(); }

// Claims every touch in one-by-one mode; override and return false to leave one to other
// delegates.
bool CCLayer::ccTouchBegan(CCTouch*, CCEvent*) { return true; }
void CCLayer::ccTouchMoved(CCTouch*, CCEvent*) {}
void CCLayer::ccTouchEnded(CCTouch*, CCEvent*) {}
void CCLayer::ccTouchCancelled(CCTouch*, CCEvent*) {}
void CCLayer::ccTouchesBegan(CCSet*, CCEvent*) {}
void CCLayer::ccTouchesMoved(CCSet*, CCEvent*) {}
void CCLayer::ccTouchesEnded(CCSet*, CCEvent*) {}
void CCLayer::ccTouchesCancelled(CCSet*, CCEvent*) {}

// ---- CCLayerColor

CCLayerColor* CCLayerColor::create() {
    return CreateAutoreleased(new CCLayerColor(), [&](CCLayerColor* layer) { return layer->init(); });
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
    return CreateAutoreleased(new CCLayerColor(), [&](CCLayerColor* layer) { return layer->initWithColor(color); });
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, float width, float height) {
    return CreateAutoreleased(new CCLayerColor(), [&](CCLayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool CCLayerColor::init() {
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(ccc4(0, 0, 0, 0), size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, float width, float height) {
    // Named in full because a plain init() would dispatch to CCLayerColor::init, which calls this
    // method again without end. It also comes before the size is set, since CCLayer::init applies
    // the window's size.
    if (!CCLayerRGBA::init()) return false;
    m_tDisplayedColor = m_tRealColor = ccc3(color.r, color.g, color.b);
    m_cDisplayedOpacity = m_cRealOpacity = color.a;
    setContentSize(CCSizeMake(width, height));
    return true;
}

void CCLayerColor::changeWidth(float width) { setContentSize(CCSizeMake(width, m_obContentSize.height)); }
void CCLayerColor::changeHeight(float height) { setContentSize(CCSizeMake(m_obContentSize.width, height)); }
void CCLayerColor::changeWidthAndHeight(float width, float height) { setContentSize(CCSizeMake(width, height)); }

NS_CC_END
