/*
 * Keeps the export parameters of one bank format, moving them between a fixed-length file and the
 * in-memory buffer record_. Tables of fields give the place in the file, the place in the record,
 * the kind, the key and the default of an item; reading, writing, filling defaults and access by
 * key all walk these same tables. The GET_ rules sit on top and pick the key that answers a
 * question for the current format. TKonkrB makes a missing file, then holds it open for reading.
 * To save, TakeForUpdate has to succeed before WriteParamsToFile, since writing is refused on a
 * file open for reading.
 */
#include "payments/bank/U_KonkrB.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/files/S_Soubor.h"
#include "payments/bank/bank_code_tables.h"
#include "params/start/BankFormats.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payments::bank {

namespace {

// The kind decides how an item is converted and how many bytes it takes on either side. A short
// string has a length byte in front, so width 40 takes 41 bytes: the text at file 6 and record 1
// is followed by the one at 47 and 42. NumText7 takes 8 bytes in the file but 4 in the record. A
// new kind needs its case in GetItemByKey, SetItemByKey, FillDefaults, ReadFileRecord and
// FileRecord.
enum class Kind : std::uint8_t {
  AN,        // one character "A"/"N" in the file, a Boolean byte in the record
  Text,      // short string of `width` characters in both
  CodeText,  // the same, stored in the Kamenický code table
  Byte,
  Word,
  Long,
  Date,      // 4-byte date record, copied as it is
  Raw10,     // 10 bytes copied as they are
  NumText7,  // the file's decimal text of 7 characters, a 32-bit number in the record
};

// One item of the parameters. The two offsets are independent, as the file has gaps that the
// record does not keep.
struct Field {
  int file;
  int rec;
  Kind kind;
  int width;
  const char* key;  // empty: a field no rule reads
  const char* text_default;
  // For an AN item 1 means yes. Dates ignore it, because FillDefaults leaves them zero.
  long number_default;
};

constexpr Field F(int file, int rec, Kind kind, int width, const char* key, long number) {
  return {file, rec, kind, width, key, "", number};
}
constexpr Field T(int file, int rec, Kind kind, int width, const char* key, const char* text) {
  return {file, rec, kind, width, key, text, 0};
}

// The part every format has.
const std::vector<Field> kCommon = {
    F(5, 0, Kind::AN, 1, "UB001", 1),            // copy to a diskette
    T(6, 1, Kind::Text, 40, "UB002", ""),        // backup folder
    T(47, 42, Kind::Text, 40, "UB003", ""),
    T(88, 83, Kind::Text, 12, "UB004", ""),      // file name of the format
    F(101, 96, Kind::AN, 1, "UB005", 1),
    F(103, 98, Kind::Date, 4, "UB072", 0),       // issue date of the last export
    F(107, 102, Kind::Date, 4, "UB073", 0),      // due date of the last export
    F(111, 106, Kind::AN, 1, "UB074", 1),
    F(112, 107, Kind::AN, 1, "UB075", 1),
    F(113, 108, Kind::AN, 1, "UB082", 1),
    // The sort number each kind of orders was last exported with.
    F(114, 109, Kind::Byte, 1, "UB084", 0), F(115, 110, Kind::Byte, 1, "UB085", 0),
    F(116, 111, Kind::Byte, 1, "UB086", 0), F(117, 112, Kind::Byte, 1, "UB087", 0),
    F(118, 113, Kind::Byte, 1, "UB088", 0), F(119, 114, Kind::Byte, 1, "UB089", 0),
    F(120, 115, Kind::Byte, 1, "UB111", 0), F(121, 116, Kind::Byte, 1, "UB112", 0),
    F(122, 117, Kind::Byte, 1, "UB121", 0), F(123, 118, Kind::Byte, 1, "UB123", 0),
    F(131, 119, Kind::Byte, 1, "UB126", 0),      // another orderer on a new sheet
    T(132, 120, Kind::Text, 40, "UB091", ""),    // folder of the second medium
    F(173, 161, Kind::AN, 1, "UB090", 0),        // copy to the second medium
    F(174, 162, Kind::AN, 1, "UB122", 0),        // names in the file
};

// Formats 6 and 13 share this layout and differ in the keys. The medium's key is the last argument
// although its field lies before the branch, so the keys in a call do not follow the offsets.
const std::vector<Field> kAbo6Block(const char* client, const char* number, const char* first, const char* current,
                                    const char* last, const char* key, const char* symbol, const char* branch,
                                    const char* kind, const char* medium) {
  return {T(601, 163, Kind::CodeText, 30, client, ""), T(632, 194, Kind::Text, 10, number, ""),
          F(643, 205, Kind::Word, 2, first, 0),        F(645, 207, Kind::Word, 2, current, 0),
          F(647, 209, Kind::Word, 2, last, 0),         T(649, 211, Kind::Text, 6, key, ""),
          F(656, 218, Kind::Word, 2, symbol, 0),       T(658, 220, Kind::Text, 8, medium, ""),
          F(667, 229, Kind::Word, 2, branch, 0),       F(669, 231, Kind::Word, 2, kind, 1501)};
}

// Gives the fields a format has beyond the common part, built anew on each call; a format not
// listed has the common part alone. The blocks start at record offset 163 and reuse the same
// bytes, so an offset has a meaning only together with its format. CorrectOnRead,
// HoldsOnlyDefaults and FillFromOldNcsFile address some of these offsets by number and must change
// along with them.
std::vector<Field> FormatBlock(int format) {
  switch (format) {
    case 3:
      return {F(601, 163, Kind::Byte, 1, "UB007", 10),
              T(604, 164, Kind::CodeText, 20, "UB071", "...................."),
              F(625, 185, Kind::Byte, 1, "UB098", 0)};
    case 4:
      // The fields without a key cannot be reached through FindField, but they still get defaults
      // and are read and written, so their bytes survive a save.
      return {F(601, 163, Kind::AN, 1, "", 1), F(602, 164, Kind::Byte, 1, "UB077", 2), F(603, 165, Kind::AN, 1, "", 0)};
    case 5:
      return {F(601, 163, Kind::Word, 2, "UB011", 1501), T(603, 165, Kind::CodeText, 30, "UB012", ""),
              T(634, 196, Kind::Text, 10, "UB013", ""),  F(645, 207, Kind::Word, 2, "UB014", 0),
              F(647, 209, Kind::Word, 2, "UB015", 0),    F(649, 211, Kind::Word, 2, "UB016", 0),
              T(651, 213, Kind::Text, 6, "UB017", ""),   T(658, 220, Kind::Text, 8, "UB018", ""),
              F(667, 229, Kind::Word, 2, "UB019", 0),    F(669, 231, Kind::Date, 4, "UB124", 0),
              F(673, 235, Kind::Word, 2, "UB125", 0)};
    case 6:
      return kAbo6Block("UB020", "UB021", "UB022", "UB023", "UB024", "UB025", "UB026", "UB028", "UB029", "UB027");
    case 7:
      // The decimal text shifts what follows: 603 + 8 = 611 in the file against 165 + 4 = 169 in
      // the record.
      return {F(601, 163, Kind::Word, 2, "UB030", 0),        F(603, 165, Kind::NumText7, 7, "UB031", 0),
              F(611, 169, Kind::Word, 2, "", 0),             F(613, 171, Kind::Byte, 1, "UB033", 1),
              T(614, 172, Kind::CodeText, 30, "UB136", "MZDY"), T(645, 203, Kind::CodeText, 20, "UB137", "")};
    case 8:
      return {T(601, 163, Kind::CodeText, 20, "UB079", "")};
    case 9:
      return {F(601, 163, Kind::AN, 1, "", 1),            T(602, 164, Kind::CodeText, 30, "UB035", "MZDY"),
              T(634, 195, Kind::CodeText, 20, "UB037", ""), F(655, 216, Kind::Byte, 1, "UB038", 1),
              T(656, 217, Kind::Text, 20, "UB097", "")};
    case 10:
      // This block starts at 664 in the file, yet at 163 in the record like the others.
      return {F(664, 163, Kind::Byte, 1, "UB039", 1), T(665, 164, Kind::CodeText, 38, "UB041", ""),
              T(704, 203, Kind::CodeText, 29, "", "")};
    case 11:
      // The company number is the block's one 32-bit number and the fee
      // account one of its three ten-character texts (a ten-digit account
      // does not fit 32 bits).
      return {F(601, 163, Kind::Byte, 1, "UB099", 3),      F(602, 164, Kind::Long, 4, "UB100", 0),
              T(606, 168, Kind::Text, 10, "UB106", ""),     T(617, 179, Kind::CodeText, 17, "UB102", ""),
              F(635, 197, Kind::Word, 2, "UB104", 0),       F(637, 199, Kind::Word, 2, "UB103", 0),
              T(639, 201, Kind::Text, 6, "UB105", ""),      T(646, 208, Kind::Text, 10, "UB101", ""),
              T(657, 219, Kind::Text, 10, "UB107", ""),     F(668, 230, Kind::Byte, 1, "UB108", 0),
              F(669, 231, Kind::Byte, 1, "UB109", 1),       F(670, 232, Kind::Byte, 1, "UB110", 0),
              F(671, 233, Kind::Byte, 1, "UB113", 0),       F(672, 234, Kind::Byte, 1, "UB114", 0)};
    case 13: {
      std::vector<Field> b =
          kAbo6Block("UB042", "UB043", "UB044", "UB045", "UB046", "UB047", "UB048", "UB050", "UB051", "UB049");
      // The additions go on where the shared block ends: its last word lies at 669 and 231, so the
      // next free bytes are 671 and 233.
      b.push_back(F(671, 233, Kind::Byte, 1, "UB076", 1));
      b.push_back(F(672, 234, Kind::Word, 2, "UB081", 50));
      b.push_back(T(674, 236, Kind::CodeText, 30, "UB115", "MZDY"));
      b.push_back(T(705, 267, Kind::CodeText, 20, "UB116", ""));
      return b;
    }
    case 15:
      return {F(601, 163, Kind::Byte, 1, "UB083", 1), T(602, 164, Kind::CodeText, 30, "UB138", "MZDY"),
              T(633, 195, Kind::CodeText, 20, "UB139", "")};
    case 17:
      return {F(603, 163, Kind::AN, 1, "UB066", 1)};
    case 19:
      return {T(601, 163, Kind::CodeText, 35, "UB067", ""), T(637, 199, Kind::CodeText, 35, "UB068", ""),
              T(673, 235, Kind::CodeText, 35, "UB069", ""), T(709, 271, Kind::CodeText, 35, "UB070", "")};
    case 20:
      return {T(601, 163, Kind::CodeText, 35, "UB080", "")};
    case 23:
      return {T(601, 163, Kind::Text, 11, "UB092", "CEKOCZPPXXX"), T(613, 175, Kind::CodeText, 35, "UB093", ""),
              T(649, 211, Kind::CodeText, 35, "UB094", ""),        T(685, 247, Kind::CodeText, 35, "UB095", ""),
              T(721, 283, Kind::CodeText, 35, "UB096", "")};
    case 25:
      return {F(601, 163, Kind::Byte, 1, "UB135", 1)};
    case 27:
      return {T(601, 163, Kind::CodeText, 20, "UB117", ""), F(622, 184, Kind::Word, 2, "UB118", 0),
              F(624, 186, Kind::Word, 2, "UB119", 0),        F(626, 188, Kind::Word, 2, "UB120", 0)};
    case 28:
      return {T(601, 163, Kind::Text, 11, "UB127", "RZBCCZPP"), T(613, 175, Kind::CodeText, 35, "UB128", ""),
              T(649, 211, Kind::CodeText, 35, "UB129", ""),     T(685, 247, Kind::CodeText, 35, "UB130", ""),
              T(721, 283, Kind::CodeText, 35, "UB131", ""),     F(757, 319, Kind::Byte, 1, "UB132", 1)};
    case 29:
      return {T(601, 163, Kind::Text, 4, "UB133", ""), F(606, 168, Kind::Byte, 1, "UB134", 1)};
    default:
      return {};
  }
}

// The values a format's block corrects on reading.
void CorrectOnRead(int format, Type_KonkrB_obj::Buffer& r) {
  // Works on record offsets, so it runs after the fields have been unpacked. It changes the record
  // and not the file, which keeps the old value until the next write.
  switch (format) {
    case 3:
      if (r[185] > 1) r[185] = 0;
      break;
    case 7:
      // This is UB033, so GET_TypVystupu answers 2 for a file that holds 3 or 4.
      if (r[171] == 3 || r[171] == 4) r[171] = 2;
      break;
    case 13: {
      if (r[233] < 1 || r[233] > 3) r[233] = 1;
      const std::uint16_t limit = platform::le::get_u16(r.data() + 234);
      // Two values pass, 50 and 500; a stored 100 reads as 50, the same as the default of UB081.
      if (limit != 50 && limit != 500) platform::le::put_u16(r.data() + 234, 50);
      break;
    }
    case 15:
      if (r[163] == 0 || r[163] > 3) r[163] = 1;
      break;
    case 25:
      if (r[163] < 1 || r[163] > 2) r[163] = 1;
      break;
    default:
      break;
  }
}

std::span<std::uint8_t> Span(Type_KonkrB_obj::Buffer& r) { return {r.data(), r.size()}; }

// Looks in the common part first, then in the block of the format. A field of the block is
// returned as a pointer into the caller's vector, so that vector must live as long as the pointer
// is used. An unknown key gives nullptr.
const Field* FindField(int format, std::string_view key, std::vector<Field>& block) {
  // The file name of the ABO formats' forms is the format's one file name.
  if (key == "UB078") key = "UB004";
  for (const Field& f : kCommon)
    if (key == f.key) return &f;
  block = FormatBlock(format);
  for (const Field& f : block)
    if (*f.key != '\0' && key == f.key) return &f;
  return nullptr;
}

// Tells the user that a rule has no answer for the format. It does not stop the caller, which goes
// on to return an empty text or 0.
void InternalError(int format, const char* rule, bool output_type) {
  platform::show_message("Interní chyba",
                         std::string(output_type ? "Pro banku ( č." : "Pro banku (") + std::to_string(format) +
                             ") není dopsána funkce " + rule,
                         'E');
}

std::string Upper(std::string_view text) { return core::utf8_upper(text); }

}  // namespace

