#pragma once
// The scoped text context of every text drawn: takes a drawing context's device context,
// picks the font kind and charset of the service's language, converts byte text of the charset's
// code page to wide characters and draws and measures it, honouring charset codes ('|' and two
// hexadecimal digits) when the language text mark is on.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win32_defs.h"

class CDC;
struct DCHandle;
namespace text {
class TextFont;
struct Canvas;
} // namespace text

// Shared by every conversion (main thread only).
extern std::u32string g_wideTextBuffer;
// 1 for the bytes 0-9, A-F and a-f.
extern const std::array<uint8_t, 256> g_hexDigitFlags;

// Index of the first charset code within the first length bytes (and the terminated text), or
// length when there is none or the language text mark is off.
size_t FindCharsetCode(const char* text, size_t length);

// The bytes of a charset's code page converted to wide characters and drawn with font in
// pixel; nothing when they do not convert.
void DrawTextBytes(const text::Canvas& canvas, text::TextFont* font, int x, int y, const char* text,
                   size_t length, int charset, uint32_t pixel);
// The rows [top, bottom) that DrawTextBytes at row y could write; false for none.
bool TextBytesRows(text::TextFont* font, int y, const char* text, size_t length, int charset,
                   int& top, int& bottom);

class CTextDC {
public:
    explicit CTextDC(CDC* cdc);
    ~CTextDC();
    CTextDC(const CTextDC&) = delete;
    CTextDC& operator=(const CTextDC&) = delete;

    void SetFont(int kind, int height, bool bold);
    void SetTextColor(COLORREF colour);
    void DrawText(int x, int y, const char* text, size_t length);
    void GetTextExtent(const char* text, size_t length, SIZE& size);
    void DrawWide(int x, int y, const char* text, size_t length, int charset);
    void MeasureWide(const char* text, size_t length, SIZE& size, int charset);
    // One charset code's split; DrawText walks every code itself, so nothing calls this.
    void DrawSegment(int x, int y, const char* text, size_t length);
    // The whole text in the context's charset, charset codes and all (TextOutA).
    void TextOutBytes(int x, int y, const char* text, size_t length);

    bool IsOpen() const { return m_hdc != nullptr; }

    DCHandle* m_hdc = nullptr;
    void* m_oldFont = nullptr;
    CDC* m_cdc = nullptr;
    int m_kind = 0;
    int m_height = 12;
    int m_charset = 129;
    uint8_t m_bold = 0;

private:
    bool Convert(const char* text, size_t length, int charset);
};
