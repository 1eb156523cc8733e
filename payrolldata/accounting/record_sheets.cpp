#include "payrolldata/accounting/record_sheets.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <span>
#include <type_traits>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "records/layouts/eldp.h"
#include "records/layouts/eldppul.h"

namespace pel::payrolldata {

namespace {

static_assert(eldp::kSize == kEvListFileRecordLength, "a sheet is its layout's length");
static_assert(eldppul::kSize == kEvListRecordLength, "a half sheet is its layout's length");

constexpr int kEvListKamenicky = 2;
constexpr int kCp1250 = 4;

using FileRecord = platform::ByteRecord<eldp::kSize>;
using HalfRecord = platform::ByteRecord<eldppul::kSize>;

// A personal text: the file's field and the half's. The file keeps most of
// them in Kamenický padded with blanks (the field's code page says which),
// the half in Windows-1250 without the blanks.
template <class FileField, class HalfField>
struct TextField {
  FileField file;
  HalfField half;
  // When set, SheetToFileRecord fills the text with blanks up to one less than the field's width;
  // a field 21 bytes wide would get 20 characters.
  bool padded;
  bool trim_both = false;  // the house number
};
// Calls fn with every personal text, the state code last.
template <class Fn>
void ForEachText(Fn&& fn) {
  // The one table of personal texts, used for reading, writing and copying between halves. A text
  // added here takes part in all three, but AnonymizeSheet names its fields itself and has to be
  // extended separately.
  fn(TextField{eldp::RODCIS, eldppul::RODCIS, false});
  fn(TextField{eldp::PRIJMENI, eldppul::PRIJMENI, true});
  fn(TextField{eldp::JMENO, eldppul::JMENO, true});
  fn(TextField{eldp::TITUL, eldppul::TITUL, false});
  fn(TextField{eldp::OBEC, eldppul::OBEC, true});
  fn(TextField{eldp::ULICE, eldppul::ULICE, true});
  fn(TextField{eldp::CISDOMU, eldppul::CISDOMU, false, true});
  fn(TextField{eldp::POSTA, eldppul::POSTA, true});
  fn(TextField{eldp::RODPRIJ, eldppul::RODPRIJ, true});
  fn(TextField{eldp::MISTONAR, eldppul::MISTONAR, true});
  fn(TextField{eldp::PSC, eldppul::PSC, false});
  fn(TextField{eldp::STAT, eldppul::STAT, false});
}

// Dates: the file's "DD.MM.RRRR" text and the packed date of the half.
template <class FileField, class HalfField>
struct DateField {
  FileField file;
  HalfField half;
  // Passed on to the date parser: whether an empty text counts as a valid date. Of the four dates
  // only the birth date is read without it.
  bool allow_empty;
};
template <class Fn>
void ForEachDate(Fn&& fn) {
  fn(DateField{eldp::NAROZEN, eldppul::NAROZEN, false});
  fn(DateField{eldp::DATUM1, eldppul::DATUM1, true});
  fn(DateField{eldp::DATUM2, eldppul::DATUM2, true});
  fn(DateField{eldp::DATUM3, eldppul::DATUM3, true});
}

// The bytes of a field of one record into the field of the same width of
// another, as they stand.
template <class RA, class FA, class RB, class FB>
void CopyStored(const RA& from, const FA& a, RB& to, const FB&) {
  // Equal widths and no line index are checked at compile time, so the copy can neither overrun
  // the target field nor cut the source.
  static_assert(FA::kWidth == FB::kWidth && FA::kRank == 0 && FB::kRank == 0);
  const std::span<const std::uint8_t> src = from.field_bytes(a);
  std::copy(src.begin(), src.end(), to.At(FB::kOffset, FB::kWidth));
}

std::uint16_t FitWord(std::int64_t value, const char* what) {
  // The half keeps day counts as 32-bit numbers, the file as 16-bit ones. Without the check 65536
  // would be stored as 0 and -1 as 65535.
  if (value < 0 || value > 65535)
    throw core::RangeError(std::string(what) + " " + std::to_string(value) + " se do listu ELDP nevejde");
  return static_cast<std::uint16_t>(value);
}

// File line 1-6 into line 1-3 of a half.
void ReadLine(const FileRecord& file, int fl, bool upper_flag, HalfRecord& half, int hl) {
  half.set(eldppul::R_KOD, hl, core::TrimRepeated(" ", file.text(eldp::R_KOD, fl), false, true));
  // start and end as stored
  half.set(eldppul::R_OD_RAW, hl, file.get(eldp::R_OD_RAW, fl));
  // Both ends of the period pass through as raw bytes in either direction, so even a value that is
  // not a valid date comes back to the file unchanged.
  half.set(eldppul::R_DO_RAW, hl, file.get(eldp::R_DO_RAW, fl));
  half.set(eldppul::R_DNY, hl, file.u16(eldp::R_DNY, fl));
  for (int m = 1; m <= 13; ++m) half.set(eldppul::R_MESIC, hl, m, file.ch(eldp::R_MESIC, fl, m));
  half.set(eldppul::R_ZAKLAD, hl, file.i32(eldp::R_ZAKLAD, fl));
  half.set(eldppul::R_VYLDNY, hl, file.u16(eldp::R_VYLDNY, fl));
  half.set(eldppul::R_DALSIDNY, hl, file.u16(eldp::R_DALSIDNY, fl));
  char flag = file.ch(eldp::R_PRIZNAK, fl);
  // Lines 4-6 have never been upper-cased: a small "a" there reads as blank.
  if (upper_flag && flag >= 'a' && flag <= 'z') flag = static_cast<char>(flag - 'a' + 'A');
  half.set(eldppul::R_PRIZNAK, hl, flag == 'A' || flag == 'N' ? flag : ' ');
}

void WriteLine(const HalfRecord& half, int hl, FileRecord& file, int fl) {
  file.set(eldp::R_KOD, fl, core::PadRightToWidth(" ", half.text(eldppul::R_KOD, hl), 3));
  file.set(eldp::R_OD_RAW, fl, half.get(eldppul::R_OD_RAW, hl));
  file.set(eldp::R_DO_RAW, fl, half.get(eldppul::R_DO_RAW, hl));
  // FitWord throws here for a count outside 0-65535. SheetToFileRecord assigns its result last, so
  // the caller's record is still unchanged then.
  file.set(eldp::R_DNY, fl, FitWord(half.i32(eldppul::R_DNY, hl), "Počet dnů"));
  for (int m = 1; m <= 13; ++m) file.set(eldp::R_MESIC, fl, m, half.ch(eldppul::R_MESIC, hl, m));
  file.set(eldp::R_ZAKLAD, fl, half.i32(eldppul::R_ZAKLAD, hl));
  file.set(eldp::R_VYLDNY, fl, FitWord(half.i32(eldppul::R_VYLDNY, hl), "Počet vyloučených dnů"));
  file.set(eldp::R_DALSIDNY, fl, FitWord(half.i32(eldppul::R_DALSIDNY, hl), "Počet dalších dnů"));
  const char flag = half.ch(eldppul::R_PRIZNAK, hl);
  // A zero byte, as in a half whose flag was not filled in, goes to the file as a blank.
  file.set(eldp::R_PRIZNAK, fl, flag ? flag : ' ');
}

// The three totals of a half from its own lines.
void HalfTotals(HalfRecord& half) {
  // Summed from the lines just read; the totals stored in the file record are not consulted.
  // SheetToFileRecord sums the lines again too, so the totals kept in a half do not affect what is
  // saved.
  std::int64_t excluded = 0, base = 0, further = 0;
  for (int n = 1; n <= 3; ++n) {
    excluded += half.i32(eldppul::R_VYLDNY, n);
    base += half.i32(eldppul::R_ZAKLAD, n);
    further += half.i32(eldppul::R_DALSIDNY, n);
  }
  half.set(eldppul::VYLDNY, static_cast<std::int32_t>(excluded));
  half.set(eldppul::ZAKLAD, static_cast<std::int32_t>(base));
  half.set(eldppul::DALSIDNY, static_cast<std::int32_t>(further));
}

// The "A" name of a line field, as its "B" name; the key itself otherwise.
std::string LineFieldKey(std::string_view key) {
  // Keys of any other length or first letter pass unchanged. "A19_2" becomes "B19_2", so both
  // names reach the same stored field.
  if (key.size() != 5 || key[0] != 'A') return std::string(key);
  std::string b(key);
  b[0] = 'B';
  // Marks: A3 n mm -> B3 n (mm + 20).
  if (key[1] == '3' && key[2] >= '1' && key[2] <= '3' && key[3] != '_') {
    int code = 0;
    const std::int32_t m = core::ValInt(key.substr(3), code);
    if (code == 0 && m >= 1 && m <= 13) b = "B3" + std::string(1, key[2]) + std::to_string(m + 20);
  }
  return b;
}

}  // namespace

// ---- conversions ----------------------------------------------------------------

void SheetFromFileRecord(const TEvListFileRecord& stored, std::int32_t position, TEvListRecord& first_half,
                         TEvListRecord& second_half) {
  FileRecord file{platform::ForOverwrite{}};
  file.Bytes() = stored;
  HalfRecord first;
  // The pair number gives the order numbers of both halves: pair 3 makes orders 5 and 6. Pair 0
  // has no valid order number and is refused, which also stops a record filled with zeros.
  const int pair = file.u8(eldp::PAR);
  if (pair == 0 || 2 * pair - 1 > 255)
    throw core::RangeError("Číslo listu ELDP " + std::to_string(pair) + " je mimo rozsah");
  first.set(eldppul::VLASTNIK, file.i32(eldp::VLASTNIK));
  first.set(eldppul::PORADI, static_cast<std::uint8_t>(2 * pair - 1));
  first.set(eldppul::CISLO, file.i16(eldp::CISLO));
  first.set(eldppul::DRUH, file.u8(eldp::DRUH));
  ForEachText([&](const auto& t) {
    const std::string text = file.text(t.file);
    first.set(t.half, t.trim_both ? core::TrimSpaces(text) : core::TrimRepeated(" ", text, false, true));
  });
  ForEachDate([&](const auto& d) {
    core::TYPDATUM date{};
    // A text that cannot be read as a date gives an empty date instead of failing the sheet; the
    // reset drops whatever the parser may have left behind.
    if (!core::DotTextToDate(file.text(d.file), d.allow_empty, date)) date = {};
    first.set(d.half, date);
  });
  for (int n = 1; n <= 3; ++n) ReadLine(file, n, true, first, n);
  first.set(eldppul::ZRUSENO, file.u8(eldp::ZRUSENO));
  // Set before the second half is copied from the first, so both halves know the file record they
  // came from.
  first.set(eldppul::POZICE, position);
  first.set(eldppul::CISLOLISTU, file.i32(eldp::CISLOLISTU));
  first.set(eldppul::ID_ZAM, file.i32(eldp::ID_ZAM));
  HalfRecord second = first;
  second.set(eldppul::PORADI, static_cast<std::uint8_t>(first.u8(eldppul::PORADI) + 1));
  for (int n = 1; n <= 3; ++n) ReadLine(file, n + 3, false, second, n);
  // Totals come after the lines of both halves are final; taken before the copy, the second half
  // would carry the first one's sums.
  HalfTotals(first);
  HalfTotals(second);
  // The results are assigned last, so a RangeError leaves the caller's halves as they were.
  first_half = first.Bytes();
  second_half = second.Bytes();
}

void SheetToFileRecord(const TEvListRecord& first_half, const TEvListRecord& second_half,
                       TEvListFileRecord& stored) {
  HalfRecord first{platform::ForOverwrite{}}, second{platform::ForOverwrite{}};
  first.Bytes() = first_half;
  second.Bytes() = second_half;
  FileRecord file;
  // Numbers, texts, dates and the cancellation mark are taken from the first half alone; the
  // second contributes just its three lines. A personal text changed only in the second half is
  // therefore not saved, and CopyPersonalData can bring the halves into line.
  file.set(eldp::VLASTNIK, first.i32(eldppul::VLASTNIK));
  // Reverses the numbering of SheetFromFileRecord: order 5 gives (5 + 1) / 2 = 3. The sum is
  // computed as int, so order 255 does not wrap and gives 128.
  file.set(eldp::PAR, static_cast<std::uint8_t>((first.u8(eldppul::PORADI) + 1) / 2));
  file.set(eldp::CISLO, first.i16(eldppul::CISLO));
  file.set(eldp::DRUH, first.u8(eldppul::DRUH));
  ForEachText([&](const auto& t) {
    std::string text = first.text(t.half);
    if (t.padded) text = core::PadRightToWidth(" ", text, static_cast<int>(t.file.kWidth - 1));
    file.set(t.file, text);
  });
  ForEachDate([&](const auto& d) { file.set(d.file, core::DateToTextMask(first.get(d.half), "DD.MM.RRRR", true)); });
  file.set(eldp::ZRUSENO, first.u8(eldppul::ZRUSENO));
  file.set(eldp::CISLOLISTU, first.i32(eldppul::CISLOLISTU));
  file.set(eldp::ID_ZAM, first.i32(eldppul::ID_ZAM));
  for (int n = 1; n <= 3; ++n) {
    WriteLine(first, n, file, n);
    WriteLine(second, n, file, n + 3);
  }
  // The totals of the file record are those of its six lines.
  std::int64_t excluded = 0, base = 0, further = 0;
  for (int n = 1; n <= 6; ++n) {
    excluded += file.u16(eldp::R_VYLDNY, n);
    base += file.i32(eldp::R_ZAKLAD, n);
    further += file.u16(eldp::R_DALSIDNY, n);
  }
  // Each line may fit while the sum does not: six lines of 20000 days make 120000, which is
  // refused here.
  file.set(eldp::VYLDNY, FitWord(excluded, "Součet vyloučených dnů"));
  if (base < INT32_MIN || base > INT32_MAX) throw core::RangeError("Součet vyměřovacích základů je mimo rozsah");
  file.set(eldp::ZAKLAD, static_cast<std::int32_t>(base));
  file.set(eldp::DALSIDNY, FitWord(further, "Součet dalších dnů"));
  stored = file.Bytes();
}

void AnonymizeSheet(TEvListFileRecord& stored) {
  FileRecord f{platform::ForOverwrite{}};
  f.Bytes() = stored;
  const std::string employee = std::to_string(f.i32(eldp::ID_ZAM));
  std::string person;
  // Has to run before the placeholders below: person starts empty and is handed to this call, then
  // the surname, first name and title are built from it. The other placeholders use the employee
  // number.
  const std::string replacement = core::GetAnonymizedReplacement(employee, person);
  // The placeholders come as the stored bytes of the field's code page.
  const auto replace = [&](const auto& field, const std::string& bytes) {
    using F = std::remove_cvref_t<decltype(field)>;
    std::uint8_t* at = f.At(F::kOffset, F::kWidth);
    // A field without stored text is left alone, so the anonymised copy has gaps in the same
    // places as the source.
    if (StoredTextPresent(at, 0, F::kWidth - 1)) PutStoredBytes(at, 0, F::kWidth - 1, bytes);
  };
  const auto kamenicky = [](const std::string& utf8) { return core::FromUtf8(kEvListKamenicky, utf8); };
  replace(eldp::RODCIS, core::FromUtf8(kCp1250, core::PadRightToWidth(" ", replacement, 10)));
  replace(eldp::PRIJMENI, core::AnonSurnamePlaceholder(person, true, 28));
  replace(eldp::JMENO, core::AnonFirstNamePlaceholder(person, true, 20));
  replace(eldp::TITUL, core::FromUtf8(kCp1250, core::AnonTitlePlaceholder(person, 10)));
  replace(eldp::RODPRIJ, core::AnonBirthNamePlaceholder(employee, true, 25));
  replace(eldp::MISTONAR, core::AnonBirthPlacePlaceholder(employee, true, 30));
  replace(eldp::OBEC, kamenicky(core::AnonTownPlaceholder(employee, 50)));
  replace(eldp::ULICE, kamenicky(core::AnonStreetPlaceholder(employee, 50)));
  replace(eldp::CISDOMU, core::BuildAnonPlaceholder("", employee, true, 10));
  // Read before the state code is overwritten below; afterwards a foreign sheet would look like a
  // Czech one and get the wrong postcode and town.
  const bool czech = f.text(eldp::STAT) == "CZ";
  replace(eldp::PSC, czech ? "602 00" : "111 50");
  replace(eldp::POSTA, kamenicky(core::PadRightToWidth(" ", czech ? "Brno" : "Praha", 5)));
  // A foreign sheet ends with "111 50", "Praha" and "CZ", so the replaced address agrees with
  // itself.
  if (!czech) replace(eldp::STAT, "CZ");
  stored = f.Bytes();
}

// ---- record ---------------------------------------------------------------------

bool Type_EvList_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get : platform::ItemAnswer {
    Type_EvList_obj& sheet;
  };
  // The whole name of the sheet's person; every other item is stored.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Get&)>({
      {"vELPJ",
       [](const Get& g) {
         g.value = 0;
         return g.Text(core::TrimSpaces(g.sheet.ItemText("EL205")) + " " + core::TrimSpaces(g.sheet.ItemText("EL206")));
       }},
  });
  // Computed items are looked up first; only names not found there go to the stored fields.
  if (const auto* item = kItems.Find(key)) return item->fn(Get{{text, value}, *this});
  const bool ok = TFixedStdRec_obj<kEvListRecordLength>::GetItemByKey(LineFieldKey(key), text, value);
  // The base class has already put the stored mark into value, which stays numeric; only its text
  // is replaced.
  if (key == "ELzru") text = value == 1 ? "ZRUŠ" : "";
  return ok;
}

