/*
 * Reads, converts, labels and caches the records of the wage list file, and translates single
 * sheet values between stored whole numbers and what a screen shows. A divisor picked by table
 * code and occurrence, or by alias, links the stored number to the shown one, and Type_MzlPol_obj
 * uses it in both directions. TMzlPolStream does the record access for the list class and for the
 * free functions, which turn failures into messages and result codes. TKeptSheetHeads holds the
 * starts of records in memory without their zero stretches; it expects Clear, then Keep in rising
 * record order, then Fill.
 */
#include "payrolldata/wagelist/WageListRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <utility>

#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

void ShowMzlPol(const std::string& caption, const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{caption, text, 'E', platform::MessageStyle::InformForm});
}

std::string Fixed(double v, int width, int decimals) {
  return core::TrimSpaces(core::FormatRealFixed(width, decimals, false, v));
}

// Empty when there are no start parameters; the size check and the relabelling take that as "no
// file" and succeed.
std::string FilePath(bool last_year) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? platform::resolve_path_case(sp->GetWageListFilePath(last_year)) : std::string();
}

}  // namespace

// Gives both the number and its text from one stored whole number. M_PrumerZP with 12345 becomes
// 123.45, an alias beginning with h_ turns 750 into 7.50, and pd_DovolenaDny turns 125 into 12.5.
// An alias not listed passes through undivided.
void RescaleByAlias(std::string_view alias, double stored, double& value, std::string& text) {
  auto set = [&](double divisor, int width, int decimals) {
    value = stored / divisor;
    text = Fixed(value, width, decimals);
  };
  static const char* const tenths[] = {"pd_DovolenaDny",   "pd_DnyProplDov", "pd_SickDaysNarok",
                                       "pd_FreeDaysNarok", "pd_CerpDov2020", "pd_AktZustatDovDny",
                                       "pd_DnySickDays",   "pd_DnyFreeDays"};
  if (alias == "M_PrumerZP") return set(100, 9, 2);
  if (alias == "M_SazProNahrPN") return set(10000, 9, 4);
  if (alias.substr(0, 2) == "h_") return set(100, 7, 2);
  for (const char* t : tenths)
    if (alias == t) return set(10, 5, 1);
  if (alias == "pd_EvidStav" || alias == "pd_PrepStav") return set(100, 7, 2);
  value = stored;
  text = std::to_string(static_cast<std::int64_t>(stored));
}

// A result of 0 means "stored as is", not a divisor, so callers must test for it before dividing.
// Codes 5007, 5009 and 5011 have no scaled occurrence.
int DivisorOfCode(int code, int occ) {
  if (code == 5006) {
    for (int o : {9, 41, 49, 50, 53, 55, 59, 60})
      if (occ == o) return 10;
    if (occ == 34 || occ == 35) return 100;
  }
  if (code == 5008 && occ == 129) return 100;
  if (code == 5008 && occ == 153) return 10000;
  if (code == 5010 && occ != 0) return 100;
  return 0;
}

namespace {

// A rescaled value's text by its divisor, as the screens show it.
void RescaledText(int code, int divisor, double value, std::string& text) {
  // The width follows the divisor first and the table second: tenths take 5 places in any table,
  // while hundredths take 9 in table 5008, 5 in 5006 and 7 otherwise.
  const int width = divisor == 10 ? 5 : code == 5008 ? 9 : code == 5006 ? 5 : 7;
  const int decimals = divisor == 10 ? 1 : divisor == 10000 ? 4 : 2;
  text = Fixed(value, width, decimals);
}

}  // namespace

// On false, value and text are left untouched and the caller has to fill them from the stored
// number itself.
bool RescaleByCode(int code, int occ, double stored, double& value, std::string& text) {
  const int divisor = DivisorOfCode(code, occ);
  if (divisor == 0) return false;
  value = stored / divisor;
  RescaledText(code, divisor, value, text);
  return true;
}

// The value comes in already divided; the divisor is looked up only to choose the format. Without
// one the fraction is cut off, so the value must fit 32 bits.
void TextOfValueByCode(int code, int occ, double value, std::string& text) {
  const int divisor = DivisorOfCode(code, occ);
  // A value stored as is is the entry's whole number.
  if (divisor == 0) text = std::to_string(static_cast<std::int32_t>(value));
  else RescaledText(code, divisor, value, text);
}

