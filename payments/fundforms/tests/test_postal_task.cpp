// The postal task: its parameter form (view only without the edit right,
// the required fields) and its window starting the outside postal program
// by argument vector through a stand-in.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "mainwindow/engine/MenuDefinition.h"
#include "base/start/TParamSpust_obj.h"
#include "payments/fundforms/ModuleTabs.h"
#include "payments/fundforms/PostalForms.h"
#include "ui/menu/TKMenu.h"
#include "ui/menu/TVMenuClasses.h"
#include "payments/postal/PostalParams.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"

namespace pel::payments::fundforms {
namespace {

// Opens in binary so sizes and offsets in the result are those of the file on disk. A file that
// can't be opened gives an empty string, so a caller learns of it from its comparison with the
// expected text.
std::string ReadTextPostalTask(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test its own company period, an empty parameter folder and a dialog host that records
// messages instead of showing them. `scope` owns that host and `host` only points into it, so
// `host` is valid just as long as `scope` lives.
struct PostalTaskTest : ::testing::Test {
  PostalTaskTest() {
    (void)qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The pointer has to be taken before the move below, which leaves `h` empty.
    host = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // These values come back in the arguments of the started program: company 1 as "001", month 3 as
  // "03", the year and the drive letter as they are. Changing them here changes the expected text
  // in the window test.
  samples::CompanyFixture company{{.company = 1, .year = 2026, .month = 3, .state = 2, .drive = 'F'}};
  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

// The record is written without keeping a lock, then shown by a form created without the right.
// The stored name must still be visible while the fields are disabled and Save() refuses.
TEST_F(PostalTaskTest, WithoutTheEditRightTheFormIsForViewingOnly) {
  auto params = postal::TNParam::Create(dir.path());
  params->Values.sender_name = "Pila Šumava";
  ASSERT_TRUE(params->Write(false));
  TF_VeveviParam form(*params, false);
  EXPECT_TRUE(form.ViewOnly());
  auto* name = form.findChild<QLineEdit*>("se_Nazev");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "Pila Šumava");
  EXPECT_FALSE(name->isEnabled());
  EXPECT_FALSE(form.findChild<QComboBox*>("cb_ZpusDoruceni")->isEnabled());
  EXPECT_TRUE(form.findChild<QStatusBar*>("StatusBar1")->currentMessage().contains("Nemáte dostatečná práva"));
  EXPECT_FALSE(form.Save());
  EXPECT_FALSE(params->IsLocked());  // nobody else is kept from editing
}

// A second user's process while the form edits the parameters: it can only
// read them, and afterwards reads what the form saved.
TEST_F(PostalTaskTest, WhileTheFormEditsAnotherProcessOnlyReadsAndThenFindsTheSave) {
  const std::string folder = dir.path();
  // Builds the check that runs in the child process. The inner lambda captures by value because it
  // outlives this call's parameters. It expects either 1, the record read while another holds it,
  // or 0, read and locked. Only with 0 does it change the address and write; a true result reaches
  // the parent as exit code 0.
  const auto other_user = [folder](const char* expected_sender, int expected_read) {
    return [folder, expected_sender, expected_read] {
      auto p = postal::TNParam::Create(folder);
      const int read = p->Read(true);
      if (read != expected_read || p->Values.sender_name != expected_sender) return false;
      if (read == 0) {
        p->Values.sender_address = "Jinde";
        return p->Write(true);
      }
      return true;
    };
  };
  {
    auto params = postal::TNParam::Create(folder);
    TF_VeveviParam form(*params, true);
    ASSERT_FALSE(form.ViewOnly());
    form.findChild<QLineEdit*>("se_Nazev")->setText("Pila");
    // The name typed above is only in the form so far, so the child must still find an empty
    // sender.
    EXPECT_EQ(testsupport::RunInChild(other_user("", 1)), 0);  // held: read, not locked
    // Fills the eight required fields so that Save() passes its checks. The first element is
    // spelled as std::pair because the list's type is deduced from it; the others may then be
    // plain braces.
    for (const auto& [field, value] : {std::pair{"se_Nazev", "Pila"}, {"se_Adresa", "Praha"}, {"se_Cislo", "123456"},
                                        {"se_BankaNazev", "Banka"}, {"se_CisloUctu", "19"}, {"se_SmKod", "0800"},
                                        {"se_PostaCisloUctu", "1234"}, {"se_PostaSmKod", "0300"}})
      form.findChild<QLineEdit*>(field)->setText(value);
    ASSERT_TRUE(form.Save()) << host->texts();
    EXPECT_EQ(testsupport::RunInChild(other_user("Pila", 1)), 0);  // still held after the save
    form.close();
  }
  // With form and parameters gone the child gets the lock and replaces the address. Below, the
  // name "Pila" beside the address "Jinde" shows that its write started from the form's saved
  // record and did not blank the rest.
  EXPECT_EQ(testsupport::RunInChild(other_user("Pila", 0)), 0);
  auto back = postal::TNParam::Create(folder);
  ASSERT_EQ(back->Read(false), 0);
  EXPECT_EQ(back->Values.sender_name, "Pila");
  EXPECT_EQ(back->Values.sender_address, "Jinde");
}

// Each step fills one field and expects Save() to stop at the next empty one: with the name
// filled, the message names "Adresa". The captions "Číslo účtu" and "Směrový kód" occur twice, for
// the bank and for the post office, so only the order of the steps tells them apart.
TEST_F(PostalTaskTest, SavingNeedsTheRequiredFieldsInTheirOrder) {
  auto params = postal::TNParam::Create(dir.path());
  TF_VeveviParam form(*params, true);
  ASSERT_FALSE(form.ViewOnly());
  const struct {
    const char* field;
    const char* value;
    const char* missing_next;
  } steps[] = {{"se_Nazev", "Pila", "Adresa Není vyplněno!"},
               {"se_Adresa", "Praha", "Číslo Není vyplněno!"},
               {"se_Cislo", "123456", "Název Není vyplněno!"},
               {"se_BankaNazev", "Banka", "Číslo účtu Není vyplněno!"},
               {"se_CisloUctu", "19", "Směrový kód Není vyplněno!"},
               {"se_SmKod", "0800", "Číslo účtu Není vyplněno!"},
               {"se_PostaCisloUctu", "1234", "Směrový kód Není vyplněno!"}};
  for (const auto& s : steps) {
    form.findChild<QLineEdit*>(s.field)->setText(s.value);
    // Drops the previous step's message, so the count of one below also proves that a save stops
    // at its first missing field.
    host->clear();
    EXPECT_FALSE(form.Save()) << s.field;
    ASSERT_EQ(host->entries().size(), 1u) << s.field;
    EXPECT_EQ(host->entries()[0].message.text, s.missing_next) << s.field;
  }
  form.findChild<QLineEdit*>("se_PostaSmKod")->setText("0300");
  EXPECT_TRUE(form.Save()) << host->texts();
  // The file is a record of fixed width, so its length and the position of a field are part of the
  // format. The account "19" sits right-aligned in ten characters from offset 259, with eight
  // spaces before it.
  const std::string bytes = ReadTextPostalTask(dir.path() + "PARPOS.TAB");
  ASSERT_EQ(bytes.size(), 432u);
  EXPECT_EQ(bytes.substr(259, 10), "        19");
  // Letters cannot be typed into a digit field.
  auto* account = form.findChild<QLineEdit*>("se_CisloUctu");
  account->setText("");
  // insert() puts the text through the field's validation, as typing does. The whole piece is
  // refused because of the one letter; the digits are not kept on their own.
  account->insert("12a3");
  EXPECT_EQ(account->text(), "");
}

TEST_F(PostalTaskTest, TheWindowStartsThePostalProgramAndOpensTheParameters) {
  const base::TParamSpust_obj& sp = company.params();
  const std::string log = company.root() + "args.txt";
  const std::string program = sp.GetGlobalExeDir() + "KICKRUN.EXE";
  std::filesystem::create_directories(sp.GetGlobalExeDir());
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << log << "'\nexit 0\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);

  TVeveviForm form(postal::TNParam::Create(dir.path()));
  int opened = 0;
  // Counts the requests for the parameter form instead of showing it.
  form.ShowParamsForm = [&](postal::TNParam&) { ++opened; };
  EXPECT_EQ(form.RuvEvevilAction("KICKRUN.EXE", "R0 4101"), 0);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(std::filesystem::exists(log));
  // The command is split at its spaces: CURIVEL.EXE becomes the sixth argument, and 6 and 2 end
  // the list, after the values the window adds itself.
  EXPECT_EQ(form.RuvEvevilAction("KICKRUN.EXE", "CURIVEL.EXE 6 2"), 0) << host->texts();
  EXPECT_EQ(ReadTextPostalTask(log), "2026\nF\n001\n246\nVEVEVI\\EXE\\\nCURIVEL.EXE\n000\n03\n2\n6\n2\n");
  ASSERT_NE(form.Params(), nullptr);  // made again after the program
}

// Actions 7 and 9 of the window show the module's stored reports through
// the program's own local reports: a report not yet made is named as
// missing in the postal report folder, not refused as unavailable.
TEST_F(PostalTaskTest, TheReportActionsShowThePostalReportFolder) {
  const std::string folder = company.params().GetPostalSesDir();
  TVeveviForm form(postal::TNParam::Create(dir.path()));
  const struct {
    const char* command;
    const char* file;
  } cases[] = {{"R0 3451", "OPISSEZ.SES"}, {"R0 3453", "PR.TXT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    host->clear();
    EXPECT_EQ(form.RuvEvevilAction("Tallyhub.exe", c.command), 0);
    EXPECT_TRUE(host->saw("Sestava není vytvořena...soubor " + folder + c.file + " nenalezen !!!")) << host->texts();
    EXPECT_FALSE(host->saw("není k dispozici")) << host->texts();
  }
  host->clear();
  // "34x" is not a number, so the command is refused with a message. The result is still 0, which
  // means that only the recorded message tells a refusal from a report shown.
  EXPECT_EQ(form.RuvEvevilAction("Tallyhub.exe", "R0 34x"), 0);
  EXPECT_TRUE(host->saw("Neplatné spuštění programu (nesprávný parametr)!!!")) << host->texts();
}

// A refused start must return false and also leave a message, so the user is not left without a
// reason.
TEST_F(PostalTaskTest, TheTaskNeedsAUser) {
  EXPECT_FALSE(RunVeveviTask());
  EXPECT_FALSE(host->entries().empty());
}

// In the facts, 0 stands for a right held, and 4 for one held in an earlier period. The latter is
// enough for action 1 through `access4`, but `access32 = 4` leaves 2 and 3 disabled even with
// VP006 and OUT.
TEST(PostalMenu, ItemsFollowTheRightsTheParametersAndTheFiles) {
  (void)qt_test_app();
  const struct {
    const char* name;
    TPostalMenuFacts facts;
    std::vector<int> enabled;  // of the actions 1, 2, 3, 4, 5, 7, 9 (all enabled before)
  } cases[] = {
      {"no rights", {}, {7, 9}},
      {"edit right only", {.access16 = 0}, {1, 7, 9}},
      {"right 4 in an earlier period", {.access4 = 4}, {1, 7, 9}},
      {"computation without VP006, in IN", {.access32 = 0}, {7, 9}},
      {"computation with VP006, in OUT", {.access32 = 0, .vp006 = true, .state_out = true}, {2, 3, 7, 9}},
      {"computation in an earlier period", {.access32 = 4, .vp006 = true, .state_out = true}, {7, 9}},
      {"reports without their files", {.access8 = 0}, {4}},
      {"reports with both files", {.access8 = 0, .listing_set = true, .print_file = true}, {4, 5, 7, 9}},
      {"the listing set only", {.access8 = 0, .listing_set = true}, {4, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new menu for each case, as enabling set by one case would carry over to the next. The
    // items all lie at the top level, so disabling 4 does not reach 7 and 9; this is why they stay
    // enabled in the cases without right 8.
    ui::TKovraMenu menu;
    for (int action : {1, 2, 3, 4, 5, 7, 9})
      (void)menu.Items().InsertItem(menu.Items().Count(), std::to_string(action), "", action, "");
    ApplyPostalMenuEnabling(menu, c.facts);
    std::vector<int> enabled;
    for (int action : {1, 2, 3, 4, 5, 7, 9})
      if (menu.FindItemByActionQuiet(action)->Enabled()) enabled.push_back(action);
    EXPECT_EQ(enabled, c.enabled);
  }
}

// The shipped tile menu holds the actions the window runs or enables and no
// other; loaded as the window loads it, the report items sit under action
// 4, so a user without right 8 finds them all disabled.
TEST(PostalMenu, TheShippedMenuHoldsTheWindowsActionsWithTheReportsUnderTheirHeading) {
  std::ifstream in(testsupport::SourcePath(PEL_POSTAL_MENU_SOURCE));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<int> listed = mainwindow::MenuActionNumbers(mainwindow::ParseMenuSource(text));
  EXPECT_EQ(std::set<int>(listed.begin(), listed.end()), (std::set<int>{1, 2, 3, 4, 5, 7, 9, 10, 11}));
  // The set above hides repeats; nine entries for nine different numbers show that no action is
  // listed twice.
  EXPECT_EQ(listed.size(), 9u);

  (void)qt_test_app();
  const struct {
    const char* name;
    TPostalMenuFacts facts;
    std::vector<int> enabled;  // of the actions 4, 7, 9, 5, 10
  } cases[] = {
      {"without right 8", {.listing_set = true, .print_file = true}, {5, 10}},
      {"right 8, no files", {.access8 = 0}, {4}},
      {"right 8 and the listing set", {.access8 = 0, .listing_set = true}, {4, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::TKovraMenu menu;
    // Loads the built menu, not the source text read above, because the nesting under action 4
    // decides the result.
    ASSERT_TRUE(menu.LoadFromFile(testsupport::BuiltPath("suite/VEVEVI/WIN/NMenu.res")));
    ApplyPostalMenuEnabling(menu, c.facts);
    std::vector<int> enabled;
    for (int action : {4, 7, 9, 5, 10}) {
      ui::TKovraMenuItem* item = menu.FindItemByActionQuiet(action);
      ASSERT_NE(item, nullptr) << action;
      if (item->Enabled()) enabled.push_back(action);
    }
    EXPECT_EQ(enabled, c.enabled);
  }
}

// With PEL_SHOTS_DIR set (run under xvfb-run), the window with a few items
// in its menu, its history and an own menu is shown and its picture saved.
TEST_F(PostalTaskTest, PictureOfTheWindow) {
  const char* shots = std::getenv("PEL_SHOTS_DIR");
  if (shots == nullptr || *shots == '\0') GTEST_SKIP() << "no PEL_SHOTS_DIR";
  TVeveviForm form(postal::TNParam::Create(dir.path()));
  ui::TKovraMenu* menu = form.ModuleMenu();
  for (const auto& [caption, action] : {std::pair{"Parametry", 1}, {"Poštovní poukázky", 2}, {"Opis sestavy", 7},
                                        {"Tisk poukázek", 10}})
    (void)menu->Items().InsertItem(menu->Items().Count(), caption, "", action, "");
  menu->RefreshChain();
  form.Pages().AddToHistory(*menu->FindItemByActionQuiet(7));
  form.show();
  // Lets the window be laid out and painted before the grab. The fixed number of rounds ends by
  // itself, where an event loop would wait for someone to close the window.
  for (int n = 0; n < 20; ++n) QApplication::processEvents();
  EXPECT_TRUE(form.grab().save(QString::fromStdString(std::string(shots) + "/postaltask.png"), "PNG"));
}

}  // namespace
}  // namespace pel::payments::fundforms
