#pragma once

// The attack range in cells of a skill at a level, corrected by the data scripts.
int QuerySkillAttackRange(int skillId, int level);
