// The demo's interface pictures: the login screens, every window of the game and the recording
// panel, each button in its states with its label drawn in, the backgrounds at the sizes their
// windows draw them, the world map and the pictures of the two maps.

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "demo_data_parts.h"
#include "demo_paint.h"
#include "support/archive_writer.h"
#include "support/bitmap_writer.h"

namespace {

// Besides filling the windows, this is the colour of every chip in colorchip.bmp that
// AddDemoPictures does not set, so windows drawn from chips and from pictures change together.
constexpr uint32_t kWindowFill = 0xE8ECF4;
// Also the ink of the captions on the stat and character select backgrounds, and the frame colour
// in colorchip.bmp.
constexpr uint32_t kWindowFrame = 0x4A5A7A;
// Button faces. DemoButtonBmp lightens them by 1.25 for hovering and darkens them by 0.8 for
// pressing, so a face near white or black would lose one of those differences.
constexpr uint32_t kBlue = 0x4C6C9C, kGreen = 0x4C8C4C, kRed = 0x8C4C4C, kBrown = 0x8C6C4C;
constexpr uint32_t kTeal = 0x5C7C8C, kPurple = 0x7C6C9C, kSteel = 0x8090B0, kDusk = 0x6070A0;

// ---- window frames and backgrounds

struct DemoPicture {
    // Appended to the folder as it stands, without the DemoKorean step the button stems get, so
    // the names in the tables of this type are all ASCII.
    const char* name; // UTF-8, below "유저인터페이스\"
    int w, h;
    // With the see-through colour here only the frame remains visible, as for box_select.bmp and
    // collection_bg.bmp.
    uint32_t fill;
};
// These go through MakeFramedBmp with kWindowFrame as the border. Entries whose fill is also
// kWindowFrame, such as the title bar pieces, therefore come out in one colour.
const DemoPicture kPictures[] = {
    {"login_interface\\win_login.bmp", 280, 120, kWindowFill},
    {"login_interface\\win_service.bmp", 280, 200, kWindowFill},
    {"login_interface\\win_selectmap.bmp", 280, 200, kWindowFill},
    {"login_interface\\win_make2.bmp", 150, 269, kWindowFill},
    {"login_interface\\box_select.bmp", 140, 150, kDemoSeeThrough},
    {"login_interface\\name-edit.bmp", 72, 18, 0xFFFFFF},
    {"login_interface\\change_name.bmp", 184, 105, kWindowFill},
    {"login_interface\\selCharForIntergration.bmp", 576, 358, kWindowFill},
    {"login_interface\\selCharForIntergration2.bmp", 576, 358, kWindowFill},
    {"login_interface\\chk_saveon.bmp", 12, 12, 0x3A7A3A},
    {"login_interface\\chk_saveoff.bmp", 12, 12, 0xFFFFFF},
    {"win_msgbox.bmp", 280, 120, kWindowFill},
    {"win_msgbox1.bmp", 280, 143, kWindowFill},
    {"checkbox_0.bmp", 12, 12, 0xFFFFFF},
    {"checkbox_1.bmp", 12, 12, 0x3A7A3A},
    {"radiobtn_off.bmp", 12, 12, 0xFFFFFF},
    {"radiobtn_on.bmp", 12, 12, 0x3A7A3A},
    {"radiobtn_on1.bmp", 12, 12, 0x7A3A3A},
    {"scroll1left.bmp", 13, 13, kSteel},
    {"scroll1right.bmp", 13, 13, kSteel},
    {"scroll1mid.bmp", 13, 13, 0xC0C8D8},
    {"scroll1bar_left.bmp", 4, 13, kDusk},
    {"scroll1bar_mid.bmp", 4, 13, kDusk},
    {"scroll1bar_right.bmp", 4, 13, kDusk},
    {"scroll0up.bmp", 13, 13, kSteel},
    {"scroll0down.bmp", 13, 13, kSteel},
    {"scroll0mid.bmp", 13, 13, 0xC0C8D8},
    {"scroll0bar_up.bmp", 13, 4, kDusk},
    {"scroll0bar_mid.bmp", 13, 4, kDusk},
    {"scroll0bar_down.bmp", 13, 4, kDusk},
    {"basic_interface\\sys_base_off.bmp", 12, 11, kSteel},
    {"basic_interface\\sys_base_on.bmp", 12, 11, 0xA0B0D0},
    {"basic_interface\\itemwin_left.bmp", 20, 8, kWindowFrame},
    {"basic_interface\\itemwin_right.bmp", 20, 8, kWindowFrame},
    {"basic_interface\\titlebar_left.bmp", 8, 17, kWindowFrame},
    {"basic_interface\\titlebar_mid.bmp", 8, 17, kWindowFrame},
    {"basic_interface\\titlebar_right.bmp", 8, 17, kWindowFrame},
    {"basic_interface\\titlebar_fix2.bmp", 560, 17, kWindowFrame},
    {"basic_interface\\2ndpassword_bg.bmp", 540, 290, kWindowFill},
    {"basic_interface\\chatwin0_bg.bmp", 280, 103, kWindowFill},
    {"basic_interface\\exchange_bg2.bmp", 560, 360, kWindowFill},
    {"basic_interface\\auction_bg_0.bmp", 550, 300, kWindowFill},
    {"basic_interface\\auction_bg_1.bmp", 550, 300, kWindowFill},
    {"basic_interface\\auction_bg_2.bmp", 550, 300, kWindowFill},
    {"basic_interface\\auction_msg.bmp", 236, 161, kWindowFill},
    {"basic_interface\\auction_menu.bmp", 80, 40, kWindowFill},
    {"basic_interface\\homuninfo_bg.bmp", 280, 180, kWindowFill},
    {"basic_interface\\maillist1_bg.bmp", 300, 400, kWindowFill},
    {"basic_interface\\maillist3_bg.bmp", 300, 400, kWindowFill},
    {"basic_interface\\quest_window.bmp", 350, 375, kWindowFill},
    {"basic_interface\\collection_bg.bmp", 80, 90, kDemoSeeThrough},
    {"replay_interface\\replay_base.bmp", 197, 138, kWindowFill},
    {"replay_interface\\win_replaycelect1.bmp", 280, 311, kWindowFill},
    {"questitem\\questInfoBackGround_NO.bmp", 280, 120, kWindowFill},
    {"questitem\\main_sample_title.bmp", 280, 60, kWindowFill},
};

// Strips and tiles the frames are pieced together from: plain faces, no frame of their own.
const DemoPicture kTiles[] = {
    {"basic_interface\\btnbar_left.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_mid.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_right.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_left2.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_mid2.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_right2.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_left3.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_mid3.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\btnbar_right3.bmp", 8, 21, 0xC8D0E0},
    {"basic_interface\\mesbtn_left.bmp", 7, 40, 0xC8D0E0},
    {"basic_interface\\mesbtn_mid.bmp", 7, 40, 0xC8D0E0},
    {"basic_interface\\mesbtn_right.bmp", 7, 40, 0xC8D0E0},
    {"basic_interface\\skill_upbar_left.bmp", 12, 20, kWindowFrame},
    {"basic_interface\\skill_upbar_mid.bmp", 5, 20, kWindowFrame},
    {"basic_interface\\skill_upbar_right.bmp", 12, 20, kWindowFrame},
    {"basic_interface\\skill_botbar_left.bmp", 12, 24, 0xC8D0E0},
    {"basic_interface\\skill_botbar_mid.bmp", 5, 24, 0xC8D0E0},
    {"basic_interface\\skill_botbar_right.bmp", 12, 24, 0xC8D0E0},
    {"basic_interface\\sysboxs_lu.bmp", 8, 8, kWindowFrame},
    {"basic_interface\\sysboxs_ld.bmp", 8, 8, kWindowFrame},
    {"basic_interface\\sysboxs_ru.bmp", 8, 8, kWindowFrame},
    {"basic_interface\\sysboxs_rd.bmp", 8, 8, kWindowFrame},
    {"sysboxs_ld.bmp", 8, 8, kWindowFrame},
    {"sysboxs_rd.bmp", 8, 8, kWindowFrame},
};

// Buttons: a stem and its state suffixes, each suffix with the state its picture shows (0 plain,
// 1 hovered, 2 pressed, 3 disabled).
struct Suffix {
    // The rest of a list shorter than four is filled with {}, whose text is null. AddButtons looks
    // at all four places and passes over the null ones.
    const char* text; // null ends the list
    // Handed to DemoButtonBmp, where it picks the shade, the direction of the bevel and the
    // label's colour.
    int state;
};
using Suffixes = std::array<Suffix, 4>;
// "btn_close" becomes btn_close.bmp plain, btn_close_a.bmp hovered and btn_close_b.bmp pressed.
constexpr Suffixes kPlain3{{{".bmp", 0}, {"_a.bmp", 1}, {"_b.bmp", 2}, {}}};
// As kPlain3, with the disabled picture under _c.
constexpr Suffixes kPlain4{{{".bmp", 0}, {"_a.bmp", 1}, {"_b.bmp", 2}, {"_c.bmp", 3}}};
// Here the disabled picture is named _dis instead of _c.
constexpr Suffixes kPlain3Disabled{{{".bmp", 0}, {"_a.bmp", 1}, {"_b.bmp", 2}, {"_dis.bmp", 3}}};
// Adds a single file to a stem that another row already covers: btn_ok has its four pictures from
// kPlain4 and btn_ok_dis.bmp from this list.
constexpr Suffixes kDisabledOnly{{{"_dis.bmp", 3}, {}, {}, {}}};
constexpr Suffixes kPlainHover{{{".bmp", 0}, {"_a.bmp", 1}, {}, {}}};
// Counting starts at 1 for the plain picture: info1.bmp, info2.bmp, info3.bmp.
constexpr Suffixes kNumbered{{{"1.bmp", 0}, {"2.bmp", 1}, {"3.bmp", 2}, {}}};
// Here _a is the plain picture, while in the kPlain lists _a is the hovered one. Giving a row the
// wrong list shifts its states by one and leaves out the name without a letter.
constexpr Suffixes kLettered{{{"_a.bmp", 0}, {"_b.bmp", 1}, {"_c.bmp", 2}, {}}};
// No underscore is added: "esc_01" becomes esc_01a.bmp, esc_01b.bmp and esc_01c.bmp.
constexpr Suffixes kGlued{{{"a.bmp", 0}, {"b.bmp", 1}, {"c.bmp", 2}, {}}};
// Two pictures without a hovered one, so b is the pressed look. The stems that use it end in an
// underscore themselves: "replay_stop_" gives replay_stop_a.bmp.
constexpr Suffixes kGluedPair{{{"a.bmp", 0}, {"b.bmp", 2}, {}, {}}};
// The same two states as kGluedPair, for stems that do not bring their own underscore.
constexpr Suffixes kLetteredPair{{{"_a.bmp", 0}, {"_b.bmp", 2}, {}, {}}};
// The on picture is drawn with the hovered look, a lighter face, and not with a sunken one.
constexpr Suffixes kOffOn{{{"_off.bmp", 0}, {"_on.bmp", 1}, {}, {}}};
// The reverse of kOffOn: here the off picture is the lighter one.
constexpr Suffixes kOnOff{{{"_on.bmp", 0}, {"_off.bmp", 1}, {}, {}}};
// As kOnOff but joined directly, so "view" gives viewon.bmp and viewoff.bmp.
constexpr Suffixes kGluedOnOff{{{"on.bmp", 0}, {"off.bmp", 1}, {}, {}}};
// Counts from 0, unlike kNumbered: "map_info" gives map_info0.bmp and map_info1.bmp.
constexpr Suffixes kZeroOne{{{"0.bmp", 0}, {"1.bmp", 1}, {}, {}}};
// The second picture is the pressed look, which shows a chosen category as a sunken box.
constexpr Suffixes kDashed{{{"-1.bmp", 0}, {"-2.bmp", 2}, {}, {}}};
// Letters as in kLettered, but behind a dash: the key 0 has 0-a.bmp, 0-b.bmp and 0-c.bmp.
constexpr Suffixes kKeypad{{{"-a.bmp", 0}, {"-b.bmp", 1}, {"-c.bmp", 2}, {}}};
// For pictures with a single look; they get the plain face.
constexpr Suffixes kOne{{{".bmp", 0}, {}, {}, {}}};

// One row stands for as many files as its suffix list has texts, all of one size, face colour and
// label.
struct ButtonRow {
    // Goes through DemoKorean before the suffix is added, so a stem may hold Korean letters, as
    // the item store's categories do. Nothing is put between stem and suffix.
    const char* stem; // UTF-8, below "유저인터페이스\"
    // Points at one of the lists above, which last as long as the program, so many rows can share
    // a list.
    const Suffixes* suffixes;
    int w, h;
    uint32_t face;
    // Drawn by DemoCanvas::Label in a font of capitals, digits and a few signs; other characters
    // leave a gap. An empty text leaves the face bare. At the smallest scale n letters need 4 * n
    // + 3 pixels with their margins, so a button 42 wide takes nine.
    const char* label;
};
// A stem may stand in two rows as long as the suffixes differ: "basic_interface\\quest" gives
// quest1.bmp to quest3.bmp for the menu and quest_off.bmp and quest_on.bmp for the notice.
const ButtonRow kButtons[] = {
    // The login screens.
    {"btn_ok", &kPlain4, 42, 20, kGreen, "OK"},
    {"btn_ok", &kDisabledOnly, 42, 20, kGreen, "OK"},
    {"btn_cancel", &kPlain4, 42, 20, kRed, "CANCEL"},
    {"btn_make", &kPlain4, 42, 20, kBlue, "MAKE"},
    {"btn_del", &kPlain4, 42, 20, 0x9C5C3C, "DELETE"},
    {"btn_charge", &kPlain4, 42, 20, kPurple, "CHARGE"},
    {"btn_big_used", &kPlain4, 60, 20, kTeal, "USED"},
    {"btn_del_res", &kPlain4, 42, 20, 0x9C5C3C, "DELETE"},
    {"btn_cancel_res", &kPlain4, 42, 20, kRed, "CANCEL"},
    {"btn_next", &kPlain4, 42, 20, kBlue, "NEXT"},
    {"btn_back", &kPlain4, 42, 20, kBlue, "BACK"},
    {"login_interface\\btn_connect", &kPlain4, 42, 20, kGreen, "LOGIN"},
    {"login_interface\\btn_exit", &kPlain4, 42, 20, kRed, "EXIT"},
    {"login_interface\\btn_request", &kPlain4, 42, 20, kBlue, "JOIN"},
    {"login_interface\\btn_intro", &kPlain4, 42, 20, kBlue, "INTRO"},
    {"btn_change", &kPlain4, 42, 20, kBlue, "CHANGE"},
    {"btn_big_ok", &kPlain4, 100, 24, kGreen, "OK"},
    {"btn_big_change", &kPlain4, 100, 24, kBlue, "CHANGE"},
    {"btn_big_unused", &kPlain4, 100, 24, kPurple, "UNUSED"},
    {"btn_big_next", &kPlain4, 100, 24, kBlue, "NEXT"},
    {"btn_big_cancel", &kPlain4, 100, 24, kRed, "CANCEL"},
    // The basic panel's menu buttons, four to a row.
    {"basic_interface\\info", &kNumbered, 48, 18, kBlue, "INFO"},
    {"basic_interface\\skill", &kNumbered, 48, 18, kBlue, "SKILL"},
    {"basic_interface\\item", &kNumbered, 48, 18, kBlue, "ITEMS"},
    {"basic_interface\\map", &kNumbered, 48, 18, kBlue, "MAP"},
    {"basic_interface\\party", &kNumbered, 48, 18, kBlue, "PARTY"},
    {"basic_interface\\guild", &kNumbered, 48, 18, kBlue, "GUILD"},
    {"basic_interface\\quest", &kNumbered, 48, 18, kBlue, "QUEST"},
    {"basic_interface\\option", &kNumbered, 48, 18, kBlue, "OPTION"},
    {"basic_interface\\booking", &kNumbered, 48, 18, kTeal, "BOOK"},
    {"replay_interface\\rec", &kNumbered, 48, 18, kRed, "REC"},
    {"basic_interface\\btn_battle_field", &kNumbered, 48, 18, kBrown, "BATTLE"},
    {"navigation_interface\\btn_navigation", &kLettered, 48, 18, kGreen, "NAVI"},
    // The escape menu and the quit and restart boxes.
    {"esc_01", &kGlued, 140, 20, kBlue, "CHARACTERS"},
    {"esc_02", &kGlued, 140, 20, kRed, "CLOSE"},
    {"esc_03", &kGlued, 140, 20, kRed, "QUIT"},
    {"esc_04", &kGlued, 140, 20, kGreen, "RESTART"},
    {"esc_05", &kGlued, 140, 20, kGreen, "REVIVE"},
    {"esc_06", &kGlued, 140, 20, kBlue, "GRAPHICS"},
    {"esc_07", &kGlued, 140, 20, kBlue, "OPTIONS"},
    {"esc_08", &kGlued, 140, 20, kBlue, "HOT KEYS"},
    {"esc_09", &kGlued, 140, 20, kRed, "QUIT"},
    {"esc_10", &kGlued, 140, 20, kGreen, "RESTART"},
    // The buttons at the foot of the windows.
    {"btn_close", &kPlain3, 42, 20, kRed, "CLOSE"},
    {"btn_reset", &kPlain3, 42, 20, 0x9C5C3C, "RESET"},
    {"btn_apply", &kPlain3, 42, 20, kGreen, "APPLY"},
    {"btn_buy", &kPlain3, 42, 20, kGreen, "BUY"},
    {"btn_sell", &kPlain3, 42, 20, kGreen, "SELL"},
    {"btn_disband", &kPlain3, 42, 20, kRed, "DISBAND"},
    {"btn_edit", &kPlain3, 42, 20, kBlue, "EDIT"},
    {"btn_exchange", &kPlain3Disabled, 42, 20, kGreen, "TRADE"},
    {"btn_feed", &kPlain3, 42, 20, kGreen, "FEED"},
    {"btn_find", &kPlain3, 42, 20, kBlue, "FIND"},
    {"btn_fired", &kPlain3, 42, 20, kRed, "FIRE"},
    {"btn_rewrite", &kPlain3, 42, 20, kBlue, "EDIT"},
    {"btn_send", &kPlain3, 42, 20, kGreen, "SEND"},
    {"btn_skill", &kPlain3, 42, 20, kBlue, "SKILL"},
    {"btn_sort", &kPlain3, 42, 20, kBlue, "SORT"},
    {"btn_use", &kPlain3, 42, 20, kGreen, "USE"},
    {"btn_view", &kPlain3, 42, 20, kBlue, "VIEW"},
    {"basic_interface\\add", &kPlainHover, 42, 20, kGreen, "ADD"},
    {"basic_interface\\buy", &kPlainHover, 42, 20, kGreen, "BUY"},
    {"basic_interface\\cancel", &kPlainHover, 42, 20, kRed, "CANCEL"},
    {"basic_interface\\cancel2", &kPlainHover, 42, 20, kRed, "CANCEL"},
    {"basic_interface\\close", &kPlainHover, 12, 11, kRed, "X"},
    {"basic_interface\\close2", &kPlainHover, 12, 11, kRed, "X"},
    {"basic_interface\\del", &kPlainHover, 42, 20, kRed, "DEL"},
    {"basic_interface\\finish", &kPlainHover, 42, 20, kGreen, "DONE"},
    {"basic_interface\\ok", &kPlainHover, 42, 20, kGreen, "OK"},
    {"basic_interface\\remail", &kPlainHover, 42, 20, kBlue, "REPLY"},
    {"basic_interface\\return", &kPlainHover, 42, 20, kBlue, "BACK"},
    {"basic_interface\\search", &kPlainHover, 42, 20, kBlue, "FIND"},
    {"basic_interface\\send", &kPlainHover, 42, 20, kGreen, "SEND"},
    {"basic_interface\\inputzeny", &kPlainHover, 60, 20, kBrown, "ZENY"},
    {"basic_interface\\setzeny", &kPlainHover, 60, 20, kBrown, "ZENY"},
    {"basic_interface\\auction_add", &kPlainHover, 70, 20, kGreen, "ADD"},
    {"basic_interface\\auction_buy", &kPlainHover, 70, 20, kGreen, "BIDS"},
    {"basic_interface\\auction_sell", &kPlainHover, 70, 20, kGreen, "MINE"},
    {"basic_interface\\auction_menu_0", &kOne, 80, 20, kBlue, "BUY NOW"},
    {"basic_interface\\auction_menu_1", &kOne, 80, 20, kBlue, "BID"},
    {"basic_interface\\auction_view", &kPlainHover, 70, 20, kBlue, "FIND"},
    // The messenger's row of ten.
    {"basic_interface\\mesbtn_01", &kPlain3, 24, 20, kBlue, "NOTE"},
    {"basic_interface\\mesbtn_02", &kPlain3, 24, 20, kBlue, "MSG"},
    {"basic_interface\\mesbtn_03", &kPlain3, 24, 20, kBlue, "INFO"},
    {"basic_interface\\mesbtn_04", &kPlain3, 24, 20, kBlue, "SET"},
    {"basic_interface\\mesbtn_05", &kPlain3, 24, 20, kRed, "DEL"},
    {"basic_interface\\mesbtn_06", &kPlain3, 24, 20, kTeal, "OPEN"},
    {"basic_interface\\mesbtn_07", &kPlain3, 24, 20, kTeal, "LOCK"},
    {"basic_interface\\mesbtn_08", &kPlain3, 24, 20, kGreen, "FORM"},
    {"basic_interface\\mesbtn_09", &kPlain3, 24, 20, kRed, "QUIT"},
    {"basic_interface\\mesbtn_010", &kPlain3, 24, 20, kGreen, "ADD"},
    // Small buttons of the title bars and the lists.
    {"basic_interface\\btn_items", &kOffOn, 40, 16, kTeal, "ITEMS"},
    {"basic_interface\\btn", &kOffOn, 40, 16, kTeal, ""},
    {"basic_interface\\sys_close", &kOffOn, 12, 11, kRed, "X"},
    {"basic_interface\\sys_mini", &kOffOn, 12, 11, kSteel, "-"},
    {"basic_interface\\wnd_mini", &kLetteredPair, 12, 11, kSteel, "-"},
    {"basic_interface\\stickoff", &kLetteredPair, 12, 11, kSteel, "."},
    {"basic_interface\\stickon", &kLetteredPair, 12, 11, kSteel, ":"},
    {"basic_interface\\battle_option", &kLetteredPair, 12, 11, kSteel, "?"},
    {"basic_interface\\battle_option2", &kLetteredPair, 12, 11, kSteel, "?"},
    {"basic_interface\\arw_left", &kOne, 12, 12, kDusk, "<"},
    {"basic_interface\\arw_right", &kOne, 12, 12, kDusk, ">"},
    {"basic_interface\\view", &kGluedOnOff, 12, 12, kDusk, "+"},
    {"basic_interface\\chatmode", &kOnOff, 12, 12, kDusk, "C"},
    {"basic_interface\\lock_dragwnd", &kOne, 12, 12, kDusk, "L"},
    {"basic_interface\\unlock_dragwnd", &kOne, 12, 12, kSteel, "U"},
    {"basic_interface\\grp_online", &kOne, 12, 12, kGreen, "+"},
    {"basic_interface\\grp_offline", &kOne, 12, 12, kSteel, ""},
    {"basic_interface\\txtbox_btn", &kLettered, 13, 13, kSteel, ""},
    {"basic_interface\\skill_up", &kLettered, 12, 12, kGreen, "+"},
    {"basic_interface\\que_close", &kOffOn, 12, 11, kRed, "X"},
    {"basic_interface\\que_btn", &kLettered, 100, 20, kBrown, "TARGETS"},
    {"basic_interface\\world_view", &kOffOn, 13, 13, kSteel, "+"},
    {"basic_interface\\world_close", &kOffOn, 13, 13, kRed, "X"},
    {"basic_interface\\world_mob", &kOffOn, 40, 40, kBrown, "MOB"},
    {"map\\map_info", &kZeroOne, 13, 13, kSteel, "?"},
    {"map\\map_minus", &kZeroOne, 13, 13, kSteel, "-"},
    {"map\\map_plus", &kZeroOne, 13, 13, kSteel, "+"},
    {"map\\map_viewon", &kZeroOne, 13, 13, kSteel, "O"},
    // The notices that wait at the screen's edge.
    {"basic_interface\\lv_up", &kOffOn, 43, 43, kGreen, "LV UP"},
    {"basic_interface\\quest", &kOffOn, 43, 43, kBrown, "QUEST"},
    {"basic_interface\\nc_quest_on", &kOne, 43, 43, kBrown, "QUEST"},
    // The item store's categories, as check boxes.
    {"basic_interface\\소비", &kDashed, 23, 23, kGreen, "USE"},
    {"basic_interface\\기타", &kDashed, 23, 23, kTeal, "ETC"},
    {"basic_interface\\무기", &kDashed, 23, 23, kRed, "ARM"},
    {"basic_interface\\방어구", &kDashed, 23, 23, kBlue, "DEF"},
    {"basic_interface\\카드", &kDashed, 23, 23, kPurple, "CRD"},
    {"basic_interface\\캐시", &kDashed, 23, 23, kBrown, "CSH"},
    {"basic_interface\\투사체", &kDashed, 23, 23, kDusk, "AMO"},
    // Party recruiting, the battleground queue and the guild helper.
    {"basic_interface\\seekparty\\btn_blacklist", &kPlain3, 60, 20, kRed, "BLOCK"},
    {"basic_interface\\seekparty\\recruit", &kPlain3, 60, 20, kGreen, "RECRUIT"},
    {"basic_interface\\seekparty\\btn_callmember", &kLettered, 60, 20, kGreen, "CALL"},
    {"basic_interface\\seekparty\\btn_clear", &kLettered, 60, 20, kRed, "CLEAR"},
    {"battle_field\\apply_individual", &kPlain3, 90, 20, kBrown, "SOLO"},
    {"battle_field\\apply_party", &kPlain3, 90, 20, kBrown, "PARTY"},
    {"battle_field\\apply_guild", &kPlain3, 90, 20, kBrown, "GUILD"},
    {"battle_field\\btn_help", &kPlain3, 54, 20, kBlue, "HELP"},
    {"battle_field\\cancel_waiting", &kPlain3, 72, 20, kRed, "CANCEL"},
    {"guild_helper\\btn_help", &kPlain3, 60, 20, kBlue, "HELP"},
    {"guild_helper\\create_guild", &kPlain3, 60, 20, kGreen, "CREATE"},
    {"guild_helper\\btn_ok", &kPlain3, 42, 20, kGreen, "OK"},
    // The navigation.
    {"navigation_interface\\navisearch", &kLettered, 50, 18, kBlue, "FIND"},
    {"navigation_interface\\navistart", &kLettered, 70, 30, kGreen, "GUIDE"},
    {"navigation_interface\\naviroute", &kLettered, 100, 20, kBlue, "ROUTE"},
    {"navigation_interface\\navilist", &kLettered, 100, 20, kBlue, "LIST"},
    {"navigation_interface\\navisyschange", &kLettered, 20, 16, kSteel, "V"},
    // The replay list and the playback panel.
    {"replay_interface\\btn_selectserver", &kPlain3, 60, 20, kBlue, "SERVER"},
    {"replay_interface\\replay_start_", &kGluedPair, 44, 20, kGreen, "PLAY"},
    {"replay_interface\\replay_pause_", &kGluedPair, 44, 20, kBlue, "PAUSE"},
    {"replay_interface\\replay_stop_", &kGluedPair, 44, 20, kRed, "STOP"},
    {"replay_interface\\replay_end_", &kGluedPair, 44, 20, kRed, "END"},
    {"replay_interface\\replay_speedadd_", &kGluedPair, 44, 20, kTeal, "FAST"},
    {"replay_interface\\replay_speedmin_", &kGluedPair, 44, 20, kTeal, "SLOW"},
    // The recording panel and the stopwatch.
    {"replay_interface\\btn_start_", &kGluedPair, 24, 24, kGreen, "GO"},
    {"replay_interface\\btn_stop_", &kGluedPair, 24, 24, kRed, "STOP"},
    {"replay_interface\\btn_save_", &kGluedPair, 24, 24, kBlue, "SAVE"},
    {"replay_interface\\btn_setup_", &kGluedPair, 24, 24, kSteel, "SET"},
    {"replay_interface\\btn_close_", &kGluedPair, 24, 24, kRed, "X"},
    {"replay_interface\\btn_liston_", &kGluedPair, 24, 24, kTeal, "LIST"},
    {"replay_interface\\btn_listoff_", &kGluedPair, 24, 24, kTeal, "LIST"},
    // The keys of the second-password keypad.
    {"basic_interface\\0", &kKeypad, 40, 40, 0x5C6C8C, "0"},
    {"basic_interface\\1", &kKeypad, 40, 40, 0x5C6C8C, "1"},
    {"basic_interface\\2", &kKeypad, 40, 40, 0x5C6C8C, "2"},
    {"basic_interface\\3", &kKeypad, 40, 40, 0x5C6C8C, "3"},
    {"basic_interface\\4", &kKeypad, 40, 40, 0x5C6C8C, "4"},
    {"basic_interface\\5", &kKeypad, 40, 40, 0x5C6C8C, "5"},
    {"basic_interface\\6", &kKeypad, 40, 40, 0x5C6C8C, "6"},
    {"basic_interface\\7", &kKeypad, 40, 40, 0x5C6C8C, "7"},
    {"basic_interface\\8", &kKeypad, 40, 40, 0x5C6C8C, "8"},
    {"basic_interface\\9", &kKeypad, 40, 40, 0x5C6C8C, "9"},
    {"basic_interface\\reset", &kKeypad, 40, 40, 0x9C5C3C, "RESET"},
};

// Backgrounds the windows draw their values over, each with the names of its fields.
struct DemoField {
    // Upper left corner of the label, in pixels of the picture.
    int x, y;
    const char* label;
};
// Unlike DemoPicture these are painted on a canvas and get no border, only their fill and the
// labels.
struct DemoBackground {
    const char* name; // UTF-8, below "유저인터페이스\"
    int w, h;
    uint32_t fill;
    // Empty for a background without captions. As a vector it lets one entry carry fifteen labels
    // and the others none.
    std::vector<DemoField> fields;
};
// Only statwin_bg.bmp has labels: three columns at x 6, 120 and 200, their rows 16 pixels apart. A
// label moved here must stay beside the value the window writes, since the picture knows nothing
// of it.
const DemoBackground kBackgrounds[] = {
    {"basic_interface\\basewin_bg2.bmp", 220, 134, kWindowFill, {}},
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
    // The chat line's left grip and whisper-list button stand beside its text boxes, not over them.
    {"basic_interface\\dialog_mid.bmp", 4, 21, kWindowFill, {}},
    {"basic_interface\\dialog_btn0.bmp", 13, 21, 0xC8D0E0, {}},
    {"basic_interface\\dialog_btn1.bmp", 13, 21, 0xB0C0D8, {}},
    {"basic_interface\\dialog_btn2.bmp", 13, 21, 0x98A8C8, {}},
    {"basic_interface\\gze_bg1.bmp", 112, 6, 0x505050, {}},
    {"basic_interface\\gzeblue_left.bmp", 4, 6, 0x3060C0, {}},
    {"basic_interface\\gzeblue_mid.bmp", 1, 6, 0x3060C0, {}},
    {"basic_interface\\gzeblue_right.bmp", 4, 6, 0x3060C0, {}},
    {"btn_resize.bmp", 16, 16, kSteel, {}},
};

// The character select screen: the captions of the twelve values it writes at (69 + 144 c,
// 206 + 16 r), right-aligned before them, and of the map line at (70, 302).
void AddSelectScreen(CArchiveWriter& pak, const std::string& ui) {
    // The place in the table is the place on the screen: first index the column, second the row.
    // Reordering the words would caption the wrong values.
    constexpr const char* kCaptions[2][6] = {{"NAME", "JOB", "LEVEL", "EXP", "HP", "SP"},
                                             {"STR", "AGI", "VIT", "INT", "DEX", "LUK"}};
    DemoCanvas canvas(576, 358, kWindowFill);
    canvas.Frame(0, 0, 576, 358, kWindowFrame);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 6; ++r) {
            const std::string caption = kCaptions[c][r];
            // The captions end 6 pixels before their values, at x 63 for the first column and 207
            // for the second.
            const int right = 69 + 144 * c - 6;
            // Subtracting the width makes the right ends line up. "NAME" at scale 2 is 30 pixels
            // wide and starts at 33; "LEVEL" is 38 wide and starts at 25.
            canvas.Text(right - DemoCanvas::TextWidth(caption, 2), 206 + 16 * r + 3, caption, 2,
                        kWindowFrame);
        }
    // 63 is the first column's right edge again, 69 - 6, so "MAP" starts at 41 and lines up with
    // the captions above it.
    canvas.Text(63 - DemoCanvas::TextWidth("MAP", 2), 304, "MAP", 2, kWindowFrame);
    pak.Add(ui + "login_interface\\win_select2.bmp", DemoText(canvas.Bmp()));
}

