// Each XML file loader, over one file: the first byte picks the loader, the rest is the file as a
// download or a damaged disk may leave it in the writable folder (or, for Agent.xml, the bundle).
#include <string>

#include "data/config/CConfigManager.h"
#include "data/config/CSoundMatchStateMgr.h"
#include "data/config/CTipTextMgr.h"
#include "data/item/ItemManager.h"
#include "data/level/LevelManager.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/mission/MissionManager.h"
#include "data/quickchat/QuickChatManager.h"
#include "data/server/ServerManager.h"
#include "data/synthesis/CSynthesisManager.h"
#include "data/vip/VipManager.h"
#include "data/website/CWebsiteMgr.h"
#include "engine/files/CCFileUtils.h"
#include "include/Agent/CAgent.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/FileUtilsOverride.h"
#include "tests/support/TempDir.h"

namespace {

// Members are built in declaration order, so both temporary folders must stand above files, which
// takes their paths in its initialiser.
struct Folders {
    testsupport::TempDir bundle;
    testsupport::TempDir writable;
    testsupport::FileUtilsOverride files{bundle.path() + "/", writable.path() + "/"};
};

// Popup notification is turned off on each call, before the caller runs a loader, so that setting
// holds for every input.
Folders& Shared() {
    static Folders* folders = new Folders();  // for the process: the loaders keep no path
    cocos2d::CCFileUtils::sharedFileUtils()->setPopupNotify(false);
    return *folders;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Folders& folders = Shared();
    fuzz::Input in(data, size);
    const uint8_t which = in.Byte();
    const std::string file = in.Rest();
    // Replaces the previous input's file of that name, since WriteFile truncates. Each case must
    // call it before its loader runs.
    auto put = [&](const char* name) { fuzz::WriteFile(folders.writable.file(name), file); };

    // Empty input yields which 0 and an empty file, so it reaches the item loader.
    switch (which % 13) {
    // Nothing is called on the temporary, so its constructor is the one chance to read the file
    // just written. The same holds for the other bare constructor calls below.
    case 0: put("item.xml"); ItemManager(); break;
    case 1: put("UserLevel.xml"); LevelManager(); break;
    case 2: put("mission.xml"); MissionManager(); break;
    case 3: put("QuickChat.xml"); QuickChatManager(); break;
    case 4: put("synthesis.xml"); CSynthesisManager(); break;
    case 5: put("vip.xml"); VipManager(); break;
    case 6: put("phoneServer2.xml"); ServerManager().Parse(folders.writable.file("phoneServer2.xml")); break;
    case 7: put("appconfig.xml"); CConfigManager::Parse(folders.writable.file("appconfig.xml")); break;
    case 8:
        put("SoundMatch.xml");
        // An instance left from before would not show this input's file, so it is dropped first.
        // The second destroy leaves none behind.
        CSoundMatchStateMgr::DestroyInstance();
        CSoundMatchStateMgr::GetInstance();
        CSoundMatchStateMgr::DestroyInstance();
        break;
    case 9:
        put("TipText.xml");
        CTipTextMgr::DestroyInstance();
        CTipTextMgr::GetInstance();
        CTipTextMgr::DestroyInstance();
        break;
    case 10:
        put("WebsiteMgr.xml");
        CWebsiteMgr::DestroyInstance();
        CWebsiteMgr::GetInstance();
        CWebsiteMgr::DestroyInstance();
        break;
    case 11: {
        static const char* const kLogs[] = {"speaker.xml", "itemLog.xml", "person_log.xml", "synthesis_log.xml"};
        // The high bits pick the log: bytes 11, 24, 37 and 50 all give 11 modulo 13, and their
        // upper halves 0, 1, 2 and 3 select the four names in order. The user number 7 must match
        // the one given to LoadForUser.
        put((CLocalLogMgr::FileName(7, kLogs[(which >> 4) % 4])).c_str());
        CLocalLogMgr logs(folders.writable.path() + "/");
        logs.LoadForUser(7);
        break;
    }
    case 12:
        // Written directly because put reaches only the writable folder. The agent is not
        // destroyed between inputs here, unlike the singletons above.
        fuzz::WriteFile(folders.bundle.file("Agent.xml"), file);
        CAgent::GetInstance()->LoadConfig();
        break;
    }
    return 0;
}
