/*
 * Binds the room-card and quick-start parts to the hall's own methods. Unregistering stores empty
 * actions, after which RunHallPart() skips both parts and returns false.
 */
#include "hall/lobby/HallRoomParts.h"

#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallPages.h"

void RegisterHallRoomParts() {
    SetHallPartAction(HallPart::kRoomCards, [](CCGameHallView& hall) { hall.CreateRoomCards(); });
    SetHallPartAction(HallPart::kQuickStart, [](CCGameHallView& hall) { hall.CreateQuickStartButton(); });
}

void UnregisterHallRoomParts() {
    SetHallPartAction(HallPart::kRoomCards, nullptr);
    SetHallPartAction(HallPart::kQuickStart, nullptr);
}
