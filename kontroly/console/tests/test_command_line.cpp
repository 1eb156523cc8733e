#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/U_MWFUNC.h"
#include "kontroly/console/WinConsole.h"
#include "base/start/ActionJournal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "params/users/user_rights.h"
#include "samples/CompanyFixture.h"
#include "samples/run_fixture.h"
#include "params/users/rights_file.h"
#include "samples/sample_users.h"

using namespace pel::kontroly;
using pel::samples::CompanyFixture;

namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWinConsole();
    SetWinConsoleOutput(&out_);
    SetKeyWaitSeconds(0);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override {
    guard_.reset();
    ResetWinConsole();
  }
  std::string ProgramPath(const CompanyFixture& f) const { return f.root() + "KOVRA/2026/MZDY/EXE/Gorvax"; }
  // The folders of the run of a period code.
  TMwSoub Folders(const CompanyFixture& f, const std::string& code) {
    const TMwVar v = ZPRACUJPRIKAZOVOURADKU(code, ProgramPath(f));
    return NAPLNADRESARE(*BuildRunStartParams(v, code));
  }

  std::ostringstream out_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

}  // namespace

TEST_F(CommandLineTest, ParsesThePeriodCode) {
  CompanyFixture f;
  const TMwVar v = ZPRACUJPRIKAZOVOURADKU("C00102201001", ProgramPath(f));
  EXPECT_EQ(v.MZEXEDRIVE, "C");
  EXPECT_EQ(v.AKTMULTI, 1);
  EXPECT_EQ(v.AKTMZDYMES, 2);
  EXPECT_EQ(v.AKTMZDYSTAV, 2);
  EXPECT_EQ(v.AKTSTAVZMENAO, 0);
  EXPECT_EQ(v.AKTNEXTPAR, 1);
  EXPECT_EQ(v.AKTIDUC, 1);
  EXPECT_EQ(v.NETDOSPROGPATH, f.root());
  EXPECT_EQ(v.NETDOSDATAPATH, f.root());
  // The Windows form of the name is found too.
  EXPECT_EQ(ZPRACUJPRIKAZOVOURADKU("C00102201001", f.root() + "kovra/2026/mzdy/exe/Gorvax.EXE").NETDOSPROGPATH,
            f.root());
}

TEST_F(CommandLineTest, FoldersByModeKindAndDataRoot) {
  CompanyFixture f;
  const std::string r = f.root();
  std::filesystem::create_directories(r + "ddata");
  std::filesystem::create_directories(r + "share");
  f.write_file("drives.ini", "C=" + r + "\nD=" + r + "ddata/\n\\\\SRV\\SHARE=" + r + "share/\n");
  struct Case {
    std::string code;
    std::string dta;  // below the root
    std::string tab;
  };
  const std::vector<Case> cases = {
      {"C00102201001", "KOVRA/DATA/001/2026/ACC/A001/MZDY/02/OUT/DTA/", "KOVRA/DATA/001/2026/ACC/A001/MZDY/02/TAB/"},
      {"C00102100007\\D:\\DATA\\", "ddata/DATA/KOVRA/DATA/001/2026/MZDY/02/IN/DTA/",
       "ddata/DATA/KOVRA/DATA/001/2026/MZDY/02/TAB/"},
      {"C00102100007\\\\srv\\share\\", "share/KOVRA/DATA/001/2026/MZDY/02/IN/DTA/",
       "share/KOVRA/DATA/001/2026/MZDY/02/TAB/"},
      {"C00712120005", "KOVRA/DATA/007/2026/MZDY/PVE/12/IN/DTA/", "KOVRA/DATA/007/2026/MZDY/PVE/12/TAB/"},
      {"C00712104005", "KOVRA/DATA/007/2026/ACC/V005/MZDY/12/IN/DTA/", "KOVRA/DATA/007/2026/ACC/V005/MZDY/12/TAB/"},
      // The anonymous mode works on the anonymised copy, as the payroll program does.
      {"C00712130005", "KOVRA/DATA/007/2026/MZDY/ANN/12/IN/DTA/", "KOVRA/DATA/007/2026/MZDY/ANN/12/TAB/"},
  };
  std::filesystem::create_directories(r + "ddata/DATA");
  for (const Case& c : cases) {
    const TMwSoub s = Folders(f, c.code);
    EXPECT_EQ(s.DTA_PATH, r + c.dta) << c.code;
    EXPECT_EQ(s.TAB_PATH, r + c.tab) << c.code;
  }
}

