#pragma once
#include <string>
#include <vector>

#include "engine/cocos2d.h"

// A plain description of a built sprite, made into a node by CSprite::Create.
struct SpriteDesc {
    enum Kind {
        kMosaic = 0,
        kScale = 1,      // imageName scaled to size
        kNineGrid = 2,   // exactly nine pieceNames, in the nine-piece order
        kEarButton = 3,  // pieceNames[0] the middle, pieceNames[1] the ear
    };

    SpriteDesc(int kind, const std::vector<std::string>& pieceNames, const cocos2d::CCSize& size);

    int kind;
    std::string imageName;
    std::vector<std::string> pieceNames;
    cocos2d::CCSize size;
};
