/*
 * Keeps employee notes in a fixed-record file that several users share. Record 0 is a header with
 * the time and user of the last save and a ring of recent changes; notes follow from record 1, and
 * each stores its own record number. Texts are scrambled on disk and plain in memory, and the
 * stream converts them on the way. The list opens the file briefly for each action, and a writer
 * that finds it busy waits and retries. RefreshIfChanged compares the file's header with the one
 * in memory to decide whether to do nothing, reread the changed notes or load everything again.
 */
#include "records/notes/EmployeeNoteFile.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/archive/stored_text_scrambler.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/sessions/TGlobal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "records/dfd/cp_text.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

namespace {

// The field's width includes its length byte, so the text has one byte less.
constexpr std::size_t kPartChars = pozzam::TEXT1.kWidth - 1;
constexpr int kPersonnelModule = 2;

// A part's stored (scrambled or plain Windows-1250) bytes.
template <class F>
std::string part_bytes(const TNoteRecord& r, const F& part) {
  return r.text(part);
}

template <class F>
void put_part(TNoteRecord& r, const F& part, const std::string& bytes) {
  r.set(part, bytes);
}

// Converts each part separately, as each is scrambled on its own. Joining them first would give
// bytes that cannot be read back part by part.
void map_parts(TNoteRecord& r, std::string (*f)(std::string_view)) {
  put_part(r, pozzam::TEXT1, f(part_bytes(r, pozzam::TEXT1)));
  put_part(r, pozzam::TEXT2, f(part_bytes(r, pozzam::TEXT2)));
}

// Gives an empty path when the program has no start parameters.
std::string default_notes_path() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start ? start->GetModuleDataDir(kPersonnelModule) + "WP_PozZamest.DTA" : std::string{};
}

void error(const std::string& text) { core::InformOk("Chyba", text); }

// The cast is unchecked, so the list may hold nothing but note objects.
Type_MzPoznZamestnanci_obj* as_note(core::TObject* o) { return static_cast<Type_MzPoznZamestnanci_obj*>(o); }

}  // namespace

void UnscrambleNoteTexts(TNoteRecord& r) { map_parts(r, &core::UnscrambleStoredText); }
void ScrambleNoteTexts(TNoteRecord& r) { map_parts(r, &core::ScrambleStoredText); }

// Expects a record as it lies in the file, with scrambled texts, and leaves it scrambled. Blanks
// and lengths survive, so "Jan Novak" becomes "xxx xxxxx". Windows-1250 uses one byte per
// character, so accented letters also give one x each.
void AnonymizeNoteRecord(TNoteRecord& r) {
  const auto mask = [&r](const auto& part) {
    std::string plain = core::UnscrambleStoredText(part_bytes(r, part));
    for (char& c : plain)
      if (c != ' ') c = 'x';
    put_part(r, part, core::ScrambleStoredText(plain));
  };
  mask(pozzam::TEXT1);
  mask(pozzam::TEXT2);
}

// ---- record ----------------------------------------------------------------------

std::int32_t Type_MzPoznZamestnanci_obj::EmployeeId() const { return record_.i32(pozzam::EMPLOYEE); }
core::TDateTime Type_MzPoznZamestnanci_obj::SavedTime() const { return record_.f64(pozzam::TIME); }
std::int32_t Type_MzPoznZamestnanci_obj::RecordNumber() const { return record_.i32(pozzam::NUMBER); }

// Joins the parts before converting and trimming, so a blank at the seam between them is kept.
std::string Type_MzPoznZamestnanci_obj::NoteText() const {
  return core::TrimSpaces(Cp1250ToUtf8(part_bytes(record_, pozzam::TEXT1) + part_bytes(record_, pozzam::TEXT2)));
}

// Fills the first part and puts the rest into the second. Bytes beyond two full parts are dropped,
// so SaveNoteChecked tests the length before it comes here.
void Type_MzPoznZamestnanci_obj::SetNoteText(std::string_view utf8) {
  const std::string bytes = Utf8ToCp1250(utf8);
  put_part(record_, pozzam::TEXT1, bytes.substr(0, kPartChars));
  // The size test is needed because substr throws when it starts past the end. The empty text also
  // clears what a longer note left in the second part.
  put_part(record_, pozzam::TEXT2, bytes.size() > kPartChars ? bytes.substr(kPartChars, kPartChars) : std::string{});
}

