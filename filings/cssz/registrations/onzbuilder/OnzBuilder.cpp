/*
 * Builds the file of older-format employee notices for one filing kind: a company header record
 * followed by one equally long record per notice. The run copies the master-list employees into
 * plain values, picks those the filing kind concerns and turns each pick into zero, one or two
 * records. Selection and filling share the employee copies and the set of ids for which no
 * unemployment data are needed, so selection has to come first. Wage sheets are loaded before
 * selection too, because the previous month's activity is taken from them. Warnings gather in a
 * protocol along the way, and it is shown at the end if it has marked lines.
 */
#include "filings/cssz/registrations/onzbuilder/OnzBuilder.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/regbuilder/TerminationData.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "reports/incomeconfirm/PostalAbbreviations.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::regonzbuilder {

namespace {

using payrolldata::TSocPOOldRec;
namespace so = payrolldata::socpoold;
namespace pso = payrolldata::parsocpoold;
using payrolldata::notice::Cp1250Cut;
using regbuilder::RegZecEmployee;

bool Empty(core::TYPDATUM d) { return core::IsEmptyDate(d); }
// Months are counted on one running scale, so neighbouring months differ by 1 even across a year
// end: December 2024 gives 24299 and January 2025 gives 24300.
int MonthIndex(core::TYPDATUM d) { return d.ROK * 12 + d.MES - 1; }
int MonthIndex(int year, int month) { return year * 12 + month - 1; }
core::TYPDATUM FirstDay(int year, int month) {
  return {1, static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}
core::TYPDATUM FirstDay(const SelectionPeriod& p) { return FirstDay(p.year, p.month); }
bool After(core::TYPDATUM a, core::TYPDATUM b) { return core::DateToYmdNumber(a) > core::DateToYmdNumber(b); }
bool Before(core::TYPDATUM a, core::TYPDATUM b) { return core::DateToYmdNumber(a) < core::DateToYmdNumber(b); }
// The test for an empty date comes first, so an unset date belongs to no month.
bool InMonth(core::TYPDATUM d, int year, int month) { return !Empty(d) && MonthIndex(d) == MonthIndex(year, month); }
bool In(int v, std::initializer_list<int> set) {
  for (int x : set)
    if (x == v) return true;
  return false;
}
// The first day of the period does not count as after it: for March 2025 an exit on 1 March gives
// false, one on 2 March gives true, and so does an empty exit.
bool ExitOpenOrAfterFirstDay(const RegZecEmployee& e, const SelectionPeriod& p) {
  return Empty(e.actual_exit) || After(e.actual_exit, FirstDay(p));
}
bool TaxRebateExcluded(const RegZecEmployee& e) { return In(e.tax_rebate, {4, 5, 6}); }
// Only the January 2025 run knows this case: small-scale employees deregistered at the end of
// 2024. Selection takes them as leavers and as changes, whatever their end date or end reason.
bool January2025Small(const RegZecEmployee& e, const SelectionPeriod& p) {
  return p.year == 2025 && p.month == 1 && In(e.special, {3, 4}) && e.deregistered_12_2024;
}

std::string NoSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}
// Dashes entered in place of a code count as no code, also with spaces between them: "- -" becomes
// "--" and then an empty string. Callers replace the empty result with their own default.
std::string StateCode(std::string s) {
  s = NoSpaces(std::move(s));
  return s == "-" || s == "--" ? std::string{} : s;
}

// ---- the older notice's items (socpoold, Windows-1250 bytes in memory) ----

template <class F>
void Text(TSocPOOldRec& r, const F& field, std::string_view utf8) {
  // The cut is one byte below the field width and is measured in Windows-1250 bytes, where an
  // accented letter takes one byte instead of the two it has in UTF-8.
  r.set(field, Cp1250Cut(utf8, F::kWidth - 1));
}
// The character comes in as UTF-8 text because a letter such as "Ž" is two bytes there and fits a
// single char only after conversion. Empty text stores a zero byte.
template <class F>
void Char(TSocPOOldRec& r, const F& field, std::string_view utf8) {
  const std::string c = Cp1250Cut(utf8, 1);
  r.set(field, c.empty() ? '\0' : c[0]);
}

void Warn(const RegZecEmployee& e, std::string_view text, bool empty_line = false) {
  regbuilder::AddRegistrationWarning(core::kLineWarning, regbuilder::WarningLine(e, text));
  if (empty_line) regbuilder::AddRegistrationWarning(core::kLineInfo, "");
}

std::string DateText(core::TYPDATUM d) { return core::DateToTextMask(d, "DD.MM.RRRR", true); }

}  // namespace

// ---- the selection -------------------------------------------------------------------

bool IsOnzCandidate(const OnzEmployee& e) {
  // Each selection below starts from this test, directly or through another one, so an employee
  // refused here gets no notice of any kind.
  return !e.base.load_marker && e.base.work_status != 30 && e.base.activity != 6;
}

bool IsInsuredCombination(int a, int s) {
  // The pair decides, not the activity alone: activity 3 passes with special 0 or 1, activity 0
  // only with 0, activity 9 only with 5, and activity 8 with whatever special it has.
  return (In(a, {0, 1, 3}) && s == 0) || (In(a, {3, 4, 5, 7}) && s == 1) || (a == 9 && s == 5) || a == 8;
}

// Codes 0, 1 and 5 form one group and 3 and 4 the other; only a move between the groups counts, so
// 3 to 4 gives false. Leaving the small-scale group needs a registration date, and entering it
// must not happen in the month the relation starts. FillOnzNotice repeats these conditions for its
// follow-up notice, so the two have to be changed together.
bool SmallScaleChanged(const OnzEmployee& o, const SelectionPeriod& p) {
  const RegZecEmployee& e = o.base;
  if (!ExitOpenOrAfterFirstDay(e, p) || !In(e.special, {0, 1, 3, 4, 5})) return false;
  // The run passes -1 when the previous month is unknown. It lies in neither group, so no change
  // is reported then.
  const int previous = o.last_month_special;
  if (!In(previous, {0, 1, 3, 4, 5}) || previous == e.special) return false;
  if (In(e.special, {0, 1, 5}) && In(previous, {3, 4}) && !Empty(e.registration_date)) return true;
  return In(e.special, {3, 4}) && In(previous, {0, 1, 5}) && !InMonth(e.relation_start, p.year, p.month);
}

