#pragma once
// What a recipient reads of a rendered report: the words its pages print,
// as each of the four PDF readers (poppler, MuPDF, pdfminer.six, pypdf)
// extracts them from the report's PDF. Every report a test renders through
// the shared page reader (testsupport/reports) is checked so, as the
// exports of the ledger are.

#include <map>
#include <string>
#include <vector>

namespace pel::reportengine {
class TSestVystup;
}

namespace pel::testsupport {

// Every text line the report's pages show, in UTF-8.
[[nodiscard]] std::vector<std::string> ReportLines(const reportengine::TSestVystup& output);

// The words of the texts, sorted: a reader that loses, adds or changes a
// word (a letter, a space) gives another list.
[[nodiscard]] std::vector<std::string> SortedWords(const std::vector<std::string>& texts);

// What one sorted list of words has and the other lacks, for a message.
[[nodiscard]] std::string WordDifference(const std::vector<std::string>& got, const std::vector<std::string>& expected);

// The filled cells of a workbook (XLS or XLSX) as LibreOffice Calc takes
// them: opened in Calc, saved again as XLSX and read by openpyxl, in the
// form of WorkbookCells ("datetime:2026-02-01T00:00:00" only for a cell
// Calc holds in a date format). The one key "error" when either fails.
[[nodiscard]] std::map<std::string, std::string> WorkbookCellsInCalc(const std::string& path);

// A document (RTF, ...) converted to text by LibreOffice, as a clerk
// converts it (what stands in a positioned frame it drops), in UTF-8;
// empty when it fails.
[[nodiscard]] std::string DocumentConvertedToText(const std::string& path);

// The PDF file passes qpdf --check, and every reader finds the report's
// words in it, each line's words in their order; the failures are the
// running test's.
void ExpectPdfReadAsTheReport(const std::string& pdf_file, const std::vector<std::string>& report_lines);

// The same of a rendered report, written to PDF as the preview exports it,
// its words by the element that prints them: boxes that touch on a line
// read as one word, as they do to the eye, and the order of a form's
// columns is the reader's own. A report with nothing printed is left
// alone, and one already checked in this process (the same PDF) is not
// read again. It runs in the test programs whose environment holds
// PEL_READ_EVERY_REPORT (the report tests' and the code lists' ones). The
// report's text export is read against the same words at once; its RTF
// export is kept and, when the program's tests have run, converted by
// LibreOffice with the program's others in one call to PDF (its words read
// by poppler) and in one to text, each against the same words.
void ExpectEveryReaderReadsTheReport(const reportengine::TSestVystup& output);

// The same of its spreadsheet exports: the whole report as an XLSX workbook
// read by openpyxl and as an XLS worksheet read by xlrd, the words of every
// cell against the report's words. A number cell counts as the number the
// report prints ("1 234,50" as the cell 1234.5, "417 284" as 417284) and a
// date cell (a cell in a date format) as the date ("01.02.2026" as that
// day). Both are kept and, when the program's tests have run, opened in
// LibreOffice Calc with the program's others in one call, and what Calc
// takes of each cell is read against the same words. The program writes
// how many outputs of each kind read right at its end.
// It runs in the test programs whose environment holds
// PEL_READ_EVERY_WORKBOOK, the path of the built workbook library.
void ExpectEveryWorkbookHoldsTheReport(const reportengine::TSestVystup& output);

}  // namespace pel::testsupport
