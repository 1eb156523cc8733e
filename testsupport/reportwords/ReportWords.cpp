#include "testsupport/reportwords/ReportWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iterator>
#include <mutex>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <set>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "reportengine/output/SestVystup.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::testsupport {

namespace {

// The text with each run of white space as one space.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (const std::string& w : WordsOf(text)) out += (out.empty() ? "" : " ") + w;
  return out;
}

// A word of the report and the element (the box) that prints it.
struct PrintedWord {
  std::string word;
  int element = 0;
};

// The words of each element's lines, the element by its number. A
// control character (DEL among them) prints nothing, and no reader can
// give it back.
std::vector<PrintedWord> PrintedWords(const std::vector<std::vector<std::string>>& elements) {
  std::vector<PrintedWord> words;
  for (std::size_t i = 0; i < elements.size(); ++i)
    for (std::string line : elements[i]) {
      std::replace_if(line.begin(), line.end(), [](char c) { return c == 0x7F; }, ' ');
      for (std::string& w : WordsOf(line)) words.push_back({std::move(w), static_cast<int>(i)});
    }
  return words;
}

// `word` as words of `pieces` (counted), two or more one after the other;
// `joins(before, piece)` says whether the two may stand together. Empty
// when there is no such reading.
std::vector<std::string> Pieces(const std::string& word, const std::map<std::string, int>& pieces,
                                const std::function<bool(const std::string&, const std::string&)>& joins) {
  // reach[i]: the piece that ends at i on a way from the word's start.
  std::vector<std::string> reach(word.size() + 1);
  std::vector<bool> reached(word.size() + 1, false);
  reached[0] = true;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!reached[i]) continue;
    for (const auto& [piece, count] : pieces) {
      if (count <= 0 || piece.empty() || i + piece.size() > word.size() || reached[i + piece.size()]) continue;
      if (word.compare(i, piece.size(), piece) != 0 || (i > 0 && !joins(reach[i], piece))) continue;
      reached[i + piece.size()] = true;
      reach[i + piece.size()] = piece;
    }
  }
  std::vector<std::string> found;
  if (!reached[word.size()]) return found;
  for (std::size_t at = word.size(); at > 0; at -= reach[at].size()) found.insert(found.begin(), reach[at]);
  if (found.size() < 2) found.clear();
  return found;
}

// Takes the pieces out of `from` when it holds them all; whether it did.
bool TakePieces(const std::vector<std::string>& pieces, std::map<std::string, int>& from) {
  std::map<std::string, int> wanted;
  for (const std::string& piece : pieces) ++wanted[piece];
  for (const auto& [piece, n] : wanted)
    if (from[piece] < n) return false;
  for (const auto& [piece, n] : wanted) from[piece] -= n;
  return !pieces.empty();
}

// `word` as words of `lost` that poppler joined across line ends, each but
// the last ending in a hyphen that it dropped ("X-" "Součet" as
// "XSoučet"; "---" "---" "X" as "----X"); empty when there is no such
// reading.
std::vector<std::string> HyphenJoined(const std::string& word, const std::map<std::string, int>& lost) {
  // reach[i]: the lost word whose stretch ends at i, on a way from the start.
  std::vector<std::string> reach(word.size() + 1);
  std::vector<bool> reached(word.size() + 1, false);
  reached[0] = true;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!reached[i]) continue;
    for (const auto& [w, count] : lost) {
      if (count <= 0 || w.size() < 2 || w.back() != '-') continue;
      const std::size_t stem = w.size() - 1;
      if (i + stem >= word.size() || reached[i + stem] || word.compare(i, stem, w, 0, stem) != 0) continue;
      reached[i + stem] = true;
      reach[i + stem] = w;
    }
  }
  std::vector<std::string> found;
  for (const auto& [w, count] : lost) {
    if (count <= 0 || w.size() > word.size() || word.compare(word.size() - w.size(), w.size(), w) != 0) continue;
    std::size_t at = word.size() - w.size();
    if (at == 0 || !reached[at]) continue;
    found.push_back(w);
    while (at > 0) {
      found.insert(found.begin(), reach[at]);
      at -= reach[at].size() - 1;
    }
    return found;
  }
  return found;
}

