/*
 * Turns events and actions into "name=value" bodies and posts them. Each report method formats the
 * part that depends on its arguments; PostEvent or PostAction then carries that text to the main
 * thread, where the identity fields are put in front and CHttpPack sends the result. A report that
 * had to wait therefore carries the user and address in force when it runs, not when it was made.
 */
#include "data/stats/CountPlayerNumberImpl.h"

#include <utility>

#include "data/identity/ClientIdentity.h"
#include "data/settings/BuildSettings.h"
#include "data/stats/CHttpPack.h"
#include "data/stats/MainThreadQueue.h"

namespace {

const int kClientType = 1;
const int kOs = 1;

// Null becomes empty text, since building a std::string from a null pointer is undefined.
std::string Text(const char* param) { return param ? param : ""; }

// Code 19 with param "7" gives "cmdtype=19&param=7".
std::string EventPayload(int32_t cmdtype, const std::string& param) {
    return "cmdtype=" + std::to_string(cmdtype) + "&param=" + param;
}

std::string ActionPayload(int32_t act, int32_t val, const std::string& param) {
    return "act=" + std::to_string(act) + "&val=" + std::to_string(val) + "&param=" + param;
}

} // namespace

CountPlayerNumberImpl* CountPlayerNumberImpl::GetInstance() {
    // Initialization of a local static is thread-safe, so threads racing on the first call get the
    // same object.
    static CountPlayerNumberImpl* instance = new CountPlayerNumberImpl();
    return instance;
}

// The payload is only formatted here, on the caller's thread; the rest waits for the main thread.
void CountPlayerNumberImpl::ReportEvent(int32_t cmdtype) { PostEvent(EventPayload(cmdtype, "0")); }

void CountPlayerNumberImpl::ReportEventInt(int32_t cmdtype, int32_t param) {
    PostEvent(EventPayload(cmdtype, std::to_string(param)));
}

void CountPlayerNumberImpl::ReportEventText(int32_t cmdtype, const char* param) {
    // The text is copied into the payload before this returns, so param need only stay valid
    // during the call.
    PostEvent(EventPayload(cmdtype, Text(param)));
}

void CountPlayerNumberImpl::ReportAction(int32_t act, int32_t val) { PostAction(ActionPayload(act, val, "0")); }

void CountPlayerNumberImpl::ReportActionInt(int32_t act, int32_t val, int32_t param) {
    PostAction(ActionPayload(act, val, std::to_string(param)));
}

void CountPlayerNumberImpl::ReportActionText(int32_t act, int32_t val, const char* param) {
    PostAction(ActionPayload(act, val, Text(param)));
}

// Values go in as they are, without percent-encoding: the service reads them that way.
std::string CountPlayerNumberImpl::EventBody(const std::string& payload) {
    // One copy of the identity serves the whole body, so its device, channel and user belong
    // together.
    const ClientIdentity who = CurrentClientIdentity();
    return "tjkey=" + GetBuildSettings().statsKey + "&uuid=" + who.deviceId + "&gameid=" + std::to_string(kGameId) +
           "&agentid=" + std::to_string(who.agentId) + "&clienttype=" + std::to_string(kClientType) +
           "&userid=" + std::to_string(who.userId) + "&" + payload;
}

// Differs from the event body in its field names: the device id goes out as "sn" instead of
// "uuid", "os" takes the place of "clienttype", and no statistics key is sent.
std::string CountPlayerNumberImpl::ActionBody(const std::string& payload) {
    const ClientIdentity who = CurrentClientIdentity();
    return "sn=" + who.deviceId + "&gameid=" + std::to_string(kGameId) + "&agentid=" + std::to_string(who.agentId) +
           "&os=" + std::to_string(kOs) + "&userid=" + std::to_string(who.userId) + "&" + payload;
}

void CountPlayerNumberImpl::PostEvent(std::string payload) {
    RunOnMainThread([payload = std::move(payload)] {
        // Post calls RunOnMainThread again, but this already runs on the main thread, so the
        // request goes out at once and not a frame later.
        CHttpPack::GetInstance()->Post(GetBuildSettings().statsEventUrl, EventBody(payload));
    });
}

void CountPlayerNumberImpl::PostAction(std::string payload) {
    RunOnMainThread([payload = std::move(payload)] {
        CHttpPack::GetInstance()->Post(GetBuildSettings().statsActionUrl, ActionBody(payload));
    });
}
