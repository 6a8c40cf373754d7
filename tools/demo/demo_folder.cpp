#include "demo_folder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "demo_account.h"
#include "demo_data_parts.h"
#include "demo_zone.h"
#include "platform/code_page_convert.h"
#include "support/archive_writer.h"
#include "support/bitmap_writer.h"
#include "support/wave_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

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

// ---- the message table: the texts the login screens and the playback panel show and the
// titles, tabs and labels of the game windows a player opens, every other line empty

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
    {19, "Delete this character?"},
    {20, "That name is not allowed."},
    {21, "Type a name of at least 4 letters."},
    {23, "Effects are shown."},
    {24, "Effects are hidden."},
    {25, "Sound volume"},
    {26, "Music volume"},
    {27, "Sounds are on."},
    {28, "Sounds are off."},
    {29, "Frame skipping is on."},
    {30, "Frame skipping is off."},
    {31, "Music is on."},
    {32, "Music is off."},
    {77, "The party is made."},
    {78, "You are in a party already."},
    {79, "That party name cannot be used."},
    {84, "You have left the party."},
    {85, "Normal"},
    {86, "Party"},
    {95, "There is no such command."},
    {102, "Friends"},
    {103, "Party"},
    {104, "Equipment"},
    {105, "Status"},
    {106, "Inventory"},
    {121, "Please wait."},
    {122, "Please wait."},
    {148, " is not here."},
    {149, " does not take your whispers."},
    {150, " takes no whispers at all."},
    {170, " is worn."},
    {171, " is taken off."},
    {190, "Use English letters only."},
    {192, "No names yet: type a name in the box left of the chat line."},
    {199, "A name cannot begin or end with a blank."},
    {238, "Basic Info"},
    {267, "Wrong password."},
    {271, "Snap is on."},
    {272, "Snap is off."},
    {273, "Skill snap is on."},
    {274, "Skill snap is off."},
    {276, "Item snap is on."},
    {277, "Item snap is off."},
    {278, "Show"},
    {283, "Skill Tree"},
    {284, "Skill Points : %d"},
    {286, "Passive"},
    {289, "Each picks up own"},
    {294, "Only the party leader can change this."},
    {317, "Misses are shown."},
    {318, "Misses are hidden."},
    {319, "The camera is fixed."},
    {320, "The camera turns freely."},
    {324, "Sprites"},
    {325, "Textures"},
    {340, "Guild"},
    {341, "Members"},
    {342, "Positions"},
    {343, "Skills"},
    {344, "Expelled"},
    {345, "Notice"},
    {405, "A guild is founded with an item you do not have."},
    {437, "Guild"},
    {482, "[new] "},
    {483, " (%d players)"},
    {484, " (closed)"},
    {531, "That name is too long."},
    {535, "The demo is free: no play time is charged."},
    {544, "/!"},
    {545, "/?"},
    {546, "/ho"},
    {547, "/love"},
    {549, "/swt"},
    {550, "/ic"},
    {551, "/an"},
    {552, "/ag"},
    {553, "/$"},
    {554, "/..."},
    {605, "Emotions: /! /? /ho /love /swt /ic /an /ag /$ /..."},
    {609, " (%d players)"},
    {701, "No Shift: on"},
    {702, "No Shift: off"},
    {711, "Aura: on"},
    {712, "Aura: off"},
    {717, "No Ctrl: on"},
    {718, "No Ctrl: off"},
    {722, "Names are shown."},
    {723, "Names are hidden."},
    {730, "Skill failures are shown."},
    {731, "Skill failures are hidden."},
    {733, "Talk is shown."},
    {734, "Talk is hidden."},
    {739, "Each takes own"},
    {740, "Shared in turn"},
    {762, " (%d players)"},
    {763, " (%d players)"},
    {765, "Quick spell: on"},
    {766, "Quick spell: off"},
    {768, "Quick spell 2: on"},
    {769, "Quick spell 2: off"},
    {805, "Trades are refused."},
    {806, "Trades are taken."},
    {850, "Window: on"},
    {851, "Window: off"},
    {908, "Monster talk is shown."},
    {909, "Monster talk is hidden."},
    {943, "Automatic reply is off."},
    {956, "AI tracing is on."},
    {957, "AI tracing is off."},
    {1023, "Homunculus AI is on."},
    {1024, "Homunculus AI is off."},
    {1044, "Log-in notices: on"},
    {1045, "Log-in notices: off"},
    {1053, "Previous page"},
    {1054, "Next page"},
    {1093, "Other"},
    {1108, "Shopping: on"},
    {1109, "Shopping: off"},
    {1273, "Mercenary AI is on."},
    {1274, "Mercenary AI is off."},
    {1277, "Public chat"},
    {1278, "Whispers"},
    {1279, "Party chat"},
    {1280, "Guild chat"},
    {1281, "Items picked up"},
    {1282, "Equipment"},
    {1283, "Weight"},
    {1284, "Party members' items"},
    {1285, "Party settings"},
    {1286, "Skills"},
    {1287, "Party notices"},
    {1288, "Damaged equipment"},
    {1289, "Chat options"},
    {1291, "Notices"},
    {1331, "Other"},
    {1362, "Show gear"},
    {1365, "Battle chat is on."},
    {1366, "Battle chat is off."},
    {1376, "Description"},
    {1377, "Use the skill points as set?"},
    {1378, "Job 1"},
    {1379, "Job 2"},
    {1387, "No party can be made here."},
    {1395, "Job 3"},
    {1465, "Use"},
    {1471, "Etc"},
    {1483, "Menu"},
    {1484, "Graphics"},
    {1485, "Options"},
    {1486, "Press the new key. Esc clears it."},
    {1487, "A modifier key alone cannot be a hot key."},
    {1488, "That key cannot be used here."},
    {1489, "%s already uses this key. Give it to this row?"},
    {1491, "Shortcuts"},
    {1492, "Windows"},
    {1493, "Macros"},
    {1494, "Hot keys"},
    {1495, "Music"},
    {1496, "Sound"},
    {1497, "Skin"},
    {1498, "Only the button sound plays."},
    {1499, "Every sound plays."},
    {1518, "None"},
    {1548, "Go back to the save point?"},
    {1549, "Party recruitment"},
    {1576, "Tab"},
    {1578, "No more than 10 chat windows can be open."},
    {1591, "Battle"},
    {1609, "Dropped %s x %d."},
    {1618, "Damage dealt"},
    {1619, "Damage taken"},
    {1620, "Experience"},
    {1622, "Quests"},
    {1623, "More"},
    {1700, "Unnamed key"},
    {1707, "The hot keys were saved in %s\\%s."},
    {1702, "Status details are shown."},
    {1703, "Status details are hidden."},
    {1775, "Enter opens the chat line"},
    {1776, "There is no room for another tab."},
    {1777, " options"},
    {1805, "Equip"},
    {1806, "Costume"},
    // The playback panel's speed line; the texts of the other replay windows are the client's own.
    {1956, "Speed : x0.25"},
    {1957, "Speed : x0.5"},
    {1958, "Speed : x1"},
    {1959, "Speed : x2"},
    {1960, "Speed : x4"},
    {1961, "Speed : x8"},
    {1962, "Speed : x16"},
    {2050, "Eqp"},
    {2051, "Fav"},
    {2052, "No dropping"},
    {2053, "Party booking"},
    {2054, "New party"},
    {2056, "Invite"},
    {2057, "Party name"},
    {2058, "Name"},
    {2059, " was invited."},
    {2072, "Type a name to invite."},
    {2073, "Type the party's name."},
    {2074, "Guild"},
    {2075, "You are in no guild yet."},
    {2076, "New guild"},
    {2077, "Guild name"},
    {2078, "Guild tips"},
    {2080, "Type the guild's name."},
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

