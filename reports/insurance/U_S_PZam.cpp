/*
 * Prepares and prints an employer's confirmation of one employee's income, six months to a page.
 * PrintMaintenanceIncomeConfirmation checks which years' wage lists exist, loads exactly one
 * employee, asks for the period and the court's details, and loads the sheets. FillMonthTable then
 * has FillMonth turn each month into a column of finished texts, which the print job gets by
 * numeric code through GetRowItemByCode. The layout, the job's columns and that method share one
 * numbering, so it has to change in all three together.
 */
#include "reports/insurance/U_S_PZam.h"

#include <cstdint>
#include <string>

#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportFrame.h"
#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

namespace pel::reports {

namespace {

// One month's wage-list values of list L, record R (as the confirmation
// names them), from this or last year's wage lists.
class TMonthValues {
 public:
  TMonthValues(master::Type_Kmen_obj& e, int month, int year_flag) : e_(e), month_(month), year_(year_flag) {}
  // By item number, which reads the compact and the positional wage lists
  // alike.
  std::int64_t Int(int slot, int table, int n) const {
    return payrolldata::WageListInteger(e_, month_, slot, n, {}, ListName(slot, table), year_);
  }
  double Real(int slot, int table, int n) const {
    return payrolldata::WageListValue(e_, month_, slot, n, {}, ListName(slot, table), year_);
  }
  bool Has(int slot, int table, int n) const {
    return payrolldata::HasWageListValue(e_, month_, slot, n, {}, ListName(slot, table), year_);
  }
  // The day section's items go by their number under "MzlKD", whether the
  // confirmation counts them as days (5006) or as codes (5007).
  static const char* ListName(int slot, int) {
    // The slot alone picks the list name: 3 days, 1 money, 2 deductions, and anything else the
    // list the overtime hours are read from.
    if (slot == 3) return "MzlKD";
    return slot == 1 ? "MzlHo" : slot == 2 ? "MzlSr" : "MzlHl";
  }
  // The money items from..to of the money section.
  std::int64_t Money(std::initializer_list<std::pair<int, int>> ranges) const {
    // Both ends of a range count, so {18, 18} is item 18 alone. Ranges that overlapped would count
    // an item twice.
    std::int64_t sum = 0;
    for (const auto& [from, to] : ranges)
      for (int n = from; n <= to; ++n) sum += Int(1, 5008, n);
    return sum;
  }
  std::int64_t Deductions(std::initializer_list<std::pair<int, int>> ranges) const {
    std::int64_t sum = 0;
    for (const auto& [from, to] : ranges)
      for (int n = from; n <= to; ++n) sum += Int(2, 5009, n);
    return sum;
  }
  std::int64_t Days(std::initializer_list<std::pair<int, int>> ranges) const {
    std::int64_t sum = 0;
    for (const auto& [from, to] : ranges)
      for (int n = from; n <= to; ++n) sum += Int(3, 5006, n);
    return sum;
  }

