/*
 * Moves the recipients that nothing refers to out of the recipient table into its archive.
 * TRecipientUse gathers the codes in use, OptimizeRecipientTable compares each row with them, and
 * the two lists are saved at the end. OptimizeCompanyRecipientTable supplies the company's lists
 * and a loader function, so the use is gathered only after the user has agreed and both lists are
 * in edit.
 */
#include "payrolldata/banks/PayeeCleanup.h"

#include <memory>
#include <string>

#include "core/progress/TShowObject.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kBarText = "Optimalizace tabulky příjemců";

void Inform(const std::string& caption, const std::string& text, char kind) {
  platform::dialog_host().show_message(platform::Message{caption, text, kind, platform::MessageStyle::InformForm});
}

// Ends the edit of the lists on every way out.
struct EditGuard {
  // Set only after BeginEdit succeeded, so EndEdit closes an edit that was really begun; with null
  // the destructor does nothing.
  TExtObjectListBankPrij* list = nullptr;
  ~EditGuard() {
    if (list) (void)list->EndEdit();
  }
};

}  // namespace

void TRecipientUse::AddDeductions(const master::TExtObjectListKmen& employees) {
  using namespace master;
  for (int i = 0; i < employees.Count(); ++i) {
    const auto* employee = static_cast<const Type_Kmen_obj*>(employees.Items(i));
    // Each employee has 50 deduction rows, 0 to 49; code 0 means the row names no recipient.
    for (int row = 0; row <= 49; ++row)
      if (const std::int16_t code = employee->m().i16(Member(kmen::SR, row, sr_row::PRIJEMCE)); code != 0)
        codes.insert(code);
  }
}

void TRecipientUse::AddLevyAccounts(const TExtObjectListOdvodZdrPoj& health, const TExtObjectListOdvodSocPoj& social) {
  for (int i = 0; i < health.Count(); ++i)
    if (const std::int32_t code = health.RecordAt(i)->RecipientPayeeCode(); code != 0) codes.insert(code);
  for (int i = 0; i < social.Count(); ++i)
    if (const std::int32_t code = social.RecordAt(i)->RecipientPayeeCode(); code != 0) codes.insert(code);
}

void TRecipientUse::AddFunds(const TExtObjectListSpolFond& funds) {
  // Either payee of a fund may be missing, so null is passed over before its code is asked for.
  for (int i = 0; i < funds.Count(); ++i)
    for (const Type_BankPrij_obj* payee : {funds.RecordAt(i)->Entry().Payee1, funds.RecordAt(i)->Entry().Payee2})
      if (payee != nullptr && payee->RecipientCode() != 0) codes.insert(payee->RecipientCode());
}

