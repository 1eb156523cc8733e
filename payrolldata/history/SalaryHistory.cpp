/*
 * Keeps the wage history of one employee in a file of fixed-length records: the label in record 0,
 * one state for each calendar month in records 1 to 12, and the dated entries from
 * kMZVHistFirstEntry on. LoadSalaryHistory creates the list and hands it to the employee once Load
 * has prepared the file, checked its label and read the entries. Record compares the employee's
 * present state with last month's snapshot, writes an entry when they differ, and then stores this
 * month's snapshot. SaveAll rewrites the entries from the list but leaves the month records in
 * place. The position in the file is the record number, so it ties list entries to the file.
 */
#include "payrolldata/history/SalaryHistory.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/recordlist/file_creation.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "platform/dialogs/dialog_host.h"
#include "core/text/S_STR.h"
#include "base/files/S_Soubor.h"
#include "platform/bytes/record.h"
#include "records/layouts/mzvhlab.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {


namespace {

// PFZmR is the date of PFZmD written year first. GetItemByKey and SetItemByKey translate it before
// the base class is asked, so both keys reach the same field.
constexpr std::string_view kValidFromText = "PFZmR";
constexpr std::string_view kValidFrom = "PFZmD";
static_assert(mzvhist::kSize == kMZVHistRecordLength, "an entry is its layout's length");
// read_whole and write_whole move kMZVHistFileRecordLength bytes whatever buffer they get, so a
// label of another size would be overrun or cut off.
static_assert(mzvhlab::kSize == kMZVHistFileRecordLength, "the label is a file record");
using LabelRecord = platform::ByteRecord<mzvhlab::kSize>;

// A short string at `at` of at most `width` characters, trailing spaces
// dropped; a damaged length byte never reads past the field.
void copy_trimmed(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, std::size_t at,
                  std::size_t width) {
  const std::size_t n = std::min<std::size_t>(from[at], width);
  const std::string text = core::TrimRepeated(
      " ", std::string_view(reinterpret_cast<const char*>(from.data() + at + 1), n), false, true);
  // The length byte gets the trimmed length: five characters "Ab   " become length 2. Bytes behind
  // the text are not touched, so the target has to be zeroed beforehand, as FromFileRecord does.
  to[at] = static_cast<std::uint8_t>(text.size());
  std::memcpy(to.data() + at + 1, text.data(), text.size());
}

// The short string padded with spaces to its full width (the bytes are the
// file's code page, so the width counts bytes).
void copy_padded(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, std::size_t at,
                 std::size_t width) {
  // With a width of 10, "Ab" becomes length byte 10, the two letters and eight spaces. The length
  // in the file therefore says nothing about the real text; copy_trimmed restores it on reading.
  const std::size_t n = std::min<std::size_t>(from[at], width);
  to[at] = static_cast<std::uint8_t>(width);
  std::memcpy(to.data() + at + 1, from.data() + at + 1, n);
  std::memset(to.data() + at + 1 + n, ' ', width - n);
}

// The fields an entry carries between memory and file; texts by `text`.
template <typename TextCopy>
void copy_entry(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, TextCopy text) {
  using namespace mzvhist;
  // The amount and the text of an allowance lie in one repeated group, so the stride of the amount
  // also leads to the next text.
  const std::size_t stride = PRIPLATEK.kDims[0].stride;
  std::memcpy(to.data(), from.data(), PRIPLATEK.kOffset);  // the scale bytes, the date, the wage
  for (std::size_t i = 0; i < 5; ++i) {
    const std::size_t at = PRIPLATEK.kOffset + i * stride;
    std::memcpy(to.data() + at, from.data() + at, PRIPLATEK.kWidth);
    // One less than the field width, because the first byte of a short string holds its length.
    text(from, to, PRIPLTEXT.kOffset + i * stride, PRIPLTEXT.kWidth - 1);
  }
  std::memcpy(to.data() + UVAZEK.kOffset, from.data() + UVAZEK.kOffset, UVAZEK.kWidth);
  text(from, to, FUNKCE.kOffset, FUNKCE.kWidth - 1);
  std::memcpy(to.data() + OSOHOD.kOffset, from.data() + OSOHOD.kOffset, OSOHOD.kWidth);
}

// Element 0 stays empty so that the index is the allowance number itself: "PFPh" gives PFPh1 at
// index 1 and PFPh5 at index 5.
std::array<std::string, 6> numbered_keys(const char* prefix) {
  std::array<std::string, 6> keys;
  for (int i = 1; i <= 5; ++i) keys[static_cast<std::size_t>(i)] = prefix + std::to_string(i);
  return keys;
}

}  // namespace

const std::array<std::string, 6> HistAmountKeys = numbered_keys("PFPh");
const std::array<std::string, 6> HistTextKeys = numbered_keys("PFPt");

