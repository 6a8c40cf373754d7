/*
 * Builds the resource paths of bodies, heads, gear, palettes, monsters, items and guild emblems,
 * and loads a few shared sprites ahead of use. Paths for player parts are forwarded to the UI
 * resource manager, while monster, item and emblem names are put together here. Korean folder
 * names are converted to code page 949 before they are joined. Results come back as strings, in
 * caller buffers or in static strings, which differ in how long they last.
 */
#include <cstdio>
#include <string>

#include "common/valid_file_name.h"
#include "files/res.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "files/ui_resource_mgr.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_tables.h"

namespace {

// Every forward gives an empty text while the builder does not exist.
const CUIResourceMgr* Builder() {
    return CUIResourceMgr::GetInstance();
}

// Kind 0 means the .spr file and every other value the .act file; GetMonsterResName follows the
// same rule.
int Ext(int kind) {
    return kind == 0 ? CUIResourceMgr::kExtSpr : CUIResourceMgr::kExtAct;
}

const char* Folder(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// Looks the name up through a temporary item. Both fields must be set before GetResName is called,
// and a null on either side becomes an empty text.
const char* ResName(const char* itemIdText, bool identified) {
    ItemInfo item;
    item.m_itemName = itemIdText ? itemIdText : "";
    item.m_identified = identified;
    const char* name = item.GetResName();
    return name ? name : "";
}

// The folder takes 20 bytes in code page 949 (seven Korean letters of two bytes and "\item\") and
// ".bmp" takes 4, so names up to 103 bytes fit; longer ones are cut and still end in a zero.
void FillBitmapPath(const char* name, char (&out)[128]) {
    std::snprintf(out, sizeof out, "%s%s.bmp", Folder("유저인터페이스\\item\\"), name);
}

// Takes a reference that nothing here gives back, so the resource stays held after the preload.
CRes* LoadAndKeep(const char* name) {
    CRes* res = GetResMgr().GetRes(name);
    if (res)
        res->AddRef();
    return res;
}

} // namespace

void CGameSession::GetBodyResName(std::string& out, int kind, int job, int sex) const {
    out = Builder() ? Builder()->GetBodyResPath(Ext(kind), job, sex) : std::string();
}

// The unnamed int is ignored. `head` is passed on as a pointer, unlike in GetAccessoryResName,
// which passes the value.
void CGameSession::GetHeadResName(std::string& out, int kind, int, int sex, int* head) const {
    out = Builder() ? Builder()->GetHeadResPath(Ext(kind), sex, head) : std::string();
}

// `head` must not be null here: it is read as soon as the builder exists.
void CGameSession::GetAccessoryResName(std::string& out, int kind, int, int sex, int* head,
                                       int accessory) const {
    out = Builder() ? Builder()->GetAccessoryResPath(Ext(kind), sex, *head, accessory)
                    : std::string();
}

void CGameSession::GetImfName(std::string& out, int job, int sex, int) const {
    out = Builder() ? Builder()->GetImfPath(job, sex) : std::string();
}

void CGameSession::GetHeadPalName(std::string& out, int head, int palette, int sex,
                                  int variant) const {
    out = Builder() ? Builder()->GetHeadPalettePath(head, palette, sex, variant) : std::string();
}

void CGameSession::GetBodyPalName(std::string& out, int job, int sex, int palette) const {
    out = Builder() ? Builder()->GetBodyPalettePath(job, sex, palette) : std::string();
}

// The builder wants the sex before the shield, the reverse of this signature. All are ints, so the
// compiler would not notice a swap; the weapon methods reorder their arguments too.
void CGameSession::GetShieldResName(std::string& out, int kind, int job, int shield,
                                    int sex) const {
    out = Builder() ? Builder()->GetShieldResPath(Ext(kind), job, sex, shield) : std::string();
}

// The builder takes a yes or no here, so every variant other than 0 gives the same path.
void CGameSession::GetRobeResName(std::string& out, int kind, int job, int sex, int robe,
                                  int variant) const {
    out = Builder() ? Builder()->GetRobeResPath(Ext(kind), job, sex, robe, variant != 0)
                    : std::string();
}

void CGameSession::GetWeaponResName(std::string& out, int kind, int job, int weapon, int sex,
                                    int variant) const {
    out = Builder() ? Builder()->GetWeaponResPath(Ext(kind), job, sex, weapon, variant)
                    : std::string();
}

void CGameSession::GetWeaponGlowResName(std::string& out, int kind, int job, int weapon, int sex,
                                        int variant, int glow) const {
    out = Builder() ? Builder()->GetWeaponGlowResPath(Ext(kind), job, sex, weapon, variant, glow)
                    : std::string();
}

// Adds no reference of its own, unlike LoadAndKeep. Without a builder the result is null.
CRes* CGameSession::LoadAccessoryRes(int kind, int sex, const char* name) const {
    if (!Builder())
        return nullptr;
    const std::string path = Builder()->GetAccessoryResPathByName(Ext(kind), sex, name);
    return GetResMgr().GetRes(path.c_str());
}

// An empty text tells the caller that no such file exists, so a returned name can be loaded
// without another check.
std::string CGameSession::GetMonsterResName(int kind, int job) const {
    std::string name =
        std::string(Folder("몬스터\\")) + GetJobName(job) + (kind == 0 ? ".spr" : ".act");
    return GetResMgr().Exists(name.c_str()) ? name : std::string();
}

// The pointer refers to a static string that the next call overwrites; copy the text to keep it.
// The path has no extension.
const char* CGameSession::GetItemResPath(const char* itemIdText, bool identified) const {
    static std::string path;
    path = std::string(Folder("아이템\\")) + ResName(itemIdText, identified);
    return path.c_str();
}

void CGameSession::GetItemBitmapPath(const char* itemIdText, char (&out)[128],
                                     bool identified) const {
    FillBitmapPath(ResName(itemIdText, identified), out);
}

// For a caller that already has the resource name: no item lookup takes place, and null is treated
// as an empty name.
void CGameSession::FormatItemBitmapPath(const char* name, char (&out)[128]) const {
    FillBitmapPath(name ? name : "", out);
}

const char* CGameSession::GetItemActName(const char* name) const {
    static std::string path;
    path = std::string(Folder("아이템\\")) + (name ? name : "");
    // The extension is added only for the check; both the normal and the fallback path are
    // returned without it. The static string is overwritten by the next call.
    if (!GetResMgr().Exists((path + ".act").c_str()))
        path = std::string(Folder("아이템\\")) + "am_berserkpitcher";
    return path.c_str();
}

// The server name is made a plain file name, as the emblem cache writes it.
std::string CGameSession::GetEmblemFileName(int guildId, int version) const {
    char name[128];
    // Guild 12 with version 3 on server "Abc" gives "Abc_12_3.ebm". Version 0 or below gives a
    // relative path that depends on the guild id alone.
    if (version > 0) {
        // MakeValidFileName changes its argument, so it works on a copy and m_serverName stays
        // intact.
        std::string server = m_serverName;
        MakeValidFileName(server);
        std::snprintf(name, sizeof name, "%s_%d_%d.ebm", server.c_str(), guildId, version);
    } else {
        std::snprintf(name, sizeof name, "..\\data\\texture\\effect\\flagGraffiti%d.ebm", guildId);
    }
    return name;
}

void CGameSession::PreloadCommonSprites() {
    LoadAndKeep("shadow.act");
    LoadAndKeep("shadow.spr");
    // Both reduce settings are 0 while the cursor and digit sprites load, and are put back
    // afterwards. The shadow is loaded before this, under the settings in force, so the order of
    // the calls matters.
    const int reduce1 = g_spriteReduce1, reduce2 = g_spriteReduce2;
    g_spriteReduce1 = g_spriteReduce2 = 0;
    LoadAndKeep("cursors.act");
    LoadAndKeep("cursors.spr");
    LoadAndKeep(Folder("이팩트\\숫자.act"));
    LoadAndKeep(Folder("이팩트\\숫자.spr"));
    g_spriteReduce1 = reduce1;
    g_spriteReduce2 = reduce2;
}
