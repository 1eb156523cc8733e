// The pre-processing (224) and the computation (225) of a small company:
// in-process through the console's application and through the built
// program as the payroll program starts it.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "kontroly/console/GorvaxApp.h"
#include "kontroly/files/U_WDKJXR.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/KmenVeta.h"
#include "kontroly/files/PeriodRecords.h"
#include "params/company/ParamLayout.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/process/process.h"
#include "samples/TempDir.h"
#include "samples/run_fixture.h"
#include "vypoc/run/GorvaxProgram.h"
#include "vypoc/tests/run_test_support.h"

namespace fs = std::filesystem;
using pel::samples::RunEmployee;
using pel::samples::RunFixture;
using pel::samples::RunOptions;

namespace {

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";

std::uint32_t Le(const std::string& s, std::size_t off, std::size_t width) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < width; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.at(off + i))) << (8 * i);
  return v;
}

std::uint32_t Param(const RunFixture& f, const char* name) {
  const pel::params::ParamField* p = pel::params::FindParamField(name);
  return Le(f.read_data_file("MZ_PARAM.DTA"), p->file_offset, p->file_size);
}

// The files that actions 224 and 225 leave, with their record lengths and
// whether record 0 is a label (its kind letter).
struct OutputFile {
  const char* name;
  std::size_t record;
  char label;
};
const std::vector<OutputFile> kFiles = {
    {"MZ_KMEN.DTA", 16381, 'K'}, {"MZ_MESP.DTA", 29, 'M'},   {"MZ_ROZPD.DTA", 199, 'R'},
    {"MZ_DOVOL.DTA", 6301, 0},   {"MZ_SRAZ.DTA", 401, 0},    {"MZ_NAHPN.DTA", 79, 0},
    {"MZ_VYSTU.DTA", 6, 0},      {"MZ_DOCH.DTA", 756, 0},    {"MZ_INSTR.DTA", 3001, 0},
    {"MZ_PARAM.DTA", 3000, 0},
};

// The month is computed from what the pre-processing left: the payroll
// program computes again from there, never from a computed month.
class Folder {
 public:
  explicit Folder(const std::string& dir) : dir_(dir) {
    for (const auto& e : fs::directory_iterator(dir)) {
      std::ifstream in(e.path(), std::ios::binary);
      files_[e.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  void Restore() const {
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    for (const auto& [name, bytes] : files_) pel::samples::write_file_at(dir_ + name, bytes);
  }

 private:
  std::string dir_;
  std::map<std::string, std::string> files_;
};

std::map<std::string, std::string> Snapshot(const RunFixture& f) {
  std::map<std::string, std::string> files;
  for (const OutputFile& o : kFiles) files[o.name] = f.read_data_file(o.name);
  return files;
}

// Every file of the data folder and below it, by relative path.
std::map<std::string, std::string> AllFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), dir).string()] =
        e.is_directory() ? "<folder>" : std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

class RunActionsTest : public pel::vypoc::run_test::WholeRunTest {};

}  // namespace

