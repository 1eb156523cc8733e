// The prints of the older cases and notices (MZ_DPN.DTA) on the sheets of
// the 2025 ones: the case sheet's 63 fields with their older labels and
// the sickness form for every benefit kind, the end-of-sick-leave form by
// the older end notice's items, the notification sheet with its headings
// as report parameters, and the sheets rendered and read back as PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "sickleave/prints/CasePrint.h"
#include "sickleave/prints/EndNoticePrint.h"
#include "sickleave/prints/NotificationPrint.h"
#include "sickleave/prints/tests/print_fixture.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "testsupport/fixtures/outside_tool.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::sickleave::prints {
namespace {

namespace dpn = sickleave::dpn;
using testsupport::PageHas;

// Eighteen digits, given to each notice made by AddNotice and expected back unchanged in the
// decision number fields.
constexpr const char* kDecision = "123456789012345678";

// Day in the lowest byte, month in the next, year from bit 16 up: 15.3.2026 is 15 + 3 * 256 + 2026
// * 65536 = 132776719. Nothing is range-checked, so a day or month above 255 would spill into its
// neighbour.
std::uint32_t PackedDate(int day, int month, int year) {
  return static_cast<std::uint32_t>(day) | (static_cast<std::uint32_t>(month) << 8) |
         (static_cast<std::uint32_t>(year) << 16);
}

// Holds a list of older notices and a list of cases built on it. A case only points at its
// notices, which the notice list owns, and items answers for values a test wants to supply itself.
// The case, end-notice and notification tests share this setup, the first two by alias and the
// last by deriving from it.
class OlderPrintTest : public testsupport::ReportCompanyTest {
 protected:
  // The company number is shorter than any printed form, so the padding shows: eight digits on the
  // case sheet and the end form, ten on the notification sheet. P088 comes back as the "VS"
  // number.
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P002", "1234"));
    ASSERT_TRUE(p.SetItemByKey("P088", "9876543210"));
    ASSERT_TRUE(p.SetItemByKey("P059", "111"));
  }
  void SetUp() override {
    ReportCompanyTest::SetUp();
    // The path comes from the base fixture's period, so the base's SetUp must have run. The cases
    // take the notice list by reference and therefore come second.
    notices = std::make_unique<OlderNoticeList>(period.path("MZ_DPN.DTA"));
    cases = std::make_unique<OlderCaseList>(*notices);
    // The items the older record has no place for come from the test.
    (void)SetOlderCaseItemReader([this](const OlderCase& c, int code, int selector, std::string& text) {
      // The case's address and the code decide; the selector isn't looked at, so a text placed
      // here answers for every selector of that code. Anything else goes on to DefaultCaseItem,
      // which is how a test lets the record itself speak: it erases the entry.
      if (const auto own = items.find(&c); own != items.end())
        if (const auto it = own->second.find(code); it != own->second.end()) {
          text = it->second;
          return true;
        }
      return DefaultCaseItem(c, code, selector, text);
    });
  }
  void TearDown() override {
    // The jobs go first, then the readers, as the case reader holds a pointer to this fixture and
    // must not stay installed after it.
    FreeSickLeaveCasePrint();
    FreeHuPrint();
    FreeNotificationPrint();
    (void)SetOlderCaseItemReader({});
    (void)SetOlderNoticeItemReader({});
    // The cases go before the notices, since they were built on the notice list and point into it.
    cases.reset();
    notices.reset();
    ReportCompanyTest::TearDown();
  }

  static void Put(OlderNotice& n, int code, const std::string& text) {
    // A failed assertion leaves only this helper, not the test that called it; the code and text
    // in the message tell which item was refused.
    ASSERT_TRUE(dpn::SetNoticeItemByCode(n, code, text)) << code << " " << text;
  }

