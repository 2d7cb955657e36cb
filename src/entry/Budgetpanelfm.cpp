/*
 * Shows a TBudgetPanel in Qt. A vertical splitter holds a button that opens a budget file, a tree
 * view over the panel's budget tree through TBudgetTreeModel, and the quantity and resource lists
 * of the current item. Loads go through Run, which tells the owner through `loading`, gives the
 * panel a TQtBudgetProgress window and then refreshes the view if the tree's generation moved. The
 * model addresses items by their index in the tree, kept as each QModelIndex's internal id. It
 * answers nothing while the tree it last reset to is no longer the panel's, so a view never reads
 * a replaced tree before Refresh.
 */
#include "entry/Budgetpanelfm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <memory>

#include "platform/Filedialogs.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Image 0: a sheet; image 1: the same sheet marked, for the highlighted item.
QIcon MakeImage(bool marked)
{
    // A 16×16 transparent pixmap, so only the drawn sheet shows over the row's background.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(90, 90, 90));
    g.setBrush(marked ? QColor(255, 200, 40) : QColor(250, 250, 250));
    g.drawRect(QRectF(2.5, 1.5, 11, 13));
    g.setPen(marked ? QColor(160, 40, 0) : QColor(150, 150, 150));
    // Three text lines, at y 5, 8 and 11.
    for (int y = 5; y <= 11; y += 3) g.drawLine(5, y, 11, y);
    if (marked) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(200, 30, 30));
        g.drawEllipse(QRectF(8.5, 8.5, 7, 7));
    }
    return QIcon(p);
}

QTreeWidget* MakeList(const QStringList& headers, QWidget* parent)
{
    auto* l = new QTreeWidget(parent);
    l->setColumnCount(int(headers.size()));
    l->setHeaderLabels(headers);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    // Columns keep the widths their callers set, and the user can drag them.
    l->header()->setStretchLastSection(false);
    l->header()->setSectionResizeMode(QHeaderView::Interactive);
    return l;
}

void Fill(QTreeWidget* list, const std::vector<std::vector<std::string>>& rows)
{
    // clear() deletes the old items before the new rows go in.
    list->clear();
    for (const auto& row : rows) {
        QStringList cells;
        for (const std::string& c : row) cells << Q(c);
        list->addTopLevelItem(new QTreeWidgetItem(cells));
    }
}

}  // namespace

// The modal progress window of a load: "正在读入：" with the file's name, the
// bar and 取消. Events are let through a few times a second, not at every
// row, and only while this window blocks every other window of the program.
class TQtBudgetProgress : public IBudgetProgress {
public:
    // The path serves only for the file name shown in the window.
    TQtBudgetProgress(Tbudgetpanelfm& panel, const std::string& path) : panel_(panel), path_(path) {}

    void Start(size_t maximum) override
    {
        maximum_ = maximum;
        dialog_ = std::make_unique<QProgressDialog>(
            QStringLiteral("正在读入：") + QFileInfo(Q(path_)).fileName(), QStringLiteral("取消"), 0,
            int(std::min<size_t>(maximum, INT_MAX)), panel_.window());
        dialog_->setObjectName(QStringLiteral("paneljindu"));
        dialog_->setWindowTitle(QApplication::applicationName());
        // Application-modal so the processEvents calls during the load cannot deliver clicks to
        // other windows, such as a second load or a close.
        dialog_->setWindowModality(Qt::ApplicationModal);
        // Shown at once and never hidden or reset on reaching the maximum; it stays until Finish
        // destroys it.
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setValue(0);
        dialog_->show();
        // One pass of events so the window paints before the first row is read.
        QApplication::processEvents();
        clock_.start();
    }

    bool Advance() override
    {
        ++done_;
        // Updates and event passes happen at most every 50 ms, about 20 a second; the rows in
        // between are only counted.
        if (clock_.elapsed() >= 50) {
            // A modal progress window lets the events through as it moves.
            dialog_->setValue(int(std::min({done_, maximum_, size_t(INT_MAX)})));
            QApplication::processEvents();
            clock_.restart();
        }
        // A click on 取消 arrives only during processEvents, so the load sees it at the first
        // Advance after the next update.
        return !dialog_->wasCanceled();
    }

