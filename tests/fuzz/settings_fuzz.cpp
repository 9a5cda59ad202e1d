// The settings file (CCUserDefault): read at start-up from the writable folder, each key then read
// through the typed getters.
#include <string>

#include "engine/files/CCUserDefault.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/EngineFiles.h"

USING_NS_CC;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static testsupport::EngineFiles* files = new testsupport::EngineFiles();
    (void)files;
    fuzz::Input in(data, size);
    const std::string key = in.Bytes(in.Byte() % 16);
    CCUserDefault::purgeSharedUserDefault();
    fuzz::WriteFile(CCUserDefault::getXMLFilePath(), in.Rest());
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    for (const char* k : {key.c_str(), "sound", "RunGameCnt", ""}) {
        store->getBoolForKey(k);
        store->getIntegerForKey(k);
        store->getFloatForKey(k);
        store->getDoubleForKey(k);
        store->getStringForKey(k);
    }
    CCUserDefault::purgeSharedUserDefault();
    return 0;
}
