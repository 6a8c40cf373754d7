#include "world/model_loader.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "files/model.h"
#include "files/res_mgr.h"
#include "files/world.h"
#include "render/world/ground.h"
#include "render/world/model_instance.h"
#include "world/world.h"

std::vector<std::pair<float, const WorldModelRecord*>> g_farModelList;
std::thread g_modelLoaderThread;

namespace {

// The world the running loader works for; alive while the thread is joinable.
CWorld* g_loaderWorld = nullptr;

// Set on the loader's own thread: only there does a placed model give the rest of its time
// slice to the drawing thread. Run inline, the load would only wait for nothing.
thread_local bool t_onLoaderThread = false;

int RunOnLoaderThread(CWorld* world) {
    t_onLoaderThread = true;
    return ModelLoaderThread(world);
}

// A program that ends through exit() while a map loads (a fatal message box does so) would
// otherwise destroy a joinable thread, and with it the process; the handler runs before the
// resource manager it uses is destroyed, since it is registered after that was made.
void JoinLoaderAtExit() {
    if (!g_modelLoaderThread.joinable())
        return;
    if (g_loaderWorld)
        g_loaderWorld->StopModelLoader();
    g_modelLoaderThread.join();
}

bool StartThread(CWorld* world) {
    static const bool joinAtExit = std::atexit(&JoinLoaderAtExit) == 0;
    (void)joinAtExit;
    g_loaderWorld = world;
    // std::thread reports a failed start by throwing; that is the one failure to catch here.
    try {
        g_modelLoaderThread = std::thread(RunOnLoaderThread, world);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

ModelLoaderStarter g_starter = &StartThread;

} // namespace

void SetModelLoaderStarter(ModelLoaderStarter starter) {
    g_starter = starter ? starter : &StartThread;
}

bool StartModelLoader(CWorld* world) {
    return g_starter(world);
}

C3dModelInstance* PlaceModel(const WorldModelRecord& entry, CWorld* holder) {
    auto* model = dynamic_cast<C3dModelRes*>(GetResMgr().GetRes(entry.modelName.c_str()));
    if (!model)
        return nullptr;
    if (!model->FindNode(entry.nodeName) && model->m_nodes.empty())
        return nullptr;
    // Placed for a world, the model is built in the world's room (deleted with its map).
    C3dModelInstance* instance =
        C3dModelInstance::Create(*model, holder ? &holder->m_instanceRoom : nullptr);
    if (!instance)
        return nullptr;
    // The setter takes its third itself.
    instance->SetAnimationSpeed(entry.animSpeed);
    instance->CopyVolumeBoxes(*model);
    instance->SetPosition(entry.position);
    instance->SetRotation(entry.rotation);
    instance->SetScale(entry.scale);
    instance->SetModel(*model);
    instance->m_blockType = entry.blockType;
    instance->m_seeThroughEnabled = 0;
    instance->m_name = entry.name;
    instance->Light(g_lightDirection, g_lightDiffuse, g_lightAmbient);
    if (holder)
        holder->HoldModel(model);
    return instance;
}

int ModelLoaderThread(CWorld* world) {
    std::sort(g_farModelList.begin(), g_farModelList.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < g_farModelList.size(); ++i) {
        const WorldModelRecord* entry = g_farModelList[i].second;
        // The program is ending: the rest would only be deleted.
        if (world->LoaderStopRequested())
            break;
        // The ground under the next model comes into the cache while this one is placed: its
        // lighting would otherwise wait on a miss for every model.
        if (i + 1 < g_farModelList.size()) {
            const Vector3d& next = g_farModelList[i + 1].second->position;
            PrefetchModelShade(next.x, next.z);
        }
        if (C3dModelInstance* model = PlaceModel(*entry, world)) {
            world->AddLoadedModel(model);
            if (t_onLoaderThread)
                std::this_thread::yield();
        }
    }
    return 0;
}
