// The check of a typed payroll-sheet value: what always passes, the number
// forms, the decimal places of each type and the item's maximum.
#include <gtest/gtest.h>

#include "codelists/engine/PayrollItemValueCheck.h"

namespace pel::codelists {
namespace {

TEST(PayrollItemValueCheck, TableOfValues) {
  struct Case {
    const char* value;
    int type;
    int length;
    double maximum;
    const char* refusal;  // empty: accepted
  };
  // The maximum is inclusive: against 10 the value 10 passes and 10,01 fails, while a maximum of 0
  // or -1 sets no limit. The length counts characters, not bytes, so the nine-letter word of type
  // 14 passes at 9 and fails at 8; the six characters of 1,2345 pass at length 5 because type 9 is
  // not held to it.
  const Case cases[] = {
      {"", 1, 5, 10, ""},
      {" . ", 1, 5, 10, ""},
      {",", 0, 5, 10, ""},
      {"0", 2, 5, 10, ""},
      {"1,2", 1, 5, 0, ""},
      {"1.2", 23, 5, 0, ""},
      {"1,25", 1, 5, 0, "Nová hodnota položky může mít maximálně 1 desetinné místo."},
      {"1,255", 2, 5, 0, "Nová hodnota položky může být maximálně na2 desetinná místa."},
      {"1,2345", 9, 5, 0, ""},
      {"1,5", 0, 5, 0, "Nová hodnota položky musí být celé číslo."},
      {"12a", 0, 5, 0, "Nová hodnota položky musí být celé číslo."},
      {"1,2,3", 2, 5, 0, "Nová hodnota položky musí být číslo."},
      {"-3", 0, 5, 0, ""},
      {"11", 0, 5, 10, "Nová hodnota položky nesmí být větší než 10"},
      {"10,01", 2, 5, 10, "Nová hodnota položky nesmí být větší než 10,00"},
      {"10", 2, 5, 10, ""},
      {"11", 0, 5, -1, ""},
      {"Žluťoučký", 14, 9, 0, ""},
      {"Žluťoučký", 14, 8, 0, "Nová hodnota položky je příliš dlouhá,\n\rmaximální počet znaků je  8"},
  };
  for (const Case& c : cases) {
    const TItemValueCheck r = CheckNewItemValue(c.value, c.type, c.length, c.maximum);
    // Verdict and message are compared separately, so a refusal without a text fails the test, and
    // so does an accepted value that still brings one.
    EXPECT_EQ(r.accepted, std::string(c.refusal).empty()) << c.value << " type " << c.type;
    EXPECT_EQ(r.message, c.refusal) << c.value << " type " << c.type;
  }
}

}  // namespace
}  // namespace pel::codelists
