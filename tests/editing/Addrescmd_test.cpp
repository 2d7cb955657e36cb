// The resource tool through the document's pointer dispatch, with a scripted
// "自定义资源输入": which drags open the dialog, what a confirmed one stores,
// and the rules of the dialog's boxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawing/Drawtest.h"
#include "drawing/Durinterval_x.h"
#include "drawing/Pertdraw.h"
#include "editing/Addrescmd.h"
#include "editing/Commanddoc.h"
#include "resources/Resourcecatalogue.h"
#include "resources/Zresource.h"
#include "schedule/Vqtime.h"
#include "support/Fakemessages.h"

namespace {

using namespace commanddoc;

// The dialog as the tool sees it: the script fills the boxes through the
// state's handlers, then 确定 (or 取消).
struct TFakeZresourceDialog : IZresourceDialog {
    // Registering in the constructor and clearing in the destructor ties the tool's dialog to this
    // object's scope, so each loop case gets a fresh dialog and none is left behind.
    TFakeZresourceDialog() { SetZresourceDialog(this); }
    ~TFakeZresourceDialog() override { SetZresourceDialog(nullptr); }
    // The period the tool passes in is recorded before the script runs. When ok is false, the &&
    // stops before Confirm, so a cancelled dialog never checks its boxes or shows messages.
    bool Show(Tzresource& s) override
    {
        ++opened;
        startDate = s.startDate;
        endDate = s.endDate;
        fill(s);
        return ok && s.Confirm();
    }
    // By default the script types "a1", which the tests expect to be stored as "ZA1".
    std::function<void(Tzresource&)> fill = [](Tzresource& s) { Type(s, "a1"); };
    // The number goes through its change and leave handlers first. Name and unit are set directly
    // afterwards, so they replace whatever a known number filled in. The amount goes through its
    // own handler, which checks it.
    static void Type(Tzresource& s, const std::string& number)
    {
        s.NumberChanged(number);
        s.NumberLeft();
        s.name = "塔吊";
        s.unit = "台";
        s.DailyAmountChanged("2");
    }
    bool ok = true;
    int opened = 0;
    int32_t startDate = 0;
    int32_t endDate = 0;
};

// Two works of two days each from Thursday 2007-03-01: a plan of 4 days.
// The second work uses the resource Z9.
std::unique_ptr<Tpertgra> FourDays()
{
    TNetBuilder b = DatedBuilder();
    b.Work('A', 'B', 2);
    Tedge* w = b.Work('B', 'C', 2);
    Trecsource r;
    r.number = "Z9";
    r.name = "水泥";
    r.dailyAmount = 1;
    r.measureMode = 1;
    // The resource goes on the second work, so Z9 counts as taken by a work; the "z9" refusal case
    // depends on this.
    w->data->resources.push_back(r);
    b.Place();
    b.net->Recalculate();
    return std::move(b.net);
}

// A point on calendar day `day` of the time scale, in the network's first row.
TPosition2D AtDay(Tpertgra& net, double day)
{
    return {TTimeAxis(net).XOfTime(day), Y0(net) + RowHeight(net) / 2};
}

// Walks each day's chain through next, in day order and then chain order, and skips empty days.
// For example, days {null, ZA1, ZA1, null} give {"ZA1", "ZA1"}.
std::vector<std::string> StoredNumbers(const Tpertgra& net)
{
    std::vector<std::string> out;
    for (const auto& day : net.customResourceDays)
        for (const Trecsource* e = day.get(); e; e = e->next.get()) out.push_back(e->number);
    return out;
}

TEST(ResourceTool, ClicksShortOrLeftwardDragsAndEmptyPlansRecordNothing)
{
    // Every case must show no dialog, add no history step, store nothing and show nothing.
    struct Case {
        const char* what;
        double from, to;     // calendar days
        double dayWidth;     // of the time scale
        bool empty = false;  // a plan without nodes
    } cases[] = {
        {"a click", 1.5, 1.5, 10},
        {"half a day", 1.2, 1.7, 10},
        {"to the left", 3.5, 0.5, 10},
        {"a click on days narrower than a unit", 1.5, 1.5, 0.4},
        {"a jitter inside one unit on narrow days", 1.25, 1.5, 0.4},
        {"a drag on an empty plan", 0.5, 3.5, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFakeMessages msgs;
        TFakeZresourceDialog dialog;
        // An empty plan is the dated builder's net with no works added.
        auto net = c.empty ? DatedBuilder().net : FourDays();
        // The day width is set before Doc takes the net, so AtDay measures on the scaled axis.
        net->timeScale.dayWidth = c.dayWidth;
        Doc d(std::move(net));
        TAddResCmd tool;
        // Taking this count beforehand means any recorded step would show up as a difference.
        const int32_t steps = d.doc.history.Count();
        const TPosition2D a = AtDay(d.Net(), c.from), b = AtDay(d.Net(), c.to);
        // deRepaint alone means a redraw only, with no rebuild.
        EXPECT_EQ(d.Drag(tool, a, b), deRepaint);
        EXPECT_EQ(dialog.opened, 0);
        EXPECT_EQ(d.doc.history.Count(), steps);
        EXPECT_TRUE(StoredNumbers(d.Net()).empty());
        EXPECT_TRUE(d.Net().shownResources.empty());
    }
}

TEST(ResourceTool, ADoubleClickChangesNothing)
{
    TFakeMessages msgs;
    TFakeZresourceDialog dialog;
    Doc d(FourDays());
    TAddResCmd tool;
    const int32_t works = d.Net().WorkCount();
    const int32_t steps = d.doc.history.Count();
    d.DoubleClick(tool, AtDay(d.Net(), 1.5));
    EXPECT_EQ(dialog.opened, 0);
    EXPECT_EQ(d.Net().WorkCount(), works);
    EXPECT_EQ(d.doc.history.Count(), steps);
}

TEST(ResourceTool, AConfirmedDragStoresShowsTheDiagramAndIsOneUndoStep)
{
    TFakeMessages msgs;
    TFakeZresourceDialog dialog;
    Doc d(FourDays());
    TAddResCmd tool;
    const int32_t steps = d.doc.history.Count();
    const TPosition2D a = AtDay(d.Net(), 1.5), b = AtDay(d.Net(), 2.5);

    // Cancelling still opens the dialog once, but leaves the history and storage unchanged.
    dialog.ok = false;   // 取消
    EXPECT_EQ(d.Drag(tool, a, b), deRepaint);
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(d.doc.history.Count(), steps);
    EXPECT_TRUE(StoredNumbers(d.Net()).empty());

    dialog.ok = true;
    // The plan starts on 2007-03-01 as day 0. Day 1.5 falls on 03-02 and day 2.5 on 03-03, so the
    // resource fills slots 1 and 2 while slots 0 and 3 stay empty.
    EXPECT_EQ(d.Drag(tool, a, b), deRebuild | deRepaint);
    EXPECT_EQ(dialog.startDate, Stamp(2007, 3, 2));
    EXPECT_EQ(dialog.endDate, Stamp(2007, 3, 3));
    EXPECT_EQ(d.doc.history.Count(), steps + 1);
    const auto& days = d.Net().customResourceDays;
    // There is one slot per plan day: four.
    ASSERT_EQ(days.size(), 4u);
    EXPECT_FALSE(days[0]);
    EXPECT_FALSE(days[3]);
    for (size_t i : {1u, 2u}) {
        ASSERT_TRUE(days[i]);
        EXPECT_EQ(days[i]->number, "ZA1");
        EXPECT_EQ(days[i]->name, "塔吊");
        EXPECT_FLOAT_EQ(days[i]->dailyAmount, 2);
    }
    // The new number is added to the shown list, which is what makes the diagram get drawn.
    EXPECT_EQ(d.Net().shownResources, std::vector<std::string>{"ZA1"});
    {
        // Under the network, as the view draws it.
        TRecordingCanvas c;
        // The drawing goes to a recording canvas. The caption expected there is the name, then the
        // unit in parentheses, then "-分布曲线".
        TPertDrawMode mode(&c, dkScreen);
        DrawNetwork(d.Net(), mode);
        const auto texts = c.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "塔吊(台)-分布曲线"), texts.end());
    }

