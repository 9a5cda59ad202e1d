#pragma once
#include "engine/control/CCControl.h"

NS_CC_BEGIN
class CCSprite;
NS_CC_END

NS_CC_EXT_BEGIN

// A horizontal slider: a background track, a progress bar that grows from the left edge to the
// thumb, and the thumb. The control is as large as the track and anchored at its centre. A touch
// on the track (or within half a thumb beyond either end) moves the thumb there; dragging moves
// it on; every change of value sends CCControlEventValueChanged. Values run from the minimum
// (0) to the maximum (1) and are kept within the allowed range (by default the same).
class CCControlSlider : public CCControl {
public:
    CCControlSlider();
    ~CCControlSlider() override;
    static CCControlSlider* create(const char* bgFile, const char* progressFile, const char* thumbFile);
    static CCControlSlider* create(CCSprite* background, CCSprite* progress, CCSprite* thumb);
    // Takes the three sprites as children; false when one is missing.
    virtual bool initWithSprites(CCSprite* background, CCSprite* progress, CCSprite* thumb);

    virtual void setValue(float value);
    float getValue() const { return m_value; }
    virtual void setMinimumValue(float value);
    float getMinimumValue() const { return m_minimumValue; }
    virtual void setMaximumValue(float value);
    float getMaximumValue() const { return m_maximumValue; }
    void setMinimumAllowedValue(float value) { m_minimumAllowedValue = value; }
    float getMinimumAllowedValue() const { return m_minimumAllowedValue; }
    void setMaximumAllowedValue(float value) { m_maximumAllowedValue = value; }
    float getMaximumAllowedValue() const { return m_maximumAllowedValue; }
    void setEnabled(bool enabled) override;

    CCSprite* getBackgroundSprite() const { return m_pBackgroundSprite; }
    CCSprite* getProgressSprite() const { return m_pProgressSprite; }
    CCSprite* getThumbSprite() const { return m_pThumbSprite; }

    bool isTouchInside(CCTouch* touch) override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

protected:
    // The touch in the control's space, its x held within the track.
    CCPoint locationFromTouch(CCTouch* touch);
    float valueForLocation(const CCPoint& location) const;
    void sliderBegan(const CCPoint& location);
    void sliderMoved(const CCPoint& location);
    void sliderEnded();
    // Places the thumb and cuts the progress bar for the value.
    void needsLayout();

    float m_value;
    float m_minimumValue;
    float m_maximumValue;
    float m_minimumAllowedValue;
    float m_maximumAllowedValue;
    CCSprite* m_pThumbSprite;
    CCSprite* m_pProgressSprite;
    CCSprite* m_pBackgroundSprite;
};

NS_CC_EXT_END
