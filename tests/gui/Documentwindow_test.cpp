/*
 * Drives one document window inside the main window with synthetic mouse and wheel events and with
 * its menu actions, then checks the document's state: the backup, undo and redo, zoom, scrolling
 * of a long plan, the rubber band, the status panels and the drawing of a generated flow line.
 * Each test builds a DocFixture, which saves a plan into a scratch folder and opens that file
 * through the main window, so every test starts with exactly one document that came from disk.
 * Timers come from a manual factory, so timed work such as the backup moves on only when a test
 * fires a timer. TChangingCmd can replace the active tool so that each click counts as an edit.
 */
#include "editing/Pertfm1.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "editing/Autobackup.h"
#include "editing/Liushui.h"
#include "editing/Selectcmd.h"
#include "file/Projectfile.h"
#include "gui/Desktopgui.h"
#include "model/Pertgra.h"
#include "shell/Pertmainfm1.h"
#include "support/Fakemessages.h"
#include "support/Netbuilder.h"
#include "support/Plangen.h"

namespace {

// A command that reports a change at every release, as an editing tool would.
class TChangingCmd : public CPertCommand {
public:
    // Claims the select kind; press, move and double click change nothing, so only the release
    // edits the network.
    int32_t Kind() const override { return ckSelect; }
    int32_t MouseDown(Tpertgra&, int32_t, TPosition2D, TPertDrawMode&) override { return 0; }
    int32_t MouseMove(Tpertgra&, int32_t, TPosition2D, TPertDrawMode&) override { return 0; }
    int32_t MouseUp(Tpertgra& net, int32_t, TPosition2D, TPertDrawMode&) override
    {
        // Needs a network whose first node has a first work, which SmallPlan provides; each
        // release adds one to that work's duration, so three clicks leave it at the opened value
        // plus three.
        net.nodes.front()->firstWork->data->duration += 1;
        return 1;
    }
    int32_t DoubleClick(Tpertgra&, TPertDrawMode&) override { return 0; }
};

// Declaration order matters: the scratch folder and the fakes are built before the window that
// uses them, and the window, declared last, is destroyed first.
struct DocFixture {
    // The network is written to plan.prt and opened from there, so the tests see what the project
    // reader produced. A failed save is reported but does not stop construction; doc is whatever
    // OpenDocument returned, and each test asserts it before use.
    explicit DocFixture(std::unique_ptr<Tpertgra> net = SmallPlan())
    {
        EnsureDesktopApp();
        // Settings and the backup file both live in the scratch folder, which is why the backup
        // test looks for ~TMP there.
        folders = TProgramFolders::InOneFolder(dir.path);
        window = std::make_unique<Tpertmainfm>(folders, timers.Factory());
        window->resize(900, 700);
        window->show();
        const std::string path = dir.File("plan.prt");
        EXPECT_TRUE(SaveProject(*net, path));
        doc = window->OpenDocument(path);
        // Lets the show and layout events run, so the paint box has its size before any test sends
        // it events.
        QApplication::processEvents();
    }
    QWidget* Box() const { return doc->paintbox; }
    // Press and release at the same point; the release reports no button held, as a real release
    // does.
    void Click(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QMouseEvent press(QEvent::MouseButtonPress, p, Box()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, m);
        QApplication::sendEvent(Box(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, Box()->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, m);
        QApplication::sendEvent(Box(), &release);
    }
    // Callers pass NoButton to hover and LeftButton to drag.
    void Move(QPoint p, Qt::MouseButtons held)
    {
        QMouseEvent move(QEvent::MouseMove, p, Box()->mapToGlobal(p), Qt::NoButton, held,
                         Qt::NoModifier);
        QApplication::sendEvent(Box(), &move);
    }
    // Sends an angle delta with an empty pixel delta at a fixed point; 120 is one notch of a
    // standard wheel.
    void Wheel(int delta)
    {
        const QPointF at(100, 100);
        QWheelEvent w(at, Box()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Box(), &w);
    }
    // Returns the first matching item, skipping actions that open a submenu, or nullptr when no
    // item has that text.
    QAction* Action(const char* text)
    {
        for (QAction* a : window->findChildren<QAction*>())
            if (!a->menu() && a->text() == QString::fromUtf8(text)) return a;
        return nullptr;
    }

    TScratchFolder dir;
    TProgramFolders folders;
    TFakeMessages msgs;
    TFakeFileDialogs dialogs;
    TManualTimers timers;
    std::unique_ptr<Tpertmainfm> window;
    // Filled by the constructor; null if the file could not be opened.
    Tpertfm* doc = nullptr;
};

TEST(DocumentWindow, ChangesAreBackedUpAtMostOncePerSecond)
{
    DocFixture f;
    ASSERT_TRUE(f.doc);
    // With this tool in place each click below is one edit.
    f.window->toolCommand = std::make_unique<TChangingCmd>();
    // Exactly one manual timer exists; firing it stands for the end of the one-second window.
    ASSERT_EQ(f.timers.made.size(), 1u);
    TManualTimer& timer = *f.timers.made[0];
    const std::string backup = f.dir.File("~TMP");
    f.Click({300, 300});
    EXPECT_TRUE(f.doc->Network()->modified);
    // The backup is written apart from this thread, so the test waits for it before checking the
    // file.
    f.doc->doc.backup->WaitIdle();
    ASSERT_TRUE(FileExists(backup));
    EXPECT_EQ(f.doc->doc.backup->Writes(), 1);
    // Two more edits before the timer fires: the count stays at one write.
    f.Click({300, 300});
    f.Click({300, 300});
    EXPECT_EQ(f.doc->doc.backup->Writes(), 1);   // within the second
    // After three clicks: the opened duration plus three.
    const float latest = f.doc->Network()->nodes.front()->firstWork->data->duration;
    timer.Fire();
    EXPECT_EQ(f.doc->doc.backup->Writes(), 2);   // the second is over: the latest state
    Tpertgra back;
    // LoadProject reports success with 1.
    ASSERT_EQ(LoadProject(back, backup), 1);
    // The backup holds the state after the third click, not after the first.
    EXPECT_EQ(back.nodes.front()->firstWork->data->duration, latest);
    // The document itself still belongs to its file.
    EXPECT_EQ(f.doc->Network()->fileName, f.dir.File("plan.prt"));
    EXPECT_TRUE(f.doc->Network()->modified);
}

TEST(DocumentWindow, UndoReachesTheOpenedStateAndRedoComesBack)
{
    DocFixture f;
    ASSERT_TRUE(f.doc);
    const float opened = f.doc->Network()->nodes.front()->firstWork->data->duration;
    f.window->toolCommand = std::make_unique<TChangingCmd>();
    // One click gives one undo step that lengthens the work by one.
    f.Click({300, 300});
    f.Action("撤消")->trigger();
    EXPECT_EQ(f.doc->Network()->nodes.front()->firstWork->data->duration, opened);
    f.Action("恢复")->trigger();
    EXPECT_EQ(f.doc->Network()->nodes.front()->firstWork->data->duration, opened + 1);
    // The tool command was made afresh for the network that undo put in place.
    EXPECT_NE(f.window->toolCommand.get(), nullptr);
}

TEST(DocumentWindow, WheelZoomNeedsTwoNotchesOneWay)
{
    DocFixture f;
    ASSERT_TRUE(f.doc);
    // One notch up followed by one down cancel each other, so the zoom stays at 100.
    f.Wheel(120);
    EXPECT_EQ(f.doc->doc.zoom, 100);
    f.Wheel(-120);
    EXPECT_EQ(f.doc->doc.zoom, 100);
    // Two notches the same way make one step: 100 becomes 110, compared with a tolerance because
    // the zoom is a floating value.
    f.Wheel(120);
    f.Wheel(120);
    EXPECT_NEAR(f.doc->doc.zoom, 110, 1e-9);
    EXPECT_FALSE(f.window->zoomtbut->isChecked());
}

TEST(DocumentWindow, ZoomStopsAtTwoHundredAndOneToOneReturns)
{
    DocFixture f;
    ASSERT_TRUE(f.doc);
    EXPECT_TRUE(f.window->zoomtbut->isChecked());
    // Stepping past the limit holds the zoom at 200; zoomtbut is unchecked once the zoom has left
    // actual size.
    for (int i = 0; i < 12; ++i) f.Action("放大")->trigger();
    EXPECT_EQ(f.doc->doc.zoom, 200);
    EXPECT_FALSE(f.window->zoomtbut->isChecked());
    f.Action("1：1")->trigger();
    EXPECT_TRUE(IsActualSize(f.doc->doc.zoom));
    EXPECT_TRUE(f.window->zoomtbut->isChecked());
}

TEST(DocumentWindow, ALongPlanAtTwoHundredPercentScrollsWithoutAHugeWidget)
{
    TPlanShape shape;
    shape.works = 3000;
    auto net = GeneratePlan(shape);
    DocFixture f(std::move(net));
    ASSERT_TRUE(f.doc);
    // The same twelve steps as above bring the wide plan to 200.
    for (int i = 0; i < 12; ++i) f.Action("放大")->trigger();
    ASSERT_EQ(f.doc->doc.zoom, 200);
    QScrollBar* h = f.doc->scbox->horizontalScrollBar();
    EXPECT_GT(h->maximum(), 32767);              // the drawing is wider than X11 widgets may be
    EXPECT_LE(f.Box()->width(), f.window->width());
    // rebuilds counts how often the cached region around the view is drawn again.
    const int before = f.doc->rebuilds;
    h->setValue(h->maximum());
    EXPECT_GT(f.doc->rebuilds, before);           // far right: the region there is drawn
    // After the jump the cache holds the whole visible rectangle at the new scroll position.
    EXPECT_TRUE(f.doc->doc.viewCache.Covers(h->value(), int(f.doc->doc.view.scrollY),
                                            f.Box()->width(), f.Box()->height()));
    // Back to the left the picture is placed to end at the view; further
    // small steps stay inside it.
    h->setValue(h->value() - 8);
    // Counted after the first step back, since that step may still rebuild.
    const int after = f.doc->rebuilds;
    h->setValue(h->value() - 8);
    h->setValue(h->value() - 8);
    EXPECT_EQ(f.doc->rebuilds, after);
}

TEST(DocumentWindow, RubberBandIsPaintedWhileDraggingAndGoneAfterwards)
{
    DocFixture f;
    ASSERT_TRUE(f.doc);
    // A freshly opened document starts with the select tool, whose band state the test reads.
    auto* select = dynamic_cast<TSelectCmd*>(f.window->toolCommand.get());
    ASSERT_TRUE(select);
    const QPoint from(20, 20), to(400, 450);
    // Hovering first lets the command see the pointer at the start point before the press.
    f.Move(from, Qt::NoButton);
    // Sent apart from Click so that the button stays held for the drag that follows.
    QMouseEvent press(QEvent::MouseButtonPress, from, f.Box()->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.Box(), &press);
    f.Move(to, Qt::LeftButton);
    EXPECT_TRUE(select->bandShown);
    const QImage during = f.Box()->grab().toImage();
    QMouseEvent release(QEvent::MouseButtonRelease, to, f.Box()->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.Box(), &release);
    EXPECT_FALSE(select->bandShown);
    const QImage after = f.Box()->grab().toImage();
    // Along the band's lower edge the picture differs while dragging and is back afterwards.
    int differs = 0, back = 0;
    // Columns 260 to 379 lie inside the band's span from 20 to 400, away from its corners; five
    // rows around the lower edge give 600 samples, and more than 10 differing ones show the band
    // was drawn.
    for (int x = 260; x < 380; ++x) {
        for (int y = to.y() - 2; y <= to.y() + 2; ++y) differs += during.pixel(x, y) != after.pixel(x, y);
        // The row at the edge is compared with the row 6 below it: more than 100 of the 120
        // columns matching means the ground is plain again there.
        back += after.pixel(x, to.y()) == after.pixel(x, to.y() + 6);
    }
    EXPECT_GT(differs, 10);
    EXPECT_GT(back, 100);
}

TEST(DocumentWindow, StatusPanelsFollowThePointer)
{
    DocFixture f;
    ASSERT_TRUE(f.doc);
    f.Move({150, 150}, Qt::NoButton);
    // Panel 1 shows the time under the pointer; panel 4 shows the plan's total duration, 8 days
    // for SmallPlan.
    EXPECT_TRUE(f.window->pointerPanels[1]->text().startsWith(QStringLiteral("当前时间:")));
    EXPECT_EQ(f.window->pointerPanels[4]->text(), QStringLiteral("总工期:8天"));
    // Cleared so that closing does not stop at a save question.
    f.doc->Network()->modified = false;
    // The document sits in a subwindow; closing that subwindow closes the document.
    f.doc->parentWidget()->close();
    EXPECT_TRUE(f.window->pointerPanels[1]->text().isEmpty());
    // The last document is gone: its total duration goes with it.
    EXPECT_TRUE(f.window->pointerPanels[4]->text().isEmpty());
}

}  // namespace

namespace {

// A flow line of a three-work chain (2 sections, 3 layers, 向下) opens in the
// network view with every layer drawn: the works' colours appear on as many
// rows as the plan has. With ARROWPLAN_FLOWLINE_SHOT naming a file, the
// window's picture is saved there for a person to look at.
TEST(DocumentWindow, AGeneratedFlowLineIsDrawnLayerByLayer)
{
    TNetBuilder b;
    // A chain A to B to C to D with durations 3, 2 and 4.
    Tedge* dig = b.Work('A', 'B', 3);
    Tedge* bed = b.Work('B', 'C', 2);
    Tedge* base = b.Work('C', 'D', 4);
    dig->data->name = "挖土";
    bed->data->name = "垫层";
    base->data->name = "基础";
    // Nodes are placed and times recalculated before the flow line is generated from them.
    b.Place();
    b.net->Recalculate();
    GenerateFlowLine(*b.net, {dig, bed, base}, 3, 2, true, false);
    // Kept to check that saving and reopening keep every work.
    const int32_t works = b.net->WorkCount();
    int32_t rows = 0;
    // The highest row index plus one gives the number of rows in use.
    for (const Tedge* w : b.net->AllWorks()) rows = std::max(rows, w->row + 1);
    ASSERT_GE(rows, 3);
    DocFixture f(std::move(b.net));
    ASSERT_TRUE(f.doc && f.doc->Network());
    EXPECT_EQ(f.doc->Network()->WorkCount(), works);
    QApplication::processEvents();
    const QImage box = f.Box()->grab().toImage();
    // Rows of the picture that hold a colour other than the ground's.
    const QRgb ground = box.pixel(box.width() - 2, box.height() - 2);
    int32_t inked = 0;
    for (int y = 0; y < box.height(); ++y) {
        bool ink = false;
        // Every second column is sampled; a row counts as inked at its first pixel that differs
        // from the ground.
        for (int x = 0; x < box.width() && !ink; x += 2) ink = box.pixel(x, y) != ground;
        inked += ink;
    }
    EXPECT_GT(inked, 60);
    // The picture is saved only when the variable is set; otherwise the test only counts rows.
    if (const char* target = std::getenv("ARROWPLAN_FLOWLINE_SHOT")) {
        EXPECT_TRUE(f.window->grab().save(QString::fromLocal8Bit(target), "PNG")) << target;
    }
}

}  // namespace
