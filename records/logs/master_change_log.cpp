/*
 * Keeps the log of changes to, and views of, employees' master data in MZ_ZMKMA.DTA. An entry
 * holds the file's fields at their own offsets with plain Windows-1250 texts; the stream scrambles
 * the texts on the way out and unscrambles them on the way in. Appending locks a new record
 * number, stamps user and time, then writes and unlocks in one call. Loading the list opens the
 * file, turns each acceptable record into an entry object and closes the file again, so the loaded
 * list does not keep it open.
 */
#include "records/logs/master_change_log.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/app/current_user.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/le_bytes.h"
#include "platform/bytes/record.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

namespace zk = zmenkmenud;

namespace {

// Calls fn with each text field, all of them stored scrambled.
template <class Fn>
void ForEachTextZmenKmenUd(Fn&& fn) {
  // Reading and writing both go through this list. A text field missing here would stay scrambled
  // in a loaded entry and would not be copied into a written record.
  fn(zmenkmenud::UDAJ);
  fn(zmenkmenud::PUVHOD);
  fn(zmenkmenud::NOVHOD);
}

// The items whose change the other programs of the suite are told about:
// the name, birth number and address groups of the master record.
constexpr const char* kNotifyKeys[] = {"Y1a", "Y1b", "Y1c", "Y1f", "Y2abc", "Y3e", "Y3f",
                                       "Y3j", "Y4d", "Y10d", "Y104a", "Y104b", "Y104c"};

// The path is empty as long as there are no start parameters; the list's Load then asks for it
// again.
std::string change_log_path() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start ? start->GetPeriodDataDir(0) + "MZ_ZMKMA.DTA" : std::string{};
}

// The cast is unchecked, so the list may hold nothing but Type_ZmenKmenUd_obj.
Type_ZmenKmenUd_obj* as_change(core::TObject* o) { return static_cast<Type_ZmenKmenUd_obj*>(o); }

// The record keeps the user in one byte, hence the narrowing; 0 stands for no current user.
std::uint8_t current_user_number() {
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  return user ? static_cast<std::uint8_t>(user->ID) : 0;
}

}  // namespace

// ---- entry ----------------------------------------------------------------------

std::unique_ptr<Type_ZmenKmenUd_obj> Type_ZmenKmenUd_obj::CreateFromRecord(const TZmenKmenUdEntry& entry) {
  auto obj = std::make_unique<Type_ZmenKmenUd_obj>();
  obj->AssignRecord(entry);
  return obj;
}

void Type_ZmenKmenUd_obj::SetItem(std::string_view item) { logs::Fields(entry_).set(zmenkmenud::UDAJ, std::string(item)); }
// Like the other text setters, this converts to Windows-1250 and cuts to the field's width, so a
// long text reads back shorter than it was given.
void Type_ZmenKmenUd_obj::SetOldValue(std::string_view text) {
  logs::Fields(entry_).set(zmenkmenud::PUVHOD, std::string(text));
}
void Type_ZmenKmenUd_obj::SetNewValue(std::string_view text) {
  logs::Fields(entry_).set(zmenkmenud::NOVHOD, std::string(text));
}
std::string Type_ZmenKmenUd_obj::Item() const { return logs::Fields(entry_).text(zmenkmenud::UDAJ); }
std::string Type_ZmenKmenUd_obj::OldValue() const { return logs::Fields(entry_).text(zmenkmenud::PUVHOD); }
std::string Type_ZmenKmenUd_obj::NewValue() const { return logs::Fields(entry_).text(zmenkmenud::NOVHOD); }
void Type_ZmenKmenUd_obj::SetEmployeeId(std::int32_t id) { logs::Fields(entry_).set(zmenkmenud::ID_ZAM, id); }
std::int32_t Type_ZmenKmenUd_obj::EmployeeId() const { return logs::Fields(entry_).i32(zmenkmenud::ID_ZAM); }
core::TDateTime Type_ZmenKmenUd_obj::EntryTime() const { return logs::Fields(entry_).f64(zmenkmenud::DATUMCAS); }

std::string Type_ZmenKmenUd_obj::UserLogin() const {
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  if (user) return user->Login;
  return "ID=" + std::to_string(UserId());
}

