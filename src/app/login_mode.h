#pragma once
// The login mode (mode type 0). So far its frame pumps the messages, reads the mouse and draws
// the backdrop, the windows and the shared overlays; the login screens and the account server come
// with the login subsystem.

#include "app/mode.h"

class CLoginMode : public CMode {
public:
    CLoginMode();
    int Run() override;
    void OnInit(const char* worldName) override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void DrawBackdrop();
};
