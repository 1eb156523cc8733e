#include "testsupport/reportwords/ReportWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
bool ExpectPdfReadAsPrinted(const std::string& pdf_file, const std::vector<std::vector<std::string>>& elements,
                            bool in_order) {
  const auto check = RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  bool right = check.exit_code == 0;
  const std::vector<PrintedWord> printed = PrintedWords(elements);
  for (const auto& [reader, text] : PdfTextInEveryReader(pdf_file)) {
    SCOPED_TRACE(reader);
    if (text.rfind("error: ", 0) == 0) {
      ADD_FAILURE() << text;
      right = false;
      continue;
    }
    const ReaderHabits habits{.dehyphenates = reader == "poppler",
                              .overprint_once = reader == "poppler" || reader == "mupdf"};
    const auto [read, expected] = ReadAgainstPrinted(WordsOf(text), printed, habits);
    const bool same = reader == "pypdf" ? SortedLetters(read) == SortedLetters(expected) : read == expected;
    EXPECT_TRUE(same) << WordDifference(read, expected);
    right = right && same;
    if (!in_order) continue;
    const std::string all = Collapsed(text);
    int apart = 0;
    for (const auto& lines : elements)
      for (const std::string& line : lines)
        if (all.find(Collapsed(line)) == std::string::npos && ++apart <= 5) ADD_FAILURE() << "[" << line << "] apart";
    right = right && apart == 0;
  }
  return right;
}

}  // namespace

namespace {

// LibreOffice begins its UTF-8 text with one.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// The file converted by LibreOffice to `target` in a folder beside it (its
// profile too, so that runs in parallel keep apart), given to `read`;
// false when LibreOffice gives nothing, `said` what it said.
bool ConvertedBeside(const std::string& path, const std::string& target, const std::string& extension,
                     const std::function<void(const std::string&)>& read, std::string& said) {
  namespace fs = std::filesystem;
  const fs::path source(path);
  const fs::path work = source.parent_path() / (source.filename().string() + ".lo");
  std::error_code ec;
  fs::create_directories(work, ec);
  const ToolResult r = RunTool({"soffice", "--headless", "--norestore",
                                "-env:UserInstallation=file://" + (work / "profile").string(), "--convert-to", target,
                                "--outdir", (work / "out").string(), path});
  const fs::path converted = work / "out" / (source.stem().string() + extension);
  const bool made = r.exit_code == 0 && fs::exists(converted);
  if (made) read(converted.string());
  said = r.output;
  fs::remove_all(work, ec);
  return made;
}

}  // namespace

std::map<std::string, std::string> WorkbookCellsInCalc(const std::string& path) {
  std::map<std::string, std::string> cells;
  std::string said;
  if (!ConvertedBeside(path, "xlsx", ".xlsx", [&](const std::string& xlsx) { cells = WorkbookCells(xlsx); }, said))
    cells["error"] = "Calc gives no workbook: " + said;
  return cells;
}

std::string DocumentConvertedToText(const std::string& path) {
  std::string text, said;
  (void)ConvertedBeside(path, "txt:Text (encoded):UTF8", ".txt",
                        [&](const std::string& txt) {
                          std::ifstream in(txt, std::ios::binary);
                          text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                          if (text.rfind(kByteOrderMark, 0) == 0) text.erase(0, kByteOrderMark.size());
                        },
                        said);
  return text;
}

void ExpectPdfReadAsTheReport(const std::string& pdf_file, const std::vector<std::string>& report_lines) {
  std::vector<std::vector<std::string>> elements;
  for (const std::string& line : report_lines) elements.push_back({line});
  (void)ExpectPdfReadAsPrinted(pdf_file, elements, true);
}

