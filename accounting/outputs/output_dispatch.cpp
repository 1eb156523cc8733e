/*
 * Turns the month's posting lists into the files of one accounting format and a listing of the
 * result. WriteOutputsByFormat drives it: it refuses texts with control characters, hands some
 * formats to writers of their own, and for the rest fixes the file names, feeds the lists to the
 * versioned writer in numbered passes and then saves what was gathered. One OutputContext carries
 * the state between these steps: line buffers, record bytes, totals and file names. File names
 * follow the format code, while the writers go by the format number mapped from it.
 * LoadPostingLists supplies the lists beforehand.
 */
#include "accounting/outputs/output_dispatch.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "accounting/engine/text_helpers.h"
#include "accounting/engine/work_files.h"
#include "accounting/outputs/bank_payment_list.h"
#include "accounting/outputs/centre_postings.h"
#include "accounting/outputs/internal_documents.h"
#include "accounting/outputs/fields.h"
#include "accounting/outputs/invoice_files.h"
#include "accounting/outputs/output_names.h"
#include "accounting/outputs/record909.h"
#include "accounting/outputs/versioned_writer.h"
#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {

namespace fs = std::filesystem;

// The first text of a posting holding a control character, shown with
// each such character as a space.
std::optional<std::string> UncarriedText(const PostingLists& lists) {
  for (const auto* list : {&lists.production, &lists.wage_items, &lists.adjusted_wage_items, &lists.deductions}) {
    if (!*list) continue;
    for (const payrolldata::TWVetaUcSes& p : **list)
      for (const std::string* text : {&p.Nazev, &p.Doklad, &p.KJ, &p.PKj, &p.Akce}) {
        // The parameter is unsigned because letters above 0x7F would be negative as a signed char
        // and pass the < 0x20 test as control characters.
        const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
        if (std::none_of(text->begin(), text->end(), control)) continue;
        std::string shown = *text;
        std::replace_if(shown.begin(), shown.end(), control, ' ');
        return shown;
      }
  }
  return std::nullopt;
}



// A missing file gives nullopt and a file without postings an empty list, so the caller can tell
// the two apart.
std::optional<std::vector<payrolldata::TWVetaUcSes>> ReadPostingFile(const std::string& path, int kind,
                                                                      int format_code) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  payrolldata::TUcSesStream stream(path);
  stream.SetKind(kind);
  stream.SetAccountingOutput(format_code);
  std::vector<payrolldata::TWVetaUcSes> postings;
  const std::int32_t count = stream.PostingCount();
  constexpr std::int32_t kBlock = 4096;
  // Reads in blocks: 10000 postings come as 4096, 4096 and 1808. A block that delivers fewer than
  // asked for ends the loop, and the postings received up to then are kept.
  for (std::int32_t first = 0; first < count; first += kBlock) {
    const std::int32_t want = std::min(kBlock, count - first);
    if (stream.ReadPostings(first, want, [&](payrolldata::TWVetaUcSes&& r) { postings.push_back(std::move(r)); }) <
        want)
      break;
  }
  return postings;
}

// Takes the non-throwing form of remove and drops the error, so a file that does not exist is no
// obstacle to the step that follows.
void RemoveFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

NameParameters NamesOf(const OutputSettings& s) {
  NameParameters p;
  p.year = s.year;
  p.month = s.month;
  p.company_id = s.company_id;
  p.variant_code = s.variant_code;
  p.spreadsheet_company_ids = s.spreadsheet_company_ids;
  p.karat_text_company_ids = s.karat_text_company_ids;
  return p;
}

bool In(int n, int from, int to) { return n >= from && n <= to; }

// Tests the code, so 90-99 are named here beside 10-19. The listing step of WriteOutputsByFormat
// tests the format number instead, where 90-99 have already become 10-19; the two sets have to
// stay in step.
bool HasRecordFile(int code) {
  return In(code, 10, 19) || code == 38 || code == 39 || code == 80 || code == 86 || In(code, 88, 99);
}

