/*
 * Turns one employee's master record into one registration notice for the authority, or decides
 * that no notice is due. RegZecEmployeeOf first copies the master items into a plain structure,
 * FillRegZecNotice then fills the numbered items of the record from it, and FillRegZecRecord joins
 * the two and appends the result. The pass settings steer which blocks are filled: the pass kind
 * gives the notice kind, and the processing month and today's date decide whether an exit may be
 * written. Steps in the filling depend on order, since later ones read back or overwrite items set
 * earlier. Problems are reported as warnings along the way, also for an employee who gets no
 * notice in the end.
 */
#include "filings/cssz/registrations/builder/RegistrationFill.h"

#include <algorithm>
#include <cctype>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/builder/NoticeItems.h"
#include "filings/insuranceperiods/InsurancePeriods.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::filings::regbuilder {

namespace {

using payrolldata::TSocPO26Rec;
using payrolldata::notice::Cp1250Cut;

std::string NoSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

// The comparison is strict, so two equal dates are not before each other. The exit rules below
// rely on this to accept an exit that falls on the limit day itself.
bool Before(core::TYPDATUM a, core::TYPDATUM b) { return core::DateToYmdNumber(a) < core::DateToYmdNumber(b); }
bool Empty(core::TYPDATUM d) { return core::IsEmptyDate(d); }
// Numbers months in one unbroken row, so neighbours differ by 1 across a year end: December 2024
// is 24299 and January 2025 is 24300. An empty date has no meaningful index, so callers test for
// it first.
int MonthIndex(core::TYPDATUM d) { return d.ROK * 12 + d.MES - 1; }
int MonthIndex(int year, int month) { return year * 12 + month - 1; }

core::TYPDATUM LastDayOfMonth(int year, int month) {
  return {static_cast<std::uint8_t>(core::DaysInMonthOfYear(year, month)), static_cast<std::uint8_t>(month),
          static_cast<std::uint16_t>(year)};
}

std::string DateText(core::TYPDATUM d) { return core::DateToTextMask(d, "DD.MM.RRRR", true); }

// The text is cut to the width of its item before it is stored. An item with no known place, or
// with width 0, gets a limit of 1.
void Text(TSocPO26Rec& r, std::string_view item, std::string_view utf8) {
  const auto place = NoticeItemPlaceOf(item);
  SetItemText(r, item, Cp1250Cut(utf8, place && place->width > 0 ? place->width : 1));
}

// The casts matter: std::isalpha is undefined for a negative char, which a byte of an accented
// letter can be.
bool IsTwoLetters(std::string_view s) {
  return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) &&
         std::isalpha(static_cast<unsigned char>(s[1]));
}

// With empty_line set, a blank information line follows and sets the warning apart from the next
// one.
void Warn(const RegZecEmployee& e, std::string_view text, bool empty_line = false) {
  AddRegistrationWarning(core::kLineWarning, WarningLine(e, text));
  if (empty_line) AddRegistrationWarning(core::kLineInfo, "");
}

// An address the authority must get although nobody knows it.
MasterAddress UnknownAddress(std::string country) { return {"N/A", "0", "", "UNKNOWN", "99999", std::move(country)}; }

// A street left empty takes the town when a house number is given.
void StreetFromTown(MasterAddress& a) {
  // In a place without street names, house 12 in Lhota is sent as street "Lhota", house "12". With
  // no house number the street stays empty.
  if (core::TrimSpaces(a.street).empty() && !core::TrimSpaces(a.house).empty() && !core::TrimSpaces(a.town).empty())
    a.street = a.town;
}

void PutAddress(TSocPO26Rec& r, const MasterAddress& a, const char* street, const char* house, const char* orientation,
                const char* town, const char* postcode, const char* country) {
  Text(r, street, a.street);
  Text(r, house, a.house);
  Text(r, orientation, a.orientation);
  Text(r, town, a.town);
  Text(r, postcode, a.postcode);
  // A null country item means that the block has no place for a country, as with the Czech address
  // of somebody living abroad.
  if (country != nullptr) Text(r, country, a.country);
}

