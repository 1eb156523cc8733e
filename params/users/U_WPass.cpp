#include "params/users/U_WPass.h"

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/sessions/session_locks.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "params/users/U_Uziv.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/cp_text.h"
#include "records/dfd/le_bytes.h"
#include "platform/state/process_state.h"

namespace pel::params {

namespace {

int g_wpass_current_index = -1;

// A length-prefixed Kamenický text of at most `width` characters at offset.
std::string stored_text(std::span<const std::uint8_t> stored, std::size_t offset,
                        std::size_t width) {
  std::size_t length = stored[offset];
  if (length > width) length = width;
  const std::string bytes(reinterpret_cast<const char*>(stored.data() + offset + 1), length);
  return core::TrimSpaces(records::KamenickyToUtf8(bytes));
}

std::string three_digits(std::int32_t v) {
  std::string s = std::to_string(v < 0 ? -static_cast<long long>(v) : v);
  if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

}  // namespace

// ---- the password form ----------------------------------------------------------

TStoredPasswordForm::TStoredPasswordForm(std::span<const std::uint8_t> stored) {
  for (std::size_t i = 0; i < kSize && i < stored.size(); ++i) bytes_[i] = stored[i];
}

TStoredPasswordForm::~TStoredPasswordForm() {
  // Do not leave the form lying in freed memory.
  volatile std::uint8_t* p = bytes_.data();
  for (std::size_t i = 0; i < kSize; ++i) p[i] = 0;
}

bool TStoredPasswordForm::Matches(std::span<const std::uint8_t> other) const {
  if (other.size() != kSize) return false;
  std::uint8_t diff = 0;
  for (std::size_t i = 0; i < kSize; ++i) diff |= static_cast<std::uint8_t>(bytes_[i] ^ other[i]);
  return diff == 0;
}

// ---- the record -----------------------------------------------------------------

TWPassRecord WPassRecordFromStored(std::span<const std::uint8_t> stored, std::int32_t n) {
  TWPassRecord r;
  if (stored.size() < static_cast<std::size_t>(kWPassStoredSize)) return r;
  r.ID = records::le::get_i32(stored.data());
  r.UTyp = stored[4];
  r.Login = stored_text(stored, 5, 8);
  r.Heslo = TStoredPasswordForm(stored.subspan(14, TStoredPasswordForm::kSize));
  r.First = stored_text(stored, 23, 20);
  r.Last = stored_text(stored, 44, 28);
  r.Phone = stored_text(stored, 73, 15);
  r.TypUc = stored[89];
  r.Email = stored_text(stored, 90, 50);
  r.Titul = stored_text(stored, 141, 10);
  r.Fpos = n;
  return r;
}

bool Type_WPass_obj::GetItemByKey(std::string_view key_in, std::string& text, double& value) {
  text.clear();
  value = 0;
  const std::string key = core::utf8_substr(key_in, 0, records::kMaxItemKeyChars);
  const TWPassRecord& r = record_;
  auto number = [&](long long v) {
    value = static_cast<double>(v);
    text = std::to_string(v);
  };
  if (key == "ID") {
    value = r.ID;
    text = three_digits(r.ID);
  } else if (key == "UTyp") {
    number(r.UTyp);
  } else if (key == "TypUc") {
    number(r.TypUc);
  } else if (key == "Fpos") {
    number(r.Fpos);
  } else if (key == "Login") {
    text = r.Login;
  } else if (key == "First") {
    text = r.First;
  } else if (key == "Last") {
    text = r.Last;
  } else if (key == "Phone") {
    text = r.Phone;
  } else if (key == "Email") {
    text = r.Email;
  } else if (key == "Titul") {
    text = r.Titul;
  } else if (key == "Ucetni") {
    text = core::utf8_substr(core::utf8_substr(r.Last + " ", 0, 29) + r.First, 0, 49);
  } else if (key == "UctJP") {
    text = core::utf8_substr(core::utf8_substr(r.First + " ", 0, 21) + r.Last, 0, 49);
  }
  return true;
}

// ---- the stream -----------------------------------------------------------------

TWPassStream::TWPassStream(const std::string& path)
    : TFixedFileStream(path, TOpenSpec::ForSharedReadWrite(path, true), kWPassStoredSize) {
  // No label: the first 300 bytes are record 0, record i lies at byte 300 i.
  SetHeaderSize(kWPassStoredSize);
}

TWPassStream::~TWPassStream() = default;

int TWPassStream::ReadRecord(TWPassRecord& record, std::int32_t n, bool lock) {
  std::array<std::uint8_t, kWPassStoredSize> stored{};
  int code = 0;
  try {
    if (lock) {
      const TReadLockResult r = ReadRecordAndLock(stored, n);
      if (r == TReadLockResult::NotRead) return 3;
      if (r == TReadLockResult::ReadButLocked) {
        code = 1;
        std::string own_login;
        if (Type_Uziv_obj* user = LoggedInUser()) own_login = user->ItemText("Login");
        std::string others;
        if (const TParamSpust_obj* sp = StartParamsOrNull())
          others = GetLoggedInUsersText(*sp, own_login);
        platform::show_message("Nelze \"zamknout\"",
                               "S danými daty se právě pracuje, data nelze měnit\r"
                               "(navíc už mezitím mohou být jiná).\r"
                               "Přihlášení uživatelé (kromě Vás):\r" +
                                   others,
                               'I');
      }
    } else {
      ReadAt(stored.data(), kWPassStoredSize, static_cast<std::int64_t>(n) * kWPassStoredSize);
    }
  } catch (const TCommonException& e) {
    e.Show();
    return 3;
  }
  record = WPassRecordFromStored(stored, n);
  return code;
}

// ---- the list -------------------------------------------------------------------

int WPassCurrentIndex() { return g_wpass_current_index; }
void SetWPassCurrentIndex(int index) { g_wpass_current_index = index; }

TExtObjectListWPass::TExtObjectListWPass() { SetWPassCurrentIndex(-1); }
TExtObjectListWPass::~TExtObjectListWPass() = default;

core::LoadResult TExtObjectListWPass::Load(core::TItemFilter filter) {
  if (TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  if (!stream_) {
    const std::string path = file_name_.empty() ? StartParams().GetUserLoginFilePath() : file_name_;
    stream_ = std::make_unique<TWPassStream>(path);
  }
  std::int32_t count = stream_->GetRecordCount();
  if (count > kMaxUsers) {
    platform::show_message("Interní chyba",
                           "Počet uživatelů systému přesáhl limit\r"
                           "Informujte co nejdříve naši firmu",
                           'E');
    count = kMaxUsers;
  }
  for (std::int32_t n = 0; n < count; ++n) {
    TWPassRecord record;
    // A record that cannot be read whole is left out, not added half-filled.
    if (stream_->ReadRecord(record, n, false) != 0) continue;
    auto item = std::make_unique<Type_WPass_obj>(std::move(record));
    if (!filter || filter(item.get(), n)) Add(std::move(item));
  }
  return core::LoadResult::Loaded;
}

Type_WPass_obj* TExtObjectListWPass::GetAt(int position, int index_list) {
  core::TExtObjectList* list = GetIndexList(index_list);
  if (list == nullptr) return nullptr;
  if (position < 0 || position >= list->Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA (VratWPass_obj): Počet prvků je menší než hledaný Index: " +
                               std::to_string(list->Count() - 1) + " < " +
                               std::to_string(position),
                           'W');
    return nullptr;
  }
  return dynamic_cast<Type_WPass_obj*>(list->Items(position));
}

Type_WPass_obj* TExtObjectListWPass::FindById(std::int32_t id, int index_list) {
  core::TExtObjectList* list = GetIndexList(index_list);
  if (list == nullptr) return nullptr;
  for (int i = 0; i < list->Count(); ++i) {
    auto* r = dynamic_cast<Type_WPass_obj*>(list->Items(i));
    if (r != nullptr && r->Record().ID == id) return r;
  }
  return nullptr;
}

std::vector<std::string> TExtObjectListWPass::IdTexts() {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i)
    if (auto* r = dynamic_cast<Type_WPass_obj*>(Items(i))) out.push_back(three_digits(r->Record().ID));
  return out;
}

std::vector<std::string> TExtObjectListWPass::LoginTexts() {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i)
    if (auto* r = dynamic_cast<Type_WPass_obj*>(Items(i))) out.push_back(r->Record().Login);
  return out;
}

}  // namespace pel::params

namespace pel::params {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the password list position", [] { g_wpass_current_index = -1; }, [] { return g_wpass_current_index == -1; });
}  // namespace
}  // namespace pel::params
