// Reports 152 and 153 of the client: the sentences their columns carry,
// the probation period by its months, the payday with its Friday and
// Monday, and page 2 of the contract skipped after an unfinished page 1.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/personnelpay/ClientDocuments.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports::personnelpay {
namespace {

// A personal record kept in a map, so that a test sets exactly the items a column reads. The
// employee gets it by plain pointer, and each test using it detaches it again at its end.
class PersonnelItems : public master::IPersonalRecord {
 public:
  // The transparent comparison lets find and contains take a string_view without building a string
  // first.
  std::map<std::string, std::string, std::less<>> items;
  // A key that was not set reads as empty text, the same as a key set to an empty text;
  // GetItemByKey tells the two apart by its result.
  std::string PersonalItemText(std::string_view key) override {
    const auto it = items.find(key);
    return it == items.end() ? std::string() : it->second;
  }
  std::string AddressText(int) override { return {}; }
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    text = PersonalItemText(key);
    // The number is left at 0 even for a numeric item, so a column tested here must take its
    // figure from the text.
    value = 0;
    return items.contains(key);
  }
  bool SetItemByKey(std::string_view key, std::string_view text) override {
    items[std::string(key)] = std::string(text);
    return true;
  }
};

// The noun follows Czech counting: 1 has měsíc, 2 to 4 měsíce, 5 and more měsíců, while 0 changes
// the whole sentence. The cases 4 and 5 guard the boundary.
TEST(PersonnelPayClientTexts, ProbationByItsMonths) {
  const struct Case {
    int months;
    const char* text;
  } cases[] = {
      {0, "Zkušební doba se nesjednává."},
      {1, "Zkušební doba se sjednává v délce 1 měsíc."},
      {2, "Zkušební doba se sjednává v délce 2 měsíce."},
      {3, "Zkušební doba se sjednává v délce 3 měsíce."},
      {4, "Zkušební doba se sjednává v délce 4 měsíce."},
      {5, "Zkušební doba se sjednává v délce 5 měsíců."},
      {6, "Zkušební doba se sjednává v délce 6 měsíců."},
  };
  for (const Case& c : cases) EXPECT_EQ(ProbationSentence(static_cast<std::uint8_t>(c.months)), c.text);
}

// The day before and the day after are worked out from the given one: for 15, a payday on a
// Saturday moves to Friday 14 and one on a Sunday to Monday 16.
TEST(PersonnelPayClientTexts, PaydayWithItsFridayAndMonday) {
  const std::string s = PaydaySentence(15);
  EXPECT_TRUE(s.starts_with("Mzda je splatná pozadu za měsíční období. Výplatní termín je stanoven na 15. den v "
                            "následujícím kalendářním měsíci."))
      << s;
  EXPECT_NE(s.find("tj. pátek 14., pokud na neděli"), std::string::npos) << s;
  EXPECT_TRUE(s.ends_with("tj. pondělí 16.")) << s;
}

// Texts are addressed by page and number. The comparisons include the blanks, so the gap of 21
// spaces, the doubled spaces and the trailing space are part of the text and must survive any
// tidying.
TEST(PersonnelPayClientTexts, FixedTextsOfBothPages) {
  EXPECT_EQ(ContractText(1, 1), "Zaměstnanec nastoupí do práce dne" + std::string(21, ' ') + "na práci ve funkci");
  EXPECT_EQ(ContractText(1, 3),
            "Mzdové podmínky výkonu práce vycházejí ze mzdového předpisu zaměstnavatele a jsou upřesněny mzdovým "
            "výměrem.");
  EXPECT_TRUE(ContractText(1, 2).starts_with("Nárok  na  délku  dovolené  je  upraven  zákoníkem  práce"));
  EXPECT_TRUE(ContractText(1, 4).ends_with(" "));
  EXPECT_EQ(ContractText(2, 8), "Skončení pracovního poměru a výpovědní doby se řídí zákoníkem práce č. 262/2006 Sb.");
  EXPECT_EQ(ContractText(2, 10),
            "Tato pracovní smlouva se vyhotovuje ve třech stejnopisech, z nichž po jednom obdrží zaměstnanec, po "
            "dvou zaměstnavatel.");
  // Numbers just outside the range, 0 and 6 on page 1 and 11 on page 2, and a page 3 give an empty
  // text and no error.
  for (const auto& [page, n] : std::vector<std::pair<int, int>>{{1, 0}, {1, 6}, {2, 11}, {3, 1}})
    EXPECT_EQ(ContractText(page, n), "") << page << "/" << n;
}

class PersonnelPayClientColumns : public testsupport::recap::RecapPeriod {
 protected:
  // Reads a column of the first row as text. It is a template because the assessment and the
  // contract have different view classes. An unknown key fails the test but lets it go on, so the
  // remaining columns are still compared.
  template <class View>
  std::string Key(View& view, const char* key) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(view.GetRowItemByKey(0, key, -1, value, text));
    return text;
  }
  PersonnelItems personal;
};

