/*
 * Computes the state of the children page as plain data for a caller to apply. One part goes
 * through the month columns and returns what shows and what takes typing, another gives a column's
 * caption, and the last builds a list of control names with their locks. The functions share no
 * state and need no order of calls.
 */
#include "editors/master/engine/ChildrenPageStates.h"

namespace pel::editors::master {

std::array<TChildMonthColumn, kChildGridMonths + 1> ChildMonthColumns(TChildGridView view, int work_status,
                                                                      int discount_claim, int processed_month,
                                                                      bool read_only) {
  std::array<TChildMonthColumn, kChildGridMonths + 1> columns{};
  const bool show = view != TChildGridView::Basic;
  const bool corrections = view == TChildGridView::Corrections;
  // An employee starting next month has no past months; status 30 none at all.
  const int first = work_status == 10 ? processed_month + 1 : work_status == 30 ? kChildGridMonths + 1 : 1;
  // With status 10 in month 5 the loop starts at column 6, so the past months stay hidden in any
  // view; a start of 14 skips the loop and returns the columns as built.
  for (int m = first; m <= kChildGridMonths; ++m) {
    const bool special = (work_status == 10 && m == first) || (discount_claim == 3 && m == processed_month + 1);
    TChildMonthColumn& c = columns[static_cast<std::size_t>(m)];
    // The processed month itself meets neither condition: for month 5 the overview gives columns 1
    // to 4, and a claim of 3 adds column 6.
    c.shown = special || (show && m < processed_month);
    if (!c.shown) continue;
    // Nothing of a read-only opening takes typing, whatever the view.
    if (work_status == 10 && m == first) c.editable = corrections && !read_only;
    else if (discount_claim == 3) c.editable = corrections && !read_only;
    else c.editable = corrections && m < processed_month && !read_only;
  }
  return columns;
}

std::string ChildMonthCaption(int month, int processing_year) {
  // Column 13 in 2025 gives 1/2026, column 12 gives 12.
  if (month == kChildGridMonths) return "1/" + std::to_string(processing_year + 1);
  return std::to_string(month);
}

namespace {

constexpr const char* kSupportingPerson[] = {"DE_prijmeniVO", "DE_JmenoVO", "DE_RC1VO",  "DE_RC2VO",
                                             "DE_NarozenVO",  "DE_SpecVO",  "ChB_JeVo", "ChB_JeZTP_PVO"};
// Prefixes, not full names: the row number is appended, so the first gives De_NarozenD1 to
// De_NarozenD12.
constexpr const char* kRowControls[] = {
    "De_NarozenD",           "se_SlevaNaDeti_RodCis1_", "se_SlevaNaDeti_RodCis2_", "se_SlevaNaDeti_Krestni_",
    "se_SlevaNaDeti_Prijmeni_", "cb_SlevaNaDeti_OdMes_", "cb_SlevaNaDeti_OdRok_",   "cb_SlevaNaDeti_DoMes_",
    "cb_SlevaNaDeti_DoRok_", "yn_AktSlevaNaDeti_ZTPP_", "cb_AktVyseDanZvyh_"};
constexpr const char* kLeaveDayColumns[] = {"de_AkceDeti_Datum_", "ne_AkceDeti_Kc_", "ne_AkceDeti_hod_"};
constexpr int kLeaveDays = 7;
// The view and report buttons: disabled with the lock, enabled again outside read-only mode.
constexpr const char* kPageButtons[] = {"b_DetiOpravy", "btb_SrazkyZamSest", "btb_SrazkyZamPreskup"};

}  // namespace

std::vector<TChildrenPageControl> ChildrenPageForConcurrent(bool concurrent, bool read_only, bool archive) {
  std::vector<TChildrenPageControl> out;
  // Read-only mode is tested before the archive, so an archived record opened read-only still gets
  // its overview button set.
  if (read_only) {
    out.push_back({.name = "b_DetiPrehled", .read_only = true, .enabled = !concurrent});
    return out;
  }
  if (archive) return out;
  const bool locked = concurrent;
  if (locked) {
    out.push_back({.name = "cb_SlevaViceDeti", .read_only = true});
    out.push_back({.name = "b_DetiPrehled", .read_only = true, .enabled = false});
  }
  for (const char* b : kPageButtons) out.push_back({.name = b, .read_only = locked, .enabled = !locked});
  for (const char* name : kSupportingPerson) out.push_back({.name = name, .read_only = locked});
  for (int i = 1; i <= kChildGridRows; ++i) {
    const std::string row = std::to_string(i);
    for (const char* prefix : kRowControls) out.push_back({.name = prefix + row, .read_only = locked});
    for (int m = 1; m <= kChildGridMonths; ++m) {
      // Row 3 and month 13 give 3_13, as in cb_MesVyseDanZvyh_3_13.
      const std::string cell = row + "_" + std::to_string(m);
      out.push_back({.name = "cb_MesVyseDanZvyh_" + cell, .read_only = locked});
      out.push_back({.name = "yn_SlevaNaDeti_ZTPP_" + cell, .read_only = locked});
    }
  }
  for (int n = 1; n <= kLeaveDays; ++n) {
    for (const char* column : kLeaveDayColumns) out.push_back({.name = column + std::to_string(n), .read_only = locked});
  }
  return out;
}

}  // namespace pel::editors::master
