#pragma once
// The guild's member page: five rows with the heads of online members, titles, jobs, levels,
// memos, shares and contributions; the master's position drop-downs whose changes the OK button
// sends at once, and the member menu (information, party invitation, expelling, leaving).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "session/guild_info.h"
#include "ui/windows/social/guild/guild_wnd.h"

class UIBitmapButton;
class UIStaticText;

// The job name shown for a member: on the services that name jobs by sex, the message of the
// first listed job whose name is the member's job name, in the member's column.
std::string GuildMemberJobName(int job, int sex);

// The most member changes one packet carries.
constexpr size_t kMaxMemberChanges = (2048 - 4) / 12;

class UIGuildMemberManageWnd : public UIGuildWnd {
public:
    static constexpr int kRows = 5;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    int GetTabIndex() const override { return 1; }

    int HitTestRow(int x, int y) const;
    // The member at a list index; false past the end.
    bool GetMemberAt(int index, GuildMember& out) const;
    // The entries of the member menu for the member at the selected index.
    std::vector<GuildMenuItem> MenuFor(int index) const;

    UIStaticText* m_names[kRows] = {};
    UIStaticText* m_titles[kRows] = {};
    UIStaticText* m_jobs[kRows] = {};
    UIStaticText* m_memos[kRows] = {};
    UIBitmapButton* m_positionButtons[kRows] = {};
    UIBitmapButton* m_ok = nullptr;
    GuildRowList m_list;
    std::vector<GuildMember> m_members;
    std::map<int, GuildMemberPosition> m_pending;

private:
    void Reload();
    void PlaceOk();
    void OpenPositions(UIWindow* sender);
    void RecordChange(int position);
    void SendChanges();
    void RunCommand(int command);
    void DrawHead(const GuildMember& member, int x, int y);
};
