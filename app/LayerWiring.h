#pragma once

class IAgent;

// What the lower layers can't reach themselves and the program registers at start: the channel
// agent for the global state and who the client is for the statistics and signed pages.
void WireLayers(IAgent* agent);

// Drops both again (shutdown), so that nothing made later brings the global state back.
void UnwireLayers();
