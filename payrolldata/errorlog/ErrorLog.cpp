/*
 * Keeps the payroll's protocol of errors and warnings: fixed-length entries in a file, the same
 * entries in a list, and their text for the protocol window. The stream finds the file's form when
 * it opens; reading converts older entries, and writing stamps the current tag. A list is filled
 * by Load, AddEntry or ImportConsoleProtocol, and AddEntry needs a writable stream, such as one
 * from BeginWriting, unless the list lives in memory. An entry of severity 1 lowers the shared
 * no_errors_, which chooses the wording of ShowProtocol. A staged rewrite replaces the file when
 * CloseFile or SaveAll commits it.
 */
#include "payrolldata/errorlog/ErrorLog.h"

#include <utility>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include "core/anonym/anon_placeholders.h"
#include "core/files/file_utils.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/record.h"
#include "records/layouts/mzchyb.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;
constexpr const char* kConsoleFile = "MZ_CHYBY.DTA";
constexpr const char* kListFile = "WM_CHYBY.DTA";

static_assert(mzchyb::kSize == kErrorLogEntryLength, "an entry is its layout's length");
using mzchyb::JMENO;
using mzchyb::ZPRAVA;
// The texts' characters (the length byte aside) and an older entry's message's.
constexpr std::size_t kNameChars = JMENO.kWidth - 1, kMessageChars = ZPRAVA.kWidth - 1, kOldMessageChars = 150;

void ShowError(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Chyba", text, 'E', platform::MessageStyle::InformForm});
}

// Counts characters, not bytes. In UTF-8 'ř' takes two bytes but in cp1250 one, so a cut by
// characters matches the room in the stored field and can't split a letter.
std::string CutChars(std::string_view text, std::size_t chars) {
  return core::utf8_substr(text, 0, chars);
}

}  // namespace

// ---- entry ----------------------------------------------------------------------

std::int32_t Type_MzErrorLog_obj::MzErrorLogDepartment() const {
  return record_.i32(mzchyb::UTVAR);
}
std::int32_t Type_MzErrorLog_obj::MzErrorLogSubNumber() const {
  return record_.i32(mzchyb::OSCIS);
}
std::string Type_MzErrorLog_obj::MzErrorLogName() const {
  return GetShortString(record_.Bytes(), JMENO.kOffset, kNameChars, kCp1250);
}
std::uint16_t Type_MzErrorLog_obj::MzErrorLogCode() const {
  return record_.u16(mzchyb::KOD);
}
std::uint8_t Type_MzErrorLog_obj::MzErrorLogSeverity() const { return record_.u8(mzchyb::ZAVAZNOST); }
std::string Type_MzErrorLog_obj::MzErrorLogMessage() const {
  return GetShortString(record_.Bytes(), ZPRAVA.kOffset, kMessageChars, kCp1250);
}
std::uint8_t Type_MzErrorLog_obj::MzErrorLogFlag() const { return record_.u8(mzchyb::PRIZNAK); }

void Type_MzErrorLog_obj::SetDepartment(std::int32_t v) {
  record_.set(mzchyb::UTVAR, v);
}
void Type_MzErrorLog_obj::SetSubNumber(std::int32_t v) {
  record_.set(mzchyb::OSCIS, v);
}
void Type_MzErrorLog_obj::SetName(std::string_view v) {
  PutShortString(record_.Bytes(), JMENO.kOffset, kNameChars, CutChars(v, kNameChars), kCp1250);
}
void Type_MzErrorLog_obj::SetCode(std::uint16_t v) {
  record_.set(mzchyb::KOD, v);
}
void Type_MzErrorLog_obj::SetSeverity(std::uint8_t v) { record_.set(mzchyb::ZAVAZNOST, v); }
void Type_MzErrorLog_obj::SetMessage(std::string_view v) {
  PutShortString(record_.Bytes(), ZPRAVA.kOffset, kMessageChars, CutChars(v, kMessageChars), kCp1250);
}
void Type_MzErrorLog_obj::SetFlag(std::uint8_t v) { record_.set(mzchyb::PRIZNAK, v); }
void Type_MzErrorLog_obj::SetFormatTag(std::uint16_t v) {
  record_.set(mzchyb::TAG, v);
}

