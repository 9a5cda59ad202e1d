#pragma once
#include "engine/cocos2d.h"

// Pictures whose texture repeats across a larger area, and the plain three-piece bar.

// How a tiled picture repeats.
enum TileMode {
    kTileBoth = 0,
    kTileHorizontal = 1,  // vertical wrap clamped to the edge
    kTileVertical = 2,    // horizontal wrap clamped to the edge
};

// A sprite of the file showing the texture rectangle (0, 0, width, height), anchored at (0, 0). A
// mode outside TileMode leaves the texture's sampling as it is. Null when the file can't be loaded.
// A negative side is taken as 0.
cocos2d::CCSprite* CreateTiledSprite(const char* file, const cocos2d::CCSize& size, int mode);

// Linear filtering with the given wraps; the texture is shared, so this holds for every sprite of
// the picture. The engine refuses a repeating wrap on a side that is not a power of two.
void SetTileParameters(cocos2d::CCSprite* sprite, GLuint wrapS, GLuint wrapT);

// Left piece, a middle repeated horizontally over middleWidth, right piece, all anchored at (0, 0)
// in an empty sprite of their total size. Null when a piece can't be loaded.
cocos2d::CCSprite* CreateThreePieceBar(const char* leftFile, const char* rightFile, const char* middleFile,
                                       float middleWidth);
