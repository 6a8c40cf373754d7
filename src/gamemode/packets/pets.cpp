// The own pet: its values and look, the egg list, feeding the pet or the homunculus, and the
// pet's talk and emotions.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/pet_monster_talk.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/creature_info_wnds.h"
#include "ui/windows/items/item_collection_wnd.h"
#include "world/world.h"

namespace {

// The own pet's 0-100 and 0-1000 values among the session's pet values.
constexpr int kPetHungerValue = 1, kPetIntimacyValue = 2;
// The egg list starts with the two-byte packet id and the two-byte length, followed by two-byte
// inventory indexes.
constexpr size_t kNameField = 24, kEggListHead = 4, kEggIndexSize = 2;
// A level from this up is another player's pet, shown for information.
constexpr int kOtherPetLevel = 10000;
constexpr int kActorRefresh = 34, kPetHead = 100, kFailedFeedEmotion = 4;
// The egg window is filled in a fixed order: clear, one add for each egg, then done.
constexpr int kPetWndFilled = 29, kEggListClear = 75, kEggListAdd = 31, kEggListDone = 60;
constexpr int kHomunFeedPerformance = 29;
constexpr uint32_t kHungryColour = 0x3232FF, kNoFoodColour = 0x1E1EF5, kTalkColour = 0xFAFAFA;
constexpr int kHungryText = 1188, kNoFoodText = 591;
// The jobs whose pets' hunger is remarked on when their intimacy sinks.
constexpr int kFirstRemarkJob = 4050, kLastRemarkJob = 4052;
constexpr int kRemarkIntimacy = 100, kRemarkHunger = 30;

// The values are the type byte of the pet change packet, from kAppeared as 0 to kMarkedPet as 5,
// so the order must not change.
enum PetChange { kAppeared, kIntimacy, kHunger, kAccessory, kPerformance, kMarkedPet };

// Gives null when there is no world or the world has no such actor; callers test for it.
CGameActor* ActorOf(const CGameMode& mode, uint32_t id) {
    return mode.m_world ? mode.m_world->GetActor(id) : nullptr;
}

UIWindow* MadeWindow(int id) {
    UIWindow* window = g_windowMgr.GetWindow(id);
    return window ? window : g_windowMgr.MakeWindow(id);
}

// A null window is ignored, so the result of MadeWindow can be passed in without a test.
void Tell(UIWindow* window, int message, intptr_t a = 0, intptr_t b = 0) {
    if (window)
        window->SendMsg(nullptr, message, a, b, 0, 0);
}

void RelayoutPetWnd() {
    if (UIWindow* window = g_windowMgr.GetWindow(kPetInfoWnd))
        window->Invalidate();
}

// The pet window's name edit shows the name the server knows now.
void ShowNameInPetWnd(const std::string& name) {
    auto* window = dynamic_cast<UIPetInfoWnd*>(g_windowMgr.GetWindow(kPetInfoWnd));
    if (window && window->m_nameEdit)
        window->m_nameEdit->SetText(name.c_str());
}

// At most 24 of the 32 bytes are filled and the rest stay zero, so the name is always terminated.
// A name of 30 bytes is cut to its first 24.
void CopyName(char (&to)[32], const std::string& name) {
    std::memset(to, 0, sizeof to);
    std::memcpy(to, name.data(), std::min(name.size(), kNameField));
}

// Another player's pet goes to the item description window only.
void ShowOtherPet(const PacketIn& packet, int level) {
    UIWindow* window = MadeWindow(kItemCollectionWnd);
    if (!window)
        return;
    const std::string name = packet.Text(2, kNameField);
    // The level carries the marker 10000 on top of the real one, so 10005 is shown as level 5.
    if (auto* collection = dynamic_cast<UIItemCollectionWnd*>(window))
        collection->SetPetInfo(level - kOtherPetLevel, int16_t(packet.U16(29)),
                               int16_t(packet.U16(31)), packet.U16(33), packet.U8(26), name.c_str(),
                               name.size());
    Tell(window, kPetWndFilled);
}

// Moves the current hunger to m_petPrevHunger before storing the new one: with 40 stored and 60
// arriving, the previous value becomes 40. OnFeedResult picks the pet's reaction from that
// previous value, so hunger changes should go through here.
void SetHunger(int hunger) {
    g_session.m_petPrevHunger = g_session.m_petValues[kPetHungerValue];
    g_session.m_petValues[kPetHungerValue] = hunger;
}

// The actor must not be null. A non-zero value loads the action resource that belongs to the
// accessory; zero takes the accessory off by setting the body sprite again from the actor's job.
void ChangeAccessory(CGameActor* actor, int value) {
    if (value != 0) {
        actor->AssignActRes(g_session.GetPetAccActName(value).c_str());
        g_session.m_petAccessory = value;
        return;
    }
    g_session.m_petAccessory = 0;
    actor->SetBodySprite(actor->SpriteJobOf());
}

// Intimacy is passed in, but hunger is read from the session as last stored. Both limits are
// exclusive: intimacy 99 with hunger 29 prints the remark, while 100 or 30 does not.
void RemarkOnHunger(int intimacy) {
    const int job = g_session.GetPlayerJob();
    if (job >= kFirstRemarkJob && job <= kLastRemarkJob && intimacy < kRemarkIntimacy &&
        g_session.m_petValues[kPetHungerValue] < kRemarkHunger)
        PrintChatLine(GetMsgStr(kHungryText), kHungryColour);
}

} // namespace

