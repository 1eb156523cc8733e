// The texts of the printed statement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filings/pvpoj/PvpojPrint.h"

namespace pel::filings::pvpoj {
namespace {

// Converts one record to the positional texts of the printed form and checks them by index. The
// template and this order must agree, so inserting a parameter shifts all the later ones.
TEST(PvpojPrintTexts, AmountsAreGroupedThePeriodPaddedAndTheCountryNamed) {
  TPvpSPRec r;
  r.set(pvpsp::ROK, 2026);
  r.set(pvpsp::MESIC, 3);
  r.set(pvpsp::IC, 12345678);
  r.SetText(TPvpSPRec::kNazev, "Pila s.r.o.");
  r.SetText(TPvpSPRec::kStat, "CZ");
  r.set(pvpsp::POJISTNE_UHRADA, 1234567);
  r.set(pvpsp::BEZNI_ZAKLAD, -1000);
  r.set(pvpsp::ZAMESTNANCI_POCET, 12);
  r.set(pvpsp::OVOCNARI_SLEVY, 999);  // never printed
  r.SetDate(TPvpSPRec::kDatumVyplneni, {5, 3, 2026});
  const std::vector<std::string> p = PvpojPrintParameters(r);
  ASSERT_EQ(p.size(), 33u);
  EXPECT_EQ(p[0], "Pila s.r.o.");
  EXPECT_EQ(p[4], "12345678");
  EXPECT_EQ(p[9], "03");
  EXPECT_EQ(p[10], "05.03.2026");
  EXPECT_EQ(p[15], "2026");
  EXPECT_EQ(p[23], "1 234 567");
  EXPECT_EQ(p[17], "-1 000");
  // An amount that was never set prints as a zero, not as a blank.
  EXPECT_EQ(p[18], "0");
  EXPECT_EQ(p[30], "12");
  EXPECT_NE(p[14], "CZ");
  // Only inner letters are compared, leaving the accented initial open.
  EXPECT_NE(p[14].find("esk"), std::string::npos) << p[14];
  for (const std::string& text : p) EXPECT_EQ(text.find("999"), std::string::npos) << text;

  r.SetText(TPvpSPRec::kStat, "QQ");
  // An unknown country code is printed as it stands.
  EXPECT_EQ(PvpojPrintParameters(r)[14], "QQ");
}

}  // namespace
}  // namespace pel::filings::pvpoj
