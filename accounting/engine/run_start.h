#pragma once
// The start and the end of an accounting run: a month that has not been
// computed is refused, the work files and reports of an earlier run are
// removed, and the run's steps end with the finishing line in its window.

#include <functional>
#include <string>
#include <string_view>

namespace pel::accounting {

class MessageLines;

inline constexpr std::string_view kRunFinishedText = "Účetní výstup ukončen.";

// False, after the "Nebyl proveden výpočet mezd !!!" warning, when the
// month's computation is not done (the parameters are not in state OUT).
bool CheckMonthComputed(bool state_out);

// Removes the work files of the period data folder and the sheets and the
// protocol of the period report folder that an earlier run left, with the
// temporary files of their writes that a killed run left beside them (the
// caller holds the period's lock, so no other run writes them now).
void DeleteAccountingWorkFiles(const std::string& data_dir, const std::string& report_dir);

// A run's mark "MZ_UCET.JRN" in the period data folder, made before the
// earlier run's files go and removed when the run has ended: the work files
// and sheets of a run killed part way are a mix of old, new and missing
// ones, and the next run says so (kInterruptedRunText) before it makes them
// again.
inline constexpr std::string_view kRunMarkName = "MZ_UCET.JRN";
inline constexpr std::string_view kInterruptedRunText =
    "Předchozí tvorba účetních souborů byla přerušena - její neúplné pracovní soubory a sestavy se vytvářejí znovu.";
class AccountingRunMark {
 public:
  // Marks the run; `interrupted` tells whether an earlier run's mark was
  // there.
  explicit AccountingRunMark(std::string data_dir);
  ~AccountingRunMark();
  AccountingRunMark(const AccountingRunMark&) = delete;
  AccountingRunMark& operator=(const AccountingRunMark&) = delete;
  [[nodiscard]] bool interrupted() const { return interrupted_; }
  [[nodiscard]] bool marked() const { return marked_; }

 private:
  std::string path_;
  bool interrupted_ = false;
  bool marked_ = false;
};

// Runs the steps: success ends with "Účetní výstup ukončen.", anything that
// ends the run with "Ukončeno...účetní výstup neproveden." in red, and the
// error passes on.
void RunAccountingSteps(const std::function<void()>& steps, MessageLines& messages);

}  // namespace pel::accounting
