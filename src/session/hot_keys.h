#pragma once
// The script indices the hot-key lists keep for themselves.

bool IsSkippedHotKeyIndex(int list, int index);
int CountSkippedHotKeys(int list, int count);
