// The data-maintenance requests of the main window: the backup codes by
// kind and by the diskette and medium switches, the restore and copy
// numbers, and the one entry that runs them (a refusal while nothing runs
// them, a runner's exception caught).
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/tests/engine_test_support.h"
#include "params/company/ParamFileLayout.h"
#include "records/dfd/DFDFiles.h"

namespace pel::mainwindow {
namespace {

TEST(DataMaintenanceRequests, BackupCodesByKindAndCopyTargets) {
  struct Case {
    int kind;
    bool diskette, medium;
    std::uint16_t code;
    std::uint8_t flag;
  } const cases[] = {
      {0, true, true, 234, 1},  {1, true, true, 235, 0},  {2, true, true, 237, 0},
      {0, true, false, 24, 1},  {1, true, false, 25, 0},  {2, true, false, 27, 0},
      {0, false, true, 34, 1},  {1, false, true, 35, 0},  {2, false, true, 37, 0},
      {0, false, false, 4, 1},  {1, false, false, 5, 0},  {2, false, false, 7, 0},
      {9, false, false, 4, 1},  // any other kind as kind 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.diskette) + std::to_string(c.medium));
    EXPECT_EQ(BackupBeforeActionRequest(c.kind, c.diskette, c.medium, false), (TManipRequest{c.code, c.flag, "", 1}));
    EXPECT_EQ(BackupBeforeActionRequest(c.kind, c.diskette, c.medium, true).state, 255);
  }
  EXPECT_EQ(SafetyCopyAtCloseRequest(), (TManipRequest{224, 0, "", 1}));
}

TEST(DataMaintenanceRequests, CommandNumbersBecomeCodes) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  auto& told = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  using R = std::optional<TManipRequest>;
  EXPECT_EQ(AnnualSettlementRestoreRequest("2152", true), (R{TManipRequest{152, 0, "", 2}}));
  EXPECT_EQ(AnnualSettlementRestoreRequest(" 2172 ", false), (R{TManipRequest{172, 0, "", 1}}));
  struct Case {
    const char* text;
    bool state_out;
    int run_mode;
    R request;
  } const cases[] = {
      {"2004", false, 0, TManipRequest{4, 1, "", 1}},
      {"2004", true, 3, TManipRequest{4, 0, "", 2}},  // the anonymous mode asks nothing
      {"2008", false, 0, TManipRequest{8, 0, "/tmp/k/", 1}},
      {"2006", false, 0, TManipRequest{6, 0, "", 1}},
      {"2112", true, 0, TManipRequest{112, 1, "", 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CopyAndRestoreRequest(c.text, c.state_out, c.run_mode, "/tmp/k/"), c.request);
  }
  EXPECT_TRUE(told.entries().empty()) << told.texts();
  // Not numbers of a request: told, nothing to run.
  for (const char* bad : {"abc", "1999", "99999", ""}) {
    told.clear();
    EXPECT_EQ(CopyAndRestoreRequest(bad, false, 0, ""), std::nullopt) << bad;
    EXPECT_EQ(told.texts(), std::string("Kopie a obnovy - parametrem není číslo: ") + bad);
    told.clear();
    EXPECT_EQ(AnnualSettlementRestoreRequest(bad, false), std::nullopt) << bad;
    EXPECT_EQ(told.texts(), std::string("Obnovy ročního zúčtování - parametrem není číslo: ") + bad);
  }
}

TEST(DataMaintenanceRequests, WithoutARunnerNothingIsDoneAndTheUserIsTold) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  auto& told = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  EXPECT_FALSE(ArchivniBezpecnostniKopie({4, 1, "", 1}));
  EXPECT_EQ(told.texts(), "Archívní a bezpečnostní kopie nejsou v této verzi programu k dispozici.");

