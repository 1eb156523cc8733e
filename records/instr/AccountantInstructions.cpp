/*
 * Reads the period's file of instructions for the payroll accountant and turns it into a paged
 * text report, optionally also into error log entries. The list's Load unscrambles fixed-size
 * records, joins neighbouring ones with the same personal number into one employee, and sorts the
 * result. PrintProtocol passes the employees to a writer that builds the whole report in memory,
 * then stores it scrambled line by line. BuildInstructions runs that and returns the number of
 * employees. The report date is shared by the whole process.
 */
#include "records/instr/AccountantInstructions.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/archive/stored_text_scrambler.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/cp_text.h"
#include "platform/files/shared_file.h"
#include "platform/state/process_state.h"

namespace pel::records {

namespace {

// Date printed in page headers; while it is empty, today's date is used.
std::string g_report_date;

constexpr int kPageLines = 76;

// A stored text of the file (already unscrambled, Kamenický) in memory.
std::string stored_text_instr(std::string bytes) {
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  // Stripping the padding first makes an all-blank field come back empty, which Load relies on to
  // skip unused texts.
  return KamenickyToUtf8(bytes);
}

// The record's texts through `f` (scrambling or unscrambling them).
void map_texts(TInstrRecord& r, std::string (*f)(std::string_view)) {
  r.set(instr::JMENOIDX, f(r.text(instr::JMENOIDX)));
  r.set(instr::POPIS, f(r.text(instr::POPIS)));
  for (int i = 1; i <= 4; ++i) {
    r.set(instr::DETAIL_TEXT, i, f(r.text(instr::DETAIL_TEXT, i)));
    r.set(instr::DETAIL_VALUE, i, f(r.text(instr::DETAIL_VALUE, i)));
  }
}

// The cast is unchecked, so it may be used only on items of a list that holds Type_InstrZam_obj.
Type_InstrZam_obj* zam(core::TObject* o) { return static_cast<Type_InstrZam_obj*>(o); }

// Names are later compared byte by byte in UTF-8, so an accented initial such as Č sorts after Z.
std::string name_key(const Type_InstrZam_obj* z) { return core::PadRightToWidth(" ", z->Name(), 28); }
// Left padding makes text order agree with numeric order: 12 becomes four spaces and "12", which
// sorts before three spaces and "100". This holds for non-negative numbers of up to six digits.
std::string number_key(std::int32_t n) { return core::PadLeftToWidth(" ", std::to_string(n), 6); }

int compare_text(const std::string& a, const std::string& b) { return a < b ? -1 : a > b ? 1 : 0; }

std::string today_text() {
  const core::TYPDATUM d = core::TodayDate();
  return core::DateToTextMask(d, "DD.MM.RRRR", true);
}

}  // namespace

// Without a company period the result is a value-initialized struct, so callers need no null
// check. Both report settings are read for report 7.
TInstrCompanyInfo InstrCompanyInfo() {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  if (period == nullptr) return {};
  return TInstrCompanyInfo{period->CompanyName(),        period->PlantName(),
                           period->PlantNumber(),        period->PeriodText(),
                           period->ReportFormatNewPage(7), period->ReportFormatSortNumber(7)};
}

void SetInstrReportDate(std::string date_text) { g_report_date = std::move(date_text); }

// ---- stream ------------------------------------------------------------------------

TInstrZamStream::TInstrZamStream(const std::string& path, int mode)
    : base::TExtFixedFileStream(path, base::TOpenSpec::ForRead(mode), kInstrRecordSize) {}

// Texts are unscrambled in place, so the caller gets plain Kamenický bytes still padded with
// spaces. A stream exception of the caught type is shown here and becomes false; other exceptions
// pass on to Load.
bool TInstrZamStream::ReadRecord(TInstrRecord& record) {
  try {
    if (!ReadCurrentRecord(record.Span())) return false;
  } catch (const base::TVeryCommonFileStreamException& e) {
    e.Show();
    return false;
  }
  map_texts(record, &core::UnscrambleStoredText);
  return true;
}

// ---- objects ---------------------------------------------------------------------------

int Type_InstrZam_obj::LineCount() const {
  // Used to decide on a page break before the employee is printed. Three lines go to the heading,
  // and each instruction takes one line plus one for every two details, rounded up: a single
  // instruction with 3 details gives 3 + 1 + 2 = 6.
  if (instructions_.Count() == 0) return 0;
  int lines = 3;
  for (int i = 0; i < instructions_.Count(); ++i)
    lines += 1 + (static_cast<Type_InstrPopis_obj*>(instructions_.Items(i))->Details().Count() + 1) / 2;
  return lines;
}

// ---- list ----------------------------------------------------------------------------------

TExtObjectListInstrZam::TExtObjectListInstrZam() {
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
    SetFileName(start->GetPeriodDataDir(0) + "MZ_INSTR.DTA");
  InitSortFunctions();
}

TExtObjectListInstrZam::~TExtObjectListInstrZam() { CloseFile(); }

void TExtObjectListInstrZam::InitSortFunctions() {
  // The position in this list is the sort number that Load passes on: 1 personal number, 2 name, 3
  // centre then personal number, 4 centre then name. Slot 0 is an empty comparator, so reordering
  // the entries changes what a configured number means.
  sort_functions_ = {
      core::TItemCompare{},
      [](core::TObject* a, core::TObject* b) {
        const auto x = zam(a)->PersonalNumber();
        const auto y = zam(b)->PersonalNumber();
        return x < y ? -1 : x > y ? 1 : 0;
      },
      [](core::TObject* a, core::TObject* b) { return compare_text(name_key(zam(a)), name_key(zam(b))); },
      [](core::TObject* a, core::TObject* b) {
        return compare_text(number_key(zam(a)->Centre()) + number_key(zam(a)->PersonalNumber()),
                            number_key(zam(b)->Centre()) + number_key(zam(b)->PersonalNumber()));
      },
      [](core::TObject* a, core::TObject* b) {
        return compare_text(number_key(zam(a)->Centre()) + name_key(zam(a)),
                            number_key(zam(b)->Centre()) + name_key(zam(b)));
      },
  };
}

void TExtObjectListInstrZam::OpenForRead() { stream_ = std::make_unique<TInstrZamStream>(GetFileName(), 0); }
void TExtObjectListInstrZam::CloseFile() { stream_.reset(); }

// An employee is a run of neighbouring records with one personal number; if the number returns
// later in the file, a second object is created. Any read failure gives NotLoaded.
core::LoadResult TExtObjectListInstrZam::Load(core::TItemFilter filter) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  try {
    OpenForRead();
    const std::int64_t size = stream_->GetFileSize();
    std::int64_t count = size / kInstrRecordSize;
    // The division drops an incomplete record at the end. A file shorter than one record is still
    // given one read attempt, so it is not mistaken for an empty file.
    if (size > 0 && count == 0) count = 1;
    Type_InstrZam_obj* current = nullptr;
    bool skipping = false;
    std::int32_t previous = 0;
    for (std::int64_t n = 0; n < count; ++n) {
      TInstrRecord rec;
      if (!stream_->ReadRecord(rec)) {
        CloseFile();
        return core::LoadResult::NotLoaded;
      }
      const std::int32_t oscis = rec.i32(instr::OSCIS);
      const std::uint8_t type = rec.u8(instr::TYPINSTR);
      // The test for the first record is needed because previous starts at 0: a first record with
      // personal number 0 would otherwise reach the code below with current still null.
      if (n == 0 || oscis != previous) {
        auto obj = std::make_unique<Type_InstrZam_obj>(rec.i32(instr::UTVAR), oscis,
                                                       stored_text_instr(rec.text(instr::JMENOIDX)), type);
        // Set before the filter runs, so that the remaining records of a rejected employee are
        // recognised as his and skipped.
        previous = oscis;
        // The filter sees the employee before any instruction is attached, so it can judge only by
        // centre, number, name and the first record's type.
        if (filter && !filter(obj.get(), Count())) {
          current = nullptr;
          skipping = true;
          continue;
        }
        skipping = false;
        // The plain pointer is taken before ownership moves to the list, and later records of the
        // run are attached through it.
        current = obj.get();
        Add(std::move(obj));
      } else if (skipping) {
        continue;
      } else if (type_filter_ != 0 && type == type_filter_) {
        // One record of the wanted type is enough to mark the whole employee. With filter 2 and
        // records of types 1 and 2, the employee ends as type 2 and keeps both instructions.
        current->SetInstructionType(type_filter_);
      }
      const std::string text = stored_text_instr(rec.text(instr::POPIS));
      // A record without a description adds no instruction, and its details are dropped with it;
      // the employee stays in the list.
      if (text.empty()) continue;
      auto popis = std::make_unique<Type_InstrPopis_obj>(text);
      for (int i = 1; i <= 4; ++i) {
        std::string dt = stored_text_instr(rec.text(instr::DETAIL_TEXT, i));
        std::string dk = stored_text_instr(rec.text(instr::DETAIL_VALUE, i));
        // Half-filled pairs are kept and empty ones are left out, so later details move up and
        // their index need not match the slot in the record.
        if (!dt.empty() || !dk.empty())
          popis->Details().Add(std::make_unique<Type_InstrDetail_obj>(std::move(dt), std::move(dk)));
      }
      current->Instructions().Add(std::move(popis));
    }
    // Removal has to wait until all records are read, because a later record can still change an
    // employee's type. Zero means no type filter.
    if (type_filter_ != 0)
      RemoveIf([this](core::TObject* o, int) { return zam(o)->InstructionType() != type_filter_; });
    CloseFile();
  } catch (const std::exception&) {
    CloseFile();
    core::InformOk("Chyba", "Nelze otevřít datový soubor protokolu chyb pro čtení");
    return core::LoadResult::NotLoaded;
  }
  const int sort_number = InstrCompanyInfo().sort_number;
  // Only 1 to 4 have a comparator; with another number the employees stay in file order.
  if (sort_number >= 1 && sort_number <= 4) SortByIndex(sort_number, -1, true);
  return core::LoadResult::Loaded;
}