// Columns are 1 saved time, 2 employee, 3 user and 4 text; any other code gives false with empty
// text. Column 4 is not trimmed, unlike NoteText.
bool Type_MzPoznZamestnanci_obj::GetItem(std::string_view, int code, double& value, std::string& text, int) {
  value = 0;
  switch (code) {
    case 1:
      value = SavedTime();
      text = core::DateTimeToTextParts(SavedTime(), false, ".", " ", ":", "");
      return true;
    case 2: value = EmployeeId(); text = std::to_string(EmployeeId()); return true;
    case 3: {
      const std::int32_t user = record_.i32(pozzam::USER);
      value = user;
      text = std::to_string(user);
      return true;
    }
    case 4: text = Cp1250ToUtf8(part_bytes(record_, pozzam::TEXT1) + part_bytes(record_, pozzam::TEXT2)); return true;
    default: text.clear(); return false;
  }
}

// ---- stream ------------------------------------------------------------------------

TMzPoznZamestnanciStream::TMzPoznZamestnanciStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kNoteRecordSize) {}

std::unique_ptr<TMzPoznZamestnanciStream> TMzPoznZamestnanciStream::CreateForRead(const std::string& path, int mode) {
  // Other users add notes while we read: count and records from the file.
  auto spec = base::TOpenSpec::ForRead(mode);
  spec.memory_copy = false;
  return std::make_unique<TMzPoznZamestnanciStream>(path, spec);
}
std::unique_ptr<TMzPoznZamestnanciStream> TMzPoznZamestnanciStream::CreateNew(const std::string& path, int mode) {
  return std::make_unique<TMzPoznZamestnanciStream>(path, base::TOpenSpec::ForNew(mode));
}
std::unique_ptr<TMzPoznZamestnanciStream> TMzPoznZamestnanciStream::CreateForUpdate(const std::string& path,
                                                                                     int mode) {
  auto spec = base::TOpenSpec::ForUpdate(mode);
  // The record count must come from the file itself, because new record numbers are derived from
  // it.
  spec.memory_copy = false;
  return std::make_unique<TMzPoznZamestnanciStream>(path, spec);
}

// Loads record 0, which carries number 0 just as a note carries its own position. Another number
// there means that the file is not laid out as expected.
bool TMzPoznZamestnanciStream::ReadHeader(TNoteRecord& header) {
  try {
    if (!ReadRawRecord(header.Span(), 0)) return false;
  } catch (const std::exception& e) {
    error(e.what());
    return false;
  }
  if (header.i32(pozzam::NUMBER) != 0) {
    error("Datová chyba...nesouhlasí načtená pozice jmenovky s pozicí v souboru.");
    return false;
  }
  return true;
}

// Reads note n and gives its texts back plain. The stored number is compared with the position
// first, so a record that belongs elsewhere is reported and never unscrambled.
bool TMzPoznZamestnanciStream::ReadNote(std::int32_t n, TNoteRecord& record) {
  try {
    if (!ReadRawRecord(record.Span(), n)) return false;
  } catch (const std::exception& e) {
    error(e.what());
    return false;
  }
  if (record.i32(pozzam::NUMBER) != n) {
    error("Datová chyba...nesouhlasí načtená pozice s pozicí v souboru.");
    return false;
  }
  UnscrambleNoteTexts(record);
  return true;
}

bool TMzPoznZamestnanciStream::WriteRecord(std::int32_t n, const TNoteRecord& record) {
  try {
    // The header goes out as it is, matching ReadHeader, which does not unscramble either.
    if (n == 0) return WriteRawRecord(record.Span(), 0);
    // Scrambles a copy, because the caller's record usually belongs to a note in the list and must
    // stay readable.
    TNoteRecord copy = record;
    ScrambleNoteTexts(copy);
    return WriteRawRecord(copy.Span(), n);
  } catch (const std::exception& e) {
    error(e.what());
    return false;
  }
}

// ---- list ----------------------------------------------------------------------------