// The terms a player agrees to in the notice box, above where the box stands at 640 x 480 and,
// the picture stretched, at 1024 x 768.
constexpr const char* kTerms[] = {
    "THIS DEMO, ITS MADE-UP WORLD AND ITS PICTURES ARE FREE TO PLAY AND SHARE.",
    "IT PLAYS ON THIS MACHINE ONLY: ITS SERVER LISTENS ON 127.0.0.1, AND NOTHING",
    "YOU DO LEAVES THIS COMPUTER. NOTHING IS EVER CHARGED.",
    "YOUR CHARACTERS AND RECORDINGS ARE KEPT IN THE DEMO FOLDER: DELETE THEM",
    "THERE TO START AGAIN.",
    "THE DEMO COMES AS IT IS, WITHOUT WARRANTY OF ANY KIND.",
};

// Lines are not wrapped. A letter takes 8 pixels at scale 2, so from x 16 at most 78 letters fit
// into 640; Put cuts what goes beyond.
std::vector<uint8_t> TermsPicture(const std::string& title, const std::string& agree) {
    constexpr uint32_t kInk = 0xE8ECF4, kTitleInk = 0xF0D070;
    DemoCanvas canvas(640, 480, 0x30405A);
    canvas.Text(16, 14, title, 3, kTitleInk);
    // The title at scale 3 fills rows 14 to 28, so the terms start clear of it.
    int y = 44;
    for (const char* line : kTerms) {
        canvas.Text(16, y, line, 2, kInk);
        y += 16;
    }
    // After six terms y is 140 and this line lands at 148. It moves down by itself when a term is
    // added, but it must stay above the notice box.
    canvas.Text(16, y + 8, agree, 2, kTitleInk);
    return canvas.Bmp();
}

