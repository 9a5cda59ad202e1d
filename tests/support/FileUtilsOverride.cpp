/*
 * Swaps the shared file utilities' folders and alert setting for the life of an object, then puts
 * the old values back. Since each object saves what it found, nested ones must end in reverse
 * order.
 */
#include "tests/support/FileUtilsOverride.h"

#include "engine/files/CCFileUtils.h"
#include "engine/files/CCMessageBox.h"

namespace testsupport {

FileUtilsOverride::FileUtilsOverride(const std::string& bundle, const std::string& writable) {
    cocos2d::CCFileUtils* fu = cocos2d::CCFileUtils::sharedFileUtils();
    // The old values must be read before the setters below replace them.
    m_oldBundle = fu->getResourceDirectory();
    m_oldWritable = fu->getWriteablePath();
    m_oldPopup = fu->isPopupNotify();
    fu->setResourceDirectory(bundle);
    fu->setWriteablePath(writable);
    fu->setPopupNotify(true);
    cocos2d::CCMessageBoxClearHistory();
}

FileUtilsOverride::~FileUtilsOverride() {
    cocos2d::CCFileUtils* fu = cocos2d::CCFileUtils::sharedFileUtils();
    fu->setResourceDirectory(m_oldBundle);
    fu->setWriteablePath(m_oldWritable);
    fu->setPopupNotify(m_oldPopup);
    // Alerts raised during the override must not show up in the next test's record.
    cocos2d::CCMessageBoxClearHistory();
}

} // namespace testsupport
