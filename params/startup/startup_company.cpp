#include "params/startup/startup_company.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/app/app_helpers.h"
#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "params/startup/StartupParams.h"
#include "params/users/U_Uziv.h"
#include "records/calendar/RocKal.h"
#include "records/logs/U_FirmaLog.h"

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

std::int32_t CompanyIdOf(TParam& p) { return p.ItemInteger("P002"); }

std::uint8_t DivisionOf(TParam& p) {
  std::string text;
  double value = 0;
  if (!p.GetItemByKey("p065", text, value) || value < 0 || value > 255) return 0;
  return static_cast<std::uint8_t>(value);
}

// Runs fn on the loaded company parameters, or on parameters read for the
// call from the period's file; nullopt when there are none.
template <typename Fn>
auto WithPeriodParams(Fn fn) -> std::optional<decltype(fn(std::declval<TParam&>()))> {
  if (TParam* loaded = CompanyParamsOrNull()) return fn(*loaded);
  const TParamSpust_obj* sp = StartParamsOrNull();
  if (sp == nullptr || !FileReallyExists(sp->GetParamFilePath(), true)) return std::nullopt;
  std::unique_ptr<TParam> temporary = TParam::Create(sp->GetParamFilePath());
  return fn(*temporary);
}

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
  TUserCompanyHooks users;
  users.company_for_task = [](int) -> std::optional<TRightsCompany> {
    return WithPeriodParams([](TParam& p) { return TRightsCompany{CompanyIdOf(p), DivisionOf(p)}; });
  };
  users.payroll_after_computation = []() -> std::optional<bool> {
    return WithPeriodParams([](TParam& p) { return p.IsStateOut(); });
  };
  SetUserCompanyHooks(std::move(users));

  records::TCompanyLogSources log;
  log.user = []() -> std::optional<records::TCompanyLogUser> {
    const Type_Uziv_obj* user = LoggedInUser();
    if (user == nullptr || user->LoginRecord() == nullptr) return std::nullopt;
    const TWPassRecord& r = user->LoginRecord()->Record();
    return records::TCompanyLogUser{r.ID, user->Task(), r.Login, r.Last, r.First};
  };
  log.company = []() -> std::optional<records::TCompanyLogCompany> {
    TParam* p = CompanyParamsOrNull();
    if (p == nullptr) return std::nullopt;
    return records::TCompanyLogCompany{CompanyIdOf(*p), p->GetPeriod()};
  };
  records::SetCompanyLogSources(std::move(log));

  const auto user_id = []() -> std::int32_t {
    const Type_Uziv_obj* user = LoggedInUser();
    return user && user->LoginRecord() ? user->LoginRecord()->Record().ID : 0;
  };
  (void)core::SetCurrentUserIdHook(user_id);
  SetLoggedInUserIdHook(user_id);
  SetLoggedInUserItemsHook([]() -> std::optional<LoggedInUserItems> {
    const Type_Uziv_obj* user = LoggedInUser();
    if (user == nullptr || user->LoginRecord() == nullptr) return std::nullopt;
    const TWPassRecord& r = user->LoginRecord()->Record();
    return LoggedInUserItems{r.First, r.Last, r.Titul, r.Phone, r.Email, r.Login};
  });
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
