#pragma once

// Told by the agent when the channel login has finished. Only OnAgentLogin is ever called; the
// other four slots exist for channels that report more and do nothing here.
class IAgentCallBack {
public:
    virtual void OnAgentLogin() = 0;
    virtual void OnAgentReserved1() {}
    virtual void OnAgentReserved2() {}
    virtual void OnAgentReserved3() {}
    virtual void OnAgentReserved4() {}

protected:
    virtual ~IAgentCallBack() = default;
};
