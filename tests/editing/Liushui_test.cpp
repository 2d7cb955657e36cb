#include "editing/Liushui.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>

#include "editing/Commanddoc.h"
#include "editing/Liushuicmd.h"
#include "editing/Nodemerge.h"
#include "editing/Relayout.h"
#include "editing/Rowmove.h"
#include "editing/Rowops.h"
#include "editing/Selection.h"
#include "support/Fakemessages.h"
#include "support/Netbuilder.h"
#include "support/Plangen.h"
#include "support/Scheduleinvariant.h"

namespace {

Tedge* Named(const Tpertgra& net, const std::string& name)
{
    for (Tedge* w : net.AllWorks())
        if (w->data->name == name) return w;
    return nullptr;
}

std::vector<std::string> RealNames(const Tpertgra& net)
{
    std::vector<std::string> names;
    for (const Tedge* w : net.AllWorks())
        if (!w->data->IsDummy()) names.push_back(w->data->name);
    std::sort(names.begin(), names.end());
    return names;
}

int32_t Dummies(const Tpertgra& net)
{
    int32_t n = 0;
    for (const Tedge* w : net.AllWorks()) n += w->data->IsDummy();
    return n;
}

TEST(FlowLineChain, OnlyASimplePathOfRealWorks)
{
    struct Case {
        const char* what;
        std::function<void(TNetBuilder&)> build;
        bool chain;
    };
    const Case cases[] = {
        {"path", [](TNetBuilder& b) { b.Work('A', 'B', 2); b.Work('B', 'C', 3); }, true},
        {"one work", [](TNetBuilder& b) { b.Work('A', 'B', 2); }, true},
        {"two branches",
         [](TNetBuilder& b) {
             b.Work('A', 'B', 2);
             b.Work('A', 'C', 3);
         },
         false},
        {"two starts",
         [](TNetBuilder& b) {
             b.Work('A', 'C', 2);
             b.Work('B', 'C', 3);
         },
         false},
        {"a dummy",
         [](TNetBuilder& b) {
             b.Work('A', 'B', 2);
             b.Work('B', 'C', 0, WorkKind::Dummy);
         },
         false},
        {"a milestone", [](TNetBuilder& b) { b.Work('A', 'B', 0, WorkKind::Milestone); }, false},
        {"a segment",
         [](TNetBuilder& b) {
             Tedge* a = b.Work('A', 'B', 2);
             Tedge* c = b.Work('B', 'C', 3);
             a->nextSegment = c;
             c->isContinuation = true;
             b.N('B')->joint = true;
         },
         false},
        {"empty", [](TNetBuilder&) {}, false},
    };
    for (const Case& c : cases) {
        TNetBuilder b;
        c.build(b);
        b.Place();
        EXPECT_EQ(IsFlowLineChain(*b.net), c.chain) << c.what;
    }
}

TEST(FlowLineChain, OrderByStartKeepsEqualStarts)
{
    TNetBuilder b;
    Tedge* x = b.Work('A', 'B', 1);
    Tedge* y = b.Work('C', 'D', 1);
    Tedge* z = b.Work('E', 'F', 1);
    x->data->start = 3;
    y->data->start = float(3 - 1e-9);   // within the tolerance: no swap
    z->data->start = 1;
    EXPECT_EQ(OrderByStart({x, y, z}), (std::vector<Tedge*>{z, x, y}));
}

// A chain of the named works with the durations, selected.
struct Chain {
    TNetBuilder b;
    std::vector<Tedge*> works;
    Chain(std::vector<float> durations, bool withOther = false)
    {
        char from = 'A';
        for (size_t i = 0; i < durations.size(); ++i) {
            Tedge* w = b.Work(from, char(from + 1), durations[i]);
            w->data->name = std::string(1, char('P' + i));
            works.push_back(w);
            ++from;
        }
        if (withOther) {
            // X beside the whole chain, Y after it.
            Tedge* x = b.Work('A', from, 40);
            x->data->name = "X";
            x->row = 1;
            b.Work(from, 'Z', 2)->data->name = "Y";
        }
        b.Place();
        b.net->Recalculate();
        LayoutNetwork(*b.net);
        b.net->selection = works;
    }
    bool Generate(const char* layers, const char* sections, bool names = true, int32_t direction = 1)
    {
        TLiushuiset s(b.net.get());
        s.liushuicengnumedit = layers;
        s.liushuiduannumedit = sections;
        s.chkcengduanname = names;
        s.liushuifxrgp = direction;
        return s.Confirm();
    }
};

TEST(FlowLine, NamesCarryTheLayerAndSection)
{
    struct Case {
        const char* layers;
        const char* sections;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"3", "2",
         {"P1-1", "P1-2", "P1-3", "P2-1", "P2-2", "P2-3", "Q1-1", "Q1-2", "Q1-3", "Q2-1", "Q2-2",
          "Q2-3"}},
        {"3", "1", {"P1", "P2", "P3", "Q1", "Q2", "Q3"}},
        {"1", "3", {"P1", "P2", "P3", "Q1", "Q2", "Q3"}},
        {"1", "1", {"P", "Q"}},
        {"0", "0", {"P", "Q"}},
    };
    for (const Case& c : cases) {
        Chain ch({2, 3});
        ASSERT_TRUE(ch.Generate(c.layers, c.sections)) << c.layers << "/" << c.sections;
        EXPECT_EQ(RealNames(*ch.b.net), c.names) << c.layers << "/" << c.sections;
        EXPECT_TRUE(ch.b.net->selection.empty());
        EXPECT_EQ(ScheduleProblems(*ch.b.net), "") << c.layers << "/" << c.sections;
    }
    Chain plain({2, 3});
    ASSERT_TRUE(plain.Generate("2", "2", false));
    EXPECT_EQ(RealNames(*plain.b.net), (std::vector<std::string>{"P", "P", "P", "P", "Q", "Q", "Q", "Q"}));
}