namespace {

// Whether these bytes of a report are new to the process (a report that
// several tests render is read once).
bool FirstTime(const std::string& bytes, std::mutex& guard, std::set<std::size_t>& checked) {
  const std::lock_guard<std::mutex> lock(guard);
  return checked.insert(std::hash<std::string>{}(bytes)).second;
}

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

// The cells of workbooks as one interpreter reads them (its start and the
// imports cost more than the reading): each cell ends in a record
// separator, each file in a NUL; a number cell is written as its value
// with a full stop, a date cell as "D.M.YYYY" (only a cell whose format
// is a date is one: a day number in the general format stays a number).
// A file the reader cannot open gives "error: " and what it said.
std::vector<std::string> CellTexts(const std::vector<std::pair<std::string, std::string>>& files) {
  static const char* kReaders =
      "import sys, datetime, openpyxl, xlrd\n"
      "out = sys.stdout.buffer\n"
      "def put(v):\n"
      "    if isinstance(v, bool): v = str(v)\n"
      "    if isinstance(v, (datetime.date, datetime.datetime)): v = '%d.%d.%d' % (v.day, v.month, v.year)\n"
      "    elif isinstance(v, (int, float)): v = str(int(v)) if float(v).is_integer() else repr(float(v))\n"
      "    if v: out.write(v.encode('utf-8') + b'\\x1e')\n"
      "def xlsx(name):\n"
      "    for row in openpyxl.load_workbook(name).worksheets[0].iter_rows():\n"
      "        for c in row:\n"
      "            if c.value is not None: put(c.value)\n"
      "def xls(name):\n"
      "    book = xlrd.open_workbook(name)\n"
      "    ws = book.sheet_by_index(0)\n"
      "    for r in range(ws.nrows):\n"
      "        for c in range(ws.ncols):\n"
      "            cell = ws.cell(r, c)\n"
      "            if cell.ctype == xlrd.XL_CELL_DATE: put(datetime.datetime(*xlrd.xldate_as_tuple(cell.value, book.datemode)))\n"
      "            elif cell.ctype in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER): put(cell.value)\n"
      "for kind, name in zip(sys.argv[1::2], sys.argv[2::2]):\n"
      "    try:\n"
      "        (xlsx if kind == 'xlsx' else xls)(name)\n"
      "    except Exception as e:\n"
      "        out.write(b'error: ' + repr(e).encode('utf-8'))\n"
      "    out.write(b'\\0')\n";
  std::vector<std::string> argv = {kSystemPython, "-c", kReaders};
  for (const auto& [kind, name] : files) argv.insert(argv.end(), {kind, name});
  const ToolResult read = RunTool(argv);
  std::vector<std::string> texts;
  std::size_t from = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::size_t end = read.output.find('\0', from);
    if (end == std::string::npos) {
      texts.push_back("error: " + read.output.substr(from));
      from = read.output.size();
      continue;
    }
    texts.push_back(read.output.substr(from, end - from));
    from = end + 1;
  }
  return texts;
}

// How many of the outputs of each kind the program read as the report
// prints them: written when its tests have run.
class ReadCounts {
 public:
  void Count(const std::string& kind, bool right) {
    const std::lock_guard<std::mutex> lock(guard_);
    auto& [read_right, all] = counts_[kind];
    read_right += right ? 1 : 0;
    ++all;
  }
  [[nodiscard]] std::string Summary() {
    const std::lock_guard<std::mutex> lock(guard_);
    std::string out;
    for (const auto& [kind, n] : counts_)
      out += (out.empty() ? "" : ", ") + kind + " " + std::to_string(n.first) + "/" + std::to_string(n.second);
    return out;
  }

 private:
  std::mutex guard_;
  std::map<std::string, std::pair<int, int>> counts_;
};

ReadCounts& Counts() {
  static ReadCounts counts;
  return counts;
}

// The name of the running test, for a failure found at the program's end.
std::string RunningTest() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("?");
}

// LibreOffice's readings of the exports of the reports a test program
// renders: LibreOffice takes a second or more to start, so the program's
// files are gathered in one folder and converted in one call for each
// target when its tests have run, with a profile of their own (a test
// program beside it keeps its own). The RTF documents are laid out as a
// word processor prints them (to PDF, read by poppler) and converted to
// text as a clerk does; the XLS and XLSX workbooks are opened in Calc and
// saved again, and openpyxl reads what Calc took of each cell. A failure
// names the test that rendered the report.
class LibreOfficeReadingsAtTheEnd : public ::testing::Environment {
 public:
  void AddRtf(const std::string& rtf, std::vector<PrintedWord> printed) {
    const std::lock_guard<std::mutex> lock(guard_);
    const std::string name = "r" + std::to_string(documents_.size());
    documents_.push_back({name, RunningTest(), std::move(printed)});
    Dir().write_file(name + ".rtf", rtf);
  }

  void AddWorkbooks(const std::string& xls, const std::string& xlsx_file, std::vector<std::string> expected) {
    const std::lock_guard<std::mutex> lock(guard_);
    const std::string name = "w" + std::to_string(workbooks_.size());
    workbooks_.push_back({name, RunningTest(), std::move(expected)});
    Dir().write_file(name + "-old.xls", xls);
    std::error_code ec;
    std::filesystem::copy_file(xlsx_file, Dir().path() + name + "-new.xlsx", ec);
  }

  void TearDown() override {
    if (!documents_.empty()) ReadDocuments();
    if (!workbooks_.empty()) ReadWorkbooks();
    documents_.clear();
    workbooks_.clear();
    dir_.reset();
    const std::string summary = Counts().Summary();
    if (!summary.empty()) std::printf("Outputs read as the reports print them: %s\n", summary.c_str());
  }

 private:
  struct Document {
    std::string file, test;
    std::vector<PrintedWord> printed;
  };
  struct Workbooks {
    std::string file, test;
    std::vector<std::string> expected;
  };