// ---- the record -------------------------------------------------------------------

bool Type_KonkrB_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Both results are cleared first, so after an unknown key the caller holds an empty text and 0,
  // which ItemText and ItemValue rely on.
  text.clear();
  value = 0;
  // This key has no field of its own. It answers UB107 unless byte 234, UB114 in the block of
  // format 11, is set; then the symbol is made of the next month, the year and UB100. In December
  // 2024 with UB100 at 123, month 13 turns into 1 of 2025 and the result is "0125123".
  if (key == "vVarS") {
    std::string dummy;
    double v = 0;
    GetItemByKey("UB107", text, v);
    if (record_[234] != 0) {
      const params::TParamSpust_obj* start = params::StartParamsOrNull();
      // Without start parameters the period counts as January 2000, which gives a symbol beginning
      // "0200".
      int month = start ? start->GetMonth() : 1;
      int year = start ? start->GetYear() : 2000;
      if (++month > 12) {
        month = 1;
        ++year;
      }
      GetItemByKey("UB100", dummy, v);
      text = core::IntToStrPadLeft("0", month, 2) + core::IntToStrPadLeft("0", year % 100, 2) + core::TrimSpaces(dummy);
    }
    return true;
  }
  std::vector<Field> block;
  const Field* f = FindField(BankType(), key, block);
  if (!f) return false;
  const std::uint8_t* p = record_.data() + f->rec;
  switch (f->kind) {
    case Kind::AN:
    case Kind::Byte:
      value = *p;
      break;
    case Kind::Word:
      value = platform::le::get_u16(p);
      break;
    case Kind::Long:
    case Kind::NumText7:
      value = platform::le::get_i32(p);
      break;
    case Kind::Text:
    case Kind::CodeText:
      // The record keeps texts of both kinds in code page 1250, so no distinction is needed here.
      // The value stays 0 for a text item.
      text = core::TrimSpaces(payrolldata::GetShortString(std::span<const std::uint8_t>(record_), f->rec,
                                                          static_cast<std::size_t>(f->width), kBankCp1250));
      return true;
    case Kind::Date:
      // A date of zeros means no date and gives an empty text; day 5, month 3, year 2024 gives
      // "05.03.2024".
      if (p[0] != 0 || p[1] != 0 || platform::le::get_u16(p + 2) != 0)
        text = core::IntToStrPadLeft("0", p[0], 2) + "." + core::IntToStrPadLeft("0", p[1], 2) + "." +
               core::IntToStrPadLeft("0", platform::le::get_u16(p + 2), 4);
      return true;
    case Kind::Raw10:
      return false;
  }
  // Number items answer as text too, which lets GET_CisKlient read UB031 through ItemText. An AN
  // item comes out as "1" or "0", not as the letters of the file.
  text = core::Int64ToString(static_cast<std::int64_t>(value));
  return true;
}

