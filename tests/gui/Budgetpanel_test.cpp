/*
 * Drives the budget panel of a plan window through a real main window. A fixture writes a small
 * exchange table into a scratch folder and builds the main window with manual timers and fake
 * message and file-dialog services. It makes documents by answering the create dialog. Tests point
 * the window's yusuan.budgetFile at the table before a document is made. They then check that the
 * panel shows the tree, fills its lists on selection, moves one highlight on double click, hands
 * the item to the work dialog, reloads, refuses or cancels loads, and lets go when the window
 * closes.
 */
#include "entry/Budgetpanelfm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "editing/Pertfm1.h"
#include "entry/Createpertinffm.h"
#include "entry/Workdialogs.h"
#include "entry/Worktablefm1.h"
#include "file/Projectfile.h"
#include "gui/Desktopgui.h"
#include "model/Edge.h"
#include "model/Pertgra.h"
#include "model/Vertex.h"
#include "shell/Pertmainfm1.h"
#include "support/Budgetgen.h"
#include "support/Dbasewriter.h"
#include "support/Fakemessages.h"

namespace {

// The one message a finished load shows; tests expect it exactly once after a successful load and
// not at all after a cancelled one.
constexpr const char* kReadDone = "数据读入完成！";

// Row order matters: the heading 基础工程 comes first, then each item marked 0 with its unit and
// quantity in the last column. The A and B rows under 挖土方 are its resource lines, so selecting 挖土方
// lists 120.5 m3 and two resources, and 混凝土垫层 gets none.
const std::vector<TExchangeRow> kBill = {
    {"1", "", "基础工程", "", "", ""},
    {"0", "", "挖土方", "m3", "", "120.5"},
    {"A", "R001", "综合工日", "工日", "80", "25"},
    {"B", "C001", "水泥", "t", "350.5", "3"},
    {"0", "", "混凝土垫层", "m3", "", "10"},
};

// Members are built in declaration order and destroyed in reverse. So the window, declared after
// the fakes, goes before the fake services it was built over.
struct PanelFixture {
    PanelFixture()
    {
        // The application object must exist before any widget is made.
        EnsureDesktopApp();
        // All program folders live in the scratch folder, so nothing outside it is read or
        // written.
        folders = TProgramFolders::InOneFolder(dir.path);
        window = std::make_unique<Tpertmainfm>(folders, timers.Factory());
        window->resize(1000, 700);
        window->show();
        // Only written here: no document loads it until a test sets yusuan.budgetFile to this
        // path.
        exchange = dir.File("tuvo-ziru.dbf");
        EXPECT_TRUE(ExchangeTable(kBill).Write(exchange));
    }
    ~PanelFixture() { QDir::setCurrent(oldFolder); }
    // Makes a document the way 新建 does.
    Tpertfm* NewDocument()
    {
        // Queued before the call because the create dialog runs modally and would otherwise block
        // NewDocument.
        WhenModal<TfmCreatePertInf>([](TfmCreatePertInf& d) { d.btnOk->click(); });
        Tpertfm* d = window->NewDocument();
        QApplication::processEvents();
        return d;
    }
    // Saves SmallPlan under the scratch folder and returns its path; a failed save is reported but
    // the path is still returned.
    std::string Plan(const std::string& name)
    {
        const std::string path = dir.File(name);
        EXPECT_TRUE(SaveProject(*SmallPlan(), path));
        return path;
    }
    // The item's index in the view, by its text, looked for below the root.
    static QModelIndex Find(const Tbudgetpanelfm& p, const char* text)
    {
        // Searches from the root with an exact, recursive match and stops at the first hit, so
        // duplicate texts yield the one met first.
        const QModelIndexList hits = p.model->match(p.model->index(0, 0), Qt::DisplayRole,
                                                    QString::fromUtf8(text), 1,
                                                    Qt::MatchExactly | Qt::MatchRecursive);
        // An invalid index when nothing matches, so callers can assert isValid before using it.
        return hits.isEmpty() ? QModelIndex() : hits.front();
    }
    // Sends the press, release, double-click, release sequence a real double click produces,
    // straight to the viewport where the view listens for mouse input.
    static void DoubleClick(QTreeView* view, const QModelIndex& index)
    {
        // Scrolling first keeps visualRect on screen; for a hidden row its centre would miss the
        // item.
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QWidget* vp = view->viewport();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                               QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // Press and double-click carry the left button as held; both releases report no button
            // held.
            const bool down = t != QEvent::MouseButtonRelease;
            QMouseEvent e(t, at, vp->mapToGlobal(at), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        }
    }
    // Reads 1 only when the item's icon is Image(1) itself, compared by cache key; any other icon,
    // or none, reads as 0.
    static int ImageOf(const Tbudgetpanelfm& p, const QModelIndex& index)
    {
        const QIcon icon = p.model->data(index, Qt::DecorationRole).value<QIcon>();
        return icon.cacheKey() == TBudgetTreeModel::Image(1).cacheKey() ? 1 : 0;
    }

