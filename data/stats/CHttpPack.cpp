/*
 * Wraps the engine's HTTP client in a single call that sends a text body, moving the work to the
 * main thread when the caller is elsewhere.
 */
#include "data/stats/CHttpPack.h"

#include "data/stats/MainThreadQueue.h"
#include "engine/network/CCHttpClient.h"
#include "engine/network/CCHttpRequest.h"

CHttpPack* CHttpPack::GetInstance() {
    // Kept by its creation reference for the whole run.
    static CHttpPack* instance = [] {
        CHttpPack* pack = new CHttpPack();
        pack->init();
        return pack;
    }();
    return instance;
}

void CHttpPack::Post(const std::string& url, const std::string& body) {
    // Both strings are captured by copy, because the work may run after the caller's own have
    // gone.
    RunOnMainThread([url, body] {
        cocos2d::extension::CCHttpRequest* request = new cocos2d::extension::CCHttpRequest();
        request->setUrl(url.c_str());
        request->setRequestType(cocos2d::extension::CCHttpRequest::kHttpPost);
        request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
        cocos2d::extension::CCHttpClient::getInstance()->send(request);
        // Gives up the reference that new created; without this each post would leak a request.
        request->release();
    });
}
