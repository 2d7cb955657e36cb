// Flow lines, float shifts and the time-table hit test on large plans.
#include <benchmark/benchmark.h>

#include "Benchsupport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "drawing/Networkhit.h"
#include "drawing/Pertdrawmode.h"
#include "editing/Liushui.h"
#include "editing/Relayout.h"
#include "editing/Timedic.h"
#include "model/Pertgra.h"
#include "support/Plangen.h"

#if ARROWPLAN_BENCH_UI
#include "drawing/Pertdraw.h"
#include "drawing/Workgeometry.h"
#include "platform/qt/Qtcanvas.h"
#endif

namespace {

// Every work of the plan, node by node in storage order: a clone lists its
// copies in the same places.
std::vector<Tedge*> WorksInStorage(const Tpertgra& net)
{
    std::vector<Tedge*> out;
    for (const auto& v : net.nodes)
        for (Tedge* w = v->firstWork; w; w = w->nextWork) out.push_back(w);
    return out;
}

// A generated plan of 10,000 works with a chain of 50 works of its own,
// laid out; the places of the chain's works in storage order.
struct TChainPlan {
    std::unique_ptr<Tpertgra> net;
    std::vector<size_t> chainAt;
};

const TChainPlan& ChainPlan()
{
    static TChainPlan plan = [] {
        SilenceMessages();
        TPlanShape shape;
        shape.works = 10000;
        shape.seed = 5;
        shape.startNodes = 8;
        TChainPlan p{GeneratePlan(shape), {}};
        const std::vector<Tedge*> chain = AppendChain(*p.net, 50, 3);
        LayoutNetwork(*p.net);
        const std::vector<Tedge*> all = WorksInStorage(*p.net);
        for (const Tedge* w : chain)
            p.chainAt.push_back(size_t(std::find(all.begin(), all.end(), w) - all.begin()));
        return p;
    }();
    return plan;
}

// GenerateFlowLine of the chain: 20 sections, range(0) layers, range(1)
// 1 for 向上 and 0 for 向下, on a fresh copy of the plan each time.
void BM_FlowLine(benchmark::State& state)
{
    const TChainPlan& plan = ChainPlan();
    const auto layers = int32_t(state.range(0));
    const bool up = state.range(1) != 0;
    int64_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Tpertgra> net = plan.net->Clone();
        const std::vector<Tedge*> all = WorksInStorage(*net);
        std::vector<Tedge*> chain;
        for (size_t i : plan.chainAt) chain.push_back(all[i]);
        const int32_t before = net->WorkCount();
        state.ResumeTiming();
        GenerateFlowLine(*net, chain, layers, 20, true, up);
        state.PauseTiming();
        added = net->WorkCount() - before;
        net.reset();
        state.ResumeTiming();
    }
    state.counters["new_works"] = double(added);
}
BENCHMARK(BM_FlowLine)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({9, 1})
    ->Args({9, 0})
    ->Unit(benchmark::kMillisecond);

// One step of the float shift on 10,000 works: back to the times at
// opening, the work placed at the new position, the plan recalculated and
// laid out as the window's refresh does (without drawing the picture).
void BM_FloatShiftStep(benchmark::State& state)
{
    SilenceMessages();
    TPlanShape shape;
    shape.works = 10000;
    shape.seed = 11;
    shape.startNodes = 8;
    std::unique_ptr<Tpertgra> net = GeneratePlan(shape);
    LayoutNetwork(*net);
    Tedge* work = nullptr;
    for (Tedge* w : WorksInStorage(*net))
        if (!w->data->IsDummy() && w->TF() >= 4 && (!work || w->TF() > work->TF())) work = w;
    if (!work) {
        state.SkipWithError("no work with float");
        return;
    }
    TTimedic dialog(net.get(), work);
    dialog.refresh = [&] {
        net->Recalculate();
        LayoutNetwork(*net);
    };
    int32_t i = 0;
    for (auto _ : state) dialog.ScrollTo(1 + (++i % 3));
    dialog.Restore();
    state.counters["float_days"] = double(dialog.scrollMax);
}
BENCHMARK(BM_FloatShiftStep)->Unit(benchmark::kMillisecond);

#if ARROWPLAN_BENCH_UI
// The hit test of the time tables under a moving pointer, with the tables
// of 10,000 works shown: points on and beside the tables of works all over
// the plan, measured on the canvas the window hands its commands.
void BM_TimeLabelAt(benchmark::State& state)
{
    EnsureBenchGui();
    SilenceMessages();
    TPlanShape shape;
    shape.works = 10000;
    shape.seed = 11;
    shape.startNodes = 8;
    std::unique_ptr<Tpertgra> net = GeneratePlan(shape);
    net->showTimeLabels = 1;
    LayoutNetwork(*net);
    TQtCanvasImage scratch(16, 16, 96);
    TPertDrawMode mode(&scratch.Canvas(), dkScreen);
    // The centres of tables all over the plan, and points on the works' lines.
    std::vector<TPosition2D> points;
    const std::vector<Tedge*> all = WorksInStorage(*net);
    {
        TPertDrawMode m(&scratch.Canvas(), dkScreen);
        TPertDraw draw(*net, m);
        for (size_t i = 0; i < all.size(); i += 37) {
            const TCanvasRect r = draw.TimeLabelRect(*all[i]);
            if (!r.IsEmpty()) points.push_back({(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0});
            const TWorkGeometry g = TWorkGeometry::Of(*all[i]);
            points.push_back({(g.fromX + g.toX) / 2.0, double(g.lineY)});
        }
    }
    size_t k = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        hits += TimeLabelAt(*net, points[k], mode) != nullptr;
        k = (k + 1) % points.size();
    }
    state.counters["hit_share"] = double(hits) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_TimeLabelAt)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
