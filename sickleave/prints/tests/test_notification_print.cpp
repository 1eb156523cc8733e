// The sheets of chosen notifications: which sheet a notice gets, the lines
// of the sick-leave notices and of the answers about the other benefits,
// and the company's lines.
#include <gtest/gtest.h>

#include "reportengine/run/TSestava.h"
#include "sickleave/prints/NotificationPrint.h"
#include "sickleave/prints/tests/print_fixture.h"
#include "sickleave/records/Dpn25Record.h"

namespace pel::sickleave::prints {
namespace {

using testsupport::PageHas;

// Puts a reader of notice items in front of DefaultNoticeItem, so a test can give one notice the
// text of an item code without storing it in the record. Line then asks for a printed line of any
// record in the list, and the texts placed in notice_items show up in what it returns.
class NotificationSheetPrint : public testing::SickLeavePrintTest {
 protected:
  // The base goes first. The reader captures the fixture and looks into notice_items at the time
  // of the call, so a test may fill the map after SetUp has run.
  void SetUp() override {
    SickLeavePrintTest::SetUp();
    (void)SetNoticeItemReader([this](const Notice& n, int code, std::string& text) {
      // Looked up by the notice's address, then by the code. A miss at either step falls through
      // to the default, while an entry with an empty text still counts as found.
      if (const auto own = notice_items.find(&n); own != notice_items.end())
        if (const auto it = own->second.find(code); it != own->second.end()) {
          text = it->second;
          return true;
        }
      return DefaultNoticeItem(n, code, text);
    });
  }
  void TearDown() override {
    // The print job goes before the base fixture is torn down, so that no job is left over for the
    // next test.
    FreeNotificationPrint();
    SickLeavePrintTest::TearDown();
  }
  // A notice of the list, the doctor in "Lékařská" with its numbers.
  Notice& Received(int kind, int benefit, const char* house = "12", const char* orientation = "3a") {
    Notice& n = AddNotice("123456789012345678", kind, benefit, 1);
    n.Fields().set(sickleave::dpn25doctor::DOCTOR_STREET, testing::Cp1250("Lékařská"));
    n.Fields().set(sickleave::dpn25doctor::DOCTOR_HOUSE, house);
    n.Fields().set(sickleave::dpn25doctor::DOCTOR_ORIENTATION, orientation);
    if (benefit == 0 && kind != 2 && kind != 3)
      n.Fields().set(sickleave::dpn25::STAY_1_STREET, testing::Cp1250("Krátká"));
    return n;
  }
  std::string Line(int line, int record = 0) {
    std::string text;
    // The call has to succeed even for a line with nothing to print; an empty line is told by its
    // text, not by the result.
    EXPECT_TRUE(FillNotificationLine(notices.get(), record, "R" + std::to_string(line), text));
    return text;
  }
  std::map<const Notice*, std::map<int, std::string>> notice_items;
};

// Kind and benefit choose the sheet's code, and 0 stands for no sheet. A replaced kind takes the
// place of the notice's own: 5 replacing 1 gives code 1 as a correction, and 2 replacing 3 under
// benefit 6 gives 25, as 3/6 does. A change replacing a change stays a plain 4, and a cancellation
// stays 5 whatever it replaces in these rows.
TEST_F(NotificationSheetPrint, TypeCodesOfTheNotices) {
  struct Row {
    int kind, benefit, replaced, code;
    bool correction;
  } rows[] = {
      {1, 0, 0, 1, false},  {2, 0, 0, 2, false},  {3, 0, 0, 3, false},  {5, 0, 0, 4, false},
      {6, 0, 0, 5, false},  {7, 0, 0, 0, false},  {4, 0, 0, 0, false},  {5, 0, 1, 1, true},
      {5, 0, 5, 4, false},  {3, 0, 3, 3, true},   {6, 0, 1, 5, false},  {1, 2, 0, 22, false},
      {2, 2, 0, 27, false}, {3, 2, 0, 23, false}, {5, 2, 0, 26, false}, {6, 2, 0, 28, false},
      {7, 2, 0, 28, false}, {4, 2, 0, 0, false},  {1, 3, 0, 20, false}, {4, 3, 0, 20, false},
      {2, 5, 0, 21, false}, {1, 6, 0, 24, false}, {3, 6, 0, 25, false}, {6, 6, 0, 29, false},
      {1, 4, 0, 0, false},  {1, 1, 0, 0, false},  {2, 6, 3, 25, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.kind) + "/" + std::to_string(r.benefit) + "/" + std::to_string(r.replaced));
    Notice n;
    n.SetKind(static_cast<std::uint8_t>(r.kind));
    n.SetBenefitKind(static_cast<std::uint8_t>(r.benefit));
    n.Fields().set(sickleave::dpn25::REPLACED_KIND, static_cast<std::uint8_t>(r.replaced));
    // Starts as the opposite of the expected value, so a call that leaves the flag untouched
    // fails.
    bool correction = !r.correction;
    EXPECT_EQ(NotificationTypeCode(n, correction), r.code);
    EXPECT_EQ(correction, r.correction);
  }
  // The names count from 1, and a number past the sixth gives an empty text.
  EXPECT_EQ(ChangedItemName(1), "datumNeschopenOd");
  EXPECT_EQ(ChangedItemName(6), "upresneniNeschopnosti");
  EXPECT_EQ(ChangedItemName(7), "");
  EXPECT_EQ(CaseStateText("ukc"), "ukončené");
  EXPECT_EQ(CaseStateText("RZP"), "rozpracované");
  EXPECT_EQ(CaseStateText("XYZ"), "");
}

// The sheet of a sick-leave notice, and what a duration leaves out.
TEST_F(NotificationSheetPrint, LinesOfSickLeaveNotices) {
  // Records are numbered in the order they are added: 0 the change, 1 the correction of a start, 2
  // the duration, 3 the start whose doctor has no house number.
  Notice& change = Received(5, 0);
  change.Fields().set(sickleave::dpn25::CHANGED_ATTRIBUTES, static_cast<std::uint8_t>(9));
  change.SetRemark(testing::Cp1250("karanténa nařízena"));
  Notice& correction = Received(5, 0);
  correction.Fields().set(sickleave::dpn25::REPLACED_KIND, static_cast<std::uint8_t>(1));
  Received(2, 0);
  Received(1, 0, "", "3a");
  struct Row {
    int record, line;
    std::string expected;
  } rows[] = {
      {0, 1, "Notifikace č. 105"},
      {0, 2, "Informace o změně dočasné pracovní neschopnosti (DPN) - karanténa"},
      {0, 6, "Jméno a příjmení: Jan Novák"},
      {0, 9, "Číslo rozhodnutí: 123456789012345678"},
      {0, 12, "Změna položek: datumNeschopenOd, vychazky"},
      {0, 15, "Adresa: Lékařská 12/3a"},
      {0, 19, "Pracovní úraz:0"},
      {0, 23, "Krátká "},
      {0, 36, "karanténa nařízena"},
      {0, 74, "Zaměstnavatel"},
      {0, 78, ""},
      {1, 2, "Informace o vzniku dočasné pracovní neschopnosti (DPN)"},
      {1, 12, ""},
      {2, 2, "Informace o trvání dočasné pracovní neschopnosti (DPN)"},
      {2, 15, "Adresa: Lékařská 12/3a"},
      {2, 19, ""},
      {2, 22, ""},
      {2, 23, ""},
      {2, 28, ""},
      {2, 30, ""},
      {2, 34, ""},
      {2, 39, ""},
      {2, 33, "Upřesnění neschopnosti"},
      {3, 15, "Adresa: Lékařská 3a"},
      {3, 97, ""},
      {3, 98, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.record) + " R" + std::to_string(r.line));
    EXPECT_EQ(Line(r.line, r.record), r.expected);
  }
  // The change's note names an isolation.
  change.SetRemark(testing::Cp1250("Izolace"));
  // The line is worked out anew from the notice on each call, so the new remark shows at once. The
  // capital letter in the remark doesn't prevent the match.
  EXPECT_EQ(Line(2), "Informace o změně dočasné pracovní neschopnosti (DPN) - izolace");
}

