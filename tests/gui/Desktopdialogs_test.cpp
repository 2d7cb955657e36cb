/*
 * Exercises the desktop's smaller dialogs one by one, each built over a state object on a
 * SmallPlan or a TNetBuilder network. TFakeMessages catches warnings, so a test can check their
 * text and that the dialog stayed open. Typing is imitated by setting text and emitting the signal
 * the dialog listens to. Modal boxes are answered by WhenModal callbacks queued before the call
 * that shows them. The last tests cover handing files to a running instance, line breaks in
 * message boxes and Qt's own button texts in Chinese.
 */
#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QScrollBar>
#include <QSpinBox>
#include <QMessageBox>
#include <QTranslator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include "drawing/Displaysettings.h"
#include "drawing/Biaozhu.h"
#include "drawing/Pertsetfm.h"
#include "drawing/Setbiaozhufm.h"
#include "drawing/Timesetfm.h"
#include "editing/Deletechoice.h"
#include "editing/Deletefm.h"
#include "editing/Paixufm.h"
#include "editing/Timedicfm.h"
#include "editing/Fenduanfm.h"
#include "editing/Liushuisetfm.h"
#include "drawing/Timeaxis.h"
#include "resources/Tzresourcefm.h"
#include <QComboBox>
#include "editing/Fenzushuomingfm.h"
#include "editing/Workfenzufm.h"
#include "editing/Relayout.h"
#include "drawing/Groupops.h"
#include <QTreeWidget>
#include "support/Netbuilder.h"
#include <QDateEdit>
#include "gantt/Paixuchoice.h"
#include <QRadioButton>
#include <QTableWidget>
#include "gantt/Gantt.h"
#include "gui/Desktopgui.h"
#include "model/Pertgra.h"
#include "platform/qt/Qtdialogkit.h"
#include "platform/qt/Qtmessagebox.h"
#include "platform/qt/Qtsingleinstance.h"
#include "platform/qt/Qttranslations.h"
#include "support/Fakemessages.h"

namespace {

// With ARROWPLAN_DIALOG_SHOTS naming a folder, the dialog's picture is saved
// there as <name>.png for a person to look at.
void SaveShot(QWidget& w, const char* name)
{
    // Read on every call; without the variable no picture is taken and the test is unaffected.
    const char* dir = std::getenv("ARROWPLAN_DIALOG_SHOTS");
    if (!dir) return;
    const QString path = QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromUtf8(name) + ".png";
    // The path is printed when saving fails.
    EXPECT_TRUE(w.grab().save(path, "PNG")) << path.toStdString();
}

TEST(DisplaySettingsWindow, AFieldThatIsNotANumberKeepsTheDialogOpen)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    auto net = SmallPlan();
    Tpertsetfm d(*net);
    // An empty field cannot be read as a number.
    d.nodeRadiusX->setText(QString());
    d.Confirm();
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"请输入一个数字"});
    // Result 0 means neither accepted nor rejected: the dialog stays open and the old radius 9 is
    // kept.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(net->displaySettings.nodeRadiusX, 9);
    d.nodeRadiusX->setText(QStringLiteral("12"));
    d.Confirm();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(net->displaySettings.nodeRadiusX, 12);
    EXPECT_TRUE(d.Changed());
}

TEST(DisplaySettingsWindow, EqualRatiosTakeTheHorizontalValue)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    Tpertsetfm d(*net);
    d.printRatioX->setText(QStringLiteral("80"));
    d.printRatioY->setText(QStringLiteral("55"));
    d.equalRatios->setChecked(true);
    // With equal ratios checked, the typed 55 is overridden and both ratios become the horizontal
    // 80.
    d.Confirm();
    EXPECT_EQ(net->displaySettings.printRatioX, 80);
    EXPECT_EQ(net->displaySettings.printRatioY, 80);
}

