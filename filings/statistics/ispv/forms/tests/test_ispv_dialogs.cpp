// The two ISPV export dialogs offscreen, found by object name: the checks
// before an export in their order, the file names, what each export result
// says, the buttons after an attempt, the protocol button and the export
// folder shared with the ISP dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/statistics/common/SurveyExportFolder.h"
#include "filings/statistics/ispv/forms/IspVTabMP.h"
#include "filings/statistics/ispv/forms/IspvTab.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/TempDir.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;
using namespace pel::filings::statistics;
using namespace pel::filings::statistics::ispv;
namespace fs = std::filesystem;

namespace {

struct ExportCall {
  int month;
  std::string path;
  bool small;
};

class IspvDialogs : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    Period("CZ0207", 6, "O");
    TIspvDialogHooks& h = base::CurrentAppContext().LayerOpeners<TIspvDialogHooks>();
    h.edit_parameters = [this](QWidget* owner) {
      ++edits;
      if (edit_fails) throw std::runtime_error("soubor MZ_PISP.TAB je zamčen");
      EXPECT_NE(owner, nullptr);
    };
    h.ask_file = [this](QWidget*, const std::string& name, const std::string& folder,
                        const std::string& ext) -> std::optional<TIspvDialogHooks::Chosen> {
      asked.push_back(folder + name);
      EXPECT_EQ(ext, "XML");
      if (!answer_folder) return std::nullopt;
      return TIspvDialogHooks::Chosen{name, *answer_folder};
    };
    h.run_export = [this](int month, const std::string& path, bool small) {
      exports.push_back({month, path, small});
      if (export_throws) throw std::runtime_error("disk full");
      return export_result;
    };
    h.show_protocol = [this](QWidget*) { ++protocols; };
    h.show_help = [this](int context) { helps.push_back(context); };
    h.open_url = [this](const std::string& url) { urls.push_back(url); };
  }
  void TearDown() override {
    base::CurrentAppContext().ClearLayerOpeners();
    ReportCompanyTest::TearDown();
  }
  static void Period(const std::string& lau, int month, const std::string& state) {
    auto& p = params::CompanyParams();
    ASSERT_TRUE(p.SetItemByKey("P097", lau));
    ASSERT_TRUE(p.SetItemByKey("P016", std::to_string(month)));
    ASSERT_TRUE(p.SetItemByKey("P020", state));
  }
  static QPushButton* B(QWidget& d, const char* name) {
    auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  static bool AllExportButtonsEnabled(QWidget& d) {
    for (const char* n : {"BtexpMes", "BtExportPol", "BtExpRok", "BtEditace"})
      if (!B(d, n)->isEnabled()) return false;
    return true;
  }
  std::string ProtocolPath() const { return base::StartParams().GetPeriodSesDir() + "ISPV.ses"; }

  samples::TempDir out;
  std::optional<std::string> answer_folder = out.path();
  std::vector<std::string> asked;
  std::vector<ExportCall> exports;
  int export_result = 0;
  bool export_throws = false;
  bool edit_fails = false;
  int edits = 0;
  int protocols = 0;
  std::vector<int> helps;
  std::vector<std::string> urls;
};

