#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <filesystem>
#include <map>

#include "core/archive/raw_deflate.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/translated_texts.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/StoredReports.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/ExportPasswords.h"
#include "reportengine/definition/PrintContext.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/reports/ReportPages.h"

using namespace pel::printtemplates;
using pel::reportengine::TStepDir;
using pel::reportengine::TStepResult;
using pel::testsupport::PageHas;
using pel::testsupport::RenderReportPages;

namespace {

// A cell value as the job formats it for its column's kind.
std::string Formatted(const std::string& value, int kind) {
  std::string out;
  pel::printtemplates::FormatColumnValueInto(value, kind, out);
  return out;
}

// An employee view of a few people: key items by name, master items by code.
class PeopleView : public pel::tableview::TExtTableIndexFilter {
 public:
  struct Person {
    std::string number, name, salary;
  };
  std::vector<Person> people;

  int RowCount(int) override { return static_cast<int>(people.size()); }
  bool GetRowItemByKey(int row, std::string_view key, int, double& value, std::string& text) override {
    value = 0;
    const auto& p = people.at(static_cast<std::size_t>(row));
    if (key == "Y1a") text = p.number;
    else if (key == "Jmeno") text = p.name;
    else if (key == "Mzda") text = p.salary;
    else text = "?" + std::string(key);
    return true;
  }
  bool GetRowItemByCode(int row, std::string_view, int, double& value, std::string& text, int,
                        int code) override {
    value = 0;
    text = code == 12 ? "M12 " + people.at(static_cast<std::size_t>(row)).name : "#" + std::to_string(code);
    return true;
  }
};

// A list: the title and parameter 0 in the page header, the page number in
// the footer, one body line per record with the given columns.
TLayoutBuilder ListLayout(std::vector<std::string> columns) {
  return [columns](std::ostream& out) {
    TptsSestava t("Seznam");
    t.SetFont("Courier New", 10, 0, 0);
    t.PlaceElementAt(1, 0, 0, 300, 20, std::make_unique<TptsText_GrafText>(0, 0, 0, 0, "", 0, "Seznam osob"));
    t.PlaceElementAt(1, 400, 0, 300, 20,
                     TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, 0, AlignMember(0)));
    t.PlaceElementAt(4, 0, 0, 200, 20, std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, AlignMember(0)));
    int left = 0;
    for (const auto& c : columns) {
      t.PlaceElementAt(2, left, 0, 230, 20,
                       TptsText_Promenna::CreateAligned(0, 0, 0, 0, "", 0, c, "", AlignMember(0)));
      left += 240;
    }
    t.SaveToStream(out);
  };
}

// Row i (from 1) of the list jobs: a label and an amount, blank when zero.
void AddListRow(pel::core::TRadkySloupceSes& table, int i) {
  table.NewItem();
  table.AddCell("Řádek " + std::to_string(i));
  table.AddCell(i % 2 ? std::to_string(i) + "234567,50" : "0,00");
  table.CommitItem();
}

class PrintJob : public ::testing::Test {
 protected:
  void SetUp() override {
    pel::reportengine::EnsureGuiApplication();
    pel::reportengine::ResetPageSettings();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs = host.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  void TearDown() override { pel::reportengine::ResetPageSettings(); }

  std::unique_ptr<TExtKovraSes> RowJob(int rows) {
    auto job = TExtKovraSes::CreateForRows(ListLayout({"Cislo", "Castka"}));
    job->SetOutputFile(dir.path() + "pts/seznam.pts");
    job->AddColumn("Cislo", 1);
    job->AddColumn("Castka", 7);
    for (int i = 1; i <= rows; ++i) AddListRow(*job->RowTable(), i);
    return job;
  }

  pel::samples::TempDir dir;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

}  // namespace

TEST(PrintJobColumns, KindsFormatTheValues) {
  struct Case {
    std::string value;
    int kind;
    std::string shown;
  };
  const Case cases[] = {
      {"1234567,50", 3, "1 234 567,50"}, {"1234567,50", 7, "1 234 567,50"}, {"1234567,50", 1, "1234567,50"},
      {"0", 4, ""},                      {"0,00", 4, ""},                   {" 0.0", 4, ""},
      {"", 4, ""},                       {"10", 4, "10"},                   {"-0,50", 4, "-0,50"},
      {"0,00", 7, ""},                   {"0,00", 1, "0,00"},               {"0,00", 3, "0,00"},
      {"-1234,5", 7, "-1 234,5"},        {"abc", 9, "abc"},                 {"  1234567", 3, "1 234 567"},
      {"", 7, ""},                       {"12", 7, "12"},
      // A short text is kept as it is only without a space before it.
      {" 12", 3, "12"},                  {"123", 3, "123"},                 {"1234", 3, "1 234"},
      {"-12", 3, "-12"},                 {"-123", 7, "-123"},               {" 5", 7, "5"},
      {"1 2", 3, "1 2"},                 {"  ", 3, ""},                     {",5", 7, ",5"},
      // Whole numbers, as most of a row's figures are written, of every
      // length past a group and with a sign.
      {"12345", 7, "12 345"},            {"123456", 3, "123 456"},          {"-1234", 7, "-1 234"},
      {"-123456", 3, "-123 456"},        {"-1234567", 7, "-1 234 567"},     {"9876543210", 3, "9 876 543 210"},
      {"-", 3, "-"},                     {"1234-", 3, "1 234-"},            {"--1234", 3, "--1 234"},
      // Blank at zero: only zeros, spaces and separators, whatever else
      // stands beside them (a letter of the code page, a sign, a tab).
      {" 00,0.0 ", 4, ""},               {"0 Kč", 4, "0 Kč"},               {"0-", 4, "0-"},
      {"\t0", 4, "\t0"},                 {"0/0", 7, "0/0"},                 {"Č", 4, "Č"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value + " kind " + std::to_string(c.kind));
    // Formatted where it lies, with the copy's room holding a longer text.
    std::string text = c.value, scratch = "the text of the cell before it, longer";
    FormatColumnValueInPlace(text, c.kind, scratch);
    EXPECT_EQ(text, c.shown);
    // Formatted into the caption of a longer value before it, and of a
    // shorter one.
    for (std::string out : {std::string("the caption of the cell before it, longer"), std::string("x")}) {
      FormatColumnValueInto(c.value, c.kind, out);
      EXPECT_EQ(out, c.shown);
    }
    if (!ColumnKindFormats(c.kind)) {
      EXPECT_EQ(c.shown, c.value);
    }
  }
}

TEST_F(PrintJob, RowsRenderWithTheirKindsParametersAndPageBreaks) {
  auto job = RowJob(120);
  job->BuildLayout();
  job->SetParameter(0, "Leden 2026");
  job->PublishColumnNames();
  const auto pages = RenderReportPages(*job);
  ASSERT_GE(pages.size(), 2u);
  // Every page has its header with the parameter and its page number; the
  // records continue on the next page where the first one ends.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(PageHas(pages[p], "Seznam osob"));
    EXPECT_TRUE(PageHas(pages[p], "Leden 2026"));
    EXPECT_TRUE(PageHas(pages[p], std::to_string(p + 1)));
  }
  EXPECT_TRUE(PageHas(pages[0], "Řádek 1 "));
  EXPECT_TRUE(PageHas(pages[0], "1 234 567,50"));
  EXPECT_FALSE(PageHas(pages[0], "0,00"));  // kind 7 blanks zero amounts
  EXPECT_FALSE(PageHas(pages[0], "Řádek 120"));
  EXPECT_TRUE(PageHas(pages.back(), "Řádek 120"));
  EXPECT_TRUE(PageHas(pages.back(), "119 234 567,50"));
  int records = 0;
  for (const auto& page : pages)
    for (const auto& line : page)
      if (line.find("Řádek ") != std::string::npos) ++records;
  EXPECT_EQ(records, 120);
}

