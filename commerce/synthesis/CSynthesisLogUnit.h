#pragma once
#include "data/locallog/LocalLogEntries.h"
#include "engine/cocos2d.h"

// One line of the synthesis log tab: "[合成]  合成  " and the recipe's name, the outcome and the
// date at UTC+8.
class CSynthesisLogUnit : public cocos2d::CCNode {
public:
    // Null when the recipe table does not know the record's recipe.
    static CSynthesisLogUnit* create(const SynthesisLogEntry& record);

private:
    bool initWithRecord(const SynthesisLogEntry& record);
};
