// The month's activity kind and special-rate tax as the creation reads them
// from the employees' loaded wage sheets (written to the period's file and
// read back through the real accessors).
#include <gtest/gtest.h>

#include "reports/recap/tests/recap_fixture.h"
#include "reports/withholdingconfirm/WithholdingConfirmationFile.h"

namespace pel::reports::withholdingconfirm {
namespace {

using WithholdingSheetReader = testsupport::recap::RecapPeriod;

TEST_F(WithholdingSheetReader, ActivityAndTaxOfTheMonth) {
  tableview::TExtTableIndexFilter view;
  Fill(view, {{1,
               {{"KD_DruhCinnosti", 2, 2}, {"S_DanZvlSaz", 150, 2}, {"KD_DruhCinnosti", 22, 3},
                {"S_DanZvlSaz", 0, 3}, {"S_DanZeMzdy", 900, 3}}}});
  master::Type_Kmen_obj& e = *view.EOLKmen->RecordAt(0, -1);
  const TWithholdingMonth february = ReadWithholdingMonth(e, 2);
  EXPECT_EQ(february.activity, 2);
  EXPECT_NE(february.tax, 0);
  const TWithholdingMonth march = ReadWithholdingMonth(e, 3);
  EXPECT_EQ(march.activity, 22);
  EXPECT_EQ(march.tax, 0);  // the tax from wages is another deduction
  const TWithholdingMonth january = ReadWithholdingMonth(e, 1);
  EXPECT_EQ(january.activity, 0);
  EXPECT_EQ(january.tax, 0);
}

}  // namespace
}  // namespace pel::reports::withholdingconfirm
