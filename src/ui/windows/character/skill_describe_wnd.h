/*
 * Declares two frame windows that start without a skill and are given one through SendMsg. Each
 * keeps the skill's id and name, with -1 for no skill yet.
 */
#pragma once
// Two small windows about one skill: its description from the data scripts, and the one-line
// prompt that asks for a new name for it.

#include <string>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UITextViewer;

class UISkillDescribeWnd : public UIFrameWnd {
public:
    UISkillDescribeWnd();
    ~UISkillDescribeWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    bool GetTransBoxInfo2(void* record) override;
    void DrawTransBox() override;

    // Null until OnCreate has run, so this pointer and the next are tested before use.
    UIBitmapButton* m_closeButton = nullptr;
    UITextViewer* m_viewer = nullptr;
    std::string m_iconPath;
    std::string m_skillName;
    std::string m_title;
    int m_skillId = -1;

private:
    // The last three values come straight from the message. A non-zero d hides the close button,
    // and d at 1 with b and c both 0 asks for the script's other text.
    intptr_t ShowSkill(int id, intptr_t b, intptr_t c, intptr_t d);
};

class UISkillNameChangeWnd : public UIFrameWnd {
public:
    UISkillNameChangeWnd();
    ~UISkillNameChangeWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIEditCtrl* m_edit = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    int m_skillId = -1;
    std::string m_skillName;
};
