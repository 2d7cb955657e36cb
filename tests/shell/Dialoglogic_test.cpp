/*
 * Tests the dialog models behind the plan's settings dialogs without any window. Each test builds
 * a small plan, loads a dialog object from it, edits its fields or calls its actions, then applies
 * it back and checks the network. A TFakeMessages instance catches the message boxes, so text,
 * caption and icon can be checked. The order is always Load, edits, then Apply or Cancel. Loading
 * a second dialog after Apply checks that the values come back unchanged.
 */
#include <gtest/gtest.h>

#include "drawing/Displaysettings.h"
#include "drawing/Durinterval_x.h"
#include "drawing/Pertsetdata.h"
#include "drawing/Scaleset.h"
#include "drawing/Timedataset.h"
#include "drawing/Timedatashowmode.h"
#include "drawing/Timeset.h"
#include "drawing/Tpertgrid.h"
#include "drawing/Vanguardlineset.h"
#include "editing/Desktopfixtures.h"
#include "entry/Createpertinf.h"
#include "gantt/Gantt.h"
#include "schedule/Calendar.h"
#include "schedule/Perttime_out.h"
#include "schedule/Vqtime.h"
#include "support/Fakemessages.h"

namespace {

// Midnight stamp of a civil date; StampOfCivil's result is dereferenced unchecked, so only valid
// dates may be passed.
int32_t Day(int y, int m, int d)
{
    return *StampOfCivil({y, m, d, 0, 0, 0});
}

// Start, progress date and both display bounds share one midnight, so the display range begins
// collapsed onto the start (the "everything shown" state later tests rely on).
std::unique_ptr<Tpertgra> PlanFrom(int y, int m, int d)
{
    auto net = SmallPlan();
    net->projectStart = Day(y, m, d);
    net->progressDate = net->projectStart;
    net->showStart = net->showEnd = net->projectStart;
    return net;
}

TEST(RestDayDialog, ListAddRemoveAndApplyAsRuns)
{
    TFakeMessages msgs;
    auto net = PlanFrom(2024, 3, 1);
    TTimeset t;
    t.Load(*net);
    EXPECT_TRUE(t.days.empty());
    // Days before the project start cannot be picked; repeats are kept once.
    t.Add({Day(2024, 3, 2), Day(2024, 2, 28), Day(2024, 3, 3), Day(2024, 3, 2) + 3600,
           Day(2024, 3, 4), Day(2024, 3, 11)});
    // The list is sorted, one row per day with its weekday; the stamp one hour into 03-02
    // collapsed onto that day's row.
    EXPECT_EQ(t.Texts(), (std::vector<std::string>{"2024-03-02   星期六", "2024-03-03   星期日",
                                                   "2024-03-04   星期一", "2024-03-11   星期一"}));
    // An empty selection deletes nothing and raises the warning checked below.
    EXPECT_FALSE(t.Remove({}));
    ASSERT_EQ(msgs.Texts(), std::vector<std::string>{"请先选择要删除的时间！"});
    EXPECT_EQ(msgs.shown[0].caption, "警告");
    EXPECT_EQ(msgs.shown[0].icon, TMsgIcon::Warning);
    t.Apply(*net);
    EXPECT_TRUE(net->modified);
    // Apply merges consecutive days into runs whose end is the next midnight: 03-02..03-04 becomes
    // [03-02, 03-05), and 03-11 alone becomes [03-11, 03-12).
    ASSERT_EQ(net->restIntervals.Count(), 2);
    EXPECT_EQ(net->restIntervals[0].start, Day(2024, 3, 2));
    EXPECT_EQ(net->restIntervals[0].end, Day(2024, 3, 5));
    EXPECT_EQ(net->restIntervals[1].start, Day(2024, 3, 11));
    EXPECT_EQ(net->restIntervals[1].end, Day(2024, 3, 12));
    // Reopened, the dialog lists the same days.
    TTimeset again;
    again.Load(*net);
    EXPECT_EQ(again.days, t.days);
    // Remove takes row indexes: 0 is 03-02 and 3 is 03-11, leaving 03-03 and 03-04.
    EXPECT_TRUE(again.Remove({0, 3}));
    EXPECT_EQ(again.days, (std::vector<int32_t>{Day(2024, 3, 3), Day(2024, 3, 4)}));
    again.RemoveAll();
    EXPECT_TRUE(again.days.empty());
}

TEST(RestDayDialog, AutomaticWeekdaysAndAWrongYear)
{
    TFakeMessages msgs;
    auto net = PlanFrom(2024, 1, 1);
    TTimeset t;
    t.Load(*net);
    ASSERT_TRUE(t.AutoAdd("2024", 3, 0));   // the Sundays of March 2024
    EXPECT_EQ(t.days, (std::vector<int32_t>{Day(2024, 3, 3), Day(2024, 3, 10), Day(2024, 3, 17),
                                            Day(2024, 3, 24), Day(2024, 3, 31)}));
    ASSERT_TRUE(t.AutoAdd("2024", 0, 6));   // every Saturday of the year
    // 2024 has 52 Saturdays, and none of them is one of March's five Sundays, so 57 days are
    // listed.
    EXPECT_EQ(t.days.size(), 5u + 52u);
    // AutoRemove takes away exactly the five Sundays it added, leaving the Saturdays.
    ASSERT_TRUE(t.AutoRemove("2024", 3, 0));
    EXPECT_EQ(t.days.size(), 52u);
    // Empty text, Chinese numerals, a letter and a negative year are each refused without touching
    // the list.
    for (const char* bad : {"", "二〇二四", "20x4", "-1"}) {
        const auto kept = t.days;
        EXPECT_FALSE(t.AutoAdd(bad, 1, 1)) << bad;
        EXPECT_EQ(t.days, kept);
    }
    EXPECT_EQ(msgs.Texts().back(), "输入的时间有误！");
}

TEST(RestDayDialog, FillOfTheBands)
{
    auto net = PlanFrom(2024, 1, 1);
    TTimeset t;
    t.Load(*net);
    t.screenColor = 0x0000FF;
    t.printColor = 0x00FF00;
    t.fillStyle = 6;
    // Apply builds separate screen and print brushes from the one fill style and the two colours.
    t.Apply(*net);
    EXPECT_EQ(net->grid->screenRestBrush, TVqBrush(6, 0x0000FF));
    EXPECT_EQ(net->grid->printRestBrush, TVqBrush(6, 0x00FF00));
}

TEST(RulerScaleDialog, SpansAreAddedChangedAndKeptOnOk)
{
    TFakeMessages msgs;
    auto net = PlanFrom(2024, 3, 1);
    TScaleset s;
    s.Load(*net);
    // An empty span (end equal to start) is refused with a message.
    EXPECT_FALSE(s.AddSpan(*net, Day(2024, 3, 5), Day(2024, 3, 5)));
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"结束时间要大于开始时间！"});
    // 03-03 is day 2 after the 03-01 start and moves on to 3; 03-06 is day 5 and is kept.
    ASSERT_TRUE(s.AddSpan(*net, Day(2024, 3, 3), Day(2024, 3, 6)));
    ASSERT_EQ(s.working.intervals.size(), 1u);
    // The start after the project start moves one day on; the end is the picked day.
    EXPECT_EQ(s.working.intervals[0].startDay, 3);
    EXPECT_EQ(s.working.intervals[0].endDay, 5);
    // A new span takes the plan's day width, 10 here.
    EXPECT_EQ(s.working.intervals[0].width, 10);
    EXPECT_FALSE(s.DeleteSpan(-1));
    EXPECT_EQ(msgs.Texts().back(), "请先选择一组时间！");
    // A start equal to the project start is not moved on, so it stays at day 0; 03-04 gives day 4.
    ASSERT_TRUE(s.ChangeSpan(*net, 0, Day(2024, 3, 1), Day(2024, 3, 4)));
    EXPECT_EQ(s.working.intervals[0].startDay, 0);
    EXPECT_EQ(s.working.intervals[0].endDay, 4);
    ASSERT_TRUE(s.StretchSpan(*net, 0));
    EXPECT_GT(s.working.intervals[0].width, 10);
    // The display range was not touched: OK keeps the spans.
    s.Apply(*net);
    EXPECT_TRUE(net->modified);
    EXPECT_EQ(net->timeScale, s.working);
    EXPECT_EQ(net->showStart, net->projectStart);
}

