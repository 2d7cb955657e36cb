/*
 * Checks the budget importer from table to tree. Exchange tables are built with TDbaseWriter,
 * parsed back through TDbaseTable and handed to LoadBudgetTable. Budget databases are served to
 * LoadBudgetDatabase as three text tables by TFakeDatabaseProvider. Each load returns a
 * TBudgetLoad, and any message it shows is captured by a TFakeMessages made beforehand. Trees are
 * compared as text through Dump, and many loads start from a prefilled tree so that a failed or
 * cancelled load can be seen to leave it. Further tests cover MergeResources, the importer's
 * file-name check, and TBudgetPanel's highlight, extension checks and detail rows.
 */
#include "entry/Yusuandbf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editing/Desktopfixtures.h"
#include "entry/Budgetpanel.h"
#include "entry/Budgettree.h"
#include "file/Prtstream.h"
#include "platform/Dbasetable.h"
#include "support/Dbasewriter.h"
#include "support/Fakedatabase.h"
#include "support/Fakemessages.h"

namespace {

// Shown once, with caption "提示" and a warning icon, when a load returns Failed. Refused and
// Cancelled loads show nothing.
constexpr const char* kCannotRead = "不能读取该数据库！";
// Shown once after a Done load, with the same caption as kCannotRead.
constexpr const char* kReadDone = "数据读入完成！";

// A tree with one item, to see whether a load left it alone.
void Prefill(TBudgetTree& t)
{
    // Reset empties the tree, so Add(0, …) puts the single record under item 0. Loads that must
    // leave the tree are checked by dumping it before and after.
    t.Reset();
    auto d = std::make_unique<Tworkdata>();
    d->name = "旧的";
    t.Add(0, std::move(d));
}

// The table written by our writer and read back by our reader.
std::unique_ptr<IDbTable> Written(const TDbaseWriter& w)
{
    // If the writer's bytes cannot be parsed, the reason is printed with the failed expectation
    // and a null table is returned.
    std::string why;
    auto t = TDbaseTable::FromBytes(w.Bytes(), &why);
    EXPECT_TRUE(t) << why;
    return t;
}

// ---- the exchange table ----

struct ExchangeCase {
    const char* name;
    // Each row holds kind, number, name, unit, price and amount in that order, as
    // ItemFieldsAndResourceEntries checks field by field.
    std::vector<TExchangeRow> rows;
    // Dump's expected text: the root line first, then each item two spaces deeper per level, with
    // its kind in braces and its resources.
    std::string tree;
};

// In these cases a kind of digits only opens a heading at that level, 0 and 00 are items, and any
// other kind is a resource row of the last item. A, B and C name the three resource kinds; any
// other kind leaves the kind empty. In the third case 二.三 (level 3) follows the level-1 heading 二
// and goes directly under it, so the level-2 二.二 after it becomes its sibling. In the fourth case
// the resource row before any item is dropped, and a level too large for a number still opens a
// top heading.
const std::vector<ExchangeCase> kExchangeCases = {
    {"headings, items and their resource rows",
     {{"1", "", "基础工程", "", "", ""},
      {"2", "", "土方", "", "", ""},
      {"0", "", "挖土方", "m3", "", "120.5"},
      {"A", "R001", "综合工日", "工日", "80", "25"},
      {"B", "C001", "水泥", "t", "350.5", "3"},
      {"2", "", "垫层", "", "", ""},
      {"0", "", "混凝土垫层", "m3", "", "10"}},
     "工程分项信息\n"
     "  基础工程 {1}\n"
     "    土方 {2}\n"
     "      挖土方 {0} [R001/综合工日/25/人力资源] [C001/水泥/3/材料资源]\n"
     "    垫层 {2}\n"
     "      混凝土垫层 {0}\n"},
    {"a kind of digits and letters is a resource row of the item above",
     {{"1", "", "主体", "", "", ""},
      {"0", "", "砌墙", "m3", "", "8"},
      {"1a", "X1", "杂项", "个", "2", "4"},
      {"C", "J01", "搅拌机", "台班", "120", "0.5"}},
     "工程分项信息\n"
     "  主体 {1}\n"
     "    砌墙 {0} [X1/杂项/4/] [J01/搅拌机/0.5/机具资源]\n"},
    {"headings go back up several levels, levels may be skipped",
     {{"1", "", "一", "", "", ""},
      {"2", "", "一.一", "", "", ""},
      {"3", "", "一.一.一", "", "", ""},
      {"0", "", "项甲", "m", "", "1"},
      {"1", "", "二", "", "", ""},
      {"3", "", "二.三", "", "", ""},
      {"2", "", "二.二", "", "", ""},
      {"0", "", "项乙", "m", "", "2"},
      {"00", "", "项丙", "m", "", "3"}},
     "工程分项信息\n"
     "  一 {1}\n"
     "    一.一 {2}\n"
     "      一.一.一 {3}\n"
     "        项甲 {0}\n"
     "  二 {1}\n"
     "    二.三 {3}\n"
     "    二.二 {2}\n"
     "      项乙 {0}\n"
     "      项丙 {00}\n"},
    {"resource rows before any item and items at the top",
     {{"A", "R1", "无主", "工日", "1", "1"},
      {"0", "", "顶层项", "项", "", "1"},
      {"99999999999999999999", "", "极深", "", "", ""},
      {"0", "", "其下", "m", "", "1"}},
     "工程分项信息\n"
     "  顶层项 {0}\n"
     "  极深 {99999999999999999999}\n"
     "    其下 {0}\n"},
};

// Every case starts from a prefilled tree, so a matching Dump shows that Done replaced the old
// record rather than adding to it.
TEST(BudgetTable, BuildsTheTreeFromTheRowsInOrder)
{
    for (const ExchangeCase& c : kExchangeCases) {
        SCOPED_TRACE(c.name);
        TFakeMessages msgs;
        TBudgetTree tree;
        Prefill(tree);
        const auto table = Written(ExchangeTable(c.rows));
        EXPECT_EQ(LoadBudgetTable(table.get(), tree), TBudgetLoad::Done);
        EXPECT_EQ(Dump(tree), c.tree);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, kReadDone);
        EXPECT_EQ(msgs.shown[0].caption, "提示");
        EXPECT_EQ(msgs.shown[0].icon, TMsgIcon::Warning);
    }
}