    // Declared first, so it captures the working folder before a test changes it; the destructor
    // puts it back.
    QString oldFolder = QDir::currentPath();
    TScratchFolder dir;
    TProgramFolders folders;
    TFakeMessages msgs;
    TFakeFileDialogs dialogs;
    TFakeFileTypes fileTypes;
    TManualTimers timers;
    std::unique_ptr<Tpertmainfm> window;
    std::string exchange;
};

TEST(BudgetPanelWindow, ANewWindowLoadsTheExchangeTableAndTheWorkDialogTakesTheItemOver)
{
    PanelFixture f;
    Tpertfm* plain = f.window->OpenDocument(f.Plan("plain.prt"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->panelworktable->isHidden());   // no exchange table yet
    EXPECT_TRUE(f.msgs.shown.empty());

    // Set after the plain document opened, so only documents made from here on load the table.
    f.window->yusuan.budgetFile = f.exchange;
    Tpertfm* doc = f.NewDocument();
    ASSERT_TRUE(doc);
    Tbudgetpanelfm& p = *doc->panelworktable;
    EXPECT_FALSE(p.isHidden());
    EXPECT_EQ(p.width(), Tbudgetpanelfm::kWidth);
    // Exactly one message: the load reports completion once and nothing else.
    EXPECT_EQ(f.msgs.Texts(), std::vector<std::string>{kReadDone});
    EXPECT_FALSE(doc->doc.busy);
    const QModelIndex root = p.model->index(0, 0);
    EXPECT_EQ(p.model->data(root).toString(), QStringLiteral("工程分项信息"));
    EXPECT_TRUE(p.Treegc->isExpanded(root));

    // Selecting an item fills both lists.
    const QModelIndex item = PanelFixture::Find(p, "挖土方");
    ASSERT_TRUE(item.isValid());
    p.Treegc->setCurrentIndex(item);
    ASSERT_EQ(p.listgc->topLevelItemCount(), 1);
    EXPECT_EQ(p.listgc->topLevelItem(0)->text(0), QStringLiteral("120.5"));
    EXPECT_EQ(p.listgc->topLevelItem(0)->text(1), QStringLiteral("m3"));
    ASSERT_EQ(p.listzy->topLevelItemCount(), 2);
    EXPECT_EQ(p.listzy->topLevelItem(1)->text(0), QStringLiteral("水泥"));
    EXPECT_EQ(p.listzy->topLevelItem(1)->text(3), QStringLiteral("350.5"));

    // A double click highlights it (image 1) and collapses it.
    const QModelIndex heading = PanelFixture::Find(p, "基础工程");
    p.Treegc->expand(heading);
    // Double-clicking marks the item with image 1 and toggles it, so the expanded heading
    // collapses.
    PanelFixture::DoubleClick(p.Treegc, heading);
    EXPECT_EQ(PanelFixture::ImageOf(p, heading), 1);
    EXPECT_FALSE(p.Treegc->isExpanded(heading));
    p.Treegc->expand(heading);
    PanelFixture::DoubleClick(p.Treegc, item);
    // Only one item carries the highlight; marking the item returns the heading to image 0.
    EXPECT_EQ(PanelFixture::ImageOf(p, heading), 0);   // the former one back to image 0
    EXPECT_EQ(PanelFixture::ImageOf(p, item), 1);

    // The work dialog, bound as the desktop program binds it, takes it over
    // and gives the highlight up when it closes.
    const auto bound = MakeWorktableDialogs(f.window.get(), &f.window->treeNode);
    SetWorkDialogs(bound.get());
    QString name, quantity;
    int lines = -1;
    // Runs inside the work dialog's modal loop, which EditWork starts: it reads the fields, then
    // cancels so EditWork returns.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Tworktablefm*>(w); d && d->isVisible()) {
                name = d->namecob->currentText();
                quantity = d->gcledit->text();
                lines = d->reslist->topLevelItemCount();
                d->cancelButton->click();
            }
    });
    Tpertgra& net = *plain->Network();
    Tedge* work = net.nodes.front()->firstWork;
    ASSERT_TRUE(work);
    // Edited in the plain document, yet the dialog shows 挖土方 with 120.5 and two resource lines,
    // taken from the other document's highlight.
    WorkDialogs().EditWork(net, work);
    SetWorkDialogs(nullptr);
    EXPECT_EQ(name, QStringLiteral("挖土方"));
    EXPECT_EQ(quantity, QStringLiteral("120.5"));
    EXPECT_EQ(lines, 2);
    // Closing the dialog releases the tree and puts the highlighted item back to image 0.
    EXPECT_EQ(f.window->treeNode.Tree(), nullptr);
    EXPECT_EQ(PanelFixture::ImageOf(p, item), 0);
}

