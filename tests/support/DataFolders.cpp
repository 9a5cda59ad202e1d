#include "support/DataFolders.h"

#include <fstream>

#include "files/CCFileUtils.h"
#include "files/CCMessageBox.h"

namespace testsupport {

namespace {

std::string writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return path;
}

} // namespace

DataFolders::DataFolders() {
    cocos2d::CCFileUtils* fu = cocos2d::CCFileUtils::sharedFileUtils();
    m_oldBundle = fu->getResourceDirectory();
    m_oldWritable = fu->getWriteablePath();
    m_oldPopup = fu->isPopupNotify();
    fu->setResourceDirectory(bundle());
    fu->setWriteablePath(writable());
    fu->setPopupNotify(true);
    cocos2d::CCMessageBoxClearHistory();
}

DataFolders::~DataFolders() {
    cocos2d::CCFileUtils* fu = cocos2d::CCFileUtils::sharedFileUtils();
    fu->setResourceDirectory(m_oldBundle);
    fu->setWriteablePath(m_oldWritable);
    fu->setPopupNotify(m_oldPopup);
    cocos2d::CCMessageBoxClearHistory();
}

std::string DataFolders::writeWritable(const std::string& name, const std::string& content) const {
    return writeFile(m_writable.file(name), content);
}

std::string DataFolders::writeBundle(const std::string& name, const std::string& content) const {
    return writeFile(m_bundle.file(name), content);
}

} // namespace testsupport
