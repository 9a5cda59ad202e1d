#pragma once
#include <string>
#include <vector>

#include "engine/base/CCObject.h"

NS_CC_EXT_BEGIN

// One HTTP request for CCHttpClient: address, method, body, headers, and who gets the answer.
// Fill it in before send; the client copies what it needs then, so later changes don't reach the
// request already sent.
class CCHttpRequest : public cocos2d::CCObject {
public:
    typedef enum {
        kHttpGet,
        kHttpPost,
        kHttpUnkown,
    } HttpRequestType;

    CCHttpRequest();
    ~CCHttpRequest() override;

    void setRequestType(HttpRequestType type) { m_eRequestType = type; }
    HttpRequestType getRequestType() const { return m_eRequestType; }

    void setUrl(const char* url) { m_sUrl = url ? url : ""; }
    const char* getUrl() const { return m_sUrl.c_str(); }

    // The POST body, copied (it may hold zeros).
    void setRequestData(const char* buffer, unsigned int len);
    char* getRequestData() { return m_requestData.empty() ? nullptr : m_requestData.data(); }
    int getRequestDataSize() const { return static_cast<int>(m_requestData.size()); }

    void setTag(const char* tag) { m_sTag = tag ? tag : ""; }
    const char* getTag() const { return m_sTag.c_str(); }

    // Not owned; handed back with the answer.
    void setUserData(void* data) { m_pUserData = data; }
    void* getUserData() const { return m_pUserData; }

    // The answer goes to (target->*selector)(client, response) on the main thread, during a frame.
    // The first argument is the client as the engine passes it (not a node: don't use it as one),
    // the second the CCHttpResponse. The request keeps the target alive until it is gone.
    void setResponseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncND selector);
    cocos2d::CCObject* getTarget() const { return m_pTarget; }
    cocos2d::SEL_CallFuncND getSelector() const { return m_pSelector; }

    // Whole header lines, such as "Content-Type: text/plain".
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    std::vector<std::string> getHeaders() const { return m_headers; }

private:
    HttpRequestType m_eRequestType;
    std::string m_sUrl;
    std::vector<char> m_requestData;
    std::string m_sTag;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFuncND m_pSelector;
    void* m_pUserData;
    std::vector<std::string> m_headers;
};

NS_CC_EXT_END
