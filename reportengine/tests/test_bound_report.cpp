/*
 * Runs a report over a data set held in memory and checks what it reads, how it lays cells out and
 * the state it leaves behind. The fixture chains table, data source and report, and replaces the
 * dialog host so that questions are answered from a queue and messages can be looked up. Generate
 * then walks the records through the cursor methods, while the table's counters show how often it
 * was closed and how deeply its controls were disabled. Other tests skip the run and call the
 * field and step methods directly, after loading the field names where fields are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/codepages/code_pages.h"
#include "reportengine/run/Bridge.h"
#include "reportengine/tests/report_fixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::reportengine;
using namespace pel::reportengine::testing;

namespace {

// A table in memory with a cursor, as a program's query would be.
class MemoryTable : public TDataSet {
 public:
  // Names, types and the cells of each row are parallel, indexed by the same field number; at()
  // throws if one of them is shorter.
  std::vector<std::string> names{"Cislo", "Jmeno", "Castka"};
  std::vector<TFieldTypeS> types{TFieldTypeS::ftsInteger, TFieldTypeS::ftsString, TFieldTypeS::ftsString};
  std::vector<std::vector<std::string>> rows;
  bool active = false;
  // Set to false, it makes Open leave the table inactive, which is how a failed opening is played.
  bool opens = true;
  int position = 0;
  bool bof = true, eof = false;
  // The current nesting of DisableControls and the deepest it has been, so a test can tell that
  // controls were disabled during a run although the balance is back at 0.
  int disabled = 0, max_disabled = 0;
  int closes = 0;

  bool Active() const override { return active; }
  void Open() override { active = opens; }
  void Close() override {
    active = false;
    ++closes;
  }
  void First() override {
    position = 0;
    bof = true;
    // An empty table is at its beginning and its end at once, so a loop that tests Eof after First
    // does not touch a row.
    eof = rows.empty();
  }
  void Prior() override {
    eof = false;
    // The beginning is reported by the step that fails to move, not by arriving: from row 1 the
    // cursor goes to row 0 with bof false, and the next Prior sets it.
    bof = position == 0;
    if (!bof) --position;
  }
  void Next() override {
    bof = false;
    // On the last record the position stays put and only eof is set, so it still names a valid
    // row. With ten rows, Next from 8 goes to 9, and another Next keeps 9 and reports the end.
    eof = position + 1 >= static_cast<int>(rows.size());
    if (!eof) ++position;
  }
  void Last() override {
    // The lower bound keeps the position at 0 for an empty table, where size - 1 would be -1.
    position = std::max(0, static_cast<int>(rows.size()) - 1);
    eof = true;
    bof = rows.empty();
  }
  bool Bof() const override { return bof; }
  bool Eof() const override { return eof; }
  std::optional<std::int64_t> Bookmark() const override { return position; }
  // Restores the row but leaves bof and eof as the last move set them.
  void GotoBookmark(std::int64_t b) override { position = static_cast<int>(b); }
  void DisableControls() override { max_disabled = std::max(max_disabled, ++disabled); }
  void EnableControls() override { --disabled; }
  int FieldCount() const override { return static_cast<int>(names.size()); }
  std::string FieldName(int i) const override { return names.at(static_cast<std::size_t>(i)); }
  std::string FieldLabel(int i) const override { return "Pole " + FieldName(i); }
  TFieldTypeS FieldType(int i) const override { return types.at(static_cast<std::size_t>(i)); }
  std::string AsString(int i) const override { return Cell(i); }
  // Throws on an empty cell, so a caller has to ask IsNull first.
  double AsFloat(int i) const override { return std::stod(Cell(i)); }
  bool IsNull(int i) const override { return Cell(i).empty(); }

 private:
  std::string Cell(int i) const {
    return rows.at(static_cast<std::size_t>(position)).at(static_cast<std::size_t>(i));
  }
};

class BoundReport : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Ownership moves to the scoped host on the next line; this plain pointer stays usable for as
    // long as the fixture keeps scoped.
    dialogs = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    for (int i = 1; i <= 10; ++i) table.rows.push_back({std::to_string(i), "Jméno " + std::to_string(i), "1,5"});
    source.DataSet = &table;
    r.SetDataSource(&source);
    r.IsStored = true;
    // The name field by its name, one body per record, ten on a page.
    r.Predloha = {PageLine(726, 500), SectionLine(osBody, 50), TextLine("T", 2, "Jmeno", 0, 0, 300, 20)};
    r.OnError = [this](TSestava&, TSestError e) { errors.push_back(e); };
  }
  // Page settings outlive a single report, so they are reset after each test as well as before it.
  void TearDown() override { ResetPageSettings(); }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  MemoryTable table;
  TDataSource source;
  TSestava r;
  std::vector<TSestError> errors;
};

}  // namespace

TEST_F(BoundReport, ARunReadsEveryRecordAndLeavesTheDataSetAsItFoundIt) {
  table.active = true;
  // The run has to start from the first record whatever the cursor shows, and put it back here at
  // the end.
  table.position = 4;  // record 5
  ASSERT_EQ(r.Generate(), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 1);
  auto placed = PlacedTexts(*r.output, 0);
  ASSERT_EQ(placed.size(), 10u);
  // The order of the placed texts is not relied on; sorting by height makes front and back the
  // first and last record.
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.top < b.top; });
  // The laid-out lines hold single-byte text.
  EXPECT_EQ(pel::core::ToUtf8(pel::core::CodeTable::Windows1250, placed.front().text), "Jméno 1");
  EXPECT_EQ(pel::core::ToUtf8(pel::core::CodeTable::Windows1250, placed.back().text), "Jméno 10");
  EXPECT_EQ(r.field_names, table.names);
  EXPECT_EQ(r.GetFieldDescription(1), "Pole Jmeno");
  EXPECT_EQ(table.position, 4);
  EXPECT_EQ(table.max_disabled, 1);
  EXPECT_EQ(table.disabled, 0);
  EXPECT_TRUE(table.active);
  // The table was already open, so the run must not close it.
  EXPECT_EQ(table.closes, 0);
  EXPECT_TRUE(errors.empty());
}

// The program may change a field's type record by record; the run asks it
// once for each cell and lays the cell out by what it answered: a memo
// wraps in its box, the same text as a string keeps to one line.
TEST_F(BoundReport, ACellIsLaidOutByTheTypeAskedOnceForIt) {
  table.active = true;
  for (auto& row : table.rows) row[1] = "Petra Dvořáková Svobodová";
  r.Predloha = {PageLine(726, 500), SectionLine(osBody, 50), TextLine("T", 2, "Jmeno", 0, 0, 90, 40)};
  int asked = 0;
  r.OnGetDataType = [&](TSestava&, int index, TFieldTypeS& t) {
    // Types are asked for other columns too; only questions about the name column are counted.
    if (index != 1) return;
    ++asked;
    // Position 2 is the third record. Its body starts at 2 * 50 = 100, which is why the check
    // below expects several lines exactly where top / 50 is 2.
    if (table.position == 2) t = TFieldTypeS::ftsMemo;
  };
  ASSERT_EQ(r.Generate(), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 1);
  const auto& elements = r.output->Page(0).Elements();
  ASSERT_EQ(elements.size(), 10u);
  for (const auto& e : elements) {
    SCOPED_TRACE("record at " + std::to_string(e->top));
    ASSERT_TRUE(e->lines);
    EXPECT_EQ(e->lines->Count() > 1, e->top / 50 == 2);
  }
  // Once a record, and once more where the report's end reads the values
  // for its footer.
  EXPECT_EQ(asked, 11);
  EXPECT_TRUE(errors.empty());
}

TEST_F(BoundReport, AnInactiveTableIsOpenedOnRequestAndClosedAgain) {
  // The answer must be queued before Generate, which asks its question in the middle of the run.
  dialogs->queue_answer(platform::Answer::Yes);
  ASSERT_EQ(r.Generate(), TSestError::seOK);
  EXPECT_TRUE(dialogs->saw("Připojená tabulka není aktivní. Zkusit otevřít?"));
  EXPECT_FALSE(table.active);
  // A table the run opened itself is closed by it, once, unlike one it found open.
  EXPECT_EQ(table.closes, 1);
  EXPECT_EQ(PlacedTexts(*r.output, 0).size(), 10u);

  struct Case {
    bool with_source, with_table, opens;
    platform::Answer answer;
    std::string message;
  };
  // The cases follow the order of the checks: no source, a source without a table, a refused
  // opening, and an opening that was agreed to but failed. Each stops the run with its own
  // message.
  const Case cases[] = {
      {false, false, true, platform::Answer::Yes, "Není definován zdroj dat."},
      {true, false, true, platform::Answer::Yes, "Ke zdroji dat není připojena žádná tabulka."},
      {true, true, true, platform::Answer::No, "Připojená tabulka není aktivní. Zkusit otevřít?"},
      {true, true, false, platform::Answer::Yes, "Připojenou tabulku se nepodařilo otevřít."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Without clearing, a message left from the previous pass could satisfy the check; the
    // question about opening has already been shown by the run above.
    dialogs->clear();
    errors.clear();
    TDataSource empty;
    table.opens = c.opens;
    r.SetDataSource(c.with_source ? (c.with_table ? &source : &empty) : nullptr);
    if (c.with_source && c.with_table) dialogs->queue_answer(c.answer);
    EXPECT_EQ(r.Generate(), TSestError::seJina);
    EXPECT_TRUE(dialogs->saw(c.message));
    // Comparing the whole list also proves that a failed run reports its error once.
    EXPECT_EQ(errors, std::vector<TSestError>{TSestError::seJina});
    EXPECT_FALSE(table.active);
  }
}

TEST_F(BoundReport, FieldValuesComeFromTheCurrentRecord) {
  table.active = true;
  table.types[2] = TFieldTypeS::ftsString;
  // No run happens in this test, so the field names are loaded by hand before values are read by
  // index.
  ASSERT_TRUE(r.LoadFieldNames());
  // Moves the cursor directly; index 2 is record 3, which the next expectations read.
  table.position = 2;
  EXPECT_EQ(r.GetFieldText(1), "Jméno 3");
  EXPECT_DOUBLE_EQ(r.GetFieldNumber(0), 3.0);
  // A number held as text reads with either separator, whatever the locale.
  EXPECT_DOUBLE_EQ(r.GetFieldNumber(2), 1.5);
  table.rows[2][2] = "1.5";
  EXPECT_DOUBLE_EQ(r.GetFieldNumber(2), 1.5);
  // An empty cell is this table's null.
  table.rows[2][2] = "";
  EXPECT_TRUE(r.GetFieldIsNull(2));
  EXPECT_FALSE(r.GetFieldIsNull(1));
  EXPECT_EQ(r.GetFieldDataType(0), TFieldTypeS::ftsInteger);
  // Outside the fields the definition's own answers stand.
  EXPECT_EQ(r.GetFieldText(7), "Položka ?");
  EXPECT_EQ(r.GetFieldDataType(7), TFieldTypeS::ftsUnknown);
  // The handler receives the alignment by reference and changes it for field 0 alone, so field 1
  // keeps the 0 it came with.
  r.OnGetAlignment = [](TSestava&, int index, int& a) {
    if (index == 0) a = 1;
  };
  EXPECT_EQ(r.GetFieldAlignment(0), 1);
  EXPECT_EQ(r.GetFieldAlignment(1), 0);
  // Stepping answers the data set's beginning and end.
  EXPECT_EQ(r.StepData(TStepDir::sdFirst), TStepResult::srBof);
  // From the first of ten records a step succeeds. After Last, a further Next keeps answering the
  // end.
  EXPECT_EQ(r.StepData(TStepDir::sdNext), TStepResult::srOK);
  EXPECT_EQ(r.StepData(TStepDir::sdLast), TStepResult::srEof);
  EXPECT_EQ(r.StepData(TStepDir::sdNext), TStepResult::srEof);
  // With neither events nor data there are no records.
  TSestava bare;
  // With no data the first step answers beginning and end together, so a caller can tell an empty
  // source from the start of a filled one.
  EXPECT_EQ(bare.StepData(TStepDir::sdFirst), TStepResult::srBoth);
}