// ---- record -------------------------------------------------------------------------

std::int32_t Type_MZVHist_obj::RecordNumber() const {
  // The entry's position in the file. Record uses it to overwrite an entry in place, and SaveAll
  // renews it once the new file is written.
  return Fields().i32(mzvhist::CISVETY);
}

void Type_MZVHist_obj::SetRecordNumber(std::int32_t n) {
  Fields().set(mzvhist::CISVETY, n);
}

bool Type_MZVHist_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  if (key == kValidFromText) {
    // Year first, so that the texts sort in date order. The date has no numeric value under this
    // key, hence the zero.
    ItemDateText(kValidFrom, true, text, "RRRR.MM.DD");
    value = 0;
    return true;
  }
  return TFixedStdRec_obj::GetItemByKey(key, text, value);
}

bool Type_MZVHist_obj::SetItemByKey(std::string_view key, std::string_view text) {
  if (key == kValidFromText) {
    core::TYPDATUM date;
    // A text that is no date is reported and leaves the record as it was. An empty date is
    // accepted and passed on as an empty text under PFZmD.
    if (!core::YmdDotTextToDate(text, true, date)) {
      core::InformOk("Interní chyba", "Údaj PFZmR není správné datum: " + std::string(text));
      return false;
    }
    return SetItemByKey(kValidFrom, core::IsEmptyDate(date) ? std::string() : core::DateToDotText(date));
  }
  return TFixedStdRec_obj::SetItemByKey(key, text);
}

// ---- stream -------------------------------------------------------------------------

TMZVHistStream::TMZVHistStream(const std::string& path, const base::TOpenSpec& open)
    : base::TExtFixedFileStream(path, open, kMZVHistFileRecordLength) {}

std::unique_ptr<TMZVHistStream> TMZVHistStream::CreateShared(const std::string& path) {
  return std::make_unique<TMZVHistStream>(path, base::TOpenSpec::ForShared());
}

std::unique_ptr<TMZVHistStream> TMZVHistStream::CreateSharedReadWrite(const std::string& path) {
  return std::make_unique<TMZVHistStream>(path, base::TOpenSpec::ForSharedReadWrite(path, false));
}

// The record layer turns every failure into a read or write error; here a
// short read or write stays the short-record exception the callers treat as
// "not there", and only seek and device errors pass on.
void TMZVHistStream::read_whole(std::span<std::uint8_t> buffer, std::int32_t n) {
  // The buffer must hold a whole file record; the length of the span is not consulted.
  SeekRecord(n);
  ReadExact(buffer.data(), kMZVHistFileRecordLength);
}

void TMZVHistStream::write_whole(std::span<const std::uint8_t> buffer, std::int32_t n) {
  // A number equal to the record count appends: Record adds new entries this way.
  SeekRecord(n);
  WriteExact(buffer.data(), kMZVHistFileRecordLength);
}

void TMZVHistStream::ToFileRecord(const TMZVHistRecord& record, std::span<std::uint8_t> file) {
  // Fields that copy_entry does not carry, such as the record number, are stored as zeros and not
  // as leftovers of the caller's buffer.
  std::fill(file.begin(), file.end(), 0);
  copy_entry(record, file, copy_padded);
}

void TMZVHistStream::FromFileRecord(std::span<const std::uint8_t> file, TMZVHistRecord& record) {
  // Needed because copy_trimmed writes only the characters of a text and would leave old bytes
  // behind a shorter one.
  record.fill(0);
  copy_entry(file, record, copy_trimmed);
}

