// The end tab of the older detail form: the employer's end report over the
// older end notice, saved with the case, printed on the end-notice form and
// exported through the case list's export menu in the older layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "filings/cssz/registrations/export/OnzExportMenu.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "base/files/tests/file_test_support.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "programs/wiring/tests/case_list_windows.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "sickleave/screens/forms/NotificationList.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "sickleave/screens/forms/tests/case_list_places.h"
#include "sickleave/sections/EndNoticeSection.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::programs {
namespace {

namespace cf = sickleave::caseform;
namespace dpn = sickleave::dpn;
namespace screens = sickleave::screens;

std::string OlderEndItem(const dpn::Type_Dpn_obj& r, int code) {
  std::string text;
  double value = 0;
  return dpn::NoticeItemByCode(r, code, text, value) ? text : "<none>";
}

// An older case of one benefit kind with its start, its end (the employer's
// report issued on 20.01.2026) and, for a sickness, an attachment paid in
// cash.
class OlderCaseFormEnd : public base::test::FileLayerTest {
 protected:
  void MakeCase(int kind) {
    (void)qt_test_app();
    employees_ = std::make_unique<sickleave::EmployeeIndex>(std::vector<sickleave::EmployeeIdentity>{});
    const auto benefit = static_cast<std::uint8_t>(kind);
    start_ = dpn::test::notice("987654321", sickleave::kKindStart, "100", 3, 0, benefit);
    start_.SetRecordNumber(0);
    end_ = dpn::test::notice("987654321", sickleave::kKindEnd, "101", 3, dpn::test::packed_date(14, 1, 2026), benefit);
    end_.SetRecordNumber(1);
    for (const auto& [code, text] : {std::pair<int, const char*>{11551, "A"}, {11553, "20.01.2026"},
                                     {11556, "1"}, {11558, "15.01.2026"}})
      ASSERT_TRUE(dpn::SetNoticeItemByCode(end_, code, text)) << code;
    c_.start = &start_;
    c_.end = &end_;
  }
  std::unique_ptr<cf::TF_KonkrDpnInfo> Open() {
    cf::OlderCaseFormServices s = OlderCaseFormParts(c_);
    s.write_notice = [this](const dpn::Type_Dpn_obj& r) {
      written_.push_back(r.GetRecordNumber());
      return true;
    };
    s.lock_notices = [](const std::vector<std::int32_t>&) { return true; };
    s.unlock_notices = [] {};
    return std::make_unique<cf::TF_KonkrDpnInfo>(nullptr, c_, nullptr, employees_.get(), std::move(s));
  }
  static QLineEdit* Edit(QWidget& w, const char* name) {
    auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(e, nullptr) << name;
    return e;
  }
  static void Retype(QLineEdit* e, const char* text) {
    e->setText(QString::fromLatin1(text));
    emit e->textEdited(e->text());
  }

  dpn::Type_Dpn_obj start_, end_;
  dpn::Type_Neschopenka_obj c_;
  std::unique_ptr<sickleave::EmployeeIndex> employees_;
  std::vector<std::int32_t> written_;
};

// Whatever the benefit kind, the report typed on the tab is saved into the
// older end notice and shown again from what the notice file keeps; the
// tab shows the report and its actions for a sickness only.
TEST_F(OlderCaseFormEnd, TheReportIsSavedForEveryKindAndShownForASicknessOnly) {
  for (const int kind : {0, 2}) {
    SCOPED_TRACE(kind);
    written_.clear();
    MakeCase(kind);
    auto form = Open();
    auto* section = form->findChild<sickleave::sections::TEndNoticeSection*>();
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->Older());
    EXPECT_EQ(section->parentWidget(), form->EndSectionPage());
    QWidget* tab = form->findChild<QTabWidget*>("PageControl1")->widget(cf::kPageEnd);
    EXPECT_EQ(form->EndSectionPage()->parentWidget()->isVisibleTo(tab), kind == 0);
    auto* buttons = form->findChild<QWidget*>("b_Ukonceni_TiskFormulare")->parentWidget();
    EXPECT_EQ(buttons->isVisibleTo(tab), kind == 0);
    EXPECT_EQ(Edit(*section, "de_HU_DatumVystaveni")->text(), "20.01.2026");

    Retype(Edit(*section, "de_HU_DatumVystaveni"), "21.01.2026");
    Retype(Edit(*section, "de_HU_VDobeDPNprace_Od_1"), "05.01.2026");
    Retype(Edit(*section, "de_HU_VDobeDPNprace_Do_1"), "06.01.2026");
    section->findChild<QCheckBox*>("chb_HU_OpravnePodani")->setChecked(true);
    EXPECT_TRUE(form->TabChanged(cf::kPageEnd));
    ASSERT_TRUE(form->SaveCase()) << dialogs_->texts();
    EXPECT_NE(std::find(written_.begin(), written_.end(), end_.GetRecordNumber()), written_.end());
    form.reset();

    end_ = dpn::test::to_image(dpn::test::to_file(end_));
    EXPECT_EQ(OlderEndItem(end_, 11553), "21.01.2026");
    EXPECT_EQ(OlderEndItem(end_, 11554), "1");
    EXPECT_EQ(OlderEndItem(end_, 11561), "05.01.2026");
    EXPECT_EQ(OlderEndItem(end_, 11573), "06.01.2026");
    auto again = Open();
    auto* reopened = again->findChild<sickleave::sections::TEndNoticeSection*>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Edit(*reopened, "de_HU_DatumVystaveni")->text(), "21.01.2026");
    EXPECT_EQ(Edit(*reopened, "de_HU_VDobeDPNprace_Do_1")->text(), "06.01.2026");
  }
}

