// The form payslip run by number on the computed quarter: one payslip per
// employee who has a March wage sheet, the output modes of the action's
// second value, 78 standing in for 12 with "P124" 'X', the data set of one
// member per employee, and the restriction lifted on every path.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankCodeList.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/ReportUnits.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/PayslipCsv.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/FormPayslip.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reportwords/ReportWords.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "reportengine/definition/TakingReportHost.h"

namespace {

using namespace pel;

// The data set's side as the e-mail distribution gets it.
struct RecordingSet : printtemplates::IReportMemberSet {
  std::vector<std::pair<std::string, std::string>> header;
  std::vector<std::string> members;
  void SetHeaderEntry(const std::string& name, const std::string& value) override { header.emplace_back(name, value); }
  std::string PackStream(const std::string& bytes) override { return bytes; }
  void AddMember(std::string bytes) override { members.push_back(std::move(bytes)); }
  void SetCompressed(bool) override {}
  [[nodiscard]] std::string Value(const std::string& name) const {
    for (const auto& [n, v] : header)
      if (n == name) return v;
    return "<none>";
  }
};
using testsupport::PageHas;
using testsupport::ReportPage;

// A text element as the preview shows it: where its box begins in the
// output's units, its font and its text. The text pages squeeze rows that
// lie closer than a text line into one line; the boxes keep them apart.
struct Placed {
  int page, left, top, width, size, style;
  std::string text;
};

class PlacingHost : public reportengine::TTakingReportHost {
 public:
  std::vector<Placed> texts;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    for (int p = 0; p < r.output->PageCount(); ++p)
      for (const auto& e : r.output->Page(p).Elements())
        if (e->IsTextElement() && e->lines) {
          std::string text;
          for (int i = e->first_line; i <= e->last_line; ++i) text += e->lines->Line(i).Text();
          texts.push_back({p, e->left, e->top, e->width, e->definition->font.size, e->definition->font.style,
                           core::ToUtf8(core::CodeTable::Windows1250, text)});
        }
  }
};

// The payslips as the report's PDF and RTF hold them.
class PdfHost : public reportengine::TTakingReportHost {
 public:
  std::string pdf, rtf, error;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    r.output->WritePdf(pdf, &error);
    r.output->WriteRtf(rtf);
  }
};

class PayslipReport : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    WriteEmptyBankCodeList();
    reports::RegisterReportUnits();
    dialogs->clear();
  }
  void TearDown() override {
    base::StartParams().SetActionParameter(0);
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }
  // The payslips run in store mode into a set that keeps what it is given;
  // the run holds the set afterwards.
  static RecordingSet* StoreIntoRecordingSet() {
    auto* recording = new RecordingSet;
    const auto previous = printtemplates::SetMemberSetFactory(
        [recording] { return std::unique_ptr<printtemplates::IReportMemberSet>(recording); });
    reports::RunPayslipReport(-1, nullptr, 2);
    reports::FreePayslipReport();
    (void)printtemplates::SetMemberSetFactory(previous);
    return recording;
  }
  std::vector<ReportPage> Run(int number, int second_value, int* shown = nullptr) {
    base::StartParams().SetActionParameter(second_value);
    return testsupport::RunReportPages(number, shown);
  }
  std::vector<Placed> Place(int number, int second_value) {
    base::StartParams().SetActionParameter(second_value);
    reportengine::EnsureGuiApplication();
    PlacingHost host;
    reportengine::ScopedReportHost scope_host(&host);
    reportengine::dispatch::DispatchReport(number, -1);
    return std::move(host.texts);
  }
  static const Placed* Find(const std::vector<Placed>& texts, const std::string& text) {
    for (const auto& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  // What stands in the box whose left edge is `left` and whose top lies
  // `dy` below the top of `origin`, on origin's page; "<none>" without
  // such a box.
  static std::string TextAt(const std::vector<Placed>& texts, const Placed& origin, int left, int dy) {
    std::string found = "<none>";
    for (const auto& t : texts)
      if (t.page == origin.page && t.left == left && t.top == origin.top + dy)
        found = found == "<none>" || found.empty() ? t.text : found + "|" + t.text;
    return found;
  }
  static std::string Dump(const std::vector<ReportPage>& pages) { return ::testing::PrintToString(pages); }
  // The payslips of the pages: one title line each.
  static int Payslips(const std::vector<ReportPage>& pages) {
    int n = 0;
    for (const auto& page : pages)
      for (const auto& line : page)
        if (line.find("Výplatní lístek za 03/2026") != std::string::npos) ++n;
    return n;
  }
  static const ReportPage* PageWith(const std::vector<ReportPage>& pages, const std::string& text) {
    for (const auto& page : pages)
      if (PageHas(page, text)) return &page;
    return nullptr;
  }
  void ExpectNoMessages() {
    for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
  }

};

}  // namespace