TEST_F(CommandLineTest, RunModeTwoReachesEveryPeriodFolder) {
  CompanyFixture f;
  const TMwSoub s = Folders(f, "C00102120001");
  for (const std::string& path : {s.DTA_PATH, s.SES_PATH, s.TAB_PATH, s.TAB_BANKY})
    EXPECT_NE(path.find("/PVE/02/"), std::string::npos) << path;
  EXPECT_EQ(s.SES_PATH, f.root() + "KOVRA/DATA/001/2026/MZDY/PVE/02/IN/SES/");
  EXPECT_EQ(s.TAB_BANKY, f.root() + "KOVRA/DATA/001/2026/BANKY/PVE/02/TAB/");
  EXPECT_EQ(s.CESTAPROGKOVRA, f.root() + "KOVRA/2026/");
  EXPECT_EQ(s.ADRPROGKOVRA, f.root() + "KOVRA/2026/GLOBAL/");
  EXPECT_EQ(s.ADRDATAKOVRA, f.root() + "KOVRA/DATA/001/2026/GLOBAL/");
}

TEST_F(CommandLineTest, Refusals) {
  CompanyFixture f;
  struct Case {
    std::string code;
    std::string program_path;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"\\00102201001", ProgramPath(f), "Interni chyba: je indikovana sitova cesta, ale spusteni tomu neodpovida"},
      {"C00102201001", f.root() + "KOVRA/2026/MZDY/WIN/Gorvax", "Chyba - na disku: C jsme nenalezli spousteci program"},
      {"C00102201001", f.root() + "KOVRA/2026/MZDY/EXE/Gorvax2", "Chyba - na disku: C jsme nenalezli spousteci program"},
      {"C00102201001", f.root() + "KOVRA/2025/MZDY/EXE/Gorvax", "Chyba - na disku: C jsme nenalezli spousteci program"},
  };
  for (const Case& c : cases) {
    host_->clear();
    try {
      (void)ZPRACUJPRIKAZOVOURADKU(c.code, c.program_path);
      ADD_FAILURE() << "accepted " << c.code << " from " << c.program_path;
    } catch (const TGorvaxHalt& h) {
      EXPECT_EQ(h.exit_code(), 230);
    }
    EXPECT_TRUE(host_->saw(c.message)) << host_->texts();
  }
  EXPECT_THROW((void)ZPRACUJPRIKAZOVOURADKU("C25602201001", ProgramPath(f)), pel::core::RangeError);
}

// The whole run in process: every refusal ends with its exit code.
TEST_F(CommandLineTest, ExitCodesOfTheRun) {
  CompanyFixture f({.company = 1, .month = 2, .state = 2});
  f.write_file("KOVRA/DATA/001/2026/MZDY/02/OUT/DTA/MZ_PARAM.DTA", std::string(3000, '\0'));
  const std::string prog = ProgramPath(f);
  const std::string code = "C00102200005";
  struct Case {
    std::vector<std::string> args;
    std::string program_path;
    int exit_code;
    const char* message;  // shown (empty: none checked)
  };
  const std::vector<Case> cases = {
      {{prog, code}, prog, 220, "Program neni spusten se spravnym parametrem: "},
      {{prog, code, "abc"}, prog, 220, "Program neni spusten se spravnym parametrem: abc"},
      {{prog, code, "0"}, prog, 220, "Program neni spusten se spravnym parametrem: 0"},
      {{prog, code, "300"}, prog, 220, "Program neni spusten se spravnym parametrem: 300"},
      {{prog, code, "226"}, prog, 252, "Interni Chyba - funkce Reindar se jiz nepouziva"},
      {{prog, code, "100"}, prog, 252, "Chyba - nepouzity parametr Gorvax: 100"},
      {{prog, code, "223"}, prog, 252, "Akce 223 není v tomto programu k dispozici"},
      {{prog, code, "224"}, prog, 252, "Akce 224 není v tomto programu k dispozici"},
      {{prog, code, "224"}, f.root() + "Gorvax", 230, " Chyba číslo #230 na adrese 0000:0000"},
      {{prog, "C25602200005", "224"}, prog, 224, "CHYBA (exception) Gorvax"},
  };
  for (const Case& c : cases) {
    host_->clear();
    TGorvaxApp app;
    EXPECT_EQ(app.Run(c.args, c.program_path), c.exit_code) << c.args.back();
    EXPECT_TRUE(host_->saw(c.message)) << c.args.back() << ": " << host_->texts();
    ResetWinConsole();
    SetWinConsoleOutput(&out_);
  }
  // The unused action code is shown before and after the folders are set up.
  host_->clear();
  TGorvaxApp app;
  EXPECT_EQ(app.Run({prog, code, "100"}, prog), 252);
  int shown = 0;
  for (const auto& e : host_->entries()) shown += e.message.text == "Chyba - nepouzity parametr Gorvax: 100";
  EXPECT_EQ(shown, 2);
}