  // A notice of the employee "Jan Novák" from the doctor "MUDr. Dobrá" in
  // "Lékařská 12/3"; a start also with its first place of stay and its
  // outings from 8:00 to 10:30.
  OlderNotice& AddNotice(int kind, int benefit, std::int32_t case_id, const std::string& id) {
    auto n = std::make_unique<OlderNotice>();
    n->SetDecisionNumber(kDecision);
    n->SetKind(static_cast<std::uint8_t>(kind));
    n->SetBenefitKind(static_cast<std::uint8_t>(benefit));
    n->SetInternalId(case_id);
    n->SetNotificationId(id);
    // Taken before the pointer is moved into the list. The notice itself stays where it is on the
    // heap, so the reference remains good for the Put calls below and for the caller, until the
    // list is cleared.
    OlderNotice& r = *n;
    notices->Add(std::move(n));
    Put(r, 11505, "Jan");
    Put(r, 11506, "Novák");
    // Dates go in without leading zeros and are expected back with them, here as "01.02.1980".
    Put(r, 11507, "1.2.1980");
    Put(r, 11508, "8002011234");
    Put(r, 11509, "1 - Zaměstnanec");
    Put(r, 11510, "2.3.2026");
    Put(r, 11731, "4.3.2026");
    Put(r, 11741, "CSSZ-77");
    Put(r, 11742, "karanténa nařízena");
    // Cancellations (6) and kind 4 are left without a doctor.
    if (kind != 4 && kind != 6) {
      Put(r, 11512, "Poliklinika");
      Put(r, 11513, "MUDr. Dobrá");
      Put(r, 11514, "Lékařská");
      // House and orientation number are separate items, joined by a slash in print: "Lékařská
      // 12/3".
      Put(r, 11515, "12");
      Put(r, 11516, "3");
      Put(r, 11517, "Brno");
      Put(r, 11518, "60200");
      Put(r, 11519, "CZ");
    }
    if (kind == 1 || kind == 5) {
      Put(r, 11520, "1");
      Put(r, 11521, "A");
      Put(r, 11524, "Krátká");
      Put(r, 11525, "7");
      Put(r, 11527, "Praha");
      Put(r, 11528, "u sousedů");
      Put(r, 11529, "11000");
      Put(r, 11530, "CZ");
      Put(r, 11531, "3.3.2026");
      Put(r, 11532, "10.3.2026");
      Put(r, 11764, "2.3.2026");
      // The times are written straight into the record's fields, not by item code. Only the first
      // interval is set, which prints as "08:00-10:30" and leaves the second and third with their
      // labels alone.
      r.Fields().set(dpn::OUTING_TIME_FROM, 0, 0, core::TYPHODMINSEK{8, 0, 0});
      r.Fields().set(dpn::OUTING_TIME_TO, 0, 0, core::TYPHODMINSEK{10, 30, 0});
    }
    return r;
  }

  OlderCase& AddCase(int benefit) {
    auto c = std::make_unique<OlderCase>();
    // Counted before the case is added, so cases of a freshly cleared list get 7, 8, 9. The start
    // notice carries the same number as its case.
    const std::int32_t id = 7 + cases->Count();
    // Points to a notice owned by the notice list, so that list must not be cleared while the case
    // is in use.
    c->start = &AddNotice(1, benefit, id, "101");
    OlderCase& ref = *c;
    cases->Add(std::move(c));
    // What the older record keeps in places the reader stands in for: the
    // last day worked with its hours and shift, the attachment's date of
    // issue and the end notice's.
    items[&ref] = {{11729, "01.03.2026"}, {11730, "3"}, {11774, "8"}, {11676, "05.03.2026"}, {11553, "20.03.2026"}};
    return ref;
  }

  std::string CaseField(int n, int row = 0) {
    std::string text;
    // Must succeed for fields past the sheet's last one too: 64, 65 and 75 are asked for below and
    // come back empty.
    EXPECT_TRUE(OlderSickLeaveCasePrintField(cases.get(), row, "R" + std::to_string(n), text));
    return text;
  }

  // Declared before the cases, so that even without TearDown it would be destroyed after them.
  std::unique_ptr<OlderNoticeList> notices;
  std::unique_ptr<OlderCaseList> cases;
  // Keyed by address. A new case may land where a removed one was, so a test that clears the cases
  // clears this map as well, or old texts could answer for the new case.
  std::map<const OlderCase*, std::map<int, std::string>> items;
};

using OlderCasePrint = OlderPrintTest;

