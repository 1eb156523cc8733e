/*
 * Compares the deduction rows of the editor with those stored in the record, sorts the
 * garnishments that changed into rows to add and rows to remove, and applies both lists to the
 * table of released deposits. StoredReleaseRows builds the stored side, DepositedRowsToRelease
 * makes the two lists, asking the user in doubtful cases, and UpdateReleaseTable carries them out.
 * The comparison must run while the record still holds its old rows. The table is opened at most
 * once per update and written once, after both lists are done.
 */
#include "editors/master/engine/DepositedRelease.h"

#include <memory>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenField.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/month_items.h"

namespace pel::editors::master {

namespace {

namespace sr = pel::master::sr_row;
using payrolldata::TDeductionRow;

// A copy to read from: the row views want bytes they may write.
struct TRow {
  explicit TRow(const TDeductionRow& row) : bytes(row) {}
  TDeductionRow bytes;
  [[nodiscard]] pel::master::FieldBytes f() { return pel::master::FieldBytes(bytes); }
};

bool IsGarnishment(int kind) { return kind == 1 || kind == 2 || kind == 11 || kind == 25 || kind == 27; }

// The payee and the document number are left out on purpose: DepositedRowsToRelease weighs them
// separately to tell a sure match from one it must ask about.
bool SameAmounts(TRow& r, TRow& s) {
  return r.f().u8(sr::DRUH) == s.f().u8(sr::DRUH) && r.f().i32(sr::SAZBA) == s.f().i32(sr::SAZBA) &&
         r.f().i32(sr::ZUSTATEK) == s.f().i32(sr::ZUSTATEK) && r.f().i32(sr::DEPONOVANO) == s.f().i32(sr::DEPONOVANO) &&
         r.f().i32(sr::DOSUDUHRAZENO) == s.f().i32(sr::DOSUDUHRAZENO);
}

std::string Document(TRow& r) { return core::TrimSpaces(r.f().text(sr::CISDOKL)); }

// The order number comes from the editor's row r, the rest from the stored row s. SameAmounts has
// already found the kind, rate and amounts equal in both, so the payee code is the value that may
// differ from what the editor shows.
std::string ValuesLine(TRow& r, TRow& s) {
  return "Pořadí: " + std::to_string(r.f().u8(sr::PORADI)) + "; Druh: " + std::to_string(s.f().u8(sr::DRUH)) +
         "; Sazba: " + std::to_string(s.f().i32(sr::SAZBA)) + "; Kód příjemce: " +
         std::to_string(s.f().i32(sr::PENUSTAV)) + "; Zůstatek: " + std::to_string(s.f().i32(sr::ZUSTATEK)) +
         "; DosudUhrazeno: " + std::to_string(s.f().i32(sr::DOSUDUHRAZENO)) + "; Deponováno: " +
         std::to_string(s.f().i32(sr::DEPONOVANO));
}

// Any answer other than yes leaves the row out of the lists.
bool Asked(const char* caption, const char* first, TRow& r, TRow& s, const std::string& document,
           const char* question) {
  return core::InformYesNo(caption, std::string(first) + "\r" + ValuesLine(r, s) + "\rČíslo dokladu: " + document +
                                        "\r" + question,
                           false) == core::mrYes;
}

// The table of the period, read whole and held for update; none when the
// user gave up on a table another user holds.
std::unique_ptr<payrolldata::TExtObjectListMSO> OpenTable(const TReleaseLinks& links, const char* first_line) {
  while (true) {
    // Each try creates a new table and loads it again, so a retry does not go on with contents
    // read before another user's change. The hold is requested after a successful load, and a
    // failure of either step leads to the same question.
    auto table = payrolldata::TExtObjectListMSO::CreateDeductionsWithBank(links.master_stream, links.accounts,
                                                                          links.banks, links.payees);
    if (table->LoadFile({}) == core::LoadResult::Loaded &&
        table->BeginEditOnCurrentFile(false) != payrolldata::TExtObjectListMSO::TEditStart::Refused) {
      return table;
    }
    if (core::InformYesNo("Zkusit znovu?",
                          std::string(first_line) +
                              "\rjiž s ním pracuje jiný uživatel. Pokud chcete zkusit znovu volte \"Ano\"",
                          true) != core::mrYes) {
      return nullptr;
    }
  }
}

// The entry of a row: a deduction of the employee for the deposited amount
// to the row's creditor, with its kind, output and payee.
payrolldata::TVetaMesp EntryOf(const TDeductionRow& row, std::int32_t employee_id) {
  // Used for adding and for removing alike, so the entry sought in a removal is put together by
  // the same rules as one that was added. The amount is the row's deposited sum, not its rate or
  // balance.
  TRow r(row);
  payrolldata::TVetaMesp slot;
  slot.set(payrolldata::mesp::ID_ZAM, employee_id);
  slot.set(payrolldata::mesp::KC, r.f().i32(sr::DEPONOVANO));
  slot.set(payrolldata::mesp::ZADAL, payrolldata::MonthlyItemAuthor());
  slot.set(payrolldata::mesp::VERITEL, static_cast<std::uint16_t>(r.f().i16(sr::PRIJEMCE)));
  // The table's kind is the row's kind raised by 200: row kind 27 becomes 227.
  slot.set(payrolldata::mesp::DRUHSRAZ, static_cast<std::uint16_t>(r.f().u8(sr::DRUH) + 200));
  slot.set(payrolldata::mesp::KODVYSTB, r.f().u8(sr::ZAPIS));
  slot.set(payrolldata::mesp::KODPRIJ, r.f().i32(sr::PENUSTAV));
  return slot;
}

}  // namespace

std::vector<TDeductionRow> StoredReleaseRows(const pel::master::Type_Kmen_obj& record) {
  std::vector<TDeductionRow> rows;
  // Stops before the bankruptcy row, which is appended separately below, and does not run past the
  // record's own number of rows.
  for (int i = 0; i < payrolldata::kInsolvencyRowIndex && i < static_cast<int>(pel::master::kmen::SR.count); ++i) {
    TDeductionRow row = payrolldata::DeductionRowFromRecord(record, i);
    if (!payrolldata::IsEmptyDeductionRow(row)) rows.push_back(row);
  }
  TRow bankruptcy(payrolldata::DeductionRowFromRecord(record, payrolldata::kInsolvencyRowIndex));
  // The order number depends on the balance here: a zero balance gives order 0. The row is
  // appended in both cases, so it is for the empty-row test in DepositedRowsToRelease to pass over
  // one without content.
  bankruptcy.f().set_u8(sr::PORADI, bankruptcy.f().i32(sr::ZUSTATEK) != 0 ? payrolldata::kInsolvencyRowNumber : 0);
  bankruptcy.f().set_u8(sr::DRUH, payrolldata::kInsolvencyDeductionKind);
  // SameAmounts compares the rate, so the editor's bankruptcy row must carry 0 as well to match
  // this one.
  bankruptcy.f().set_i32(sr::SAZBA, 0);
  bankruptcy.f().set_text(sr::DOPLNENI, "");
  bankruptcy.f().set_text(sr::POZNAMKA, "");
  rows.push_back(bankruptcy.bytes);
  return rows;
}

TReleaseRows DepositedRowsToRelease(const std::vector<TDeductionRow>& editor, const std::vector<TDeductionRow>& stored) {
  TReleaseRows out;
  for (const TDeductionRow& editor_row : editor) {
    TRow r(editor_row);
    if (payrolldata::IsEmptyDeductionRow(editor_row) || !IsGarnishment(r.f().u8(sr::DRUH))) continue;
    // An output code other than 0 makes the row a candidate for adding, 0 a candidate for removal.
    // The same flag picks the target list at the end.
    const bool released = r.f().u8(sr::ZAPIS) != 0;
    // A release needs a payee and a deposited sum. Order 0 is accepted if nothing is left to pay:
    // payee 5, deposited 1000, order 0 and balance 200 is skipped, but with balance 0 it goes on.
    if (released && !(r.f().i32(sr::PENUSTAV) != 0 && r.f().i32(sr::DEPONOVANO) != 0 &&
                      (r.f().u8(sr::PORADI) != 0 || r.f().i32(sr::ZUSTATEK) == 0))) {
      continue;
    }
    bool joins = false;
    for (const TDeductionRow& stored_row : stored) {
      TRow s(stored_row);
      if (payrolldata::IsEmptyDeductionRow(stored_row) || !SameAmounts(r, s)) continue;
      const std::string a = Document(r);
      const std::string b = Document(s);
      const bool same_payee = r.f().i32(sr::PENUSTAV) == s.f().i32(sr::PENUSTAV);
      if (released) {
        // The stored row was still deposited with the employer.
        if (s.f().u8(sr::ZAPIS) != 0) continue;
        // A sure match needs equal document numbers, plus the same payee or a stored row that had
        // no payee yet and a number that is not empty. Two filled but different numbers, such as
        // A1 and B2, are neither matched nor asked about; the question comes up when at least one
        // number is empty.
        if ((same_payee || (s.f().i32(sr::PENUSTAV) == 0 && !a.empty())) && a == b) {
          joins = true;
        } else if ((a.empty() || b.empty()) &&
                   Asked("Přidat do 1.2.7. Oddeponované?",
                         "Nedokážeme s určitostí rozhodnout, že tuto srážku jste dali oddeponovat", r, s, a,
                         "Přidat srážku do 1.2.7. Tabulka oddeponovaných, pro příkaz k úhradě?")) {
          joins = true;
        }
      } else {
        // The stored row had been released.
        if (s.f().u8(sr::ZAPIS) == 0 || s.f().i32(sr::PENUSTAV) == 0) continue;
        // A cleared payee cannot equal the stored one, which is not 0 here, so such a row goes to
        // the question even when both document numbers are filled.
        if (same_payee && a == b) {
          joins = true;
        } else if ((r.f().i32(sr::PENUSTAV) == 0 || a.empty() || b.empty()) &&
                   Asked("Prohledat 1.2.7. Oddeponované?",
                         "Nedokážeme s určitostí rozhodnout, že jste tuto srážku vrátili zpět, aby se deponovala", r,
                         s, a, "Máme tuto srážku hledat v 1.2.7. Tabulce oddeponovaných a pokusit se ji tam smazat?")) {
          joins = true;
        }
      }
    }
    if (joins) (released ? out.to_add : out.to_remove).push_back(editor_row);
  }
  return out;
}

bool UpdateReleaseTable(const TReleaseRows& rows, std::int32_t employee_id, const TReleaseLinks& links) {
  // With nothing to change the table is not opened and no other user can hold up the save.
  if (rows.to_add.empty() && rows.to_remove.empty()) return true;
  std::unique_ptr<payrolldata::TExtObjectListMSO> table;
  if (!rows.to_add.empty()) {
    table = OpenTable(links, "Snažíme se přidat do souboru: Exekuce po dokladech (\"oddeponování\"), ale");
    if (!table) return false;
    for (const TDeductionRow& row : rows.to_add) table->AddFromSlot({}, EntryOf(row, employee_id));
    core::InformOk("Položka(-y) přidána(-y)",
                   "Byla(-y) přidána(-y) položka(-y) do nabídky 1.2.7. Tabulka \"oddeponovaných\" exekucí");
  }
  if (!rows.to_remove.empty()) {
    // Reuses the table held for the additions, so both kinds of change go out in the single
    // SaveAll below.
    if (!table) {
      table = OpenTable(links, "Snažíme se zrušit v souboru: Exekuce po dokladech (zrušení \"oddeponování\"), ale");
      if (!table) return false;
    }
    bool any = false;
    for (const TDeductionRow& row : rows.to_remove) {
      payrolldata::Type_MSO_obj entry(6, table->Links());
      entry.ReadDeduction(EntryOf(row, employee_id));
      // An entry that is not found is reported to the user, but it neither stops the remaining
      // rows nor makes the function return false.
      if (table->RemoveMatchingDeduction(entry)) {
        any = true;
        continue;
      }
      TRow r(row);
      core::InformOk("Info", "Zrušili jste \"oddeponování\"; Druh srážky: " + std::to_string(r.f().u8(sr::DRUH)) +
                                 "\r; Zůstatek: " + std::to_string(r.f().i32(sr::ZUSTATEK)) + "; DosudUhrazeno: " +
                                 std::to_string(r.f().i32(sr::DOSUDUHRAZENO)) + "; Deponováno: " +
                                 std::to_string(r.f().i32(sr::DEPONOVANO)) +
                                 ".\rAle v souboru \"Oddeponací po dokladech\" v 1.2.7. tento řádek není k dispozici."
                                 "\rPravděpodobně již byl přihrán zaměstnanci přímo do srážek - zrušte jej tam!");
    }
    if (any)
      core::InformOk("Položka(-y) odebrána(-y)", "Byla(-y) odebrána(-y) položka(-y) z tabulky \"oddeponovaných\" exekucí");
  }
  // The result is kept first so that the hold ends after a failed write too; what EndEdit returns
  // does not change the answer.
  const bool written = table->SaveAll();
  (void)table->EndEdit();
  return written;
}

}  // namespace pel::editors::master
