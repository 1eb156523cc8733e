// Report 142: the employment sentence and its contract phrase, the month's
// gross earnings by the items that count in that month, and the place and
// date line.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/confirmations/U_S_PEUP.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::PEUPTTableIndexFilter;
using pel::testsupport::recap::Value;

// Fills a view with master records in memory, gives some of them wage items of month 3, and reads
// the texts of report 142 back by their cell codes. A test fills the view first, then sets the
// report month and only then reads, because the gross earnings depend on that month. The contract
// phrase is also checked by itself, and the last test renders the layout over the same kind of
// view to find the texts on the page.
class LabourOfficeEmployment : public pel::testsupport::recap::RecapPeriod {
 protected:
  std::string Cell(PEUPTTableIndexFilter& view, int row, int code) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(view.GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code));
    return text;
  }
  static Value Item(int n, std::int32_t v) { return {pel::payrolldata::WageItemAlias(n), v, 3}; }
};

}  // namespace

TEST_F(LabourOfficeEmployment, ContractPhrasesByTheKindOfRelation) {
  // Kind 3 depends on item18: with 0 it reads like kind 0, with 1 it has no phrase. Kinds 2 and 22
  // share one phrase, and kind 5 gives an empty text.
  const struct {
    int kind, item18;
    const char* phrase;
  } cases[] = {{0, 0, "na základě pracovní smlouvy."},  {3, 0, "na základě pracovní smlouvy."},
               {3, 1, ""},
               {1, 0, "na základě dohody o pracovní činnosti."},
               {2, 0, "na základě dohody o provedení práce."},
               {22, 0, "na základě dohody o provedení práce."},
               {5, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(pel::reports::EmploymentContractPhrase(c.kind, c.item18), c.phrase);
  }
}

TEST_F(LabourOfficeEmployment, TheSentenceSaysWhetherTheEmploymentLasts) {
  PEUPTTableIndexFilter view;
  Fill(view, {{1, {}, {{"Y3abc", "01.09.2024"}}}, {1, {}, {{"Y3abc", "01.09.2024"}, {"Y10abc", "16.03.2026"}}}});
  view.SetReportMonth(2026, 3);
  // Only the second record gets the value 2, which turns its phrase into the one for kind 2; the
  // first keeps the employment contract.
  ASSERT_TRUE(view.EOLKmen->RecordAt(1)->SetItemByCode(19, 0, "2"));
  EXPECT_EQ(Cell(view, 0, 60003),
            "je zaměstnán(a) v jeho organizaci na základě pracovní smlouvy. od: 01.09.2024 do: dosud trvá.");
  // The stored Y10abc date is the first day after the employment, so 16.03.2026 prints as
  // 15.03.2026. Without that date the sentence says the employment still lasts.
  EXPECT_EQ(Cell(view, 1, 60003),
            "byl(a) zaměstnán(a) v jeho organizaci na základě dohody o provedení práce. od: 01.09.2024 do: 15.03.2026");
}

TEST_F(LabourOfficeEmployment, GrossEarningsOfTheItemsThatCountInTheMonth) {
  PEUPTTableIndexFilter view;
  // Items 10 and 74 count; 71 and 133 do not; 83 counted only before July 2025.
  Fill(view, {{1, {Item(10, 20000), Item(74, 1500), Item(71, 700), Item(83, 300), Item(132, 50)}}, {1, {}}}, 2);
  // The master record marks the months its wage list has.
  view.EOLKmen->RecordAt(0)->m().set_i32(pel::master::kmen::MZLPOSNENUL_A, 1, 3);
  view.SetReportMonth(2026, 3);
  // 20000 + 1500 + 50 = 21550; the 700 and the 300 are left out.
  EXPECT_EQ(view.GrossEarnings(*view.EOLKmen->RecordAt(0)), 21550);
  EXPECT_EQ(Cell(view, 0, 60004), "V kalendářním období 3 / 2026 činil jeho (její) hrubý výdělek 21550,- Kč. ");
  view.SetReportMonth(2025, 3);
  // The same items seen from March 2025 add the 300 of item 83: 21550 + 300 = 21850.
  EXPECT_EQ(view.GrossEarnings(*view.EOLKmen->RecordAt(0)), 21850);
  // Without a wage list in the month: 0.
  view.SetReportMonth(2026, 3);
  // The wage items stay loaded and the month is again that of the first check, so the cleared mark
  // alone brings the sum to 0.
  view.EOLKmen->RecordAt(0)->m().set_i32(pel::master::kmen::MZLPOSNENUL_A, 0, 3);
  EXPECT_EQ(view.GrossEarnings(*view.EOLKmen->RecordAt(0)), 0);
}

TEST_F(LabourOfficeEmployment, PlaceAndDateAreBlanksWithoutTheCompanysChoice) {
  PEUPTTableIndexFilter view;
  Fill(view, {{1, {Item(10, 20000)}}}, 2);
  view.EOLKmen->RecordAt(0)->m().set_i32(pel::master::kmen::MZLPOSNENUL_A, 1, 3);
  view.SetReportMonth(2026, 3);
  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(
      pel::reports::BuildLabourOfficeEmploymentConfirmationLayout, view);
  job->SetOutputFile(period.data_dir() + "up_zam.pts");
  pel::reports::PrepareLabourOfficeEmploymentConfirmationJob(*job);
  const auto pages = pel::testsupport::RenderReportPages(*job);
  // Fatal on purpose, as the checks below read pages[0].
  ASSERT_EQ(pages.size(), 1u);
  // The captured page keeps the line's start.
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "V  " + std::string(40, '.'))) << ::testing::PrintToString(pages);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "o zaměstnání v době vedení v evidenci uchazečů o zaměstnání"));
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "hrubý výdělek 20000"));
}
