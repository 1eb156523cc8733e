/*
 * Turns raw master records into the plain items the rules compare, and gives the rules their
 * look-ups into the master list and the levy table. EmployeeItemsOf and RelationItemsOf each read
 * one record through a FieldBytes view and build a separate value from it. TMasterRelations takes
 * a vector of RelationItems, indexes it once by personal number and by ID, and answers from those
 * indexes. TLevyAccountTable keeps only a reference, so the levy table must outlive it.
 */
#include "payrolldata/masterrules/master_file_checks.h"

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/levies/LevyRecipients.h"

namespace pel::payrolldata {

namespace {

using master::Field;
using master::FieldBytes;
using master::Member;
namespace kmen = master::kmen;

// Only a date with all three parts zero becomes the empty date. A partly filled one, such as day
// 0, month 5, year 2020, is passed on as it stands, so a rule can still see it.
TYPDATUM DateOf(const FieldBytes& m, const Field& day, const Field& month, const Field& year) {
  const int d = m.u8(day), mo = m.u8(month), y = m.u16(year);
  if (d == 0 && mo == 0 && y == 0) return core::EmptyDate();
  return TYPDATUM{static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(mo), static_cast<std::uint16_t>(y)};
}

std::string Text(const FieldBytes& m, const Field& f) { return m.text(f); }

}  // namespace

EmployeeItems EmployeeItemsOf(const master::Type_Kmen_obj& employee) {
  const FieldBytes m = employee.m();
  EmployeeItems e;
  e.unit = m.i32(kmen::UTVAR);
  e.personal_number = m.i32(kmen::OSCIS);
  e.kz = m.u8(kmen::KATZPRAC);
  e.sc = m.u8(kmen::SPECPRACPOM);
  e.dc = m.u8(kmen::PRACPOMER);
  e.ps = m.u8(kmen::PRACSTAV);
  e.concurrent = m.u8(kmen::SOUBEH) != 0;
  e.main_employee_id = m.i32(kmen::SOUBEHOSCIS_ID);
  e.birth = DateOf(m, kmen::NAROZEND, kmen::NAROZENM, kmen::NAROZENR);
  e.birth_first = Text(m, kmen::RODNECIS1);
  e.birth_second = Text(m, kmen::RODNECIS2);
  e.female = m.u8(kmen::POHLAVI) != 0 ? 1 : 0;
  e.foreigner = m.u8(kmen::CIZINEC) != 0;
  e.arising = DateOf(m, kmen::NASTUPD, kmen::NASTUPM, kmen::NASTUPR);
  e.start_of_work = DateOf(m, kmen::VSTUPD, kmen::VSTUPM, kmen::VSTUPR);
  e.exit = m.date(kmen::SKUTVYSTUP);
  e.legal_hours = m.i16(kmen::ZAKONUVAZEK) / 100.0;
  e.actual_hours = m.i16(kmen::SKUTUVAZEK) / 100.0;
  // MZDZAKLAD is stored in two units: 15050 means 150.50 an hour when MZDSOUST is 1 and 15050
  // whole crowns otherwise, so the division depends on this byte.
  const bool hourly = m.u8(kmen::MZDSOUST) == 1;
  e.basic_wage = hourly ? m.i32(kmen::MZDZAKLAD) / 100.0 : m.i32(kmen::MZDZAKLAD);
  e.company_car = static_cast<std::int16_t>(m.u16(kmen::SLUZAUTO));
  e.insurer = m.u8(kmen::POJISTOVNA);
  e.payer_65b = m.u8(kmen::SRAZITZDRAVPOJ);
  e.participation_65a = m.u8(kmen::SRAZITPOJISTNESOC);
  e.claim_23a = m.u8(kmen::UPLATNENISLEVY);
  e.residency = m.u8(kmen::REZIDENT);
  e.student = m.u8(kmen::STUDUJICI);
  e.end_of_study = m.date(kmen::KONECSTUDIA);
  e.job_seeker = m.u8(kmen::UCHAZECUP);
  e.pension = m.u8(kmen::DUCHODCE);
  e.invalidity_degree = m.u8(kmen::STUPENINVALISP);
  e.retirement_entitlement = DateOf(m, kmen::NAROKD, kmen::NAROKM, kmen::NAROKR);
  e.children_raised = m.u8(kmen::POCETVYCHOVANYCHDETI);
  // Supplement rows count from 1 in the record and from 0 in the array: row 5 lands in
  // supplements[4].
  for (int row = 1; row <= 5; ++row) {
    auto& s = e.supplements[static_cast<std::size_t>(row - 1)];
    s.wage_kind = m.u8(Member(kmen::PP, row, master::pp_row::DRUH));
    s.rate_type = m.u8(Member(kmen::PP, row, master::pp_row::TYPSAZ));
    s.rate = m.i32(Member(kmen::PP, row, master::pp_row::SAZBA)) / 100.0;
  }
  // Holiday balances of 2020 and the annual entitlement are kept in tenths
  // of a day, the daily hours and the hour balances of earlier years in
  // hundredths of an hour.
  e.holiday_category = m.u8(kmen::KATPRODOV);
  // A stored 250 becomes 25.0 days here, while the monthly values read below stay at 250; a
  // comparison of the two has to bring them to one unit.
  e.annual_entitlement = m.i16(kmen::ROCNINAROKDOV) / 10.0;
  // The entitlement each computed month of the year stored, in tenths as
  // the current one is compared: unread, every month after January would
  // differ from it for every employee.
  for (int month = 1; month <= 12; ++month)
    e.stored_entitlements[static_cast<std::size_t>(month - 1)] = m.i16(kmen::ROCNARDOVVMES, month);
  e.daily_hours = m.i16(kmen::DENNIUVAZ) / 100.0;
  e.balance_2020 = m.i16(kmen::DOVZUSTAT2020) / 10.0;
  e.draw_2020 = m.i16(kmen::DOVCERPANI2020) / 10.0;
  e.previous_years_balance = m.i32(kmen::DOVZUSTPREDCHROKYHOD) / 100.0;
  e.previous_years_draw = m.i32(kmen::DOVCERPANILONSKEHOD) / 100.0;
  for (int row = 1; row <= 12; ++row) {
    ChildRow& c = e.children[static_cast<std::size_t>(row - 1)];
    c.birth_first = m.text(Member(kmen::SLEVANADETI, row, master::sleva_row::RODCIS1));
    c.birth_second = m.text(Member(kmen::SLEVANADETI, row, master::sleva_row::RODCIS2));
    c.from_year = m.u16(Member(kmen::SLEVANADETI, row, master::sleva_row::ODROK));
    c.from_month = m.u8(Member(kmen::SLEVANADETI, row, master::sleva_row::ODMES));
    c.to_year = m.u16(Member(kmen::SLEVANADETI, row, master::sleva_row::DOROK));
    c.to_month = m.u8(Member(kmen::SLEVANADETI, row, master::sleva_row::DOMES));
    const Field marks = Member(kmen::SLEVANADETI, row, master::sleva_row::MESVYSEDANZVYH);
    const Field ztp = Member(kmen::SLEVANADETI, row, master::sleva_row::ZTPP);
    // Every child row has thirteen positions, not twelve, so marks and ztp_p both need thirteen
    // elements. A zero byte in the marks comes out as '-', so the rules never meet a zero
    // character there.
    for (int month = 1; month <= 13; ++month) {
      const char mark = m.ch(marks, month);
      c.marks[static_cast<std::size_t>(month - 1)] = mark == 0 ? '-' : mark;
      c.ztp_p[static_cast<std::size_t>(month - 1)] = m.u8(ztp, month) != 0;
    }
  }
  // Deduction rows count from 0 in the record, unlike the supplement and child rows, so the row is
  // the array index without a shift.
  for (int row = 0; row < 50; ++row) {
    auto& d = e.deductions[static_cast<std::size_t>(row)];
    d.order = m.u8(Member(kmen::SR, row, master::sr_row::PORADI));
    // A row of order 0 counts as unused: its kind, payee and amounts keep their defaults even if
    // the record still holds bytes there. The deduction order checks skip such rows too.
    if (d.order == 0) continue;
    d.kind = m.u8(Member(kmen::SR, row, master::sr_row::DRUH));
    // The payee code ("Kód příjemce"); PRIJEMCE beside it is the creditor.
    d.payee = m.i32(Member(kmen::SR, row, master::sr_row::PENUSTAV));
    d.output = m.u8(Member(kmen::SR, row, master::sr_row::ZAPIS));
    // Kept as stored, without the division by 100 that the supplement rates get.
    d.rate = m.i32(Member(kmen::SR, row, master::sr_row::SAZBA));
    d.balance = m.i32(Member(kmen::SR, row, master::sr_row::ZUSTATEK));
  }
  e.more_children_93 = m.u8(kmen::SLEVAVICEDETI);
  e.parental_start = m.date(kmen::ZACRD);
  e.parental_end = m.date(kmen::KONRD);
  e.last_child_birth = m.date(kmen::DATUMNARPOSLDITETE);
  e.time_account_from = m.date(kmen::KONTOPD_OD);
  e.time_account_to = m.date(kmen::KONTOPD_DO);
  e.time_account_average = m.i32(kmen::PRUMKONTOPD);
  e.advance_to_account = m.u8(kmen::ZALOHANAUCET) != 0;
  const Field bankruptcy = kmen::BANKROT;
  e.bankruptcy.start = m.date(Member(bankruptcy, 0, master::bankrot::ZACATEK));
  e.bankruptcy.payee = m.i16(Member(bankruptcy, 0, master::bankrot::PRIJEMCE));
  e.bankruptcy.output = m.u8(Member(bankruptcy, 0, master::bankrot::ZAPIS));
  e.bankruptcy.debt = m.i32(Member(bankruptcy, 0, master::bankrot::DLUH));
  e.bankruptcy.deposited = m.i32(Member(bankruptcy, 0, master::bankrot::DEPONOVANO));
  e.text_376 = m.text(kmen::JMENOIDX);
  return e;
}

// ID_ZAM, which EmployeeItemsOf does not read, becomes the key that FindById searches by.
RelationItems RelationItemsOf(const master::Type_Kmen_obj& employee) {
  const FieldBytes m = employee.m();
  RelationItems r;
  r.employee_id = m.i32(kmen::ID_ZAM);
  r.personal_number = m.i32(kmen::OSCIS);
  r.unit = m.i32(kmen::UTVAR);
  r.concurrent = m.u8(kmen::SOUBEH) != 0;
  r.ps = m.u8(kmen::PRACSTAV);
  r.insurer = m.u8(kmen::POJISTOVNA);
  r.claim_23a = m.u8(kmen::UPLATNENISLEVY);
  r.birth_12 = m.text(kmen::RODNECIS1);
  r.birth_13 = m.text(kmen::RODNECIS2);
  r.text_376 = m.text(kmen::JMENOIDX);
  return r;
}

// The indexes hold positions in relations_, not pointers, so they do not depend on where the
// vector keeps its elements. They are built only here; adding or reordering records later would
// leave them wrong.
TMasterRelations::TMasterRelations(std::vector<RelationItems> relations) : relations_(std::move(relations)) {
  by_number_.reserve(relations_.size());
  by_id_.reserve(relations_.size());
  for (std::size_t i = 0; i < relations_.size(); ++i) {
    // The first record of a number or ID is the one a walk of the list finds.
    by_number_.emplace(relations_[i].personal_number, i);
    by_id_.emplace(relations_[i].employee_id, i);
  }
}

// The pointer leads into relations_ and is good only while this object lives. An unknown number
// gives nullptr, which the caller has to test.
const RelationItems* TMasterRelations::FindByPersonalNumber(std::int32_t number) const {
  const auto it = by_number_.find(number);
  return it == by_number_.end() ? nullptr : &relations_[it->second];
}

const RelationItems* TMasterRelations::FindById(std::int32_t employee_id) const {
  const auto it = by_id_.find(employee_id);
  return it == by_id_.end() ? nullptr : &relations_[it->second];
}

bool TLevyAccountTable::HasAccountFor(std::int32_t insurer) const {
  // Without the range test the cast would wrap: 65747 would become 211 and could find the account
  // of another insurer, and -1 would become 65535.
  if (insurer < 0 || insurer > 65535) return false;
  return levies_.FindByInsurerCode(static_cast<std::uint16_t>(insurer)) != nullptr;
}

}  // namespace pel::payrolldata
