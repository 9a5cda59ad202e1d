/*
 * Shows a scaled frame in the middle of the screen with a code field, a redeem button and a close
 * button, and sends the typed code to the server. The buttons, pictures and field are children of
 * the frame and are placed in its unscaled units, so one scale on the frame fits them together.
 * The field is read when redeem is clicked, and the length check then picks between a message box
 * over the dialog and a packet followed by closing.
 */
#include "social/person/CCEnable_view.h"

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/util/LayoutScale.h"
#include "social/person/GiftCodeRequest.h"
#include "social/person/PersonMessages.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/sprites/CSprite3Grid.h"
#include "ui/text/CCCursorTextField.h"
#include "ui/windows/CMessageBox.h"

USING_NS_CC;

namespace {
const float kFrameLength = 330;
const int kVertical = 0;
const ccColor3B kFieldColour = {42, 127, 169};
const char kTooShort[] = "激活码长度不足";
} // namespace

CCEnable_view::~CCEnable_view() {}

CCEnable_view* CCEnable_view::create() {
    return CreateAutoreleased(new CCEnable_view(), [](CCEnable_view* d) { return d->init(); });
}

bool CCEnable_view::init() {
    if (!CCInterfaceFrameLayer::init()) return false;
    setOpacity(0);  // the opener sets the veil
    const float sy = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CSprite3Grid* frame = CSprite3Grid::createWithNames("shop_detail_top.png", "shop_detail_center.png",
                                                        "shop_detail_bottom.png", kFrameLength, kVertical);
    // The later children hang on the frame, so init fails without it.
    if (!frame) return false;
    frame->setPosition(ccp(screen.width / 2, screen.height / 2));
    frame->setScale(sy);
    addChild(frame);
    m_pFrameNode = frame;
    // The content size ignores the scale set above, so width / 2 is the middle in the units the
    // children use.
    const float width = frame->getContentSize().width;

    CButton* redeem = CButton::create("common_btn_0.png");
    redeem->SetCallback(CButton::kEventClick, this, menu_selector(CCEnable_view::OnRedeem));
    redeem->SetLabel("兑换", 60, 0);
    redeem->setPosition(ccp(width / 2, 75));
    frame->addChild(redeem);

    CButton* close = CButton::create("game_setting_close.png");
    close->SetCallback(CButton::kEventClick, this, menu_selector(CCEnable_view::OnClose));
    close->setPosition(ccp(660, 270));
    frame->addChild(close);

    if (CCSprite* input = CCSprite::create("GameHallAsset_input_bg.png")) {
        input->setPosition(ccp(width / 2, 175));
        frame->addChild(input);
    }
    if (CCSprite* title = CCSprite::create("GameHallAsset_gift_title.png")) {
        title->setPosition(ccp(width / 2, 250));
        frame->addChild(title);
    }
    m_pCode = CCCursorTextField::create(" ", "Arial", 28, CCSize(375, 65));
    if (m_pCode) {
        // Anchored at its left middle, the 375 wide area runs from x 172.5 to 547.5, level with
        // the input picture at y 175.
        m_pCode->setAnchorPoint(ccp(0, 0.5f));
        m_pCode->setPosition(ccp(172.5f, 175));
        m_pCode->setColor(kFieldColour);
        frame->addChild(m_pCode);
    }
    return true;
}

void CCEnable_view::OnRedeem(CCObject* sender) {
    (void)sender;
    GiftCodeRequest request;
    // Without a field the code stays empty and takes the too-short path. The length counts bytes:
    // three Chinese characters in UTF-8 are 9 bytes and pass the limit of 8.
    if (m_pCode) request.code = m_pCode->getString();
    if (!request.IsLongEnough()) {
        CMessageBox* box = CMessageBox::create(kTooShort, "bg9grid_2_", "tipdlg_tip_title.png", CMessageBox::kTitleImage);
        if (!box) return;
        box->SetButton(0, "common_btn_0.png", "确定", this, nullptr);
        addChild(box);
        return;
    }
    PacketBuffer body;
    request.Write(body);
    CGlobalData::GetInstance()->SendMsg(personmsg::kMainReward, personmsg::kSubGiftCode, body.GetData(), body.GetLength());
    // Closing comes last because it can release this dialog; no member may be used after it.
    CCMainLayer::ClosePopup(this);
}

void CCEnable_view::OnClose(CCObject* sender) {
    (void)sender;
    CCMainLayer::ClosePopup(this);
}
