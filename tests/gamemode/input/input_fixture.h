#pragma once
// The game mode on the fixture map with a player who notes the intentions the mouse rules give
// it, the modifier keys through the key seam, the mouse buttons set per step, and actors and
// items made in the world that file their own pick records under the mouse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "actors/actor_messages.h"
#include "actors/item.h"
#include "actors/npc.h"
#include "actors/pc.h"
#include "actors/player.h"
#include "app/mouse_device.h"
#include "files/altitude.h"
#include "gamemode/input/input_keys.h"
#include "platform/win32_defs.h"
#include "platform/window/mouse.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/zone_map_mode_test.h"
#include "world/view.h"
#include "world/world.h"

struct PlayerMsg {
    int message;
    intptr_t a, b, c;
    bool operator==(const PlayerMsg&) const = default;
};

// The intentions are noted, not carried out, so that a test reads exactly what each rule asked.
class RecordingPlayer : public CPlayer {
public:
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        static const std::set<int> kNoted = {kMsgAttack,      kMsgActionEnded, kMsgTurnToCell,
                                             kMsgMoveToCell,  kMsgPickUp,      kMsgSkillOnActor,
                                             kMsgSkillOnCell, kMsgSkillLevel,  kMsgSkillOnObject};
        if (!kNoted.count(message))
            return CPlayer::SendMsg(sender, message, a, b, c, d);
        msgs.push_back({message, a, b, c});
        return 0;
    }
    std::vector<PlayerMsg> msgs;
};

// The mouse device reading the events a test queues, as the system mouse reads the window's.
class QueueMouse : public platform::MouseDevice {
public:
    explicit QueueMouse(platform::MouseEventQueue* queue) : m_queue(queue) {}
    bool SetExclusive(bool) override { return true; }
    bool Acquire() override { return true; }
    void Unacquire() override {}
    bool GetState(platform::MouseReading& out) override {
        out = m_queue->Take();
        return true;
    }

private:
    platform::MouseEventQueue* m_queue;
};

inline std::set<int>& HeldKeys() {
    static std::set<int> keys;
    return keys;
}
inline int16_t ReadHeldKey(int vk) {
    return HeldKeys().count(vk) ? int16_t(0x8000) : 0;
}

class InputModeTest : public ZoneMapModeTest {
protected:
    static constexpr uint32_t kPlayerId = 777;

    void BeforeZoneEntry() override {
        m_map.cells = 6; // a 12 x 12 altitude grid
        WriteMapFixture(m_folder->root, m_map);
        g_session.m_accountId = kPlayerId;
        g_session.SetMapPosition(5, 5, 0);
        HeldKeys().clear();
        input::g_keyStateReader = ReadHeldKey;
        BeforeInputEntry();
    }
    void AfterZoneExit() override {
        input::g_keyStateReader = nullptr;
        HeldKeys().clear();
        g_session.m_accountId = 0;
        g_mouse.m_leftState = g_mouse.m_rightState = kButtonIdle;
        g_mouse.m_x = g_mouse.m_y = 0;
        g_actorPicker.Clear();
    }
    virtual void BeforeInputEntry() {}

    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CWorld& world = *m_mode->m_world;
        CPlayer* old = world.m_player;
        ASSERT_NE(old, nullptr);
        if (!NotesIntentions()) {
            PlayerCell(5, 5);
            m_mode->m_view->Step();
            return;
        }
        m_player = new RecordingPlayer;
        m_player->m_gid = old->m_gid;
        m_player->m_pos = old->m_pos;
        m_player->m_job = old->m_job;
        for (CGameObject*& object : world.m_objects)
            if (object == old)
                object = m_player;
        world.m_player = m_player;
        delete old;
        PlayerCell(5, 5);
        m_mode->m_view->Step();
    }

    // False keeps the map's own player, who carries the intentions out.
    virtual bool NotesIntentions() const { return true; }
    void PlayerCell(int x, int y) {
        float wx = 0, wz = 0;
        m_mode->CellToWorld(x, y, wx, wz);
        m_mode->m_world->m_player->m_pos.x = wx;
        m_mode->m_world->m_player->m_pos.z = wz;
    }
    void Hold(int vk) { HeldKeys().insert(vk); }
    void Let(int vk) { HeldKeys().erase(vk); }
    void Buttons(int left, int right) {
        g_mouse.m_leftState = left;
        g_mouse.m_rightState = right;
    }
    // Walls of the altitude grid: type 1 or 5 at the cells.
    void Wall(int x, int y, int type = 1) {
        AttrCell* cell = m_mode->m_world->m_attr->GetCell(x, y);
        ASSERT_NE(cell, nullptr);
        cell->type = type;
    }
    // The mouse on a screen point whose pick ray meets the cell; false when none does.
    bool PointAtCell(int cx, int cy) {
        for (int y = 0; y < g_renderer->m_height; y += 2)
            for (int x = 0; x < g_renderer->m_width; x += 2) {
                g_mouse.m_x = x;
                g_mouse.m_y = y;
                int32_t gx = -1, gy = -1;
                if (m_mode->FindGroundCellUnderMouse(gx, gy) && gx == cx && gy == cy)
                    return true;
            }
        return false;
    }
    // An actor of the job in the world at the cell.
    template <class T = CPc> T* MakeActor(uint32_t id, int job, int cx = 6, int cy = 6) {
        auto* actor = new T;
        actor->m_gid = id;
        actor->m_job = job;
        actor->m_cellX = cx;
        actor->m_cellY = cy;
        m_mode->CellToWorld(cx, cy, actor->m_pos.x, actor->m_pos.z);
        m_mode->m_world->m_objects.push_back(actor);
        m_mode->m_world->m_actors.push_back(actor);
        return actor;
    }
    // A ground item entered as its packet enters it, in the world at the cell.
    CItem* MakeItem(uint32_t objectId, int cx = 6, int cy = 6) {
        auto* item = new CItem;
        ItemEntryInfo info;
        std::snprintf(info.itemIdText, sizeof info.itemIdText, "512");
        info.objectId = objectId;
        info.cellX = cx;
        info.cellY = cy;
        info.amount = 1;
        info.identified = 1;
        item->SendMsg(nullptr, AM_ENTER_NEW, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
        m_mode->m_world->m_objects.push_back(item);
        m_mode->m_world->m_items.push_back(item);
        return item;
    }
    // The entry the object's own drawing files with the picker, for a box around the mouse.
    PickEntry* FileUnderMouse(CRenderObject& object) {
        const int x = g_mouse.m_x, y = g_mouse.m_y;
        const std::vector<PickEntry*> before = FiledEntries();
        // A drawn sprite's depth is above 0.
        object.AddPickRect(SpriteBox{x - 5, y - 5, x + 5, y + 5, 0.5f}, float(x), float(y + 5));
        for (PickEntry* e : FiledEntries())
            if (std::find(before.begin(), before.end(), e) == before.end())
                return e;
        return nullptr;
    }
    static std::vector<PickEntry*> FiledEntries() {
        std::vector<PickEntry*> all;
        std::vector<const CActorPickNode*> nodes = {&g_actorPicker};
        while (!nodes.empty()) {
            const CActorPickNode* n = nodes.back();
            nodes.pop_back();
            all.insert(all.end(), n->m_entries.begin(), n->m_entries.end());
            for (const auto& child : n->m_children)
                if (child)
                    nodes.push_back(child.get());
        }
        return all;
    }

    RecordingPlayer* m_player = nullptr;
};