// Must run before the first pass and before any save, since both rely on the names in the context.
// For code 95 in March without the spreadsheet switch, the main file is MZUCE03.TXT, the second
// MZUCE03.CSV, and the third and the record file take their names from codes 95 and 10.
void SetFileNames(OutputContext& ctx) {
  const OutputSettings& s = ctx.settings;
  const NameParameters names = NamesOf(s);
  const int code = s.format_code;
  const std::string dir = s.accounting_dir;
  const std::string mm = Two(s.month);
  const std::string yy = Two(s.year % 100);
  const auto by_code = [&](int c) { return dir + AccountingOutputFileName(c, names); };
  if (HasRecordFile(code)) {
    ctx.main_file = dir + "MZUCE" + mm + ".TXT";
    if (code == 89 || code == 86 || code == 88)
      ctx.second_file = by_code(code);
    else if (code == 38 || code == 39 || code == 80)
      ctx.second_file = dir + "MZUCE" + mm + yy + ".CSV";
    else
      ctx.second_file = dir + "MZUCE" + mm + ".CSV";
    // With the spreadsheet switch on, the workbook takes the code's own name, so the text copy
    // moves to the companion code: 95 becomes 195.
    if (In(code, 90, 99)) ctx.third_file = by_code(s.spreadsheet_switch ? code + 100 : code);
    // Code 110 names the record file the same way for each company, whereas code 10 would give the
    // workbook's name to a company on the spreadsheet list.
    ctx.record_file_name = by_code(s.spreadsheet_switch ? 110 : 10);
    ctx.record_file_open = true;
    ctx.spreadsheet_on = s.spreadsheet_switch;
    ctx.spreadsheet_file = by_code(code);
  } else if (In(code, 20, 24) || In(code, 27, 29) || In(code, 40, 49) || code == 81 || code == 82 || code == 84) {
    ctx.main_file = dir + (code == 21 ? "MZ_UCET1.TXT" : code == 22 ? "MZ_UCET2.TXT" : "MZ_UCETN.TXT");
  } else if (code == 52) {
    // The lines gathered for code 52 go into its posting file, the .DBX of companion code 252; the
    // .DBF name belongs to code 52 itself.
    ctx.main_file = by_code(252);
  } else {
    ctx.main_file = by_code(code);
  }
}

// Proposes a date in the accounted month, day 25 when none is set, and reads the answer by
// position: for "25.03.2024" the day at 0, the month at 3 and the last two digits of the year at
// 8. No answer, a short text or a non-digit in one of these places sets day, month and year to
// zero together, so a half-read date does not get through.
void AskDueDate(OutputContext& ctx) {
  const OutputSettings& s = ctx.settings;
  const int day = s.due_day == 0 ? 25 : s.due_day;
  ctx.due_day = day;
  ctx.due_month = s.month;
  ctx.due_year2 = s.year % 100;
  const auto answer = ctx.services.AskDate(Two(day) + "." + Two(s.month) + "." + Z(s.year, 4));
  const auto digits = [](const std::string& text, std::size_t at) -> std::optional<int> {
    if (text.size() < at + 2 || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
      return std::nullopt;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
  };
  std::optional<int> d, m, y;
  if (answer) d = digits(*answer, 0), m = digits(*answer, 3), y = digits(*answer, 8);
  if (d && m && y) {
    ctx.due_day = *d, ctx.due_month = *m, ctx.due_year2 = *y;
  } else {
    ctx.due_day = ctx.due_month = ctx.due_year2 = 0;
  }
}

// Day number counted from 30 December 1899 as day 0, the numbering spreadsheets use for dates: 1
// January 1900 gives 2 and 1 January 2024 gives 45292.
std::int64_t DaysSince18991230(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  const sys_days base{std::chrono::year{1899} / December / std::chrono::day{30}};
  return (date - base).count();
}

// Searches a lowered copy but cuts the pieces from the original line, so the text around a match
// keeps its case. The offsets fit both because the lowering goes byte by byte. The search resumes
// behind the match in the source, so inserted text is not searched again. `what` must not be
// empty, as the loop moves forward by its length.
std::string ReplacedCaseInsensitive(const std::string& line, const std::string& what, const std::string& with) {
  std::string lower = line;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string key = what;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, from)) {
    out += line.substr(from, at - from) + with;
    from = at + key.size();
  }
  return out + line.substr(from);
}