TEST(FlowLine, EachWorkOfALayerWaitsForTheSameWorkOfTheLayerBefore)
{
    for (int32_t direction : {0, 1}) {
        Chain ch({2, 5, 1, 3});
        ASSERT_TRUE(ch.Generate("3", "1", true, direction));
        Tpertgra& net = *ch.b.net;
        for (int layer = 2; layer <= 3; ++layer)
            for (char n : {'P', 'Q', 'R', 'S'}) {
                const Tedge* before = Named(net, std::string(1, n) + std::to_string(layer - 1));
                const Tedge* w = Named(net, std::string(1, n) + std::to_string(layer));
                ASSERT_TRUE(before && w) << n << layer;
                EXPECT_GE(w->data->start + 1e-6, before->PlannedFinish()) << n << layer << " dir " << direction;
                EXPECT_GE(w->data->start + 1e-6, Named(net, std::string(1, n) + "1")->data->start) << n;
            }
        EXPECT_EQ(ScheduleProblems(net), "");
        EXPECT_EQ(net.WorkCount(), 4 * 3 + 3 /* dummies after layer 2 */ + 2 * 2 /* inner links */);
    }
}

TEST(FlowLine, UpPutsTheLayerOnRowZeroAndDownBelowTheFirst)
{
    struct Case {
        int32_t direction;
        int32_t newRow, firstRow;
    };
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 0}}) {
        Chain ch({2, 3, 4});
        ASSERT_TRUE(ch.Generate("2", "1", true, c.direction));
        EXPECT_EQ(Named(*ch.b.net, "P2")->row, c.newRow) << c.direction;
        EXPECT_EQ(Named(*ch.b.net, "R2")->row, c.newRow) << c.direction;
        EXPECT_EQ(Named(*ch.b.net, "P1")->row, c.firstRow) << c.direction;
    }
}

TEST(FlowLine, ATwoWorkChainIsJoinedByTheMergeAlone)
{
    Chain ch({2, 3});
    ASSERT_TRUE(ch.Generate("2", "1"));
    Tpertgra& net = *ch.b.net;
    EXPECT_EQ(Dummies(net), 0);
    EXPECT_EQ(net.WorkCount(), 4);
    const Tedge* q1 = Named(net, "Q1");
    const Tedge* p2 = Named(net, "P2");
    const Tedge* q2 = Named(net, "Q2");
    EXPECT_EQ(p2->fromNode, Named(net, "P1")->toNode);   // starts where P1 ends
    EXPECT_EQ(q2->fromNode, q1->toNode);                  // the last works chained directly
    EXPECT_EQ(q2->fromNode, p2->toNode);
    EXPECT_FLOAT_EQ(q2->data->start, 5);
}