    void Finish() override
    {
        // The window is destroyed before the tree view is refreshed.
        dialog_.reset();
        // Run calls TreeReplaced again afterwards; that second call returns at once because the
        // model already shows the current generation.
        panel_.TreeReplaced();
    }

private:
    Tbudgetpanelfm& panel_;
    std::string path_;
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer clock_;
    size_t maximum_ = 0, done_ = 0;
};

// ---- the model -----------------------------------------------------------------

TBudgetTreeModel::TBudgetTreeModel(const TBudgetPanel& panel, QObject* parent)
    : QAbstractItemModel(parent), panel_(panel), shown_(panel.tree.Generation())
{
}

const QIcon& TBudgetTreeModel::Image(int which)
{
    // Built once, on first use; QPixmap needs the application object, which exists by the time a
    // view asks for data.
    static const QIcon images[2] = {MakeImage(false), MakeImage(true)};
    // Any nonzero value selects the marked image.
    return images[which ? 1 : 0];
}

bool TBudgetTreeModel::ShowsCurrentTree() const
{
    return panel_.tree.Generation() == shown_;
}

bool TBudgetTreeModel::Current() const
{
    // An empty tree shows no rows at all, not even the root.
    return ShowsCurrentTree() && !panel_.tree.Empty();
}

size_t TBudgetTreeModel::ItemOf(const QModelIndex& index) const
{
    // A stale or foreign index with an id past the tree's end gives kNone instead of reading out
    // of range.
    if (!index.isValid() || !Current() || index.internalId() >= panel_.tree.Size())
        return TBudgetTree::kNone;
    return size_t(index.internalId());
}

QModelIndex TBudgetTreeModel::IndexOf(size_t item) const
{
    if (!Current() || item >= panel_.tree.Size()) return {};
    // Item 0 is the only top-level row, at row 0. Every other item carries its row among its
    // parent's children.
    return createIndex(item == 0 ? 0 : int(panel_.tree.Item(item).row), 0, quintptr(item));
}

QModelIndex TBudgetTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || !Current()) return {};
    // The only top-level row is the root, item 0.
    if (!parent.isValid()) return row == 0 ? createIndex(0, 0, quintptr(0)) : QModelIndex();
    const size_t p = ItemOf(parent);
    if (p == TBudgetTree::kNone) return {};
    const auto& children = panel_.tree.Item(p).children;
    if (size_t(row) >= children.size()) return {};
    // The internal id is the child's item index in the tree, which is what ItemOf reads back.
    return createIndex(row, 0, quintptr(children[size_t(row)]));
}

QModelIndex TBudgetTreeModel::parent(const QModelIndex& child) const
{
    const size_t i = ItemOf(child);
    // The root and unknown indices have no parent.
    if (i == TBudgetTree::kNone || i == 0) return {};
    return IndexOf(panel_.tree.Item(i).parent);
}

int TBudgetTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!Current()) return 0;
    if (!parent.isValid()) return 1;
    const size_t p = ItemOf(parent);
    if (p == TBudgetTree::kNone) return 0;
    // Clamped because Qt counts rows in int.
    return int(std::min<size_t>(panel_.tree.Item(p).children.size(), INT_MAX));
}

int TBudgetTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TBudgetTreeModel::data(const QModelIndex& index, int role) const
{
    const size_t i = ItemOf(index);
    if (i == TBudgetTree::kNone) return {};
    if (role == Qt::DisplayRole) return Q(panel_.tree.Item(i).text);
    // The icon is chosen on each request, so a changed highlight shows at the next repaint of that
    // row.
    if (role == Qt::DecorationRole) return Image(panel_.IsHighlighted(i) ? 1 : 0);
    return {};
}

void TBudgetTreeModel::Refresh()
{
    // shown_ changes between begin and end, so views ask again only after the reset and then see
    // the new tree.
    beginResetModel();
    shown_ = panel_.tree.Generation();
    endResetModel();
}

void TBudgetTreeModel::ItemChanged(size_t item)
{
    const QModelIndex i = IndexOf(item);
    // Only the decoration is announced, because only the highlight image changes.
    if (i.isValid()) emit dataChanged(i, i, {Qt::DecorationRole});
}

// ---- the panel -----------------------------------------------------------------

