#pragma once
// A mode that stands in as the current one while one of the game's own message boxes runs: it
// notes the box's text and title, answers it and hands the mode manager back.

#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/ui_message_box.h"

// Stands in as the current mode while a box runs: notes the box, answers it and hands the mode
// manager back to the game mode.
class BoxAnswerMode : public CMode {
public:
    BoxAnswerMode(CMode* game, int answer) : m_game(game), m_answer(answer) {}
    void OnUpdate() override {
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox)) {
            m_texts.push_back(box->m_shownText);
            m_titles.push_back(box->m_title);
        }
        g_windowMgr.m_modalResult = m_answer;
        g_modeMgr.m_curMode = m_game;
    }
    CMode* m_game;
    int m_answer;
    std::vector<std::string> m_texts, m_titles;
};
