// The block writers of the person forms, run through whole exports over
// fixture report records: what each block writes, in which order, and
// what the protocol and the error count say.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "filings/jmhz/writer/JmhzPersonBlocks.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"

namespace pel::filings::jmhz::writer {
namespace {

using namespace fixture;
using core::kLineError;
using Items = std::map<std::string, std::string>;

// An ordinary employee with every item the blocks require.
TJMHZHlasRec FullEmployee(std::int32_t id = 7) { return OrdinaryEmployee(id); }

// The text of the first element `tag` ("" when there is none).
std::string Block(const std::string& xml, const std::string& tag) {
  // Looks for the bare start tag, so an element with attributes is not found. The block ends at
  // the first end tag of that name, hence a tag nested in one of the same name would be cut short.
  const auto from = xml.find("<" + tag + ">");
  if (from == std::string::npos) return {};
  const auto to = xml.find("</" + tag + ">", from);
  // The 3 counts the characters of the end tag around the name, so the end tag is part of the
  // result. Without an end tag the rest of the text is returned.
  return xml.substr(from, to == std::string::npos ? std::string::npos : to + tag.size() + 3 - from);
}

// The leaf elements of a fragment in document order, "name=value" (an
// empty element "name=").
std::string Leaves(const std::string& fragment) {
  // Groups 1 and 2 take the name and text of a filled element, group 3 the name of a self-closing
  // one. A parent's start tag does not match, as its text would have to run straight into an end
  // tag; that leaves the innermost elements. An element with attributes is passed over.
  static const std::regex leaf(R"(<(\w+)>([^<]*)</\w+>|<(\w+)/>)");
  std::string out;
  for (auto it = std::sregex_iterator(fragment.begin(), fragment.end(), leaf); it != std::sregex_iterator(); ++it) {
    if (!out.empty()) out += " ";
    out += (*it)[1].matched ? (*it)[1].str() + "=" + (*it)[2].str() : (*it)[3].str() + "=";
  }
  return out;
}

// Exports one record alone, so what the file, the counts and the protocol show belongs to that
// employee.
struct BlockRun : ExportRun {
  void Of(const TJMHZHlasRec& record, TJmhzExportSwitches switches = FormsOnly(), const std::string& month = "3") {
    FakeData data;
    // The month is the header's item; the annual blocks depend on it, while the record's own dates
    // stay as the test set them.
    data.header = RegularHeader(month);
    data.rows = {record};
    Export(data, switches);
  }
  [[nodiscard]] int ErrorLines() const {
    return static_cast<int>(std::count_if(protocol.Lines().begin(), protocol.Lines().end(),
                                          [](const auto& line) { return line.Kind == kLineError; }));
  }
};

// `a` with the items of `b` set over it.
Items Plus(Items a, const Items& b) {
  // The right-hand value wins for a code both sides hold. The left map is a copy, so shared
  // constants can serve many cases.
  for (const auto& [code, value] : b) a.insert_or_assign(code, value);
  return a;
}

// Works on a copy of the record. An empty value clears an item OrdinaryEmployee has filled, which
// is how the cases make one missing.
TJMHZHlasRec With(TJMHZHlasRec r, const Items& items) {
  for (const auto& [code, value] : items) Put(r, code, value);
  return r;
}

// An employee whose form would miss what the schema wants stays out of the
// filing, with the line that says so.
const std::string kRefused =
    "Zaměstnanec ID_zam.č.: 7 chyba - nebude exportován, formulář nemá všechny povinné údaje (viz výše).";

// A filing whose only form stays out has nothing to file: no file is
// kept, and every error counted is the employee's.
void ExpectRefused(const BlockRun& run) {
  EXPECT_TRUE(run.HasLine(kRefused, kLineError)) << run.Lines();
  // The writer lists an id once for each error, so with one employee the number of "7" entries
  // must equal the error count. An error counted without its employee would show here.
  EXPECT_EQ(std::count(run.ids.begin(), run.ids.end(), "7"), run.errors);
  ExpectNoFile(run);
}

TEST(JmhzPersonBlocks, AFullOrdinaryFormIsCleanAndValidates) {
  BlockRun run;
  run.Of(FullEmployee());
  EXPECT_EQ(run.errors, 0) << run.Lines();
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  // The record has the names too, but with both identifiers filled neither name nor activity is
  // written.
  EXPECT_EQ(Leaves(Block(run.xml, "identifikace")), "ikMpsv=1234567884 idPpv=77");
}

// The position block's place of work, flags and working-time fund are
// elements the schema requires: without one of them the employee stays out
// (the portal would refuse the whole filing), the item named.
TEST(JmhzPersonBlocks, APositionWithoutAnItemTheSchemaRequiresKeepsTheEmployeeOut) {
  // Each item is emptied in a run of its own, so a refusal can only come from the item named by
  // the trace.
  for (const char* code : {"10229", "10230", "10231", "10232", "10247", "10251", "10259", "10260", "10261"}) {
    SCOPED_TRACE(code);
    BlockRun run;
    run.Of(With(FullEmployee(), {{code, ""}}));
    ExpectRefused(run);
    // Only the start of the line is looked for, since the item's title follows the code.
    EXPECT_NE(run.Lines().find(std::string("nevyplněněná povinná položka : ") + code), std::string::npos)
        << run.Lines();
  }
}

TEST(JmhzPersonBlocks, EveryFormKindWithTheFullBlocksValidates) {
  // These items choose the form kind. The base record has activity 1 and gives the ordinary form;
  // another activity in 10239 changes it, while the prisoner and deferred forms are chosen by
  // 10502 and 10548.
  const std::pair<const char*, Items> kinds[] = {
      {"bezPriznaku", {}},
      {"cinnostKS", {{"10239", "K"}}},
      {"vezen", {{"10502", "2"}}},
      {"ozpTpp", {{"10239", "10"}}},
      {"mezinarodniPronajemSily", {{"10239", "12"}}},
      {"jinyPrijem", {{"10239", "11"}}},
      {"odlozenyPrijem", {{"10548", "1"}, {"10537_01", "3"}, {"10538_01", "2026"}}},
  };
  // Gives each kind a filled insurance record line with a code FakeEldpCode knows.
  const Items lines = {{"10240_01", "101"}, {"10356_01", "31"}, {"10245_01", "42000"}};
  for (const auto& [body, items] : kinds) {
    SCOPED_TRACE(body);
    TJMHZHlasRec r = With(FullEmployee(), Plus(lines, items));
    r.SetDate("10263", core::PackDate(1, 9, 2025));
    r.SetDate("10264", core::PackDate(30, 6, 2026));
    BlockRun run;
    run.Of(r);
    EXPECT_EQ(run.errors, 0) << run.Lines();
    // The body element carries its own namespace declaration, and searching with it counts the
    // form's body rather than any other element starting with the same name.
    EXPECT_EQ(Occurrences(run.xml, std::string("<") + body + " xmlns="), 1);
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
}

// ---- identification ----

struct IdentCase {
  const char* what;
  Items items;
  std::vector<std::string> lines;  // the error lines, in order
  const char* leaves;              // of identifikace
};

TEST(JmhzPersonBlocks, IdentificationChecksComeFirstAndTheIdentifiersAloneIdentify) {
  const std::string p = "Zaměstnanec ID_zam.č.: 7 - chybí";
  const std::string birth = "Chybí povinné datum narození (10056).";
  const std::string start = "Chybí povinné datum nástupu (10223).";
  // Without an identifier and a date the form identifies nobody: refused.
  const std::string nobody =
      "Zaměstnanec ID_zam.č.: 7 - nelze identifikovat (ikMpsv/idPpv ani jméno, příjmení a data).";
  // Names do not help without the two dates, which the base record lacks. Emptying 10228 therefore
  // gives five errors: the item, the pair of identifiers, both dates and the final line. The blank
  // in 10051 shows that a space counts as not filled.
  const IdentCase cases[] = {
      {"both identifiers", {}, {}, "ikMpsv=1234567884 idPpv=77"},
      {"without the relation ID",
       {{"10228", ""}},
       {p + " 10228 idPpv.", p + " povinná identifikace (ikMpsv/idPpv).", birth, start, nobody},
       ""},
      {"without the MPSV ID and the names",
       {{"10051", " "}, {"10053", ""}, {"10054", ""}},
       {p + " 10051 ikMpsv.", p + " 10053 příjmeni.", p + " 10054 jméno.",
        p + " povinná identifikace (ikMpsv/idPpv).", birth, start, nobody},
       ""},
  };
  for (const IdentCase& c : cases) {
    SCOPED_TRACE(c.what);
    BlockRun run;
    run.Of(With(FullEmployee(), c.items));
    std::vector<std::string> errors;
    // The refusal, the count of exported forms and the notice of a missing file are error lines as
    // well, but they come from the frame. They are left out so that the rest can be compared with
    // the block's own lines, in order.
    for (const auto& line : run.protocol.Lines())
      if (line.Kind == kLineError && line.Text != kRefused && line.Text.rfind("Počet exportovaných", 0) != 0 &&
          line.Text != pel::xml::NothingExportedLine(run.file))
        errors.push_back(line.Text);
    EXPECT_EQ(errors, c.lines);
    // The refusal line adds nothing to the count: only the block's own lines are counted.
    EXPECT_EQ(run.errors, static_cast<int>(c.lines.size()));
    EXPECT_EQ(run.ids.empty(), c.lines.empty());
    // A refused form leaves no file, so its expected text is empty.
    EXPECT_EQ(Leaves(Block(run.xml, "identifikace")), c.leaves) << run.xml;
    if (c.lines.empty()) {
      EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
    } else {
      ExpectRefused(run);
    }
  }
}

// The frame refuses a form without an activity before any block is
// written; the block's own check is seen on a writer without an employee.
TEST(JmhzPersonBlocks, IdentificationOfAnEmptyRecordReportsEveryCheckAndWritesTheActivityAsItStands) {
  core::TExtInfotext protocol;
  FakeData data;
  FakeCatalogue catalogue;
  // No export is run, so the writer has no current employee and the lines name id 0.
  TJMHZXml26 writer(&data, protocol, catalogue, JmhzPersonBlockWriters(FakeEldpCode));
  pel::xml::TXMLIndentedWriter out;
  std::string text;
  WriteIdentifikace(writer, out.Begin(text, 0, "identifikace", 0));
  // End returns the length of the finished text, and the buffer is cut to it before it is
  // searched.
  text.resize(out.End());
  std::vector<std::string> errors;
  for (const auto& line : protocol.Lines()) errors.push_back(line.Text);
  const std::string p = "Zaměstnanec ID_zam.č.: 0 - chybí";
  const std::vector<std::string> expected = {
      p + " 10051 ikMpsv.", p + " 10228 idPpv.", p + " 10053 příjmeni.", p + " 10054 jméno.",
      p + " 10239 druhCinnosti.", p + " povinná identifikace (ikMpsv/idPpv).",
      "Chybí povinné datum narození (10056).", "Chybí povinné datum nástupu (10223).",
      "Zaměstnanec ID_zam.č.: 0 - nelze identifikovat (ikMpsv/idPpv ani jméno, příjmení a data)."};
  // The whole protocol is compared without a filter, because no frame has added lines of its own
  // here.
  EXPECT_EQ(errors, expected);
  EXPECT_EQ(writer.ErrorCount(), 9);
  // The checks read what was set, not the block: nothing more is written.
  EXPECT_EQ(Leaves(Block(text, "identifikace")), "prijmeni= jmeno= druhCinnosti=");
}

TEST(JmhzPersonBlocks, IdentificationWithNamesWritesTheDatesInTheirPlace) {
  // The MPSV ID is still filled, but one identifier without the other is not used: the form falls
  // back to the names and dates.
  TJMHZHlasRec r = With(FullEmployee(), {{"10228", ""}});
  r.SetDate("10056", core::PackDate(9, 4, 1985));
  r.SetDate("10223", core::PackDate(1, 2, 2026));
  BlockRun run;
  run.Of(r);
  EXPECT_EQ(Leaves(Block(run.xml, "identifikace")),
            "prijmeni=Dvořák jmeno=Jiří datumNarozeni=1985-04-09 datumNastupu=2026-02-01 druhCinnosti=1");
  // The two errors are the missing 10228 and the missing pair of identifiers. They are reported
  // and counted, yet do not keep the form out.
  EXPECT_EQ(run.errors, 2) << run.Lines();
  // The names with both dates identify as the schema allows: the form goes.
  EXPECT_EQ(run.forms, 1);
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
}

// ---- position and income ----

struct PositionCase {
  // A case with errors expects no text, as the form is refused and there is no block to look at.
  const char* what;
  Items items;
  int errors;
  std::string leaves;  // of vykonavanaPozice
  int users;           // uzivatel elements
};

TEST(JmhzPersonBlocks, PositionWritesTheToolTheAssignmentUsersAndTheFundAsTheFlagsAllow) {
  // Ends at the open value of the APZ flag, so each case goes on with true or false. The text for
  // an assignment below begins with that value for the same reason.
  const std::string place = "obec=Brno kodObce=582786 kodStatu=CZ uplatnujiPrispevekApz=";
  const std::string fund = " stanovenyFond=168 sjednanyFond=168 stanovenaTydenniDoba=40";
  const std::string assigned = "false funkcniPozitky=false docasnePrideleniEvidovano=true ";
  // The tool code is written only when 10232 says "A". A user with both an ID and a birth number
  // is given by the ID alone, and a user filled only in row 02 is still written though row 01 is
  // empty. A foreign user takes country, register ID and name. A decimal comma becomes a point:
  // 167,5 gives 167.5.
  const PositionCase cases[] = {
      {"no tool without the APZ flag", {{"10233", "X1"}}, 0,
       place + "false funkcniPozitky=false docasnePrideleniEvidovano=false" + fund, 0},
      {"tool with the APZ flag", {{"10232", "A"}, {"10233", "12"}}, 0,
       place + "true nastrojApzKod=12 funkcniPozitky=false docasnePrideleniEvidovano=false" + fund, 0},
      // A code of letters the schema refuses: the form stays out.
      {"tool code of letters", {{"10232", "A"}, {"10233", "X1"}}, 1, "", 0},
      // The schema requires the flag: the form stays out of the filing.
      {"assignment flag missing", {{"10251", ""}, {"10252_01", "12345678"}}, 1, "", 0},
      {"user with ID and birth number: the ID", {{"10251", "A"}, {"10252_01", "12345678"}, {"10457_01", "8001011227"}},
       0, place + assigned + "ico=12345678" + fund, 1},
      {"only the second user", {{"10251", "A"}, {"10457_02", "8001011227"}}, 0,
       place + assigned + "rodneCislo=8001011227" + fund, 1},
      {"two users", {{"10251", "A"}, {"10252_01", "12345678"}, {"10252_02", "87654321"}}, 0,
       place + assigned + "ico=12345678 ico=87654321" + fund, 2},
      {"a foreign user", {{"10251", "A"}, {"10492_01", "DE"}, {"10493_01", "12345678"}, {"10494_01", "Werk GmbH"}}, 0,
       place + assigned + "kodStatu=DE identifikace=12345678 nazev=Werk GmbH" + fund, 1},
      // A register ID not of eight digits: the schema refuses the form.
      {"a foreign user's register ID", {{"10251", "A"}, {"10492_01", "DE"}, {"10493_01", "HRB 1"},
                                        {"10494_01", "Werk GmbH"}}, 1, "", 0},
      {"decimal comma in the fund", {{"10259", "167,5"}}, 0,
       place + "false funkcniPozitky=false docasnePrideleniEvidovano=false stanovenyFond=167.5 sjednanyFond=168 "
               "stanovenaTydenniDoba=40", 0},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.what);
    BlockRun run;
    run.Of(With(FullEmployee(), c.items));
    EXPECT_EQ(run.errors, c.errors) << run.Lines();
    const std::string block = Block(run.xml, "vykonavanaPozice");
    EXPECT_EQ(Leaves(block), c.leaves);
    // Counts the users apart from their leaves, which alone would not show where one user ends and
    // the next begins.
    EXPECT_EQ(Occurrences(block, "<uzivatel>"), c.users);
    if (c.errors > 0) {
      ExpectNoFile(run);
    } else {
      EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
    }
  }
}

TEST(JmhzPersonBlocks, IncomeWithoutItsTaxBaseIsReportedAndKeepsThePaymentDate) {
  // Unlike the items of the position block, a missing tax base is counted but leaves the form in
  // the filing, so the block can still be read from the file.
  TJMHZHlasRec r = With(FullEmployee(), {{"10535", ""}});
  r.SetDate("10410", core::PackDate(12, 4, 2026));
  BlockRun run;
  run.Of(r);
  EXPECT_EQ(run.errors, 1);
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - chyba, nevyplněněná povinná položka : 10535(Název 10535)",
                          kLineError));
  EXPECT_EQ(Leaves(Block(run.xml, "prijem")), "vyplatniTermin=2026-04-12");
}

