// The confirmations of income taxed by withholding: the months text, the
// warnings of months with the monthly rebate and withholding tax, one
// record built from a master record, who gets one, and the creation run
// writing MZ_NPZPS.DTA (descending employee IDs numbered from 0, the edited
// file asked about, a failed write leaving the period's files as they were).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "master/kmen/KmenLayout.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "payrolldata/certificates/tests/certificate_fields.h"
#include "reports/incomeconfirm/tests/income_confirm_fixture.h"
#include "reports/withholdingconfirm/WithholdingConfirmationFile.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace {

namespace pd = ::pel::payrolldata;
using pel::reports::withholdingconfirm::TWithholdingMonth;
using pel::reports::withholdingconfirm::WithholdingMonthsText;
using pel::reports::withholdingconfirm::WithholdingWarnings;
using pel::testsupport::incomeconfirm::Employee;
using pel::testsupport::incomeconfirm::MakeEmployee;

// Month numbers count from 1 and the flags from 0, so month 3 sets flag 2. The numbers must lie in
// 1 to 12; the index is not checked.
std::array<bool, 12> Months(std::initializer_list<int> months) {
  std::array<bool, 12> flags{};
  for (int m : months) flags[static_cast<std::size_t>(m - 1)] = true;
  return flags;
}

// The same counting months can give either form. March to May is "3 - 5" when May is processed,
// but "3,4,5" when June is, because June does not count and the run no longer reaches the
// processing month.
TEST(WithholdingMonthsText, RunsAndLists) {
  const struct {
    std::initializer_list<int> counting;
    int processing;
    const char* text;
    int first, last;
  } cases[] = {
      {{3, 4, 5}, 5, "3 - 5", 3, 5},
      {{3, 4, 5}, 6, "3,4,5", 3, 5},  // the run stops before the processing month
      {{2, 4}, 5, "2,4", 2, 4},
      {{5}, 5, "5", 5, 5},
      {{5}, 7, "5", 5, 5},
      {{}, 12, "", 0, 0},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, "1 - 12", 1, 12},
      {{1, 3, 5, 7, 8, 9, 10, 11, 12}, 12, "1,3,5,7,8,9,10,11,12", 1, 12},
      {{3, 4, 5, 9}, 5, "3 - 5", 3, 5},  // months after the processing month do not count
      {{6}, 5, "", 0, 0},
  };
  for (const auto& c : cases) {
    // Started at -1, since 0 is a real answer (no counting month); a result that was never written
    // would show.
    int first = -1, last = -1;
    EXPECT_EQ(WithholdingMonthsText(Months(c.counting), c.processing, first, last), c.text) << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(last, c.last) << c.text;
  }
}

// The second line of a warning for April. The month number is part of the text, so the cases below
// have to put their values into month 4.
const std::string kTab =
    "má v měsíci: 4 na záložce \"Nápočty údaj 23y-sleva měsíc <> 0 tzn. neměl by mít srážkovou daň";

