/*
 * Drives the print preview window, the Qt printer adapter and the settings dialog's explanation
 * and print pages inside a live Qt application. Each test builds a generated or small plan, works
 * widgets or tool bar actions found by caption, and then checks the window or the plan's model. A
 * fake printer supplies the page size, and a fake message sink collects warnings so that no dialog
 * blocks the run. The preview tests cover sheet geometry, the bounded page cache, and the reason
 * shown when settings leave nothing printable. The settings tests check what Confirm writes back
 * into the plan.
 */
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "Desktopgui.h"
#include "drawing/Displaycommands.h"
#include "drawing/Displaysettings.h"
#include "drawing/Fenzu.h"
#include "drawing/Pertdrawmode.h"
#include "editing/Relayout.h"
#include "model/Pertgra.h"
#include "platform/qt/Qtcanvas.h"
#include "platform/qt/Qtprinter.h"
#include "shell/Previewfm.h"
#include "shell/Printnetwork.h"
#include "support/Fakemessages.h"
#include "support/Fakeprinter.h"
#include "support/Plangen.h"

namespace {

// Generates a plan with the given number of works, turns its frame on and lays it out at factors 1
// and 1, so each test starts from screen-scale geometry.
std::unique_ptr<Tpertgra> LaidOutPlan(int32_t works)
{
    TPlanShape shape;
    shape.works = works;
    auto net = GeneratePlan(shape);
    net->showFrame = true;
    LayoutNetwork(*net, 1, 1);
    return net;
}

// Pages of the written PDF: Qt writes one page object per sheet.
int PdfPages(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray all = f.readAll();
    // Counts the exact token "/Type /Page" followed by a newline, so "/Type /Pages" never matches.
    // An unreadable file gives -1, which can never equal a real page count.
    return int(all.count("/Type /Page\n"));
}

// Samples every second pixel in both directions, a quarter of the image, and returns on the first
// pixel that is not white. The caller only needs to know that something was drawn.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

TEST(PrintPreview, ToolBarPagesGapsAndRatios)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    auto net = LaidOutPlan(200);
    TFakePrinter printer;
    // A 700 by 500 page spreads a 200-work plan over several sheets, which the later across > 1
    // assertion relies on.
    printer.page = {700, 500};
    int ratioCalls = 0;
    TPreviewActions actions;
    // The ratio action counts its calls before enlarging or shrinking, so the test can tell that
    // the tool bar reached it exactly once.
    actions.ratio = [&](bool enlarge) {
        ++ratioCalls;
        enlarge ? EnlargePrint(*net) : ShrinkPrint(*net);
    };
    Tpreviewfm w(*net, printer, actions);
    EXPECT_EQ(w.windowTitle(), "预览");
    QStringList bar;
    // Separators and actions without captions are skipped, so the list compares only the visible
    // captions, in tool bar order.
    for (QAction* a : w.toolBar->actions())
        if (!a->isSeparator() && !a->text().isEmpty()) bar << a->text();
    EXPECT_EQ(bar, (QStringList{"退出", "打印", "打印设置", "横向伸长", "横向压缩", "纵向伸长",
                                "纵向压缩", "图形属性", "打印比例及边距", "放大打印", "缩小打印"}));
    // The scale box has ten entries, and the last one is 10%.
    EXPECT_EQ(w.scaleBox->count(), 10);
    EXPECT_EQ(w.scaleBox->itemText(9), "10%");

    const TSheet s = w.Sheet();
    ASSERT_GT(s.across, 1);
    // Pages are laid out with a 10-unit gap, so each column starts one sheet width plus 10 further
    // along. For example, a sheet 300 wide with 3 columns puts column 1 at 310 and makes the paint
    // box 930 wide.
    EXPECT_EQ(w.PageRect(1, 0).left(), int(s.width) + 10);
    EXPECT_EQ(w.PaintBoxSize().width(), (int(s.width) + 10) * s.across);
    // The last page is drawn when asked for, not left blank.
    EXPECT_TRUE(HasInk(w.PageImage(s.across - 1, s.down - 1)));
    // Rendering a page for the preview must leave the plan on the screen palette afterwards, and a
    // background of 0 shows that it did.
    EXPECT_EQ(net->displaySettings.backgroundColor, 0);  // the screen palette again