    // A single Undo removes both the stored days and the shown entry, so the whole change was one
    // step.
    ASSERT_TRUE(d.doc.Undo());
    EXPECT_TRUE(StoredNumbers(d.Net()).empty());
    EXPECT_TRUE(d.Net().shownResources.empty());
}

TEST(ResourceTool, NumbersOfTheDialogAndItsRefusals)
{
    struct Case {
        const char* typed;
        std::string stored;   // empty: refused
        std::vector<std::string> messages;
    } cases[] = {
        {"A1", "ZA1", {}},
        {"za1", "ZA1", {}},
        {"", "", {"资源编号不能为空!"}},
        {"z9", "", {"该资源编号已被工作资源使用!"}},   // a work's number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TFakeMessages msgs;
        TFakeZresourceDialog dialog;
        const std::string typed = c.typed;
        // The lambda keeps its own copy of the typed text and replaces the default "a1" script.
        dialog.fill = [typed](Tzresource& s) { TFakeZresourceDialog::Type(s, typed); };
        Doc d(FourDays());
        TAddResCmd tool;
        const int32_t steps = d.doc.history.Count();
        // Days 0.5 to 1.5 cover days 0 and 1, so an accepted number is stored twice.
        const int32_t r = d.Drag(tool, AtDay(d.Net(), 0.5), AtDay(d.Net(), 1.5));
        EXPECT_EQ(dialog.opened, 1);
        EXPECT_EQ(msgs.Texts(), c.messages);
        if (c.stored.empty()) {
            EXPECT_EQ(r, deRepaint);
            EXPECT_EQ(d.doc.history.Count(), steps);
            EXPECT_TRUE(StoredNumbers(d.Net()).empty());
            EXPECT_TRUE(d.Net().shownResources.empty());
            // Every refusal is expected to appear as a warning titled 警告.
            for (const auto& e : msgs.shown) {
                EXPECT_EQ(e.caption, "警告");
                EXPECT_EQ(e.icon, TMsgIcon::Warning);
            }
        } else {
            EXPECT_EQ(r, deRebuild | deRepaint);
            EXPECT_EQ(StoredNumbers(d.Net()), (std::vector<std::string>{c.stored, c.stored}));
        }
    }
}