// ---- texts -------------------------------------------------------------------------------

std::string StripWarningWord(std::string_view text) {
  const std::u32string word = core::utf8_chars("UPOZORNĚNÍ!");
  const std::u32string chars = core::utf8_chars(text);
  std::u32string upper;
  upper.reserve(chars.size());
  for (char32_t c : chars) {
    const std::u32string u = core::utf8_chars(core::utf8_upper(core::utf8_encode(c)));
    // Each character gives exactly one entry, so positions in upper and chars stay the same. A
    // character whose upper case is longer than one character is kept as it is.
    upper.push_back(u.size() == 1 ? u[0] : c);
  }
  std::u32string out;
  for (std::size_t i = 0; i < chars.size();) {
    // Near the end compare sees fewer characters than the word has and cannot match, so no
    // separate length check is needed. Every occurrence is removed, but the spaces around it stay.
    if (upper.compare(i, word.size(), word) == 0) {
      i += word.size();
    } else {
      out.push_back(chars[i++]);
    }
  }
  return core::utf8_encode(out);
}

// The type is a prefix of the file name, so reports of different types do not overwrite each
// other: type 2 gives 2MZ_INSTR.SES, and type 0 gives MZ_INSTR.SES.
std::string InstructionReportPath(int type) {
  const base::TParamSpust_obj& start = base::StartParams();
  return start.GetPeriodSesDir() + (type != 0 ? std::to_string(type) : std::string()) + "MZ_INSTR.SES";
}

