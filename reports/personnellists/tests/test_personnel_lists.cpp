// The personnel lists by department: what their views answer for the
// computed and replaced cells, whom they take, the rows of the contacts
// list, and each list run by its number over written files.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/departments/Departments.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/ReportUnits.h"
#include "reports/personnellists/PersonnelLists.h"
#include "reports/personnellists/tests/personnel_rows.h"
#include "testsupport/fixtures/outside_tool.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports::personnellists {
namespace {

using testing::Person;
using testsupport::PageHas;

// A key the view does not answer is reported with its name, and the test goes on with whatever
// text was left. ASSERT_TRUE cannot stand here, as it needs a function returning void. The numeric
// value is dropped: these tests compare only what a cell prints.
std::string PersonnelListsCell(tableview::TExtTableIndexFilter& view, int row, const std::string& key) {
  double value = 0;
  std::string text;
  EXPECT_TRUE(view.GetRowItemByKey(row, key, -1, value, text)) << key;
  return text;
}

class PersonnelListViews : public testsupport::ReportCompanyTest {
 protected:
  std::vector<std::unique_ptr<master::Type_Pers_obj>> personal;
};

TEST_F(PersonnelListViews, TheEmailListReplacesAnEmptyAddressAndShowsTheMailSwitch) {
  EMailTTableIndexFilter view;
  // Each person is a pair of item sets, the master record's and the personal record's, and the row
  // numbers used below follow this order. The second person has no address and the third belongs
  // to department 9, which is missing from the list set next.
  testing::Fill(view,
                {{{{"Y1b", "3"}}, {{"PE010", "jan@firma.cz"}, {"PE020", "0"}}},
                 {{{"Y1b", "3"}}, {{"PE020", "1"}}},
                 {{{"Y1b", "9"}}, {{"PE020", "2"}}}},
                personal);
  view.Departments = testing::Departments({{3, "Dílna"}});
  const struct {
    int row;
    const char* email;
    const char* mail;
    const char* number;
    // Filled from the department list by the number in Y1b. Department 9 is not listed, so its
    // number still prints while the name stays empty.
    const char* name;
  } cases[] = {{0, "jan@firma.cz", "--", "3", "Dílna"},
               {1, "- - -", "X", "3", "Dílna"},
               {2, "- - -", "X", "9", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(PersonnelListsCell(view, c.row, "PE010"), c.email);
    EXPECT_EQ(PersonnelListsCell(view, c.row, "PE020"), c.mail);
    EXPECT_EQ(PersonnelListsCell(view, c.row, "_Utvar"), c.number);
    EXPECT_EQ(PersonnelListsCell(view, c.row, "_Nazev"), c.name);
  }
  // Other keys are the employee's own; the personal number without the
  // blanks of its field, which the narrow column would show instead.
  EXPECT_EQ(PersonnelListsCell(view, 0, "Y1a"), "101");
}

TEST_F(PersonnelListViews, TheWorkplaceListNamesTheWorkplaceFromTheCodeList) {
  PracovisteTTableIndexFilter view;
  // Three situations: no workplace (0), a number found in the code list (5) and a number the list
  // lacks (7).
  testing::Fill(view, {{{}, {{"PE009", "0"}}}, {{}, {{"PE009", "5"}}}, {{}, {{"PE009", "7"}}}}, personal);
  view.Workplaces = std::make_unique<payrolldata::TExtObjectListPersCis>(2);
  auto entry = std::make_unique<payrolldata::Type_Cis_obj>();
  ASSERT_TRUE(entry->SetItemByKey("Cislo", "5"));
  ASSERT_TRUE(entry->SetItemByKey("Obsah", "Sklad Jih"));
  // The number is checked before the entry is handed over, because the lookup of workplace 5 can
  // only succeed if the text "5" was taken as that number. After the move the local pointer is
  // null and must not be used.
  ASSERT_EQ(entry->GetNumber(), 5);
  view.Workplaces->Add(std::move(entry));
  const struct {
    int row;
    const char* number;
    const char* text;
  } cases[] = {{0, "", "- - -"}, {1, "5", "Sklad Jih"}, {2, "7", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(PersonnelListsCell(view, c.row, "PE009"), c.number);
    EXPECT_EQ(PersonnelListsCell(view, c.row, "_PracText"), c.text);
  }
}

TEST_F(PersonnelListViews, TheContractDatesListDashesWhatIsNotFilled) {
  DataSMLIndexFilter view;
  testing::Fill(view,
                {{{}, {{"PE012", "01.02.2020"}, {"PE031", "15.06.2024"}, {"PE013", "31.12.2025"}, {"PE014", "3"}}},
                 {{}, {}}},
                personal);
  // The exact form of a printed date is left open here. A filled date must only differ from the
  // dashes, and the first one must contain its year.
  const std::string filled[] = {PersonnelListsCell(view, 0, "PE012"), PersonnelListsCell(view, 0, "PE031"), PersonnelListsCell(view, 0, "PE013")};
  for (const std::string& date : filled) {
    EXPECT_FALSE(date.empty());
    EXPECT_NE(date, "- - - - - - - -");
  }
  EXPECT_NE(filled[0].find("2020"), std::string::npos) << filled[0];
  EXPECT_EQ(PersonnelListsCell(view, 0, "PE014"), "3");
  for (const char* key : {"PE012", "PE031", "PE013"}) EXPECT_EQ(PersonnelListsCell(view, 1, key), "- - - - - - - -") << key;
  // PE014 is a plain number, so its placeholder is shorter than that of the three dates.
  EXPECT_EQ(PersonnelListsCell(view, 1, "PE014"), "- -");
}

// The two pairs of lists differ in both directions. Status 8 is refused by the e-mail and
// workplace lists but taken by the other two; a leaving on 16.03.2026 with status 20 is the
// reverse. The same day with 16.02.2026 is taken by none of them, so for the first pair the month
// of leaving decides.
TEST_F(PersonnelListViews, WhomTheListsTake) {
  // Processing month 3/2026.
  const struct {
    const char* what;
    Person p;
    // The first flag is the answer expected of the e-mail and workplace lists, the second that of
    // the contract dates and contacts lists.
    bool current_lists, other_lists;
  } cases[] = {
      {"employed", {{{"Y10d", "0"}}, {}}, true, true},
      {"status 7", {{{"Y10d", "7"}}, {}}, true, true},
      {"status 8", {{{"Y10d", "8"}}, {}}, false, true},
      {"left in the processing month", {{{"Y10d", "20"}, {"Y10abc", "16.03.2026"}}, {}}, true, false},
      {"left in February", {{{"Y10d", "20"}, {"Y10abc", "16.02.2026"}}, {}}, false, false},
      {"left in March of last year", {{{"Y10d", "21"}, {"Y10abc", "16.03.2025"}}, {}}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh view for each case makes record 0 the person under test. The base class is enough,
    // since the accept functions get only the record.
    tableview::TExtTableIndexFilter view;
    testing::Fill(view, {c.p}, personal);
    core::TObject* e = view.EOLKmen->RecordAt(0);
    EXPECT_EQ(AcceptEmailListEmployee(e, 0), c.current_lists);
    EXPECT_EQ(AcceptWorkplaceListEmployee(e, 0), c.current_lists);
    EXPECT_EQ(AcceptContractDatesEmployee(e, 0), c.other_lists);
    EXPECT_EQ(AcceptContactsEmployee(e, 0), c.other_lists);
  }
}

// A contact slot is spread over three keys with the same two-digit suffix: PE_KT its kind, PE_KU
// its value and PE_KP its note. Employee 12 fills slots 1, 4 and 10 and so gives three rows; the
// last has only a note and prints "--" as its kind. Employee 13 gives one row for a kind without
// value, and employee 11, whose only kind is 0, gives none: four rows in all.
TEST_F(PersonnelListViews, AContactRowPerFilledSlotWithTheNameOnTheFirst) {
  tableview::TExtTableIndexFilter view;
  testing::Fill(view,
                {// no slot filled; a kind without value counts, but "--" does not
                 {{{"Y1a", "11"}, {"Y104a", "Prázdný"}}, {{"PE_KT01", "0"}}},
                 {{{"Y1a", "12"}, {"Y104a", "Novák"}},
                  {{"PE_KT01", "4"}, {"PE_KU01", "777123456"}, {"PE_KT04", "1"}, {"PE_KU04", "221000111"},
                   {"PE_KP04", "linka 12"}, {"PE_KP10", "jen poznámka"}}},
                 {{{"Y1a", "13"}, {"Y104a", "Dvořák"}}, {{"PE_KT02", "11"}}}},
                personal);
  const auto rows = CollectContactRows(view);
  // This has to stop the test on a mismatch, because the loop below indexes the four expected rows
  // by the position of the actual ones.
  ASSERT_EQ(rows.size(), 4u);
  const struct {
    const char *number, *name, *type, *value, *note;
  } expected[] = {{"12", "Novák", "Mobil soukromý", "777123456", ""},
                  {"", "", "Telefon zaměstnání", "221000111", "linka 12"},
                  {"", "", "--", "", "jen poznámka"},
                  {"13", "Dvořák", "Jiný", "", ""}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].personal_number, expected[i].number);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].type, expected[i].type);
    EXPECT_EQ(rows[i].value, expected[i].value);
    EXPECT_EQ(rows[i].note, expected[i].note);
  }
}

