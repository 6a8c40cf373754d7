/*
 * Fills the client settings from an XML file, an optional token table and built-in defaults, and
 * answers later questions about them. LoadClientInfo parses the file, reads the root's settings,
 * lets etcinfo.txt replace the loading screens, then applies built-in values or the first
 * connection, depending on the service type. The parsed document stays in memory so that
 * SelectConnection can apply another entry on top of the current values. Results live in globals,
 * and SetupLanguage must run after a change of g_serviceType or g_serverType to bring the code
 * page and text mark into line.
 */
#include "app/client_info.h"

#include "app/client_info_seams.h"
#include "app/error_msg.h"
#include "common/client_locale.h"
#include "common/format.h"
#include "common/text_case.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "files/xml_reader.h"
#include "platform/code_page_convert.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string_view>

int g_serverType = 1;
std::string g_accountServerAddr;
std::string g_accountServerPort;
int g_clientVersion = 0;
std::string g_registrationWeb;
unsigned char g_hideAccountList = 0;
unsigned char g_passwordEncrypt = 0;
unsigned char g_passwordEncrypt2 = 0;
int g_extendedSlot = 0;
std::vector<std::string> g_loadingImages;
// Must stay in ascending order, because IsAdminAccount searches it by halving; the same holds for
// g_yellowAccounts and IsYellowAccount.
std::vector<int> g_adminAccounts;
std::vector<int> g_yellowAccounts;
std::string g_regKeyPath;
std::string g_windowName;
std::string g_licencePath;
std::string g_launcherExe;
std::string g_launcherUpdate;
unsigned char g_loginBackdropIndex = 0;
unsigned char g_balloonTitleLine = 0;
unsigned char g_balloonFontFlag = 0;
int g_balloonFontSize = 12;

