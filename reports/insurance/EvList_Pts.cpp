/*
 * Lays out the record sheet print and supplies its rows, columns and report parameters. Elements()
 * is the single list of printed fields: the layout places each one between named row and column
 * anchors, and the job setup adds a data column under the same key. The row filter answers those
 * keys from the sheet halves. Two file-wide switches steer the layout and are read while it is
 * built, so they must be set before PrepareRecordSheetJob calls BuildLayout. With the copy
 * switched on, the fields, parameters and stamp of the upper half are placed again 584 lower.
 */
#include "reports/insurance/EvList_Pts.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <memory>
#include <ostream>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/record_sheets.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/PtsSestava.h"
#include "records/builtin/registration_code_tables.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

namespace pt = printtemplates;

bool g_with_copy = false;
bool g_fixed_origin = false;

// Height of one sheet half. The lowest row ends at 466 + 20 = 486 and the stamp at 435 + 104 =
// 539, so shifting by this height cannot make the copy overlap the original.
constexpr int kHalfPage = 584;
constexpr int kRowHeight = 20;
// Tops of the row pairs 01 ... 12 (12, the office, sits between 01 and 02).
constexpr int kRowTops[12] = {51, 135, 168, 202, 251, 284, 317, 350, 400, 433, 466, 85};

// Names the anchors of a row's top (Z) and bottom (K) edge: row 5 gives CtsData05Z and CtsData05K.
// Elements refer to anchors by name, so adding and placing must both go through these helpers.
std::string EvListPtsRowZ(int row) {
  char b[16];
  std::snprintf(b, sizeof b, "CtsData%02dZ", row);
  return b;
}
std::string EvListPtsRowK(int row) {
  char b[16];
  std::snprintf(b, sizeof b, "CtsData%02dK", row);
  return b;
}
// The copy's rows have names of their own, without padding: row 5 gives CtsD2A45Z. Columns need no
// second set, because the copy stands straight below the original.
std::string CopyRowZ(int row) { return "CtsD2A4" + std::to_string(row) + "Z"; }
std::string CopyRowK(int row) { return "CtsD2A4" + std::to_string(row) + "K"; }
std::string EvListPtsColZ(int col) {
  char b[16];
  std::snprintf(b, sizeof b, "CtsSvisle%02dZ", col);
  return b;
}
std::string EvListPtsColK(int col) {
  char b[16];
  std::snprintf(b, sizeof b, "CtsSvisle%02dK", col);
  return b;
}

// Left edge and width of the 41 columns. 15-27 are the month marks: 10
// wide from 307, 20 apart with one more between the eighth and the ninth.
struct ColumnSpan {
  // The right edge is left + width. The furthest one is column 37 with 742 + 50 = 792, inside the
  // page width of 826.
  int left, width;
};
constexpr ColumnSpan kEvListPtsColumns[41] = {
    {92, 84},   {186, 36},  {232, 88},   // 01-03 year, type, correction date
    {92, 190},  {292, 120}, {422, 60},   // 04-06 surname, first name, title
    {492, 100}, {602, 120},              // 07-08 date of birth, birth number
    {92, 260},  {362, 80},  {452, 270},  // 09-11 street, house number, birth surname
    {92, 160},  {262, 70},  {342, 60},   // 12-14 municipality, post office, postcode
    {307, 10},  {327, 10},  {347, 10},  {367, 10}, {387, 10}, {407, 10}, {427, 10}, {447, 10},
    {468, 10},  {488, 10},  {508, 10},  {528, 10}, {548, 10},  // 15-27 month marks
    {412, 40},  {462, 260},              // 28-29 state, place of birth
    {40, 40},   {88, 20},   {116, 60},  {184, 60}, {250, 50},  // 30-34 code, kind, from, to, days
    {566, 50},  {624, 110}, {742, 50},   // 35-37 excluded days, base, deducted days
    {92, 400},  {502, 110}, {622, 160},  // 38-40 organisation, company ID, variable symbol
    {92, 600},                           // 41 district office
};

// One printed field. col and row count from 1; key is both the job column and the item asked of
// the sheet half. A size of 0 means the list gives none.
struct EvListPtsPlace {
  int col, row;
  std::string key;
  pt::TAlignSet align;
  int size = 0;
};

