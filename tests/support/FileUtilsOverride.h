#pragma once
#include <string>

namespace testsupport {

// Points the engine's file utilities at the given bundle and writable folders (both ending in "/"),
// turns the missing-file alert on and clears its record; the previous folders and alert setting come
// back at the end.
class FileUtilsOverride {
public:
    FileUtilsOverride(const std::string& bundle, const std::string& writable);
    ~FileUtilsOverride();
    FileUtilsOverride(const FileUtilsOverride&) = delete;
    FileUtilsOverride& operator=(const FileUtilsOverride&) = delete;

private:
    std::string m_oldBundle;
    std::string m_oldWritable;
    bool m_oldPopup;
};

} // namespace testsupport