TEST_F(PayslipReport, OnePayslipPerEmployeeWithTheWageSheetsFigures) {
  int shown = 0;
  const auto pages = Run(12, 0, &shown);
  EXPECT_EQ(shown, 1);
  // Everybody of the quarter company was paid in March, the leaver too:
  // one payslip a page, each in the employee's own group.
  ASSERT_EQ(Payslips(pages), 10) << Dump(pages);
  EXPECT_EQ(pages.size(), 10u);
  for (const auto& e : company->employees()) EXPECT_NE(PageWith(pages, e.name), nullptr) << e.name;
  const ReportPage* novak = PageWith(pages, "Novák Jan");
  ASSERT_NE(novak, nullptr);
  EXPECT_TRUE(PageHas(*novak, "Vzorova firma s.r.o."));
  for (const char* caption : {"Odměny", "Podíly", "Naturálie", "Výživné", "Pojistka", "Spoření", "Odbory"})
    EXPECT_TRUE(PageHas(*novak, caption)) << caption;
  EXPECT_TRUE(PageHas(*novak, "33 398"));
  // The monthly salary is the whole gross pay of March, and the wage box,
  // the tax box and the payout agree with the wage sheet's own sums, each
  // in its own cell of the form (offsets from the box of the name; the
  // text pages squeeze the value rows of a box into one line).
  const auto texts = Place(12, 0);
  const Placed* name = Find(texts, "Novák Jan");
  ASSERT_NE(name, nullptr);
  struct Cell {
    int left, dy;
    const char* text;
  };
  for (const Cell& c : {Cell{1, 38, "   Základní mzda (měs.)   42 000"},  // the wage box's first cell
                        Cell{416, 110, "Hrubá mzda"},
                        Cell{416, 138, "42 000"},
                        Cell{1, 184, "42 000"},  // tax base
                        Cell{75, 184, "2 570"},  // taxpayer's rebate
                        Cell{130, 184, "3 730"},  // tax after the rebate
                        Cell{307, 184, "42 000"},  // social insurance base
                        Cell{362, 184, "42 000"},  // health insurance base
                        Cell{1, 197, "6 300"},  // computed tax
                        Cell{307, 197, "2 982"},  // social insurance
                        Cell{362, 197, "1 890"},  // health insurance
                        Cell{655, 156, "Čistý příjem"},
                        Cell{655, 184, "33 398"},
                        Cell{611, 215, "Doplatek mzdy"},
                        Cell{611, 256, "33 398"}})
    EXPECT_EQ(TextAt(texts, *name, c.left, c.dy), c.text) << c.left << ", " << c.dy;
  ExpectNoMessages();
}

// A reader of the payslip's PDF finds every word apart from the others and
// the net pay where the form puts it: under its caption "Doplatek mzdy",
// on one line with " k výplatě" and right of it.
TEST_F(PayslipReport, ThePdfPrintsTheNetPayInItsPlaceOverNothingElse) {
  base::StartParams().SetActionParameter(0);
  reportengine::EnsureGuiApplication();
  PdfHost host;
  {
    reportengine::ScopedReportHost scope_host(&host);
    reportengine::dispatch::DispatchReport(12, -1);
  }
  ASSERT_FALSE(host.pdf.empty()) << host.error;
  samples::TempDir dir;
  const std::string file = dir.write_file("vl.pdf", host.pdf);
  const auto words = testsupport::PdfWords(file);
  int page = -1;
  for (std::size_t i = 0; i + 1 < words.size() && page < 0; ++i)
    if (words[i].text == "Novák" && words[i + 1].text == "Jan") page = words[i].page;
  ASSERT_GE(page, 0) << words.size() << " words";
  std::vector<testsupport::PdfWord> on_page;
  for (const auto& w : words)
    if (w.page == page) on_page.push_back(w);
  for (std::size_t i = 0; i < on_page.size(); ++i)
    for (std::size_t j = i + 1; j < on_page.size(); ++j) {
      const auto &a = on_page[i], &b = on_page[j];
      const double dx = std::min(a.x_max, b.x_max) - std::max(a.x_min, b.x_min);
      const double dy = std::min(a.y_max, b.y_max) - std::max(a.y_min, b.y_min);
      EXPECT_FALSE(dx > 0.5 && dy > 0.5) << a.text << " over " << b.text;
    }
  auto find = [&](const std::string& text) -> const testsupport::PdfWord* {
    for (const auto& w : on_page)
      if (w.text == text) return &w;
    return nullptr;
  };
  const auto* gross = find("Hrubá");
  const auto* caption = find("Doplatek");
  const auto* to_pay = find("výplatě");
  ASSERT_TRUE(gross && caption && to_pay);
  const testsupport::PdfWord* units = nullptr;  // "398" of "33 398" on the line of "k výplatě"
  for (const auto& w : on_page)
    if (w.text == "398" && std::abs(w.y_max - to_pay->y_max) < 1.0) units = &w;
  ASSERT_NE(units, nullptr);
  const testsupport::PdfWord* thousands = units - 1;
  EXPECT_EQ(thousands->text, "33");
  EXPECT_EQ((to_pay - 1)->text, "k");
  EXPECT_LT(to_pay->x_max, thousands->x_min);
  EXPECT_LT(thousands->x_max, units->x_min);
  // Placed as the layout places the boxes, a hundredth of an inch being
  // 0.72 points: "Hrubá mzda" stands at 416 and 110 below the name's box,
  // "Doplatek mzdy" at 611 and 215 below, the amount 256 below.
  EXPECT_NEAR(caption->x_min - gross->x_min, (611 - 416) * 0.72, 3);
  EXPECT_NEAR(caption->y_min - gross->y_min, (215 - 110) * 0.72, 2);
  EXPECT_NEAR(units->y_min - caption->y_min, (256 - 215) * 0.72, 2);
}