    // Index 9 is 10%: the sheet is drawn at a tenth of its width, but the number of columns stays
    // the same, because zoom changes only the picture and not the paging.
    w.scaleBox->setCurrentIndex(9);
    EXPECT_DOUBLE_EQ(w.Scale(), 0.1);
    EXPECT_NEAR(w.Sheet().width, s.width / 10, 1e-6);
    EXPECT_EQ(w.Sheet().across, s.across);

    // With X preset to 2, triggering the shrink caption must call the ratio callback once. The
    // test then pins the ratios that ShrinkPrint leaves behind.
    net->displaySettings.printRatioX = 2;
    for (QAction* a : w.toolBar->actions())
        if (a->text() == "缩小打印") a->trigger();
    EXPECT_EQ(ratioCalls, 1);
    EXPECT_EQ(net->displaySettings.printRatioX, 2);
    EXPECT_EQ(net->displaySettings.printRatioY, 100);
    EXPECT_TRUE(msgs.shown.empty());

    // The window is shown and grabbed only when the environment variable names a file, so a normal
    // run never shows it.
    if (const char* shot = std::getenv("ARROWPLAN_PREVIEW_SHOT")) {
        net->displaySettings.printRatioX = 100;
        w.scaleBox->setCurrentIndex(7);
        w.show();
        w.grab().save(QString::fromUtf8(shot));
    }
}

// Pages are played from the one pass of a render and look exactly as the
// whole pass draws them under the sheet's clip; however far the planner
// scrolls, only a bounded number of page pictures stays.
TEST(PrintPreview, PagesComeFromOnePassAndFewAreKept)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    // 2000 works on a small page guarantee at least eight sheets, which is more than the
    // three-page budget can hold.
    auto net = LaidOutPlan(2000);
    TFakePrinter printer;
    printer.page = {700, 500};
    Tpreviewfm w(*net, printer, {});
    const TSheet s = w.Sheet();
    ASSERT_GE(s.across * s.down, 8);
    // An RGB32 page costs width × height × 4 bytes, so a 700 by 500 sheet costs 1,400,000 bytes
    // and the budget here is 4,200,000.
    const size_t page = size_t(int(s.width)) * size_t(int(s.height)) * 4;
    w.cacheBudget = 3 * page;
    // Every sheet is requested in row order, and after each request the cache must still fit the
    // budget. At the end exactly three pages stay cached.
    for (int32_t row = 0; row < s.down; ++row)
        for (int32_t col = 0; col < s.across; ++col) {
            w.PageImage(col, row);
            EXPECT_LE(w.CachedBytes(), w.cacheBudget);
        }
    EXPECT_EQ(w.CachedPages(), 3u);
    EXPECT_EQ(net->displaySettings.backgroundColor, 0);   // the screen palette stays

    // The chosen sheets are the corners, the second sheet of the first row and a middle sheet.
    const std::pair<int32_t, int32_t> chosen[] = {
        {0, 0}, {1, 0}, {0, s.down - 1}, {s.across / 2, s.down / 2}, {s.across - 1, s.down - 1}};
    for (const auto& [col, row] : chosen) {
        SCOPED_TRACE(testing::Message() << col << "," << row);
        // The reference is the whole pass drawn through DrawSheet onto a white image. Each preview
        // page must equal it exactly.
        QImage whole(int(s.width), int(s.height), QImage::Format_RGB32);
        whole.fill(Qt::white);
        {
            TQtCanvas c(&whole);
            DrawSheet(*net, c, s, col, row);
        }
        // Drawing directly leaves the print palette loaded, so the screen palette is put back
        // before the preview renders the same page.
        LoadPalette(*net, dkScreen);
        // QImage equality compares every pixel, so even a single differing pixel fails the check.
        EXPECT_TRUE(w.PageImage(col, row) == whole);
    }
    // Scrolled back: a page played again is the same picture.
    const QImage first = w.PageImage(0, 0);
    for (const auto& [col, row] : chosen) w.PageImage(col, row);
    EXPECT_TRUE(w.PageImage(0, 0) == first);
    EXPECT_TRUE(msgs.shown.empty());
}

