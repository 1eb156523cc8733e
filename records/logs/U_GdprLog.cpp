/*
 * Keeps the GDPR log, a file of fixed-size records whose six texts are scrambled on disk and plain
 * in memory. The stream converts between the two forms and adds the record number, which is the
 * position in the file and decides where an entry is written back. The list loads entries for
 * viewing and for editing notes (BeginEdit, SaveAll, EndEdit), or reserves records and writes
 * several new entries. AppendGdprLogEntry adds a single event: it opens the file shared, locks a
 * record, builds the entry with that number, then writes and unlocks it.
 */
#include "records/logs/U_GdprLog.h"

#include <algorithm>
#include <cstring>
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
#include "params/files/CompanyPeriod.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/cp_text.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

namespace gl = gdprlog;
using logs::ReadScrambledShortString;
using logs::WriteScrambledShortString;

namespace {

// The index is the action code kept in the record, 0 to 17, so a new text can only go at the end.
// CompareGdprLogByPeriodEmployee and WriteAllFrom rely on these codes too.
constexpr const char* kActionTexts[] = {
    "Nenastaveno",    "Init-zaveden",          "Init-ve stavu",
    "Init-konec PP",  "Init-zrušen",           "Init-archív",
    "Zavedení",       "Příští měsíc do stavu", "Do stavu",
    "Konec PP",       "Indikace ZRUŠEN ručně", "Indikace ZRUŠEN automaticky",
    "Obnoven",        "Obnoven do stavu",      "Do archívu",
    "Výmaz",          "Init-příští měsíc do stavu", "Převod z jiné firmy"};
// Indexed by the stored kind byte. Kind 1, the birth number, is treated apart in
// AnonymizeGdprLogRecord.
constexpr const char* kIdentifierKindTexts[] = {"Nenastaven", "Rodné číslo", "Funkce", "Neuveden"};

// Whole short-string fields (length byte included).
constexpr int kFirstNameWidth = 21;
constexpr int kSurnameWidth = 29;
constexpr int kIdentifierWidth = 50;
constexpr int kNoteWidth = 50;
// One byte is the length, which leaves eight characters of login.
constexpr int kLoginWidth = 9;
constexpr int kUserNameWidth = 50;
// Of the file record: the entry's fields, then reserved zeros.
constexpr std::size_t kFileFieldsEnd = 231;

struct TextField {
  std::size_t offset;
  int width;
};
// The stream copies the record's fields as they are and then converts the texts listed here, so a
// text missing from the table would reach the file readable. Together they take 21 + 29 + 50 + 50
// + 9 + 50 = 209 of the 231 bytes.
constexpr TextField kTextFields[] = {{gl::kFirstName, kFirstNameWidth}, {gl::kSurname, kSurnameWidth},
                                     {gl::kIdentifier, kIdentifierWidth}, {gl::kNote, kNoteWidth},
                                     {gl::kLogin, kLoginWidth},          {gl::kUserName, kUserNameWidth}};

core::TDateTime now() { return logs::LogClockNow(); }

// The cast is unchecked, so the object passed must be a Type_GdprLog_obj.
Type_GdprLog_obj* as_gdpr(core::TObject* o) { return static_cast<Type_GdprLog_obj*>(o); }

// Year before month, both padded with zeros, makes text order the order of time: March 2026 gives
// 202603.
std::string period_key(const Type_GdprLog_obj& e) {
  const core::TYPOBDOBI p = e.Period();
  return core::IntToStrPadLeft("0", p.ROK, 4) + core::IntToStrPadLeft("0", p.MES, 2);
}

// The keys hold digits and fixed separators only, where byte order is the
// order of the locale as well.
int compare_keys(const std::string& a, const std::string& b) { return a < b ? -1 : a > b ? 1 : 0; }

// Empty when there are no start parameters.
std::string gdpr_log_path() {
  const params::TParamSpust_obj* start = params::StartParamsOrNull();
  return start ? start->GetGdprLogFilePath(0) : std::string{};
}

// The stored text of a raw record's scrambled field, without surrounding blanks.
std::string stored_text(std::span<const std::uint8_t> record, std::size_t offset, int width) {
  // A length byte larger than the field is cut to it, so the read cannot run into the next field:
  // with a width of 21 at most 20 bytes are taken.
  const int n = std::min<int>(record[offset], width - 1);
  const std::string bytes(reinterpret_cast<const char*>(record.data() + offset + 1), static_cast<std::size_t>(n));
  return core::TrimSpaces(core::UnscrambleStoredText(bytes));
}

// The text is converted to CP1250 before the cut, so no UTF-8 sequence is split; a surname keeps
// at most 28 characters. The whole field is cleared before the new text goes in, otherwise the end
// of a longer old one would remain behind it.
void store_scrambled(std::span<std::uint8_t> record, std::size_t offset, int width, const std::string& utf8) {
  std::string bytes = Utf8ToCp1250(utf8);
  bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(width - 1)));
  bytes = core::ScrambleStoredText(bytes);
  std::memset(record.data() + offset, 0, static_cast<std::size_t>(width));
  record[offset] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(record.data() + offset + 1, bytes.data(), bytes.size());
}

}  // namespace

