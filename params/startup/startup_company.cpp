/*
 * Swaps the global company parameters in and out for the start-up. Reading a file's facts installs
 * a temporary object and then puts the previous one back, so the check leaves the caller's
 * parameters as they were.
 */
#include "params/startup/startup_company.h"

#include <exception>
#include <memory>
#include <string>

#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/group_users.h"
#include "records/calendar/RocKal.h"
#include "records/logs/log_record_io.h"

namespace pel::params::startup_detail {

namespace {

// Installs parameters for the length of a call and puts the previous ones back.
class ScopedCompanyParams {
 public:
  explicit ScopedCompanyParams(std::unique_ptr<TParam> params)
      : previous_(SetCompanyParams(std::move(params))) {}
  // Runs when an exception unwinds too, so a getter that throws still leaves the previous
  // parameters installed.
  ~ScopedCompanyParams() { SetCompanyParams(std::move(previous_)); }
  ScopedCompanyParams(const ScopedCompanyParams&) = delete;
  ScopedCompanyParams& operator=(const ScopedCompanyParams&) = delete;

 private:
  std::unique_ptr<TParam> previous_;
};

}  // namespace

void EnsureGlobalParam() {
  // Parameters already installed are kept, so a repeated call changes nothing.
  if (CompanyParamsOrNull() == nullptr) SetCompanyParams(TParam::Create());
}

void FreeGlobalParam() { ResetCompanyParams(); }

ParamFileFacts ReadParamFileFacts(const std::string& path) {
  // Create runs before the swap: if it throws, nothing has been installed.
  ScopedCompanyParams installed(TParam::Create(path));
  TParam& p = CompanyParams();
  return ParamFileFacts{p.GetYear(), p.GetMonth(), p.IsStateOut()};
}

void InstallStartupHooks() {
  records::logs::SetApplicationKindNameSource(TaskNameOf);
  InstallGroupUserDirectory();
}

}  // namespace pel::params::startup_detail
