/*
 * Drives the MDB provider against the shared sample databases and a scratch dBase file. One test
 * reads table names, integers, doubles, currency and accented texts. Another reads date-time, date
 * and time columns in one text form across years from 0632 to 9999. A third checks that
 * non-databases are refused while a dBase file opens through its own call, and the last expects
 * the budget loader to fail with two warnings on databases without budget tables. Rows and fields
 * are found by content and name, so no test depends on their storage order.
 */
#include "platform/mdb/Mdbprovider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editing/Desktopfixtures.h"
#include "entry/Budgetpanel.h"
#include "entry/Yusuandbf.h"
#include "support/Dbasewriter.h"
#include "support/Fakemessages.h"

namespace {

// The shared test databases; a missing folder fails every test.
std::string Testdata(const std::string& file)
{
    // A missing folder is only an EXPECT: the path is still returned, and the open that follows
    // fails.
    const std::string dir = ARROWPLAN_SHARED_TESTDATA;
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir << " is missing";
    return dir + "/" + file;
}

// The first row whose field holds the text; RowCount() when none does.
size_t RowWith(const IDbTable& t, size_t field, const std::string& text)
{
    // Compares raw bytes exactly; callers treat RowCount() as not found and check the result with
    // ASSERT_LT.
    for (size_t r = 0; r < t.RowCount(); ++r)
        if (t.Bytes(r, field) == text) return r;
    return t.RowCount();
}

// On a miss it records the field name and returns FieldCount(), an index no field has.
size_t Field(const IDbTable& t, const char* name)
{
    const auto f = FindField(t, name);
    EXPECT_TRUE(f) << name;
    return f.value_or(t.FieldCount());
}

TEST(MdbProvider, TablesColumnsIntegersTextsAndCurrency)
{
    TMdbDatabaseProvider provider;
    const auto db = provider.OpenDatabase(Testdata("nwind.mdb"));
    ASSERT_TRUE(db);
    const std::vector<std::string> tables = db->Tables();
    for (const char* t : {"Order Details", "Orders", "Products", "Shippers", "Categories",
                          "Customers", "Employees", "Suppliers", "Umsätze"})
        EXPECT_NE(std::find(tables.begin(), tables.end(), t), tables.end()) << t;
    // rfind with position 0 matches only a prefix, so this counts names starting with MSys; none
    // may be listed.
    EXPECT_EQ(std::count_if(tables.begin(), tables.end(),
                            [](const std::string& t) { return t.rfind("MSys", 0) == 0; }),
              0);

    const auto shippers = db->OpenTable("Shippers");
    ASSERT_TRUE(shippers);
    ASSERT_EQ(shippers->RowCount(), 3u);
    const size_t id = Field(*shippers, "ShipperID"), name = Field(*shippers, "CompanyName"),
                 phone = Field(*shippers, "Phone");
    const size_t speedy = RowWith(*shippers, name, "Speedy Express");
    ASSERT_LT(speedy, 3u);
    // The same integer field read both ways gives 1 and 1.0.
    EXPECT_EQ(shippers->Integer(speedy, id), 1);
    EXPECT_DOUBLE_EQ(shippers->Double(speedy, id), 1.0);
    EXPECT_EQ(shippers->Bytes(speedy, phone), "(503) 555-9831");

    const auto products = db->OpenTable("Products");
    ASSERT_TRUE(products);
    EXPECT_EQ(products->RowCount(), 77u);
    const size_t chai = RowWith(*products, Field(*products, "ProductName"), "Chai");
    ASSERT_LT(chai, 77u);
    // UnitPrice is read through Double; Chai's price is 18.
    EXPECT_DOUBLE_EQ(products->Double(chai, Field(*products, "UnitPrice")), 18.0);

    const auto customers = db->OpenTable("Customers");
    ASSERT_TRUE(customers);
    // The accented name must come back byte for byte as the source literal is written.
    EXPECT_LT(RowWith(*customers, Field(*customers, "CompanyName"), "Océano Atlántico Ltda."),
              customers->RowCount());

    EXPECT_TRUE(db->OpenTable("Umsätze"));
    EXPECT_EQ(db->OpenTable("NoSuchTable"), nullptr);
    EXPECT_EQ(db->OpenTable("shippers"), nullptr);   // names exactly
}

TEST(MdbProvider, DatesOfEveryYearInOneFormatAndMemoText)
{
    TMdbDatabaseProvider provider;
    const auto db = provider.OpenDatabase(Testdata("DateTestDatabase.mdb"));
    ASSERT_TRUE(db);
    const auto t = db->OpenTable("DateTest");
    ASSERT_TRUE(t);
    // Rows 5 and 6 hold texts with line breaks.
    ASSERT_EQ(t->RowCount(), 6u);
    const size_t id = Field(*t, "IDCol"), dateTime = Field(*t, "DateTimeCol"),
                 date = Field(*t, "DateCol"), time = Field(*t, "TimeCol"),
                 memo = Field(*t, "LongTextCol");
    struct Row {
        int64_t id;
        const char *dateTime, *date, *time, *memo;
    };
    // Every column, whether date-time, date or time, is expected in one YYYY-MM-DD HH:MM:SS form,
    // with years padded to four digits as in 0632.
    const Row rows[] = {
        {1, "2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00", "Hello"},
        {2, "9999-01-01 00:00:00", "9999-01-01 00:00:00", "9999-01-01 00:00:00", "Year 9999"},
        {3, "1898-01-01 00:00:00", "1899-01-01 00:00:00", "1900-01-01 00:00:00", "Pre-1900 years"},
        {4, "0632-01-01 00:00:00", "0633-01-01 00:00:00", "0634-01-01 00:00:00", "Pre-1000 years"},
        {6, "2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00", "New line\r\nin field"},
    };
    for (const Row& want : rows) {
        SCOPED_TRACE(want.id);
        // Rows are found by IDCol, not by position.
        size_t r = 0;
        while (r < t->RowCount() && t->Integer(r, id) != want.id) ++r;
        ASSERT_LT(r, t->RowCount());
        EXPECT_EQ(t->Bytes(r, dateTime), want.dateTime);
        EXPECT_EQ(t->Bytes(r, date), want.date);
        EXPECT_EQ(t->Bytes(r, time), want.time);
        EXPECT_EQ(t->Bytes(r, memo), want.memo);
        EXPECT_EQ(t->Double(r, date), 0);   // a date is no number
    }
}

TEST(MdbProvider, WhatIsNoDatabaseIsNotOpened)
{
    TScratchFolder dir;
    // Writes a one-row dBase file. OpenDatabase must refuse it, just as it refuses a missing file
    // and a folder.
    ASSERT_TRUE(ExchangeTable({{"0", "", "挖土方", "m3", "", "1"}}).Write(dir.File("t.dbf")));
    TMdbDatabaseProvider provider;
    EXPECT_EQ(provider.OpenDatabase(dir.File("none.mdb")), nullptr);
    EXPECT_EQ(provider.OpenDatabase(dir.path), nullptr);
    EXPECT_EQ(provider.OpenDatabase(dir.File("t.dbf")), nullptr);
    // dBase tables come from our own reader
    const auto t = provider.OpenDbaseTable(dir.File("t.dbf"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->RowCount(), 1u);
}

TEST(MdbProvider, ADatabaseWithoutBudgetTablesCannotBeRead)
{
    TMdbDatabaseProvider provider;
    // The provider is set globally for the loader and cleared at the end.
    SetDatabaseProvider(&provider);
    TFakeMessages msgs;
    TYusuanDbf importer;
    TBudgetHighlight treeNode;
    TBudgetPanel panel(importer, treeNode);
    EXPECT_EQ(LoadBudgetDatabase(provider, Testdata("nwind.mdb"), panel.tree), TBudgetLoad::Failed);
    EXPECT_TRUE(panel.tree.Empty());
    // Both routes, the direct load and the panel's chosen file, must fail and leave the tree
    // empty.
    EXPECT_EQ(panel.LoadChosen(Testdata("DateTestDatabase.mdb"), NoBudgetProgress()),
              TBudgetLoad::Failed);
    EXPECT_TRUE(panel.tree.Empty());
    ASSERT_EQ(msgs.shown.size(), 2u);
    for (const auto& m : msgs.shown) {
        EXPECT_EQ(m.text, "不能读取该数据库！");
        EXPECT_EQ(m.caption, "提示");
        EXPECT_EQ(m.icon, TMsgIcon::Warning);
    }
    SetDatabaseProvider(nullptr);
}

}  // namespace