// Both pictures carry the same terms; only the title and the line that tells what the two buttons
// do differ.
void AddTermsPictures(CArchiveWriter& pak, const std::string& ui) {
    pak.Add(ui + "login_interface\\warning.bmp",
            DemoText(TermsPicture("VELMORAN DEMO - TERMS OF PLAY",
                                  "OK: YOU AGREE AND PLAY.  CANCEL: THE DEMO CLOSES.")));
    pak.Add(ui + "login_interface\\warning2.bmp",
            DemoText(TermsPicture("VELMORAN DEMO - RECORDINGS",
                                  "OK: YOU AGREE AND CHOOSE A RECORDING.  CANCEL: IT CLOSES.")));
}

// A slot of the shortcut bars: a sunken 24-pixel cell its icon sits in.
void SlotCell(DemoCanvas& canvas, int x, int y) {
    // x and y are the icon's corner, not the cell's: the rim reaches one pixel further out on each
    // side. It is laid as a full square first and the lighter 24-pixel middle then covers all but
    // that rim.
    canvas.Box(x - 1, y - 1, 26, 26, 0x9AA4B8);
    canvas.Box(x, y, 24, 24, 0xF4F6FA);
    // A darker line along the top and left of the middle reads as a shadow falling into the cell,
    // which makes it look sunken.
    canvas.Line(x, y, x + 23, y, 0xC4CAD6);
    canvas.Line(x, y, x, y + 23, 0xC4CAD6);
}

