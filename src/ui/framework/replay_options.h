#pragma once
// What a playback shows, from the options its recording kept.

#include <cstdint>

// At playback start: options 0 basic information, 1 equipment, 2 items (and storage), 3 skills,
// 5 party, 6 chat and 7 shortcuts decide what the window manager shows of the recording; only
// the first count options are read.
void SetReplayOptions(const uint8_t* options, int count);
