#pragma once
#include <string>
#include <vector>

#include "entry/Yusuandbf.h"

// The logic of a document window's side panel: the budget tree it shows, the
// loads into it, the lists of the selected item and the highlight of a
// double click. The window (Budgetpanelfm) only shows it.
class TBudgetPanel {
public:
    static constexpr const char* kOpenFilter = "All(*.mdb;*.dbf)|*.mdb;*.dbf|mdb|*.mdb|dbf|*.dbf";

    // importer and treeNode belong to the main window and outlive the panel.
    TBudgetPanel(TYusuanDbf& importer, TBudgetHighlight& treeNode);
    // The tree goes with the panel: the highlight lets go of it first.
    ~TBudgetPanel();
    TBudgetPanel(const TBudgetPanel&) = delete;
    TBudgetPanel& operator=(const TBudgetPanel&) = delete;

    TBudgetTree tree;
    // True while a load runs: the window refuses to close.
    bool busy = false;

    // A new document window loads the exchange table handed over at start,
    // and nothing else; Refused when there is none or it cannot be opened.
    TBudgetLoad LoadAtCreation(IBudgetProgress& progress);
    // 打开工程分项信息: a ".dbf" file becomes the importer's table and is
    // loaded; a ".mdb" or ".MDB" file is read as a budget database; any other
    // extension (".DBF" too) loads nothing.
    TBudgetLoad LoadChosen(const std::string& path, IBudgetProgress& progress);

    // listgc: the item's quantity and unit; nothing for an item without a record.
    std::vector<std::vector<std::string>> QuantityRows(size_t item) const;
    // listzy: name, quantity, unit and unit price of each resource of the item.
    std::vector<std::vector<std::string>> ResourceRows(size_t item) const;
    // A double click makes the item the main window's highlighted one.
    void Highlight(size_t item);
    bool IsHighlighted(size_t item) const { return treeNode_.IsHighlighted(tree, item); }
    const TYusuanDbf& Importer() const { return importer_; }

private:
    template <class Load>
    TBudgetLoad Run(Load load);
    TYusuanDbf& importer_;
    TBudgetHighlight& treeNode_;
};
