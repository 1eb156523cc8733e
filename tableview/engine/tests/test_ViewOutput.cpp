// Making a view's output: the month range, the export file name, the
// employee range and the request handed to the output builder (a
// recording stand-in here), with the sort setting it gives back.

#include <gtest/gtest.h>

#include "core/ini/ini_file.h"
#include "tableview/engine/ViewFormulas.h"
#include "tableview/engine/ViewOutput.h"
#include "tableview/engine/tests/view_fixture.h"

namespace pel::tableview {
namespace {

// Checks the steps that turn a view into an output request: month order, file name, employee
// filter, and then MakeViewOutput as a whole. A recording builder stores the order of its calls
// and the request it receives, and can hand back a new sort text. The fixture keeps one document
// and one builder, so tests that run several rounds have to clear them in between.
TEST(ViewOutput, MonthRangeIsPutIntoTimeOrder) {
  // Months of the year before are negative: with 2026 as the processing year, 11/2025 becomes -11.
  // Plain numeric order is therefore wrong within that year: March to November is -3 to -11,
  // although -11 is the smaller number.
  struct Case {
    const char* from;
    const char* to;
    int first, last;
  } cases[] = {
      {"11/2025", "02/2026", -11, 2},   // across the year boundary
      {"05/2026", "02/2026", 2, 5},     // swapped
      {"03/2025", "11/2025", -3, -11},  // March to November of last year
      {"11/2025", "03/2025", -3, -11},  // chosen the other way round
      {"02/2026", "11/2025", -11, 2},
      {"xx/2026", "07/yyyy", 1, 7},  // unreadable: January, the processing year
  };
  for (const auto& c : cases) {
    int first = MonthComboValue(c.from, 2026);
    int last = MonthComboValue(c.to, 2026);
    OrderMonthRange(first, last);
    EXPECT_EQ(first, c.first) << c.from << " " << c.to;
    EXPECT_EQ(last, c.last) << c.from << " " << c.to;
  }
}

TEST(ViewOutput, ExportFileNameFromItsThreeParts) {
  // In the first row the parts become "Mzdy", "0326" and nothing. Company 7 gives "07", and 123 is
  // cut to "12". The words after # match in any case, an unknown one stays as typed, and three
  // blank parts give "Data".
  struct Case {
    TViewExportPath path;
    int company;
    std::string name, label;
  } cases[] = {
      {{"D:\\Out", "#NázevVýstupu", "#Období", "#Prázdné", "Mzdy"}, 1, "Mzdy0326", "D:\\Out\\Mzdy0326.přípona"},
      {{"", "", " ", "", "Mzdy"}, 1, "Data", "C:\\Data.přípona"},
      {{"\\", "#multi", "#obdobíměsíc", "_x", ""}, 7, "0703_x", "C:\\0703_x.přípona"},
      {{"E:\\", "#Multi", "#Neznámé", "", ""}, 123, "12#Neznámé", "E:\\12#Neznámé.přípona"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComposeExportFileName(c.path, 3, 2026, c.company), c.name) << c.path.Pol1;
    // The label adds the folder and a fixed ending. An empty folder or a lone backslash becomes
    // C:\.
    EXPECT_EQ(ExportPathLabel(c.path, 3, 2026, c.company), c.label) << c.path.Pol1;
  }
}

TEST(ViewOutput, EmployeeRangeChoosesLoadingAndFilter) {
  // Choice 2 passes the states 20 to 29, even for a cancelled record; choice 5 looks at the
  // cancelled flag. For choice 3 the list decides: naming 30 also makes those records load, and a
  // blank list lets nobody through.
  struct Case {
    TViewEmployeeRange range;
    bool state30, archive;
    std::vector<std::pair<int, bool>> pass, fail;  // state, record cancelled
  } cases[] = {
      {{0, ""}, false, false, {{1, false}, {25, true}}, {}},
      {{1, ""}, true, false, {{30, false}}, {}},
      {{2, ""}, false, false, {{20, false}, {29, true}}, {{1, false}, {30, false}}},
      {{3, "20..29, 30"}, true, false, {{20, false}, {30, false}}, {{1, false}, {31, false}}},
      {{3, "  "}, false, false, {}, {{0, false}, {20, false}}},
      {{4, ""}, false, true, {{50, false}}, {}},
      {{5, ""}, false, false, {{1, false}}, {{1, true}}},
  };
  for (const auto& c : cases) {
    const auto f = EmployeeFilterFor(c.range);
    EXPECT_EQ(f.loadState30, c.state30) << c.range.Choice;
    EXPECT_EQ(f.loadArchive, c.archive) << c.range.Choice;
    for (auto [s, x] : c.pass) EXPECT_TRUE(f.Passes(s, x)) << c.range.Choice << " state " << s;
    for (auto [s, x] : c.fail) EXPECT_FALSE(f.Passes(s, x)) << c.range.Choice << " state " << s;
  }
}

// Keeps the calls in order, because the sequence is part of the contract. An unset sort stands for
// a builder that returns no new sort setting.
class RecordingBuilder : public IViewOutputBuilder {
 public:
  void SetArchive(bool a) override { calls.push_back(a ? "archive on" : "archive off"); }
  void SetEmployeeFilter(const TViewEmployeeFilter& f) override {
    calls.push_back("filter");
    filter = f;
  }
  void Build(const TViewOutputRequest& r) override {
    calls.push_back("build");
    request = r;
  }
  std::optional<std::string> Finish() override {
    calls.push_back("finish");
    return sort;
  }
  std::vector<std::string> calls;
  TViewOutputRequest request;
  TViewEmployeeFilter filter;
  std::optional<std::string> sort;
};

class ViewOutputMaking : public testing::ViewFolder {
 protected:
  void Add(int file, const std::string& key, int mode) {
    auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(file, key));
    e->ObdobiIndex = mode;
    doc.grid.PlaceEntry(doc.grid.PrepareTargetRow(), std::move(e), key, key, true);
  }
  void AddComputed(const std::string& alias) {
    auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(1, "104a"));
    e->PolTyp = kViewComputedKind;
    e->Alias = alias;
    e->IdentPol = "v.:x";
    e->ObdobiIndex = 0;
    doc.grid.PlaceEntry(doc.grid.PrepareTargetRow(), std::move(e), "x", "x", true);
  }
  // The months are given in reverse and the name has outer spaces, so the request shows whether
  // both were put in order.
  TViewOutputContext Ctx() {
    TViewOutputContext c;
    c.viewName = " Přehled ";
    c.currentMonthOnly = false;
    c.monthFromText = "05/2026";
    c.monthToText = "02/2026";
    c.processingMonth = 3;
    c.processingYear = 2026;
    c.companyNumber = 4;
    c.viewsPath = PathOf("Vyber.dat");
    return c;
  }
  TViewDocument doc;
  RecordingBuilder builder;
};

