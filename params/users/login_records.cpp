/*
 * Turns the fixed 300-byte user records on disk into records in memory and back, and checks a
 * login and password against them. A stream reads the bytes, the conversion functions decode them,
 * and the list keeps the results with one index list for users in use and one for free records. A
 * check loads the installation's salt and iteration count, derives a short one-way form and
 * compares it with the form that counts for that user. The list has to be filled through
 * DefaultNaplnData before a caller can rely on index lists 0 and 1. Secrets are overwritten in
 * memory once they have been used.
 */
#include "params/users/login_records.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ini/ini_file.h"
#include "platform/files/shared_file.h"
#include "platform/session/session_token.h"

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/cp_text.h"
#include "records/layouts/wpass.h"
#include "platform/state/process_state.h"

namespace pel::params {

namespace {

// Shared by the whole process, with -1 as the start value. Constructing a list sets it back to -1,
// and so does the reset registered at the end of the code.
int g_wpass_current_index = -1;

// A length-prefixed Kamenický text of at most `width` characters at offset.
using WPassFields = platform::ByteViewOf<core::RecordRange>;
using ConstWPassFields = platform::ConstByteViewOf<core::RecordRange>;
// These checks tie the record layout to the constants of the header, so a changed field stops the
// build instead of shifting bytes in existing user files. The session proof takes 1 + 4 + 64 = 69
// bytes from offset 152, that is bytes 152 to 220.
static_assert(wpass::kSize == static_cast<std::size_t>(kWPassStoredSize));
static_assert(wpass::DOKLAD.kOffset == kSessionProofOffset && wpass::DOKLAD.kWidth == kSessionProofSize);
static_assert(wpass::HESLO.kWidth == TStoredPasswordForm::kSize);

// A Kamenický text of the record, trimmed.
template <class F>
std::string stored_text(const ConstWPassFields& stored, const F& field) {
  return core::TrimSpaces(records::KamenickyToUtf8(stored.text(field)));
}

// Pads to three digits without counting the sign: 7 gives "007", -5 gives "-005", 1234 stays as it
// is. The value is widened before the sign is turned because the smallest 32-bit number has no
// positive counterpart in 32 bits.
std::string three_digits(std::int32_t v) {
  std::string s = std::to_string(v < 0 ? -static_cast<long long>(v) : v);
  if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

// Stores at most the characters the field holds, the rest of it zeroed.
template <class F>
void put_stored_text(WPassFields& stored, const F& field, std::string_view utf8) {
  // The field width includes the length byte, hence the minus one: a field of width 9 takes 8
  // characters. The cut is made on UTF-8 characters before the conversion, so an accented letter
  // is never split.
  stored.set(field, records::Utf8ToKamenicky(core::utf8_substr(utf8, 0, F::kWidth - 1)));
}

constexpr const char* kPasswordSection = "Password";

// Decodes pairs of digits in either case, "1f" giving 1 * 16 + 15 = 31. An odd length or one
// foreign character refuses the whole text. An empty text gives an empty vector, so the caller has
// to check the size itself.
std::optional<std::vector<std::uint8_t>> from_hex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(hex.size() / 2);
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]);
    const int lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

void wipe(std::string& s) {
  // The overwrite must come before clear(), which sets the size to 0 and would leave nothing to
  // overwrite. OPENSSL_cleanse is used because a plain fill of memory that is not read again may
  // be optimised away.
  OPENSSL_cleanse(s.data(), s.size());
  s.clear();
}

}  // namespace

// ---- the password settings --------------------------------------------------------

TPasswordSettings::~TPasswordSettings() { OPENSSL_cleanse(salt.data(), salt.size()); }

// The name is appended without a separator, so the folder text has to end with one.
std::string PasswordSettingsPath(const base::TParamSpust_obj& sp) {
  return sp.GetGlobalWinDir() + kPasswordSettingsFileName;
}

