#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Database.h"

class TBudgetTree;

// The three tables of a generated budget database: bill items under random
// parents (each code once, rows shuffled), consumption rows of random items
// (some of codes no item has), prices whose codes begin with one another
// ("R1", "R12", "R123"), a few codes missing, kinds of every sort.
struct TBudgetTables {
    std::shared_ptr<TTextTable> bill, use, prices;
};

struct TBudgetShape {
    size_t items = 300;
    size_t uses = 1500;
    size_t prices = 120;
    uint32_t seed = 1;
    // The share of bill items at the top level.
    double topShare = 0.05;
};

TBudgetTables GenerateBudgetTables(const TBudgetShape& shape);

// Fills a tree that was just reset with 49 headings of 1,000 items each, the
// shape of a large bill, and gives the index of the heading in the middle.
size_t FillWideBudgetTree(TBudgetTree& tree);
