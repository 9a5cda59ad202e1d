#pragma once
#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}
class CSprite9Grid;

// What the member-table page and its two dialogs share: the message ids they send, the flag bits
// they read, the refusal box, the busy overlay and the entry request.
namespace membertables {

constexpr uint16_t kMainRoom = 3;
constexpr uint16_t kSubEnterTable = 11;   // 3/11: EnterTableRequest
constexpr uint16_t kSubCreateTable = 14;  // 3/14: CreateTableRequest

constexpr uint16_t kFlagLocked = 0x1;   // the table has a password
constexpr uint16_t kFlagPlaying = 0x4;  // a game is running

constexpr int kBusyTag = 3344;
constexpr int kBusyZ = 1000;

// The layout's fonts and the colour of typed text.
extern const char kFont[];

// A message box with the text and one "确定" button that only closes it, added to the parent.
void ShowMessage(cocos2d::CCNode* parent, const char* text);
// The busy overlay with the text on the hall scene, unless one is already there.
void ShowBusy(const char* text);
// The dialogs' panel of the size and style, centred on the window at the layout scale and added to
// the dialog; null when its pictures are missing.
CSprite9Grid* AddCentredPanel(cocos2d::CCNode* dialog, int width, int height, int style);
// The hall scene that dialogs go on; null when the hall has none.
cocos2d::CCNode* HallScene();
// Sends 3/11 for the table with the password (empty: none) and shows the entering overlay.
void SendEnterTable(uint16_t tableId, const std::string& password);

// A typed table number: at most 5 digits, at most 65535; false otherwise (empty included).
bool ParseTableNumber(const std::string& text, uint16_t& out);

} // namespace membertables