// ---- the report --------------------------------------------------------------------------

namespace {

// Collects the report in memory and counts the lines of the current page. PageHeader must come
// before the first Employee, because it starts the count; Employee itself never breaks a page, so
// the caller checks the room first.
class ReportWriter {
 public:
  ReportWriter(const TInstrCompanyInfo& info, int type) : info_(info), type_(type) {}

  void Line(const std::string& text) { out_ += text + "\r\n"; }
  void Text(const std::string& text) { out_ += text; }

  void PageHeader(bool form_feed, const Type_InstrZam_obj* current) {
    if (form_feed) Text("\f");
    ++page_;
    const std::string today = g_report_date.empty() ? today_text() : g_report_date;
    Line("  " + core::PadRightToWidth(" ", info_.company_name, 80) + today);
    const std::string page = "LIST: " + core::PadLeftToWidth(" ", std::to_string(page_), 4);
    if (info_.plant_number == 0 && core::TrimSpaces(info_.plant_name).empty()) {
      // The five spaces replace the margin, the two-character plant number and the space after it,
      // which keeps the page number in the same column as in the other branch.
      Line("     " + core::PadRightToWidth(" ", info_.plant_name, 77) + page);
    } else {
      Line("  " + core::PadRightToWidth(" ", std::to_string(info_.plant_number), 2) + " " +
           core::PadRightToWidth(" ", info_.plant_name, 77) + page);
    }
    std::string suffix;
    std::string indent(14, ' ');
    std::string second(12, ' ');
    std::string more;
    if (type_ == 1 || type_ == 2 || type_ == 20) {
      suffix = type_ == 1 ? " (jen základní)" : type_ == 2 ? " ( jen výroba )" : " (jen končící příští měsíc)";
      indent.assign(7, ' ');
      second.assign(9, ' ');
      more.assign(15, '=');
    }
    const std::string title = "INSTRUKCE PRO MZDOVOU ÚČTÁRNU ZA OBDOBÍ " + info_.period_text;
    if (info_.option7_flag && current != nullptr) {
      Line(indent + title + ", ÚTVAR: " + core::PadLeftToWidth(" ", std::to_string(current->Centre()), 6) + suffix);
      Line(indent + std::string(63, '=') + more);
    } else {
      Line(indent + second + title + suffix);
      Line(indent + second + std::string(47, '=') + more);
    }
    lines_ = 5;
  }

