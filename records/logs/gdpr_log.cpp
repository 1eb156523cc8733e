/*
 * Keeps the GDPR log on disk and in memory: fixed-size records with scrambled texts in the file,
 * plain-text entries in the program. Reading goes from raw record to entry to list object; writing
 * goes back the same way, with the entry's own record number choosing the place in the file. The
 * list holds one stream, which loading, note editing and appending share, so each opening first
 * closes what was open. Appending needs a fixed order: open shared, lock a new record number,
 * build the entry with that number, write, unlock. Separate from all this, one function overwrites
 * personal texts directly in a raw record.
 */
#include "records/logs/gdpr_log.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "core/anonym/anon_placeholders.h"
#include "core/app/current_user.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/dfd/cp_text.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

namespace gl = gdprlog;
using logs::ReadScrambledShortString;
using logs::WriteScrambledShortString;

namespace {

// The position of a text is the action code stored in the records, so new texts may only go at the
// end; inserting one would rename the actions of entries already written.
constexpr const char* kActionTexts[] = {
    "Nenastaveno",    "Init-zaveden",          "Init-ve stavu",
    "Init-konec PP",  "Init-zrušen",           "Init-archív",
    "Zavedení",       "Příští měsíc do stavu", "Do stavu",
    "Konec PP",       "Indikace ZRUŠEN ručně", "Indikace ZRUŠEN automaticky",
    "Obnoven",        "Obnoven do stavu",      "Do archívu",
    "Výmaz",          "Init-příští měsíc do stavu", "Převod z jiné firmy"};
// Indexed by the stored kind. Kind 1 also decides the form of the identifier in
// AnonymizeGdprLogRecord.
constexpr const char* kIdentifierKindTexts[] = {"Nenastaven", "Rodné číslo", "Funkce", "Neuveden"};

// Whole short-string fields (length byte included).
// Of the file record: the entry's fields, then reserved zeros.
constexpr std::size_t kGdprLogFileFieldsEnd = gdprlog::STATE.kOffset + 1;

// Calls fn with each text field, all of them stored scrambled.
template <class Fn>
void ForEachTextGdprLog(Fn&& fn) {
  // Reading and writing both go through this one list, so the two directions stay symmetrical. A
  // text field missing here would be copied as it stands, scrambled in the entry or plain in the
  // file.
  fn(gdprlog::FIRST_NAME);
  fn(gdprlog::SURNAME);
  fn(gdprlog::IDENTIFIER);
  fn(gdprlog::NOTE);
  fn(gdprlog::LOGIN);
  fn(gdprlog::USER_NAME);
}

core::TDateTime gdprLogNow() { return logs::LogClockNow(); }

Type_GdprLog_obj* as_gdpr(core::TObject* o) { return static_cast<Type_GdprLog_obj*>(o); }

// Year and month as six digits, March 2024 giving "202403". The padding makes the order of the
// strings the order of the periods; without it month 10 would sort before month 2.
std::string period_key(const Type_GdprLog_obj& e) {
  const core::TYPOBDOBI p = e.Period();
  return core::IntToStrPadLeft("0", p.ROK, 4) + core::IntToStrPadLeft("0", p.MES, 2);
}

// The keys hold digits and fixed separators only, where byte order is the
// order of the locale as well.
int compare_keys(const std::string& a, const std::string& b) { return a < b ? -1 : a > b ? 1 : 0; }

// Empty while there are no start parameters.
std::string gdpr_log_path() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start ? start->GetGdprLogFilePath(0) : std::string{};
}

// The stored text of a raw record's scrambled field, without surrounding blanks.
std::string stored_text_gdpr_log(std::span<const std::uint8_t> record, std::size_t offset, int width) {
  // The width includes the length byte, so a field of width 21 holds at most 20 characters. A
  // larger stored length is cut to that, which keeps the read inside the field.
  const int n = std::min<int>(record[offset], width - 1);
  const std::string bytes(reinterpret_cast<const char*>(record.data() + offset + 1), static_cast<std::size_t>(n));
  return core::TrimSpaces(core::UnscrambleStoredText(bytes));
}

