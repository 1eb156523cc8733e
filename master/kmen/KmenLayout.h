#pragma once
// The one layout of the employee master record (MZ_KMEN.DTA, 16381 bytes)
// and of its companion record (MZ_KMEN2.DTA, 16013 bytes), field by field.
//
// A Field names a byte range of a record and how its bytes are read; the
// record classes read and write every field through it (KmenRecord.h), never
// through a struct laid over the bytes. Code that knows the same bytes under
// other names (the computation console says PRACSTAV or KATZPRAC in its own
// words) declares its names as aliases of these constants, e.g.
//   inline constexpr auto PracovniStav = pel::master::kmen::PRACSTAV;
// so that there is still only one table of offsets.
//
// Arrays keep their declared first index (INVALIDITA[1..12], SR[0..49]); an
// element is reached by that index. Rows of nested records are described in
// their own namespaces (sr_row, sleva_row ...) with offsets from the start
// of the row; Member() turns a row field into a field of the record.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text/S_NUM.h"  // RangeError

namespace pel::master {

enum class FieldType : std::uint8_t {
  Int32,      // signed 32-bit
  Int16,      // signed 16-bit
  UInt16,     // unsigned 16-bit
  UInt8,      // unsigned byte
  Char,       // one character byte
  Bool8,      // 0 false, 1 true
  Text,       // length byte + characters (element width = capacity + 1)
  Date,       // day, month, 16-bit year
  Period,     // month, 16-bit year
  Reference,  // DATAKMENE2: no meaning on disk
  Label,      // the file label overlaying record 0
  Record,     // a nested record or a row of an array of them
};

// The error of an index outside an array field, kept out of the accessors so
// that their check is small enough to be expanded where the fields are read.
[[noreturn, gnu::cold, gnu::noinline]] inline void FieldIndexOutOfRange(std::string_view name) {
  throw core::RangeError("Index mimo rozsah pole " + std::string(name));
}

struct Field {
  std::string_view name;
  std::uint16_t offset = 0;  // from the start of the record (or of the row)
  std::uint16_t width = 0;   // all bytes of the field, every element included
  FieldType type = FieldType::UInt8;
  std::uint16_t count = 1;   // elements of an array, 1 for a single field
  std::int16_t first = 0;    // the declared index of the first element
  std::uint16_t elem = 0;    // bytes of one element

