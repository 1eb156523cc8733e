/*
 * Runs SelectionTable against a map-backed data source and checks its columns, captions,
 * conditions, formulas and cell values. Column and Formula build the selected columns, a
 * SelectionTableRun carries the month range and filter switches, and the tables are made for two
 * employees, month 2 of 2026. The grid columns are there once the table is constructed, while cell
 * texts are worked out when asked for. Row status and the growing column length follow from those
 * requests, so a test must call CellText before it reads either.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "filings/jmhz/selection/SelectionTable.h"

using namespace pel::filings::jmhzselection;

namespace {

// Two employees; processing month February 2026. Master items of earlier
// months come from the snapshot map; wage lists hold item M1 of every month.
class FakeData : public SelectionData {
 public:
  // Read with at(), so a key that was not filled throws; the tests that expect "Error" for a
  // missing item depend on this.
  std::map<std::pair<int, std::string>, std::string> master;
  // The last key part is the month index, negative for last year. A key that is absent gives
  // nullopt, which differs from an item stored as empty.
  std::map<std::tuple<int, std::string, int>, std::string> snapshots;
  std::map<std::tuple<int, char, int, int>, std::string> wage;
  std::map<std::string, std::string> payees;  // payee code + field

  int EmployeeCount() const override { return 2; }
  std::string MasterItem(int row, const std::string& code) override { return master.at({row, code}); }
  std::optional<std::string> MasterItemInMonth(int row, const std::string& code, int month) override {
    auto it = snapshots.find({row, code, month});
    if (it == snapshots.end()) return std::nullopt;
    return it->second;
  }
  std::string WageListText(int row, char table, int item, int month) override {
    auto it = wage.find({row, table, item, month});
    return it == wage.end() ? std::string() : it->second;
  }
  std::string CompanyParameter(const std::string& code) override { return code == "P001" ? "Firma" : ""; }
  // Ten times the month, so a sum shows which months went into it: January and February make 30.
  std::string CalendarValue(const std::string&, int month) override { return std::to_string(month * 10); }
  std::string TaxRefundItem(int, const std::string&) override { return ""; }
  std::string AnnualSettlementItem(int, const std::string&) override { return ""; }
  std::string PersonalCodeListText(int list, const std::string& number) override {
    return "list" + std::to_string(list) + ":" + number;
  }
  // Payee and field are joined without a separator, so payee "3" with field "PjKod" is filled as
  // "3PjKod".
  std::string BankPayeeField(const std::string& payee, const std::string& field) override {
    return payees.at(payee + field);
  }
  // The answer repeats its arguments, so a test can see which item name, value and kind of text
  // the table asked for.
  std::string CodeListText(const std::string& item, const std::string& value, bool abbreviation) override {
    return (abbreviation ? "abbr " : "desc ") + item + " " + value;
  }
};

// The "X" before the code in item_name makes the two names differ, so a test can tell which one a
// result came from: the id "XM1-10" is built on item_name.
SelectionColumn Column(std::string code, std::uint8_t kind, std::int32_t mode = 0) {
  SelectionColumn c;
  c.item_code = std::move(code);
  c.source_kind = kind;
  c.item_name = "X" + c.item_code;
  c.short_caption = "Mzda";
  c.long_caption = "Hrubá mzda";
  c.month_mode = mode;
  return c;
}

// A formula column carries its formula in item_name, not in item_code, and is told from a plain
// item by item_class 2.
SelectionColumn Formula(std::string formula, bool numeric = true) {
  SelectionColumn c;
  c.item_class = 2;
  c.source_kind = 1;
  c.item_code = "F";
  c.item_name = std::move(formula);
  c.short_caption = "Vzorec";
  c.numeric = numeric;
  return c;
}

// Negative months belong to last year, so -10 to 2 runs October, November, December, January,
// February, that is -10, -11, -12, 1, 2.
SelectionTableRun LastOctoberToFebruary() {
  SelectionTableRun r;
  r.month_from = -10;
  r.month_to = 2;
  r.month_count = 2;
  r.zero_text_number = "nula";
  r.zero_text_text = "";
  r.zero_text_date = "--.--.----";
  return r;
}

}  // namespace

TEST(SelectionTableColumns, ARangeFromLastOctoberLabelsFiveMonthsAndOneSum) {
  FakeData data;
  SelectionTableRun run = LastOctoberToFebruary();
  run.months_summed = true;
  // Mode 3 asks for the single months and their sum, so one selected item becomes six grid
  // columns.
  SelectionTable t({Column("M1", kSourceWageSheet, 3)}, run, data, 2, 2026);
  std::vector<std::string> captions;
  std::vector<int> months;
  for (const auto& c : t.Columns()) {
    captions.push_back(c.short_caption);
    months.push_back(c.month);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Mzda(L10)", "Mzda(L11)", "Mzda(L12)", "Mzda(1)", "Mzda(2)",
                                                "Mzda(L10-2)"}));
  // 13 stands for the sum column, one past the last real month, so code that takes the month of a
  // column must handle it apart.
  EXPECT_EQ(months, (std::vector<int>{-10, -11, -12, 1, 2, 13}));
  EXPECT_EQ(t.Columns()[0].long_caption, "Hrubá mzda (říjen 2025)");
  EXPECT_EQ(t.Columns()[0].id, "XM1-10");
  EXPECT_EQ(t.Columns()[5].long_caption, "Hrubá mzda ( součet říjen 2025 až únor 2026 )");
  EXPECT_EQ(RangeCaption(-10, 2, 2026), "( říjen 2025 - únor 2026 )");
  // A range with equal ends is written as one month, without the dash.
  EXPECT_EQ(RangeCaption(3, 3, 2026), "( březen 2026 )");
}

// Modes 0 and -2 give the processing month alone, even with both switches on. Mode 1 gives the
// months, 2 the sum and 3 both, whatever the switches say. Mode 4 follows the switches, and -1
// with both on gives months and sum.
TEST(SelectionTableColumns, MonthModesChooseMonthAndSumColumns) {
  struct Case {
    std::int32_t mode;
    bool individually, summed;
    std::vector<int> months;
  };
  const Case cases[] = {
      {0, true, true, {2}},
      {-2, true, true, {2}},
      {1, false, true, {1, 2}},
      {2, true, false, {13}},
      {3, false, false, {1, 2, 13}},
      {4, true, false, {1, 2}},
      {4, false, true, {13}},
      {-1, true, true, {1, 2, 13}},
  };
  for (const auto& c : cases) {
    FakeData data;
    SelectionTableRun run;
    run.month_from = 1;
    run.month_to = 2;
    run.months_individually = c.individually;
    run.months_summed = c.summed;
    SelectionTable t({Column("M1", kSourceWageSheet, c.mode)}, run, data, 2, 2026);
    std::vector<int> months;
    for (const auto& col : t.Columns()) months.push_back(col.month);
    EXPECT_EQ(months, c.months) << "mode " << c.mode;
  }
  // Last year's part counts away from zero up to -12 and then goes on with 1: ten months from
  // March to December, plus two, make twelve.
  EXPECT_EQ(MonthsOfRange(-3, 2), (std::vector<int>{-3, -4, -5, -6, -7, -8, -9, -10, -11, -12, 1, 2}));
  EXPECT_EQ(MonthsOfRange(-10, -12), (std::vector<int>{-10, -11, -12}));
  // The longest range, January of last year to December of this one, has 24 months.
  EXPECT_EQ(MonthsOfRange(-1, 12).size(), 24u);
  EXPECT_EQ(MonthLabel(-10), "L10");
  EXPECT_EQ(MonthLabel(7), "7");
  EXPECT_EQ(YearOfMonthIndex(-3, 2026), 2025);
  // Only negative indexes go back a year; 0 stays in the processing year.
  EXPECT_EQ(YearOfMonthIndex(0, 2026), 2026);
}

TEST(SelectionTableColumns, ColumnTypeFollowsTheDisplayedPart) {
  FakeData data;
  // Column leaves numeric unset, so the Number type and right alignment can come only from the
  // displayed year.
  SelectionColumn year = Column("Y6", 1);
  year.displayed_part = "Rok";
  SelectionColumn date = Column("Y6", 1);
  date.date = true;
  SelectionColumn number = Column("Y7", 1);
  number.numeric = true;
  // The reverse case: the item is numeric, but its displayed description is text, and this decides
  // type and alignment.
  SelectionColumn text = Column("Y8", 1);
  text.numeric = true;
  text.displayed_part = "Popis";
  SelectionTable t({year, date, number, text}, SelectionTableRun{}, data, 2, 2026);
  ASSERT_EQ(t.Columns().size(), 4u);
  EXPECT_EQ(t.Columns()[0].type, ColumnType::Number);
  EXPECT_EQ(t.Columns()[0].align, ColumnAlign::Right);
  EXPECT_EQ(t.Columns()[1].type, ColumnType::Date);
  EXPECT_EQ(t.Columns()[1].align, ColumnAlign::Centre);
  EXPECT_EQ(t.Columns()[2].type, ColumnType::Number);
  EXPECT_EQ(t.Columns()[3].type, ColumnType::Text);
  EXPECT_EQ(t.Columns()[3].align, ColumnAlign::Left);
}

// A caption of 33 characters stays whole; one of 34 is cut to 30 and marked with dots and a
// number, and the full text goes into the notes.
TEST(SelectionTableCaptions, LongCaptionsShortenWithTheirNoteLines) {
  std::vector<std::string> notes;
  EXPECT_EQ(AbbreviateNote(std::string(33, 'a'), 0, notes), std::string(33, 'a'));
  EXPECT_TRUE(notes.empty());

  const std::string c34 = std::string(30, 'b') + "cdef";
  // The mark is the second argument plus one, not the count of notes: 2 gives "...3" although this
  // is the first note.
  EXPECT_EQ(AbbreviateNote(c34, 2, notes), std::string(30, 'b') + "...3");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "Pozn.-" + std::string(30, 'b') + "...3=" + c34);

  notes.clear();
  std::string c200;
  for (int i = 0; i < 200; ++i) c200 += static_cast<char>('a' + i % 26);
  const std::string s = AbbreviateNote(c200, 0, notes);
  EXPECT_EQ(s, c200.substr(0, 30) + "...1");
  // A long text does not stay on the heading line of its note. Its 200 characters follow in pieces
  // of 80, 80 and 40, and an empty line closes the note.
  EXPECT_EQ(notes, (std::vector<std::string>{"Pozn.-" + s + "=", c200.substr(0, 80), c200.substr(80, 80),
                                             c200.substr(160), ""}));

  // Characters, not bytes: 34 Czech letters are shortened to 30 letters.
  notes.clear();
  std::string cz;
  // Each letter takes two bytes in UTF-8, so a cut after 30 bytes would leave only 15 letters.
  for (int i = 0; i < 34; ++i) cz += "ř";
  std::string cz30;
  for (int i = 0; i < 30; ++i) cz30 += "ř";
  EXPECT_EQ(AbbreviateNote(cz, 0, notes), cz30 + "...1");
}

TEST(SelectionTableCaptions, EveryGridColumnOfALongCaptionAddsItsNote) {
  FakeData data;
  SelectionTableRun run;
  run.month_from = 1;
  run.month_to = 2;
  SelectionColumn c = Column("M1", kSourceWageSheet, 1);
  c.short_caption = std::string(35, 'x');
  // M2 in mode 0 makes one grid column and the long caption in mode 1 makes two, January and
  // February, so its note is added twice.
  SelectionTable t({Column("M2", kSourceWageSheet, 0), c}, run, data, 2, 2026);
  ASSERT_EQ(t.Columns().size(), 3u);
  EXPECT_EQ(t.Columns()[1].short_caption, std::string(30, 'x') + "...2");
  EXPECT_EQ(t.Notes().size(), 2u);
}

// An entry is a two-digit operator, one connector digit and the operand, with commas between
// entries. The result is 0 when no condition applies, 1 when met and 2 when not met.
TEST(SelectionTableConditions, OperatorsAndConnectors) {
  struct Case {
    const char* value;
    const char* conditions;
    int result;
  };
  // "0613,0504" reads as greater than 3, connector 1, then less than 4. For 5 the first holds and
  // the second fails, so OR gives 1; with connector 0 in the first entry the same pair gives 2.
  const Case cases[] = {
      {"x", "", 0},
      {"x", "1,20 0x", 0},           // too short and unknown codes are skipped
      {"Novák", "010vá", 1},
      {"Novák", "010VÁ", 2},
      {"Novák", "020VÁ", 1},
      {"Novák", "030ová", 2},
      {"Novák", "040XY", 1},
      {"12,5", "0601.5", 1},
      {"12,5", "05012.6", 1},  // the list is comma-separated: operands use "."
      {"abc", "0900", 1},            // no number counts 0
      {"", "0900", 1},
      {"7", "1007", 2},
      {"7", "0807", 1},
      {"7", "0707", 1},
      {"  ", "110", 1},
      {" a ", "120", 1},
      {"15.03.2026", "13001.03.2026", 1},
      {"15,03,2026", "14001.03.2026", 2},
      {"15.03.2026", "17015.03.2026", 1},
      {"15.03.2026", "18015.03.2026", 2},
      {"15.03.2026", "15015.03.2026", 1},
      {"15.03.2026", "16014.03.2026", 2},
      // AND after connector 0, OR after connector 1
      {"5", "0603,0504", 2},
      {"5", "0613,0504", 1},
      {"5", "0603,0514", 2},  // the last entry's connector joins nothing
      {"5", "0003", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EvaluateColumnCondition(c.value, c.conditions), c.result) << c.value << " / " << c.conditions;
}

TEST(SelectionTableConditions, OneSufficingConditionKeepsTheRowWhateverTheColumnOrder) {
  // Both orders are run because the row's status builds up cell by cell: a met cell must outweigh
  // an unmet one read before it as well as one read after it.
  for (bool met_first : {true, false}) {
    FakeData data;
    data.master[{0, "A"}] = "10";
    data.master[{0, "B"}] = "1";
    SelectionColumn a = Column("A", 99);
    a.conditions = "0605";  // > 5: met
    SelectionColumn b = Column("B", 99);
    b.conditions = "0605";  // not met
    SelectionTableRun run;
    run.filter_rule = true;
    run.remove_rows = true;
    run.one_condition_suffices = true;
    run.notmet_prefix = "!";
    SelectionTable t(met_first ? std::vector<SelectionColumn>{a, b} : std::vector<SelectionColumn>{b, a}, run, data,
                     2, 2026);
    (void)t.CellText(0, 0);
    (void)t.CellText(0, 1);
    ASSERT_EQ(t.RowStatus().size(), 2u);
    EXPECT_EQ(t.RowStatus()[0], "1") << met_first;
    // No cell of the second employee was asked for, so that row still has the status of an
    // untested one.
    EXPECT_EQ(t.RowStatus()[1], "0");
    // Keeping the row does not hide the failed cell: B's 1 is not above 5 and still gets the
    // prefix.
    EXPECT_EQ(t.CellText(0, met_first ? 1 : 0), "!1");
  }
  // Without it one unmet condition removes the row.
  FakeData data;
  data.master[{0, "A"}] = "10";
  data.master[{0, "B"}] = "1";
  SelectionColumn a = Column("A", 99);
  a.conditions = "0605";
  SelectionColumn b = Column("B", 99);
  b.conditions = "0605";
  SelectionTableRun run;
  run.filter_rule = true;
  run.remove_rows = true;
  run.notmet_replacement = "nesplněno";
  // The unmet column comes first, so the test also shows that the met one read after it does not
  // bring the row back.
  SelectionTable t({b, a}, run, data, 2, 2026);
  EXPECT_EQ(t.CellText(0, 0), "nesplněno");
  (void)t.CellText(0, 1);
  // 2 marks the row as removed, where 1 marked it as kept.
  EXPECT_EQ(t.RowStatus()[0], "2");
}

TEST(SelectionTableConditions, ConditionModeLimitsTheColumnsTested) {
  FakeData data;
  data.wage[{0, 'M', 1, 1}] = "1";
  data.wage[{0, 'M', 1, 2}] = "2";
  SelectionColumn c = Column("M1", kSourceWageSheet, 3);
  c.conditions = "06010";  // > 10: the months fail, the sum 3 fails too
  SelectionTableRun run;
  run.month_from = 1;
  run.month_to = 2;
  run.filter_rule = true;
  run.notmet_replacement = "N";
  // Mode 2 tests the sum column only: January's 1 stays although it is not above 10, while the sum
  // 1 + 2 = 3 is replaced.
  run.condition_mode = 2;
  SelectionTable t({c}, run, data, 2, 2026);
  EXPECT_EQ(t.CellText(0, 0), "1");
  EXPECT_EQ(t.CellText(0, 2), "N");
  // Mode 1 is the opposite, months tested and the sum left alone. A second table is built for the
  // changed settings.
  run.condition_mode = 1;
  SelectionTable t1({c}, run, data, 2, 2026);
  EXPECT_EQ(t1.CellText(0, 0), "N");
  EXPECT_EQ(t1.CellText(0, 2), "3");
}

// The text is split at "&": after "##$" comes a template whose bracketed letters are replaced by
// item texts, after "###" an arithmetic formula, and the components name an item and its letter.
// An empty item counts as 0, so (12,5 + 0) * 2 gives 25. Without a marker the signed components
// are added: 12,5 + 12,5 - 12,5 = 12,5. Failures show as "Error" in the cell and do not throw.
TEST(SelectionTableFormulas, TemplatesFormulasAndTheirErrors) {
  FakeData data;
  data.master[{0, "Y1"}] = "Jan";
  data.master[{0, "Y2"}] = "Novák";
  data.master[{0, "Y7"}] = "12,5";
  data.master[{0, "Y8"}] = "";
  struct Case {
    const char* formula;
    bool numeric;
    const char* text;
  };
  const Case cases[] = {
      {"X##$&(a) / (b)&Y1a1&Y2b1", false, "Jan / Novák"},
      {"X###&(a+b)*2&Y7a1&Y8b1", true, "25"},
      {"X###&a/4&Y7a1", true, "3,125"},
      {"X###&a+&Y7a1", true, "Error"},        // a formula the evaluator refuses
      {"X###&a+b&Y7a1&Y9b1", true, "Error"},  // a missing item
      {"X##$&(a)&Y9a1", false, "Error"},
      {"X", true, "Error"},                   // empty formula
      {"XY7+1&Y7+1&Y7-1", true, "12,5"},      // running sum of signed components
      {"XY7+1&Y9+1", true, "Error"},
  };
  for (const auto& c : cases) {
    SelectionTableRun run;
    run.zero_text_number = "nula";
    SelectionTable t({Formula(c.formula, c.numeric)}, run, data, 2, 2026);
    EXPECT_EQ(t.CellText(0, 0), c.text) << c.formula;
  }
}

// The column is for January, whose snapshot holds 10, so the formula gives 20. With the switch on,
// it takes the 20 of the processing month and gives 40.
TEST(SelectionTableFormulas, AFormulaComponentOfMasterDataReadsTheProcessingMonthWhenAsked) {
  FakeData data;
  data.master[{0, "Y7"}] = "20";
  data.snapshots[{0, "Y7", 1}] = "10";
  SelectionTableRun run;
  run.month_from = 1;
  run.month_to = 1;
  SelectionColumn f = Formula("X###&a*2&Y7a1");
  f.month_mode = 1;
  SelectionTable t({f}, run, data, 2, 2026);
  EXPECT_EQ(t.CellText(0, 0), "20");
  run.master_by_processing_month = true;
  SelectionTable t2({f}, run, data, 2, 2026);
  EXPECT_EQ(t2.CellText(0, 0), "40");
}

TEST(SelectionTableValues, MonthsSumsAndSpecialCodes) {
  FakeData data;
  const int months[] = {-10, -11, -12, -9, 1, 2};
  // Each month's wage is a hundred times its number, so a wrong month in a sum shows. September of
  // last year is filled although it lies outside the range.
  for (int m : months) data.wage[{0, 'M', 1, m}] = std::to_string(100 * (m < 0 ? -m : m));
  data.master[{0, "Y7"}] = "2,5";
  data.snapshots[{0, "Y7", 1}] = "1,25";
  data.snapshots[{0, "Y7", -12}] = "1000";
  data.master[{0, "801b"}] = "3";
  data.payees["3PjKod"] = "KB-3";
  // No columns are needed, as CellValue takes the column as an argument; the table supplies only
  // the month range and the data.
  SelectionTable t({}, LastOctoberToFebruary(), data, 2, 2026);

  SelectionColumn wage = Column("M1", kSourceWageSheet);
  EXPECT_EQ(t.CellValue(0, wage, 13, "M1"), "3600");  // L10+L11+L12 + 1 + 2, not L9
  EXPECT_EQ(t.CellValue(0, wage, -11, "M1"), "1100");
  EXPECT_EQ(t.CellValue(0, wage, 2, "ZvolMes"), "2");
  // A sum column has no single month, so the code for the chosen month gives 0 there.
  EXPECT_EQ(t.CellValue(0, wage, 13, "ZvolMes"), "0");
  EXPECT_EQ(t.CellValue(0, wage, 1, "M181"), "Error");
  EXPECT_EQ(t.CellValue(0, wage, 1, "U5"), "Error");
  EXPECT_EQ(t.CellValue(0, wage, 1, "Q1"), "");

  SelectionColumn master = Column("Y7", kSourceMasterOfMonth);
  // 1,25 from January's snapshot plus 2,5 from the current master data. December's 1000 would show
  // at once if last year were added.
  EXPECT_EQ(t.CellValue(0, master, 13, "Y7"), "3,75");  // this January and February only
  EXPECT_EQ(t.CellValue(0, master, 2, "Y7"), "2,5");
  EXPECT_EQ(t.CellValue(0, master, 3, "Y7"), "");  // after the processing month
  EXPECT_EQ(t.CellValue(0, master, -12, "Y7"), "1000");
  EXPECT_EQ(t.CellValue(0, master, -5, "Y7"), "");  // no snapshot record

  SelectionColumn bank = Column("01PjK", kSourceBankPayee);
  // The lookup takes two steps: "01" leads to master item "801b", which holds payee 3, and "PjK"
  // leads to that payee's field "PjKod".
  EXPECT_EQ(t.CellValue(0, bank, 2, "01PjK"), "KB-3");
  EXPECT_EQ(t.CellValue(0, bank, 2, "01Xxx"), "Error");

  SelectionColumn calendar = Column("D", kSourceCalendar);
  // Only this year's months are added, 10 + 20, although the run begins last October.
  EXPECT_EQ(t.CellValue(0, calendar, 13, "D"), "30");
  SelectionColumn param = Column("P001", kSourceCompanyParameter);
  EXPECT_EQ(t.CellValue(0, param, 2, "P001"), "Firma");
  // The data source would answer an empty text here, so the error is the table's own answer to an
  // empty code.
  EXPECT_EQ(t.CellValue(0, param, 2, ""), "Error");
}

TEST(SelectionTableValues, WageSumOfATextThatIsNoNumberCannotBeAdded) {
  FakeData data;
  data.wage[{0, 'M', 1, 1}] = "1,5";
  data.wage[{0, 'M', 1, 2}] = "x";
  SelectionTable t({}, LastOctoberToFebruary(), data, 2, 2026);
  EXPECT_EQ(t.WageSheetItemSum(0, 1, 2, 'M', 1), "Nelze sečíst");
  // A range of one month returns its text as it stands, so "x" passes although it could not be
  // added to anything.
  EXPECT_EQ(t.WageSheetItemSum(0, 2, 2, 'M', 1), "x");
  data.wage[{0, 'M', 1, 2}] = "";
  // The changed wage is seen because the table reads the data at each call. The empty month adds
  // nothing, and the range given backwards still reaches January.
  EXPECT_EQ(t.WageSheetItemSum(0, 2, 1, 'M', 1), "1,5");
}

TEST(SelectionTableValues, DatePartsDescriptionsAndPersonalCodeLists) {
  FakeData data;
  data.master[{0, "Y6"}] = "07.03.1985";
  data.master[{0, "Y6s"}] = "7.3";
  data.master[{0, "PE018"}] = " 4 ";
  data.master[{0, "PEUD5"}] = "extra";
  data.master[{0, "PE5"}] = "five";
  data.master[{0, "Y9"}] = "2";
  SelectionTable t({}, SelectionTableRun{}, data, 2, 2026);
  SelectionColumn d = Column("Y6", 99);
  d.date = true;
  for (auto [part, want] : {std::pair{"Rok", "1985"}, {"Měsíc", "03"}, {"Den", "07"}}) {
    d.displayed_part = part;
    EXPECT_EQ(t.CellValue(0, d, 2, "Y6"), want) << part;
  }
  d.displayed_part = "Rok";
  // "7.3" has no year to show, and the result is four zeros, not an error.
  EXPECT_EQ(t.CellValue(0, d, 2, "Y6s"), "0000");
  SelectionColumn plain = Column("Y6", 99);
  // A "%" and digit before the code choose the part for one call: 2 the month, 4 the description,
  // 5 the abbreviation.
  EXPECT_EQ(t.CellValue(0, plain, 2, "%2Y6"), "03");
  EXPECT_EQ(t.CellValue(0, plain, 2, "%4Y9"), "desc Y9 2");
  plain.abbrev_name = "Zkr";
  // With abbrev_name set, the abbreviation is looked up under that name instead of the item code.
  EXPECT_EQ(t.CellValue(0, plain, 2, "%5Y9"), "abbr Zkr 2");
  SelectionColumn pe = Column("PE018S", kSourcePersonal);
  // The value is read from "PE018", without the final S, and trimmed before the code list is
  // asked, so " 4 " arrives as "4".
  EXPECT_EQ(t.CellValue(0, pe, 2, "PE018S"), "list4:4");
  EXPECT_EQ(t.CellValue(0, pe, 2, "5"), "five");
  SelectionColumn extra = Column("5", kSourcePersonalExtra);
  // The same code "5" reads "PEUD5" here and "PE5" above; the column's source kind decides which.
  EXPECT_EQ(t.CellValue(0, extra, 2, "5"), "extra");
}

TEST(SelectionTableCells, ZeroTextsByColumnTypeAndGrowingLength) {
  FakeData data;
  // "--", "0" and "-" all count as zero values, and the column's type picks the text shown in
  // their place.
  data.master[{0, "N"}] = "--";
  data.master[{0, "D"}] = "0";
  data.master[{0, "T"}] = "-";
  data.master[{1, "N"}] = "123456789012345";
  SelectionColumn n = Column("N", 99);
  n.numeric = true;
  n.width = 4;
  SelectionColumn d = Column("D", 99);
  d.date = true;
  SelectionColumn tx = Column("T", 99);
  SelectionTableRun run;
  run.zero_text_number = "nula";
  run.zero_text_date = "--.--.----";
  run.zero_text_text = "žádný";
  SelectionTable t({n, d, tx}, run, data, 2, 2026);
  EXPECT_EQ(t.CellText(0, 0), "nula");
  EXPECT_EQ(t.CellText(0, 1), "--.--.----");
  EXPECT_EQ(t.CellText(0, 2), "žádný");
  // One more than the longest text so far: "nula" gives 4 + 1, and the 15 digits read later raise
  // it to 16.
  EXPECT_EQ(t.Columns()[0].max_length, 5);
  EXPECT_EQ(t.CellText(1, 0), "123456789012345");
  EXPECT_EQ(t.Columns()[0].max_length, 16);
  EXPECT_EQ(t.CellText(1, 1), "Error");  // the item is missing for that employee
}

TEST(SelectionTableText, SplittingListsAndBankItems) {
  // Outer blanks and a separator at either end give no entry, but two separators in a row keep the
  // empty one between them, so positions inside the list hold.
  EXPECT_EQ(SplitByChar("  &a&&b&  ", '&'), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitByChar("  ", '&').empty());
  const auto bt = BankItemKeys("BTSwi");
  // The result is empty for an unknown prefix, so it must be tested before it is dereferenced.
  ASSERT_TRUE(bt);
  EXPECT_EQ(bt->master_key, "8Ab");
  EXPECT_EQ(bt->field, "Swift");
  EXPECT_EQ(BankItemKeys("12IBA")->master_key, "812b");
  EXPECT_FALSE(BankItemKeys("xxIBA"));
}
