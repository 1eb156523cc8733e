// The installation helper: its company slots and state check in process, and
// the installed program run with the installation's command lines on a suite
// below a temporary folder.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/drives/drives.h"
#include "platform/process/process.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "tools/halvex/halvex.h"
#include "tools/halvex/identity.h"
#include "tools/halvex/new_company.h"
#include "params/company/ParamFileLayout.h"
#include "platform/bytes/le_stream.h"
#include "platform/bytes/record.h"
#include "records/layouts/param.h"
#include "platform/files/shared_file.h"
#include "tools/halvex/slot_list.h"

namespace fs = std::filesystem;
using pel::samples::TempDir;
using pel::samples::write_file_at;

namespace {

// True when the folder holds a safety copy (a .ZIP archive).
bool HasSafetyCopy(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".ZIP") return true;
  return false;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Company {
  int number;
  int month;
  int state;  // 1 IN, 2 OUT
  std::int32_t id;
  std::string name;
  std::uint8_t division = 0;
  std::uint8_t plant = 0;
};

namespace param = pel::params::param;

// A parameter file record of the current layout with the fields the helper
// reads.
std::string ParamRecord(const Company& c) {
  std::vector<std::uint8_t> rec(param::kSize, 0);
  platform::ByteView p(rec);
  p.set(param::PODNNAZEV, c.name);
  p.set(param::ICO, c.id);
  p.set(param::ZAVODOZNAC, c.plant);
  p.set(param::ROKZPRAC, 2026);
  p.set(param::MESZPRAC, static_cast<std::uint8_t>(c.month));
  p.set(param::DIVIZE, c.division);
  p.set(param::MZDYIO, c.state == 2 ? 'O' : 'I');
  p.set(param::VYPOCETMEZD, c.state == 2 ? 1 : 0);
  return std::string(rec.begin(), rec.end());
}

std::string PeriodDataDir(const std::string& root, int company, int month, int state) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "KOVRA/DATA/%03d/2026/MZDY/%02d/%s/DTA/", company, month, state == 2 ? "OUT" : "IN");
  return root + buf;
}

void InstallCompany(const std::string& root, const Company& c) {
  const std::string dir = PeriodDataDir(root, c.number, c.month, c.state);
  write_file_at(dir + "MZ_PARAM.DTA", ParamRecord(c));
  write_file_at(dir + "MZ_PARAM.LCK", "");
}

// A dialog host the test keeps for the length of one call.
struct Recording {
  platform::RecordingDialogHost* host;
  platform::ScopedDialogHost scope;
  Recording() : Recording(std::make_unique<platform::RecordingDialogHost>()) {}
  explicit Recording(std::unique_ptr<platform::RecordingDialogHost> h) : host(h.get()), scope(std::move(h)) {}
};

}  // namespace

TEST(HalvexSlots, ClassifiesEverySlotInCompanyOrder) {
  TempDir suite;
  const std::string root = suite.path();
  InstallCompany(root, {0, 5, 1, 12345678, "Alfa", 0, 0});
  InstallCompany(root, {7, 5, 1, 1234567, "Beta", 1, 3});
  // A leftover folder of company 12 without a parameter file.
  write_file_at(PeriodDataDir(root, 12, 5, 1) + "MZ_KMEN.DTA", "x");
  // Company 20: a parameter file nobody filled; companies 21 and 22: the
  // two older layouts; company 23: an unknown length.
  InstallCompany(root, {20, 3, 2, 0, "", 0, 0});
  write_file_at(PeriodDataDir(root, 21, 4, 1) + "MZ_PARAM.DTA", std::string(1003, 'x'));
  write_file_at(PeriodDataDir(root, 22, 4, 1) + "MZ_PARAM.DTA", std::string(2000, 'x'));
  write_file_at(PeriodDataDir(root, 23, 4, 1) + "MZ_PARAM.DTA", std::string(1004, 'x'));

  Recording rec;
  pel::halvex::TExtObjectListParams all(false, root, root);
  ASSERT_TRUE(all.Load(false));
  ASSERT_EQ(all.Count(), 150);
  struct Expect {
    int index;
    std::uint8_t kind;
    std::string line;
  };
  const std::vector<Expect> expected = {
      {0, pel::halvex::kSlotValid, "0. Alfa"},
      {7, pel::halvex::kSlotValid, "7. Beta"},
      {12, pel::halvex::kSlotNoParamFile, "12. * Pravděpodobně nepoužívaný adresář [ IN 05 ]"},
      {1, pel::halvex::kSlotUnused, "1. * Zatím nepoužitý adresář"},
      {149, pel::halvex::kSlotUnused, "149. * Zatím nepoužitý adresář"},
      {20, pel::halvex::kSlotNotFilled, "20. * Soubor parametrů nevyplněn [ OUT 03 ]"},
      {21, pel::halvex::kSlotOldLayout, "21. * Data nejsou restrukturována (formát Do 2004) [ IN 04 ]"},
      {22, pel::halvex::kSlotOldLayout, "22. * Data nejsou restrukturována (formát Od 2004 Do 2014) [ IN 04 ]"},
      {23, pel::halvex::kSlotUnreadable, "23. * Data nebyla rozpoznána [ IN 04 ]"},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.line);
    pel::halvex::SlotEntry* entry = all.Item(e.index);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, e.kind);
    EXPECT_EQ(entry->DisplayLine(), e.line);
  }
  pel::halvex::SlotEntry* beta = all.Item(7);
  EXPECT_EQ(beta->CompanyIdText(), "01234567");
  EXPECT_EQ(beta->Division(), 1);
  EXPECT_EQ(beta->PlantNumber(), 3);
  EXPECT_FALSE(beta->IsStateOut());
  EXPECT_EQ(all.PreferredTargetIndex(), 1);
  EXPECT_TRUE(all.HasValidCompany());

  const auto valid = pel::halvex::TExtObjectListParams::CreateValidCopy(all);
  ASSERT_EQ(valid->Count(), 2);
  EXPECT_EQ(valid->Item(1), beta);

  pel::halvex::TExtObjectListParams only_valid(false, root, root);
  ASSERT_TRUE(only_valid.Load(true));
  ASSERT_EQ(only_valid.Count(), 2);
  EXPECT_EQ(only_valid.Item(0)->number, 0);
  EXPECT_EQ(only_valid.Item(1)->number, 7);
  EXPECT_TRUE(rec.host->entries().empty()) << rec.host->texts();

  EXPECT_EQ(only_valid.Item(2), nullptr);
  EXPECT_TRUE(rec.host->saw("CHYBA: Počet prvků je menší než hledaný Index: 1 < 2")) << rec.host->texts();
}