// The shortcut bar's row of nine slots 29 pixels apart (each row of the bar is this picture,
// 33 pixels below the last), and the quick slots' two with the grip the bar is dragged by.
void AddSlotBars(CArchiveWriter& pak, const std::string& ui) {
    // Nine slots start at x 5, 34 and so on to 237, so the last one ends at 260 and its rim at
    // 261, leaving the right end of the bar free.
    DemoCanvas row(280, 34, kWindowFill);
    row.Frame(0, 0, 280, 34, 0xC8D0E0);
    for (int c = 0; c < 9; ++c)
        SlotCell(row, 5 + 29 * c, 4);
    pak.Add(ui + "basic_interface\\shortitem_bg.bmp", DemoText(row.Bmp()));
    // The two slots start at x 5 and 34; the second one's rim ends at 58, just before the grip at
    // 60. They sit one pixel lower than those of the long bar.
    DemoCanvas quick(77, 34, kWindowFill);
    quick.Frame(0, 0, 77, 34, 0xC8D0E0);
    for (int c = 0; c < 2; ++c)
        SlotCell(quick, 5 + 29 * c, 5);
    quick.Bevel(60, 3, 14, 28, kSteel, false);
    // Five short lines, at y 9, 13, 17, 21 and 25, give the grip its ridges. They come after the
    // bevel, whose fill would cover them.
    for (int y = 9; y <= 25; y += 4)
        quick.Line(63, y, 70, y, kWindowFrame);
    pak.Add(ui + "basic_interface\\quickslot.bmp", DemoText(quick.Bmp()));
}

