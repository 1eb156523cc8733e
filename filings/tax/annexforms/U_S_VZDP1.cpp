/*
 * Prints annex 1 by turning the statement and its rows into flat lists of report parameters, which
 * are then placed by index over a picture of the form. The parameter functions fill the lists, a
 * job runs each side, and the template builder asks the shared print state which side it is
 * drawing. That state, kept in the application context, owns the jobs and points at the rendered
 * first sheet. The first sheet has to be rendered before the second side runs, because the second
 * side's job takes those pages in, and the jobs live until their Free functions are called.
 */
#include "filings/tax/annexforms/U_S_VZDP1.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <ostream>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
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
#include "reportengine/output/SestVystup.h"
#include "reports/frame/ParameterJob.h"
#include "reports/frame/ReportFrame.h"

namespace pel::filings::tax::annexforms {

namespace {

namespace pt = printtemplates;
namespace f = vd6;

constexpr pt::TAlignSet kFlagsLeft = 1;
constexpr pt::TAlignSet kFlagsCentre = 4;

// A side's job: every value is a report parameter, so one data row prints
// the detail section once. The second side takes the kept first sheet in
// before its own page.
class TVZDP1KovraSes : public reports::TParameterJob {
 public:
  using TParameterJob::TParameterJob;
  bool TakeOverOutput(reportengine::TSestVystup& output) override;
};

// Shared by the page functions, the template builder and the jobs. first_sheet points to output
// that belongs to a job in sheets, so it must not outlive that job. own_params records that the
// print created the company parameters and therefore has to reset them.
struct TPrintState {
  int kind = 1;  // the side the template builder lays out
  std::vector<std::unique_ptr<TVZDP1KovraSes>> sheets;
  std::unique_ptr<TVZDP1KovraSes> signature;
  reportengine::TSestVystup* first_sheet = nullptr;  // the rendered first sheet, its job's
  bool own_params = false;
};

TPrintState& State() { return pel::base::CurrentAppContext().LayerState<TPrintState>(); }

// The variable exists to run the registration during static initialization. The last function
// reports whether everything is released: no table sheets and no second side.
[[maybe_unused]] const bool kJobsRegistered = platform::register_process_state(
    "the annex 1 print's jobs",
    [] {
      FreeAnnex1SignatureJob();
      FreeAnnex1PageJob();
    },
    [] { return State().sheets.empty() && !State().signature; });

// A table sheet's job passes through with true. For the second side's job the kept first sheet is
// merged into its output, and the pointer is cleared whether or not the merge succeeded, so the
// pages cannot be taken twice. Without a kept sheet the second side goes out alone.
bool TVZDP1KovraSes::TakeOverOutput(reportengine::TSestVystup& output) {
  TPrintState& st = State();
  if (this != st.signature.get() || st.first_sheet == nullptr) return true;
  const bool merged = pt::InterleaveReportPages(st.first_sheet, &output);
  // The pages are the second side's report's now.
  st.first_sheet = nullptr;
  return merged;
}

std::string Trim(const std::string& s) { return core::TrimSpaces(s); }

// Parameters that are already set stay untouched and are not reset later. A second call during one
// print finds those made by the first and leaves own_params true.
void UseCompanyParams() {
  if (params::CompanyParamsOrNull()) return;
  (void)params::SetCompanyParams(params::TParam::Create());
  State().own_params = true;
}

// A type other than "F" prints zkrobchjm. For "F" the joined name is cut to 56 characters and the
// title, counted with its leading comma and blank, to 12, so the result has at most 68; the title
// "Ing." adds ", Ing.".
std::string PayerName(const Type_DanPrijVyuct_obj& s) {
  if (s.Text(f::typ_ds) != "F") return Trim(s.Text(f::zkrobchjm));
  // A blank between the two names: joined without one they read as one word
  // on the form.
  std::string name = Trim(Trim(s.Text(f::prijmeni)) + " " + Trim(s.Text(f::jmeno)));
  name = core::utf8_substr(name, 0, 56);
  if (const std::string title = Trim(s.Text(f::titul)); !title.empty()) name += core::utf8_substr(", " + title, 0, 12);
  return name;
}

// With ulice "Dlouhá", c_pop 12, c_orient "3", psc "11000" and naz_obce "Praha" the result is
// "Dlouhá 12/3, 11000  Praha". An empty c_orient drops the slash as well.
std::string PayerAddress(const Type_DanPrijVyuct_obj& s) {
  std::string house = std::to_string(s.Int(f::c_pop));
  if (const std::string orientation = Trim(s.Text(f::c_orient)); !orientation.empty()) house += "/" + orientation;
  std::string out = Trim(s.Text(f::ulice)) + " " + house;
  if (const std::string postcode = core::utf8_substr(s.Text(f::psc), 0, 6); !postcode.empty())
    out += ", " + postcode + "  ";
  return out + Trim(s.Text(f::naz_obce));
}

std::string PicturePath(int kind) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return kind == 1 ? "5490-1_25_1.jpg" : "5490-1_25_2.jpg";
  return kind == 1 ? sp->GetForm5490Page1ImagePath(0) : sp->GetForm5490Page2ImagePath(0);
}

// "CtsData", 3 and 'Z' give "CtsData03Z". Anchors and the elements stretched between them both
// take their names from here, since an element refers to its edges by name.
std::string Band(const char* stem, int n, char end) {
  char b[32];
  std::snprintf(b, sizeof b, "%s%02d%c", stem, n, end);
  return b;
}

void RunSide(TVZDP1KovraSes& job, const std::string& title, const std::vector<std::string>& parameters) {
  reports::PrepareParameterPage(job, title, 500, -1, parameters);
}

// The rows a sheet prints, remembered for its template.
int& SheetRows() {
  // A local type gives this count its own slot in the context. The template builder receives
  // nothing but a stream, so the row count has to reach it this way.
  struct TSlot {
    int value = 0;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

void ShowError(const std::string& text) {
  platform::Message m;
  m.caption = "Chyba";
  m.text = text;
  m.kind = 'E';
  platform::dialog_host().show_message(m);
}

}  // namespace

// The 95 places are 1 for the tax office, 5 * 18 for the rows at 1 to 90, and 4 for the payer
// block at 91 to 94. Places of unused rows stay empty. BuildAnnex1TemplateOf refers to the same
// indexes, so both have to change together.
std::vector<std::string> Annex1SheetParameters(const Type_DanPrijVyuct_obj& s, const TExtObjectListDanPrijPril1& rows,
                                               int end, int start) {
  std::vector<std::string> p(95);
  p[0] = records::TaxOfficeName(s.Int(f::c_ufo_cil));
  start = std::max(start, 0);
  // The limit of 18 rows keeps the last row at places 86 to 90, just below the payer block. An end
  // at or before start leaves the table empty.
  end = std::min({end, rows.Count(), start + kAnnex1RowsPerSheet});
  for (int i = start; i < end; ++i) {
    const auto& row = *static_cast<const Type_DanPrijPril1_obj*>(rows.Items(i));
    // On a sheet starting at row 18, row 19 is the second one printed and begins at 5 * 1 + 1 = 6.
    const int at = 5 * (i - start) + 1;
    p[at] = row.Text(annex1::naz_vykonu);
    p[at + 1] = std::to_string(row.Int(annex1::poc_zam));
    p[at + 2] = row.Text(annex1::naz_obce_zuj);
    p[at + 3] = std::to_string(row.Int(annex1::c_obce_zuj));
    p[at + 4] = row.Text(annex1::naz_zko);
  }
  p[91] = s.Text(f::dic);
  p[92] = PayerName(s);
  p[93] = PayerAddress(s);
  p[94] = records::TaxWorkplaceName(s.Int(f::c_pracufo));
  return p;
}

// Place 2 gathers up to three parts joined by " / ": the birth date, zast_ev_cislo and zast_ic.
// The order of the steps matters, because the second assigns the whole text anew and the third
// appends to it.
std::vector<std::string> Annex1SignatureParameters(const Type_DanPrijVyuct_obj& s, core::TYPDATUM today) {
  std::vector<std::string> p(5);
  p[0] = s.Text(f::zast_kod);
  if (const std::string firm = Trim(s.Text(f::zast_nazev)); !firm.empty()) p[1] = firm;
  else p[1] = Trim(s.Text(f::zast_jmeno)) + " " + Trim(s.Text(f::zast_prijmeni));
  const core::TYPDATUM birth = s.Date(f::zast_dat_nar);
  if (birth != core::TYPDATUM{}) p[2] = core::DateToDotText(birth);
  if (const std::string adviser = Trim(s.Text(f::zast_ev_cislo)); !adviser.empty())
    p[2] = core::DateToDotText(birth) + " / " + adviser;
  if (const std::string id = Trim(s.Text(f::zast_ic)); !id.empty()) p[2] += " / " + id;
  // The authorised person prints only together with opr_postaveni; a name without it leaves place
  // 3 empty.
  if (const std::string relation = Trim(s.Text(f::opr_postaveni)); !relation.empty())
    p[3] = Trim(s.Text(f::opr_jmeno)) + " " + Trim(s.Text(f::opr_prijmeni)) + " / " + relation;
  p[4] = core::FormatShortDate(today);
  return p;
}

// 40 rows give (0, 18), (18, 36) and (36, 40); exactly 18 give the first pair alone. A negative
// count is treated as 0.
std::vector<std::pair<int, int>> Annex1Sheets(int rows) {
  std::vector<std::pair<int, int>> out;
  rows = std::max(rows, 0);
  out.emplace_back(0, std::min(rows, kAnnex1RowsPerSheet));
  for (int start = kAnnex1RowsPerSheet; start < rows; start += kAnnex1RowsPerSheet)
    out.emplace_back(start, std::min(start + kAnnex1RowsPerSheet, rows));
  return out;
}

// The side and the row count go into the shared state before the job runs, because the template is
// built from them and not from arguments.
void PrintAnnex1Page(const Type_DanPrijVyuct_obj& statement, const TExtObjectListDanPrijPril1& rows, bool render,
                     int end_row, int start_row) {
  TPrintState& st = State();
  UseCompanyParams();
  st.kind = 1;
  Type_DanPrijVyuct_obj copy;
  copy.CopyRecordFrom(statement.RecordBuffer());
  // Has to agree with the range Annex1SheetParameters fills. For rows 36 to 54 of a 40-row annex
  // it is 40 - 36 = 4.
  SheetRows() = std::clamp(std::min(end_row, rows.Count()) - std::max(start_row, 0), 0, kAnnex1RowsPerSheet);
  // The state owns the job so that its output survives this function; the second side still needs
  // it when render is set.
  st.sheets.push_back(std::make_unique<TVZDP1KovraSes>(BuildAnnex1Template));
  TVZDP1KovraSes& job = *st.sheets.back();
  RunSide(job, kAnnex1SheetTitle, Annex1SheetParameters(copy, rows, end_row, start_row));
  reportengine::TSestVystup* output = job.Execute(render);
  if (render) st.first_sheet = output;
}

void PrintAnnex1SignaturePage(const Type_DanPrijVyuct_obj& statement) {
  TPrintState& st = State();
  UseCompanyParams();
  st.kind = 2;
  Type_DanPrijVyuct_obj copy;
  copy.CopyRecordFrom(statement.RecordBuffer());
  // The job is stored before it runs, since TakeOverOutput recognises the second side by comparing
  // its own address with st.signature.
  st.signature = std::make_unique<TVZDP1KovraSes>(BuildAnnex1Template);
  RunSide(*st.signature, kAnnex1SignatureTitle, Annex1SignatureParameters(copy, core::TodayDate()));
  (void)st.signature->Execute(false);
}

void FreeAnnex1PageJob() {
  TPrintState& st = State();
  // Cleared before the jobs are destroyed, or it would point to output that is gone.
  st.first_sheet = nullptr;
  st.sheets.clear();
}

void FreeAnnex1SignatureJob() {
  TPrintState& st = State();
  st.signature.reset();
  if (st.own_params) params::ResetCompanyParams();
  st.own_params = false;
}

bool PrintAnnex1(const Type_DanPrijVyuct_obj& statement) {
  TExtObjectListDanPrijPril1 rows;
  try {
    // The throw sends a plain load failure through the same message and return as an exception
    // from Load.
    if (rows.Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("annex 1 not loaded");
  } catch (const std::exception&) {
    ShowError(kAnnex1LoadFailure);
    return false;
  }
  // Holds at least one pair even for no rows, so front() has an element and an empty table still
  // prints with the second side.
  const std::vector<std::pair<int, int>> sheets = Annex1Sheets(rows.Count());
  try {
    PrintAnnex1Page(statement, rows, true, sheets.front().second, sheets.front().first);
    PrintAnnex1SignaturePage(statement);
  } catch (...) {
    FreeAnnex1SignatureJob();
    FreeAnnex1PageJob();
    throw;
  }
  FreeAnnex1SignatureJob();
  // The first sheet's pages went to the second side's report.
  FreeAnnex1PageJob();
  try {
    for (std::size_t i = 1; i < sheets.size(); ++i) {
      PrintAnnex1Page(statement, rows, false, sheets[i].second, sheets[i].first);
      // Each further sheet's job is released before the next one is made, so at most one is held
      // at a time.
      FreeAnnex1PageJob();
    }
  } catch (...) {
    FreeAnnex1PageJob();
    FreeAnnex1SignatureJob();
    throw;
  }
  // No second side is pending here, but the further sheets may have created the company parameters
  // again after the earlier call reset them; this call resets those.
  FreeAnnex1SignatureJob();
  return true;
}

bool PrintAnnex1() {
  TDanPrijVyuct_obj statement;
  // A missing or unreadable statement prints its boxes empty.
  (void)statement.Load();
  return PrintAnnex1(statement);
}

// Sets named anchors first and then stretches each value between four of them. A kind other than 1
// draws the second side. The number of filled table rows comes from the last PrintAnnex1Page in
// this context, also when the function is called directly.
void BuildAnnex1TemplateOf(int kind, std::ostream& out) {
  const std::string title = kind == 1 ? kAnnex1SheetTitle : kAnnex1SignatureTitle;
  const int used_rows = SheetRows();
  (void)reports::WriteTemplateGuarded(out, title, [&](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 11, 0, 238);
    t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
    // The origin before the picture: the picture and the values move together.
    t.SetOrigin(CompanyPrintShift("p063"), CompanyPrintShift("p064"));
    t.SetPageLabel(true, true, true, 0, 0, 826, 1169, PicturePath(kind));
    const auto row_anchor = [&t](const std::string& name, int top) {
      t.AddAnchor(top, name + "Z", nullptr, 2);
      t.AddAnchor(top + 20, name + "K", nullptr, 2);
    };
    const auto put = [&t](const std::string& left, const std::string& top, const std::string& right,
                          const std::string& bottom, int parameter, pt::TAlignSet align, int size) {
      t.PlaceElement(2, left, top, right, bottom,
                     pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", size, parameter, align));
    };
    if (kind == 1) {
      // Listed from top to bottom, so R6 stands between R1 and R2. Each line is 20 high: R1 runs
      // from 117 to 137.
      const std::pair<const char*, int> rows[] = {{"R1", 117}, {"R6", 165}, {"R2", 212}, {"R3", 379}, {"R4", 426}};
      for (const auto& [name, top] : rows) row_anchor(name, top);
      int top = 558, bottom = 558 + 19;
      for (int i = 1; i <= kAnnex1RowsPerSheet; ++i) {
        // Row 1 spans 558 to 577, row 2 590 to 608 and row 3 621 to 640. The gap is 13 and every
        // third row is one unit taller. All 18 rows get anchors, whatever the number used.
        if (i >= 2) {
          top = bottom + 13;
          bottom = top + (i % 3 == 0 ? 19 : 18);
        }
        t.AddAnchor(top, Band("CtsData", i, 'Z'), nullptr, 2);
        t.AddAnchor(bottom, Band("CtsData", i, 'K'), nullptr, 2);
      }
      for (const auto& [name, x] : {std::pair{"Sloupec1", 110}, std::pair{"Sloupec2", 138}, std::pair{"PravyOkraj", 786}})
        t.AddAnchor(x, name, nullptr, 7);
      // Column k runs from edges[k - 1] to one short of edges[k]: the first from 130 to 289, the
      // second from 290 to 381.
      const int edges[6] = {130, 290, 382, 540, 619, 787};
      for (int k = 1; k <= 5; ++k) {
        t.AddAnchor(edges[k - 1], Band("CtsSvisle", k, 'Z'), nullptr, 7);
        t.AddAnchor(edges[k] - 1, Band("CtsSvisle", k, 'K'), nullptr, 7);
      }
      put("Sloupec1", "R1Z", "PravyOkraj", "R1K", 0, kFlagsLeft, 0);
      put("Sloupec1", "R6Z", "PravyOkraj", "R6K", 94, kFlagsLeft, 0);
      put("Sloupec2", "R2Z", "PravyOkraj", "R2K", 91, kFlagsLeft, 0);
      put("Sloupec1", "R3Z", "PravyOkraj", "R3K", 92, kFlagsLeft, 0);
      put("Sloupec1", "R4Z", "PravyOkraj", "R4K", 93, kFlagsLeft, 0);
      // Row 2, column 3 takes parameter 5 * 1 + 3 = 8, the municipality name of the second row.
      // That column has the smaller size 6. Rows beyond used_rows get no elements.
      for (int i = 1; i <= used_rows; ++i)
        for (int k = 1; k <= 5; ++k)
          put(Band("CtsSvisle", k, 'Z'), Band("CtsData", i, 'Z'), Band("CtsSvisle", k, 'K'), Band("CtsData", i, 'K'),
              5 * (i - 1) + k, k % 2 == 1 ? kFlagsLeft : kFlagsCentre, k == 3 ? 6 : 8);
    } else {
      const std::pair<const char*, int> rows[] = {{"R1", 104}, {"R2", 146}, {"R3", 185}, {"R4", 254}, {"R5", 322}};
      for (const auto& [name, top] : rows) row_anchor(name, top);
      for (const auto& [name, x] : {std::pair{"Sloupec1", 118}, std::pair{"Sloupec2", 311}, std::pair{"Sloupec3", 336},
                                    std::pair{"PravyOkraj", 780}})
        t.AddAnchor(x, name, nullptr, 7);
      put("Sloupec2", "R1Z", "Sloupec3", "R1K", 0, kFlagsCentre, 0);
      // Lines R2 to R5 take parameters 1 to 4; parameter 0 sits in its own narrow box on R1.
      for (int r = 2; r <= 5; ++r) {
        const std::string row = "R" + std::to_string(r);
        put("Sloupec1", row + "Z", "PravyOkraj", row + "K", r - 1, kFlagsLeft, 0);
      }
    }
  });
}

void BuildAnnex1Template(std::ostream& out) { BuildAnnex1TemplateOf(State().kind, out); }

}  // namespace pel::filings::tax::annexforms
