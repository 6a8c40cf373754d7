#pragma once
// What every control asks of its surroundings: UI pictures by name, the current mode's tooltip
// and cursor, and the window option that decides whether a click is reported.

#include <cstdint>
#include <string>

class CBitmapRes;
class UIWindow;

// The picture of a UI path through the skin and language look-up; null when it does not load.
CBitmapRes* GetUIBitmap(const std::string& name);
// A picture by its name unchanged.
CBitmapRes* GetBitmapAsNamed(const std::string& name);
// The picture that sets a control's size: looked up by the unchanged name on service type 0.
CBitmapRes* GetSizingBitmap(const std::string& name);
// A UI path written in UTF-8, in the code page the archives use.
std::string UIPathText(const char* utf8);

// The tooltip of the current mode at a point of the window (window coordinates).
void ShowTooltipAt(UIWindow* window, const std::string& text, int x, int y);
void SetModeCursor(int kind);
// Request message of the current mode; 0 without a mode.
void SendModeMsg(int message, int a, int b);

// The colour after applying, in order, every colour code of [begin, end) to colour.
uint32_t ApplyColorCodes(const char* begin, const char* end, uint32_t colour);