// Codes 3 and 6 return text with a value of 0; the other known codes return the number and its
// decimal text. An unknown code gives 0 and an empty text and still returns true.
bool Type_MzErrorLog_obj::GetItem(std::string_view, int code, double& value, std::string& text,
                                  int) {
  value = 0;
  text.clear();
  switch (code) {
    case 1: value = MzErrorLogDepartment(); break;
    case 2: value = MzErrorLogSubNumber(); break;
    case 3: text = MzErrorLogName(); return true;
    case 4: value = MzErrorLogCode(); break;
    case 5: value = MzErrorLogSeverity(); break;
    case 6: text = MzErrorLogMessage(); return true;
    case 7: value = MzErrorLogFlag(); break;
    default: return true;
  }
  text = std::to_string(static_cast<std::int64_t>(value));
  return true;
}

// Orders by personal number, then by severity, so an employee's errors come before the warnings.
// Number 12 gives the key 121 for severity 1 and 122 for severity 2, and number 13 starts at 130.
// This holds as long as the severity is one digit.
int CompareErrorLogEntries(const Type_MzErrorLog_obj& a, const Type_MzErrorLog_obj& b) {
  // Wide enough that no personal number overflows the key.
  const auto key = [](const Type_MzErrorLog_obj& e) {
    return static_cast<std::int64_t>(e.MzErrorLogSubNumber()) * 10 + e.MzErrorLogSeverity();
  };
  const std::int64_t ka = key(a), kb = key(b);
  return ka < kb ? -1 : ka > kb ? 1 : 0;
}

// Builds an entry of the new length from an older one. Input shorter than an older entry gives an
// all-zero record. The format tag stays unset here; WriteEntry fills it in when the entry is
// stored.
TMzErrorLogRecord ConvertOldErrorLogEntry(std::span<const std::uint8_t> old_entry) {
  TMzErrorLogRecord r{};
  if (old_entry.size() < static_cast<std::size_t>(kErrorLogOldEntryLength)) return r;
  // Department, personal number, name and severity lie where they lie in
  // the new form; the code moves from the front to the back.
  constexpr std::size_t kMessage = ZPRAVA.kOffset, kCode = mzchyb::KOD.kOffset;
  std::copy_n(old_entry.begin() + 2, kMessage - 2, r.begin() + 2);
  // A length byte above 150 is cut to 150, so a damaged length such as 200 can't pull bytes from
  // beyond the older message. The rest of the new field stays zero.
  const std::size_t length = std::min<std::size_t>(old_entry[kMessage], kOldMessageChars);
  r[kMessage] = static_cast<std::uint8_t>(length);
  std::copy_n(old_entry.begin() + kMessage + 1, length, r.begin() + kMessage + 1);
  r[kCode] = old_entry[0];
  r[kCode + 1] = old_entry[1];
  return r;
}

// Returns false when the record is too short, its number or code can't be read, or the code
// doesn't fit 16 bits. The checks come before the first change, so a refused record leaves the
// entry as it was. Department and name are left empty for the caller to fill.
bool TakeOverConsoleRecord(std::span<const std::uint8_t> console, Type_MzErrorLog_obj& entry) {
  if (console.size() < static_cast<std::size_t>(kConsoleProtocolRecordLength)) return false;
  TVetaProtokoluChyb record;
  std::copy_n(console.begin(), kConsoleProtocolRecordLength, record.Bytes().begin());
  int err = 0;
  const std::int32_t oscis = core::ValInt(core::TrimSpaces(record.text(chyby::OSCIS)), err);
  if (err != 0) return false;
  const std::int32_t code = core::ValInt(core::TrimSpaces(record.text(chyby::CISLO)), err);
  if (err != 0 || code < 0 || code > 65535) return false;
  const std::string message = record.text(chyby::NAZEV);
  entry.SetRecord(TMzErrorLogRecord{});
  entry.SetFormatTag(kErrorLogFormatTag);
  entry.SetSubNumber(oscis);
  entry.SetCode(static_cast<std::uint16_t>(code));
  entry.SetMessage(message);
  // The severity is taken from the first six characters of the text: "Upozor" gives 2, a warning;
  // other text gives 1, an error.
  entry.SetSeverity(core::utf8_substr(message, 0, 6) == "Upozor" ? 2 : 1);
  return true;
}

