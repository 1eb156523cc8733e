#pragma once
// The parts a run that builds a period file under a temporary name shares:
// the temporary file removed when the run does not get as far as renaming
// it, the progress bar of the run, the file's bytes on the disk before the
// rename, the run's protocol with its error filter, and the question
// before a file the user edited is built again.

#include <cstdint>
#include <functional>
#include <string>

#include "core/protocol/ExtInfotext.h"
#include "reports/frame/ReportFrame.h"

namespace pel::core {
class TProgresPanel;
}

namespace pel::reports {

// Removes `path` when it goes out of scope, unless the path was cleared.
struct TDiscardOnExit {
  std::string path;
  ~TDiscardOnExit();
};

class TScopedProgressBar {
 public:
  TScopedProgressBar(const std::string& caption, std::int32_t count);
  ~TScopedProgressBar();
  TScopedProgressBar(const TScopedProgressBar&) = delete;
  TScopedProgressBar& operator=(const TScopedProgressBar&) = delete;
  [[nodiscard]] core::TProgresPanel* Bar() const { return bar_; }

 private:
  core::TProgresPanel* bar_ = nullptr;
};

// The company parameters while a scope reads them: opened when missing,
// and closed at its end when the scope opened them.
struct TCompanyParamsScope {
  TReportCompanyParams params;
  TCompanyParamsScope() { params.Ensure(); }
  ~TCompanyParamsScope() { params.Free(); }
  TCompanyParamsScope(const TCompanyParamsScope&) = delete;
  TCompanyParamsScope& operator=(const TCompanyParamsScope&) = delete;
};

// Asked before a file is built again where the user's edited copy stands
// (`edited`): true when the user keeps the edited copy (and is told it is
// what is shown), false when there is none or it is to be built anew.
[[nodiscard]] bool KeepEditedFile(const std::string& edited);
// Once the file `built` names is complete: removes the user's edited copy
// and renames the built file to `generated` (kept from removal then);
// false, the user told which file failed, when either step fails.
[[nodiscard]] bool ReplaceEditedByBuilt(TDiscardOnExit& built, const std::string& generated, const std::string& edited);

// False when the file cannot be opened or flushed to the disk.
[[nodiscard]] bool SyncFileToDisk(const std::string& path);

// Shows a protocol that holds lines, with its error filter.
void ShowProtocolWithErrorFilter(const core::TExtInfotext& protocol, const std::string& caption);

// The employer and the user who fills a confirmation in, put through `put`
// into the controls the confirmation editors name: the company's name
// ("P001"), street and town lines and tax number ("P029") into
// e_ParamPodnNazev, e_ParamUliceCisloDomu, e_ParamPscObec and e_ParamDIC;
// the logged-in user's first name, surname and phone, when one is logged
// in with his login record, into e_UcetniJmeno, e_UcetniPrijmeni and
// e_UcetniTelefon.
void PutEmployerAndFiller(const std::function<void(const char* control, const std::string& text)>& put);

}  // namespace pel::reports
