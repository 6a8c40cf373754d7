#pragma once
// The loaded map: its ground, altitude grid, placed models and their quadtree, and every game
// object on it. The game mode makes one per map, loads it, steps it and unloads it.

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

#include "render/math/vector.h"
#include "render/world/model_instance.h"
#include "render/world/quad_tree.h"
#include "world/actor_list.h"

class C3dAttr;
class C3dGround15;
class C3dModelInstance;
class C3dWorldRes;
class CGameActor;
class CGameServices;
class CGameObject;
class CItem;
class CPlayer;
class CRes;
class CSkill;
struct StoredTreeNode;

// The map's light, copied from the world record at load; models are lit with it.
extern Vector3d g_lightDirection;
extern Vector3d g_lightDiffuse;
extern Vector3d g_lightAmbient;

class CWorld {
public:
    // Models farther than this from the start position are left to the loader thread.
    static constexpr float kNearModelDistance = 200.0f;

    CWorld();
    virtual ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // False when the map could not be loaded; the player was told why, and the world then has
    // no ground (what was set up before the failure stays).
    bool Load();
    void Unload();
    void OnProcess();
    // Every object's draw, in the list's order.
    void RenderObjects(const Matrix& viewMatrix);

    CGameActor* GetActor(uint32_t id) const;
    CItem* GetItem(uint32_t id) const;
    CSkill* GetSkill(uint32_t id) const;
    void DeleteObject(CGameObject* object);
    bool RemoveActor(uint32_t id);
    bool RemoveItem(uint32_t id);
    bool RemoveSkill(uint32_t id);
    void DeleteAllObjects();
    void CreateMapObjects();
    void CreatePlayer();

    void BuildSceneTree();
    void DeleteSceneTree();
    // Puts a model into every leaf its box overlaps.
    void InsertIntoSceneTree(C3dModelInstance* model);

    // Called by the loader thread for each model it made.
    void AddLoadedModel(C3dModelInstance* model);
    void WaitForModelLoader();
    // Asks the loader to stop after the model it is making; only a program that ends while a
    // map loads does so.
    void StopModelLoader() { m_stopLoader.store(true, std::memory_order_release); }
    // Keeps a resource loaded until the map is unloaded (any thread).
    void HoldModel(CRes* res);
    bool LoaderStopRequested() const { return m_stopLoader.load(std::memory_order_acquire); }
    int32_t PendingModelCount() const { return m_pendingModels.load(std::memory_order_acquire); }

    // Point queries and cell geometry of the world's interface; ClassifyPoint, PlacePointOnModel,
    // PushOffCellEdge, CellCorner and CellToWorldF have no asker in the program.
    float GetHeightAt(const Vector3d& point);
    int ClassifyPoint(float x, float y, float z);
    int ClassifyPointByModels(float x, float y, float z);
    void PlacePointOnModel(Vector3d& point);
    void PushOffCellEdge(Vector3d& point) const;
    void WorldToCell(float x, float z, int32_t& cx, int32_t& cy) const;
    void CellCorner(int32_t cx, int32_t cy, float& x, float& z) const;
    void CellToWorldF(float fx, float fy, float& x, float& z) const;

    // Shows the loading gauge; tests replace it.
    using ProgressFn = void (*)(int percent);
    ProgressFn m_showProgress;

    CGameServices* m_mode = nullptr;
    std::list<CGameObject*> m_objects;
    CActorList m_actors;
    std::list<CItem*> m_items;
    std::list<CSkill*> m_skills;
    C3dGround15* m_ground = nullptr;
    CPlayer* m_player = nullptr;
    // Set by the map packets from the map information.
    int32_t m_attackFlag = 0;
    int32_t m_attackFlag2 = 0;
    int32_t m_isPvpMap = 0;
    int32_t m_isPartyBattleMap = 0;
    C3dAttr* m_attr = nullptr;
    // Capacity reserved to the record's model count before the loader starts, so that its
    // appends never move the storage the main thread reads.
    std::vector<C3dModelInstance*> m_models;
    int32_t m_placedModels = 0;
    // What the map's placed models are built in; released once they are deleted.
    InstanceRoom m_instanceRoom;
    QuadTreeNode m_root;
    const std::vector<StoredTreeNode>* m_storedTree = nullptr;

private:
    // The models of the leaf under the point that can carry or hold it.
    template <class Visit> bool ForVolumeModels(float x, float z, Visit visit);
    void ReleaseResources();
    // Joins the loader, then deletes the tree, objects, models and ground.
    void ReleaseMap();
    bool Fail(const char* utf8Message);

    std::atomic<int32_t> m_pendingModels{0};
    std::atomic<bool> m_stopLoader{false};
    std::mutex m_heldLock;
    std::vector<CRes*> m_held; // the world record, the altitude grid and every model file
};

// What the world is told before loading by the game layer.
void ShowWorldLoadProgress(int percent);