// 打印比例及边距 or 图形属性 can leave margins wider than the paper or a ratio
// of 0: the preview says why it shows no pages, and the tool bar still puts
// it right.
TEST(PrintPreview, AToolThatLeavesNothingToPrintSaysWhy)
{
    EnsureDesktopApp();
    // Each case pairs a change that leaves nothing printable with the word that the warning text
    // must contain.
    struct {
        const char* what;
        std::function<void(Tpertgra&)> spoil;
        const char* message;
    } cases[] = {
        {"margins over the paper", [](Tpertgra& n) { n.groups.origin.x = 5000; }, "页边距"},
        {"ratio 0",
         [](Tpertgra& n) { n.displaySettings.printRatioX = n.displaySettings.printRatioY = 0; },
         "打印比例"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TFakeMessages msgs;
        auto net = LaidOutPlan(50);
        // The origin and the settings are saved before the spoil, so the settings action can
        // restore them later.
        const auto origin = net->groups.origin;
        const TDisplaySettings settings = net->displaySettings;
        TFakePrinter printer;
        printer.page = {700, 500};
        TPreviewActions actions;
        // The 打印比例及边距 caption runs this action, which spoils the plan and lays it out again.
        actions.printSettings = [&] {
            k.spoil(*net);
            LayoutNetwork(*net, 1, 1);
        };
        // The 图形属性 caption runs this action, which restores the saved origin and settings.
        actions.settings = [&] {
            net->groups.origin = origin;
            net->displaySettings = settings;
            LayoutNetwork(*net, 1, 1);
        };
        Tpreviewfm w(*net, printer, actions);
        const TSheet s = w.Sheet();
        ASSERT_GT(s.across, 0);
        auto trigger = [&](const char* caption) {
            for (QAction* a : w.toolBar->actions())
                if (a->text() == caption) a->trigger();
        };
        trigger("打印比例及边距");
        // Exactly one warning appears, captioned 警告. The window's Problem text is that same
        // message, and the geometry has no sheets.
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_NE(msgs.shown[0].text.find(k.message), std::string::npos);
        EXPECT_EQ(msgs.shown[0].caption, "警告");
        EXPECT_EQ(w.Problem(), msgs.shown[0].text);
        EXPECT_EQ(w.Sheet().across * w.Sheet().down, 0);
        // The reason stands where the pages were.
        const QImage shown = w.paintBox->grab().toImage();
        EXPECT_GT(shown.width(), 100);
        EXPECT_GT(shown.height(), 40);
        if (const char* shot = std::getenv("ARROWPLAN_PREVIEW_SHOT")) {
            w.show();
            w.grab().save(QString::fromUtf8(shot) + QStringLiteral(".problem.png"));
        }

        // Once the settings are restored, no new message appears, the problem clears, the sheet
        // counts match the original and the first page has ink again.
        trigger("图形属性");
        EXPECT_EQ(msgs.shown.size(), 1u);
        EXPECT_TRUE(w.Problem().empty());
        EXPECT_EQ(w.Sheet().across, s.across);
        EXPECT_EQ(w.Sheet().down, s.down);
        EXPECT_TRUE(HasInk(w.PageImage(0, 0)));
    }
}

TEST(PrintPreview, RefusedWithoutPrintableArea)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    auto net = LaidOutPlan(20);
    TFakePrinter printer;
    // A 40 by 40 page leaves no printable area, so Preview returns false with one warning about
    // the margins.
    printer.page = {40, 40};
    EXPECT_FALSE(Preview(*net, printer, {}, nullptr));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find("页边距"), std::string::npos);
}