// These are the two pass kinds for which NoticeKindOf gives the ending kind 2 outright.
bool IsEndingPass(int k) { return k == 2 || k == 4; }

}  // namespace

std::string WarningLine(const RegZecEmployee& e, std::string_view text) {
  // The text is joined on without a separator, so it has to bring its own leading space.
  return "Varování: " + std::to_string(e.personal_number) + " " + core::TrimSpaces(e.surname) + " " +
         core::TrimSpaces(e.first_name) + std::string(text);
}

std::uint8_t NoticeKindOf(const RegZecEmployee& e, const RegZecPass& p, core::TYPDATUM exit) {
  // Pass kinds other than 7 map straight to a notice kind, and an unknown one gives 0. Kind 7
  // leaves the switch and is worked out from the employee's dates and work status.
  switch (p.pass_kind) {
    case 1: case 3: return 1;
    case 2: case 4: return 2;
    case 5: case 13: return 3;
    case 6: return 4;
    case 9: return 5;
    case 10: return 8;
    case 11: return 6;
    case 12: return 7;
    case 14: return 9;
    case 15: return 10;
    case 7: break;
    default: return 0;
  }
  const core::TYPDATUM start = core::LaterDate(e.entry, e.relation_start);
  const int processing = MonthIndex(p.year, p.month);
  // A start in the processing month or later makes this an entry, and so does work status 10
  // whatever the dates say.
  const bool starts = (!Empty(start) && MonthIndex(start) >= processing) || e.work_status == 10;
  std::uint8_t kind = starts ? 1 : 0;
  // An ended employment (work status 20-27) or a pre-registered one (30)
  // always ends; another keeps its kind unless the exit is due now.
  const bool ended_status = (e.work_status >= 20 && e.work_status <= 27) || e.work_status == 30;
  // An exit in the following month counts as due now, even before the wages are computed.
  // Processing March 2025 with an exit on 15 April 2025 therefore gives kind 2.
  const bool exit_next_month = !Empty(exit) && MonthIndex(exit) == processing + 1;
  // Once the wages are computed, an exit in the processing year up to the processing month ends
  // the employment. For January 2025 an exit of December 2024 lies in another year, so the kind is
  // kept.
  const bool keeps = (!p.state_out || Empty(exit) || exit.ROK != p.year || MonthIndex(exit) > processing) &&
                     !exit_next_month;
  if (!ended_status && keeps) return kind;
  // Work status 10 always carries kind 1 at this point, so it becomes an ending only if the start
  // is still after the processing month.
  if (e.work_status == 10) return !Empty(start) && MonthIndex(start) > processing ? 2 : kind;
  return 2;
}

