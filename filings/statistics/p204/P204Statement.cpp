/*
 * Gathers each employee's figures for the three months of a quarter, makes or remakes the P-204
 * statement file from them, accepts typed changes to its items and lays out its printed page. The
 * file functions take the employees from a source function they are given, and
 * CompanyP204Employees is one that fits; it loads the company's records and passes them to
 * P204EmployeesOf. Creation reports its failures to the user and returns false. The item table
 * holds the limits that typed values are checked against. The print parameters and the template
 * are tied together by position alone, so the two must change together.
 */
#include "filings/statistics/p204/P204Statement.h"

#include <exception>
#include <stdexcept>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <system_error>

#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/activity/KmenClassification.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::statistics::p204 {

namespace {

namespace wt = worktickets;

// The wage-list tables the statement reads: the working-day part of the
// day entries, the calendar-day part, the amounts and the hours.
constexpr int kWorkingDays = 5006, kCodes = 5007, kAmounts = 5008, kHours = 5010;
// Both ends are included, so 169 wage kinds are looked up for each counted month.
constexpr int kFirstWageKind = 10, kLastWageKind = 178;

// Stricter than the filter in CompanyP204Employees, which tests only MPPNM: a record with a
// non-zero load marker may get into the view but is left out of the statement.
bool Counted(const master::Type_Kmen_obj& e) { return e.MPPNM() != 0 && e.LoadMarker() == 0; }

// The month's place in the statistics: -1 not counted, 0 outside the
// registered number, 1 within it.
int MonthClass(master::Type_Kmen_obj& e, int month) {
  // The classification asks for day counts by item name, and this reader turns the name into an
  // index in either the working-day or the calendar-day table. Whether the month has a wage list
  // at all is passed separately as 1 or 0.
  const payrolldata::WageListMonthReader read = [&](int kind, std::string_view name) -> double {
    const std::string n(name);
    if (kind == payrolldata::kWageListStatistics) {
      const int item = payrolldata::WorkingDayItemIndex(n);
      // An unknown name stops the whole computation, because returning zero would put a wrong
      // count into the statement unnoticed.
      if (item <= 0) throw std::runtime_error("unknown wage-list item " + n);
      return payrolldata::WageListValue(e, month, 3, item, {}, "MzlPD", 0);
    }
    const int item = payrolldata::CalendarDayItemIndex(n);
    if (item <= 0) throw std::runtime_error("unknown wage-list item " + n);
    return payrolldata::WageListInteger(e, month, 3, item, {}, "MzlKD", 0);
  };
  return payrolldata::StatisticalActivityKind(read, false,
                                              payrolldata::HasWageListOfMonth(e, month, 0, 0) ? 1 : 0);
}

wt::TP204Month MonthOf(master::Type_Kmen_obj& e, int month) {
  wt::TP204Month m;
  m.Class = MonthClass(e, month);
  // A month that isn't counted keeps its empty figures; none of the lookups below are made for it.
  if (m.Class < 0) return m;
  m.ShareNatural = payrolldata::WageListValueByCode(e, month, 3, 34, kWorkingDays, 0);
  m.ShareConverted = payrolldata::WageListValueByCode(e, month, 3, 35, kWorkingDays, 0);
  m.Hours = payrolldata::WageListValueByCode(e, month, 0, 36, kHours, 0);
  m.Activity = payrolldata::WageListIntegerByCode(e, month, 3, 34, kCodes, 0);
  // Only non-zero amounts are stored, each with its kind, and negative ones are kept. A kind
  // missing from Paid therefore means zero.
  for (int k = kFirstWageKind; k <= kLastWageKind; ++k) {
    const double amount = payrolldata::WageListValueByCode(e, month, 1, k, kAmounts, 0);
    if (amount != 0) m.Paid.emplace_back(k, amount);
  }
  return m;
}

}  // namespace