// On a plan drawn wider than the default, a span added in the dialog keeps
// the width its days have, so 伸长 widens it from there: every press adds
// 50 / T to the width, the first one included.
TEST(RulerScaleDialog, StretchWidensASpanFromTheWidthItIsDrawnAt)
{
    TFakeMessages msgs;
    // Day widths above, equal to and below the default of 10.
    for (double dayWidth : {16.0, 10.0, 4.0}) {
        SCOPED_TRACE(dayWidth);
        auto net = PlanFrom(2024, 3, 1);
        net->timeScale.dayWidth = dayWidth;
        // Each press adds 50 divided by the project's end day, whatever the current width.
        const double step = 50 / ProjectEndDay(*net);
        TScaleset s;
        s.Load(*net);
        ASSERT_TRUE(s.AddSpan(*net, Day(2024, 3, 2), Day(2024, 3, 4)));
        EXPECT_EQ(s.working.intervals[0].width, dayWidth);
        double before = dayWidth;
        for (int press = 1; press <= 3; ++press) {
            ASSERT_TRUE(s.StretchSpan(*net, 0));
            // Stretching writes straight into the network's scale, so the test reads net rather
            // than the dialog's working copy.
            ASSERT_EQ(net->timeScale.intervals.size(), 1u);
            EXPECT_DOUBLE_EQ(net->timeScale.intervals[0].width, before + step) << "press " << press;
            before = net->timeScale.intervals[0].width;
        }
        // 修改 moves the stretched span and keeps its width
        ASSERT_TRUE(s.ChangeSpan(*net, 0, Day(2024, 3, 3), Day(2024, 3, 4)));
        EXPECT_DOUBLE_EQ(s.working.intervals[0].width, before);
    }
    // None of these steps may raise a message.
    EXPECT_TRUE(msgs.Texts().empty());
}