// The sheets of the answers about other benefits.
TEST_F(NotificationSheetPrint, LinesOfBenefitAnswers) {
  Notice& paper_dlo = Received(6, 6);
  notice_items[&paper_dlo] = {{12723, "31.03.2026"}, {12722, "01.03.2026"}, {12312, "ukc"}, {12310, "02.03.2026"}};
  Notice& birth = Received(1, 3);
  notice_items[&birth] = {{12447, "00.00.0000"}, {12448, "10.04.2026"}, {12308, "ID-1"}};
  Notice& vpm = Received(1, 4);
  notice_items[&vpm] = {{12308, "ID-2"}};
  Notice& handed = Received(5, 2);
  notice_items[&handed] = {{12457, "MUDr. Jiná"}, {12456, "PZS Jih"}, {12458, "Dlouhá"}, {12459, "5"}};
  handed.SetDecisionNumber("12345678901234567N");
  struct Row {
    int record, line;
    std::string expected;
  } rows[] = {
      {0, 2, "Informace dávce NP - Papír. DLO (dluhodobé OČR) - ukončené"},
      {0, 10, "Datum vystaveni : 02.03.2026"},
      {0, 37, "Datum DLO Od: 01.03.2026"},
      {0, 38, "Datum podání: 02.03.2026"},
      {0, 88, "Datum DLO Do: 31.03.2026"},
      {0, 96, ""},
      {1, 2, "Informace o dávce NP - PPM (mateřská)"},
      {1, 37, "Datum očekávaného porodu: 10.04.2026"},
      {1, 96, "Identifikátor podání : ID-1"},
      {1, 77, "Sdělujeme Vám níže uvedené údaje k dávce nemocenského pojištění Vašeho zaměstnance."},
      {2, 1, ""},
      {2, 96, ""},
      {3, 2, "Informace o dávce NP - Hlášení lékaře - OSE (OČR)"},
      {3, 89, "Jméno a příjmení: MUDr. Jiná"},
      {3, 91, "Adresa: Dlouhá 5"},
      {3, 95, "Předal lékař"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.record) + " R" + std::to_string(r.line));
    EXPECT_EQ(Line(r.line, r.record), r.expected);
  }
  // The pregnancy compensation's sheet is empty.
  for (int line = 1; line <= 97; ++line) EXPECT_EQ(Line(line, 2), "") << line;
}

