// The skill window's drawing: frame and bars, the points, the list rows, the tree cells and the
// player's character below the tree.

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/client_locale.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/res_mgr.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/control_support.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/skin_mgr.h"
#include "ui/windows/character/new_skill_list_wnd.h"

namespace {

// Paints the skill window in two forms, a scrolled list and a grid of tree cells. OnDraw lays down
// frame, bars, title and points, then walks the records of m_curTab and draws those inside the
// scrolled view. The small level helpers settle which level a record shows and, set against the
// session's own, in which colour. m_fullRedraw decides whether a tree repaint covers everything or
// just the character box; OnProcess asks for the latter when the animation frame changes.
// Positions are fixed pixel offsets that the mouse code's hit test repeats, so both have to change
// together.
constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kFrameGrey = 0xC3C3C3;
constexpr uint32_t kUnlearned = 0x787878;
constexpr uint32_t kTreeBase = 0x666666;
constexpr uint32_t kChainFill = 0xCCC0FF;
constexpr uint32_t kChainFrame = 0xC1B6FF;
constexpr uint32_t kRaisable = 0xF0C4AF;
constexpr uint32_t kListUseLevel = 0x0000FF;
constexpr uint32_t kListRaised = 0xFF0000;
constexpr uint32_t kTreeUseLevel = 0x7F3CFF;
constexpr uint32_t kTreeRaised = 0xFF3C7F;
constexpr uint32_t kPointsLeft = 0xFF0000;
constexpr int kTitle = 283;
constexpr int kPoints = 284;
constexpr int kPassive = 286;
constexpr int kCharacterAction = 23;
constexpr int kFrameMs = 300;

uint32_t Chip(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(column, row, r, g, b);
    return RGB(r, g, b);
}

CBitmapRes* Bar(const char* utf8) {
    return GetUIBitmap(UIPathText(utf8));
}

CBitmapRes* SkillIcon(const SkillInfo& skill) {
    char path[128];
    g_session.FormatItemBitmapPath(skill.m_name.c_str(), path);
    if (CBitmapRes* icon = GetBitmapAsNamed(path))
        return icon;
    // Static, so the path is converted once, for the first icon that is not found.
    static const std::string fallback = UIPathText("유저인터페이스\\item\\am_berserkpitcher.bmp");
    return GetBitmapAsNamed(fallback);
}

int Width(const char* text) {
    return UIWindow::GetTextWidth(text, 0, 0, 12, false);
}

int Width11(const char* text) {
    return UIWindow::GetTextWidth(text, 0, 0, 11, false);
}

const char* LevelLabel() {
    return g_serviceType == kServiceBrazil ? "Nv :" : "Lv :";
}

} // namespace

// Searches the tree lists first and then the extra list. A skill in neither gives 0, so a level
// above zero then counts as raised in the colour tests.
int UINewSkillListWnd::SessionLevel(int skillId) const {
    for (const CSkillList& list : g_session.m_skillTree)
        if (const SkillInfo* s = list.Find(skillId))
            return s->m_level;
    if (const SkillInfo* s = g_session.m_extraSkillList.Find(skillId))
        return s->m_level;
    return 0;
}

// A stored use level outside 1..m_level means the full level: at level 5, a stored 0 or 7 gives 5
// and a stored 3 gives 3.
int UINewSkillListWnd::UseLevelOf(const SkillInfo& skill) const {
    const int u = g_session.GetSkillUseLevel(skill.m_skillId);
    return u < 1 || u > skill.m_level ? skill.m_level : u;
}

bool UINewSkillListWnd::InChain(int skillId) const {
    return std::any_of(m_chain.begin(), m_chain.end(),
                       [skillId](const auto& e) { return e.first == skillId; });
}

// Returns 0 both for a skill outside the chain and for the hovered skill, which BuildChain enters
// with level 0, so membership has to be asked of InChain.
int UINewSkillListWnd::ChainLevel(int skillId) const {
    for (const auto& [id, level] : m_chain)
        if (id == skillId)
            return level;
    return 0;
}

void UINewSkillListWnd::OnDraw() {
    const int t = m_tabControl ? m_tabControl->m_w : 0;
    // Without m_fullRedraw the tree keeps its old pixels and repaints just the character's box.
    // Code that changes anything else in the tree view has to set the flag before Invalidate, as
    // UpdateHover does, or the change stays unseen.
    if (!IsListView() && !m_fullRedraw) {
        DrawBox(t + 10, 302, 45, 60, kWhite);
        DrawCharacter();
        return;
    }
    ClearDC(kColourKey);
    DrawBox(t, 20, m_w - t, m_h - 32 - 20, kWhite);
    DrawRoundFrame(t, 0, m_w - t, m_h, kFrameGrey);
    DrawRoundFrame(t + 2, 2, m_w - t - 4, m_h - 4, kFrameGrey);
    DrawFrameParts();
    const char* title = GetMsgStr(kTitle);
    TextOutA(41, 6, title, 0, 0, 12, kWhite);
    TextOutA(40, 5, title, 0, 0, 12, kBlack);
    DrawPoints();
    if (IsListView()) {
        DrawListRows();
    } else {
        DrawTreeCells();
        DrawCharacter();
    }
    m_fullRedraw = 0;
}