TEST(FlowLine, OtherWorksOfThePlanAreNeitherCopiedNorRenamed)
{
    Chain ch({2, 3}, true);
    ASSERT_TRUE(ch.Generate("2", "2"));
    const std::vector<std::string> names = RealNames(*ch.b.net);
    EXPECT_EQ(std::count(names.begin(), names.end(), "X"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Y"), 1);
    // The chain twice per layer, two layers, and the two inner links.
    EXPECT_EQ(ch.b.net->WorkCount(), 2 + 2 * 2 * 2 + 2);
    EXPECT_EQ(ScheduleProblems(*ch.b.net), "");
}

TEST(FlowLine, RefusalsChangeNothing)
{
    TFakeMessages msgs;
    struct Case {
        const char* what;
        const char* layers;
        const char* sections;
        bool branch;
        int32_t selected;
        const char* message;
    };
    const Case cases[] = {{"one work", "2", "2", false, 1, nullptr},
                          {"a branch", "2", "2", true, 3, "不能生成流水！"},
                          {"empty layers", "", "2", false, 3, "请输入正整数！"},
                          {"letters", "2", "a", false, 3, "请输入正整数！"},
                          {"a sign", "-2", "2", false, 3, "请输入正整数！"}};
    for (const Case& c : cases) {
        msgs.shown.clear();
        Chain ch({2, 3, 4});
        if (c.branch) {
            ch.works.back() = ch.b.Work('B', 'Q', 1);
            ch.b.Place();
            ch.b.net->Recalculate();
        }
        ch.b.net->selection.assign(ch.works.begin(), ch.works.begin() + c.selected);
        const auto before = ch.b.net->Clone();
        EXPECT_FALSE(ch.Generate(c.layers, c.sections)) << c.what;
        EXPECT_TRUE(ch.b.net->IsSameAs(*before)) << c.what;
        EXPECT_EQ(msgs.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.what;
    }
}

// PushRowDown as the plain rule states it: each work of row r that would
// lie over row r + 1 first pushes that row, recursively; then row r moves.
void LiteralPushRowDown(Tpertgra& net, int32_t r, const Tedge* excepted)
{
    std::vector<Tedge*> onRow;
    for (const auto& v : net.nodes)
        for (Tedge* w = v->firstWork; w; w = w->nextWork)
            if (w->row == r) onRow.push_back(w);
    for (Tedge* w : onRow) {
        if (w == excepted) continue;
        TRowOccupancy occ(net);
        if (occ.Occupied(r + 1, w->fromNode->time, w->toNode->time, w)) LiteralPushRowDown(net, r + 1, excepted);
    }
    for (const auto& v : net.nodes)
        for (Tedge* w = v->firstWork; w; w = w->nextWork)
            if (w->row == r) {
                ++w->row;
                RealignNodeRows(net, w);
            }
}

std::vector<int32_t> Rows(const Tpertgra& net)
{
    std::vector<int32_t> rows;
    for (const auto& v : net.nodes) {
        rows.push_back(v->row);
        for (const Tedge* w = v->firstWork; w; w = w->nextWork) rows.push_back(w->row);
    }
    return rows;
}

TEST(FlowLine, PushRowDownMovesWhatTheLiteralRuleMoves)
{
    int32_t pushedDeep = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        TPlanShape shape;
        shape.works = 60;
        shape.seed = seed;
        auto a = GeneratePlan(shape);
        auto b = GeneratePlan(shape);
        LayoutNetwork(*a);
        LayoutNetwork(*b);
        const int32_t r = int32_t(seed % 4);
        const Tedge* exceptA = seed % 3 == 0 ? a->AllWorks()[seed % 7] : nullptr;
        const Tedge* exceptB = seed % 3 == 0 ? b->AllWorks()[seed % 7] : nullptr;
        const std::vector<int32_t> before = Rows(*a);
        TFlowLine(*a).PushRowDown(r, exceptA);
        LiteralPushRowDown(*b, r, exceptB);
        ASSERT_EQ(Rows(*a), Rows(*b)) << "seed " << seed;
        int32_t moved = 0;
        for (size_t i = 0; i < before.size(); ++i) moved += before[i] != Rows(*a)[i];
        pushedDeep += moved > 3;
    }
    EXPECT_GT(pushedDeep, 5);   // the cases reach below one row
}

// One index over many pushes, with node times moved between them as a layer
// moves its nodes: rows that moved as a whole, rows that took in the row
// above and lines measured before the times moved all answer as the plain
// rule does.
TEST(FlowLine, RepeatedPushesWithMovingTimesMoveWhatTheLiteralRuleMoves)
{
    int32_t deep = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        TPlanShape shape;
        shape.works = 70;
        shape.seed = seed;
        auto a = GeneratePlan(shape);
        auto b = GeneratePlan(shape);
        LayoutNetwork(*a);
        LayoutNetwork(*b);
        const std::vector<Tedge*> worksA = a->AllWorks(), worksB = b->AllWorks();
        std::mt19937 rng(seed);
        // Works scattered over rows, so that many rows clear the next one
        // and pushes end above rows that take in the row above.
        for (size_t i = 0; i < worksA.size(); ++i) worksA[i]->row = worksB[i]->row = int32_t(rng() % 14);
        TFlowLine flow(*a);
        for (int32_t step = 0; step < 60; ++step) {
            if (step % 3 == 2) {
                // A few nodes moved in time, later or earlier.
                for (int32_t n = 0; n < 4; ++n) {
                    const size_t i = rng() % a->nodes.size();
                    const float t = std::max(0.0f, a->nodes[i]->time + float(int32_t(rng() % 21) - 10));
                    a->nodes[i]->time = b->nodes[i]->time = t;
                }
            }
            const int32_t r = int32_t(rng() % 14);
            const size_t except = rng() % (worksA.size() * 3);
            const std::vector<int32_t> before = Rows(*a);
            flow.PushRowDown(r, except < worksA.size() ? worksA[except] : nullptr);
            LiteralPushRowDown(*b, r, except < worksB.size() ? worksB[except] : nullptr);
            ASSERT_EQ(Rows(*a), Rows(*b)) << "seed " << seed << " step " << step;
            int32_t moved = 0;
            const std::vector<int32_t> after = Rows(*a);
            for (size_t i = 0; i < before.size(); ++i) moved += before[i] != after[i];
            deep += moved > 3;
        }
    }
    EXPECT_GT(deep, 60);
}

// The flow-line generation as the plain rules state it: every row test
// scans the plan afresh and every row push is the plain recursion above.
struct LiteralFlowLine {
    Tpertgra& net;

    bool Occupied(int32_t row, double t1, double t2, const Tedge* except) const
    {
        return TRowOccupancy(net).Occupied(row, t1, t2, except);
    }

    void PlaceChainOnRow(const std::vector<Tedge*>& list, int32_t row)
    {
        if (list.empty()) return;
        const std::vector<Tedge*> works = OrderByStart(list);
        int32_t lo = works.front()->row, hi = lo;
        for (const Tedge* w : works) {
            lo = std::min(lo, w->row);
            hi = std::max(hi, w->row);
        }
        const int32_t span = hi - lo;
        for (Tedge* w : works) w->row = row + span + 1;
        const Tedge* first = works.front();
        const double t1 = first->fromNode->time, t2 = works.back()->toNode->time;
        for (int32_t j = 0; j <= span; ++j)
            if (Occupied(row + j, t1, t2, first)) LiteralPushRowDown(net, row + j, nullptr);
        int32_t m = works.front()->row;
        for (const Tedge* w : works) m = std::min(m, w->row);
        for (Tedge* w : works) w->row = std::max(0, w->row - (m - row));
        for (Tedge* w : works) RealignNodeRows(net, w);
    }

    std::vector<Tedge*> AppendChainCopy(Tvertex* attach, int32_t row, const Tpertgra& templ)
    {
        std::unique_ptr<Tpertgra> k = templ.Clone();
        std::vector<Tedge*> copies = k->AllWorks();
        int32_t lastNo = 0;
        for (const Tedge* w : net.AllWorks()) lastNo = std::max(lastNo, w->data->workNo);
        std::vector<Tvertex*> added;
        k->order.clear();
        k->selection.clear();
        k->nodePairs.clear();
        for (auto& v : k->nodes) {
            added.push_back(v.release());
            net.AddNode(added.back());
        }
        k->nodes.clear();
        k.reset();
        net.InvalidateWorkNumbers();
        std::vector<Tedge*> selected;
        for (Tvertex* v : added)
            for (Tedge* w = v->firstWork; w; w = w->nextWork) {
                w->data->workNo = ++lastNo;
                selected.push_back(w);
            }
        OrderAsSelection(selected);
        net.selection = selected;
        for (Tvertex* v : added)
            if (v->inCount == 0) MergeNodes(net, v, attach);
        for (Tedge* w : net.selection) RealignNodeRows(net, w);
        net.RecheckAuxiliaries();
        net.Renumber();
        net.SetNodeTime(attach, attach->time);
        net.ComputeTimes();
        PlaceChainOnRow(copies, row);
        return copies;
    }

    Tedge* InsertDummyAfter(Tedge* work, const Tworkdata& data)
    {
        Tvertex* oldTo = work->toNode;
        auto* mid = new Tvertex;
        mid->time = work->fromNode->time + work->data->duration;
        mid->row = std::max(0, work->row);
        net.AddNode(mid);
        work->toNode = mid;
        work->RefreshToNodeId();
        ++mid->inCount;
        --oldTo->inCount;
        net.InvalidateStructure();
        auto* d = new Tedge;
        *d->data = data;
        net.LinkWork(mid, oldTo, d);
        net.PlaceWork(d, mid->time, data.duration);
        d->row = work->row;
        return d;
    }

    std::vector<Tedge*> AddFlowLayer(const std::vector<Tedge*>& previous, const std::vector<Tedge*>& templ,
                                     int32_t row, bool notLast)
    {
        std::vector<Tedge*> fresh = AppendChainCopy(previous.front()->toNode, row, *net.BuildFromWorks(templ));
        Tworkdata dummy;
        dummy.kind = WorkKind::Dummy;
        dummy.duration = 0;
        if (notLast)
            for (size_t i = 0; i + 1 < fresh.size(); ++i) InsertDummyAfter(fresh[i], dummy);
        const int32_t r0 = std::min(previous.front()->row, fresh.front()->row);
        const int32_t r1 = std::max(previous.front()->row, fresh.front()->row);
        int32_t R = r0 + 1;
        for (size_t i = 1; i + 1 < std::min(previous.size(), fresh.size()); ++i) {
            Tvertex* from = previous[i]->toNode;
            Tvertex* to = fresh[i]->fromNode;
            auto* link = new Tedge;
            *link->data = dummy;
            net.LinkWork(from, to, link);
            net.SetNodeTime(from, from->time);
            const double t1 = from->time, t2 = to->time;
            for (int32_t j = r0; j < r1; ++j)
                if (!Occupied(j, t1, t2, link)) {
                    R = j;
                    break;
                }
            if (Occupied(R, t1, t2, link)) LiteralPushRowDown(net, R, link);
            link->row = R;
        }
        MergeNodes(net, previous.back()->toNode, fresh.back()->fromNode);
        net.Renumber();
        net.TimeOrder();
        return fresh;
    }

    // Sections and layers as GenerateFlowLine makes them, with names.
    void Generate(const std::vector<Tedge*>& chain, int32_t layers, int32_t sections, bool up)
    {
        std::vector<Tedge*> r = OrderByStart(chain);
        const std::unique_ptr<Tpertgra> c = net.BuildFromWorks(r);
        if (sections > 1) AppendToNames(r, "1");
        std::set<const Tedge*> layer(r.begin(), r.end());
        for (int32_t k = 2; k <= sections; ++k) {
            const std::vector<Tedge*> copies = AppendChainCopy(r.back()->toNode, r.back()->row, *c);
            AppendToNames(copies, std::to_string(k));
            layer.insert(copies.begin(), copies.end());
            r.clear();
            for (Tedge* w : net.AllWorks())
                if (layer.count(w)) r.push_back(w);
        }
        std::vector<Tedge*> b = r;
        auto rowOf = [&] { return up ? 0 : b.front()->row + 1; };
        const std::string dash = sections > 1 ? "-" : "";
        for (int32_t i = 1; i <= layers - 2; ++i) {
            b = AddFlowLayer(b, r, rowOf(), true);
            AppendToNames(b, dash + std::to_string(i + 1));
        }
        if (layers > 1) {
            b = AddFlowLayer(b, r, rowOf(), false);
            AppendToNames(b, dash + std::to_string(layers));
            AppendToNames(r, dash + "1");
        }
        ClearSelection(net);
        net.Recalculate();
        LayoutNetwork(net);
    }
};

// Generated plans with a chain of their own, the chain below the plan or
// moved onto one of its rows, so that sections and layers push plan rows
// both ways: the whole result, rows, node rows, times and names, is the one
// of the plain rules.
TEST(FlowLine, GenerationGivesWhatThePlainRulesGive)
{
    int32_t pushedAtAll = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed)
        for (bool up : {true, false}) {
            TPlanShape shape;
            shape.works = 80 + int32_t(seed) * 7;
            shape.seed = seed;
            std::unique_ptr<Tpertgra> plan = GeneratePlan(shape);
            const std::vector<Tedge*> chain = AppendChain(*plan, 3 + int32_t(seed % 4), seed);
            if (seed % 2 == 0) {
                // The chain moved up onto a row of the plan.
                const int32_t row = int32_t(seed % 5);
                for (Tedge* w : chain) {
                    w->row = row;
                    w->fromNode->row = w->toNode->row = row;
                }
            }
            LayoutNetwork(*plan);
            std::vector<size_t> at;
            {
                const std::vector<Tedge*> all = plan->AllWorks();
                for (const Tedge* w : chain) at.push_back(size_t(std::find(all.begin(), all.end(), w) - all.begin()));
            }
            auto a = plan->Clone();
            auto b = plan->Clone();
            auto chainOf = [&](const Tpertgra& net) {
                const std::vector<Tedge*> all = net.AllWorks();
                std::vector<Tedge*> out;
                for (size_t i : at) out.push_back(all[i]);
                return out;
            };
            const int32_t layers = 3 + int32_t(seed % 3), sections = 1 + int32_t(seed % 3);
            std::vector<std::pair<const Tedge*, int32_t>> before;
            for (const Tedge* w : a->AllWorks()) before.emplace_back(w, w->row);
            GenerateFlowLine(*a, chainOf(*a), layers, sections, true, up);
            LiteralFlowLine{*b}.Generate(chainOf(*b), layers, sections, up);
            ASSERT_EQ(Rows(*a), Rows(*b)) << "seed " << seed << (up ? " up" : " down");
            EXPECT_TRUE(a->IsSameAs(*b)) << "seed " << seed << (up ? " up" : " down");
            EXPECT_EQ(ScheduleProblems(*a), "") << "seed " << seed;
            pushedAtAll += std::any_of(before.begin(), before.end(), [](const auto& p) { return p.first->row != p.second; });
        }
    EXPECT_GT(pushedAtAll, 12);   // plan rows were pushed in most cases
}

