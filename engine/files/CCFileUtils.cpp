/*
 * Resolves resource names to paths under a bundle folder or a writable folder, and reads whole
 * files into memory. One instance, built on first request, holds both folders; its constructor
 * takes them from the environment or from fallbacks and creates the writable one. The instance
 * pointer has a mutex of its own, apart from the member mutex that guards the paths and the popup
 * switch. getFileData opens the path exactly as given, so a bundle name has to go through
 * fullPathFromRelativePath first.
 */
#include "engine/files/CCFileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include <unistd.h>

#include "engine/base/CCLog.h"
#include "engine/files/CCMessageBox.h"

NS_CC_BEGIN

namespace {

std::mutex g_instanceMutex;
std::unique_ptr<CCFileUtils> g_instance;

// An empty path becomes "/", the root, not the current folder; "a" becomes "a/" and "a/" stays as
// it is.
std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string defaultBundle() {
    std::string bundle = envOrEmpty("ZORVAN_BUNDLE");
    if (!bundle.empty()) return withSlash(bundle);
    std::error_code ec;
    // The link names the running binary, so /opt/game/run gives /opt/game/bundle/ whatever the
    // current folder is. Only the fallback below depends on the current folder.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "bundle/";
    return withSlash((exe.parent_path() / "bundle").string());
}

std::string defaultWritable() {
    std::string writable = envOrEmpty("ZORVAN_WRITABLE");
    // An empty variable counts as unset at each step. With only HOME=/home/u the result is
    // /home/u/.cache/zorvan/; with none of the three set it is /tmp/zorvan/.
    if (writable.empty()) {
        std::string cache = envOrEmpty("XDG_CACHE_HOME");
        if (cache.empty()) {
            std::string home = envOrEmpty("HOME");
            cache = home.empty() ? std::string("/tmp") : home + "/.cache";
        }
        writable = cache + "/zorvan";
    }
    return withSlash(writable);
}

void makeFolder(const std::string& path) {
    // The error_code form reports a failure instead of throwing, so the path stays in force even
    // when the folder couldn't be made.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) CCLog("can't create the folder %s: %s", path.c_str(), ec.message().c_str());
}

} // namespace

CCFileUtils::CCFileUtils() : m_bundle(defaultBundle()), m_writable(defaultWritable()) {
    makeFolder(m_writable);
}

// The lock covers creating and fetching the instance, not using it: the pointer is good only until
// purgeFileUtils().
CCFileUtils* CCFileUtils::sharedFileUtils() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance.reset(new CCFileUtils());
    return g_instance.get();
}

void CCFileUtils::purgeFileUtils() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    g_instance.reset();
}

std::string CCFileUtils::fullPathFromRelativePath(const char* pszRelativePath) {
    std::string name = pszRelativePath ? pszRelativePath : "";
    if (!name.empty() && name[0] == '/') return name;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bundle + name;
}

// "maps/a.tmx" with "b.png" gives "maps/b.png"; a relative file without a slash gives "b.png"
// alone. Null counts as empty, and no member is read, so no lock is taken.
std::string CCFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile) {
    std::string file = pszRelativeFile ? pszRelativeFile : "";
    std::string name = pszFilename ? pszFilename : "";
    std::string::size_type slash = file.rfind('/');
    return (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + name;
}

unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize) {
    // Zeroed first so that each early failure leaves 0 beside the null result.
    if (pSize) *pSize = 0;
    std::string path = pszFileName ? pszFileName : "";
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    std::error_code ec;
    // fopen succeeds on a folder on Linux; only regular files count as readable.
    FILE* fp = (!path.empty() && std::filesystem::is_regular_file(path, ec))
                   ? std::fopen(path.c_str(), pszMode ? pszMode : "rb")
                   : nullptr;
    bool ok = false;
    if (fp) {
        if (std::fseek(fp, 0, SEEK_END) == 0) {
            long end = std::ftell(fp);
            if (end >= 0 && std::fseek(fp, 0, SEEK_SET) == 0) {
                size = static_cast<unsigned long>(end);
                // One spare byte so that a zero-length file still yields a buffer.
                buffer = new unsigned char[size + 1];
                // The count actually read replaces the measured length, so a file that shrank in
                // between is returned with its true size.
                size = std::fread(buffer, 1, size, fp);
                ok = !std::ferror(fp);
            }
        }
        std::fclose(fp);
    }
    // Every failure meets here: no regular file, a failed open, seek or read. The buffer exists at
    // this point only when the read itself failed.
    if (!ok) {
        CC_SAFE_DELETE_ARRAY(buffer);
        size = 0;
        if (isPopupNotify()) {
            std::string msg = "Get data from file(" + path + ") failed!";
            CCMessageBox(msg.c_str(), "Notification");
        }
        return nullptr;
    }
    if (pSize) *pSize = size;
    return buffer;
}

bool CCFileUtils::isFileExist(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec) && access(path.c_str(), R_OK) == 0;
}

std::string CCFileUtils::getResourceDirectory() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bundle;
}

void CCFileUtils::setResourceDirectory(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bundle = withSlash(path);
}

std::string CCFileUtils::getWriteablePath() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writable;
}

void CCFileUtils::setWriteablePath(const std::string& path) {
    std::string writable = withSlash(path);
    // Made before the lock is taken, so disk work doesn't hold up threads asking for paths.
    makeFolder(writable);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writable = writable;
}

void CCFileUtils::setPopupNotify(bool bNotify) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_popupNotify = bNotify;
}

bool CCFileUtils::isPopupNotify() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_popupNotify;
}

NS_CC_END