namespace {

// A view whose rows' cells are read by the columns' names, as the rows of
// the list jobs hold them: a filter job reads its row at once through the
// columns it resolved and formats the captions where they lie.
class CellsView : public pel::tableview::TExtTableIndexFilter {
 public:
  CellsView(const std::vector<std::vector<std::string>>& rows, std::vector<std::string> names)
      : rows_(rows), names_(std::move(names)) {}
  int RowCount(int) override { return static_cast<int>(rows_.size()); }
  bool GetRowItemByKey(int row, std::string_view key, int, double& value, std::string& text) override {
    value = 0;
    text.clear();
    const auto& cells = rows_.at(static_cast<std::size_t>(row));
    const auto c = static_cast<std::size_t>(std::find(names_.begin(), names_.end(), key) - names_.begin());
    if (c >= cells.size()) return false;
    text = cells[c];
    return true;
  }

 private:
  const std::vector<std::vector<std::string>>& rows_;
  std::vector<std::string> names_;
};

// A view that writes the cells of the columns of some kinds as their kinds
// show them itself, as it says while the job resolves them; the job's other
// columns it reads as they are.
class ShowingView : public CellsView {
 public:
  ShowingView(const std::vector<std::vector<std::string>>& rows, std::vector<std::string> names,
              std::vector<int> kinds)
      : CellsView(rows, std::move(names)), kinds_(std::move(kinds)) {}
  RowItem ResolveShownRowItem(std::string_view key, int kind) override {
    RowItem item = CellsView::ResolveRowItem(key);
    if (std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end()) {
      item.shown = true;
      item.number = kind;
    }
    return item;
  }
  void ReadRowItems(int row, int list, const std::vector<RowItem>& items, std::vector<std::string>& texts) override {
    CellsView::ReadRowItems(row, list, items, texts);
    std::string scratch;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].number != 0) FormatColumnValueInPlace(texts[i], items[i].number, scratch);
  }

 private:
  std::vector<int> kinds_;
};

}  // namespace

// A record's captions are its cells as GetColumnValue reads them one by
// one, formatted by their kinds: rows of all their cells, a row short of
// cells, an empty row, amounts zero and not, short figures with a space
// before them and without, rows held, made as laid out and read from a
// view, and the captions of a longer row before them left behind nowhere.
TEST_F(PrintJob, CaptionsAreTheCellsReadOneByOne) {
  const std::vector<std::vector<std::string>> rows = {
      {"Řádek 1", "1234567,50", "12", "0"}, {"Řádek 2"}, {}, {"Řádek 4", "0,00", "", "1234"},
      {"Řádek 5", "-5,5"}, {"Řádek 6", " 5", "0", " 12"}, {"Řádek 7", "-12", "0.00", "123"},
      {"Řádek 8", "100", " 0", "-1234567"}};
  const std::vector<std::string> names = {"Nazev", "Castka", "Pocet", "Tisice"};
  const auto fill = [&](pel::core::TRadkySloupceSes& table, std::size_t r) {
    table.NewItem();
    for (const std::string& cell : rows[r]) table.AddCell(cell);
    table.CommitItem();
  };
  // A view that shows some kinds itself has those cells left as it wrote
  // them (shown twice, a grouped figure would be grouped again) and the
  // others formatted by the job.
  enum class Source { held, made, view, showing_view, view_showing_all };
  for (const Source source :
       {Source::held, Source::made, Source::view, Source::showing_view, Source::view_showing_all}) {
    SCOPED_TRACE(source == Source::held             ? "held"
                 : source == Source::made           ? "made as laid out"
                 : source == Source::view           ? "read from a view"
                 : source == Source::showing_view   ? "read from a view showing kind 7"
                                                    : "read from a view showing every kind");
    CellsView plain_view(rows, names);
    ShowingView showing_view(rows, names, source == Source::showing_view ? std::vector<int>{7}
                                                                         : std::vector<int>{1, 3, 4, 7});
    CellsView& view = source == Source::showing_view || source == Source::view_showing_all ? showing_view : plain_view;
    auto job = source == Source::held || source == Source::made ? TExtKovraSes::CreateForRows(ListLayout(names))
                                                                 : TExtKovraSes::CreateWithFilter(ListLayout(names), view);
    job->SetOutputFile(dir.path() + "pts/seznam.pts");
    job->AddColumn("Nazev", 1);
    job->AddColumn("Castka", 7);
    job->AddColumn("Pocet", 4);
    job->AddColumn("Tisice", 3);
    if (source == Source::made) {
      job->MakeRowsAsLaidOut(static_cast<int>(rows.size()), [&](int record, pel::core::TRadkySloupceSes& table) {
        fill(table, static_cast<std::size_t>(record));
        return true;
      });
    } else if (source == Source::held) {
      for (std::size_t r = 0; r < rows.size(); ++r) fill(*job->RowTable(), r);
    }
    job->BuildLayout();
    job->PublishColumnNames();
    pel::reportengine::TSestava& report = job->Report();
    report.field_captions.assign(4, "the caption of a longer row before it");
    (void)job->StepRecord(TStepDir::sdFirst);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      SCOPED_TRACE(r);
      ASSERT_EQ(job->CurrentRecord(), static_cast<int>(r));
      job->FillReportRow(report);
      ASSERT_EQ(report.field_captions.size(), 4u);
      for (int c = 0; c < 4; ++c) {
        std::string cell;
        job->GetColumnValue(static_cast<int>(r), c, cell, view.AktIndexOL);
        EXPECT_EQ(report.field_captions[static_cast<std::size_t>(c)], Formatted(cell, job->ColumnKind(c)))
            << c;
      }
      (void)job->StepRecord(TStepDir::sdNext);
    }
  }
}

