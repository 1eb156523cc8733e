// The dispatcher of backup and restore requests: codes whose diskette part
// is not allowed, combined copies whose medium cannot be used, codes that do
// nothing, the confirming questions, the table restore that offers only the
// months whose archive exists, and the prompt before a diskette copy.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "params/company/ParamLayout.h"
#include "params/company/Type_Param_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/drives/drives.h"
#include "services/backup/MaintenanceDispatch.h"
#include "samples/CompanyFixture.h"
#include "services/backup/archive_settings.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

class ManipRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    platform::DriveMap map = platform::drive_map();
    map.set_default_letter('C');
    map.set_drive('D', f_.root() + "drive-d");
    map.set_drive('E', f_.root() + "drive-e");  // a medium not attached
    fs::create_directories(f_.root() + "drive-d");
    drives_ = std::make_unique<platform::ScopedDriveMap>(std::move(map));
  }
  void TearDown() override {
    (void)SetManipChoices({});
    ResetArchiveSettings();
  }

  // A request with its own parameter copy: backup folder D:\ZALOHA, medium
  // E:\MEDIUM, month 3 of 2026.
  std::unique_ptr<Type_ManipParam_obj> Request(std::uint16_t code, bool diskette_allowed) {
    std::array<std::uint8_t, params::kParamRecordSize> record{};
    params::SetMemText(record, params::item::P923, "D:\\ZALOHA");
    params::SetMemText(record, params::item::P083, "E:\\MEDIUM");
    params::SetMemText(record, params::item::P036, "a");
    params::SetMemU8(record, params::item::P081, diskette_allowed ? 1 : 0);
    params::SetMemU8(record, params::item::P016, 3);
    params::SetMemU16(record, params::item::P015, 2026);
    auto r = std::make_unique<Type_ManipParam_obj>();
    r->Code = code;
    r->Params = params::Type_Param_obj::CreateFromBuffer(record);
    return r;
  }

  samples::CompanyFixture f_{{.company = 4, .month = 3, .state = 1}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::unique_ptr<platform::ScopedDriveMap> drives_;
};

TEST_F(ManipRunTest, DisketteNotAllowed) {
  auto two = Request(2, false);
  EXPECT_FALSE(RunMaintenance({}, *two));
  EXPECT_TRUE(host_->saw("Kopie na disketu není možná\rV parametrech není povoleno použití diskety")) << host_->texts();

  // The combined copies drop their diskette part without asking about it.
  // The medium E: is not attached: "Vložit jiné médium?" is cancelled.
  const struct {
    std::uint16_t code, runs_as;
    std::vector<Answer> answers;  // ending the run
  } cases[] = {{24, 4, {Answer::No}}, {234, 34, {Answer::Cancel, Answer::No}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    host_->clear();
    for (const Answer a : c.answers) host_->queue_answer(a);
    auto r = Request(c.code, false);
    EXPECT_FALSE(RunMaintenance({}, *r));
    EXPECT_EQ(r->Code, c.runs_as);
    EXPECT_FALSE(host_->saw("Příprava kopie")) << host_->texts();
    EXPECT_FALSE(host_->saw("disketu"));
  }
}

TEST_F(ManipRunTest, CombinedCopyWithoutItsMediumContinuesOnlyWhenConfirmed) {
  const struct {
    std::uint16_t code;
    const char* question;
    std::uint16_t lowered;
    std::vector<Answer> then;  // ending the run at the next question
  } cases[] = {{34, "Chcete pokračovat kopií na záložní disk?", 4, {Answer::No}},
               {234, "Chcete pokračovat kopií na disketu a záložní disk?", 24, {Answer::Cancel, Answer::No}}};
  // The medium E: is not attached: "Vložit jiné médium?" is cancelled first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    host_->clear();
    host_->queue_answer(Answer::Cancel);
    host_->queue_answer(Answer::No);
    auto refused = Request(c.code, true);
    EXPECT_FALSE(RunMaintenance({}, *refused));
    EXPECT_TRUE(host_->saw(c.question)) << host_->texts();
    EXPECT_EQ(refused->Code, c.code);

    host_->clear();
    host_->queue_answer(Answer::Cancel);
    host_->queue_answer(Answer::Yes);
    for (const Answer a : c.then) host_->queue_answer(a);
    auto goes_on = Request(c.code, true);
    EXPECT_FALSE(RunMaintenance({}, *goes_on));
    EXPECT_EQ(goes_on->Code, c.lowered);
    EXPECT_EQ(ManipState().MediumFolder, "");
    EXPECT_EQ(ManipState().BackupFolder, f_.root() + "drive-d/ZALOHA/");
  }
}

