/*
 * Binds four hall parts to methods of the hall handed in at run time. The lambdas capture nothing,
 * so one registration serves whichever hall runs them.
 */
#include "hall/lobby/HallBarParts.h"

#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallPages.h"

void RegisterHallBarParts() {
    SetHallPartAction(HallPart::kBottomBar, [](CCGameHallView& hall) { hall.CreateBottomBar(); });
    SetHallPartAction(HallPart::kMissionStrip, [](CCGameHallView& hall) { hall.RebuildMissionStrip(); });
    SetHallPartAction(HallPart::kGuideHand, [](CCGameHallView& hall) { hall.StartGuide(); });
    SetHallPartAction(HallPart::kReleaseGuide, [](CCGameHallView& hall) { hall.ReleaseGuideHand(); });
}