  samples::TempDir& Dir() {
    if (!dir_) dir_ = std::make_unique<samples::TempDir>(samples::TempDir::AtProcessStart{});
    return *dir_;
  }

  // The files converted to `target` into the folder `out`, as few calls as
  // LibreOffice takes them in (it converts some 246 files of one call and
  // leaves the rest without a word).
  ToolResult Convert(const std::string& target, const std::vector<std::string>& files, const std::string& out) {
    constexpr std::size_t kFilesACall = 200;
    ToolResult all{0, {}, {}};
    for (std::size_t from = 0; from < files.size(); from += kFilesACall) {
      std::vector<std::string> argv = {"soffice", "--headless", "--norestore",
                                       "-env:UserInstallation=file://" + Dir().path() + "profile", "--convert-to",
                                       target, "--outdir", out};
      const std::size_t to = std::min(files.size(), from + kFilesACall);
      argv.insert(argv.end(), files.begin() + static_cast<std::ptrdiff_t>(from),
                  files.begin() + static_cast<std::ptrdiff_t>(to));
      const ToolResult part = RunTool(argv);
      if (part.exit_code != 0) all.exit_code = part.exit_code;
      all.output += part.output;
    }
    return all;
  }

  void ReadDocuments() {
    namespace fs = std::filesystem;
    const std::string folder = Dir().path();
    std::vector<std::string> rtfs;
    for (const Document& d : documents_) rtfs.push_back(folder + d.file + ".rtf");
    const ToolResult as_pdf = Convert("pdf", rtfs, folder + "pdf");
    const ToolResult as_text = Convert("txt:Text (encoded):UTF8", rtfs, folder + "txt");
    for (const Document& d : documents_) {
      SCOPED_TRACE("the RTF export of the report rendered by " + d.test);
      const fs::path pdf = folder + "pdf/" + d.file + ".pdf";
      if (as_pdf.exit_code != 0 || !fs::exists(pdf)) {
        ADD_FAILURE() << "LibreOffice gives no PDF: " << as_pdf.output;
      } else {
        SCOPED_TRACE("as LibreOffice prints it");
        const ToolResult text = RunTool({"pdftotext", "-q", pdf.string(), "-"});
        const auto [read, expected] = ReadAgainstPrinted(WordsOf(text.output), d.printed,
                                                         {.dehyphenates = true, .overprint_once = true});
        Counts().Count("RTF printed by LibreOffice", read == expected);
        EXPECT_TRUE(read == expected) << WordDifference(read, expected);
      }
      const fs::path txt = folder + "txt/" + d.file + ".txt";
      std::ifstream in(txt, std::ios::binary);
      if (as_text.exit_code != 0 || !in) {
        ADD_FAILURE() << "LibreOffice gives no text: " << as_text.output;
        continue;
      }
      SCOPED_TRACE("converted to text by LibreOffice");
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (text.rfind(kByteOrderMark, 0) == 0) text.erase(0, kByteOrderMark.size());
      const auto [read, expected] = ReadAgainstPrinted(WordsOf(text), d.printed, {});
      Counts().Count("RTF as text", read == expected);
      EXPECT_TRUE(read == expected) << WordDifference(read, expected);
    }
  }

  void ReadWorkbooks() {
    const std::string folder = Dir().path();
    std::vector<std::string> books;
    for (const Workbooks& w : workbooks_) {
      books.push_back(folder + w.file + "-old.xls");
      books.push_back(folder + w.file + "-new.xlsx");
    }
    const ToolResult converted = Convert("xlsx", books, folder + "calc");
    std::vector<std::pair<std::string, std::string>> read;
    for (const Workbooks& w : workbooks_) {
      read.emplace_back("xlsx", folder + "calc/" + w.file + "-old.xlsx");
      read.emplace_back("xlsx", folder + "calc/" + w.file + "-new.xlsx");
    }
    const std::vector<std::string> texts = CellTexts(read);
    for (std::size_t i = 0; i < workbooks_.size(); ++i) {
      const Workbooks& w = workbooks_[i];
      SCOPED_TRACE("the workbooks of the report rendered by " + w.test);
      for (const auto& [k, kind] : {std::pair<std::size_t, const char*>{0, "XLS"}, {1, "XLSX"}}) {
        SCOPED_TRACE(std::string(kind) + " in LibreOffice Calc");
        const std::string& text = texts[2 * i + k];
        if (converted.exit_code != 0 || text.rfind("error: ", 0) == 0) {
          ADD_FAILURE() << "Calc gives no workbook: " << converted.output << text;
          continue;
        }
        const std::vector<std::string> got = SortedCellWords(text, '\x1e');
        Counts().Count(std::string(kind) + " in Calc", got == w.expected);
        EXPECT_TRUE(got == w.expected) << WordDifference(got, w.expected);
      }
    }
  }

