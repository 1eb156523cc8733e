// The attachment tab's own print and export on the case detail form of
// both generations, and the 2025 end section's export, opened from the
// case list of the window program: the print gives the pages of the form's
// case alone, the export runs the list's export menu for the current row
// and writes a file its receiver accepts, the refusals print and export
// nothing, and a failed export from the form or from the list is told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "core/codepages/code_pages.h"
#include "filings/cssz/registrations/export/OnzExportMenu.h"
#include "filings/cssz/registrations/forms/RegExportMenus.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "params/company/TParam.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "programs/wiring/tests/case_list_windows.h"
#include "records/layouts/dpnattachment.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "sickleave/screens/forms/NotificationList.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "sickleave/sections/EndNoticeSection.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "reportengine/definition/TakingReportHost.h"
#include "ui/tests/qt_test_app.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::programs {
namespace {

namespace cf = sickleave::caseform;
namespace d25 = sickleave::dpn25;
namespace d20 = sickleave::dpn;
namespace rx = filings::cssz::regexport;
namespace screens = sickleave::screens;

constexpr const char* kOwnCareNumberRefused =
    "Zadejte buď reálné Číslo rozhodnutí nebo v údaji \"Zahraniční/ošetřovné při uzavření\" vyberte ANO";

// A print's output as the preview would get it, written as a PDF.
struct PdfHost : reportengine::TTakingReportHost {
  std::string pdf;
  int pages = 0;
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    pages += r.output->PageCount();
    (void)r.output->WritePdf(pdf);
  }
};

std::string PdfPageText(const std::string& path, int page) {
  const auto text = testsupport::RunTool(
      {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), "-layout", path, "-"});
  EXPECT_EQ(text.exit_code, 0) << text.output;
  return text.output;
}

