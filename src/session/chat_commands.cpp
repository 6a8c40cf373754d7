/*
 * Turns a typed chat line into a command number and its arguments, and builds the tables this
 * needs. ParseChatPrefixCommand tries the message prefixes first, then the commands that take
 * arguments, and last the sorted slash table through FindSlashCommand, so BuildSlashCommandTable
 * has to run before lines are parsed. Most commands are just reported to the caller, but a few act
 * at once through session events. Words are compared as code page 949 bytes after the first word
 * is lower-cased. The emotion shortcuts are built apart, from messages and the registry.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/lua_host.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "common/code_page.h"
#include "common/text_case.h"
#include "common/words.h"
#include "platform/code_page_convert.h"
#include "platform/registry/registry.h"
#include "platform/sound/sound_system.h"
#include "session/game_session.h"
#include "session/session_events.h"
#include "text/msg_string.h"

// The whole text typed after "/hi", set by ParseChatPrefixCommand because args[0] takes just its
// first word.
std::string g_chatText;

namespace {

// A word of the slash table: a text, or the text of a message when text is null.
struct SlashWord {
    // The command number FindSlashCommand returns. Several rows may share one, as the spellings of
    // a command do.
    int number;
    const char* text;
    // Read when text is null, so such a word follows the language of the loaded messages. Rows
    // with a text put 0 here.
    int msg;
};

// Korean words are written in UTF-8 and held in code page 949.
const SlashWord kSlashWords[] = {{2, "/stat", 0},
                                 {5, "/killall", 0},
                                 {6, "/wjqthrwk", 0},
                                 {6, "/snrn", 0},
                                 {6, "/who", 0},
                                 {6, "/w", 0},
                                 {6, "/접속자", 0},
                                 {6, "/누구", 0},
                                 {6, "/ㅈ", 0},
                                 {6, "/좨", 0},
                                 {7, "/dmadkr", 0},
                                 {7, "/bgm", 0},
                                 {7, "/음악", 0},
                                 {7, "/ㅠ흐", 0},
                                 {8, "/effect", 0},
                                 {8, "/dlvprxm", 0},
                                 {8, "/이펙트", 0},
                                 {9, "/whkvy", 0},
                                 {9, "/wkdth", 0},
                                 {9, "/where", 0},
                                 {9, "/좌표", 0},
                                 {9, "/장소", 0},
                                 {10, "/skip", 0},
                                 {10, "/나ㅑㅔ", 0},
                                 {11, "/sound", 0},
                                 {11, "/gyrhkdma", 0},
                                 {11, "/효과음", 0},
                                 {14, "/help", 0},
                                 {14, "/h", 0},
                                 {14, "/ㅗ", 0},
                                 {15, "/ex", 0},
                                 {15, "/차단", 0},
                                 {16, "/exall", 0},
                                 {16, "/차단전부", 0},
                                 {17, "/inall", 0},
                                 {17, "/해제전부", 0},
                                 {21, "/stand", 0},
                                 {21, "/tjrl", 0},
                                 {21, "/서기", 0},
                                 {21, "/ㄴㅅ뭉", 0},
                                 {22, "/sit", 0},
                                 {22, "/dkswrl", 0},
                                 {22, "/앉기", 0},
                                 {22, "/냣", 0},
                                 {23, "/coxldqkd", 0},
                                 {23, "/chat", 0},
                                 {23, "/채팅방", 0},
                                 {23, "/촘ㅅ", 0},
                                 {24, "/q", 0},
                                 {24, "/ㅂ", 0},
                                 {27, "/xkfxhl", 0},
                                 {27, "/leave", 0},
                                 {27, "/탈퇴", 0},
                                 {29, nullptr, 544},
                                 {30, nullptr, 545},
                                 {31, "/delight", 0},
                                 {31, nullptr, 546},
                                 {31, "/ㄱ", 0},
                                 // Typed on the other layout with shifted letters; kept
                                 // lower-cased, as the typed word is before the lookup.
                                 {31, "/rlqma", 0},
                                 {32, "/heart", 0},
                                 {32, "/gkxm", 0},
                                 {32, nullptr, 547},
                                 {33, "/sweat", 0},
                                 {33, nullptr, 549},
                                 {33, "/eka", 0},
                                 {34, "/aha", 0},
                                 {34, "/dkgk", 0},
                                 {34, nullptr, 550},
                                 {35, "/fret", 0},
                                 {35, nullptr, 551},
                                 {35, "/wkwmd", 0},
                                 {36, "/ghk", 0},
                                 {36, "/anger", 0},
                                 {36, nullptr, 552},
                                 {37, "/money", 0},
                                 {37, "/ehs", 0},
                                 {37, nullptr, 553},
                                 {38, nullptr, 554},
                                 {39, "/rkdnl", 0},
                                 {39, "/gawi", 0},
                                 {39, "/가위", 0},
                                 {40, "/wnajr", 0},
                                 {40, "/bawi", 0},
                                 {40, "/qkdnl", 0},
                                 {40, "/주먹", 0},
                                 {40, "/바위", 0},
                                 {41, "/qh", 0},
                                 {41, "/bo", 0},
                                 {41, "/보", 0},
                                 {42, "/tip", 0},
                                 {42, "/샤ㅔ", 0},
                                 {43, "/rldjr", 0},
                                 {43, "/memo", 0},
                                 {43, "/기억", 0},
                                 {45, "/skillsnap", 0},
                                 {45, "/tmzlftmsoq", 0},
                                 {45, "/나ㅑㅣㅣ누메", 0},
                                 {45, "/스킬스냅", 0},
                                 {46, "/snap", 0},
                                 {46, "/tmsoq", 0},
                                 {46, "/누메", 0},
                                 {46, "/스냅", 0},
                                 {47, "/itemsnap", 0},
                                 {47, "/dkdlxpatmsoq", 0},
                                 {47, "/ㅑㅅ드누메", 0},
                                 {47, "/아이템스냅", 0},
                                 {51, "/rkfanfl", 0},
                                 {51, "/savechat", 0},
                                 {51, "/갈무리", 0},
                                 {53, "/miss", 0},
                                 {54, "/camera", 0},
                                 {59, "/tp", 0},
                                 {60, "/fog", 0},
                                 {65, "/objlight", 0},
                                 {66, nullptr, 555},
                                 {66, "/ㄳ", 0},
                                 {67, nullptr, 556},
                                 {68, nullptr, 557},
                                 {68, "/sorry", 0},
                                 {69, nullptr, 558},
                                 {69, "/하하", 0},
                                 {69, "/ㅇ", 0},
                                 {69, "/smile", 0},
                                 {70, nullptr, 559},
                                 {71, nullptr, 560},
                                 {72, nullptr, 561},
                                 {72, "/원츄", 0},
                                 {72, "/ㅊ", 0},
                                 {73, nullptr, 562},
                                 {74, nullptr, 563},
                                 {74, "/ㅎ", 0},
                                 {75, nullptr, 564},
                                 {75, "/o", 0},
                                 {76, nullptr, 565},
                                 {76, "/x", 0},
                                 {77, nullptr, 566},
                                 {77, "/ㅊㅊ", 0},
                                 {77, "/help", 0},
                                 {78, nullptr, 567},
                                 {79, nullptr, 548},
                                 {80, nullptr, 568},
                                 {81, nullptr, 569},
                                 {81, "/킥", 0},
                                 {81, "/ㅋ", 0},
                                 {81, "/케케", 0},
                                 {82, nullptr, 570},
                                 {83, nullptr, 571},
                                 {84, nullptr, 572},
                                 {85, "/끄덕", 0},
                                 {85, nullptr, 573},
                                 {86, "/emotion", 0},
                                 {86, "/이모션", 0},
                                 {104, "/autosavechat", 0},
                                 {105, "/noshift", 0},
                                 {105, "/ns", 0},
                                 {106, "/aura", 0},
                                 {108, "/noctrl", 0},
                                 {108, "/nc", 0},
                                 {109, "/doridori", 0},
                                 {110, "/bingbing", 0},
                                 {111, "/bangbang", 0},
                                 {112, "/skillfail", 0},
                                 {112, "/sf", 0},
                                 {113, "/notalkmsg", 0},
                                 {113, "/nm", 0},
                                 {114, "/set1", 0},
                                 {115, "/신고", 0},
                                 {115, "/tlsrh", 0},
                                 {115, "/report", 0},
                                 {117, "/clipmouse", 0},
                                 {118, "/lightmap", 0},
                                 {119, "/quickspell", 0},
                                 {119, "/q1", 0},
                                 {120, "/quickspell2", 0},
                                 {120, "/q2", 0},
                                 {121, "/q3", 0},
                                 {122, nullptr, 772},
                                 {122, "/ㅉ", 0},
                                 {122, "/e1", 0},
                                 {123, nullptr, 773},
                                 {123, "/e2", 0},
                                 {124, nullptr, 774},
                                 {124, "/e3", 0},
                                 {125, nullptr, 775},
                                 {125, "/e4", 0},
                                 {126, nullptr, 776},
                                 {126, "/부", 0},
                                 {126, "/e5", 0},
                                 {127, nullptr, 777},
                                 {127, "/e6", 0},
                                 {128, nullptr, 778},
                                 {128, "/엠", 0},
                                 {128, "/e7", 0},
                                 {129, nullptr, 779},
                                 {129, "/e8", 0},
                                 {130, nullptr, 780},
                                 {130, "/e9", 0},
                                 {131, nullptr, 781},
                                 {131, "/ㅈ", 0},
                                 {131, "/e10", 0},
                                 {132, nullptr, 782},
                                 {132, "/ㅊㅋ", 0},
                                 {132, "/e11", 0},
                                 {133, nullptr, 783},
                                 {133, "/피", 0},
                                 {133, "/e12", 0},
                                 {134, "/battlemode", 0},
                                 {134, "/bm", 0},
                                 {135, "/notrade", 0},
                                 {135, "/nt", 0},
                                 {137, "/set2", 0},
                                 {140, "/window", 0},
                                 {140, "/wi", 0},
                                 {141, "/pvpinfo", 0},
                                 {141, "/pi", 0},
                                 {144, "/loading", 0},
                                 {145, "/blacksmith", 0},
                                 {146, "/alchemist", 0},
                                 {147, "/notalkmsg2", 0},
                                 {147, "/nm2", 0},
                                 {148, "/lv", 0},
                                 {149, "/sp", 0},
                                 {151, "/taekwon", 0},
                                 {152, "/자동응답", 0},
                                 {152, "/automsg", 0},
                                 {152, "/am", 0},
                                 {153, nullptr, 945},
                                 {153, "/e13", 0},
                                 {154, nullptr, 946},
                                 {154, "/e14", 0},
                                 {155, nullptr, 947},
                                 {155, "/한숨", 0},
                                 {155, "/e15", 0},
                                 {156, nullptr, 948},
                                 {156, "/e16", 0},
                                 {157, nullptr, 949},
                                 {157, "/시끌시끌", 0},
                                 {157, "/e17", 0},
                                 {158, nullptr, 950},
                                 {158, "/e18", 0},
                                 {158, "/otl", 0},
                                 {159, nullptr, 951},
                                 {159, "/dice", 0},
                                 {159, "/e19", 0},
                                 {160, "/pk", 0},
                                 {161, "/traceai", 0},
                                 {162, "/hw", 0},
                                 {162, "/ㅗㅈ", 0},
                                 {163, "/호문지능", 0},
                                 {163, "/hoai", 0},
                                 {164, "/loginout", 0},
                                 {164, "/li", 0},
                                 {165, "/set3", 0},
                                 {166, "/shopping", 0},
                                 {166, "/sh", 0},
                                 {170, "/러브", 0},
                                 {170, "/e20", 0},
                                 {172, "/minigame", 0},
                                 {173, "/용병지능", 0},
                                 {173, "/merai", 0},
                                 {180, "/cn", 0},
                                 {181, "/초대수락", 0},
                                 {181, "/accept", 0},
                                 {182, "/초대거부", 0},
                                 {182, "/refuse", 0},
                                 {184, "/장비공개", 0},
                                 {184, "/wkdqlrhdro", 0},
                                 {184, "/eqopen", 0},
                                 {185, "/battlechat", 0},
                                 {185, "/전장", 0},
                                 {186, "/e27", 0},
                                 {186, "/흠", 0},
                                 {186, "/hum", 0},
                                 {187, "/e28", 0},
                                 {187, "/멍", 0},
                                 {187, "/abs", 0},
                                 {188, "/e29", 0},
                                 {188, "/웁", 0},
                                 {188, "/oops", 0},
                                 {189, "/e30", 0},
                                 {189, "/웩", 0},
                                 {189, "/spit", 0},
                                 {190, "/e31", 0},
                                 {190, "/탈력", 0},
                                 {190, "/ene", 0},
                                 {191, "/e32", 0},
                                 {191, "/공황", 0},
                                 {191, "/panic", 0},
                                 {192, "/e33", 0},
                                 {192, "/위스퍼", 0},
                                 {192, "/whisp", 0},
                                 {194, "/tingonly", 0},
                                 {200, "/상태정보", 0},
                                 {200, "/stateinfo", 0},
                                 {204, "/show_addressbar", 0},
                                 {205, "/stopwatch", 0},
                                 {206, "/buildinfo", 0}

};

// A word with its command number, used both for the command list and for the message prefixes. The
// word is UTF-8.
struct NamedNumber {
    const char* word;
    int number;
};

// The numbers agree with what the parser reports for the same words, so a change there has to be
// made here too. "/hi" is the one word missing from the slash table; a branch of the parser gives
// its 150.
const NamedNumber kCmdListCommands[] = {
    {"/taekwon", 151},  {"/hi", 150},      {"/blacksmith", 145}, {"/alchemist", 146},
    {"/help", 14},      {"/who", 6},       {"/sit", 22},         {"/stand", 21},
    {"/q", 24},         {"/leave", 27},    {"/where", 9},        {"/memo", 43},
    {"/chat", 23},      {"/savechat", 51}, {"/doridori", 109},   {"/bangbang", 111},
    {"/bingbing", 110}, {"/ex", 15},       {"/inall", 17},       {"/exall", 16},
    {"/pvpinfo", 141},
};

struct CmdListWindow {
    const char* name;
    const char* name12; // service type 12, UTF-8 of its code page 1252 text
    // In each row this is the ASCII code of the letter in hotKey: 67 for "Alt + C", 90 for "Alt +
    // Z". Change the two together.
    int number;
    const char* hotKey;
};

const CmdListWindow kCmdListWindows[] = {
    {"Chat", "Sala de Chat", 67, "Alt + C"},
    {"Status", "Atributos", 65, "Alt + A"},
    {"DetailLevel", "Detalhes", 68, "Alt + D"},
    {"Option", "Configuração", 79, "Alt + O"},
    {"Items", "Invent?io", 69, "Alt + E"},
    {"Merchant", "Carrinho", 87, "Alt + W"},
    {"Skill", "Habilidades", 83, "Alt + S"},
    {"Equipment", "Equipamentos", 81, "Alt + Q"},
    {"BasicInfo", "Inf. B?icas", 86, "Alt + V"},
    {"Guild", "Cl?", 71, "Alt + G"},
    {"PartySetting", "Conf. Grupo", 80, "Alt + P"},
    {"FriendOption", "Conf. Contatos", 73, "Alt + I"},
    {"Messenger", "Grupo", 90, "Alt + Z"},
    {"WhisperList", "Contatos", 72, "Alt + H"},
    {"Emotion", "Atalhos", 77, "Alt + M"},
    {"EmotionList", "Lista Emoticons", 76, "Alt + L"},
    {"PetInfo", "Bicho de Est.", 74, "Alt + J"},
};

// Lines that carry a message: the word, its command and how many bytes it takes.
const NamedNumber kMessageCommands[] = {
    {"/ㅠ", 1},           {"/b", 1},     {"/lb", 87},  {"/ㅣㅠ", 87}, {"/nb", 90},
    {"/파란말", 102},     {"/ㅜㅠ", 90}, {"/nlb", 91}, {"/ㅟㅠ", 91}, {"/bb", 102},
    {"/지역파란말", 103}, {"/mb", 103},  {"/kill", 4},
};

// Runs in step with kEmotionWords: entry i of both belongs to shortcut i, so entry 4 pairs message
// 549 with "/땀". The message numbers skip 548, so they cannot be computed from the index.
const int kEmotionMessages[10] = {544, 545, 546, 547, 549, 550, 551, 552, 553, 554};
const char* const kEmotionWords[10] = {"/!",    "/?",    "/기쁨", "/하트", "/땀",
                                       "/아하", "/짜증", "/화",   "/돈",   "/..."};

// The tables are UTF-8 in the source, while typed words are compared as code page 949 bytes. ASCII
// words come through unchanged.
std::string Korean(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

void LowerFirstWord(std::string& word) {
    for (size_t i = 0; i < word.size();) {
        const size_t next = code_page::CharNext(g_codePage, word, i);
        // Lower-cases single-byte characters and steps over longer ones whole. In code page 949 a
        // trail byte can have the value of a capital letter, and changing it would turn the
        // character into another one.
        if (next == i + 1)
            word[i] = LowerAsciiChar(word[i]);
        i = next;
    }
}

// Whole-word match against any spelling. The word must already be lower-cased, since the names are
// written that way.
bool IsAny(const std::string& word, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (word == Korean(n))
            return true;
    return false;
}

// Puts one blank after each word, the last included: "/red", "a", "b" from 1 gives "a b ". The
// typed spacing is lost; From keeps it.
std::string JoinFrom(const std::vector<std::string>& words, size_t first) {
    std::string text;
    for (size_t i = first; i < words.size(); ++i)
        text += words[i] + " ";
    return text;
}

// The rest of the line as typed, from a byte offset. An offset at or past the end gives an empty
// text, so a line shorter than expected is not read beyond its terminator.
std::string From(const char* line, size_t byte) {
    const size_t n = std::strlen(line);
    return byte < n ? std::string(line + byte) : std::string();
}

} // namespace

void CGameSession::BuildSlashCommandTable() {
    m_slashCommands.clear();
    // On server type 3 the words of commands 105 and 108 are left out, so "/noshift", "/ns",
    // "/noctrl" and "/nc" are answered there like unknown words.
    const bool noShiftRows = g_serverType != 3;
    for (const SlashWord& w : kSlashWords) {
        if (!noShiftRows && (w.number == 105 || w.number == 108))
            continue;
        // Message texts are copied now, so the messages have to be loaded before this runs, and
        // messages changed later have no effect until the table is built again.
        m_slashCommands.emplace_back(w.text ? Korean(w.text) : std::string(GetMsgStr(w.msg)),
                                     w.number);
    }
    // Stable: of a word listed twice, the row listed first answers.
    std::stable_sort(m_slashCommands.begin(), m_slashCommands.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const NamedNumber& c : kCmdListCommands)
        m_cmdListCommands.emplace_back(c.word, c.number);
    for (const CmdListWindow& w : kCmdListWindows) {
        // For the Brazilian service the second name is used, converted from the source's UTF-8 to
        // code page 1252. The other services take the first name as it is.
        m_cmdListWindows.emplace_back(
            g_serviceType == kServiceBrazil ? std::string(CodePageLiteral(w.name12, 1252)) : w.name,
            w.number);
        // Added in the same pass as the window row, so that the two lists share their indexes.
        m_cmdListHotKeys.emplace_back(w.hotKey);
    }
}

// Binary search, so the table must still be in the order the sort left it in. lower_bound stops at
// the first of equal words: "/help" is listed under 14 and 77 and answers 14. An unknown word
// gives 3.
int CGameSession::FindSlashCommand(const std::string& word) const {
    auto it = std::lower_bound(
        m_slashCommands.begin(), m_slashCommands.end(), word,
        [](const std::pair<std::string, int>& row, const std::string& w) { return row.first < w; });
    return it != m_slashCommands.end() && it->first == word ? it->second : 3;
}

// Returns the offset of the message text in the line for plain chat and message prefixes, and -1
// for most commands. Some commands return 0 like plain chat, so the caller has to look at the
// command number as well. Null and blank lines give -1 with command 3. On every path args holds
// exactly three texts, empty where nothing was typed.
int CGameSession::ParseChatPrefixCommand(const char* line, int& command,
                                         std::vector<std::string>& args) {
    args.assign(3, std::string());
    command = 3;
    if (!line)
        return -1;
    std::vector<std::string> words;
    SplitWords(words, line);
    if (words.empty())
        return -1;
    std::string first = words[0];
    // Just the command word is lower-cased; the arguments keep their case, which matters for
    // names.
    LowerFirstWord(first);
    const size_t count = words.size();
    // Looks at the line itself and not at the first word, so " /sit" with a leading blank is
    // spoken as plain text.
    if (line[0] != '/') {
        command = 0;
        return 0;
    }

    for (const NamedNumber& m : kMessageCommands) {
        const std::string word = Korean(m.word);
        if (first != word)
            continue;
        command = m.number;
        // The line starts with '/', so the word starts at byte 0 and its length is also the offset
        // behind it. For "/b  hi" this is 2, and the blanks move it to 4. A bare "/b" returns 2,
        // the line's end, which leaves an empty text.
        size_t at = word.size();
        const size_t n = std::strlen(line);
        while (at < n && line[at] == ' ')
            ++at;
        return int(at);
    }

    // Without a value the present volume is filled in, so the caller finds a number either way:
    // the stream's for "/bv", the samples' for "/v".
    if (IsAny(first, {"/v", "/ㅍ"}) || IsAny(first, {"/bv", "/ㅠㅍ"})) {
        const bool music = IsAny(first, {"/bv", "/ㅠㅍ"});
        command = music ? 13 : 12;
        args[0] =
            count >= 2 ? words[1] : std::to_string(music ? GetStreamVolume() : GetSampleVolume());
        return -1;
    }
    if (count >= 2 && IsAny(first, {"/gc", "/guildchat"})) {
        command = 57;
        // Skips the word and one blank: 3 + 1 for "/gc", 10 + 1 for "/guildchat". The text is cut
        // from the line so that its inner spacing survives.
        args[0] = From(line, first == "/gc" ? 4 : 11);
        return -1;
    }
    // Has to come before the table lookup: "/ex" with a name is command 18, and a bare "/ex" falls
    // through to the table's 15. The Korean word takes 5 bytes in code page 949, hence the 6.
    if (count >= 2 && IsAny(first, {"/ex", "/차단"})) {
        command = 18;
        args[0] = From(line, first == "/ex" ? 4 : 6);
        return -1;
    }
    if (count >= 2 && IsAny(first, {"/in", "/해제"})) {
        command = 19;
        args[0] = From(line, first == "/in" ? 4 : 6);
        return -1;
    }
    // Shares number 20 with "/mineffect" below; the return value tells them apart, -1 here and 0
    // there.
    if (first == "/red") {
        command = 20;
        if (count >= 2)
            args[0] = JoinFrom(words, 1);
        return -1;
    }
    // Spellings of a command that takes exactly one word. The loops over these rows ask for a
    // count of two, so a further word makes the line miss the row: "/organize My Guild" ends in
    // the table lookup and gives 3.
    struct OneArg {
        std::initializer_list<const char*> names;
        int command;
    };
    const OneArg exactlyTwo[] = {
        {{"/거래", "/rjfo", "/교환", "/ryghks", "/deal", "/ㅇㄷ미"}, 25},
        {{"/길드", "/rlfem", "/guild"}, 55},
        {{"/해체", "/gocp", "/breakguild"}, 56},
        {{"/결성", "/ruftjd", "/organize"}, 26},
    };
    for (const OneArg& a : exactlyTwo)
        if (count == 2 && IsAny(first, a.names)) {
            command = a.command;
            args[0] = words[1];
            return -1;
        }
    if (count >= 2 && IsAny(first, {"/몬스터", "/아이템", "/item", "/monster"})) {
        command = 48;
        // Two words after the command are joined again, so "/item red potion" asks for "red
        // potion". With three or more just the first is kept.
        args[0] = count == 3 ? words[1] + " " + words[2] : words[1];
        return -1;
    }
    if (count >= 2 && IsAny(first, {"/맵이동", "/mapmove", "/mm"})) {
        command = 49;
        args[0] = words[1];
        // Coordinates count when both are given and nothing follows: "/mm prontera 150 180" passes
        // them on, while "/mm prontera 150" passes "0" and "0".
        args[1] = count == 4 ? words[2] : "0";
        args[2] = count == 4 ? words[3] : "0";
        return -1;
    }
    const OneArg laterTwo[] = {
        {{"/제명", "/wpaud", "/expel"}, 28},
        {{"/sm"}, 58},
    };
    for (const OneArg& a : laterTwo)
        if (count == 2 && IsAny(first, a.names)) {
            command = a.command;
            args[0] = words[1];
            return -1;
        }
    if (first == "/resetstate" || first == "/resetskill") {
        command = first == "/resetstate" ? 61 : 62;
        return -1;
    }
    // Exactly three arguments are needed. With fewer or more the word goes on to the table, which
    // does not list it, and gives 3.
    if (count == 4 && IsAny(first, {"/changemaptype", "/cmt"})) {
        command = 63;
        args = {words[1], words[2], words[3]};
        return -1;
    }
    if (IsAny(first, {"/emblem", "/엠블렘", "/앰블렘", "/dpaqmffpa", "/doaqmffpa"})) {
        command = 64;
        return -1;
    }
    if (first == "/hide" || IsAny(first, {"/폰트", "/font"})) {
        command = first == "/hide" ? 88 : 92;
        return -1;
    }
    if (first == "/mineffect" || first == GetMsgStr(698)) {
        command = 20;
        // Switched here and not by the caller, which gets 0 back. The subtraction flips between 0
        // and 1, so the field must hold one of these. The choice is stored along with the setting
        // in force, and the chat line names the new state.
        m_minEffect = m_minEffectChoice = 1 - m_minEffect;
        session_events::ChatLine(GetMsgStr(m_minEffect ? 687 : 688), 0x64FFFF, 0);
        return 0;
    }
    const OneArg summons[] = {{{"/remove"}, 95}, {{"/summon"}, 98}};
    for (const OneArg& a : summons)
        if (count == 2 && IsAny(first, a.names)) {
            command = a.command;
            args[0] = words[1];
            return -1;
        }
    if (first == "/shift") {
        command = 96;
        // Takes up to three words and leaves the others empty: "/shift a b" gives "a", "b" and "".
        // Words after the third are dropped.
        for (size_t i = 1; i < count && i <= 3; ++i)
            args[i - 1] = words[i];
        return -1;
    }
    const OneArg checks[] = {{{"/recall"}, 97}, {{"/check"}, 142}, {{"/rc"}, 143}};
    for (const OneArg& a : checks)
        if (count == 2 && IsAny(first, a.names)) {
            command = a.command;
            args[0] = words[1];
            return -1;
        }
    if (first == Korean("/요금")) {
        command = 101;
        return -1;
    }
    if (IsAny(first, {"/이름표시", "/showname"})) {
        command = 107;
        return 0;
    }
    // The position in this array is the stat number StatRaiseTyped receives, so the order is part
    // of the meaning: "/luk+" sends 2.
    static const char* const kRaises[6] = {"/str+", "/agi+", "/luk+", "/int+", "/vit+", "/dex+"};
    for (int s = 0; s < 6; ++s)
        if (count >= 2 && first == kRaises[s]) {
            command = 136;
            // Text that is no number counts as 0, and the amount is cut to one byte, so 300
            // arrives as 44. The raise is announced here; the caller gets 0.
            session_events::StatRaiseTyped(s, uint8_t(std::atoi(words[1].c_str())));
            return 0;
        }
    if (first == "/hi") {
        command = 150;
        // A bare "/hi" leaves args[0] empty and g_chatText as the last "/hi" with text set it.
        if (count >= 2) {
            args[0] = words[1];
            g_chatText = JoinFrom(words, 1);
        }
        return -1;
    }
    const OneArg invites[] = {{{"/초대", "/cheo", "/invite"}, 183},
                              {{"/길드초대", "/rlfemcheo", "/guildinvite"}, 210}};
    for (const OneArg& a : invites)
        if (count == 2 && IsAny(first, a.names)) {
            command = a.command;
            args[0] = words[1];
            return -1;
        }
    // Returns 0 like plain chat; command 207 is what marks it as a command. The address is a
    // single word, so anything after a blank is dropped.
    if (count >= 2 && first == "/web") {
        command = 207;
        args[0] = words[1];
        return 0;
    }
    // Needs three arguments and ignores further ones, unlike "/changemaptype", which insists on
    // the exact count. Both word pairs are let in together, and the next line tells them apart.
    if (count >= 4 &&
        (IsAny(first, {"/navi", "/navigation"}) || IsAny(first, {"/navi2", "/navigation2"}))) {
        command = IsAny(first, {"/navi", "/navigation"}) ? 208 : 209;
        args = {words[1], words[2], words[3]};
        return -1;
    }
    // The last resort, also for words whose branch above wanted more or fewer arguments. Table
    // commands leave args empty, even when words were typed after them.
    command = FindSlashCommand(first);
    return -1;
}

// Tells whether the line's first word names an emotion: 1 for yes, 0 for no. The script's number
// is just tested and not passed on. Null, blank lines and a failed script call all give 0.
int CGameSession::ReqEmotionByMsgStr(const char* line) {
    if (!line)
        return 0;
    std::vector<std::string> words;
    SplitWords(words, line);
    if (words.empty())
        return 0;
    std::string first = words[0];
    LowerFirstWord(first);
    int number = -1;
    // The signature "s>d" passes one string in and takes one number out. Starting at -1 means a
    // call that leaves the number alone reads as no emotion.
    if (!LuaCall(m_luaHost, DataScript::ReqEmotionByMsgStr, "s>d", first.c_str(), &number))
        return 0;
    return number >= 0 ? 1 : 0;
}

namespace {

// The client's key ends with a backslash; the shortcut key is one level below it.
std::string EmotionShortcutKey() {
    std::string key = g_regKeyPath;
    while (!key.empty() && key.back() == '\\')
        key.pop_back();
    return key + "\\ShortCutList";
}

} // namespace

// Fills the ten shortcuts in three passes: the messages as defaults, then what the registry holds,
// then stored Korean default words turned back into messages. The order matters, since each pass
// works on what the one before left.
void CGameSession::BuildEmotionCommandTable() {
    m_emotionCommands.assign(10, std::string());
    for (int i = 0; i < 10; ++i)
        m_emotionCommands[size_t(i)] = GetMsgStr(kEmotionMessages[i]);
    const std::string key = EmotionShortcutKey();
    // Without the key the defaults stand.
    if (platform::RegKeyExists(platform::RegHive::LocalMachine, key)) {
        for (int i = 0; i < 10; ++i) {
            platform::RegValue value;
            // The values are named "0" to "9" after their slot. A missing one keeps that slot's
            // default and does not stop the others.
            if (!platform::RegQueryValue(platform::RegHive::LocalMachine, key, std::to_string(i),
                                         value))
                continue;
            // A shortcut may be stored as raw bytes or as a string; both are brought to one text.
            // Raw bytes can hold a terminator and leftovers behind it, so the cut at the
            // terminator comes before the length limit.
            std::string text = value.type == platform::RegType::Binary
                                   ? std::string(value.bytes.begin(), value.bytes.end())
                                   : value.text;
            text.resize(std::strlen(text.c_str())); // up to its terminator
            // The limit is worked out with the active code page, because a plain cut at a byte
            // count could leave half of a two-byte character at the end.
            text.resize(code_page::FitPrefix(g_codePage, text, kEmotionTextBytes));
            if (!text.empty())
                m_emotionCommands[size_t(i)] = text;
        }
    }
    // A slot that holds its own built-in Korean word is taken as unchanged and gets the message
    // text, so it follows the client's language: "/기쁨" in slot 2 becomes message 546. The same
    // word in another slot stays as the player's choice.
    for (int i = 0; i < 10; ++i)
        if (m_emotionCommands[size_t(i)] == Korean(kEmotionWords[i]))
            m_emotionCommands[size_t(i)] = GetMsgStr(kEmotionMessages[i]);
}
