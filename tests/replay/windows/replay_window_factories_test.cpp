// The replay's windows are made by their ids through the catalogue, as start-up registers them.

#include "replay/windows/replay_window_factories.h"

#include <gtest/gtest.h>

#include <memory>

#include "replay/windows/replay_control_wnd.h"
#include "replay/windows/replay_rec_control_wnd.h"
#include "replay/windows/select_replay_data_wnd.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"

namespace {

// Registers the replay's window factories, then looks each id up in the catalogue, calls the maker
// found and checks the class of the result with a dynamic_cast. Registration has to come before
// the lookups.
template <class T> bool Is(UIWindow* window) {
    return dynamic_cast<T*>(window) != nullptr;
}

TEST(ReplayWindowFactories, EachIdMakesItsWindow) {
    RegisterReplayWindowFactories();
    const struct {
        int id;
        bool (*is)(UIWindow*);
    } rows[] = {
        {kReplayRECControlWnd, Is<UIReplayRECControlWnd>},
        {kReplayControlWnd, Is<UIReplayControlWnd>},
        {kSelectReplayDataWnd, Is<UISelectReplayDataWnd>},
    };
    for (const auto& row : rows) {
        UIWindow* (*make)() = CatalogueFactory(row.id);
        // Stops before a null function pointer is called. A maker returning null would fail the
        // class check, as dynamic_cast gives null for it.
        ASSERT_NE(make, nullptr) << row.id;
        std::unique_ptr<UIWindow> window(make());
        EXPECT_TRUE(row.is(window.get())) << row.id;
    }
}

} // namespace
