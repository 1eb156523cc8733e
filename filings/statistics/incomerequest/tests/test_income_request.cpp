// The labour office's income request over a small payroll built in memory:
// requests that are refused (and leave nothing changed), what a request
// shows and which employees it offers, the months filled from the wage
// figures, the work file, and the reply with its checks.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/statistics/incomerequest/IncomeRequest.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/interrupted_write.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::statistics::incomerequest {
namespace {

namespace fs = std::filesystem;
namespace km = master::kmen;
using core::PackDate;

// Runs the engine TIncomeRequest without a form: requests are composed as XML text, written to a
// temporary folder and loaded, and the results are read from the engine's public state, the
// recorded boxes, the export protocol and the files written. The fixture's Bindings() ties an
// engine to the payroll in memory, a table of wage figures and callbacks that record their
// arguments. Some settings are copied when Bindings() is called and others are looked up later, so
// tests change the settings first. The order is load, select an employee, fill, then save or
// export.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Month and year are text, so a test can also write values that are no valid month. The extra XML
// goes in unescaped after the year.
struct Month {
  std::string mesic, rok;
  std::string extra{};  // further children of the month
};

// A request of the months; the person's birth number when given.
std::string Request(const std::vector<Month>& months, const std::string& birth = "8501011234",
                    const std::string& head = "<UUID>u-77</UUID><cisloJednaci>ÚP/5/2026</cisloJednaci>") {
  // The head is inserted as it stands, which lets a test leave out the UUID or the case number.
  // There is no bylZamestnancem element, so an export has to create it.
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PoskytnutiPrijmuRequest>" + head;
  if (!birth.empty()) x += "<rodneCislo>" + birth + "</rodneCislo>";
  x += "<datumNarozeni>1985-01-01</datumNarozeni><jmeno>Jan</jmeno><prijmeni>Novák</prijmeni><ikMPSV>42</ikMPSV>"
       "<prijmy>";
  // Without months the prijmy element is still written, but empty.
  for (const Month& m : months)
    x += "<MesicniPrijemDTO><mesic>" + m.mesic + "</mesic><rok>" + m.rok + "</rok>" + m.extra + "</MesicniPrijemDTO>";
  return x + "</prijmy></PoskytnutiPrijmuRequest>\n";
}

// Input for one employee record. Dates are text in the form dd.mm.yyyy, and an empty end date
// means the employment goes on.
struct Person {
  std::int32_t id;
  const char* birth;
  const char* start;
  const char* end;  // "" none
  // The position in the file; 0 stands for an employee that is not in it and therefore is not
  // offered.
  std::uint16_t fpos = 1;
  bool concurrent = false;
};

class IncomeRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // Every test starts with employee 11, employed since February 2020 without an end.
    Add({11, "8501011234", "01.02.2020", ""});
  }
  void TearDown() override { records::FreeDfdFiles(); }

  // Builds a record in two passes: the plain fields through an image that is edited and put back,
  // then the coded items. A failed ASSERT leaves this function, not the calling test.
  void Add(const Person& p) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(km::ID_ZAM, p.id);
    // The personal number is the ID plus 100, so employee 11 appears as 111 in the drop-down text.
    f.set_i32(km::OSCIS, p.id + 100);
    f.set_text(km::PRIJMENI, "Novák");
    f.set_text(km::KRESTNI, "Jan");
    k->SetRecord(std::move(image), false);
    k->SetFPos(p.fpos);
    const std::string birth = p.birth;
    // The birth number is stored in two items: 8501011234 becomes 850101 and 1234.
    ASSERT_TRUE(k->SetItemByCode(12, 0, birth.substr(0, 6)));
    ASSERT_TRUE(k->SetItemByCode(13, 0, birth.substr(6)));
    ASSERT_TRUE(k->SetItemByKey("Y3abc", p.start));
    // An open employment leaves the end item unset instead of storing an empty text.
    if (*p.end != '\0') {
      ASSERT_TRUE(k->SetItemByKey("Y10j", p.end));
    }
    if (p.concurrent) {
      ASSERT_TRUE(k->SetItemByKey("Y3j", "1"));
    }
    // The list takes over the record; later code reaches it through FindById.
    employees_.Add(std::move(k));
  }

  // The two payroll limits are copied here, so a test has to set last_month_ and last_year_ before
  // the call. The callbacks read the fixture when they run and must not outlive it.
  TIncomeRequestBindings Bindings() {
    TIncomeRequestBindings b;
    b.employees = &employees_;
    b.processing_year = 2026;
    // Works as an upper limit that is itself excluded: with 5, April has data and May has none;
    // with 6, May has data too.
    b.last_month_with_data = last_month_;
    b.last_year_loaded = last_year_;
    b.work_file = dir_.path() + kWorkFileName;
    // The year flag is 0 for the processing year and 1 for the year before, so December 2025 is
    // looked up as month 12 with flag 1.
    b.wage_figures = [this](master::Type_Kmen_obj& k, int month, int year_flag) {
      asked_.emplace_back(k.EmployeeId(), month, year_flag);
      const auto it = figures_.find({k.EmployeeId(), month, year_flag});
      // Figures missing from the table come back as zeros, which fills the month with "0". That
      // differs from a month without payroll data, whose values stay empty.
      return it == figures_.end() ? TWageFigures{} : it->second;
    };
    b.remember_path = [this](const std::string& path) { remembered_ = path; };
    b.ask_output_file = [this](std::string& name, std::string& folder, const std::string&) {
      // The proposal is recorded before both parameters are overwritten; afterwards it could no
      // longer be checked.
      proposed_ = folder + name;
      folder = dir_.path() + "out/";
      name = "reply.xml";
      // The chosen folder does not exist yet, and the export needs it to write the reply.
      fs::create_directories(folder);
      return true;
    };
    b.export_folder = [] { return std::string("/export/"); };
    b.send_file = [this](const std::string& path) {
      sent_ = path;
      return true;
    };
    return b;
  }
  // Calls without a name share one file, so a new request replaces the one before it on disk.
  std::string WriteRequest(const std::string& text, const char* name = "request.xml") {
    const std::string path = dir_.path() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : host().entries()) out.push_back(e.message.text);
    return out;
  }
  platform::RecordingDialogHost& host() const {
    // The cast holds because host_ installs a recording host for the lifetime of the fixture.
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  static std::vector<std::string> Lines(const core::TExtInfotext& p) {
    std::vector<std::string> out;
    for (const core::TInfoDruh& l : p.Lines()) out.push_back(l.Text);
    return out;
  }

  samples::TempDir dir_;
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  // The bindings keep a pointer to this list, so it has to outlive the engines; they are locals of
  // the tests, which end before the fixture does.
  master::TExtObjectListKmen employees_;
  int last_month_ = 5;
  bool last_year_ = true;
  // Keyed by employee ID, month and year flag.
  std::map<std::tuple<std::int32_t, int, int>, TWageFigures> figures_;
  std::vector<std::tuple<std::int32_t, int, int>> asked_;
  std::string remembered_, proposed_, sent_;
};

