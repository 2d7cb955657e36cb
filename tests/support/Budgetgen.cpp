/*
 * Builds seeded random budget tables for tests: bill items with parents, consumption rows and
 * prices, plus a wide budget tree. Every draw comes from one mt19937 seeded from the shape, in a
 * fixed order, so the same shape yields the same tables. Each bill item's parent is either the top
 * (0) or an earlier item, so the parent links form no cycle, although the shuffle breaks row
 * order. The rows are collected as vectors and then added to text tables whose column names match
 * their order.
 */
#include "support/Budgetgen.h"

#include "entry/Yusuandbf.h"
#include "model/Workdata.h"

#include <algorithm>
#include <random>
#include <vector>

TBudgetTables GenerateBudgetTables(const TBudgetShape& shape)
{
    std::mt19937 rng(shape.seed);
    // Gives 0..n-1, and treats n = 0 as 1 so that it never takes a remainder by zero.
    auto below = [&rng](size_t n) { return size_t(rng() % std::max<size_t>(n, 1)); };

    // Item k has the code 1000 + k; its parent is an earlier item or the top.
    std::vector<std::vector<std::optional<std::string>>> bill;
    for (size_t k = 0; k < shape.items; ++k) {
        // Item 0 has no earlier item, so it is always at the top.
        const bool top = k == 0 || std::uniform_real_distribution<double>(0, 1)(rng) < shape.topShare;
        const int64_t fid = top ? 0 : int64_t(1000 + below(k));
        bill.push_back({std::to_string(fid), std::to_string(1000 + k), "项目" + std::to_string(k),
                        "m3", std::to_string(below(1000)) + ".25"});
    }
    // After the shuffle, children can come before their parents.
    std::shuffle(bill.begin(), bill.end(), rng);

    // Codes "R<n>" with prefixes of each other, in shuffled table order, some twice.
    std::vector<std::string> codes;
    for (size_t k = 0; k < shape.prices; ++k) {
        // Numbers 1..40, sometimes with one or two digits appended, so codes like "R1" and "R12"
        // start with one another and may repeat.
        std::string c = "R" + std::to_string(1 + below(40));
        if (below(3) == 0) c += std::to_string(below(10));
        if (below(5) == 0) c += std::to_string(below(10));
        codes.push_back(c);
    }
    const char* letters[] = {"A", "B", "C", "X", ""};
    std::vector<std::vector<std::optional<std::string>>> prices;
    for (size_t k = 0; k < codes.size(); ++k) {
        // Names repeat across codes: equal names under other numbers stay apart.
        prices.push_back({codes[k], "资源" + std::to_string(below(30)), "工日",
                          std::to_string(below(200)) + ".5", std::string(letters[below(5)])});
    }

    std::vector<std::vector<std::optional<std::string>>> use;
    for (size_t k = 0; k < shape.uses; ++k) {
        // With 300 items the range is 0..315, so indexes 300 to 315 name codes no bill item has.
        const size_t item = below(shape.items + shape.items / 20 + 1);   // a few of no item
        std::string code = below(10) == 0 ? "Q" + std::to_string(below(9))   // not in the prices
                                          : "R" + std::to_string(1 + below(40));
        if (below(4) == 0) code += std::to_string(below(10));
        std::optional<std::string> kind;
        // In one row of three the kind stays an empty optional, which gives a null cell.
        if (below(3) != 0) kind = std::to_string(below(5));
        use.push_back({std::to_string(1000 + item), code, std::to_string(1 + below(100)) + ".5",
                       kind});
    }

    TBudgetTables t;
    t.bill = std::make_shared<TTextTable>(std::vector<std::string>{"FID", "DM", "XMM", "DW", "SL"});
    t.use = std::make_shared<TTextTable>(std::vector<std::string>{"DM", "CLH", "HJXHL", "GLJZC"});
    t.prices = std::make_shared<TTextTable>(std::vector<std::string>{"CLH", "CLM", "DW", "DJ", "GLJZC"});
    for (auto& r : bill) t.bill->AddRow(std::move(r));
    for (auto& r : use) t.use->AddRow(std::move(r));
    for (auto& r : prices) t.prices->AddRow(std::move(r));
    return t;
}

size_t FillWideBudgetTree(TBudgetTree& tree)
{
    size_t middle = 0;
    // 49 headings; heading 24 is the middle one (24 before it, 24 after it).
    for (size_t h = 0; h < 49; ++h) {
        auto heading = std::make_unique<Tworkdata>();
        heading->name = "分部工程" + std::to_string(h);
        const size_t at = tree.Add(0, std::move(heading), 1);
        if (h == 24) middle = at;
        for (size_t k = 0; k < 1000; ++k) {
            auto item = std::make_unique<Tworkdata>();
            item->name = "清单项目" + std::to_string(k);
            tree.Add(at, std::move(item));
        }
    }
    return middle;
}
