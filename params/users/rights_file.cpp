#include "params/users/rights_file.h"

#include <algorithm>

#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "platform/files/shared_file.h"
#include "platform/state/process_state.h"

namespace pel::params {

namespace wm = wrightmem;

namespace {

std::int32_t g_wright_user_filter = -1;

// Item keys count on at most 50 characters.
std::string cut_key(std::string_view key) {
  return core::utf8_substr(key, 0, records::kMaxItemKeyChars);
}

}  // namespace

int NormalizeRightsTask(int task) {
  if (task == 0) return 15;
  if (task == 1) return 17;
  return task;
}

bool TaskHasGradedRights(int task) { return task == 0 || task == 3 || task == 15 || task == 16; }

std::int16_t EffectiveRightsWord(int task, std::int16_t mask) {
  if (TaskHasGradedRights(task)) return mask;
  return mask == kAllRights ? kAllRights : std::int16_t{0};
}

// ---- the record ---------------------------------------------------------------

Type_Wright_obj::Type_Wright_obj(const TWrightRecord& record) : record_(record) {}

std::int32_t Type_Wright_obj::UsrID() const { return record_.i32(wm::USRID); }
std::int32_t Type_Wright_obj::IC() const { return record_.i32(wm::IC); }
std::uint8_t Type_Wright_obj::Diviz() const { return record_.u8(wm::DIVIZ); }
std::uint8_t Type_Wright_obj::Uloha() const { return record_.u8(wm::ULOHA); }
std::int16_t Type_Wright_obj::StoredPrava() const { return record_.i16(wm::PRAVA); }
bool Type_Wright_obj::NoPre() const { return record_.u8(wm::NOPRE) != 0; }
std::int32_t Type_Wright_obj::Fpos() const { return record_.i32(wm::FPOS); }

bool Type_Wright_obj::GetItemByKey(std::string_view key_in, std::string& text, double& value) {
  text.clear();
  value = 0;
  const std::string key = cut_key(key_in);
  struct Get : platform::ItemAnswer {
    const Type_Wright_obj& o;
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"UsrID", [](Get& g) { return g.Number(g.o.UsrID()); }},
      {"IC", [](Get& g) { return g.Number(g.o.IC()); }},
      {"Diviz", [](Get& g) { return g.Number(g.o.Diviz()); }},
      {"Uloha", [](Get& g) { return g.Number(g.o.Uloha()); }},
      {"Fpos", [](Get& g) { return g.Number(g.o.Fpos()); }},
      {"Prava",
       [](Get& g) {
         const std::int16_t word = g.o.Prava();
         g.value = word;
         RightsLevelText(word, g.text);
         return true;
       }},
      {"NoPre",
       [](Get& g) {
         g.value = g.o.NoPre() ? 1 : 0;
         return g.Text(g.o.NoPre() ? "ANO" : "NE");
       }},
  });
  if (const auto* item = kItems.Find(key)) {
    Get get{{text, value}, *this};
    (void)item->fn(get);
  }
  return true;
}

TWrightRecord WrightRecordFromStored(std::span<const std::uint8_t> stored, std::int32_t n) {
  TWrightRecord r;
  if (stored.size() < static_cast<std::size_t>(kWrightStoredSize)) return r;
  TWrightStored s{platform::ForOverwrite{}};
  std::copy_n(stored.begin(), s.kSize, s.Bytes().begin());
  r.set(wm::USRID, s.i32(wright::USER));
  r.set(wm::IC, s.i32(wright::COMPANY));
  r.set(wm::PRAVA, s.i16(wright::RIGHTS));
  r.set(wm::ULOHA, s.u8(wright::TASK));
  r.set(wm::DIVIZ, s.u8(wright::DIVISION));
  r.set(wm::NOPRE, s.u8(wright::NO_PRE));
  r.set(wm::FPOS, n);
  return r;
}

std::array<std::uint8_t, kWrightStoredSize> WrightStoredFromRecord(const TWrightRecord& r) {
  TWrightStored s;
  s.set(wright::USER, r.i32(wm::USRID));
  s.set(wright::COMPANY, r.i32(wm::IC));
  s.set(wright::RIGHTS, r.i16(wm::PRAVA));
  s.set(wright::TASK, r.u8(wm::ULOHA));
  s.set(wright::DIVISION, r.u8(wm::DIVIZ));
  s.set(wright::NO_PRE, r.u8(wm::NOPRE));
  return s.Bytes();
}