void UINewSkillListWnd::DrawFrameParts() {
    const int t = m_tabControl ? m_tabControl->m_w : 0;
    struct BarSet {
        const char *left, *mid, *right;
        bool bottom;
    } const bars[] = {
        {"유저인터페이스\\basic_interface\\skill_upbar_left.bmp",
         "유저인터페이스\\basic_interface\\skill_upbar_mid.bmp",
         "유저인터페이스\\basic_interface\\skill_upbar_right.bmp", false},
        {"유저인터페이스\\basic_interface\\skill_botbar_left.bmp",
         "유저인터페이스\\basic_interface\\skill_botbar_mid.bmp",
         "유저인터페이스\\basic_interface\\skill_botbar_right.bmp", true},
    };
    for (const BarSet& set : bars) {
        CBitmapRes* left = Bar(set.left);
        CBitmapRes* mid = Bar(set.mid);
        CBitmapRes* right = Bar(set.right);
        auto top = [&](CBitmapRes* b) { return set.bottom && b ? m_h - b->m_height : 0; };
        DrawBitmap(t, top(left), left, true);
        if (right)
            DrawBitmap(m_w - right->m_width, top(right), right, true);
        // Adding 4 rounds the division up, so the 5-pixel steps cover the whole span between the
        // ends: a width of 277 less 24 leaves 253, and 257 / 5 gives 51 tiles covering 255 pixels.
        const int tiles = (m_w - t - 24 + 4) / 5;
        for (int i = 0; i < tiles; ++i)
            DrawBitmap(t + 12 + 5 * i, top(mid), mid, true);
    }
}

void UINewSkillListWnd::DrawPoints() {
    const int x = IsListView() ? 30 : 80, y = m_h - 23;
    const std::string first = FormatMsg(kPoints, {m_pointsLeft});
    if (m_pointsLeft >= g_session.m_skillPoints) {
        TextOutA(x, y, first.c_str(), 0, 0, 12, kBlack);
        return;
    }
    char total[24];
    std::snprintf(total, sizeof total, " / %d", g_session.m_skillPoints);
    TextOutA(x, y, (first + total).c_str(), 0, 0, 12, kBlack);
    char left[16];
    std::snprintf(left, sizeof left, "%d", m_pointsLeft);
    // Draws the number again in red over the black one. The offset picks the last Width(left)
    // pixels of the message, which matches only while the text of kPoints ends in the number.
    TextOutA(x + Width(first.c_str()) - Width(left), y, left, 0, 0, 12, kPointsLeft);
}

void UINewSkillListWnd::DrawListRows() {
    int index = 0;
    ForEachRecord(m_curTab, [&](const SkillInfo& s) {
        // The counter moves for records scrolled out too, so i is the row on screen: with
        // m_scrollPos 4, record 4 lands in row 0, while record 3 gets -1 and is skipped.
        const int i = index++ - m_scrollPos;
        if (i >= 0 && i < m_visibleRows)
            DrawListRow(s, i);
    });
}