std::int32_t Type_MzlPol_obj::StoredValue() const { return record_.i32(mzlpol::HODNOTA); }

// A day entry keeps two items in its value: the working-day item (table
// 5006) in the first, low half and the calendar-day item (table 5007) in the
// second, high half, as the output items hand them over.
std::int16_t Type_MzlPol_obj::DayHalf(int code) const {
  // Working days 20 and calendar days 30 share the value 30 * 65536 + 20 = 1966100. Any code other
  // than 5006 gets the second half.
  return code == 5006 ? record_.i16(mzlpol::PRVNI) : record_.i16(mzlpol::DRUHA);
}

bool Type_MzlPol_obj::IsDayEntry() const { return GetEntryKind() == 4; }

void Type_MzlPol_obj::Set(std::int32_t employee, std::uint8_t month, std::uint8_t index, std::uint8_t group,
                          std::int32_t value) {
  // Every value of a sheet is made an entry (some fifty an employee, each
  // employee read twice by a run): its fields are written over whatever the
  // entry held and only the unused bytes after the value are zeroed,
  // instead of clearing all fifteen first.
  constexpr std::size_t kValueEnd = decltype(mzlpol::HODNOTA)::kOffset + decltype(mzlpol::HODNOTA)::kWidth;
  // Stops the build if the fields written below no longer end exactly where the zeroing starts;
  // otherwise bytes of an earlier entry could survive in a reused record.
  static_assert(platform::SpanOf(mzlpol::ID_ZAM, mzlpol::MESIC, mzlpol::CISLO, mzlpol::SKUPINA, mzlpol::HODNOTA) ==
                kValueEnd);
  record_.set(mzlpol::ID_ZAM, employee);
  record_.set(mzlpol::MESIC, month);
  record_.set(mzlpol::CISLO, index);
  record_.set(mzlpol::SKUPINA, group);
  record_.set(mzlpol::HODNOTA, value);
  std::memset(record_.Bytes().data() + kValueEnd, 0, Buffer::kSize - kValueEnd);
}

namespace {

// The items of definition file 15 an entry answers by key: the stored
// number it gives and whether a "Group.alias" key rescales it.
struct EntryItem {
  double (*stored)(const Type_MzlPol_obj&) = nullptr;
  // Set for MzlHo and MzlPD only; the other items ignore an alias in the key and give the stored
  // number.
  bool by_alias = false;
};

constexpr auto kEntryItems = platform::MakeComputedItems<EntryItem>({
    {"MzlKo", {[](const Type_MzlPol_obj& e) -> double { return e.GetListKind(); }}},
    {"MzlTP", {[](const Type_MzlPol_obj& e) -> double { return e.GetEntryKind(); }}},
    {"MzlHo", {[](const Type_MzlPol_obj& e) -> double { return e.StoredValue(); }, true}},
    {"MzlHod", {[](const Type_MzlPol_obj& e) -> double { return e.StoredValue(); }}},
    // A day entry's working days; the whole value of the other groups.
    {"MzlPD",
     {[](const Type_MzlPol_obj& e) -> double { return e.IsDayEntry() ? e.DayHalf(5006) : e.StoredValue(); },
      true}},
    {"MzlKD", {[](const Type_MzlPol_obj& e) -> double { return e.DayHalf(5007); }}},
});

}  // namespace

// Splits the key at its first dot, looks the front part up and lets the rest choose the scale:
// "MzlHo.M_PrumerZP" on a stored 12345 gives 123.45. The key is cut to 50 characters before the
// split, so a long alias may lose its end. An unknown key returns false with the text empty and
// the value 0.
bool Type_MzlPol_obj::GetItemByKey(std::string_view full_key, std::string& text, double& value) {
  std::string_view key = full_key.substr(0, 50);
  std::string_view alias;
  if (const std::size_t dot = key.find('.'); dot != std::string_view::npos) {
    alias = key.substr(dot + 1);
    key = key.substr(0, dot);
  }
  text.clear();
  value = 0;
  const auto* item = kEntryItems.Find(key);
  if (item == nullptr) return false;
  const double stored = item->fn.stored(*this);
  if (item->fn.by_alias && !alias.empty()) {
    RescaleByAlias(alias, stored, value, text);
  } else {
    value = stored;
    text = std::to_string(static_cast<std::int64_t>(stored));
  }
  return true;
}