using IncomeRequestLoad = IncomeRequestTest;

// Requests that cannot be used: the messages in their order, the form left
// without a request, the work file untouched.
TEST_F(IncomeRequestLoad, RefusedRequestsChangeNothing) {
  const std::string work = dir_.path() + kWorkFileName;
  // Not a valid work file on purpose: if any refused load wrote to it, the comparison at the end
  // of the test would fail.
  std::ofstream(work) << "kept";
  struct Case {
    const char* name;
    std::string text;
    // The boxes in the order they appear: where there is a specific reason it comes first,
    // followed by the general message.
    std::vector<std::string> boxes;
  } cases[] = {
      {"not XML", "UUID;cisloJednaci\n", {kCannotLoad}},
      {"no UUID", Request({{"1", "2026"}}, "", "<cisloJednaci>1</cisloJednaci>"), {kCannotLoad}},
      {"no case number", Request({{"1", "2026"}}, "", "<UUID>1</UUID>"), {kCannotLoad}},
      {"another root", "<PoskytnutiPrijmuResponse><UUID>1</UUID></PoskytnutiPrijmuResponse>", {kCannotLoad}},
      {"no month", Request({}), {kNoMonth, kCannotLoad}},
      {"four months", Request({{"1", "2026"}, {"2", "2026"}, {"3", "2026"}, {"4", "2026"}}),
       {kTooManyMonths, kCannotLoad}},
      {"EUR", Request({{"1", "2026", "<vysePrijmuKodABMena>EUR</vysePrijmuKodABMena>"}}), {kNotCzk, kCannotLoad}},
  };
  for (const Case& c : cases) {
    // The recorder collects boxes across cases, so it is emptied before each load that is checked.
    host().clear();
    TIncomeRequest r(Bindings());
    EXPECT_FALSE(r.Load(WriteRequest(c.text), true)) << c.name;
    EXPECT_EQ(Boxes(), c.boxes) << c.name;
    EXPECT_FALSE(r.Loaded()) << c.name;
    EXPECT_FALSE(r.SaveEnabled()) << c.name;
    EXPECT_EQ(r.EmployeeItems(), std::vector<std::string>{kNoEmployeeYet}) << c.name;
    // A refused request must not leave half-read months behind, even where the months themselves
    // were readable, as with a missing UUID.
    for (const TRequestMonth& m : r.months) EXPECT_TRUE(m.a1.empty() && m.ab.empty() && !m.Visible()) << c.name;
    // Silently (the work file at the form's opening) nothing is said.
    host().clear();
    EXPECT_FALSE(r.Load(WriteRequest(c.text), false)) << c.name;
    EXPECT_TRUE(Boxes().empty()) << c.name;
  }
  host().clear();
  TIncomeRequest r(Bindings());
  EXPECT_FALSE(r.Load(dir_.path() + "missing.xml", true));
  // A missing file gives its own message alone, without the general one that follows other
  // refusals.
  EXPECT_EQ(Boxes(), std::vector<std::string>{kFileNotFound});
  EXPECT_EQ(ReadFile(work), "kept");
}