TEST(RulerScaleDialog, CancelRestoresTheScaleAStretchChanged)
{
    auto net = PlanFrom(2024, 3, 1);
    // Gives the scale a span at index 0 for ShrinkSpan to act on.
    net->timeScale.SetDayWidth(0, 2, 10);
    const Tlistdurinterval_x opened = net->timeScale;
    TScaleset s;
    s.Load(*net);
    // The shrink has already reached the network when Cancel runs.
    ASSERT_TRUE(s.ShrinkSpan(*net, 0));
    EXPECT_FALSE(net->timeScale == opened);
    // Cancel puts back the scale as Load saw it.
    s.Cancel(*net);
    EXPECT_EQ(net->timeScale, opened);
}

TEST(RulerScaleDialog, DisplayRangeFromThePickersAndShowAll)
{
    auto net = PlanFrom(2024, 3, 1);
    TScaleset s;
    s.Load(*net);
    // Everything shown: the pickers stand at the start and the day before it.
    EXPECT_EQ(s.rangeStart, Day(2024, 3, 1));
    EXPECT_EQ(s.rangeEnd, Day(2024, 2, 29));
    s.rangeStart = Day(2024, 3, 3);
    s.rangeEnd = Day(2024, 3, 5);
    s.Apply(*net);
    EXPECT_EQ(net->showStart, Day(2024, 3, 3));
    // The end picker names an inclusive day, and Apply stores the midnight after it: 03-05 gives
    // 03-06.
    EXPECT_EQ(net->showEnd, Day(2024, 3, 6));
    // Reopened, the pickers show the same two days.
    TScaleset again;
    again.Load(*net);
    // Load maps back, showing the day before the stored end.
    EXPECT_EQ(again.rangeStart, Day(2024, 3, 3));
    EXPECT_EQ(again.rangeEnd, Day(2024, 3, 5));
    // ShowAll clears every span, resets the day width to 10 and collapses the range onto the
    // project start.
    again.ShowAll(*net);
    again.Apply(*net);
    EXPECT_EQ(net->showStart, net->projectStart);
    EXPECT_EQ(net->showEnd, net->projectStart);
    EXPECT_TRUE(net->timeScale.intervals.empty());
    EXPECT_EQ(net->timeScale.dayWidth, 10);
}

TEST(TimeDataDialog, FlagsReachTheNetworkAndEveryWork)
{
    auto net = SmallPlan();
    TTimedataset t;
    t.Load(*net);
    EXPECT_FALSE(t.showTimeLabels);
    t.showTimeLabels = true;
    t.show = {true, false, true, false, true, false};
    t.nonCriticalOnly = true;
    t.connectLine = false;
    // Apply copies the flags to the network's label mode and the six show flags to every work.
    t.Apply(*net);
    EXPECT_EQ(net->showTimeLabels, 1);
    EXPECT_FALSE(net->timeLabelMode.showEF);
    EXPECT_TRUE(net->timeLabelMode.nonCriticalOnly);
    EXPECT_FALSE(net->timeLabelMode.connectLine);
    for (Tedge* w : net->AllWorks())
        EXPECT_EQ(w->timeLabel.shown, (std::array<bool, 6>{true, false, true, false, true, false}));
    TTimedataset back;
    back.Load(*net);
    EXPECT_EQ(back.show, t.show);
}

