/*
 * Holds one picture as 8-bit RGBA rows without padding, filled from a PNG file, PNG bytes or raw
 * pixels, and writes it out as a PNG. Both init methods clear the old picture first, so a failed
 * load leaves the image empty. decodePng stores pixels, size and alpha flag together, only after
 * the whole picture is decoded. Saving relies on m_data holding width * height * 4 bytes whenever
 * it isn't empty.
 */
#include "engine/image/CCImage.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <png.h>

#include "engine/base/CCLog.h"
#include "engine/files/CCFileUtils.h"

NS_CC_BEGIN

// libpng's simplified interface does its own error recovery (no longjmp reaches this code) and
// converts every colour type, bit depth, palette and transparency chunk to the format asked for.

CCImage::CCImage() {}

void CCImage::clear() {
    m_data.clear();
    m_width = m_height = 0;
    m_hasAlpha = false;
}

bool CCImage::initWithImageFile(const char* strPath, EImageFormat imageType) {
    clear();
    if (imageType != kFmtPng) return false;
    unsigned long size = 0;
    // getFileData hands over a new[] buffer; the array form of unique_ptr frees it with delete[]
    // on each return.
    std::unique_ptr<unsigned char[]> data(CCFileUtils::sharedFileUtils()->getFileData(strPath, "rb", &size));
    if (!data) return false;
    return decodePng(data.get(), size);
}

bool CCImage::initWithImageData(const void* pData, int nDataLen, EImageFormat eFmt, int nWidth, int nHeight,
                                int nBitsPerComponent) {
    clear();
    if (!pData || nDataLen <= 0) return false;
    if (eFmt == kFmtPng) return decodePng(static_cast<const unsigned char*>(pData), static_cast<size_t>(nDataLen));
    if (eFmt != kFmtRawData || nBitsPerComponent != 8 || nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSide ||
        nHeight > kMaxSide) {
        return false;
    }
    // Widened before multiplying, so the product isn't computed in int. A 2x2 picture needs 16
    // bytes; fewer are refused and extra ones ignored.
    size_t need = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4;
    if (static_cast<size_t>(nDataLen) < need) return false;
    const unsigned char* p = static_cast<const unsigned char*>(pData);
    m_data.assign(p, p + need);
    m_width = nWidth;
    m_height = nHeight;
    // Set for raw data without looking at the alpha bytes.
    m_hasAlpha = true;
    return true;
}

bool CCImage::decodePng(const unsigned char* data, size_t len) {
    png_image image;
    // libpng wants the structure zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, len)) {
        CCLog("can't read the PNG: %s", image.message);
        return false;
    }
    // The size is known from the header alone, so an oversized picture is refused before its pixel
    // buffer is allocated.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxSide) ||
        image.height > static_cast<png_uint_32>(kMaxSide)) {
        CCLog("PNG of %ux%u refused", image.width, image.height);
        png_image_free(&image);
        return false;
    }
    // Read before the next line overwrites the format with one that has the alpha flag: an RGB
    // file gives false, though its pixels are stored with four bytes.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // The macro works from image.format, so the format has to be set first; a 2x3 picture takes 24
    // bytes.
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        CCLog("can't decode the PNG: %s", image.message);
        png_image_free(&image);
        return false;
    }
    // From here on nothing can fail, so the members change together.
    m_data.swap(pixels);
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    m_hasAlpha = alpha;
    return true;
}

bool CCImage::saveToFile(const char* pszFilePath, bool bIsToRGB) {
    if (!pszFilePath || m_data.empty()) return false;
    std::vector<unsigned char> rgb;
    const unsigned char* pixels = m_data.data();
    // Alpha is dropped, not blended: (10, 20, 30, 0) is saved as (10, 20, 30).
    if (bIsToRGB) {
        rgb.resize(static_cast<size_t>(m_width) * m_height * 3);
        for (size_t i = 0, n = static_cast<size_t>(m_width) * m_height; i < n; ++i) {
            std::memcpy(&rgb[i * 3], &m_data[i * 4], 3);
        }
        pixels = rgb.data();
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = bIsToRGB ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // The first 0 asks for no conversion to 8 bits, as the samples already are; the second means
    // rows without padding.
    if (!png_image_write_to_file(&image, pszFilePath, 0, pixels, 0, nullptr)) {
        CCLog("can't write the PNG %s: %s", pszFilePath, image.message);
        return false;
    }
    return true;
}

NS_CC_END
