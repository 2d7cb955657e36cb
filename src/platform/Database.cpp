/*
 * Supplies the default provider, which reads dBase tables through TDbaseTable and opens no
 * database file, and a slot through which another provider can replace it. Also holds the field
 * lookup by name, the locale-independent readings of stored text, and TTextTable, which keeps
 * every value of every row in one flat vector and parses numbers from it on each call.
 */
#include "platform/Database.h"

#include <charconv>
#include <cmath>

#include "platform/Dbasetable.h"

namespace {

// Tables by our own reader; no database files.
class TDbaseOnlyProvider : public IDatabaseProvider {
public:
    std::unique_ptr<IDbTable> OpenDbaseTable(const std::string& path) override
    {
        return TDbaseTable::Open(path);
    }
    std::unique_ptr<IDatabase> OpenDatabase(const std::string&) override { return nullptr; }
};

TDbaseOnlyProvider dbaseOnly;
// Null while no provider is bound, so DatabaseProvider falls back to dbaseOnly.
IDatabaseProvider* bound = nullptr;

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Only ASCII letters change, so bytes above 127 (as in code page 936 names) must match exactly.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

IDatabaseProvider& DatabaseProvider()
{
    return bound ? *bound : dbaseOnly;
}

void SetDatabaseProvider(IDatabaseProvider* provider)
{
    bound = provider;
}

std::optional<size_t> FindField(const IDbTable& table, std::string_view name)
{
    for (size_t i = 0; i < table.FieldCount(); ++i) {
        const std::string f = table.FieldName(i);
        // Names of unequal length cannot match, and the check lets k index both strings.
        if (f.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < f.size() && same; ++k) same = Lower(f[k]) == Lower(name[k]);
        if (same) return i;
    }
    return std::nullopt;
}

std::optional<double> ParseStoredDouble(std::string_view text)
{
    std::string_view s = Trimmed(text);
    // from_chars takes no leading '+', so it is dropped here; a lone "+" or blank text then gives
    // nothing.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text such as "12abc"; "inf" and "nan" parse but are refused
    // as not finite.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> ParseStoredInteger(std::string_view text)
{
    std::string_view s = Trimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "12.7" stops at the point and fails this check, so it falls through to the double reading
    // and gives 12; "-3.9" gives -3.
    if (ec == std::errc() && end == s.data() + s.size()) return v;
    // A number with a fraction or an exponent: its whole part, when it fits.
    const std::optional<double> d = ParseStoredDouble(s);
    if (!d) return std::nullopt;
    const double whole = std::trunc(*d);
    // The bounds are -2^63 and 2^63: the lower is exact in a double and fits, and the upper does
    // not fit.
    if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) return std::nullopt;
    return int64_t(whole);
}

void TTextTable::AddRow(std::vector<std::optional<std::string>> values)
{
    // Missing values become null and extra ones are dropped, so every row has exactly
    // fields_.size() values.
    values.resize(fields_.size());
    for (auto& v : values) values_.push_back(std::move(v));
    ++rows_;
}

std::string TTextTable::FieldName(size_t field) const
{
    return field < fields_.size() ? fields_[field] : std::string();
}

const std::optional<std::string>* TTextTable::Value(size_t row, size_t field) const
{
    if (row >= rows_ || field >= fields_.size()) return nullptr;
    // Row-major position: with 3 fields, row 2 field 1 is at 2*3+1 = 7.
    return &values_[row * fields_.size() + field];
}

std::string TTextTable::Bytes(size_t row, size_t field) const
{
    const auto* v = Value(row, field);
    // A null value and a position outside the table both give an empty text.
    return v && *v ? **v : std::string();
}

double TTextTable::Double(size_t row, size_t field) const
{
    const auto* v = Value(row, field);
    return v && *v ? ParseStoredDouble(**v).value_or(0.0) : 0.0;
}

int64_t TTextTable::Integer(size_t row, size_t field) const
{
    const auto* v = Value(row, field);
    return v && *v ? ParseStoredInteger(**v).value_or(0) : 0;
}
