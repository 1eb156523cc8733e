// The anonymous mode and the anonymised backup: the month copied fresh into
// the "ANN" folders with the master file anonymised (same size, no name in
// the clear) and the company's folder untouched, the refusals, the way back,
// and the backup exported into a chosen folder with the mode left again.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindow/engine/AnonymousMode.h"
#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/tests/engine_test_support.h"
#include "records/dfd/DFDFiles.h"

namespace pel::mainwindow {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class AnonymousModeTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The parameters' items by key (the period of the archive names).
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_->write_period_files(samples::RunFixture::three_employees(run_->options()));
    // The rest of the files every period has.
    for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZMZ.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
      std::ofstream(run_->data_dir() + name, std::ios::binary);
    company_dir_ = run_->data_dir();
    master_ = ReadBytes(company_dir_ + "MZ_KMEN.DTA");
  }
  void TearDown() override {
    if (AnonymousModeSaved()) (void)VypnoutAnonym();
    (void)SetChooseBackupFolder({});
    (void)SetMaintenanceRunner({});
    EngineTest::TearDown();
    records::FreeDfdFiles();
  }

  std::string company_dir_;
  std::string master_;
};

TEST_F(AnonymousModeTest, TheModeWorksOnAFreshAnonymisedCopyAndSwitchesBack) {
  ASSERT_NE(master_.find("NOVAK JAN"), std::string::npos) << "the fixture's names are stored in the clear";
  bool busy = false;
  // A file left from earlier work in the anonymous folder does not survive.
  std::unique_ptr<base::TParamSpust_obj> ann = base::TParamSpust_obj::CreateFromArgument([&] {
    std::string code = sp().BuildStartArgument();
    code[code.find('*') + 4] = '3';
    return code;
  }());
  const std::string ann_dir = ann->GetPeriodDataDir(0);
  ASSERT_NE(ann_dir, company_dir_);
  fs::create_directories(ann_dir);
  std::ofstream(ann_dir + "STARE.DTA") << "x";

  ASSERT_TRUE(ZapnoutAnonym(busy)) << dialogs().texts();
  EXPECT_FALSE(busy);
  EXPECT_TRUE(AnonymousModeSaved());
  EXPECT_EQ(base::StartParams().GetRunMode(), 3);
  EXPECT_EQ(base::StartParams().GetPeriodDataDir(0), ann_dir);
  EXPECT_FALSE(fs::exists(ann_dir + "STARE.DTA"));
  const std::string copy = ReadBytes(ann_dir + "MZ_KMEN.DTA");
  EXPECT_EQ(copy.size(), master_.size());
  EXPECT_NE(copy, master_);
  EXPECT_EQ(copy.find("NOVAK JAN"), std::string::npos);
  EXPECT_TRUE(fs::exists(ann_dir + "MZ_PARAM.DTA"));
  EXPECT_TRUE(fs::exists(ann_dir + "MZ_MESP.DTA"));
  EXPECT_EQ(ReadBytes(company_dir_ + "MZ_KMEN.DTA"), master_);
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();

  // Once in the mode, not again.
  EXPECT_FALSE(ZapnoutAnonym(busy));
  EXPECT_TRUE(dialogs().saw("Záloha parametrů prostředí před anonymním režimem je již inicializovaná"));

  EXPECT_TRUE(VypnoutAnonym());
  EXPECT_FALSE(AnonymousModeSaved());
  EXPECT_EQ(base::StartParams().GetRunMode(), 0);
  EXPECT_EQ(base::StartParams().GetPeriodDataDir(0), company_dir_);
  dialogs().clear();
  EXPECT_FALSE(VypnoutAnonym());
  EXPECT_TRUE(dialogs().saw("Záloha parametrů prostředí před ukončením anonymního režimu není inicializovaná"));

  // A running command, the auxiliary mode and a period in IPE refuse.
  busy = true;
  EXPECT_FALSE(ZapnoutAnonym(busy));
  EXPECT_TRUE(busy);
  busy = false;
  sp().SetPeriod(11, 3);
  dialogs().clear();
  EXPECT_FALSE(ZapnoutAnonym(busy));
  EXPECT_EQ(dialogs().texts(), "Tato akce je zatím povolena pro stav IN nebo OUT");
  EXPECT_FALSE(AnonymousModeSaved());
}

