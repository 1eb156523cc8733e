#include <array>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/dates/TPDate.h"
#include "core/text/S_NUM.h"
#include "records/dfd/Data_obj.h"
#include "records/dfd/tests/dfd_fixture.h"

namespace pel::records {
namespace {

// The item's text from its raw bytes, into a fresh text.
std::string FormatRawItem(std::span<const std::uint8_t> raw, const DfdDefinition& d) {
  std::string text;
  FormatRawItemInto(raw, d, text);
  return text;
}

// One item of every type; the codes are the lines' places (base 0).
const char* kTestRec =
    "file=11\nname=TestRec.DFD\nbase=0\n"
    "B0|Bajt|B0|0|0|0|1|1|999|3|0|0|0|0\n"                 // 1
    "B1|Bajt, 1 des.|B1|0|0|1|1|2|99.9|4|0|0|0|0\n"        // 2
    "W5|Slovo, 2 des.|W5|0|0|5|2|3|999.99|6|0|0|0|0\n"     // 3
    "S8|Celé 16, 2 des.|S8|0|0|8|2|5|9999.99|7|0|0|0|0\n"  // 4
    "S9|Celé 16, 4 des.|S9|0|0|9|2|7|99.9999|7|0|0|0|0\n"  // 5
    "L10|Celé 32|L10|0|0|10|4|9|9999999999|10|0|0|0|0\n"   // 6
    "L11|Celé 32, 2 des.|L11|0|0|11|4|13|9999999.99|10|0|0|0|0\n"  // 7
    "CH|Znak|CH|0|0|12|1|17||1|0|0|0|0\n"                  // 8
    "DAT|Datum|DAT|0|0|13|4|18|dd.mm.yyyy|10|0|0|0|0\n"    // 9
    "TXT|Text|TXT|0|0|14|11|22||10|0|0|0|0\n"              // 10
    "PAR|Dvojice|PAR|0|0|15|6|33|@@@@|10|0|0|0|0\n"        // 11
    "L16|Celé 32, 3 des.|L16|0|0|16|4|39|999999.999|10|0|0|0|0\n"  // 12
    "L17|Celé 32, 4 des.|L17|0|0|17|4|43|99999.9999|10|0|0|0|0\n"  // 13
    "ND|Bez hodnoty|ND|0|0|18|1|47||0|0|0|0|0\n"           // 14
    "YN|Ano/ne|YN|0|0|20|1|48||1|0|0|0|0\n"                // 15
    "OBD|Období|OBD|0|0|21|3|49||7|0|0|0|0\n"              // 16
    "CAS|Čas|CAS|0|0|22|3|52|hh:mm:ss|8|0|0|0|0\n"         // 17
    "L23|Celé 32, 1 des.|L23|0|0|23|4|55|99999999.9|10|0|0|0|0\n"  // 18
    "T1|Číslo jako text|T1|0|0|14|2|59||1|0|0|0|0\n"       // 19
    "RPT|Opakovaná|RPT|0|0|3|2|61|99999|5|0|0|0|0\n"       // 20, four occurrences
    "SEC|Druhý záznam|SEC|0|0|0|1|1|999|3|0|0|0|1\n";      // 21

constexpr int kCodeTXT = 10, kCodeRPT = 20;

// A record whose items lie in its own buffer and a companion buffer.
class TestRec : public Type_DataStdRec_obj {
 public:
  TestRec() : Type_DataStdRec_obj(11) {}
  std::span<std::uint8_t> RecordBuffer() override { return buf; }
  std::span<std::uint8_t> SecondaryBuffer(const Type_Udaj_spec_obj&) override { return second; }
  std::array<std::uint8_t, 80> buf{};
  std::array<std::uint8_t, 4> second{};
};

// A record of two sub-records chosen by the number after "@", with the
// repeated item's occurrences side by side.
class SubRec : public Type_Data_obj {
 public:
  SubRec() : Type_Data_obj(11) {}
  std::uint8_t* ItemAddress(const Type_Udaj_spec_obj& spec) override {
    const int sub = spec.FormatText().empty() ? 0 : std::stoi(spec.FormatText());
    const int p = DefPosition(spec.Definition()) - 1 + spec.Occurrence() * spec.Size();
    if (sub < 0 || sub > 1 || p + spec.Size() > 80) return nullptr;
    return subs[static_cast<std::size_t>(sub)].data() + p;
  }
  std::array<std::array<std::uint8_t, 80>, 2> subs{};
};

class ItemAccess : public testing::DfdFolder {
 protected:
  void SetUp() override {
    DfdFolder::SetUp();
    Write(kTestRec);
  }
};

TEST_F(ItemAccess, TextsBecomeRawValuesAndReadBack) {
  struct Case {
    const char* key;
    const char* text;
    const char* want_text;
    double want_value;
  };
  const std::vector<Case> cases = {
      {"B0", "255", "255", 255},
      {"B1", "12,5", "12.5", 12.5},  // a decimal comma ...
      {"B1", "12.5", "12.5", 12.5},  // ... or a point
      {"B1", "abc", "0.0", 0},       // not a number: 0
      {"W5", "655.35", "655.35", 655.35},
      {"S8", "-327.68", "-327.68", -327.68},
      {"S9", "-1,2345", "-1.2345", -1.2345},
      {"L10", "2147483647", "2147483647", 2147483647.0},
      {"L11", "0.125", "0.12", 0.12},  // halves to even
      {"L11", "0.375", "0.38", 0.38},
      {"L11", "-1234.5", "-1234.50", -1234.5},
      {"L16", "-1.5", "-1.500", -1.5},
      {"L17", "0.25", "0.2500", 0.25},
      {"L23", "12.25", "12.2", 12.2},
      {"L23", "12.75", "12.8", 12.8},
      {"CH", "X", "X", 0},
      {"CH", "7", "7", 7},  // a one-character item reads as its digit
      {"T1", "5", "5", 5},
      {"TXT", "Žluťoučký", "Žluťoučký", 0},
      {"TXT", "Patnáct znaků!!", "Patnáct zn", 0},  // cut to the room
      {"YN", "Ano", "A", 1},
      {"YN", "1", "A", 1},
      {"YN", "Ne", "N", 0},
      {"YN", "F", "N", 0},
      {"YN", "0", "N", 0},
      {"OBD", "03/2026", "03/2026", 0},
      {"OBD", "032026", "03/2026", 0},
      {"PAR", "123456/7890", "1234567890", 0},
      {"PAR", "1234567890", "1234567890", 0},  // split after the sixth character
      {"PAR", "12/5", "120005", 0},
      {"DAT", "05.03.2026", "05.03.2026", 0},
      {"DAT", "", "", 0},
      {"CAS", "07:30:15", "07:30:15", 0},
      {"CAS", "  ", "", 0},
      {"ND", "cokoli", "NoDef", 0},
  };
  for (const Case& c : cases) {
    TestRec rec;
    ASSERT_TRUE(rec.SetItemByKey(c.key, c.text)) << c.key << " " << c.text;
    EXPECT_EQ(rec.ItemText(c.key), c.want_text) << c.key << " " << c.text;
    EXPECT_DOUBLE_EQ(rec.ItemValue(c.key), c.want_value) << c.key << " " << c.text;
    // The text alone through a definition found once reads as the key does.
    Type_Udaj_spec_obj spec;
    ASSERT_TRUE(spec.LoadByKey(11, c.key)) << c.key;
    std::string direct, by_key;
    double value = 0;
    ASSERT_TRUE(rec.ReadItemText(spec, direct)) << c.key;
    ASSERT_TRUE(rec.GetItemByKey(c.key, by_key, value)) << c.key;
    EXPECT_EQ(direct, by_key) << c.key << " " << c.text;
    // So does the value alone, without the text written out.
    double alone = -1;
    ASSERT_TRUE(rec.ReadItemValue(spec, alone)) << c.key;
    EXPECT_DOUBLE_EQ(alone, value) << c.key << " " << c.text;
  }
}

TEST_F(ItemAccess, StoredBytesAreThoseOfTheFileLayout) {
  TestRec rec;
  ASSERT_TRUE(rec.SetItemByKey("B1", "12,5"));
  EXPECT_EQ(rec.buf[1], 125);
  ASSERT_TRUE(rec.SetItemByKey("S8", "-327.68"));
  EXPECT_EQ(rec.buf[4], 0x00);
  EXPECT_EQ(rec.buf[5], 0x80);  // -32768
  ASSERT_TRUE(rec.SetItemByKey("L11", "0.125"));
  EXPECT_EQ(rec.buf[12], 12);
  ASSERT_TRUE(rec.SetItemByKey("PAR", "123456/7890"));
  EXPECT_EQ(rec.buf[32] | rec.buf[33] << 8 | rec.buf[34] << 16, 123456);
  EXPECT_EQ(rec.buf[36] | rec.buf[37] << 8, 7890);
  ASSERT_TRUE(rec.SetItemByKey("OBD", "032026"));
  EXPECT_EQ(rec.buf[48], 3);
  EXPECT_EQ(rec.buf[49] | rec.buf[50] << 8, 2026);
  ASSERT_TRUE(rec.SetItemByKey("TXT", "Patnáct znaků!!"));
  EXPECT_EQ(rec.buf[21], 10);
  EXPECT_EQ(rec.buf[22 + 4], 0xE1);  // "á" in Windows-1250
  ASSERT_TRUE(rec.SetItemByKey("DAT", "05.03.2026"));
  EXPECT_EQ(rec.buf[17], 5);
  EXPECT_EQ(rec.buf[18], 3);
}

TEST_F(ItemAccess, TextsOutsideTheRangeRaiseAndLeaveTheRecord) {
  struct Case {
    const char* key;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"B0", "256"},  {"B0", "-1"},     {"B1", "25.6"},      {"W5", "655.36"},
      {"S8", "327.68"}, {"L10", "2147483648"}, {"CH", ""},
      {"OBD", "300/2026"}, {"DAT", "xx.03.2026"}, {"DAT", "31.02.2026"}, {"DAT", "20.13.2026"},
      {"DAT", "20.3."},
  };
  for (const Case& c : cases) {
    TestRec rec;
    rec.buf.fill(0x5A);
    const auto before = rec.buf;
    EXPECT_THROW((void)rec.SetItemByKey(c.key, c.text), core::RangeError) << c.key << " " << c.text;
    EXPECT_EQ(rec.buf, before) << c.key << " " << c.text;
  }
}

TEST_F(ItemAccess, DatesAreReadAsTypedWithOrWithoutLeadingZeros) {
  struct Case {
    const char* text;
    const char* stored;
  };
  const std::vector<Case> cases = {
      {"20.3.2026", "20.03.2026"}, {"1.12.2026", "01.12.2026"}, {"5.3.2026", "05.03.2026"},
      {"05.03.2026", "05.03.2026"}, {" 5. 3.2026", "05.03.2026"}, {"29.2.2024", "29.02.2024"},
      {"00.00.0000", ""}, {"", ""},
  };
  for (const Case& c : cases) {
    TestRec rec;
    ASSERT_TRUE(rec.SetItemByKey("DAT", c.text)) << c.text;
    EXPECT_EQ(rec.ItemText("DAT"), c.stored) << c.text;
  }
}

TEST_F(ItemAccess, ConversionsThatWriteNothingKeepTheItem) {
  TestRec rec;
  ASSERT_TRUE(rec.SetItemByKey("YN", "A"));
  ASSERT_TRUE(rec.SetItemByKey("YN", ""));  // an empty yes/no text writes nothing
  EXPECT_EQ(rec.ItemText("YN"), "A");
  ASSERT_TRUE(rec.SetItemByKey("PAR", "123456/7890"));
  ASSERT_TRUE(rec.SetItemByKey("PAR", "654321/abc"));  // stops after the first part
  EXPECT_EQ(rec.ItemText("PAR"), "6543217890");
  ASSERT_TRUE(rec.SetItemByKey("OBD", "03/2026"));
  ASSERT_TRUE(rec.SetItemByKey("OBD", "xx/2030"));
  EXPECT_EQ(rec.ItemText("OBD"), "03/2026");
}

TEST_F(ItemAccess, InvalidStoredValuesReadEmpty) {
  TestRec rec;
  const std::uint8_t month13[] = {13, 0xEA, 0x07};
  ASSERT_TRUE(rec.SetRawItemByKey("OBD", month13));
  EXPECT_EQ(rec.ItemText("OBD"), "");
  EXPECT_EQ(rec.ItemText("DAT"), "");  // day, month and year 0
  EXPECT_EQ(rec.ItemText("CAS"), "");
  // A damaged length byte never reads past the item.
  rec.buf[21] = 200;
  std::fill_n(rec.buf.begin() + 22, 10, 'a');
  EXPECT_EQ(rec.ItemText("TXT"), "aaaaaaaaaa");
}

TEST_F(ItemAccess, TextAccessorsTrimOrKeepSpaces) {
  TestRec rec;
  ASSERT_TRUE(rec.SetItemByKey("TXT", "  ab  "));
  EXPECT_EQ(rec.ItemText("TXT"), "ab");
  EXPECT_EQ(rec.ItemTextByCode(kCodeTXT, 0), "ab");
  EXPECT_EQ(rec.ItemTextByCodeRaw(kCodeTXT, 0, true), "  ab  ");
  EXPECT_EQ(rec.ItemTextByCodeRaw(kCodeTXT, 0, false), "ab");
  EXPECT_EQ(rec.ItemChar("TXT"), U' ');
  ASSERT_TRUE(rec.SetItemByKey("TXT", "Řeka"));
  EXPECT_EQ(rec.ItemChar("TXT"), U'Ř');
  ASSERT_TRUE(rec.SetItemByKey("TXT", ""));
  EXPECT_EQ(rec.ItemChar("TXT"), 0);
}

TEST_F(ItemAccess, KeysWithAFormatTextReadTheSameItem) {
  TestRec rec;
  ASSERT_TRUE(rec.SetItemByKey("TXT", "obsah"));
  EXPECT_EQ(rec.ItemText("TXT@DD.MM"), "obsah");
  EXPECT_EQ(rec.ItemText("T XT"), "obsah");
  EXPECT_EQ(rec.ItemText("txt"), "obsah");
  ASSERT_TRUE(rec.SetItemByKey("TXT@x", "jiný"));
  EXPECT_EQ(rec.ItemText("TXT"), "jiný");
  std::string text;
  double value = 1;
  EXPECT_FALSE(rec.GetItemByKey("NIC", text, value));
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(rec.SetItemByKey("NIC", "1"));
}

TEST_F(ItemAccess, SubRecordNumbersAfterTheAtSign) {
  SubRec rec;
  ASSERT_TRUE(rec.SetItemByKey("B0@1", "7"));
  EXPECT_EQ(rec.ItemValue("B0@1"), 7);
  EXPECT_EQ(rec.ItemValue("B0"), 0);
  EXPECT_EQ(rec.subs[1][0], 7);
  EXPECT_EQ(rec.subs[0][0], 0);
  ASSERT_TRUE(rec.SetItemByKey("TXT@1", "druhý"));
  EXPECT_EQ(rec.ItemText("TXT@1"), "druhý");
  EXPECT_EQ(rec.ItemText("TXT@0"), "");
  EXPECT_FALSE(rec.SetItemByKey("B0@5", "1"));  // no such sub-record: no storage
}

TEST_F(ItemAccess, ItemsByCodeHonourTheOccurrence) {
  SubRec rec;
  ASSERT_TRUE(rec.SetItemByCode(kCodeRPT, 2, "513"));
  EXPECT_EQ(rec.ItemValueByCode(kCodeRPT, 2), 513);
  EXPECT_EQ(rec.ItemValueByCode(kCodeRPT, 0), 0);
  const std::uint8_t raw[] = {0x34, 0x12};
  ASSERT_TRUE(rec.SetRawItemByCode(kCodeRPT, 3, raw));
  EXPECT_EQ(rec.ItemIntegerByCode(kCodeRPT, 3), 0x1234);
  EXPECT_EQ(rec.ItemIntegerByCodeFirst(kCodeRPT), 0);
  EXPECT_EQ(rec.subs[0][60 + 4], 1);
  EXPECT_EQ(rec.subs[0][60 + 6], 0x34);
  // Code 0 and occurrence 0 ask by key.
  std::string text;
  double value = 0;
  ASSERT_TRUE(rec.SetItemByKey("B0", "9"));
  EXPECT_TRUE(rec.GetItem("B0", 0, value, text, 0));
  EXPECT_EQ(value, 9);
  EXPECT_TRUE(rec.GetItemByCodeOnly(1, 0, value, text));
  EXPECT_EQ(text, "  9");
  EXPECT_FALSE(rec.GetItemByCodeOnly(99, 0, value, text));
  EXPECT_FALSE(rec.SetItemByCode(99, 0, "1"));
}

TEST_F(ItemAccess, NumberAccessorsRoundHalvesToEven) {
  TestRec rec;
  struct Case {
    const char* text;
    std::int32_t integer;
  };
  for (const Case& c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"-2.5", -2}, Case{"2.51", 3}}) {
    ASSERT_TRUE(rec.SetItemByKey("L11", c.text));
    EXPECT_EQ(rec.ItemInteger("L11"), c.integer) << c.text;
  }
  ASSERT_TRUE(rec.SetItemByKey("W5", "300"));
  EXPECT_EQ(rec.ItemByte("W5"), 44);
  ASSERT_TRUE(rec.SetItemByKey("L10", "70000"));
  EXPECT_EQ(rec.ItemWord("L10"), 70000 - 65536);
  ASSERT_TRUE(rec.SetItemByKey("L10", "40000"));
  EXPECT_EQ(rec.ItemBool("L10"), true);
  EXPECT_EQ(rec.YesNoText("B0", false), "N");
  EXPECT_EQ(rec.YesNoText("B0", true), "Ne");
  EXPECT_EQ(rec.YesNoText("L10", true), "Ano");
}