// ---- stream ---------------------------------------------------------------------

TMzErrorLogStream::TMzErrorLogStream(const std::string& path, const base::TOpenSpec& open)
    : base::TExtFixedFileStream(path, open, kErrorLogEntryLength) {
  DetectFormat();
}

// Assumes the new form and goes back to the older lengths when the first two bytes aren't the tag.
// A file under two bytes, such as one just created, counts as new.
void TMzErrorLogStream::DetectFormat() {
  new_form_ = true;
  if (GetFileSize() < 2) return;
  // Only the tag: an older file's record 0 is shorter than an entry.
  platform::ByteRecord<mzchyb::kSize> first;
  ReadAt(first.At(mzchyb::TAG.kOffset, mzchyb::TAG.kWidth), mzchyb::TAG.kWidth, 0);
  if (first.u16(mzchyb::TAG) == kErrorLogFormatTag) return;
  new_form_ = false;
  SetRecordLength(kErrorLogOldEntryLength);
  SetHeaderSize(kErrorLogOldEntryLength);
}

std::unique_ptr<TMzErrorLogStream> TMzErrorLogStream::CreateForRead(const std::string& path) {
  return std::make_unique<TMzErrorLogStream>(path, base::TOpenSpec::ForRead(0));
}
// What is written to this stream takes the file's place only after CommitRewrite. Dropping the
// stream without it leaves the old file.
std::unique_ptr<TMzErrorLogStream> TMzErrorLogStream::CreateNew(const std::string& path) {
  return std::make_unique<TMzErrorLogStream>(path, base::TOpenSpec::ForNew(1));
}
std::unique_ptr<TMzErrorLogStream> TMzErrorLogStream::CreateForUpdate(const std::string& path) {
  return std::make_unique<TMzErrorLogStream>(path, base::TOpenSpec::ForUpdate(1));
}

