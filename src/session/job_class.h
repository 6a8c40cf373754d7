#pragma once
// The job, class and weapon tests: pure functions of their numbers, used by the session, the
// actors and the windows alike. A group named for its ids has no other meaning.

#include <cstdint>

class CActRes;
struct ActMotion;

bool IsPcJob(int job);
bool IsCharacterJob(int job);
bool IsThirdJob(int job);
bool IsHomunculusJob(int job);
bool IsJob6018To6052(int job);
bool IsJob6001To6016Or6048To6052(int job);
bool IsJob1285To1287(int job);
bool IsSuperNoviceJob(int job);
bool IsExpandedSuperNoviceJob(int job);
bool IsKagerouOboroJob(int job);
bool IsAnySuperNoviceJob(int job);
bool IsSmallBodyJob(int job);
bool IsNotJob45Or104Or111(int job);
bool IsPetEggItem(int id);
bool IsSkill291To303(int skillId);
bool IsActionType0Or4(int type);

int GetWeaponType(int itemId);
int GetShieldType(int itemId);
int GetDualWeaponType(int right, int left);
bool CanJobHoldWeapon(int job, int weaponClass);
bool UsesSecondAttackMotion(int job, int sex, int weapon);
float GetMotionSpeedFactor(int job, int sex, int weaponClass, int secondMotion);
bool CanJobHoldShield(int job, int shield);
int GetAlternateBodyJob(int job);
// The frame of b to draw so that b's action keeps step with a's; null, and outFrame left
// alone, unless b has a whole multiple (above one) of a's frames.
const ActMotion* SyncActionFrame(const CActRes* a, const CActRes* b, int action, int frameOfA,
                                 uint32_t startTime, int* outFrame);