bool OneCharacter(const std::string& w) { return core::utf8_length(w) == 1; }

// The words a reader found against the words the report prints, sorted,
// the differences that are the reader's reading of the page as it looks
// put back as printed:
// - boxes that touch on a line ("1", "/", "1" of a page number) are one
//   word to every reader, as they are to the eye; the blanks inside one
//   element's text count, unless the text is spaced out letter by letter
//   ("C e l k e m"), which poppler reads as its word;
// - a reader may break a word where its glyphs stand apart (a row of
//   stars laid out to its box).
// - poppler joins a word that ends a line with a hyphen to the first word
//   of the next line and drops the hyphen, line after line ("X-" "Součet"
//   as "XSoučet", a column of "---" as "-----", a lone "-" gone);
// - poppler and MuPDF read a text printed over the same text once: a word
//   printed several times that the reader shows at least once (pypdf
//   reads every copy, and of its text the letters count).
struct ReaderHabits {
  bool dehyphenates = false;
  bool overprint_once = false;
};

std::pair<std::vector<std::string>, std::vector<std::string>> ReadAgainstPrinted(
    std::vector<std::string> read, const std::vector<PrintedWord>& printed, ReaderHabits habits) {
  std::vector<std::string> expected;
  std::map<std::string, std::set<int>> elements_of;
  for (const PrintedWord& p : printed) {
    expected.push_back(p.word);
    elements_of[p.word].insert(p.element);
  }
  std::sort(expected.begin(), expected.end());
  std::sort(read.begin(), read.end());
  if (read == expected) return {read, expected};
  std::vector<std::string> lost_words, added_words;
  std::set_difference(expected.begin(), expected.end(), read.begin(), read.end(), std::back_inserter(lost_words));
  std::set_difference(read.begin(), read.end(), expected.begin(), expected.end(), std::back_inserter(added_words));
  std::map<std::string, int> lost, added;
  for (const std::string& w : lost_words) ++lost[w];
  for (const std::string& w : added_words) ++added[w];
  const auto boxes_touch = [&](const std::string& before, const std::string& piece) {
    const std::set<int>& a = elements_of.at(before);
    const std::set<int>& b = elements_of.at(piece);
    return a.size() > 1 || b.size() > 1 || *a.begin() != *b.begin() || (OneCharacter(before) && OneCharacter(piece));
  };
  const auto any = [](const std::string&, const std::string&) { return true; };
  if (habits.dehyphenates) {
    for (const std::string& w : added_words) {
      if (added[w] <= 0) continue;
      const std::vector<std::string> pieces = HyphenJoined(w, lost);
      if (!TakePieces(pieces, lost)) continue;
      --added[w];
      read.erase(std::find(read.begin(), read.end(), w));
      read.insert(read.end(), pieces.begin(), pieces.end());
    }
  }
  for (const std::string& w : added_words) {
    if (added[w] <= 0 || lost.count(w)) continue;
    const std::vector<std::string> pieces = Pieces(w, lost, boxes_touch);
    if (!TakePieces(pieces, lost)) continue;
    --added[w];
    read.erase(std::find(read.begin(), read.end(), w));
    read.insert(read.end(), pieces.begin(), pieces.end());
  }
  for (const std::string& w : lost_words) {
    if (lost[w] <= 0) continue;
    const std::vector<std::string> pieces = Pieces(w, added, any);
    if (!TakePieces(pieces, added)) continue;
    --lost[w];
    for (const std::string& piece : pieces) read.erase(std::find(read.begin(), read.end(), piece));
    read.push_back(w);
  }
  // A lone hyphen that ends a line poppler drops, joining the lines; the
  // dashes that the readings above took are not lone ones.
  if (habits.dehyphenates) {
    for (const std::string& w : lost_words) {
      if (lost[w] <= 0 || w.find_first_not_of('-') != std::string::npos) continue;
      --lost[w];
      read.push_back(w);
    }
  }
  if (habits.overprint_once) {
    std::map<std::string, int> shown;
    for (const std::string& w : read) ++shown[w];
    for (const std::string& w : lost_words) {
      if (lost[w] <= 0 || shown[w] == 0) continue;
      --lost[w];
      read.push_back(w);
    }
  }
  std::sort(read.begin(), read.end());
  return {read, expected};
}

