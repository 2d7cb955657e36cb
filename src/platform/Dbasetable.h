#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Database.h"

// A dBase III to 5 table read by our own reader. The whole file is read once
// and checked before anything is taken from it: the version byte, a header
// length within the file, field descriptors ended by 0x0D inside the header,
// a record length of 1 + the field lengths, and the records' count times
// their length within the file. Nothing is sized by the header before these
// checks pass. Rows flagged deleted ('*') are left out.
class TDbaseTable : public IDbTable {
public:
    // Files larger than this are not read (no budget table comes near it).
    static constexpr uint64_t kLargestFile = uint64_t(1) << 30;

    // The table of a file, read only; null when the file cannot be read or
    // is not such a table. why, when given, says what was refused.
    static std::unique_ptr<TDbaseTable> Open(const std::string& path, std::string* why = nullptr);
    // The table of a file's bytes.
    static std::unique_ptr<TDbaseTable> FromBytes(std::string bytes, std::string* why = nullptr);

    struct TField {
        std::string name;
        char type = 'C';
        uint32_t offset = 0;   // within a record, after the deletion flag
        uint32_t length = 0;
    };
    const std::vector<TField>& Fields() const { return fields_; }

    size_t FieldCount() const override { return fields_.size(); }
    std::string FieldName(size_t field) const override;
    size_t RowCount() const override { return rows_.size(); }
    std::string Bytes(size_t row, size_t field) const override;
    double Double(size_t row, size_t field) const override;
    int64_t Integer(size_t row, size_t field) const override;

private:
    TDbaseTable() = default;
    std::string data_;
    std::vector<TField> fields_;
    std::vector<uint32_t> rows_;   // the record numbers of the rows that are not deleted
    uint64_t firstRecord_ = 0;
    uint32_t recordLength_ = 0;
};
