#pragma once
#include <cstdint>

#include "ui/windows/CBaseView.h"

class CButton;

// The end of the table's timed match: "恭喜您获得第 N 名" with the prize won (its icon and its
// name or amount) and an OK button. It closes on the button or by itself 10 s after it was built.
// It sends nothing.
class CMatchPrizeDlg : public CBaseView {
public:
    static constexpr float kCloseSeconds = 10.0f;
    static constexpr size_t kPrizeRecordSize = 16;

    // The prize record as the match result brings it: i32 kind, i32 amount, i32 item id, 4 bytes
    // not read, little-endian.
    struct Prize {
        int32_t kind = 0;
        int32_t amount = 0;
        int32_t itemId = 0;
        // Reads the 16-byte record; false, and out untouched, when fewer bytes are given.
        static bool Read(const uint8_t* data, size_t length, Prize& out);
    };

    // Null when the dialog panel can't be made.
    static CMatchPrizeDlg* create(int32_t rank, const Prize& prize);
    ~CMatchPrizeDlg() override = default;

    virtual bool Build(int32_t rank, const Prize& prize);
    void OnOk(cocos2d::CCObject* sender);
    void OnTimeUp(float dt);

    cocos2d::CCLabelTTF* GetRankLabel() const { return m_pRankLabel; }
    cocos2d::CCSprite* GetIconFrame() const { return m_pIconFrame; }
    cocos2d::CCSprite* GetIcon() const { return m_pIcon; }
    cocos2d::CCLabelTTF* GetPrizeLabel() const { return m_pPrizeLabel; }
    CButton* GetOkButton() const { return m_pOk; }

private:
    CMatchPrizeDlg() = default;
    void Remove();

    cocos2d::CCLabelTTF* m_pRankLabel = nullptr;
    cocos2d::CCSprite* m_pIconFrame = nullptr;
    cocos2d::CCSprite* m_pIcon = nullptr;
    cocos2d::CCLabelTTF* m_pPrizeLabel = nullptr;
    CButton* m_pOk = nullptr;
};