void UINewSkillListWnd::DrawListRow(const SkillInfo& s, int i) {
    const int x0 = 40, y0 = 30 + 32 * i, X = x0 + 72, Y = y0 + 17;
    const uint32_t base = s.m_level == 0 ? kUnlearned : kBlack;
    if (i + m_scrollPos == m_hoveredCell)
        DrawBox(x0 + 64, y0 + 2, 164, 28,
                s.m_level == 0    ? Chip(10, 2)
                : s.m_spCost == 0 ? Chip(14, 2)
                                  : Chip(6, 2));
    CBitmapRes* icon = SkillIcon(s);
    if (s.m_level == 0)
        DrawGrayBitmap(0, x0 + 4, y0 + 4, icon, true, false);
    else
        DrawBitmap(x0 + 4, y0 + 4, icon, true);
    TextOutA(X, y0 + 5, GetSkillName(s.m_skillId).c_str(), 0, 0, 12, base);
    if (s.m_level <= 0)
        return;
    const bool levelUsed = IsLevelUseSkill(s.m_skillId);
    const uint32_t levelColour = s.m_level > SessionLevel(s.m_skillId) ? kListRaised : base;
    TextOutA(levelUsed && !m_raisePending ? X + 12 : X + 1, Y, LevelLabel(), 0, 0, 12, base);
    const int u = UseLevelOf(s);
    char text[24];
    if (levelUsed) {
        const int ux = m_raisePending ? X + 25 : X + 37;
        std::snprintf(text, sizeof text, "%2d", u);
        TextOutA(ux, Y, text, 0, 0, 12, u != s.m_level ? kListUseLevel : base);
        const int slashX = ux + Width(text) + 7;
        TextOutA(slashX, Y, "/ ", 0, 0, 12, base);
        std::snprintf(text, sizeof text, "%2d", s.m_level);
        TextOutA(slashX + Width("/ "), Y, text, 0, 0, 12, levelColour);
    } else {
        std::snprintf(text, sizeof text, "%d", s.m_level);
        TextOutA(X + 25, Y, text, 0, 0, 12, levelColour);
    }
    if (s.m_useType == 0) {
        TextOutA(X + 100, Y, GetMsgStr(kPassive), 0, 0, 12, base);
        return;
    }
    int amount = 0;
    const bool learned = g_session.m_skillList.Find(s.m_skillId) != nullptr;
    // The cost shown is that of the chosen use level when the session's skill list holds the
    // skill. A result of 0 falls back to the full level: at level 10 with use level 3, the cost
    // for 3 is tried first, then the one for 10.
    if (levelUsed && learned && u <= s.m_level)
        amount = s.GetLevelUseSpAmount(u);
    if (amount == 0)
        amount = s.GetLevelUseSpAmount(s.m_level);
    std::snprintf(text, sizeof text, IsSkill2039Or2464(s.m_skillId) ? "Sp : %d%%" : "Sp : %d",
                  amount);
    TextOutA(X + 100, Y, text, 0, 0, 12, base);
}

void UINewSkillListWnd::DrawTreeCells() {
    CBitmapRes* empty = Bar("유저인터페이스\\basic_interface\\no_skill.bmp");
    for (int c = 0; c < kCells; ++c)
        DrawBitmap(76 + 68 * (c % kTreeColumns), 44 + 56 * (c / kTreeColumns), empty, true);
    ForEachCell(m_curTab, [&](const SkillInfo& s, int pos) { DrawTreeCell(s, pos); });
}

void UINewSkillListWnd::DrawTreeCell(const SkillInfo& s, int pos) {
    // pos counts cells from the top of the whole tree, c from the first row in view. c =
    // kTreeColumns + 2 is column 2 of row 1, so cx is 72 + 136 = 208 and cy is 96.
    const int c = pos - kTreeColumns * m_scrollPos;
    if (c < 0 || c >= kCells)
        return;
    const int cx = 72 + 68 * (c % kTreeColumns), cy = 40 + 56 * (c / kTreeColumns);
    const bool chained = !IsOtherTab(m_curTab) && InChain(s.m_skillId);
    const bool raisable = m_pointsLeft > 0 && s.m_valid && s.m_upgradable;
    // A chain cell wins over a raisable one, here and in the icon choice below, so a skill that is
    // both shows as part of the chain.
    const uint32_t fill = chained ? kChainFill : raisable ? kRaisable : kWhite;
    DrawBox(cx + 3, cy + 3, 26, 26, fill);
    DrawRoundFrame(cx + 2, cy + 2, 28, 28, chained ? kChainFrame : fill);
    CBitmapRes* icon = SkillIcon(s);
    uint32_t base = kTreeBase;
    if (chained) {
        DrawGrayBitmap(1, cx + 4, cy + 4, icon, true, false);
    } else if (raisable) {
        DrawGrayBitmap(3, cx + 4, cy + 4, icon, true, false);
    } else if (s.m_level > 0) {
        DrawBitmap(cx + 4, cy + 4, icon, true);
    } else {
        DrawGrayBitmap(0, cx + 4, cy + 4, icon, true, false);
        base = kUnlearned;
    }
    char text[32];
    if (chained) {
        const int required = ChainLevel(s.m_skillId);
        if (required > 0) {
            std::snprintf(text, sizeof text, "%d", required);
            TextOutWithOutline(cx + 30, cy + 18, text, 0, base, kWhite, 0, 11, false);
        }
    }
    if (s.m_level > 0) {
        const uint32_t levelColour = s.m_level > SessionLevel(s.m_skillId) ? kTreeRaised : base;
        const int y = cy + 30;
        if (IsLevelUseSkill(s.m_skillId)) {
            const int u = UseLevelOf(s);
            char use[12], level[12];
            std::snprintf(use, sizeof use, "%d", u);
            std::snprintf(level, sizeof level, "%d", s.m_level);
            std::snprintf(text, sizeof text, "%d / %d", u, s.m_level);
            // The three parts are centred as one text under the 24-pixel icon and then drawn in
            // turn, each moved on by the width of the one before. A text 40 wide gives (24 - 40) /
            // 2 = -8 and begins left of the icon.
            int x = cx + 4 + (24 - Width11(text)) / 2;
            TextOutWithOutline(x, y, use, 0, u != s.m_level ? kTreeUseLevel : base, kWhite, 0, 11,
                               false);
            x += Width11(use);
            TextOutWithOutline(x, y, " / ", 0, base, kWhite, 0, 11, false);
            x += Width11(" / ");
            TextOutWithOutline(x, y, level, 0, levelColour, kWhite, 0, 11, false);
        } else {
            std::snprintf(text, sizeof text, "%d", s.m_level);
            TextOutWithOutline(cx + 4 + (24 - Width11(text)) / 2, y, text, 0, levelColour, kWhite,
                               0, 11, false);
        }
    }
    const std::string name = GetSkillName(s.m_skillId);
    const char* shown = EllipsizeText(name.c_str(), 48, 0, 11, false);
    TextOutA(cx - 8 + (48 - Width11(shown)) / 2, cy - 10, shown, 0, 0, 11, base);
}

