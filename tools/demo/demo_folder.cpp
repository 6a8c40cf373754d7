#include "demo_folder.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "demo_account.h"
#include "demo_data_parts.h"
#include "demo_zone.h"
#include "platform/code_page_convert.h"
#include "support/archive_writer.h"
#include "support/bitmap_writer.h"
#include "support/sprite_writers.h"
#include "support/wave_writer.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The data names of the Korean data folders are in code page 949, whatever the service type.
std::string Korean(const std::string& utf8) {
    return CodePageLiteral(utf8.c_str(), 949);
}

// The Korean service's item descriptions are stored with their letters mirrored (a for z, A for
// Z), which the client undoes as it reads them.
std::string MirroredLetters(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = char('a' + ('z' - c));
        else if (c >= 'A' && c <= 'Z')
            c = char('A' + ('Z' - c));
    }
    return text;
}

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// JPEG comes from the platform's encoder, which can fail; the folder is then not made.
std::string Jpeg(int w, int h, uint32_t rgb, bool& ok) {
    const Bytes bytes = MakeSolidJpeg(w, h, rgb);
    ok = ok && !bytes.empty();
    return Text(bytes);
}

// ---- the message table: the texts the login screens show, every other line empty

struct DemoMessage {
    int id;
    const char* text;
};
const DemoMessage kMessages[] = {
    {1, "The server does not answer."},
    {2, "The connection to the server was lost."},
    {3, "The server closed the connection."},
    {6, "No such account."},
    {8, "This account is already logged in."},
    {9, "The server refused."},
    {10, "A character of that name exists already."},
    {11, "The character could not be made."},
    {12, "The character could not be deleted."},
    {17, "Leave the demo?"},
    {18, "Type at least 4 letters in each field."},
    {20, "That name is not allowed."},
    {21, "Type a name of at least 4 letters."},
    {121, "Please wait."},
    {122, "Please wait."},
    {190, "Use English letters only."},
    {199, "A name cannot begin or end with a blank."},
    {267, "Wrong password."},
    {482, "[new] "},
    {483, " (%d players)"},
    {484, " (closed)"},
    {531, "That name is too long."},
    {609, " (%d players)"},
    {762, " (%d players)"},
    {763, " (%d players)"},
};
constexpr int kMessageLines = 2098;

std::string MessageTable() {
    std::vector<std::string> lines(kMessageLines);
    for (const DemoMessage& m : kMessages)
        lines[size_t(m.id)] = m.text;
    std::string out;
    for (const std::string& line : lines)
        out += line + "#\n";
    return out;
}

// ---- pictures

constexpr uint32_t kWindowFill = 0xE8ECF4;
constexpr uint32_t kWindowFrame = 0x4A5A7A;
// Magenta is transparent in a bitmap: the slot boxes frame the previews drawn under them.
constexpr uint32_t kSeeThrough = 0xFF00FF;

struct DemoPicture {
    const char* name; // UTF-8, below "유저인터페이스\"
    int w, h;
    uint32_t fill;
};
const DemoPicture kPictures[] = {
    {"login_interface\\win_login.bmp", 280, 120, kWindowFill},
    {"login_interface\\win_service.bmp", 280, 200, kWindowFill},
    {"login_interface\\win_selectmap.bmp", 280, 200, kWindowFill},
    {"login_interface\\win_select2.bmp", 576, 358, kWindowFill},
    {"login_interface\\win_make2.bmp", 150, 269, kWindowFill},
    {"login_interface\\box_select.bmp", 140, 150, kSeeThrough},
    {"login_interface\\name-edit.bmp", 72, 18, 0xFFFFFF},
    {"login_interface\\change_name.bmp", 184, 105, kWindowFill},
    {"login_interface\\selCharForIntergration.bmp", 576, 358, kWindowFill},
    {"login_interface\\selCharForIntergration2.bmp", 576, 358, kWindowFill},
    {"login_interface\\warning.bmp", 640, 480, 0x30405A},
    {"login_interface\\warning2.bmp", 640, 480, 0x30405A},
    {"login_interface\\chk_saveon.bmp", 12, 12, 0x3A7A3A},
    {"login_interface\\chk_saveoff.bmp", 12, 12, 0xFFFFFF},
    {"win_msgbox.bmp", 280, 120, kWindowFill},
    {"checkbox_0.bmp", 12, 12, 0xFFFFFF},
    {"checkbox_1.bmp", 12, 12, 0x3A7A3A},
    {"scroll1left.bmp", 13, 13, 0x8090B0},
    {"scroll1right.bmp", 13, 13, 0x8090B0},
    {"scroll1mid.bmp", 13, 13, 0xC0C8D8},
    {"scroll1bar_left.bmp", 4, 13, 0x6070A0},
    {"scroll1bar_mid.bmp", 4, 13, 0x6070A0},
    {"scroll1bar_right.bmp", 4, 13, 0x6070A0},
    {"scroll0up.bmp", 13, 13, 0x8090B0},
    {"scroll0down.bmp", 13, 13, 0x8090B0},
    {"scroll0mid.bmp", 13, 13, 0xC0C8D8},
    {"scroll0bar_up.bmp", 13, 4, 0x6070A0},
    {"scroll0bar_mid.bmp", 13, 4, 0x6070A0},
    {"scroll0bar_down.bmp", 13, 4, 0x6070A0},
    {"basic_interface\\sys_base_off.bmp", 12, 11, 0x8090B0},
    {"basic_interface\\sys_base_on.bmp", 12, 11, 0xA0B0D0},
    {"basic_interface\\itemwin_left.bmp", 20, 8, kWindowFrame},
    {"basic_interface\\itemwin_right.bmp", 20, 8, kWindowFrame},
    {"basic_interface\\itemwin_mid.bmp", 8, 8, kWindowFill},
    {"basic_interface\\titlebar_left.bmp", 8, 17, kWindowFrame},
    {"basic_interface\\titlebar_mid.bmp", 8, 17, kWindowFrame},
    {"basic_interface\\titlebar_right.bmp", 8, 17, kWindowFrame},
    {"basic_interface\\btnbar_left.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_mid.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_right.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_left2.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_mid2.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_right2.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\2ndpassword_bg.bmp", 540, 290, kWindowFill},
};

