#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The database provider: the budget importer reads a dBase table by its path
// and the tables of a database file by their names through it. A table is
// read whole when it is opened and holds no file open afterwards.
//
// Texts are given as the source stores them: a dBase table's field names and
// values are its bytes (the budgeting program writes code page 936); a
// database file's names and texts come in UTF-8.
class IDbTable {
public:
    virtual ~IDbTable() = default;
    virtual size_t FieldCount() const = 0;
    virtual std::string FieldName(size_t field) const = 0;
    // Rows in the table's stored order, deleted rows left out.
    virtual size_t RowCount() const = 0;
    // The value's stored bytes without the padding of its field; empty for a
    // null value. Row and field beyond the table give an empty text.
    virtual std::string Bytes(size_t row, size_t field) const = 0;
    // The value as a number, read the same way whatever the process locale;
    // 0 for an empty, malformed or infinite value.
    virtual double Double(size_t row, size_t field) const = 0;
    // The value as a whole number (a fraction truncated toward zero); 0 for
    // an empty or malformed value or one out of the range of int64_t.
    virtual int64_t Integer(size_t row, size_t field) const = 0;
};

// An open database file.
class IDatabase {
public:
    virtual ~IDatabase() = default;
    // The names of its user tables, in the file's catalogue order.
    virtual std::vector<std::string> Tables() const = 0;
    // The table of that exact name read whole; null when there is none or it
    // cannot be read.
    virtual std::unique_ptr<IDbTable> OpenTable(const std::string& name) = 0;
};

class IDatabaseProvider {
public:
    virtual ~IDatabaseProvider() = default;
    // The dBase table in that file, read only; null when it cannot be opened.
    virtual std::unique_ptr<IDbTable> OpenDbaseTable(const std::string& path) = 0;
    // The database file, read only; null when it cannot be opened.
    virtual std::unique_ptr<IDatabase> OpenDatabase(const std::string& path) = 0;
};

// The bound provider. Without a binding dBase tables are read by our own
// reader and no database file can be opened.
IDatabaseProvider& DatabaseProvider();
// Binds a provider (not owned); null restores the default one.
void SetDatabaseProvider(IDatabaseProvider* provider);

// The index of a field by its name, ASCII letters compared without case as
// the database engines do; nothing when the table has no such field.
std::optional<size_t> FindField(const IDbTable& table, std::string_view name);

// The locale-independent readings of a stored text behind Double and Integer:
// spaces around the number are allowed, nothing else.
std::optional<double> ParseStoredDouble(std::string_view text);
std::optional<int64_t> ParseStoredInteger(std::string_view text);

// A table held as texts: one text per value, or none for a null value. The
// database file provider fills it, and tests build tables with it.
class TTextTable : public IDbTable {
public:
    explicit TTextTable(std::vector<std::string> fields = {}) : fields_(std::move(fields)) {}
    // A row of as many values as the table has fields (missing ones are null).
    void AddRow(std::vector<std::optional<std::string>> values);

    size_t FieldCount() const override { return fields_.size(); }
    std::string FieldName(size_t field) const override;
    size_t RowCount() const override { return rows_; }
    std::string Bytes(size_t row, size_t field) const override;
    double Double(size_t row, size_t field) const override;
    int64_t Integer(size_t row, size_t field) const override;

private:
    const std::optional<std::string>* Value(size_t row, size_t field) const;
    std::vector<std::string> fields_;
    std::vector<std::optional<std::string>> values_;   // row by row
    size_t rows_ = 0;
};