std::optional<TPasswordSettings> LoadPasswordSettings(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<TPasswordSettings> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  const std::string found = platform::resolve_path_case(path);
  struct stat st {};
  // lstat does not follow a symbolic link, so a link standing at this path fails the regular-file
  // test below even when its target is a proper settings file.
  if (::lstat(found.c_str(), &st) != 0) return fail("Nastavení hesel " + path + " neexistuje");
  if (!S_ISREG(st.st_mode)) return fail("Nastavení hesel " + path + " není obyčejný soubor");
  core::IniFile ini;
  if (!ini.Load(found)) return fail("Nastavení hesel " + path + " nelze přečíst");
  std::string hex = ini.ReadString(kPasswordSection, "Salt");
  std::optional<std::vector<std::uint8_t>> salt = from_hex(core::TrimSpaces(hex));
  wipe(hex);
  // Sixteen bytes are 32 hexadecimal digits; a text of 30 digits decodes to 15 bytes and is
  // refused. A missing salt ends here too, as it decodes to nothing.
  if (!salt || salt->size() < 16) return fail("Nastavení hesel " + path + " není v pořádku (Salt)");
  // The default 0 lies below the minimum, so a file without the key is refused and no work factor
  // is assumed in its place.
  const long iterations = ini.ReadInteger(kPasswordSection, "Iterations", 0);
  if (iterations < kMinPasswordIterations)
    return fail("Nastavení hesel " + path + " není v pořádku (Iterations)");
  TPasswordSettings settings;
  settings.salt = std::move(*salt);
  settings.iterations = iterations;
  return settings;
}

std::optional<TPasswordSettings> EnsurePasswordSettings(const std::string& path, std::string* error) {
  struct stat st {};
  const std::string found = platform::resolve_path_case(path);
  // Whatever stands at the path (even a damaged file) is never replaced: the
  // forms of every stored password depend on it.
  if (::lstat(found.c_str(), &st) == 0 || errno != ENOENT) return LoadPasswordSettings(path, error);
  // The salt is written as the hexadecimal text the token function returns, the same notation
  // from_hex reads back.
  std::string hex = platform::new_session_token();
  core::IniFile ini;
  ini.WriteString(kPasswordSection, "Salt", hex);
  ini.WriteInteger(kPasswordSection, "Iterations", kPasswordIterations);
  wipe(hex);
  const std::size_t slash = path.find_last_of('/');
  // The folder is made first because the atomic write needs a place to put the file. A path
  // without a slash names a file in the current folder and skips this step.
  if (slash != std::string::npos && !platform::create_data_folders(path.substr(0, slash), error))
    return std::nullopt;
  std::string why;
  std::string bytes = ini.ToBytes();
  const bool written =
      platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &why);
  wipe(bytes);
  if (!written) {
    if (error != nullptr) *error = "Nastavení hesel " + path + " nelze založit: " + why;
    return std::nullopt;
  }
  // The result is read back from the disk and not taken from memory, so a new file passes the same
  // checks as an old one and the caller gets what later log-ins will read.
  return LoadPasswordSettings(path, error);
}

// ---- the password form ----------------------------------------------------------

