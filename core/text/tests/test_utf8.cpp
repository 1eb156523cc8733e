#include <gtest/gtest.h>

#include "core/text/czech_collator.h"
#include "core/text/utf8.h"

namespace pel::core {
namespace {

TEST(Utf8, CountsAndCutsCharactersNotBytes) {
  const std::string name = "Žluťoučký kůň";
  EXPECT_EQ(utf8_length(name), 13u);
  EXPECT_EQ(utf8_substr(name, 0, 4), "Žluť");
  EXPECT_EQ(utf8_substr(name, 10), "kůň");
  EXPECT_EQ(utf8_substr(name, 12, 5), "ň");
  EXPECT_EQ(utf8_substr(name, 40, 2), "");
  EXPECT_EQ(utf8_encode(utf8_chars(name)), name);
}

TEST(Utf8, DamagedBytesSurviveARoundTrip) {
  // A Windows-1250 "č" (0xE8) that slipped in undecoded, and a cut sequence.
  const std::string damaged = std::string("a\xE8") + "b" + std::string("\xC5");
  EXPECT_EQ(utf8_length(damaged), 4u);
  EXPECT_EQ(utf8_encode(utf8_chars(damaged)), damaged);
  EXPECT_EQ(utf8_substr(damaged, 1, 1), "\xE8");
  EXPECT_EQ(utf8_upper(damaged), std::string("A\xE8") + "B" + std::string("\xC5"));
}

TEST(Utf8, CzechCaseAndOrder) {
  EXPECT_EQ(utf8_upper("příliš žluťoučký"), "PŘÍLIŠ ŽLUŤOUČKÝ");
  // Plain ASCII takes its own path: letters only, the rest as it is.
  EXPECT_EQ(utf8_upper("chyba iq-7 {z}\t"), "CHYBA IQ-7 {Z}\t");
  EXPECT_EQ(utf8_upper(""), "");
  EXPECT_EQ(utf8_lower("ČŘŽ"), "čřž");
  EXPECT_TRUE(utf8_equal_no_case("Šťastný", "ŠŤASTNÝ"));
  EXPECT_FALSE(utf8_equal_no_case("Šťastný", "Stastny"));
  EXPECT_LT(utf8_compare_czech("Cyril", "Čermák"), 0);
  EXPECT_LT(utf8_compare_czech("Hrubý", "Chalupa"), 0);  // "Ch" after "H"
  EXPECT_EQ(utf8_compare_czech("Novák", "Novák"), 0);
  // The lists' sorts and the text helpers use the one collator of the process.
  EXPECT_EQ(&SharedCzechCollator(), &SharedCzechCollator());
  EXPECT_LT(SharedCzechCollator().compare("Hrubý", "Chalupa"), 0);
}

TEST(CzechCollator, SortKeysOrderAsTheComparison) {
  const char* const texts[] = {"Hrubý", "Chalupa", "Cyril", "Čermák", "novák", "Novák", "",
                               "  10", "9", "Šťastný", "Stastny", "Žák", "zak", "ŘÍHA", "Říha"};
  const CzechCollator& c = SharedCzechCollator();
  for (const char* a : texts)
    for (const char* b : texts) {
      const int by_keys = c.sort_key(a).compare(c.sort_key(b));
      const int direct = c.compare(a, b);
      EXPECT_EQ(by_keys < 0, direct < 0) << a << " / " << b;
      EXPECT_EQ(by_keys == 0, direct == 0) << a << " / " << b;
    }
}

}  // namespace
}  // namespace pel::core
