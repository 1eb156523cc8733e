/*
 * Prints the three pages of the withholding settlement as a background picture with values placed
 * over it. For each page one function lists the values and another places them, and the two meet
 * only through the index: value n of the list is parameter n of the layout. A run frees the
 * previous job, notes the page number, loads the record, hands the values to a new job and
 * executes it. The page number and the job live in the application context, because the template
 * builder given to the job receives nothing but a stream.
 */
#include "filings/withholding/forms/WithholdingPrint.h"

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
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/tax/TaxPrintParts.h"
#include "filings/withholding/WithholdingSettlement.h"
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

namespace pel::filings::withholding {

namespace {

namespace pt = printtemplates;

using TVySDKovraSes = reports::TParameterJob;

// What one page run holds. own_params is set only when the run itself created the company
// parameters, so that freeing it leaves a caller's parameters alone.
struct TPageRun {
  std::unique_ptr<TVySDKovraSes> job;
  std::unique_ptr<TSrazDanPrijVyuct_obj> record;
  bool own_params = false;
};

// Starts at 1. The number sits in a type of its own, so LayerState is instantiated for this value
// alone.
int& CurrentPage() {
  struct TSlot {
    int value = 1;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

TPageRun& Run() { return pel::base::CurrentAppContext().LayerState<TPageRun>(); }

// Gives the process state registry a way to free the job and a test for whether none is held. Both
// lambdas reach for Run() only when called, not during static initialisation.
[[maybe_unused]] const bool kPrintRegistered = platform::register_process_state(
    "the withholding settlement's print page", [] { FreeWithholdingPrintJob(); }, [] { return !Run().job; });

std::string PrintedDate(const Type_SrazDanPrijVyuct_obj& r, const TTaxField& f) {
  return core::DateToDotTextBlank(r.Date(f));
}
std::string Cross(bool on) { return on ? "X" : ""; }
std::string Amount(std::int32_t v) { return WithholdingAmountText(v); }

// The index is the parameter number used in Page1Layout; moving an entry here means changing the
// matching Put there.
std::vector<std::string> Page1(const Type_SrazDanPrijVyuct_obj& r) {
  std::vector<std::string> p(18);
  p[0] = records::TaxOfficeName(r.Int(vd2::c_ufo_cil));
  p[1] = r.Text(vd2::dic);
  const std::string kind = r.Text(vd2::dapdps_forma);
  // The three crosses overlap: B marks only the first, O the first and second, E the second and
  // third, D only the third. Any other text leaves all three empty.
  p[2] = Cross(kind == "B" || kind == "O");
  p[3] = Cross(kind == "O" || kind == "E");
  p[4] = Cross(kind == "D" || kind == "E");
  p[5] = PrintedDate(r, vd2::zdobd_od);
  p[6] = PrintedDate(r, vd2::zdobd_do);
  p[7] = PrintedDate(r, vd2::d_zjist);
  p[8] = r.Text(vd2::k_rozl);
  p[9] = PrintedDate(r, vd2::d_ins);
  p[10] = r.Text(vd2::prijmeni);
  p[11] = r.Text(vd2::jmeno);
  p[12] = r.Text(vd2::titul);
  const std::string name = r.Text(vd2::zkrobchjm);
  // A long name runs over two printed lines: 200 characters split into 130 and 70. Whatever lies
  // beyond 130 + 124 = 254 is not printed.
  p[13] = core::utf8_substr(name, 0, 130);
  p[14] = core::utf8_substr(name, 130, 124);
  p[15] = WithholdingAddressLine(r);
  // The report engine drops an empty parameter's box; the deadline's box
  // keeps its place with a blank.
  p[16] = PrintedDate(r, vd2::lh_odv);
  if (p[16].empty()) p[16] = " ";
  p[17] = records::TaxWorkplaceName(r.Int(vd2::c_pracufo));
  return p;
}

// Lists the table column by column: 12 columns of 12 months fill 0 to 143, and the 12 totals fill
// 144 to 155, which makes the 156 reserved.
std::vector<std::string> Page2(const Type_SrazDanPrijVyuct_obj& r) {
  std::vector<std::string> p;
  p.reserve(156);
  const auto column = [&](int c) {
    for (int m = 1; m <= 12; ++m) p.push_back(Amount(r.MonthValue(m, c)));
  };
  for (int c = 1; c <= 6; ++c) column(c);
  // The references are printed as column 7, parameters 72 to 83, so record columns 7 and 8 move to
  // printed columns 8 and 9.
  for (int m = 1; m <= 12; ++m) p.push_back(r.Text(vd2::Reference(m)));
  column(7);
  column(8);
  // Column 8a has its own fields outside MonthValue. It is printed as column 10, parameters 108 to
  // 119, and pushes record columns 9 and 10 to 11 and 12.
  for (int m = 1; m <= 12; ++m) p.push_back(Amount(r.Int(vd2::Column8a(m))));
  column(9);
  column(10);
  for (int c = 1; c <= 6; ++c) p.push_back(Amount(r.TotalValue(c)));
  // Keeps place 150 filled; without it the total of column 7 would print under the references and
  // every later total one column too far left.
  p.emplace_back();  // the reference column has no total
  p.push_back(Amount(r.TotalValue(7)));
  p.push_back(Amount(r.TotalValue(8)));
  p.push_back(Amount(r.Int(vd2::total_8a)));
  p.push_back(Amount(r.TotalValue(9)));
  p.push_back(Amount(r.TotalValue(10)));
  return p;
}

std::vector<std::string> Page3(const Type_SrazDanPrijVyuct_obj& r) {
  std::vector<std::string> p;
  for (int row = 1; row <= 5; ++row) p.push_back(Amount(r.Int(vd2::PartTwoRow(row))));
  // Printed with to_string, so no annexes show as 0.
  p.push_back(std::to_string(r.Int(vd2::annex_count)));
  // The boxes are appended after the six values above, so they start at parameter 6; Page3Layout
  // places 6 to 13.
  tax::AppendTaxSignatoryBoxes(r, vd2::kIdentity, p);
  return p;
}

struct TBox {
  std::string left, top, right, bottom;
};

// Places parameters between named anchors. A row has two anchors, its name with Z for the top and
// K for the bottom, while a column has one under its plain name.
class TPlacer {
 public:
  explicit TPlacer(pt::TptsSestava& t) : t_(t) {}
  // Row("R1", 81) sets R1Z at 81 and R1K at 101 with the usual height of 20.
  void Row(const std::string& name, int y, int height = 20) {
    t_.AddAnchor(y, name + "Z", nullptr, 2);
    t_.AddAnchor(y + height, name + "K", nullptr, 2);
  }
  void Column(const std::string& name, int x) { t_.AddAnchor(x, name, nullptr, 7); }
  // left and right are full column anchor names, but row is the bare row name, to which Z and K
  // are added here.
  void Put(const std::string& left, const std::string& right, const std::string& row, int parameter,
           pt::TAlignSet align, int size = 0) {
    t_.PlaceElement(2, left, row + "Z", right, row + "K",
                    pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", size, parameter, align));
  }

 private:
  pt::TptsSestava& t_;
};

std::string Col(int n) { return "Sloupec" + std::to_string(n); }

// Several columns share a row, and one column serves several rows, so moving an anchor shifts
// every value that uses it.
void Page1Layout(TPlacer& at) {
  const std::pair<const char*, int> rows[] = {{"R1", 81},   {"R2", 130},  {"R20", 178}, {"R3", 322}, {"R4", 361},
                                              {"R5", 398},  {"R6", 469},  {"R7", 490},  {"R8", 537}, {"R9", 618},
                                              {"R10", 702}, {"R11", 732}, {"R12", 815}, {"R13", 880}};
  for (const auto& [name, y] : rows) at.Row(name, y);
  const std::pair<int, int> columns[] = {{1, 106},  {2, 138},  {3, 125},  {4, 312},  {5, 412},  {6, 499},
                                         {7, 599},  {8, 127},  {9, 227},  {10, 645}, {11, 658}, {12, 758},
                                         {13, 440}, {14, 717}, {19, 780}};
  for (const auto& [n, x] : columns) at.Column(Col(n), x);
  at.Column("PravyOkraj", 780);
  const std::string edge = "PravyOkraj";
  const auto L = reports::pts::kLeft, D = reports::pts::kCentre;
  at.Put(Col(1), edge, "R1", 0, L);
  at.Put(Col(2), edge, "R20", 1, L);
  at.Put(Col(3), Col(10), "R3", 2, L);
  at.Put(Col(3), Col(10), "R4", 3, L);
  at.Put(Col(3), Col(10), "R5", 4, L);
  at.Put(Col(4), Col(5), "R5", 5, D);
  at.Put(Col(6), Col(7), "R5", 6, D);
  at.Put(Col(8), Col(9), "R7", 7, D);
  at.Put(Col(10), Col(19), "R6", 8, L);
  at.Put(Col(11), Col(12), "R8", 9, D);
  // Surname, first name and title share this row. They start at 106, 440 and 717, and each box
  // reaches to the right edge at 780.
  at.Put(Col(1), edge, "R9", 10, L);
  at.Put(Col(13), edge, "R9", 11, L);
  at.Put(Col(14), edge, "R9", 12, L);
  at.Put(Col(1), edge, "R10", 13, L);
  at.Put(Col(1), edge, "R11", 14, L);
  at.Put(Col(1), edge, "R12", 15, L);
  at.Put(Col(1), Col(9), "R13", 16, D);
  // The last parameter belongs near the top of the sheet, in row R2 at 130: numbers follow the
  // value list, not the position on paper.
  at.Put(Col(1), edge, "R2", 17, L);
}

// Pads to two digits: "Radek" and 3 give "Radek03". snprintf cuts a name that would overrun the
// buffer, so stems must stay short.
std::string Band(const char* stem, int n) {
  char b[32];
  std::snprintf(b, sizeof b, "%s%02d", stem, n);
  return b;
}

void Page2Layout(TPlacer& at) {
  // Twelve months and the totals: row 1 is at 145, row 13 at 145 + 50 * 12 = 745.
  for (int k = 1; k <= 13; ++k) at.Row(Band("Radek", k), 145 + 50 * (k - 1), 18);
  for (int j = 1; j <= 12; ++j) {
    // On this page a column has a left and a right anchor, 73 apart. Column 12 runs from 1060 to
    // 1133, still within the sheet's width of 1169.
    at.Column(Band("Sloupec", j) + "Z", 92 + 88 * (j - 1));
    at.Column(Band("Sloupec", j) + "K", 92 + 88 * (j - 1) + 73);
  }
  const auto cell = [&at](int column, int row, int parameter) {
    at.Put(Band("Sloupec", column) + "Z", Band("Sloupec", column) + "K", Band("Radek", row), parameter,
           reports::pts::kRight);
  };
  // Undoes the column by column order of Page2: n = 75 gives column 75 / 12 + 1 = 7 and row 75 %
  // 12 + 1 = 4, the reference of month 4.
  for (int n = 0; n < 144; ++n) cell(n / 12 + 1, n % 12 + 1, n);
  // The totals go on from 143 + 1 = 144 under column 1 to 155 under column 12.
  for (int j = 1; j <= 12; ++j) cell(j, 13, 143 + j);
}

void Page3Layout(TPlacer& at) {
  for (int k = 1; k <= 5; ++k) at.Row(Band("Tabulka", k), 134 + 39 * (k - 1));
  const int rows[9] = {350, 466, 516, 566, 693, 732, 770, 836, 927};
  for (int r = 1; r <= 9; ++r) at.Row("R" + std::to_string(r), rows[r - 1]);
  // The numbers do not run from left to right: column 3 lies at 469 but column 8 at 177. Check the
  // positions before pairing two of them in Put.
  const std::pair<int, int> columns[] = {{1, 50}, {2, 140}, {3, 469}, {4, 584},
                                         {5, 256}, {6, 260}, {7, 77},  {8, 177}};
  for (const auto& [n, x] : columns) at.Column(Col(n), x);
  at.Column("PravyOkraj", 780);
  const std::string edge = "PravyOkraj";
  const auto L = reports::pts::kLeft;
  for (int k = 1; k <= 5; ++k) at.Put(Col(3), Col(4), Band("Tabulka", k), k - 1, reports::pts::kRight, 12);
  at.Put(Col(2), Col(8), "R1", 5, L);
  at.Put(Col(1), edge, "R2", 6, L);
  at.Put(Col(1), Col(5), "R3", 7, L);
  at.Put(Col(1), edge, "R4", 8, L);
  at.Put(Col(6), Col(3), "R5", 9, L);
  at.Put(Col(1), edge, "R6", 10, L);
  at.Put(Col(1), edge, "R7", 11, L);
  at.Put(Col(1), edge, "R8", 12, L);
  at.Put(Col(7), Col(8), "R9", 13, reports::pts::kCentre);
}

std::string PagePicture(int page) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters there is no configured path, so a bare file name is used, for page 2
  // "5466_19_2.jpg".
  if (!sp) return "5466_19_" + std::to_string(page) + ".jpg";
  if (page == 1) return sp->GetForm5466Page1ImagePath(0);
  if (page == 2) return sp->GetForm5466Page2ImagePath(0);
  return sp->GetForm5466Page3ImagePath(0);
}

// Leaves the job and record in place after printing; they stay until the next run or
// FreeWithholdingPrintJob.
void RunPage(int page) {
  // Has to come first: it also resets company parameters that an earlier run created, before the
  // check below looks for them.
  FreeWithholdingPrintJob();
  TPageRun& run = Run();
  if (!params::CompanyParamsOrNull()) {
    (void)params::SetCompanyParams(params::TParam::Create());
    run.own_params = true;
  }
  // Must be set before the job executes, since BuildWithholdingPrintTemplate reads the page from
  // here.
  CurrentPage() = page;
  run.job = std::make_unique<TVySDKovraSes>(BuildWithholdingPrintTemplate);
  run.record = std::make_unique<TSrazDanPrijVyuct_obj>();
  // A missing or unreadable file has said so; the page prints the cleared
  // record.
  (void)run.record->Load();
  // The values are taken from the loaded record, so the file need not stay open while the page is
  // printed.
  run.record->CloseFile();
  reports::PrepareParameterPage(*run.job, WithholdingPageTitle(page), 500, -1,
                                WithholdingPageParameters(page, *run.record));
  (void)run.job->Execute(false);
}

}  // namespace

std::string WithholdingAmountText(std::int32_t value) { return tax::TaxAmountText(value); }

// House number 12 with orientation number 3a prints as 12/3a; without an orientation number the
// slash is left out too. The postcode is cut to six characters.
std::string WithholdingAddressLine(const Type_SrazDanPrijVyuct_obj& r) {
  std::string out = pel::core::TrimSpaces(r.Text(vd2::ulice)) + " " + std::to_string(r.Int(vd2::c_pop));
  if (const std::string orientation = r.Text(vd2::c_orient); !orientation.empty()) out += "/" + orientation;
  if (const std::string postcode = r.Text(vd2::psc); !postcode.empty())
    out += ", " + core::utf8_substr(postcode, 0, 6) + "  ";
  return out + pel::core::TrimSpaces(r.Text(vd2::naz_obce));
}

std::string WithholdingPageTitle(int page) { return "Vyúčtování daně vybírané srážkou - strana " + std::to_string(page); }

// A page outside 1 to 3 gives an empty list.
std::vector<std::string> WithholdingPageParameters(int page, const Type_SrazDanPrijVyuct_obj& record) {
  switch (page) {
    case 1: return Page1(record);
    case 2: return Page2(record);
    case 3: return Page3(record);
    default: return {};
  }
}

void BuildWithholdingPrintTemplateOf(int page, std::ostream& out) {
  (void)reports::WriteTemplateGuarded(out, WithholdingPageTitle(page), [page](pt::TptsSestava& t) {
    // The origin first: the picture and the values placed after it move
    // together on the sheet.
    t.SetOrigin(tax::CompanyPrintShift("p063"), tax::CompanyPrintShift("p064"));
    t.SetFont("Times New Roman", 11, 0, 0);  // charset 238 for this font
    // Page 2 lies on its side: width and height change places, and the picture is stretched over
    // the same 1169 by 826.
    const bool across = page == 2;
    const int width = across ? 1169 : 826, height = across ? 826 : 1169;
    t.SetPageFormat(across ? 1 : 0, width, height, 0, 0, 0, 0, 1, 0);
    // A picture missing from the suite's folder leaves the sheet without
    // its background, never without its values.
    t.SetPageLabel(true, true, true, 0, 0, width, height, PagePicture(page));
    TPlacer at(t);
    if (page == 1) Page1Layout(at);
    else if (page == 2) Page2Layout(at);
    else Page3Layout(at);
  });
}

// Has the signature the job expects and fills in the page from the state that RunPage set.
void BuildWithholdingPrintTemplate(std::ostream& out) { BuildWithholdingPrintTemplateOf(CurrentPage(), out); }

void PrintWithholdingPage1() { RunPage(1); }
void PrintWithholdingPage2() { RunPage(2); }
void PrintWithholdingPage3() { RunPage(3); }

// Can be called repeatedly and with nothing held. Clearing own_params at the end keeps a second
// call from resetting parameters that someone else has set since.
void FreeWithholdingPrintJob() {
  TPageRun& run = Run();
  run.record.reset();
  run.job.reset();
  if (run.own_params) params::ResetCompanyParams();
  run.own_params = false;
}

void PrintWithholdingPages() {
  void (*const pages[])() = {PrintWithholdingPage1, PrintWithholdingPage2, PrintWithholdingPage3};
  for (auto* page : pages) {
    // Each page has its own try, so an error on page 1 is reported and pages 2 and 3 are still
    // printed. The job is freed after the catch and thus also for a page that failed.
    try {
      page();
    } catch (const std::exception& e) {
      platform::show_message("Chyba", e.what(), 'E');
    }
    FreeWithholdingPrintJob();
  }
}

// The pointer stays owned by the run state and dies with the next free. It is null when no job is
// held, as after PrintWithholdingPages.
printtemplates::TExtKovraSes* WithholdingPrintJob() { return Run().job.get(); }

}  // namespace pel::filings::withholding