// Going up, the rows below the layers are held while a layer's dummies are
// placed, counting the pushes that go through them, and given back after:
// plans whose works are scattered over rows (rows that clear the next one,
// so that some pushes end just above the held rows and join the top one),
// chains on a row of their own or on a plan row, several sections and
// layers, against the plain rules.
TEST(FlowLine, HeldRowsGiveWhatThePlainRulesGive)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        TPlanShape shape;
        shape.works = 20 + int32_t(seed % 7) * 15;
        shape.seed = seed;
        std::unique_ptr<Tpertgra> plan = GeneratePlan(shape);
        const std::vector<Tedge*> chain = AppendChain(*plan, 3 + int32_t(seed % 5), seed);
        LayoutNetwork(*plan);
        std::mt19937 rng(seed);
        if (seed % 3 == 1)
            for (Tedge* w : chain) w->row = int32_t(seed % 4);
        if (seed % 2 == 0) {
            // The chain starts at a node of the plan, so that plan works
            // share nodes with the first layer.
            Tvertex* start = chain.front()->fromNode;
            Tvertex* into = plan->nodes[rng() % (plan->nodes.size() / 2)].get();
            if (into != start) MergeNodes(*plan, start, into);
            plan->Recalculate();
        }
        const int32_t spread = 2 + int32_t(seed % 23);
        if (seed % 4 != 0)
            for (Tedge* w : plan->AllWorks())
                if (std::find(chain.begin(), chain.end(), w) == chain.end()) w->row = int32_t(rng() % uint32_t(spread));
        std::vector<size_t> at;
        {
            const std::vector<Tedge*> all = plan->AllWorks();
            for (const Tedge* w : chain) at.push_back(size_t(std::find(all.begin(), all.end(), w) - all.begin()));
        }
        auto a = plan->Clone();
        auto b = plan->Clone();
        auto chainOf = [&](const Tpertgra& net) {
            const std::vector<Tedge*> all = net.AllWorks();
            std::vector<Tedge*> out;
            for (size_t i : at) out.push_back(all[i]);
            return out;
        };
        const int32_t layers = 4 + int32_t(seed % 4), sections = 1 + int32_t(seed % 3);
        GenerateFlowLine(*a, chainOf(*a), layers, sections, true, true);
        LiteralFlowLine{*b}.Generate(chainOf(*b), layers, sections, true);
        ASSERT_EQ(Rows(*a), Rows(*b)) << "seed " << seed;
        EXPECT_TRUE(a->IsSameAs(*b)) << "seed " << seed;
    }
}