// Returns one entry per counted employee, in the list's order. A processed month without a quarter
// gives an empty result before any progress bar is opened.
std::vector<wt::TP204Employee> P204EmployeesOf(master::TExtObjectListKmen& employees, int processed_month) {
  std::vector<wt::TP204Employee> out;
  const int first = wt::P204FirstMonthOfQuarter(processed_month);
  if (first == 0) return out;
  platform::DialogHost& host = platform::dialog_host();
  const int count = employees.Count();
  const int bar = host.progress_begin("Práce s daty", 0, count);
  // Ends the progress bar on leaving the function in any way, also when MonthOf throws for one of
  // the employees.
  struct End {
    platform::DialogHost& host;
    int bar;
    ~End() { host.progress_end(bar); }
  } end{host, bar};
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = employees.RecordAt(i);
    // Stepped before the check below, so skipped records move the bar too and it reaches the full
    // count.
    host.progress_step(bar, std::to_string(i + 1) + " / " + std::to_string(count), i + 1);
    if (e == nullptr || !Counted(*e)) continue;
    wt::TP204Employee facts;
    facts.Y2f = core::TrimSpaces(e->ItemText("Y2f"));
    facts.Y104a = core::TrimSpaces(e->ItemText("Y104a"));
    facts.Y104b = core::TrimSpaces(e->ItemText("Y104b"));
    // Slot 0 is the quarter's first month: with first = 4 the slots hold months 4, 5 and 6.
    for (int m = 0; m < 3; ++m) facts.Months[static_cast<std::size_t>(m)] = MonthOf(*e, first + m);
    out.push_back(std::move(facts));
  }
  return out;
}

// The view lives only during this call. That is enough, because the result holds copied texts and
// numbers and no pointers to the records. An empty result can mean no quarter, no list or no
// counted employee.
std::vector<wt::TP204Employee> CompanyP204Employees(int processed_month) {
  const int first = wt::P204FirstMonthOfQuarter(processed_month);
  if (first == 0) return {};
  tableview::TExtTableIndexFilter view;
  view.NaplnData_Kmen_MzlPol([](master::Type_Kmen_obj& e) { return e.MPPNM() != 0; }, {}, first, first + 2, 2,
                             false, false, false, false);
  if (!view.EOLKmen) return {};
  return P204EmployeesOf(*view.EOLKmen, processed_month);
}

std::string CannotCreateText(const std::string& path) {
  return "Soubor :" + path + " nelze vytvořit, kontaktujte firmu Kovra, s.r.o.";
}

std::string CannotRemoveText(const std::string& path) {
  return "Soubor :" + path + " nelze odstranit , obnova se neprovede.";
}

namespace {

// The file made new from the quarter. Months 1 and 2 and a failing
// computation have told the user why; a loader that fails counts as a
// failing computation.
bool CreateP204File(const std::string& path, int processed_month, const TP204EmployeeSource& source,
                    bool replace = false) {
  std::vector<wt::TP204Employee> employees;
  // For a month without a quarter the source isn't asked, and the call at the end still runs with
  // an empty list, since that is where the user gets the explanation.
  if (wt::P204QuarterOfMonth(processed_month) != 0) {
    try {
      // An unset source leaves the list empty; calling an empty std::function would throw and be
      // reported as a failed computation.
      if (source) employees = source(processed_month);
    } catch (const std::exception&) {
      // Tells why the computation failed. Both callers then add their own warning that the file
      // can't be created, so the user sees two messages.
      core::ShowInfoBox("Nepodařilo se napočítat údaje pro ČSÚ P-204", 'E');
      return false;
    }
  }
  return replace ? wt::RemakeCsuP204File(path, processed_month, employees)
                 : wt::OpenCsuP204File(path, processed_month, employees);
}

}  // namespace

// Anything already at the path counts as present and is neither read nor recalculated;
// ReloadP204File is the way to get new figures. The error code keeps the check from throwing, and
// if the check itself fails, creation is tried.
bool EnsureP204File(const std::string& path, int processed_month, const TP204EmployeeSource& source) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return true;
  if (CreateP204File(path, processed_month, source)) return true;
  core::ShowWarningBox(CannotCreateText(path));
  return false;
}

bool ReloadP204File(const std::string& path, int processed_month, const TP204EmployeeSource& source) {
  // The new statement replaces the old one only once it is complete, so
  // that figures which cannot be computed again are not lost with it, not
  // even when the program is killed meanwhile.
  std::error_code ec;
  // Only a statement file is replaced; anything else in its place is left alone.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    // Reached, for example, when a directory has the statement's name. The source hasn't been
    // asked yet, so nothing was computed or changed.
    core::ShowWarningBox(CannotRemoveText(path));
    return false;
  }
  // A path where nothing exists passes the check above and goes the same way as an existing
  // statement.
  if (CreateP204File(path, processed_month, source, true)) return true;
  core::ShowWarningBox(CannotCreateText(path));
  return false;
}