TEST_F(IspvDialogs, ControlsAndTheirStartingState) {
  TIspvDial regular;
  EXPECT_EQ(regular.windowTitle().toStdString(), "ISPV(Trexima)");
  EXPECT_EQ(regular.findChild<QGroupBox*>()->title().toStdString(), "Tvorba souboru pro ISPV         ");
  EXPECT_FALSE(B(regular, "BtexpMes")->isEnabled());
  EXPECT_TRUE(B(regular, "BtExportPol")->isEnabled());
  EXPECT_FALSE(B(regular, "BtExpRok")->isEnabled());
  EXPECT_TRUE(B(regular, "BtEditace")->isEnabled());
  EXPECT_EQ(B(regular, "BtEditace")->text().toStdString(), "Export za 4.čtvrtletí");
  EXPECT_EQ(B(regular, "BitBtn1")->text().toStdString(), "Editace základních údajů     ");

  TIspvDialMP small;
  EXPECT_EQ(small.windowTitle().toStdString(), "ISPV(malé podniky)");
  auto* group = small.findChild<QGroupBox*>();
  EXPECT_EQ(group->title().toStdString(), "Tvorba souboru pro ISPV (MP)         ");
  EXPECT_EQ(group->toolTip().toStdString(), "Šetření struktury mezd zaměstnanců malých podniků");
  EXPECT_TRUE(AllExportButtonsEnabled(small));

  // The protocol button follows the protocol file of the period.
  fs::remove(ProtocolPath());
  small.UpdateProtocolButton();
  EXPECT_FALSE(B(small, "BtPrptokol")->isEnabled());
  fs::create_directories(fs::path(ProtocolPath()).parent_path());
  { std::ofstream(ProtocolPath()) << "x"; }
  small.UpdateProtocolButton();
  EXPECT_TRUE(B(small, "BtPrptokol")->isEnabled());
  B(small, "BtPrptokol")->click();
  EXPECT_EQ(protocols, 1);
}

// The checks stop in this order, and every attempt ends with all export
// buttons enabled.
TEST_F(IspvDialogs, ChecksBeforeTheExportInTheirOrder) {
  struct Case {
    const char* what;
    const char* lau;
    int month;
    const char* state;
    const char* button;
    const char* warning;  // empty: the export runs
    int exported_month;
  };
  const Case cases[] = {
      {"no district before the period check", "", 5, "O", "BtExportPol", "Chybí kód okresu/územní jednotky (LAU1).", 0},
      {"period before the quarter's end", "CZ0207", 5, "O", "BtExportPol",
       "Soubor lze vytvořit nejdříve v období out 6/2026", 0},
      {"quarter's month before the computation", "CZ0207", 6, "I", "BtExportPol",
       "Soubor za poslední čtvrtletí lze vytvořit až po výpočtu.", 0},
      {"quarter's month after the computation", "CZ0207", 6, "O", "BtExportPol", "", 6},
      {"a later month before its computation", "CZ0207", 7, "I", "BtExportPol", "", 6},
      {"annual processing", "CZ0207", 13, "I", "BtEditace", "", 12},
      {"fourth quarter too early", "CZ0207", 11, "O", "BtEditace", "Soubor lze vytvořit nejdříve v období out 12/2026",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Period(c.lau, c.month, c.state);
    dialogs->clear();
    exports.clear();
    TIspvDial d;
    B(d, c.button)->click();
    if (*c.warning != '\0') {
      EXPECT_TRUE(dialogs->saw(c.warning)) << dialogs->texts();
      EXPECT_TRUE(exports.empty());
    } else {
      ASSERT_EQ(exports.size(), 1u) << dialogs->texts();
      EXPECT_EQ(exports[0].month, c.exported_month);
      EXPECT_FALSE(exports[0].small);
    }
    EXPECT_TRUE(AllExportButtonsEnabled(d));
  }
  // The whole district warning.
  Period("", 6, "O");
  dialogs->clear();
  TIspvDialMP d;
  B(d, "BtexpMes")->click();
  EXPECT_TRUE(dialogs->saw("Chybí kód okresu/územní jednotky (LAU1).\n\rDoplňte si jej v základních údajích nebo "
                           "parametrech výpočtu.\n\rVýstup přerušen"));
}

TEST_F(IspvDialogs, FileNamesAndWhatEachResultSays) {
  Period("CZ0207", 13, "O");
  struct Case {
    bool small;
    const char* button;
    const char* name;
    int month;
  };
  for (const Case c : {Case{false, "BtExportPol", "ISPV02.xml", 6}, Case{false, "BtEditace", "ISPV04.xml", 12},
                       Case{true, "BtexpMes", "ISPVMP01.xml", 3}, Case{true, "BtExpRok", "ISPVMP03.xml", 9}}) {
    SCOPED_TRACE(c.name);
    exports.clear();
    dialogs->clear();
    std::unique_ptr<TIspvDialogBase> d;
    if (c.small) d = std::make_unique<TIspvDialMP>();
    else d = std::make_unique<TIspvDial>();
    B(*d, c.button)->click();
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].path, out.path() + c.name);
    EXPECT_EQ(exports[0].month, c.month);
    EXPECT_EQ(exports[0].small, c.small);
    EXPECT_TRUE(dialogs->saw(std::string("Soubor ") + c.name + " vytvořen.")) << dialogs->texts();
  }

  TIspvDial d;
  // Findings: the question, and Yes shows the protocol.
  export_result = 2;
  dialogs->clear();
  dialogs->queue_answer(platform::Answer::Yes);
  B(d, "BtExportPol")->click();
  EXPECT_TRUE(dialogs->saw("Při však exportu byly nalezeny chyby, chcete je zobrazit ?"));
  EXPECT_EQ(protocols, 1);
  dialogs->queue_answer(platform::Answer::No);
  B(d, "BtExportPol")->click();
  EXPECT_EQ(protocols, 1);
  // The export said why it stopped: nothing more.
  export_result = -1;
  dialogs->clear();
  B(d, "BtExportPol")->click();
  EXPECT_EQ(dialogs->entries().size(), 0u) << dialogs->texts();
  // A failing export is told, not swallowed.
  export_throws = true;
  B(d, "BtExportPol")->click();
  EXPECT_TRUE(dialogs->saw("Soubor ISPV02.xml nebyl vytvořen: disk full")) << dialogs->texts();
  EXPECT_TRUE(AllExportButtonsEnabled(d));
  // A cancelled file question runs nothing.
  export_throws = false;
  exports.clear();
  answer_folder.reset();
  B(d, "BtExportPol")->click();
  EXPECT_TRUE(exports.empty());
}

