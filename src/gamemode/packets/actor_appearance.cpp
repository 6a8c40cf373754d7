// The actor appearance packets: an actor that stands, arrives, walks or was just spawned is found
// by its id or made, handed its record, and given its pet look, guild, emblem, marks and name.

#include <iterator>
#include <new>

#include "actors/entry_records.h"
#include "actors/game_actor.h"
#include "actors/pc.h"
#include "app/client_info.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/actor_appearance_layouts.h"
#include "gamemode/packets/packed_cells.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/state_bits.h"
#include "world/world.h"

using ActorStandRecord = ActorEntryInfo;
using ActorMoveRecord = ActorMoveEntryInfo;

namespace {

using namespace appearance;

// Takes an appearance packet from its id to an actor in the world. FindRule picks the rule, whose
// place in its table also selects the field layout, and Read gathers the fields into one
// Appearance that the later steps share. An id the world knows goes to UpdateActor, any other to
// EnterNewActor; both send the actor its standing or moving record by address and then set guild,
// level, font and emblem as the rule asks. Visual effects come last, because they look the actor
// up in the world again.
constexpr int kPetHead = 100;
constexpr int kPetObjectType = 7;
constexpr int kHomunculusObjectType = 8;
constexpr int kMercenaryObjectType = 9;
constexpr int kArrivalEffect = 344;

// The fields of one received packet in the layout of its rule.
class Fields {
public:
    Fields(const PacketIn& packet, int layout) : m_packet(packet), m_layout(layout) {}
    // Bytes unsigned, 16-bit fields sign-extended, 32-bit fields as they are; 0 when absent.
    int32_t Get(Field field) const {
        const FieldAt at = kFields[field][m_layout];
        switch (at.width) {
        case 1:
            return m_packet.U8(at.offset);
        case 2:
            // 0xFFFF reads as -1. Code that needs the raw 16 bits has to cast back, as
            // GuildFromAccessories does.
            return int16_t(m_packet.U16(at.offset));
        case 4:
            return int32_t(m_packet.U32(at.offset));
        default:
            return 0;
        }
    }
    // Does not tell whether the field exists; only Get and Has look at the width.
    size_t Offset(Field field) const { return kFields[field][m_layout].offset; }
    bool Has(Field field) const { return kFields[field][m_layout].width != 0; }
    const PacketIn& Packet() const { return m_packet; }

private:
    // A reference, so the packet must outlive this object.
    const PacketIn& m_packet;
    int m_layout;
};

// What the steps of one packet share.
struct Appearance {
    // Must be set before Read, which asks walking() and fifthForm().
    const Rule* rule = nullptr;
    ActorStandRecord stand;
    ActorMoveRecord move;
    int32_t id = 0, job = 0, head = 0, accessory1 = 0, accessory2 = 0, accessory3 = 0;
    int32_t shield = 0, guildId = 0, emblemVersion = 0, objectType = 0;
    int32_t level = 0, font = 0;
    uint32_t effectState = 0, visualFlags = 0;
    // Tells a type of 0, which means a player character, from a packet without the field, where
    // Get gives 0 as well.
    bool hasObjectType = false;
    bool walking() const { return rule->record == Record::kMove; }
    // Ask this before playerByType, since a missing object type also reads as 0.
    bool fifthForm() const { return rule->form == 5; }
    // In the fifth form the object type tells a player character.
    bool playerByType() const { return objectType == 0; }
    // Points into this object, which therefore has to live until the message has been handled.
    intptr_t recordArg() {
        return walking() ? reinterpret_cast<intptr_t>(&move) : reinterpret_cast<intptr_t>(&stand);
    }
};

const Rule* FindRule(uint16_t id) {
    // The loop goes on after a match, so an alias that leads to a later alias in the table is
    // followed too.
    for (const ReadAs& r : kReadAs)
        if (r.id == id)
            id = r.as;
    for (const Rule& rule : kRules)
        if (rule.id == id)
            return &rule;
    return nullptr;
}

int LayoutOf(const Rule* rule) {
    // Works only for a pointer into kRules. The rows there and the layout columns of kFields must
    // keep the same order.
    return int(rule - std::begin(kRules));
}

// The fields the standing and the moving record share, read the same way in both.
template <typename Record> void ReadShared(const Fields& f, const Appearance& a, Record& r) {
    r.id = a.id;
    r.job = a.job;
    r.sex = f.Get(kSex);
    r.speed = f.Get(kSpeed);
    r.head = a.head;
    r.weapon = f.Get(kWeapon);
    r.accessory = a.accessory1;
    r.bodyState = f.Get(kBodyState);
    r.healthState = f.Get(kHealthState);
    r.effectState = int32_t(a.effectState);
    r.pickTag = f.Get(kDisplayFlag);
    // Taken from the Appearance and not from the packet, because Read may have put the emblem
    // version in its place.
    r.shield = a.shield;
    r.accessory2 = a.accessory2;
    r.accessory3 = a.accessory3;
    r.headPalette = f.Get(kHeadPalette);
    r.bodyPalette = f.Get(kBodyPalette);
    r.headDir = f.Get(kHeadDir);
    r.guildId = a.guildId;
    r.emblemVersion = a.emblemVersion;
    r.param1 = f.Get(kPenaltyValue);
    r.param2 = int32_t(a.visualFlags);
    r.robe = f.Get(kOptionValue);
}

void ReadStand(const Fields& f, Appearance& a) {
    ActorStandRecord& r = a.stand;
    ReadShared(f, a, r);
    const PackedPosition at = ReadPackedPosition(f.Packet(), f.Offset(kPosition));
    r.x = at.x;
    r.y = at.y;
    r.dir = at.dir;
    r.xSize = f.Get(kXSize);
    r.ySize = f.Get(kYSize);
    r.state = f.Get(kStance);
}

void ReadMove(const Fields& f, Appearance& a) {
    ActorMoveRecord& r = a.move;
    ReadShared(f, a, r);
    r.moveStartTime = f.Get(kMoveStartTime);
    const PackedMove m = ReadPackedMove(f.Packet(), f.Offset(kMoveData));
    r.x0 = m.x0;
    r.y0 = m.y0;
    r.subX0 = m.subX;
    r.subY0 = m.subY;
    r.x1 = m.x1;
    r.y1 = m.y1;
    // A walking packet also feeds its start time to the session's server clock; a standing one has
    // none to give.
    g_session.AdjustServerTime(uint32_t(r.moveStartTime));
}

void Read(const Fields& f, Appearance& a) {
    a.id = f.Get(kId);
    a.job = f.Get(kJob);
    a.head = f.Get(kHead);
    a.accessory1 = f.Get(kAccessory1);
    a.accessory2 = f.Get(kAccessory2);
    a.accessory3 = f.Get(kAccessory3);
    a.guildId = f.Get(kGuildId);
    a.emblemVersion = f.Get(kEmblemVersion);
    a.objectType = f.Get(kObjectType);
    a.hasObjectType = f.Has(kObjectType);
    a.level = f.Get(kLevel);
    a.font = f.Get(kFont);
    a.effectState = uint32_t(f.Get(kEffectState));
    a.visualFlags = uint32_t(f.Get(kVisualFlags));
    a.shield = f.Get(kShield);
    // The fifth form has no shield field; non-players carry the emblem version in its place.
    if (a.fifthForm() && !a.playerByType())
        a.shield = a.emblemVersion;
    // Has to stay last in Read: both record readers copy values such as id, head and shield that
    // are settled above.
    if (a.walking())
        ReadMove(f, a);
    else
        ReadStand(f, a);
}

void StoreName(CGameMode& mode, const Fields& f, const Appearance& a) {
    if (a.rule->name == Name::kNone)
        return;
    const size_t at = f.Offset(kName);
    const size_t length = f.Packet().Length();
    // A packet that ends at or before the name's offset has no name. The test also keeps length -
    // at, which is unsigned, from wrapping.
    if (length <= at)
        return;
    // One walk of the names finds the name or the place of a new one.
    const int id = int(a.id);
    auto known = mode.m_actorNames.lower_bound(id);
    const bool has = known != mode.m_actorNames.end() && known->first == id;
    // This rule keeps a name already known, but an empty one still counts as unknown and is
    // replaced.
    if (a.rule->name == Name::kWhenUnknown && has && !known->second.empty())
        return;
    if (has)
        known->second = f.Packet().Text(at, length - at);
    else
        mode.m_actorNames.emplace_hint(known, id, f.Packet().Text(at, length - at));
}

// Only player characters read the later forms' standing messages; any other actor takes the
// first form's, which carry the same record, so that it is placed and keeps its id.
int StandMessageFor(const CGameActor* actor, int message) {
    if (dynamic_cast<const CPc*>(actor))
        return message;
    // Messages other than these two pass unchanged for every actor.
    return message == AM_ENTER_NEW2     ? AM_ENTER_NEW
           : message == AM_ENTER_STAND2 ? AM_ENTER_STAND
                                        : message;
}

bool Applies(Who who, bool isPlayer) {
    switch (who) {
    case Who::kEvery:
        return true;
    case Who::kPlayers:
        return isPlayer;
    case Who::kNonPlayers:
        return !isPlayer;
    default:
        return false;
    }
}

// Whether the actor counts as a player character for the rules of the packet.
bool IsPlayerFor(const Appearance& a, CGameActor* actor) {
    if (a.fifthForm())
        return a.playerByType();
    const int job = actor->SpriteJobOf();
    // 45 and 4000 still count as players here; 46 to 3999 do not.
    return !(job > 45 && job < 4000);
}

void GuildFromAccessories(const Appearance& a, CGameActor* actor, bool onlyWithoutGuild) {
    if (!Applies(a.rule->guildFromAccessories, IsPlayerFor(a, actor)))
        return;
    // The guild id travels in two halves: 0x0001 and 0x86A0 make 0x186A0, which is 100000. The
    // uint16_t casts undo the sign extension of Get, which would otherwise fill the upper half
    // with ones for a low half such as 0x86A0.
    const int32_t guild = int32_t(uint32_t(uint16_t(a.accessory2)) << 16 | uint16_t(a.accessory3));
    if (guild == 0 || (onlyWithoutGuild && actor->GetGuildId() != 0))
        return;
    // The shield value is handed over in the place of the emblem version.
    actor->SetGuildInfo(guild, a.shield);
}

bool IsPet(const Appearance& a) {
    return a.fifthForm() ? a.objectType == kPetObjectType : a.head == kPetHead;
}

void PetLook(const Appearance& a, CGameActor* actor) {
    if (!IsPet(a))
        return;
    // Comes before the test for 0, so that the session also learns when the own pet wears nothing.
    if (a.id == g_session.m_petId)
        g_session.m_petAccessory = a.accessory1;
    // Without an accessory there is no action file to assign, and a walking actor that has a guild
    // keeps its present one.
    if (a.accessory1 == 0 || (a.walking() && actor->GetGuildId() != 0))
        return;
    actor->AssignActRes(g_session.GetPetAccActName(a.accessory1).c_str());
}

// The font rule is a parameter because updates and new actors use different entries of the rule,
// font and fontOfNewActor.
void KeepLevelAndFont(const Appearance& a, CGameActor* actor, bool isPlayer, Who font) {
    if (Applies(a.rule->level, isPlayer))
        actor->m_level = a.level;
    if (Applies(font, isPlayer))
        actor->m_font = uint16_t(a.font);
}

void Emblem(CGameMode& mode, const Appearance& a, CGameActor* actor) {
    if (!g_session.GetMapAttackFlag())
        return;
    const int job = actor->SpriteJobOf();
    // These jobs qualify in every form, apart from a pet head in the older ones. Beyond them the
    // fifth form goes by object type and the older forms by player job.
    bool qualifies = IsJob1285To1287(job);
    if (a.fifthForm())
        qualifies = qualifies || a.playerByType();
    else
        qualifies = a.head != kPetHead && (qualifies || IsPcJob(job));
    if (qualifies)
        mode.AttachEmblemWnd(actor, a.guildId, a.emblemVersion);
}

void FollowMemberMarks(CGameMode& mode, const Appearance& a, CGameActor* actor) {
    if (!a.walking() || a.rule->form < 2 || !actor->m_group)
        return;
    for (auto* marks : {&mode.m_partyMemberMarks, &mode.m_guildMemberMarks}) {
        auto it = marks->find(int(a.id));
        if (it != marks->end()) {
            // The mark jumps to the end of the walk, not to the cell the actor is leaving. Only
            // marks already present are moved; none is added.
            it->second.x = a.move.x1;
            it->second.y = a.move.y1;
        }
    }
}

void UpdateActor(CGameMode& mode, Appearance& a, CGameActor* actor) {
    const Rule& rule = *a.rule;
    const bool isPlayer = IsPlayerFor(a, actor);
    // The rule puts the guild step either before or after the message, so just one of the two
    // calls runs. Either way it comes before the PetLook of a walking actor, which reads the guild
    // id.
    if (!rule.guildAfterUpdate)
        GuildFromAccessories(a, actor, true);
    if (!a.walking())
        PetLook(a, actor);
    KeepLevelAndFont(a, actor, isPlayer, rule.font);
    const int message = a.fifthForm() && !isPlayer ? rule.updateOther : rule.updatePc;
    actor->SendMsg(nullptr, StandMessageFor(actor, message), a.recordArg(), 0, 0, 0);
    if (rule.guildAfterUpdate)
        GuildFromAccessories(a, actor, true);
    if (a.walking())
        PetLook(a, actor);
    Emblem(mode, a, actor);
    FollowMemberMarks(mode, a, actor);
}

bool MakesPlayer(const Appearance& a) {
    switch (a.rule->kind) {
    case Kind::kNonPlayer:
        return false;
    case Kind::kByObjectType:
        return a.objectType == 0;
    case Kind::kByJobOrType9:
        // Type 9 is never a player; any other type falls through to the job test below.
        if (a.objectType == kMercenaryObjectType)
            return false;
        [[fallthrough]];
    default:
        // Here 45 already belongs to the non-players, as do the jobs up to 3999 and the homunculus
        // jobs.
        return !((a.job >= 45 && a.job < 4000) || IsHomunculusJob(a.job));
    }
}

void NoteOwnCompanion(const Appearance& a) {
    // Forms before the fifth are not judged by object type, so there the id alone decides for both
    // companions.
    const bool homunculus = !a.fifthForm() || a.objectType == kHomunculusObjectType;
    const bool mercenary = !a.fifthForm() || a.objectType == kMercenaryObjectType;
    if (homunculus && g_session.IsMyHomunculus(a.id))
        g_session.m_isHomunculusOnMap = 1;
    if (mercenary && g_session.IsMyMercenary(a.id))
        g_session.m_isMercenaryOnMap = 1;
}

CGameActor* MakeActor(CGameMode& mode, Appearance& a, bool player) {
    if (player)
        return new (std::nothrow) CPc;
    CGameActor* actor = mode.CreateNpcActor(a.job);
    if (!actor)
        return nullptr;
    // Cleared in both records, whichever of them is sent. This has to happen before the caller
    // sends its message.
    a.stand.sex = 0;
    a.move.sex = 0;
    NoteOwnCompanion(a);
    return actor;
}

void AddToWorld(CWorld& world, CGameActor* actor) {
    world.m_objects.push_back(actor);
    world.m_actors.push_back(actor);
}

void EnterNewActor(CGameMode& mode, CWorld& world, Appearance& a) {
    const Rule& rule = *a.rule;
    const bool player = MakesPlayer(a);
    CGameActor* actor = MakeActor(mode, a, player);
    if (!actor)
        return;
    // Known by its id from the start, whatever its messages make of the record.
    actor->m_gid = uint32_t(a.id);
    PetLook(a, actor);
    if (a.hasObjectType)
        actor->m_objectType = uint8_t(a.objectType);
    // The fifth form's standing packets hand the actor its record before it joins the world.
    const bool addLast =
        rule.form == 5 && !a.walking() && (rule.id == PACKET_ZC_ACTOR_STANDING5_B || player);
    // No early return may be added below this point: with addLast set the actor is in neither list
    // yet and would be lost.
    if (!addLast)
        AddToWorld(world, actor);
    const int message = player ? rule.enterPc : rule.enterOther;
    const int value = player ? rule.enterPcValue : rule.enterOtherValue;
    actor->SendMsg(nullptr, StandMessageFor(actor, message), a.recordArg(), value, 0, 0);
    KeepLevelAndFont(a, actor, player, rule.fontOfNewActor);
    // Passing false lets a guild id from the accessories replace one the actor has just taken from
    // its record.
    GuildFromAccessories(a, actor, false);
    if (rule.arrival && player && !IsAdminAccount(a.id) && !IsStateBit6(a.effectState))
        actor->StartEffectById(kArrivalEffect, 0, 0, 0, 0);
    Emblem(mode, a, actor);
    // The marks may have been there before the actor came into view, so membership is looked up by
    // id on entry.
    if (Applies(rule.memberFlag, player) &&
        (mode.m_partyMemberMarks.count(a.id) || mode.m_guildMemberMarks.count(a.id)))
        actor->SetGroupMemberFlag(1);
    if (addLast)
        AddToWorld(world, actor);
}

} // namespace

void OnActorAppearance(CGameMode& mode, const PacketIn& packet) {
    const Rule* rule = FindRule(packet.U16(0));
    if (!rule || !mode.m_world)
        return;
    const Fields fields(packet, LayoutOf(rule));
    Appearance a;
    a.rule = rule;
    Read(fields, a);
    StoreName(mode, fields, a);
    if (CGameActor* actor = mode.m_world->GetActor(uint32_t(a.id)))
        UpdateActor(mode, a, actor);
    else
        EnterNewActor(mode, *mode.m_world, a);
    // Runs after both branches because the effects find the actor by id, and a new one may have
    // joined the world only at the end of EnterNewActor.
    if (rule->appearanceEffects)
        mode.ApplyAppearanceEffects(a.id, a.effectState, a.level, a.visualFlags);
}
