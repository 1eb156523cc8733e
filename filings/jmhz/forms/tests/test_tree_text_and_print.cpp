// A property tree written into a rich-text box in both layouts, and printed
// to PDF, read back by qpdf and pdftotext.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "filings/jmhz/forms/TreePrint.h"
#include "filings/jmhz/forms/TreeRichText.h"
#include "filings/jmhz/forms/tests/property_tree_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "ui/app/form_print.h"

namespace pel::filings::jmhz::forms {
namespace {

namespace fs = std::filesystem;
using testing::AddItem;
using testing::PropertyTreeFixture;

// Formulář (section) > Typ formuláře, Zaměstnanec (subsection) > Jméno, an
// empty row; Adresa (collapsed) > Obec; and a hidden row.
struct SampleTree : PropertyTreeFixture {
  // Nodes are created with their parent first and expanded or hidden afterwards, since Qt keeps
  // those two states in the view and an item outside a tree has none.
  SampleTree() {
    AddItem(section, "Typ formuláře", 3, "N...Nástup");
    employee = new TPropertyNode(section);
    employee->setText(0, "Zaměstnanec");
    employee->setExpanded(true);
    AddItem(employee, "Jméno", 2, "Jan & syn");
    // A row of blanks still counts as a shown row; the layouts must give it a line of its own and
    // not drop it.
    AddItem(employee, " ", 2, " ");
    address = new TPropertyNode(&tree);
    address->setText(0, "Adresa");
    address->setExpanded(false);
    AddItem(address, "Obec", 2, "Brno");
    hidden = new TPropertyNode(&tree);
    hidden->setText(0, "Skrytá");
    hidden->setText(1, "tajné");
    hidden->setHidden(true);
  }
  // The layout, indent and header settings belong to no tree and outlive the test, so they are
  // reset here, which also covers a test that returns early from an ASSERT.
  ~SampleTree() { ResetTreeTextSettings(); }
  TPropertyNode* employee = nullptr;
  TPropertyNode* address = nullptr;
  TPropertyNode* hidden = nullptr;
};

// Each stretch of the box's text in one look: "B" bold, "U" underlined.
std::vector<std::string> Looks(const QTextEdit& box) {
  // A block is one line of the box and a fragment is a run of one character format, so a row
  // written in a single format gives one entry, tab included.
  std::vector<std::string> out;
  for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // Runs of tabs or blanks alone are left out. The tab between the two bold captions is such a
      // run, so the header gives "B:Položka" and "B:Hodnota", and the row of blanks gives nothing.
      if (f.text().trimmed().isEmpty()) continue;
      std::string look = f.charFormat().fontWeight() >= QFont::Bold ? "B" : "";
      if (f.charFormat().fontUnderline()) look += "U";
      out.push_back(look + ":" + f.text().toStdString());
    }
  }
  return out;
}

std::vector<int> TabStops(const QTextEdit& box) {
  std::vector<int> out;
  for (const QTextOption::Tab& t : box.document()->defaultTextOption().tabs()) out.push_back(static_cast<int>(t.position));
  return out;
}