// Converts to the one-byte code page before cutting, so the limit counts characters and cannot
// split a UTF-8 sequence. The field is zeroed over its whole width first; otherwise the tail of a
// longer old text would stay behind a shorter new one.
void store_scrambled(std::span<std::uint8_t> record, std::size_t offset, int width, const std::string& utf8) {
  std::string bytes = Utf8ToCp1250(utf8);
  bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(width - 1)));
  bytes = core::ScrambleStoredText(bytes);
  std::memset(record.data() + offset, 0, static_cast<std::size_t>(width));
  record[offset] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(record.data() + offset + 1, bytes.data(), bytes.size());
}

}  // namespace

// Codes outside the table, negative ones included, give an empty text, so a record with an unknown
// action can still be shown.
std::string GdprLogActionText(int action) {
  return action >= 0 && action < static_cast<int>(std::size(kActionTexts)) ? kActionTexts[action] : "";
}

std::string GdprLogIdentifierKindText(int kind) {
  return kind >= 0 && kind < static_cast<int>(std::size(kIdentifierKindTexts)) ? kIdentifierKindTexts[kind] : "";
}

// ---- stream -------------------------------------------------------------------

TGdprLogStream::TGdprLogStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kGdprLogRecordSize) {}

// Works without a memory copy, like the shared opening.
std::unique_ptr<TGdprLogStream> TGdprLogStream::CreateForUpdate(const std::string& path, int mode) {
  auto spec = base::TOpenSpec::ForUpdate(mode);
  spec.memory_copy = false;
  return std::make_unique<TGdprLogStream>(path, spec);
}

std::unique_ptr<TGdprLogStream> TGdprLogStream::CreateSharedReadWrite(const std::string& path) {
  auto spec = base::TOpenSpec::ForSharedReadWrite(path, true);
  // Other users append while we hold it: the count and the records come
  // from the file, never from a copy taken at the open.
  spec.memory_copy = false;
  return std::make_unique<TGdprLogStream>(path, spec);
}

// The entry is left untouched when the record cannot be read; only a complete record is converted.
bool TGdprLogStream::ReadEntry(TGdprLogEntry& entry, std::int32_t n) {
  TGdprLogFileRecord raw{};
  if (!ReadRawRecord(raw, n)) return false;
  EntryFromRecord(raw, n, entry);
  return true;
}

// Clearing comes first so that the change mark and the spare bytes are zero: ReadEntriesAgain
// compares entries byte by byte, and leftovers would count as differences. The plain copy then
// brings numbers, times and codes, and the texts it brought still scrambled are overwritten with
// readable ones.
void TGdprLogStream::EntryFromRecord(std::span<const std::uint8_t> raw, std::int32_t n, TGdprLogEntry& entry) {
  entry.fill(0);
  std::memcpy(entry.data(), raw.data(), kGdprLogFileFieldsEnd);
  ForEachTextGdprLog([&](const auto& f) {
    ReadScrambledShortString(raw.data() + f.kOffset, entry.data() + f.kOffset, static_cast<int>(f.kWidth));
  });
  // The record number is not stored in the file; it is the position the record was read from, and
  // WriteEntry later uses it as the destination.
  logs::Fields(entry).set(gdprlog::ENTRY_NUMBER, n);
}

// Only the bytes up to the end of the state field are taken over, so the change mark and the
// record number, which follow it, do not reach the file. The texts were copied plain and must be
// scrambled over that copy before the write.
bool TGdprLogStream::WriteEntry(const TGdprLogEntry& entry, bool unlock) {
  platform::ByteRecord<gdprlog::kSize> raw;
  std::memcpy(raw.Bytes().data(), entry.data(), kGdprLogFileFieldsEnd);
  const auto e = logs::Fields(entry);
  ForEachTextGdprLog([&](const auto& f) { e.ScrambleInto(raw, f); });
  const std::int32_t n = logs::Fields(entry).i32(gdprlog::ENTRY_NUMBER);
  return logs::WriteLogRecord(*this, raw.Span(), n, unlock);
}

// ---- entry ----------------------------------------------------------------------

Type_GdprLog_obj::Type_GdprLog_obj() : Type_DataStdRec_obj(kGdprLogDfdFile) {}

std::unique_ptr<Type_GdprLog_obj> Type_GdprLog_obj::CreateFromRecord(const TGdprLogEntry& entry) {
  auto obj = std::make_unique<Type_GdprLog_obj>();
  obj->AssignRecord(entry);
  return obj;
}

