#pragma once
#include <string>

#include "data/stats/ICountPlayerNumber.h"

// The statistics reporter. Stateless: each report reads the client's identity (device, channel,
// user) and the build's endpoints and key when it is posted. A report made off the main thread is
// handed to the main thread whole and built there, so the global state and the engine's HTTP
// client are only touched on the main thread.
class CountPlayerNumberImpl : public ICountPlayerNumber {
public:
    // Made on first use (from any thread), never freed.
    static CountPlayerNumberImpl* GetInstance();

    void ReportEvent(int32_t cmdtype) override;
    void ReportEventInt(int32_t cmdtype, int32_t param) override;
    void ReportEventText(int32_t cmdtype, const char* param) override;
    void ReportAction(int32_t act, int32_t val) override;
    void ReportActionInt(int32_t act, int32_t val, int32_t param) override;
    void ReportActionText(int32_t act, int32_t val, const char* param) override;

    // The bodies as posted, from a payload such as "cmdtype=4&param=0". Main thread.
    static std::string EventBody(const std::string& payload);
    static std::string ActionBody(const std::string& payload);

private:
    // Build the body and post it to its endpoint, on the main thread.
    static void PostEvent(std::string payload);
    static void PostAction(std::string payload);
};
