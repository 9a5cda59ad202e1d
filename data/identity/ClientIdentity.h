#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Who the client is at this moment, as the statistics and the signed web pages send it: the device
// id, the channel id and the signed-in user's id (0 before login). The data layer doesn't reach the
// global state, the device or the channel agent itself; the program registers a source at start
// that reads them.
// This game's number in the operator's services ("gameid").
constexpr int32_t kGameId = 1003;

struct ClientIdentity {
    std::string deviceId;
    int32_t agentId = 0;
    int32_t userId = 0;
};

using ClientIdentitySource = std::function<ClientIdentity()>;

// Registers the source (an empty one clears it). Main thread, at start.
void SetClientIdentitySource(ClientIdentitySource source);

// What the source gives now; with no source, an empty device id and both ids 0. Main thread.
ClientIdentity CurrentClientIdentity();
