/*
 * Has a separate program sign bytes by way of files in a private work folder. SignTextWithSigner
 * names the three files by one time stamp, writes the input, lets RunOutsideSigner start the
 * program and wait, then judges the result by which file can be read. Failure to start is also
 * reported through the error file, so the caller has one path for both kinds of failure.
 * MakeOutsideSign binds the settings and the sink into a callable.
 */
#include "clients/security/outside_signer.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "clients/security/secret_box.h"
#include "core/files/file_utils.h"

extern char** environ;

namespace pel::clients::security {
namespace {

constexpr long long kDaysFrom1899To1970 = 25569;
constexpr const char* kCannotStart = "Nelze spustit knihovnu pro podpis.";

bool ReadWhole(const std::filesystem::path& path, std::string& bytes) {
  return core::ReadFileBytes(path.string(), bytes);
}

void Remove(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace

std::string SignerTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const long long utc_ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  // tm_gmtoff is the local offset from UTC in seconds. Midnight on 1 January 1970 in a zone one
  // hour ahead gives -3600000 + 3600000 = 0, and the result is 25569 days in milliseconds,
  // 2209161600000.
  const long long local_ms = utc_ms + static_cast<long long>(local.tm_gmtoff) * 1000;
  return std::to_string(local_ms + kDaysFrom1899To1970 * 86400000LL);
}

void RunOutsideSigner(const std::string& program, const std::string& serial, const std::filesystem::path& input,
                      const std::filesystem::path& output, const std::filesystem::path& error_file) {
  std::error_code ec;
  if (program.empty() || !std::filesystem::is_regular_file(program, ec)) {
    (void)WriteOwnerOnlyFile(error_file, kCannotStart);
    return;
  }
  std::vector<std::string> args{program, serial, input.string(), output.string(), error_file.string()};
  // posix_spawn wants writable char pointers ended by a null. They point into args, which must not
  // change or go away before the call.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    (void)WriteOwnerOnlyFile(error_file, kCannotStart);
    return;
  }
  int status = 0;
  // A signal can interrupt the wait, so it is repeated. Returning early would let the caller look
  // for the output before the program has finished.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

std::optional<std::string> SignTextWithSigner(std::string_view bytes, const Certificate& cert,
                                              const OutsideSignerSettings& settings, const MessageSink& sink) {
  auto fail = [&](const std::string& text) -> std::optional<std::string> {
    if (sink) sink('E', text);
    return std::nullopt;
  };
  const std::string serial = cert.SerialNumber();
  std::string why;
  if (!EnsureOwnerOnlyFolder(settings.work_folder, &why)) return fail("Chyba při podepisování dokumentu - " + why);
  const std::string stamp = SignerTimestamp();
  const std::filesystem::path input = settings.work_folder / ("Vs" + stamp);
  const std::filesystem::path output = settings.work_folder / ("Vys" + stamp);
  const std::filesystem::path error_file = settings.work_folder / ("Es" + stamp);
  // Leftovers must go first, because an old output file would be taken for a new signature.
  for (const auto& f : {input, output, error_file}) Remove(f);
  if (!WriteOwnerOnlyFile(input, bytes)) return std::nullopt;
  RunOutsideSigner(settings.program, serial, input, output, error_file);
  std::optional<std::string> result;
  std::string text;
  // A readable output wins even when the program also wrote an error file.
  if (ReadWhole(output, text)) {
    result = std::move(text);
  } else if (ReadWhole(error_file, text)) {
    fail("Chyba při podepisování dokumentu - " + text);
  } else {
    fail("Chyba při podepisování dokumentu.");
  }
  for (const auto& f : {input, output, error_file}) Remove(f);
  return result;
}

OutsideSign MakeOutsideSign(OutsideSignerSettings settings, MessageSink sink) {
  return [settings = std::move(settings), sink = std::move(sink)](std::string_view bytes, const Certificate& cert) {
    return SignTextWithSigner(bytes, cert, settings, sink);
  };
}

bool CopyFileNoOverwrite(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::error_code ec;
  // symlink_status does not follow links, so a link pointing nowhere also counts as an existing
  // target.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) return false;
  return std::filesystem::copy_file(source, target, std::filesystem::copy_options::none, ec) && !ec;
}

}  // namespace pel::clients::security