// A made record's captions take its cells over the texts their columns
// held in the record before, shorter or longer: every cell length a short
// copy tells apart follows every other, in bytes unlike the cell before.
// A job laid out again over other columns formats by their kinds, not by
// the kinds of the run before.
TEST_F(PrintJob, CaptionsTakeMadeCellsOverTheRecordBefore) {
  const std::vector<std::size_t> lengths = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 40};
  std::vector<std::size_t> sequence;
  for (const std::size_t a : lengths)
    for (const std::size_t b : lengths) {
      sequence.push_back(a);
      sequence.push_back(b);
    }
  const auto cell = [&](std::size_t record, std::size_t column) {
    std::string text;
    const std::size_t length = sequence[(record + column * 3) % sequence.size()];
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('0' + (record * 7 + i * 3 + column) % 10);
    return text;
  };
  const int records = static_cast<int>(sequence.size());
  auto job = TExtKovraSes::CreateForRows(nullptr);
  for (const std::vector<int>& kinds : {std::vector<int>{1, 7, 0, 3}, std::vector<int>{4, 1, 3, 7, 1}}) {
    SCOPED_TRACE(kinds.size());
    std::vector<std::string> names;
    for (std::size_t c = 0; c < kinds.size(); ++c) names.push_back("S" + std::to_string(c));
    job->Reinit(ListLayout(names));
    job->SetOutputFile(dir.path() + "pts/seznam.pts");
    for (std::size_t c = 0; c < kinds.size(); ++c) job->AddColumn(names[c], kinds[c]);
    job->MakeRowsAsLaidOut(records, [&](int record, pel::core::TRadkySloupceSes& table) {
      table.NewItem();
      for (std::size_t c = 0; c < kinds.size(); ++c) table.AddCell(cell(static_cast<std::size_t>(record), c));
      table.CommitItem();
      return true;
    });
    job->BuildLayout();
    job->PublishColumnNames();
    pel::reportengine::TSestava& report = job->Report();
    (void)job->StepRecord(TStepDir::sdFirst);
    for (int r = 0; r < records; ++r) {
      ASSERT_EQ(job->CurrentRecord(), r);
      job->FillReportRow(report);
      ASSERT_EQ(report.field_captions.size(), kinds.size());
      for (std::size_t c = 0; c < kinds.size(); ++c)
        ASSERT_EQ(report.field_captions[c], Formatted(cell(static_cast<std::size_t>(r), c), kinds[c]))
            << "record " << r << ", column " << c;
      (void)job->StepRecord(TStepDir::sdNext);
    }
  }
}

TEST_F(PrintJob, StepsAnswerTheEnginesNavigation) {
  auto job = RowJob(3);
  struct Step {
    TStepDir dir;
    TStepResult result;
    int record;
  };
  const Step steps[] = {
      {TStepDir::sdFirst, TStepResult::srBof, 0}, {TStepDir::sdPrior, TStepResult::srBof, 0},
      {TStepDir::sdNext, TStepResult::srOK, 1},   {TStepDir::sdNext, TStepResult::srOK, 2},
      {TStepDir::sdNext, TStepResult::srEof, 2},  {TStepDir::sdPrior, TStepResult::srOK, 1},
      {TStepDir::sdLast, TStepResult::srEof, 2},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(job->StepRecord(s.dir), s.result);
    EXPECT_EQ(job->CurrentRecord(), s.record);
  }
  // Without a key item the record's key is its index.
  EXPECT_EQ(job->RecordKey(1), "1");
  EXPECT_EQ(job->RecordKey(2), "2");
}

TEST_F(PrintJob, NoRecordsNeverRenderNorWriteASet) {
  auto job = RowJob(0);
  job->BuildLayout();
  EXPECT_EQ(job->Execute(true), nullptr);
  EXPECT_TRUE(dialogs->saw("Pro sestavu nejsou data ... sestava nebude vytvořena !"));
  std::unique_ptr<IReportMemberSet> set;
  bool created = false;
  EXPECT_FALSE(job->SaveToQjfFileSet(
      set, [&] { created = true; return std::unique_ptr<IReportMemberSet>(); }, 1));
  EXPECT_FALSE(created);
  EXPECT_TRUE(dialogs->saw("Pro sestavu nejsou žádná data ... sestava nebude vytvořena !"));
}

