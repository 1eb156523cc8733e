// The auxiliary edit and computation on a company in IN of January: the
// scratch copy below "PVE" made, continued or replaced, and the program's
// start parameters moved into it.
#include "mainwindow/engine/AuxiliaryEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"
#include "samples/sample_users.h"

namespace fs = std::filesystem;
using namespace pel;

namespace {

// The whole file as raw bytes. A file that cannot be opened reads as an empty string, so comparing
// two reads also holds when the file is missing both times.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test has two sets of start parameters: sp(), which EnterAuxiliaryEdit() switches over, and
// target_, which gives the paths of the scratch copy before the program has moved there. Tests
// that loop over cases call TearDown() and SetUp() themselves, so both must stand being run
// repeatedly on one object.
class AuxiliaryEditTest : public ::testing::Test {
 public:
  void SetUp() override {
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 1});
    sp().SetPeriod(1, 1);
    run_->write_period_files(samples::RunFixture::three_employees());
    // Each stream is opened and dropped at once, which leaves an empty file of that name in the
    // month's folder.
    for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZMZ.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
      std::ofstream(sp().GetPeriodDataDir(0) + name, std::ios::binary);
    sp().EnsurePayrollLockFiles();
    samples::WriteRights(sp(), {{.user = samples::kRunUserId, .rights = -1, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    in_ = sp().GetPeriodDataDir(0);
    target_ = sp().WithRunMode(2);
    pve_ = target_->GetPeriodDataDir(0);
    // A copy of target_, so that switching its period to OUT leaves target_ itself on IN.
    base::TParamSpust_obj out(*target_);
    out.SetPeriod(1, 2);
    pve_out_ = out.GetPeriodDataDir(0);
  }
  // Drops the process-wide user and company parameters along with the fixture's own objects,
  // otherwise the next case would start with those of the previous company.
  void TearDown() override {
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    target_.reset();
    run_.reset();
  }
  base::TParamSpust_obj& sp() { return base::StartParams(); }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  // An earlier auxiliary work: a copy with a file of its own and a trial
  // computation in its OUT.
  void earlier_work() {
    params::ResetCompanyParams();
    ASSERT_EQ(mainwindow::PrepareAuxiliaryWorkCopy(false, *target_), mainwindow::TWorkCopyResult::FreshCopy)
        << dialogs().texts();
    // SetUp() makes no MOJE.DTA, so finding it after the entry tells a continued copy from a
    // replaced one.
    std::ofstream(pve_ + "MOJE.DTA") << "earlier";
    fs::create_directories(pve_out_);
    std::ofstream(pve_out_ + "MZ_PARAM.DTA") << "computed";
    dialogs().clear();
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;
  std::unique_ptr<base::TParamSpust_obj> target_;
  std::string in_, pve_, pve_out_;
};

TEST_F(AuxiliaryEditTest, TheProgramMovesIntoAFreshContinuedOrReplacedCopy) {
  struct Case {
    const char* name;
    bool earlier;
    std::function<void(AuxiliaryEditTest&)> arrange;
    platform::Answer answer;  // to the question about the earlier work
    bool own_file_kept;
    std::string message;
  };
  // The silent case has to stay first: host_ lives on through TearDown() and SetUp(), and only
  // earlier_work() clears the recorded texts, so messages of a case before it would break its
  // check for no text.
  const Case cases[] = {
      {"a first copy asks nothing", false, nullptr, platform::Answer::Yes, false, ""},
      {"the earlier work continued", true, nullptr, platform::Answer::Yes, true, "se již pracovalo"},
      {"the earlier work replaced", true, nullptr, platform::Answer::No, false, "se již pracovalo"},
      {"continued without its parameter file: a fresh copy", true,
       [](AuxiliaryEditTest& t) { fs::remove(t.pve_ + "MZ_PARAM.DTA"); }, platform::Answer::Yes, false,
       "Nelze pokračovat z předešlé pomocné editace a výpočtu."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.earlier) earlier_work();
    // Runs after earlier_work(), because the last case removes a file from the copy made there.
    if (c.arrange) c.arrange(*this);
    const std::string master = read_file(in_ + "MZ_KMEN.DTA");
    // Without earlier work no answer is prepared, as no question is expected.
    if (c.earlier) dialogs().queue_answer(c.answer);
    // The current month is given as 2 while the company stands in January, so the question about
    // computing beside the current month does not come up.
    ASSERT_TRUE(mainwindow::EnterAuxiliaryEdit(2)) << dialogs().texts();
    if (!c.message.empty()) {
      EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    } else {
      EXPECT_EQ(dialogs().texts(), "");
    }
    EXPECT_EQ(sp().GetRunMode(), 2);
    EXPECT_EQ(sp().GetPeriodDataDir(0), pve_);
    EXPECT_EQ(params::CompanyParams().GetMonth(), 1);
    EXPECT_TRUE(read_file(pve_ + "MZ_KMEN.DTA") == master);
    EXPECT_EQ(fs::exists(pve_ + "MOJE.DTA"), c.own_file_kept);
    // The trial computation of the earlier work is gone in every case.
    EXPECT_FALSE(fs::exists(pve_out_ + "MZ_PARAM.DTA"));
    // The company's own month is as it was.
    EXPECT_TRUE(read_file(in_ + "MZ_KMEN.DTA") == master);
  }
}

TEST_F(AuxiliaryEditTest, TheFreshCopyCarriesTheMonthsReportSetsAccountingAndModuleFolders) {
  using Getter = std::string (base::TParamSpust_obj::*)() const;
  const Getter folders[] = {&base::TParamSpust_obj::GetPeriodSesDir, &base::TParamSpust_obj::GetAccountingDir,
                            &base::TParamSpust_obj::GetBankDataDir, &base::TParamSpust_obj::GetBankSesDir,
                            &base::TParamSpust_obj::GetFundsDataDir};
  // The source paths are taken before the entry, since sp() answers for the scratch copy
  // afterwards.
  std::vector<std::string> sources, targets;
  for (const Getter folder : folders) {
    const std::string from = (sp().*folder)();
    sources.push_back(from);
    fs::create_directories(from);
    // The file holds the path of its own source folder, so a folder filled from the wrong source
    // shows in the comparison.
    std::ofstream(from + "VLASTNI.TXT") << from;
    targets.push_back((*target_.*folder)());
  }
  ASSERT_TRUE(mainwindow::EnterAuxiliaryEdit(2)) << dialogs().texts();
  EXPECT_EQ(dialogs().texts(), "");
  for (std::size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(targets[i]);
    // If both paths were the same, the content check below would pass without anything having been
    // copied.
    EXPECT_NE(targets[i], sources[i]);
    EXPECT_EQ(read_file(targets[i] + "VLASTNI.TXT"), sources[i]);
  }
}

TEST_F(AuxiliaryEditTest, DeclinedOrCancelledTheProgramStaysInItsMonth) {
  struct Case {
    const char* name;
    int current_month;
    std::vector<platform::Answer> answers;
    std::string message;
  };
  // Month 1 is the company's own month, so its question comes first and No ends the entry before
  // the earlier work is asked about. Month 2 skips that question and goes straight to the one
  // about the earlier work.
  const Case cases[] = {
      {"the current month's question declined", 1, {platform::Answer::No}, "paralelní pokusný výpočet"},
      {"the earlier work's question cancelled", 2, {platform::Answer::Cancel}, "se již pracovalo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    earlier_work();
    const std::string own = read_file(pve_ + "MOJE.DTA");
    for (const platform::Answer a : c.answers) dialogs().queue_answer(a);
    EXPECT_FALSE(mainwindow::EnterAuxiliaryEdit(c.current_month));
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    EXPECT_EQ(sp().GetRunMode(), 0);
    EXPECT_EQ(sp().GetPeriodDataDir(0), in_);
    EXPECT_EQ(params::CompanyParams().GetMonth(), 1);
    EXPECT_EQ(read_file(pve_ + "MOJE.DTA"), own);
  }
}

}  // namespace
