/*
 * Writes a property tree into a QTextEdit as formatted text, either tab-separated rows or indented
 * titles with the other cells after them. The setters change one shared settings object that
 * VSTToRichEdit reads, so they take effect when called before it and stay in force until set again
 * or reset. VSTToRichEdit empties the box, sets font, tab stops and wrapping, then writes the
 * optional header and walks the nodes with one text cursor. TreeViewerLines runs it on a box of
 * its own and returns the plain lines, which ShowTreeInViewer hands to the report.
 */
#include "filings/jmhz/forms/TreeRichText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "filings/jmhz/forms/PropertyTree.h"
#include "base/app/AppContext.h"
#include "printtemplates/InfoTextReport.h"

namespace pel::filings::jmhz::forms {

namespace {

struct TreeTextSettings {
  bool header = true;
  int layout = 0;
  int indent = 4;
};
TreeTextSettings& text_settings() { return pel::base::CurrentAppContext().LayerState<TreeTextSettings>(); }

constexpr int kIndentedTabStop = 3000;
constexpr int kColumnTabStep = 1700;
constexpr int kMaxColumnTabStops = 31;

// True for an empty string too. Tabs and other control characters count as blank, a no-break space
// (U+00A0) does not.
bool is_blank(const QString& s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= ' '; });
}

// A piece of a row's text and its look.
struct TextPiece {
  QString text;
  bool emphasised = false;  // bold and underlined
  bool bold = false;
};

// Parent before children, so the rows come out in tree order. The walk goes into collapsed nodes
// as well; leaving rows out is the visitor's decision.
void visit_nodes(QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*)>& visit) {
  visit(node);
  for (int i = 0; i < node->childCount(); ++i) visit_nodes(node->child(i), visit);
}

// The node's own state plays no part: a collapsed node still passes if those above it are
// expanded, and a top-level node passes at once.
bool ancestors_expanded(const QTreeWidgetItem* node) {
  for (const QTreeWidgetItem* p = node->parent(); p != nullptr; p = p->parent()) {
    if (!p->isExpanded()) return false;
  }
  return true;
}

// Restores the box's repainting and puts the caret at the start however the
// writing ends.
class BoxWriting {
 public:
  explicit BoxWriting(QTextEdit& box) : box_(box) { box_.setUpdatesEnabled(false); }
  ~BoxWriting() {
    QTextCursor start(box_.document());
    start.movePosition(QTextCursor::Start);
    box_.setTextCursor(start);
    box_.setUpdatesEnabled(true);
  }
  BoxWriting(const BoxWriting&) = delete;
  BoxWriting& operator=(const BoxWriting&) = delete;

 private:
  QTextEdit& box_;
};

}  // namespace

void SetTreeTextWithHeader(bool on) { text_settings().header = on; }
void SetTreeTextLayoutMode(int mode) { text_settings().layout = mode; }
void SetTreeTextIndentWidth(int spaces) { text_settings().indent = std::max(spaces, 0); }
void ResetTreeTextSettings() { text_settings() = TreeTextSettings{}; }

