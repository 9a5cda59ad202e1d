/*
 * Shows the gold toast and reads the i32 at the start of a message body; a failed read has already
 * been logged here, so a caller only has to return.
 */
#include "app/login/HallHandlerSupport.h"

#include "core/PacketReader.h"
#include "ui/overlay/CTopTip.h"

USING_NS_CC;

namespace hallhandlers {

namespace {
const ccColor3B kToastColour = {255, 215, 0};
}

void ShowGoldToast(CCNode* parent, const char* text) {
    // Without a parent there is no toast, which lets callers pass a layer pointer unchecked.
    if (parent) CTopTip::Show(text, parent, kToastColour, "public_toptip.png");
}

void LogDropped(uint16_t mainCmd, uint16_t subCmd, uint16_t length) {
    CCLog("hall: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
}

bool ReadLeadingI32(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length, int32_t& out) {
    PacketReader reader(body, size_t{length});
    if (reader.ReadI32(out)) return true;
    LogDropped(mainCmd, subCmd, length);
    return false;
}

} // namespace hallhandlers