TEST(BudgetTable, ItemFieldsAndResourceEntries)
{
    TFakeMessages msgs;
    TBudgetTree tree;
    const auto table = Written(ExchangeTable({{"0", "", "现浇混凝土柱", "m3", "", "1234.5"},
                                              {"A", "R001", "综合工日", "工日", "80.5", "25"}}));
    ASSERT_EQ(LoadBudgetTable(table.get(), tree), TBudgetLoad::Done);
    ASSERT_EQ(tree.Size(), 2u);
    // Item 0 is the root, which carries no record, so the loaded item is item 1.
    const Tworkdata& d = *tree.Item(1).record;
    EXPECT_EQ(tree.Item(1).text, "现浇混凝土柱");
    EXPECT_EQ(d.category, "0");
    EXPECT_DOUBLE_EQ(d.quantity, 1234.5);
    EXPECT_EQ(d.unit, "m3");
    EXPECT_EQ(d.kind, WorkKind::Real);   // every other field keeps its default
    ASSERT_EQ(d.resources.size(), 1u);
    const Trecsource& r = d.resources[0];
    EXPECT_EQ(r.number, "R001");
    EXPECT_EQ(r.unit, "工日");
    // The price is checked as a float and the amounts as doubles.
    EXPECT_FLOAT_EQ(r.price, 80.5f);
    EXPECT_DOUBLE_EQ(r.totalAmount, 25);
    // Neither value comes from a row, so both stay 0.
    EXPECT_EQ(r.dailyAmount, 0);
    EXPECT_EQ(r.measureMode, 0);
}

TEST(BudgetTable, ANameStoredWithoutTheComplementIsNotTheName)
{
    TFakeMessages msgs;
    TBudgetTree tree;
    // With false, the name is written without the byte complement that the loader undoes. The
    // loaded text is then some other, non-empty string.
    const auto table = Written(ExchangeTable({{"0", "", "挖土方", "m3", "", "1"}}, false));
    ASSERT_EQ(LoadBudgetTable(table.get(), tree), TBudgetLoad::Done);
    ASSERT_EQ(tree.Size(), 2u);
    EXPECT_NE(tree.Item(1).text, "挖土方");
    EXPECT_FALSE(tree.Item(1).text.empty());
}