TEST(DisplaySettingsWindow, TheGanttPageEditsTheChart)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    Tpertsetfm d(*net);
    d.ganttTitle->setText(QStringLiteral("进度横道图"));
    d.ganttRowsPerPage->setText(QStringLiteral("30"));
    // Rows of ganttColumns are chart columns; column 0 holds the visible check and column 2 the
    // width.
    d.ganttColumns->item(4, 0)->setCheckState(Qt::Checked);      // 工程量 shown
    d.ganttColumns->item(3, 2)->setText(QStringLiteral("200"));  // 工作名称 wider
    // Split at commas with the spaces trimmed, so "R1, R2" gives R1 and R2.
    d.ganttResources->setText(QStringLiteral("R1, R2"));
    d.Confirm();
    const Tgantt& g = net->liveGantt;
    EXPECT_EQ(g.title, "进度横道图");
    EXPECT_EQ(g.rowsPerPage, 30);
    EXPECT_TRUE(g.columns[4].visible);
    EXPECT_EQ(g.columns[3].width, 200);
    EXPECT_EQ(g.resourceColumnIds, (std::vector<std::string>{"R1", "R2"}));
    EXPECT_TRUE(net->modified);
}

TEST(SortWindow, TheRadioButtonsSetTheChoice)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    TPaixuChoice choice(net.get());
    Tpaixufm d(choice);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("排序"));
    EXPECT_EQ(d.byStart->text(), QStringLiteral("按实际开始时间排序"));
    EXPECT_TRUE(d.byStart->isChecked());
    // Each radio click writes paixumode at once; no OK is needed.
    d.byGroup->click();
    EXPECT_EQ(choice.paixumode, 1);
    d.byStart->click();
    EXPECT_EQ(choice.paixumode, 0);
}

TEST(DeleteWindow, TheWorkBoxAndTheLinkBoxesExcludeEachOther)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    Tedge* work = net->AllWorks().front();
    // A name of only spaces makes the work box show the generic label.
    work->data->name = "  ";
    TDeleteChoice choice(net.get(), work);
    TDeletefm d(choice);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("删除工作"));
    EXPECT_EQ(d.chkedge->text(), QStringLiteral("工作名称"));   // a blank name
    EXPECT_TRUE(d.chkedge->isChecked());
    EXPECT_FALSE(d.chkbacklink->isChecked());
    EXPECT_TRUE(d.okbut->isDefault());
    // Checking either link box unchecks the work box, and checking the work box clears both;
    // choice follows each click.
    d.chkbacklink->click();
    d.chkfrontlink->click();
    EXPECT_FALSE(d.chkedge->isChecked());
    EXPECT_TRUE(d.chkbacklink->isChecked() && d.chkfrontlink->isChecked());
    EXPECT_TRUE(choice.chkbacklink && choice.chkfrontlink && !choice.chkedge);
    d.chkedge->click();
    EXPECT_TRUE(d.chkedge->isChecked());
    EXPECT_FALSE(d.chkbacklink->isChecked() || d.chkfrontlink->isChecked());
    EXPECT_TRUE(choice.chkedge && !choice.chkbacklink && !choice.chkfrontlink);
}

TEST(TimedicWindow, TheScrollBarShiftsAndCancelRestores)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    net->Recalculate();
    // The loop keeps the last match: a work with at least one day of float that starts at its
    // early start, so it can move right.
    Tedge* work = nullptr;
    for (Tedge* w : net->AllWorks())
        if (w->TF() >= 1 && w->data->start == w->data->es) work = w;
    ASSERT_NE(work, nullptr);
    const auto before = net->Clone();
    TTimedic state(net.get(), work);
    Ttimedicfm d(state);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("时差调整"));
    EXPECT_EQ(d.diceditgbx->title(), QString::fromStdString(work->data->name + "时差调整"));
    EXPECT_EQ(d.diceditscb->maximum(), state.scrollMax);
    EXPECT_TRUE(d.okbut->isDefault());
    // One step of the bar puts 1 day of float on the left and scrollMax - 1 on the right, and
    // moves the work's start live.
    d.diceditscb->setValue(1);
    EXPECT_EQ(d.leftdicud->value(), 1);
    EXPECT_EQ(d.rightdicedit->text(), QString::number(state.scrollMax - 1));
    EXPECT_FLOAT_EQ(work->data->start, work->fromNode->time + 1);
    SaveShot(d, "时差调整");
    // Cancel only marks the state unconfirmed; Restore is what undoes the live shift.
    d.cancelbut->click();
    EXPECT_FALSE(state.confirmed);
    state.Restore();
    EXPECT_TRUE(net->IsSameAs(*before));
}