// Takes the employee by non-const reference because it may also correct the entry date. The caller
// has to fill the notice from the same object, or the correction is lost.
bool SelectOnzHires(OnzEmployee& o, const SelectionPeriod& p) {
  if (!IsOnzCandidate(o)) return false;
  RegZecEmployee& e = o.base;
  const int a = e.activity, s = e.special;
  const int processing = MonthIndex(p.year, p.month);
  const core::TYPDATUM end_of_april_2023{30, 4, 2023};
  // Temporary protection is decided before the tax rebate exclusion below, so a rebate code does
  // not stop these employees. In March 2023 entries up to 30 April 2023 are taken; in later months
  // only those of the processed month, or in either case work status 10.
  if (o.temporary_protection && processing >= MonthIndex(2023, 3) &&
      (Empty(e.registration_date) || InMonth(e.registration_date, p.year, p.month)) &&
      (Empty(e.actual_exit) || After(e.actual_exit, end_of_april_2023))) {
    const bool taken = processing == MonthIndex(2023, 3)
                           ? !After(e.entry, end_of_april_2023) || e.work_status == 10
                           : InMonth(e.entry, p.year, p.month) || e.work_status == 10;
    if (taken) return true;
  }
  if ((o.temporary_protection && !Empty(e.registration_date)) || TaxRebateExcluded(e)) return false;
  // A relation that starts on the very date the previous one ended, with the same activity and
  // special code, is a continuation and not a hire. A difference in just one of the three is
  // enough to count as new.
  if (IsInsuredCombination(a, s) && ((!Empty(e.entry) && MonthIndex(e.entry) >= processing) || e.work_status == 10) &&
      (!(e.relation_start == o.previous_end) || o.previous_activity != a || o.previous_special != s))
    return true;
  const bool agreement_like = (In(a, {0, 1, 3, 4, 5, 7}) && In(s, {2, 3})) || In(a, {2, 22}) || (a == 9 && s == 4);
  if (agreement_like && InMonth(e.registration_date, p.year, p.month) && ExitOpenOrAfterFirstDay(e, p)) {
    // An older agreement is reported as entered on 1 January 2012: an entry of 15 June 2010
    // becomes 1 January 2012. The new date stays in the employee and is what later passes over the
    // same object write.
    if (!Empty(e.entry) && e.entry.ROK < 2012 && (In(a, {2, 22}) || In(s, {2, 4}) || (In(a, {3, 4}) && s == 3)))
      e.entry = {1, 1, 2012};
    return true;
  }
  // The return from small-scale work counts as a hire here even without a registration date,
  // unlike in SmallScaleChanged.
  return In(s, {0, 1, 5}) && In(o.last_month_special, {3, 4}) && ExitOpenOrAfterFirstDay(e, p);
}

bool IsOnzLeaver(const OnzEmployee& o, const SelectionPeriod& p, int mode, std::set<std::int32_t>* not_needed) {
  if (!IsOnzCandidate(o)) return false;
  const RegZecEmployee& e = o.base;
  if (mode == 2 && January2025Small(e, p)) return true;
  // This stands above the end reason and leaver tests because a changed employment need not have
  // ended; below them such an employee would be turned away.
  if (SmallScaleChanged(o, p)) return true;
  // End reason 16 divides the leavers between the two modes: mode 9 takes only that reason, mode 2
  // takes the others.
  if ((mode == 2 && e.end_reason == 16) || (mode == 9 && e.end_reason != 16)) return false;
  if (!regbuilder::IsRegZecLeaver(e, p, mode)) return false;
  const int a = e.activity, s = e.special;
  const bool registered = !Empty(e.registration_date);
  if (IsInsuredCombination(a, s) || (In(a, {0, 1, 3, 4, 5, 7}) && In(s, {2, 3}) && registered) || In(a, {2, 22}) ||
      (a == 9 && s == 4 && registered))
    return true;
  // Reached only when no activity combination matched. The id put into the set makes FillOnzNotice
  // state reason 2 for not giving the unemployment data, instead of computing them.
  if (o.temporary_protection) {
    if (not_needed != nullptr) not_needed->insert(e.employee_id);
    return true;
  }
  return false;
}

bool SelectOnzChanges(const OnzEmployee& o, const SelectionPeriod& p) {
  if (!IsOnzCandidate(o)) return false;
  const RegZecEmployee& e = o.base;
  if (January2025Small(e, p) || SmallScaleChanged(o, p)) return true;
  if (e.end_reason == 16 || TaxRebateExcluded(e) || Empty(e.end)) return false;
  if (e.end == FirstDay(p)) return true;
  // The day before the end is compared, so an end on the first of a month belongs to the month
  // before. In a March 2025 run, ends from 1 March to 1 May 2025 are taken: 1 May goes back to 30
  // April, still the next month, while 2 May goes back to 1 May and is refused.
  const int m = MonthIndex(core::DayBefore(e.end));
  return m == MonthIndex(p.year, p.month) || m == MonthIndex(p.year, p.month) + 1;
}

bool SelectOnzAll(const OnzEmployee& e) { return IsOnzCandidate(e) && !TaxRebateExcluded(e.base); }

bool SelectOnzSelection(const OnzEmployee& e) {
  return SelectOnzAll(e) && (Empty(e.base.end) || !Before(e.base.end, core::TYPDATUM{1, 1, 2025}));
}

