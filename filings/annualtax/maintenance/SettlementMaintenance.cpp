/*
 * Fills and changes annual tax settlement records from the employee master and writes the list
 * back. AddTaxpayer builds one new record and RefreshPersonalData overwrites chosen parts of
 * existing ones, both setting numbered text items through the small helpers at the top.
 * SetSettlementFlag puts one value into several records and has RecomputeRefunds bring their
 * refunds into line. Records change in memory first and SaveSettlements then writes the whole list
 * once, so after a failed save memory is ahead of the file.
 */
#include "filings/annualtax/maintenance/SettlementMaintenance.h"

#include <exception>
#include <memory>

#include "core/app/birth_numbers.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "reports/annualtax/SettlementItems.h"

namespace pel::filings::annualtax {

namespace {

namespace kmen = master::kmen;
namespace rzd = ::pel::payrolldata::rzd;
using payrolldata::Type_RZD_obj;

// Meant for 0 to 99: 5 gives "05" and 12 gives "12". The padding looks at v before the remainder
// is taken, so a caller with a longer number reduces it first, as SettlementBirthNumber does with
// the year.
std::string Two(int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v % 100); }

// Drops whole runs of slashes at both ends and keeps those inside: "/5" gives "5", "12/5" stays,
// and "/" alone becomes empty.
std::string StripSlashes(std::string s) {
  while (!s.empty() && s.front() == '/') s.erase(0, 1);
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

std::string SettlementAddress(const master::Type_Kmen_obj& k) {
  const std::string a = FormatSettlementAddress(k.m().text(kmen::ADRESAULICE), k.m().text(kmen::ADRESACISLO),
                                                k.m().text(kmen::ADRESACISLOORIENTACNI), k.m().text(kmen::ADRESAOBEC));
  // Cut first and padded second, so the item has the fixed width whether the address is longer or
  // shorter. The cut counts characters, not bytes, so an accented letter is not split.
  return core::PadRightToWidth(" ", core::utf8_substr(a, 0, kSettlementAddressWidth), kSettlementAddressWidth);
}

void SetBirthNumber(Type_RZD_obj& r, const master::Type_Kmen_obj& k) {
  std::string first, second;
  // When the number cannot be split, both parts are emptied, so the record never gets one half of
  // a number or keeps the halves it had before.
  if (!core::SplitBirthNumber(SettlementBirthNumber(k), first, second)) first.clear(), second.clear();
  (void)reports::SetSettlementItemText(r, 9581, first);
  (void)reports::SetSettlementItemText(r, 9582, second);
}

void SetNames(Type_RZD_obj& r, const master::Type_Kmen_obj& k, bool title_after) {
  (void)reports::SetSettlementItemText(r, 9504, core::TrimSpaces(k.m().text(kmen::KRESTNI)));
  (void)reports::SetSettlementItemText(r, 9577, core::TrimSpaces(k.m().text(kmen::PRIJMENI)));
  (void)reports::SetSettlementItemText(r, 9578, core::TrimSpaces(k.m().text(kmen::TITUL)));
  // AddTaxpayer passes false and leaves item 9579 of the new record as it was created;
  // RefreshPersonalData passes true.
  if (title_after) (void)reports::SetSettlementItemText(r, 9579, core::TrimSpaces(k.m().text(kmen::TITULZA)));
}

}  // namespace

std::string FormatSettlementAddress(const std::string& street, const std::string& house,
                                    const std::string& orientation, const std::string& town) {
  // The slash is put in unconditionally and stripped again when one side is missing: "12" and "5"
  // give "12/5", "12" and "" give "12", and two empty parts give an empty number.
  const std::string number = StripSlashes(core::TrimSpaces(house) + "/" + core::TrimSpaces(orientation));
  const std::string s = core::TrimSpaces(street), t = core::TrimSpaces(town);
  if (!s.empty()) return core::TrimSpaces(s + " " + number + ", " + t);
  // The outer trim removes the space left behind the town when there is no number.
  return core::TrimSpaces(t + " " + number);
}

std::string SettlementBirthNumber(const master::Type_Kmen_obj& k) {
  // A foreigner's number comes from the date of birth alone, whatever the two number fields hold:
  // 7 March 1985 gives "850307/0000".
  if (k.m().u8(kmen::CIZINEC) != 0) {
    return Two(k.m().u16(kmen::NAROZENR) % 100) + Two(k.m().u8(kmen::NAROZENM)) + Two(k.m().u8(kmen::NAROZEND)) +
           "/0000";
  }
  return core::FormatBirthNumber(false, k.m().text(kmen::RODNECIS1), k.m().text(kmen::RODNECIS2));
}

bool SaveSettlements(payrolldata::TExtObjectListRZD& settlements) {
  bool saved = false;
  try {
    // Returns without EndEdit, because no edit was begun.
    if (!settlements.BeginEdit()) {
      core::ShowInfoBox(kSettlementFileLocked, 'W');
      return false;
    }
    saved = settlements.SaveAll();
  } catch (const std::exception&) {
    saved = false;
  }
  // Reached after a successful save, a failed one and an exception alike, so the edit does not
  // stay open and block later saves.
  settlements.EndEdit();
  if (!saved) core::ShowInfoBox(kSettlementFileLocked, 'W');
  return saved;
}

std::string AddTaxpayerRefusal(TAddTaxpayer result) {
  switch (result) {
    case TAddTaxpayer::NotFound: return "Osobní číslo v datech nenalezno !!!";
    case TAddTaxpayer::Cancelled:
      return "Roční zúčtování nelze navázat na osobní číslo zrušeného zaměstnance !!!";
    case TAddTaxpayer::Exists:
      return "Nelze přidat :,\n\rzaměstnanec s tímto osobním číslem již v tabulce ročního zúčtovaní existuje!!!";
    default: return {};
  }
}

TAddTaxpayer AddTaxpayer(payrolldata::TExtObjectListRZD& settlements, master::TExtObjectListKmen& employees,
                         std::int32_t personal_number) {
  master::Type_Kmen_obj* k = employees.FindByPersonalNumber(personal_number);
  // The refusals are checked before anything is built, so each of them leaves the list and the
  // file as they were.
  if (k == nullptr) return TAddTaxpayer::NotFound;
  if (k->LoadMarker() != 0) return TAddTaxpayer::Cancelled;
  if (settlements.FindByPersonalNumber(personal_number) != nullptr) return TAddTaxpayer::Exists;
  auto r = std::make_unique<Type_RZD_obj>();
  std::string text;
  // Stays 0 when the master gives no value, since the answer of GetItemByKey is ignored; the
  // record then gets department 0.
  double department = 0;
  (void)k->GetItemByKey("Y1b", text, department);
  r->SetDepartmentAndPersonalNumber(static_cast<std::int32_t>(department), personal_number);
  r->Fields().set(rzd::ID_ZAM, k->EmployeeId());
  SetNames(*r, *k, false);
  r->SetEmployee(k);
  SetBirthNumber(*r, *k);
  // The date of entry as the master keeps it.
  r->Fields().set(rzd::NASTUP, k->m().date(kmen::NASTUP));
  (void)reports::SetSettlementItemText(*r, 9506, SettlementAddress(*k));
  (void)reports::SetSettlementItemText(*r, 9507, core::TrimSpaces(k->m().text(kmen::ADRESAPSC)));
  // The record joins the list before the save. After NotSaved it is therefore still in memory: a
  // later SaveSettlements can write it, while a second AddTaxpayer for the same number answers
  // Exists.
  settlements.Add(std::move(r));
  return SaveSettlements(settlements) ? TAddTaxpayer::Added : TAddTaxpayer::NotSaved;
}

int RefreshPersonalData(payrolldata::TExtObjectListRZD& settlements, master::TExtObjectListKmen& employees,
                        const std::vector<Type_RZD_obj*>& records, TPersonalData what) {
  const auto wants = [what](TPersonalData part) { return what == part || what == TPersonalData::All; };
  int written = 0;
  try {
    for (Type_RZD_obj* r : records) {
      if (r == nullptr) continue;
      // Looked up by employee ID and not by personal number, unlike AddTaxpayer. A record whose
      // employee is not found is skipped and not counted.
      master::Type_Kmen_obj* k = employees.FindById(r->EmployeeId());
      if (k == nullptr) continue;
      if (wants(TPersonalData::Names)) SetNames(*r, *k, true);
      if (wants(TPersonalData::BirthNumber)) {
        // For a foreigner the first six characters of "850307/0000" become the first part and the
        // zeros the second.
        if (k->m().u8(kmen::CIZINEC) != 0) {
          (void)reports::SetSettlementItemText(*r, 9581, SettlementBirthNumber(*k).substr(0, 6));
          (void)reports::SetSettlementItemText(*r, 9582, "0000");
        } else {
          (void)reports::SetSettlementItemText(*r, 9581, k->m().text(kmen::RODNECIS1));
          (void)reports::SetSettlementItemText(*r, 9582, k->m().text(kmen::RODNECIS2));
        }
      }
      if (wants(TPersonalData::Address)) (void)reports::SetSettlementItemText(*r, 9506, SettlementAddress(*k));
      if (wants(TPersonalData::Postcode))
        (void)reports::SetSettlementItemText(*r, 9507, core::TrimSpaces(k->m().text(kmen::ADRESAPSC)));
      // Counts a record once however many parts were taken, even if the new values equal the old
      // ones.
      ++written;
    }
  } catch (const std::exception&) {
    // What was taken stays in memory; nothing is written.
    return written;
  }
  // The result of the save is not passed on: the count returned speaks of records changed in
  // memory, and a failed save is told only by its message box.
  if (written > 0) (void)SaveSettlements(settlements);
  return written;
}

void RecomputeRefunds(const payrolldata::TExtObjectListRZD& settlements, Type_RZD_obj& record) {
  Type_RZD_obj copy;
  // The work is done on a copy and handed back in one step at the end, so an exception during the
  // computation leaves the record with its earlier refunds.
  copy.SetRecord(record.Record());
  if (copy.Settles() && copy.RequestMonth() != 0) {
    (void)settlements.ComputeRecord(copy);
  } else {
    // Zeroed explicitly, because the copy still carries the refunds from the time when the record
    // did settle.
    copy.Fields().set(rzd::BONUS_DOPLATEK, 0);
    copy.Fields().set(rzd::VRATKA_DANE, 0);
  }
  record.SetRecord(copy.Record());
}

int SetSettlementFlag(payrolldata::TExtObjectListRZD& settlements, const std::vector<Type_RZD_obj*>& records,
                      TSettlementFlag flag, const std::string& value) {
  int changed = 0;
  try {
    for (Type_RZD_obj* r : records) {
      if (r == nullptr) continue;
      // The enum values are the item numbers themselves, so the flag is passed on without a table.
      if (!reports::SetSettlementItemText(*r, static_cast<int>(flag), value)) return changed;
      // The refunds depend on the settle flag and the request month, so the value must already be
      // in the record when they are recomputed.
      if (flag != TSettlementFlag::Checked) RecomputeRefunds(settlements, *r);
      ++changed;
    }
  } catch (const std::exception&) {
    return changed;
  }
  if (changed > 0) (void)SaveSettlements(settlements);
  return changed;
}

}  // namespace pel::filings::annualtax
