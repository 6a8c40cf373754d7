// Linked into every test program of the game layers: the session's listeners are the program's
// own, as start-up installs them, so that a list change reaches the windows and a question
// about the map reaches the game mode in every test.

#include <gtest/gtest.h>

#include "startup/session_listeners.h"

namespace {

class ProgramListeners : public ::testing::Environment {
public:
    void SetUp() override { InstallSessionListeners(); }
    void TearDown() override { RemoveSessionListeners(); }
};

[[maybe_unused]] ::testing::Environment* const g_programListeners =
    ::testing::AddGlobalTestEnvironment(new ProgramListeners);

} // namespace