TEST_F(PrintJob, FilterColumnsComeByCodeByKeyOrFromCallbacks) {
  PeopleView view;
  view.people = {{"101", "Nováková Jana", "25000"}, {"102", "Černý Petr", "0"}};
  auto job = TExtKovraSes::CreateWithFilter(ListLayout({"AA12", "Jmeno", "Plat"}), view);
  job->SetOutputFile(dir.path() + "seznam.pts");
  job->AddColumnById(12, 1);
  job->AddColumn("Jmeno", 1);
  job->AddNamedColumn("Plat", "Mzda", 7);
  ASSERT_EQ(job->ColumnCount(), 3);
  EXPECT_EQ(job->ColumnName(0), "AA12");
  EXPECT_EQ(job->ColumnSource(2), "Mzda");
  EXPECT_EQ(job->ColumnKind(2), 7);
  job->KeyItemName = "Y1a";
  job->BuildLayout();
  job->PublishColumnNames();
  auto pages = RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "M12 Nováková Jana"));
  EXPECT_TRUE(PageHas(pages[0], "Černý Petr"));
  EXPECT_TRUE(PageHas(pages[0], "25 000"));
  EXPECT_EQ(job->RecordKey(0), "101");
  EXPECT_EQ(job->RecordKey(1), "102");

  // The callbacks take over the columns of their kind.
  job->NumberedCallback = [](int record, int item, int, std::string& text, int) {
    text = "cb" + std::to_string(item) + "/" + std::to_string(record);
  };
  job->ValueCallback = [](int record, const std::string& key, int, std::string& text) {
    text = key + std::to_string(record);
  };
  std::string text;
  job->GetColumnValue(1, 0, text, -1);
  EXPECT_EQ(text, "cb12/1");
  job->GetColumnValue(1, 2, text, -1);
  EXPECT_EQ(text, "Mzda1");

  // Records outside the master file need the value callback for their key.
  job->DataOutsideMaster = true;
  job->StepRecord(TStepDir::sdFirst);
  EXPECT_EQ(job->RecordKey(0), "101");  // the first logged key stays
  job->ValueCallback = nullptr;
  try {
    job->StepRecord(TStepDir::sdFirst);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Chyba Kovra - data mimo kmen nemají zadanou externí metodu.");
  }
}

TEST_F(PrintJob, RowTableCellsGiveWayToTheValueCallback) {
  // The row table's cells are read in place only while no callback stands
  // in for them; with one, every printed cell is the callback's.
  auto job = RowJob(3);
  job->ValueCallback = [](int record, const std::string& key, int, std::string& text) {
    text = key + "-" + std::to_string(record) + (key == "Castka" && record == 1 ? "" : "x");
  };
  job->BuildLayout();
  job->PublishColumnNames();
  auto pages = RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  for (const char* shown : {"Cislo-0x", "Cislo-1x", "Cislo-2x", "Castka-0x", "Castka-1", "Castka-2x"})
    EXPECT_TRUE(PageHas(pages[0], shown)) << shown;
  EXPECT_FALSE(PageHas(pages[0], "Castka-1x"));
  EXPECT_FALSE(PageHas(pages[0], "Řádek"));

  job->ValueCallback = nullptr;
  pages = RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  for (const char* shown : {"Řádek 1", "Řádek 2", "Řádek 3", "1 234 567,50", "3 234 567,50"})
    EXPECT_TRUE(PageHas(pages[0], shown)) << shown;
  EXPECT_FALSE(PageHas(pages[0], "Cislo-"));
}

TEST_F(PrintJob, RowTableCollectsTheFilterRows) {
  PeopleView view;
  view.people = {{"7", "Malá Eva", "1500,5"}};
  auto job = TExtKovraSes::CreateWithFilter(ListLayout({"Jmeno", "Mzda"}), view);
  job->SetOutputFile(dir.path() + "a.pts");
  job->AddColumn("Jmeno", 1);
  job->AddColumn("Mzda", 3);
  job->BuildRowTable();
  job->CollectRows(-1);
  ASSERT_NE(job->RowTable(), nullptr);
  ASSERT_EQ(job->RowTable()->Count(), 1);
  EXPECT_EQ(job->RowTable()->GetCellText(0, 0), "Malá Eva");
  view.people.clear();  // the rows now live in the job
  job->BuildLayout();
  auto pages = RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "1 500,5"));
}

TEST_F(PrintJob, RowsMadeAsLaidOutPrintAsTheHeldRowsDo) {
  // Each row is made when the layout steps onto it, into an empty table,
  // once a run and in order, and the job keeps none of them.
  auto held = RowJob(120);
  held->BuildLayout();
  const auto pages = RenderReportPages(*held);
  ASSERT_GE(pages.size(), 2u);

  auto job = TExtKovraSes::CreateForRows(ListLayout({"Cislo", "Castka"}));
  job->SetOutputFile(dir.path() + "pts/seznam.pts");
  job->AddColumn("Cislo", 1);
  job->AddColumn("Castka", 7);
  std::vector<int> made;
  job->MakeRowsAsLaidOut(120, [&](int record, pel::core::TRadkySloupceSes& table) {
    EXPECT_EQ(table.Count(), 0);
    made.push_back(record);
    AddListRow(table, record + 1);
    return true;
  });
  EXPECT_EQ(job->GetRecordCount(-1), 120);
  job->BuildLayout();
  std::vector<int> in_order(120);
  for (int r = 0; r < 120; ++r) in_order[static_cast<std::size_t>(r)] = r;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    made.clear();
    EXPECT_EQ(RenderReportPages(*job), pages);
    EXPECT_EQ(made, in_order);
    EXPECT_EQ(job->RowTable()->Count(), 0);
  }
  std::string text;
  job->GetColumnValue(7, 0, text, -1);
  EXPECT_EQ(text, "Řádek 8");
}

namespace {

struct RecordingSet : IReportMemberSet {
  std::map<std::string, std::string> entries;
  std::vector<std::string> members;
  bool compressed = false;
  void SetHeaderEntry(const std::string& name, const std::string& value) override { entries[name] = value; }
  std::string PackStream(const std::string& bytes) override { return "packed:" + std::to_string(bytes.size()); }
  void AddMember(std::string bytes) override { members.push_back(std::move(bytes)); }
  void SetCompressed(bool c) override { compressed = c; }
};

// One page per record, as the payslips are laid out.
TLayoutBuilder PagePerRecord() {
  return [](std::ostream& out) {
    TptsSestava t("Páska");
    t.SetNewBodyOnNewPage();
    t.PlaceElementAt(2, 0, 0, 300, 20, std::make_unique<TptsText_Promenna>(0, 0, 0, 0, "Arial", 10, "Jmeno", ""));
    t.SaveToStream(out);
  };
}

// A job whose merging of earlier pages lost the last page.
class PageLosingJob : public TExtKovraSes {
 public:
  PageLosingJob(TLayoutBuilder builder, pel::tableview::TExtTableIndexFilter& filter)
      : TExtKovraSes(std::move(builder), &filter, false) {}
  bool TakeOverOutput(pel::reportengine::TSestVystup& output) override {
    output.DeletePage(output.PageCount() - 1);
    return true;
  }
};

struct StartParamsGuard {
  explicit StartParamsGuard(std::unique_ptr<pel::base::TParamSpust_obj> sp)
      : previous(pel::base::SetStartParams(std::move(sp))) {}
  ~StartParamsGuard() { (void)pel::base::SetStartParams(std::move(previous)); }
  std::unique_ptr<pel::base::TParamSpust_obj> previous;
};

}  // namespace