// Every field of an older sickness, each where the sheet puts it, with the
// older labels of 10, 11, 12 and 33 and nothing past field 63.
TEST_F(OlderCasePrint, TheSixtyThreeFieldsOfASickness) {
  // Only a start notice belongs to this case, so the fields of the duration and the end (3, 4, 11,
  // 12) show their labels with no value.
  AddCase(0);
  // Field 38 joins two supplied items, 3 hours worked and a shift of 8. Fields 35, 36 and 37 are
  // supplied dates as well, while most others come from the start notice. Field 40 takes its
  // ending "karanténa" from the remark that field 42 prints whole. Field 49 is a single space:
  // street and number are both empty, but the space between them stays.
  const std::map<int, std::string> expected = {
      {1, "e-neschopenka id: 7"},
      {2, "Vznik (101): 04.03.2026"},
      {3, "Trvání: "},
      {4, "Ukončení: "},
      {5, "Druh činnosti: (1 - Zaměstnanec) ..."},
      {6, "Jméno a příjmení: Jan Novák"},
      {7, "Datum narození: 01.02.1980"},
      {8, "Rodné číslo: 8002011234"},
      {9, "Číslo rozhodnutí: 123456789012345678"},
      {10, "Datum vzniku DPN: 02.03.2026"},
      {11, "Datum ukončení DPN: "},
      {12, "Trvání DPN potvrzeno ke dni: "},
      {13, "Jméno a příjmení: MUDr. Dobrá"},
      {14, "Název PZS: Poliklinika"},
      {15, "Adresa: Lékařská 12/3"},
      {16, "Brno"},
      {17, "60200"},
      {18, "CZ"},
      {19, "Pracovní úraz: 1"},
      {20, "Úraz zaviněný jinou osobou: 0"},
      {21, "Požití alkoholu nebo zneužití omamných nebo psychotropních látek: 0"},
      {22, "Místo pobytu(1) v době DPN: "},
      {23, "Krátká 7"},
      {24, "Praha"},
      {25, "11000"},
      {26, "CZ"},
      {27, "Dodatek pobytu (1): u sousedů"},
      {28, "Povolené vycházky ode dne: 03.03.2026"},
      {29, "Povolené vycházky do dne: 10.03.2026"},
      {30, "Interval vycházek(1): 08:00-10:30"},
      {31, "Interval vycházek(2): "},
      {32, "Interval vycházek(3): "},
      {33, "Upřesnění neschopnosti"},
      {34, "Vycházky(1)"},
      {35, "Datum odeslání NEMPRI: 05.03.2026"},
      {36, "Datum odeslání ukončení:20.03.2026"},
      {37, "Datum poslední den v práci: 01.03.2026"},
      {38, "a odpracoval/a hod: 3 (délka směny 8 hod)"},
      {39, ""},
      {40, "Výpis e-neschopenky zaměstnance - Nemocenská - karanténa"},
      {41, "Notifikace(ID): Datum stažení "},
      {42, "karanténa nařízena"},
      {43, "Id případu: CSSZ-77"},
      {44, ""},
      {45, "Od: 02.03.2026"},
      {46, ""},
      {47, ""},
      {48, "Místo pobytu(2) v době DPN: "},
      {49, " "},
      {53, "Dodatek pobytu(2): "},
      {54, ""},
      {56, ""},
      {59, ""},
      {60, ""},
      {61, ""},
      {62, ""},
      {63, "Jiný úraz:A"},
      {64, ""},
      {65, ""},
      {75, ""},
  };
  for (const auto& [field, text] : expected) {
    SCOPED_TRACE(field);
    EXPECT_EQ(CaseField(field), text);
  }
}

