#include "params/users/login_records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/screen/screen_helpers.h"
#include "base/start/ActionJournal.h"
#include "platform/files/installation_file.h"
#include "platform/session/session_token.h"

namespace pel::params {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNameDigits = 16;
constexpr std::size_t kMaxFileBytes = 256;
using FormBytes = std::array<std::uint8_t, TStoredPasswordForm::kSize>;

FormBytes bytes_of(const TStoredPasswordForm& form) {
  FormBytes b{};
  form.CopyTo(b);
  return b;
}

std::string id_prefix(std::int32_t id) {
  std::string t = std::to_string(id);
  return std::string(t.size() < 3 ? 3 - t.size() : 0, '0') + t + "_";
}

// "<ID>_<16 hexadecimal digits>.PWD" of the user.
bool change_file_of(const std::string& name, std::int32_t id) {
  const std::string prefix = id_prefix(id);
  if (name.size() != prefix.size() + kNameDigits + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - 4, 4, ".PWD") != 0)
    return false;
  for (std::size_t i = prefix.size(); i < prefix.size() + kNameDigits; ++i)
    if (std::isxdigit(static_cast<unsigned char>(name[i])) == 0) return false;
  return true;
}

// A folder of the installation in which nobody can replace another's file.
bool folder_trusted(const std::string& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != 0 && st.st_uid != platform::installation_account()) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

struct Change {
  FormBytes replaced{}, form{};
  long long written = 0;
};

// The change a file of the folder holds, whoever wrote it; nothing for a
// link, a file others may write, or one cut short or damaged.
std::optional<Change> read_change(const std::string& path, uid_t* owner) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string text(kMaxFileBytes + 1, '\0');
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
    n = ::pread(fd, text.data(), text.size(), 0);
  ::close(fd);
  if (n <= 0 || static_cast<std::size_t>(n) > kMaxFileBytes) return std::nullopt;
  text.resize(static_cast<std::size_t>(n));
  // The closing line end: a file cut after the time's last digit is damaged.
  if (text.back() != '\n') return std::nullopt;
  const std::vector<std::string> lines = core::SplitAtChar(text, U'\n');
  if (lines.size() != 3) return std::nullopt;
  const std::vector<std::uint8_t> replaced = base::HexBytes(lines[0]), form = base::HexBytes(lines[1]);
  if (replaced.size() != TStoredPasswordForm::kSize || form.size() != TStoredPasswordForm::kSize)
    return std::nullopt;
  Change c;
  std::copy(replaced.begin(), replaced.end(), c.replaced.begin());
  std::copy(form.begin(), form.end(), c.form.begin());
  char* end = nullptr;
  c.written = std::strtoll(lines[2].c_str(), &end, 10);
  if (end == lines[2].c_str() || *end != '\0' || c.written <= 0) return std::nullopt;
  if (owner != nullptr) *owner = st.st_uid;
  return c;
}

// The change a file holds when it is honoured for the record.
std::optional<Change> honoured_change(const std::string& path, const TWPassRecord& record) {
  uid_t owner = 0;
  std::optional<Change> c = read_change(path, &owner);
  if (!c || !MapsOsAccount(record, static_cast<std::uint32_t>(owner))) return std::nullopt;
  // A change made over another password than the record's now is spent.
  if (!record.Heslo.Matches(c->replaced)) return std::nullopt;
  return c;
}

// What a write of this account left unfinished (killed before its rename)
// once no write can still be under way: the temporaries of the user.
bool stale_temporary(const fs::path& path, std::int32_t id) {
  const std::string name = path.filename().string();
  const std::string prefix = "." + id_prefix(id);
  if (name.compare(0, prefix.size(), prefix) != 0 || name.find(".PWD.tmp") == std::string::npos) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  return std::time(nullptr) - st.st_mtime > 60;
}

}  // namespace

std::string OwnPasswordFolder(const std::string& users_file) {
  return fs::path(users_file).parent_path().string() + "/" + kOwnPasswordFolderName + "/";
}

bool EnsureOwnPasswordFolder(const std::string& users_file) {
  std::string folder = OwnPasswordFolder(users_file);
  folder.pop_back();
  std::error_code ec;
  fs::create_directory(folder, ec);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 01777 && ::chmod(folder.c_str(), 01777) != 0) return false;
  return folder_trusted(folder);
}

TStoredPasswordForm EffectivePasswordForm(const std::string& users_file, const TWPassRecord& record) {
  std::string folder = OwnPasswordFolder(users_file);
  folder.pop_back();
  if (record.ID <= 0 || !folder_trusted(folder)) return record.Heslo;
  std::optional<Change> newest;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!change_file_of(it->path().filename().string(), record.ID)) continue;
    const std::optional<Change> c = honoured_change(it->path().string(), record);
    if (c && (!newest || c->written > newest->written)) newest = c;
  }
  return newest ? TStoredPasswordForm(newest->form) : record.Heslo;
}

bool WriteOwnPasswordChange(const std::string& users_file, const TWPassRecord& record,
                            const TStoredPasswordForm& form, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (!MapsOsAccount(record, static_cast<std::uint32_t>(::geteuid())))
    return fail("Uživatel není přiřazen účtu počítače, pod kterým program běží - přiřazení provede administrátor.");
  std::string folder = OwnPasswordFolder(users_file);
  if (!folder_trusted(folder.substr(0, folder.size() - 1)))
    return fail("Heslo nelze změnit: složku " + folder +
                " nezaložil administrátor nebo v ní mohou soubory nahradit i jiné účty počítače.");
  const FormBytes replaced = bytes_of(record.Heslo), wanted = bytes_of(form);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const long long written_at = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  const std::string text = base::HexText(replaced.data(), replaced.size()) + "\n" +
                           base::HexText(wanted.data(), wanted.size()) + "\n" + std::to_string(written_at) + "\n";
  const std::string name = id_prefix(record.ID) + platform::new_session_token().substr(0, kNameDigits) + ".PWD";
  std::string temporary = folder + "." + name + ".tmpXXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return fail("Heslo nelze změnit: do složky " + folder + " nelze zapisovat.");
  const bool written = ::fchmod(fd, 0644) == 0 &&
                       ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                       ::fsync(fd) == 0;
  ::close(fd);
  std::error_code ec;
  if (!written || (fs::rename(temporary, folder + name, ec), ec)) {
    fs::remove(temporary, ec);
    return fail("Heslo nelze změnit: do složky " + folder + " nelze zapisovat.");
  }
  // This account's earlier changes of the user are spent; a change written
  // at the same time by another program of the account is spent only when
  // older, so that of two changes at once the later one stands.
  std::vector<fs::path> spent;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string other = it->path().filename().string();
    if (stale_temporary(it->path(), record.ID)) {
      spent.push_back(it->path());
      continue;
    }
    struct stat st {};
    if (other == name || !change_file_of(other, record.ID) || ::lstat(it->path().c_str(), &st) != 0 ||
        st.st_uid != ::geteuid())
      continue;
    const std::optional<Change> earlier = read_change(it->path().string(), nullptr);
    if (!earlier || earlier->written < written_at) spent.push_back(it->path());
  }
  for (const fs::path& p : spent) fs::remove(p, ec);
  return true;
}

}  // namespace pel::params