// A code outside the table, such as 18 or -1, gives an empty text.
std::string GdprLogActionText(int action) {
  return action >= 0 && action < static_cast<int>(std::size(kActionTexts)) ? kActionTexts[action] : "";
}

std::string GdprLogIdentifierKindText(int kind) {
  return kind >= 0 && kind < static_cast<int>(std::size(kIdentifierKindTexts)) ? kIdentifierKindTexts[kind] : "";
}

// ---- stream -------------------------------------------------------------------

TGdprLogStream::TGdprLogStream(const std::string& path, const params::TOpenSpec& spec)
    : params::TExtFixedFileStream(path, spec, kGdprLogRecordSize) {}

std::unique_ptr<TGdprLogStream> TGdprLogStream::CreateForUpdate(const std::string& path, int mode) {
  auto spec = params::TOpenSpec::ForUpdate(mode);
  spec.memory_copy = false;
  return std::make_unique<TGdprLogStream>(path, spec);
}

std::unique_ptr<TGdprLogStream> TGdprLogStream::CreateSharedReadWrite(const std::string& path) {
  auto spec = params::TOpenSpec::ForSharedReadWrite(path, true);
  // Other users append while we hold it: the count and the records come
  // from the file, never from a copy taken at the open.
  spec.memory_copy = false;
  return std::make_unique<TGdprLogStream>(path, spec);
}

// On a failed read the entry stays as it was.
bool TGdprLogStream::ReadEntry(TGdprLogEntry& entry, std::int32_t n) {
  TGdprLogFileRecord raw{};
  if (!ReadRawRecord(raw, n)) return false;
  EntryFromRecord(raw, n, entry);
  return true;
}

// Copies all stored fields, the numbers being plain, then overwrites each text with its
// unscrambled form. The clearing at the start keeps everything beyond the 231 stored bytes at
// zero, which lets ReadEntriesAgain compare whole entries.
void TGdprLogStream::EntryFromRecord(std::span<const std::uint8_t> raw, std::int32_t n, TGdprLogEntry& entry) {
  entry.fill(0);
  std::memcpy(entry.data(), raw.data(), kFileFieldsEnd);
  for (const TextField& f : kTextFields)
    ReadScrambledShortString(raw.data() + f.offset, entry.data() + f.offset, f.width);
  // The number is the position the record was read from, not something kept in its stored fields.
  le::put_i32(entry.data() + gl::kRecordNumber, n);
}

// The reverse of EntryFromRecord. The record number inside the entry chooses the place, so it has
// to be right before the call; a stale one would overwrite another entry. From byte 231 on the
// record is written as zeros.
bool TGdprLogStream::WriteEntry(const TGdprLogEntry& entry, bool unlock) {
  TGdprLogFileRecord raw{};
  std::memcpy(raw.data(), entry.data(), kFileFieldsEnd);
  for (const TextField& f : kTextFields)
    WriteScrambledShortString(entry.data() + f.offset, raw.data() + f.offset, f.width);
  const std::int32_t n = le::get_i32(entry.data() + gl::kRecordNumber);
  return logs::WriteLogRecord(*this, raw, n, unlock);
}