// A word processor (LibreOffice) reads the payslip's RTF with its Czech
// letters: the title, the name, the captions and the net pay, each as it
// stands on its line when the document is converted to text.
TEST_F(PayslipReport, TheRtfReadsBackInAWordProcessor) {
  base::StartParams().SetActionParameter(0);
  reportengine::EnsureGuiApplication();
  PdfHost host;
  {
    reportengine::ScopedReportHost scope_host(&host);
    reportengine::dispatch::DispatchReport(12, -1);
  }
  ASSERT_FALSE(host.rtf.empty());
  samples::TempDir dir;
  const std::string read = testsupport::DocumentConvertedToText(dir.write_file("vl.rtf", host.rtf));
  for (const char* text : {"Výplatní lístek za 03/2026", "Novák Jan", "Čistý příjem", "Doplatek mzdy", "k výplatě",
                           "33 398"})
    EXPECT_NE(read.find(text), std::string::npos) << text << " in\n" << read.substr(0, 3000);
}

TEST_F(PayslipReport, TheSecondActionValueChoosesTheOutput) {
  // 1: continuous paper, several payslips down each sheet with page numbers.
  int shown = 0;
  const auto continuous = Run(12, 1, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Payslips(continuous), 10);
  EXPECT_LT(continuous.size(), 10u);
  // The page number and the count, the "/" between them.
  EXPECT_TRUE(std::regex_search(continuous[0][0], std::regex("1 / +" + std::to_string(continuous.size()) + "$")))
      << continuous[0][0];
  // 51: the address block first, one payslip a sheet.
  const auto address = Run(12, 51, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Payslips(address), 10);
  EXPECT_EQ(address.size(), 10u);
  // 99: the CSV file only, nothing previewed.
  std::filesystem::create_directories(base::StartParams().GetCompanyExportDir());
  auto viewer = std::make_unique<core::RecordingProtocolViewer>();
  core::RecordingProtocolViewer& protocols = *viewer;
  const core::ScopedProtocolViewer protocol_scope(std::move(viewer));
  const auto csv = Run(12, 99, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(csv.empty());
  // The export's lines reach the user in the protocol window.
  ASSERT_EQ(protocols.shown.size(), 1u);
  ASSERT_FALSE(protocols.shown[0].lines.empty());
  EXPECT_EQ(protocols.shown[0].lines.front().Text, "Export VL do CSV zahájen");
  EXPECT_EQ(protocols.shown[0].lines.back().Text, "Export ukončen.");
  ExpectNoMessages();
}

TEST_F(PayslipReport, Report78IsTheFormPayslipOnlyWithP124X) {
  int shown = 0;
  // Without it 78 is the plain-paper payslips, another unit.
  const auto plain = Run(78, 0, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Payslips(plain), 0);
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P124", std::to_string(int('X'))));
  ASSERT_EQ(params::CompanyParams().GetParamP124(), 'X');
  const auto pages = Run(78, 0, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Payslips(pages), 10);
}

TEST_F(PayslipReport, StoreModeWritesOneMemberPerEmployee) {
  RecordingSet* recording = StoreIntoRecordingSet();
  ASSERT_EQ(reports::PayslipMemberSet().get(), recording);
  EXPECT_EQ(recording->members.size(), 10u);
  EXPECT_EQ(recording->Value("Mes"), "0326");
  // Each member is keyed by the employee's ID (master item Y1e).
  EXPECT_NE(recording->Value("I0"), "<none>");
  EXPECT_EQ(recording->Value("A" + recording->Value("I0")), "0");
  EXPECT_NE(recording->Value("OD9"), "<none>");
  EXPECT_EQ(recording->Value("I10"), "<none>");
  reports::PayslipMemberSet().reset();
}

// Each page the preview is shown, drawn one after the other as the data set
// draws its members.
class DrawingHost : public reportengine::TTakingReportHost {
 public:
  std::vector<std::string> pages;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    reportengine::TMetafilePageSeries series;
    for (int p = 0; p < r.output->PageCount(); ++p) {
      std::string page;
      EXPECT_TRUE(series.Write(*r.output, p, page)) << p;
      pages.push_back(std::move(page));
    }
  }
};

