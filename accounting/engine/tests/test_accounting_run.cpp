// The accounting run as the user starts it: the refusals, the questions by
// format, the steps' files, the company's sheet setting, the hand-over to
// the output step and a run that a step ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "accounting/engine/accounting_run.h"
#include "accounting/engine/run_start.h"
#include "core/ini/ini_file.h"
#include "platform/files/folder_lock.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/file_tree.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// Tests that start a run build a Company, a temporary installation with one employee, three
// posting groups and one deduction, change its input and call Run. Run passes the input to
// AccountingRun with callbacks that record questions, warnings and the hand-over; the tests then
// compare the returned result, those records and the files on disk. A second Run on the same
// Company works over the files of the first, which the lock, two-program and kill tests rely on.
// Those that fork see only the exit status and the files of a child, because its records stay in
// its own memory.
struct Company {
  samples::TempDir dir;
  AccountingRunInput input;
  std::vector<std::string> asked;
  std::vector<std::string> warnings;
  // The one answer serves every question of a run. No test changes it, so all runs here continue
  // as if the user had agreed.
  bool answer = true;
  int outputs = 0;

  explicit Company(int format_code) {
    input.state_out = true;
    input.month = 3;
    input.year = 2025;
    input.format_code = format_code;
    input.company_id = "12345678";
    input.heading = {.company_name = "Firma", .period_text = "03/2025", .plant = 1, .plant_name = "Závod",
                     .date_text = "28.12.2026", .month = 3};
    input.data_dir = dir.make_dir("data");
    input.report_dir = dir.make_dir("sestavy");
    input.table_dir = dir.make_dir("tab");
    // Only the path is set and the directory is not made. The tests can therefore tell a refused
    // run, which leaves it missing, from a successful one, which has to create it.
    input.accounting_dir = dir.path() + "ucetni";
    // The tables hold a single letter because their presence is what the run is tested for; the
    // posting groups themselves come in through the input below.
    for (const char* t : {"MZ_UCET1.TAB", "MZ_UCET2.TAB", "MZ_UCET3.TAB"}) dir.write_file(std::string("tab/") + t, "x");
    for (int type : {12, 97, 98}) {
      WageTypeRow row{.code = type};
      // Categories count from 1, so index 0 keeps its default. Type 12 goes to group 12, type 97
      // to 97 - 60 = 37 and type 98 to 38, which are the three groups defined next.
      for (int c = 1; c <= kCategories; ++c) row.groups[static_cast<std::size_t>(c)] = type == 12 ? 12 : type - 60;
      input.wage_types.push_back(row);
    }
    input.posting_groups = {{.group = 12, .name = "Mzdy", .debit = 521000, .credit = 331000},
                            {.group = 37, .name = "Sociální", .debit = 524000, .credit = 336000},
                            {.group = 38, .name = "Zdravotní", .debit = 524100, .credit = 336100}};
    AccountingEmployee e;
    // An employee has an insurance half and a wage half that carry the same id and centre. A test
    // that adds an employee has to set the id in both.
    e.insurance.centre = e.wage.centre = 10;
    e.insurance.employee_id = e.wage.employee_id = 1;
    e.insurance.items = {{12, 30000}};
    e.wage.items = {{12, 30000}};
    e.wage.personal_number = 1;
    e.wage.name = "Novák Jan";
    input.employees.push_back(e);
    input.deduction_kinds = {{.kind = 5, .name = "Exekuce", .credit_account = 379005}};
    input.deductions = {{.employee_id = 1, .kind = 5, .amount = 1000, .employee_name = "Novák Jan", .department = 1}};
    input.debit_accounts = DeductionDebitAccounts{.employees = 331000, .partners = 0, .deposited = 0, .agreements = 0};
  }
  // The callbacks hold a pointer to this Company, so it must outlive the run. Questions and
  // warnings arrive as views and are stored as strings; the lists and the output count add up over
  // repeated runs and are not reset.
  AccountingRunResult Run() {
    AccountingRunUi ui{.ask = [this](std::string_view q) {
                         asked.emplace_back(q);
                         return answer;
                       },
                       .warn = [this](std::string_view w) { warnings.emplace_back(w); }};
    return AccountingRun(input, ui, [this](AccountingRunState& state) {
      ++outputs;
      // An EXPECT marks the test as failed but lets the run go on, so the count and the closing
      // message can still be checked afterwards.
      EXPECT_EQ(state.document_number, -1);
    });
  }
  bool Asked(std::string_view q) const { return std::find(asked.begin(), asked.end(), q) != asked.end(); }
  bool Exists(const std::string& dir_path, std::string_view name) const {
    return std::filesystem::exists(std::filesystem::path(dir_path) / name);
  }
};