TEST(HalvexSlots, PreferredTargetFollowsTheKindOrder) {
  TempDir suite;
  const std::string root = suite.path();
  pel::halvex::TExtObjectListParams empty(false, root, root);
  EXPECT_EQ(empty.PreferredTargetIndex(), 0);
  EXPECT_FALSE(empty.HasValidCompany());
  InstallCompany(root, {0, 1, 1, 11, "A", 0, 0});
  write_file_at(PeriodDataDir(root, 1, 1, 1) + "X.DTA", "x");
  pel::halvex::TExtObjectListParams list(false, root, root);
  ASSERT_TRUE(list.Load(false));
  // Kinds 0, 2, then 1 from slot 2 on: the first unused slot wins.
  EXPECT_EQ(list.PreferredTargetIndex(), 2);
  EXPECT_EQ(list.IndexOfKind(pel::halvex::kSlotNoParamFile), 1);
  EXPECT_EQ(list.IndexOfKind(pel::halvex::kSlotOldLayout), -1);
}

TEST(HalvexSlots, PendingFilesAreTheValidPreparedRecords) {
  TempDir suite;
  const std::string root = suite.path();
  const std::string exe = root + "KOVRA/2026/GLOBAL/EXE/";
  write_file_at(exe + "PARAML3.DTA", ParamRecord({3, 0, 1, 111, "Nova", 2, 0}));
  write_file_at(exe + "PARAML45.DTA", ParamRecord({45, 0, 1, 222, "Druha", 0, 0}));
  write_file_at(exe + "PARAML9.DTA", std::string(2000, 'x'));  // an old layout
  Recording rec;
  pel::halvex::TExtObjectListParams pending(true, root, root);
  ASSERT_TRUE(pending.Load(true));
  ASSERT_EQ(pending.Count(), 2);
  EXPECT_EQ(pending.Item(0)->number, 3);
  EXPECT_EQ(pending.Item(0)->Name(), "Nova");
  EXPECT_EQ(pending.Item(0)->Division(), 2);
  EXPECT_EQ(pending.Item(1)->number, 45);
  EXPECT_TRUE(rec.host->entries().empty()) << rec.host->texts();
}

TEST(HalvexCheck, ReportsCompaniesAfterTheComputationOnlyWithTheInOption) {
  TempDir suite;
  const std::string root = suite.path();
  InstallCompany(root, {0, 5, 1, 11, "Vpredu", 0, 0});
  InstallCompany(root, {4, 5, 2, 12, "Pozadu", 0, 0});
  {
    Recording rec;
    EXPECT_TRUE(pel::halvex::CheckCompaniesBeforeComputation(root, false));
    EXPECT_TRUE(rec.host->entries().empty());
  }
  Recording rec;
  EXPECT_TRUE(pel::halvex::CheckCompaniesBeforeComputation(root, true));
  ASSERT_EQ(rec.host->entries().size(), 2u) << rec.host->texts();
  EXPECT_EQ(rec.host->entries()[0].message.text,
            "Firma: Pozadu\rje ve stavu po výpočtu mezd (OUT).\rTato instalace se musí provádět, když jsou "
            "všechny firmy ve stavu\rpřed výpočtem (IN)");
  EXPECT_TRUE(rec.host->saw("Alespoň jedna firma byla ve stavu po výpočtu mezd."));
}

TEST(HalvexRoot, MapsTheInstallationsArgument) {
  TempDir c_drive;
  TempDir d_drive;
  const std::string suite = d_drive.make_dir("Suite");
  platform::DriveMap map;
  map.set_drive('C', c_drive.path());
  map.set_drive('D', d_drive.path());
  const platform::ScopedDriveMap drives(map);
  struct Case {
    const char* argument;
    std::optional<std::string> root;
  };
  const std::vector<Case> cases = {
      {"c", c_drive.path()},
      {" C ", c_drive.path()},
      {"d:\\suite", suite},
      {"D:\\SUITE\\", suite},
      {"e", std::nullopt},            // not mapped
      {"d:\\missing", std::nullopt},  // no such folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const auto got = pel::halvex::SuiteRootFromArgument(c.argument);
    ASSERT_EQ(got.has_value(), c.root.has_value());
    if (got) {
      EXPECT_TRUE(fs::equivalent(*got, *c.root)) << *got;
    }
  }
}

TEST(HalvexVersions, PacksTheDateAndTimeAsTheFileSystemDoes) {
  // 17 Dec 2026 14:05:58
  EXPECT_EQ(pel::halvex::PackedDateTime(2026, 12, 17, 14, 5, 58),
            (static_cast<std::uint32_t>(46 * 512 + 12 * 32 + 17) << 16) | (14 * 2048 + 5 * 32 + 29));
}

namespace {
std::uint32_t PackedLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return pel::halvex::PackedDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}
}  // namespace

