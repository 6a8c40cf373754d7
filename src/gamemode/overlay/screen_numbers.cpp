// The numbers drawn over the world: skill levels at the cursor, ranks, timers, the dragged icon.

#include <algorithm>
#include <string>

#include "actors/player.h"
#include "app/frame_res.h"
#include "app/mouse_device.h"
#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

// Draws numbers and small pictures at screen coordinates, using sprites whose resources SpriteFont
// keeps between frames. SplitDigits yields digits units first, so its callers lay them out from
// right to left, while TimeGlyphs yields them highest first for a left-to-right row. The timer
// globals are input and output at once: DrawTimeNumbers clears g_isTimerShown when a timer ends
// and writes the remaining g_timerValue back. The time attack overlay borrows the same time
// drawing for its own start time and adds an animation that advances with each picture drawn.
int g_isTimerShown = 0;
int g_timerKind = 0;
// The meaning follows g_timerKind: a length in ms for 0, the clock time of the start for 1, the
// clock time of the end for 2, and the remaining thirtieths of a second for 3.
int g_timerValue = 0;
uint32_t g_rankOneSince = 0;
int g_timeAttackFrame = 0;

namespace {

constexpr const char* kDigitAct = "이팩트\\숫자.act";
constexpr const char* kDigitSpr = "이팩트\\숫자.spr";
constexpr const char* kRankAct = "이팩트\\RankFont.act";
constexpr const char* kRankSpr = "이팩트\\RankFont.spr";
constexpr const char* kTimeAct = "이팩트\\TimeFont.act";
constexpr const char* kTimeSpr = "이팩트\\TimeFont.spr";
constexpr const char* kAttackAct = "이팩트\\TimeAttack.act";
constexpr const char* kAttackSpr = "이팩트\\TimeAttack.spr";
// The glyph after the digits 0 to 9. The rank and time fonts pick a glyph by action, the digit
// font by motion within action 0.
constexpr int kSeparator = 10;
// Resource names are in the archives' code page.
constexpr int kResCodePage = 949;
const char* Res(const char* utf8) {
    return CodePageLiteral(utf8, kResCodePage);
}
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kFaintWhite = 0xFAFFFFFFu;
// Timer kind 3 counts 30 units a second.
constexpr uint32_t kUnitsPerSecond = 30;

// A sprite and its action found by name, looked up again only after the resource manager has
// unloaded something, so that a drawn frame does not build names.
struct SpriteFont {
    const char* act;
    const char* spr;
    const CActRes* actRes = nullptr;
    const CSprRes* sprRes = nullptr;
    uint32_t unloads = ~0u;

    // Call this before each use of the pointers, because an unload may have left them stale. A
    // lookup that fails, or finds a resource of another type, leaves a null pointer, so the next
    // call tries again.
    bool Ready() {
        const uint32_t now = GetResMgr().UnloadCount();
        if (now != unloads || !actRes || !sprRes) {
            actRes = dynamic_cast<const CActRes*>(GetFrameRes(Res(act)));
            sprRes = dynamic_cast<const CSprRes*>(GetFrameRes(Res(spr)));
            unloads = now;
        }
        return actRes && sprRes;
    }
};
SpriteFont g_digitFont{kDigitAct, kDigitSpr};
SpriteFont g_rankFont{kRankAct, kRankSpr};
SpriteFont g_timeFont{kTimeAct, kTimeSpr};
SpriteFont g_attackSprite{kAttackAct, kAttackSpr};

// Up to four digits of a value held to 0..9999, units first; the digit count.
int SplitDigits(int value, int (&digits)[4]) {
    value = std::clamp(value, 0, 9999);
    // Taken before the loop, which divides value away. 305 gives a count of 3 and the digits 5, 0,
    // 3, 0, where the last 0 is padding; 0 still counts as one digit.
    const int count = value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
    for (int i = 0; i < 4; ++i) {
        digits[i] = value % 10;
        value /= 10;
    }
    return count;
}

// The skill level last split, kept between frames.
struct LevelDigits {
    int value = -1;
    int count = 1;
    int digits[4] = {};
};
LevelDigits g_levelDigits;

// The glyphs of a shown time: two digits a unit, a separator between units, highest first.
int TimeGlyphs(uint32_t ms, int (&glyphs)[11]) {
    // 3,723,000 ms is 3723 s, then 62 min 3 s, then 1 h 2 min 3 s, which gives the glyphs 0 1,
    // separator, 0 2, separator, 0 3: eight in all.
    uint32_t seconds = ms / 1000, minutes = 0, hours = 0, days = 0;
    if (seconds >= 60) {
        minutes = seconds / 60;
        seconds %= 60;
    }
    if (minutes >= 60) {
        hours = minutes / 60;
        minutes %= 60;
    }
    if (hours >= 24) {
        days = std::min<uint32_t>(hours / 24, 99);
        hours %= 24;
    }
    uint32_t units[4];
    int shown = 0;
    // Once a higher unit is shown, the lower ones stay even at 0, so a full hour reads 01 00 00.
    // Four units of two digits and three separators make the 11 glyphs the array holds.
    if (days > 0)
        units[shown++] = days;
    if (days > 0 || hours > 0)
        units[shown++] = hours;
    if (days > 0 || hours > 0 || minutes > 0)
        units[shown++] = minutes;
    units[shown++] = seconds;
    int n = 0;
    for (int i = 0; i < shown; ++i) {
        if (i > 0)
            glyphs[n++] = kSeparator;
        glyphs[n++] = int(units[i] / 10 % 10);
        glyphs[n++] = int(units[i] % 10);
    }
    return n;
}

// The own PvP rank and the number ranked, which the rank packets leave on the player (message
// 114); none without a player.
struct OwnRank {
    int rank = 0;
    int total = 0;
};
OwnRank OwnRankOf(const CWorld* world) {
    const CPlayer* player = world ? world->m_player : nullptr;
    if (!player)
        return {};
    return {player->m_markCount, int(player->m_markValue)};
}

} // namespace