bool Type_EvList_obj::SetItemByKey(std::string_view key, std::string_view text) {
  // Uses the same key translation as GetItemByKey, so a field set by its "A" name reads back by
  // either name.
  return TFixedStdRec_obj<kEvListRecordLength>::SetItemByKey(LineFieldKey(key), text);
}

void Type_EvList_obj::SetCancelled(int mode) {
  const std::uint8_t cancelled = Fields().u8(eldppul::ZRUSENO);
  // Toggling turns 0 into 1 and any other mark into 0. Only the mark 1 counts as cancelled for
  // "ELzru" and HasLinesNotCancelled.
  Fields().set(eldppul::ZRUSENO, mode == 2 ? (cancelled == 0 ? 1 : 0) : static_cast<std::uint8_t>(mode));
}

std::int32_t Type_EvList_obj::OwnerNumber() const { return Fields().i32(eldppul::VLASTNIK); }
std::uint8_t Type_EvList_obj::OrderNumber() const { return Fields().u8(eldppul::PORADI); }
std::int32_t Type_EvList_obj::FilePosition() const { return Fields().i32(eldppul::POZICE); }

void CopyPersonalData(const Type_EvList_obj& source, Type_EvList_obj& target) {
  const HalfRecord& s = source.Fields();
  HalfRecord& t = target.Fields();
  // The bytes are copied as stored, with no conversion of code page or date, since both records
  // have the same layout.
  const auto copy = [&](const auto& field) { CopyStored(s, field, t, field); };
  copy(eldppul::DRUH);
  ForEachText([&](const auto& f) {
    // Fields are told apart by their type, which carries the offset, so the state code is left out
    // at compile time.
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(f.half)>, std::remove_cvref_t<decltype(eldppul::STAT)>>)
      copy(f.half);  // the state code stays
  });
  ForEachDate([&](const auto& d) { copy(d.half); });
  copy(eldppul::ZRUSENO);
}