TEST(AccountingRun, RefusesAMonthNotComputedAndMissingTables) {
  Company not_computed(22);
  not_computed.input.state_out = false;
  EXPECT_FALSE(not_computed.Run().started);
  // No question was recorded, so the check of the month comes before the questions, and before the
  // accounting directory is made.
  EXPECT_TRUE(not_computed.asked.empty());
  EXPECT_FALSE(std::filesystem::is_directory(not_computed.input.accounting_dir));

  Company missing(22);
  std::filesystem::remove(std::filesystem::path(missing.input.table_dir) / "MZ_UCET2.TAB");
  EXPECT_FALSE(missing.Run().started);
  // An ASSERT is needed here, as reading the first element of an empty list is undefined.
  ASSERT_EQ(missing.warnings.size(), 1u);
  EXPECT_EQ(missing.warnings[0],
            "Neexistuje účetní tabulka : MZ_UCET2.TAB\n\rDoplňte pomocí příslušné nabídky v menu 2.4....Export přerušen");
  EXPECT_EQ(missing.outputs, 0);
}

TEST(AccountingRun, FormatCodeAndQuestionsByFormat) {
  struct Case { int code; int number; bool split_asked; };
  // The code is what the user enters and the number is what the steps work with: 95 becomes 15,
  // and 155 and 255 both become 55. The opening message shows the code, so for 155 it says 155
  // while the model holds 55.
  for (const Case c : {Case{95, 15, false}, Case{155, 55, false}, Case{255, 55, false}, Case{20, 20, true},
                       Case{21, 21, false}, Case{84, 84, true}}) {
    SCOPED_TRACE(c.code);
    Company company(c.code);
    const AccountingRunResult result = company.Run();
    EXPECT_EQ(result.model.context.format_number, c.number);
    EXPECT_EQ(result.messages.Lines().front().text,
              "Zahájena tvorba účetních souborů. ( formát účetnictví č. " + std::to_string(c.code) + " )");
    EXPECT_EQ(company.Asked(kSplitDeductionsQuestion), c.split_asked);
    EXPECT_FALSE(company.Asked(kProductionWagesQuestion));  // no production-wage file
  }
  Company production(33);
  // The empty file is enough to bring up the question, since its presence decides and not its
  // content.
  production.dir.write_file("data/HMZ_SES.DTA", "");
  production.Run();
  EXPECT_TRUE(production.Asked(kProductionWagesQuestion));
}

TEST(AccountingRun, SuccessWritesTheWorkFilesAndHandsOverToTheOutput) {
  Company company(22);
  const AccountingRunResult result = company.Run();
  EXPECT_TRUE(result.succeeded);
  EXPECT_TRUE(result.copy_offered);
  EXPECT_EQ(company.outputs, 1);
  EXPECT_EQ(result.messages.Lines().back().text, "Účetní výstup ukončen.");
  EXPECT_TRUE(company.Exists(company.input.data_dir, "MZ_UCETM.DTA"));
  EXPECT_TRUE(company.Exists(company.input.data_dir, "MZ_UCETS.DTA"));
  EXPECT_TRUE(company.Exists(company.input.data_dir, "MZ_UCETD.DTA"));
  EXPECT_TRUE(std::filesystem::is_directory(company.input.accounting_dir));
  // The company keeps its sheets only when it asks for them.
  EXPECT_FALSE(company.Exists(company.input.report_dir, "MZ_UCETM.SES"));
  EXPECT_FALSE(company.Exists(company.input.report_dir, "MZ_UCETS.SES"));

  // This company differs from the first in the one setting, so the sheets found here come from it
  // and not from the input.
  Company keeping(22);
  keeping.input.settings.save_posting_sheets = true;
  EXPECT_TRUE(keeping.Run().succeeded);
  EXPECT_TRUE(keeping.Exists(keeping.input.report_dir, "MZ_UCETM.SES"));
  EXPECT_TRUE(keeping.Exists(keeping.input.report_dir, "MZ_UCETS.SES"));
}

