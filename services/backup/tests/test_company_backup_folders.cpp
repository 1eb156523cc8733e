// Two companies of one installation backing up the same month: each keeps
// its own archive whatever folder its record names (the folder every
// company once shared, or the own folder longer than the record's short
// form), a restore still finds an archive left in the shared folder, and
// where two companies share a folder the overwrite question names the
// company whose backup the archive holds.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "core/archive/zip_helpers.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParamStream.h"
#include "params/company/Type_Param_obj.h"
#include "params/startup/StartupParams.h"
#include "samples/CompanyFixture.h"
#include "samples/stored_records.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/backup/MaintenanceDispatch.h"
#include "services/backup/archive_settings.h"
#include "services/backup/tests/backup_test_support.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

using samples::write_file_at;
std::string read_at(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 3000-byte parameter record of January 2026 in IN with the company's
// name, ID and stored backup folder.
std::string param_file(const std::string& name, std::int32_t ico, const std::string& backup_folder) {
  std::string rec(3000, '\0');
  const auto text = [&](int offset, const std::string& t) {
    rec[offset] = static_cast<char>(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) rec[offset + 1 + i] = t[i];
  };
  text(0, name);
  ::platform::ByteView fields = samples::WritableView(rec);
  fields.set(params::param::ICO, ico);
  fields.set(params::param::ROKZPRAC, 2026);
  rec[629] = 1;
  rec[689] = 'I';
  rec[1085] = 1;  // no diskette
  text(1816, backup_folder);
  return rec;
}

// One company of the installation: its period with the parameter file and a
// master file whose text tells the companies apart.
struct Company {
  std::unique_ptr<samples::CompanyFixture> fixture;
  std::string data;
};

class CompanyBackupFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    ResetArchiveSettings();
    (void)SetPeriodDataChecks([] { return true; });
  }
  void TearDown() override {
    Clear();
    (void)SetPeriodDataChecks({});
    ResetArchiveSettings();
  }

  // Lays company n into the suite (the first one makes it) and makes it the
  // running company; the folder is what its record stores, a function of
  // the start parameters.
  void AddCompany(int n, const std::string& name, std::int32_t ico,
                  const std::function<std::string(const base::TParamSpust_obj&)>& folder,
                  const std::string& first_root = {}) {
    Company c;
    c.fixture = std::make_unique<samples::CompanyFixture>(samples::CompanyOptions{
        .company = n, .month = 1, .state = 1, .root = companies_.empty() ? first_root : root()});
    auto& sp = c.fixture->params();
    temp_.reset();
    temp_ = std::make_unique<testing::ScopedSystemTemp>(c.fixture->root() + "systemp");
    sp.InitTempDir();
    c.data = sp.GetPeriodDataDir(0);
    write_file_at(sp.GetParamFilePath(), param_file(name, ico, folder(sp)));
    write_file_at(c.data + "MZ_PARAM.LCK", "");
    write_file_at(c.data + "MZ_KMEN.DTA", "master of " + name);
    // The passwords the installation made at setup.
    if (companies_.empty())
      write_file_at(sp.GetGlobalWinDir() + "ARCHIV.INI", "[Archive]\r\nPeriodPassword=Zkusebni*Heslo*Instalace\r\n");
    ResetArchiveSettings();
    companies_.push_back(std::move(c));
  }
  const std::string& root() const { return companies_.front().fixture->root(); }
  // The companies laid into the first one's suite go before it.
  void Clear() {
    temp_.reset();
    while (!companies_.empty()) companies_.pop_back();
  }

  // A request of the running company with its parameter record.
  bool Run(std::uint16_t code, bool ask_overwrite) {
    std::array<std::uint8_t, params::kParamFileRecordSize> file{};
    const std::string stored = read_at(base::StartParams().GetParamFilePath());
    std::copy(stored.begin(), stored.end(), file.begin());
    std::array<std::uint8_t, params::kParamRecordSize> record{};
    params::ConvertFileToMemory(file, record);
    Type_ManipParam_obj r;
    r.Code = code;
    r.AskOverwrite = ask_overwrite;
    r.Params = params::Type_Param_obj::CreateFromBuffer(record);
    const bool ok = RunMaintenance({}, r);
    r.Params.reset();
    return ok;
  }
  // The master file packed in an archive.
  static std::string master_in(const std::string& archive) {
    return testing::EntryWith(archive, "MZ_KMEN.DTA", GetArchiveSettings().period_password).value_or("unreadable");
  }

  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::unique_ptr<testing::ScopedSystemTemp> temp_;
  std::vector<Company> companies_;
};