TEST(FenduanWindow, TheScrollBarSetsBothPartsAndTheDatesReadLong)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    Tedge* work = nullptr;
    for (Tedge* w : net->AllWorks())
        if (w->data->duration >= 2 && !w->nextSegment) work = w;
    ASSERT_NE(work, nullptr);
    // A split point one day after the start makes the first part 1 day long.
    TFenduan state(net.get(), work, work->data->start + 1);
    Tfenduanfm d(state);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("工作分段"));
    EXPECT_EQ(d.firstedgeduredit->text(), QStringLiteral("1"));
    d.fenduanscb->setValue(2);
    EXPECT_EQ(d.firstedgeduredit->text(), QStringLiteral("2"));
    // Moving the bar to 2 leaves duration - 2 for the second part.
    EXPECT_EQ(d.secondedgeduredit->text(), QString::number(double(work->data->duration) - 2));
    EXPECT_EQ(d.workstarttimedt->displayFormat(), QStringLiteral("yyyy年M月d日"));
    SaveShot(d, "工作分段");
    // Cancel leaves the work unsplit.
    d.cancalbtn->click();
    EXPECT_EQ(work->nextSegment, nullptr);
}

TEST(AnnotationWindow, TheControlsEditTheStateAndAWidthThatIsNoNumberIsUndone)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    TBiaoZhu a;
    a.text = "基础验收";
    TSetBiaoZhu state(a);
    TfmSetBiaoZhu d(state);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("标注属性"));
    EXPECT_EQ(d.memo->toPlainText(), QStringLiteral("基础验收"));
    EXPECT_EQ(d.memo->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(d.linewidthedit->text(), QStringLiteral("2"));
    EXPECT_TRUE(d.framechk->isChecked());
    EXPECT_TRUE(d.okbut->isDefault());
    d.memo->setPlainText(QStringLiteral("拆模"));
    // What typing does: each edit reaches the dialog as textEdited.
    for (const QString& typed : {QStringLiteral("3"), QStringLiteral("3x")}) {
        d.linewidthedit->setText(typed);
        emit d.linewidthedit->textEdited(typed);
    }
    EXPECT_EQ(d.linewidthedit->text(), QStringLiteral("3"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "请输入一个数字！");
    d.framechk->click();
    d.okbut->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The dialog only fills the state; Confirm copies it into the annotation.
    EXPECT_TRUE(state.Confirm(a));
    EXPECT_EQ(a.text, "拆模");
    EXPECT_EQ(a.boxLineWidth, 3);
    EXPECT_FALSE(a.hasFrame);
}

TEST(FenduanWindow, TheEditModeShowsItsChoicesAndMergesThePair)
{
    EnsureDesktopApp();
    auto net = SmallPlan();
    Tedge* work = nullptr;
    for (Tedge* w : net->AllWorks())
        if (w->data->duration >= 2 && !w->nextSegment) work = w;
    ASSERT_NE(work, nullptr);
    const float total = work->data->duration;
    // A split of 1 and total - 1 returns 1 here.
    ASSERT_EQ(SplitWork(*net, work, 1, total - 1), 1);
    {
        TFenduan split(net.get(), work, work->data->start);
        Tfenduanfm d(split);
        // A state made for splitting hides the split or merge choice.
        EXPECT_TRUE(d.editselectbox->isHidden());
    }
    TFenduan state = TFenduan::ForSegments(net.get(), work);
    Tfenduanfm d(state);
    EXPECT_FALSE(d.editselectbox->isHidden());
    EXPECT_TRUE(d.fenduanrbtn->isChecked());
    EXPECT_EQ(d.firstedgeduredit->text(), QStringLiteral("1"));
    // Choosing 合并 disables the first part's duration; OK joins the pair back into one work of the
    // full duration.
    d.hebinrbtn->click();
    EXPECT_FALSE(d.firstedgeduredit->isEnabled());
    d.okbtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(work->nextSegment, nullptr);
    EXPECT_FLOAT_EQ(work->data->duration, total);
}

TEST(LiushuiWindow, TheDefaultsAndWhatOkHandsOn)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    TNetBuilder b;
    Tedge* p = b.Work('A', 'B', 2);
    Tedge* q = b.Work('B', 'C', 3);
    b.Place();
    b.net->Recalculate();
    b.net->selection = {p, q};
    TLiushuiset state(b.net.get());
    Tliushuisetfm d(state);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("参数设置"));
    EXPECT_EQ(d.liushuicengnumedit->text(), QStringLiteral("9"));
    EXPECT_EQ(d.liushuiduannumedit->text(), QStringLiteral("1"));
    EXPECT_EQ(d.liushuicengnumedit->maxLength(), 2);
    EXPECT_TRUE(d.chkcengduanname->isChecked());
    EXPECT_TRUE(d.downrbtn->isChecked());
    EXPECT_TRUE(d.okbut->isDefault());
    SaveShot(d, "参数设置");
    d.liushuicengnumedit->setText(QStringLiteral("x"));
    // The refusal comes under the ordinary pointer, not the hourglass.
    bool waitCursor = false;
    // Records whether a wait cursor is set at the moment the warning shows.
    msgs.onShow = [&](const TFakeMessages::Shown&) { waitCursor = QApplication::overrideCursor() != nullptr; };
    d.okbut->click();
    // The layer count must be a positive whole number.
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"请输入正整数！"});
    EXPECT_FALSE(waitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.liushuicengnumedit->setText(QStringLiteral("2"));
    d.uprbtn->click();
    d.okbut->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Two selected works in 2 layers take the count from 2 to 4, and the first is renamed AB1.
    EXPECT_EQ(b.net->WorkCount(), 4);
    EXPECT_EQ(p->data->name, "AB1");
}

