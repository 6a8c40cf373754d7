#pragma once
// The guild's skill page: seven rows of learned and learnable guild skills with icon, name,
// level and SP, the guild's skill points, the master's level-up buttons, the use button and the
// description menu.

#include <cstdint>
#include <vector>

#include "session/skill_info.h"
#include "ui/windows/social/guild/guild_wnd.h"

class UIBitmapButton;

class UIGuildSkillWnd : public UIGuildWnd {
public:
    static constexpr int kButtons = 7;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    int GetTabIndex() const override { return 3; }

    int HitTestRow(int x, int y) const;
    // The skill at a list index; an empty record past the end.
    SkillInfo GetSkillAt(int index) const;
    void UpdateSkillButtons();

    UIBitmapButton* m_levelUp[kButtons] = {};
    GuildRowList m_list;
    std::vector<SkillInfo> m_skills;

private:
    void Rebuild();
    void Select(int x, int y);
};