// A request is outside input: no entity of a document type is read in.
TEST_F(IncomeRequestLoad, EntitiesOfTheDocumentTypeAreNotRead) {
  // A local file with a recognisable word, which the entity in the request refers to by its path.
  const std::string secret = WriteRequest("TAJNE", "secret.txt");
  const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE PoskytnutiPrijmuRequest [<!ENTITY x SYSTEM \"file://" +
                           secret + "\">]>\n<PoskytnutiPrijmuRequest><UUID>&x;</UUID><cisloJednaci>1</cisloJednaci>"
                                    "<prijmy><MesicniPrijemDTO><mesic>1</mesic><rok>2026</rok></MesicniPrijemDTO>"
                                    "</prijmy></PoskytnutiPrijmuRequest>";
  // The result of the load is left open: refusing the request and loading it without the entity's
  // text are both acceptable. What counts is that the word does not reach the UUID.
  TIncomeRequest r(Bindings());
  (void)r.Load(WriteRequest(text), true);
  EXPECT_EQ(r.uuid.find("TAJNE"), std::string::npos);
}

// What a request shows: its data, the valid months (an empty currency is
// no currency), the requested period and names in any letter case.
TEST_F(IncomeRequestLoad, TheRequestsDataAndMonths) {
  TIncomeRequest r(Bindings());
  const std::string text =
      "<r><poskytnutiprijmurequest><uuid>u-1</uuid><CISLOJEDNACI>ÚP/1</CISLOJEDNACI><rodneCislo>8501011234</rodneCislo>"
      "<datumNarozeni>1985-13-01</datumNarozeni><bylZamestnancem>True</bylZamestnancem><prijmy>"
      "<MesicniPrijemDTO><mesic>12</mesic><rok>2025</rok><prijemOd>2025-12-02</prijemOd>"
      "<vysePrijmuKodA1>1500</vysePrijmuKodA1><vysePrijmuKodA1Mena></vysePrijmuKodA1Mena></MesicniPrijemDTO>"
      "<MesicniPrijemDTO><mesic>13</mesic><rok>2026</rok></MesicniPrijemDTO>"
      "<mesicniprijemdto><mesic>2</mesic><rok>2026</rok><vysePrijmuKodABMena>CZK</vysePrijmuKodABMena>"
      "</mesicniprijemdto></prijmy></poskytnutiprijmurequest></r>";
  // The path is given with blanks and quotation marks around it, and the load has to strip both.
  ASSERT_TRUE(r.Load("  \"" + WriteRequest(text) + "\" ", true));
  EXPECT_EQ(r.uuid, "u-1");
  EXPECT_EQ(r.case_number, "ÚP/1");
  // Month 13 makes the birth date invalid. The request still loads, and the date is left empty
  // with year 0.
  EXPECT_EQ(r.birth_date.ROK, 0);
  EXPECT_TRUE(r.was_employee);
  EXPECT_EQ(r.months[0].Caption(), "12/2025");
  EXPECT_EQ(r.months[0].from, PackDate(2, 12, 2025));
  EXPECT_EQ(r.months[0].a1, "1500");
  // An invalid month keeps its slot and is merely not shown, so February 2026 stays at index 2
  // instead of moving up.
  EXPECT_FALSE(r.months[1].Visible());
  EXPECT_EQ(r.months[2].Caption(), "2/2026");
  // The period covers whole calendar months: it begins on 1 December although the income of that
  // month starts on the 2nd, and ends on the last day of February 2026.
  EXPECT_EQ(r.period_from, PackDate(1, 12, 2025));
  EXPECT_EQ(r.period_to, PackDate(28, 2, 2026));
  // A newly loaded request counts as unsaved until it is written to the work file.
  EXPECT_TRUE(r.SaveEnabled());
  EXPECT_TRUE(r.ExportEnabled());
}

// The drop-down: by birth number those employed in the period; without a
// match every employee of the period after the placeholder; a match that
// was not employed then: the single notice. The cancelled, those without
// a file position and concurrent employments are never offered.
TEST_F(IncomeRequestLoad, TheEmployeesOffered) {
  Add({12, "8501011234", "01.03.2026", ""});         // a second employment of the person
  Add({13, "7001015555", "01.01.2010", "31.12.2025"});  // left before the period
  Add({14, "6001016666", "01.01.2010", ""});
  Add({15, "8501011234", "01.01.2010", "", 0});       // not in the file
  Add({16, "8501011234", "01.01.2010", "", 1, true});  // concurrent
  struct Case {
    const char* birth;
    // The expected IDs in the order of the drop-down, where 0 at the front stands for the
    // placeholder.
    std::vector<std::int32_t> ids;  // 0: the placeholder
    // When set, the drop-down holds this text alone and the IDs are not compared.
    const char* single;
  } cases[] = {
      {"8501011234", {11, 12}, nullptr},
      {"", {0, 11, 12, 14}, nullptr},
      {"9999999999", {0, 11, 12, 14}, nullptr},
      {"7001015555", {}, kNotEmployedInPeriod},
  };
  for (const Case& c : cases) {
    TIncomeRequest r(Bindings());
    // The period is February and March 2026, so employee 12, who starts on 1 March, belongs to it
    // and employee 13, who left at the end of 2025, does not.
    ASSERT_TRUE(r.Load(WriteRequest(Request({{"2", "2026"}, {"3", "2026"}}, c.birth)), true));
    std::vector<std::int32_t> ids;
    // An item starts with the ID and a dot. The conversion also runs on the notice, and std::stoi
    // throws on text without a leading number, so the notice has to begin with one as well.
    for (const std::string& item : r.EmployeeItems()) ids.push_back(std::stoi(item.substr(0, item.find('.'))));
    if (c.single != nullptr) {
      EXPECT_EQ(r.EmployeeItems(), std::vector<std::string>{c.single});
    } else {
      EXPECT_EQ(ids, c.ids) << c.birth;
    }
    // Adding needs more than two items, so the two employments found by birth number, 11 and 12,
    // do not enable it.
    EXPECT_EQ(r.AddEnabled(), r.EmployeeItems().size() > 2) << c.birth;
    // With exactly two items the second is preselected, which for 11 and 12 means 12. With any
    // other number here it is the first.
    EXPECT_EQ(r.selected, r.EmployeeItems().size() == 2 ? 1 : 0) << c.birth;
  }
  TIncomeRequest r(Bindings());
  // One match is offered alone, without the placeholder. The text ends with an empty leaving date
  // because the employment is open.
  ASSERT_TRUE(r.Load(WriteRequest(Request({{"2", "2026"}})), true));
  EXPECT_EQ(r.EmployeeItems()[0], "11...Novák Jan[OČ:111 DČ:" + employees_.FindById(11)->ItemTextByCode(19, 0) +
                                      " SČ:" + employees_.FindById(11)->ItemTextByCode(19, 0) +
                                      " Nástup:01.02.2020 Výstup:]");
}

using IncomeRequestFill = IncomeRequestTest;

// The months filled from the wage figures: A1 is the net wage less the
// reward item and never below 0; months without payroll data keep empty
// values with the hint; a month out of the employment gets zeros.
TEST_F(IncomeRequestFill, MonthsFromTheWageFigures) {
  // Starts and ends within a month, so the filled dates have to be cut to the employment: March
  // from the 15th and April to the 20th.
  Add({12, "7001015555", "15.03.2026", "20.04.2026"});
  struct Case {
    const char* name;
    std::int32_t id;
    std::vector<Month> months;
    int last_month;
    bool last_year;
    // One row per requested month, with the five texts in the order in which they are compared
    // below.
    std::vector<std::vector<std::string>> expected;  // a1, ab, from, to, hint
  } cases[] = {
      {"this year's months", 11, {{"1", "2026"}, {"4", "2026"}}, 5, true,
       {{"20000", "1500", "2026-01-01", "2026-01-31", ""}, {"0", "0", "2026-04-01", "2026-04-30", ""}}},
      {"the processed month in state IN", 11, {{"5", "2026"}}, 5, true,
       {{"", "", "2026-05-01", "2026-05-31", kNoPayrollData}}},
      {"the processed month in state OUT", 11, {{"5", "2026"}}, 6, true,
       {{"700", "0", "2026-05-01", "2026-05-31", ""}}},
      {"last year", 11, {{"12", "2025"}}, 5, true, {{"9000", "0", "2025-12-01", "2025-12-31", ""}}},
      {"last year not loaded", 11, {{"12", "2025"}}, 5, false, {{"", "", "2025-12-01", "2025-12-31", kNoPayrollData}}},
      {"a year without data", 11, {{"1", "2024"}}, 5, true, {{"", "", "2024-01-01", "2024-01-31", kNoPayrollData}}},
      {"part of the months and none", 12, {{"2", "2026"}, {"3", "2026"}, {"4", "2026"}}, 5, true,
       {{"0", "0", "2026-02-01", "2026-02-28", ""}, {"0", "0", "2026-03-15", "2026-03-31", ""},
        {"0", "0", "2026-04-01", "2026-04-20", ""}}},
  };
  // A1 comes to 21000 - 1000 = 20000.
  figures_[{11, 1, 0}] = {.net = 21000, .reward = 1000, .compensation = 1500};
  // The net wage less the reward would be 500 - 800 = -300 and the compensation is -20; both are
  // raised to 0.
  figures_[{11, 4, 0}] = {.net = 500, .reward = 800, .compensation = -20};  // a correction month
  figures_[{11, 5, 0}] = {.net = 700};
  figures_[{11, 12, 1}] = {.net = 9000};
  for (const Case& c : cases) {
    // Set before Bindings(), which copies both values.
    last_month_ = c.last_month;
    last_year_ = c.last_year;
    TIncomeRequest r(Bindings());
    // Without a birth number the drop-down starts at the placeholder, so the employee has to be
    // selected before the fill means anything.
    ASSERT_TRUE(r.Load(WriteRequest(Request(c.months, "")), true)) << c.name;
    ASSERT_TRUE(r.SelectEmployee(c.id)) << c.name;
    r.FillFromSelected(false);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const TRequestMonth& m = r.months[i];
      // The dates are filled even where there is no payroll data: the hint then explains the empty
      // values, and the month keeps its first and last day.
      EXPECT_EQ((std::vector<std::string>{m.a1, m.ab, RequestDateText(m.from), RequestDateText(m.to), m.hint}),
                c.expected[i])
          << c.name << " " << i;
    }
    // The tick follows from an employee being selected, so it is set even in the cases where no
    // wage data was found.
    EXPECT_TRUE(r.was_employee) << c.name;
  }
}

