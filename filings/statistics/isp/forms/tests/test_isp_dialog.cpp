// The ISP dialog offscreen, by its controls' names: the period checks of
// the three exports, the proposed file and folder, how each result and
// failure of the export is told, the protocol button and the table form.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/statistics/common/SurveyExportFolder.h"
#include "filings/statistics/isp/IspExport.h"
#include "filings/statistics/isp/forms/IspTab.h"
#include "filings/statistics/params/tests/survey_company_fixture.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::statistics::isp {
namespace {

namespace fs = std::filesystem;

// One call of the fake export, with the path as the dialog joined it from folder and name.
struct Call {
  int months;
  std::string path;
};

// Opens the dialog in a company set to the given processing month and state, with services that
// record what they receive and answer from the fields below. State 1 brings up the question asked
// before the computation; state 2 does not.
template <int Month, int State>
class IspDialogAt : public testing::IspCompanyTest {
 protected:
  IspDialogAt() : IspCompanyTest(Month, State) {}
  void SetUp() override {
    IspCompanyTest::SetUp();
    (void)qt_test_app();
    fs::create_directories(base::StartParams().GetGlobalWinDir());
  }

  IspDialogServices Services() {
    IspDialogServices s;
    s.ask_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      proposed_name = name;
      proposed_folder = folder;
      proposed_extension = extension;
      // Thrown after the proposal is recorded, so a test can still see what the dialog offered.
      if (ask_throws) throw std::runtime_error("nelze otevřít");
      // An empty chosen_folder stands for a user who accepts the proposed folder.
      if (!chosen_folder.empty()) folder = chosen_folder;
      return ask_result;
    };
    s.export_file = [this](int months, const std::string& path) {
      calls.push_back({months, path});
      // Sampled inside the export, the only moment when the buttons are expected to be off. It
      // needs `dialog` to be set, so Open must come before a click.
      buttons_during_export = dialog->findChild<QPushButton*>("BtExpRok")->isEnabled();
      if (export_throws) throw std::runtime_error("disk je plný");
      return export_result;
    };
    s.show_protocol = [this] { ++protocols_shown; };
    s.open_parameters = [this](QWidget*) { ++parameters_opened; };
    s.help = [this](int context) { help_contexts.push_back(context); };
    return s;
  }
  // Replaces any earlier dialog. The old one is destroyed without done(), so a folder it should
  // remember needs an explicit done() first.
  TIspDial& Open() {
    dialog = std::make_unique<TIspDial>(nullptr, Services());
    return *dialog;
  }
  // QPushButton::click() does nothing on a disabled button, so a click that has no effect may mean
  // the button was off.
  void Click(const char* name) {
    auto* b = dialog->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }
  // Questions and plain messages alike, in order, collected since the test began; later checks
  // therefore count from an earlier size.
  [[nodiscard]] std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& e : dialogs->entries()) t.push_back(e.message.text);
    return t;
  }

  std::unique_ptr<TIspDial> dialog;
  std::vector<Call> calls;
  std::string proposed_name, proposed_folder, proposed_extension, chosen_folder;
  // The defaults describe a smooth run: the file is accepted and the export returns 0.
  // buttons_during_export starts true so that false proves the export ran and saw disabled
  // buttons.
  bool ask_result = true, ask_throws = false, export_throws = false, buttons_during_export = true;
  int export_result = 0, protocols_shown = 0, parameters_opened = 0;
  std::vector<int> help_contexts;
};

using IspDialogJune = IspDialogAt<6, 2>;
using IspDialogJuneBefore = IspDialogAt<6, 1>;
using IspDialogApril = IspDialogAt<4, 2>;
using IspDialogAnnualClose = IspDialogAt<13, 2>;

// Processing month 4 lies before both 6 and 12, so each refusal names its own month and comes
// before the save dialog. The month's own return takes min(4, 12) = 4 and goes through.
TEST_F(IspDialogApril, TheHalfYearAndTheYearAreRefusedBeforeTheirPeriod) {
  Open();
  Click("BtExportPol");
  Click("BtExpRok");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(proposed_name.empty());  // no save dialog either
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Soubor lze vytvořit nejdříve v období out 6/2026",
                                               "Soubor lze vytvořit nejdříve v období out 12/2026"}));
  Click("BtexpMes");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].months, 4);
  EXPECT_EQ(proposed_name, "ISP04.XML");
  EXPECT_EQ(proposed_extension, "XML");
}