// The duration tab shows the last duration notice in its panel and every
// earlier one in a read-only frame of its own.
TEST_F(OlderCaseFormEnd, EarlierDurationNoticesShowInFramesOfTheirOwn) {
  MakeCase(0);
  std::vector<dpn::Type_Dpn_obj> durations;
  for (const char* id : {"201", "202", "203"})
    durations.push_back(dpn::test::notice("987654321", sickleave::kKindDuration, id, 3, 0, 0));
  for (dpn::Type_Dpn_obj& d : durations) c_.durations.push_back(&d);
  auto form = Open();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* frame = form->findChild<QWidget*>(QString("Fr_ObecTrvaniDpn_%1").arg(i));
    ASSERT_NE(frame, nullptr);
    QLineEdit* id = Edit(*frame, "se_Trvani_IDdpn");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->text().toStdString(), i == 0 ? "201" : "202");
    EXPECT_TRUE(id->isReadOnly());
  }
  EXPECT_EQ(form->findChild<QWidget*>("Fr_ObecTrvaniDpn_2"), nullptr);
}

// A report once issued makes the relink of the employee ask first, on the
// older form as on the 2025 one.
TEST_F(OlderCaseFormEnd, AnIssuedReportIsSeenBeforeARelink) {
  MakeCase(0);
  const cf::OlderCaseFormServices issued = OlderCaseFormParts(c_);
  EXPECT_TRUE(issued.end_report_filled());
  ASSERT_TRUE(dpn::SetNoticeItemByCode(end_, 11553, "00.00.0000"));
  EXPECT_FALSE(issued.end_report_filled());
  ASSERT_TRUE(dpn::SetNoticeItemByCode(end_, 11554, "A"));
  EXPECT_TRUE(issued.end_report_filled());
}

// The older case list of the window program with its export menu, which
// files the current row's end in the older layout.
class OlderCaseListEnd : public testsupport::ReportCompanyTest {
 protected:
  // The employer's items the filing requires: office, ID, variable symbol.
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P002", "1234567"));
    ASSERT_TRUE(p.SetItemByKey("P059", "111"));
    ASSERT_TRUE(p.SetItemByKey("P088", "9876543210"));
  }
  void SetUp() override {
    ReportCompanyTest::SetUp();
    (void)qt_test_app();
    mainwindow::RegisterButtonFrames();
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .birth_number = "8501011233"}});
    // The names and birth number the filing requires of the person.
    period.NameEmployees({{11, "NOVÁK", "JAN"}});
    root = period.data_dir() + "sick/";
    std::filesystem::create_directories(root + "DZDPN");
    places = screens::test::DecemberPlaces(root);
    places.notice_file = root + "MZ_DPN.DTA";
    dpn::Type_Dpn_obj start = dpn::test::notice("A", 1, "100", 7);
    start.SetEmployeeId(11);
    start.SetIncapacityFrom(dpn::test::packed_date(10, 12, 2026));
    dpn::Type_Dpn_obj end = dpn::test::notice("A", 3, "101", 7, dpn::test::packed_date(20, 12, 2026));
    end.SetEmployeeId(11);
    end.SetIncapacityFrom(dpn::test::packed_date(10, 12, 2026));
    end.SetPerson("Jan", "Novak", "8002011234", dpn::test::packed_date(1, 2, 1980));
    for (const auto& [code, text] : {std::pair<int, const char*>{11551, "A"}, {11553, "21.12.2026"},
                                     {11556, "1"}, {11558, "21.12.2026"}, {11561, "15.12.2026"},
                                     {11573, "16.12.2026"}})
      ASSERT_TRUE(dpn::SetNoticeItemByCode(end, code, text)) << code;
    // Another case, which the print and the export leave out.
    dpn::Type_Dpn_obj other = dpn::test::notice("B", 1, "200", 8);
    other.SetIncapacityFrom(dpn::test::packed_date(1, 12, 2026));
    std::ofstream(places.notice_file, std::ios::binary) << dpn::test::file_bytes({start, end, other});
    std::ofstream(root + "MZ_DPN.LCK") << "";
    InstallSickLeaveScreens(base::CurrentAppContext());
    // The grid form's export menu: its "Ukončení" entry of the current row
    // runs the menu's engine, without the switch to the 2025 writers.
    tableview::TGridFrameFactory::Instance().Register("TExportMenu", [this](const tableview::TFrameRequest& r) {
      auto* menu = new QMenu("Export", r.form);
      menu->setObjectName("TExportMenu");
      auto* current = menu->addAction(QString::fromUtf8("Jen Aktuální řádek"));
      current->setObjectName("MenXMLOznAktU");
      QObject::connect(current, &QAction::triggered, menu, [this] {
        namespace rx = filings::cssz::regexport;
        rx::TOnzExportBindings b;
        b.kind_writer = rx::CurrentSickLeaveScreenKindWriter();
        b.ask_output_file = [this](std::string&, std::string& folder, const std::string&) {
          folder = root;
          return true;
        };
        b.today = [] { return std::string("291226"); };
        b.send_file = [this](const std::string& path) {
          exported_file = path;
          return true;
        };
        rx::TOnzExportMenu engine(std::move(b));
        engine.HzupnClick(2);
        (void)engine.SendLastFile();
        ++exports;
      });
      return menu;
    });
  }
  void TearDown() override {
    tableview::TGridFrameFactory::Instance().Unregister("TExportMenu");
    base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpenersOlder>() = {};
    base::CurrentAppContext().LayerOpeners<screens::TSickLeaveScreenOpeners25>() = {};
    ReportCompanyTest::TearDown();
  }
  std::string root;
  screens::CaseListPlaces places;
  std::string exported_file;
  int exports = 0;
};