 private:
  master::Type_Kmen_obj& e_;
  int month_;
  int year_;
};

std::string SPZamFixed(int width, int decimals, double value) {
  return core::TrimSpaces(core::FormatRealFixed(width, decimals, false, value));
}

// Reads a cell back as a number; empty text, text that does not begin with a number and a number
// too large for the type count as 0.
std::int64_t CellInt(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Fills one column of a page with a month's 18 figures as text. Rows 5 to 9 have to be set before
// row 10, which reads those cells back. Rows are counted from 1 here and from 0 in the table.
void PZamTTableIndexFilter::FillMonth(master::Type_Kmen_obj& e, core::TYPOBDOBI month, int page, int column) {
  // A month of the year just before the processed one is read from last year's lists; a month of
  // any other year is read from this year's.
  const TMonthValues v(e, month.MES, month.ROK + 1 == ProcessingYear ? 1 : 0);
  auto& cells = Table[static_cast<std::size_t>(page)];
  const auto set = [&](int row, std::string text) {
    cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)] = std::move(text);
  };
  const auto set_int = [&](int row, std::int64_t value) { set(row, std::to_string(value)); };
  char period[16];
  std::snprintf(period, sizeof period, "%02d/%04d", month.MES, month.ROK);
  set(1, period);
  const double worked = v.Real(3, 5006, 28);
  set(2, SPZamFixed(5, 1, worked < 0 ? 0 : worked));
  std::string absent;
  // Adds a letter with its days, separated by commas: 2 and 5 days give D2,N5. A count below 1 is
  // left out, so a month without absence has an empty cell.
  const auto part = [&absent](const char* letter, std::int64_t days) {
    if (days < 1) return;
    if (!absent.empty()) absent += ",";
    absent += letter + std::to_string(days);
  };
  part("D", v.Int(3, 5006, 9));
  part("N", v.Days({{2, 6}}));
  // Items 9 and 15 are missing from these ranges because the D and Z parts count them on their
  // own.
  part("A", v.Days({{7, 8}, {10, 14}, {16, 20}}));
  part("Z", v.Int(3, 5006, 15));
  set(3, absent);
  set(4, SPZamFixed(5, 2, v.Real(0, 5010, 24) + v.Real(0, 5010, 25) + v.Real(0, 5010, 26)));
  // The item ranges of rows 5 to 9 do not overlap, so the gross total in row 10 takes each item
  // once. An item moved to another of these rows must leave its old range.
  set_int(5, v.Money({{10, 16}, {18, 18}, {58, 59}}));
  set_int(6, v.Money({{20, 28}}));
  set_int(7, v.Money({{17, 17}, {19, 19}, {29, 39}, {41, 49}, {60, 69}, {74, 74}, {90, 90}, {99, 99}}));
  set_int(8, v.Money({{50, 57}, {75, 76}, {79, 81}, {93, 93}}));
  set_int(9, v.Int(1, 5008, 40));
  std::int64_t gross = 0;
  for (int r = 5; r <= 9; ++r) gross += CellInt(cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(column)]);
  set_int(10, gross);
  const std::int64_t sick = v.Int(1, 5008, 86) + v.Int(1, 5008, 51);
  set_int(11, sick);
  // Money item 102 comes off the deduction items, so the figure can be negative and then raises
  // the net pay in row 15.
  const std::int64_t tax = v.Int(2, 5009, 23) + v.Int(2, 5009, 26) - v.Int(1, 5008, 102) + v.Int(2, 5009, 46) +
                           v.Int(2, 5009, 50);
  set_int(12, tax);
  const std::int64_t social = v.Int(2, 5009, 18), health = v.Int(2, 5009, 19);
  set_int(13, social);
  set_int(14, health);
  // Gross 30000 without sick pay, less tax 2000, social 1950 and health 1350, gives 24700.
  set_int(15, gross + sick - tax - social - health);
  set_int(16, v.Money({{71, 73}, {77, 77}, {91, 92}}));
  set_int(17, v.Money({{83, 85}, {87, 89}, {94, 94}, {139, 139}}) - v.Int(1, 5008, 97));
  // The ranges skip deductions 18, 19, 23, 26, 46 and 50, which rows 12 to 14 already show. A
  // positive day-section item 44 suppresses the sum and prints 0.
  set_int(18, v.Has(3, 5007, 44) && v.Int(3, 5007, 44) > 0
                  ? 0
                  : v.Deductions({{1, 17}, {24, 25}, {27, 45}, {47, 47}, {61, 90}}));
}