// The placeholder unticks the box and fills nothing; a second employment
// fills only the months still without dates and says so for the others.
TEST_F(IncomeRequestFill, ThePlaceholderAndAnotherEmployment) {
  Add({12, "8501011234", "01.03.2026", ""});
  figures_[{11, 2, 0}] = {.net = 10000};
  figures_[{12, 3, 0}] = {.net = 3000};
  // A figure that must not show up: employee 12 was not employed in February, so 99 has to be
  // ignored when the second employment is added.
  figures_[{12, 2, 0}] = {.net = 99};
  TIncomeRequest r(Bindings());
  ASSERT_TRUE(r.Load(WriteRequest(Request({{"2", "2026"}, {"3", "2026"}}, "")), true));
  // Three items are offered, the placeholder, 11 and 12, and with more than two the placeholder
  // stays selected.
  ASSERT_EQ(r.selected, 0);
  // Ticked by hand, so that the fill has something to undo.
  r.was_employee = true;
  r.FillFromSelected(false);
  EXPECT_FALSE(r.was_employee);
  EXPECT_TRUE(r.months[0].a1.empty());
  // Employee 11 left at the end of February; 12 started in March.
  ASSERT_TRUE(employees_.FindById(11)->SetItemByKey("Y10j", "28.02.2026"));
  TIncomeRequest again(Bindings());
  ASSERT_TRUE(again.Load(WriteRequest(Request({{"2", "2026"}, {"3", "2026"}}, "")), true));
  ASSERT_TRUE(again.SelectEmployee(11));
  again.FillFromSelected(false);
  EXPECT_EQ(again.months[0].a1, "10000");
  // In March employee 11 is no longer employed, so the values are zeros, yet the month still
  // receives its dates.
  EXPECT_EQ(again.months[1].a1, "0");
  // March got the whole month's dates from the first fill (not employed),
  // so the second employment is refused there; February, out of the
  // second employment, keeps its values.
  ASSERT_TRUE(again.SelectEmployee(12));
  host().clear();
  // With true the fill adds another employment instead of starting over; a month that already has
  // dates is left as it is and reported.
  again.FillFromSelected(true);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Připočíst do období 3/2026údaje nelze, již jsou v něm nějaké zadány."});
  EXPECT_EQ(again.months[0].a1, "10000");
  EXPECT_EQ(again.months[1].a1, "0");
  // Cleared dates take the second employment.
  again.SetDates(1, {}, {});
  host().clear();
  again.FillFromSelected(true);
  EXPECT_EQ(again.months[1].a1, "3000");
  EXPECT_EQ(RequestDateText(again.months[1].from), "2026-03-01");
  // The second argument picks the value: true the compensation, false A1. Characters other than
  // digits are dropped, so "1 2a3" is kept as 123.
  again.SetValue(1, true, "1 2a3");
  EXPECT_EQ(again.months[1].ab, "123");
  // Clearing the months also takes back the tick.
  again.ClearMonthValues();
  EXPECT_TRUE(again.months[0].a1.empty() && !again.was_employee);
}

