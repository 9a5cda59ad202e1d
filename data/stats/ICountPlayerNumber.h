#pragma once
#include <cstdint>

// Usage reports to the operator's statistics service: events (cmdtype, with a parameter) and
// actions (act and val, with a parameter). Sent and forgotten: no answer is read, nothing is
// retried or stored. Callable from any thread; the report is built and posted on the main thread.
class ICountPlayerNumber {
public:
    virtual void ReportEvent(int32_t cmdtype) = 0;
    virtual void ReportEventInt(int32_t cmdtype, int32_t param) = 0;
    virtual void ReportEventText(int32_t cmdtype, const char* param) = 0;
    virtual void ReportAction(int32_t act, int32_t val) = 0;
    virtual void ReportActionInt(int32_t act, int32_t val, int32_t param) = 0;
    virtual void ReportActionText(int32_t act, int32_t val, const char* param) = 0;
    virtual ~ICountPlayerNumber() {}
};
