#pragma once
#include <string>

#include "data/IManagerInterface.h"

// The operator's switches from "appconfig.xml", kept in the engine's user-default store.
class IConfigManager : public IManagerInterface {
public:
    virtual int GetInt(const char* key, int defaultValue) = 0;
    // "true" is true, any other stored text false; defaultValue when the key was never stored.
    virtual bool GetBool(const char* key, bool defaultValue) = 0;
    virtual float GetFloat(const char* key, float defaultValue) = 0;
    virtual std::string GetString(const char* key, const std::string& defaultValue) = 0;
    virtual ~IConfigManager() {}
};