std::int32_t Type_GdprLog_obj::EmployeeId() const { return logs::Fields(entry_).i32(gdprlog::EMPLOYEE_ID); }
int Type_GdprLog_obj::ActionCode() const { return logs::Fields(entry_).u8(gdprlog::ACTION); }
core::TYPOBDOBI Type_GdprLog_obj::Period() const {
  const auto e = logs::Fields(entry_);
  return core::MakePeriod(e.u8(gdprlog::PERIOD_MONTH), e.u16(gdprlog::PERIOD_YEAR));
}
std::int32_t Type_GdprLog_obj::RecordNumber() const { return logs::Fields(entry_).i32(gdprlog::ENTRY_NUMBER); }
std::string Type_GdprLog_obj::Note() const { return logs::Fields(entry_).text(gdprlog::NOTE); }
core::TDateTime Type_GdprLog_obj::EntryTime() const { return logs::Fields(entry_).f64(gdprlog::TIME); }
std::int32_t Type_GdprLog_obj::UserId() const { return logs::Fields(entry_).i32(gdprlog::USER_ID); }
std::string Type_GdprLog_obj::UserLogin() const { return logs::Fields(entry_).text(gdprlog::LOGIN); }

// For March 2024 this gives "2024/03 " followed by the code of the processing state.
std::string Type_GdprLog_obj::PeriodStateText() const {
  const core::TYPOBDOBI p = Period();
  return core::IntToStrPadLeft("0", p.ROK, 4) + "/" + core::IntToStrPadLeft("0", p.MES, 2) + " " +
         base::ProcessingStateCode(logs::Fields(entry_).u8(gdprlog::STATE));
}

std::string Type_GdprLog_obj::NameText() const {
  const auto e = logs::Fields(entry_);
  return core::TrimSpaces(e.text(gdprlog::SURNAME)) + " " + core::TrimSpaces(e.text(gdprlog::FIRST_NAME));
}

// The codes handled here are columns computed from several fields or translated from a code. Of
// these only the record number has a numeric value; the others return 0 beside their text.
// Remaining codes go to the base class.
bool Type_GdprLog_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                               int occurrence) {
  switch (code) {
    case 10294: value = 0; text = PeriodStateText(); return true;
    case 10295: value = RecordNumber(); text = std::to_string(RecordNumber()); return true;
    case 10296: value = 0; text = GdprLogActionText(ActionCode()); return true;
    case 10297: value = 0; text = NameText(); return true;
    case 10298: value = 0; text = GdprLogIdentifierKindText(logs::Fields(entry_).u8(gdprlog::IDENTIFIER_KIND)); return true;
    case 10299: value = 0; text = logs::LogTimeText(EntryTime()); return true;
    default: return Type_DataStdRec_obj::GetItem(key, code, value, text, occurrence);
  }
}

bool Type_GdprLog_obj::SetItemByCode(int code, int occurrence, std::string_view text) {
  // These columns are computed texts with no field of their own to write to, so setting them is
  // refused.
  if (code >= 10296 && code <= 10299) return false;
  if (code == 10208) {
    // Blanks typed at the end are dropped before the comparison below, so adding only blanks does
    // not mark the entry as changed.
    std::string note(text);
    while (!note.empty() && note.back() == ' ') note.pop_back();
    // The new note is set in a copy first, so that it is compared in the form the field really
    // holds and not as typed.
    TGdprLogEntry changed = entry_;
    logs::Fields(changed).set(gdprlog::NOTE, note);
    const std::uint8_t* field = changed.data() + gdprlog::NOTE.kOffset;
    // Compares the length byte and the used characters only: for a note of 3 characters that is 4
    // bytes. Different lengths already differ in the first byte, and bytes behind the text do not
    // matter.
    if (std::memcmp(field, entry_.data() + gdprlog::NOTE.kOffset, field[0] + 1u) != 0) {
      std::memcpy(entry_.data() + gdprlog::NOTE.kOffset, field, gdprlog::NOTE.kWidth);
      // SaveAll writes marked entries only, so without this the new note would stay in memory.
      SetChanged(true);
    }
    return true;
  }
  return Type_DataStdRec_obj::SetItemByCode(code, occurrence, text);
}