TEST(BudgetPanelWindow, AReloadClearsTheHighlightAndAClosedWindowLetsGo)
{
    PanelFixture f;
    f.window->yusuan.budgetFile = f.exchange;
    Tpertfm* doc = f.NewDocument();
    ASSERT_TRUE(doc);
    Tbudgetpanelfm& p = *doc->panelworktable;
    PanelFixture::DoubleClick(p.Treegc, PanelFixture::Find(p, "挖土方"));
    ASSERT_TRUE(f.window->treeNode.HighlightedItem());

    // 打开工程分项信息 with another table: the new tree, nothing highlighted.
    const std::string other = f.dir.File("other.dbf");
    ASSERT_TRUE(ExchangeTable({{"0", "", "砌砖墙", "m3", "", "7"}}).Write(other));
    // The fake file dialog answers the next open with this path.
    f.dialogs.openAnswers.push_back({other});
    p.opengcxxbut->click();
    ASSERT_EQ(f.dialogs.opened.size(), 1u);
    // The filter is the pipe-separated form: pairs of label and pattern.
    EXPECT_EQ(f.dialogs.opened[0].filter, "All(*.mdb;*.dbf)|*.mdb;*.dbf|mdb|*.mdb|dbf|*.dbf");
    EXPECT_EQ(f.dialogs.opened[0].folder, f.dir.path);
    // Loading another table drops the held tree and its highlight before the new tree is shown,
    // and the lists are left empty.
    EXPECT_EQ(f.window->treeNode.Tree(), nullptr);
    EXPECT_FALSE(f.window->treeNode.HighlightedItem());
    EXPECT_EQ(f.window->yusuan.budgetFile, other);
    EXPECT_EQ(p.model->rowCount(p.model->index(0, 0)), 1);
    const QModelIndex wall = PanelFixture::Find(p, "砌砖墙");
    ASSERT_TRUE(wall.isValid());
    EXPECT_EQ(PanelFixture::ImageOf(p, wall), 0);
    EXPECT_EQ(p.listgc->topLevelItemCount(), 0);

    // A name in capitals loads nothing and leaves the tree.
    const std::string capitals = f.dir.File("other.DBF");
    ASSERT_TRUE(ExchangeTable(kBill).Write(capitals));
    // Only the lower-case extension is accepted; the capitalised one is refused without touching
    // the tree still showing 砌砖墙.
    EXPECT_EQ(p.LoadChosen(capitals), TBudgetLoad::Refused);
    EXPECT_TRUE(PanelFixture::Find(p, "砌砖墙").isValid());

    // The window closes: its tree goes and the highlight with it.
    PanelFixture::DoubleClick(p.Treegc, wall);
    // Double-clicking binds the shared treeNode to this document's budget tree.
    ASSERT_EQ(f.window->treeNode.Tree(), &doc->budget->tree);
    // Cleared so closing does not stop to ask about saving.
    doc->doc.network->modified = false;
    ASSERT_TRUE(doc->parentWidget()->close());
    EXPECT_EQ(f.window->treeNode.Tree(), nullptr);
}