TStoredPasswordForm TStoredPasswordForm::Compute(std::string_view login, std::string_view password,
                                                 const TPasswordSettings& settings) {
  // The login takes part so that two users with one password get two forms;
  // the zero byte keeps "ab"+"c" apart from "a"+"bc".
  std::string input = core::TrimSpaces(login);
  // The login is trimmed but the password is taken as typed: " novak " and "novak" lead to one
  // form, while a blank after the password leads to another. Changing this order, the separator or
  // the trimming would invalidate the stored forms.
  input.push_back('\0');
  input.append(password);
  std::array<std::uint8_t, kSize - 1> digest{};
  // Salt, iteration count and hash all shape the result, so a form can only be compared with one
  // made under the same settings. Only the first 8 bytes are requested, the room left beside the
  // length byte.
  const int ok = PKCS5_PBKDF2_HMAC(input.data(), static_cast<int>(input.size()), settings.salt.data(),
                                   static_cast<int>(settings.salt.size()),
                                   static_cast<int>(settings.iterations), EVP_sha256(),
                                   static_cast<int>(digest.size()), digest.data());
  wipe(input);
  // A failure throws because the digest would otherwise still be zeros and could be stored or
  // compared as if it had been derived.
  if (ok != 1) throw std::runtime_error("PBKDF2 selhalo");
  TStoredPasswordForm form;
  // The length byte is 8 in a computed form, so IsEmpty is false for it and it can never equal a
  // form of zeros.
  form.bytes_[0] = static_cast<std::uint8_t>(digest.size());
  std::memcpy(form.bytes_.data() + 1, digest.data(), digest.size());
  OPENSSL_cleanse(digest.data(), digest.size());
  return form;
}

// A target shorter than 9 bytes gets only the leading ones; in a longer one the bytes after the
// ninth keep their content.
void TStoredPasswordForm::CopyTo(std::span<std::uint8_t> stored) const {
  for (std::size_t i = 0; i < kSize && i < stored.size(); ++i) stored[i] = bytes_[i];
}

// Bytes missing from a short source stay zero, so an empty span gives an empty form.
TStoredPasswordForm::TStoredPasswordForm(std::span<const std::uint8_t> stored) {
  for (std::size_t i = 0; i < kSize && i < stored.size(); ++i) bytes_[i] = stored[i];
}

TStoredPasswordForm::~TStoredPasswordForm() {
  // Do not leave the form lying in freed memory.
  volatile std::uint8_t* p = bytes_.data();
  // Writing through a volatile pointer keeps the compiler from dropping these stores as useless
  // just before the object's life ends.
  for (std::size_t i = 0; i < kSize; ++i) p[i] = 0;
}

bool TStoredPasswordForm::Matches(std::span<const std::uint8_t> other) const {
  if (other.size() != kSize) return false;
  std::uint8_t diff = 0;
  // Differences are gathered without leaving the loop early: equal bytes add 0, while 0x41 against
  // 0x43 adds 2, which no later byte can clear. Only the length, which is no secret, is answered
  // at once.
  for (std::size_t i = 0; i < kSize; ++i) diff |= static_cast<std::uint8_t>(bytes_[i] ^ other[i]);
  return diff == 0;
}

// ---- the record -----------------------------------------------------------------

TWPassRecord WPassRecordFromStored(std::span<const std::uint8_t> stored, std::int32_t n) {
  TWPassRecord r;
  // Too short an input gives the default record, which has type 0 and so counts as a free user.
  if (stored.size() < static_cast<std::size_t>(kWPassStoredSize)) return r;
  const ConstWPassFields f(stored);
  r.ID = f.i32(wpass::ID);
  r.UTyp = f.u8(wpass::UTYP);
  r.Login = stored_text(f, wpass::LOGIN);
  r.Heslo = TStoredPasswordForm(f.field_bytes(wpass::HESLO));
  r.First = stored_text(f, wpass::JMENO);
  r.Last = stored_text(f, wpass::PRIJMENI);
  r.Phone = stored_text(f, wpass::TELEFON);
  r.TypUc = f.u8(wpass::TYPUC);
  r.Email = stored_text(f, wpass::EMAIL);
  r.Titul = stored_text(f, wpass::TITUL);
  std::ranges::copy(f.field_bytes(wpass::DOKLAD), r.SessionProof.begin());
  // The stored count is a byte and may claim more than the field holds; a count of 200 is read as
  // 8, which keeps the loop inside the array.
  const std::size_t accounts = std::min<std::size_t>(f.u8(wpass::UCTYPOCET), kMaxOsAccounts);
  // Elements of the stored array are numbered from 1. Account numbers pass through a signed 32-bit
  // field, and the cast restores the large ones: 4294967294 is stored as -2 and comes back
  // unchanged.
  for (std::size_t i = 1; i <= accounts; ++i)
    r.OsAccounts.push_back(static_cast<std::uint32_t>(f.i32(wpass::UCTY, static_cast<int>(i))));
  r.Fpos = n;
  return r;
}

