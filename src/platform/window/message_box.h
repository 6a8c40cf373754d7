#pragma once
// Message boxes. Every box goes through one handler so that tests can replace it and no test
// ever blocks on a dialog.

#include <functional>
#include <string>

#include "platform/win32_defs.h"

namespace platform {

struct MessageBoxRequest {
    HWND owner = nullptr;
    std::string text; // bytes as the caller holds them
    std::string caption;
    UINT type = MB_OK;
    bool utf8 = false; // text and caption are UTF-8 already: no conversion
};

// Returns the id of the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Tests answer boxes here without a dialog. Null restores the default: a system dialog when a
// video driver with a display is up, otherwise the text on standard error and the affirmative
// answer.
void SetMessageBoxHandler(MessageBoxHandler handler);

// Texts handed to the default box are converted from the active code page to UTF-8 by this
// converter when one is set (the text services install it); without one, bytes pass as they are.
using TextToUtf8 = std::function<std::string(const std::string&)>;
void SetMessageBoxTextConverter(TextToUtf8 converter);

// While this says so (the program is ending on a signal or its close button), no box opens and
// none waits: the text goes to standard error and the affirmative answer comes back at once.
using QuietBoxesCheck = bool (*)();
void SetQuietBoxesCheck(QuietBoxesCheck check);

// For the close signals' handler, and safe in it: the system box that is up returns at once
// with the affirmative answer, and every later system box is quiet as above, so that the program
// goes on to end as at any quit. A handler set above is still asked.
void CloseBoxesForSignal();

// One box at a time: a box asked for from another thread (the model loader's missing files)
// while one is open waits until that one is answered, instead of opening over it. Quiet boxes
// never wait.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
// The same for a text and caption that are UTF-8 already.
int MessageBoxUtf8(HWND owner, const std::string& text, const std::string& caption, UINT type);

// The system box runs in a process of its own, started afresh from this program's binary with
// arguments that ask for it; a program whose boxes may reach the display calls this first thing
// in main. With those arguments it shows the box, writes the answer and ends the process; with
// any others it returns, and from then on the program's system boxes show that way. A program
// that never calls it shows its boxes on standard error only.
void RunBoxProcessIfAsked(int argc, char** argv);

// The toolkit may show its box from a child process of its own. While one of these lives, a
// process forked by this one is killed when this one ends, so that a killed box process leaves
// no box behind.
class BoxChildrenDieWithClient {
public:
    BoxChildrenDieWithClient();
    ~BoxChildrenDieWithClient();
    BoxChildrenDieWithClient(const BoxChildrenDieWithClient&) = delete;
    BoxChildrenDieWithClient& operator=(const BoxChildrenDieWithClient&) = delete;
};

} // namespace platform