// The entry's own items are looked up first, so they win over items of the same key in the master
// record.
bool Type_ZmenKmenUd_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get {
    const Type_ZmenKmenUd_obj& e;
    std::string& text;
    double& value;
  };
  // The table is a compile-time constant of plain function pointers. Its lambdas therefore capture
  // nothing and reach the entry and both results through Get.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Get&)>({
      {"Udaj", [](Get& g) { g.text = g.e.Item(); }},
      {"PuvUd", [](Get& g) { g.text = g.e.OldValue(); }},
      {"NovUd", [](Get& g) { g.text = g.e.NewValue(); }},
      {"MzUc",
       [](Get& g) {
         g.value = g.e.UserId();
         g.text = std::to_string(g.e.UserId());
       }},
      {"vDtTm", [](Get& g) { g.text = logs::LogTimeText(g.e.EntryTime()); }},
      {"IDzam",
       [](Get& g) {
         g.value = g.e.EmployeeId();
         g.text = std::to_string(g.e.EmployeeId());
       }},
  });
  // Items that are text only leave value alone, so it is cleared here to keep a caller's earlier
  // number from showing through.
  value = 0;
  if (const auto* item = kItems.Find(key)) {
    Get get{*this, text, value};
    item->fn(get);
    return true;
  }
  // Every other item is the employee's; without the master record the entry
  // names the employee by id.
  if (master_ != nullptr) return master_->GetItemByKey(key, text, value);
  // This still counts as found: for employee 123 without a master record, an unknown key gives
  // "ID=123" and true.
  text = "ID=" + std::to_string(EmployeeId());
  return true;
}

// Asks the master record directly instead of going through GetItemByKey, whose fallback would put
// "ID=..." where a name is expected. Without a master record the result is empty.
std::string Type_ZmenKmenUd_obj::MasterItem(std::string_view key) {
  std::string text;
  double value = 0;
  if (master_ == nullptr || !master_->GetItemByKey(key, text, value)) return {};
  return text;
}

// The action code picks the wording: 1 for a changed item, 2 for a view of the employee's data,
// anything else a fixed text. Without a master record the name part is just the blank between its
// two halves.
std::string Type_ZmenKmenUd_obj::Description() {
  const std::string id = std::to_string(EmployeeId());
  const std::string name = MasterItem("Y104a") + " " + MasterItem("Y104b");
  if (ActionCode() == 1) {
    const std::string item = core::TrimSpaces(Item());
    std::string item_name;
    // The item's name is optional: without the definitions, or for a key they do not have, item
    // "4d" is shown as "4d-" with nothing after the dash.
    if (Type_DFDFiles_Cntnr* dfd = DfdFiles())
      if (const DfdDefinition* d = dfd->FindByKey(1, item)) item_name = core::utf8_substr(DefName(*d), 0, 30);
    return "Změna: " + item + "-" + item_name + "; " + name + "; " + "ID: " + id;
  }
  if (ActionCode() == 2) return "Náhled na údaje zam.: " + name + "; ID: " + id;
  return "NEUVEDENO";
}

// Only a change has two values to compare, so other actions give an empty text. Values "Brno" and
// "Praha" give "Brno  =>  Praha".
std::string Type_ZmenKmenUd_obj::Detail() const {
  if (ActionCode() != 1) return {};
  return core::TrimSpaces(OldValue()) + "  =>  " + core::TrimSpaces(NewValue());
}

// A list filter that ignores the index. Values that differ only in surrounding blanks count as
// unchanged, so "Brno" to "Brno " is dropped, and so is a null or foreign object.
bool ZmenKmenUdChangedOnly(core::TObject* entry, int) {
  const auto* e = dynamic_cast<Type_ZmenKmenUd_obj*>(entry);
  return e != nullptr && core::TrimSpaces(e->OldValue()) != core::TrimSpaces(e->NewValue());
}

// ---- changed items ---------------------------------------------------------------

TExtObjectListUdajSpec::TExtObjectListUdajSpec() { SetOwnsObjects(false); }

// A negative index_list means the main list, otherwise the index list of that number; the result
// is null when there is no such list. The objects stay owned by others.
Type_Udaj_spec_obj* TExtObjectListUdajSpec::SpecAt(int index, int index_list) const {
  const TExtObjectList* list = index_list < 0 ? this : const_cast<TExtObjectListUdajSpec*>(this)->GetIndexList(index_list);
  return list ? static_cast<Type_Udaj_spec_obj*>(list->RecordAt(index)) : nullptr;
}

// ---- stream ------------------------------------------------------------------------

TZmenKmenUdStream::TZmenKmenUdStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kZmenKmenUdRecordSize) {}

std::unique_ptr<TZmenKmenUdStream> TZmenKmenUdStream::Create(const std::string& path) {
  auto spec = base::TOpenSpec::ForSharedReadWrite(path, true);
  // Other users append while we hold it: counts and records from the file.
  spec.memory_copy = false;
  return std::make_unique<TZmenKmenUdStream>(path, spec);
}

