#pragma once
// What the login mode gives the windows of the login screens beyond their messages: the rows
// of the list window and the text of the wait window. The list and wait windows are stand-ins
// until their own classes come; tests and those classes put their functions in.

#include <string>

class UIWindow;

struct LoginWindowSeams {
    // One row of the list window (window 2) with its balloon text.
    void (*addListRow)(UIWindow* window, const std::string& text, const std::string& balloon);
    // The wait window (window 6) shows a text.
    void (*setWaitText)(UIWindow* window, const char* text);
};
LoginWindowSeams& GetLoginWindowSeams();
void ResetLoginWindowSeams();