// Splits on line feeds and drops one carriage return before each. Empty lines inside the file are
// kept, but a line feed at the very end adds no empty last line: "a\r\n\r\nb\r\n" gives "a", ""
// and "b".
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AccountingIoError("Chyba čtení souboru " + path);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    from = end + 1;
  }
  return lines;
}

// One record in fixed columns under the heading of RecordListing. Changing a width or a separating
// space here shifts everything to its right, so the heading text has to change with it.
std::string ListingLine(const Record909& r) {
  const auto F2 = [](double v, int w) { return FloatToStrWidthDecimals(v, w, 2); };
  return R(r.Rok, 2) + R(r.Mes, 2) + " " + R(r.Zavod, 2) + " " + R(r.Doklad, 3) + " " + R(r.ZavodP, 2) + " " +
         R(r.Ucet, 6) + " " + R(r.Osoba, 3) + R(r.Osoba2, 3) + " " + R(r.Vykon, 3) + " " + R(r.Stred, 2) +
         R(r.Akce, 6) + R(r.D30, 6) + R(r.Vykon2, 3) + " " + R(r.Stred2, 2) + " " + R(r.Ucet2, 6) +
         F2(r.OsUcet, 10) + R(r.Faktura, 6) + " " + R(r.DenS, 2) + R(r.MesS, 2) + R(r.RokS, 2) + F2(r.Kcs, 15) +
         " " + R(r.Castka, 1) + F2(r.Mnozstvi, 13) + R(r.Radek, 3) + F2(r.Mena, 15);
}

}  // namespace

// The work file numbers and the posting kinds do not run in parallel: file 2 holds kind 1, file 1
// kind 2, file 3 kind 4 and file 4 kind 3. A wrong pair would read a list as another kind.
PostingLists LoadPostingLists(const std::string& data_dir, int format_code) {
  PostingLists lists;
  lists.production = ReadPostingFile(data_dir + std::string(WorkFileName(2)), 1, format_code);
  lists.wage_items = ReadPostingFile(data_dir + std::string(WorkFileName(1)), 2, format_code);
  lists.adjusted_wage_items = ReadPostingFile(data_dir + std::string(WorkFileName(3)), 4, format_code);
  lists.deductions = ReadPostingFile(data_dir + std::string(WorkFileName(4)), 3, format_code);
  return lists;
}

// Expects the format number, not the code: codes 90 and 93 have to arrive as 10 and 13. Formats
// outside the set still get their wage items, and deductions follow their own rule in
// WriteOutputsByFormat.
bool WritesProductionPostings(int n) {
  return n == 10 || n == 13 || n == 16 || In(n, 20, 50) || n == 54 || n == 57 || n == 58 || n == 63 || n == 66 ||
         n == 73 || n == 76 || In(n, 80, 89);
}

void WritePostingList(int pass, const std::vector<payrolldata::TWVetaUcSes>* list, OutputContext& ctx) {
  if (list == nullptr) return;
  for (const payrolldata::TWVetaUcSes& posting : *list) {
    // One non-zero amount is enough for the posting to be written.
    if (posting.PKcMd == 0 && posting.PKcD == 0) continue;
    // The limit is checked before the posting is written: the full invoice file is closed by a
    // pass 9 call, the next one is started, and the posting at hand then goes into the new file.
    if (ctx.format_number == 51 && ctx.invoice_line_count >= kInvoiceRecordsPerFile) {
      WriteVersionedPosting(9, posting, ctx);
      StartInvoiceFile(ctx);
    }
    WriteVersionedPosting(pass, posting, ctx);
  }
}