// The payslips the run stores are the ones it previews, page for page:
// none lost at the end, none twice, none in another employee's place.
TEST_F(PayslipReport, TheStoredPayslipsAreThePreviewedOnesPageForPage) {
  reportengine::EnsureGuiApplication();
  DrawingHost host;
  {
    // Report 12 from the menu: the payslips one a sheet, previewed as the
    // data set stores them.
    reportengine::ScopedReportHost scope_host(&host);
    base::StartParams().SetActionParameter(0);
    reportengine::dispatch::DispatchReport(12, -1);
  }
  RecordingSet* recording = StoreIntoRecordingSet();
  ASSERT_EQ(reports::PayslipMemberSet().get(), recording);
  ASSERT_EQ(host.pages.size(), 10u);
  ASSERT_EQ(recording->members.size(), host.pages.size());
  for (std::size_t i = 0; i < host.pages.size(); ++i) {
    EXPECT_FALSE(host.pages[i].empty()) << i;
    EXPECT_TRUE(recording->members[i] == host.pages[i]) << "member " << i;
  }
  EXPECT_NE(host.pages.front(), host.pages.back());
  reports::PayslipMemberSet().reset();
}

TEST_F(PayslipReport, OneEmployeeAndTheRestrictionLiftedOnEveryPath) {
  // The employee list's payslip of one employee.
  const std::int32_t id = company->employees()[0].employee.id;
  reports::RunPayslipReport(id, nullptr, 0);
  EXPECT_EQ(reports::PayslipRunEmployeeId(), id);
  EXPECT_EQ(reports::RowFilterEmployee(), reports::kNoRowFilterEmployee);
  ASSERT_NE(reports::PayslipView(), nullptr);
  EXPECT_EQ(reports::PayslipView()->RowCount(reports::PayslipView()->AktIndexOL), 1);
  reports::FreePayslipReport();
  EXPECT_EQ(reports::PayslipRunEmployeeId(), -1);
  // A caller's view that is not a payslip view is refused before anything
  // is loaded; the free procedure still puts everything back.
  tableview::TExtTableIndexFilter other;
  EXPECT_THROW(reports::RunPayslipReport(id, &other, 2), std::invalid_argument);
  reports::FreePayslipReport();
  EXPECT_EQ(reports::PayslipRunEmployeeId(), -1);
  EXPECT_EQ(reports::RowFilterEmployee(), reports::kNoRowFilterEmployee);
}

TEST_F(PayslipReport, ACallersViewKeepsItsRowsAndIndexLists) {
  reports::VlFTTableIndexFilter view;
  view.NaplnData_Kmen_MzlPol({}, {}, 1, 3, 1, false, false, false, false);
  const int own = view.EOLKmen->CreateFilteredIndexList([](core::TObject*, int) { return true; });
  view.AktIndexOL = own;
  const int rows = view.RowCount(own);
  const int lists = view.EOLKmen->IndexListHighIndex();
  reports::RunPayslipReport(-1, &view, 2);
  // The run narrowed the view to the employees who pass the test.
  EXPECT_NE(view.AktIndexOL, own);
  EXPECT_EQ(view.EOLKmen->IndexListHighIndex(), lists + 1);
  reports::FreePayslipReport();
  EXPECT_EQ(view.AktIndexOL, own);
  EXPECT_EQ(view.EOLKmen->IndexListHighIndex(), lists);
  EXPECT_EQ(view.RowCount(own), rows);
  reports::PayslipMemberSet().reset();
}