// ---- entry ----------------------------------------------------------------------

Type_GdprLog_obj::Type_GdprLog_obj() : Type_DataStdRec_obj(kGdprLogDfdFile) {}

std::unique_ptr<Type_GdprLog_obj> Type_GdprLog_obj::CreateFromRecord(const TGdprLogEntry& entry) {
  auto obj = std::make_unique<Type_GdprLog_obj>();
  obj->AssignRecord(entry);
  return obj;
}

std::int32_t Type_GdprLog_obj::EmployeeId() const { return le::get_i32(entry_.data() + gl::kEmployeeId); }
// The month takes one byte and the year the two after it, as MakeGdprLogEntry stores them.
core::TYPOBDOBI Type_GdprLog_obj::Period() const {
  return core::MakePeriod(entry_[gl::kPeriod], le::get_u16(entry_.data() + gl::kPeriod + 1));
}
std::int32_t Type_GdprLog_obj::RecordNumber() const { return le::get_i32(entry_.data() + gl::kRecordNumber); }
std::string Type_GdprLog_obj::Note() const { return logs::GetShortString(entry_.data() + gl::kNote, kNoteWidth); }
core::TDateTime Type_GdprLog_obj::EntryTime() const { return logs::GetDouble(entry_.data() + gl::kTime); }
std::int32_t Type_GdprLog_obj::UserId() const { return le::get_i32(entry_.data() + gl::kUserId); }
std::string Type_GdprLog_obj::UserLogin() const {
  return logs::GetShortString(entry_.data() + gl::kLogin, kLoginWidth);
}

// Gives for example "2026/03 " followed by the code of the processing state.
std::string Type_GdprLog_obj::PeriodStateText() const {
  const core::TYPOBDOBI p = Period();
  return core::IntToStrPadLeft("0", p.ROK, 4) + "/" + core::IntToStrPadLeft("0", p.MES, 2) + " " +
         params::ProcessingStateCode(entry_[gl::kState]);
}

std::string Type_GdprLog_obj::NameText() const {
  return core::TrimSpaces(logs::GetShortString(entry_.data() + gl::kSurname, kSurnameWidth)) + " " +
         core::TrimSpaces(logs::GetShortString(entry_.data() + gl::kFirstName, kFirstNameWidth));
}

// Codes 10294 to 10299 are derived from fields or code tables and answered here; other codes go to
// the base class. Among the derived ones only the record number has a numeric value, the rest give
// 0.
bool Type_GdprLog_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                               int occurrence) {
  switch (code) {
    case 10294: value = 0; text = PeriodStateText(); return true;
    case 10295: value = RecordNumber(); text = std::to_string(RecordNumber()); return true;
    case 10296: value = 0; text = GdprLogActionText(ActionCode()); return true;
    case 10297: value = 0; text = NameText(); return true;
    case 10298: value = 0; text = GdprLogIdentifierKindText(entry_[gl::kIdentifierKind]); return true;
    case 10299: value = 0; text = logs::LogTimeText(EntryTime()); return true;
    default: return Type_DataStdRec_obj::GetItem(key, code, value, text, occurrence);
  }
}

bool Type_GdprLog_obj::SetItemByCode(int code, int occurrence, std::string_view text) {
  // These texts are derived and have no field of their own to be written to.
  if (code >= 10296 && code <= 10299) return false;
  if (code == 10208) {
    // Trailing blanks are dropped before the comparison, so adding only blanks to a note does not
    // count as a change.
    std::string note(text);
    while (!note.empty() && note.back() == ' ') note.pop_back();
    std::uint8_t field[kNoteWidth]{};
    logs::PutShortString(field, kNoteWidth, note);
    // Compares the length byte and the text, because what lies behind the text has no meaning. An
    // equal note is not marked, so SaveAll does not write it.
    if (std::memcmp(field, entry_.data() + gl::kNote, field[0] + 1u) != 0) {
      std::memcpy(entry_.data() + gl::kNote, field, kNoteWidth);
      SetChanged(true);
    }
    return true;
  }
  return Type_DataStdRec_obj::SetItemByCode(code, occurrence, text);
}