TEST(BudgetTable, AMissingFieldOrNoTableLeavesTheTree)
{
    TFakeMessages msgs;
    TBudgetTree tree;
    Prefill(tree);
    const std::string before = Dump(tree);
    auto fields = ExchangeTableFields();
    fields.erase(fields.begin() + 4);   // no "单价"
    TDbaseWriter w(fields);
    // Five values for the five remaining fields.
    w.AddRow({"0", "", "x", "m", "1"});
    const auto table = Written(w);
    // A missing field fails the whole table. The tree dumps as before, and the one message is
    // kCannotRead.
    EXPECT_EQ(LoadBudgetTable(table.get(), tree), TBudgetLoad::Failed);
    EXPECT_EQ(Dump(tree), before);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, kCannotRead);
    EXPECT_EQ(msgs.shown[0].caption, "提示");
    EXPECT_EQ(msgs.shown[0].icon, TMsgIcon::Warning);

    // A null table is Refused without touching the tree and without a second message, unlike a
    // table that cannot be read.
    EXPECT_EQ(LoadBudgetTable(nullptr, tree), TBudgetLoad::Refused);
    EXPECT_EQ(Dump(tree), before);
    EXPECT_EQ(msgs.shown.size(), 1u);
}

// Counts the steps and cancels at one of them.
class TCountingProgress : public IBudgetProgress {
public:
    // In the cancel test, Start receives the row count, 200.
    void Start(size_t m) override { maximum = m; ++started; }
    // Returns false only on the step equal to cancelAt. With the default 0 the count starts at 1
    // and never matches, so nothing is cancelled.
    bool Advance() override { return ++steps != cancelAt; }
    void Finish() override { ++finished; }
    size_t maximum = 0, steps = 0, cancelAt = 0;
    int started = 0, finished = 0;
};

TEST(BudgetTable, CancellingKeepsTheOldTreeAndSaysNothing)
{
    TFakeMessages msgs;
    TBudgetTree tree;
    Prefill(tree);
    const std::string before = Dump(tree);
    const uint64_t generation = tree.Generation();
    const auto table = Written(GeneratedExchangeTable(200));
    TCountingProgress progress;
    // Step 50 of 200 stops the read midway.
    progress.cancelAt = 50;
    EXPECT_EQ(LoadBudgetTable(table.get(), tree, progress), TBudgetLoad::Cancelled);
    EXPECT_EQ(Dump(tree), before);
    // An equal generation shows the tree was not replaced at all, not merely rebuilt to the same
    // text.
    EXPECT_EQ(tree.Generation(), generation);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(progress.maximum, 200u);
    // Finish is called once even though the load was cancelled.
    EXPECT_EQ(progress.finished, 1);
}

// The sample tables under tests/data/dbase (the fuzz target's seeds, the
// desktop program's screenshots).
TEST(BudgetTable, DISABLED_WriteSampleTables)
{
    // The DISABLED_ prefix makes gtest skip this unless disabled tests are requested. When run, it
    // writes the first and third exchange cases and a generated table under the data folder.
    const std::string dir = std::string(ARROWPLAN_TEST_DATA) + "/dbase";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(ExchangeTable(kExchangeCases[0].rows).Write(dir + "/exchange.dbf"));
    ASSERT_TRUE(ExchangeTable(kExchangeCases[2].rows).Write(dir + "/levels.dbf"));
    ASSERT_TRUE(GeneratedExchangeTable(300, 7).Write(dir + "/generated.dbf"));
}

// ---- the importer's file ----

TEST(BudgetImporter, ExchangeFileAndTheTableReadWhereItIs)
{
    // A new importer has no budget file: it is not the exchange file and no table opens.
    TYusuanDbf importer;
    EXPECT_FALSE(importer.IsExchangeFile());
    EXPECT_EQ(importer.OpenBudgetTable(), nullptr);
    importer.budgetFile = "/data/budget/tuvo-ziru.dbf";
    // Only the last path component is compared, and exactly in lower case. The upper-case name and
    // a folder of that name both fail.
    EXPECT_TRUE(importer.IsExchangeFile());
    EXPECT_EQ(importer.OpenBudgetTable(), nullptr);   // no such file
    importer.budgetFile = "/data/budget/TUVO-ZIRU.DBF";
    EXPECT_FALSE(importer.IsExchangeFile());
    importer.budgetFile = "/data/tuvo-ziru.dbf/other.dbf";
    EXPECT_FALSE(importer.IsExchangeFile());

    // In a read-only folder the exchange table is read and a user's
    // "wljhtmp.dbf" beside it stays as it was.
    TScratchFolder dir;
    const std::string table = dir.File("tuvo-ziru.dbf");
    ASSERT_TRUE(ExchangeTable({{"0", "", "挖土方", "m3", "", "1"}}).Write(table));
    const std::string users = dir.File("wljhtmp.dbf");
    { std::ofstream(users) << "the user's own file"; }
    // The write time is kept so it can be shown afterwards that nothing rewrote the user's file.
    const auto stamp = std::filesystem::last_write_time(users);
    // Without owner write on the folder, no file can be created beside the table, yet the load
    // must still succeed.
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    importer.budgetFile = table;
    TFakeMessages msgs;
    TBudgetTree tree;
    const auto opened = importer.OpenBudgetTable();
    ASSERT_TRUE(opened);
    EXPECT_EQ(LoadBudgetTable(opened.get(), tree), TBudgetLoad::Done);
    // The root plus the one item.
    EXPECT_EQ(tree.Size(), 2u);
    // Write permission is given back before the folder's contents are checked.
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::ifstream in(users);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "the user's own file");
    EXPECT_EQ(std::filesystem::last_write_time(users), stamp);
    // Only the table and the user's file remain, so reading left no other file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(BudgetImporter, InvertBytesIsItsOwnInverse)
{
    // Empty input stays empty. The three-byte case keeps its length and handles a zero byte inside
    // the string, which is why the strings are built with an explicit length.
    EXPECT_EQ(InvertBytes(""), "");
    EXPECT_EQ(InvertBytes(std::string("\x00\xFF\x0F", 3)), std::string("\xFF\x00\xF0", 3));
    // Applying the function twice to a converted name gives the name back.
    const std::string name = Utf8ToCp936("挖土方");
    EXPECT_EQ(InvertBytes(InvertBytes(name)), name);
}