std::string Type_GdprLog_obj::Description() const {
  const auto e = logs::Fields(entry_);
  return GdprLogActionText(ActionCode()) + "; " + PeriodStateText() + "; " +
         GdprLogIdentifierKindText(e.u8(gdprlog::IDENTIFIER_KIND)) + ": " + e.text(gdprlog::IDENTIFIER);
}

std::string Type_GdprLog_obj::Detail() const {
  return "zam.: " + NameText() + "; ID: " + std::to_string(EmployeeId()) + "; " + Note();
}

// Orders by period, then employee, then action with the highest code first. The action is turned
// round by subtracting from 17, the last code: action 15 gives "02" and action 6 gives "11", so an
// erasure stands before the introduction of the same employee in the same period.
int CompareGdprLogByPeriodEmployee(core::TObject* a, core::TObject* b) {
  const auto key = [](const Type_GdprLog_obj& e) {
    return period_key(e) + core::IntToStrPadLeft("0", e.EmployeeId(), 9) +
           core::IntToStrPadLeft("0", 17 - e.ActionCode(), 2);
  };
  return compare_keys(key(*as_gdpr(a)), key(*as_gdpr(b)));
}

// Compares the numbers and does not subtract them: a difference of less than a day is a fraction
// and would become 0 as an int.
int CompareGdprLogByTime(core::TObject* a, core::TObject* b) {
  const double ta = as_gdpr(a)->EntryTime(), tb = as_gdpr(b)->EntryTime();
  return ta < tb ? -1 : ta > tb ? 1 : 0;
}

// Within one period the time decides, taken as text with milliseconds.
int CompareGdprLogByPeriodTime(core::TObject* a, core::TObject* b) {
  const auto key = [](const Type_GdprLog_obj& e) { return period_key(e) + logs::LogTimeTextMs(e.EntryTime()); };
  return compare_keys(key(*as_gdpr(a)), key(*as_gdpr(b)));
}

// The employee number is padded to ten digits so that 95 sorts before 1200; as bare digits it
// would come after.
int CompareGdprLogByEmployeeTime(core::TObject* a, core::TObject* b) {
  const auto key = [](const Type_GdprLog_obj& e) {
    return core::IntToStrPadLeft("0", e.EmployeeId(), 10) + logs::LogTimeTextMs(e.EntryTime());
  };
  return compare_keys(key(*as_gdpr(a)), key(*as_gdpr(b)));
}

// ---- list -------------------------------------------------------------------------

TExtObjectListGdprLog::TExtObjectListGdprLog() { InitSortFunctions(); }

TExtObjectListGdprLog::~TExtObjectListGdprLog() { CloseFile(); }

void TExtObjectListGdprLog::InitSortFunctions() {
  // The position in this list is the number of the sort order. Position 0 is an empty function, so
  // it has no comparison of its own.
  sort_functions_ = {core::TItemCompare{}, &CompareGdprLogByPeriodEmployee, &CompareGdprLogByTime,
                     &CompareGdprLogByPeriodTime, &CompareGdprLogByEmployeeTime};
}

// Makes sure that folder and file exist before opening, so a log not yet started loads as an empty
// list. A stream still held is closed before the shared one is opened in its place.
core::LoadResult TExtObjectListGdprLog::Load(core::TItemFilter filter) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  SetFileName(gdpr_log_path());
  (void)platform::create_data_folders(std::filesystem::path(GetFileName()).parent_path().string());
  EnsureFileExists();
  CloseFile();
  stream_ = TGdprLogStream::CreateSharedReadWrite(GetFileName());
  // The count is taken once. Entries that other users append during the reading are not in this
  // list until the next load.
  const std::int32_t count = stream_->GetRecordCount();
  (void)logs::ReadRecordsInBlocks(*stream_, count, [&](std::span<const std::uint8_t> raw, std::int32_t n) {
    TGdprLogEntry entry;
    TGdprLogStream::EntryFromRecord(raw, n, entry);
    auto obj = Type_GdprLog_obj::CreateFromRecord(entry);
    // An entry the filter refuses is destroyed here. Those kept carry their own record numbers, so
    // gaps in the list do not shift where SaveAll writes.
    if (!filter || filter(obj.get(), n)) Add(std::move(obj));
  });
  return core::LoadResult::Loaded;
}