// Buttons in their three states: plain, hovered ("_a") and pressed ("_b").
struct DemoButton {
    const char* name; // UTF-8, below "유저인터페이스\", without ".bmp"
    int w, h;
    uint32_t fill;
};
const DemoButton kButtons[] = {
    {"btn_ok", 42, 20, 0x4C8C4C},
    {"btn_cancel", 42, 20, 0x8C4C4C},
    {"btn_make", 42, 20, 0x4C6C9C},
    {"btn_del", 42, 20, 0x9C5C3C},
    {"btn_charge", 42, 20, 0x7C6C9C},
    {"btn_big_used", 60, 20, 0x5C7C8C},
    {"btn_del_res", 42, 20, 0x9C5C3C},
    {"btn_cancel_res", 42, 20, 0x8C4C4C},
    {"btn_next", 42, 20, 0x4C6C9C},
    {"btn_back", 42, 20, 0x4C6C9C},
    {"login_interface\\btn_connect", 42, 20, 0x4C8C4C},
    {"login_interface\\btn_exit", 42, 20, 0x8C4C4C},
    {"login_interface\\btn_request", 42, 20, 0x4C6C9C},
    {"login_interface\\btn_intro", 42, 20, 0x4C6C9C},
    {"btn_change", 42, 20, 0x4C6C9C},
    {"btn_big_ok", 100, 24, 0x4C8C4C},
    {"btn_big_change", 100, 24, 0x4C6C9C},
    {"btn_big_unused", 100, 24, 0x7C6C9C},
    {"btn_big_next", 100, 24, 0x4C6C9C},
    {"btn_big_cancel", 100, 24, 0x8C4C4C},
};

// Keys of the second-password keypad, "유저인터페이스\basic_interface\" + key + state.
const char* const kKeypadKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "reset"};

// The login backdrop: three rows of four tiles in two sets, the tape strip and the badges.
void AddBackdrop(CArchiveWriter& pak, const std::string& ui) {
    for (const char* set : {"T_배경", "T2_배경"})
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= 4; ++k) {
                const uint32_t shade = 0x203050 + uint32_t((r * 4 + k) * 0x040404);
                pak.Add(ui + Korean(std::string(set) + std::to_string(r) + "-" + std::to_string(k) +
                                    ".bmp"),
                        Text(MakeSolidBmp(16, 16, shade)));
            }
    for (int k = 1; k <= 4; ++k)
        pak.Add(ui + Korean("T_테입" + std::to_string(k) + ".tga"),
                Text(MakeSolidTga(16, 8, 0xFF405070)));
    pak.Add(ui + "T_GameGrade.tga", Text(MakeSolidTga(16, 16, 0x60808080)));
    pak.Add(ui + Korean("T_던미어성인.tga"), Text(MakeSolidTga(16, 8, 0x60606060)));
    for (int k = 1; k <= 4; ++k)
        pak.Add(ui + "T_R" + std::to_string(k) + ".tga", Text(MakeSolidTga(16, 8, 0x60506070)));
}

// ---- the game windows' pictures, with their labels drawn in

// Capitals and digits three pixels wide and five high, a row of three bits each, top first.
uint16_t Glyph(char c) {
    static const uint16_t kLetters[26] = {0x2BED, 0x6BAE, 0x3923, 0x6B6E, 0x79A7, 0x79A4, 0x396B,
                                          0x5BED, 0x7497, 0x126A, 0x5BAD, 0x4927, 0x5FED, 0x6B6D,
                                          0x2B6A, 0x6BA4, 0x2B73, 0x6BAD, 0x388E, 0x7492, 0x5B6F,
                                          0x5B6A, 0x5BFD, 0x5AAD, 0x5A92, 0x72A7};
    static const uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x72CF, 0x5BC9,
                                         0x79CF, 0x79EF, 0x7292, 0x7BEF, 0x7BCF};
    if (c >= 'A' && c <= 'Z')
        return kLetters[c - 'A'];
    if (c >= '0' && c <= '9')
        return kDigits[c - '0'];
    return 0;
}

