#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/dates/TPDate.h"
#include "core/text/S_NUM.h"
#include "core/text/utf8.h"

namespace pel::core {
namespace {

// A numeric picture filled the plain way, character by character: what
// FormatByPicture must keep writing byte for byte whatever it keeps between
// calls.
std::string PictureFilledPlainly(std::string_view picture, double value) {
  const auto is_field = [](char32_t c) {
    return c == U'#' || c == U'@' || c == U'*' || c == U'$' || c == U'-' || c == U'+' ||
           c == U',' || c == U'.';
  };
  const auto is_place = [](char32_t c) { return c == U'#' || c == U'@' || c == U'*' || c == U'$'; };
  std::u32string out = utf8_chars(picture);
  std::size_t fs = 0;
  while (fs < out.size() && !is_field(out[fs])) ++fs;
  if (fs == out.size()) return std::string(picture);
  std::size_t fe = fs;
  while (fe < out.size() && is_field(out[fe])) ++fe;
  std::size_t point = std::u32string::npos;
  char32_t fill = U' ';
  bool currency = false, has_sign = false;
  int places = 0, decimals = 0;
  for (std::size_t i = fs; i < fe; ++i) {
    const char32_t c = out[i];
    if (c == U'.') point = i;
    if (c == U'*') fill = U'*';
    if (c == U'@') {
      fill = U'0';
      currency = false;
    }
    if (c == U'$' && fill != U'0') currency = true;
    if (c == U'+' || c == U'-') has_sign = true;
  }
  for (std::size_t i = fs; i < fe; ++i) {
    if (!is_place(out[i])) continue;
    ++places;
    if (point != std::u32string::npos && i > point) ++decimals;
  }
  const int int_places = places - decimals;
  const std::string written = FormatExtendedFixed(0, decimals, std::abs(value));
  const std::size_t dot = written.find('.');
  const std::string int_digits = written.substr(0, dot);
  const std::string frac_digits = dot == std::string::npos ? "" : written.substr(dot + 1);
  const bool negative = value < 0 && written.find_first_not_of("0.") != std::string::npos;
  const bool show_minus = negative && !has_sign && fill == U' ';
  const int needed = int(int_digits.size()) + (currency ? 1 : 0) + (show_minus ? 1 : 0);
  const bool exchange = TPDateSettingsRef().exchange_comma_and_point;
  const char32_t out_point = exchange ? U',' : U'.';
  const char32_t out_comma = exchange ? U'.' : U',';
  const auto put_sign = [&](std::size_t i) {
    if (out[i] == U'+') out[i] = negative ? U'-' : U'+';
    else if (out[i] == U'-') out[i] = negative ? U'-' : U' ';
  };
  if (needed > int_places || int(frac_digits.size()) != decimals) {
    for (std::size_t i = fs; i < fe; ++i) {
      if (is_place(out[i])) out[i] = U'*';
      else if (i == point) out[i] = out_point;
      else if (out[i] == U',') out[i] = out_comma;
      else put_sign(i);
    }
    return utf8_encode(out);
  }
  std::size_t f = 0;
  for (std::size_t i = (point == std::u32string::npos ? fe : point + 1); i < fe; ++i)
    if (is_place(out[i])) out[i] = char32_t(frac_digits[f++]);
  std::u32string queue;
  for (auto it = int_digits.rbegin(); it != int_digits.rend(); ++it) queue.push_back(char32_t(*it));
  const std::size_t digit_count = queue.size();
  if (currency) {
    const std::u32string sign_text = utf8_chars(TPDateSettingsRef().currency_sign);
    queue.push_back(sign_text.empty() ? U'$' : sign_text[0]);
  }
  if (show_minus) queue.push_back(U'-');
  std::size_t q = 0;
  const std::size_t int_end = point == std::u32string::npos ? fe : point;
  for (std::size_t i = int_end; i-- > fs;) {
    const char32_t c = out[i];
    if (is_place(c)) out[i] = q < queue.size() ? queue[q++] : fill;
    else if (c == U',') out[i] = q < digit_count ? out_comma : fill;
    else if (c == U'.') out[i] = out_comma;
    else put_sign(i);
  }
  if (point != std::u32string::npos) out[point] = out_point;
  for (std::size_t i = int_end; i < fe; ++i) put_sign(i);
  return utf8_encode(out);
}

class TPDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTPDateSettings();
    TPDateSettingsRef().default_month = 7;
    TPDateSettingsRef().default_year = 2026;
  }
  void TearDown() override { ResetTPDateSettings(); }
};

TEST_F(TPDateTest, DaysOfMonths) {
  EXPECT_EQ(DaysInMonthTP(2, 0), 28);  // 1900
  EXPECT_EQ(DaysInMonthTP(2, 2000), 29);
  EXPECT_EQ(DaysInMonthTP(13, 2000), 0);
  EXPECT_TRUE(IsValidDayMonthYear(5, 3, 26));  // 1926
}