// The wage step shows its employees one by one in a window of its own that
// is gone once the run is over.
TEST(AccountingRun, TheWageStepCountsItsEmployeesInAProgressWindow) {
  auto owned = std::make_unique<platform::RecordingDialogHost>();
  // The reference is taken before the move gives the recorder to the scoped host. It can be used
  // as long as that host lives, so the checks stay in this scope.
  platform::RecordingDialogHost& rec = *owned;
  platform::ScopedDialogHost host(std::move(owned));
  Company company(22);
  AccountingEmployee second = company.input.employees.front();
  second.insurance.employee_id = second.wage.employee_id = 2;
  second.wage.personal_number = 2;
  second.wage.name = "Dvořák Petr";
  company.input.employees.push_back(second);
  EXPECT_TRUE(company.Run().succeeded);
  // The caption ends in a blank, and the comparison includes it.
  EXPECT_NE(std::find(rec.progress_captions().begin(), rec.progress_captions().end(), "Zpracování mezd - platů "),
            rec.progress_captions().end());
  EXPECT_EQ(rec.last_progress_text(), "1 / 1");
  EXPECT_EQ(rec.open_progress_bars(), 0);
}

// With 13001 deductions of one entry each, the list is one above the 13000 the sort table holds.
// The run has then started but not succeeded, which is a different result from a refusal, where
// started is false.
TEST(AccountingRun, AStepThatEndsTheRunOffersNoCopyAndKeepsTheProtocol) {
  Company company(22);
  company.input.deductions.assign(13001, company.input.deductions.front());
  const AccountingRunResult result = company.Run();
  EXPECT_TRUE(result.started);
  EXPECT_FALSE(result.succeeded);
  EXPECT_FALSE(result.copy_offered);
  EXPECT_EQ(company.outputs, 0);
  const auto& lines = result.messages.Lines();
  EXPECT_EQ(lines.back().text, "Ukončeno...účetní výstup neproveden.");
  EXPECT_EQ(lines.back().style, LineStyle::Error);
  // The line naming the failed step stands directly before the closing line, hence the index
  // counted from the end.
  EXPECT_EQ(lines[lines.size() - 2].text, "Chyba - MZUCESR");
  EXPECT_TRUE(company.Exists(company.input.report_dir, "MZ_UCERR.SES"));
}

// The company's section of the installation's table file, as the suite's
// settings keep it.
TEST(AccountingRun, CompanySettingsFromTheirSection) {
  core::IniFile ini;
  // An empty file gives the setting as off, so a company without a section keeps no sheets.
  EXPECT_FALSE(ReadAccountingCompanySettings(ini, 3).save_posting_sheets);
  ini.WriteBool("M3Ucet", "UlozitSestavyUcetni", true);
  // The digit at the end of the key is the index in switch_company_ids. The value is split at the
  // comma and the blank after it is dropped, giving "123" and "456" at index 2.
  ini.WriteString("M3Ucet", "Prepinac2", "123, 456");
  const AccountingCompanySettings back = ReadAccountingCompanySettings(ini, 3);
  EXPECT_TRUE(back.save_posting_sheets);
  EXPECT_EQ(back.switch_company_ids[2], (std::vector<std::string>{"123", "456"}));
  // The number passed in selects the section: M3Ucet answers for 3, and 4 finds nothing.
  EXPECT_FALSE(ReadAccountingCompanySettings(ini, 4).save_posting_sheets);
}

