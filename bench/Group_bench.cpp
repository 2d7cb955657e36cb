// The group column, blank rows, work groups and the exchange of two works on
// large generated plans: each change with the relayout that follows it, the
// work-group lists, and the column's hover test under a moving pointer.
#include <benchmark/benchmark.h>

#include "Benchsupport.h"

#include <map>
#include <memory>

#include "drawing/Displaysettings.h"
#include "drawing/Fenzu.h"
#include "drawing/Groupops.h"
#include "drawing/Networkhit.h"
#include "drawing/Pertdrawmode.h"
#include "drawing/Timeaxis.h"
#include "editing/Groupcmds.h"
#include "editing/Groupedit.h"
#include "editing/Relayout.h"
#include "editing/Setpertcommand.h"
#include "model/Pertgra.h"
#include "support/Plangen.h"

namespace {

// A generated plan with a group column of 20 cells of ten rows each, laid
// out; one per size.
Tpertgra& GroupPlan(int32_t works)
{
    SilenceMessages();
    static std::map<int32_t, std::unique_ptr<Tpertgra>> plans;
    std::unique_ptr<Tpertgra>& plan = plans[works];
    if (!plan) {
        TPlanShape shape;
        shape.works = works;
        shape.seed = 17;
        shape.startNodes = 8;
        plan = GeneratePlan(shape);
        plan->groups.groupColumnWidth = 80;
        LayoutNetwork(*plan);
        const double h = RowHeight(*plan);
        Tfenzu cell;
        cell.height = Y0(*plan) + 10 * h - plan->groups.origin.y;
        AppendGroup(*plan, cell);
        cell.height = 10 * h;
        for (int i = 1; i < 20; ++i) AppendGroup(*plan, cell);
        // 10,000 work groups
        int32_t i = 0;
        for (Tedge* w : plan->AllWorks()) {
            w->data->groupNo = (i * 7919) % 10000;
            w->data->groupName = "组" + std::to_string(w->data->groupNo);
            ++i;
        }
        LayoutNetwork(*plan);
    }
    return *plan;
}

double Edge(const Tpertgra& net, int32_t g)
{
    const Tfenzu& f = net.groups.items[size_t(g)];
    return f.position.y + f.height;
}

// Two real works far apart, traded and traded back in turn.
void BM_GroupExchangeWorks(benchmark::State& state)
{
    Tpertgra& net = GroupPlan(int32_t(state.range(0)));
    const std::vector<Tedge*> works = net.AllWorks();
    Tedge* a = nullptr;
    Tedge* b = nullptr;
    for (Tedge* w : works) {
        if (w->data->IsMilestone() || w->data->IsDummy()) continue;
        if (!a) a = w;
        else b = w;   // the last real work
    }
    for (auto _ : state) {
        if (ExchangeWorks(net, a, b) != 1) state.SkipWithError("no exchange");
    }
}
BENCHMARK(BM_GroupExchangeWorks)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first cell's lower edge dragged two and a half rows down, then back up.
void BM_GroupEdgeDrag(benchmark::State& state)
{
    Tpertgra& net = GroupPlan(int32_t(state.range(0)));
    const double h = RowHeight(net);
    const double x = net.groups.origin.x + 40;
    bool down = true;
    for (auto _ : state) {
        const double y = Edge(net, 0);
        const TPosition2D p{x, y - 1};
        const TPosition2D q{x, down ? y + 2.5 * h : y - 2.5 * h};
        if (MoveGroupEdge(net, p, q) != 1) state.SkipWithError("no edge moved");
        LayoutNetwork(net);
        down = !down;
    }
}
BENCHMARK(BM_GroupEdgeDrag)->Arg(10000)->Unit(benchmark::kMillisecond);

// A blank row opened in the middle of the plan (with its relayout), closed
// again by the next iteration.
void BM_GroupBlankRow(benchmark::State& state)
{
    Tpertgra& net = GroupPlan(int32_t(state.range(0)));
    const double y = Y0(net) + 40.5 * RowHeight(net);
    bool insert = true;
    for (auto _ : state) {
        const int32_t r = insert ? InsertBlankRowAt(net, y) : RemoveBlankRowAt(net, y);
        if (r != 1) state.SkipWithError("no row moved");
        insert = !insert;
    }
}
BENCHMARK(BM_GroupBlankRow)->Arg(10000)->Unit(benchmark::kMillisecond);

// The order every work-group list follows, on its own: the lists cost this
// and a pass over its result.
void BM_GroupAllWorksOrder(benchmark::State& state)
{
    const Tpertgra& net = GroupPlan(int32_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(net.AllWorks());
}
BENCHMARK(BM_GroupAllWorksOrder)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GroupNumbers(benchmark::State& state)
{
    const Tpertgra& net = GroupPlan(int32_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(GroupNumbers(net));
}
BENCHMARK(BM_GroupNumbers)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GroupNames(benchmark::State& state)
{
    const Tpertgra& net = GroupPlan(int32_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(GroupNames(net));
}
BENCHMARK(BM_GroupNames)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GroupWorksByGroup(benchmark::State& state)
{
    const Tpertgra& net = GroupPlan(int32_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(WorksByGroup(net));
}
BENCHMARK(BM_GroupWorksByGroup)->Arg(100000)->Unit(benchmark::kMillisecond);

// One pointer move over the column: the hover command is chosen (the
// column's own, kept) and asks the hit test for its pointer shape. The
// point alternates between a cell and a cell's lower edge.
void BM_GroupColumnHover(benchmark::State& state)
{
    Tpertgra& net = GroupPlan(int32_t(state.range(0)));
    const TSetpertCommand chooser;
    std::unique_ptr<CPertCommand> local;
    TPertDrawMode mode;
    const double x = net.groups.origin.x + 40;
    const TPosition2D points[] = {{x, Edge(net, 12) - 30}, {x, Edge(net, 12) + 1}};
    size_t i = 0;
    for (auto _ : state) {
        const TPosition2D p = points[i++ & 1];
        chooser.ChooseHoverCommand(net, local, 0, mode, p);
        if (!local) {
            state.SkipWithError("no hover command");
            break;
        }
        local->MouseMove(net, 0, p, mode);
        benchmark::DoNotOptimize(local->pointer);
    }
}
BENCHMARK(BM_GroupColumnHover)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