// Each entry gives code, key, label, whether it is text, the lowest and highest value, and the
// width. The number limits fit the integer type of the item's setter, which SetP204ItemText relies
// on when it converts. Text items have no value limits and use the width instead. The vector is
// built once, so pointers to its entries stay valid.
const std::vector<TP204Item>& P204Items() {
  constexpr std::int64_t kU16 = 65535, kI32 = 2147483647;
  static const std::vector<TP204Item> items{
      {6501, "ne_Kvartal", "Kvartál", false, 1, 4, 1},
      {6502, "ne_PrumEvPocZamFyzOs", "Průměrný evidenční počet zaměstnanců ve fyzických osobách", false, 0, kU16, 5},
      {6503, "ne_PrumEvPocZamPrepoc", "Průměrný evidenční počet zaměstnanců přepočtený", false, 0, kU16, 5},
      {6504, "ne_MzdyBezOstOsNaklTis", "Mzdy - bez ostatních osobních nákladů", false, -kI32, kI32, 10},
      {6505, "ne_ZtohoOdmenyTis", "Z toho odměny", false, -kI32, kI32, 10},
      {6506, "ne_OstOsNaklTis", "Ostatní osobní náklady", false, -kI32, kI32, 10},
      {6507, "ne_PocOdprHodZamEvStav", "Počet odpracovaných hodin zaměstnanci v evidenčním počtu", false, 0, kI32,
       10},
      {6508, "se_Poznamka", "Poznámka", true, 0, 0, static_cast<int>(worktickets::kP204NoteWidth)},
      {6509, "ne_KodCzNace", "CZ-NACE", false, 0, 999999, 6},
      {6510, "se_CisloSumare", "Číslo sumáře", true, 0, 0, 2},
      {6511, "ne_PocetDPP", "Počet osob pracujících na dohodu o provedení práce (DPP)", false, 0, kU16, 5},
      {6512, "ne_PocetDPC", "Počet osob pracujících na dohodu o pracovní činnosti (DPČ)", false, 0, kU16, 5},
      {6513, "ne_PocOdprHodDPP", "Počet odpracovaných hodin osobami pracujícími na DPP", false, 0, kI32, 10},
      {6514, "ne_PocOdprHodDPC", "Počet odpracovaných hodin osobami pracujícími na DPČ", false, 0, kI32, 10},
      {6515, "ne_OdmenyDPPtis", "Odměny osobám pracujícím na dohodu o provedení práce", false, -kI32, kI32, 10},
      {6516, "ne_OdmenyDPCtis", "Odměny osobám pracujícím na dohodu o pracovní činnosti", false, -kI32, kI32, 10},
  };
  return items;
}

// Returns null for an unknown code; callers test for that before using the entry.
const TP204Item* P204ItemOf(int code) {
  for (const TP204Item& i : P204Items())
    if (i.code == code) return &i;
  return nullptr;
}

// Each check comes before the setter call, so a refused text returns false and leaves the record
// as it was.
bool SetP204ItemText(wt::Type_CsuP204_obj& r, int code, const std::string& typed) {
  const TP204Item* item = P204ItemOf(code);
  if (item == nullptr) return false;
  const std::string text = core::TrimSpaces(typed);
  if (item->text) {
    // The width is counted in characters, not bytes: a Czech letter with a diacritic takes two
    // bytes in UTF-8 but counts as one.
    if (core::utf8_length(text) > static_cast<std::size_t>(item->width)) return false;
    // Items 6508 and 6510 are the only text entries in the table, so anything but the note is the
    // summary number.
    if (code == 6508) r.SetNote(text);
    else r.SetSummaryNumber(text);
    return true;
  }
  std::int64_t v = 0;
  // An empty text means 0, and the range check still applies to it: most items accept it, but the
  // quarter, which starts at 1, refuses it.
  if (!text.empty()) {
    std::size_t used = 0;
    try {
      v = std::stoll(text, &used);
    } catch (const std::exception&) {
      return false;
    }
    // stoll stops at the first character that isn't a digit, so "12a" would pass as 12. Comparing
    // the used length, 2 of 3, refuses it.
    if (used != text.size()) return false;
  }
  // Has to come before the conversions: 70000 typed into item 6502 is refused here, while cut to
  // 16 bits it would be stored as 4464.
  if (v < item->minimum || v > item->maximum) return false;
  // Both conversions are made for every code, and the switch picks the one that fits. For 100000
  // hours the 16-bit value is meaningless, but item 6507 takes only the 32-bit one.
  const auto u16 = static_cast<std::uint16_t>(v);
  const auto i32 = static_cast<std::int32_t>(v);
  switch (code) {
    case 6501: r.SetQuarter(static_cast<std::uint8_t>(v)); break;
    case 6502: r.SetR01(u16); break;
    case 6503: r.SetR02(u16); break;
    case 6504: r.SetR03(i32); break;
    case 6505: r.SetR04(i32); break;
    case 6506: r.SetR05(i32); break;
    case 6507: r.SetR06(i32); break;
    case 6509: r.SetNace(i32); break;
    case 6511: r.SetA01(u16); break;
    case 6512: r.SetA02(u16); break;
    case 6513: r.SetA03(i32); break;
    case 6514: r.SetA04(i32); break;
    case 6515: r.SetA05(i32); break;
    case 6516: r.SetA06(i32); break;
    // An item added to the table without a case here is reported as refused rather than as stored.
    default: return false;
  }
  return true;
}

