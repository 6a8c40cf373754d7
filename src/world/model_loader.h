#pragma once
// Places a map's far models on one background thread, nearest first, while the map already
// runs; the world step puts what it finished into the scene quadtree.

#include <thread>
#include <utility>
#include <vector>

class C3dModelInstance;
class CWorld;
struct WorldModelRecord;

// (distance from the start position, entry of the world record); filled by the main thread
// before the loader starts and emptied after it was joined.
extern std::vector<std::pair<float, const WorldModelRecord*>> g_farModelList;
extern std::thread g_modelLoaderThread;

// One model instance made from an entry, lit with the map's light; null when its model file is
// missing or has no node. With held, the model resource is handed to the world to keep.
C3dModelInstance* PlaceModel(const WorldModelRecord& entry, CWorld* holder);

// The thread routine: every far model in distance order, stopping early when the world asks.
int ModelLoaderThread(CWorld* world);

// Starts the loader thread into g_modelLoaderThread; false when no thread could be made. Tests
// replace it to take the path that loads on the calling thread.
using ModelLoaderStarter = bool (*)(CWorld* world);
void SetModelLoaderStarter(ModelLoaderStarter starter);
bool StartModelLoader(CWorld* world);