// The month's own re-posted items (with P905, derived from the monthly wage
// items) move the wage and its insurance; the quarter's liability insurance
// comes only with its bases file; the taxes are read once the wage step has
// written its item file.
TEST(AccountingRun, MonthlyRePostedItemsLiabilityAndTaxesComeFromTheMonthsFiles) {
  struct Case {
    const char* what;
    bool p905;
    bool liability_file;
    std::int32_t moved;     // to centre 20
    std::int32_t liability; // group 101 in total
  };
  for (const Case& c : std::vector<Case>{{"plain", false, false, 0, 0},
                                         {"derived items", true, false, 5000, 0},
                                         {"liability bases", false, true, 0, 100}}) {
    Company company(22);
    company.input.p905 = c.p905;
    company.input.p041 = 4.2;
    // Each case gets the same derived item, 5000 of wage type 12 for employee 1 to centre 20, and
    // p905 alone decides whether it counts. With it, centre 10 keeps 30000 - 5000 = 25000; without
    // it, the full 30000.
    company.input.derived_reposted = {{1, 20, 12, 5000}};
    company.input.employees[0].insurance.items = {{3, 30000}, {4, 30000}};
    company.input.employees[0].insurance.insured_kind = 1;
    if (c.liability_file) {
      company.dir.write_file("data/MZ_UCEZP.DTA", "");
      company.input.liability = {{10, 0, 1000}};
    }
    int tax_reads = 0;
    // The loader captures local variables by reference, which holds because it is called within
    // Run below. The data directory starts empty for each case, so the file it looks for can come
    // only from this run's wage step.
    company.input.load_taxes = [&]() -> std::vector<DeductionRecord> {
      ++tax_reads;
      EXPECT_TRUE(company.Exists(company.input.data_dir, "MZ_UCETD.DTA")) << c.what;
      return {};
    };
    const AccountingRunResult result = company.Run();
    ASSERT_TRUE(result.succeeded) << c.what;
    std::map<std::int32_t, std::int64_t> wages_by_centre;
    std::int64_t liability = 0, insurance_at_20 = 0;
    for (const GeneralPosting& p : result.model.general.Entries()) {
      if (p.group == 12) wages_by_centre[p.centre] += p.amount;
      if (p.group == 101) liability += p.amount;
      if ((p.group == 37 || p.group == 38) && p.centre == 20) insurance_at_20 += p.amount;
    }
    // Indexing the map creates a missing centre with 0, so the cases without a move compare 0 with
    // 0.
    EXPECT_EQ(wages_by_centre[20], c.moved) << c.what;
    EXPECT_EQ(wages_by_centre[10], 30000 - c.moved) << c.what;
    EXPECT_EQ(liability, c.liability) << c.what;
    // Both sides are conditions: the test asks whether some insurance followed the wage to centre
    // 20, not how much.
    EXPECT_EQ(insurance_at_20 > 0, c.moved > 0) << c.what;
    EXPECT_EQ(tax_reads, 1) << c.what;
  }
}

TEST(AccountingRun, ProductionItemsLeaveTheWagesUnlessTheVariantKeepsThem) {
  // The production item of 700 is taken off the wage, 30000 - 700 = 29300, except with variant 28,
  // which posts the full 30000.
  for (const auto& [variant, wages] : {std::pair{0, 29300}, std::pair{28, 30000}}) {
    Company company(22);
    company.input.variant_code = variant;
    company.input.employees[0].wage.production_items = {{12, 700}};
    const AccountingRunResult result = company.Run();
    ASSERT_TRUE(result.succeeded);
    std::int64_t posted = 0;
    for (const GeneralPosting& p : result.model.general.Entries())
      if (p.group == 12) posted += p.amount;
    EXPECT_EQ(posted, wages) << variant;
  }
}

}  // namespace

