#pragma once
#include "engine/nodes/CCNodeRGBA.h"
#include "engine/view/CCRenderer.h"

NS_CC_BEGIN

class CCGLProgram;
class CCTexture2D;
class CCTextureAtlas;

// A node drawn as quads of a tile map: a picture cut into items of a fixed size, counted in rows
// (items per row = picture width / item width). Subclasses fill the quads in updateAtlasValues;
// draw hands the quads in use to the renderer.
class CCAtlasNode : public CCNodeRGBA {
public:
    // Null when the tile map can't be loaded.
    static CCAtlasNode* create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                               unsigned int itemsToRender);

    CCAtlasNode();
    ~CCAtlasNode() override;
    bool initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                          unsigned int itemsToRender);
    bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    // Fills the quads; the base has none to fill.
    virtual void updateAtlasValues() {}

    CCTextureAtlas* getTextureAtlas() const { return m_pTextureAtlas; }
    CCTexture2D* getTexture();
    unsigned int getQuadsToDraw() const { return m_uQuadsToDraw; }
    void setQuadsToDraw(unsigned int quads) { m_uQuadsToDraw = quads; }
    unsigned int getItemsPerRow() const { return m_uItemsPerRow; }
    unsigned int getItemsPerColumn() const { return m_uItemsPerColumn; }
    unsigned int getItemWidth() const { return m_uItemWidth; }
    unsigned int getItemHeight() const { return m_uItemHeight; }

    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    void setBlendFunc(const ccBlendFunc& blendFunc) { m_tBlendFunc = blendFunc; }
    const ccBlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    void setShaderProgram(CCGLProgram* program);
    CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }

    void draw() override;

protected:
    // The vertex colour of every quad: the shown colour and opacity, the colour scaled by the
    // opacity when opacity modifies RGB.
    ccColor4B quadColor() const;
    // Gives every quad in use the vertex colour.
    void updateQuadColors();

    unsigned int m_uItemsPerRow;
    unsigned int m_uItemsPerColumn;
    unsigned int m_uItemWidth;
    unsigned int m_uItemHeight;
    CCTextureAtlas* m_pTextureAtlas;
    bool m_bIsOpacityModifyRGB;
    ccBlendFunc m_tBlendFunc;
    unsigned int m_uQuadsToDraw;
    CCGLProgram* m_pShaderProgram;
};

NS_CC_END
