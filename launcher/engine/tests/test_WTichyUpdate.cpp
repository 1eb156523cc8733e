// The update check: the comparison of the update list with the installed
// versions, the check against a local stand-in for the portal (HTTPS with a
// test certificate; nothing reaches the Internet), the result file and the
// thread's queue.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "launcher/engine/InstalledVersions.h"
#include "launcher/engine/WTichyUpdate.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"
#include "services/net/portal_files.h"
#include "services/net/tests/portal_stand_in.h"
#include "samples/TempDir.h"

namespace pel::launcher {
namespace {
namespace fs = std::filesystem;
using services::test::PortalStandIn;

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string version_record(std::uint8_t module, const std::string& version) {
  std::string r(20, '\0');
  r[0] = static_cast<char>(module);
  r[1] = static_cast<char>(version.size());
  r.replace(2, version.size(), version);
  return r;
}

// The installed suite: payroll 260200, personnel 2601, funds 2601, the
// communication client 3.1 and a payroll window program the check leaves out.
void write_installed(const std::string& dir) {
  write(dir + "SETLOOM.EXE", version_record(1, "260200") + version_record(13, "2601") + version_record(3, "2601") +
                                 version_record(4, "2612"));
  write(dir + "SETLOOM.INI", "[QVX]\r\nVerze=3.1\r\n[MZDY]\r\nVerze=1\r\n");
}

// Payroll misses one package, personnel two, funds is up to date, banks'
// package is not offered to the customer, the client's only version counts.
constexpr const char* kUpdateList =
    "[MZDY]\r\nVerze=260300\r\nUPGFR=260300*260200*260101\r\n[V_MZDY260300]\r\nSoubor2=mzdy2603.zip\r\n"
    "[PERS]\r\nVerze=2603\r\nUPGFR=2603*2602*2601\r\n[V_PERS2603]\r\nSoubor2=PERS2603.ZIP\r\n"
    "[V_PERS2602]\r\nSoubor2=PERS2602.ZIP\r\n"
    "[FONDY]\r\nVerze=2601,0\r\n"
    "[BANKY]\r\nVerze=2701\r\nUPGFR=2701\r\n[V_BANKY2701]\r\nSoubor2=BANKY2701.ZIP\r\n"
    "[QVX]\r\nVerze=3,2\r\nUPGFR=3.2\r\n[V_QVX3.2]\r\nSoubor2=qvx32.zip\r\n";

TEST(UpdateComparison, MissingPackagesTheCustomerMayDownload) {
  samples::TempDir dir;
  write_installed(dir.path());
  const TAktVerzionSet installed(dir.path() + "SETLOOM.EXE", true);
  core::IniFile list;
  list.LoadFromBytes(kUpdateList);
  const std::vector<std::string> all = {"MZDY2603.ZIP", "pers2603.zip", "PERS2602.ZIP", "QVX32.ZIP"};
  struct Case {
    const char* name;
    std::vector<std::string> portal;
    const char* expected;
  } const cases[] = {
      {"everything offered", all, "-MZDY - PERS-QVX"},
      {"one personnel package offered", {"MZDY2603.ZIP", "PERS2603.ZIP"}, "-MZDY-PERS"},
      {"nothing offered", {"JINY.ZIP"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompareInstalledVersions(list, installed, c.portal), c.expected);
  }
  // Up to date, or a web version of 0, adds nothing.
  core::IniFile same;
  same.LoadFromBytes("[MZDY]\r\nVerze=260200\r\nUPGFR=260200\r\n[V_MZDY260200]\r\nSoubor2=MZDY2603.ZIP\r\n[PERS]\r\n");
  EXPECT_EQ(CompareInstalledVersions(same, installed, all), "");
}

TEST(UpdateResult, WrittenForTheWindow) {
  samples::TempDir dir;
  const std::string ini = dir.path() + "Skyhop.INI";
  struct Case {
    const char* news;
    const char* errors;
    const char* b;
    const char* s;
    const char* e;
  } const cases[] = {
      {"-MZDY", "", "1", "-MZDY", ""},
      {"-MZDY", " - chyba", "0", "", " - chyba"},
      {"", "", "0", "", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteUpdateResult(ini, c.news, c.errors));
    core::IniFile f;
    ASSERT_TRUE(f.Load(ini));
    EXPECT_EQ(f.ReadString("WebUpdate", "NewVezionB"), c.b);
    EXPECT_EQ(f.ReadString("WebUpdate", "NewVezionS"), c.s);
    EXPECT_EQ(f.ReadString("WebUpdate", "ErrorVezionS"), c.e);
  }
}

TEST(UpdateResult, ShownAsPanelStateAndStatus) {
  struct Case {
    TUpdateResultState result;
    bool automatic;
    TUpdateView view;
  } const cases[] = {
      {{true, "-MZDY", ""}, true, {2, "Nová aktualizace -MZDY", true}},
      {{true, "-MZDY - PERS", ""}, false, {2, "Nová aktualizace -MZDY - PERS", true}},  // waiting beats off
      {{false, "", " - chyba"}, true, {0, "Chyba při hledání dostupných aktualizací :  - chyba", true}},
      {{false, "", " - chyba"}, false, {1, "", false}},
      {{false, "", ""}, true, {0, "", false}},
      {{false, "", ""}, false, {1, "", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.new_versions + "|" + c.result.errors + "|" + std::to_string(c.automatic));
    EXPECT_EQ(UpdateViewOf(c.result, c.automatic), c.view);
  }
}

TEST(UpdateResult, ClearedOnlyWhereItExists) {
  samples::TempDir dir;
  const std::string ini = dir.path() + "Skyhop.INI";
  EXPECT_TRUE(ClearUpdateResultFile(ini));
  EXPECT_FALSE(fs::exists(ini));  // nothing made
  ASSERT_TRUE(WriteUpdateResult(ini, "-MZDY", ""));
  write(ini, read(ini) + "[Jine]\r\nKlic=1\r\n");
  ASSERT_TRUE(ClearUpdateResultFile(ini));
  const TUpdateResultState r = ReadUpdateResult(ini);
  EXPECT_FALSE(r.new_versions_waiting);
  EXPECT_EQ(r.new_versions, "");
  EXPECT_EQ(r.errors, "");
  EXPECT_NE(read(ini).find("Klic=1"), std::string::npos);  // other sections stay
}

TEST(UpdateResult, ACheckIsDueAfterAnErrorOrTwelveHours) {
  samples::TempDir dir;
  TUpdatePaths paths;
  paths.result = dir.path() + "Skyhop.INI";
  paths.net_settings = dir.path() + "Refresko.INI";
  const core::TDateTime now = 46000.5;
  const auto settings_at = [&](core::TDateTime when) {
    core::IniFile f;
    f.WriteDateTime("Downloader", "DatAktual", when);
    ASSERT_TRUE(f.SaveAtomically(paths.net_settings));
  };
  EXPECT_FALSE(IsUpdateCheckDue(paths, now));  // neither file
  struct Case {
    double hours_ago;
    bool due;
  } const cases[] = {{11.9, false}, {12.0, true}, {30.0, true}, {0.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours_ago);
    settings_at(now - c.hours_ago / 24.0);
    EXPECT_EQ(IsUpdateCheckDue(paths, now), c.due);
  }
  // The last check failed: due at once, whatever the time says.
  ASSERT_TRUE(WriteUpdateResult(paths.result, "", " - chyba"));
  EXPECT_TRUE(IsUpdateCheckDue(paths, now));
  ASSERT_TRUE(WriteUpdateResult(paths.result, "-MZDY", ""));
  EXPECT_FALSE(IsUpdateCheckDue(paths, now));
}

// As the window's poll sees it: the check's result is queued when it ends.
void AwaitCheck(const TDUpVlakno& thread) {
  while (thread.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(UpdateThread, ResultsReachTheWindowThroughTheQueue) {
  TDUpVlakno thread;
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  ASSERT_TRUE(thread.Start([started] {
    started.wait();
    return TUpdateCheckResult{"-MZDY", ""};
  }));
  // One check at a time.
  EXPECT_FALSE(thread.Start([] { return TUpdateCheckResult{}; }));
  EXPECT_FALSE(thread.TakeResult());
  go.set_value();
  AwaitCheck(thread);
  const auto r = thread.TakeResult();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->new_versions, "-MZDY");
  EXPECT_FALSE(thread.TakeResult());
  // A job that throws still gives a result, with the error.
  ASSERT_TRUE(thread.Start([]() -> TUpdateCheckResult { throw std::runtime_error("pád"); }));
  AwaitCheck(thread);
  EXPECT_EQ(thread.TakeResult()->errors, " - pád");
}

// ---- against the local stand-in of the portal -------------------------------------------

class UpdateCheckTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(PortalStandIn().ok()) << "openssl or python3 missing";
    previous_ = base::SetStartParams(nullptr);
    Arrange();
  }
  // The portal as the tests expect it and a suite with its settings.
  void Arrange() {
    services::SetPortalDomain("localhost");
    services::SetPortalCaFile(PortalStandIn().ca());
    services::SetPortalBaseAddress(PortalStandIn().base() + "/new1/Tarnel/");
    paths_.net_settings = dir_.path() + "Refresko.INI";
    paths_.result = dir_.path() + "Skyhop.INI";
    paths_.list_copy = dir_.path() + "Kovra.log";
    paths_.versions = dir_.path() + "SETLOOM.EXE";
    paths_.year = 2026;
    write_installed(dir_.path());
    services::TKovraNetSet settings(paths_.net_settings);
    settings.PortalUser = "firma";
    settings.PortalPassword = "tajne";
    ASSERT_TRUE(settings.Save(paths_.net_settings));
    write(PortalStandIn().folder() + "portal.xml",
          "<?xml version=\"1.0\"?><seznam><soubor nazev=\"mzdy2603.zip\"/><soubor nazev=\"PERS2602.ZIP\"/>"
          "<soubor nazev=\"PERS2603.ZIP\"/></seznam>");
    write(PortalStandIn().folder() + "v26x.ini", kUpdateList);
  }
  void TearDown() override {
    services::SetPortalCaFile({});
    services::SetPortalBaseAddress({});
    (void)services::SetDownloadMessageMode("H");
    fs::remove(PortalStandIn().folder() + "portal.xml");
    fs::remove(PortalStandIn().folder() + "v26x.ini");
    (void)base::SetStartParams(std::move(previous_));
  }
  core::IniFile result() const {
    core::IniFile f;
    (void)f.Load(paths_.result);
    return f;
  }

  samples::TempDir dir_;
  TUpdatePaths paths_;
  std::unique_ptr<base::TParamSpust_obj> previous_;
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

TEST_F(UpdateCheckTest, FindsTheUpdatesOnItsThreadAndNotesTheTime) {
  EXPECT_EQ(UpdateListAddress(2026), PortalStandIn().base() + "/new1/aktuality/Update/v26x.ini");
  TDUpVlakno thread;
  const TUpdatePaths paths = paths_;
  ASSERT_TRUE(thread.Start([paths] { return RunUpdateCheck(paths); }));
  AwaitCheck(thread);
  const auto r = thread.TakeResult();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->errors, "");
  EXPECT_EQ(r->new_versions, "-MZDY - PERS");
  EXPECT_EQ(result().ReadString("WebUpdate", "NewVezionS"), "-MZDY - PERS");
  EXPECT_EQ(result().ReadString("WebUpdate", "NewVezionB"), "1");
  EXPECT_EQ(read(paths_.list_copy), kUpdateList);
  EXPECT_GT(services::TKovraNetSet(paths_.net_settings).LastUpdateCheck, 0);
  // The window's messages are shown again after the silent check.
  EXPECT_TRUE(services::DownloadMessagesShown());
  // Nothing was shown, and the installed versions are as they were.
  EXPECT_TRUE(rec_.entries().empty()) << rec_.texts();
  EXPECT_EQ(read(paths_.versions).size(), 80u);
}

TEST_F(UpdateCheckTest, FailuresAreCollectedAndWritten) {
  struct Case {
    const char* name;
    std::function<void(UpdateCheckTest&)> arrange;
    const char* error;  // the collected text begins " - " and holds this
  } const cases[] = {
      {"no update list for the year", [](UpdateCheckTest&) { fs::remove(PortalStandIn().folder() + "v26x.ini"); },
       "Odkaz nelze stáhnout"},
      {"a broken update list",
       [](UpdateCheckTest&) { write(PortalStandIn().folder() + "v26x.ini", "[MZDY]\r\nUPGFR=1\r\n"); },
       "Soubor s webovou aktualizací je chybný nebo poškozen"},
      {"no files for the customer",
       [](UpdateCheckTest&) { write(PortalStandIn().folder() + "portal.xml", "<?xml version=\"1.0\"?><seznam/>"); },
       "Na serveru Kovra nemáte dostupný žádný soubor"},
      {"another account: an error page",
       [](UpdateCheckTest& t) {
         services::TKovraNetSet s(t.paths_.net_settings);
         s.PortalUser = "jiny";
         (void)s.Save(t.paths_.net_settings);
       },
       "Chyba v přijatých datech"},
      {"a certificate the suite does not trust", [](UpdateCheckTest&) { services::SetPortalCaFile({}); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange();
    fs::remove(paths_.result);
    c.arrange(*this);
    const TUpdateCheckResult r = RunUpdateCheck(paths_);
    EXPECT_EQ(r.errors.rfind(" - ", 0), 0u) << r.errors;
    EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
    EXPECT_EQ(r.new_versions, "");
    EXPECT_EQ(result().ReadString("WebUpdate", "ErrorVezionS"), r.errors);
    EXPECT_EQ(result().ReadString("WebUpdate", "NewVezionB"), "0");
    EXPECT_EQ(services::TKovraNetSet(paths_.net_settings).LastUpdateCheck, 0);
  }
  EXPECT_TRUE(rec_.entries().empty()) << rec_.texts();
}

}  // namespace
}  // namespace pel::launcher