TWrightRecord MakeWrightRecord(std::int32_t user, std::int32_t company, std::uint8_t division,
                               std::uint8_t task, std::int16_t rights, bool no_pre, std::int32_t position) {
  TWrightRecord r;
  r.set(wm::USRID, user);
  r.set(wm::IC, company);
  r.set(wm::DIVIZ, division);
  r.set(wm::ULOHA, task);
  r.set(wm::PRAVA, rights);
  r.set(wm::NOPRE, static_cast<std::uint8_t>(no_pre ? 1 : 0));
  r.set(wm::FPOS, position);
  return r;
}

std::int16_t UserRightsWord(const Type_Wright_obj* record, int task) {
  if (record == nullptr) return kAllRights;
  return EffectiveRightsWord(task, record->StoredPrava());
}

std::string RightsWrittenMarkerPath(const std::string& rights_path) {
  const std::size_t slash = rights_path.find_last_of('/');
  return (slash == std::string::npos ? std::string() : rights_path.substr(0, slash + 1)) + kRightsWrittenMarkerName;
}

bool RightsWereWritten(const std::string& rights_path) {
  return platform::find_existing_case_insensitive(RightsWrittenMarkerPath(rights_path)).has_value();
}

bool MarkRightsWritten(const std::string& rights_path) {
  if (RightsWereWritten(rights_path)) return true;
  // Its being there is all it says: an empty data file of the group, made
  // once, never rewritten.
  platform::SharedFile marker;
  const platform::OpenError made = marker.create_new(RightsWrittenMarkerPath(rights_path), platform::FileShare::ReadWrite);
  return made == platform::OpenError::None || made == platform::OpenError::AlreadyExists;
}

// ---- the stream ---------------------------------------------------------------

TWrightStream::TWrightStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TFixedFileStream(path, spec, kWrightStoredSize) {
  // No label: the first record lies at byte 0, record n at byte 20 n.
  SetHeaderSize(kWrightStoredSize);
}

TWrightStream::~TWrightStream() = default;

std::unique_ptr<TWrightStream> TWrightStream::CreateForRead(const std::string& path) {
  return std::make_unique<TWrightStream>(path, base::TOpenSpec::ForRead(0));
}

std::unique_ptr<TWrightStream> TWrightStream::CreateForUpdate(const std::string& path) {
  return std::make_unique<TWrightStream>(path, base::TOpenSpec::ForUpdate(0));
}

int TWrightStream::ReadRecord(TWrightRecord& record, std::int32_t n) {
  std::array<std::uint8_t, kWrightStoredSize> stored{};
  try {
    ReadAt(stored.data(), kWrightStoredSize, static_cast<std::int64_t>(n) * kWrightStoredSize);
  } catch (const base::TCommonFileStreamException& e) {
    e.Show();
    return 3;
  }
  record = WrightRecordFromStored(stored, n);
  return 0;
}

// ---- the list -----------------------------------------------------------------

void SetWrightUserFilter(std::int32_t user) { g_wright_user_filter = user; }

bool WrightFilterByUser(const Type_Wright_obj& record) {
  return record.UsrID() == g_wright_user_filter;
}

TExtObjectListWright::TExtObjectListWright() {
  SetWrightUserFilter(-1);
  all_users_ = true;
}

TExtObjectListWright::~TExtObjectListWright() = default;

bool TExtObjectListWright::SetUserFilter(std::int32_t user) {
  SetWrightUserFilter(user);
  all_users_ = user == -1;
  core::TItemFilter filter;
  if (!all_users_) {
    filter = [](core::TObject* item, int) {
      const auto* r = dynamic_cast<const Type_Wright_obj*>(item);
      return r != nullptr && WrightFilterByUser(*r);
    };
  }
  (void)Load(std::move(filter));
  return true;
}