TEST(PropertyTreeText, TableLayoutWritesEveryCellWithHeaderAndGroupRows) {
  SampleTree t;
  QTextEdit box;
  // Old text that must be gone afterwards: the box is refilled, not appended to.
  box.setPlainText("staré");
  // With true the collapsed and hidden rows are written too, which is why "Obec" and "Skrytá" are
  // expected here and missing in the second call.
  VSTToRichEdit(&t.tree, &box, true);
  // A row without a value keeps its tab, and the last row also ends in a line break.
  EXPECT_EQ(box.toPlainText().toStdString(),
            "Položka\tHodnota\n"
            "Formulář\t\n"
            "Typ formuláře\tN...Nástup\n"
            "Zaměstnanec\t\n"
            "Jméno\tJan & syn\n"
            " \t \n"
            "Adresa\t\n"
            "Obec\tBrno\n"
            "Skrytá\ttajné\n");
  EXPECT_EQ(Looks(box), (std::vector<std::string>{"B:Položka", "B:Hodnota", "BU:Formulář", ":Typ formuláře\tN...Nástup",
                                                  "BU:Zaměstnanec", ":Jméno\tJan & syn", "BU:Adresa", ":Obec\tBrno",
                                                  ":Skrytá\ttajné"}));
  EXPECT_EQ(TabStops(box), (std::vector<int>{1700}));
  // The cursor has to be back at the start, or the box would open scrolled to the end of a long
  // tree.
  EXPECT_EQ(box.textCursor().position(), 0);
  EXPECT_EQ(box.lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_TRUE(box.updatesEnabled());

  // Only the shown rows, the row of blanks too; a column without a caption
  // is named by its number.
  t.tree.headerItem()->setText(1, "");
  VSTToRichEdit(&t.tree, &box, false);
  EXPECT_EQ(box.toPlainText().toStdString(),
            "Položka\tSloupec 2\n"
            "Formulář\t\n"
            "Typ formuláře\tN...Nástup\n"
            "Zaměstnanec\t\n"
            "Jméno\tJan & syn\n"
            " \t \n"
            "Adresa\t\n");
}

TEST(PropertyTreeText, IndentedLayoutIndentsByLevelAndJoinsTheOtherCells) {
  SampleTree t;
  t.tree.setColumnCount(3);
  t.tree.setHeaderLabels({"Položka", "Hodnota", "Pozn."});
  // The first child of employee is "Jméno". It is the one row with a third cell, so it alone shows
  // the " | " join; the others must not end in a separator.
  t.employee->child(0)->setText(2, "ověřeno");
  SetTreeTextLayoutMode(1);
  SetTreeTextIndentWidth(3);
  SetTreeTextWithHeader(false);
  QTextEdit box;
  VSTToRichEdit(&t.tree, &box, false);
  // Level times width gives the indent: 0 for "Formulář", 3 for its children, 6 for "Jméno". The
  // row of blanks has 6 plus its own blank, 7 in all, and no tab, as its blank value is left out.
  EXPECT_EQ(box.toPlainText().toStdString(),
            "Formulář\n"
            "   Typ formuláře\tN...Nástup\n"
            "   Zaměstnanec\n"
            "      Jméno\tJan & syn | ověřeno\n"
            "       \n"
            "Adresa\n");
  // This layout has a single stop whatever the number of columns, here three.
  EXPECT_EQ(TabStops(box), (std::vector<int>{3000}));
  EXPECT_EQ(Looks(box)[0], "BU:Formulář");

  // A negative width is 0.
  SetTreeTextIndentWidth(-2);
  VSTToRichEdit(&t.tree, &box, false);
  EXPECT_EQ(box.toPlainText().toStdString(),
            "Formulář\n"
            "Typ formuláře\tN...Nástup\n"
            "Zaměstnanec\n"
            "Jméno\tJan & syn | ověřeno\n"
            " \n"
            "Adresa\n");
}

TEST(PropertyTreeText, TabStopsFollowTheColumnsUpToThirtyOne) {
  // The plain fixture does not reset the text settings as SampleTree does, hence the reset at the
  // end of the test.
  PropertyTreeFixture f;
  struct Case {
    int columns;
    std::size_t stops;
  };
  // One stop fewer than columns, capped at 31: 31 columns give 30 stops, 32 give 31, and 40 still
  // give 31 where 39 would be needed.
  for (const Case& c : std::vector<Case>{{40, 31}, {32, 31}, {31, 30}, {2, 1}, {1, 0}}) {
    SCOPED_TRACE(c.columns);
    f.tree.setColumnCount(c.columns);
    QTextEdit box;
    VSTToRichEdit(&f.tree, &box, true);
    const std::vector<int> stops = TabStops(box);
    ASSERT_EQ(stops.size(), c.stops);
    for (std::size_t i = 0; i < stops.size(); ++i) EXPECT_EQ(stops[i], 1700 * static_cast<int>(i + 1));
  }
  ResetTreeTextSettings();
}

TEST(PropertyTreeText, CellsThatCannotBeHadAreEmptyAndMissingPartsRaise) {
  SampleTree t;
  // The callback stands in for the cell texts; nullopt means the cell cannot be had and must come
  // out empty without ending the whole export.
  t.tree.SetOnGetText([](const QTreeWidgetItem* node, int column) -> std::optional<QString> {
    if (column == 1 && node->text(0) == "Jméno") return std::nullopt;
    return node->text(column);
  });
  SetTreeTextWithHeader(false);
  QTextEdit box;
  VSTToRichEdit(&t.tree, &box, false);
  EXPECT_NE(box.toPlainText().toStdString().find("Jméno\t\n"), std::string::npos);
  // Without the header the entries are "Formulář", "Typ formuláře", "Zaměstnanec", "Jméno", so
  // index 3 is the row whose value was withheld.
  EXPECT_EQ(Looks(box)[3], "BU:Jméno") << "a row whose value cannot be had reads as a group row";

  // Gives an empty string when nothing is thrown, so a missing exception fails the comparison; an
  // exception of another type passes through and fails the test itself.
  auto message_of = [](auto&& call) {
    try {
      call();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(message_of([&] { VSTToRichEdit(nullptr, &box, true); }), "VSTToRichEdit: VST je nil.");
  EXPECT_EQ(message_of([&] { VSTToRichEdit(&t.tree, nullptr, true); }), "VSTToRichEdit: TRichEdit je nil.");
}

TEST(PropertyTreeText, ViewerGetsTheShownRowsIndentedByTwo) {
  SampleTree t;
  // Two blanks a level: "Jméno" on level 2 has four, and the row of blanks has those four and its
  // own, five in all. No header line is among them.
  EXPECT_EQ(TreeViewerLines(t.tree), (std::vector<std::string>{"Formulář", "  Typ formuláře\tN...Nástup", "  Zaměstnanec",
                                                                "    Jméno\tJan & syn", "     ", "Adresa"}));
}

// Prints through the installed print dialog into a PDF of the test's own.
class PrintedTree {
 public:
  // The process id in the name keeps test processes running side by side apart. A leftover of that
  // name is removed first, so that exists() speaks of this print.
  PrintedTree() : pdf_(fs::temp_directory_path() / ("pel_tree_print_" + std::to_string(::getpid()) + ".pdf")) {
    fs::remove(pdf_);
    // Stands in for the print dialog: it directs the printer into the PDF and answers as the user
    // would. It holds this, so the object must stay where it is and the hook must be taken out
    // before it dies.
    ui::SetPrintDialogAsk([this](QPrinter& printer, QWidget*) {
      ++asked;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf_.string()));
      return confirm;
    });
  }
  ~PrintedTree() {
    ui::SetPrintDialogAsk({});
    ResetTreePrintSettings();
    fs::remove(pdf_);
  }
  PrintedTree(const PrintedTree&) = delete;
  PrintedTree& operator=(const PrintedTree&) = delete;

  [[nodiscard]] bool exists() const { return fs::exists(pdf_); }
  [[nodiscard]] int pages() const {
    // A failed qpdf run gives -1, so a missing or broken PDF shows up as a wrong page count and
    // not as an exception from stoi.
    const auto r = testsupport::RunTool({"qpdf", "--show-npages", pdf_.string()});
    return r.exit_code == 0 ? std::stoi(r.output) : -1;
  }
  [[nodiscard]] std::string check() const { return testsupport::RunTool({"qpdf", "--check", pdf_.string()}).output; }
  [[nodiscard]] int check_exit() const { return testsupport::RunTool({"qpdf", "--check", pdf_.string()}).exit_code; }
  [[nodiscard]] std::string page_text(int page) const {
    const std::string p = std::to_string(page);
    // First and last page are the same, so one page is read; the closing "-" sends the text to
    // standard output, and -layout keeps the cells of a row on one line.
    return testsupport::RunTool({"pdftotext", "-q", "-layout", "-f", p, "-l", p, pdf_.string(), "-"}).output;
  }

  bool confirm = true;
  int asked = 0;

 private:
  fs::path pdf_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PropertyTreePrint, LongTreeRunsOverPagesWithHeaderOnEachAndLabelsBetween) {
  PropertyTreeFixture f;
  // Three digits, so that no title is found inside another, as "Položka 1" would be inside
  // "Položka 10".
  for (int i = 1; i <= 100; ++i) AddItem(f.section, QString("Položka %1").arg(i, 3, 10, QChar('0')), 2, "hodnota " + std::to_string(i));
  PrintedTree out;
  SetTreePrintFont("DejaVu Sans", 14);
  SetTreePrintFrameAndLabels(true);
  ASSERT_TRUE(PrintVirtualTree(&f.tree));
  ASSERT_TRUE(out.exists());
  EXPECT_EQ(out.check_exit(), 0) << out.check();
  const int pages = out.pages();
  ASSERT_GE(pages, 3) << "101 rows in 14 points fill three pages";

  // Every row once, in order, the header on every page, and the page label on
  // every page but the last.
  int next_row = 1;
  int rows_on_first = 0;
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const std::string text = out.page_text(page);
    EXPECT_TRUE(Has(text, "Položka")) << text;
    EXPECT_TRUE(Has(text, "Hodnota"));
    EXPECT_EQ(Has(text, "VST PRINT START"), page == 1);
    const std::string label = "Page " + std::to_string(page) + "/" + std::to_string(pages);
    EXPECT_EQ(Has(text, label), page < pages) << text;
    int on_page = 0;
    // The section row stands above the hundred items and takes a line on the first page, which
    // makes the 101 rows counted below.
    if (page == 1 && Has(text, "Formulář")) ++on_page;
    while (next_row <= 100) {
      char title[32];
      std::snprintf(title, sizeof title, "Položka %03d", next_row);
      // The first title not on this page is looked for again on the next one. A row left out of
      // the print would therefore hold next_row back and fail the check for 101.
      if (!Has(text, title)) break;
      EXPECT_TRUE(Has(text, "hodnota " + std::to_string(next_row)));
      ++next_row;
      ++on_page;
    }
    if (page == 1) rows_on_first = on_page;
    if (page < pages) {
      EXPECT_EQ(on_page, rows_on_first);
    }
  }
  EXPECT_EQ(next_row, 101);
  // Division rounded up: if the first page held 40 rows, (101 + 39) / 40 gives 3 pages.
  EXPECT_EQ(pages, (101 + rows_on_first - 1) / rows_on_first);
}