bool SelectedForOnzKind(int kind, OnzEmployee& e, const SelectionPeriod& p, std::set<std::int32_t>* not_needed) {
  switch (kind) {
    // Kind 8 yields only its hires here; the run asks for its leavers separately with kind 2.
    case 1: case 8: return SelectOnzHires(e, p);
    case 2: return IsOnzLeaver(e, p, 2, not_needed);
    case 4: return SelectOnzChanges(e, p);
    case 7: return SelectOnzSelection(e);
    case 9: return IsOnzLeaver(e, p, 9, not_needed);
    case 3: case 5: case 6: return SelectOnzAll(e);
    default: return false;
  }
}

// ---- one notice ----------------------------------------------------------------------

std::uint8_t OnzSubmissionKind(const OnzEmployee& o, const OnzPass& p) {
  // The pass kind is the filing the user runs and the result is the code written into the notice;
  // the two number series differ, for example 5 gives 3 and 9 gives 6. Only pass kind 7 has to
  // look at the employee.
  switch (p.pass_kind) {
    case 1: case 3: return 1;
    case 2: case 4: return 2;
    case 5: return 3;
    case 6: return 5;
    case 9: return 6;
    case 7: break;
    default: return 0;
  }
  // The older notice takes the start month from the entry alone.
  RegZecEmployee e = o.base;
  // Done on a copy, so the real start of the relation stays in the employee for the follow-up test
  // in FillOnzNotice.
  e.relation_start = e.entry;
  regbuilder::RegZecPass pass;
  pass.year = p.year;
  pass.month = p.month;
  pass.state_out = p.state_out;
  pass.pass_kind = 7;
  return regbuilder::NoticeKindOf(e, pass, e.end);
}