TEST_F(AnonymousModeTest, AMissingMandatoryFileStopsTheCopyAndKeepsTheCompanysFolder) {
  fs::remove(company_dir_ + "MZ_NAZUT.DTA");
  bool busy = false;
  EXPECT_FALSE(ZapnoutAnonym(busy));
  EXPECT_TRUE(dialogs().saw("soubor [Útvary] neexistuje")) << dialogs().texts();
  EXPECT_FALSE(AnonymousModeSaved());
  EXPECT_EQ(base::StartParams().GetRunMode(), 0);
  EXPECT_EQ(ReadBytes(company_dir_ + "MZ_KMEN.DTA"), master_);
  EXPECT_NE(params::CompanyParamsOrNull(), nullptr);  // the company's parameters again
}

TEST_F(AnonymousModeTest, TheAnonymisedBackupIsExportedAndTheModeLeftAgain) {
  const std::string target = run_->company().root() + "export/";
  std::vector<std::string> asked;
  // The backup request of the anonymous mode packs into the temporary folder.
  std::vector<int> run_modes;
  SetMaintenanceRunner([&](const TManipRequest& r) {
    run_modes.push_back(base::StartParams().GetRunMode());
    fs::create_directories(base::StartParams().GetTempDir());
    std::ofstream(base::StartParams().GetTempDir() + "202611INan.ZIP") << "PK" << r.code;
    return r.code == 4;
  });
  (void)SetChooseBackupFolder([&](const std::string& initial) {
    asked.push_back(initial);
    return target;
  });
  // The OUT period: "No" sends the IN data, which the fixture lays out as
  // a copy of the OUT folder.
  base::TParamSpust_obj in_sp = sp();
  in_sp.SetPeriod(11, 1);
  fs::create_directories(in_sp.GetPeriodDataDir(0));
  for (const auto& e : fs::directory_iterator(company_dir_))
    fs::copy_file(e.path(), in_sp.GetPeriodDataDir(0) + e.path().filename().string(),
                  fs::copy_options::overwrite_existing);
  dialogs().queue_answer(platform::Answer::No);
  bool busy = false;
  AnonymBackupAction(false, busy);
  EXPECT_EQ(run_modes, std::vector<int>{3});
  EXPECT_EQ(ReadBytes(target + "202611INan.ZIP"), "PK4");
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(dialogs().saw("Data zálohy byla vytvořena.\r(soubor : " + target + "202611INan.ZIP)")) << dialogs().texts();
  EXPECT_FALSE(AnonymousModeSaved());
  EXPECT_EQ(base::StartParams().GetRunMode(), 0);
  EXPECT_EQ(base::StartParams().GetState(), 2);  // back in OUT
  EXPECT_FALSE(busy);

  // "Storno" ends before anything is copied.
  dialogs().clear();
  run_modes.clear();
  dialogs().queue_answer(platform::Answer::Cancel);
  AnonymBackupAction(false, busy);
  EXPECT_TRUE(run_modes.empty());
  EXPECT_FALSE(AnonymousModeSaved());
}

TEST_F(AnonymousModeTest, ExportedFilesLeaveTheTemporaryFolderWhateverTheChoice) {
  const std::string temp = run_->company().root() + "tmp/";
  fs::create_directories(temp);
  const std::string a = temp + "A.ZIP", b = temp + "B.ZIP";
  struct Case {
    const char* name;
    std::string folder;  // chosen
    bool b_exists;
    int result;
    const char* told;
  } const cases[] = {
      {"no folder", "", true, 0, "Data zálohy nešlo zkopírovat. Nebylo specifikováno do které složky"},
      {"all", run_->company().root() + "all", true, 2, "Data zálohy byla vytvořena."},
      {"some", run_->company().root() + "some", false, 1, "Některé soubory záloh se nepodařilo zkopírovat do složky: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().clear();
    std::ofstream(a) << "a";
    if (c.b_exists) std::ofstream(b) << "b";
    (void)SetChooseBackupFolder([&](const std::string&) { return c.folder; });
    EXPECT_EQ(ExportBackupToFolder({a, b}), c.result);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_TRUE(dialogs().saw(c.told)) << dialogs().texts();
    if (!c.folder.empty()) {
      EXPECT_EQ(ReadBytes(c.folder + "/A.ZIP"), "a");
    }
  }
  EXPECT_EQ(ExportBackupToFolder({}), 0);
}

}  // namespace
}  // namespace pel::mainwindow