// Changes the record alone; the file stays as it is until WriteParamsToFile. False means an
// unknown key or an unreadable date, and the record is then unchanged.
bool Type_KonkrB_obj::SetItemByKey(std::string_view key, std::string_view text) {
  std::vector<Field> block;
  const Field* f = FindField(BankType(), key, block);
  if (!f) return false;
  std::uint8_t* p = record_.data() + f->rec;
  // Only the numeric kinds read the text as a number: a text item holds
  // accounts and client numbers of ten digits, beyond any 32-bit number.
  const bool numeric = f->kind == Kind::Byte || f->kind == Kind::Word || f->kind == Kind::Long ||
                       f->kind == Kind::NumText7;
  int code = 0;
  const std::int64_t n = numeric ? core::ValInt(core::TrimSpaces(text), code) : 0;
  switch (f->kind) {
    case Kind::AN:
      // "0" is no, as for the byte items; "N" is no as in the file.
      *p = (core::ANToBool(text) && core::TrimSpaces(text) != "0") || text == "1" ? 1 : 0;
      return true;
    case Kind::Byte:
      // The check comes before the store, so 256 throws and leaves the old byte in place.
      if (n < 0 || n > 255) throw std::range_error(std::string(key) + " out of range");
      *p = static_cast<std::uint8_t>(n);
      return true;
    case Kind::Word:
      if (n < 0 || n > 65535) throw std::range_error(std::string(key) + " out of range");
      platform::le::put_u16(p, static_cast<std::uint16_t>(n));
      return true;
    case Kind::Long:
    case Kind::NumText7:
      platform::le::put_i32(p, static_cast<std::int32_t>(n));
      return true;
    case Kind::Text:
    case Kind::CodeText:
      payrolldata::PutShortString(Span(record_), f->rec, static_cast<std::size_t>(f->width), text, kBankCp1250);
      return true;
    case Kind::Date: {
      TYPDATUM d{};
      // A blank text skips the conversion and stores the zeros of d, which clears the date;
      // GetItemByKey then reads it back as empty.
      if (!core::IsBlank(text) && !core::DotTextToDate(text, true, d)) return false;
      p[0] = d.DEN;
      p[1] = d.MES;
      platform::le::put_u16(p + 2, d.ROK);
      return true;
    }
    case Kind::Raw10:
      return false;
  }
  return false;
}

