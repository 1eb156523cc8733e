#include "accounting/engine/run_start.h"

#include <array>
#include <filesystem>

#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_protocol.h"
#include "core/app/message_box.h"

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
  std::error_code ec;
  for (const char* name : kData) std::filesystem::remove(std::filesystem::path(data_dir) / name, ec);
  for (const char* name : kReports) std::filesystem::remove(std::filesystem::path(report_dir) / name, ec);
}

void RunAccountingSteps(const std::function<void()>& steps, MessageLines& messages) {
  try {
    steps();
  } catch (...) {
    messages.Add(std::string(kRunAbortedText), LineStyle::Error);
    throw;
  }
  messages.Add(std::string(kRunFinishedText), LineStyle::Info);
}

}  // namespace pel::accounting
