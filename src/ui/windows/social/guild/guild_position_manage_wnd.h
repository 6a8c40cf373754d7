#pragma once
// The guild's position page: eleven rows of number, name, invite and expel rights and tax rate.
// The master edits them in place; the edits wait as pending changes that OK sends at once.

#include <cstdint>
#include <map>
#include <vector>

#include "session/guild_info.h"
#include "ui/windows/social/guild/guild_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrlVarId;
class UIStaticText;

// The most position changes one packet carries.
constexpr size_t kMaxPositionChanges = (2048 - 4) / 40;
// The longest position name the packet keeps.
constexpr int kPositionNameBytes = 23;

class UIGuildPositionManageWnd : public UIGuildWnd {
public:
    static constexpr int kRows = 11;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    void Invalidate() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    int GetTabIndex() const override { return 2; }

    int HitTestRow(int x, int y) const;
    GuildPosition* GetPositionAt(int index);

    UICheckBox* m_invite[kRows] = {};
    UICheckBox* m_expel[kRows] = {};
    UIEditCtrlVarId* m_nameEdits[kRows] = {};
    UIEditCtrlVarId* m_taxEdits[kRows] = {};
    UIStaticText* m_nameTexts[kRows] = {};
    UIStaticText* m_taxTexts[kRows] = {};
    UIBitmapButton* m_ok = nullptr;
    GuildRowList m_list;
    std::vector<GuildPosition> m_positions;
    std::map<int, GuildPosition> m_pending;

private:
    bool HasMasterControls() const { return m_nameEdits[0] != nullptr; }
    void PlaceOk();
    void Edit(UIWindow* sender, int control, int state);
    void SendChanges();
    void Select(int x, int y);
    void ReleaseFocus();
    bool m_releasingFocus = false;
};
