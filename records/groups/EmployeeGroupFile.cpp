#include "records/groups/EmployeeGroupFile.h"

#include <cstring>

#include "core/app/current_user.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/cp_text.h"
#include "records/layouts/skupzam.h"
#include "records/layouts/skupzamfile.h"

namespace pel::records {

namespace {

constexpr std::size_t kNameChars = skupzam::NAZEV.kWidth - 1;

// A group's record in memory and in the file, through their kinds' fields.
using GroupFields = platform::ByteViewOf<core::RecordRange>;
using ConstGroupFields = platform::ConstByteViewOf<core::RecordRange>;

GroupUserDirectoryFactory& factory() {
  static GroupUserDirectoryFactory f;
  return f;
}

Type_SkupZam_obj* as_group(core::TObject* o) { return static_cast<Type_SkupZam_obj*>(o); }

// A stored name without its trailing blanks.
std::string trimmed_name(std::string bytes) {
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  return bytes;
}

std::int32_t int_of(std::string_view text) {
  int code = 0;
  const std::int32_t v = core::ValInt(text, code);
  return code == 0 ? v : 0;
}

std::int32_t user_id_of(Type_Data_obj* user) {
  if (user == nullptr) return 0;
  std::string text;
  double value = 0;
  (void)user->GetItemByKey("ID", text, value);
  return static_cast<std::int32_t>(value != 0 ? value : int_of(core::TrimSpaces(text)));
}

std::int32_t logged_in_id() {
  const std::optional<core::TCurrentUserFacts> u = core::CurrentUserFacts();
  return u ? u->ID : -1;
}

int compare_ints(std::int64_t a, std::int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

int compare_by_number(core::TObject* a, core::TObject* b) {
  return compare_ints(as_group(a)->GroupNumber(), as_group(b)->GroupNumber());
}
int compare_by_name(core::TObject* a, core::TObject* b) {
  return core::utf8_compare_czech(core::PadRightToWidth(" ", as_group(a)->GroupName(), 30),
                                  core::PadRightToWidth(" ", as_group(b)->GroupName(), 30));
}
int compare_by_contact(core::TObject* a, core::TObject* b) {
  const std::string x = core::IntToStrPadLeft("0", as_group(a)->ContactId(), 3);
  const std::string y = core::IntToStrPadLeft("0", as_group(b)->ContactId(), 3);
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

IGroupUserDirectory::~IGroupUserDirectory() = default;

void SetGroupUserDirectoryFactory(GroupUserDirectoryFactory f) { factory() = std::move(f); }

// ---- record ------------------------------------------------------------------------

Type_SkupZam_obj::Type_SkupZam_obj() : Type_DataStdRec_obj(kSkupZamDfdFile) {}

std::unique_ptr<Type_SkupZam_obj> Type_SkupZam_obj::CreateFromRecord(const TSkupZamRecord& record,
                                                                     Type_Data_obj* contact) {
  auto g = std::make_unique<Type_SkupZam_obj>();
  g->SetRecord(record);
  g->SetContact(contact);
  return g;
}

std::int32_t Type_SkupZam_obj::GroupNumber() const { return ConstGroupFields(record_).i32(skupzam::CISLO); }
std::string Type_SkupZam_obj::GroupName() const {
  return core::TrimSpaces(Cp1250ToUtf8(trimmed_name(ConstGroupFields(record_).text(skupzam::NAZEV))));
}
void Type_SkupZam_obj::SetGroupName(std::string_view name) {
  std::string bytes = Utf8ToCp1250(name);
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  bytes.resize(std::min(bytes.size(), kNameChars));
  GroupFields(record_).set(skupzam::NAZEV, bytes);
}
std::int32_t Type_SkupZam_obj::FilePosition() const { return ConstGroupFields(record_).i32(skupzam::POZICE); }
void Type_SkupZam_obj::SetFilePosition(std::int32_t n) { GroupFields(record_).set(skupzam::POZICE, n); }
std::int32_t Type_SkupZam_obj::ContactId() const { return user_id_of(contact_); }

namespace {
namespace group_items {

struct Get {
  const Type_SkupZam_obj& g;
  std::string_view key;
  std::string& text;
  double& value;
};

// The contact's items; empty without a contact.
bool OfContact(Get& g) {
  if (g.g.Contact() == nullptr) {
    g.text.clear();
    g.value = 0;
    return true;
  }
  return g.g.Contact()->GetItemByKey(g.key, g.text, g.value);
}

constexpr auto kGet = platform::MakeComputedItems<bool (*)(Get&)>({
    {"ID", OfContact},
    {"Login", OfContact},
    {"First", OfContact},
    {"Last", OfContact},
    {"Phone", OfContact},
    {"Email", OfContact},
    {"TypUc", OfContact},
    {"SKZFP",
     [](Get& g) {
       g.value = g.g.FilePosition();
       g.text = std::to_string(g.g.FilePosition());
       return true;
     }},
});

struct Set {
  Type_SkupZam_obj& g;
  IGroupUserDirectory* users;
  std::string_view text;
};

// The contact is chosen by its ID; its other items are the user's own and
// are not set through the group.
constexpr auto kSetWithUsers = platform::MakeComputedItems<void (*)(Set&)>({
    {"ID", [](Set& s) { s.g.SetContact(s.users ? s.users->FindById(int_of(core::TrimSpaces(s.text))) : nullptr); }},
    {"Login", [](Set&) {}},
    {"First", [](Set&) {}},
    {"Last", [](Set&) {}},
    {"Phone", [](Set&) {}},
    {"Email", [](Set&) {}},
    {"TypUc", [](Set&) {}},
});

}  // namespace group_items
}  // namespace

bool Type_SkupZam_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  if (const auto* item = group_items::kGet.Find(key)) {
    group_items::Get get{*this, key, text, value};
    return item->fn(get);
  }
  return Type_DataStdRec_obj::GetItemByKey(key, text, value);
}

bool Type_SkupZam_obj::SetItemWithUsers(std::string_view key, IGroupUserDirectory* users, std::string_view text) {
  if (const auto* item = group_items::kSetWithUsers.Find(key)) {
    group_items::Set set{*this, users, text};
    item->fn(set);
    return true;
  }
  return SetItemByKey(key, text);
}

// ---- stream -------------------------------------------------------------------------

TSkupZamStream::TSkupZamStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kSkupZamRecordSize) {}

std::unique_ptr<TSkupZamStream> TSkupZamStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TSkupZamStream>(path, base::TOpenSpec::ForRead(mode));
}
std::unique_ptr<TSkupZamStream> TSkupZamStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TSkupZamStream>(path, base::TOpenSpec::ForUpdate(mode));
}