  [[nodiscard]] constexpr bool is_array() const { return count > 1; }
  [[nodiscard]] constexpr int last() const { return first + count - 1; }
  // The offset of the element with that declared index; an index outside
  // the declared range is the range error of the program.
  [[nodiscard]] constexpr std::size_t at(int index) const {
    if (!is_array()) return offset;
    if (index < first || index > last()) [[unlikely]] FieldIndexOutOfRange(name);
    return offset + static_cast<std::size_t>(index - first) * elem;
  }
  // Characters a text element holds.
  [[nodiscard]] constexpr std::size_t capacity() const { return elem > 0 ? elem - 1u : 0u; }
};

// A field that carries its type in its C++ type: the accessors of the
// record (KmenRecord.h, the console's KmenVeta.h) take a field of one type
// only where it is read as that type, so reading a date through a byte
// accessor or a byte through a 4-byte one does not compile. Tables of fields
// of mixed types hold them as plain Field and are read by their `type`.
template <FieldType T>
struct FieldOf : Field {
  static constexpr FieldType kType = T;
  constexpr FieldOf(std::string_view n, std::uint16_t off, std::uint16_t w, FieldType t, std::uint16_t c,
                    std::int16_t f, std::uint16_t e)
      : Field{n, off, w, t, c, f, e} {
    // A constant declared with another type than its own is no constant.
    if (t != T) throw core::RangeError("Typ pole neodpovídá: " + std::string(n));
  }
  constexpr explicit FieldOf(const Field& f) : Field(f) {
    if (f.type != T) throw core::RangeError("Typ pole neodpovídá: " + std::string(f.name));
  }
};

// Whether a field of type T is read as a byte, a signed or unsigned 16-bit
// word, a signed 32-bit word, a date ... (the accessor families).
template <FieldType T>
inline constexpr bool kByteField = T == FieldType::UInt8 || T == FieldType::Char || T == FieldType::Bool8;

// A field of one row of an array of records (or of a nested record, index
// ignored), as a field of the whole record; a typed member stays typed.
[[nodiscard]] constexpr Field Member(const Field& rows, int index, const Field& member) {
  Field f = member;
  f.offset = static_cast<std::uint16_t>(rows.at(index) + member.offset);
  return f;
}
template <FieldType T>
[[nodiscard]] constexpr FieldOf<T> Member(const Field& rows, int index, const FieldOf<T>& member) {
  return FieldOf<T>(Member(rows, index, static_cast<const Field&>(member)));
}

// The master record of MZ_KMEN.DTA (VETAKMENOVYCHUDAJUPRACOVNIKA).
namespace kmen {
inline constexpr std::size_t kSize = 16381;
inline constexpr FieldOf<FieldType::Label> JM{"JM", 0, 13, FieldType::Label, 1, 0, 13};
inline constexpr FieldOf<FieldType::Int32> REZ_IDXY_KMENN{"REZ_IDXY_KMENN", 0, 8, FieldType::Int32, 2, 1, 4};
inline constexpr FieldOf<FieldType::UInt16> FPOS{"FPOS", 8, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> VFPOS{"VFPOS", 10, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> MZLPOSPRVNINENULMES{"MZLPOSPRVNINENULMES", 14, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> HFPOS{"HFPOS", 18, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> MESP{"MESP", 20, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> UTVAR{"UTVAR", 21, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> OSCIS{"OSCIS", 25, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> JMENOIDX{"JMENOIDX", 29, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::UInt8> NAROZEND{"NAROZEND", 50, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NAROZENM{"NAROZENM", 51, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> NAROZENR{"NAROZENR", 52, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> PRACSTAV{"PRACSTAV", 54, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> KATZPRAC{"KATZPRAC", 55, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> KALENDAR{"KALENDAR", 56, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> X_REZ17_01A{"X_REZ17_01A", 57, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> MISTOVYPLATY{"MISTOVYPLATY", 58, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> POJISTOVNA{"POJISTOVNA", 62, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> STREDZUCT{"STREDZUCT", 63, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> PRACPOMER{"PRACPOMER", 67, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> EINDIKACEZRUSENEVETY{"EINDIKACEZRUSENEVETY", 68, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ID_ZAM{"ID_ZAM", 69, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> SOUBEH{"SOUBEH", 73, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> REZ_IDXY_KMENY{"REZ_IDXY_KMENY", 74, 3, FieldType::UInt8, 3, 1, 1};
inline constexpr FieldOf<FieldType::UInt8> RODSTAV{"RODSTAV", 77, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> POHLAVI{"POHLAVI", 78, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> CIZINEC{"CIZINEC", 79, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NASTUPD{"NASTUPD", 80, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NASTUPM{"NASTUPM", 81, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> NASTUPR{"NASTUPR", 82, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> NAVAZUJICIPP{"NAVAZUJICIPP", 84, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> SPECPRACPOM{"SPECPRACPOM", 85, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> SOUBEHOSCIS_ID{"SOUBEHOSCIS_ID", 86, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZPS_HOD{"ZPS_HOD", 90, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZPS_HOD2{"ZPS_HOD2", 94, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> TARIFTRIDA{"TARIFTRIDA", 98, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> TARIFST{"TARIFST", 99, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> MZDSOUST{"MZDSOUST", 100, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> KALENDARIN{"KALENDARIN", 101, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int16> SKUTUVAZEK{"SKUTUVAZEK", 102, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> ZAKONUVAZEK{"ZAKONUVAZEK", 104, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> KZAM{"KZAM", 106, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> SKLADBAMZD{"SKLADBAMZD", 110, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> PROFESE{"PROFESE", 111, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> JKP{"JKP", 115, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Char> VZDELANI{"VZDELANI", 117, 1, FieldType::Char, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int16> POSTAVENIICSE{"POSTAVENIICSE", 118, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Char> VEDOUCI{"VEDOUCI", 120, 1, FieldType::Char, 1, 0, 1};
inline constexpr FieldOf<FieldType::Char> ZAMSTSPRAVY{"ZAMSTSPRAVY", 121, 1, FieldType::Char, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> LAU1{"LAU1", 122, 7, FieldType::Text, 1, 0, 7};
inline constexpr FieldOf<FieldType::UInt8> VSTUPD{"VSTUPD", 129, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> VSTUPM{"VSTUPM", 130, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> VSTUPR{"VSTUPR", 131, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> VYBERCIROH{"VYBERCIROH", 133, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> ROH{"ROH", 134, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> TYPZAMSP{"TYPZAMSP", 135, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> VYSTUPD{"VYSTUPD", 136, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> VYSTUPM{"VYSTUPM", 137, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> VYSTUPR{"VYSTUPR", 138, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> DUVVYSTUPU{"DUVVYSTUPU", 140, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PREVDOV{"PREVDOV", 141, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> VYSTMES{"VYSTMES", 142, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ZALOHA{"ZALOHA", 143, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZALOHAVYPL{"ZALOHAVYPL", 147, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> MZDZAKLAD{"MZDZAKLAD", 151, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> OSOHOD{"OSOHOD", 155, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> INDIKACEPPSOUB{"INDIKACEPPSOUB", 159, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PREMMESPROC{"PREMMESPROC", 160, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PREMMESOBD{"PREMMESOBD", 161, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> PREMMESZAKLAD{"PREMMESZAKLAD", 162, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> PREMMESKOD{"PREMMESKOD", 166, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int16> PRESCASSAZBA{"PRESCASSAZBA", 167, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> SKUTDENUVAZ{"SKUTDENUVAZ", 169, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> X_PREMCASSAZBA{"X_PREMCASSAZBA", 171, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> PREMCASTYPSAZ{"PREMCASTYPSAZ", 173, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PREMCASKOD{"PREMCASKOD", 174, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Bool8> PP20COD2024{"PP20COD2024", 175, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Bool8> PP21COD2024{"PP21COD2024", 176, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PREMCASTYPSAZII{"PREMCASTYPSAZII", 177, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PREMCASKODII{"PREMCASKODII", 178, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> DANZAKLAD{"DANZAKLAD", 179, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DANZALOHA{"DANZALOHA", 183, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> SLUZAUTO{"SLUZAUTO", 187, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> UPLATNENISLEVY{"UPLATNENISLEVY", 189, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> NEZAPLACHOD{"NEZAPLACHOD", 190, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> SLEVAINVAL{"SLEVAINVAL", 194, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> SLEVAVICEDETI{"SLEVAVICEDETI", 195, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> INVALIDITA{"INVALIDITA", 196, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr FieldOf<FieldType::Int16> KCSBYT{"KCSBYT", 208, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> KCSPALIVO{"KCSPALIVO", 210, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> INDIKZAVEDMINMES{"INDIKZAVEDMINMES", 212, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> VYZOSEXISTMIN{"VYZOSEXISTMIN", 213, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> DANSLEVADETI{"DANSLEVADETI", 214, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DANBONUS{"DANBONUS", 218, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> STUPENINVALISP{"STUPENINVALISP", 222, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> PDNYNEMOC{"PDNYNEMOC", 223, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt16> HODNSTRAVENKY{"HODNSTRAVENKY", 225, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> PREMMESPROC2{"PREMMESPROC2", 227, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PREMMESOBD2{"PREMMESOBD2", 228, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> PREMMESZAKLAD2{"PREMMESZAKLAD2", 229, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> PREMMESKOD2{"PREMMESKOD2", 233, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> HODCTVRTLETI{"HODCTVRTLETI", 234, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> FONDPD_Q{"FONDPD_Q", 238, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> PREDCHCIN{"PREDCHCIN", 242, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int16> DNYCTVRTLETI{"DNYCTVRTLETI", 243, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> HRUBAMZDACTVRTLETI{"HRUBAMZDACTVRTLETI", 245, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> PRUMZP{"PRUMZP", 249, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> HRUBAMZDAIQ{"HRUBAMZDAIQ", 253, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> HRUBAMZDAIIQ{"HRUBAMZDAIIQ", 257, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> HRUBAMZDAIIIQ{"HRUBAMZDAIIIQ", 261, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> HRUBAMZDAIVQ{"HRUBAMZDAIVQ", 265, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> PREDCHSPECCIN{"PREDCHSPECCIN", 269, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> KDNYPRUMNP{"KDNYPRUMNP", 270, 14, FieldType::UInt8, 14, 0, 1};
inline constexpr FieldOf<FieldType::Char> STATUTARZAST{"STATUTARZAST", 284, 1, FieldType::Char, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PRODLRO_M{"PRODLRO_M", 285, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> PRODLRO_R{"PRODLRO_R", 286, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> ODPRACDNYREN{"ODPRACDNYREN", 288, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> DOHODYODPRHOD{"DOHODYODPRHOD", 290, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> ZPS1_OD{"ZPS1_OD", 294, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> SICKDAYSCERP{"SICKDAYSCERP", 298, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> DOVDODATKOVAHOD{"DOVDODATKOVAHOD", 299, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> DOVNAROKKATDOV7{"DOVNAROKKATDOV7", 303, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> DOVZUSTAT2020{"DOVZUSTAT2020", 305, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPPDPMES{"NEDANPRISPPDPMES", 307, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZUSTDOVPOMDHOD{"ZUSTDOVPOMDHOD", 311, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOVPREVODHOD{"DOVPREVODHOD", 315, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOVUPRAVAHOD{"DOVUPRAVAHOD", 319, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> KATPRODOV{"KATPRODOV", 323, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int16> DENNIUVAZ{"DENNIUVAZ", 324, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> ZUSTATMATDOV{"ZUSTATMATDOV", 326, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> MZLPOSMINROK{"MZLPOSMINROK", 328, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> DUCHODCEROK{"DUCHODCEROK", 332, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int16> ROCNINAROKDOV{"ROCNINAROKDOV", 333, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> DUCHODCE{"DUCHODCE", 335, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> DUCHODD{"DUCHODD", 336, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> DUCHODM{"DUCHODM", 337, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> DUCHODR{"DUCHODR", 338, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> HODPRESCROK{"HODPRESCROK", 340, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> KDNYNEMOC{"KDNYNEMOC", 344, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> PRIJEMPOSLMESZP{"PRIJEMPOSLMESZP", 346, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> NEPLACNEM{"NEPLACNEM", 350, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> KATZUCT{"KATZUCT", 351, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> VYKONZUCT{"VYKONZUCT", 352, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> AKCE{"AKCE", 356, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Date> DATUMNARPOSLDITETE{"DATUMNARPOSLDITETE", 358, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> ZALOHANAUCET{"ZALOHANAUCET", 362, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> DLOUHANEPRIT{"DLOUHANEPRIT", 363, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> RODNEJMENO{"RODNEJMENO", 367, 26, FieldType::Text, 1, 0, 26};
inline constexpr FieldOf<FieldType::Text> MISTONAR{"MISTONAR", 393, 31, FieldType::Text, 1, 0, 31};
inline constexpr FieldOf<FieldType::Text> STOBCANSTVI{"STOBCANSTVI", 424, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::Int32> MZDPRODUCHOD{"MZDPRODUCHOD", 427, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> KDNYPOJISTENI{"KDNYPOJISTENI", 431, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> KDNYVYLOUCDOBY{"KDNYVYLOUCDOBY", 433, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> MZDPOSKONCENIPP{"MZDPOSKONCENIPP", 435, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> STRAVENKOVYPAUSAL{"STRAVENKOVYPAUSAL", 439, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> UPRAVAZAKLNEZABAVITELNECASTKY{"UPRAVAZAKLNEZABAVITELNECASTKY", 441, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> POJISTOVNAROK{"POJISTOVNAROK", 445, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> KDNYVYLOUCDOBYMD{"KDNYVYLOUCDOBYMD", 447, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NAROKD{"NAROKD", 448, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NAROKM{"NAROKM", 449, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> NAROKR{"NAROKR", 450, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> KDNYPOJPONAROKU{"KDNYPOJPONAROKU", 452, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> KDNYNEMPONAROKU{"KDNYNEMPONAROKU", 454, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> KDNYNEPLPONAROKU{"KDNYNEPLPONAROKU", 456, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Char> ROCNIUCASTDP{"ROCNIUCASTDP", 458, 12, FieldType::Char, 12, 1, 1};
inline constexpr FieldOf<FieldType::UInt8> SRAZITPOJISTNESOC{"SRAZITPOJISTNESOC", 470, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> SRAZITZDRAVPOJ{"SRAZITZDRAVPOJ", 471, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> POJISTOVNAMINMES{"POJISTOVNAMINMES", 472, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int16> DOPOCETZP{"DOPOCETZP", 473, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> ZDANPRIJEM{"ZDANPRIJEM", 475, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> POJISTNE{"POJISTNE", 479, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> PREDNASTD{"PREDNASTD", 483, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PREDNASTM{"PREDNASTM", 484, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> PREDNASTR{"PREDNASTR", 485, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> PREDVYSTD{"PREDVYSTD", 487, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PREDVYSTM{"PREDVYSTM", 488, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> PREDVYSTR{"PREDVYSTR", 489, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> PRISPZIVPOJ{"PRISPZIVPOJ", 491, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZPS_HODNADUV{"ZPS_HODNADUV", 495, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> ZPS_HODNADUV2{"ZPS_HODNADUV2", 499, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> MESODESLANIEL{"MESODESLANIEL", 501, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> PRIJMENI{"PRIJMENI", 502, 29, FieldType::Text, 1, 0, 29};
inline constexpr FieldOf<FieldType::Text> KRESTNI{"KRESTNI", 531, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Text> STATNAR{"STATNAR", 552, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::Date> JMHZDATREG{"JMHZDATREG", 555, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> JMHZDATODHL{"JMHZDATODHL", 559, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> POZNAMKA{"POZNAMKA", 563, 101, FieldType::Text, 1, 0, 101};
inline constexpr FieldOf<FieldType::Text> ADRESAULICE{"ADRESAULICE", 664, 41, FieldType::Text, 1, 0, 41};
inline constexpr FieldOf<FieldType::Text> ADRESACISLO{"ADRESACISLO", 705, 11, FieldType::Text, 1, 0, 11};
inline constexpr FieldOf<FieldType::Text> ADRESAOBEC{"ADRESAOBEC", 716, 41, FieldType::Text, 1, 0, 41};
inline constexpr FieldOf<FieldType::UInt8> EINDIKACEKONTROLY{"EINDIKACEKONTROLY", 757, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> OSTPRIJEMSOUBEH{"OSTPRIJEMSOUBEH", 758, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZAKLZDRPOJSOUBEH{"ZAKLZDRPOJSOUBEH", 762, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> ZAKLZPPRACSOUBEH{"ZAKLZPPRACSOUBEH", 766, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> ZAKLZPORGSOUBEH{"ZAKLZPORGSOUBEH", 768, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> ZAKLSOCPOJSOUBEH{"ZAKLSOCPOJSOUBEH", 770, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> PREMCASSAZBA{"PREMCASSAZBA", 774, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> AUTOSOUBEH{"AUTOSOUBEH", 778, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> POJISTENMES{"POJISTENMES", 780, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> POJISTENMINMES{"POJISTENMINMES", 781, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ZVYSZAKLDANSOUBEH{"ZVYSZAKLDANSOUBEH", 782, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> KODNEMOCI{"KODNEMOCI", 786, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> PRUMZPMINQ{"PRUMZPMINQ", 787, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> KALPOS{"KALPOS", 791, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> ZUCTOVANO{"ZUCTOVANO", 793, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr FieldOf<FieldType::Int32> DANSLEVAPOPL{"DANSLEVAPOPL", 805, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> MD_OD{"MD_OD", 809, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> XPRISPOSPROS{"XPRISPOSPROS", 813, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Date> KONECSTUDIA{"KONECSTUDIA", 815, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> ADRESASTAT{"ADRESASTAT", 819, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::UInt8> UCHAZECUP{"UCHAZECUP", 822, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> DUCHODCEMINMES{"DUCHODCEMINMES", 823, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ZDRAVPOJSOUBEHY{"ZDRAVPOJSOUBEHY", 824, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZAKLZVLDANSOUBEH{"ZAKLZVLDANSOUBEH", 828, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> FONDHODROK{"FONDHODROK", 832, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> STUDUJICI{"STUDUJICI", 836, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> REZIDENT{"REZIDENT", 837, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> STUDUJICIMINMES{"STUDUJICIMINMES", 838, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> VZSOCPOJ{"VZSOCPOJ", 839, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VZZDRPOJ{"VZZDRPOJ", 843, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> MD_DO{"MD_DO", 847, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> PPOS{"PPOS", 851, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> STUPNICEPT{"STUPNICEPT", 855, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Date> ZACRD{"ZACRD", 856, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> KONRD{"KONRD", 860, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> DATUMPOSLZMENYPROMZVH{"DATUMPOSLZMENYPROMZVH", 864, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> PPBITDOMZVH{"PPBITDOMZVH", 868, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> SOCPOJSOUBEHY{"SOCPOJSOUBEHY", 869, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> SOCPOJSOUBEHORG{"SOCPOJSOUBEHORG", 873, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> ZPS1_DO{"ZPS1_DO", 877, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> ZPS2_OD{"ZPS2_OD", 881, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> ZPS2_DO{"ZPS2_DO", 885, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> ZADAL{"ZADAL", 889, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> IDPROOPAKPOMER{"IDPROOPAKPOMER", 890, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> OVOCNARSLEVAMES{"OVOCNARSLEVAMES", 894, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ODMSTATSOUBEH{"ODMSTATSOUBEH", 895, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> PREMCASSAZBAII{"PREMCASSAZBAII", 899, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> POJISTNEZAMNEC{"POJISTNEZAMNEC", 903, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> INVALDUCHPOBIRANOD{"INVALDUCHPOBIRANOD", 907, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> SLEVAMES{"SLEVAMES", 911, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr FieldOf<FieldType::UInt8> STUDENTMES{"STUDENTMES", 923, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr FieldOf<FieldType::UInt16> X_DOVNADZAKNAROKMINROKHOD{"X_DOVNADZAKNAROKMINROKHOD", 935, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> DNYNEODPRACRD{"DNYNEODPRACRD", 937, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> VZSPPOSLMES{"VZSPPOSLMES", 939, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> KONPOBRP{"KONPOBRP", 943, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> PREDCHVSTUP{"PREDCHVSTUP", 947, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> DATUMPRIHLSP{"DATUMPRIHLSP", 951, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> POJISTENMINMESMINUS3{"POJISTENMINMESMINUS3", 955, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ZDRAVPOJSOUBEHORG{"ZDRAVPOJSOUBEHORG", 956, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> NEMPOSLDEN{"NEMPOSLDEN", 960, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> ADRESACISLOORIENTACNI{"ADRESACISLOORIENTACNI", 961, 9, FieldType::Text, 1, 0, 9};
inline constexpr FieldOf<FieldType::Int32> MZLPOSNENUL_A{"MZLPOSNENUL_A", 970, 48, FieldType::Int32, 12, 1, 4};
inline constexpr FieldOf<FieldType::Int32> MZLPOSMINROK_A{"MZLPOSMINROK_A", 1018, 48, FieldType::Int32, 12, 1, 4};
inline constexpr FieldOf<FieldType::Int32> IDNASLEDNY{"IDNASLEDNY", 1066, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> POCETVYCHOVANYCHDETI{"POCETVYCHOVANYCHDETI", 1070, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> SKUPZAM{"SKUPZAM", 1071, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> PRUMKONTOPD{"PRUMKONTOPD", 1075, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> STALAMZDAMES{"STALAMZDAMES", 1079, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> KONTOPD_OD{"KONTOPD_OD", 1083, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> KONTOPD_DO{"KONTOPD_DO", 1087, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> DATUMVYPOVEDI{"DATUMVYPOVEDI", 1091, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VZDOHODYCINNZP{"VZDOHODYCINNZP", 1095, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VZDOHODYPRACE{"VZDOHODYPRACE", 1099, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> REGISTRACESLEVASP{"REGISTRACESLEVASP", 1103, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Record> PP{"PP", 1107, 30, FieldType::Record, 5, 1, 6};
inline constexpr FieldOf<FieldType::Int32> SOUBEHID{"SOUBEHID", 1137, 48, FieldType::Int32, 12, 1, 4};
inline constexpr FieldOf<FieldType::Int32> HODDOHODYPRACEVMES{"HODDOHODYPRACEVMES", 1185, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOVZUSTPREDCHROKYHOD{"DOVZUSTPREDCHROKYHOD", 1189, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NAROKDOVPOMDPRISTIROKHOD{"NAROKDOVPOMDPRISTIROKHOD", 1193, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> ZUCTSRAZDAN{"ZUCTSRAZDAN", 1197, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr FieldOf<FieldType::Int32> AKTDOHODAODPRHOD{"AKTDOHODAODPRHOD", 1209, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPPDP{"NEDANPRISPPDP", 1213, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> X_ZUSTDOV2020POMDPRISTIROK{"X_ZUSTDOV2020POMDPRISTIROK", 1217, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> OCRPOSLDEN{"OCRPOSLDEN", 1219, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> RODNECIS1{"RODNECIS1", 1220, 7, FieldType::Text, 1, 0, 7};
inline constexpr FieldOf<FieldType::Text> RODNECIS2{"RODNECIS2", 1227, 5, FieldType::Text, 1, 0, 5};
inline constexpr FieldOf<FieldType::Text> CISPROZP1{"CISPROZP1", 1232, 7, FieldType::Text, 1, 0, 7};
inline constexpr FieldOf<FieldType::Text> CISPROZP2{"CISPROZP2", 1239, 5, FieldType::Text, 1, 0, 5};
inline constexpr FieldOf<FieldType::Bool8> ODHLAS122024{"ODHLAS122024", 1244, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> INDZMENYONZ{"INDZMENYONZ", 1245, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Char> POZADOVANEVZDELANI{"POZADOVANEVZDELANI", 1246, 1, FieldType::Char, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> MESUPRAVAZAKLNEZABAVITELNECASTKY{"MESUPRAVAZAKLNEZABAVITELNECASTKY", 1247, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> ADRESAPSC{"ADRESAPSC", 1251, 7, FieldType::Text, 1, 0, 7};
inline constexpr FieldOf<FieldType::UInt8> NEVYLOUCDNYMD{"NEVYLOUCDNYMD", 1258, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr FieldOf<FieldType::Int32> HRUBAMZDAPROROCNIPRUMER{"HRUBAMZDAPROROCNIPRUMER", 1270, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ODPRHODPROROCNIPRUMER{"ODPRHODPROROCNIPRUMER", 1274, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> SUMATYDUVAZ{"SUMATYDUVAZ", 1278, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> SUMAODPRHOD{"SUMAODPRHOD", 1280, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> SUMAVZNASP{"SUMAVZNASP", 1284, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> SLEVAPOJ{"SLEVAPOJ", 1288, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Char> DUVODSLEVAPOJ{"DUVODSLEVAPOJ", 1289, 1, FieldType::Char, 1, 0, 1};
inline constexpr FieldOf<FieldType::Date> UPLATNITSLEVUSP_OD{"UPLATNITSLEVUSP_OD", 1290, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> UPLATNITSLEVUSP_DO{"UPLATNITSLEVUSP_DO", 1294, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NAHRADYSOUBEH{"NAHRADYSOUBEH", 1298, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> SUMAODPRDOBY{"SUMAODPRDOBY", 1302, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Date> SKUTVYSTUP{"SKUTVYSTUP", 1304, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> TYDENUVAZVMES{"TYDENUVAZVMES", 1308, 24, FieldType::Int16, 12, 1, 2};
inline constexpr FieldOf<FieldType::Int16> TPD{"TPD", 1332, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> DOVHODODPRAC{"DOVHODODPRAC", 1334, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOVNAROKHOD{"DOVNAROKHOD", 1338, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOVCERPANIHOD{"DOVCERPANIHOD", 1342, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOVHODNEODPRAC{"DOVHODNEODPRAC", 1346, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOVCERPANILONSKEHOD{"DOVCERPANILONSKEHOD", 1350, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> MZLPOSPREDLONI{"MZLPOSPREDLONI", 1354, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> MZLPOSPREDLONI_A{"MZLPOSPREDLONI_A", 1358, 48, FieldType::Int32, 12, 1, 4};
inline constexpr FieldOf<FieldType::Text> TITUL{"TITUL", 1406, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Int32> DPCODPRHODVMES{"DPCODPRHODVMES", 1427, 52, FieldType::Int32, 13, 1, 4};
inline constexpr FieldOf<FieldType::Int16> ROCNARDOVVMES{"ROCNARDOVVMES", 1479, 24, FieldType::Int16, 12, 1, 2};
inline constexpr FieldOf<FieldType::Int32> BENEFITY{"BENEFITY", 1503, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPPPRIP{"NEDANPRISPPPRIP", 1507, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPDPSPOR{"NEDANPRISPDPSPOR", 1511, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPDIP{"NEDANPRISPDIP", 1515, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPPPOJ{"NEDANPRISPPPOJ", 1519, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> NAHRPRACVOLNOAKCEDETI_HOD{"NAHRPRACVOLNOAKCEDETI_HOD", 1523, 14, FieldType::Int16, 7, 1, 2};
inline constexpr FieldOf<FieldType::Int32> BENEFITYZDRAV{"BENEFITYZDRAV", 1537, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> JMHZIDREG{"JMHZIDREG", 1541, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Text> JMHZIDODHL{"JMHZIDODHL", 1562, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Text> JMHZOIC{"JMHZOIC", 1583, 11, FieldType::Text, 1, 0, 11};
inline constexpr FieldOf<FieldType::Text> XJMHZIDPPV{"XJMHZIDPPV", 1594, 11, FieldType::Text, 1, 0, 11};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPPPRIPMES{"NEDANPRISPPPRIPMES", 1605, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPDPSPORMES{"NEDANPRISPDPSPORMES", 1609, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPDIPMES{"NEDANPRISPDIPMES", 1613, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPPPOJMES{"NEDANPRISPPPOJMES", 1617, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> TPD_Q{"TPD_Q", 1621, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> TPD_MINQ{"TPD_MINQ", 1625, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZAKLZVLDANELR{"ZAKLZVLDANELR", 1629, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DANSRAZKOULR{"DANSRAZKOULR", 1633, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> STRAVNESOUBEH{"STRAVNESOUBEH", 1637, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> TPD_NASLQ{"TPD_NASLQ", 1641, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VZDOHODYPRACEZEM{"VZDOHODYPRACEZEM", 1645, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> MATERSKAPONAR{"MATERSKAPONAR", 1649, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NEMOCPONAR{"NEMOCPONAR", 1650, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> OCRPONAR{"OCRPONAR", 1651, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> OCRPONARNEPL{"OCRPONARNEPL", 1652, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> OTCOVSKAPONAR{"OTCOVSKAPONAR", 1653, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NEPLVOLNOPONAR{"NEPLVOLNOPONAR", 1654, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> ABSENCEPONAR{"ABSENCEPONAR", 1655, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> KOEFRIZIKPRACE{"KOEFRIZIKPRACE", 1656, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> HODRIZIKPRACE3DAZUD{"HODRIZIKPRACE3DAZUD", 1660, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VZSOCPOJSOUBEHRIZIKOVEZAM3{"VZSOCPOJSOUBEHRIZIKOVEZAM3", 1664, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> TYDENUVAZVMESMR{"TYDENUVAZVMESMR", 1668, 24, FieldType::Int16, 12, 1, 2};
inline constexpr FieldOf<FieldType::UInt8> OCRVYLOUC{"OCRVYLOUC", 1692, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NEMOCVYLOUC{"NEMOCVYLOUC", 1693, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ID_ZAM_HPP{"ID_ZAM_HPP", 1694, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VYMZAKLNEPCIN{"VYMZAKLNEPCIN", 1698, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ODSTUPNESOUBEH{"ODSTUPNESOUBEH", 1702, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> SLEVADPPZEM{"SLEVADPPZEM", 1706, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> HODDOHODYPRACEZEMVMES{"HODDOHODYPRACEZEMVMES", 1707, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> SLEVADPPZEMPOSLMES{"SLEVADPPZEMPOSLMES", 1711, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> OSOBASESLEVOUZEM{"OSOBASESLEVOUZEM", 1712, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NULOVAADRESAREZIDENTA{"NULOVAADRESAREZIDENTA", 1713, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> POZICEPRIHLASKYZAM{"POZICEPRIHLASKYZAM", 1714, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> X_REZ17_797A{"X_REZ17_797A", 1718, 616, FieldType::UInt8, 616, 1, 1};
inline constexpr FieldOf<FieldType::Text> TITULZA{"TITULZA", 2334, 16, FieldType::Text, 1, 0, 16};
inline constexpr FieldOf<FieldType::Int32> ZAKLZVLDANE{"ZAKLZVLDANE", 2350, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DANSRAZKOU{"DANSRAZKOU", 2354, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VZMALYROZSAH{"VZMALYROZSAH", 2358, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> PRIJEMSRAZDANSOUBEH{"PRIJEMSRAZDANSOUBEH", 2362, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> PRIJEMZALDANSOUBEH{"PRIJEMZALDANSOUBEH", 2366, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZVYSENIZAKLZPSOUBEH{"ZVYSENIZAKLZPSOUBEH", 2370, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> X_DOVKRACABSENCE{"X_DOVKRACABSENCE", 2374, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> PRIJEMPOSLMESSP{"PRIJEMPOSLMESSP", 2376, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VZZPPOSLMES{"VZZPPOSLMES", 2380, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOPLDOHODYPRACE{"DOPLDOHODYPRACE", 2384, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> SKUTPREDVYST{"SKUTPREDVYST", 2388, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> DNYOTCOVSKE{"DNYOTCOVSKE", 2392, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> NEZAPPRIJMYSOUB{"NEZAPPRIJMYSOUB", 2393, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> PRIJEMSRAZDAN{"PRIJEMSRAZDAN", 2397, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> ZTEZUJICIVLIVYISP{"ZTEZUJICIVLIVYISP", 2401, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> STUPENRIZENIISP{"STUPENRIZENIISP", 2402, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> VYMZAKLNP{"VYMZAKLNP", 2403, 56, FieldType::Int32, 14, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> PRUBEHPOJISTENI{"PRUBEHPOJISTENI", 2459, 33, FieldType::UInt8, 33, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ROCNIPRUMERLONSKY{"ROCNIPRUMERLONSKY", 2492, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOHODYODPRHODZEM{"DOHODYODPRHODZEM", 2496, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> POCMESVYPKONKDOLOZKY{"POCMESVYPKONKDOLOZKY", 2500, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int16> DOVCERPANI2020{"DOVCERPANI2020", 2501, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int16> DOVNAROKZAKON{"DOVNAROKZAKON", 2503, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Text> DRUHCINNOSTIPROCSSZS2{"DRUHCINNOSTIPROCSSZS2", 2505, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::UInt8> TYPZDRAVOTNIHOOMEZENI{"TYPZDRAVOTNIHOOMEZENI", 2508, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> DOVKRACABSENCEHOD{"DOVKRACABSENCEHOD", 2509, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOVKRACABSENCEHODVYP{"DOVKRACABSENCEHODVYP", 2513, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> KDTRVANIPP{"KDTRVANIPP", 2517, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Record> SLEVANADETI{"SLEVANADETI", 2518, 1380, FieldType::Record, 12, 1, 115};
inline constexpr FieldOf<FieldType::Int32> UTVARMES{"UTVARMES", 3898, 48, FieldType::Int32, 12, 1, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPZIVPOJ{"NEDANPRISPZIVPOJ", 3946, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Bool8> BANKROTSRAZETBONUS{"BANKROTSRAZETBONUS", 3950, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> FREEDAYSROCNAR{"FREEDAYSROCNAR", 3951, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> FREEDAYSNAROK{"FREEDAYSNAROK", 3952, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> FREEDAYSCERP{"FREEDAYSCERP", 3953, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> POBYTCRULICE{"POBYTCRULICE", 3954, 41, FieldType::Text, 1, 0, 41};
inline constexpr FieldOf<FieldType::Text> POBYTCRCISLOPOP{"POBYTCRCISLOPOP", 3995, 11, FieldType::Text, 1, 0, 11};
inline constexpr FieldOf<FieldType::Text> POBYTCRCISLOORI{"POBYTCRCISLOORI", 4006, 9, FieldType::Text, 1, 0, 9};
inline constexpr FieldOf<FieldType::Text> POBYTCROBEC{"POBYTCROBEC", 4015, 41, FieldType::Text, 1, 0, 41};
inline constexpr FieldOf<FieldType::Text> POBYTCRPSC{"POBYTCRPSC", 4056, 7, FieldType::Text, 1, 0, 7};
inline constexpr FieldOf<FieldType::UInt8> POJISTOVNAMES{"POJISTOVNAMES", 4063, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> RADEKPROSRAZKUVRATKYDANE{"RADEKPROSRAZKUVRATKYDANE", 4064, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> DICNEREZIDENT{"DICNEREZIDENT", 4065, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::UInt8> SICKDAYSNAROK{"SICKDAYSNAROK", 4086, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> X_SICKDAYSPROCNAHR{"X_SICKDAYSPROCNAHR", 4087, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> DELKAPRAXE{"DELKAPRAXE", 4089, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Bool8> VYPLATNILISTKYMAILEM{"VYPLATNILISTKYMAILEM", 4090, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> FU_KODMISTOVYKONUZUJOBCESMLOUVA{"FU_KODMISTOVYKONUZUJOBCESMLOUVA", 4091, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Record> SR{"SR", 4095, 11650, FieldType::Record, 50, 0, 233};
inline constexpr FieldOf<FieldType::Record> BANKROT{"BANKROT", 15745, 90, FieldType::Record, 1, 0, 90};
inline constexpr FieldOf<FieldType::Int32> IDZASTUPCE{"IDZASTUPCE", 15835, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> OBORVZDELANI{"OBORVZDELANI", 15839, 31, FieldType::Text, 1, 0, 31};
inline constexpr FieldOf<FieldType::Int32> HODCTVRTLETIMINQ{"HODCTVRTLETIMINQ", 15870, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> POJISTENMINMESMINUS1{"POJISTENMINMESMINUS1", 15874, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> POJISTENMINMESMINUS2{"POJISTENMINMESMINUS2", 15875, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Bool8> DOVNARIZENA{"DOVNARIZENA", 15876, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ZAKLZVLDANDPPSOUBEH{"ZAKLZVLDANDPPSOUBEH", 15877, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VZSOCPOJSOUBEHHASIC{"VZSOCPOJSOUBEHHASIC", 15881, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> VZSOCPOJSOUBEHSLEVA{"VZSOCPOJSOUBEHSLEVA", 15885, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZAKLSRAZDANEM66SOUBEH{"ZAKLSRAZDANEM66SOUBEH", 15889, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Bool8> DOCASNAOCHRANACIZINEC{"DOCASNAOCHRANACIZINEC", 15893, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> PUVOSCIS{"PUVOSCIS", 15894, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Char> TYPDICNEREZIDENT{"TYPDICNEREZIDENT", 15898, 1, FieldType::Char, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> VZSOCPOJSOUBEHRIZIKOVEZAM{"VZSOCPOJSOUBEHRIZIKOVEZAM", 15899, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> ZKRATKAZAM{"ZKRATKAZAM", 15903, 11, FieldType::Text, 1, 0, 11};
inline constexpr FieldOf<FieldType::Int32> SICKDAYSNAROKHOD{"SICKDAYSNAROKHOD", 15914, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> SICKDAYSCERPHOD{"SICKDAYSCERPHOD", 15918, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEDANPRISPZIVPOJMES{"NEDANPRISPZIVPOJMES", 15922, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> POCMESODSTUPNESOUB{"POCMESODSTUPNESOUB", 15926, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PLATIZP{"PLATIZP", 15927, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Record> NAHRPRACVOLNOAKCEDETI{"NAHRPRACVOLNOAKCEDETI", 15928, 42, FieldType::Record, 7, 1, 6};
inline constexpr FieldOf<FieldType::Int32> DOVABSENCEHOD{"DOVABSENCEHOD", 15970, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> PRUMZPNASLQ{"PRUMZPNASLQ", 15974, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> VYPOCNAROKDUCH{"VYPOCNAROKDUCH", 15978, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Bool8> PP_SMLOD2024{"PP_SMLOD2024", 15982, 5, FieldType::Bool8, 5, 1, 1};
inline constexpr FieldOf<FieldType::UInt8> SPECPRACPOMMINMES{"SPECPRACPOMMINMES", 15987, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Char> XDRUHCINNOSTIPROCSSZ{"XDRUHCINNOSTIPROCSSZ", 15988, 1, FieldType::Char, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> MZDZAKLADDALSIMES{"MZDZAKLADDALSIMES", 15989, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> TARIFTRIDADALSIMES{"TARIFTRIDADALSIMES", 15993, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> TARIFSTDALSIMES{"TARIFSTDALSIMES", 15994, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> PROFESEDALSIMES{"PROFESEDALSIMES", 15995, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> MZDSOUSTDALSIMES{"MZDSOUSTDALSIMES", 15999, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> ODPRACHODKONTO{"ODPRACHODKONTO", 16000, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> NEODPRACHODKONTO{"NEODPRACHODKONTO", 16004, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> STANOVENYFONDPD{"STANOVENYFONDPD", 16008, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Char> LONIROCNIUCASTDP{"LONIROCNIUCASTDP", 16012, 12, FieldType::Char, 12, 1, 1};
inline constexpr FieldOf<FieldType::Record> POLEVOOBDODDO{"POLEVOOBDODDO", 16024, 36, FieldType::Record, 6, 1, 6};
inline constexpr FieldOf<FieldType::Bool8> PRISPRIZIKKAT3{"PRISPRIZIKKAT3", 16060, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Char> PREDLONIROCNIUCASTDP{"PREDLONIROCNIUCASTDP", 16061, 12, FieldType::Char, 12, 1, 1};
inline constexpr FieldOf<FieldType::UInt8> X_NAPLNENELPLROCUCDP{"X_NAPLNENELPLROCUCDP", 16073, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> DANBEZODSTUPNEHO{"DANBEZODSTUPNEHO", 16074, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> REZERVA{"REZERVA", 16078, 298, FieldType::UInt8, 298, 1, 1};
inline constexpr FieldOf<FieldType::Reference> DATAKMENE2{"DATAKMENE2", 16376, 4, FieldType::Reference, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> REZPOSLBYTEKMEN{"REZPOSLBYTEKMEN", 16380, 1, FieldType::UInt8, 1, 0, 1};
// Day, month and year fields stored side by side (xxxD, xxxM, xxxR) read
// together as one date; these overlays are not part of the tiling below.
inline constexpr FieldOf<FieldType::Date> NAROZEN{"NAROZEN", 50, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> NASTUP{"NASTUP", 80, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> VSTUP{"VSTUP", 129, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> VYSTUP{"VYSTUP", 136, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> DUCHOD{"DUCHOD", 336, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> NAROK{"NAROK", 448, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> PREDNAST{"PREDNAST", 483, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> PREDVYST{"PREDVYST", 487, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field kFields[] = {
    JM, REZ_IDXY_KMENN, FPOS, VFPOS, MZLPOSPRVNINENULMES, HFPOS,
    MESP, UTVAR, OSCIS, JMENOIDX, NAROZEND, NAROZENM,
    NAROZENR, PRACSTAV, KATZPRAC, KALENDAR, X_REZ17_01A, MISTOVYPLATY,
    POJISTOVNA, STREDZUCT, PRACPOMER, EINDIKACEZRUSENEVETY, ID_ZAM, SOUBEH,
    REZ_IDXY_KMENY, RODSTAV, POHLAVI, CIZINEC, NASTUPD, NASTUPM,
    NASTUPR, NAVAZUJICIPP, SPECPRACPOM, SOUBEHOSCIS_ID, ZPS_HOD, ZPS_HOD2,
    TARIFTRIDA, TARIFST, MZDSOUST, KALENDARIN, SKUTUVAZEK, ZAKONUVAZEK,
    KZAM, SKLADBAMZD, PROFESE, JKP, VZDELANI, POSTAVENIICSE,
    VEDOUCI, ZAMSTSPRAVY, LAU1, VSTUPD, VSTUPM, VSTUPR,
    VYBERCIROH, ROH, TYPZAMSP, VYSTUPD, VYSTUPM, VYSTUPR,
    DUVVYSTUPU, PREVDOV, VYSTMES, ZALOHA, ZALOHAVYPL, MZDZAKLAD,
    OSOHOD, INDIKACEPPSOUB, PREMMESPROC, PREMMESOBD, PREMMESZAKLAD, PREMMESKOD,
    PRESCASSAZBA, SKUTDENUVAZ, X_PREMCASSAZBA, PREMCASTYPSAZ, PREMCASKOD, PP20COD2024,
    PP21COD2024, PREMCASTYPSAZII, PREMCASKODII, DANZAKLAD, DANZALOHA, SLUZAUTO,
    UPLATNENISLEVY, NEZAPLACHOD, SLEVAINVAL, SLEVAVICEDETI, INVALIDITA, KCSBYT,
    KCSPALIVO, INDIKZAVEDMINMES, VYZOSEXISTMIN, DANSLEVADETI, DANBONUS, STUPENINVALISP,
    PDNYNEMOC, HODNSTRAVENKY, PREMMESPROC2, PREMMESOBD2, PREMMESZAKLAD2, PREMMESKOD2,
    HODCTVRTLETI, FONDPD_Q, PREDCHCIN, DNYCTVRTLETI, HRUBAMZDACTVRTLETI, PRUMZP,
    HRUBAMZDAIQ, HRUBAMZDAIIQ, HRUBAMZDAIIIQ, HRUBAMZDAIVQ, PREDCHSPECCIN, KDNYPRUMNP,
    STATUTARZAST, PRODLRO_M, PRODLRO_R, ODPRACDNYREN, DOHODYODPRHOD, ZPS1_OD,
    SICKDAYSCERP, DOVDODATKOVAHOD, DOVNAROKKATDOV7, DOVZUSTAT2020, NEDANPRISPPDPMES, ZUSTDOVPOMDHOD,
    DOVPREVODHOD, DOVUPRAVAHOD, KATPRODOV, DENNIUVAZ, ZUSTATMATDOV, MZLPOSMINROK,
    DUCHODCEROK, ROCNINAROKDOV, DUCHODCE, DUCHODD, DUCHODM, DUCHODR,
    HODPRESCROK, KDNYNEMOC, PRIJEMPOSLMESZP, NEPLACNEM, KATZUCT, VYKONZUCT,
    AKCE, DATUMNARPOSLDITETE, ZALOHANAUCET, DLOUHANEPRIT, RODNEJMENO, MISTONAR,
    STOBCANSTVI, MZDPRODUCHOD, KDNYPOJISTENI, KDNYVYLOUCDOBY, MZDPOSKONCENIPP, STRAVENKOVYPAUSAL,
    UPRAVAZAKLNEZABAVITELNECASTKY, POJISTOVNAROK, KDNYVYLOUCDOBYMD, NAROKD, NAROKM, NAROKR,
    KDNYPOJPONAROKU, KDNYNEMPONAROKU, KDNYNEPLPONAROKU, ROCNIUCASTDP, SRAZITPOJISTNESOC, SRAZITZDRAVPOJ,
    POJISTOVNAMINMES, DOPOCETZP, ZDANPRIJEM, POJISTNE, PREDNASTD, PREDNASTM,
    PREDNASTR, PREDVYSTD, PREDVYSTM, PREDVYSTR, PRISPZIVPOJ, ZPS_HODNADUV,
    ZPS_HODNADUV2, MESODESLANIEL, PRIJMENI, KRESTNI, STATNAR, JMHZDATREG,
    JMHZDATODHL, POZNAMKA, ADRESAULICE, ADRESACISLO, ADRESAOBEC, EINDIKACEKONTROLY,
    OSTPRIJEMSOUBEH, ZAKLZDRPOJSOUBEH, ZAKLZPPRACSOUBEH, ZAKLZPORGSOUBEH, ZAKLSOCPOJSOUBEH, PREMCASSAZBA,
    AUTOSOUBEH, POJISTENMES, POJISTENMINMES, ZVYSZAKLDANSOUBEH, KODNEMOCI, PRUMZPMINQ,
    KALPOS, ZUCTOVANO, DANSLEVAPOPL, MD_OD, XPRISPOSPROS, KONECSTUDIA,
    ADRESASTAT, UCHAZECUP, DUCHODCEMINMES, ZDRAVPOJSOUBEHY, ZAKLZVLDANSOUBEH, FONDHODROK,
    STUDUJICI, REZIDENT, STUDUJICIMINMES, VZSOCPOJ, VZZDRPOJ, MD_DO,
    PPOS, STUPNICEPT, ZACRD, KONRD, DATUMPOSLZMENYPROMZVH, PPBITDOMZVH,
    SOCPOJSOUBEHY, SOCPOJSOUBEHORG, ZPS1_DO, ZPS2_OD, ZPS2_DO, ZADAL,
    IDPROOPAKPOMER, OVOCNARSLEVAMES, ODMSTATSOUBEH, PREMCASSAZBAII, POJISTNEZAMNEC, INVALDUCHPOBIRANOD,
    SLEVAMES, STUDENTMES, X_DOVNADZAKNAROKMINROKHOD, DNYNEODPRACRD, VZSPPOSLMES, KONPOBRP,
    PREDCHVSTUP, DATUMPRIHLSP, POJISTENMINMESMINUS3, ZDRAVPOJSOUBEHORG, NEMPOSLDEN, ADRESACISLOORIENTACNI,
    MZLPOSNENUL_A, MZLPOSMINROK_A, IDNASLEDNY, POCETVYCHOVANYCHDETI, SKUPZAM, PRUMKONTOPD,
    STALAMZDAMES, KONTOPD_OD, KONTOPD_DO, DATUMVYPOVEDI, VZDOHODYCINNZP, VZDOHODYPRACE,
    REGISTRACESLEVASP, PP, SOUBEHID, HODDOHODYPRACEVMES, DOVZUSTPREDCHROKYHOD, NAROKDOVPOMDPRISTIROKHOD,
    ZUCTSRAZDAN, AKTDOHODAODPRHOD, NEDANPRISPPDP, X_ZUSTDOV2020POMDPRISTIROK, OCRPOSLDEN, RODNECIS1,
    RODNECIS2, CISPROZP1, CISPROZP2, ODHLAS122024, INDZMENYONZ, POZADOVANEVZDELANI,
    MESUPRAVAZAKLNEZABAVITELNECASTKY, ADRESAPSC, NEVYLOUCDNYMD, HRUBAMZDAPROROCNIPRUMER, ODPRHODPROROCNIPRUMER, SUMATYDUVAZ,
    SUMAODPRHOD, SUMAVZNASP, SLEVAPOJ, DUVODSLEVAPOJ, UPLATNITSLEVUSP_OD, UPLATNITSLEVUSP_DO,
    NAHRADYSOUBEH, SUMAODPRDOBY, SKUTVYSTUP, TYDENUVAZVMES, TPD, DOVHODODPRAC,
    DOVNAROKHOD, DOVCERPANIHOD, DOVHODNEODPRAC, DOVCERPANILONSKEHOD, MZLPOSPREDLONI, MZLPOSPREDLONI_A,
    TITUL, DPCODPRHODVMES, ROCNARDOVVMES, BENEFITY, NEDANPRISPPPRIP, NEDANPRISPDPSPOR,
    NEDANPRISPDIP, NEDANPRISPPPOJ, NAHRPRACVOLNOAKCEDETI_HOD, BENEFITYZDRAV, JMHZIDREG, JMHZIDODHL,
    JMHZOIC, XJMHZIDPPV, NEDANPRISPPPRIPMES, NEDANPRISPDPSPORMES, NEDANPRISPDIPMES, NEDANPRISPPPOJMES,
    TPD_Q, TPD_MINQ, ZAKLZVLDANELR, DANSRAZKOULR, STRAVNESOUBEH, TPD_NASLQ,
    VZDOHODYPRACEZEM, MATERSKAPONAR, NEMOCPONAR, OCRPONAR, OCRPONARNEPL, OTCOVSKAPONAR,
    NEPLVOLNOPONAR, ABSENCEPONAR, KOEFRIZIKPRACE, HODRIZIKPRACE3DAZUD, VZSOCPOJSOUBEHRIZIKOVEZAM3, TYDENUVAZVMESMR,
    OCRVYLOUC, NEMOCVYLOUC, ID_ZAM_HPP, VYMZAKLNEPCIN, ODSTUPNESOUBEH, SLEVADPPZEM,
    HODDOHODYPRACEZEMVMES, SLEVADPPZEMPOSLMES, OSOBASESLEVOUZEM, NULOVAADRESAREZIDENTA, POZICEPRIHLASKYZAM, X_REZ17_797A,
    TITULZA, ZAKLZVLDANE, DANSRAZKOU, VZMALYROZSAH, PRIJEMSRAZDANSOUBEH, PRIJEMZALDANSOUBEH,
    ZVYSENIZAKLZPSOUBEH, X_DOVKRACABSENCE, PRIJEMPOSLMESSP, VZZPPOSLMES, DOPLDOHODYPRACE, SKUTPREDVYST,
    DNYOTCOVSKE, NEZAPPRIJMYSOUB, PRIJEMSRAZDAN, ZTEZUJICIVLIVYISP, STUPENRIZENIISP, VYMZAKLNP,
    PRUBEHPOJISTENI, ROCNIPRUMERLONSKY, DOHODYODPRHODZEM, POCMESVYPKONKDOLOZKY, DOVCERPANI2020, DOVNAROKZAKON,
    DRUHCINNOSTIPROCSSZS2, TYPZDRAVOTNIHOOMEZENI, DOVKRACABSENCEHOD, DOVKRACABSENCEHODVYP, KDTRVANIPP, SLEVANADETI,
    UTVARMES, NEDANPRISPZIVPOJ, BANKROTSRAZETBONUS, FREEDAYSROCNAR, FREEDAYSNAROK, FREEDAYSCERP,
    POBYTCRULICE, POBYTCRCISLOPOP, POBYTCRCISLOORI, POBYTCROBEC, POBYTCRPSC, POJISTOVNAMES,
    RADEKPROSRAZKUVRATKYDANE, DICNEREZIDENT, SICKDAYSNAROK, X_SICKDAYSPROCNAHR, DELKAPRAXE, VYPLATNILISTKYMAILEM,
    FU_KODMISTOVYKONUZUJOBCESMLOUVA, SR, BANKROT, IDZASTUPCE, OBORVZDELANI, HODCTVRTLETIMINQ,
    POJISTENMINMESMINUS1, POJISTENMINMESMINUS2, DOVNARIZENA, ZAKLZVLDANDPPSOUBEH, VZSOCPOJSOUBEHHASIC, VZSOCPOJSOUBEHSLEVA,
    ZAKLSRAZDANEM66SOUBEH, DOCASNAOCHRANACIZINEC, PUVOSCIS, TYPDICNEREZIDENT, VZSOCPOJSOUBEHRIZIKOVEZAM, ZKRATKAZAM,
    SICKDAYSNAROKHOD, SICKDAYSCERPHOD, NEDANPRISPZIVPOJMES, POCMESODSTUPNESOUB, PLATIZP, NAHRPRACVOLNOAKCEDETI,
    DOVABSENCEHOD, PRUMZPNASLQ, VYPOCNAROKDUCH, PP_SMLOD2024, SPECPRACPOMMINMES, XDRUHCINNOSTIPROCSSZ,
    MZDZAKLADDALSIMES, TARIFTRIDADALSIMES, TARIFSTDALSIMES, PROFESEDALSIMES, MZDSOUSTDALSIMES, ODPRACHODKONTO,
    NEODPRACHODKONTO, STANOVENYFONDPD, LONIROCNIUCASTDP, POLEVOOBDODDO, PRISPRIZIKKAT3, PREDLONIROCNIUCASTDP,
    X_NAPLNENELPLROCUCDP, DANBEZODSTUPNEHO, REZERVA, DATAKMENE2, REZPOSLBYTEKMEN,
};
}  // namespace kmen

// The companion record of MZ_KMEN2.DTA (VETAKMENOVYCHUDAJUPRACOVNIKA2).
namespace kmen2 {
inline constexpr std::size_t kSize = 16013;
inline constexpr FieldOf<FieldType::Label> JM{"JM", 0, 13, FieldType::Label, 1, 0, 13};
inline constexpr FieldOf<FieldType::Int32> INDEXPRACOVNIKA{"INDEXPRACOVNIKA", 0, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> DUVODTRHPRACE{"DUVODTRHPRACE", 4, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::Text> DRUHPRACOPRAV{"DRUHPRACOPRAV", 7, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Text> VYDALAPOBOCKAUP{"VYDALAPOBOCKAUP", 9, 4, FieldType::Text, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> IDENTPRACOPR{"IDENTPRACOPR", 13, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Date> TRVANIOPRAVNENIOD{"TRVANIOPRAVNENIOD", 34, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> TRVANIOPRAVNENIDO{"TRVANIOPRAVNENIDO", 38, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Bool8> VOLNYPRISTUPTRH{"VOLNYPRISTUPTRH", 42, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> PRACOVNIREZIM{"PRACOVNIREZIM", 43, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Text> PRACEPREVAZNE{"PRACEPREVAZNE", 45, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Bool8> STAROBNIDUCHODSNIZENYVEK{"STAROBNIDUCHODSNIZENYVEK", 47, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Date> PLATNOSTZMENYKODUSTATU{"PLATNOSTZMENYKODUSTATU", 48, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> KODSTATUREZIDENSTVI{"KODSTATUREZIDENSTVI", 52, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::Bool8> CIZIPRAVNIPREDPIS{"CIZIPRAVNIPREDPIS", 55, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> KODSTATCIZINEC{"KODSTATCIZINEC", 56, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::Text> JINYDUCHOD1{"JINYDUCHOD1", 59, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Date> JINYDUCHOD1OD{"JINYDUCHOD1OD", 61, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> XJINYDUCHOD2{"XJINYDUCHOD2", 65, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Date> XJINYDUCHOD2OD{"XJINYDUCHOD2OD", 67, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> XJINYDUCHOD3{"XJINYDUCHOD3", 71, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Date> DATUMPREDREGISTRACE{"DATUMPREDREGISTRACE", 73, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> DOKLADTYP{"DOKLADTYP", 77, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::Text> DOKLADCISLO{"DOKLADCISLO", 80, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Text> DOKLADORGANVYDAL{"DOKLADORGANVYDAL", 101, 101, FieldType::Text, 1, 0, 101};
inline constexpr FieldOf<FieldType::Text> DOKLADSTAT{"DOKLADSTAT", 202, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::Text> POSTAVENIVZAM{"POSTAVENIVZAM", 205, 6, FieldType::Text, 1, 0, 6};
inline constexpr FieldOf<FieldType::Int32> FU_KODMISTOVYKONUZUJOBCESKUTECNE{"FU_KODMISTOVYKONUZUJOBCESKUTECNE", 211, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> PRIJMENIVO{"PRIJMENIVO", 215, 29, FieldType::Text, 1, 0, 29};
inline constexpr FieldOf<FieldType::Text> KRESTNIVO{"KRESTNIVO", 244, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Text> RODNECIS1VO{"RODNECIS1VO", 265, 7, FieldType::Text, 1, 0, 7};
inline constexpr FieldOf<FieldType::Text> RODNECIS2VO{"RODNECIS2VO", 272, 5, FieldType::Text, 1, 0, 5};
inline constexpr FieldOf<FieldType::Date> DATNARVO{"DATNARVO", 277, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Bool8> JEZTPVO{"JEZTPVO", 281, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Bool8> JEVO{"JEVO", 282, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> TYPPVO{"TYPPVO", 283, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Text> KATRIZIKA{"KATRIZIKA", 285, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Text> ZADOSTAPZ{"ZADOSTAPZ", 287, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Text> BLIZURCPPV{"BLIZURCPPV", 289, 2, FieldType::Text, 1, 0, 2};
inline constexpr FieldOf<FieldType::Bool8> JEDOCASNEPRIDELENI{"JEDOCASNEPRIDELENI", 291, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPICO1{"UZIVATELDPICO1", 292, 9, FieldType::Text, 1, 0, 9};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPICO2{"UZIVATELDPICO2", 301, 9, FieldType::Text, 1, 0, 9};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPRC1{"UZIVATELDPRC1", 310, 11, FieldType::Text, 1, 0, 11};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPRC2{"UZIVATELDPRC2", 321, 11, FieldType::Text, 1, 0, 11};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPSTAT1{"UZIVATELDPSTAT1", 332, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPSTAT2{"UZIVATELDPSTAT2", 335, 3, FieldType::Text, 1, 0, 3};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPREGCIS1{"UZIVATELDPREGCIS1", 338, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPREGCIS2{"UZIVATELDPREGCIS2", 359, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPNAZEV1{"UZIVATELDPNAZEV1", 380, 31, FieldType::Text, 1, 0, 31};
inline constexpr FieldOf<FieldType::Text> UZIVATELDPNAZEV2{"UZIVATELDPNAZEV2", 411, 31, FieldType::Text, 1, 0, 31};
inline constexpr FieldOf<FieldType::Bool8> JEDOCASNEPRIDELENIMESA{"JEDOCASNEPRIDELENIMESA", 442, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Bool8> JEDOCASNEPRIDELENIMESB{"JEDOCASNEPRIDELENIMESB", 443, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Text> GUIDPREDREGISTRACE{"GUIDPREDREGISTRACE", 444, 43, FieldType::Text, 1, 0, 43};
inline constexpr FieldOf<FieldType::Text> GUIDJMHZSOUHRN{"GUIDJMHZSOUHRN", 487, 43, FieldType::Text, 1, 0, 43};
inline constexpr FieldOf<FieldType::Text> JMHZIDPPV{"JMHZIDPPV", 530, 23, FieldType::Text, 1, 0, 23};
inline constexpr FieldOf<FieldType::UInt8> REZERVA{"REZERVA", 553, 15457, FieldType::UInt8, 15457, 1, 1};
inline constexpr FieldOf<FieldType::UInt16> FPOS{"FPOS", 16010, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> REZPOSLBYTEKMEN2{"REZPOSLBYTEKMEN2", 16012, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field kFields[] = {
    JM, INDEXPRACOVNIKA, DUVODTRHPRACE, DRUHPRACOPRAV, VYDALAPOBOCKAUP, IDENTPRACOPR,
    TRVANIOPRAVNENIOD, TRVANIOPRAVNENIDO, VOLNYPRISTUPTRH, PRACOVNIREZIM, PRACEPREVAZNE, STAROBNIDUCHODSNIZENYVEK,
    PLATNOSTZMENYKODUSTATU, KODSTATUREZIDENSTVI, CIZIPRAVNIPREDPIS, KODSTATCIZINEC, JINYDUCHOD1, JINYDUCHOD1OD,
    XJINYDUCHOD2, XJINYDUCHOD2OD, XJINYDUCHOD3, DATUMPREDREGISTRACE, DOKLADTYP, DOKLADCISLO,
    DOKLADORGANVYDAL, DOKLADSTAT, POSTAVENIVZAM, FU_KODMISTOVYKONUZUJOBCESKUTECNE, PRIJMENIVO, KRESTNIVO,
    RODNECIS1VO, RODNECIS2VO, DATNARVO, JEZTPVO, JEVO, TYPPVO,
    KATRIZIKA, ZADOSTAPZ, BLIZURCPPV, JEDOCASNEPRIDELENI, UZIVATELDPICO1, UZIVATELDPICO2,
    UZIVATELDPRC1, UZIVATELDPRC2, UZIVATELDPSTAT1, UZIVATELDPSTAT2, UZIVATELDPREGCIS1, UZIVATELDPREGCIS2,
    UZIVATELDPNAZEV1, UZIVATELDPNAZEV2, JEDOCASNEPRIDELENIMESA, JEDOCASNEPRIDELENIMESB, GUIDPREDREGISTRACE, GUIDJMHZSOUHRN,
    JMHZIDPPV, REZERVA, FPOS, REZPOSLBYTEKMEN2,
};
}  // namespace kmen2

// TKMENPPREC: one standing wage item of kmen::PP.
namespace pp_row {
inline constexpr std::size_t kSize = 6;
inline constexpr FieldOf<FieldType::UInt8> DRUH{"DRUH", 0, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> TYPSAZ{"TYPSAZ", 1, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> SAZBA{"SAZBA", 2, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field kFields[] = {
    DRUH, TYPSAZ, SAZBA,
};
}  // namespace pp_row

// TRADEKSLEVANADETI: one child-rebate row of kmen::SLEVANADETI.
namespace sleva_row {
inline constexpr std::size_t kSize = 115;
inline constexpr FieldOf<FieldType::Text> RODCIS1{"RODCIS1", 0, 7, FieldType::Text, 1, 0, 7};
inline constexpr FieldOf<FieldType::Text> RODCIS2{"RODCIS2", 7, 5, FieldType::Text, 1, 0, 5};
inline constexpr FieldOf<FieldType::Text> KRESTNI{"KRESTNI", 12, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Text> PRIJMENI{"PRIJMENI", 33, 29, FieldType::Text, 1, 0, 29};
inline constexpr FieldOf<FieldType::UInt16> ODROK{"ODROK", 62, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> ODMES{"ODMES", 64, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> DOROK{"DOROK", 65, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> DOMES{"DOMES", 67, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> XZTPP{"XZTPP", 68, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Char> MESVYSEDANZVYH{"MESVYSEDANZVYH", 69, 14, FieldType::Char, 14, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> ZTPP{"ZTPP", 83, 14, FieldType::UInt8, 14, 0, 1};
inline constexpr FieldOf<FieldType::Date> DATUMNAR{"DATUMNAR", 97, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt8> REZARR{"REZARR", 101, 14, FieldType::UInt8, 14, 0, 1};
inline constexpr Field kFields[] = {
    RODCIS1, RODCIS2, KRESTNI, PRIJMENI, ODROK, ODMES,
    DOROK, DOMES, XZTPP, MESVYSEDANZVYH, ZTPP, DATUMNAR,
    REZARR,
};
}  // namespace sleva_row

// TKMENRADEKSRAZKY: one deduction row of kmen::SR.
namespace sr_row {
inline constexpr std::size_t kSize = 233;
inline constexpr FieldOf<FieldType::UInt8> PORADI{"PORADI", 0, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> DRUH{"DRUH", 1, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int16> PRIJEMCE{"PRIJEMCE", 2, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> ZAPIS{"ZAPIS", 4, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> PENUSTAV{"PENUSTAV", 5, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> SAZBA{"SAZBA", 9, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZUSTATEK{"ZUSTATEK", 13, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOSUDUHRAZENO{"DOSUDUHRAZENO", 17, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DEPONOVANO{"DEPONOVANO", 21, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> DATUMDORUCENI{"DATUMDORUCENI", 25, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> CISDOKL{"CISDOKL", 29, 51, FieldType::Text, 1, 0, 51};
inline constexpr FieldOf<FieldType::Text> DOPLNENI{"DOPLNENI", 80, 51, FieldType::Text, 1, 0, 51};
inline constexpr FieldOf<FieldType::Text> POZNAMKA{"POZNAMKA", 131, 91, FieldType::Text, 1, 0, 91};
inline constexpr FieldOf<FieldType::UInt8> CISLORADKU{"CISLORADKU", 222, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> NAHRNAKLADU{"NAHRNAKLADU", 223, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Bool8> BEZNARIZENI{"BEZNARIZENI", 224, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> REZERVA{"REZERVA", 225, 8, FieldType::UInt8, 8, 1, 1};
inline constexpr Field kFields[] = {
    PORADI, DRUH, PRIJEMCE, ZAPIS, PENUSTAV, SAZBA,
    ZUSTATEK, DOSUDUHRAZENO, DEPONOVANO, DATUMDORUCENI, CISDOKL, DOPLNENI,
    POZNAMKA, CISLORADKU, NAHRNAKLADU, BEZNARIZENI, REZERVA,
};
}  // namespace sr_row

// TKMENBANKROT: the deduction in insolvency, kmen::BANKROT.
namespace bankrot {
inline constexpr std::size_t kSize = 90;
inline constexpr FieldOf<FieldType::Date> ZACATEK{"ZACATEK", 0, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int16> PRIJEMCE{"PRIJEMCE", 4, 2, FieldType::Int16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> ZAPIS{"ZAPIS", 6, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Int32> PENUSTAV{"PENUSTAV", 7, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> SAZBA{"SAZBA", 11, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DLUH{"DLUH", 15, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOSUDUHRAZENO{"DOSUDUHRAZENO", 19, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> CISDOKL{"CISDOKL", 23, 51, FieldType::Text, 1, 0, 51};
inline constexpr FieldOf<FieldType::Int32> DEPONOVANO{"DEPONOVANO", 74, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> VYDAJEIS{"VYDAJEIS", 78, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::UInt8> REZERVA{"REZERVA", 80, 10, FieldType::UInt8, 10, 1, 1};
inline constexpr Field kFields[] = {
    ZACATEK, PRIJEMCE, ZAPIS, PENUSTAV, SAZBA, DLUH,
    DOSUDUHRAZENO, CISDOKL, DEPONOVANO, VYDAJEIS, REZERVA,
};
}  // namespace bankrot

// TNAHRPRACVOLNOAKCEDETI: one dated amount of kmen::NAHRPRACVOLNOAKCEDETI.
namespace nahr_row {
inline constexpr std::size_t kSize = 6;
inline constexpr FieldOf<FieldType::Date> DATUM{"DATUM", 0, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::UInt16> KC{"KC", 4, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field kFields[] = {
    DATUM, KC,
};
}  // namespace nahr_row

// TVOOBDODDO: one balancing period of kmen::POLEVOOBDODDO.
namespace vo_row {
inline constexpr std::size_t kSize = 6;
inline constexpr FieldOf<FieldType::Period> ODOBD{"ODOBD", 0, 3, FieldType::Period, 1, 0, 3};
inline constexpr FieldOf<FieldType::Period> DOOBD{"DOOBD", 3, 3, FieldType::Period, 1, 0, 3};
inline constexpr Field kFields[] = {
    ODOBD, DOOBD,
};
}  // namespace vo_row

static_assert(kmen::REZPOSLBYTEKMEN.offset + 1 == kmen::kSize);
static_assert(kmen2::REZPOSLBYTEKMEN2.offset + 1 == kmen2::kSize);
static_assert(kmen::SR.elem == sr_row::kSize && kmen::SLEVANADETI.elem == sleva_row::kSize);
static_assert(kmen::BANKROT.width == bankrot::kSize && kmen::PP.elem == pp_row::kSize);

}  // namespace pel::master
