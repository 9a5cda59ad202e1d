#pragma once
#include <vector>

#include "engine/base/CCObject.h"
#include "engine/base/ccTypes.h"

NS_CC_BEGIN

class CCTexture2D;

// A texture and a list of quads drawn from it (atlas nodes and their labels keep their glyphs
// here). The capacity is how many quads are set aside; the total is how many are in use.
class CCTextureAtlas : public CCObject {
public:
    // Null when the picture can't be loaded.
    static CCTextureAtlas* create(const char* file, unsigned int capacity);
    static CCTextureAtlas* createWithTexture(CCTexture2D* texture, unsigned int capacity);

    CCTextureAtlas();
    ~CCTextureAtlas() override;
    bool initWithFile(const char* file, unsigned int capacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    // Sets the quad at the index; the total grows to include it. Indices beyond the capacity are
    // ignored.
    void updateQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    void insertQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    void removeQuadAtIndex(unsigned int index);
    void removeAllQuads() { m_quads.clear(); }
    // Never below the quads in use, which are kept.
    bool resizeCapacity(unsigned int capacity);

    unsigned int getTotalQuads() const { return static_cast<unsigned int>(m_quads.size()); }
    unsigned int getCapacity() const { return m_uCapacity; }
    CCTexture2D* getTexture() const { return m_pTexture; }
    void setTexture(CCTexture2D* texture);
    ccV3F_C4B_T2F_Quad* getQuads() { return m_quads.empty() ? nullptr : m_quads.data(); }
    const std::vector<ccV3F_C4B_T2F_Quad>& quads() const { return m_quads; }

private:
    std::vector<ccV3F_C4B_T2F_Quad> m_quads;
    unsigned int m_uCapacity;
    CCTexture2D* m_pTexture;
};

NS_CC_END