// Rebate and tax must both be set for a warning; the activity kind and the residence then choose
// its last line or suppress it. Activity 4 shows the difference: residence 1 gives nothing,
// residence 0 gives the warning for no agreement.
TEST(WithholdingWarnings, RebateWithTaxByActivityAndResidence) {
  const std::vector<std::string> agreement = {"Varování: 12 Nová Eva", kTab,
                                              "ale byl/je v tomto měsíci DPP a má srážkovou daň nenulovou"};
  // This kind also has a comma at the end of its second line, which the agreement kind lacks.
  const std::vector<std::string> other = {"Varování: 12 Nová Eva", kTab + ",",
                                          "nebyl/není v tomto měsíci DPP a přesto má srážkovou daň nenulovou"};
  const std::vector<std::string> none;
  const struct {
    const char* name;
    TWithholdingMonth month;
    int residence;
    const std::vector<std::string>& expected;
  } cases[] = {
      {"agreement to complete a job", {true, 2, 150}, 0, agreement},
      {"seasonal agreement", {true, 22, 150}, 1, agreement},
      {"treaty resident, activity 4", {true, 4, 150}, 1, none},
      {"treaty resident, activity 7", {true, 7, 150}, 2, none},
      {"activity 4 of a Czech resident", {true, 4, 150}, 0, other},
      {"employment", {true, 0, 150}, 2, other},
      {"no rebate", {false, 2, 150}, 0, none},
      {"no tax", {true, 2, 0}, 0, none},
  };
  for (const auto& c : cases) {
    // Thirteen places, so that the index is the month number itself; place 0 belongs to no month.
    std::array<TWithholdingMonth, 13> months{};
    months[4] = c.month;
    EXPECT_EQ(WithholdingWarnings(12, "Nová", "Eva", c.residence, 3, 5, months), c.expected) << c.name;
  }
  // Only the months from the first to the last counting month are looked at.
  std::array<TWithholdingMonth, 13> months{};
  // February and June lie directly outside the range 3 to 5, so values that would warn inside it
  // must stay silent here.
  months[2] = months[6] = {true, 2, 150};
  EXPECT_TRUE(WithholdingWarnings(12, "Nová", "Eva", 0, 3, 5, months).empty());
  EXPECT_TRUE(WithholdingWarnings(12, "Nová", "Eva", 0, 0, 0, months).empty());
  // Both ends of the range belong to it: March and May give one warning each, two times three
  // lines.
  months[3] = months[5] = {true, 2, 150};
  EXPECT_EQ(WithholdingWarnings(12, "Nová", "Eva", 0, 3, 5, months).size(), 6u);
}

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as empty, so a
// comparison with expected content fails instead of passing by chance.
std::string WithholdingConfirmationFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the creation against employees made in memory. Start opens a period and replaces the loader
// and the sheet reader, while the record stream and the files in the period's folder stay real, so
// a test can check what is on disk. TearDown takes the replacements out again.
class WithholdingConfirmationRun : public pel::testsupport::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    // The scope owns the viewer; this plain pointer is kept to look at what was shown and is valid
    // until TearDown resets the scope.
    viewer = new pel::core::RecordingProtocolViewer;
    viewer_scope = std::make_unique<pel::core::ScopedProtocolViewer>(std::unique_ptr<pel::core::IProtocolViewer>(viewer));
  }
  // The replaced functions outlive a single test, and the loader captures this fixture. They have
  // to be dropped here, or a later test would call into a destroyed object.
  void TearDown() override {
    (void)pel::reports::withholdingconfirm::SetWithholdingLoader({});
    (void)pel::reports::withholdingconfirm::SetWithholdingWriter({});
    (void)pel::reports::withholdingconfirm::SetWithholdingSheetReader({});
    viewer_scope.reset();
    run.reset();
    ReportRunTest::TearDown();
  }
  // The sheet reader reports activity 0 and a tax of 100 for every month and no rebate. A warning
  // in a run test therefore depends on the rebate item Y23y<m> of the employee alone.
  void Start(const std::vector<Employee>& employees, int month = 5) {
    pel::samples::RunOptions options;
    options.month = month;
    run = std::make_unique<pel::samples::RunFixture>(options);
    WriteCompany(*run, {pel::testsupport::NumberedEmployee(101)});
    people = employees;
    (void)pel::reports::withholdingconfirm::SetWithholdingSheetReader(
        [](pel::master::Type_Kmen_obj&, int) { return TWithholdingMonth{false, 0, 100}; });
    (void)pel::reports::withholdingconfirm::SetWithholdingLoader([this](const std::function<bool(pel::master::Type_Kmen_obj&)>& filter, int,
                                                    pel::tableview::TExtTableIndexFilter& view) {
      // Stands in for reading the master file but still applies the filter it is given, so the
      // selection of employees is tested as part of the run.
      view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
      for (const Employee& e : people) {
        auto k = MakeEmployee(e);
        if (filter(*k)) view.EOLKmen->Add(std::move(k));
      }
    });
  }
  static std::string Generated() { return pd::PeriodFilePath({}, "MZ_NPZPS.DTA"); }
  static std::string Edited() { return pd::PeriodFilePath({}, "MZ_EPZPS.DTA"); }
  // (employee ID, position) of the file's records as the list reads them.
  static std::vector<std::pair<std::int32_t, std::int32_t>> ReadBack() {
    pd::TExtObjectListPotZdPs list;
    EXPECT_EQ(list.Load({}), pel::core::LoadResult::Loaded);
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.GetItem(i)->EmployeeId(), list.GetItem(i)->Position());
    return out;
  }

  std::unique_ptr<pel::samples::RunFixture> run;
  std::vector<Employee> people;
  pel::core::RecordingProtocolViewer* viewer = nullptr;
  std::unique_ptr<pel::core::ScopedProtocolViewer> viewer_scope;
};

