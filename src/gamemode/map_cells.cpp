// Cells of the current map and world positions, the stepping of followers over free cells, the
// mini-map triangle, the click marker and the launching of an effect from one object to
// another.

#include <algorithm>
#include <cmath>

#include "actors/game_actor.h"
#include "actors/mouse_pointer.h"
#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "effects/particles/effect.h"
#include "effects/particles/effect_mgr.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "render/device/render_types.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "world/world.h"

namespace {

// Tried in this order around a blocked cell.
constexpr int32_t kNeighbours[8][2] = {{1, 0},  {1, 1},   {1, -1}, {-1, 0},
                                       {-1, 1}, {-1, -1}, {0, 1},  {0, -1}};

// One particle effect always comes with a second one.
constexpr int kPairedEffect = 539;
constexpr int kSecondOfPair = 980;

// Gives null both for a missing world and for a world without attributes, so callers need one test
// for the two cases.
const C3dAttr* Attr(const CWorld* world) {
    return world ? world->m_attr : nullptr;
}

// Positions come from packets and files: one that is not a number or lies beyond any map is
// held off every map before it becomes an integer.
double HeldCellCoordinate(double f) {
    // The bound of 1e9 fits an int32_t, so the later cast is defined. NaN and either infinity all
    // become +1e9.
    return std::isfinite(f) ? std::clamp(f, -1e9, 1e9) : 1e9;
}

// The first free neighbour of the cell in the fixed order, written back; when none is free the
// last one tried stays.
void TakeFreeNeighbour(const CGameMode& mode, int32_t& cellX, int32_t& cellY) {
    // The outputs are overwritten on each try, so the offsets must be added to a saved start or
    // they would pile up.
    const int32_t startX = cellX, startY = cellY;
    for (const auto& n : kNeighbours) {
        cellX = startX + n[0];
        cellY = startY + n[1];
        if (!mode.IsCellBlocked(cellX, cellY))
            return;
    }
}

} // namespace

void CGameMode::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const {
    int32_t subX = 0, subY = 0;
    WorldToSubCell(x, z, cellX, cellY, subX, subY);
}

void CGameMode::WorldToSubCell(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX,
                               int32_t& subY) const {
    const C3dAttr* attr = Attr(m_world.get());
    // The cell size is a divisor below, so zero is turned away together with missing attributes.
    if (!attr || attr->m_cellSize == 0) {
        cellX = cellY = subX = subY = 0;
        return;
    }
    auto axis = [&](float v, int32_t cells, int32_t& cell, int32_t& sub) {
        const double f =
            HeldCellCoordinate(double(cells / 2) + double(v) / double(attr->m_cellSize));
        // Rounding down, not toward zero, keeps positions before the map's edge out of cell 0:
        // -0.4 becomes cell -1 with sub-cell 9.
        const double floored = std::floor(f);
        cell = int32_t(floored);
        // The remainder keeps the result in 0 to 15 even if the subtraction rounds to a full 1.0,
        // which would give 16.
        sub = int32_t(std::fmod(std::floor((f - floored) * 16.0), 16.0));
    };
    axis(x, attr->m_width, cellX, subX);
    axis(z, attr->m_height, cellY, subY);
}

void CGameMode::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const {
    const C3dAttr* attr = Attr(m_world.get());
    if (!attr) {
        x = z = 0.0f;
        return;
    }
    const float s = float(attr->m_cellSize);
    // The added half cell gives the cell's middle: cell 102 of a map 200 wide with cell size 5
    // becomes 5 * 2 + 2.5 = 12.5.
    x = s * (float(cellX) - float(attr->m_width) * 0.5f) + s / 2.0f;
    z = s * (float(cellY) - float(attr->m_height) * 0.5f) + s / 2.0f;
}

void CGameMode::SubCellToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& x,
                               float& z) const {
    const C3dAttr* attr = Attr(m_world.get());
    if (!attr) {
        x = z = 0.0f;
        return;
    }
    const float s = float(attr->m_cellSize);
    // No half step is added here, so the result is the low corner of the sub-cell: cell 102,
    // sub-cell 6 gives 10 + 1.875 = 11.875.
    x = (float(cellX) - float(attr->m_width) * 0.5f) * s + s * float(subX) / 16.0f;
    z = (float(cellY) - float(attr->m_height) * 0.5f) * s + s * float(subY) / 16.0f;
}

void CGameMode::GetPlayerCell(int32_t& cellX, int32_t& cellY) const {
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) {
        // Without a player the answer is cell (0, 0), which a caller can't tell from a real
        // position there.
        cellX = cellY = 0;
        return;
    }
    WorldToCell(player->m_pos.x, player->m_pos.z, cellX, cellY);
}

int CGameMode::GetCellType(int32_t cellX, int32_t cellY) const {
    const C3dAttr* attr = Attr(m_world.get());
    const AttrCell* cell = attr ? attr->GetCell(cellX, cellY) : nullptr;
    // A cell that the attributes don't supply reads as type 1, the same as when there are no
    // attributes.
    return cell ? cell->type : 1;
}