TEST_F(RunActionsTest, PreprocessingAndComputationLeaveTheMonthsFiles) {
  RunFixture f;
  f.write_period_files(RunFixture::three_employees());

  ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
  EXPECT_EQ(Param(f, "RUNWIN"), 1u);
  EXPECT_NE(Param(f, "PREDZPRACVYP"), 0u);
  EXPECT_EQ(Param(f, "MZDYIO"), static_cast<std::uint32_t>('O'));
  // The leaver gets an individual schedule that marks the days from the exit on.
  const std::string rozpd = f.read_data_file("MZ_ROZPD.DTA");
  ASSERT_EQ(rozpd.size(), 101u * 199u);
  EXPECT_EQ(Le(rozpd, 100u * 199u, 4), 103u);

  // Pelmora clears the flag before the computation.
  ClearRunWin(f);
  const Folder preprocessed(f.data_dir());
  ASSERT_EQ(Run(f, "225"), 0) << host_->texts();
  EXPECT_EQ(Param(f, "RUNWIN"), 1u);
  EXPECT_NE(Param(f, "VYPOCETMEZD"), 0u);
  EXPECT_EQ(Param(f, "MESPOCDNI"), 28u);
  EXPECT_EQ(Param(f, "MESPOCPRACDNI"), 20u);

  for (const OutputFile& o : kFiles) {
    const std::string bytes = f.read_data_file(o.name);
    ASSERT_TRUE(fs::exists(f.data_dir() + o.name)) << o.name;
    EXPECT_EQ(bytes.size() % o.record, 0u) << o.name;
    if (o.label != 0) {
      ASSERT_GE(bytes.size(), 13u) << o.name;
      EXPECT_EQ(bytes[7], o.label) << o.name;
      EXPECT_EQ(static_cast<std::uint8_t>(bytes[3]), 2) << o.name;
      EXPECT_EQ(bytes[12], 'O') << o.name;
    }
  }
  // After a complete run the master file's label shows the processed month.
  EXPECT_EQ(static_cast<std::uint8_t>(f.read_data_file("MZ_KMEN.DTA")[0]), 2);
  // The leaver's exit has been processed: state 20, exit flag 2.
  const std::string kmen = f.read_data_file("MZ_KMEN.DTA");
  const std::size_t leaver = 3 * 16381;
  EXPECT_EQ(static_cast<std::uint8_t>(kmen[leaver + 54]), 20);
  EXPECT_EQ(static_cast<std::uint8_t>(kmen[leaver + 142]), 2);

  // A second computation of the same month gives the same files.
  const auto first = Snapshot(f);
  preprocessed.Restore();
  ASSERT_EQ(Run(f, "225"), 0) << host_->texts();
  const auto second = Snapshot(f);
  for (const OutputFile& o : kFiles) EXPECT_TRUE(first.at(o.name) == second.at(o.name)) << o.name;
}

namespace {

// The period's parameters and files set to a processed year of their own.
std::function<void(RunFixture&)> ProcessedYear(int year) {
  return [year](RunFixture& f) {
    std::vector<std::uint8_t> p = f.read_parameters();
    const auto* y = pel::params::FindParamField("ROKZPRAC");
    p[y->file_offset] = static_cast<std::uint8_t>(year & 0xFF);
    p[y->file_offset + 1] = static_cast<std::uint8_t>(year >> 8);
    f.write_parameters(p);
    // The period files carry the period of the parameters.
    for (const char* name : {"MZ_KMEN.DTA", "MZ_MESP.DTA", "MZ_ROZPD.DTA"}) {
      std::string bytes = f.read_data_file(name);
      bytes.at(2) = static_cast<char>(year % 100);
      pel::samples::write_file_at(f.data_dir() + name, bytes);
    }
  };
}

}  // namespace

TEST_F(RunActionsTest, RefusalsAndFailuresNeverEndAsSuccess) {
  struct Case {
    const char* what;
    std::function<void(RunFixture&)> prepare;
    const char* action;
    int exit_code;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"computation without pre-processing", [](RunFixture&) {}, "225", 252,
       "Nebylo provedeno úspěšné předzpracování před výpočtem ... !"},
      {"company name of fifty blanks",
       [](RunFixture& f) {
         std::vector<std::uint8_t> p = f.read_parameters();
         p[0] = 50;
         for (int i = 1; i <= 70; ++i) p[i] = i <= 50 ? ' ' : 0;
         f.write_parameters(p);
       },
       "224", 252, "Nevyplněné parametry - nazev organizace - STOP !!!"},
      {"missing master file", [](RunFixture& f) { fs::remove(f.data_dir() + "MZ_KMEN.DTA"); }, "224", 224,
       "MZ_KMEN.DTA"},
      {"parameter file shorter than its record",
       [](RunFixture& f) {
         std::vector<std::uint8_t> p = f.read_parameters();
         p.resize(2000);
         f.write_parameters(p);
       },
       "225", 225, "MZ_PARAM.DTA"},
      // The first year after the table's last, and one far beyond: refused,
      // never computed with the last year's values.
      {"processed year 2027 without statutory values", ProcessedYear(2027), "224+225", 225,
       "Chybí zákonná hodnota pro rok 2027: funkce "},
      {"processed year 2031 without statutory values", ProcessedYear(2031), "224+225", 225,
       "Chybí zákonná hodnota pro rok 2031: funkce "},
  };
  for (const Case& c : cases) {
    RunFixture f;
    f.write_period_files(RunFixture::three_employees());
    c.prepare(f);
    host_->clear();
    int code = 0;
    if (std::string(c.action) == "224+225") {
      ASSERT_EQ(Run(f, "224"), 0) << c.what << host_->texts();
      std::vector<std::uint8_t> p = f.read_parameters();
      p[pel::params::FindParamField("RUNWIN")->file_offset] = 0;
      f.write_parameters(p);
    }
    // A refused run leaves every file of the period as it was.
    const auto before = AllFiles(f.data_dir());
    code = Run(f, std::string(c.action) == "224+225" ? "225" : c.action);
    EXPECT_EQ(code, c.exit_code) << c.what;
    EXPECT_TRUE(AllFiles(f.data_dir()) == before) << c.what;
    EXPECT_NE(host_->texts().find(c.message), std::string::npos) << c.what << ": " << host_->texts();
    if (c.exit_code != 0 && fs::exists(f.data_dir() + "MZ_PARAM.DTA") && f.read_parameters().size() == 3000) {
      EXPECT_EQ(Param(f, "RUNWIN"), 0u) << c.what;
    }
  }
}

