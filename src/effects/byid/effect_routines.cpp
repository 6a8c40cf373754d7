/*
 * Defines the table of named routine entries, a second table of entries indexed by effect id, and
 * the lookups into both. The entries start with no function. During static initialisation
 * SetBuiltRoutines points three of them at a shared runner and calls the SetRoutines of the
 * behaviour modules to fill in theirs. Lookups hand out pointers to the entries themselves, so a
 * function set later is seen through a pointer taken earlier. ResetRoutines clears both tables and
 * runs the same filling step again, which undoes changes made to the functions in between.
 */
#include "effects/byid/effect_routines.h"

#include <cstring>

#include "effects/byid/bursts_tints_and_icons.h"
#include "effects/byid/casting_circles_and_ring_stacks.h"
#include "effects/byid/ground_waves_and_wind.h"
#include "effects/byid/lightning_and_sky.h"
#include "effects/byid/orbits_sprays_and_stones.h"
#include "effects/byid/owner_sprites.h"
#include "effects/byid/particle_bursts_and_sparkles.h"
#include "effects/byid/projectiles.h"
#include "effects/byid/ring_blasts.h"
#include "effects/byid/ring_crosses_and_waterfalls.h"
#include "effects/byid/ring_sets_and_spell_rings.h"
#include "effects/byid/rings_streaks_and_notes.h"
#include "effects/byid/rings_columns_and_icons.h"
#include "effects/byid/shields_and_healing_circles.h"
#include "effects/byid/spell_circles_and_rays.h"
#include "effects/byid/sprays_hits_and_auras.h"
#include "effects/byid/sprites_streams_and_rings.h"
#include "effects/byid/str_routines.h"
#include "effects/byid/textured_quads.h"
#include "effects/byid/thrown_and_linked.h"
#include "effects/byid/vel_effect.h"
#include "effects/byid/walls_and_bolts.h"

