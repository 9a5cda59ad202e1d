// The animation XML (the files beside the sprite sheets), through the SAX parser into the delegate
// that gathers the sheets, animations, delays, flips and frame names.
#include "engine/sax/CCSAXParser.h"
#include "ui/animation/AnimateSaxDelegator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AnimateSaxDelegator delegator;
    cocos2d::CCSAXParser parser;
    if (!parser.init("UTF-8")) return 0;
    parser.setDelegator(&delegator);
    parser.parse(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    return 0;
}