// The notices of an ended, confirmed and cancelled case, and a case
// entered by hand.
TEST_F(OlderCasePrint, TheNoticesOfTheCase) {
  OlderCase& c = AddCase(0);
  OlderNotice& duration = AddNotice(2, 0, 7, "102");
  // The duration's second date is the day the sickness is confirmed to, printed in field 12; its
  // notice date goes to field 3.
  duration.SetSecondDate(PackedDate(15, 3, 2026));
  // The case keeps bare pointers to its notices; the notice list holds the notices themselves.
  c.durations.push_back(&duration);
  OlderNotice& end = AddNotice(3, 0, 7, "103");
  // This is the end day of field 11. Field 4 prints the end notice's own date, 04.03.2026, as
  // AddNotice set it.
  Put(end, 11550, "20.3.2026");
  c.end = &end;
  OlderNotice& storno = AddNotice(6, 0, 7, "104");
  c.cancellation = &storno;
  // Date and time of the cancellation, which field 62 prints in brackets.
  items[&c][11823] = "21.03.2026 10:15:00";
  // The issue date of the employer's end report, as the end notice holds it.
  items[&c].erase(11553);
  // With the supplied 20.03.2026 erased, field 36 can show 22.03.2026 only by reading this record
  // field.
  end.Fields().set(dpn::END_REPORT_DATE, core::PackDate(22, 3, 2026));
  // The part a case answers the day of a manual entry from: its end.
  Put(end, 11737, "2.3.2026");
  // The manual entry switches two fields at once: 39 gets its note, and 41 loses the download
  // heading that the case without an end shows.
  const struct {
    int field;
    std::string expected;
  } rows[] = {
      {3, "Trvání (102): 04.03.2026"},
      {4, "Ukončení (103): 04.03.2026"},
      {11, "Datum ukončení DPN: 20.03.2026"},
      {12, "Trvání DPN potvrzeno ke dni: 15.03.2026"},
      {36, "Datum odeslání ukončení:22.03.2026"},
      {39, "-- ručně zadaná neschopenka --"},
      {41, ""},
      {62, "Neschopenka byla stornována (21.03.2026 10:15:00)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.field);
    EXPECT_EQ(CaseField(r.field), r.expected);
  }
  // A cancellation taken back prints no cancellation.
  storno.SetCancelled(true);
  // The case still points to the cancellation and its time is still supplied; the flag on the
  // notice alone empties the field.
  EXPECT_EQ(CaseField(62), "");
}

// The other benefit kinds print the sickness form of their fields, leave
// the injury fields and the confirmed duration empty, and show no decision
// number for maternity, its compensation and paternity.
TEST_F(OlderCasePrint, OtherBenefitKindsPrintTheSicknessForm) {
  // The rows pair fields that stay with fields that go. Benefit 2 keeps stay, outings and "Jiný
  // úraz:A" but drops 12 and 19 to 21 entirely, labels included. The decision number is in every
  // start notice, so "---" for 3, 4 and 5 comes from the benefit kind, not from a missing value.
  const struct {
    int benefit;
    int field;
    std::string expected;
  } rows[] = {
      {2, 4, "Ukončení: "},
      {2, 2, "Vznik (101): 04.03.2026"},
      {2, 12, ""},
      {2, 19, ""},
      {2, 20, ""},
      {2, 21, ""},
      {2, 22, "Místo pobytu(1) v době DPN: "},
      {2, 23, "Krátká 7"},
      {2, 28, "Povolené vycházky ode dne: 03.03.2026"},
      {2, 35, "Datum odeslání NEMPRI: 05.03.2026"},
      {2, 40, "Výpis e-neschopenky zaměstnance - Ošetřovné - karanténa"},
      {2, 46, ""},
      {2, 48, "Místo pobytu(2) v době DPN: "},
      {2, 63, "Jiný úraz:A"},
      {2, 9, "Číslo rozhodnutí: 123456789012345678"},
      {3, 9, "Číslo rozhodnutí: ---"},
      {4, 9, "Číslo rozhodnutí: ---"},
      {5, 9, "Číslo rozhodnutí: ---"},
      {5, 48, "Místo pobytu(2) v době DPN: "},
      {6, 9, "Číslo rozhodnutí: 123456789012345678"},
      {6, 23, "Krátká 7"},
      {3, 19, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.benefit) + "/" + std::to_string(r.field));
    // Each row starts from an empty case list, so its case is row 0 with number 7. The notices of
    // earlier rows stay in their list, which does no harm, as a field is read through the case's
    // own start.
    cases->Clear();
    items.clear();
    AddCase(r.benefit);
    EXPECT_EQ(CaseField(r.field), r.expected);
  }
}