std::string SortedLetters(const std::vector<std::string>& words) {
  std::string all;
  for (const std::string& w : words) all += w;
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace

namespace {

// The lines of each text element, in UTF-8, an element's apart from its
// neighbours'.
std::vector<std::vector<std::string>> ElementLines(const reportengine::TSestVystup& o) {
  std::vector<std::vector<std::string>> elements;
  for (int p = 0; p < o.PageCount(); ++p) {
    const auto page = o.ReadPage(p);
    for (const auto& e : page->Elements())
      if (e->IsTextElement() && e->lines) {
        std::vector<std::string>& lines = elements.emplace_back();
        for (int i = e->first_line; i <= e->last_line; ++i) {
          const reportengine::TRadek& line = e->lines->Line(i);
          lines.push_back(line.utf8.empty() ? core::ToUtf8(core::CodeTable::Windows1250, line.Text()) : line.utf8);
        }
      }
  }
  return elements;
}

}  // namespace

std::vector<std::string> ReportLines(const reportengine::TSestVystup& o) {
  std::vector<std::string> lines;
  for (std::vector<std::string>& element : ElementLines(o))
    for (std::string& line : element) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> SortedWords(const std::vector<std::string>& texts) {
  std::vector<std::string> words;
  for (const std::string& t : texts)
    for (std::string& w : WordsOf(t)) words.push_back(std::move(w));
  std::sort(words.begin(), words.end());
  return words;
}

std::string WordDifference(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  std::vector<std::string> lost, added;
  std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(lost));
  std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::back_inserter(added));
  std::string out = "lost:";
  for (const std::string& w : lost) out += " [" + w + "]";
  out += "\nadded:";
  for (const std::string& w : added) out += " [" + w + "]";
  return out;
}

// Every word the report prints, as each of the four PDF readers extracts
// it: the same words, none lost or added, and each line's words in its
// order with its spaces. pypdf (3.4) starts a new line only where the text
// moves down the page, and a page draws its rows last first: the last word
// of a row meets the first of the row above, so of pypdf's text the letters
// are compared, and the lines as they stand.
namespace {

// With `in_order`, each line's words also stand in the reader's text in
// their order with their spaces: a reading order that a report of one
// column of rows keeps, not the columns and boxes of a form.
void ExpectPdfReadAsPrinted(const std::string& pdf_file, const std::vector<std::vector<std::string>>& elements,
                            bool in_order) {
  const auto check = RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::vector<PrintedWord> printed = PrintedWords(elements);
  for (const auto& [reader, text] : PdfTextInEveryReader(pdf_file)) {
    SCOPED_TRACE(reader);
    ASSERT_EQ(text.rfind("error: ", 0), std::string::npos) << text;
    const ReaderHabits habits{.dehyphenates = reader == "poppler",
                              .overprint_once = reader == "poppler" || reader == "mupdf"};
    const auto [read, expected] = ReadAgainstPrinted(WordsOf(text), printed, habits);
    if (reader == "pypdf")
      EXPECT_EQ(SortedLetters(read), SortedLetters(expected)) << WordDifference(read, expected);
    else
      EXPECT_TRUE(read == expected) << WordDifference(read, expected);
    if (!in_order) continue;
    const std::string all = Collapsed(text);
    int apart = 0;
    for (const auto& lines : elements)
      for (const std::string& line : lines)
        if (all.find(Collapsed(line)) == std::string::npos && ++apart <= 5) ADD_FAILURE() << "[" << line << "] apart";
  }
}

}  // namespace

