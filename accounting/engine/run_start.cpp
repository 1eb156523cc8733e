/*
 * Guards and frames an accounting run: it refuses an uncomputed month, clears earlier output,
 * marks the run in progress and reports how its steps ended. The mark must be constructed before
 * the old files are deleted and outlive the steps, since its destructor removes it.
 */
#include "accounting/engine/run_start.h"

#include <array>
#include <filesystem>

#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_protocol.h"
#include "core/app/message_box.h"
#include "base/start/ActionJournal.h"

namespace pel::accounting {

bool CheckMonthComputed(bool state_out) {
  if (state_out) return true;
  core::ShowInfoBox(std::string(kMonthNotComputedText), 'W');
  return false;
}

void DeleteAccountingWorkFiles(const std::string& data_dir, const std::string& report_dir) {
  static constexpr std::array<const char*, 5> kData = {"MZ_UCETD.DTA", "MZ_UCETH.DTA", "MZ_UCETM.DTA",
                                                       "MZ_UCETS.DTA", "MZ_UCEMK.DTA"};
  static constexpr std::array<const char*, 4> kReports = {"MZ_UCETH.SES", "MZ_UCETM.SES", "MZ_UCETS.SES",
                                                          "MZ_UCERR.SES"};
  // With an error code remove does not throw, so a missing file does not stop the others from
  // being removed.
  std::error_code ec;
  const auto remove = [&ec](const std::filesystem::path& path) {
    base::RemoveLeftoverCopies(path.string());
    std::filesystem::remove(path, ec);
  };
  for (const char* name : kData) remove(std::filesystem::path(data_dir) / name);
  for (const char* name : kReports) remove(std::filesystem::path(report_dir) / name);
}

AccountingRunMark::AccountingRunMark(std::string data_dir)
    : path_((std::filesystem::path(data_dir) / kRunMarkName).string()) {
  base::RemoveLeftoverCopies(path_);
  std::error_code ec;
  // Must come before the write below, which creates this very file.
  interrupted_ = std::filesystem::exists(path_, ec);
  base::TActionJournal journal;
  journal.Set("action", "accounting");
  // A mark that cannot be written is no reason to refuse the run: only the
  // next run's word about a killed one is lost.
  marked_ = base::WriteActionJournal(path_, journal);
}

// Also runs when an exception unwinds the run; only a killed process leaves the mark behind.
AccountingRunMark::~AccountingRunMark() {
  if (marked_ || interrupted_) (void)base::RemoveActionJournal(path_);
}

void RunAccountingSteps(const std::function<void()>& steps, MessageLines& messages) {
  try {
    steps();
  } catch (...) {
    messages.Add(std::string(kRunAbortedText), LineStyle::Error);
    // Rethrows the same exception, so the finishing line is not reached.
    throw;
  }
  messages.Add(std::string(kRunFinishedText), LineStyle::Info);
}

}  // namespace pel::accounting