// ---- by number -------------------------------------------------------------------------

class PersonnelListsRun : public testsupport::ReportRunTest {};

// The position ties the employee to the record at that place in the personnel file, counted from
// 1. Employees with ids 1, 2 and 3 therefore belong to the first, second and third record passed
// to WritePersonnelFile.
samples::RunEmployee Worker(std::int32_t id, std::int32_t department, const std::string& surname) {
  auto e = testsupport::NumberedEmployee(id);
  e.surname = surname;
  e.first_name = "Jan";
  e.department = department;
  e.personnel_position = id;
  return e;
}

TEST_F(PersonnelListsRun, EachListByItsNumberGroupedByDepartment) {
  samples::RunFixture run;  // processing month 2/2026
  // The leaving one is taken by the lists of current employees only in the
  // month of her leaving (the views' test), never by the other two.
  auto left = Worker(3, 2, "Odesly");
  left.work_state = 20;
  WriteCompany(run, {Worker(1, 2, "Novak"), Worker(2, 1, "Dvorak"), left});
  const base::TParamSpust_obj& start = run.company().params();
  testing::WriteDepartmentsFile(start, {{1, "Vedení"}, {2, "Výroba"}});
  // Record 1 is Novak's, record 2 Dvorak's and record 3 that of the employee who left. Dvorak has
  // no address, which is where the e-mail list gets its "- - -" and "--", while Novak's switch
  // gives the "X". The third record is filled on purpose: its values must not turn up in the lists
  // that leave her out.
  testing::WritePersonnelFile(
      start, {{{"PE010", "novak@firma.cz"}, {"PE020", "1"}, {"PE_KT01", "4"}, {"PE_KU01", "777123456"}},
              {{"PE012", "01.02.2020"}},
              {{"PE010", "odesly@firma.cz"}, {"PE012", "01.03.2019"}, {"PE_KT01", "2"}, {"PE_KU01", "603000333"}}});
  RegisterReportUnits();
  // The department lists start each department on a page of its own.
  const struct {
    int number;
    const char* title;
    std::size_t pages;
    // These texts are looked for on all pages together, since two departments mean two pages and a
    // name stands only on its own. The contacts list is not grouped, so it has one page and no
    // department name.
    std::vector<const char*> present, absent;
  } cases[] = {
      {90,
       "E-mail zaměstnání - seznam zaměstnanců 02/2026",
       2,
       {"Útvar: 1", "Útvar: 2", "Vedení", "Výroba", "novak@firma.cz", "- - -", "Příjmení a jméno", "X", "--"},
       {"odesly@firma.cz"}},
      {91, "Pracoviště - seznam zaměstnanců 02/2026", 2, {"Vedení", "Výroba", "Pracoviště", "- - -"}, {}},
      // (The page text cuts a cell to its column: the dates lose a digit.)
      {173, "Pracovní smlouvy - seznam zaměstnanců 02/2026", 2, {"Dodatek", "Vynětí", "Vedení", "01.02.202"},
       {"01.03.201"}},
      {174, "Personální údaje - kontakty zaměstnanců 02/2026", 1, {"Mobil soukromý", "777123456"},
       {"603000333", "Vedení"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    // Cleared for each list, so that the texts printed on a failure belong to that list alone.
    dialogs->clear();
    int shown = 0;
    const auto pages = testsupport::RunReportPages(c.number, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), c.pages) << ::testing::PrintToString(pages);
    const auto anywhere = [&pages](const char* text) {
      for (const auto& page : pages)
        if (PageHas(page, text)) return true;
      return false;
    };
    // The title, unlike the other texts, must be on every page.
    for (const auto& page : pages) EXPECT_TRUE(PageHas(page, c.title)) << ::testing::PrintToString(pages);
    for (const char* text : c.present) EXPECT_TRUE(anywhere(text)) << text << ::testing::PrintToString(pages);
    for (const char* text : c.absent) EXPECT_FALSE(anywhere(text)) << text;
    // The run must have released its job, so that the next list does not start with one left over.
    EXPECT_EQ(PersonnelListJob(), nullptr);
  }
}

TEST_F(PersonnelListsRun, TheEmailListReadBackFromItsPdf) {
  samples::RunFixture run;
  WriteCompany(run, {Worker(1, 2, "Novak"), Worker(2, 1, "Dvorak")});
  const base::TParamSpust_obj& start = run.company().params();
  testing::WriteDepartmentsFile(start, {{1, "Vedení"}, {2, "Výroba"}});
  testing::WritePersonnelFile(start, {{{"PE010", "novak@firma.cz"}}, {{"PE010", "dvorak@firma.cz"}}});
  std::string pdf;
  const auto pages = testsupport::CapturePreviewPages([&] {
    RunEmailList();
    // The PDF has to be written between the run and FreeEmailList, while the job and its output
    // still exist. If either is missing, the string stays empty and the check after the capture
    // stops the test.
    if (auto* job = PersonnelListJob(); job && job->Report().output) (void)job->Report().output->WritePdf(pdf);
    FreeEmailList();
  });
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_FALSE(pdf.empty());
  const std::string file = run.data_dir() + "seznam90.pdf";
  // Binary mode keeps the bytes unchanged. The stream is a temporary, so the file is flushed and
  // closed at the end of this statement, before qpdf opens it.
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  // With -layout the text keeps its arrangement on the page, and "-" sends it to standard output.
  // The comparisons of positions below rely on that order.
  const auto text = testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  for (const char* expected : {"E-mail zaměstnání - seznam zaměstnanců 02/2026", "novak@firma.cz", "Příjmení a jméno",
                               "Útvar:"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // Department 1 before department 2, each address under its own.
  const auto first = text.find("Vedení"), second = text.find("Výroba");
  ASSERT_LT(first, second) << text;
  EXPECT_LT(first, text.find("dvorak@firma.cz"));
  // A missing text has the position npos, the largest value, so a lost address of Dvorak fails
  // here even though it passes the line before.
  EXPECT_LT(text.find("dvorak@firma.cz"), second);
  EXPECT_GT(text.find("novak@firma.cz"), second);
}

}  // namespace
}  // namespace pel::reports::personnellists
