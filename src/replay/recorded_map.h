#pragma once
// Where a recording says its player stood, held against the map it names.

#include "replay/replay_file.h"

// False when the map of the header can be read and the start cell lies outside its grid. A map
// that cannot be read here says nothing: the game mode reports it when it enters the map.
bool IsStartCellOnRecordedMap(const ReplayHeaderInfo& header);