TEST_F(TPDateTest, DatePictures) {
  EXPECT_EQ(DayMonthYearToDatePicture("mm/dd/yy", 5, 3, 2026), "03/05/26");
  EXPECT_EQ(DayMonthYearToDatePicture("MM/DD/YYYY", 5, 3, 2026), " 3/ 5/2026");
  TPDateSettingsRef().date_separator = U'.';
  EXPECT_EQ(DayMonthYearToDatePicture("dd/mm/yyyy", 5, 3, 2026), "05.03.2026");

  struct Case { const char* pic; const char* text; int d, m, y; bool valid; };
  const std::vector<Case> cases = {
      {"dd.mm.yyyy", "05.03.2026", 5, 3, 2026, true},
      {"dd.mm.yyyy", " 5. 3.2026", 5, 3, 2026, true},
      {"dd.mm.yyyy", "31.02.2026", 31, 2, 2026, false},
      {"dd.mm.yyyy", "5.3.2026", 1, 7, 2026, true},   // length differs: all defaults
      {"dd.mm.yyyy", "xx.03.2026", -1, 3, 2026, false},
      {"mm/yyyy", "03/2026", 1, 3, 2026, true},       // no day run: day 1
      {"dd.mm.yy", "05.03.26", 5, 3, 26, true}};
  for (const auto& c : cases) {
    int d = 0, m = 0, y = 0;
    EXPECT_EQ(DatePictureToDayMonthYear(c.pic, c.text, d, m, y), c.valid) << c.text;
    EXPECT_EQ(d, c.d) << c.text;
    EXPECT_EQ(m, c.m) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
  }
}

TEST_F(TPDateTest, TimePictures) {
  struct Case { const char* pic; const char* text; bool valid; int h, m, s; };
  const std::vector<Case> cases = {
      {"hh:mm te", "12:30 am", true, 0, 30, 0},  {"hh:mm te", "12:30 pm", true, 12, 30, 0},
      {"hh:mm te", "01:05 pm", true, 13, 5, 0},  {"hh:mm te", "13:05 pm", false, 13, 5, 0},
      {"hh:mm te", "01:05 xm", false, 1, 5, 0},  {"hh:mm te", "01:05 ax", false, 1, 5, 0},
      {"hh:mm:ss", "23:59:60", true, 23, 59, 60}, {"hh:mm:ss", "24:00:00", false, 24, 0, 0},
      {"hh:mm", "07:45", true, 7, 45, 0}};
  for (const auto& c : cases) {
    int h = 0, m = 0, s = 0;
    EXPECT_EQ(TimePictureToHMS(c.pic, c.text, h, m, s), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(h, c.h) << c.text;
      EXPECT_EQ(m, c.m) << c.text;
      EXPECT_EQ(s, c.s) << c.text;
    }
  }
  EXPECT_EQ(SecondsToTimePicture("hh:mm:ss", HMSToSeconds(7, 5, 9)), "07:05:09");
  EXPECT_EQ(SecondsToTimePicture("hh:mm te", HMSToSeconds(0, 30, 0)), "12:30 am");
  EXPECT_EQ(SecondsToTimePicture("hh:mm te", HMSToSeconds(13, 30, 0)), "01:30 pm");
  EXPECT_EQ(SecondsToTimePicture("HH:mm", HMSToSeconds(7, 5, 0)), " 7:05");
  EXPECT_EQ(SecondsToTimePicture("hh:mm:ss", -1), "  :  :  ");
  TPDateSettingsRef().upper_case_am_pm = true;
  TPDateSettingsRef().time_separator = U'.';
  EXPECT_EQ(SecondsToTimePicture("hh:mm te", HMSToSeconds(12, 0, 0)), "12.00 PM");
  EXPECT_EQ(HMSToSeconds(25, 0, 0), 3600);
  int h = 0, m = 0, s = 0;
  SecondsToHMS(HMSToSeconds(23, 59, 59), h, m, s);
  EXPECT_EQ(h * 10000 + m * 100 + s, 235959);
}

TEST_F(TPDateTest, NumericPictures) {
  struct Case { const char* pic; double value; const char* want; };
  const std::vector<Case> cases = {
      {"###,###.##", 1234.5, "  1,234.50"},
      {"###.##", 12345678, "***.**"},
      {"###,###.##", 12.345, "     12.35"},
      {"###,###", 1234567, "***,***"},
      {"###,###", -1234, " -1,234"},
      {"###,###", -123456, "***,***"},     // no room for the minus
      {"###.##-", -12.5, " 12.50-"},
      {"+###.##", 12.5, "+ 12.50"},
      {"@@@@.@@", 12.5, "0012.50"},
      {"***,***.**", 1234.5, "**1,234.50"},
      {"$$$,$$$.$$", 1234.5, " $1,234.50"},
      {"Suma: ####.## Kč", 7.25, "Suma:    7.25 Kč"},
      {"bez pole", 7.25, "bez pole"}};
  for (const auto& c : cases) EXPECT_EQ(FormatByPicture(c.pic, c.value), c.want) << c.pic;
  TPDateSettingsRef().exchange_comma_and_point = true;
  EXPECT_EQ(FormatByPicture("###,###.##", 1234.5), "  1.234,50");
}