TExtObjectListMzPoznZamestnanci::TExtObjectListMzPoznZamestnanci(std::string file_name) {
  SetFileName(file_name.empty() ? default_notes_path() : file_name);
  ResetHeader();
  InitSortFunctions();
}

TExtObjectListMzPoznZamestnanci::~TExtObjectListMzPoznZamestnanci() { CloseFile(); }

// Returns to the state before any file was read. The cleared header has time 0, so the first save
// found in the file counts as a change.
void TExtObjectListMzPoznZamestnanci::ResetHeader() {
  file_notes_ = 0;
  header_.Clear();
  header_.set(pozzam::USER, -99);
  change_count_ = 0;
}

// Fills the list from the file, keeping the notes the filter accepts. A missing file is a normal
// start and counts as loaded; a header or note that cannot be read ends the load as failed.
core::LoadResult TExtObjectListMzPoznZamestnanci::Load(core::TItemFilter filter) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  if (!std::filesystem::exists(GetFileName())) return core::LoadResult::Loaded;
  try {
    CloseFile();
    OpenForRead();
    const std::int32_t count = stream_->GetRecordCount();
    // Record 0 is the header, so four records mean three notes, and an empty file gives 0 instead
    // of -1. Filtered-out notes count too, as their record numbers are taken.
    file_notes_ = std::max(count - 1, 0);
    if (count > 0) {
      if (!stream_->ReadHeader(header_)) {
        CloseFile();
        return core::LoadResult::NotLoaded;
      }
      change_count_ = 0;
    }
    for (std::int32_t n = 1; n < count; ++n) {
      TNoteRecord r{};
      if (!stream_->ReadNote(n, r)) {
        CloseFile();
        return core::LoadResult::NotLoaded;
      }
      auto note = std::make_unique<Type_MzPoznZamestnanci_obj>(r);
      // The filter gets a zero-based position, so the note in record 1 is offered as 0.
      if (!filter || filter(note.get(), n - 1)) Add(std::move(note));
    }
    CloseFile();
    return core::LoadResult::Loaded;
  } catch (const std::exception&) {
    CloseFile();
    error("Nelze otevřít soubor poznámek zaměstnanců pro čtení");
    return core::LoadResult::NotLoaded;
  }
}

// Writes the list's notes and then the header in one opening of the file. Notes that a filter left
// out are not touched.
bool TExtObjectListMzPoznZamestnanci::SaveAll() {
  bool ok = true;
  try {
    OpenForWriteWaiting();
    for (int i = 0; i < Count(); ++i) {
      // The target is the note's own record number, not its place in the list, so sorting or
      // filtering cannot move notes in the file.
      const Type_MzPoznZamestnanci_obj* note = as_note(Items(i));
      // The write stands before && so that one failure does not keep the remaining notes from
      // being written.
      ok = stream_->WriteRecord(note->RecordNumber(), note->GetRecord()) && ok;
    }
    ok = stream_->WriteRecord(0, header_) && ok;
  } catch (const std::exception&) {
    ok = false;
  }
  CloseFile();
  // A note that did not reach the disk is not kept: the caller must know.
  if (!ok) error("Došlo k chybě při zápisu do souboru poznámek zaměstnanců");
  return ok;
}

Type_MzPoznZamestnanci_obj* TExtObjectListMzPoznZamestnanci::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    error("Počet prvků \"TExtObjectListMzPoznZamestnanci\" je menší než hledaný Index: " +
          std::to_string(Count() - 1) + " < " + std::to_string(index));
    return nullptr;
  }
  return as_note(Items(index));
}

// Finds the first note of the employee in the list. Number 0 means no employee and finds nothing,
// even if a note carries it.
Type_MzPoznZamestnanci_obj* TExtObjectListMzPoznZamestnanci::FindByEmployeeId(std::int32_t id) const {
  if (id == 0) return nullptr;
  for (int i = 0; i < Count(); ++i)
    if (as_note(Items(i))->EmployeeId() == id) return as_note(Items(i));
  return nullptr;
}