using IncomeRequestExport = IncomeRequestTest;

// The work file keeps the months, and the form reads it back silently.
TEST_F(IncomeRequestExport, TheWorkFileRoundTrip) {
  // There is nothing to save before a request is loaded, so Save() fails with a box.
  TIncomeRequest none(Bindings());
  EXPECT_FALSE(none.Save());
  EXPECT_EQ(Boxes(), std::vector<std::string>{kSaveInternalError});

  figures_[{11, 2, 0}] = {.net = 10000, .compensation = 200};
  TIncomeRequest r(Bindings());
  const std::string request = WriteRequest(Request({{"2", "2026"}, {"3", "2026"}}));
  ASSERT_TRUE(r.Load(request, true));
  // The birth number matches one employee, whose item is already selected, so no selection is
  // needed before the fill.
  r.FillFromSelected(false);
  // Typed over the "0" that the fill put into March, to show that the work file keeps hand-made
  // changes too.
  r.SetValue(1, false, "12");
  ASSERT_TRUE(r.Save());
  EXPECT_FALSE(r.SaveEnabled());
  // The path remembered is that of the labour office's file, not that of the work file just
  // written.
  EXPECT_EQ(remembered_, request);
  TIncomeRequest reopened(Bindings());
  ASSERT_TRUE(reopened.Load(dir_.path() + kWorkFileName, false));
  // Unlike a new request, the work file read back has nothing left to save.
  EXPECT_FALSE(reopened.SaveEnabled());
  EXPECT_EQ(reopened.months[0].a1, "10000");
  EXPECT_EQ(reopened.months[0].ab, "200");
  EXPECT_EQ(RequestDateText(reopened.months[0].to), "2026-02-28");
  EXPECT_EQ(reopened.months[1].a1, "12");
  EXPECT_EQ(reopened.uuid, "u-77");
}

