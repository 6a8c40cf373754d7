// The player's running statuses as a column of icons along the right edge of the screen, each
// with its cool-down wipe, and the place of each status kept for the hover's descriptions. A
// new level on the effect tears the column down and builds it again from the status list.

#include <algorithm>

#include "effects/byid/bursts_tints_and_icons.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/status_icon_places.h"
#include "session/status_timers.h"

namespace status_icon_column {

namespace {

using effect_rows::CallArgs;

constexpr int kColumnEffectId = 164;
// The counter starts over below the effect's lifetime, so the column stays until removed.
constexpr int kFrameWrap = 99999998;
constexpr int kIconGroups = 5;
constexpr uint8_t kStatusIconState = 98;
// A status shown in the place of another.
constexpr int kSharedStatus = 42;
constexpr int kSharedAs = 12;
constexpr float kIconSize = 16.0f;
constexpr int kBottomMargin = 50;
constexpr int kTop = 150;
constexpr int kRowStep = 35;
constexpr int kColumnStep = 45;
constexpr int kRightInset = 32;
constexpr const char* kWipeTexture = "effect\\white02.bmp";

int KeyOf(int statusId) {
    return statusId == kSharedStatus ? kSharedAs : statusId;
}

// Where the next icon goes: down the column, or the top of a new one to the left.
struct Layout {
    int limit;
    int col = 0, y = 0, dx = 0;

    void Next() {
        if (col * kRowStep + kTop < limit) {
            y += kRowStep;
        } else {
            dx -= kColumnStep;
            y = kRowStep;
            col = 0;
        }
    }
};

// False when no icon could be made: it takes no place then.
bool LaunchIcon(CVelEffect& effect, const char* name, int key, Layout& at) {
    CEffectPrim* p = effect_frame::LaunchPrim(effect, 0);
    if (!p)
        return false;
    p->m_flags = 4;
    p->m_curMotion = 0;
    p->m_lifetime = effect_frame::kEndlessLifetime;
    p->m_width = kIconSize;
    p->m_height = kIconSize;
    at.Next();
    p->m_ownerOffset.x = float(g_renderer->m_width + at.dx - kRightInset);
    p->m_ownerOffset.y = float(at.y + kTop);
    p->m_elements[0].state = kStatusIconState;
    p->m_elements[0].heading = int16_t(key);
    const char* const names[2] = {name, kWipeTexture};
    effect_frame::SetPrimTextures(*p, names, 2);
    return true;
}

// Five passes over the statuses, one per icon group, each status placed once in the first group
// that has an icon for it. Statuses come from the server: the column stops at its most icons.
void BuildColumn(CVelEffect& effect) {
    auto& ids = g_session.m_statusIconIds;
    ids = FreeStatusIconPlaces();
    if (!g_renderer)
        return;
    Layout at{g_renderer->m_height - kBottomMargin};
    int count = 0;
    for (int group = 0; group < kIconGroups; ++group) {
        for (const StatusTimer& timer : g_statusTimers) {
            if (count >= kMostIcons)
                return;
            const int key = KeyOf(timer.statusId);
            const char* name = g_session.GetEFSTImgFileName(timer.statusId, group);
            if (!name || std::find(ids.begin(), ids.begin() + count, key) != ids.begin() + count)
                continue;
            if (!LaunchIcon(effect, name, key, at))
                continue;
            ids[size_t(count)] = key;
            ++count;
            ++at.col;
        }
    }
}

bool StatusIconColumn(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == kFrameWrap)
        effect.m_frame = 0;
    if (effect.m_level != 0) {
        effect.m_level = 0;
        effect.m_frame = 0;
        // Every icon is told its owner has gone and ends at its next step.
        effect.HandleMsg(nullptr, CVelEffect::kMsgPrimGone, 100, 0, 0);
    }
    if (effect.m_frame == 0)
        BuildColumn(effect);
    return true;
}

} // namespace

void SetRoutines() {
    effect_rows::OwnRoutine(kColumnEffectId)->fn = &StatusIconColumn;
}

} // namespace status_icon_column
