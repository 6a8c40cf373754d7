#pragma once
// Hands the free memory of the process heap back to the system. The texture purge calls it
// after a map change, when many pictures and textures have just been freed.

namespace platform {

void CompactHeap();

} // namespace platform
