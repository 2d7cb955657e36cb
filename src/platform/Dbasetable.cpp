/*
 * Reads a whole dBase file into memory and checks its header before it keeps anything. From the
 * field descriptors it builds each field's offset within a record, and it lists the record numbers
 * that are not flagged deleted. The table keeps the file's bytes: each value is cut out of them on
 * every call, its padding is removed, and Double and Integer parse that text with the shared
 * stored-text readings.
 */
#include "platform/Dbasetable.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr size_t kFileHeader = 32;
constexpr size_t kDescriptor = 32;
constexpr char kDescriptorEnd = 0x0D;

// Little-endian, as the header's counts and lengths are stored.
uint32_t U16(const std::string& d, size_t at)
{
    return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8;
}

uint32_t U32(const std::string& d, size_t at)
{
    return U16(d, at) | U16(d, at + 2) << 16;
}

// Always returns false; the reason is written only when the caller asked for one.
bool Refuse(std::string* why, const char* text)
{
    if (why) *why = text;
    return false;
}

// Character fields are padded with spaces on the right; numbers, dates and
// the other kinds stand right-aligned, so their leading spaces go too.
std::string WithoutPadding(const char* p, size_t n, char type)
{
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
    // "  12.5 " in an 'N' field gives "12.5", while "  ab  " in a 'C' field keeps its leading
    // spaces and gives "  ab".
    size_t begin = 0;
    if (type != 'C')
        while (begin < n && p[begin] == ' ') ++begin;
    return std::string(p + begin, n - begin);
}

}  // namespace

std::unique_ptr<TDbaseTable> TDbaseTable::Open(const std::string& path, std::string* why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Refuse(why, "the file cannot be opened");
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg returns -1 when the size cannot be had.
    if (size < 0 || uint64_t(size) > kLargestFile) {
        Refuse(why, size < 0 ? "the file cannot be read" : "the file is too large");
        return nullptr;
    }
    in.seekg(0, std::ios::beg);
    std::string bytes(size_t(size), '\0');
    // An empty file is not read, and FromBytes then refuses it as too short.
    if (size > 0 && !in.read(bytes.data(), size)) {
        Refuse(why, "the file cannot be read");
        return nullptr;
    }
    return FromBytes(std::move(bytes), why);
}

std::unique_ptr<TDbaseTable> TDbaseTable::FromBytes(std::string bytes, std::string* why)
{
    const uint64_t size = bytes.size();
    // At least the 32-byte header and the 0x0D that ends the descriptors.
    if (size < kFileHeader + 1) {
        Refuse(why, "the file is shorter than a table header");
        return nullptr;
    }
    // Only the low three bits carry the version, so 0x83 counts as 3.
    const unsigned version = uint8_t(bytes[0]) & 0x07;
    if (version < 3 || version > 5) {
        Refuse(why, "the version byte is not one of dBase III to 5");
        return nullptr;
    }
    const uint64_t count = U32(bytes, 4);
    const uint64_t headerLength = U16(bytes, 8);
    const uint64_t recordLength = U16(bytes, 10);
    if (headerLength < kFileHeader + 1 || headerLength > size) {
        Refuse(why, "the header length lies outside the file");
        return nullptr;
    }

    std::unique_ptr<TDbaseTable> t(new TDbaseTable);
    uint64_t fieldsLength = 0;
    size_t at = kFileHeader;
    for (;;) {
        // Descriptors follow the header in steps of 32 bytes until a 0x0D byte, and each must lie
        // inside the header length.
        if (at >= headerLength) {
            Refuse(why, "the field descriptors are not ended inside the header");
            return nullptr;
        }
        if (bytes[at] == kDescriptorEnd) break;
        // Checked before the type and length bytes at +11 and +16 are read.
        if (at + kDescriptor > headerLength) {
            Refuse(why, "a field descriptor runs past the header");
            return nullptr;
        }
        TField f;
        size_t n = 0;
        while (n < 11 && bytes[at + n] != '\0') ++n;
        // The name is up to 11 bytes, cut at the first NUL.
        f.name.assign(bytes, at, n);
        f.type = bytes[at + 11];
        f.length = uint8_t(bytes[at + 16]);
        // Offsets accumulate: fields of lengths 10 and 8 sit at 0 and 10, and a record is then 19
        // bytes long.
        f.offset = uint32_t(fieldsLength);
        fieldsLength += f.length;
        t->fields_.push_back(std::move(f));
        at += kDescriptor;
    }
    if (t->fields_.empty()) {
        Refuse(why, "the table has no fields");
        return nullptr;
    }
    // The extra byte is the deletion flag that starts each record.
    if (recordLength != 1 + fieldsLength) {
        Refuse(why, "the record length is not one more than the field lengths");
        return nullptr;
    }
    // Both factors are below 2^32 and 2^17: the product cannot overflow.
    if (count * recordLength > size - headerLength) {
        Refuse(why, "the records run past the end of the file");
        return nullptr;
    }

    t->firstRecord_ = headerLength;
    t->recordLength_ = uint32_t(recordLength);
    // The records exist in the file: the list of rows is bounded by its size.
    t->rows_.reserve(size_t(count));
    // The flag byte starts each record; a record flagged '*' is left out of the rows.
    for (uint64_t r = 0; r < count; ++r)
        if (bytes[size_t(headerLength + r * recordLength)] != '*') t->rows_.push_back(uint32_t(r));
    t->rows_.shrink_to_fit();
    t->data_ = std::move(bytes);
    return t;
}

std::string TDbaseTable::FieldName(size_t field) const
{
    return field < fields_.size() ? fields_[field].name : std::string();
}

std::string TDbaseTable::Bytes(size_t row, size_t field) const
{
    if (row >= rows_.size() || field >= fields_.size()) return {};
    const TField& f = fields_[field];
    // With the first record at 97, a record length of 19, record number 2 and a field offset of
    // 10, the value starts at 97 + 38 + 1 + 10 = 146.
    const size_t at = size_t(firstRecord_ + uint64_t(rows_[row]) * recordLength_) + 1 + f.offset;
    return WithoutPadding(data_.data() + at, f.length, f.type);
}

double TDbaseTable::Double(size_t row, size_t field) const
{
    // An empty, malformed or infinite value reads as 0.
    return ParseStoredDouble(Bytes(row, field)).value_or(0.0);
}

int64_t TDbaseTable::Integer(size_t row, size_t field) const
{
    return ParseStoredInteger(Bytes(row, field)).value_or(0);
}