TEST_F(CommandLineTest, ActionResults) {
  CompanyFixture f({.company = 3, .month = 5, .state = 1});
  const std::string prog = ProgramPath(f);
  // The only user of a fresh installation, logged in through the launcher,
  // in a period that has its parameters.
  f.write_file("KOVRA/DATA/003/2026/MZDY/05/IN/DTA/MZ_PARAM.DTA", std::string(3000, '\0'));
  pel::samples::WriteUsers(f.params(), {{.id = 1, .type = 127, .login = "admin"}});
  auto session = pel::samples::HoldUserSession(f.params(), "admin");
  struct Case {
    TGorvaxAction action;
    int exit_code;
    const char* message;
  };
  const std::vector<Case> cases = {
      {[](TGorvaxRun&) {}, 0, ""},
      {[](TGorvaxRun&) { throw TGorvaxFailure("funkce MAXVZSOCPOJ"); }, 225, "funkce MAXVZSOCPOJ"},
      {[](TGorvaxRun&) { throw std::runtime_error("x"); }, 225, "CHYBA (exception) Gorvax"},
      {[](TGorvaxRun&) { throw TGorvaxHalt(252); }, 252, ""},
  };
  for (const Case& c : cases) {
    host_->clear();
    TGorvaxApp app;
    std::string dta;
    app.RegisterAction(225, "Akce: Veldra", [&](TGorvaxRun& run) {
      dta = run.folders.DTA_PATH;
      c.action(run);
    });
    EXPECT_EQ(app.Run({prog, "C00305100001", "225"}, prog), c.exit_code) << c.message;
    EXPECT_EQ(dta, f.root() + "KOVRA/DATA/003/2026/MZDY/05/IN/DTA/");
    if (*c.message) { EXPECT_TRUE(host_->saw(c.message)) << host_->texts(); }
    if (c.exit_code == 0) { EXPECT_TRUE(host_->entries().empty()) << host_->texts(); }
    if (c.exit_code == 225) { EXPECT_TRUE(host_->saw(" Chyba číslo #225 na adrese 0000:0000")); }
    ResetWinConsole();
    SetWinConsoleOutput(&out_);
  }
}

