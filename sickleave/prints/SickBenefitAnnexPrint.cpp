/*
 * Prints the annex to a sickness benefit claim as two pages of data laid over pictures of the
 * form. Two tables of boxes tie each place on a page to a column number; from them RunPage
 * declares the job's columns and the layout places its elements, while ComputedValue turns a
 * column number into the text for one case. The page, the cases and both jobs are held in one
 * state of the application context, which the jobs' callbacks read. Page 1 must run first and stay
 * alive until page 2 has run, because page 2 interleaves the output of page 1 with its own.
 */
#include "sickleave/prints/SickBenefitAnnexPrint.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/state/process_state.h"
#include "printtemplates/PtsSestava.h"
#include "records/builtin/registration_code_tables.h"
#include "reportengine/output/SestVystup.h"
#include "sickleave/records/DecisionNumbers.h"

namespace pel::sickleave::prints {

// A named namespace: the attachment print of the same folder has helpers
// of the same names, and the folder builds as one unit.
namespace annexprint {

// One state serves both pages, so starting a page also changes what the other page's callbacks
// would read.
struct TAnnexState {
  // The page being built, 1 or 2; the layout builder and the page 2 merge take it from here, as
  // neither gets it as an argument.
  int page = 1;
  AnnexCases view;
  // Index 0 holds page 1 and index 1 page 2.
  std::unique_ptr<TPrNeKovraSes> jobs[2];
  // What page 1's Execute returned, borrowed and not freed here. It is set to null whenever the
  // job of page 1 is replaced or freed, so that no stale pointer reaches the merge.
  reportengine::TSestVystup* output1 = nullptr;
};

TAnnexState& AnnexState() {
  struct TState : TAnnexState {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The constant exists for its initializer, which registers at program start how to free the jobs
// and how to tell that both are gone. The state itself is not touched until one of the two
// functions is called.
[[maybe_unused]] const bool kAnnexRegistered = platform::register_process_state(
    "the benefit-claim annex print jobs", [] { FreeSickBenefitAnnex(); },
    [] { return !AnnexState().jobs[0] && !AnnexState().jobs[1]; });

// One element over the form's picture: its name, column, place, font size
// and alignment flags.
struct Box {
  // For a data box the element's name in the template; for a parameter box the parameter's number
  // as digits, which the layout converts back.
  std::string name;
  // Either an item code of the case, such as 11506, or a number from 65000 up that ComputedValue
  // works out; kParameter marks a report parameter.
  int column;
  int left, top, width, height;
  int size;
  int flags;
};

// Boxes with this column are filled by SetParameter and must not be declared as data columns.
constexpr int kParameter = 0;
// The columns declared with kind 3 (amounts).
bool IsAmountColumn(int c) { return c == 65004 || c == 65025 || (c >= 65113 && c <= 65124); }

// Built once, on first use, as the twelve month rows are computed. The boxes "0" to "3" belong to
// the parameters RunPage sets for page 1, so both must change together.
const std::vector<Box>& Page1Boxes() {
  static const std::vector<Box> boxes = [] {
    std::vector<Box> b = {
        {"PracNeschopnost", 65067, 41, 154, 13, 23, 11, 4},
        {"PNcislo", 65006, 156, 154, 245, 23, 11, 4},
        {"OCR", 65068, 412, 140, 13, 23, 11, 4},
        {"OCRcislo", 65007, 569, 140, 227, 23, 11, 4},
        {"PenezPomMat", 65069, 41, 178, 13, 23, 11, 4},
        {"DlouhoOsetruj", 65075, 412, 179, 13, 23, 11, 4},
        {"DOcislo", 65076, 569, 179, 227, 23, 11, 4},
        {"Otcovska", 65072, 41, 204, 13, 23, 11, 4},
        {"VyrovPrispTehMat", 65070, 412, 219, 13, 23, 11, 4},
        {"ZahranicniNeSlovak", 65071, 528, 246, 13, 23, 11, 4},
        {"3", kParameter, 41, 246, 360, 22, 11, 1},
        {"0", kParameter, 57, 315, 433, 22, 11, 1},
        {"1", kParameter, 494, 315, 137, 22, 11, 4},
        {"2", kParameter, 636, 315, 137, 22, 11, 4},
        {"Prijmeni", 11506, 57, 378, 279, 22, 11, 1},
        {"Krestni", 11505, 340, 378, 291, 22, 11, 1},
        {"_RC", 11508, 636, 378, 137, 22, 11, 4},
        {"_Nastup", 11588, 176, 416, 119, 22, 11, 4},
        {"_Vystup", 65000, 340, 416, 119, 22, 11, 4},
        {"DruhCin", 65008, 494, 418, 279, 22, 9, 1},
        {"_ROOd", 65002, 176, 484, 119, 21, 11, 4},
        {"_RODo", 65003, 340, 484, 119, 21, 11, 4},
    };
    // Month m takes four columns in one row: for m = 3 these are 65103, 65139, 65115 and 65127 at
    // top 549 + 23 * 2 = 595. MonthTableValue undoes the same offsets. The twelfth row is at 802,
    // just above the totals at 826.
    for (int m = 1; m <= 12; ++m) {
      const int top = 549 + 23 * (m - 1);
      const std::string n = std::to_string(m);
      b.push_back({"_Mes" + n, 65100 + m, 56, top, 121, 21, 11, 4});
      b.push_back({"_Rok" + n, 65136 + m, 176, top, 121, 21, 11, 4});
      b.push_back({"_ZP" + n, 65112 + m, 296, top, 171, 21, 11, 2});
      b.push_back({"_VD" + n, 65124 + m, 534, top, 137, 21, 11, 2});
    }
    const std::vector<Box> rest = {
        {"VymZaklNPCelk", 65004, 296, 826, 171, 21, 12, 2},
        {"VyloucDnyCelk", 65005, 534, 826, 137, 21, 12, 2},
        {"PravdepodPrijem", 65025, 296, 849, 171, 21, 12, 2},
        {"ZamPracoval", 65009, 133, 908, 104, 22, 11, 4},
        {"ZamPracAno", 65049, 664, 885, 13, 23, 11, 4},
        {"ZamPracNe", 65050, 726, 885, 13, 23, 11, 4},
        {"DelkaSm", 65010, 534, 931, 233, 22, 11, 4},
        {"PrijemMR", 65011, 102, 991, 171, 22, 11, 4},
    };
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  }();
  return boxes;
}

// Most boxes 13 wide come as neighbouring yes and no marks, each with its own column; the table of
// pairs in ComputedValue must know both.
const std::vector<Box>& Page2Boxes() {
  static const std::vector<Box> boxes = {
      {"ZamPobira", 65051, 147, 63, 13, 22, 11, 4},
      {"ZamNepobira", 65052, 210, 63, 13, 22, 11, 4},
      {"Duchodce", 65012, 442, 63, 333, 22, 11, 4},
      {"ZamJe", 65053, 147, 88, 13, 22, 11, 4},
      {"ZamNeni", 65054, 209, 88, 13, 22, 11, 4},
      {"ZamSpada", 65055, 454, 88, 13, 22, 11, 4},
      {"ZamNespada", 65056, 526, 88, 13, 22, 11, 4},
      {"ZamE_Ma", 65057, 296, 116, 13, 22, 11, 4},
      {"ZamE_Nema", 65058, 344, 116, 13, 22, 11, 4},
      {"ZamF_Ma", 65073, 603, 150, 13, 22, 11, 4},
      {"ZamF_Nema", 65074, 654, 150, 13, 22, 11, 4},
      {"PracVolnoOd", 65016, 409, 173, 138, 21, 11, 4},
      {"PracVolnoDo", 65017, 577, 173, 138, 21, 11, 4},
      {"PojNastupuje", 65059, 132, 197, 13, 22, 11, 4},
      {"PojNenastupuje", 65060, 231, 197, 13, 22, 11, 4},
      {"DiteNar", 65018, 100, 220, 139, 22, 11, 4},
      {"PojByla", 65061, 272, 247, 13, 22, 11, 4},
      {"PojNebyla", 65062, 323, 247, 13, 22, 11, 4},
      {"PrevodJinaPraceDne", 65019, 460, 247, 139, 22, 11, 4},
      {"ExeJe", 65063, 166, 273, 13, 22, 11, 4},
      {"ExeNeni", 65064, 206, 273, 13, 22, 11, 4},
      {"InsolvJe", 65065, 615, 273, 13, 22, 11, 4},
      {"InsolvNeni", 65066, 655, 273, 13, 22, 11, 4},
      {"VyplCZ", 65077, 74, 314, 13, 22, 11, 4},
      {"VyplHot", 65078, 74, 569, 13, 22, 11, 4},
      {"VyplPostP", 65088, 74, 506, 13, 22, 11, 4},
      {"VyplCZ_Predc", 65079, 98, 350, 114, 21, 11, 1},
      {"VyplCZ_CisUctu", 65080, 218, 350, 216, 21, 11, 1},
      {"VyplCZ_SmKod", 65081, 442, 350, 118, 21, 11, 1},
      {"VyplCZ_SpecSymb", 65082, 567, 350, 208, 21, 11, 1},
      {"VyplPP_Ulice", 65084, 96, 544, 196, 21, 11, 1},
      {"VyplPP_Cislo", 65085, 297, 544, 63, 21, 11, 1},
      {"VyplPP_Obec", 65086, 364, 544, 349, 21, 11, 1},
      {"VyplPP_Psc", 65087, 720, 544, 56, 21, 11, 1},
      {"DalsiSdeleni", 65022, 75, 608, 699, 52, 11, 17},
      {"KontaktZamJmeno", 65024, 60, 716, 511, 22, 11, 1},
      {"KontaktZamTel", 65023, 575, 716, 200, 22, 11, 1},
      {"KontaktZamEmail", 65026, 60, 753, 511, 22, 11, 1},
      {"V_miste", 11675, 76, 833, 220, 22, 11, 1},
      {"DatumVyst", 11676, 328, 833, 109, 22, 11, 4},
      {"PocPril", 65083, 61, 893, 58, 22, 11, 4},
  };
  return boxes;
}

// Any page but 1 is taken as page 2.
const std::vector<Box>& BoxesOfPage(int page) { return page == 1 ? Page1Boxes() : Page2Boxes(); }

// "AA" and the column number as an unsigned 16-bit value.
std::string ColumnName(int column) { return "AA" + std::to_string(static_cast<std::uint16_t>(column)); }

// An empty path without start parameters; the layout then still places the boxes.
std::string PicturePath(int page) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetSesDpnPpnImagePath(page) : std::string();
}

// A short-lived view that refers to the case without owning it, so it must not outlive the case;
// it is made anew for each value asked.
struct TClaim {
  const sickleave::xml::IFilingCase& c;
  [[nodiscard]] std::string Item(int code) const { return core::TrimSpaces(c.ItemText(code)); }
  [[nodiscard]] double Number(int code) const { return c.ItemValue(code); }
  // The number decides first and the text second, so an item that holds "ANO" with the value 0
  // also counts as set.
  [[nodiscard]] bool Set(int code) const { return c.ItemValue(code) != 0 || IsSetText(Item(code)); }
  // Values come as floating point; rounding before the conversion keeps 1.9999999 from being cut
  // to 1.
  [[nodiscard]] int Kind() const { return static_cast<int>(std::lround(Number(11735))); }
  [[nodiscard]] int Payment() const { return static_cast<int>(std::lround(Number(11656))); }
};

// The unmarked box gets a blank, not an empty text.
const char* Cross(bool on) { return on ? "X" : " "; }

// A date item as "DD.MM.RRRR"; `empty` when it holds no date (year 0).
std::string DotDate(const std::string& text, const char* empty) {
  int d = 0, m = 0, y = 0;
  // Needs three numbers joined by dots: "1.2.2024" gives "01.02.2024", while "00.00.0000" and a
  // text without a date give the caller's `empty`.
  if (std::sscanf(text.c_str(), "%d.%d.%d", &d, &m, &y) != 3 || y == 0) return empty;
  char buf[16];
  // The remainders limit the digits of each part, so that even odd input fits the 16 bytes.
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d % 100, m % 100, y % 10000);
  return buf;
}

// Two decimals right-aligned in 5 places, with the program's decimal
// separator whatever the machine's locale.
std::string Fixed52(double value) {
  // With a decimal comma 7.5 becomes "7,50" and gets one blank in front; 12.25 fills the five
  // places as "12,25". A longer text is left as it is.
  std::string text = core::FormatRealFixed(0, 2, core::DecimalSeparator() == ',', value);
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

std::string PensionText(const TClaim& a) {
  // The kind of pension is printed just when the employee is marked as drawing one; a kind other
  // than the three named leaves the box blank.
  if (!a.Set(11642)) return " ";
  switch (static_cast<int>(std::lround(a.Number(11643)))) {
    case 1: return "starobní důchod";
    case 2: return "invalidní důchod 3. stupně";
    case 8: return "invalidní důchod 1. nebo 2. stupně";
    default: return " ";
  }
}

// Row m of the twelve-month table; empty while a probable income stands.
bool MonthTableValue(const TClaim& a, int column, std::string& text) {
  // The result says whether the column belongs to the table, not whether it has a text. An empty
  // text with true keeps ComputedValue from going on to read the column number as an item code.
  int m = 0, part = 0;
  // Part 0 is the month, 1 the year, 2 and 3 the two value columns. Column 65139 gives m = 3 and
  // part 1, so the year is taken from item 11853.
  if (column >= 65101 && column <= 65112) m = column - 65100, part = 0;
  else if (column >= 65137 && column <= 65148) m = column - 65136, part = 1;
  else if (column >= 65113 && column <= 65124) m = column - 65112, part = 2;
  else if (column >= 65125 && column <= 65136) m = column - 65124, part = 3;
  else return false;
  text.clear();
  // Item 11637 holds the probable income; while it is not 0 the whole table stays empty, as do the
  // totals under it.
  if (a.Number(11637) != 0) return true;
  if (part == 2) {
    text = a.Item(11862 + m);
    return true;
  }
  if (part == 3) {
    text = a.Item(11874 + m);
    return true;
  }
  // One item feeds two boxes: "3/2024" prints as "03" and "2024". Without a slash both stay empty.
  const std::string period = a.Item(11850 + m);  // "MM/RRRR"
  const auto slash = period.find('/');
  if (slash == std::string::npos) return true;
  text = part == 0 ? core::PadLeftToWidth("0", period.substr(0, slash), 2) : period.substr(slash + 1);
  return true;
}

// The order matters: the month table comes first, then the single columns, then the yes/no pairs,
// and what is left is read as an item code.
std::string ComputedValue(const AnnexCases& view, int row, const TClaim& a, int column) {
  std::string text;
  if (MonthTableValue(a, column, text)) return text;
  const int kind = a.Kind();
  // The payment details apply to kind 0 alone, so an account or address stored with another kind
  // of benefit does not reach the paper.
  const bool by_account = kind == 0 && a.Payment() == 1;
  const bool by_post = kind == 0 && a.Payment() == 3;
  switch (column) {
    case 65067: return kind == 0 ? "X" : "";
    case 65068: return kind == 2 ? "X" : "";
    case 65069: return kind == 3 ? "X" : "";
    case 65070: return kind == 4 ? "X" : "";
    case 65072: return kind == 5 ? "X" : "";
    case 65075: return kind == 6 ? "X" : "";
    case 65071: return a.Set(11587) ? "X" : "";
    // Item 11504 is the number of the decision for several kinds; the kind decides which of the
    // boxes 65006, 65007 and 65076 shows it, and the others stay empty.
    case 65006: return kind == 0 ? a.Item(11504) : "";
    case 65007:
      // For kind 2 a number that just holds the place of a missing one is left out.
      return kind == 2 && !sickleave::IsDecisionNumberPlaceholder(a.Item(11504)) ? a.Item(11504) : "";
    case 65076: return kind == 6 ? a.Item(11504) : "";
    case 65000: return a.Item(11589);
    case 65008: {
      // The first character of the item is the activity's code. The dash is printed in any case,
      // so a code without a known name "X" appears as "X-".
      const std::string code = core::utf8_substr(a.Item(11590), 0, 1);
      std::string name;
      if (code.empty() || !records::ActivityTypeText(code, name)) name.clear();
      return code + "-" + name;
    }
    case 65002: return DotDate(a.Item(11850), "");
    case 65003: return DotDate(a.Item(11849), "");
    // The totals and the probable income exclude each other: item 11637 equal to 0 shows 65004 and
    // 65005, any other value shows 65025 instead.
    case 65004: return a.Number(11637) == 0 ? a.Item(11847) : "";
    case 65005: return a.Number(11637) == 0 ? a.Item(11848) : "";
    case 65025: return a.Number(11637) != 0 ? a.Item(11637) : "";
    // The hours are printed just when item 11638 is set, the same item that marks the box 65049;
    // 65050 is marked otherwise.
    case 65009: return a.Set(11638) ? Fixed52(a.Number(11639)) : " ";
    case 65049: return Cross(a.Set(11638));
    case 65050: return Cross(!a.Set(11638));
    case 65010: return a.Set(11638) ? Fixed52(a.Number(11640)) + " h" : "";
    // An amount below 1 counts as not given and leaves the box blank.
    case 65011: return a.Number(11641) >= 1 ? a.Item(11641) : " ";
    case 65012: return PensionText(a);
    case 65016: return DotDate(a.Item(11648), " ");
    case 65017: return DotDate(a.Item(11649), " ");
    // The date depends on the answer in item 11650, so a date left over beside a "no" is not
    // printed.
    case 65018: return a.Set(11650) ? DotDate(a.Item(11651), " ") : " ";
    case 65019: return DotDate(a.Item(11653), "");
    case 65077: return Cross(kind == 0 && a.Payment() == 1);
    case 65078: return Cross(kind == 0 && a.Payment() == 2);
    case 65088: return Cross(kind == 0 && a.Payment() == 3);
    case 65079: return by_account ? a.Item(11657) : "";
    case 65080: return by_account ? a.Item(11658) : "";
    case 65081: return by_account ? a.Item(11659) : "";
    case 65082: return by_account ? a.Item(11660) : "";
    case 65084: return by_post ? a.Item(11665) : "";
    case 65085: return by_post ? params::JoinHouseNumbers(a.Item(11666), a.Item(11667)) : "";
    case 65086: return by_post ? a.Item(11668) : "";
    case 65087: return by_post ? a.Item(11669) : "";
    case 65022: return a.Item(11727);
    case 65024: return a.Item(11670) + " " + a.Item(11671);
    case 65023: return a.Item(11672);
    case 65026: return a.Item(11673);
    case 65083: {
      // Unless the caller counts them, the files the attachment can send.
      const int n =
          view.attachment_count ? view.attachment_count(row) : static_cast<int>(std::lround(a.Number(11831)));
      return n != 0 ? std::to_string(n) : "";
    }
    default: break;
  }
  // The yes/no pairs of page 2.
  struct Pair {
    int yes, no, item;
  };
  // Each row names the yes column, the no column and the item that decides. Exactly one of the two
  // boxes gets the cross, so an item never filled in prints as "no". A new pair needs a row here
  // and both boxes in Page2Boxes.
  static const Pair pairs[] = {{65051, 65052, 11642}, {65053, 65054, 11644}, {65055, 65056, 11645},
                               {65057, 65058, 11646}, {65073, 65074, 11647}, {65059, 65060, 11650},
                               {65061, 65062, 11652}, {65063, 65064, 11654}, {65065, 65066, 11655}};
  for (const Pair& p : pairs) {
    if (column == p.yes) return Cross(a.Set(p.item));
    if (column == p.no) return Cross(!a.Set(p.item));
  }
  // The boxes whose column is itself an item code end here, such as the surname 11506 or the date
  // of issue 11676.
  return a.Item(column);
}

void RunPage(int page, const AnnexCases& view) {
  TAnnexState& st = AnnexState();
  // Page and view go into the state before the job exists, because its builder and callbacks read
  // them from there and not from this call.
  st.page = page;
  st.view = view;
  // The old output came from the job replaced just below, so the pointer must be gone before that
  // job is.
  if (page == 1) st.output1 = nullptr;
  auto& job = st.jobs[page - 1];
  // The second function gets the finished output: for page 2 it merges in the sheets of page 1, so
  // that each case has its two pages together; for page 1 it has nothing to do and reports
  // success.
  job = std::make_unique<TPrNeKovraSes>(BuildSickBenefitAnnexLayout, [](reportengine::TSestVystup& output) {
    const TAnnexState& s = AnnexState();
    return s.page == 2 ? printtemplates::InterleaveReportPages(s.output1, &output) : true;
  });
  // Without cases the job runs over no records.
  job->SetRecordCount(view.cases ? view.cases->CurrentCount() : 0);
  // The source is the column number as text, just as AddNamedColumn gets it below, so converting
  // it back gives the number ComputedValue expects.
  job->ValueCallback = [](int record, const std::string& source, int, std::string& text) {
    text = SickBenefitAnnexColumnValue(AnnexState().view, record, std::atoi(source.c_str()));
  };
  job->BeginProgress(page == 1 ? "Příloha k žádosti o nemocenské strana 1" : "Příloha k žádosti o nemocenské strana 2",
                     60);
  // The name given here must equal the one the layout uses, "AA65006" for column 65006, or the
  // element finds no data.
  for (const Box& box : BoxesOfPage(page))
    if (box.column != kParameter)
      job->AddNamedColumn(ColumnName(box.column), std::to_string(box.column), IsAmountColumn(box.column) ? 3 : 1);
  job->ProgressInitialized();
  job->SetOutputFile(PrintTemplateFolder() + "SES_DpnPPN" + std::to_string(page) + ".pts");
  // The four parameters fill the page 1 boxes named "0" to "3": company name, number padded to 8
  // places, item P088 and office. Page 2 has no parameter boxes.
  if (page == 1) {
    job->SetParameter(0, CompanyName50());
    job->SetParameter(1, ZeroPadded(CompanyText("P002"), 8));
    job->SetParameter(2, CompanyText("P088"));
    job->SetParameter(3, CompanyOfficeLine());
  }
  job->BuildLayout();
  job->PublishColumnNames();
  // The output is kept for the merge that the run of page 2 performs.
  if (page == 1) st.output1 = job->Execute(true);
  else (void)job->Execute(false);
}

}  // namespace annexprint

using namespace annexprint;

void PrintSickBenefitAnnexPage1(QWidget*, const AnnexCases& view) { RunPage(1, view); }
void PrintSickBenefitAnnexPage2(QWidget*, const AnnexCases& view) { RunPage(2, view); }

// Page 2 goes first, since its output was merged with that of page 1. Clearing the view afterwards
// means that a late request for a value finds no cases and gets an empty text.
void FreeSickBenefitAnnex() {
  TAnnexState& st = AnnexState();
  st.jobs[1].reset();
  st.jobs[0].reset();
  st.output1 = nullptr;
  st.view = {};
}

void PrintSickBenefitAnnex(QWidget* owner, const AnnexCases& view) {
  // The guard frees both jobs when the function is left, also by an exception from either page.
  // The functions for a single page leave their job in the state instead.
  struct FreeAtEnd {
    ~FreeAtEnd() { FreeSickBenefitAnnex(); }
  } free_at_end;
  PrintSickBenefitAnnexPage1(owner, view);
  PrintSickBenefitAnnexPage2(owner, view);
}

// Pages count from 1; another number, or a page not run or already freed, gives nullptr. The
// pointer is borrowed and ends with the next run of that page or with FreeSickBenefitAnnex.
TPrNeKovraSes* SickBenefitAnnexJob(int page) {
  return page >= 1 && page <= 2 ? AnnexState().jobs[page - 1].get() : nullptr;
}

std::string SickBenefitAnnexColumnValue(const AnnexCases& view, int row, int column) {
  // No cases or a row outside the list gives an empty text, so the jobs' callbacks need no check
  // of their own.
  if (!view.cases || row < 0 || row >= view.cases->CurrentCount()) return {};
  const TClaim a{view.cases->CaseAt(row)};
  return ComputedValue(view, row, a, column);
}

// Takes the page as an argument and so can build either layout without a job; the form used by the
// jobs takes it from the state.
void BuildSickBenefitAnnexLayoutFor(std::ostream& out, int page) {
  using namespace printtemplates;
  TptsSestava t("Příloha k žádosti o dávky NP");
  t.SetFont("Times New Roman", 9, 0, 0);
  t.SetPageFormat(0, 826, 1160, 0, 0, 0, 0, 1, 0);
  // A missing picture leaves the page without its background; the data
  // still print where the form has its boxes.
  t.SetPageLabel(true, true, true, 0, 0, 826, 1090, PicturePath(page));
  if (page == 2) t.ShiftPageLabel(40);
  for (const Box& box : BoxesOfPage(page)) {
    const auto align = static_cast<TAlignSet>(box.flags);
    // Here the box's name is the parameter's number, so "3" binds the element to parameter 3.
    if (box.column == kParameter) {
      t.PlaceElementAt(2, box.left, box.top, box.width, box.height,
                       TptsText_Parametr::CreateAligned(0, 0, 0, 0, "Times New Roman", box.size,
                                                        std::atoi(box.name.c_str()), align));
    } else {
      t.PlaceElementAt(2, box.left, box.top, box.width, box.height,
                       TptsText_Promenna::CreateAligned(0, 0, 0, 0, "Times New Roman", box.size,
                                                        ColumnName(box.column), box.name, align));
    }
  }
  if (page == 2) {
    // Ask about the stamp only when the company has a picture of it.
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    // The path stays empty without start parameters, so the test below also guarantees that `sp`
    // is not null when the question is asked.
    const std::string known = sp ? sp->GetStampImagePath(0) : std::string();
    if (!known.empty() && std::filesystem::exists(known)) {
      // The answer may differ from the known path, and an empty one leaves the stamp out.
      const std::string stamp = sp->GetStampImagePathAsk();
      if (!stamp.empty())
        t.PlaceElementAt(2, 555, 782, 152, 83, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
  }
  t.SaveToStream(out);
}

// A job's builder gets nothing but the stream, so the page comes from the state, which RunPage
// sets before it creates the job.
void BuildSickBenefitAnnexLayout(std::ostream& out) { BuildSickBenefitAnnexLayoutFor(out, AnnexState().page); }

}  // namespace pel::sickleave::prints
