/*
 * Actions that take effect in a single update. Run alone, step calls update(1); inside a sequence
 * or spawn the parent calls update itself, so the effect belongs in update. The call actions go
 * one level further: update calls the virtual execute, and each subclass there uses its own
 * selector field. The actions that touch the node check m_pTarget, which is null after stop.
 */
#include "engine/actions/CCActionInstant.h"

#include "engine/base/CCProtocols.h"
#include "engine/nodes/CCNode.h"

NS_CC_BEGIN

namespace {
template <class T>
T* made(T* action) {
    // Gives the creation reference to the autorelease pool, so a caller that keeps the action must
    // retain it.
    action->autorelease();
    return action;
}
}

void CCActionInstant::step(float /*dt*/) { update(1); }

CCShow* CCShow::create() { return made(new CCShow()); }
void CCShow::update(float) {
    if (m_pTarget) m_pTarget->setVisible(true);
}

CCHide* CCHide::create() { return made(new CCHide()); }
void CCHide::update(float) {
    if (m_pTarget) m_pTarget->setVisible(false);
}

CCToggleVisibility* CCToggleVisibility::create() { return made(new CCToggleVisibility()); }
void CCToggleVisibility::update(float) {
    // Depends on the current state, so a second run undoes the first, unlike show and hide.
    if (m_pTarget) m_pTarget->setVisible(!m_pTarget->isVisible());
}

CCRemoveSelf* CCRemoveSelf::create(bool cleanup) {
    CCRemoveSelf* a = made(new CCRemoveSelf());
    a->m_bCleanup = cleanup;
    return a;
}
void CCRemoveSelf::update(float) {
    if (m_pTarget) m_pTarget->removeFromParentAndCleanup(m_bCleanup);
}

CCFlipX* CCFlipX::create(bool x) {
    CCFlipX* a = made(new CCFlipX());
    a->m_bFlipX = x;
    return a;
}
void CCFlipX::update(float) {
    // The cast gives null both for a node without flip support and for a null target, so one test
    // covers both.
    if (CCFlipProtocol* f = dynamic_cast<CCFlipProtocol*>(m_pTarget)) f->setFlipX(m_bFlipX);
}

CCFlipY* CCFlipY::create(bool y) {
    CCFlipY* a = made(new CCFlipY());
    a->m_bFlipY = y;
    return a;
}
void CCFlipY::update(float) {
    if (CCFlipProtocol* f = dynamic_cast<CCFlipProtocol*>(m_pTarget)) f->setFlipY(m_bFlipY);
}

CCPlace* CCPlace::create(const CCPoint& position) {
    CCPlace* a = made(new CCPlace());
    a->m_tPosition = position;
    return a;
}
void CCPlace::update(float) {
    if (m_pTarget) m_pTarget->setPosition(m_tPosition);
}

// ---- calls

CCCallFunc::CCCallFunc() : m_pSelectorTarget(nullptr) {}

// Balances the retain in setTargetCallback. Until then the action keeps the callback object alive,
// and a callback object that also retains the action forms a cycle.
CCCallFunc::~CCCallFunc() { CC_SAFE_RELEASE(m_pSelectorTarget); }

CCCallFunc* CCCallFunc::create(CCObject* selectorTarget, SEL_CallFunc selector) {
    CCCallFunc* a = new CCCallFunc();
    a->initWithTarget(selectorTarget);
    a->m_pCallFunc = selector;
    return made(a);
}

bool CCCallFunc::initWithTarget(CCObject* selectorTarget) {
    setTargetCallback(selectorTarget);
    return true;
}

void CCCallFunc::setTargetCallback(CCObject* selectorTarget) {
    // Retain comes before release so that setting the same object again can't destroy it in
    // between.
    CC_SAFE_RETAIN(selectorTarget);
    CC_SAFE_RELEASE(m_pSelectorTarget);
    m_pSelectorTarget = selectorTarget;
}

void CCCallFunc::update(float) { execute(); }

void CCCallFunc::execute() {
    // In the subclasses m_pCallFunc stays null, which is why each of them has to override execute.
    if (m_pSelectorTarget && m_pCallFunc != nullptr) (m_pSelectorTarget->*m_pCallFunc)();
}

CCCallFuncN* CCCallFuncN::create(CCObject* selectorTarget, SEL_CallFuncN selector) {
    CCCallFuncN* a = new CCCallFuncN();
    a->initWithTarget(selectorTarget);
    a->m_pCallFuncN = selector;
    return made(a);
}

void CCCallFuncN::execute() {
    // Passes the node the action runs on, not the callback object.
    if (m_pSelectorTarget && m_pCallFuncN != nullptr) (m_pSelectorTarget->*m_pCallFuncN)(m_pTarget);
}

CCCallFuncND* CCCallFuncND::create(CCObject* selectorTarget, SEL_CallFuncND selector, void* data) {
    CCCallFuncND* a = new CCCallFuncND();
    a->initWithTarget(selectorTarget);
    a->m_pCallFuncND = selector;
    // A raw pointer that is neither retained nor freed here; the caller must keep it valid for as
    // long as the action can run.
    a->m_pData = data;
    return made(a);
}

void CCCallFuncND::execute() {
    if (m_pSelectorTarget && m_pCallFuncND != nullptr) (m_pSelectorTarget->*m_pCallFuncND)(m_pTarget, m_pData);
}

CCCallFuncO* CCCallFuncO::create(CCObject* selectorTarget, SEL_CallFuncO selector, CCObject* object) {
    CCCallFuncO* a = new CCCallFuncO();
    a->initWithTarget(selectorTarget);
    a->m_pCallFuncO = selector;
    // Retained by hand because the base class looks after the callback object alone; the
    // destructor below releases it.
    CC_SAFE_RETAIN(object);
    a->m_pObject = object;
    return made(a);
}

CCCallFuncO::~CCCallFuncO() { CC_SAFE_RELEASE(m_pObject); }

void CCCallFuncO::execute() {
    // The argument is the stored object, which may be null, and not the node.
    if (m_pSelectorTarget && m_pCallFuncO != nullptr) (m_pSelectorTarget->*m_pCallFuncO)(m_pObject);
}

NS_CC_END
