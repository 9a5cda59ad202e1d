#pragma once

// Registers the hall's own room parts (the room cards and the quick-start button) in the hall's
// registry; the program does it at start-up, tests where they need them.
void RegisterHallRoomParts();
void UnregisterHallRoomParts();