// Walks the buffer in steps of kRecord909Length; trailing bytes too few for a whole record are not
// listed. An empty buffer still gives the heading and a count of zero.
std::vector<std::string> RecordListing(const std::vector<std::uint8_t>& records) {
  std::vector<std::string> listing;
  bool first_page = true;
  int page_lines = 0;
  const auto header = [&] {
    // The form feed separates pages, so the first heading goes without one.
    if (!first_page) listing.emplace_back("\f");
    first_page = false;
    listing.push_back(W1250("Obd Zav Dok ZP   Účet Os.Os2 Výk Stř Akce DruhV V2 S2  Účet2    OsÚčet  Fakt DatumS"
                            "       Částka/Strana  Množství Řád          Měna"));
    listing.emplace_back(130, '=');
    page_lines = 2;
  };
  header();
  const std::size_t count = records.size() / kRecord909Length;
  for (std::size_t i = 0; i < count; ++i) {
    listing.push_back(ListingLine(DecodeRecord909(records.data() + i * kRecord909Length)));
    page_lines += 1;
    // The count starts at 2 for the heading and its rule, so the 64th record brings it to 66 and
    // opens the next page; 130 records fall into pages of 64, 64 and 2.
    if (page_lines > 65) header();
  }
  listing.emplace_back(" ");
  listing.push_back(W1250("Počet vět v souboru :  ") + R(static_cast<std::int64_t>(count), 4));
  listing.emplace_back("\f");
  return listing;
}

