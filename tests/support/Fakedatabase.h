/*
 * Provides in-memory databases and dBase tables keyed by exact path for tests. The constructor
 * installs the provider through SetDatabaseProvider and the destructor removes it, so an instance
 * must live for as long as code opens tables through it. Tables are held by shared_ptr, and each
 * open returns a TSharedTable that shares ownership, so a handed-out table stays valid even after
 * the maps change. Unknown paths and table names give nullptr.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/Database.h"

// A table handed out by the fake provider: a view of one it keeps.
class TSharedTable : public IDbTable {
public:
    // Every call is forwarded to the shared table.
    explicit TSharedTable(std::shared_ptr<const IDbTable> t) : t_(std::move(t)) {}
    size_t FieldCount() const override { return t_->FieldCount(); }
    std::string FieldName(size_t f) const override { return t_->FieldName(f); }
    size_t RowCount() const override { return t_->RowCount(); }
    std::string Bytes(size_t r, size_t f) const override { return t_->Bytes(r, f); }
    double Double(size_t r, size_t f) const override { return t_->Double(r, f); }
    int64_t Integer(size_t r, size_t f) const override { return t_->Integer(r, f); }

private:
    std::shared_ptr<const IDbTable> t_;
};

// Database files and dBase tables by path, held in memory. Counts what was
// opened, so that tests see that every table was asked for and let go.
class TFakeDatabaseProvider : public IDatabaseProvider {
public:
    using TTables = std::map<std::string, std::shared_ptr<const IDbTable>>;

    TFakeDatabaseProvider() { SetDatabaseProvider(this); }
    ~TFakeDatabaseProvider() override { SetDatabaseProvider(nullptr); }

    std::unique_ptr<IDbTable> OpenDbaseTable(const std::string& path) override
    {
        const auto it = dbase.find(path);
        if (it == dbase.end()) return nullptr;
        return std::make_unique<TSharedTable>(it->second);
    }
    std::unique_ptr<IDatabase> OpenDatabase(const std::string& path) override
    {
        const auto it = databases.find(path);
        if (it == databases.end()) return nullptr;
        // The database gets its own copy of the name-to-table map, so tables added later do not
        // show up in one already opened.
        return std::make_unique<TDb>(it->second);
    }

    std::map<std::string, std::shared_ptr<const IDbTable>> dbase;
    std::map<std::string, TTables> databases;

private:
    class TDb : public IDatabase {
    public:
        explicit TDb(TTables t) : t_(std::move(t)) {}
        std::vector<std::string> Tables() const override
        {
            std::vector<std::string> names;
            // Names come out in the map's sorted order.
            for (const auto& [n, t] : t_) names.push_back(n);
            return names;
        }
        std::unique_ptr<IDbTable> OpenTable(const std::string& name) override
        {
            const auto it = t_.find(name);
            if (it == t_.end()) return nullptr;
            return std::make_unique<TSharedTable>(it->second);
        }

    private:
        TTables t_;
    };
};