bool TMzErrorLogStream::ReadEntry(Type_MzErrorLog_obj& entry) {
  try {
    if (new_form_) {
      TMzErrorLogRecord r{};
      ReadExact(r.data(), kErrorLogEntryLength);
      entry.SetRecord(r);
    } else {
      std::array<std::uint8_t, kErrorLogOldEntryLength> old{};
      ReadExact(old.data(), kErrorLogOldEntryLength);
      entry.SetRecord(ConvertOldErrorLogEntry(old));
    }
    return true;
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

bool TMzErrorLogStream::WriteEntry(Type_MzErrorLog_obj& entry) {
  try {
    // A stream in the older form moves to the new one with the first write. The offset is
    // converted by entry number: three older lengths become three new ones, and the entry keeps
    // its number.
    if (!new_form_) {
      // The position counts in entries of the new length from here on.
      const std::int64_t entries = GetPosition() / kErrorLogOldEntryLength;
      new_form_ = true;
      SetRecordLength(kErrorLogEntryLength);
      SetHeaderSize(kErrorLogEntryLength);
      (void)SeekChecked(entries * kErrorLogEntryLength);
    }
    // Stamped on each write, so AddEntry and converted entries needn't set it. DetectFormat relies
    // on it at the next opening.
    entry.SetFormatTag(kErrorLogFormatTag);
    WriteExact(entry.Record().data(), kErrorLogEntryLength);
    return true;
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

// ---- list -----------------------------------------------------------------------

TExtObjectListMzErrorLog::TExtObjectListMzErrorLog(bool in_memory, const std::string& file_name)
    : in_memory_(in_memory) {
  // A given name wins; otherwise the file is the usual one in the period's data folder. Without
  // start parameters the name stays empty, and Load then gives an empty list.
  if (!in_memory_) {
    if (!file_name.empty()) {
      SetFileName(file_name);
    } else if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) {
      SetFileName(start->GetPeriodDataDir(0) + kListFile);
    }
  }
  InitSortFunctions();
}

TExtObjectListMzErrorLog::~TExtObjectListMzErrorLog() {
  // Closed first, so a staged rewrite is finished and the file isn't open when it's removed.
  // RewriteAfterRemoval asks for the removal when the list has become empty.
  CloseFile();
  if (delete_on_destroy_ && !in_memory_ && !GetFileName().empty())
    (void)core::RemoveFileForce(GetFileName());
}

std::string TExtObjectListMzErrorLog::ListFolder() const {
  return std::filesystem::path(GetFileName()).parent_path().string() + "/";
}

// Replaces the list with the file's entries that pass the filter. A missing file or an empty name
// means an empty protocol and counts as loaded. On a failed read the entries before it stay in the
// list, so the result has to be checked.
core::LoadResult TExtObjectListMzErrorLog::Load(core::TItemFilter filter) {
  if (in_memory_) return core::LoadResult::Loaded;
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded)
    return core::LoadResult::NotLoaded;
  Clear();
  if (GetFileName().empty() || !std::filesystem::exists(GetFileName()))
    return core::LoadResult::Loaded;
  try {
    CloseFile();
    OpenForRead();
    // An entry cut off at the end is damage, not a shorter protocol.
    if (!stream_->CheckFileLength(stream_->GetDisplayNameGenitive())) {
      CloseFile();
      return core::LoadResult::NotLoaded;
    }
    const std::int32_t count = stream_->GetRecordCount();
    (void)stream_->SeekRecord(0);
    for (std::int32_t n = 0; n < count; ++n) {
      auto entry = std::make_unique<Type_MzErrorLog_obj>();
      if (!stream_->ReadEntry(*entry)) {
        CloseFile();
        return core::LoadResult::NotLoaded;
      }
      if (filter && !filter(entry.get(), n)) continue;
      if (entry->MzErrorLogSeverity() == 1) no_errors_ = false;
      Add(std::move(entry));
    }
    CloseFile();
  } catch (const std::exception&) {
    CloseFile();
    ShowError("Nelze otevřít soubor protokolu chyb pro čtení");
    return core::LoadResult::NotLoaded;
  }
  return core::LoadResult::Loaded;
}

void TExtObjectListMzErrorLog::OpenForRead() {
  if (in_memory_) return;
  stream_ = TMzErrorLogStream::CreateForRead(GetFileName());
}

// Opens for update just as OpenForWrite does; the staged new copy comes from BeginWriting and
// SaveAll.
void TExtObjectListMzErrorLog::CreateNewFile() {
  if (in_memory_) return;
  stream_ = TMzErrorLogStream::CreateForUpdate(GetFileName());
}

// Catches nothing, so a failure to open reaches the caller as an exception, unlike in
// BeginWriting.
void TExtObjectListMzErrorLog::OpenForWrite() {
  if (in_memory_) return;
  stream_ = TMzErrorLogStream::CreateForUpdate(GetFileName());
}

// Finishes a staged rewrite before the stream goes. The outcome is dropped; code that needs it
// commits itself, as SaveAll does. Error paths that must keep the old file reset the stream
// directly instead.
void TExtObjectListMzErrorLog::CloseFile() {
  if (stream_ && stream_->IsRewriteStaged()) (void)stream_->CommitRewrite();
  stream_.reset();
}

bool TExtObjectListMzErrorLog::SaveAll() {
  if (in_memory_) return true;
  try {
    CloseFile();
    // The whole protocol goes to a new copy that replaces the file at once.
    stream_ = TMzErrorLogStream::CreateNew(GetFileName());
    for (int i = 0; i < Count(); ++i) {
      if (!stream_->WriteEntry(*RecordAt(i))) {
        stream_.reset();  // the old file stays as it was
        return false;
      }
    }
    const bool committed = stream_->CommitRewrite();
    stream_.reset();
    return committed;
  } catch (const base::TCommonException& e) {
    stream_.reset();
    e.Show();
    return false;
  }
}

// Leaves the stream open for the AddEntry and ImportConsoleProtocol calls that follow. Their
// entries reach the real file when CloseFile or the destructor commits the copy.
bool TExtObjectListMzErrorLog::BeginWriting() {
  if (in_memory_) return true;
  try {
    CloseFile();
    stream_ = TMzErrorLogStream::CreateNew(GetFileName());
    (void)stream_->SeekRecord(0);
    return true;
  } catch (const std::exception&) {
    stream_.reset();
    ShowError("Došlo k chybě při inicializaci souboru chybových hlášení pro zápis");
    return false;
  }
}

// Puts the entry in the list first and then writes it. When false comes back, the list therefore
// holds an entry the file lacks.
bool TExtObjectListMzErrorLog::AddEntry(std::int32_t department, std::int32_t personal_number,
                                        std::string_view name, std::uint16_t code,
                                        std::string_view message, std::uint8_t severity,
                                        std::uint8_t instruction_type) {
  auto entry = std::make_unique<Type_MzErrorLog_obj>();
  entry->SetDepartment(department);
  entry->SetSubNumber(personal_number);
  entry->SetName(name);
  entry->SetCode(code);
  entry->SetMessage(message);
  entry->SetSeverity(severity);
  entry->SetFlag(instruction_type);
  if (severity == 1) no_errors_ = false;
  Type_MzErrorLog_obj* added = entry.get();
  Add(std::move(entry));
  if (in_memory_) return true;
  if (!stream_ || !stream_->IsWritable()) {
    ShowError("Došlo k chybě při zápisu do souboru chybových hlášení");
    return false;
  }
  if (!stream_->WriteEntry(*added)) {
    ShowError("Došlo k chybě při zápisu do souboru chybových hlášení");
    return false;
  }
  return true;
}

// Adds the console's records to the list and, with write set, to the open stream. No console file
// is success. A damaged record ends the import with a message, and the entries taken before it
// stay in the list.
bool TExtObjectListMzErrorLog::ImportConsoleProtocol(bool write,
                                                     master::TExtObjectListKmen* employees) {
  if (in_memory_) return true;
  const std::string console_path = platform::resolve_path_case(ListFolder() + kConsoleFile);
  if (!std::filesystem::exists(console_path)) return true;
  const bool had_no_errors = no_errors_;
  bool marker = false;
  bool brought_errors = false;
  try {
    auto in = base::TFixedFileStream::CreateForRead(console_path, 0, kConsoleProtocolRecordLength);
    const std::int32_t count = in->GetRecordCount();
    std::vector<std::uint8_t> block(static_cast<std::size_t>(count) * kConsoleProtocolRecordLength);
    if (count > 0) in->ReadAt(block.data(), static_cast<std::int32_t>(block.size()), 0);
    in.reset();
    for (std::int32_t n = 0; n < count; ++n) {
      const std::span<const std::uint8_t> rec(block.data() + n * kConsoleProtocolRecordLength,
                                              kConsoleProtocolRecordLength);
      auto entry = std::make_unique<Type_MzErrorLog_obj>();
      if (!TakeOverConsoleRecord(rec, *entry))
        throw std::runtime_error("damaged record of " + std::string(kConsoleFile));
      // The marker is only noted for the check after the loop; it doesn't enter the list.
      if (entry->MzErrorLogCode() == kConsoleMarkerCode) {
        marker = true;
        continue;
      }
      if (entry->MzErrorLogSeverity() == 1) {
        no_errors_ = false;
        brought_errors = true;
      }
      // Console records bring no department or name. Without an employee list, or for a number not
      // found in it, the entry keeps 0 and an empty name.
      if (employees) {
        if (master::Type_Kmen_obj* k = employees->FindByPersonalNumber(entry->MzErrorLogSubNumber())) {
          entry->SetDepartment(static_cast<std::int32_t>(k->ItemValueByCode(1, 0)));
          entry->SetName(k->ItemTextByCode(376, 0));
        }
      }
      Type_MzErrorLog_obj* added = entry.get();
      Add(std::move(entry));
      if (write && (!stream_ || !stream_->IsWritable() || !stream_->WriteEntry(*added)))
        return false;
    }
  } catch (const std::exception&) {
    ShowError("Došlo k chybě při práci s původním souborem chybových hlášení");
    return false;
  }
  // The marker together with errors, where the list had none before, is treated as a
  // contradiction: the flag goes back to true, so ShowProtocol words the protocol as warnings, and
  // the user is told. The entries keep severity 1.
  if (had_no_errors && marker && brought_errors) {
    no_errors_ = true;
    platform::dialog_host().show_message(platform::Message{
        "Interní hlášení",
        "Pokud můžete, nechte prosím okno s protokolem chyb a varování (až se za chvíli zobrazí) "
        "otevřené\ra zavolejte nám kvůli nestandarní situaci (Varování x Chyby).\rPokud "
        "nemůžete - pokračujte dál, není kritické",
        'W', platform::MessageStyle::InformForm});
  }
  return true;
}

// An emptied list isn't written; its file is removed by the destructor. A list with entries takes
// back such a request from an earlier call and rewrites the file.
bool TExtObjectListMzErrorLog::RewriteAfterRemoval() {
  if (Count() == 0) {
    delete_on_destroy_ = true;
    return true;
  }
  delete_on_destroy_ = false;
  return SaveAll();
}

bool TExtObjectListMzErrorLog::RemoveEmployees(const std::vector<std::string>& personal_numbers) {
  if (in_memory_ || personal_numbers.empty()) return true;
  try {
    bool removed = false;
    // From the end, since Delete shifts the later entries down.
    for (int i = Count() - 1; i >= 0; --i) {
      // Compared as decimal text: number 12 matches "12" but not "0012".
      const std::string number = std::to_string(RecordAt(i)->MzErrorLogSubNumber());
      if (std::find(personal_numbers.begin(), personal_numbers.end(), number) !=
          personal_numbers.end()) {
        Delete(i);
        removed = true;
      }
    }
    if (removed && !RewriteAfterRemoval()) throw std::runtime_error("protocol not rewritten");
    return true;
  } catch (const std::exception&) {
    ShowError("Problém mazání protokolu chyb.");
    return false;
  }
}

// Keeps just the entries whose message speaks of the next month and turns that into this month;
// the others are deleted. The file is rewritten even when nothing was changed.
bool TExtObjectListMzErrorLog::CarryToNextMonth() {
  if (in_memory_) return true;
  try {
    for (int i = Count() - 1; i >= 0; --i) {
      Type_MzErrorLog_obj* e = RecordAt(i);
      const std::string message = e->MzErrorLogMessage();
      const std::size_t at = message.find("příští měsíc");
      if (at == std::string::npos) {
        Delete(i);
        continue;
      }
      std::string carried = message;
      // Sizes are UTF-8 bytes: the phrase takes 18 and its replacement 13. After a hit at byte 10
      // the search goes on at byte 23, just behind the new text.
      for (std::size_t p = carried.find("příští měsíc"); p != std::string::npos;
           p = carried.find("příští měsíc", p + std::string("tento měsíc").size()))
        carried.replace(p, std::string("příští měsíc").size(), "tento měsíc");
      e->SetMessage(carried);
    }
    if (!RewriteAfterRemoval()) throw std::runtime_error("protocol not rewritten");
    return true;
  } catch (const std::exception&) {
    ShowError("Problém v měsíční úpravě protokolu chyb.");
    return false;
  }
}

Type_MzErrorLog_obj* TExtObjectListMzErrorLog::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::dialog_host().show_message(platform::Message{
        "Chyba",
        "Počet prvků \"TExtObjectListMzErrorLog\" je menší než hledaný Index: " +
            std::to_string(Count() - 1) + " < " + std::to_string(index),
        'E', platform::MessageStyle::InformForm});
    return nullptr;
  }
  return static_cast<Type_MzErrorLog_obj*>(Items(index));
}