// One sheet a notice of the list's chosen ones, with the company's
// address lines as the report's parameters.
TEST_F(NotificationSheetPrint, SheetsOfTheChosenNotices) {
  Received(1, 0);
  Received(3, 0);
  Received(1, 4);
  // The print follows the list's current index list, so the choice must be made current before
  // printing. Two of the three notices are added, hence two pages.
  const int chosen = notices->CreateEmptyIndexList();
  notices->AddToIndexList(notices->Items(0), chosen);
  notices->AddToIndexList(notices->Items(1), chosen);
  notices->NastavAktualIndexOL(chosen);
  std::vector<std::string> parameters;
  const auto pages = testsupport::CapturePreviewPages([&] {
    PrintNotifications(notices.get());
    // Copied out while the job exists, since FreeNotificationPrint below drops it.
    parameters = NotificationPrintJob()->Report().Parametry;
  });
  // Stops the test here if a page is missing, as pages[1] is read next.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages[0], "Informace o vzniku dočasné pracovní neschopnosti (DPN)"));
  EXPECT_TRUE(PageHas(pages[1], "Informace o ukončení dočasné pracovní neschopnosti (DPN)"));
  // The company number 1234 is padded to ten digits on this sheet.
  EXPECT_TRUE(PageHas(pages[1], "IČ: 0000001234 VS: 9876543210"));
  EXPECT_TRUE(PageHas(pages[1], "Zkušební firma s.r.o."));
  EXPECT_EQ(parameters.size(), 2u);
  // A null list must be accepted, and after the release no job may remain.
  PrintNotifications(nullptr);
  FreeNotificationPrint();
  EXPECT_EQ(NotificationPrintJob(), nullptr);
}

}  // namespace
}  // namespace pel::sickleave::prints
