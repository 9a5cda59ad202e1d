#pragma once
#include <string>
#include <vector>

#include "tests/ui/BasesFixture.h"
#include "engine/SimpleAudioEngine.h"

namespace controls {

// Click sounds played since the last clear.
inline int ClickSounds() {
    int n = 0;
    for (const CocosDenshion::AudioEvent& e : CocosDenshion::SimpleAudioEngine::history()) {
        if (e.op == "playEffect" && e.path == "btnSound.mp3" && !e.loop) ++n;
    }
    return n;
}

inline bool SameColour(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline cocos2d::ccColor3B ColourOf(cocos2d::CCNode* node) {
    return dynamic_cast<cocos2d::CCRGBAProtocol*>(node)->getColor();
}

// The engine fixture with a clean audio history and the sizes of the tests' own pictures.
class ControlsTest : public bases::BasesTest {
protected:
    ControlsTest() { CocosDenshion::SimpleAudioEngine::clearHistory(); }
    ~ControlsTest() override { CocosDenshion::SimpleAudioEngine::clearHistory(); }

    // A picture of one colour (0xRRGGBBAA), for snapshots where the pieces must be told apart.
    std::string colouredPicture(const std::string& name, int w, int h, uint32_t rgba) {
        std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = rgba >> 24;
            pixels[i + 1] = (rgba >> 16) & 0xFF;
            pixels[i + 2] = (rgba >> 8) & 0xFF;
            pixels[i + 3] = rgba & 0xFF;
        }
        cocos2d::CCImage image;
        image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), cocos2d::CCImage::kFmtRawData, w,
                                h, 8);
        const std::string path = pics.path(name);
        image.saveToFile(path.c_str());
        return path;
    }
};

} // namespace controls
