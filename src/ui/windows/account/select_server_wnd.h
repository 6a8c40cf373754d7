#pragma once
// The list window of the login road: the login mode fills its rows (account-server
// connections, servers, zones), names the request that carries the chosen row and the setting
// under which the last choice is remembered, and asks it to preselect that row.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIServerListBox;

class UISelectServerWnd : public UIFrameWnd {
public:
    UISelectServerWnd();
    ~UISelectServerWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // One row with its balloon text (empty: none).
    void AddRow(const std::string& text, const std::string& balloon);

    UIServerListBox* m_list = nullptr;
    UIBitmapButton* m_exitButton = nullptr;
    std::string m_valueName;
    int m_savedIndex = 0;
    int m_requestCode = 0;
};