  void Employee(const Type_InstrZam_obj& z) {
    Line("");
    const std::string pn = core::PadLeftToWidth(" ", std::to_string(z.PersonalNumber()), 6);
    const std::string name = core::PadRightToWidth(" ", z.Name(), 28);
    // With this flag the centre stands in the page title, so it is left out here; PrintProtocol
    // then starts a new page whenever the centre changes.
    if (info_.option7_flag) {
      Line("  Osobní číslo: " + pn + "     Jméno: " + name);
    } else {
      Line("  Útvar: " + core::PadLeftToWidth(" ", std::to_string(z.Centre()), 6) + "     Osobní číslo: " + pn +
           "     Jméno: " + name);
    }
    Line("  " + std::string(90, '-'));
    lines_ += 3;
    const int count = z.Instructions().Count();
    for (int i = 0; i < count; ++i) {
      const auto* p = static_cast<const Type_InstrPopis_obj*>(z.Instructions().Items(i));
      const int details = p->Details().Count();
      const std::string text = "  " + core::TrimRepeated(" ", p->Text(), false, true);
      // A last instruction without details gets no line end here, because the empty DetailLine
      // below supplies it. Earlier ones without details are followed by a blank line instead.
      if (i == count - 1 && details == 0) {
        Text(text);
      } else {
        Line(text);
      }
      ++lines_;
      std::string cells;
      int in_line = 0;
      for (int d = 0; d < details; ++d) {
        const auto* det = static_cast<const Type_InstrDetail_obj*>(p->Details().Items(d));
        if (in_line == 1) cells += std::string(9, ' ');
        // A cell is 30 + 1 + 9 = 40 characters. Two cells with the gap of 9 and the margin of 3
        // reach column 92, where the dashed rule also ends.
        cells += core::PadRightToWidth(" ", det->DetailText(), 30) + " " +
                 core::PadLeftToWidth(" ", det->DetailValue(), 9);
        if (++in_line == 2) {
          DetailLine(cells);
          cells.clear();
          in_line = 0;
        }
      }
      // Writes the last cell of an odd number of details, or the empty line for an instruction
      // that has none.
      if (in_line != 0 || details == 0) DetailLine(cells);
    }
  }

