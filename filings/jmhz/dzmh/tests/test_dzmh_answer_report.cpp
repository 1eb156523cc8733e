/*
 * Loads small DZMH answers, put together as XML strings, into TDZMHPravelProvider and checks the
 * report rows, main values and record steps that come out. The helpers nest: ErrorXml fills a
 * protocol's error list, ProtocolXml builds one protocol and Answer wraps the protocols in a
 * document, so a test states only what differs. Loading builds the rows at once, while the main
 * values are read on request, which decides where a bad answer throws. A provider keeps its
 * position between steps, so the order of the step calls within a test matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "filings/jmhz/dzmh/DzmhAnswerReport.h"
#include "filings/jmhz/xml/DzmhOdpoved.h"
#include "reportengine/run/TSestava.h"
#include "samples/TempDir.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::jmhz::dzmh {
namespace {

using reportengine::TStepDir;
using reportengine::TStepResult;

// One error of a test protocol. Only the code is required: {"5"} gives an error described as Chyba
// that names no form.
struct Error {
  Error(std::string k, std::string p = "Chyba", std::string f = {})
      : kod(std::move(k)), popis(std::move(p)), form(std::move(f)) {}
  std::string kod, popis, form;
};

// The values go in as raw XML, so callers pass text that is well formed without escaping. The
// blanks around e1 let a test see that the id is trimmed.
std::string ErrorXml(const Error& e) {
  return "<chyba><id> e1 </id><typChyby>zpracovani</typChyby><castPodani>form</castPodani>" +
         (e.form.empty() ? std::string() : "<idFormulare>" + e.form + "</idFormulare>") + "<kod>" + e.kod +
         "</kod><popis>" + e.popis + "</popis></chyba>";
}

// An empty error list leaves chybySeznam out altogether, which is what makes a protocol clean
// here. The two dates end in different zone marks, +01:00 and Z, so that a conversion between
// zones would show in the rows.
std::string ProtocolXml(const std::vector<Error>& errors, const std::string& kod = "3") {
  std::string x = "<protokol><datumProtokolu> 2026-01-20T08:15:42+01:00 </datumProtokolu>"
                  "<datumPodani>2026-01-19T17:40:12Z</datumPodani><idKonkretnihoPodani> p-1 </idKonkretnihoPodani>"
                  "<kod>" + kod + "</kod><nazev> Přijato </nazev>";
  if (!errors.empty()) {
    x += "<chybySeznam>";
    for (const Error& e : errors) x += ErrorXml(e);
    x += "</chybySeznam>";
  }
  return x + "</protokol>";
}

// A prepared answer (no prefixes) with the protocols given.
std::string Answer(const std::vector<std::string>& protocols, const std::string& state = "3") {
  // The state goes into stavMH and is independent of the kod that every protocol carries for
  // itself; both default to 3.
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZMHOdpoved verze=\"1.1\">"
                  "<variabilniSymbol> 1234567890 </variabilniSymbol><idPodani>abc</idPodani>"
                  "<mesic>3</mesic><rok>2026</rok><stavMH><kod>" + state +
                  "</kod><nazev> Zpracováno </nazev><datumZpracovani>2026-02-10T08:15:00</datumZpracovani></stavMH>";
  if (!protocols.empty()) {
    x += "<protokoly>";
    for (const std::string& p : protocols) x += p;
    x += "</protokoly>";
  }
  return x + "</DZMHOdpoved>";
}

// Two errors in the first protocol and none in the second must give 2 + 1 = 3 rows, in the order
// of the document.
TEST(DzmhAnswerRows, TwoProtocolsGiveAnErrorRowPerErrorAndOneRowForTheCleanProtocol) {
  TDZMHPravelProvider provider;
  provider.LoadFromBytes(Answer({ProtocolXml({{"40123", "a\r\nb\n\n  c"}, {"5"}}), ProtocolXml({}, "1")}));
  ASSERT_EQ(provider.RowCount(), 3);
  const auto& r = provider.Rows();
  EXPECT_EQ(r[0].ROW_LABEL, "CHYBA");
  EXPECT_EQ(r[0].PROTO_INDEX, 1);
  EXPECT_EQ(r[0].CHYBA_PORADI, "1");
  EXPECT_EQ(r[1].CHYBA_PORADI, "2");
  // Both rows of a protocol repeat its error total; only CHYBA_PORADI differs between them.
  for (int i : {0, 1}) {
    EXPECT_EQ(r[i].POCET_CHYB, "2");
    EXPECT_EQ(r[i].CHYBA_CELKEM, "2");
  }
  // The date loses its seconds and zone mark but is not shifted: 08:15:42+01:00 stays 08:15 and
  // 17:40:12Z stays 17:40.
  EXPECT_EQ(r[0].DATUM_PROTOKOLU, "2026-01-20 08:15");
  EXPECT_EQ(r[0].DATUM_PODANI, "2026-01-19 17:40");
  EXPECT_EQ(r[0].ID_KONKRETNIHO_PODANI, "p-1");
  EXPECT_EQ(r[0].STAV_NAZEV, "Přijato");
  EXPECT_EQ(r[0].CHYBA_KOD, "40123");
  EXPECT_EQ(r[0].CHYBA_CIS, "123");
  EXPECT_EQ(r[0].CHYBA_ID, "e1");
  // Each run of line breaks and blanks becomes one space, so the description fits a single report
  // line.
  EXPECT_EQ(r[0].POPIS_LINE, "a b c");
  EXPECT_EQ(r[2].ROW_LABEL, "PROTOKOL");
  EXPECT_EQ(r[2].PROTO_INDEX, 2);
  EXPECT_EQ(r[2].STAV_KOD, "1");
  EXPECT_EQ(r[2].POCET_CHYB, "0");
  // A clean protocol counts "0" errors, but its position and total stay empty because the row
  // stands for no error.
  EXPECT_EQ(r[2].CHYBA_PORADI, "");
  EXPECT_EQ(r[2].CHYBA_CELKEM, "");
  EXPECT_EQ(r[2].POPIS_LINE, "Bez chyb");
  // Names and values are matched by position, so a field added to one list alone has to fail here.
  EXPECT_EQ(r[2].Values().size(), DzmhRowFieldNames().size());
  EXPECT_EQ(r[2].Values()[1], "2");

  const auto main = provider.MainValues();
  ASSERT_EQ(main.size(), DzmhMainFieldNames().size());
  // The order is part of the contract, as the report reads the values by index. The processing
  // date keeps its XML form here, unlike the dates in the rows.
  EXPECT_EQ(main, (std::vector<std::string>{"1234567890", "abc", "3", "2026", "3", "Zpracováno", "2026-02-10T08:15:00",
                                            "2", DzmhStateAdvice(3), ""}));
}

TEST(DzmhAnswerRows, ErrorCodesBecomeErrorNumbers) {
  const struct {
    std::int32_t code;
    // The expected numbers are what is left after taking off 20000 for as long as the code is
    // above 20000: 40123 gives 20123, then 123, while 40000 stops at 20000 and 60001 ends at 1.
    // Zero and negative codes give an empty text.
    const char* number;
  } cases[] = {{40123, "123"}, {40000, "20000"}, {20500, "500"}, {20000, "20000"}, {0, ""}, {-5, ""},
               {60001, "1"},   {20001, "1"},     {7, "7"}};
  for (const auto& c : cases) EXPECT_EQ(DzmhErrorNumber(c.code), c.number) << c.code;
  // The same through a loaded answer.
  std::vector<Error> errors;
  for (const char* code : {"40123", "40000", "20500", "20000", "0", "-5"}) errors.push_back({code});
  TDZMHPravelProvider provider;
  provider.LoadFromBytes(Answer({ProtocolXml(errors)}));
  std::vector<std::string> numbers;
  for (const auto& row : provider.Rows()) numbers.push_back(row.CHYBA_CIS);
  EXPECT_EQ(numbers, (std::vector<std::string>{"123", "20000", "500", "20000", "", ""}));
}

TEST(DzmhAnswerRows, AdviceFollowsTheErrorKindAndWhetherTheProtocolIsTheLast) {
  // The word nepropustná contains propustná, so a plain search for the latter would take a
  // blocking error for a passable one. The glued xpropustná must match neither kind, which shows
  // that only the whole word counts.
  const std::string blocking = "Kontrola 12 (neprůchozí, nepropustná)";
  const std::string passable = "Kontrola 13 (průchozí, propustná)";
  const std::string glued = "Kontrola 14 (xpropustná)";
  TDZMHPravelProvider provider;
  provider.LoadFromBytes(Answer({ProtocolXml({{"1", blocking}, {"2", passable}}),
                                 ProtocolXml({{"1", blocking}, {"2", passable}, {"3", glued}})}));
  const auto& r = provider.Rows();
  ASSERT_EQ(r.size(), 5U);
  // Errors of an earlier protocol get their advice in ByloHlaseno, those of the last one in
  // OpravaChyby, and the other field stays empty. The same blocking error therefore reads
  // Doporučeno in row 0 and Řešení in row 2.
  EXPECT_EQ(r[0].ByloHlaseno, "Doporučeno - Opravit a poslat nový rádný formulář s novým GUID ");
  EXPECT_EQ(r[0].OpravaChyby, "");
  EXPECT_EQ(r[1].ByloHlaseno, "Doporučeno - Opravit a poslat jako opravný ");
  EXPECT_EQ(r[2].OpravaChyby, "Řešení - Opravit a poslat nový rádný formulář s novým GUID ");
  EXPECT_EQ(r[2].ByloHlaseno, "");
  EXPECT_EQ(r[3].OpravaChyby, "Řešení - Opravit a poslat jako opravný ");
  EXPECT_EQ(r[4].OpravaChyby, "");
  EXPECT_EQ(r[4].ByloHlaseno, "");
}

TEST(DzmhAnswerRows, TheEmployeeIsNamedOnlyWhenTheGuidAndTheMasterRecordAreFound) {
  // The employee number is the entry's number without its last four digits: 123450300 gives 12345
  // and 777770100 gives 77777. The form id only has to occur somewhere within the entry's text.
  const std::vector<TFormGuidEntry> guids = {{123450300, "form 3F2504E0-AAAA"}, {777770100, "other 99"}};
  TJmhzAnswerContext context;
  context.form_guids = &guids;
  context.employee_name = [](std::int32_t id) -> std::optional<std::string> {
    if (id == 12345) return std::string("Nováková Jana");
    return std::nullopt;
  };
  TDZMHPravelProvider provider(&context);
  // The first id is in lower case with blanks around it and still has to find the upper-case
  // entry. The last error has no form id at all.
  provider.LoadFromBytes(Answer({ProtocolXml({{"1", "x", " 3f2504e0-aaaa "}, {"1", "x", "99"}, {"1", "x", "none"}, {"1"}})}));
  const auto& r = provider.Rows();
  ASSERT_EQ(r.size(), 4U);
  EXPECT_EQ(r[0].IDZAM, "12345");
  EXPECT_EQ(r[0].JMENO, "( IdZam:12345 Nováková Jana )");
  for (int i : {1, 2, 3}) {
    EXPECT_EQ(r[i].IDZAM, "") << i;   // 77777 is not in the master list; "none" in no entry
    EXPECT_EQ(r[i].JMENO, "") << i;
  }
  EXPECT_EQ(r[0].PRIJMENI, "");
  // Without a context nobody is looked up.
  TDZMHPravelProvider alone;
  alone.LoadFromBytes(Answer({ProtocolXml({{"1", "x", "3F2504E0-AAAA"}})}));
  EXPECT_EQ(alone.Rows()[0].JMENO, "");
}

TEST(DzmhAnswerRows, StateTextsByTheReportState) {
  // A state fills the advice, the OK text or neither, but never both. State 7 stands for a value
  // without a text of its own.
  const struct {
    const char* state;
    std::string advice, ok;
  } cases[] = {{"1", "", "OK - přijato"},
               {"2", "Neznámé podání ( možná se ptáte mo brzo, nebo bylo stornováno ).", ""},
               {"3", "Řešení - opravit a poslat celé nové řádné podání, včetně formulářů, vše nové GUID.", ""},
               {"4", "Řešení - opravit chyby a poslat jako opravné podání.", ""},
               {"5", "", "Čeká se na zpracování."},
               {"6", "Řešení - opravit propustné chyby a poslat jako opravné podání.", ""},
               {"7", "", ""}};
  for (const auto& c : cases) {
    TDZMHPravelProvider provider;
    provider.LoadFromBytes(Answer({}, c.state));
    const auto main = provider.MainValues();
    EXPECT_EQ(main[8], c.advice) << c.state;
    EXPECT_EQ(main[9], c.ok) << c.state;
  }
}

TEST(DzmhAnswerSteps, TheMainRecordComesOnceAndTheRowsAnswerByPosition) {
  TDZMHPravelProvider empty;
  empty.LoadFromBytes(Answer({}));
  EXPECT_EQ(empty.RowCount(), 0);
  EXPECT_EQ(empty.MainValues()[7], "0");
  // srBoth reports the beginning and the end at once, the answer when there is no record to stand
  // on.
  EXPECT_EQ(empty.StepRow(TStepDir::sdFirst), TStepResult::srBoth);
  // The first step, whatever its direction, hands the main record out.
  EXPECT_EQ(empty.StepMain(TStepDir::sdNext), TStepResult::srOK);
  // The main record is used up after one step, so even sdFirst does not bring it back.
  EXPECT_EQ(empty.StepMain(TStepDir::sdFirst), TStepResult::srBoth);

  TDZMHPravelProvider provider;
  provider.LoadFromBytes(Answer({ProtocolXml({{"1"}, {"2"}})}));
  reportengine::TSestava main, detail, extra;
  // The extra report gets a master beforehand so that the test can see AttachReports take it away.
  extra.SetMaster(&main);
  provider.AttachReports(main, detail, &extra);
  EXPECT_EQ(main.field_names, DzmhMainFieldNames());
  EXPECT_EQ(detail.field_names, DzmhRowFieldNames());
  EXPECT_EQ(detail.master, &main);
  EXPECT_EQ(extra.master, nullptr);

  const TStepResult expected[] = {TStepResult::srOK, TStepResult::srOK, TStepResult::srEof};
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdFirst), expected[0]);
  detail.OnGetData(detail);
  EXPECT_EQ(detail.field_captions[10], "1");
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdNext), expected[1]);
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdNext), expected[2]);
  // Past the end there is no current row, so the captions are cleared rather than left showing the
  // last row.
  detail.OnGetData(detail);
  EXPECT_TRUE(detail.field_captions.empty());
  // Stepping recovers from the end: sdLast lands on row 2, one sdPrior reaches row 1 and the next
  // runs into srBof.
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdLast), TStepResult::srOK);
  detail.OnGetData(detail);
  EXPECT_EQ(detail.field_captions[10], "2");
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdPrior), TStepResult::srOK);
  EXPECT_EQ(detail.OnStepData(detail, TStepDir::sdPrior), TStepResult::srBof);
  main.OnGetData(main);
  EXPECT_EQ(main.field_captions[0], "1234567890");
}

TEST(DzmhAnswerLoad, BadAnswersFailWithTheirMessages) {
  TDZMHPravelProvider provider;
  EXPECT_THROW(provider.LoadFromBytes("<DZMHOdpoved><"), std::exception);
  // A code that is no integer fails while the rows are built.
  EXPECT_THROW(provider.LoadFromBytes(Answer({ProtocolXml({{"x1"}})})), std::exception);
  samples::TempDir dir;
  EXPECT_THROW(provider.LoadFromXml(dir.path() + "missing.xml"), std::exception);
  // An entity the answer declares, inline or from a file, is never expanded:
  // it stays a reference, which is no text of the element.
  for (const std::string declaration : {"<!ENTITY e \"EXPANDED\">", "<!ENTITY e SYSTEM \"file:///etc/hostname\">"}) {
    // The load itself succeeds, since the answer has no protocols to build rows from. The
    // exception comes only when MainValues needs the symbol's text.
    provider.LoadFromBytes("<?xml version=\"1.0\"?><!DOCTYPE a [" + declaration + "]><DZMHOdpoved>"
                           "<variabilniSymbol>&e;</variabilniSymbol><stavMH><kod>1</kod></stavMH></DZMHOdpoved>");
    EXPECT_THROW((void)provider.MainValues(), std::exception) << declaration;
  }
}

TEST(DzmhAnswerLoad, TheSavedAnswerReadsThroughItsPreparedCopy) {
  samples::TempDir dir;
  const std::string source = testsupport::SourcePath("filings/jmhz/xml/tests/data/dzmh_answer.xml");
  const std::string target = dir.path() + "odpoved_.xml";
  // The provider reads elements without prefixes, so the saved answer is first turned into a
  // prepared copy in the temporary folder.
  ASSERT_TRUE(xml::PrepareDzmhResponseFile(source, target));
  TDZMHPravelProvider provider;
  provider.LoadFromXml(target);
  EXPECT_EQ(provider.ProtocolCount(), 2);
  EXPECT_EQ(provider.ErrorCount(0), 2);
  EXPECT_EQ(provider.ErrorCount(1), 0);
  // An index beyond the last protocol counts as no errors instead of failing.
  EXPECT_EQ(provider.ErrorCount(5), 0);
  ASSERT_EQ(provider.RowCount(), 3);
  EXPECT_EQ(provider.Rows()[0].CHYBA_CIS, "10240");
  EXPECT_EQ(provider.Rows()[0].POPIS_LINE, "Prvek kod chybí.");
  EXPECT_EQ(provider.Rows()[2].ROW_LABEL, "PROTOKOL");
}

}  // namespace
}  // namespace pel::filings::jmhz::dzmh
