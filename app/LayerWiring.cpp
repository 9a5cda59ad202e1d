#include "app/LayerWiring.h"

#include "app/login/CCLoginLayer.h"
#include "app/login/LoginHooks.h"
#include "commerce/rewards/CCGetGiftView.h"
#include "core/CGlobalData.h"
#include "core/device/CDevice.h"
#include "core/rewards/GiftViewHook.h"
#include "core/user/IUser.h"
#include "data/identity/ClientIdentity.h"
#include "hall/lobby/HallRoomParts.h"
#include "hall/lobby/HallScreenSeams.h"
#include "include/Agent/IAgent.h"
#include "table/scene/CTabelScene.h"
#include "ui/TouchPriority.h"

void WireLayers(IAgent* agent) {
    CGlobalData::SetAgent(agent);
    InstallLoginHooks(agent);
    CCLoginLayer::SetTableSceneFactory([] { return CTabelScene::scene(); });
    SetClientIdentitySource([agent] {
        ClientIdentity who;
        const char* id = CDevice::GetInstance()->GetDeviceId();
        who.deviceId = id ? id : "";
        who.agentId = agent ? agent->GetAgentId() : 0;
        CGlobalData* g = CGlobalData::GetInstance();
        IUser* user = g->HasUser() ? g->GetUser() : nullptr;
        who.userId = user ? user->GetUserId() : 0;
        return who;
    });
    // The hall's and the table's gift messages open the commerce popup.
    SetGiftViewFactory([](const std::vector<RewardEntry>& rewards) -> cocos2d::CCNode* {
        return CCGetGiftView::create(rewards, TouchPriority::kScreen);
    });
    // The hall's room cards; a tapped room is reached through the login layer's room login.
    RegisterHallRoomParts();
    GetHallScreenSeams().connectRoomServer = [] {
        if (CCLoginLayer* login = CCLoginLayer::Current()) login->ConnectToServer(0, 0);
    };
}

void UnwireLayers() {
    GetHallScreenSeams().connectRoomServer = nullptr;
    UnregisterHallRoomParts();
    SetGiftViewFactory(nullptr);
    SetClientIdentitySource(nullptr);
    CCLoginLayer::SetTableSceneFactory(nullptr);
    RemoveLoginHooks(CGlobalData::GetAgent());
    CGlobalData::SetAgent(nullptr);
}
