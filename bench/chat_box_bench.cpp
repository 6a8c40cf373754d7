// A chat history box fed 1,000 lines of mixed lengths (it keeps 240), then each frame scrolled
// by one row and drawn, against drawing the same visible lines with the same text calls into a
// plain surface of the same size. Warm frames also count their allocations.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/allocation_counter.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/scroll_bar.h"

namespace {

constexpr int kWidth = 400, kHeight = 140; // 10 rows of 14

class Owner : public UIWindow {};

std::string MixedLine(int i) {
    static const char* const kWords[] = {"hello",  "anyone", "selling",  "potions",
                                         "at",     "the",    "fountain", "party",
                                         "wanted", "for",    "dungeon"};
    std::string line = "Player" + std::to_string(i % 37) + " :";
    const int words = 1 + (i * 7) % 23;
    for (int w = 0; w < words; ++w)
        line += std::string(" ") + kWords[(i + w) % 11];
    return line;
}

// Each benchmark call builds its own, before the timed loop, so no scroll position carries over
// and the filling is not timed.
struct ChatSetup {
    Owner owner;
    UIChatHisBox* box = nullptr;

    ChatSetup() {
        owner.Create(kWidth + 20, kHeight + 20);
        box = new UIChatHisBox();
        box->CreateAt(0, 0, kWidth, kHeight, 1);
        owner.AddChild(box);
        for (int i = 0; i < 1000; ++i) {
            const std::string line = MixedLine(i);
            box->StoreSourceLine(line.c_str(), 0x00FFFF, "Player");
            box->AddTextWrapped(line.c_str(), 0x00FFFF, "Player");
        }
    }
};

// Rows go down to the end and back up, one per frame.
int NextStep(int first, int last, int& direction) {
    // The turn comes before the step: at row 0 with direction -1 it flips and returns 1. It needs
    // last to be at least 1, since with a single position the flipped step would leave the range
    // too.
    if (first + direction < 0 || first + direction > last)
        direction = -direction;
    return direction;
}

template <class Frame> void Run(benchmark::State& state, Frame frame) {
    // These frames run before the counter exists, so what the first draws allocate stays out of
    // the count.
    for (int i = 0; i < 20; ++i)
        frame();
    CAllocationCounter allocations(state);
    for (auto _ : state)
        frame();
}

void BM_ChatBoxScrollAndDraw(benchmark::State& state) {
    ChatSetup setup;
    UIChatHisBox* box = setup.box;
    const int last = int(box->m_rows.size()) - box->Visible();
    int direction = -1;
    state.counters["rows"] = double(box->m_rows.size());
    Run(state, [&] {
        // The row is read back from the box each frame, so the turn follows where the box really
        // stands.
        box->SendMsg(box->m_vBar, 7, NextStep(box->m_firstRow, last, direction), 0, 0, 0);
        box->OnDraw();
        benchmark::DoNotOptimize(box->m_dc.get());
    });
}
BENCHMARK(BM_ChatBoxScrollAndDraw)->Unit(benchmark::kMicrosecond);

void BM_SameTextCallsOnAPlainSurface(benchmark::State& state) {
    ChatSetup setup;
    // Taken from the box after wrapping, so both sides draw the same row breaks and colours.
    const std::vector<std::string> rows = setup.box->m_rows;
    const std::vector<uint32_t> colours = setup.box->m_lineColours;
    UIWindow surface;
    surface.Create(kWidth, kHeight);
    // With 240 rows and 140 / 14 = 10 visible, the last first row is 230.
    const int visible = kHeight / 14, last = int(rows.size()) - visible;
    int first = last, direction = -1;
    Run(state, [&] {
        first += NextStep(first, last, direction);
        // Every row moves each frame, so the old text has to go first.
        surface.ClearDC(0xFFFF00FFu);
        for (int r = first, i = 0; r < std::min(first + visible, int(rows.size())); ++r, ++i) {
            const std::string& row = rows[size_t(r)];
            // The dark copy, one pixel right and down, goes first so that the coloured text lies
            // over it.
            surface.TextOutA(3, i * 14 + 4, row.c_str(), row.size(), 0, 12, 0);
            surface.TextOutA(2, i * 14 + 3, row.c_str(), row.size(), 0, 12, colours[size_t(r)]);
        }
        benchmark::DoNotOptimize(surface.m_dc.get());
    });
}
BENCHMARK(BM_SameTextCallsOnAPlainSurface)->Unit(benchmark::kMicrosecond);

} // namespace
