#include "app/login/LoginHooks.h"

#include "app/login/CCLoginLayer.h"
#include "core/CGlobalData.h"
#include "include/Agent/CAgentBase.h"
#include "ui/overlay/CCLoadingShadowLayer.h"

USING_NS_CC;

namespace {

const int kBusyZ = 11;
const uint16_t kChargeUpdateMain = 2;  // 2/15: has the recharge arrived? No body.
const uint16_t kChargeUpdateSub = 15;

// The agent's busy overlay goes on the current hall scene, else on the table screen.
CCNode* BusyTarget() {
    CGlobalData* global = CGlobalData::GetInstance();
    return global->GetHallLayer() ? global->GetHallLayer() : global->GetTableLayer();
}

void ShowBusy(const char* text, float seconds) {
    CCNode* target = BusyTarget();
    if (!target) return;
    // One at a time: HideBusy removes one child of the tag, so a second would stay for good.
    target->removeChildByTag(CAgentBase::kBusyTag, true);
    CCLoadingShadowLayer* busy = CCLoadingShadowLayer::create();
    if (!busy) return;
    busy->SetText(text);
    target->addChild(busy, kBusyZ, CAgentBase::kBusyTag);
    if (seconds > 0.0f) busy->RemoveAfter(seconds);
}

void HideBusy() {
    CCNode* target = BusyTarget();
    if (target && target->getChildByTag(CAgentBase::kBusyTag)) target->removeChildByTag(CAgentBase::kBusyTag, true);
}

void OpenErrorBox(const char* text) {
    if (CCLoginLayer* login = CCLoginLayer::Current()) {
        // The login step that failed had put up the connecting overlay, which swallows every
        // touch: the box must be tappable.
        login->removeChildByTag(CCLoginLayer::kBusyTag, true);
        login->ShowErrorBox(text);
    } else {
        CCLog("login: no hall for the error box: %s", text ? text : "");
    }
}

} // namespace

void InstallLoginHooks(IAgent* agent) {
    CGlobalData::SetHallSceneFactory([] { return CCLoginLayer::scene(); });
    CGlobalData::SetErrorBoxOpener(OpenErrorBox);
    CGlobalData::SetAgent(agent);
    if (!agent) {
        CGlobalData::SetPayPollingStopper(nullptr);
        return;
    }
    // A lost connection is marked on the worker; CGlobalData::Update runs this on the main thread.
    CGlobalData::SetPayPollingStopper([agent] { agent->StopPayPolling(); });

    AgentHooks hooks;
    hooks.enterLoginScene = [] {
        CGlobalData::GetInstance()->SetState(CGlobalData::kStateStarted);
        if (CCScene* scene = CCLoginLayer::scene()) CCDirector::sharedDirector()->replaceScene(scene);
    };
    hooks.platformLoginDone = [] { CGlobalData::GetInstance()->SetPlatformLoginDone(1); };
    hooks.showBusy = ShowBusy;
    hooks.hideBusy = HideBusy;
    hooks.sendChargeUpdate = [] { CGlobalData::GetInstance()->SendCmd(kChargeUpdateMain, kChargeUpdateSub); };
    hooks.showErrorBox = OpenErrorBox;
    if (CAgentBase* base = dynamic_cast<CAgentBase*>(agent)) base->SetHooks(hooks);
}

void RemoveLoginHooks(IAgent* agent) {
    CGlobalData::SetHallSceneFactory(nullptr);
    CGlobalData::SetErrorBoxOpener(nullptr);
    CGlobalData::SetPayPollingStopper(nullptr);
    CGlobalData::SetAgent(nullptr);
    if (CAgentBase* base = dynamic_cast<CAgentBase*>(agent)) base->SetHooks(AgentHooks());
}
