/*
 * Prints the tax statement as three separate report pages, with the record's values laid over a
 * picture of the form. For a given page, one function turns the record into a list of strings and
 * a layout function names the box for an index in that list, so the two must change together.
 * RunPage loads the record, then prepares and executes a job whose template builder takes no page
 * argument and reads the page from CurrentPage. Job and record stay in a slot of the application
 * context until the page is freed or run again.
 */
#include "filings/tax/forms/TaxStatementPrint.h"

#include <array>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/tax/TaxStatement.h"
#include "filings/tax/TaxPrintParts.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "records/builtin/territorial_code_tables.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ParameterJob.h"
#include "reports/frame/ReportFrame.h"

namespace pel::filings::tax {

namespace {

namespace pt = printtemplates;
namespace f = vd6;

using TVyZDKovraSes = reports::TParameterJob;

struct TPageRun {
  std::unique_ptr<TVyZDKovraSes> job;
  std::unique_ptr<TDanPrijVyuct_obj> statement;
  // True when this page's run had to create the company parameters; FreePage drops them only then,
  // so parameters that were already set stay in place.
  bool own_params = false;
};

// The page the template builder lays out; set before the job is built.
int& CurrentPage() {
  // The local type selects the slot. Runs declares its own TSlot, a different type despite the
  // equal name, so the two states stay apart.
  struct TSlot {
    int value = 1;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

std::array<TPageRun, 3>& Runs() {
  struct TSlot {
    std::array<TPageRun, 3> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The initialiser does the registering at program start. The first function frees the three pages;
// the second answers true once no slot holds a job, and does not look at records or own_params.
[[maybe_unused]] const bool kPagesRegistered = platform::register_process_state(
    "the tax statement's print pages",
    [] {
      FreeTaxStatementPage1();
      FreeTaxStatementPage2();
      FreeTaxStatementPage3();
    },
    [] { return !Runs()[0].job && !Runs()[1].job && !Runs()[2].job; });

std::string Trim(const std::string& s) { return core::TrimSpaces(s); }
std::string Date(const Type_DanPrijVyuct_obj& s, const TTaxField& field) {
  return core::DateToDotTextBlank(s.Date(field));
}
std::string Cross(bool on) { return on ? "X" : ""; }

// House number 12 with orientation number 3 and postcode 110 00 gives "Dlouhá 12/3, 110 00
// Praha". The slash appears only with an orientation number, and the postcode is cut to 6
// characters, which leaves room for its inner space.
std::string StatementAddress(const Type_DanPrijVyuct_obj& s) {
  std::string house = std::to_string(s.Int(f::c_pop));
  const std::string orientation = Trim(s.Text(f::c_orient));
  if (!orientation.empty()) house += "/" + orientation;
  std::string out = Trim(s.Text(f::ulice)) + " " + house;
  const std::string postcode = core::utf8_substr(s.Text(f::psc), 0, 6);
  if (!postcode.empty()) out += ", " + postcode + "  ";
  return out + Trim(s.Text(f::naz_obce));
}

// Indices are the parameter numbers used in Page1Layout. Index 0 stays empty and is not placed; a
// box beyond 44 needs a larger vector too.
std::vector<std::string> Page1(const Type_DanPrijVyuct_obj& s) {
  std::vector<std::string> p(45);
  p[1] = records::TaxOfficeName(s.Int(f::c_ufo_cil));
  p[2] = s.Text(f::dic);
  // B crosses box 3, O box 4, D box 5, and E both 4 and 5. Another code leaves the three empty.
  const std::string kind = s.Text(f::vdadpz_typ);
  p[3] = Cross(kind == "B");
  p[4] = Cross(kind == "O" || kind == "E");
  p[5] = Cross(kind == "D" || kind == "E");
  p[6] = Date(s, f::zdobd_od);
  p[7] = Date(s, f::zdobd_do);
  p[8] = Date(s, f::d_zjist);
  p[9] = s.Text(f::k_rozl);
  p[10] = Date(s, f::d_ins);
  p[11] = s.Text(f::prijmeni);
  p[12] = s.Text(f::jmeno);
  p[13] = s.Text(f::titul);
  const std::string name = s.Text(f::zkrobchjm);
  // The name runs over two rows: 130 characters in box 14, the next 124 in box 15. What lies
  // beyond 254 is not printed.
  p[14] = core::utf8_substr(name, 0, 130);
  p[15] = core::utf8_substr(name, 130, 124);
  p[16] = StatementAddress(s);
  for (int m = 1; m <= 12; ++m) p[16 + m] = std::to_string(s.Employees(m));
  p[29] = TaxAmountText(s.Int(f::uhrnprepl));
  for (int r = 1; r <= 3; ++r) {
    const TTaxRefundRow row = s.RefundRow(r);
    // Four boxes per refund row: row 1 starts at 30, row 2 at 34, and row 3 fills 38 to 41, just
    // before the total in 42.
    const int at = 30 + (r - 1) * 4;
    p[at] = row.Month == 0 ? std::string() : std::to_string(row.Month);
    p[at + 1] = TaxAmountTextBlankZero(row.Refunded);
    p[at + 2] = TaxAmountTextBlankZero(row.Second);
    p[at + 3] = core::DateToDotTextBlank(row.RequestDate);
  }
  p[42] = TaxAmountText(s.Int(f::uhrndopl));
  p[43] = records::TaxWorkplaceName(s.Int(f::c_pracufo));
  p[44] = Date(s, f::d_srazky);
  return p;
}

// The order of appending ties a value to its box: 0 to 11 are the month texts, 12 to 143 the month
// values row by row, 144 to 155 the totals.
std::vector<std::string> Page2(const Type_DanPrijVyuct_obj& s) {
  std::vector<std::string> p;
  p.reserve(156);
  for (int m = 1; m <= 12; ++m) p.push_back(s.MonthText(m));
  for (int m = 1; m <= 12; ++m)
    for (int k = 1; k <= kTaxStatementColumns; ++k) p.push_back(TaxAmountText(s.MonthValue(m, k)));
  p.push_back(TaxAmountText(s.ColumnSum(1)));
  p.push_back(TaxAmountText(s.ColumnSum(2)));
  // Index 146 must exist although it is empty; without it the totals of columns 3 to 11 would
  // print one band too far left.
  p.emplace_back();  // the box under the month texts
  for (int k = 3; k <= kTaxStatementColumns; ++k) p.push_back(TaxAmountText(s.ColumnSum(k)));
  return p;
}

std::vector<std::string> Page3(const Type_DanPrijVyuct_obj& s) {
  std::vector<std::string> p = {
      TaxAmountText(s.ColumnSum(1)),         TaxAmountText(s.ColumnSum(4)),  TaxAmountText(s.Int(f::kc_dpzii03)),
      TaxAmountText(s.ColumnSum(5)),         TaxAmountText(s.Int(f::kc_dpzii04a)),
      TaxAmountText(s.ColumnSum(6)),         TaxAmountText(s.ColumnSum(7)),  TaxAmountText(s.Int(f::kc_dpzii08)),
      TaxAmountText(s.ColumnSum(11)),        TaxAmountText(s.Int(f::kc_dpzii10)),
  };
  // The annex count takes index 10. The signatory boxes follow from 11, and Page3Layout places 11
  // to 18 in the order they are appended.
  p.push_back(std::to_string(s.Int(f::annex_count)));
  AppendTaxSignatoryBoxes(s, f::kIdentity, p);
  return p;
}

// Stem CtsData, number 3 and end Z give CtsData03Z. Anchors are defined and referred to by this
// text, so both sides build it here.
std::string Band(const char* stem, int n, char end) {
  char b[32];
  std::snprintf(b, sizeof b, "%s%02d%c", stem, n, end);
  return b;
}

using Place = std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                                 int, pt::TAlignSet)>;

void Page1Layout(pt::TptsSestava& t, const Place& put) {
  const auto L = reports::pts::kLeft, R = reports::pts::kRight, C = reports::pts::kCentre;
  struct Row {
    const char* name;
    int y;
  };
  const Row rows[] = {{"R1", 77},   {"R21", 125}, {"R2", 171},  {"R3", 267},  {"R4", 303},  {"R41", 331},
                      {"R5", 342},  {"R6", 367},  {"R7", 454},  {"R8", 519},  {"R9", 587},  {"R10", 618},
                      {"R11", 687}, {"R12", 782}, {"R13", 851}, {"R14", 957}, {"R15", 981}, {"R16", 1004},
                      {"R17", 1080}};
  for (const Row& r : rows) {
    // A row is a pair of edges 20 apart: R1Z at 77 and R1K at 97.
    t.AddAnchor(r.y, std::string(r.name) + "Z", nullptr, 2);
    t.AddAnchor(r.y + 20, std::string(r.name) + "K", nullptr, 2);
  }
  // Sloupec1 and the twelve boxes of the employee counts (16..27) are the
  // form's; the others fit the boxes of the rest of the page.
  const std::pair<int, int> columns[] = {
      {1, 106},  {2, 560},  {3, 590},  {4, 180},  {5, 330},  {6, 470},  {7, 620},  {8, 106},  {9, 260},
      {10, 330}, {11, 480}, {12, 560}, {13, 720}, {14, 430}, {15, 640}, {16, 172}, {17, 223}, {18, 274},
      {19, 325}, {20, 376}, {21, 426}, {22, 477}, {23, 530}, {24, 580}, {25, 632}, {26, 683}, {27, 733},
      {28, 300}, {29, 520}, {30, 106}, {31, 190}, {32, 360}, {33, 540}, {34, 700}, {35, 300}, {36, 520},
      {37, 420}, {38, 480}, {39, 150}, {40, 250}, {44, 350}, {45, 450}, {46, 650}, {47, 750}};
  // Positions do not rise with the number: Sloupec4 is at 180, left of Sloupec2 at 560. Check both
  // ends of a box when moving a column.
  for (const auto& [n, x] : columns) t.AddAnchor(x, "Sloupec" + std::to_string(n), nullptr, 7);
  t.AddAnchor(780, "PravyOkraj", nullptr, 7);
  const auto S = [](int n) { return "Sloupec" + std::to_string(n); };
  const std::string edge = "PravyOkraj";
  put(S(1), "R1", edge, "R1", 1, L);
  put(S(1), "R21", edge, "R21", 43, L);
  put(S(1), "R2", edge, "R2", 2, L);
  put(S(2), "R3", S(3), "R3", 3, C);
  put(S(2), "R4", S(3), "R4", 4, C);
  put(S(2), "R5", S(3), "R5", 5, C);
  put(S(37), "R41", S(38), "R41", 9, C);
  put(S(4), "R6", S(5), "R6", 6, C);
  put(S(6), "R6", S(7), "R6", 7, C);
  put(S(8), "R7", S(9), "R7", 8, C);
  put(S(10), "R7", S(11), "R7", 10, C);
  put(S(12), "R7", S(13), "R7", 44, C);
  put(S(1), "R8", S(14), "R8", 11, L);
  put(S(14), "R8", S(15), "R8", 12, L);
  put(S(15), "R8", edge, "R8", 13, L);
  put(S(1), "R9", edge, "R9", 14, L);
  put(S(1), "R10", edge, "R10", 15, L);
  put(S(1), "R11", edge, "R11", 16, L);
  // Month 1 spans Sloupec16 to Sloupec17, 172 to 223. December ends at the right margin because
  // Sloupec28 serves row R13 and lies at 300, left of December's start at 733.
  for (int m = 1; m <= 12; ++m) put(S(15 + m), "R12", m == 12 ? edge : S(16 + m), "R12", 16 + m, C);
  put(S(28), "R13", S(29), "R13", 29, C);
  for (int r = 0; r < 3; ++r) {
    const std::string row = "R" + std::to_string(14 + r);
    const int at = 30 + r * 4;
    put(S(30), row, S(31), row, at, C);
    put(S(31), row, S(32), row, at + 1, R);
    put(S(32), row, S(33), row, at + 2, R);
    put(S(33), row, S(34), row, at + 3, C);
  }
  put(S(35), "R17", S(36), "R17", 42, C);
}

void Page2Layout(pt::TptsSestava& t, const Place& put) {
  // Twelve months and the totals, 18 high with 32 between: row 1 covers 149 to 167, row 13 covers
  // 749 to 767.
  for (int n = 1; n <= 13; ++n) {
    const int top = 149 + (n - 1) * (18 + 32);
    t.AddAnchor(top, Band("CtsData", n, 'Z'), nullptr, 2);
    t.AddAnchor(top + 18, Band("CtsData", n, 'K'), nullptr, 2);
  }
  int x = 92;
  for (int n = 1; n <= 12; ++n) {
    // Widths and gaps add up from the left, so changing one moves the bands after it. Band 3
    // covers 265 to 344 and band 12 ends at 1133, within the sheet's 1169.
    const int width = n == 3 ? 79 : 73;
    t.AddAnchor(x, Band("CtsSvisle", n, 'Z'), nullptr, 7);
    t.AddAnchor(x + width, Band("CtsSvisle", n, 'K'), nullptr, 7);
    const int gap = n == 2 || n == 3 ? 12 : 15;
    x += width + gap;
  }
  const auto cell = [&put](int row, int band, int parameter, pt::TAlignSet align) {
    put(Band("CtsSvisle", band, 'Z'), Band("CtsData", row, 'Z'), Band("CtsSvisle", band, 'K'),
        Band("CtsData", row, 'K'), parameter, align);
  };
  // Value k of a month goes to column band k, but to k + 1 from the third
  // on: band 3 holds the month's text.
  const auto band_of = [](int k) { return k <= 2 ? k : k + 1; };
  for (int m = 1; m <= 12; ++m) {
    cell(m, 3, m - 1, reports::pts::kLeft);
    // Month 2, value 3 reads parameter 12 + 11 + 2 = 25 and goes to band 4.
    for (int k = 1; k <= kTaxStatementColumns; ++k)
      cell(m, band_of(k), 12 + (m - 1) * kTaxStatementColumns + (k - 1), reports::pts::kRight);
  }
  // Band 1 of the totals row reads 144, band 12 reads 155, and band 3 the blank 146.
  for (int band = 1; band <= 12; ++band) cell(13, band, 143 + band, reports::pts::kRight);
}

void Page3Layout(pt::TptsSestava& t, const Place& put) {
  for (int n = 1; n <= 10; ++n) {
    const int top = 110 + (n - 1) * (20 + 19);
    t.AddAnchor(top, Band("CtsData", n, 'Z'), nullptr, 2);
    t.AddAnchor(top + 20, Band("CtsData", n, 'K'), nullptr, 2);
  }
  const int rows[8] = {560, 593, 627, 724, 765, 804, 872, 941};
  for (int r = 1; r <= 8; ++r) {
    t.AddAnchor(rows[r - 1], "R" + std::to_string(r) + "Z", nullptr, 2);
    t.AddAnchor(rows[r - 1] + 20, "R" + std::to_string(r) + "K", nullptr, 2);
  }
  const std::pair<const char*, int> columns[] = {{"Sloupec6", 62},  {"Sloupec7", 73},   {"Sloupec2", 110},
                                                 {"Sloupec22", 143}, {"Sloupec8", 178}, {"Sloupec5", 256},
                                                 {"Sloupec1", 465}, {"Sloupec3", 525},  {"Sloupec11", 565},
                                                 {"PravyOkraj", 780}};
  for (const auto& [name, x] : columns) t.AddAnchor(x, name, nullptr, 7);
  const auto L = reports::pts::kLeft, C = reports::pts::kCentre;
  for (int n = 1; n <= 10; ++n)
    put("Sloupec1", Band("CtsData", n, 'Z'), "Sloupec11", Band("CtsData", n, 'K'), n - 1, reports::pts::kRight);
  // These names are passed without Z and K, unlike the summary rows above. The caller tells the
  // two apart by the CtsData prefix, so a bare row name must not start with it.
  const auto row = [](int r) { return "R" + std::to_string(r); };
  put("Sloupec2", row(1), "Sloupec22", row(1), 10, C);
  put("Sloupec2", row(2), "Sloupec3", row(2), 11, L);
  put("Sloupec3", row(2), "PravyOkraj", row(2), 12, L);
  put("Sloupec2", row(3), "PravyOkraj", row(3), 13, L);
  put("Sloupec5", row(4), "Sloupec3", row(4), 14, L);
  put("Sloupec6", row(5), "PravyOkraj", row(5), 15, L);
  put("Sloupec6", row(6), "PravyOkraj", row(6), 16, L);
  put("Sloupec6", row(7), "PravyOkraj", row(7), 17, L);
  put("Sloupec7", row(8), "Sloupec8", row(8), 18, C);
}

// Without start parameters the result is a bare file name, such as 5459_25-2.jpg for page 2.
std::string PagePicture(int page) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return "5459_25-" + std::to_string(page) + ".jpg";
  if (page == 1) return sp->GetForm5459Page1ImagePath(0);
  if (page == 2) return sp->GetForm5459Page2ImagePath(0);
  return sp->GetForm5459Page3ImagePath(0);
}

void RunPage(int page) {
  TPageRun& run = Runs()[page - 1];
  run.job.reset();
  run.statement.reset();
  // The flag is not cleared here, so a second run of the page still remembers that the first one
  // created the parameters.
  if (!params::CompanyParamsOrNull()) {
    (void)params::SetCompanyParams(params::TParam::Create());
    run.own_params = true;
  }
  // A stale number here would lay this page's values out in another page's boxes.
  CurrentPage() = page;
  run.job = std::make_unique<TVyZDKovraSes>(BuildTaxStatementPageTemplate);
  run.statement = std::make_unique<TDanPrijVyuct_obj>();
  // A missing or unreadable file prints the empty form.
  (void)run.statement->Load();
  // The strings are made from the record now, so the load has to come first and later changes to
  // the record do not reach them.
  reports::PrepareParameterPage(*run.job, TaxStatementPageTitle(page), 500, -1,
                                TaxStatementPageParameters(page, *run.statement));
  (void)run.job->Execute(false);
}

// Does nothing for a page that was not run. Clearing the flag keeps a second call from dropping
// company parameters set in the meantime.
void FreePage(int page) {
  TPageRun& run = Runs()[page - 1];
  run.statement.reset();
  run.job.reset();
  if (run.own_params) params::ResetCompanyParams();
  run.own_params = false;
}

}  // namespace

std::string TaxStatementPageTitle(int page) {
  return "Vyúčtování daně ze závislé činnosti - strana " + std::to_string(page);
}

// Needs only a record in memory, neither file nor job. A page outside 1 to 3 gives an empty list.
std::vector<std::string> TaxStatementPageParameters(int page, const Type_DanPrijVyuct_obj& statement) {
  switch (page) {
    case 1: return Page1(statement);
    case 2: return Page2(statement);
    case 3: return Page3(statement);
    default: return {};
  }
}

// The layout follows the page argument, not CurrentPage, so a single page can be built without
// touching the shared state.
void BuildTaxStatementPageTemplateOf(int page, std::ostream& out) {
  (void)reports::WriteTemplateGuarded(out, TaxStatementPageTitle(page), [page](pt::TptsSestava& t) {
    // The origin first: the picture and the values placed after it move
    // together on the sheet.
    t.SetOrigin(CompanyPrintShift("p063"), CompanyPrintShift("p064"));
    t.SetFont("Times New Roman", 11, 0, 0);
    // Page 2 lies on its side, with width and height swapped. The picture below gets the same size
    // as the sheet, so change both together.
    if (page == 2) t.SetPageFormat(1, 1169, 826, 0, 0, 0, 0, 1, 0);
    else t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
    // A picture missing from the suite's folder leaves the sheet without
    // its background, never without its values.
    if (page == 2) t.SetPageLabel(true, true, true, 0, 0, 1169, 826, PagePicture(page));
    else t.SetPageLabel(true, true, true, 0, 0, 826, 1169, PagePicture(page));
    const Place put = [&t](const std::string& left, const std::string& top, const std::string& right,
                           const std::string& bottom, int parameter, pt::TAlignSet align) {
      t.PlaceElement(2, left, top + "Z", right, bottom + "K",
                     pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, parameter, align));
    };
    // Page 2 and 3 bands carry their own Z/K suffixes.
    const Place put_band = [&t](const std::string& left, const std::string& top, const std::string& right,
                                const std::string& bottom, int parameter, pt::TAlignSet align) {
      t.PlaceElement(2, left, top, right, bottom,
                     pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, parameter, align));
    };
    // Page 3 uses both naming styles, so its wrapper picks one of the two functions by the top
    // edge's name.
    if (page == 1) Page1Layout(t, put);
    else if (page == 2) Page2Layout(t, put_band);
    else Page3Layout(t, [&](const std::string& l, const std::string& top, const std::string& r,
                            const std::string& bottom, int parameter, pt::TAlignSet align) {
      // The summary bands are named whole; the rows R1..R8 take Z/K here.
      const bool band = top.rfind("CtsData", 0) == 0;
      (band ? put_band : put)(l, top, r, bottom, parameter, align);
    });
  });
}

void BuildTaxStatementPageTemplate(std::ostream& out) { BuildTaxStatementPageTemplateOf(CurrentPage(), out); }

// Exceptions from these three reach the caller, and job and record stay in the slot until the
// matching free function is called.
void PrintTaxStatementPage1() { RunPage(1); }
void PrintTaxStatementPage2() { RunPage(2); }
void PrintTaxStatementPage3() { RunPage(3); }
void FreeTaxStatementPage1() { FreePage(1); }
void FreeTaxStatementPage2() { FreePage(2); }
void FreeTaxStatementPage3() { FreePage(3); }

// A page that throws a standard exception is reported and the loop goes on, so trouble on page 1
// does not keep pages 2 and 3 from printing.
void PrintTaxStatementPages() {
  for (int page = 1; page <= 3; ++page) {
    try {
      RunPage(page);
    } catch (const std::exception& e) {
      platform::Message m;
      m.caption = "Chyba";
      m.text = e.what();
      m.kind = 'E';
      platform::dialog_host().show_message(m);
    }
    // Placed after the try block so that a page that failed halfway is freed too. Company
    // parameters it created go with it, and the next page creates its own.
    FreePage(page);
  }
}

}  // namespace pel::filings::tax
