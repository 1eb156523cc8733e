// The list screens with another program saving the same list while a screen
// shows it: the screen opened, another program adds a row and saves, then
// the clerk switches editing on, changes a row and saves. Both changes must
// be in the file; and while the screen holds the list after its save, no
// other program can start saving it.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <tuple>
#include <vector>

#include "codelists/forms/BankTables.h"
#include "codelists/forms/CreditorList.h"
#include "codelists/forms/DepartmentCountsScreen.h"
#include "codelists/forms/EmvTable.h"
#include "codelists/forms/FundTables.h"
#include "codelists/forms/LevyAccounts.h"
#include "codelists/forms/PlaceOfWorkList.h"
#include "codelists/forms/TariffTables.h"
#include "codelists/forms/WageAccountingTable.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/accounting/emv_conversion.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/translated_texts.h"
#include "payrolldata/accounting/wage_tariffs.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/LangStrTable.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/killed_child.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
using ListScreensManyUsersRows = std::vector<std::vector<std::string>>;

namespace {

// The company without funds: the creditors are creditor 0 and the file's.
std::unique_ptr<cl::TCreditorFunds> NoFunds() {
  // Only the funds member is filled; the other members of TCreditorFunds keep their default
  // values. The fund list gets three null pointers and no Load call follows, so no fund file is
  // read here.
  auto f = std::make_unique<cl::TCreditorFunds>();
  f->funds = std::make_unique<pd::TExtObjectListSpolFond>(nullptr, nullptr, nullptr);
  return f;
}

// The creditors' list over the company without funds.
struct TCreditors : pd::TExtObjectListVeritel {
  // The default constructor lets OtherProgramAdds create this list as its List type, since that
  // template declares its list without arguments.
  TCreditors() : pd::TExtObjectListVeritel(Funds().funds.get()) {}
  static cl::TCreditorFunds& Funds() {
    // The static object lives until the process ends, so the raw fund list pointer handed to the
    // base class, and to records made over the same Funds(), outlives the lists and records using
    // it. It is built on first use and shared by later calls in the same process.
    static std::unique_ptr<cl::TCreditorFunds> funds = NoFunds();
    return *funds;
  }
};

// Another program's save of the list: read, add the row, save under the hold.
template <class List, class Add>
bool OtherProgramAdds(Add add) {
  // A fresh list is read from the file, so the added rows join what is stored at that moment. The
  // seeds call this just after the file was deleted and expect true, so an absent file has to
  // count as Loaded.
  List list;
  // When the load fails, BeginEdit is not tried. When BeginEdit refuses the hold, the function
  // returns false before anything is added or written; the second test depends on that refusal.
  if (list.Load(nullptr) != pel::core::LoadResult::Loaded || !list.BeginEdit()) return false;
  add(list);
  // The result is kept in a variable so that EndEdit still runs after a failed save, and the hold
  // is let go in both outcomes.
  const bool saved = list.SaveAll();
  (void)list.EndEdit();
  return saved;
}

std::unique_ptr<pd::Type_BankPrik_obj> ListScreensManyUsersPayer(int code, const char* bank) {
  // Payers made here differ just in code and bank name; prefix, account and bank code are the same
  // for them all. The code is narrowed to eight bits, so a number above 255 would wrap.
  auto p = std::make_unique<pd::Type_BankPrik_obj>();
  p->SetPayerCode(static_cast<std::uint8_t>(code));
  p->SetPrefix("19");
  p->SetAccount("123457");
  p->SetBankCode(100);
  p->SetBankName(bank);
  return p;
}

// Another program adds recipients (code, note) paid from account 123457.
bool OtherProgramAddsRecipients(const std::vector<std::pair<int, const char*>>& added) {
  // The recipients' list and its records take the address of payers, so payers is declared first:
  // locals are destroyed in reverse order, and it outlives both.
  pd::TExtObjectListBankPrik payers;
  if (payers.Load(nullptr) != pel::core::LoadResult::Loaded) return false;
  pd::TExtObjectListBankPrij list(&payers, false);
  if (list.Load(nullptr) != pel::core::LoadResult::Loaded || !list.BeginEdit()) return false;
  for (const auto& [code, note] : added) {
    // Ownership passes to the list with the move into Add, so the record must be filled in before
    // that call and r must not be used after it.
    auto r = std::make_unique<pd::Type_BankPrij_obj>(&payers);
    r->SetRecipientCode(code);
    r->SetAccount("123457");
    r->SetBankCode(800);
    r->SetNote(note);
    list.Add(std::move(r));
  }
  // The added recipients reach the file in this one save. With {50, "Banka"} as input, a recipient
  // 50 with the note "Banka" joins the rows Load had read.
  const bool saved = list.SaveAll();
  (void)list.EndEdit();
  return saved;
}

// The lists the levy file is read with, from the period's files.
struct LevyLists {
  // The members are already constructed when this body runs, and the payers are loaded before the
  // payees that refer to them. The load results are dropped, so a failed load shows up later as a
  // wrong row and not here.
  LevyLists() {
    (void)banks.Load(nullptr);
    (void)payers.Load(nullptr);
    (void)payees.Load(nullptr);
    (void)insurers.Load(nullptr);
  }
  pd::TExtObjectListBankyC banks;
  // Must stay declared above payees: members are constructed in declaration order, and the
  // initializer of payees takes the address of this one.
  pd::TExtObjectListBankPrik payers;
  pd::TExtObjectListBankPrij payees{&payers, false};
  pd::TExtObjectListPojistovna insurers;
};

// Another program pays other levy `row` (health: insurer row) through bank
// output 15 to payee `payee`.
bool OtherProgramSavesLevy(bool health, int row, const char* payee) {
  // The levy lists below keep working with pointers into l, so l is declared before them and lives
  // until the save is over.
  LevyLists l;
  // A generic lambda, because the two halves of the levy file are read through different list
  // classes; both offer the same Load, BeginEdit, RecordAt and SaveAll calls used here.
  const auto pay = [&](auto& list) {
    if (list.Load(nullptr) != pel::core::LoadResult::Loaded || !list.BeginEdit()) return false;
    // The row is a zero-based record index without a range check, so callers must name a row the
    // list has. An existing record is changed and none is added: row 0 with payee "40" appears in
    // StoredLevies as "other 1", "15", "40".
    auto* record = list.RecordAt(row);
    (void)record->SetItemByKey("bcKVy", "15");
    (void)record->SetItemByKey("PjKod", payee);
    const bool saved = list.SaveAll();
    (void)list.EndEdit();
    return saved;
  };
  // Just one half is loaded and changed here. Saving it has to leave the other half of the shared
  // file as it was.
  if (health) {
    pd::TExtObjectListOdvodZdrPoj list(&l.payees, &l.banks, &l.insurers);
    return pay(list);
  }
  pd::TExtObjectListOdvodSocPoj list(&l.payees, &l.banks);
  return pay(list);
}

// The paid levies of both halves of the levy file: which, output, payee.
ListScreensManyUsersRows StoredLevies() {
  LevyLists l;
  // Both halves are read whichever levy screen ran, so a save that wiped the half it did not show
  // would make the comparison fail. Rows of the other levies come first, then the insurers.
  ListScreensManyUsersRows out;
  pd::TExtObjectListOdvodSocPoj other(&l.payees, &l.banks);
  EXPECT_EQ(other.Load(nullptr), pel::core::LoadResult::Loaded);
  // A record whose payee is blank or "0" counts as unpaid and is left out, which keeps the
  // expected rows short. The label is the index plus one, so the record at index 2 becomes "other
  // 3", the same number as its grid row.
  for (int i = 0; i < other.Count(); ++i)
    if (const std::string payee = pel::core::TrimSpaces(other.RecordAt(i)->ItemText("PjKod")); !payee.empty() && payee != "0")
      out.push_back({"other " + std::to_string(i + 1), pel::core::TrimSpaces(other.RecordAt(i)->ItemText("bcKVy")), payee});
  pd::TExtObjectListOdvodZdrPoj health(&l.payees, &l.banks, &l.insurers);
  EXPECT_EQ(health.Load(nullptr), pel::core::LoadResult::Loaded);
  // Insurers are labelled by their code and not by position, so the result does not depend on
  // which row an insurer occupies in the list.
  for (int i = 0; i < health.Count(); ++i)
    if (const std::string payee = pel::core::TrimSpaces(health.RecordAt(i)->ItemText("PjKod")); !payee.empty() && payee != "0")
      out.push_back({"insurer " + pel::core::TrimSpaces(health.RecordAt(i)->ItemText("KodPojistovna")),
                     pel::core::TrimSpaces(health.RecordAt(i)->ItemText("bcKVy")), payee});
  return out;
}

// Another program appends converter entries (code, name) under the hold.
bool OtherProgramAddsEmv(const std::vector<std::pair<const char*, const char*>>& added) {
  pd::TExtObjectListNazMPol items;
  if (items.Load(nullptr) != pel::core::LoadResult::Loaded) return false;
  // There is no Load call on this list, here or in the wage converter case, which reads its rows
  // straight after construction. The items must outlive it, as the list and its entries take their
  // address.
  pd::TObjectListEmv list(&items);
  if (!list.BeginEdit()) return false;
  for (const auto& [code, name] : added) {
    auto e = std::make_unique<pd::Type_Emv_obj>(&items);
    (void)e->SetItemByKey("EmvEm", code);
    (void)e->SetItemByKey("EmvNa", name);
    list.Add(std::move(e));
  }
  const bool saved = list.SaveAll();
  (void)list.EndEdit();
  return saved;
}

// Another program appends tariff grades (grade, monthly rate).
bool OtherProgramAddsTariffs(const std::vector<std::pair<const char*, const char*>>& added) {
  // As with the converter entries, the list is used without a Load call; the wage tariffs case
  // counts its rows right after constructing one.
  pd::TObjectListMzTarif list;
  if (!list.BeginEdit()) return false;
  for (const auto& [grade, monthly] : added) {
    // Only the grade and the monthly rate are set; they are also the two columns the wage tariffs
    // case reads back.
    auto r = std::make_unique<pd::Type_MzTarif_obj>();
    (void)r->SetItemByKey("Stup", grade);
    (void)r->SetItemByKey("SzMes", monthly);
    list.Add(std::move(r));
  }
  const bool saved = list.SaveAll();
  (void)list.EndEdit();
  return saved;
}

std::unique_ptr<pd::Type_LangStr_obj> LangText(const char* czech) {
  // Only the LG01 text is set. The language case therefore expects an empty LG02 on the rows the
  // clerk does not touch.
  auto t = std::make_unique<pd::Type_LangStr_obj>();
  (void)t->SetItemByKey("LG01", czech);
  return t;
}

// The company's fund table over payees 12 and 40 and two banks, read from
// its file.
std::unique_ptr<cl::TCreditorFunds> FundLists() {
  // The lists are built in the order they depend on each other: payees take the payers, and the
  // funds take payees, fund codes and banks. The raw pointers stay valid after the return because
  // the lists live on the heap and are owned by the returned object.
  auto f = std::make_unique<cl::TCreditorFunds>();
  f->payers = std::make_unique<pd::TExtObjectListBankPrik>();
  f->payees = std::make_unique<pd::TExtObjectListBankPrij>(f->payers.get(), false);
  // The payees are made in memory and not read from the bank files, so the fund case does not
  // depend on what the bank cases left there. Codes 12 and 40 are the ones its seed writes into
  // PjKod@1 and PjKod@2.
  for (const int code : {12, 40}) {
    auto p = std::make_unique<pd::Type_BankPrij_obj>(f->payers.get());
    p->SetRecipientCode(code);
    f->payees->Add(std::move(p));
  }
  pd::TInstalledFunds installed;
  // These three numbers decide which funds the case works with: its seed looks up 4, 11 and 17,
  // and its expected rows list the same three.
  installed.funds = {4, 11, 17};
  f->fund_codes = std::make_unique<pd::TExtObjectListFondyC>(installed);
  (void)f->fund_codes->Load(nullptr);
  f->banks = std::make_unique<pd::TExtObjectListBankyC>();
  // The first argument is the bank's output code, 3, which is the value the fund seed stores in
  // bcKVy.
  f->banks->Add(std::make_unique<pd::Type_BankyC_obj>(pd::Type_BankyC_obj::Make(3, 100, "KB", "Komerční banka", 0)));
  f->funds = std::make_unique<pd::TExtObjectListSpolFond>(f->payees.get(), f->fund_codes.get(), f->banks.get());
  (void)f->funds->Load(nullptr);
  return f;
}

// Another program changes the funds as `change` does and saves them.
bool OtherProgramChangesFunds(const std::function<void(pd::TExtObjectListSpolFond&)>& change) {
  // New lists are read from the file on each call, so the change is applied to the stored funds
  // and not to those the screen holds.
  auto f = FundLists();
  // An empty fund list is refused before the hold is taken, because the callers' changes look
  // funds up by number and dereference the result without a null check.
  if (f->funds->Count() == 0 || !f->funds->BeginEdit()) return false;
  change(*f->funds);
  const bool saved = f->funds->SaveAll();
  (void)f->funds->EndEdit();
  return saved;
}

// The wage-type accounting as the screen's own view reads it; another
// program changes it as `change` does and saves it.
bool OtherProgramChangesAccounting(const std::function<void(tv::TExtTableIndexFilter&)>& change) {
  tv::TExtTableIndexFilter view;
  // This call fills the lists the view owns, among them EOLMzZuct and the ones AddAccounting takes
  // its pointers from. The null check below covers the case where the accounting list was not
  // made.
  view.EnsureWageItemAccounting();
  if (!view.EOLMzZuct || !view.EOLMzZuct->BeginEdit()) return false;
  change(view);
  const bool saved = view.EOLMzZuct->SaveAll();
  (void)view.EOLMzZuct->EndEdit();
  return saved;
}

void AddAccounting(tv::TExtTableIndexFilter& v, const char* wage_type, const char* group) {
  // The record refers to lists owned by the view, so it has to go into the accounting list of that
  // same view, as it does below.
  auto r = std::make_unique<pd::Type_MzZuct_obj>(v.EOLZuctSk.get(), v.EOLOdvodZdrPoj.get(), v.EOLNazMPol2.get());
  (void)r->SetItemByKey("Kod", wage_type);
  // One group goes into five category columns, so a row added with group "3" shows "3" in each of
  // them. The case later changes and reads back THPr alone.
  for (const char* category : {"THPr", "THPp", "Ucni", "OstR", "OstP"}) (void)r->SetItemByKey(category, group);
  v.EOLMzZuct->Add(std::move(r));
}

// One screen: its rows laid out, its opening, the other program's save,
// the clerk's change once editing is on, and what the file holds.
struct ScreenCase {
  // Goes into SCOPED_TRACE, so a failed check names the screen it happened on; the tests share one
  // loop over the cases and would otherwise not tell them apart.
  const char* what;
  // Runs before the screen is opened and must bring the case's file to a known state, because the
  // cases of one test share a single fixture and its directories.
  std::function<void()> seed;
  // Opens the screen, runs the given callback while it is shown, and returns after the screen has
  // been closed again. The callback is where a test places the other program's save and the
  // clerk's work.
  std::function<void(const std::function<void(tv::TKovraRol&)>&)> open;
  // Run in a child process through RunInChild. The tests read its result as 0 when this returned
  // true and 1 when it returned false.
  std::function<bool()> other_saves;
  std::function<void(tv::TKovraRol&)> clerk;
  // Reads the file again through newly made lists, so it reports what was written and not what the
  // screen had in memory.
  std::function<ListScreensManyUsersRows()> stored;
  // Both tests compare with the same rows, although the second lets the other program save after
  // the clerk. The comparison includes the order, so the other program's new rows belong after the
  // seeded ones.
  ListScreensManyUsersRows expected;   // after the other program's save and the clerk's change
  // Can be larger than the number of expected rows, since some stored functions skip records the
  // grid shows: places of work show 4 rows and report 3.
  int rows_shown;  // grid rows once editing starts: the other program's rows among them
};

// The clerk types `text` into the cell of column `ident` on grid row `row`.
std::function<void(tv::TKovraRol&)> Types(std::vector<std::tuple<const char*, int, const char*>> cells) {
  // The cells are captured by value because the returned function runs long after this call has
  // ended. The column index is zero-based and the grid has one column before the data, hence the
  // plus one; data rows count from 1, so row 2 is the second record.
  return [cells](tv::TKovraRol& s) {
    for (const auto& [ident, row, text] : cells) s.Form->Stringgrid->SetCells(s.ColumnIndexByName(ident) + 1, row, text);
  };
}
// The same by grid column number.
std::function<void(tv::TKovraRol&)> TypesAt(int column, int row, const char* text) {
  // The pointer to the text is copied, not the characters, so callers must pass a string that
  // outlives the case; the ones here are literals.
  return [=](tv::TKovraRol& s) { s.Form->Stringgrid->SetCells(column, row, text); };
}

// The bank tables, the payees 12 and 40 and the levy file with insurers
// 111 and 201 that the levy screens read.
void SeedBankAndLevyFiles() {
  // Runs once from the fixture's constructor and again as the seed of both levy cases, so it
  // removes the old files first and can be repeated.
  auto& sp = pel::base::StartParams();
  // The directories come first, because opening a file for writing does not create them.
  std::filesystem::create_directories(sp.GetBankTabDir());
  std::filesystem::create_directories(sp.GetGlobalTabDir());
  std::filesystem::create_directories(std::filesystem::path(sp.GetLeviesTablePath()).parent_path());
  std::filesystem::remove(sp.GetLeviesTablePath());
  // Bank format i has the output code 10 + i (format 5, "KB", is 15).
  std::vector<std::uint8_t> banks;
  // The table is written as raw records one after another. For i = 5 the output code is 10 + 5 =
  // 15, the value the levy cases put into bcKVy.
  for (int i = 0; i < pd::kBankFormatCount; ++i) {
    const pd::Type_BankyC_obj& f = pd::BankFormatTable(i);
    const auto e = pd::Type_BankyC_obj::Make(static_cast<std::uint8_t>(10 + i), f.BankCode(), f.ShortName(), f.Name(),
                                             f.KindByte());
    banks.insert(banks.end(), e.RecordBuffer().begin(), e.RecordBuffer().end());
  }
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LevyLists reads the banks further down.
  std::ofstream(sp.GetGlobalTabDir() + "TBANCONS.TAB", std::ios::binary)
      .write(reinterpret_cast<const char*>(banks.data()), static_cast<std::streamsize>(banks.size()));
  // With both files gone, the recipients saved next are exactly 12 and 40. Removing a file that is
  // not there is no error.
  std::filesystem::remove(sp.GetBankTabDir() + "PRIJNOVA.TAB");
  std::filesystem::remove(sp.GetBankTabDir() + "PRIKAZCI.TAB");
  EXPECT_TRUE(OtherProgramAddsRecipients({{12, "Soud"}, {40, "Úřad"}}));
  // Created after the recipients were saved, because its constructor reads the bank files at once
  // and would otherwise miss payees 12 and 40.
  LevyLists l;
  pd::TExtObjectListOdvodZdrPoj health(&l.payees, &l.banks, &l.insurers);
  EXPECT_EQ(health.Load(nullptr), pel::core::LoadResult::Loaded);
  // Both insurers are stored without a payee, so StoredLevies leaves them out until a case pays
  // one of them.
  for (const char* code : {"111", "201"}) {
    auto r = std::make_unique<pd::Type_OdvodZdrPoj_obj>(&l.payees, &l.banks, &l.insurers);
    (void)r->SetItemByKey("KodPojistovna", code);
    (void)r->SetItemByKey("ZpZkr", "ZP");
    health.Add(std::move(r));
  }
  EXPECT_TRUE(health.BeginEdit());
  EXPECT_TRUE(health.SaveAll());
  (void)health.EndEdit();
}

// The constructor lays out the files and openers that the screens of all cases need, and the
// destructor puts the shared settings back. Each test gets its own fixture, but the cases inside
// one test run over the same directories.
struct ListScreensManyUsers : cl::testing::CodeListTest {
  cl::testing::ManualOpening manual_opening;
  ListScreensManyUsers() {
    // The data directory has to exist before the master file is written into it.
    std::filesystem::create_directories(fixture.data_dir());
    fixture.WriteMaster({{.id = 1, .oscis = 1, .utvar = 120, .name = "Adam", .pracstav = 1}}, 1);
    // Lets the screens switch editing on without asking for the user's rights. The openers belong
    // to the application context and not to the fixture, so the destructor clears them.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    // The creditors' screen gets the same kind of empty fund list as TCreditors, so the screen and
    // the other program work on the same set of creditors.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().creditor_list_funds = &NoFunds;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    // The wage items as the program ships them: an item file without own texts.
    std::ofstream(fixture.company().params().GetWageItemNamesFilePath(), std::ios::binary)
        << std::string(static_cast<std::size_t>(pd::kNazMzFileLength), '\0');
    std::filesystem::create_directories(std::filesystem::path(fixture.company().params().GetTariffTablePath()).parent_path());
    // Only the parent is created: the language case treats the path itself as a single entry that
    // it deletes before adding its texts.
    std::filesystem::create_directories(std::filesystem::path(fixture.company().params().GetLanguageSetDir()).parent_path());
    SeedBankAndLevyFiles();
    auto& sp = fixture.company().params();
    const auto codes = pd::BuiltInFundCodeList();
    // Comes after SeedBankAndLevyFiles, which creates the global table directory, and before
    // FundLists first runs, which loads the fund codes.
    std::ofstream(sp.GetGlobalTabDir() + "TFONCONS.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(codes.data()), static_cast<std::streamsize>(codes.size()));
    std::filesystem::create_directories(sp.GetModuleDir(5));
    std::filesystem::create_directories(std::filesystem::path(sp.GetFundsTablePath()).parent_path());
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    // The screen calls the same function that the other program and the stored check use, so all
    // three build the fund table over the same payees, banks and installed funds.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().fund_table_funds = &FundLists;
    {
      // Accounting groups 3 and 5.
      std::filesystem::create_directories(std::filesystem::path(sp.GetAccountingTable1Path()).parent_path());
      // The groups and their records take the address of units, so it is declared first and
      // outlives them.
      pd::TExtObjectListNazUt units;
      pd::TExtObjectListZuctSk groups(&units, 0);
      EXPECT_EQ(groups.Load(nullptr), pel::core::LoadResult::Loaded);
      // The number runs through the fields: group 3 is named "Skupina 3" and gets account 521003,
      // group 5 gets 521005. The wage accounting case refers to these groups as "3" and "5".
      for (const int n : {3, 5}) {
        auto g = std::make_unique<pd::Type_ZuctSk_obj>(&units, 0);
        (void)g->SetItemByKey("ZuctS", std::to_string(n));
        (void)g->SetItemByKey("Nazev", "Skupina " + std::to_string(n));
        (void)g->SetItemByKey("UceMD", std::to_string(521000 + n));
        (void)g->SetItemByKey("UcetD", "331000");
        groups.Add(std::move(g));
      }
      EXPECT_TRUE(groups.BeginEdit());
      EXPECT_TRUE(groups.SaveAll());
      (void)groups.EndEdit();
    }
    // The locking switch is global to the process, so its earlier value is kept for the
    // destructor. It is turned on last, after the constructor's own files have been written; the
    // seeds of the cases run with it on.
    locking = pel::base::IsNetworkLockingOn();
    pel::base::SetNetworkLockingOn(true);
  }
  ~ListScreensManyUsers() override {
    // Restores what the constructor found instead of simply switching locking off, so later tests
    // in the same process see the setting they had.
    pel::base::SetNetworkLockingOn(locking);
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().creditor_list_funds = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().fund_table_funds = nullptr;
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::params::ResetCompanyParams();
  }

  template <class Screen>
  static void OpenOver(Screen* (*screen)(), const std::function<void()>& open_it,
                       const std::function<void(tv::TKovraRol&)>& during) {
    // The callback is queued before the screen is opened and runs when the screen's event loop
    // starts, because open_it does not return until the screen is closed. It captures by
    // reference, so it has to run before this function returns.
    QTimer::singleShot(0, [&] {
      Screen* s = screen();
      // Without a screen the callback is skipped, and the tests notice because their results still
      // hold -1.
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      // The flag is set before close, so the form already counts as closed when it handles the
      // close event. Then the event loop can end and open_it can return.
      s->SetClosedFlag(1);
      s->Form->close();
    });
    open_it();
  }

  std::vector<ScreenCase> Cases() {
    // The three helper lambdas capture nothing, and the cases copy them with [=]. That copy is
    // needed because the case functions run after Cases has returned and its locals are gone.
    const auto department = [](int number, const char* name) {
      auto d = std::make_unique<pd::Type_NazUt_obj>();
      d->SetNumber(number);
      d->SetName(name);
      return d;
    };
    const auto creditor = [](int number, const char* name) {
      // Built over the same static fund list as TCreditors, so the record's pointer stays valid
      // for any list it is added to.
      auto c = std::make_unique<pd::Type_Veritel_obj>(TCreditors::Funds().funds.get());
      c->Veritel = static_cast<std::int16_t>(number);
      // The short and the full name start out equal; the stored check reads the full one, NazVer.
      c->ZkrVer = name;
      c->NazVer = name;
      return c;
    };
    const auto place = [](int number, const char* name) {
      auto p = std::make_unique<pd::Type_MvpZuj_obj>();
      p->Fields().set(pd::mvpzuj::MVPCI, number);
      p->SetMunicipalityName(name);
      return p;
    };
    return {
        {"departments",
         [=] {
           // The inner lambda may capture by reference, because OtherProgramAdds calls it before
           // returning, while the outer lambda's copy of department is still alive.
           EXPECT_TRUE(OtherProgramAdds<pd::TExtObjectListNazUt>([&](pd::TExtObjectListNazUt& l) {
             l.Add(department(120, "Výroba"));
             l.Add(department(300, "Sklad"));
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TSesStrKovraRoluj>(
               &cl::DepartmentCountsScreen,
               [] {
                 cl::OpenDepartmentCounts("W130T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseDepartmentCounts();
               },
               during);
         },
         [=] {
           // The clerk's cell on grid row 2 belongs to department 300, so "Sklad" becomes "Sklady"
           // while the new department 400 lands on row 3.
           return OtherProgramAdds<pd::TExtObjectListNazUt>(
               [&](pd::TExtObjectListNazUt& l) { l.Add(department(400, "Správa")); });
         },
         TypesAt(2, 2, "Sklady"),
         [] {
           pd::TExtObjectListNazUt list;
           EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
           ListScreensManyUsersRows out;
           for (int i = 0; i < list.Count(); ++i)
             out.push_back({std::to_string(list.RecordAt(i)->GetNumber()),
                            pel::core::TrimSpaces(list.RecordAt(i)->GetName())});
           return out;
         },
         {{"120", "Výroba"}, {"300", "Sklady"}, {"400", "Správa"}},
         3},
        {"places of work",
         [=] {
           EXPECT_TRUE(OtherProgramAdds<pd::TExtObjectListMvpZuj>([&](pd::TExtObjectListMvpZuj& l) {
             l.Add(place(1, "Výroba"));
             l.Add(place(2, "Sklad"));
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TDTMvpZujRoluj>(
               &cl::PlaceOfWorkScreen,
               [] {
                 cl::OpenPlaceOfWorkList("W177T", false, "", nullptr, nullptr, -1);
                 (void)cl::ClosePlaceOfWorkList();
               },
               during);
         },
         [=] {
           // Place 3 brings the grid to four rows, as the list has a record of its own at index 0.
           // For the same reason the clerk's grid row 3 is place 2, at index 2.
           return OtherProgramAdds<pd::TExtObjectListMvpZuj>(
               [&](pd::TExtObjectListMvpZuj& l) { l.Add(place(3, "Správa")); });
         },
         TypesAt(3, 3, "Sklady"),
         [] {
           pd::TExtObjectListMvpZuj list;
           EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
           ListScreensManyUsersRows out;
           // Starts at 1 to leave out the record at index 0, which the seed did not add.
           for (int i = 1; i < list.Count(); ++i)
             out.push_back({std::to_string(list.GetItem(i)->Number()), list.GetItem(i)->MunicipalityName()});
           return out;
         },
         {{"1", "Výroba"}, {"2", "Sklady"}, {"3", "Správa"}},
         4},
        {"creditors",
         [=] {
           // Creditor 0 is not seeded but appears first in the list as "--". That moves creditor
           // 37 to grid row 3, where the clerk types, and makes four rows with the other program's
           // creditor 50.
           EXPECT_TRUE(OtherProgramAdds<TCreditors>([&](TCreditors& l) {
             l.Add(creditor(12, "Soud"));
             l.Add(creditor(37, "Exekutor"));
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TVeritelKovraRoluj>(
               &cl::CreditorScreen,
               [] {
                 cl::OpenCreditorList("W151T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseCreditorList();
               },
               during);
         },
         [=] { return OtherProgramAdds<TCreditors>([&](TCreditors& l) { l.Add(creditor(50, "Banka")); }); },
         TypesAt(2, 3, "Sklady"),
         [] {
           TCreditors list;
           EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
           ListScreensManyUsersRows out;
           for (int i = 0; i < list.Count(); ++i)
             out.push_back({std::to_string(list.RecordAt(i)->Veritel), list.RecordAt(i)->NazVer});
           return out;
         },
         {{"0", "--"}, {"12", "Soud"}, {"37", "Sklady"}, {"50", "Banka"}},
         4},
        {"bank payers",
         [] {
           // The tests' loops clear three files in the data directory; the payers' file is in the
           // bank directory, so the case removes it itself.
           std::filesystem::remove(pel::base::StartParams().GetBankTabDir() + "PRIKAZCI.TAB");
           EXPECT_TRUE(OtherProgramAdds<pd::TExtObjectListBankPrik>([](pd::TExtObjectListBankPrik& l) {
             l.Add(ListScreensManyUsersPayer(1, "KB"));
             l.Add(ListScreensManyUsersPayer(2, "ČSOB"));
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TBankPrikKovraRoluj>(
               &cl::BankPayersScreen,
               [] {
                 cl::OpenBankPayers("W2T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseBankPayers();
               },
               during);
         },
         [] {
           // Payer 3 is added behind 1 and 2, so grid row 2 is still payer 2 and its bank name
           // changes from "ČSOB" to "Sklady".
           return OtherProgramAdds<pd::TExtObjectListBankPrik>(
               [](pd::TExtObjectListBankPrik& l) { l.Add(ListScreensManyUsersPayer(3, "Fio")); });
         },
         Types({{"PkBan", 2, "Sklady"}}),
         [] {
           pd::TExtObjectListBankPrik list;
           EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
           ListScreensManyUsersRows out;
           for (int i = 0; i < list.Count(); ++i)
             out.push_back({std::to_string(list.RecordAt(i)->PayerCode()), pel::core::TrimSpaces(list.RecordAt(i)->BankName())});
           return out;
         },
         {{"1", "KB"}, {"2", "Sklady"}, {"3", "Fio"}},
         3},
        {"bank recipients",
         [] {
           // Drops recipients 12 and 40 from the fixture's setup, so the file holds 12 and 37 when
           // the screen opens.
           std::filesystem::remove(pel::base::StartParams().GetBankTabDir() + "PRIJNOVA.TAB");
           EXPECT_TRUE(OtherProgramAddsRecipients({{12, "Soud"}, {37, "Exekutor"}}));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TBankPrijKovraRoluj>(
               &cl::BankRecipientsScreen,
               [] {
                 cl::OpenBankRecipients("W1T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseBankRecipients();
               },
               during);
         },
         [] {
           return OtherProgramAddsRecipients({{50, "Banka"}});
         },
         [](tv::TKovraRol& s) {
           // The row is found by its code and not by a fixed number, so the case does not depend
           // on where the grid places recipient 37. If no row matched, nothing would be typed and
           // the stored note would still read "Exekutor".
           const int code = s.ColumnIndexByName("PjKod") + 1;
           for (int r = 1; r <= s.GetDataRowCount(); ++r)
             if (pel::core::TrimSpaces(s.Form->Stringgrid->GetCells(code, r)) == "37")
               s.Form->Stringgrid->SetCells(s.ColumnIndexByName("Pozn") + 1, r, "Sklady");
         },
         [] {
           pd::TExtObjectListBankPrik payers;
           EXPECT_EQ(payers.Load(nullptr), pel::core::LoadResult::Loaded);
           pd::TExtObjectListBankPrij list(&payers, false);
           EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
           ListScreensManyUsersRows out;
           // Records with code 0 are passed over here but shown in the grid, which is why the case
           // expects four grid rows and three stored ones.
           for (int i = 0; i < list.Count(); ++i)
             if (list.RecordAt(i)->RecipientCode() != 0)
               out.push_back({std::to_string(list.RecordAt(i)->RecipientCode()), pel::core::TrimSpaces(list.RecordAt(i)->Note())});
           return out;
         },
         {{"12", "Soud"}, {"37", "Sklady"}, {"50", "Banka"}},
         4},
        {"other levies",
         [] { SeedBankAndLevyFiles(); },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           // Both users work in the same half of the levy file: the other program pays index 0,
           // reported as "other 1", and the clerk pays grid row 3, reported as "other 3". The
           // screen's save must keep the first while writing the second.
           OpenOver<cl::TLevyAccountsScreen>(
               &cl::LevyAccountsScreen,
               [] {
                 cl::ShowLevyAccountsTable("W3T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseLevyAccountsTable();
               },
               during);
         },
         [] { return OtherProgramSavesLevy(false, 0, "40"); },
         Types({{"bcKVy", 3, "15"}, {"PjKod", 3, "12"}}),
         [] { return StoredLevies(); },
         {{"other 1", "15", "40"}, {"other 3", "15", "12"}},
         5},
        {"health insurers, the other levies saved meanwhile",
         [] { SeedBankAndLevyFiles(); },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           // Here the users work in different halves of one file: the other program pays "other 2"
           // while this screen shows the insurers. A save that wrote back the other levies as read
           // at opening would lose that payment.
           OpenOver<cl::TLevyAccountsScreen>(
               &cl::HealthLevyAccountsScreen,
               [] {
                 cl::ShowHealthLevyAccountsTable("W4T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseHealthLevyAccountsTable();
               },
               during);
         },
         [] { return OtherProgramSavesLevy(false, 1, "40"); },
         [](tv::TKovraRol& s) {
           const int code = s.ColumnIndexByName("KodPojistovna") + 1;
           for (int r = 1; r <= s.GetDataRowCount(); ++r) {
             // Only insurer 111 is paid. Insurer 201 keeps no payee and so is missing from the
             // expected rows.
             if (pel::core::TrimSpaces(s.Form->Stringgrid->GetCells(code, r)) != "111") continue;
             s.Form->Stringgrid->SetCells(s.ColumnIndexByName("bcKVy") + 1, r, "15");
             s.Form->Stringgrid->SetCells(s.ColumnIndexByName("PjKod") + 1, r, "12");
           }
         },
         [] { return StoredLevies(); },
         {{"other 2", "15", "40"}, {"insurer 111", "15", "12"}},
         3},
        {"wage converter",
         [] {
           const std::string path = pel::base::StartParams().GetPrevTablePath();
           std::filesystem::remove(path);
           // The codes are deliberately out of numeric order: 101 stays before 17 in the expected
           // rows, so the file keeps the order of adding. Grid row 2 is therefore code 17.
           EXPECT_TRUE(OtherProgramAddsEmv({{"101", "Přesčasy"}, {"17", "Noční směny"}}));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TEmvKovraRoluj>(
               &cl::WageConverterScreen,
               [] {
                 cl::OpenWageConverterTable("W6T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseWageConverterTable();
               },
               during);
         },
         [] {
           return OtherProgramAddsEmv({{"230", "Prémie"}});
         },
         Types({{"EmvNa", 2, "Sklady"}}),
         [] {
           pd::TExtObjectListNazMPol items;
           EXPECT_EQ(items.Load(nullptr), pel::core::LoadResult::Loaded);
           pd::TObjectListEmv list(&items);
           ListScreensManyUsersRows out;
           for (int i = 0; i < list.Count(); ++i)
             out.push_back({pel::core::TrimSpaces(list.RecordAt(i)->ItemText("EmvEm")),
                            pel::core::TrimSpaces(list.RecordAt(i)->ItemText("EmvNa"))});
           return out;
         },
         {{"101", "Přesčasy"}, {"17", "Sklady"}, {"230", "Prémie"}},
         3},
        {"wage tariffs",
         [] {
           std::filesystem::remove(pel::base::StartParams().GetTariffTablePath());
           // Grid row 2 is grade 2, whose monthly rate the clerk raises from 22000 to 23000; grade
           // 1 keeps 20000 and shows that its neighbour was left alone.
           EXPECT_TRUE(OtherProgramAddsTariffs({{"1", "20000"}, {"2", "22000"}}));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TMzTarifKovraRoluj>(
               &cl::WageTariffScreen,
               [] {
                 cl::OpenWageTariffTable("W17T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseWageTariffTable();
               },
               during);
         },
         [] {
           return OtherProgramAddsTariffs({{"5", "30000"}});
         },
         Types({{"SzMes", 2, "23000"}}),
         [] {
           pd::TObjectListMzTarif list;
           ListScreensManyUsersRows out;
           for (int i = 0; i < list.Count(); ++i)
             out.push_back({pel::core::TrimSpaces(list.RecordAt(i)->ItemText("Stup")),
                            pel::core::TrimSpaces(list.RecordAt(i)->ItemText("SzMes"))});
           return out;
         },
         {{"1", "20000"}, {"2", "23000"}, {"5", "30000"}},
         3},
        {"fund table and its fixed rows",
         [] {
           std::filesystem::remove(pel::base::StartParams().GetFundsTablePath());
           // This succeeds only if the fund list has records although its file was just deleted,
           // since OtherProgramChangesFunds refuses an empty list.
           EXPECT_TRUE(OtherProgramChangesFunds([](pd::TExtObjectListSpolFond& funds) {
             // The three funds get the same bank output and payees; fund 11 is then deactivated as
             // well, so the table starts with one fixed row and two open ones.
             for (const int fund : {4, 11, 17}) {
               pd::Type_SpolFond_obj& record = *funds.FindByFundNumber(fund);
               (void)record.SetItemByKey("bcKVy", "3");
               (void)record.SetItemByKey("PjKod@1", "12");
               (void)record.SetItemByKey("PjKod@2", "40");
             }
             (void)funds.FindByFundNumber(11)->SetItemByKey("DeaF", "Ano");
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TSpolFondKovraRoluj>(
               &cl::FundTableScreen,
               [] {
                 cl::OpenFundTable("W27T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseFundTable();
               },
               during);
         },
         [] {
           // Deactivates fund 17, which was open when the screen read it. Its row must be fixed
           // once editing starts, so a screen that reread the values but not the fixed state would
           // fail the clerk's check.
           return OtherProgramChangesFunds(
               [](pd::TExtObjectListSpolFond& funds) { (void)funds.FindByFundNumber(17)->SetItemByKey("DeaF", "Ano"); });
         },
         [](tv::TKovraRol& s) {
           // Both numbers are grid columns, already shifted by one. IsCellEditable takes a
           // zero-based row, hence r - 1 in the check, while GetCells takes the grid row r itself.
           const int code = s.ColumnIndexByName("KodF") + 1;
           const int flag = s.ColumnIndexByName("DeaF") + 1;
           // ListScreensManyUsersRows read again are fixed by their own deactivation, the
           // other user's fund 17 among them.
           for (int r = 1; r <= s.GetDataRowCount(); ++r)
             EXPECT_EQ(s.IsCellEditable(code, r - 1), pel::core::TrimSpaces(s.Form->Stringgrid->GetCells(flag, r)) == "Ne")
                 << "fund row " << r;
           // Row 1 is fund 4, the one still active in both tests, so its code can change to 77
           // while 11 and 17 keep "0".
           s.Form->Stringgrid->SetCells(code, 1, "77");
         },
         [] {
           auto f = FundLists();
           ListScreensManyUsersRows out;
           for (int i = 0; i < f->funds->Count(); ++i) {
             auto* fund = f->funds->RecordAt(i);
             out.push_back({pel::core::TrimSpaces(fund->ItemText("fCisF")), pel::core::TrimSpaces(fund->ItemText("DeaF")),
                            pel::core::TrimSpaces(fund->ItemText("KodF"))});
           }
           return out;
         },
         {{"4", "Ne", "77"}, {"11", "Ano", "0"}, {"17", "Ano", "0"}},
         3},
        {"wage accounting",
         [] {
           std::filesystem::remove(pel::base::StartParams().GetAccountingTable1Path());
           // Wage types 10 and 12 start with group 3 in the five categories. The clerk sets THPr
           // of row 2 to 5, which changes type 12, and the other program adds type 13 with group
           // 5.
           EXPECT_TRUE(OtherProgramChangesAccounting([](tv::TExtTableIndexFilter& v) {
             AddAccounting(v, "10", "3");
             AddAccounting(v, "12", "3");
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TMzZuctUcKovraRoluj>(
               &cl::WageAccountingScreen,
               [] {
                 cl::ShowWageAccountingTable("W11T", false, "", -1, nullptr, nullptr);
                 (void)cl::CloseWageAccountingTable();
               },
               during);
         },
         [] { return OtherProgramChangesAccounting([](tv::TExtTableIndexFilter& v) { AddAccounting(v, "13", "5"); }); },
         Types({{"THPr", 2, "5"}}),
         [] {
           tv::TExtTableIndexFilter view;
           view.EnsureWageItemAccounting();
           ListScreensManyUsersRows out;
           // If the view made no accounting list, the loop ends at once and the empty result fails
           // the comparison instead of dereferencing null.
           for (int i = 0; view.EOLMzZuct && i < view.EOLMzZuct->Count(); ++i)
             out.push_back({pel::core::TrimSpaces(view.EOLMzZuct->RecordAt(i)->ItemText("Kod")),
                            pel::core::TrimSpaces(view.EOLMzZuct->RecordAt(i)->ItemText("THPr"))});
           return out;
         },
         {{"10", "3"}, {"12", "5"}, {"13", "5"}},
         3},
        {"language strings",
         [] {
           std::filesystem::remove(pel::base::StartParams().GetLanguageSetDir());
           // Two texts without a translation. The clerk fills LG02 on row 2, so "Čistá mzda" gains
           // "Net wage" and the other program's "Záloha" must arrive beside it.
           EXPECT_TRUE(OtherProgramAdds<pd::TExtObjectListLangStr>([](pd::TExtObjectListLangStr& l) {
             l.Add(LangText("Hrubá mzda"));
             l.Add(LangText("Čistá mzda"));
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<tv::TLangStrKovraRoluj>(
               &tv::LangStrScreen,
               [] {
                 tv::OpenLangStrScreen("W189T", false, "", nullptr, nullptr, 4);
                 (void)tv::CloseLangStrScreen();
               },
               during);
         },
         [] {
           return OtherProgramAdds<pd::TExtObjectListLangStr>(
               [](pd::TExtObjectListLangStr& l) { l.Add(LangText("Záloha")); });
         },
         Types({{"LG02", 2, "Net wage"}}),
         [] {
           pd::TExtObjectListLangStr list;
           EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
           ListScreensManyUsersRows out;
           for (int i = 0; i < list.Count(); ++i)
             out.push_back({list.RecordAt(i)->ItemText("LG01"), list.RecordAt(i)->ItemText("LG02")});
           return out;
         },
         {{"Hrubá mzda", ""}, {"Čistá mzda", "Net wage"}, {"Záloha", ""}},
         3},
    };
  }

  // The locking state found by the constructor, put back by the destructor.
  bool locking = false;
};

}  // namespace

TEST_F(ListScreensManyUsers, ARowAnotherProgramSavedWhileTheScreenWasOpenIsKept) {
  for (const ScreenCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // These files lie in the shared data directory and are cleared before each case; the remaining
    // cases delete their own file in their seed. remove_all does not fail when the path is
    // missing.
    std::filesystem::remove_all(fixture.data_dir() + "MZ_NAZUT.DTA");
    std::filesystem::remove_all(fixture.data_dir() + "MZ_MVPZUJ.DTA");
    std::filesystem::remove_all(fixture.data_dir() + "MZ_VERIT.DTA");
    c.seed();
    // Both results start at -1, a value neither check accepts, so a callback that never ran fails
    // the test instead of passing unnoticed.
    int other = -1;
    int rows_shown = -1;
    c.open([&](tv::TKovraRol& s) {
      // The order is the point of the test: the screen has already read the list, and editing is
      // not yet on, so the other program can take the hold, save and let it go. A child process
      // makes it a separate holder of the lock.
      other = pel::testsupport::RunInChild(c.other_saves);
      s.Form->ZapVypEditClick();
      // Counted after editing was switched on and before the clerk types, so it shows whether the
      // list was read again at the switch.
      rows_shown = s.GetDataRowCount();
      c.clerk(s);
      // The cells were set from code, so the screen is marked as changed by hand. There is no
      // explicit save here; the clerk's change reaches the file as the screen is closed.
      s.SetChangedFlag(true);
    });
    EXPECT_EQ(other, 0) << "the other program could not save";
    EXPECT_EQ(rows_shown, c.rows_shown) << "the screen shows the other program's rows once editing starts";
    EXPECT_EQ(c.stored(), c.expected);
  }
}

TEST_F(ListScreensManyUsers, AfterItsSaveTheScreenStillHoldsTheList) {
  for (const ScreenCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(fixture.data_dir() + "MZ_NAZUT.DTA");
    std::filesystem::remove_all(fixture.data_dir() + "MZ_MVPZUJ.DTA");
    std::filesystem::remove_all(fixture.data_dir() + "MZ_VERIT.DTA");
    c.seed();
    // Stays -1 if the callback does not run, which differs from both a refused save, 1, and a
    // successful one, 0.
    int while_held = -1;
    c.open([&](tv::TKovraRol& s) {
      s.Form->ZapVypEditClick();
      c.clerk(s);
      s.SetChangedFlag(true);
      // Saves while the screen stays open. The child started next must find the list still held,
      // although nothing is left unsaved.
      s.Form->Edit.MUlozitZmenyClick();
      while_held = pel::testsupport::RunInChild(c.other_saves);
    });
    // The value 1 means the other program's function returned false, having been refused the hold.
    EXPECT_EQ(while_held, 1) << "another program saved while the screen held the list";
    // The same save is tried again after the screen has closed. It also adds the other program's
    // row to the file, so it must run before the stored rows are compared with the expected ones.
    EXPECT_EQ(pel::testsupport::RunInChild(c.other_saves), 0) << "the list is let go when the screen closes";
    EXPECT_EQ(c.stored(), c.expected);
  }
}