bool AnyPageHas(const std::vector<testsupport::ReportPage>& pages, const std::string& text) {
  for (const auto& page : pages)
    if (testsupport::PageHas(page, text)) return true;
  return false;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What both generations share: the company, the case list's places, the
// list's grid form with its export menu over a save dialog that answers
// the test's folder, and the runs of the menu's writer.
class CaseFormAttachmentOutputs : public test::CaseListCompanyTest {
 protected:
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P002", "1234567"));
    ASSERT_TRUE(p.SetItemByKey("P059", "111"));
    ASSERT_TRUE(p.SetItemByKey("P088", "9876543210"));
  }
  void SetUp() override {
    CaseListCompanyTest::SetUp();
    // The names and birth number the filings require of the person.
    period.NameEmployees({{11, "NOVÁK", "JAN"}});
    InstallScreens();
    tableview::TGridFrameFactory::Instance().Register("TExportMenu", [this](const tableview::TFrameRequest& r)
                                                                         -> QWidget* {
      if (r.form_kind != 24) return nullptr;
      rx::TOnzExportBindings b;
      b.ask_output_file = [this](std::string&, std::string& folder, const std::string&) {
        folder = root;
        return true;
      };
      b.today = [] { return std::string("291226"); };
      b.send_file = [](const std::string&) { return true; };
      b.kind_writer = [this](int kind, int code, core::TExtInfotext& protocol) {
        runs.push_back({kind, code});
        if (fail_export) throw std::runtime_error("disk full");
        return rx::CurrentSickLeaveScreenKindWriter()(kind, code, protocol);
      };
      return new filings::registrations::TExportMenu(r.form, r.form, std::move(b), r.form_kind);
    });
  }
  void TearDown() override {
    tableview::TGridFrameFactory::Instance().Unregister("TExportMenu");
    base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpeners25>() = {};
    base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>() = {};
    tableview::ClearTableFormOpeners();
    CaseListCompanyTest::TearDown();
  }

  // The form's own buttons of the tab (the tab's copies are hidden).
  static QPushButton* Button(QWidget& form, const char* name) {
    auto* box = form.findChild<QGroupBox*>("gb_PrilPN_aktivace");
    QPushButton* b = box != nullptr ? box->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  // The form's own button of the end section (the section's copies are
  // hidden), whether the tab shows it or not.
  static QPushButton* EndButton(QWidget& form, const char* name) {
    for (auto* b : form.findChildren<QPushButton*>(QString::fromLatin1(name))) {
      bool in_section = false;
      for (QObject* o = b->parent(); o != nullptr && !in_section; o = o->parent())
        in_section = qobject_cast<sickleave::sections::TEndNoticeSection*>(o) != nullptr;
      if (!in_section) return b;
    }
    ADD_FAILURE() << name;
    return nullptr;
  }
  // The list's own NEMPRI entry of the current row, as the clerk runs it
  // from the list: the kind it writes by tells the switch's state.
  static void RunListsCurrentRowEntry(QWidget& list_form,
                                      QAction* filings::registrations::TExportMenu::*entry =
                                          &filings::registrations::TExportMenu::MenXMLOznAktN) {
    filings::registrations::TExportMenu* menu = ExportMenuOf(&list_form);
    ASSERT_NE(menu, nullptr);
    (menu->*entry)->trigger();
  }
  // The case list opened, the detail form of case `id` on the tab the
  // list's action opens (8 the attachment, 7 the end) while `during` runs,
  // then both closed. `during` gets the form and the list's grid form.
  template <class Screen>
  void WithForm(Screen* (*screen_of)(), const std::function<void()>& show, int id,
                const std::function<void(QWidget& form, QWidget& list, Screen& s)>& during, int action = 8) {
    test::WithListWindow<Screen>(
        screen_of, show, id, [action](Screen& s) { s.ExecuteAction(action); },
        [&](QWidget& form, Screen& s) { during(form, *s.Form, s); }, shown);
  }
  std::string SaidLines() const { return dialogs->texts(); }

  struct Run {
    int kind, code;
    bool operator==(const Run&) const = default;
  };
  std::vector<Run> runs;
  bool fail_export = false;
};

// ---- the 2025 form ---------------------------------------------------------------------------

// Case 7: a sickness of employee 11 whose attachment is issued and would
// be filed; case 8: a long-term care of employee 12 with its attachment.
class CaseFormAttachmentOutputs25 : public CaseFormAttachmentOutputs {
 protected:
  void SetUp() override {
    CaseFormAttachmentOutputs::SetUp();
    places.notice_file = root + "MZ_DPN25.DTA";
    d25::Type_Dpn_obj start7 = d25::test::notice("PN0000000000000007", 1, "100", 7);
    start7.SetEmployeeId(11);
    start7.SetIncapacityFrom(d25::test::packed_date(10, 12, 2026));
    d25::Type_Dpn_obj a7 = d25::test::notice("PN0000000000000007", 4, "", 7);
    a7.SetEmployeeId(11);
    a7.SetIncapacityFrom(d25::test::packed_date(10, 12, 2026));
    for (const auto& [code, text] : std::vector<std::pair<int, std::string>>{
             {12466, "0"},         {12467, "01.02.2020"}, {12469, "1"},          {12520, "1"},
             {12521, "4"},         {12522, "8"},          {12538, "1"},          {12539, "19"},
             {12540, "123456789"}, {12541, "0100"},       {12553, "Jana"},       {12554, "Nováková"},
             {12555, "777111222"}, {12556, "jana@example.cz"}, {12558, "Praha"}, {12559, "15.12.2026"},
             {12609, "15.12.2026"}, {12472, "01.12.2025"}, {12475, "30.11.2026"}, {12492, "30000"},
             {12493, "31000"}, {12507, "2"}})
      ASSERT_TRUE(d25::SetNoticeItemByCode(a7, code, text)) << code;
    core::PutTypObdobi(&a7.RecordBuffer()[276 + 8], core::TYPOBDOBI{12, 2025});
    core::PutTypObdobi(&a7.RecordBuffer()[276 + 16], core::TYPOBDOBI{1, 2026});
    for (d25::Type_Dpn_obj* n : {&start7, &a7})
      for (const auto& [code, text] :
           std::vector<std::pair<int, std::string>>{{12614, "JAN"}, {12615, "NOVÁK"}, {12617, "8501011233"}})
        ASSERT_TRUE(d25::SetNoticeItemByCode(*n, code, text)) << code;
    d25::Type_Dpn_obj start8 = d25::test::notice("PN0000000000000008", 1, "300", 8, 0, 6);
    start8.SetEmployeeId(12);
    start8.SetIncapacityFrom(d25::test::packed_date(20, 11, 2026));
    d25::Type_Dpn_obj a8 = d25::test::notice("PN0000000000000008", 4, "", 8, 0, 6);
    a8.SetEmployeeId(12);
    a8.SetIncapacityFrom(d25::test::packed_date(20, 11, 2026));
    for (const auto& [code, text] :
         std::vector<std::pair<int, std::string>>{{12558, "Brno"}, {12559, "16.12.2026"}, {12609, "16.12.2026"}})
      ASSERT_TRUE(d25::SetNoticeItemByCode(a8, code, text)) << code;
    // The ends: case 7's employer's notice issued, the employee back at
    // work on the day after the incapacity; case 8's of the long-term care.
    d25::Type_Dpn_obj end7 = d25::test::notice("PN0000000000000007", 3, "200", 7);
    end7.SetEmployeeId(11);
    end7.SetIncapacityFrom(d25::test::packed_date(10, 12, 2026));
    for (const auto& [code, text] : std::vector<std::pair<int, std::string>>{
             {12614, "JAN"}, {12615, "NOVÁK"}, {12617, "8501011233"}, {12319, "22.12.2026"}, {12399, "1"},
             {12401, "28.12.2026"}, {12404, "1"}, {12406, "23.12.2026"}, {12407, "8"}, {12408, "0"},
             {12409, "0"}, {12413, "14.12.2026"}, {12425, "15.12.2026"}})
      ASSERT_TRUE(d25::SetNoticeItemByCode(end7, code, text)) << code;
    d25::Type_Dpn_obj end8 = d25::test::notice("PN0000000000000008", 3, "400", 8, 0, 6);
    end8.SetEmployeeId(12);
    end8.SetIncapacityFrom(d25::test::packed_date(20, 11, 2026));
    std::ofstream(places.notice_file, std::ios::binary)
        << d25::test::file_bytes({start7, a7, end7, start8, a8, end8});
    std::ofstream(root + "MZ_DPN25.LCK") << "";
  }
  void Form(int id, const std::function<void(QWidget&, QWidget&, screens::TDPNKovraRoluj&)>& during,
            int action = 8) {
    WithForm<screens::TDPNKovraRoluj>(
        &screens::SickLeaveCaseListScreen,
        [this] {
          tableview::TExtTableIndexFilter filter;
          screens::ShowSickLeaveCaseList("W195T", &filter, places);
          (void)screens::CloseSickLeaveCaseList();
        },
        id, during, action);
  }
};

// The print gives the official form's pages of the form's case alone (two
// for a sickness, three for a long-term care), as a PDF that reads back,
// and the list keeps its own choice of rows.
TEST_F(CaseFormAttachmentOutputs25, ThePrintGivesTheFormsPagesOfItsCaseAlone) {
  struct Row {
    int id, pages;
    const char* own;
    const char* other;
  } rows[] = {{7, 2, "PN0000000000000007", "PN0000000000000008"}, {8, 3, "PN0000000000000008", "PN0000000000000007"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    PdfHost host;
    int index_before = -1, index_after = -2;
    Form(r.id, [&](QWidget& form, QWidget&, screens::TDPNKovraRoluj& s) {
      index_before = s.Cases().PrectiIndexOL();
      reportengine::ScopedReportHost scope(&host);
      Button(form, "b_PPN_TiskFormulare")->click();
      index_after = s.Cases().PrectiIndexOL();
    });
    ASSERT_TRUE(shown) << SaidLines();
    EXPECT_EQ(index_after, index_before);
    ASSERT_EQ(host.pages, r.pages) << SaidLines();
    const std::string pdf = ::testing::TempDir() + "case_form_nempri.pdf";
    std::ofstream(pdf, std::ios::binary) << host.pdf;
    const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const std::string first = PdfPageText(pdf, 1);
    EXPECT_NE(first.find(r.own), std::string::npos) << first;
    EXPECT_EQ(first.find(r.other), std::string::npos) << first;
    EXPECT_NE(first.find("01234567"), std::string::npos) << first;
  }
  EXPECT_TRUE(runs.empty());
}

// The export runs the list's NEMPRI entry of the current row with the
// 2025 writers, the file passes the published schema, and the list's own
// entry writes by the older kind again afterwards.
TEST_F(CaseFormAttachmentOutputs25, TheExportFilesTheCaseByThe2025WritersForThisRunOnly) {
  Form(7, [&](QWidget& form, QWidget& list, screens::TDPNKovraRoluj&) {
    Button(form, "b_PPN_ExportXML")->click();
    RunListsCurrentRowEntry(list);
  });
  ASSERT_TRUE(shown) << SaidLines();
  EXPECT_EQ(runs, (std::vector<Run>{{rx::kExportNemPri25, 2}, {rx::kExportNemPri20, 2}}));
  const std::string bytes = FileText(root + "NEM_291226.XML");
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("sickleave/xml/tests/data/NEMPRI25.xsd"), bytes), "")
      << bytes;
  for (const char* part : {"<datovaVeta poradoveCislo=\"1\">", "<cisloRozhodnuti>PN0000000000000007<",
                           "<ucetCislo>123456789</ucetCislo>"})
    EXPECT_NE(bytes.find(part), std::string::npos) << part << "\n" << bytes;
  EXPECT_EQ(bytes.find("poradoveCislo=\"2\""), std::string::npos) << bytes;
}

