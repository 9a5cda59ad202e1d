/*
 * Holds the parts of a request that need care with ownership: the copied body and the counted
 * reference to the callback target.
 */
#include "engine/network/CCHttpRequest.h"

NS_CC_EXT_BEGIN

CCHttpRequest::CCHttpRequest()
    : m_eRequestType(kHttpUnkown), m_pTarget(nullptr), m_pSelector(nullptr), m_pUserData(nullptr) {}

CCHttpRequest::~CCHttpRequest() { CC_SAFE_RELEASE(m_pTarget); }

void CCHttpRequest::setRequestData(const char* buffer, unsigned int len) {
    if (!buffer) len = 0;
    m_requestData.assign(buffer, buffer + len);
}

void CCHttpRequest::setResponseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncND selector) {
    // Retained first, so setting the same target again can't destroy it.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_pTarget);
    m_pTarget = target;
    m_pSelector = selector;
}

NS_CC_EXT_END