// Spreads the months From to To of the list's first employee over pages of six columns and gives
// each page its own average of the net pay. Without an employee the table stays empty and
// PageCount is 0, so RowCount reports no page.
void PZamTTableIndexFilter::FillMonthTable(int list) {
  Table = {};
  Averages = {};
  PageCount = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(0, list) : nullptr;
  if (!e) return;
  Title = "OsCis_" + e->ItemTextByCode(2, 0) + " Potvrzení výživné" + " [" + e->ItemTextByCode(4, 0) + "]";
  // A closing thirteenth period is December's.
  const auto december = [](core::TYPOBDOBI p) {
    if (p.MES > 12) p.MES = 12;
    return p;
  };
  const core::TYPOBDOBI last = december(To);
  int page = 0, column = 0;
  std::int64_t page_sum = 0;
  for (core::TYPOBDOBI m = december(From); core::ComparePeriods("<=", 0, m, last); m = core::NextPeriod(m)) {
    // Four pages of six months hold the longest period the dialog offers;
    // anything beyond is not printed rather than written past the table.
    if (page >= kMaintenancePages) break;
    FillMonth(*e, m, page, column);
    page_sum += CellInt(Table[static_cast<std::size_t>(page)][14][static_cast<std::size_t>(column)]);
    // A full page is averaged over six months and closed at once, so column 0 after the loop means
    // that no page is left open.
    if (++column == kMaintenanceMonthsPerPage) {
      Averages[static_cast<std::size_t>(page)] =
          std::to_string(core::RoundHalfEvenToInt64(static_cast<long double>(page_sum) / kMaintenanceMonthsPerPage));
      column = 0;
      ++page;
      page_sum = 0;
    }
  }
  // A part-filled last page is divided by its own months: 8 months give one page averaged over 6,
  // one over 2, and PageCount 2.
  if (column != 0) {
    Averages[static_cast<std::size_t>(page)] =
        std::to_string(core::RoundHalfEvenToInt64(static_cast<long double>(page_sum) / column));
    PageCount = page + 1;
  } else {
    PageCount = page;
  }
}

// Each page of the form is one data row, so the row given to GetRowItemByCode is the page index.
int PZamTTableIndexFilter::RowCount(int) { return PageCount; }

bool PZamTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                             std::string& text, int occurrence, int code) {
  text.clear();
  value = 0;
  // A code holds row and month: 60153 gives r = 152 / 10 = 15 and c = 3, the third month of row
  // 16. Codes in this range that name no cell, such as 60010 with c = 0, answer true with an empty
  // text instead of going to the base class.
  if (code >= 60001 && code <= 60176) {
    const int r = (code - 60001) / 10, c = code % 10;
    if (row >= 0 && row < kMaintenancePages && r < kMaintenanceRows && c >= 1 && c <= kMaintenanceMonthsPerPage)
      text = Table[static_cast<std::size_t>(row)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)];
    return true;
  }
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(0, list) : nullptr;
  if (code == 60177) {
    if (row >= 0 && row < kMaintenancePages)
      text = "16. Průměrný čistý měsíční příjem za výše uvedené měsíce činí:   " +
             Averages[static_cast<std::size_t>(row)] + ",- Kč.";
    return true;
  }
  if (code == 60178) {
    // Name and date of birth appear only in variant 2; otherwise the text stays empty and the
    // column is still answered.
    if (Variant == 2 && e) text = "Jméno zaměstnance: " + e->ItemTextByCode(376, 0);
    return true;
  }
  if (code == 60179) {
    if (Variant == 2 && e) text = "narozen(a): " + e->ItemTextByCode(6, 0);
    return true;
  }
  return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
}