// The same number as GetItem gives for these tables, without building a text: stored 125 under
// code 5006, occurrence 9, is 12.5.
double Type_MzlPol_obj::ValueByCode(int code, int occurrence) const {
  const bool day = code == 5006 || code == 5007;
  const std::int32_t stored = day ? DayHalf(code) : StoredValue();
  const int divisor = DivisorOfCode(code, occurrence);
  return divisor == 0 ? stored : static_cast<double>(stored) / divisor;
}

bool Type_MzlPol_obj::GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) {
  // Only tables 5006 to 5011 with a real occurrence are answered by code; everything else falls
  // back to the key, which may be unknown and return false.
  if (code < 5006 || code > 5011 || occurrence == 0) return GetItemByKey(key, text, value);
  const bool day = code == 5006 || code == 5007;
  const std::int32_t stored = day ? DayHalf(code) : StoredValue();
  if (!RescaleByCode(code, occurrence, stored, value, text)) {
    value = stored;
    text = std::to_string(stored);
  }
  return true;
}

// Takes the number already scaled up. For the two day tables it must fit 16 bits, since a larger
// one would spill into or lose part of the neighbouring half; it is refused with an exception and
// the record stays unchanged.
void Type_MzlPol_obj::PutStored(int code, std::int32_t value) {
  if (code != 5006 && code != 5007) {
    record_.set(mzlpol::HODNOTA, value);
    return;
  }
  // The other half is the other table's item and stays as it is.
  if (value < INT16_MIN || value > INT16_MAX)
    throw core::RangeError("Hodnota denní položky mzdového listu mimo rozsah: " + std::to_string(value));
  if (code == 5006) record_.set(mzlpol::PRVNI, static_cast<std::int16_t>(value));
  else record_.set(mzlpol::DRUHA, static_cast<std::int16_t>(value));
}

// The reverse of GetItem: parses the text, multiplies by the divisor and stores a whole number.
// Bad text returns false and changes nothing, with a message only for scaled values. A day value
// that is too large leaves by exception instead: 3276.8 in tenths is 32768, one above the limit of
// PutStored.
bool Type_MzlPol_obj::SetItemByCode(int code, int occurrence, std::string_view text) {
  const int divisor = DivisorOfCode(code, occurrence);
  if (divisor == 0) {
    int err = 0;
    const std::int32_t v = core::ValInt(text, err);
    if (err != 0) return false;
    PutStored(code, v);
    return true;
  }
  int err = 0;
  // The screens hand numbers over with a decimal point; a comma is no number here.
  const double v = text.find(',') == std::string_view::npos ? core::ValReal(text, err) : 0;
  if (err != 0 || text.find(',') != std::string_view::npos || core::TrimSpaces(text).empty()) {
    // Only tables 5006, 5008 and 5010 have divisors, so the last tag stands for 5010.
    const char* tag = code == 5006 ? " (PD" : code == 5008 ? " (M" : " (H";
    ShowMzlPol("Interní chyba", "MzlPol_obj - DataS není číslem: " + std::string(text) + tag +
                              std::to_string(occurrence) + ")");
    return false;
  }
  // Rounded, not cut, because the product can fall just below the whole number: 0.29 * 100 is
  // 28.999999999999996 in binary and must be stored as 29.
  PutStored(code, core::RoundHalfAwayToInt(v * divisor));
  return true;
}

std::int32_t Type_NewMzlPol_obj::GetEmployeeId() const { return WageListFields(record_).i32(mzlprac::ID_ZAM); }
std::int32_t Type_NewMzlPol_obj::GetRecordNumber() const { return WageListFields(record_).i32(mzlprac::CISVETY); }