TEST(BudgetPanelWindow, CancelKeepsTheOldTreeAndAHandOverWaitsForTheLoad)
{
    PanelFixture f;
    f.window->yusuan.budgetFile = f.exchange;
    Tpertfm* doc = f.NewDocument();
    ASSERT_TRUE(doc);
    Tbudgetpanelfm& p = *doc->panelworktable;
    f.msgs.shown.clear();
    const std::string big = f.dir.File("big.dbf");
    // 3000 rows make the load long enough that the progress dialog appears.
    ASSERT_TRUE(GeneratedExchangeTable(3000).Write(big));
    const std::string plan = f.Plan("handed.prt");
    const size_t documents = f.window->Documents().size();

    bool refusedClose = false, waited = false;
    QString label;
    // Runs inside the progress dialog's modal loop. If no progress dialog is active it does
    // nothing, and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!progress) return;
        label = progress->labelText();
        // The document window refuses to close while its load runs.
        refusedClose = !doc->parentWidget()->close();
        // A handed-over plan is held back while the load runs, so the document count stays the
        // same until the load ends.
        f.window->OpenHandedOver({plan});
        waited = f.window->Documents().size() == documents;
        progress->cancel();
    });
    EXPECT_EQ(p.LoadChosen(big), TBudgetLoad::Cancelled);
    EXPECT_EQ(label, QStringLiteral("正在读入：big.dbf"));
    EXPECT_TRUE(refusedClose);
    EXPECT_TRUE(waited);
    // A cancelled load keeps the old tree, shows no completion message and clears the busy flag.
    EXPECT_TRUE(PanelFixture::Find(p, "挖土方").isValid());   // the old tree
    EXPECT_TRUE(f.msgs.shown.empty());                      // no 数据读入完成！
    EXPECT_FALSE(doc->doc.busy);
    // The load is over: the plan that waited opens.
    for (int i = 0; i < 20 && f.window->Documents().size() == documents; ++i)
        QApplication::processEvents();
    EXPECT_EQ(f.window->Documents().size(), documents + 1);
}

TEST(BudgetPanelWindow, ImportButtonShowsHidesAndRedocksThePanel)
{
    PanelFixture f;
    Tpertfm* doc = f.NewDocument();
    ASSERT_TRUE(doc);
    QAction* import = f.window->worktablebut;
    ASSERT_TRUE(import);
    EXPECT_EQ(import->text(), QStringLiteral("导入"));
    EXPECT_TRUE(import->isEnabled());
    import->trigger();
    EXPECT_FALSE(doc->panelworktable->isHidden());
    import->trigger();
    EXPECT_TRUE(doc->panelworktable->isHidden());
    import->trigger();
    // dragged down to nothing, it comes back at its width
    doc->splitter->setSizes({0, doc->splitter->width()});
    QApplication::processEvents();
    import->trigger();
    EXPECT_FALSE(doc->panelworktable->isHidden());
    EXPECT_EQ(doc->splitter->sizes().front(), Tbudgetpanelfm::kWidth);
}

