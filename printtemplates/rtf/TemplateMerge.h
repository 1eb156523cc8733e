#pragma once
// Letters merged from the rows of a list screen through an RTF template.
//
// A template part is an RTF document whose text holds tags in angle
// brackets: "<z" + key + ">" for a value of the day or of the company,
// "<v" + column header + ">" for a cell of the row, each optionally ending
// in a width ("-P15" left-aligned, "-L15" right-aligned) and a mask
// ("-M01" .. "-M06"). The part is scanned once; every row then only fills
// the tags' places. A value goes into the document as text (escaped), so
// braces, backslashes or tags inside data never change the document.
//
// No Qt here: the template window converts its editors to and from RTF and
// calls MergeTemplateParts.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printtemplates/rtf/RtfCompose.h"

namespace pel::printtemplates::rtf {

// The grid of a list screen as the merge reads it: row 0 the column
// headers, rows 1.. the data; column 0 the row numbers. marked[r] tells
// whether row r is selected (its cell in column 1 is marked).
struct TemplateGrid {
  std::vector<std::vector<std::string>> cells;
  std::vector<bool> marked;

  [[nodiscard]] int RowCount() const { return static_cast<int>(cells.size()); }
  [[nodiscard]] bool IsMarked(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < marked.size() && marked[static_cast<std::size_t>(row)];
  }
};

// The company values of the processed period the basic items show; the
// window fills them from the period's company parameters.
struct TemplateCompanyValues {
  std::string period_text;          // "MM/YYYY"
  std::string payroll_accountant;   // P030
  std::string company_name;         // P001
  std::string plant_name;           // P006
  std::string tax_id;               // P029
  std::string company_id;           // P002
  std::string company_address;      // street line, ", ", town line
  std::string street;               // P011
  std::string house_number;         // P046
  std::string town;                 // P012
  std::string post_code;            // P013
  std::string organisation_number;  // P003
  std::string representative_name;      // P085
  std::string representative_function;  // VP011 as code-list text
};

// A moment of the computer's clock as the date and time items show it.
struct TemplateClock {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int weekday = 1;  // 1 Monday .. 7 Sunday
};
[[nodiscard]] TemplateClock TemplateClockNow();

// What the tags of a merge stand for.
class TemplateValues {
 public:
  TemplateValues(const TemplateGrid* grid, TemplateCompanyValues company, TemplateClock clock);

  // A basic item by its key (case-sensitive); "..." for an unknown key.
  [[nodiscard]] std::string BasicItemValue(std::string_view key) const;
  // The trimmed cell of the first column whose header equals the name
  // regardless of case ("Poř." is column 0); "..." when there is none.
  [[nodiscard]] std::string GridItemValue(std::string_view name, int row) const;
  // A tag (without its brackets) taken apart once: kind letter, name, mask
  // (0 none, -1 not a number) and width (-1 none); Value gives it for a
  // row, with width and mask.
  struct ParsedTag {
    bool empty = true;
    bool basic = false;
    std::string name;
    int mask = 0;
    int width = -1;
    bool left_aligned = false;
  };
  [[nodiscard]] static ParsedTag ParseTag(std::string_view tag);
  [[nodiscard]] std::string Value(const ParsedTag& tag, int row) const;

 private:
  [[nodiscard]] int ColumnOf(const std::string& name) const;

  const TemplateGrid* grid_;
  mutable std::vector<std::pair<std::string, int>> columns_;  // names looked up so far
  TemplateCompanyValues company_;
  TemplateClock clock_;
};

// The basic item list as the window offers it: key + "(" + description + ")".
[[nodiscard]] const std::vector<std::string>& BasicItemList();
// The grid item list: header + "-P" + the two-digit width of the column's
// longest trimmed cell; "Poř.-P03" for column 0.
[[nodiscard]] std::vector<std::string> GridItemList(const TemplateGrid& grid);
// The mask combo's eight entries; the index is the mask number.
[[nodiscard]] const std::vector<std::string>& MaskList();
// The tag a double-click on an item inserts: list_index 0 is the grid
// list ("v" + the trimmed item), any other the basic list ("z" + the key
// before "("); a mask index above 0 adds "-M" and two digits.
[[nodiscard]] std::string ItemTag(std::string_view item_text, int list_index, int mask_index);

// One tag found in a template part: its character position in the part's
// text (as the reader counts it) and its text without the brackets.
struct TemplateTag {
  std::size_t position = 0;
  std::string text;
};

// A template part scanned for tags, ready to be filled row by row.
class ScannedTemplatePart {
 public:
  // A document's content alone (see RtfComposer::Adopt), in a code page and
  // with the \uc its document's header sets.
  [[nodiscard]] static ScannedTemplatePart FromContent(std::string_view content, int code_page, int uc = 1);

  [[nodiscard]] const std::vector<TemplateTag>& Tags() const { return tags_; }
  // The part's text without leading and trailing blanks is empty.
  [[nodiscard]] bool IsBlank() const { return blank_; }
  // The document's header (from "{\rtf1" through its tables) and the body of
  // the document group with the tags' places filled by values (one per
  // tag, in the order of Tags()), appended to out.
  [[nodiscard]] const std::string& Header() const { return header_; }
  // The content with each tag's value as it stands for a row.
  void AppendRow(std::string& out, const TemplateValues& values, int row) const;
  [[nodiscard]] int CodePage() const { return code_page_; }
  // Bytes of the content without the values.
  [[nodiscard]] std::size_t ContentSize() const {
    std::size_t n = 0;
    for (const Segment& s : segments_) n += s.literal.size();
    return n;
  }

 private:
  ScannedTemplatePart() = default;
  void Scan(std::string_view rtf, const RtfDocumentShape& shape, int code_page);

  struct Segment {
    std::string literal;  // RTF bytes put out before the tag's value
    int tag = -1;         // index into tags_, -1 for the closing segment
  };
  std::vector<TemplateTag> tags_;
  std::vector<TemplateValues::ParsedTag> parsed_;
  std::vector<Segment> segments_;
  std::string header_;
  int code_page_ = 1250;
  bool blank_ = true;
};

// The document with every \page control word taken out (the template loses
// its hard page breaks when it is merged).
[[nodiscard]] std::string RemovePageBreaks(std::string_view rtf);

// The rows of a merge: 1 .. RowCount-1, or only the marked ones.
[[nodiscard]] std::vector<int> EligibleRows(const TemplateGrid& grid, bool only_selected);

// The three parts of a template window: the first-page text and the
// last-page text (each when not blank) filled for the first eligible row,
// around the body's copies: a copy per eligible row, the last row's copy
// first (as the window always put each copy at the start of its output).
// No eligible row gives an empty document. Page breaks of all three are
// removed first.
struct TemplateParts {
  std::string first_page;
  std::string body;
  std::string last_page;
};
[[nodiscard]] std::string MergeTemplateParts(const TemplateParts& parts, const TemplateGrid& grid,
                                             const TemplateValues& values, bool only_selected = false);

}  // namespace pel::printtemplates::rtf