// An unknown key and an empty item look the same here, since the result of GetItemByKey is not
// passed on.
std::string Type_KonkrB_obj::ItemText(std::string_view key) {
  std::string t;
  double v = 0;
  GetItemByKey(key, t, v);
  return t;
}

bool Type_KonkrB_obj::SetItemFlag(std::string_view key, bool on) {
  std::vector<Field> block;
  const Field* f = FindField(BankType(), key, block);
  if (!f) return false;
  // These two kinds take the flag as a byte directly; other kinds receive "1" or "0" through
  // SetItemByKey, under its rules.
  if (f->kind == Kind::AN || f->kind == Kind::Byte) {
    record_[static_cast<std::size_t>(f->rec)] = on ? 1 : 0;
    return true;
  }
  return SetItemByKey(key, on ? "1" : "0");
}

double Type_KonkrB_obj::ItemValue(std::string_view key) {
  std::string t;
  double v = 0;
  GetItemByKey(key, t, v);
  return v;
}

// Offsets from 163 up are those of format 11, the one format the constructor asks this for. The
// tests mirror the table's defaults: UB109 at 231 starts as 1 and must be set, UB110 at 232 starts
// as 0 and must not be 1. The dates and sort numbers of the last export are not compared, so an
// export alone does not make the file count as changed.
bool Type_KonkrB_obj::HoldsOnlyDefaults() const {
  auto text_empty = [&](int off) { return record_[static_cast<std::size_t>(off)] == 0; };
  auto word = [&](int off) { return platform::le::get_u16(record_.data() + off); };
  return record_[0] != 0 && text_empty(1) && text_empty(83) && text_empty(120) && record_[96] != 0 &&
         record_[106] != 0 && record_[107] != 0 && record_[108] != 0 && record_[119] != 1 && record_[161] != 1 &&
         platform::le::get_i32(record_.data() + 164) == 0 && text_empty(168) && text_empty(179) &&
         text_empty(201) && text_empty(208) && text_empty(219) && word(197) == 0 && word(199) == 0 &&
         record_[231] != 0 && record_[232] != 1 && record_[233] == 0 && record_[234] == 0;
}