TEST(ProgressLineDialog, CheckDateNotBeforeTheStart)
{
    auto net = PlanFrom(2024, 3, 1);
    net->progressDate = Day(2024, 1, 1);
    TVanguardlineset v;
    v.Load(*net);
    // A progress date before the project start is shown as the start itself.
    EXPECT_EQ(v.checkDate, Day(2024, 3, 1));
    v.checkDate = Day(2024, 3, 9);
    v.showProgressLine = true;
    v.Apply(*net);
    EXPECT_EQ(net->progressDate, Day(2024, 3, 9));
    EXPECT_TRUE(net->showProgressLine);
}

TEST(ProjectInformationDialog, TitlesAndStartAtTheBeginningOfTheDay)
{
    auto net = PlanFrom(2024, 3, 1);
    TCreatepertinf p;
    p.Load(*net);
    EXPECT_EQ(p.networkTitle, "工程进度网络计划图");
    EXPECT_EQ(p.ganttTitle, "工程进度横道图");
    p.networkTitle = "住宅楼工程网络计划";
    p.ganttTitle = "住宅楼工程横道图";
    // 13:00 on 04-08; Apply keeps only the day.
    p.start = Day(2024, 4, 8) + 13 * 3600;
    p.Apply(*net);
    EXPECT_EQ(net->title, "住宅楼工程网络计划");
    EXPECT_EQ(net->liveGantt.title, "住宅楼工程横道图");
    EXPECT_EQ(net->projectStart, Day(2024, 4, 8));
    // Changing the start also moves the progress date and the display start to the new midnight.
    EXPECT_EQ(net->progressDate, Day(2024, 4, 8));
    EXPECT_EQ(net->showStart, Day(2024, 4, 8));
}

TEST(DisplaySettingsDialog, UntouchedDialogChangesNothing)
{
    auto net = SmallPlan();
    net->modified = false;
    Tpertsetdata d;
    d.Load(*net);
    // Apply reports whether anything changed; with no edits it returns false and leaves modified
    // clear.
    EXPECT_FALSE(d.Apply(*net));
    EXPECT_FALSE(net->modified);
}