TEST(ZresourceWindow, TheBoxesUpperCaseCheckAndStore)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    TNetBuilder b;
    b.Work('A', 'B', 4);
    b.Place();
    b.net->Recalculate();
    // One slot per day of the four-day plan.
    b.net->customResourceDays.resize(4);
    const TTimeAxis axis(*b.net);
    // Positions 1.5 and 2.5 days along the axis give dates one and two days after the project
    // start.
    Tzresource state(b.net.get(), axis.XOfTime(1.5), axis.XOfTime(2.5));
    Tzresourcefm d(state);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("自定义资源输入"));
    EXPECT_EQ(d.startedit->date(), DateOfStamp(b.net->projectStart).addDays(1));
    EXPECT_EQ(d.endedit->date(), DateOfStamp(b.net->projectStart).addDays(2));
    EXPECT_EQ(d.amountedit->text(), QStringLiteral("0"));
    EXPECT_TRUE(d.okbtn->isDefault());
    // 确定 without a number keeps the dialog open.
    d.okbtn->click();
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"资源编号不能为空!"});
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Typed in lower case, the number reads in upper case; leaving it adds the Z.
    d.bhcombobox->lineEdit()->setText(QStringLiteral("a1"));
    EXPECT_EQ(d.bhcombobox->currentText(), QStringLiteral("A1"));
    // Leaving the box adds the Z, so a1 becomes ZA1.
    emit d.bhcombobox->lineEdit()->editingFinished();
    EXPECT_EQ(d.bhcombobox->currentText(), QStringLiteral("ZA1"));
    d.amountedit->setText(QStringLiteral("1"));
    // The edit is refused, and the field returns to 0, the last value accepted through textEdited,
    // not the 1 put there by setText.
    emit d.amountedit->textEdited(QStringLiteral("1..2"));
    EXPECT_EQ(msgs.Texts().back(), "请输入一个数字");
    EXPECT_EQ(d.amountedit->text(), QStringLiteral("0"));
    d.amountedit->setText(QStringLiteral("2.5"));
    emit d.amountedit->textEdited(QStringLiteral("2.5"));
    d.nameedit->setText(QStringLiteral("塔吊"));
    d.unitcombobox->setCurrentText(QStringLiteral("台"));
    d.okbtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Days 1 and 2 get the resource; day 0 stays empty.
    for (size_t day : {1u, 2u}) {
        ASSERT_TRUE(b.net->customResourceDays[day]);
        EXPECT_EQ(b.net->customResourceDays[day]->number, "ZA1");
        EXPECT_EQ(b.net->customResourceDays[day]->unit, "台");
        EXPECT_FLOAT_EQ(b.net->customResourceDays[day]->dailyAmount, 2.5f);
    }
    EXPECT_FALSE(b.net->customResourceDays[0]);
}