// A label in `scale`-sized pixels; a letter takes four columns of them.
void DrawLabel(std::vector<uint8_t>& bmp, int x, int y, const std::string& text, int scale,
               uint32_t colour) {
    const int w = int(bmp[18] | bmp[19] << 8), h = int(bmp[22] | bmp[23] << 8);
    auto put = [&](int px, int py) {
        if (px >= 0 && px < w && py >= 0 && py < h)
            PutBmpPixel(bmp, px, py, colour);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const uint16_t glyph = Glyph(text[i]);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph >> (14 - row * 3 - col) & 1)
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            put(x + (int(i) * 4 + col) * scale + dx, y + row * scale + dy);
    }
}

int LabelWidth(const std::string& text, int scale) {
    return text.empty() ? 0 : (int(text.size()) * 4 - 1) * scale;
}

std::vector<uint8_t> LabelledButton(int w, int h, uint32_t face, const std::string& label) {
    std::vector<uint8_t> bmp = MakeFramedBmp(w, h, face, 0x202020);
    const int scale = h >= 16 && LabelWidth(label, 2) + 4 <= w ? 2 : 1;
    DrawLabel(bmp, (w - LabelWidth(label, scale)) / 2, (h - 5 * scale) / 2, label, scale, 0xFFFFFF);
    return bmp;
}

// A button of three pictures (plain, hovered, pressed): "stem" + each of the three suffixes.
struct DemoGameButton {
    const char* stem; // UTF-8, below "유저인터페이스\"
    const char* suffixes[3];
    int w, h;
    uint32_t face;
    const char* label;
};
constexpr const char* kNumbered[3] = {"1.bmp", "2.bmp", "3.bmp"};
constexpr const char* kLettered[3] = {"_a.bmp", "_b.bmp", "_c.bmp"};
constexpr const char* kGlued[3] = {"a.bmp", "b.bmp", "c.bmp"};
#define DEMO_SUFFIXES(list)                                                                        \
    { list[0], list[1], list[2] }
