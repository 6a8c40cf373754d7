// The pick lists of the item services (identify, cards, make, repair, refine, arrows, spells,
// warp points) and the services' results.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/make_target_wnds.h"
#include "world/world.h"

namespace {

// Handles two kinds of packet. A list packet is cut into whole elements and fed one by one as
// messages to a pick window, which is reused or made anew depending on the service. A result
// packet picks a chat text, a colour and sometimes an effect on the player from its result code,
// and where an item changed, a copy of its record is edited and written back to the session.
// Pointers sent to windows refer to the packet or to local strings.
constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00, kDimCyan = 0xCDCD00, kPink = 0xC8C8FF;
constexpr size_t kListHead = 4;
// Window messages of the pick windows.
constexpr int kClear = 75, kTakeCard = 77, kEntry = 31, kListDone = 60, kListKind = 34;
// The payload of a message depends on its window: kMenuLine carries a number in OnSpellList2 and a
// text pointer in OnWarpList.
constexpr int kMenuLine = 27, kTakeSkill = 59;
constexpr int kArrowListKind = 2;
constexpr int kNothingToMakeText = 424;
constexpr int kSuccessEffect = 154, kFailureEffect = 155, kMakeEffect = 305, kMakeFailEffect = 306;
constexpr int kMadeText = 431, kNotMadeText = 430;
constexpr size_t kMakeElement = 8, kRepairElement = 13, kRefineElement = 13;
constexpr size_t kSpellFields = 7, kWarpNames = 4, kMapNameField = 16;

// The whole elements of a list: none for a length below the header or the packet.
size_t Elements(const PacketIn& packet, size_t head, size_t size) {
    // The length field is capped by what arrived: with a head of 4 and elements of 8, a field of
    // 30 but only 22 bytes give (22 - 4) / 8 = 2 elements.
    const size_t declared = std::min<size_t>(packet.U16(2), packet.Length());
    return declared < head ? 0 : (declared - head) / size;
}

// An open window is kept with the state it has; a new one is made only when there is none.
UIWindow* MadeWindow(int id) {
    UIWindow* window = g_windowMgr.GetWindow(id);
    return window ? window : g_windowMgr.MakeWindow(id);
}

// Deleting first means the entries that follow start from a new window, so the callers send no
// kClear.
UIWindow* MadeAnew(int id) {
    g_windowMgr.DeleteWindow(id);
    return g_windowMgr.MakeWindow(id);
}

// A null window is skipped, so the handlers can pass on whatever the manager returned without
// testing it.
void Tell(UIWindow* window, int message, intptr_t a = 0, intptr_t b = 0) {
    if (window)
        window->SendMsg(nullptr, message, a, b, 0, 0);
}

void NothingToMake() {
    g_windowMgr.ErrorMsg(GetMsgStr(kNothingToMakeText), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
}

CPlayer* Player(const CGameMode& mode) {
    return mode.m_world ? mode.m_world->m_player : nullptr;
}

// With restart, an effect already running on the player is ended first so that it plays from its
// beginning; without it the new effect is started whatever is running. No world or no player means
// no effect.
void PlayerEffect(const CGameMode& mode, int effect, bool restart) {
    CPlayer* player = Player(mode);
    if (!player)
        return;
    if (restart && player->HasEffect(effect))
        player->SendMsg(nullptr, AM_END_EFFECT, effect, 0, 0);
    player->StartEffectById(effect, 0, 0, 0, 0);
}

// The inventory items of the list's indexes, each with its id text; an index not held is
// skipped.
void FillIndexList(UIWindow* window, const PacketIn& packet) {
    const size_t n = Elements(packet, kListHead, 2);
    for (size_t i = 0; i < n; ++i) {
        const int index = int16_t(packet.U16(kListHead + 2 * i));
        if (!g_session.HasInventoryItem(index))
            continue;
        // This copy owns the name whose pointer goes out in the next statement, so it must live
        // until Tell returns.
        const ItemInfo item = g_session.GetInventoryItem(index);
        Tell(window, kEntry, reinterpret_cast<intptr_t>(item.m_itemName.c_str()), index);
    }
}

// One row ties a server result code to a message text and its colour; a code without a row stays
// silent.
struct ResultText {
    int result;
    int text;
    uint32_t colour;
};
constexpr ResultText kRefineNotices[] = {
    {0, 911, kCyan}, {1, 912, kDimCyan}, {2, 913, kPink}, {3, 914, kPink}};
constexpr ResultText kRepairResults[] = {{0, 813, kCyan}, {1, 814, kRed}};
constexpr ResultText kMemoResults[] = {{0, 217, kCyan}, {1, 214, kRed}, {2, 216, kRed}};
constexpr ResultText kIdentifyResults[] = {{0, 491, kCyan}, {1, 492, kRed}};
constexpr ResultText kCardResults[] = {{0, 493, kCyan}, {1, 494, kRed}};
struct RefineOutcome {
    int result;
    int effect;
    int text;
};
// Refining needs an effect as well as a text, so it has rows of its own; the colour is the same
// for all three.
constexpr RefineOutcome kRefineResults[] = {
    {0, kSuccessEffect, 498}, {1, kFailureEffect, 499}, {2, kFailureEffect, 1537}};

// Taking the array by reference lets each table keep its own length. The returned row lies in a
// static table, so the pointer stays valid; null means the code is unknown.
template <size_t N> const ResultText* Find(const ResultText (&rows)[N], int result) {
    for (const ResultText& row : rows)
        if (row.result == result)
            return &row;
    return nullptr;
}

template <size_t N> void PrintResult(const ResultText (&rows)[N], int result) {
    if (const ResultText* row = Find(rows, result))
        PrintChatLine(GetMsgStr(row->text), row->colour);
}

// Names an item that need not be in the inventory: a throwaway record gets only the id and the
// identified mark, so nothing of a real piece, such as its cards or refine level, enters the name.
std::string IdentifiedName(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    item.m_identified = 1;
    return item.MakeFullName();
}

} // namespace

void OnIdentifyList(CGameMode&, const PacketIn& packet) {
    UIWindow* window = MadeWindow(kItemIdentifyWnd);
    Tell(window, kClear);
    FillIndexList(window, packet);
    Tell(window, kListDone);
}

void OnCardTargetList(CGameMode& mode, const PacketIn& packet) {
    UIWindow* window = MadeWindow(kItemCompositionWnd);
    Tell(window, kClear);
    // The packet lists only the possible targets; which card is being inserted comes from the
    // mode, and the window learns it before the entries arrive.
    Tell(window, kTakeCard, mode.m_cardIndex);
    FillIndexList(window, packet);
    Tell(window, kListDone);
}

void OnIdentifyResult(CGameMode&, const PacketIn& packet) {
    const int result = packet.U8(4);
    PrintResult(kIdentifyResults, result);
    const int index = int16_t(packet.U16(2));
    // The result has been printed by now, so the player is told even when the item is not held.
    // Only a success on a held item goes on.
    if (result != 0 || !g_session.HasInventoryItem(index))
        return;
    // The record is a copy, so the mark takes effect only once UpdateInventoryItem writes it back;
    // the windows are refreshed after that.
    ItemInfo item = g_session.GetInventoryItem(index);
    item.m_identified = 1;
    g_session.UpdateInventoryItem(item);
    g_windowMgr.RefreshItemWindows();
}

void OnCardInsertResult(CGameMode&, const PacketIn& packet) {
    const int result = packet.U8(6);
    PrintResult(kCardResults, result);
    const int equipIndex = int16_t(packet.U16(2)), cardIndex = int16_t(packet.U16(4));
    // Both pieces are checked before anything changes, so a missing card or equipment leaves the
    // inventory as it was.
    if (result != 0 || !g_session.HasInventoryItem(equipIndex) ||
        !g_session.HasInventoryItem(cardIndex))
        return;
    ItemInfo equipment = g_session.GetInventoryItem(equipIndex);
    // The card's id has to be read before the card is removed below.
    const int card = g_session.GetInventoryItem(cardIndex).GetItemId();
    // Four full slots take no card; the card is spent all the same.
    for (int& slot : equipment.m_slots)
        if (slot == 0) {
            // The card takes the first empty slot and the loop must stop there, or it would fill
            // every empty one: slots 7, 0, 0, 0 with card 9 become 7, 9, 0, 0.
            slot = card;
            break;
        }
    g_session.RemoveInventoryItem(cardIndex, 1);
    g_session.UpdateInventoryItem(equipment);
}

void OnRefineResult(CGameMode& mode, const PacketIn& packet) {
    const int result = int16_t(packet.U16(2));
    // An unknown result shows no effect and no text, yet the refine level below is still taken
    // over.
    for (const RefineOutcome& row : kRefineResults)
        if (row.result == result) {
            PlayerEffect(mode, row.effect, false);
            PrintChatLine(GetMsgStr(row.text), kCyan);
        }
    const int index = int16_t(packet.U16(4));
    if (!g_session.HasInventoryItem(index))
        return;
    ItemInfo item = g_session.GetInventoryItem(index);
    // The level comes from the packet whatever the result, so a failure that changes it is
    // followed too.
    item.m_refine = int16_t(packet.U16(6));
    g_session.UpdateInventoryItem(item);
}

void OnMakableList(CGameMode&, const PacketIn& packet) {
    // Counted before any window is touched: an empty list brings only the notice and leaves a
    // window from an earlier list alone.
    const size_t n = Elements(packet, kListHead, kMakeElement);
    if (n == 0) {
        NothingToMake();
        return;
    }
    UIWindow* window = MadeAnew(kMakeTargetListWnd);
    for (size_t i = 0; i < n; ++i)
        Tell(window, kEntry, packet.U16(kListHead + kMakeElement * i));
}

// The window receives a pointer to each raw 13-byte element inside the packet, so it has to know
// that layout, and the pointer is good only as long as the packet.
void OnRepairList(CGameMode&, const PacketIn& packet) {
    const size_t n = Elements(packet, kListHead, kRepairElement);
    if (n == 0) {
        NothingToMake();
        return;
    }
    UIWindow* window = MadeAnew(kItemRepairWnd);
    for (size_t i = 0; i < n; ++i)
        Tell(window, kEntry, reinterpret_cast<intptr_t>(packet.At(kListHead + kRepairElement * i)));
}

void OnRefineList(CGameMode&, const PacketIn& packet) {
    const size_t n = Elements(packet, kListHead, kRefineElement);
    if (n == 0) {
        NothingToMake();
        return;
    }
    UIWindow* window = MadeWindow(kWeaponRefineWnd);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = kListHead + kRefineElement * i;
        // An element holds the inventory index first and the item id after it; the window takes
        // them the other way round.
        Tell(window, kEntry, packet.U16(at + 2), int16_t(packet.U16(at)));
    }
}