// A key added here gets its place in the layout and its job column together, since both walk this
// list. A column may serve several rows: 35 is used in rows 5 to 8.
std::vector<EvListPtsPlace> Elements() {
  std::vector<EvListPtsPlace> p = {
      {1, 1, "EL202", pts::kCentre},  {2, 1, "EL203", pts::kCentre},  {3, 1, "EL232", pts::kCentre},
      {4, 2, "EL205", pts::kLeft},    {5, 2, "EL206", pts::kLeft},    {6, 2, "EL207", pts::kCentre},
      {7, 2, "EL213", pts::kCentre},  {8, 2, "EL204", pts::kCentre},  {9, 3, "EL209", pts::kLeft},
      {10, 3, "EL210", pts::kRight},  {11, 3, "EL214", pts::kLeft},   {12, 4, "EL208", pts::kLeft},
      {13, 4, "EL211", pts::kCentre}, {14, 4, "EL212", pts::kRight},  {28, 4, "EL234", pts::kLeft},
      {29, 4, "EL215", pts::kLeft},   {35, 8, "EL216", pts::kRight},  {36, 8, "EL217", pts::kRight},
      {37, 8, "EL218", pts::kRight},  {1, 10, "EL230", pts::kCentre}, {1, 11, "EL231", pts::kCentre},
  };
  // Three lines of the same shape fill rows 5 to 7, and the line number ends the key: for i = 2,
  // B19_2 goes to column 30 of row 6.
  for (int i = 1; i <= 3; ++i) {
    const std::string r = std::to_string(i);
    const int row = 4 + i;
    for (const auto& [col, key, align] :
         {std::tuple{30, "B19_", pts::kRight}, std::tuple{31, "B30_", pts::kCentre}, std::tuple{32, "B20_", pts::kRight},
          std::tuple{33, "B21_", pts::kRight}, std::tuple{34, "B22_", pts::kRight}, std::tuple{35, "B25_", pts::kRight},
          std::tuple{36, "B24_", pts::kRight}, std::tuple{37, "B26_", pts::kRight}})
      p.push_back({col, row, key + r, align});
    for (int m = 1; m <= 13; ++m) p.push_back({14 + m, row, "B3" + r + std::to_string(m + 20), pts::kCentre, 9});
  }
  return p;
}

// Reads the low 16 bits as a signed number, so a stored 65524 comes back as -12 and a shift can go
// left or up. Without company parameters the shift is 0.
int SignedWord(params::TParam* p, const char* key) {
  if (p == nullptr) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p->ItemInteger(key)));
}

}  // namespace

// The values stay until the next call, so a layout built without a fresh call takes over the
// settings of the previous print.
void SetRecordSheetPrintSwitches(bool with_copy, bool fixed_origin) {
  g_with_copy = with_copy;
  g_fixed_origin = fixed_origin;
}

void BuildRecordSheetLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, kRecordSheetPrintTitle, [](pt::TptsSestava& t) {
    params::TParam* param = params::CompanyParamsOrNull();
    if (g_fixed_origin) t.SetOrigin(-12, 0);
    else t.SetOrigin(SignedWord(param, "p057"), SignedWord(param, "p058"));
    t.SetFont("Times New Roman", 10, 0, 0);
    const int height = g_with_copy ? 2 * kHalfPage : kHalfPage;
    t.SetPageFormat(0, 826, height, 0, 0, 0, 0, 1, 0);
    // A picture that is not there leaves the page blank behind the data:
    // the print goes on.
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) {
      // Variants above 2 fall back to picture 0, as do missing company parameters. The copy flag
      // goes along because the picture has to cover either one half or the full height.
      const int variant = param != nullptr ? param->ItemInteger("p068") : 0;
      t.SetPageLabel(true, true, false, 0, 0, 826, height, start->GetEvlImagePath(variant > 2 ? 0 : variant, g_with_copy));
    }

    for (int row = 1; row <= 12; ++row) {
      const int top = kRowTops[row - 1];
      t.AddAnchor(top, EvListPtsRowZ(row), nullptr, 2);
      t.AddAnchor(top + kRowHeight, EvListPtsRowK(row), nullptr, 2);
      if (g_with_copy) {
        t.AddAnchor(top + kHalfPage, CopyRowZ(row), nullptr, 2);
        t.AddAnchor(top + kHalfPage + kRowHeight, CopyRowK(row), nullptr, 2);
      }
    }
    for (int col = 1; col <= 41; ++col) {
      t.AddAnchor(kEvListPtsColumns[col - 1].left, EvListPtsColZ(col), nullptr, 7);
      t.AddAnchor(kEvListPtsColumns[col - 1].left + kEvListPtsColumns[col - 1].width, EvListPtsColK(col), nullptr, 7);
    }

    // make is called once per placing, because each placed element needs an object of its own. Its
    // argument tells whether the element is for the copy.
    const auto place_twice = [&t](int col, int row, auto make) {
      t.PlaceElement(2, EvListPtsColZ(col), EvListPtsRowZ(row), EvListPtsColK(col), EvListPtsRowK(row), make(false));
      if (g_with_copy) t.PlaceElement(2, EvListPtsColZ(col), CopyRowZ(row), EvListPtsColK(col), CopyRowK(row), make(true));
    };
    for (const EvListPtsPlace& p : Elements()) {
      // Both placings pass the same p.key and only the following argument gets the 2A4 prefix, so
      // the job adds no extra columns for the copy.
      place_twice(p.col, p.row, [&p](bool copy) {
        return pt::TptsText_Promenna::CreateAligned(0, 0, 0, 0, "", p.size, p.key, copy ? "2A4" + p.key : p.key,
                                                     p.align);
      });
    }
    // Report parameters: office code and name, organisation, company ID
    // and variable symbol.
    const struct {
      int parameter, col, row;
      pt::TAlignSet align;
    } parameters[] = {{4, 41, 12, pts::kLeft}, {5, 41, 12, pts::kLeft}, {0, 38, 9, pts::kLeft},
                      {3, 39, 9, pts::kLeft}, {7, 40, 9, pts::kCentre}};
    for (const auto& q : parameters)
      place_twice(q.col, q.row, [&q](bool) { return pts::Parameter(q.parameter, q.align, 0); });

    if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) {
      // An empty path means no stamp. The path is asked for once and used for both halves.
      const std::string stamp = start->GetStampImagePathAsk();
      if (!stamp.empty()) {
        t.PlaceElementAt(2, 334, 435, 200, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
        if (g_with_copy)
          t.PlaceElementAt(2, 334, 435 + kHalfPage, 200, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
      }
    }
    // The group stands on _OsCisId, which is not in Elements(); PrepareRecordSheetJob therefore
    // adds that column separately.
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("_OsCisId", "_OsCisId", pts::kLeft)));
    group.SetOptions(1);
  });
}