// Before, the console computed any company for whoever started it, as the
// user its period code named. Now an action runs only for that user's live
// launcher session of this account and with the computation right; every
// refusal is told and ends with 252 before the action touches anything.
TEST_F(CommandLineTest, ActionsRunOnlyForTheSessionsUserWithTheComputationRight) {
  pel::samples::RunFixture run;  // company 1, 02/2026 OUT
  run.write_period_files(pel::samples::RunFixture::three_employees());
  run.end_session();
  CompanyFixture& f = run.company();
  const std::string prog = ProgramPath(f);
  const std::string rights_file = f.params().GetUserRightsFilePath();
  pel::samples::WriteUsers(f.params(), {{.id = 1, .type = 127, .login = "admin"},
                                            {.id = 5, .type = 2, .login = "novak"}});
  const std::string not_started = "Program nebyl správně spuštěn [přihlášený uživatel]";
  struct Case {
    const char* what;
    std::string code;
    std::vector<pel::samples::SampleRight> rights;  // empty: no rights file
    const char* session;                                 // the login whose session is held
    const char* token;                                   // nullptr: none; "": the launcher's
    int exit_code;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"the user's session and every right", "C00102200005", {{.user = 5, .rights = -1}}, "novak", "", 0, ""},
      {"no session of the user", "C00102200005", {{.user = 5, .rights = -1}}, "admin", "", 252, not_started},
      {"no session at all", "C00102200005", {{.user = 5, .rights = -1}}, nullptr, "", 252, not_started},
      {"started without the token", "C00102200005", {{.user = 5, .rights = -1}}, "novak", nullptr, 252,
       not_started + "\rProgram nebyl spuštěn pro přihlášení uživatele (chybí doklad přihlášení)."},
      {"another token", "C00102200005", {{.user = 5, .rights = -1}}, "novak", "0123", 252,
       not_started + "\rDoklad přihlášení neodpovídá přihlášení uživatele."},
      {"no user in the period code", "C00102200000", {{.user = 5, .rights = -1}}, "novak", "", 252, not_started},
      {"viewing, reports and editing but no computation", "C00102200005", {{.user = 5, .rights = 31}}, "novak",
       "", 252, "Nemáte dostatečná práva pro výpočet, vrácení před výpočet"},
      {"a record of no rights", "C00102200005", {{.user = 1, .rights = -1}, {.user = 5, .rights = 0}}, "novak",
       "", 252, "Pro tuto akci nemáte přidělena administrátorem úlohy příslušná práva"},
      // Without a rights record the user has every right.
      {"no rights record of the user", "C00102200005", {{.user = 1, .rights = 0}}, "novak", "", 0, ""},
      {"no rights file", "C00102200005", {}, "novak", "", 0, ""},
  };
  // Each case stands for an installation of its own: one without a rights
  // file is a fresh one, whose marker of written rights is not there yet.
  const std::string rights_marker = pel::params::RightsWrittenMarkerPath(rights_file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(rights_file);
    std::filesystem::remove(rights_marker);
    if (!c.rights.empty()) pel::samples::WriteRights(f.params(), c.rights);
    std::unique_ptr<pel::params::TUserSession> session;
    if (c.session != nullptr) session = pel::samples::HoldUserSession(f.params(), c.session);
    if (c.token == nullptr) ::unsetenv(platform::kSessionTokenVariable);
    else if (*c.token != '\0') ::setenv(platform::kSessionTokenVariable, c.token, 1);
    host_->clear();
    bool ran = false;
    TGorvaxApp app;
    app.RegisterAction(224, "Akce: Primvex", [&](TGorvaxRun&) { ran = true; });
    EXPECT_EQ(app.Run({prog, c.code, "224"}, prog), c.exit_code);
    EXPECT_EQ(ran, c.exit_code == 0);
    if (!c.message.empty()) { EXPECT_TRUE(host_->saw(c.message)) << host_->texts(); }
    // No user stays loaded after the run.
    EXPECT_EQ(pel::params::LoggedInUser(), nullptr);
    ::setenv(platform::kSessionTokenVariable, pel::samples::ProcessSessionToken().c_str(), 1);
    ResetWinConsole();
    SetWinConsoleOutput(&out_);
  }

  // Once the computation has seen rights records, a rights file deleted
  // afterwards gives nothing: before, every user had every right again.
  {
    std::filesystem::remove(rights_marker);
    pel::samples::WriteRights(f.params(), {{.user = 5, .rights = -1}});
    auto novak = pel::samples::HoldUserSession(f.params(), "novak");
    for (const bool deleted : {false, true}) {
      SCOPED_TRACE(deleted);
      if (deleted) std::filesystem::remove(rights_file);
      host_->clear();
      bool ran = false;
      TGorvaxApp app;
      app.RegisterAction(224, "Akce: Primvex", [&](TGorvaxRun&) { ran = true; });
      EXPECT_EQ(app.Run({prog, "C00102200005", "224"}, prog), deleted ? 252 : 0);
      EXPECT_EQ(ran, !deleted);
      if (deleted) {
        EXPECT_TRUE(host_->saw("Soubor práv uživatelů chybí nebo je prázdný, ačkoli práva již byla přidělena.\r"
                               "Uživatel nemá žádná práva - obraťte se na administrátora."))
            << host_->texts();
      }
      ResetWinConsole();
      SetWinConsoleOutput(&out_);
    }
  }

  // So does the administrator of a fresh installation.
  pel::samples::WriteUsers(f.params(), {{.id = 1, .type = 127, .login = "admin"}});
  std::filesystem::remove(rights_file);
  std::filesystem::remove(rights_marker);
  auto session = pel::samples::HoldUserSession(f.params(), "admin");
  TGorvaxApp app;
  app.RegisterAction(224, "Akce: Primvex", [](TGorvaxRun&) {});
  EXPECT_EQ(app.Run({prog, "C00102200001", "224"}, prog), 0) << host_->texts();
}