// ---- course of employment and wage ----

struct CourseCase {
  const char* what;
  Items items;
  bool prisoner;
  const char* leaves;  // of prubehZamestnani
  int errors;
};

TEST(JmhzPersonBlocks, CourseOfEmploymentBreaksDownOnlyHoursThatExist) {
  // Risk hours of 0,75 are written and those of 0,5 in a case below are not, so the two values
  // hold the limit from both sides.
  const Items risk = {{"10273_01", "0,75"}, {"10274_01", "2"}, {"10274_02", "3"}};
  const Items prisoner = {{"10502", "2"}};
  // A breakdown follows only a total above zero. With 0 in 10268 the overtime of 4 and the shifts
  // of 2 are dropped, and with 10275 at zero the 8 hours of 10276 are dropped too. The prisoner's
  // form has neither the days nor the hours not worked.
  const CourseCase cases[] = {
      {"hours worked zero", Plus(risk, {{"10268", "0"}, {"10269", "4"}, {"10270", "2"}}), false,
       "dnyEvidencniStav=31 pocet=0 hodinyNeodpracCelkem=0", 0},
      {"breakdown with two risk categories",
       Plus(risk, {{"10267", "20"}, {"10269", "4,5"}, {"10270", "2"}, {"10271", "1"}}), false,
       "dnyEvidencniStav=31 dnyOdpracovanePocet=20 pocet=160 prescas=4.5 smenyUran=2 smenyOstatni=1 "
       "hodinyOdpracovanePocet=0.75 kategorizaceRizika=2 kategorizaceRizika=3 hodinyNeodpracCelkem=0",
       0},
      {"risk hours of one half", {{"10273_01", "0,5"}, {"10274_01", "2"}}, false,
       "dnyEvidencniStav=31 pocet=160 hodinyNeodpracCelkem=0", 0},
      {"obstacles without hours not worked", {{"10276", "8"}, {"10471", "4"}, {"10472", "2"}}, false,
       "dnyEvidencniStav=31 pocet=160 hodinyNeodpracCelkem=0", 0},
      {"hours not worked with their breakdown",
       {{"10275", "16,5"}, {"10276", "8"}, {"10279", "8,5"}, {"10471", "4"}, {"10472", "2"}}, false,
       "dnyEvidencniStav=31 pocet=160 hodinyNeodpracCelkem=16.5 hodinyNeodpracNahrada=8 hodinyNeodpracDovol=8.5 "
       "prekazkaZamestnanec=4 prekazkaZamestnavatel=2",
       0},
      // Counted, and the form without its required hours stays out.
      {"hours worked not a number", Plus(risk, {{"10268", "abc"}, {"10269", "4"}}), false, "", 1},
      {"zero risk category, ordinary form", {{"10273_01", "1"}, {"10274_01", "0"}, {"10274_02", "3"}}, false,
       "dnyEvidencniStav=31 pocet=160 hodinyOdpracovanePocet=1 kategorizaceRizika=3 hodinyNeodpracCelkem=0", 0},
      // Told, and the risk hours without a category the schema refuses.
      {"zero risk category, prisoner", Plus(prisoner, {{"10273_01", "1"}, {"10274_01", "0"}}), true, "", 2},
      {"prisoner with a category", Plus(prisoner, risk), true,
       "pocet=160 hodinyOdpracovanePocet=0.75 kategorizaceRizika=2 kategorizaceRizika=3", 0},
  };
  for (const CourseCase& c : cases) {
    SCOPED_TRACE(c.what);
    BlockRun run;
    // Makes the rows of 10274 code lists instead of the default number. The ordinary form then
    // passes over a category of "0": rows "0" and "3" give the category 3 alone.
    run.catalogue.types["10274_01"] = "číselník";
    run.catalogue.types["10274_02"] = "číselník";
    run.Of(With(FullEmployee(), c.items));
    const std::string block = Block(run.xml, "prubehZamestnani");
    EXPECT_EQ(Leaves(block), c.leaves) << run.Lines();
    const bool malformed = std::string(c.what) == "hours worked not a number";
    EXPECT_EQ(run.errors, c.errors) << run.Lines();
    // Two errors occur only in the prisoner's case with a zero category: one for this line, one
    // for the form the schema refuses. The count can therefore stand for the case.
    EXPECT_EQ(run.HasLine("Chyba...nulová kategorizace rizika (10274 - kmen 65i)", kLineError), c.errors == 2);
    // The line quotes the text as it was filled in, so the bad value can be found in the record.
    EXPECT_EQ(run.HasLine("Zaměstnanec ID_zam.č.: 7 - Chyba, Chybněná platná číselná hodnota(abc) : 10268", kLineError), malformed);
    if (c.errors == 0) {
      EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
    } else {
      ExpectNoFile(run);
    }
  }
}

