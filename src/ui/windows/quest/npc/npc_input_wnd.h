#pragma once
// The two input windows an NPC's script opens beside the say dialog: a number, and a line of
// text that must pass the forbidden-word list. OK hands the input to the game mode and closes.

#include "ui/framework/frame_wnd.h"

class UIEditCtrl;

class UINpcEditDialogWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The number the C library reads from the start of the text, held to the int range.
    static int ReadNumber(const char* text);
    // The caption of the number window for a service type.
    static const char* Caption(int serviceType);

    UIEditCtrl* m_edit = nullptr;
    int m_npcId = -1;

protected:
    void MakeParts(int w, int h, int limit, const char* text);
};

class UINpcTextEditDialogWnd : public UINpcEditDialogWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
};
