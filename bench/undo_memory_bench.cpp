// The memory one undo step holds on a page of N shapes: each iteration is a
// move drag of the selected shape (press, the move past the threshold, the
// release), which commits one step; the counters give the bytes the undo
// stack holds per step (TransactionTool::bytes) and per shape of the page.
#include <benchmark/benchmark.h>

#include "bench/page_layout.h"
#include "hostsim/hostsim.h"
#include "tests/support/bring_up.h"

namespace {

const QRectF kTargetFrame(6000, 4500, 1500, 1000);
// Back and forth, so that every press finds the shape at one of two places.
const QPointF kStep(300, 180);

void BM_UndoStepMemory(benchmark::State& state) {
    const int count = int(state.range(0));
    hostsim::Host host;
    benchpage::fill(host, count);
    hostsim::Shape t;
    t.frame = kTargetFrame;
    const int target = host.model.add(t).id;
    support::bringUpLayer(host);
    host.model.selection = {target};
    host.uil.OnSelectionChange();
    const hostsim::Model before = host.model;
    host.model.shapes.detach();

    int64_t steps = 0;
    for (auto _ : state) {
        const QPointF from = kTargetFrame.center() + ((steps % 2) ? kStep : QPointF());
        const QPointF to = kTargetFrame.center() + ((steps % 2) ? QPointF() : kStep);
        host.mouse.breakDoubleClick();
        host.mouse.press(from, false, 0);
        host.mouse.move(to, 0);
        host.mouse.release(to, false, 0);
        ++steps;
        if (steps % 1024 == 0) {
            state.PauseTiming();
            benchpage::flushLogs(host);
            state.ResumeTiming();
        }
    }
    const int kept = host.transactions.undoStack().size();
    if (kept != steps) {
        state.SkipWithError("a drag did not commit one undo step");
        return;
    }
    state.counters["bytes_per_step"] = double(host.transactions.bytes()) / double(kept);
    state.counters["page_bytes_per_shape"] = [&] {
        int64_t n = 0;
        for (const hostsim::Shape& s : host.model.shapes) n += hostsim::ModelDelta::heldBytes(s);
        return double(n) / double(host.model.shapes.size());
    }();
    // Every step undone gives the page as it was.
    while (host.transactions.undo()) {
    }
    if (!(host.model.shapes == before.shapes)) state.SkipWithError("undo did not restore the page");
}

}  // namespace

BENCHMARK(BM_UndoStepMemory)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
