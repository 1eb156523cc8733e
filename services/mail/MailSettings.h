#pragma once
// The mail settings of one user of the suite: the SMTP server and its
// log-in, the OAuth 2 sign-in, the copy, receipt and log addresses, the
// sender's alternative address and name, the internal protected domain and
// the form of the attachments. Kept in a binary file of length-prefixed
// Windows-1250 texts; the password, the client secret and the refresh token
// are stored enciphered under the installation's container key.
//
// The file holds secrets, so it is created readable by its owner only.

#include <cstdint>
#include <optional>
#include <string>

namespace pel::services::mail {

struct TEmailSettings {
  std::string SmtpServer;
  std::string SmtpPort = "25";
  std::string UserName;
  std::string Password;
  bool Reconnect = false;
  bool UseSsl = false;
  bool AlwaysRequireLogin = false;
  std::string BatchSize = "0";
  std::string CopyTo;
  std::string LogTo;
  std::string ReceiptTo;
  std::string AttachmentFolder = "c:\\Prilohy\\";
  std::int32_t AttachmentNaming = 0;  // 0 Období_IdZam, 1 Období_OsobníČíslo, 2 Idzam, 3 OsobníČíslo
  std::string AltSenderAddress;
  std::string AltSenderName;
  std::string InternalDomain;
  bool PdfEmbedFonts = false;
  bool PdfAsImage = false;
  bool SignAttachment = false;
  bool UseOAuth = false;
  std::int32_t OAuthProvider = 0;  // 0 Google Gmail, 1 Microsoft Outlook
  std::string TokenAccount;
  std::string ClientId;
  std::string ClientSecret;
  std::string RefreshToken;
  std::string UserAuthority;
  std::int32_t Reserved = 0;  // kept as read

  bool operator==(const TEmailSettings&) const = default;
};

// The number of items of the file, and of the older files written before
// the OAuth sign-in and the attachment options existed.
inline constexpr int kEmailSettingsItems = 27;
inline constexpr int kOlderEmailSettingsItems = 16;

inline constexpr const char* kSettingsReadError = "Chyba při načítání nastavovacích parametrů !!!";
inline constexpr const char* kSettingsWriteError = "Chyba při ukládání nastavovacích parametrů !!!";
inline constexpr const char* kDefaultAttachmentFolder = "C:\\Prilohy\\";

// The per-user file of the settings folder: the user's numeric ID (0 when
// nobody is logged in) + "_SetForm.dat"; and the shared file read when the
// user has none yet.
[[nodiscard]] std::string EmailSettingsPath(const std::string& set_dir, long user_id);
[[nodiscard]] std::string SharedEmailSettingsPath(const std::string& set_dir);

// The 27 items as the file holds them.
[[nodiscard]] std::string EncodeEmailSettings(const TEmailSettings& settings);

// Reads the items into `settings`, which keeps what was read before a
// failure (a truncated text, a flag 7 or 11 that is not a flag). Missing
// items at the end of the file read as empty texts and 0.
struct DecodeResult {
  bool ok = true;
  int items_read = 0;
};
DecodeResult DecodeEmailSettings(const std::string& bytes, TEmailSettings& settings);

// The settings window's record and its file. The file is read once when the
// store is made and written once when it is finished.
class TEmailSettingsStore {
 public:
  // `set_dir` is the mail module's settings folder (created when missing).
  TEmailSettingsStore(std::string set_dir, long user_id);

  // Reading: the per-user file, else the shared one, else the defaults.
  // False (and `Record` as far as it was read) after a failure.
  bool Load();
  [[nodiscard]] bool LoadFailed() const { return load_failed_; }

  // "Uložit": the controls' values become the record.
  void Take(const TEmailSettings& values);
  // A new refresh token reported by the sign-in is kept like a saved value.
  void KeepRefreshToken(const std::string& token);

  // Writing, when the window goes away. After a failed read nothing is
  // written unless the user saved since: the half-read record would destroy
  // the settings in the file. Nor when the user did not save and the file
  // changed since it was read (another window saved). False on a write
  // failure.
  bool Finish();

  [[nodiscard]] const TEmailSettings& Record() const { return record_; }
  [[nodiscard]] const std::string& FilePath() const { return path_; }
  [[nodiscard]] const std::string& LastError() const { return error_; }

 private:
  std::string set_dir_;
  std::string path_;
  TEmailSettings record_;
  bool load_failed_ = false;
  bool taken_ = false;
  std::optional<std::string> read_bytes_;  // the user's own file as read; none when missing
  std::string error_;
};

// Writes the file as a whole (through a temporary file and a rename), the
// new file readable by its owner only. False and `error` on failure.
[[nodiscard]] bool WriteEmailSettingsFile(const std::string& path, const TEmailSettings& settings,
                                          std::string* error = nullptr);

// ---- the mail module's own settings ----------------------------------------------

// "Mail.ini" of the mail module's settings folder, section "Mail", written
// by whoever installs the module; none of it has a built-in value:
//   TestModePassPhraseSha256
//                       the SHA-256 digest (64 hexadecimal digits) of what
//                       opens the settings window's test mode: nine
//                       lower-case letters. Only the digest is kept, so the
//                       file never holds the phrase itself.
//   GoogleClientId, GoogleClientSecret
//                       the installation's client for a Google sign-in,
//                       used where the user's settings leave it empty
inline constexpr const char* kMailModuleSettingsFile = "Mail.ini";

struct TMailModuleSettings {
  std::string test_mode_digest;  // upper-case hex; empty: the test mode cannot be switched on
  std::string google_client_id;
  std::string google_client_secret;
};

// A missing or unreadable file gives the empty settings.
[[nodiscard]] TMailModuleSettings LoadMailModuleSettings(const std::string& set_dir);

// True when `entered` is nine lower-case letters whose digest the settings
// hold.
[[nodiscard]] bool OpensTestMode(const TMailModuleSettings& settings, const std::string& entered);

}  // namespace pel::services::mail
