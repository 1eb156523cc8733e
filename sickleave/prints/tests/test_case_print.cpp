// The sheet of a sick-leave case: the fields of each benefit kind, the
// doctor's address, the hours of the last day worked, the program's own
// decision numbers, a field that fails on the way, and the sheets of the
// chosen cases with the company's lines.
#include <gtest/gtest.h>

#include "reportengine/run/TSestava.h"
#include "sickleave/prints/CasePrint.h"
#include "sickleave/prints/tests/print_fixture.h"
#include "sickleave/records/Dpn25Record.h"

namespace pel::sickleave::prints {
namespace {

using testing::Date;
using testsupport::PageHas;

class SickLeaveCasePrint : public testing::SickLeavePrintTest {
 protected:
  void TearDown() override {
    FreeSickLeaveCasePrint();
    SickLeavePrintTest::TearDown();
  }
  // A case of its start alone: the doctor in "Lékařská 12/3", the last day
  // worked 1 March 2026; a sickness with outings from 2 March between 8:00
  // and 10:30 (where the other benefits keep their hospitalisations).
  Case& Started(const std::string& decision, int benefit) {
    auto c = std::make_unique<Case>();
    Notice& start = AddNotice(decision, 1, benefit, cases->Count() + 1);
    start.Fields().set(sickleave::dpn25doctor::DOCTOR_STREET, testing::Cp1250("Lékařská"));
    start.Fields().set(sickleave::dpn25doctor::DOCTOR_HOUSE, "12");
    start.Fields().set(sickleave::dpn25doctor::DOCTOR_ORIENTATION, "3");
    start.Fields().set(sickleave::dpn25doctor::DOCTOR_NAME, testing::Cp1250("MUDr. Dobrá"));
    start.Fields().set(sickleave::dpn25::LAST_DAY_WORKED, Date(1, 3, 2026));
    if (benefit == 0) {
      start.Fields().set(sickleave::dpn25::OUTING_FROM, 0, Date(2, 3, 2026));
      start.Fields().set(sickleave::dpn25::STAY_1_STREET, testing::Cp1250("Krátká"));
      start.Fields().set(sickleave::dpn25::STAY_1_HOUSE, "7");
      start.Fields().set(sickleave::dpn25::OUTING_TIME_FROM, 0, 0, core::TYPHODMINSEK{8, 0, 0});
      start.Fields().set(sickleave::dpn25::OUTING_TIME_TO, 0, 0, core::TYPHODMINSEK{10, 30, 0});
    }
    c->start = &start;
    Case& ref = *c;
    cases->Add(std::move(c));
    return ref;
  }
  std::string Field(int n, int row = 0) {
    std::string text;
    EXPECT_TRUE(SickLeaveCasePrintField(cases.get(), row, "R" + std::to_string(n), text));
    return text;
  }
};

// A sickness fills its own fields and none of the person cared for.
TEST_F(SickLeaveCasePrint, FieldsOfASickness) {
  Case& c = Started("123456789012345678", 0);
  struct Row {
    int field;
    std::string expected;
  } rows[] = {
      {1, "e-neschopenka id: 1"},
      {2, "Vznik (101): 00.00.0000"},
      {3, "Trvání: "},
      {4, "Ukončení: "},
      {5, "Druh činnosti: () ..."},
      {6, "Jméno a příjmení: Jan Novák"},
      {9, "Číslo rozhodnutí: 123456789012345678"},
      {13, "Jméno a příjmení: MUDr. Dobrá"},
      {15, "Adresa: Lékařská 12/3"},
      {19, "Pracovní úraz: 0"},
      {22, "Místo pobytu(1) v době DPN: "},
      {23, "Krátká 7"},
      {28, "Povolené vycházky ode dne: 02.03.2026"},
      {30, "Interval vycházek(1): 08:00-10:30"},
      {31, "Interval vycházek(2): "},
      {33, "Upřesnění neschopnosti :"},
      {37, "Datum poslední den v práci: 01.03.2026"},
      {38, ""},  // no hours worked on the last day
      {40, "Výpis e-neschopenky zaměstnance - Nemocenská"},
      {41, "Notifikace(ID): Datum stažení "},
      {44, ""},
      {47, ""},
      {62, ""},
      {63, "Nemoc:A"},
      {64, ""},
      {65, ""},
      {75, ""},
      {76, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.field);
    EXPECT_EQ(Field(r.field), r.expected);
  }
  c.start->Fields().set(sickleave::dpn25::HOURS_LAST_DAY_WORKED, std::uint16_t{3});
  c.start->Fields().set(sickleave::dpn25::SHIFT_LAST_DAY_WORKED, std::uint16_t{8});
  EXPECT_EQ(Field(38), "a odpracoval/a hod: 3 (délka směny 8 hod)");
}

// The other benefits fill the fields of their kind, never those of the
// places of stay and outings, and give the attachment's date in field 4.
TEST_F(SickLeaveCasePrint, FieldsOfTheOtherBenefits) {
  struct Row {
    const char* what;
    int benefit;
    std::map<int, std::string> items;
    int field;
    std::string expected;
  } rows[] = {
      {"birth", 3, {{12447, "05.01.2026"}, {12448, "10.01.2026"}}, 19, "Datum porodu: 05.01.2026"},
      {"expected birth", 3, {{12447, "00.00.0000"}, {12448, "10.01.2026"}}, 19,
       "Datum očekávaného porodu: 10.01.2026"},
      {"attachment date", 2, {{12559, "04.03.2026"}}, 4, "Datum odeslání NEMPRI: 04.03.2026"},
      {"care quarantine", 2, {{12450, "A"}}, 19, "Nařízená karanténa dítěte: A"},
      {"long-term care follows", 6, {{12454, "N"}}, 19, "Navazující rozhodnutí: N"},
      {"care cannot", 2, {{12451, "A"}}, 21, "Nemůže pečovat o dítě: A"},
      {"taken over", 6, {{12724, "01.03.2026"}}, 23, "Datum převzetí: 01.03.2026"},
      {"no stay street", 2, {}, 25, ""},
      {"no stay", 2, {}, 27, ""},
      {"no outings", 6, {}, 28, ""},
      {"no outing interval", 2, {}, 30, ""},
      {"no outing interval 3", 3, {}, 32, ""},
      {"no accident", 2, {}, 63, ""},
      {"hospitalisation heading", 5, {}, 48, "Hospitalizace dítěte (Od/Do)"},
      {"hospitalisation", 2, {{12437, "01.03.2026"}, {12442, "05.03.2026"}}, 60, "01.03.2026 / 05.03.2026"},
      {"no hospitalisation", 2, {}, 61, ""},
      {"person cared for", 2, {{12339, "Petr"}, {12340, "Novák"}}, 65, "Jméno a příjmení: Petr Novák"},
      {"heading of the person", 6, {}, 64, "Pojištěnec (Ošetřovaná osoba)"},
      {"doctor who handed over", 2, {{12457, "MUDr. Jiná"}}, 70, "Jméno a příjmení: MUDr. Jiná"},
      {"no doctor who handed over", 2, {{12456, "PZS"}}, 69, ""},
      {"issued by the doctor", 2, {{12722, "01.03.2026"}, {12723, "00.00.0000"}}, 75,
       "( lékařem vystaveno Od: 01.03.2026 )"},
      {"kind name", 6, {}, 40, "Výpis e-neschopenky zaměstnance - Dlouhodobé ošetřovné"},
      {"quarantine", 2, {{12338, "Karanténa dítěte"}}, 40,
       "Výpis e-neschopenky zaměstnance - Ošetřovné - karanténa"},
      {"own number", 3, {{12306, "123456M2603011000A"}}, 9, "Číslo rozhodnutí: ---"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    cases->Clear();
    items.clear();
    Case& c = Started("1", r.benefit);
    items[&c] = r.items;
    EXPECT_EQ(Field(r.field), r.expected);
  }
}

TEST_F(SickLeaveCasePrint, AddressNumbers) {
  struct Row {
    const char* a;
    const char* b;
    const char* expected;
  } rows[] = {{"12", "3", "12/3"}, {" 12 ", "", "12"}, {"", "3", ""}, {"", "", ""}};
  for (const Row& r : rows) EXPECT_EQ(JoinCaseAddressNumbers(r.a, r.b), r.expected) << r.a << "|" << r.b;
}

// A field that fails on the way stays empty and the sheet goes on.
TEST_F(SickLeaveCasePrint, AFailingFieldIsLeftEmpty) {
  Case& c = Started("1", 0);
  items[&c] = {{12321, "x"}};
  throw_on_code = 12321;
  EXPECT_EQ(Field(13), "");
  EXPECT_EQ(Field(14), "Název PZS: ");
  std::string text;
  EXPECT_FALSE(SickLeaveCasePrintField(cases.get(), 5, "R1", text));
  EXPECT_FALSE(SickLeaveCasePrintField(nullptr, 0, "R1", text));
}

// One sheet a case of the chosen ones, with the employer's lines.
TEST_F(SickLeaveCasePrint, SheetsOfTheChosenCases) {
  Started("777000000000000001", 0);
  Started("888000000000000002", 2);
  Started("999000000000000003", 0);
  const int chosen = cases->CreateEmptyIndexList();
  cases->AddToIndexList(cases->Items(0), chosen);
  cases->AddToIndexList(cases->Items(1), chosen);
  cases->NastavAktualIndexOL(chosen);
  std::vector<std::string> parameters;
  const auto pages = testsupport::CapturePreviewPages([&] {
    PrintSickLeaveCases(cases.get());
    parameters = SickLeaveCasePrintJob()->Report().Parametry;
  });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages[0], "777000000000000001"));
  EXPECT_TRUE(PageHas(pages[0], "Interval vycházek(1): 08:00-10:30"));
  EXPECT_TRUE(PageHas(pages[1], "888000000000000002"));
  EXPECT_FALSE(PageHas(pages[1], "Interval vycházek"));
  EXPECT_FALSE(testing::AnyPageHas(pages, "999000000000000003"));
  ASSERT_EQ(parameters.size(), 11u);
  EXPECT_EQ(parameters[0], "Zaměstnavatel: ");
  EXPECT_EQ(parameters[6], "Zkušební firma s.r.o.");
  EXPECT_EQ(parameters[7], "IČ: 00001234");
  EXPECT_EQ(parameters[10], "Poznámka:");
  EXPECT_TRUE(PageHas(pages[0], "IČ: 00001234"));
}

}  // namespace
}  // namespace pel::sickleave::prints