// From 3.2 to 5.5 the dialog is given 03-04 to 03-06. The plan only has days 0 to 3, so only slot
// 3 is filled.
TEST(ResourceTool, APeriodPastThePlansEndStoresTheDaysThePlanHas)
{
    TFakeMessages msgs;
    TFakeZresourceDialog dialog;
    Doc d(FourDays());
    TAddResCmd tool;
    // Days 3 to 5 of a 4-day plan: day 3 only.
    EXPECT_EQ(d.Drag(tool, AtDay(d.Net(), 3.2), AtDay(d.Net(), 5.5)), deRebuild | deRepaint);
    EXPECT_EQ(dialog.startDate, Stamp(2007, 3, 4));
    EXPECT_EQ(dialog.endDate, Stamp(2007, 3, 6));
    const auto& days = d.Net().customResourceDays;
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(StoredNumbers(d.Net()), std::vector<std::string>{"ZA1"});
    ASSERT_TRUE(days[3]);
    EXPECT_EQ(days[3]->number, "ZA1");
}

TEST(ResourceDialog, TheBoxesFollowTheirRules)
{
    TFakeMessages msgs;
    TNetBuilder b = DatedBuilder();
    b.Work('A', 'B', 4);
    b.Place();
    Tpertgra& net = *b.net;
    // The slots must exist before StoreCustomResource is called. The known entry spans
    // projectStart plus 86400 seconds, which is one day.
    net.customResourceDays.resize(4);
    TCustomResourceEntry known;
    known.startDate = net.projectStart;
    known.endDate = net.projectStart + 86400;
    known.number = "ZK";
    known.name = "塔吊";
    known.unit = "台";
    known.dailyAmount = 1;
    StoreCustomResource(net, known);
    // The state is built from x positions. Days 0.5 and 2.5 read as 03-01 to 03-03, and the number
    // and unit lists are gathered from what is already stored.
    Tzresource s(&net, TTimeAxis(net).XOfTime(0.5), TTimeAxis(net).XOfTime(2.5));
    EXPECT_EQ(s.startDate, Stamp(2007, 3, 1));
    EXPECT_EQ(s.endDate, Stamp(2007, 3, 3));
    EXPECT_EQ(s.dailyAmount, "0");
    EXPECT_EQ(s.numbers, std::vector<std::string>{"ZK"});
    EXPECT_EQ(s.units, std::vector<std::string>{"台"});

    // A known number brings its name and unit, typed in any case.
    s.NumberChanged("zk");
    EXPECT_EQ(s.number, "ZK");
    EXPECT_EQ(s.name, "塔吊");
    EXPECT_EQ(s.unit, "台");

    // Digits with at most one point; anything else is refused and reads "0".
    const struct {
        const char* text;
        std::string kept;
    } amounts[] = {{"2.5", "2.5"}, {"12", "12"}, {".", "0"}, {"1..2", "0"},
                   {"", "0"},      {"-1", "0"},  {"1e3", "0"}};
    // Each case resets the amount to "7" and clears the messages. A refusal then shows as a return
    // to "0", together with only this case's message.
    for (const auto& a : amounts) {
        msgs.shown.clear();
        s.dailyAmount = "7";
        s.DailyAmountChanged(a.text);
        EXPECT_EQ(s.dailyAmount, a.kept) << a.text;
        // Refusal can be read from "0" because none of the accepted texts keeps "0".
        const bool refused = a.kept == "0";
        EXPECT_EQ(msgs.Texts(), refused ? std::vector<std::string>{"请输入一个数字"}
                                        : std::vector<std::string>{})
            << a.text;
    }
}

}  // namespace
