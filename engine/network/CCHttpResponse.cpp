/*
 * Ties a response to its request: the constructor retains it, the destructor releases it.
 */
#include "engine/network/CCHttpResponse.h"

NS_CC_EXT_BEGIN

CCHttpResponse::CCHttpResponse(CCHttpRequest* request)
    : m_pHttpRequest(request), m_succeed(false), m_responseCode(0) {
    CC_SAFE_RETAIN(m_pHttpRequest);
}

CCHttpResponse::~CCHttpResponse() { CC_SAFE_RELEASE(m_pHttpRequest); }

NS_CC_EXT_END
