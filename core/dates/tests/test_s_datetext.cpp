#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATETEXT.h"

namespace pel::core {
namespace {

TYPDATUM D(int day, int month, int year) { return PackDate(day, month, year); }

TEST(DateText, MasksAndFixedForms) {
  const TYPDATUM d = D(5, 3, 2026);
  struct Case { const char* mask; const char* want; };
  const std::vector<Case> cases = {
      {"D.M.RRRR", "5.3.2026"},     {"RRRR-MM-DD", "2026-03-05"}, {"DDMMRR", "050326"},
      {"DDMMRRRR", "05032026"},     {"DD.MM.RRRR", "05.03.2026"}, {"RR/MM/DD", "26/03/05"},
      {"DD.MM.", "05.03.26"},       {"D. M. RRRR", "5.3.2026"}};
  for (const auto& c : cases) EXPECT_EQ(DateToTextMask(d, c.mask, false), c.want) << c.mask;
  EXPECT_EQ(DateToTextMask(EmptyDate(), "DD.MM.RRRR", false), "");
  EXPECT_EQ(DateToDotText(EmptyDate()), "00.00.0000");
  EXPECT_EQ(DateToDotText(d), "05.03.2026");
  EXPECT_EQ(DateToYmdDotText(d), "2026.03.05");
  EXPECT_EQ(DateToYmdText(d), "20260305");
  EXPECT_EQ(DateToDotTextBlank(EmptyDate()), "");
  EXPECT_EQ(DateToShortDotText(d), "5.3.2026");
  EXPECT_EQ(DateToYmdTextSep(d, "-"), "2026-03-05");
  EXPECT_EQ(DateToYmdTextSep(D(5, 0, 2026), "-"), "");
}

// The filings' "RRRR-MM-DD" is written without reading its mask: it must
// give the digits the mask's reading gives any other separator, out-of-range
// parts (cut to their width) and the empty date included.
TEST(DateText, IsoMaskAgreesWithTheMaskReading) {
  const std::vector<TYPDATUM> dates = {D(5, 3, 2026), D(31, 12, 1999), D(1, 1, 1), D(0, 0, 0),
                                       D(255, 255, 65535), D(9, 10, 999), D(10, 9, 10000), D(100, 7, 2020)};
  for (const TYPDATUM& d : dates) {
    std::string slashed = DateToTextMask(d, "RRRR/MM/DD", true);
    std::replace(slashed.begin(), slashed.end(), '/', '-');
    EXPECT_EQ(DateToTextMask(d, "RRRR-MM-DD", true), slashed) << d.DEN << "." << d.MES << "." << d.ROK;
  }
  EXPECT_EQ(DateToTextMask(D(255, 255, 65535), "RRRR-MM-DD", true), "6553-25-25");
  EXPECT_EQ(DateToTextMask(D(1, 1, 1), "RRRR-MM-DD", false), "0001-01-01");
  EXPECT_EQ(DateToTextMask(D(0, 0, 0), "RRRR-MM-DD", false), "");
  EXPECT_EQ(DateToTextMask(D(0, 0, 0), "RRRR-MM-DD", true), "0000-00-00");
}

TEST(DateText, PeriodsTimesAndMonthEnds) {
  const TYPOBDOBI p = MakePeriod(3, 2026);
  struct Case { const char* mask; const char* want; };
  const std::vector<Case> cases = {{"MMRR", "0326"},      {"RRMM", "2603"},
                                   {"RRRRMM", "202603"},  {"RRRR/MM", "2026/03"},
                                   {"MMRRRR", "032026"},  {"MM/RRRR", "03/2026"},
                                   {"MM.RRRR", "03.2026"}};
  for (const auto& c : cases) EXPECT_EQ(PeriodToTextMask(c.mask, p), c.want) << c.mask;
  EXPECT_EQ(PeriodToSlashText(p), "03/2026");

  EXPECT_EQ(TimeToTextMask(14, 7, 9, 123, "HHMMSSTT"), "14070912");
  EXPECT_EQ(TimeToTextMask(14, 7, 9, 45, "HHMMSSTT"), "14070945");
  EXPECT_EQ(TimeToTextMask(14, 7, 9, 5, "HHMMSSTT"), "14070905");
  EXPECT_EQ(TimeToTextMask(14, 7, 9, 0, "HH-MM-SS"), "14-07-09");
  EXPECT_EQ(TimeToTextMask(14, 7, 9, 0, "HH:MM"), "14:07");
  EXPECT_EQ(TimeToTextMask(14, 7, 9, 0, "H:M"), "");

  EXPECT_EQ(LastDayOfMonthText(2024, 2), "29.02.2024");
  EXPECT_EQ(LastDayOfMonthText(2099, 12), "31.12.2099");
  EXPECT_EQ(DotTextToYmdDotText("05.03.2026"), "2026.03.05");
  EXPECT_EQ(DotTextToYmdDotText("5.3.2026"), "0000.00.00");
}

// What a clerk types into a date field: the day and month may lack their
// leading zeros, the result must still be a date of the calendar.
TEST(DateText, ReadingTypedDatesWithoutLeadingZeros) {
  struct Case { const char* typed; const char* padded; bool ok; TYPDATUM want; };
  const std::vector<Case> cases = {
      {"1.2.2024", "01.02.2024", true, D(1, 2, 2024)},    {"10.2.2024", "10.02.2024", true, D(10, 2, 2024)},
      {"1.12.2024", "01.12.2024", true, D(1, 12, 2024)},  {"05.03.2026", "05.03.2026", true, D(5, 3, 2026)},
      {"29.2.2023", "29.02.2023", false, EmptyDate()},     {"1.2.24", "01.02.2024", true, D(1, 2, 2024)},
      {"15.03.80", "15.03.1980", true, D(15, 3, 1980)},   {"3.1.06", "03.01.2006", true, D(3, 1, 2006)},
      {" 1.02.2024", "01.02.2024", true, D(1, 2, 2024)},  {"1..2024", "01..2024", false, EmptyDate()}};
  for (const auto& c : cases) {
    EXPECT_EQ(PadDotDateText(c.typed), c.padded) << c.typed;
    TYPDATUM d = D(9, 9, 1999);
    EXPECT_EQ(TypedDotTextToDate(c.typed, false, d), c.ok) << c.typed;
    EXPECT_EQ(d, c.want) << c.typed;
  }
  TYPDATUM d = D(9, 9, 1999);
  EXPECT_TRUE(TypedDotTextToDate("", true, d));
  EXPECT_EQ(d, EmptyDate());
  EXPECT_FALSE(TypedDotTextToDate("", false, d));
}

TEST(DateText, ReadingFixedForms) {
  struct Case { const char* text; bool allow_empty; bool ok; TYPDATUM want; };
  const std::vector<Case> cases = {
      {"05.03.2026", false, true, D(5, 3, 2026)}, {"31.02.2026", false, false, EmptyDate()},
      {"", false, false, EmptyDate()},            {"", true, true, EmptyDate()},
      {"5.3.2026", false, false, EmptyDate()},    {"29.02.2024", false, true, D(29, 2, 2024)},
      {"01.01.1901", false, true, D(1, 1, 1901)}, {"31.12.1900", false, false, EmptyDate()},
      {"01.01.2100", false, false, EmptyDate()},  {"05/03/2026", false, true, D(5, 3, 2026)},
      {"0a.03.2026", false, false, EmptyDate()},  {"05.03.20\u00e9", false, false, EmptyDate()},
      {"\u00a05.03.2026", false, false, EmptyDate()}, {"05.03.2026 ", false, false, EmptyDate()}};
  for (const auto& c : cases) {
    TYPDATUM d = D(9, 9, 1999);
    EXPECT_EQ(DotTextToDate(c.text, c.allow_empty, d), c.ok) << c.text;
    EXPECT_EQ(d, c.want) << c.text;
  }
  TYPDATUM d;
  EXPECT_TRUE(YmdDotTextToDate("2026.03.05", false, d));
  EXPECT_EQ(d, D(5, 3, 2026));
  EXPECT_TRUE(YmdDotTextToDate("", true, d));

  TYPOBDOBI p;
  EXPECT_FALSE(SlashTextToPeriod("13/2026", p));
  EXPECT_EQ(p, MakePeriod(13, 2026));
  EXPECT_TRUE(SlashTextToPeriod("03/2026", p));
  EXPECT_FALSE(SlashTextToPeriod("", p));
  EXPECT_FALSE(SlashTextToPeriod("3/2026", p));

}

TEST(DateText, ReadingFreeForms) {
  struct Case { const char* text; bool ok; TYPDATUM want; };
  const std::vector<Case> cases = {
      {"5.3.2026", true, D(5, 3, 2026)},    {" 05-03-2026 ", true, D(5, 3, 2026)},
      {"2026/3/5", true, D(5, 3, 2026)},    {"", true, EmptyDate()},
      {"5.3.26", true, D(5, 3, 26)},        {"31.2.2026", true, D(31, 2, 2026)},
      {"5.3", false, EmptyDate()},          {"50321.3.1", false, EmptyDate()}, {"5032.3.1", true, D(1, 3, 5032)},
      {"5.x.2026", false, EmptyDate()},     {"5.3.2026.1", false, EmptyDate()}};
  for (const auto& c : cases) {
    TYPDATUM d = D(9, 9, 1999);
    EXPECT_EQ(ParseFlexibleDateText(c.text, d), c.ok) << c.text;
    EXPECT_EQ(d, c.want) << c.text;
  }
}

TEST(DateText, ReadingTimes) {
  struct Case { const char* text; std::optional<TYPHODMINSEK> want; };
  const std::vector<Case> cases = {
      {"7", TYPHODMINSEK{7, 0, 0}},        {"7:30", std::nullopt},
      {"07:3", TYPHODMINSEK{7, 3, 0}},     {"24:00", std::nullopt},
      {"", TYPHODMINSEK{0, 0, 0}},         {"07:30", TYPHODMINSEK{7, 30, 0}},
      {"07:30:5", TYPHODMINSEK{7, 30, 5}}, {"07:30:59", TYPHODMINSEK{7, 30, 59}},
      {"07:30:60", std::nullopt},          {"07.30", std::nullopt},
      {"07:30:5x", std::nullopt},          {"07:30:123", std::nullopt}};
  for (const auto& c : cases) {
    TYPHODMINSEK t{9, 9, 9};
    EXPECT_EQ(TextToTimeRec(c.text, t), c.want.has_value()) << c.text;
    if (c.want) {
      EXPECT_EQ(t, *c.want) << c.text;
    }
  }
  struct IsoCase { const char* text; std::optional<TYPHODMINSEKMILI> want; };
  const std::vector<IsoCase> iso = {
      {"14:07", TYPHODMINSEKMILI{14, 7, 0, 0}},
      {"14:07:09", TYPHODMINSEKMILI{14, 7, 9, 0}},
      {"14:07:09.5", TYPHODMINSEKMILI{14, 7, 9, 5}},
      {"14:07:09.045+01:00", TYPHODMINSEKMILI{14, 7, 9, 45}},
      {"14:07:09Z", std::nullopt},
      {"1407", std::nullopt},
      {"", TYPHODMINSEKMILI{0, 0, 0, 0}}};
  for (const auto& c : iso) {
    TYPHODMINSEKMILI t{9, 9, 9, 9};
    EXPECT_EQ(ParseTimeText(c.text, t), c.want.has_value()) << c.text;
    if (c.want) {
      EXPECT_EQ(t, *c.want) << c.text;
    }
  }
}

TEST(DateText, IsoDateTimesAndStamps) {
  TDateTime v = -1;
  ASSERT_TRUE(IsoDateTimeTextToDateTime("2026-03-05T14:07", v));
  EXPECT_FALSE(IsoDateTimeTextToDateTime("2026-03-05T14:07:09Z", v));
  EXPECT_EQ(v, 0.0);
  ASSERT_TRUE(IsoDateTimeTextToDateTime("2026-03-05T14:07:09.045+01:00", v));
  EXPECT_EQ(DateTimeToTextParts(v, false, ".", " ", ":", ","), "05.03.2026 14:07:09,045");
  EXPECT_FALSE(IsoDateTimeTextToDateTime("2026-02-30T10:00", v));
  EXPECT_FALSE(IsoDateTimeTextToDateTime("2026-03-05T25:00", v));

  DateTimeParts t;
  t.year = 2026; t.month = 3; t.day = 5; t.hour = 14; t.minute = 7; t.second = 59;
  EXPECT_EQ(CompactStamp10Of(t), "6030514079");
  t.second = 5;
  EXPECT_EQ(CompactStamp10Of(t), "6030514070");
  EXPECT_EQ(NowCompactStamp10().size(), 10u);
  EXPECT_EQ(NowIsoText().size(), 19u);
}

// Keeps TZ as it was for the other tests.
class PragueZone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = getenv("TZ")) saved_ = tz;
    setenv("TZ", "Europe/Prague", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(PragueZone, OffsetFollowsSummerAndWinterTime) {
  const TDateTime summer = DateTimeFromDateAndTime(D(15, 7, 2026), {12, 0, 0});
  const TDateTime winter = DateTimeFromDateAndTime(D(5, 3, 2026), {14, 7, 9});
  EXPECT_EQ(TimeZoneOffsetTextAt(summer), "+02:00");
  EXPECT_EQ(TimeZoneOffsetTextAt(winter), "+01:00");
  EXPECT_EQ(DateTimeToIsoTextWithZone(winter), "2026-03-05T14:07:09+01:00");
  EXPECT_EQ(DateTimeToIsoTextWithZone(summer), "2026-07-15T12:00:00+02:00");
  const std::string now = TimeZoneOffsetText();
  EXPECT_TRUE(now == "+01:00" || now == "+02:00") << now;

  setenv("TZ", "America/New_York", 1);
  tzset();
  EXPECT_EQ(TimeZoneOffsetTextAt(winter), "-05:00");
}

TEST(DateText, ServiceAccessCode) {
  const std::string code = ServiceAccessCodeFor("AB12CD", "XY34ZW");
  EXPECT_EQ(code.size(), 6u);
  for (const char c : code) EXPECT_TRUE(c >= 'A' && c <= 'Z');
  EXPECT_EQ(code, ServiceAccessCodeFor("AB12CD", "XY34ZW"));
  EXPECT_NE(code, ServiceAccessCodeFor("AB12CE", "XY34ZW"));
  // ('A' + 'W' + 3) % 26 = (65 + 87 + 3) % 26 = 25 -> 'Z'
  EXPECT_EQ(code[0], 'Z');
  EXPECT_EQ(ServiceAccessCodeFor("", "").size(), 6u);
}

}  // namespace
}  // namespace pel::core