// The message shows the last valid index beside the wanted one: with 3 entries and index 5 it says
// "2 < 5". The caller has to expect null.
Type_GdprLog_obj* TExtObjectListGdprLog::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků GdprLog je menší než hledaný Index: " + std::to_string(Count() - 1) +
                               " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return as_gdpr(Items(index));
}

// Searches the list from the start, because after a filter or a sort an entry's index no longer
// equals its record number.
Type_GdprLog_obj* TExtObjectListGdprLog::FindByRecordNumber(std::int32_t n) const {
  for (int i = 0; i < Count(); ++i)
    if (as_gdpr(Items(i))->RecordNumber() == n) return as_gdpr(Items(i));
  return nullptr;
}

// Locks the records of the whole file and not just those loaded. An empty file has no range to
// lock (0 to -1) and counts as success.
bool TExtObjectListGdprLog::BeginEdit() {
  if (!stream_) return false;
  const std::int32_t count = stream_->GetRecordCount();
  return count == 0 || stream_->LockRecordRange(0, count - 1);
}

// Gives back the locks of BeginEdit but leaves the file open. With no stream there is nothing to
// release and the result is true.
bool TExtObjectListGdprLog::EndEdit() {
  try {
    if (stream_) stream_->UnlockAll();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Goes on after a failed entry, so one bad record does not hold back the other notes; the result
// is true only when every marked entry was written. The locks stay until EndEdit, which is why the
// write does not unlock.
bool TExtObjectListGdprLog::SaveAll() {
  if (!stream_) return false;
  bool ok = true;
  for (int i = 0; i < Count(); ++i) {
    Type_GdprLog_obj* e = as_gdpr(Items(i));
    if (!e->IsChanged()) continue;
    TGdprLogEntry entry = e->Entry();
    logs::Fields(entry).set(gl::ENTRY_CHANGED, 0);
    if (stream_->WriteEntry(entry, false))
      e->SetChanged(false);
    else
      ok = false;  // the note stays marked, so a later save tries again
  }
  return ok;
}

std::optional<bool> TExtObjectListGdprLog::ReadEntriesAgain(bool take) {
  if (!stream_) return std::nullopt;
  // All records are read into this separate buffer before any entry of the list is replaced, so a
  // failure halfway leaves the list as it was.
  std::vector<TGdprLogEntry> fresh(static_cast<std::size_t>(Count()));
  bool differs = false;
  try {
    for (int i = 0; i < Count(); ++i) {
      const Type_GdprLog_obj* e = as_gdpr(Items(i));
      if (!stream_->ReadEntry(fresh[static_cast<std::size_t>(i)], e->RecordNumber())) return std::nullopt;
      // The change mark is part of the comparison and is 0 in a freshly read entry. An entry with
      // an unsaved note therefore counts as different, even if the file has not changed.
      differs = differs || fresh[static_cast<std::size_t>(i)] != e->Entry();
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Taking over the file's state discards unsaved notes, since whole entries are replaced.
  if (take && differs)
    for (int i = 0; i < Count(); ++i) {
      Type_GdprLog_obj* e = as_gdpr(Items(i));
      e->AssignRecord(fresh[static_cast<std::size_t>(i)]);
      e->SetChanged(false);
    }
  return differs;
}

bool TExtObjectListGdprLog::OpenWith(bool exclusive) {
  SetFileName(gdpr_log_path());
  // The first append of a year creates the file and holds it alone for that
  // moment; a user appending at the same time waits for it instead of failing.
  using clock = std::chrono::steady_clock;
  // An exclusive opening gets one attempt. A shared one repeats for about 3 seconds with pauses of
  // 10 ms. The steady clock keeps this limit independent of changes to the system time.
  const clock::time_point give_up = clock::now() + std::chrono::seconds(exclusive ? 0 : 3);
  for (;;) {
    try {
      (void)platform::create_data_folders(std::filesystem::path(GetFileName()).parent_path().string());
      EnsureFileExists();
      // The list's own stream must go first, or it could stand in the way of the new opening.
      CloseFile();
      if (exclusive)
        OpenForWrite();
      else
        stream_ = TGdprLogStream::CreateSharedReadWrite(GetFileName());
      return true;
    } catch (const std::exception&) {
      CloseFile();
      // The limit is tested after the attempt, so at least one is made even with a waiting time of
      // zero.
      if (clock::now() >= give_up) return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool TExtObjectListGdprLog::OpenForAppend() { return OpenWith(false); }
bool TExtObjectListGdprLog::OpenExclusive() { return OpenWith(true); }

// All or nothing: when one number cannot be locked, the locks already held are released and the
// file is closed. On success the file stays open and locked, and WriteAllStamped is the call that
// finishes the work.
bool TExtObjectListGdprLog::OpenAndReserve(std::vector<std::int32_t>& numbers) {
  if (!OpenForAppend()) return false;
  // One slot per number, since all locks are held at the same time; at least one even for an empty
  // request.
  stream_->InitLockSlots(std::max<std::size_t>(numbers.size(), 1));
  std::int32_t start = -1;
  for (std::size_t j = 0; j < numbers.size(); ++j) {
    if (!logs::LockAppendRecord(*stream_, numbers[j], j, start)) {
      stream_->UnlockAll();
      CloseFile();
      return false;
    }
    // The next search starts behind the number just locked. If the first is 120, the second is
    // asked for from 121 on, so the same number is not given twice.
    start = numbers[j] + 1;
  }
  return true;
}

// All entries get the same time, taken once before the loop, so they can be recognised as one
// batch. The stamp goes into a copy and the list's entries keep their old time. Writing stops at
// the first failure; entries written before it remain in the file.
bool TExtObjectListGdprLog::WriteAllStamped(bool unlock) {
  bool ok = stream_ != nullptr;
  const core::TDateTime stamp = gdprLogNow();
  for (int i = 0; ok && i < Count(); ++i) {
    try {
      TGdprLogEntry entry = as_gdpr(Items(i))->Entry();
      logs::Fields(entry).set(gdprlog::TIME, stamp);
      // Does not unlock, as that would release the reserved numbers of the entries still to come.
      // The locks go together after the loop.
      ok = stream_->WriteEntry(entry, false);
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (unlock && stream_) stream_->UnlockAll();
  // The file is closed on success and on failure alike, so the next append has to open it again.
  CloseFile();
  return ok;
}

// Mode 1 lets the opening create the file; OpenForWrite passes 0 and expects it to exist.
void TExtObjectListGdprLog::CreateNewFile() { stream_ = TGdprLogStream::CreateForUpdate(GetFileName(), 1); }
void TExtObjectListGdprLog::OpenForRead() { stream_ = TGdprLogStream::CreateSharedReadWrite(GetFileName()); }
void TExtObjectListGdprLog::OpenForWrite() { stream_ = TGdprLogStream::CreateForUpdate(GetFileName(), 0); }
void TExtObjectListGdprLog::CloseFile() { stream_.reset(); }

// ---- appending ----------------------------------------------------------------------

TGdprLogEntry MakeGdprLogEntry(const TGdprLogEvent& event, const core::TCurrentUserFacts& user,
                               const TGdprLogStamp& stamp) {
  TGdprLogEntry entry{};
  auto e = logs::Fields(entry);
  e.set(gdprlog::USER_ID, user.ID);
  e.set(gdprlog::EMPLOYEE_ID, event.employee_id);
  e.set(gdprlog::TIME, stamp.time);
  e.set(gdprlog::ACTION, static_cast<std::uint8_t>(event.action));
  e.set(gdprlog::FIRST_NAME, event.first_name);
  e.set(gdprlog::SURNAME, event.surname);
  e.set(gdprlog::IDENTIFIER, event.identifier);
  e.set(gdprlog::IDENTIFIER_KIND, static_cast<std::uint8_t>(event.identifier_kind));
  e.set(gdprlog::NOTE, stamp.note);
  e.set(gdprlog::LOGIN, user.Login);
  // Surname first, as in NameText.
  e.set(gdprlog::USER_NAME, user.Last + " " + user.First);
  e.set(gdprlog::PERIOD_MONTH, static_cast<std::uint8_t>(stamp.month));
  e.set(gdprlog::PERIOD_YEAR, static_cast<std::uint16_t>(stamp.year));
  e.set(gdprlog::STATE, static_cast<std::uint8_t>(stamp.state));
  // WriteEntry reads its destination from here, so this must be the number the caller has locked.
  logs::Fields(entry).set(gdprlog::ENTRY_NUMBER, stamp.record_number);
  return entry;
}

// Every failure ends in one message and a false result. Leaving the function destroys the list,
// and its destructor closes the file on each path.
bool AppendGdprLogEntry(const TGdprLogEvent& event, const TGdprLogFailureTexts& told) {
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  base::ICompanyPeriod* company = base::CompanyPeriod();
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  const auto fail = [](const std::string& why) {
    core::InformOk("Chyba", "Nepodařilo se přidat záznam do GDPR logu\r" + why);
    return false;
  };
  if (!user || company == nullptr || start == nullptr) return fail("Chybí uživatel nebo parametry firmy");

  TExtObjectListGdprLog list;
  using Step = TGdprLogFailureTexts::Step;
  const auto not_opened = [&](Step step, const std::string& why) {
    // The step callback has priority, then the callback for this kind of failure, and only then
    // the generic message with the reason.
    if (told.failed) {
      told.failed(step, list.GetFileName());
      return false;
    }
    if (!told.not_opened) return fail(why);
    told.not_opened(list.GetFileName());
    return false;
  };
  const auto not_written = [&](Step step, const std::string& why) {
    if (told.failed) {
      told.failed(step, list.GetFileName());
      return false;
    }
    if (!told.not_written) return fail(why);
    told.not_written();
    return false;
  };
  if (!list.OpenForAppend()) return not_opened(Step::Open, list.GetFileName());
  TGdprLogStream& stream = *list.GetFileStream();
  std::int32_t n = 0;
  // The lock fixes the number of the new record, so it has to come before the entry is built.
  // Without it two users could write to the same place.
  if (!logs::LockAppendRecord(stream, n)) return not_opened(Step::LockEnd, "Záznam je zamknut jiným uživatelem");

  // The time is read only now, after any waiting for the file and the lock, so it is close to the
  // moment of writing.
  const TGdprLogEntry entry = MakeGdprLogEntry(
      event, *user, {gdprLogNow(), company->PeriodMonth(), company->PeriodYear(), start->GetState(), n, {}});
  try {
    // A single entry needs no further lock, so the write releases it at once.
    if (!stream.WriteEntry(entry, true)) return not_written(Step::Write, "Chyba zápisu na disk");
  } catch (const std::exception& e) {
    return not_written(Step::Exception, e.what());
  }
  return true;
}

// ---- anonymisation ------------------------------------------------------------------

void AnonymizeGdprLogRecord(std::span<std::uint8_t, kGdprLogRecordSize> record) {
  const platform::ConstByteView fields{std::span<const std::uint8_t>(record)};
  const auto stored = [&](const auto& f) { return fields.get(f); };
  // The user and employee numbers are read from the record and are not changed; the placeholders
  // are built from them.
  const std::string user = std::to_string(stored(gdprlog::USER_ID));
  std::string key;
  // Must stay ahead of the surname, which uses the key passed to this call.
  const std::string replacement = core::GetAnonymizedReplacement(std::to_string(stored(gdprlog::EMPLOYEE_ID)), key);
  const auto store = [&](const auto& f, const std::string& with) {
    store_scrambled(record, f.kOffset, static_cast<int>(f.kWidth), with);
  };
  // Fields that are empty or blank stay as they are, so the copy does not show a name where the
  // original had none.
  const auto replace = [&](const auto& f, const std::string& with) {
    if (!stored_text_gdpr_log(record, f.kOffset, static_cast<int>(f.kWidth)).empty()) store(f, with);
  };
  replace(gdprlog::FIRST_NAME, core::AnonFirstNamePlaceholder("", false, 0));
  replace(gdprlog::SURNAME, core::AnonSurnamePlaceholder(key, false, 0));
  // The identifier goes whatever it held: a birth number keeps its shape.
  const std::string identifier = stored(gdprlog::IDENTIFIER_KIND) == 1
                                     ? core::utf8_substr(replacement, 0, 6) + "/" + core::utf8_substr(replacement, 6, 100)
                                     : std::string("XXXXX");
  // For kind 1 a slash follows the first six characters: a replacement "1234567890" would be
  // stored as "123456/7890". Other kinds get the same fixed text.
  store(gdprlog::IDENTIFIER, identifier);
  replace(gdprlog::LOGIN, core::BuildAnonPlaceholder(" ", user, false, 0));
  replace(gdprlog::USER_NAME, core::BuildAnonPlaceholder("Účetní jméno  ", user, false, 0));
}

}  // namespace pel::records
