#pragma once
#include <string>

#include "tests/support/FileUtilsOverride.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// Points the engine's file utilities at a fresh writable folder AND a fresh, empty bundle, so that a
// data test sees exactly the files it writes. The missing-file alert is on and its record cleared;
// the previous folders and alert setting come back at the end.
class DataFolders {
public:
    DataFolders();
    DataFolders(const DataFolders&) = delete;
    DataFolders& operator=(const DataFolders&) = delete;

    // Both folders end in "/".
    std::string writable() const { return m_writable.path() + "/"; }
    std::string bundle() const { return m_bundle.path() + "/"; }

    // Writes a file into the folder (replacing any) and returns its full path.
    std::string writeWritable(const std::string& name, const std::string& content) const;
    std::string writeBundle(const std::string& name, const std::string& content) const;

private:
    TempDir m_writable;
    TempDir m_bundle;
    FileUtilsOverride m_override;
};

} // namespace testsupport
