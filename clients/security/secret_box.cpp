/*
 * Keeps passwords sealed under a random key stored in a file that only its owner may access.
 * Protect and Reveal both get the key through LoadKey, which holds it in key_ after the first
 * success and creates the file only on behalf of Protect. A sealed value is a fixed prefix
 * followed by Base64, and the prefix is how Reveal tells it from plain text. The folder and file
 * helpers return false on failure and fill the error text when the caller passed a place for it.
 */
#include "clients/security/secret_box.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/archive/sealed_box.h"
#include "core/files/base64.h"

namespace pel::clients::security {
namespace {

constexpr std::size_t kKeyBytes = 32;

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::filesystem::path DefaultSecretKeyFile() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // An empty variable counts as unset. Without XDG_CONFIG_HOME the path is built from HOME, and
  // without both it becomes /.config/kovra/secret.key.
  if (xdg && *xdg) return std::filesystem::path(xdg) / "kovra" / "secret.key";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/") / ".config" / "kovra" / "secret.key";
}

bool EnsureOwnerOnlyFolder(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) {
    if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
    // EEXIST is accepted because another process may create the folder after the check above. The
    // tests below then apply to that folder as well.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      return Fail(error, "Nelze vytvořit adresář " + folder.string() + ": " + std::strerror(errno));
  }
  struct stat st{};
  // lstat looks at the entry itself, so a symbolic link is refused as not being a folder even when
  // it points to one.
  if (::lstat(folder.c_str(), &st) != 0)
    return Fail(error, "Nelze číst adresář " + folder.string() + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return Fail(error, folder.string() + " není adresář");
  if (st.st_uid != ::geteuid()) return Fail(error, "Adresář " + folder.string() + " patří jinému uživateli");
  // The mask 077 covers the group and other bits: 0755 leaves 055 and is narrowed to 0700, while
  // 0700 leaves 0 and is not touched.
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
    return Fail(error, "Nelze omezit práva adresáře " + folder.string());
  return true;
}

bool WriteOwnerOnlyFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // The new content goes into a file beside the target and is renamed over it, so readers find
  // either the old file or the complete new one. The process id keeps two processes from sharing a
  // temporary name.
  const std::filesystem::path temp = path.string() + ".tmp" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(error, "Nelze zapsat " + path.string() + ": " + std::strerror(errno));
  std::size_t done = 0;
  // write may take only part of the bytes, so the loop goes on from where it stopped, and a call
  // interrupted by a signal is repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return Fail(error, "Nelze zapsat " + path.string());
    }
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so the target name is not given to content that has not reached the
  // disk.
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return Fail(error, "Nelze zapsat " + path.string());
  }
  return true;
}

SecretBox::SecretBox(std::filesystem::path key_file) : key_file_(std::move(key_file)) {}

bool SecretBox::IsProtected(std::string_view stored) { return stored.starts_with(kProtectedPrefix); }

bool SecretBox::LoadKey(bool create, std::string* error) {
  if (key_.size() == kKeyBytes) return true;
  const int fd = ::open(key_file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // Only a missing file leads to a new key. After any other error the file may still hold the
    // key of existing passwords, so nothing is created.
    if (errno != ENOENT || !create)
      return Fail(error, "Klíč hesel " + key_file_.string() + " nelze otevřít");
    if (!EnsureOwnerOnlyFolder(key_file_.parent_path(), error)) return false;
    std::string key(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1)
      return Fail(error, "Nelze vytvořit klíč hesel");
    // O_EXCL makes creation fail if the file has appeared meanwhile, so a key that another run
    // already uses is never overwritten.
    const int out = ::open(key_file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
      // Another run made it in the meantime: use that one.
      if (errno == EEXIST) return LoadKey(false, error);
      return Fail(error, "Klíč hesel " + key_file_.string() + " nelze vytvořit");
    }
    const bool written = ::write(out, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(out) == 0;
    ::close(out);
    if (!written) {
      ::unlink(key_file_.c_str());
      return Fail(error, "Klíč hesel " + key_file_.string() + " nelze zapsat");
    }
    key_ = std::move(key);
    return true;
  }
  struct stat st{};
  const bool stat_ok = ::fstat(fd, &st) == 0;
  // Checked on the open descriptor, so the file tested is the file read. Mode 0640 leaves 040
  // under the mask and is refused, while 0600 and 0400 pass.
  if (!stat_ok || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    ::close(fd);
    return Fail(error, "Klíč hesel " + key_file_.string() + " smí číst jen jeho vlastník (práva 0600)");
  }
  // One byte more than a key is requested, so a file that is too long shows up: 33 bytes read is
  // as wrong as 31.
  std::string key(kKeyBytes + 1, '\0');
  const ssize_t n = ::read(fd, key.data(), key.size());
  ::close(fd);
  if (n != static_cast<ssize_t>(kKeyBytes)) return Fail(error, "Klíč hesel " + key_file_.string() + " je poškozený");
  key.resize(kKeyBytes);
  key_ = std::move(key);
  return true;
}

std::optional<std::string> SecretBox::Protect(std::string_view plain, std::string_view label, std::string* error) {
  // An empty password stays an empty string, and no key file is created for it.
  if (plain.empty()) return std::string{};
  if (!LoadKey(true, error)) return std::nullopt;
  const std::optional<std::string> sealed = core::SealAes256Gcm(key_, plain, label);
  if (!sealed) {
    Fail(error, "Nelze zašifrovat heslo");
    return std::nullopt;
  }
  return std::string(kProtectedPrefix) + core::EncodeBase64Standard(*sealed);
}

std::optional<std::string> SecretBox::Reveal(std::string_view stored, std::string_view label, std::string* error) {
  // A value without the prefix is returned unchanged, so passwords stored as plain text still work
  // and need no key.
  if (!IsProtected(stored)) return std::string(stored);
  const std::optional<std::string> sealed = core::DecodeBase64Strict(stored.substr(kProtectedPrefix.size()));
  // Anything shorter than a nonce and a tag together cannot be a sealed value, so it is refused
  // before the key is loaded.
  if (!sealed || sealed->size() < core::kSealNonceBytes + core::kSealTagBytes) {
    Fail(error, "Uložené heslo je poškozené");
    return std::nullopt;
  }
  // No key is created here, since a fresh random one could not open a value sealed earlier.
  if (!LoadKey(false, error)) return std::nullopt;
  std::optional<std::string> plain = core::OpenAes256Gcm(key_, *sealed, label);
  if (!plain) {
    Fail(error, "Uložené heslo nelze otevřít (jiný klíč hesel nebo poškozená hodnota)");
    return std::nullopt;
  }
  return plain;
}

}  // namespace pel::clients::security