// The sheets of the chosen older cases over the older template: 63 fields,
// the report parameters with the padded IČO, the page picture of the end
// notice's form named (and left out while it is missing).
TEST_F(OlderCasePrint, SheetsOfTheChosenCases) {
  // The three cases get the numbers 7, 8 and 9, by which the pages are told apart below.
  AddCase(0);
  AddCase(2);
  AddCase(0);
  const int chosen = cases->CreateEmptyIndexList();
  cases->AddToIndexList(cases->Items(0), chosen);
  cases->AddToIndexList(cases->Items(1), chosen);
  // Makes the first two cases the current choice; without this step the filled index list would
  // not be the one in force.
  cases->NastavAktualIndexOL(chosen);
  std::vector<std::string> parameters;
  const auto pages = testsupport::CapturePreviewPages([&] {
    PrintOlderSickLeaveCases(cases.get());
    // A failure here leaves only the lambda. The parameters then stay empty, and the size check
    // after the capture ends the test.
    ASSERT_NE(SickLeaveCasePrintJob(), nullptr);
    parameters = SickLeaveCasePrintJob()->Report().Parametry;
  });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages[0], "e-neschopenka id: 7"));
  EXPECT_TRUE(PageHas(pages[0], "Interval vycházek(1): 08:00-10:30"));
  EXPECT_TRUE(PageHas(pages[1], "e-neschopenka id: 8"));
  // The third case is in the list but not in the choice, so its number may appear on no page.
  EXPECT_FALSE(testing::AnyPageHas(pages, "e-neschopenka id: 9"));
  // Checked before the index 7 below, which a shorter vector would not have.
  ASSERT_EQ(parameters.size(), 11u);
  EXPECT_EQ(parameters[7], "IČ: 00001234");
  EXPECT_TRUE(PageHas(pages[0], "IČ: 00001234"));

  // The template is read as raw bytes and searched for field names: R63 must be there and R64 must
  // not, which ties the sheet's layout to the number of fields the code fills.
  std::ifstream in(PrintTemplateFolder() + "SestNesch.pts", std::ios::binary);
  ASSERT_TRUE(in) << PrintTemplateFolder();
  std::ostringstream raw;
  raw << in.rdbuf();
  const std::string layout = raw.str();
  EXPECT_NE(layout.find("R63"), std::string::npos);
  EXPECT_EQ(layout.find("R64"), std::string::npos);
  EXPECT_NE(layout.find("HZUPN.jpg"), std::string::npos);
  // The older cases use SestNesch.pts, and no second template under the 2025 name may lie beside
  // it.
  EXPECT_FALSE(std::filesystem::exists(PrintTemplateFolder() + "SestNesch25.pts"));
}

// Takes the print's output through a host of its own instead of the preview pages, writes it as a
// PDF and lets two outside programs read it: one checks the file's structure, the other gets the
// text back out.
TEST_F(OlderCasePrint, ThePdfOfASheetReadsBack) {
  AddCase(0);
  struct PdfHost : reportengine::TTakingReportHost {
    std::string pdf;
    int pages = 0;
    void Take(reportengine::TPreviewRequest& r) override {
      // A request without output is passed over. The page count then stays 0 and the check for one
      // page fails, rather than a null output being used.
      if (!r.output) return;
      pages = r.output->PageCount();
      (void)r.output->WritePdf(pdf);
    }
  } host;
  {
    // The host is in force only inside this block. It is declared outside, so its page count and
    // PDF bytes can still be read afterwards.
    reportengine::ScopedReportHost scope(&host);
    PrintOlderSickLeaveCases(cases.get());
  }
  ASSERT_EQ(host.pages, 1);
  const std::string pdf = ::testing::TempDir() + "older_case_sheet.pdf";
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before qpdf opens it.
  std::ofstream(pdf, std::ios::binary) << host.pdf;
  // qpdf ends with a non-zero code for warnings as well as errors, so the file has to pass without
  // either.
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  // The last argument sends the text to standard output, and -layout keeps a label and its value
  // on one line. Finding "Jiný úraz:A" also shows that accented letters can be read back from the
  // PDF as characters.
  const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.exit_code, 0) << text.output;
  for (const char* expected : {"e-neschopenka id: 7", "00001234", "Datum vzniku DPN: 02.03.2026", "Jiný úraz:A"})
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
}

using OlderEndNoticePrint = OlderPrintTest;

