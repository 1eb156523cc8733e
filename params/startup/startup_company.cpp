#include "params/startup/startup_company.h"

#include <exception>
#include <memory>
#include <string>

#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/StartupParams.h"
#include "params/users/U_Uziv.h"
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
  ~ScopedCompanyParams() { SetCompanyParams(std::move(previous_)); }
  ScopedCompanyParams(const ScopedCompanyParams&) = delete;
  ScopedCompanyParams& operator=(const ScopedCompanyParams&) = delete;

 private:
  std::unique_ptr<TParam> previous_;
};

}  // namespace

void EnsureGlobalParam() {
  if (CompanyParamsOrNull() == nullptr) SetCompanyParams(TParam::Create());
}

void FreeGlobalParam() { ResetCompanyParams(); }

ParamFileFacts ReadParamFileFacts(const std::string& path) {
  ScopedCompanyParams installed(TParam::Create(path));
  TParam& p = CompanyParams();
  return ParamFileFacts{p.GetYear(), p.GetMonth(), p.IsStateOut()};
}

void InstallStartupHooks() {
  records::logs::SetApplicationKindNameSource(TaskNameOf);
  InstallGroupUserDirectory();
}

}  // namespace pel::params::startup_detail

namespace pel::params {

bool PripNaplnParamPocPracDniADalsi() {
  TParam& p = CompanyParams();
  if (p.ItemInteger("P099") != 0 && p.ItemInteger("P305") != 0) return true;
  const int month = p.GetMonth();
  const int year = p.GetYear();
  // Month 13 (the annual close) has no days of its own to count.
  if (month == 0 || year == 0 || month > 12) return true;

  if (p.ReadRecord(true) != TReadLockResult::Read) {
    p.Unlock();
    core::InformOk("Info",
                   "Nelze zamknout parametry pro naplnění údaje \"MesPocPracDni\"\rParametry musí mít právě "
                   "někdo \"zamknuty\"\rZkuste úlohu spustit za chvíli");
    return false;
  }
  bool filled = false;
  try {
    if (!p.SetItemByKey("P305", std::to_string(core::DaysInMonthOfYear(year, month))) || !p.WriteRecord(false))
      throw std::runtime_error("P305");
    const auto calendar = records::TRocKalData_obj::Create(kProcessingYear, false);
    if (!p.SetItemByKey("P099", std::to_string(calendar->WeekdaysInMonth(month))) || !p.WriteRecord(false))
      throw std::runtime_error("P099");
    filled = true;
  } catch (const std::exception&) {
    core::InformOk("Info",
                   "BUĎ nelze pracovat se souborem ročních kalendářů\rNEBO nelze uložit do paramerů údaj "
                   "\"MesPocPracDni\"\rZkuste úlohu spustit za chvíli nebo informujte naši firmu");
  }
  p.Unlock();
  return filled;
}

}  // namespace pel::params
