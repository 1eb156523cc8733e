// The settlement list's maintenance buttons and its import entry, on the
// screen opened from the main window: the settle flag of the current row
// only (its refund recomputed, or both refunds zero), a new taxpayer asked
// for by number with the reasons of a refusal, and "Import externích dat
// RZD" reading RZD.csv or Vendrimo's file into the open list; the form of
// the employees chosen on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/annualtax/forms/AnnualSettlementList.h"
#include "filings/annualtax/forms/AnnualSettlementMaintenance.h"
#include "base/app/AppContext.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "reports/annualtax/SettlementItems.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/editors/editor_test_support.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;
namespace rzd = ::pel::payrolldata::rzd;

// Builds a taxpayer with a request month and a personal number that is the id less 100, so 102 is
// found again as number 2. Byte 120 is the settle flag and byte 169 the request month. The
// advances are high enough against the income that a settled record has a refund above zero, which
// the settle flag test relies on.
pd::Type_RZD_obj Asked(std::int32_t id, const char* surname, bool settles) {
  pd::Type_RZD_obj r;
  r.Fields().set(rzd::ID_ZAM, id);
  r.Fields().set(rzd::OSCIS, id - 100);
  r.Fields().set(rzd::JMENO, "Jan");
  r.Fields().set(rzd::PRIJMENI, surname);
  r.Record()[120] = settles ? 1 : 0;
  r.Record()[169] = 2;
  r.Fields().set(rzd::PRIJEM, 400000);
  r.Fields().set(rzd::ZALOHY, 80000);
  return r;
}

// The buttons' dialogs the tests answer, on the current context.
void AnswerEntryChoicesWith(TChooseEntry chooser) {
  // Replaces the chooser on the current context, so it must run after SetUp has installed the
  // maintenance. The answer is the entry's position counted from 1: with "Zúčtovat" and
  // "Nezúčtovat" offered, 1 settles and 2 does not.
  base::CurrentAppContext().LayerOpeners<TAnnualSettlementFormOpeners>().choose_entry = std::move(chooser);
}
void ShowDocumentsWith(TShowDocuments viewer) {
  base::CurrentAppContext().LayerOpeners<TAnnualSettlementFormOpeners>().show_documents = std::move(viewer);
}