std::int32_t SheetKey(std::int32_t owner, int order) {
  // Owner 1234 with order 3 gives 12343. The product is computed in 64 bits, so a large owner
  // number is refused instead of overflowing.
  const std::int64_t key = static_cast<std::int64_t>(owner) * 10 + order;
  if (key < INT32_MIN || key > INT32_MAX) throw core::RangeError("Klíč listu ELDP je mimo rozsah");
  return static_cast<std::int32_t>(key);
}

std::int32_t CompanionSheetKey(std::int32_t key) {
  const int d = key % 10;
  if (d == 0) throw core::RangeError("Klíč listu ELDP " + std::to_string(key) + " nemá druhou polovinu");
  // The halves of a sheet have an odd and the following even order: 12343 leads to 12344, and
  // 12344 back to 12343.
  return d % 2 == 1 ? key + 1 : key - 1;
}

int CompareSheetKeys(core::TObject* a, core::TObject* b) {
  auto* x = static_cast<Type_EvList_obj*>(a);
  auto* y = static_cast<Type_EvList_obj*>(b);
  // Subtracted in 64 bits, because the difference of two keys of opposite sign may not fit in 32.
  // The order is by owner, then by half, and a key out of range throws from SheetKey.
  const std::int64_t d = static_cast<std::int64_t>(SheetKey(x->OwnerNumber(), x->OrderNumber())) -
                         SheetKey(y->OwnerNumber(), y->OrderNumber());
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

bool HasLines(core::TObject* record, int) {
  auto* r = static_cast<Type_EvList_obj*>(record);
  for (int n = 1; n <= 3; ++n)
    if (!core::RemoveSpaces(r->ItemText("B19_" + std::to_string(n))).empty()) return true;
  return false;
}

bool HasLinesNotCancelled(core::TObject* record, int index) {
  return HasLines(record, index) && static_cast<Type_EvList_obj*>(record)->Fields().u8(eldppul::ZRUSENO) != 1;
}

// ---- stream ---------------------------------------------------------------------

int TEvListStream::ReadSheet(TEvListRecord& first, TEvListRecord& second, std::int32_t position) {
  TEvListFileRecord raw{};
  int result = 0;
  try {
    // Positions are counted from 0, raw records from 1: position 0 is record 1.
    if (!ReadRawRecord(raw, position + 1)) result = 3;
  } catch (const std::exception&) {
    result = 3;
  }
  if (result != 0) raw.fill(0);
  SheetFromFileRecord(raw, position, first, second);
  return result;
}

bool TEvListStream::WriteSheet(const TEvListRecord& first, const TEvListRecord& second) {
  TEvListFileRecord raw;
  // Stays outside the try block, so a value the file cannot hold reaches the caller as RangeError,
  // while a failed write only gives false.
  SheetToFileRecord(first, second, raw);
  try {
    HalfRecord half{platform::ForOverwrite{}};
    half.Bytes() = first;
    return WriteRawRecord(raw, half.i32(eldppul::POZICE) + 1);
  } catch (const std::exception&) {
    return false;
  }
}

// ---- list -----------------------------------------------------------------------

TExtObjectListEvList::TExtObjectListEvList() { InitSortFunctions(); }

TExtObjectListEvList::~TExtObjectListEvList() {
  // The stream is released first, because marking the data as edited may move the very file it
  // holds open.
  CloseFile();
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
    (void)MarkDataEdited(start->GetEldpFilePath(), start->GetEldpAFilePath());
}

void TExtObjectListEvList::OpenForRead() { stream_ = TEvListStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListEvList::OpenForWrite() { stream_ = TEvListStream::CreateForUpdate(GetFileName(), 0); }
void TExtObjectListEvList::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListEvList::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  // Reset on each load, so a list once read through a filter can be saved again after a full load.
  filtered_ = false;
  // Without start parameters the file name set earlier stays in use.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetEldpCurrentFilePath());
  CloseFile();
  OpenForRead();
  int index = 0;
  const auto keep = [&](const TEvListRecord& half) {
    auto item = std::make_unique<Type_EvList_obj>(half);
    // The filter sees each half on its own, and index also counts the rejected ones: sheet 0
    // offers indexes 0 and 1. Leaving out a single half is enough to make SaveAll refuse the list.
    if (!filter || filter(item.get(), index))
      Add(std::move(item));
    else
      filtered_ = true;
    ++index;
  };
  const std::int32_t count = stream_->SheetCount();
  // A file cut inside a sheet would load as one sheet fewer, and the next
  // save would cut the broken one off for good.
  std::error_code size_error;
  const std::uintmax_t size = std::filesystem::file_size(GetFileName(), size_error);
  // A file of 2500 bytes leaves a remainder of 500 and is refused. If the size cannot be
  // determined, this check is skipped and reading decides.
  if (!size_error && size % static_cast<std::uintmax_t>(kEvListFileRecordLength) != 0) {
    Clear();
    ReportSaveError("List ELDP číslo " + std::to_string(count + 1) + " v souboru " + GetFileName() +
                    " nelze přečíst: soubor je zkrácený. Listy nebyly načteny.");
    return core::LoadResult::NotLoaded;
  }
  for (std::int32_t p = 0; p < count; ++p) {
    TEvListRecord first{}, second{};
    bool read = false;
    try {
      read = stream_->ReadSheet(first, second, p) == 0;
    } catch (const core::RangeError&) {
      // A pair number out of range counts as an unreadable sheet, so the whole load is dropped
      // with a message instead of the exception leaving Load.
      read = false;
    }
    if (!read) {
      Clear();
      ReportSaveError("List ELDP číslo " + std::to_string(p + 1) + " v souboru " + GetFileName() +
                      " nelze přečíst. Listy nebyly načteny.");
      return core::LoadResult::NotLoaded;
    }
    keep(first);
    keep(second);
  }
  return core::LoadResult::Loaded;
}

bool TExtObjectListEvList::SaveAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  if (filtered_) return RefuseFilteredSave("Listy ELDP");
  if (Count() % 2 != 0) {
    ReportSaveError("Listy ELDP: chybí druhá polovina posledního listu. Soubor nebyl uložen.");
    return false;
  }
  // Every sheet is made first: one that the file cannot hold stops the
  // save before anything is written.
  std::vector<TEvListFileRecord> sheets(static_cast<std::size_t>(Count() / 2));
  try {
    // Halves are paired by place alone: six items make three sheets, the last from items 4 and 5.
    // Their order numbers are not compared here.
    for (int k = 0; 2 * k < Count(); ++k) {
      TEvListRecord first, second;
      static_cast<Type_EvList_obj*>(Items(2 * k))->CopyToRecord(first);
      static_cast<Type_EvList_obj*>(Items(2 * k + 1))->CopyToRecord(second);
      SheetToFileRecord(first, second, sheets[static_cast<std::size_t>(k)]);
    }
  } catch (const core::RangeError& e) {
    ReportSaveError(std::string(e.what()) + ". Listy ELDP nebyly uloženy.");
    return false;
  }
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    bool written = false;
    try {
      // The record number follows the place in the list, not the position stored in the halves.
      // That position is not updated here, so after a removal it may differ from the file until
      // the next load.
      written = stream_->WriteRawRecord(sheets[k], static_cast<std::int32_t>(k) + 1);
    } catch (const std::exception&) {
      written = false;
    }
    if (!written) {
      ReportSaveError("Chyba zápisu listu ELDP do souboru " + GetFileName());
      return false;
    }
  }
  (void)stream_->SeekRecord(Count() / 2 + 1);
  // Drops what is left of a longer file: after saving 3 sheets over 5, the cut at the start of
  // record 4 removes the old records 4 and 5.
  stream_->TruncateAtPosition();
  // Only a save of the computation's own file makes it the edited one.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) NoteFileChanged(start->GetEldpFilePath());
  return true;
}

Type_EvList_obj* TExtObjectListEvList::RecordAt(int index, int number) {
  return static_cast<Type_EvList_obj*>(GetItemChecked(index, number));
}

Type_EvList_obj* TExtObjectListEvList::FindByKey(std::int32_t key, int number) {
  // The key is searched for in the index list chosen by number, one item after another. With
  // duplicate keys the first in that list's order wins; a missing list or key gives null.
  TExtObjectList* list = GetIndexList(number);
  if (!list) return nullptr;
  for (int i = 0; i < list->Count(); ++i) {
    auto* r = static_cast<Type_EvList_obj*>(list->Items(i));
    if (SheetKey(r->OwnerNumber(), r->OrderNumber()) == key) return r;
  }
  return nullptr;
}

}  // namespace pel::payrolldata
