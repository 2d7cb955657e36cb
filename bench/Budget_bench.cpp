#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Benchsupport.h"
#include "entry/Yusuandbf.h"
#include "platform/Dbasetable.h"
#include "support/Budgetgen.h"
#include "support/Dbasewriter.h"

namespace {

// Provides one generated budget database, whatever the path.
class TGeneratedDatabase : public IDatabaseProvider {
public:
    explicit TGeneratedDatabase(const TBudgetTables& t) : t_(t) {}
    std::unique_ptr<IDbTable> OpenDbaseTable(const std::string&) override { return nullptr; }
    std::unique_ptr<IDatabase> OpenDatabase(const std::string&) override
    {
        return std::make_unique<TDb>(t_);
    }

private:
    class TDb : public IDatabase {
    public:
        explicit TDb(const TBudgetTables& t) : t_(t) {}
        std::vector<std::string> Tables() const override { return {}; }
        std::unique_ptr<IDbTable> OpenTable(const std::string& name) override
        {
            const TTextTable* t = name == "工程量清单计价表"     ? t_.bill.get()
                                  : name == "清单项工料机耗量表" ? t_.use.get()
                                  : name == "工料机价格表"       ? t_.prices.get()
                                                                 : nullptr;
            return t ? std::make_unique<TTextTable>(*t) : nullptr;
        }

    private:
        const TBudgetTables& t_;
    };
    const TBudgetTables& t_;
};

// A 50,000-row exchange table read from its file and built into a tree.
// Target: under 1 s.
void BM_BudgetTable50k(benchmark::State& state)
{
    SilenceMessages();
    const std::string path =
        (std::filesystem::temp_directory_path() / "arrowplan-bench-tuvo-ziru.dbf").string();
    GeneratedExchangeTable(50000).Write(path);
    for (auto _ : state) {
        TBudgetTree tree;
        const auto table = TDbaseTable::Open(path);
        if (LoadBudgetTable(table.get(), tree) != TBudgetLoad::Done) state.SkipWithError("not read");
        benchmark::DoNotOptimize(tree.Size());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_BudgetTable50k)->Unit(benchmark::kMillisecond);

// A budget database of 20,000 items, 100,000 consumption rows and 5,000
// prices, the tables opened and the tree built. Target: under 1 s.
void BM_BudgetDatabase20k(benchmark::State& state)
{
    SilenceMessages();
    TBudgetShape shape;
    shape.items = 20000;
    shape.uses = 100000;
    shape.prices = 5000;
    shape.topShare = 0.01;
    const TBudgetTables tables = GenerateBudgetTables(shape);
    TGeneratedDatabase provider(tables);
    for (auto _ : state) {
        TBudgetTree tree;
        if (LoadBudgetDatabase(provider, "generated.mdb", tree) != TBudgetLoad::Done ||
            tree.Size() != shape.items + 1)
            state.SkipWithError("not read whole");
        benchmark::DoNotOptimize(tree.Size());
    }
}
BENCHMARK(BM_BudgetDatabase20k)->Unit(benchmark::kMillisecond);

}  // namespace

#if ARROWPLAN_BENCH_UI
#include "entry/Budgetpanelfm.h"

namespace {

// What a tree view asks of the model when it expands a node of 1,000
// children in a tree of 50,000 items: the count, an index and the parent of
// every child, and each child's text. It must cost the children only.
// Target: under 50 ms.
void BM_BudgetExpand1000Of50k(benchmark::State& state)
{
    TYusuanDbf importer;
    TBudgetHighlight treeNode;
    TBudgetPanel panel(importer, treeNode);
    panel.tree.Reset();
    const size_t big = FillWideBudgetTree(panel.tree);
    TBudgetTreeModel model(panel);
    model.Refresh();
    for (auto _ : state) {
        const QModelIndex node = model.IndexOf(big);
        const int n = model.rowCount(node);
        size_t seen = 0;
        for (int r = 0; r < n; ++r) {
            const QModelIndex child = model.index(r, 0, node);
            seen += model.parent(child) == node;
            seen += size_t(model.data(child).toString().size());
        }
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_BudgetExpand1000Of50k)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