// Records built in a period whose item definitions are loaded.
class WithholdingConfirmationRecord : public WithholdingConfirmationRun {
 protected:
  void SetUp() override {
    WithholdingConfirmationRun::SetUp();
    Start({});
  }
};

// An employee with withholding-taxed income in March to May.
Employee Withheld(std::int32_t id, std::vector<std::pair<std::string, std::string>> more = {}) {
  // Base 12000, tax 1800 and the counting months 3, 4 and 5. Processed in May, this gives the
  // months text "3 - 5". Items passed in `more` are appended after these.
  Employee e{id, {{"Y31a", "12000"}, {"Y31b", "1800"}, {"Y31c", "12000"}, {"Y31-3", "1"}, {"Y31-4", "1"}, {"Y31-5", "1"}}};
  for (auto& item : more) e.items.push_back(std::move(item));
  return e;
}

// A code the record does not know fails the test at once, with the code in the message; the text
// returned is then empty or partial and only adds a second failure.
std::string ItemText(pd::Type_PotZdPs_obj& r, int code) {
  double value = 0;
  std::string text;
  EXPECT_TRUE(r.GetItem({}, code, value, text, 0)) << code;
  return text;
}

// Compares the items of a built record with the master values they come from. The sheet reader
// answers no tax, so no month can give a warning.
TEST_F(WithholdingConfirmationRecord, BuiltFromTheMasterRecord) {
  auto e = MakeEmployee(Withheld(31, {{"Y1b", "17"}, {"Y109d", "602 00"}, {"Y10abc", "01.05.2026"}}));
  // The date of birth is used because this employee has no birth number; day and month are padded,
  // so 7, 3 and 1990 read "07.03.1990".
  e->m().set_u8(pel::master::kmen::NAROZEND, 7);
  e->m().set_u8(pel::master::kmen::NAROZENM, 3);
  e->m().set_u16(pel::master::kmen::NAROZENR, 1990);
  e->m().set_u8(pel::master::kmen::REZIDENT, 1);
  pel::reports::withholdingconfirm::TWithholdingRun run;
  run.month = 5;
  run.today = {29, 12, 2026};
  run.sheets = [](pel::master::Type_Kmen_obj&, int) { return TWithholdingMonth{}; };
  pd::Type_PotZdPs_obj r;
  r.Record().fill(0xAB);  // anything the build does not set must come out cleared
  std::vector<std::string> warnings;
  pel::reports::withholdingconfirm::BuildWithholdingConfirmation(*e, run, r, warnings);
  EXPECT_TRUE(warnings.empty());
  const std::map<int, std::string> expected = {
      {pd::kPzpsEmployeeId, "31"},
      {pd::kPzpsIncome, "12000"},
      {pd::kPzpsIncomeBy31January, "12000"},
      {pd::kPzpsTaxWithheld, "1800"},
      {pd::kPzpsReplacesDate, ""},
      {pd::kPzpsIssueDate, "29.12.2026"},
      {pd::kPzpsFirstName, "Jan"},
      {pd::kPzpsSurname, "Novák31"},
      {pd::kPzpsBirthOrDate, "07.03.1990"},  // no birth number
      {pd::kPzpsPostcode, "602 00"},
      {pd::kPzpsPersonalNumber, "31"},
      {pd::kPzpsDepartment, "17"},
      {pd::kPzpsEndOfEmployment, "30.04.2026"},  // a day before the exit date
      {pd::kPzpsResidence, "1"},
      {pd::kPzpsMonths, "3 - 5"},
      {pd::kPzpsFirstNameFirst, "Jan Novák31"},
      {pd::kPzpsSurnameFirst, "Novák31 Jan"},
  };
  for (const auto& [code, text] : expected) EXPECT_EQ(ItemText(r, code), text) << code;
  EXPECT_EQ(pel::payrolldata::certificate_test::WorkValue(r), 0);
  // The record was filled with 0xAB before the build, so zeros from byte 252 to the stored end
  // show that the clearing covers the whole stored record.
  for (std::size_t at = 252; at < pd::kPotZdPsStoredLength; ++at) EXPECT_EQ(r.Record()[at], 0) << at;

  // The birth number when there is one; no exit date stays empty.
  auto f = MakeEmployee(Withheld(32));
  f->m().set_text(pel::master::kmen::RODNECIS1, "900307");
  f->m().set_text(pel::master::kmen::RODNECIS2, "1234");
  pel::reports::withholdingconfirm::BuildWithholdingConfirmation(*f, run, r, warnings);
  EXPECT_EQ(ItemText(r, pd::kPzpsBirthOrDate), "900307/1234");
  // The same record still held 30.04.2026 from the first build. An empty text shows that it was
  // cleared before being filled again.
  EXPECT_EQ(ItemText(r, pd::kPzpsEndOfEmployment), "");
}