// A failing export is told, leaves the form open and the menu's switch
// cleared: the list's own entry writes by the older kind.
TEST_F(CaseFormAttachmentOutputs25, AFailingExportIsToldAndClearsTheSwitch) {
  bool still_open = false;
  Form(7, [&](QWidget& form, QWidget& list, screens::TDPNKovraRoluj&) {
    fail_export = true;
    Button(form, "b_PPN_ExportXML")->click();
    still_open = QApplication::activeModalWidget() == &form;
    fail_export = false;
    RunListsCurrentRowEntry(list);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(still_open);
  EXPECT_TRUE(dialogs->saw("Chyba při exportu do XML: disk full")) << SaidLines();
  EXPECT_EQ(runs, (std::vector<Run>{{rx::kExportNemPri25, 2}, {rx::kExportNemPri20, 2}}));
}

// The end section's export runs the list's HUZPN entry of the current row
// with the 2025 writer: the file of the form's case alone passes the
// receiver's schema, and the list's own entry writes by the older kind
// again afterwards.
TEST_F(CaseFormAttachmentOutputs25, TheEndExportFilesTheCaseByThe2025WriterForThisRunOnly) {
  std::string bytes;
  Form(
      7,
      [&](QWidget& form, QWidget& list, screens::TDPNKovraRoluj&) {
        EndButton(form, "b_Ukonceni_ExportXML")->click();
        bytes = FileText(root + "HUZPN_291226.XML");
        RunListsCurrentRowEntry(list, &filings::registrations::TExportMenu::MenXMLOznAktU);
      },
      7);
  ASSERT_TRUE(shown) << SaidLines();
  EXPECT_EQ(runs, (std::vector<Run>{{rx::kExportHuzpn25, 2}, {rx::kExportHuzpn20, 2}}));
  const std::string text = core::ToUtf8(core::CodeTable::Windows1250, bytes);
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("sickleave/xml/tests/data/HZUPN20.xsd"), bytes), "")
      << text;
  for (const char* part : {"<FormularHZUPN poradoveCislo=\"1\">", "<cisloPotvrzeni>PN0000000000000007<",
                           "<datumVystaveni>2026-12-28<", "<datumNavratDoPrace>2026-12-23<",
                           "<pracovalOd>2026-12-14</pracovalOd><pracovalDo>2026-12-15<"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(text.find("PN0000000000000008"), std::string::npos) << text;
  EXPECT_EQ(text.find("poradoveCislo=\"2\""), std::string::npos) << text;
}

// A failing end export is told, leaves the form open and the menu's switch
// cleared; the same failure run from the list's own entry is told too and
// the list stays open.
TEST_F(CaseFormAttachmentOutputs25, AFailingEndExportIsToldAndClearsTheSwitch) {
  bool still_open = false, list_open = false;
  Form(
      7,
      [&](QWidget& form, QWidget& list, screens::TDPNKovraRoluj&) {
        fail_export = true;
        EndButton(form, "b_Ukonceni_ExportXML")->click();
        still_open = QApplication::activeModalWidget() == &form;
        RunListsCurrentRowEntry(list, &filings::registrations::TExportMenu::MenXMLOznAktU);
        list_open = list.isVisible();
      },
      7);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(still_open);
  EXPECT_TRUE(list_open);
  int told = 0;
  for (const auto& e : dialogs->entries())
    if (e.message.text == "Chyba při exportu do XML: disk full") ++told;
  EXPECT_EQ(told, 2) << SaidLines();
  EXPECT_EQ(runs, (std::vector<Run>{{rx::kExportHuzpn25, 2}, {rx::kExportHuzpn20, 2}}));
  EXPECT_FALSE(std::filesystem::exists(root + "HUZPN_291226.XML"));
}

// The end export refuses, in this order, another benefit than sickness, a
// notice without its issue date and unsaved changes; each refusal names
// itself and nothing is exported.
TEST_F(CaseFormAttachmentOutputs25, TheEndExportsGuardsRefuseAndExportNothing) {
  const auto clear_issue_date = [](QWidget& form) {
    auto* date = form.findChild<QLineEdit*>("de_HU_DatumVystaveni");
    ASSERT_NE(date, nullptr);
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Backspace);
  };
  const auto mark_corrective = [](QWidget& form) {
    auto* corrective = form.findChild<QCheckBox*>("chb_HU_OpravnePodani");
    ASSERT_NE(corrective, nullptr);
    corrective->click();
  };
  struct Row {
    int id;
    std::function<void(QWidget&)> edit;
    const char* refusal;
  } rows[] = {
      {8, nullptr,
       "Export do XML pro Hlášení zaměstnavatele o ukončení Neschopnosti je k dispozici pouze pro Nemocenskou"},
      {7, clear_issue_date, "Je nutné mít vyplněno Datum vystavení"},
      {7, mark_corrective, "Je nutné údaje uložit"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.refusal);
    dialogs->clear();
    Form(
        r.id,
        [&](QWidget& form, QWidget&, screens::TDPNKovraRoluj&) {
          if (r.edit) r.edit(form);
          EndButton(form, "b_Ukonceni_ExportXML")->click();
          // The close question keeps the case as it was.
          if (r.edit) dialogs->queue_answer(platform::Answer::No);
        },
        7);
    ASSERT_TRUE(shown) << SaidLines();
    EXPECT_TRUE(dialogs->saw(r.refusal)) << SaidLines();
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(std::filesystem::exists(root + "HUZPN_291226.XML"));
  }
}

// ---- the older form --------------------------------------------------------------------------

// Case 7: an older sickness of employee 11 with its issued attachment;
// case 9: a care of employee 12 still under the program's own decision
// number.
class CaseFormAttachmentOutputsOlder : public CaseFormAttachmentOutputs {
 protected:
  void SetUp() override {
    CaseFormAttachmentOutputs::SetUp();
    places.notice_file = root + "MZ_DPN.DTA";
    WriteCases(false);
  }
  // `care_abroad`: the care case's "Zahraniční" answered yes.
  void WriteCases(bool care_abroad) {
    std::vector<d20::Type_Dpn_obj> records;
    const auto add_case = [&records](const std::string& decision, std::int32_t id, std::int32_t employee,
                                     std::uint8_t benefit, bool abroad) {
      d20::Type_Dpn_obj start = d20::test::notice(decision, 1, std::to_string(100 + id), id, 0, benefit);
      start.SetEmployeeId(employee);
      start.SetIncapacityFrom(d20::test::packed_date(10, 12, 2026));
      d20::Type_Dpn_obj attachment = d20::test::notice(decision, 4, "", id, 0, benefit);
      attachment.SetEmployeeId(employee);
      attachment.SetIncapacityFrom(d20::test::packed_date(10, 12, 2026));
      core::PutTypObdobi(attachment.Fields().writable_bytes(sickleave::dpnattachment::CREATION_PERIOD).data(),
                         core::TYPOBDOBI{12, 2026});
      for (const auto& [code, text] : std::vector<std::pair<int, const char*>>{
               {11588, "01.02.2020"}, {11590, "1"}, {11638, "1"}, {11639, "4"}, {11640, "8"},
               {11656, "2"}, {11670, "Jana"}, {11671, "Nováková"}, {11672, "777111222"},
               {11673, "mzdy@pelmora.cz"}, {11675, "Brno"}, {11676, "20.12.2026"}, {11733, "20.12.2026"}})
        EXPECT_TRUE(d20::SetNoticeItemByCode(attachment, code, text)) << code;
      EXPECT_TRUE(d20::SetNoticeItemByCode(attachment, 11587, abroad ? "1" : "0"));
      records.push_back(start);
      records.push_back(attachment);
    };
    add_case("PN0000000000000007", 7, 11, 0, false);
    add_case("123456#0000000009", 9, 12, 2, care_abroad);
    std::ofstream(places.notice_file, std::ios::binary) << d20::test::file_bytes(records);
    std::ofstream(root + "MZ_DPN.LCK") << "";
  }
  void Form(int id, const std::function<void(QWidget&, QWidget&, screens::TDPNKovraRolujOlder&)>& during) {
    WithForm<screens::TDPNKovraRolujOlder>(
        &screens::OlderSickLeaveCaseListScreen,
        [this] {
          tableview::TExtTableIndexFilter filter;
          screens::ShowOlderSickLeaveCaseList("W195T", &filter, places);
          (void)screens::CloseOlderSickLeaveCaseList();
        },
        id, during);
  }
};

// The older form prints the older two-page attachment of its case and
// files it by the older writer, without the switch.
TEST_F(CaseFormAttachmentOutputsOlder, TheTabPrintsTwoPagesAndFilesByTheOlderWriter) {
  std::vector<testsupport::ReportPage> pages;
  Form(7, [&](QWidget& form, QWidget&, screens::TDPNKovraRolujOlder&) {
    pages = testsupport::CapturePreviewPages([&] { Button(form, "b_PPN_TiskFormulare")->click(); });
    Button(form, "b_PPN_ExportXML")->click();
  });
  ASSERT_TRUE(shown) << SaidLines();
  ASSERT_EQ(pages.size(), 2u) << SaidLines();
  EXPECT_TRUE(AnyPageHas(pages, "PN0000000000000007")) << SaidLines();
  EXPECT_FALSE(AnyPageHas(pages, "123456#0000000009"));
  EXPECT_EQ(runs, (std::vector<Run>{{rx::kExportNemPri20, 2}}));
  const std::string bytes = FileText(root + "NEM_291226.XML");
  const std::string text = core::ToUtf8(core::CodeTable::Windows1250, bytes);
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("sickleave/xml/tests/data/NEMPRI20.xsd"), bytes), "")
      << text;
  for (const char* part : {"<datovaVeta poradoveCislo=\"1\">", "<cisloPotvrzeni>PN0000000000000007<", "<druhDavky>NEM<"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// The older print gives the number of files the attachment can send, at
// the foot of its second page; without files the box stays blank.
TEST_F(CaseFormAttachmentOutputsOlder, ThePrintCountsTheFilesTheAttachmentSends) {
  // The paths are short enough for the attachment's path field.
  const std::string stem = "/tmp/pel" + std::to_string(::getpid());
  const std::vector<std::string> files{stem + "a.pdf", stem + "b.pdf"};
  for (const std::string& f : files) std::ofstream(f) << "PDF";
  const std::string original = FileText(places.notice_file);
  for (const bool attached : {false, true}) {
    SCOPED_TRACE(attached);
    d20::Type_Dpn_obj start = d20::test::image_of(original, 0);
    d20::Type_Dpn_obj attachment = d20::test::image_of(original, 1);
    for (std::size_t i = 0; attached && i < files.size(); ++i)
      EXPECT_TRUE(d20::SetNoticeItemByCode(attachment, 11706 + static_cast<int>(i), files[i]));
    std::ofstream(places.notice_file, std::ios::binary | std::ios::trunc)
        << d20::test::file_bytes({start, attachment, d20::test::image_of(original, 2), d20::test::image_of(original, 3)});
    std::vector<testsupport::ReportPage> pages;
    Form(7, [&](QWidget& form, QWidget&, screens::TDPNKovraRolujOlder&) {
      pages = testsupport::CapturePreviewPages([&] { Button(form, "b_PPN_TiskFormulare")->click(); });
    });
    ASSERT_TRUE(shown) << SaidLines();
    ASSERT_EQ(pages.size(), 2u) << SaidLines();
    std::string last;
    for (const std::string& line : pages[1])
      if (!core::TrimSpaces(line).empty()) last = core::TrimSpaces(line);
    EXPECT_EQ(last, attached ? "2" : "Brno                     20.12.2026");
  }
  for (const std::string& f : files) std::filesystem::remove(f);
}

// A care case under the program's own decision number is refused before
// anything is printed or exported, until "Zahraniční" is answered yes.
TEST_F(CaseFormAttachmentOutputsOlder, AnOwnCareNumberWithoutTheAbroadAnswerIsRefused) {
  std::vector<testsupport::ReportPage> refused_pages;
  Form(9, [&](QWidget& form, QWidget&, screens::TDPNKovraRolujOlder&) {
    refused_pages = testsupport::CapturePreviewPages([&] { Button(form, "b_PPN_TiskFormulare")->click(); });
    Button(form, "b_PPN_ExportXML")->click();
  });
  ASSERT_TRUE(shown) << SaidLines();
  EXPECT_TRUE(refused_pages.empty());
  EXPECT_TRUE(runs.empty());
  EXPECT_FALSE(std::filesystem::exists(root + "NEM_291226.XML"));
  int refusals = 0;
  for (const auto& e : dialogs->entries())
    if (e.message.text == kOwnCareNumberRefused) ++refusals;
  EXPECT_EQ(refusals, 2) << SaidLines();

  WriteCases(true);
  std::vector<testsupport::ReportPage> pages;
  Form(9, [&](QWidget& form, QWidget&, screens::TDPNKovraRolujOlder&) {
    pages = testsupport::CapturePreviewPages([&] { Button(form, "b_PPN_TiskFormulare")->click(); });
  });
  ASSERT_TRUE(shown) << SaidLines();
  EXPECT_EQ(pages.size(), 2u) << SaidLines();
}

}  // namespace
}  // namespace pel::programs
