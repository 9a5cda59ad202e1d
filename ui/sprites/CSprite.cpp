/*
 * Chooses a builder by the description's kind and returns the node it builds. The builder is
 * destroyed when Create returns, so a node must not keep a pointer to it; CSprite's virtual
 * destructor makes that deletion correct for the derived builders.
 */
#include "ui/sprites/CSprite.h"

#include <memory>

#include "ui/sprites/CSprite9Grids.h"
#include "ui/sprites/CSpriteEarButton.h"
#include "ui/sprites/CSpriteMosaic.h"
#include "ui/sprites/CSpriteScale.h"
#include "ui/sprites/SpriteDesc.h"

USING_NS_CC;

CCNode* CSprite::Create(const SpriteDesc& description) {
    std::unique_ptr<CSprite> builder;
    switch (description.kind) {
    case SpriteDesc::kMosaic: builder.reset(new CSpriteMosaic()); break;
    case SpriteDesc::kScale: builder.reset(new CSpriteScale()); break;
    case SpriteDesc::kNineGrid: builder.reset(new CSprite9Grids()); break;
    case SpriteDesc::kEarButton: builder.reset(new CSpriteEarButton()); break;
    default: return nullptr;
    }
    return builder->Build(description);
}