namespace effect_rows {

// The # operator turns the identifier into the text used for lookup, so ProcCloaking becomes
// RoutineEntry ProcCloaking{"ProcCloaking", nullptr}; and the variable and its lookup name cannot
// drift apart.
#define EFFECT_ROW_ROUTINE_DEFINE(name) RoutineEntry name{#name, nullptr};
// These definitions must stay above kBuiltSet: dynamic initialisation within one source file runs
// from top to bottom, and the filling step writes to these objects.
EFFECT_ROW_ROUTINES(EFFECT_ROW_ROUTINE_DEFINE)
#undef EFFECT_ROW_ROUTINE_DEFINE

namespace {

// Expands to an address and a comma, and the comma left after the last element is allowed in an
// initialiser list.
#define EFFECT_ROW_ROUTINE_ADDRESS(name) &name,
// Built from the same list as the definitions, so a new name gets its slot here without another
// edit. The pointers are const but the entries behind them are not, because their functions are
// set at run time.
RoutineEntry* const kAll[] = {EFFECT_ROW_ROUTINES(EFFECT_ROW_ROUTINE_ADDRESS)};
#undef EFFECT_ROW_ROUTINE_ADDRESS

// The ids whose own routines other rows call.
constexpr int kOwnRoutineIds = 1024;

// Keeps the table as a function-local static rather than a namespace-scope array, so it exists on
// the first call, even if that call comes from the initialisation of another source file.
RoutineEntry* OwnTable() {
    static RoutineEntry table[kOwnRoutineIds];
    // Makes the naming loop run on the first call only; later calls go straight to the return.
    static bool named = false;
    if (!named) {
        // All the entries share one label, so the name does not tell ids apart; the index does.
        // FindRoutineEntry searches only kAll, so passing it this label finds nothing.
        for (RoutineEntry& e : table)
            e.name = "own routine";
        named = true;
    }
    // Returns a pointer to the first element, which loses the array length; callers must bound
    // their index with kOwnRoutineIds.
    return table;
}

// The routines that are their animation with sounds at fixed frames, run by the effect's id.
bool RunStrRoutine(CVelEffect& effect, const CallArgs&) {
    // Several entries share this function, so the entry cannot say which animation is meant. The
    // id stored in the effect picks it, and the call arguments are not used.
    if (const str_routines::Routine* routine = str_routines::FindRoutine(effect.m_effectId))
        return str_routines::RunRoutine(*routine, effect);
    // An id without a routine gives true and leaves the effect untouched.
    return true;
}

// Runs once at start-up and again from ResetRoutines, so whatever is called here must be
// repeatable. A later call replaces what an earlier one put in the same entry, which makes the
// order matter if two modules ever set the same one.
void SetBuiltRoutines() {
    // These three entries need no module of their own: they share one function and differ only in
    // the effects that reach them.
    ProcConcentration.fn = &RunStrRoutine;
    ProcCrashEarth.fn = &RunStrRoutine;
    ProcStrEndless.fn = &RunStrRoutine;
    // A behaviour module takes part only through its line here. Including its header does not fill
    // any entry, and some headers bring in namespaces with other names, such as hit_effects or
    // auras, so the calls do not pair one to one with the includes.
    thrown_and_linked::SetRoutines();
    ring_crosses_and_waterfalls::SetRoutines();
    casting_circles_and_ring_stacks::SetRoutines();
    lightning_and_sky::SetRoutines();
    spell_circles_and_rays::SetRoutines();
    ring_blasts::SetRoutines();
    owner_sprites::SetRoutines();
    textured_quads::SetRoutines();
    walls_and_bolts::SetRoutines();
    projectiles::SetRoutines();
    sprite_sprays::SetRoutines();
    hit_effects::SetRoutines();
    casting_circle_table::SetRoutines();
    rings_and_marks::SetRoutines();
    auras::SetRoutines();
    sight_orbits::SetRoutines();
    particle_sprays::SetRoutines();
    arrow_rains::SetRoutines();
    ice_and_stone::SetRoutines();
    shields_and_healing_circles::SetRoutines();
    ring_sets_and_spell_rings::SetRoutines();
    ground_waves_and_wind::SetRoutines();
    rings_columns_and_icons::SetRoutines();
    particle_bursts_and_sparkles::SetRoutines();
    status_icon_column::SetRoutines();
    owner_tints::SetRoutines();
    screen_bursts::SetRoutines();
    textured_bursts::SetRoutines();
    streams_and_spheres::SetRoutines();
    sprite_projectiles::SetRoutines();
    sprite_effects::SetRoutines();
    rings_water_and_orbs::SetRoutines();
    streaks_and_notes::SetRoutines();
}

// The comma expression runs the filling step for its side effect and then yields true, which is
// how a function returning nothing can run as part of an initialiser. Code that runs in another
// source file's static initialisation may come before this and still find the functions null.
const bool kBuiltSet = (SetBuiltRoutines(), true);

} // namespace

// Gives the array and writes its length to count. The caller can change the entries but not the
// array of pointers.
RoutineEntry* const* AllRoutines(size_t& count) {
    // Dividing the sizes works because kAll is a true array here; on the returned pointer the same
    // expression would give a wrong count.
    count = sizeof kAll / sizeof kAll[0];
    return kAll;
}

// Compares the whole name with case, one entry after another, so "ProcessCloak" matches but
// "processcloak" and "Cloak" give null. A found entry may still have no function, so test its fn
// separately.
RoutineEntry* FindRoutineEntry(const char* name) {
    // strcmp must not be given a null pointer, so a missing name is answered before the loop.
    if (!name)
        return nullptr;
    for (RoutineEntry* e : kAll)
        if (std::strcmp(e->name, name) == 0)
            return e;
    return nullptr;
}

// A non-null result says only that the id is within the table, not that a function is set for it.
RoutineEntry* OwnRoutine(int effectId) {
    // The valid ids run from 0 to 1023: 1023 gives the last entry, while 1024 and -1 give null.
    // The negative test is needed because the id is signed and would otherwise index before the
    // table.
    if (effectId < 0 || effectId >= kOwnRoutineIds)
        return nullptr;
    return &OwnTable()[effectId];
}

// Entries stay at their addresses and keep their names; only the functions change, so pointers
// obtained earlier remain usable.
void ResetRoutines() {
    (void)kBuiltSet;
    // Clearing has to come before the filling step. It also removes a function that was put into
    // an entry no module fills, which filling alone would leave behind.
    for (RoutineEntry* e : kAll)
        e->fn = nullptr;
    // Going through OwnTable also names the entries if nothing has used the table yet.
    RoutineEntry* own = OwnTable();
    // Counts by the constant because own is a plain pointer and carries no length.
    for (int i = 0; i < kOwnRoutineIds; ++i)
        own[i].fn = nullptr;
    // Must come last, since the loops above would wipe out what it sets.
    SetBuiltRoutines();
}

} // namespace effect_rows