// Only April brings everything together: rebate, activity 2 and tax 100. March has tax but no
// rebate, and May has a rebate but tax 0, so one warning of three lines remains.
TEST_F(WithholdingConfirmationRecord, WarningsOfTheCountingMonths) {
  auto e = MakeEmployee(Withheld(33, {{"Y23y4", "1"}, {"Y23y5", "1"}}));
  pel::reports::withholdingconfirm::TWithholdingRun run;
  run.month = 5;
  std::vector<int> asked;
  run.sheets = [&asked](pel::master::Type_Kmen_obj&, int m) {
    asked.push_back(m);
    // The rebate is answered as false here on purpose of the case: the warning still appears, so
    // the rebate is taken from the employee's master items and not from the reader.
    return TWithholdingMonth{false, m == 4 ? 2 : 0, m == 5 ? 0 : 100};
  };
  pd::Type_PotZdPs_obj r;
  std::vector<std::string> warnings;
  pel::reports::withholdingconfirm::BuildWithholdingConfirmation(*e, run, r, warnings);
  // The reader is asked once for each month from the first to the last counting one, in ascending
  // order, and for no month outside them.
  EXPECT_EQ(asked, (std::vector<int>{3, 4, 5}));
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], "Varování: 33 Novák33 Jan");
  EXPECT_EQ(warnings[1], kTab);
}

// The months text fits a year of single months; an older record's short
// months text is read while the long one is empty.
TEST_F(WithholdingConfirmationRecord, MonthsTextOfAWholeYear) {
  pd::Type_PotZdPs_obj r;
  // The older field keeps its length in byte 199 and the text from byte 200 on; "3 - 7" has five
  // characters.
  r.Record()[199] = 5;
  std::memcpy(r.Record().data() + 200, "3 - 7", 5);
  EXPECT_EQ(r.Text(pd::kPzpsMonths), "3 - 7");
  r.SetText(pd::kPzpsMonths, "1,2,3,4,5,6,7,8,9,10,11,12");
  EXPECT_EQ(r.Text(pd::kPzpsMonths), "1,2,3,4,5,6,7,8,9,10,11,12");
  // Writing the long text sets the length of the short one to 0, so the record never carries two
  // different months texts.
  EXPECT_EQ(r.Record()[199], 0);
  // A text item refuses an amount by throwing.
  EXPECT_THROW(r.SetAmount(pd::kPzpsFirstName, 1), pel::core::RangeError);
}

