#pragma once
#include <string>
#include <vector>

#include "engine/network/CCHttpRequest.h"

NS_CC_EXT_BEGIN

// The answer to one CCHttpRequest. Succeeded means the transfer finished and the server answered
// 200; otherwise the error buffer says what went wrong.
class CCHttpResponse : public cocos2d::CCObject {
public:
    // Keeps the request alive.
    explicit CCHttpResponse(CCHttpRequest* request);
    ~CCHttpResponse() override;

    CCHttpRequest* getHttpRequest() const { return m_pHttpRequest; }
    bool isSucceed() const { return m_succeed; }
    std::vector<char>* getResponseData() { return &m_responseData; }
    std::vector<char>* getResponseHeader() { return &m_responseHeader; }
    int getResponseCode() const { return m_responseCode; }
    const char* getErrorBuffer() const { return m_errorBuffer.c_str(); }

    void setSucceed(bool value) { m_succeed = value; }
    void setResponseData(std::vector<char>* data) { m_responseData = data ? *data : std::vector<char>(); }
    void setResponseHeader(std::vector<char>* data) { m_responseHeader = data ? *data : std::vector<char>(); }
    void setResponseCode(int value) { m_responseCode = value; }
    void setErrorBuffer(const char* value) { m_errorBuffer = value ? value : ""; }

private:
    CCHttpRequest* m_pHttpRequest;
    bool m_succeed;
    std::vector<char> m_responseData;
    std::vector<char> m_responseHeader;
    int m_responseCode;
    std::string m_errorBuffer;
};

NS_CC_EXT_END
