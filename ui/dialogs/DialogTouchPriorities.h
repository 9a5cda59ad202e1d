#pragma once

// The touch priorities of the confirm dialogs, in one place (lower values are asked first).
namespace dialogs {

// Controls on a shade layer (which swallows at -128) must come before it.
const int kShadeControlPriority = -129;
// The in-game exit question's buttons come before the dialog's own -128 and any page below.
const int kExitConfirmButtonPriority = -210;

} // namespace dialogs