// The older end notice by its own items: who reports decides the section;
// the person comes from the notice itself; six of nine periods worked.
TEST_F(OlderEndNoticePrint, TheReportingSectionIsFilled) {
  // Both rounds use the same data and differ only in item 11551, so whatever moves between the
  // sections moves because of who reports.
  for (const bool employer : {true, false}) {
    SCOPED_TRACE(employer);
    cases->Clear();
    items.clear();
    OlderCase& c = AddCase(0);
    OlderNotice& end = AddNotice(3, 0, 7, "103");
    // The title is put into the notice, not into items, so field 4 has to come from the end
    // notice.
    Put(end, 11555, "Ing.");
    c.end = &end;
    std::map<int, std::string>& own = items[&c];
    // "A" marks the employer in field 2, "N" the insured person in field 3.
    own[11551] = employer ? "A" : "N";
    own[11553] = "20.03.2026";
    own[11556] = "A";
    own[11557] = "Nemocnice";
    own[11558] = "23.03.2026";
    own[11559] = "4";
    own[11560] = "8";
    own[11585] = "Bez datové schránky";
    // Starts are stored from code 11561 and ends from 11573. The form has room for six of each, so
    // k = 5 is the last pair printed: 07.03.2026 and 08.03.2026, in fields 23 and 29 for the
    // employer or 36 and 42 for the insured.
    for (int k = 0; k < 9; ++k) {
      own[11561 + k] = "0" + std::to_string(2 + k) + ".03.2026";
      own[11573 + k] = "0" + std::to_string(3 + k) + ".03.2026";
    }
    // These fields are the same for both reporters, apart from the mark in 2 or 3.
    std::map<int, std::string> expected = {
        {1, ""}, {2, employer ? "X" : ""}, {3, employer ? "" : "X"}, {4, "Ing."}, {5, "Jan"}, {6, "Novák"},
        {7, "01.02.1980"}, {8, "8002011234"}, {9, kDecision}, {43, ""},
    };
    // The employer's section runs from 10 to 29: starts of the periods in 18 to 23, ends in 24 to
    // 29. Field 11 is the "yes" of item 11556, so 12 stays empty.
    const std::map<int, std::string> employer_fields = {
        {10, "23.03.2026"}, {11, "X"}, {12, ""}, {13, "Nemocnice"}, {14, "4"}, {15, "8"},
        {16, "Bez datové schránky"}, {17, "20.03.2026"}, {18, "02.03.2026"}, {23, "07.03.2026"},
        {24, "03.03.2026"}, {29, "08.03.2026"},
    };
    // The insured person's section has only the date of the report and the periods. Item 11558
    // goes to field 30 here and to field 10 for the employer.
    const std::map<int, std::string> insured_fields = {
        {30, "23.03.2026"}, {31, "02.03.2026"}, {36, "07.03.2026"}, {37, "03.03.2026"}, {42, "08.03.2026"},
    };
    // Fields of the section not in use are expected empty, not left out, so a value printed in
    // both sections fails.
    for (const auto& [field, text] : employer_fields) expected[field] = employer ? text : "";
    for (const auto& [field, text] : insured_fields) expected[field] = employer ? "" : text;
    for (const auto& [field, text] : expected) {
      SCOPED_TRACE(field);
      std::string got;
      EXPECT_TRUE(OlderHuPrintFieldValue(cases.get(), 0, "R" + std::to_string(field), got));
      EXPECT_EQ(got, text);
    }
  }
}

