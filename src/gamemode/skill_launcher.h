#pragma once
// What a skill shows when it reaches its target: the scripts' description first, otherwise the
// built-in launch sequence of the skill. The session's launchers reach these through its events.

class CGameActor;
class CGameSession;

// True when the scripts describe the skill (and, for the skill form, its effect count could be
// read).
bool StartScriptSkillEffect(CGameSession& session, int id, CGameActor* caster, CGameActor* target);
bool StartScriptGroundEffect(CGameSession& session, int id, const float* position);
// The effects, flights, sounds and shakes of a skill reaching its target.
void StartSkillEffect(CGameSession& session, int id, int hitCount, CGameActor* caster,
                      CGameActor* target);

// Sees every sound name the launchers play (tests); null: none.
using SkillSoundTrace = void (*)(const char* name);
void SetSkillLaunchSoundTrace(SkillSoundTrace trace);
