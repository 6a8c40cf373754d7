#pragma once
// The pet values and the talk keys that need no session.

#include <string>

class CGameActor;

int GetPetLevel100(int value);
int GetPetLevel1000(int value);
const char* GetPetTalkKey(int petJob);
std::string GetPetHungerText(int hunger);
std::string GetPetIntimacyText(int intimacy);
bool IsMonsterActor(const CGameActor* actor);