bool CGameMode::IsCellBlocked(int32_t cellX, int32_t cellY) const {
    const C3dAttr* attr = Attr(m_world.get());
    // With no attributes every cell counts as blocked, so a search for a free neighbour then ends
    // on its last offset.
    return !attr || !attr->IsWalkable(cellX, cellY);
}

bool CGameMode::IsWithinCells(int x1, int y1, int x2, int y2, int range) {
    // Wide values come from packets; the distance is taken without overflow.
    const int64_t dx = int64_t(x1) - x2, dy = int64_t(y1) - y2;
    // The area is a square with its edge included: at range 2 from (10, 10), (12, 12) is within
    // and (13, 10) is not.
    return std::abs(dx) <= range && std::abs(dy) <= range;
}

// Steps from the origin toward the point, then settles on a free cell. Only the eight adjacent
// cells are tried, so the result can still be blocked.
void CGameMode::FindFreeCellToward(float x, float z, float originX, float originZ, int cells,
                                   int32_t& cellX, int32_t& cellY) const {
    const float dx = x - originX, dz = z - originZ;
    const float length = std::sqrt(dx * dx + dz * dz);
    float px = originX, pz = originZ;
    // Standing on the point there is no direction to step along.
    if (length > 0.0f) {
        // The reach isn't limited by the distance, so a near point is overshot. For origin (0, 0),
        // point (30, 40) and 2 cells, the length is 50, the reach 10 and the result (6, 8).
        const float reach = float(cells) * 5.0f;
        px += dx / length * reach;
        pz += dz / length * reach;
    }
    WorldToCell(px, pz, cellX, cellY);
    if (IsCellBlocked(cellX, cellY))
        TakeFreeNeighbour(*this, cellX, cellY);
}

// Draws an equilateral triangle pointing up, with (x, y) at its centroid: size 10 puts the tip 20
// above, the base 10 below and the base corners about 17.3 to each side.
void CGameMode::DrawTriangle(float x, float y, float size, uint32_t colour) {
    if (!g_renderer)
        return;
    RenderQuad* quad = g_renderer->AllocQuad();
    if (!quad)
        return;
    constexpr float kRhw = 0.0999f;
    constexpr float kRoot3 = 1.7320508f;
    // The fourth corner repeats the second, so the strip covers just the triangle.
    const float xs[4] = {x, x - kRoot3 * size, x + kRoot3 * size, x - kRoot3 * size};
    const float ys[4] = {y - 2.0f * size, y + size, y + size, y + size};
    const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float depth = RhwToDepth(kRhw);
    for (int k = 0; k < 4; ++k) {
        TLVertex& v = quad->quad[k];
        v.x = xs[k];
        v.y = ys[k];
        v.z = depth;
        v.rhw = kRhw;
        v.diffuse = colour;
        v.u = us[k];
        v.v = vs[k];
    }
    // The vertices are written into the quad's own storage, so it keeps no pointer to this
    // function's local arrays.
    quad->vertices = quad->quad;
    quad->vertexCount = 4;
    quad->primitiveType = gpu::PT_TRIANGLESTRIP;
    quad->indexCount = 0;
    quad->texture = &g_blankTexture;
    g_renderer->AddPoly(quad, PF_BLENDED | PF_NO_DEPTH_TEST);
}

void CGameMode::ShowMousePointerAt(float x, float z, int highlight) {
    if (!m_mousePointer)
        return;
    // This array lives only until the function returns, so the receiver must take the values
    // during the message.
    const float point[2] = {x, z};
    m_mousePointer->SendMsg(nullptr, CMousePointer::kMsgPlace, reinterpret_cast<intptr_t>(point),
                            highlight, 0, 0);
}

// An effect type known to the manager is created there with both actor ids; any other id is
// started by the source actor and aimed by message. Once the manager knows the type, a failed
// creation returns false without trying the second way.
bool CGameMode::LaunchEffectToTarget(int effectId, CGameActor* source, CGameActor* target,
                                     int preset) {
    if (!source || !target)
        return false;
    const Vector3d& from = source->m_pos;
    const int sourceId = int(source->m_gid), targetId = int(target->m_gid);
    if (g_effectMgr && g_effectMgr->HasEffectType(effectId)) {
        CEffect* effect =
            g_effectMgr->CreateEffect(sourceId, effectId, from.x, from.y, from.z, targetId);
        if (!effect)
            return false;
        // A preset of -1 leaves the effect's own count alone; the second effect of a pair never
        // receives the preset.
        if (preset != -1)
            effect->m_count = preset;
        if (effectId == kPairedEffect)
            g_effectMgr->CreateEffect(sourceId, kSecondOfPair, from.x, from.y, from.z, targetId);
        return true;
    }
    CVelEffect* effect = source->StartEffectById(effectId, 0, 0, 0, 0);
    if (!effect)
        return false;
    // The aim is a copy of the target's position at launch, so later movement of the target
    // doesn't change these values.
    const float aim[3] = {target->m_pos.x, target->m_pos.y, target->m_pos.z};
    effect->SendMsg(nullptr, kEffectMsgSetTarget, reinterpret_cast<intptr_t>(aim), 0, 0, 0);
    if (preset != -1)
        effect->SendMsg(nullptr, kEffectMsgCount, preset, 0, 0, 0);
    return true;
}