void OnRefineNotice(CGameMode&, const PacketIn& packet) {
    // The text names the item, so it goes through FormatMsg and not through PrintResult. The id
    // comes from the packet, with no look into the inventory.
    if (const ResultText* row = Find(kRefineNotices, int32_t(packet.U32(2))))
        PrintChatLine(FormatMsg(row->text, {IdentifiedName(packet.U16(6))}), row->colour);
}

void OnRepairResult(CGameMode&, const PacketIn& packet) {
    PrintResult(kRepairResults, packet.U8(4));
}

void OnMakeResult(CGameMode& mode, const PacketIn& packet) {
    // The materials the making held are the inventory's again; what it used the server removes.
    ReleaseHeldMaterials();
    // Two pairs of results: 0 and 1 are success and failure with one set of effects, 2 and above 2
    // with another that restarts. A negative result plays no effect but is still told as not made.
    const int result = int16_t(packet.U16(2));
    if (result == 0)
        PlayerEffect(mode, kSuccessEffect, false);
    else if (result == 1)
        PlayerEffect(mode, kFailureEffect, false);
    else if (result == 2)
        PlayerEffect(mode, kMakeEffect, true);
    else if (result > 2)
        PlayerEffect(mode, kMakeFailEffect, true);
    // The player reads what came of the making in the chat.
    const bool made = result == 0 || result == 2;
    ShowChatWindow();
    PrintChatLine(FormatMsg(made ? kMadeText : kNotMadeText, {IdentifiedName(packet.U16(4))}),
                  made ? kCyan : kRed);
}