void VSTToRichEdit(TPropertyTree* tree, QTextEdit* box, bool all_nodes) {
  // Both checks stand before BoxWriting, which dereferences the box and switches off its
  // repainting.
  if (tree == nullptr) throw std::invalid_argument("VSTToRichEdit: VST je nil.");
  if (box == nullptr) throw std::invalid_argument("VSTToRichEdit: TRichEdit je nil.");
  const TreeTextSettings& s = text_settings();
  const BoxWriting writing(*box);
  box->clear();
  box->setAcceptRichText(true);
  box->setLineWrapMode(QTextEdit::NoWrap);
  // The selection stays marked while the box has no focus.
  QPalette colours = box->palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Active, QPalette::HighlightedText));
  box->setPalette(colours);
  box->setFont(tree->font());
  box->document()->setDefaultFont(tree->font());

  const int columns = tree->columnCount();
  const bool indented = s.layout == 1;
  QList<QTextOption::Tab> tabs;
  if (indented) {
    tabs.append(QTextOption::Tab(kIndentedTabStop, QTextOption::LeftTab));
  } else if (columns > 1) {
    // Four columns give stops at 1700, 3400 and 5100: one fewer than the columns, as the first
    // cell starts at the margin.
    for (int i = 1; i < columns && i <= kMaxColumnTabStops; ++i) tabs.append(QTextOption::Tab(kColumnTabStep * i, QTextOption::LeftTab));
  }
  QTextOption option = box->document()->defaultTextOption();
  option.setTabs(tabs);
  option.setWrapMode(QTextOption::NoWrap);
  box->document()->setDefaultTextOption(option);

  QTextCursor cursor(box->document());
  QTextCharFormat plain;
  plain.setFont(tree->font());
  auto write = [&](const std::vector<TextPiece>& pieces, bool line_break) {
    for (const TextPiece& p : pieces) {
      // Starting from the plain format for each piece keeps the bold of one cell from running into
      // the next.
      QTextCharFormat f = plain;
      if (p.emphasised || p.bold) f.setFontWeight(QFont::Bold);
      if (p.emphasised) f.setFontUnderline(true);
      cursor.insertText(p.text, f);
    }
    if (line_break) cursor.insertBlock(QTextBlockFormat(), plain);
  };
  const QString separator("\t");

  if (s.header) {
    std::vector<TextPiece> head;
    if (columns <= 0) head.push_back({"Polozka", false, true});
    for (int c = 0; c < columns; ++c) {
      QString caption = tree->headerItem() != nullptr ? tree->headerItem()->text(c) : QString();
      // An empty caption in the second column (c = 1) becomes "Sloupec 2".
      if (caption.isEmpty()) caption = "Sloupec " + QString::number(c + 1);
      head.push_back({caption, false, true});
      if (c + 1 < columns) head.push_back({separator});
    }
    write(head, true);
  }

  auto cell = [&](QTreeWidgetItem* node, int column) { return tree->CellText(node, column).value_or(QString()); };
  auto write_row = [&](QTreeWidgetItem* node) {
    // At least one cell is read, so cells[0] exists even for a tree without columns.
    const int shown_columns = std::max(columns, 1);
    std::vector<QString> cells;
    for (int c = 0; c < shown_columns; ++c) cells.push_back(cell(node, c));
    bool group = true;
    if (columns >= 2) {
      // A row with a title and nothing but blanks after it counts as a group, and its title is
      // written bold and underlined.
      for (int c = 1; c < columns; ++c) group = group && is_blank(cells[c]);
    } else {
      group = is_blank(cells[0]);
    }
    std::vector<TextPiece> row;
    if (indented) {
      // With an indent of 2, a node of level 2 gets 4 spaces.
      row.push_back({QString(TPropertyTree::NodeLevel(node) * s.indent, ' ')});
      row.push_back({cells[0], group});
      QStringList further;
      // Blank cells are dropped here, so the cells "A", "", "B", "C" give "A", a tab and "B | C".
      for (int c = 1; c < columns; ++c) {
        if (!is_blank(cells[c])) further << cells[c];
      }
      if (!further.isEmpty()) {
        row.push_back({"\t" + further.join(" | ")});
      }
    } else {
      // Blank cells keep their tab in this layout; without it the later cells would slide into the
      // wrong column.
      for (int c = 0; c < shown_columns; ++c) {
        row.push_back({cells[c], c == 0 && group});
        if (c + 1 < columns) row.push_back({separator});
      }
    }
    write(row, true);
  };

  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    visit_nodes(tree->topLevelItem(i), [&](QTreeWidgetItem* node) {
      if (all_nodes || (ancestors_expanded(node) && !node->isHidden())) write_row(node);
    });
  }
}

std::vector<std::string> TreeViewerLines(TPropertyTree& tree) {
  QTextEdit box;
  box.setAttribute(Qt::WA_DontShowOnScreen);
  QFont font("Arial", 8);
  box.setFont(font);
  box.resize(400, 800);
  // These calls overwrite the shared settings, and they come before the write because
  // VSTToRichEdit takes layout, indent and header from there.
  SetTreeTextLayoutMode(1);
  SetTreeTextIndentWidth(2);
  SetTreeTextWithHeader(false);
  VSTToRichEdit(&tree, &box, false);
  std::vector<std::string> lines;
  for (const QString& line : box.toPlainText().split('\n')) lines.push_back(line.toStdString());
  // The last row's line break leaves an empty paragraph behind it.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

bool ShowTreeInViewer(TPropertyTree& tree) {
  printtemplates::TInfoTextBox box;
  box.FontName = "Arial";
  box.Charset = 238;  // Central European
  box.Lines = TreeViewerLines(tree);
  return printtemplates::ShowInfoTextReport(&box, true);
}

}  // namespace pel::filings::jmhz::forms