namespace {

// Declared before the job, so that at program end the job is destroyed first, just as in the
// cleanup after a run.
std::unique_ptr<PZamTTableIndexFilter> g_maintenance_view;
std::unique_ptr<printtemplates::TExtKovraSes> g_maintenance_job;
// The layout builder gets only a stream and takes the title from here;
// PrepareMaintenanceConfirmationJob sets it before building.
std::string g_maintenance_title = "Potvrzení výživné";

constexpr const char* kRowLabels[15] = {
    "1. Měsíc a rok",
    "2. Počet odpracovaných dnů",
    "3. Počet neodpracovaných dnů (1)",
    "4. Počet přesčasových hodin",
    "5. Základní hrubá mzda (plat) včetně naturální mzdy",
    "6. Příplatek za práci přesčas, o svátcích, ve ztíženém a zdraví škodlivém pracovním prostředí a v noci",
    "7. Ostatní složky mzdy (platu) - doplatky, osobní ohodnocení, prémie, odměny apod.(2)",
    "8. Náhrada mzdy (platu)",
    "9. Odměna za pracovní pohotovost",
    "10. Hrubá mzda (plat) celkem 5+6+7+8+9",
    "11. Náhrada mzdy při pracovní neschopnosti",
    "12. Záloha na daň z příjmu fyzických osob, vyúčtování daně, daňový bonus",
    "13. Pojistné na sociální zabezp. a přísp. na státní politiku zaměstnanosti",
    "14. Pojistné na veřejné zdravotní pojištění",
    "15. Čistá mzda (plat) 10+11-12-13-14"};

std::string SPZamBand(int n, char end) { return pts::NumberedAnchor("CtsRad", n, end); }

// Names the column of a table cell, the reverse of the decoding in GetRowItemByCode: row 2, month
// 3 gives AA60013.
std::string SPZamColumn(int row, int month) { return "AA" + std::to_string(60000 + 10 * (row - 1) + month); }

}  // namespace

