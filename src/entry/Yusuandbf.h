#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entry/Budgetitemsource.h"
#include "model/Workdata.h"

class IDbTable;
class IDatabaseProvider;

// One item of a budget tree. Items refer to each other by their index in the
// tree; the tree is one flat list, so nothing has to walk it recursively.
struct TBudgetItem {
    std::string text;                    // what the tree shows: the record's name
    size_t parent = 0;                   // the root is its own parent
    size_t row = 0;                      // its place among its parent's children
    std::vector<size_t> children;
    std::unique_ptr<Tworkdata> record;   // null for the root
    int64_t level = 0;                   // a dBase heading's level; 0 otherwise
};

// The tree of budget items read by the importer. Its first item is the root
// "工程分项信息"; every other item owns its work record.
class TBudgetTree {
public:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();
    static constexpr const char* kRootText = "工程分项信息";

    TBudgetTree() = default;
    TBudgetTree(const TBudgetTree&) = delete;
    TBudgetTree& operator=(const TBudgetTree&) = delete;

    bool Empty() const { return items_.empty(); }
    size_t Size() const { return items_.size(); }
    const TBudgetItem& Item(size_t i) const { return items_[i]; }
    // Destroys every item with its record.
    void Clear();
    // Clears the tree and adds the root; its index is 0.
    size_t Reset();
    // Takes the items of a tree built aside over; this tree's go.
    void Replace(TBudgetTree&& built);
    // Changes whenever the items are cleared or replaced: an index into the
    // tree is good only for the generation it was taken in.
    uint64_t Generation() const { return generation_; }
    // A new last child of parent, showing the record's name.
    size_t Add(size_t parent, std::unique_ptr<Tworkdata> record, int64_t level = 0);
    Tworkdata& Record(size_t i) { return *items_[i].record; }

private:
    std::vector<TBudgetItem> items_;
    uint64_t generation_ = 0;
};

// How a load into a tree ended.
enum class TBudgetLoad {
    Done,        // the new tree replaced the old one; "数据读入完成！" was shown
    Failed,      // "不能读取该数据库！" was shown; the tree as the Failure rules leave it
    Refused,     // nothing could be read and nothing was said; the tree unchanged
    Cancelled,   // the user stopped the load; the tree unchanged
};

// The progress of a load: the desktop program shows a modal progress window
// with 取消; the plain one runs to the end.
class IBudgetProgress {
public:
    virtual ~IBudgetProgress() = default;
    virtual void Start(size_t maximum) = 0;
    // One step further; false when the user cancelled.
    virtual bool Advance() = 0;
    // The reading is over and the tree final, before any closing message.
    virtual void Finish() = 0;
};

// The progress of a load that nobody watches.
IBudgetProgress& NoBudgetProgress();

// The budget importer's state for the whole program: the last dBase table
// chosen or handed over on the command line.
class TYusuanDbf {
public:
    static constexpr const char* kExchangeFileName = "tuvo-ziru.dbf";

    std::string budgetFile;

    // The file-name part of budgetFile is "tuvo-ziru.dbf".
    bool IsExchangeFile() const;
    // budgetFile as a dBase table through the bound provider, read only;
    // null when it names no existing file or cannot be opened.
    std::unique_ptr<IDbTable> OpenBudgetTable() const;
};

// Every byte replaced by its bitwise complement.
std::string InvertBytes(const std::string& text);

// A copy of a into which every entry of b is merged: an entry of b whose
// number and name both equal those of an entry already in the result adds
// its total amount to it; any other entry of b is appended.
std::vector<Trecsource> MergeResources(const std::vector<Trecsource>& a,
                                       const std::vector<Trecsource>& b);

// Builds the tree from an open dBase exchange table (its rows in stored
// order). A missing required field shows "不能读取该数据库！" and leaves the
// tree as it was; no table is refused silently.
TBudgetLoad LoadBudgetTable(const IDbTable* table, TBudgetTree& tree,
                            IBudgetProgress& progress = NoBudgetProgress());

// Builds the tree from a budget database file through the provider: the bill
// items under their parents by "FID", each leaf with its consumption, each
// heading with the merged consumption of the leaves below it.
TBudgetLoad LoadBudgetDatabase(IDatabaseProvider& provider, const std::string& path,
                               TBudgetTree& tree, IBudgetProgress& progress = NoBudgetProgress());

// The resource kinds of the budget codes: "A"/1 labour, "B"/2 material,
// "C"/3 machinery; empty for any other code.
std::string BudgetKindOfLetter(const std::string& code);
std::string BudgetKindOfNumber(int64_t code);

// The main window's highlighted budget item (treeNode): set by a double click
// in a document's side panel, read by the work dialog when it opens and given
// up when the dialog closes, and forgotten whenever its tree is cleared or
// destroyed.
class TBudgetHighlight : public IBudgetItemSource {
public:
    void Highlight(const TBudgetTree& tree, size_t item);
    bool IsHighlighted(const TBudgetTree& tree, size_t item) const;
    const TBudgetTree* Tree() const { return tree_; }
    size_t ItemIndex() const { return item_; }
    // The tree is about to be cleared or destroyed: nothing of it stays highlighted.
    void Forget(const TBudgetTree& tree);

    std::optional<Tworkdata> HighlightedItem() const override;
    void ReleaseHighlight() override;

    // Called after every change with the tree and the item that lost the highlight.
    std::function<void(const TBudgetTree*, size_t)> changed;

private:
    void Set(const TBudgetTree* tree, size_t item);
    bool Valid() const;
    const TBudgetTree* tree_ = nullptr;
    uint64_t generation_ = 0;
    size_t item_ = TBudgetTree::kNone;
};