// If the record cannot be read, entry and item_length stay as they were. item_length receives the
// length byte as stored in the file, before any cut to the field.
bool TZmenKmenUdStream::ReadEntry(TZmenKmenUdEntry& entry, std::int32_t n, int* item_length) {
  TZmenKmenUdFileRecord raw{};
  if (!ReadRawRecord(raw, n)) return false;
  EntryFromRecord(raw, entry);
  if (item_length != nullptr) *item_length = logs::StoredLength(raw, zk::UDAJ);
  return true;
}

// raw has to hold at least kZmenKmenUdRecordSize bytes and must not be the entry's own memory,
// because each text field of the entry is cleared before its source is read.
void TZmenKmenUdStream::EntryFromRecord(std::span<const std::uint8_t> raw, TZmenKmenUdEntry& entry) {
  // The copy brings over the numbers, which are not scrambled; the loop below then replaces the
  // texts. Their trailing blanks are kept.
  std::memcpy(entry.data(), raw.data(), kZmenKmenUdRecordSize);
  ForEachTextZmenKmenUd([&](const auto& f) {
    std::memset(entry.data() + f.kOffset, 0, f.kWidth);
    logs::ReadScrambledShortString(raw.data() + f.kOffset, entry.data() + f.kOffset, static_cast<int>(f.kWidth), false);
  });
  // "Údaje" in Windows-1250, blanks around it allowed: a view of the data.
  std::string_view item = logs::Fields(entry).bytes(zk::UDAJ);
  while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
  while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  // The kind is worked out from the item text on each read, as WriteEntry does not store it: 2 for
  // the word alone, 1 for any other item. The literal is split because the letters "da" would
  // otherwise be taken as further hex digits of the escape.
  logs::Fields(entry).set(zk::ENTRY_KIND, item == "\xDA" "daje" ? 2 : 1);
}

// The record is built field by field, so what the entry carries beyond the file's fields is not
// written. With unlock set, the stream must already hold the lock on record n.
bool TZmenKmenUdStream::WriteEntry(const TZmenKmenUdEntry& entry, std::int32_t n, bool unlock) {
  platform::ByteRecord<zmenkmenud::kSize> raw;
  const auto e = logs::Fields(entry);
  raw.set(zmenkmenud::UCETNI, e.u8(zmenkmenud::UCETNI));
  raw.set(zmenkmenud::ID_ZAM, e.i32(zmenkmenud::ID_ZAM));
  raw.set(zmenkmenud::DATUMCAS, e.f64(zmenkmenud::DATUMCAS));
  ForEachTextZmenKmenUd([&](const auto& f) { e.ScrambleInto(raw, f); });
  // An exception from the file layer is shown to the user and becomes false, so callers have a
  // single failure path.
  try {
    return logs::WriteLogRecord(*this, raw.Span(), n, unlock);
  } catch (const std::exception& e) {
    platform::show_message(platform::kInfoCaption, e.what(), 'E');
    return false;
  }
}

// The caller's entry is changed: its user and time are overwritten with the current ones, whatever
// was set before.
bool TZmenKmenUdStream::AppendEntry(Type_ZmenKmenUd_obj& entry) {
  std::int32_t n = 0;
  if (!logs::LockAppendRecord(*this, n)) {
    core::InformOk("Chyba", "Nelze zalogovat záznam do změn údajů");
    return false;
  }
  auto e = logs::Fields(entry.Entry());
  e.set(zmenkmenud::UCETNI, current_user_number());
  // The clock is read after the number is locked, so a wait for other appenders does not make the
  // stamp older than the write.
  e.set(zmenkmenud::DATUMCAS, logs::LogClockNow());
  if (!WriteEntry(entry.Entry(), n, true)) {
    core::InformOk("Chyba", "Nelze zalogovat změny kmenových údajů");
    return false;
  }
  return true;
}

// Writes one record per changed item, each with its own lock, so entries of other users may lie
// between them. old_texts and new_texts run parallel to specs and need an element for each one.
// After a failure the records already written stay in the file, and notify covers only those.
bool TZmenKmenUdStream::LogItemChanges(const TExtObjectListUdajSpec& specs, std::string_view extra_keys,
                                       bool& notify) {
  notify = false;
  for (int i = 0; i < specs.Count(); ++i) {
    std::int32_t n = 0;
    if (!logs::LockAppendRecord(*this, n)) {
      core::InformOk("Chyba", "Nelze zalogovat změny");
      return false;
    }
    const std::string item = core::utf8_substr(DefKey(specs.SpecAt(i)->Definition()), 0, 5);
    Type_ZmenKmenUd_obj entry;
    entry.SetItem(item);
    entry.SetOldValue(core::utf8_substr(specs.old_texts.at(static_cast<std::size_t>(i)), 0, 40));
    entry.SetNewValue(core::utf8_substr(specs.new_texts.at(static_cast<std::size_t>(i)), 0, 40));
    auto e = logs::Fields(entry.Entry());
    e.set(zmenkmenud::UCETNI, current_user_number());
    entry.SetEmployeeId(specs.employee_id);
    e.set(zmenkmenud::DATUMCAS, logs::LogClockNow());
    if (!WriteEntry(entry.Entry(), n, true)) {
      core::InformOk("Chyba", "Nelze zalogovat změny kmenových údajů");
      return false;
    }
    // The item key lacks the leading "Y" used by the notify keys: item "4d" becomes "Y4d", which
    // is in kNotifyKeys. In extra_keys each key must end with a semicolon, the last one too; the
    // semicolon keeps "Y1" from matching "Y1a;".
    const std::string master_key = "Y" + item;
    notify = notify || std::any_of(std::begin(kNotifyKeys), std::end(kNotifyKeys),
                                   [&](const char* k) { return master_key == k; }) ||
             extra_keys.find(master_key + ";") != std::string_view::npos;
  }
  return true;
}