TEST(QtPrinter, PaperCodesBothWays)
{
    // Paper codes 9, 8 and 1 map to A4, A3 and Letter, and the mapping works in both directions. A
    // size that has no code, such as A0, maps to 0.
    EXPECT_EQ(PageSizeOfPaperCode(9).id(), QPageSize::A4);
    EXPECT_EQ(PageSizeOfPaperCode(8).id(), QPageSize::A3);
    EXPECT_EQ(PageSizeOfPaperCode(1).id(), QPageSize::Letter);
    EXPECT_EQ(PaperCodeOfPageSize(QPageSize(QPageSize::A3)), 8);
    EXPECT_EQ(PaperCodeOfPageSize(QPageSize(QPageSize::A0)), 0);
    EnsureDesktopApp();
    TScratchFolder dir;
    TQtPrinter p(dir.File("x.pdf"));
    // A code Qt has no size for stays as stored.
    p.SetPaper(27, 1);
    EXPECT_EQ(p.PaperCode(), 27);
    p.SetPaper(8, 0);
    EXPECT_EQ(p.PaperCode(), 8);
    EXPECT_EQ(p.Orientation(), 0);
    // The PDF printer is the only printer listed.
    EXPECT_EQ(p.Printers(), (std::vector<std::string>{TQtPrinter::kPdfPrinterName}));
}

TEST(QtPrinter, ALargePlanPrintsToAMultiPagePdf)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    TScratchFolder dir;
    auto net = LaidOutPlan(2000);
    const std::string path = dir.File("plan.pdf");
    TQtPrinter printer(path);
    // The PDF is set to paper code 9 (A4) with orientation 1 before the geometry is computed.
    ApplyPaper(printer, 9, 1);
    const TPrintGeometry g = PrintGeometry(*net, printer);
    ASSERT_TRUE(g.problem.empty());
    ASSERT_GT(g.Pages(), 4);
    // Printing pages 1 through Pages must write one PDF page per sheet.
    ASSERT_TRUE(PrintPages(*net, printer, 1, g.Pages()));
    EXPECT_EQ(PdfPages(path), g.Pages());
    EXPECT_TRUE(msgs.shown.empty());
}

}

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "drawing/Explaindraw.h"
#include "drawing/Pertsetfm.h"
#include "drawing/Tpertgrid.h"
#include "gantt/Gantt.h"

namespace {

TEST(ExplanationSettings, ThePageWritesTheBlockOfBothFrames)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    net->modified = false;
    Tpertsetfm d(*net);
    // Checking the third mode button stores show mode 2.
    d.explainMode[2]->setChecked(true);
    d.explainHeight->setText(QStringLiteral("100"));
    d.explanationMemo->setPlainText(QStringLiteral("甲\n乙"));
    d.cellEdits[0]->setText(QStringLiteral("某建设公司"));
    d.titleStylePages->setCurrentIndex(1);
    // A row whose label is only blanks is dropped. Of the four default labels, three remain, and
    // no values are kept.
    d.rightBarGrid->item(1, 0)->setText(QStringLiteral("  "));   // row 2 emptied
    d.leftBarShown->setChecked(false);
    d.Confirm();
    const Tpertexplain& e = net->grid->explain;
    EXPECT_TRUE(d.Changed());
    EXPECT_EQ(e.showMode, 2);
    EXPECT_EQ(e.blockHeight, 100);
    EXPECT_EQ(e.explanationLines, (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(e.cells[0], "某建设公司");
    EXPECT_EQ(e.titleStyle, 1);
    EXPECT_EQ(e.rightBar.labels, (std::vector<std::string>{"项目名称", "绘图人", "文件名"}));
    EXPECT_TRUE(e.rightBar.values.empty());
    EXPECT_FALSE(e.leftBar.shown);
    // Confirm also copies the explanation into the live Gantt ruler, so the two compare equal.
    EXPECT_TRUE(net->liveGantt.ruler.explain == e);
}

TEST(ExplanationSettings, TheDownKeyInTheLastRowOfATitleTableAppendsARow)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    net->grid->explain.leftBar.labels.clear();
    net->grid->explain.leftBar.values.clear();
    Tpertsetfm d(*net);
    QTableWidget* g = d.rightBarGrid;
    ASSERT_EQ(g->rowCount(), 4);   // the four default labels, no spare rows
    EXPECT_EQ(d.leftBarGrid->rowCount(), 1);
    auto down = [](QTableWidget* t) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(t, &press);
    };
    // Pressing Down in a middle row only moves the cursor. In the last row it appends a fifth row
    // and moves into it.
    g->setCurrentCell(1, 0);
    down(g);
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->currentRow(), 2);
    g->setCurrentCell(3, 1);
    down(g);
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->currentRow(), 4);
    // The new row's label is stored after the four default labels.
    g->item(4, 0)->setText(QStringLiteral("审核人"));
    g->item(4, 1)->setText(QStringLiteral("张三"));
    d.titleStylePages->setCurrentIndex(1);
    d.Confirm();
    const TTitleBar& bar = net->grid->explain.rightBar;
    EXPECT_EQ(bar.labels, (std::vector<std::string>{"项目名称", "施工单位", "绘图人", "文件名", "审核人"}));
    EXPECT_EQ(bar.values, (std::vector<std::string>{"张三"}));
}

