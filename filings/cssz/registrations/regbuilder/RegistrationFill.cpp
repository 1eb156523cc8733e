/*
 * Turns one employee of the master list into one registration notice record. The master record is
 * first copied into a flat RegZecEmployee, so the filling rules work on plain values and reach the
 * employee again only through the callbacks of the pass. The pass kind and the exit date decide
 * the notice kind, then the items are written by number, and later steps read some of them back
 * (10224, 10005, 10113), so the order of the blocks matters. A pass may yield no notice for an
 * employee; such an employee takes no record number. Problems in the data become warning lines and
 * do not stop the run.
 */
#include "filings/cssz/registrations/regbuilder/RegistrationFill.h"

#include <algorithm>
#include <cctype>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/regbuilder/ItemPlaces.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "reports/insuranceperiods/InsurancePeriods.h"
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

// A state code as the master keeps it: "-" and "--" stand for none.
std::string StateCode(std::string s) {
  // Spaces go first, inner ones too, so "- -" also counts as no state.
  s = NoSpaces(std::move(s));
  return s == "-" || s == "--" ? std::string{} : s;
}

bool Before(core::TYPDATUM a, core::TYPDATUM b) { return core::DateToYmdNumber(a) < core::DateToYmdNumber(b); }
bool Empty(core::TYPDATUM d) { return core::IsEmptyDate(d); }
// Months counted on one scale, so neighbours differ by one across a year's end: December 2025 is
// 24311 and January 2026 is 24312.
int MonthIndex(core::TYPDATUM d) { return d.ROK * 12 + d.MES - 1; }
int MonthIndex(int year, int month) { return year * 12 + month - 1; }

core::TYPDATUM LastDayOfMonth(int year, int month) {
  return {static_cast<std::uint8_t>(core::DaysInMonthOfYear(year, month)), static_cast<std::uint8_t>(month),
          static_cast<std::uint16_t>(year)};
}

std::string DateText(core::TYPDATUM d) { return core::DateToTextMask(d, "DD.MM.RRRR", true); }

// Writes one item by its number from UTF-8 text, cut to the width of its place in Windows-1250. An
// unknown item number throws instead of being dropped silently.
void Text(TSocPO26Rec& r, std::string_view item, std::string_view utf8) {
  const auto place = NoticeItemPlaceOf(item);
  if (!place) throw core::RangeError("registration item without a place: " + std::string(item));
  if (place->type == ItemType::Text) {
    r.SetRawText(place->offset, place->width, utf8.empty() ? std::string{} : Cp1250Cut(utf8, place->width));
    return;
  }
  // Items of the other types take a single character, so a longer text keeps just its first one.
  SetItemText(r, item, Cp1250Cut(utf8, 1));
}

bool IsTwoLetters(std::string_view s) {
  // The cast matters: isalpha on a negative char, such as a byte of an accented letter, is
  // undefined.
  return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) &&
         std::isalpha(static_cast<unsigned char>(s[1]));
}

void Warn(const RegZecEmployee& e, std::string_view text, bool empty_line = false) {
  // The text follows the name with no separator, so a message has to bring its own leading space.
  AddRegistrationWarning(core::kLineWarning, WarningLine(e, text));
  if (empty_line) AddRegistrationWarning(core::kLineInfo, "");
}

// An address the authority must get although nobody knows it.
MasterAddress UnknownAddress(std::string country) { return {"N/A", "0", "", "UNKNOWN", "99999", std::move(country)}; }

// A street left empty takes the town when a house number is given.
void StreetFromTown(MasterAddress& a) {
  if (core::TrimSpaces(a.street).empty() && !core::TrimSpaces(a.house).empty() && !core::TrimSpaces(a.town).empty())
    a.street = a.town;
}

// Writes the parts in the order of MasterAddress, empty ones included. A null country is for an
// address block that has no country item.
void PutAddress(TSocPO26Rec& r, const MasterAddress& a, const char* street, const char* house, const char* orientation,
                const char* town, const char* postcode, const char* country) {
  Text(r, street, a.street);
  Text(r, house, a.house);
  Text(r, orientation, a.orientation);
  Text(r, town, a.town);
  Text(r, postcode, a.postcode);
  if (country != nullptr) Text(r, country, a.country);
}

bool IsEndingPass(int k) { return k == 2 || k == 4; }

}  // namespace