std::string Type_GdprLog_obj::Description() const {
  return GdprLogActionText(ActionCode()) + "; " + PeriodStateText() + "; " +
         GdprLogIdentifierKindText(entry_[gl::kIdentifierKind]) + ": " +
         logs::GetShortString(entry_.data() + gl::kIdentifier, kIdentifierWidth);
}

std::string Type_GdprLog_obj::Detail() const {
  return "zam.: " + NameText() + "; ID: " + std::to_string(EmployeeId()) + "; " + Note();
}

// Orders by period, employee and the action reversed. For employee 123 in March 2026 the key is
// 202603, 000000123 and 17 minus the action: action 15 ends in 02 and action 8 in 09, so 15 comes
// first. The 17 is the highest action code and has to grow with kActionTexts.
int CompareGdprLogByPeriodEmployee(core::TObject* a, core::TObject* b) {
  const auto key = [](const Type_GdprLog_obj& e) {
    return period_key(e) + core::IntToStrPadLeft("0", e.EmployeeId(), 9) +
           core::IntToStrPadLeft("0", 17 - e.ActionCode(), 2);
  };
  return compare_keys(key(*as_gdpr(a)), key(*as_gdpr(b)));
}

int CompareGdprLogByTime(core::TObject* a, core::TObject* b) {
  const double ta = as_gdpr(a)->EntryTime(), tb = as_gdpr(b)->EntryTime();
  return ta < tb ? -1 : ta > tb ? 1 : 0;
}

// The entry's period decides before its time, so an entry made later for an earlier period still
// comes first.
int CompareGdprLogByPeriodTime(core::TObject* a, core::TObject* b) {
  const auto key = [](const Type_GdprLog_obj& e) { return period_key(e) + logs::LogTimeTextMs(e.EntryTime()); };
  return compare_keys(key(*as_gdpr(a)), key(*as_gdpr(b)));
}

// Ten digits hold any positive 32-bit number, so the padded ids sort as numbers do.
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
  // The position is the sort number: 0 has no comparer, 1 is period and employee, 2 time, 3 period
  // and time, 4 employee and time.
  sort_functions_ = {core::TItemCompare{}, &CompareGdprLogByPeriodEmployee, &CompareGdprLogByTime,
                     &CompareGdprLogByPeriodTime, &CompareGdprLogByEmployeeTime};
}

core::LoadResult TExtObjectListGdprLog::Load(core::TItemFilter filter) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  SetFileName(gdpr_log_path());
  (void)platform::create_data_folders(std::filesystem::path(GetFileName()).parent_path().string());
  EnsureFileExists();
  // The old stream is closed first, because the assignment below opens the new one before it
  // destroys the old, which could still hold the file.
  CloseFile();
  stream_ = TGdprLogStream::CreateSharedReadWrite(GetFileName());
  // The count is taken once, so entries that others append during the reading wait for the next
  // Load.
  const std::int32_t count = stream_->GetRecordCount();
  (void)logs::ReadRecordsInBlocks(*stream_, count, [&](std::span<const std::uint8_t> raw, std::int32_t n) {
    TGdprLogEntry entry;
    TGdprLogStream::EntryFromRecord(raw, n, entry);
    auto obj = Type_GdprLog_obj::CreateFromRecord(entry);
    // Without a filter every entry is taken. The stream stays open after loading, as BeginEdit,
    // SaveAll and ReadEntriesAgain need it.
    if (!filter || filter(obj.get(), n)) Add(std::move(obj));
  });
  return core::LoadResult::Loaded;
}

