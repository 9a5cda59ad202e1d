#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace cocos2d {
class CCNode;
}
class CCGameHallView;

// The one registry through which the hall reaches the pages it opens and the parts of itself that
// other folders (or later work) build: each registers its factory or action at start-up
// (app/LayerWiring.cpp for pages of other screen folders). A page or part that nobody registered
// makes the hall operation that needs it do nothing; that is logged, once per call.
//
// Main thread only.

// Pages and dialogs that the hall adds as its children.
enum class HallPage {
    kActivities,    // the activity web page
    kRecharge,      // the recharge page; its close callback is the hall's OnChargeViewClosed
    kShop,
    kSynthesis,
    kRank,          // the ranking web page
    kRoulette,      // the roulette; its close callback is the hall's OnRouletteClosed
    kHelp,          // the help web page
    kPersonalInfo,  // mode 1 from the bars, 0 from the head photo
    kSettings,
    kNotice,        // path: the notice file
    kDailySign,
    kSpeaker,       // the loudspeaker strip of the hall, in the speaker group
    kCount
};

// What one page is made with; the fields that a page does not use stay at their defaults.
struct HallPageRequest {
    int mode = 0;
    std::string path;
};

// Builds the page (autoreleased, not yet added) or returns null when it can't be made. The hall
// adds it; the factory may set the page's callbacks to the hall's operations.
using HallPageFactory = std::function<cocos2d::CCNode*(CCGameHallView& hall, const HallPageRequest& request)>;

void SetHallPageFactory(HallPage page, HallPageFactory factory);
bool HasHallPageFactory(HallPage page);
// The page, or null (logged) when no factory is registered or the factory made none.
cocos2d::CCNode* MakeHallPage(HallPage page, CCGameHallView& hall, const HallPageRequest& request = {});

// Steps of the hall that its own later parts carry out, on the hall they are given.
enum class HallPart {
    kRoomCards,     // builds the room cards into the main group
    kQuickStart,    // builds the quick-start button into the main group
    kBottomBar,     // builds the bottom button bar into the main group
    kMissionStrip,  // rebuilds the mission strip
    kGuideHand,     // shows the queued guide hints (the guide timer fired with a user)
    kReleaseGuide,  // removes the guide nodes
    kTableList,     // shows the member tables of the room just entered
    kRoomList,      // brings the room cards back from the member tables
    kReturn,        // the return arrow was tapped
    kCheckNotice,   // opens the login notice when it is new
    kCount
};

using HallPartAction = std::function<void(CCGameHallView& hall)>;

void SetHallPartAction(HallPart part, HallPartAction action);
bool HasHallPartAction(HallPart part);
// Runs the action; false (logged) when none is registered.
bool RunHallPart(HallPart part, CCGameHallView& hall);

// The loudspeaker strip's two entry points, on the node its page factory made.
struct HallSpeakerOps {
    std::function<void(cocos2d::CCNode* speaker, const char* text, int32_t colour)> addMessage;
    std::function<void(cocos2d::CCNode* speaker, int32_t count)> setSpeakerCount;
};
void SetHallSpeakerOps(HallSpeakerOps ops);
const HallSpeakerOps& GetHallSpeakerOps();

// Forgets every registration (shutdown, and tests between cases).
void ClearHallRegistry();