// The system box of dialogs, tool tips and notices is laid from 14-pixel pieces, the edges
// tiled 14 apart around a filled middle: each piece is the box's fill with the frame on its
// outer sides, so the pieces join into one unbroken frame.
void AddSysBox(CArchiveWriter& pak, const std::string& ui) {
    // The pieces are tiled at this distance, so the size of the canvas and the far edges below
    // both follow from it.
    constexpr int kPiece = 14;
    // Each flag names a side that faces outwards. The corners have two, the edges between them
    // one, and there is no piece for the middle.
    const struct {
        const char* name;
        bool left, top, right, bottom;
    } pieces[] = {{"lu", true, true, false, false},  {"mu", false, true, false, false},
                  {"ru", false, true, true, false},  {"lm", true, false, false, false},
                  {"rm", false, false, true, false}, {"ld", true, false, false, true},
                  {"md", false, false, false, true}, {"rd", false, false, true, true}};
    for (const auto& p : pieces) {
        DemoCanvas canvas(kPiece, kPiece, kWindowFill);
        // Every band is 2 pixels thick and runs the whole length of its side, so that it meets the
        // band of the next piece without a gap. Where two bands cross in a corner they have the
        // same colour, so their order does not matter.
        if (p.left)
            canvas.Box(0, 0, 2, kPiece, kWindowFrame);
        if (p.top)
            canvas.Box(0, 0, kPiece, 2, kWindowFrame);
        if (p.right)
            canvas.Box(kPiece - 2, 0, 2, kPiece, kWindowFrame);
        if (p.bottom)
            canvas.Box(0, kPiece - 2, kPiece, 2, kWindowFrame);
        pak.Add(ui + "sysbox_" + p.name + ".bmp", DemoText(canvas.Bmp()));
    }
}

