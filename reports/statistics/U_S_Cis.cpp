/*
 * Works out gross, levies and net pay for one employee at a time and prints them as certificates
 * or as a list. The run stores the variant in the unit state, creates the job with a row filter
 * and an acceptance test, then registers columns, builds the layout, sets the parameters and
 * executes. While rows are read, the filter answers the computed column codes itself: master data
 * directly, earnings through a result remembered for the last employee. The variant has to be
 * stored before the layout is built, and the filter's period set before rows are read.
 */
#include "reports/statistics/U_S_Cis.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/activity/KmenClassification.h"
#include "payrolldata/constants/LegalConstants.h"
#include "printtemplates/KovraSes.h"
#include "reports/cash/AmountInWords.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

constexpr const char* kProgressTitle = "Průměrná čistá měsíční mzda";
// Stands alone as parameter 2 of a certificate; in the lists it opens parameter 3 and is followed
// by the period.
constexpr const char* kCertificateTitle = "Průměrný ( pravděpodobný ) měsíční čistý výdělek";

// Outlives the run: the job stays here until the next run or the release, and the layout builder
// learns the variant from here.
struct TCisUnitState {
  int variant = 1;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
};

// Held by the current application context instead of a static variable.
TCisUnitState& SCisUnit() { return base::CurrentAppContext().LayerState<TCisUnitState>(); }

bool IsCertificate(int variant) { return variant == 1 || variant == 4; }

// Hours as the general number format writes them: no trailing zeros.
std::string GeneralNumber(double v) {
  char b[32];
  // 40.0 comes out as "40" and 37.5 as "37.5"; fifteen significant digits also hide binary
  // rounding remainders.
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

double WeeklyHoursOf(const master::Type_Kmen_obj& e) {
  // Stored in hundredths of an hour: 3750 is 37.5 hours.
  return e.m().i16(master::kmen_items::ActualWeeklyHours) / 100.0;
}

// The employment state counts: 0 to 7, or an ended one (20 to 27) whose
// header byte after the state is 2.
bool IsStateCounted(const master::Type_Kmen_obj& e) {
  const master::FieldBytes m = e.m();
  const std::uint8_t state = m.u8(master::kmen::PRACSTAV);
  // State 21 counts when the other byte is 2 and not when it is 1; states 8 to 19 and those above
  // 27 do not count at all.
  return state <= 7 || (state >= 20 && state <= 27 && m.u8(master::kmen::KATZPRAC) == 2);
}

// Still employed on 1 January of the year: no end, or its day before later.
bool RunsIntoTheYear(master::Type_Kmen_obj& e, bool annual, int year) {
  // An annual run skips the date test, so employments that ended earlier stay in.
  if (annual) return true;
  core::TYPDATUM last{};
  (void)e.DayBeforeEndDate(true, last);
  if (core::IsEmptyDate(last)) return true;
  // The comparison is strict: a last day of 1 January gives false, 2 January gives true.
  return core::DateToYmdNumber(last) > core::DatePartsToYmdNumber(year, 1, 1);
}

}  // namespace

int AverageNetVariant() { return SCisUnit().variant; }

bool AcceptAverageNetEmployee(master::Type_Kmen_obj& e, int variant, bool annual, int year) {
  if (e.LoadMarker() != 0) return false;
  const std::int32_t activity = e.ItemIntegerByCodeFirst(19);
  if (activity == 4 || activity == 6 || activity == 7 || activity == 8 || activity == 9) return false;
  // Certificates stop testing here, because their employees are picked by the user afterwards; the
  // stricter tests below apply to the lists.
  if (IsCertificate(variant)) return true;
  if (variant == 2) {
    const std::int32_t state = e.ItemInteger("Y10d");
    const std::int32_t item47 = e.ItemIntegerByCodeFirst(47);
    // Both Y10d and item 47 must lie in 20 to 27. For these states IsStateCounted comes down to
    // its header byte being 2.
    return state >= 20 && state <= 27 && IsStateCounted(e) && e.ItemIntegerByCodeFirst(21) == 0 && item47 >= 20 &&
           item47 <= 27 && WeeklyHoursOf(e) > 0 && e.ItemIntegerByCodeFirst(50) == 2 &&
           RunsIntoTheYear(e, annual, year);
  }
  if (variant == 3) {
    const payrolldata::TAverageItems items = payrolldata::ReadAverageItems(e, {year, 1, 'I'});
    // An employee without gross for the average is left out, as there would be nothing to derive a
    // net from.
    return e.ItemIntegerByCodeFirst(21) == 0 && WeeklyHoursOf(e) > 0 && payrolldata::GrossForAverage(items) != 0 &&
           RunsIntoTheYear(e, annual, year);
  }
  // A variant outside 1 to 4 accepts nobody.
  return false;
}

