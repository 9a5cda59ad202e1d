#pragma once
#include <map>
#include <mutex>
#include <string>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// The settings store: key/value pairs kept as text in "UserDefault.xml" in the writable folder.
// Typed getters parse the text and give the default when the key is absent. Changes stay in memory
// until flush(), which replaces the file atomically (a crash leaves the old file or the new one).
class CCUserDefault {
public:
    static CCUserDefault* sharedUserDefault();
    // Writes pending changes and drops the store; the next sharedUserDefault() reads the file again
    // (from the writable folder in force then).
    static void purgeSharedUserDefault();
    // The store's file in the current writable folder.
    static std::string getXMLFilePath();
    static bool isXMLFileExist();

    bool getBoolForKey(const char* pKey, bool defaultValue = false);
    int getIntegerForKey(const char* pKey, int defaultValue = 0);
    float getFloatForKey(const char* pKey, float defaultValue = 0.0f);
    double getDoubleForKey(const char* pKey, double defaultValue = 0.0);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue = "");

    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);

    void flush();

private:
    explicit CCUserDefault(const std::string& path);
    ~CCUserDefault();
    void load();
    bool find(const char* pKey, std::string* value);
    void set(const char* pKey, const std::string& value);
    bool writeFile();

    std::mutex m_mutex;
    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
};

NS_CC_END