// Gives the bytes as they are stored, without trimming texts. CompactHistoryFile and SaveAll use
// it for the label and the snapshots, which have to come through a rewrite unchanged.
bool TMZVHistStream::ReadFileRecord(std::span<std::uint8_t> file, std::int32_t n) {
  try {
    read_whole(file, n);
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
  return true;
}

bool TMZVHistStream::ReadLabelEmployeeId(std::int32_t& employee_id) {
  // Set before reading, so that a label that cannot be read leaves -1, which Load then shows in
  // its message.
  employee_id = -1;
  LabelRecord buffer;
  try {
    read_whole(buffer.Span(), 0);
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
  employee_id = buffer.i32(mzvhlab::ID_ZAM);
  return true;
}

// Touches record 0 only. OpenOrCreate calls it on an empty file before it adds the snapshots,
// since these follow the label.
bool TMZVHistStream::WriteLabel(std::int32_t employee_id, std::int32_t value) {
  LabelRecord buffer;
  buffer.set(mzvhlab::ID_ZAM, employee_id);
  buffer.set(mzvhlab::HODNOTA, value);
  try {
    write_whole(buffer.Span(), 0);
    return true;
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

// When the record cannot be read, the result is false and `out` keeps its former content.
bool TMZVHistStream::ReadRecord(TMZVHistRecord& out, std::int32_t n) {
  std::array<std::uint8_t, kMZVHistFileRecordLength> buffer{};
  try {
    read_whole(buffer, n);
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
  FromFileRecord(buffer, out);
  // The file record does not carry the number, so it is taken from the position, and only after
  // FromFileRecord, which zeroes the whole record.
  HistoryFields(out).set(mzvhist::CISVETY, n);
  return true;
}

bool TMZVHistStream::WriteRecord(const TMZVHistRecord& record, std::int32_t n) {
  // -1 means the place the record came from, as ReadRecord noted it in the record.
  if (n == -1) n = HistoryFields(record).i32(mzvhist::CISVETY);
  std::array<std::uint8_t, kMZVHistFileRecordLength> buffer{};
  ToFileRecord(record, buffer);
  try {
    write_whole(buffer, n);
    return true;
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

// ---- the history file ---------------------------------------------------------------

namespace {

// Texts are padded in the file, so blank means nothing but spaces and not just length 0. A length
// of 0 gives an empty range and counts as blank too.
bool is_blank_text(const TMZVHistRecord& r, std::size_t at, std::size_t width) {
  const std::size_t n = std::min<std::size_t>(r[at], width);
  return std::all_of(r.begin() + static_cast<std::ptrdiff_t>(at + 1),
                     r.begin() + static_cast<std::ptrdiff_t>(at + 1 + n), [](std::uint8_t c) { return c == ' '; });
}

}  // namespace

// One field with a value is enough; an entry with nothing but a validity date already counts as
// filled. Load, SaveAll and CompactHistoryFile leave out the entries for which this is false.
bool IsHistoryRecordFilled(const TMZVHistRecord& r) {
  using namespace mzvhist;
  const auto f = HistoryFields(r);
  // The four scale bytes, the validity date and the wage.
  if (std::any_of(r.begin(), r.begin() + PRIPLATEK.kOffset, [](std::uint8_t b) { return b != 0; })) return true;
  if (f.u16(UVAZEK) != 0 || !is_blank_text(r, FUNKCE.kOffset, FUNKCE.kWidth - 1)) return true;
  for (int n = 1; n <= 5; ++n) {
    const std::size_t text_at = PRIPLTEXT.kOffset + static_cast<std::size_t>(n - 1) * PRIPLTEXT.kDims[0].stride;
    if (f.i32(PRIPLATEK, n) != 0 || !is_blank_text(r, text_at, PRIPLTEXT.kWidth - 1)) return true;
  }
  return false;
}

// Removes empty entries and closes the gaps. True also covers the cases where the file is left
// alone; false means a file error or a failed write. Later entries move up, with empty record 14
// dropped the former 15 becomes 14, so a list loaded earlier would hold outdated record numbers.
bool CompactHistoryFile(const std::string& path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  try {
    auto stream = TMZVHistStream::CreateSharedReadWrite(path);
    // A piece of a record at the end is something a rewrite would lose:
    // such a file is left as it is, like one whose entry cannot be read.
    if (stream->GetFileSize() % kMZVHistFileRecordLength != 0) return true;
    const std::int32_t count = stream->GetRecordCount();
    // Only the label and snapshots are there, so nothing can be dropped.
    if (count <= kMZVHistFirstEntry) return true;
    std::vector<std::uint8_t> file(kMZVHistFileRecordLength);
    // These records are kept even when empty, because their position is their meaning: removing
    // one would shift the months behind it.
    for (std::int32_t n = 0; n < kMZVHistFirstEntry; ++n) {
      if (!stream->ReadFileRecord(file, n)) return true;
      bytes.insert(bytes.end(), file.begin(), file.end());
    }
    bool dropped = false;
    for (std::int32_t n = kMZVHistFirstEntry; n < count; ++n) {
      TMZVHistRecord entry;
      if (!stream->ReadRecord(entry, n)) return true;  // nothing written yet
      if (!IsHistoryRecordFilled(entry)) {
        dropped = true;
        continue;
      }
      TMZVHistStream::ToFileRecord(entry, file);
      bytes.insert(bytes.end(), file.begin(), file.end());
    }
    // Without an empty entry the file is not written at all.
    if (!dropped) return true;
  } catch (const base::TVeryCommonFileStreamException& e) {
    if (error) *error = e.what();
    return false;
  }
  // The stream ended with the try block, so this function no longer holds the file open when it is
  // replaced.
  return platform::write_file_atomically(path, bytes, error);
}

// ---- comparing entries ------------------------------------------------------------

namespace {

// A view into `r`, valid only as long as that record lives. The stored length is limited to the
// field width.
std::string_view MZVHistStoredText(const TMZVHistRecord& r, std::size_t at, std::size_t width) {
  return {reinterpret_cast<const char*>(r.data() + at + 1), std::min<std::size_t>(r[at], width)};
}

// The bytes of allowance n: its amount and its text.
std::size_t ComponentAt(int n) {
  return mzvhist::PRIPLATEK.kOffset + static_cast<std::size_t>(n - 1) * mzvhist::PRIPLATEK.kDims[0].stride;
}

}  // namespace

// Tells whether two records describe the same pay state. The validity date is left out on purpose
// of the comparison, or the snapshots of two months would differ every time; the allowance texts
// do not count either. With a master, only the allowances it carries into the history are
// compared; with null, all five are.
bool HistoryRecordsEqual(const TMZVHistRecord& a, const TMZVHistRecord& b, records::Type_Data_obj* master) {
  using namespace mzvhist;
  const auto fa = HistoryFields(a);
  const auto fb = HistoryFields(b);
  // The four scale bytes.
  if (!std::equal(a.begin(), a.begin() + PLATIOD.kOffset, b.begin())) return false;
  if (fa.i32(MZDA) != fb.i32(MZDA)) return false;
  if (fa.i32(OSOHOD) != fb.i32(OSOHOD)) return false;
  if (fa.u16(UVAZEK) != fb.u16(UVAZEK)) return false;
  // Compared without outer spaces, so padding makes no difference.
  if (core::TrimRepeated(" ", MZVHistStoredText(a, FUNKCE.kOffset, FUNKCE.kWidth - 1), true, true) !=
      core::TrimRepeated(" ", MZVHistStoredText(b, FUNKCE.kOffset, FUNKCE.kWidth - 1), true, true))
    return false;
  for (int n = 1; n <= 5; ++n) {
    if (master && !CarriedIntoHistory(*master, n)) continue;
    if (fa.i32(PRIPLATEK, n) != fb.i32(PRIPLATEK, n)) return false;
  }
  return true;
}

void ClearUnselectedComponents(TMZVHistRecord& entry, records::Type_Data_obj& master) {
  using namespace mzvhist;
  for (int n = 1; n <= 5; ++n) {
    if (CarriedIntoHistory(master, n)) continue;
    const std::size_t at = ComponentAt(n);
    // The stride spans the whole group, so the amount and its text are cleared together.
    std::fill(entry.begin() + static_cast<std::ptrdiff_t>(at),
              entry.begin() + static_cast<std::ptrdiff_t>(at + PRIPLATEK.kDims[0].stride), std::uint8_t{0});
  }
}

}  // namespace pel::payrolldata

// ---- the history list of one employee ------------------------------------------------

namespace pel::payrolldata {

namespace {

using FileRecord = std::array<std::uint8_t, kMZVHistFileRecordLength>;

// A function text of just these dashes is treated like an empty one in BuildRecordFrom, which then
// puts kMissingFunction in its place.
constexpr char kDashes[] = "--";
constexpr char kMissingFunction[] = "DOPLŇTE chybějící";

// Hundredths of an hour as hours with two decimals and a point.
std::string HoursText(std::int16_t hundredths) {
  char buf[32];
  // 750 gives "7.50". to_chars ignores the locale, so the separator is a point everywhere, and a
  // 16-bit value always fits the buffer.
  const auto r = std::to_chars(buf, buf + sizeof buf, hundredths / 100.0, std::chars_format::fixed, 2);
  return std::string(buf, r.ptr);
}

core::TYPDATUM FirstDayOf(int month, int year) {
  return core::TYPDATUM{1, static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}

struct Period {
  int month = 1;
  int year = 2000;
};

Period ProcessingPeriod() {
  base::ICompanyPeriod* p = base::CompanyPeriod();
  // Without an installed period the defaults of Period apply, January 2000.
  if (!p) return {};
  return {p->PeriodMonth(), p->PeriodYear()};
}

// The snapshot record of the month `back` months before the processing one.
std::int32_t SnapshotBefore(int month, int back) {
  // From April one month back is record 3; from January it is 0 and wraps to 12, December. The
  // result stays within 1 to 12 and so never hits the label. Each record is used again a year
  // later.
  int m = month - back;
  while (m < 1) m += 12;
  return m;
}

// 1 April 2026 becomes 20260401, so comparing the numbers compares the dates.
long DateKey(core::TYPDATUM d) { return static_cast<long>(d.ROK) * 10000 + d.MES * 100 + d.DEN; }

core::TYPDATUM EntryDate(const TMZVHistRecord& r) {
  return HistoryFields(r).get(mzvhist::PLATIOD);
}

void SetEntryDate(TMZVHistRecord& r, core::TYPDATUM d) {
  HistoryFields(r).set(mzvhist::PLATIOD, d);
}

// The result is a separate copy; changing it does not change the entry until SetRecord is called,
// as in Record.
TMZVHistRecord RecordOf(Type_MZVHist_obj& entry) {
  TMZVHistRecord r;
  entry.CopyRecordTo(r);
  return r;
}

}  // namespace

// The three pointers are only borrowed and must outlive the list. `master` is needed throughout,
// while `functions` and `items` may be null: BuildRecordFrom then uses the missing-function text
// and leaves out the allowances.
TExtObjectListMZVHist::TExtObjectListMZVHist(master::Type_Kmen_obj* master, TExtObjectListExtCis* functions,
                                             TExtObjectListNazMPol* items)
    : master_(master), functions_(functions), items_(items) {
  InitSortFunctions();
}

TExtObjectListMZVHist::~TExtObjectListMZVHist() = default;

// Position 1, the number Load passes to SortByIndex, orders by date with the oldest first.
// FindByDate depends on that direction.
void TExtObjectListMZVHist::InitSortFunctions() {
  // "RRRR.MM.DD" texts order as the dates do.
  sort_functions_ = {nullptr, [](core::TObject* a, core::TObject* b) {
                       const long ka = DateKey(EntryDate(RecordOf(*static_cast<Type_MZVHist_obj*>(a))));
                       const long kb = DateKey(EntryDate(RecordOf(*static_cast<Type_MZVHist_obj*>(b))));
                       return ka < kb ? -1 : (ka > kb ? 1 : 0);
                     }};
}

Type_MZVHist_obj* TExtObjectListMZVHist::EntryAt(int index, int index_list) {
  return static_cast<Type_MZVHist_obj*>(GetItemChecked(index, index_list));
}

// Searches from the newest end and stops at the first older date, so the list must be in ascending
// order. With entries of January, March and April, a search for February passes April and March
// and gives up at January. Of several entries with the same date the last one is found.
Type_MZVHist_obj* TExtObjectListMZVHist::FindByDate(core::TYPDATUM date, int index_list) {
  if (core::IsEmptyDate(date)) return nullptr;
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return nullptr;
  const long wanted = DateKey(date);
  for (int i = list->Count() - 1; i >= 0; --i) {
    auto* entry = static_cast<Type_MZVHist_obj*>(list->Items(i));
    const long key = DateKey(EntryDate(RecordOf(*entry)));
    if (key == wanted) return entry;
    if (key < wanted) return nullptr;
  }
  return nullptr;
}

void TExtObjectListMZVHist::BuildCurrentRecord(TMZVHistRecord& out) { BuildRecordFrom(*master_, out); }

void TExtObjectListMZVHist::BuildRecordFrom(master::Type_Kmen_obj& m, TMZVHistRecord& out) {
  out.fill(0);
  // The order c, b, a, f is the stored one. Records are compared byte by byte at these places, so
  // another order would make unchanged employees differ from their snapshots.
  out[0] = m.ItemByte("Y4c");
  out[1] = m.ItemByte("Y4b");
  out[2] = m.ItemByte("Y4a");
  out[3] = m.ItemByte("Y4f");
  std::string function = functions_ ? functions_->ContentById(m.ItemInteger("Y6c")) : std::string();
  if (core::TrimSpaces(function).empty() || core::TrimSpaces(function) == kDashes) function = kMissingFunction;
  const Period p = ProcessingPeriod();
  // The state is dated to the first day of the processing month, whatever day the change was made.
  SetEntryDate(out, FirstDayOf(p.month, p.year));

  Type_MZVHist_obj entry(out);
  (void)entry.SetItemByKey("PFFun", function);
  (void)entry.SetItemByKey("PFMzd", m.ItemText("Y12a"));
  (void)entry.SetItemByKey("PFOsO", m.ItemText("Y12b"));
  // 5a keeps hundredths under a whole-number definition; the history's
  // item takes hours with two decimals.
  (void)entry.SetItemByKey("PFSkU", HoursText(m.m().i16(master::kmen::SKUTUVAZEK)));
  // Used components are packed without gaps: if slots 1, 3 and 5 name a wage item, they fill
  // allowances 1, 2 and 3 of the history.
  int next = 1;
  for (int n = 1; n <= 5 && items_; ++n) {
    // A component is there when its slot names a wage item.
    if (m.ItemByte("Y" + std::to_string(12 + n) + "c") == 0) continue;
    (void)entry.SetItemByKey(HistAmountKeys[static_cast<std::size_t>(next)],
                             m.ItemText("Y" + std::to_string(12 + n) + "a"));
    (void)entry.SetItemByKey(HistTextKeys[static_cast<std::size_t>(next)], SalaryComponentText(n, m, *items_));
    ++next;
  }
  // The values were set through the keys of `entry`; this brings them back into `out`.
  entry.CopyRecordTo(out);
}

std::string TExtObjectListMZVHist::FilePath() const {
  return base::StartParams().GetPersonnelEmployeeFilePath(master_->EmployeeId(), 8);
}

// After success the file has its label and all month records, which Load and Record need in order
// to read last month's snapshot. With `compact`, empty entries are removed as well.
bool TExtObjectListMZVHist::OpenOrCreate(bool compact) {
  const std::string path = FilePath();
  std::string error;
  (void)platform::create_data_folders(base::StartParams().GetPersonnelEmployeeDir(master_->EmployeeId()), &error);
  const auto cannot_write = [&] {
    core::InformOk("Chyba", "Nelze otevřít soubor nebo uložit jmenovky souboru: \r" + path);
    return false;
  };
  if (!core::list_file_exists(path)) {
    // A new file is written whole: the label, the twelve snapshots and, for
    // an employee new this month, the state of the month before.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kMZVHistFirstEntry) * kMZVHistFileRecordLength, 0);
    LabelRecord label;
    label.set(mzvhlab::ID_ZAM, master_->EmployeeId());
    std::copy(label.Bytes().begin(), label.Bytes().end(), bytes.begin());
    if (master_->m().u8(master::kmen::INDIKZAVEDMINMES) == 0) {
      TMZVHistRecord current;
      BuildCurrentRecord(current);
      const Period p = ProcessingPeriod();
      // In April this fills record 3. Record then finds the same state a month earlier and adds no
      // entry until something really changes.
      const std::int32_t n = SnapshotBefore(p.month, 1);
      TMZVHistStream::ToFileRecord(current, std::span<std::uint8_t>(bytes).subspan(
                                                static_cast<std::size_t>(n) * kMZVHistFileRecordLength,
                                                kMZVHistFileRecordLength));
    }
    if (!platform::write_file_atomically(path, bytes, &error)) {
      core::InformOk("Chyba", "Nelze založit soubor: " + path);
      return false;
    }
    return true;
  }
  try {
    auto stream = TMZVHistStream::CreateSharedReadWrite(path);
    const std::int32_t count = stream->GetRecordCount();
    if (count == 0 && !stream->WriteLabel(master_->EmployeeId(), 0)) return cannot_write();
    const TMZVHistRecord empty{};
    // A file that is too short is filled up behind its last record: with five records, 0 to 4 stay
    // and writing begins at 5. The lower limit of 1 keeps the label just written to an empty file.
    for (std::int32_t n = std::max(count, 1); n < kMZVHistFirstEntry; ++n)
      if (!stream->WriteRecord(empty, n)) return cannot_write();
  } catch (const base::TVeryCommonFileStreamException&) {
    return cannot_write();
  }
  if (compact && !CompactHistoryFile(path, &error)) return cannot_write();
  return true;
}

core::LoadResult TExtObjectListMZVHist::Load(core::TItemFilter filter) {
  (void)core::TExtObjectList::Load(filter);
  // A repeated load starts from an empty list, or the entries would be there twice.
  Clear();
  if (!OpenOrCreate(false)) return core::LoadResult::NotLoaded;
  const std::string path = FilePath();
  try {
    auto stream = TMZVHistStream::CreateShared(path);
    std::int32_t id = -1;
    // The path is built from the employee's ID, so another ID in the label means the file belongs
    // to someone else; nothing is loaded from it.
    if (!stream->ReadLabelEmployeeId(id) || id != master_->EmployeeId()) {
      core::InformOk("Chyba", "Nesouhlasí ID zaměstnance v názvu souboru (" + std::to_string(master_->EmployeeId()) +
                                  ")\ra v jeho jmenovce (" + std::to_string(id) + ")\rInformujte prosím naši firmu !");
      return core::LoadResult::NotLoaded;
    }
    const std::int32_t count = stream->GetRecordCount();
    for (std::int32_t n = kMZVHistFirstEntry; n < count; ++n) {
      TMZVHistRecord r;
      // Unreadable and empty entries are passed over. The others keep their true record numbers,
      // gaps included, so that Record can overwrite the right place.
      if (!stream->ReadRecord(r, n) || !IsHistoryRecordFilled(r)) continue;
      auto entry = std::make_unique<Type_MZVHist_obj>(r);
      if (filter && !filter(entry.get(), n)) continue;
      Add(std::move(entry));
    }
    SortByIndex(1, -1, false);

    // Without an installed period the payroll counts as not yet computed.
    const bool after_computation = base::CompanyPeriod() && base::CompanyPeriod()->PayrollAfterComputation();
    // Modes 1 and 3 always look at last month's snapshot, mode 0 only before the computation;
    // other modes show the stored entries alone.
    if (mode_ == 1 || mode_ == 3 || (mode_ == 0 && !after_computation)) {
      const Period p = ProcessingPeriod();
      TMZVHistRecord previous;
      if (stream->ReadRecord(previous, SnapshotBefore(p.month, 1))) {
        ClearUnselectedComponents(previous, *master_);
        TMZVHistRecord current;
        BuildCurrentRecord(current);
        // The list is sorted here, so the last item is the newest entry. If it already holds last
        // month's state, adding the snapshot would show that state twice.
        const bool last_differs =
            Count() == 0 || !HistoryRecordsEqual(RecordOf(*static_cast<Type_MZVHist_obj*>(Items(Count() - 1))),
                                                 previous, master_);
        // Example: wage 28000 in the last entry, 30000 in last month's snapshot and 32000 now.
        // Both conditions hold, so the 30000 state joins the list, and in mode 3 the 32000 state
        // too.
        if (!HistoryRecordsEqual(current, previous, master_) && last_differs) {
          auto marked = std::make_unique<Type_MZVHist_obj>(previous);
          marked->SetFlag(true);
          if (!filter || filter(marked.get(), Count())) {
            Add(std::move(marked));
            if (mode_ == 3) Add(std::make_unique<Type_MZVHist_obj>(current));
            // Kept in date order, or a search by date from the newest end
            // would stop at the month's state and miss a later entry.
            SortByIndex(1, -1, false);
          }
        }
      }
    }
  } catch (const base::TVeryCommonFileStreamException&) {
    core::InformOk("Chyba", "Nelze otevřít soubor nebo uložit jmenovky souboru: \r" + path);
    Clear();
    return core::LoadResult::NotLoaded;
  }
  return core::LoadResult::Loaded;
}

bool TExtObjectListMZVHist::SaveAll() {
  const std::string path = FilePath();
  std::string error;
  bool ok = false;
  try {
    std::vector<std::uint8_t> bytes;
    {
      // The inner block closes this stream before the file is replaced below.
      auto stream = TMZVHistStream::CreateSharedReadWrite(path);
      FileRecord file{};
      for (std::int32_t n = 0; n < kMZVHistFirstEntry; ++n) {
        // A month record that cannot be read is replaced by zeros, so that the following records
        // keep their positions.
        if (!stream->ReadFileRecord(file, n)) file.fill(0);
        bytes.insert(bytes.end(), file.begin(), file.end());
      }
    }
    std::vector<std::pair<Type_MZVHist_obj*, std::int32_t>> numbers;
    std::optional<TMZVHistRecord> written;
    std::int32_t n = kMZVHistFirstEntry;
    for (int i = 0; i < Count(); ++i) {
      auto* entry = static_cast<Type_MZVHist_obj*>(Items(i));
      const TMZVHistRecord r = RecordOf(*entry);
      if (!IsHistoryRecordFilled(r)) continue;
      // Compared with the entry last written, not with the previous list item. States A, A, B, A
      // are stored as A, B, A; of equal neighbours the first stays, and with it its date. No
      // master is given, so all five allowances count.
      if (written && HistoryRecordsEqual(*written, r)) continue;
      FileRecord file{};
      TMZVHistStream::ToFileRecord(r, file);
      bytes.insert(bytes.end(), file.begin(), file.end());
      // Numbers are only collected here and set after the file is replaced. If writing fails, the
      // entries still point to their places in the old file.
      numbers.emplace_back(entry, n++);
      written = r;
    }
    // The whole file is replaced in one step: a failure keeps the old one.
    ok = platform::write_file_atomically(path, bytes, &error);
    if (ok)
      for (auto& [entry, number] : numbers) entry->SetRecordNumber(number);
  } catch (const base::TVeryCommonFileStreamException&) {
    ok = false;
  }
  if (!ok) {
    core::InformOk("KRITICKÁ Chyba",
                   "Nepodařilo se otevřít soubor s historií: \rplatový a funkční vývoj - " + path +
                       "\rnebo do něj nelze zapsat. Tato chyba je kritická.\r"
                       "U tohoto zaměstnance překontrolujte prosím historii platového vývoje\r"
                       "Je možné, že došlo ke ztrátě záznamů");
    return false;
  }
  (void)UpdatePersonnelZip(path);
  // The result concerns the history file alone; the outcome of the zip update does not change it.
  return true;
}

bool TExtObjectListMZVHist::RecordCurrentMonth() { return Record(*master_); }

// Stores the state of `source` for the processing month in the file of this list's employee. It
// does not create the file, so OpenOrCreate must have run before, for instance through Load.
// Failures are counted and reported as false.
bool TExtObjectListMZVHist::Record(master::Type_Kmen_obj& source) {
  const std::string path = FilePath();
  try {
    auto stream = TMZVHistStream::CreateSharedReadWrite(path);
    TMZVHistRecord record;
    BuildRecordFrom(source, record);
    const Period p = ProcessingPeriod();
    TMZVHistRecord before;
    if (!stream->ReadRecord(before, SnapshotBefore(p.month, 1))) {
      CountFailure();
      return false;
    }
    if (!HistoryRecordsEqual(record, before, &source)) {
      // The entry is looked up in the loaded list. When this month's entry is already there, a
      // repeated run overwrites it and does not append a second one.
      Type_MZVHist_obj* entry = FindByDate(EntryDate(record));
      // An entry the load took over from a month's snapshot still carries
      // that snapshot's record number: writing there would leave the
      // history without the entry, so it is appended like a new one.
      if (entry && entry->RecordNumber() < kMZVHistFirstEntry) entry = nullptr;
      ClearUnselectedComponents(record, source);
      const std::int32_t at = entry ? entry->RecordNumber() : stream->GetRecordCount();
      if (!stream->WriteRecord(record, at)) {
        CountFailure();
        return false;
      }
      if (entry) {
        // A freshly built record has number 0. The list entry needs its real position, or the next
        // run would take it for one from a snapshot and append it.
        TMZVHistRecord kept = record;
        HistoryFields(kept).set(mzvhist::CISVETY, at);
        entry->SetRecord(kept);
      }
    }
    // Written whether or not the state changed, because next month's run compares against it. It
    // comes after the entry, so a failed entry write leaves the snapshot as it was.
    if (!stream->WriteRecord(record, SnapshotBefore(p.month, 0))) {
      CountFailure();
      return false;
    }
  } catch (const base::TVeryCommonFileStreamException&) {
    CountFailure();
    return false;
  }
  return true;
}

void TExtObjectListMZVHist::CountFailure() {
  // -1 marks that the message was shown; from then on failures are no longer counted. Until the
  // count reaches four they pass silently, which spares the user a message for each brief file
  // problem.
  if (failures_ < 0) return;
  if (++failures_ < 4) return;
  failures_ = -1;
  core::InformOk("Chyba", std::string("Opakovaně nelze otevřít soubory nebo do nich zapsat: \r"
                                      "Historie platový a funkční vývoj\r"
                                      "Příští měsíc nebude správně vyhodnoceno případné automatické nastavení") +
                              "\rNEBO vyjímečně také mohlo dojít k chybě při související práci s kmenem" +
                              "\rToto není kritická chyba - přesto nás prosím kontaktujte");
}

bool LoadSalaryHistory(master::Type_Kmen_obj& kmen, bool recreate, std::uint8_t mode, TExtObjectListExtCis* functions,
                       TExtObjectListNazMPol* items) {
  if (recreate) kmen.SetSalaryHistory(nullptr);
  // A history already loaded stays as it is, even if `mode` differs; only `recreate` forces a new
  // load.
  if (kmen.SalaryHistory()) return true;
  auto history = std::make_unique<TExtObjectListMZVHist>(&kmen, functions, items);
  // Has to precede Load, which decides by the mode whether to add last month's state.
  history->SetMode(mode);
  // The unfinished list is discarded. After `recreate` the employee then has no history, since the
  // old one is already gone.
  if (history->Load({}) != core::LoadResult::Loaded) return false;
  kmen.SetSalaryHistory(std::move(history));
  return true;
}

bool FillWageHistory(master::TExtObjectListKmen& list, bool recreate, std::uint8_t mode, int index_list,
                     TExtObjectListExtCis* functions, TExtObjectListNazMPol* items) {
  core::TExtObjectList* employees = list.GetIndexList(index_list);
  if (!employees) return false;
  // An empty list gives -1: the loop does not run and the result is true.
  const int last = employees->Count() - 1;
  list.ProgressBegin("Inicializace a plnění mzdové historie", 0, last);
  bool ok = true;
  for (int i = 0; i <= last; ++i) {
    list.ProgressStep(std::to_string(i) + " / " + std::to_string(last), i);
    // Keeps the program responsive during a long run, at the first and then every twentieth
    // employee.
    if (i % 20 == 0) platform::dialog_host().process_events();
    auto* kmen = static_cast<master::Type_Kmen_obj*>(employees->Items(i));
    // The first failure ends the run; employees already handled keep their histories. Leaving by
    // break lets ProgressEnd still close the progress display.
    if (!LoadSalaryHistory(*kmen, recreate, mode, functions, items)) {
      ok = false;
      break;
    }
  }
  list.ProgressEnd();
  return ok;
}

}  // namespace pel::payrolldata