TEST_F(PayslipReport, TheTemplateTitleAndTheListedCompanysCaption) {
  auto layout = [](std::uint8_t mode) {
    reports::SetPayslipRunSettings(mode, 0, false);
    std::ostringstream out;
    reports::BuildPayslipLayout(out);
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  };
  params::TParam& p = params::CompanyParams();
  EXPECT_NE(layout(2).find("Výpl lístek 03_2026"), std::string::npos);
  EXPECT_NE(layout(1).find("Výpl lístky 03_2026"), std::string::npos);
  EXPECT_NE(layout(2).find("Variab. složka"), std::string::npos);
  params::SetClientIdList(params::ClientIdSet::E, {p.GetCompanyId()});
  const std::string listed = layout(2);
  params::SetClientIdList(params::ClientIdSet::E, {});
  EXPECT_NE(listed.find("Osobní ohod."), std::string::npos);
  EXPECT_EQ(listed.find("Variab. složka"), std::string::npos);
  reports::SetPayslipRunSettings(2, 0, false);
}


TEST_F(PayslipReport, EachOutputModePlacesThePayslipOnTheSheet) {
  // Tops in the output's units from the page's printable top: on
  // continuous paper each payslip is 355 high below a page header of 18,
  // so three fit a sheet; one a page starts 30 lower; the envelope mode
  // has no page header, the name and address stand in the window and the
  // heading comes 396 down. The name's box is given from the heading.
  struct Case {
    int second_value, heading_top, next_payslip;
    std::vector<std::pair<int, int>> names;  // left, offset from the heading
    int address_size;
  };
  for (const Case& c : {Case{1, 37, 355, {{103, 42}}, 0}, Case{0, 67, 0, {{103, 42}}, 0},
                        Case{51, 396, 0, {{117, 42}, {452, -201}}, 12}}) {
    SCOPED_TRACE(c.second_value);
    const auto texts = Place(12, c.second_value);
    std::vector<int> headings;
    for (const auto& t : texts)
      if (t.page == 0 && t.text == "Vzorova firma s.r.o.") headings.push_back(t.top);
    std::sort(headings.begin(), headings.end());
    ASSERT_FALSE(headings.empty());
    EXPECT_EQ(headings[0], c.heading_top);
    if (c.next_payslip != 0) {
      ASSERT_EQ(headings.size(), 3u);
      EXPECT_EQ(headings[1] - headings[0], c.next_payslip);
      EXPECT_EQ(headings[2] - headings[1], c.next_payslip);
    } else {
      EXPECT_EQ(headings.size(), 1u);
    }
    const Placed* heading = nullptr;
    for (const auto& t : texts)
      if (t.page == 0 && t.top == headings[0] && t.text == "Vzorova firma s.r.o.") heading = &t;
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->left, c.second_value == 51 ? 15 : 1);
    for (const auto& [left, dy] : c.names) {
      const std::string name = TextAt(texts, *heading, left, dy);
      EXPECT_FALSE(name == "<none>" || name.empty()) << left << ", " << dy;
    }
    if (c.address_size != 0) {
      const auto& [left, dy] = c.names.back();
      for (const auto& t : texts)
        if (t.page == 0 && t.left == left && t.top == heading->top + dy) {
          EXPECT_EQ(t.size, c.address_size);
          EXPECT_EQ(t.style & 1, 1);
        }
    }
  }
}

