// The budget database read as the procedure is written: every lookup a walk
// over a whole table, the children of an item read by recursion. The
// importer's indexed reading must build the same tree.
#include <gtest/gtest.h>

#include <algorithm>

#include "entry/Budgettree.h"
#include "entry/Yusuandbf.h"
#include "support/Budgetgen.h"
#include "support/Fakedatabase.h"
#include "support/Fakemessages.h"

namespace {

// Builds a budget tree by reading the three tables in the slowest direct way, as a reference for
// the importer's tree. The constructor fixes one row order for the bill table, sorted by column 0.
// Load takes each row whose column 0 is zero as a top item. ReadChildren then recurses, each time
// scanning every row for a column 0 equal to the parent's column 1 code. An item's resources come
// from a full scan of the use table joined to the prices table, or else from its children's merged
// resources. Only references to the tables are kept, so they must outlive the reader.
class TLiteralReader {
public:
    explicit TLiteralReader(const TBudgetTables& t) : bill_(*t.bill), use_(*t.use), prices_(*t.prices)
    {
        for (size_t r = 0; r < bill_.RowCount(); ++r) order_.push_back(r);
        // The "FID" index: rows in the order of their "FID", equal ones as stored.
        std::stable_sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
            return bill_.Integer(a, 0) < bill_.Integer(b, 0);
        });
    }

    void Load(TBudgetTree& tree)
    {
        // Resetting first lets a reused tree start empty, so the item indices line up with the
        // importer's tree.
        tree.Reset();
        for (size_t row : order_) {
            if (bill_.Integer(row, 0) != 0) continue;
            const size_t item = tree.Add(0, Record(row));
            std::vector<Trecsource> sub = ReadChildren(tree, bill_.Integer(row, 1), item);
            // Only a non-empty merge replaces the item's own consumption, so a parent whose
            // children consume nothing keeps its own list.
            if (!sub.empty()) tree.Record(item).resources = sub;
        }
    }

private:
    // Entries are summed when both number and name match, and appended otherwise. For example, a =
    // {n1 cement 2} and b = {n1 cement 3, n2 sand 1} give {n1 cement 5, n2 sand 1}.
    static std::vector<Trecsource> Merge(const std::vector<Trecsource>& a,
                                         const std::vector<Trecsource>& b)
    {
        std::vector<Trecsource> out = a;
        for (const Trecsource& e : b) {
            auto it = std::find_if(out.begin(), out.end(), [&e](const Trecsource& o) {
                return o.number == e.number && o.name == e.name;
            });
            if (it != out.end()) it->totalAmount += e.totalAmount;
            else out.push_back(e);
        }
        return out;
    }

    std::unique_ptr<Tworkdata> Record(size_t row)
    {
        auto d = std::make_unique<Tworkdata>();
        // Column 0 is stored as decimal text, so every top item gets the category "0".
        d->category = std::to_string(bill_.Integer(row, 0));
        d->name = bill_.Bytes(row, 2);
        d->unit = bill_.Bytes(row, 3);
        d->quantity = bill_.Double(row, 4);
        d->resources = Consumption(bill_.Integer(row, 1));
        return d;
    }

    std::vector<Trecsource> Consumption(int64_t code)
    {
        std::vector<Trecsource> list;
        for (size_t r = 0; r < use_.RowCount(); ++r) {
            if (use_.Integer(r, 0) != code) continue;
            Trecsource e;
            const std::string key = use_.Bytes(r, 1);
            // Takes the first price row, in stored order, whose column 0 begins with the key, so
            // key "12" matches "1203". An empty key skips the lookup and leaves number, name, unit
            // and price at their defaults.
            for (size_t p = 0; p < prices_.RowCount() && !key.empty(); ++p) {
                if (prices_.Bytes(p, 0).rfind(key, 0) != 0) continue;
                e.number = prices_.Bytes(p, 0);
                e.name = prices_.Bytes(p, 1);
                e.unit = prices_.Bytes(p, 2);
                e.price = float(prices_.Double(p, 3));
                e.resourceKind = BudgetKindOfLetter(prices_.Bytes(p, 4));
                break;
            }
            e.totalAmount = use_.Double(r, 2);
            const std::string k = BudgetKindOfNumber(use_.Integer(r, 3));
            // A non-empty kind from column 3 overrides the kind taken from the price row.
            if (!k.empty()) e.resourceKind = k;
            list.push_back(e);
        }
        return list;
    }

    std::vector<Trecsource> ReadChildren(TBudgetTree& tree, int64_t code, size_t parent)
    {
        std::vector<Trecsource> acc;
        for (size_t row : order_) {
            if (bill_.Integer(row, 0) != code) continue;
            const size_t item = tree.Add(parent, Record(row));
            std::vector<Trecsource> sub = ReadChildren(tree, bill_.Integer(row, 1), item);
            if (!sub.empty()) tree.Record(item).resources = sub;
            // Each child is merged after its own resources were replaced, so a grandchild's
            // amounts rise through every level.
            acc = Merge(acc, tree.Record(item).resources);
        }
        return acc;
    }

    const TTextTable& bill_;
    const TTextTable& use_;
    const TTextTable& prices_;
    std::vector<size_t> order_;
};

TEST(BudgetDatabase, IndexedReadingBuildsTheLiteralTree)
{
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        TBudgetShape shape;
        shape.seed = seed;
        shape.items = 200;
        shape.uses = 800;
        // Every third seed puts 30% of the items at top level and the others 4%, so both wide and
        // deep trees are compared.
        shape.topShare = seed % 3 == 0 ? 0.3 : 0.04;
        const TBudgetTables tables = GenerateBudgetTables(shape);
        TFakeDatabaseProvider provider;
        provider.databases["/g.mdb"] = {{"工程量清单计价表", tables.bill},
                                        {"清单项工料机耗量表", tables.use},
                                        {"工料机价格表", tables.prices}};
        TFakeMessages msgs;
        TBudgetTree fast, literal;
        ASSERT_EQ(LoadBudgetDatabase(provider, "/g.mdb", fast), TBudgetLoad::Done);
        TLiteralReader(tables).Load(literal);
        // One more than the item count, because the items hang below an entry at index 0; hence
        // the loop below starts at 1.
        ASSERT_EQ(fast.Size(), shape.items + 1);
        EXPECT_EQ(Dump(fast), Dump(literal));
        // prices and units too, not only what the dump shows
        for (size_t i = 1; i < fast.Size(); ++i) {
            const auto& a = fast.Item(i).record->resources;
            const auto& b = literal.Item(i).record->resources;
            ASSERT_EQ(a.size(), b.size());
            for (size_t k = 0; k < a.size(); ++k) {
                EXPECT_EQ(a[k].unit, b[k].unit);
                EXPECT_EQ(a[k].price, b[k].price);
            }
            EXPECT_EQ(fast.Item(i).record->quantity, literal.Item(i).record->quantity);
        }
    }
}

}  // namespace
