#include "payrolldata/accounting/U_EvList.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

namespace le = platform::le;

constexpr int kKamenicky = 2;
constexpr int kCp1250 = 4;

// A text field: where it lies in the file and in memory, its characters,
// and whether the file keeps it in Kamenický padded with blanks.
struct TextField {
  std::size_t file, memory, chars;
  bool kamenicky, padded;
};
constexpr TextField kTexts[] = {
    {8, 8, 10, false, false},     // birth number
    {19, 19, 28, true, true},     // surname
    {48, 48, 20, true, true},     // first name
    {69, 69, 10, false, false},   // title
    {80, 80, 50, true, true},     // town
    {131, 131, 50, true, true},   // street
    {182, 182, 10, true, false},  // house number
    {193, 193, 5, true, true},    // post office
    {217, 218, 25, true, true},   // birth surname
    {243, 244, 30, true, true},   // place of birth
    {600, 199, 11, false, false}, // postcode
    {618, 211, 2, false, false},  // state code
};
constexpr std::size_t kHouseNumberFile = 182;
// Dates: the file's "DD.MM.RRRR" text and the packed date in memory.
struct DateField {
  std::size_t file, memory;
  bool allow_empty;
};
constexpr DateField kDates[] = {{206, 214, false}, {562, 431, true}, {573, 435, true}, {584, 439, true}};

constexpr std::size_t kMemTotals = 275;
constexpr std::size_t kMemCancelled = 443;
constexpr std::size_t kMemPosition = 444;
constexpr std::size_t kMemNumber621 = 448;
constexpr std::size_t kMemEmployee = 452;
constexpr std::size_t kFileFlags = 612;

std::size_t FileLine(int n) { return static_cast<std::size_t>(241 + 41 * n); }    // n = 1-6
std::size_t MemoryLine(int n) { return static_cast<std::size_t>(239 + 48 * n); }  // n = 1-3

std::string TrimTrailing(std::string_view text) { return core::TrimRepeated(" ", text, false, true); }

std::uint16_t FitWord(std::int64_t value, const char* what) {
  if (value < 0 || value > 65535)
    throw core::RangeError(std::string(what) + " " + std::to_string(value) + " se do listu ELDP nevejde");
  return static_cast<std::uint16_t>(value);
}

void ReadLine(const TEvListFileRecord& file, int file_line, bool upper_flag, std::uint8_t* line) {
  const std::uint8_t* f = file.data() + FileLine(file_line);
  const std::span<std::uint8_t> l(line, 48);
  PutShortString(l, 0, 3, TrimTrailing(GetShortString({f, 41}, 0, 3, kCp1250)), kCp1250);
  std::copy_n(f + 4, 14, line + 4);  // start and end as stored
  le::put_i32(line + 18, le::get_u16(f + 18));
  std::copy_n(f + 20, 13, line + 22);
  le::put_i32(line + 35, le::get_i32(f + 33));
  le::put_i32(line + 39, le::get_u16(f + 37));
  le::put_i32(line + 43, le::get_u16(f + 39));
  char flag = static_cast<char>(file[kFileFlags + static_cast<std::size_t>(file_line - 1)]);
  // Lines 4-6 have never been upper-cased: a small "a" there reads as blank.
  if (upper_flag && flag >= 'a' && flag <= 'z') flag = static_cast<char>(flag - 'a' + 'A');
  line[47] = static_cast<std::uint8_t>(flag == 'A' || flag == 'N' ? flag : ' ');
}