  void Footer() {
    // Six lines are reserved for the closing text: at 70 lines it still fits, at 71 it moves to a
    // new page. That page belongs to no employee, so its title names no centre.
    if (lines_ + 6 > kPageLines) PageHeader(true, nullptr);
    Line("");
    Line("                                  !!! POZOR !!!");
    Line("                   Zkontrolujte, zda některý ze zaměstnanců není");
    Line("                       v Insolvenčním rejstříku nabídkou 8.2");
    Line("  ");
    Line("                             <<<  KONEC SESTAVY  >>>");
    Text("\f");
  }

  [[nodiscard]] int lines() const { return lines_; }
  [[nodiscard]] const std::string& text() const { return out_; }

 private:
  void DetailLine(const std::string& cells) {
    Line("   " + core::TrimRepeated(" ", cells, false, true));
    ++lines_;
  }

  // Held by reference, so the company info must outlive the writer.
  const TInstrCompanyInfo& info_;
  int type_;
  int page_ = 0;
  int lines_ = 0;
  std::string out_;
};

// The stored form of the report: Windows-1250, every line scrambled.
std::string stored_report(const std::string& utf8) {
  // The conversion comes before scrambling, so the scrambler works on single-byte text.
  const std::string bytes = Utf8ToCp1250(utf8);
  std::string out;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t at = bytes.find("\r\n", from);
    const std::size_t end = at == std::string::npos ? bytes.size() : at;
    // Line ends stay unscrambled, so the file can still be split into lines. A last piece without
    // a line end, such as the closing form feed, gets one too.
    out += core::ScrambleStoredText(std::string_view(bytes).substr(from, end - from)) + "\r\n";
    from = at == std::string::npos ? bytes.size() : at + 2;
  }
  return out;
}

std::string error_log_message(const Type_InstrPopis_obj& p) {
  std::string message = "*" + core::utf8_substr(StripWarningWord(p.Text()), 0, 250);
  if (p.Details().Count() > 0) {
    std::string details;
    for (int d = 0; d < p.Details().Count(); ++d) {
      const auto* det = static_cast<const Type_InstrDetail_obj*>(p.Details().Items(d));
      if (d > 0) details += " ";
      details += det->DetailText() + " " + det->DetailValue();
    }
    message += " [" + details + "]";
  }
  // The second cut covers the star and the details as well, so a long text pushes details out: a
  // text of 250 characters leaves the star and its first 249.
  return core::utf8_substr(message, 0, 250);
}

}  // namespace

