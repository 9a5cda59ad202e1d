#include "app/BackgroundWork.h"

#include "core/net/CClientSocket.h"
#include "data/download/HttpDownloader.h"
#include "engine/network/CCHttpClient.h"

void StopBackgroundWork() {
    // Downloads first: a listener may still queue work for the other two.
    HttpDownloader::CancelAll();
    cocos2d::extension::CCHttpClient::destroyInstance();
    CClientSocket::GetInstance()->Stop();
}