TEST_F(ViewOutputMaking, HandsTheViewWithItsNeedsMonthsAndSettings) {
  Add(1, "1a", 0);
  Add(2, "M100", 4);
  // The 2 in the formula is a plain number; only P1A34 names a file. This column alone brings in
  // the personnel data of file 34.
  AddComputed("X###&A*2&P1A34");
  doc.grid.Row(2).cells[kVgSesName] = " Hrubá ";
  doc.general.AddExpName = true;
  doc.general.ShowSoucty = 1;  // "Ne"
  doc.general.VystKodovani = 3;
  // Both month settings are off on purpose, to see that the request still switches one of them on.
  doc.general.MesiceZvlast = false;
  doc.general.MesiceJednotlive = false;
  doc.range = {3, "0..10"};
  doc.exportPath = {"D:\\Out", "#NázevVýstupu", "#Období", "#Multi", "Mzdy"};
  doc.sortText = "old";
  builder.sort = "bmV3";
  core::IniFile views;
  // The section must exist beforehand, since a sort text is stored only for a view already in the
  // file.
  views.WriteString("Přehled", "VybCount", "1");
  ASSERT_TRUE(views.SaveAtomically(PathOf("Vyber.dat")));

  const auto made = MakeViewOutput(doc, Ctx(), builder);
  ASSERT_TRUE(made);
  // The archive setting and the filter come before the build, and Finish comes last because it
  // returns the new sort text.
  EXPECT_EQ(builder.calls, (std::vector<std::string>{"archive off", "filter", "build", "finish"}));
  const auto& r = builder.request;
  EXPECT_EQ(r.outputId, "VyberTisk");
  EXPECT_EQ(r.namePrefix, "Přehled - ");
  ASSERT_EQ(r.columns.size(), 3u);
  EXPECT_EQ(r.columns[1]->NameOnSest, "Hrubá");  // the grid's texts were taken over
  EXPECT_EQ(r.firstMonth, 2);
  EXPECT_EQ(r.lastMonth, 5);
  EXPECT_EQ(r.processingMonth, 3);
  EXPECT_FALSE(r.showSums);
  EXPECT_TRUE(r.printHeading);
  EXPECT_TRUE(r.needWageItems);
  EXPECT_TRUE(r.needPersonnelData);  // through the formula's variable of file 34
  EXPECT_FALSE(r.needTaxSettlementSource);
  EXPECT_FALSE(r.needTaxSettlementComputed);
  // The setting 3 reaches the builder as 4, so the two numberings must not be mixed up.
  EXPECT_EQ(r.outputCodePage, 4);
  EXPECT_TRUE(r.monthsOneByOne);  // at least one of the two is always ticked
  EXPECT_FALSE(r.monthsAsSum);
  // The builder gets the old sort text; the one it returns replaces it in the document and in the
  // file.
  EXPECT_EQ(r.sortText, "old");
  EXPECT_EQ(r.exportFolder, "D:\\Out\\");
  // Name, month with year, and company number 4 in two digits: Mzdy, 0326, 04.
  EXPECT_EQ(r.exportFileName, "Mzdy032604");
  EXPECT_EQ(r.emptyDateText, "0");
  EXPECT_EQ(r.textDelimiter, "\"");
  EXPECT_EQ(builder.filter.kind, TViewEmployeeFilter::Kind::StateList);
  EXPECT_EQ(doc.sortText, "bmV3");
  core::IniFile back;
  ASSERT_TRUE(back.Load(PathOf("Vyber.dat")));
  EXPECT_EQ(back.ReadString("Přehled", "_LastBase64SortText"), "bmV3");
}

