#include "payrolldata/newmonth/CleanFolders.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/safe_transaction.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::payrolldata {

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kInformationLine = 6;

std::string TwoDigits(int month) { return (month < 10 ? "0" : "") + std::to_string(month); }

// The company year folder as it really lies; empty without start parameters.
fs::path CompanyYear() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return {};
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(sp->GetCompanyYearDir()), ec);
  return ec ? fs::path() : p;
}

// A folder that may be removed: no symbolic link itself, and where its
// parent really lies (links resolved) it stays inside the company year.
bool MayRemove(const fs::path& folder, const fs::path& year) {
  std::error_code ec;
  if (year.empty() || fs::is_symlink(fs::symlink_status(folder, ec))) return false;
  const fs::path parent = fs::weakly_canonical(folder.parent_path(), ec);
  if (ec) return false;
  const fs::path real = parent / folder.filename();
  auto [y, r] = std::mismatch(year.begin(), year.end(), real.begin(), real.end());
  return y == year.end() && r != real.end();
}

bool Remove(const fs::path& folder) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(folder, ec))) return true;
  if (!MayRemove(folder, CompanyYear())) return false;
  bool safe = false;
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::string temp = sp ? sp->GetFallbackTempDir() : std::string("/tmp/");
  return core::SmazAdresar(folder.string() + "/", false, safe, temp) && !fs::exists(folder, ec);
}

void Report(bool report, std::string& message, const std::string& text) {
  if (!report) return;
  if (!message.empty()) {
    core::InformOk(message, text);
  } else {
    message = text;
  }
}

// Every folder "MM_????????_????????" directly in base.
bool CleanMonthFolders(const std::string& base, int month, bool report, std::string& message) {
  const std::string prefix = TwoDigits(month) + "_";
  bool ok = true;
  std::error_code ec;
  std::vector<fs::path> matches;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == 20 && name.compare(0, 3, prefix) == 0 && name[11] == '_' &&
        (it->is_directory(ec) || it->is_symlink(ec)))
      matches.push_back(it->path());
  }
  for (const fs::path& p : matches) ok = Remove(p) && ok;
  if (!ok)
    Report(report, message,
           "Nepodařilo se promazat/vyčistit složku/složky typu: " + base + TwoDigits(month) + "_????????_????????");
  return ok;
}

const base::TParamSpust_obj* Start() { return base::StartParamsOrNull(); }

}  // namespace

bool CleanAccountingFolder(bool report, std::string& message) {
  if (!Start()) return false;
  const std::string folder = Start()->GetAccountingRootDir();
  fs::path p(folder);
  if (p.filename().empty()) p = p.parent_path();
  if (Remove(p)) return true;
  Report(report, message, "Nepodařilo se promazat/vyčistit složku: " + folder);
  return false;
}

bool CleanPayrollMonthFolders(int month, bool report, std::string& message) {
  return Start() && CleanMonthFolders(Start()->GetCompanyPayrollDir(false), month, report, message);
}
bool CleanBankMonthFolders(int month, bool report, std::string& message) {
  return Start() && CleanMonthFolders(Start()->GetModuleDir(3), month, report, message);
}
bool CleanFundMonthFolders(int month, bool report, std::string& message) {
  return Start() && CleanMonthFolders(Start()->GetModuleDir(5), month, report, message);
}

bool CleanMonthTemporaryFolders(int month, core::TExtInfotext& window) {
  bool ok = true;
  for (auto* cleaner : {&CleanPayrollMonthFolders, &CleanBankMonthFolders, &CleanFundMonthFolders}) {
    std::string message;
    if (!cleaner(month, true, message)) {
      ok = false;
      window.AddLine(message, kInformationLine);
    }
  }
  return ok;
}

bool CleanTemporaryFolders(int last_month, core::TExtInfotext& window, bool accounting_only) {
  std::string message;
  bool ok = CleanAccountingFolder(true, message);
  if (!ok) window.AddLine(message, kInformationLine);
  if (accounting_only) return ok;
  for (int month = 1; month <= last_month; ++month) ok = CleanMonthTemporaryFolders(month, window) && ok;
  return ok;
}

}  // namespace pel::payrolldata