TEST(PropertyTreePrint, PlaceholdersCollapsedRowsAndAmpersands) {
  SampleTree t;
  t.tree.headerItem()->setText(1, "");
  PrintedTree out;
  SetTreePrintCaptionEmptyColumns(true);
  ASSERT_TRUE(PrintVirtualTree(&t.tree));
  EXPECT_EQ(out.check_exit(), 0) << out.check();
  ASSERT_EQ(out.pages(), 1);
  const std::string text = out.page_text(1);
  EXPECT_TRUE(Has(text, "[Col 2]")) << text;
  // Qt can take "&" as the mark of a shortcut letter and swallow it when drawing text, so the
  // ampersand has to be looked for in the print.
  EXPECT_TRUE(Has(text, "Jan & syn"));
  EXPECT_TRUE(Has(text, "[1,2]")) << "the section row has no value";
  EXPECT_TRUE(Has(text, "Skrytá")) << "a hidden row of an expanded parent is printed";
  EXPECT_FALSE(Has(text, "Obec")) << "rows of a collapsed parent are not";
  EXPECT_FALSE(Has(text, "Page 1/1"));
  EXPECT_FALSE(Has(text, "VST PRINT START"));
}

TEST(PropertyTreePrint, CancelledDialogEmptyTreeAndMissingTree) {
  PropertyTreeFixture f;
  PrintedTree out;
  // The hook still sets the file name but answers no, so this shows that a cancelled dialog
  // returns false and writes nothing.
  out.confirm = false;
  EXPECT_FALSE(PrintVirtualTree(&f.tree));
  EXPECT_FALSE(out.exists());
  EXPECT_EQ(out.asked, 1);

  out.confirm = true;
  // Clearing deletes the nodes, so f.section must not be used from here on.
  f.tree.clear();
  SetTreePrintFrameAndLabels(true);
  ASSERT_TRUE(PrintVirtualTree(&f.tree));
  EXPECT_EQ(out.check_exit(), 0) << out.check();
  EXPECT_TRUE(Has(out.page_text(1), "NO NODES TO PRINT"));

  std::string message;
  try {
    PrintVirtualTree(nullptr);
  } catch (const std::invalid_argument& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "Neplatný strom.");
  // The two prints above asked once each; the null tree has to raise before the dialog comes up.
  EXPECT_EQ(out.asked, 2) << "no dialog for a missing tree";
}

TEST(PropertyTreePrint, PrintCommandPrintsWithoutLabelsAndLeavesTheSwitchesOff) {
  SampleTree t;
  PrintedTree out;
  // Both switches are turned on first, so that their absence from the print can only come from the
  // command.
  SetTreePrintFrameAndLabels(true);
  SetTreePrintCaptionEmptyColumns(true);
  ASSERT_TRUE(PrintTreeCommand(t.tree));
  const std::string text = out.page_text(1);
  EXPECT_TRUE(Has(text, "Typ formuláře")) << text;
  EXPECT_FALSE(Has(text, "VST PRINT START"));
  EXPECT_FALSE(Has(text, "[1,2]"));

  // The switches stay off for the next print.
  ASSERT_TRUE(PrintVirtualTree(&t.tree));
  EXPECT_FALSE(Has(out.page_text(1), "VST PRINT START"));
  EXPECT_FALSE(Has(out.page_text(1), "[1,2]"));
}

}  // namespace
}  // namespace pel::filings::jmhz::forms