// The plan generated both ways from two copies of it, the chain given by
// its works: the rows of every work and node and the whole network equal.
void ExpectGenerationAsThePlainRules(const Tpertgra& plan, const std::vector<Tedge*>& chain, int32_t layers,
                                     int32_t sections, bool up, const std::string& what)
{
    std::vector<size_t> at;
    const std::vector<Tedge*> all = plan.AllWorks();
    for (const Tedge* w : chain) at.push_back(size_t(std::find(all.begin(), all.end(), w) - all.begin()));
    auto a = plan.Clone();
    auto b = plan.Clone();
    auto chainOf = [&](const Tpertgra& net) {
        const std::vector<Tedge*> works = net.AllWorks();
        std::vector<Tedge*> out;
        for (size_t i : at) out.push_back(works[i]);
        return out;
    };
    GenerateFlowLine(*a, chainOf(*a), layers, sections, true, up);
    LiteralFlowLine{*b}.Generate(chainOf(*b), layers, sections, up);
    ASSERT_EQ(Rows(*a), Rows(*b)) << what;
    EXPECT_TRUE(a->IsSameAs(*b)) << what;
}

// Layer by layer, as the generation adds them from the ordered chain: the
// rows of every work and node equal after each layer. The node rows the
// pushes write are seen here; the tidying at the end of the generation gives
// every node with one work in or one out the row of that work, whichever
// work wrote it last.
void ExpectLayersAsThePlainRules(const Tpertgra& plan, const std::vector<Tedge*>& chain, int32_t layers, bool up,
                                 const std::string& what)
{
    std::vector<size_t> at;
    const std::vector<Tedge*> all = plan.AllWorks();
    for (const Tedge* w : chain) at.push_back(size_t(std::find(all.begin(), all.end(), w) - all.begin()));
    auto fast = plan.Clone();
    auto plain = plan.Clone();
    auto chainOf = [&](const Tpertgra& net) {
        const std::vector<Tedge*> works = net.AllWorks();
        std::vector<Tedge*> out;
        for (size_t i : at) out.push_back(works[i]);
        return OrderByStart(out);
    };
    const std::vector<Tedge*> templFast = chainOf(*fast), templPlain = chainOf(*plain);
    std::vector<Tedge*> prevFast = templFast, prevPlain = templPlain;
    TFlowLine flow(*fast);
    for (int32_t layer = 2; layer <= layers; ++layer) {
        const int32_t rowFast = up ? 0 : prevFast.front()->row + 1;
        const int32_t rowPlain = up ? 0 : prevPlain.front()->row + 1;
        prevFast = flow.AddFlowLayer(prevFast, templFast, rowFast, layer < layers);
        prevPlain = LiteralFlowLine{*plain}.AddFlowLayer(prevPlain, templPlain, rowPlain, layer < layers);
        ASSERT_EQ(Rows(*fast), Rows(*plain)) << what << ", layer " << layer;
    }
}

