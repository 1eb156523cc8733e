/*
 * Checks the rules a case must meet before it is saved, and the queuing of automatic registrations
 * into the request list. The first test runs a table of inputs through TestJeVseVyplneno, which
 * answers with a bool and a Czech message, and through TestCisloRozhodnuti for the number alone.
 * The second follows a row from its automatic state to a line in the list file and to its new
 * state in the table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "clients/registered/RegistrationChecks.h"
#include "samples/TempDir.h"

namespace pel::clients::registered {
namespace {

// Builds a table in memory whose rows hold a decision number and nothing else, which is enough for
// the duplicate check.
RegisteredTable TableOf(std::initializer_list<const char*> numbers) {
  RegisteredTable table("");
  for (const char* n : numbers) {
    RegisteredRow row;
    row.Set(kCisloRozhodnuti, n);
    table.rows().push_back(row);
  }
  return table;
}

TEST(RegisteredCaseChecks, CaseFieldsAreCheckedBeforeSaving) {
  const RegisteredTable table = TableOf({"1111111N", "2222222M"});
  const std::string length = "Chybná délka čísla rozhodnutí - může být 8 nebo 18 znaků.";
  const std::string letter = "Chybná hodnota čísla rozhodnutí - poslední písmeno může být jen M,T,N,L,Z.";
  const std::string taken = "Chybná hodnota čísla rozhodnutí - stejné už je v databázi registrováno.";
  const std::string birth = "Chyba, neplatné rodné číslo pojištěnce.";
  const std::string missing = "Chyba, doplňte si prosím povinné údaje.";
  // The fields stand in the order number, first name, surname, birth date, birth number. own_row
  // is the index of the row being edited, which may keep its own number; -1 excludes no row, so
  // 1111111n is refused as taken even though its letter differs in case.
  const struct {
    const char* what;
    CaseFields fields;
    int own_row;
    std::string message;  // empty: accepted
  } cases[] = {
      {"no number", {"  ", "", "", "", ""}, -1, "Chyba, doplňte si prosím údaj číslo rozhodnutí."},
      {"nine characters", {"12345678N", "", "", "", "1904021234"}, -1, length},
      {"eighteen characters", {"12345678901234567N", "", "", "", "1904021234"}, -1, ""},
      {"a lower-case z needs no person", {"1234567z", "", "", "", ""}, -1, ""},
      {"another letter", {"1234567X", "", "", "", "1904021234"}, -1, letter},
      {"a number another row holds", {"1111111n", "", "", "", "1904021234"}, -1, taken},
      {"the row's own number", {"1111111N", "", "", "", "1904021234"}, 0, ""},
      {"a birth number with a slash", {"3333333N", "", "", "", "190402/1234"}, -1, ""},
      {"a birth number of eight digits", {"3333333N", "", "", "", "19040212"}, -1, birth},
      {"a birth number with a letter", {"3333333N", "", "", "", "19040212x4"}, -1, birth},
      {"surname and birth date", {"3333333N", "", "Nov\xE1k", "02.04.2019", ""}, -1, ""},
      {"surname without a date", {"3333333N", "", "Nov\xE1k", ".  .", ""}, -1, missing},
      {"date without a surname", {"3333333N", "", " ", "02.04.2019", ""}, -1, missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from a leftover text proves that an accepted case clears the message as well.
    std::string message = "stale";
    EXPECT_EQ(TestJeVseVyplneno(table, c.fields, c.own_row, message), c.message.empty());
    EXPECT_EQ(message, c.message);
  }
  std::string message;
  char last = 0;
  // The surrounding blanks are not counted, so ten characters pass as a number of eight, and the
  // letter comes back in upper case.
  EXPECT_TRUE(TestCisloRozhodnuti(table, " 4444444t ", -1, message, last));
  EXPECT_EQ(last, 'T');
}

TEST(RegisteredCaseChecks, AutomaticRegistrationsAreQueuedWithTheirRowData) {
  samples::TempDir dir;
  const std::string path = dir.path() + "/RN.CSV";
  RegisteredTable table("");
  RegisteredRow automatic;
  automatic.Set(kCisloRozhodnuti, "1234567N");
  automatic.Set(kPojPrijmeni, "Nov\xE1k");
  automatic.Set(kPojDatumNar, "2019-04-02");
  automatic.Set(kOsCis, "42");
  automatic.Set(kZamPrijmeni, "Nov\xE1kov\xE1");
  automatic.Set(kStav, kStateAutomatic);
  RegisteredRow registered = automatic;
  registered.Set(kCisloRozhodnuti, "7654321N");
  registered.Set(kStav, kStateRegistered);
  table.rows() = {automatic, registered};
  // One of the two rows is in the automatic state, so one is queued. The line gets the date as
  // 02.04.2019 from the stored 2019-04-02, and OSE from the letter N, as the row has no benefit
  // code.
  EXPECT_EQ(QueueAutomaticRegistrations(table, path), 1);
  EXPECT_EQ(table.rows()[0][kStav], kStateRegistrationSent);
  EXPECT_EQ(table.rows()[1][kStav], kStateRegistered);
  EXPECT_TRUE(table.changed());
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "1234567N;;Nov\xE1k;02.04.2019;;OSE;42;Nov\xE1kov\xE1;;A\r\n");
  // The form's line carries the person only, and no date for an empty edit.
  EXPECT_EQ(RegistrationLineText(FormRequestLine({"1234567L", "Jan", "Nov\xE1k", ".  .", "1904021234"}, true)),
            "1234567L;Jan;Nov\xE1k;02.04.2019;1904021234;DLO;;;;N");
}

}  // namespace
}  // namespace pel::clients::registered