// Takes in notes that others added since this list last looked. Needs an open stream. With three
// known notes and six records in the file it reads records 4 and 5.
bool TExtObjectListMzPoznZamestnanci::CatchUpWithFile() {
  const std::int32_t count = stream_->GetRecordCount();
  for (std::int32_t n = std::max(file_notes_, Count()) + 1; n < count; ++n) {
    TNoteRecord r{};
    if (!stream_->ReadNote(n, r)) return false;
    auto note = std::make_unique<Type_MzPoznZamestnanci_obj>(r);
    if (!Filter() || Filter()(note.get(), n - 1)) Add(std::move(note));
    // Counted even when the filter rejects the note, or the next number would point at an occupied
    // record.
    file_notes_ = n;
  }
  return true;
}

bool TExtObjectListMzPoznZamestnanci::FileHoldsEmployee(std::int32_t employee) {
  // A filtered list does not see every note of the file.
  const std::int32_t count = stream_->GetRecordCount();
  for (std::int32_t n = 1; n < count; ++n) {
    TNoteRecord r{};
    if (stream_->ReadNote(n, r) && r.i32(pozzam::EMPLOYEE) == employee) return true;
  }
  return false;
}

// Adds a note for an employee who has none yet and returns it, still owned by the list. Null means
// that the employee already has a note or that the file could not be opened or read. If only the
// write fails, the error is shown but the note stays in the list and is returned. With memory_only
// the file is left alone and SaveAll has to follow.
Type_MzPoznZamestnanci_obj* TExtObjectListMzPoznZamestnanci::AddNote(std::int32_t user, std::int32_t employee,
                                                                     bool memory_only, std::string_view text,
                                                                     core::TDateTime time) {
  const auto refuse = [] {
    error("Zaměstnanec již v poznámkách zaveden, nelze přidat.");
    return nullptr;
  };
  if (FindByEmployeeId(employee) != nullptr) return refuse();
  try {
    if (!memory_only) {
      // The record number is taken while this list alone may write the file,
      // after the notes other users added since it was read: a number taken
      // from a stale list would overwrite another user's note.
      OpenForWriteWaiting();
      if (!CatchUpWithFile()) {
        CloseFile();
        error("Došlo k chybě při zápisu do souboru poznámek zaměstnanců");
        return nullptr;
      }
      // Checked again because another user may have added the same employee since the first check.
      // The scan of the file is needed only with a filter; otherwise the list already holds all
      // notes.
      if (FindByEmployeeId(employee) != nullptr || (Filter() && FileHoldsEmployee(employee))) {
        CloseFile();
        return refuse();
      }
    }
    TNoteRecord r{};
    r.set(pozzam::TIME, time);
    r.set(pozzam::USER, user);
    r.set(pozzam::EMPLOYEE, employee);
    // Takes the larger of the two counts: a filtered list is shorter than the file, while
    // memory-only notes are not in the file yet. With five notes in the file and two in the list,
    // the new one becomes 6.
    const std::int32_t number = std::max(file_notes_, Count()) + 1;
    file_notes_ = number;
    r.set(pozzam::NUMBER, number);
    auto note = std::make_unique<Type_MzPoznZamestnanci_obj>(r);
    note->SetNoteText(text);
    // Taken before the move, after which the list owns the note.
    Type_MzPoznZamestnanci_obj* added = note.get();
    Add(std::move(note));
    if (!WriteNote(added->GetRecord(), memory_only))
      error("Došlo k chybě při zápisu věty do souboru poznámek zaměstnanců");
    return added;
  } catch (const std::exception&) {
    CloseFile();
    error("Došlo k chybě při zápisu do souboru poznámek zaměstnanců");
    return nullptr;
  }
}

// Notes in the in-memory header who saved what and when; the caller still has to write record 0.
// Other users find the changed notes through these entries.
void TExtObjectListMzPoznZamestnanci::RecordChange(const TNoteRecord& record) {
  header_.set(pozzam::TIME, logs::LogClockNow());
  header_.set(pozzam::USER, record.i32(pozzam::USER));
  int c = ++change_count_;
  if (c > kNoteChangeEntries) {
    // The entries form a ring counted from 1. With N places, change N + 1 goes back to place 1,
    // and change 2N leaves remainder 0, which stands for place N.
    c %= kNoteChangeEntries;
    if (c == 0) c = kNoteChangeEntries;
  }
  header_.set(pozzam::CHANGE_TIME, c, header_.f64(pozzam::TIME));
  header_.set(pozzam::CHANGE_NUMBER, c, record.i32(pozzam::NUMBER));
}

