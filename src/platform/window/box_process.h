#pragma once
// The system box runs in a process of its own, started afresh from the program's own binary.
// A process forked from a threaded program inherits every lock another thread held at the fork,
// and the toolkit takes many (the allocator's among them): a box shown from such a child could
// wait for ever. A new program image holds none, and nothing of the program runs before exec.

#include <string>

#include "platform/win32_defs.h"

namespace platform {

// Whether this program answers to the box arguments (it called RunBoxProcessIfAsked).
bool ServesBoxProcesses();

// Shows the box (texts in UTF-8) in a new process of this program and waits for its button.
// While it waits, wakeFd becoming readable with closing() true ends the box process at once.
// False when there is no answer: the process could not start, could not show the box, or was
// ended.
bool ShowInBoxProcess(const std::string& text, const std::string& caption, UINT type, int wakeFd,
                      bool (*closing)(), int* answer);

} // namespace platform
