#pragma once
// The statement of withheld tax and its annexes built from the year's
// payroll. The figures are taken as the payroll gives them (per employee
// and month, and the tax adjustments per month); everything is computed
// and packed in memory first, and the new files replace the old ones only
// when every one of them is complete, so a failed run leaves the user's
// files as they were.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "filings/tax/TaxStatement.h"
#include "filings/tax/TaxStatementAnnexes.h"
#include "filings/tax/TaxStatementXml.h"

namespace pel::core {
class TExtInfotext;
}

namespace pel::filings::tax {

inline constexpr int kTaxStatementYear = 2026;

// The company parameters the statement is filled from.
struct TTaxStatementCompany {
  std::string P012;  // company name, annex 1's company row
  std::string P401, P402, P403, P604, P605, P606, P607, P608, P609, P610, P611, P612, P613;
  std::string P701, P702, P703, P704, P705, P707, P708, P709, P710, P711, P712, P713, P714, P715, P716;
  core::TYPDATUM P706{};
  int processed_month = 12;  // P016
  bool state_out = true;
};

// A company parameter's number; 0 for a text that is none.
[[nodiscard]] int TaxCompanyNumber(const std::string& text);
// A company parameter's first character (its code); empty for an empty text.
[[nodiscard]] std::string TaxCompanyCode(const std::string& text);

// The identification block of the statement or the settlement filled from
// the company parameters: the payer (a person's names unless the payer is a
// legal one, "P"; the firm's name unless a natural one, "F"), his address,
// the representative (a person's names and birth for kind "F", else the
// firm's), the authorised person, the compiler and the tax offices.
template <class Record>
void FillTaxIdentity(Record& r, const TTaxIdentityFields& f, const TTaxStatementCompany& c) {
  r.SetText(f.dic, c.P604);
  const std::string payer = TaxCompanyCode(c.P403);
  r.SetText(f.typ_ds, payer);
  if (payer != "P") {
    r.SetText(f.jmeno, c.P606);
    r.SetText(f.prijmeni, c.P605);
    r.SetText(f.titul, c.P607);
  }
  if (payer != "F") r.SetText(f.zkrobchjm, c.P608);
  r.SetText(f.ulice, c.P609);
  r.SetText(f.c_orient, c.P611);
  r.SetInt(f.c_pop, TaxCompanyNumber(c.P612));
  r.SetText(f.psc, c.P610);
  r.SetText(f.naz_obce, c.P613);
  const std::string representative = TaxCompanyCode(c.P701);
  r.SetText(f.zast_typ, representative);
  if (representative == "F") {
    r.SetText(f.zast_jmeno, c.P704);
    r.SetText(f.zast_prijmeni, c.P703);
    r.SetText(f.zast_ev_cislo, c.P705);
    r.SetDate(f.zast_dat_nar, c.P706);
  } else {
    r.SetText(f.zast_ic, c.P707);
    r.SetText(f.zast_nazev, c.P708);
  }
  r.SetText(f.zast_kod, c.P702);
  r.SetText(f.opr_jmeno, c.P710);
  r.SetText(f.opr_prijmeni, c.P709);
  r.SetText(f.opr_postaveni, c.P711);
  r.SetText(f.sest_jmeno, c.P713);
  r.SetText(f.sest_prijmeni, c.P712);
  r.SetText(f.sest_titul, c.P714);
  r.SetText(f.sest_telef, c.P715);
  r.SetText(f.sest_email, c.P716);
  r.SetInt(f.c_pracufo, TaxCompanyNumber(c.P402));
  r.SetInt(f.c_ufo_cil, TaxCompanyNumber(c.P401));
}

// One employee's month of the payroll sheet.
struct TTaxStatementMonth {
  bool has_sheet = false;
  std::int32_t tax_after_rebates = 0;  // M_DanPoSleve
  std::int32_t bonus = 0;              // M_DanBonus
  std::int32_t taxable_income = 0;     // M_ZdanitPrijem
  std::int32_t headcount_status = 0;   // pd_EvidStav
};

struct TTaxStatementEmployee {
  std::array<TTaxStatementMonth, 12> months{};
  // For annex 1: entry and end dates (empty: earlier and later than any
  // day), the place of work (0 none) and the flag Y3j.
  core::TYPDATUM entry{}, end{};
  std::int32_t place = 0;
  bool y3j = false;
};

// A place of work of annex 1 with its territorial unit.
struct TTaxStatementPlace {
  std::int32_t number = 0;
  std::int32_t zuj_code = 0;
  std::string zuj_name;
  std::uint16_t second_code = 0;
  std::string second_name;
  std::string name;
};

// The ten tax-adjustment totals of a month's list (1..10 at 0..9).
using TTaxAdjustmentTotals = std::array<std::int64_t, 10>;

// One tax-adjustment record in the order of the concerned-month list, with
// its totals split by code.
struct TTaxAdjustmentRecord {
  std::uint16_t period = 0;  // the record's period field
  std::uint8_t month = 0;
  std::int32_t amount = 0;
  TTaxAdjustmentTotals totals{};
};

struct TTaxStatementInput {
  TTaxStatementCompany company;
  std::vector<TTaxStatementEmployee> employees;
  // Per month 1..12 (at 0..11): the totals of the adjustments booked in the
  // month and of those concerning it.
  std::array<TTaxAdjustmentTotals, 12> booked{};
  std::array<TTaxAdjustmentTotals, 12> concerned{};
  std::vector<TTaxAdjustmentRecord> adjustments;  // sorted by the concerned month
  std::vector<TTaxStatementPlace> places;         // with a number other than 0
  std::int32_t default_place = 0;                 // P619
  int settlement_day = 0;                         // P031, 15 when 0
};

// The month table T[k][m] (k 1..11, m 1..12, 13 the yearly totals) and the
// counts of the run. Nothing when a 32-bit sum overflows.
struct TTaxStatementMonths {
  std::array<std::array<std::int32_t, 14>, 12> T{};  // [k - 1][m]
  std::array<std::int32_t, 13> staff{};               // [m]
  int refund_month = 3;                               // F
};
[[nodiscard]] std::optional<TTaxStatementMonths> AccumulateTaxStatementMonths(const TTaxStatementInput& input);

// The statement record as the generator writes it; refunds beyond the
// third month are told in "Důležité info" and not stored. Nothing when a
// value does not fit.
[[nodiscard]] std::optional<Type_DanPrijVyuct_obj> FillTaxStatementRecord(const TTaxStatementInput& input,
                                                                        const TTaxStatementMonths& months);

// The rows of annexes 3 and 4 from the adjustments; nothing when a period
// field does not fit the month of the correction.
[[nodiscard]] std::optional<std::vector<Type_DanPrijPril3_obj>> BuildTaxStatementAnnex3Rows(
    const TTaxStatementInput& input);
[[nodiscard]] std::optional<std::vector<Type_DanPrijPril4_obj>> BuildTaxStatementAnnex4Rows(
    const TTaxStatementInput& input);

// Annex 1: the employees in the books on 1 December 2026 by place of work,
// the company row first (when it counts anybody), the unassigned row last.
// Nothing when a counter passes 65535.
[[nodiscard]] std::optional<std::vector<Type_DanPrijPril1_obj>> BuildTaxStatementAnnex1Rows(
    const TTaxStatementInput& input);

// A non-resident employee for annex 2, in the order of the names.
struct TTaxAnnex2Month {
  std::int32_t concurrent = 0;  // KD_Soubeh
  std::int32_t taxable = 0, gross = 0, base_increase = 0, board_fees = 0, board_fees2 = 0;
  std::int32_t tax_from_wages = 0, special_rate_tax = 0, deduction48 = 0, deduction49 = 0, refund = 0;
  std::int32_t fund_days = 0;  // KD_ZFPDskutecny
};
struct TTaxAnnex2Employee {
  std::string personal_number;  // item 2, for the protocol
  std::string state, surname, first_name, town, street, house_number, postcode, tax_id, tax_id_kind;
  core::TYPDATUM birth{};
  std::string document_number, document_state;
  int document_kind = 0;
  std::array<TTaxAnnex2Month, 12> months{};
};

// The rows of annex 2: an employee belongs when some month up to the
// processed one has taxable income outside a concurrent employment. A tax
// number without its kind ("-") is written as "D" and told in the protocol.
// Nothing when a sum leaves its range.
[[nodiscard]] std::optional<std::vector<Type_DanPrijPril2_obj>> BuildTaxStatementAnnex2Rows(
    int processed_month, const std::vector<TTaxAnnex2Employee>& employees, core::TExtInfotext* protocol);
// Annex 2 alone, written like the statement's files: after the question on
// existing edits, the new file whole, then the edited file removed.
[[nodiscard]] bool CreateTaxStatementAnnex2(int processed_month, const std::vector<TTaxAnnex2Employee>& employees,
                                            const TTaxStatementPaths& paths, core::TExtInfotext* protocol);

// Annex 1, 3 or 4 alone from the year's figures, without a question (the
// caller has asked): the new file replaced whole, then the edited file
// removed. False after the message when the rows cannot be built or
// written, or for another annex number.
[[nodiscard]] bool CreateTaxStatementAnnexFile(int annex, const TTaxStatementInput& input,
                                               const TTaxStatementPaths& paths);
// Whether annex 1 may be made alone in the period: refused outside December
// (the headcount of 1 December is unknown then), asked before the
// computation. Asked before the year's payroll is read.
[[nodiscard]] bool MayCreateTaxStatementAnnex1(const TTaxStatementCompany& company);
// Annex 1 alone, after the question on existing edits written as above.
[[nodiscard]] bool CreateTaxStatementAnnex1(const TTaxStatementInput& input, const TTaxStatementPaths& paths);
// The whole run over the statement and annexes 1, 3 and 4: the questions
// (an edited file exists; the month is not December after the
// computation), then everything built in memory, then the new files put in
// place and only then the edited files removed. True when written, or when
// the user declined to overwrite the edits (nothing changed).
[[nodiscard]] bool CreateTaxStatementFiles(const TTaxStatementInput& input, const TTaxStatementPaths& paths);
// The statement files, then (when they were made or kept) annex 2.
[[nodiscard]] bool CreateTaxStatementWithAnnexes(const TTaxStatementInput& input,
                                                 const std::vector<TTaxAnnex2Employee>& annex2_employees,
                                                 const TTaxStatementPaths& paths, core::TExtInfotext* protocol);

}  // namespace pel::filings::tax
