/*
 * Fills the item, card, book, quest and metal-process tables from text files, answers lookups by
 * id, and reads the tips of the day. LoadItemTables clears everything, reads names and
 * descriptions, then the resource, slot, card and remaining files, and sets up the fallback
 * entries last. Helpers split a file into groups, lines or records and write the fields. Most
 * stored texts are pointers into the loaded token buffers, so tables and texts have to be cleared
 * together. Item and card lookups return a shared fallback entry for an unknown id, so callers get
 * a reference in every case.
 */
#include "session/item_tables.h"

#include <cstdlib>
#include <cstring>

#include "app/error_msg.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/session_events.h"
#include "session/text_checks.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "text/token_text_files.h"

CIdTable<ItemTableEntry> g_itemTable;
CIdTable<CardTableEntry> g_cardTable;
CIdTable<std::vector<const char*>> g_bookItemTable;
CIdTable<QuestDisplayInfo> g_questDisplayTable;
CIdTable<std::vector<const char*>> g_metalProcessTable;
// Loads the token texts that the tables' const char* fields point to. Clearing it alone would
// leave those pointers dangling.
CTextTable g_itemTextTable;
CTipOfTheDayList g_tipOfTheDay;

namespace {

// Not const, because LoadItemTables resets these two and may write the fallback texts into them.
ItemTableEntry g_absentItem;
CardTableEntry g_absentCard;
const std::vector<const char*> kNoTexts;

constexpr const char* kUnknownItem = "Unknown Item";
// Searched for letter by letter in the record files, so its spelling has to stay as the data has
// it.
constexpr const char* kSameAsIdentified = "idenitfied equal unidentified";

// The tokens are texts in our own buffers; the loaders rewrite them in place.
char* Writable(const char* token) {
    return const_cast<char*>(token);
}

const char* Blanked(const char* token) {
    if (!token)
        return nullptr;
    return UnderscoresToBlanks(token, Writable(token));
}

bool IsDigits(const char* text) {
    if (!*text)
        return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

int Id(const char* token) {
    // A null token counts as id 0, and so does text that does not start with a number, since atoi
    // gives 0 for it.
    return token ? std::atoi(token) : 0;
}

std::vector<const char*> LoadTokens(const char* fileName, int mode) {
    std::vector<const char*> tokens;
    g_itemTextTable.Load(tokens, fileName, mode);
    return tokens;
}

bool Exists(const char* fileName) {
    return TextFiles().FileExists(fileName);
}

// Consecutive groups of a fixed size, whatever the lines; a last incomplete group is ignored.
template <class F> void ForEachGroup(const char* fileName, size_t size, F&& apply) {
    const std::vector<const char*> tokens = LoadTokens(fileName, CTextTable::kFieldMode);
    // With a size of 2 and 5 tokens, groups start at 0 and 2 and the fifth token is left out. One
    // missing token in the middle of a file shifts every group after it.
    for (size_t i = 0; i + size <= tokens.size(); i += size)
        apply(&tokens[i]);
}

void LoadNames(const char* fileName, const char* ItemTableEntry::*field) {
    ForEachGroup(fileName, 2, [field](const char* const* g) {
        g_itemTable.Add(Id(g[0])).*field = Blanked(g[1]);
    });
}

void LoadResNames(const char* fileName, const char* ItemTableEntry::*field) {
    // Stored as read, without the blanking that LoadNames applies to display names.
    ForEachGroup(fileName, 2,
                 [field](const char* const* g) { g_itemTable.Add(Id(g[0])).*field = g[1]; });
}

// Line tables: a token of digits names the id the following lines belong to.
template <class F> void ForEachLine(const char* fileName, F&& apply) {
    // Lines ahead of the first id go to id 0. An id that turns up again simply becomes current
    // again, so its further lines are added to the earlier ones.
    int id = 0;
    for (const char* token : LoadTokens(fileName, CTextTable::kLineMode)) {
        if (!token || !*token)
            continue;
        if (IsDigits(token))
            id = std::atoi(token);
        else
            apply(id, token);
    }
}

void LoadDescriptions(const char* fileName, std::vector<const char*> ItemTableEntry::*field) {
    ForEachLine(fileName, [field](int id, const char* line) {
        (g_itemTable.Add(id).*field).push_back(MirrorLetters(Writable(line)));
    });
}

// One record of "item.txt": false when it runs past the tokens.
bool ReadRecord(const std::vector<const char*>& tokens, size_t& pos) {
    const size_t n = tokens.size();
    // Steps over the text and the token after it, without looking at that second token. With the
    // id at position 0, the name is at 2 and the description starts at 4.
    auto text = [&](const char*& out) {
        if (pos + 2 > n)
            return false;
        out = tokens[pos];
        pos += 2;
        return true;
    };
    // Collects lines up to a null token and steps past it: lines at 4 and 5 with the null at 6
    // leave the position at 7. Reaching the end without a null makes the record incomplete.
    auto lines = [&](std::vector<const char*>& out) {
        for (; pos < n && tokens[pos]; ++pos)
            out.push_back(tokens[pos]);
        if (pos >= n)
            return false;
        ++pos;
        return true;
    };
    const char* idText = nullptr;
    // Filled apart from the table, so a record that breaks off halfway leaves no half-written
    // entry behind.
    ItemTableEntry read;
    if (!text(idText) || !text(read.m_idName) || !lines(read.m_idDesc))
        return false;
    Blanked(read.m_idName);
    if (pos < n && tokens[pos] && std::strstr(tokens[pos], kSameAsIdentified)) {
        // Skips the marker and the token after it. The unidentified side then shares the name
        // pointer, already blanked in place, and gets its own copy of the lines.
        pos += 2;
        if (pos > n)
            return false;
        read.m_unidName = read.m_idName;
        read.m_unidDesc = read.m_idDesc;
    } else {
        if (!text(read.m_unidName) || !lines(read.m_unidDesc))
            return false;
        Blanked(read.m_unidName);
    }
    // Only these four fields are replaced, so a later record for the same id, such as one in
    // eventItem.txt, wins over the earlier one as a whole.
    ItemTableEntry& entry = g_itemTable.Add(Id(idText));
    entry.m_idName = read.m_idName;
    entry.m_unidName = read.m_unidName;
    entry.m_idDesc = std::move(read.m_idDesc);
    entry.m_unidDesc = std::move(read.m_unidDesc);
    return true;
}

void LoadRecordFile(const char* fileName) {
    const std::vector<const char*> tokens = LoadTokens(fileName, CTextTable::kRecordMode);
    size_t pos = 0;
    while (pos < tokens.size()) {
        // A bad record ends the reading of this file, because the position of the next one is
        // unknown. Records read before it stay in the table.
        if (!ReadRecord(tokens, pos)) {
            ErrorMsg(CodePageLiteral("item.txt 스크립트를 확인해주세요.", 949));
            return;
        }
    }
}

template <class T> T& EntryOrAbsent(CIdTable<T>& table, int id, T& absent) {
    T* found = table.Find(id);
    return found ? *found : absent;
}

} // namespace

void CGameSession::LoadItemTables() {
    g_itemTable.Clear();
    g_cardTable.Clear();
    g_metalProcessTable.Clear();
    g_bookItemTable.Clear();
    g_questDisplayTable.Clear();
    g_itemTextTable.Clear();
    // The end of this method may add a line to the fallback descriptions, so without this reset a
    // second load would show that line twice.
    g_absentItem = ItemTableEntry();
    g_absentCard = CardTableEntry();

    const bool haveItem = Exists("item.txt"), haveEvent = Exists("eventItem.txt");
    if (haveItem)
        LoadRecordFile("item.txt");
    if (haveEvent)
        LoadRecordFile("eventItem.txt");
    // The separate name and description files are used only when neither record file exists. For
    // an id found in both, an ordinary name replaces the event name read before it, while
    // description lines add up with the event lines first.
    if (!haveItem && !haveEvent) {
        if (Exists("EventNum2ItemDisplayNameTable.txt"))
            LoadNames("EventNum2ItemDisplayNameTable.txt", &ItemTableEntry::m_unidName);
        if (Exists("EventNum2itemDescTable.txt"))
            LoadDescriptions("EventNum2itemDescTable.txt", &ItemTableEntry::m_unidDesc);
        if (Exists("EventIdNum2ItemDisplayNameTable.txt"))
            LoadNames("EventIdNum2ItemDisplayNameTable.txt", &ItemTableEntry::m_idName);
        if (Exists("EventIdNum2itemDescTable.txt"))
            LoadDescriptions("EventIdNum2itemDescTable.txt", &ItemTableEntry::m_idDesc);
        LoadNames("Num2ItemDisplayNameTable.txt", &ItemTableEntry::m_unidName);
        LoadDescriptions("Num2itemDescTable.txt", &ItemTableEntry::m_unidDesc);
        LoadNames("IdNum2ItemDisplayNameTable.txt", &ItemTableEntry::m_idName);
        LoadDescriptions("IdNum2itemDescTable.txt", &ItemTableEntry::m_idDesc);
    }

    LoadResNames("Num2ItemResNameTable.txt", &ItemTableEntry::m_unidResName);
    LoadResNames("IdNum2ItemResNameTable.txt", &ItemTableEntry::m_idResName);
    // Read after the ordinary files, so for an id in both the event resource name wins.
    if (Exists("EventNum2ItemResNameTable.txt"))
        LoadResNames("EventNum2ItemResNameTable.txt", &ItemTableEntry::m_unidResName);
    if (Exists("EventIdNum2ItemResNameTable.txt"))
        LoadResNames("EventIdNum2ItemResNameTable.txt", &ItemTableEntry::m_idResName);

    ForEachGroup("itemSlotTable.txt", 2,
                 [](const char* const* g) { g_itemTable.Add(Id(g[0])).m_locationMask = Id(g[1]); });
    ForEachGroup("itemParamTable.txt", 3, [](const char* const* g) {
        // An id may appear in several groups. Each one appends a pair, so two groups for an id
        // leave four values.
        std::vector<int32_t>& params = g_itemTable.Add(Id(g[0])).m_params;
        params.push_back(Id(g[1]));
        params.push_back(Id(g[2]));
    });
    ForEachGroup("itemSlotCountTable.txt", 2,
                 [](const char* const* g) { g_itemTable.Add(Id(g[0])).m_slotCount = Id(g[1]); });

    // Being in g_cardTable is what makes an id a card for IsCardItem, so the illustration, prefix
    // and postfix files below turn the ids they list into cards as well.
    ForEachGroup("CardItemNameTable.txt", 1,
                 [](const char* const* g) { g_cardTable.Add(Id(g[0])); });
    ForEachGroup("Num2CardIllustNameTable.txt", 2,
                 [](const char* const* g) { g_cardTable.Add(Id(g[0])).m_illustName = g[1]; });
    ForEachGroup("CardPrefixNameTable.txt", 2,
                 [](const char* const* g) { g_cardTable.Add(Id(g[0])).m_prefix = g[1]; });
    // Listed cards show their word behind the item name instead of in front. This must run after
    // the prefix file, since it moves the text found there.
    ForEachGroup("CardPostfixNameTable.txt", 1, [](const char* const* g) {
        CardTableEntry& card = g_cardTable.Add(Id(g[0]));
        card.m_postfix = card.m_prefix;
        card.m_prefix = "";
    });

    // Only the presence of the id counts for IsBookItem; the entry's list of texts stays empty
    // here.
    ForEachGroup("BookItemNameTable.txt", 1,
                 [](const char* const* g) { g_bookItemTable.Add(Id(g[0])); });
    if (g_serviceType == kServiceKorea) {
        ForEachGroup("questID2display.txt", 6, [](const char* const* g) {
            QuestDisplayInfo& info = g_questDisplayTable.Add(Id(g[0]));
            // The first token is the id and the other five fill the record in file order.
            std::copy(g + 1, g + 6, info.begin());
        });
    }
    ForEachLine("MetalProcessItemList.txt",
                [](int id, const char* line) { g_metalProcessTable.Add(id).push_back(line); });

    // When the table has no id 0, this writes to g_absentItem. When it has one, its names are
    // replaced and the line is added behind its own descriptions.
    ItemTableEntry& unknown = EntryOrAbsent(g_itemTable, 0, g_absentItem);
    unknown.m_idName = unknown.m_unidName = kUnknownItem;
    unknown.m_idResName = unknown.m_unidResName = CodePageLiteral("사과", 949);
    unknown.m_idDesc.push_back(kUnknownItem);
    unknown.m_unidDesc.push_back(kUnknownItem);
    // A copy is needed because with neither id 0 nor id -1 in the table both names refer to
    // g_absentItem, which would otherwise be moved onto itself. With no id -1, this is how the
    // fallback gets its texts.
    ItemTableEntry copy = unknown;
    EntryOrAbsent(g_itemTable, -1, g_absentItem) = std::move(copy);

    // Ids 0 and -1 are not added to the card table. If 0 were, IsCardItem would accept empty slots
    // and GetNameColor would count them as cards.
    CardTableEntry& noCard = EntryOrAbsent(g_cardTable, 0, g_absentCard);
    noCard.m_illustName = "sorry";
    noCard.m_prefix = noCard.m_postfix = "";
    const CardTableEntry cardCopy = noCard;
    EntryOrAbsent(g_cardTable, -1, g_absentCard) = cardCopy;
}

const ItemTableEntry& GetItemTableEntry(int id) {
    const ItemTableEntry* found = g_itemTable.Find(id);
    return found ? *found : g_absentItem;
}

const CardTableEntry& GetCardTableEntry(int id) {
    const CardTableEntry* found = g_cardTable.Find(id);
    return found ? *found : g_absentCard;
}

bool IsCardItem(int id) {
    return g_cardTable.Has(id);
}

bool IsBookItem(int id) {
    return g_bookItemTable.Has(id);
}

const char* GetCardIllustName(int id) {
    return GetCardTableEntry(id).m_illustName;
}

QuestDisplayInfo GetQuestDisplayInfo(int questId) {
    const QuestDisplayInfo* found = g_questDisplayTable.Find(questId);
    return found ? *found : QuestDisplayInfo{};
}

const std::vector<const char*>& GetMetalProcessList(int id) {
    const std::vector<const char*>* found = g_metalProcessTable.Find(id);
    return found ? *found : kNoTexts;
}

// Ids come back in table order, each at most once, even when the name and a card text both match.
// The comparison is case-sensitive. With substring set, an empty text matches each item that has a
// name.
std::vector<int> FindItemIdsByName(const char* text, bool cardsOnly, bool substring) {
    std::vector<int> ids;
    if (!text)
        return ids;
    auto matches = [&](const char* candidate) {
        return substring ? std::strstr(candidate, text) != nullptr
                         : std::strcmp(candidate, text) == 0;
    };
    for (size_t i = 0; i < g_itemTable.Size(); ++i) {
        const int id = g_itemTable.IdAt(i);
        const CardTableEntry* card = g_cardTable.Find(id);
        if (cardsOnly && !card)
            continue;
        // An item without an identified name is skipped altogether, even if its card prefix or
        // postfix would match.
        const char* name = g_itemTable.ValueAt(i).m_idName;
        if (!name || !*name)
            continue;
        if (matches(name))
            ids.push_back(id);
        else if (card && card->m_prefix && matches(card->m_prefix))
            ids.push_back(id);
        else if (card && card->m_postfix && matches(card->m_postfix))
            ids.push_back(id);
    }
    return ids;
}

bool CTipOfTheDayList::Load() {
    // Set before reading, so after a failed read GetTip does not try the file again on each call.
    // Calling Load directly still reads it anew.
    m_loaded = true;
    m_tips.clear();
    std::vector<char> bytes;
    bool read = false;
    if (g_serviceType == kServiceKorea) {
        read = TextFiles().ReadLocalTextFile("tipOfTheday.txt", bytes);
    } else if (g_serviceType == kServiceUae) {
        read = TextFiles().ReadLocalTextFile(
            session_events::IsRightToLeft() ? "tipoftheday.txt" : "tipOfTheday_Eng.txt", bytes);
    } else {
        const char* name = "tipofday.txt";
        if (CLanguage* language = LangCurrent())
            name = language->LocalizePath(name);
        read = TextFiles().FileExists(name) && TextFiles().ReadFile(name, bytes);
    }
    if (!read)
        return false;
    Tip tip;
    std::string line;
    // A line break ends a line, and # ends both the line and the tip. From "a\nb#c#" come the tips
    // {a, b} and {c}. Text after the last # belongs to no tip and is dropped.
    for (char c : bytes) {
        if (c == '\n' || c == '#') {
            tip.push_back(line);
            line.clear();
            if (c == '#') {
                m_tips.push_back(std::move(tip));
                tip.clear();
            }
        } else {
            line.push_back(c);
        }
    }
    return true;
}

// Loads on first use. An index out of range gives the first tip, and no tips at all give an empty
// one. The reference is good only until the next Load, which clears the list.
const CTipOfTheDayList::Tip& CTipOfTheDayList::GetTip(int index) {
    static const Tip kNoTip;
    if (!m_loaded)
        Load();
    if (m_tips.empty())
        return kNoTip;
    if (index < 0 || index >= int(m_tips.size()))
        index = 0;
    return m_tips[size_t(index)];
}