TEST_F(PersonnelPayClientColumns, WageAssessmentSentences) {
  PlatVymJRTTableIndexFilter view;
  // The employee's own items come from this row, the dates of effect and of issue from the
  // personal record, and the payday from company parameter P031.
  Fill(view, {{1, {}, {{"Y3abc", "01.09.2019"}, {"Y2abc", "17.05.1984"}, {"Y12a", "25000"}, {"Y4a", "7"}}}});
  personal.items = {{"PE029", "01.04.2026"}, {"PE030", "20.03.2026"}};
  view.EOLKmen->RecordAt(0)->SetPersonalRecord(&personal);
  Set("P031", "15");
  EXPECT_EQ(Key(view, "_Platnost"),
            "Na základě pracovní smlouvy ze dne 01.09.2019 ve znění pozdějších změn a doplňků se vám s účinností");
  EXPECT_EQ(Key(view, "_Ucinnost"), "od 01.04.2026 stanovuje měsíční mzda ve výši ");
  // The amount is grouped by thousands and closed with ",- Kč": 25000 becomes 25 000,- Kč.
  EXPECT_EQ(Key(view, "_Mzda"), "25 000,- Kč");
  // A class of one digit is padded to two places, hence the two spaces before 7.
  EXPECT_EQ(Key(view, "_TarTr"), "v tarifní třídě  7");
  // No function is filled in, and the column still keeps its opening words and eight blanks.
  EXPECT_EQ(Key(view, "_Funkce"), "ve funkci" + std::string(8, ' '));
  EXPECT_EQ(Key(view, "_Narozen"), "17.05.1984");
  EXPECT_EQ(Key(view, "_Datum"), "V Ruzu dne 20.03.2026");
  // Compared with the function itself, as its wording is tested on its own above.
  EXPECT_EQ(Key(view, "_Splatnost"), PaydaySentence(15));
  EXPECT_EQ(Key(view, "_Text1"), "");
  EXPECT_EQ(Key(view, "_Text2"),
            "Mzda je bankovním převodem poukázána na osobní účet zaměstnance, jehož číslo sdělí zaměstnanec  mzdové "
            "účtárně.");
  // The view must not keep a pointer to a record it does not own.
  view.EOLKmen->RecordAt(0)->SetPersonalRecord(nullptr);
}

// The printed assessment read back from its PDF: the company ID padded to
// eight digits, the sentences and the signatures.
TEST_F(PersonnelPayClientColumns, PrintedWageAssessmentReadsBack) {
  PlatVymJRTTableIndexFilter view;
  Fill(view, {{1, {}, {{"Y3abc", "01.09.2019"}, {"Y12a", "31234"}}}});
  personal.items = {{"PE029", "01.04.2026"}, {"PE030", "20.03.2026"}};
  view.EOLKmen->RecordAt(0)->SetPersonalRecord(&personal);
  // Four digits are given on purpose: the printed 00001234 shows that the padding takes place.
  Set("P002", "1234");
  Set("P031", "15");
  Set("P085", "Ing. Petr Dvořák");
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(BuildClientWageAssessmentLayout, view);
  job->SetOutputFile(period.data_dir() + "jr.pts");
  PrepareClientWageAssessmentJob(*job, view);
  // The output is read while the job still exists; the job is released further down, after the PDF
  // has been written and searched.
  const reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string pdf_file = period.data_dir() + "jr.pdf";
  std::ofstream(pdf_file, std::ios::binary) << pdf;
  // qpdf checks the structure of the file, pdftotext below its contents. A structural failure does
  // not end the test, so the text is searched as well.
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string printed = testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
  // Short pieces are searched for, as a whole sentence may be broken over several printed lines.
  for (const char* text : {"MZDOVÝ VÝMĚR", "Zaměstnavatel:", "00001234", "Ing. Petr Dvořák", "Zaměstnanec 1",
                           "01.09.2019", "od 01.04.2026 stanovuje měsíční mzda ve výši", "31 234,- Kč",
                           "pátek 14.", "pondělí 16.", "V Ruzu dne 20.03.2026", "podpis zaměstnance",
                           "razítko a podpis zaměstnavatele"})
    EXPECT_NE(printed.find(text), std::string::npos) << text << "\n" << printed;
  job.reset();
  view.EOLKmen->RecordAt(0)->SetPersonalRecord(nullptr);
}