// Each picture is drawn anew for each suffix instead of being recoloured, because the bevel and
// the label change with the state as well as the face. DemoKorean is applied to the stem alone;
// the suffixes are ASCII.
void AddButtons(CArchiveWriter& pak, const std::string& ui) {
    for (const ButtonRow& b : kButtons)
        for (const Suffix& s : *b.suffixes)
            if (s.text)
                pak.Add(ui + DemoKorean(b.stem) + s.text,
                        DemoText(DemoButtonBmp(b.w, b.h, b.face, b.label, s.state)));
}

// The three tables differ in how they are drawn: with a border, as a plain face, or on a canvas
// with captions. The pictures that need code of their own follow. A new plain picture needs just a
// row in the fitting table.
void AddFramesAndBackgrounds(CArchiveWriter& pak, const std::string& ui) {
    for (const DemoPicture& p : kPictures)
        pak.Add(ui + p.name, DemoText(MakeFramedBmp(p.w, p.h, p.fill, kWindowFrame)));
    for (const DemoPicture& p : kTiles)
        pak.Add(ui + p.name, DemoText(MakeSolidBmp(p.w, p.h, p.fill)));
    for (const DemoBackground& p : kBackgrounds) {
        DemoCanvas canvas(p.w, p.h, p.fill);
        // Scale 1 gives letters five pixels high, small enough for rows 16 pixels apart beside the
        // values.
        for (const DemoField& f : p.fields)
            canvas.Text(f.x, f.y, f.label, 1, kWindowFrame);
        pak.Add(ui + p.name, DemoText(canvas.Bmp()));
    }
    AddSysBox(pak, ui);
    AddSlotBars(pak, ui);
    AddSelectScreen(pak, ui);
    AddTermsPictures(pak, ui);
}

