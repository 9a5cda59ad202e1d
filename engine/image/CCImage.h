#pragma once
#include <string>
#include <vector>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// A decoded picture: RGBA8 pixels, straight (not premultiplied) alpha, rows top to bottom.
// PNG only; every PNG colour type and bit depth is read as RGBA8.
class CCImage {
public:
    enum EImageFormat { kFmtPng = 1, kFmtRawData = 2 };

    // Sides above this are refused before anything is allocated.
    static const int kMaxSide = 8192;

    CCImage();

    // False (and the image left empty) for a missing, truncated or corrupt file; never aborts.
    bool initWithImageFile(const char* strPath, EImageFormat imageType = kFmtPng);
    bool initWithImageData(const void* pData, int nDataLen, EImageFormat eFmt = kFmtPng, int nWidth = 0,
                           int nHeight = 0, int nBitsPerComponent = 8);

    // Writes a PNG (RGBA, or RGB when bIsToRGB); false when the file can't be written.
    bool saveToFile(const char* pszFilePath, bool bIsToRGB = false);

    unsigned char* getData() { return m_data.empty() ? nullptr : m_data.data(); }
    int getDataLen() const { return static_cast<int>(m_data.size()); }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool hasAlpha() const { return m_hasAlpha; }
    bool isPremultipliedAlpha() const { return false; }
    int getBitsPerComponent() const { return 8; }

private:
    bool decodePng(const unsigned char* data, size_t len);
    void clear();

    std::vector<unsigned char> m_data;
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
};

NS_CC_END