TEST_F(RunActionsTest, TooManyEmployeesEndTheRunWithAClearMessage) {
  RunFixture f;
  std::vector<RunEmployee> many;
  for (int i = 0; i < 1900; ++i) {
    RunEmployee e;
    e.id = 1000 + i;
    e.personal_number = i + 1;
    e.name_key = "ZAMESTNANEC";
    many.push_back(e);
  }
  f.write_period_files(many);
  const auto before = AllFiles(f.data_dir());
  EXPECT_EQ(Run(f, "224"), 224);
  EXPECT_TRUE(AllFiles(f.data_dir()) == before);
  EXPECT_NE(host_->texts().find("1899"), std::string::npos) << host_->texts();
  EXPECT_EQ(Param(f, "RUNWIN"), 0u);
}

// A company above the limit of one run is refused with the way to compute
// it: in groups of marked employees, each a run of its own in which
// everybody else carries the work state the group computation gives those
// it leaves out (40).
TEST_F(RunActionsTest, ALargerCompanyIsRefusedAndComputedInGroupsOfMarkedEmployees) {
  RunFixture f;
  std::vector<RunEmployee> company;
  for (int i = 0; i < 2500; ++i) {
    RunEmployee e;
    e.id = 1000 + i;
    e.personal_number = i + 1;
    e.name_key = "ZAMESTNANEC";
    e.basic_wage = 30000;
    company.push_back(e);
  }
  f.write_period_files(company);
  const auto before = AllFiles(f.data_dir());
  EXPECT_EQ(Run(f, "224"), 224);
  EXPECT_TRUE(AllFiles(f.data_dir()) == before);
  for (const char* part : {"Překročen maximální počet pracovníků 1899", "Jeden výpočet zpracuje nejvýše 1899 zaměstnanců",
                           "výpočtem za vybrané zaměstnance", "\"Výpočet čistých mezd- Výběr\"",
                           "zaměstnanci označení v seznamu zaměstnanců"})
    EXPECT_NE(host_->texts().find(part), std::string::npos) << part << "\n" << host_->texts();

  // The group of the first 300 marked employees.
  for (std::size_t i = 300; i < company.size(); ++i) company[i].work_state = 40;
  f.write_period_files(company);
  host_->clear();
  ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
  std::vector<std::uint8_t> p = f.read_parameters();
  p[pel::params::FindParamField("RUNWIN")->file_offset] = 0;
  f.write_parameters(p);
  EXPECT_EQ(Run(f, "225"), 0) << host_->texts();
  EXPECT_EQ(host_->texts().find("1899"), std::string::npos) << host_->texts();
  EXPECT_EQ(Param(f, "RUNWIN"), 1u);
}

