#pragma once

#include <cstdint>
#include <string>

#include "platform/win32_defs.h"

class UITransBalloonText;

// What the main window and the modes ask of the window manager, which lives above this layer.
// The window manager installs its own seams when it is made; until then (and after it is gone)
// the least bodies answer as if no window were open.
class CAppWindowSeams {
public:
    virtual ~CAppWindowSeams() = default;

    // True when a window took the key.
    virtual bool ProcessKeyboard(int key, LPARAM keyData, int firstPress);
    virtual bool ProcessBattleKey(int key, LPARAM keyData);
    // Keys go to the edit fields at all.
    virtual bool KeyToEdit();
    virtual bool IsChatEditFocused();
    virtual void ClearChatEdit();
    virtual bool HasFocusEdit();
    virtual intptr_t SendToFocusEdit(int message, intptr_t a, intptr_t b);
    // Makes the window of that id unless it is open, and sends it a message when it is there.
    virtual void MakeWindow(int windowId);
    virtual void SendToNewWindow(int windowId, int message, intptr_t a, intptr_t b);
    // Has the open window of that id drawn again at the next frame.
    virtual void RedrawWindow(int windowId);
    virtual void DeleteWindow(int windowId);
    // A message to the window manager itself.
    virtual void SendToWindows(int message, intptr_t a, intptr_t b);
    // A modal box runs; the mode keeps its state until it closes.
    virtual bool HasModalBox();
    // Every window of the mode that just ended.
    virtual void RemoveAllWindows();
    // Every window but the chat windows, which stay with their lines over a map change.
    virtual void RemoveAllWindowsButChat();
    // The page opened when the main window is destroyed; empty for none.
    virtual std::string HomePage();
    // Shows the text in the tooltip window, made when there is none yet; the tooltip shown.
    virtual UITransBalloonText* ShowTooltip(UITransBalloonText* tooltip, const char* text, int x,
                                            int y, uint32_t rgb);
    // Removes the tooltip window unless the manager deleted it already.
    virtual void RemoveTooltip(UITransBalloonText* tooltip);
};

CAppWindowSeams& WindowSeams();
// Null puts the least bodies back.
void SetWindowSeams(CAppWindowSeams* seams);
