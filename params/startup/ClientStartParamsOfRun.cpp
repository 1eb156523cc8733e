#include "params/startup/ClientStartParamsOfRun.h"

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"

namespace pel::params {

namespace {
// Kovralink's program family.
constexpr int kSubmissionClientModule = 16;
}  // namespace

core::ClientStartParams ClientStartParamsOfRun() {
  core::ClientStartParams c;
  const base::TParamSpust_obj* found = base::StartParamsOrNull();
  if (found == nullptr) return c;
  const base::TParamSpust_obj& sp = *found;
  c.drive_letter = sp.GetDriveLetter();
  c.company_number = sp.GetCompanyNumber();
  c.month = sp.GetMonth();
  c.state = sp.GetState();
  c.run_mode = sp.GetRunMode();
  c.year = sp.GetYear();
  c.program_root = sp.GetProgramRoot();
  if (Type_Uziv_obj* user = LoggedInUser(); user && user->LoginRecord()) c.user_id = user->LoginRecord()->Record().ID;
  c.submission_client_exe_dir = sp.GetModuleWinDir(kSubmissionClientModule);
  c.submission_client_dir = sp.GetSubmissionClientDir(false);
  c.sick_leave_client_exe_dir = sp.GetSickLeaveClientProgramDir();
  c.sick_leave_client_dir = sp.GetSickLeaveClientDir();
  c.sick_leave_log_dir = sp.GetDzdpnDir();
  c.sftp_client_exe_path = sp.GetSftpClientExePath();
  return c;
}

bool SendFileToSubmissionClientOfRun(const std::string& path) {
  return core::SendFileToSubmissionClient(ClientStartParamsOfRun(), path);
}

std::string CompanyExportDirOfRun() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start != nullptr ? start->GetCompanyExportDir() : std::string();
}

}  // namespace pel::params
