/*
 * Runs the side panel's loads into its budget tree and builds the rows of its two lists. Each load
 * goes through Run, which sets `busy` for its length. When the tree's generation changed, Run has
 * the main window's highlight forget the tree's old items. The destructor does the same forgetting
 * before the tree goes away. The lists look up an item's record by index; an index at or past
 * Size, or an item without a record, gives no rows.
 */
#include "entry/Budgetpanel.h"

#include <charconv>
#include <filesystem>

#include "platform/Database.h"

namespace {

// The numbers of the lists as the budget gives them: the shortest text that
// reads back as the same value.
template <class T>
std::string Amount(T v)
{
    // Without a format, to_chars writes the shortest text that reads back as the same value, so
    // 0.1 gives "0.1" and 2.5 gives "2.5"; res.ptr marks the end of what was written.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

TBudgetPanel::TBudgetPanel(TYusuanDbf& importer, TBudgetHighlight& treeNode)
    : importer_(importer), treeNode_(treeNode)
{
}

TBudgetPanel::~TBudgetPanel()
{
    treeNode_.Forget(tree);
}

template <class Load>
TBudgetLoad TBudgetPanel::Run(Load load)
{
    busy = true;
    // Only the generation is compared, so a load that leaves the tree in place keeps the
    // highlight.
    const uint64_t before = tree.Generation();
    const TBudgetLoad result = load();
    // A tree that was replaced takes the highlight of its old items with it.
    if (tree.Generation() != before) treeNode_.Forget(tree);
    busy = false;
    return result;
}

TBudgetLoad TBudgetPanel::LoadAtCreation(IBudgetProgress& progress)
{
    // Checked before Run, so a refused start never sets `busy` and never touches the highlight.
    if (!importer_.IsExchangeFile()) return TBudgetLoad::Refused;
    return Run([&] {
        const std::unique_ptr<IDbTable> table = importer_.OpenBudgetTable();
        return LoadBudgetTable(table.get(), tree, progress);
    });
}

TBudgetLoad TBudgetPanel::LoadChosen(const std::string& path, IBudgetProgress& progress)
{
    // The extension is compared case-sensitively: ".dbf" only in lower case, and ".mdb" in either
    // all-lower or all-upper case.
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".dbf") {
        // Set before opening because OpenBudgetTable opens the importer's own file. The path stays
        // set even when the load then fails.
        importer_.budgetFile = path;
        return Run([&] {
            const std::unique_ptr<IDbTable> table = importer_.OpenBudgetTable();
            return LoadBudgetTable(table.get(), tree, progress);
        });
    }
    if (ext == ".mdb" || ext == ".MDB")
        return Run([&] { return LoadBudgetDatabase(DatabaseProvider(), path, tree, progress); });
    return TBudgetLoad::Refused;
}

std::vector<std::vector<std::string>> TBudgetPanel::QuantityRows(size_t item) const
{
    if (item >= tree.Size() || !tree.Item(item).record) return {};
    const Tworkdata& d = *tree.Item(item).record;
    return {{Amount(d.quantity), d.unit}};
}

std::vector<std::vector<std::string>> TBudgetPanel::ResourceRows(size_t item) const
{
    std::vector<std::vector<std::string>> rows;
    if (item >= tree.Size() || !tree.Item(item).record) return rows;
    for (const Trecsource& r : tree.Item(item).record->resources)
        rows.push_back({r.name, Amount(r.totalAmount), r.unit, Amount(r.price)});
    return rows;
}

void TBudgetPanel::Highlight(size_t item)
{
    treeNode_.Highlight(tree, item);
}