// The first row is an employee who is taken. Each later row changes one condition and must be
// refused, which shows that every condition counts by itself.
TEST_F(WithholdingConfirmationRecord, Selection) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> items;
    std::uint8_t category;
    std::int32_t first_month;
    bool taken;
  } cases[] = {
      {"withholding base", {{"Y31a", "100"}}, 1, 1, true},
      {"category 9", {{"Y31a", "100"}}, 9, 1, false},
      {"no base but tax", {{"Y31a", "0"}, {"Y31b", "300"}}, 1, 1, false},
      {"secondary employment", {{"Y31a", "100"}, {"Y3j", "1"}}, 1, 1, false},
      {"no payroll data", {{"Y31a", "100"}}, 1, 0, false},
  };
  for (const auto& c : cases) {
    auto e = MakeEmployee({41, c.items});
    e->m().set_u8(pel::master::kmen::KATZPRAC, c.category);
    // A first month of 0 means that the employee has no payroll data.
    e->m().set_i32(pel::master::kmen::MZLPOSPRVNINENULMES, c.first_month);
    EXPECT_EQ(pel::reports::withholdingconfirm::IsWithholdingConfirmationEmployee(*e), c.taken) << c.name;
  }
}

// Descending employee IDs numbered from 0; a chain of employments gives one
// record on its last employment; the protocol shows the warnings. An
// earlier built file is replaced without a question.
TEST_F(WithholdingConfirmationRun, BuildsTheFile) {
  // The link to 107 makes 104 an earlier employment of the same chain. As 107 is in the list too,
  // 104 gets no record.
  Employee first_job = Withheld(104);
  first_job.next = 107;
  // Given out of order to show the sorting. 106 has tax but no base and is not selected, and 104
  // gives way to 107, so 107, 103 and 102 remain and take the positions 0, 1 and 2.
  Start({Withheld(102, {{"Y23y4", "1"}}), first_job, Withheld(107), Withheld(103), {106, {{"Y31b", "500"}}}});
  std::ofstream(Generated(), std::ios::binary) << "old generated";
  ASSERT_TRUE(pel::reports::withholdingconfirm::CreateWithholdingConfirmationFile());
  EXPECT_FALSE(dialogs->saw("Vytvořit znovu?"));
  // The records have a fixed length, so the size alone shows that three were written and nothing
  // of the old content is left.
  EXPECT_EQ(WithholdingConfirmationFileBytes(Generated()).size(), 3u * pd::kPotZdPsFileRecordLength);
  EXPECT_EQ(ReadBack(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{107, 0}, {103, 1}, {102, 2}}));
  // The one protocol comes from employee 102, whose rebate in April meets the tax of 100 from the
  // sheet reader.
  ASSERT_EQ(viewer->shown.size(), 1u);
  EXPECT_EQ(viewer->shown[0].settings.caption, "Protokol varování");
  EXPECT_TRUE(viewer->shown[0].settings.show_error_filter);
  EXPECT_FALSE(std::filesystem::exists(pel::reports::withholdingconfirm::WithholdingConfirmationBuildPath(Generated())));
}

// Without warnings no protocol is shown.
TEST_F(WithholdingConfirmationRun, NoProtocolWithoutWarnings) {
  Start({Withheld(102)});
  ASSERT_TRUE(pel::reports::withholdingconfirm::CreateWithholdingConfirmationFile());
  EXPECT_TRUE(viewer->shown.empty());
  EXPECT_EQ(ReadBack().size(), 1u);
}

// The edited file is asked about first: No keeps both files; Yes builds
// anew and drops the edits.
TEST_F(WithholdingConfirmationRun, EditedFileIsAskedAbout) {
  Start({Withheld(101)});
  std::ofstream(Generated(), std::ios::binary) << "old generated";
  std::ofstream(Edited(), std::ios::binary) << "edited";
  // The answer has to be queued before the run, because the question is asked inside it.
  dialogs->queue_answer(::platform::Answer::No);
  // Keeping the edited file counts as success, so the answer is true although nothing was built.
  EXPECT_TRUE(pel::reports::withholdingconfirm::CreateWithholdingConfirmationFile());
  EXPECT_TRUE(dialogs->saw("Chcete jej vytvořit znovu?"));
  EXPECT_TRUE(dialogs->saw("V tomto případě tedy zobrazujeme vámi poeditovaný soubor"));
  EXPECT_EQ(WithholdingConfirmationFileBytes(Edited()), "edited");
  EXPECT_EQ(WithholdingConfirmationFileBytes(Generated()), "old generated");

  dialogs->clear();
  dialogs->queue_answer(::platform::Answer::Yes);
  EXPECT_TRUE(pel::reports::withholdingconfirm::CreateWithholdingConfirmationFile());
  EXPECT_FALSE(std::filesystem::exists(Edited()));
  EXPECT_EQ(ReadBack().size(), 1u);
}