TEST(GorvaxBinaryRun, PelmoraRunsPreprocessingAndComputation) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  RunFixture f;
  f.write_period_files(RunFixture::three_employees());
  fs::create_directories(fs::path(f.program_path()).parent_path());
  fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);

  auto run = [&](const std::string& action) {
    platform::SpawnOptions options;
      options.pass_session_token = true;  // as the payroll program starts it
      const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), action}, options);
    EXPECT_EQ(r.status, platform::ProcessStatus::Exited);
    return r.exit_code;
  };
  ASSERT_EQ(run("224"), 0);
  EXPECT_EQ(Param(f, "RUNWIN"), 1u);
  const Folder preprocessed(f.data_dir());
  ASSERT_EQ(run("225"), 0);
  EXPECT_EQ(Param(f, "RUNWIN"), 1u);
  const auto first = Snapshot(f);
  preprocessed.Restore();
  ASSERT_EQ(run("225"), 0);
  const auto second = Snapshot(f);
  for (const OutputFile& o : kFiles) EXPECT_TRUE(first.at(o.name) == second.at(o.name)) << o.name;
}

TEST_F(RunActionsTest, NotesOnEmploymentsEndingNextMonth) {
  struct Case {
    const char* what;
    int exit_day, exit_month, exit_year;
    std::uint8_t employment;
    std::string note;  // empty: none
  };
  const std::vector<Case> cases = {
      {"exit on the 1st of the month after next", 1, 4, 2026, 0, "Příští měsíc končí pracovní poměr"},
      {"exit on the 15th of next month", 15, 3, 2026, 1, "Příští měsíc končí dohoda o pracovní činnosti"},
      {"agreement to perform work", 20, 3, 2026, 2, "Příští měsíc končí dohoda o provedení práce"},
      {"exit on the 1st of next month ends this month", 1, 3, 2026, 0, ""},
      {"exit later", 1, 6, 2026, 0, ""},
  };
  for (const Case& c : cases) {
    RunFixture f;
    RunEmployee e;
    e.id = 501;
    e.personal_number = 51;
    e.name_key = "KONEC";
    e.category = 3;
    e.employment = c.employment;
    e.exit_day = c.exit_day;
    e.exit_month = c.exit_month;
    e.exit_year = c.exit_year;
    f.write_period_files({e});
    ASSERT_EQ(Run(f, "224"), 0) << c.what << host_->texts();
    ASSERT_EQ(Run(f, "225"), 0) << c.what << host_->texts();
    const std::string instr = f.read_data_file("MZ_INSTR.DTA");
    std::vector<std::pair<std::string, int>> notes;
    for (std::size_t off = 0; off + 3001 <= instr.size(); off += 3001) {
      const std::string popis = instr.substr(off + 265, static_cast<std::uint8_t>(instr[off + 264]));
      notes.emplace_back(pel::core::ToUtf8(pel::core::CodeTable::Kamenicky, pel::kontroly::JXRDEKODUJSTR(popis)),
                         static_cast<std::uint8_t>(instr[off + 2568]));
    }
    int found = 0;
    for (const auto& [text, type] : notes) {
      if (text.rfind("Příští měsíc končí", 0) != 0) continue;
      ++found;
      EXPECT_EQ(text, c.note) << c.what;
      EXPECT_EQ(type, 20) << c.what;  // notes on an ending employment
    }
    EXPECT_EQ(found, c.note.empty() ? 0 : 1) << c.what;
  }
}

