#pragma once

// Registers the hall's bottom bar, mission strip and guide hand as the hall's parts (HallPages.h):
// kBottomBar, kMissionStrip, kGuideHand and kReleaseGuide. Called once at start-up.
void RegisterHallBarParts();
