#pragma once
// Two small guild pages: the notice, which the master edits and sends once the subject and a
// body line have each lost the focus, and the list of banished members with their reasons.

#include <cstdint>
#include <string>

#include "ui/windows/social/guild/guild_wnd.h"

class UIBitmapButton;
class UIEditCtrlVarId;
class UIStaticText;

// The notice body as sent: every filled line followed by one space.
std::string JoinNoticeLines(const std::string* lines, int count);

class UIGuildNoticeWnd : public UIGuildWnd {
public:
    static constexpr int kLines = 9;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    int GetTabIndex() const override { return 5; }

    UIEditCtrlVarId* m_subject = nullptr;
    UIEditCtrlVarId* m_body[kLines] = {};
    UIBitmapButton* m_send = nullptr;
    int m_subjectEdited = 0;
    int m_bodyEdited = 0;

private:
    void PlaceSend();
    void Send();
};

class UIGuildBanishedMemberWnd : public UIGuildWnd {
public:
    static constexpr int kRows = 11;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    int GetTabIndex() const override { return 4; }

    int HitTestRow(int x, int y) const;

    UIStaticText* m_names[kRows] = {};
    UIStaticText* m_reasons[kRows] = {};
    GuildRowList m_list;
};
