#pragma once

class IAgent;

// Connects the layers below to the login layer at start-up: CGlobalData's hall scene factory (a
// fresh CCLoginLayer::scene), its error box and its payment-polling stop, and the channel agent's
// hooks (the login scene, the platform-login-done flag, the busy overlay) when it is built on
// CAgentBase. The agent also becomes CGlobalData's agent. Main thread.
void InstallLoginHooks(IAgent* agent);
// Sets every one of them back to nothing (shutdown, and tests between cases).
void RemoveLoginHooks(IAgent* agent);
