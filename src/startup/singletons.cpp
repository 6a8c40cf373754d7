/*
 * Makes the managers one after another and stops at the first failure, naming the call that
 * failed. Managers made before it stay in place, since CreateSingletons deletes nothing. A town
 * file that fails to load shows a box and creation goes on.
 */
#include "startup/singletons.h"

#include "startup/startup_steps.h"

CreateResult CreateSingletons(StartupSteps& steps) {
    if (!steps.CreateReassemblyPacketMgr())
        return {false, "CReassemblyPacketMgr::CreateInstance()"};
    if (!steps.CreateEffectMgr())
        return {false, "CEffectMgr::CreateInstance()"};
    if (!steps.CreateEntryQueueMgr())
        return {false, "CEntryQueueMgr::CreateInstance()"};
    if (!steps.CreateTimeScheduler())
        return {false, "CTimeScheduler::CreateInstance()"};
    if (!steps.CreateUIResourceMgr())
        return {false, "CUIResourceMgr::CreateInstance()"};
    // The town information only warns: its creation result is not what counts.
    if (steps.CreateTownInfoMgr() && !steps.LoadTownInfo())
        steps.SystemMessageBox("TownInfo file Init", "Error");
    if (!steps.CreateCooltimerMgr())
        return {false, "CCooltimerMgr::CreateInstance()"};
    return {true, "good"};
}

// Mirrors the creation order, except that the town information goes last. Each delete is called
// whether or not its creation succeeded.
void DeleteSingletons(StartupSteps& steps) {
    steps.DeleteCooltimerMgr();
    steps.DeleteUIResourceMgr();
    steps.DeleteTimeScheduler();
    steps.DeleteEntryQueueMgr();
    steps.DeleteEffectMgr();
    steps.DeleteReassemblyPacketMgr();
    steps.DeleteTownInfoMgr();
}
