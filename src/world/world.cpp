/*
 * Loads one map at a time, owns its scene and answers questions about heights and cells. Load
 * reads the world record, altitude grid and ground, places near models itself and leaves far ones
 * to the loader. The loader appends to m_models and raises m_pendingModels, from which OnProcess
 * learns how many models to put into the scene tree. m_objects owns the objects; the lists by kind
 * and m_player only point at the same ones and must be kept in step with it. ReleaseMap joins the
 * loader before it takes anything down.
 */
#include "world/world.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_windows.h"
#include "actors/effect_maker.h"
#include "actors/effect_services.h"
#include "actors/game_actor.h"
#include "actors/item.h"
#include "actors/mouse_pointer.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "actors/sound_maker.h"
#include "app/error_msg.h"
#include "app/main_window.h"
#include "app/mode_messages.h"
#include "files/altitude.h"
#include "files/file_reader.h"
#include "files/ground.h"
#include "files/res_mgr.h"
#include "files/world.h"
#include "platform/code_page_convert.h"
#include "platform/sound/sound_system.h"
#include "render/device/battle_score.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/world/ground.h"
#include "render/world/model_instance.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/map_effect_flag.h"
#include "world/model_loader.h"

// Load fills these three from the world record before it places a model, because PlaceModel lights
// each instance with them, on the loader's thread too.
Vector3d g_lightDirection;
Vector3d g_lightDiffuse;
Vector3d g_lightAmbient;

namespace {

constexpr int32_t kAttrCellSize = 5;

// The mode answers with a pointer carried in an integer. The result is never null, so callers can
// pass it on unchecked.
const char* WorldFileName(CGameServices* mode) {
    if (!mode)
        return "";
    const auto* name = reinterpret_cast<const char*>(mode->SendMsg(MM_GET_RSW_NAME, 0, 0, 0, 0));
    return name ? name : "";
}

// Type 1 cells cannot be stood on.
constexpr int32_t kBlockedCell = 1;

// The objects lie apart in memory, and each one's step or draw would otherwise start by waiting
// for its lines one after another: the first two kilobytes of an object are asked for one object
// ahead. They hold an actor's table pointer, position, flags and resources, and the whole of an
// effect primitive, elements too: while the frame is rasterised the main thread sleeps, and it
// comes back to caches that have lost them.
void PrefetchObject(const CGameObject* object) {
    // 32 cache lines of 64 bytes make the two kilobytes. A prefetch is only a hint and does not
    // fault, so an object may be smaller than that.
    const char* p = reinterpret_cast<const char*>(object);
#pragma GCC unroll 32
    for (int line = 0; line < 32; ++line)
        __builtin_prefetch(p + 64 * line);
}

} // namespace

// Load keeps the main thread busy, so each progress report draws and shows a frame and handles
// waiting window messages.
void ShowWorldLoadProgress(int percent) {
    ActorWindows().DrawLoadingScreen(percent);
    if (g_renderer && g_renderer->DrawScene())
        g_renderer->Flip(false);
    PumpMessages();
}

CWorld::CWorld() : m_showProgress(&ShowWorldLoadProgress) {
    g_battleScores[0] = -1;
    g_battleScores[1] = -1;
}

CWorld::~CWorld() {
    // The map goes before the resources, because its model instances and ground still refer to
    // them.
    ReleaseMap();
    ReleaseResources();
}

// Every failure comes before the ground is made: what was set up so far (the light, the
// altitude grid) stays until the map is unloaded.
bool CWorld::Fail(const char* utf8Message) {
    // The message is written in UTF-8 and shown in code page 949, the Korean one. The false result
    // lets Load return this call directly.
    ErrorMsg(CodePageLiteral(utf8Message, 949));
    return false;
}

void CWorld::HoldModel(CRes* res) {
    if (!res)
        return;
    // The world's own reference keeps the resource loaded while instances use it. A model file
    // named by five entries is held five times and released five times.
    res->AddRef();
    // PlaceModel calls this on the loader's thread while the main thread may be using the world,
    // hence the lock.
    std::lock_guard<std::mutex> hold(m_heldLock);
    m_held.push_back(res);
}

