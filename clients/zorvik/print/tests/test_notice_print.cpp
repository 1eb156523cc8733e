// The printout of chosen notifications: the lines of the incapacity
// notifications and of the other benefits, and the printed pages, read
// back as text and as PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "clients/zorvik/notifications/tests/kept_fixture.h"
#include "clients/zorvik/print/NoticePrint.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::clients::zorvik::print {
namespace {

using namespace notifications::testing;

const char* const kTime = "2026-03-05 08:00:00";

// The tag is a parameter because the same block serves as the issuing, confirming and handing-over
// doctor. House and orientation numbers are passed separately so the address line has to join
// them: "12" and "3a" print as "Lékařská 12/3a".
std::string Doctor(std::string_view tag, std::string_view house, std::string_view orientation) {
  return El(tag, El("NazevPzs", "Poliklinika Sever") + El("JmenoLekare", "MUDr. Černý") +
                     El("AdresaIcpe", El("Ulice", "Lékařská") + El("CisloPopisne", house) +
                                          El("CisloOrientacni", orientation) + El("NazevObce", "Brno") +
                                          El("PostovniSmerovaciCislo", "60200") + El("KodStatu", "CZ")));
}
// Every value carries the stay's number, so a printed line shows which stay it came from. The
// dates put a 0 before n, so n must stay within 1 to 9. Only the first stay has an addition, which
// lets the tests see that line both filled and empty.
std::string Stay(int n) {
  return El("AdresaMistaPobytu", El("Ulice", "Ulice" + std::to_string(n)) + El("CisloPopisne", std::to_string(n)) +
                                     El("NazevObce", "Obec" + std::to_string(n)) +
                                     El("DatumAdresaOd", "2026-03-0" + std::to_string(n)) +
                                     El("DatumAdresaDo", "2026-04-0" + std::to_string(n)) +
                                     (n == 1 ? El("Dodatek", "u babičky") : std::string()));
}
// Interval i runs from 7+i to 9+i o'clock, so three intervals give 8:00-10:00, 9:00-11:00 and
// 10:00-12:00. The hours have no leading zero, and the sheet is expected to print them as they
// stand.
std::string Walks(std::string_view from, int intervals) {
  std::string inner = El("DatumVychazkyOd", from) + El("DatumVychazkyDo", "2026-03-20");
  for (int i = 1; i <= intervals; ++i)
    inner += El("IntervalVychazek", El("CasOd", std::to_string(7 + i) + ":00") + El("CasDo", std::to_string(9 + i) + ":00"));
  return El("Vychazky", inner);
}
const std::string kEmployment =
    El("Zamestnani", El("NazevZamestnavatele", "Pila Dub s.r.o.") + El("IdentifikacniCisloOrganizace", "12345678") +
                         El("VariabilniSymbol", "0012345678") + El("KodDruhuCinnosti", "1") +
                         El("NazevDruhuCinnosti", "Zaměstnanec"));

// Owns everything NoticeSheet only borrows. The sheet is declared last, so it is destroyed first,
// while the notifications, settings and index it refers to are still alive; keep that order when
// adding members.
struct Sheet {
  KeptFixture kept;
  security::ClientSettingsRecord settings;
  // The one registered case. Its key has no blanks, while a notification below names it as "
  // 1234567N "; the surname comes before the first name here, but the printout turns them round.
  registered::RegistrationIndex index = IndexOf({{"1234567N", "Dvořák", "Jan", "42"}});
  NoticeObjects objects;
  std::unique_ptr<NoticeSheet> sheet;
  explicit Sheet(const std::string& notifications) : kept(KeptDocument(notifications)) {
    settings.organisation = "Zkušební firma s.r.o.";
    settings.ico = "00001234";
    settings.variable_number = "AAA";
    // Record numbers follow the order of the listed rows, not the order in which a test writes its
    // notifications. The benefit tests depend on this when they pick a record by index.
    for (const auto& row : notifications::ListNotifications(kept.kept, "2", nullptr).rows) objects.push_back(row.object);
    sheet = std::make_unique<NoticeSheet>(objects, settings, &index);
  }
  // All lines of a record, asked in column order as the engine does.
  std::vector<std::string> Lines(int record = 0) {
    // One element more than there are lines, so lines[n] is the line of column "R<n>" and index 0
    // stays unused.
    std::vector<std::string> lines(kNoticeLines + 1);
    for (int n = 1; n <= kNoticeLines; ++n) lines[n] = sheet->NoticeCellText(record, "R" + std::to_string(n));
    return lines;
  }
};

// Both ends are included, and to may be at most kNoticeLines. The line number goes into the
// message because all failures of a range come from this one statement.
void ExpectEmpty(const std::vector<std::string>& lines, int from, int to) {
  for (int n = from; n <= to; ++n) EXPECT_EQ(lines[n], "") << "line " << n;
}

TEST(SickLeaveNoticeSheet, HouseNumbersAndIntervals) {
  // With both numbers given, the blanks around each are dropped before the slash goes in. An
  // orientation number alone comes back as it was given, leading blank included, and two empty
  // numbers give an empty text without a slash.
  struct Case {
    const char *house, *orientation, *text;
  } cases[] = {{" 12 ", " 3a ", "12/3a"}, {"12", "", "12"}, {"", " 3a", " 3a"}, {"", "", ""}};
  for (const Case& c : cases) EXPECT_EQ(FormatHouseNumber(c.house, c.orientation), c.text) << c.house;
}

TEST(SickLeaveNoticeSheet, StartOfIncapacityWithStaysWalksAndDoctor) {
  // Four stays against the three that have a place on the page, and two walk periods with three
  // and one intervals, so full, partly filled and surplus blocks meet in one record.
  std::string inner = kEmployment + Doctor("LekarVystavil", "12", "3a") +
                      El("UpresneniNeschopnosti", El("KodDruhuNemoci", "urz") + El("PracovniUraz", "A") +
                                                      El("UrazJinaOsoba", "N") + El("AlkoholOmamneLatky", "N")) +
                      Stay(1) + Stay(2) + Stay(3) + Stay(4) + Walks("2026-03-02", 3) + Walks("2026-03-10", 1) +
                      El("Poznamka", "Izolace nařízena") + El("IdPripadu", "CASE-9");
  Sheet s(Incapacity("VznikDpnInfo", "N77", "1234567", kTime, inner));
  const auto l = s.Lines();
  EXPECT_EQ(l[1], "Notifikace č. N77");
  // The illness code follows the title directly, without a blank. The ending " - izolace" comes
  // from the note, where the word is found although it starts with a capital there.
  EXPECT_EQ(l[2], "Informace o vzniku dočasné pracovní neschopnosti (DPN)urz - izolace");
  EXPECT_EQ(l[3], "Pila Dub s.r.o.");
  EXPECT_EQ(l[4], "IČ: 12345678  VS: 0012345678");
  EXPECT_EQ(l[5], "Druh činnosti: (1) Zaměstnanec");
  // The employee of an incapacity comes from the notification itself; the index's Jan Dvořák must
  // not appear here.
  EXPECT_EQ(l[6], "Jméno a příjmení: Eva Nováková");
  EXPECT_EQ(l[8], "Rodné číslo: 8551011234");
  EXPECT_EQ(l[10], "Datum vzniku DPN: 2026-03-02");
  EXPECT_EQ(l[11], "");
  EXPECT_EQ(l[13], "Jméno a příjmení: MUDr. Černý");
  EXPECT_EQ(l[15], "Adresa: Lékařská 12/3a");
  EXPECT_EQ(l[18], "CZ");
  EXPECT_EQ(l[19], "Pracovní úraz:A");
  EXPECT_EQ(l[22], "Místo pobytu(1) v době DPN: ");
  EXPECT_EQ(l[23], "Ulice1 1");
  EXPECT_EQ(l[27], "Dodatek pobytu(1): u babičky");
  EXPECT_EQ(l[28], "Povolené vycházky ode dne: 2026-03-02");
  EXPECT_EQ(l[30], "Interval vycházek(1): 8:00-10:00");
  EXPECT_EQ(l[32], "Interval vycházek(3): 10:00-12:00");
  EXPECT_EQ(l[34], "Vycházky(1)");
  EXPECT_EQ(l[35], std::string("Datum a čas stažení: ") + kTime);
  EXPECT_EQ(l[36], "Izolace nařízena");
  EXPECT_EQ(l[37], "Id případu: CASE-9");
  EXPECT_EQ(l[39], "Od: 2026-03-01");
  EXPECT_EQ(l[40], "Do: 2026-04-01");
  EXPECT_EQ(l[42], "Místo pobytu(2) v době DPN: ");
  EXPECT_EQ(l[47], "");  // the second stay has no addition
  EXPECT_EQ(l[48], "Povolené vycházky ode dne: 2026-03-10");
  // Intervals are counted anew for each walk period, so the second period's only interval is again
  // number 1 and the next interval line stays empty.
  EXPECT_EQ(l[50], "Interval vycházek(1): 8:00-10:00");
  EXPECT_EQ(l[51], "");
  EXPECT_EQ(l[53], "Vycházky(2)");
  EXPECT_EQ(l[54], "Místo pobytu(3) v době DPN: ");
  EXPECT_EQ(l[60], "");
  EXPECT_EQ(l[65], "Od: 2026-03-03");
  EXPECT_EQ(l[67], "");
  EXPECT_EQ(l[68], "Od: 2026-03-02");
  EXPECT_EQ(l[69], "Do: 2026-04-02");
  // The number in brackets is the count of all stays, 4, and not the count of those left out.
  EXPECT_EQ(l[70],
            "Upozornění, zaměstnanec má zadaných více adres pobytu(4), případně kontaktujte firmu Kovra pro zobrazení.");
  EXPECT_EQ(l[71], "");
  EXPECT_EQ(l[72], "Ošetřující lékař");
  EXPECT_EQ(l[73], "Jiný úraz:A");
  EXPECT_EQ(l[76], "Rozhodnutí o dočasné pracovní neschopnosti");
  EXPECT_EQ(l[79], "Poznámka:");
  // Both sorts of record share the 97 lines. These are the ones benefits use for the cared-for
  // person, the submission's identifier and the like, so an incapacity has to leave them blank.
  ExpectEmpty(l, 80, 97);
  // The fourth stay is not printed anywhere.
  for (const auto& line : l) EXPECT_EQ(line.find("Ulice4"), std::string::npos);
}

TEST(SickLeaveNoticeSheet, DurationChangeAndCancellationLeaveTheirBlocksEmpty) {
  // All three notifications carry the same stay, walks and illness code. A block that prints in
  // one and is blank in another therefore differs because of the notification's kind, not because
  // data is absent.
  const std::string stays = kEmployment + Stay(1) + Walks("2026-03-02", 2) +
                            El("UpresneniNeschopnosti", El("KodDruhuNemoci", "NEM"));
  Sheet s(Incapacity("TrvaniDpnInfo", "T1", "1", kTime,
                     stays + Doctor("LekarPotvrdil", "", "5") + El("DatumVystaveniKeDni", "2026-03-09") +
                         El("Poznamka", "karanténa, izolace")) +
          Incapacity("ZmenaDpnInfo", "Z1", "2", kTime,
                     stays + El("ZmenaAtributu", "datumNeschopenOd") + El("ZmenaAtributu", "adresaPobytu") +
                         El("DatumNeschopenDo", "2026-03-20")) +
          Incapacity("StornoDpnInfo", "S1", "3", kTime, stays + Doctor("LekarVystavil", "1", "")));
  // A record outside the list reads as empty lines, so the count is checked first; otherwise a
  // lost row would show up only as many puzzling differences.
  ASSERT_EQ(s.objects.size(), 3U);
  const auto duration = s.Lines(0);
  // The note names both quarantine and isolation, and only quarantine reaches the title. The code
  // NEM is left out for this kind, though the change below prints it.
  EXPECT_EQ(duration[2], "Informace o trvání dočasné pracovní neschopnosti (DPN) - karanténa");
  EXPECT_EQ(duration[11], "Trvání DPN potvrzeno ke dni: 2026-03-09");
  EXPECT_EQ(duration[15], "Adresa: Lékařská 5");
  ExpectEmpty(duration, 19, 34);
  ExpectEmpty(duration, 39, 69);
  EXPECT_EQ(duration[73], "");

  const auto change = s.Lines(1);
  EXPECT_EQ(change[2], "Informace o změně dočasné pracovní neschopnosti (DPN)NEM");
  EXPECT_EQ(change[11], "Datum ukončení DPN: 2026-03-20");
  // The changed items are joined by a bare comma in the order of the notification.
  EXPECT_EQ(change[12], "Změna položek: datumNeschopenOd,adresaPobytu");
  EXPECT_EQ(change[13], "Jméno a příjmení: ");  // a change without its doctor
  EXPECT_EQ(change[22], "Místo pobytu(1) v době DPN: ");
  EXPECT_EQ(change[31], "Interval vycházek(2): 9:00-11:00");
  EXPECT_EQ(change[72], "");
  EXPECT_EQ(change[73], "Nemoc:A");

  const auto cancel = s.Lines(2);
  EXPECT_EQ(cancel[2], "Informace o stornování dočasné pracovní neschopnosti (DPN)");
  EXPECT_EQ(cancel[10], "");
  // The cancellation does contain a doctor, a stay and walks, yet none of them may print.
  ExpectEmpty(cancel, 11, 34);
  ExpectEmpty(cancel, 39, 69);
  EXPECT_EQ(cancel[77], "Sdělujeme Vám níže uvedené údaje o dočasné pracovní neschopnosti Vašeho zaměstnance.");

  // Records outside the list print nothing.
  EXPECT_EQ(s.sheet->NoticeCellText(3, "R1"), "");
  // -1 is also the value prepared_ starts with, so it must never pass for a record that is ready.
  EXPECT_EQ(s.sheet->NoticeCellText(-1, "R74"), "");
}

TEST(SickLeaveNoticeSheet, BenefitsTakeTheEmployeeFromTheRegistrationIndex) {
  const std::string kid = Person("OsetrovanaOsoba", "Malý", "Petr", "1503030001", "2015-03-03");
  // The case number has blanks on both sides and must still find the index entry 1234567N.
  Sheet s(Benefit("PodaniRpop2", "R2", " 1234567N ", kTime,
                  El("IdPodani", "P-1") + El("OpravnePodani", "A") + Doctor("LekarVystavil", "7", "") + kid +
                      El("DatumOd", "2026-02-01") + El("DatumDo", "2026-02-09") + El("DatumPrijeti", "2026-02-10") +
                      El("UdajeOsetrovaniPece", El("Onemocnela", "A") + El("NarizenaKarantena", "N") +
                                                    El("NemuzePecovatODite", "N")) +
                      El("StavZpracovani", El("Poznamka", "Přijato"))) +
          Benefit("PodaniRpdp2", "R3", "999L", kTime, kid) +
          El("PripadRpop", El("IdNotifikace", "C1") + El("CisloRozhodnuti", "999N") + El("StavPripadu", "otv") + kid +
                               El("DatumPapirovehoPodani", "2026-01-05") + El("DatumOd", "2026-01-01") +
                               El("TrvaniKeDni", "2026-01-04") + El("DatumStorna", "2026-01-06") +
                               El("Hospitalizace", El("DatumOd", "2026-01-02") + El("DatumDo", "2026-01-03")) +
                               El("Hospitalizace", "") +
                               El("Hospitalizace", El("DatumOd", "2026-01-04")) +
                               El("CasStazeniOdpovedi", kTime)) +
          Benefit("PodaniPuvz", "U1", "5555N", kTime,
                  El("Jec", "JEC1") + El("SkolaNazev", "ZŠ Lipová") + El("SkolaIco", "00123") +
                      El("DatumOd", "2026-03-01") + El("DatumDo", "2026-03-06")));
  ASSERT_EQ(s.objects.size(), 4U);
  const auto ends = s.Lines(0);  // sorted: " 1234567N " first
  // The ending " - opravné" appears because OpravnePodani is "A".
  EXPECT_EQ(ends[2], "Informace o dávce NP - Ukončení OSE (OČR) - opravné");
  // A benefit answer here has no employer block, so name and IČ come from the settings. The VS
  // label stays blank even though the settings hold a variable number.
  EXPECT_EQ(ends[3], "Zkušební firma s.r.o.");
  EXPECT_EQ(ends[4], "IČ: 00001234  VS: ");
  EXPECT_EQ(ends[6], "Jméno a příjmení: Jan Dvořák");
  EXPECT_EQ(ends[8], "Rodné číslo:");
  EXPECT_EQ(ends[10], "Datum vystaveni : 2026-03-04");
  EXPECT_EQ(ends[11], "Datum OČR Od: 2026-02-01");
  EXPECT_EQ(ends[15], "Adresa: Lékařská 7");
  EXPECT_EQ(ends[21], "Nařízená karanténa dítěte: N");
  EXPECT_EQ(ends[33], "Upřesnění");
  EXPECT_EQ(ends[36], "Přijato");
  EXPECT_EQ(ends[38], "Datum a čas přijetí: 2026-02-10");
  EXPECT_EQ(ends[72], "Vystavil lékař");
  EXPECT_EQ(ends[75], "Zaměstnanec( os. číslo:42 )");
  EXPECT_EQ(ends[81], "Jméno a příjmení: Petr Malý");
  EXPECT_EQ(ends[82], "Datum narození: 2015-03-03");
  EXPECT_EQ(ends[84], "Potřeba ošetřování osoby: A");
  EXPECT_EQ(ends[87], "Nemůže pečovat o dítě: N");
  EXPECT_EQ(ends[88], "Datum OČR Do: 2026-02-09");
  EXPECT_EQ(ends[96], "Identifikátor podání : P-1");

  const auto unregistered = s.Lines(1);  // "5555N" and "999L" follow
  // The school's name and its number in brackets follow the title without a blank.
  EXPECT_EQ(unregistered[2], "Informace o dávce NP - Uzavření školyZŠ Lipová(00123)");
  EXPECT_EQ(unregistered[3], "Zkušební firma s.r.o. - JEC1");
  EXPECT_EQ(unregistered[6], "Jméno a příjmení:  ");
  EXPECT_EQ(unregistered[11], "Uzavřeno Od: 2026-03-01 Do: 2026-03-06");
  EXPECT_EQ(unregistered[75], "Zaměstnanec");
  EXPECT_EQ(unregistered[77], "Sdělujeme Vám níže uvedené údaje k uzavření školy.");
  ExpectEmpty(unregistered, 81, 83);
  EXPECT_EQ(unregistered[96], "");

  const auto long_term = s.Lines(2);
  EXPECT_EQ(long_term[2], "Informace o dávce NP - Ukončení DLO (dlouhodobé OČR)");
  EXPECT_EQ(long_term[88], "Datum DLO Do: ");

  const auto paper = s.Lines(3);
  EXPECT_EQ(paper[2], "Informace dávce NP - Papir. OSE (OČR) - otevřené");
  EXPECT_EQ(paper[10], "Datum vystaveni : 2026-01-05");
  EXPECT_EQ(paper[11], "Datum trvání ke dni: 2026-01-04");
  EXPECT_EQ(paper[37], "Datum OČR Od: 2026-01-01");
  EXPECT_EQ(paper[38], "Datum podání: 2026-01-05");
  EXPECT_EQ(paper[22], "Hospitalizace (Od/Do)");
  EXPECT_EQ(paper[39], "2026-01-02 / 2026-01-03");
  EXPECT_EQ(paper[65], "");  // both dates empty: no " / "
  EXPECT_EQ(paper[68], "2026-01-04 / ");
  EXPECT_EQ(paper[96], "");
  EXPECT_EQ(paper[97], "Datum storna : 2026-01-06");
}

TEST(SickLeaveNoticeSheet, MaternityAndTheOtherBenefitKinds) {
  Sheet s(Benefit("PodaniPdp", "M1", "1", kTime,
                  Person("Pojistenka", "Veselá", "Jana", "9055051234", "1990-05-05") +
                      El("DatumOcekavanehoPorodu", "2026-05-01")) +
          Benefit("PodaniPhdzd", "O1", "2", kTime,
                  Person("Dite", "Malá", "Ema", "2601010002", "2026-01-01") +
                      El("HospitalizaceDitete", El("DatumOd", "2026-01-02") + El("DatumDo", "2026-01-05"))) +
          Benefit("PodaniHolNp", "H1", "3N", kTime,
                  Person("Pojistenec", "Král", "Adam", "1") +
                      El("ZmenaHospitalizace", El("HospitalizaceOd", "2026-02-01")) +
                      El("PrevzetiDoPece", El("PrevzetiDoPece", "A") + El("DatumZmeny", "2026-02-02") +
                                               Doctor("LekarPredal", "9", "1"))) +
          Benefit("PodaniPtNp", "P1", "4L", kTime, El("DatumKeDni", "2026-02-28")) +
          Benefit("PodaniRpdp1", "D1", "5L", kTime,
                  El("InkurabilniStav", "N") + El("NavazujiciRozhodnuti", "A") +
                      El("Hospitalizace", El("DatumOd", "2026-02-03"))));
  ASSERT_EQ(s.objects.size(), 5U);
  const auto maternity = s.Lines(0);
  EXPECT_EQ(maternity[2], "Informace o dávce NP - PPM (mateřská)");
  // The insured woman's data come from the answer itself; case "1" is not in the index.
  EXPECT_EQ(maternity[6], "Jméno a příjmení: Jana Veselá");
  EXPECT_EQ(maternity[7], "Datum narození: 1990-05-05");
  EXPECT_EQ(maternity[8], "Rodné číslo: 9055051234");
  EXPECT_EQ(maternity[37], "Datum očekávaného porodu: 2026-05-01");
  EXPECT_EQ(maternity[72], "");

  const auto paternity = s.Lines(1);
  EXPECT_EQ(paternity[22], "Hospitalizace dítěte (Od/Do)");
  EXPECT_EQ(paternity[33], "Dítě");
  EXPECT_EQ(paternity[39], "2026-01-02 / 2026-01-05");
  EXPECT_EQ(paternity[84], "Jméno a příjmení: Ema Malá");
  EXPECT_EQ(paternity[85], "Rodné číslo: 2601010002");
  EXPECT_EQ(paternity[86], "Datum narození: 2026-01-01");

  const auto report = s.Lines(2);
  EXPECT_EQ(report[2], "Informace o dávce NP - Hlášení lékaře - OSE (OČR)");
  EXPECT_EQ(report[21], "Datum převzetí: 2026-02-02");
  EXPECT_EQ(report[33], "Převzetí do péče");
  // This kind names its dates HospitalizaceOd inside ZmenaHospitalizace, not DatumOd inside
  // Hospitalizace, but they end up on the same line.
  EXPECT_EQ(report[39], "2026-02-01 / ");
  EXPECT_EQ(report[84], "Převzetí do péče: A");
  EXPECT_EQ(report[91], "Adresa: Lékařská 9/1");
  EXPECT_EQ(report[95], "Předal lékař");

  const auto duration = s.Lines(3);
  EXPECT_EQ(duration[2], "Informace o dávce NP - Trvání ošetřovné - DLO (dlouhodobé OČR)");
  EXPECT_EQ(duration[11], "Datum trvání ke dni: 2026-02-28");
  ExpectEmpty(duration, 81, 83);  // no person in the answer

  const auto long_term = s.Lines(4);
  EXPECT_EQ(long_term[11], "");
  EXPECT_EQ(long_term[21], "Navazující rozhodnutí: A");
  EXPECT_EQ(long_term[39], "2026-02-03 / ");
  EXPECT_EQ(long_term[84], "Inkurabilní stav: N");
}

// A print changes the report engine's page settings; they go back after.
class SickLeaveNoticePages : public ::testing::Test {
 protected:
  // Runs after a failed assertion too. The test may already have ended the print itself, so ending
  // it again with no job left has to be harmless.
  void TearDown() override {
    EndSickLeaveNoticePrint();
    reportengine::ResetPageSettings();
  }
};

TEST_F(SickLeaveNoticePages, PrintedPagesAndTheirPdf) {
  // A fresh directory has no template, which makes the print write the default one. The path is
  // joined to "PTS/" without a separator, so it must end with one.
  samples::TempDir dir;
  // The two case numbers differ only by the final N, which is what leads the second record to the
  // registered employee.
  Sheet s(Incapacity("UkonceniDpnInfo", "K1", "1234567", kTime, kEmployment + El("DatumNeschopenDo", "2026-03-15")) +
          Benefit("PodaniRpop1", "B1", "1234567N", kTime, El("DatumOd", "2026-03-01")));
  std::vector<testsupport::ReportPage> pages;
  int shown = 0;
  pages = testsupport::CapturePreviewPages(
      [&] { PrintSickLeaveNotices(s.objects, s.settings, &s.index, dir.path()); }, &shown);
  EXPECT_EQ(shown, 1);
  // One page per notification, asserted before the pages are indexed.
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_TRUE(testsupport::PageHas(pages[0], "Informace o ukončení dočasné pracovní neschopnosti (DPN)"));
  EXPECT_TRUE(testsupport::PageHas(pages[0], "Datum ukončení DPN: 2026-03-15"));
  EXPECT_TRUE(testsupport::PageHas(pages[1], "Informace o dávce NP - Vznik OSE (OČR)"));
  EXPECT_TRUE(testsupport::PageHas(pages[1], "Zaměstnanec( os. číslo:42 )"));
  // The template was written beside the program.
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "PTS/SestDPN.pts"));

  // The same job rendered to PDF, read back by the tools that receive it.
  ASSERT_NE(SickLeaveNoticePrintJob(), nullptr);
  // The job still borrows the notifications, so s has to live until the print is ended. The output
  // is used only before that call.
  const reportengine::TSestVystup* output = SickLeaveNoticePrintJob()->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string file = dir.path() + "notices.pdf";
  // The unnamed stream closes at the end of this statement, so the whole file is on disk before
  // the tools open it. Binary mode keeps the PDF's bytes from being changed as line ends.
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  // The final "-" sends the text to standard output, where the tool's result can be searched.
  const auto text = testsupport::RunTool({"pdftotext", "-layout", file, "-"});
  EXPECT_EQ(text.exit_code, 0) << text.output;
  EXPECT_NE(text.output.find("Notifikace č. K1"), std::string::npos);
  EXPECT_NE(text.output.find("Datum OČR Od: 2026-03-01"), std::string::npos);
  EndSickLeaveNoticePrint();
  EXPECT_EQ(SickLeaveNoticePrintJob(), nullptr);

  // An empty choice is refused by the job and shows nothing.
  const NoticeObjects none;
  pages = testsupport::CapturePreviewPages([&] { PrintSickLeaveNotices(none, s.settings, &s.index, dir.path()); },
                                           &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(pages.empty());
  // The job borrows the empty list, a local of this test. TearDown runs only after the locals are
  // gone, so the job is ended here.
  EndSickLeaveNoticePrint();
}

}  // namespace
}  // namespace pel::clients::zorvik::print