namespace {

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// While another run or the computation holds the period, the run is refused
// before it touches the work files; once it is free the run goes ahead.
TEST(AccountingRun, APeriodInUseIsRefusedAndKeepsItsWorkFiles) {
  Company company(22);
  // The text is a marker: if it is still there after the refusal, the run did not write the file.
  company.dir.write_file("data/MZ_UCETM.DTA", "earlier");
  {
    // The lock is held by the same process that starts the run, so it has to exclude a second
    // holder there too. The end of the block releases it, and the run after the block depends on
    // that.
    platform::FolderLock other;
    ASSERT_TRUE(other.try_lock(company.input.data_dir));
    const AccountingRunResult refused = company.Run();
    EXPECT_FALSE(refused.started);
    EXPECT_EQ(company.warnings, std::vector<std::string>{std::string(kPeriodBusyWarning)});
    EXPECT_EQ(company.outputs, 0);
    EXPECT_EQ(FileBytes(company.input.data_dir + "MZ_UCETM.DTA"), "earlier");
  }
  EXPECT_TRUE(company.Run().succeeded);
  EXPECT_NE(FileBytes(company.input.data_dir + "MZ_UCETM.DTA"), "earlier");
}

// Two programs running the month at once: one is refused, so the wage and
// deduction work files are both those of the other, never one of each.
TEST(AccountingRun, TwoProgramsAtOnceLeaveTheWorkFilesOfOneRun) {
  const auto amounts = [](Company& c, std::int32_t wage, std::int32_t deduction) {
    c.input.employees[0].wage.items = {{12, wage}};
    c.input.employees[0].insurance.items = {{12, wage}};
    c.input.deductions[0].amount = deduction;
  };
  Company company(22);
  // First index is the run, second the file: 0 for the wage file, 1 for the deduction file. The
  // two runs are made one after the other and serve as the references.
  std::string whole[2][2];
  const std::int32_t wages[2] = {30000, 41000}, deductions[2] = {1000, 2500};
  for (int k = 0; k < 2; ++k) {
    amounts(company, wages[k], deductions[k]);
    ASSERT_TRUE(company.Run().succeeded);
    whole[k][0] = FileBytes(company.input.data_dir + "MZ_UCETM.DTA");
    whole[k][1] = FileBytes(company.input.data_dir + "MZ_UCETS.DTA");
  }
  // Both files must differ between the references, otherwise a mixture of the two runs would look
  // like one of them.
  ASSERT_NE(whole[0][0], whole[1][0]);
  ASSERT_NE(whole[0][1], whole[1][1]);
  int refused = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    // The pipe is a starting gate. Both children wait in read, and when the parent closes its
    // write end they see the end of the pipe together.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    // Output still buffered at the fork would be copied into each child and could be printed more
    // than once.
    std::fflush(nullptr);
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
      children[k] = fork();
      ASSERT_GE(children[k], 0);
      if (children[k] == 0) {
        // A child that kept its own copy of the write end would never see the pipe end and would
        // wait forever.
        close(gate[1]);
        char c;
        (void)read(gate[0], &c, 1);
        amounts(company, wages[k], deductions[k]);
        const AccountingRunResult r = company.Run();
        // The exit code carries the result to the parent: 0 succeeded, 1 started but failed, 2
        // refused. _exit runs no destructors, so the child's Company does not touch the directory
        // it shares with the parent.
        _exit(r.succeeded ? 0 : r.started ? 1 : 2);
      }
    }
    close(gate[0]);
    close(gate[1]);
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_NE(WEXITSTATUS(status), 1) << "a run failed";
      // Refusals are counted and not required. If the children do not overlap, both succeed and
      // the files are those of the later one, which the comparison below accepts as well.
      if (WEXITSTATUS(status) == 2) ++refused;
    }
    const std::string m = FileBytes(company.input.data_dir + "MZ_UCETM.DTA"),
                      s = FileBytes(company.input.data_dir + "MZ_UCETS.DTA");
    EXPECT_TRUE((m == whole[0][0] && s == whole[0][1]) || (m == whole[1][0] && s == whole[1][1]));
  }
  std::printf("accounting runs at once: %d of 16 refused\n", refused);
}

}  // namespace

