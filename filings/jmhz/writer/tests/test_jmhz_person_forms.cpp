/*
 * Feeds made-up employee rows through the writer and checks which elements each kind of form
 * holds, what the protocol says and how errors are counted. Most tests follow one path: a row is
 * built, single items are overwritten by their code, the row is exported into a fresh run, and the
 * resulting XML is searched as text and validated against the schema. Changes to the rows, the
 * block calls or the company parameter must be made before the export, since the result is read
 * from the run afterwards. The choice of the kind and the date text are tested directly, without
 * an export.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "filings/jmhz/writer/JmhzPersonForms.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"

namespace pel::filings::jmhz::writer {
namespace {

using namespace fixture;
using core::kLineError;

// Begins with the space after the element's name and ends with the closing bracket, so a search
// for the name plus this text matches the whole opening tag: an element with a longer name or a
// further attribute does not count.
const std::string kFormNs = " xmlns=\"http://schemas.cssz.cz/JMHZ/form/1.0\">";

// The three inputs stand in the order in which PersonFormKind takes them; an empty string means
// the item is not filled.
struct KindCase {
  const char* activity;
  const char* special;
  const char* deferred;
  int kind;
};

TEST(JmhzPersonFormKind, TheFirstMatchingRuleGivesTheKind) {
  // The pairs that overlap fix the order of the rules. Deferred income wins over the rest:
  // activity 10 alone gives 3, with deferred "1" it gives 7. Next comes the activity: 10 with
  // special kind 2 stays 3, 12 with 2 gives 5 and N with 2 gives 1. The special kind decides where
  // the activity has no rule of its own: 5 with 2 gives 2, 9 with 3 gives 1. A deferred "0" counts
  // as not filled, and an unknown activity such as X falls to 0.
  const KindCase cases[] = {
      {"1", "", "", 0},   {"1", "", "0", 0},  {"9", "", "", 0},    {"2", "4", "", 0},  {"X", "", "", 0},
      {"15", "", "", 0},  {"", "", "", 0},    {"5", "2", "", 2},   {"9", "3", "", 1},  {"K", "", "", 1},
      {"S", "", "", 1},   {"N", "2", "", 1},  {"10", "", "", 3},   {"10", "2", "", 3}, {"12", "2", "", 5},
      {"11", "", "", 6},  {"13", "", "", 6},  {"14", "3", "", 6},  {"M", "", "", 4},  {"1", "", "2", 7},
      {"10", "", "1", 7}, {"M", "", "A", 7},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(PersonFormKind(c.activity, c.special, c.deferred), c.kind)
        << c.activity << "/" << c.special << "/" << c.deferred;
  }
}

TEST(JmhzPersonForms, ADateIsWrittenAsYearMonthDayWithItsDigitsPadded) {
  struct DateCase {
    int day, month, year;
    const char* text;
  };
  // Only the year 0 empties the whole text; a day and month of 0 are still written as "00". A part
  // too long for its place loses its last digits: 12345 becomes "1234" and day 255 becomes "25".
  const DateCase cases[] = {
      {9, 4, 1985, "1985-04-09"}, {31, 12, 2026, "2026-12-31"}, {1, 1, 5, "0005-01-01"},
      {7, 3, 999, "0999-03-07"},  {0, 0, 2026, "2026-00-00"},   {1, 1, 0, ""},
      // Past four digits the year keeps its first four, as the general mask does.
      {2, 2, 12345, "1234-02-02"}, {255, 1, 2026, "2026-01-25"},
  };
  for (const DateCase& c : cases) {
    core::TYPDATUM date;
    // The day and the month are stored in one byte, so 255 is the largest value a case can hold; a
    // greater one would wrap round in the cast.
    date.DEN = static_cast<std::uint8_t>(c.day);
    date.MES = static_cast<std::uint8_t>(c.month);
    date.ROK = static_cast<std::uint16_t>(c.year);
    EXPECT_EQ(JmhzDateText(date), c.text) << c.day << "." << c.month << "." << c.year;
    // The form's own date function must agree with the general mask on the odd inputs too, so a
    // change to either one alone shows up here.
    EXPECT_EQ(JmhzDateText(date), core::DateToTextMask(date, "RRRR-MM-DD", false)) << c.year;
  }
}

struct BodyCase {
  const char* what;
  std::map<std::string, std::string> items;
  const char* body;
};

TEST(JmhzPersonForms, EveryKindWritesItsBodyInTheFormNamespaceAndTheFilingValidates) {
  // The items are laid over an ordinary employee, so the first case needs none. Activity K and
  // special kind 3 lead to the same body by different rules. The deferred case also sets its month
  // and year, without which the export counts an error.
  const BodyCase cases[] = {
      {"ordinary", {}, "bezPriznaku"},
      {"KS activity", {{"10239", "K"}}, "cinnostKS"},
      {"KS by the special kind", {{"10502", "3"}}, "cinnostKS"},
      {"prisoner", {{"10502", "2"}}, "vezen"},
      {"preparation of a disabled person", {{"10239", "10"}}, "ozpTpp"},
      {"international hiring-out", {{"10239", "12"}}, "mezinarodniPronajemSily"},
      {"other income", {{"10239", "11"}}, "jinyPrijem"},
      {"deferred income", {{"10548", "1"}, {"10537_01", "3"}, {"10538_01", "2026"}}, "odlozenyPrijem"},
  };
  for (const BodyCase& c : cases) {
    for (const char* primary : {"A", "N"}) {
      SCOPED_TRACE(std::string(c.what) + ", primary " + primary);
      FakeData data;
      data.rows = {OrdinaryEmployee(7)};
      Put(data.rows[0], "10495", primary);
      // The case's items go in after the primary flag, so a case that set item 10495 itself would
      // override the loop's value.
      for (const auto& [code, value] : c.items) Put(data.rows[0], code, value);
      // The dates are needed by the body ozpTpp alone, which is refused without a period; the
      // other kinds get them too and must still validate.
      data.rows[0].SetDate("10263", core::PackDate(1, 9, 2025));
      data.rows[0].SetDate("10264", core::PackDate(30, 6, 2026));
      ExportRun run;
      run.Export(data, FormsOnly());
      EXPECT_EQ(run.errors, 0) << run.Lines();
      EXPECT_EQ(run.forms, 1);
      // The count must be exactly 1: the namespace stands on the body's opening tag once, neither
      // missing nor added a second time.
      EXPECT_EQ(Occurrences(run.xml, std::string("<") + c.body + kFormNs), 1) << run.xml;
      EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
      // Only a primary employment relation carries the tax part.
      const bool taxed = std::string(primary) == "A" && std::string(c.body) != "ozpTpp";
      // The tax part needs both conditions. With "A" the ordinary employee has it and the
      // preparation form has not; with "N" no kind has it.
      EXPECT_EQ(run.xml.find("<souhrnDataZec>") != std::string::npos, taxed);
      EXPECT_EQ(ValueOf(run.xml, "<primarniPpv>"), std::string(primary) == "A" ? "true" : "false");
    }
  }
}

// What the block calls were handed, in order.
struct CallLog {
  std::vector<std::string> calls;
  void Record(TJmhzBlockWriters& blocks) {
    // Builds a stub that only notes the call and sets nothing in its block. Such a block stays
    // empty, which is how the dropping of an empty block is tested.
    auto note = [this](const char* name) {
      return [this, name](TJMHZXml26&, TJmhzOut) { calls.push_back(name); };
    };
    // This stub fills in both amounts, because an empty block would be dropped from the file and
    // could not be found there.
    blocks.ZvlastniSazbaDaneNerezident = [this](TJMHZXml26&, TJmhzOut block) {
      calls.push_back("zvlastniSazbaDane");
      block.Set("zakladDane", "11999");
      block.Set("srazenaDan", "1800");
    };
    blocks.RocniUhrny = [this](TJMHZXml26&, TJmhzOut block) {
      calls.push_back("rocniUhrny");
      block.Set("rocniZuctovaniZadost", false);
      block.Set("rocniZuctovaniProvedeno", false);
    };
    blocks.ZalohaNaDan = note("zalohaNaDan");
    // The list writer also gets a name that tells which kind of form called it, and the log keeps
    // it, as in "eldp OP". The 31 days set here against the 30 of the next stub show in the file
    // which of the two was called.
    blocks.EldpSeznam = [this](TJMHZXml26&, TJmhzOut list, const std::string& name) {
      calls.push_back("eldp " + name);
      list.Add("eldp").Set("pocetDnu", "31");
    };
    blocks.EldpSeznamVezen = [this](TJMHZXml26&, TJmhzOut list, const std::string& name) {
      calls.push_back("eldp " + name);
      list.Add("eldp").Set("pocetDnu", "30");
    };
  }
  // Compares whole names. An empty name is never found, since no stub notes one; a case that
  // expects no call relies on that.
  [[nodiscard]] bool Has(const std::string& name) const {
    for (const auto& c : calls)
      if (c == name) return true;
    return false;
  }
};

struct TaxCase {
  const char* what;
  const char* month;
  const char* declared;  // 10419
  const char* base;      // 10297
  bool special;
  const char* declaration_flag;  // prohlaseniPoplatnika, "<none>" when absent
  bool declaration_block;
  bool annual;
};

TEST(JmhzPersonForms, TheTaxpayersDeclarationChoosesBetweenTheSpecialRateAndTheDeclarationWithAnnualTotals) {
  // The special rate needs the answer "N" and no tax base, where "0" and an empty base count
  // alike; with 12000 neither block stands. The answer "A" brings the declaration block in both
  // months, but the annual totals in March only. An empty answer brings neither block and leaves
  // the flag out.
  const TaxCase cases[] = {
      {"no declaration, no tax base", "3", "N", "0", true, "false", false, false},
      {"no declaration, empty tax base", "3", "N", "", true, "false", false, false},
      {"no declaration with a tax base", "3", "N", "12000", false, "false", false, false},
      {"declared in March", "3", "A", "0", false, "true", true, true},
      {"declared in April", "4", "A", "0", false, "true", true, false},
      {"declaration missing", "3", "", "0", false, "<none>", false, false},
  };
  for (const TaxCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeData data;
    data.header = RegularHeader(c.month);
    data.rows = {OrdinaryEmployee(7)};
    Put(data.rows[0], "10419", c.declared);
    Put(data.rows[0], "10297", c.base);
    ExportRun run;
    CallLog log;
    // The stubs must be in place before the export, as that is when the blocks are called.
    log.Record(run.blocks);
    run.Export(data, FormsOnly());
    // The tax advance is asked for in every case, even when the missing declaration refuses the
    // form later: the refusal does not stop the blocks from being called.
    EXPECT_TRUE(log.Has("zalohaNaDan"));
    EXPECT_EQ(log.Has("zvlastniSazbaDane"), c.special);
    EXPECT_EQ(run.xml.find("<zvlastniSazbaDane>") != std::string::npos, c.special);
    EXPECT_EQ(ValueOf(run.xml, "<prohlaseniPoplatnika>"), c.declaration_flag);
    EXPECT_EQ(run.xml.find("<prohlaseniPoplatnikaDane>") != std::string::npos, c.declaration_block);
    EXPECT_EQ(log.Has("rocniUhrny"), c.annual);
    EXPECT_EQ(run.xml.find("<rocniUhrny") != std::string::npos, c.annual);
    // The stub sets nothing in this block, so the call is logged although the element is absent
    // from the file.
    EXPECT_EQ(run.xml.find("<zalohaNaDan"), std::string::npos) << "the empty block is dropped";
    if (std::string(c.declared).empty()) {
      // The schema requires the answer: the form stays out.
      EXPECT_EQ(run.errors, 1) << run.Lines();
      // The one employee is refused and no other part was asked for, so there is nothing to save.
      ExpectNoFile(run);
    } else {
      EXPECT_EQ(run.errors, 0) << run.Lines();
      EXPECT_EQ(run.SchemaErrors(), "");
    }
  }
}

TEST(JmhzPersonForms, TheDeclarationOfANonResidentHoldsTheBasicDiscountOnly) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  // The country SK makes the employee a non-resident. The items for an invalidity discount, a
  // child benefit and a child are filled on purpose: they must stay out because of the residence,
  // not because the record lacks them.
  for (const auto& [code, value] : std::map<std::string, std::string>{
           {"10068", "SK"}, {"10300", "210"}, {"10303", "1267"}, {"10453", "N"}, {"10435_01", "Eva"}}) {
    Put(data.rows[0], code, value);
  }
  ExportRun run;
  run.Export(data, FormsOnly());
  const auto from = run.xml.find("<prohlaseniPoplatnikaDane>");
  const auto to = run.xml.find("</prohlaseniPoplatnikaDane>");
  // Stops the test here when the block is missing, since substr would throw on a start of npos.
  ASSERT_NE(from, std::string::npos);
  const std::string block = run.xml.substr(from, to - from);
  EXPECT_NE(block.find("<zakladniSleva>2570</zakladniSleva>"), std::string::npos);
  // Parts of names are searched for, so an element that merely contains one of them fails the test
  // as well.
  for (const char* absent : {"Invalidita12", "danoveZvyhodneni", "zvyhodneniDetiMesic", "Eva"})
    EXPECT_EQ(block.find(absent), std::string::npos) << absent;
  EXPECT_EQ(run.SchemaErrors(), "");
}

struct ChildrenCase {
  const char* what;
  const char* benefit;  // 10303
  const char* other;    // 10453
  int children;
  const char* maintained_by_other;  // vyzivujeJinaOsoba
  int other_persons;
};

TEST(JmhzPersonForms, ChildrenAndTheOtherPersonStandOnlyWithAMonthlyChildBenefit) {
  // A benefit of "0" works like an empty one: the children and the other person stay out and the
  // flag is "false", although item 10453 says "A". With a benefit the flag follows 10453, and the
  // other person's data stand only for "A".
  const ChildrenCase cases[] = {
      {"no benefit", "", "A", 0, "false", 0},
      {"benefit 0", "0", "A", 0, "false", 0},
      {"benefit, other person maintains", "1267", "A", 2, "true", 1},
      {"benefit, nobody else", "1267", "N", 2, "false", 0},
      // The schema requires the answer: the form stays out, the item told.
      {"benefit, no answer", "1267", "", 0, "<none>", 0},
  };
  for (const ChildrenCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeData data;
    data.rows = {OrdinaryEmployee(7)};
    TJMHZHlasRec& r = data.rows[0];
    Put(r, "10303", c.benefit);
    Put(r, "10453", c.other);
    Put(r, "10431", "Jan");
    Put(r, "10432", "Novák");
    Put(r, "10434", "8001011227");
    r.SetDate("10433", core::PackDate(1, 1, 1980));
    // Child 1 full, child 2 a nameless entry (skipped), child 3 without a
    // birth number.
    Put(r, "10435_01", " Eva ");
    Put(r, "10436_01", "Dvořáková");
    Put(r, "10438_01", "1554010117");
    Put(r, "10439_01", "A");
    Put(r, "10440_01", "1");
    r.SetDate("10437_01", core::PackDate(1, 4, 2015));
    Put(r, "10439_02", "A");
    Put(r, "10440_02", "2");
    Put(r, "10435_03", "Petr");
    Put(r, "10436_03", "Dvořák");
    Put(r, "10440_03", "2");
    r.SetDate("10437_03", core::PackDate(1, 6, 2018));
    Put(r, "10304", "1267");
    ExportRun run;
    run.Export(data, FormsOnly());
    // An unanswered question refuses the only form, so there is no XML to look into and the
    // remaining checks are passed over.
    if (std::string(c.other).empty()) {
      EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - chyba, nevyplněněná povinná položka : 10453(Název 10453)",
                              core::kLineError))
          << run.Lines();
      EXPECT_EQ(run.errors, 1);
      ExpectNoFile(run);
      continue;
    }
    EXPECT_EQ(run.errors, 0) << run.Lines();
    // Of the three entries two are written: the second has no name.
    EXPECT_EQ(Occurrences(run.xml, "<vyzivovaneDite>"), c.children);
    EXPECT_EQ(ValueOf(run.xml, "<vyzivujeJinaOsoba>"), c.maintained_by_other);
    EXPECT_EQ(Occurrences(run.xml, "<jinaOsoba>"), c.other_persons);
    EXPECT_EQ(run.xml.find("<slevaDite>") != std::string::npos, c.children > 0);
    if (c.children > 0) {
      EXPECT_NE(run.xml.find("<jmeno>Eva</jmeno>"), std::string::npos);
      // The flag is "A" for the first child and for the nameless second entry. One "true"
      // therefore also proves that the second was left out; had it been written, there would be
      // two.
      EXPECT_EQ(Occurrences(run.xml, "<prukazZtpp>true</prukazZtpp>"), 1);
      EXPECT_EQ(Occurrences(run.xml, "<rodneCislo>1554010117</rodneCislo>"), 1);
      // The third child has no birth number, and an empty element must not be left in its place.
      EXPECT_EQ(run.xml.find("<rodneCislo/>"), std::string::npos);
    }
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
}

struct EldpCase {
  const char* what;
  std::map<std::string, std::string> items;
  const char* call;  // the record-line call made, "" none
  int lines;         // eldp elements
  const char* days;  // pocetDnu of the first line
};

TEST(JmhzPersonForms, RecordLinesGoToTheirWriterOrStandAsOneEmptyLine) {
  // Without a code in 10240_01 no writer is called: the ordinary and KS forms then get one line of
  // 0 days, the prisoner's form none. With a code the line comes from the writer, and the name in
  // the call differs by the kind of the form.
  const EldpCase cases[] = {
      {"ordinary without a code", {}, "", 1, "0"},
      {"ordinary with a code", {{"10240_01", "101"}}, "eldp BezPříznaku", 1, "31"},
      {"KS without a code", {{"10239", "K"}}, "", 1, "0"},
      {"KS with a code", {{"10239", "K"}, {"10240_01", "101"}}, "eldp ČinnostKS", 1, "31"},
      {"prisoner without a code", {{"10502", "2"}}, "", 0, "<none>"},
      {"prisoner with a code", {{"10502", "2"}, {"10240_01", "101"}}, "eldp vězeň", 1, "30"},
      {"deferred income with a code",
       {{"10548", "1"}, {"10537_01", "3"}, {"10538_01", "2026"}, {"10240_01", "101"}},
       "eldp OP",
       1,
       "31"},
  };
  for (const EldpCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeData data;
    data.rows = {OrdinaryEmployee(7)};
    for (const auto& [code, value] : c.items) Put(data.rows[0], code, value);
    ExportRun run;
    CallLog log;
    log.Record(run.blocks);
    run.Export(data, FormsOnly());
    EXPECT_EQ(run.errors, 0) << run.Lines();
    // For a case without a call both sides are false: the name is empty and the log never holds an
    // empty name.
    EXPECT_EQ(log.Has(c.call), std::string(c.call).size() > 0);
    EXPECT_EQ(Occurrences(run.xml, "<eldp>"), c.lines);
    EXPECT_EQ(ValueOf(run.xml, "<pocetDnu>"), c.days);
    EXPECT_EQ(run.SchemaErrors(), "");
  }
}

TEST(JmhzPersonForms, ADeferredIncomeWithoutItsMonthHasNoPeriodAndIsCounted) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  // The type of the deferred income is given but not its month, so the form is of kind 7 with
  // nothing to build a period from.
  Put(data.rows[0], "10548", "1");
  ExportRun run;
  run.Export(data, FormsOnly());
  // Unlike other missing items this one does not refuse the form: it is written without the period
  // and still validates, while the run counts one error.
  EXPECT_EQ(run.forms, 1);
  EXPECT_EQ(ValueOf(run.xml, "<typ>"), "1");
  EXPECT_EQ(run.xml.find("eldpObdobi"), std::string::npos);
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - chyba, nevyplněněná povinná položka : 10537_01(Název 10537_01)",
                          kLineError));
  EXPECT_EQ(run.errors, 1);
  EXPECT_EQ(run.SchemaErrors(), "");
}

TEST(JmhzPersonForms, APreparationWithoutItsStartIsRefusedAndOneWithItExported) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  // The dates 10263 and 10264 are left unset here; they are the range that the message asks for.
  Put(data.rows[0], "10239", "10");
  ExportRun run;
  run.Export(data, FormsOnly());
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7chyba exportu -  OzpTpp musí mít vyplnění alespoň jeden rozsah.",
                          kLineError))
      << run.Lines();
  EXPECT_EQ(run.errors, 1);
  EXPECT_EQ(run.ids, (std::vector<std::string>{"7"}));
  // The schema wants a period of preparation: the form stays out.
  EXPECT_EQ(run.forms, 0);
  EXPECT_EQ(run.xml.find("<ozpTpp"), std::string::npos);

  data.rows[0].SetDate("10263", core::PackDate(1, 9, 2025));
  data.rows[0].SetDate("10264", core::PackDate(30, 6, 2026));
  // A run of its own, so the errors and lines of the refused export do not mix with the result of
  // the second one.
  ExportRun dated;
  dated.Export(data, FormsOnly());
  EXPECT_EQ(dated.errors, 0) << dated.Lines();
  EXPECT_EQ(ValueOf(dated.xml, "<datumOd>"), "2025-09-01");
  EXPECT_EQ(ValueOf(dated.xml, "<datumDo>"), "2026-06-30");
  EXPECT_EQ(dated.SchemaErrors(), "") << dated.xml;
}

TEST(JmhzPersonForms, AnInsurancePeriodWithoutDatesIsReportedTwiceAndTheEmployeeWaits) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  data.rows[0].SetDate("10354", {});
  data.rows[0].SetDate("10355", {});
  ExportRun run;
  run.Export(data, FormsOnly());
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - chybí povinné pojisteni/trvani/pojisteniOd (10354).", kLineError));
  EXPECT_TRUE(run.HasLine("Zaměstnanec ID_zam.č.: 7 - chybí povinné pojisteni/trvani/pojisteniDo (10355).", kLineError));
  EXPECT_EQ(run.errors, 2);
  // An employee is noted once per message here, so the same ID stands twice; the list is not a set
  // of distinct employees.
  EXPECT_EQ(run.ids, (std::vector<std::string>{"7", "7"}));
  // The schema wants both dates: no form of his goes.
  EXPECT_EQ(run.forms, 0);
  EXPECT_EQ(run.xml.find("<formularOsoby>"), std::string::npos);
  EXPECT_TRUE(run.HasLine(
      "Zaměstnanec ID_zam.č.: 7 chyba - nebude exportován, formulář nemá všechny povinné údaje (viz výše).", kLineError));
}

TEST(JmhzPersonForms, TheDisabledPersonsWageDataStandOnlyWithTheCompanyParameter) {
  // The four combinations show that the parameter governs the whole block and "A" in 10349 only
  // the deductions within it: with the parameter off neither is written, whatever the record says.
  for (const char* deductions : {"A", "N"}) {
    for (bool parameter : {false, true}) {
      SCOPED_TRACE(std::string("deductions ") + deductions + (parameter ? ", parameter on" : ", parameter off"));
      FakeData data;
      data.rows = {OrdinaryEmployee(7)};
      data.rows[0].SetDate("10347", core::PackDate(10, 4, 2026));
      Put(data.rows[0], "10348", "N");
      Put(data.rows[0], "10349", deductions);
      Put(data.rows[0], "10352", "1200");
      ExportRun run;
      run.disabled_wage_data = parameter;
      run.Export(data, FormsOnly());
      EXPECT_EQ(run.xml.find("<vydelekOZP>") != std::string::npos, parameter);
      EXPECT_EQ(ValueOf(run.xml, "<mzdaOzpUhradaDatum>"), parameter ? "2026-04-10" : "<none>");
      const bool deducted = parameter && std::string(deductions) == "A";
      EXPECT_EQ(run.xml.find("<srazky>") != std::string::npos, deducted);
      EXPECT_EQ(ValueOf(run.xml, "<srazkaStrava>"), deducted ? "1200" : "<none>");
      EXPECT_EQ(run.SchemaErrors(), "");
    }
  }
}

TEST(JmhzPersonForms, TheDiscountsWriteTheirAmountsOnlyWhenRegistered) {
  FakeData data;
  data.rows = {OrdinaryEmployee(7)};
  for (const auto& [code, value] : std::map<std::string, std::string>{
           {"10490", "A"}, {"10491", "500"}, {"10546", "N"}, {"10547", "900"}, {"10372", "A"}, {"10373", "20,5"},
           {"10374", "A"}}) {
    Put(data.rows[0], code, value);
  }
  ExportRun run;
  run.Export(data, FormsOnly());
  EXPECT_EQ(run.errors, 0) << run.Lines();
  EXPECT_EQ(ValueOf(run.xml, "<slevaZamestnanceEvidovana>"), "true");
  EXPECT_EQ(ValueOf(run.xml, "<vyseSlevy>"), "500");
  // Both discounts name their amount alike, so the count is what proves that the 900 was left out;
  // the value alone shows just the first one.
  EXPECT_EQ(Occurrences(run.xml, "<vyseSlevy>"), 1);
  EXPECT_EQ(ValueOf(run.xml, "<slevaZamestnanceOvoZelEvidovana>"), "false");
  EXPECT_EQ(ValueOf(run.xml, "<pracovniDobaKratsi>"), "20.5");
  EXPECT_EQ(ValueOf(run.xml, "<duvodUplatneni>"), "A");
  EXPECT_EQ(run.SchemaErrors(), "");
}

struct HiringCase {
  const char* what;
  const char* month;
  bool annual;
  const char* requested;  // 10319
  const char* done;       // 10320
  const char* zadost;     // rocniZuctovaniZadost
  const char* provedeno;  // rocniZuctovaniProvedeno
  const char* overpaid;   // preplatekRok
  const char* income;     // prijemZdanitelnyCelkem
};

TEST(JmhzPersonForms, TheHiringOutFormsAnnualTotalsFollowTheMonthAndTheSettlement) {
  // The annual income stands in January only, with or without the settlement. The request is
  // written in January and February but not in March. The overpayment of -250 needs both the
  // switch and a settlement that was made: with "N" or "0" it is left out although the record
  // holds it. An empty 10320 is written as "false", while an empty 10319 leaves its element out.
  const HiringCase cases[] = {
      {"January with the settlement", "1", true, "A", "A", "true", "true", "-250", "504000"},
      {"March: no request any more", "3", true, "A", "A", "<none>", "true", "-250", "<none>"},
      // The totals want the settlement's state beside them: the record's.
      {"January without the settlement", "1", false, "A", "A", "true", "true", "<none>", "504000"},
      {"January without the settlement or flags", "1", false, "", "", "<none>", "false", "<none>", "504000"},
      {"2026 with both zero", "2", true, "0", "0", "false", "false", "<none>", "<none>"},
      {"settlement not made", "2", true, "N", "N", "false", "false", "<none>", "<none>"},
  };
  for (const HiringCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeData data;
    data.header = RegularHeader(c.month);
    data.rows = {OrdinaryEmployee(7)};
    for (const auto& [code, value] : std::map<std::string, std::string>{
             {"10239", "12"}, {"10319", c.requested}, {"10320", c.done}, {"10321", "-250"}, {"10313", "504000"},
             {"10317", "504000"}}) {
      Put(data.rows[0], code, value);
    }
    ExportRun run;
    // The second switch asks for the annual settlement and the last one for the employees' forms;
    // the two parts about the employer stay off.
    run.Export(data, {false, c.annual, false, true});
    EXPECT_EQ(ValueOf(run.xml, "<rocniZuctovaniZadost>"), c.zadost);
    EXPECT_EQ(ValueOf(run.xml, "<rocniZuctovaniProvedeno>"), c.provedeno);
    EXPECT_EQ(ValueOf(run.xml, "<preplatekRok>"), c.overpaid);
    EXPECT_EQ(ValueOf(run.xml, "<prijemZdanitelnyCelkem>"), c.income);
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
  }
}

}  // namespace
}  // namespace pel::filings::jmhz::writer
