/*
 * Lets the user raise or lower the amounts in the levy file for the bank before it is used.
 * SaveLevyFileForBank loads the lists the levies refer to and hands over to ChangeLeviesForBank,
 * which loads the levies, locks them, builds one row per known recipient and passes the rows to
 * the ask callback. The callback edits directions and changes through the setters, which keep each
 * change within its limit. Accepted rows are put back into the records they point to and the whole
 * list is written before the lock is released.
 */
#include "editors/bulk/engine/LevyChanges.h"

#include <algorithm>
#include <exception>

#include "core/inform/F_Inform.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/pattern/list_edit_watch.h"

namespace pel::editors::bulk {

namespace {

// The health flag decides which lookup the code is meant for, as the two kinds of recipient are
// numbered separately.
struct TRowName {
  bool health;
  int code;
  const char* name;
};

// The rows are shown to the callback in this order. LevyChangeRows narrows a code to 16 bits for a
// health row and to 8 bits for the others, so a new entry must fit.
constexpr TRowName kRows[] = {
    {true, 111, "Všeobecná zdravotní pojišťovna ČR"},
    {true, 201, "Vojenská zdravotní pojišťovna"},
    {true, 205, "Česká průmyslová zdravotní pojišťovna"},
    {true, 207, "Oborová zdravotní pojišťovna"},
    {true, 209, "Zaměstnanecká pojišťovna Škoda"},
    {true, 211, "Zdravotní pojišťovna ministerstva vnitra ČR"},
    {true, 213, "Revírní bratrská pokladna"},
    {false, 1, "Sociální pojištění"},
    {false, 2, "Záloha na daň"},
    {false, 3, "Daň srážkou"},
    {false, 4, "Příspěvek odborům"},
    {false, 5, "Zákonné pojištění"},
};

void ReportUnlockFailure() {
  (void)core::InformOk("Info",
                       "Soubor odvodů pro banku nelze \"odemknout\".\rJe možné, že budete muset ukončit naše programy,\r"
                       "případně restartovat celý počítač.");
}

}  // namespace

// A recipient without a levy still gets its row, with a null record. The other rows refer to
// records found in the list, so a change made through them is what WriteAll later stores, and the
// rows must not be used after the list is gone.
std::vector<TLevyRow> LevyChangeRows(const payrolldata::TExtObjectListOdvody& levies) {
  std::vector<TLevyRow> rows;
  for (const TRowName& n : kRows) {
    TLevyRow row;
    row.health = n.health;
    row.code = n.code;
    row.name = n.name;
    row.record = n.health ? levies.FindHealthLevy(static_cast<std::uint16_t>(n.code))
                          : levies.FindSocialLevy(static_cast<std::uint8_t>(n.code));
    if (row.record) row.old_amount = row.record->AmountKc();
    rows.push_back(std::move(row));
  }
  return rows;
}

// A decrease can take away at most the old amount, so the result does not fall below zero: from
// 500 at most 500, from -20 nothing. Keep allows no change.
std::int64_t LevyChangeMaximum(const TLevyRow& row) {
  switch (row.direction) {
    case TLevyDirection::Decrease: return std::max<std::int64_t>(0, row.old_amount);
    case TLevyDirection::Increase: return kLevyIncreaseMaximum;
    case TLevyDirection::Keep: break;
  }
  return 0;
}

// The direction is set first because the limit depends on it, then the present change is fitted
// again. With an old amount of 500, an increase of 800 switched to a decrease becomes 500.
// Switching to Keep clears the change to 0, and switching back does not restore it. A row without
// a record stays at Keep.
void SetLevyDirection(TLevyRow& row, TLevyDirection direction) {
  row.direction = row.record ? direction : TLevyDirection::Keep;
  SetLevyChange(row, row.change);
}

void SetLevyChange(TLevyRow& row, std::int64_t change) {
  row.change = std::clamp<std::int64_t>(change, 0, LevyChangeMaximum(row));
}

// Judges by the direction alone, so an increase by 0 counts as a change.
bool AnyLevyChange(const std::vector<TLevyRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const TLevyRow& r) { return r.direction != TLevyDirection::Keep; });
}

