/*
 * Gives a data test its own writable and bundle folders and writes files into them. The override
 * is built from both paths, so it relies on the TempDir members being declared, and thus
 * constructed, before it.
 */
#include "tests/support/DataFolders.h"

#include <fstream>


namespace testsupport {

namespace {

std::string writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return path;
}

} // namespace

DataFolders::DataFolders() : m_override(bundle(), writable()) {}

std::string DataFolders::writeWritable(const std::string& name, const std::string& content) const {
    return writeFile(m_writable.file(name), content);
}

std::string DataFolders::writeBundle(const std::string& name, const std::string& content) const {
    return writeFile(m_bundle.file(name), content);
}

} // namespace testsupport