  std::mutex guard_;
  std::vector<Document> documents_;
  std::vector<Workbooks> workbooks_;
  std::unique_ptr<samples::TempDir> dir_;
};

LibreOfficeReadingsAtTheEnd& LibreOfficeReadings() {
  // GoogleTest owns and deletes the environment; it tears it down after
  // the program's last test.
  static LibreOfficeReadingsAtTheEnd* const readings = [] {
    auto* r = new LibreOfficeReadingsAtTheEnd;
    ::testing::AddGlobalTestEnvironment(r);
    return r;
  }();
  return *readings;
}

// The text export (and the raw text printers) of the report: every word
// the pages print, none cut to a column, in the code page the report
// names.
void ExpectTextExportReadAsPrinted(const reportengine::TSestVystup& output, const std::vector<PrintedWord>& printed) {
  const core::CodeTable table = output.code_page == reportengine::TSestLanguage::slCP867  ? core::CodeTable::Kamenicky
                                : output.code_page == reportengine::TSestLanguage::slCP852 ? core::CodeTable::PcLatin2
                                                                                           : core::CodeTable::Windows1250;
  if (output.code_page == reportengine::TSestLanguage::slASCII) return;  // letters without their diacritics
  std::string bytes;
  if (!output.WriteText(bytes, 1, output.PageCount(), 1, {})) {
    ADD_FAILURE() << "the report gives no text export";
    return;
  }
  std::string text = core::ToUtf8(table, bytes);
  std::replace_if(text.begin(), text.end(), [](char c) { return c == 0x7F; }, ' ');
  SCOPED_TRACE("the text export");
  const auto [read, expected] = ReadAgainstPrinted(WordsOf(text), printed, {});
  Counts().Count("TXT", read == expected);
  EXPECT_TRUE(read == expected) << WordDifference(read, expected);
}

}  // namespace

void ExpectEveryReaderReadsTheReport(const reportengine::TSestVystup& output) {
  // The report tests' programs ask for it (PEL_READ_EVERY_REPORT in their
  // environment); every report they render is read.
  static const bool asked = std::getenv("PEL_READ_EVERY_REPORT") != nullptr;
  if (!asked) return;
  const std::vector<std::vector<std::string>> elements = ElementLines(output);
  const std::vector<PrintedWord> printed = PrintedWords(elements);
  if (printed.empty()) return;
  std::string pdf, error;
  if (!output.WritePdf(pdf, &error)) {
    ADD_FAILURE() << "the report gives no PDF: " << error;
    return;
  }
  static std::mutex guard;
  static std::set<std::size_t> checked;
  if (!FirstTime(pdf, guard, checked)) return;
  SCOPED_TRACE("the rendered report of " + std::to_string(output.PageCount()) + " pages in every reader");
  samples::TempDir dir;
  Counts().Count("PDF in every reader", ExpectPdfReadAsPrinted(dir.write_file("report.pdf", pdf), elements, false));
  ExpectTextExportReadAsPrinted(output, printed);
  std::string rtf;
  output.WriteRtf(rtf);
  LibreOfficeReadings().AddRtf(rtf, printed);
}

void ExpectEveryWorkbookHoldsTheReport(const reportengine::TSestVystup& output) {
  static const char* library = std::getenv("PEL_READ_EVERY_WORKBOOK");
  if (library == nullptr) return;
  // A cell keeps its element's text byte for byte: the DEL of a bar code
  // text, which a PDF reader cannot give back, stays (the bar code font
  // draws it, and a code without it reads another number).
  std::string lines;
  for (const std::vector<std::string>& element : ElementLines(output))
    for (const std::string& line : element) lines += line + '\n';
  std::vector<std::string> expected = SortedCellWords(lines, '\n');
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
  const std::vector<std::string> texts = CellTexts({{"xlsx", xlsx}, {"xls", dir.write_file("report.xls", xls)}});
  for (const auto& [k, reader] : {std::pair<std::size_t, const char*>{0, "openpyxl"}, {1, "xlrd"}}) {
    SCOPED_TRACE(reader);
    if (texts[k].rfind("error: ", 0) == 0) {
      ADD_FAILURE() << "the workbook does not read: " << texts[k];
      continue;
    }
    const std::vector<std::string> got = SortedCellWords(texts[k], '\x1e');
    Counts().Count(std::string(k == 0 ? "XLSX" : "XLS") + " in " + reader, got == expected);
    EXPECT_TRUE(got == expected) << WordDifference(got, expected);
  }
  LibreOfficeReadings().AddWorkbooks(xls, xlsx, std::move(expected));
}

}  // namespace pel::testsupport
