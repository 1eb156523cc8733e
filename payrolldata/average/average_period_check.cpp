#include "payrolldata/average/average_period_check.h"

#include <filesystem>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

using core::TYPOBDOBI;

namespace {

int averagePeriodCheckKey(TYPOBDOBI p) { return p.ROK * 100 + p.MES; }

TYPOBDOBI month_before(TYPOBDOBI p) {
  return p.MES <= 1 ? TYPOBDOBI{12, static_cast<std::uint16_t>(p.ROK - 1)}
                    : TYPOBDOBI{static_cast<std::uint8_t>(p.MES - 1), p.ROK};
}

void tell(const std::string& caption, const std::string& text, char kind) {
  platform::dialog_host().show_message(platform::Message{caption, text, kind, platform::MessageStyle::InformForm});
}

bool fail(std::string& code, const char* value) {
  code = value;
  return false;
}

}  // namespace

AveragePeriodCompany CurrentAveragePeriodCompany() {
  AveragePeriodCompany c;
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    c.current = p->GetPeriod();
    c.state_out = p->IsStateOut();
    c.month_computed = p->IsParamP024Set();
  }
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    std::error_code ec;
    c.previous_year_wage_list =
        std::filesystem::is_regular_file(platform::resolve_path_case(sp->GetWageListFilePath(true)), ec);
  }
  return c;
}

bool PrepareAverageVariables(TExtObjectListNazMPol* items, bool adjust, bool strict, TYPOBDOBI& from,
                             TYPOBDOBI& to, bool announce, std::string& code,
                             std::unique_ptr<Type_PromProVypPrumerZaObdobi_obj>& definition,
                             const AveragePeriodCompany& company, const PeriodRangeResolver& resolve) {
  code.clear();
  if (!items) {
    tell("Interní chyba",
         "Nelze použít naplnění proměnných pro výpočet průměru - kontaktujte naši firmu\r"
         "Type_PromProVypPrumerZaObdobi_obj.SetProm: EOLNazMPol je NIL",
         'E');
    return fail(code, "e");
  }

  TYPOBDOBI current = company.current;
  if (current.ROK > kAverageProcessedYear && current.MES > 1) {
    tell("Interní chyba", "Aktuální období je vyšší nežli 01/2027", 'E');
    return fail(code, "f");
  }
  if (current.ROK > kAverageProcessedYear && company.state_out) {
    tell("Interní chyba", "Aktuální období je 01/2027, ale po výpočtu - OUT", 'E');
    return fail(code, "g");
  }
  if (current.ROK < kAverageProcessedYear) {
    tell("Interní chyba", "Aktuální období je nižší nežli 01/2026", 'E');
    return fail(code, "h");
  }

  // Before its computation the current month has no wage lists yet: the
  // range ends a month earlier.
  if (!(company.state_out && company.month_computed)) {
    std::string note;
    if (averagePeriodCheckKey(to) == averagePeriodCheckKey(current)) {
      from = month_before(from);
      to = month_before(to);
      note = "(i interval Od-Do)";
    }
    current = month_before(current);
    if (announce)
      tell("Před výpočtem",
           "Aktuální období " + note +
               " posouváme o měsíc zpět. Mzdy jsou před výpočtem, nelze zpracovat poslední měsíc!",
           'I');
  }

  if (averagePeriodCheckKey(from) < averagePeriodCheckKey(kAverageEarliestPeriod)) {
    const std::string text = "Období-Od je nižší nežli mez " + core::PeriodToSlashText(kAverageEarliestPeriod);
    if (!adjust) {
      tell("Období-Od nižší než mez", text, 'W');
      return fail(code, "11");
    }
    tell("Období-Od nižší než mez", text + ", nastavujeme na ni", 'W');
    from = kAverageEarliestPeriod;
  }
  if (averagePeriodCheckKey(to) > averagePeriodCheckKey(current)) {
    tell("Období-Do vyšší než mez", "Období-Do je vyšší nežli mez " + core::PeriodToSlashText(current), 'W');
    if (!adjust) return fail(code, "12");
    to = current;
  }

  if (!company.previous_year_wage_list) {
    if (to.ROK != kAverageProcessedYear) return fail(code, "1");
    if (from.ROK < kAverageProcessedYear) {
      if (strict) return fail(code, "2");
      from = TYPOBDOBI{1, static_cast<std::uint16_t>(kAverageProcessedYear)};
    }
  }

  if (adjust && (!resolve || resolve(from, to, current) != 1)) return false;

  const auto previous = static_cast<std::uint16_t>(kAverageProcessedYear - 1);
  const auto processed = static_cast<std::uint16_t>(kAverageProcessedYear);
  const bool previous_used = from.ROK < kAverageProcessedYear;
  const bool processed_used = to.ROK == kAverageProcessedYear;
  const TYPOBDOBI first_start{previous_used ? from.MES : std::uint8_t{13}, previous};
  const TYPOBDOBI first_end{to.ROK == previous ? to.MES : std::uint8_t{12}, previous};
  const TYPOBDOBI second_start{from.ROK == processed ? from.MES : std::uint8_t{1}, processed};
  const TYPOBDOBI second_end{processed_used ? to.MES : std::uint8_t{0}, processed};
  auto span = std::make_unique<Type_PromProVypPrumerZaObdobi_obj>();
  try {
    span->SetProm(*items, previous_used, processed_used, first_start, first_end, second_start, second_end);
  } catch (const core::RangeError& e) {
    // A range chosen longer than the span holds is told, not taken.
    tell("Interní chyba", e.what(), 'E');
    return false;
  }
  definition = std::move(span);
  return true;
}

}  // namespace pel::payrolldata