const DemoGameButton kGameButtons[] = {
    // The basic panel's menu buttons, four to a row.
    {"basic_interface\\info", DEMO_SUFFIXES(kNumbered), 48, 18, 0x4C6C9C, "INFO"},
    {"basic_interface\\skill", DEMO_SUFFIXES(kNumbered), 48, 18, 0x4C6C9C, "SKILL"},
    {"basic_interface\\item", DEMO_SUFFIXES(kNumbered), 48, 18, 0x4C6C9C, "ITEMS"},
    {"basic_interface\\map", DEMO_SUFFIXES(kNumbered), 48, 18, 0x4C6C9C, "MAP"},
    {"basic_interface\\party", DEMO_SUFFIXES(kNumbered), 48, 18, 0x4C6C9C, "PARTY"},
    {"basic_interface\\guild", DEMO_SUFFIXES(kNumbered), 48, 18, 0x4C6C9C, "GUILD"},
    {"basic_interface\\quest", DEMO_SUFFIXES(kNumbered), 48, 18, 0x4C6C9C, "QUEST"},
    {"basic_interface\\option", DEMO_SUFFIXES(kNumbered), 48, 18, 0x4C6C9C, "OPTION"},
    {"basic_interface\\booking", DEMO_SUFFIXES(kNumbered), 48, 18, 0x5C7C8C, "BOOK"},
    {"replay_interface\\rec", DEMO_SUFFIXES(kNumbered), 48, 18, 0x8C4C4C, "REC"},
    {"basic_interface\\btn_battle_field", DEMO_SUFFIXES(kNumbered), 48, 18, 0x8C6C4C, "BATTLE"},
    {"navigation_interface\\btn_navigation", DEMO_SUFFIXES(kLettered), 48, 18, 0x4C8C4C, "NAVI"},
    // The escape menu and the quit and restart boxes.
    {"esc_01", DEMO_SUFFIXES(kGlued), 140, 20, 0x4C6C9C, "CHARACTERS"},
    {"esc_02", DEMO_SUFFIXES(kGlued), 140, 20, 0x8C4C4C, "CLOSE"},
    {"esc_03", DEMO_SUFFIXES(kGlued), 140, 20, 0x8C4C4C, "QUIT"},
    {"esc_04", DEMO_SUFFIXES(kGlued), 140, 20, 0x4C8C4C, "RESTART"},
    {"esc_05", DEMO_SUFFIXES(kGlued), 140, 20, 0x4C8C4C, "REVIVE"},
    {"esc_06", DEMO_SUFFIXES(kGlued), 140, 20, 0x4C6C9C, "GRAPHICS"},
    {"esc_07", DEMO_SUFFIXES(kGlued), 140, 20, 0x4C6C9C, "OPTIONS"},
    {"esc_08", DEMO_SUFFIXES(kGlued), 140, 20, 0x4C6C9C, "HOT KEYS"},
    {"esc_09", DEMO_SUFFIXES(kGlued), 140, 20, 0x8C4C4C, "QUIT"},
    {"esc_10", DEMO_SUFFIXES(kGlued), 140, 20, 0x4C8C4C, "RESTART"},
    // Buttons of the equipment, status and chat windows.
    {"btn_close", {".bmp", "_a.bmp", "_b.bmp"}, 42, 20, 0x8C4C4C, "CLOSE"},
    {"btn_reset", {".bmp", "_a.bmp", "_b.bmp"}, 42, 20, 0x9C5C3C, "RESET"},
    {"basic_interface\\btn_items", {"_off.bmp", "_on.bmp", "_on.bmp"}, 40, 16, 0x5C7C8C, "ITEMS"},
    {"basic_interface\\btn", {"_off.bmp", "_off.bmp", "_off.bmp"}, 40, 16, 0x5C7C8C, ""},
    {"basic_interface\\sys_close", {"_off.bmp", "_on.bmp", "_on.bmp"}, 12, 11, 0x8C4C4C, "X"},
    {"basic_interface\\sys_mini", {"_off.bmp", "_on.bmp", "_on.bmp"}, 12, 11, 0x8090B0, ""},
    {"basic_interface\\wnd_mini", {"_a.bmp", "_b.bmp", "_b.bmp"}, 12, 11, 0x8090B0, ""},
    {"basic_interface\\stickoff", {"_a.bmp", "_b.bmp", "_b.bmp"}, 12, 11, 0x8090B0, ""},
    {"basic_interface\\battle_option", {"_a.bmp", "_b.bmp", "_b.bmp"}, 12, 11, 0x8090B0, ""},
    {"basic_interface\\battle_option2", {"_a.bmp", "_b.bmp", "_b.bmp"}, 12, 11, 0x8090B0, ""},
    {"basic_interface\\arw", {"_left.bmp", "_right.bmp", "_right.bmp"}, 12, 12, 0x6070A0, ""},
    {"basic_interface\\view", {"on.bmp", "off.bmp", "off.bmp"}, 12, 12, 0x6070A0, ""},
    {"basic_interface\\chatmode", {"_on.bmp", "_off.bmp", "_off.bmp"}, 12, 12, 0x6070A0, ""},
    {"basic_interface\\lock_dragwnd", {".bmp", ".bmp", ".bmp"}, 12, 12, 0x6070A0, ""},
    {"basic_interface\\unlock_dragwnd", {".bmp", ".bmp", ".bmp"}, 12, 12, 0x8090B0, ""},
    {"basic_interface\\grp", {"_online.bmp", "_offline.bmp", "_offline.bmp"}, 12, 12, 0x4C8C4C, ""},
    {"basic_interface\\txtbox_btn", DEMO_SUFFIXES(kLettered), 13, 13, 0x8090B0, ""},
};
#undef DEMO_SUFFIXES

// Backgrounds the windows draw their values over, each with the names of its fields.
struct DemoField {
    int x, y;
    const char* label;
};
struct DemoBackground {
    const char* name; // UTF-8, below "유저인터페이스\"
    int w, h;
    uint32_t fill;
    std::vector<DemoField> fields;
};
const DemoBackground kBackgrounds[] = {
    {"basic_interface\\basewin_bg2.bmp", 220, 120, kWindowFill, {}},
    {"basic_interface\\statwin_bg.bmp",
     280,
     103,
     kWindowFill,
     {{6, 10, "STR"},
      {6, 26, "AGI"},
      {6, 42, "VIT"},
      {6, 58, "INT"},
      {6, 74, "DEX"},
      {6, 90, "LUK"},
      {120, 8, "ATK"},
      {120, 24, "MATK"},
      {120, 40, "HIT"},
      {120, 56, "CRIT"},
      {200, 8, "DEF"},
      {200, 24, "MDEF"},
      {200, 40, "FLEE"},
      {200, 56, "ASPD"},
      {200, 72, "POINTS"}}},
    {"basic_interface\\equipwin_bg2.bmp", 280, 130, kWindowFill, {}},
    {"basic_interface\\equipwin_bg.bmp", 280, 130, kWindowFill, {}},
    {"basic_interface\\equipwin_bg3.bmp", 280, 20, 0xC8D0E0, {}},
    {"basic_interface\\titlebar_fix.bmp", 280, 17, kWindowFrame, {}},
    {"basic_interface\\item_invert.bmp", 24, 24, 0xB0C8F0, {}},
    {"basic_interface\\quickslot.bmp", 280, 34, kWindowFill, {}},
    {"basic_interface\\shortitem_bg.bmp", 280, 34, kWindowFill, {}},
    {"basic_interface\\dialog_mid.bmp", 280, 8, kWindowFill, {}},
    {"basic_interface\\dialog_btn0.bmp", 280, 21, 0xC8D0E0, {}},
    {"basic_interface\\dialog_btn1.bmp", 280, 21, 0xC8D0E0, {}},
    {"basic_interface\\gze_bg1.bmp", 112, 6, 0x505050, {}},
    {"basic_interface\\gzeblue_left.bmp", 4, 6, 0x3060C0, {}},
    {"basic_interface\\gzeblue_mid.bmp", 1, 6, 0x3060C0, {}},
    {"basic_interface\\gzeblue_right.bmp", 4, 6, 0x3060C0, {}},
    {"btn_resize.bmp", 16, 16, 0x8090B0, {}},
    {"sysbox_lu.bmp", 8, 8, kWindowFrame, {}},
    {"sysbox_mu.bmp", 8, 8, kWindowFrame, {}},
    {"sysbox_ru.bmp", 8, 8, kWindowFrame, {}},
    {"sysbox_lm.bmp", 8, 8, kWindowFill, {}},
    {"sysbox_rm.bmp", 8, 8, kWindowFill, {}},
    {"sysbox_ld.bmp", 8, 8, kWindowFrame, {}},
    {"sysbox_md.bmp", 8, 8, kWindowFrame, {}},
    {"sysbox_rd.bmp", 8, 8, kWindowFrame, {}},
};

