/*
 * Serialises dBase-style tables into bytes for tests: a 32-byte header, one 32-byte descriptor per
 * field, the 0x0D terminator, fixed-length records each led by a deletion flag, and the 0x1A end
 * mark. Header numbers are little-endian, written by PutU16 and PutU32 into bytes already
 * allocated. ExchangeTable turns UTF-8 rows into code page 936 text and can complement the name
 * bytes. GeneratedExchangeTable feeds it seeded random rows.
 */
#include "support/Dbasewriter.h"

#include <fstream>
#include <random>

#include "entry/Yusuandbf.h"
#include "file/Prtstream.h"

namespace {

// Little-endian, written into bytes that already exist, so the caller must leave room at `at`.
void PutU16(std::string& s, size_t at, uint32_t v)
{
    s[at] = char(v & 0xFF);
    s[at + 1] = char((v >> 8) & 0xFF);
}

void PutU32(std::string& s, size_t at, uint32_t v)
{
    PutU16(s, at, v & 0xFFFF);
    PutU16(s, at + 2, v >> 16);
}

}  // namespace

void TDbaseWriter::AddRow(std::vector<std::string> values, bool deleted)
{
    // Missing values become empty strings and extra values are dropped, so every row has one value
    // per field.
    values.resize(fields_.size());
    rows_.emplace_back(std::move(values), deleted);
}

std::string TDbaseWriter::Bytes() const
{
    // 32 header bytes, 32 per descriptor and 1 for the terminator: six fields give 225. The record
    // length counts the deletion flag: the exchange fields give 1+24+12+60+8+12+14 = 131.
    const size_t headerLength = 32 + 32 * fields_.size() + 1;
    size_t recordLength = 1;
    for (const TField& f : fields_) recordLength += f.length;

    std::string s(32, '\0');
    s[0] = 0x03;
    s[1] = 124;   // last update 2024-05-01
    s[2] = 5;
    s[3] = 1;
    PutU32(s, kCountAt, uint32_t(rows_.size()));
    PutU16(s, kHeaderLengthAt, uint32_t(headerLength));
    PutU16(s, kRecordLengthAt, uint32_t(recordLength));
    for (const TField& f : fields_) {
        std::string d(32, '\0');
        // The name is cut to 11 bytes, and the rest of the descriptor stays zero.
        d.replace(0, std::min<size_t>(f.name.size(), 11), f.name, 0, 11);
        d[11] = f.type;
        d[16] = char(f.length);
        s += d;
    }
    s += char(0x0D);
    for (const auto& [values, deleted] : rows_) {
        s += deleted ? '*' : ' ';
        for (size_t i = 0; i < fields_.size(); ++i) {
            // Longer values are cut to the field length; shorter ones are padded, so "7" in a
            // numeric field of 3 becomes "  7".
            std::string v = values[i].substr(0, fields_[i].length);
            const std::string pad(fields_[i].length - v.size(), ' ');
            // Numbers stand right-aligned, texts left-aligned.
            s += fields_[i].type == 'N' ? pad + v : v + pad;
        }
    }
    s += char(0x1A);
    return s;
}

bool TDbaseWriter::Write(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string b = Bytes();
    out.write(b.data(), std::streamsize(b.size()));
    // False when the file could not be opened or the write failed.
    return bool(out);
}

std::vector<TDbaseWriter::TField> ExchangeTableFields()
{
    return {{Utf8ToCp936("类别"), 'C', 24},   {Utf8ToCp936("编号"), 'C', 12},
            {Utf8ToCp936("名称"), 'C', 60},  {Utf8ToCp936("单位"), 'C', 8},
            {Utf8ToCp936("单价"), 'N', 12},  {Utf8ToCp936("数量"), 'N', 14}};
}

TDbaseWriter ExchangeTable(const std::vector<TExchangeRow>& rows, bool complementNames)
{
    TDbaseWriter w(ExchangeTableFields());
    for (const TExchangeRow& r : rows) {
        const std::string name = Utf8ToCp936(r.name);
        // Price and amount are stored as given, without conversion.
        w.AddRow({Utf8ToCp936(r.kind), Utf8ToCp936(r.number),
                  complementNames ? InvertBytes(name) : name, Utf8ToCp936(r.unit), r.price,
                  r.amount});
    }
    return w;
}

TDbaseWriter GeneratedExchangeTable(size_t rows, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<TExchangeRow> out;
    out.reserve(rows);
    const char* kinds[] = {"A", "B", "C"};
    const char* units[] = {"m3", "m2", "t", "个"};
    size_t n = 0;
    // Each push happens only while the list is short, so the result has exactly `rows` entries,
    // and the last item may end up without resources.
    while (out.size() < rows) {
        const int roll = int(rng() % 10);
        if (roll < 2) {
            out.push_back({std::to_string(1 + rng() % 3), "", "分部工程" + std::to_string(n++), "", "",
                           ""});
            continue;
        }
        out.push_back({"0", "", "清单项目" + std::to_string(n++), units[rng() % 4], "",
                       std::to_string(1 + rng() % 500) + ".5"});
        const int resources = 1 + int(rng() % 3);
        for (int k = 0; k < resources && out.size() < rows; ++k) {
            // The kind, code, name and price all follow from the id, so a repeated id gives
            // identical resource rows.
            const int id = int(rng() % 200);
            out.push_back({kinds[id % 3], "R" + std::to_string(id), "资源" + std::to_string(id), "工日",
                           std::to_string(10 + id) + ".25", std::to_string(1 + rng() % 50)});
        }
    }
    return ExchangeTable(out);
}
