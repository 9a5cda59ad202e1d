#pragma once

class CSprite9Grid;

// The standard dialog panel: a 9-slice frame of width x height, anchor (0.5, 0.5), with a
// translucent brown title bar across its top and, when titleImage is given, that picture on the
// bar. Style 0 is the frame "bg9grid_1_" with margins of 15, style 1 "bg9grid_2_" with margins of
// 23. Null for any other style or when the frame can't be made; a missing title bar or title
// picture is left out.
CSprite9Grid* CreateDialogPanel(const char* titleImage, int width, int height, int style);

// The panel's four margins for a style (0 or 1); 0 for any other.
int DialogPanelMargin(int style);
