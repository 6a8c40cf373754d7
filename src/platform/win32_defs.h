/*
 * Gives the program the integer types, message numbers, key codes and packing helpers of the Win32
 * API as constants and constexpr functions, with no state. Mouse positions are packed by
 * MAKELPARAM and read back by GET_X_LPARAM and GET_Y_LPARAM; key events are packed by MakeKeyData
 * and read by KeyScanCode and the bit tests beside it. A packer and its readers share one bit
 * layout, so they can only be changed together. Colours keep red in the lowest byte, and result
 * codes are signed so that a failure is negative.
 */
#pragma once
// Windows vocabulary that the program passes around as plain data: message numbers, virtual-key
// codes, the key-data word, rectangles, colours and result codes. Defined here from their
// documented values so that no platform header is needed anywhere.

#include <cstdint>

// ---- basic value types -------------------------------------------------------------------------

using UINT = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using LONG = int32_t;
using BOOL = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HRESULT = int32_t;
using COLORREF = uint32_t;

// The main window and any other top-level window, as an opaque handle.
struct HWND__;
using HWND = HWND__*;

// Signed, so a point may lie left of or above the origin. The member initialisers make a plainly
// declared POINT the origin instead of leaving it indeterminate.
struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

// By Win32 convention right and bottom lie just outside the area, so the width is right - left:
// left 10 and right 30 cover the 20 columns 10 to 29. Nothing here keeps the edges in order.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

constexpr WORD LOWORD(uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
// The high half is widened to DWORD before the shift. A WORD would be promoted to signed int, and
// 0x8000 or more would then shift into the sign bit.
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return static_cast<DWORD>(lo) | (DWORD(hi) << 16);
}
// Mouse coordinates packed in lParam are signed 16-bit values.
constexpr int GET_X_LPARAM(LPARAM lp) {
    // The cast to int16_t restores the sign: a low half of 0xFFF6 gives -10, where LOWORD would
    // give 65526.
    return static_cast<int16_t>(lp & 0xFFFF);
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
    // Masking after the shift drops whatever lies above bit 31 in a 64-bit LPARAM, so the result
    // depends on bits 16 to 31 alone.
    return static_cast<int16_t>((lp >> 16) & 0xFFFF);
}
// Each coordinate keeps its low 16 bits. Values from -32768 to 32767 survive the round trip, and
// others wrap: 40000 comes back as -25536. MAKELPARAM(-10, 5) is 0x0005FFF6.
constexpr LPARAM MAKELPARAM(int x, int y) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// ---- COLORREF: 0x00BBGGRR ----------------------------------------------------------------------

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
    // A channel above 255 wraps and is not clamped, so 256 becomes 0, but it cannot spill into its
    // neighbour. RGB(0x12, 0x34, 0x56) is 0x00563412.
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
// 0xRRGGBB (as texts and scripts write colours) to COLORREF.
constexpr COLORREF ColorRefFromRgbHex(uint32_t rgb) {
    // Swaps the outer bytes: 0xFF8000 becomes 0x000080FF. The swap is its own inverse, so the same
    // call also turns a COLORREF back into 0xRRGGBB. Bits above 23 are dropped.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// ---- HRESULT-style codes -----------------------------------------------------------------------

constexpr HRESULT MakeHResult(uint32_t v) {
    // The cast keeps the bits and lets bit 31 become the sign: 0x80004005 turns into -2147467259,
    // so a test for less than zero finds failures.
    return static_cast<HRESULT>(v);
}

inline constexpr HRESULT S_OK = 0;
// Not negative, so it counts as a success. Comparing a result with S_OK would take it for a
// failure.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002u);
inline constexpr HRESULT E_POINTER = MakeHResult(0x80004003u);
inline constexpr HRESULT E_ABORT = MakeHResult(0x80004004u);
inline constexpr HRESULT E_FAIL = MakeHResult(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFFu);
// This code and the next three hold a Win32 system error number in the low half, here 5, under
// facility 7 in the upper half.
inline constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005u);
inline constexpr HRESULT E_HANDLE = MakeHResult(0x80070006u);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057u);

// DirectDraw-facility codes: 0x88760000 | code.
constexpr HRESULT MakeDDHResult(uint32_t code) {
    // The OR is right only while code fits in 16 bits; a larger one would alter the facility. 450
    // is 0x1C2, so DDERR_SURFACELOST is 0x887601C2.
    return MakeHResult(0x88760000u | code);
}
inline constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeDDHResult(380);
inline constexpr HRESULT DDERR_SURFACELOST = MakeDDHResult(450);
inline constexpr HRESULT DDERR_WASSTILLDRAWING = MakeDDHResult(540);