std::string WarningLine(const RegZecEmployee& e, std::string_view text) {
  return "Varování: " + std::to_string(e.personal_number) + " " + core::TrimSpaces(e.surname) + " " +
         core::TrimSpaces(e.first_name) + std::string(text);
}

// Most passes have a fixed notice kind; pass 7 works it out from the dates and the work status.
// Any other pass gives 0. The exit is a parameter of its own because the caller may already have
// dropped one that is not due yet.
std::uint8_t NoticeKindOf(const RegZecEmployee& e, const RegZecPass& p, core::TYPDATUM exit) {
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
  // A start in the processing month or later makes a registration, and work status 10 does so
  // whatever the dates say.
  const bool starts = (!Empty(start) && MonthIndex(start) >= processing) || e.work_status == 10;
  std::uint8_t kind = starts ? 1 : 0;
  // An ended employment (work status 20-27) or a pre-registered one (30)
  // always ends; another keeps its kind unless the exit is due now.
  const bool ended_status = (e.work_status >= 20 && e.work_status <= 27) || e.work_status == 30;
  // With December 2025 processed, an exit on 5 January 2026 counts as next month, since the index
  // runs on over the year's end.
  const bool exit_next_month = !Empty(exit) && MonthIndex(exit) == processing + 1;
  // Before the state is OUT only an exit in the following month ends the employment. Once OUT, an
  // exit of the processing year up to the processing month does too. For May 2026, an exit on 20
  // May keeps the kind before OUT and gives kind 2 after it, while an exit on 3 June gives 2
  // either way.
  const bool keeps = (!p.state_out || Empty(exit) || exit.ROK != p.year || MonthIndex(exit) > processing) &&
                     !exit_next_month;
  if (!ended_status && keeps) return kind;
  // Work status 10 with an exit due is still a registration, unless the start lies beyond the
  // processing month.
  if (e.work_status == 10) return !Empty(start) && MonthIndex(start) > processing ? 2 : kind;
  return 2;
}

