/*
 * Turns the deductions stored in an employee record into row objects for editing and for reports.
 * The 50 slots and the separate insolvency block are first copied into one common row layout and
 * then filtered, by a numbered selection or by value ranges. The editable path stops there; the
 * report path also links each row to code-list records, and BuildDeductionReportRows keeps a slot
 * only if it passes the month check. Finished lists are handed to the employee record, so callers
 * get a reference or a flag and no ownership. Links are plain pointers, so the code lists and
 * month lists must outlive the rows.
 */
#include "payrolldata/rows/DeductionRows.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/rows/StandingItemRows.h"

namespace pel::payrolldata {

namespace {

using master::Field;
using master::FieldBytes;
using master::Member;
namespace kmen = master::kmen;
namespace sr = master::sr_row;
namespace bk = master::bankrot;

// Single-byte texts: spaces at both ends go, the field's length cuts.
void CopyTrimmedText(const FieldBytes& from, const Field& from_field, FieldBytes& to, const Field& to_field) {
  // Only the view shrinks; the source bytes stay as they are. A text made of spaces alone ends as
  // an empty view and empties the target.
  std::string_view t = from.text_view(from_field);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  to.set_text_bytes(to_field, t);
}

// Places a row member inside the index-th element of the record's SR array, so one table of row
// fields serves all 50 slots.
Field KmenSrazkySlot(int index, const Field& member) { return Member(kmen::SR, index, member); }
Field Bankrot(const Field& member) { return Member(kmen::BANKROT, 0, member); }

// The pairs of the insolvency row and the record's BANKROT (same both ways).
struct InsolvencyPair {
  const Field* row;
  const Field* record;
};
// Two names differ between the sides: ZUSTATEK is DLUH in the record and DATUMDORUCENI is ZACATEK.
// PORADI, DRUH, DOPLNENI and POZNAMKA have no pair, so InsolvencyRow sets them itself.
const InsolvencyPair kInsolvencyPairs[] = {
    {&sr::PRIJEMCE, &bk::PRIJEMCE},       {&sr::ZAPIS, &bk::ZAPIS},
    {&sr::PENUSTAV, &bk::PENUSTAV},       {&sr::SAZBA, &bk::SAZBA},
    {&sr::ZUSTATEK, &bk::DLUH},           {&sr::DOSUDUHRAZENO, &bk::DOSUDUHRAZENO},
    {&sr::CISDOKL, &bk::CISDOKL},         {&sr::DEPONOVANO, &bk::DEPONOVANO},
    {&sr::DATUMDORUCENI, &bk::ZACATEK},
};

// The fields of an ordinary slot that a row carries, PORADI to POZNAMKA.
const Field* const kSlotFields[] = {
    &sr::PORADI,        &sr::DRUH,       &sr::PRIJEMCE,      &sr::ZAPIS,   &sr::PENUSTAV,
    &sr::SAZBA,         &sr::ZUSTATEK,   &sr::DOSUDUHRAZENO, &sr::DEPONOVANO, &sr::DATUMDORUCENI,
    &sr::CISDOKL,       &sr::DOPLNENI,   &sr::POZNAMKA,
};

// Copies one field between two records by its type.
void CopyField(const FieldBytes& from, const Field& ff, FieldBytes& to, const Field& tf) {
  // The source field's type picks both the read and the write, so the two fields must be of the
  // same type. The default branch moves a single byte; a wider type added to the tables needs its
  // own case.
  switch (ff.type) {
    case master::FieldType::Text: CopyTrimmedText(from, ff, to, tf); break;
    case master::FieldType::Date: to.set_date(tf, from.date(ff)); break;
    case master::FieldType::Int32: to.set_i32(tf, from.i32(ff)); break;
    case master::FieldType::Int16: to.set_i16(tf, from.i16(ff)); break;
    default: to.set_u8(tf, from.u8(ff)); break;
  }
}

void InsolvencyRow(const master::Type_Kmen_obj& k, TDeductionRow& row, bool order_always) {
  const FieldBytes m = k.m();
  FieldBytes r(row);
  for (const InsolvencyPair& p : kInsolvencyPairs) CopyField(m, Bankrot(*p.record), r, *p.row);
  // Without order_always a debt of 0 gives order number 0, and the row then counts as unordered in
  // selections such as 0 and 7.
  r.set_u8(sr::PORADI, (order_always || m.i32(Bankrot(bk::DLUH)) != 0) ? kInsolvencyRowNumber : 0);
  r.set_u8(sr::DRUH, kInsolvencyDeductionKind);
  // The pairs bring nothing for these two texts, so they are emptied in case the caller's row
  // already held some.
  r.set_text_bytes(sr::DOPLNENI, {});
  r.set_text_bytes(sr::POZNAMKA, {});
}

void CheckIndex(int index) {
  // Callers check before any field position is computed, because the index goes straight into
  // Member.
  if ((index < 0 || index > 49) && index != kInsolvencyRowIndex)
    throw core::RangeError("Řádek srážky mimo rozsah: " + std::to_string(index));
}

// Decides membership for selections 7 to 10; a kind not listed here cannot appear in them.
bool IsPensionKind(int kind) { return kind == 1 || kind == 2 || kind == 11 || kind == 25 || kind == 27 || kind == 59; }
// Serves selection 12. BuildAllDeductionReportRows sets a fund link for just three of these kinds:
// 15, 24 and 74.
bool IsFundKind(int kind) { return kind == 15 || kind == 17 || kind == 24 || kind == 74 || kind == 75 || kind == 76; }

}  // namespace

TDeductionRow DeductionRowFromRecord(const master::Type_Kmen_obj& k, int index) {
  CheckIndex(index);
  // Starts zeroed, so bytes outside the copied fields are 0.
  TDeductionRow row{};
  if (index == kInsolvencyRowIndex) {
    InsolvencyRow(k, row, true);
  } else {
    const FieldBytes m = k.m();
    FieldBytes r(row);
    for (const Field* f : kSlotFields) CopyField(m, KmenSrazkySlot(index, *f), r, *f);
  }
  // Row numbers count from 1: slot 0 gets 1 and slot 49 gets 50.
  FieldBytes(row).set_u8(sr::CISLORADKU, static_cast<std::uint8_t>(index + 1));
  return row;
}

// Differs from DeductionRowFromRecord in two ways: the order number becomes 0 when there is no
// debt, and CISLORADKU is left alone. The list builders therefore call the other one first and
// this one second.
void InsolvencyRowFromRecord(const master::Type_Kmen_obj& k, TDeductionRow& row) { InsolvencyRow(k, row, false); }

bool IsEmptyDeductionRow(const TDeductionRow& row_bytes) {
  TDeductionRow copy = row_bytes;
  const FieldBytes r(copy);
  // The insolvency kind still counts as empty, because InsolvencyRow writes it even when the block
  // holds nothing. CISLORADKU is not tested, since DeductionRowFromRecord fills it for empty slots
  // too.
  const int kind = r.u8(sr::DRUH);
  return r.u8(sr::PORADI) == 0 && r.i16(sr::PRIJEMCE) == 0 && r.u8(sr::ZAPIS) == 0 && r.i32(sr::PENUSTAV) == 0 &&
         r.i32(sr::SAZBA) == 0 && r.i32(sr::ZUSTATEK) == 0 && r.i32(sr::DOSUDUHRAZENO) == 0 &&
         r.i32(sr::DEPONOVANO) == 0 && (kind == 0 || kind == kInsolvencyDeductionKind) &&
         r.text_view(sr::CISDOKL).empty() && r.text_view(sr::DOPLNENI).empty() &&
         r.text_view(sr::POZNAMKA).empty() && r.date(sr::DATUMDORUCENI) == core::TYPDATUM{};
}

bool DeductionRowMatchesSelection(int kind, const TDeductionRow& row_bytes) {
  TDeductionRow copy = row_bytes;
  const FieldBytes r(copy);
  const bool ordered = r.u8(sr::PORADI) != 0;
  const int druh = r.u8(sr::DRUH);
  // Selections 0, 7 and 12 demand an order number, while 8 to 10 also take an unordered row that
  // is not empty. A row of kind 11 with PORADI 0 and ZUSTATEK 300 passes 8 but fails 7.
  switch (kind) {
    case 0: return ordered && !IsEmptyDeductionRow(row_bytes);
    case 1: return !IsEmptyDeductionRow(row_bytes);
    // Selections 2 and 3 look only at the stored code here; the report path tests again in
    // FillDeductionReportRow, by whether a payee is found for it.
    case 2: return r.i32(sr::PENUSTAV) != 0;
    case 3: return r.i32(sr::PENUSTAV) == 0;
    case 4: return ordered || r.u8(sr::ZAPIS) == 0 || r.i32(sr::PENUSTAV) == 0;
    case 6: return r.i16(sr::PRIJEMCE) != 0;
    case 7: return ordered && IsPensionKind(druh);
    case 8: case 9: case 10: return !IsEmptyDeductionRow(row_bytes) && IsPensionKind(druh);
    case 12: return ordered && IsFundKind(druh);
    default: return true;  // 5, 11, 13-255
  }
}

TExtObjectListWKmenRadekSrazky& BuildDeductionRows(master::Type_Kmen_obj& k, int kind, bool with_insolvency) {
  // The old rows are dropped first, so k holds none while the new list is built.
  k.SetEditableDeductionRows(nullptr);
  auto list = std::make_unique<TExtObjectListWKmenRadekSrazky>();
  bool found = false;
  if (with_insolvency) {
    TDeductionRow row = DeductionRowFromRecord(k, kInsolvencyRowIndex);
    // Sets the order number again by the debt; without this call a row with DLUH 0 would still
    // carry kInsolvencyRowNumber.
    InsolvencyRowFromRecord(k, row);
    if (DeductionRowMatchesSelection(kind, row)) {
      list->Add(Type_WKmenRadekSrazky_obj::CreateFromRecord(row));
      found = true;
    }
  }
  const bool pension_selection = kind >= 7 && kind <= 10;
  // In selections 7 to 10 a matching insolvency row stands alone and the slots are not read.
  // Otherwise it comes first and the slots follow, so selection 1 can give up to 51 rows.
  if (!(pension_selection && found)) {
    for (int i = 0; i < 50; ++i) {
      const TDeductionRow row = DeductionRowFromRecord(k, i);
      if (DeductionRowMatchesSelection(kind, row)) list->Add(Type_WKmenRadekSrazky_obj::CreateFromRecord(row));
    }
  }
  // The other selections keep the order in which the rows were added.
  if (pension_selection) list->SortByIndex(1, -1, false);
  // Taken before the move, because list gives up the object there. The reference ends with the
  // next build for the same employee, which drops these rows.
  auto& result = *list;
  k.SetEditableDeductionRows(std::move(list));
  return result;
}

std::unique_ptr<Type_KmenRadekSrazky_obj> FillDeductionReportRow(const TDeductionRow& row_bytes, int kind,
                                                                 const TExtObjectListUcSraz* kinds,
                                                                 const TExtObjectListBankyC* banks,
                                                                 const TExtObjectListBankPrij* payees) {
  TDeductionRow copy = row_bytes;
  const FieldBytes r(copy);
  // Looked up first because selections 2 and 3 depend on it. With no payee list nothing is found,
  // so selection 2 rejects each row and selection 3 lets it through.
  Type_BankPrij_obj* payee = payees ? payees->FindByRecipientCode(r.i32(sr::PENUSTAV)) : nullptr;
  if ((kind == 2 && !payee) || (kind == 3 && payee)) return nullptr;
  Type_KmenRadekSrazky_obj::Buffer image{};
  FieldBytes out(image);
  out.set_u8(report_row::PORADI, r.u8(sr::PORADI));
  // The row field is read as signed and the report field is unsigned, with the same 16 bits: a
  // stored 40000 reads as -25536 and the cast turns it back into 40000.
  out.set_u16(report_row::PRIJEMCE, static_cast<std::uint16_t>(r.i16(sr::PRIJEMCE)));
  out.set_i32(report_row::SAZBA, r.i32(sr::SAZBA));
  out.set_i32(report_row::ZUSTATEK, r.i32(sr::ZUSTATEK));
  out.set_i32(report_row::DOSUDUHRAZENO, r.i32(sr::DOSUDUHRAZENO));
  out.set_text_bytes(report_row::CISDOKL, r.text_view(sr::CISDOKL));
  out.set_i32(report_row::DEPONOVANO, r.i32(sr::DEPONOVANO));
  out.set_date(report_row::DATUMDORUCENI, r.date(sr::DATUMDORUCENI));
  out.set_text_bytes(report_row::DOPLNENI, r.text_view(sr::DOPLNENI));
  out.set_text_bytes(report_row::POZNAMKA, r.text_view(sr::POZNAMKA));
  out.set_u8(report_row::CISLORADKU, r.u8(sr::CISLORADKU));
  auto report = Type_KmenRadekSrazky_obj::CreateFromRecord(image);
  // DRUH, ZAPIS and PENUSTAV have no place in the report image and live on only as links. Without
  // a kinds list KindCode() answers 0, whatever DRUH held.
  if (kinds) report->SetDeductionKind(kinds->FindByKind(r.u8(sr::DRUH)));
  if (banks) report->SetOutputBank(FindBankByOutputCodeQuiet(*banks, r.u8(sr::ZAPIS)));
  report->SetPayee(payee);
  return report;
}

namespace {

// Removes padding, so that MonthAccepts does not treat texts as different because of spaces at
// their ends.
std::string TrimmedText(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

// The month's deduction items of the employee; nullptr without them.
TExtObjectListMSO* MonthDeductionItems(const master::Type_Kmen_obj& k) {
  TKmenMonthlyItems* items = MonthlyItemsOf(k);
  // The pointer is borrowed; the employee's monthly items keep ownership.
  return items ? items->deductions.get() : nullptr;
}

bool IsCarriedByMonthItem(const master::Type_Kmen_obj& k, const Type_Srazky_obj& rec,
                          const records::Type_Data_obj* kind_record, const Type_BankyC_obj* bank) {
  TExtObjectListMSO* items = MonthDeductionItems(k);
  if (!items) return false;
  for (int i = 0; i < items->Count(); ++i) {
    auto* item = static_cast<Type_MSO_obj*>(items->Items(i));
    // Account, bank and payee are compared by address, so both sides must be linked to the same
    // record objects; equal codes in separate objects do not match. The bank has to agree in the
    // row, the item and the month's deduction.
    if (item->DeductionAccount() == kind_record && item->Bank() == bank && item->EmployeeId() == rec.EmployeeId() &&
        item->Amount() == rec.Amount() && item->Bank() == rec.Bank() && item->Payee() == rec.Payee())
      return true;
  }
  return false;
}

// Whether this month's deductions confirm the report row; the first
// matching record becomes the row's month link.
bool MonthAccepts(const master::Type_Kmen_obj& k, int kind, int slot_index, const TDeductionRow& row_bytes,
                  Type_KmenRadekSrazky_obj& r) {
  TDeductionRow copy = row_bytes;
  const FieldBytes row(copy);
  auto* month = static_cast<TExtObjectListSrazky*>(k.MonthDeductions());
  // Without month deductions only selections 2 and 9 can accept a row, judged by its own fields
  // and with no month link set. For 9, ZAPIS, PORADI and ZUSTATEK at 0 with DOSUDUHRAZENO 800 is
  // accepted.
  if (!month) {
    if (kind == 2) return row.i32(sr::PENUSTAV) != 0;
    if (kind == 9)
      return row.u8(sr::ZAPIS) == 0 && row.u8(sr::PORADI) == 0 && row.i32(sr::ZUSTATEK) == 0 &&
             row.i32(sr::DOSUDUHRAZENO) != 0;
    return false;
  }
  // The const is cast away only to build the field view; nothing is written through it here.
  FieldBytes rf(const_cast<Type_KmenRadekSrazky_obj::Buffer&>(r.Record()));
  // Comes through the kind link, so a row without that link compares as 0.
  const int row_kind = r.KindCode();
  for (int i = 0; i < month->Count(); ++i) {
    Type_Srazky_obj& rec = *month->RecordAt(i);
    bool match = false;
    if (kind == 10) {
      // Selection 10 goes by position, not by contents: the mapped kind and the slot index must
      // agree, and a month item must carry the deduction. The index counts from 0, so it is one
      // less than the slot's CISLORADKU.
      match = DeductionKindOfItemCode(rec.DeductionKind()) == row_kind && rec.RowNumber() == slot_index &&
              IsCarriedByMonthItem(k, rec, r.DeductionKind(), r.OutputBank());
    } else {
      const std::int32_t paid = rf.i32(report_row::DOSUDUHRAZENO);
      // Here the record is matched by contents, and one differing field, such as a balance off by
      // 1, rejects it. The creditor number is cast to 16 unsigned bits because the report field is
      // read that way.
      match = rec.DeductionKind() == row_kind && rec.Bank() == r.OutputBank() && rec.Payee() == r.Payee() &&
              static_cast<std::uint16_t>(rec.CreditorNumber()) == rf.u16(report_row::PRIJEMCE) &&
              TrimmedText(rec.DocumentNumber()) == TrimmedText(rf.text(report_row::CISDOKL)) &&
              TrimmedText(rec.Supplement()) == TrimmedText(rf.text(report_row::DOPLNENI)) &&
              TrimmedText(rec.Note()) == TrimmedText(rf.text(report_row::POZNAMKA)) &&
              rec.Remaining() == rf.i32(report_row::ZUSTATEK) && rec.PaidSoFar() == paid;
      // Selection 8 also drops records that have neither an amount nor a remainder.
      if (match && kind == 8) match = rec.Amount() != 0 || rec.Remaining() != 0;
      // Selection 9 wants bank output code 0 and an order number exactly when something remains.
      // PORADI 0 with remainder 0 and 800 paid passes; PORADI 2 with remainder 0 fails.
      if (match && kind == 9)
        match = rec.BankOutputCode() == 0 && (rec.Amount() != 0 || paid != 0) &&
                ((rf.u8(report_row::PORADI) != 0) == (rec.Remaining() != 0));
    }
    if (match) {
      // Points into the employee's month list, so the link must not be used once that list is
      // gone.
      r.SetMonthDeduction(&rec);
      return true;
    }
  }
  return false;
}

// Selection 10: the deductions of kinds 51-54 left unpaid (101) that one of
// the month's deduction items carries.
void AddUnpaidMonthRows(const master::Type_Kmen_obj& k, TExtObjectListKmenRadekSrazky& list) {
  auto* month = static_cast<TExtObjectListSrazky*>(k.MonthDeductions());
  TExtObjectListMSO* items = MonthDeductionItems(k);
  if (!month || !items) return;
  for (int i = 0; i < month->Count(); ++i) {
    Type_Srazky_obj& rec = *month->RecordAt(i);
    if (rec.DeductionKind() < 51 || rec.DeductionKind() > 54 || rec.NotDeducted() != 101) continue;
    // Month items are compared by the mapped kind, not by the 51 to 54 code of the deduction.
    const int mapped = DeductionKindOfItemCode(rec.DeductionKind());
    for (int j = 0; j < items->Count(); ++j) {
      auto* item = static_cast<Type_MSO_obj*>(items->Items(j));
      if (item->EmployeeId() != rec.EmployeeId() || item->DeductionKind() != mapped || item->Amount() != rec.Amount() ||
          item->Bank() != rec.Bank() || item->Payee() != rec.Payee())
        continue;
      Type_KmenRadekSrazky_obj::Buffer image{};
      FieldBytes out(image);
      // Order number 101 sorts the row behind those with lower numbers. CISLORADKU stays 0, which
      // no slot row has, as slots count from 1.
      out.set_u8(report_row::PORADI, 101);
      out.set_u16(report_row::PRIJEMCE, static_cast<std::uint16_t>(rec.CreditorNumber()));
      out.set_i32(report_row::SAZBA, rec.Amount());
      auto row = Type_KmenRadekSrazky_obj::CreateFromRecord(image);
      // The checked cast gives nullptr when the account is another type of record; the row is
      // still added, but its KindCode() is 0.
      row->SetDeductionKind(dynamic_cast<Type_UcSraz_obj*>(item->DeductionAccount()));
      row->SetOutputBank(item->Bank());
      row->SetPayee(item->Payee());
      row->SetMonthDeduction(&rec);
      list.Add(std::move(row));
      // One carrying item is enough, so a month's deduction adds at most one row.
      break;
    }
  }
}

}  // namespace

bool BuildDeductionReportRows(master::Type_Kmen_obj& k, int kind, const TExtObjectListUcSraz* kinds,
                              bool with_insolvency, bool require_row, const TExtObjectListBankPrij* payees,
                              const TExtObjectListBankyC* banks) {
  auto list = std::make_unique<TExtObjectListKmenRadekSrazky>();
  bool found = false;
  // Three filters in a fixed order: the row's own fields, the payee test, then the month. The
  // month check compares links, so it must come after the report row is filled. A row that fails
  // any of them leaves found false, and the slots are then still read.
  const auto consider = [&](const TDeductionRow& row, int slot_index) {
    if (!DeductionRowMatchesSelection(kind, row)) return;
    auto report = FillDeductionReportRow(row, kind, kinds, banks, payees);
    if (!report || !MonthAccepts(k, kind, slot_index, row, *report)) return;
    list->Add(std::move(report));
    found = true;
  };
  if (with_insolvency) {
    TDeductionRow row = DeductionRowFromRecord(k, kInsolvencyRowIndex);
    InsolvencyRowFromRecord(k, row);
    consider(row, kInsolvencyRowIndex);
  }
  const bool pension_selection = kind >= 7 && kind <= 10;
  if (!(pension_selection && found))
    for (int i = 0; i < 50; ++i) consider(DeductionRowFromRecord(k, i), i);
  if (kind == 10) {
    // Runs even when an insolvency row has kept the slots out, and comes before the sort and the
    // count so that both include the added rows.
    TExtObjectListMSO* items = MonthDeductionItems(k);
    if (items && items->Count() > 0) AddUnpaidMonthRows(k, *list);
  }
  if (pension_selection) list->SortByIndex(2, -1, false);
  // Counted before the list is moved away. The list is stored even when empty, so a false result
  // still replaces the employee's earlier report rows.
  const int count = list->Count();
  k.SetDeductionReportRows(std::move(list));
  return !require_row || count > 0;
}

TExtObjectListKmenRadekSrazky& BuildAllDeductionReportRows(master::Type_Kmen_obj& k, const TDeductionRowRange& range,
                                                           const TExtObjectListUcSraz* kinds,
                                                           const TExtObjectListBankyC* banks,
                                                           const TExtObjectListBankPrij* payees,
                                                           const TExtObjectListKmenRadekMzdPol* wage_item_rows,
                                                           const TExtObjectListSpolFond* funds,
                                                           bool sort_by_row_number) {
  auto list = std::make_unique<TExtObjectListKmenRadekSrazky>();
  // Covers the slots alone; the insolvency block is not part of this list.
  for (int i = 0; i < 50; ++i) {
    const TDeductionRow row = DeductionRowFromRecord(k, i);
    TDeductionRow copy = row;
    const FieldBytes r(copy);
    const int order = r.u8(sr::PORADI), kind = r.u8(sr::DRUH), bank = r.u8(sr::ZAPIS);
    const auto recipient = static_cast<std::uint16_t>(r.i16(sr::PRIJEMCE));
    // Both ends of each range are included, so equal ends select a single value. Empty slots get
    // no test of their own and pass when the ranges include 0.
    if (order < range.order_from || order > range.order_to || kind < range.kind_from || kind > range.kind_to ||
        bank < range.bank_from || bank > range.bank_to || recipient < range.recipient_from ||
        recipient > range.recipient_to)
      continue;
    // Selection 5 avoids the payee test of 2 and 3. The month's deductions are not consulted, so
    // MonthDeduction() stays nullptr.
    auto report = FillDeductionReportRow(row, 5, kinds, banks, payees);
    if (!report) continue;
    // For these kinds PRIJEMCE is looked up as a fund code.
    if (funds && (kind == 15 || kind == 24 || kind == 74)) report->SetFundLink(funds->FindByFundCode(recipient));
    list->Add(std::move(report));
  }
  if (wage_item_rows) {
    // Pairing goes by position, so the sort must come first. Two rows of kind 15 with order
    // numbers 1 and 3 get the first and second item of code 87, whatever their slots.
    list->SortByIndex(1, -1, false);
    // Each employer's contribution with the wage item that carries it, the
    // n-th deduction of a kind with the n-th wage item of its code.
    static constexpr std::pair<int, int> kPairs[] = {{15, 87}, {17, 85}, {24, 89}, {74, 88}, {75, 84}};
    for (const auto& [deduction_kind, item_code] : kPairs) {
      std::vector<Type_KmenRadekMzdPol_obj*> items;
      for (int i = 0; i < wage_item_rows->Count(); ++i) {
        auto* item = static_cast<Type_KmenRadekMzdPol_obj*>(wage_item_rows->Items(i));
        if (item->ItemCode() == item_code) items.push_back(item);
      }
      std::size_t n = 0;
      // Stops when the items run out: with three rows and two items the third row keeps no pair.
      // KindCode() needs the kind link, so without a kinds list nothing is paired.
      for (int i = 0; i < list->Count() && n < items.size(); ++i) {
        auto* row = static_cast<Type_KmenRadekSrazky_obj*>(list->Items(i));
        if (row->KindCode() == deduction_kind) row->SetPairedWageItemRow(items[n++]);
      }
    }
  }
  if (sort_by_row_number) {
    // Must follow the pairing, which relies on PORADI order. If this sort is not asked for, rows
    // stay in PORADI order when wage items were given and in slot order otherwise.
    list->SortWithCompare(
        [](core::TObject* a, core::TObject* b) {
          return static_cast<int>(static_cast<Type_KmenRadekSrazky_obj*>(a)->Record()[report_row::CISLORADKU.offset]) -
                 static_cast<int>(static_cast<Type_KmenRadekSrazky_obj*>(b)->Record()[report_row::CISLORADKU.offset]);
        },
        -1, false);
  }
  auto& result = *list;
  k.SetDeductionReportRows(std::move(list));
  return result;
}

bool FillDeductionLists(master::TExtObjectListKmen& list, int selection, const TDeductionRowLists& lists,
                        int index_list, int& result_list) {
  core::TExtObjectList* employees = list.GetIndexList(index_list);
  // Returns before any progress is shown and leaves result_list unchanged.
  if (!employees) return false;
  // The argument works both ways: -2 asks for collecting and is replaced by the number of the new
  // index list; with another value the call only checks and leaves it as it is.
  const bool collect = result_list == -2;
  if (collect) result_list = list.CreateEmptyIndexList();
  const int count = employees->Count();
  list.ProgressBegin("Plnění seznamu srážek", 0, count);
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    list.ProgressStep({}, i);
    auto* k = static_cast<master::Type_Kmen_obj*>(employees->Items(i));
    // Replaces the employee's report rows whether or not the employee is collected. The result can
    // be false only with require_row set.
    const bool filled = BuildDeductionReportRows(*k, selection, lists.kinds, lists.with_insolvency,
                                                 lists.require_row, lists.payees, lists.banks);
    if (collect) {
      if (filled) list.AddToIndexList(k, result_list);
    } else if (!filled) {
      // When checking, the first employee without rows ends the run, and those after it keep the
      // report rows they had. Collecting goes through all employees and returns true.
      ok = false;
      // Leaves the loop rather than the function, so that ProgressEnd still runs.
      break;
    }
  }
  list.ProgressEnd();
  return ok;
}

}  // namespace pel::payrolldata