TEST(GroupDescriptionWindow, AHeightThatIsNoWholeNumberKeepsItOpen)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    TNetBuilder b;
    b.Work('A', 'B', 2);
    b.Place();
    // Gives the group column a width, so that after layout the point 40 in from its origin lies
    // inside it.
    b.net->groups.groupColumnWidth = 80;
    LayoutNetwork(*b.net);
    const TPosition2D inColumn{b.net->groups.origin.x + 40, b.net->groups.origin.y + 10};
    // 'a' opens the dialog to add a description, 'e' below to edit the one at the same point.
    TFenzuShuoming state(b.net.get(), 'a', inColumn);
    Tfenzushuomingfm d(state);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("增加工作说明"));
    EXPECT_EQ(d.textmemo->toPlainText(), QStringLiteral("说明"));
    EXPECT_EQ(d.heightedit->text(), QStringLiteral("100"));
    EXPECT_TRUE(d.blfenzulinechk->isChecked());
    EXPECT_EQ(d.blfenzulinechk->text(), QStringLiteral("是否显示分割线"));
    EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("字体"));
    EXPECT_EQ(d.clprintbut->text(), QStringLiteral("打印色"));
    EXPECT_TRUE(d.okbut->isDefault());
    d.textmemo->setPlainText(QStringLiteral("基础工程"));
    // The height must be a whole number, so 1.5 is refused and no group is added.
    d.heightedit->setText(QStringLiteral("1.5"));
    d.okbut->click();
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"请输入一个数字"});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(b.net->groups.items.empty());
    d.heightedit->setText(QStringLiteral("75"));
    d.blfenzulinechk->click();
    d.okbut->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(b.net->groups.items.size(), 1u);
    EXPECT_EQ(GroupAt(*b.net, 0).text, "基础工程");
    EXPECT_DOUBLE_EQ(GroupAt(*b.net, 0).height, 75);
    EXPECT_FALSE(GroupAt(*b.net, 0).separatorLine);

    // Edit mode at the same point shows the text and separator choice just stored.
    TFenzuShuoming edit(b.net.get(), 'e', inColumn);
    Tfenzushuomingfm e(edit);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("修改工作说明"));
    EXPECT_EQ(e.textmemo->toPlainText(), QStringLiteral("基础工程"));
    EXPECT_FALSE(e.blfenzulinechk->isChecked());
}

TEST(WorkGroupWindow, TheListAndTheNumberBox)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    TNetBuilder b;
    Tedge* p = b.Work('A', 'B', 2);
    Tedge* q = b.Work('B', 'C', 3);
    b.Place();
    p->data->code = "01";
    p->data->groupNo = 4;
    p->data->groupName = "主体";
    // Both works are listed; the boxes start from the first work's group number and name.
    b.net->selection = {p, q};
    TWorkFenzu state(b.net.get());
    Tworkfenzufm d(state);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("工作分组"));
    EXPECT_EQ(d.workfenzulist->topLevelItemCount(), 2);
    EXPECT_EQ(d.workfenzulist->headerItem()->text(1), QStringLiteral("工作名称"));
    EXPECT_EQ(d.workfenzulist->topLevelItem(0)->text(0), QStringLiteral("01"));
    EXPECT_EQ(d.workfenzucob->currentText(), QStringLiteral("4"));
    EXPECT_EQ(d.workfenzunamecob->currentText(), QStringLiteral("主体"));
    // The edit is refused and the box returns to 4.
    d.workfenzucob->setEditText(QStringLiteral("4x"));
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"请输入一个数字"});
    EXPECT_EQ(d.workfenzucob->currentText(), QStringLiteral("4"));
    d.workfenzucob->setEditText(QStringLiteral("6"));
    d.workfenzunamecob->setEditText(QStringLiteral("装修"));
    d.okbut->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The group number applies to every selected work, q included, not only the first.
    EXPECT_EQ(q->data->groupNo, 6);
    EXPECT_EQ(p->data->groupName, "装修");
}

