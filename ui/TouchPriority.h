#pragma once
#include "engine/menu/CCMenu.h"

// The touch priorities of the program's screens; the dispatcher asks lower values first.
namespace TouchPriority {
// Pages, dialogs, windows, buttons, rows and scroll views: the engine menu's own priority.
constexpr int kScreen = -128;
// Controls on a shade layer: the shade registers after its children at kScreen, so they sit below.
constexpr int kOnShade = -129;
// The busy overlay: asked before every page, dialog and control, and blocks them all.
constexpr int kBusy = -150;
// The connecting overlay, unless its owner lowers it.
constexpr int kConnecting = -180;
// The exit-confirm dialog's buttons, reachable over the connecting overlay.
constexpr int kExitConfirm = -210;
// The table's quick-chat panel over the table: its VIP button, list, list rows, bubbles, the panel
// itself and its tabs, each asked before the one before it.
constexpr int kQuickChatVip = -151;
constexpr int kQuickChatList = -152;
constexpr int kQuickChatListRows = -153;
constexpr int kQuickChatBubble = -154;
constexpr int kQuickChat = -155;
constexpr int kQuickChatTabs = -156;

static_assert(kScreen == cocos2d::kCCMenuHandlerPriority, "screens share the engine menu's priority");
} // namespace TouchPriority