TEST_F(PayslipReport, TheVariantsNameTheirColumnsAndTheHolidayColumnFrom2020) {
  // A text in quotes is a caption, a name between commas a bound column.
  struct Case {
    std::uint8_t variant;
    bool holiday_2020;
    std::vector<std::string> present, absent;
  };
  const std::vector<Case> cases = {
      {0, false,
       {"\"Prémie\"", "\"Pohotovost\"", "\"Naturálie\"", "\"Podíly\"", "\"Odměny\"", "\"Odstupné\"",
        "\"Ostat. výplaty\"", "\"Náhrady\"", "\"výdajů\"", "\"Ostatní\"", "\"Odbory\"", "\"srážky\"",
        ",_SrazRoh,", ",_PensS24,", ",_NahrSluzVylohDan,", "\"dnů\""},
       {"\"PSM\"", "\"Prémie měsíční\"", "\"Služ.výdaje\"", "\"Telefon\"", ",_SrazPHM,", ",_SrazTelef,",
        ",_MzdaText,", ",_MzdaTarif,", "\"za 2020\"", ",_DovNarok2020Dny,"}},
      {1, false,
       {"\"PSM\"", "\"Odměny\"", "\"Kráceni odměn\"", "\"Odměna řed.\""},
       {"\"Prémie\"", "\"Pohotovost\"", "\"Naturálie\"", "\"Podíly\"", "\"Odstupné\"", "\"Ostat. výplaty\""}},
      {10, false,
       {"\"Prémie měsíční\"", "\"Prémie výkon\"", "\"Pohotovost\"", "\"Podíly\"", "\"Odstupné\""},
       {"\"PSM\"", "\"Prémie\"", "\"Odměny\""}},
      {3, false,
       {"\"Služ.výdaje\"", "\"Popl.lékař\"", "\"Ost.srážky\"", "\"SLA\"", "\"Obědy\"", "\"Telefon\"",
        ",_SrazPHM,", ",_SrazObedy,", ",_SrazTelef,", ",_NahrPoplLekar,", ",_NahrSluzVyloh,"},
       {"\"Náhrady\"", "\"Odbory\"", "\"srážky\"", ",_SrazRoh,", ",_PensS24,", ",_NahrSluzVylohDan,"}},
      {4, false, {",_MzdaText,", ",_MzdaTarif,"}, {}},
      {0, true, {"\"za 2020\"", ",_DovNarok2020PrepocDoHod,", ",_DovNarok2020Dny,"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + (c.holiday_2020 ? " with 2020" : ""));
    reports::SetPayslipRunSettings(2, c.variant, c.holiday_2020);
    std::ostringstream out;
    reports::BuildPayslipLayout(out);
    const std::string layout = core::ToUtf8(core::CodeTable::Windows1250, out.str());
    for (const auto& text : c.present) EXPECT_NE(layout.find(text), std::string::npos) << text;
    for (const auto& text : c.absent) EXPECT_EQ(layout.find(text), std::string::npos) << text;
  }
  // P902 10 to 12 keep sick days in hours; a set P325 prints the
  // department small and plain.
  auto layout_with = [](const char* key, const char* value) {
    EXPECT_TRUE(params::CompanyParams().SetItemByKey(key, value));
    reports::SetPayslipRunSettings(2, 0, false);
    std::ostringstream out;
    reports::BuildPayslipLayout(out);
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  };
  auto count = [](const std::string& layout, const std::string& text) {
    int n = 0;
    for (auto at = layout.find(text); at != std::string::npos; at = layout.find(text, at + 1)) ++n;
    return n;
  };
  auto line_of = [](const std::string& layout, const std::string& column) {
    const auto at = layout.find("," + column + ",");
    return at == std::string::npos ? std::string() : layout.substr(at, layout.find('\n', at) - at);
  };
  const std::string days = layout_with("P902", "0");
  const std::string hours = layout_with("P902", "10");
  EXPECT_EQ(count(hours, "\"hod\""), count(days, "\"hod\"") + 1);
  EXPECT_EQ(count(hours, "\"dnů\""), count(days, "\"dnů\"") - 1);
  EXPECT_EQ(layout_with("P902", "13"), days);
  const std::string plain = line_of(layout_with("P325", "1"), "_Utvar");
  const std::string bold = line_of(layout_with("P325", "0"), "_Utvar");
  EXPECT_NE(plain.find("Times New Roman,7,0,0,"), std::string::npos) << plain;
  EXPECT_NE(bold.find("Times New Roman,8,0,1,"), std::string::npos) << bold;
  reports::SetPayslipRunSettings(2, 0, false);
}

namespace {

// The stored payslips of a run in store mode: with a selection list
// installed the run loads the employees whole (the list is shown over
// them; this one takes every employee it is shown), without one it goes
// through the company a block at a time.
struct StoredRun {
  std::vector<std::pair<std::string, std::string>> header;
  std::vector<std::string> members;
  std::vector<std::string> messages;
  bool operator==(const StoredRun&) const = default;
};

StoredRun StorePayslipsOfRun(bool whole, int block_size, platform::RecordingDialogHost& dialogs) {
  dialogs.clear();
  auto* recording = new RecordingSet;
  const auto previous_factory = printtemplates::SetMemberSetFactory(
      [recording] { return std::unique_ptr<printtemplates::IReportMemberSet>(recording); });
  const int previous_size = reports::SetPayslipBlockSize(block_size);
  reports::TEmployeeChooser previous_chooser;
  if (whole)
    previous_chooser = reports::SetEmployeeChooser(
        [](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice&, int& list) {
          list = view.AktIndexOL;
          return true;
        });
  reports::RunPayslipReport(-1, nullptr, 2);
  const bool blocks = reports::PayslipView() && reports::PayslipView()->RowsInBlocks();
  EXPECT_EQ(blocks, !whole);
  reports::FreePayslipReport();
  if (whole) (void)reports::SetEmployeeChooser(previous_chooser);
  (void)reports::SetPayslipBlockSize(previous_size);
  (void)printtemplates::SetMemberSetFactory(previous_factory);
  StoredRun run;
  if (reports::PayslipMemberSet()) {
    run.header = recording->header;
    run.members = recording->members;
  } else {
    delete recording;
  }
  reports::PayslipMemberSet().reset();
  for (const auto& e : dialogs.entries()) run.messages.push_back(e.message.caption + ": " + e.message.text);
  return run;
}

}  // namespace

TEST_F(PayslipReport, TheBlockWiseRunStoresWhatTheWholeListRunStores) {
  const StoredRun whole = StorePayslipsOfRun(true, 200, *dialogs);
  ASSERT_EQ(whole.members.size(), 10u);
  // One employee a block, two (the blocks' seams fall between employees
  // who pass and who do not), three (a last block not full) and more than
  // the company has.
  for (const int block : {1, 2, 3, 200}) {
    SCOPED_TRACE(block);
    EXPECT_TRUE(StorePayslipsOfRun(false, block, *dialogs) == whole);
  }
}

namespace {

// What a selection list was shown (each row's personal number and name)
// and the payslips stored of the employees it chose by personal number,
// in the order given. Offered: the list is given the employees' items
// alone, as the program's list is; else the run's loaded records.
struct ChosenRun {
  std::vector<std::string> shown;
  StoredRun stored;
};

ChosenRun StoreChosenPayslips(bool offered, int block_size, const std::vector<std::string>& chosen,
                              platform::RecordingDialogHost& dialogs) {
  ChosenRun out;
  const int previous_size = reports::SetPayslipBlockSize(block_size);
  const auto previous_keys = reports::SetEmployeeChoiceKeys(
      offered ? reports::TEmployeeChoiceKeys([](const reports::TEmployeeChoice&) {
        return std::vector<std::string>{"Y1a", "Jmeno", "Y1a"};
      })
              : reports::TEmployeeChoiceKeys{});
  const auto previous_chooser = reports::SetEmployeeChooser(
      [&](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice& choice, int& list) {
        EXPECT_EQ(choice.key_column, "Y1a");
        std::string text;
        double value = 0;
        if (offered) {
          EXPECT_EQ(view.EOLKmen, nullptr);
          if (!view.ChoiceRows) return false;
          for (int r = 0; r < view.ChoiceRows->Count(); ++r) {
            std::string line;
            for (const char* key : {"Y1a", "Jmeno"}) {
              EXPECT_TRUE(view.ChoiceRows->Item(r, key, text, value)) << key;
              line += text + "|";
            }
            out.shown.push_back(line);
          }
          return view.ChoiceRows->ChooseByKey(chosen, "Y1a");
        }
        master::TExtObjectListKmen& employees = *view.EOLKmen;
        for (int r = 0; r < employees.CountOf(view.AktIndexOL); ++r) {
          master::Type_Kmen_obj* e = employees.RecordAt(r, view.AktIndexOL);
          std::string line;
          for (const char* key : {"Y1a", "Jmeno"}) {
            EXPECT_TRUE(e->GetItemByKey(key, text, value)) << key;
            line += core::TrimSpaces(text) + "|";
          }
          out.shown.push_back(line);
        }
        (void)employees.NastavAktualIndexOL(view.AktIndexOL);
        list = employees.CreateSortedIndexList(
            [&chosen](core::TObject* item, std::int32_t& order) {
              const auto at = std::find(chosen.begin(), chosen.end(),
                                        std::to_string(static_cast<master::Type_Kmen_obj*>(item)->PersonalNumber()));
              order = static_cast<std::int32_t>(at - chosen.begin());
              return at != chosen.end();
            },
            view.AktIndexOL);
        return !chosen.empty();
      });
  dialogs.clear();
  auto* recording = new RecordingSet;
  const auto previous_factory = printtemplates::SetMemberSetFactory(
      [recording] { return std::unique_ptr<printtemplates::IReportMemberSet>(recording); });
  reports::RunPayslipReport(-1, nullptr, 2);
  const bool blocks = reports::PayslipView() && reports::PayslipView()->RowsInBlocks();
  EXPECT_EQ(blocks, offered && !chosen.empty());
  reports::FreePayslipReport();
  (void)printtemplates::SetMemberSetFactory(previous_factory);
  (void)reports::SetEmployeeChooser(previous_chooser);
  (void)reports::SetEmployeeChoiceKeys(previous_keys);
  (void)reports::SetPayslipBlockSize(previous_size);
  if (reports::PayslipMemberSet()) {
    out.stored.header = recording->header;
    out.stored.members = recording->members;
  } else {
    delete recording;
  }
  reports::PayslipMemberSet().reset();
  for (const auto& e : dialogs.entries()) out.stored.messages.push_back(e.message.caption + ": " + e.message.text);
  return out;
}

}  // namespace

TEST_F(PayslipReport, TheEmployeesChosenFromTheirItemsGetThePayslipsOfTheWholeListRun) {
  // Who the list offers, read from a run that chooses nobody.
  const ChosenRun all = StoreChosenPayslips(false, 200, {}, *dialogs);
  ASSERT_EQ(all.shown.size(), 10u);
  std::vector<std::string> numbers;
  for (const std::string& line : all.shown) numbers.push_back(line.substr(0, line.find('|')));
  // Three far apart in the file, not in its order, and all of them.
  const std::vector<std::vector<std::string>> choices = {{numbers[8], numbers[1], numbers[5]}, numbers};
  for (const auto& chosen : choices) {
    const ChosenRun whole = StoreChosenPayslips(false, 200, chosen, *dialogs);
    ASSERT_EQ(whole.stored.members.size(), chosen.size());
    EXPECT_EQ(whole.shown, all.shown);
    for (const int block : {1, 2, 200}) {
      SCOPED_TRACE(std::to_string(chosen.size()) + " chosen, block " + std::to_string(block));
      const ChosenRun offered = StoreChosenPayslips(true, block, chosen, *dialogs);
      EXPECT_EQ(offered.shown, whole.shown);
      EXPECT_TRUE(offered.stored == whole.stored);
    }
  }
  // Closed without a choice: nothing is stored, as from the loaded list.
  const ChosenRun none = StoreChosenPayslips(true, 2, {}, *dialogs);
  EXPECT_TRUE(none.stored.members.empty());
  EXPECT_TRUE(none.stored == all.stored);
}

TEST_F(PayslipReport, AMasterFileCutInAnEmployeeEndsBothRunsAtHimWithTheSameMessage) {
  const std::string path = base::StartParams().GetMasterFilePath();
  const auto size = std::filesystem::file_size(path);
  const auto record = static_cast<std::uintmax_t>(master::kmen::kSize);
  // The sixth employee's record is cut in its middle: he and those after
  // him cannot be read.
  std::filesystem::resize_file(path, size - 4 * record - record / 2);
  const StoredRun whole = StorePayslipsOfRun(true, 200, *dialogs);
  ASSERT_EQ(whole.members.size(), 5u);
  // The read error of the stream comes first, then the list's own word
  // on where the damage starts.
  ASSERT_EQ(whole.messages.size(), 2u);
  EXPECT_NE(whole.messages.back().find("od položky 6 nelze načíst"), std::string::npos) << whole.messages.back();
  for (const int block : {1, 2, 200}) {
    SCOPED_TRACE(block);
    EXPECT_TRUE(StorePayslipsOfRun(false, block, *dialogs) == whole);
  }
}

TEST_F(PayslipReport, ABlockThatNoLongerHoldsTheChosenEmployeesStoresNothing) {
  reports::SetPayslipRunSettings(2, 0, false);
  reports::VlFTTableIndexFilter view;
  std::vector<reports::TPayslipBlockRow> rows;
  bool holiday = false;
  ASSERT_TRUE(reports::FindPayslipEmployees(view, 3, rows, holiday));
  ASSERT_EQ(rows.size(), 10u);
  // Another user's change in between: the fourth row names an employee
  // the file no longer holds there.
  rows[3].id += 1000;
  view.ReadRowsInBlocks(rows, 2, 3);
  view.Month = 3;
  view.Year = 2026;
  view.EnsureLevyLists(1);
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPayslipLayout, view);
  reports::PreparePayslipJob(*job, "");
  std::unique_ptr<printtemplates::IReportMemberSet> set = std::make_unique<RecordingSet>();
  dialogs->clear();
  EXPECT_FALSE(reports::StorePayslips(*job, set, 0));
  EXPECT_EQ(set, nullptr);
  EXPECT_FALSE(view.BlocksIntact());
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_NE(dialogs->entries().back().message.text.find("nelze dočíst"), std::string::npos);
}
