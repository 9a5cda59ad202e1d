/*
 * Supplies the behaviour shared by the channels. LoadConfig fills the switches, the goods and the
 * top buttons from the bundle's XML, and the query methods then answer from these members. A login
 * ends either in OnLoginFinished, which tells the callback or else the scene hook, or in
 * OnTokenVerified, which relies on the derived class to apply the token. Account and password are
 * set through virtual setters, so a channel may store them elsewhere.
 */
#include "include/Agent/CAgentBase.h"

#include <cstring>
#include <strings.h>

#include <tinyxml.h>

#include "core/device/CDevice.h"
#include "data/DataFile.h"
#include "data/xml/XmlFile.h"
#include "engine/base/NumberText.h"

namespace {

const char kConfigFile[] = "Agent.xml";
const char kBusyDefaultText[] = "Loading...";
// The anonymous account is this many leading characters of the device id; the password is the
// whole id.
const size_t kAnonymousAccountLength = 9;

// The XML library's boolean spellings, letter case ignored; anything else leaves *value alone.
void ReadBool(const TiXmlElement& e, const char* name, bool* value) {
    const char* text = e.Attribute(name);
    if (!text) return;
    if (!strcasecmp(text, "true") || !strcasecmp(text, "yes") || !strcasecmp(text, "1")) {
        *value = true;
    } else if (!strcasecmp(text, "false") || !strcasecmp(text, "no") || !strcasecmp(text, "0")) {
        *value = false;
    }
}

// A missing attribute, one that does not start with a number or one beyond the int range leaves
// *value alone.
void ReadInt(const TiXmlElement& e, const char* name, int* value) {
    int32_t read = 0;
    if (ParseInt32(e.Attribute(name), read)) *value = read;
}

// A missing attribute keeps the current value, while one that is present but empty replaces it
// with an empty text.
void ReadText(const TiXmlElement& e, const char* name, std::string* value) {
    if (const char* text = e.Attribute(name)) *value = text;
}

// Copies text into a buffer of CAgentBase::kBufferSize bytes. A text that would be cut is refused
// and the buffer emptied: half a credential is never the right one, nor is the previous one.
bool CopyIntoBuffer(char* buffer, const char* text) {
    if (!text) return false;
    const size_t length = std::strlen(text);
    // The terminating NUL needs a byte as well, so 127 characters fit and 128 are refused. A null
    // text returns earlier and leaves the buffer as it was.
    if (length >= static_cast<size_t>(CAgentBase::kBufferSize)) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text, length + 1);
    return true;
}

} // namespace

// These values stay in force for each attribute that the XML leaves out. The two buffers are
// zeroed, so GetAccount and GetPassword give empty strings until something is set.
CAgentBase::CAgentBase()
    : m_nAgentId(1),
      m_szAccount(),
      m_szPassword(),
      m_bAnonymous(true),
      m_bLoggedIn(false),
      m_bPlatformLogin(false),
      m_bUseSysQuit(false),
      m_bGoodsSupport(false),
      m_bSupportMultiBuy(false),
      m_pCallback(nullptr),
      m_bShowLobbyTitle(true),
      m_bSupportSndMatch(true),
      m_bSupportMute(false),
      m_bSupportSureExit(false),
      m_bSuspendExit(true),
      m_bSupportBuyVip(false),
      m_bSupportBuyGift(false),
      m_bShowChargeTip(true),
      m_bSupportTieBa(false),
      m_bSupportGameWinGuess(true) {}

void CAgentBase::Init() { LoadConfig(); }

// A second successful read invalidates the pointers that GetGoods, FindGoods, GetVisibleGoods and
// GetTopButton gave out. The switches are not reset first: an attribute absent from the new
// document keeps its earlier value.
int CAgentBase::LoadConfig() {
    TiXmlDocument doc;
    // A channel without the file runs on the defaults; the missing file is not worth an alert.
    if (!LoadXmlFile(BundleFilePath(kConfigFile), doc, false)) return 0;
    const TiXmlElement* root = doc.RootElement();  // LoadXmlFile refuses a document without one

    // Read once at start-up; a second read replaces the lists instead of doubling them.
    m_vecGoods.clear();
    m_vecTopButtons.clear();
    // Each section is optional, and a missing one leaves its members alone.
    if (const TiXmlElement* e = root->FirstChildElement("Agent")) ReadAgent(*e);
    if (const TiXmlElement* e = root->FirstChildElement("login")) ReadLogin(*e);
    if (const TiXmlElement* e = root->FirstChildElement("lobby")) ReadLobby(*e);
    if (const TiXmlElement* e = root->FirstChildElement("goods")) ReadGoods(*e);
    return 1;
}

void CAgentBase::ReadAgent(const TiXmlElement& e) {
    ReadInt(e, "id", &m_nAgentId);
    ReadBool(e, "supportSndMatch", &m_bSupportSndMatch);
    ReadBool(e, "supportMute", &m_bSupportMute);
    ReadBool(e, "supportSureExit", &m_bSupportSureExit);
    ReadBool(e, "suspendExit", &m_bSuspendExit);
    ReadBool(e, "useSysQuit", &m_bUseSysQuit);
    ReadBool(e, "supportBuyVip", &m_bSupportBuyVip);
    ReadBool(e, "supportBuyGift", &m_bSupportBuyGift);
    ReadBool(e, "showChargeTip", &m_bShowChargeTip);
    ReadBool(e, "supportTieBa", &m_bSupportTieBa);
    ReadBool(e, "supportGameWinGuess", &m_bSupportGameWinGuess);
    ReadText(e, "exitLinkText", &m_strExitLinkText);
}

