#pragma once

// Registers the hall's own pages with the hall's page registry: the notice and its check, the
// settings dialog and the activity, help and ranking web pages. Unregister takes them away again.
void RegisterHallScreens();
void UnregisterHallScreens();