// Returns false when the employee gets no notice in this pass, which is a normal outcome and not
// an error. The record is cleared first but may be partly filled by then, so the caller must not
// use it after false.
bool FillOnzNotice(const OnzEmployee& o, const OnzPass& p, TSocPOOldRec& r) {
  const RegZecEmployee& e = o.base;
  r = TSocPOOldRec{};
  const int k = p.pass_kind;
  const int processing = MonthIndex(p.year, p.month);
  const core::TYPDATUM first = FirstDay(p.year, p.month);
  core::TYPDATUM exit = e.end;
  // For a change notice, an end in a month after the processed one is treated as if there were
  // none yet.
  if (k == 5 && !Empty(exit) && MonthIndex(exit) > processing) exit = {};

  r.set(so::OSOBNI_CISLO_ZAMESTNANCE, e.personal_number);
  std::uint8_t kind = OnzSubmissionKind(o, p);
  r.set(so::DRUH_PRIHLASKY, kind);
  // The date of making out starts as today and is only ever moved later: by the entry, then the
  // end date, then the pension start. It is written after all three, so a further date that must
  // not exceed it has to be checked before that point.
  core::TYPDATUM made_out = p.today;
  if (k == 5 || k == 6) r.set(so::DATUM_OPRAVY, p.today);
  if (k == 9) r.set(so::DATUM_OPRAVY, e.end);
  r.set(so::ID_ZAMESTNANCE, e.employee_id);
  Text(r, so::RODNE_CISLO, e.birth_number);
  Text(r, so::PRIJMENI, core::TrimSpaces(e.surname));
  Text(r, so::JMENO, core::TrimSpaces(e.first_name));
  const std::string titles = core::TrimSpaces(core::TrimSpaces(e.title_before) + " " + core::TrimSpaces(e.title_after));
  // Cutting at the full width shows whether the text fits: a result shorter than the width means
  // both titles also survive the cut in Text, which is one byte less. Otherwise only the title
  // before the name is used, so no title is written in part.
  Text(r, so::TITUL,
       Cp1250Cut(titles, so::TITUL.kWidth).size() < so::TITUL.kWidth ? titles : core::TrimSpaces(e.title_before));
  r.set(so::DATUM_NAROZENI, e.birth);
  Text(r, so::RODNE_PRIJMENI, e.birth_surname);
  Text(r, so::MISTO_NAROZENI, e.birth_place);
  Char(r, so::POHLAVI, e.sex == 1 ? "Ž" : "M");
  Text(r, so::STATNI_PRISLUSNOST, StateCode(e.citizenship).empty() ? "CZ" : StateCode(e.citizenship));
  const bool small_scale = e.special == 3 || e.special == 4;
  r.set(so::ZAMESTNANI_MALEHO_ROZSAHU, small_scale ? 1 : 0);
  if (k == 9) Text(r, so::ZMENENY_VARIABILNI_SYMBOL, p.new_variable_symbol);

  // The permanent address.
  const std::string country = StateCode(e.permanent.country).empty() ? "CZ" : StateCode(e.permanent.country);
  std::string postcode = core::TrimSpaces(e.permanent.postcode);
  Text(r, so::TRVALY_POBYT_ULICE, e.permanent.street);
  Text(r, so::TRVALY_POBYT_C_DOMU, o.permanent_house);
  Text(r, so::TRVALY_POBYT_OBEC, e.permanent.town);
  Text(r, so::TRVALY_POBYT_STAT, country);
  // A foreign address with no postcode gets 99999, and the post office is looked up for Czech
  // addresses only.
  if (country != "CZ") {
    if (postcode.empty()) postcode = "99999";
  } else if (p.post_office) {
    Text(r, so::TRVALY_POBYT_POSTA, p.post_office(postcode));
  }
  Text(r, so::TRVALY_POBYT_PSC, postcode);

  // A foreigner's residence in the Czech Republic.
  if (country != "CZ") {
    const std::string house = params::JoinHouseNumbers(core::TrimSpaces(e.czech.house), core::TrimSpaces(e.czech.orientation));
    const std::string street = core::TrimSpaces(e.czech.street), town = core::TrimSpaces(e.czech.town),
                      cz_postcode = core::TrimSpaces(e.czech.postcode);
    Text(r, so::POBYT_V_CR_ULICE, street);
    Text(r, so::POBYT_V_CR_C_DOMU, house);
    Text(r, so::POBYT_V_CR_OBEC, town);
    Text(r, so::POBYT_V_CR_PSC, cz_postcode);
    const std::string post = cz_postcode.empty() || !p.post_office ? std::string{} : p.post_office(cz_postcode);
    Text(r, so::POBYT_V_CR_POSTA, post);
    // The fields above are filled for each foreign address, but residents of these four
    // neighbouring states are not asked for a complete Czech one. The warnings do not stop the
    // notice.
    if (country != "DE" && country != "PL" && country != "SK" && country != "AT") {
      // The joined number can come out as a bare slash, which counts as missing like an empty one.
      if (street.empty() || NoSpaces(house).empty() || house == "/" || town.empty() || cz_postcode.empty())
        Warn(e, " - cizinec, není přeshraniční - vyplňte ve Mzdy 1.1. CELOU adresu pobytu v ČR", true);
      else if (post.empty())
        Warn(e,
             " - cizinec, není přeshraniční - nelze určit Poštu v ČR, zkontrolujte ve Mzdy 1.1. PSČ ČR nebo doplňte "
             "až ve formuláři",
             true);
    }
  }

  // The entry, and with an agreement to perform work from July 2024 the
  // health insurer.
  core::TYPDATUM entry = e.entry;
  // Small-scale employees deregistered in December 2024 are registered anew in 2025, so their
  // original entry gives way to the first working day, if that is known.
  if ((k == 1 || k == 3) && e.deregistered_12_2024 && p.year == 2025 && small_scale && !Empty(p.first_working_day))
    entry = p.first_working_day;
  r.set(so::DATUM_NASTUPU, entry);
  if ((e.activity == 2 || e.activity == 22) && !Empty(entry) && !Before(entry, core::TYPDATUM{1, 7, 2024})) {
    // Insurer 99 counts as none. A foreigner without an insurer then gets 999; anyone else gets a
    // warning, and 0 is written.
    int insurer = e.insurer == 99 ? 0 : e.insurer;
    if (insurer == 0 && e.foreigner != 0) insurer = 999;
    if (insurer == 0) Warn(e, " je DPP a nemá zadánu zdravotní pojišťovnu, možná budete chtít opravit");
    r.set(so::KOD_ZDRAVOTNI_POJISTOVNY, static_cast<std::uint16_t>(insurer));
  }
  if (!Empty(entry) && After(entry, made_out)) {
    made_out = entry;
    Warn(e,
         " - Nástup nesmí být později než aktuální datum vyhotovení. Toto jsme nastavili na datum nástupu. Můžete "
         "oficiálně zaslat nejdříve v den nástupu, jinak obdržíte z ČSSZ chybu");
  }

  // The follow-up notice of a changed small-scale employment.
  bool reason15 = false;
  // In the first pass such an employment is reported as ended on 31 December 2024. Setting
  // reason15 skips the usual exit rules below and gives the end reason code 15.
  const bool january_2025 = e.deregistered_12_2024 && p.year == 2025 && p.month == 1 && small_scale;
  if ((k == 1 || k == 2 || k == 4) && p.pass == 0 && january_2025) {
    r.set(so::ZAMESTNANI_MALEHO_ROZSAHU, 0);
    exit = {31, 12, static_cast<std::uint16_t>(p.year - 1)};
    r.set(so::DATUM_SKONCENI, exit);
    reason15 = true;
  }
  // The second pass writes a notice only for a move between the small-scale and the other group,
  // under the conditions of SmallScaleChanged; the run calls it for everyone who might qualify and
  // relies on false here for the rest.
  if ((k == 1 || k == 2 || k == 4) && p.pass == 1) {
    const int previous = o.last_month_special;
    if (!In(e.special, {0, 1, 3, 4, 5}) || e.work_status == 10 || !In(previous, {0, 1, 3, 4, 5}) ||
        previous == e.special)
      return false;
    // The flag follows the group of the previous month, not the present one: a move from 3 to 1
    // writes 1, and a move from 1 to 3 writes 0.
    std::uint8_t small = 0;
    if (In(e.special, {0, 1, 5}) && In(previous, {3, 4}) && !Empty(e.registration_date)) small = 1;
    else if (In(e.special, {3, 4}) && In(previous, {0, 1, 5}) && !InMonth(e.relation_start, p.year, p.month)) small = 0;
    else return false;
    // The local kind has to change along with the record, because the unemployment block below
    // tests it. With 3 that block opens only through reason15.
    kind = 3;
    r.set(so::DRUH_PRIHLASKY, kind);
    r.set(so::ZAMESTNANI_MALEHO_ROZSAHU, small);
    r.set(so::DATUM_OPRAVY, first);
    exit = first;
    r.set(so::DATUM_SKONCENI, exit);
    reason15 = true;
  }
  if (k == 5 && e.sickness_insured != 0) {
    const bool plain = e.activity != 2 && e.activity != 22 && !small_scale;
    const core::TYPDATUM last{static_cast<std::uint8_t>(core::DaysInMonthOfYear(p.year, p.month)),
                              static_cast<std::uint8_t>(p.month), static_cast<std::uint16_t>(p.year)};
    // A registration dated on the last day of the processed month does not count yet. Agreements
    // and small-scale employees then get no change code, while the others get it regardless of
    // registration.
    const bool registered = !Empty(e.registration_date) && !(e.registration_date == last);
    if (plain || registered) r.set(so::DRUH_ZMENY, static_cast<std::uint8_t>(e.change_code));
  }

  // The exit.
  bool future_exit = false;
  if (!reason15) {
    const bool exit_rule = (k == 4 && e.activity != 2 && e.activity != 22) ||
                           ((k == 6 || k == 7) && !Empty(exit) && e.end_reason != 16);
    if (exit_rule) {
      const bool next_month = !Empty(exit) && MonthIndex(exit) == processing + 1;
      // At a quarter's end, before the wages are computed, the average needed for an exit in the
      // next month does not exist yet. A March run with an exit on 1 April therefore warns and
      // writes no notice. Pension codes 1 and 4 and end reason 12 pass, since the block below
      // needs no average for them.
      if (next_month && p.month % 3 == 0 && !p.state_out && e.pension != 1 && e.pension != 4 && e.end_reason != 12) {
        char period[16];
        std::snprintf(period, sizeof period, "%02d/%04d", p.month, p.year);
        Warn(e, std::string(" - mzdy jsou před výpočtem IN ") + period +
                    ", Výstup je další měsíc. Nelze určit průměr, nelze vytvořit ONZ",
             true);
        return false;
      }
      r.set(so::DATUM_SKONCENI, exit);
    } else if (k == 1 || k == 3 || k == 9) {
    } else if (k == 5 || k == 6) {
      // The end is stated only once it has come; an end later than today leaves the field empty
      // and the notice is still written.
      if (!Empty(exit) && !Before(p.today, exit)) r.set(so::DATUM_SKONCENI, exit);
    } else if (!Empty(exit)) {
      const core::TYPDATUM last_of_today{static_cast<std::uint8_t>(core::DaysInMonthOfYear(p.today.ROK, p.today.MES)),
                                         p.today.MES, p.today.ROK};
      // An end is accepted up to the last day of today's month: on 10 March, 31 March is written,
      // while 1 April is left for the user to fill in by hand.
      if (!Before(last_of_today, exit)) {
        r.set(so::DATUM_SKONCENI, exit);
      } else {
        Warn(e, " - Datum výstupu (" + DateText(exit) + ") je do budoucna." +
                    " (mimo poslední den období vyplnění formuláře - máte správné datum v PC?). Vyplňte si výstup ručně.",
             true);
        // Keeps the notice alive: without this mark the check below would drop a leaver's notice
        // because its end date is empty.
        future_exit = true;
      }
    }
  }
  // Read back from the record rather than from exit, since the rules above may have left the date
  // unwritten.
  const core::TYPDATUM until = r.get(so::DATUM_SKONCENI);
  if ((k == 2 || k == 4) && Empty(until) && !future_exit) return false;
  if (!Empty(until) && Before(made_out, until)) made_out = until;

  Char(r, so::DRUH_CINNOSTI, core::TrimSpaces(p.activity_text).substr(0, 1));
  Text(r, so::MISTO_VYKONU_CINNOSTI, p.work_state);
  // The code written here is read again in the unemployment block, where '1' means that no data
  // are given, so this switch has to stay ahead of it. An unknown pension code is written as "0"
  // with no start date.
  switch (e.pension) {
    case 1: case 4: Char(r, so::DRUH_DUCHODU, "1"); r.set(so::DUCHOD_OD, e.retirement); break;
    case 2: Char(r, so::DRUH_DUCHODU, "8"); r.set(so::DUCHOD_OD, e.invalidity_from); break;
    case 3: Char(r, so::DRUH_DUCHODU, "2"); r.set(so::DUCHOD_OD, e.invalidity_from); break;
    default: Char(r, so::DRUH_DUCHODU, "0"); break;
  }
  const core::TYPDATUM pension_from = r.get(so::DUCHOD_OD);
  if (e.pension >= 1 && e.pension <= 4 && Empty(pension_from))
    Warn(e, " - Je-li uveden Druh důchodu, tak musí být zadáno i Datum, odkdy je pobírán. Zadejte si ve Mzdy 1.1.");
  // Compared with the date already moved by the entry and the end, so the latest of them wins.
  if (!Empty(pension_from) && After(pension_from, made_out)) {
    made_out = pension_from;
    Warn(e, std::string(" - Datum odkdy je pobírán důchod nesmí být vyšší než aktuální datum vyhotovení. Toto jsme "
                        "nastavili na datum pobírání důchodu. ") +
                " Můžete oficiálně zaslat nejdříve v den odkdy je důchod pobírán, jinak obdržíte z ČSSZ chybu");
  }
  r.set(so::DATUM_VYPLNENI, made_out);
  r.set(so::PRIZNAK_ANO_NE, e.flag973 != 0 ? 1 : 0);

  // The unemployment block.
  if (kind == 2 || kind == 5 || kind == 6 || reason15) {
    // End reasons 0 and 16 leave the whole block empty unless reason15 is set. Otherwise either a
    // reason for giving no data is written (2 or 1) or, with 0, the data themselves.
    if ((e.end_reason != 0 && e.end_reason != 16) || reason15) {
      int not_given = 0;
      const bool listed = p.not_needed != nullptr && p.not_needed->contains(e.employee_id);
      if (r.ch(so::DRUH_DUCHODU) == '1' || (kind == 2 && !e.has_insurance_months) || listed) not_given = 2;
      else if (e.end_reason == 12) not_given = 1;
      r.set(so::DUVOD_NEPOSKYTNUTI, static_cast<std::uint8_t>(not_given));
      if (not_given == 0) {
        r.set(so::DRUH_ZAMESTNANI, 1);
        // Average, severance and pension periods come from callbacks asked only at this point, so
        // nothing is computed for notices that do not need them. A missing average callback gives
        // 0.
        r.set(so::PRUMERNY_CISTY_VYDELEK, p.average_net ? p.average_net() : 0);
        const int er = e.end_reason;
        const bool due = In(er, {3, 5, 17, 22, 32, 33});
        r.set(so::NAROK, due ? 1 : 0);
        if (p.severance_multiple) {
          const regbuilder::SeveranceResult s = p.severance_multiple();
          // At most one of the two multiples is written; with another kind both stay as they were
          // cleared.
          if (s.kind == 1) r.set(so::PRVNI_NASOBEK_ODSTUPNEHO, s.multiple);
          if (s.kind == 2) r.set(so::DRUHY_NASOBEK_ODSTUPNEHO, s.multiple);
        }
        r.set(so::CISLO_1270, 0);
        r.set(so::CISLO_1272, 0);
        r.set(so::VYPLACENO_V_PLNE_VYSI, due ? 1 : 0);
        r.set(so::CISLO_1283, 0);
        r.set(so::DUVOD_SKONCENI, reason15 ? 15 : regbuilder::EndReasonToCsszCode(er));
        if (p.pension_periods) {
          const regbuilder::PensionPeriods periods = p.pension_periods();
          for (std::size_t n = 0; n < 12; ++n) {
            // The rows count from 0 and the record's items from 1: rows[0] goes to item 1 and
            // rows[11] to item 12.
            r.set(so::DUCHPOJ_OD, static_cast<int>(n + 1), periods.rows[n].from);
            r.set(so::DUCHPOJ_DO, static_cast<int>(n + 1), periods.rows[n].to);
          }
        }
        r.set(so::KOMENTAR_PRILOHY_1, "");
        r.set(so::KOMENTAR_PRILOHY_2, "");
        r.set(so::KOMENTAR_PRILOHY_3, "");
      }
    }
  }
  r.SetRecordNumber(p.record_number);
  return true;
}