void ApplyLevyChanges(const std::vector<TLevyRow>& rows) {
  for (const TLevyRow& row : rows) {
    if (!row.record || row.direction == TLevyDirection::Keep) continue;
    // Counted from the amount noted when the row was built, not from the record's present one, so
    // applying the same rows twice does not add up. An old amount of 1200 decreased by 200 is
    // stored as "1000".
    const std::int64_t amount =
        row.direction == TLevyDirection::Increase ? row.old_amount + row.change : row.old_amount - row.change;
    (void)row.record->SetItemByKey("Kc", std::to_string(amount));
  }
}

bool ChangeLeviesForBank(payrolldata::TExtObjectListOdvody& levies, payrolldata::TExtObjectListOdvodZdrPoj* health,
                         payrolldata::TExtObjectListOdvodSocPoj* social, const TAskLevyChanges& ask) {
  // Tells the exception handler whether there is a lock to release.
  bool locked = false;
  try {
    // A damaged levy file has been reported by its load; nothing is locked
    // or written then. A save of another user between the load and the
    // lock is read again under the lock, so the dialog never shows (and
    // writes back) the amounts from before it.
    const payrolldata::TListEditSteps steps = payrolldata::ListEditSteps(levies);
    payrolldata::TListEditWatch watch;
    // Must come before Load: the state noted here is what BeginEdit compares with to notice a save
    // made in between.
    watch.NoteBeforeReading(steps);
    if (levies.Load({}) != core::LoadResult::Loaded) return false;
    if (watch.BeginEdit(steps, false) == payrolldata::TListEditStart::Refused) {
      (void)core::InformOk("Info",
                           "Soubor odvodů pro banku nelze \"zamknout\", pravděpodobně s ním pracuje jiný uživatel.\r"
                           "Zkuste prosím později");
      return false;
    }
    locked = true;
    levies.SplitByRecipient(health, social);
    levies.SortByIndex(2, -1, false);
    std::vector<TLevyRow> rows = LevyChangeRows(levies);
    // Without a callback, or when it answers false, nothing is applied or written and the lock is
    // simply released. That still counts as success.
    if (ask && ask(rows)) {
      ApplyLevyChanges(rows);
      // Records written before a failed one stay written; the clerk checks
      // the orders against the report.
      if (!levies.WriteAll())
        (void)core::InformOk("Chyba",
                             "Při ukládání do souboru odvodů došlo k chybě.\rZkontrolujte si prosím data na sestavě a "
                             "v bankách\rInformujte prosím naši firmu");
    }
    // Cleared before EndEdit, so that an exception thrown from there does not make the handler
    // release the lock a second time.
    locked = false;
    if (!levies.EndEdit()) ReportUnlockFailure();
    return true;
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Při pokusu o změnu odvodů došlo k chybě");
    if (locked && !levies.EndEdit()) ReportUnlockFailure();
    return false;
  }
}

// The lists are declared so that each one comes after those whose addresses it takes. They are
// destroyed in reverse, so no list outlives one it points to; keep that order when adding another.
bool SaveLevyFileForBank(const TAskLevyChanges& ask) {
  payrolldata::TExtObjectListNazUt departments;
  payrolldata::TExtObjectListUcSraz kinds{&departments, 7};
  payrolldata::TExtObjectListBankPrik payers;
  payrolldata::TExtObjectListBankPrij payees{&payers, false};
  payrolldata::TExtObjectListBankyC banks;
  payrolldata::TExtObjectListPojistovna insurers;
  payrolldata::TExtObjectListOdvodZdrPoj health{&payees, &banks, &insurers};
  payrolldata::TExtObjectListOdvodSocPoj social{&payees, &banks};
  try {
    (void)banks.Load({});
    (void)payers.Load({});
    (void)payees.Load({});
    (void)insurers.Load({});
    (void)health.Load({});
    (void)social.Load({});
    (void)kinds.Load({});
    // Created only after the lists it refers to have been loaded, and inside the try block, so it
    // is gone before they are.
    payrolldata::TExtObjectListOdvody levies(&kinds, &payees, &banks, 255, false);
    return ChangeLeviesForBank(levies, &health, &social, ask);
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Při pokusu o změnu odvodů došlo k chybě");
    return false;
  }
}

}  // namespace pel::editors::bulk
