/*
 * Tests the dBase table reader, the stored-value parsers and the in-memory text table. Small
 * tables built with TDbaseWriter are turned into bytes and read back through
 * TDbaseTable::FromBytes or Open. The reads must keep the field descriptors, skip rows marked
 * deleted, trim padding and give empty text or zero outside the table. Corrupted headers must fail
 * with a reason and within a time bound, while variants the format allows must still load. The
 * number parsers must reject malformed or non-finite text whatever the locale.
 */
#include "platform/Dbasetable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "editing/Desktopfixtures.h"
#include "support/Dbasewriter.h"

namespace {

// Two of the five rows are marked deleted by the second argument, so a reader sees three rows:
// "ab", " lead" and "last". Each record is 1 + 6 + 8 + 3 = 18 bytes, as the header-lie tests
// compute.
TDbaseWriter SmallTable()
{
    TDbaseWriter w({{"NAME", 'C', 6}, {"AMOUNT", 'N', 8}, {"CODE", 'C', 3}});
    w.AddRow({"ab", "12.50", "x"});
    w.AddRow({"gone", "1", "y"}, true);
    w.AddRow({" lead", "-3.75", ""});
    w.AddRow({"", "", "z"}, true);
    w.AddRow({"last", "1e3", "w"});
    return w;
}

// Stores the low 16 bits little-endian; the char cast keeps only the low byte of v >> 8.
void PutU16(std::string& s, size_t at, uint32_t v)
{
    s[at] = char(v & 0xFF);
    s[at + 1] = char(v >> 8);
}

// Low half at `at`, high half at `at + 2`, which gives the 32-bit little-endian layout.
void PutU32(std::string& s, size_t at, uint32_t v)
{
    PutU16(s, at, v & 0xFFFF);
    PutU16(s, at + 2, v >> 16);
}

TEST(DbaseTable, ReadsFieldsAndTheRowsNotDeleted)
{
    std::string why;
    const auto t = TDbaseTable::FromBytes(SmallTable().Bytes(), &why);
    ASSERT_TRUE(t) << why;
    ASSERT_EQ(t->FieldCount(), 3u);
    EXPECT_EQ(t->FieldName(0), "NAME");
    EXPECT_EQ(t->FieldName(1), "AMOUNT");
    EXPECT_EQ(t->Fields()[1].type, 'N');
    ASSERT_EQ(t->RowCount(), 3u);
    EXPECT_EQ(t->Bytes(0, 0), "ab");       // padding removed
    EXPECT_EQ(t->Bytes(1, 0), " lead");    // a text's own leading space stays
    EXPECT_EQ(t->Bytes(0, 1), "12.50");    // a number's alignment goes
    EXPECT_EQ(t->Bytes(2, 2), "w");
    EXPECT_DOUBLE_EQ(t->Double(0, 1), 12.5);
    EXPECT_DOUBLE_EQ(t->Double(1, 1), -3.75);
    // Integer truncates toward zero, so -3.75 gives -3.
    EXPECT_EQ(t->Integer(1, 1), -3);
    EXPECT_DOUBLE_EQ(t->Double(2, 1), 1000);
    EXPECT_EQ(t->Double(0, 0), 0);         // a text is no number
    EXPECT_EQ(t->Bytes(1, 2), "");
    // outside the table
    EXPECT_EQ(t->Bytes(3, 0), "");
    EXPECT_EQ(t->Bytes(0, 3), "");
    EXPECT_EQ(t->Double(9, 9), 0);
    EXPECT_EQ(t->FieldName(7), "");
    // The name match ignores case but must cover the whole name, so a prefix finds nothing.
    EXPECT_EQ(FindField(*t, "amount"), std::optional<size_t>(1));
    EXPECT_EQ(FindField(*t, "AMOUN"), std::nullopt);
}

TEST(DbaseTable, EveryHeaderLieIsRefused)
{
    const std::string good = SmallTable().Bytes();
    // A 32-byte file header, one 32-byte descriptor per field and one terminator byte: 32 + 96 + 1
    // = 129.
    const size_t headerLength = 32 + 3 * 32 + 1;
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> lies = {
        {"shorter than a header", [](std::string& s) { s.resize(20); }},
        {"version 2", [](std::string& s) { s[0] = 0x02; }},
        {"a FoxPro table", [](std::string& s) { s[0] = 0x30; }},
        {"header length 32", [](std::string& s) { PutU16(s, TDbaseWriter::kHeaderLengthAt, 32); }},
        {"header length past the file",
         [](std::string& s) { PutU16(s, TDbaseWriter::kHeaderLengthAt, uint32_t(s.size() + 1)); }},
        {"descriptors not ended",
         [&](std::string& s) { s[headerLength - 1] = 'A'; }},
        {"a descriptor running past the header",
         [&](std::string& s) { PutU16(s, TDbaseWriter::kHeaderLengthAt, uint32_t(headerLength - 10)); }},
        {"no fields", [](std::string& s) { s[32] = 0x0D; }},
        {"record length one short",
         [](std::string& s) { PutU16(s, TDbaseWriter::kRecordLengthAt, 1 + 6 + 8 + 3 - 1); }},
        {"record length one long",
         [](std::string& s) { PutU16(s, TDbaseWriter::kRecordLengthAt, 1 + 6 + 8 + 3 + 1); }},
        {"one record more than the file holds",
         [](std::string& s) { PutU32(s, TDbaseWriter::kCountAt, 6); }},
        {"four billion records", [](std::string& s) { PutU32(s, TDbaseWriter::kCountAt, 0xFFFFFFFF); }},
        {"the records cut short", [](std::string& s) { s.resize(s.size() - 10); }},
    };
    // Each lie edits a fresh copy of the good bytes, so every case fails on its own fault alone.
    for (const auto& [name, lie] : lies) {
        SCOPED_TRACE(name);
        std::string bytes = good;
        lie(bytes);
        std::string why;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(TDbaseTable::FromBytes(bytes, &why), nullptr);
        EXPECT_FALSE(why.empty());
        // Even a claimed count of 0xFFFFFFFF records must be refused within 200 ms.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    }
}

TEST(DbaseTable, AcceptsWhatTheFormatAllows)
{
    // A version byte of 0x04, 0x05 or 0x83, a missing final byte and a count below the stored
    // records all load.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> variants = {
        {"dBase IV", [](std::string& s) { s[0] = 0x04; }},
        {"dBase 5", [](std::string& s) { s[0] = 0x05; }},
        {"dBase III with a memo file", [](std::string& s) { s[0] = char(0x83); }},
        {"no end-of-file mark", [](std::string& s) { s.pop_back(); }},
        {"fewer records counted than stored",
         [](std::string& s) { PutU32(s, TDbaseWriter::kCountAt, 2); }},
    };
    for (const auto& [name, change] : variants) {
        SCOPED_TRACE(name);
        std::string bytes = SmallTable().Bytes();
        change(bytes);
        std::string why;
        EXPECT_TRUE(TDbaseTable::FromBytes(bytes, &why)) << why;
    }
    // Bytes after the descriptors' end inside the header are skipped.
    TDbaseWriter w({{"A", 'C', 2}});
    w.AddRow({"ok"});
    std::string bytes = w.Bytes();
    // Five filler bytes go right after the single descriptor's terminator, at offset 65. The
    // header length then grows to 70, so the records still start right after the filler.
    bytes.insert(32 + 32 + 1, std::string(5, 'x'));
    PutU16(bytes, TDbaseWriter::kHeaderLengthAt, 32 + 32 + 1 + 5);
    const auto t = TDbaseTable::FromBytes(bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Bytes(0, 0), "ok");
}

TEST(DbaseTable, FilesThatAreNoTables)
{
    TScratchFolder dir;
    std::string why;
    // A file that does not exist and a directory both give null.
    EXPECT_EQ(TDbaseTable::Open(dir.File("none.dbf"), &why), nullptr);
    EXPECT_EQ(TDbaseTable::Open(dir.path, &why), nullptr);
    ASSERT_TRUE(SmallTable().Write(dir.File("t.dbf")));
    const auto t = TDbaseTable::Open(dir.File("t.dbf"), &why);
    ASSERT_TRUE(t) << why;
    EXPECT_EQ(t->RowCount(), 3u);
}

TEST(StoredValues, NumbersAreReadTheSameInEveryLocale)
{
    struct Case {
        const char* text;
        std::optional<double> d;
        std::optional<int64_t> i;
    };
    // "1,5" fails in every locale because only a dot counts as the decimal mark. "-0.5" gives
    // integer 0 by truncation. 1e20 fits a double but not int64, and "1e400" overflows a double,
    // so both of its results are empty.
    const Case cases[] = {
        {"12", 12.0, 12},          {"  12.5 ", 12.5, 12},  {"+7", 7.0, 7},
        {"-0.5", -0.5, 0},         {"1e3", 1000.0, 1000},  {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},               {"1,5", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},             {"*****", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},               {"nan", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"99999999999999999999", 1e20, std::nullopt},
        {"9223372036854775807", 9223372036854775807.0, INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseStoredDouble(c.text), c.d);
        EXPECT_EQ(ParseStoredInteger(c.text), c.i);
    }
}

TEST(StoredValues, TextTablesGiveNullsAndMalformedValuesAsZero)
{
    // The second row supplies one cell for two fields, so its second cell is missing.
    TTextTable t({"A", "B"});
    t.AddRow({"1.5", std::nullopt});
    t.AddRow({"x"});
    EXPECT_EQ(t.RowCount(), 2u);
    EXPECT_DOUBLE_EQ(t.Double(0, 0), 1.5);
    EXPECT_EQ(t.Integer(0, 0), 1);
    EXPECT_EQ(t.Bytes(0, 1), "");
    EXPECT_EQ(t.Double(0, 1), 0);
    EXPECT_EQ(t.Double(1, 0), 0);
    EXPECT_EQ(t.Integer(1, 1), 0);
    // Row 2 is past the two rows, so it reads as empty text.
    EXPECT_EQ(t.Bytes(2, 0), "");
}

}  // namespace