// Each record appended is the version file's first record with the time of
// the append in bytes 10 to 13, lowest byte first; its other bytes as read.
TEST(HalvexVersions, AppendsTheFirstRecordWithTheTimeOfTheAppend) {
  TempDir dir;
  std::string version;
  for (int i = 0; i < 2 * pel::halvex::kVersionRecordSize; ++i) version += static_cast<char>(0x41 + i);
  const std::string version_file = dir.write_file("VERZE.DTA", version);
  const std::string record_file = dir.path() + "AKTVERZE.DTA";
  const std::uint32_t before = PackedLocalTime();
  ASSERT_TRUE(pel::halvex::AppendVersionRecord(version_file, record_file));
  ASSERT_TRUE(pel::halvex::AppendVersionRecord(version_file, record_file));
  const std::uint32_t after = PackedLocalTime();
  const std::string records = Read(record_file);
  ASSERT_EQ(records.size(), 2u * pel::halvex::kVersionRecordSize);
  for (std::size_t at = 0; at < records.size(); at += pel::halvex::kVersionRecordSize) {
    const std::string r = records.substr(at, pel::halvex::kVersionRecordSize);
    EXPECT_EQ(r.substr(0, 10), version.substr(0, 10)) << at;
    EXPECT_EQ(r.substr(14), version.substr(14, 6)) << at;
    const std::uint32_t stamp = platform::le::Reader(std::string_view(r).substr(10, 4)).u32();
    EXPECT_GE(stamp, before) << at;
    EXPECT_LE(stamp, after) << at;
  }
}

// ---- company identity changes ---------------------------------------------------------

namespace {

struct Stored {
  std::string name;
  std::int32_t id;
  int plant;
  int division;
};

Stored ReadStored(const std::string& root, const Company& c) {
  const std::string rec = Read(PeriodDataDir(root, c.number, c.month, c.state) + "MZ_PARAM.DTA");
  const platform::ConstByteView p(std::span(reinterpret_cast<const std::uint8_t*>(rec.data()), rec.size()));
  Stored s{};
  s.name = p.text(param::PODNNAZEV);
  while (!s.name.empty() && s.name.back() == ' ') s.name.pop_back();
  s.id = p.i32(param::ICO);
  s.plant = p.u8(param::ZAVODOZNAC);
  s.division = p.u8(param::DIVIZE);
  return s;
}

std::string PendingFile(const std::string& root, int n) {
  return root + "KOVRA/2026/GLOBAL/EXE/PARAML" + std::to_string(n) + ".DTA";
}

}  // namespace