// A save of the work file killed part way (the machine going down) leaves
// the work saved before whole: the form reads it back with its old values.
TEST_F(IncomeRequestExport, AKilledSaveLeavesTheSavedWorkFileWhole) {
  namespace tw = pel::testsupport;
  const std::string work = dir_.path() + kWorkFileName;
  // Each stage is a different moment at which the write is cut off. The engine is made anew for
  // each, so no stage depends on the one before.
  for (const auto stage : tw::KillStages()) {
    SCOPED_TRACE(tw::StageName(stage));
    TIncomeRequest r(Bindings());
    ASSERT_TRUE(r.Load(WriteRequest(Request({{"2", "2026"}, {"3", "2026"}})), true));
    r.SetValue(1, false, "12");
    ASSERT_TRUE(r.Save());
    // The whole file is kept for comparison, with the value 12 saved in it.
    const std::string before = ReadFile(work);

    // A longer value than the one saved, so a partly overwritten file would differ from the copy.
    r.SetValue(1, false, "3456");
    ASSERT_TRUE(tw::SaveKilledAt([&] { (void)r.Save(); }, stage));
    EXPECT_EQ(ReadFile(work), before);
    TIncomeRequest reopened(Bindings());
    ASSERT_TRUE(reopened.Load(work, false));
    EXPECT_EQ(reopened.months[1].a1, "12");
    // The interrupted write leaves its own file beside the work file. It is removed afterwards,
    // since the next stage expects to find exactly one again.
    EXPECT_EQ(tw::LeftoverWriteFiles(work).size(), 1U);
    for (const auto& t : tw::LeftoverWriteFiles(work)) fs::remove(t);
  }
}

