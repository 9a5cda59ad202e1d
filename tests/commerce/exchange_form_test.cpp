/*
 * Exercises the form that takes a phone and an identity text for an exchange and hands them to its
 * opener. A test opens the form on the page, fills it through setters or typed input, taps a
 * button and then reads the request that Opener copied. Confirming runs the callback first and
 * closes the form afterwards; the close button, a tap outside and the back key close it without a
 * callback.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commerce/exchange/CCExchangeDlg.h"
#include "engine/cocos2d.h"
#include "tests/commerce/CommerceFixture.h"
#include "ui/text/CCCursorTextField.h"

USING_NS_CC;
using namespace commercetest;

namespace {

// Notes what the form holds when it calls back, and whether it was still open then.
class Opener : public CCObject {
public:
    // The form must pass itself as sender. The request is copied here because the form is about to
    // close, and the parent check records that it was still on the page at this moment.
    void onConfirmed(CCNode* sender) {
        CCExchangeDlg* form = dynamic_cast<CCExchangeDlg*>(sender);
        ASSERT_NE(nullptr, form);
        requests.push_back(form->GetRequest());
        openAtCall.push_back(form->getParent() != nullptr);
    }
    std::vector<ExchangeRequest> requests;
    std::vector<bool> openAtCall;
};

class ExchangeFormTest : public CommerceTest {
protected:
    // The three fixed values have to come back unchanged in the request. 0xFFFF is the largest
    // 16-bit value and would show up as -1 if it were kept in a signed 16-bit field.
    CCExchangeDlg* open(bool withCallback = true) {
        CCExchangeDlg* form = CCExchangeDlg::create(77, 0x1234, 0xFFFF);
        EXPECT_NE(nullptr, form);
        if (!form) return nullptr;
        if (withCallback) form->SetCallback(&opener, callfuncN_selector(Opener::onConfirmed));
        page->addChild(form);
        h->step(0);
        return form;
    }
    bool isOpen() const { return testsupport::EngineHarness::findByType<CCExchangeDlg>(page) != nullptr; }
    Opener opener;
};

TEST_F(ExchangeFormTest, ConfirmWithEmptyFieldsCallsBackAndCloses) {
    CCExchangeDlg* form = open();
    tapOn(form->GetConfirmButton());
    ASSERT_EQ(1u, opener.requests.size());
    EXPECT_TRUE(opener.openAtCall[0]);
    const ExchangeRequest& r = opener.requests[0];
    EXPECT_EQ(77, r.itemId);
    EXPECT_EQ(0x1234, r.param1);
    EXPECT_EQ(0xFFFF, r.param2);
    EXPECT_STREQ("", r.phone);
    EXPECT_STREQ("", r.identity);
    EXPECT_FALSE(isOpen());
    // The form closes by itself; the page's close protocol is not told.
    EXPECT_TRUE(page->closed.empty());
}

TEST_F(ExchangeFormTest, TextsOf23BytesPassWholeAndOf24ArriveEmpty) {
    const std::string fits(23, '1');
    const std::string over(24, '2');
    struct Case {
        std::string phone, identity, wantPhone, wantIdentity;
    };
    // A text of 24 bytes is not cut to 23 but dropped whole, and the request is still delivered.
    // The fields are judged separately: a phone that is too long leaves the identity as typed, and
    // the other way round.
    const Case cases[] = {
        {"13800138000", "11010519491231002X", "13800138000", "11010519491231002X"},
        {fits, fits, fits, fits},
        {over, fits, "", fits},
        {fits, over, fits, ""},
        {over, over, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone + " / " + c.identity);
        // opener lives through the whole loop, so it is emptied for the check that this round made
        // exactly one request.
        opener.requests.clear();
        CCExchangeDlg* form = open();
        form->SetPhoneText(c.phone);
        form->SetIdentityText(c.identity);
        tapOn(form->GetConfirmButton());
        ASSERT_EQ(1u, opener.requests.size());
        EXPECT_EQ(c.wantPhone, opener.requests[0].phone);
        EXPECT_EQ(c.wantIdentity, opener.requests[0].identity);
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(ExchangeFormTest, WhatThePlayerTypesReachesTheRequest) {
    CCExchangeDlg* form = open();
    const struct {
        CCCursorTextField* field;
        const char* text;
    } rows[] = {{form->GetPhoneField(), "13800138000"}, {form->GetIdentityField(), "11010519491231002X"}};
    for (const auto& row : rows) {
        ASSERT_NE(nullptr, row.field);
        // Aims 10 points in from the field's left edge at half its height, converted to world
        // coordinates because taps are given in those.
        const CCPoint p = row.field->convertToWorldSpace(ccp(10, row.field->getContentSize().height / 2));
        h->tap(p.x, p.y);
        h->step(0);
        // The dispatcher hands text to the field that is attached, so the tap has to attach this
        // one first. On the second row the tap must also take the input away from the phone field,
        // or the identity would end up there.
        ASSERT_TRUE(row.field->IsAttached());
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(row.text, static_cast<int>(std::strlen(row.text)));
    }
    EXPECT_EQ("13800138000", form->GetPhoneText());
    tapOn(form->GetConfirmButton());
    ASSERT_EQ(1u, opener.requests.size());
    EXPECT_STREQ("13800138000", opener.requests[0].phone);
    EXPECT_STREQ("11010519491231002X", opener.requests[0].identity);
    EXPECT_FALSE(isOpen());
}

TEST_F(ExchangeFormTest, CloseButtonClosesWithoutTheCallbackAndANewFormStartsEmpty) {
    CCExchangeDlg* form = open();
    form->SetPhoneText("13800138000");
    tapOn(form->GetCloseButton());
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(opener.requests.empty());
    EXPECT_TRUE(page->closed.empty());

    // The old form is gone, so the pointer is replaced. Nothing typed into the first form is
    // carried over to the second.
    form = open();
    EXPECT_EQ("", form->GetPhoneText());
    EXPECT_EQ("", form->GetIdentityText());
}

TEST_F(ExchangeFormTest, WithoutACallbackConfirmOnlyCloses) {
    CCExchangeDlg* form = open(false);
    form->SetPhoneText("13800138000");
    tapOn(form->GetConfirmButton());
    // The callback is optional: confirming without one must neither fail nor keep the form open.
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(opener.requests.empty());
}

TEST_F(ExchangeFormTest, ATapOutsideThePanelOrTheBackKeyCloseWithoutTheCallback) {
    open();
    // (5, 5) lies in the corner of the screen, off the panel.
    h->tap(5, 5);
    h->step(0);
    EXPECT_FALSE(isOpen());
    open();
    h->advance(0.5f);
    h->backKey();
    h->step(0);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(opener.requests.empty());
}

TEST_F(ExchangeFormTest, SnapshotWithTypedNumbers) {
    CCExchangeDlg* form = open();
    form->SetPhoneText("13800138000");
    form->SetIdentityText("11010519491231002X");
    ASSERT_TRUE(h->snapshot("exchange_form.png"));
}

} // namespace