core::LoadResult TExtObjectListWright::Load(core::TItemFilter filter) {
  if (TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  if (!stream_) {
    const std::string path = file_name_.empty() ? base::StartParams().GetUserRightsFilePath() : file_name_;
    stream_ = all_users_ ? TWrightStream::CreateForUpdate(path) : TWrightStream::CreateForRead(path);
  }
  unread_records_ = 0;
  const std::int32_t count = stream_->GetRecordCount();
  for (std::int32_t n = 0; n < count; ++n) {
    TWrightRecord record{};
    if (stream_->ReadRecord(record, n) != 0) {
      // A record cut short carries nothing trustworthy: it is left out
      // rather than standing in with another record's values.
      ++unread_records_;
      continue;
    }
    auto item = std::make_unique<Type_Wright_obj>(record);
    if (!filter || filter(item.get(), n)) Add(std::move(item));
  }
  return core::LoadResult::Loaded;
}

bool TExtObjectListWright::RightsLost() const {
  if (stream_ && stream_->GetRecordCount() > 0) return false;
  if (!file_name_.empty()) return RightsWereWritten(file_name_);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp != nullptr && RightsWereWritten(sp->GetUserRightsFilePath());
}

bool TExtObjectListWright::CheckWritable() {
  if (!stream_ || !all_users_) {
    platform::show_message("Interní chyba", "Soubor práv uživatelů není otevřen pro zápis", 'E');
    return false;
  }
  return stream_->CheckFileLength("ZRQ.EXE");
}

bool TExtObjectListWright::WriteRights(const Type_Wright_obj& record) {
  try {
    if (!CheckWritable()) return false;
    const auto stored = WrightStoredFromRecord(record.Record());
    stream_->WriteAt(stored.data(), kWrightStoredSize,
                     static_cast<std::int64_t>(record.Fpos()) * kWrightStoredSize);
    (void)MarkRightsWritten(stream_->GetFileName());
    return true;
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

Type_Wright_obj* TExtObjectListWright::AppendRights(TWrightRecord record) {
  try {
    if (!CheckWritable()) return nullptr;
    const std::int32_t position = stream_->GetRecordCount();
    record.set(wm::FPOS, position);
    const auto stored = WrightStoredFromRecord(record);
    stream_->WriteAt(stored.data(), kWrightStoredSize, static_cast<std::int64_t>(position) * kWrightStoredSize);
    (void)MarkRightsWritten(stream_->GetFileName());
  } catch (const base::TCommonException& e) {
    e.Show();
    return nullptr;
  }
  auto item = std::make_unique<Type_Wright_obj>(record);
  Type_Wright_obj* added = item.get();
  Add(std::move(item));
  return added;
}

bool TExtObjectListWright::DeleteUserRights(std::int32_t user) {
  std::vector<std::uint8_t> kept;
  try {
    if (!CheckWritable()) return false;
    const std::int32_t count = stream_->GetRecordCount();
    for (std::int32_t n = 0; n < count; ++n) {
      TWrightStored stored;
      stream_->ReadAt(stored.Bytes().data(), kWrightStoredSize, static_cast<std::int64_t>(n) * kWrightStoredSize);
      if (stored.i32(wright::USER) != user) kept.insert(kept.end(), stored.Bytes().begin(), stored.Bytes().end());
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  const std::string path = stream_->GetFileName();
  std::string error;
  if (!platform::write_file_atomically(path, kept, &error)) {
    platform::show_message("Chyba", "Práva uživatele nelze odstranit: " + error, 'E');
    return false;
  }
  // The stream stands on the file that was replaced; the list reads the new one.
  stream_.reset();
  Clear();
  (void)Load(Filter());
  return true;
}

Type_Wright_obj* TExtObjectListWright::FindRights(std::int32_t user, std::int32_t company,
                                                  int division, int task, int index_list) {
  // The same as comparing the zero-padded key of user (10 digits), company
  // (8), division (3) and task (2): each part has its own fixed place.
  const int wanted_task = NormalizeRightsTask(task);
  core::TExtObjectList* list = GetIndexList(index_list);
  if (list == nullptr) return nullptr;
  const int count = list->Count();
  for (int i = 0; i < count; ++i) {
    auto* r = dynamic_cast<Type_Wright_obj*>(list->Items(i));
    if (r == nullptr) continue;
    if (r->UsrID() == user && r->IC() == company && r->Diviz() == division &&
        NormalizeRightsTask(r->Uloha()) == wanted_task)
      return r;
  }
  return nullptr;
}

// ---- levels and the test of one right ---------------------------------------

void RightsLevelText(std::int16_t mask, std::string& text) {
  switch (mask) {
    case 0: text = "Žádná práva/ani spouštění"; break;
    case 3: text = "Spouštění, prohlížení výstupů"; break;
    case 7: text = "Prohlížení vstupů a výstupů"; break;
    case 15: text = "Prohlížení, tvorba výstupů"; break;
    case 31: text = "Editace a tvorba výstupů"; break;
    case 63: text = "Editace, výstupy, výpočet"; break;
    case 127: text = "Editace, výpočet, nový měsíc"; break;
    case -1: text = "Plná práva"; break;
    default: break;
  }
}

bool HasRightBit(std::int16_t rights, std::int16_t bit, bool show_message) {
  if ((rights & bit) != 0) return true;
  if (show_message)
    platform::show_message("Info",
                           "Pro tuto akci nemáte přidělena administrátorem úlohy příslušná práva",
                           'I');
  return false;
}

}  // namespace pel::params

namespace pel::params {
namespace {
[[maybe_unused]] const bool kWrightStateRegistered = platform::register_process_state(
    "the rights user filter", [] { g_wright_user_filter = -1; }, [] { return g_wright_user_filter == -1; });
}  // namespace
}  // namespace pel::params