// A record that cannot be written ends the run with its message; no partial
// file takes the period file's place and the edits stay.
TEST_F(WithholdingConfirmationRun, FailedWriteLeavesThePeriodFiles) {
  // Records are written in descending order of ID: 103 succeeds and the second one, 102, fails.
  // That is why the message names Novák102.
  Start({Withheld(101), Withheld(102), Withheld(103)});
  int writes = 0;
  (void)pel::reports::withholdingconfirm::SetWithholdingWriter([&writes](pd::TPotZdPsStream& s, const pd::Type_PotZdPs_obj& r) {
    // From the second call on, the function answers false without touching the stream, so one
    // complete record is already in the temporary file when the run fails.
    return ++writes < 2 && s.WriteCertificate(r);
  });
  for (bool old_files : {false, true}) {
    SCOPED_TRACE(old_files ? "with the files of an earlier run" : "first run");
    // The writer shares this counter. Without the reset the second pass would fail on its first
    // record and name 103 instead of 102.
    writes = 0;
    dialogs->clear();
    if (old_files) {
      std::ofstream(Generated(), std::ios::binary) << "old generated";
      std::ofstream(Edited(), std::ios::binary) << "edited";
      // The question comes up only when an edited file exists, so the first pass needs no answer.
      dialogs->queue_answer(::platform::Answer::Yes);
    }
    EXPECT_FALSE(pel::reports::withholdingconfirm::CreateWithholdingConfirmationFile());
    EXPECT_TRUE(dialogs->saw("Nepodařilo se uložit záznam zaměstnance:\rNovák102 Jan\rdo souboru:\r" + Generated()));
    EXPECT_FALSE(std::filesystem::exists(pel::reports::withholdingconfirm::WithholdingConfirmationBuildPath(Generated())));
    if (old_files) {
      EXPECT_EQ(WithholdingConfirmationFileBytes(Generated()), "old generated");
      EXPECT_EQ(WithholdingConfirmationFileBytes(Edited()), "edited");
    } else {
      EXPECT_FALSE(std::filesystem::exists(Generated()));
    }
  }
}

// Table form 155 runs the creation; an exception while loading is told.
TEST_F(WithholdingConfirmationRun, TableFormAndFailureWhileLoading) {
  Start({Withheld(101)});
  pel::reports::withholdingconfirm::RegisterWithholdingConfirmationCreation();
  const auto* open = pel::tableview::TableFormOpener(pel::reports::withholdingconfirm::kWithholdingConfirmationCreationForm);
  ASSERT_NE(open, nullptr);
  // The opener answers false even though the creation succeeded; the record read back below is the
  // proof that it ran.
  EXPECT_FALSE((*open)(pel::tableview::TTableFormCall{}));
  EXPECT_EQ(ReadBack().size(), 1u);
  // The table of openers is shared beyond this test, so the entry for form 155 is taken out again.
  pel::tableview::ClearTableFormOpeners();

  std::ofstream(Generated(), std::ios::binary) << "old generated";
  (void)pel::reports::withholdingconfirm::SetWithholdingLoader(
      [](const std::function<bool(pel::master::Type_Kmen_obj&)>&, int, pel::tableview::TExtTableIndexFilter&) {
        // The exception must not leave the creation: it is turned into a message and the answer
        // false, and the file of the earlier run stays in place.
        throw std::runtime_error("broken master file");
      });
  EXPECT_FALSE(pel::reports::withholdingconfirm::CreateWithholdingConfirmationFile());
  EXPECT_TRUE(dialogs->saw("Nepodařilo se vytvořit vše správně"));
  EXPECT_EQ(WithholdingConfirmationFileBytes(Generated()), "old generated");
}

}  // namespace