std::array<std::uint8_t, kWPassStoredSize> WPassStoredFromRecord(const TWPassRecord& r) {
  std::array<std::uint8_t, kWPassStoredSize> b{};
  WPassFields f(b);
  f.set(wpass::ID, r.ID);
  f.set(wpass::UTYP, r.UTyp);
  put_stored_text(f, wpass::LOGIN, r.Login);
  r.Heslo.CopyTo(f.writable_bytes(wpass::HESLO));
  put_stored_text(f, wpass::JMENO, r.First);
  put_stored_text(f, wpass::PRIJMENI, r.Last);
  put_stored_text(f, wpass::TELEFON, r.Phone);
  f.set(wpass::TYPUC, r.TypUc);
  put_stored_text(f, wpass::EMAIL, r.Email);
  put_stored_text(f, wpass::TITUL, r.Titul);
  // The proof is copied byte for byte in both directions. Leaving it out here would write zeros
  // over it, and saving a user's phone number would end her session.
  std::ranges::copy(r.SessionProof, f.writable_bytes(wpass::DOKLAD).begin());
  // The count written and the number of elements written come from the same limited value, so
  // accounts beyond the eighth are dropped and the count never points past them.
  const std::size_t accounts = std::min(r.OsAccounts.size(), kMaxOsAccounts);
  f.set(wpass::UCTYPOCET, static_cast<std::uint8_t>(accounts));
  for (std::size_t i = 0; i < accounts; ++i)
    f.set(wpass::UCTY, static_cast<int>(i + 1), static_cast<std::int32_t>(r.OsAccounts[i]));
  return b;
}

bool MapsOsAccount(const TWPassRecord& record, std::uint32_t account) {
  return std::ranges::find(record.OsAccounts, account) != record.OsAccounts.end();
}

bool MapOsAccount(TWPassRecord& record, std::uint32_t account) {
  // This test precedes the capacity test, so a full record still answers true for an account it
  // already maps, and no account is entered twice. Only the record in memory changes; it reaches
  // the file through WriteRecord.
  if (MapsOsAccount(record, account)) return true;
  if (record.OsAccounts.size() >= kMaxOsAccounts) return false;
  record.OsAccounts.push_back(account);
  return true;
}

bool Type_WPass_obj::GetItemByKey(std::string_view key_in, std::string& text, double& value) {
  text.clear();
  value = 0;
  // Keys are cut before the search, so a key that is too long is looked up by its leading
  // characters.
  const std::string key = core::utf8_substr(key_in, 0, records::kMaxItemKeyChars);
  struct Get : platform::ItemAnswer {
    const TWPassRecord& r;
  };
  // The lambdas capture nothing and can therefore stand in a constant table as plain function
  // pointers. "Ucetni" cuts the last name with its blank to 29 characters before adding the first
  // name, so a last name of 30 characters loses its final letter and the blank; "UctJP" does the
  // same with the first name at 21. Both end at 49 characters.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"ID",
       [](Get& g) {
         // The number is set by hand beside the text, so that ID 7 gives both 7 and "007".
         g.value = g.r.ID;
         return g.Text(three_digits(g.r.ID));
       }},
      {"UTyp", [](Get& g) { return g.Number(g.r.UTyp); }},
      {"TypUc", [](Get& g) { return g.Number(g.r.TypUc); }},
      {"Fpos", [](Get& g) { return g.Number(g.r.Fpos); }},
      {"Login", [](Get& g) { return g.Text(g.r.Login); }},
      {"First", [](Get& g) { return g.Text(g.r.First); }},
      {"Last", [](Get& g) { return g.Text(g.r.Last); }},
      {"Phone", [](Get& g) { return g.Text(g.r.Phone); }},
      {"Email", [](Get& g) { return g.Text(g.r.Email); }},
      {"Titul", [](Get& g) { return g.Text(g.r.Titul); }},
      {"Ucetni",
       [](Get& g) { return g.Text(core::utf8_substr(core::utf8_substr(g.r.Last + " ", 0, 29) + g.r.First, 0, 49)); }},
      {"UctJP",
       [](Get& g) { return g.Text(core::utf8_substr(core::utf8_substr(g.r.First + " ", 0, 21) + g.r.Last, 0, 49)); }},
  });
  if (const auto* item = kItems.Find(key)) {
    Get get{{text, value}, record_};
    (void)item->fn(get);
  }
  return true;
}

