/*
 * Keeps the mail form's settings in a compact binary file per user and reads the mail module's
 * separate INI settings. A single table, kItems, drives both encoding and decoding, so the two
 * directions share one item order. TEmailSettingsStore works around it in sequence: Load reads the
 * user's own file or the shared one, Take or KeepRefreshToken changes the record, and Finish
 * decides whether to write it back. The bytes seen at Load are remembered, so Finish can tell that
 * the file has changed in the meantime.
 */
#include "services/mail/MailSettings.h"

#include "core/archive/signatures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "core/archive/digests.h"
#include "core/codepages/code_pages.h"
#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "platform/bytes/le_stream.h"
#include "platform/files/shared_file.h"

namespace pel::services::mail {
namespace {

// Both flag kinds are stored alike, as the text "-1" or "0". They differ in reading: an empty
// OptionalFlag is false, while an empty Flag makes the file invalid.
enum class Kind { Text, Protected, Flag, OptionalFlag, Int32 };

// One row per item of the file, in file order.
struct Item {
  // The kind decides which of the three member pointers is used; the other two are null and must
  // not be followed.
  Kind kind;
  std::string TEmailSettings::*text = nullptr;
  bool TEmailSettings::*flag = nullptr;
  std::int32_t TEmailSettings::*number = nullptr;
};
constexpr Item MailSettingsT(std::string TEmailSettings::*m) { return {Kind::Text, m, nullptr, nullptr}; }
constexpr Item P(std::string TEmailSettings::*m) { return {Kind::Protected, m, nullptr, nullptr}; }
constexpr Item F(bool TEmailSettings::*m) { return {Kind::Flag, nullptr, m, nullptr}; }
constexpr Item O(bool TEmailSettings::*m) { return {Kind::OptionalFlag, nullptr, m, nullptr}; }
constexpr Item N(std::int32_t TEmailSettings::*m) { return {Kind::Int32, nullptr, nullptr, m}; }

using S = TEmailSettings;
// The order of the rows is the file format, so moving or removing one makes existing files
// unreadable. New rows belong at the end and must not be of kind Flag, because older files stop
// before them. The array accepts too few rows without an error and fills up with Text rows whose
// member pointer is null, so kEmailSettingsItems has to match.
constexpr std::array<Item, kEmailSettingsItems> kItems = {
    MailSettingsT(&S::SmtpServer),         MailSettingsT(&S::SmtpPort),      MailSettingsT(&S::UserName),         P(&S::Password),
    MailSettingsT(&S::ReceiptTo),          MailSettingsT(&S::CopyTo),        F(&S::Reconnect),        MailSettingsT(&S::BatchSize),
    MailSettingsT(&S::LogTo),              N(&S::Reserved),      F(&S::UseSsl),           MailSettingsT(&S::AttachmentFolder),
    N(&S::AttachmentNaming),   MailSettingsT(&S::AltSenderAddress), MailSettingsT(&S::AltSenderName), MailSettingsT(&S::InternalDomain),
    O(&S::AlwaysRequireLogin), O(&S::PdfEmbedFonts), O(&S::PdfAsImage),       O(&S::SignAttachment),
    O(&S::UseOAuth),           N(&S::OAuthProvider), MailSettingsT(&S::TokenAccount),     MailSettingsT(&S::ClientId),
    P(&S::ClientSecret),       P(&S::RefreshToken),  MailSettingsT(&S::UserAuthority),
};

// Stores a two-byte little-endian length and then the text in Windows-1250: "AB" becomes 02 00 41
// 42. The length counts converted bytes, so "č" counts as one although it takes two in UTF-8. More
// than 65535 bytes throws, and WriteEmailSettingsFile turns that into an error text.
void put_text(std::string& out, const std::string& utf8) {
  const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, utf8);
  if (bytes.size() > 0xFFFF) throw std::length_error("text too long");
  platform::le::append_u16(out, static_cast<std::uint16_t>(bytes.size()));
  out += bytes;
}

// The value is trimmed first, and an empty one is stored as an empty text without enciphering. The
// key and the last argument must stay the same as in unprotect.
std::string protect(const std::string& value) {
  const std::string trimmed = core::TrimSpaces(value);
  if (trimmed.empty()) return {};
  return core::Encrypt3DesText(trimmed, core::GetCipherSettings().container_key, 2);
}

std::string unprotect(const std::string& stored) {
  std::string plain = core::Decrypt3DesText(stored, core::GetCipherSettings().container_key, 2);
  // An older version kept the value in the clear; deciphering that gives
  // nothing, and the value is taken as it stands.
  return plain.empty() ? stored : plain;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// -1 / non-zero numbers / True are true, 0 / False false; nullopt otherwise.
std::optional<bool> parse_flag(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  if (lower(t) == "true") return true;
  if (lower(t) == "false") return false;
  if (t.empty()) return std::nullopt;
  // One leading sign is skipped and the rest must be digits: "-1" is true, "00" is false, "-" and
  // "1a" give nullopt. No number is built, so a long row of digits cannot overflow.
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  bool nonzero = false;
  for (; i < t.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
    nonzero = nonzero || t[i] != '0';
  }
  return nonzero;
}

// The items one after another; an item missing at the end of the file (one
// an older version did not write) keeps its default.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : r_(bytes) {}
  [[nodiscard]] bool at_end() const { return r_.left() == 0; }
  // nullopt: the count or the bytes run past the end of the file.
  std::optional<std::string> text() {
    // Exactly at the end of the file the item is missing and reads as empty. A single byte left
    // over is not the end, but a broken count, and gives nullopt.
    if (at_end()) return std::string();
    const std::size_t n = r_.u16();
    const auto raw = r_.bytes(n);
    // One check after both reads covers a cut-off length as well as cut-off bytes.
    if (!r_.ok()) return std::nullopt;
    return core::ToUtf8(core::CodeTable::Windows1250, std::string(raw.begin(), raw.end()));
  }
  std::optional<std::int32_t> int32(std::int32_t keep) {
    if (at_end()) return keep;
    const std::int32_t v = r_.i32();
    if (!r_.ok()) return std::nullopt;
    return v;
  }

 private:
  platform::le::Reader r_;
};

// False means the file could not be opened or read. An empty file succeeds with empty bytes.
bool read_file(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

// The name is appended directly, so set_dir must end with a separator: "/set/" and user 5 give
// "/set/5_SetForm.dat".
std::string EmailSettingsPath(const std::string& set_dir, long user_id) {
  return set_dir + std::to_string(user_id) + "_SetForm.dat";
}
std::string SharedEmailSettingsPath(const std::string& set_dir) { return set_dir + "SetForm.dat"; }

std::string EncodeEmailSettings(const TEmailSettings& s) {
  std::string out;
  for (const Item& item : kItems) {
    switch (item.kind) {
      case Kind::Text: put_text(out, s.*item.text); break;
      case Kind::Protected: put_text(out, protect(s.*item.text)); break;
      case Kind::Flag:
      case Kind::OptionalFlag: put_text(out, s.*item.flag ? "-1" : "0"); break;
      case Kind::Int32: platform::le::append_i32(out, s.*item.number); break;
    }
  }
  return out;
}

// Fills s item by item, so after a failure it holds the items read so far, and items_read tells
// how many. Texts missing at the end become empty, numbers 0 and optional flags false. A missing
// Flag fails, so a file must reach at least its eleventh item, UseSsl; an empty file stops at
// Reconnect with items_read 6.
DecodeResult DecodeEmailSettings(const std::string& bytes, TEmailSettings& s) {
  Reader r(bytes);
  DecodeResult result;
  for (const Item& item : kItems) {
    if (item.kind == Kind::Int32) {
      const auto v = r.int32(0);
      if (!v) return {false, result.items_read};
      s.*item.number = *v;
    } else {
      const auto text = r.text();
      if (!text) return {false, result.items_read};
      switch (item.kind) {
        case Kind::Text: s.*item.text = *text; break;
        case Kind::Protected: s.*item.text = unprotect(*text); break;
        case Kind::Flag:
        case Kind::OptionalFlag: {
          const auto flag = parse_flag(*text);
          if (flag) {
            s.*item.flag = *flag;
          } else if (item.kind == Kind::OptionalFlag && core::TrimSpaces(*text).empty()) {
            s.*item.flag = false;
          } else {
            return {false, result.items_read};
          }
          break;
        }
        // Numbers are handled before the switch; this case only completes the list of kinds.
        case Kind::Int32: break;
      }
    }
    ++result.items_read;
  }
  if (core::TrimSpaces(s.AttachmentFolder).empty()) s.AttachmentFolder = kDefaultAttachmentFolder;
  return result;
}

bool WriteEmailSettingsFile(const std::string& path, const TEmailSettings& settings, std::string* error) {
  std::string bytes;
  try {
    // Encoding comes before any access to the file, so a text that is too long leaves the stored
    // settings as they were.
    bytes = EncodeEmailSettings(settings);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  // A new file starts as owner-only; the whole-file write keeps that mode
  // and never widens it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) ::close(fd);
  ::chmod(path.c_str(), 0600);
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error);
}

TEmailSettingsStore::TEmailSettingsStore(std::string set_dir, long user_id)
    : set_dir_(std::move(set_dir)), path_(EmailSettingsPath(set_dir_, user_id)) {}

// Having neither an own nor a shared file is no error: the record keeps its defaults and the
// result is true.
bool TEmailSettingsStore::Load() {
  std::error_code ec;
  std::filesystem::create_directories(set_dir_, ec);
  record_ = TEmailSettings{};
  load_failed_ = false;
  std::string own;
  // Only the user's own file is remembered, even if the shared one supplies the values, because
  // Finish writes to the own path. nullopt stands for a file that could not be read, as distinct
  // from an empty one.
  read_bytes_ = read_file(path_, own) ? std::optional<std::string>(own) : std::nullopt;
  std::string from = path_;
  // The shared file steps in only if the own one does not exist. An own file that exists but
  // cannot be read is a failure.
  if (!std::filesystem::exists(from, ec)) from = SharedEmailSettingsPath(set_dir_);
  if (!std::filesystem::exists(from, ec)) return true;
  std::string bytes;
  if (!read_file(from, bytes) || !DecodeEmailSettings(bytes, record_).ok) {
    // The record may be half filled at this point; the mark keeps Finish from writing it when
    // nothing was taken.
    load_failed_ = true;
    error_ = kSettingsReadError;
    return false;
  }
  return true;
}

void TEmailSettingsStore::Take(const TEmailSettings& values) {
  record_ = values;
  // From here on Finish writes the record even if the file has changed since Load.
  taken_ = true;
}

void TEmailSettingsStore::KeepRefreshToken(const std::string& token) {
  record_.RefreshToken = token;
  taken_ = true;
}

// Without taken values a failed load writes nothing, so the unreadable file stays as it is, and
// that counts as success. Otherwise the file is written if values were taken or if it is unchanged
// since Load.
bool TEmailSettingsStore::Finish() {
  if (load_failed_ && !taken_) return true;
  if (!taken_) {
    // Nothing saved here: a file another window of the user saved since
    // this one read it is theirs to keep.
    std::string now;
    const std::optional<std::string> current = read_file(path_, now) ? std::optional<std::string>(now) : std::nullopt;
    // With no own file then or now both sides are nullopt and equal, so the first Finish creates
    // the user's file from the shared settings or the defaults.
    if (current != read_bytes_) return true;
  }
  std::string why;
  if (!WriteEmailSettingsFile(path_, record_, &why)) {
    error_ = kSettingsWriteError;
    return false;
  }
  return true;
}

TMailModuleSettings LoadMailModuleSettings(const std::string& set_dir) {
  TMailModuleSettings s;
  core::IniFile ini;
  // A missing INI file is not reported; the defaults are returned.
  if (!ini.Load(set_dir + kMailModuleSettingsFile)) return s;
  std::string digest = core::TrimSpaces(ini.ReadString("Mail", "TestModePassPhraseSha256"));
  const bool hex64 = digest.size() == 64 && std::all_of(digest.begin(), digest.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
  if (hex64) {
    // OpensTestMode compares the digests as plain text, so the letter case has to be made uniform
    // here. Anything but 64 hexadecimal digits is not taken over.
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    s.test_mode_digest = digest;
  }
  s.google_client_id = core::TrimSpaces(ini.ReadString("Mail", "GoogleClientId"));
  s.google_client_secret = core::TrimSpaces(ini.ReadString("Mail", "GoogleClientSecret"));
  return s;
}

bool OpensTestMode(const TMailModuleSettings& settings, const std::string& entered) {
  // Only an entry of exactly nine letters a to z gets as far as hashing, and without a configured
  // digest no entry opens the test mode.
  const bool nine_lower_case_letters =
      entered.size() == 9 && std::all_of(entered.begin(), entered.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return nine_lower_case_letters && !settings.test_mode_digest.empty() &&
         core::Sha256HexOfBytes(entered) == settings.test_mode_digest;
}

}  // namespace pel::services::mail