void AddGameWindowPictures(CArchiveWriter& pak, const std::string& ui) {
    for (const DemoGameButton& b : kGameButtons) {
        const uint32_t faces[3] = {b.face, b.face + 0x202020, b.face - 0x202020};
        for (int i = 0; i < 3; ++i)
            pak.Add(ui + b.stem + b.suffixes[i], Text(LabelledButton(b.w, b.h, faces[i], b.label)));
    }
    for (const DemoBackground& p : kBackgrounds) {
        std::vector<uint8_t> bmp = MakeSolidBmp(p.w, p.h, p.fill);
        for (const DemoField& f : p.fields)
            DrawLabel(bmp, f.x, f.y, f.label, 1, kWindowFrame);
        pak.Add(ui + p.name, Text(bmp));
    }
}

void AddPictures(CArchiveWriter& pak, bool& ok) {
    const std::string ui = "data\\texture\\" + Korean("유저인터페이스\\");
    for (const DemoPicture& p : kPictures)
        pak.Add(ui + p.name, Text(MakeFramedBmp(p.w, p.h, p.fill, kWindowFrame)));
    for (const DemoButton& b : kButtons) {
        // Hover and press lighten and darken the face; disabled is grey.
        const uint32_t faces[4] = {b.fill, b.fill + 0x202020, b.fill - 0x202020, 0x909090};
        const char* suffixes[4] = {".bmp", "_a.bmp", "_b.bmp", "_c.bmp"};
        for (int i = 0; i < 4; ++i)
            pak.Add(ui + b.name + suffixes[i], Text(MakeFramedBmp(b.w, b.h, faces[i], 0x202020)));
    }
    for (const char* key : kKeypadKeys)
        for (const char* state : {"-a.bmp", "-b.bmp", "-c.bmp"})
            pak.Add(ui + "basic_interface\\" + key + state,
                    Text(MakeFramedBmp(40, 40, 0x5C6C8C, 0x202020)));
    // The loading screen of every map load.
    pak.Add(ui + "loading00.jpg", Jpeg(64, 48, 0x203040, ok));
    // The colour chips windows fill their parts with, one pixel each.
    std::vector<uint8_t> chips = MakeSolidBmp(32, 16, kWindowFill);
    PutBmpPixel(chips, 14, 6, kWindowFrame);
    PutBmpPixel(chips, 22, 2, 0x4C8C4C); // the loading bar
    pak.Add(ui + "colorchip.bmp", Text(chips));
    AddBackdrop(pak, ui);
    AddGameWindowPictures(pak, ui);
}

// ---- sprites: 8-bit frames over a palette whose entry 0 is transparent

using Palette = std::array<uint8_t, 1024>;

Palette MakePalette(uint32_t one, uint32_t two) {
    Palette p{};
    const uint32_t entries[3] = {0xFF00FF, one, two};
    for (int i = 0; i < 3; ++i) {
        p[size_t(i) * 4] = uint8_t(entries[i] >> 16);
        p[size_t(i) * 4 + 1] = uint8_t(entries[i] >> 8);
        p[size_t(i) * 4 + 2] = uint8_t(entries[i]);
    }
    return p;
}

// A w x h block of entry 1 with a column of entry 2 at marker (the side the figure faces).
SpriteFrameFixture Block(int w, int h, int marker) {
    SpriteFrameFixture f;
    f.width = uint16_t(w);
    f.height = uint16_t(h);
    f.indexes.assign(size_t(w) * size_t(h), 1);
    for (int y = 0; y < h; ++y)
        f.indexes[size_t(y * w + marker)] = 2;
    return f;
}