  std::vector<TManipRequest> ran;
  SetMaintenanceRunner([&ran](const TManipRequest& r) {
    ran.push_back(r);
    if (r.code == 5) throw std::runtime_error("disk");
    return r.code == 4;
  });
  told.clear();
  EXPECT_TRUE(ArchivniBezpecnostniKopie({4, 1, "", 1}));
  EXPECT_FALSE(ArchivniBezpecnostniKopie({7, 0, "", 1}));
  EXPECT_TRUE(told.entries().empty());
  EXPECT_FALSE(ArchivniBezpecnostniKopie({5, 0, "", 1}));
  EXPECT_EQ(told.texts(), "chyba ArchivniBezpecnostniKopie");
  EXPECT_EQ(ran.size(), 3u);
  (void)SetMaintenanceRunner({});
}

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class DataMaintenanceTest : public test::EngineTest {
 protected:
  void TearDown() override {
    (void)SetMaintenanceRunner({});
    (void)SetRestoreFollowUp(saved_follow_up_);
    EngineTest::TearDown();
    records::FreeDfdFiles();
  }
  // The parameters' items by key (the period of the archive names).
  static void LoadDefinitions() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  // The start parameters of the same period in another run mode.
  void SwitchRunMode(char mode) {
    std::string code = sp().BuildStartArgument();
    code[code.find('*') + 4] = mode;
    (void)base::SetStartParams(base::TParamSpust_obj::CreateFromArgument(code));
  }
  TRestoreFollowUp saved_follow_up_ = SetRestoreFollowUp({});
};

TEST_F(DataMaintenanceTest, CommandsReadTheRunsParameters) {
  std::vector<TManipRequest> ran;
  SetMaintenanceRunner([&ran](const TManipRequest& r) {
    ran.push_back(r);
    return true;
  });
  // The fixture's parameters are before the computation and copy neither
  // to a diskette nor to a medium.
  EXPECT_TRUE(BackupBeforeAction(0));
  EXPECT_TRUE(RestoreAnnualSettlement("2162"));
  EXPECT_TRUE(CopyAndRestore("2008"));
  EXPECT_FALSE(CopyAndRestore("x"));
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0], (TManipRequest{4, 1, "", 1}));
  EXPECT_EQ(ran[1], (TManipRequest{162, 0, "", 1}));
  EXPECT_EQ(ran[2], (TManipRequest{8, 0, sp().GetTempDir(), 1}));
}

TEST_F(DataMaintenanceTest, TheAnonymisedArchiveGoesOnToTheBackupFolderOnlyInTheAnonymousMode) {
  LoadDefinitions();
  bool done = true;
  SetMaintenanceRunner([&done](const TManipRequest&) { return done; });
  // Longer than the record's item holds: the folder is read at its whole
  // length from the parameter file.
  const std::string backup = run_->company().root() + "zalohy-anonymizovanych-dat-firmy/";
  fs::create_directories(backup);
  const std::string param_file = sp().GetParamFilePath();
  // November; the fixture's parameters are not yet computed, so the IN archive.
  const std::string name = "202611INan.ZIP";

  // Outside the anonymous mode the archive stays where the backup put it.
  EXPECT_TRUE(CopyAndRestore("2004", true));
  EXPECT_TRUE(fs::is_empty(backup));

  SwitchRunMode('3');
  params::ResetCompanyParams();
  fs::create_directories(fs::path(sp().GetParamFilePath()).parent_path());
  fs::copy_file(param_file, sp().GetParamFilePath(), fs::copy_options::overwrite_existing);
  sp().EnsurePayrollLockFiles();
  {
    const std::string folder = backup.substr(0, backup.size() - 1);
    ASSERT_LT(folder.size(), 81u);
    std::fstream par(sp().GetParamFilePath(), std::ios::in | std::ios::out | std::ios::binary);
    par.seekp(params::mzparam::KOPIEDISK80.file_offset);
    par.put(static_cast<char>(folder.size())).write(folder.data(), static_cast<std::streamsize>(folder.size()));
  }
  params::ResetCompanyParams();
  fs::create_directories(sp().GetTempDir());
  std::ofstream(sp().GetTempDir() + name, std::ios::binary) << "PK anonymised";
  dialogs().clear();
  EXPECT_TRUE(CopyAndRestore("2004", false));  // the backup command itself
  EXPECT_TRUE(fs::is_empty(backup));
  done = false;
  EXPECT_FALSE(CopyAndRestore("2004", true));  // a backup not made is not handed on
  EXPECT_TRUE(fs::is_empty(backup));
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();

  done = true;
  EXPECT_TRUE(CopyAndRestore("2004", true));
  EXPECT_EQ(ReadBytes(backup + name), "PK anonymised");
  EXPECT_EQ(dialogs().texts(), "Anonymizovaná záloha s heslem byla vytvořena ve vašem záložním adresáři\r" + backup + name);

  // A copy that fails is told by the copy; the backup itself was done.
  fs::remove(backup + name);
  fs::remove(sp().GetTempDir() + name);
  dialogs().clear();
  EXPECT_TRUE(CopyAndRestore("2004", true));
  EXPECT_FALSE(fs::exists(backup + name));
  EXPECT_FALSE(dialogs().saw("Anonymizovaná záloha s heslem")) << dialogs().texts();

  // No backup folder set: nothing lands where the program was started.
  std::ofstream(sp().GetTempDir() + name, std::ios::binary) << "PK anonymised";
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P923", ""));
  dialogs().clear();
  EXPECT_TRUE(CopyAndRestore("2004", true));
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(dialogs().texts(), "Anonymizovaná záloha nebyla zkopírována: záložní adresář (P923) není nastaven.");
  fs::remove(sp().GetTempDir() + name);
}