// The same report kept in the older end notice itself, as the end tab
// stores it: the print reads it from the record, through the notice file.
TEST_F(OlderEndNoticePrint, TheStoredReportOfTheEndIsPrinted) {
  struct Row {
    bool employer;
    std::map<int, std::string> fields;
  };
  const Row rows[] = {
      {true,
       {{2, "X"}, {3, ""}, {4, "Ing."}, {10, "23.03.2026"}, {11, "X"}, {12, ""}, {13, "Nemocnice"}, {14, "4"},
        {15, "8"}, {16, "Bez datové schránky"}, {17, "20.03.2026"}, {18, "02.03.2026"}, {23, "07.03.2026"},
        {24, "03.03.2026"}, {29, "08.03.2026"}, {30, ""}}},
      {false, {{2, ""}, {3, "X"}, {10, ""}, {13, ""}, {30, "23.03.2026"}, {31, "02.03.2026"}, {42, "08.03.2026"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.employer);
    cases->Clear();
    items.clear();
    OlderCase& c = AddCase(0);
    OlderNotice& end = AddNotice(3, 0, 7, "103");
    Put(end, 11555, "Ing.");
    Put(end, 11551, row.employer ? "A" : "N");
    Put(end, 11553, "20.03.2026");
    Put(end, 11556, "A");
    Put(end, 11557, "Nemocnice");
    Put(end, 11558, "23.03.2026");
    Put(end, 11559, "4");
    Put(end, 11560, "8");
    Put(end, 11585, "Bez datové schránky");
    // Pads to two digits. The last start is day 10 and the last two ends are 10 and 11, which must
    // not get a zero in front.
    const auto day = [](int d) { return (d < 10 ? "0" : "") + std::to_string(d) + ".03.2026"; };
    for (int k = 0; k < 9; ++k) {
      Put(end, 11561 + k, day(2 + k));
      Put(end, 11573 + k, day(3 + k));
    }
    // The notice goes through its file form and back, so an item that isn't stored in the record
    // would be lost here and missing in print. The case points at this local copy, which lives for
    // one round of the loop; all fields are read within it.
    OlderNotice stored = dpn::test::to_image(dpn::test::to_file(end));
    c.end = &stored;
    // AddCase supplies the same 20.03.2026 that was put in the record, so a leftover entry would
    // hide a date lost in storing.
    items[&c].erase(11553);  // the record's own
    for (const auto& [field, text] : row.fields) {
      SCOPED_TRACE(field);
      std::string got;
      EXPECT_TRUE(OlderHuPrintFieldValue(cases.get(), 0, "R" + std::to_string(field), got));
      EXPECT_EQ(got, text);
    }
  }
}

TEST_F(OlderEndNoticePrint, TheFormsOfTheChosenCases) {
  OlderCase& c = AddCase(0);
  OlderNotice& end = AddNotice(3, 0, 7, "103");
  c.end = &end;
  // Only the reporter and the date of the report are supplied. The decision number the page must
  // show comes from the notices.
  items[&c][11551] = "A";
  items[&c][11558] = "23.03.2026";
  std::vector<std::string> parameters;
  const auto pages = testsupport::CapturePreviewPages([&] {
    PrepareOlderHuPrint(cases.get());
    ASSERT_NE(HuPrintJob(), nullptr);
    // Copied inside the capture, while the job is known to exist.
    parameters = HuPrintJob()->Report().Parametry;
  });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "23.03.2026"));
  EXPECT_TRUE(PageHas(pages[0], kDecision));
  ASSERT_EQ(parameters.size(), 5u);
  // The end form pads the company number to eight digits, as the case sheet does.
  EXPECT_EQ(parameters[3], "00001234");
  // A null list must be accepted here too.
  PrepareOlderHuPrint(nullptr);
}

class OlderNotificationPrint : public OlderPrintTest {
 protected:
  std::string Line(int n, int row = 0) {
    std::string text;
    EXPECT_TRUE(FillOlderNotificationLine(notices.get(), row, "R" + std::to_string(n), text));
    return text;
  }
};