// ---- merging ----

Trecsource Res(const std::string& number, const std::string& name, double total,
               const std::string& unit = "")
{
    // Sets only the fields the merge tests look at; the rest keep Trecsource's defaults.
    Trecsource r;
    r.number = number;
    r.name = name;
    r.totalAmount = total;
    r.unit = unit;
    return r;
}

TEST(BudgetImporter, MergeResourcesAddsEqualNumberAndName)
{
    const std::vector<Trecsource> a = {Res("R1", "工日", 3, "工日"), Res("R1", "工日", 1),
                                       Res("C1", "水泥", 2)};
    const std::vector<Trecsource> b = {Res("R1", "工日", 4, "天"), Res("R1", "普工", 5),
                                       Res("J1", "机械", 1), Res("J1", "机械", 2)};
    // Tracing the merge: a's three entries are copied as they are, with its two R1/工日 entries kept
    // apart. b's R1/工日 4 goes to the first of them (3 + 4 = 7). R1/普工 has no equal and is
    // appended. J1/机械 1 is appended and J1/机械 2 then joins it (1 + 2 = 3). That gives five
    // entries.
    const std::vector<Trecsource> m = MergeResources(a, b);
    ASSERT_EQ(m.size(), 5u);
    // a is copied as it is, its own equal entries apart; b's go to the first equal one
    EXPECT_DOUBLE_EQ(m[0].totalAmount, 7);
    EXPECT_EQ(m[0].unit, "工日");   // other fields of the matched entry stay
    EXPECT_DOUBLE_EQ(m[1].totalAmount, 1);
    EXPECT_DOUBLE_EQ(m[2].totalAmount, 2);
    EXPECT_EQ(m[3].name, "普工");
    EXPECT_EQ(m[4].name, "机械");
    EXPECT_DOUBLE_EQ(m[4].totalAmount, 3);
    // a number and a name running together do not make another key
    const auto split = MergeResources({Res("R1", "2x", 1)}, {Res("R12", "x", 1)});
    // R1 with 2x and R12 with x both read R12x when joined, yet they stay two entries, so the key
    // keeps number and name apart.
    EXPECT_EQ(split.size(), 2u);
}

// ---- the budget database ----

// The three tables of a budget database, built row by row.
struct TBudgetDb {
    // Columns as Item fills them: FID is the parent's code, DM the item's own code, then name,
    // unit and quantity SL.
    TTextTable bill{{"FID", "DM", "XMM", "DW", "SL"}};
    // Consumption per item code DM: resource code CLH, total HJXHL and an optional kind GLJZC.
    TTextTable use{{"DM", "CLH", "HJXHL", "GLJZC"}};
    // The price list, looked up by CLH, with name, unit, price DJ and kind.
    TTextTable prices{{"CLH", "CLM", "DW", "DJ", "GLJZC"}};

