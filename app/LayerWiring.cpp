#include "app/LayerWiring.h"

#include "core/CGlobalData.h"
#include "core/device/CDevice.h"
#include "core/user/IUser.h"
#include "data/identity/ClientIdentity.h"
#include "include/Agent/IAgent.h"

void WireLayers(IAgent* agent) {
    CGlobalData::SetAgent(agent);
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
}

void UnwireLayers() {
    SetClientIdentitySource(nullptr);
    CGlobalData::SetAgent(nullptr);
}