// A restore stopped half-way is finished or undone by the payroll program's
// next start alone: until then the console refuses the period it concerns
// (its journal naming the period's files, or unreadable) and computes
// another month of the company.
TEST_F(CommandLineTest, APeriodWhoseRestoreWasInterruptedIsRefused) {
  CompanyFixture f({.company = 3, .month = 5, .state = 1});
  const std::string prog = ProgramPath(f);
  const std::string data = f.root() + "KOVRA/DATA/003/2026/MZDY/05/IN/DTA/";
  f.write_file("KOVRA/DATA/003/2026/MZDY/05/IN/DTA/MZ_PARAM.DTA", std::string(3000, '\0'));
  pel::samples::WriteUsers(f.params(), {{.id = 1, .type = 127, .login = "admin"}});
  auto session = pel::samples::HoldUserSession(f.params(), "admin");
  const std::string journal = pel::base::RestoreJournalPath(f.params());
  const std::string other_month = f.root() + "KOVRA/DATA/003/2026/MZDY/04/IN/DTA/";
  const auto journal_bytes = [&journal] {
    std::ifstream in(journal, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> lines;  // none: no journal
    const char* bytes;                                        // instead of lines: a damaged journal
    bool refused;
  };
  const std::vector<Case> cases = {
      {"no restore stopped", {}, nullptr, false},
      {"stopped in its replace", {{"phase", "replacing"}, {"old", data + "MZ_KMEN.DTA|/tmp/x/MZ_KMEN.DTA"}}, nullptr,
       true},
      {"stopped with a new file of the period's tables",
       {{"phase", "replacing"}, {"new", f.root() + "KOVRA/DATA/003/2026/MZDY/05/TAB/MZ_UCE1.TAB"}}, nullptr, true},
      {"stopped after its commit", {{"phase", "committed"}, {"data", data}}, nullptr, true},
      {"stopped restoring the annual tax files",
       {{"phase", "replacing"}, {"new", f.params().GetTaxReconciliationDir() + "RZ25RD.DTA"}}, nullptr, true},
      {"a damaged journal", {}, "journal=1\nphase=repl", true},
      {"a restore of another month", {{"phase", "replacing"}, {"old", other_month + "MZ_KMEN.DTA|/tmp/x/MZ_KMEN.DTA"}},
       nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(journal);
    if (c.bytes != nullptr) {
      f.write_file(std::filesystem::relative(journal, f.root()).string(), c.bytes);
    } else if (!c.lines.empty()) {
      pel::base::TActionJournal j;
      j.Set("action", "restore");
      for (const auto& [key, value] : c.lines) j.Add(key, value);
      ASSERT_TRUE(pel::base::WriteActionJournal(journal, j));
    }
    const std::string before = journal_bytes();
    host_->clear();
    TGorvaxApp app;
    bool ran = false;
    app.RegisterAction(225, "Akce: Veldra", [&](TGorvaxRun&) { ran = true; });
    EXPECT_EQ(app.Run({prog, "C00305100001", "225"}, prog), c.refused ? 252 : 0);
    EXPECT_EQ(ran, !c.refused);
    EXPECT_EQ(host_->saw("Obnova dat tohoto období byla přerušena"), c.refused) << host_->texts();
    if (c.refused) {
      EXPECT_TRUE(host_->saw("Spusťte nejprve mzdový program")) << host_->texts();
      EXPECT_EQ(journal_bytes(), before) << "the journal stays for the payroll program's start";
    }
    ResetWinConsole();
    SetWinConsoleOutput(&out_);
  }
}