void WriteLine(const std::uint8_t* line, int file_line, TEvListFileRecord& file) {
  std::uint8_t* f = file.data() + FileLine(file_line);
  const std::span<std::uint8_t> out(f, 41);
  PutShortString(out, 0, 3, core::PadRightToWidth(" ", GetShortString({line, 48}, 0, 3, kCp1250), 3), kCp1250);
  std::copy_n(line + 4, 14, f + 4);
  le::put_u16(f + 18, FitWord(le::get_i32(line + 18), "Počet dnů"));
  std::copy_n(line + 22, 13, f + 20);
  le::put_i32(f + 33, le::get_i32(line + 35));
  le::put_u16(f + 37, FitWord(le::get_i32(line + 39), "Počet vyloučených dnů"));
  le::put_u16(f + 39, FitWord(le::get_i32(line + 43), "Počet dalších dnů"));
  file[kFileFlags + static_cast<std::size_t>(file_line - 1)] = line[47] ? line[47] : ' ';
}

// The three totals of a half from its own lines.
void HalfTotals(TEvListRecord& half) {
  std::int64_t excluded = 0, base = 0, further = 0;
  for (int n = 1; n <= 3; ++n) {
    const std::uint8_t* l = half.data() + MemoryLine(n);
    excluded += le::get_i32(l + 39);
    base += le::get_i32(l + 35);
    further += le::get_i32(l + 43);
  }
  le::put_i32(half.data() + kMemTotals, static_cast<std::int32_t>(excluded));
  le::put_i32(half.data() + kMemTotals + 4, static_cast<std::int32_t>(base));
  le::put_i32(half.data() + kMemTotals + 8, static_cast<std::int32_t>(further));
}

