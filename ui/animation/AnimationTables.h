#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/animation/AnimationRecord.h"

// What the animation loader has loaded, for the whole process. Files are keyed by the name their
// caller gave.
struct AnimationTables {
    // Every loaded file's animations; a later definition of a name replaces the earlier one.
    std::map<std::string, AnimationRecord> animationsByName;
    std::map<std::string, std::vector<std::string>> plistsByFile;
    std::map<std::string, std::set<std::string>> animationNamesByFile;
};
