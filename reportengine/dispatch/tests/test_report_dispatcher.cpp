// The dispatcher as the menus reach it: which numbers run which units in
// which order, what the user is told, and that the company parameters and
// the progress window are as they should be after every report.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/progress/TShowObject.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "samples/run_fixture.h"

namespace pel::reportengine::dispatch {
namespace {

using samples::RunFixture;

class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    run_.write_period_files(RunFixture::three_employees());
    base::StartParams().EnsureParamLockFile();
    records::InitDfdFiles(std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN", std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN");
  }
  void TearDown() override {
    ClearReportUnits();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
    scoped_.reset();
  }

  // A unit that writes what happens to it into calls_; its run answers
  // answer_ or throws what throw_ says.
  void Unit(const std::string& key, ReportAnswer answer = {}, std::function<void()> raise = {}) {
    UnregisterReportUnit(key);  // a test gives a unit a new answer
    RegisterReportUnit(key, {[this, key, answer, raise](const std::vector<std::int32_t>& args) {
                               std::string call = "run " + key;
                               for (std::int32_t a : args) call += " " + std::to_string(a);
                               calls_.push_back(call);
                               if (raise) raise();
                               return answer;
                             },
                             [this, key] { calls_.push_back("free " + key); }});
  }

  // The one message shown, as "caption|text|kind"; "" when none.
  std::string Shown() const {
    const auto& e = host_->entries();
    if (e.empty()) return "";
    EXPECT_EQ(e.size(), 1u) << host_->texts();
    return e.back().message.caption + "|" + e.back().message.text + "|" + e.back().message.kind;
  }
  static void WriteFile(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
  }

