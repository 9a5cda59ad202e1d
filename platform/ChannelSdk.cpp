/*
 * Holds one replaceable package pointer, which it does not own, and falls back to the desktop
 * package while that is null.
 */
#include "platform/ChannelSdk.h"

#include "platform/DesktopChannelSdk.h"

namespace platform {

namespace {
ChannelSdk*& Installed() {
    static ChannelSdk* sdk = nullptr;
    return sdk;
}
} // namespace

ChannelSdk* GetChannelSdk() { return Installed() ? Installed() : DesktopChannelSdk::GetInstance(); }

void SetChannelSdk(ChannelSdk* sdk) { Installed() = sdk; }

} // namespace platform