// ---- the demo's items: names, descriptions, the sprite on the ground and the icon

struct DemoItem {
    int id;
    const char* name; // '_' stands for a blank in the name tables; descriptions keep theirs
    const char* res;
    const char* description;
    int kind; // of AddDemoItemLook
    uint32_t rgb;
};
const DemoItem kItems[] = {
    {kDemoPotionItem, "Red_Potion", "demo_potion", "Heals 40 HP.", 0, 0xD03030},
    {kDemoWeaponItem, "Knife", "demo_knife", "A short blade.", 1, 0xB0B0C0},
    {kDemoArmourItem, "Cotton_Shirt", "demo_shirt", "Plain but warm.", 2, 0x6080C0},
    {kDemoDropItem, "Jelly", "demo_jelly", "What a slime leaves behind.", 3, 0x60D0E0},
};

void AddItems(CArchiveWriter& pak) {
    std::string names, resNames, descriptions;
    for (const DemoItem& item : kItems) {
        const std::string id = std::to_string(item.id);
        names += id + "#" + item.name + "#\n";
        resNames += id + "#" + item.res + "#\n";
        // The description table's lines end in CR LF: a line ended by LF alone is no line.
        descriptions += id + "#\r\n" + MirroredLetters(item.description) + "\r\n#\r\n";
        AddDemoItemLook(pak, item.res, item.kind, item.rgb, true);
    }
    // The skills' icons, named by the skills' id names.
    for (const char* skill : {"NV_BASIC", "NV_FIRSTAID"})
        AddDemoItemLook(pak, skill, std::string(skill) == "NV_BASIC" ? 2 : 0, 0x60A0D0, false);
    for (const char* prefix : {"Num2", "IdNum2"}) {
        pak.Add(std::string("data\\") + prefix + "ItemDisplayNameTable.txt", names);
        pak.Add(std::string("data\\") + prefix + "ItemResNameTable.txt", resNames);
        pak.Add(std::string("data\\") + prefix + "itemDescTable.txt", descriptions);
    }
}