// Month 13 is past 12, so the year is allowed, and since 12 differs from 13 the question about the
// current month cannot appear. The success message is thus the only text.
TEST_F(IspDialogAnnualClose, TheYearIsAllowedInTheAnnualClose) {
  Open();
  chosen_folder = "/tmp/isp-rok/";
  Click("BtExpRok");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].months, 12);
  EXPECT_EQ(calls[0].path, "/tmp/isp-rok/ISPROK.XML");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Soubor ISPROK.XML vytvořen."}));
}

TEST_F(IspDialogJuneBefore, TheCurrentMonthBeforeTheComputationIsAskedAbout) {
  Open();
  // The answer has to be queued before the click, because the question is asked while the click is
  // being handled.
  dialogs->queue_answer(platform::Answer::No);
  Click("BtExportPol");
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0],
            "Aktuální měsíc nebude do výstupu zařazen ( jste před výpočtem ).\n\r Chcete pokračovat ?");
  dialogs->queue_answer(platform::Answer::Yes);
  // In June the month's button also gives 6 months, so it raises the same question and proposes
  // the half-year's name instead of "ISP06.XML".
  Click("BtexpMes");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].months, 6);
  EXPECT_EQ(proposed_name, "ISP1POL.XML");
}

TEST_F(IspDialogJune, EachResultOfTheExportIsToldAndFailuresAreNeverSwallowed) {
  Open();
  // The first export proposes the company's export folder.
  Click("BtExportPol");
  EXPECT_EQ(proposed_folder, base::StartParams().GetCompanyExportDir());
  EXPECT_FALSE(buttons_during_export);
  EXPECT_TRUE(dialog->findChild<QPushButton*>("BtExpRok")->isEnabled());

  // Each row gives the export's result, the user's answer, the message expected and how often the
  // protocol is shown. Answer::Ok marks rows without a question, and an empty text means that
  // nothing may be said.
  const struct {
    int result;
    bool throws;
    platform::Answer answer;
    std::string text;
    int protocols;
  } cases[] = {
      {0, false, platform::Answer::Ok, "Soubor ISP1POL.XML vytvořen.", 0},
      {3, false, platform::Answer::Yes,
       "Při exportu byly nalezeny chyby( počet chyb:3 ),\n\rchcete zobrazit protokol výstupu ?", 1},
      {2, false, platform::Answer::No,
       "Při exportu byly nalezeny chyby( počet chyb:2 ),\n\rchcete zobrazit protokol výstupu ?", 0},
      {kIspAbandoned, false, platform::Answer::Ok, "", 0},
      {0, true, platform::Answer::Ok, "Soubor ISP1POL.XML nebyl vytvořen: disk je plný", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    export_result = c.result;
    export_throws = c.throws;
    protocols_shown = 0;
    // Queued only for rows that ask; an unused answer would be left for a later question.
    if (c.answer != platform::Answer::Ok) dialogs->queue_answer(c.answer);
    // Messages pile up over the rows, so each row checks only the growth: one more, or none for
    // the abandoned export.
    const std::size_t before = dialogs->entries().size();
    Click("BtExportPol");
    const std::vector<std::string> t = Texts();
    if (c.text.empty()) {
      EXPECT_EQ(t.size(), before);
    } else {
      ASSERT_EQ(t.size(), before + 1);
      EXPECT_EQ(t.back(), c.text);
    }
    EXPECT_EQ(protocols_shown, c.protocols);
  }
}

TEST_F(IspDialogJune, AFailingSaveDialogIsToldAndNothingIsExported) {
  Open();
  ask_throws = true;
  Click("BtExportPol");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Chyba ukládací dialog nelze otevřít"}));
  ask_throws = false;
  ask_result = false;  // cancelled: silently nothing
  Click("BtExportPol");
  EXPECT_TRUE(calls.empty());
  // Still the one warning from the throwing dialog; the cancel added none.
  EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(IspDialogJune, TheChosenFolderIsRememberedForTheNextDialog) {
  Open();
  chosen_folder = "/tmp/isp-vystupy/";
  Click("BtExportPol");
  // done() is what writes the folder; the export alone only keeps it in the dialog.
  dialog->done(0);
  const base::TParamSpust_obj& start = base::StartParams();
  // Read back through a separate object, which shows that the folder was really stored and not
  // just held by the dialog.
  TSurveyExportFolder again;
  again.Load(start.GetGlobalWinDir(), start.GetPayrollWinDir(), start.GetCompanyNumber());
  EXPECT_EQ(again.Folder(), "/tmp/isp-vystupy/");
  Open();
  Click("BtExportPol");
  // chosen_folder is still set, but the fake records the proposal before replacing it, so this
  // value comes from the stored folder.
  EXPECT_EQ(proposed_folder, "/tmp/isp-vystupy/");
}

TEST_F(IspDialogJune, TheProtocolButtonFollowsTheProtocolFile) {
  Open();
  auto* protocol = dialog->findChild<QPushButton*>("BtPrptokol");
  ASSERT_NE(protocol, nullptr);
  EXPECT_FALSE(protocol->isEnabled());
  fs::create_directories(base::StartParams().GetPeriodSesDir());
  { std::ofstream(IspProtocolPath()) << "x\r\n"; }
  // The button does not watch the disk; it is checked again when the parameters form returns,
  // which makes the new file count.
  Click("BtEditace");  // the parameters form, then the button again
  EXPECT_EQ(parameters_opened, 1);
  EXPECT_TRUE(protocol->isEnabled());
  protocol->click();
  EXPECT_EQ(protocols_shown, 1);
}

TEST_F(IspDialogJune, HelpOfTheDialogAndOfItsMenuItem) {
  Open();
  dialog->show();
  // Shortcuts fire only in the active window, so the dialog is shown, activated and waited for
  // before F1 is sent.
  QApplication::setActiveWindow(dialog.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  QTest::keyClick(dialog->findChild<QPushButton*>("BtExpRok"), Qt::Key_F1);
  auto* menu_help = dialog->findChild<QAction*>("Npov");
  ASSERT_NE(menu_help, nullptr);
  menu_help->trigger();
  EXPECT_EQ(help_contexts, (std::vector<int>{kIspDialogHelpContext, kIspHelpMenuContext}));
  EXPECT_EQ(kIspDialogHelpContext, 50000);
  EXPECT_EQ(kIspHelpMenuContext, 60230);
}

TEST_F(IspDialogJune, TheActionsFormShowsThePeriodsDialogAndFreesTheParameters) {
  // The opener registry outlives a single test, so the form must be free at the start and is given
  // an empty opener again at the end.
  ASSERT_EQ(tableview::TableFormOpener(137), nullptr);
  RegisterIspTableForm();
  std::string title;
  // The opener blocks in exec(), so this is queued beforehand and runs inside the dialog's own
  // event loop. The title is read there because the dialog is gone once the opener returns.
  QTimer::singleShot(0, [&] {
    QWidget* shown = QApplication::activeModalWidget();
    ASSERT_NE(shown, nullptr);
    title = shown->windowTitle().toStdString();
    shown->close();
  });
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(137);
  ASSERT_NE(opener, nullptr);
  tableview::TTableFormCall call;
  call.form = 137;
  call.table_code = "W138T";
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(title, "ISP-06/2026");
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);  // the next action reads them anew
  tableview::RegisterTableFormOpener(137, {});
}

// Needs no company fixture: registering only stores the opener, and parameters are first read when
// it is called.
TEST(IspDialogTableForm, ActionCodeElevenThirtyEightOpensTableForm137) {
  ASSERT_EQ(tableview::TableFormOpener(137), nullptr);
  RegisterIspTableForm();
  EXPECT_NE(tableview::TableFormOpener(137), nullptr);
  tableview::RegisterTableFormOpener(137, {});
}

}  // namespace
}  // namespace pel::filings::statistics::isp
