#pragma once
#include <string>
#include <vector>

// One animation described by an animation file.
struct AnimationRecord {
    std::string name;   // key in the engine's animation cache and the loader's table
    float delay = 0;    // seconds per frame
    bool flipX = false;
    bool flipY = false;
    std::vector<std::string> frameNames;  // sprite-frame names in playing order
};
