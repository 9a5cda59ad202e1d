// The ui kit's dialogs, each with a sample text.
#include "tests/pictures/SampleAgent.h"
#include "tests/pictures/ScreenPictures.h"
#include "ui/dialogs/CCQuit_view.h"
#include "ui/dialogs/CTipsDialog.h"
#include "ui/windows/CMessageBox.h"

using namespace cocos2d;

namespace {

const char kSampleText[] = "\xe8\xbf\x9e\xe6\x8e\xa5\xe6\x9c\x8d\xe5\x8a\xa1\xe5\x99\xa8\xe5\xa4\xb1\xe8\xb4\xa5";  // 连接服务器失败
const char kOk[] = "\xe7\xa1\xae\xe5\xae\x9a";  // 确定

// Returns a plain layer, not a scene, so the drawing test runs it through runNode. A null result
// is reported there as a failure of the maker.
CCNode* MakeMessageBox(pictures::ScreenStage&) {
    CMessageBox* box = CMessageBox::create(kSampleText, "bg9grid_2_", "tipdlg_tip_title.png", CMessageBox::kTitleImage);
    if (!box) return nullptr;
    box->SetButton(0, "common_btn_0.png", kOk, nullptr, nullptr);
    CCLayer* layer = CCLayer::create();
    layer->addChild(box);
    return layer;
}

CCNode* MakeTipsDialog(pictures::ScreenStage&) {
    CCLayer* parent = CCLayer::create();
    // The parent layer is what gets drawn. The dialog receives it in create, and the pointer that
    // comes back serves just as the success check.
    return CTipsDialog::create(parent, kSampleText, nullptr, false, nullptr) ? parent : nullptr;
}

CCNode* MakeQuitView(pictures::ScreenStage&) {
    // The agent is created once and never deleted, so the address given to the view stays valid
    // until the process ends.
    CCQuit_view* view = CCQuit_view::create(&pictures::Agent());
    if (!view) return nullptr;
    CCLayer* layer = CCLayer::create();
    layer->addChild(view);
    return layer;
}

} // namespace

ZORVAN_SCREEN_PICTURE(CMessageBox, MakeMessageBox);
ZORVAN_SCREEN_PICTURE(CTipsDialog, MakeTipsDialog);
ZORVAN_SCREEN_PICTURE(CCQuit_view, MakeQuitView);