// Real works on the held rows that pass a node on to each other, reaching
// a node of the first layer or a plan work on the layers' rows through
// others: where one ends and the next starts at a node with one work in and
// one out, both write the node's row, and of the last push the upper work
// writes last, whichever of the two touches the layer or the plan work.
// Long works keep every row lying over the next, so each push
// from the layers goes through all of them.
TEST(FlowLine, HeldWorksSharingNodesWriteTheRowsThePlainRulesWrite)
{
    struct Case {
        const char* what;
        bool throughLayer;   // the works lead into the chain's start; else from a plan work beside it
        int32_t near, mid, far;   // rows of the work at the layer or plan work, and of the two after
    };
    const Case cases[] = {
        {"into the layer, going down the rows", true, 2, 4, 6},
        {"into the layer, the next one up", true, 4, 2, 6},
        {"into the layer, the far one on top", true, 5, 3, 1},
        {"into the layer, two on one row", true, 3, 3, 5},
        {"from a plan work, going down the rows", false, 2, 4, 6},
        {"from a plan work, the far one up", false, 5, 6, 2},
    };
    for (const Case& c : cases)
        for (int32_t layers : {2, 4}) {
            TNetBuilder b;
            Tedge *near, *mid, *far;
            if (c.throughLayer) {
                far = b.Work('X', 'Y', 1);
                mid = b.Work('Y', 'N', 1);
                near = b.Work('N', 'A', 1);
            } else {
                b.Work('S', 'T', 1)->row = 0;   // beside the chain on its row
                near = b.Work('T', 'N', 1);
                mid = b.Work('N', 'Y', 1);
                far = b.Work('Y', 'Z', 1);
            }
            near->row = c.near;
            mid->row = c.mid;
            far->row = c.far;
            std::vector<Tedge*> chain;
            const char* nodes = c.throughLayer ? "ABCDE" : "abcde";
            // A long first work: each new layer lags behind the one before,
            // so that every dummy pushes the rows.
            for (int32_t i = 0; i < 4; ++i) chain.push_back(b.Work(nodes[i], nodes[i + 1], i == 0 ? 8.0f : 2.0f));
            for (int32_t row = 1; row <= 6; ++row) b.Work(char('f' + 2 * row), char('g' + 2 * row), 40)->row = row;
            b.Place();
            b.net->Recalculate();
            LayoutNetwork(*b.net);
            const std::string what = std::string(c.what) + ", " + std::to_string(layers) + " layers";
            ExpectGenerationAsThePlainRules(*b.net, chain, layers, 1, true, what);
            ExpectLayersAsThePlainRules(*b.net, chain, layers, true, what);
        }
}