// Moves a short "(...):" to the right so that its closing bracket stands in column 20. In "ABC
// (123): x" the bracket is the 9th character, so 11 spaces go in before the opening one. Text
// without the pair, or with more than seven characters between the brackets, comes back unchanged,
// and a bracket already at or beyond column 20 gets no spaces.
std::string FormatProtocolLine(std::string_view message) {
  const std::u32string chars = core::utf8_chars(message);
  const std::size_t open = chars.find(U'(');
  const std::size_t close = chars.find(U"):");
  if (open == std::u32string::npos || close == std::u32string::npos) return std::string(message);
  const long p1 = static_cast<long>(open) + 1, p2 = static_cast<long>(close) + 1;
  if (p2 - p1 > 8) return std::string(message);
  const long spaces = 20 - p2;
  std::u32string out = chars.substr(0, open);
  if (spaces > 0) out.append(static_cast<std::size_t>(spaces), U' ');
  out += chars.substr(open);
  return core::utf8_encode(out);
}

// Sorts the list, builds the text and the table's entries, and hands both to the viewer, whose
// result is returned. The sort changes the order of the list itself, so a later SaveAll writes
// that order.
int TExtObjectListMzErrorLog::ShowProtocol(bool after_computation) {
  core::TProtocolWindowSettings settings;
  settings.caption = "Protokol chyb a upozornění";
  settings.width = 1050;
  settings.narrow_width = 980;
  settings.height = Count() <= 9 ? 500 : 800;
  settings.short_height = Count() <= 9 ? 500 : 700;

  // A temporary parameter object when the program has none yet.
  params::TParam* company = params::CompanyParamsOrNull();
  std::unique_ptr<params::TParam> temporary;
  if (!company) {
    try {
      temporary = params::TParam::Create();
      company = temporary.get();
    } catch (const std::exception&) {
      company = nullptr;
    }
  }
  bool by_number = false;
  std::string period_text;
  if (company) {
    std::string text;
    double value = 0;
    if (company->GetItemByKey("PT107", text, value)) by_number = value == 1;
    period_text = company->GetPeriodText();
  }

  if (Count() > 1) {
    auto number_of = [](const core::TObject* o) {
      return static_cast<const Type_MzErrorLog_obj*>(o)->MzErrorLogSubNumber();
    };
    if (by_number) {
      SortStable([&](core::TObject* a, core::TObject* b) {
        return number_of(a) < number_of(b) ? -1 : number_of(a) > number_of(b) ? 1 : 0;
      });
    } else {
      SortStable([&](core::TObject* a, core::TObject* b) {
        const std::string na = static_cast<const Type_MzErrorLog_obj*>(a)->MzErrorLogName();
        const std::string nb = static_cast<const Type_MzErrorLog_obj*>(b)->MzErrorLogName();
        // Names compare by UTF-8 bytes, so 'Č' comes after 'Z'. Equal names are separated by
        // number, which keeps each employee's entries together for the headings below.
        if (na != nb) return na < nb ? -1 : 1;
        return number_of(a) < number_of(b) ? -1 : number_of(a) > number_of(b) ? 1 : 0;
      });
    }
  }

  core::TExtInfotext protocol;
  std::string result;
  if (!in_memory_) {
    if (after_computation) {
      result = "Výpočet může být proveden";
      const std::string indent(21, ' ');
      if (no_errors_) {
        protocol.AddLine(indent + "Upozornění zjištěné v rámci výpočtu " + period_text, 1);
        protocol.AddLine(indent + std::string(43, '='), 1);
      } else {
        protocol.AddLine(indent + "Chyby a upozornění zjištěné v rámci výpočtu " + period_text, 1);
        protocol.AddLine(indent + std::string(51, '='), 1);
      }
    } else {
      result = "Výpočet bude pokračovat druhou fází kontrol";
      const std::string indent(22, ' ');
      if (no_errors_) {
        protocol.AddLine(indent + "Upozornění zjištěné před výpočtem ", 1);
        protocol.AddLine(indent + std::string(41, '='), 1);
      } else {
        protocol.AddLine(indent + "Chyby a upozornění zjištěné před výpočtem ", 1);
        protocol.AddLine(indent + std::string(49, '='), 1);
      }
    }
    if (no_errors_)
      protocol.AddLine(result + ", ale věnujte prosím pozornost následujícím upozorněním:", 1);
    else
      protocol.AddLine("Výpočet nebude proveden z následujících důvodů:\r\n", 2);
  }

  table_list_.clear();
  // Needed for a first entry with department 0 and number 0, which equals the starting values and
  // would otherwise get no heading.
  bool first = true;
  std::int32_t last_dept = 0, last_number = 0;
  for (int i = 0; i < Count(); ++i) {
    const Type_MzErrorLog_obj* e = static_cast<Type_MzErrorLog_obj*>(Items(i));
    // The console's marker is no message for the user, so it stays out of both the text and the
    // table.
    if (e->MzErrorLogSubNumber() == 0 && e->MzErrorLogCode() == kConsoleMarkerCode) continue;
    table_list_.push_back(e->Record());
    const std::uint8_t kind = e->MzErrorLogSeverity() == 1 ? 2 : 4;
    const std::string line = FormatProtocolLine(e->MzErrorLogMessage());
    if (first || e->MzErrorLogDepartment() != last_dept || e->MzErrorLogSubNumber() != last_number) {
      first = false;
      last_dept = e->MzErrorLogDepartment();
      last_number = e->MzErrorLogSubNumber();
      protocol.AddLine("", kind);
      protocol.AddLine("Útvar: " + core::PadLeftToWidth(" ", std::to_string(last_dept), 6) +
                           "         Osobní číslo: " +
                           core::PadLeftToWidth(" ", std::to_string(last_number), 6) +
                           "   Zaměstnanec: " + e->MzErrorLogName(),
                       kind);
      protocol.AddLine(std::string(98, '-'), kind);
    }
    protocol.AddWrappedLine(std::string(21, ' '), 100, line, kind);
  }

  settings.show_master_data = Count() > 0 && !in_memory_;
  if (!in_memory_) {
    if (no_errors_) {
      protocol.AddLine("", 1);
      protocol.AddLine(result + ", ale věnujte prosím pozornost předchozím upozorněním", 1);
    } else {
      protocol.AddLine("", 2);
      protocol.AddLine("Výpočet nebude proveden z předchozích důvodů", 2);
    }
  }
  settings.show_error_filter = protocol.HasMarkedLines();
  if (!table_list_.empty()) {
    settings.extra_button_caption = "   Zobrazit jako tabulku";
    // The list screen of the entries lives in the window layer, which
    // installs its opener; without one the button stays disabled.
    if (const TErrorTableOpener& open = ErrorTableOpener())
      settings.extra_button_action = [open, this] { open("W153T", table_list_); };
  }
  return core::ProtocolViewer().ShowProtocol(protocol, settings);
}

namespace {
// One slot per application context. The local struct gives the stored opener a type of its own, so
// it can't be mixed up with another layer's state.
TErrorTableOpener& OpenerSlot() {
  struct TSlot {
    TErrorTableOpener value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}
}  // namespace

const TErrorTableOpener& ErrorTableOpener() { return OpenerSlot(); }

// Returns the previous opener, so the caller can put it back later.
TErrorTableOpener SetErrorTableOpener(TErrorTableOpener opener) {
  return std::exchange(OpenerSlot(), std::move(opener));
}

// Overwrites the two texts by fixed byte positions, so a change of the layout has to be followed
// here by hand. An empty field stays empty, and the numbers are left alone.
void AnonymizeCalcInfoRecord(std::span<std::uint8_t, kErrorLogEntryLength> record) {
  if (core::AnonFieldFilled(record, 10, 28)) core::AnonPutField(record, 10, 28, "***");
  if (core::AnonFieldFilled(record, 40, 250)) core::AnonPutField(record, 40, 250, "###");
}

}  // namespace pel::payrolldata
