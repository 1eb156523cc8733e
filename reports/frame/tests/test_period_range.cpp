/*
 * Checks the two ways a report gets its range of months. AskPeriodRange checks the caller's
 * values, opens a form and takes over the answer if it is confirmed and valid; ResolveReportSpan
 * asks a resolver and trims what it answers. The form and the resolver are replaceable callbacks,
 * which the tests install to play the user's part and remove by setting an empty one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reports/frame/PeriodRange.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

using namespace pel;
using core::MakePeriod;
using core::TYPOBDOBI;

class PeriodRange : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    // The pointer is taken before the host is moved into the scope, which owns it from then on; it
    // is valid as long as the scope lives.
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
  }
  // The installed form refers to locals of the test body, so it must not stay behind. The resolver
  // is not cleared here; the test that sets it removes it itself.
  void TearDown() override { (void)reports::SetPeriodRangeForm({}); }
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

}  // namespace

// The first failing check decides the message, and just one is shown. With May 2026 for both ends
// and an upper bound of March 2026, both ends are too late, yet the start is the one reported. In
// the row from June back to January 2025 the lower bound is reported before the reversed order.
TEST_F(PeriodRange, TheCallersPeriodsAreCheckedBeforeTheFormOpens) {
  const TYPOBDOBI none{}, jan25 = MakePeriod(1, 2025), jun25 = MakePeriod(6, 2025), mar26 = MakePeriod(3, 2026),
                  may26 = MakePeriod(5, 2026);
  const struct {
    TYPOBDOBI from, to, lower, upper;
    const char* what;  // nullptr: the form opens
  } cases[] = {
      {jan25, mar26, none, may26, "Interní chyba - nevyplněná Dolni mez pro období"},
      {jan25, mar26, jan25, none, "Interní chyba - nevyplněná Horní mez pro období"},
      {none, mar26, jan25, may26, "Interní chyba - nevyplněná startovní hodnota Od období"},
      {jan25, none, jan25, may26, "Interní chyba - nevyplněná startovní hodnota Do období"},
      {jan25, mar26, jun25, may26, "(DolniMezObdobi > OdObdobi)"},
      {may26, may26, jan25, mar26, "(OdObdobi > HorniMezObdobi)"},
      {jun25, jan25, jun25, may26, "(DolniMezObdobi > DoObdobi)"},
      {jan25, may26, jan25, mar26, "(DoObdobi > HorniMezObdobi)"},
      {mar26, jun25, jan25, may26, "(OdObdobi > DoObdobi)"},
      {jun25, jun25, jan25, may26, nullptr},  // from equal to to is a range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what ? c.what : "accepted");
    dialogs->clear();
    int opened = 0;
    (void)reports::SetPeriodRangeForm([&](const std::string&, TYPOBDOBI&, TYPOBDOBI&, TYPOBDOBI, TYPOBDOBI) {
      // This form confirms without changing anything, so the accepted row tests the caller's own
      // values.
      ++opened;
      return true;
    });
    TYPOBDOBI from = c.from, to = c.to;
    EXPECT_EQ(reports::AskPeriodRange("", from, to, c.lower, c.upper), c.what == nullptr);
    EXPECT_EQ(opened, c.what ? 0 : 1);
    if (!c.what) continue;
    ASSERT_EQ(dialogs->entries().size(), 1u);
    EXPECT_EQ(dialogs->entries()[0].message.caption, "Interní chyba");
    EXPECT_NE(dialogs->entries()[0].message.text.find(c.what), std::string::npos) << dialogs->entries()[0].message.text;
    EXPECT_NE(dialogs->entries()[0].message.text.find("\rInformujte prosím neprodleně naši firmu"), std::string::npos);
    // A refused call leaves the caller's start as it was.
    EXPECT_EQ(from, c.from);
  }
}

// The form writes its choice even when it is cancelled, so the test shows that confirmation alone
// does not suffice and that a rejected choice does not reach the caller.
TEST_F(PeriodRange, OnlyAConfirmedRangeWithinTheBoundsIsTaken) {
  const TYPOBDOBI lower = MakePeriod(1, 2025), upper = MakePeriod(5, 2026);
  const struct {
    bool confirmed;
    TYPOBDOBI chosen_from, chosen_to;
    bool taken;
  } cases[] = {
      {true, MakePeriod(11, 2025), MakePeriod(2, 2026), true},
      {false, MakePeriod(11, 2025), MakePeriod(2, 2026), false},   // Storno
      {true, MakePeriod(3, 2026), MakePeriod(2, 2026), false},     // turned round
      {true, MakePeriod(12, 2024), MakePeriod(2, 2026), false},    // before the lower bound
  };
  for (const auto& c : cases) {
    (void)reports::SetPeriodRangeForm([&](const std::string&, TYPOBDOBI& f, TYPOBDOBI& t, TYPOBDOBI, TYPOBDOBI) {
      f = c.chosen_from;
      t = c.chosen_to;
      return c.confirmed;
    });
    // The starting values differ from all the chosen ones, so an untouched range can be told from
    // an overwritten one.
    TYPOBDOBI from = lower, to = upper;
    EXPECT_EQ(reports::AskPeriodRange("", from, to, lower, upper), c.taken);
    EXPECT_EQ(from, c.taken ? c.chosen_from : lower);
    EXPECT_EQ(to, c.taken ? c.chosen_to : upper);
  }
}

// The span of the period reports: the resolver sees the default span and
// the last computed month; what it answers is kept between the lower bound
// and that month and to twelve months; a refusal passes through; without a
// resolver the span is that month alone.
TEST_F(PeriodRange, TheChosenSpanStaysWithinTheComputedMonths) {
  const TYPOBDOBI jan24 = MakePeriod(1, 2024), jan25 = MakePeriod(1, 2025), mar25 = MakePeriod(3, 2025),
                  jun25 = MakePeriod(6, 2025), jul25 = MakePeriod(7, 2025), jan26 = MakePeriod(1, 2026),
                  mar26 = MakePeriod(3, 2026), jun26 = MakePeriod(6, 2026), dec26 = MakePeriod(12, 2026);
  // July 2025 to June 2026 is exactly twelve months, the longest span allowed.
  const TYPOBDOBI current = jun26, default_from = jul25;
  // The bounds are applied before the length. June 2025 to December 2026 is first cut to end in
  // June 2026, which leaves thirteen months, so the start moves to July 2025. Limiting the length
  // first would give January to December 2026 and, after the cut, a start in January. When the
  // span is too long, the start moves and the end stays.
  const struct {
    TYPOBDOBI chosen_from, chosen_to;
    int answer;
    TYPOBDOBI lower, from, to;
  } cases[] = {
      {jan26, mar26, 1, jan25, jan26, mar26},   // inside: as chosen
      {jun25, dec26, 1, jan25, jul25, jun26},   // past the last computed month, then twelve
      {jan24, mar25, 1, jan25, jan25, mar25},   // before the lower bound
      {jan24, mar26, 1, jan26, jan26, mar26},   // without last year's lists
      {mar25, mar26, 1, jan25, MakePeriod(4, 2025), mar26},  // thirteen months
      {jun25, jan26, -1, jan25, jun25, jan26},  // refused: the run stops
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.chosen_from.MES << "/" << c.chosen_from.ROK << "-" << c.chosen_to.MES
                                      << "/" << c.chosen_to.ROK);
    TYPOBDOBI seen_from{}, seen_to{}, seen_current{};
    (void)reports::SetReportPeriodRangeResolver([&](TYPOBDOBI& f, TYPOBDOBI& t, TYPOBDOBI now) {
      // The values are recorded before they are overwritten, because the same references carry the
      // default in and the choice out.
      seen_from = f;
      seen_to = t;
      seen_current = now;
      f = c.chosen_from;
      t = c.chosen_to;
      return c.answer;
    });
    TYPOBDOBI from = default_from, to = current;
    EXPECT_EQ(reports::ResolveReportSpan(from, to, current, c.lower), c.answer);
    EXPECT_EQ(seen_from, default_from);
    EXPECT_EQ(seen_to, current);
    EXPECT_EQ(seen_current, current);
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(to, c.to);
  }
  (void)reports::SetReportPeriodRangeResolver({});
  // The start goes in as July 2025 and must come out as June 2026, so the default span is not used
  // when no resolver is set.
  TYPOBDOBI from = default_from, to = current;
  EXPECT_EQ(reports::ResolveReportSpan(from, to, current, jan25), 1);
  EXPECT_EQ(from, current);
  EXPECT_EQ(to, current);
}
