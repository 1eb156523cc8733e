// The check of an average-earnings range against the supported periods: the
// refusals with their codes and messages, the moves before computation, the
// adjustments, and the span it fills.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "payrolldata/average/average_period_check.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;
using core::TYPOBDOBI;

namespace {

// The casts are needed because braces do not accept a narrowing from int. The month is not
// checked, so 0 and 13 pass; the empty runs expected in the first test rely on that.
TYPOBDOBI P(int month, int year) { return {static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)}; }

// A stretch of months with both ends included: 06/2025 to 12/2025 is seven months.
struct MonthRun {
  TYPOBDOBI start, end;
};

// One row of the table below. The defaults describe a call that succeeds quietly: no code, no
// message, no dialog, neither year used. A row names what differs from that, and its designators
// must keep the order of the fields here.
struct AveragePeriodCheckCase {
  const char* name;
  // In order: the current period, state OUT, P024, and whether the previous year's wage lists
  // exist, as the row names show.
  AveragePeriodCompany company;
  TYPOBDOBI from, to;
  // Handed straight to the call. Without announce the move before computation happens with no
  // message, as in the row that ends at 12/2026.
  bool adjust = false, strict = false, announce = false;
  int dialog_answer = 1;  // what the range dialog answers when asked
  // expected
  bool ok = true;
  // Empty on success, but also for two refusals: the fifteen-month range and the range dialog that
  // was left. The code alone therefore does not tell success from refusal.
  std::string code{};
  // Compared in refused rows too, where the range comes back as it was given. The default is month
  // 0 of year 0, so a row has to set both.
  TYPOBDOBI from_after{}, to_after{};
  std::vector<std::pair<std::string, std::string>> messages{};  // caption, text
  bool dialog_asked = false;
  TYPOBDOBI dialog_current{};
  // No value means that the year is not used; the loop then expects an empty run for it.
  std::optional<MonthRun> previous_run{}, processed_run{};
};

const AveragePeriodCompany kComputed{P(5, 2026), true, true, true};
// The same month as kComputed but with neither computation mark, so the last month that can be
// used is 04/2026.
const AveragePeriodCompany kBefore{P(5, 2026), false, false, true};