  RunFixture run_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

TEST(ReportTable, EveryNumberHasItsKindAndRunsNamedUnits) {
  const std::set<int> silent = {3, 128, 162, 176, 182, 192, 222};
  int runs = 0, retired = 0;
  for (int n = 0; n < kReportCount; ++n) {
    const ReportEntry& e = ReportTableEntry(n);
    SCOPED_TRACE(n);
    if (n == 86) {
      EXPECT_EQ(e.kind, ReportKind::Invalid);
    } else if (silent.count(n)) {
      EXPECT_EQ(e.kind, ReportKind::Silent);
    } else if (e.kind == ReportKind::Retired) {
      ++retired;
      EXPECT_TRUE(e.caption == "Info" || e.caption == "Interní chyba");
      EXPECT_FALSE(e.text.empty());
    } else {
      ASSERT_EQ(e.kind, ReportKind::Runs);
      ++runs;
      ASSERT_FALSE(e.parts.empty());
      for (const ReportPart& p : e.parts) EXPECT_FALSE(p.unit.empty());
      EXPECT_EQ(e.parts.front().when, FollowUp::Always);
    }
  }
  EXPECT_EQ(retired, 54);
  EXPECT_EQ(runs, kReportCount - retired - 7 - 1);
  for (int n : {-1, 223, 224, 1000}) EXPECT_EQ(ReportTableEntry(n).kind, ReportKind::Invalid) << n;
}

TEST_F(DispatcherTest, ActionCodesOutsideTheTableAreRefused) {
  struct Case {
    std::int32_t code;
    std::string shown;
  };
  const std::string no_param = "Kovra info :|Neplatné spuštění programu (bez parametru)!!!|W";
  const std::string wrong = "Kovra info :|Neplatné spuštění programu (nesprávný parametr)!!!|W";
  const std::vector<Case> cases = {
      {0, no_param}, {-7, no_param}, {87, wrong}, {224, wrong}, {1000, wrong},
      {223, ""},  // report 222 runs nothing and says nothing
      {4, ""},    // report 3 likewise
  };
  for (const Case& c : cases) {
    host_->clear();
    RunReportByActionCode(c.code);
    EXPECT_EQ(Shown(), c.shown) << c.code;
    EXPECT_EQ(params::CompanyParamsOrNull(), nullptr) << c.code;
  }
}

TEST_F(DispatcherTest, RetiredNumbersShowTheirFixedTexts) {
  struct Case {
    int number;
    std::string caption, text;
  };
  const std::vector<Case> cases = {
      {4, "Info", "Sestava byla zrušena"},
      {111, "Info", "Sestava byla zrušena"},
      {8, "Interní chyba",
       "Interní chyba. Spuštění této sestavy bylo pravděpodobně omylem zrušeno.\rKontaktujte prosím naši firmu"},
      {25, "Info", "Sestava dávek NP v r. 2010 zrušena"},
      {15, "Info", "Stará verze sestavy"},
      {31, "Info", "Sestava je od roku 2012 zrušena"},
      {35, "Interní chyba", "Sestava již se nepoužívá"},
      {40, "Interní chyba", "Sestava byla připsána k penzijním"},
      {113, "Info", "V této verzi sestava ještě není přístupná"},
      {47, "Info", "Sestava pro malé organizace v r. 2009 zrušena"},
      {55, "Interní chyba", "Tato sestava již v roce 2023 nemá být k dispozici\rKontaktujte prosím naši firmu"},
      {119, "Info", "Sestava již není k dispozici"},
      {121, "Info", "Sestava byla platná jen pro rok 2008"},
      {122, "Info", "Sestava byla zrušena - pokud toto není správná informace: kontaktujte nás"},
      {127, "Info", "Sestava byla platná jen pro 08/2009"},
      {129, "Info", "Sestava byla platná jen v roce 2009"},
      {141, "Info", "Sestava byla nahrazena - interní chyba"},
      {147, "Info", "Tato položka menu zatím čeká na svou akci"},
      {148, "Interní chyba", "Interní chyba: Potvrzení o zdanitelných příjmech [má se volat WPZPVyb]"},
      {156, "Info", "Zrušeno 08/2024"},
      {158, "Interní chyba", "Tato akce je přístupná z jiného menu nebo nás kontaktujte"},
      {178, "Info", "Sestava zrušena k 01/2021"},
      {191, "Info", "Sestava zrušena"},
      {206, "Info", "Zrušeno 2023"},
      {218, "Info", "Zrušeno 04/2024"},
  };
  for (const Case& c : cases) {
    host_->clear();
    RunReportByActionCode(c.number + 1);
    EXPECT_EQ(Shown(), c.caption + "|" + c.text + "|" + host_->entries().back().message.kind) << c.number;
  }
}

TEST_F(DispatcherTest, ANumberWhoseUnitIsNotBuiltSaysSoAndRunsNothing) {
  // Number 84 has two parts; only the first is there.
  Unit("U_S_UCE");
  for (int number : {104, 84}) {
    host_->clear();
    DispatchReport(number, -1);
    const auto& e = host_->entries();
    ASSERT_EQ(e.size(), 1u) << number;
    EXPECT_EQ(e[0].message.caption, "Info");
    EXPECT_EQ(e[0].message.text, "V této verzi sestava ještě není přístupná");
  }
  EXPECT_TRUE(calls_.empty());
}

TEST_F(DispatcherTest, StandardSequenceRunsThenFreesAndShowsARaisingReport) {
  Unit("U_S_InP");
  DispatchReport(104, -1);
  EXPECT_EQ(calls_, (Calls{"run U_S_InP", "free U_S_InP"}));
  EXPECT_EQ(Shown(), "");

  calls_.clear();
  core::TProgresPanel* bar = nullptr;
  Unit("U_S_InP", {}, [&] {
    core::ShowObject().AddBar(bar);  // the report's progress, left open
    throw std::runtime_error("Soubor nelze otevřít");
  });
  DispatchReport(104, -1);
  EXPECT_EQ(calls_, (Calls{"run U_S_InP", "free U_S_InP"}));
  EXPECT_EQ(Shown(), "Kovra info :| Chyba při spuštění sestavy - Soubor nelze otevřít|E");
  EXPECT_EQ(core::ShowObject().Window(), nullptr);
}

TEST_F(DispatcherTest, FixedArgumentsReachTheRunProcedure) {
  struct Case {
    int number;
    std::string key;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {167, "U_S_HMz1", {"run U_S_HMz1 1", "free U_S_HMz1"}},
      {177, "U_S_HMz1", {"run U_S_HMz1 0", "free U_S_HMz1"}},
      {99, "u_P_Kurz", {"run u_P_Kurz 0 0 -1", "free u_P_Kurz"}},
      {151, "U_S_ZPPr", {"run U_S_ZPPr 0 1", "free U_S_ZPPr"}},
      {195, "U_S_PPDPFO18", {"run U_S_PPDPFO18 0 1 0"}},  // guarded, no free procedure
      {1, "U_S_Dov", {"run U_S_Dov"}},
      {181, "U_S_PZDZ", {"run U_S_PZDZ -1"}},
      {216, "u_P_PlDo", {"run u_P_PlDo 2", "free u_P_PlDo"}},
  };
  for (const Case& c : cases) {
    calls_.clear();
    Unit(c.key);
    DispatchReport(c.number, -1);
    EXPECT_EQ(calls_, c.calls) << c.number;
  }
}

TEST_F(DispatcherTest, ExceptionsThatTheGuardDoesNotTakeLeaveAfterTheCleanUp) {
  // An unguarded run: the exception leaves, no free procedure, no message.
  Unit("U_S_DaF", {}, [] { throw std::runtime_error("ven"); });
  Unit("U_S_DaF/2");
  EXPECT_THROW(DispatchReport(5, -1), std::runtime_error);
  EXPECT_EQ(calls_, (Calls{"run U_S_DaF"}));
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);

