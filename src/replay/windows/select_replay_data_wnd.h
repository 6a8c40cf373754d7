#pragma once
// The replay list of the login screen: the files of the "Replay" folder, the header of the chosen
// one, and playing it when it was recorded on this kind of server.

#include <string>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIReplayListBox;
class UIStaticText;

class UISelectReplayDataWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void AddRow(const std::string& text);
    void RefreshInfo();

    UIReplayListBox* m_list = nullptr;
    UIBitmapButton* m_exitButton = nullptr;
    UIStaticText* m_infoTexts[5] = {};

private:
    void PlaySelection();
    void Leave();
    void AskQuit();
};

// The word a replay header's server kind is shown with.
const char* ReplayServerKindWord(int kind);
