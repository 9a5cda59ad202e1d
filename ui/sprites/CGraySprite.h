#pragma once
#include "engine/cocos2d.h"

// A sprite drawn in grey (the buttons' disabled picture). Its own program turns each texel into
// its luma and keeps its alpha; the vertex colour is not applied, so tint and opacity change
// nothing it draws.
class CGraySprite : public cocos2d::CCSprite {
public:
    static CGraySprite* create(const char* file);
    static CGraySprite* createWithSpriteFrameName(const char* name);

    // The grey fragment shader's source.
    static const char* const kFragmentShader;

    using cocos2d::CCSprite::initWithTexture;
    bool initWithTexture(cocos2d::CCTexture2D* texture, const cocos2d::CCRect& rect) override;
    void draw() override;
};