// Returns the number of entries added to the error log, which is 0 when no log is passed or the
// list cannot be loaded, and -1 when the report file cannot be created.
int PrintProtocol(int type, std::vector<TInstrErrorLogEntry>* error_log) {
  const std::string path = InstructionReportPath(type);
  (void)platform::create_data_folders(std::filesystem::path(path).parent_path().string());
  std::error_code ec;
  std::unique_ptr<base::TCommonFileStream> file;
  try {
    file = base::TCommonFileStream::CreateNew(path, 1);
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nelze založit soubor protokolu chyb");
    return -1;
  }
  const TInstrCompanyInfo info = InstrCompanyInfo();

  TExtObjectListInstrZam list;
  list.SetTypeFilter(static_cast<std::uint8_t>(type));
  if (list.Load({}) != core::LoadResult::Loaded) {
    core::InformOk("Chyba", "Došlo k chybě při čtení datového soubor protokolu chyb");
    return 0;
  }

  int added = 0;
  ReportWriter report(info, type);
  std::int32_t previous_centre = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const Type_InstrZam_obj& z = *zam(list.Items(i));
    if (error_log != nullptr) {
      for (int k = 0; k < z.Instructions().Count(); ++k) {
        const auto& p = *static_cast<const Type_InstrPopis_obj*>(z.Instructions().Items(k));
        // An instruction that consists only of the warning word has nothing left to report and
        // gets no log entry.
        if (core::utf8_substr(StripWarningWord(p.Text()), 0, 250).empty()) continue;
        error_log->push_back({.centre = z.Centre(),
                              .personal_number = z.PersonalNumber(),
                              .item_name = core::utf8_substr(z.Name(), 0, 28),
                              .severity = 2,
                              .message = error_log_message(p),
                              .code = 0,
                              .flag = z.InstructionType()});
        ++added;
      }
    }
    if (previous_centre == 0) {
      report.PageHeader(false, &z);
    } else if (z.LineCount() + report.lines() > kPageLines) {
      // Keeps an employee on one page: with 60 lines used and 17 needed, 77 exceeds 76. An
      // employee longer than a page still runs over, since the check is made only between
      // employees.
      report.PageHeader(true, &z);
    } else if (info.option7_flag && z.Centre() != previous_centre) {
      report.PageHeader(true, &z);
    }
    previous_centre = z.Centre();
    report.Employee(z);
  }
  // An empty list still gives a report with a header and the closing text.
  if (list.Count() == 0) report.PageHeader(false, nullptr);
  report.Footer();

  // Only the scrambled form ever reaches the disk.
  const std::string stored = stored_report(report.text());
  try {
    file->WriteText(stored);
    // A refused commit is turned into an exception so that it takes the same clean-up path as a
    // failed write.
    if (!file->CommitRewrite()) throw std::runtime_error("rewrite");
    file.reset();
  } catch (const std::exception&) {
    // The stream is closed first because Windows may refuse to delete a file that is still open.
    // The error code overload keeps a failed removal from throwing out of the handler.
    file.reset();
    std::filesystem::remove(path, ec);
    core::InformOk("Chyba", "Došlo k chybě při zašifrování sestavy instrukcí (tato nebude k dispozici)");
  }
  return added;
}

// Returns the number of employees of this type, not of log entries, by loading the list a second
// time after printing. The result of PrintProtocol is ignored, so a failed print can still give a
// count. An exception gives -1.
int BuildInstructions(int type, std::vector<TInstrErrorLogEntry>* error_log) {
  try {
    TExtObjectListInstrZam counter;
    counter.SetTypeFilter(static_cast<std::uint8_t>(type));
    (void)PrintProtocol(type, error_log);
    if (counter.Load({}) != core::LoadResult::Loaded) return 0;
    return counter.Count();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nezdařilo se vytvoření instrukcí pro mzdovou účetní");
    return -1;
  }
}

void AnonymizeInstructionRecord(TVETAMZINSTR& record) {
  TInstrRecord r{platform::ForOverwrite{}};
  r.Bytes() = record;
  // The replacement is stored scrambled, because ReadRecord unscrambles this field on every read.
  // The other fields, including the personal number, keep their bytes.
  r.set(instr::JMENOIDX, core::ScrambleStoredText("Osoba XYZ"));
  record = r.Bytes();
}

}  // namespace pel::records

namespace pel::records {
namespace {
// Registers how to clear the report date and how to check that it is clear, so it can be reset
// along with other process-wide state. The constant exists only to run the registration during
// static initialisation.
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the instructions report date", [] { g_report_date.clear(); }, [] { return g_report_date.empty(); });
}  // namespace
}  // namespace pel::records
