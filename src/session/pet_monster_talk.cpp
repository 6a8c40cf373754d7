/*
 * Picks the lines and emotions of pets and monsters, and the names, pictures and level texts shown
 * for pets. LoadXmlTables fills three XML documents and BuildPetEmotionTable the emotion table;
 * both have to run before the lookups can find anything. A talk lookup turns its numbers into
 * element names, walks down a document with Descend, gathers the sibling lines with Lines and
 * takes one at random. Element names and texts are scrambled in the documents, so keys pass
 * through MirrorLetters on the way in and texts on the way out. Accessory and illustration names
 * come from the Lua script instead, with fixed names to fall back on.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/lua_host.h"
#include "common/client_locale.h"
#include "common/code_page.h"
#include "common/random.h"
#include "common/text_case.h"
#include "files/res_mgr.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/pet_monster_talk.h"
#include "session/session_events.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "text/token_text_files.h"

namespace {

// Indexed by the pet action number. GetPetTalkText checks against 10 by hand, so a longer list
// needs that bound changed too.
const char* const kPetActions[11] = {"feeding",  "hunting",  "danger",  "dead",
                                     "stand",    "perfor_s", "levelup", "perfor_1",
                                     "perfor_2", "perfor_3", "connect"};
// Indexed by hunger level, 0 for the emptiest, as GetPetLevel100 counts them.
const char* const kHungerKeys[5] = {"hungry", "bit_hungry", "noting", "full", "so_full"};
// Indexed by the monster action number. Entries 1 to 3 have one more level below them in the talk
// document, named by skill id.
const char* const kMonsterActions[7] = {"attack", "castskill", "useskill", "skillattacked",
                                        "hp50",   "hp25",      "dead"};

struct PetTalkKey {
    int job;
    const char* key;
};
// Searched from the top by job number, so the order is free and two jobs may share a key, as 1519
// and 1631 do. The keys are looked up without lower-casing, so their case must match the
// document's element names.
const PetTalkKey kPetTalkKeys[] = {
    {1011, "chonchon"},      {1014, "spore"},
    {1019, "pecopeco"},      {1023, "ork_warrior"},
    {1026, "munak"},         {1029, "isis"},
    {1031, "poporing"},      {1035, "hunter_fly"},
    {1040, "GOLEM"},         {1042, "steel_chonchon"},
    {1049, "picky"},         {1052, "rocker"},
    {1056, "smokie"},        {1057, "yoyo"},
    {1063, "lunatic"},       {1077, "poison_spore"},
    {1101, "baphomet_j"},    {1107, "desert_wolf_babe"},
    {1109, "deviruchi"},     {1110, "dokebi"},
    {1113, "drops"},         {1122, "goblin_1"},
    {1123, "goblin_2"},      {1125, "goblin_4"},
    {1143, "MARIONETTE"},    {1148, "MEDUSA"},
    {1155, "petit"},         {1167, "savage_babe"},
    {1170, "sohee"},         {1179, "WHISPER"},
    {1188, "bon_gun"},       {1200, "zherlthsh"},
    {1208, "wander_man"},    {1242, "MARIN"},
    {1245, "gobline_xmas"},  {1275, "alice"},
    {1299, "GOBLIN_LEADER"}, {1370, "SUCCUBUS"},
    {1374, "INCUBUS"},       {1379, "NIGHTMARE_TERROR"},
    {1382, "diabolic"},      {1385, "deleter_"},
    {1401, "SHINOBI"},       {1404, "MIYABI_NINGYO"},
    {1416, "WICKED_NYMPH"},  {1495, "STONE_SHOOTER"},
    {1504, "DULLAHAN"},      {1505, "LOLI_RURI"},
    {1513, "CIVIL_SERVANT"}, {1519, "CHUNG_E"},
    {1631, "CHUNG_E"},       {1586, "LEAF_CAT"},
    {1630, "BACSOJIN_"},     {1815, "event_ricecake"},
    {1837, "IMP"},           {1879, "ECLIPSE_P"},
    {1963, "P_CHUNG_E"},     {2200, "J_TAINI"},
    {2210, "XMAS_LUNATIC"},  {2313, "TIKBALANG"},
    {2336, "DOMOVOI"},
};

// Longest first, so that "도련님은" is not taken for "도련님"; the duplicates of the original
// table are dropped.
const char* const kAddressWords[][2] = {
    {"도련님은", "아가씨는"}, {"도련님을", "아가씨를"}, {"도련님과", "아가씨와"},
    {"도련님", "아가씨"},     {"아빠", "엄마"},         {"형님", "누님"},
    {"오빠", "언니"},         {"형씨", "아가씨"},
};

// Indexed by hunger level, intimacy level and action, in that order. Only actions 0 to 6 have a
// column. An entry of -1 means no emotion, while 0 is an ordinary entry.
const int8_t kPetEmotions[5][5][7] = {
    {{32, 32, 29, 29, 6, 23, 0},
     {32, 32, 29, 29, 6, 6, 4},
     {20, 32, -1, 32, 4, 20, 9},
     {33, -1, -1, 9, 20, 9, 5},
     {18, -1, -1, 20, 33, 2, 5}},
    {{20, 32, 29, 29, 32, 32, 0},
     {20, 32, -1, 32, 29, 32, 32},
     {33, -1, -1, 9, 20, 9, 5},
     {18, -1, -1, 20, 33, 2, 5},
     {15, -1, -1, 19, 3, 2, 21}},
    {{32, 32, -1, 32, 29, 4, 0},
     {20, -1, -1, 9, 9, 9, 20},
     {33, -1, -1, 20, 33, 2, 5},
     {18, -1, -1, 19, 18, 2, 21},
     {15, 21, -1, 23, 14, 33, 21}},
    {{32, -1, -1, 9, 9, 9, 0},
     {32, -1, -1, 20, 20, 20, 9},
     {20, -1, -1, 19, 21, 2, 5},
     {33, 21, 19, 23, 3, 33, 21},
     {18, 21, 26, 28, 30, 22, 18}},
    {{23, -1, -1, 20, 20, 20, 0},
     {32, -1, -1, 19, 20, 0, 0},
     {32, 21, 19, 23, 18, 33, 21},
     {20, 21, 26, 28, 3, 18, 18},
     {20, 21, 26, 28, 30, 18, 30}},
};

// Serves both ways: it scrambles a name for a lookup and makes a stored text readable. The text is
// taken by value, so the caller's string is unchanged.
std::string Mirror(std::string text) {
    MirrorLetters(text.data());
    return text;
}

// A step of a descent: an element name, lower-cased on the way when asked.
struct TalkKey {
    // Left implicit so that plain literals can stand in the braces of a Descend call.
    TalkKey(const char* name) : text(name) {}
    TalkKey(std::string_view name, bool lowered = false) : text(name), lower(lowered) {}
    // A view only: the characters must outlive the Descend call it is passed to.
    std::string_view text;
    bool lower = false;
};

// Talk lines are looked up for every monster action that arrives: the names are scrambled in
// a buffer on the stack, and a descent that has already ended looks at no further name.
XMLElement* Descend(XMLElement* from, std::initializer_list<TalkKey> keys) {
    for (const TalkKey& key : keys) {
        // Tested before each step, so a missing element at one level gives null for the whole path
        // instead of a lookup on null.
        if (!from)
            return nullptr;
        char onStack[128];
        std::string onHeap; // for a name longer than any table's
        char* name = onStack;
        // A name of 127 characters still fits beside its terminator; one of 128 goes to the heap
        // string.
        if (key.text.size() >= sizeof onStack) {
            onHeap.resize(key.text.size());
            name = onHeap.data();
        }
        // Lower-casing has to come before the scrambling, since the documents are searched by the
        // scrambled form.
        for (size_t i = 0; i < key.text.size(); ++i)
            name[i] = key.lower ? LowerAsciiChar(key.text[i]) : key.text[i];
        name[key.text.size()] = '\0';
        from = from->FindChild(MirrorLetters(name));
    }
    return from;
}

std::string_view JobNameOf(const CGameSession& session, int jobId) {
    if (jobId < 0 || size_t(jobId) >= session.m_jobNames.size())
        return "Deraze";
    return session.m_jobNames[size_t(jobId)];
}

// The element and its following siblings of the same name, their texts un-scrambled.
std::vector<std::string> Lines(XMLElement* first) {
    std::vector<std::string> lines;
    if (!first)
        return lines;
    // The name is kept in its stored, scrambled form, because FindNext compares it with names
    // stored the same way; only the texts are mirrored.
    const std::string name = first->GetName();
    for (XMLElement* e = first; e; e = e->FindNext(name.c_str()))
        lines.push_back(Mirror(e->GetText()));
    return lines;
}

void LoadDoc(XMLDocument& doc, const char* name, bool parseMissing) {
    std::vector<char> bytes;
    const bool read = TextFiles().ReadFile(name, bytes);
    // With parseMissing set, a file that could not be read is still parsed, from whatever bytes
    // there are; otherwise the document is left untouched.
    if (!read && !parseMissing)
        return;
    doc.Parse(bytes.data(), bytes.data() + bytes.size());
}

// The bands are 0 to 10, 11 to 25, 26 to 75, 76 to 90 and 91 to 100. Anything outside 0 to 100
// also counts as level 0.
int Level100(int v) {
    if (v >= 91 && v <= 100)
        return 4;
    if (v >= 76 && v <= 90)
        return 3;
    if (v >= 26 && v <= 75)
        return 2;
    if (v >= 11 && v <= 25)
        return 1;
    return 0;
}

} // namespace

void CGameSession::LoadXmlTables() {
    const char* petName = "PetTalkTable.xml";
    // Only the pet table has a path that depends on the language; the two monster tables are read
    // under their plain names.
    if (CLanguage* language = LangCurrent())
        petName = language->LocalizePath(petName);
    LoadDoc(m_petTalkDoc, petName, true);
    LoadDoc(m_monsterSkillDoc, "MonsterSkillInfo.xml", false);
    LoadDoc(m_monsterTalkDoc, "MonsterTalkTable.xml", false);
}

void CGameSession::BuildPetEmotionTable() {
    for (int h = 0; h < 5; ++h)
        for (int i = 0; i < 5; ++i)
            for (int a = 0; a < 7; ++a)
                m_petEmotions[h][i][a] = kPetEmotions[h][i][a];
}

int GetPetLevel100(int value) {
    return Level100(value);
}
// The division drops the last digit before the bands apply: 909 becomes 90 and gives level 3, 910
// becomes 91 and gives level 4.
int GetPetLevel1000(int value) {
    return Level100(value / 10);
}

// Packs the values into decimal places: job 1011, action 3, hunger level 2 and a sex of 1 give
// 1011321. The places stay apart only while action, level and sex are single digits.
int CGameSession::GetPetTalkId(int job, int action, int hungerLevel) {
    return job * 1000 + action * 100 + hungerLevel * 10 + GetSex();
}

// Reads the session's copy of the table, so BuildPetEmotionTable must have run. An index out of
// range and an entry of -1 both answer -1; otherwise 32 becomes 322 and 0 becomes 2.
int CGameSession::GetPetEmotion(int hungerLevel, int intimacyLevel, int action) const {
    if (hungerLevel < 0 || hungerLevel > 4 || intimacyLevel < 0 || intimacyLevel > 4 ||
        action < 0 || action > 6)
        return -1;
    const int e = m_petEmotions[hungerLevel][intimacyLevel][action];
    return e == -1 ? -1 : e * 10 + 2;
}

const char* GetPetTalkKey(int petJob) {
    for (const PetTalkKey& k : kPetTalkKeys)
        if (k.job == petJob)
            return k.key;
    return "deraze";
}

void CGameSession::GetPetTalkText(int petJob, int hungerLevel, int action, std::string& out) {
    out.clear();
    // A level outside 1 to 4 reads as "hungry", and an action outside 0 to 10 asks for the element
    // "normal", which no action number names.
    const char* hunger =
        hungerLevel >= 1 && hungerLevel <= 4 ? kHungerKeys[hungerLevel] : kHungerKeys[0];
    const char* actionKey = action >= 0 && action <= 10 ? kPetActions[action] : "normal";
    const std::vector<std::string> lines = Lines(
        Descend(&m_petTalkDoc, {"monster_talk_table", GetPetTalkKey(petJob), hunger, actionKey}));
    // The line is handed over as stored, without a speaker's name; out stays empty when the
    // document has no line for this pet.
    if (!lines.empty())
        out = lines[size_t(Rand()) % lines.size()];
}

void CGameSession::GetMonsterTalkText(int jobId, int monsterAction, int skillId, std::string& out,
                                      int speakerId) {
    out.clear();
    if (monsterAction < 0 || monsterAction > 6)
        return;
    XMLElement* e = Descend(&m_monsterTalkDoc,
                            {"enemy_monster_talk_table", TalkKey(JobNameOf(*this, jobId), true),
                             kMonsterActions[monsterAction]});
    // For the three skill actions the lines lie one level deeper, under the skill id; a skill
    // without an entry leaves e null, and Lines then returns nothing.
    if (e && monsterAction >= 1 && monsterAction <= 3)
        e = e->FindChild(Mirror(std::to_string(skillId)).c_str());
    const std::vector<std::string> lines = Lines(e);
    if (!lines.empty())
        FormatTalkLine(lines[size_t(Rand()) % lines.size()], out, speakerId, false);
}

void CGameSession::FormatTalkLine(const std::string& line, std::string& out, int speakerId,
                                  bool addresseeFemale) {
    std::string text = !line.empty() && line[0] == '\t' ? line.substr(1) : line;
    if (addresseeFemale) {
        size_t from = 0;
        for (bool found = true; found;) {
            found = false;
            for (const auto& pair : kAddressWords) {
                // The words are converted to code page 949 before the search, so the positions and
                // lengths below count bytes of that encoding, not of the source literal.
                const std::string word = CodePageLiteral(pair[0], 949);
                const size_t at = text.find(word, from);
                if (at == std::string::npos)
                    continue;
                const std::string partner = CodePageLiteral(pair[1], 949);
                text.replace(at, word.size(), partner);
                // The search goes on behind the replacement, so replaced text is not searched
                // again and the loop is bound to end.
                from = at + partner.size();
                found = true;
                break;
            }
        }
    }
    // The lookup function may be unset. The player's own pet is then named from the session; the
    // test against -1 keeps a speaker id of -1 from matching when there is no pet.
    std::string name = m_actorNameOf ? m_actorNameOf(speakerId) : std::string();
    if (name.empty() && speakerId == m_petId && m_petId != -1)
        name = m_petName;
    // A speaker without a name says nothing: the caller gets an empty text, not a bare line.
    if (name.empty()) {
        out.clear();
        return;
    }
    // One tab is dropped at each end: the line "\tHello\t" spoken by Poring comes out as "Poring :
    // Hello".
    out = name + " : " + text;
    if (!out.empty() && out.back() == '\t')
        out.pop_back();
}

void CGameSession::GetMonsterSkillInfo(const char* monsterName, int number, int& actionOut,
                                       int& loopTypeOut) {
    // The answer when the monster or the number has no entry. In that case loopTypeOut is not
    // written, so callers must test actionOut first.
    actionOut = -1;
    char numberKey[16];
    // Entries are named by an underscore and the number, so 3 is looked up as "_3".
    std::snprintf(numberKey, sizeof numberKey, "_%d", number);
    XMLElement* e =
        Descend(&m_monsterSkillDoc,
                {"Monster_Action_Table", TalkKey(monsterName ? monsterName : "", true), numberKey});
    if (!e)
        return;
    XMLElement* action = e->FindChild(Mirror("action").c_str());
    XMLElement* loop = e->FindChild(Mirror("loopType").c_str());
    // An entry lacking either child answers 0 for both values, unlike the -1 of a missing entry;
    // only a privileged account is shown the error boxes.
    if (!action || !loop) {
        actionOut = loopTypeOut = 0;
        if (IsPrivilegedAccount(1)) {
            const char* title = CodePageLiteral("메시지", 949);
            session_events::ErrorBox(CodePageLiteral("에러발생. 클라이언트 담당자 에게 에러 사실을 "
                                                     "통보 하세요. 위치 - CPlayer :: "
                                                     "GetMonsterSkillInfo",
                                                     949),
                                     title);
            session_events::ErrorBox(CodePageLiteral("action 또는 loopType 이 존재하지 않음.", 949),
                                     title);
        }
        return;
    }
    actionOut = std::atoi(Mirror(action->GetText()).c_str());
    loopTypeOut = std::atoi(Mirror(loop->GetText()).c_str());
}

bool CGameSession::IsPetAccessory(int itemId) {
    unsigned char yes = 0;
    // A failed script call counts as no.
    return LuaCall(m_luaHost, DataScript::IsPetAccessory, "d>b", itemId, &yes) && yes;
}

std::string CGameSession::GetPetAccActName(int accessoryId) {
    const char* name = nullptr;
    if (LuaCall(m_luaHost, DataScript::GetPetAccActName, "d>s", accessoryId, &name) && name) {
        const std::string answer = name;
        // The script's name is used only when that resource exists; a failed call, a null name or
        // a missing file all lead to the fixed one below.
        if (GetResMgr().Exists(answer.c_str()))
            return answer;
    }
    return CodePageLiteral("몬스터\\chocho_방독면.act", 949);
}

std::string CGameSession::GetPetIllustName(int petId) {
    const char* name = nullptr;
    // Here the script's name is returned without looking for the file; the fixed picture serves
    // only for a failed call or a null name.
    if (LuaCall(m_luaHost, DataScript::GetPetIllustName, "d>s", petId, &name) && name)
        return name;
    return CodePageLiteral("유저인터페이스\\illust\\펫_포링.bmp", 949);
}

std::string GetPetHungerText(int hunger) {
    // The tests run upwards, so each needs only its upper bound: 10 gets the first text and 11 the
    // second. The bands are those of Level100, but a value out of range has a text of its own
    // here.
    const char* text = hunger < 0 || hunger > 100 ? "몰라요."
                       : hunger <= 10             ? "배고픔"
                       : hunger <= 25             ? "출출함"
                       : hunger <= 75             ? "보통"
                       : hunger <= 90             ? "배부름"
                                                  : "아주 배부름";
    return CodePageLiteral(text, 949);
}

std::string GetPetIntimacyText(int intimacy) {
    // The full value is compared, without dividing by ten: 100 gets the first text, 101 the
    // second. Values below 0 or above 1000 have their own text.
    const char* text = intimacy < 0 || intimacy > 1000 ? "저는 모릅니다아아아."
                       : intimacy <= 100               ? "서먹서먹함"
                       : intimacy <= 250               ? "어색함"
                       : intimacy <= 750               ? "보통"
                       : intimacy <= 900               ? "친함"
                                                       : "절친함";
    return CodePageLiteral(text, 949);
}

bool IsMonsterActor(const CGameActor* actor) {
    if (!actor)
        return false;
    const int job = session_events::ActorSpriteJob(actor);
    // Both ends of the range count as monsters.
    return job >= 1001 && job <= 3999;
}
