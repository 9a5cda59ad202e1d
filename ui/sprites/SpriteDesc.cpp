/*
 * The constructor takes no imageName, so a kScale description needs it set afterwards.
 */
#include "ui/sprites/SpriteDesc.h"

SpriteDesc::SpriteDesc(int kind_, const std::vector<std::string>& pieceNames_, const cocos2d::CCSize& size_)
    : kind(kind_), pieceNames(pieceNames_), size(size_) {}