Type_GdprLog_obj* TExtObjectListGdprLog::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    // The message sets the last valid index against the wanted one: with three entries, index 5
    // shows 2 < 5.
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků GdprLog je menší než hledaný Index: " + std::to_string(Count() - 1) +
                               " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return as_gdpr(Items(index));
}

// Needed because the index in a filtered or sorted list is not the record number. An entry that is
// not in the list gives null without a message.
Type_GdprLog_obj* TExtObjectListGdprLog::FindByRecordNumber(std::int32_t n) const {
  for (int i = 0; i < Count(); ++i)
    if (as_gdpr(Items(i))->RecordNumber() == n) return as_gdpr(Items(i));
  return nullptr;
}

// Locks all records the file has now, including those a filter kept out of the list. An empty file
// has nothing to lock, and its last record number would be -1.
bool TExtObjectListGdprLog::BeginEdit() {
  if (!stream_) return false;
  const std::int32_t count = stream_->GetRecordCount();
  return count == 0 || stream_->LockRecordRange(0, count - 1);
}

// Releases the locks but leaves the stream open for further reading. Having no stream counts as
// success.
bool TExtObjectListGdprLog::EndEdit() {
  try {
    if (stream_) stream_->UnlockAll();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TExtObjectListGdprLog::SaveAll() {
  if (!stream_) return false;
  bool ok = true;
  for (int i = 0; i < Count(); ++i) {
    Type_GdprLog_obj* e = as_gdpr(Items(i));
    if (!e->IsChanged()) continue;
    // The mark is cleared in the copy that is written, while the object keeps its own until the
    // write has succeeded. Passing false leaves the locks of BeginEdit in place for EndEdit.
    TGdprLogEntry entry = e->Entry();
    entry[gl::kChanged] = 0;
    if (stream_->WriteEntry(entry, false))
      e->SetChanged(false);
    else
      ok = false;  // the note stays marked, so a later save tries again
  }
  return ok;
}

// No value means that the entries could not be read, false that nothing differs, true that
// something does. Only entries already in the list are read again; newly appended ones are not
// added.
std::optional<bool> TExtObjectListGdprLog::ReadEntriesAgain(bool take) {
  if (!stream_) return std::nullopt;
  std::vector<TGdprLogEntry> fresh(static_cast<std::size_t>(Count()));
  bool differs = false;
  try {
    // Everything is read before anything is taken over, so a failure halfway leaves the list
    // unchanged.
    for (int i = 0; i < Count(); ++i) {
      const Type_GdprLog_obj* e = as_gdpr(Items(i));
      if (!stream_->ReadEntry(fresh[static_cast<std::size_t>(i)], e->RecordNumber())) return std::nullopt;
      differs = differs || fresh[static_cast<std::size_t>(i)] != e->Entry();
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // A note edited but not saved also makes an entry differ, and taking the fresh entries discards
  // it together with its mark.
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
  // The time is checked after a failed attempt, so an exclusive open tries exactly once, while a
  // shared one repeats with pauses of 10 ms for about 3 seconds.
  const clock::time_point give_up = clock::now() + std::chrono::seconds(exclusive ? 0 : 3);
  for (;;) {
    try {
      (void)platform::create_data_folders(std::filesystem::path(GetFileName()).parent_path().string());
      EnsureFileExists();
      CloseFile();
      if (exclusive)
        OpenForWrite();
      else
        stream_ = TGdprLogStream::CreateSharedReadWrite(GetFileName());
      return true;
    } catch (const std::exception&) {
      // A stream left from the failed attempt must not hold the file during the pause.
      CloseFile();
      if (clock::now() >= give_up) return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool TExtObjectListGdprLog::OpenForAppend() { return OpenWith(false); }
bool TExtObjectListGdprLog::OpenExclusive() { return OpenWith(true); }

// The size of numbers says how many records to reserve, and their numbers are returned in it. It
// is all or nothing: when one lock fails, the earlier ones are released and the file is closed. On
// success the file stays open with the locks held for WriteAllStamped, and the caller has to put
// the numbers into the entries before that, since WriteEntry goes by them.
bool TExtObjectListGdprLog::OpenAndReserve(std::vector<std::int32_t>& numbers) {
  if (!OpenForAppend()) return false;
  stream_->InitLockSlots(std::max<std::size_t>(numbers.size(), 1));
  std::int32_t start = -1;
  for (std::size_t j = 0; j < numbers.size(); ++j) {
    if (!logs::LockAppendRecord(*stream_, numbers[j], j, start)) {
      stream_->UnlockAll();
      CloseFile();
      return false;
    }
    // The next search starts behind the record just reserved, after 120 at 121, so no number is
    // given out twice.
    start = numbers[j] + 1;
  }
  return true;
}

bool TExtObjectListGdprLog::WriteAllStamped(bool unlock) {
  bool ok = stream_ != nullptr;
  // Taken once, so all entries of the batch carry the same time. It goes into copies; the objects
  // in the list keep their own.
  const core::TDateTime stamp = now();
  for (int i = 0; ok && i < Count(); ++i) {
    try {
      TGdprLogEntry entry = as_gdpr(Items(i))->Entry();
      logs::PutDouble(entry.data() + gl::kTime, stamp);
      // The first failure ends the loop, and entries written before it stay in the file.
      ok = stream_->WriteEntry(entry, false);
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (unlock && stream_) stream_->UnlockAll();
  // Closed on success and failure alike, so another write needs a new open.
  CloseFile();
  return ok;
}

// Writes the list to consecutive records whatever numbers the entries carry: with first = 200 the
// third entry goes to 202. It takes no locks itself and closes the file at the end.
bool TExtObjectListGdprLog::WriteAllFrom(std::int32_t first) {
  bool ok = stream_ != nullptr;
  const core::TDateTime stamp = now();
  for (int i = 0; ok && i < Count(); ++i) {
    try {
      TGdprLogEntry entry = as_gdpr(Items(i))->Entry();
      // Only action 8, "Do stavu", gets the present time; the others keep the time they came with.
      if (entry[gl::kAction] == 8) logs::PutDouble(entry.data() + gl::kTime, stamp);
      le::put_i32(entry.data() + gl::kRecordNumber, first + i);
      ok = stream_->WriteEntry(entry, false);
    } catch (const std::exception&) {
      ok = false;
    }
  }
  CloseFile();
  return ok;
}

void TExtObjectListGdprLog::CreateNewFile() { stream_ = TGdprLogStream::CreateForUpdate(GetFileName(), 1); }
void TExtObjectListGdprLog::OpenForRead() { stream_ = TGdprLogStream::CreateSharedReadWrite(GetFileName()); }
void TExtObjectListGdprLog::OpenForWrite() { stream_ = TGdprLogStream::CreateForUpdate(GetFileName(), 0); }
// Destroying the stream is what closes the file; without a stream this does nothing.
void TExtObjectListGdprLog::CloseFile() { stream_.reset(); }

// ---- appending ----------------------------------------------------------------------

TGdprLogEntry MakeGdprLogEntry(const TGdprLogEvent& event, const core::TCurrentUserFacts& user,
                               const TGdprLogStamp& stamp) {
  // Starting from zeros leaves a defined value in every byte not set below. The result depends on
  // the arguments alone, so time, period and record number have to be settled by the caller.
  TGdprLogEntry entry{};
  le::put_i32(entry.data() + gl::kUserId, user.ID);
  le::put_i32(entry.data() + gl::kEmployeeId, event.employee_id);
  logs::PutDouble(entry.data() + gl::kTime, stamp.time);
  entry[gl::kAction] = event.action;
  logs::PutShortString(entry.data() + gl::kFirstName, kFirstNameWidth, event.first_name);
  logs::PutShortString(entry.data() + gl::kSurname, kSurnameWidth, event.surname);
  logs::PutShortString(entry.data() + gl::kIdentifier, kIdentifierWidth, event.identifier);
  entry[gl::kIdentifierKind] = event.identifier_kind;
  logs::PutShortString(entry.data() + gl::kNote, kNoteWidth, stamp.note);
  logs::PutShortString(entry.data() + gl::kLogin, kLoginWidth, user.Login);
  logs::PutShortString(entry.data() + gl::kUserName, kUserNameWidth, user.Last + " " + user.First);
  entry[gl::kPeriod] = stamp.month;
  le::put_u16(entry.data() + gl::kPeriod + 1, stamp.year);
  entry[gl::kState] = stamp.state;
  // Has to be the number locked for this entry, because WriteEntry takes the position from it.
  le::put_i32(entry.data() + gl::kRecordNumber, stamp.record_number);
  return entry;
}

bool AppendGdprLogEntry(const TGdprLogEvent& event) {
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  params::ICompanyPeriod* company = params::CompanyPeriod();
  const params::TParamSpust_obj* start = params::StartParamsOrNull();
  // Shows the reason to the user and returns the false that each failing path passes on.
  const auto fail = [](const std::string& why) {
    core::InformOk("Chyba", "Nepodařilo se přidat záznam do GDPR logu\r" + why);
    return false;
  };
  if (!user || company == nullptr || start == nullptr) return fail("Chybí uživatel nebo parametry firmy");

  // The local list owns the stream, so every return below also closes the file.
  TExtObjectListGdprLog list;
  if (!list.OpenForAppend()) return fail(list.GetFileName());
  TGdprLogStream& stream = *list.GetFileStream();
  std::int32_t n = 0;
  if (!logs::LockAppendRecord(stream, n)) return fail("Záznam je zamknut jiným uživatelem");

  // Built only after the lock: the record number is not known earlier, and the time is then that
  // of the writing, not of the waiting.
  const TGdprLogEntry entry = MakeGdprLogEntry(
      event, *user, {now(), company->PeriodMonth(), company->PeriodYear(), start->GetState(), n, {}});
  try {
    // Passing true releases the record's lock together with the write.
    if (!stream.WriteEntry(entry, true)) return fail("Chyba zápisu na disk");
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return true;
}

// ---- anonymisation ------------------------------------------------------------------

void AnonymizeGdprLogRecord(std::span<std::uint8_t, kGdprLogRecordSize> record) {
  // The ids are stored unscrambled and can be read straight from the raw record.
  const std::string user = std::to_string(le::get_i32(record.data() + gl::kUserId));
  // Filled by GetAnonymizedReplacement and used for the surname, so that call has to come before
  // the replacements.
  std::string key;
  const std::string replacement =
      core::GetAnonymizedReplacement(std::to_string(le::get_i32(record.data() + gl::kEmployeeId)), key);
  // A field that is empty or blank stays as it is, so no placeholder appears where there was no
  // text.
  const auto replace = [&](std::size_t offset, int width, const std::string& with) {
    if (!stored_text(record, offset, width).empty()) store_scrambled(record, offset, width, with);
  };
  replace(gl::kFirstName, kFirstNameWidth, core::AnonFirstNamePlaceholder("", false, 0));
  replace(gl::kSurname, kSurnameWidth, core::AnonSurnamePlaceholder(key, false, 0));
  // The identifier goes whatever it held: a birth number keeps its shape.
  const std::string identifier = record[gl::kIdentifierKind] == 1
                                     ? core::utf8_substr(replacement, 0, 6) + "/" + core::utf8_substr(replacement, 6, 100)
                                     : std::string("XXXXX");
  // For kind 1 the replacement is split after six characters: 1234567890 would become 123456/7890.
  // It is stored directly and not through replace, so an empty identifier is overwritten too.
  store_scrambled(record, gl::kIdentifier, kIdentifierWidth, identifier);
  // Login and user name are both built from the user id; the login is cut to its eight characters
  // when stored.
  replace(gl::kLogin, kLoginWidth, core::BuildAnonPlaceholder(" ", user, false, 0));
  replace(gl::kUserName, kUserNameWidth, core::BuildAnonPlaceholder("Účetní jméno  ", user, false, 0));
}

}  // namespace pel::records