// Entries are pointers to the two-byte ids in the packet, not the ids themselves, and the list
// kind follows after the last of them.
void OnArrowMakeList(CGameMode&, const PacketIn& packet) {
    UIWindow* window = MadeWindow(kMakingArrowListWnd);
    Tell(window, kClear);
    const size_t n = Elements(packet, kListHead, 2);
    for (size_t i = 0; i < n; ++i)
        Tell(window, kEntry, reinterpret_cast<intptr_t>(packet.At(kListHead + 2 * i)));
    Tell(window, kListKind, kArrowListKind);
}

// Shares the window of OnArrowMakeList, but the first element is the list kind: four elements mean
// one kind and three entries. An empty list only clears the window.
void OnItemPickList(CGameMode&, const PacketIn& packet) {
    UIWindow* window = MadeWindow(kMakingArrowListWnd);
    Tell(window, kClear);
    const size_t n = Elements(packet, kListHead, 2);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = kListHead + 2 * i;
        if (i == 0)
            Tell(window, kListKind, packet.U16(at));
        else
            Tell(window, kEntry, reinterpret_cast<intptr_t>(packet.At(at)));
    }
}

// The packet has no length field, just seven fixed 32-bit fields at offsets 2, 6 and so on to 26.
// Zero marks an unused one, and the window is made only at the first skill found, so seven zeros
// open nothing.
void OnSpellList(CGameMode&, const PacketIn& packet) {
    UIWindow* window = nullptr;
    for (size_t i = 0; i < kSpellFields; ++i) {
        const uint32_t skill = packet.U32(2 + 4 * i);
        if (skill == 0)
            continue;
        if (!window)
            window = g_windowMgr.MakeWindow(kSpellListWnd);
        Tell(window, kEntry, intptr_t(int32_t(skill)));
    }
}