TEST_F(ManipRunTest, CodesWithoutRoutineEndUnfinishedWithoutTouchingAnything) {
  for (const std::uint16_t code : {101, 106, 116, 126}) {
    SCOPED_TRACE(code);
    host_->clear();
    if (code == 126) host_->queue_answer(Answer::Cancel);  // its medium E: is not attached
    auto r = Request(code, true);
    EXPECT_FALSE(RunMaintenance({}, *r));
    EXPECT_FALSE(host_->saw("Provést")) << host_->texts();
  }
  EXPECT_FALSE(fs::exists(f_.root() + "drive-d/ZALOHA/MZIN0326.ZIP"));
}

TEST_F(ManipRunTest, RestoreAnsweredNoEndsBeforeAnythingIsRead) {
  const struct {
    std::uint16_t code;
    const char* question;
  } cases[] = {{112, "Provést O B N O V U souborů z disku?"},
               {113, "Provést O B N O V U souborů {mzdový list, rejstřík NP a přehled dovolených}?"},
               {114, "Obnovit tabulky z disku?"},
               {174, "Provést obnovu uživatelských nastavení mezd ?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    host_->clear();
    host_->queue_answer(Answer::No);
    auto r = Request(c.code, true);
    EXPECT_FALSE(RunMaintenance({}, *r));
    EXPECT_TRUE(host_->saw(c.question)) << host_->texts();
  }
}

// Only months whose archive lies in the backup folder are offered; another
// month than the current one asks first, and "Storno" ends the run.
TEST_F(ManipRunTest, TableRestoreOffersTheMonthsWhoseArchiveExists) {
  const std::string folder = f_.root() + "drive-d/ZALOHA/";
  fs::create_directories(folder);
  for (const char* name : {"MZIN0526.ZIP", "MZIN0726.ZIP", "MZOU0626.ZIP"}) std::ofstream(folder + name) << "x";
  std::array<bool, 13> offered{};
  int groups_asked = 0;
  TManipChoices choices;
  choices.table_groups = [&](int& groups) {
    ++groups_asked;
    groups = kTablesAccounting;
    return true;
  };
  choices.month = [&](std::uint8_t& month, const std::array<bool, 13>& available) {
    offered = available;
    month = 5;
    return true;
  };
  (void)SetManipChoices(choices);
  host_->queue_answer(Answer::Yes);     // "Obnovit tabulky z disku?"
  host_->queue_answer(Answer::Cancel);  // "Z jiného měsíce?"
  auto r = Request(114, true);
  EXPECT_FALSE(RunMaintenance({}, *r));
  EXPECT_EQ(groups_asked, 1);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(offered[static_cast<std::size_t>(m)], m == 5 || m == 7) << m;
  EXPECT_TRUE(host_->saw("Chcete opravdu obnovit tabulky z jiného měsíce než aktuálního?")) << host_->texts();

  // Without the window programs' choice a table restore cannot go on.
  (void)SetManipChoices({});
  host_->queue_answer(Answer::Yes);
  auto without = Request(114, true);
  EXPECT_FALSE(RunMaintenance({}, *without));
}

TEST_F(ManipRunTest, DiskettePromptNamesTheTargets) {
  ManipState().BackupFolder = "D:\\ZALOHA\\";
  ManipState().MediumFolder = "E:\\MEDIUM\\";
  const struct {
    std::uint16_t code;
    std::string text;
    bool asked;
  } cases[] = {
      {2, "K O P I E  MZIN0326.ZIP [ na disketu v A: ]\rPřipravte si disketu pro kopii: MZIN0326.ZIP", true},
      {25, "K O P I E  ROČNÍ ZÚČTOVÁNÍ; MZIN0326.ZIP [ na disketu v A:\ra na záložní disk D:\\ZALOHA\\ ]", true},
      {236, "K O P I E  komplet PERS; MZIN0326.ZIP [ na disketu v A:\rna jiné médium E:\\MEDIUM\\\rna záložní disk "
            "D:\\ZALOHA\\ ]",
       true},
      {35, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    host_->clear();
    host_->queue_answer(Answer::Cancel);
    auto r = Request(c.code, true);
    EXPECT_EQ(AskDisketteForCopy("MZIN0326.ZIP", *r), !c.asked);
    if (c.asked) EXPECT_TRUE(host_->saw(c.text)) << host_->texts();
    else EXPECT_TRUE(host_->entries().empty());
  }
}

TEST_F(ManipRunTest, ArchiveNamesOfTheBackupCodes) {
  auto r = Request(4, true);
  const struct {
    int code;
    std::string name;
  } cases[] = {{4, "MZIN0326.ZIP"}, {234, "MZIN0326.ZIP"}, {8, "LMZIN0326.ZIP"}, {5, "ROCDAN25.ZIP"},
               {237, "ROCDAN25.ZIP"}, {162, "ROCDAN25.ZIP"}, {112, ""}};
  for (const auto& c : cases) EXPECT_EQ(BackupArchiveNameOf(c.code, *r->Params), c.name) << c.code;
  EXPECT_EQ(ManipCaption(24), "Záloha souborů při ukončování úlohy (disk, případně disketa)");
  EXPECT_EQ(ManipCaption(244), "");
}

// A backup in state OUT first leaves the same month's IN archive beside the
// OUT one, where the OUT period's settings say; the start parameters are back
// in state OUT afterwards.
TEST_F(ManipRunTest, BackupInStateOutAlsoBacksUpTheInState) {
  base::TParamSpust_obj& sp = f_.params();
  // The password the installation made at setup.
  fs::create_directories(sp.GetGlobalWinDir());
  std::ofstream(sp.GetGlobalWinDir() + "ARCHIV.INI") << "[Archive]\r\nPeriodPassword=Zkusebni*Heslo*Instalace\r\n";
  ResetArchiveSettings();
  sp.SetPeriod(3, 1);
  const std::string in_dir = sp.GetPeriodDataDir(0);
  sp.SetPeriod(3, 2);
  const std::string out_dir = sp.GetPeriodDataDir(0);
  std::string in_param(3000, '\0');
  in_param[627] = static_cast<char>(2026 & 0xFF);
  in_param[628] = static_cast<char>(2026 >> 8);
  in_param[629] = 3;
  in_param[689] = 'I';
  for (const auto& [dir, name, content] : {std::tuple{in_dir, "MZ_PARAM.DTA", in_param},
                                           std::tuple{in_dir, "MZ_PARAM.LCK", std::string()},
                                           std::tuple{in_dir, "MZ_KMEN.DTA", std::string("in")},
                                           std::tuple{out_dir, "MZ_KMEN.DTA", std::string("out")}}) {
    fs::create_directories(dir);
    std::ofstream(dir + name, std::ios::binary) << content;
  }
  host_->queue_answer(Answer::Yes);  // "Provést K O P I I souborů na záložní disk?"
  auto r = Request(4, true);
  EXPECT_TRUE(RunMaintenance({}, *r)) << host_->texts();
  const std::string folder = f_.root() + "drive-d/ZALOHA/";
  EXPECT_TRUE(fs::exists(folder + "MZIN0326.ZIP")) << host_->texts();
  EXPECT_TRUE(fs::exists(folder + "MZOU0326.ZIP"));
  EXPECT_EQ(sp.GetState(), 2);
  EXPECT_EQ(ManipState().ArchiveName, "MZOU0326.ZIP");
  int copy_questions = 0;
  for (const auto& e : host_->entries())
    copy_questions += e.message.text == "Provést K O P I I souborů na záložní disk?" ? 1 : 0;
  EXPECT_EQ(copy_questions, 1);  // the nested IN request asks nothing
}

}  // namespace
}  // namespace pel::services
