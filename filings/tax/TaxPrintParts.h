#pragma once
// What the prints of the tax forms share: the sheet shift of the company
// parameters and the small texts the boxes of the forms take. No windows:
// the prints of the statement, the settlement and the other tax forms stand
// in their own libraries above.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "filings/tax/TaxFields.h"

namespace pel::filings::tax {

// The company parameter of the print's shift ("p063" across, "p064" down)
// in template units; 0 without company parameters.
[[nodiscard]] int CompanyPrintShift(const char* key);

// The non-empty parts, trimmed, joined by single blanks.
[[nodiscard]] std::string JoinNameParts(std::initializer_list<std::string> parts);

// An amount with its integer part grouped by threes with single spaces.
[[nodiscard]] std::string TaxAmountText(std::int32_t value);
// The same, empty for 0.
[[nodiscard]] std::string TaxAmountTextBlankZero(std::int32_t value);

// The last boxes of the forms' signature page, in the form's order: the
// compiler ("name surname, title"), his telephone and e-mail, the
// representative's code, his name ("name surname / firm") and his birth date
// with his registration number and ID, the authorised person ("name surname /
// position") and today's date.
template <class Record>
void AppendTaxSignatoryBoxes(const Record& r, const TTaxIdentityFields& f, std::vector<std::string>& p) {
  const auto trim = [](const std::string& s) { return core::TrimSpaces(s); };
  std::string compiler = trim(r.Text(f.sest_jmeno)) + " " + trim(r.Text(f.sest_prijmeni));
  if (const std::string title = trim(r.Text(f.sest_titul)); !title.empty()) compiler += ", " + title;
  p.push_back(compiler);
  p.push_back(r.Text(f.sest_telef));
  p.push_back(r.Text(f.sest_email));
  p.push_back(r.Text(f.zast_kod));
  std::string representative = trim(r.Text(f.zast_jmeno)) + " " + trim(r.Text(f.zast_prijmeni));
  if (const std::string firm = trim(r.Text(f.zast_nazev)); !firm.empty()) representative += " / " + firm;
  p.push_back(representative);
  std::string birth = core::DateToDotTextBlank(r.Date(f.zast_dat_nar));
  if (const std::string n = trim(r.Text(f.zast_ev_cislo)); !n.empty()) birth += " / " + n;
  if (const std::string n = trim(r.Text(f.zast_ic)); !n.empty()) birth += " / " + n;
  p.push_back(birth);
  std::string authorised = trim(r.Text(f.opr_jmeno)) + " " + trim(r.Text(f.opr_prijmeni));
  if (const std::string position = trim(r.Text(f.opr_postaveni)); !position.empty()) authorised += " / " + position;
  p.push_back(authorised);
  p.push_back(core::FormatShortDate(core::TodayDate()));
}

}  // namespace pel::filings::tax