std::string P204ExportFileName(core::TYPDATUM day) { return "P204_" + core::DateToYmdText(day) + ".XML"; }

// The template refers to these texts by position, counted from 0: title, date and company are 0 to
// 2, the first block's values 3 to 8 and labels 9 to 14, the second block's values 15 to 20 and
// labels 21 to 26. Adding or moving one shifts all that follow, and the numbers in
// BuildP204Template must follow suit.
std::vector<std::string> P204PrintParameters(const wt::Type_CsuP204_obj& r, const std::string& company_name,
                                             const std::string& today) {
  std::vector<std::string> p;
  p.push_back("Podklad pro Výkaz P 2-04 za " + r.ItemTextByCode(6501) + ". čtvrtletí");
  p.push_back(today);
  p.push_back(company_name);
  // The loop relies on the six codes being consecutive and in the order of the labels below. The
  // note, CZ-NACE and summary number, 6508 to 6510, aren't printed.
  for (int code = 6502; code <= 6507; ++code) p.push_back(r.ItemTextByCode(code));
  for (const char* label : {"Průměrný evidenční počet zaměstnanců ve fyzických osobách",
                            "Průměrný evidenční počet zaměstnanců přepočtený",
                            "Mzdy - bez ostatních osobních nákladů (v tis. Kč)", "Z toho odměny (v tis. Kč)",
                            "Ostatní osobní náklady (v tis. Kč)",
                            "Počet odpracovaných hodin zaměstnanci v evidenčním stavu"})
    p.emplace_back(label);
  for (int code = 6511; code <= 6516; ++code) p.push_back(r.ItemTextByCode(code));
  for (const char* label : {"Počet osob pracujících na dohodu o provedení práce",
                            "Počet osob pracujících na dohodu o pracovní činnosti",
                            "Počet odpracovaných hodin osobami pracujícími na dohodu o provedení práce",
                            "Počet odpracovaných hodin osobami pracujícími na dohodu o pracovní činnosti",
                            "Odměny osobám pracujícím na dohodu o provedení práce (v tis. Kč)",
                            "Odměny osobám pracujícím na dohodu o pracovní činnosti (v tis. Kč)"})
    p.emplace_back(label);
  return p;
}

namespace {

namespace pt = printtemplates;
constexpr int kHeader = 1;  // the page-header section
constexpr int kColumns = 7;

// Keeps the row numbers in anchor names at two digits, 01 to 06, so that the names built here and
// in PlaceBlock agree.
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The frame rows and data rows of a block below its heading row.
void BlockRows(pt::TptsSestava& t, const std::string& id, const std::string& heading) {
  // Each anchor hangs on the one before it. Frame 00 lies 25 below the heading and each data row
  // adds 10 + 25 + 10 = 45, so frame 06 ends up 25 + 6 * 45 = 295 below the heading.
  const std::string frame = "CtsRam" + id + "_", data = "CtsData" + id + "_";
  t.AddAnchorRelative(frame + "00", kHeader, 25, heading, nullptr);
  for (int n = 1; n <= 6; ++n) {
    t.AddAnchorRelative(data + Two(n) + "Z", kHeader, 10, frame + Two(n - 1), nullptr);
    t.AddAnchorRelative(data + Two(n) + "K", kHeader, 25, data + Two(n) + "Z", nullptr);
    t.AddAnchorRelative(frame + Two(n), kHeader, 10, data + Two(n) + "K", nullptr);
  }
}

// The block's heading, frame, dividers and its six label and value lines
// (parameters first_label.. and first_value..).
void PlaceBlock(pt::TptsSestava& t, const std::string& id, const std::string& heading, int first_label,
                int first_value) {
  using reports::pts::kLeft;
  using reports::pts::kRight;
  // The names must be those BlockRows made for the same id, so that call has to come first. The
  // column anchors have to exist as well.
  const std::string frame = "CtsRam" + id + "_", data = "CtsData" + id + "_";
  t.PlaceElement(kHeader, "Sl1Z", heading, "Sl1K", data + "01Z",
                 pt::TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", 13, id, kLeft, 1));
  t.PlaceElement(kHeader, "RamS1", frame + "00", "RamS3", frame + "06",
                 pt::TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  t.PlaceElement(kHeader, "RamS1", frame + "00", "RamS2", frame + "06",
                 pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 4, 2));
  // This line element and the next two span the bands of data rows 2, 4 and 6: frame 01 to frame
  // 02 encloses row 2.
  t.PlaceElement(kHeader, "RamS1", frame + "01", "RamS3", frame + "02",
                 pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 2));
  t.PlaceElement(kHeader, "RamS1", frame + "03", "RamS3", frame + "04",
                 pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 2));
  t.PlaceElement(kHeader, "RamS1", frame + "05", "RamS3", frame + "06",
                 pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 2));
  for (int n = 1; n <= 6; ++n) {
    const std::string top = data + Two(n) + "Z", bottom = data + Two(n) + "K";
    // Row n takes the n-th label and the n-th value. In the first block, with 9 and 3 passed in,
    // row 6 prints parameters 14 and 8.
    t.PlaceElement(kHeader, "Sl1Z", top, "Sl1K", bottom,
                   pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, first_label + n - 1, kLeft));
    t.PlaceElement(kHeader, "Sl2Z", top, "Sl2K", bottom,
                   pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, first_value + n - 1, kRight));
  }
}

}  // namespace

