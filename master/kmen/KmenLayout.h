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
    if (index < first || index > last()) {
      throw core::RangeError("Index mimo rozsah pole " + std::string(name));
    }
    return offset + static_cast<std::size_t>(index - first) * elem;
  }
  // Characters a text element holds.
  [[nodiscard]] constexpr std::size_t capacity() const { return elem > 0 ? elem - 1u : 0u; }
};

// A field of one row of an array of records (or of a nested record, index
// ignored), as a field of the whole record.
[[nodiscard]] constexpr Field Member(const Field& rows, int index, const Field& member) {
  Field f = member;
  f.offset = static_cast<std::uint16_t>(rows.at(index) + member.offset);
  return f;
}

// The master record of MZ_KMEN.DTA (VETAKMENOVYCHUDAJUPRACOVNIKA).
namespace kmen {
inline constexpr std::size_t kSize = 16381;
inline constexpr Field JM{"JM", 0, 13, FieldType::Label, 1, 0, 13};
inline constexpr Field REZ_IDXY_KMENN{"REZ_IDXY_KMENN", 0, 8, FieldType::Int32, 2, 1, 4};
inline constexpr Field FPOS{"FPOS", 8, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field VFPOS{"VFPOS", 10, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field MZLPOSPRVNINENULMES{"MZLPOSPRVNINENULMES", 14, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field HFPOS{"HFPOS", 18, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field MESP{"MESP", 20, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field UTVAR{"UTVAR", 21, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field OSCIS{"OSCIS", 25, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field JMENOIDX{"JMENOIDX", 29, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field NAROZEND{"NAROZEND", 50, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NAROZENM{"NAROZENM", 51, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NAROZENR{"NAROZENR", 52, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field PRACSTAV{"PRACSTAV", 54, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field KATZPRAC{"KATZPRAC", 55, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field KALENDAR{"KALENDAR", 56, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field X_REZ17_01A{"X_REZ17_01A", 57, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field MISTOVYPLATY{"MISTOVYPLATY", 58, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field POJISTOVNA{"POJISTOVNA", 62, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field STREDZUCT{"STREDZUCT", 63, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PRACPOMER{"PRACPOMER", 67, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field EINDIKACEZRUSENEVETY{"EINDIKACEZRUSENEVETY", 68, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ID_ZAM{"ID_ZAM", 69, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SOUBEH{"SOUBEH", 73, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field REZ_IDXY_KMENY{"REZ_IDXY_KMENY", 74, 3, FieldType::UInt8, 3, 1, 1};
inline constexpr Field RODSTAV{"RODSTAV", 77, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field POHLAVI{"POHLAVI", 78, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field CIZINEC{"CIZINEC", 79, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NASTUPD{"NASTUPD", 80, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NASTUPM{"NASTUPM", 81, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NASTUPR{"NASTUPR", 82, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field NAVAZUJICIPP{"NAVAZUJICIPP", 84, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field SPECPRACPOM{"SPECPRACPOM", 85, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field SOUBEHOSCIS_ID{"SOUBEHOSCIS_ID", 86, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZPS_HOD{"ZPS_HOD", 90, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZPS_HOD2{"ZPS_HOD2", 94, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field TARIFTRIDA{"TARIFTRIDA", 98, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field TARIFST{"TARIFST", 99, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field MZDSOUST{"MZDSOUST", 100, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field KALENDARIN{"KALENDARIN", 101, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field SKUTUVAZEK{"SKUTUVAZEK", 102, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field ZAKONUVAZEK{"ZAKONUVAZEK", 104, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field KZAM{"KZAM", 106, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SKLADBAMZD{"SKLADBAMZD", 110, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PROFESE{"PROFESE", 111, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field JKP{"JKP", 115, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field VZDELANI{"VZDELANI", 117, 1, FieldType::Char, 1, 0, 1};
inline constexpr Field POSTAVENIICSE{"POSTAVENIICSE", 118, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field VEDOUCI{"VEDOUCI", 120, 1, FieldType::Char, 1, 0, 1};
inline constexpr Field ZAMSTSPRAVY{"ZAMSTSPRAVY", 121, 1, FieldType::Char, 1, 0, 1};
inline constexpr Field LAU1{"LAU1", 122, 7, FieldType::Text, 1, 0, 7};
inline constexpr Field VSTUPD{"VSTUPD", 129, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VSTUPM{"VSTUPM", 130, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VSTUPR{"VSTUPR", 131, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field VYBERCIROH{"VYBERCIROH", 133, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ROH{"ROH", 134, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field TYPZAMSP{"TYPZAMSP", 135, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VYSTUPD{"VYSTUPD", 136, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VYSTUPM{"VYSTUPM", 137, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VYSTUPR{"VYSTUPR", 138, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field DUVVYSTUPU{"DUVVYSTUPU", 140, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREVDOV{"PREVDOV", 141, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VYSTMES{"VYSTMES", 142, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ZALOHA{"ZALOHA", 143, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZALOHAVYPL{"ZALOHAVYPL", 147, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field MZDZAKLAD{"MZDZAKLAD", 151, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field OSOHOD{"OSOHOD", 155, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field INDIKACEPPSOUB{"INDIKACEPPSOUB", 159, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREMMESPROC{"PREMMESPROC", 160, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREMMESOBD{"PREMMESOBD", 161, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREMMESZAKLAD{"PREMMESZAKLAD", 162, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PREMMESKOD{"PREMMESKOD", 166, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PRESCASSAZBA{"PRESCASSAZBA", 167, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field SKUTDENUVAZ{"SKUTDENUVAZ", 169, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field X_PREMCASSAZBA{"X_PREMCASSAZBA", 171, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field PREMCASTYPSAZ{"PREMCASTYPSAZ", 173, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREMCASKOD{"PREMCASKOD", 174, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PP20COD2024{"PP20COD2024", 175, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field PP21COD2024{"PP21COD2024", 176, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field PREMCASTYPSAZII{"PREMCASTYPSAZII", 177, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREMCASKODII{"PREMCASKODII", 178, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DANZAKLAD{"DANZAKLAD", 179, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DANZALOHA{"DANZALOHA", 183, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SLUZAUTO{"SLUZAUTO", 187, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field UPLATNENISLEVY{"UPLATNENISLEVY", 189, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NEZAPLACHOD{"NEZAPLACHOD", 190, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SLEVAINVAL{"SLEVAINVAL", 194, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field SLEVAVICEDETI{"SLEVAVICEDETI", 195, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field INVALIDITA{"INVALIDITA", 196, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr Field KCSBYT{"KCSBYT", 208, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field KCSPALIVO{"KCSPALIVO", 210, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field INDIKZAVEDMINMES{"INDIKZAVEDMINMES", 212, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VYZOSEXISTMIN{"VYZOSEXISTMIN", 213, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DANSLEVADETI{"DANSLEVADETI", 214, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DANBONUS{"DANBONUS", 218, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field STUPENINVALISP{"STUPENINVALISP", 222, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PDNYNEMOC{"PDNYNEMOC", 223, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field HODNSTRAVENKY{"HODNSTRAVENKY", 225, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field PREMMESPROC2{"PREMMESPROC2", 227, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREMMESOBD2{"PREMMESOBD2", 228, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREMMESZAKLAD2{"PREMMESZAKLAD2", 229, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PREMMESKOD2{"PREMMESKOD2", 233, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field HODCTVRTLETI{"HODCTVRTLETI", 234, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field FONDPD_Q{"FONDPD_Q", 238, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PREDCHCIN{"PREDCHCIN", 242, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DNYCTVRTLETI{"DNYCTVRTLETI", 243, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field HRUBAMZDACTVRTLETI{"HRUBAMZDACTVRTLETI", 245, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PRUMZP{"PRUMZP", 249, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field HRUBAMZDAIQ{"HRUBAMZDAIQ", 253, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field HRUBAMZDAIIQ{"HRUBAMZDAIIQ", 257, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field HRUBAMZDAIIIQ{"HRUBAMZDAIIIQ", 261, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field HRUBAMZDAIVQ{"HRUBAMZDAIVQ", 265, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PREDCHSPECCIN{"PREDCHSPECCIN", 269, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field KDNYPRUMNP{"KDNYPRUMNP", 270, 14, FieldType::UInt8, 14, 0, 1};
inline constexpr Field STATUTARZAST{"STATUTARZAST", 284, 1, FieldType::Char, 1, 0, 1};
inline constexpr Field PRODLRO_M{"PRODLRO_M", 285, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PRODLRO_R{"PRODLRO_R", 286, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field ODPRACDNYREN{"ODPRACDNYREN", 288, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field DOHODYODPRHOD{"DOHODYODPRHOD", 290, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZPS1_OD{"ZPS1_OD", 294, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field SICKDAYSCERP{"SICKDAYSCERP", 298, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DOVDODATKOVAHOD{"DOVDODATKOVAHOD", 299, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOVNAROKKATDOV7{"DOVNAROKKATDOV7", 303, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field DOVZUSTAT2020{"DOVZUSTAT2020", 305, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field NEDANPRISPPDPMES{"NEDANPRISPPDPMES", 307, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZUSTDOVPOMDHOD{"ZUSTDOVPOMDHOD", 311, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOVPREVODHOD{"DOVPREVODHOD", 315, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOVUPRAVAHOD{"DOVUPRAVAHOD", 319, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field KATPRODOV{"KATPRODOV", 323, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DENNIUVAZ{"DENNIUVAZ", 324, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field ZUSTATMATDOV{"ZUSTATMATDOV", 326, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field MZLPOSMINROK{"MZLPOSMINROK", 328, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DUCHODCEROK{"DUCHODCEROK", 332, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ROCNINAROKDOV{"ROCNINAROKDOV", 333, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field DUCHODCE{"DUCHODCE", 335, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DUCHODD{"DUCHODD", 336, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DUCHODM{"DUCHODM", 337, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DUCHODR{"DUCHODR", 338, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field HODPRESCROK{"HODPRESCROK", 340, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field KDNYNEMOC{"KDNYNEMOC", 344, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field PRIJEMPOSLMESZP{"PRIJEMPOSLMESZP", 346, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEPLACNEM{"NEPLACNEM", 350, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field KATZUCT{"KATZUCT", 351, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VYKONZUCT{"VYKONZUCT", 352, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field AKCE{"AKCE", 356, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field DATUMNARPOSLDITETE{"DATUMNARPOSLDITETE", 358, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field ZALOHANAUCET{"ZALOHANAUCET", 362, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DLOUHANEPRIT{"DLOUHANEPRIT", 363, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field RODNEJMENO{"RODNEJMENO", 367, 26, FieldType::Text, 1, 0, 26};
inline constexpr Field MISTONAR{"MISTONAR", 393, 31, FieldType::Text, 1, 0, 31};
inline constexpr Field STOBCANSTVI{"STOBCANSTVI", 424, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field MZDPRODUCHOD{"MZDPRODUCHOD", 427, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field KDNYPOJISTENI{"KDNYPOJISTENI", 431, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field KDNYVYLOUCDOBY{"KDNYVYLOUCDOBY", 433, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field MZDPOSKONCENIPP{"MZDPOSKONCENIPP", 435, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field STRAVENKOVYPAUSAL{"STRAVENKOVYPAUSAL", 439, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field UPRAVAZAKLNEZABAVITELNECASTKY{"UPRAVAZAKLNEZABAVITELNECASTKY", 441, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field POJISTOVNAROK{"POJISTOVNAROK", 445, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field KDNYVYLOUCDOBYMD{"KDNYVYLOUCDOBYMD", 447, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NAROKD{"NAROKD", 448, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NAROKM{"NAROKM", 449, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NAROKR{"NAROKR", 450, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field KDNYPOJPONAROKU{"KDNYPOJPONAROKU", 452, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field KDNYNEMPONAROKU{"KDNYNEMPONAROKU", 454, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field KDNYNEPLPONAROKU{"KDNYNEPLPONAROKU", 456, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field ROCNIUCASTDP{"ROCNIUCASTDP", 458, 12, FieldType::Char, 12, 1, 1};
inline constexpr Field SRAZITPOJISTNESOC{"SRAZITPOJISTNESOC", 470, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field SRAZITZDRAVPOJ{"SRAZITZDRAVPOJ", 471, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field POJISTOVNAMINMES{"POJISTOVNAMINMES", 472, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DOPOCETZP{"DOPOCETZP", 473, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field ZDANPRIJEM{"ZDANPRIJEM", 475, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field POJISTNE{"POJISTNE", 479, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PREDNASTD{"PREDNASTD", 483, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREDNASTM{"PREDNASTM", 484, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREDNASTR{"PREDNASTR", 485, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field PREDVYSTD{"PREDVYSTD", 487, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREDVYSTM{"PREDVYSTM", 488, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PREDVYSTR{"PREDVYSTR", 489, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field PRISPZIVPOJ{"PRISPZIVPOJ", 491, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZPS_HODNADUV{"ZPS_HODNADUV", 495, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZPS_HODNADUV2{"ZPS_HODNADUV2", 499, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field MESODESLANIEL{"MESODESLANIEL", 501, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PRIJMENI{"PRIJMENI", 502, 29, FieldType::Text, 1, 0, 29};
inline constexpr Field KRESTNI{"KRESTNI", 531, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field STATNAR{"STATNAR", 552, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field JMHZDATREG{"JMHZDATREG", 555, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field JMHZDATODHL{"JMHZDATODHL", 559, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field POZNAMKA{"POZNAMKA", 563, 101, FieldType::Text, 1, 0, 101};
inline constexpr Field ADRESAULICE{"ADRESAULICE", 664, 41, FieldType::Text, 1, 0, 41};
inline constexpr Field ADRESACISLO{"ADRESACISLO", 705, 11, FieldType::Text, 1, 0, 11};
inline constexpr Field ADRESAOBEC{"ADRESAOBEC", 716, 41, FieldType::Text, 1, 0, 41};
inline constexpr Field EINDIKACEKONTROLY{"EINDIKACEKONTROLY", 757, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field OSTPRIJEMSOUBEH{"OSTPRIJEMSOUBEH", 758, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZAKLZDRPOJSOUBEH{"ZAKLZDRPOJSOUBEH", 762, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZAKLZPPRACSOUBEH{"ZAKLZPPRACSOUBEH", 766, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field ZAKLZPORGSOUBEH{"ZAKLZPORGSOUBEH", 768, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field ZAKLSOCPOJSOUBEH{"ZAKLSOCPOJSOUBEH", 770, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PREMCASSAZBA{"PREMCASSAZBA", 774, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field AUTOSOUBEH{"AUTOSOUBEH", 778, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field POJISTENMES{"POJISTENMES", 780, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field POJISTENMINMES{"POJISTENMINMES", 781, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ZVYSZAKLDANSOUBEH{"ZVYSZAKLDANSOUBEH", 782, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field KODNEMOCI{"KODNEMOCI", 786, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PRUMZPMINQ{"PRUMZPMINQ", 787, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field KALPOS{"KALPOS", 791, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field ZUCTOVANO{"ZUCTOVANO", 793, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr Field DANSLEVAPOPL{"DANSLEVAPOPL", 805, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field MD_OD{"MD_OD", 809, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field XPRISPOSPROS{"XPRISPOSPROS", 813, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field KONECSTUDIA{"KONECSTUDIA", 815, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field ADRESASTAT{"ADRESASTAT", 819, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field UCHAZECUP{"UCHAZECUP", 822, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DUCHODCEMINMES{"DUCHODCEMINMES", 823, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ZDRAVPOJSOUBEHY{"ZDRAVPOJSOUBEHY", 824, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZAKLZVLDANSOUBEH{"ZAKLZVLDANSOUBEH", 828, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field FONDHODROK{"FONDHODROK", 832, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field STUDUJICI{"STUDUJICI", 836, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field REZIDENT{"REZIDENT", 837, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field STUDUJICIMINMES{"STUDUJICIMINMES", 838, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VZSOCPOJ{"VZSOCPOJ", 839, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VZZDRPOJ{"VZZDRPOJ", 843, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field MD_DO{"MD_DO", 847, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field PPOS{"PPOS", 851, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field STUPNICEPT{"STUPNICEPT", 855, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ZACRD{"ZACRD", 856, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field KONRD{"KONRD", 860, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field DATUMPOSLZMENYPROMZVH{"DATUMPOSLZMENYPROMZVH", 864, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field PPBITDOMZVH{"PPBITDOMZVH", 868, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field SOCPOJSOUBEHY{"SOCPOJSOUBEHY", 869, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SOCPOJSOUBEHORG{"SOCPOJSOUBEHORG", 873, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZPS1_DO{"ZPS1_DO", 877, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field ZPS2_OD{"ZPS2_OD", 881, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field ZPS2_DO{"ZPS2_DO", 885, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field ZADAL{"ZADAL", 889, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field IDPROOPAKPOMER{"IDPROOPAKPOMER", 890, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field OVOCNARSLEVAMES{"OVOCNARSLEVAMES", 894, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ODMSTATSOUBEH{"ODMSTATSOUBEH", 895, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PREMCASSAZBAII{"PREMCASSAZBAII", 899, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field POJISTNEZAMNEC{"POJISTNEZAMNEC", 903, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field INVALDUCHPOBIRANOD{"INVALDUCHPOBIRANOD", 907, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field SLEVAMES{"SLEVAMES", 911, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr Field STUDENTMES{"STUDENTMES", 923, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr Field X_DOVNADZAKNAROKMINROKHOD{"X_DOVNADZAKNAROKMINROKHOD", 935, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field DNYNEODPRACRD{"DNYNEODPRACRD", 937, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field VZSPPOSLMES{"VZSPPOSLMES", 939, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field KONPOBRP{"KONPOBRP", 943, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field PREDCHVSTUP{"PREDCHVSTUP", 947, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field DATUMPRIHLSP{"DATUMPRIHLSP", 951, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field POJISTENMINMESMINUS3{"POJISTENMINMESMINUS3", 955, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ZDRAVPOJSOUBEHORG{"ZDRAVPOJSOUBEHORG", 956, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEMPOSLDEN{"NEMPOSLDEN", 960, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ADRESACISLOORIENTACNI{"ADRESACISLOORIENTACNI", 961, 9, FieldType::Text, 1, 0, 9};
inline constexpr Field MZLPOSNENUL_A{"MZLPOSNENUL_A", 970, 48, FieldType::Int32, 12, 1, 4};
inline constexpr Field MZLPOSMINROK_A{"MZLPOSMINROK_A", 1018, 48, FieldType::Int32, 12, 1, 4};
inline constexpr Field IDNASLEDNY{"IDNASLEDNY", 1066, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field POCETVYCHOVANYCHDETI{"POCETVYCHOVANYCHDETI", 1070, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field SKUPZAM{"SKUPZAM", 1071, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PRUMKONTOPD{"PRUMKONTOPD", 1075, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field STALAMZDAMES{"STALAMZDAMES", 1079, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field KONTOPD_OD{"KONTOPD_OD", 1083, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field KONTOPD_DO{"KONTOPD_DO", 1087, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field DATUMVYPOVEDI{"DATUMVYPOVEDI", 1091, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field VZDOHODYCINNZP{"VZDOHODYCINNZP", 1095, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VZDOHODYPRACE{"VZDOHODYPRACE", 1099, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field REGISTRACESLEVASP{"REGISTRACESLEVASP", 1103, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field PP{"PP", 1107, 30, FieldType::Record, 5, 1, 6};
inline constexpr Field SOUBEHID{"SOUBEHID", 1137, 48, FieldType::Int32, 12, 1, 4};
inline constexpr Field HODDOHODYPRACEVMES{"HODDOHODYPRACEVMES", 1185, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOVZUSTPREDCHROKYHOD{"DOVZUSTPREDCHROKYHOD", 1189, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NAROKDOVPOMDPRISTIROKHOD{"NAROKDOVPOMDPRISTIROKHOD", 1193, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZUCTSRAZDAN{"ZUCTSRAZDAN", 1197, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr Field AKTDOHODAODPRHOD{"AKTDOHODAODPRHOD", 1209, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEDANPRISPPDP{"NEDANPRISPPDP", 1213, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field X_ZUSTDOV2020POMDPRISTIROK{"X_ZUSTDOV2020POMDPRISTIROK", 1217, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field OCRPOSLDEN{"OCRPOSLDEN", 1219, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field RODNECIS1{"RODNECIS1", 1220, 7, FieldType::Text, 1, 0, 7};
inline constexpr Field RODNECIS2{"RODNECIS2", 1227, 5, FieldType::Text, 1, 0, 5};
inline constexpr Field CISPROZP1{"CISPROZP1", 1232, 7, FieldType::Text, 1, 0, 7};
inline constexpr Field CISPROZP2{"CISPROZP2", 1239, 5, FieldType::Text, 1, 0, 5};
inline constexpr Field ODHLAS122024{"ODHLAS122024", 1244, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field INDZMENYONZ{"INDZMENYONZ", 1245, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field POZADOVANEVZDELANI{"POZADOVANEVZDELANI", 1246, 1, FieldType::Char, 1, 0, 1};
inline constexpr Field MESUPRAVAZAKLNEZABAVITELNECASTKY{"MESUPRAVAZAKLNEZABAVITELNECASTKY", 1247, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ADRESAPSC{"ADRESAPSC", 1251, 7, FieldType::Text, 1, 0, 7};
inline constexpr Field NEVYLOUCDNYMD{"NEVYLOUCDNYMD", 1258, 12, FieldType::UInt8, 12, 1, 1};
inline constexpr Field HRUBAMZDAPROROCNIPRUMER{"HRUBAMZDAPROROCNIPRUMER", 1270, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ODPRHODPROROCNIPRUMER{"ODPRHODPROROCNIPRUMER", 1274, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SUMATYDUVAZ{"SUMATYDUVAZ", 1278, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field SUMAODPRHOD{"SUMAODPRHOD", 1280, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SUMAVZNASP{"SUMAVZNASP", 1284, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SLEVAPOJ{"SLEVAPOJ", 1288, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DUVODSLEVAPOJ{"DUVODSLEVAPOJ", 1289, 1, FieldType::Char, 1, 0, 1};
inline constexpr Field UPLATNITSLEVUSP_OD{"UPLATNITSLEVUSP_OD", 1290, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field UPLATNITSLEVUSP_DO{"UPLATNITSLEVUSP_DO", 1294, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field NAHRADYSOUBEH{"NAHRADYSOUBEH", 1298, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SUMAODPRDOBY{"SUMAODPRDOBY", 1302, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field SKUTVYSTUP{"SKUTVYSTUP", 1304, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field TYDENUVAZVMES{"TYDENUVAZVMES", 1308, 24, FieldType::Int16, 12, 1, 2};
inline constexpr Field TPD{"TPD", 1332, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field DOVHODODPRAC{"DOVHODODPRAC", 1334, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOVNAROKHOD{"DOVNAROKHOD", 1338, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOVCERPANIHOD{"DOVCERPANIHOD", 1342, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOVHODNEODPRAC{"DOVHODNEODPRAC", 1346, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOVCERPANILONSKEHOD{"DOVCERPANILONSKEHOD", 1350, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field MZLPOSPREDLONI{"MZLPOSPREDLONI", 1354, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field MZLPOSPREDLONI_A{"MZLPOSPREDLONI_A", 1358, 48, FieldType::Int32, 12, 1, 4};
inline constexpr Field TITUL{"TITUL", 1406, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field DPCODPRHODVMES{"DPCODPRHODVMES", 1427, 52, FieldType::Int32, 13, 1, 4};
inline constexpr Field ROCNARDOVVMES{"ROCNARDOVVMES", 1479, 24, FieldType::Int16, 12, 1, 2};
inline constexpr Field BENEFITY{"BENEFITY", 1503, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEDANPRISPPPRIP{"NEDANPRISPPPRIP", 1507, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEDANPRISPDPSPOR{"NEDANPRISPDPSPOR", 1511, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEDANPRISPDIP{"NEDANPRISPDIP", 1515, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEDANPRISPPPOJ{"NEDANPRISPPPOJ", 1519, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NAHRPRACVOLNOAKCEDETI_HOD{"NAHRPRACVOLNOAKCEDETI_HOD", 1523, 14, FieldType::Int16, 7, 1, 2};
inline constexpr Field BENEFITYZDRAV{"BENEFITYZDRAV", 1537, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field JMHZIDREG{"JMHZIDREG", 1541, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field JMHZIDODHL{"JMHZIDODHL", 1562, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field JMHZOIC{"JMHZOIC", 1583, 11, FieldType::Text, 1, 0, 11};
inline constexpr Field XJMHZIDPPV{"XJMHZIDPPV", 1594, 11, FieldType::Text, 1, 0, 11};
inline constexpr Field NEDANPRISPPPRIPMES{"NEDANPRISPPPRIPMES", 1605, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEDANPRISPDPSPORMES{"NEDANPRISPDPSPORMES", 1609, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEDANPRISPDIPMES{"NEDANPRISPDIPMES", 1613, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEDANPRISPPPOJMES{"NEDANPRISPPPOJMES", 1617, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field TPD_Q{"TPD_Q", 1621, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field TPD_MINQ{"TPD_MINQ", 1625, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZAKLZVLDANELR{"ZAKLZVLDANELR", 1629, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DANSRAZKOULR{"DANSRAZKOULR", 1633, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field STRAVNESOUBEH{"STRAVNESOUBEH", 1637, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field TPD_NASLQ{"TPD_NASLQ", 1641, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VZDOHODYPRACEZEM{"VZDOHODYPRACEZEM", 1645, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field MATERSKAPONAR{"MATERSKAPONAR", 1649, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NEMOCPONAR{"NEMOCPONAR", 1650, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field OCRPONAR{"OCRPONAR", 1651, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field OCRPONARNEPL{"OCRPONARNEPL", 1652, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field OTCOVSKAPONAR{"OTCOVSKAPONAR", 1653, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NEPLVOLNOPONAR{"NEPLVOLNOPONAR", 1654, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ABSENCEPONAR{"ABSENCEPONAR", 1655, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field KOEFRIZIKPRACE{"KOEFRIZIKPRACE", 1656, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field HODRIZIKPRACE3DAZUD{"HODRIZIKPRACE3DAZUD", 1660, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VZSOCPOJSOUBEHRIZIKOVEZAM3{"VZSOCPOJSOUBEHRIZIKOVEZAM3", 1664, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field TYDENUVAZVMESMR{"TYDENUVAZVMESMR", 1668, 24, FieldType::Int16, 12, 1, 2};
inline constexpr Field OCRVYLOUC{"OCRVYLOUC", 1692, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NEMOCVYLOUC{"NEMOCVYLOUC", 1693, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ID_ZAM_HPP{"ID_ZAM_HPP", 1694, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VYMZAKLNEPCIN{"VYMZAKLNEPCIN", 1698, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ODSTUPNESOUBEH{"ODSTUPNESOUBEH", 1702, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SLEVADPPZEM{"SLEVADPPZEM", 1706, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field HODDOHODYPRACEZEMVMES{"HODDOHODYPRACEZEMVMES", 1707, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SLEVADPPZEMPOSLMES{"SLEVADPPZEMPOSLMES", 1711, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field OSOBASESLEVOUZEM{"OSOBASESLEVOUZEM", 1712, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NULOVAADRESAREZIDENTA{"NULOVAADRESAREZIDENTA", 1713, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field POZICEPRIHLASKYZAM{"POZICEPRIHLASKYZAM", 1714, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field X_REZ17_797A{"X_REZ17_797A", 1718, 616, FieldType::UInt8, 616, 1, 1};
inline constexpr Field TITULZA{"TITULZA", 2334, 16, FieldType::Text, 1, 0, 16};
inline constexpr Field ZAKLZVLDANE{"ZAKLZVLDANE", 2350, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DANSRAZKOU{"DANSRAZKOU", 2354, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VZMALYROZSAH{"VZMALYROZSAH", 2358, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PRIJEMSRAZDANSOUBEH{"PRIJEMSRAZDANSOUBEH", 2362, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PRIJEMZALDANSOUBEH{"PRIJEMZALDANSOUBEH", 2366, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZVYSENIZAKLZPSOUBEH{"ZVYSENIZAKLZPSOUBEH", 2370, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field X_DOVKRACABSENCE{"X_DOVKRACABSENCE", 2374, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field PRIJEMPOSLMESSP{"PRIJEMPOSLMESSP", 2376, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VZZPPOSLMES{"VZZPPOSLMES", 2380, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOPLDOHODYPRACE{"DOPLDOHODYPRACE", 2384, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SKUTPREDVYST{"SKUTPREDVYST", 2388, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field DNYOTCOVSKE{"DNYOTCOVSKE", 2392, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NEZAPPRIJMYSOUB{"NEZAPPRIJMYSOUB", 2393, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PRIJEMSRAZDAN{"PRIJEMSRAZDAN", 2397, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZTEZUJICIVLIVYISP{"ZTEZUJICIVLIVYISP", 2401, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field STUPENRIZENIISP{"STUPENRIZENIISP", 2402, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VYMZAKLNP{"VYMZAKLNP", 2403, 56, FieldType::Int32, 14, 0, 4};
inline constexpr Field PRUBEHPOJISTENI{"PRUBEHPOJISTENI", 2459, 33, FieldType::UInt8, 33, 0, 1};
inline constexpr Field ROCNIPRUMERLONSKY{"ROCNIPRUMERLONSKY", 2492, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOHODYODPRHODZEM{"DOHODYODPRHODZEM", 2496, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field POCMESVYPKONKDOLOZKY{"POCMESVYPKONKDOLOZKY", 2500, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DOVCERPANI2020{"DOVCERPANI2020", 2501, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field DOVNAROKZAKON{"DOVNAROKZAKON", 2503, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field DRUHCINNOSTIPROCSSZS2{"DRUHCINNOSTIPROCSSZS2", 2505, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field TYPZDRAVOTNIHOOMEZENI{"TYPZDRAVOTNIHOOMEZENI", 2508, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DOVKRACABSENCEHOD{"DOVKRACABSENCEHOD", 2509, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOVKRACABSENCEHODVYP{"DOVKRACABSENCEHODVYP", 2513, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field KDTRVANIPP{"KDTRVANIPP", 2517, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field SLEVANADETI{"SLEVANADETI", 2518, 1380, FieldType::Record, 12, 1, 115};
inline constexpr Field UTVARMES{"UTVARMES", 3898, 48, FieldType::Int32, 12, 1, 4};
inline constexpr Field NEDANPRISPZIVPOJ{"NEDANPRISPZIVPOJ", 3946, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field BANKROTSRAZETBONUS{"BANKROTSRAZETBONUS", 3950, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field FREEDAYSROCNAR{"FREEDAYSROCNAR", 3951, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field FREEDAYSNAROK{"FREEDAYSNAROK", 3952, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field FREEDAYSCERP{"FREEDAYSCERP", 3953, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field POBYTCRULICE{"POBYTCRULICE", 3954, 41, FieldType::Text, 1, 0, 41};
inline constexpr Field POBYTCRCISLOPOP{"POBYTCRCISLOPOP", 3995, 11, FieldType::Text, 1, 0, 11};
inline constexpr Field POBYTCRCISLOORI{"POBYTCRCISLOORI", 4006, 9, FieldType::Text, 1, 0, 9};
inline constexpr Field POBYTCROBEC{"POBYTCROBEC", 4015, 41, FieldType::Text, 1, 0, 41};
inline constexpr Field POBYTCRPSC{"POBYTCRPSC", 4056, 7, FieldType::Text, 1, 0, 7};
inline constexpr Field POJISTOVNAMES{"POJISTOVNAMES", 4063, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field RADEKPROSRAZKUVRATKYDANE{"RADEKPROSRAZKUVRATKYDANE", 4064, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DICNEREZIDENT{"DICNEREZIDENT", 4065, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field SICKDAYSNAROK{"SICKDAYSNAROK", 4086, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field X_SICKDAYSPROCNAHR{"X_SICKDAYSPROCNAHR", 4087, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field DELKAPRAXE{"DELKAPRAXE", 4089, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field VYPLATNILISTKYMAILEM{"VYPLATNILISTKYMAILEM", 4090, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field FU_KODMISTOVYKONUZUJOBCESMLOUVA{"FU_KODMISTOVYKONUZUJOBCESMLOUVA", 4091, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SR{"SR", 4095, 11650, FieldType::Record, 50, 0, 233};
inline constexpr Field BANKROT{"BANKROT", 15745, 90, FieldType::Record, 1, 0, 90};
inline constexpr Field IDZASTUPCE{"IDZASTUPCE", 15835, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field OBORVZDELANI{"OBORVZDELANI", 15839, 31, FieldType::Text, 1, 0, 31};
inline constexpr Field HODCTVRTLETIMINQ{"HODCTVRTLETIMINQ", 15870, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field POJISTENMINMESMINUS1{"POJISTENMINMESMINUS1", 15874, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field POJISTENMINMESMINUS2{"POJISTENMINMESMINUS2", 15875, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DOVNARIZENA{"DOVNARIZENA", 15876, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field ZAKLZVLDANDPPSOUBEH{"ZAKLZVLDANDPPSOUBEH", 15877, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VZSOCPOJSOUBEHHASIC{"VZSOCPOJSOUBEHHASIC", 15881, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VZSOCPOJSOUBEHSLEVA{"VZSOCPOJSOUBEHSLEVA", 15885, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZAKLSRAZDANEM66SOUBEH{"ZAKLSRAZDANEM66SOUBEH", 15889, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOCASNAOCHRANACIZINEC{"DOCASNAOCHRANACIZINEC", 15893, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field PUVOSCIS{"PUVOSCIS", 15894, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field TYPDICNEREZIDENT{"TYPDICNEREZIDENT", 15898, 1, FieldType::Char, 1, 0, 1};
inline constexpr Field VZSOCPOJSOUBEHRIZIKOVEZAM{"VZSOCPOJSOUBEHRIZIKOVEZAM", 15899, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZKRATKAZAM{"ZKRATKAZAM", 15903, 11, FieldType::Text, 1, 0, 11};
inline constexpr Field SICKDAYSNAROKHOD{"SICKDAYSNAROKHOD", 15914, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SICKDAYSCERPHOD{"SICKDAYSCERPHOD", 15918, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEDANPRISPZIVPOJMES{"NEDANPRISPZIVPOJMES", 15922, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field POCMESODSTUPNESOUB{"POCMESODSTUPNESOUB", 15926, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PLATIZP{"PLATIZP", 15927, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NAHRPRACVOLNOAKCEDETI{"NAHRPRACVOLNOAKCEDETI", 15928, 42, FieldType::Record, 7, 1, 6};
inline constexpr Field DOVABSENCEHOD{"DOVABSENCEHOD", 15970, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PRUMZPNASLQ{"PRUMZPNASLQ", 15974, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VYPOCNAROKDUCH{"VYPOCNAROKDUCH", 15978, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field PP_SMLOD2024{"PP_SMLOD2024", 15982, 5, FieldType::Bool8, 5, 1, 1};
inline constexpr Field SPECPRACPOMMINMES{"SPECPRACPOMMINMES", 15987, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field XDRUHCINNOSTIPROCSSZ{"XDRUHCINNOSTIPROCSSZ", 15988, 1, FieldType::Char, 1, 0, 1};
inline constexpr Field MZDZAKLADDALSIMES{"MZDZAKLADDALSIMES", 15989, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field TARIFTRIDADALSIMES{"TARIFTRIDADALSIMES", 15993, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field TARIFSTDALSIMES{"TARIFSTDALSIMES", 15994, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PROFESEDALSIMES{"PROFESEDALSIMES", 15995, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field MZDSOUSTDALSIMES{"MZDSOUSTDALSIMES", 15999, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field ODPRACHODKONTO{"ODPRACHODKONTO", 16000, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field NEODPRACHODKONTO{"NEODPRACHODKONTO", 16004, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field STANOVENYFONDPD{"STANOVENYFONDPD", 16008, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field LONIROCNIUCASTDP{"LONIROCNIUCASTDP", 16012, 12, FieldType::Char, 12, 1, 1};
inline constexpr Field POLEVOOBDODDO{"POLEVOOBDODDO", 16024, 36, FieldType::Record, 6, 1, 6};
inline constexpr Field PRISPRIZIKKAT3{"PRISPRIZIKKAT3", 16060, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field PREDLONIROCNIUCASTDP{"PREDLONIROCNIUCASTDP", 16061, 12, FieldType::Char, 12, 1, 1};
inline constexpr Field X_NAPLNENELPLROCUCDP{"X_NAPLNENELPLROCUCDP", 16073, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DANBEZODSTUPNEHO{"DANBEZODSTUPNEHO", 16074, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field REZERVA{"REZERVA", 16078, 298, FieldType::UInt8, 298, 1, 1};
inline constexpr Field DATAKMENE2{"DATAKMENE2", 16376, 4, FieldType::Reference, 1, 0, 4};
inline constexpr Field REZPOSLBYTEKMEN{"REZPOSLBYTEKMEN", 16380, 1, FieldType::UInt8, 1, 0, 1};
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
inline constexpr Field JM{"JM", 0, 13, FieldType::Label, 1, 0, 13};
inline constexpr Field INDEXPRACOVNIKA{"INDEXPRACOVNIKA", 0, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DUVODTRHPRACE{"DUVODTRHPRACE", 4, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field DRUHPRACOPRAV{"DRUHPRACOPRAV", 7, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field VYDALAPOBOCKAUP{"VYDALAPOBOCKAUP", 9, 4, FieldType::Text, 1, 0, 4};
inline constexpr Field IDENTPRACOPR{"IDENTPRACOPR", 13, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field TRVANIOPRAVNENIOD{"TRVANIOPRAVNENIOD", 34, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field TRVANIOPRAVNENIDO{"TRVANIOPRAVNENIDO", 38, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field VOLNYPRISTUPTRH{"VOLNYPRISTUPTRH", 42, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field PRACOVNIREZIM{"PRACOVNIREZIM", 43, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field PRACEPREVAZNE{"PRACEPREVAZNE", 45, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field STAROBNIDUCHODSNIZENYVEK{"STAROBNIDUCHODSNIZENYVEK", 47, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field PLATNOSTZMENYKODUSTATU{"PLATNOSTZMENYKODUSTATU", 48, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field KODSTATUREZIDENSTVI{"KODSTATUREZIDENSTVI", 52, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field CIZIPRAVNIPREDPIS{"CIZIPRAVNIPREDPIS", 55, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field KODSTATCIZINEC{"KODSTATCIZINEC", 56, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field JINYDUCHOD1{"JINYDUCHOD1", 59, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field JINYDUCHOD1OD{"JINYDUCHOD1OD", 61, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field XJINYDUCHOD2{"XJINYDUCHOD2", 65, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field XJINYDUCHOD2OD{"XJINYDUCHOD2OD", 67, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field XJINYDUCHOD3{"XJINYDUCHOD3", 71, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field DATUMPREDREGISTRACE{"DATUMPREDREGISTRACE", 73, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field DOKLADTYP{"DOKLADTYP", 77, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field DOKLADCISLO{"DOKLADCISLO", 80, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field DOKLADORGANVYDAL{"DOKLADORGANVYDAL", 101, 101, FieldType::Text, 1, 0, 101};
inline constexpr Field DOKLADSTAT{"DOKLADSTAT", 202, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field POSTAVENIVZAM{"POSTAVENIVZAM", 205, 6, FieldType::Text, 1, 0, 6};
inline constexpr Field FU_KODMISTOVYKONUZUJOBCESKUTECNE{"FU_KODMISTOVYKONUZUJOBCESKUTECNE", 211, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field PRIJMENIVO{"PRIJMENIVO", 215, 29, FieldType::Text, 1, 0, 29};
inline constexpr Field KRESTNIVO{"KRESTNIVO", 244, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field RODNECIS1VO{"RODNECIS1VO", 265, 7, FieldType::Text, 1, 0, 7};
inline constexpr Field RODNECIS2VO{"RODNECIS2VO", 272, 5, FieldType::Text, 1, 0, 5};
inline constexpr Field DATNARVO{"DATNARVO", 277, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field JEZTPVO{"JEZTPVO", 281, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field JEVO{"JEVO", 282, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field TYPPVO{"TYPPVO", 283, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field KATRIZIKA{"KATRIZIKA", 285, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field ZADOSTAPZ{"ZADOSTAPZ", 287, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field BLIZURCPPV{"BLIZURCPPV", 289, 2, FieldType::Text, 1, 0, 2};
inline constexpr Field JEDOCASNEPRIDELENI{"JEDOCASNEPRIDELENI", 291, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field UZIVATELDPICO1{"UZIVATELDPICO1", 292, 9, FieldType::Text, 1, 0, 9};
inline constexpr Field UZIVATELDPICO2{"UZIVATELDPICO2", 301, 9, FieldType::Text, 1, 0, 9};
inline constexpr Field UZIVATELDPRC1{"UZIVATELDPRC1", 310, 11, FieldType::Text, 1, 0, 11};
inline constexpr Field UZIVATELDPRC2{"UZIVATELDPRC2", 321, 11, FieldType::Text, 1, 0, 11};
inline constexpr Field UZIVATELDPSTAT1{"UZIVATELDPSTAT1", 332, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field UZIVATELDPSTAT2{"UZIVATELDPSTAT2", 335, 3, FieldType::Text, 1, 0, 3};
inline constexpr Field UZIVATELDPREGCIS1{"UZIVATELDPREGCIS1", 338, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field UZIVATELDPREGCIS2{"UZIVATELDPREGCIS2", 359, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field UZIVATELDPNAZEV1{"UZIVATELDPNAZEV1", 380, 31, FieldType::Text, 1, 0, 31};
inline constexpr Field UZIVATELDPNAZEV2{"UZIVATELDPNAZEV2", 411, 31, FieldType::Text, 1, 0, 31};
inline constexpr Field JEDOCASNEPRIDELENIMESA{"JEDOCASNEPRIDELENIMESA", 442, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field JEDOCASNEPRIDELENIMESB{"JEDOCASNEPRIDELENIMESB", 443, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field GUIDPREDREGISTRACE{"GUIDPREDREGISTRACE", 444, 43, FieldType::Text, 1, 0, 43};
inline constexpr Field GUIDJMHZSOUHRN{"GUIDJMHZSOUHRN", 487, 43, FieldType::Text, 1, 0, 43};
inline constexpr Field JMHZIDPPV{"JMHZIDPPV", 530, 23, FieldType::Text, 1, 0, 23};
inline constexpr Field REZERVA{"REZERVA", 553, 15457, FieldType::UInt8, 15457, 1, 1};
inline constexpr Field FPOS{"FPOS", 16010, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field REZPOSLBYTEKMEN2{"REZPOSLBYTEKMEN2", 16012, 1, FieldType::UInt8, 1, 0, 1};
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
inline constexpr Field DRUH{"DRUH", 0, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field TYPSAZ{"TYPSAZ", 1, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field SAZBA{"SAZBA", 2, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field kFields[] = {
    DRUH, TYPSAZ, SAZBA,
};
}  // namespace pp_row

// TRADEKSLEVANADETI: one child-rebate row of kmen::SLEVANADETI.
namespace sleva_row {
inline constexpr std::size_t kSize = 115;
inline constexpr Field RODCIS1{"RODCIS1", 0, 7, FieldType::Text, 1, 0, 7};
inline constexpr Field RODCIS2{"RODCIS2", 7, 5, FieldType::Text, 1, 0, 5};
inline constexpr Field KRESTNI{"KRESTNI", 12, 21, FieldType::Text, 1, 0, 21};
inline constexpr Field PRIJMENI{"PRIJMENI", 33, 29, FieldType::Text, 1, 0, 29};
inline constexpr Field ODROK{"ODROK", 62, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field ODMES{"ODMES", 64, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DOROK{"DOROK", 65, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field DOMES{"DOMES", 67, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field XZTPP{"XZTPP", 68, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field MESVYSEDANZVYH{"MESVYSEDANZVYH", 69, 14, FieldType::Char, 14, 0, 1};
inline constexpr Field ZTPP{"ZTPP", 83, 14, FieldType::UInt8, 14, 0, 1};
inline constexpr Field DATUMNAR{"DATUMNAR", 97, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field REZARR{"REZARR", 101, 14, FieldType::UInt8, 14, 0, 1};
inline constexpr Field kFields[] = {
    RODCIS1, RODCIS2, KRESTNI, PRIJMENI, ODROK, ODMES,
    DOROK, DOMES, XZTPP, MESVYSEDANZVYH, ZTPP, DATUMNAR,
    REZARR,
};
}  // namespace sleva_row

// TKMENRADEKSRAZKY: one deduction row of kmen::SR.
namespace sr_row {
inline constexpr std::size_t kSize = 233;
inline constexpr Field PORADI{"PORADI", 0, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field DRUH{"DRUH", 1, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PRIJEMCE{"PRIJEMCE", 2, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field ZAPIS{"ZAPIS", 4, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PENUSTAV{"PENUSTAV", 5, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SAZBA{"SAZBA", 9, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field ZUSTATEK{"ZUSTATEK", 13, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOSUDUHRAZENO{"DOSUDUHRAZENO", 17, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DEPONOVANO{"DEPONOVANO", 21, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DATUMDORUCENI{"DATUMDORUCENI", 25, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field CISDOKL{"CISDOKL", 29, 51, FieldType::Text, 1, 0, 51};
inline constexpr Field DOPLNENI{"DOPLNENI", 80, 51, FieldType::Text, 1, 0, 51};
inline constexpr Field POZNAMKA{"POZNAMKA", 131, 91, FieldType::Text, 1, 0, 91};
inline constexpr Field CISLORADKU{"CISLORADKU", 222, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field NAHRNAKLADU{"NAHRNAKLADU", 223, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field BEZNARIZENI{"BEZNARIZENI", 224, 1, FieldType::Bool8, 1, 0, 1};
inline constexpr Field REZERVA{"REZERVA", 225, 8, FieldType::UInt8, 8, 1, 1};
inline constexpr Field kFields[] = {
    PORADI, DRUH, PRIJEMCE, ZAPIS, PENUSTAV, SAZBA,
    ZUSTATEK, DOSUDUHRAZENO, DEPONOVANO, DATUMDORUCENI, CISDOKL, DOPLNENI,
    POZNAMKA, CISLORADKU, NAHRNAKLADU, BEZNARIZENI, REZERVA,
};
}  // namespace sr_row

// TKMENBANKROT: the deduction in insolvency, kmen::BANKROT.
namespace bankrot {
inline constexpr std::size_t kSize = 90;
inline constexpr Field ZACATEK{"ZACATEK", 0, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field PRIJEMCE{"PRIJEMCE", 4, 2, FieldType::Int16, 1, 0, 2};
inline constexpr Field ZAPIS{"ZAPIS", 6, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr Field PENUSTAV{"PENUSTAV", 7, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field SAZBA{"SAZBA", 11, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DLUH{"DLUH", 15, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field DOSUDUHRAZENO{"DOSUDUHRAZENO", 19, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field CISDOKL{"CISDOKL", 23, 51, FieldType::Text, 1, 0, 51};
inline constexpr Field DEPONOVANO{"DEPONOVANO", 74, 4, FieldType::Int32, 1, 0, 4};
inline constexpr Field VYDAJEIS{"VYDAJEIS", 78, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field REZERVA{"REZERVA", 80, 10, FieldType::UInt8, 10, 1, 1};
inline constexpr Field kFields[] = {
    ZACATEK, PRIJEMCE, ZAPIS, PENUSTAV, SAZBA, DLUH,
    DOSUDUHRAZENO, CISDOKL, DEPONOVANO, VYDAJEIS, REZERVA,
};
}  // namespace bankrot

// TNAHRPRACVOLNOAKCEDETI: one dated amount of kmen::NAHRPRACVOLNOAKCEDETI.
namespace nahr_row {
inline constexpr std::size_t kSize = 6;
inline constexpr Field DATUM{"DATUM", 0, 4, FieldType::Date, 1, 0, 4};
inline constexpr Field KC{"KC", 4, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr Field kFields[] = {
    DATUM, KC,
};
}  // namespace nahr_row

// TVOOBDODDO: one balancing period of kmen::POLEVOOBDODDO.
namespace vo_row {
inline constexpr std::size_t kSize = 6;
inline constexpr Field ODOBD{"ODOBD", 0, 3, FieldType::Period, 1, 0, 3};
inline constexpr Field DOOBD{"DOOBD", 3, 3, FieldType::Period, 1, 0, 3};
inline constexpr Field kFields[] = {
    ODOBD, DOOBD,
};
}  // namespace vo_row

static_assert(kmen::REZPOSLBYTEKMEN.offset + 1 == kmen::kSize);
static_assert(kmen2::REZPOSLBYTEKMEN2.offset + 1 == kmen2::kSize);
static_assert(kmen::SR.elem == sr_row::kSize && kmen::SLEVANADETI.elem == sleva_row::kSize);
static_assert(kmen::BANKROT.width == bankrot::kSize && kmen::PP.elem == pp_row::kSize);

}  // namespace pel::master