// The folder chosen in one dialog is proposed by the other and by the ISP
// dialog of the same company (the shared settings key).
TEST_F(IspvDialogs, ExportFolderSharedWithTheOtherSurveyDialogs) {
  Period("CZ0207", 13, "O");
  const auto& sp = base::StartParams();
  {
    TIspvDial d;
    B(d, "BtEditace")->click();
    ASSERT_EQ(asked.size(), 1u);
    // Nothing remembered yet: the company's export folder.
    EXPECT_EQ(asked[0], sp.GetCompanyExportDir() + "ISPV04.xml");
  }
  TSurveyExportFolder isp;
  isp.Load(sp.GetGlobalWinDir(), sp.GetPayrollWinDir(), sp.GetCompanyNumber());
  EXPECT_EQ(isp.Folder(), out.path());
  {
    TIspvDialMP d;
    B(d, "BtexpMes")->click();
    EXPECT_EQ(asked.back(), out.path() + "ISPVMP01.xml");
  }
  isp.SetFolder(out.path() + "isp/");
  ASSERT_TRUE(isp.SaveIfChanged());
  TIspvDial d;
  B(d, "BtExportPol")->click();
  EXPECT_EQ(asked.back(), out.path() + "isp/ISPV02.xml");
}

TEST_F(IspvDialogs, ParametersFormOpensAndItsFailureIsTold) {
  TIspvDialMP d;
  B(d, "BitBtn1")->click();
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(dialogs->entries().size(), 0u);
  edit_fails = true;
  B(d, "BitBtn1")->click();
  EXPECT_TRUE(dialogs->saw("soubor MZ_PISP.TAB je zamčen")) << dialogs->texts();
}

}  // namespace

namespace {

TEST_F(IspvDialogs, MenuKeysHelpAndWebPage) {
  TIspvDial d;
  d.show();
  d.findChild<QAction*>(QStringLiteral("Npov"))->trigger();
  QTest::keyClick(&d, Qt::Key_F1);
  EXPECT_EQ(helps, (std::vector<int>{kIspvHelpMenuContext, kIspvDialogHelpContext}));
  emit d.findChild<QLabel*>(QStringLiteral("L_Web"))->linkActivated(QStringLiteral("https://www.ispv.cz/"));
  EXPECT_EQ(urls, (std::vector<std::string>{"https://www.ispv.cz/"}));
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  d.show();
  d.findChild<QAction*>(QStringLiteral("menuClose"))->trigger();
  EXPECT_FALSE(d.isVisible());
}

}  // namespace