TEST_F(CompanyBackupFoldersTest, TwoCompaniesBackingUpOneMonthKeepTwoArchives) {
  struct Case {
    const char* what;
    std::function<std::string(const base::TParamSpust_obj&)> folder;
  };
  const Case cases[] = {
      {"the record names the folder every company once shared",
       [](const base::TParamSpust_obj& sp) { return params::SharedBackupFolder(sp); }},
      {"the record names the folder a new company gets",
       [](const base::TParamSpust_obj& sp) { return params::DefaultBackupFolder(sp); }},
      // The two folders differ only beyond the record's short form.
      {"the record names a folder of the company's own longer than its short form",
       [](const base::TParamSpust_obj& sp) {
         const std::string suite = sp.GetSuiteProgramDir();
         return suite + std::string(suite.size() < 34 ? 36 - suite.size() : 2, 'Z') + sp.GetCompanyNumberText();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    AddCompany(1, "STAVBY", 12345678, c.folder);
    host_->queue_answer(Answer::Yes);
    ASSERT_TRUE(Run(4, true)) << host_->texts();
    const std::string first = ManipState().BackupFolder + "MZIN0126.ZIP";
    AddCompany(2, "OBCHOD", 87654321, c.folder);
    host_->queue_answer(Answer::Yes);
    ASSERT_TRUE(Run(4, true)) << host_->texts();
    const std::string second = ManipState().BackupFolder + "MZIN0126.ZIP";

    EXPECT_NE(first, second);
    EXPECT_EQ(master_in(first), "master of STAVBY");
    EXPECT_EQ(master_in(second), "master of OBCHOD");
    EXPECT_FALSE(fs::exists(params::SharedBackupFolder(base::StartParams()) + "/MZIN0126.ZIP"));
    EXPECT_FALSE(host_->saw("Přepsat archívní soubor?")) << host_->texts();
  }
}

// A suite so deep that a company's default folder does not fit the record:
// the record keeps no cut folder (which every company there would share), and
// each company backs up into its whole default folder.
TEST_F(CompanyBackupFoldersTest, CompaniesOfASuiteTooDeepForTheRecordBackUpIntoTheirWholeFolders) {
  samples::TempDir base;
  const std::string deep = (fs::path(base.path()) / std::string(90, 'h')).string() + "/";
  fs::create_directories(deep);
  const auto as_new_record = [](const base::TParamSpust_obj&) {
    std::array<std::uint8_t, params::kParamFileRecordSize> record{};
    params::NormalizeNewParamRecord(record);
    const std::size_t at = params::mzparam::KOPIEDISK80.file_offset;
    return std::string(record.begin() + at + 1, record.begin() + at + 1 + record[at]);
  };
  AddCompany(1, "STAVBY", 12345678, as_new_record, deep);
  ASSERT_EQ(as_new_record(base::StartParams()), "");
  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(Run(4, false)) << host_->texts();
  const std::string first = params::DefaultBackupFolder(base::StartParams()) + "/MZIN0126.ZIP";
  AddCompany(2, "OBCHOD", 87654321, as_new_record);
  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(Run(4, false)) << host_->texts();
  const std::string second = params::DefaultBackupFolder(base::StartParams()) + "/MZIN0126.ZIP";

  ASSERT_GT(second.size(), 80u);
  EXPECT_EQ(master_in(first), "master of STAVBY");
  EXPECT_EQ(master_in(second), "master of OBCHOD");
}

TEST_F(CompanyBackupFoldersTest, ARestoreStillReadsTheArchiveLeftInTheSharedFolder) {
  const auto shared = [](const base::TParamSpust_obj& sp) { return params::SharedBackupFolder(sp); };
  AddCompany(1, "STAVBY", 12345678, shared);
  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(Run(4, false)) << host_->texts();
  // The backup as an earlier version left it: in the shared folder.
  const std::string own = params::DefaultBackupFolder(base::StartParams()) + "/MZIN0126.ZIP";
  const std::string earlier = params::SharedBackupFolder(base::StartParams()) + "/MZIN0126.ZIP";
  fs::rename(own, earlier);
  write_file_at(companies_[0].data + "MZ_KMEN.DTA", "changed since");

  host_->clear();
  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(Run(112, false)) << host_->texts();
  EXPECT_EQ(read_at(companies_[0].data + "MZ_KMEN.DTA"), "master of STAVBY");
  EXPECT_EQ(ManipState().BackupFolder, params::SharedBackupFolder(base::StartParams()) + "/");
}

// A backup in OUT first backs up the month's IN where the OUT period's
// settings say: the OUT record's folder at its whole length, though the
// IN period's file still names the folder it had before.
TEST_F(CompanyBackupFoldersTest, TheInArchiveOfABackupInOutGoesToTheOutPeriodsWholeFolder) {
  AddCompany(1, "STAVBY", 12345678, [](const base::TParamSpust_obj& sp) { return params::DefaultBackupFolder(sp); });
  base::TParamSpust_obj& sp = base::StartParams();
  // Just longer than the record's item wherever the suite lies.
  const std::string suite = sp.GetSuiteProgramDir();
  const std::string whole = suite + std::string(suite.size() < 34 ? 38 - suite.size() : 4, 'Z');
  sp.SetPeriod(1, 2);
  std::string out = param_file("STAVBY", 12345678, whole);
  out[689] = 'O';
  write_file_at(sp.GetParamFilePath(), out);
  write_file_at(sp.GetPeriodDataDir(0) + "MZ_PARAM.LCK", "");
  write_file_at(sp.GetPeriodDataDir(0) + "MZ_KMEN.DTA", "computed master of STAVBY");

  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(Run(4, false)) << host_->texts();
  EXPECT_EQ(master_in(whole + "/MZOU0126.ZIP"), "computed master of STAVBY");
  EXPECT_EQ(master_in(whole + "/MZIN0126.ZIP"), "master of STAVBY");
  EXPECT_FALSE(fs::exists(params::DefaultBackupFolder(sp) + "/MZIN0126.ZIP"));
}

TEST_F(CompanyBackupFoldersTest, TheOverwriteQuestionNamesTheCompanyTheArchiveHolds) {
  // Both records name one folder of the office's choice.
  const auto common = [](const base::TParamSpust_obj& sp) { return sp.GetSuiteProgramDir() + "ZALOHY"; };
  AddCompany(1, "STAVBY", 12345678, common);
  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(Run(4, true)) << host_->texts();
  const std::string archive = base::StartParams().GetSuiteProgramDir() + "ZALOHY/MZIN0126.ZIP";
  ASSERT_EQ(master_in(archive), "master of STAVBY");

  AddCompany(2, "OBCHOD", 87654321, common);
  host_->clear();
  host_->queue_answer(Answer::Yes);  // the copy
  host_->queue_answer(Answer::No);   // not over the other company's backup
  EXPECT_TRUE(Run(4, true)) << host_->texts();
  EXPECT_TRUE(host_->saw("obsahuje zálohu JINÉ FIRMY: STAVBY (IČ 12345678, divize 0)")) << host_->texts();
  EXPECT_TRUE(host_->saw("(zálohujete firmu OBCHOD (IČ 87654321, divize 0))")) << host_->texts();
  EXPECT_EQ(master_in(archive), "master of STAVBY");

  // Its own earlier backup is named as its own.
  host_->clear();
  host_->queue_answer(Answer::Yes);
  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(Run(4, true)) << host_->texts();
  ASSERT_EQ(master_in(archive), "master of OBCHOD");
  host_->clear();
  host_->queue_answer(Answer::Yes);
  host_->queue_answer(Answer::No);
  EXPECT_TRUE(Run(4, true));
  EXPECT_TRUE(host_->saw("obsahuje zálohu firmy OBCHOD (IČ 87654321, divize 0)")) << host_->texts();
  EXPECT_FALSE(host_->saw("JINÉ FIRMY")) << host_->texts();
}

}  // namespace
}  // namespace pel::services