TEST_F(PrintJob, DataSetGetsOneMemberPerEmployee) {
  auto sp = pel::base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026);
  sp->SetPeriod(1, 0);
  StartParamsGuard guard(std::move(sp));
  PeopleView view;
  view.people = {{"101", "Nováková Jana", "1"}, {"102", "Černý Petr", "2"}, {"103", "Malý Jan", "3"}};
  auto job = TExtKovraSes::CreateWithFilter(PagePerRecord(), view);
  job->SetOutputFile(dir.path() + "paska.pts");
  job->AddColumn("Jmeno", 1);
  job->KeyItemName = "Y1a";
  job->BuildLayout();
  job->PublishColumnNames();
  std::unique_ptr<IReportMemberSet> set;
  RecordingSet* made = nullptr;
  auto create = [&] {
    auto s = std::make_unique<RecordingSet>();
    made = s.get();
    return std::unique_ptr<IReportMemberSet>(std::move(s));
  };
  EXPECT_TRUE(job->SaveToQjfFileSet(set, create, 'Q'));
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->members.size(), 3u);
  EXPECT_EQ(made->members[0].rfind("packed:", 0), 0u);
  EXPECT_TRUE(made->compressed);
  EXPECT_EQ(made->entries["Mes"], "0126");
  for (const auto& [n, key] : {std::pair{0, "101"}, {1, "102"}, {2, "103"}}) {
    EXPECT_EQ(made->entries["I" + std::to_string(n)], key);
    EXPECT_EQ(made->entries[std::string("A") + key], std::to_string(n));
    EXPECT_EQ(made->entries["OD" + std::to_string(n)], " ");
  }

  // A page that cannot be rendered discards the set: nothing is kept and
  // the caller hears that nothing was written.
  view.ResetAliases();
  PageLosingJob job2(PagePerRecord(), view);
  job2.SetOutputFile(dir.path() + "paska2.pts");
  job2.AddColumn("Jmeno", 1);
  job2.BuildLayout();
  job2.PublishColumnNames();
  std::unique_ptr<IReportMemberSet> set2;
  EXPECT_FALSE(job2.SaveToQjfFileSet(set2, create, 1));
  EXPECT_EQ(set2, nullptr);
}

TEST_F(PrintJob, ARowThatCannotBeMadeLeavesTheRunWithoutOutput) {
  // One page per record; record 2 cannot be made (its files changed since
  // the first pass): no set, no rendered output, no page of it or after
  // it handed over, and the next run that makes every row prints again.
  auto sp = pel::base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026);
  sp->SetPeriod(1, 0);
  StartParamsGuard guard(std::move(sp));
  auto job = TExtKovraSes::CreateForRows(PagePerRecord());
  job->SetOutputFile(dir.path() + "paska.pts");
  job->AddColumn("Jmeno", 1);
  int failing = 2;
  job->MakeRowsAsLaidOut(5, [&](int record, pel::core::TRadkySloupceSes& table) {
    if (record == failing) return false;
    table.NewItem();
    table.AddCell("Osoba " + std::to_string(record));
    table.CommitItem();
    return true;
  });
  job->BuildLayout();
  job->PublishColumnNames();

  std::unique_ptr<IReportMemberSet> set;
  const auto create = [] { return std::unique_ptr<IReportMemberSet>(std::make_unique<RecordingSet>()); };
  EXPECT_FALSE(job->SaveToQjfFileSet(set, create, 1));
  EXPECT_EQ(set, nullptr);
  EXPECT_EQ(job->Execute(true), nullptr);
  std::vector<int> handed;
  EXPECT_FALSE(job->RenderPageByPage([&](const pel::reportengine::TSestVystup&, int page) {
    handed.push_back(page);
    return true;
  }));
  for (const int page : handed) EXPECT_LT(page, failing);

  failing = -1;
  auto* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->PageCount(), 5);
  std::unique_ptr<IReportMemberSet> whole;
  EXPECT_TRUE(job->SaveToQjfFileSet(whole, create, 1));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(static_cast<RecordingSet&>(*whole).members.size(), 5u);
}

TEST_F(PrintJob, DataSetIsWrittenAsAQjfFileThatReadsBack) {
  auto sp = pel::base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026);
  sp->SetPeriod(3, 0);
  StartParamsGuard guard(std::move(sp));
  PeopleView view;
  view.people = {{"101", "Nováková Jana", "1"}, {"102", "Černý Petr", "2"}, {"103", "Malý Jan", "3"}};
  auto job = TExtKovraSes::CreateWithFilter(PagePerRecord(), view);
  job->SetOutputFile(dir.path() + "paska.pts");
  job->AddColumn("Jmeno", 1);
  job->KeyItemName = "Y1a";
  job->BuildLayout();
  job->PublishColumnNames();

  // No factory from the caller: the installed one makes the set.
  const auto previous = SetMemberSetFactory(NewQjfMemberSet);
  std::unique_ptr<IReportMemberSet> set;
  const bool written = job->SaveToQjfFileSet(set, {}, 'Q');
  (void)SetMemberSetFactory(previous);
  ASSERT_TRUE(written);
  auto* qjf = dynamic_cast<TQjfMemberSet*>(set.get());
  ASSERT_NE(qjf, nullptr);
  std::string error;
  ASSERT_TRUE(qjf->FileSet().SaveToFile(dir.path() + "paska.lef", false, &error)) << error;

  // The job's pages went into the set as the run finished them and were
  // freed; a run of its own gives the pages to compare with.
  for (int n = 0; n < job->Report().output->PageCount() - 1; ++n)
    EXPECT_EQ(job->Report().output->Page(n).Count(), 0) << n;
  ASSERT_EQ(job->Report().Generate(), pel::reportengine::TSestError::seOK);

  TQJFFileSetObject read;
  ASSERT_TRUE(read.LoadFromFile(dir.path() + "paska.lef", false, &error)) << error;
  ASSERT_EQ(read.StreamCount(), 3);
  EXPECT_TRUE(read.Packed);
  EXPECT_EQ(read.GetHeaderValue("Mes"), "0326");
  EXPECT_EQ(read.CountItemValue("102"), 1);
  for (const auto& [n, key] : {std::pair{0, "101"}, {1, "102"}, {2, "103"}}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(read.GetHeaderValue("I" + std::to_string(n)), key);
    EXPECT_EQ(read.GetHeaderValue(std::string("A") + key), std::to_string(n));
    // Each member is its employee's page, deflated on its own.
    const auto* member = read.GetStream(n);
    ASSERT_NE(member, nullptr);
    ASSERT_FALSE(member->empty());
    const auto page = pel::core::InflateRaw(member->data(), member->size());
    std::string expected;
    ASSERT_TRUE(job->Report().output->WritePageMetafile(expected, n, true));
    EXPECT_EQ(std::string(page.begin(), page.end()), expected);
  }
}