// The special activity of the previous month is not set here, because it depends on the wage
// sheets; the caller has to add it before selecting.
OnzEmployee OnzEmployeeOf(master::Type_Kmen_obj& k) {
  namespace km = master::kmen;
  OnzEmployee o;
  o.base = regbuilder::RegZecEmployeeOf(k);
  const auto m = k.m();
  o.temporary_protection = m.u8(km::DOCASNAOCHRANACIZINEC) != 0;
  o.previous_end = {m.u8(km::PREDVYSTD), m.u8(km::PREDVYSTM), m.u16(km::PREDVYSTR)};
  o.previous_activity = m.u8(km::PREDCHCIN);
  o.previous_special = m.u8(km::PREDCHSPECCIN);
  std::string text;
  double value = 0;
  if (k.GetItemByKey("STR_AdresaCislo", text, value)) o.permanent_house = core::TrimSpaces(text);
  return o;
}

// Appends at most one record. The result is true even when no notice was due, so callers see the
// difference only in the size of out.
bool FillOnzRecord(master::Type_Kmen_obj& employee, OnzEmployee& e, OnzPass& pass,
                   std::vector<payrolldata::TSocPOOldRec>& out) {
  // The callbacks below are bound to this one employee, so they go into a copy. Stored in the
  // shared pass they would look already set for the next employee, who would then get this one's
  // figures.
  OnzPass p = pass;
  if (!p.average_net)
    p.average_net = [&employee, &pass] { return regbuilder::ReportAverageNetEarnings(employee, pass.month == 13); };
  if (!p.pension_periods) p.pension_periods = [&employee] { return regbuilder::CollectPensionPeriods(employee); };
  if (!p.severance_multiple)
    p.severance_multiple = [&employee, &e] { return regbuilder::ComputeSeveranceMultiple(employee, e.base.entry); };
  TSocPOOldRec record;
  if (!FillOnzNotice(e, p, record)) return true;
  out.push_back(record);
  // Counted in the caller's pass and only after a record was added, so refused notices leave no
  // gap in the numbering.
  ++pass.record_number;
  return true;
}

