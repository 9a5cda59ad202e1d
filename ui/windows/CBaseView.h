#pragma once
#include "ui/windows/CWnd.h"

// A window on the standard dialog panel (a 9-slice frame with a title bar and an optional title
// picture). The settings dialog, the match prize dialog, the synthesis dialog and the daily
// sign-in view derive from it and call Create from their own init.
class CBaseView : public CWnd {
public:
    // Runs the dialog base's init; margins 15 for style 0, 23 for style 1; the panel at the screen
    // centre at scale 0 (it pops in on enter) and the content node in it. False, with nothing
    // added, when the panel can't be made (any style but 0 and 1, or missing frame art).
    virtual bool Create(const char* titleImage, int width, int height, int style);

protected:
    CBaseView() = default;
};