// Builds the in-memory form from a file record: the employee's ID, the twelve months and the
// record number n. Other fields of the file record are not carried over.
TNewMzlPolRecord ConvertWageListDRecord(const TWageListDRecord& f, std::int32_t n) {
  TNewMzlPolRecord r{};
  const platform::ConstByteView from = WageListFields(f);
  platform::ByteView to = WageListFields(r);
  to.set(mzlprac::ID_ZAM, from.i32(mzlmp::ID_ZAM));
  for (int m = 1; m <= 12; ++m) {
    const std::span<const std::uint8_t> block = from.field_bytes(mzlmp::MESIC, m);
    const std::span<std::uint8_t> copy = to.writable_bytes(mzlprac::MESIC, m);
    // Relies on a month block having the same size in both layouts; a longer source block would be
    // written past the target's.
    std::copy(block.begin(), block.end(), copy.begin());
    // Part B of every month is not taken over.
    const std::span<std::uint8_t> part_b = WageListFields(copy).writable_bytes(mzlmes::CASTB);
    std::fill(part_b.begin(), part_b.end(), std::uint8_t{0});
  }
  to.set(mzlprac::CISVETY, n);
  return r;
}

TMzlPolStream::TMzlPolStream(const std::string& path, const base::TOpenSpec& open)
    : base::TExtFixedFileStream(path, open, kWageListDRecordLength) {}
std::unique_ptr<TMzlPolStream> TMzlPolStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TMzlPolStream>(path, base::TOpenSpec::ForRead(mode));
}
std::unique_ptr<TMzlPolStream> TMzlPolStream::CreateForReadInPlace(const std::string& path) {
  base::TOpenSpec open = base::TOpenSpec::ForRead(0);
  open.memory_copy = false;
  // Same as CreateForRead with mode 0, but with the memory copy switched off.
  return std::make_unique<TMzlPolStream>(path, open);
}
std::unique_ptr<TMzlPolStream> TMzlPolStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TMzlPolStream>(path, base::TOpenSpec::ForUpdate(mode));
}
std::unique_ptr<TMzlPolStream> TMzlPolStream::CreateSharedReadWrite(const std::string& path) {
  return std::make_unique<TMzlPolStream>(path, base::TOpenSpec::ForSharedReadWrite(path, false));
}

// Folds a refused read and a stream exception into the one code 3, so callers need no handler of
// their own.
int TMzlPolStream::ReadRecord(TWageListDRecord& buffer, std::int32_t n) {
  try {
    return ReadRawRecord(buffer, n) ? 0 : 3;
  } catch (const base::TCommonFileStreamException&) {
    return 3;
  }
}

// Fills only the first bytes of the buffer; what lies behind them is left from before and must not
// be used. Asking for a full record or more goes through ReadRecord.
int TMzlPolStream::ReadRecordHead(TWageListDRecord& buffer, std::int32_t n, std::int32_t bytes) {
  if (bytes >= kWageListDRecordLength) return ReadRecord(buffer, n);
  try {
    ReadPlaced(buffer.data(), bytes, RecordOffset(n));
    return 0;
  } catch (const base::TCommonFileStreamException&) {
    return 3;
  }
}