// Returns false when no notice is to be written. The record may then be partly filled, so the
// caller must use it only after true.
bool FillRegZecNotice(const RegZecEmployee& e, const RegZecPass& p, TSocPO26Rec& r) {
  r = TSocPO26Rec{};
  const int k = p.pass_kind;
  const int processing = MonthIndex(p.year, p.month);
  core::TYPDATUM exit = e.end;
  // For a change notice an exit after the processing month is treated as not known yet. Only this
  // local copy is emptied, not the employee's own date.
  if ((k == 5 || k == 13) && !Empty(exit) && MonthIndex(exit) > processing) exit = {};

  // ---- every notice ----
  r.SetPersonalNumber(e.personal_number);
  // The kind is settled from the exit as it stands here. The December 2024 date set further down
  // does not change it, which is why that case carries its own flag.
  const std::uint8_t kind = NoticeKindOf(e, p, exit);
  r.SetKind(kind);
  SetItemDate(r, "10005", p.today);
  if (k == 5 || k == 6 || k == 11 || k == 12 || k == 13) SetItemDate(r, "10009", p.today);
  if (k == 9) SetItemDate(r, "10009", e.end);
  r.SetI32(kEmployeeIdOffset, e.employee_id);
  Text(r, "10057", e.birth_number);
  Text(r, "10051", e.ik_mpsv);
  Text(r, "10061", core::TrimSpaces(e.tax_id_type) == "-" ? "0" : e.tax_id_type);
  Text(r, "10062", e.tax_id);
  Text(r, "10053", core::TrimSpaces(e.surname));
  Text(r, "10054", core::TrimSpaces(e.first_name));
  const std::string titles = core::TrimSpaces(core::TrimSpaces(e.title_before) + " " + core::TrimSpaces(e.title_after));
  // Both titles are sent if together they stay under 11 characters, otherwise just the one before
  // the name. "Ing. Ph.D." has 10 and is kept whole, while "PhDr. Ph.D." has 11 and becomes
  // "PhDr.". The length is taken from the converted text, as accented letters take two bytes in
  // UTF-8.
  Text(r, "10055", Cp1250Cut(titles, 11).size() < 11 ? titles : core::TrimSpaces(e.title_before));
  SetItemDate(r, "10056", e.birth);
  Text(r, "10063", e.birth_surname);
  Text(r, "10066", e.birth_place);
  Text(r, "10059", e.sex == 1 ? "Ž" : "M");
  const std::string citizenship = NoSpaces(e.citizenship).empty() ? "CZ" : NoSpaces(e.citizenship);
  Text(r, "10067", citizenship);
  Text(r, "10065", NoSpaces(e.birth_state).empty() ? "CZ" : NoSpaces(e.birth_state));
  std::string residence = core::TrimSpaces(e.residence_state);
  // Dashes stand for the Czech Republic only if the resident mark is 0. A blank state is left
  // blank and goes through the foreign residence rules below.
  if ((residence == "-" || residence == "--") && e.resident == 0) residence = "CZ";
  Text(r, "10068", residence);
  SetItemDate(r, "10227", e.relation_start);
  SetItemFlag(r, "10226", e.work_status == 31);
  SetItemFlag(r, "10225", e.end_reason == 12);
  // The early termination code is worked out for foreigners alone; others get "0".
  Text(r, "10534", e.foreigner != 0 ? EndReasonToEarlyTermCode(e.end_reason) : "0");
  const bool small_scope = e.special == 3 || e.special == 4;
  SetItemFlag(r, "10243", small_scope);
  if (k == 14 || k == 15) Text(r, "10012", e.pre_registration_guid);
  if (k == 9) Text(r, "10222", p.new_variable_symbol);

  // The entry: the first working day of 2025 for a small-scope employee
  // deregistered at the end of 2024 and registered again.
  core::TYPDATUM entry = core::LaterDate(e.entry, e.relation_start);
  if ((k == 1 || k == 3) && e.deregistered_12_2024 && p.year == 2025 && small_scope && !Empty(p.first_working_day))
    entry = p.first_working_day;
  SetItemDate(r, "10223", entry);

  // ---- addresses and personal blocks ----
  if (k != 14 && k != 15) {
    MasterAddress permanent = e.permanent;
    permanent.country = NoSpaces(permanent.country).empty() ? "CZ" : NoSpaces(permanent.country);
    // An abroad address without a town is replaced by a placeholder only if it is marked as
    // unknown and the country is a two-letter code. Without the mark there is a warning, and the
    // incomplete address is still written.
    if (permanent.country != "CZ" && core::TrimSpaces(permanent.town).empty()) {
      if (!e.foreign_address_unknown)
        Warn(e, " Nelze vyplnit trvalý pobyt - není u cizince vyplněněno (kmen 109a,b,f...).");
      else if (IsTwoLetters(permanent.country))
        permanent = UnknownAddress(permanent.country);
    }
    StreetFromTown(permanent);
    PutAddress(r, permanent, "10077", "10078", "10079", "10080", "10082", "10083");
    MasterAddress czech = e.czech;
    StreetFromTown(czech);
    if (permanent.country != "CZ") PutAddress(r, czech, "10513", "10514", "10515", "10516", "10517", nullptr);

    MasterAddress contact;
    // The contact address comes from the first source that has data: the employee's own contact
    // address, then a foreigner's Czech address, then the permanent one. The copies are taken
    // after the street rule has run on their source, so they already hold the town as street where
    // needed.
    if (!core::TrimSpaces(e.contact.street).empty()) {
      contact = e.contact;
      contact.country = core::TrimSpaces(contact.town).empty() ? "" : "CZ";
      StreetFromTown(contact);
    } else if (e.foreigner != 0 && !core::TrimSpaces(czech.town).empty()) {
      contact = czech;
      contact.country = "CZ";
    } else {
      contact = permanent;
    }
    PutAddress(r, contact, "10506", "10507", "10508", "10509", "10510", "10511");

    // A blank residence state also gets in here. If the foreign address is marked as unknown, that
    // ends in the warning, because a placeholder address needs a two-letter country. Without the
    // mark, the permanent address is used, but only when it lies abroad.
    if (residence != "CZ") {
      if (e.foreign_address_unknown && IsTwoLetters(residence))
        PutAddress(r, UnknownAddress(residence), "10519", "10520", "10521", "10522", "10523", "10524");
      else if (e.foreign_address_unknown)
        Warn(e, " Nelze vyplnit prázdnou adresu ve státě rezidenství - není vyplněn stát rezidenství.");
      else if (permanent.country != "CZ")
        PutAddress(r, permanent, "10519", "10520", "10521", "10522", "10523", "10524");
    }
    if (core::TrimSpaces(e.free_access_reason) == "4" && citizenship == "UA")
      Warn(e, " Pravděpodobně chybný důvod pro volný přístup na trh prace (kmen 2l)..měl by být pro občany UA = 5.");

    Text(r, "10091", core::TrimSpaces(e.education) == "-" ? "" : e.education);
    Text(r, "10248", core::TrimSpaces(e.education_required) == "-" ? "" : e.education_required);
    Text(r, "10529", e.place_contract == 0 ? "0" : "");
    const std::string restriction = core::TrimSpaces(e.health_restriction);
    Text(r, "10085", restriction);
    // Codes 1 and 2 take the second pair of dates, other codes the first pair. Blank and "0" write
    // no dates.
    if (restriction == "1" || restriction == "2") {
      SetItemDate(r, "10086", e.restriction2_from);
      SetItemDate(r, "10087", e.restriction2_to);
    } else if (restriction != "0" && !restriction.empty()) {
      SetItemDate(r, "10086", e.restriction1_from);
      SetItemDate(r, "10087", e.restriction1_to);
    }
    SetItemFlag(r, "10090", e.disability_rebate == 1 || e.disability_rebate == 4 || e.disability_rebate == 5);
    // Only the first letter is kept, in upper case. An empty value is fine, since substr at
    // position 0 then gives an empty text.
    std::string leading = core::TrimSpaces(e.leading).substr(0, 1);
    for (char& c : leading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Text(r, "10238", leading);
    Text(r, "10234", e.profession == 0 ? "" : std::to_string(e.profession));
    const std::string position = core::TrimSpaces(e.position_name);
    Text(r, "10235", position == "--" ? "0" : position);
    core::TYPDATUM change = e.residence_change;
    // A missing change date falls back to the start of the relation, but not to a day before 1
    // January 2026. A start on 15 June 2019 gives 1 January 2026, a start on 3 February 2026
    // stays, and an empty start leaves the item empty.
    if (Empty(change)) change = !Empty(e.relation_start) && e.relation_start.ROK < 2026 ? core::TYPDATUM{1, 1, 2026}
                                                                                       : e.relation_start;
    SetItemDate(r, "10459", change);
    Text(r, "10428", e.foreign_state);
    SetItemFlag(r, "10427", core::TrimSpaces(e.foreign_legislation) == "A" || core::TrimSpaces(e.foreign_legislation) == "1");
    Text(r, "10070", e.proof_number);
    Text(r, "10069", e.proof_type);
    Text(r, "10072", e.proof_state);
    Text(r, "10071", e.proof_issuer);
    Text(r, "10107", e.permit_office);
    Text(r, "10108", e.permit_id);
    Text(r, "10106", e.permit_kind);
    Text(r, "10105", e.free_access_reason);
    SetItemDate(r, "10109", e.permit_from);
    SetItemDate(r, "10110", e.permit_to);
    SetItemFlag(r, "10414", core::TrimSpaces(e.free_access) == "A" || core::TrimSpaces(e.free_access) == "1");
    Text(r, "10502", e.relation_detail);
    // The year test keeps an entitlement date that was not filled in from being compared.
    SetItemFlag(r, "10115", !Empty(e.retirement) && e.entitlement.ROK != 0 && Before(e.retirement, e.entitlement));
    SetItemFlag(r, "10504", core::TrimSpaces(e.reduced_age) == "A" || core::TrimSpaces(e.reduced_age) == "1");
    const std::string regime = core::TrimSpaces(e.work_regime);
    // Regime "4" is sent as "3" and told apart by the flag in the next item. Regime "0" takes over
    // the code "4", so the flag must be read from the master value and not from the item just
    // written.
    Text(r, "10255", regime == "4" ? "3" : regime == "0" ? "4" : regime);
    SetItemFlag(r, "10407", regime == "4");
    Text(r, "10258", e.work_place_kind);
    Text(r, "10249", e.nkpz);
    Text(r, kPensionKindItem, core::TrimSpaces(e.other_pension_kind).empty() ? "0" : core::TrimSpaces(e.other_pension_kind));
    SetItemDate(r, kPensionFromItem, e.other_pension_from);
  }

  // ---- the data of an ending ----
  for (const char* item : {"10530", "10531", "10532", "10533"}) SetItemNumber(r, item, 0);
  // The amounts need computed wages and a wage list to read from. The end reason picks both the
  // wage item and the target: 3, 5 and 6 put the severance pay in 10531, 17 and 22 in 10530, and
  // other reasons put the retirement pay in 10532.
  if (p.state_out && e.end_reason != 0 && p.wage_list_item) {
    switch (e.end_reason) {
      case 3: case 5: case 6: SetItemNumber(r, "10531", p.wage_list_item("M_Odstupne")); break;
      case 17: case 22: SetItemNumber(r, "10530", p.wage_list_item("M_Odstupne")); break;
      default: SetItemNumber(r, "10532", p.wage_list_item("Odchodne10")); break;
    }
  }
  if (!p.state_out && e.end_reason != 0 && (k == 2 || k == 4 || k == 7 || k == 12))
    Warn(e, " Výstup by se měl dělat po výpočtu měsíce ukončení.");
  if (k != 14 && k != 15) {
    int insurer = e.insurer;
    // Insurer 0 or 99 counts as not given and is sent as 999, with a warning so that the user can
    // correct it.
    if (insurer == 0 || insurer == 99) {
      insurer = 999;
      Warn(e, " není zadána zdravotní pojišťovna( exportujeme jako  999 ), možná budete chtít opravit", true);
    }
    SetItemNumber(r, "10102", insurer);
  }
  if (k == 9) {
    SetItemDate(r, "10224", {});
    SetItemDate(r, "10009", e.end);
    Text(r, "10222", p.new_variable_symbol);
  }
  bool reason15 = false;
  const bool january_2025 = e.deregistered_12_2024 && p.year == 2025 && p.month == 1 && small_scope;
  // In January 2025 the first pass for a small-scope employee deregistered in December writes the
  // exit of 31 December 2024 with reason 15. The small-scope flag set earlier is taken back for
  // this notice.
  if ((k == 1 || k == 2 || k == 4) && p.pass == 0 && january_2025) {
    SetItemFlag(r, "10243", false);
    exit = {31, 12, static_cast<std::uint16_t>(p.year - 1)};
    SetItemDate(r, "10224", exit);
    SetItemNumber(r, "10380", 15);
    reason15 = true;
  }
  // The second pass of these kinds writes nothing, whatever the employee's data.
  if ((k == 1 || k == 2 || k == 4) && p.pass == 1) return false;
  if ((k == 5 || k == 13) && e.sickness_insured != 0) {
    const bool plain = e.activity != 2 && e.activity != 22 && e.special != 3 && e.special != 4;
    // A registration on the last day of the processing month does not count as an existing one, so
    // for a small-scope employee it brings no change code.
    const bool registered = !Empty(e.registration_date) && !(e.registration_date == LastDayOfMonth(p.year, p.month));
    if (plain || registered) r.SetU8(kChangeCodeOffset, static_cast<std::uint8_t>(e.change_code));
  }

  bool future_exit = false;
  const bool exit_rule = (k == 4 && e.activity != 2 && e.activity != 22) ||
                         ((k == 6 || k == 7) && !Empty(exit) && e.end_reason != 16);
  if (exit_rule) {
    const bool next_month = !Empty(exit) && MonthIndex(exit) == processing + 1;
    // With the processing month closing a quarter and its wages not computed, the average for an
    // exit next month cannot be determined. Processing March 2025 with an exit on 5 April 2025 is
    // refused, while February with an exit in March goes on. Pension kinds 1 and 4 and end reason
    // 12 pass, as their notices carry no average.
    if (next_month && p.month % 3 == 0 && !p.state_out && e.pension != 1 && e.pension != 4 && e.end_reason != 12) {
      char period[16];
      std::snprintf(period, sizeof period, "%02d/%04d", p.month, p.year);
      Warn(e, std::string(" - mzdy jsou před výpočtem IN ") + period +
                  ", Výstup je další měsíc. Nelze určit průměr, nelze vytvořit RegZec",
           true);
      return false;
    }
    SetItemDate(r, "10224", exit);
  } else if (k == 1 || k == 3 || k == 9 || k == 14 || k == 15) {
  } else if (k == 5 || k == 6 || k == 13) {
    // Change notices tell of an exit only once it has come: an exit today is written, one tomorrow
    // is left out.
    if (!Empty(exit) && !Before(p.today, exit)) SetItemDate(r, "10224", exit);
  } else if (IsEndingPass(k) && january_2025) {
  } else if (!Empty(exit)) {
    // Other passes accept an exit up to the end of today's month. On 10 March 2025 an exit on 31
    // March is written, but 1 April leaves the date blank and warns the user to fill it in.
    if (!Before(LastDayOfMonth(p.today.ROK, p.today.MES), exit)) {
      SetItemDate(r, "10224", exit);
    } else {
      Warn(e, " - Datum výstupu (" + DateText(exit) + ") je do budoucna." +
                  " (mimo poslední den období vyplnění formuláře - máte správné datum v PC?). Vyplňte si výstup ručně.",
           true);
      future_exit = true;
    }
  }

  // ---- written notices ----
  const core::TYPDATUM exit_item = ItemDate(r, "10224");
  // An ending without an exit date makes no sense and is dropped. The exception is an exit refused
  // as too far ahead, where the notice is kept for the user to complete.
  if (IsEndingPass(k) && exit_item.ROK == 0 && !future_exit) return false;
  // The notice may not be dated before the exit it reports. Filled in on 28 March for an exit on
  // 31 March, it is dated 31 March.
  if (!Empty(exit_item) && Before(ItemDate(r, "10005"), exit_item)) SetItemDate(r, "10005", exit_item);
  Text(r, "10239", p.activity_text);
  r.SetRawText(kWorkStateOffset, 2, Cp1250Cut(p.work_state, 2));
  // The start date comes from the retirement date for kinds 1 and 4 and from the invalidity date
  // for 2 and 3. Other kinds get code "0" and no date. The code written here is read again by the
  // ending block below.
  switch (e.pension) {
    case 1: case 4: Text(r, "10113", "1"); SetItemDate(r, "10114", e.retirement); break;
    case 2: Text(r, "10113", "8"); SetItemDate(r, "10114", e.invalidity_from); break;
    case 3: Text(r, "10113", "2"); SetItemDate(r, "10114", e.invalidity_from); break;
    default: Text(r, "10113", "0"); break;
  }
  r.SetU8(kFlag973Offset, e.flag973 != 0 ? 'A' : 'N');
  r.SetU8(kStatusCharOffset, ' ');
  Text(r, "10228", e.job_identifier);

  // The reason 15 case has to be named here, since its notice may carry the entry kind 1 and would
  // otherwise miss the ending data.
  if (kind == 2 || kind == 4 || kind == 5 || reason15) {
    if ((e.end_reason != 0 && e.end_reason != 16) || reason15) {
      const std::string pension_code = ItemText(r, "10113");
      int not_given = 0;
      // Code 2 wins over code 1, and only 0 lets the average, the periods and the end reason be
      // filled in below.
      if (pension_code == "1" || (kind == 2 && !e.has_insurance_months)) not_given = 2;
      else if (e.end_reason == 12) not_given = 1;
      SetItemNumber(r, "10376", not_given);
      if (not_given == 0) {
        SetItemNumber(r, "10525", 1);
        SetItemNumber(r, "10377", p.average_net ? p.average_net() : 0);
        const int er = e.end_reason;
        const bool due = er == 3 || er == 5 || er == 17 || er == 22 || er == 32 || er == 33;
        SetItemFlag(r, "10378", due);
        // The pension periods are collected only at this point, so notices without ending data do
        // not pay for them. Items count from 1 and rows from 0, hence the n - 1.
        if (p.pension_periods) {
          const PensionPeriods periods = p.pension_periods();
          for (int n = 1; n <= 12; ++n) {
            SetItemDate(r, PeriodFromItem(n), periods.rows[static_cast<std::size_t>(n - 1)].from);
            SetItemDate(r, PeriodToItem(n), periods.rows[static_cast<std::size_t>(n - 1)].to);
          }
        }
        SetItemFlag(r, "10379", due);
        // The reason 15 case already has its code in 10380, and converting the end reason here
        // would overwrite it.
        if (!reason15) SetItemNumber(r, "10380", EndReasonToCsszCode(er));
        for (int n = 1; n <= 5; ++n) {
          SetItemText(r, "10396_" + std::to_string(n), "");
          SetItemText(r, "10397_" + std::to_string(n), "");
        }
      }
    }
  }
  r.SetRecordNumber(p.record_number);
  return true;
}

// Items are read in two ways: by key, through the three helpers, and straight from their place in
// the record through k.m(). A key that cannot be found must not stop the filling, so each helper
// falls back to a harmless value.
RegZecEmployee RegZecEmployeeOf(master::Type_Kmen_obj& k) {
  const auto text = [&k](const char* key) {
    std::string t;
    double v = 0;
    (void)k.GetItemByKey(key, t, v);
    return core::TrimSpaces(t);
  };
  const auto number = [&k](const char* key) {
    std::string t;
    double v = 0;
    // A missing item gives 0, and a value with decimals loses them.
    return k.GetItemByKey(key, t, v) ? static_cast<int>(v) : 0;
  };
  const auto date = [&k](const char* key) {
    std::string t;
    double v = 0;
    core::TYPDATUM d{};
    // The date starts out empty and is set only if the key is found.
    if (k.GetItemByKey(key, t, v)) (void)core::DotTextToDate(core::TrimSpaces(t), true, d);
    return d;
  };
  namespace km = master::kmen;
  RegZecEmployee e;
  e.personal_number = k.PersonalNumber();
  e.employee_id = k.EmployeeId();
  e.surname = text("104a");
  e.first_name = text("104b");
  e.title_before = text("104c");
  e.title_after = text("104d");
  e.birth_number = text("STR_RodneCisN");
  e.ik_mpsv = text("112a");
  e.tax_id_type = text("K1368");
  e.tax_id = text("K541");
  e.birth = k.m().date(km::NAROZEN);
  e.birth_surname = text("61a");
  e.birth_place = text("61b");
  e.sex = number("2e");
  e.citizenship = text("61f");
  e.birth_state = text("61c");
  e.residence_state = text("2w");
  e.resident = number("23e");
  e.foreigner = k.m().u8(km::CIZINEC);
  e.relation_start = k.m().date(km::NASTUP);
  e.entry = k.m().date(km::VSTUP);
  e.end = k.m().date(km::VYSTUP);
  e.actual_exit = k.m().date(km::SKUTVYSTUP);
  e.work_status = k.m().u8(km::PRACSTAV);
  e.end_reason = k.m().u8(km::DUVVYSTUPU);
  e.exit_month_mark = k.m().u8(km::VYSTMES);
  e.activity = k.m().u8(km::PRACPOMER);
  e.special = k.m().u8(km::SPECPRACPOM);
  e.deregistered_12_2024 = number("K276") != 0;
  e.pre_registration_guid = text("K1471");
  e.job_identifier = text("113a");
  e.permanent = {text("109a"), text("109b"), text("109f"), text("109c"), text("109d"), text("109e")};
  // The Czech address has no country of its own; where one is needed, the contact block adds "CZ".
  e.czech = {text("106"), text("116p"), text("116o"), text("107"), text("108"), ""};
  e.education = text("6e");
  e.education_required = text("K1624");
  e.health_restriction = text("6o");
  e.restriction1_from = date("26f");
  e.restriction1_to = date("26g");
  e.restriction2_from = date("26h");
  e.restriction2_to = date("26i");
  e.disability_rebate = number("23c");
  e.tax_rebate = number("23a");
  e.leading = text("6g");
  e.profession = number("6a");
  e.position = number("6c");
  e.place_contract = number("40a");
  e.residence_change = date("K1431");
  e.foreign_state = text("K1434");
  e.proof_type = text("K1441");
  e.proof_number = text("K1442");
  e.proof_issuer = text("K1443");
  e.proof_state = text("K1444");
  e.permit_kind = text("K1422");
  e.permit_office = text("K1423");
  e.permit_id = text("K1424");
  e.permit_from = date("K1425");
  e.permit_to = date("K1426");
  e.free_access_reason = text("K1421");
  e.relation_detail = text("K1457");
  e.retirement = k.m().date(km::DUCHOD);
  e.entitlement = k.m().date(km::NAROK);
  e.work_regime = text("K1428");
  e.work_place_kind = text("K1429");
  e.other_pension_kind = text("K1435");
  e.other_pension_from = date("K1436");
  e.insurer = k.m().u8(km::POJISTOVNA);
  e.sickness_insured = number("65a");
  e.registration_date = k.m().date(km::DATUMPRIHLSP);
  e.pension = number("56c");
  e.invalidity_from = date("57a");
  e.flag973 = number("973");
  e.load_marker = k.LoadMarker() != 0;
  e.activity_type = text("62m");
  // One insured month in any of the three twelve-month tables is enough, and the loop stops at the
  // first one.
  for (int j = 1; j <= 12 && !e.has_insurance_months; ++j)
    e.has_insurance_months = insuranceperiods::IsInsuredMark(k.m().ch(km::PREDLONIROCNIUCASTDP, j)) ||
                             insuranceperiods::IsInsuredMark(k.m().ch(km::LONIROCNIUCASTDP, j)) ||
                             insuranceperiods::IsInsuredMark(k.m().ch(km::ROCNIUCASTDP, j));
  return e;
}

bool FillRegZecRecord(master::Type_Kmen_obj& employee, RegZecPass& pass, std::vector<TSocPO26Rec>& out) {
  const RegZecEmployee e = RegZecEmployeeOf(employee);
  // The defaults go into a copy, so the caller's pass does not keep functions that refer to this
  // employee.
  RegZecPass p = pass;
  // A function given by the caller is kept. The default ones hold references, which is fine
  // because they are called only before this method returns.
  if (!p.average_net) p.average_net = [&employee, &pass] { return ReportAverageNetEarnings(employee, pass.month13); };
  if (!p.pension_periods) p.pension_periods = [&employee] { return CollectPensionPeriods(employee); };
  TSocPO26Rec record;
  // An employee without a notice is no failure, so the result is true here as well. The caller
  // sees the difference in the unchanged list and record number.
  if (!FillRegZecNotice(e, p, record)) return true;
  out.push_back(record);
  // The number is raised in the caller's pass and only after a record is stored, so refused
  // notices leave no gap in the numbering.
  ++pass.record_number;
  return true;
}

}  // namespace pel::filings::regbuilder
