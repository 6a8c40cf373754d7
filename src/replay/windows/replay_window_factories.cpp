/*
 * Gives the window catalogue a maker function for each replay window, taken from one table of ids
 * and template instances, so a row added to the table is registered with the others.
 */
#include "replay/windows/replay_window_factories.h"

#include <new>

#include "replay/windows/replay_control_wnd.h"
#include "replay/windows/replay_rec_control_wnd.h"
#include "replay/windows/select_replay_data_wnd.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"

namespace {

template <class T> UIWindow* Make() {
    // A failed allocation gives a null window instead of an exception.
    return new (std::nothrow) T();
}

struct FactoryRow {
    int id;
    UIWindow* (*make)();
};

const FactoryRow kFactories[] = {
    {kReplayRECControlWnd, Make<UIReplayRECControlWnd>},
    {kReplayControlWnd, Make<UIReplayControlWnd>},
    {kSelectReplayDataWnd, Make<UISelectReplayDataWnd>},
};

} // namespace

void RegisterReplayWindowFactories() {
    for (const FactoryRow& row : kFactories)
        RegisterCatalogueFactory(row.id, row.make);
}