CisTTableIndexFilter::CisTTableIndexFilter() = default;
CisTTableIndexFilter::~CisTTableIndexFilter() = default;

// Remembers a single employee, which is enough while a row's columns are read one after another.
// The period is not part of the key, so it must be set before the first call. The returned
// reference shows other figures once a different employee is asked for.
const TAverageNetResult& CisTTableIndexFilter::ResultOf(master::Type_Kmen_obj& e) {
  // Keyed by the employee ID and the record: two employments under one
  // personal number are two employees with earnings of their own.
  if (keyed_ == &e && key_ == e.EmployeeId() && key_ != 0) return result_;
  result_ = {};
  // Gross comes first: the call also fills the hourly earnings and the weekly time, and the net is
  // then estimated from that gross.
  result_.gross = payrolldata::AverageMonthlyGross(e, Period, result_.hourly, result_.weekly, false);
  result_.net = payrolldata::ProbableNetFromGross(e, Period, result_.gross);
  keyed_ = &e;
  key_ = e.EmployeeId();
  ++computations_;
  return result_;
}

// Returns true for the computed codes even when there is no record or no value; the cell is then 0
// and empty text. A negative `list` means the filter's active index.
bool CisTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                            std::string& text, int occurrence, int code) {
  const bool computed = (code >= 65001 && code <= 65023) || code == 10998;
  if (!computed) return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  value = 0;
  text.clear();
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list < 0 ? AktIndexOL : list) : nullptr;
  if (!e) return true;
  const auto whole = [&](std::int64_t v) {
    value = static_cast<double>(v);
    text = std::to_string(v);
  };
  // These codes need master data alone and are answered first, so that asking for an address does
  // not start the earnings calculation.
  switch (code) {
    case 10998:
      text = "OsCis_" + core::TrimSpaces(e->ItemTextByCode(2, 1)) + " [" + core::TrimSpaces(e->ItemTextByCode(4, 1)) +
             "]";
      return true;
    case 65011: {
      // The full rebate of the disability kind, whatever the tax.
      const std::int32_t kind = e->m().u8(master::kmen_items::DisabilityRebate);
      // A kind outside 1 to 5 gives 0 without asking for a credit.
      whole(kind >= 1 && kind <= 5 ? payrolldata::DisabilityCredit(Period.year, kind) : 0);
      return true;
    }
    case 65014:
      text = payrolldata::TerminationReasonText(*e);
      return true;
    case 65015:
      text = e->AddressText(2);
      return true;
    case 65016: {
      core::TYPDATUM last{};
      (void)e->DayBeforeEndDate(true, last);
      if (!core::IsEmptyDate(last)) text = "do : " + core::DateToDotText(last);
      return true;
    }
    case 65017:
      text = e->StreetLineByCode();
      return true;
    case 65018:
      text = e->PostcodeTownLineByCode();
      return true;
    default:
      break;
  }
  // Inside the computed range but without content: the cell stays blank.
  if (code == 65005 || code == 65021) return true;
  const TAverageNetResult& r = ResultOf(*e);
  const payrolldata::TNetEstimate& n = r.net;
  switch (code) {
    case 65001:
    case 65006: whole(r.gross); break;
    case 65002: whole(n.social); break;
    case 65003: whole(n.health); break;
    // The cast makes the whole sum 64-bit, so adding the three amounts cannot overflow a 32-bit
    // integer.
    case 65004: whole(static_cast<std::int64_t>(n.social) + n.reserved + n.health); break;
    case 65007: whole(n.tax_advance); break;
    case 65008: whole(n.tax_after_rebates); break;
    case 65009: whole(n.child_rebate); break;
    case 65010: whole(n.taxpayer_rebate); break;
    // Printed with the sign turned: a remainder of 150 appears as -150. Code 65022 takes the same
    // remainder off the net, so 20000 with 500 gives 19500.
    case 65012: whole(-static_cast<std::int64_t>(n.negative_remainder)); break;
    case 65013: whole(n.net); break;
    case 65019: {
      const double own = WeeklyHoursOf(*e);
      const std::string own_text = GeneralNumber(own);
      // Compared as whole thousandths, so rounding noise does not count as a difference. Equal
      // times print one number; 40 against 37.5 prints "40 ( akt. měs. 37.5)".
      text = std::llround(r.weekly * 1000) == std::llround(own * 1000)
                 ? own_text
                 : GeneralNumber(r.weekly) + " ( akt. měs. " + own_text + ")";
      value = r.weekly;
      break;
    }
    case 65020:
      text = AmountInWords(n.net) + "  korun";
      value = n.net;
      break;
    case 65022: whole(static_cast<std::int64_t>(n.net) - n.negative_remainder); break;
    case 65023:
      text = core::FormatRealFixed(6, 2, false, r.hourly);
      value = r.hourly;
      break;
    default: break;
  }
  return true;
}