// Writes one note and then the header, and closes the file so that others can write.
bool TExtObjectListMzPoznZamestnanci::WriteNote(const TNoteRecord& record, bool memory_only) {
  bool ok = true;
  try {
    if (!memory_only) {
      // AddNote arrives with the file already open for writing. That stream is kept, since closing
      // it would let another user take the number just chosen.
      if (!stream_ || !stream_->IsWritable()) OpenForWriteWaiting();
      ok = stream_->WriteRecord(record.i32(pozzam::NUMBER), record);
    }
    RecordChange(record);
    if (!memory_only) ok = stream_->WriteRecord(0, header_) && ok;
  } catch (const std::exception&) {
    ok = false;
  }
  if (!memory_only) CloseFile();
  return ok;
}

// Saves a changed text against what the file holds now, not against the list's copy. If another
// user saved since seen_time, overwrite is asked with the stored text and decides. A seen_time of
// 0 or check_others false skips that question. Afterwards note holds the record of the file,
// except after TooLong or Failed, which leave it as it was.
TExtObjectListMzPoznZamestnanci::TNoteSave TExtObjectListMzPoznZamestnanci::SaveNoteChecked(
    Type_MzPoznZamestnanci_obj& note, std::int32_t user, std::string_view text, core::TDateTime seen_time,
    bool check_others, const std::function<bool(const std::string& stored)>& overwrite) {
  // NoteText trims as well, so blanks at the ends alone do not count as a change.
  const std::string wanted = core::TrimSpaces(text);
  if (core::utf8_length(wanted) > kNoteMaxChars) return TNoteSave::TooLong;
  const std::int32_t number = note.RecordNumber();
  core::TDateTime seen = seen_time;
  for (;;) {
    TNoteRecord stored{};
    try {
      OpenForWriteWaiting();
      if (!stream_->ReadNote(number, stored)) {
        CloseFile();
        return TNoteSave::Failed;
      }
    } catch (const std::exception&) {
      CloseFile();
      return TNoteSave::Failed;
    }
    Type_MzPoznZamestnanci_obj on_file(stored);
    // Comes before the conflict question: if another user stored the very same text, there is
    // nothing to ask.
    if (on_file.NoteText() == wanted) {
      CloseFile();
      note.SetRecord(stored);
      return TNoteSave::Unchanged;
    }
    const core::TDateTime file_time = on_file.SavedTime();
    const std::int32_t file_user = stored.i32(pozzam::USER);
    // All conditions must hold, so a later save by the same user is overwritten without a
    // question.
    if (check_others && seen != 0 && file_time != seen && file_user != user) {
      // Asked outside the lock: the other users may save meanwhile, and
      // what they save is checked again before this text goes in.
      CloseFile();
      note.SetRecord(stored);
      // Without a callback the stored text wins.
      if (!overwrite || !overwrite(on_file.NoteText())) return TNoteSave::KeptStored;
      // Consent covers only the version that was shown. If that had time 11 and the next pass
      // still finds 11, the text is saved; if it finds 12 from another user, the question comes
      // again.
      seen = file_time;
      continue;
    }
    // Starts from the stored record so that the employee and record number are carried over; only
    // text, user and time change.
    TNoteRecord r = stored;
    Type_MzPoznZamestnanci_obj changed(r);
    changed.SetNoteText(wanted);
    r = changed.GetRecord();
    r.set(pozzam::USER, user);
    r.set(pozzam::TIME, logs::LogClockNow());
    bool ok = false;
    try {
      ok = stream_->WriteRecord(number, r);
      RecordChange(r);
      ok = stream_->WriteRecord(0, header_) && ok;
    } catch (const std::exception&) {
      ok = false;
    }
    CloseFile();
    if (!ok) return TNoteSave::Failed;
    // The note in memory changes only after both the record and the header were written.
    note.SetRecord(r);
    return TNoteSave::Saved;
  }
}

