#pragma once
// The audio engine is included by its own name, as on the phone.
#include "engine/audio/SimpleAudioEngine.h"