namespace {

using namespace pel::core;

TEST(DateText, ServiceAccessTableIsASetting) {
  // the installed file holds today's table: the same answers as built in
  const std::string installed = std::string(PEL_SOURCE_DIR) + "/core/dates/SERVICE.INI";
  const std::string before = ServiceAccessCodeFor("AB12CD", "XY34ZW");
  ASSERT_TRUE(LoadServiceAccessSettings(installed));
  EXPECT_EQ(GetServiceAccessTable(), DefaultServiceAccessTable());
  EXPECT_EQ(ServiceAccessCodeFor("AB12CD", "XY34ZW"), before);

  // another installation's table gives other answers
  const std::string path = testing::TempDir() + "service_access.ini";
  struct Case {
    std::string pair1;
    bool loads;
  };
  const Case cases[] = {
      {"1,0,0", true},  {" 5 , 5 , 25 ", true}, {"1,0", false},  {"1,0,26", false},
      {"64,0,0", false}, {"a,0,0", false},      {"1,0,0,0", false}, {"", false},
  };
  for (const Case& c : cases) {
    SetServiceAccessTable(DefaultServiceAccessTable());
    std::ofstream(path) << "[ServiceAccess]\nPair1=" << c.pair1 << "\n";
    EXPECT_EQ(LoadServiceAccessSettings(path), c.loads) << c.pair1;
    if (!c.loads) {
      EXPECT_EQ(GetServiceAccessTable(), DefaultServiceAccessTable()) << c.pair1;
    }
  }
  SetServiceAccessTable(DefaultServiceAccessTable());
  std::ofstream(path) << "[ServiceAccess]\nPair1=1,0,0\n";
  ASSERT_TRUE(LoadServiceAccessSettings(path));
  // ('B' + 'X' + 0) % 26 = (66 + 88) % 26 = 24 -> 'Y'
  EXPECT_EQ(ServiceAccessCodeFor("AB12CD", "XY34ZW")[0], 'Y');
  EXPECT_EQ(ServiceAccessCodeFor("AB12CD", "XY34ZW").substr(1), before.substr(1));
  EXPECT_FALSE(LoadServiceAccessSettings(path + ".missing"));
  SetServiceAccessTable(DefaultServiceAccessTable());
}

}  // namespace