bool TMzlPolStream::WriteRecord(const TWageListDRecord& buffer, std::int32_t n) {
  try {
    return WriteRawRecord(buffer, n);
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

int TMzlPolStream::ReadRecordConverted(Type_NewMzlPol_obj& out, std::int32_t n) {
  TWageListDRecord f{};
  try {
    if (!ReadRawRecord(f, n)) return 3;
  } catch (const base::TVeryCommonFileStreamException&) {
    return 3;
  }
  // Assigned only after a good read, so on code 3 the caller's object keeps its earlier content.
  out = Type_NewMzlPol_obj(ConvertWageListDRecord(f, n));
  return 0;
}

// The letter passed in is ignored: the label is written as 'L' either way. With no company period
// the label's fields are not refreshed before writing.
bool TMzlPolStream::WriteFileLabel(char, bool release) {
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    base::TFileLabel& label = EnsureLabel('L');
    period->UpdateFileLabelPeriod(label);
    // Set after the period update, so these values stand whatever the update put into the label.
    label.PlantNumber = period->PlantNumber();
    label.RecordLength = static_cast<std::uint16_t>(kWageListDRecordLength);
    label.KindLetter = 'L';
  }
  return base::TExtFixedFileStream::WriteFileLabel('L', release);
}

TExtObjectListNewMzlPol::TExtObjectListNewMzlPol(bool last_year) : last_year_(last_year) { InitSortFunctions(); }
TExtObjectListNewMzlPol::~TExtObjectListNewMzlPol() { CloseFile(); }

void TExtObjectListNewMzlPol::InitSortFunctions() {
  // Place 0 holds no function; place 1 orders by employee ID, the order FindByEmployeeId needs.
  // IDs are compared, not subtracted, since a difference could overflow.
  sort_functions_ = {nullptr, [](core::TObject* a, core::TObject* b) {
                       const auto x = static_cast<Type_NewMzlPol_obj*>(a)->GetEmployeeId();
                       const auto y = static_cast<Type_NewMzlPol_obj*>(b)->GetEmployeeId();
                       return x < y ? -1 : x > y ? 1 : 0;
                     }};
}

void TExtObjectListNewMzlPol::OpenForRead() { stream_ = TMzlPolStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListNewMzlPol::OpenForWrite() { stream_ = TMzlPolStream::CreateForUpdate(GetFileName(), 0); }
void TExtObjectListNewMzlPol::CreateNewFile() {
  // Written record by record (20 KB an employee) straight to the file: a
  // memory copy would only grow with it by copying.
  base::TOpenSpec open = base::TOpenSpec::ForUpdate(1);
  open.memory_copy = false;
  stream_ = std::make_unique<TMzlPolStream>(GetFileName(), open);
}
void TExtObjectListNewMzlPol::WriteNewFileHeader() {
  // Does nothing before CreateNewFile or another open call has set the stream. The result of the
  // write is dropped.
  if (stream_) (void)stream_->WriteFileLabel('L', false);
}
void TExtObjectListNewMzlPol::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListNewMzlPol::Load(core::TItemFilter filter) {
  (void)core::TExtObjectList::Load(filter);
  Clear();
  SetFileName(FilePath(last_year_));
  // A D record cut off at the end is damage: nothing is loaded from it.
  if (!OpenWholeFileForRead(*this, "mzdových listů")) return core::LoadResult::NotLoaded;
  const std::int32_t count = stream_->GetRecordCount();
  // Reading starts at record 1; record 0 is not taken as an employee's sheet.
  for (std::int32_t n = 1; n < count; ++n) {
    auto r = std::make_unique<Type_NewMzlPol_obj>();
    if (stream_->ReadRecordConverted(*r, n) != 0) {
      // All or nothing: one unreadable record empties the list, so callers do not work with part
      // of the employees.
      Clear();
      CloseFile();
      return core::LoadResult::NotLoaded;
    }
    // The filter gets an index counted from 0, one less than the record number. Given a filter,
    // the list leaves the choice wholly to it, including records with ID 0, which are otherwise
    // dropped.
    const bool keep = filter ? filter(r.get(), n - 1) : r->GetEmployeeId() != 0;
    if (keep) Add(std::move(r));
  }
  CloseFile();
  return core::LoadResult::Loaded;
}

// Binary search, so the chosen index list must be sorted by rising employee ID. Among 3, 8, 15 and
// 21, looking for 15 tries 8 first, moves lo to 2 and hits. ID 0 is refused because it marks a
// record without an employee.
Type_NewMzlPol_obj* TExtObjectListNewMzlPol::FindByEmployeeId(std::int32_t id, int index_list) {
  if (id == 0) return nullptr;
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return nullptr;
  int lo = 0, hi = list->Count() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    auto* r = static_cast<Type_NewMzlPol_obj*>(list->Items(mid));
    if (r->GetEmployeeId() == id) return r;
    if (r->GetEmployeeId() < id) lo = mid + 1;
    else hi = mid - 1;
  }
  return nullptr;
}

bool CheckWageListFileSize() {
  const std::string path = FilePath(false);
  if (path.empty() || !std::filesystem::exists(path)) return true;
  try {
    auto s = TMzlPolStream::CreateSharedReadWrite(path);
    if (s->GetRecordCount() == 0) {
      // Closed before the file is removed, since an open file may not let itself be deleted.
      s.reset();
      (void)core::RemoveFileForce(path);
      return true;
    }
    return s->CheckFileLength("mzdových listů");
  } catch (const std::exception&) {
    ShowMzlPol("Chyba", "Nelze zkontrolovat velikost souboru mzdových listů");
    return false;
  }
}

// Rewrites the label of this year's file. A missing file counts as done, and one with no records
// is removed instead of labelled. The length check and the reading of the old label must both
// succeed before anything is written.
bool RelabelWageListFile(bool with_period) {
  const std::string path = FilePath(false);
  if (path.empty() || !std::filesystem::exists(path)) return true;
  try {
    auto s = TMzlPolStream::CreateForUpdate(path, 0);
    if (s->GetRecordCount() == 0) {
      s.reset();
      (void)core::RemoveFileForce(path);
      return true;
    }
    if (!s->CheckFileLength("MZDOVÉHO LISTU")) return false;
    if (s->ReadFileLabel('L', false) != base::TReadLockResult::Read) {
      ShowMzlPol("Chyba", "Jmenovku souboru mzdových listů nelze měnit - jiná chyba");
      return false;
    }
    if (!with_period) {
      base::TFileLabel* label = s->Label();
      label->KindLetter = 'L';
      label->RecordLength = static_cast<std::uint16_t>(kWageListDRecordLength);
      // The qualified call goes round the override in TMzlPolStream, which would also write the
      // current period and plant number; here only the letter and the record length change.
      return s->base::TExtFixedFileStream::WriteFileLabel('L', false);
    }
    return s->WriteFileLabel('L', false);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

// Returns 0 when read, 2 when the read fails, 3 when the record belongs to someone else and 99
// when there is no record for last year. An id of 0 skips the ownership check. On 3 the buffer
// already holds the other employee's record, so callers must go by the result.
int ReadWageListDRecord(TMzlPolStream& stream, TWageListDRecord& buffer, std::int32_t n, std::int32_t id,
                        bool last_year) {
  const std::string last = last_year ? " loňských" : "";
  if (last_year && n == 0) {
    buffer.fill(0);
    return 99;
  }
  try {
    // Thrown only to reach the handler below, so that a failed read and an exception share one
    // message and code 2.
    if (stream.ReadRecord(buffer, n) != 0) throw std::runtime_error("not read");
    if (id != 0 && WageListFields(buffer).i32(mzlmp::ID_ZAM) != id) {
      ShowMzlPol("Kritická chyba", "Data D-vět mzdových listů" + last + " nejsou v konzistenci\rNesouhlasí IDzam kmene a IDzam MzlPol");
      return 3;
    }
    return 0;
  } catch (const std::exception&) {
    ShowMzlPol("Chyba", "Nepodařilo se načíst D-větu mzdových listů" + last);
    return 2;
  }
}

int LoadWageListDRecord(TWageListDRecord& buffer, std::int32_t n, bool last_year, std::int32_t id) {
  // Tested before the file is opened, so an employee with no record last year needs no file from
  // that year and causes no message.
  if (last_year && n == 0) {
    buffer.fill(0);
    return 99;
  }
  std::unique_ptr<TMzlPolStream> s;
  try {
    s = TMzlPolStream::CreateSharedReadWrite(FilePath(last_year));
  } catch (const std::exception&) {
    ShowMzlPol("Chyba", std::string("Nepodařilo se otevřít pro načtení D-věty mzdových listů") +
                      (last_year ? " loňských" : ""));
    return 1;
  }
  return ReadWageListDRecord(*s, buffer, n, id, last_year);
}

// A size or time that cannot be read drops the identity too, so a half-known state is not taken
// for a valid one.
TKeptSheetHeads::FileState TKeptSheetHeads::StateOf(const std::string& path) {
  FileState state;
  if (path.empty()) return state;
  state.identity = platform::identity_at(path);
  std::error_code ec;
  state.size = std::filesystem::file_size(path, ec);
  if (ec) state.identity = {};
  state.written = std::filesystem::last_write_time(path, ec);
  if (ec) state.identity = {};
  return state;
}

void TKeptSheetHeads::Clear(std::string path) {
  path_ = std::move(path);
  // Taken before any record is read and kept: a write while they are read
  // changes what a later look finds.
  state_ = StateOf(path_);
  records_.clear();
  bytes_.clear();
}

bool TKeptSheetHeads::FileUnchanged() const {
  // Two failed looks could compare equal, so an unknown identity counts as changed.
  return state_.identity.known && StateOf(path_) == state_;
}

// Stores a head as runs of non-zero pieces, each with a small header giving its first piece and
// length. With pieces of eight bytes, a head of 20 bytes has 3 pieces; if only byte 17 is set, the
// single run is {2, 1} and its last 4 bytes are padding. A false result leaves the kept data as it
// was.
bool TKeptSheetHeads::Keep(std::int32_t n, std::span<const std::uint8_t> head) {
  const std::size_t pieces = (head.size() + kPiece - 1) / kPiece;
  // Run counts pieces in 16 bits and Record holds offsets in 32, so larger input is refused.
  // Record numbers must rise strictly, because Fill searches them by halving; a repeated number is
  // refused too.
  if (pieces > std::numeric_limits<std::uint16_t>::max() || (!records_.empty() && records_.back().n >= n) ||
      bytes_.size() > std::numeric_limits<std::uint32_t>::max() - head.size() - pieces * sizeof(Run))
    return false;
  // Start of this record's bytes, and the point to cut back to if the budget is exceeded.
  const std::size_t mark = bytes_.size();
  // The pieces whole in the head read as they lie, a last short one as if
  // padded with zeros.
  const std::uint8_t* const bytes = head.data();
  const std::size_t whole = head.size() / kPiece;
  std::uint64_t tail = 0;
  if (whole < pieces) std::memcpy(&tail, bytes + whole * kPiece, head.size() - whole * kPiece);
  const auto piece = [bytes, whole, tail](std::size_t p) {
    if (p >= whole) return tail;
    // A piece is compared as one 64-bit number, so kPiece has to match its size. The copy by
    // memcpy avoids reading from an unaligned address.
    std::uint64_t v;
    std::memcpy(&v, bytes + p * kPiece, kPiece);
    return v;
  };
  for (std::size_t p = 0; p < pieces;) {
    // Most of a head is zero: four pieces at a time are passed over.
    if (p + 4 <= whole && (piece(p) | piece(p + 1) | piece(p + 2) | piece(p + 3)) == 0) {
      p += 4;
      continue;
    }
    if (piece(p) == 0) {
      ++p;
      continue;
    }
    std::size_t end = p + 1;
    while (end < pieces && piece(end) != 0) ++end;
    const Run run{static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(end - p)};
    const auto* header = reinterpret_cast<const std::uint8_t*>(&run);
    bytes_.insert(bytes_.end(), header, header + sizeof run);
    // The run's bytes as the head holds them, a short last piece padded.
    const std::size_t from = p * kPiece, to = std::min(end * kPiece, head.size());
    bytes_.insert(bytes_.end(), bytes + from, bytes + to);
    // Fills the last run up to a whole piece, because Fill steps over runs in whole pieces.
    bytes_.resize(bytes_.size() + (end * kPiece - to), 0);
    p = end;
  }
  // The size is known only once the runs are written, hence the check at the end and the cut back
  // to the mark.
  if (Bytes() + sizeof(Record) > budget_) {
    bytes_.resize(mark);
    return false;
  }
  // A head of nothing but zeros adds no runs but is still entered here, so Fill can answer for it.
  records_.push_back({n, static_cast<std::uint32_t>(mark), static_cast<std::uint32_t>(head.size())});
  return true;
}

// Rebuilds the start of record n, at most as long as it was kept. On false the caller's buffer is
// untouched and the record must be read from the file.
bool TKeptSheetHeads::Fill(std::int32_t n, std::span<std::uint8_t> head) const {
  const auto at = std::lower_bound(records_.begin(), records_.end(), n,
                                   [](const Record& r, std::int32_t wanted) { return r.n < wanted; });
  if (at == records_.end() || at->n != n || at->length < head.size()) return false;
  // Runs carry no end mark: a record's bytes reach to the start of the next record's, or to the
  // end of the store for the last one.
  const std::size_t end = std::next(at) != records_.end() ? std::next(at)->at : bytes_.size();
  // Only non-zero runs were kept, so the gaps between them must be zeroed in the caller's buffer.
  std::fill(head.begin(), head.end(), std::uint8_t{0});
  for (std::size_t p = at->at; p < end;) {
    Run run{};
    std::memcpy(&run, bytes_.data() + p, sizeof run);
    p += sizeof run;
    const std::size_t from = std::size_t{run.first} * kPiece;
    // A shorter head than the kept one cuts the run at its end: run {2, 1} of eight-byte pieces,
    // asked for 18 bytes, starts at 16 and copies 2. Runs wholly behind the end are skipped.
    if (from < head.size())
      std::memcpy(head.data() + from, bytes_.data() + p, std::min(std::size_t{run.pieces} * kPiece, head.size() - from));
    p += std::size_t{run.pieces} * kPiece;
  }
  return true;
}

}  // namespace pel::payrolldata
