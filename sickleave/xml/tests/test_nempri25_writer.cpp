/*
 * Drives the sickness-benefit XML export over fake cases and checks its three results: the
 * counters, the XML text and the protocol lines. A test fills FakeCases, edits numbered items or
 * master fields, and hands the cases to ExportRun, which exports them and then exposes errors,
 * exported, items and the content of the target file as xml. Edits must therefore be made before
 * Export, and xml can hold an older file when the save was refused. Two tests build TNemPriXml25
 * directly, to force a failing rename and to ask HasData. Where a file is expected, text searches
 * are mostly paired with a check against the published schema, since a substring match alone would
 * miss a misplaced element.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <functional>
#include <map>

#include "platform/files/shared_file.h"
#include "sickleave/xml/NemPriXml25.h"
#include "sickleave/xml/tests/nempri25_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/fixtures/published_schemas.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"

namespace pel::sickleave::xml {
namespace {

using namespace fixture;

// The record number is the position of the case in the input, not a count of written records. With
// three cases and the second skipped, the file holds numbers 1 and 3, while the exported count is
// 2.
TEST(NemPri25Writer, CasesBecomeNumberedRecordsThatThePublishedSchemaAccepts) {
  FakeCases cases;
  cases.cases = {SicknessCase(), SicknessCase(), SicknessCase()};
  cases.cases[1].items.erase(12559);  // no date of issue: skipped, its number missing
  cases.cases[2].items[12306] = "123456#";  // a placeholder, not a decision number
  ExportRun run;
  run.Export(cases);
  EXPECT_EQ(run.exported, 2);
  // The case left out is a finding: the export never reads as a success.
  EXPECT_EQ(run.errors, 1);
  // One identifier is kept per finding, here that of the skipped second case. The third case, with
  // its placeholder number, is written without a finding and so adds nothing.
  EXPECT_EQ(run.items, (std::vector<std::string>{"1001"}));
  EXPECT_EQ(run.xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NEMPRI", 0), 0U) << run.xml;
  EXPECT_NE(run.xml.find("\n  <VENDOR"), std::string::npos) << "indented";
  EXPECT_NE(run.xml.find("<datovaVeta poradoveCislo=\"1\">"), std::string::npos);
  EXPECT_EQ(run.xml.find("poradoveCislo=\"2\""), std::string::npos);
  EXPECT_NE(run.xml.find("<datovaVeta poradoveCislo=\"3\">"), std::string::npos);
  // The decision number is reported elsewhere in its stored form 1234567-89; the file carries it
  // as 123456789.
  EXPECT_EQ(Between(run.xml, "<cisloRozhodnuti>", "<"), "123456789");  // hyphens gone
  EXPECT_EQ(run.xml.find("123456#"), std::string::npos);
  // Compared as text, so the leading zeros are part of the expected value.
  EXPECT_EQ(Between(run.xml, "<ICZamestnavatel>", "<"), "00001234");
  EXPECT_EQ(Between(run.xml, "<rodneCislo>", "<"), "8501011233");
  EXPECT_EQ(Between(run.xml, "<prijmeni>", "<"), "Říha");
  // Rows 1, 2 and 5 of the decisive period, and their totals.
  EXPECT_EQ(Between(run.xml, "<zapocitatelnyPrijemCelkem>", "<"), "61010");
  EXPECT_EQ(Between(run.xml, "<vylouceneDnyCelkem>", "<"), "3");
  // SchemaErrors returns the findings as text, so an empty string means the file is valid.
  EXPECT_EQ(pel::xml::SchemaErrors(Nempri25Xsd(), run.xml), "");
  const std::string lines = run.Lines();
  EXPECT_NE(lines.find("Nebude vyexportován...není zadáno datum vystavení."), std::string::npos);
  // The placeholder 123456# leaves the decision number blank in the protocol too; the line break
  // in the expected text proves that nothing follows the colon.
  EXPECT_NE(lines.find("ID:7 Číslo rozhod.: \n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("Počet exportovaných položek : 2"), std::string::npos);
  EXPECT_NE(lines.find(" byl proveden s chybami."), std::string::npos);
}

// Each row spoils the first of two otherwise equal cases. The second case is the control: it shows
// that one refusal neither stops the run nor shifts the numbering.
TEST(NemPri25Writer, FindingsOfACaseAreCountedAndItsIdentifierKeptWhileTheOthersAreWritten) {
  struct Finding {
    const char* name;
    // Takes references, so a row edits the very case and company that are exported afterwards.
    std::function<void(FakeCase&, FilingCompany&)> change;
    const char* line;
    int errors;
    // Which identifier is kept depends on the finding: an invalid kind is reported under the
    // decision number 1234567-89, the other findings under 1001, and a case without a master
    // record leaves the list empty.
    std::vector<std::string> items;
    int exported;
  };
  // Kind 1 is refused although it lies inside the range, since 2 to 6 are accepted in the tests
  // below; kind 7 covers the value just past the end.
  const std::vector<Finding> table = {
      {"invalid kind", [](FakeCase& c, FilingCompany&) { c.items[12610] = "1"; },
       "Chybně zadán typ podání - opravte si !!!", 1, {"1234567-89"}, 1},
      {"kind beyond the table", [](FakeCase& c, FilingCompany&) { c.items[12610] = "7"; },
       "Chybně zadán typ podání - opravte si !!!", 1, {"1234567-89"}, 1},
      {"no kind of activity", [](FakeCase& c, FilingCompany&) { c.items[12469] = "0"; },
       "Chybně zadán druh činnosti - opravte si !!!", 1, {"1001"}, 1},
      {"no master record", [](FakeCase& c, FilingCompany&) { c.has_master = false; },
       "U exportované položky nejsou navázany kmenové údaje, bude přeskočena - opravte si !!!", 1, {}, 1},
      {"maternity reason beyond its table", [](FakeCase& c, FilingCompany&) {
         // Kind 3 also needs the start date in 12626. Without it the case would be refused for the
         // missing date, and the bad reason in 12634 would not be what is tested.
         c.items[12610] = "3";
         c.items[12626] = "01.03.2025";
         c.items[12634] = "5";
       },
       "Chyba při načítání dat zaměstnance.", 1, {"1001"}, 1},
      {"a month of the decisive period that is none", [](FakeCase& c, FilingCompany&) { c.items[12952] = "13/2024"; },
       "Chyba při načítání dat zaměstnance.", 1, {"1001"}, 1},
      {"negative small-scope income", [](FakeCase& c, FilingCompany&) {
         // The small_scope_employment case further down uses the same master value with an income
         // of 3500 and is written, so here the minus sign alone causes the refusal.
         c.master["Y3e"] = "3";
         c.items[12523] = "-1";
       },
       "Chyba při načítání dat zaměstnance.", 1, {"1001"}, 1},
  };
  for (const Finding& f : table) {
    SCOPED_TRACE(f.name);
    FakeCases cases;
    cases.cases = {SicknessCase(), SicknessCase()};
    // Built anew for each row, so that a change to the company cannot leak into the next one.
    FilingCompany company = Company();
    f.change(cases.cases[0], company);
    ExportRun run;
    run.Export(cases, company);
    EXPECT_EQ(run.errors, f.errors);
    EXPECT_EQ(run.items, f.items);
    EXPECT_EQ(run.exported, f.exported);
    const std::string lines = run.Lines();
    EXPECT_NE(lines.find(f.line), std::string::npos) << lines;
    EXPECT_NE(lines.find(f.errors == 0 ? " byl úspěšně proveden." : " byl proveden s chybami."), std::string::npos);
    if (f.errors > 0) {
      EXPECT_NE(lines.find("Počet Chyb :" + std::to_string(f.errors)), std::string::npos);
    }
    // The second case is always written whole, the refused one not at all.
    EXPECT_NE(run.xml.find("<datovaVeta poradoveCislo=\"2\">"), std::string::npos);
    EXPECT_EQ(pel::xml::SchemaErrors(Nempri25Xsd(), run.xml), "");
  }
  {
    // Every record names the office: without its code none is written.
    FakeCases cases;
    cases.cases = {SicknessCase(), SicknessCase()};
    FilingCompany company = Company();
    // A code of "0" counts as not filled in.
    company.ossz_code = "0";
    ExportRun run;
    run.Export(cases, company);
    // Two cases but one error: the missing office code is a finding of the whole run and is not
    // counted again for each case.
    EXPECT_EQ(run.errors, 1);
    EXPECT_EQ(run.exported, 0);
    EXPECT_FALSE(std::filesystem::exists(run.file));
    EXPECT_NE(run.Lines().find("Nevyplněn kód OSSZ doplňte si v parametrech 2.1 !!!"), std::string::npos);
  }
  // The only case refused: no file, and the protocol says why.
  FakeCases cases;
  cases.cases = {SicknessCase()};
  cases.cases[0].items[12610] = "1";
  ExportRun run;
  run.Export(cases);
  EXPECT_FALSE(std::filesystem::exists(run.file));
  EXPECT_EQ(run.errors, 1);
  // The expected line is built by the shared helper from the same path, so the test follows the
  // wording used there.
  EXPECT_NE(run.Lines().find(pel::xml::NothingExportedLine(run.file)), std::string::npos) << run.Lines();
}

// Each row starts from the sickness case and turns it into another benefit. The schema check
// proves the order of the elements; the two text lists prove which branch was chosen and which
// optional parts stayed out.
TEST(NemPri25Writer, EachBenefitKindWritesItsBranchInTheSchemasOrder) {
  struct Kind {
    const char* name;
    std::function<void(FakeCase&)> change;
    std::vector<std::string> present;
    // Most of these texts are bare element names without a bracket, so they rule out the element
    // in any form, with attributes or empty.
    std::vector<std::string> absent;
  };
  const std::vector<Kind> kinds = {
      {"sickness without work on the first day",
       [](FakeCase& c) { c.items[12520] = "0"; },
       {"<nem>", "<pracoval>false</pracoval>", "<dalsiSdeleni>Je v insolvenci.</dalsiSdeleni>"},
       {"pocetOdpracovanychHodin", "pracovniDoba", "prijemMalyRozsah"}},
      {"sickness of a small-scope employment",
       [](FakeCase& c) {
         c.master["Y3f"] = "22";
         c.items[12523] = "3500";
         // The row's own text replaces the note "Je v insolvenci." that the first row gets under
         // the same settings, and its outer spaces are cut off.
         c.items[12552] = "  Vlastní sdělení ";
       },
       {"<prijemMalyRozsah>3500</prijemMalyRozsah>", "<dalsiSdeleni>Vlastní sdělení</dalsiSdeleni>"},
       {}},
      {"pregnancy allowance",
       [](FakeCase& c) { c.items[12610] = "4"; },
       {"<vpm>"},
       {"cisloRozhodnuti", "volnoBezNahrady"}},
      {"maternity with the second child only",
       [](FakeCase& c) {
         // No item of a first child is set here, yet the child keeps number 2: the number names
         // the slot, not the count of children. The slash goes from the birth number, so
         // 255201/0010 is written as 2552010010.
         c.items[12610] = "3";
         c.items[12626] = "01.03.2025";
         c.items[12636] = "Eva";
         c.items[12638] = "Říhová";
         c.items[12640] = "01.02.2025";
         c.items[12642] = "255201/0010";
       },
       {"<ppm>", "<cisloRozhodnuti>", "<poradoveCisloDitete>2</poradoveCisloDitete>", "<rodneCislo>2552010010<"},
       {"duvodPece", "<poradoveCisloDitete>1<"}},
      {"paternity without a return day",
       [](FakeCase& c) {
         c.items[12610] = "5";
         c.items[12626] = "01.03.2025";
         c.items[12622] = "Jan";
         c.items[12623] = "Říha";
         c.items[12624] = "20.02.2025";
         c.items[12693] = "01.03.2025";
         c.items[12701] = "02.03.2025";
         // An empty text must leave the element out altogether, even though the company's note
         // setting is on in this test.
         c.items[12552] = "";
       },
       {"<opp>", "<duvodOtcovske>OTC</duvodOtcovske>", "<planovaneSmeny>false</planovaneSmeny>",
        "<seznamPraceVeDnech>"},
       {"cisloRozhodnuti", "pracovniDobaPoslDenPD", "datumNavratDoPrace", "dalsiSdeleni"}},
      {"care at its end only",
       [](FakeCase& c) {
         // Item 12628 picks the phase of the care: 4 gives the end without the start, 1 in the
         // next row gives the start. The end phase carries no payment details, the start phase
         // does.
         c.items[12610] = "2";
         c.items[12628] = "4";
         // Dates are stored as day.month.year and written in ISO order, so 10.03.2025 is expected
         // as 2025-03-10.
         c.items[12647] = "10.03.2025";
         c.items[12649] = "01.03.2025";
         c.items[12661] = "05.03.2025";
         c.items[12651] = "07.03.2025";
         c.items[12663] = "10.03.2025";
       },
       {"<oseVznik>false</oseVznik>", "<oseUkonceni>true</oseUkonceni>", "<doDne>2025-03-10</doDne>",
        "<pracovalPoslDenPD>"},
       {"potvrzeniZamestnavatele", "osetrovanaOsoba", "kodRodVztah", "rozhodneObdobi", "platebniSpojeni"}},
      {"care at its start with no relation",
       [](FakeCase& c) {
         // Item 12627 is not set in this row and the relation element stays out; the long-term
         // care row sets it to 1 and expects kodVztah with that value.
         c.items[12610] = "2";
         c.items[12628] = "1";
         c.items[12626] = "01.03.2025";
         c.items[12622] = "Jan";
         c.items[12623] = "Říha";
       },
       {"<onemocnela>true</onemocnela>", "<platebniSpojeni>"},
       {"doDne", "kodRodVztah"}},
      {"long-term care at its start with no claim date",
       [](FakeCase& c) {
         // Kind 6 is accepted without the date in 12626 and simply omits odeDne, whereas kinds 3
         // and 5 are refused in that situation.
         c.items[12610] = "6";
         c.items[12628] = "1";
         c.items[12627] = "1";
         c.items[12622] = "Jan";
         c.items[12623] = "Říha";
       },
       {"<dlo>", "<kodVztah>1</kodVztah>"},
       {"doDne", "odeDne"}},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    FakeCases cases;
    cases.cases = {SicknessCase()};
    // Set before the row's change runs, so a row could still override it. The company setting
    // below comes after the change and holds for all rows.
    cases.cases[0].items[12537] = "1";
    k.change(cases.cases[0]);
    FilingCompany company = Company();
    company.distraint_note = true;
    ExportRun run;
    run.Export(cases, company);
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(pel::xml::SchemaErrors(Nempri25Xsd(), run.xml), "") << run.xml;
    for (const auto& text : k.present) {
      EXPECT_NE(run.xml.find(text), std::string::npos) << text << "\n" << run.xml;
    }
    for (const auto& text : k.absent) {
      EXPECT_EQ(run.xml.find(text), std::string::npos) << text << "\n" << run.xml;
    }
  }
}

// A maternity or paternity request without the day it starts from is one
// the schema refuses: the case is left out, named and counted.
TEST(NemPri25Writer, ARequestWithoutItsStartIsRefused) {
  // Both kinds go through the same steps, and the trace tells which one failed.
  for (const char* kind : {"3", "5"}) {
    SCOPED_TRACE(std::string("kind ") + kind);
    FakeCases cases;
    cases.cases = {SicknessCase(), SicknessCase()};
    cases.cases[0].items[12610] = kind;
    cases.cases[0].items[12621] = "1";
    // Removing the item is what triggers the refusal; the maternity and paternity rows above set
    // this same item and are written.
    cases.cases[0].items.erase(12626);
    ExportRun run;
    run.Export(cases);
    EXPECT_EQ(run.errors, 1) << run.Lines();
    EXPECT_EQ(run.exported, 1);
    EXPECT_NE(run.Lines().find("Nebude vyexportován...není zadáno datum, ode dne kterého se o dávku žádá (odeDne)."),
              std::string::npos)
        << run.Lines();
    EXPECT_EQ(run.xml.find("poradoveCislo=\"1\""), std::string::npos);
    EXPECT_EQ(pel::xml::SchemaErrors(Nempri25Xsd(), run.xml), "") << run.xml;
  }
}

// All rows must export without an error. Item 12538 selects the way of payment, and the company is
// passed along because the annual close is a matter of its processing month, not of the case.
TEST(NemPri25Writer, PaymentDetailsAndEmploymentEndFollowTheirRules) {
  struct Case {
    const char* name;
    std::function<void(FakeCase&, FilingCompany&)> change;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::vector<Case> table = {
      {"cash", [](FakeCase& c, FilingCompany&) { c.items[12538] = "2"; },
       {"<vyplatitUcetCR>false</vyplatitUcetCR>", "<vyplatitHotovost>true</vyplatitHotovost>"},
       {"ucetCZ", "adresa", "ucetZahranicni"}},
      {"postal order", [](FakeCase& c, FilingCompany&) {
         // The postcode is stored with a space, 110 00, and must be written as 11000.
         c.items[12538] = "3";
         c.items[12547] = "Dlouhá";
         c.items[12548] = "12";
         c.items[12550] = "Praha";
         c.items[12551] = "110 00";
       },
       {"<psc>11000</psc>", "<vyplatitAdresa>true</vyplatitAdresa>"}, {"cisloOrient"}},
      {"foreign account, the state first as the schema orders it", [](FakeCase& c, FilingCompany&) {
         // The expected text spans three lines with their indentation, so it proves that the state
         // comes directly before the IBAN and not merely that both are present.
         c.items[12538] = "4";
         c.items[12543] = "DE89370400440532013000";
         c.items[12544] = "BIC";
         c.items[12545] = "COBADEFFXXX";
         c.items[12546] = "DE";
       },
       {"<ucetZahranicni>\n        <stat>DE</stat>\n        <IBAN>DE89370400440532013000</IBAN>"}, {}},
      {"end of employment after the processing month",
       [](FakeCase& c, FilingCompany&) { c.items[12468] = "01.04.2025"; }, {}, {"zamestnanDo"}},
      {"end on the last day of the processing month",
       [](FakeCase& c, FilingCompany&) { c.items[12468] = "31.03.2025"; }, {"<zamestnanDo>2025-03-31<"}, {}},
      {"annual close takes every end within the year",
       [](FakeCase& c, FilingCompany& p) {
         // Month 13 stands for the annual close. The period then reaches to the end of the year,
         // so 31.12.2025 is still inside it.
         p.month = 13;
         c.items[12468] = "31.12.2025";
       },
       {"<zamestnanDo>2025-12-31<"}, {}},
      {"probable income instead of the months",
       [](FakeCase& c, FilingCompany&) { c.items[12519] = "25000"; },
       {"<pravdepodobnaVysePrijmu>25000<"}, {"seznamObdobi", "zapocitatelnyPrijemCelkem"}},
      {"no contact worker", [](FakeCase& c, FilingCompany&) {
         // The outer kontaktPracovnik stays although all its details are gone. The names
         // kontaktPracovnik and kontaktniPracovnik differ by two letters and are separate
         // elements.
         c.items.erase(12553);
         c.items.erase(12554);
         c.items.erase(12555);
       },
       // The optional elements stay out rather than stand empty.
       {"<kontaktPracovnik"}, {"<telefon", "<kontaktniPracovnik", "<email>"}},
  };
  for (const Case& k : table) {
    SCOPED_TRACE(k.name);
    FakeCases cases;
    cases.cases = {SicknessCase()};
    FilingCompany company = Company();
    k.change(cases.cases[0], company);
    ExportRun run;
    run.Export(cases, company);
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(pel::xml::SchemaErrors(Nempri25Xsd(), run.xml), "") << run.xml;
    for (const auto& text : k.present) {
      EXPECT_NE(run.xml.find(text), std::string::npos) << text << "\n" << run.xml;
    }
    for (const auto& text : k.absent) {
      EXPECT_EQ(run.xml.find(text), std::string::npos) << text << "\n" << run.xml;
    }
  }
}

TEST(NemPri25Writer, AttachedFilesAreEmbeddedAsBase64WithTheirFindings) {
  ExportRun run;
  // Exactly 2048000 bytes is still within the limit and gives no warning; one byte more, in the
  // next file, does.
  const std::string big_ok = run.dir.write_file("files/limit.pdf", std::string(2048000, 'a'));
  const std::string big = run.dir.write_file("files/over.pdf", std::string(2048001, 'b'));
  // The upper-case extension must still be recognised as image/png, and the name is written with
  // its case unchanged.
  const std::string png = run.dir.write_file("files/scan.PNG", "PNGDATA");
  const std::string empty = run.dir.write_file("files/empty.txt", "");
  FakeCases cases;
  cases.cases = {SicknessCase()};
  auto& items = cases.cases[0].items;
  // Spaces and quotation marks around a stored path are removed before the file is opened.
  items[12590] = "  \"" + png + "\" ";
  items[12599] = " sken ";
  items[12593] = big_ok;
  items[12594] = big;
  items[12595] = empty;
  items[12596] = run.dir.path() + "/files/none.pdf";
  items[12597] = "a/b.pdf";  // seven characters: ignored without a word
  run.Export(cases);
  // Attachment findings are warnings: they appear in the protocol but do not raise the error count
  // or hold back the case.
  EXPECT_EQ(run.errors, 0);
  EXPECT_EQ(run.exported, 1);
  const std::string lines = run.Lines();
  EXPECT_EQ(lines.find("limit.pdf je větší"), std::string::npos);
  EXPECT_NE(lines.find("Upozornění - soubor " + big + " je větší než 2MB (pravděpodobně nebude přijat)."),
            std::string::npos);
  EXPECT_NE(lines.find("soubor " + empty + " má nulovou velikost...nebude odeslán !!!"), std::string::npos);
  EXPECT_NE(lines.find("soubor " + run.dir.path() + "/files/none.pdf nenalezen..nebude odeslán !!!"),
            std::string::npos);
  EXPECT_EQ(lines.find("a/b.pdf"), std::string::npos);
  // Three of the six entries are embedded: the image, the file at the limit and the oversized one,
  // which is warned about but still sent. The empty, the missing and the too short path are left
  // out.
  EXPECT_NE(run.xml.find("<prilohy coun=\"3\">"), std::string::npos);
  // Seven bytes give twelve Base64 characters, the last two being padding. On failure the output
  // is cut to 4000 characters, since the two large attachments alone encode to over five million.
  EXPECT_NE(run.xml.find("<nazev>scan.PNG</nazev>\n        <typ>image/png</typ>\n        <komentar>sken</komentar>\n"
                         "        <base64data>UE5HREFUQQ==</base64data>"),
            std::string::npos)
      << run.xml.substr(0, 4000);
  EXPECT_NE(run.xml.find("<typ>application/pdf</typ>"), std::string::npos);
  EXPECT_EQ(pel::xml::SchemaErrors(Nempri25Xsd(), run.xml), "");
}

// Returning true makes that stage fail. The earlier stages run normally, so the failure comes when
// the new content is about to take the place of the old file.
bool FailRename(platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; }

TEST(NemPri25Writer, AFailedSaveKeepsTheOldFileAndIsReportedAsAnError) {
  FakeCases cases;
  cases.cases = {SicknessCase()};
  ExportRun run;
  run.dir.write_file("NEM_030325.XML", "old attachment");
  // The hook is shared by all saves, so the previous one is kept and put back right after the
  // export; otherwise later tests would fail to save as well.
  const auto previous = platform::set_safe_write_failure_hook(&FailRename);
  TNemPriXml25 writer(&cases, run.protocol, Company());
  writer.ExportToFile(run.file);
  platform::set_safe_write_failure_hook(previous);
  EXPECT_EQ(ReadAll(run.file), "old attachment");
  EXPECT_EQ(writer.ErrorCount(), 1);
  const std::string lines = run.Lines();
  EXPECT_NE(lines.find(" byl proveden s chybami."), std::string::npos) << lines;
  EXPECT_EQ(lines.find(" byl úspěšně proveden."), std::string::npos);
  EXPECT_TRUE(run.host->saw("převod dat bude přerušen"));
}

// A control character in a text that no name check reads (the contact
// person's) is refused when the file is saved: no file, the old one kept,
// and the protocol says which text.
TEST(NemPri25Writer, AControlCharacterInATextWritesNoFile) {
  FakeCases cases;
  cases.cases = {SicknessCase()};
  // The hexadecimal escape ends at the k because k is not a hexadecimal digit. A following letter
  // from a to f would be absorbed into the escape and change the character.
  cases.cases[0].items[12554] = "Nová\x02ková";
  ExportRun run;
  run.dir.write_file("NEM_030325.XML", "old attachment");
  run.Export(cases);
  // The content read after the export is still that of the old file, which proves that nothing was
  // written over it.
  EXPECT_EQ(run.xml, "old attachment");
  EXPECT_EQ(run.errors, 1);
  const std::string lines = run.Lines();
  // The protocol names the full text with a space where the control character stood, so the
  // character itself does not reach the log.
  EXPECT_NE(lines.find("Text \"Jana Nová ková\" obsahuje řídicí znak, který XML nepřenese."), std::string::npos)
      << lines;
  EXPECT_NE(lines.find(" byl proveden s chybami."), std::string::npos) << lines;
}

// HasData must cope with an empty source as well as with none at all, and must put the source's
// index back even when it answers no.
TEST(NemPri25Writer, NoRowsMeansNoExportAndTheIndexIsSetBack) {
  FakeCases cases;
  ExportRun run;
  TNemPriXml25 writer(&cases, run.protocol, Company());
  EXPECT_FALSE(writer.HasData());
  EXPECT_TRUE(cases.restored);
  EXPECT_TRUE(run.host->saw(" Neexistují data pro výstup...export ukončen"));
  TNemPriXml25 none(nullptr, run.protocol, Company());
  EXPECT_FALSE(none.HasData());
}

// The number has to be read together with the flags: NEM belongs to 0 with both flags set, while
// Nemocenská belongs to 1 with both clear. Numbers without an entry give an empty text, not an
// error.
TEST(BenefitKindTexts, CodesNamesAndNoteSuffixes) {
  EXPECT_EQ(BenefitKindText(0, true, true), "NEM");
  EXPECT_EQ(BenefitKindText(1, true, true), "");
  EXPECT_EQ(BenefitKindText(6, true, true), "DLO");
  EXPECT_EQ(BenefitKindText(1, false, false), "Nemocenská");
  EXPECT_EQ(BenefitKindText(7, false, true), "");
  // The word is found inside a longer text and regardless of case, accented capitals included.
  EXPECT_EQ(QuarantineIsolationSuffix("Nařízena KARANTÉNA"), " - karanténa");
  EXPECT_EQ(QuarantineIsolationSuffix("Izolace"), " - izolace");
  EXPECT_EQ(QuarantineIsolationSuffix("jiné"), "");
}

// The records read an empty date as "00.00.0000": a case whose stored
// date of issue is empty is skipped like one without it.
TEST(NemPri25Writer, AnEmptyStoredDateOfIssueIsNoDateOfIssue) {
  FakeCases cases;
  cases.cases = {SicknessCase(), SicknessCase()};
  cases.cases[0].items[12559] = "00.00.0000";
  ExportRun run;
  run.Export(cases);
  EXPECT_EQ(run.exported, 1);
  EXPECT_EQ(run.xml.find("poradoveCislo=\"1\""), std::string::npos) << run.xml;
  // The skipped first case still uses up number 1, so the remaining record keeps number 2.
  EXPECT_NE(run.xml.find("<datovaVeta poradoveCislo=\"2\">"), std::string::npos) << run.xml;
  EXPECT_NE(run.Lines().find("Nebude vyexportován...není zadáno datum vystavení."), std::string::npos);
  EXPECT_EQ(pel::xml::SchemaErrors(Nempri25Xsd(), run.xml), "");
}


// Varied employees, one case each: a file written passes the published
// schema, a refused case writes none and counts its error.
struct Nempri25VariedCase {
  // Becomes part of the test's name through the generator at the end, so it must be unique and
  // hold letters, digits and underscores, without spaces.
  const char* what;
  std::function<void(FakeCase&)> change;
  const char* refusal;  // nullptr: written
};

struct Nempri25VariedEmployees : ::testing::TestWithParam<Nempri25VariedCase> {};

TEST_P(Nempri25VariedEmployees, WrittenFileValidatesRefusedOneLeavesNone) {
  const Nempri25VariedCase& c = GetParam();
  FakeCases cases;
  cases.cases = {SicknessCase()};
  c.change(cases.cases[0]);
  ExportRun run;
  run.Export(cases);
  if (c.refusal == nullptr) {
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(run.exported, 1);
    EXPECT_EQ(pel::xml::SchemaErrors(Nempri25Xsd(), run.xml), "") << run.xml;
    return;
  }
  // With a single case, a refusal leaves nothing to write, hence no file at all instead of one
  // without records.
  EXPECT_FALSE(std::filesystem::exists(run.file));
  EXPECT_EQ(run.errors, 1) << run.Lines();
  EXPECT_EQ(run.exported, 0);
  // Matched as a part of the protocol, so a row may give just the beginning of the message, as the
  // control character row does.
  EXPECT_NE(run.Lines().find(c.refusal), std::string::npos) << run.Lines();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Nempri25VariedEmployees,
    ::testing::Values(
        Nempri25VariedCase{"part_time", [](FakeCase& c) {
                             c.items[12963] = "15000";
                             c.items[12964] = "15500";
                           }, nullptr},
        Nempri25VariedCase{"leaver", [](FakeCase& c) { c.items[12468] = "31.03.2025"; }, nullptr},
        Nempri25VariedCase{"foreigner_with_an_insurance_number", [](FakeCase& c) {
                             c.items[12617] = "9512310016";
                             c.items[12614] = "Oleksandr";
                             c.items[12615] = "Kovalenko";
                             c.items[12999] = "Kovalenko Oleksandr";
                           }, nullptr},
        Nempri25VariedCase{"foreigner_without_birth_number", [](FakeCase& c) { c.items[12617] = ""; },
                           "Nebude vyexportován...není zadáno rodné číslo pojištěnce."},
        Nempri25VariedCase{"small_scope_employment", [](FakeCase& c) {
                             // The counterpart of the negative income row above: the same
                             // employment with a valid amount is written.
                             c.master["Y3e"] = "3";
                             c.items[12523] = "3500";
                           }, nullptr},
        Nempri25VariedCase{"young_employee", [](FakeCase& c) { c.items[12617] = "0601010003"; }, nullptr},
        Nempri25VariedCase{"spouse_with_double_surname",
                           [](FakeCase& c) { c.items[12615] = "Říhová-Svobodová"; }, nullptr},
        Nempri25VariedCase{"non_resident_paid_abroad", [](FakeCase& c) {
                             c.items[12538] = "4";
                             c.items[12543] = "DE89370400440532013000";
                             c.items[12544] = "BIC";
                             c.items[12545] = "COBADEFFXXX";
                             c.items[12546] = "DE";
                           }, nullptr},
        Nempri25VariedCase{"czech_diacritics", [](FakeCase& c) {
                             // Accented letters and a hyphen pass the name check, in contrast to
                             // the ampersand and angle brackets in the next row.
                             c.items[12614] = "Řehoř";
                             c.items[12615] = "Šťastný-Žďárský";
                           }, nullptr},
        Nempri25VariedCase{"ampersand_and_less_than_in_name", [](FakeCase& c) {
                             // XML could carry these characters escaped, but the name check
                             // refuses them first, so the case is left out and the message quotes
                             // the name as stored.
                             c.items[12615] = "Dvořák & <Syn>";
                           }, "Nebude vyexportován...jméno obsahuje znak, který ČSSZ nepřijímá: Dvořák & <Syn>"},
        Nempri25VariedCase{"control_character_in_name", [](FakeCase& c) { c.items[12615] = "Nov\x01ák"; },
                           "Nebude vyexportován...jméno obsahuje znak, který ČSSZ nepřijímá"}),
    [](const ::testing::TestParamInfo<Nempri25VariedCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pel::sickleave::xml