// The tab strips: one picture per chosen tab, the tabs stacked down the strip with the chosen
// one lighter.
void AddTabStrip(CArchiveWriter& pak, const std::string& ui, const char* pattern, int h,
                 const std::vector<const char*>& labels) {
    // The labels must not be empty, since their number divides the height. The division rounds
    // down and the rest stays as fill at the foot: 94 for three tabs gives 31 each and one spare
    // row, 209 for seven gives 29 each and six.
    const int tabs = int(labels.size()), tabH = h / tabs;
    // The whole strip is drawn again for each choice, so a window can show a choice by swapping a
    // single picture.
    for (int chosen = 0; chosen < tabs; ++chosen) {
        DemoCanvas canvas(20, h, kWindowFill);
        for (int t = 0; t < tabs; ++t) {
            // All tabs are raised alike; the chosen one differs by its lighter face and, for
            // contrast on it, dark letters.
            canvas.Bevel(0, t * tabH, 20, tabH, t == chosen ? 0xB0C0E0 : kSteel, false);
            // Letters one under the other, as a tab on the side is read.
            const std::string label = labels[size_t(t)];
            // A letter takes 6 rows, five of glyph and one of gap. Three letters in a tab of 31
            // start (31 - 18) / 2 = 6 pixels below its top.
            const int top = t * tabH + (tabH - int(label.size()) * 6) / 2;
            for (size_t i = 0; i < label.size(); ++i)
                canvas.Text(9, top + int(i) * 6, std::string(1, label[i]), 1,
                            t == chosen ? 0x202020 : 0xFFFFFF);
        }
        char name[96];
        // The pattern must hold exactly one integer conversion. Tabs are numbered from 1 in the
        // names although the loop counts from 0, so the first choice of "tab_itm_%02d.bmp" is
        // tab_itm_01.bmp. A name longer than the buffer would be cut.
        std::snprintf(name, sizeof name, pattern, chosen + 1);
        pak.Add(ui + name, DemoText(canvas.Bmp()));
    }
}

// The heights and the number of labels decide where each tab lies, and the number of labels also
// how many files are written: 3, 2, 3 and 7. Changing either moves the tabs away from where a
// window expects them.
void AddTabStrips(CArchiveWriter& pak, const std::string& ui) {
    AddTabStrip(pak, ui, "basic_interface\\tab_itm_%02d.bmp", 94, {"USE", "EQP", "ETC"});
    AddTabStrip(pak, ui, "basic_interface\\tab_cmd_%02d.bmp", 89, {"CMD", "KEY"});
    AddTabStrip(pak, ui, "basic_interface\\tab_que_%02d.bmp", 94, {"ON", "OFF", "ALL"});
    AddTabStrip(pak, ui, "basic_interface\\tab_itm_ex_%02d.bmp", 209,
                {"ALL", "USE", "ARM", "DEF", "CRD", "ETC", "CSH"});
}

// A slot of the item grid: a sunken cell the icons sit in.
std::vector<uint8_t> ItemCell() {
    // The cell covers pixels 4 to 27 both ways, which leaves a margin of 4 on every side of a
    // 24-pixel icon.
    DemoCanvas canvas(32, 32, 0xD8DEEA);
    canvas.Box(4, 4, 24, 24, 0xF4F6FA);
    canvas.Line(4, 4, 27, 4, 0x9AA4B8);
    canvas.Line(4, 4, 4, 27, 0x9AA4B8);
    return canvas.Bmp();
}