void CAgentBase::ReadLogin(const TiXmlElement& e) {
    // XML attribute names are case-sensitive, so the capital letter here is part of the name.
    ReadBool(e, "Anonymous", &m_bAnonymous);
    ReadBool(e, "platformLogin", &m_bPlatformLogin);
}

void CAgentBase::ReadLobby(const TiXmlElement& e) {
    ReadBool(e, "title", &m_bShowLobbyTitle);
    // The buttons are kept in document order, and that order is the index GetTopButton takes.
    xmlfile::ForEachChild(e, "topbtn", [this](const TiXmlElement& b) {
        LobbyTopButton button;
        ReadText(b, "img", &button.img);
        ReadText(b, "tipImg", &button.tipImg);
        ReadInt(b, "param", &button.param);
        m_vecTopButtons.push_back(button);
    });
}

void CAgentBase::ReadGoods(const TiXmlElement& e) {
    ReadBool(e, "support", &m_bGoodsSupport);
    ReadBool(e, "supportMultiBuy", &m_bSupportMultiBuy);
    // Without support the price unit and the products are not read, so the list stays empty as
    // LoadConfig left it, even when the document has "good" elements.
    if (!m_bGoodsSupport) return;
    ReadText(e, "priceUnit", &m_strPriceUnit);
    xmlfile::ForEachChild(e, "good", [this](const TiXmlElement& g) {
        AgentGoods goods;
        ReadInt(g, "id", &goods.id);
        ReadInt(g, "price", &goods.price);
        ReadInt(g, "telecomsOper", &goods.telecomsOper);
        // Read as a number, unlike the switches: just the value 1 hides a product, and "true"
        // leaves it shown.
        int hide = 0;
        ReadInt(g, "hide", &hide);
        goods.hide = hide == 1;
        ReadText(g, "name", &goods.name);
        ReadText(g, "desc", &goods.desc);
        ReadText(g, "icon", &goods.icon);
        ReadText(g, "firstChargeIcon", &goods.firstChargeIcon);
        m_vecGoods.push_back(goods);
    });
}

void CAgentBase::OnLoginFinished() {
    // A registered callback takes precedence, and the login scene hook runs only without one. With
    // neither, the call does nothing.
    if (m_pCallback) {
        m_pCallback->OnAgentLogin();
    } else if (m_hooks.enterLoginScene) {
        m_hooks.enterLoginScene();
    }
}

int CAgentBase::MakeAnonymousAccount() {
    // Cleared before anything can fail: an anonymous account does not count as a channel login,
    // and an earlier one must not seem to last.
    m_bLoggedIn = false;
    IDevice* device = m_pDevice ? m_pDevice : CDevice::GetInstance();
    const char* deviceId = device->GetDeviceId();
    if (!deviceId || !deviceId[0]) return 0;
    // strnlen stops at the end of an id shorter than nine characters, which is then used whole.
    // The id "0123456789AB" gives the account "012345678" and the password "0123456789AB".
    const std::string account(deviceId, strnlen(deviceId, kAnonymousAccountLength));
    if (!SetAccount(account.c_str())) return 0;
    if (!SetPassword(deviceId)) return 0;
    return 1;
}

void CAgentBase::OnTokenVerified() {
    // The derived class stores the credentials here. On a refusal the login flag keeps its value
    // and the hook is not run.
    if (ApplyTokenResult() != 1) return;
    // Set before the hook, so that code run by it already finds IsLoggedIn true.
    m_bLoggedIn = true;
    if (m_hooks.platformLoginDone) m_hooks.platformLoginDone();
}

// Appends to out without clearing it. The pointers lead into m_vecGoods and hold until the list is
// read again. The hide flag is not looked at, so a caller that honours it must test it.
void CAgentBase::GetVisibleGoods(std::vector<const AgentGoods*>& out) {
    const int oper = GetTelecomsOper();
    for (const AgentGoods& goods : m_vecGoods) {
        if (goods.telecomsOper == oper || goods.telecomsOper == 0) out.push_back(&goods);
    }
}

int CAgentBase::GetGoodsCount() {
    std::vector<const AgentGoods*> visible;
    GetVisibleGoods(visible);
    return static_cast<int>(visible.size());
}

// The index counts visible goods, not entries of m_vecGoods, and so matches GetGoodsCount. With
// operator 3 and goods marked 1, 0 and 3, index 0 is the second entry and index 2 gives null.
const AgentGoods* CAgentBase::GetGoods(int index) {
    std::vector<const AgentGoods*> visible;
    GetVisibleGoods(visible);
    // The negative case is tested first, because the cast would turn it into a huge unsigned
    // value.
    if (index < 0 || static_cast<size_t>(index) >= visible.size()) return nullptr;
    return visible[static_cast<size_t>(index)];
}

// Searches the whole list, whatever the operator or the hide flag, and returns the first match
// when an id occurs twice.
const AgentGoods* CAgentBase::FindGoods(int id) {
    for (const AgentGoods& goods : m_vecGoods) {
        if (goods.id == id) return &goods;
    }
    return nullptr;
}

const LobbyTopButton* CAgentBase::GetTopButton(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_vecTopButtons.size()) return nullptr;
    return &m_vecTopButtons[static_cast<size_t>(index)];
}

void CAgentBase::ShowBusy(const char* text, float seconds) {
    if (m_hooks.showBusy) m_hooks.showBusy(text ? text : kBusyDefaultText, seconds);
}

void CAgentBase::HideBusy() {
    if (m_hooks.hideBusy) m_hooks.hideBusy();
}

bool CAgentBase::SetAccount(const char* account) { return CopyIntoBuffer(m_szAccount, account); }

bool CAgentBase::SetPassword(const char* password) {
    return CopyIntoBuffer(m_szPassword, password);
}