// The reply: the months with both values, dates checked against their
// month, `bylZamestnancem` "true" or "false" placed before `prijmy`.
TEST_F(IncomeRequestExport, TheReplyAndItsChecks) {
  figures_[{11, 2, 0}] = {.net = 10000, .compensation = 200};
  TIncomeRequest r(Bindings());
  ASSERT_TRUE(r.Load(WriteRequest(Request({{"2", "2026"}, {"3", "2026"}})), true));
  r.FillFromSelected(false);
  // The fill put zeros into March. Emptying both values is what leaves the month out of the reply;
  // zeros would keep it in.
  r.SetValue(1, false, "");
  r.SetValue(1, true, "");
  core::TExtInfotext protocol;
  // The export saves the work file first, as the first line of the protocol shows, and then asks
  // for the output file.
  ASSERT_TRUE(r.Export(protocol));
  // The proposal joins the export folder of the bindings with the default file name; the callback
  // then redirects the output to the temporary folder.
  EXPECT_EQ(proposed_, "/export/PPZC.XML");
  const std::string path = dir_.path() + "out/reply.xml";
  EXPECT_EQ(Lines(protocol), (std::vector<std::string>{"Proběhlo uložení dat před exportem",
                                                       "Zahájen export do souboru : " + path,
                                                       "Export do xml byl v pořádku ukončen."}));
  const std::string reply = ReadFile(path);
  // One piece of text checks several things at once: the new element stands before prijmy, both
  // amounts carry their currency, and March is gone because prijmy closes right after February.
  EXPECT_NE(reply.find("<ikMPSV>42</ikMPSV>\n  <bylZamestnancem>true</bylZamestnancem>\n  <prijmy>\n"
                       "    <MesicniPrijemDTO>\n      <mesic>2</mesic>\n      <rok>2026</rok>\n"
                       "      <prijemOd>2026-02-01</prijemOd>\n      <prijemDo>2026-02-28</prijemDo>\n"
                       "      <vysePrijmuKodA1>10000</vysePrijmuKodA1>\n"
                       "      <vysePrijmuKodA1Mena>CZK</vysePrijmuKodA1Mena>\n"
                       "      <vysePrijmuKodAB>200</vysePrijmuKodAB>\n"
                       "      <vysePrijmuKodABMena>CZK</vysePrijmuKodABMena>\n    </MesicniPrijemDTO>\n  </prijmy>"),
            std::string::npos)
      << reply;
  // The path comes from the last successful export, not from the caller.
  ASSERT_TRUE(r.SendExported());
  EXPECT_EQ(sent_, path);

  // Every month left out: "false" in the existing element.
  r.SetValue(0, false, "");
  r.SetValue(0, true, "");
  ASSERT_TRUE(r.Export(protocol));
  EXPECT_NE(ReadFile(path).find("<bylZamestnancem>false</bylZamestnancem>"), std::string::npos);
  EXPECT_EQ(ReadFile(path).find("MesicniPrijemDTO"), std::string::npos);

  // Each case breaks one rule for February 2026 and keeps to the others, so the message names that
  // rule. The dates are day, month, year, as with 31 January against month 2.
  struct Case {
    const char* name;
    std::string a1, ab;
    core::TYPDATUM from, to;
    std::string error;
  } cases[] = {
      {"one value", "5", "", PackDate(1, 2, 2026), PackDate(28, 2, 2026),
       "Chyba - oba údaje (příjem i náhrady) v měsíci - 2/2026 musí být vyplněny pokud měl zaměstnanec příjem...pokud "
       "neměl, nechte oba údaje prázdné."},
      {"no from", "5", "0", {}, PackDate(28, 2, 2026), "Chyba - nevyplněn datum příjmu od (2/2026)- oddoplňte si"},
      {"from of another month", "5", "0", PackDate(31, 1, 2026), PackDate(28, 2, 2026),
       "Chyba - datum příjmu od 31.01.2026 neodpovídá období - 2/2026"},
      {"no to", "5", "0", PackDate(1, 2, 2026), {}, "Chyba - nevyplněn datum příjmu do (2/2026)- oddoplňte si"},
      {"to of another month", "5", "0", PackDate(1, 2, 2026), PackDate(1, 3, 2026),
       "Chyba - datum příjmu Do 01.03.2026 neodpovídá období - 2/2026"},
      {"from after to", "5", "0", PackDate(20, 2, 2026), PackDate(10, 2, 2026),
       "Chyba - datum příjmu od je pozdějšího data než datum příjmu do - měsíc - 2/2026"},
  };
  for (const Case& c : cases) {
    // Both values and both dates are set anew, so nothing carries over from the previous case.
    r.SetValue(0, false, c.a1);
    r.SetValue(0, true, c.ab);
    r.SetDates(0, c.from, c.to);
    EXPECT_FALSE(r.Export(protocol)) << c.name;
    // The successful exports above wrote to this same path, so a refused export must also not
    // leave the earlier reply lying there.
    EXPECT_FALSE(fs::exists(path)) << c.name;
    // A file sent before does not count: after a refused export there is nothing to offer for
    // sending.
    EXPECT_FALSE(r.SendOffered()) << c.name;
    const std::vector<std::string> lines = Lines(protocol);
    ASSERT_GE(lines.size(), 2u) << c.name;
    // The reason stands right before the closing line. The lines in front of it are not compared.
    EXPECT_EQ(lines[lines.size() - 2], c.error) << c.name;
    EXPECT_EQ(lines.back(), "Export přerušen") << c.name;
  }
}