void CGameMode::DrawSkillLevelDigits() {
    if (m_skillUseState == 0 || m_skillUseLevel == 0)
        return;
    if (m_skillUseLevel != g_levelDigits.value) {
        g_levelDigits.value = m_skillUseLevel;
        g_levelDigits.count = SplitDigits(m_skillUseLevel, g_levelDigits.digits);
    }
    const float x0 = float(g_mouse.m_x) + m_cursorOffsetX + 24.0f;
    const float y = float(g_mouse.m_y) + m_cursorOffsetY;
    const int count = g_levelDigits.count;
    if (!g_digitFont.Ready())
        return;
    // Level 10 is stored as 0, 1: the 0 goes to x0 + 16 and the 1 to x0, so the number starts at
    // x0 whatever its length.
    for (int i = 0; i < count; ++i)
        DrawSprite(x0 + float(16 * (count - 1 - i)), y, g_digitFont.actRes, g_digitFont.sprRes, 0,
                   g_levelDigits.digits[i], 2.0f, 0, kFaintWhite);
}

void CGameMode::DrawRankNumbers() {
    const OwnRank own = OwnRankOf(m_world.get());
    if (own.rank <= 0 || own.total <= 0)
        return;
    if (!g_rankFont.Ready())
        return;
    const CActRes* act = g_rankFont.actRes;
    const CSprRes* spr = g_rankFont.sprRes;
    int w = 0, h = 0;
    GetScreenSize(w, h);
    int digits[4];
    const int totalCount = SplitDigits(own.total, digits);
    // The total grows to the right of the separator and the rank to its left. A total of 120 puts
    // its units at w - 5, its tens at w - 30 and its hundreds at w - 55, next to the separator at
    // w - 80.
    for (int i = 0; i < totalCount; ++i)
        DrawSprite(float(w - 80 + 25 * totalCount - 25 * i), float(h - 30), act, spr, digits[i], 0,
                   1.0f, 0, kWhite);
    DrawSprite(float(w - 80), float(h - 40), act, spr, kSeparator, 0, 1.0f, 0, kWhite);
    const int rankCount = SplitDigits(own.rank, digits);
    for (int i = 0; i < rankCount; ++i)
        DrawSprite(float(w - 105 - 25 * i), float(h - 50), act, spr, digits[i], 0, 1.0f, 0, kWhite);
}

void CGameMode::DrawTimeNumbers() {
    // Only this form asks g_isTimerShown; the time attack overlay calls the other one directly and
    // so draws without it.
    if (g_isTimerShown)
        DrawTimeNumbers(uint32_t(g_timerValue), g_timerKind);
}