void ExpectPdfReadAsTheReport(const std::string& pdf_file, const std::vector<std::string>& report_lines) {
  std::vector<std::vector<std::string>> elements;
  for (const std::string& line : report_lines) elements.push_back({line});
  ExpectPdfReadAsPrinted(pdf_file, elements, true);
}

namespace {

// Whether these bytes of a report are new to the process (a report that
// several tests render is read once).
bool FirstTime(const std::string& bytes, std::mutex& guard, std::set<std::size_t>& checked) {
  const std::lock_guard<std::mutex> lock(guard);
  return checked.insert(std::hash<std::string>{}(bytes)).second;
}

// The RTF exports of the reports a test program renders, read as a word
// processor lays them out: LibreOffice takes seconds to start, so the
// program's exports are gathered in one folder and converted to PDF in one
// call when its tests have run, and poppler reads each. A failure names the
// test that rendered the report.
class RtfReadingsAtTheEnd : public ::testing::Environment {
 public:
  void Add(const std::string& rtf, std::vector<PrintedWord> printed) {
    const std::lock_guard<std::mutex> lock(guard_);
    if (!seen_.insert(std::hash<std::string>{}(rtf)).second) return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = "r" + std::to_string(reports_.size());
    reports_.push_back({name, test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("?"),
                        std::move(printed)});
    if (!dir_) dir_ = std::make_unique<samples::TempDir>(samples::TempDir::AtProcessStart{});
    dir_->write_file(name + ".rtf", rtf);
  }

  void TearDown() override {
    if (reports_.empty()) return;
    namespace fs = std::filesystem;
    const fs::path folder(dir_->path()), out = folder / "pdf";
    std::vector<std::string> argv = {"soffice", "--headless", "--norestore",
                                     "-env:UserInstallation=file://" + (folder / "profile").string(),
                                     "--convert-to", "pdf", "--outdir", out.string()};
    for (const Report& r : reports_) argv.push_back((folder / (r.file + ".rtf")).string());
    const ToolResult converted = RunTool(argv);
    for (const Report& r : reports_) {
      SCOPED_TRACE("the RTF export of the report rendered by " + r.test + " as LibreOffice reads it");
      const fs::path pdf = out / (r.file + ".pdf");
      if (converted.exit_code != 0 || !fs::exists(pdf)) {
        ADD_FAILURE() << "LibreOffice gives no PDF: " << converted.output;
        continue;
      }
      const ToolResult text = RunTool({"pdftotext", "-q", pdf.string(), "-"});
      const auto [read, expected] = ReadAgainstPrinted(WordsOf(text.output), r.printed,
                                                       {.dehyphenates = true, .overprint_once = true});
      EXPECT_TRUE(read == expected) << WordDifference(read, expected);
    }
    reports_.clear();
    dir_.reset();
  }

 private:
  struct Report {
    std::string file, test;
    std::vector<PrintedWord> printed;
  };
  std::mutex guard_;
  std::set<std::size_t> seen_;
  std::vector<Report> reports_;
  std::unique_ptr<samples::TempDir> dir_;
};

RtfReadingsAtTheEnd& RtfReadings() {
  // GoogleTest owns and deletes the environment; it tears it down after
  // the program's last test.
  static RtfReadingsAtTheEnd* const readings = [] {
    auto* r = new RtfReadingsAtTheEnd;
    ::testing::AddGlobalTestEnvironment(r);
    return r;
  }();
  return *readings;
}

}  // namespace