// The rounding of a double against the extended floor and fmod that the
// extended overload still does: the same value and the same sign of a zero
// (a negative value rounding to zero gives a zero without sign, a negative
// zero keeps its own) over halves with odd and even neighbours, values a
// last place off them, the ends of the range where a double still has a
// fraction, the whole ones beyond, the smallest values, infinities and no
// number.
long double ExtendedRoundHalfEven(long double x) { return RoundHalfEven(x); }

TEST(Rounding, ADoubleRoundsAsItsExtendedValueDoes) {
  std::vector<double> values = {0.0, 0.49999999999999994, 0.5, 1.5, 2.5, 0x1p51 + 0.5, 0x1p52 - 0.5,
                                0x1p52 - 1.5, 0x1p52, 0x1p52 + 1, 0x1p53, 0x1p53 + 2, 1e300,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(), 2147483647.5, 2147483648.5,
                                9.2e18, std::numeric_limits<double>::infinity()};
  for (int i = 1; i <= 12; ++i) values.push_back(i * 0.5 + 1000000 * (i % 3));
  std::mt19937_64 random(20270101);
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  for (int i = 0; i < 2000; ++i) values.push_back(spread(random));
  for (int i = 0; i < 2000; ++i) values.push_back(std::ldexp(spread(random), -static_cast<int>(random() % 30)));
  const std::size_t listed = values.size();
  for (std::size_t i = 0; i < listed; ++i) {
    values.push_back(std::nextafter(values[i], 0.0));
    values.push_back(std::nextafter(values[i], std::numeric_limits<double>::infinity()));
  }
  for (std::size_t i = 0, n = values.size(); i < n; ++i) values.push_back(-values[i]);
  for (const double v : values) {
    const long double expected = ExtendedRoundHalfEven(v);
    const double got = RoundHalfEven(v);
    EXPECT_EQ(static_cast<long double>(got), expected) << std::setprecision(17) << v;
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << std::setprecision(17) << v;
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(ExtendedRoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

// A stored integer's value against the extended quotient it replaced, kept
// here, for every type with decimals, over the ends of each width and
// every integer near them and near zero, and integers spread over 32 bits.
TEST(Rounding, ScaledIntegersReadAsTheirExtendedQuotientRoundsToADouble) {
  std::vector<std::int32_t> stored;
  for (std::int32_t i = -70000; i <= 70000; ++i) stored.push_back(i);
  for (std::int32_t i = 0; i < 1000; ++i) {
    stored.push_back(INT32_MIN + i);
    stored.push_back(INT32_MAX - i);
  }
  std::mt19937 random(20270101);
  for (int i = 0; i < 200000; ++i) stored.push_back(static_cast<std::int32_t>(random()));
  int checked_types = 0;
  for (int type = 0; type < 24; ++type) {
    const int decimals = TypeDecimals(type);
    if (decimals == 0) continue;
    ++checked_types;
    long double tens = 1;
    for (int i = 0; i < decimals; ++i) tens *= 10;
    int differing = 0;
    for (const std::int32_t n : stored)
      if (ScaledToValue(n, type) != static_cast<double>(static_cast<long double>(n) / tens) && differing++ < 5)
        ADD_FAILURE() << n << " of type " << type;
  }
  EXPECT_GE(checked_types, 5);
}

TEST_F(ItemAccess, DatesAndPeriodsAsValues) {
  TestRec rec;
  ASSERT_TRUE(rec.SetItemByKey("DAT", "05.03.2026"));
  EXPECT_EQ(rec.ItemDate("DAT", true), core::PackDate(5, 3, 2026));
  EXPECT_EQ(rec.ItemDateByCode(9, 0, true), core::PackDate(5, 3, 2026));
  std::string text;
  rec.ItemDateText("DAT", true, text, "RRRR.MM.DD");
  EXPECT_EQ(text, "2026.03.05");
  ASSERT_TRUE(rec.SetItemByKey("DAT", ""));
  EXPECT_EQ(rec.ItemDate("DAT", true), core::TYPDATUM{});
  rec.ItemDateText("DAT", true, text, "RRRR.MM.DD");
  EXPECT_EQ(text, "00.00.0000");
  EXPECT_EQ(rec.ItemDate("NIC", true), core::TYPDATUM{});
  ASSERT_TRUE(rec.SetItemByKey("OBD", "11/2025"));
  EXPECT_EQ(rec.ItemText("OBD"), "11/2025");
}

// A record that computes an item beyond the 32-bit range.
class BigRec : public TestRec {
 public:
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    if (key == "BIG") {
      text = "3000000000";
      value = 3e9;
      return true;
    }
    return TestRec::GetItemByKey(key, text, value);
  }
};

// Every numeric type's value from the bytes it keeps: the width and sign
// of the stored integer, and the power of ten the type divides it by.
TEST_F(ItemAccess, NumbersOfEveryTypeComeFromTheirStoredBytes) {
  const struct {
    const char* key;
    std::vector<std::uint8_t> bytes;
    double value;
  } cases[] = {
      {"B0", {200}, 200},
      {"B1", {123}, 12.3},
      {"W5", {0xFF, 0xFF}, 655.35},
      {"S8", {0x18, 0xFC}, -10},                       // -1000 in hundredths
      {"S9", {0xC7, 0xCF}, -1.2345},                   // -12345 in ten-thousandths
      {"L10", {0x00, 0x00, 0x00, 0x80}, -2147483648.0},
      {"L10", {0xFF, 0xFF, 0xFF, 0x7F}, 2147483647.0},
      {"L11", {0x40, 0xE2, 0x01, 0x00}, 1234.56},       // 123456
      {"L16", {0xFF, 0xFF, 0xFF, 0xFF}, -0.001},
      {"L17", {0xFF, 0xFF, 0xFF, 0x7F}, 214748.3647},
      {"L23", {0x05, 0x00, 0x00, 0x00}, 0.5},
      {"YN", {7}, 7},
  };
  for (const auto& c : cases) {
    TestRec rec;
    Type_Udaj_spec_obj spec;
    ASSERT_TRUE(spec.LoadByKey(11, c.key)) << c.key;
    const auto at = static_cast<std::size_t>(DefPosition(spec.Definition()) - 1);
    for (std::size_t i = 0; i < c.bytes.size(); ++i) rec.buf[at + i] = c.bytes[i];
    double value = 0;
    ASSERT_TRUE(rec.ReadItemValue(spec, value)) << c.key;
    EXPECT_DOUBLE_EQ(value, c.value) << c.key;
    std::string text;
    double with_text = 0;
    ASSERT_TRUE(rec.ReadItem(spec, text, with_text)) << c.key;
    EXPECT_EQ(with_text, value) << c.key;
  }
  // A definition narrower than its type reads the bytes it has, the rest 0.
  DfdDefinition d{};
  SetDefByte(d, dfd_offset::kType, 10);
  const std::array<std::uint8_t, 2> two = {0x01, 0x02};
  EXPECT_EQ(RawItemToNumber(two, d), 513);
  SetDefByte(d, dfd_offset::kType, 17);
  EXPECT_DOUBLE_EQ(RawItemToNumber(two, d), 0.0513);
  // A text, a date or a pair has no value as a number.
  for (const int type : {13, 14, 15, 21}) {
    SetDefByte(d, dfd_offset::kType, static_cast<std::uint8_t>(type));
    EXPECT_EQ(RawItemToNumber(two, d), 0) << type;
  }
}

TEST_F(ItemAccess, IntegerOutsideThirtyTwoBitsRaises) {
  BigRec rec;
  EXPECT_THROW((void)rec.ItemInteger("BIG"), core::RangeError);
  EXPECT_EQ(rec.ItemValue("BIG"), 3e9);
}

TEST_F(ItemAccess, SecondaryItemsLieInTheirOwnBuffer) {
  TestRec rec;
  ASSERT_TRUE(rec.SetItemByKey("SEC", "42"));
  EXPECT_EQ(rec.second[0], 42);
  EXPECT_EQ(rec.buf[0], 0);
  EXPECT_EQ(rec.ItemValue("SEC"), 42);
}

TEST_F(ItemAccess, PositionsOutsideTheRecordRaise) {
  TestRec rec;
  Type_Udaj_spec_obj spec;
  DfdDefinition d{};
  SetDefKey(d, "Z");
  SetDefByte(d, dfd_offset::kSize, 1);
  SetDefU16(d, dfd_offset::kPosition, 0);
  spec.SetDefinition(d, 11);
  EXPECT_THROW((void)rec.ItemAddress(spec), core::RangeError);
  SetDefU16(d, dfd_offset::kPosition, 16382);
  spec.SetDefinition(d, 11);
  EXPECT_THROW((void)rec.ItemAddress(spec), core::RangeError);
  // Inside the program's limit but beyond this record's 80 bytes.
  SetDefU16(d, dfd_offset::kPosition, 80);
  SetDefByte(d, dfd_offset::kSize, 2);
  spec.SetDefinition(d, 11);
  EXPECT_THROW((void)rec.ItemAddress(spec), core::RangeError);
  SetDefByte(d, dfd_offset::kSize, 1);
  spec.SetDefinition(d, 11);
  EXPECT_EQ(rec.ItemAddress(spec), rec.buf.data() + 79);
}

// A record without a definition file of its own.
class FreeRec : public Type_Data_obj {};

TEST_F(ItemAccess, RecordsWithoutAFileUseTheDefaultFilesAndWarnOnRawCodes) {
  FreeRec rec;
  const std::uint8_t raw[] = {1};
  EXPECT_FALSE(rec.SetRawItemByCode(5, 0, raw));
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.caption, "Kovra info :");
  EXPECT_EQ(host_->entries()[0].message.text, "Chyba Set_Data PozDFD : 5");
  EXPECT_FALSE(rec.SetItemByCode(5, 0, "1"));
  EXPECT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(rec.ItemTextByCode(1, 0), "");
  // Keys that start with a digit are looked for in file 1, others in file 2.
  Write("file=2\nname=VSUDW.DFD\nbase=0\nK|Klíč|K|0|0|0|1|1|9|1|0|0|0|0\n");
  Type_Udaj_spec_obj spec;
  EXPECT_TRUE(spec.LoadByKeyDefaultFile("K"));
  EXPECT_EQ(spec.FileNumber(), 2);
  EXPECT_FALSE(spec.LoadByKeyDefaultFile("1K"));
  std::string text;
  double value = 5;
  EXPECT_FALSE(rec.GetItemByKey("K", text, value));  // found, but no storage
  EXPECT_EQ(value, 0);
  double v = -1;
  EXPECT_TRUE(rec.GetDefaultItem(1, "K", 0, v, text));
  EXPECT_EQ(text, "0");
  EXPECT_EQ(v, 0);
}

// A number reads through its picture, the nines taking digits: a picture of
// plain characters as one with a letter of the code page, a picture of the
// whole ten characters as a shorter one.
TEST_F(ItemAccess, NumbersReadThroughTheirPictures) {
  struct Case {
    const char* key;
    const char* picture;
    std::int32_t stored;
    const char* text;
  };
  const Case cases[] = {
      {"L11", "9999999.99", 123456, "   1234.56"},
      {"L11", "999.99 Kč", 12345, "123.45 Kč"},
      {"L11", "99.99 Kč", 12345, "**.** Kč"},
      {"L10", "9999999999", -42, "       -42"},
      {"L10", "999 ž", 7, "  7 ž"},
      // Whole numbers in digit places alone.
      {"L10", "99999", 0, "    0"},
      {"L10", "9", 7, "7"},
      {"L10", "99999", -1234, "-1234"},
      {"L10", "9999", -1234, "****"},
      {"L10", "#####", 123456, "*****"},
      {"L10", "9999999999", 2147483647, "2147483647"},
      {"L10", "99999999999", 2147483647, "2147483647"},  // the picture's first ten places
      {"L10", "9999999999", -2147483647 - 1, "**********"},
      // A number with decimals in digit places alone is rounded to them.
      {"L11", "99999", 12345, "  123"},
  };
  const auto raw_of = [](std::int32_t stored) {
    std::array<std::uint8_t, 4> raw{};
    for (std::size_t i = 0; i < raw.size(); ++i)
      raw[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(stored) >> (8 * i));
    return raw;
  };
  const auto definition = [](const char* key, const char* picture) {
    Type_Udaj_spec_obj spec;
    EXPECT_TRUE(spec.LoadByKey(11, key));
    DfdDefinition d = spec.Definition();
    SetDefPicture(d, picture);
    return d;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(FormatRawItem(raw_of(c.stored), definition(c.key, c.picture)), c.text);
  }
  // Every picture of digit places, and the pictures beside them that are
  // not, write a number as the picture's own formatting writes its value.
  for (const char* key : {"L10", "L11"})
    for (const char* picture : {"9", "999", "99999", "#####", "9#9#9", "9999999999", "999.99", "99999.", "-9999",
                                "9 999", "@@@@@"})
      for (const std::int32_t stored : {0, 1, -1, 7, -7, 999, -999, 1000, 99999, -99999, 100000, 2147483647,
                                        -2147483647 - 1}) {
        SCOPED_TRACE(::testing::Message() << key << " " << picture << " " << stored);
        const DfdDefinition d = definition(key, picture);
        const auto raw = raw_of(stored);
        EXPECT_EQ(FormatRawItem(raw, d), core::FormatByPicture(PictureWithHashes(d), RawItemToNumber(raw, d)));
      }
}

// A stored text reads as its bytes in the code page whatever its picture
// says: plain or with letters of the code page, its length byte cut to the
// item's room and to its width; a reader's buffer that held a longer text
// keeps nothing of it.
TEST_F(ItemAccess, TextsReadThroughTheirPictures) {
  struct Case {
    const char* key;
    const char* picture;
    std::string stored;  // the length byte, then the code page's bytes
    const char* text;
  };
  const Case cases[] = {
      {"TXT", "", std::string("\x05Novak", 6), "Novak"},
      {"TXT", "XXXXXXXXXX", std::string("\x05Novak", 6), "Novak"},
      {"TXT", "XXXXXXXXXX", std::string("\x04\x8Elu\x9D", 5), "Žluť"},
      {"TXT", "XX-XX", std::string("\x05Novak", 6), "Novak"},
      {"TXT", "XXXX ž", std::string("\x07P\xF8\xEDjmen", 8), "Příjmen"},
      {"TXT", "XXXXXXXXXX", std::string("\x0F" "Abcdefghijklmno", 16), "Abcdefghij"},
      {"TXT", "XXXXXXXXXX", std::string("\x00Novak", 6), ""},
      {"T1", "", std::string("\x05" "47", 3), "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.picture + " " + c.text);
    Type_Udaj_spec_obj spec;
    ASSERT_TRUE(spec.LoadByKey(11, c.key));
    DfdDefinition d = spec.Definition();
    SetDefPicture(d, c.picture);
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(DefSize(d)), 0);
    std::copy_n(c.stored.begin(), std::min(c.stored.size(), raw.size()), raw.begin());
    EXPECT_EQ(FormatRawItem(raw, d), c.text);
    std::string buffer = "a longer text than any of the cases";
    FormatRawItemInto(raw, d, buffer);
    EXPECT_EQ(buffer, c.text);
  }
}

TEST_F(ItemAccess, SpecificationLimitsAndWidths) {
  Type_Udaj_spec_obj spec;
  ASSERT_TRUE(spec.LoadByKey(11, "L11"));
  EXPECT_EQ(spec.Decimals(), 2);
  EXPECT_EQ(spec.DisplayWidth(), 10);
  EXPECT_TRUE(spec.IsNumericType());
  EXPECT_FALSE(spec.HasValueLimits());
  spec.SetNumberFormat(11, 6, 1, 12.5);
  EXPECT_EQ(DefMinScaled(spec.Definition()), 100);
  EXPECT_EQ(DefMaxScaled(spec.Definition()), 1250);
  EXPECT_DOUBLE_EQ(spec.MinValue(), 1);
  EXPECT_DOUBLE_EQ(spec.MaxValue(), 12.5);
  EXPECT_EQ(DefPicture(spec.Definition()), "999999");
  // A minimum of 1 is a limit like any other.
  spec.SetNumberFormat(0, 2, 1, 12);
  EXPECT_TRUE(spec.HasValueLimits());
  spec.SetNumberFormat(0, 2, 0, 0);
  EXPECT_FALSE(spec.HasValueLimits());
  // Width 0 means the picture's length.
  ASSERT_TRUE(spec.LoadByKey(11, "ND"));
  EXPECT_EQ(spec.DisplayWidth(), 0);
  EXPECT_EQ(ValueToScaled(11, 0.125), 12);
  EXPECT_EQ(ValueToScaled(11, 0.375), 38);
  EXPECT_THROW((void)ValueToScaled(17, 300000.0), core::RangeError);
  EXPECT_DOUBLE_EQ(ScaledToValue(-12345, 9), -1.2345);
}

}  // namespace
}  // namespace pel::records
