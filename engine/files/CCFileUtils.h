#pragma once
#include <mutex>
#include <string>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// Finds the application's files: the read-only bundle and the writable (caches) folder.
//
// The bundle is $ZORVAN_BUNDLE, else the folder "bundle" next to the running binary. The writable
// folder is $ZORVAN_WRITABLE, else $XDG_CACHE_HOME/zorvan/, else ~/.cache/zorvan/; it is created
// when missing. Both paths always end in "/". Tests set both explicitly.
class CCFileUtils {
public:
    static CCFileUtils* sharedFileUtils();
    // Drops the singleton; the next sharedFileUtils() reads the settings again.
    static void purgeFileUtils();

    // An absolute path is returned as it is; anything else is taken relative to the bundle.
    std::string fullPathFromRelativePath(const char* pszRelativePath);
    // The folder of pszRelativeFile (up to its last "/") followed by pszFilename.
    std::string fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);

    // Reads a whole file into a new[] buffer that the caller deletes with delete[]; *pSize gets its
    // length. Null (and *pSize 0) when the file can't be read; with popup notify on, an alert says so.
    unsigned char* getFileData(const char* pszFileName, const char* pszMode, unsigned long* pSize);

    bool isFileExist(const std::string& path);

    std::string getResourceDirectory();
    void setResourceDirectory(const std::string& path);
    std::string getWriteablePath();
    void setWriteablePath(const std::string& path);

    // The missing-file alert of getFileData; on by default.
    void setPopupNotify(bool bNotify);
    bool isPopupNotify();

private:
    CCFileUtils();

    std::mutex m_mutex;  // the download threads ask for paths too
    std::string m_bundle;
    std::string m_writable;
    bool m_popupNotify = true;
};

NS_CC_END