void ExpectEveryReaderReadsTheReport(const reportengine::TSestVystup& output) {
  // The report tests' programs ask for it (PEL_READ_EVERY_REPORT in their
  // environment); every report they render is read.
  static const bool asked = std::getenv("PEL_READ_EVERY_REPORT") != nullptr;
  if (!asked) return;
  const std::vector<std::vector<std::string>> elements = ElementLines(output);
  if (PrintedWords(elements).empty()) return;
  std::string pdf, error;
  if (!output.WritePdf(pdf, &error)) {
    ADD_FAILURE() << "the report gives no PDF: " << error;
    return;
  }
  static std::mutex guard;
  static std::set<std::size_t> checked;
  if (!FirstTime(pdf, guard, checked)) return;
  SCOPED_TRACE("the rendered report of " + std::to_string(output.PageCount()) + " pages in every PDF reader");
  samples::TempDir dir;
  ExpectPdfReadAsPrinted(dir.write_file("report.pdf", pdf), elements, false);
  std::string rtf;
  output.WriteRtf(rtf);
  RtfReadings().Add(rtf, PrintedWords(elements));
}

namespace {

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "-1 234,50" read as a number: its sign and digits, the decimal comma or
// full stop, the blanks between groups of three.
bool NumberHead(const std::string& w) {
  const std::string_view digits = std::string_view(w).substr(w[0] == '-' ? 1 : 0);
  return Digits(digits) && digits.size() <= 3;
}

bool NumberGroup(const std::string& w) {
  const std::size_t sep = w.find_first_of(".,");
  return sep == 3 ? Digits(std::string_view(w).substr(0, 3)) && Digits(std::string_view(w).substr(4))
                  : w.size() == 3 && Digits(w);
}

// One form of a word that a spreadsheet may hold as a number or a date:
// "1 234,50", "1234.5" and the cell 1234.5 are "1234.5"; "01.02.2026"
// and the date cell of that day are "1.2.2026". Any other word stays.
std::string NumberForm(const std::string& w) {
  const std::size_t a = w.find('.'), b = a == std::string::npos ? a : w.find('.', a + 1);
  if (b != std::string::npos && w.find('.', b + 1) == std::string::npos && Digits(w.substr(0, a)) && a <= 2 &&
      Digits(w.substr(a + 1, b - a - 1)) && b - a - 1 <= 2 && w.size() - b - 1 == 4 && Digits(w.substr(b + 1)))
    return std::to_string(std::stoi(w.substr(0, a))) + "." + std::to_string(std::stoi(w.substr(a + 1, b - a - 1))) +
           "." + w.substr(b + 1);
  const std::size_t sign = w[0] == '-' ? 1 : 0;
  const std::size_t sep = w.find_first_of(".,");
  const std::string whole = w.substr(sign, sep == std::string::npos ? std::string::npos : sep - sign);
  std::string part = sep == std::string::npos ? std::string() : w.substr(sep + 1);
  if (!Digits(whole) || (sep != std::string::npos && !Digits(part))) return w;
  while (!part.empty() && part.back() == '0') part.pop_back();
  const std::string form = whole + (part.empty() ? "" : "." + part);
  return form.find_first_not_of("0.") == std::string::npos || sign == 0 ? form : "-" + form;
}

// The words of one line of a cell or of the report, a number printed in
// groups of three ("417 284", "-1 234,50") one word, each in its form.
std::vector<std::string> CellWords(const std::string& line) {
  const std::vector<std::string> words = WordsOf(line);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string w = words[i];
    if (NumberHead(w) && w != "-")
      while (i + 1 < words.size() && NumberGroup(words[i + 1])) {
        w += words[++i];
        if (w.find_first_of(".,") != std::string::npos) break;
      }
    out.push_back(NumberForm(w));
  }
  return out;
}