void CWorld::ReleaseResources() {
    std::lock_guard<std::mutex> hold(m_heldLock);
    for (CRes* res : m_held)
        res->Release();
    m_held.clear();
}

bool CWorld::Load() {
    // A world holds one map: whatever an earlier load left (its loader too) goes first.
    if (m_ground || m_attr || !m_models.empty() || g_modelLoaderThread.joinable())
        ReleaseMap();
    // Needed even when no map was released: a load that failed before the altitude grid leaves
    // only the held world record behind.
    ReleaseResources();
    const char* name = WorldFileName(m_mode);
    auto* rsw = dynamic_cast<C3dWorldRes*>(GetResMgr().GetRes(name));
    if (!rsw)
        return Fail("world에 NULL값이 들어왔습니다");
    HoldModel(rsw);
    // The pointer leads into the record, which the hold above keeps alive. Null makes
    // BuildSceneTree work out the node heights itself.
    m_storedTree = rsw->m_storedTree.empty() ? nullptr : &rsw->m_storedTree;
    if (m_mode) {
        // The record's two pairs change places: {a, b, c, d} is passed on as {c, d, a, b}.
        const int32_t bounds[4] = {rsw->m_bounds[2], rsw->m_bounds[3], rsw->m_bounds[0],
                                   rsw->m_bounds[1]};
        m_mode->SetMapBounds(bounds);
    }
    g_lightDirection = rsw->m_lightDirection;
    g_lightDiffuse = {rsw->m_diffuse[0], rsw->m_diffuse[1], rsw->m_diffuse[2]};
    g_lightAmbient = {rsw->m_ambient[0], rsw->m_ambient[1], rsw->m_ambient[2]};
    if (g_renderer)
        g_renderer->SetSunLight(g_lightDirection, g_lightDiffuse, g_lightAmbient);

    if (rsw->m_altitudeFile.empty())
        return Fail("attr 파일이 rsw 내에 지정되어 있지 않습니다");
    auto* attr = dynamic_cast<C3dAttr*>(GetResMgr().GetRes(rsw->m_altitudeFile.c_str()));
    if (!attr)
        return Fail("attr 파일 읽기에 실패");
    HoldModel(attr);
    m_attr = attr;
    m_attr->m_cellSize = kAttrCellSize;

    if (rsw->m_groundFile.empty())
        return Fail("gnd 파일이 rsw 내에 지정되어 있지 않습니다");
    auto* gnd = dynamic_cast<CGndRes*>(GetResMgr().GetRes(rsw->m_groundFile.c_str()));
    if (!gnd)
        return Fail("ground에 NULL이 들어왔습니다.");
    if (!gnd->m_valid)
        return Fail("맵이 옛 버젼입니다");
    m_ground = new C3dGround15;
    m_ground->Build(*gnd, g_lightDirection, g_lightDiffuse, g_lightAmbient);
    m_ground->m_attr = m_attr;
    // Unlike the record and the altitude grid, the ground file is not held: it is needed only for
    // the build.
    GetResMgr().Unload(gnd);
    // Must come before the first PlaceModel, since the lighting of a model looks at the ground
    // under it.
    UseGroundForModelShade(m_ground);

    // Room for every model is made up front: the loader appends while the main thread reads
    // earlier elements, and a reallocation would move them away under the reader.
    m_models.reserve(rsw->m_models.size());
    float startX = 0.0f, startZ = 0.0f;
    if (m_mode)
        m_mode->CellToWorld(g_session.m_playerCellX, g_session.m_playerCellY, startX, startZ);
    const Vector3d start{startX, 0.0f, startZ};
    const int count = int(rsw->m_models.size());
    int shown = -1;
    g_farModelList.clear();
    for (int i = 0; i < count; ++i) {
        const int progress = (i + 1) * 100 / count;
        // The screen is redrawn only when the whole percentage changes: with 250 models the first
        // two both give 0 and the third gives 1, so there are 101 reports instead of 250.
        if (progress != shown) {
            shown = progress;
            if (m_showProgress)
                m_showProgress(progress);
        }
        const WorldModelRecord& entry = rsw->m_models[size_t(i)];
        Vector3d d;
        d.Subtract(entry.position, start);
        // The start lies at height 0, so a model's own height counts toward its distance too.
        const float distance = d.Length();
        if (distance > kNearModelDistance) {
            // The list points into the record's model array, so the record has to stay held until
            // the loader is joined.
            g_farModelList.emplace_back(distance, &entry);
        } else if (C3dModelInstance* model = PlaceModel(entry, this)) {
            m_models.push_back(model);
        }
    }

    BuildSceneTree();
    CreateMapObjects();
    m_ground->ComputeCellColours();
    m_ground->SetWater(rsw->m_waterLevel, rsw->m_waterType, rsw->m_waterAnimSpeed,
                       int32_t(rsw->m_wavePitch), int32_t(rsw->m_waveSpeed), rsw->m_waveHeight);
    // All models so far are in the tree, so OnProcess goes on with the first one the loader
    // appends. The size must be read before the loader starts, since from then on it changes on
    // another thread.
    m_placedModels = int32_t(m_models.size());
    m_stopLoader.store(false, std::memory_order_release);
    if (!StartModelLoader(this)) {
        // No thread: the far models load here, and the steps place them as the thread's would.
        ModelLoaderThread(this);
        g_farModelList.clear();
    }
    CreatePlayer();
    g_mapEffectFlag = 0;
    return true;
}