namespace {

// Service types by their names in the file; the numbers are not contiguous.
struct ServiceTypeName {
    const char* name;
    int type;
};
const ServiceTypeName kServiceTypeNames[19] = {
    {"korea", kServiceKorea},
    {"america", kServiceAmerica},
    {"japan", kServiceJapan},
    {"china", kServiceChina},
    {"taiwan", kServiceTaiwan},
    {"thai", kServiceThai},
    {"indonesia", kServiceIndonesia},
    {"philippine", kServicePhilippines},
    {"malaysia", kServiceMalaysia},
    {"singapore", kServiceSingapore},
    {"germany", kServiceGermany},
    {"india", kServiceIndia},
    {"brazil", kServiceBrazil},
    {"australia", kServiceAustralia},
    {"russia", kServiceRussia},
    {"vietnam", kServiceVietnam},
    {"chile", kServiceChile},
    {"france", kServiceFrance},
    {"uae", kServiceUae},
};

struct ServerTypeName {
    const char* name;
    int type;
};
const ServerTypeName kServerTypeNames[] = {{"primary", 0}, {"morvet", 1}, {"local", 2}, {"pk", 5}};

// Unchanged keeps what g_langTextMark already holds, so earlier calls matter: with server type 1,
// going from service type 10 to 2 leaves the mark at 1, going from 11 to 2 leaves it at 0.
enum class TextMark { Unchanged, Set, Cleared };

struct LanguageRow {
    int serviceType;
    int codePage;
    int languageType;
    LanguageObjectKind object;
    TextMark mark;
};
// Service types without a row (16 and above 19) get code page 0, kind 1, the base object and
// an error box.
const LanguageRow kLanguageRows[] = {
    {0, 949, 0, LanguageObjectKind::Base, TextMark::Unchanged},
    {1, 0, 1, LanguageObjectKind::Base, TextMark::Unchanged},
    {2, 932, 2, LanguageObjectKind::Base, TextMark::Unchanged},
    {3, 936, 3, LanguageObjectKind::TraditionalChinese, TextMark::Unchanged},
    {4, 950, 4, LanguageObjectKind::TraditionalChinese, TextMark::Unchanged},
    {5, 874, 5, LanguageObjectKind::Thai, TextMark::Unchanged},
    {6, 0, 1, LanguageObjectKind::Base, TextMark::Unchanged},
    {7, 0, 1, LanguageObjectKind::Base, TextMark::Unchanged},
    {8, 0, 1, LanguageObjectKind::Base, TextMark::Unchanged},
    {9, 0, 1, LanguageObjectKind::Base, TextMark::Unchanged},
    {10, 0, 1, LanguageObjectKind::Base, TextMark::Set},
    {11, 0, 1, LanguageObjectKind::Base, TextMark::Cleared},
    {12, 1252, 6, LanguageObjectKind::Base, TextMark::Cleared},
    {13, 0, 1, LanguageObjectKind::Base, TextMark::Unchanged},
    {14, 1251, 1, LanguageObjectKind::Base, TextMark::Cleared},
    {15, 1258, 7, LanguageObjectKind::Base, TextMark::Cleared},
    {17, 1145, 1, LanguageObjectKind::Base, TextMark::Cleared},
    {18, 1252, 6, LanguageObjectKind::Base, TextMark::Cleared},
    {19, 1256, 11, LanguageObjectKind::Arabic, TextMark::Unchanged},
};

// Loading screens per service type when "etcinfo.txt" does not give a count.
struct LoadingDefault {
    int serviceType;
    int count;
};
// A service type without a row gets one screen, see AddLoadingScreens.
const LoadingDefault kLoadingDefaults[] = {{0, 7}, {1, 12}, {3, 4}, {5, 8}, {6, 9}, {7, 6}};

struct LauncherRow {
    int serverType; // -1: every other server type
    const char* exe;
    const char* update;
};
// The search stops at the first match, so the -1 row must stay last. Server type 2 takes the first
// row; 0, 1 and 5 fall through to the last.
const LauncherRow kLaunchers[] = {
    {2, "VelIndoor.exe", "VelIndoor.new"},
    {3, "VelGuild.exe", "VelGuild.new"},
    {-1, "Velmoran_RF.exe", "Velmoran_RF.new"},
};

// Built-in connection of service type 0, used when the file names no connection. These are
// placeholders of this build (documentation addresses), to be replaced by the operator's.
constexpr const char* kDefaultPort = "6900";
constexpr const char* kDefaultSignUpPage = "https://www.example.com/signup";
constexpr const char* kDefaultPrimaryAddr = "192.0.2.10"; // server types 0 and 1
constexpr const char* kDefaultGuildAddr = "192.0.2.20";   // server type 3
constexpr const char* kDefaultLocalAddr = "192.168.0.10"; // server type 2
constexpr int kDefaultVersion = 29;
constexpr int kDefaultLocalVersion = 14;
constexpr int kDefaultOperatorCount = 45;
// With the count of 45 this gives the accounts 2000001 to 2000045.
constexpr int kDefaultOperatorFirst = 2000001;
constexpr int kDefaultHighlightedCount = 48;
constexpr int kDefaultHighlightedFirst = 2100001;
// Accounts whose chat text and names service type 6 colours.
const int kColouredAccounts[10] = {3000001, 3000002, 3000003, 3000004, 3000005,
                                   3000006, 3000007, 3000008, 3000009, 3000010};

// The home-page field of the window manager holds 258 characters; a longer text is cut.
constexpr size_t kHomePageLimit = 258;

// Kept after loading, since FindConnection walks it again on each call.
XMLDocument g_clientInfoDoc;

// The UI folder. It names files in the archives, whose names are in code page 949 whatever
// the service type.
std::string UiFolder() {
    return CodePageLiteral("유저인터페이스\\", 949);
}

bool HasChild(const XMLElement* e, const char* name) {
    return e->FindChild(name) != nullptr;
}

// Runs once on the root with first set, where a missing service or server type is reported, and
// again on each applied entry, where a missing child just means that the earlier value stays.
void ReadSettings(XMLElement* e, bool first) {
    CClientInfoSeams& links = ClientInfoSeams();
    if (XMLElement* service = e->FindChild("servicetype")) {
        const std::string& text = service->GetText();
        auto it = std::find_if(std::begin(kServiceTypeNames), std::end(kServiceTypeNames),
                               [&](const ServiceTypeName& s) { return text == s.name; });
        // The comparison is exact, so "Korea" does not match "korea". An unknown name shows the
        // error box and leaves g_serviceType as it was.
        if (it != std::end(kServiceTypeNames))
            g_serviceType = it->type;
        else
            ErrorMsg("ServiceType Error !!");
    } else if (first) {
        ErrorMsg("No ServiceType !!");
    }
    if (XMLElement* server = e->FindChild("servertype")) {
        const std::string& text = server->GetText();
        auto it = std::find_if(std::begin(kServerTypeNames), std::end(kServerTypeNames),
                               [&](const ServerTypeName& s) { return text == s.name; });
        if (it != std::end(kServerTypeNames))
            g_serverType = it->type;
        else
            ErrorMsg("ServerType Error !!");
    } else if (first) {
        ErrorMsg("No ServerType !!");
    }
    // For this and the next flags the child's presence counts, not its text: an element holding
    // "0" still switches the flag on, and a later entry without it does not switch it off.
    if (HasChild(e, "hideaccountlist"))
        g_hideAccountList = 1;
    if (HasChild(e, "passwordencrypt"))
        g_passwordEncrypt = 1;
    // The second form implies the first, so both flags are set whether or not "passwordencrypt" is
    // there too.
    if (HasChild(e, "passwordencrypt2")) {
        g_passwordEncrypt = 1;
        g_passwordEncrypt2 = 1;
    }
    if (HasChild(e, "extendedslot"))
        g_extendedSlot = 1;
    if (HasChild(e, "readfolder"))
        links.SetReadFolder();
    // Names are appended, not replaced. Those from the root are dropped again if ProcessEtcInfo
    // loads its table; those from a connection come later and stay behind the ones already listed.
    if (XMLElement* loading = e->FindChild("loading")) {
        const std::string folder = UiFolder();
        for (XMLElement* image = loading->FindChild("image"); image;
             image = image->FindNext("image"))
            g_loadingImages.push_back(
                FormatString("%s%s", folder.c_str(), image->GetText().c_str()));
    }
    if (XMLElement* home = e->FindChild("viewhomepage")) {
        std::string page = home->GetText();
        if (page.size() > kHomePageLimit)
            page.resize(kHomePageLimit);
        links.SetHomePage(page);
    }
}

// The decimal texts of every "admin" child, sorted ascending; a list without any is empty.
std::vector<int> ReadAccountList(XMLElement* list) {
    std::vector<int> ids;
    for (XMLElement* admin = list->FindChild("admin"); admin; admin = admin->FindNext("admin"))
        ids.push_back(std::atoi(admin->GetText().c_str()));
    // The binary searches need this order, as the file may list the accounts in any. Duplicates do
    // no harm, and a text that is not a number counts as account 0.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Lays one connection or subconnection over the current settings. Address, port, version and
// sign-up page keep their old value when the entry lacks them, but both account lists are replaced
// each time.
void ApplyEntry(XMLElement* entry) {
    ReadSettings(entry, false);
    if (XMLElement* e = entry->FindChild("address"))
        g_accountServerAddr = e->GetText();
    if (XMLElement* e = entry->FindChild("port"))
        g_accountServerPort = e->GetText();
    if (XMLElement* e = entry->FindChild("version"))
        g_clientVersion = std::atoi(e->GetText().c_str());
    // Read after ReadSettings, so a number here wins over a "servicetype" name in the same entry.
    // It is not checked here; a number without a language row brings up the error box in
    // SetupLanguage.
    if (XMLElement* e = entry->FindChild("langtype"))
        g_serviceType = std::atoi(e->GetText().c_str());
    if (XMLElement* e = entry->FindChild("registrationweb"))
        g_registrationWeb = e->GetText();
    // Cleared first so that an entry without "aid" does not inherit the accounts of the one
    // applied before.
    g_adminAccounts.clear();
    if (XMLElement* aid = entry->FindChild("aid"))
        g_adminAccounts = ReadAccountList(aid);
    // Without a list of its own the entry highlights its admin accounts; the copy is already
    // sorted. This must follow the reading of "aid".
    if (XMLElement* yellow = entry->FindChild("yellow"))
        g_yellowAccounts = ReadAccountList(yellow);
    else
        g_yellowAccounts = g_adminAccounts;
    // Comes last because the steps above can change both the service type and the server type.
    SetupLanguage();
}

// Counts from 0 in document order. A negative index, an index past the last connection or a
// document without its root gives null.
XMLElement* FindConnection(int index) {
    XMLElement* root = GetClientInfoRoot();
    if (!root || index < 0)
        return nullptr;
    XMLElement* conn = root->FindChild("connection");
    for (int i = 0; conn && i < index; ++i)
        conn = conn->FindNext("connection");
    return conn;
}

// Yields consecutive ascending numbers, so the result can be searched without sorting: first 5 and
// count 3 give 5, 6, 7. The count must not be negative, as it becomes an unsigned size.
std::vector<int> NumberRun(int first, int count) {
    std::vector<int> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        ids[static_cast<size_t>(i)] = first + i;
    return ids;
}

// Used for kServiceKorea in place of connection 0. It reads g_serverType, so the root's settings
// must have been read before, and it leaves the language to the caller.
void ApplyBuiltInDefaults() {
    g_accountServerPort = kDefaultPort;
    g_extendedSlot = 1;
    g_registrationWeb = kDefaultSignUpPage;
    switch (g_serverType) {
    case 0:
    case 1:
    case 3:
        g_accountServerAddr = g_serverType == 3 ? kDefaultGuildAddr : kDefaultPrimaryAddr;
        g_clientVersion = kDefaultVersion;
        g_adminAccounts = NumberRun(kDefaultOperatorFirst, kDefaultOperatorCount);
        g_yellowAccounts = NumberRun(kDefaultHighlightedFirst, kDefaultHighlightedCount);
        break;
    case 2:
        g_accountServerAddr = kDefaultLocalAddr;
        g_clientVersion = kDefaultLocalVersion;
        g_adminAccounts.clear();
        g_yellowAccounts.clear();
        break;
    // Other server types, such as 5, keep the address, version and account lists they already
    // have; the port, slot flag and sign-up page above are set all the same.
    default:
        break;
    }
}

bool IsPositiveNumber(const std::string& text) {
    return std::atoi(text.c_str()) > 0;
}

// Walks the table as keywords followed by their arguments and steps over tokens it does not know.
// It runs before ApplyServiceType, so default screens are counted for the service type known from
// the root, not for one that a connection sets.
void ProcessEtcInfo() {
    CClientInfoSeams& links = ClientInfoSeams();
    std::vector<std::string> tokens;
    if (links.LoadTokenTable("etcinfo.txt", tokens)) {
        // Once the table is loaded, it replaces the images named in the XML root, even if it holds
        // no "loadingscreen"; without the table they stay.
        g_loadingImages.clear();
        for (size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            const bool hasNext = i + 1 < tokens.size();
            // The checks come before the number is consumed. With "loadingscreen", "0" neither
            // token has an effect; with "loadingscreen", "3" the names loading00 to loading02 are
            // tried and the walk goes on behind the 3.
            if (token == "loadingscreen" && hasNext && IsPositiveNumber(tokens[i + 1])) {
                AddLoadingScreens(std::atoi(tokens[++i].c_str()));
            } else if (token == "event" && hasNext && IsPositiveNumber(tokens[i + 1])) {
                // The number only has to be positive; its size makes no difference, and one
                // archive is added per such pair.
                ++i;
                links.AddPak("event.dnf");
            } else if (token == "weather" && i + 2 < tokens.size()) {
                // Copies, because both names are lowered while the tokens stay as read.
                std::string map = tokens[i + 1];
                std::string weather = tokens[i + 2];
                MakeLower(map);
                MakeLower(weather);
                links.AddWeatherRow(map, weather);
                i += 2;
            }
        }
    }
    // Also reached when the table asked for screens but none of their files was found.
    if (g_loadingImages.empty())
        AddLoadingScreens(0);
}

// Picks the source of the connection values. The two ranges leave out the numbers between Vietnam
// and Chile, which end in the error box like any other unknown type.
void ApplyServiceType() {
    if (g_serviceType == kServiceKorea)
        ApplyBuiltInDefaults();
    else if ((g_serviceType >= kServiceAmerica && g_serviceType <= kServiceVietnam) ||
             (g_serviceType >= kServiceChile && g_serviceType <= kServiceUae))
        ApplyConnection(0);
    else
        ErrorMsg("Unknown ServiceType !!!");
    // Needed although ApplyEntry does this as well: the built-in defaults do not, nor does
    // ApplyConnection when the file has no connection.
    SetupLanguage();
}

} // namespace

// Null when nothing was parsed or the top element has another name. The pointer leads into the
// global document, so do not keep it across LoadClientInfo or ClearClientInfo.
XMLElement* GetClientInfoRoot() {
    return g_clientInfoDoc.FindChild("clientinfo");
}

// The steps build on each other: the root gives the types, which choose the default screens and
// the connection, which may change the types again before balloons and launcher are chosen.
// Earlier values are not reset first.
void LoadClientInfo(const char* fileName) {
    CFile file;
    if (fileName && file.Open(fileName, CFile::kModeRead, true, false)) {
        const char* bytes = reinterpret_cast<const char*>(file.GetData());
        g_clientInfoDoc.Parse(bytes, bytes + file.GetSize());
    } else {
        // A null name or a file that does not open leaves an empty document. The root's settings
        // are then skipped, and the rest runs with the service type already in g_serviceType.
        g_clientInfoDoc.Clear();
    }
    if (XMLElement* root = GetClientInfoRoot())
        ReadSettings(root, true);
    ProcessEtcInfo();
    ApplyServiceType();

    // Evaluated after ApplyServiceType, because connection 0 may have changed the service type.
    // SelectConnection does not work these values out again.
    const bool bigBalloons = g_serviceType == kServiceKorea || g_serviceType == kServiceIndonesia;
    g_balloonTitleLine = bigBalloons ? 1 : 0;
    g_balloonFontFlag = bigBalloons ? 1 : 0;
    g_balloonFontSize = bigBalloons ? 13 : 12;

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Picks one of four values, 0 to 3, from the local clock: at second 37 it is 1.
    g_loginBackdropIndex = static_cast<unsigned char>(local.tm_sec % 4);
    // GetLicenceText recognises the leading folder part by its exact text, so change the two
    // together.
    g_licencePath = "..\\licence.txt";
    g_regKeyPath = "Software\\Dunmere Soft\\Velmoran";
    g_windowName = "Velmoran";

    for (const LauncherRow& row : kLaunchers) {
        if (row.serverType == g_serverType || row.serverType == -1) {
            g_launcherExe = row.exe;
            g_launcherUpdate = row.update;
            break;
        }
    }
}

// Leaves all settings untouched when there is no such connection.
void ApplyConnection(int index) {
    if (XMLElement* conn = FindConnection(index))
        ApplyEntry(conn);
}

// If the connection has subconnections, the chosen one alone is applied, and the address or lists
// directly under the connection are not read. Without any, the connection itself is the entry and
// the second index is ignored.
void SelectConnection(int connection, int subconnection) {
    XMLElement* conn = FindConnection(connection);
    if (!conn)
        return;
    if (XMLElement* sub = conn->FindChild("subconnection")) {
        for (int i = 0; sub && i < subconnection; ++i)
            sub = sub->FindNext("subconnection");
        // A negative index skips the loop and leaves sub at the first child, hence the second
        // test. An index past the end leaves sub null; in both cases the settings stay as they
        // are.
        if (sub && subconnection >= 0)
            ApplyEntry(sub);
    } else {
        ApplyEntry(conn);
    }
    SetupLanguage();
}

// Carries the row of the current service type into the language globals. Type 5, for example,
// gives code page 874, language type 5 and the Thai object. It can be called repeatedly.
void SetupLanguage() {
    const LanguageRow* row = nullptr;
    for (const LanguageRow& r : kLanguageRows) {
        if (r.serviceType == g_serviceType) {
            row = &r;
            break;
        }
    }
    if (!row) {
        ErrorMsg("no language setting !!!");
        static const LanguageRow kFallback = {-1, 0, 1, LanguageObjectKind::Base,
                                              TextMark::Unchanged};
        row = &kFallback;
    }
    g_codePage = row->codePage;
    g_languageType = row->languageType;
    if (row->mark == TextMark::Set)
        g_langTextMark = 1;
    else if (row->mark == TextMark::Cleared)
        g_langTextMark = 0;
    // Must follow the row's mark, since server type 3 overrides even a row that clears it.
    if (g_serverType == 3)
        g_langTextMark = 1;
    ClientInfoSeams().UseLanguageObject(row->object);
}

// Appends names for the numbers 0 to count - 1; a count of 0 asks for the service type's default.
// Type 3 has 4, so loading00.jpg to loading03.jpg are tried.
void AddLoadingScreens(int count) {
    if (count == 0) {
        count = 1;
        for (const LoadingDefault& d : kLoadingDefaults) {
            if (d.serviceType == g_serviceType)
                count = d.count;
        }
    }
    CClientInfoSeams& links = ClientInfoSeams();
    const std::string folder = UiFolder();
    for (int i = 0; i < count; ++i) {
        std::string name = FormatString("%sloading%02d.jpg", folder.c_str(), i);
        // A missing picture is left out without ending the run, so the list can have gaps in its
        // numbers and be shorter than count.
        if (links.ResourceExists(name.c_str()))
            g_loadingImages.push_back(std::move(name));
    }
}

// Returns an empty text when the path is empty or the file cannot be read. The length comes from
// the file, so zero bytes inside it do not cut the text.
std::string GetLicenceText() {
    // The program's own licence path names the folder above the program folder, which no name
    // from outside may reach; only this read goes there.
    constexpr std::string_view kFolderAbove = "..\\";
    // substr shortens itself to a path of fewer than three characters, so an empty path just fails
    // the comparison.
    if (std::string_view(g_licencePath).substr(0, kFolderAbove.size()) == kFolderAbove) {
        uint32_t size = 0;
        // The prefix is stripped before the call: "..\licence.txt" is asked for as "licence.txt".
        const FileBlock text =
            g_fileMgr.ReadFromFolderAbove(g_licencePath.c_str() + kFolderAbove.size(), &size);
        return text ? std::string(reinterpret_cast<const char*>(text.get()), size) : std::string();
    }
    CFile file;
    if (g_licencePath.empty() || !file.Open(g_licencePath.c_str(), CFile::kModeRead, false, true))
        return std::string();
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

// Other service types keep the values LoadClientInfo gave them. Germany and Brazil start with both
// flags off there but can have them switched on here.
void SetTextDrawFlags(int flag1, int flag2) {
    if (g_serviceType == kServiceKorea || g_serviceType == kServiceIndonesia ||
        g_serviceType == kServiceGermany || g_serviceType == kServiceBrazil) {
        g_balloonTitleLine = flag1 != 0 ? 1 : 0;
        g_balloonFontFlag = flag2 != 0 ? 1 : 0;
    }
}

// The list applies to one service type; under the others even a listed account gives 0.
int GetAdminColor(int accountId) {
    if (g_serviceType != kServiceIndonesia)
        return 0;
    return std::find(std::begin(kColouredAccounts), std::end(kColouredAccounts), accountId) !=
                   std::end(kColouredAccounts)
               ? 255
               : 0;
}

// Relies on the ascending order of the list; an empty list gives false.
bool IsAdminAccount(int accountId) {
    return std::binary_search(g_adminAccounts.begin(), g_adminAccounts.end(), accountId);
}

bool IsYellowAccount(int accountId) {
    return std::binary_search(g_yellowAccounts.begin(), g_yellowAccounts.end(), accountId);
}

// The values must match the initialisers at the top, so a new global needs a line here too. What
// was passed on through ClientInfoSeams, such as archives, weather rows or the home page, is not
// taken back.
void ClearClientInfo() {
    g_clientInfoDoc.Clear();
    g_serviceType = 0;
    g_serverType = 1;
    g_accountServerAddr.clear();
    g_accountServerPort.clear();
    g_clientVersion = 0;
    g_registrationWeb.clear();
    g_hideAccountList = g_passwordEncrypt = g_passwordEncrypt2 = 0;
    g_extendedSlot = 0;
    g_loadingImages.clear();
    g_adminAccounts.clear();
    g_yellowAccounts.clear();
    g_regKeyPath.clear();
    g_windowName.clear();
    g_licencePath.clear();
    g_launcherExe.clear();
    g_launcherUpdate.clear();
    g_loginBackdropIndex = 0;
    g_balloonTitleLine = g_balloonFontFlag = 0;
    g_balloonFontSize = 12;
    g_codePage = 949;
    g_languageType = 0;
    g_langTextMark = 0;
}