  // Something that is no std::exception passes a guarded run as well.
  calls_.clear();
  Unit("U_S_InP", {}, [] { throw 42; });
  (void)params::CompanyParams();
  EXPECT_THROW(DispatchReport(104, -1), int);
  EXPECT_EQ(calls_, (Calls{"run U_S_InP"}));
  EXPECT_NE(params::CompanyParamsOrNull(), nullptr);
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(DispatcherTest, CompanyParametersExistAfterwardsExactlyWhenTheyDidBefore) {
  // The report makes its own and keeps it; the dispatcher frees it.
  Unit("U_S_InP");
  RegisterReportUnit("U_S_PreP", {[](const std::vector<std::int32_t>&) {
                                    params::ResetCompanyParams();  // the report frees the shared one
                                    return ReportAnswer{};
                                  },
                                  {}});
  ASSERT_EQ(params::CompanyParamsOrNull(), nullptr);
  DispatchReport(104, -1);
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);

  (void)params::CompanyParams();
  DispatchReport(105, -1);
  EXPECT_NE(params::CompanyParamsOrNull(), nullptr);
}

TEST_F(DispatcherTest, FollowUpPartsHangOnTheFirstPartsAnswer) {
  struct Case {
    const char* name;
    int number;
    ReportAnswer first;
    bool first_raises;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {"65 go-ahead", 65, {true, 0}, false,
       {"run U_S_ZPS 0", "free U_S_ZPS", "run U_S_ZPS/2 0", "free U_S_ZPS/2", "run U_S_ZPS/3 0", "free U_S_ZPS/3"}},
      {"65 no go-ahead", 65, {false, 0}, false, {"run U_S_ZPS 0", "free U_S_ZPS"}},
      {"65 raises", 65, {true, 0}, true, {"run U_S_ZPS 0", "free U_S_ZPS"}},
      {"186 go-ahead", 186, {true, 0}, false,
       {"run U_S_PZDZDeti 0", "free U_S_PZDZDeti", "run U_S_PZDZDeti 2", "free U_S_PZDZDeti"}},
      {"186 raises", 186, {true, 0}, true, {"run U_S_PZDZDeti 0", "free U_S_PZDZDeti"}},
      {"221 March", 221, {true, 3}, false,
       {"run U_S_RVLnew", "free U_S_RVLnew", "run U_S_RVLnew/2 3", "free U_S_RVLnew/2"}},
      {"221 December", 221, {true, 12}, false,
       {"run U_S_RVLnew", "free U_S_RVLnew", "run U_S_RVLnew/2 12", "free U_S_RVLnew/2"}},
      {"221 May", 221, {true, 5}, false, {"run U_S_RVLnew", "free U_S_RVLnew"}},
      {"117 September", 117, {true, 9}, false,
       {"run U_S_PMPZ", "free U_S_PMPZ", "run U_S_PMPZ/2", "free U_S_PMPZ/2", "run U_S_PMPZ/3", "free U_S_PMPZ/3",
        "run U_S_PMPZ/4", "free U_S_PMPZ/4", "run U_S_PMPZ/5", "free U_S_PMPZ/5"}},
      {"117 June", 117, {true, 6}, false,
       {"run U_S_PMPZ", "free U_S_PMPZ", "run U_S_PMPZ/2", "free U_S_PMPZ/2", "run U_S_PMPZ/3", "free U_S_PMPZ/3",
        "run U_S_PMPZ/5", "free U_S_PMPZ/5"}},
      {"117 stopped", 117, {false, 9}, false, {"run U_S_PMPZ", "free U_S_PMPZ"}},
      // Two parts without a go-ahead: the second runs after a failed first.
      {"84 raises", 84, {true, 0}, true, {"run U_S_UCE", "free U_S_UCE", "run U_S_UCE/2", "free U_S_UCE/2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearReportUnits();
    calls_.clear();
    host_->clear();
    const ReportEntry& e = ReportTableEntry(c.number);
    for (std::size_t i = 0; i < e.parts.size(); ++i) {
      if (i == 0 && c.first_raises)
        Unit(e.parts[0].unit, c.first, [] { throw std::runtime_error("x"); });
      else if (i == 0)
        Unit(e.parts[0].unit, c.first);
      else if (e.parts[i].unit != e.parts[0].unit)
        Unit(e.parts[i].unit);
    }
    DispatchReport(c.number, -1);
    EXPECT_EQ(calls_, c.calls);
    EXPECT_EQ(host_->entries().size(), c.first_raises ? 1u : 0u);
  }
}

TEST_F(DispatcherTest, PayslipsFollowTheCompanysVariant) {
  Unit("#12");
  Unit("#78");
  struct Case {
    char p124;
    Calls calls;
  };
  for (const Case& c : {Case{'X', {"run #12 -1", "free #12"}}, Case{'A', {"run #78 -1", "free #78"}},
                        Case{'x', {"run #78 -1", "free #78"}}}) {
    calls_.clear();
    std::vector<std::uint8_t> record = run_.read_parameters();
    record.at(params::mzparam::RUZNAVERZEOSTSES.file_offset) = static_cast<std::uint8_t>(c.p124);
    run_.write_parameters(record);
    DispatchReport(78, -1);
    EXPECT_EQ(calls_, c.calls) << c.p124;
  }
}

TEST_F(DispatcherTest, MissingInputsAreToldAndNothingRuns) {
  base::TParamSpust_obj& sp = base::StartParams();
  struct Case {
    int number;
    std::string key;
    std::string file;
    std::string text;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {0, "#0", sp.GetWageListFilePath(false), "Pro mzdové listy nejsou dostupné podklady. Sestava nebude vytvořena.",
       {"run #0 7"}},
      {45, "U_S_HlasZP", sp.GetHlaspCurrentFilePath(), "Neexistuje soubor změn pro ZP. Sestava se nevytvoří.",
       {"run U_S_HlasZP", "free U_S_HlasZP"}},
      {208, "U_S_DpnPpN", sp.GetTestsDir() + "SpecPril.txt", "Pouze pro účely naší firmy", {"run U_S_DpnPpN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    calls_.clear();
    host_->clear();
    Unit(c.key);
    std::filesystem::remove(c.file);
    DispatchReport(c.number, 7);
    EXPECT_EQ(Shown(), "Info|" + c.text + "|" + host_->entries().back().message.kind);
    EXPECT_TRUE(calls_.empty());

    host_->clear();
    WriteFile(c.file);
    DispatchReport(c.number, 7);
    EXPECT_TRUE(host_->entries().empty()) << host_->texts();
    EXPECT_EQ(calls_, c.calls);
  }
}

}  // namespace
}  // namespace pel::reportengine::dispatch
