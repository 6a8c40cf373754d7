#pragma once
// The window an NPC talks in: the conversation lines in a viewer, and the next or close button
// along the bottom edge whose click goes back to the game mode as a request. The login mode uses
// the same window for its agreement with buttons of its own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UITextViewer;
struct WndRectInfo;

// The time of the last accepted answer click (next, close, or the menu's OK), shared by the say
// dialog and the menu so that one double click cannot answer twice.
extern uint32_t g_lastNpcAnswerTime;
// True, and the time taken, when 300 ms have passed since the last accepted answer.
bool TakeNpcAnswerTime();

// Walks the tagged blocks of a window's saved state: the start tag first, then blocks until the
// end tag. Every header and every block's data must lie inside the bytes; false (and nothing
// reported) when the bytes do not start with the start tag or a block runs past them.
using StateBlockFn = std::function<void(uint16_t tag, const uint8_t* data, uint32_t length)>;
bool ReadStateBlocks(const uint8_t* bytes, size_t size, uint16_t startTag, uint16_t endTag,
                     const StateBlockFn& each);
// The text of a saved row, cut to 259 bytes.
std::string StateBlockText(const uint8_t* data, uint32_t length);

class UISayDialogWnd : public UIFrameWnd {
public:
    UISayDialogWnd();
    ~UISayDialogWnd() override;

    void Resize(int w, int h) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    UITextViewer* m_viewer = nullptr;
    std::vector<UIBitmapButton*> m_buttons;
    int m_request = 0;
    int m_npcId = 0;
    WndRectInfo* m_info = nullptr;
    int m_clearOnNextText = 0;

private:
    void Pressed(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
    void AddButton(int id, const char* name);
    void RemoveButton(int id);
    void AddText(const char* text, intptr_t c);
    void Restore(const uint8_t* bytes, size_t size);
};