void UINewSkillListWnd::BuildCharacter() {
    const int job = g_session.m_job, sex = g_session.m_sex;
    int head = g_session.m_ownHead;
    // Runs on each frame query, so it returns at once unless job, sex or head differ from those
    // last built.
    if (job == m_characterJob && sex == m_characterSex && head == m_characterHead)
        return;
    m_characterJob = job;
    m_characterSex = sex;
    // Kept before &head goes to the name lookups, so the test above compares session values
    // whatever those calls do to head.
    m_characterHead = head;
    CharPreview& p = m_character;
    p.ForgetResources();
    p.job = job;
    p.garment = 0;
    // All layers are emptied because just 0 (body) and 1 (head) are filled below; a name from the
    // former build would otherwise remain.
    for (int layer = 0; layer < CharPreview::kLayers; ++layer) {
        p.sprName[layer].clear();
        p.actName[layer].clear();
    }
    g_session.GetBodySprName(p.sprName[0], job, sex);
    g_session.GetBodyActName(p.actName[0], job, sex);
    g_session.GetHeadSprName(p.sprName[1], job, sex, &head);
    g_session.GetHeadActName(p.actName[1], job, sex, &head);
    p.bodyPalette = g_session.m_ownBodyPalette;
    p.bodyPalName.clear();
    if (p.bodyPalette != 0)
        g_session.GetBodyPalName(p.bodyPalName, job, sex, p.bodyPalette);
    p.headPalette = g_session.m_ownHeadPalette;
    p.headPalName.clear();
    if (p.headPalette != 0)
        g_session.GetHeadPalName(p.headPalName, head, job, sex, p.headPalette);
    p.action = kCharacterAction;
    m_characterAct = dynamic_cast<CActRes*>(GetResMgr().GetRes(p.actName[0].c_str()));
}

int UINewSkillListWnd::CharacterFrame() {
    BuildCharacter();
    const CActRes* act = m_characterAct;
    const int count = act && kCharacterAction < int(act->m_actions.size())
                          ? act->GetMotionCount(kCharacterAction)
                          : 0;
    if (count <= 0)
        return 0;
    const uint32_t now = platform::timeGetTime();
    // One step lasts kFrameMs times count: with 3 motions 900 ms, so 1900 ms gives 6 / 3 = 2. Step
    // 3 starts over, and the final min keeps a shorter action inside its motions, so with 2
    // motions step 2 shows motion 1.
    int frame = int((now - m_animStart) / kFrameMs) / count;
    if (frame >= 3) {
        frame = 0;
        m_animStart = now;
    }
    return std::min(frame, count - 1);
}

void UINewSkillListWnd::DrawCharacter() {
    m_character.frame = CharacterFrame();
    // Remembered for OnProcess, which keeps invalidating until the drawn frame equals the current
    // one.
    m_drawnFrame = m_character.frame;
    m_character.x = 48;
    m_character.y = m_h - 25;
    CharPreviewDraw how;
    how.sex = g_session.m_sex;
    how.layers = 2;
    how.garment = false;
    how.extraLayers = false;
    how.jobScale = false;
    DrawCharPreview(*this, m_character, how);
}

// The tree redraws its character box only when the character's frame moves on.
void UINewSkillListWnd::OnProcess() {
    UIFrameWnd::OnProcess();
    // m_fullRedraw is left as it is, so this alone leads to the small repaint in OnDraw.
    if (!IsListView() && m_show && CharacterFrame() != m_drawnFrame)
        Invalidate();
}