// Each block has its own fixture, so the folder set by setCurrent is restored before the next
// block.
TEST(BudgetPanelWindow, StartingWithTheExchangeTable)
{
    {
        // With "网络图.prt" in the working folder, that plan opens with the table.
        PanelFixture f;
        // StartUp looks for 网络图.prt in the working folder, so that folder must be the scratch
        // folder.
        QDir::setCurrent(QString::fromStdString(f.dir.path));
        f.Plan("网络图.prt");
        f.window->StartUp({f.exchange});
        EXPECT_EQ(f.window->yusuan.budgetFile, f.exchange);
        const auto docs = f.window->Documents();
        ASSERT_EQ(docs.size(), 1u);
        EXPECT_EQ(docs[0]->doc.filePath, f.dir.File("网络图.prt"));
        EXPECT_FALSE(docs[0]->panelworktable->isHidden());
        EXPECT_TRUE(PanelFixture::Find(*docs[0]->panelworktable, "挖土方").isValid());
    }
    {
        // Without it a new document is made, as 新建 makes one, with the table.
        PanelFixture f;
        QDir::setCurrent(QString::fromStdString(f.dir.path));
        // No 网络图.prt exists yet, so StartUp opens the create dialog; the OK click is queued before
        // it.
        WhenModal<TfmCreatePertInf>([](TfmCreatePertInf& d) { d.btnOk->click(); });
        f.window->StartUp({f.exchange});
        const auto docs = f.window->Documents();
        ASSERT_EQ(docs.size(), 1u);
        EXPECT_TRUE(docs[0]->doc.filePath.empty());
        EXPECT_TRUE(PanelFixture::Find(*docs[0]->panelworktable, "挖土方").isValid());
        for (const auto& m : f.msgs.shown) EXPECT_NE(m.text, "文件不存在");
        // A later start hands the table over the same way.
        const std::string elsewhere = f.dir.File("sub");
        std::filesystem::create_directories(elsewhere);
        ASSERT_TRUE(ExchangeTable({{"0", "", "砌砖墙", "m3", "", "7"}}).Write(elsewhere + "/tuvo-ziru.dbf"));
        // The plan now sits in the working folder, so the handed-over table opens it as a second
        // document with the new tree.
        f.Plan("网络图.prt");
        f.window->OpenHandedOver({elsewhere + "/tuvo-ziru.dbf"});
        EXPECT_EQ(f.window->yusuan.budgetFile, elsewhere + "/tuvo-ziru.dbf");
        const auto after = f.window->Documents();
        ASSERT_EQ(after.size(), 2u);
        EXPECT_TRUE(PanelFixture::Find(*after[1]->panelworktable, "砌砖墙").isValid());
    }
}

}  // namespace

namespace {

// Counts what the view asks of the model.
class TCountingModel : public TBudgetTreeModel {
public:
    using TBudgetTreeModel::TBudgetTreeModel;
    // Each index or data call the view makes adds one to asked.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        ++asked;
        return TBudgetTreeModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        ++asked;
        return TBudgetTreeModel::data(index, role);
    }
    // Mutable because the counted overrides are const.
    mutable size_t asked = 0;
};

// Built without a main window: panel, importer and highlight are put together directly, and only
// the model and view are measured.
TEST(BudgetPanelWindow, ExpandingANodeCostsItsChildrenOnly)
{
    EnsureDesktopApp();
    TYusuanDbf importer;
    TBudgetHighlight treeNode;
    TBudgetPanel panel(importer, treeNode);
    panel.tree.Reset();
    // Returns the id of the wide node; the tree also holds about 50,000 other items.
    const size_t big = FillWideBudgetTree(panel.tree);
    TCountingModel model(panel);
    model.Refresh();
    QTreeView view;
    // Uniform row heights spare the view from asking every row for its size, which would spoil the
    // count.
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(260, 600);
    view.show();
    view.expand(model.index(0, 0));
    QApplication::processEvents();
    // Counting starts only after the root is expanded and painted.
    model.asked = 0;
    QElapsedTimer clock;
    clock.start();
    view.expand(model.IndexOf(big));
    // Row 999 under the wide node, so it has at least 1000 children and the view must reach deep
    // into them.
    view.scrollTo(model.index(999, 0, model.IndexOf(big)));
    view.viewport()->repaint();
    const qint64 ms = clock.elapsed();
    EXPECT_GT(model.asked, 1000u);
    EXPECT_LT(model.asked, 10000u);   // the 50,000 other items are not asked about
    EXPECT_LT(ms, 1000);              // 50 ms in an optimised build; sanitizers are slower
}

}  // namespace