bool TSkupZamStream::ReadGroup(std::int32_t n, IGroupUserDirectory* users, TSkupZamRecord& record,
                               Type_Data_obj*& contact) {
  std::array<std::uint8_t, kSkupZamRecordSize> raw{};
  if (!ReadRawRecord(raw, n)) return false;
  record.fill(0);
  const ConstGroupFields stored(raw);
  GroupFields group(record);
  group.set(skupzam::CISLO, stored.i32(skupzamfile::CISLO));
  group.set(skupzam::NAZEV, trimmed_name(stored.text(skupzamfile::NAZEV)));
  const std::int32_t id = stored.i32(skupzamfile::KONTAKT);
  contact = id != 0 && users ? users->FindById(id) : nullptr;
  group.set(skupzam::POZICE, n);
  return true;
}

std::array<std::uint8_t, kSkupZamRecordSize> SkupZamFileRecord(const Type_SkupZam_obj& group) {
  std::array<std::uint8_t, kSkupZamRecordSize> raw{};
  GroupFields stored(raw);
  stored.set(skupzamfile::CISLO, group.GroupNumber());
  stored.set(skupzamfile::NAZEV, trimmed_name(ConstGroupFields(group.GetRecord()).text(skupzam::NAZEV)));
  stored.set(skupzamfile::KONTAKT, group.ContactId());
  return raw;
}

// ---- list ---------------------------------------------------------------------------

TExtObjectListSkupZam::TExtObjectListSkupZam() { InitSortFunctions(); }

TExtObjectListSkupZam::~TExtObjectListSkupZam() { CloseFile(); }

void TExtObjectListSkupZam::InitSortFunctions() {
  sort_functions_ = {core::TItemCompare{}, &compare_by_number, &compare_by_name, &compare_by_contact};
}

