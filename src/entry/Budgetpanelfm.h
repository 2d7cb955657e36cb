#pragma once
#include <QAbstractItemModel>
#include <QIcon>
#include <QWidget>
#include <functional>
#include <string>

#include "entry/Budgetpanel.h"

class QPushButton;
class QSplitter;
class QTreeView;
class QTreeWidget;

// The budget tree as the tree view sees it: one row per item, the item's
// index in the flat tree as the model index's id, so that a view expanding
// an item asks for that item's children only. Image 0 for every item, image
// 1 for the highlighted one. Until Refresh the model shows no rows of a tree
// that was replaced under it.
class TBudgetTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TBudgetTreeModel(const TBudgetPanel& panel, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The tree was replaced: the view starts over.
    void Refresh();
    bool ShowsCurrentTree() const;
    // The index of a tree item; invalid when the model does not show it.
    QModelIndex IndexOf(size_t item) const;
    // The item of an index; TBudgetTree::kNone for an invalid one.
    size_t ItemOf(const QModelIndex& index) const;
    // The item's image changed.
    void ItemChanged(size_t item);

    static const QIcon& Image(int which);

private:
    bool Current() const;
    const TBudgetPanel& panel_;
    uint64_t shown_ = 0;
};

// The side panel of a document window (panelworktable): 打开工程分项信息,
// the tree Treegc, the lists listgc (quantity and unit of the selected item)
// and listzy (its resources). Loads run behind a modal progress window with
// 取消 that blocks every other command of the program.
class Tbudgetpanelfm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 260;

    Tbudgetpanelfm(TBudgetPanel& state, QWidget* parent = nullptr);

    QPushButton* opengcxxbut = nullptr;
    QTreeView* Treegc = nullptr;
    QTreeWidget* listgc = nullptr;
    QTreeWidget* listzy = nullptr;
    TBudgetTreeModel* model = nullptr;

    // The exchange table at the window's creation.
    TBudgetLoad LoadAtCreation();
    // A chosen file, by its extension.
    TBudgetLoad LoadChosen(const std::string& path);
    // 打开工程分项信息: the file dialog, then LoadChosen.
    void OpenFromDialog();
    // The item's image follows the highlight.
    void HighlightChanged(size_t item) { model->ItemChanged(item); }

    // Called before and after every load (the window's busy flag, the
    // hand-overs that wait).
    std::function<void(bool loading)> loading;

private:
    template <class Load>
    TBudgetLoad Run(const std::string& path, Load load);
    void TreeReplaced();
    void ShowLists(const QModelIndex& current);
    void DoubleClicked(const QModelIndex& index);

    TBudgetPanel& state_;
    friend class TQtBudgetProgress;
};