// ---- window messages ---------------------------------------------------------------------------

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
// The high word of wParam tells whether the window is minimised, so wParam goes through LOWORD
// before it is compared with the WA_ codes.
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_INPUTLANGCHANGEREQUEST = 0x0050;
inline constexpr UINT WM_INPUTLANGCHANGE = 0x0051;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
// A held key repeats this message; KeyIsFirstPress on lParam tells the first one from the repeats.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
// wParam is a character here, not a virtual-key code: the letter a arrives as 0x61, which as a key
// code would be VK_NUMPAD1.
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_DEADCHAR = 0x0103;
// Windows sends this in place of WM_KEYDOWN while Alt is held, and for F10 even without Alt, so
// handling WM_KEYDOWN alone misses those presses.
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
// The numbers do not follow the order of arrival: WM_IME_COMPOSITION updates come between the
// start and this message.
inline constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
inline constexpr UINT WM_IME_COMPOSITION = 0x010F;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
// Takes the place of the second WM_LBUTTONDOWN of a double click in windows whose class asks for
// it, so code that counts presses has to handle both.
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// The high word of wParam is the signed rotation. In Win32 the position in lParam is in screen
// coordinates, unlike that of the move and button messages.
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
// The side buttons share these three messages; the high word of wParam tells which one it was.
inline constexpr UINT WM_XBUTTONDOWN = 0x020B;
inline constexpr UINT WM_XBUTTONUP = 0x020C;
inline constexpr UINT WM_XBUTTONDBLCLK = 0x020D;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
inline constexpr UINT WM_EXITSIZEMOVE = 0x0232;
inline constexpr UINT WM_IME_SETCONTEXT = 0x0281;
inline constexpr UINT WM_IME_NOTIFY = 0x0282;
inline constexpr UINT WM_IME_CONTROL = 0x0283;
inline constexpr UINT WM_IME_COMPOSITIONFULL = 0x0284;
inline constexpr UINT WM_IME_SELECT = 0x0285;
inline constexpr UINT WM_IME_CHAR = 0x0286;
inline constexpr UINT WM_IME_KEYDOWN = 0x0290;
inline constexpr UINT WM_IME_KEYUP = 0x0291;
inline constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE low word
inline constexpr WORD WA_INACTIVE = 0;
// Both this and WA_CLICKACTIVE mean the window gains activation, so a comparison with WA_INACTIVE
// covers the two.
inline constexpr WORD WA_ACTIVE = 1;
inline constexpr WORD WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND wParam (low four bits are the system's own)
inline constexpr UINT SC_SIZE = 0xF000;
// Compare after masking wParam with 0xFFF0: a move begun on the title bar arrives as 0xF012.
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_NEXTWINDOW = 0xF040;
inline constexpr UINT SC_PREVWINDOW = 0xF050;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_VSCROLL = 0xF070;
inline constexpr UINT SC_HSCROLL = 0xF080;
inline constexpr UINT SC_MOUSEMENU = 0xF090;
inline constexpr UINT SC_KEYMENU = 0xF100;
inline constexpr UINT SC_RESTORE = 0xF120;
inline constexpr UINT SC_TASKLIST = 0xF130;
inline constexpr UINT SC_SCREENSAVE = 0xF140;
inline constexpr UINT SC_MONITORPOWER = 0xF170;

// WM_SETCURSOR / WM_NCHITTEST hit codes
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;

// ShowWindow commands
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// PeekMessage
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;

// Mouse-message wParam flags
inline constexpr WPARAM MK_LBUTTON = 0x0001;
// These are independent bits, tested with a mask and not by equality: Shift with the left button
// is 0x0005.
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;
inline constexpr WPARAM MK_XBUTTON1 = 0x0020;
inline constexpr WPARAM MK_XBUTTON2 = 0x0040;
// One notch of the wheel. Fine-grained wheels send less at a time, so amounts are summed before
// dividing: three turns of 40 make a notch, while 40 / 120 alone is 0.
inline constexpr int WHEEL_DELTA = 120;

// Message boxes
inline constexpr UINT MB_OK = 0x0000;
// The button set is a number in the low four bits and the icon one in the next four, so each is
// compared after masking: MB_YESNO with MB_ICONWARNING is 0x0034.
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
// Equal to the error and question bits together, so testing the single bit 0x0010 would take a
// warning for an error.
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
// IsAnswer in box_process.cpp accepts just these four ids, so a new button has to be added there
// as well.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Input-method notifications (WM_IME_NOTIFY wParam) and composition flags
inline constexpr WPARAM IMN_CLOSESTATUSWINDOW = 0x0001;
inline constexpr WPARAM IMN_OPENSTATUSWINDOW = 0x0002;
inline constexpr WPARAM IMN_CHANGECANDIDATE = 0x0003;
inline constexpr WPARAM IMN_CLOSECANDIDATE = 0x0004;
inline constexpr WPARAM IMN_OPENCANDIDATE = 0x0005;
inline constexpr WPARAM IMN_SETCONVERSIONMODE = 0x0006;
inline constexpr WPARAM IMN_SETSENTENCEMODE = 0x0007;
inline constexpr WPARAM IMN_SETOPENSTATUS = 0x0008;
inline constexpr WPARAM IMN_SETCANDIDATEPOS = 0x0009;
inline constexpr WPARAM IMN_SETCOMPOSITIONFONT = 0x000A;
inline constexpr WPARAM IMN_SETCOMPOSITIONWINDOW = 0x000B;
inline constexpr WPARAM IMN_SETSTATUSWINDOWPOS = 0x000C;
inline constexpr WPARAM IMN_GUIDELINE = 0x000D;
inline constexpr WPARAM IMN_PRIVATE = 0x000E;
// Unlike the IMN_ numbers, the GCS_ values are bits in the lParam of WM_IME_COMPOSITION, and one
// message can carry several, such as a finished string and the next composition together.
inline constexpr LPARAM GCS_COMPREADSTR = 0x0001;
inline constexpr LPARAM GCS_COMPREADATTR = 0x0002;
inline constexpr LPARAM GCS_COMPREADCLAUSE = 0x0004;
inline constexpr LPARAM GCS_COMPSTR = 0x0008;
inline constexpr LPARAM GCS_COMPATTR = 0x0010;
inline constexpr LPARAM GCS_COMPCLAUSE = 0x0020;
inline constexpr LPARAM GCS_CURSORPOS = 0x0080;
inline constexpr LPARAM GCS_DELTASTART = 0x0100;
inline constexpr LPARAM GCS_RESULTREADSTR = 0x0200;
inline constexpr LPARAM GCS_RESULTREADCLAUSE = 0x0400;
inline constexpr LPARAM GCS_RESULTSTR = 0x0800;
inline constexpr LPARAM GCS_RESULTCLAUSE = 0x1000;

// ---- the key-data word (lParam of key messages) ------------------------------------------------
// bits 0-15 repeat count, 16-23 scan code, 24 extended key, 29 Alt held, 30 previous state
// (1 = the key was already down), 31 transition (1 = being released).

constexpr unsigned KeyScanCode(LPARAM keyData) {
    // The mask leaves out the extended bit, so the main Enter and the one on the numeric pad both
    // give 0x1C. Telling them apart takes bit 24 too.
    return static_cast<unsigned>((keyData >> 16) & 0xFF);
}
constexpr bool KeyAltDown(LPARAM keyData) {
    return ((keyData >> 29) & 1) != 0;
}
constexpr bool KeyWasDown(LPARAM keyData) {
    // Windows sets this bit on releases as well, so it marks auto-repeat only in key-down
    // messages.
    return ((keyData >> 30) & 1) != 0;
}
// First press: the previous-state bit is clear.
constexpr bool KeyIsFirstPress(LPARAM keyData) {
    return !KeyWasDown(keyData);
}

constexpr LPARAM MakeKeyData(unsigned repeat, unsigned scanCode, bool extended, bool altDown,
                             bool wasDown, bool release) {
    // Unsigned ones keep the shift by 31 out of the sign bit. Releasing right Ctrl, with repeat 1
    // and scan code 0x1D, gives 0xC11D0001.
    uint32_t v = (repeat & 0xFFFFu) | ((scanCode & 0xFFu) << 16) | (extended ? 1u << 24 : 0u) |
                 (altDown ? 1u << 29 : 0u) | (wasDown ? 1u << 30 : 0u) | (release ? 1u << 31 : 0u);
    // Coming from uint32_t, the upper half of a 64-bit LPARAM stays zero, so a release is not a
    // negative number there; bit 31 has to be tested itself.
    return static_cast<LPARAM>(v);
}

// ---- virtual-key codes -------------------------------------------------------------------------

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_CANCEL = 0x03;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_XBUTTON1 = 0x05;
inline constexpr int VK_XBUTTON2 = 0x06;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_CLEAR = 0x0C;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_KANA = 0x15;
// The same number as VK_KANA, so the two cannot be separate cases of one switch; the keyboard's
// language decides the meaning.
inline constexpr int VK_HANGUL = 0x15;
inline constexpr int VK_JUNJA = 0x17;
inline constexpr int VK_FINAL = 0x18;
inline constexpr int VK_HANJA = 0x19;
inline constexpr int VK_KANJI = 0x19;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_CONVERT = 0x1C;
inline constexpr int VK_NONCONVERT = 0x1D;
inline constexpr int VK_ACCEPT = 0x1E;
inline constexpr int VK_MODECHANGE = 0x1F;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SELECT = 0x29;
inline constexpr int VK_PRINT = 0x2A;
inline constexpr int VK_EXECUTE = 0x2B;
inline constexpr int VK_SNAPSHOT = 0x2C;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_HELP = 0x2F;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A: their ASCII codes.
inline constexpr int VK_0 = 0x30;
// A letter key has its capital's code whatever Shift does. The small letters' codes fall on the
// numeric pad and function keys.
inline constexpr int VK_A = 0x41;
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_RWIN = 0x5C;
inline constexpr int VK_APPS = 0x5D;
inline constexpr int VK_SLEEP = 0x5F;
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_NUMPAD1 = 0x61;
inline constexpr int VK_NUMPAD2 = 0x62;
inline constexpr int VK_NUMPAD3 = 0x63;
inline constexpr int VK_NUMPAD4 = 0x64;
inline constexpr int VK_NUMPAD5 = 0x65;
inline constexpr int VK_NUMPAD6 = 0x66;
inline constexpr int VK_NUMPAD7 = 0x67;
inline constexpr int VK_NUMPAD8 = 0x68;
inline constexpr int VK_NUMPAD9 = 0x69;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SEPARATOR = 0x6C;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
// F1 to F24 are consecutive, so a function key can be computed: F5 is 0x70 + 4, or 0x74.
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F6 = 0x75;
inline constexpr int VK_F7 = 0x76;
inline constexpr int VK_F8 = 0x77;
inline constexpr int VK_F9 = 0x78;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F11 = 0x7A;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_F13 = 0x7C;
inline constexpr int VK_F14 = 0x7D;
inline constexpr int VK_F15 = 0x7E;
inline constexpr int VK_F16 = 0x7F;
inline constexpr int VK_F17 = 0x80;
inline constexpr int VK_F18 = 0x81;
inline constexpr int VK_F19 = 0x82;
inline constexpr int VK_F20 = 0x83;
inline constexpr int VK_F21 = 0x84;
inline constexpr int VK_F22 = 0x85;
inline constexpr int VK_F23 = 0x86;
inline constexpr int VK_F24 = 0x87;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;
// The characters noted are those of a US layout; on others the numbered codes can sit on different
// characters, so typed text is better taken from WM_CHAR.
inline constexpr int VK_OEM_1 = 0xBA;      // ';:'
inline constexpr int VK_OEM_PLUS = 0xBB;   // '=+'
inline constexpr int VK_OEM_COMMA = 0xBC;  // ',<'
inline constexpr int VK_OEM_MINUS = 0xBD;  // '-_'
inline constexpr int VK_OEM_PERIOD = 0xBE; // '.>'
inline constexpr int VK_OEM_2 = 0xBF;      // '/?'
inline constexpr int VK_OEM_3 = 0xC0;      // '`~'
inline constexpr int VK_OEM_4 = 0xDB;      // '[{'
inline constexpr int VK_OEM_5 = 0xDC;      // '\|'
inline constexpr int VK_OEM_6 = 0xDD;      // ']}'
inline constexpr int VK_OEM_7 = 0xDE;      // ''"'
inline constexpr int VK_OEM_102 = 0xE2;
// Windows gives this in place of the real code when an input method has taken the key, so
// shortcuts do not fire while text is being composed.
inline constexpr int VK_PROCESSKEY = 0xE5;