// ---- the stream -----------------------------------------------------------------

namespace {

// The users file is the administrator's account's alone: another account
// of the office reads it (to log in, to check a session) but cannot open it
// for writing.
base::TOpenSpec users_file_spec(const std::string& path) {
  const std::string real = platform::resolve_path_case(path);
  // Existence is tested first because a missing file also fails the write test and would then be
  // opened for reading only. A missing file goes on to the read-write mode instead.
  if (::access(real.c_str(), F_OK) == 0 && ::access(real.c_str(), W_OK) != 0) return base::TOpenSpec::ForRead(0);
  return base::TOpenSpec::ForSharedReadWrite(path, true);
}

}  // namespace

TWPassStream::TWPassStream(const std::string& path)
    : base::TFixedFileStream(path, users_file_spec(path), kWPassStoredSize) {
  // No label: the first 300 bytes are record 0, record i lies at byte 300 i.
  SetHeaderSize(kWPassStoredSize);
}

TWPassStream::~TWPassStream() = default;

int TWPassStream::ReadRecord(TWPassRecord& record, std::int32_t n, bool lock) {
  std::array<std::uint8_t, kWPassStoredSize> stored{};
  int code = 0;
  try {
    if (lock) {
      const base::TReadLockResult r = ReadRecordAndLock(stored, n);
      // On code 3 the caller's record is left untouched, since it is assigned only after a
      // successful read. With code 1 it is filled, but the lock belongs to somebody else, so it
      // must not be written back.
      if (r == base::TReadLockResult::NotRead) return 3;
      if (r == base::TReadLockResult::ReadButLocked) {
        code = 1;
        platform::show_message("Nelze \"zamknout\"", base::RecordHeldText(), 'I');
      }
    } else {
      // The index is widened before the multiplication so that the offset is computed in 64 bits;
      // index 2 starts at byte 600.
      ReadAt(stored.data(), kWPassStoredSize, static_cast<std::int64_t>(n) * kWPassStoredSize);
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    return 3;
  }
  record = WPassRecordFromStored(stored, n);
  return code;
}

bool TWPassStream::WriteRecord(const TWPassRecord& record) {
  const std::array<std::uint8_t, kWPassStoredSize> stored = WPassStoredFromRecord(record);
  try {
    // The target is the record's own Fpos, not its position in a list. A record built from scratch
    // has Fpos 0 and would land on the first user, so the index has to be set before saving.
    if (WriteRecordAndUnlock(stored, record.Fpos)) return true;
  } catch (const base::TCommonException& e) {
    e.Show();
  }
  return false;
}

// ---- the list -------------------------------------------------------------------

void SetWPassCurrentIndex(int index) { g_wpass_current_index = index; }

// The position is shared, so creating another list also resets it for lists that already exist.
TExtObjectListWPass::TExtObjectListWPass() { SetWPassCurrentIndex(-1); }
TExtObjectListWPass::~TExtObjectListWPass() = default;

core::LoadResult TExtObjectListWPass::Load(core::TItemFilter filter) {
  if (TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  // An open stream is used again, which lets DefaultNaplnData check the length on the same stream
  // first. A file name set afterwards takes effect only once CloseFile has let the old stream go.
  if (!stream_) {
    const std::string path = file_name_.empty() ? base::StartParams().GetUserLoginFilePath() : file_name_;
    stream_ = std::make_unique<TWPassStream>(path);
  }
  std::int32_t count = stream_->GetRecordCount();
  if (count > kMaxUsers) {
    platform::show_message("Interní chyba",
                           "Počet uživatelů systému přesáhl limit\r"
                           "Informujte co nejdříve naši firmu",
                           'E');
    // Loading goes on with the first 255 records after the message, so users further back in the
    // file cannot be found.
    count = kMaxUsers;
  }
  for (std::int32_t n = 0; n < count; ++n) {
    TWPassRecord record;
    // A record that cannot be read whole is left out, not added half-filled.
    if (stream_->ReadRecord(record, n, false) != 0) continue;
    auto item = std::make_unique<Type_WPass_obj>(std::move(record));
    // The filter gets the index in the file, and an empty filter accepts the record. Skipped
    // records close up in the list: if index 3 cannot be read, index 4 takes list position 3, and
    // only Fpos still tells where it belongs.
    if (!filter || filter(item.get(), n)) Add(std::move(item));
  }
  return core::LoadResult::Loaded;
}

// Returns the first match in list order, or nullptr when the index list does not exist or holds no
// such number. The pointer belongs to the list.
Type_WPass_obj* TExtObjectListWPass::FindById(std::int32_t id, int index_list) {
  core::TExtObjectList* list = GetIndexList(index_list);
  if (list == nullptr) return nullptr;
  for (int i = 0; i < list->Count(); ++i) {
    auto* r = dynamic_cast<Type_WPass_obj*>(list->Items(i));
    if (r != nullptr && r->Record().ID == id) return r;
  }
  return nullptr;
}

// Covers the whole list, free and inactive users included. LoginTexts walks it the same way, so
// equal positions in the two results name the same user.
std::vector<std::string> TExtObjectListWPass::IdTexts() {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i)
    if (auto* r = dynamic_cast<Type_WPass_obj*>(Items(i))) out.push_back(three_digits(r->Record().ID));
  return out;
}

bool TExtObjectListWPass::DefaultNaplnData() {
  // Callers refer to the index lists by the numbers 0 and 1, which come out right only when none
  // exists yet. The highest index is -1 for a list without any, hence the + 1 in the message.
  if (IndexListHighIndex() >= 0) {
    platform::show_message("Interní chyba",
                           "Funkce nebyla správně použita (DefaultNaplnData - " +
                               std::to_string(IndexListHighIndex() + 1) + " indexových seznamů)",
                           'E');
    return false;
  }
  // Opening the stream can throw as well as reading it, so both stand inside the block and a file
  // error ends as a message and false.
  try {
    if (!stream_) {
      const std::string path = file_name_.empty() ? base::StartParams().GetUserLoginFilePath() : file_name_;
      stream_ = std::make_unique<TWPassStream>(path);
    }
    // A cut file would lose its last user silently; nobody logs in on it.
    if (!stream_->CheckFileLength(std::filesystem::path(stream_->GetFileName()).filename().string()))
      return false;
    if (Load({}) != core::LoadResult::Loaded) return false;
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  // Only types 0 and 1 are left out; active users, administrators and any other type value count
  // as in use.
  const int in_use = CreateFilteredIndexList([](core::TObject* item, int) {
    const auto* r = dynamic_cast<const Type_WPass_obj*>(item);
    return r != nullptr && r->Record().UTyp != kUserFree && r->Record().UTyp != kUserInactive;
  });
  const int free_list = CreateFilteredIndexList([](core::TObject* item, int) {
    const auto* r = dynamic_cast<const Type_WPass_obj*>(item);
    return r != nullptr && r->Record().UTyp == kUserFree;
  });
  // The order of the two calls above decides the numbers, so swapping them would fail here and not
  // quietly offer free records for log-in.
  if (in_use != 0 || free_list != 1) {
    platform::show_message("Interní chyba",
                           "Funkce nebyla správně použita (DefaultNaplnData - " + std::to_string(in_use) +
                               ", " + std::to_string(free_list) + ")",
                           'E');
    return false;
  }
  return true;
}

Type_WPass_obj* TExtObjectListWPass::FindLoginRecord(std::string_view login, int index_list) {
  const std::string wanted = core::TrimSpaces(login);
  // Without this test an empty entry would match the first record whose login is blank.
  if (wanted.empty()) return nullptr;
  core::TExtObjectList* list = GetIndexList(index_list);
  if (list == nullptr) return nullptr;
  for (int i = 0; i < list->Count(); ++i) {
    auto* r = dynamic_cast<Type_WPass_obj*>(list->Items(i));
    if (r != nullptr && r->Record().Login == wanted) return r;
  }
  return nullptr;
}

std::string TExtObjectListWPass::FilePath() const {
  return file_name_.empty() ? base::StartParams().GetUserLoginFilePath() : file_name_;
}

std::string TExtObjectListWPass::PasswordSettingsFile() const {
  return settings_file_.empty() ? PasswordSettingsPath(base::StartParams()) : settings_file_;
}

TLoginCheck TExtObjectListWPass::CheckLoginAndPassword(std::string_view login, std::string_view password,
                                                       int index_list) {
  TLoginCheck result;
  std::string why;
  // The settings are read anew at each check. Without them no form can be derived, so this failure
  // has its own code and is not reported as a wrong password.
  const std::optional<TPasswordSettings> settings = LoadPasswordSettings(PasswordSettingsFile(), &why);
  if (!settings) {
    platform::show_message("Chyba", "Hesla nelze ověřit.\r" + why, 'E');
    result.failure = TLoginFailure::NoPasswordSettings;
    return result;
  }
  // The form is computed before the login is looked up, so an unknown login
  // takes as long to refuse as a wrong password.
  const TStoredPasswordForm form = TStoredPasswordForm::Compute(login, password, *settings);
  std::array<std::uint8_t, TStoredPasswordForm::kSize> bytes{};
  form.CopyTo(bytes);
  Type_WPass_obj* record = FindLoginRecord(login, index_list);
  // A user working from another account of hers keeps her own change of
  // the password beside the users file.
  const bool matches = record != nullptr && EffectivePasswordForm(FilePath(), record->Record()).Matches(bytes);
  // The copy is wiped before the first return that follows, so each outcome below leaves without
  // it.
  OPENSSL_cleanse(bytes.data(), bytes.size());
  if (record == nullptr) {
    // With index list 0 an inactive user ends here as well, because that list does not contain
    // him.
    result.failure = TLoginFailure::LoginNotFound;
    return result;
  }
  if (!matches) {
    // The record pointer stays null on a wrong password; the number and names are handed over as
    // copies, so a caller testing only the pointer cannot take this for a success.
    result.failure = TLoginFailure::WrongPassword;
    result.id = record->Record().ID;
    result.login = record->Record().Login;
    result.first = record->Record().First;
    result.last = record->Record().Last;
    return result;
  }
  // The pointer leads into the list and is valid only as long as the list keeps the record.
  result.record = record;
  return result;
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
// The variable exists for its initialiser, which registers at program start how to reset the
// position and how to test that it is reset. Both functions must agree on -1.
[[maybe_unused]] const bool kWPassStateRegistered = platform::register_process_state(
    "the password list position", [] { g_wpass_current_index = -1; }, [] { return g_wpass_current_index == -1; });
}  // namespace
}  // namespace pel::params