// Sets up the anchors first, across the page and then down it, and afterwards places the texts,
// columns and lines between named anchors. Moving an anchor therefore moves everything tied to it.
void BuildMaintenanceConfirmationLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, g_maintenance_title, [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 9, 0, 0);
    int x = 5;
    t.AddAnchor(x, "S1", nullptr, 7);
    t.AddAnchor(x + 10, "S2", nullptr, 7);
    t.AddAnchor(x + 260, "S3", nullptr, 7);
    for (int i = 4; i <= 9; ++i) t.AddAnchor(x + 260 + 70 * (i - 3), "S" + std::to_string(i), nullptr, 7);
    // S10 to S15 form a second grid 88 apart, from 163 to 603, for the three lower rows, whose
    // last column ends at S9.
    for (int i = 10; i <= 15; ++i) t.AddAnchor(x + 158 + 88 * (i - 10), "S" + std::to_string(i), nullptr, 7);

    // The bands from the top: the name, birth and file-reference lines, the
    // heading, the table rows with the frame anchors between them, the
    // place and the signature.
    int y = 0;
    // Adds both edges of a band and moves y past it, so the calls below have to run in the order
    // of the page. Bands 26 to 28 come first because they stand above the heading in spite of
    // their numbers.
    const auto band = [&t, &y](int n, int height, int gap_after) {
      t.AddAnchor(y, SPZamBand(n, 'Z'), nullptr, 2);
      t.AddAnchor(y + height, SPZamBand(n, 'K'), nullptr, 2);
      y += height + gap_after;
    };
    const auto frame = [&t, &y](int n) {
      t.AddAnchor(y, "Ram" + std::to_string(n), nullptr, 2);
      y += 5;
    };
    band(26, 20, 1);
    band(27, 20, 1);
    band(28, 20, 15);
    band(1, 20, 5);
    frame(1);
    for (int n = 2; n <= 17; ++n) {
      // Band n holds table row n - 1, so the taller bands 6, 7, 8, 13 and 14 belong to the long
      // labels of rows 5, 6, 7, 12 and 13.
      const int height = n == 6 ? 35 : n == 7 ? 50 : (n == 8 || n == 13 || n == 14) ? 35 : 20;
      band(n, height, 5);
      frame(n);
    }
    for (int n = 18; n <= 20; ++n) band(n, 20, 5);
    frame(18);
    band(21, 30, 5);
    frame(19);
    band(22, 30, 5);
    frame(21);
    band(23, 30, 5);
    frame(22);
    // Leaves room for the stamp and the signature. With the heights above, the table ends at 872
    // and this puts band 24 at 957; the stamp is placed by fixed numbers, so a changed band height
    // would not move it.
    y += 80;
    band(24, 15, 2);
    band(25, 15, 2);

    t.PlaceElement(2, "S1", SPZamBand(1, 'Z'), "S9", SPZamBand(1, 'K'), [] {
      auto e = pts::Parameter(0, pts::kCentre, 11);
      e->SetStyle(pts::kBold);
      return e;
    }());
    for (int r = 1; r <= 15; ++r) {
      t.PlaceElement(2, "S2", SPZamBand(r + 1, 'Z'), "S3", SPZamBand(r + 1, 'K'), pts::Text(kRowLabels[r - 1], pts::kLeft));
      for (int m = 1; m <= 6; ++m)
        t.PlaceElement(2, "S" + std::to_string(m + 2), SPZamBand(r + 1, 'Z'), "S" + std::to_string(m + 3), SPZamBand(r + 1, 'K'),
                       pts::Column(SPZamColumn(r, m), "Sl" + std::to_string(m), pts::kCentre));
    }
    t.PlaceElement(2, "S2", SPZamBand(17, 'Z'), "S9", SPZamBand(17, 'K'), pts::Column("AA60177", "Radekl6", pts::kLeft));
    const char* const later[] = {"17. Složky mzdy (platu) vyplácené za dobu delší než jeden měsíc (3)",
                                 "Výše těchto plnění za uplynulý kalendářní rok..........................................Kč",
                                 "Za letošní rok bylo na těchto plněních dosud vyplaceno...........................Kč"};
    for (int i = 0; i < 3; ++i) t.PlaceElement(2, "S2", SPZamBand(18 + i, 'Z'), "S9", SPZamBand(18 + i, 'K'), pts::Text(later[i], pts::kLeft));
    const char* const lower[] = {"18. Cestovní náhrady (4)", "19. Ostatní peněžitá nebo nepeněžitá plnění (5)",
                                 "Ostatní srážky ze mzdy (platu) (6) "};
    // The seventh entry is the right edge of the sixth column, so month 6 runs from S15 to S9.
    const char* const lower_columns[] = {"S10", "S11", "S12", "S13", "S14", "S15", "S9"};
    // The figures come from table rows 16 to 18, although the printed texts number the first two
    // 18 and 19.
    for (int i = 0; i < 3; ++i) {
      t.PlaceElement(2, "S2", SPZamBand(21 + i, 'Z'), "S10", SPZamBand(21 + i, 'K'), pts::Text(lower[i], pts::kLeft));
      for (int m = 1; m <= 6; ++m)
        t.PlaceElement(2, lower_columns[m - 1], SPZamBand(21 + i, 'Z'), lower_columns[m], SPZamBand(21 + i, 'K'),
                       pts::Column(SPZamColumn(16 + i, m), "Sl" + std::to_string(m), pts::kCentre));
    }
    t.PlaceElement(2, "S1", SPZamBand(24, 'Z'), "S9", SPZamBand(24, 'K'), pts::Parameter(1, pts::kLeft, 10));
    t.PlaceElement(2, "S5", SPZamBand(24, 'Z'), "S9", SPZamBand(24, 'K'),
                   pts::Text("................................................................................", pts::kRight));
    t.PlaceElement(2, "S5", SPZamBand(25, 'Z'), "S9", SPZamBand(25, 'K'), pts::Text("razítko a podpis zaměstnavatele", pts::kCentre));
    t.PlaceElement(2, "S1", SPZamBand(26, 'Z'), "S9", SPZamBand(26, 'K'), pts::Column("AA60178", "Jmeno", pts::kLeft));
    t.PlaceElement(2, "S1", SPZamBand(27, 'Z'), "S9", SPZamBand(27, 'K'), pts::Column("AA60179", "DatNar", pts::kLeft));
    // Parameters 2 to 4 are the court, its address and the file reference; they start at S5, the
    // first two in the same bands as the name and the date of birth.
    for (int i = 0; i < 3; ++i) {
      auto e = pts::Parameter(2 + i, pts::kLeft, 11);
      if (i == 2) e->SetStyle(pts::kBold);
      t.PlaceElement(2, "S5", SPZamBand(26 + i, 'Z'), "S9", SPZamBand(26 + i, 'K'), std::move(e));
    }
    // The grid of the table.
    t.PlaceElement(2, "S1", "Ram1", "S9", "Ram22", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameAll, 2));
    // Each rectangle draws its left and right side, so three of them give the six upright lines S3
    // to S8. They stop at Ram16 because the average below spans all the columns.
    for (const auto& [l, r] : {std::pair{"S3", "S4"}, {"S5", "S6"}, {"S7", "S8"}})
      t.PlaceElement(2, l, "Ram1", r, "Ram16", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameLeft | pt::kFrameRight, 2));
    for (const auto& [l, r] : {std::pair{"S10", "S11"}, {"S12", "S13"}, {"S14", "S15"}})
      t.PlaceElement(2, l, "Ram18", r, "Ram22", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameLeft | pt::kFrameRight, 2));
    for (int n = 2; n <= 16; n += 2)
      t.PlaceElement(2, "S1", "Ram" + std::to_string(n), "S9", "Ram" + std::to_string(n + 1),
                     pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 2));
    t.PlaceElement(2, "S1", "Ram18", "S9", "Ram19", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 2));
    t.PlaceElement(2, "S1", "Ram19", "S9", "Ram21", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameBottom, 2));
    // The stamp sits between the table and the signature line, inside the
    // one form a page holds.
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
      if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
        t.PlaceElementAt(2, 454, 884, 192, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    t.SetNewBodyOnNewPage();
  });
}