// ---- the run -------------------------------------------------------------------------

payrolldata::TParSocPOOldRec OnzHeader(const regbuilder::RegZecCompany& c) {
  payrolldata::TParSocPOOldRec h;
  h.SetOfficeNumber(c.office);
  h.set(pso::VARIABILNI_SYMBOL_CISLO, c.company_id);
  // Texts are cut to one byte less than their field, as in the notices.
  h.set(pso::NAZEV_ZAMESTNAVATELE, Cp1250Cut(c.name, pso::NAZEV_ZAMESTNAVATELE.kWidth - 1));
  h.set(pso::SIDLO_ULICE, Cp1250Cut(c.street, pso::SIDLO_ULICE.kWidth - 1));
  h.set(pso::SIDLO_CISLO_DOMU, Cp1250Cut(c.orientation_number, pso::SIDLO_CISLO_DOMU.kWidth - 1));
  h.set(pso::SIDLO_PSC, Cp1250Cut(c.postcode, pso::SIDLO_PSC.kWidth - 1));
  h.set(pso::SIDLO_OBEC, Cp1250Cut(c.town, pso::SIDLO_OBEC.kWidth - 1));
  h.set(pso::SIDLO_STAT, Cp1250Cut(c.country, pso::SIDLO_STAT.kWidth - 1));
  h.set(pso::KOD_233, Cp1250Cut(c.country2, pso::KOD_233.kWidth - 1));
  h.set(pso::NAZEV_OSSZ, Cp1250Cut(c.further, pso::NAZEV_OSSZ.kWidth - 1));
  h.set(pso::VARIABILNI_SYMBOL, Cp1250Cut(c.variable_symbol, pso::VARIABILNI_SYMBOL.kWidth - 1));
  return h;
}