Tbudgetpanelfm::Tbudgetpanelfm(TBudgetPanel& state, QWidget* parent)
    : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("panelworktable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    opengcxxbut = new QPushButton(QStringLiteral("打开工程分项信息"), this);
    opengcxxbut->setObjectName(QStringLiteral("opengcxxbut"));
    layout->addWidget(opengcxxbut);

    auto* parts = new QSplitter(Qt::Vertical, this);
    model = new TBudgetTreeModel(state_, this);
    Treegc = new QTreeView(parts);
    Treegc->setObjectName(QStringLiteral("Treegc"));
    Treegc->setHeaderHidden(true);
    Treegc->setUniformRowHeights(true);
    // Double clicks set the highlight, so they must not also expand items.
    Treegc->setExpandsOnDoubleClick(false);
    Treegc->setModel(model);
    listgc = MakeList({QStringLiteral("工程量"), QStringLiteral("单位")}, parts);
    listgc->setObjectName(QStringLiteral("listgc"));
    listzy = MakeList({QStringLiteral("资源名称"), QStringLiteral("数量"), QStringLiteral("单位"),
                       QStringLiteral("单价")},
                      parts);
    listzy->setObjectName(QStringLiteral("listzy"));
    listzy->setColumnWidth(0, 90);
    for (int c = 1; c < 4; ++c) listzy->setColumnWidth(c, 52);
    parts->addWidget(Treegc);
    parts->addWidget(listgc);
    parts->addWidget(listzy);
    // The tree, quantity list and resource list share extra height 4:1:2.
    parts->setStretchFactor(0, 4);
    parts->setStretchFactor(1, 1);
    parts->setStretchFactor(2, 2);
    parts->setSizes({360, 60, 160});
    layout->addWidget(parts, 1);

    connect(opengcxxbut, &QPushButton::clicked, this, [this] { OpenFromDialog(); });
    // The view's selection model exists only after setModel, so this connect must follow it.
    connect(Treegc->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ShowLists(current); });
    connect(Treegc, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { DoubleClicked(index); });
    resize(kWidth, 600);
}

template <class Load>
TBudgetLoad Tbudgetpanelfm::Run(const std::string& path, Load load)
{
    // `loading` is optional; when set, it brackets the whole load, including the progress window.
    if (loading) loading(true);
    TQtBudgetProgress progress(*this, path);
    const TBudgetLoad result = load(progress);
    // A load that ended before its reading (a refused file) replaced nothing.
    TreeReplaced();
    if (loading) loading(false);
    return result;
}

TBudgetLoad Tbudgetpanelfm::LoadAtCreation()
{
    // Checked here too, so a refused start shows no progress window and never calls `loading`.
    if (!state_.Importer().IsExchangeFile()) return TBudgetLoad::Refused;
    return Run(state_.Importer().budgetFile,
               [this](IBudgetProgress& p) { return state_.LoadAtCreation(p); });
}

TBudgetLoad Tbudgetpanelfm::LoadChosen(const std::string& path)
{
    return Run(path, [this, &path](IBudgetProgress& p) { return state_.LoadChosen(path, p); });
}

void Tbudgetpanelfm::OpenFromDialog()
{
    const std::string& last = state_.Importer().budgetFile;
    // The dialog opens in the folder of the last budget file, or in its default folder when there
    // is none.
    const std::string folder = last.empty() ? std::string() : QFileInfo(Q(last)).absolutePath().toStdString();
    const std::vector<std::string> chosen = FileDialogs().OpenFiles(folder, TBudgetPanel::kOpenFilter, false);
    if (chosen.empty()) return;
    // Only the first chosen file is loaded.
    LoadChosen(chosen.front());
}

void Tbudgetpanelfm::TreeReplaced()
{
    // While the generation is unchanged, the lists and the tree's expansion are kept.
    if (model->ShowsCurrentTree()) return;
    model->Refresh();
    listgc->clear();
    listzy->clear();
    // The root is expanded after the reset so its children show right away.
    if (model->rowCount() > 0) Treegc->expand(model->index(0, 0));
}

void Tbudgetpanelfm::ShowLists(const QModelIndex& current)
{
    // ItemOf's answer goes to both list builders unchanged, and each refills its list from what
    // they return.
    const size_t item = model->ItemOf(current);
    Fill(listgc, state_.QuantityRows(item));
    Fill(listzy, state_.ResourceRows(item));
}

void Tbudgetpanelfm::DoubleClicked(const QModelIndex& index)
{
    const size_t item = model->ItemOf(index);
    if (item == TBudgetTree::kNone) return;
    // The highlight is kept by the main window's TBudgetHighlight, and the marked image appears
    // through `data` when this row is repainted.
    state_.Highlight(item);
    Treegc->collapse(index);
}