// The "A" name of a line field, as its "B" name; the key itself otherwise.
std::string LineFieldKey(std::string_view key) {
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

void SheetFromFileRecord(const TEvListFileRecord& file, std::int32_t position, TEvListRecord& first,
                         TEvListRecord& second) {
  first.fill(0);
  const int pair = file[4];
  if (pair == 0 || 2 * pair - 1 > 255)
    throw core::RangeError("Číslo listu ELDP " + std::to_string(pair) + " je mimo rozsah");
  std::copy_n(file.data(), 4, first.data());
  first[4] = static_cast<std::uint8_t>(2 * pair - 1);
  std::copy_n(file.data() + 5, 3, first.data() + 5);
  for (const TextField& t : kTexts) {
    std::string text = GetShortString(file, t.file, t.chars, t.kamenicky ? kKamenicky : kCp1250);
    text = t.file == kHouseNumberFile ? core::TrimSpaces(text) : TrimTrailing(text);
    PutShortString(first, t.memory, t.chars, text, kCp1250);
  }
  for (const DateField& d : kDates) {
    core::TYPDATUM date{};
    if (!core::DotTextToDate(GetShortString(file, d.file, 10, kCp1250), d.allow_empty, date)) date = {};
    first[d.memory] = date.DEN;
    first[d.memory + 1] = date.MES;
    le::put_u16(first.data() + d.memory + 2, date.ROK);
  }
  for (int n = 1; n <= 3; ++n) ReadLine(file, n, true, first.data() + MemoryLine(n));
  first[kMemCancelled] = file[595];
  le::put_i32(first.data() + kMemPosition, position);
  std::copy_n(file.data() + 621, 4, first.data() + kMemNumber621);
  std::copy_n(file.data() + 596, 4, first.data() + kMemEmployee);
  second = first;
  second[4] = static_cast<std::uint8_t>(first[4] + 1);
  for (int n = 1; n <= 3; ++n) ReadLine(file, n + 3, false, second.data() + MemoryLine(n));
  HalfTotals(first);
  HalfTotals(second);
}

void SheetToFileRecord(const TEvListRecord& first, const TEvListRecord& second, TEvListFileRecord& file) {
  file.fill(0);
  std::copy_n(first.data(), 4, file.data());
  file[4] = static_cast<std::uint8_t>((first[4] + 1) / 2);
  std::copy_n(first.data() + 5, 3, file.data() + 5);
  for (const TextField& t : kTexts) {
    std::string text = GetShortString(first, t.memory, t.chars, kCp1250);
    if (t.padded) text = core::PadRightToWidth(" ", text, static_cast<int>(t.chars));
    PutShortString(file, t.file, t.chars, text, t.kamenicky ? kKamenicky : kCp1250);
  }
  for (const DateField& d : kDates) {
    const core::TYPDATUM date{first[d.memory], first[d.memory + 1], le::get_u16(first.data() + d.memory + 2)};
    PutShortString(file, d.file, 10, core::DateToTextMask(date, "DD.MM.RRRR", true), kCp1250);
  }
  file[595] = first[kMemCancelled];
  std::copy_n(first.data() + kMemNumber621, 4, file.data() + 621);
  std::copy_n(first.data() + kMemEmployee, 4, file.data() + 596);
  for (int n = 1; n <= 3; ++n) {
    WriteLine(first.data() + MemoryLine(n), n, file);
    WriteLine(second.data() + MemoryLine(n), n + 3, file);
  }
  // The totals of the file record are those of its six lines.
  std::int64_t excluded = 0, base = 0, further = 0;
  for (int n = 1; n <= 6; ++n) {
    const std::uint8_t* f = file.data() + FileLine(n);
    excluded += le::get_u16(f + 37);
    base += le::get_i32(f + 33);
    further += le::get_u16(f + 39);
  }
  le::put_u16(file.data() + 274, FitWord(excluded, "Součet vyloučených dnů"));
  if (base < INT32_MIN || base > INT32_MAX) throw core::RangeError("Součet vyměřovacích základů je mimo rozsah");
  le::put_i32(file.data() + 276, static_cast<std::int32_t>(base));
  le::put_u16(file.data() + 280, FitWord(further, "Součet dalších dnů"));
}

void AnonymizeSheet(TEvListFileRecord& f) {
  const std::string employee = std::to_string(le::get_i32(f.data() + 596));
  std::string person;
  const std::string replacement = core::GetAnonymizedReplacement(employee, person);
  const auto replace = [&](std::size_t at, std::size_t chars, const std::string& bytes) {
    if (StoredTextPresent(f.data(), at, chars)) PutStoredBytes(f.data(), at, chars, bytes);
  };
  const auto kamenicky = [](const std::string& utf8) { return core::FromUtf8(kKamenicky, utf8); };
  replace(8, 10, core::FromUtf8(kCp1250, core::PadRightToWidth(" ", replacement, 10)));
  replace(19, 28, core::AnonSurnamePlaceholder(person, true, 28));
  replace(48, 20, core::AnonFirstNamePlaceholder(person, true, 20));
  replace(69, 10, core::FromUtf8(kCp1250, core::AnonTitlePlaceholder(person, 10)));
  replace(217, 25, core::AnonBirthNamePlaceholder(employee, true, 25));
  replace(243, 30, core::AnonBirthPlacePlaceholder(employee, true, 30));
  replace(80, 50, kamenicky(core::AnonTownPlaceholder(employee, 50)));
  replace(131, 50, kamenicky(core::AnonStreetPlaceholder(employee, 50)));
  replace(182, 10, core::BuildAnonPlaceholder("", employee, true, 10));
  const bool czech = GetShortString(f, 618, 2, kCp1250) == "CZ";
  replace(600, 11, czech ? "602 00" : "111 50");
  replace(193, 5, kamenicky(core::PadRightToWidth(" ", czech ? "Brno" : "Praha", 5)));
  if (!czech) replace(618, 2, "CZ");
}

// ---- record ---------------------------------------------------------------------

bool Type_EvList_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  if (key == "vELPJ") {
    value = 0;
    text = core::TrimSpaces(ItemText("EL205")) + " " + core::TrimSpaces(ItemText("EL206"));
    return true;
  }
  const bool ok = TFixedStdRec_obj<kEvListRecordLength>::GetItemByKey(LineFieldKey(key), text, value);
  if (key == "ELzru") text = value == 1 ? "ZRUŠ" : "";
  return ok;
}