// Eight frames, one per direction, the marker column moving round the block.
SpriteFixture DirectionSprite(int w, int h, const Palette& palette) {
    SpriteFixture s;
    s.version = 0x201;
    for (int d = 0; d < 8; ++d)
        s.paletteFrames.push_back(Block(w, h, (d * (w - 1)) / 7));
    s.palette = palette;
    return s;
}

// Character actions: 13 kinds of motion times 8 directions, one frame each, showing the
// direction's frame at (0, y) with one attach point at (0, attachY).
constexpr int kCharacterActions = 13 * 8;

ActionFixture CharacterAction(int y, int attachY) {
    ActionFixture a;
    a.version = 0x205;
    for (int i = 0; i < kCharacterActions; ++i) {
        ActionFrameFixture frame;
        ActionLayerFixture layer;
        layer.y = y;
        layer.spriteIndex = i % 8;
        frame.layers = {layer};
        frame.attachPoints = {{0, attachY, 0, 0}}; // x, y, kind, unused
        a.actions.push_back({frame});
        a.delays.push_back(4.0f);
    }
    return a;
}

void AddSprite(CArchiveWriter& pak, const std::string& stem, const SpriteFixture& sprite,
               const ActionFixture& action) {
    pak.Add("data\\sprite\\" + stem + ".spr", Text(WriteSprite(sprite)));
    pak.Add("data\\sprite\\" + stem + ".act", Text(WriteAction(action)));
}

// One small figure per common sprite: the cursors have one action per cursor kind.
void AddCommonSprites(CArchiveWriter& pak) {
    const Palette grey = MakePalette(0x404040, 0xF0F0F0);
    SpriteFixture arrow;
    arrow.paletteFrames = {Block(8, 12, 0)};
    arrow.palette = grey;
    ActionFixture cursors;
    for (int i = 0; i < 13; ++i) {
        ActionFrameFixture frame;
        ActionLayerFixture layer;
        layer.x = 4;
        layer.y = 6;
        frame.layers = {layer};
        cursors.actions.push_back({frame});
        cursors.delays.push_back(4.0f);
    }
    AddSprite(pak, "cursors", arrow, cursors);

    SpriteFixture shadow;
    shadow.paletteFrames = {Block(16, 6, 0)};
    shadow.palette = MakePalette(0x202020, 0x202020);
    ActionFixture still;
    ActionFrameFixture frame;
    frame.layers = {ActionLayerFixture{}};
    still.actions = {{frame}};
    still.delays = {4.0f};
    AddSprite(pak, "shadow", shadow, still);

    SpriteFixture digits;
    for (int d = 0; d < 10; ++d)
        digits.paletteFrames.push_back(Block(6, 8, d % 6));
    digits.palette = MakePalette(0xF0F040, 0x202020);
    ActionFixture digitActions;
    for (int d = 0; d < 10; ++d) {
        ActionFrameFixture f;
        ActionLayerFixture layer;
        layer.spriteIndex = d;
        f.layers = {layer};
        digitActions.actions.push_back({f});
        digitActions.delays.push_back(4.0f);
    }
    AddSprite(pak, Korean("이팩트\\숫자"), digits, digitActions);

    // The spark of a hit.
    SpriteFixture spark;
    spark.paletteFrames = {Block(4, 4, 0)};
    spark.palette = MakePalette(0xFFF0A0, 0xFFFFFF);
    ActionFixture sparkActions;
    for (int a = 0; a < 8; ++a) {
        sparkActions.actions.push_back({frame});
        sparkActions.delays.push_back(4.0f);
    }
    AddSprite(pak, Korean("이팩트\\particle1"), spark, sparkActions);
}

// Hair colours of the make window, entry 1 of the hair palettes.
const uint32_t kHairColours[kDemoHairColours] = {0x302010, 0xC0A040, 0xA03020, 0x404080,
                                                 0x208040, 0x808080, 0xE0E0E0, 0x804080};

// The layer-order file of a job: the body under the head in every frame.
std::vector<uint8_t> LayerOrder() {
    LayeredImageFixture f;
    for (int layer = 0; layer < 2; ++layer) {
        std::vector<std::vector<LayeredImageFrame>> actions;
        for (int a = 0; a < kCharacterActions; ++a)
            actions.push_back({LayeredImageFrame{layer, 0, 0}});
        f.layers.push_back(actions);
    }
    return WriteLayeredImage(f);
}