void OnPetInfo(CGameMode&, const PacketIn& packet) {
    const int level = int16_t(packet.U16(27));
    // Returns before anything is stored in the session, so looking at another player's pet leaves
    // the own pet's values as they were.
    if (level >= kOtherPetLevel) {
        ShowOtherPet(packet, level);
        return;
    }
    const std::string name = packet.Text(2, kNameField);
    g_session.m_petKind = int16_t(packet.U16(35));
    CopyName(g_session.m_petName, name);
    // The info packet also shifts the previous hunger, just as a hunger change does.
    SetHunger(int16_t(packet.U16(29)));
    g_session.m_petValues[kPetIntimacyValue] = int16_t(packet.U16(31));
    g_session.m_petAccessory = packet.U16(33);
    ShowNameInPetWnd(name);
    RelayoutPetWnd();
    g_session.m_petNameChanged = packet.U8(26);
    g_session.m_petLevel = level;
}

void OnPetChange(CGameMode& mode, const PacketIn& packet) {
    const int type = int8_t(packet.U8(2));
    const uint32_t petId = packet.U32(3);
    const int value = int32_t(packet.U32(7));
    // The actor may be null. The intimacy and hunger cases still store their value then and skip
    // only what needs the actor.
    CGameActor* actor = ActorOf(mode, petId);
    switch (type) {
    case kAppeared:
        g_session.m_petId = int(petId);
        if (actor) {
            g_session.m_petKind = actor->SpriteJobOf();
            actor->SendMsg(nullptr, kActorRefresh, 0, 0, 0, 0);
        }
        break;
    case kIntimacy:
        g_session.m_petValues[kPetIntimacyValue] = value;
        if (actor)
            g_session.m_petKind = actor->SpriteJobOf();
        RelayoutPetWnd();
        // Runs after the new intimacy is stored, and only for this type of change; a hunger change
        // prints no remark.
        RemarkOnHunger(value);
        break;
    case kHunger:
        SetHunger(value);
        if (actor) {
            g_session.m_petKind = actor->SpriteJobOf();
            actor->SendMsg(nullptr, kActorRefresh, 0, 0, 0, 0);
        }
        RelayoutPetWnd();
        break;
    case kAccessory:
        // Both outcomes of ChangeAccessory work on the actor, so without one the change is
        // dropped.
        if (!actor)
            break;
        ChangeAccessory(actor, value);
        if (int(petId) == g_session.m_petId)
            RelayoutPetWnd();
        break;
    case kPerformance:
        if (actor) {
            actor->SetPickTag(value);
            actor->SetState(0, 1);
        }
        break;
    case kMarkedPet:
        // A monster-like pet keeps its head value as its kind; 100 is what marks it a pet.
        if (actor)
            actor->m_monsterKind = kPetHead;
        break;
    default:
        break;
    }
}