bool Type_EvList_obj::SetItemByKey(std::string_view key, std::string_view text) {
  return TFixedStdRec_obj<kEvListRecordLength>::SetItemByKey(LineFieldKey(key), text);
}

void Type_EvList_obj::SetCancelled(int mode) {
  TEvListRecord r = Record();
  r[kMemCancelled] = mode == 2 ? (r[kMemCancelled] == 0 ? 1 : 0) : static_cast<std::uint8_t>(mode);
  SetRecord(r);
}

std::int32_t Type_EvList_obj::OwnerNumber() const { return le::get_i32(Record().data()); }
std::uint8_t Type_EvList_obj::OrderNumber() const { return Record()[4]; }
std::int32_t Type_EvList_obj::FilePosition() const { return le::get_i32(Record().data() + kMemPosition); }

void CopyPersonalData(const Type_EvList_obj& source, Type_EvList_obj& target) {
  const TEvListRecord& s = source.Record();
  TEvListRecord t = target.Record();
  const auto copy = [&](std::size_t at, std::size_t n) { std::copy_n(s.data() + at, n, t.data() + at); };
  copy(7, 1);
  for (const TextField& f : kTexts)
    if (f.memory != 211) copy(f.memory, f.chars + 1);  // the state code stays
  for (const DateField& d : kDates) copy(d.memory, 4);
  copy(kMemCancelled, 1);
  target.SetRecord(t);
}

std::int32_t SheetKey(std::int32_t owner, int order) {
  const std::int64_t key = static_cast<std::int64_t>(owner) * 10 + order;
  if (key < INT32_MIN || key > INT32_MAX) throw core::RangeError("Klíč listu ELDP je mimo rozsah");
  return static_cast<std::int32_t>(key);
}

void SplitSheetKey(std::int32_t key, std::int32_t& owner, int& order_digit) {
  owner = key / 10;
  order_digit = key % 10;
}

std::int32_t CompanionSheetKey(std::int32_t key) {
  const int d = key % 10;
  if (d == 0) throw core::RangeError("Klíč listu ELDP " + std::to_string(key) + " nemá druhou polovinu");
  return d % 2 == 1 ? key + 1 : key - 1;
}

int CompareSheetKeys(core::TObject* a, core::TObject* b) {
  auto* x = static_cast<Type_EvList_obj*>(a);
  auto* y = static_cast<Type_EvList_obj*>(b);
  const std::int64_t d = static_cast<std::int64_t>(SheetKey(x->OwnerNumber(), x->OrderNumber())) -
                         SheetKey(y->OwnerNumber(), y->OrderNumber());
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

std::string GroupDigits(std::string_view text) {
  const std::u32string chars = core::utf8_chars(text);
  const std::size_t len = chars.size();
  std::size_t last = len % 3 == 0 ? 3 : 4;
  if (last > len) last = len;
  std::u32string out = chars.substr(len - last);
  std::size_t end = len - last;
  while (end > 0) {
    const std::size_t start = end >= 3 ? end - 3 : 0;
    out = chars.substr(start, end - start) + U" " + out;
    end = start;
  }
  return core::TrimRepeated(" ", core::utf8_encode(out), true, false);
}

bool HasLines(core::TObject* record, int) {
  auto* r = static_cast<Type_EvList_obj*>(record);
  for (int n = 1; n <= 3; ++n)
    if (!core::RemoveSpaces(r->ItemText("B19_" + std::to_string(n))).empty()) return true;
  return false;
}

bool HasLinesNotCancelled(core::TObject* record, int index) {
  return HasLines(record, index) && static_cast<Type_EvList_obj*>(record)->Record()[kMemCancelled] != 1;
}

const TEvListLineNames& EvListLineNames() {
  static const TEvListLineNames names = [] {
    TEvListLineNames t;
    const char* first[] = {"A19_", "B19_", "A20_", "B20_", "A21_", "B21_", "A22_", "B22_"};
    const char* second[] = {"A30_", "B30_", "A24_", "B24_", "A25_", "B25_", "A26_", "B26_"};
    for (int n = 1; n <= 3; ++n) {
      const std::string line = std::to_string(n);
      for (int k = 0; k < 8; ++k) {
        t.first[static_cast<std::size_t>(k)][static_cast<std::size_t>(n - 1)] = first[k] + line;
        t.second[static_cast<std::size_t>(k)][static_cast<std::size_t>(n - 1)] = second[k] + line;
      }
      for (int m = 1; m <= 13; ++m) {
        t.marks_a[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(m - 1)] =
            "A3" + line + core::IntToStrPadLeft("0", m, 2);
        t.marks_b[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(m - 1)] =
            "B3" + line + std::to_string(m + 20);
      }
    }
    return t;
  }();
  return names;
}

// ---- stream ---------------------------------------------------------------------

TEvListStream::TEvListStream(const std::string& path, const params::TOpenSpec& open)
    : params::TExtFixedFileStream(path, open, kEvListFileRecordLength) {
  SetHeaderSize(0);
}

TEvListStream::~TEvListStream() = default;

std::unique_ptr<TEvListStream> TEvListStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TEvListStream>(path, params::TOpenSpec::ForRead(mode));
}
std::unique_ptr<TEvListStream> TEvListStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TEvListStream>(path, params::TOpenSpec::ForUpdate(mode));
}