    void Item(int fid, int dm, const std::string& name, double amount = 1)
    {
        bill.AddRow({std::to_string(fid), std::to_string(dm), name, "m3", std::to_string(amount)});
    }
    void Use(int dm, const std::string& code, double total, std::optional<int> kind = std::nullopt)
    {
        // A missing kind is stored as a null cell, not as text.
        use.AddRow({std::to_string(dm), code, std::to_string(total),
                    kind ? std::optional<std::string>(std::to_string(*kind)) : std::nullopt});
    }
    void Price(const std::string& code, const std::string& name, double price,
               const std::string& kind = "")
    {
        // Every price row gets the same unit; only code, name, price and kind vary across the
        // cases.
        prices.AddRow({code, name, "工日", std::to_string(price), kind});
    }
    void Install(TFakeDatabaseProvider& p, const std::string& path) const
    {
        // Each table is copied into a new shared TTextTable, so later changes to this TBudgetDb do
        // not reach an installed database.
        p.databases[path] = {{"工程量清单计价表", std::make_shared<TTextTable>(bill)},
                             {"清单项工料机耗量表", std::make_shared<TTextTable>(use)},
                             {"工料机价格表", std::make_shared<TTextTable>(prices)}};
    }
};

struct DatabaseCase {
    const char* name;
    std::function<void(TBudgetDb&)> fill;
    std::string tree;
    // True when the load must return Failed. The tree then holds what was built before the
    // failure, not the prefilled one.
    bool fails = false;
};

// How LoadBudgetDatabase builds the tree: items go under the item whose DM equals their FID, with
// FID 0 at the top. A heading with children carries the merge of its children's resources instead
// of its own. A code takes the first price whose CLH begins with it. A code that leads back to an
// item already on the path fails the load, as in the last three cases; the last one has FID 0 and
// DM 0, so it is placed once under itself.
const std::vector<DatabaseCase> kDatabaseCases = {
    {"a heading carries 3 + 4 = 7 of one resource of its two leaves",
     [](TBudgetDb& d) {
         d.Item(0, 1, "土方");
         d.Item(1, 11, "挖土");
         d.Item(1, 12, "运土");
         d.Use(11, "R1", 3);
         d.Use(12, "R1", 4);
         d.Price("R1", "综合工日", 80, "A");
     },
     "工程分项信息\n"
     "  土方 {0} [R1/综合工日/7/人力资源]\n"
     "    挖土 {1} [R1/综合工日/3/人力资源]\n"
     "    运土 {1} [R1/综合工日/4/人力资源]\n"},
    {"two names are two entries; a heading without leaves keeps its own",
     [](TBudgetDb& d) {
         d.Item(0, 1, "土方");
         d.Item(1, 11, "挖土");
         d.Item(1, 12, "运土");
         d.Item(0, 2, "独项");
         d.Use(11, "R1", 3);
         d.Use(12, "R2", 4);
         // Item 1 has leaves, so its own 9 of R2 is not kept: the heading shows only the leaves'
         // R1 3 and R2 4.
         d.Use(1, "R2", 9);
         // 独项 has no leaves, so it keeps its own 5.
         d.Use(2, "R2", 5);
         d.Price("R1", "普工", 60, "A");
         d.Price("R2", "技工", 90, "A");
     },
     "工程分项信息\n"
     "  土方 {0} [R1/普工/3/人力资源] [R2/技工/4/人力资源]\n"
     "    挖土 {1} [R1/普工/3/人力资源]\n"
     "    运土 {1} [R2/技工/4/人力资源]\n"
     "  独项 {0} [R2/技工/5/人力资源]\n"},
    {"a code takes the first price in table order that begins with it",
     [](TBudgetDb& d) {
         d.Item(0, 1, "甲");
         d.Item(0, 2, "乙");
         d.Use(1, "C1", 1);
         d.Use(2, "C2", 1);
         // C1 is found in C10 first, because C10 comes earlier in the table and begins with C1. C2
         // finds C2 itself before C20.
         d.Price("C10", "长码", 5, "B");
         d.Price("C1", "短码", 4, "B");
         d.Price("C2", "正码", 3, "B");
         d.Price("C20", "后码", 3, "B");
     },
     "工程分项信息\n"
     "  甲 {0} [C10/长码/1/材料资源]\n"
     "  乙 {0} [C2/正码/1/材料资源]\n"},
    {"the consumption's GLJZC overrides the price list's kind; other codes leave it",
     [](TBudgetDb& d) {
         d.Item(0, 1, "甲");
         // GLJZC 3 gives the kind that C gives in the price list, overriding R1's A. GLJZC 7
         // leaves R2's own B. R3 has no GLJZC, and its price kind X gives an empty kind.
         d.Use(1, "R1", 1, 3);
         d.Use(1, "R2", 1, 7);
         d.Use(1, "R3", 1);
         d.Price("R1", "一", 1, "A");
         d.Price("R2", "二", 1, "B");
         d.Price("R3", "三", 1, "X");
     },
     "工程分项信息\n"
     "  甲 {0} [R1/一/1/机具资源] [R2/二/1/材料资源] [R3/三/1/]\n"},
    {"a code missing from the prices gives an empty entry with its amount",
     [](TBudgetDb& d) {
         d.Item(0, 1, "甲");
         // Z9 has no price, so number and name stay empty, but the amount 2.5 and the kind from
         // GLJZC 2 are kept.
         d.Use(1, "Z9", 2.5, 2);
         // An empty code matches no price either, though every CLH begins with it.
         d.Use(1, "", 1);
         d.Price("R1", "一", 1, "A");
     },
     "工程分项信息\n"
     "  甲 {0} [//2.5/材料资源] [//1/]\n"},
    {"items come in FID order, equal FIDs in table order",
     [](TBudgetDb& d) {
         // The FIDs in table order are 2, 1, 0, 0, 2 and 11. Sorted by FID with ties kept in table
         // order, 乙 comes before 甲 at the top because it was listed first.
         d.Item(2, 21, "乙一");
         d.Item(1, 11, "甲一");
         d.Item(0, 2, "乙");
         d.Item(0, 1, "甲");
         d.Item(2, 22, "乙二");
         d.Item(11, 111, "甲一一");
     },
     "工程分项信息\n"
     "  乙 {0}\n"
     "    乙一 {2}\n"
     "    乙二 {2}\n"
     "  甲 {0}\n"
     "    甲一 {1}\n"
     "      甲一一 {11}\n"},
    {"an item whose code is its own parent's: the tree as far as built",
     [](TBudgetDb& d) {
         d.Item(0, 5, "顶");
         // DM 5 under FID 5 is its own child. It is placed once under 顶, then the load fails and 后
         // is never added.
         d.Item(5, 5, "自身");
         d.Item(0, 6, "后");
     },
     "工程分项信息\n"
     "  顶 {0}\n"
     "    自身 {5}\n",
     true},
    {"a loop of two",
     [](TBudgetDb& d) {
         d.Item(0, 5, "顶");
         // 5 leads to 6 and 6 back to 5. Each is placed once before the repeat fails the load.
         d.Item(5, 6, "甲");
         d.Item(6, 5, "乙");
     },
     "工程分项信息\n"
     "  顶 {0}\n"
     "    甲 {5}\n"
     "      乙 {6}\n",
     true},
    {"a top-level item of code 0",
     [](TBudgetDb& d) { d.Item(0, 0, "零"); },
     "工程分项信息\n"
     "  零 {0}\n"
     "    零 {0}\n",
     true},
};

