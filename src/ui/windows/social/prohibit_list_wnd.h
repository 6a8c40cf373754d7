#pragma once
// The operators' chat-ban log of one account on the current server, with the three chat-ban
// actions for that account. What is offered depends on the operator lists; the server judges.

#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIProhibitListWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnProcess() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The texts drawn for the account's records on this server: its name and server lines
    // before the first record, then one line per record; empty when there is none.
    std::vector<std::string> ShownLines() const;

    int m_recordCount = 0;
    int m_accountId = 0;

private:
    void OpenActions();
    void Act(int choice);
};