TEST(HalvexIdentity, RenamesTheCompanyFoundByIdAndDivisionOrPlant) {
  struct Case {
    const char* command;
    int matched;  // the index of the company renamed
  };
  // Two companies share the company ID: J tells them by division, D by plant.
  const std::vector<Case> cases = {{"J", 1}, {"D", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TempDir suite;
    const std::string root = suite.path();
    const std::vector<Company> companies = {{1, 5, 1, 555, "Stara nula", 0, 1}, {2, 5, 1, 555, "Stara jedna", 1, 0}};
    for (const Company& co : companies) InstallCompany(root, co);
    write_file_at(PendingFile(root, 9), ParamRecord({9, 0, 1, 555, "Nova", 1, 0}));
    Recording rec;
    bool failed = false;
    EXPECT_TRUE(pel::halvex::ChangeCompanyIdentity(root, c.command, false, failed));
    EXPECT_FALSE(failed);
    const Company& renamed = companies[static_cast<std::size_t>(c.matched)];
    const Company& kept = companies[static_cast<std::size_t>(1 - c.matched)];
    EXPECT_EQ(ReadStored(root, renamed).name, "Nova");
    EXPECT_EQ(ReadStored(root, renamed).id, 555);
    EXPECT_EQ(ReadStored(root, renamed).division, renamed.division);
    EXPECT_EQ(ReadStored(root, kept).name, kept.name);
    EXPECT_FALSE(fs::exists(PendingFile(root, 9)));
    EXPECT_TRUE(rec.host->saw("Název firmy: " + renamed.name + "\rbyl změněn: Nova")) << rec.host->texts();
  }
}

TEST(HalvexIdentity, ChangesIdAndDivisionOfTheCompanyTheUserNames) {
  TempDir suite;
  const std::string root = suite.path();
  const Company old{3, 5, 1, 1234567, "Puvodni", 0, 2};
  InstallCompany(root, old);
  write_file_at(PendingFile(root, 3), ParamRecord({3, 0, 1, 99999999, "Nova firma", 5, 0}));
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // The company ID asked twice ("Ne" to the first), then the plant.
  host->queue_number(7654321);
  host->queue_answer(platform::Answer::No);
  host->queue_number(1234567);
  host->queue_answer(platform::Answer::Yes);
  host->queue_number(2);
  host->queue_answer(platform::Answer::Yes);
  Recording rec(std::move(host));
  bool failed = false;
  EXPECT_TRUE(pel::halvex::ChangeCompanyIdentity(root, "I", true, failed));
  const Stored s = ReadStored(root, old);
  EXPECT_EQ(s.name, "Nova firma");
  EXPECT_EQ(s.id, 99999999);
  EXPECT_EQ(s.division, 5);
  EXPECT_EQ(s.plant, 5);
  EXPECT_FALSE(fs::exists(PendingFile(root, 3)));
  EXPECT_TRUE(rec.host->saw("Je IČ: 1234567 zadáno správně?")) << rec.host->texts();
  EXPECT_TRUE(rec.host->saw("Firmě: Puvodni\rbyl změněno IČ: 01234567 => 99999999\ra Divize: 2 => 5\rpod "
                            "názvem: Nova firma"))
      << rec.host->texts();
}

TEST(HalvexIdentity, LeavesThePendingFileWhenNothingIsApplied) {
  struct Case {
    const char* what;
    const char* command;
    Company installed;
    std::vector<double> numbers;
    std::vector<platform::Answer> answers;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"company after the computation", "J", {1, 5, 2, 555, "Vypocteno", 1, 0}, {}, {}, "je ve stavu po výpočtu mezd."},
      {"no company of that ID", "J", {1, 5, 1, 556, "Jina", 1, 0}, {}, {},
       "Na disku nebyla nalezena firma s danými údaji\rIČ: 00000555\rDivize: 1"},
      {"Storno at the division question", "I", {1, 5, 1, 555, "Jina", 0, 1}, {555, 1},
       {platform::Answer::Yes, platform::Answer::Cancel}, "Je Divize: 1 zadána správně?"},
      {"an ID longer than 8 digits is asked about", "I", {1, 5, 1, 555, "Jina", 0, 1}, {123456789},
       {platform::Answer::Cancel}, "Dané IČ: 123456789 je delší jak 8 znaků. Jste si jistí, že je to v pořádku?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir suite;
    const std::string root = suite.path();
    InstallCompany(root, c.installed);
    write_file_at(PendingFile(root, 4), ParamRecord({4, 0, 1, 555, "Nova", 1, 0}));
    auto host = std::make_unique<platform::RecordingDialogHost>();
    for (double n : c.numbers) host->queue_number(n);
    for (platform::Answer a : c.answers) host->queue_answer(a);
    Recording rec(std::move(host));
    bool failed = false;
    EXPECT_FALSE(pel::halvex::ChangeCompanyIdentity(root, c.command, std::string(c.command) == "I", failed));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(fs::exists(PendingFile(root, 4)));
    EXPECT_EQ(ReadStored(root, c.installed).name, c.installed.name);
    EXPECT_TRUE(rec.host->saw(c.message)) << rec.host->texts();
  }
}

// ---- new companies -------------------------------------------------------------------

namespace {

using pel::core::TYPOBDOBI;
using pel::halvex::CopyGroups;

// The dialogs of command N answered from a script; what they were shown is
// kept for the test.
struct ScriptedDialogs : pel::halvex::NewCompanyDialogs {
  TYPOBDOBI period{5, 2026};
  std::vector<pel::halvex::LocationChoice> locations;
  std::vector<pel::halvex::SourceChoice> sources;
  std::vector<bool> confirms;
  pel::halvex::PeriodOffer offered{};
  std::string period_text;
  int location_calls = 0, source_calls = 0, summary_calls = 0;
  std::vector<std::string> summary_sources;

  TYPOBDOBI SelectProcessingPeriod(const std::string& text, TYPOBDOBI first, TYPOBDOBI last,
                                   TYPOBDOBI preselected) override {
    period_text = text;
    offered = {first, last, preselected};
    return period;
  }
  pel::halvex::LocationChoice ChooseNewCompanyLocation(const pel::halvex::SlotEntry&,
                                                       const pel::halvex::TExtObjectListParams&) override {
    const std::size_t i = static_cast<std::size_t>(location_calls++);
    return i < locations.size() ? locations[i] : pel::halvex::LocationChoice{};
  }
  pel::halvex::SourceChoice ChooseTableSource(const pel::halvex::SlotEntry&,
                                              const pel::halvex::TExtObjectListParams&) override {
    const std::size_t i = static_cast<std::size_t>(source_calls++);
    return i < sources.size() ? sources[i] : pel::halvex::SourceChoice{};
  }
  bool ConfirmInstallSummary(const pel::halvex::SlotEntry&, const pel::halvex::SlotEntry&,
                             const pel::halvex::SlotEntry* source, const CopyGroups&) override {
    summary_sources.push_back(source ? source->DisplayLine() : "");
    const std::size_t i = static_cast<std::size_t>(summary_calls++);
    return i < confirms.size() && confirms[i];
  }
};

constexpr CopyGroups kAllGroups{true, true, true, true};

// The folders of a company's period as the suite names them.
struct Period {
  std::string data, tab, archive;
};
Period PeriodFolders(const std::string& root, int company, int month, int state) {
  auto sp = pel::base::TParamSpust_obj::CreateForCompany(root, root, static_cast<std::uint8_t>(company));
  sp->SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
  return {sp->GetPeriodDataDir(0), sp->GetPeriodTabDir(false), sp->GetArchiveDir()};
}

// A suite whose installation delivered the default tables, the parameter
// lock file and one prepared company PARAML4.DTA.
struct NewCompanySuite {
  TempDir dir;
  std::string root = dir.path();
  std::string exe = root + "KOVRA/2026/GLOBAL/EXE/";
  std::string tab = root + "KOVRA/2026/GLOBAL/TAB/";
  Company pending{4, 0, 1, 777, "Nova", 2, 3};
  NewCompanySuite() {
    for (const char* name : {"MZ_UCET1.TAB", "MZ_UCET2.TAB", "MZ_UCET3.TAB", "MZ_UCET5.TAB", "MZ_PREV.TAB", "MZ_NAZMZ.DTA"})
      write_file_at(tab + name, std::string("default ") + name);
    write_file_at(root + "KOVRA/2026/GLOBAL/WIN/MZ_PARAM.LCK", "");
    std::string rec = ParamRecord(pending);
    rec[pel::params::mzparam::X_DOPLATEKDOZARMZDY.file_offset] = 1;
    write_file_at(PendingFile(root, 4), rec);
  }
  bool Install(ScriptedDialogs& dialogs, bool& failed) const {
    return pel::halvex::InstallNewCompanies(root, dialogs, {17, 6, 2026}, failed);
  }
};

std::string RecordOf(const Period& p) { return Read(p.data + "MZ_PARAM.DTA"); }

}  // namespace

TEST(HalvexNewCompany, FirstInstallationGoesToSlotZeroWithTheDefaults) {
  NewCompanySuite s;
  ScriptedDialogs dialogs;
  dialogs.period = {3, 2026};
  Recording rec;
  bool failed = false;
  EXPECT_TRUE(s.Install(dialogs, failed));
  EXPECT_FALSE(failed);
  EXPECT_EQ(dialogs.period_text, "Vyberte období zpracování\rNova");
  EXPECT_EQ(dialogs.location_calls + dialogs.source_calls + dialogs.summary_calls, 0);
  const Period p = PeriodFolders(s.root, 0, 3, 1);
  const std::string record = RecordOf(p);
  ASSERT_EQ(record.size(), 3000u);
  EXPECT_EQ(record.substr(1, 4), "Nova");
  EXPECT_EQ(record[71], static_cast<char>(777 & 0xFF));
  EXPECT_EQ(record[629], 3);
  EXPECT_EQ(record[689], 'I');
  EXPECT_EQ(record[pel::params::mzparam::X_DOPLATEKDOZARMZDY.file_offset], 1);  // only a source's settings clear it
  for (const char* name : {"MZ_UCET1.TAB", "MZ_UCET2.TAB", "MZ_UCET3.TAB", "MZ_UCET5.TAB", "MZ_PREV.TAB"})
    EXPECT_EQ(Read(p.tab + name), std::string("default ") + name);
  EXPECT_FALSE(fs::exists(p.tab + "MZ_ODVOD.TAB"));
  EXPECT_EQ(Read(p.data + "MZ_NAZMZ.DTA"), "default MZ_NAZMZ.DTA");
  EXPECT_TRUE(fs::exists(p.data + "MZ_PARAM.LCK"));
  EXPECT_GT(fs::file_size(p.data + "MZ_KMEN.DTA"), 0u) << "the empty master file carries its label";
  EXPECT_FALSE(fs::exists(PendingFile(s.root, 4)));
  EXPECT_TRUE(rec.host->saw("Právě nainstalovanou firmu budete používat v: \"" + s.root + "KOVRA/DATA/\" a umístění: 000"))
      << rec.host->texts();
  // The new company is an installed company now.
  pel::halvex::TExtObjectListParams valid(false, s.root, s.root);
  (void)valid.Load(true);
  ASSERT_EQ(valid.Count(), 1);
  EXPECT_EQ(valid.Item(0)->DisplayLine(), "0. Nova");
  // Nothing pending: the command reports that it did nothing.
  EXPECT_FALSE(s.Install(dialogs, failed));
}

TEST(HalvexNewCompany, OffersTheMonthsOfTheYear) {
  struct Case {
    pel::core::TYPDATUM today;
    TYPOBDOBI first, last, preselected;
  };
  const std::vector<Case> cases = {
      {{17, 6, 2026}, {1, 2026}, {7, 2026}, {6, 2026}},
      {{3, 12, 2026}, {1, 2026}, {1, 2027}, {12, 2026}},
      {{2, 2, 2027}, {1, 2026}, {12, 2026}, {12, 2026}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today.ROK * 100 + c.today.MES);
    const pel::halvex::PeriodOffer o = pel::halvex::NewCompanyPeriods(c.today);
    EXPECT_EQ(o.first, c.first);
    EXPECT_EQ(o.last, c.last);
    EXPECT_EQ(o.preselected, c.preselected);
  }
}

TEST(HalvexNewCompany, MonthOfTheSlotsCompanyDecidesWhetherItIsReplaced) {
  struct Case {
    const char* what;
    int chosen_month;
    std::vector<platform::Answer> answers;
    bool installed;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"earlier month", 4, {}, false,
       "Nelze instalovat novou firmu do měsíce: 4\rprotože v daném adresáři je počítána jiná firma již v měsíci: 5"},
      {"same month, Ne", 5, {platform::Answer::No}, false, "Chcete původní firmu PŘEPSAT nově instalovanou firmou ?"},
      {"same month, Ano", 5, {platform::Answer::Yes}, true, "Chcete původní firmu PŘEPSAT nově instalovanou firmou ?"},
      {"later month", 6, {}, true, "Právě nainstalovanou firmu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCompanySuite s;
    InstallCompany(s.root, {1, 5, 1, 111, "Puvodni", 0, 0});
    ScriptedDialogs dialogs;
    dialogs.period = {static_cast<std::uint8_t>(c.chosen_month), 2026};
    dialogs.locations = {{1, false}};
    dialogs.confirms = {true};
    auto host = std::make_unique<platform::RecordingDialogHost>();
    for (platform::Answer a : c.answers) host->queue_answer(a);
    Recording rec(std::move(host));
    bool failed = false;
    EXPECT_TRUE(s.Install(dialogs, failed));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(rec.host->saw(c.message)) << rec.host->texts();
    EXPECT_EQ(fs::exists(PendingFile(s.root, 4)), !c.installed);
    const Period chosen = PeriodFolders(s.root, 1, c.chosen_month, 1);
    const std::string record = RecordOf(chosen);
    EXPECT_EQ(record.size() == 3000u && record.compare(1, 4, "Nova") == 0, c.installed);
    if (!c.installed) {
      EXPECT_EQ(fs::exists(chosen.data), c.chosen_month == 5);
    }
  }
}

TEST(HalvexNewCompany, CancellingAsksAndKeepsThePendingFile) {
  NewCompanySuite s;
  InstallCompany(s.root, {1, 5, 1, 111, "Puvodni", 0, 0});
  ScriptedDialogs dialogs;
  dialogs.locations = {{}, {2, false}, {}};  // cancel, "Ne": back; a slot, summary "<< Zpět"; cancel, "Ano"
  dialogs.confirms = {false};
  auto host = std::make_unique<platform::RecordingDialogHost>();
  host->queue_answer(platform::Answer::No);
  host->queue_answer(platform::Answer::Yes);
  Recording rec(std::move(host));
  bool failed = false;
  EXPECT_FALSE(s.Install(dialogs, failed));
  EXPECT_EQ(dialogs.location_calls, 3);
  EXPECT_EQ(dialogs.summary_calls, 1);
  EXPECT_TRUE(rec.host->saw("Chcete zrušit instalaci firmy?\rNova")) << rec.host->texts();
  EXPECT_TRUE(fs::exists(PendingFile(s.root, 4)));
  EXPECT_FALSE(fs::exists(PeriodFolders(s.root, 2, 5, 1).data));
}

TEST(HalvexNewCompany, TakesTheSourcesTablesAndSettings) {
  struct Case {
    const char* what;
    int target;  // the source is company 1 in May
  };
  // Into another slot the files are copied across; into the source's own
  // folders they survive the emptying through copies in GLOBAL/EXE.
  const std::vector<Case> cases = {{"another slot", 2}, {"the source's own folders", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCompanySuite s;
    Company source{1, 5, 1, 111, "Zdroj", 0, 0};
    std::string source_record = ParamRecord(source);
    source_record[pel::params::mzparam::VYPLDEN.file_offset] = 15;
    source_record[pel::params::mzparam::FMTS.file_offset + 4] = 'N';
    const Period src = PeriodFolders(s.root, 1, 5, 1);
    write_file_at(src.data + "MZ_PARAM.DTA", source_record);
    write_file_at(src.data + "MZ_PARAM.LCK", "");
    write_file_at(src.data + "MZ_NAZMZ.DTA", "source names");
    write_file_at(src.data + "MZ_KMEN.DTA", "old master");
    for (const char* name : {"MZ_UCET1.TAB", "MZ_UCET4.TAB", "MZ_ODVOD.TAB"}) write_file_at(src.tab + name, std::string("source ") + name);
    ScriptedDialogs dialogs;
    dialogs.locations = {{c.target, true}, {c.target, true}};
    // The first summary goes back; the second choice takes every group.
    dialogs.sources = {{0, {true, false, false, false}}, {0, kAllGroups}};
    dialogs.confirms = {false, true};
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host->queue_answer(platform::Answer::Yes);  // "Opravdu?" when the month is the source's
    Recording rec(std::move(host));
    bool failed = false;
    EXPECT_TRUE(s.Install(dialogs, failed));
    EXPECT_FALSE(failed) << rec.host->texts();
    EXPECT_EQ(dialogs.source_calls, 2);
    EXPECT_EQ(dialogs.summary_sources, (std::vector<std::string>{"1. Zdroj", "1. Zdroj"}));
    const Period t = PeriodFolders(s.root, c.target, 5, 1);
    EXPECT_EQ(Read(t.tab + "MZ_UCET1.TAB"), "source MZ_UCET1.TAB");
    EXPECT_EQ(Read(t.tab + "MZ_UCET2.TAB"), "default MZ_UCET2.TAB");
    EXPECT_FALSE(fs::exists(t.tab + "MZ_UCET4.TAB"));
    EXPECT_EQ(Read(t.tab + "MZ_ODVOD.TAB"), "source MZ_ODVOD.TAB");
    EXPECT_EQ(Read(t.data + "MZ_NAZMZ.DTA"), "source names");
    EXPECT_NE(Read(t.data + "MZ_KMEN.DTA"), "old master");
    const std::string record = RecordOf(t);
    EXPECT_EQ(record.substr(1, 4), "Nova");
    EXPECT_EQ(record[71], static_cast<char>(777 & 0xFF));
    EXPECT_EQ(record[pel::params::mzparam::VYPLDEN.file_offset], 15);
    EXPECT_EQ(record[pel::params::mzparam::FMTS.file_offset + 4], 'N');
    EXPECT_EQ(record[pel::params::mzparam::X_DOPLATEKDOZARMZDY.file_offset], 0);
    EXPECT_EQ(record[680], 2);  // the division stays the prepared one
    for (const char* name : {"MZ_UCET1.TAB", "MZ_UCET4.TAB", "MZ_ODVOD.TAB", "MZ_NAZMZ.DTA"})
      EXPECT_FALSE(fs::exists(s.exe + name)) << name;
    // What the emptied folders held is kept in the company's archive folder.
    const bool emptied_source = c.target == 1;
    EXPECT_EQ(HasSafetyCopy(src.archive), emptied_source);
  }
}

TEST(HalvexNewCompany, OffersOnlyTheGroupsTheSourceHas) {
  NewCompanySuite s;
  InstallCompany(s.root, {1, 5, 1, 111, "Bez odvodu", 0, 0});
  pel::halvex::TExtObjectListParams all(false, s.root, s.root);
  (void)all.Load(true);
  ASSERT_EQ(all.Count(), 1);
  EXPECT_EQ(pel::halvex::AvailableCopyGroups(*all.Item(0)), (CopyGroups{true, false, false, false}));
  write_file_at(PeriodFolders(s.root, 1, 5, 1).tab + "MZ_UCET3.TAB", "x");
  EXPECT_EQ(pel::halvex::AvailableCopyGroups(*all.Item(0)), (CopyGroups{true, true, false, false}));
  // A group asked for although the company lacks its file is not taken.
  ScriptedDialogs dialogs;
  dialogs.locations = {{2, true}};
  dialogs.sources = {{0, kAllGroups}};
  dialogs.confirms = {true};
  Recording rec;
  bool failed = false;
  EXPECT_TRUE(s.Install(dialogs, failed));
  EXPECT_FALSE(failed) << rec.host->texts();
  EXPECT_FALSE(fs::exists(PeriodFolders(s.root, 2, 5, 1).tab + "MZ_ODVOD.TAB"));
  EXPECT_EQ(Read(PeriodFolders(s.root, 2, 5, 1).tab + "MZ_UCET3.TAB"), "x");
}

TEST(HalvexNewCompany, RefusesASlotWhoseDataAreInUse) {
  NewCompanySuite s;
  const Company old{1, 5, 1, 111, "Puvodni", 0, 0};
  InstallCompany(s.root, old);
  const Period p = PeriodFolders(s.root, 1, 5, 1);
  platform::SharedFile held;
  ASSERT_EQ(held.open_existing(p.data + "MZ_PARAM.DTA", platform::FileAccess::Read, platform::FileShare::ReadWrite),
            platform::OpenError::None);
  ScriptedDialogs dialogs;
  dialogs.locations = {{1, false}};
  dialogs.confirms = {true};
  auto host = std::make_unique<platform::RecordingDialogHost>();
  host->queue_answer(platform::Answer::Yes);  // replace the company of May
  Recording rec(std::move(host));
  bool failed = false;
  EXPECT_TRUE(s.Install(dialogs, failed));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(rec.host->saw("data na tomto umístění se právě používají")) << rec.host->texts();
  EXPECT_EQ(ReadStored(s.root, old).name, "Puvodni");
  EXPECT_TRUE(fs::exists(PendingFile(s.root, 4)));
  EXPECT_FALSE(HasSafetyCopy(p.archive));
}

// ---- the installed program ------------------------------------------------------------

namespace {

const std::string kBuilt = std::string(PEL_BINARY_DIR) + "/programs/Halvex/Halvex";

struct ProgramRun {
  int exit_code;
  std::string output;
};

// Halvex asks its questions in windows, so a build without the windows has no
// program to run.
#define SKIP_UNLESS_BUILT() \
  if (!fs::exists(kBuilt)) GTEST_SKIP() << "Halvex is not built (no GUI build)"

// A suite with Halvex installed in GLOBAL/EXE and drive C mapped to it.
struct InstalledSuite {
  TempDir dir;
  std::string root = dir.path();
  std::string exe = root + "KOVRA/2026/GLOBAL/EXE/";
  std::string program = exe + "Halvex";
  InstalledSuite() {
    fs::create_directories(exe);
    fs::copy_file(kBuilt, program, fs::copy_options::overwrite_existing);
    write_file_at(root + "drives.ini", "C=" + root + "\n");
    // The lock files the installation ships for the companies.
    for (const std::string& name : pel::samples::ShippedLockFileNames())
      write_file_at(exe + "../WIN/" + name, "");
  }
  ProgramRun run(const std::vector<std::string>& args) const {
    const std::string out = root + "run.out";
    std::string command = "PEL_DIALOG_HOST=console exec '" + program + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + out + "' 2>&1 </dev/null";
    const platform::ProcessResult r = platform::run_process("/bin/sh", {"-c", command});
    EXPECT_EQ(r.status, platform::ProcessStatus::Exited);
    return {r.exit_code, Read(out)};
  }
};

std::string VersionRecord(std::uint8_t app, const std::string& version) {
  std::string rec(20, '\0');
  rec[0] = static_cast<char>(app);
  rec[1] = static_cast<char>(version.size());
  rec.replace(2, version.size(), version);
  for (int i = 14; i < 20; ++i) rec[static_cast<std::size_t>(i)] = static_cast<char>(0xA0 + i);
  return rec;
}

}  // namespace

TEST(HalvexProgram, MergesTheVersionFilesOfTheYear) {
  SKIP_UNLESS_BUILT();
  struct Case {
    std::vector<std::string> args;
    bool merged;
  };
  const std::vector<Case> cases = {
      {{"C", "2026"}, true},
      {{"c", "2026", "in"}, false},  // three arguments: nothing merged
      {{"C", "ABCD"}, false},        // year 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + (c.args.size() > 2 ? " " + c.args[2] : ""));
    InstalledSuite s;
    write_file_at(s.exe + "PERS.DAT", VersionRecord(13, "26010203"));
    write_file_at(s.exe + "MZDY.DAT", VersionRecord(1, "26010101"));
    write_file_at(s.exe + "PSW.PSW", "");  // the first user exists
    const std::time_t before = std::time(nullptr);
    const ProgramRun r = s.run(c.args);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, "");
    const std::string records = Read(s.exe + "SETLOOM.EXE");
    if (!c.merged) {
      EXPECT_FALSE(fs::exists(s.exe + "SETLOOM.EXE"));
      EXPECT_TRUE(fs::exists(s.exe + "MZDY.DAT"));
      continue;
    }
    ASSERT_EQ(records.size(), 40u);
    EXPECT_FALSE(fs::exists(s.exe + "MZDY.DAT"));
    EXPECT_FALSE(fs::exists(s.exe + "PERS.DAT"));
    for (const auto& [at, expected] : {std::pair{0, VersionRecord(1, "26010101")}, std::pair{20, VersionRecord(13, "26010203")}}) {
      const std::string got = records.substr(static_cast<std::size_t>(at), 20);
      EXPECT_EQ(got.substr(0, 10), expected.substr(0, 10));
      EXPECT_EQ(got.substr(14), expected.substr(14));
      std::uint32_t stamp = 0;
      for (int i = 0; i < 4; ++i) stamp |= static_cast<std::uint32_t>(static_cast<unsigned char>(got[static_cast<std::size_t>(10 + i)])) << (8 * i);
      std::tm t{};
      localtime_r(&before, &t);
      EXPECT_EQ(stamp >> 25, static_cast<std::uint32_t>(t.tm_year + 1900 - 1980));
    }
    // A second merge appends behind the records already there.
    write_file_at(s.exe + "SETUP.DAT", VersionRecord(10, "26020100"));
    EXPECT_EQ(s.run(c.args).exit_code, 0);
    const std::string more = Read(s.exe + "SETLOOM.EXE");
    ASSERT_EQ(more.size(), 60u);
    EXPECT_EQ(more.substr(0, 40), records);
    EXPECT_EQ(more[40], 10);
  }
}

// The installation makes its own backup passwords and key-file key at
// setup: random, different in every installation, kept at the next update,
// replacing the shared ones an older installation still holds, and in files
// of the installing account only.
TEST(HalvexProgram, MakesTheInstallationsOwnSecrets) {
  SKIP_UNLESS_BUILT();
  const auto value = [](const std::string& file, const std::string& key) {
    const std::string text = Read(file);
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + key.size() + 2;
    return text.substr(from, text.find_first_of("\r\n", from) - from);
  };
  std::vector<std::string> periods;
  for (int installation = 0; installation < 2; ++installation) {
    InstalledSuite s;
    const std::string win = s.exe + "../WIN/";
    write_file_at(s.exe + "PSW.PSW", "");  // the first user exists
    write_file_at(win + "ARCHIV.INI", "[Archive]\r\nPeriodPassword=Plumb*Vestra*Kolo\r\nNetSettingsKey=MeadowFinchQuill\r\n");
    write_file_at(win + "CIPHER.INI", "[Cipher]\r\nContainerKey=RkTfWqLmZhNdVbXc\r\nKeyFileKey=\r\n");
    const ProgramRun r = s.run({"C", "2026"});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    const std::string period = value(win + "ARCHIV.INI", "PeriodPassword");
    EXPECT_EQ(period.size(), 24u) << Read(win + "ARCHIV.INI");
    EXPECT_NE(period, "Plumb*Vestra*Kolo");
    EXPECT_EQ(value(win + "ARCHIV.INI", "NetSettingsKey"), "MeadowFinchQuill");
    const std::string key = value(win + "CIPHER.INI", "KeyFileKey");
    EXPECT_EQ(key.size(), 32u) << Read(win + "CIPHER.INI");
    EXPECT_EQ(value(win + "CIPHER.INI", "ContainerKey"), "RkTfWqLmZhNdVbXc");
    for (const char* name : {"ARCHIV.INI", "CIPHER.INI"})
      EXPECT_EQ(fs::status(win + name).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
          << name;
    // The next update keeps them.
    EXPECT_EQ(s.run({"C", "2026"}).exit_code, 0);
    EXPECT_EQ(value(win + "ARCHIV.INI", "PeriodPassword"), period);
    EXPECT_EQ(value(win + "CIPHER.INI", "KeyFileKey"), key);
    periods.push_back(period);
  }
  EXPECT_NE(periods[0], periods[1]);
}

TEST(HalvexProgram, ReportsTheFirstUserItCannotCreate) {
  SKIP_UNLESS_BUILT();
  InstalledSuite s;
  // Nobody answers the first user's questions: the stage fails, nothing is made.
  const ProgramRun r = s.run({"C", "2026"});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.output.find("Tyto údaje jsou povinné. Bez nich nelze pracovat s našimi programy"), std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(s.exe + "PSW.PSW"));
  EXPECT_FALSE(fs::exists(s.root + "KOVRA/DATA/GLOBAL/ZUQ.EXE"));
  // With the user file in place nothing is asked.
  write_file_at(s.root + "KOVRA/DATA/GLOBAL/ZUQ.EXE", "x");
  const ProgramRun again = s.run({"C", "2026"});
  EXPECT_EQ(again.exit_code, 0) << again.output;
}

TEST(HalvexProgram, WorksOnlyOnTheSuiteItIsInstalledIn) {
  SKIP_UNLESS_BUILT();
  InstalledSuite s;
  TempDir other;
  write_file_at(other.path() + "KOVRA/2026/GLOBAL/EXE/MZDY.DAT", VersionRecord(1, "26010101"));
  write_file_at(s.root + "drives.ini", "C=" + s.root + "\nD=" + other.path() + "\n");
  for (const std::string& arg : {std::string("D"), other.path(), s.root + "KOVRA/../../"}) {
    SCOPED_TRACE(arg);
    const ProgramRun r = s.run({arg, "2026"});
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_TRUE(fs::exists(other.path() + "KOVRA/2026/GLOBAL/EXE/MZDY.DAT"));
    EXPECT_FALSE(fs::exists(other.path() + "KOVRA/2026/GLOBAL/EXE/SETLOOM.EXE"));
  }
  // No command: nothing happens at all.
  EXPECT_EQ(s.run({"D"}).exit_code, 0);
}

TEST(HalvexProgram, RunsTheStateCheckForAnOtherCommand) {
  SKIP_UNLESS_BUILT();
  InstalledSuite s;
  InstallCompany(s.root, {0, 5, 2, 11, "Pozadu", 0, 0});
  const ProgramRun quiet = s.run({"C", "X"});
  EXPECT_EQ(quiet.exit_code, 0);
  EXPECT_EQ(quiet.output, "");
  const ProgramRun reported = s.run({"C", "X", "IN"});
  EXPECT_EQ(reported.exit_code, 0);
  EXPECT_NE(reported.output.find("je ve stavu po výpočtu mezd (OUT)."), std::string::npos) << reported.output;
}

TEST(HalvexProgram, AppliesTheCompanyCommands) {
  SKIP_UNLESS_BUILT();
  InstalledSuite s;
  const Company company{2, 5, 1, 555, "Stara", 1, 0};
  InstallCompany(s.root, company);
  write_file_at(PendingFile(s.root, 2), ParamRecord({2, 0, 1, 555, "Nova", 1, 0}));
  const ProgramRun renamed = s.run({"C", "j"});
  EXPECT_EQ(renamed.exit_code, 0) << renamed.output;
  EXPECT_EQ(ReadStored(s.root, company).name, "Nova");
  EXPECT_FALSE(fs::exists(PendingFile(s.root, 2)));
  // Another slot's company stays; a pending company nobody places is kept.
  write_file_at(PendingFile(s.root, 5), ParamRecord({5, 0, 1, 777, "Dalsi", 0, 0}));
  const ProgramRun kept = s.run({"C", "N"});
  EXPECT_EQ(kept.exit_code, 0) << kept.output;
  EXPECT_NE(kept.output.find("Chcete zrušit instalaci firmy?"), std::string::npos) << kept.output;
  EXPECT_TRUE(fs::exists(PendingFile(s.root, 5)));
}

TEST(HalvexProgram, InstallsTheFirstCompany) {
  SKIP_UNLESS_BUILT();
  InstalledSuite s;
  write_file_at(s.root + "KOVRA/2026/GLOBAL/TAB/MZ_UCET1.TAB", "default");
  write_file_at(PendingFile(s.root, 5), ParamRecord({5, 0, 1, 777, "Prvni", 0, 0}));
  const ProgramRun r = s.run({"C", "N"});
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // Nobody answers the period dialog: the preselected period is taken.
  const TYPOBDOBI period = pel::halvex::NewCompanyPeriods(pel::core::TodayDate()).preselected;
  const Period p = PeriodFolders(s.root, 0, period.MES, 1);
  EXPECT_EQ(RecordOf(p).substr(1, 5), "Prvni");
  EXPECT_EQ(Read(p.tab + "MZ_UCET1.TAB"), "default");
  EXPECT_FALSE(fs::exists(PendingFile(s.root, 5)));
  EXPECT_NE(r.output.find("a umístění: 000"), std::string::npos) << r.output;
}