void WriteOutputsByFormat(const OutputSettings& settings, const PostingLists& lists, OutputServices& services,
                          MessageLines& window) {
  // Every output is read line by line: a line break or another control
  // character in a text would split a posting's record, and no format has
  // an escape for one. Such a month is refused whole rather than handed
  // over with a posting cut in two.
  if (const std::optional<std::string> text = UncarriedText(lists)) {
    window.Add("Výstup nevytvořen: text položky účtování \"" + *text +
                   "\" obsahuje řídicí znak (konec řádku, tabulátor), který formát účetnictví nepřenese.",
               LineStyle::Error);
    return;
  }
  OutputContext ctx(settings, services, window);
  // Both values are needed below: codes 55 and 255 share format number 55 but differ in file name
  // and closing line, and code 95 is written as format 15 under names of its own.
  const int code = settings.format_code;
  const int n = MapAccountingFormatToVersion(code);
  ctx.format_number = n;
  const OutputSettings& s = settings;

  // The centre-posting (81, 82, 84) and internal-document (26, 83, 85, 87)
  // outputs have writers of their own and none of the files below.
  if (n == 81 || n == 82 || n == 84) return WriteCentrePostingOutput(settings, lists, window);
  if (n == 26 || n == 83 || n == 85 || n == 87) return WriteInternalDocumentOutput(settings, lists, services, window);
  if (n == 27) {
    window.Add("...výstup do dbf teas byl zrušen", LineStyle::Error);
    return;
  }
  SetFileNames(ctx);
  // The invoice files of an earlier run are removed before the first new one is started, so the
  // removal cannot touch this run's files.
  if (code == 51) {
    ctx.period_end_date = Two(DaysInMonth(s.year, s.month)) + "." + Two(s.month) + "." + Z(s.year, 4);
    RemoveEarlierInvoiceFiles(s.accounting_dir);
    StartInvoiceFile(ctx);
    // The due date lies in the month after the accounted one, and December moves on to January of
    // the next year: December 2024 with no due day set gives 22.01.2025.
    const int next_month = s.month == 12 ? 1 : s.month + 1;
    const int next_year = s.month == 12 ? s.year + 1 : s.year;
    ctx.due_date_text = Two(s.due_day == 0 ? 22 : s.due_day) + "." + Two(next_month) + "." + Z(next_year, 4);
  }
  // Code 65 carries today's date as a day number, codes 70-79 the last day of the accounted month
  // as text.
  if (In(code, 60, 69) && code == 65) {
    ctx.export_date_text = R(DaysSince18991230(s.today_year, s.today_month, s.today_day), 10);
  } else if (In(code, 70, 79)) {
    ctx.export_date_text = Two(DaysInMonth(s.year, s.month)) + "." + D(s.month) + "." + Z(s.year, 4);
  }
  ctx.line_number = 0;
  ctx.block_number = 1;
  ctx.block_debit_total = ctx.block_credit_total = 0;
  // The user is asked before the first pass, so the due date is in the context when the postings
  // are written.
  if (n == 14 || n == 63 || n == 64 || n == 74) AskDueDate(ctx);
  if (n == 31) {
    ctx.document_designation = Z(s.year, 4) + Two(s.month) + Two(s.day_parameter);
    ctx.main_lines.emplace_back(
        "Sbornik,IdObdobi,IdObdobi_DatumOd,IdObdobi_DatumDo,Strana,CisloUcet,Castka,CisloDokladu,CisloRadku,"
        "DatumPripad,Utvar,Popis,CisloNakladovyOkruh");
  } else if (n == 34) {
    ctx.document_designation = D(s.day_parameter) + "." + D(s.month) + "." + D(s.year);
  }
  window.Add("...tvorba výstupního souboru pro účetnictví", LineStyle::Info);

  // A list that was not read becomes a null pointer, which WritePostingList skips; otherwise the
  // pointer refers into `lists` and nothing is copied.
  const auto list = [](const std::optional<std::vector<payrolldata::TWVetaUcSes>>& l) {
    return l ? &*l : nullptr;
  };
  if (WritesProductionPostings(n)) WritePostingList(1, list(lists.production), ctx);
  // Format 40 takes the adjusted wage items in place of the plain ones, not in addition to them.
  WritePostingList(2, n == 40 ? list(lists.adjusted_wage_items) : list(lists.wage_items), ctx);
  if (n != 51) WritePostingList(3, list(lists.deductions), ctx);
  // Format 51 writes the deductions as invoice records, closing the last
  // file with its balancing record; without deductions the wage part closes it.
  if (n == 51 && !WriteDeductionInvoiceLines(ctx)) {
    Posting none;
    WriteInvoicePostingLines(9, none, ctx);
  }

  // These formats close with a block trailer after the last posting. The line number is set first
  // because WriteBlockTrailer takes its state from the context.
  if (n == 30 || n == 33 || n == 36 || n == 37 || n == 39) {
    ctx.line_number = 999;
    WriteBlockTrailer(ctx);
  }

  const std::string control = s.accounting_dir + kControlFileName;
  // Removed before the test for lines, so a run without control lines leaves no control file of an
  // earlier month.
  RemoveFile(control);
  if (!ctx.control_lines.empty()) {
    SaveAccountingTextFile(&ctx.control_lines, control, n, window);
    std::vector<std::string> windows = ctx.control_lines;
    // The conversion works on a copy and comes before the heading is inserted: W1250 delivers the
    // heading in Windows-1250 already, and a second conversion would garble its letters.
    ConvertStringListCodePage(windows, kWindows1250, kPcLatin2);
    windows.insert(windows.begin(), W1250("Učet  ;ZuSk;Vykon   ;NakStr;OsUcet;Fakthod ;KcMD      ;KcD       ;"
                                          "Kalk. jedn;Km.Str;Doklad      ;Název položky                 "));
    SaveAccountingTextFile(&windows, s.accounting_dir + kWindowsControlFileName, n, window);
  }

  if (n == 56) WriteBankPaymentList(ctx);

  // The lines the main file holds when this run wrote it: the listing of
  // the formats that copy the main file takes them instead of reading the
  // file back.
  const std::vector<std::string>* main_written = nullptr;
  if (!ctx.main_lines.empty()) {
    RemoveFile(ctx.main_file);
    // Adds the lines of the last invoice file to those collected before, from which the listing of
    // format 51 is made.
    if (ctx.invoice_lines)
      ctx.invoice_lines->insert(ctx.invoice_lines->end(), ctx.main_lines.begin(), ctx.main_lines.end());
    // Closes the XML root element once no more items can follow. Code 255 also arrives as format
    // 55, but its file gets no such line.
    if (n == 55 && code != 255) ctx.main_lines.emplace_back("</dat:dataPack>");
    if (SaveAccountingTextFile(&ctx.main_lines, ctx.main_file, n, window)) main_written = &ctx.main_lines;
  }
  // These lines go to the same path as the main lines and replace them if both were gathered. They
  // are converted in place, so the listing made from main_written gets the Windows-1250 text.
  if (!ctx.dos_lines.empty()) {
    RemoveFile(ctx.main_file);
    ConvertStringListCodePage(ctx.dos_lines, kKamenicky, kWindows1250);
    main_written = SaveAccountingTextFile(&ctx.dos_lines, ctx.main_file, n, window) ? &ctx.dos_lines : nullptr;
  }
  if (!ctx.second_lines.empty() && !ctx.second_file.empty()) {
    RemoveFile(ctx.second_file);
    // The XML document sits in the second entry, hence the size test. Its total is known only
    // after the last posting, so a mark holds its place until now; the closing part is appended
    // first, so that a mark in it is replaced too.
    if ((n == 86 || n == 88) && ctx.second_lines.size() > 1 && ctx.money_xml) {
      std::string& doc = ctx.second_lines[1];
      doc += ctx.money_xml->Finish();
      doc = ReplacedCaseInsensitive(doc, kMoneyTotalMark, D(ctx.xml_total));
    }
    if (SaveAccountingTextFile(&ctx.second_lines, ctx.second_file, n, window))
      window.Add("...vytvořen výstupní soubor " + ctx.second_file, LineStyle::Info);
  }
  if (ctx.spreadsheet_on && ctx.spreadsheet_started) ctx.spreadsheet.finish();
  if (!ctx.third_lines.empty() && !ctx.third_file.empty()) {
    RemoveFile(ctx.third_file);
    SaveAccountingTextFile(&ctx.third_lines, ctx.third_file, n, window);
  }
  // Record formats write this file even when no posting produced a record.
  if (ctx.record_file_open) {
    if (!::platform::write_file_atomically(ctx.record_file_name, ctx.record_file))
      window.Add("Chyba přístupu k souboru " + ctx.record_file_name, LineStyle::Error);
  }

  const std::string listing_path = s.report_dir + kListingFileName;
  if (In(n, 10, 19) || n == 38 || n == 39 || n == 80 || n == 86 || n == 88 || n == 89) {
    RemoveFile(listing_path);
    std::vector<std::string> listing = RecordListing(ctx.record_file);
    ConvertStringListCodePage(listing, kKamenicky, kWindows1250);
    SaveAccountingTextFile(&listing, listing_path, n, window);
  } else if (n == 51) {
    // The old listing goes first, so a run without invoice lines does not leave that of an earlier
    // one.
    RemoveFile(listing_path);
    if (ctx.invoice_lines && !ctx.invoice_lines->empty()) {
      std::vector<std::string> listing = *ctx.invoice_lines;
      ConvertStringListCodePage(listing, kKamenicky, kWindows1250);
      SaveAccountingTextFile(&listing, listing_path, n, window);
    }
  } else if (In(n, 20, 25) || In(n, 27, 37) || In(n, 40, 50) || In(n, 52, 79)) {
    // The lines just saved serve as the listing. Without them the main file is read from disk, and
    // ReadLines throws AccountingIoError if it cannot be opened.
    if (main_written != nullptr) {
      SaveAccountingTextFile(main_written, listing_path, n, window);
    } else {
      std::vector<std::string> copy = ReadLines(ctx.main_file);
      SaveAccountingTextFile(&copy, listing_path, n, window);
    }
  }

  // Messages gathered during the run come last, so they stand together below the lines about the
  // files.
  for (const std::string& line : ctx.message_lines) window.Add(line, LineStyle::Error);
}

}  // namespace pel::accounting::outputs
