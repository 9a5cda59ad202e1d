/*
 * Keeps one process-wide table of page factories and part actions, indexed by enum value, together
 * with the speaker functions. The setters overwrite a slot, and storing an empty function clears
 * it. MakeHallPage() and RunHallPart() test the slot first, log and give up when it is empty, and
 * otherwise call a copy of what it holds.
 */
#include "hall/lobby/HallPages.h"

#include <array>
#include <utility>

#include "engine/cocos2d.h"

USING_NS_CC;

namespace {

const char* const kPageNames[] = {"activities", "recharge", "shop",     "synthesis", "rank",    "roulette",
                                  "help",       "personal", "settings", "notice",    "daily sign", "speaker"};
const char* const kPartNames[] = {"room cards", "quick start", "bottom bar", "mission strip", "guide hand",
                                  "release guide", "table list", "room list", "return", "check notice"};
// These stop the build when a name is missing or extra, but they can't see a wrong order: a new
// enum value needs its name at the same position in the array.
static_assert(sizeof kPageNames / sizeof kPageNames[0] == static_cast<size_t>(HallPage::kCount), "page names");
static_assert(sizeof kPartNames / sizeof kPartNames[0] == static_cast<size_t>(HallPart::kCount), "part names");

struct Registry {
    std::array<HallPageFactory, static_cast<size_t>(HallPage::kCount)> pages;
    std::array<HallPartAction, static_cast<size_t>(HallPart::kCount)> parts;
    HallSpeakerOps speaker;
};

// The table is built on the first call, so registration works however early in start-up it
// happens.
Registry& Get() {
    static Registry registry;
    return registry;
}

size_t Index(HallPage page) { return static_cast<size_t>(page); }
size_t Index(HallPart part) { return static_cast<size_t>(part); }
// The cast to an unsigned type turns a negative value into a huge index, so this single comparison
// rejects values on both sides of the range, kCount included.
bool Valid(HallPage page) { return Index(page) < Index(HallPage::kCount); }
bool Valid(HallPart part) { return Index(part) < Index(HallPart::kCount); }

} // namespace

void SetHallPageFactory(HallPage page, HallPageFactory factory) {
    if (Valid(page)) Get().pages[Index(page)] = std::move(factory);
}

bool HasHallPageFactory(HallPage page) { return Valid(page) && static_cast<bool>(Get().pages[Index(page)]); }

CCNode* MakeHallPage(HallPage page, CCGameHallView& hall, const HallPageRequest& request) {
    if (!HasHallPageFactory(page)) {
        CCLog("hall: no %s page registered, nothing opens", Valid(page) ? kPageNames[Index(page)] : "such");
        return nullptr;
    }
    const HallPageFactory factory = Get().pages[Index(page)];  // it may replace its own registration
    CCNode* node = factory(hall, request);
    if (!node) CCLog("hall: the %s page can't be made", kPageNames[Index(page)]);
    return node;
}

void SetHallPartAction(HallPart part, HallPartAction action) {
    if (Valid(part)) Get().parts[Index(part)] = std::move(action);
}

bool HasHallPartAction(HallPart part) { return Valid(part) && static_cast<bool>(Get().parts[Index(part)]); }

bool RunHallPart(HallPart part, CCGameHallView& hall) {
    if (!HasHallPartAction(part)) {
        CCLog("hall: no %s part registered, skipped", Valid(part) ? kPartNames[Index(part)] : "such");
        return false;
    }
    // A copy: the action may replace its own registration.
    const HallPartAction action = Get().parts[Index(part)];
    action(hall);
    return true;
}

void SetHallSpeakerOps(HallSpeakerOps ops) { Get().speaker = std::move(ops); }

// This refers to the live table, so a later SetHallSpeakerOps() or ClearHallRegistry() changes
// what the caller sees. Either function may be empty and has to be tested before it is called.
const HallSpeakerOps& GetHallSpeakerOps() { return Get().speaker; }

void ClearHallRegistry() { Get() = Registry(); }