std::vector<std::string> SortedCellWords(const std::string& text, char apart) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t to = 0; to <= text.size(); ++to) {
    if (to < text.size() && text[to] != apart && text[to] != '\n') continue;
    for (std::string& w : CellWords(text.substr(from, to - from))) out.push_back(std::move(w));
    from = to + 1;
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

void ExpectEveryWorkbookHoldsTheReport(const reportengine::TSestVystup& output) {
  static const char* library = std::getenv("PEL_READ_EVERY_WORKBOOK");
  if (library == nullptr) return;
  // A cell keeps its element's text byte for byte: the DEL of a bar code
  // text, which a PDF reader cannot give back, stays (the bar code font
  // draws it, and a code without it reads another number).
  std::string lines;
  for (const std::vector<std::string>& element : ElementLines(output))
    for (const std::string& line : element) lines += line + '\n';
  const std::vector<std::string> expected = SortedCellWords(lines, '\n');
  if (expected.empty()) return;
  std::string xls;
  if (!output.WriteXls(xls, -1, {}, false)) {
    ADD_FAILURE() << "the report gives no XLS worksheet";
    return;
  }
  static std::mutex guard;
  static std::set<std::size_t> checked;
  if (!FirstTime(xls, guard, checked)) return;
  SCOPED_TRACE("the rendered report of " + std::to_string(output.PageCount()) + " pages in its workbooks");
  samples::TempDir dir;
  const std::string xlsx = dir.path() + "/report.xlsx";
  if (!output.SaveXlsx(xlsx, -1, {}, false, library)) {
    ADD_FAILURE() << "the report gives no XLSX workbook";
    return;
  }
  // Both readers in one interpreter: its start and the imports cost more
  // than the reading. Each cell ends in a record separator; a number cell
  // is written as its value with a full stop, a date cell as "D.M.YYYY".
  static const char* kReaders =
      "import sys, datetime, openpyxl, xlrd\n"
      "out = sys.stdout.buffer\n"
      "def put(v):\n"
      "    if isinstance(v, bool): v = str(v)\n"
      "    if isinstance(v, (datetime.date, datetime.datetime)): v = '%d.%d.%d' % (v.day, v.month, v.year)\n"
      "    elif isinstance(v, (int, float)): v = str(int(v)) if float(v).is_integer() else repr(float(v))\n"
      "    if v: out.write(v.encode('utf-8') + b'\\x1e')\n"
      "for row in openpyxl.load_workbook(sys.argv[1]).worksheets[0].iter_rows():\n"
      "    for c in row:\n"
      "        if c.value is not None: put(c.value)\n"
      "out.write(b'\\0')\n"
      "book = xlrd.open_workbook(sys.argv[2])\n"
      "ws = book.sheet_by_index(0)\n"
      "for r in range(ws.nrows):\n"
      "    for c in range(ws.ncols):\n"
      "        cell = ws.cell(r, c)\n"
      "        if cell.ctype == xlrd.XL_CELL_DATE: put(datetime.datetime(*xlrd.xldate_as_tuple(cell.value, book.datemode)))\n"
      "        elif cell.ctype in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER): put(cell.value)\n"
      "out.write(b'\\0')\n";
  const ToolResult read = RunTool({kSystemPython, "-c", kReaders, xlsx, dir.write_file("report.xls", xls)});
  const std::size_t end = read.output.find('\0');
  if (read.exit_code != 0 || end == std::string::npos || read.output.find('\0', end + 1) == std::string::npos) {
    ADD_FAILURE() << "the workbooks do not read: " << read.output;
    return;
  }
  const std::pair<const char*, std::string> texts[] = {
      {"openpyxl", read.output.substr(0, end)},
      {"xlrd", read.output.substr(end + 1, read.output.find('\0', end + 1) - end - 1)}};
  for (const auto& [reader, text] : texts) {
    SCOPED_TRACE(reader);
    const std::vector<std::string> got = SortedCellWords(text, '\x1e');
    EXPECT_TRUE(got == expected) << WordDifference(got, expected);
  }
}

}  // namespace pel::testsupport
