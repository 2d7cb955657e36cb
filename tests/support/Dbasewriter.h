#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes small dBase III tables for the tests: fields of a type and length,
// rows of values (bytes, padded as the type wants), rows flagged deleted.
// The bytes can be altered afterwards to make a header lie.
class TDbaseWriter {
public:
    struct TField {
        std::string name;   // bytes as stored (code page 936 for Chinese names)
        char type = 'C';
        uint8_t length = 10;
    };

    explicit TDbaseWriter(std::vector<TField> fields) : fields_(std::move(fields)) {}
    // Values as stored bytes; missing ones are blank.
    void AddRow(std::vector<std::string> values, bool deleted = false);
    // The whole file: header, descriptors, records and the end-of-file mark.
    std::string Bytes() const;
    // Writes Bytes() to a file; false when it cannot.
    bool Write(const std::string& path) const;

    // Offsets of the header's numbers, for tests that make them lie.
    static constexpr size_t kCountAt = 4;
    static constexpr size_t kHeaderLengthAt = 8;
    static constexpr size_t kRecordLengthAt = 10;

private:
    std::vector<TField> fields_;
    std::vector<std::pair<std::vector<std::string>, bool>> rows_;
};

// The budget exchange table's six fields, named in code page 936.
std::vector<TDbaseWriter::TField> ExchangeTableFields();

// One row of an exchange table in UTF-8; the writer stores the name
// complemented and every text in code page 936.
struct TExchangeRow {
    std::string kind, number, name, unit, price, amount;
};
TDbaseWriter ExchangeTable(const std::vector<TExchangeRow>& rows, bool complementNames = true);

// A generated exchange table of about `rows` rows: headings of levels 1 to 3,
// work items with one to three resource rows each.
TDbaseWriter GeneratedExchangeTable(size_t rows, uint32_t seed = 1);