TEST_F(OlderCaseListEnd, TheEndTabPrintsTheOlderFormAndExportsTheOlderFiling) {
  bool shown = false, opened = false;
  int grid_rows = 0;
  int cases_before = -1, cases_after = -1;
  std::vector<testsupport::ReportPage> sheets;
  QTimer::singleShot(0, [&] {
    screens::TDPNKovraRolujOlder* s = screens::OlderSickLeaveCaseListScreen();
    if (s == nullptr || !s->Form) return;
    shown = true;
    grid_rows = s->Form->Stringgrid->RowCount();
    s->Form->Stringgrid->SetRow(test::CaseRow(*s, 7));
    QTimer::singleShot(0, [&, s] {
      cf::TF_KonkrDpnInfo* form = cf::OpenOlderCaseDetailForm();
      if (form != nullptr) {
        opened = true;
        cases_before = dpn::OlderCaseCount(&s->Cases());
        sheets = testsupport::CapturePreviewPages([&] {
          QTest::mouseClick(form->findChild<QPushButton*>("b_Ukonceni_TiskFormulare"), Qt::LeftButton);
        });
        cases_after = dpn::OlderCaseCount(&s->Cases());
        QTest::mouseClick(form->findChild<QPushButton*>("b_Ukonceni_ExportXML"), Qt::LeftButton);
      }
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    s->ExecuteAction(7);
    s->Form->close();
  });
  tableview::TExtTableIndexFilter filter;
  screens::ShowOlderSickLeaveCaseList("W195T", &filter, places);
  (void)screens::CloseOlderSickLeaveCaseList();
  ASSERT_TRUE(shown);
  EXPECT_EQ(grid_rows, 3);  // the header and the two cases
  ASSERT_TRUE(opened) << dialogs->texts();
  // The print narrows the list to the case and gives its view back.
  EXPECT_EQ(cases_before, 2);
  EXPECT_EQ(cases_after, 2);
  ASSERT_EQ(sheets.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(testsupport::PageHas(sheets[0], "8002011234"));
  EXPECT_TRUE(testsupport::PageHas(sheets[0], "21.12.2026"));

  ASSERT_EQ(exports, 1) << dialogs->texts();
  ASSERT_FALSE(exported_file.empty());
  std::ifstream in(exported_file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("sickleave/xml/tests/data/HZUPN20.xsd"), bytes.str()), "");
  const std::string xml = core::ToUtf8(core::CodeTable::Windows1250, bytes.str());
  for (const char* part : {"<FormularHZUPN poradoveCislo=\"1\">", "<datumNavratDoPrace>2026-12-21<",
                           "<pracovalOd>2026-12-15</pracovalOd>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
  EXPECT_EQ(xml.find("poradoveCislo=\"2\""), std::string::npos) << xml;
}

}  // namespace
}  // namespace pel::programs