// The append has to come first: the release increment publishes it, and the acquire load in
// OnProcess that sees the new count also sees the new element.
void CWorld::AddLoadedModel(C3dModelInstance* model) {
    m_models.push_back(model);
    m_pendingModels.fetch_add(1, std::memory_order_release);
}

// The loader is not cut short: leaving a map right after entering it waits until every far
// model is made.
void CWorld::WaitForModelLoader() {
    if (g_modelLoaderThread.joinable())
        g_modelLoaderThread.join();
    // Cleared only after the join, because the loader walks this list to its end.
    g_farModelList.clear();
    m_pendingModels.store(0, std::memory_order_release);
}

void CWorld::OnProcess() {
    // Without a map there are no models to place, but objects put on it still step.
    const int32_t n = m_ground ? m_pendingModels.load(std::memory_order_acquire) : 0;
    // m_placedModels is the index of the next model to insert: with 40 placed and 3 pending,
    // elements 40, 41 and 42 go in. The count is lowered one at a time rather than set to 0, so
    // models the loader adds meanwhile are kept for the next step.
    for (int32_t k = 0; k < n; ++k) {
        InsertIntoSceneTree(m_models[size_t(m_placedModels)]);
        m_pendingModels.fetch_sub(1, std::memory_order_relaxed);
        ++m_placedModels;
    }
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        CGameObject* object = *it;
        if (const auto next = std::next(it); next != m_objects.end())
            PrefetchObject(*next);
        // A false result means the object has ended: it is taken out of every list that points at
        // it, then deleted.
        if (object->OnProcess()) {
            ++it;
            continue;
        }
        // Only the lists of its own kinds are walked: most objects that end are effects, in none.
        if (auto* actor = dynamic_cast<CGameActor*>(object)) {
            m_actors.Remove(actor);
            if (auto* skill = dynamic_cast<CSkill*>(actor))
                m_skills.remove(skill);
        } else if (auto* item = dynamic_cast<CItem*>(object)) {
            m_items.remove(item);
        }
        if (object == m_player)
            m_player = nullptr;
        delete object;
        it = m_objects.erase(it);
    }
}

void CWorld::RenderObjects(const Matrix& viewMatrix) {
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (const auto next = std::next(it); next != m_objects.end())
            PrefetchObject(*next);
        (*it)->Render(viewMatrix);
    }
}