printtemplates::TLayoutBuilder RecordSheetLayoutBuilder() { return BuildRecordSheetLayout; }

std::string RecordSheetPostcode(std::string_view text) {
  // Trimming serves the test and the regrouped result only. Text that is not exactly five digits,
  // such as "120 00" with its space, goes back untouched and untrimmed.
  const std::string t = core::TrimSpaces(text);
  if (t.size() == 5 && t.find_first_not_of("0123456789") == std::string::npos) return t.substr(0, 3) + " " + t.substr(3);
  return std::string(text);
}

int EvListTTableIndexFilter::RowCount(int) { return static_cast<int>(Halves.size()); }

bool EvListTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int, double& value, std::string& text) {
  // Cleared before any check, so a refused row or key leaves no value of an earlier call behind.
  value = 0;
  text.clear();
  // A null entry counts as a row in RowCount but has no items, so it answers false like an index
  // out of range.
  if (row < 0 || row >= RowCount(-1) || Halves[static_cast<std::size_t>(row)] == nullptr) return false;
  payrolldata::Type_EvList_obj& half = *Halves[static_cast<std::size_t>(row)];
  struct Get : platform::ItemAnswer {
    const payrolldata::Type_EvList_obj& half;
  };
  // The personal number of the sheet's owner; every other item is the sheet's.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Get&)>({
      {"_OsCisId", [](const Get& g) { return g.Number(g.half.OwnerNumber()); }},
  });
  // Computed items come first, so _OsCisId never reaches the half's own lookup.
  if (const auto* item = kItems.Find(key)) return item->fn(Get{{text, value}, half});
  // The half takes text before value, the reverse of this method's own order.
  if (!half.GetItemByKey(key, text, value)) return false;
  if (key == "EL212") text = RecordSheetPostcode(text);
  return true;
}

// Columns are added before the layout is built, and the parameters are set by the numbers under
// which the layout places them: 0, 3, 4, 5 and 7.
void PrepareRecordSheetJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress(kRecordSheetPrintTitle, 60);
  job.AddColumn("_OsCisId", 1);
  for (const EvListPtsPlace& p : Elements()) job.AddColumn(p.key, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::string office = CompanyParameterText("P059");
  job.SetParameter(0, CompanyParameterText("VP009"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, kRecordSheetPrintTitle);
  job.SetParameter(3, CompanyParameterText("P002"));
  job.SetParameter(4, office);
  // The name is looked up by the number at the start of the code; an empty code gives an empty
  // name with no lookup.
  job.SetParameter(5, office.empty() ? std::string() : records::SocialSecurityOfficeName(std::atoi(office.c_str())));
  job.SetParameter(6, "");
  job.SetParameter(7, CompanyParameterText("P088"));
  job.PublishColumnNames();
}

}  // namespace pel::reports