void CGameMode::DrawTimeNumbers(uint32_t value, int kind) {
    const uint32_t now = platform::timeGetTime();
    int glyphs[11];
    int count = 0;
    switch (kind) {
    case 0:
        // 0 means that the five seconds have not begun. It is put back when they are over, so that
        // the next timer of this kind gets its full time.
        if (m_timerShowStart == 0)
            m_timerShowStart = now;
        if (now - m_timerShowStart > 5000) {
            m_timerShowStart = 0;
            g_isTimerShown = 0;
        }
        count = TimeGlyphs(value, glyphs);
        break;
    case 1:
        if (value == 0)
            g_isTimerShown = 0;
        // The unsigned difference stays right when the clock wraps: a start of 0xFFFFFF00 and a
        // now of 0x100 give 512 ms.
        count = TimeGlyphs(now - value, glyphs);
        break;
    case 2: {
        // The end has come once now reaches it; a past end shows zero, never a wrapped time.
        const bool ended = int32_t(value - now) <= 0;
        if (ended)
            g_isTimerShown = 0;
        count = TimeGlyphs(ended ? 0 : value - now, glyphs);
        break;
    }
    case 3: {
        // Counted down by the time gone, not by the frames drawn.
        if (m_timerFrameTime == 0)
            m_timerFrameTime = now;
        // 50 ms make 1 unit, and the base time then moves on by 33 ms, not 50. The 17 ms left over
        // count towards the next frame; setting the base to now would lose them and slow the
        // timer.
        const uint32_t units = (now - m_timerFrameTime) * kUnitsPerSecond / 1000;
        if (units > 0) {
            m_timerFrameTime += units * 1000 / kUnitsPerSecond;
            // Written back because the next frame starts from the global again.
            g_timerValue = std::max(0, int(value) - int(units));
            value = uint32_t(g_timerValue);
        }
        const int seconds = std::clamp(int(value) / int(kUnitsPerSecond), 0, 9999);
        // Whole seconds decide the end, so the timer stops with fewer than 30 units left. Clearing
        // the base time keeps the next countdown from charging the pause between the two.
        if (seconds == 0) {
            g_isTimerShown = 0;
            m_timerFrameTime = 0;
        }
        glyphs[0] = seconds / 10 % 10;
        glyphs[1] = seconds % 10;
        count = 2;
        break;
    }
    default:
        return;
    }
    if (!g_timeFont.Ready())
        return;
    int w = 0, h = 0;
    GetScreenSize(w, h);
    // Each glyph takes 40 pixels. Five glyphs are 200 wide and start 100 left of the middle.
    const int x0 = w / 2 - count * 40 / 2;
    for (int i = 0; i < count; ++i)
        DrawSprite(float(x0 + 40 * i), 40.0f, g_timeFont.actRes, g_timeFont.sprRes, glyphs[i], 0,
                   1.0f, 0, kWhite);
}

void CGameMode::DrawTimeAttackOverlay() {
    const OwnRank own = OwnRankOf(m_world.get());
    if (own.total <= 1 || own.rank != 1)
        return;
    DrawTimeNumbers(g_rankOneSince, 1);
    // Reaching rank 1 anew plays the animation again.
    if (g_rankOneSince != m_timeAttackSince) {
        // Remembering the start last seen makes the reset happen once for each new start, not on
        // every frame.
        m_timeAttackSince = g_rankOneSince;
        g_timeAttackFrame = 0;
    }
    if (g_rankOneSince != 0 && platform::timeGetTime() - g_rankOneSince < 3000)
        DrawTimeAttack();
}

void CGameMode::DrawTimeAttack() {
    if (!g_attackSprite.Ready() || g_timeAttackFrame < 0)
        return;
    const CActRes* act = g_attackSprite.actRes;
    const CSprRes* spr = g_attackSprite.sprRes;
    // Each motion lasts three draws: counter values 0 to 2 show motion 0 and 7 shows motion 2.
    // Past the last motion the counter stands still until the overlay resets it.
    const int frame = g_timeAttackFrame / 3;
    if (frame >= act->GetMotionCount(0))
        return;
    int w = 0, h = 0;
    GetScreenSize(w, h);
    const SprFrame* first = spr->GetFrame(0, 0);
    if (!first)
        first = spr->GetFrame(1, 0);
    // The width serves only to centre the picture; without a frame its anchor is the middle of the
    // screen.
    const int pictureWidth = first ? first->width : 0;
    DrawSprite(float(w / 2 - pictureWidth / 2), 120.0f, act, spr, 0, frame, 1.0f, 0, kWhite);
    ++g_timeAttackFrame;
}

void CGameMode::DrawDragIcon() {
    if (m_dragInfo.kind == 0)
        return;
    if (UIWindow* countWnd = g_windowMgr.GetWindow(kItemDropCntWnd); countWnd && countWnd->m_show)
        return;
    // A drag without a resource name has no icon, so drawing ends the drag here.
    if (m_dragInfo.resName.empty()) {
        ClearDragInfo();
        return;
    }
    const std::string act = m_dragInfo.resName + ".act";
    const std::string spr = m_dragInfo.resName + ".spr";
    DrawSprite(float(g_mouse.m_x), float(g_mouse.m_y), act.c_str(), spr.c_str(), 0, 0, 1.0f, 0,
               kFaintWhite);
}

void CGameMode::ClearDragInfo() {
    m_dragInfo = GameDragInfo{};
}

std::string CGameMode::GetDragItemName() const {
    // Kind 2 looks the item up by its index at the time of the call, and an item id of 0 gives an
    // empty name. Other kinds use the text stored with the drag.
    if (m_dragInfo.kind == 2) {
        const ItemInfo item = g_session.GetEquipItem(m_dragInfo.itemIndex);
        return item.GetItemId() != 0 ? item.GetDisplayName() : std::string();
    }
    return m_dragInfo.idText;
}