// Round markers for the recording lamp, lit brighter step by step, and the small icons.
void AddLamps(CArchiveWriter& pak, const std::string& ui) {
    // Numbered from 1 because the number is part of the file name and also drives the drawing.
    for (int i = 1; i <= 5; ++i) {
        DemoCanvas canvas(24, 24, kDemoSeeThrough);
        // The ball grows with the light: from radius 5 at 0.7 of the red to radius 9 at 1.1, where
        // Shade already turns it slightly towards white.
        canvas.Ball(12, 12, 4 + i, 4 + i, Shade(0xC03030, 0.6 + 0.1 * i));
        pak.Add(ui + "replay_interface\\replay_recrun_" + std::to_string(i) + ".bmp",
                DemoText(canvas.Bmp()));
    }
    // The first letter of the name picks both the colour and the letter drawn, so st_a and st_b
    // are the same picture, and so are bt_a and bt_b.
    for (const char* name : {"st_a", "st_b", "bt_a", "bt_b"}) {
        DemoCanvas canvas(16, 16, kDemoSeeThrough);
        canvas.Ball(8, 8, 6, 6, name[0] == 's' ? 0x3080C0 : 0xC08030);
        // On 16 x 16 the letter gets scale 2, since scale 3 would need 19 rows with its margins.
        canvas.Label(name[0] == 's' ? "S" : "B", 0xFFFFFF);
        // Written as Targa because the see-through pixels around the ball get alpha 0 there, while
        // the ball keeps 255.
        pak.Add(ui + "basic_interface\\" + name + ".tga", DemoText(canvas.Tga()));
    }
    // An empty cell with a faint cross. The strokes run from 6 to 17, which centres them on 24
    // pixels.
    DemoCanvas empty(24, 24, 0xB8C0D0);
    empty.Frame(0, 0, 24, 24, kWindowFrame);
    empty.Line(6, 6, 17, 17, 0x8890A0);
    empty.Line(17, 6, 6, 17, 0x8890A0);
    pak.Add(ui + "basic_interface\\no_skill.bmp", DemoText(empty.Bmp()));
    // The same picture serves under a second name for a slot without an item.
    pak.Add(ui + "ExMacro\\no_item.bmp", DemoText(empty.Bmp()));
    // The black fill never shows: the bevel paints its face over the whole picture.
    DemoCanvas shortcut(60, 20, 0);
    shortcut.Bevel(0, 0, 60, 20, kBrown, false);
    shortcut.Label("GO", 0xFFFFFF);
    pak.Add(ui + "questitem\\shortcut_1.bmp", DemoText(shortcut.Bmp()));
}

// The party recruiting window's little animations: a ball that bounces, frame by frame.
void AddRecruitAnimations(CArchiveWriter& pak, const std::string& ui) {
    // The number stands twice in each path, in the folder and in the file name. Kinds 0 and 1 draw
    // the same ball and differ only there.
    const struct {
        int kind;
        const char* name;
        int frames;
        uint32_t colour;
    } kinds[] = {{0, "bibibic", 6, 0xD07040},
                 {1, "bibibic", 6, 0xD07040},
                 {2, "dalgirin", 18, 0x40A0D0},
                 {3, "dalgirin", 12, 0x40A0D0},
                 {4, "boya", 12, 0x80C040}};
    for (const auto& k : kinds)
        for (int f = 0; f < k.frames; ++f) {
            // A fresh canvas per frame, so that no ball of the frame before remains.
            DemoCanvas canvas(48, 48, kWindowFill);
            // Half a sine wave over all the frames gives one bounce per round. The fraction is cut
            // off: with six frames the lifts are 0, 6, 12, 13, 12 and 7. The last frame is still
            // in the air, so the return to frame 0 completes the bounce instead of repeating it.
            const int lift = int(14.0 * std::abs(std::sin(3.14159 * f / k.frames)));
            // On the ground the ball is 2 pixels flatter above and below, which makes it look
            // squashed as it lands.
            canvas.Ball(24, 34 - lift, 10, 10 - (lift == 0 ? 2 : 0), k.colour);
            char name[128];
            // Frames count from 0 here, unlike the lamp pictures and the tab strips.
            std::snprintf(name, sizeof name,
                          "basic_interface\\seekparty\\type_0%d\\seekparty_%s_0%d_%d.bmp", k.kind,
                          k.name, k.kind, f);
            pak.Add(ui + name, DemoText(canvas.Bmp()));
        }
}

} // namespace

// Fills the archive with the interface pictures. Each helper draws its own and adds them under the
// folder passed to it; ok is handed only to DemoJpeg, so the drawing steps themselves report
// nothing through it.
void AddDemoPictures(CArchiveWriter& pak, bool& ok) {
    // The folder's name goes through DemoKorean once here, and the ASCII names can then be
    // appended directly. It ends in a backslash, which the helpers rely on.
    const std::string ui = "data\\texture\\" + DemoKorean("유저인터페이스\\");
    AddFramesAndBackgrounds(pak, ui);
    AddButtons(pak, ui);
    AddTabStrips(pak, ui);
    // One picture for a slot of the grid, which a window repeats; hence it has no borders that
    // would double where two cells meet.
    pak.Add(ui + "basic_interface\\itemwin_mid.bmp", DemoText(ItemCell()));
    AddLamps(pak, ui);
    AddRecruitAnimations(pak, ui);
    AddDemoMapPictures(pak, ui);
    // The loading screen of every map load.
    pak.Add(ui + "loading00.jpg", DemoJpeg(64, 48, 0x203040, ok));
    // The colour chips windows fill their parts with, one pixel each.
    std::vector<uint8_t> chips = MakeSolidBmp(32, 16, kWindowFill);
    // Each chip is a single pixel found by its position, so the coordinates are fixed by what the
    // windows read and must not be shifted. A position not set here gives the window fill.
    PutBmpPixel(chips, 14, 6, kWindowFrame);
    PutBmpPixel(chips, 22, 2, 0x4C8C4C); // the loading bar
    // Selected text and the chosen row of a list, light enough for black letters over it.
    PutBmpPixel(chips, 6, 2, 0x9CB8E8);
    // The replay seek bar: its frame, its trough and the part played.
    PutBmpPixel(chips, 26, 2, kWindowFrame);
    PutBmpPixel(chips, 30, 2, 0xD8D8E0);
    PutBmpPixel(chips, 2, 6, 0x4C6CB0);
    // The chips must all be set by now, since the bytes are taken as they stand.
    pak.Add(ui + "colorchip.bmp", DemoText(chips));
    AddDemoBackdrop(pak, ui);
}