// A failed database load here leaves the partly built tree and one kCannotRead message. In
// WhatCannotBeReadLeavesTheTree, by contrast, the prefilled tree stays.
TEST(BudgetDatabase, BuildsTheTreeWithMergedConsumption)
{
    for (const DatabaseCase& c : kDatabaseCases) {
        SCOPED_TRACE(c.name);
        TFakeDatabaseProvider provider;
        TBudgetDb db;
        c.fill(db);
        db.Install(provider, "/b.mdb");
        TFakeMessages msgs;
        TBudgetTree tree;
        Prefill(tree);
        EXPECT_EQ(LoadBudgetDatabase(provider, "/b.mdb", tree),
                  c.fails ? TBudgetLoad::Failed : TBudgetLoad::Done);
        EXPECT_EQ(Dump(tree), c.tree);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, c.fails ? kCannotRead : kReadDone);
        EXPECT_EQ(msgs.shown[0].caption, "提示");
    }
}

TEST(BudgetDatabase, WhatCannotBeReadLeavesTheTree)
{
    const std::vector<std::pair<const char*, std::function<void(TFakeDatabaseProvider&)>>> cases = {
        {"no database", [](TFakeDatabaseProvider&) {}},
        {"no price table",
         [](TFakeDatabaseProvider& p) {
             TBudgetDb().Install(p, "/b.mdb");
             p.databases["/b.mdb"].erase("工料机价格表");
         }},
        {"a bill field missing",
         [](TFakeDatabaseProvider& p) {
             TBudgetDb d;
             // Only the quantity column SL is missing.
             d.bill = TTextTable({"FID", "DM", "XMM", "DW"});
             d.Install(p, "/b.mdb");
         }},
        {"a consumption field missing",
         [](TFakeDatabaseProvider& p) {
             TBudgetDb d;
             // HJXHL and GLJZC are both missing. OptionalKindFieldsMayBeAbsent shows GLJZC alone
             // may be absent, so the missing total is what fails here.
             d.use = TTextTable({"DM", "CLH"});
             d.Install(p, "/b.mdb");
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        TFakeDatabaseProvider provider;
        make(provider);
        TFakeMessages msgs;
        TBudgetTree tree;
        Prefill(tree);
        const uint64_t generation = tree.Generation();
        EXPECT_EQ(LoadBudgetDatabase(provider, "/b.mdb", tree), TBudgetLoad::Failed);
        // An unchanged generation shows the tree was never replaced.
        EXPECT_EQ(tree.Generation(), generation);
        EXPECT_EQ(msgs.Texts(), std::vector<std::string>{kCannotRead});
    }
}

TEST(BudgetDatabase, CodesThatWouldMultiplyTheTreeAreRefused)
{
    // Two items share each code: every level doubles the tree below it.
    TFakeDatabaseProvider provider;
    // Each level has two items with the same DM, so both items of the next level sit under each of
    // them. 40 levels would give about 2^40 leaves.
    TBudgetDb doubling;
    doubling.Item(0, 1, "顶");
    for (int level = 1; level <= 40; ++level) {
        doubling.Item(level, level + 1, "左");
        doubling.Item(level, level + 1, "右");
    }
    doubling.Install(provider, "/doubling.mdb");
    // A chain of headings each carrying the merged consumption of the leaf.
    TBudgetDb chain;
    // 400 nested items over a leaf using 700 resources. Each would carry 700 merged entries,
    // 280,000 in all.
    for (int k = 0; k < 400; ++k) chain.Item(k, k + 1, "层");
    for (int r = 0; r < 700; ++r) {
        chain.Use(400, "R" + std::to_string(r), 1);
        chain.Price("R" + std::to_string(r), "资源" + std::to_string(r), 1);
    }
    chain.Install(provider, "/chain.mdb");
    for (const char* path : {"/doubling.mdb", "/chain.mdb"}) {
        SCOPED_TRACE(path);
        TFakeMessages msgs;
        TBudgetTree tree;
        EXPECT_EQ(LoadBudgetDatabase(provider, path, tree), TBudgetLoad::Failed);
        EXPECT_EQ(msgs.Texts(), std::vector<std::string>{kCannotRead});
        // The tree stays under 30000 items, so neither build ran to its full size.
        EXPECT_LT(tree.Size(), 30000u);
    }
}

TEST(BudgetDatabase, OptionalKindFieldsMayBeAbsent)
{
    TFakeDatabaseProvider provider;
    TBudgetDb d;
    // Without the GLJZC columns the tables still load, and the kind stays empty, as the dump
    // shows.
    d.use = TTextTable({"DM", "CLH", "HJXHL"});
    d.prices = TTextTable({"CLH", "CLM", "DW", "DJ"});
    d.Item(0, 1, "甲");
    d.use.AddRow({"1", "R1", "2"});
    d.prices.AddRow({"R1", "工日", "工日", "50"});
    d.Install(provider, "/b.mdb");
    TFakeMessages msgs;
    TBudgetTree tree;
    ASSERT_EQ(LoadBudgetDatabase(provider, "/b.mdb", tree), TBudgetLoad::Done);
    EXPECT_EQ(Dump(tree), "工程分项信息\n  甲 {0} [R1/工日/2/]\n");
    EXPECT_FLOAT_EQ(tree.Item(1).record->resources[0].price, 50);
}

// ---- the highlighted item ----

TEST(BudgetHighlight, IsForgottenWithItsTreeAndReleasedByTheDialog)
{
    TFakeMessages msgs;
    TYusuanDbf importer;
    TBudgetHighlight treeNode;
    std::vector<size_t> unmarked;
    // Called with the item that loses its highlight, as the checks below record.
    treeNode.changed = [&](const TBudgetTree*, size_t item) { unmarked.push_back(item); };
    auto panel = std::make_unique<TBudgetPanel>(importer, treeNode);
    const auto table = Written(ExchangeTable({{"0", "", "挖土方", "m3", "", "1"},
                                              {"0", "", "填土", "m3", "", "2"}}));
    ASSERT_EQ(LoadBudgetTable(table.get(), panel->tree), TBudgetLoad::Done);

    panel->Highlight(1);
    EXPECT_TRUE(panel->IsHighlighted(1));
    ASSERT_TRUE(treeNode.HighlightedItem());
    EXPECT_EQ(treeNode.HighlightedItem()->name, "挖土方");
    panel->Highlight(2);   // the former one goes back to image 0
    EXPECT_FALSE(panel->IsHighlighted(1));
    EXPECT_EQ(unmarked.back(), 1u);
    // Releasing from the highlight's side unmarks item 2 as well.
    treeNode.ReleaseHighlight();
    EXPECT_FALSE(treeNode.HighlightedItem());
    EXPECT_EQ(unmarked.back(), 2u);

    panel->Highlight(0);   // the root carries no record
    EXPECT_FALSE(treeNode.HighlightedItem());

    // A reload replaces the tree: the highlight does not point into the old one.
    panel->Highlight(1);
    TFakeDatabaseProvider provider;
    TScratchFolder dir;
    ASSERT_TRUE(ExchangeTable({{"0", "", "新项", "m", "", "1"}}).Write(dir.File("b.dbf")));
    provider.dbase[dir.File("b.dbf")] = Written(ExchangeTable({{"0", "", "新项", "m", "", "1"}}));
    // Loading another file through the panel replaces its tree, so the highlight drops both its
    // tree and its item.
    EXPECT_EQ(panel->LoadChosen(dir.File("b.dbf"), NoBudgetProgress()), TBudgetLoad::Done);
    EXPECT_EQ(treeNode.Tree(), nullptr);
    EXPECT_FALSE(treeNode.HighlightedItem());

    // A closing window's tree goes too.
    panel->Highlight(1);
    // Highlighting again ties treeNode to the panel's current tree, and destroying the panel
    // clears it.
    EXPECT_EQ(treeNode.Tree(), &panel->tree);
    panel.reset();
    EXPECT_EQ(treeNode.Tree(), nullptr);
}

TEST(BudgetPanel, ExtensionsAndTheLists)
{
    TFakeMessages msgs;
    TFakeDatabaseProvider provider;
    TScratchFolder dir;
    const auto rows = std::vector<TExchangeRow>{{"0", "", "挖土方", "m3", "", "120.5"},
                                                {"A", "R1", "综合工日", "工日", "80", "25"}};
    // The same exchange table under a lower-case and an upper-case extension, and below it the
    // same database under three spellings.
    for (const char* f : {"b.dbf", "b.DBF"}) {
        ASSERT_TRUE(ExchangeTable(rows).Write(dir.File(f)));
        provider.dbase[dir.File(f)] = Written(ExchangeTable(rows));
    }
    TBudgetDb db;
    db.Item(0, 1, "甲");
    db.Install(provider, dir.File("c.mdb"));
    db.Install(provider, dir.File("c.MDB"));
    db.Install(provider, dir.File("c.Mdb"));

    TYusuanDbf importer;
    TBudgetHighlight treeNode;
    TBudgetPanel panel(importer, treeNode);
    // b.DBF is refused because .dbf is matched only in lower case. The tree stays empty and
    // budgetFile is not set.
    EXPECT_EQ(panel.LoadChosen(dir.File("b.DBF"), NoBudgetProgress()), TBudgetLoad::Refused);
    EXPECT_TRUE(panel.tree.Empty());
    EXPECT_EQ(importer.budgetFile, "");
    // Of the three database spellings, .Mdb is refused while .mdb and .MDB load.
    EXPECT_EQ(panel.LoadChosen(dir.File("c.Mdb"), NoBudgetProgress()), TBudgetLoad::Refused);
    EXPECT_EQ(panel.LoadChosen(dir.File("b.dbf"), NoBudgetProgress()), TBudgetLoad::Done);
    // A loaded exchange table becomes the importer's budgetFile, and busy is clear again
    // afterwards.
    EXPECT_EQ(importer.budgetFile, dir.File("b.dbf"));
    EXPECT_FALSE(panel.busy);
    // The root has no record and so no quantity row. Item 1 gives quantity and unit, and its
    // resource row gives name, total, unit and price.
    EXPECT_EQ(panel.QuantityRows(0).size(), 0u);
    EXPECT_EQ(panel.QuantityRows(1), (std::vector<std::vector<std::string>>{{"120.5", "m3"}}));
    EXPECT_EQ(panel.ResourceRows(1),
              (std::vector<std::vector<std::string>>{{"综合工日", "25", "工日", "80"}}));
    for (const char* f : {"c.mdb", "c.MDB"}) {
        EXPECT_EQ(panel.LoadChosen(dir.File(f), NoBudgetProgress()), TBudgetLoad::Done);
        EXPECT_EQ(Dump(panel.tree), "工程分项信息\n  甲 {0}\n");
    }
    EXPECT_EQ(importer.budgetFile, dir.File("b.dbf"));   // a database does not change it

    // At creation only the exchange table is loaded.
    TBudgetPanel fresh(importer, treeNode);
    // budgetFile names b.dbf, not the exchange table, so loading at creation is refused.
    EXPECT_EQ(fresh.LoadAtCreation(NoBudgetProgress()), TBudgetLoad::Refused);
    EXPECT_TRUE(fresh.tree.Empty());
}

}  // namespace