// The lines of the older notices: the sick-leave sheet for every notice,
// the case named on line 41 and the headings left to the parameters.
TEST_F(OlderNotificationPrint, TheLinesOfTheNotices) {
  const struct {
    int kind;
    int benefit;
    int line;
    std::string expected;
  } rows[] = {
      {1, 0, 1, "Notifikace č. 101"},
      {1, 0, 2, "Informace o vzniku dočasné pracovní neschopnosti (DPN) - karanténa"},
      {1, 0, 5, "Druh činnosti: (1 - Zaměstnanec) ..."},
      {1, 0, 6, "Jméno a příjmení: Jan Novák"},
      {1, 0, 7, "Datum narození: 01.02.1980"},
      {1, 0, 8, "Rodné číslo:8002011234"},
      {1, 0, 9, "Číslo rozhodnutí: 123456789012345678"},
      {1, 0, 10, "Datum vzniku DPN: 02.03.2026"},
      {1, 0, 14, "Název PZS: Poliklinika"},
      {1, 0, 15, "Adresa: Lékařská 12/3"},
      {1, 0, 19, "Pracovní úraz:1"},
      {1, 0, 23, "Krátká 7"},
      {1, 0, 27, "Dodatek pobytu(1): u sousedů"},
      {1, 0, 30, "Interval vycházek(1): 08:00-10:30"},
      {1, 0, 35, "Datum stažení: 04.03.2026"},
      {1, 0, 36, "karanténa nařízena"},
      {1, 0, 37, "Id případu: CSSZ-77"},
      {1, 0, 39, "Od: 02.03.2026"},
      {1, 0, 41, "ID e-neschopenky 7"},
      {1, 0, 72, "Vystavil lékař"},
      {1, 0, 73, "Jiný úraz:A"},
      {1, 0, 74, ""},
      {1, 0, 75, ""},
      {1, 0, 76, ""},
      {1, 0, 77, ""},
      {1, 0, 79, ""},
      {2, 0, 2, "Informace o trvání dočasné pracovní neschopnosti (DPN) - karanténa"},
      {2, 0, 11, "Trvání DPN potvrzeno ke dni: 15.03.2026"},
      {2, 0, 23, ""},
      {3, 0, 2, "Informace o ukončení dočasné pracovní neschopnosti (DPN) - karanténa"},
      {3, 0, 11, "Datum ukončení DPN: 20.03.2026"},
      {5, 0, 2, "Informace o změně dočasné pracovní neschopnosti (DPN) - karanténa"},
      {5, 0, 12, "Změna položek: datumNeschopenOd, vychazky"},
      {6, 0, 2, "Informace o stornu dočasné pracovní neschopnosti (DPN) - karanténa"},
      // Another benefit kind still prints the sick-leave sheet.
      {1, 4, 2, "Informace o vzniku dočasné pracovní neschopnosti (DPN) - karanténa"},
      {4, 0, 1, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.kind) + "/" + std::to_string(r.benefit) + "/" + std::to_string(r.line));
    // Leaves a single notice in the list, so row 0 is always the one made for this row. No case
    // points at the removed ones in this test.
    notices->Clear();
    OlderNotice& n = AddNotice(r.kind, r.benefit, 7, r.kind == 1 ? "101" : "10" + std::to_string(r.kind));
    if (r.kind == 2) n.SetSecondDate(PackedDate(15, 3, 2026));
    if (r.kind == 3) Put(n, 11550, "20.3.2026");
    if (r.kind == 5) n.Fields().set(dpn::CHANGED_ATTRIBUTES, static_cast<std::uint8_t>(9));
    EXPECT_EQ(Line(r.line), r.expected);
  }
}

// No index list is made here, and both notices are printed, one page each in list order.
TEST_F(OlderNotificationPrint, SheetsWithTheHeadingsAsParameters) {
  AddNotice(1, 0, 7, "101");
  AddNotice(3, 0, 8, "205");
  std::vector<std::string> parameters;
  const auto pages = testsupport::CapturePreviewPages([&] {
    PrintOlderNotifications(notices.get());
    ASSERT_NE(NotificationPrintJob(), nullptr);
    parameters = NotificationPrintJob()->Report().Parametry;
  });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages[0], "Notifikace č. 101"));
  EXPECT_TRUE(PageHas(pages[0], "ID e-neschopenky 7"));
  EXPECT_TRUE(PageHas(pages[1], "Notifikace č. 205"));
  EXPECT_TRUE(PageHas(pages[1], "IČ: 0000001234 VS: 9876543210"));
  // Eight headings, which follow the first two parameters: 2 + 8 makes the ten checked below.
  const std::vector<std::string> headings = {
      "Zaměstnavatel",
      "Zaměstnanec",
      "Rozhodnutí o dočasné pracovní neschopnosti",
      "Sdělujeme Vám níže uvedené údaje o dočasné pracovní neschopnosti Vašeho zaměstnance.",
      "Ošetřující lékař:",
      "Výpis e-neschopenky zaměstnance",
      "Notifikace(ID): Datum a čas stažení",
      "Poznámka:"};
  // Must hold before the comparison, since begin() + 2 on a shorter vector would run past its end.
  ASSERT_EQ(parameters.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(parameters.begin() + 2, parameters.end()), headings);
  // Shows that a heading reaches the page, not just the parameter list.
  EXPECT_TRUE(PageHas(pages[0], "Výpis e-neschopenky zaměstnance"));
  EXPECT_TRUE(std::filesystem::exists(PrintTemplateFolder() + "SestNotif.pts"));
  PrintOlderNotifications(nullptr);
}

}  // namespace
}  // namespace pel::sickleave::prints