TEST_F(TPDateTest, WholeNumbersInPictures) {
  // Whole numbers, signed zeros and values past the room of their picture,
  // beside the largest whole numbers and the most decimals written the
  // general way.
  struct Case { const char* pic; double value; const char* want; };
  const std::vector<Case> cases = {
      {"####.##", 0.0, "   0.00"},
      {"#####", -0.0, "    0"},
      {"####.##", -0.0, "   0.00"},
      {"###,###.##", -1234, " -1,234.00"},
      {"###,###.##", 1234, "  1,234.00"},
      {"@@@@@", 42, "00042"},
      {"###.##", 1000, "***.**"},
      {"###.##-", -7, "  7.00-"},
      {"######.######", 999999, "999999.000000"},
      {"#.#######", 3, "3.0000000"},
      {"###############", 123456789012345, "123456789012345"},
      {"$$$,$$$", 1234, " $1,234"},
      {"####.##", 12.5, "  12.50"}};
  for (const auto& c : cases) EXPECT_EQ(FormatByPicture(c.pic, c.value), c.want) << c.pic << " " << c.value;
}

TEST_F(TPDateTest, NumericPicturesWriteWhatTheyAlwaysWrote) {
  // The pictures of the record definitions (nines read as hashes), of the
  // lists and of the code, with text around the field, a damaged byte, a
  // field broken by text and a field with nothing but signs.
  const std::vector<std::string> pictures = {
      "#", "##", "###", "#####", "##########", "###############", "####################", "#################.##",
      "#.#", "##.##", "###.##", "####.##", "#######.##", "#########.##", "#.#######",
      "######.######", "###,###", "###,###.##", "#,###,###.##", "##,###,###,###.##",
      "###.###.##", ".##", "##.", "-###.##", "###.##-", "+###.##", "###.##+", "-##,###.##",
      "@@@@@", "@@@@.@@", "@@,@@@.@@", "@@@@-", "***,***.**", "*****", "**.**-",
      "$$$,$$$.$$", "$$$,$$$", "$####.##", "#$$$.##", "$@@@.@@", "@$$$.@@", "*$$$.**",
      "Suma: ####.## Kč", "Kč ###,###.##", "Částka ######.## Kč celkem", "x\xff##.##\xfe",
      "##.## a ###", "---", "+", "bez pole", "", "9999999999", "#,#,#.#.#", ".", "##.#.#", " ####"};
  const std::vector<double> values = {
      0.0, -0.0, 1, -1, 7, 12.5, -12.5, 0.005, -0.005, 0.015, 0.125, 0.0049999, 1.005,
      2.675, 12.345, -12.345, 1234.5, -1234.5, 1234.565, 99.995, 999.995, -999.995, 1e-9,
      123456.789, 999999, 1000000, 12345678, -1234567.891, 1e11 + 0.5, 999999999999.0,
      999999999999.99, 123456789012345.0, 1e15, 1e18, -9.87654321e16, 1e19, -9.87654321e18, 1.2345678901234567e17, 3.14159265358979,
      0.1 + 0.2, 2.5e-7, 4.35, 1.115, 0.285, 0.5, -0.5, 2.5, -2.5, 0.995, -0.995, -0.004,
      0.0015, -99999.995, 9999999999.0, -9999999999.0, 4294967296.0, 1e300, -1e300, 5e-324};
  const auto run = [&](const char* settings) {
    for (const auto& pic : pictures)
      for (const double v : values)
        EXPECT_EQ(FormatByPicture(pic, v), PictureFilledPlainly(pic, v))
            << settings << " '" << pic << "' " << v;
  };
  run("default");
  TPDateSettingsRef().exchange_comma_and_point = true;
  TPDateSettingsRef().currency_sign = "Kč";
  run("exchanged, Kč");
  TPDateSettingsRef().currency_sign = "";
  run("no sign");
  // Every shown payslip figure: hundredths across a wide range, each
  // through the same few pictures many times over.
  ResetTPDateSettings();
  TPDateSettingsRef().exchange_comma_and_point = true;
  for (int k = -20000; k <= 20000; k += 7)
    for (const char* pic : {"#######.##", "##,###,###.##", "###,###", "@@@@@.@@@"}) {
      const double v = k * 10.37 / 100.0;
      ASSERT_EQ(FormatByPicture(pic, v), PictureFilledPlainly(pic, v)) << pic << " " << v;
    }
}

TEST_F(TPDateTest, NumbersThatAreNoNumbersAreRefusedByEveryPicture) {
  for (const char* pic : {"#####", "#######.##", "###,###.##", "Suma: ####.## Kč"})
    for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL})
      EXPECT_THROW((void)FormatByPicture(pic, v), RangeError) << pic << " " << v;
}

}  // namespace
}  // namespace pel::core