// The contract takes its issue date from PE031, where the assessment takes it from PE030.
TEST_F(PersonnelPayClientColumns, ContractColumnsWithTheProbationAndTheRelation) {
  PracSmlJRTTableIndexFilter view;
  Fill(view, {{1, {}, {{"Y3abc", "01.09.2019"}}}});
  view.EOLKmen->RecordAt(0)->SetPersonalRecord(&personal);
  const struct Case {
    const char* pe014;
    const char* text;
  } cases[] = {{"0", "Zkušební doba se nesjednává."},
               {"1", "Zkušební doba se sjednává v délce 1 měsíc."},
               {"3", "Zkušební doba se sjednává v délce 3 měsíce."},
               {"6", "Zkušební doba se sjednává v délce 6 měsíců."},
               // rounded, an exact half to the even neighbour
               {"2.5", "Zkušební doba se sjednává v délce 2 měsíce."},
               {"", "Zkušební doba se nesjednává."}};
  // The item changes between reads of the same view, so the column must be worked out anew on each
  // read.
  for (const Case& c : cases) {
    personal.items["PE014"] = c.pe014;
    EXPECT_EQ(Key(view, "_ZkusDoba"), c.text) << c.pe014;
  }
  personal.items["PE031"] = "05.01.2026";
  EXPECT_EQ(Key(view, "_Datum"), "V Ruzu dne 05.01.2026");
  // Before a relation text is set the sentence ends in its blank; the text given to
  // SetRelationText is then appended as it stands.
  EXPECT_EQ(Key(view, "_PracPom"), "Pracovní poměr se sjednává ");
  view.SetRelationText("na dobu neurčitou");
  EXPECT_EQ(Key(view, "_PracPom"), "Pracovní poměr se sjednává na dobu neurčitou");
  // With no place of work the sentence still prints, its full stop straight after the blank.
  EXPECT_EQ(Key(view, "_PracText"), "Místem výkonu práce je .");
  EXPECT_EQ(Key(view, "_Text11"), ContractText(1, 1));
  EXPECT_EQ(Key(view, "_Text15"), ContractText(1, 5));
  // The column name is _Text, the page and the number: _Text210 is text 10 of page 2 and _Text21
  // text 1 of page 2, so the number may have two digits.
  EXPECT_EQ(Key(view, "_Text210"), ContractText(2, 10));
  EXPECT_EQ(Key(view, "_Text21"), ContractText(2, 1));
  view.EOLKmen->RecordAt(0)->SetPersonalRecord(nullptr);
}

class PersonnelPayClientByNumber : public testsupport::ReportRunTest {
 protected:
  // The selector outlives a test, and the lambdas set here may hold references to a test's local
  // variables, so it is cleared.
  void ResetHooks() override { (void)SetReportEmployeeSelector({}); }
  // Each test calls this first: it builds a company with employees 101 and 102 in month 3 and
  // registers the reports, so that they can be run by number.
  void Start() {
    samples::RunOptions options;
    options.month = 3;
    run = std::make_unique<samples::RunFixture>(options);
    WriteCompany(*run, {testsupport::NumberedEmployee(101), testsupport::NumberedEmployee(102)});
    RegisterReportUnits();
  }
  std::unique_ptr<samples::RunFixture> run;
};

// The dispatcher runs page 2 whatever page 1 did: after a closed
// selection it must not print every employee of the list.
TEST_F(PersonnelPayClientByNumber, ClosedSelectionPrintsNeitherPage) {
  Start();
  std::vector<std::string> keys;
  (void)SetReportEmployeeSelector([&keys](tableview::TExtTableIndexFilter&, const std::string& key, int&) {
    keys.push_back(key);
    // False stands for a selection the user closed; the key is noted first, to show which
    // selection was asked for.
    return false;
  });
  for (int number : {152, 153}) {
    SCOPED_TRACE(number);
    int shown = 0;
    EXPECT_TRUE(testsupport::RunReportPages(number, &shown).empty());
    EXPECT_EQ(shown, 0);
  }
  // One key for each report proves that the selection was opened once per run and that page 2 did
  // not ask again.
  EXPECT_EQ(keys, (std::vector<std::string>{"S13T", "S17T"}));
  // A closed selection is no error, so any message is a failure, reported with its caption and
  // text.
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

// Marked employees whose personal data cannot be read: page 1 ends with
// the loader's message and page 2 is not printed over the employees
// without their data.
TEST_F(PersonnelPayClientByNumber, FailedPersonalDataEndsPageOneAndSkipsPageTwo) {
  Start();
  (void)SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int& list) {
    // The list value -1 with a true result stands for an accepted choice of the marked employees,
    // so the run goes on to load their personal data.
    list = -1;
    return true;
  });
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(153, &shown).empty());
  EXPECT_EQ(shown, 0);
  // The messages are checked before report 152 runs, because the dialogs are not cleared in
  // between and its messages could otherwise pass for those of 153.
  EXPECT_TRUE(dialogs->saw("Pracovní poměr: "));
  EXPECT_TRUE(dialogs->saw("Nepodařilo se načíst všechna data pers, nelze zkontrolovat KMEN<=>PERS"))
      << dialogs->texts();
  EXPECT_TRUE(testsupport::RunReportPages(152, &shown).empty());
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace pel::reports::personnelpay