TEST_F(ViewOutputMaking, CurrentMonthColumnsNeedNoMonthsAndAnEmptyViewMakesNothing) {
  // The month settings 0 and -2 need no range. Setting 4 needs none when only the current month is
  // wanted, but -1 and 2 keep theirs even then.
  struct Case {
    std::vector<int> modes;
    bool current_only;
    int processing;  // value 6
  } cases[] = {
      {{0, -2}, false, -1},
      {{0, 4}, true, -1},
      {{0, 4}, false, 3},
      {{-1}, true, 3},
      {{2}, true, 3},
  };
  for (const auto& c : cases) {
    // The document is shared by all rounds, so columns of the previous round would affect the
    // result.
    doc.grid.DeleteAllColumnRows();
    for (int m : c.modes) Add(1, "1a", m);
    auto ctx = Ctx();
    ctx.currentMonthOnly = c.current_only;
    const auto r = MakeViewOutput(doc, ctx, builder);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->processingMonth, c.processing);
    // With -1 as the processing month, both ends of the range are the month 3 from the context;
    // the chosen 02 to 05 is ignored.
    if (c.processing == -1) {
      EXPECT_EQ(r->firstMonth, 3);
      EXPECT_EQ(r->lastMonth, 3);
    }
  }
  doc.grid.DeleteAllColumnRows();
  builder.calls.clear();
  EXPECT_FALSE(MakeViewOutput(doc, Ctx(), builder));
  // An empty view skips the filter and the build, yet Finish is still called.
  EXPECT_EQ(builder.calls, (std::vector<std::string>{"archive off", "finish"}));
}

}  // namespace
}  // namespace pel::tableview