// A chain whose works lie on several rows: the first layer keeps them, so
// that its works, which the next layer's dummies leave from, also lie on the
// rows held below that layer; plan works scattered over rows, some sharing
// the chain's start node, reach its nodes and each other from the held rows.
// Both ways, and layer by layer.
TEST(FlowLine, ChainsOverSeveralRowsGiveWhatThePlainRulesGive)
{
    for (uint32_t seed = 1; seed <= 40; ++seed)
        for (bool up : {true, false}) {
            TPlanShape shape;
            shape.works = 15 + int32_t(seed % 5) * 10;
            shape.seed = seed;
            std::unique_ptr<Tpertgra> plan = GeneratePlan(shape);
            const std::vector<Tedge*> chain = AppendChain(*plan, 4 + int32_t(seed % 5), seed);
            std::mt19937 rng(seed * 7 + 1);
            if (seed % 2 == 0) {
                Tvertex* start = chain.front()->fromNode;
                Tvertex* into = plan->nodes[rng() % (plan->nodes.size() / 2)].get();
                if (into != start) MergeNodes(*plan, start, into);
                plan->Recalculate();
            }
            const uint32_t spread = 3 + seed % 9;
            for (Tedge* w : plan->AllWorks()) w->row = int32_t(rng() % spread);
            // The chain over the first rows, its first work on the top one.
            const uint32_t chainRows = 2 + seed % 3;
            for (size_t i = 1; i < chain.size(); ++i) chain[i]->row = int32_t(rng() % chainRows);
            chain.front()->row = 0;
            LayoutNetwork(*plan);
            const int32_t layers = 3 + int32_t(seed % 4), sections = 1 + int32_t(seed % 2);
            const std::string what = "seed " + std::to_string(seed) + (up ? " up" : " down");
            ExpectGenerationAsThePlainRules(*plan, chain, layers, sections, up, what);
            ExpectLayersAsThePlainRules(*plan, chain, layers, up, what);
        }
}

