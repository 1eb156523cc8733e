/*
 * Carries a period file from its temporary name to its final one, with the questions and the
 * progress bar around it. TDiscardOnExit holds the temporary path; once the file is complete and
 * flushed with SyncFileToDisk, ReplaceEditedByBuilt removes the edited copy, renames the file and
 * clears the path, so that the destructor has nothing to remove. A run that ends earlier loses its
 * temporary file there. PutEmployerAndFiller stands apart and fills controls from the company
 * parameters and the logged-in user.
 */
#include "reports/frame/FileBuildParts.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "platform/files/folder_lock.h"

namespace pel::reports {

TDiscardOnExit::~TDiscardOnExit() {
  if (!path.empty()) (void)core::RemoveFileForce(path);
}

TScopedProgressBar::TScopedProgressBar(const std::string& caption, std::int32_t count) {
  core::ShowObject().AddBar(bar_);
  core::ShowObject().SetWindowAndBarText(bar_, caption);
  core::ShowObject().SetBarRange(bar_, 0, count);
}

TScopedProgressBar::~TScopedProgressBar() {
  if (bar_) core::ShowObject().RemoveBar(bar_);
}

bool KeepEditedFile(const std::string& edited) {
  std::error_code ec;
  // An error while looking counts as "no such file" and lets the build go on without a question.
  if (!std::filesystem::exists(edited, ec)) return false;
  const int answer = core::InformYesNo("Vytvořit znovu?",
                                       "Soubor jste již vytvořili a provedli v něm změny\r"
                                       "Chcete jej vytvořit znovu?\r"
                                       "{Při této akci přijdete o všechny změny, které jste do formulářů provedli}",
                                       false);
  if (answer == core::mrYes) return false;
  core::InformOk("Info", "V tomto případě tedy zobrazujeme vámi poeditovaný soubor");
  return true;
}

bool ReplaceEditedByBuilt(TDiscardOnExit& built, const std::string& generated, const std::string& edited) {
  // The edits are dropped only now that their replacement is complete.
  if (!core::RemoveFileForce(edited)) {
    core::InformOk("Chyba", "Nepodařilo se smazat soubor\r" + edited);
    return false;
  }
  std::error_code ec;
  // On POSIX the rename replaces an existing `generated` in one step, so no half-written file
  // appears under that name; both paths must lie on the same file system.
  std::filesystem::rename(built.path, generated, ec);
  if (ec) {
    core::InformOk("Chyba", "Nepodařilo se smazat soubor\r" + generated);
    return false;
  }
  built.path.clear();
  (void)platform::sync_folder(std::filesystem::path(generated).parent_path().string());
  return true;
}

bool SyncFileToDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // fsync does not reach data still held in a stream's own buffer, so the writer has to flush or
  // close its stream first.
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void ShowProtocolWithErrorFilter(const core::TExtInfotext& protocol, const std::string& caption) {
  if (protocol.Count() == 0) return;
  core::TProtocolWindowSettings settings;
  settings.caption = caption;
  settings.show_error_filter = true;
  (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
}

void PutEmployerAndFiller(const std::function<void(const char* control, const std::string& text)>& put) {
  {
    // The inner block closes the parameters, if this scope opened them, before the user is read.
    const TCompanyParamsScope company;
    params::TParam& param = params::CompanyParams();
    put("e_ParamPodnNazev", CompanyParameterText("P001"));
    put("e_ParamUliceCisloDomu", param.GetAddressStreetLine());
    put("e_ParamPscObec", param.GetAddressTownLine());
    put("e_ParamDIC", CompanyParameterText("P029"));
  }
  if (params::Type_Uziv_obj* user = params::LoggedInUser(); user && user->LoginRecord()) {
    put("e_UcetniJmeno", user->ItemText("First"));
    put("e_UcetniPrijmeni", user->ItemText("Last"));
    put("e_UcetniTelefon", user->ItemText("Phone"));
  }
}

}  // namespace pel::reports
