/*
 * Turns monthly participation marks into rows of insured dates, works out severance as a multiple,
 * and hands both to a certificate record or a registration array. The builder reads the processing
 * period first, gathers the employee's data into a plain input struct, and lets the scan work on
 * that struct alone. The scan returns its remarks as lines, which the builder then passes to the
 * warning protocols. Severance and the net earnings check read the employee record directly and do
 * not depend on the scan's rows.
 */
#include "reports/insuranceperiods/InsurancePeriods.h"

#include <cctype>
#include <cstring>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/netgross/AverageEarnings.h"

namespace pel::reports::insuranceperiods {

namespace {

namespace km = master::kmen;

// Numbers months consecutively so that neighbours differ by 1 even across a year end: 12/2024 is
// 24299 and 1/2025 is 24300. Taking month - 1 keeps December in its own year, so index / 12 and
// index % 12 + 1 give back the year and month.
int MonthIndex(int year, int month) { return year * 12 + (month - 1); }
int MonthIndexOf(core::TYPDATUM d) { return MonthIndex(d.ROK, d.MES); }
bool Before(core::TYPDATUM a, core::TYPDATUM b) { return core::DateToYmdNumber(a) < core::DateToYmdNumber(b); }

core::TYPDATUM FirstDay(int year, int month) {
  return {1, static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}
core::TYPDATUM LastDay(int year, int month) {
  return {static_cast<std::uint8_t>(core::DaysInMonthOfYear(year, month)), static_cast<std::uint8_t>(month),
          static_cast<std::uint16_t>(year)};
}

std::string DateText(core::TYPDATUM d) { return core::DateToTextMask(d, "DD.MM.RRRR", true); }

// The kinds of relationship for which an ending is recognised; both EndsInProcessingMonth and
// EmploymentEnded depend on it, so a change here shifts the routing of warnings for certificates.
bool IsKindOfEndings(int kind) { return (kind >= 0 && kind <= 3) || kind == 5 || kind == 22; }

}  // namespace

bool IsInsuredMark(char mark) {
  // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
  // char outside ASCII can hold.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(mark)));
  return c == 'A' || c == 'B';
}

// Without a company the year and month stay 0 and state_in stays true, so callers then behave as
// before the wage computation. Any state letter other than 'O' also counts as that state.
ProcessingPeriod CurrentProcessingPeriod() {
  ProcessingPeriod p;
  if (base::ICompanyPeriod* t = base::CompanyPeriod()) {
    p.year = t->PeriodYear();
    p.month = t->PeriodMonth();
    p.state_in = t->PeriodStateLetter() != 'O';
  }
  return p;
}

// Walks the months from the first insured one to the processing month, opening a row at each
// insured month that follows a gap and extending it while the marks continue. Marks A, A, none, A
// for January to April 2024 give 1.1.-29.2. and 1.4.-30.4. when both ends are whole months.
PeriodScanResult ScanInsurancePeriods(const PeriodScanInputs& in) {
  PeriodScanResult out;
  const int Y = in.period.year;
  const int processing = MonthIndex(Y, in.period.month);
  const core::TYPDATUM D0 = FirstDay(Y - 2, 1);
  const bool certificate = IsCertificateMode(in.mode);
  const std::size_t capacity = certificate ? 4 : 12;
  const bool has_end = !core::IsEmptyDate(in.last_day);
  // -1 stands for no end date; has_end is tested beside it wherever it is compared.
  const int p_end = has_end ? MonthIndexOf(in.last_day) : -1;
  const bool ends_next_month = has_end && p_end == processing + 1;

  // Run just before each return, so its remark follows the lines about surplus periods. The three
  // conditions exclude one another through state_in and the end month, so at most one line is
  // added.
  const auto warnings = [&] {
    if (in.insured_as_employment) return;
    const std::string who = "Varování: " + in.label;
    if (!in.period.state_in && ends_next_month) {
      out.lines.push_back({kErrorLine, who + " - není pojištěn jako PP a ukončení zaměstnání je až další měsíc. "
                                             "Doba důchodového pojištění nezahrnuje následující měsíc. Lze zjistit "
                                             "až po jeho výpočtu !"});
    }
    if (in.period.state_in && has_end && p_end == processing) {
      out.lines.push_back({kErrorLine, who + " - není pojištěn jako PP a mzdy jsou před výpočtem. Doba důchodového "
                                             "pojištění nezahrnuje měsíc zpracování. Lze zjistit až po výpočtu !"});
    }
    if (in.period.state_in && ends_next_month) {
      out.lines.push_back({kErrorLine, who + " - není pojištěn jako PP a ukončení zaměstnání až další měsíc. Doba "
                                             "důchodového pojištění nezahrnuje měsíc zpracování, ani následující "
                                             "měsíc." + "Lze zjistit až po výpočtu následujícího měsíce !"});
    }
  };

  // Work status 10 bypasses the marks: the row is simply entry to last day, and its end stays
  // empty when there is no end date.
  if (in.work_status == 10) {
    if (in.insured_as_employment) {
      out.rows.push_back({in.entry, in.last_day});
      out.periods_present = true;
    }
    warnings();
    return out;
  }

  // Where the scan starts.
  core::TYPDATUM S{};
  if (in.insured_as_employment) {
    S = in.entry;
  } else {
    // Counts two years back from the month of the last day, or from the processing month without
    // one: a last day of 15.5.2024 gives a start of 1.5.2022.
    const core::TYPDATUM base = has_end ? in.last_day : LastDay(Y, in.period.month);
    S = FirstDay(base.ROK - 2, base.MES);
    if (in.mode == 2 && !core::IsEmptyDate(in.entry) && Before(in.entry, S)) {
      out.lines.push_back({kInfoLine, "Zaměstnanec " + in.label + " má Vstup dříve než " + DateText(S) +
                                          ". Před tímto datem si případné Pojištění Od-Do najděte v konkrétní "
                                          "verzi předešlých let"});
    }
    // The marks reach back no further than January of Y - 2, so an earlier start is cut to it.
    // This follows the remark above, which quotes the uncut date. It also means that only an
    // insured employment can reach the branch below for a start before D0.
    if (Before(S, D0)) S = D0;
  }

  const auto insured = [&](int index) {
    const int year = index / 12, month = index % 12 + 1;
    const int slot = year - (Y - 2);
    // Keeps the array access in bounds: a month outside the three stored years counts as not
    // insured instead of being read.
    if (slot < 0 || slot > 2) return false;
    // Before the wages are computed, the processing month of an insured employment counts whatever
    // its mark holds.
    if (index == processing && in.period.state_in && in.insured_as_employment) return true;
    return IsInsuredMark(in.marks[static_cast<std::size_t>(slot)][static_cast<std::size_t>(month - 1)]);
  };

  // Rows, the scratch row for the periods that find none, and the open one.
  std::vector<PeriodRow> rows;
  // Holds one surplus period at a time while its end may still move; flush_scratch writes it out
  // as a line once it can no longer grow.
  PeriodRow scratch{};
  bool scratch_held = false, told_overflow = false;
  enum class Open : std::uint8_t { None, Row, Scratch } open = Open::None;
  const auto flush_scratch = [&] {
    if (!scratch_held) return;
    out.lines.push_back({kInfoLine, "     od " + DateText(scratch.from) + "     do " + DateText(scratch.to)});
    scratch_held = false;
  };

  int first = 0;
  core::TYPDATUM first_start{};
  core::TYPDATUM F{};
  if (Before(S, D0)) {
    // Insured from before the examined years: the first row runs into them.
    rows.push_back({S, LastDay(Y - 3, 12)});
    // Leaving the row open lets an insured January extend it. With Y = 2024 and entry 1.4.2019 the
    // row starts as 1.4.2019-31.12.2021 and moves to 31.1.2022 if that month is insured; otherwise
    // it stays as it is and the next insured month opens a second row.
    open = Open::Row;
    first = MonthIndex(Y - 2, 1);
  } else {
    // The later of the scan start and the entry date; an empty entry leaves the scan start.
    F = core::IsEmptyDate(in.entry) || Before(in.entry, S) ? S : in.entry;
    first = -1;
    for (int i = MonthIndexOf(F); i <= processing; ++i) {
      if (insured(i)) {
        first = i;
        break;
      }
    }
    if (first < 0) {
      warnings();
      return out;
    }
    // A period beginning in the month of F starts on F itself, possibly mid-month; one beginning
    // later starts on the first of its month. With F = 15.3.2024, an insured March gives 15.3.,
    // but a first mark in April gives 1.4.
    first_start = first == MonthIndexOf(F) ? F : FirstDay(first / 12, first % 12 + 1);
  }

  // The exit date before the processing month of the processing year ends
  // the insurance; a month after it counts as not insured, whatever its
  // mark, so that a stray mark cannot spoil the period that ended.
  const bool exit_before = !core::IsEmptyDate(in.actual_exit) && in.actual_exit.ROK == Y &&
                           MonthIndexOf(in.actual_exit) < processing;
  // Picks the last day a period may claim in a month. Months outside the processing year end on
  // their calendar last day. Within it, an earlier actual exit cuts its own month; otherwise only
  // the processing month can be shortened, and there the actual exit takes precedence over the
  // planned last day. The order of the tests carries that precedence.
  const auto end_of = [&](int index) -> core::TYPDATUM {
    const int year = index / 12, month = index % 12 + 1;
    if (year != Y) return LastDay(year, month);
    if (exit_before) return index == MonthIndexOf(in.actual_exit) ? in.actual_exit : LastDay(year, month);
    if (index != processing) return LastDay(year, month);
    if ((in.starts_this_month || (in.insured_as_employment && ends_next_month)) &&
        !core::IsEmptyDate(in.actual_exit))
      return in.actual_exit;
    if (has_end && p_end == processing) return in.last_day;
    return LastDay(year, month);
  };

  // True only while no row exists yet, so first_start is used once; periods after a gap begin on
  // the first of a month.
  bool very_first = !rows.empty() ? false : true;
  for (int i = first; i <= processing; ++i) {
    // Someone not insured as an employment whose scan begins in the processing month gets no row
    // until the wages are computed.
    if (i == processing && i == first && !core::IsEmptyDate(F) && MonthIndexOf(F) == processing &&
        in.period.state_in && !in.insured_as_employment) {
      if (open != Open::None) {
        core::InformOk("Interní chyba",
                       "Nelze mít současně nástup před více jak dvěma lety a současně v aktuálním měsíci");
        out.inconsistent = true;
      }
      break;
    }
    const bool counts = insured(i) && !(exit_before && i > MonthIndexOf(in.actual_exit));
    if (!counts) {
      // A gap only closes the current period; its end date was already set by its last insured
      // month.
      open = Open::None;
      continue;
    }
    const core::TYPDATUM to = end_of(i);
    if (open == Open::Row) {
      // Months are visited in order, so overwriting the end is enough to extend the row.
      rows.back().to = to;
      continue;
    }
    if (open == Open::Scratch) {
      scratch.to = to;
      continue;
    }
    const core::TYPDATUM from = very_first ? first_start : FirstDay(i / 12, i % 12 + 1);
    very_first = false;
    if (rows.size() < capacity) {
      rows.push_back({from, to});
      open = Open::Row;
      continue;
    }
    // The heading is written once, ahead of the first surplus period, and each surplus period then
    // adds its own line beneath it.
    if (!told_overflow) {
      out.lines.push_back(
          {kInfoLine, "Zaměstnanec " + in.label + " potřebuje v sekci Důch. pojištění Od-Do navíc další řádek (řádky):"});
      told_overflow = true;
    }
    // The previous surplus period must be written before scratch is reused, or its dates would be
    // lost.
    flush_scratch();
    scratch = {from, to};
    scratch_held = true;
    open = Open::Scratch;
  }
  // The last surplus period has no successor to push it out, so it is written here.
  flush_scratch();
  out.rows = std::move(rows);
  out.periods_present =
      !out.rows.empty() && (!core::IsEmptyDate(out.rows[0].from) || !core::IsEmptyDate(out.rows[0].to));
  warnings();
  return out;
}

// Checks the work status first, then the pair of relationship kind and special kind. Kind 0 with
// special 0 passes while kind 0 with special 1 does not; kinds 4, 5, 7 and 8 need special 1. The
// result decides where the scan starts, how the processing month is treated and whether warnings
// appear.
bool IsInsuredAsEmployment(master::Type_Kmen_obj& employee, const ProcessingPeriod& period) {
  const auto m = employee.m();
  const int status = m.u8(km::PRACSTAV);
  bool status_ok = status == 0 || status == 10;
  if (status == 20) {
    const core::TYPDATUM end = employee.ItemDateByCode(636, 0, true);
    status_ok = !core::IsEmptyDate(end) && end.ROK == period.year && end.MES == period.month;
  }
  if (!status_ok) return false;
  const int kind = m.u8(km::PRACPOMER), special = m.u8(km::SPECPRACPOM);
  switch (kind) {
    case 0: return special == 0;
    case 3: return special == 0 || special == 1;
    case 4: case 5: case 7: case 8: return special == 1;
    case 9: return special == 5;
    default: return false;
  }
}

// Tests the end date itself, whereas the scan works with the day before it: an end date of 1.6.
// belongs to June here although the last day is 31.5.
bool EndsInProcessingMonth(master::Type_Kmen_obj& employee, const ProcessingPeriod& period) {
  const core::TYPDATUM end = employee.ItemDateByCode(636, 0, true);
  return !core::IsEmptyDate(end) && end.ROK == period.year && end.MES == period.month &&
         IsKindOfEndings(employee.ItemIntegerByCodeFirst(19));
}

bool EmploymentEnded(master::Type_Kmen_obj& employee) {
  return employee.ItemIntegerByCodeFirst(47) >= 20 && IsKindOfEndings(employee.ItemIntegerByCodeFirst(19));
}

PeriodScanInputs ScanInputsOf(master::Type_Kmen_obj& employee, int mode, const ProcessingPeriod& period) {
  PeriodScanInputs in;
  const auto m = employee.m();
  // The record's months are numbered from 1 and the array's from 0, hence the two indices. The
  // oldest year goes to slot 0, which the scan relies on when it computes year - (Y - 2).
  for (int j = 1; j <= 12; ++j) {
    const auto i = static_cast<std::size_t>(j - 1);
    in.marks[0][i] = m.ch(km::PREDLONIROCNIUCASTDP, j);
    in.marks[1][i] = m.ch(km::LONIROCNIUCASTDP, j);
    in.marks[2][i] = m.ch(km::ROCNIUCASTDP, j);
  }
  in.period = period;
  in.insured_as_employment = IsInsuredAsEmployment(employee, period);
  in.work_status = m.u8(km::PRACSTAV);
  in.entry = employee.ItemDateByCode(41, 0, true);
  (void)employee.DayBeforeEndDate(true, in.last_day);
  in.actual_exit = m.date(km::SKUTVYSTUP);
  const core::TYPDATUM d46 = employee.ItemDateByCode(46, 0, true);
  // The range test comes first so that a period without a company, with month 0, never reaches
  // FirstDay.
  in.starts_this_month = period.month >= 1 && period.month <= 12 && d46 == FirstDay(period.year, period.month);
  in.mode = mode;
  in.label = std::to_string(employee.PersonalNumber()) + " " + employee.FullName(false);
  return in;
}

SeveranceTable CurrentSeveranceTable() {
  SeveranceTable t;
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    // A key that cannot be read gives 0, and a fractional value is cut to its whole part.
    const auto number = [p](const char* key) {
      std::string text;
      double value = 0;
      return p->GetItemByKey(key, text, value) ? static_cast<int>(value) : 0;
    };
    t.p318 = number("P318");
    t.p319 = number("P319");
    t.p320 = number("P320");
    t.variant = p->GetCustomVariantCode();
  }
  return t;
}

// Only the listed reasons yield severance; for others all fields stay 0 and extra is not added.
Severance SeveranceFor(int reason, core::TYPDATUM entry, core::TYPDATUM end, int extra, const SeveranceTable& table) {
  Severance s;
  switch (reason) {
    case 3: case 5: {
      s.paid = 1;
      s.kind = 1;
      std::vector<int> months{table.p318, table.p319, table.p320};
      // Each step is the number of years taken off to test the tier of the same index. There is
      // one step fewer than tiers because the last tier applies when no test succeeds; extending
      // one list requires extending the other.
      std::vector<int> steps{1, 1};
      if (table.variant == 59) {
        // The steps add up, so this variant sets limits at 1, 2, 5, 10 and 20 years: under 5 years
        // still gives p320, under 10 gives 4, under 20 gives 5, and longer gives 6.
        months.insert(months.end(), {4, 5, 6});
        steps.insert(steps.end(), {3, 5, 10});
      }
      core::TYPDATUM date = end;
      int chosen = months.back();
      for (std::size_t i = 0; i + 1 < months.size(); ++i) {
        // Moves the date back cumulatively until it falls before the entry. For an end of
        // 31.12.2023 and entry 1.6.2022, the first step gives 31.12.2022, not before the entry,
        // and the second 31.12.2021, which is, so p319 is chosen. A date equal to the entry goes
        // on to the next tier.
        date = core::SubYearsFromDate(date, steps[i]);
        if (Before(date, entry)) {
          chosen = months[i];
          break;
        }
      }
      s.multiple = static_cast<std::uint16_t>(chosen + extra);
      break;
    }
    case 17: case 22: case 32: case 33:
      s.paid = 1;
      s.kind = 2;
      s.multiple = static_cast<std::uint16_t>(12 + extra);
      break;
    default: break;
  }
  return s;
}

void SeveranceOfEmployee(master::Type_Kmen_obj& employee, core::TYPDATUM entry, std::uint8_t& paid,
                         std::uint8_t& kind, std::uint16_t& multiple) {
  // Stays 0 when the employee has no monthly items, no wage items or no first record.
  int extra = 0;
  if (payrolldata::TKmenMonthlyItems* items = payrolldata::MonthlyItemsOf(employee);
      items != nullptr && items->wage_items && items->wage_items->Count() > 0) {
    if (const payrolldata::Type_MSO_obj* first = items->wage_items->RecordAt(0)) extra = first->Shared16();
  }
  const Severance s = SeveranceFor(employee.m().u8(km::DUVVYSTUPU), entry, employee.m().date(km::VYSTUP), extra,
                                   CurrentSeveranceTable());
  paid = s.paid;
  kind = s.kind;
  multiple = s.multiple;
}

// Sets entry and writes the scan's remarks before looking at either output, so both happen even
// when the output pointer is null.
void BuildInsurancePeriods(master::Type_Kmen_obj& employee, int mode, core::TYPDATUM& entry, int target,
                           std::array<PeriodRow, 12>* registration, payrolldata::Type_PotUP_obj* certificate) {
  const ProcessingPeriod period = CurrentProcessingPeriod();
  const PeriodScanInputs in = ScanInputsOf(employee, mode, period);
  entry = in.entry;
  const bool cert = IsCertificateMode(mode);
  // These two flags route the remarks for certificates; for the registration both stay false.
  const bool ends_month = cert && EndsInProcessingMonth(employee, period);
  const bool ended = cert && EmploymentEnded(employee);
  const PeriodScanResult r = ScanInsurancePeriods(in);
  for (const ProtocolLine& line : r.lines) AddWarningLine(false, ends_month, ended, line.kind, line.text, target);

  if (cert) {
    if (certificate == nullptr) return;
    using namespace payrolldata;
    const int relationship = employee.m().u8(km::PRACPOMER);
    // Kinds 0, 1, 2 and 22 are kept as they are and any other becomes 3.
    certificate->SetByte(kPupRelationship, relationship == 0 || relationship == 1 || relationship == 2 ||
                                                   relationship == 22
                                               ? static_cast<std::uint8_t>(relationship)
                                               : std::uint8_t{3});
    certificate->SetDate(kPupEmployedUntil, in.last_day);
    certificate->SetByte(kPupInsured, r.periods_present ? 1 : 0);
    // All four rows are written, unused ones as empty dates, so no dates from an earlier fill
    // remain. Each row takes two consecutive fields: row 0 uses offsets 0 and 1, row 1 offsets 2
    // and 3.
    for (std::size_t n = 0; n < 4; ++n) {
      const PeriodRow row = n < r.rows.size() ? r.rows[n] : PeriodRow{};
      certificate->SetDate(kPupPeriodFirst + static_cast<int>(2 * n), row.from);
      certificate->SetDate(kPupPeriodFirst + static_cast<int>(2 * n) + 1, row.to);
    }
    // With work status 10 the severance fields are left untouched, not cleared.
    if (in.work_status != 10) {
      std::uint8_t paid = 0, kind = 0;
      std::uint16_t multiple = 0;
      SeveranceOfEmployee(employee, entry, paid, kind, multiple);
      certificate->SetByte(kPupSeverancePaid, paid);
      certificate->SetByte(kPupSeveranceKind, kind);
      // A multiple of 0 is stored as blank text rather than "0".
      certificate->SetText(kPupSeveranceMultiple, multiple == 0 ? std::string{} : std::to_string(multiple));
    }
    return;
  }
  // A registration without a usable first row gets an error line telling the user to enter the
  // period by hand; the array is still filled with empty rows below.
  if (r.rows.empty() || (core::IsEmptyDate(r.rows[0].from) && core::IsEmptyDate(r.rows[0].to))) {
    const int status = in.work_status;
    std::string text = "Zaměstnanec " + std::to_string(employee.PersonalNumber()) + " - " + employee.NameField() + ": ";
    if (status == 3 || status == 23) text += "Zaměstnanec je na rodičovské dovolené. ";
    text += "Za posledních 24 měsíců není k dispozici doba důchodového pojištění. ";
    text += "ČSSZ do souboru XML ovšem požaduje tento údaj vyplněný povinně. Náš dotaz na nesrovnalost ";
    text += "zodpověděl ÚP, že by se měla vyplnit doba dřívější, kdy byl zaměstnanec naposled pojištěn. ";
    text += "V seznamu zaměstnanců pro formulář RegZec pro tohoto zaměstnance stiskněte tlačítko \"Aktualizace údajů\", ";
    text += "poté po zobrazení formuláře klikněte na menu Editovat a zadejte: Doba důchodového pojištění Od - Do";
    AddWarningLine(false, false, false, kErrorLine, text, target);
  }
  if (registration != nullptr) {
    // Clearing first leaves the rows beyond the found ones empty when the caller reuses the array.
    registration->fill(PeriodRow{});
    for (std::size_t n = 0; n < r.rows.size() && n < 12; ++n) (*registration)[n] = r.rows[n];
  }
}

// The estimate runs when an average is stored or the wages are already computed; otherwise the
// result stays 0. A negative result is reported but also returned, unless the final check resets
// it.
std::int32_t AverageNetEarningsChecked(master::Type_Kmen_obj& employee, bool no_end_routing, int target,
                                       bool /*unused*/) {
  const ProcessingPeriod period = CurrentProcessingPeriod();
  const std::int32_t stored = employee.m().i32(master::kmen::PRUMZP);
  std::int32_t result = 0;
  if (stored != 0 || !period.state_in) {
    const payrolldata::TEstimatePeriod estimate{period.year, period.month, period.state_in ? 'I' : 'O'};
    result = payrolldata::NetAverageEarnings(employee, estimate, true);
  }
  if (result < 0) {
    // no_end_routing suppresses both flags, so the remarks are passed on as for an employee who is
    // not leaving.
    const bool ends_month = !no_end_routing && EndsInProcessingMonth(employee, period);
    const bool ended = !no_end_routing && EmploymentEnded(employee);
    const auto item = [&employee](const char* key) {
      std::string text;
      double value = 0;
      (void)employee.GetItemByKey(key, text, value);
      return core::TrimSpaces(text);
    };
    AddWarningLine(false, ends_month, ended, kInfoLine,
                   "Zaměstnanec " + item("Y1a") + " - " + item("Jmeno") + " má skutečný úvazek: " + item("Y5a") +
                       " a průměrný čistý výdělek: " + std::to_string(result),
                   target);
    AddWarningLine(false, ends_month, ended, kInfoLine, kAverageUnknownText, target);
    AddWarningLine(false, ends_month, ended, kInfoLine, "", target);
  }
  // Placed after the report, so a negative estimate for work status 3 or 23 still appears in the
  // protocol although 0 is returned.
  if (stored == 0) {
    const int status = employee.m().u8(master::kmen::PRACSTAV);
    if (status == 3 || status == 23) result = 0;
  }
  return result;
}

}  // namespace pel::reports::insuranceperiods