namespace {

// A number item as the rules answer it: rounded, and within 0..limit.
std::int32_t RuleNumber(Type_KonkrB_obj& r, const char* key, double limit) {
  const double v = std::round(r.ItemValue(key));
  if (v < 0 || v > limit) throw std::range_error(std::string(key) + " out of range");
  return static_cast<std::int32_t>(v);
}

}  // namespace

// The same question has a different key in each format, so a new format that asks it needs a case
// here. Formats 8 and 9 give the name in capitals, the others as it was entered.
std::string Type_KonkrB_obj::GET_NazKlient() {
  switch (BankType()) {
    case 5: return ItemText("UB012");
    case 6: return ItemText("UB020");
    case 8: return Upper(ItemText("UB079"));
    case 9: return Upper(ItemText("UB097"));
    case 13: return ItemText("UB042");
    case 27: return ItemText("UB117");
    default: InternalError(BankType(), "GET_NazKlient", false); return {};
  }
}

// Formats 8, 9 and 27 have no key for this and answer a fixed text. Format 7 stores a number, so
// its answer has no leading zeros.
std::string Type_KonkrB_obj::GET_CisKlient() {
  switch (BankType()) {
    case 5: return ItemText("UB013");
    case 6: return ItemText("UB021");
    case 7: return ItemText("UB031");
    case 8:
    case 9: return "1234567890";
    case 13: return ItemText("UB043");
    case 27: return "0000000000";
    case 29: return ItemText("UB133");
    default: InternalError(BankType(), "GET_CisKlient", false); return {};
  }
}

namespace {

// One row of keys for a number asked of several formats. Formats 8 and 9 share the fixed answer;
// an empty k27 says that format 27 has no key for it.
struct NumberRule {
  const char* k5;
  const char* k6;
  const char* k13;
  const char* k27;
  std::int32_t fixed89;
};

std::int32_t ApplyNumberRule(Type_KonkrB_obj& r, const NumberRule& rule, const char* name) {
  switch (r.BankType()) {
    case 5: return RuleNumber(r, rule.k5, 65535);
    case 6: return RuleNumber(r, rule.k6, 65535);
    case 8:
    case 9: return rule.fixed89;
    case 13: return RuleNumber(r, rule.k13, 65535);
    case 27:
      // GET_DruhDat is the rule that passes an empty k27, with 1501 as its fixed answer, so format
      // 27 gets 1501 there.
      if (*rule.k27 == '\0') return rule.fixed89 == 1501 ? 1501 : 0;
      return RuleNumber(r, rule.k27, 65535);
    default: InternalError(r.BankType(), name, false); return 0;
  }
}

}  // namespace

// The row is filled by position: the keys of formats 5, 6, 13 and 27, then the fixed answer.
// Swapping two keys would compile and then read the item of another format, where it is not found
// and counts as 0.
std::int32_t Type_KonkrB_obj::GET_IntFirst() {
  return ApplyNumberRule(*this, {"UB014", "UB022", "UB044", "UB118", 1}, "GET_IntFirst");
}
std::int32_t Type_KonkrB_obj::GET_IntLast() {
  return ApplyNumberRule(*this, {"UB016", "UB024", "UB046", "UB120", 999}, "GET_IntLast");
}
// The fixed 111 for formats 8 and 9 lies within the 1 to 999 that GET_IntFirst and GET_IntLast
// answer for them.
std::int32_t Type_KonkrB_obj::GET_IntStart() {
  return ApplyNumberRule(*this, {"UB015", "UB023", "UB045", "UB119", 111}, "GET_IntStart");
}
std::int32_t Type_KonkrB_obj::GET_DruhDat() {
  return ApplyNumberRule(*this, {"UB011", "UB029", "UB051", "", 1501}, "GET_DruhDat");
}

// Written out instead of using ApplyNumberRule, because format 7 answers here as well and
// NumberRule has no place for its key.
std::int32_t Type_KonkrB_obj::GET_CisPobSPB() {
  switch (BankType()) {
    case 5: return RuleNumber(*this, "UB019", 65535);
    case 6: return RuleNumber(*this, "UB028", 65535);
    case 7: return RuleNumber(*this, "UB030", 65535);
    case 8:
    case 9: return 111;
    case 13: return RuleNumber(*this, "UB050", 65535);
    case 27: return 0;
    default: InternalError(BankType(), "GET_CisPobSPB", false); return 0;
  }
}

