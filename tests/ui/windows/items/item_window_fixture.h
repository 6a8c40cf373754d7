#pragma once
// A game mode that notes every mode message the item windows send, with its values, and ends the
// drag on MM_CANCEL_DRAG as the game does; and a window test that installs it as the current
// mode.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "support/ui_pictures.h"

struct ModeCall {
    int message;
    intptr_t a, b;
    bool operator==(const ModeCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ModeCall& call) {
    return out << "{" << call.message << ", " << call.a << ", " << call.b << "}";
}

// A drag record of an item as a window starts it: kind, inventory index, count, the caller's
// value and the item's id text.
inline GameDragInfo ItemDrag(int kind, int index, int count, int extra = -1,
                             const char* idText = "501") {
    GameDragInfo d;
    d.kind = kind;
    d.itemIndex = index;
    d.count = count;
    d.extra = extra;
    d.identified = 1;
    d.idText = idText;
    return d;
}
class RecordingGameMode : public CGameMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        m_calls.push_back({message, a, b});
        if (message == MM_CANCEL_DRAG)
            ClearDragInfo();
        return 0;
    }
    // The calls other than the drag's end.
    std::vector<ModeCall> Moves() const {
        std::vector<ModeCall> moves;
        for (const ModeCall& call : m_calls)
            if (call.message != MM_CANCEL_DRAG)
                moves.push_back(call);
        return moves;
    }
    int Cancels() const {
        int n = 0;
        for (const ModeCall& call : m_calls)
            n += call.message == MM_CANCEL_DRAG;
        return n;
    }
    std::vector<ModeCall> m_calls;
};

class ItemWindowTest : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        g_windowMgr.SetSize(640, 480);
        m_saved = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
    }
    void TearDown() override {
        g_modeMgr.m_curMode = m_saved;
        g_session.m_inventoryItems.clear();
        g_session.m_storageItems.clear();
        UIPictureTest::TearDown();
    }
    void Drag(int kind, int index, int count, const char* idText = "501") {
        m_mode.m_dragInfo = ItemDrag(kind, index, count, -1, idText);
    }
    RecordingGameMode m_mode;
    CMode* m_saved = nullptr;
};