TEST_F(DataMaintenanceTest, ARestoreIntoInRebuildsTheJanuaryPeriodAndReloadsThePersonalData) {
  SetMaintenanceRunner([](const TManipRequest&) { return true; });
  std::vector<std::string> steps;
  bool rebuilt = true, loaded = true;
  (void)SetRestoreFollowUp({[&] {
                              // The rebuild reads the restored parameter file itself.
                              steps.push_back(params::CompanyParamsOrNull() ? "rebuild, params held" : "rebuild");
                              return rebuilt;
                            },
                            [&](bool sync_mail) {
                              steps.push_back(sync_mail ? "load, mail" : "load");
                              return loaded;
                            }});
  const std::string param_file = sp().GetParamFilePath();
  struct Case {
    const char* number;
    int month, state;
    const char* steps;
  } const cases[] = {
      {"2103", 1, 1, "rebuild load"},      {"2103", 5, 1, "load"},
      {"2102", 5, 1, "load, mail"},        {"2122", 1, 1, "rebuild load, mail"},
      {"2112", 12, 1, "load, mail"},       {"2124", 2, 1, "load"},
      {"2103", 1, 2, ""},                  // into OUT: nothing follows
      {"2105", 1, 1, ""},                  {"2132", 1, 1, ""},
      {"2004", 1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number + std::string(" ") + std::to_string(c.month) + "/" + std::to_string(c.state));
    steps.clear();
    (void)params::SetCompanyParams(params::TParam::Create(param_file));
    sp().SetPeriod(static_cast<std::uint8_t>(c.month), static_cast<std::uint8_t>(c.state));
    EXPECT_TRUE(CopyAndRestore(c.number));
    std::string joined;
    for (const std::string& s : steps) joined += (joined.empty() ? "" : " ") + s;
    EXPECT_EQ(joined, c.steps);
  }

  // A failed step fails the command; a failed rebuild loads nothing.
  sp().SetPeriod(1, 1);
  const struct {
    bool rebuild_ok, load_ok;
    const char* steps;
  } failures[] = {{false, true, "rebuild"}, {true, false, "rebuild load"}};
  for (const auto& f : failures) {
    steps.clear();
    rebuilt = f.rebuild_ok;
    loaded = f.load_ok;
    (void)params::SetCompanyParams(params::TParam::Create(param_file));
    EXPECT_FALSE(CopyAndRestore("2113"));
    std::string joined;
    for (const std::string& s : steps) joined += (joined.empty() ? "" : " ") + s;
    EXPECT_EQ(joined, f.steps);
  }
}

}  // namespace
}  // namespace pel::mainwindow
