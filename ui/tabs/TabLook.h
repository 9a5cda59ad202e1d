#pragma once
#include "engine/cocos2d.h"

// What the two tab families share: the look of a tab picture that is one file for both states,
// and the pair of labels that swap with the selection.
namespace tablook {

// The darker look of an inactive tab, on a selected picture made from the normal one.
const cocos2d::ccColor3B kInactiveTint = {180, 180, 180};

// Tints the node when it takes a colour.
void Tint(cocos2d::CCNode* node, const cocos2d::ccColor3B& colour);

// Adds both labels to the tab at its centre, above the tab's pictures.
void AddLabels(cocos2d::CCNode* tab, cocos2d::CCNode* selectedLabel, cocos2d::CCNode* normalLabel);

// Shows the label of the state and hides the other, when the tab has both.
void ShowLabels(cocos2d::CCNode* selectedLabel, cocos2d::CCNode* normalLabel, bool selected);

} // namespace tablook