void OnPetEggList(CGameMode&, const PacketIn& packet) {
    // The length is read signed: one below the head is refused.
    const int declared = int16_t(packet.U16(2));
    // The head size is cast to int because a comparison with size_t would turn a negative length
    // into a huge positive one and let it through.
    if (declared < int(kEggListHead) || packet.Length() < kEggListHead)
        return;
    // Uses the smaller of the declared and the received length. With 12 declared and 9 received,
    // (9 - 4) / 2 gives 2 indexes and the odd byte is left out.
    const size_t n = (std::min(size_t(declared), packet.Length()) - kEggListHead) / kEggIndexSize;
    UIWindow* window = MadeWindow(kPetEggListWnd);
    // MadeWindow may return a window that is already open, so rows from an earlier list are
    // cleared first.
    Tell(window, kEggListClear);
    for (size_t i = 0; i < n; ++i) {
        const int index = int16_t(packet.U16(kEggListHead + kEggIndexSize * i));
        // Indexes with no item in the inventory are skipped, so the window can show fewer rows
        // than the packet has entries.
        if (!g_session.HasInventoryItem(index))
            continue;
        const ItemInfo egg = g_session.GetInventoryItem(index);
        // egg lives for one pass of the loop, so the name pointer is good only during this call.
        Tell(window, kEggListAdd, reinterpret_cast<intptr_t>(egg.m_itemName.c_str()), index);
    }
    Tell(window, kEggListDone);
}

void OnFeedResult(CGameMode& mode, const PacketIn& packet) {
    const bool homunculus = packet.U16(0) == PACKET_ZC_HOMUN_FEED_RESULT;
    // A non-zero byte means the feeding worked. Zero means the food was missing, and the part
    // below the block names it.
    if (packet.U8(2) != 0) {
        if (homunculus) {
            // For the homunculus, success only leaves this value in the session; the talk and
            // emotion below are for the pet.
            g_session.m_homunMotionWait = kHomunFeedPerformance;
            return;
        }
        const int intimacy = GetPetLevel1000(g_session.m_petValues[kPetIntimacyValue]);
        // The reaction follows m_petPrevHunger, the hunger before the latest stored change, and
        // not the current value. Both numbers are first reduced to levels, which the talk and
        // emotion lookups take.
        const int hunger = GetPetLevel100(g_session.m_petPrevHunger);
        mode.SendMsg(MM_REQ_PET_ACT, g_session.GetPetTalkId(g_session.m_petKind, 0, hunger), 0, 0,
                     0);
        mode.SendMsg(MM_REQ_PET_ACT, g_session.GetPetEmotion(hunger, intimacy, 0), 0, 0, 0);
        return;
    }
    ItemInfo food;
    food.SetItemId(packet.U16(3));
    PrintChatLineTwice(FormatMsg(kNoFoodText, {food.MakeFullName()}), kNoFoodColour, 0, 0);
    // Only a homunculus shows the failure emotion, and an id of -1 means there is none.
    if (!homunculus || g_session.m_homunId == -1)
        return;
    if (CGameActor* homun = ActorOf(mode, uint32_t(g_session.m_homunId)))
        homun->SendMsg(nullptr, AM_EMOTION, kFailedFeedEmotion, 0, 0, 0);
}

void OnPetAct(CGameMode& mode, const PacketIn& packet) {
    const uint32_t petId = packet.U32(2);
    CGameActor* actor = ActorOf(mode, petId);
    if (!actor)
        return;
    // job x 1000 + action x 100 + level x 10 + a last digit: 2 an emotion, else the sex digit.
    const int v = int32_t(packet.U32(6));
    // A last digit of 2 makes the rest an emotion number: 52 shows emotion 5.
    if (v % 10 == 2) {
        actor->SendMsg(nullptr, AM_EMOTION, v / 10, 0, 0, 0);
        return;
    }
    std::string line;
    // The arguments are job, level, action. For 1042131 they are 1042, 3 and 1, and the last digit
    // 1 is left for the sex.
    g_session.GetPetTalkText(v / 1000, (v / 10) % 10, (v / 100) % 10, line);
    if (line.empty())
        return;
    std::string text;
    // The subtraction comes before the comparison: digit 0 gives 1 and passes true, digit 1 gives
    // 0 and passes false.
    g_session.FormatTalkLine(line, text, int(petId), 1 - v % 10 != 0);
    if (text.empty())
        return;
    actor->SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
    // The balloon appears in any case; the chat line is left out when either of the two settings
    // is 1.
    if (g_session.m_isNoTalkMsgOn != 1 && g_session.m_isNoTalkMsg2On != 1)
        PrintChatLine(text, kTalkColour);
}