// Gives each test a company of three employees and a settlement file holding one unsettled record,
// 101. A test adds records with Save, presses the buttons inside Open and then checks the file
// through Stored, so what it verifies is what the screen wrote, not what it held in memory.
class AnnualSettlementButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    company.WriteParamFile();
    // Each employee serves a case of the new taxpayer test: 101 already has a settlement, 102 can
    // be added and has a birth number to carry over, 103 is cancelled and must be refused.
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adamec", .status = 1, .ppos = 1},
                             {.id = 102, .number = 2, .surname = "Bartoš", .status = 1, .ppos = 1,
                              .birth_number1 = "805512", .birth_number2 = "1234"},
                             {.id = 103, .number = 3, .surname = "Cibulka", .status = 1, .ppos = 1, .cancelled = 1}});
    const base::TParamSpust_obj& sp = base::StartParams();
    fs::create_directories(sp.GetTaxReconciliationDir());
    settlements = sp.GetTaxReconciliationDir() + "RZ25RD.DTA";
    // Openers left registered by an earlier test are dropped first, so that the list and the
    // panels are registered on an empty table.
    tableview::ClearTableFormOpeners();
    RegisterAnnualSettlementList();
    InstallAnnualSettlementMaintenance(base::CurrentAppContext());
    mainwindow::RegisterButtonFrames();
    // Tests that call Save again get their records in addition to this one; it stays the first row
    // and so the current one when the screen opens.
    Save({Asked(101, "Adamec", false)});
  }
  void TearDown() override {
    // The choosers and viewers set by a test capture its local variables by reference, so they
    // have to go before another test could call them.
    base::CurrentAppContext().ClearLayerOpeners();
    (void)reports::SetSortChooser({});
    tableview::ClearTableFormOpeners();
    // Parameters changed in memory, such as the documents path, are dropped here and do not reach
    // the next test.
    params::ResetCompanyParams();
  }
  // Appends to what the file already holds and does not look for duplicates: saving id 101 again
  // would leave two records of that id. A failed ASSERT ends only this helper, not the test that
  // called it.
  void Save(std::initializer_list<pd::Type_RZD_obj> records) {
    pd::TExtObjectListRZD list(2026);
    list.SetFileName(settlements);
    // A file that does not exist yet must also answer Loaded, because the test that removes the
    // file calls Save straight afterwards.
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const pd::Type_RZD_obj& r : records) {
      // The list owns its items, so each record is copied into one of its own and the caller's
      // stays untouched.
      auto item = std::make_unique<pd::Type_RZD_obj>();
      item->SetRecord(r.Record());
      list.Add(std::move(item));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  // Reads the file anew at each call. The records found in the list belong to it, so the returned
  // pointer has to be kept while they are used. The load is checked with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  std::unique_ptr<pd::TExtObjectListRZD> Stored() const {
    auto list = std::make_unique<pd::TExtObjectListRZD>(2026);
    list->SetFileName(settlements);
    EXPECT_EQ(list->Load(nullptr), core::LoadResult::Loaded);
    return list;
  }
  void Open(const std::function<void(TabRZDKovraRoluj&)>& during) {
    shown = false;
    // The menu command does not return until the screen is closed, so the work is queued
    // beforehand and runs from the screen's own event loop. If no screen came up, `shown` stays
    // false, which is why the tests assert it after Open.
    QTimer::singleShot(0, [&] {
      TabRZDKovraRoluj* s = AnnualSettlementListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      // An ASSERT failing inside `during` leaves only that function; the form is still closed
      // below and the menu command can return.
      if (during) during(*s);
      s->Form->close();
    });
    mainwindow::TMzdyForm window(mainwindow::MainWindowHooks());
    mainwindow::RunMenuCommand(window, 432);
  }
  // The click runs the button's whole action before returning, including the dialogs, so the
  // answers must be prepared beforehand. A disabled button ignores click() silently; the test then
  // notices only the missing effect.
  static void Click(TabRZDKovraRoluj& s, const char* name) {
    auto* b = s.Form->findChild<QPushButton*>(QString::fromUtf8(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }

  // Members are initialised in the order of declaration, so the application exists before the
  // company and before any widget.
  bool app_ = (static_cast<void>(qt_test_app()), true);
  editors::master::testing::EditorCompany company;
  std::string settlements;
  bool shown = false;
};

TEST_F(AnnualSettlementButtons, SettleFlagOfTheCurrentRowRecomputesItsRefund) {
  Save({Asked(102, "Bartoš", false)});
  std::vector<std::string> captions;
  int answer = 1;
  // `answer` is captured by reference, so changing it between two clicks changes what the same
  // chooser replies.
  AnswerEntryChoicesWith([&](const std::vector<std::string>& entries, const std::string& caption,
                             const std::string&) {
    captions.push_back(caption);
    EXPECT_EQ(entries, (std::vector<std::string>{"Zúčtovat", "Nezúčtovat"}));
    return answer;
  });
  std::int32_t refund = 0;
  std::string shown_flag, shown_refund;
  Open([&](TabRZDKovraRoluj& s) {
    Click(s, "BtVypocet");
    // Read while the screen is still open, which proves that the button itself saves and does not
    // wait for the closing.
    refund = Stored()->FindByKey(101)->TaxToRefund();
    const auto cell = [&](int item) {
      // Column 0 of the grid is its fixed one, hence the + 1; row 1 is the first row of data, here
      // employee 101.
      return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(std::to_string(item)) + 1, 1);
    };
    shown_flag = cell(9508);
    shown_refund = cell(9576);
    answer = 2;
    Click(s, "BtVypocet");
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(captions, (std::vector<std::string>{"Vybrané položky :", "Vybrané položky :"}));
  EXPECT_GT(refund, 0) << "the current row settles and has a request month";
  EXPECT_EQ(shown_flag, "1") << "the row is drawn again";
  EXPECT_EQ(shown_refund, std::to_string(refund));
  const auto list = Stored();
  EXPECT_EQ(reports::SettlementItemInteger(*list->FindByKey(101), 9508), 0);
  EXPECT_EQ(list->FindByKey(101)->TaxToRefund(), 0);
  EXPECT_EQ(list->FindByKey(101)->BonusStillToPay(), 0);
  EXPECT_EQ(reports::SettlementItemInteger(*list->FindByKey(102), 9508), 0) << "not the current row";
}

TEST_F(AnnualSettlementButtons, NewTaxpayerByNumberOrItsRefusal) {
  // One text is taken by each click, in this order: "abc" matches no number, 3 is cancelled, 1 is
  // already in the table, and " 2 " is accepted despite its spaces. Changing the order changes
  // which refusal comes when.
  company.host().queue_text(std::string("abc"));
  company.host().queue_text(std::string("3"));
  company.host().queue_text(std::string("1"));
  company.host().queue_text(std::string(" 2 "));
  int rows = 0;
  Open([&](TabRZDKovraRoluj& s) {
    for (int i = 0; i < 4; ++i) Click(s, "BtNovZam");
    rows = s.GetDataRowCount();
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(company.host().saw("Osobní číslo v datech nenalezno !!!"));
  EXPECT_TRUE(company.host().saw("Roční zúčtování nelze navázat na osobní číslo zrušeného zaměstnance !!!"));
  EXPECT_TRUE(company.host().saw("zaměstnanec s tímto osobním číslem již v tabulce ročního zúčtovaní existuje!!!"));
  ASSERT_EQ(company.host().text_requests().size(), 4U);
  EXPECT_EQ(company.host().text_requests()[0].caption, "Přidání nového zaměstnance do RZD");
  EXPECT_EQ(rows, 2) << "the grid shows the added taxpayer";
  const auto list = Stored();
  ASSERT_EQ(list->Count(), 2);
  const pd::Type_RZD_obj& added = *list->FindByPersonalNumber(2);
  EXPECT_EQ(added.EmployeeId(), 102);
  EXPECT_EQ(reports::SettlementItemText(added, 9577), "Bartoš");
  // The test typed only the number; the surname and both parts of the birth number come from the
  // employee master file.
  EXPECT_EQ(reports::SettlementItemText(added, 9581), "805512");
  EXPECT_EQ(reports::SettlementItemText(added, 9582), "1234");
}

TEST_F(AnnualSettlementButtons, ImportEntryReadsEitherFileIntoTheOpenList) {
  const std::string dir = base::StartParams().GetTaxReconciliationDir();
  // The birth number is left empty, so the row has to be matched by the personal number alone. Its
  // income of 300000 replaces the stored 400000.
  std::ofstream(dir + "RZD.csv", std::ios::binary) << "oscis;rc;prijem;dan;bonus\r\n1;;300000;45000;0\r\n";
  std::ofstream(dir + "ImportPayRZD.csv", std::ios::binary)
      << "\xEF\xBB\xBFOsobní číslo;Příjmení a jméno;Úhrn příjmů\r\n2;BARTOŠ Jan;1234\r\n";
  const core::TExtInfotext* rzd = nullptr;
  std::vector<std::string> protocol_rzd, protocol_vendrimo;
  std::string default_names;
  Open([&](TabRZDKovraRoluj& s) {
    auto* menu = s.Form->findChild<TImporttMenu3*>(QStringLiteral("TImporttMenu3"));
    ASSERT_NE(menu, nullptr) << "the form kind of the list carries the import entry";
    EXPECT_EQ(menu->ImportAction->text().toStdString(), "Import externích dat RZD");
    // Stands in for the file dialog and notes the name offered, which shows that each kind of
    // import proposes its own file.
    menu->FChooseFile = [&](const std::string&, const std::string& name) {
      default_names += name + ";";
      return dir + name;
    };
    bool vendrimo = false;
    menu->FVendrimo = [&] { return vendrimo; };
    company.host().queue_answer(platform::Answer::Yes);
    menu->ImportAction->trigger();
    rzd = menu->Protocol();
    ASSERT_NE(rzd, nullptr);
    // The lines are copied as text before the second import runs, so the check at the end does not
    // depend on what that import does to the protocol.
    for (const core::TInfoDruh& l : rzd->Lines()) protocol_rzd.push_back(l.Text);
    vendrimo = true;
    // The second import takes two answers, Yes and then No, where the first needed one.
    company.host().queue_answer(platform::Answer::Yes);
    company.host().queue_answer(platform::Answer::No);
    menu->ImportAction->trigger();
    for (const core::TInfoDruh& l : menu->Protocol()->Lines()) protocol_vendrimo.push_back(l.Text);
    EXPECT_EQ(s.GetDataRowCount(), 2) << "the taxpayer Vendrimo names was added";
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(default_names, "RZD.csv;ImportPayRZD.csv;");
  EXPECT_EQ(protocol_rzd.back(), "Zaměstnanec osobní číslo 1 načten.");
  EXPECT_EQ(protocol_vendrimo.back(), "Import ukončen");
  const auto list = Stored();
  // The second import must leave the first one's result alone: employee 1 keeps 300000 while
  // employee 2 arrives with 1234.
  EXPECT_EQ(list->FindByPersonalNumber(1)->Fields().i32(rzd::PRIJEM), 300000);
  ASSERT_NE(list->FindByPersonalNumber(2), nullptr);
  EXPECT_EQ(reports::SettlementItemInteger(*list->FindByPersonalNumber(2), 9552), 1234);
}

TEST_F(AnnualSettlementButtons, NotesOfAllRowsOrRefusedWithoutMarkedOnes) {
  pd::Type_RZD_obj noted = Asked(102, "Bartoš", false);
  noted.Fields().set(rzd::POZNAMKA, "Doloží potvrzení o úrocích");
  Save({noted});
  int answer = 1;
  AnswerEntryChoicesWith([&](const std::vector<std::string>& entries, const std::string& caption,
                             const std::string&) {
    EXPECT_EQ(caption, "Pro sestavu vybrat položky :");
    EXPECT_EQ(entries.size(), 4U);
    return answer;
  });
  std::vector<pel::testsupport::ReportPage> all, marked;
  Open([&](TabRZDKovraRoluj& s) {
    all = pel::testsupport::CapturePreviewPages([&] { Click(s, "BtPoznamky"); });
    // Nothing was marked on the screen, so the second entry selects no rows: a message appears and
    // no page is printed.
    answer = 2;
    marked = pel::testsupport::CapturePreviewPages([&] { Click(s, "BtPoznamky"); });
  });
  ASSERT_TRUE(shown);
  ASSERT_EQ(all.size(), 1U);
  EXPECT_TRUE(pel::testsupport::PageHas(all[0], "Doloží potvrzení o úrocích"));
  EXPECT_FALSE(pel::testsupport::PageHas(all[0], "Adamec")) << "a record without a note is not printed";
  EXPECT_TRUE(marked.empty());
  EXPECT_TRUE(company.host().saw("Pro sestavu nejsou vybrány položky"));
}

// Only the unsettled record from SetUp is present. The question is still asked, and the refusal
// comes after the choice, before any computed file is written.
TEST_F(AnnualSettlementButtons, ListWithoutASettledRowRefusesAndComputesNothing) {
  std::string caption;
  AnswerEntryChoicesWith([&](const std::vector<std::string>&, const std::string& c, const std::string&) {
    caption = c;
    return 1;
  });
  std::vector<pel::testsupport::ReportPage> pages;
  Open([&](TabRZDKovraRoluj& s) { pages = pel::testsupport::CapturePreviewPages([&] { Click(s, "Btseznam"); }); });
  ASSERT_TRUE(shown);
  EXPECT_EQ(caption, "Pro sestavu vybrat položky (tisk jen zúčtovaných):");
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(company.host().saw("Nelze provést - nemáte zadány žádné položky s povoleným zúčtováním"));
  EXPECT_FALSE(fs::exists(base::StartParams().GetTaxReconciliationDir() + "RZ25VRD.DTA"));
}

// Has one settled record, 102, beside the unsettled 101. The computed file must appear without a
// separate computation being started, and both prints leave out 101, so the form has one page.
TEST_F(AnnualSettlementButtons, ListAndFormComputeTheSettledRowsFirst) {
  Save({Asked(102, "Bartoš", true)});
  AnswerEntryChoicesWith([](const std::vector<std::string>&, const std::string&, const std::string&) { return 1; });
  (void)reports::SetSortChooser([](const std::vector<std::string>&, const std::string&, const std::string&) { return 1; });
  std::vector<pel::testsupport::ReportPage> list, form;
  Open([&](TabRZDKovraRoluj& s) {
    list = pel::testsupport::CapturePreviewPages([&] { Click(s, "Btseznam"); });
    form = pel::testsupport::CapturePreviewPages([&] { Click(s, "BtFormular"); });
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(fs::exists(base::StartParams().GetTaxReconciliationDir() + "RZ25VRD.DTA"));
  ASSERT_FALSE(list.empty());
  bool bartos = false, adamec = false;
  for (const auto& page : list) {
    bartos = bartos || pel::testsupport::PageHas(page, "Bartoš");
    adamec = adamec || pel::testsupport::PageHas(page, "Adamec");
  }
  EXPECT_TRUE(bartos);
  EXPECT_FALSE(adamec) << "a row that does not settle is not listed";
  EXPECT_EQ(form.size(), 1U);
}

TEST_F(AnnualSettlementButtons, FormPrintsTheEmployeesChosenOnTheScreen) {
  // Save only appends, so without removing the file the unsettled 101 from SetUp would stay beside
  // the settled one.
  fs::remove(settlements);
  Save({Asked(101, "Adamec", true), Asked(102, "Bartoš", true)});
  int answer = 1;
  AnswerEntryChoicesWith([&](const std::vector<std::string>&, const std::string&, const std::string&) { return answer; });
  std::vector<pel::testsupport::ReportPage> all, current;
  Open([&](TabRZDKovraRoluj& s) {
    auto* button = s.Form->findChild<QPushButton*>(QStringLiteral("BtFormular"));
    ASSERT_NE(button, nullptr);
    all = pel::testsupport::CapturePreviewPages([&] { QTest::mouseClick(button, Qt::LeftButton); });
    answer = 3;  // "Jen aktuální položku (řádek)": the first row on opening
    current = pel::testsupport::CapturePreviewPages([&] { QTest::mouseClick(button, Qt::LeftButton); });
  });
  ASSERT_TRUE(shown);
  // One page for each employee when all are chosen; the current row alone gives one page, that of
  // the first row.
  ASSERT_EQ(all.size(), 2U) << ::testing::PrintToString(all);
  ASSERT_EQ(current.size(), 1U) << ::testing::PrintToString(current);
  EXPECT_TRUE(pel::testsupport::PageHas(current[0], "Adamec")) << ::testing::PrintToString(current[0]);
  EXPECT_FALSE(pel::testsupport::PageHas(current[0], "Bartoš"));
}

// Both records get a sheet, the unsettled one too: two sheets share one page with the first entry
// and take two pages with the second.
TEST_F(AnnualSettlementButtons, BasisSheetsTwoOrOneToAPage) {
  Save({Asked(102, "Bartoš", true)});
  int answer = 1;
  std::vector<std::string> entries_seen;
  AnswerEntryChoicesWith([&](const std::vector<std::string>& entries, const std::string&, const std::string&) {
    entries_seen = entries;
    return answer;
  });
  std::vector<pel::testsupport::ReportPage> two, one;
  Open([&](TabRZDKovraRoluj& s) {
    two = pel::testsupport::CapturePreviewPages([&] { Click(s, "BtPodklady"); });
    answer = 2;
    one = pel::testsupport::CapturePreviewPages([&] { Click(s, "BtPodklady"); });
  });
  ASSERT_TRUE(shown);
  ASSERT_EQ(entries_seen.size(), 7U);
  EXPECT_EQ(entries_seen[6], "Zatržené ( 1 na stránku)");
  EXPECT_EQ(two.size(), 1U);
  EXPECT_EQ(one.size(), 2U);
}

TEST_F(AnnualSettlementButtons, DocumentsOpenTheEmployeesSettlementFolder) {
  // The path has no closing slash; the expected folders show that the separator is added when they
  // are put together.
  const std::string root = base::StartParams().GetTaxReconciliationDir() + "docs";
  std::vector<std::string> opened;
  ShowDocumentsWith([&](const std::string& folder, const std::string& top, const std::string& id_text,
                        const std::string& name, const std::string&) {
    opened = {folder, top, id_text, name};
  });
  Open([&](TabRZDKovraRoluj& s) {
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P329", ""));
    Click(s, "BtDokumenty");
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P329", root));
    Click(s, "BtDokumenty");
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(company.host().saw("Cesta pro dokumenty ( \\ ) nenalezena."));
  ASSERT_EQ(opened.size(), 4U);
  EXPECT_EQ(opened[0], root + "/101/RZD/");
  // The test never creates this folder, so its presence shows that the button made it, parents
  // included, before or while opening the viewer.
  EXPECT_TRUE(fs::is_directory(opened[0]));
  EXPECT_EQ(opened[1], root + "/101/");
  EXPECT_EQ(opened[2], " (IDZam:101)");
  EXPECT_EQ(opened[3], "Adamec Jan") << "surname first";
}

}  // namespace
}  // namespace pel::filings