core::LoadResult TExtObjectListSkupZam::Load(core::TItemFilter filter) {
  if (!users_) {
    std::unique_ptr<IGroupUserDirectory> users = factory() ? factory()() : nullptr;
    if (!users || !users->Load()) return core::LoadResult::NotLoaded;
    users_ = std::move(users);
  }
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  left_out_.clear();
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (GetFileName().empty() && start != nullptr) SetFileName(start->GetPeriodTabDir(true) + "MZ_SKZAM.TAB");

  auto builtin = std::make_unique<Type_SkupZam_obj>();
  builtin->SetGroupName("Není členem skupiny");
  builtin->SetFilePosition(-1);
  Add(std::move(builtin));

  EnsureFileExists();
  CloseFile();
  OpenForRead();
  const std::int32_t count = stream_->GetRecordCount();
  for (std::int32_t n = 0; n < count; ++n) {
    TSkupZamRecord record{};
    Type_Data_obj* contact = nullptr;
    if (!stream_->ReadGroup(n, users_.get(), record, contact)) break;
    auto group = Type_SkupZam_obj::CreateFromRecord(record, contact);
    if (filter && !filter(group.get(), n)) {
      // Not shown, but still the file's: a save writes it back as it was read.
      std::array<std::uint8_t, kSkupZamRecordSize> raw{};
      (void)stream_->ReadRawRecord(raw, n);
      left_out_.push_back(raw);
      continue;
    }
    Add(std::move(group));
  }
  SortByIndex(1, -1, Count() >= kMinItemsForSortProgress);
  return core::LoadResult::Loaded;
}

bool TExtObjectListSkupZam::SaveAll() {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < Count(); ++i) {
    const Type_SkupZam_obj* g = as_group(Items(i));
    if (g->GroupNumber() == 0) continue;
    const auto raw = SkupZamFileRecord(*g);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  }
  for (const auto& raw : left_out_) bytes.insert(bytes.end(), raw.begin(), raw.end());
  // The whole file at once: a failed save leaves the old one as it was.
  std::string error;
  if (!platform::write_file_atomically(GetFileName(), bytes, &error)) {
    core::InformOk("Chyba", "Nelze uložit skupiny zaměstnanců\r" + error);
    return false;
  }
  // The stream stands on the file that was replaced; open the new one.
  if (stream_ != nullptr) {
    const bool was_writable = stream_->IsWritable();
    CloseFile();
    if (was_writable)
      OpenForWrite();
    else
      OpenForRead();
  }
  return true;
}

Type_SkupZam_obj* TExtObjectListSkupZam::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků je menší než hledaný Index: " + std::to_string(Count() - 1) + " < " +
                               std::to_string(index),
                           'W');
    return nullptr;
  }
  return as_group(Items(index));
}

Type_SkupZam_obj* TExtObjectListSkupZam::FindByNumber(std::int32_t number) const {
  for (int i = 0; i < Count(); ++i)
    if (as_group(Items(i))->GroupNumber() == number) return as_group(Items(i));
  return nullptr;
}

std::vector<std::string> TExtObjectListSkupZam::FillCodeList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) out.push_back(std::to_string(as_group(Items(i))->GroupNumber()));
  return out;
}

std::vector<std::string> TExtObjectListSkupZam::OtherContactGroupNumbers() const {
  std::vector<std::string> out;
  const std::int32_t me = logged_in_id();
  for (int i = 0; i < Count(); ++i) {
    const Type_SkupZam_obj* g = as_group(Items(i));
    if (g->Contact() != nullptr && g->ContactId() != me) out.push_back(std::to_string(g->GroupNumber()));
  }
  return out;
}

std::vector<std::string> TExtObjectListSkupZam::UserIdTexts() const {
  return users_ ? users_->IdTexts() : std::vector<std::string>{};
}
std::vector<std::string> TExtObjectListSkupZam::UserLoginTexts() const {
  return users_ ? users_->LoginTexts() : std::vector<std::string>{};
}

void TExtObjectListSkupZam::OpenForRead() {
  CloseFile();
  stream_ = TSkupZamStream::CreateForRead(GetFileName(), 0);
}
void TExtObjectListSkupZam::CreateNewFile() {
  CloseFile();
  stream_ = TSkupZamStream::CreateForUpdate(GetFileName(), 1);
}
void TExtObjectListSkupZam::OpenForWrite() {
  CloseFile();
  stream_ = TSkupZamStream::CreateForUpdate(GetFileName(), 0);
}
void TExtObjectListSkupZam::CloseFile() { stream_.reset(); }

bool IsGroupOfCurrentUser(core::TObject* group, int) {
  const auto* g = static_cast<Type_SkupZam_obj*>(group);
  return g->Contact() != nullptr && g->ContactId() == logged_in_id();
}

}  // namespace pel::records