// The loops over the employees compute each master record where it lies in
// the staged master file. A record that names itself as its concurrent,
// partner or previous employment is read by id while it is being computed, so
// it is computed in a copy: the run ends well and the record keeps naming
// itself.
TEST_F(RunActionsTest, ARecordNamingItselfIsComputedInACopy) {
  namespace kmen = pel::master::kmen;
  struct Case {
    const char* what;
    const pel::master::Field* field;
    int index;
    bool joins_this_month;  // NASTUP in the processed month: the previous employment is looked up
    std::uint8_t soubeh;    // SOUBEH: the concurrent employment's partner is looked up
  };
  const std::vector<Case> cases = {
      {"its own concurrent partner", &kmen::SOUBEHOSCIS_ID, 0, false, 1},
      {"its own previous employment", &kmen::IDPROOPAKPOMER, 0, true, 0},
  };
  constexpr std::size_t kRecord = 16381;
  constexpr std::size_t kNaming = 2;  // the record that names itself
  for (const Case& c : cases) {
    std::vector<RunEmployee> staff = RunFixture::three_employees();
    if (c.joins_this_month) {
      staff[kNaming - 1].start_month = 2;
      staff[kNaming - 1].start_year = 2026;
    }
    RunFixture f;
    f.write_period_files(staff);
    std::string file = f.read_data_file("MZ_KMEN.DTA");
    const auto at = file.begin() + static_cast<std::ptrdiff_t>(kNaming * kRecord);
    pel::kontroly::TKmenRecord rec;
    std::copy_n(at, kRecord, rec.bytes().begin());
    const std::int32_t id = rec.f().i32(kmen::ID_ZAM);
    rec.f().set_i32(*c.field, id, c.index);
    if (c.soubeh != 0) rec.f().set_u8(kmen::SOUBEH, c.soubeh);
    std::copy(rec.bytes().begin(), rec.bytes().end(), at);
    pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", file);

    if (Run(f, "224") != 0) {
      ADD_FAILURE() << c.what << ": " << host_->texts();
      continue;
    }
    ClearRunWin(f);
    if (Run(f, "225") != 0) {
      ADD_FAILURE() << c.what << ": " << host_->texts();
      continue;
    }
    const std::string computed = f.read_data_file("MZ_KMEN.DTA");
    ASSERT_GE(computed.size(), (kNaming + 1) * kRecord) << c.what;
    std::copy_n(computed.begin() + static_cast<std::ptrdiff_t>(kNaming * kRecord), kRecord, rec.bytes().begin());
    EXPECT_EQ(rec.f().i32(*c.field, c.index), id) << c.what;
  }
}

// Each employee's holiday record (MZ_DOVOL.DTA at the number of the
// employee's master record) takes that employee's own month, whether the
// computation works on it where the file holds it or in a copy: the shifts
// of the schedule go into the processed month, the leaver, who leaves in
// the middle of it, has fewer of them than a colleague, what the record
// held for the month before stays, and the label record stays empty.
TEST_F(RunActionsTest, EachEmployeesHolidayRecordTakesTheirOwnMonth) {
  namespace dovol = pel::payrolldata::dovol;
  constexpr std::size_t kRecord = dovol::kSize;
  const auto record = [](const std::string& file, std::size_t n) {
    auto rec = std::make_unique<pel::kontroly::TVetaCerpaniDovolene>();
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(n * kRecord), kRecord, rec->Bytes().begin());
    return rec;
  };
  RunFixture f;
  f.write_period_files(RunFixture::three_employees());
  std::string file = f.read_data_file("MZ_DOVOL.DTA");
  ASSERT_EQ(file.size(), 4 * kRecord);
  for (std::size_t n = 1; n <= 3; ++n) {
    auto rec = record(file, n);
    rec->set(dovol::POCHOD, 1, static_cast<std::int16_t>(1000 * n));
    std::copy(rec->Bytes().begin(), rec->Bytes().end(), file.begin() + static_cast<std::ptrdiff_t>(n * kRecord));
  }
  pel::samples::write_file_at(f.data_dir() + "MZ_DOVOL.DTA", file);

  ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
  ClearRunWin(f);
  ASSERT_EQ(Run(f, "225"), 0) << host_->texts();
  const int month = static_cast<int>(Param(f, "MESZPRAC"));
  const std::string computed = f.read_data_file("MZ_DOVOL.DTA");
  ASSERT_EQ(computed.size(), 4 * kRecord);
  EXPECT_TRUE(std::all_of(computed.begin(), computed.begin() + kRecord, [](char c) { return c == 0; }));
  std::vector<int> shifts;
  for (std::size_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE("record " + std::to_string(n));
    const auto rec = record(computed, n);
    EXPECT_EQ(rec->i16(dovol::POCHOD, 1), static_cast<std::int16_t>(1000 * n));
    int days = 0;
    for (int d = 1; d <= 31; ++d) days += rec->i16(dovol::HODSMENA, month, d) > 0 ? 1 : 0;
    shifts.push_back(days);
  }
  // February 2026 has 20 working days; the leaver leaves on the 15th, a
  // Sunday, after 10 of them.
  EXPECT_EQ(month, 2);
  EXPECT_EQ(shifts, (std::vector<int>{20, 20, 10}));
}