// Prepares and executes one run. It can end early without output, when the year has no statutory
// values or the user leaves the selection.
void RunAverageNetEarningsReport() {
  TCisUnitState& unit = SCisUnit();
  unit.job.reset();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the run falls back to the certificate.
  const int variant = sp ? sp->GetActionParameter() : 1;
  unit.variant = variant;
  unit.params.Ensure();
  const payrolldata::TEstimatePeriod period = payrolldata::CurrentEstimatePeriod();
  // Month 13 stands for the whole year.
  const bool annual = period.month == 13;
  // The levies and rebates are the processing year's: a year the table does
  // not hold ends the run with its message before any page.
  try {
    (void)payrolldata::TaxpayerCredit(period.year);
    (void)payrolldata::DisabilityCredit(period.year, 1);
  } catch (const core::statutory::StatutoryYearMissing&) {
    return;
  }
  const int year = period.year;
  unit.job = printtemplates::TExtKovraSes::CreateFull(
      0, 0, BuildAverageNetEarningsLayout, [] { return std::make_unique<CisTTableIndexFilter>(); },
      [variant, annual, year](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && AcceptAverageNetEmployee(*e, variant, annual, year);
      },
      {}, IsCertificate(variant) ? 0 : 1);
  // The cast holds because the factory passed to the job creates exactly this type.
  auto* view = static_cast<CisTTableIndexFilter*>(unit.job->GetFilter());
  view->Period = period;
  if (IsCertificate(variant)) {
    if (!SelectReportEmployees(*view, "S24T")) {
      // Leaving the selection drops the prepared job, so no half-built one stays in the unit
      // state.
      unit.job.reset();
      return;
    }
    unit.params.Ensure();
  }
  printtemplates::TExtKovraSes& job = *unit.job;
  job.BeginProgress(kProgressTitle, 60);
  job.AddColumnById(2, 0);
  job.AddColumnById(2999, 1);
  for (int code : {65001, 65003, 65002, 65004, 65006, 65007, 65008, 65010, 65011, 65009, 65012, 65013, 65022})
    job.AddColumnById(code, 3);
  job.AddColumnById(10998, 1);
  // Address, reason, hours and the amount in words are needed on certificates alone.
  if (IsCertificate(variant))
    for (int code : {65017, 65018, 6, 65015, 17, 65016, 65014, 65019, 65023, 65020, 376}) job.AddColumnById(code, 1);
  job.ProgressInitialized();
  job.AllowSaveToEmployeeDocuments(true);
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  params::TParam& p = params::CompanyParams();
  // Parameters 2 and 3 carry different things in lists and certificates, and 4 to 8 are set for
  // certificates alone; the layout of the variant must expect the same numbering.
  if (!IsCertificate(variant)) {
    job.SetParameter(2, CompanyParameterText("P006"));
    job.SetParameter(3, std::string(kCertificateTitle) + " za období " + p.GetPeriodText());
  } else {
    job.SetParameter(2, kCertificateTitle);
    job.SetParameter(3, "zjištěný dle ust. § 353 a následujících zákona č. 262/2006 Sb. zákoník práce");
    job.SetParameter(4, std::string(6, ' ') + LoggedInUserText("Ucetni"));
    job.SetParameter(5, CompanyParameterText("P002"));
    job.SetParameter(6, core::TrimSpaces(p.GetStreet()) + "  " + p.GetHouseNumberPair());
    job.SetParameter(7, p.GetPostCode() + "  " + p.GetTown());
    job.SetParameter(8, "IČ:   " + p.GetCompanyId());
  }
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeAverageNetEarningsReport() {
  TCisUnitState& unit = SCisUnit();
  unit.job.reset();
  unit.params.Free();
}


}  // namespace pel::reports