// One tip of many lines: the game offers its tips at the first map only when it has several.
constexpr char kTipsOfTheDay[] =
    "Click a monster to fight it; click its drop to pick it up.\n"
    "Click the guide to talk. The portal at the east edge leads to the meadow.\n"
    "Alt+S skills, Alt+E items, Alt+Q equipment, Ctrl+` the world map.\n"
    "Enter opens the chat line; Enter again sends what you typed.\n"
    "REC on the menu buttons records your play.#\n";

constexpr char kGuildTips[] = "A guild is made with an item the demo does not have.\n"
                              "The guild windows show what a guild would hold.#\n";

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

std::string DemoKorean(const std::string& utf8) {
    return CodePageLiteral(utf8.c_str(), 949);
}

std::string DemoText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string DemoJpeg(int w, int h, uint32_t rgb, bool& ok) {
    const std::vector<uint8_t> bytes = MakeSolidJpeg(w, h, rgb);
    ok = ok && !bytes.empty();
    return DemoText(bytes);
}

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
    // The maps' shown names, under the file names the windows and the chat commands look up.
    std::string mapNames;
    for (const auto& [map, shown] :
         {std::pair{kDemoMapName, "Demo Field"}, std::pair{kDemoSecondMapName, "Meadow"}})
        for (const char* extension : {".rsw", ".gat"})
            mapNames += std::string(map) + extension + "#" + shown + "#\n";
    pak.Add("data\\mapNameTable.txt", mapNames);
    // The Korean service insists on the map table; the demo's maps keep every default.
    pak.Add("data\\MapInfoTable.scp", "// no map of the demo has a record of its own\n");
    AddDemoScripts(pak);
    // No model format of this kind can be read here; the file only has to be there.
    pak.Add("data\\model\\3dmob\\guildflag90_1.gr2", "demo placeholder");
    pak.Add("data\\wav\\" + DemoKorean("버튼소리.wav"), DemoText(MakePcmWave(22050, 1100, 50)));
    pak.Add("data\\wav\\levelup.wav", DemoText(MakePcmWave(22050, 880, 300)));
    bool encoded = true;
    AddDemoPictures(pak, encoded);
    AddDemoSprites(pak);
    AddItems(pak);
    AddDemoMaps(pak, encoded);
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
    // Read from the folder itself, as the installed data has it: the town file and the tips,
    // each tip's lines ended by a "#".
    return WriteFile(root / "System" / "Towninfo.lub",
                     "function main()\n  return true, \"good\"\nend\n", error) &&
           WriteFile(root / "tipOfTheday.txt", kTipsOfTheDay, error) &&
           WriteFile(root / "GuildTip.txt", kGuildTips, error);
}