// Returns true also when the user's edited file is kept and nothing is built; kept_edited tells
// the two apart. A file problem or an exception in the main part adds to errors, while a failed
// prepare returns false without counting one.
bool BuildOnzRecords(std::uint8_t kind, OnzBuildInputs& in, OnzBuildResult& result) {
  namespace fs = std::filesystem;
  namespace ip = reports::insuranceperiods;
  std::error_code ec;
  if (regbuilder::KeepEditedNoticeFile(in.edited_path)) {
    result.kept_edited = true;
    return true;
  }
  // Both files are tested before anything is loaded, so a file held open elsewhere stops the run
  // at once and not after the whole computation.
  for (const std::string* path : {&in.generated_path, &in.edited_path}) {
    if (fs::exists(*path, ec) && platform::is_file_held(*path)) {
      core::InformOk("Chyba", "Nepodařilo se smazat soubor\r" + *path);
      ++result.errors;
      return false;
    }
  }
  // Period, company and employees may be filled in only by this call, so nothing above it may rely
  // on them.
  if (in.prepare && !in.prepare(in)) return false;

  try {
    // Opened before the first warning is added; the protocol is read and shown further down while
    // this scope is still open.
    ip::ScopedWarningProtocols protocols(regbuilder::kRegistrationProtocol);
    std::vector<payrolldata::TSocPOOldRec> notices;
    if (kind == 4) {
      regbuilder::AddRegistrationWarning(core::kLineWarning,
                                         "Upozornění: Případné DPP jsou po načtení odfiltrovány, můžete si je po "
                                         "načtení tabulky vlevo dole odšktnout a povolit.");
      regbuilder::AddRegistrationWarning(core::kLineInfo, "");
    }
    regbuilder::WageSheetPlan plan =
        regbuilder::PlanWageSheets(kind, in.period, true, in.last_year_wage_file);
    // Has to be switched off before the plan goes to the loader, which works from it.
    plan.processing_month_too = false;
    const bool last_year_missing = plan.last_year_missing;
    if (last_year_missing) regbuilder::AddRegistrationWarning(core::kLineWarning, regbuilder::kNoLastYearWageFile);
    if (in.load_wage_sheets) in.load_wage_sheets(plan);
    if (in.company.severance.p318 == 0 || in.company.severance.p319 == 0 || in.company.severance.p320 == 0) {
      regbuilder::AddRegistrationWarning(
          core::kLineWarning, "V parametrech (nabídka 2.1.), záložka Sazby příplatků a náhrad, není vyplněna sekce Odstupné");
      regbuilder::AddRegistrationWarning(core::kLineInfo, "");
    }

    // The selected positions are indexes into this list, and date corrections made during
    // selection stay in it for the filling. It must not be reordered or changed in size
    // afterwards.
    std::vector<std::pair<master::Type_Kmen_obj*, OnzEmployee>> employees;
    employees.reserve(in.employees.size());
    for (master::Type_Kmen_obj* k : in.employees) {
      OnzEmployee e = OnzEmployeeOf(*k);
      // Without last year's wage file a January run knows no previous month.
      e.last_month_special = in.last_month_special && !(in.period.month == 1 && last_year_missing && kind != 1 && kind != 3)
                                 ? in.last_month_special(*k)
                                 : -1;
      employees.emplace_back(k, std::move(e));
    }
    // Filled while selecting and read while filling, through the pointer in the pass.
    std::set<std::int32_t> not_needed;
    const auto select = [&](int selection_kind) {
      std::vector<std::size_t> chosen;
      for (std::size_t i = 0; i < employees.size(); ++i)
        if (SelectedForOnzKind(selection_kind, employees[i].second, in.period, &not_needed)) chosen.push_back(i);
      return chosen;
    };

    std::string new_vs;
    std::vector<std::size_t> chosen = select(kind);
    // The question comes only if someone is being transferred. Refusing it or cancelling the input
    // leaves the new symbol empty, and the notices are still built.
    if (kind == 9 && !chosen.empty() &&
        core::InformYesNo("Všem stejný Nový VS?", "Chcete zadat všem převáděným zaměstnancům stejný Nový VS?", true) ==
            core::mrYes) {
      bool ok = false;
      const std::string vs = core::InputTextDialog("Zadejte Nový Variabilní symbol převáděným zaměstnancům",
                                                   "Nový Variabilní symbol firmy", 10, ok);
      if (ok) new_vs = vs;
    }

    // One pass object serves the whole run, so record numbers continue from the hires into the
    // leavers of kind 8.
    OnzPass pass;
    pass.year = in.period.year;
    pass.month = in.period.month;
    pass.state_out = in.period.state_out;
    pass.work_state = in.company.work_state;
    pass.new_variable_symbol = new_vs;
    pass.today = in.today;
    pass.first_working_day = in.first_working_day;
    pass.not_needed = &not_needed;
    pass.severance = in.company.severance;
    pass.post_office = in.post_office;

    // Sets what differs per employee and pass number before each record; the other values stay as
    // the run set them.
    const auto fill = [&](std::size_t i, int pass_number) {
      pass.pass = pass_number;
      pass.activity_text = in.activity_text ? in.activity_text(*employees[i].first) : std::string{};
      (void)FillOnzRecord(*employees[i].first, employees[i].second, pass, notices);
    };
    const auto also_exit = [&](const RegZecEmployee& e) {
      return ExitOpenOrAfterFirstDay(e, in.period) && e.work_status != 10;
    };
    // Kind 2 takes only those whose month's computation ends them, and no
    // small-scale employee never registered.
    const auto processed = [&](const RegZecEmployee& e) {
      if (pass.pass_kind != 2) return true;
      // The mark has to match the state of the wage computation: 2 when the wages are out, 0
      // before that.
      const bool leaves = InMonth(e.actual_exit, in.period.year, in.period.month) &&
                          (in.period.state_out ? e.exit_month_mark == 2 : e.exit_month_mark == 0);
      return leaves && !(In(e.special, {3, 4}) && Empty(e.registration_date));
    };
    const auto run_pass = [&](const std::vector<std::size_t>& list) {
      for (std::size_t i : list) {
        const RegZecEmployee& e = employees[i].second.base;
        const bool done = processed(e);
        if (done) fill(i, 0);
        // Independent of the first notice: an employee skipped above can still get the follow-up
        // one. If both are written, they stand next to each other in the file.
        if ((pass.pass_kind == 2 || pass.pass_kind == 4) && also_exit(e)) fill(i, 1);
      }
    };
    pass.pass_kind = kind == 8 ? 1 : kind;
    run_pass(chosen);
    if (kind == 8) {
      // Set before the second run_pass, since both the leaver filter and the notice rules depend
      // on it. The leavers are chosen from the same employee copies, so an entry moved to 2012
      // during the hire selection applies to them as well.
      pass.pass_kind = 2;
      run_pass(select(2));
    }

    const std::size_t slot = payrolldata::kSocPOOldFileRecordLength;
    // The header takes a whole slot of its own and its unused rest stays zero. Three notices give
    // four slots, with the first notice at offset slot. With no notices, a file with only the
    // header is written.
    std::vector<std::uint8_t> file((notices.size() + 1) * slot, 0);
    const payrolldata::TParSocPOOldRec header = payrolldata::ParSocPOOldToFile(OnzHeader(in.company));
    std::copy(header.Bytes().begin(), header.Bytes().end(), file.begin());
    for (std::size_t n = 0; n < notices.size(); ++n)
      payrolldata::SocPOOldToFileRecord(
          notices[n], std::span<std::uint8_t, payrolldata::kSocPOOldFileRecordLength>(file.data() + (n + 1) * slot, slot));
    std::string error;
    if (!platform::write_file_atomically(in.generated_path, file, &error, platform::FileModeRule::DataFile)) {
      ++result.errors;
      core::InformOk("Chyba", "Nepodařilo se uložit jmenovku souboru:\r" + in.generated_path);
      return false;
    }
    // The user's edited copy goes only once the new file stands.
    if (fs::exists(in.edited_path, ec) && !core::RemoveFileForce(in.edited_path)) {
      ++result.errors;
      core::InformOk("Chyba", "Nepodařilo se smazat soubor\r" + in.edited_path);
      return false;
    }
    result.notices = static_cast<int>(notices.size());

    core::TExtInfotext* protocol = ip::WarningProtocol(regbuilder::kRegistrationProtocol);
    // The caller gets all lines, including the plain ones; the window opens only if some line is
    // marked.
    for (const core::TInfoDruh& line : protocol->Lines()) result.protocol.push_back(line.Text);
    if (protocol->HasMarkedLines()) {
      core::TProtocolWindowSettings settings;
      settings.caption = kOnzProtocolCaption;
      settings.show_error_filter = true;
      (void)core::ProtocolViewer().ShowProtocol(*protocol, settings);
    }
  } catch (const std::exception&) {
    ++result.errors;
    core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
    return false;
  }
  return true;
}

