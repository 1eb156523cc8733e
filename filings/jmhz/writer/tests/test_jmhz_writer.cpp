/*
 * Runs whole exports and checks the saved file, the protocol, the message boxes and the counts,
 * from a full filing to refused employees and a failed save. A missing item may be merely counted,
 * may keep one form out or may stop the file, depending on what the schema requires, and the tests
 * pin down which of these happens. The header's form count must match the forms and parts really
 * written, also after refusals. The later tests call the item checks and the text post-processing
 * directly, on a writer that has exported nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::jmhz::writer {
namespace {

using namespace fixture;
using core::kLineError;
using core::kLineErrorEmphasised;
using core::kLineHeading;
using core::kLineInfo;
using core::kLineInfoEmphasised;

// Begins the closing line of a failed export too; only the end of the line tells whether the run
// succeeded.
const std::string kSuccess = "Export do XML souboru : ";

TEST(JmhzFilingWriter, ARegularFilingOfEveryPartIsSignedIndentedUtf8WithThePartsNamespacesAndValidates) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7), OrdinaryEmployee(8)};
  ExportRun run;
  run.Export(data, AllParts());
  EXPECT_EQ(run.errors, 0) << run.Lines();
  EXPECT_EQ(run.forms, 2);
  EXPECT_EQ(run.parts, 2);
  // The file begins with the UTF-8 byte order mark, then the declaration, then the root on the
  // next line. Searching backwards from position 0 can match at the very start only, so nothing
  // may stand before the mark.
  EXPECT_EQ(run.xml.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<jmhz", 0), 0U) << run.xml;
  EXPECT_NE(run.xml.find(std::string("\n  <VENDOR productVersion=\"") + pel::xml::FilingProductVersion() + "\" productName=\"Mzdy Kovra\"/>"), std::string::npos)
      << run.xml;
  EXPECT_EQ(run.xml.find("SENDER"), std::string::npos);
  EXPECT_NE(run.xml.find("<jmhz xmlns=\"http://schemas.cssz.cz/JMHZ/podani/1.0\" verze=\"1.0\">"), std::string::npos);
  // The namespace is looked for together with the element's name, once for each of the employer's
  // two parts and once for each of the two employees.
  EXPECT_EQ(Occurrences(run.xml, "<souhrn xmlns=\"http://schemas.cssz.cz/JMHZ/souhrn/1.0\">"), 1);
  EXPECT_EQ(Occurrences(run.xml, "<PVPOJ xmlns=\"http://schemas.cssz.cz/JMHZ/PVPOJ/1.0\">"), 1);
  EXPECT_EQ(Occurrences(run.xml, "<bezPriznaku xmlns=\"http://schemas.cssz.cz/JMHZ/form/1.0\">"), 2);
  // Four are the two employees' forms plus the two employer parts; the header is not counted.
  EXPECT_EQ(ValueOf(run.xml, "<formularePocetVBaliku>"), "4");
  EXPECT_EQ(ValueOf(run.xml, "<formularePocetCelkem>"), "4");
  EXPECT_EQ(ValueOf(run.xml, "<prijmeni>"), "<none>") << "identified by ikMpsv and idPpv";
  EXPECT_EQ(run.SchemaErrors(), "");
  EXPECT_EQ(run.protocol.GetStoredLine(0).Text, "Xml export do souboru : " + run.file);
  EXPECT_EQ(run.protocol.GetStoredLine(0).Kind, kLineHeading);
  // An empty line of the heading kind would mean that the title was written with a blank heading
  // beside it.
  EXPECT_FALSE(run.HasLine("", kLineHeading)) << "one heading line";
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 ( Dvořák Jiří )", kLineInfo));
  EXPECT_TRUE(run.HasLine("Počet exportovaných položek zaměstnanců: 2", kLineInfo));
  EXPECT_TRUE(run.HasLine("Počet exportovaných formulářů(balíků): 4", kLineInfo));
  EXPECT_TRUE(run.HasLine(kSuccess + run.file + " byl úspěšně proveden.", kLineInfoEmphasised));
  // The filling date is the moment of the export with the local offset.
  const std::string date = ValueOf(run.xml, "<datumVyplneni>");
  // 25 characters are ten for the date, one for the letter T, eight for the time and six for the
  // offset, such as +02:00.
  EXPECT_EQ(date.size(), 25U) << date;
  EXPECT_TRUE(run.HasLine("Datum : " + date, kLineInfo));
}

TEST(JmhzFilingWriter, AStornoFilingHoldsTheHeaderOnlyAndCountsOnePart) {
  FakeData data;
  Put(data.header, "10007", "S");
  data.rows = {OrdinaryEmployee(7)};
  ExportRun run;
  // All parts are asked for, yet the cancellation must leave them out. The fourth argument is the
  // ZIP name that the closing line shows in place of the XML file.
  run.Export(data, AllParts(), 0, "JMHZ_310326.zip");
  EXPECT_EQ(run.errors, 0) << run.Lines();
  EXPECT_EQ(run.forms, 0);
  // The header alone counts as one part here, so the count in the file is 1 and not 0.
  EXPECT_EQ(run.parts, 1);
  for (const char* absent : {"<souhrn", "<PVPOJ", "<formulareOsob"}) EXPECT_EQ(run.xml.find(absent), std::string::npos);
  EXPECT_EQ(ValueOf(run.xml, "<typPodani>"), "S");
  EXPECT_EQ(ValueOf(run.xml, "<formularePocetVBaliku>"), "1");
  EXPECT_EQ(ValueOf(run.xml, "<formularePocetCelkem>"), "1");
  EXPECT_EQ(run.SchemaErrors(), "");
  EXPECT_TRUE(run.HasLine("POZOR !!!, tímto podáním stornujete celé dosavadní podání JMHZ za měsíc 3", kLineHeading));
  EXPECT_TRUE(run.HasLine("Při stornu se jiné údaje, jako formuláře zaměstnanců se už dál neexportují.", kLineHeading));
  EXPECT_TRUE(run.HasLine("Počet exportovaných formulářů(balíků): 1", kLineInfo));
  // The ZIP stands for the file in the protocol; the XML is written all the same.
  EXPECT_TRUE(run.HasLine(kSuccess + "JMHZ_310326.zip byl úspěšně proveden.", kLineInfoEmphasised)) << run.Lines();
  EXPECT_TRUE(std::filesystem::exists(run.file));
}

TEST(JmhzFilingWriter, TheStornoWarningIsCutAtSeventyFourCharacters) {
  FakeData data;
  Put(data.header, "10007", "S");
  // With a two-digit month the warning is exactly 74 characters long, so it just fits. The limit
  // must count characters, not bytes: its nine accented letters take two bytes each in UTF-8, 83
  // bytes in all, and a cut at 74 bytes would lose the month.
  Put(data.header, "10010", "12");
  ExportRun run;
  run.Export(data, {});
  EXPECT_TRUE(run.HasLine("POZOR !!!, tímto podáním stornujete celé dosavadní podání JMHZ za měsíc 12", kLineHeading));
  // The note about the employees' forms belongs to the switch for the forms, which is off here.
  EXPECT_EQ(run.Lines().find("Při stornu"), std::string::npos) << "no forms asked, no note";
}

TEST(JmhzFilingWriter, TheDiscountCorrectionFilesEverythingAsACorrection) {
  FakeData data;
  Put(data.header, "10007", "");  // not even read
  data.rows = {OrdinaryEmployee(7), OrdinaryEmployee(8)};
  // The second employee has no form type. In an ordinary filing that would refuse the form; in
  // this mode the type is not taken from the record.
  Put(data.rows[1], "10016", "");
  ExportRun run;
  run.Export(data, FormsOnly(), kJmhzDiscountCorrection);
  EXPECT_EQ(run.errors, 0) << run.Lines();
  EXPECT_EQ(run.forms, 2);
  // The letter O comes from the mode of the export, for the filing and for both forms alike,
  // although the header's type is empty.
  EXPECT_EQ(ValueOf(run.xml, "<typPodani>"), "O");
  EXPECT_EQ(Occurrences(run.xml, "<typFormulare>O</typFormulare>"), 2);
  EXPECT_EQ(run.SchemaErrors(), "");
}

TEST(JmhzFilingWriter, AFormCorrectionInARegularFilingIsCountedButWritten) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  Put(data.rows[0], "10016", "O");
  ExportRun run;
  run.Export(data, FormsOnly());
  EXPECT_EQ(run.errors, 1);
  // The conflict adds to the error count but puts no employee on the list, so an empty list does
  // not mean that the run had no errors.
  EXPECT_TRUE(run.ids.empty());
  EXPECT_EQ(run.forms, 1);
  EXPECT_TRUE(run.HasLine(
      "Zaměstnanec ID_zam.č.: 7 chyba - Podání (1007) musí být opravné, když posíláte formulář s typem O (10016)",
      kLineError));
}

TEST(JmhzFilingWriter, WithoutAFilingTypeNothingIsWrittenAndTheOldFileStays) {
  FakeData data;
  Put(data.header, "10007", "");
  data.rows = {OrdinaryEmployee(7)};
  ExportRun run;
  // Stands under the name the export would write to, so an unchanged text proves that the file was
  // neither overwritten nor deleted.
  run.dir.write_file("JMHZ_310326.XML", "old filing");
  run.Export(data, AllParts());
  EXPECT_EQ(run.xml, "old filing");
  EXPECT_TRUE(run.HasLine("Podání - chyba, nevyplněněná povinná položka : 10007(Název 10007)", kLineError));
  EXPECT_TRUE(run.HasLine("Není zadán typ podání(řádné/opravné/storno)...údaj 10007, export přerušen.", kLineError));
  EXPECT_TRUE(run.host->saw("Chyba v převáděných datech , převod dat bude přerušen."));
  // A count of zero is written as an error line instead of an information line.
  EXPECT_TRUE(run.HasLine("Počet exportovaných formulářů(balíků): 0", kLineError));
  EXPECT_TRUE(run.HasLine(kSuccess + run.file + " byl proveden s chybami.", kLineErrorEmphasised));
}

TEST(JmhzFilingWriter, AFailedSaveKeepsTheOldFileIsCountedAndEndsWithErrors) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  ExportRun run;
  // The target is a link: the atomic replace refuses it, so the save fails
  // after the whole document was built.
  const std::string old = run.dir.write_file("old.XML", "old filing");
  std::filesystem::create_symlink(old, run.file);
  // The link's target is read afterwards as well: the save must neither write through the link nor
  // put a new file in its place.
  run.Export(data, AllParts());
  EXPECT_EQ(ReadAll(old), "old filing");
  EXPECT_TRUE(std::filesystem::is_symlink(run.file));
  EXPECT_EQ(run.errors, 1);
  EXPECT_NE(run.Lines().find("Soubor nelze uložit: "), std::string::npos) << run.Lines();
  EXPECT_TRUE(run.host->saw("Chyba v převáděných datech , převod dat bude přerušen."));
  EXPECT_TRUE(run.HasLine(kSuccess + run.file + " byl proveden s chybami.", kLineErrorEmphasised));
  // The failed save is itself the one error; the employee's form was built without any.
  EXPECT_TRUE(run.HasLine("Počet Chyb :1", kLineErrorEmphasised));
  // nothing went into a file, so nothing is counted as exported
  EXPECT_TRUE(run.HasLine("Počet exportovaných položek zaměstnanců: 0", kLineInfo)) << run.Lines();
  EXPECT_TRUE(run.HasLine("Počet exportovaných formulářů(balíků): 0", kLineError)) << run.Lines();
}

TEST(JmhzFilingWriter, NoPartAskedGivesAHeaderOnlyFileThatEndsWithErrorsButNoCount) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  ExportRun run;
  run.Export(data, {});
  // No item failed, so the error count stays 0, and the line with the number of errors is left
  // out. The closing line still reports errors, because a file without a single form or part is no
  // success.
  EXPECT_EQ(run.errors, 0);
  EXPECT_NE(run.xml.find("<hlavicka>"), std::string::npos);
  EXPECT_EQ(run.xml.find("<formulareOsob"), std::string::npos);
  EXPECT_TRUE(run.HasLine("Počet exportovaných formulářů(balíků): 0", kLineError));
  EXPECT_TRUE(run.HasLine(kSuccess + run.file + " byl proveden s chybami.", kLineErrorEmphasised));
  EXPECT_EQ(run.Lines().find("Počet Chyb"), std::string::npos);
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
}

TEST(JmhzFilingWriter, AnUnreadableHeaderStopsTheExport) {
  FakeData data;
  data.header_readable = false;
  ExportRun run;
  run.Export(data, AllParts());
  // The run reads back an empty text, as no file was written.
  EXPECT_EQ(run.xml, "");
  EXPECT_TRUE(run.HasLine(kSuccess + run.file + " byl proveden s chybami.", kLineErrorEmphasised));
}

TEST(JmhzFilingWriter, WithoutRowsTheWriterIsNotReadyAndRestoresTheIndex) {
  FakeData data;
  data.rows.clear();
  ExportRun run;
  TJMHZXml26 writer(&data, run.protocol, run.catalogue, run.blocks);
  EXPECT_FALSE(writer.HasData());
  // The constructor itself gives the caller's index back when there are no rows. A caller who
  // finds HasData false therefore has the index restored already.
  EXPECT_TRUE(data.restored);
  EXPECT_TRUE(run.host->saw(" Neexistují data pro výstup...export ukončen"));
  // Without export data there is no index to give back, and the writer must only say that it has
  // no data.
  TJMHZXml26 without(nullptr, run.protocol, run.catalogue, run.blocks);
  EXPECT_FALSE(without.HasData());
}

// ---- the summary by month ----

struct MonthCase {
  const char* month;
  bool annual;
  bool year_tax;      // danUdajeRok
  bool year_employer; // zamestnavatelUdajeRok
};

TEST(JmhzFilingWriter, TheSummaryCarriesAnnualTaxInTheFirstQuarterAndYearlyEmployerDataInDecember) {
  // The annual tax needs both the settlement switch and a month up to March: February without the
  // switch and April with it have none. The employer's yearly data depend on December alone, as
  // the two cases for month 12 show.
  const MonthCase cases[] = {
      {"1", true, true, false}, {"2", true, true, false}, {"3", true, true, false}, {"2", false, false, false},
      {"4", true, false, false}, {"12", true, false, true}, {"12", false, false, true},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(std::string("month ") + c.month + (c.annual ? " with" : " without") + " the annual settlement");
    FakeData data;
    data.header = RegularHeader(c.month);
    Put(data.header, "10408", "1");
    data.header.SetDate("10409", core::PackDate(15, 1, 2026));
    ExportRun run;
    // The third switch asks for the summary, the only part here, so the file counts one part.
    run.Export(data, {false, c.annual, true, false});
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(run.xml.find("<danUdajeRok>") != std::string::npos, c.year_tax);
    EXPECT_EQ(run.xml.find("<zamestnavatelUdajeRok>") != std::string::npos, c.year_employer);
    if (c.year_employer) {
      EXPECT_EQ(Occurrences(run.xml, "<kolektivniSmlouva>"), 1);
      EXPECT_EQ(ValueOf(run.xml, "<zecPocetPrepRok>"), "12.5");
      EXPECT_EQ(ValueOf(run.xml, "<podilZamZtp>"), "4.00");
    }
    EXPECT_EQ(ValueOf(run.xml, "<datum>"), "2026-01-15");
    EXPECT_EQ(ValueOf(run.xml, "<formularePocetCelkem>"), "1");
    EXPECT_TRUE(run.HasLine("Export souhnrných dat. ", kLineInfo));
    EXPECT_EQ(run.SchemaErrors(), "");
  }
}

TEST(JmhzFilingWriter, TheSpecificFactStandsOnlyWithItsTypeAndDate) {
  struct Case {
    const char* type;
    core::TYPDATUM date;
    const char* typ;
    const char* datum;
    int errors;
  } cases[] = {
      {"1", core::PackDate(15, 1, 2026), "1", "2026-01-15", 0},
      // The schema wants both: a fact without its date stays out, reported.
      {"1", {}, "<none>", "<none>", 1},
      {"", core::PackDate(15, 1, 2026), "<none>", "<none>", 0},
      {"0", {}, "<none>", "<none>", 0},  // as the report is built: no fact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type \"") + c.type + "\"");
    FakeData data;
    Put(data.header, "10408", c.type);
    data.header.SetDate("10409", c.date);
    ExportRun run;
    run.Export(data, {false, false, true, false});
    EXPECT_EQ(ValueOf(run.xml, "<typ>"), c.typ);
    EXPECT_EQ(ValueOf(run.xml, "<datum>"), c.datum);
    EXPECT_EQ(run.errors, c.errors) << run.Lines();
    EXPECT_EQ(run.HasLine("Podání - chyba, nevyplněněná povinná položka : 10409(Název 10409)", kLineError),
              c.errors == 1);
    // The file is written in all four cases, also in the one with the error, since a summary
    // without the fact is still valid.
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
}

TEST(JmhzFilingWriter, AMissingEmployerItemIsReportedInTheEmployeeFormWithIdZero) {
  FakeData data;
  Put(data.header, "10034", "");
  Put(data.header, "10029", "");
  ExportRun run;
  run.Export(data, {true, false, true, false});
  EXPECT_EQ(run.errors, 2);
  // No employee is being processed while the employer's parts are written, so the messages and the
  // list carry the ID 0.
  EXPECT_EQ(run.ids, (std::vector<std::string>{"0", "0"}));
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 0 - chyba, nevyplněněná povinná položka : 10034(Název 10034)",
                          kLineError));
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 0 - chyba, nevyplněněná povinná položka : 10029(Název 10029)",
                          kLineError));
  // The filing's own parts without them are refused with the filing: no file.
  EXPECT_TRUE(run.HasLine("Soubor " + run.file +
                              " nebyl uložen: podání nemá všechny povinné údaje (viz výše), doplňte je a export "
                              "opakujte.",
                          kLineError))
      << run.Lines();
  EXPECT_FALSE(std::filesystem::exists(run.file));
  EXPECT_TRUE(run.HasLine("Počet Chyb :2", kLineErrorEmphasised));
}

// A missing employer item stops the file only where the schema requires
// the element: an optional amount is counted and the file goes.
TEST(JmhzFilingWriter, AMissingEmployerItemStopsTheFileOnlyWhereTheSchemaWantsIt) {
  struct Case {
    const char* what;
    std::vector<const char*> cleared;
    bool written;
  } cases[] = {
      {"an optional base of rate A", {"10023"}, true},
      {"a whole discount group", {"10030", "10031", "10032"}, true},
      {"the total of the premium", {"10029"}, false},
      {"the payment", {"10033"}, false},
      {"half a discount group", {"10031"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeData data;
    for (const char* code : c.cleared) Put(data.header, code, "");
    ExportRun run;
    run.Export(data, {.Pvpoj = true});
    // Each cleared item is counted once, whether or not the file goes: three errors for the whole
    // group, and a written file all the same.
    EXPECT_EQ(run.errors, static_cast<int>(c.cleared.size())) << run.Lines();
    EXPECT_EQ(std::filesystem::exists(run.file), c.written) << run.Lines();
    if (c.written) {
      EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
    }
  }
}

// ---- the employees ----

struct RefusalCase {
  const char* what;
  std::map<std::string, std::string> items;
  std::vector<std::string> lines;
  int errors;
  std::vector<std::string> ids;
};

TEST(JmhzFilingWriter, RefusedEmployeesLeaveNoFormAndAreCountedAsTheyFail) {
  // The error count and the list of employees do not always grow together: a missing form type
  // gives two errors and the ID twice, a missing primary indication two errors and the ID once.
  // Activity "0" is treated as no activity.
  const RefusalCase cases[] = {
      {"no activity",
       {{"10239", ""}},
       {"Zaměstnanec ID_zam.č.: 7 chyba -  nebude exportován, nemá vyplněn druh činnosti pro ČSSZ 62m"},
       1,
       {"7"}},
      {"activity 0", {{"10239", "0"}}, {"Zaměstnanec ID_zam.č.: 7 chyba -  nebude exportován, nemá vyplněn druh činnosti pro ČSSZ 62m"}, 1, {"7"}},
      {"activity 10 with deferred income",
       {{"10239", "10"}, {"10548", "1"}},
       {"Zaměstnanec ID_zam.č.: 7 chyba - nebude exportován, nesmí mít druh činnosti = 10 a odložený příjem"},
       1,
       {"7"}},
      {"no form type",
       {{"10016", ""}},
       {"Zaměstnanec ID_zam.č.: 7 - chyba, nevyplněněná povinná položka : 10016(Název 10016)",
        "Zaměstnanec ID_zam.č.: 7 - nebude exportován, doplňte typ formuláře(10016)."},
       2,
       {"7", "7"}},
      {"no primary-relation indication",
       {{"10495", ""}},
       {"Zaměstnanec ID_zam.č.: 7 - chyba, nevyplněněná povinná položka : 10495(Název 10495)",
        "Zaměstnanec ID_zam.č.: 7 chyba -  nebude exportován, nemá indikaci hlavního pracovního poměru"},
       2,
       {"7"}},
      {"foster parent",
       {{"10239", "M"}},
       {"Zaměstnanec ID_zam.č.: 7 chyba -  nebude exportován, - pěstoun není podporován."},
       1,
       {"7"}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeData data;
    // The second employee is left unchanged and must be exported each time, which shows that a
    // refusal does not spread to the next row.
    data.rows = {OrdinaryEmployee(7), OrdinaryEmployee(8)};
    for (const auto& [code, value] : c.items) Put(data.rows[0], code, value);
    ExportRun run;
    run.Export(data, {true, false, true, true});
    EXPECT_EQ(run.errors, c.errors) << run.Lines();
    EXPECT_EQ(run.ids, c.ids);
    for (const std::string& line : c.lines) EXPECT_TRUE(run.HasLine(line, kLineError)) << line << "\n" << run.Lines();
    EXPECT_EQ(run.forms, 1);
    EXPECT_EQ(Occurrences(run.xml, "<formularOsoby>"), 1);
    EXPECT_EQ(ValueOf(run.xml, "<formularePocetCelkem>"), "3") << "one form and two parts";
    EXPECT_EQ(run.SchemaErrors(), "");
  }
}

TEST(JmhzFilingWriter, AnEmployeeIdOfZeroIsSkippedSilentlyAndAStornoFormKeepsItsHeadOnly) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7), OrdinaryEmployee(8)};
  // An ID of 0 gives no form, no line and no error, so the single form counted below is that of
  // employee 8.
  data.rows[0].SetIdzam(0);
  Put(data.rows[1], "10016", "S");
  Put(data.header, "10007", "O");
  ExportRun run;
  run.Export(data, FormsOnly());
  EXPECT_EQ(run.errors, 0) << run.Lines();
  // A cancelled form counts as a form although it has a head and no body.
  EXPECT_EQ(run.forms, 1);
  EXPECT_EQ(run.Lines().find("ID_zam.č.: 0"), std::string::npos);
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 8 POZOR !!!, posíláte storno formulář zaměstnance. ", kLineHeading));
  EXPECT_EQ(run.xml.find("<bezPriznaku"), std::string::npos);
  EXPECT_EQ(ValueOf(run.xml, "<typFormulare>"), "S");
  EXPECT_EQ(run.SchemaErrors(), "");
}

TEST(JmhzFilingWriter, AFailingEmployeeIsReportedAndTheOthersAreWritten) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7), OrdinaryEmployee(8)};
  ExportRun run;
  // The original wage writer is copied into the lambda before the assignment replaces it. Calling
  // the member of the blocks from inside would call this lambda again without end.
  run.blocks.Mzda = [wage = run.blocks.Mzda](TJMHZXml26& w, TJmhzOut block) {
    if (w.EmployeeId() == 7) throw std::runtime_error("broken record");
    wage(w, block);
  };
  run.Export(data, FormsOnly());
  // The line is a general one and does not carry the text of the exception; the employee is found
  // through the list of IDs.
  EXPECT_TRUE(run.HasLine("Chyba při načítání dat zaměstnance.", kLineError));
  EXPECT_EQ(run.errors, 1);
  EXPECT_EQ(run.ids, (std::vector<std::string>{"7"}));
  EXPECT_EQ(run.forms, 1);
  // The wage block fails inside a form already begun, so what was written of employee 7 must be
  // taken back.
  EXPECT_EQ(Occurrences(run.xml, "<formularOsoby>"), 1);
  EXPECT_EQ(ValueOf(run.xml, "<formularePocetCelkem>"), "1");
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
}

TEST(JmhzFilingWriter, WhenEveryFormIsRefusedNoEmptyListOfFormsIsLeft) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  Put(data.rows[0], "10239", "");
  ExportRun run;
  // One employer part is asked for beside the forms, so a file exists although the only employee
  // is refused; with the forms alone there would be none.
  run.Export(data, {true, false, false, true});
  EXPECT_EQ(run.xml.find("formulareOsob"), std::string::npos);
  EXPECT_EQ(ValueOf(run.xml, "<formularePocetCelkem>"), "1");
  EXPECT_EQ(run.SchemaErrors(), "");
}

// The header's count stands before the forms and is known only after them:
// the forms are placed after a frame counting every row, and the file is
// made right when refusals leave a shorter count (or no form at all). The
// file is then exactly what libxml2 reads and writes indented again. Forms
// of more than a megabyte go into the file in parts, with blocks set aside
// ahead of them: the file keeps none of those past its end.
// A form's text goes into the file as its elements are set: a value is
// escaped and in the file's code page, and a form refused after much of
// it was written leaves not a byte of it: the file is the one of the
// other employees alone. A place the schema's pattern refuses (characters
// to escape, a letter the code page lacks and so stored as "?") refuses
// the form, told with the employee, the item and the value.
TEST(JmhzFilingWriter, AFormsTextIsEscapedInTheCodePageAndARefusedOneLeavesNoByte) {
  struct Case {
    const char* what;
    void (*change)(TJMHZHlasRec& r);
    // The schema's refusal names the place and its value; none: the
    // writer's own check refuses the form.
    const char* refused;
  };
  const Case cases[] = {
      {"a text with characters to escape", [](TJMHZHlasRec& r) { Put(r, "10229", "Brno & <Jih> \"1\""); },
       "prvek obec (údaj 10229): Element 'obec': [facet 'pattern'] The value 'Brno & <Jih> \"1\"'"},
      {"letters the code page holds and one it does not", [](TJMHZHlasRec& r) { Put(r, "10229", "Plzeň Ústí 中"); },
       "prvek obec (údaj 10229): Element 'obec': [facet 'pattern'] The value 'Plzeň Ústí ?'"},
      {"refused at the insurance period", [](TJMHZHlasRec& r) { r.SetDate("10355", {}); }, nullptr},
      {"refused at the net wage, late in the form", [](TJMHZHlasRec& r) { Put(r, "10344", ""); }, nullptr},
      {"refused at the position's place, after most of the form", [](TJMHZHlasRec& r) { Put(r, "10229", ""); },
       nullptr},
  };
  // Cuts out the text of the filling date, as two exports may be made at different seconds and the
  // files are compared whole. It works on a copy and leaves a text without the element as it is.
  const auto blanked = [](std::string text) {
    const auto from = text.find("<datumVyplneni>");
    const auto to = text.find("</datumVyplneni>");
    if (from != std::string::npos && to != std::string::npos) text.erase(from, to - from);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeData data;
    data.rows = {OrdinaryEmployee(7), OrdinaryEmployee(8), OrdinaryEmployee(9)};
    // The middle one of three is changed, so a form already stands before the refused one and
    // another follows it: leftovers at either join would show in the comparison.
    c.change(data.rows[1]);
    ExportRun run;
    run.Export(data, FormsOnly());
    // Only the cases refused by the schema have a place and a value to look for; for the others
    // the comparison of the files below is the test.
    if (c.refused != nullptr) {
      EXPECT_NE(run.Lines().find("Zaměstnanec ID_zam.č.: 8 - schéma podání odmítá: řádek "), std::string::npos)
          << run.Lines();
      EXPECT_NE(run.Lines().find(c.refused), std::string::npos) << run.Lines();
      EXPECT_TRUE(run.HasLine(
          "Zaměstnanec ID_zam.č.: 8 chyba - nebude exportován, formulář neodpovídá schématu podání (viz výše).",
          kLineError));
      EXPECT_EQ(run.ids, std::vector<std::string>{"8"});
    }
    EXPECT_EQ(run.forms, 2) << run.Lines();
    FakeData others;
    // The same export without employee 8 gives the expected file, header count included.
    others.rows = {OrdinaryEmployee(7), OrdinaryEmployee(9)};
    ExportRun alone;
    alone.Export(others, FormsOnly());
    // Two empty texts would be equal too, so the comparison means something only when this file
    // exists.
    ASSERT_FALSE(alone.xml.empty());
    EXPECT_EQ(blanked(run.xml), blanked(alone.xml));
    EXPECT_EQ(run.SchemaErrors(), "");
  }
}

TEST(JmhzFilingWriter, AFilingWithFewerFormsThanRowsIsWholeAndItsCountRight) {
  struct Case {
    const char* what;
    int rows;
    int refused;
    TJmhzExportSwitches switches;
    const char* count;
  };
  // With both employer parts, 9 rows give 11, and two refusals bring it to 9, a number one digit
  // shorter than the one reserved. Forms alone go from 10 to 9 in the same way. Ten refusals out
  // of ten leave the two parts, and 600 rows with one refused give 599 and 2, that is 601.
  const Case cases[] = {
      {"every row a form", 9, 0, AllParts(), "11"},
      {"a count one digit shorter", 9, 2, AllParts(), "9"},
      {"forms only, one digit shorter", 10, 1, FormsOnly(), "9"},
      {"every form refused", 10, 10, {true, false, true, true}, "2"},
      {"forms of some megabytes, one refused", 600, 1, AllParts(), "601"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeData data;
    data.rows.clear();
    for (int i = 0; i < c.rows; ++i) data.rows.push_back(OrdinaryEmployee(100 + i));
    // The step of 3 spreads the refusals over the rows: two of nine hit rows 0 and 3. Ten of ten
    // hit each row once, because 3 and 10 share no divisor; with a row count divisible by 3 some
    // rows would be hit twice and others not at all.
    for (int i = 0; i < c.refused; ++i) Put(data.rows[static_cast<std::size_t>(3 * i % c.rows)], "10239", "");
    ExportRun run;
    run.Export(data, c.switches);
    EXPECT_EQ(run.forms, c.rows - c.refused);
    EXPECT_EQ(Occurrences(run.xml, "<formularOsoby>"), c.rows - c.refused);
    EXPECT_EQ(ValueOf(run.xml, "<formularePocetCelkem>"), c.count);
    EXPECT_EQ(run.SchemaErrors(), "");
    ASSERT_EQ(run.xml.rfind("\xEF\xBB\xBF", 0), 0U);
    pel::xml::TXMLDocument again;
    again.LoadFromBytes(run.xml);
    again.SetDeclaration("1.0", "UTF-8");
    // The text without its three-byte mark must be what a fresh load and an indented save give. A
    // gap left by the shorter count or by a removed form would show as a difference.
    EXPECT_EQ(again.SaveToBytes(true), run.xml.substr(3));
    struct stat st {};
    ASSERT_EQ(::stat(run.file.c_str(), &st), 0);
    EXPECT_EQ(static_cast<std::size_t>(st.st_size), run.xml.size());
    // st_blocks counts units of 512 bytes, so the space held on the disk is compared with the
    // length. One megabyte is allowed for the file system's rounding; more would mean that blocks
    // set aside past the end were not given back.
    EXPECT_LT(static_cast<std::uint64_t>(st.st_blocks) * 512, static_cast<std::uint64_t>(st.st_size) + (1U << 20));
  }
}

// ---- item checks ----

struct EmptyCase {
  const char* value;
  const char* code;
  const char* type;   // the catalogue's data type of the code
  char letter;        // the obligation letter of kind 0
  bool empty;
  const char* trimmed;
};

TEST(JmhzItemChecks, AValueCountsAsFilledByItsFirstCharacterAndForAZeroByTheCatalogue) {
  // Blanks are cut first. A text beginning with # is empty but handed back as it is. One beginning
  // with 0 is looked up: the letters N and Z make it empty and clear the text, even for "05",
  // while under P and S a zero counts for a number or a date and is empty for a code list or a
  // flag. "12" does not begin with 0 and is simply filled.
  const EmptyCase cases[] = {
      {"", "10034", "číslo", 'P', true, ""},
      {"   ", "10034", "číslo", 'P', true, ""},
      {"#N/A", "10034", "číslo", 'P', true, "#N/A"},
      {"  12 ", "10034", "číslo", 'P', false, "12"},
      {"A", "10495", "příznak", 'P', false, "A"},
      {"0", "10034", "číslo", 'P', false, "0"},
      {"0", "10034", "datum", 'S', false, "0"},
      {"0", "10016", "číselník", 'P', true, "0"},
      {"0", "10116", "příznak", 'S', true, "0"},
      {"0", "10034", "číslo", 'N', true, ""},
      {"05", "10252_01", "číslo", 'Z', true, ""},
  };
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.value + "\" of " + c.code + " " + c.type + " " + c.letter);
    FakeData data;
    data.rows = {OrdinaryEmployee(7)};
    ExportRun run;
    run.catalogue.types[c.code] = c.type;
    // Eight letters, one for each kind from 0 to 7, so the answer does not depend on the kind.
    run.catalogue.letters[ItemNumberOfCode(c.code)] = std::string(8, c.letter);
    TJMHZXml26 writer(&data, run.protocol, run.catalogue, run.blocks);
    // A text that none of the cases expects, so an output left unset would be noticed.
    std::string trimmed = "untouched";
    EXPECT_EQ(writer.IsItemEmpty(c.value, c.code, trimmed), c.empty);
    EXPECT_EQ(trimmed, c.trimmed);
    EXPECT_TRUE(run.host->entries().empty());
  }
}

TEST(JmhzItemChecks, AnItemTheCatalogueLacksIsAnInternalErrorBoxAndCountsAsFilled) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  ExportRun run;
  run.catalogue.unknown = {"10999"};
  TJMHZXml26 writer(&data, run.protocol, run.catalogue, run.blocks);
  std::string out;
  // The unknown code gives a box and the answer "not empty", so a zero under it is not treated as
  // missing.
  EXPECT_FALSE(writer.IsItemEmpty("0", "10999", out));
  EXPECT_TRUE(run.host->saw("Interní chyba vyhledávání TUdajeHlaseniMPSV : 10999"));
  // Missing and mandatory: the box again, no line, no count.
  EXPECT_FALSE(writer.CheckItem(out, "", "10999", true));
  EXPECT_EQ(run.host->entries().size(), 2U);
  EXPECT_EQ(run.protocol.Count(), 0);
  EXPECT_EQ(writer.ErrorCount(), 0);
}

TEST(JmhzItemChecks, MandatoryItemsAreReportedInTheirFormAndNumbersAreConverted) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  ExportRun run;
  TJMHZXml26 writer(&data, run.protocol, run.catalogue, run.blocks);
  std::string text;
  // Blanks alone are a missing value, and an optional item may be missing without a line or a
  // count.
  EXPECT_FALSE(writer.CheckItem(text, " ", "10036", false));
  EXPECT_EQ(writer.ErrorCount(), 0);
  // The last argument chooses the wording for the filing instead of the employee; the list still
  // gets the ID 0.
  EXPECT_FALSE(writer.CheckItem(text, "", "10001", true, true));
  EXPECT_TRUE(run.HasLine("Podání - chyba, nevyplněněná povinná položka : 10001(Název 10001)", kLineError));
  EXPECT_EQ(writer.ErrorCount(), 1);
  EXPECT_EQ(writer.ErrorItems(), (std::vector<std::string>{"0"}));

  std::int32_t number = 5;
  EXPECT_TRUE(writer.CheckIntItem(number, " 250 ", "10321", true));
  EXPECT_EQ(number, 250);
  // A malformed number sets the output to 0 and not to the digits read so far, so the 250 from the
  // call before does not remain either.
  EXPECT_FALSE(writer.CheckIntItem(number, "25x", "10293", false));
  EXPECT_EQ(number, 0);
  EXPECT_TRUE(run.HasLine("Chyba, Chybněná platná číselná hodnota(25x) : 10293", kLineError));
  // Told is counted, an optional number too: the run never ends as a
  // success after it.
  EXPECT_EQ(writer.ErrorCount(), 2) << "a malformed optional number stays out and is counted";
  EXPECT_FALSE(writer.CheckIntItem(number, "25x", "10321", true));
  EXPECT_TRUE(run.HasLine("Chyba, Chybněná platná číselná hodnota(25x) : 10321", kLineError));
  // A malformed mandatory number adds one error, not two: it is told as malformed and not as
  // missing besides.
  EXPECT_EQ(writer.ErrorCount(), 3);
  EXPECT_FALSE(writer.CheckIntItem(number, "", "10321", true));
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 0 - chyba, nevyplněněná povinná položka : 10321(Název 10321)",
                          kLineError));
  EXPECT_EQ(writer.ErrorCount(), 4);

  double amount = 0;
  // A decimal comma and a point are both accepted, but a second separator, as in "1,5,0", makes
  // the text malformed.
  EXPECT_TRUE(writer.CheckFloatItem(amount, "12,75", "10373", false));
  EXPECT_DOUBLE_EQ(amount, 12.75);
  EXPECT_TRUE(writer.CheckFloatItem(amount, "1.5", "10373", false));
  EXPECT_DOUBLE_EQ(amount, 1.5);
  EXPECT_FALSE(writer.CheckFloatItem(amount, "1,5,0", "10373", false));
  EXPECT_TRUE(run.HasLine("Chyba, Chybněná platná číselná hodnota(1,5,0) : 10373", kLineError));
  EXPECT_EQ(writer.ErrorCount(), 5);
  EXPECT_EQ(writer.EmployeePrefix(), "Zaměstnanec ID_zam.č.: 0 - ");
}

TEST(JmhzItemChecks, ACodeListZeroOfAMandatoryItemIsMissingWhileAnAmountZeroIsWritten) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  // Both items hold the same "0", and only their data type in the catalogue decides: a flag has no
  // zero among its answers, while a net wage of zero is a real amount.
  Put(data.rows[0], "10116", "0");  // flag: missing
  Put(data.rows[0], "10344", "0");  // amount: written
  ExportRun run;
  run.Export(data, FormsOnly());
  EXPECT_EQ(run.errors, 1) << run.Lines();
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - chyba, nevyplněněná povinná položka : 10116(Název 10116)",
                          kLineError));
  // The schema wants the flag beside the net wage: the form stays out.
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 chyba - nebude exportován, formulář nemá všechny povinné údaje "
                          "(viz výše).",
                          kLineError))
      << run.Lines();
  EXPECT_EQ(run.forms, 0);
  EXPECT_EQ(run.xml.find("<formularOsoby>"), std::string::npos);
  // The amount zero alone is written.
  Put(data.rows[0], "10116", "N");
  ExportRun written;
  written.Export(data, FormsOnly());
  EXPECT_EQ(written.errors, 0) << written.Lines();
  EXPECT_NE(written.xml.find("<mzdaCista>0</mzdaCista>"), std::string::npos) << written.xml;
  EXPECT_EQ(written.SchemaErrors(), "") << written.xml;
}

// ---- the saved text ----

TEST(JmhzPostProcessing, ExactlyTheSevenEmptyFormsGoAndThePartsGetTheirNamespaces) {
  // Seven spellings are removed: five short empty tags and both spellings of an empty rodneCislo.
  // The long empty forms of rocniUhrny and zalohaNaDan stay, and so does the empty mzda. The name
  // souhrnX is there to show that only whole names are matched.
  const std::string text =
      "<jmhz><souhrn><a/></souhrn><PVPOJ/><souhrnX/><bezPriznaku><rocniUhrny/><rocniUhrny></rocniUhrny>"
      "<zvlastniSazbaDane/><vymerovaciZakladParagraf5/><vymerovaciZaklad/><zalohaNaDan/><rodneCislo/>"
      "<rodneCislo></rodneCislo><rodneCislo>1</rodneCislo><zalohaNaDan></zalohaNaDan><mzda/></bezPriznaku>"
      "<vezen>\n</vezen><ozpTpp/></jmhz>";
  // With both switches off the two employer parts keep their tags without a namespace, while the
  // bodies of the forms get theirs in any case. A tag closed in itself gets a space before the
  // slash, and a line break inside vezen keeps it from being such a tag.
  EXPECT_EQ(PostProcessJmhzText(text, false, false),
            "<jmhz><souhrn><a/></souhrn><PVPOJ/><souhrnX/>"
            "<bezPriznaku xmlns=\"http://schemas.cssz.cz/JMHZ/form/1.0\"><rocniUhrny></rocniUhrny>"
            "<rodneCislo>1</rodneCislo><zalohaNaDan></zalohaNaDan><mzda/></bezPriznaku>"
            "<vezen xmlns=\"http://schemas.cssz.cz/JMHZ/form/1.0\">\n</vezen>"
            "<ozpTpp xmlns=\"http://schemas.cssz.cz/JMHZ/form/1.0\" /></jmhz>");
  // The two switches add the namespaces of the employer's parts, and souhrnX again stays
  // untouched.
  const std::string parts = PostProcessJmhzText("<souhrn><x/></souhrn><PVPOJ/><souhrnX/>", true, true);
  EXPECT_EQ(parts,
            "<souhrn xmlns=\"http://schemas.cssz.cz/JMHZ/souhrn/1.0\"><x/></souhrn>"
            "<PVPOJ xmlns=\"http://schemas.cssz.cz/JMHZ/PVPOJ/1.0\" /><souhrnX/>");
}

// ---- the caller's index ----

TEST(JmhzFilingWriter, RestoringTheListIndexGoesThroughTheExportData) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  ExportRun run;
  TJMHZXml26 writer(&data, run.protocol, run.catalogue, run.blocks);
  // With rows present the constructor leaves the index alone, so giving it back is up to the
  // explicit call.
  EXPECT_FALSE(data.restored);
  writer.RestoreListIndex();
  EXPECT_TRUE(data.restored);
}

}  // namespace
}  // namespace pel::filings::jmhz::writer
