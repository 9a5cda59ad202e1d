#pragma once
#include <string>

#include "tests/support/FileUtilsOverride.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// Points the engine's file utilities at the generated bundle and at a fresh writable folder, turns
// the missing-file alert on and clears the alert record; the previous paths are restored at the end.
class EngineFiles {
public:
    EngineFiles();
    EngineFiles(const EngineFiles&) = delete;
    EngineFiles& operator=(const EngineFiles&) = delete;

    // The writable folder, ending in "/".
    std::string writable() const { return m_dir.path() + "/"; }
    std::string writableFile(const std::string& name) const { return m_dir.file(name); }
    // The generated bundle, ending in "/".
    static std::string bundle();

private:
    TempDir m_dir;
    FileUtilsOverride m_override;
};

} // namespace testsupport