TEST(DisplaySettingsDialog, TheGanttPageReachesTheLiveChart)
{
    auto net = SmallPlan();
    net->modified = false;
    Tpertsetdata d;
    d.Load(*net);
    EXPECT_EQ(d.gantt.title, "工程进度横道图");
    EXPECT_EQ(d.gantt.columns.size(), 14u);
    // The backslash is kept literally in the title.
    d.gantt.title = "横道图\\二";
    d.gantt.rowsPerPage = 0;   // the paging divides by it: at least 1
    d.gantt.rightDistance = 70;
    d.gantt.bottomMargin = 12;
    d.gantt.columns[4].visible = true;
    d.gantt.resourceIds = {"R1", "R2"};
    d.gantt.resourceModes = {1};
    d.gantt.workFont.color = 0x123456;
    EXPECT_TRUE(d.Apply(*net));
    EXPECT_TRUE(net->modified);
    const Tgantt& g = net->liveGantt;
    EXPECT_EQ(g.title, "横道图\\二");
    EXPECT_EQ(g.rowsPerPage, 1);
    EXPECT_EQ(g.ruler.rightMargin, 70);
    EXPECT_EQ(g.margins.bottomMargin, 12);
    EXPECT_TRUE(g.columns[4].visible);
    // Resource modes shorter than the id list are padded with 0 up to its length.
    EXPECT_EQ(g.resourceColumnModes, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(g.workFont.color, 0x123456);
}

TEST(DisplaySettingsDialog, PalettesAreEditedSeparately)
{
    auto net = SmallPlan();
    Tpertsetdata d;
    d.Load(*net);
    // Shown() returns the palette picked by showingPrint, so the screen and print edits go to
    // different objects.
    d.Shown().critical = 0x112233;
    d.showingPrint = true;
    d.Shown().critical = 0x445566;
    d.Shown().frame = 0x010203;
    d.showingPrint = false;
    EXPECT_EQ(d.Shown().critical, 0x112233);   // switching back keeps the edit
    ASSERT_TRUE(d.Apply(*net));
    EXPECT_EQ(net->screenPalette.criticalColor, 0x112233);
    EXPECT_EQ(net->printPalette.criticalColor, 0x445566);
    // The print frame colour is stored as the grid's first print colour.
    EXPECT_EQ(net->grid->printColors[0], 0x010203);
    EXPECT_TRUE(net->modified);
}

TEST(DisplaySettingsDialog, RulerRowsGridChoiceAndRatios)
{
    auto net = SmallPlan();
    Tpertsetdata d;
    d.Load(*net);
    EXPECT_EQ(d.gridChoice, 0);   // a new network draws grid lines at the day row
    d.gridChoice = 6;             // 不画网格线
    d.rulerHeight = 24;
    d.leftFrame = 70;
    d.topRows[6] = true;          // 画自然年
    d.dayStepIndex = 7;           // 10
    d.equalRatios = true;
    d.printRatioX = 80;
    d.printRatioY = 55;
    ASSERT_TRUE(d.Apply(*net));
    // The ruler height, the left frame and the grid-line choice reach every scale row.
    for (const Tprojectscale& s : net->grid->scales) {
        EXPECT_FALSE(s.gridLines);
        EXPECT_EQ(s.height, 24);
        EXPECT_EQ(s.nameWidth, 70);
    }
    EXPECT_TRUE(net->grid->topYear);
    EXPECT_EQ(net->grid->dayStep, 10.0f);
    EXPECT_EQ(net->displaySettings.printRatioY, 80);   // equal ratios take 横向
    d.Load(*net);
    EXPECT_EQ(d.gridChoice, 6);
    d.gridChoice = 2;   // 按工程周画
    d.Apply(*net);
    // Choice 2 turns grid lines on at scale row 4.
    EXPECT_TRUE(net->grid->scales[4].gridLines);
}

TEST(DisplaySettingsDialog, AFontColourAloneCountsAsAChange)
{
    auto net = SmallPlan();
    net->modified = false;
    Tpertsetdata d;
    d.Load(*net);
    d.titleFont.color = 0x00FF00;
    // The font colour is compared along with the other fields, so it alone makes Apply report a
    // change.
    EXPECT_TRUE(d.Apply(*net));
    EXPECT_TRUE(net->modified);
    EXPECT_EQ(net->titleFont.color, 0x00FF00);
}

// A paper code the list of 纸张大小 does not name (one a printer setup
// stored, or a damaged file's) shows no entry and stays until one is chosen.
TEST(DisplaySettingsDialog, UnknownPaperCodeIsKeptUntilAnEntryIsChosen)
{
    struct {
        int32_t code, index;
    } shown[] = {{1, 0}, {9, 8}, {27, 26}, {0, -1}, {28, -1}, {66, -1}, {-3, -1}};
    for (const auto& k : shown) {
        EXPECT_EQ(Tpertsetdata::PaperIndex(k.code), k.index) << k.code;
        EXPECT_EQ(Tpertsetdata::PaperCode(k.index, k.code), k.code) << k.code;
    }
    EXPECT_EQ(Tpertsetdata::PaperCode(7, 66), 8);   // A3 chosen
    // Index 27 is past the last entry (26), so the old code stays.
    EXPECT_EQ(Tpertsetdata::PaperCode(27, 66), 66);

    auto net = SmallPlan();
    net->displaySettings.paperSize = 66;
    net->modified = false;
    Tpertsetdata d;
    d.Load(*net);
    // An unknown code survives Load and Apply, and the plan is not marked modified.
    EXPECT_FALSE(d.Apply(*net));
    EXPECT_EQ(net->displaySettings.paperSize, 66);
    EXPECT_FALSE(net->modified);
}

TEST(DisplaySettingsDialog, IntegerFields)
{
    // An optional minus followed by digits is accepted; a fraction, a bare sign, trailing letters
    // and a value too large for the field are refused.
    for (auto [text, ok] : {std::pair{"12", true}, {"-3", true}, {"0", true}, {"", false},
                            {"1.5", false}, {"-", false}, {"12a", false}, {"99999999999", false}})
        EXPECT_EQ(Tpertsetdata::IsIntegerText(text), ok) << text;
}

}  // namespace