std::int32_t TEvListStream::SheetCount() { return std::max(0, GetRecordCount() - 1); }

int TEvListStream::ReadSheet(TEvListRecord& first, TEvListRecord& second, std::int32_t position) {
  TEvListFileRecord raw{};
  int result = 0;
  try {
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
  SheetToFileRecord(first, second, raw);
  try {
    return WriteRawRecord(raw, le::get_i32(first.data() + kMemPosition) + 1);
  } catch (const std::exception&) {
    return false;
  }
}

// ---- list -----------------------------------------------------------------------

TExtObjectListEvList::TExtObjectListEvList() { InitSortFunctions(); }

TExtObjectListEvList::~TExtObjectListEvList() {
  CloseFile();
  if (const params::TParamSpust_obj* start = params::StartParamsOrNull())
    (void)MarkDataEdited(start->GetEldpFilePath(), start->GetEldpAFilePath());
}

void TExtObjectListEvList::OpenForRead() { stream_ = TEvListStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListEvList::OpenForWrite() { stream_ = TEvListStream::CreateForUpdate(GetFileName(), 0); }
void TExtObjectListEvList::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListEvList::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  filtered_ = false;
  if (const params::TParamSpust_obj* start = params::StartParamsOrNull())
    SetFileName(start->GetEldpCurrentFilePath());
  CloseFile();
  OpenForRead();
  int index = 0;
  const auto keep = [&](const TEvListRecord& half) {
    auto item = std::make_unique<Type_EvList_obj>(half);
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
  stream_->TruncateAtPosition();
  // Only a save of the computation's own file makes it the edited one.
  if (const params::TParamSpust_obj* start = params::StartParamsOrNull())
    NoteFileChanged(start->GetEldpFilePath());
  return true;
}

Type_EvList_obj* TExtObjectListEvList::RecordAt(int index, int number) {
  return static_cast<Type_EvList_obj*>(GetItemChecked(index, number));
}

Type_EvList_obj* TExtObjectListEvList::FindByKey(std::int32_t key, int number) {
  TExtObjectList* list = GetIndexList(number);
  if (!list) return nullptr;
  for (int i = 0; i < list->Count(); ++i) {
    auto* r = static_cast<Type_EvList_obj*>(list->Items(i));
    if (SheetKey(r->OwnerNumber(), r->OrderNumber()) == key) return r;
  }
  return nullptr;
}

}  // namespace pel::payrolldata