void PrepareMaintenanceConfirmationJob(printtemplates::TExtKovraSes& job, PZamTTableIndexFilter& view,
                                       const std::string& court, const std::string& address,
                                       const std::string& reference) {
  g_maintenance_title = view.Title.empty() ? "Potvrzení výživné" : view.Title;
  job.BeginProgress("Potvrzení zaměstnavatele", 60);
  for (int r = 1; r <= kMaintenanceRows; ++r)
    for (int m = 1; m <= kMaintenanceMonthsPerPage; ++m) job.AddColumnById(60000 + 10 * (r - 1) + m, 1);
  for (int code : {60177, 60178, 60179}) job.AddColumnById(code, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, "Potvrzení zaměstnavatele");
  job.SetParameter(1, "V .................................................................... dne " +
                          core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, court);
  job.SetParameter(3, address);
  job.SetParameter(4, reference.empty() ? std::string() : "Sp.zn. " + reference);
  job.PublishColumnNames();
  job.AllowSaveToEmployeeDocuments(true);
}

bool MaintenanceConfirmationEmployeeFilter(master::Type_Kmen_obj& employee) {
  return employee.MPPNM() != 0 && !employee.ExcludedFlag();
}

void PrintMaintenanceIncomeConfirmation(const std::vector<std::int32_t>& chosen) {
  g_maintenance_job.reset();
  TReportCompanyParams company;
  company.Ensure();
  // Cleans up on every way out of the function, exceptions included, so none of the returns below
  // has to do it.
  struct Free {
    TReportCompanyParams& company;
    ~Free() {
      // The job goes before the view it reads.
      g_maintenance_job.reset();
      g_maintenance_view.reset();
      company.Free();
    }
  } free_all{company};
  params::TParam& p = params::CompanyParams();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const auto exists = [sp](bool last_year) {
    std::error_code ec;
    return sp && std::filesystem::exists(platform::resolve_path_case(sp->GetWageListFilePath(last_year)), ec);
  };
  const int year = p.GetYear();
  // A closing thirteenth period is December's.
  core::TYPOBDOBI upper = core::MakePeriod(std::clamp(static_cast<int>(p.GetMonth()), 1, 12), year);
  const core::TYPOBDOBI lower = core::MakePeriod(1, exists(true) ? year - 1 : year);
  // With only this year's file missing the run can continue on last year's alone, and upper
  // becomes December of that year. Any answer but 6 ends it.
  if (!exists(false)) {
    if (!exists(true)) {
      (void)core::InformOk("Info", "Neexistují soubory mzdových listů. Ani loňský, ani letošní. Sestava nebude vytvořena.");
      return;
    }
    if (core::InformYesNo("Pouze loňský?",
                          "Neexistuje soubor letošních mzdových listů, loňský naopak ano.\rChcete vytvářet sestavy "
                          "aspoň z loňských údajů?",
                          true) != 6)
      return;
    upper = core::MakePeriod(12, year - 1);
  }
  g_maintenance_view = std::make_unique<PZamTTableIndexFilter>();
  PZamTTableIndexFilter* view = g_maintenance_view.get();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  (void)view->EOLKmen->Load([&chosen](core::TObject* item, int) {
    // An empty choice lets in every employee the filter accepts, and the count checks below then
    // refuse the run unless exactly one is left.
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    if (!e || !MaintenanceConfirmationEmployeeFilter(*e)) return false;
    return chosen.empty() || std::find(chosen.begin(), chosen.end(), e->ItemInteger("Y1a")) != chosen.end();
  });
  if (view->EOLKmen->Count() == 0) {
    core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
    return;
  }
  if (view->EOLKmen->Count() > 1) {
    (void)core::InformOk("Lze vybrat pouze jednoho zaměstnance", "Lze vybrat pouze jednoho zaměstnance");
    return;
  }
  // The period, asked again until it leaves a month to confirm.
  core::TYPOBDOBI from = lower, to = upper;
  for (;;) {
    from = lower;
    to = upper;
    if (!AskPeriodRange("", from, to, lower, upper)) return;
    bool drop_last = false;
    // When the processed month is above 12 the upper limit has been set to December, so the second
    // test treats that month as the processed one.
    if (to == p.GetPeriod() || (p.GetMonth() > 12 && to == upper)) {
      if (p.IsStateOut() && !p.IsParamP024Set()) {
        (void)core::InformOk("Nejsou sestavy", "Nebyly vytvořeny sestavy. Nebude zpracován poslední měsíc!");
        drop_last = true;
      } else if (!p.IsStateOut()) {
        (void)core::InformOk("Před výpočtem", "Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!");
        drop_last = true;
      }
    }
    // Dropping the only chosen month would leave nothing to confirm, so the question is asked
    // again.
    if (drop_last && from == to) {
      (void)core::InformOk("Chybné Od-Do",
                           "Nesprávně zvolené období Od-Do\rPoslední měsíc nebude zpracován a předchozí už neodpovídá "
                           "Vašemu výběru\rPo odkliknutí vyberte prosím znovu nebo stornujte");
      continue;
    }
    if (drop_last) to = core::PrevPeriod(to);
    break;
  }
  bool ok = false;
  const std::string court = core::InputTextDialog("Název soudu: ", "Zadejte název soudu:", 40, ok);
  const std::string address = core::InputTextDialog("Adresa soudu: ", "Zadejte adresu soudu:", 40, ok);
  const std::string reference = core::InputTextDialog("Spisová značka: ", "Zadejte spisovou značku:", 40, ok);
  // The two years are loaded separately: from October of last year to March of this one, this call
  // takes months 10 to 12 and the next one months 1 to 3.
  if (from.ROK < year) view->LoadWageSheets(from.MES, to.ROK < year ? to.MES : 12, 2, -1, true, {});
  if (to.ROK == year) view->LoadWageSheets(from.ROK < year ? 1 : from.MES, to.MES, 2, -1, false, {});
  // FillMonthTable works from the period and the processed year, so they have to be set before it;
  // Variant is read later, when the cells are asked for.
  view->From = from;
  view->To = to;
  view->ProcessingYear = year;
  view->Variant = sp ? sp->GetActionParameter() : 0;
  view->FillMonthTable(-1);
  g_maintenance_job = printtemplates::TExtKovraSes::CreateWithFilter(BuildMaintenanceConfirmationLayout, *view);
  PrepareMaintenanceConfirmationJob(*g_maintenance_job, *view, court, address, reference);
  (void)g_maintenance_job->Execute(false);
}


}  // namespace pel::reports
