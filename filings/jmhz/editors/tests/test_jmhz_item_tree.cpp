// The item tree of the JMHZ editors: its shape from the catalogue, the
// build-time filters of form type and month, the values of code-list
// items, the visibility switches and item filters, the hiding of empty
// nodes, and the moves through the list screen's rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/jmhz/editors/JmhzItemTree.h"
#include "filings/jmhz/editors/tests/editor_fixture.h"

namespace pel::filings::jmhz::editors {
namespace {

using testing::Item;
using testing::kSections;
using testing::PersonCatalogue;
using testing::SubmissionCatalogue;

// The value callback looks the item up by its number and ignores the index it is handed. An item
// missing from the map reads as an empty string, so a test lists just the values it cares about.
TJmhzItemTree Build(const std::vector<TUdajeHlaseniMPSV>& catalogue, TJmhzBuildOptions o,
                    const std::map<std::string, std::string>& values = {}, std::string* errors = nullptr) {
  return BuildJmhzItemTree(
      catalogue, o,
      [&values](const TUdajeHlaseniMPSV& item, int) {
        const auto it = values.find(item.ItemCode);
        return it != values.end() ? it->second : std::string();
      },
      errors);
}

// The captions come back in the order of the given node numbers, so comparing two lists checks the
// order of the nodes as well as their names.
std::vector<std::string> Captions(const TJmhzItemTree& tree, const std::vector<int>& nodes) {
  std::vector<std::string> out;
  for (const int n : nodes) out.push_back(tree.Nodes[static_cast<std::size_t>(n)].Data.Caption);
  return out;
}

// Only top-level sections are searched. The result is a reference into the tree, so the tree must
// outlive it, and a missing section throws because there is no node to refer to.
const TJmhzTreeNode& Root(const TJmhzItemTree& tree, const std::string& caption) {
  for (const int r : tree.Roots)
    if (tree.Nodes[static_cast<std::size_t>(r)].Data.Caption == caption) return tree.Nodes[static_cast<std::size_t>(r)];
  throw std::runtime_error("no section " + caption);
}

// Gives the position in Nodes, or -1 when the item has no node, which the filter tests use as the
// sign of a left-out item. The catalogue must be the one the tree was built from, since ItemIndex
// points into it.
int NodeOfItem(const TJmhzItemTree& tree, const std::vector<TUdajeHlaseniMPSV>& catalogue, const std::string& code) {
  for (std::size_t n = 0; n < tree.Nodes.size(); ++n) {
    const TJmhzNodeData& d = tree.Nodes[n].Data;
    // The section check has to come first: it keeps the ItemIndex of a section from being used as
    // a catalogue position.
    if (d.IsSection == 0 && catalogue[static_cast<std::size_t>(d.ItemIndex)].ItemCode == code) return static_cast<int>(n);
  }
  return -1;
}

// The false switches the build filter off, so form type 0 and month 5 leave no item out.
const TJmhzBuildOptions kEverything{TJmhzEditorKind::Employee, false, 0, 5};

TEST(JmhzEditorTree, ElevenSectionsInCatalogueOrderWithTheirGroups) {
  const TJmhzItemTree tree = Build(PersonCatalogue(), kEverything);
  EXPECT_EQ(Captions(tree, tree.Roots), std::vector<std::string>(std::begin(kSections), std::end(kSections)));

  // A section name in other case is the same section; an item straight
  // under it has its caption with the item number.
  EXPECT_EQ(Captions(tree, Root(tree, kSections[0]).Children),
            (std::vector<std::string>{"Typ formuláře (10016)", "GUID formuláře (10012)", "Poznámka (10495)"}));
  // Consecutive entries make one subsection; one that comes back after
  // another section's entry opens a second node; repeated groups are numbered.
  EXPECT_EQ(Captions(tree, Root(tree, kSections[7]).Children),
            (std::vector<std::string>{"Trvání pojištění", "Trvání pojištění", "1) ELDP", "2) ELDP"}));
  // Child 2 is "1) ELDP", the first node after the two subsections of the same name. Its items
  // keep the group suffix in their number, such as 10240_01.
  const TJmhzTreeNode& first_group = tree.Nodes[static_cast<std::size_t>(Root(tree, kSections[7]).Children[2])];
  EXPECT_EQ(Captions(tree, first_group.Children), (std::vector<std::string>{"Kód (10240_01)", "Dny (10245_01)"}));
  EXPECT_EQ(Captions(tree, Root(tree, kSections[8]).Children),
            (std::vector<std::string>{"1) Výpočet zálohy na daň (Vyživované děti)",
                                      "2) Výpočet zálohy na daň (Vyživované děti)", "Roční úhrny jednotlivých položek"}));
  for (const int r : tree.Roots) EXPECT_EQ(tree.Nodes[static_cast<std::size_t>(r)].Data.IsSection, 1);

  // Tree order: each node after its parent, children in their order.
  const std::vector<int> order = tree.TreeOrder();
  ASSERT_EQ(order.size(), tree.Nodes.size());
  std::vector<int> seen(tree.Nodes.size(), 0);
  // seen is indexed by node number, not by the place in the order, so a parent that comes after
  // its child still reads 0 and fails the check. Sections have a negative Parent and are not
  // checked.
  for (const int n : order) {
    const int p = tree.Nodes[static_cast<std::size_t>(n)].Parent;
    if (p >= 0) {
      EXPECT_EQ(seen[static_cast<std::size_t>(p)], 1);
    }
    seen[static_cast<std::size_t>(n)] = 1;
  }
}

TEST(JmhzEditorTree, TheFilterLeavesOutItemsOfOtherFormsAndMonthsButKeepsTheirNodes) {
  const auto& catalogue = PersonCatalogue();
  struct Case {
    int form_type;
    int month;
    bool training_items;  // 10263, 10264 belong to the training form only
    bool january_total;   // 10297 is reported in January (and outside the first quarter and December)
  };
  // Form 3 in February keeps 10263 and 10264, so their section has two children, but loses 10297.
  // Form 0 in May is the other way round: the section has no child and the yearly totals have one.
  for (const Case& c : {Case{0, 2, false, false}, Case{3, 2, true, false}, Case{0, 5, false, true}, Case{0, 1, false, true}}) {
    const TJmhzItemTree tree = Build(catalogue, {TJmhzEditorKind::Employee, true, c.form_type, c.month});
    // Form type and month are joined into one number for the failure message: form 3 in month 2
    // shows as 302, form 0 in month 5 as 5.
    SCOPED_TRACE(c.form_type * 100 + c.month);
    // The number of sections stays at eleven in each case, because in the employee tree a section
    // remains even when the filter takes all its items.
    EXPECT_EQ(tree.Roots.size(), 11u);
    EXPECT_EQ(NodeOfItem(tree, catalogue, "10263") >= 0, c.training_items);
    EXPECT_EQ(Root(tree, kSections[3]).Children.size(), c.training_items ? 2u : 0u);
    EXPECT_EQ(NodeOfItem(tree, catalogue, "10297") >= 0, c.january_total);
    // The subsection stays, empty, when its items are filtered out.
    const TJmhzTreeNode& totals =
        tree.Nodes[static_cast<std::size_t>(Root(tree, kSections[8]).Children.back())];
    EXPECT_EQ(totals.Data.Caption, "Roční úhrny jednotlivých položek");
    EXPECT_EQ(totals.Children.size(), c.january_total ? 1u : 0u);
    // Items 10068 and 2 pass in all four cases, which guards against a filter that drops too much.
    EXPECT_GE(NodeOfItem(tree, catalogue, "10068"), 0);
    EXPECT_GE(NodeOfItem(tree, catalogue, "2"), 0);
  }
}

// Here the filter works differently from the employee tree: a section whose items are all left out
// gets no node, where the employee tree would keep it empty.
TEST(JmhzEditorTree, TheSubmissionTreeHasNoNodeForAMonthItDoesNotReport) {
  const auto& catalogue = SubmissionCatalogue();
  struct Case {
    int month;
    bool employer_section;  // only the December item
    bool tax_items;         // January to March
  };
  // February loses the employer section and December the tax items together with "Souhrnná
  // vrstva". Months 5 and 13 keep both.
  for (const Case& c : {Case{2, false, true}, Case{12, true, false}, Case{5, true, true}, Case{13, true, true}}) {
    const TJmhzItemTree tree = Build(catalogue, {TJmhzEditorKind::Submission, true, 0, c.month});
    SCOPED_TRACE(c.month);
    std::vector<std::string> roots = Captions(tree, tree.Roots);
    // Looking among the roots tells a section that is missing from one that is there without
    // children.
    EXPECT_EQ(std::find(roots.begin(), roots.end(), testing::kEmployerSection) != roots.end(), c.employer_section);
    EXPECT_EQ(NodeOfItem(tree, catalogue, "10036") >= 0, c.tax_items);
    EXPECT_EQ(std::find(roots.begin(), roots.end(), "Souhrnná vrstva") != roots.end(), c.tax_items);
  }
  // Without the filter every item is there.
  const TJmhzItemTree all = Build(catalogue, {TJmhzEditorKind::Submission, false, 0, 2});
  // The tree was built for month 2, which drops the employer section when the filter is on.
  // Finding each item here shows that the month has no effect while the filter is off.
  for (const auto& item : catalogue) EXPECT_GE(NodeOfItem(all, catalogue, item.ItemCode), 0) << item.ItemCode;
}

TEST(JmhzEditorTree, CodeListItemsShowTheirRowOrAFillError) {
  const auto& catalogue = PersonCatalogue();
  struct Case {
    const char* stored;
    const char* shown;
    bool error;
  };
  // The stored code is matched without regard to case and shown as the list writes it: "o" becomes
  // "O...opravný". A code the list lacks and an empty one both show the error text.
  for (const Case& c : {Case{"R", "R...řádný", false}, Case{"o", "O...opravný", false}, Case{"0", "0...Nezadáno", false},
                        Case{"X", "chyba plnění", true}, Case{"", "chyba plnění", true}}) {
    // Declared inside the loop so that each case starts with an empty string. The expected text is
    // then the whole report: the item number followed by a comma, or nothing.
    std::string errors;
    const TJmhzItemTree tree = Build(catalogue, kEverything, {{"10016", c.stored}, {"10053", "Nováková"}, {"10419", "A"}}, &errors);
    const int n = NodeOfItem(tree, catalogue, "10016");
    ASSERT_GE(n, 0);
    EXPECT_EQ(tree.Nodes[static_cast<std::size_t>(n)].Data.Value, c.shown) << c.stored;
    // The kind stays 3 even when the value is replaced by the error text, so the item is still a
    // code-list item.
    EXPECT_EQ(tree.Nodes[static_cast<std::size_t>(n)].Data.Kind, 3);
    EXPECT_EQ(errors, c.error ? "10016," : "") << c.stored;
    // Other kinds show their text as it is.
    EXPECT_EQ(tree.Nodes[static_cast<std::size_t>(NodeOfItem(tree, catalogue, "10053"))].Data.Value, "Nováková");
  }
}

TEST(JmhzEditorTree, VisibilityFollowsValuesSwitchesAndTheItemFilter) {
  // Each item stands for one sort of value: 10053 is filled, 10263 and 10440_01 are empty, 10264
  // holds the "0..." row and 10265 a "#" after spaces.
  const std::vector<TUdajeHlaseniMPSV> catalogue = {
      Item("10053", "Příjmení", "A"),  Item("10263", "Prázdná", "A"), Item("10264", "Nezadáno", "A"),
      Item("10265", "Křížek", "A"),    Item("10435_01", "Dítě", "B", "Děti", "text", "", "x", 1),
      Item("10328", "Mzda", "B", "Mzda"), Item("10440_01", "Prázdné dítě", "C", "Děti", "text", "", "x", 1)};
  const std::map<std::string, std::string> values = {{"10053", "Nováková"}, {"10264", "0...Nezadáno"},
                                                     {"10265", "  #"},      {"10435_01", "Petr"},
                                                     {"10328", "25000"}};
  struct Case {
    TJmhzVisibility v;
    std::vector<std::string> visible;  // item numbers and sections
  };
  // The first switch keeps empty and "0..." items, the second hides the "#" item. 10265 is thus
  // seen in the second case only: the first and third differ from it in one switch each, and
  // either change hides it.
  const Case cases[] = {
      {{true, true, kFilterAll, false}, {"A", "10053", "10263", "10264", "B", "1) Děti", "10435_01", "Mzda", "10328", "C", "1) Děti", "10440_01"}},
      {{true, false, kFilterAll, false},
       {"A", "10053", "10263", "10264", "10265", "B", "1) Děti", "10435_01", "Mzda", "10328", "C", "1) Děti", "10440_01"}},
      {{false, false, kFilterAll, false}, {"A", "10053", "B", "1) Děti", "10435_01", "Mzda", "10328", "C", "1) Děti"}},
      // Empty nodes hidden: the subsection first, then its section.
      {{false, true, kFilterAll, true}, {"A", "10053", "B", "1) Děti", "10435_01", "Mzda", "10328"}},
      // The children's filter keeps the identification items.
      {{true, true, kFilterChildren, true}, {"A", "10053", "B", "1) Děti", "10435_01", "C", "1) Děti", "10440_01"}},
      {{true, true, kFilterSettlement, true}, {"A", "10053"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The tree is built anew for each case because ApplyJmhzVisibility changes the nodes in place,
    // and a node hidden by one case must not carry over into the next.
    TJmhzItemTree tree = Build(catalogue, kEverything, values);
    ApplyJmhzVisibility(tree, catalogue, cases[i].v);
    std::vector<std::string> visible;
    for (const int n : tree.TreeOrder()) {
      const TJmhzTreeNode& node = tree.Nodes[static_cast<std::size_t>(n)];
      // Each node is judged by its own flag, without looking at its parent. An item left visible
      // under a hidden section would therefore show up in the list and fail the case.
      if (!node.Visible) continue;
      visible.push_back(node.Data.IsSection != 0 ? node.Data.Caption
                                                 : catalogue[static_cast<std::size_t>(node.Data.ItemIndex)].ItemCode);
    }
    EXPECT_EQ(visible, cases[i].visible) << "case " << i;
  }
}

TEST(JmhzEditorTree, ASectionThatGotNoItemStaysVisibleWhenEmptyNodesAreHidden) {
  const auto& catalogue = PersonCatalogue();
  // Form 0 leaves out the training items, so section 3 has no child. No values are given, so the
  // items under section 5 exist but are empty and get hidden by the first switch.
  TJmhzItemTree tree = Build(catalogue, {TJmhzEditorKind::Employee, true, 0, 5});
  ApplyJmhzVisibility(tree, catalogue, {false, true, kFilterAll, true});
  EXPECT_TRUE(Root(tree, kSections[3]).Visible);  // no children at all
  EXPECT_FALSE(Root(tree, kSections[5]).Visible);  // children, none visible
}

TEST(JmhzEditorTree, ItemFiltersNameTheirNumbers) {
  struct Case {
    int filter;
    const char* code;
    bool passes;
  };
  // Numbers of repeated groups are passed with their suffix: 10440_12 passes the children's filter
  // while 10441 does not. kFilterAll lets through even 10999.
  for (const Case& c : {Case{kFilterRecordRows, "10240_03", true}, Case{kFilterRecordRows, "10243", false},
                        Case{kFilterRecordRows, "10538", true}, Case{kFilterSettlement, "10451_12l", true},
                        Case{kFilterSettlement, "10427", false}, Case{kFilterChildren, "10440_12", true},
                        Case{kFilterChildren, "10441", false}, Case{kFilterAll, "10999", true}})
    EXPECT_EQ(JmhzItemPassesFilter(c.filter, c.code), c.passes) << c.filter << " " << c.code;
}

TEST(JmhzEditorTree, MovesThroughTheRowsOfTheListScreen) {
  const std::vector<std::string> rows = {"2", "0", "3", "x"};
  struct Case {
    std::vector<std::string> rows;
    int current;
    int next;
    int previous;
  };
  // A result of -1 means there is no row to move to, or the current one is not in the list. From 3
  // the next row is "x", which reads as 0. From 0 the moves give 3 and 2, so the first row that
  // reads as 0 is the one found.
  for (const Case& c : {Case{rows, 2, 0, -1}, Case{rows, 0, 3, 2}, Case{rows, 3, 0, 0}, Case{rows, 7, -1, -1},
                        Case{{"4"}, 4, -1, -1}, Case{{}, 0, -1, -1}}) {
    EXPECT_EQ(NextPosition(c.rows, c.current), c.next) << c.current;
    EXPECT_EQ(PreviousPosition(c.rows, c.current), c.previous) << c.current;
  }
  EXPECT_TRUE(IsFirstPosition(rows, 2));
  // Position 3 is not the last one because the row "x" still follows it, although that row is no
  // number.
  EXPECT_FALSE(IsLastPosition(rows, 3));
}

}  // namespace
}  // namespace pel::filings::jmhz::editors