// Reads into the caller's header and leaves header_ alone, so that the two can be compared.
// Without a file the caller's header stays as it was.
core::LoadResult TExtObjectListMzPoznZamestnanci::LoadHeader(TNoteRecord& header) {
  if (!std::filesystem::exists(GetFileName())) return core::LoadResult::Loaded;
  try {
    CloseFile();
    OpenForRead();
    if (stream_->GetRecordCount() > 0 && !stream_->ReadHeader(header)) {
      CloseFile();
      return core::LoadResult::NotLoaded;
    }
    change_count_ = 0;
    CloseFile();
    return core::LoadResult::Loaded;
  } catch (const std::exception&) {
    CloseFile();
    error("Nelze otevřít soubor poznámek zaměstnanců pro čtení");
    return core::LoadResult::NotLoaded;
  }
}

// Rereads the notes named in the given header's change entries; entries with number 0 are skipped.
// Note n is expected at list index n - 1, which holds for an unfiltered list in file order.
core::LoadResult TExtObjectListMzPoznZamestnanci::ReloadChanged(const TNoteRecord& header) {
  if (!std::filesystem::exists(GetFileName())) return core::LoadResult::Loaded;
  try {
    CloseFile();
    OpenForRead();
    const std::int32_t count = stream_->GetRecordCount();
    if (!stream_->ReadHeader(header_)) {
      CloseFile();
      return core::LoadResult::NotLoaded;
    }
    change_count_ = 0;
    if (count < 2) {
      CloseFile();
      return core::LoadResult::Loaded;
    }
    std::vector<std::int32_t> handled;
    for (int k = 0; k < kNoteChangeEntries; ++k) {
      const std::int32_t n = header.i32(pozzam::CHANGE_NUMBER, k + 1);
      if (n == 0) continue;
      // The header names a note that the file does not have, so its entries cannot be relied on.
      if (n >= count) {
        CloseFile();
        return core::LoadResult::NotLoaded;
      }
      // A note saved several times fills several entries but needs reading only once.
      if (std::find(handled.begin(), handled.end(), n) != handled.end()) continue;
      handled.push_back(n);
      TNoteRecord r{};
      if (!stream_->ReadNote(n, r)) {
        CloseFile();
        return core::LoadResult::NotLoaded;
      }
      // Fills the gap first, so that index and number keep matching: with three notes in the list
      // and note 6 changed, 4 and 5 are added before 6.
      while (Count() < n - 1) {  // notes in between are read in their turn
        TNoteRecord between{};
        if (!stream_->ReadNote(Count() + 1, between)) {
          CloseFile();
          return core::LoadResult::NotLoaded;
        }
        Add(std::make_unique<Type_MzPoznZamestnanci_obj>(between));
      }
      file_notes_ = std::max(file_notes_, n);
      if (n > Count())
        Add(std::make_unique<Type_MzPoznZamestnanci_obj>(r));
      else
        as_note(Items(n - 1))->SetRecord(r);
    }
    CloseFile();
    return core::LoadResult::Loaded;
  } catch (const std::exception&) {
    CloseFile();
    error("Nelze otevřít soubor poznámek zaměstnanců pro čtení");
    return core::LoadResult::NotLoaded;
  }
}

// Starts from nothing and loads without a filter, so the list afterwards holds all notes of the
// file.
core::LoadResult TExtObjectListMzPoznZamestnanci::Reload() {
  Clear();
  ResetHeader();
  return Load({});
}

// Brings the list up to date with other users' saves; a single-user installation has none to look
// for. False means that the file could not be read.
bool TExtObjectListMzPoznZamestnanci::RefreshIfChanged() {
  if (!base::IsMultiUserInstallation()) return true;
  TNoteRecord file_header{};
  if (LoadHeader(file_header) != core::LoadResult::Loaded) return false;
  const double file_time = file_header.f64(pozzam::TIME);
  // Time 0 means that no save was recorded or that there is no file; an equal time means that
  // nothing was saved since.
  if (file_time == 0 || file_time == header_.f64(pozzam::TIME)) return true;
  int equal = 0;
  for (int k = 1; k <= kNoteChangeEntries; ++k) {
    if (file_header.f64(pozzam::CHANGE_TIME, k) == header_.f64(pozzam::CHANGE_TIME, k)) {
      // Entries known on both sides are blanked, which leaves only the new changes for
      // ReloadChanged. Unused entries have time 0 on both sides and count as equal too.
      file_header.set(pozzam::CHANGE_TIME, k, 0.0);
      file_header.set(pozzam::CHANGE_NUMBER, k, 0);
      ++equal;
    }
  }
  // If no entry matches, the whole ring was overwritten and older changes may have dropped out of
  // it, so only a full load will do.
  const core::LoadResult r = equal == 0 ? Reload() : ReloadChanged(file_header);
  return r == core::LoadResult::Loaded;
}