// A run killed anywhere leaves work files and sheets of no one run (some of
// the earlier run, some new, some missing). The next run says so, and what
// it leaves is byte for byte what one clean run leaves, without a temporary
// file of the killed one.
TEST(AccountingRun, ARunKilledAnywhereIsToldByTheNextWhichLeavesWhatACleanRunLeaves) {
  Company company(22);
  company.input.settings.save_posting_sheets = true;
  // This has to be a copy, since push_back may move the employees and leave a reference dangling.
  const AccountingEmployee one = company.input.employees[0];
  // Employees 2 to 3000 join the first. The larger input lengthens the run and so widens the time
  // in which a kill can land inside it.
  for (int i = 2; i <= 3000; ++i) {
    AccountingEmployee e = one;
    e.insurance.employee_id = e.wage.employee_id = i;
    e.wage.personal_number = i;
    company.input.employees.push_back(e);
  }
  const std::string root = company.dir.path();
  const auto run = [&] { return company.Run().succeeded; };
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild(run), 0);
  // The length of the undisturbed run in microseconds, with the fork included; the random kills
  // below are spread over it.
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  const testsupport::FileTree clean = testsupport::ReadFileTree(root);
  ASSERT_TRUE(clean.count("sestavy/MZ_UCETM.SES"));
  ASSERT_FALSE(clean.count("data/" + std::string(kRunMarkName)));

  int killed = 0, marked = 0;
  // One round kills a run, looks for its mark and then runs again in this process. The mark must
  // be looked for first, because the next run removes it. A child that ended before its kill
  // leaves no mark, and then the next run must not report an interruption. A failed ASSERT leaves
  // only this lambda, so later rounds still follow.
  const auto round = [&](const std::function<int()>& killed_run) {
    if (killed_run() == -SIGKILL) ++killed;
    const bool left_mark = std::filesystem::exists(company.input.data_dir + std::string(kRunMarkName));
    if (left_mark) ++marked;
    const AccountingRunResult next = company.Run();
    ASSERT_TRUE(next.succeeded);
    bool told = false;
    for (const auto& line : next.messages.Lines()) told = told || line.text == kInterruptedRunText;
    EXPECT_EQ(told, left_mark);
    const testsupport::FileTree after = testsupport::ReadFileTree(root);
    EXPECT_EQ(after, clean) << testsupport::FileTreeDifference(clean, after);
  };
  // Each stage: the run's mark made, then every work file, sheet and
  // protocol the moment it is there anew (the earlier run's goes first).
  const std::string mark = company.input.data_dir + std::string(kRunMarkName);
  // The overload with an error code does not throw, which matters because it is asked repeatedly
  // while the child is making and removing these files.
  const auto exists = [](const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
  };
  int stages = 0;
  {
    SCOPED_TRACE("the run's mark");
    // The round before ended clean, without a mark, so the first mark seen belongs to the run
    // being killed.
    round([&] { return testsupport::RunInChildUntil(run, [&] { return exists(mark); }); });
    ++stages;
  }
  for (const auto& [name, bytes] : clean) {
    if (bytes == "<dir>") continue;
    SCOPED_TRACE(name + " made anew");
    const std::string path = root + name;
    // The earlier run's file is still there when the child starts, so its mere existence would
    // trigger the kill at once. The condition waits until the file has been seen missing and then
    // present again; for a file never seen missing it stays false.
    bool gone = false;
    round([&] {
      return testsupport::RunInChildUntil(run, [&] {
        if (!exists(path)) gone = true;
        return gone && exists(path);
      });
    });
    ++stages;
  }
  // The seed is fixed, so the delays repeat from one test run to the next. They reach a tenth
  // beyond the measured length: for a span of 500000 they go from 0 to 550000, and some runs may
  // finish first.
  std::mt19937 random(2207u);
  std::uniform_int_distribution<long> at(0, span + span / 10);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    round([&] { return testsupport::RunInChild(run, at(random)); });
  }
  std::cout << "accounting run: kill -9 at " << stages << " stages and 40 random points (" << killed
            << " killed before their end, " << marked << " of them told by the next run)\n";
  // At least six rounds must have left a mark, or the interrupted case would hardly have been
  // tested.
  EXPECT_GT(marked, 5);
}