TEST(PrepareAverageVariables, ChecksMovesAndFillsTheSpan) {
  // Starts with a blank. The text built from "Aktuální období " therefore holds two blanks in a
  // row, the one with "(i interval Od-Do)" a single one; the comparison is exact, so both must
  // stay.
  const std::string before_note = " posouváme o měsíc zpět. Mzdy jsou před výpočtem, nelze zpracovat poslední měsíc!";
  // Lengths are counted across the year: 06/2025 to 05/2026 is 7 + 5 = 12 months and fits, from
  // 03/2025 it is 10 + 5 = 15 and is refused. Before computation the current month steps back by
  // one, and the range goes with it where its end is the current month: 03-05/2026 becomes
  // 02-04/2026, while 01-03/2026 stays. At 01/2027 the same step leads to 12/2026, so
  // 02/2026-01/2027 becomes 01-12/2026, which lies in one year.
  const AveragePeriodCheckCase cases[] = {
      {.name = "computed month, twelve months across the year",
       .company = kComputed, .from = P(6, 2025), .to = P(5, 2026),
       .from_after = P(6, 2025), .to_after = P(5, 2026),
       .previous_run = MonthRun{P(6, 2025), P(12, 2025)}, .processed_run = MonthRun{P(1, 2026), P(5, 2026)}},
      // Fifteen months do not fit the span's twelve places: told and refused.
      {.name = "computed month, fifteen months",
       .company = kComputed, .from = P(3, 2025), .to = P(5, 2026), .ok = false,
       .from_after = P(3, 2025), .to_after = P(5, 2026),
       .messages = {{"Interní chyba", "Období pro výpočet průměru má 15 měsíců, nejvýše 12"}}},
      {.name = "before computation the range and the current month move back",
       .company = kBefore, .from = P(3, 2026), .to = P(5, 2026), .announce = true,
       .from_after = P(2, 2026), .to_after = P(4, 2026),
       .messages = {{"Před výpočtem", "Aktuální období (i interval Od-Do)" + before_note}},
       .processed_run = MonthRun{P(2, 2026), P(4, 2026)}},
      {.name = "state OUT without P024 counts as before computation",
       .company = {P(5, 2026), true, false, true}, .from = P(1, 2026), .to = P(3, 2026), .announce = true,
       .from_after = P(1, 2026), .to_after = P(3, 2026),
       .messages = {{"Před výpočtem", "Aktuální období " + before_note}},
       .processed_run = MonthRun{P(1, 2026), P(3, 2026)}},
      {.name = "a range within the previous year",
       .company = kComputed, .from = P(2, 2025), .to = P(6, 2025),
       .from_after = P(2, 2025), .to_after = P(6, 2025),
       .previous_run = MonthRun{P(2, 2025), P(6, 2025)}},
      {.name = "from before the limit", .company = kComputed, .from = P(11, 2024), .to = P(5, 2026),
       .ok = false, .code = "11", .from_after = P(11, 2024), .to_after = P(5, 2026),
       .messages = {{"Období-Od nižší než mez", "Období-Od je nižší nežli mez 01/2025"}}},
      {.name = "from before the limit, adjusted", .company = kComputed, .from = P(11, 2024), .to = P(6, 2025),
       .adjust = true, .from_after = P(1, 2025), .to_after = P(6, 2025),
       .messages = {{"Období-Od nižší než mez", "Období-Od je nižší nežli mez 01/2025, nastavujeme na ni"}},
       .dialog_asked = true, .dialog_current = P(5, 2026),
       .previous_run = MonthRun{P(1, 2025), P(6, 2025)}},
      {.name = "to after the moved current month", .company = kBefore, .from = P(1, 2026), .to = P(6, 2026),
       .ok = false, .code = "12", .from_after = P(1, 2026), .to_after = P(6, 2026),
       .messages = {{"Období-Do vyšší než mez", "Období-Do je vyšší nežli mez 04/2026"}}},
      {.name = "to after the current month, adjusted", .company = kComputed, .from = P(1, 2026), .to = P(7, 2026),
       .adjust = true, .from_after = P(1, 2026), .to_after = P(5, 2026),
       .messages = {{"Období-Do vyšší než mez", "Období-Do je vyšší nežli mez 05/2026"}},
       .dialog_asked = true, .dialog_current = P(5, 2026),
       .processed_run = MonthRun{P(1, 2026), P(5, 2026)}},
      {.name = "range dialog left", .company = kComputed, .from = P(1, 2026), .to = P(5, 2026), .adjust = true,
       .dialog_answer = -1, .ok = false, .from_after = P(1, 2026), .to_after = P(5, 2026),
       .dialog_asked = true, .dialog_current = P(5, 2026)},
      {.name = "no previous year's wage lists: to outside the year",
       .company = {P(5, 2026), true, true, false}, .from = P(1, 2025), .to = P(6, 2025),
       .ok = false, .code = "1", .from_after = P(1, 2025), .to_after = P(6, 2025)},
      {.name = "no previous year's wage lists: strict",
       .company = {P(5, 2026), true, true, false}, .from = P(3, 2025), .to = P(4, 2026), .strict = true,
       .ok = false, .code = "2", .from_after = P(3, 2025), .to_after = P(4, 2026)},
      {.name = "no previous year's wage lists: from moves into the year",
       .company = {P(5, 2026), true, true, false}, .from = P(3, 2025), .to = P(4, 2026),
       .from_after = P(1, 2026), .to_after = P(4, 2026),
       .processed_run = MonthRun{P(1, 2026), P(4, 2026)}},
      {.name = "current period above 01/2027", .company = {P(2, 2027), false, false, true},
       .from = P(1, 2026), .to = P(2, 2026), .ok = false, .code = "f", .from_after = P(1, 2026), .to_after = P(2, 2026),
       .messages = {{"Interní chyba", "Aktuální období je vyšší nežli 01/2027"}}},
      {.name = "01/2027 after computation", .company = {P(1, 2027), true, false, true},
       .from = P(1, 2026), .to = P(2, 2026), .ok = false, .code = "g", .from_after = P(1, 2026), .to_after = P(2, 2026),
       .messages = {{"Interní chyba", "Aktuální období je 01/2027, ale po výpočtu - OUT"}}},
      {.name = "01/2027 before computation", .company = {P(1, 2027), false, false, true},
       .from = P(2, 2026), .to = P(1, 2027), .from_after = P(1, 2026), .to_after = P(12, 2026),
       .processed_run = MonthRun{P(1, 2026), P(12, 2026)}},
      {.name = "current period below 2026", .company = {P(12, 2025), true, true, true},
       .from = P(1, 2025), .to = P(2, 2025), .ok = false, .code = "h", .from_after = P(1, 2025), .to_after = P(2, 2025),
       .messages = {{"Interní chyba", "Aktuální období je nižší nežli 01/2026"}}},
  };
  for (const AveragePeriodCheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move below, which leaves host empty; the recorded messages are read through
    // this reference.
    platform::RecordingDialogHost& rec = *host;
    platform::ScopedDialogHost scoped(std::move(host));
    TExtObjectListNazMPol items;
    TYPOBDOBI from = c.from, to = c.to;
    // A value no row expects, so a row with an empty code also proves that the call overwrote it.
    std::string code = "x";
    std::unique_ptr<Type_PromProVypPrumerZaObdobi_obj> span;
    bool asked = false;
    TYPOBDOBI asked_current{};
    // Stands in for the range dialog and leaves both range references untouched. A changed range
    // in an adjusted row, such as 11/2024 becoming 01/2025, is thus the work of the check itself.
    PeriodRangeResolver resolve = [&](TYPOBDOBI&, TYPOBDOBI&, TYPOBDOBI current) {
      asked = true;
      asked_current = current;
      return c.dialog_answer;
    };
    EXPECT_EQ(PrepareAverageVariables(&items, c.adjust, c.strict, from, to, c.announce, code, span, c.company, resolve),
              c.ok);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(from, c.from_after);
    EXPECT_EQ(to, c.to_after);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(rec.entries().size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(rec.entries()[i].message.caption, c.messages[i].first);
      EXPECT_EQ(rec.entries()[i].message.text, c.messages[i].second);
      EXPECT_EQ(rec.entries()[i].message.style, platform::MessageStyle::InformForm);
    }
    EXPECT_EQ(asked, c.dialog_asked);
    if (c.dialog_asked) {
      EXPECT_EQ(asked_current, c.dialog_current);
    }
    // A span exists exactly when the call succeeds. A wrong null has to end the test here, since
    // the lines below dereference it.
    ASSERT_EQ(span != nullptr, c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(span->PreviousYearUsed(), c.previous_run.has_value());
    EXPECT_EQ(span->ProcessedYearUsed(), c.processed_run.has_value());
    // An unused year is filled as a run whose start lies one month after its end: 12 - 13 + 1 = 0
    // months here, 0 - 1 + 1 = 0 for the processed year.
    const MonthRun previous = c.previous_run.value_or(MonthRun{P(13, 2025), P(12, 2025)});
    const MonthRun processed = c.processed_run.value_or(MonthRun{P(1, 2026), P(0, 2026)});
    EXPECT_EQ(span->FirstRunStart(), previous.start);
    EXPECT_EQ(span->FirstRunEnd(), previous.end);
    EXPECT_EQ(span->SecondRunStart(), processed.start);
    EXPECT_EQ(span->SecondRunEnd(), processed.end);
  }
}

TEST(PrepareAverageVariables, NoWageItemListIsAnInternalError) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec = *host;
  platform::ScopedDialogHost scoped(std::move(host));
  TYPOBDOBI from = P(1, 2026), to = P(3, 2026);
  std::string code;
  std::unique_ptr<Type_PromProVypPrumerZaObdobi_obj> span;
  // The range and the company would pass on their own, so the null list is what causes the
  // refusal.
  EXPECT_FALSE(PrepareAverageVariables(nullptr, false, false, from, to, false, code, span, kComputed, {}));
  EXPECT_EQ(code, "e");
  EXPECT_EQ(span, nullptr);
  ASSERT_EQ(rec.entries().size(), 1u);
  EXPECT_EQ(rec.entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(rec.entries()[0].message.text,
            "Nelze použít naplnění proměnných pro výpočet průměru - kontaktujte naši firmu\r"
            "Type_PromProVypPrumerZaObdobi_obj.SetProm: EOLNazMPol je NIL");
}

}  // namespace