// Makes the file and leaves it open on success. Returns false if it exists already, but without a
// message, since that is no error.
bool TExtObjectListMzPoznZamestnanci::CreateFile() {
  try {
    CloseFile();
    (void)platform::create_data_folders(std::filesystem::path(GetFileName()).parent_path().string());
    // A new file only: another user who made it a moment ago may have
    // written notes into it already.
    stream_ = TMzPoznZamestnanciStream::CreateNew(GetFileName(), 0);
    (void)stream_->SeekRecord(0);
    return true;
  } catch (const std::exception&) {
    CloseFile();
    std::error_code ec;
    // The error_code form keeps this check from throwing inside the handler.
    if (!std::filesystem::is_regular_file(GetFileName(), ec))
      error("Došlo k chybě při inicializaci souboru poznámek zaměstnanců pro zápis");
    return false;
  }
}

void TExtObjectListMzPoznZamestnanci::OpenForRead() { stream_ = TMzPoznZamestnanciStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListMzPoznZamestnanci::CreateNewFile() {
  stream_ = TMzPoznZamestnanciStream::CreateForUpdate(GetFileName(), 1);
}
void TExtObjectListMzPoznZamestnanci::OpenForWrite() {
  stream_ = TMzPoznZamestnanciStream::CreateForUpdate(GetFileName(), 1);
}
// Destroying the stream closes the file; with none open the call does nothing.
void TExtObjectListMzPoznZamestnanci::CloseFile() { stream_.reset(); }

// Opens the file for writing, trying up to 200 times with 10 ms between tries, so it gives up
// after about two seconds. The last failure is thrown on to the caller, and callers must be ready
// to catch it.
void TExtObjectListMzPoznZamestnanci::OpenForWriteWaiting() {
  (void)platform::create_data_folders(std::filesystem::path(GetFileName()).parent_path().string());
  constexpr int kAttempts = 200;
  for (int attempt = 1;; ++attempt) {
    try {
      // Closed first because OpenForWrite opens the new stream before it replaces the old one, and
      // our own open file could stand in the way.
      CloseFile();
      OpenForWrite();
      return;
    } catch (const std::exception&) {
      // Another user writes a note just now; his write is short.
      if (attempt == kAttempts) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

// Builds the notes file from texts kept with the employees. Does nothing without a master list or
// when notes exist already, and leaves notes null if the file could not be newly created.
void CreateNotesFromMaster(const core::TExtObjectList* master_list,
                           std::unique_ptr<TExtObjectListMzPoznZamestnanci>& notes) {
  if (master_list == nullptr || notes != nullptr) return;
  notes = std::make_unique<TExtObjectListMzPoznZamestnanci>();
  (void)notes->Load({});
  if (!notes->CreateFile()) {
    notes.reset();
    return;
  }
  // Drops whatever Load brought in, so that the notes added below are numbered by this run alone.
  notes->Clear();
  notes->CloseFile();
  const core::TDateTime now = logs::LogClockNow();
  for (int i = 0; i < master_list->Count(); ++i) {
    auto* employee = dynamic_cast<Type_Data_obj*>(master_list->Items(i));
    // Items that are not employee data are passed over.
    if (employee == nullptr) continue;
    std::string text, id_text;
    double value = 0, id = 0;
    (void)employee->GetItemByKey("Y105", text, value);
    (void)employee->GetItemByKey("Y1e", id_text, id);
    text = core::TrimSpaces(text);
    // Blank texts and numbers below 100 give no note. The notes are collected in memory, so
    // SaveAll can write them in one opening instead of one for each employee.
    if (!text.empty() && id >= 100) (void)notes->AddNote(0, static_cast<std::int32_t>(id), true, text, now);
  }
  (void)notes->SaveAll();
  notes->ResetChangeCount();
}

}  // namespace pel::records