TEST_F(PrintJob, JobHandsTheEngineThePeriodAndTheUsersName) {
  pel::testsupport::PeriodFilesFixture period({.month = 2});
  period.WriteParam();
  pel::base::StartParams().EnsureParamLockFile();
  pel::reportengine::SetPrintContext(1999, 12, "nikdo");
  pel::testsupport::TestCurrentUser user({.ID = 5, .Login = "novak", .First = "Jana", .Last = "Nováková"});

  // Without company parameters the context stays as it was.
  auto previous = pel::params::SetCompanyParams(nullptr);
  (void)TExtKovraSes::CreateForRows(ListLayout({"A"}));
  EXPECT_EQ(pel::reportengine::PrintContextYear(), 1999);

  (void)pel::params::SetCompanyParams(pel::params::TParam::Create(period.path("MZ_PARAM.DTA")));
  (void)TExtKovraSes::CreateForRows(ListLayout({"A"}));
  EXPECT_EQ(pel::reportengine::PrintContextYear(), 2026);
  EXPECT_EQ(pel::reportengine::PrintContextMonth(), 2);
  EXPECT_EQ(pel::reportengine::PrintContextUser(), "Jana Nováková");
  (void)pel::params::SetCompanyParams(std::move(previous));
}

TEST_F(PrintJob, ExportPasswordsComeFromTheParametersAndAreSavedBackUnderTheLock) {
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  pel::testsupport::PeriodFilesFixture period({.month = 2});
  period.WriteParam();
  pel::base::StartParams().EnsureParamLockFile();
  const std::string file = period.path("MZ_PARAM.DTA");
  // Writing the parameters stamps the logged-in user as the accountant.
  pel::testsupport::TestCurrentUser user({.ID = 5, .Login = "novak", .First = "Jana", .Last = "Nováková"});
  auto previous = pel::params::SetCompanyParams(pel::params::TParam::Create(file));
  auto read_back = [&](const char* key) { return pel::params::TParam::Create(file)->ItemText(key); };
  auto stored = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  // The save hook trims and stores them; the file never holds them in the clear.
  SaveExportPasswordsToParameters(" pdf-heslo ", "zip-heslo");
  EXPECT_EQ(read_back("P327"), "pdf-heslo");
  EXPECT_EQ(read_back("P328"), "zip-heslo");
  EXPECT_EQ(stored().find("pdf-heslo"), std::string::npos);
  EXPECT_EQ(stored().find("zip-heslo"), std::string::npos);

  // A job loads them for the export and installs the hook the settings run.
  (void)pel::params::SetCompanyParams(pel::params::TParam::Create(file));
  (void)TExtKovraSes::CreateForRows(ListLayout({"A"}));
  EXPECT_EQ(pel::reportengine::ExportPdfPassword(), "pdf-heslo");
  EXPECT_EQ(pel::reportengine::ExportZipPassword(), "zip-heslo");
  pel::reportengine::SetExportPasswords("nove-pdf", "nove-zip");
  pel::reportengine::SaveExportPasswords();
  EXPECT_EQ(read_back("P327"), "nove-pdf");
  EXPECT_EQ(read_back("P328"), "nove-zip");
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();

  // Another user editing the parameters: a warning, nothing written, and
  // the warning does not carry the password.
  auto other = pel::params::TParam::Create(file);
  ASSERT_EQ(other->ReadRecord(true), pel::base::TReadLockResult::Read);
  pel::reportengine::SetExportPasswords("treti-pdf", "treti-zip");
  pel::reportengine::SaveExportPasswords();
  EXPECT_TRUE(dialogs->saw("Nelze uložit hesla, parametry právě někdo edituje.")) << dialogs->texts();
  EXPECT_EQ(dialogs->texts().find("treti"), std::string::npos);
  other->Unlock();
  EXPECT_EQ(read_back("P327"), "nove-pdf");
  (void)pel::params::SetCompanyParams(std::move(previous));
  pel::records::FreeDfdFiles();
}

TEST_F(PrintJob, EachUserWritesTheTemplateNamedAfterTheLogin) {
  StartParamsGuard guard(pel::base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 3, 2026));
  const std::string folder = pel::base::StartParams().GetPrintTemplateDir();
  struct Case {
    std::string login;
    std::string file;
  };
  const Case cases[] = {
      {"novak", "novak.pts"},
      {"  svoboda ", "svoboda.pts"},
      // A login that could reach another folder names no file: the
      // program's own template of the company is used.
      {"../../etc/x", "printtemplates_tests003.pts"},
      {"a/b", "printtemplates_tests003.pts"},
      {"..", "printtemplates_tests003.pts"},
      {"c:\\x", "printtemplates_tests003.pts"},
      {"", "printtemplates_tests003.pts"},
  };
  pel::base::SetCommandLine({"/opt/kovra/printtemplates_tests.bin"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.login);
    pel::testsupport::TestCurrentUser user({.ID = 5, .Login = c.login});
    auto job = TExtKovraSes::CreateForRows(ListLayout({"A"}));
    EXPECT_EQ(job->ReportFolder(), folder);
    EXPECT_EQ(job->ReportFileName(), c.file);
    job->BuildLayout();
    EXPECT_TRUE(std::filesystem::exists(folder + c.file));
  }
  // Nothing was written outside the template folder.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    if (e.is_regular_file() && e.path().extension() == ".pts") {
      ++files;
      EXPECT_EQ(e.path().parent_path().string() + "/", folder);
    }
  EXPECT_EQ(files, 3u);
  pel::base::SetCommandLine({});
}