// Job 0 of both sexes: body, the demo dagger, every head the make window can choose with its
// hair colours, and the layer order. Head names are the numbers 1 to 27 as the data folders name
// them.
void AddCharacters(CArchiveWriter& pak) {
    const std::string novice = Korean("초보자");
    for (int sex = 0; sex < 2; ++sex) {
        const std::string s = Korean(sex ? "남" : "여");
        const uint32_t cloth = sex ? 0x3060A0 : 0xA04060;
        AddSprite(pak, Korean("인간족\\몸통\\") + s + "\\" + novice + "_" + s,
                  DirectionSprite(24, 40, MakePalette(cloth, 0xF0D0B0)), CharacterAction(-20, -40));
        // The demo weapon in the hand, and the gleam its swing leaves.
        const std::string dagger =
            Korean("인간족\\") + novice + "\\" + novice + "_" + s + "_" + Korean("단검");
        AddSprite(pak, dagger, DirectionSprite(6, 24, MakePalette(0xC8D0D8, 0x505860)),
                  CharacterAction(-24, 0));
        AddSprite(pak, dagger + Korean("_검광"),
                  DirectionSprite(4, 20, MakePalette(0xF0F8FF, 0xF0F8FF)), CharacterAction(-24, 0));
        for (int head = 1; head <= 27; ++head) {
            // Styles differ in the head's size.
            const int w = 16 + head % 5, h = 14 + head % 6;
            const std::string name = std::to_string(head);
            AddSprite(pak, Korean("인간족\\머리통\\") + s + "\\" + name + "_" + s,
                      DirectionSprite(w, h, MakePalette(kHairColours[0], 0xF0D0B0)),
                      CharacterAction(-h / 2, 0));
            for (int c = 0; c < kDemoHairColours; ++c)
                pak.Add("data\\palette\\" + Korean("머리\\머리") + name + "_" + s + "_" +
                            std::to_string(c + 1) + ".pal",
                        Text(WritePalette(MakePalette(kHairColours[c], 0xF0D0B0))));
        }
        pak.Add("data\\imf\\" + novice + "_" + s + ".imf", Text(LayerOrder()));
    }
}

// The level-up's rising light: one white square fading out over a second.
void AddLevelUpAnimation(CArchiveWriter& pak) {
    EffectLayerFixture layer;
    layer.textures = {"demo_light.bmp"};
    for (int frame : {0, 30}) {
        EffectKeyFixture key;
        key.frame = frame;
        key.color = {255.0f, 255.0f, 255.0f, frame == 0 ? 255.0f : 0.0f};
        layer.keys.push_back(key);
    }
    EffectAnimFixture anim;
    anim.layers = {layer};
    pak.Add("data\\texture\\effect\\angel.str", Text(WriteEffectAnim(anim)));
    pak.Add("data\\texture\\effect\\demo_light.bmp", Text(MakeSolidBmp(16, 16, 0xFFF8D0)));
}

// ---- the demo's items: names, descriptions, the sprite on the ground and the icon

struct DemoItem {
    int id;
    const char* name; // '_' is a blank in the tables
    const char* res;
    const char* description;
    uint32_t rgb;
};
const DemoItem kItems[] = {
    {kDemoPotionItem, "Red_Potion", "demo_potion", "Heals_40_HP.", 0xD03030},
    {kDemoWeaponItem, "Knife", "demo_knife", "A_short_blade.", 0xB0B0C0},
    {kDemoArmourItem, "Cotton_Shirt", "demo_shirt", "Plain_but_warm.", 0x6080C0},
    {kDemoDropItem, "Jelly", "demo_jelly", "What_a_slime_leaves_behind.", 0x60D0E0},
};

void AddItems(CArchiveWriter& pak) {
    std::string names, resNames, descriptions;
    for (const DemoItem& item : kItems) {
        const std::string id = std::to_string(item.id);
        names += id + "#" + item.name + "#\n";
        resNames += id + "#" + item.res + "#\n";
        descriptions += id + "#\n" + MirroredLetters(item.description) + "\n#\n";
        SpriteFixture look;
        look.paletteFrames = {Block(12, 12, 0)};
        look.palette = MakePalette(item.rgb, item.rgb);
        ActionFixture still;
        ActionFrameFixture frame;
        frame.layers = {ActionLayerFixture{}};
        still.actions = {{frame}};
        still.delays = {4.0f};
        AddSprite(pak, Korean("아이템\\") + item.res, look, still);
        pak.Add("data\\texture\\" + Korean("유저인터페이스\\item\\") + item.res + ".bmp",
                Text(MakeSolidBmp(24, 24, item.rgb)));
    }
    for (const char* prefix : {"Num2", "IdNum2"}) {
        pak.Add(std::string("data\\") + prefix + "ItemDisplayNameTable.txt", names);
        pak.Add(std::string("data\\") + prefix + "ItemResNameTable.txt", resNames);
        pak.Add(std::string("data\\") + prefix + "itemDescTable.txt", descriptions);
    }
}