struct WageCase {
  const char* what;
  Items items;
  const char* leaves;  // of the ordinary form's mzda
};

TEST(JmhzPersonBlocks, WageBreaksDownOnlyWhatWasAccountedAndAlwaysGivesSickPayRewardsAndEarnings) {
  // Sick pay and on-call rewards are written even with the wage accounted at zero, as is the
  // average hourly earning from the base record.
  const Items extras = {{"10342", "900"}, {"10343", "300"}};
  // Zero in 10328 drops the tariff, the rewards and the premium of 100. Six overtime hours in
  // 10269 bring an overtime premium of 0, which is absent when there are neither hours nor
  // premium. With 10337 at zero, the 3000 of 10338 stays out.
  const WageCase cases[] = {
      {"wage accounted zero", Plus(extras, {{"10328", "0"}, {"10333", "100"}}),
       "mzdaZuctovana=0 mzdyZuctovane=0 docasnaNeschopnost=900 pohotovost=300 vydelekPrumernyHod=250.5"},
      {"full breakdown and compensations",
       Plus(extras, {{"10333", "100"}, {"10336", "50"}, {"10337", "4000"}, {"10338", "3000"}, {"10341", "1000"}}),
       "mzdaZuctovana=42000 tarif=30000 odmenyPravidelne=5000 odmenyNepravidelne=2000 celkem=5000 prescas=100 "
       "svatek=50 mzdyZuctovane=4000 dovolena=3000 prekazkyZamestnanec=1000 docasnaNeschopnost=900 pohotovost=300 "
       "vydelekPrumernyHod=250.5"},
      {"overtime worked without a premium", {{"10269", "6"}},
       "mzdaZuctovana=42000 tarif=30000 odmenyPravidelne=5000 odmenyNepravidelne=2000 celkem=5000 prescas=0 "
       "mzdyZuctovane=0 vydelekPrumernyHod=250.5"},
      {"compensations zero keep their breakdown out", {{"10338", "3000"}},
       "mzdaZuctovana=42000 tarif=30000 odmenyPravidelne=5000 odmenyNepravidelne=2000 celkem=5000 mzdyZuctovane=0 "
       "vydelekPrumernyHod=250.5"},
  };
  for (const WageCase& c : cases) {
    SCOPED_TRACE(c.what);
    BlockRun run;
    run.Of(With(FullEmployee(), c.items));
    EXPECT_EQ(run.errors, 0) << run.Lines();
    // mzdaCista of the summary precedes the wage: the last mzda element.
    const auto at = run.xml.rfind("<mzda>");
    // Without the element, substr below would be called with npos and throw.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(Leaves(Block(run.xml.substr(at), "mzda")), c.leaves);
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
}

TEST(JmhzPersonBlocks, MissingWageAndCompensationTotalsAreReportedAndLeaveTheirBreakdownOut) {
  BlockRun run;
  // The details 10338 and 10342 are filled on purpose: missing totals are two errors and the
  // filled parts add none.
  run.Of(With(FullEmployee(), {{"10328", ""}, {"10337", ""}, {"10338", "3000"}, {"10342", "900"}}));
  EXPECT_EQ(run.errors, 2) << run.Lines();
  // Without the wage accounted, which the schema requires, the form stays out.
  ExpectRefused(run);
  for (const char* code : {"10328", "10337"})
    EXPECT_TRUE(run.HasLine(std::string("Zaměstnanec ID_zam.č.: 7 - chyba, nevyplněněná povinná položka : ") + code +
                                "(Název " + code + ")",
                            kLineError))
        << run.Lines();
}

TEST(JmhzPersonBlocks, APrisonersWageIsTheSickPayAlone) {
  BlockRun run;
  // Both amounts are filled, so the missing 300 shows that the prisoner's wage leaves the on-call
  // reward out.
  run.Of(With(FullEmployee(), {{"10502", "2"}, {"10342", "900"}, {"10343", "300"}}));
  EXPECT_EQ(run.errors, 0) << run.Lines();
  const auto at = run.xml.rfind("<mzda>");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(Leaves(Block(run.xml.substr(at), "mzda")), "docasnaNeschopnost=900");
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
}

// ---- pension-insurance record lines ----

struct EldpLineCase {
  const char* what;
  Items items;
  const char* leaves;  // of eldpSeznam, "<none>" without the list
  bool reported;       // the line about a mandatory list without a line
};

TEST(JmhzPersonBlocks, RecordLinesTakeTheirGroupsAsTheCodesAllow) {
  // The first code is in lower case with a blank after it. It is still found in the list, and it
  // is written without the blank but with its case kept, "1d+".
  const Items first = {{"10240_01", "1d+ "}, {"10356_01", "31"}, {"10245_01", "42000"}};
  // Turns the record into a deferred-income form, where a first code of zero gives the line
  // without days even when days are filled.
  const Items deferred = {{"10548", "1"}, {"10537_01", "3"}, {"10538_01", "2026"}};
  // An unknown code drops only the code: its 31 days are still written. Among the later rows, "0"
  // and a code starting with "#" are skipped together with their days, and "101" in row 04 still
  // follows. Excluded days need the paragraph 18 days beside them, deducted days a total above
  // zero; otherwise the whole group is left out, not just the empty item.
  const EldpLineCase cases[] = {
      {"one line, code as the list knows it", first, "kod=1d+ pocetDnu=31 vymerovaciZaklad=42000", false},
      {"code not in the list", {{"10240_01", "XYZ"}, {"10356_01", "31"}}, "pocetDnu=31", false},
      {"first code zero with its days", {{"10240_01", "0"}, {"10356_01", "12"}}, "pocetDnu=12", false},
      {"first code zero without days", {{"10240_01", "0"}}, "pocetDnu=0", true},
      {"first code zero, deferred income", Plus(deferred, {{"10240_01", "0"}, {"10356_01", "12"}}), "pocetDnu=0", true},
      {"later groups: zero, comment, code",
       Plus(first,
            {{"10240_02", "0"}, {"10356_02", "5"}, {"10240_03", "#1D+"}, {"10240_04", "101"}, {"10356_04", "2"}}),
       "kod=1d+ pocetDnu=31 vymerovaciZaklad=42000 kod=101 pocetDnu=2", false},
      {"a tab for the first code", {{"10240_01", "\t"}, {"10240_02", "#"}}, "pocetDnu=0", true},
      {"excluded days without the paragraph 18 days",
       Plus(first, {{"10357_01", "5"}, {"10358_01", "5"}}), "kod=1d+ pocetDnu=31 vymerovaciZaklad=42000", false},
      {"excluded days with their total and the paragraph 18 days",
       Plus(first, {{"10357_01", "5"}, {"10358_01", "3"}, {"10366_01", "2"}, {"10475_01", "1"}}),
       "kod=1d+ pocetDnu=31 vymerovaciZaklad=42000 vylouceneDobyCelkem=5 docasNeschopnost=3 vyloucenePar18=2 "
       "vyplaceniDavek=1",
       false},
      {"deducted days with a zero total", Plus(first, {{"10375_01", "0"}, {"10462_01", "4"}}),
       "kod=1d+ pocetDnu=31 vymerovaciZaklad=42000", false},
      {"deducted days with their total", Plus(first, {{"10375_01", "4"}, {"10462_01", "3"}, {"10469_01", "1"}}),
       "kod=1d+ pocetDnu=31 vymerovaciZaklad=42000 odecitaneDobyCelkem=4 pracovniNeschopnost=3 neomluveneAbsence=1",
       false},
  };
  for (const EldpLineCase& c : cases) {
    SCOPED_TRACE(c.what);
    BlockRun run;
    run.Of(With(FullEmployee(), c.items));
    const std::string list = Block(run.xml, "eldpSeznam");
    EXPECT_EQ(Leaves(list), c.leaves) << run.xml;
    // The line names the form kind in short, and 10548 is what makes the case a deferred one.
    const std::string caption = c.items.count("10548") != 0 ? "OP" : "BezPříznaku";
    // Checks both ways, so the hint must also be absent where a line with days was written.
    EXPECT_EQ(run.HasLine("Zaměstnanec ID_zam.č.: 7 - " + caption +
                              ": povinný eldpSeznam (min. 1), ale žádný z kódů P10240_01..04_kod není vyplněn.",
                          kLineError),
              c.reported);
    // The line about the list is a hint: it counts no error, and the list
    // the schema wants holds the line without days.
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
}

TEST(JmhzPersonBlocks, RecordLinesWriteTheirValidityOnlyWithBothDates) {
  // A start without an end writes neither date, while the line itself stays with its code and
  // days.
  for (const bool both : {true, false}) {
    SCOPED_TRACE(both ? "both dates" : "only the start");
    TJMHZHlasRec r = With(FullEmployee(), {{"10240_01", "101"}, {"10356_01", "31"}});
    r.SetDate("10241_01", core::PackDate(1, 3, 2026));
    if (both) r.SetDate("10242_01", core::PackDate(31, 3, 2026));
    BlockRun run;
    run.Of(r);
    EXPECT_EQ(Leaves(Block(run.xml, "eldpSeznam")),
              both ? "kod=101 platnostOd=2026-03-01 platnostDo=2026-03-31 pocetDnu=31" : "kod=101 pocetDnu=31");
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
}

TEST(JmhzPersonBlocks, ThePrisonersRecordLineIsShorterAndAMissingListIsNotReported) {
  // 10360, 10473 and 10464 are filled as well but missing from the expected text: the prisoner's
  // line has no place for them. The totals 5 and 4, the paragraph 18 days and the item 10463
  // remain.
  const Items days = {{"10502", "2"},      {"10240_01", "101"}, {"10356_01", "30"}, {"10357_01", "5"},
                      {"10360_01", "2"},   {"10366_01", "3"},   {"10473_01", "1"},  {"10375_01", "4"},
                      {"10463_01", "2"},   {"10464_01", "1"}};
  BlockRun run;
  run.Of(With(FullEmployee(), days));
  EXPECT_EQ(Leaves(Block(run.xml, "eldpSeznam")),
            "kod=101 pocetDnu=30 vylouceneDobyCelkem=5 vyloucenePar18=3 odecitaneDobyCelkem=4 materstvi=2");
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;

  // A tab in the first code gives the ordinary form a line without days and a hint. The prisoner's
  // form gets neither.
  BlockRun tab;
  tab.Of(With(FullEmployee(), {{"10502", "2"}, {"10240_01", "\t"}}));
  EXPECT_EQ(Occurrences(tab.xml, "<eldp>"), 0);
  EXPECT_EQ(tab.Lines().find("povinný eldpSeznam"), std::string::npos);
}

TEST(JmhzPersonBlocks, AFirstCodeTheItemCheckTakesForEmptyGivesThePlaceholderLine) {
  BlockRun run;
  // Typed as a code list, "0" counts as not filled. The 12 days and the good code in row 02 are
  // then both left out for the one line without days, whereas with the default type the same zero
  // keeps its 12 days.
  run.catalogue.types["10240_01"] = "číselník";
  run.Of(With(FullEmployee(), {{"10240_01", "0"}, {"10356_01", "12"}, {"10240_02", "101"}}));
  EXPECT_EQ(Leaves(Block(run.xml, "eldpSeznam")), "pocetDnu=0");
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
}

// ---- income, tax advance, special-rate tax ----

const std::string kSmallBonus = "10306...Výše vyplaceného měsíčního daňového bonusu je menší než 50Kč.";

struct IncomeCase {
  const char* what;
  Items items;
  const char* leaves;  // of prijmy
  int errors;
};

TEST(JmhzPersonBlocks, IncomeCarriesContributionsOnlyWithIncomeAccounted) {
  // The base record accounts an income of 42000 in 10286, so these contributions are written
  // unless a case sets it to zero. The negative one checks that the sign is kept.
  const Items contributions = {{"10289", "1000"}, {"10292", "-500"}, {"10417", "200"}, {"10296", "300"}};
  const IncomeCase cases[] = {
      {"income accounted zero", Plus(contributions, {{"10286", "0"}}), "zuctovanoCelkem=0", 0},
      {"contributions, one negative", contributions,
       "zuctovanoCelkem=42000 osvobozenoCelkem=1000 prispevekZelSporeniOsvob=200 prispevekPenzPripoj=-500 "
       "prispevekDip=300",
       0},
      {"a contribution with letters", {{"10293", "12a"}, {"10294", "700"}},
       "zuctovanoCelkem=42000 prispevekPenzPoj=700", 1},
  };
  for (const IncomeCase& c : cases) {
    SCOPED_TRACE(c.what);
    BlockRun run;
    run.Of(With(FullEmployee(), c.items));
    EXPECT_EQ(Leaves(Block(run.xml, "prijmy")), c.leaves);
    // The value with letters is left out and counted, but the next contribution, 700, is still
    // written and the form stays in the filing.
    EXPECT_EQ(run.HasLine("Zaměstnanec ID_zam.č.: 7 - Chyba, Chybněná platná číselná hodnota(12a) : 10293", kLineError), c.errors == 1);
    if (c.errors == 0) {
      EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
    }
  }
}

struct AdvanceCase {
  const char* what;
  Items items;
  const char* leaves;  // of zalohaNaDan
  bool hint;
};

TEST(JmhzPersonBlocks, TheTaxBonusIsWrittenForDeclaredResidentsAndASmallOneIsOnlyAHint) {
  // The base record is a Czech resident with the declaration made. The bonus of 30 lies under the
  // limit of 50 the hint speaks of, and the case with exactly 50 must give no hint.
  const Items advance = {{"10297", "42000"}, {"10298", "6300"}, {"10305", "3730"}, {"10306", "30"}};
  // Both conditions are needed for the bonus: changing either 10068 or 10419 drops danBonus and
  // with it the hint about its size.
  const AdvanceCase cases[] = {
      {"resident with a bonus of 30", advance,
       "zakladDane=42000 vypoctenaZaloha=6300 danZalohaPoSleve=3730 danBonus=30", true},
      {"resident with a bonus of 50", Plus(advance, {{"10306", "50"}}),
       "zakladDane=42000 vypoctenaZaloha=6300 danZalohaPoSleve=3730 danBonus=50", false},
      {"non-resident", Plus(advance, {{"10068", "SK"}}), "zakladDane=42000 vypoctenaZaloha=6300 danZalohaPoSleve=3730",
       false},
      {"resident without the declaration", Plus(advance, {{"10419", "N"}}),
       "zakladDane=42000 vypoctenaZaloha=6300 danZalohaPoSleve=3730", false},
  };
  for (const AdvanceCase& c : cases) {
    SCOPED_TRACE(c.what);
    BlockRun run;
    // April is a month without annual totals, so only the monthly tax is in play.
    run.Of(With(FullEmployee(), c.items), FormsOnly(), "4");
    EXPECT_EQ(Leaves(Block(run.xml, "zalohaNaDan")), c.leaves);
    EXPECT_EQ(run.HasLine(kSmallBonus, kLineError), c.hint);
    // The hint has the kind of an error line, yet it is not counted and names no employee as
    // faulty.
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_TRUE(run.ids.empty());
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
}

struct SpecialCase {
  const char* what;
  Items items;
  const char* leaves;  // of zvlastniSazbaDane, "" when removed
};

TEST(JmhzPersonBlocks, TheSpecialRateStopsAtItsLimitWhileNonResidentsKeepTheirMembers) {
  // Without the declaration and a tax advance base the special rate applies.
  const Items special = {{"10419", "N"}, {"10297", "0"}, {"10309", "1800"}, {"10308", "5000"}, {"10310", "750"}};
  // Activity 11 gives the other-income form, which leaves the reward and its tax out even for a
  // non-resident.
  const Items other_income = {{"10239", "11"}};
  // The limit is 12000 and belongs to the upper side: a base of 11999 is written with its tax, a
  // base of 12000 removes the block. With no income accounted only the base remains, and a base of
  // zero then removes the block too.
  const SpecialCase cases[] = {
      {"base 11999", Plus(special, {{"10307", "11999"}}), "zakladDane=11999 srazenaDan=1800"},
      {"base 12000", Plus(special, {{"10307", "12000"}}), ""},
      // Above the limit nothing is taxed at the special rate: its base is
      // nil, and the schema wants it before the member's reward.
      {"base 12500, non-resident", Plus(special, {{"10307", "12500"}, {"10068", "SK"}}),
       "zakladDane=0 odmenaNerezident=5000 srazenaDanNerezident=750"},
      {"base not filled, tax withheld", Plus(special, {{"10307", ""}}), "zakladDane=0 srazenaDan=1800"},
      {"base 11999, non-resident", Plus(special, {{"10307", "11999"}, {"10068", "SK"}}),
       "zakladDane=11999 srazenaDan=1800 odmenaNerezident=5000 srazenaDanNerezident=750"},
      {"no income accounted, base 8000", Plus(special, {{"10286", "0"}, {"10307", "8000"}}), "zakladDane=8000"},
      {"no income accounted, base zero", Plus(special, {{"10286", "0"}, {"10307", "0"}}), ""},
      {"other income, base 11999, non-resident",
       Plus(Plus(special, other_income), {{"10307", "11999"}, {"10068", "SK"}}),
       "zakladDane=11999 srazenaDan=1800"},
      {"other income, base 12000", Plus(Plus(special, other_income), {{"10307", "12000"}}), ""},
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.what);
    BlockRun run;
    run.Of(With(FullEmployee(), c.items), FormsOnly(), "4");
    EXPECT_EQ(Leaves(Block(run.xml, "zvlastniSazbaDane")), c.leaves) << run.xml;
    // A block with nothing in it must go altogether; Leaves run on an extracted block would not
    // notice an empty element left behind.
    EXPECT_EQ(run.xml.find("<zvlastniSazbaDane/>"), std::string::npos);
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
}

// ---- annual totals and the annual tax settlement ----

const TJmhzExportSwitches kWithSettlement{false, true, false, true};

// A declared taxpayer with the past year's totals and a settlement done.
TJMHZHlasRec AnnualEmployee(const Items& items = {}) {
  // The spouse and child flags are "N" here, so a case has to switch those lists on. The items
  // passed in are laid over these and win.
  const Items annual = {{"10311", "100"},  {"10312", "15"},   {"10313", "500000"}, {"10316", "20"},
                        {"10317", "75000"}, {"10318", "10"},  {"10319", "A"},      {"10320", "A"},
                        {"10321", "5000"}, {"10322", "4000"}, {"10323", "1000"},   {"10420", "N"},
                        {"10454", "N"}};
  return With(FullEmployee(), Plus(annual, items));
}

struct BlockRunAnnual : BlockRun {
  // The flags of the settlement need the flag type, as the catalogue otherwise calls them numbers,
  // which "A" and "N" are not.
  BlockRunAnnual() {
    for (const char* flag : {"10319", "10320", "10420", "10454", "10455", "10425_01", "10425_02"})
      catalogue.types[flag] = "příznak";
  }
};

// A null expected text means that the loop puts it together from parts; an empty one means that
// the block is left out.
struct AnnualCase {
  const char* what;
  const char* month;
  bool settlement;
  Items items;
  bool started_2026;
  const char* leaves;  // of rocniUhrny, "" when it stays out
  int errors;
};

TEST(JmhzPersonBlocks, AnnualTotalsFollowTheMonthTheSwitchAndTheSettlement) {
  // Written in January only. The later months of the table carry the settlement without these
  // totals.
  const std::string totals =
      "prijemSrazkDanZvlSazba=100 danSrazenaZvlSazba=15 prijemZdanitelnyCelkem=500000 prijemZdanitelnyDoplatek=20 "
      "zalohaPrijmy=75000 zalohaDoplatky=10";
  const std::string result =
      " preplatekRok=5000 danPreplatekRok=4000 danBonusPreplatekRok=1000 uplatnenaSlevaNaPartnera=false "
      "uplatnenoZvyhodneniNaDeti=false";
  const std::string february = "rocniZuctovaniZadost=true rocniZuctovaniProvedeno=true" + result;
  // March differs from February only by the missing request flag.
  const std::string march = "rocniZuctovaniProvedeno=true" + result;
  const std::string neither = "rocniZuctovaniZadost=false rocniZuctovaniProvedeno=false";
  // With the flag type set, "0" is neither yes nor no and counts as a flag not set.
  const Items silent = {{"10319", "0"}, {"10320", "0"}};
  const std::string january_alone = totals + " rocniZuctovaniZadost=true rocniZuctovaniProvedeno=true";
  const std::string january_unsaid = totals + " rocniZuctovaniProvedeno=false";
  // The cases keep plain pointers into the strings above, so those strings must outlive the table.
  // The switch decides in February, where turning it off drops the block without an error; in
  // April the block is out even with the switch on.
  const AnnualCase cases[] = {
      // The totals want the settlement's state beside them: the record's flags.
      {"January without the switch", "1", false, {}, false, january_alone.c_str(), 0},
      {"January without the switch or flags", "1", false, silent, false, january_unsaid.c_str(), 0},
      {"January with the switch", "1", true, {}, false, nullptr, 0},
      {"February with the switch", "2", true, {}, false, february.c_str(), 0},
      {"March: no request flag", "3", true, {}, false, march.c_str(), 0},
      {"February without the switch", "2", false, {}, false, "", 0},
      {"April", "4", true, {}, false, "", 0},
      {"started in 2026, nothing said", "3", true, silent, true, neither.c_str(), 0},
      // A missing flag leaves the block without what the schema wants: the
      // employee is refused.
      {"started in 2026, settlement done", "2", true, {{"10319", "0"}}, true, nullptr, 1},
      {"started earlier, nothing said", "2", true, silent, false, "", 3},
      {"settlement not done", "2", true, {{"10319", "N"}, {"10320", "N"}}, false,
       "rocniZuctovaniZadost=false rocniZuctovaniProvedeno=false", 0},
      {"settlement flag zero", "2", true, {{"10320", "0"}}, false, "", 2},
  };
  const std::string january = totals + " " + february;
  const std::string done_2026 = "rocniZuctovaniProvedeno=true" + result;
  for (const AnnualCase& c : cases) {
    SCOPED_TRACE(c.what);
    TJMHZHlasRec r = AnnualEmployee(c.items);
    // 10223 is the start of employment. A start in 2026, the year of the header, lets silent flags
    // count as no request and no settlement; with a start in 2020 the same silence is an error.
    r.SetDate("10223", core::PackDate(1, 1, c.started_2026 ? 2026 : 2020));
    BlockRunAnnual run;
    run.Of(r, c.settlement ? kWithSettlement : FormsOnly(), c.month);
    std::string expected = c.leaves != nullptr ? c.leaves : "";
    // Only two cases come with a null text, and the name tells them apart.
    if (c.leaves == nullptr) expected = std::string(c.what) == "January with the switch" ? january : done_2026;
    EXPECT_EQ(Leaves(Block(run.xml, "rocniUhrny")), expected);
    EXPECT_EQ(run.xml.find("<rocniUhrny/>"), std::string::npos);
    EXPECT_EQ(run.errors, c.errors) << run.Lines();
    // The block wants the settlement's state: without it the employee waits.
    const bool refused = c.leaves != nullptr && *c.leaves == '\0' && c.errors > 0;
    if (refused) {
      EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - roční zúčtování bez povinného údaje 10320.", kLineError));
      ExpectRefused(run);
    } else {
      EXPECT_EQ(run.forms, 1);
      EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
    }
  }
}

TEST(JmhzPersonBlocks, TheSpouseDiscountListsFilledSpousesWithTheirChildren) {
  // The children's rows go in pairs: 01 and 02 to the first spouse, 03 and 04 to the second. Row
  // 04 has a given name without a surname and is not listed, so the second spouse has Petr as the
  // only child.
  const Items spouses = {{"10420", "A"},        {"10421_01", "Jana"},     {"10422_01", "Malá"}, {"10425_01", "N"},
                         {"10426_01", "3"},     {"10430_01", "3"},        {"10421_02", "Eva"},  {"10422_02", "Nová"},
                         {"10423_02", "8555011234"}, {"10425_02", "A"},   {"10426_02", "12"},   {"10430_02", "6"},
                         {"10539_03", "Petr"},  {"10540_03", "Nový"},     {"10539_04", "Ivo"}};
  // With the ZTP/P flag at "A" both numbers of months are written, 12 and 6. The first spouse has
  // "N", so the 3 in 10430_01 stays out.
  const std::string second =
      "jmeno=Eva prijmeni=Nová datumNarozeni=1985-05-05 rodneCislo=8555011234 jmeno=Petr prijmeni=Nový "
      "prukazZtpp=true slevaPocetMesicu=12 slevaPocetMesicuZtpp=6";
  const std::string first_spouse = "jmeno=Jana prijmeni=Malá jmeno=Ivo prijmeni=Malý prukazZtpp=false "
                                   "slevaPocetMesicu=3 ";
  struct SpouseCase {
    const char* what;
    Items items;
    std::string leaves;  // of slevaNaPartnera, "" when refused
    int partners;
  };
  // Emptying the surname in the second case removes the whole first spouse, and with it the demand
  // for a child in rows 01 and 02. With the surname filled, the same missing child refuses the
  // form.
  const SpouseCase cases[] = {
      {"both spouses with children", Plus(spouses, {{"10539_01", "Ivo"}, {"10540_01", "Malý"}}),
       first_spouse + second, 2},
      {"only spouse 02", Plus(spouses, {{"10422_01", ""}}), second, 1},
      // The discount stands on the spouse's child: without one, refused.
      {"spouse 01 without a child", spouses, "", 0},
  };
  for (const SpouseCase& c : cases) {
    SCOPED_TRACE(c.what);
    TJMHZHlasRec r = AnnualEmployee(c.items);
    // A date is not text, so it cannot stand among the items above.
    r.SetDate("10424_02", core::PackDate(5, 5, 1985));
    BlockRunAnnual run;
    run.Of(r, kWithSettlement, "2");
    const std::string block = Block(run.xml, "slevaNaPartnera");
    EXPECT_EQ(Leaves(block), c.leaves);
    EXPECT_EQ(Occurrences(block, "<partner>"), c.partners);
    if (c.partners == 0) {
      EXPECT_EQ(run.errors, 1) << run.Lines();
      EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - sleva na manžela/manželku 10422_01 bez dítěte partnera "
                              "(10540_01, 10540_02).",
                              kLineError))
          << run.Lines();
      ExpectRefused(run);
    } else {
      EXPECT_EQ(run.errors, 0) << run.Lines();
      // Each spouse written must have a list of children of its own.
      EXPECT_EQ(Occurrences(block, "<deti>"), c.partners);
      EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
    }
  }
}

TEST(JmhzPersonBlocks, TheChildBenefitListsOtherPersonsAndChildrenWithTheirMonths) {
  // The child stands in row 05 with the rows before it empty, which checks that a gap does not end
  // the search.
  Items items = {{"10454", "A"},      {"10455", "A"},       {"10441_01", "Jan"},        {"10442_01", "První"},
                 {"10441_02", "Jan"}, {"10442_02", "Druhý"}, {"10446_05", "Ema"},        {"10447_05", "Malá"},
                 {"10449_05", "2001011232"}};
  // The letters a to l are the twelve months of the year. The flags of the child are "A" for a and
  // b and "N" from c on, so the written text must be AA and ten N, one character a month in order.
  for (char m = 'a'; m <= 'l'; ++m) {
    items[std::string("10445_01") + m] = "N";
    items[std::string("10445_02") + m] = "A";
    items[std::string("10450_05") + m] = m < 'c' ? "A" : "N";
    items[std::string("10451_05") + m] = "1";
  }
  {
    BlockRunAnnual run;
    run.Of(AnnualEmployee(items), kWithSettlement, "2");
    EXPECT_EQ(Leaves(Block(run.xml, "zvyhodneniNaDeti")),
              "vyzivujeJinaOsoba=true jmeno=Jan prijmeni=První mesiceVyzivovani=NNNNNNNNNNNN jmeno=Jan "
              "prijmeni=Druhý mesiceVyzivovani=AAAAAAAAAAAA jmeno=Ema prijmeni=Malá rodneCislo=2001011232 "
              "prukazZtpp=AANNNNNNNNNN poradi=111111111111");
    EXPECT_EQ(Occurrences(run.xml, "<vyzivovaneDite>"), 1);
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
  // One item or a run of months left out, with the lines expected for it and whether the form can
  // still go.
  struct GapCase {
    const char* what;
    Items gaps;
    std::vector<std::string> missing;  // the items the lines name
    bool refused;                      // the form would lack what the schema wants
  };
  std::vector<std::string> months;
  // The ten months whose flag is "N" anyway, so emptying them must not change the written months.
  for (char m = 'c'; m <= 'l'; ++m) months.push_back(std::string("10450_05") + m);
  const GapCase gaps[] = {
      // The person without a surname stays out; the months stand as "N".
      {"the first other person's surname", {{"10442_01", ""}}, {"10442_01"}, false},
      {"the child's ZTP/P months", {}, months, false},
      {"whether another person maintains the children", {{"10455", ""}}, {"10455"}, true},
  };
  for (const GapCase& c : gaps) {
    SCOPED_TRACE(c.what);
    Items gapped = Plus(items, c.gaps);
    // Only the case of the months names more than one item, and its gaps are made here from the
    // list of expected lines.
    if (c.missing.size() > 1)
      for (const std::string& code : c.missing) gapped[code] = "";
    BlockRunAnnual run;
    run.Of(AnnualEmployee(gapped), kWithSettlement, "2");
    for (const std::string& code : c.missing)
      EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - chyba, nevyplněněná povinná položka : " + code + "(Název " +
                                  code + ")",
                              kLineError))
          << run.Lines();
    // A refusal adds one error for its own reason: the missing 10455 gives two, while the ten
    // missing months give ten and the form still goes.
    EXPECT_EQ(run.errors, static_cast<int>(c.missing.size()) + (c.refused ? 1 : 0)) << run.Lines();
    if (c.refused) {
      EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - zvýhodnění na děti bez údaje, zda děti vyživuje i jiná "
                              "osoba (10455).",
                              kLineError));
      ExpectRefused(run);
    } else {
      EXPECT_EQ(run.forms, 1);
      EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
    }
  }
}

