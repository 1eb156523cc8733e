/*
 * Tests the listing of constant deductions in two ways. The first fixture builds employees,
 * deduction kinds, wage items and payees in memory, has the view turn them into lines, which map a
 * column key to its text, and compares cells or rendered pages. The second runs report 157 by its
 * number over period files on disk and steers it through replaceable dialog and chooser callbacks.
 * Those callbacks, like the registered report units, outlive a test and are put back afterwards.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reports/frame/ReportUnits.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/wages/U_S_VypS.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
namespace kmen = master::kmen;
namespace sr = master::sr_row;

// One deduction of an employee. The slot counts from 0 and is printed as slot + 1; order 0 marks a
// row that the default listing leaves out.
struct ConstantDeductionsSlot {
  int slot, order, kind, creditor, output, payee, rate, balance;
  const char* document;
};

// The personal number is 100 + id, so id 1 is printed as 101. Only the slots named in rows are
// written; the others keep what a new record holds.
std::unique_ptr<master::Type_Kmen_obj> MakeEmployeeConstantDeductions(int id, const char* surname, const std::vector<ConstantDeductionsSlot>& rows) {
  auto k = std::make_unique<master::Type_Kmen_obj>();
  k->m().set_i32(kmen::ID_ZAM, id);
  k->m().set_i32(kmen::OSCIS, 100 + id);
  k->m().set_text(kmen::PRIJMENI, surname);
  k->m().set_text(kmen::KRESTNI, "Jan");
  for (const auto& s : rows) {
    const auto f = [&](const auto& field) { return master::Member(kmen::SR, s.slot, field); };
    // The casts follow the width of each field: order, kind and output have to fit 8 bits and the
    // creditor a signed 16, or the test value is cut.
    k->m().set_u8(f(sr::CISLORADKU), static_cast<std::uint8_t>(s.slot + 1));
    k->m().set_u8(f(sr::PORADI), static_cast<std::uint8_t>(s.order));
    k->m().set_u8(f(sr::DRUH), static_cast<std::uint8_t>(s.kind));
    k->m().set_i16(f(sr::PRIJEMCE), static_cast<std::int16_t>(s.creditor));
    k->m().set_u8(f(sr::ZAPIS), static_cast<std::uint8_t>(s.output));
    k->m().set_i32(f(sr::PENUSTAV), s.payee);
    k->m().set_i32(f(sr::SAZBA), s.rate);
    k->m().set_i32(f(sr::ZUSTATEK), s.balance);
    k->m().set_text(f(sr::CISDOKL), s.document);
  }
  return k;
}

class ConstantDeductions : public testsupport::ReportCompanyTest {
 protected:
  // Takes the period text from the company's parameters, so the page heading is compared with that
  // source instead of a fixed date.
  void CompanyItems(params::TParam& p) override {
    period_text = p.GetPeriodText();
  }
  void TearDown() override {
    (void)reports::SetConstantDeductionsDialog({});
    testsupport::ReportCompanyTest::TearDown();
  }

  // Novák: two deductions and one without an order; Svoboda: none;
  // Dvořák: a deduction linked to his employer's contribution 85.
  std::unique_ptr<reports::TVypisSrzTableIndexFilter> Company() {
    auto view = std::make_unique<reports::TVypisSrzTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // In slot order 1, 4, 7 these rows have the orders 1, 2, 0, so sorting by slot and sorting by
    // order give different results.
    view->EOLKmen->Add(MakeEmployeeConstantDeductions(1, "Novák", {{4, 2, 30, 12, 1, 3, 1500, 20000, "Exekuce 12/2025"},
                                                 {1, 1, 40, 7, 2, 0, 300, 0, ""},
                                                 {7, 0, 30, 12, 1, 3, 900, 0, "zrušená"}}));
    view->EOLKmen->Add(MakeEmployeeConstantDeductions(2, "Svoboda", {}));
    auto dvorak = MakeEmployeeConstantDeductions(3, "Dvořák", {{0, 1, 17, 0, 0, 0, 500, 0, ""}});
    // The number 85 stands only in this PP row and in the wage item list below, not in the
    // deduction row, so the printed link cannot be read from the deduction itself.
    dvorak->m().set_u8(master::Member(kmen::PP, kmen::PP.first, master::pp_row::DRUH), 85);
    dvorak->m().set_u8(master::Member(kmen::PP, kmen::PP.first, master::pp_row::TYPSAZ), 1);
    dvorak->m().set_i32(master::Member(kmen::PP, kmen::PP.first, master::pp_row::SAZBA), 250);
    view->EOLKmen->Add(std::move(dvorak));
    view->EOLUcSraz = std::make_unique<payrolldata::TExtObjectListUcSraz>(nullptr, 0);
    for (int kind : {17, 30, 40}) {
      payrolldata::TWVetaUcSraz record{};
      record[0] = static_cast<std::uint8_t>(kind);
      view->EOLUcSraz->Add(std::make_unique<payrolldata::Type_UcSraz_obj>(nullptr, record, ""));
    }
    view->EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
    auto contribution = std::make_unique<payrolldata::Type_NazMPol_obj>();
    contribution->SetNumber(85);
    view->EOLNazMPol->Add(std::move(contribution));
    payers = std::make_unique<payrolldata::TExtObjectListBankPrik>();
    view->EOLBankPrij = std::make_unique<payrolldata::TExtObjectListBankPrij>(payers.get(), false);
    auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(payers.get());
    // Code 3 is the payee of Novák's order-2 deduction. Bank code 800 and constant symbol 558 are
    // printed padded to four digits, as 0800 and 0558.
    payee->SetRecipientCode(3);
    payee->SetAccount("123456789");
    payee->SetBankCode(800);
    payee->SetConstantSymbol(558);
    payee->SetVariableSymbol("4455");
    view->EOLBankPrij->Add(std::move(payee));
    return view;
  }

  std::string period_text;
  // Kept in the fixture because the bank list and its payees are given its address; the view in a
  // test is a local and is destroyed first.
  std::unique_ptr<payrolldata::TExtObjectListBankPrik> payers;
};

// A key missing from the line gives a marker text, which keeps it apart from a column that is
// there but blank and holds a single space.
std::string ConstantDeductionsCell(const reports::TVypisSrzLine& line, const char* key) {
  const auto at = line.find(key);
  return at == line.end() ? "<none>" : at->second;
}

}  // namespace

TEST_F(ConstantDeductions, LinesOfEachEmployeeFollowTheFilterAndTheOrder) {
  auto view = Company();
  reports::TKonstSrazParams all;
  view->BuildLines(all, false, -1);
  const auto& lines = view->Lines();
  struct Row {
    const char *oc, *number, *slot, *order, *kind, *creditor, *rate, *payee, *account, *kons, *vars, *document;
  };
  // Novák's order-0 row is left out; Svoboda has no line; Dvořák's kind 17
  // points to the contribution item instead of an account, without an
  // "MP" line.
  const Row expected[] = {
      {"101", "101", "2", "1", "40", "7", "300", "0", " ", " ", " ", " "},
      {"101", " ", "5", "2", "30", "12", "1500", "3", "123456789/0800", "0558", "4455", "Exekuce 12/2025"},
      {"103", "103", "1", "1", "17", "0", "500", " ", "Odkaz Mp 85", " ", " ", " "},
  };
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& l = lines[i];
    const auto& e = expected[i];
    // _OC repeats the personal number on each line, while Y1a and the name appear only on the
    // employee's first: Novák's second line has 101 in one and a space in the other.
    EXPECT_EQ(ConstantDeductionsCell(l, "_OC"), e.oc);
    EXPECT_EQ(ConstantDeductionsCell(l, "Y1a"), e.number);
    EXPECT_EQ(ConstantDeductionsCell(l, "CisloRadku"), e.slot);
    EXPECT_EQ(ConstantDeductionsCell(l, "Poradi"), e.order);
    EXPECT_EQ(ConstantDeductionsCell(l, "DruhS"), e.kind);
    EXPECT_EQ(ConstantDeductionsCell(l, "Veritel"), e.creditor);
    EXPECT_EQ(ConstantDeductionsCell(l, "Sazba"), e.rate);
    EXPECT_EQ(ConstantDeductionsCell(l, "PjKod"), e.payee);
    EXPECT_EQ(ConstantDeductionsCell(l, "Pj_Uc"), e.account);
    EXPECT_EQ(ConstantDeductionsCell(l, "KonS"), e.kons);
    EXPECT_EQ(ConstantDeductionsCell(l, "VarS"), e.vars);
    EXPECT_EQ(ConstantDeductionsCell(l, "CisDokl"), e.document);
    EXPECT_EQ(ConstantDeductionsCell(l, "Poznamka"), "<none>") << "line mode 3 has no note";
  }
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "JmenoTituly"), "Novák Jan");
  EXPECT_EQ(ConstantDeductionsCell(lines[1], "JmenoTituly"), " ");

  // A single employee's listing starts at order 0 and goes by slot line:
  // the row of order 0 in slot 8 shows, last.
  reports::TKonstSrazParams single;
  single.order_from = 0;
  single.line_mode = 4;
  const auto novak = view->EmployeeLines(*view->EOLKmen->RecordAt(0), single, true);
  // By slot the rows come as 1, 4, 7, which are the orders 1, 2, 0; sorted by order the 0 would
  // have been first.
  ASSERT_EQ(novak.size(), 3u);
  EXPECT_EQ(ConstantDeductionsCell(novak[0], "CisloRadku"), "2");
  EXPECT_EQ(ConstantDeductionsCell(novak[2], "Poradi"), "0");
  EXPECT_EQ(ConstantDeductionsCell(novak[2], "CisDokl"), "zrušená");
  EXPECT_EQ(ConstantDeductionsCell(novak[2], "Poznamka"), " ");

  // The ranges are inclusive: kind 30 and creditor 12 alone.
  reports::TKonstSrazParams narrow;
  // Novák has two rows of kind 30 and creditor 12, but the one with rate 900 has order 0 and still
  // falls outside the default order range, which leaves only 1500.
  narrow.kind_from = narrow.kind_to = 30;
  narrow.creditor_from = narrow.creditor_to = 12;
  // Replaces the earlier lines instead of adding to them, so the reference taken above no longer
  // shows the first listing.
  view->BuildLines(narrow, false, -1);
  ASSERT_EQ(view->Lines().size(), 1u);
  EXPECT_EQ(ConstantDeductionsCell(view->Lines()[0], "Sazba"), "1500");
}

// A pension deduction linked to its wage item 89 and to a fund of two
// payees: the deduction line goes to the first payee, the employer's
// contribution line "MP" to the second.
TEST_F(ConstantDeductions, APensionDeductionPrintsItsFundsTwoPayees) {
  auto view = Company();
  payrolldata::TWVetaUcSraz pension{};
  pension[0] = 24;
  view->EOLUcSraz->Add(std::make_unique<payrolldata::Type_UcSraz_obj>(nullptr, pension, ""));
  auto item = std::make_unique<payrolldata::Type_NazMPol_obj>();
  item->SetNumber(89);
  view->EOLNazMPol->Add(std::move(item));
  for (const int code : {61, 62}) {
    auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(payers.get());
    payee->SetRecipientCode(code);
    payee->SetAccount(code == 61 ? "1111" : "2222");
    payee->SetBankCode(100);
    view->EOLBankPrij->Add(std::move(payee));
  }
  view->EOLSpolFond = std::make_unique<payrolldata::TExtObjectListSpolFond>(view->EOLBankPrij.get(), nullptr, nullptr);
  payrolldata::TWVetaSpolFond fund{};
  // Matches the creditor number 44 in the deduction row below; that row's own payee is 0, so the
  // two payees have to come from the fund.
  fund.KodF = 44;
  fund.Payee1 = view->EOLBankPrij->FindByRecipientCode(61);
  fund.Payee2 = view->EOLBankPrij->FindByRecipientCode(62);
  view->EOLSpolFond->Add(
      std::make_unique<payrolldata::Type_SpolFond_obj>(view->EOLBankPrij.get(), fund, nullptr, nullptr));
  // This employee is never added to the view's master list; EmployeeLines works on the record it
  // is handed.
  auto e = MakeEmployeeConstantDeductions(4, "Malá", {{0, 1, 24, 44, 0, 0, 1000, 0, "Smlouva 9"}});
  e->m().set_u8(master::Member(kmen::PP, kmen::PP.first, master::pp_row::DRUH), 89);
  e->m().set_u8(master::Member(kmen::PP, kmen::PP.first, master::pp_row::TYPSAZ), 1);
  e->m().set_i32(master::Member(kmen::PP, kmen::PP.first, master::pp_row::SAZBA), 500);
  const auto lines = view->EmployeeLines(*e, {}, false);
  ASSERT_EQ(lines.size(), 2u);
  // The Bankrot column carries more than bankruptcies: it reads Fondy here, for a deduction paid
  // through a fund.
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "Bankrot"), "Fondy");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "PjKod"), "61");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "Pj_Uc"), "1111/0100");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "VarS"), "dle fondu");
  // The contribution line has MP in place of the order and wage item 89 in place of the kind; its
  // document number is the one given in the deduction row.
  EXPECT_EQ(ConstantDeductionsCell(lines[1], "Poradi"), "MP");
  EXPECT_EQ(ConstantDeductionsCell(lines[1], "DruhS"), "89");
  EXPECT_EQ(ConstantDeductionsCell(lines[1], "PjKod"), "62");
  EXPECT_EQ(ConstantDeductionsCell(lines[1], "Pj_Uc"), "2222/0100");
  EXPECT_EQ(ConstantDeductionsCell(lines[1], "SpecS"), "dle fondu");
  EXPECT_EQ(ConstantDeductionsCell(lines[1], "CisDokl"), "Smlouva 9");
  EXPECT_EQ(ConstantDeductionsCell(lines[1], "Y1a"), " ");
}

TEST_F(ConstantDeductions, ABankruptcyComesFirstWithTheEmployeesName) {
  auto view = Company();
  auto* novak = view->EOLKmen->RecordAt(0);
  const auto b = [](const auto& field) { return master::Member(kmen::BANKROT, 0, field); };
  novak->m().set_i32(b(master::bankrot::DLUH), 250000);
  novak->m().set_i32(b(master::bankrot::PENUSTAV), 3);
  // The arguments are day, month, year: 5, 1, 2026 is printed as 05.01.2026.
  novak->m().set_date(b(master::bankrot::ZACATEK), core::PackDate(5, 1, 2026));
  novak->m().set_text(b(master::bankrot::CISDOKL), "KSBR 1 INS 7/2025");
  const auto lines = view->EmployeeLines(*novak, {}, false);
  // The bankruptcy plus Novák's two deductions with an order; the order-0 row stays out here too.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "Poradi"), "!!");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "DruhS"), "25");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "Bankrot"), "Bankrot");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "Zustatek"), "250000");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "DatumDoruceni"), "05.01.2026");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "Pj_Uc"), "123456789/0800");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "CisDokl"), "KSBR 1 INS 7/2025");
  EXPECT_EQ(ConstantDeductionsCell(lines[0], "Y1a"), "101");
  // The bankruptcy line has taken the number, so the first deduction is now a following line and
  // leaves it blank.
  EXPECT_EQ(ConstantDeductionsCell(lines[1], "Y1a"), " ");
}

TEST_F(ConstantDeductions, PagesCarryTheHeaderAndEachLineMode) {
  for (const int mode : {2, 3, 4}) {
    SCOPED_TRACE(mode);
    // A new view for each mode, because Company also replaces the shared payers; the view of the
    // previous mode is gone by then.
    auto view = Company();
    reports::TKonstSrazParams p;
    // The mode goes in three times, to the lines, the layout and the job, and has to be the same
    // in each: the lines decide which keys exist, the layout is built to show them.
    p.line_mode = static_cast<std::uint8_t>(mode);
    view->BuildLines(p, false, -1);
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(
        [mode](std::ostream& out) { reports::BuildConstantDeductionsLayout(out, mode); }, *view);
    job->SetOutputFile(period.data_dir() + "vypis.pts");
    reports::PrepareConstantDeductionsJob(*job, *view, mode);
    std::vector<std::string> columns;
    for (int c = 0; c < job->ColumnCount(); ++c) columns.push_back(job->ColumnName(c));
    // Mode 3 has two columns more than mode 2, and mode 4 one more again; the document number
    // shows from mode 3 on, the note only in mode 4.
    EXPECT_EQ(columns.size(), mode == 2 ? 19u : mode == 3 ? 21u : 22u);
    const auto pages = testsupport::RenderReportPages(*job);
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(dialogs->entries().size());
    EXPECT_TRUE(PageHas(pages[0], "Zkušební firma s.r.o."));
    EXPECT_TRUE(PageHas(pages[0], "Výpis údajů konstantních srážek za období " + period_text));
    EXPECT_TRUE(PageHas(pages[0], "Novák Jan"));
    EXPECT_TRUE(PageHas(pages[0], "Odkaz Mp 85"));
    EXPECT_FALSE(PageHas(pages[0], "Svoboda"));
    EXPECT_EQ(PageHas(pages[0], "Exekuce 12/2025"), mode >= 3);
    EXPECT_EQ(PageHas(pages[0], "Poznámka"), mode == 4);
  }
}

namespace {

class ConstantDeductionsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    reportengine::ResetPageSettings();
  }
  // The dialog callback can hold references to locals of the test, so it is removed here even when
  // an assertion ended the test early; the rest is shared state that the next test must not
  // inherit.
  void TearDown() override {
    (void)reports::SetConstantDeductionsDialog({});
    reportengine::dispatch::ClearReportUnits();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

}  // namespace

// The number runs through the dispatcher over the whole master file: the
// dialog is asked for all employees; cancelled, nothing is built or said;
// a company without deductions gets the report frame's no-data message.
TEST_F(ConstantDeductionsRun, NumberAsksForAllEmployeesAndFreesItsJob) {
  samples::RunFixture run;
  samples::RunEmployee e;
  e.id = e.personal_number = 101;
  e.name_key = "ZAMESTNANEC";
  // The only employee is given no deductions, which is what leads to the no-data message once the
  // dialog is confirmed.
  run.write_period_files({e});
  base::StartParams().EnsureParamLockFile();
  reports::RegisterReportUnits();
  std::vector<bool> asked;
  // Read by the callback on each call, so flipping it turns the same dialog from cancelled into
  // confirmed.
  bool cancel = true;
  (void)reports::SetConstantDeductionsDialog([&](const reports::TKonstSrazDialogInput& in) -> std::optional<reports::TKonstSrazParams> {
    asked.push_back(in.single_employee);
    if (cancel) return std::nullopt;
    return reports::TKonstSrazParams{};
  });
  // Starts at -1 so that a 0 afterwards proves the run has set it.
  int shown = -1;
  EXPECT_TRUE(testsupport::RunReportPages(157, &shown).empty());
  EXPECT_EQ(shown, 0);
  // The fixture's company has no fund and bank code lists: their own
  // notices are all that is said.
  const auto said = [&] {
    // Gives the messages since the last call and then clears the record, so each check sees one
    // run alone.
    std::vector<std::string> texts;
    for (const auto& m : dialogs->entries())
      if (m.message.text.find("neexistuje") == std::string::npos) texts.push_back(m.message.text);
    dialogs->clear();
    return texts;
  };
  EXPECT_EQ(said(), std::vector<std::string>{});
  cancel = false;
  EXPECT_TRUE(testsupport::RunReportPages(157, &shown).empty());
  EXPECT_EQ(asked, (std::vector<bool>{false, false}));
  const auto texts = said();
  ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
  EXPECT_NE(texts[0].find("Pro sestavu nejsou data"), std::string::npos) << texts[0];
  // The employees are gone through under their own progress window, closed after.
  const auto& captions = dialogs->progress_captions();
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Plnění konst. srážek zam."), captions.end())
      << ::testing::PrintToString(captions);
  EXPECT_EQ(dialogs->open_progress_bars(), 0);

  // "OK, vybraným zam.": the selection list decides; closed without a
  // choice, nothing is built or said.
  int chooser_calls = 0;
  bool choose = false;
  // The old chooser is kept to be put back at the end, since this one refers to locals of the
  // test.
  const auto previous = reports::SetEmployeeChooser(
      [&](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice& choice, int& list) {
        ++chooser_calls;
        EXPECT_EQ(choice.table_code, "W14T");
        EXPECT_EQ(choice.key_column, "Y1e");
        if (!choose) return false;
        // Confirms the selection with nobody in it: true lets the run go on, and list is set to an
        // index list without entries.
        list = view.EOLKmen->CreateEmptyIndexList();
        return true;
      });
  (void)reports::SetConstantDeductionsDialog([](const reports::TKonstSrazDialogInput&) {
    reports::TKonstSrazParams p;
    // With this flag set the run goes on to the employee chooser after the dialog.
    p.selected_employees = true;
    return std::optional<reports::TKonstSrazParams>(p);
  });
  EXPECT_TRUE(testsupport::RunReportPages(157, &shown).empty());
  EXPECT_EQ(said(), std::vector<std::string>{});
  choose = true;
  EXPECT_TRUE(testsupport::RunReportPages(157, &shown).empty());
  const auto none = said();
  ASSERT_EQ(none.size(), 1u) << "an empty choice has no lines";
  EXPECT_NE(none[0].find("Pro sestavu nejsou data"), std::string::npos);
  EXPECT_EQ(chooser_calls, 2);
  (void)reports::SetEmployeeChooser(previous);
}