// The demo map's monsters and its guide, each a block of its own colours.
void AddMonstersAndNpcs(CArchiveWriter& pak) {
    AddSprite(pak, Korean("몬스터\\demo_slime"),
              DirectionSprite(20, 16, MakePalette(0x40C040, 0x206020)), CharacterAction(-8, -16));
    AddSprite(pak, Korean("몬스터\\demo_beetle"),
              DirectionSprite(24, 18, MakePalette(0x8040A0, 0x402050)), CharacterAction(-9, -18));
    AddSprite(pak, "NPC\\demo_guide", DirectionSprite(20, 40, MakePalette(0xD0A020, 0x604010)),
              CharacterAction(-20, -40));
    // The portal draws as an effect; its body is only looked up.
    AddSprite(pak, "NPC\\demo_portal", DirectionSprite(4, 4, MakePalette(0x4060E0, 0x4060E0)),
              CharacterAction(0, 0));
}

// ---- the maps: the field the demo characters start on and the meadow behind its portal, each
// with one model

void AddMapFiles(CArchiveWriter& pak, const MapFixture& map) {
    for (const MapFixtureFile& file : MapFixtureFiles(map)) {
        std::string name = "data\\" + file.name;
        for (char& c : name)
            if (c == '/')
                c = '\\';
        pak.Add(name, Text(file.bytes));
    }
}

void AddMaps(CArchiveWriter& pak, bool& ok) {
    MapFixture map;
    map.cells = kDemoMapTiles;
    map.models = {{10.0f, 0.0f, 10.0f}};
    for (const char* name : {kDemoMapName, kDemoSecondMapName}) {
        const bool first = std::string(name) == kDemoMapName;
        map.name = name;
        map.altitudeFile = map.name + ".gat";
        map.groundFile = map.name + ".gnd";
        map.groundRgb = first ? 0x5C8C4C : 0xA8B860;
        map.groundTexture = map.name + "_ground.bmp";
        map.writeModelFile = first; // one model file serves both
        AddMapFiles(pak, map);
    }
    pak.Add("data\\texture\\wall.bmp", Text(MakeSolidBmp(8, 8, 0x9C7C5C)));
    // The frames of water kind 0, which every map asks for.
    for (int frame = 0; frame < 32; ++frame)
        pak.Add("data\\texture\\" + Korean("워터\\water0") + (frame < 10 ? "0" : "") +
                    std::to_string(frame) + ".jpg",
                Jpeg(8, 8, 0x305080 + uint32_t(frame), ok));
}

bool WriteFile(const fs::path& path, const std::string& bytes, std::string* error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
        if (error)
            *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace

std::string DemoClientInfo(uint16_t port) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<clientinfo>\n"
           "  <servicetype>korea</servicetype>\n"
           "  <servertype>primary</servertype>\n"
           "  <connection>\n"
           "    <display>Demo server</display>\n"
           "    <desc>The demo server on this machine</desc>\n"
           "    <balloon>127.0.0.1:" +
           std::to_string(port) +
           "</balloon>\n"
           "    <address>127.0.0.1</address>\n"
           "    <port>" +
           std::to_string(port) +
           "</port>\n"
           "    <version>1</version>\n"
           "    <langtype>0</langtype>\n"
           "  </connection>\n"
           "</clientinfo>\n";
}

bool WriteDemoFolder(const std::string& folder, uint16_t port, std::string* error) {
    const fs::path root(folder);
    CArchiveWriter pak;
    pak.Add(kDemoClientInfoName, DemoClientInfo(port));
    pak.Add("data\\msgStringTable.txt", MessageTable());
    // The Korean service insists on the map table; the demo's maps keep every default.
    pak.Add("data\\MapInfoTable.scp", "// no map of the demo has a record of its own\n");
    AddDemoScripts(pak);
    // No model format of this kind can be read here; the file only has to be there.
    pak.Add("data\\model\\3dmob\\guildflag90_1.gr2", "demo placeholder");
    pak.Add("data\\wav\\" + Korean("버튼소리.wav"), Text(MakePcmWave(22050, 1100, 50)));
    pak.Add("data\\wav\\levelup.wav", Text(MakePcmWave(22050, 880, 300)));
    AddLevelUpAnimation(pak);
    bool encoded = true;
    AddPictures(pak, encoded);
    AddCommonSprites(pak);
    AddCharacters(pak);
    AddMonstersAndNpcs(pak);
    AddItems(pak);
    AddMaps(pak, encoded);
    if (!encoded) {
        if (error)
            *error = "cannot encode the JPEG pictures";
        return false;
    }

    std::error_code ec;
    fs::create_directories(root, ec);
    const std::string temporary = (root / (std::string(kDemoArchiveName) + ".tmp")).string();
    if (!pak.WriteTo(temporary)) {
        if (error)
            *error = "cannot write " + temporary;
        return false;
    }
    fs::rename(temporary, root / kDemoArchiveName, ec);
    if (ec) {
        if (error)
            *error = "cannot write " + (root / kDemoArchiveName).string();
        return false;
    }
    // Read from the folder itself, as the installed data has it.
    return WriteFile(root / "System" / "Towninfo.lub",
                     "function main()\n  return true, \"good\"\nend\n", error);
}