// A request without the element gets it created right before `prijmy`;
// a work file that cannot be written keeps the changes unsaved and the
// export stops.
TEST_F(IncomeRequestExport, TheFlagIsMadeAndAFailedSaveStopsTheExport) {
  TIncomeRequest r(Bindings());
  // Without a birth number nobody is selected and no value is filled, so the flag comes out as
  // false and prijmy loses its month.
  ASSERT_TRUE(r.Load(WriteRequest(Request({{"2", "2026"}}, "")), true));
  core::TExtInfotext protocol;
  ASSERT_TRUE(r.Export(protocol));
  const std::string reply = ReadFile(dir_.path() + "out/reply.xml");
  EXPECT_NE(reply.find("<bylZamestnancem>false</bylZamestnancem>\n  <prijmy/>"), std::string::npos) << reply;

  TIncomeRequestBindings b = Bindings();
  // The folder does not exist, so the write of the work file fails while the request itself can
  // still be loaded.
  b.work_file = dir_.path() + "no/such/folder/" + kWorkFileName;
  TIncomeRequest failing(std::move(b));
  ASSERT_TRUE(failing.Load(WriteRequest(Request({{"2", "2026"}})), true));
  // Removes the boxes recorded so far, because the count below has to cover the failed export
  // alone.
  host().clear();
  EXPECT_FALSE(failing.Export(protocol));
  // The changes stay marked as unsaved, so the user can try again.
  EXPECT_TRUE(failing.SaveEnabled());
  // The protocol object still held the lines of the successful export. A single line now shows
  // that an export starts it afresh, and that this one stopped before any output file was named.
  EXPECT_EQ(Lines(protocol), std::vector<std::string>{" Data je nutno před exportem uložit."});
  // The failed save gives one box, marked as an error, besides the line in the protocol.
  ASSERT_EQ(host().entries().size(), 1u);
  EXPECT_EQ(host().entries()[0].message.kind, 'E');
}

}  // namespace
}  // namespace pel::filings::statistics::incomerequest