std::int32_t Type_KonkrB_obj::GET_KonSymb() {
  switch (BankType()) {
    case 6: return RuleNumber(*this, "UB026", 65535);
    case 13: return RuleNumber(*this, "UB048", 65535);
    default: InternalError(BankType(), "GET_KonSymb", false); return 0;
  }
}

std::string Type_KonkrB_obj::GET_PevnyKlic() {
  switch (BankType()) {
    case 5: return ItemText("UB017");
    case 6: return ItemText("UB025");
    case 8:
    case 9: return kFixedBankKeyNumber;
    case 13: return ItemText("UB047");
    default: InternalError(BankType(), "GET_PevnyKlic", false); return {};
  }
}

// A format without a case returns before the key is used, so key is never null at the end. The
// limit of 255 makes the cast to one byte lossless.
std::uint8_t Type_KonkrB_obj::GET_TypVystupu() {
  const char* key = nullptr;
  switch (BankType()) {
    case 7: key = "UB033"; break;
    case 9: key = "UB038"; break;
    case 10: key = "UB039"; break;
    case 13: key = "UB076"; break;
    case 15: key = "UB083"; break;
    case 25: key = "UB135"; break;
    default: InternalError(BankType(), "GET_TypVystupu", true); return 0;
  }
  return static_cast<std::uint8_t>(RuleNumber(*this, key, 255));
}

// The item is filled with zeros to ten characters and split after the eighth: "1234567" becomes
// "0001234567" and then "00012345.67A".
std::string Type_KonkrB_obj::UB101FileName() {
  const std::string t = core::PadLeftToWidth("0", ItemText("UB101"), 10);
  return core::utf8_substr(t, 0, 8) + "." + core::utf8_substr(t, 8, 2) + "A";
}

// ---- the parameter file -------------------------------------------------------------

TKonkrB::TKonkrB(int format, std::string table_dir, std::string old_param_dir) : format_(format) {
  // The format indexes the table of names below, so a number outside it is refused before anything
  // is opened.
  if (format < 0 || format >= params::kBankFormatRowCount)
    throw std::out_of_range("bank format " + std::to_string(format) + " is not in the table");
  const params::TParamSpust_obj* start = params::StartParamsOrNull();
  if (table_dir.empty() && start) table_dir = start->GetBankTabDir();
  if (old_param_dir.empty() && start) old_param_dir = start->GetPeriodDataDir(0);
  path_ = core::AppendCharIfMissing(U'/', table_dir) + params::kBankFormatRows[static_cast<std::size_t>(format)].short_name +
          ".TAB";
  // Only format 11 gets an old path. With an empty one FillFromOldNcsFile returns false and the
  // defaults of the table are used.
  if (format == 11 && !old_param_dir.empty())
    old_path_ = core::AppendCharIfMissing(U'/', old_param_dir) + "MZ_PARCS.DAT";
  // The format number has no entry in the field table: byte 97 lies between UB005 at 96 and UB072
  // at 98, so it is set by hand wherever the record is filled.
  record_[97] = static_cast<std::uint8_t>(format);

  namespace fs = std::filesystem;
  // An NCS file nobody has changed yet gives way to the older file's values.
  if (format == 11 && fs::exists(path_) && !old_path_.empty() && fs::exists(old_path_)) {
    file_ = params::TCommonFileStream::CreateForRead(path_, 0);
    ReadParamsFromFile();
    file_.reset();
    // Once removed, the file is missing for the next test, which makes it anew and lets
    // FillDefaults take the older values. The stream is closed first so that nothing holds the
    // file during the removal.
    if (HoldsOnlyDefaults()) (void)core::RemoveFileForce(path_);
  }
  if (!fs::exists(path_)) {
    file_ = params::TCommonFileStream::CreateNew(path_, 1);
    FillDefaults(format);
    // WriteParamsToFile throws unless this is set, even for the file just created.
    updating_ = true;
    WriteParamsToFile();
    file_.reset();
  }
  updating_ = false;
  // The values are read back from the disk in either case, so a new file also passes through
  // CorrectOnRead and sets read_image_.
  ReopenForRead();
}

TKonkrB::~TKonkrB() = default;

// Changes the way the file is open and leaves record_ alone, so edits not yet saved survive. The
// mark for update is set after the opening has succeeded.
void TKonkrB::ReopenForBankType() {
  file_.reset();
  updating_ = false;
  try {
    file_ = params::TCommonFileStream::CreateForUpdate(path_, 0);
  } catch (...) {
    // Not writable now (another user writes it): the object stays open for
    // reading, never marked for update over a closed file, so that the
    // caller may try again later.
    try {
      file_ = params::TCommonFileStream::CreateForRead(path_, 0);
    } catch (...) {
      // With no stream left, a later WriteParamsToFile throws instead of writing through a null
      // pointer.
      file_.reset();
    }
    // The inner handler has ended by now, so this passes on the failure to open for update and not
    // the one from opening for reading.
    throw;
  }
  updating_ = true;
}

// Reads the record again from the file, so changes that were not written are lost.
void TKonkrB::ReopenForRead() {
  file_.reset();
  updating_ = false;
  file_ = params::TCommonFileStream::CreateForRead(path_, 0);
  ReadParamsFromFile();
}

