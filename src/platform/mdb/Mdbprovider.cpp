#include "platform/mdb/Mdbprovider.h"

#include <clocale>
#include <locale.h>
#include <mdbtools.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/Dbasetable.h"

namespace {

constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

// The library writes numbers and dates with the C library's formatting,
// which follows the process locale that Qt takes from the environment; this
// thread reads under the C locale while the guard lives.
class TCLocale {
public:
    TCLocale()
    {
        c_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (c_) old_ = uselocale(c_);
    }
    ~TCLocale()
    {
        if (!c_) return;
        uselocale(old_);
        freelocale(c_);
    }
    TCLocale(const TCLocale&) = delete;
    TCLocale& operator=(const TCLocale&) = delete;

private:
    locale_t c_ = static_cast<locale_t>(0);
    locale_t old_ = static_cast<locale_t>(0);
};

// A stored date and time: days since 1899-12-30 before the point, the time
// of day after it, its sign only on the days (-1.25 is 1899-12-29 06:00).
// The library's own conversion gives up outside 1900 to about 4637, so the
// dates are written here, for every year from 1 to 9999.
std::string DateText(double stored)
{
    if (!std::isfinite(stored) || std::fabs(stored) > 3.0e6) return {};
    int64_t day = int64_t(stored);   // truncated toward zero: the day part
    int64_t seconds = std::llround(std::fabs(stored - double(day)) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    // Days to the civil date (proleptic Gregorian), counted from 1970-01-01.
    const int64_t z = day - 25569 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", int(y), int(m), int(d),
                  int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return buf;
}

// Every column of a table bound to a buffer of its own while rows are fetched.
struct TBinding {
    std::vector<char> buffer;
    int length = 0;
};

class TMdbDatabase : public IDatabase {
public:
    explicit TMdbDatabase(MdbHandle* mdb) : mdb_(mdb) {}
    ~TMdbDatabase() override { mdb_close(mdb_); }
    TMdbDatabase(const TMdbDatabase&) = delete;
    TMdbDatabase& operator=(const TMdbDatabase&) = delete;

    std::vector<std::string> Tables() const override
    {
        std::vector<std::string> names;
        for (MdbCatalogEntry* e : UserTables()) names.emplace_back(e->object_name);
        return names;
    }

    std::unique_ptr<IDbTable> OpenTable(const std::string& name) override
    {
        for (MdbCatalogEntry* e : UserTables())
            if (name == e->object_name) return Read(e);
        return nullptr;
    }

private:
    std::vector<MdbCatalogEntry*> UserTables() const
    {
        std::vector<MdbCatalogEntry*> tables;
        if (!mdb_->catalog) return tables;
        for (guint i = 0; i < mdb_->catalog->len; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (e->object_type == MDB_TABLE && !mdb_is_system_table(e)) tables.push_back(e);
        }
        return tables;
    }

    std::unique_ptr<IDbTable> Read(MdbCatalogEntry* entry)
    {
        const TCLocale c;
        MdbTableDef* t = mdb_read_table(entry);
        if (!t) return nullptr;
        std::unique_ptr<TTextTable> out;
        if (mdb_read_columns(t)) {
            std::vector<std::string> fields;
            std::vector<MdbColumn*> columns;
            for (guint i = 0; i < t->columns->len; ++i) {
                columns.push_back(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i)));
                fields.emplace_back(columns.back()->name);
            }
            std::vector<TBinding> bound(fields.size());
            for (size_t i = 0; i < bound.size(); ++i) {
                bound[i].buffer.assign(mdb_->bind_size + 1, '\0');
                mdb_bind_column(t, int(i) + 1, bound[i].buffer.data(), &bound[i].length);
            }
            out = std::make_unique<TTextTable>(fields);
            mdb_rewind_table(t);
            while (mdb_fetch_row(t)) {
                std::vector<std::optional<std::string>> row;
                row.reserve(bound.size());
                for (size_t i = 0; i < bound.size(); ++i) {
                    const MdbColumn* col = columns[i];
                    // A date's stored value is still in the page the row was read from.
                    if (col->col_type == MDB_DATETIME && col->cur_value_len == 8 &&
                        col->cur_value_start >= 0 && col->cur_value_start + 8 <= int(sizeof mdb_->pg_buf)) {
                        row.emplace_back(DateText(mdb_get_double(mdb_->pg_buf, col->cur_value_start)));
                        continue;
                    }
                    const TBinding& b = bound[i];
                    const size_t n = b.length > 0 ? std::min(size_t(b.length), mdb_->bind_size) : 0;
                    row.emplace_back(std::string(b.buffer.data(), n));
                }
                out->AddRow(std::move(row));
            }
        }
        mdb_free_tabledef(t);
        return out;
    }

    MdbHandle* mdb_;
};

}  // namespace

std::unique_ptr<IDbTable> TMdbDatabaseProvider::OpenDbaseTable(const std::string& path)
{
    return TDbaseTable::Open(path);
}

std::unique_ptr<IDatabase> TMdbDatabaseProvider::OpenDatabase(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    MdbHandle* mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!mdb) return nullptr;
    auto db = std::make_unique<TMdbDatabase>(mdb);
    mdb_set_date_fmt(mdb, kDateFormat);
    mdb_set_shortdate_fmt(mdb, kDateFormat);
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) return nullptr;
    return db;
}