TEST(RestDaysWindow, RemovingWithNothingHighlightedWarns)
{
    EnsureDesktopApp();
    TFakeMessages msgs;
    auto net = SmallPlan();
    Tfmtimeset d(*net);
    d.RemoveHighlighted();
    EXPECT_EQ(msgs.Texts(), std::vector<std::string>{"请先选择要删除的时间！"});
    // A year in Chinese numerals is not read as a number and is refused.
    d.yearEdit->setText(QStringLiteral("二〇二四"));
    d.AutoAdd();
    EXPECT_EQ(msgs.Texts().back(), "输入的时间有误！");
    d.yearEdit->setText(QString::number(DateOfStamp(net->projectStart).year() + 1));
    // The added rest days number at least 52.
    d.AutoAdd();   // every Sunday of next year
    EXPECT_GE(d.list->count(), 52);
    d.list->item(0)->setSelected(true);
    d.RemoveHighlighted();
    // Removal keeps the state's day list and the list widget the same length.
    EXPECT_EQ(int(d.State().days.size()), d.list->count());
}

TEST(SingleInstance, ALaterStartHandsItsFilesToTheRunningOne)
{
    EnsureDesktopApp();
    // The process id keeps the name apart from other test runs.
    const QString name = QStringLiteral("arrowplan-test-%1").arg(QCoreApplication::applicationPid());
    TQtSingleInstance first(name);
    ASSERT_TRUE(first.Claim());
    std::vector<std::string> got;
    first.SetHandler([&](const std::vector<std::string>& files) { got = files; });
    TQtSingleInstance second(name);
    // The second instance cannot claim the name and sends its files to the first instead.
    EXPECT_FALSE(second.Claim());
    ASSERT_TRUE(second.SendToRunning({"/工程/住宅楼.prt"}));
    // Up to 200 rounds of 10 ms for the files to arrive.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(got, std::vector<std::string>{"/工程/住宅楼.prt"});
}

// The exchange question breaks its line with a carriage return; the box
// shows it as a new line.
TEST(QtMessageService, ACarriageReturnBreaksTheLine)
{
    EnsureDesktopApp();
    TQtMessageService service;
    QString shown;
    WhenModal<QMessageBox>([&shown](QMessageBox& box) {
        shown = box.text();
        // Answers No, so Show returns No.
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(service.Show("真的要交换“A”\r与“B”吗?", "警告", TMsgIcon::Question, TMsgButtons::YesNo),
              TMsgAnswer::No);
    EXPECT_EQ(shown, QStringLiteral("真的要交换“A”\n与“B”吗?"));
    // A \r\n pair becomes one line break, and a lone \r one as well.
    EXPECT_EQ(MessageBoxText("一\r\n二\r三"), QStringLiteral("一\n二\n三"));
}

// Qt's own texts come out in Chinese: the buttons of our message boxes and
// the buttons of the open and save dialogs.
TEST(QtTranslations, MessageBoxesAndFileDialogsSpeakChinese)
{
    EnsureDesktopApp();
    QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance());
    // Without the Chinese Qt translation file nothing below can pass.
    ASSERT_TRUE(translator) << "qtbase_zh_CN.qm not found";
    const struct {
        TMsgButtons buttons;
        QStringList texts;
    } cases[] = {
        {TMsgButtons::Ok, {"确定"}},
        {TMsgButtons::YesNo, {"是", "否"}},
        {TMsgButtons::YesNoCancel, {"是", "否", "取消"}},
    };
    TQtMessageService service;
    for (const auto& c : cases) {
        QStringList seen;
        WhenModal<QMessageBox>([&seen](QMessageBox& box) {
            // Without the keyboard accelerator: "是(&Y)" is "是".
            for (QAbstractButton* b : box.buttons())
                seen << b->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))).remove('&');
            // The single-button box is answered with Ok, the others with No.
            box.button(box.buttons().size() == 1 ? QMessageBox::Ok : QMessageBox::No)->click();
        });
        service.Show("是否保存网络图1?", "退出", TMsgIcon::Question, c.buttons);
        // Both lists are sorted, so the order the buttons are laid out in does not matter.
        seen.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(seen, expected);
    }
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QFileDialog d;
        // Qt's own dialog, so its button box is a child widget that findChild can reach.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(mode);
        auto* box = d.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(box);
        QStringList texts;
        for (QAbstractButton* b : box->buttons()) texts << b->text();
        const QString accept = mode == QFileDialog::AcceptOpen ? "打开" : "保存";
        EXPECT_TRUE(texts.join('|').contains(accept)) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.join('|').contains("取消")) << texts.join('|').toStdString();
    }
    // Removed and deleted so later tests see Qt's untranslated texts again.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

}  // namespace