void TKonkrB::FillDefaults(int format) {
  record_.fill(0);
  std::vector<Field> fields = kCommon;
  record_[97] = static_cast<std::uint8_t>(format);
  // When the older file is used, the table's defaults are skipped and the common part stays zero.
  // Byte 0 is then 0, HoldsOnlyDefaults answers false at the next opening, and the values are not
  // taken over a second time.
  if (format == 11 && FillFromOldNcsFile()) {
    fields.clear();
  } else {
    const std::vector<Field> block = FormatBlock(format);
    fields.insert(fields.end(), block.begin(), block.end());
  }
  for (const Field& f : fields) {
    std::uint8_t* p = record_.data() + f.rec;
    switch (f.kind) {
      case Kind::AN:
      case Kind::Byte: *p = static_cast<std::uint8_t>(f.number_default); break;
      case Kind::Word: platform::le::put_u16(p, static_cast<std::uint16_t>(f.number_default)); break;
      case Kind::Long:
      case Kind::NumText7: platform::le::put_i32(p, static_cast<std::int32_t>(f.number_default)); break;
      case Kind::Text:
      case Kind::CodeText:
        payrolldata::PutShortString(Span(record_), f.rec, static_cast<std::size_t>(f.width), f.text_default, kBankCp1250);
        break;
      case Kind::Date:
      case Kind::Raw10: break;
    }
  }
  // The common table has an empty default for UB004, so this has to follow the loop, which would
  // blank it. ReadFileRecord puts in the same name when the file has none.
  if (format == 4) payrolldata::PutShortString(Span(record_), 83, 12, "D9072", kBankCp1250);
}

bool TKonkrB::FillFromOldNcsFile() {
  if (old_path_.empty()) return false;
  std::vector<std::uint8_t> old(164, 0);
  try {
    auto s = params::TCommonFileStream::CreateForRead(old_path_, 0);
    // Anything shorter than the full 164 bytes counts as no old file. The record has not been
    // touched up to here, so FillDefaults can go on with the table.
    if (s->Read(old.data(), 164) != 164) return false;
  } catch (const std::exception&) {
    return false;
  }
  auto text = [&](int from, int chars, int code_table) {
    return core::TrimSpaces(payrolldata::GetShortString(std::span<const std::uint8_t>(old), static_cast<std::size_t>(from),
                                                        static_cast<std::size_t>(chars), code_table));
  };
  auto put = [&](int rec, int chars, const std::string& t) {
    payrolldata::PutShortString(Span(record_), static_cast<std::size_t>(rec), static_cast<std::size_t>(chars), t, kBankCp1250);
  };
  // A zero becomes 3, the default UB099 has in the table. The offsets on the right belong to the
  // older file, those on the left to the block of format 11.
  record_[163] = old[154] == 0 ? 3 : old[154];
  platform::le::put_i32(record_.data() + 164, platform::le::get_i32(old.data() + 31));
  put(168, 10, text(35, 10, kBankCp1250));
  // This text is stored in the Kamenický table and turns into code page 1250 on its way to the
  // record; the others are in 1250 already.
  put(179, 17, text(111, 17, kBankKamenicky));
  platform::le::put_u16(record_.data() + 197, platform::le::get_u16(old.data() + 46));
  platform::le::put_u16(record_.data() + 199, platform::le::get_u16(old.data() + 48));
  put(201, 6, text(104, 6, kBankCp1250));
  put(208, 10, text(130, 10, kBankCp1250));
  put(219, 10, text(141, 10, kBankCp1250));
  // The older file holds a letter here, while the record wants 1 or 0.
  record_[230] = core::ANToBool(std::string(1, static_cast<char>(old[151]))) ? 1 : 0;
  record_[231] = core::ANToBool(std::string(1, static_cast<char>(old[129]))) ? 1 : 0;
  record_[232] = core::ANToBool(std::string(1, static_cast<char>(old[51]))) ? 1 : 0;
  record_[233] = old[50];
  // UB114 starts switched off, so vVarS answers the text of UB107 taken over above.
  record_[234] = 0;
  return true;
}

// Unpacks the file image into the record, the reverse of FileRecord; the two must treat a kind
// alike, or a value would change by being read and saved. Bytes outside the fields are dropped.
void TKonkrB::ReadFileRecord(const std::array<std::uint8_t, kBankParamFileLength>& file) {
  record_.fill(0);
  std::vector<Field> fields = kCommon;
  const std::vector<Field> block = FormatBlock(format_);
  fields.insert(fields.end(), block.begin(), block.end());
  const std::span<const std::uint8_t> in(file);
  for (const Field& f : fields) {
    const std::uint8_t* src = file.data() + f.file;
    std::uint8_t* p = record_.data() + f.rec;
    switch (f.kind) {
      // Only the letter "A" in either case is yes. A zero byte, as beyond the end of a short file,
      // is no.
      case Kind::AN: *p = (src[0] == 'A' || src[0] == 'a') ? 1 : 0; break;
      case Kind::Byte: *p = src[0]; break;
      case Kind::Word: std::copy_n(src, 2, p); break;
      case Kind::Long:
      case Kind::Date: std::copy_n(src, 4, p); break;
      case Kind::Raw10: std::copy_n(src, 10, p); break;
      case Kind::Text:
      case Kind::CodeText: {
        // The kind decides the code table of the file side. The record side is 1250 for both, so
        // the rules can read texts without knowing the kind.
        const std::string t = core::TrimSpaces(payrolldata::GetShortString(
            in, static_cast<std::size_t>(f.file), static_cast<std::size_t>(f.width),
            f.kind == Kind::CodeText ? kBankKamenicky : kBankCp1250));
        payrolldata::PutShortString(Span(record_), f.rec, static_cast<std::size_t>(f.width), t, kBankCp1250);
        break;
      }
      case Kind::NumText7: {
        int code = 0;
        const std::string t =
            payrolldata::GetShortString(in, static_cast<std::size_t>(f.file), 7, kBankCp1250);
        platform::le::put_i32(p, core::ValInt(core::TrimSpaces(t), code));
        break;
      }
    }
  }
  // The number comes from the object and not from byte 102 of the file, so the block that was
  // unpacked and the stored format agree.
  record_[97] = static_cast<std::uint8_t>(format_);
  if (format_ == 4 && record_[83] == 0) payrolldata::PutShortString(Span(record_), 83, 12, "D9072", kBankCp1250);
  CorrectOnRead(format_, record_);
}

