#pragma once
// The hit sounds that need no session: an enemy's by its kind.

const char* GetEnemyHitSoundName(int kind);