void CWorld::ReleaseMap() {
    // The order is fixed: the loader still writes to m_models and the instance room, so it is
    // joined first. The tree goes before the models its leaves point at, the instances before the
    // room they were built in, and the model shading lets go of the ground before that is deleted.
    WaitForModelLoader();
    DeleteSceneTree();
    DeleteAllObjects();
    for (C3dModelInstance* m : m_models)
        delete m;
    m_models.clear();
    m_instanceRoom.Release();
    m_placedModels = 0;
    if (m_ground) {
        UseGroundForModelShade(nullptr);
        delete m_ground;
        m_ground = nullptr;
    }
    m_attr = nullptr;
    m_storedTree = nullptr;
}

void CWorld::Unload() {
    ReleaseMap();
    ReleaseResources();
    // Comes after the world has dropped its references; before that, this map's resources would
    // still count as in use.
    GetResMgr().UnloadUnused();
    g_textureCache.PurgeUnused();
}

// Dead bodies have given their ids up to the actors that may come with them.
CGameActor* CWorld::GetActor(uint32_t id) const {
    return m_actors.Find(id);
}

CItem* CWorld::GetItem(uint32_t id) const {
    for (CItem* i : m_items)
        if (i->m_objectId == id)
            return i;
    return nullptr;
}

CSkill* CWorld::GetSkill(uint32_t id) const {
    for (CSkill* s : m_skills)
        if (s->m_objectId == id)
            return s;
    return nullptr;
}

// Does nothing for an object that is not in m_objects. The lists by kind are not touched here, so
// RemoveActor, RemoveItem and RemoveSkill take the object out of theirs first. The mode is told
// while the pointer is still valid.
void CWorld::DeleteObject(CGameObject* object) {
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it == m_objects.end())
        return;
    if (object == m_player)
        m_player = nullptr;
    if (m_mode)
        m_mode->ForgetObject(object);
    delete object;
    m_objects.erase(it);
}

bool CWorld::RemoveActor(uint32_t id) {
    CGameActor* actor = m_actors.Find(id);
    if (!actor)
        return false;
    m_actors.erase(std::find(m_actors.begin(), m_actors.end(), actor));
    DeleteObject(actor);
    return true;
}

bool CWorld::RemoveItem(uint32_t id) {
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [id](const CItem* i) { return i->m_objectId == id; });
    if (it == m_items.end())
        return false;
    CItem* item = *it;
    m_items.erase(it);
    DeleteObject(item);
    return true;
}

bool CWorld::RemoveSkill(uint32_t id) {
    auto it = std::find_if(m_skills.begin(), m_skills.end(),
                           [id](const CSkill* s) { return s->m_objectId == id; });
    if (it == m_skills.end())
        return false;
    CSkill* skill = *it;
    m_skills.erase(it);
    DeleteObject(skill);
    return true;
}

void CWorld::DeleteAllObjects() {
    for (CGameObject* object : m_objects)
        delete object;
    m_objects.clear();
    m_player = nullptr;
    if (m_mode)
        m_mode->ForgetAllObjects();
    // These lists hold the objects just deleted, so they are emptied without deleting anything
    // again.
    m_actors.clear();
    m_items.clear();
    m_skills.clear();
    EffectServices().DeleteAll();
}

void CWorld::CreateMapObjects() {
    auto* rsw = dynamic_cast<C3dWorldRes*>(GetResMgr().GetRes(WorldFileName(m_mode)));
    if (!rsw)
        return;
    CEffectServices& effects = EffectServices();
    for (const WorldEffectRecord& source : rsw->m_effects) {
        const int type = source.EffectType();
        // Types the effect services know become effects at once; for others a maker joins
        // m_objects and steps with the rest. It gets the address of its record, which stays valid
        // while the world holds the resource.
        if (effects.HasEffectType(type)) {
            const Vector3d p = source.Position();
            effects.CreateEffect(0, type, p.x, p.y, p.z, 0);
            continue;
        }
        auto* maker = new CEffectMaker;
        maker->SendMsg(nullptr, CEffectMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&source), 0,
                       0);
        m_objects.push_back(maker);
    }
    effects.LoadEmitterInfo(true);
    if (g_isSoundReady)
        for (const WorldSoundRecord& source : rsw->m_sounds) {
            auto* maker = new CSoundMaker;
            maker->SendMsg(nullptr, CSoundMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&source),
                           0, 0);
            m_objects.push_back(maker);
        }
}