void OnSpellList2(CGameMode&, const PacketIn& packet) {
    // The header is 8 bytes here, because a 32-bit number for the window sits between the length
    // and the entries.
    const size_t n = Elements(packet, 8, 2);
    if (n == 0)
        return;
    UIWindow* window = g_windowMgr.MakeWindow(kSpellListWnd);
    Tell(window, kMenuLine, int32_t(packet.U32(4)));
    for (size_t i = 0; i < n; ++i)
        Tell(window, kEntry, int16_t(packet.U16(8 + 2 * i)));
}

void OnWarpList(CGameMode&, const PacketIn& packet) {
    UIWindow* window = MadeAnew(kChooseWarpWnd);
    Tell(window, kTakeSkill, packet.U16(2));
    // The strings are kept outside the loop so that the pointers sent to the window stay valid
    // until the whole menu is built.
    std::string names[kWarpNames];
    for (size_t i = 0; i < kWarpNames; ++i) {
        names[i] = packet.Text(4 + kMapNameField * i, kMapNameField);
        if (!names[i].empty())
            Tell(window, kMenuLine, reinterpret_cast<intptr_t>(names[i].c_str()));
    }
    // Sent last and without condition, so the menu can be left even when all four names are empty.
    Tell(window, kMenuLine, reinterpret_cast<intptr_t>("cancel"));
}

void OnMemoResult(CGameMode&, const PacketIn& packet) {
    if (const ResultText* row = Find(kMemoResults, packet.U8(2)))
        PrintChatLineTwice(GetMsgStr(row->text), row->colour, 0, 0);
}