struct TFakeLiushuiDialog : ILiushuiDialog {
    TFakeLiushuiDialog() { SetLiushuiDialog(this); }
    ~TFakeLiushuiDialog() override { SetLiushuiDialog(nullptr); }
    bool Show(TLiushuiset& s) override
    {
        ++opened;
        s.liushuicengnumedit = "2";
        s.liushuiduannumedit = "2";
        return ok && s.Confirm();
    }
    bool ok = true;
    int opened = 0;
};

TEST(FlowLineTool, ABandOverAChainGeneratesAsOneUndoStep)
{
    using namespace commanddoc;
    TFakeMessages msgs;
    TFakeLiushuiDialog dialog;
    Chain ch({2, 3, 4});
    Doc d(std::move(ch.b.net));
    d.Net().selection.clear();
    Cliushui tool;
    const int32_t works = d.Net().WorkCount(), nodes = d.Net().NodeCount();
    const int32_t steps = d.doc.history.Count();
    const TPosition2D p = OnLine(d.WorkNamed("P"), 0.5), r = OnLine(d.WorkNamed("R"), 0.5);
    const TPosition2D from{p.x - 5, p.y - 20}, to{r.x + 5, r.y + 20};
    // A click on one work: selected, no dialog.
    EXPECT_EQ(d.Drag(tool, p, p), deRepaint);
    EXPECT_EQ(dialog.opened, 0);
    // 取消: nothing recorded.
    dialog.ok = false;
    EXPECT_EQ(d.Drag(tool, from, to), deRepaint);
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(d.doc.history.Count(), steps);
    EXPECT_EQ(d.Net().WorkCount(), works);
    const auto before = d.Net().Clone();
    dialog.ok = true;
    EXPECT_EQ(d.Drag(tool, from, to), deRebuild | deRepaint);
    EXPECT_EQ(dialog.opened, 2);
    EXPECT_EQ(d.doc.history.Count(), steps + 1);
    EXPECT_NE(Named(d.Net(), "P2-2"), nullptr);
    EXPECT_TRUE(d.Net().selection.empty());
    d.ExpectUndoTo(works, nodes);
    EXPECT_TRUE(d.doc.network->IsSameAs(*before));
}

TEST(FlowLineTool, ABandOverABranchIsRefused)
{
    using namespace commanddoc;
    TFakeMessages msgs;
    TFakeLiushuiDialog dialog;
    Chain ch({2, 3});
    ch.b.Work('A', 'X', 1)->row = 1;
    ch.b.Place();
    ch.b.net->Recalculate();
    Doc d(std::move(ch.b.net));
    Cliushui tool;
    const int32_t steps = d.doc.history.Count();
    EXPECT_EQ(d.Drag(tool, {0, 0}, {3000, 2000}), deRepaint);
    EXPECT_EQ(dialog.opened, 0);
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"不能生成流水！"});
    EXPECT_EQ(d.doc.history.Count(), steps);
}

}  // namespace
