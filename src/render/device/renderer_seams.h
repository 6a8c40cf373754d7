#pragma once
// Calls the renderer makes into subsystems built elsewhere.

// The renderer emptied its lists: the particle effects that finished this frame can go
// (CEffectMgr::DeleteFinished).
void OnRenderListsReset();
