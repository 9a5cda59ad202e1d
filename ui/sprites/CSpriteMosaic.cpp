/*
 * Build ignores its description and returns null for each call.
 */
#include "ui/sprites/CSpriteMosaic.h"

USING_NS_CC;

CCNode* CSpriteMosaic::Build(const SpriteDesc&) { return nullptr; }