void BuildP204Template(std::ostream& out) {
  (void)reports::WriteTemplateGuarded(out, "P204", [](pt::TptsSestava& t) {
    using reports::pts::kCentre;
    using reports::pts::kLeft;
    using reports::pts::kRight;
    t.SetFont("Times New Roman", 11, 0, 0);
    // The column anchors run from left to right, each measured from the one before: 10, 15, 565,
    // 575, 580, 680 and 685. Widening the label column therefore moves the value column and the
    // right frame with it.
    t.AddAnchor(10, "RamS1", nullptr, kColumns);
    t.AddAnchorRelative("Sl1Z", kColumns, 5, "RamS1", nullptr);
    t.AddAnchorRelative("Sl1K", kColumns, 550, "Sl1Z", nullptr);
    t.AddAnchorRelative("RamS2", kColumns, 10, "Sl1K", nullptr);
    t.AddAnchorRelative("Sl2Z", kColumns, 5, "RamS2", nullptr);
    t.AddAnchorRelative("Sl2K", kColumns, 100, "Sl2Z", nullptr);
    t.AddAnchorRelative("RamS3", kColumns, 5, "Sl2K", nullptr);

    // The vertical anchors add up the same way: the first heading line spans 10 to 30, the second
    // 50 to 70, and the first block's heading starts at 110.
    t.AddAnchor(10, "Nadpis1Z", nullptr, kHeader);
    t.AddAnchorRelative("Nadpis1K", kHeader, 20, "Nadpis1Z", nullptr);
    t.AddAnchorRelative("Nadpis2Z", kHeader, 20, "Nadpis1K", nullptr);
    t.AddAnchorRelative("Nadpis2K", kHeader, 20, "Nadpis2Z", nullptr);
    t.AddAnchorRelative("Nadpis005", kHeader, 40, "Nadpis2K", nullptr);
    // Creates the anchor CtsRam005_06, the bottom of the first block, from which the second
    // block's heading is measured next; the order of these calls matters.
    BlockRows(t, "005", "Nadpis005");
    t.AddAnchorRelative("NadpisA009", kHeader, 60, "CtsRam005_06", nullptr);
    BlockRows(t, "A009", "NadpisA009");

    // The date and the company name share one box and are kept apart by alignment, the date to the
    // right and the company to the left.
    t.PlaceElement(kHeader, "RamS1", "Nadpis1Z", "RamS3", "Nadpis1K",
                   pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 12, 1, kRight));
    t.PlaceElement(kHeader, "RamS1", "Nadpis1Z", "RamS3", "Nadpis1K",
                   pt::TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 12, 2, kLeft));
    t.PlaceElement(kHeader, "RamS1", "Nadpis2Z", "RamS3", "Nadpis2K",
                   pt::TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 14, 0, kCentre, 1));
    // The numbers are the positions of the first label and the first value in the list from
    // P204PrintParameters, here labels from 9 and values from 3, and labels from 21 and values
    // from 15 for the second block.
    PlaceBlock(t, "005", "Nadpis005", 9, 3);
    PlaceBlock(t, "A009", "NadpisA009", 21, 15);
  });
}

}  // namespace pel::filings::statistics::p204
