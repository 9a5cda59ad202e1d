/*
 * Chooses which copy of a data file is read and turns XML files into documents. DataFilePath tries
 * the writable folder before the bundle. The ready flag is atomic and stands apart: the path and
 * loading functions here don't check it.
 */
#include "data/DataFile.h"

#include <atomic>

#include <tinyxml.h>

#include "engine/base/CCLog.h"
#include "engine/files/CCFileUtils.h"
#include "engine/files/XmlText.h"

USING_NS_CC;

std::string WritableFilePath(const std::string& name) {
    std::string folder = CCFileUtils::sharedFileUtils()->getWriteablePath();
    std::string::size_type slash = folder.rfind('/');
    // Without a slash in the folder only the name is left; "/a/b" and "x" give "/a/x".
    return (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) + name;
}

std::string BundleFilePath(const std::string& name) {
    return CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(name.c_str());
}

namespace {
std::atomic<bool> g_resourcesReady{false};
} // namespace

void SetResourcesReady(bool ready) { g_resourcesReady = ready; }
bool AreResourcesReady() { return g_resourcesReady; }

std::string DataFilePath(const std::string& name) {
    std::string writable = WritableFilePath(name);
    if (CCFileUtils::sharedFileUtils()->isFileExist(writable)) return writable;
    return BundleFilePath(name);
}

bool LoadXmlFile(const std::string& path, TiXmlDocument& doc, bool alertWhenMissing) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // The alert switch belongs to the shared file object, so its old value is put back right after
    // the read, before any return.
    bool oldNotify = files->isPopupNotify();
    if (!alertWhenMissing) files->setPopupNotify(false);
    unsigned long size = 0;
    unsigned char* data = files->getFileData(path.c_str(), "rb", &size);
    if (!alertWhenMissing) files->setPopupNotify(oldNotify);
    if (!data) return false;

    const bool parsed = ParseXmlText(doc, reinterpret_cast<const char*>(data), size, path.c_str());
    // Released whether or not the parse succeeded; the error report below must not use these
    // bytes.
    delete[] data;
    if (!parsed) {
        // A file the XML library refuses (a repeated attribute, a broken tag) would otherwise leave
        // its table silently empty. A file nested too deep is refused and logged by ParseXmlText.
        if (doc.Error()) CCLog("Parse \"%s\" failed: %s (row %d, col %d)", path.c_str(), doc.ErrorDesc(), doc.ErrorRow(),
              doc.ErrorCol());
        return false;
    }
    // Text without an element can parse without error, so a true result also promises a root.
    return doc.RootElement() != nullptr;
}
