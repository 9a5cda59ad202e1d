#pragma once
#include <string>

#include "data/config/IConfigManager.h"

// Copies "appconfig.xml" into the user-default store when it is built (registry type 7) and reads
// the values back from there, so a key stays set after a later file drops it.
class CConfigManager : public IConfigManager {
public:
    CConfigManager();

    int GetInt(const char* key, int defaultValue) override;
    bool GetBool(const char* key, bool defaultValue) override;
    float GetFloat(const char* key, float defaultValue) override;
    std::string GetString(const char* key, const std::string& defaultValue) override;

    void Load();
    // 1 when the file was read (whether or not it named any key); 0 when it can't be read, has no
    // root, or asks for a newer client than this one, and then nothing is stored.
    static int Parse(const std::string& path);
};