// Fills r from scratch and returns true when the notice is to be written. On false r is only
// partly filled and must not be used, though warnings given on the way stay in the protocol.
bool FillRegZecNotice(const RegZecEmployee& e, const RegZecPass& p, TSocPO26Rec& r) {
  r = TSocPO26Rec{};
  const int k = p.pass_kind;
  const int processing = MonthIndex(p.year, p.month);
  core::TYPDATUM exit = e.end;
  // For passes 5 and 13 an exit after the processing month counts as none, so it cannot reach item
  // 10224 further down.
  if ((k == 5 || k == 13) && !Empty(exit) && MonthIndex(exit) > processing) exit = {};

  // ---- every notice ----
  r.SetPersonalNumber(e.personal_number);
  // The kind is settled here, before the January 2025 case below replaces the exit; that case
  // therefore carries a mark of its own, reason15, to get its ending data.
  const std::uint8_t kind = NoticeKindOf(e, p, exit);
  r.SetKind(kind);
  SetItemDate(r, "10005", p.today);
  if (k == 5 || k == 6 || k == 11 || k == 12 || k == 13) SetItemDate(r, "10009", p.today);
  if (k == 9) SetItemDate(r, "10009", e.end);
  r.set(payrolldata::socpo26::ID_ZAMESTNANCE, e.employee_id);
  Text(r, "10057", e.birth_number);
  Text(r, "10051", e.ik_mpsv);
  Text(r, "10061", core::TrimSpaces(e.tax_id_type) == "-" ? "0" : e.tax_id_type);
  Text(r, "10062", e.tax_id);
  Text(r, "10053", core::TrimSpaces(e.surname));
  Text(r, "10054", core::TrimSpaces(e.first_name));
  const std::string titles = core::TrimSpaces(core::TrimSpaces(e.title_before) + " " + core::TrimSpaces(e.title_after));
  // Both titles are kept only when together they stay under 11 characters; otherwise the title
  // after the name is dropped whole rather than cut. "Ing." with "Ph.D." makes 10 and fits, "Mgr.
  // Ing." with "Ph.D." makes 15 and leaves "Mgr. Ing.".
  Text(r, "10055", Cp1250Cut(titles, 11).size() < 11 ? titles : core::TrimSpaces(e.title_before));
  SetItemDate(r, "10056", e.birth);
  Text(r, "10063", e.birth_surname);
  Text(r, "10066", e.birth_place);
  Text(r, "10059", e.sex == 1 ? "Ž" : "M");
  const std::string citizenship = StateCode(e.citizenship).empty() ? "CZ" : StateCode(e.citizenship);
  Text(r, "10067", citizenship);
  Text(r, "10065", StateCode(e.birth_state).empty() ? "CZ" : StateCode(e.birth_state));
  std::string residence = core::TrimSpaces(e.residence_state);
  // Only a dash turns into CZ here, and only with the resident field at 0. An empty state stays
  // empty and so counts as not Czech in the residence block below.
  if ((residence == "-" || residence == "--") && e.resident == 0) residence = "CZ";
  Text(r, "10068", residence);
  SetItemDate(r, "10227", e.relation_start);
  SetItemFlag(r, "10226", e.work_status == 31);
  SetItemFlag(r, "10225", e.end_reason == 12);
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
    permanent.country = StateCode(permanent.country).empty() ? "CZ" : StateCode(permanent.country);
    // A foreign address without a town is either reported or, when it is marked as unknown,
    // replaced by the placeholder address that keeps the country. The placeholder may then also
    // serve as contact and residence address, as both can be taken from the permanent one.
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
    // The address in the Czech Republic is a separate block, written only when the permanent one
    // is abroad.
    if (permanent.country != "CZ") PutAddress(r, czech, "10513", "10514", "10515", "10516", "10517", nullptr);

    MasterAddress contact;
    // The contact address is the first that applies: the employee's own, recognised by its street;
    // for a foreigner the Czech address, recognised by its town; otherwise the permanent address.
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

    // An address in the state of residence is needed only outside CZ. If it is marked unknown, the
    // placeholder requires a two-letter state; otherwise a foreign permanent address is used, and
    // with a Czech one the block stays empty.
    if (residence != "CZ") {
      if (e.foreign_address_unknown && IsTwoLetters(residence))
        PutAddress(r, UnknownAddress(residence), "10519", "10520", "10521", "10522", "10523", "10524");
      else if (e.foreign_address_unknown)
        Warn(e, " Nelze vyplnit prázdnou adresu ve státě rezidenství - není vyplněn stát rezidenství.");
      else if (permanent.country != "CZ")
        PutAddress(r, permanent, "10519", "10520", "10521", "10522", "10523", "10524");
    }
    // This only warns; the reason is still written to item 10105 as the master has it.
    if (core::TrimSpaces(e.free_access_reason) == "4" && citizenship == "UA")
      Warn(e, " Pravděpodobně chybný důvod pro volný přístup na trh prace (kmen 2l)..měl by být pro občany UA = 5.");

    Text(r, "10091", core::TrimSpaces(e.education) == "-" ? "" : e.education);
    Text(r, "10248", core::TrimSpaces(e.education_required) == "-" ? "" : e.education_required);
    if (e.place_contract == 0) {
      Text(r, "10529", "0");
    } else if (p.place_of_work) {
      std::string town, code, address;
      p.place_of_work(e.place_contract, town, code, address);
      Text(r, "10527", address);
      Text(r, "10528", town);
      Text(r, "10529", code);
    }
    if (e.place_expected != 0 && p.place_of_work) {
      std::string town, code, address;
      p.place_of_work(e.place_expected, town, code, address);
      Text(r, "10526", address);
    }
    const std::string restriction = core::TrimSpaces(e.health_restriction);
    Text(r, "10085", restriction);
    // Restrictions 1 and 2 take their dates from the second pair of the master, any other nonzero
    // one from the first pair.
    if (restriction == "1" || restriction == "2") {
      SetItemDate(r, "10086", e.restriction2_from);
      SetItemDate(r, "10087", e.restriction2_to);
    } else if (restriction != "0" && !restriction.empty()) {
      SetItemDate(r, "10086", e.restriction1_from);
      SetItemDate(r, "10087", e.restriction1_to);
    }
    SetItemFlag(r, "10090", e.disability_rebate == 1 || e.disability_rebate == 4 || e.disability_rebate == 5);
    std::string leading = core::TrimSpaces(e.leading).substr(0, 1);
    for (char& c : leading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Text(r, "10238", leading);
    Text(r, "10234", e.profession == 0 ? "" : std::to_string(e.profession));
    const std::string position = core::TrimSpaces(e.position_name);
    Text(r, "10235", position == "--" ? "0" : position);
    core::TYPDATUM change = e.residence_change;
    // Without a recorded change the relation's start stands in, but not earlier than 2026: a start
    // on 15 March 2019 gives 1 January 2026, a start on 1 April 2026 gives that day. With no start
    // either, the date stays empty.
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
    SetItemFlag(r, "10115", !Empty(e.retirement) && e.entitlement.ROK != 0 && Before(e.retirement, e.entitlement));
    SetItemFlag(r, "10504", core::TrimSpaces(e.reduced_age) == "A" || core::TrimSpaces(e.reduced_age) == "1");
    const std::string regime = core::TrimSpaces(e.work_regime);
    // The master's codes are shifted: "4" becomes "3" and "0" becomes "4". The flag in 10407
    // therefore tests the master's value, since a written "4" means the master's "0".
    Text(r, "10255", regime == "4" ? "3" : regime == "0" ? "4" : regime);
    SetItemFlag(r, "10407", regime == "4");
    Text(r, "10258", e.work_place_kind);
    Text(r, "10249", e.nkpz);
    Text(r, kPensionKindItem, core::TrimSpaces(e.other_pension_kind).empty() ? "0" : core::TrimSpaces(e.other_pension_kind));
    SetItemDate(r, kPensionFromItem, e.other_pension_from);
  }

  // ---- the data of an ending ----
  for (const char* item : {"10530", "10531", "10532", "10533"}) SetItemNumber(r, item, 0);
  // The amounts come from the wage list and are taken only in state OUT. The end reason picks both
  // the item and the wage item it is read from.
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
    // An insurer of 0 or 99 counts as not given; the notice still goes out, with 999 and a
    // warning.
    if (insurer == 0 || insurer == 99) {
      insurer = 999;
      Warn(e, " není zadána zdravotní pojišťovna( exportujeme jako  999 ), možná budete chtít opravit", true);
    }
    SetItemNumber(r, "10102", insurer);
  }
  // A transfer carries its end date in 10009 and leaves 10224 empty; the exit rules below skip
  // pass 9, so it stays that way.
  if (k == 9) {
    SetItemDate(r, "10224", {});
    SetItemDate(r, "10009", e.end);
    Text(r, "10222", p.new_variable_symbol);
  }
  bool reason15 = false;
  const bool january_2025 = e.deregistered_12_2024 && p.year == 2025 && p.month == 1 && small_scope;
  // The first pass for January 2025 writes a deregistration to 31 December 2024 with reason 15 and
  // without the small-scope flag. The exit rules below either leave this date alone or write the
  // same one again, as exit is changed along with the item.
  if ((k == 1 || k == 2 || k == 4) && p.pass == 0 && january_2025) {
    SetItemFlag(r, "10243", false);
    exit = {31, 12, static_cast<std::uint16_t>(p.year - 1)};
    SetItemDate(r, "10224", exit);
    SetItemNumber(r, "10380", 15);
    reason15 = true;
  }
  // The second round of these passes gives no notice.
  if ((k == 1 || k == 2 || k == 4) && p.pass == 1) return false;
  if ((k == 5 || k == 13) && e.sickness_insured != 0) {
    const bool plain = e.activity != 2 && e.activity != 22 && e.special != 3 && e.special != 4;
    // A registration date counts unless it is the last day of the processing month: with April
    // 2026 processed, 30 April 2026 does not count. An employee with activity 2 or 22, or special
    // 3 or 4, gets the change code only through such a date.
    const bool registered = !Empty(e.registration_date) && !(e.registration_date == LastDayOfMonth(p.year, p.month));
    if (plain || registered) r.set(payrolldata::socpo26::DRUH_ZMENY, static_cast<std::uint8_t>(e.change_code));
  }

  bool future_exit = false;
  const bool exit_rule = (k == 4 && e.activity != 2 && e.activity != 22) ||
                         ((k == 6 || k == 7) && !Empty(exit) && e.end_reason != 16);
  if (exit_rule) {
    const bool next_month = !Empty(exit) && MonthIndex(exit) == processing + 1;
    // In the last month of a quarter, before the state is OUT, the average for an exit next month
    // cannot be determined, as with March processed and an exit on 2 April. Pensions 1 and 4 and
    // end reason 12 are let through because the ending data below then leave the average out.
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
    // These passes report an exit only once its day has come.
    if (!Empty(exit) && !Before(p.today, exit)) SetItemDate(r, "10224", exit);
  } else if (IsEndingPass(k) && january_2025) {
  } else if (!Empty(exit)) {
    // The limit is the end of today's calendar month, not of the processing month. On 10 May an
    // exit on 31 May is written; one on 1 June leaves the item empty with a warning, and the
    // notice is still made so that the user can enter the date by hand.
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
  // An ending without an exit date makes no notice, except when the date was held back as lying in
  // the future.
  if (IsEndingPass(k) && exit_item.ROK == 0 && !future_exit) return false;
  // The notice is never dated before the exit it reports: made on 10 May for an exit on 31 May, it
  // bears 31 May.
  if (!Empty(exit_item) && Before(ItemDate(r, "10005"), exit_item)) SetItemDate(r, "10005", exit_item);
  Text(r, "10239", p.activity_text);
  r.set(payrolldata::socpo26::MISTO_VYKONU_CINNOSTI, Cp1250Cut(p.work_state, 2));
  // The master's pension kinds are recoded, and the code also decides which date goes with it. The
  // ending data below read item 10113 back, so this has to come first.
  switch (e.pension) {
    case 1: case 4: Text(r, "10113", "1"); SetItemDate(r, "10114", e.retirement); break;
    case 2: Text(r, "10113", "8"); SetItemDate(r, "10114", e.invalidity_from); break;
    case 3: Text(r, "10113", "2"); SetItemDate(r, "10114", e.invalidity_from); break;
    default: Text(r, "10113", "0"); break;
  }
  r.set(payrolldata::socpo26::PRIZNAK_ANO_NE, e.flag973 != 0 ? 'A' : 'N');
  r.set(payrolldata::socpo26::DRUH_CIZOZEMSKEHO_NOSITELE, ' ');
  Text(r, "10228", e.job_identifier);

  if (kind == 2 || kind == 4 || kind == 5 || reason15) {
    // End reasons 0 and 16 carry no ending data, unless the January 2025 case asks for them.
    if ((e.end_reason != 0 && e.end_reason != 16) || reason15) {
      const std::string pension_code = ItemText(r, "10113");
      int not_given = 0;
      // Value 2 goes before 1: an old-age code "1" or an ending without any insured month wins
      // over end reason 12. Only 0 leads to the average, the periods and the reason.
      if (pension_code == "1" || (kind == 2 && !e.has_insurance_months)) not_given = 2;
      else if (e.end_reason == 12) not_given = 1;
      SetItemNumber(r, "10376", not_given);
      if (not_given == 0) {
        SetItemNumber(r, "10525", 1);
        // The average and the periods are asked for only here, so employees who do not need them
        // cost no calculation.
        SetItemNumber(r, "10377", p.average_net ? p.average_net() : 0);
        const int er = e.end_reason;
        const bool due = er == 3 || er == 5 || er == 17 || er == 22 || er == 32 || er == 33;
        SetItemFlag(r, "10378", due);
        if (p.pension_periods) {
          const PensionPeriods periods = p.pension_periods();
          for (int n = 1; n <= 12; ++n) {
            // Items are numbered from 1 and rows from 0, so item 1 takes rows[0] and item 12 takes
            // rows[11].
            SetItemDate(r, PeriodFromItem(n), periods.rows[static_cast<std::size_t>(n - 1)].from);
            SetItemDate(r, PeriodToItem(n), periods.rows[static_cast<std::size_t>(n - 1)].to);
          }
        }
        SetItemFlag(r, "10379", due);
        // The 15 set for January 2025 must not be overwritten by the code of the master's end
        // reason.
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

// The fields are read directly: going through the items' keys costs more
// than the whole notice.
RegZecEmployee RegZecEmployeeOf(master::Type_Kmen_obj& k) {
  namespace km = master::kmen;
  namespace km2 = master::kmen2;
  const auto m = k.m();
  const auto t = [&m](const master::Field& f) { return core::TrimSpaces(m.text(f)); };
  // A zero byte or a space means no value and becomes an empty string, which the filling rules
  // test for.
  const auto c = [&m](const master::Field& f) {
    const char ch = m.ch(f);
    return ch == 0 || ch == ' ' ? std::string{} : std::string(1, ch);
  };
  // The companion record may be missing; its texts and dates are then empty, its flags "N" and its
  // numbers 0.
  const master::Kmen2Record* companion = k.Companion();
  const auto t2 = [companion](const master::Field& f) {
    return companion != nullptr ? core::TrimSpaces(companion->f().text(f)) : std::string{};
  };
  const auto d2 = [companion](const master::Field& f) {
    return companion != nullptr ? companion->f().date(f) : core::TYPDATUM{};
  };
  const auto b2 = [companion](const master::Field& f) {
    return companion != nullptr && companion->f().u8(f) != 0 ? std::string("A") : std::string("N");
  };
  RegZecEmployee e;
  e.personal_number = k.PersonalNumber();
  e.employee_id = k.EmployeeId();
  e.surname = t(km::PRIJMENI);
  e.first_name = t(km::KRESTNI);
  e.title_before = t(km::TITUL);
  e.title_after = t(km::TITULZA);
  {
    std::string text;
    double value = 0;
    if (k.GetItemByKey("STR_RodneCisN", text, value)) e.birth_number = core::TrimSpaces(text);
  }
  e.ik_mpsv = t(km::JMHZOIC);
  e.tax_id_type = c(km::TYPDICNEREZIDENT);
  e.tax_id = t(km::DICNEREZIDENT);
  e.birth = m.date(km::NAROZEN);
  e.birth_surname = t(km::RODNEJMENO);
  e.birth_place = t(km::MISTONAR);
  e.sex = m.u8(km::POHLAVI);
  e.citizenship = t(km::STOBCANSTVI);
  e.birth_state = t(km::STATNAR);
  e.residence_state = t2(km2::KODSTATUREZIDENSTVI);
  e.resident = m.u8(km::REZIDENT);
  e.foreigner = m.u8(km::CIZINEC);
  e.relation_start = m.date(km::NASTUP);
  e.entry = m.date(km::VSTUP);
  e.end = m.date(km::VYSTUP);
  e.actual_exit = m.date(km::SKUTVYSTUP);
  e.work_status = m.u8(km::PRACSTAV);
  e.end_reason = m.u8(km::DUVVYSTUPU);
  e.exit_month_mark = m.u8(km::VYSTMES);
  e.activity = m.u8(km::PRACPOMER);
  e.special = m.u8(km::SPECPRACPOM);
  e.deregistered_12_2024 = m.u8(km::ODHLAS122024) != 0;
  e.pre_registration_guid = t2(km2::GUIDPREDREGISTRACE);
  e.job_identifier = t2(km2::JMHZIDPPV);
  // The parts are matched by position: street, house, orientation number, town, postcode, country.
  // A swap would still compile and put texts into the wrong items.
  e.permanent = {t(km::ADRESAULICE), t(km::ADRESACISLO), t(km::ADRESACISLOORIENTACNI),
                 t(km::ADRESAOBEC),  t(km::ADRESAPSC),   t(km::ADRESASTAT)};
  // The country stays empty: the Czech block has no item for it, and the contact address sets CZ
  // itself.
  e.czech = {t(km::POBYTCRULICE), t(km::POBYTCRCISLOPOP), t(km::POBYTCRCISLOORI), t(km::POBYTCROBEC),
             t(km::POBYTCRPSC),   ""};
  // Without a personal record the contact stays empty and the notice falls back to another
  // address.
  if (master::IPersonalRecord* personal = k.PersonalRecord()) {
    e.contact = {personal->PersonalItemText("PE005"), personal->PersonalItemText("PE032"),
                 personal->PersonalItemText("PE033"), personal->PersonalItemText("PE004"),
                 personal->PersonalItemText("PE034"), ""};
  }
  e.education = c(km::VZDELANI);
  e.education_required = c(km::POZADOVANEVZDELANI);
  e.health_restriction = std::to_string(m.u8(km::TYPZDRAVOTNIHOOMEZENI));
  e.restriction1_from = m.date(km::ZPS1_OD);
  e.restriction1_to = m.date(km::ZPS1_DO);
  e.restriction2_from = m.date(km::ZPS2_OD);
  e.restriction2_to = m.date(km::ZPS2_DO);
  e.disability_rebate = m.u8(km::SLEVAINVAL);
  e.tax_rebate = m.u8(km::UPLATNENISLEVY);
  e.leading = c(km::VEDOUCI);
  e.profession = m.i32(km::KZAM);
  e.position = m.i32(km::PROFESE);
  e.place_contract = m.i32(km::FU_KODMISTOVYKONUZUJOBCESMLOUVA);
  e.place_expected = companion != nullptr ? companion->f().i32(km2::FU_KODMISTOVYKONUZUJOBCESKUTECNE) : 0;
  e.residence_change = d2(km2::PLATNOSTZMENYKODUSTATU);
  e.foreign_state = t2(km2::KODSTATCIZINEC);
  e.foreign_legislation = b2(km2::CIZIPRAVNIPREDPIS);
  e.proof_type = t2(km2::DOKLADTYP);
  e.proof_number = t2(km2::DOKLADCISLO);
  e.proof_issuer = t2(km2::DOKLADORGANVYDAL);
  e.proof_state = t2(km2::DOKLADSTAT);
  e.permit_kind = t2(km2::DRUHPRACOPRAV);
  e.permit_office = t2(km2::VYDALAPOBOCKAUP);
  e.permit_id = t2(km2::IDENTPRACOPR);
  e.permit_from = d2(km2::TRVANIOPRAVNENIOD);
  e.permit_to = d2(km2::TRVANIOPRAVNENIDO);
  e.free_access_reason = t2(km2::DUVODTRHPRACE);
  e.free_access = b2(km2::VOLNYPRISTUPTRH);
  e.relation_detail = t2(km2::BLIZURCPPV);
  e.nkpz = t2(km2::POSTAVENIVZAM);
  e.retirement = m.date(km::DUCHOD);
  e.entitlement = m.date(km::NAROK);
  e.reduced_age = b2(km2::STAROBNIDUCHODSNIZENYVEK);
  e.work_regime = t2(km2::PRACOVNIREZIM);
  e.work_place_kind = t2(km2::PRACEPREVAZNE);
  e.other_pension_kind = t2(km2::JINYDUCHOD1);
  e.other_pension_from = d2(km2::JINYDUCHOD1OD);
  e.insurer = m.u8(km::POJISTOVNA);
  e.sickness_insured = m.u8(km::SRAZITPOJISTNESOC);
  e.registration_date = m.date(km::DATUMPRIHLSP);
  e.pension = m.u8(km::DUCHODCE);
  e.invalidity_from = m.date(km::INVALDUCHPOBIRANOD);
  e.flag973 = m.u8(km::INDIKZAVEDMINMES);
  e.load_marker = k.LoadMarker() != 0;
  e.activity_type = t(km::DRUHCINNOSTIPROCSSZS2);
  // One insured month in any of the three yearly rows is enough, so the search stops at the first.
  // Without one, a notice of kind 2 gives no average.
  for (int j = 1; j <= 12 && !e.has_insurance_months; ++j)
    e.has_insurance_months = reports::insuranceperiods::IsInsuredMark(m.ch(km::PREDLONIROCNIUCASTDP, j)) ||
                             reports::insuranceperiods::IsInsuredMark(m.ch(km::LONIROCNIUCASTDP, j)) ||
                             reports::insuranceperiods::IsInsuredMark(m.ch(km::ROCNIUCASTDP, j));
  return e;
}

// Adds the employee's notice to out when there is one. The result is true either way, so whether a
// notice was made shows only in the size of out or in the record number.
bool FillRegZecRecord(master::Type_Kmen_obj& employee, RegZecPass& pass, std::vector<TSocPO26Rec>& out) {
  RegZecEmployee e = RegZecEmployeeOf(employee);
  if (pass.position_name && e.position != 0) e.position_name = pass.position_name(e.position);
  // The defaults go into a copy, because they are bound to this employee: set in the caller's
  // pass, they would be taken as given for the next one and return the wrong person's figures.
  RegZecPass p = pass;
  if (!p.average_net) p.average_net = [&employee, &pass] { return ReportAverageNetEarnings(employee, pass.month13); };
  if (!p.pension_periods) p.pension_periods = [&employee] { return CollectPensionPeriods(employee); };
  TSocPO26Rec record;
  if (!FillRegZecNotice(e, p, record)) return true;
  out.push_back(record);
  // Counted only after the notice is stored, so skipped employees leave no gaps in the numbering.
  ++pass.record_number;
  return true;
}

}  // namespace pel::filings::regbuilder