// ---- list ----------------------------------------------------------------------------

TExtObjectListZmenKmenUd::TExtObjectListZmenKmenUd() {
  SetFileName(change_log_path());
  InitSortFunctions();
}

// A virtual call in a destructor runs this class's own CloseFile, which is the one that releases
// stream_.
TExtObjectListZmenKmenUd::~TExtObjectListZmenKmenUd() { CloseFile(); }

// Filling follows the base class's Load, and a result other than Loaded from it ends the work
// before the file is touched.
core::LoadResult TExtObjectListZmenKmenUd::Load(core::TItemFilter filter) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  if (GetFileName().empty()) SetFileName(change_log_path());
  try {
    (void)platform::create_data_folders(std::filesystem::path(GetFileName()).parent_path().string());
    // The folder has to exist before the file can be created in it. Both steps may throw, and
    // either failure is reported by the one message below.
    EnsureFileExists();
  } catch (const std::exception& e) {
    core::InformOk("Chyba", std::string(e.what()) + "\rNelze založit soubor změn kmenových údajů");
    return core::LoadResult::NotLoaded;
  }
  // CreateNewFile leaves its stream in stream_, so that one is closed before the file is opened
  // again for shared use.
  CloseFile();
  OpenForRead();
  // The count is taken once, so records that others append during the load are not included.
  const std::int32_t count = stream_->GetRecordCount();
  (void)logs::ReadRecordsInBlocks(*stream_, count, [&](std::span<const std::uint8_t> raw, std::int32_t n) {
    TZmenKmenUdEntry entry{};
    // Taken from the raw record because the entry's own length byte has already been cut to the
    // field and would hide an overlong one.
    const int item_length = logs::StoredLength(raw, zk::UDAJ);
    TZmenKmenUdStream::EntryFromRecord(raw, entry);
    auto obj = Type_ZmenKmenUd_obj::CreateFromRecord(entry);
    const std::string item = core::TrimSpaces(obj->Item());
    // Old records of an item that was never filled, and records of employees
    // outside the numbering, are not changes anybody made.
    if (item == "6i" && core::TrimSpaces(obj->OldValue()) == "--" && core::TrimSpaces(obj->NewValue()).empty())
      return;
    // Employee ids 0 to 999999 are accepted, both ends included.
    if (obj->EmployeeId() > 999999 || obj->EmployeeId() < 0) return;
    if (item_length > 5) return;
    // The filter sees only records that passed the checks above, and it gets the file's record
    // number, not the list index. A refused object is freed on return.
    if (filter && !filter(obj.get(), n)) return;
    Add(std::move(obj));
  });
  CloseFile();
  return core::LoadResult::Loaded;
}

// A bad index, such as -1 or anything on an empty list, shows a warning and gives null, so callers
// have to test the result.
Type_ZmenKmenUd_obj* TExtObjectListZmenKmenUd::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků \"ZmenKmenUd\" je menší než hledaný Index: \r" +
                               std::to_string(Count() - 1) + " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return as_change(Items(index));
}

void TExtObjectListZmenKmenUd::CreateNewFile() {
  auto spec = base::TOpenSpec::ForUpdate(1);
  // Keeps no memory copy here either, as in the stream's Create.
  spec.memory_copy = false;
  stream_ = std::make_unique<TZmenKmenUdStream>(GetFileName(), spec);
}
void TExtObjectListZmenKmenUd::OpenForRead() { stream_ = TZmenKmenUdStream::Create(GetFileName()); }
// Closing again when nothing is open has no effect, so Load and the destructor can call this
// without asking first.
void TExtObjectListZmenKmenUd::CloseFile() { stream_.reset(); }

}  // namespace pel::records