bool OptimizeRecipientTable(TExtObjectListBankPrij& recipients, TExtObjectListBankPrij& archive,
                            const TRecipientUseLoader& load_use, core::TShowObject& progress) {
  const platform::Message question{
      "Provést optimalizaci?",
      "Provést optimalizaci tabulky příjemců?\rProgram projde tabulku příjemců a převede do archívu ty řádky,\r"
      "jejichž kód příjemce není nikde uveden-použit. Ani v seznamu srážek zaměstnanců,\r"
      "ani v tabulkách účtů pro odvody. Případně ani v tabulce fondů.",
      'Q', platform::MessageStyle::InformForm};
  // Declining is not a failure: nothing has been loaded or changed yet, so the result is true.
  if (platform::dialog_host().ask(question, platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return true;

  if (!recipients.BeginEdit()) {
    Inform("Info", "Se souborem tabulky příjemců pracuje někdo jiný, zkuste prosím později", 'I');
    return false;
  }
  EditGuard recipients_edit{&recipients};
  if (archive.Load(nullptr) != core::LoadResult::Loaded || !archive.BeginEdit()) {
    Inform("Info", "Se souborem archívu tabulky příjemců pracuje někdo jiný, zkuste prosím později", 'I');
    return false;
  }
  EditGuard archive_edit{&archive};
  TRecipientUse use;
  // An empty function counts as a failed load. Going on with an incomplete use would archive
  // recipients that are still needed, so this stops before a row has moved.
  if (!load_use || !load_use(use)) {
    Inform("Chyba", "Nepodařilo se naplnit seznam srážek zaměstnanců", 'E');
    return false;
  }

  core::TProgresPanel* bar = nullptr;
  progress.AddBar(bar);
  progress.SetWindowAndBarText(bar, kBarText);
  progress.SetBarRange(bar, 0, recipients.Count());
  // The index moves on only past a kept row. With codes 10, 20 and 30 and only 20 unused, 20
  // leaves position 1, 30 slides into it and is checked there next.
  for (int i = 0; i < recipients.Count();) {
    progress.SetBarRange(bar, 0, recipients.Count());
    progress.SetBarText(bar, std::to_string(i) + " / " + std::to_string(recipients.Count() - 1));
    progress.SetBarPosition(bar, i);
    const Type_BankPrij_obj* recipient = recipients.RecordAt(i);
    const std::int32_t code = recipient->RecipientCode();
    // Code 0 stays in the list; that covers the "NEPOUŽIT" row which loading the table adds.
    if (code == 0 || use.Uses(code)) {
      ++i;
      continue;
    }
    // The same position holds the next recipient once this one is gone.
    auto copy = std::make_unique<Type_BankPrij_obj>(archive.PayerList(), recipient->RecordBuffer());
    // The copied bytes still carry the row number of the old table; SaveAll of the archive gives
    // the new one.
    copy->SetRecordNumber(-1);
    archive.Add(std::move(copy));
    recipients.Delete(i);
  }
  progress.RemoveBar(bar);

  // The archive first: a table saved without its archive would lose the
  // recipients it moved.
  if (!archive.SaveAll()) {
    Inform("Chyba", "Nepodařilo se uložit archív tabulky příjemců, tabulka příjemců zůstala beze změny", 'E');
    return false;
  }
  if (!recipients.SaveAll()) {
    Inform("Chyba", "Nepodařilo se uložit tabulku příjemců, přesunuté řádky jsou již i v archívu", 'E');
    return false;
  }
  Inform("Info", "Optimalizace v pořádku provedena", 'I');
  return true;
}

bool OptimizeCompanyRecipientTable() {
  TExtObjectListBankPrik payers;
  // Both lists hold a pointer to payers, so payers is declared first and destroyed last. The
  // archive is not loaded here because OptimizeRecipientTable does it.
  TExtObjectListBankPrij recipients(&payers, false), archive(&payers, true);
  if (payers.Load(nullptr) != core::LoadResult::Loaded || recipients.Load(nullptr) != core::LoadResult::Loaded) {
    Inform("Chyba", "Nepodařilo se načíst tabulku příjemců", 'E');
    return false;
  }
  // The levy and fund tables point at the recipients they pay; the
  // recipients they name are never the ones that move.
  const auto load_use = [&recipients](TRecipientUse& use) {
    master::TExtObjectListKmen employees;
    // Damaged data fails even when the load itself succeeded, since a lost deduction would make a
    // used recipient look unused.
    if (employees.LoadWithStatuses(nullptr, 31, true, true, true) != core::LoadResult::Loaded || employees.DataDamaged)
      return false;
    use.AddDeductions(employees);
    TExtObjectListBankyC banks;
    TExtObjectListPojistovna insurers;
    TExtObjectListOdvodZdrPoj health(&recipients, &banks, &insurers);
    TExtObjectListOdvodSocPoj social(&recipients, &banks);
    TExtObjectListFondyC fund_codes;
    TExtObjectListSpolFond funds(&recipients, &fund_codes, &banks);
    // The conditions run left to right, so the code lists are loaded before the tables that were
    // given pointers to them.
    if (banks.Load(nullptr) != core::LoadResult::Loaded || insurers.Load(nullptr) != core::LoadResult::Loaded ||
        health.Load(nullptr) != core::LoadResult::Loaded || social.Load(nullptr) != core::LoadResult::Loaded ||
        fund_codes.Load(nullptr) != core::LoadResult::Loaded || funds.Load(nullptr) != core::LoadResult::Loaded)
      return false;
    // Only code numbers are kept in use; these local tables, with their pointers to recipients,
    // are gone before the first row moves.
    use.AddLevyAccounts(health, social);
    use.AddFunds(funds);
    return true;
  };
  return OptimizeRecipientTable(recipients, archive, load_use, core::ShowObject());
}

}  // namespace pel::payrolldata
