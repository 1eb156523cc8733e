#pragma once
// Passwords the clients must keep (of the .pfx files, the proxy, the local
// store) are written protected, never in clear: AES-256-GCM under a key
// that lies in a file of its own owner only (0600, in a 0700 folder) outside
// the company folder every user shares. The settings file may then be read
// by anybody who sees the company; the passwords in it are not.
//
// A protected value is "KVS1:" followed by the Base64 of a 12-byte nonce,
// the cipher text and the 16-byte tag. The key name the value is stored
// under is bound to it (additional data), so that a value copied under
// another key does not open. A stored value without the prefix is a plain
// value an earlier version left; it is read as it stands and the caller
// writes it back protected.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pel::clients::security {

inline constexpr std::string_view kProtectedPrefix = "KVS1:";

// $XDG_CONFIG_HOME/kovra/secret.key, else ~/.config/kovra/secret.key.
[[nodiscard]] std::filesystem::path DefaultSecretKeyFile();

class SecretBox {
 public:
  explicit SecretBox(std::filesystem::path key_file = DefaultSecretKeyFile());

  [[nodiscard]] static bool IsProtected(std::string_view stored);

  // The protected form of the value; the key is made on first use. An
  // empty value stays empty (there is nothing to hide). nullopt, with the
  // reason, when the key file cannot be had.
  [[nodiscard]] std::optional<std::string> Protect(std::string_view plain, std::string_view label,
                                                   std::string* error = nullptr);
  // The value as the caller uses it: a plain stored value as it stands, a
  // protected one opened. nullopt, with the reason, when it does not open
  // (another key, another label, damaged) or the key file is missing or
  // open to others.
  [[nodiscard]] std::optional<std::string> Reveal(std::string_view stored, std::string_view label,
                                                  std::string* error = nullptr);

  [[nodiscard]] const std::filesystem::path& key_file() const { return key_file_; }

 private:
  bool LoadKey(bool create, std::string* error);

  std::filesystem::path key_file_;
  std::string key_;
};

// Makes the folder (and its parents) when missing and holds it to its owner
// alone: a folder of this account, no symbolic link, mode 0700 (a wider
// mode of an own folder is narrowed). False, with the reason, otherwise.
[[nodiscard]] bool EnsureOwnerOnlyFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// Writes the bytes into a new file of the owner alone (0600) in place of
// any old one; false, with the reason, on failure.
[[nodiscard]] bool WriteOwnerOnlyFile(const std::filesystem::path& path, std::string_view bytes,
                                      std::string* error = nullptr);

}  // namespace pel::clients::security