void CWorld::CreatePlayer() {
    // m_objects owns the player like any other object; m_player is a shortcut that is reset
    // wherever the object is deleted.
    m_player = new CPlayer;
    m_objects.push_back(m_player);
}

void CWorld::DeleteSceneTree() {
    m_root.DeleteChildren();
}

void CWorld::InsertIntoSceneTree(C3dModelInstance* model) {
    // The box is read just below, so a model with a changed placement gets its matrix brought up
    // to date first.
    if (model->m_dirty)
        model->UpdateMatrix();
    const SeparatingAxes axes = AxesOf(model->m_box);
    // The axes are worked out once and reused down the tree. A model that overlaps several
    // children goes into each of them, so one model can sit in many leaves.
    for (auto& child : m_root.children)
        if (child && BoxOverlapsOrientedBox(child->boxMin, child->boxMax, axes))
            child->InsertModel(model, 1, axes);
}

void CWorld::BuildSceneTree() {
    DeleteSceneTree();
    if (!m_ground)
        return;
    const float w = float(m_ground->m_width), h = float(m_ground->m_height);
    const float s = m_ground->m_cellSize;
    // The map is centred on the origin and its far sides are drawn in by one unit: 100 cells of
    // size 10 reach from -500 to 499.
    m_root.boxMin.x = -w * s / 2.0f;
    m_root.boxMax.x = w * s / 2.0f - 1.0f;
    m_root.boxMin.z = -h * s / 2.0f;
    m_root.boxMax.z = h * s / 2.0f - 1.0f;
    m_root.centre.x = 0.0f;
    m_root.centre.z = 0.0f;
    m_root.Build(0);
    // Models can go in only after Build has made the children.
    for (C3dModelInstance* model : m_models)
        InsertIntoSceneTree(model);
    m_root.SetGroundRects(m_ground, 0);
    m_root.SetAttrRects(m_attr, 0);
    if (m_storedTree) {
        // Stored boxes are copied over the built ones, with the end of the array passed as the
        // limit, and the height computation below is skipped.
        const StoredTreeNode* cursor = m_storedTree->data();
        m_root.CopyBoxes(0, cursor, cursor + m_storedTree->size());
        return;
    }
    m_root.dirty = 0;
    for (auto& child : m_root.children)
        if (child && child->dirty)
            child->ComputeHeights(1);
}

// Visits the models in the leaf under (x, z) that have volume boxes and block type 0, until visit
// returns true; the result says whether one did. A root without a first child means that no tree
// is built, and nothing is visited.
template <class Visit> bool CWorld::ForVolumeModels(float x, float z, Visit visit) {
    if (!m_root.children[0])
        return false;
    for (C3dModelInstance* model : m_root.FindLeaf(x, z))
        if (!model->m_volumeBoxes.empty() && model->m_blockType == 0)
            if (visit(model))
                return true;
    return false;
}

float CWorld::GetHeightAt(const Vector3d& point) {
    if (!m_attr)
        return 0.0f;
    float height = m_attr->GetHeight(point.x, point.z);
    // A point exactly at terrain height keeps that height. Otherwise the visitor returns false for
    // each model, so that all of the leaf's volumes are considered and not just the first.
    if (height != point.y)
        ForVolumeModels(point.x, point.z, [&](C3dModelInstance* model) {
            model->GetVolumeHeight(point, height);
            return false;
        });
    return height;
}

// Returns 1 for a point below the terrain (y grows downward, so the terrain value is the smaller
// one), 2 for one inside a model's volume, and 0 for neither or without a map.
int CWorld::ClassifyPointByModels(float x, float y, float z) {
    if (!m_attr)
        return 0;
    if (m_attr->GetHeight(x, z) < y)
        return 1;
    Vector3d p{x, y, z};
    return ForVolumeModels(x, z, [&](C3dModelInstance* m) { return m->IsInsideVolume(p); }) ? 2 : 0;
}

