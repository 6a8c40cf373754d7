#include "demo_folder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "demo_account.h"
#include "demo_data_parts.h"
#include "demo_messages.h"
#include "demo_zone.h"
#include "platform/code_page_convert.h"
#include "support/archive_writer.h"
#include "support/bitmap_writer.h"
#include "support/wave_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// ---- the message table: a line per message id, every id without a text an empty line

constexpr int kMessageLines = 2098;

std::string MessageTable() {
    std::vector<std::string> lines(kMessageLines);
    for (const DemoMessage& m : DemoMessages())
        if (m.id >= 0 && m.id < kMessageLines)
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
        descriptions += id + "#\r\n" + item.description + "\r\n#\r\n";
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
           "  <servicetype>france</servicetype>\n"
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
           "    <langtype>18</langtype>\n"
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
         {std::pair{kDemoMapName, "Greenfield"}, std::pair{kDemoSecondMapName, "Meadow"}})
        for (const char* extension : {".rsw", ".gat"})
            mapNames += std::string(map) + extension + "#" + shown + "#\n";
    pak.Add("data\\mapNameTable.txt", mapNames);
    // The demo's maps keep every default of the map table.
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
           WriteFile(root / "tipofday.txt", kTipsOfTheDay, error) &&
           WriteFile(root / "GuildTip.txt", kGuildTips, error);
}

bool WriteDemoOptions(const std::string& folder, std::string* error) {
    const fs::path path = fs::path(folder) / kDemoOptionFile;
    std::error_code ec;
    if (fs::exists(path, ec))
        return true;
    // As the client writes its options: lines of the options table.
    const std::string options = "OptionInfoList = OptionInfoList or {}\r\n"
                                "OptionInfoList[\"WIDTH\"] = " +
                                std::to_string(kDemoScreenWidth) +
                                "\r\n"
                                "OptionInfoList[\"HEIGHT\"] = " +
                                std::to_string(kDemoScreenHeight) + "\r\n";
    return WriteFile(path, options, error);
}
