// The helpers the payment files share: symbols, accounts and the stamps that
// name a message by the local time.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "core/text/payment_text.h"
#include "platform/clock/clock.h"

using namespace pel::core;

TEST(PaymentText, SymbolsBecomeZeroWhenThereIsNothingButBlanksOrZeros) {
  const struct {
    const char* in;
    // A text collapses to "0" just when nothing but blanks or zeros is in it; "0123" keeps its
    // leading zero.
    const char* out;
  } cases[] = {{"", "0"}, {"   ", "0"}, {"0000", "0"}, {"12 4", "1204"}, {" 7", "07"}, {"0123", "0123"}};
  for (const auto& c : cases) EXPECT_EQ(SymbolOrZero(c.in), c.out) << '"' << c.in << '"';
}

TEST(PaymentText, AccountsShowAPrefixOnlyWhenThereIsOne) {
  const struct {
    const char* prefix;
    const char* number;
    int bank;
    bool fill;
    const char* out;
  } cases[] = {{"", "1234567", 100, false, "1234567/0100"},
               {"0", "1234567", 100, false, "1234567/0100"},
               {"19", "1234567", 800, false, "19-1234567/0800"},
               {"19", "1234567", 800, true, "000019-0001234567/0800"},
               {"", "1234567", 300, true, "000000-0001234567/0300"}};
  for (const auto& c : cases) EXPECT_EQ(FormatBankAccount(c.prefix, c.number, c.bank, c.fill), c.out) << c.out;
}

TEST(PaymentText, StampsFollowTheFixedClockInLocalTime) {
  using namespace std::chrono;
  const auto when = sys_days{year{2026} / 3 / 5} + hours{11} + minutes{7} + seconds{59};
  // Holds the clock at one instant while it lives, so both stamps below read the same second.
  platform::ScopedFixedClock clock(when);
  const std::time_t t = system_clock::to_time_t(when);
  std::tm local{};
  // The instant is given in UTC and the expected texts take it through the machine's own zone, so
  // the test holds in any zone.
  localtime_r(&t, &local);
  char iso[32];
  std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%S", &local);
  EXPECT_EQ(NowIsoDateTime(), iso);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%m%d%H%M", &local);
  // The 6 is the last digit of 2026; early March is far enough from a year's end that no zone
  // offset changes it. 59 / 6 is cut to 9.
  EXPECT_EQ(ShortTimeStampId(), "6" + std::string(stamp) + "9");  // second 59 / 6
}