int CWorld::ClassifyPoint(float x, float y, float z) {
    if (!m_attr)
        return 0;
    const int32_t type = m_attr->GetCellType(x, z);
    // Cell types 1 to 5 become 3 to 7, clear of the 0 to 2 that the model test returns: type 1
    // gives 3. They win over the model test.
    if (type >= 1 && type <= 5)
        return type + 2;
    return ClassifyPointByModels(x, y, z);
}

void CWorld::PlacePointOnModel(Vector3d& point) {
    if (!m_attr)
        return;
    ForVolumeModels(point.x, point.z, [&](C3dModelInstance* m) {
        if (!m->IsInsideVolume(point))
            return false;
        // The first volume that contains the point moves it and ends the search.
        m->PushOutOfVolume(point);
        return true;
    });
}

void CWorld::PushOffCellEdge(Vector3d& point) const {
    if (!m_attr || m_attr->m_cellSize <= 0)
        return;
    const float c = float(m_attr->m_cellSize);
    // Distance to the nearer border and the coordinate half a unit beyond it.
    auto beyond = [c](float v, float& distance) {
        // The added 10000 keeps the remainder positive for negative coordinates. With c = 5, v =
        // 12 gives r = 2, distance 2 and 9.5; v = -1 gives r = 4, distance 1 and 0.5.
        const float r = std::fmod(v + 10000.0f, c);
        if (r < c - r) {
            distance = r;
            return v - r - 0.5f;
        }
        distance = c - r;
        return v + (c - r) + 0.5f;
    };
    float dx = 0.0f, dz = 0.0f;
    const float nx = beyond(point.x, dx), nz = beyond(point.z, dz);
    // The nearer border is tried first; if the cell beyond it is blocked, the point crosses the
    // border on the other axis instead.
    const bool alongX = dx <= dz;
    Vector3d moved = point;
    if (alongX)
        moved.x = nx;
    else
        moved.z = nz;
    if (m_attr->GetCellType(moved.x, moved.z) == kBlockedCell) {
        moved = point;
        // Equal distances try x twice.
        if (!alongX || dx == dz)
            moved.x = nx;
        else
            moved.z = nz;
    }
    point = moved;
}

void CWorld::WorldToCell(float x, float z, int32_t& cx, int32_t& cy) const {
    if (!m_attr || m_attr->m_cellSize == 0) {
        cx = cy = 0;
        return;
    }
    // Positions come from files and packets: one that is not a number or lies beyond any map
    // is held off every map before it becomes an integer.
    constexpr float kOffEveryMap = 1e9f;
    // The world's origin is the middle of the grid: with a width of 100 and cells of 5, x = 12
    // gives 2 + 50 = 52.
    cx = int32_t(HeldFileFloat(x, kOffEveryMap, kOffEveryMap)) / m_attr->m_cellSize +
         m_attr->m_width / 2;
    cy = int32_t(HeldFileFloat(z, kOffEveryMap, kOffEveryMap)) / m_attr->m_cellSize +
         m_attr->m_height / 2;
}

void CWorld::CellCorner(int32_t cx, int32_t cy, float& x, float& z) const {
    if (!m_attr) {
        x = z = 0.0f;
        return;
    }
    // Gives the cell's corner with the lowest x and z: column 52 of 100 with cells of 5 lies at x
    // = 10.
    x = float((cx - m_attr->m_width / 2) * m_attr->m_cellSize);
    z = float((cy - m_attr->m_height / 2) * m_attr->m_cellSize);
}

void CWorld::CellToWorldF(float fx, float fy, float& x, float& z) const {
    if (!m_attr) {
        x = z = 0.0f;
        return;
    }
    // Fractions reach inside a cell: with a width of 100 and cells of 5, 52.5 gives 12.5, the
    // middle of column 52.
    x = (fx - float(m_attr->m_width) * 0.5f) * float(m_attr->m_cellSize);
    z = (fy - float(m_attr->m_height) * 0.5f) * float(m_attr->m_cellSize);
}
