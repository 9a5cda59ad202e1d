/*
 * Resolves the name through the engine before testing it; null or empty gives 0.
 */
#include "core/util/FileUtil.h"

#include "engine/files/CCFileUtils.h"

int FileExists(const char* name) {
    if (!name || !*name) return 0;
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    return files->isFileExist(files->fullPathFromRelativePath(name)) ? 1 : 0;
}