TEST(ExplanationSettings, UnchangedConfirmChangesNothingAndAutoItemsFillAtOnce)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    const Tpertexplain before = net->grid->explain;
    {
        Tpertsetfm d(*net);
        // Confirming without edits reports no change and leaves the explanation equal to the saved
        // copy.
        d.Confirm();
        EXPECT_FALSE(d.Changed());
        EXPECT_TRUE(net->grid->explain == before);
    }
    net->grid->explain.autoEnd = false;
    Tpertsetfm d(*net);
    // Checking the auto box fills cell 18 at once, before any Confirm, with AutoEndText.
    d.autoEnd->setChecked(true);
    EXPECT_EQ(d.cellEdits[18]->text().toStdString(), AutoEndText(*net));
}

TEST(PrintSettings, AnUnknownPaperCodeSurvivesConfirmUnlessAnotherIsChosen)
{
    EnsureDesktopApp();
    // The body runs twice. Without a choice, the unknown code 66 survives and nothing counts as
    // changed. Choosing index 7 stores code 8.
    for (bool choose : {false, true}) {
        auto net = SmallPlan();
        net->displaySettings.paperSize = 66;
        net->modified = false;
        Tpertsetfm d(*net);
        d.ShowPrintPage();
        QComboBox* box = nullptr;
        // The paper box is found as the combo box whose item count equals kPaperCount.
        for (QComboBox* c : d.findChildren<QComboBox*>())
            if (c->count() == Tpertsetdata::kPaperCount) box = c;
        ASSERT_NE(box, nullptr);
        // Code 66 has no entry in the box, so nothing is selected.
        EXPECT_EQ(box->currentIndex(), -1);
        if (choose) box->setCurrentIndex(7);   // A3
        d.Confirm();
        EXPECT_EQ(net->displaySettings.paperSize, choose ? 8 : 66);
        EXPECT_EQ(d.Changed(), choose);
    }
}

TEST(PrintSettings, BottomAndRightMarginsAndTheGanttMargins)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    Tpertsetfm d(*net);
    d.ShowPrintPage();
    d.printBottomMargin->setText(QStringLiteral("20"));
    d.printRightMargin->setText(QStringLiteral("-3"));
    d.ganttPrintMargins[3]->setText(QStringLiteral("30"));
    // setText does not emit textEdited, so the signal is emitted here to make the dialog take up
    // the Gantt margin.
    emit d.ganttPrintMargins[3]->textEdited(QStringLiteral("30"));
    d.Confirm();
    EXPECT_EQ(net->printBottomMargin, 20);
    EXPECT_EQ(net->printRightMargin, 0);   // a margin is never negative
    EXPECT_EQ(net->liveGantt.margins.rightMargin, 30);
}

}