TEST_F(PrintJob, ProgressBarFollowsTheJobsSteps) {
  auto job = TExtKovraSes::CreateForRows(ListLayout({"A"}));
  job->SetOutputFile(dir.path() + "p.pts");
  job->BeginProgress("Seznam", 9);
  job->AddColumn("A", 1);
  job->AddColumnById(5, 1);
  job->AddColumn("C", 1);
  job->ProgressInitialized();
  EXPECT_EQ(dialogs->last_progress_text(), "Inicializace OK");
  job->BuildLayout();
  EXPECT_EQ(dialogs->last_progress_text(), "Konec zpracování");
  EXPECT_EQ(dialogs->open_progress_bars(), 1);
  job->EndProgress();
  EXPECT_EQ(dialogs->open_progress_bars(), 0);
}

TEST_F(PrintJob, EarlierPagesInterleaveWithTheJobsOwn) {
  using pel::reportengine::TSestVystup;
  using pel::reportengine::TStranaPrvku;
  struct Case {
    int own, prepared;
    std::string order;  // P prepared, O own, in page order
    bool error;
  };
  const Case cases[] = {
      {2, 2, "POPO", false}, {3, 1, "POOO", false}, {0, 1, "P", false}, {1, 3, "POP", true}, {2, 0, "OO", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    dialogs->clear();
    TSestVystup own, prepared;
    std::map<const TStranaPrvku*, char> kind;
    for (int i = 0; i < c.own; ++i) {
      own.pages.push_back(std::make_unique<TStranaPrvku>());
      kind[own.pages.back().get()] = 'O';
    }
    for (int i = 0; i < c.prepared; ++i) {
      prepared.pages.push_back(std::make_unique<TStranaPrvku>());
      kind[prepared.pages.back().get()] = 'P';
    }
    EXPECT_TRUE(InterleaveReportPages(&prepared, &own));
    std::string order;
    for (const auto& p : own.pages) order += kind[p.get()];
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(prepared.PageCount(), 0);
    EXPECT_EQ(dialogs->saw("Interní chyba napojení sestav...strana( 2) !"), c.error);
  }

  // With pictures on both sides the own pages show the first picture and
  // the prepared ones the picture they brought.
  pel::reportengine::TPicture own_form, prepared_form;
  TSestVystup own, prepared;
  own.pages.push_back(std::make_unique<TStranaPrvku>());
  own.backgrounds.push_back(&own_form);
  prepared.pages.push_back(std::make_unique<TStranaPrvku>());
  prepared.backgrounds.push_back(&prepared_form);
  InterleaveReportPages(&prepared, &own);
  ASSERT_EQ(own.PageCount(), 2);
  EXPECT_EQ(own.Page(0).background_index, 1);
  EXPECT_EQ(own.Page(1).background_index, 0);
  ASSERT_EQ(own.backgrounds.size(), 2u);
  EXPECT_EQ(own.backgrounds[1], &prepared_form);
  EXPECT_TRUE(InterleaveReportPages(nullptr, &own));
  EXPECT_EQ(own.PageCount(), 2);
}

// A form of three pages: the prepared pairs (pages 1 and 2 of each record,
// each with its own picture) go before each of the job's pages, and every
// page keeps the picture it came with.
TEST_F(PrintJob, PagePairsJoinBeforeEachOwnPage) {
  using pel::reportengine::TSestVystup;
  using pel::reportengine::TStranaPrvku;
  pel::reportengine::TPicture third, first, second;
  TSestVystup own, prepared;
  std::map<const TStranaPrvku*, std::string> name;
  for (int r = 1; r <= 2; ++r) {
    own.pages.push_back(std::make_unique<TStranaPrvku>());
    name[own.pages.back().get()] = std::to_string(r) + "c";
    for (const char* page : {"a", "b"}) {
      prepared.pages.push_back(std::make_unique<TStranaPrvku>());
      prepared.pages.back()->background_index = page[0] == 'a' ? 1 : 0;
      name[prepared.pages.back().get()] = std::to_string(r) + page;
    }
  }
  own.backgrounds.push_back(&third);
  prepared.backgrounds = {&second, &first};
  EXPECT_TRUE(JoinPagePairs(&prepared, &own));
  std::string order;
  for (const auto& p : own.pages) order += name[p.get()] + " ";
  EXPECT_EQ(order, "1a 1b 1c 2a 2b 2c ");
  ASSERT_EQ(own.backgrounds.size(), 3u);
  const pel::reportengine::TPicture* expected[] = {&first, &second, &third, &first, &second, &third};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(own.backgrounds[static_cast<std::size_t>(own.Page(i).background_index)], expected[i]) << i;
  EXPECT_EQ(prepared.PageCount(), 0);
  EXPECT_TRUE(prepared.backgrounds.empty());

  // Without pictures no page shows one; pairs beyond the job's pages (the
  // third pair of one own page) are reported and left out.
  TSestVystup bare, pairs;
  bare.pages.push_back(std::make_unique<TStranaPrvku>());
  for (int i = 0; i < 6; ++i) pairs.pages.push_back(std::make_unique<TStranaPrvku>());
  dialogs->clear();
  EXPECT_TRUE(JoinPagePairs(&pairs, &bare));
  EXPECT_EQ(bare.PageCount(), 5);
  for (int i = 0; i < bare.PageCount(); ++i) EXPECT_EQ(bare.Page(i).background_index, -2) << i;
  EXPECT_TRUE(dialogs->saw("Interní chyba napojení sestav...strana( 4) !"));
  EXPECT_TRUE(JoinPagePairs(nullptr, &bare));
  EXPECT_EQ(bare.PageCount(), 5);
}

namespace {

class PreviewHost : public pel::reportengine::IReportHost {
 public:
  int ShowPreview(pel::reportengine::TPreviewRequest& request) override {
    pages.push_back(request.output ? request.output->PageCount() : -1);
    store.push_back(request.store_enabled);
    return 1;
  }
  void KeepOutput(std::unique_ptr<pel::reportengine::TSestVystup>) override {}
  void HandToViewer(pel::reportengine::TPreviewRequest&) override {}
  void PrintGraphic(pel::reportengine::TSestVystup&, int, int, int, const std::string&,
                    const std::function<bool()>&) override {}
  void PrintTextOnly(pel::reportengine::TSestVystup&, int, int, int, const std::string&,
                     const std::function<bool()>&) override {}
  std::vector<int> pages;
  std::vector<bool> store;
};

// Counts the outputs handed over to it.
class CountingJob : public TExtKovraSes {
 public:
  explicit CountingJob(TLayoutBuilder builder) : TExtKovraSes(std::move(builder), nullptr, false) {}
  bool TakeOverOutput(pel::reportengine::TSestVystup& output) override {
    taken.push_back(output.PageCount());
    return true;
  }
  std::vector<int> taken;
};

}  // namespace

TEST_F(PrintJob, PreviewShowsTheOutputTheJobTookOver) {
  PreviewHost host;
  pel::reportengine::ScopedReportHost scoped(&host);
  struct Case {
    bool allow, suppress, store;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    host.pages.clear();
    host.store.clear();
    CountingJob job(ListLayout({"A"}));
    job.SetOutputFile(dir.path() + "n.pts");
    job.AddColumn("A", 1);
    job.RowTable()->NewItem();
    job.RowTable()->AddCell("jediný");
    job.RowTable()->CommitItem();
    job.AllowSaveToEmployeeDocuments(c.allow);
    job.SuppressEmployeeOutputs(c.suppress);
    job.BuildLayout();
    job.PublishColumnNames();
    EXPECT_NE(job.Execute(false), nullptr);
    ASSERT_EQ(host.pages, std::vector<int>{1});
    EXPECT_EQ(host.store, std::vector<bool>{c.store});
    EXPECT_EQ(job.taken, std::vector<int>{1});
  }
}

TEST_F(PrintJob, EngineErrorsAreNamedInTheErrorBox) {
  using pel::reportengine::TSestError;
  auto job = RowJob(1);
  struct Case {
    TSestError error;
    std::string shown;
  };
  const Case cases[] = {{TSestError::seOK, ""},
                        {TSestError::seClose, "Chyba vytváření sestavy - seClose"},
                        {TSestError::seCteniPredlohy, "Chyba vytváření sestavy - seCteniPredlohy"},
                        {TSestError::seBusy, "Chyba vytváření sestavy - seBusy"},
                        {TSestError::seJina, "Chyba vytváření sestavy - seJina"}};
  for (const auto& c : cases) {
    dialogs->clear();
    job->ReportError(c.error);
    EXPECT_EQ(dialogs->texts(), c.shown);
  }
}

namespace {

// A preview whose user asks for the report in English once, then closes it;
// keeps the texts of each page it showed.
class LanguageChoosingHost : public PreviewHost {
 public:
  int ShowPreview(pel::reportengine::TPreviewRequest& request) override {
    (void)PreviewHost::ShowPreview(request);
    shown.push_back(pel::testsupport::PageTextLines(*request.output).at(0));
    if (shown.size() == 1) {
      request.report->preview_language = 1;
      request.report->regeneration_done = false;
    }
    return 1;
  }
  std::vector<pel::testsupport::ReportPage> shown;
};

}  // namespace

TEST_F(PrintJob, APreviewAskedForInAnotherLanguageIsShownAgainTranslated) {
  pel::samples::CompanyFixture company{{.company = 7, .month = 3}};
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  {
    // One entry of the language table: "Seznam osob" is "List of persons"
    // in language 1 (both texts plain ASCII, so the code page changes none).
    std::string record(pel::payrolldata::kLangStrFileRecordLength, '\0');
    record[0] = 1;
    const auto put = [&](std::size_t at, const std::string& text) {
      record[at] = static_cast<char>(text.size());
      record.replace(at + 1, text.size(), text);
    };
    put(4, "Seznam osob");
    put(259, "List of persons");
    const std::string path = company.params().GetLanguageSetDir();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << record;
  }
  LanguageChoosingHost host;
  pel::reportengine::ScopedReportHost scoped(&host);
  PeopleView view;
  view.people = {{"101", "Nováková Jana", "25000"}};
  auto job = TExtKovraSes::CreateWithFilter(ListLayout({"Jmeno"}), view);
  job->SetOutputFile(dir.path() + "jazyk.pts");
  job->AddColumn("Jmeno", 1);
  job->BuildLayout();
  job->PublishColumnNames();
  EXPECT_NE(job->Execute(false), nullptr);
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_TRUE(PageHas(host.shown[0], "Seznam osob"));
  EXPECT_TRUE(PageHas(host.shown[1], "List of persons"));
  EXPECT_TRUE(PageHas(host.shown[1], "Nováková Jana"));
  // The translation ends with the preview.
  EXPECT_EQ(pel::reportengine::TextTranslator(), nullptr);
  // Without the language table's entries a text stays, and a job without a
  // filter never translates.
  EXPECT_EQ(job->TranslateReportText("Neznámý text", 1), "Neznámý text");
  EXPECT_EQ(RowJob(1)->TranslateReportText("Seznam osob", 1), "Seznam osob");
}

TEST_F(PrintJob, DesignSwitchesOpenTheDesignerInsteadOfThePreview) {
  PreviewHost host;
  pel::reportengine::ScopedReportHost scoped(&host);
  int designed = 0;
  SetReportDesigner([&](pel::reportengine::TSestava&) { ++designed; });
  struct Case {
    bool next, keep, designer;
    int previews, designs;
    bool next_after;
  };
  const Case cases[] = {
      {false, false, true, 1, 0, false},
      {true, false, true, 0, 1, false},  // the one-shot switch is used up
      {false, true, true, 0, 1, false},  // the designer's option stays on
      {true, false, false, 1, 0, true},  // no designer: previewed, switch kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.next) + std::to_string(c.keep) + std::to_string(c.designer));
    host.pages.clear();
    designed = 0;
    if (!c.designer) SetReportDesigner(nullptr);
    SetDesignNextReport(c.next);
    SetKeepDesigning(c.keep);
    auto job = RowJob(1);
    job->BuildLayout();
    job->PublishColumnNames();
    EXPECT_NE(job->Execute(false), nullptr);
    EXPECT_EQ(static_cast<int>(host.pages.size()), c.previews);
    EXPECT_EQ(designed, c.designs);
    EXPECT_EQ(DesignNextReport(), c.next_after);
    EXPECT_EQ(KeepDesigning(), c.keep);
  }
  SetDesignNextReport(false);
  SetKeepDesigning(false);
  SetReportDesigner(nullptr);
}
