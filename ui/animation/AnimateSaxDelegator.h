#pragma once
#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "ui/animation/AnimationRecord.h"
#include "ui/animation/AnimationTables.h"

// Loads frame animations from the small XML files beside the sprite sheets:
//
//   <anything>
//     <plist>sheet.plist</plist>            (relative to the animation file, any number)
//     <animation>
//       <name>...</name> <delay>0.1</delay> <flipX>true</flipX> <flipY>false</flipY>
//       <spriteFrame>frame_0.png</spriteFrame> ...
//     </animation> ...
//   </anything>
//
// Loading adds the sheets' frames to the sprite-frame cache and one animation per description to
// the animation cache; unloading takes them out again. As a SAX delegate it is the parse of one file.
// Main thread only.
class AnimateSaxDelegator : public cocos2d::CCSAXDelegator {
public:
    enum State {
        kStateNone = 0,
        kStatePlist = 1,
        kStateAnimation = 2,
        kStateName = 3,
        kStateDelay = 4,
        kStateFlipX = 5,
        kStateFlipY = 6,
        kStateSpriteFrame = 7,
    };

    AnimateSaxDelegator();

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    const std::vector<std::string>& plists() const { return m_plists; }
    const std::vector<AnimationRecord>& animations() const { return m_animations; }

    // The process-wide tables, created empty on first use.
    static AnimationTables& GetTables();
    // Loads the file even when it was loaded before (its animations are then replaced). A file that
    // can't be read is still recorded, with nothing in it.
    static void LoadFile(const char* file);
    static bool IsFileLoaded(const char* file);
    // Null when the animation cache has no animation of that name.
    static cocos2d::CCAnimate* CreateAnimate(const char* name);
    // Sets the sprite's flips as the file said, then plays the animation; null as CreateAnimate.
    static cocos2d::CCSequence* CreateAnimationAction(const char* name);
    // Drops the file's sprite frames and animations; nothing for a file never loaded.
    static void UnloadFile(const char* file);

private:
    // Applies the text gathered for the current element: expat may hand one text over in pieces.
    void flushText();

    int m_nState;
    std::string m_text;
    std::vector<std::string> m_plists;
    std::vector<AnimationRecord> m_animations;
};