// Supplies the interactive run with real data. The callbacks refer to local objects of this
// function, which works because the run finishes before it returns; they must not be kept for
// later.
bool BuildOnzRecords(std::uint8_t kind) {
  base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return false;
  OnzBuildInputs in;
  in.generated_path = start->GetPrhFilePath(kind);
  in.edited_path = start->GetPrhaFilePath(kind);
  // Holds the parameters only if they had to be opened here; those already open are borrowed and
  // stay open afterwards.
  std::unique_ptr<params::TParam> own;
  // The view loads the wage sheets into the employees of its master list.
  tableview::TExtTableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  master::TExtObjectListKmen& list = *view.EOLKmen;
  list.KeepCancelled = false;
  const reports::TPSCkratka post_offices;
  regbuilder::WageSheetPlan plan;  // the sheets the run loaded
  // Loading is put off into this callback so that parameters and employees are read only after the
  // file checks have passed.
  in.prepare = [&](OnzBuildInputs& run) {
    params::TParam* p = params::CompanyParamsOrNull();
    if (p == nullptr) {
      own = params::TParam::Open();
      p = own.get();
    }
    if (p == nullptr) return false;
    const regbuilder::ParameterAccess access = regbuilder::CompanyParameterAccess(*p);
    // The record is read with a lock, so the path that writes nothing has to unlock it. If the
    // read fails, the run goes on with the parameters as they are.
    if (p->ReadRecord(true) == base::TReadLockResult::Read) {
      // The record-sheet company data fill only what is empty.
      const bool sheet = p->ItemValue("P303") == 0;
      if (sheet) p->EnsureSheetCompanyDataFilled();
      // The defaults call stands first in the condition so that it runs even when the sheet data
      // alone already require a write.
      if (regbuilder::ApplyRegistrationDefaults(access) || sheet) (void)p->WriteRecord(true);
      else p->Unlock();
    }
    // Taken after the defaults were applied, so the header and the checks see the completed
    // values.
    run.company = regbuilder::CompanyOf(access);
    run.period = {p->PeriodYear(), p->PeriodMonth(), p->IsStateOut()};
    run.today = core::TodayDate();
    run.last_year_wage_file = std::filesystem::exists(start->GetWageListArchiveFilePath(true));
    try {
      if (list.Load(nullptr) != core::LoadResult::Loaded) return false;
    } catch (const std::exception&) {
      core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
      return false;
    }
    // The pointers refer to objects of the list, which therefore has to outlive the run.
    for (int i = 0; i < list.Count(); ++i) run.employees.push_back(static_cast<master::Type_Kmen_obj*>(list.Items(i)));
    run.activity_text = [&list](master::Type_Kmen_obj& k) { return list.ActivityTypeTextOf(k); };
    run.post_office = [&post_offices](const std::string& postcode) { return post_offices.Lookup(postcode); };
    const regbuilder::SelectionPeriod* period = &run.period;
    run.load_wage_sheets = [&view, &plan, period](const regbuilder::WageSheetPlan& p) {
      // The severance records first, then the sheets.
      regbuilder::LoadSeveranceWageItems(view);
      // The plan is stored before loading because last_month_special looks up the previous month
      // by it; asked earlier, that callback would work from an empty plan.
      plan = p;
      regbuilder::LoadPlannedWageSheets(view, p, *period);
    };
    run.last_month_special = [&plan, period](master::Type_Kmen_obj& k) {
      return regbuilder::PlannedMonthSpecialActivity(k, plan, *period);
    };
    return true;
  };
  // The details of the result are dropped here; messages and the protocol window have already told
  // the user what happened.
  OnzBuildResult result;
  return BuildOnzRecords(kind, in, result);
}

}  // namespace pel::filings::regonzbuilder