void TKonkrB::ReadParamsFromFile() {
  std::array<std::uint8_t, kBankParamFileLength> file{};
  file_->Seek(0, 0);
  (void)file_->Read(file.data(), kBankParamFileLength);  // a short file reads as zeros beyond its end
  ReadFileRecord(file);
  // The image is rebuilt from the record instead of keeping the raw bytes. Bytes without a field
  // and values that CorrectOnRead replaced therefore cannot look like another user's change in
  // TakeForUpdate.
  read_image_ = FileRecord();
}

// Opens the file for writing without losing the caller's edits or overwriting somebody else's. The
// edits and the last image are set aside first, because reading the file again replaces both.
bool TKonkrB::TakeForUpdate() {
  const auto seen = read_image_;
  const Buffer held = record_;
  ReopenForBankType();
  ReadParamsFromFile();
  // If the file has changed since it was last read, the record now holds the file's values, the
  // edits are gone and the file stays open for update. The caller has to apply its changes again
  // before it writes.
  if (read_image_ != seen) return false;
  record_ = held;
  return true;
}

// Packs the record into a file image. It starts from zeros, so places without a field are written
// as zeros.
std::array<std::uint8_t, kBankParamFileLength> TKonkrB::FileRecord() const {
  std::array<std::uint8_t, kBankParamFileLength> file{};
  std::vector<Field> fields = kCommon;
  const std::vector<Field> block = FormatBlock(format_);
  fields.insert(fields.end(), block.begin(), block.end());
  const std::span<std::uint8_t> out(file);
  const std::span<const std::uint8_t> rec(record_);
  for (const Field& f : fields) {
    const std::uint8_t* p = record_.data() + f.rec;
    std::uint8_t* dst = file.data() + f.file;
    switch (f.kind) {
      case Kind::AN: dst[0] = *p ? 'A' : 'N'; break;
      case Kind::Byte: dst[0] = *p; break;
      case Kind::Word: std::copy_n(p, 2, dst); break;
      case Kind::Long:
      case Kind::Date: std::copy_n(p, 4, dst); break;
      case Kind::Raw10: std::copy_n(p, 10, dst); break;
      case Kind::Text:
      case Kind::CodeText: {
        const std::string t =
            payrolldata::GetShortString(rec, static_cast<std::size_t>(f.rec), static_cast<std::size_t>(f.width), kBankCp1250);
        payrolldata::PutShortString(out, static_cast<std::size_t>(f.file), static_cast<std::size_t>(f.width), t,
                                    f.kind == Kind::CodeText ? kBankKamenicky : kBankCp1250);
        break;
      }
      case Kind::NumText7: {
        const std::string t = core::utf8_substr(core::IntToString(platform::le::get_i32(p)), 0, 7);
        payrolldata::PutShortString(out, static_cast<std::size_t>(f.file), 7, t, kBankCp1250);
        break;
      }
    }
  }
  // Byte 102 lies between UB005 at 101 and UB072 at 103 and has no field, so the format number is
  // added after the loop.
  file[102] = static_cast<std::uint8_t>(format_);
  // The first five bytes are a fixed lead; the first field, UB001, starts at offset 5 right behind
  // them. ReadFileRecord does not look at them.
  std::fill_n(file.begin(), 5, 0xFF);
  return file;
}

void TKonkrB::WriteParamsToFile() {
  // Being open is not enough: a file open for reading is refused as well, so TakeForUpdate or
  // ReopenForBankType has to come first.
  if (!file_ || !updating_) throw std::logic_error("the bank parameters are not open for update: " + path_);
  const auto file = FileRecord();
  file_->BeginStagedRewrite();
  file_->Seek(0, 0);
  // After a short write the commit is not called, as the condition is already true; both cases end
  // in the same exception. read_image_ keeps the state before the write, so ReopenForRead belongs
  // between this and another TakeForUpdate, which would otherwise take the values just saved for a
  // foreign change.
  if (file_->Write(file.data(), kBankParamFileLength) != kBankParamFileLength || !file_->CommitRewrite())
    throw params::TVeryCommonFileStreamException(101, "Nepodařilo se zapsat parametry banky: " + path_);
}

}  // namespace pel::payments::bank