// One February filing of the whole staff with the settlement, through the
// blocks the program writes: every form the schema accepts, every refused
// employee out of it with his error.
TEST(JmhzPersonBlocks, AFilingOfVariedEmployeesValidatesAndLeavesOutOnlyTheRefused) {
  // The base of three cases: used as it is, with a name the authority does not take, and for its
  // twelve months filled below. Nobody else maintains the child, so no other person is listed.
  Items child_benefit = {{"10454", "A"}, {"10455", "N"}, {"10446_01", "Žofie"}, {"10447_01", "Šťastná-Dvořáková"},
                         {"10449_01", "1502281231"}};
  for (char m = 'a'; m <= 'l'; ++m) {
    child_benefit[std::string("10450_01") + m] = "N";
    child_benefit[std::string("10451_01") + m] = "1";
  }
  const Items spouse = {{"10420", "A"},          {"10421_01", "Jana"}, {"10422_01", "Nová"}, {"10425_01", "N"},
                        {"10426_01", "12"},      {"10539_01", "Petr"}, {"10540_01", "Nový"}};
  // An insured_to left at zero keeps the end date of the base record.
  struct Employee {
    const char* what;
    Items items;
    core::TYPDATUM insured_to;
    bool refused;
  };
  // The order matters, as the ids are counted along it from 21: the child's name with the
  // forbidden characters is the seventh and therefore employee 27, the number the line checked at
  // the end names.
  const Employee staff[] = {
      {"full time", {}, {}, false},
      {"part time", {{"10260", "84"}, {"10261", "20"}, {"10268", "80"}, {"10328", "21000"}, {"10286", "21000"}},
       {}, false},
      {"leaver in the month", {}, core::PackDate(15, 2, 2026), false},
      {"foreigner without a birth number, non-resident board member",
       {{"10068", "SK"}, {"10419", "N"}, {"10297", "0"}, {"10307", "15000"}, {"10308", "5000"}, {"10310", "750"}},
       {}, false},
      {"agreement to complete a job at the special rate",
       {{"10239", "11"}, {"10419", "N"}, {"10297", "0"}, {"10307", "8000"}, {"10309", "1200"}}, {}, false},
      {"child benefit, a name with diacritics", child_benefit, {}, false},
      // The authority's names take no "&" or "<": refused, never sent.
      {"a child's name with & and <", Plus(child_benefit, {{"10446_01", "Eva & <Malá>"}}), {}, true},
      {"spouse discount with the spouse's child", spouse, {}, false},
      {"spouse discount without a child", Plus(spouse, {{"10540_01", ""}}), {}, true},
      {"settlement state not filled", {{"10320", ""}}, {}, true},
  };
  FakeData data;
  data.header = RegularHeader("2");
  data.rows.clear();
  std::int32_t id = 20;
  for (const Employee& e : staff) {
    TJMHZHlasRec r = AnnualEmployee(e.items);
    r.SetIdzam(++id);
    // Sets the form's identifier from the id directly, so that each form has its own. The ids have
    // two digits here, which the fixed length of the identifier needs.
    Put(r, "10012", "3f2504e0-4f89-11d3-9a0c-0305e82c33" + std::to_string(id));
    // A day of zero marks a date that was not given.
    if (e.insured_to.DEN != 0) r.SetDate("10355", e.insured_to);
    data.rows.push_back(r);
  }
  BlockRunAnnual run;
  run.Export(data, kWithSettlement);
  int refused = 0;
  // The count starts over so that the second pass gives each employee the same id as the first.
  id = 20;
  for (const Employee& e : staff) {
    SCOPED_TRACE(e.what);
    const std::string prefix = "Zaměstnanec ID_zam.č.: " + std::to_string(++id);
    EXPECT_EQ(run.HasLine(prefix + " chyba - nebude exportován, formulář nemá všechny povinné údaje (viz výše).",
                          kLineError),
              e.refused)
        << run.Lines();
    // An employee may be listed several times, once for each error, so only the presence of the id
    // is compared.
    EXPECT_EQ(std::count(run.ids.begin(), run.ids.end(), std::to_string(id)) > 0, e.refused);
    refused += e.refused ? 1 : 0;
  }
  // Ten employees less the three refused leave seven forms.
  EXPECT_EQ(run.forms, static_cast<int>(std::size(staff)) - refused) << run.Lines();
  EXPECT_EQ(Occurrences(run.xml, "<formularOsoby>"), run.forms);
  // The record holds the name in Windows-1250 and the file must give it back as UTF-8.
  EXPECT_NE(run.xml.find("<prijmeni>Šťastná-Dvořáková</prijmeni>"), std::string::npos) << run.xml;
  // The name occurs only in a refused form, so it shows that nothing of such a form stays in the
  // file.
  EXPECT_EQ(run.xml.find("Eva"), std::string::npos);
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 27 - jméno 10446_01 obsahuje znak, který ČSSZ nepřijímá: Eva & <Malá>",
                          kLineError))
      << run.Lines();
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
}

TEST(JmhzPersonBlocks, WithoutTheChildBenefitNoChildIsWritten) {
  BlockRunAnnual run;
  // The child and 10455 are filled, yet 10454 at "N" decides alone and their presence is no error.
  run.Of(AnnualEmployee({{"10454", "N"}, {"10455", "A"}, {"10446_01", "Ema"}, {"10447_01", "Malá"}}), kWithSettlement,
         "2");
  EXPECT_EQ(run.errors, 0) << run.Lines();
  EXPECT_NE(run.xml.find("<uplatnenoZvyhodneniNaDeti>false</uplatnenoZvyhodneniNaDeti>"), std::string::npos);
  // The search is case-sensitive: the flag uplatnenoZvyhodneniNaDeti has a capital Z and does not
  // match, so only the list itself would be found.
  EXPECT_EQ(run.xml.find("zvyhodneniNaDeti>"), std::string::npos);
  EXPECT_EQ(run.xml.find("Malá"), std::string::npos);
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
}

}  // namespace
}  // namespace pel::filings::jmhz::writer
