/*
 * Builds the override from the fixed bundle path and the already constructed temporary folder.
 */
#include "tests/support/EngineFiles.h"


namespace testsupport {

EngineFiles::EngineFiles() : m_override(bundle(), writable()) {}

std::string EngineFiles::bundle() { return std::string(ZORVAN_TEST_BUNDLE) + "/"; }

} // namespace testsupport
