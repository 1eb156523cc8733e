// The rules an attachment to a benefit claim is created by: the start's
// month against the processing period, the last day worked, the child
// under four, the unpaid leave of the assessment rows and the thirty days.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/protocol/ExtInfotext.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/bytes/le_bytes.h"
#include "records/layouts/dpn25attachment.h"
#include "sickleave/records/Dpn25Stream.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/screens/engine/AttachmentCreation.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/KmenLayout.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/main/test_dirs.h"

namespace pel::sickleave::screens {
namespace {

using core::PackDate;

core::TYPOBDOBI M(int month, int year) { return core::MakePeriod(month, year); }

// Takes only the warnings and ends each with a bar. Lines of other kinds are left out, which is
// why the tests check Count() separately.
std::string Warnings(const core::TExtInfotext& lines) {
  std::string out;
  for (const auto& l : lines.Lines())
    if (l.Kind == core::kLineWarning) out += l.Text + "|";
  return out;
}

class SickLeaveAttachmentRules : public ::testing::Test {
 protected:
  // Declared before dialogs_, which fetches the installed host and casts it to the recording type.
  platform::ScopedDialogHost guard_{std::make_unique<platform::RecordingDialogHost>()};
  platform::RecordingDialogHost* dialogs_ = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
};

// Months back are counted from 03/2026: January 2026 gives 2, January 2020 gives 6 * 12 + 2 = 74.
// A start in the next month passes only when the wages are computed and still counts as 0 back;
// two months ahead fails either way. 31 December 2019 is one day before the earliest month taken.
TEST_F(SickLeaveAttachmentRules, TheStartMonthAgainstTheProcessingPeriod) {
  struct Row {
    core::TYPDATUM start;
    bool computed;
    bool ok;
    int months_back;
    const char* message;
  };
  const Row rows[] = {
      {PackDate(15, 3, 2026), false, true, 0, nullptr},
      {PackDate(10, 1, 2026), false, true, 2, nullptr},
      {PackDate(1, 1, 2020), false, true, 74, nullptr},
      {PackDate(1, 4, 2026), true, true, 0, nullptr},
      {PackDate(1, 4, 2026), false, false, 0, "musí být MZDY ve stavu po výpočtu\rNEBO pokud jste v režimu Změna"},
      {PackDate(1, 5, 2026), true, false, 0, "Začátek nemoci je novější o více jak jeden měsíc, musíte zahájit"},
      {PackDate(31, 12, 2019), false, false, 0, "Nemoc začíná dříve nežli v 01/2020"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::DateToDotText(row.start));
    dialogs_->clear();
    // Preset to -1 so that the expected 0 of a refusal shows the function really wrote it.
    int back = -1;
    EXPECT_EQ(CheckStartMonthAgainstPeriod(row.start, M(3, 2026), row.computed, back), row.ok);
    EXPECT_EQ(back, row.months_back);
    if (row.message != nullptr) {
      EXPECT_TRUE(dialogs_->saw(row.message)) << dialogs_->texts();
      // One message and no more; the check also guards the index on the next line.
      ASSERT_EQ(dialogs_->entries().size(), 1u);
      EXPECT_EQ(dialogs_->entries()[0].message.caption, "Nelze vytvořit");
    } else {
      EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();
    }
  }
}

// The processing month 03/2026: windows slide back a month at a time to
// the one that ends in 11/2021.
TEST_F(SickLeaveAttachmentRules, TheWindowsOfACareWithClosedSchools) {
  // Each step down the offered list moves the start and the window back by one month. For 31
  // January 2026 the second item gives 31 December 2025, 3 months before March: 2 for the start
  // itself and 1 for the step. The day is cut to the new month's length, so 31 March becomes 28
  // February.
  struct Row {
    core::TYPDATUM start;
    int chosen;
    int result;
    int months_back;
    core::TYPDATUM moved;
    const char* first_window;
    int preselect;
  };
  const Row rows[] = {
      {PackDate(10, 3, 2026), 0, 0, 0, PackDate(10, 3, 2026), "03/2025 - 02/2026", 0},
      {PackDate(10, 3, 2026), 2, 0, 2, PackDate(10, 1, 2026), "03/2025 - 02/2026", 0},
      {PackDate(31, 1, 2026), 1, 0, 3, PackDate(31, 12, 2025), "01/2025 - 12/2025", 0},
      {PackDate(31, 3, 2026), 1, 0, 1, PackDate(28, 2, 2026), "03/2025 - 02/2026", 0},
      // A start in the month after: the first two windows both keep the
      // processing month's data.
      {PackDate(15, 4, 2026), 0, 1, 0, PackDate(15, 4, 2026), "04/2025 - 03/2026", 1},
      {PackDate(15, 4, 2026), 1, 1, 0, PackDate(15, 3, 2026), "04/2025 - 03/2026", 1},
      {PackDate(15, 4, 2026), 2, 1, 1, PackDate(15, 2, 2026), "04/2025 - 03/2026", 1},
      {PackDate(15, 4, 2026), -1, 103, 0, PackDate(15, 4, 2026), "04/2025 - 03/2026", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::DateToDotText(row.start) + " chosen " + std::to_string(row.chosen));
    std::vector<std::string> offered;
    int preselect = -1;
    // Start and months back are changed through references, so each row works on its own copies.
    core::TYPDATUM start = row.start;
    int back = 0;
    const int result = OfferOcrClosedSchoolsPeriods(
        start, back, M(3, 2026),
        [&](const std::string& caption, const std::string& prompt, const std::vector<std::string>& items, int pre) {
          EXPECT_EQ(caption, "Případná změna Rozhodného období");
          EXPECT_EQ(prompt, "Kvůli OČR (uzavření škol) můžete potřebovat změnit Rozhodné období");
          offered = items;
          preselect = pre;
          // Stands for the user's choice as an index into the list; -1 is a cancelled dialogue,
          // which gives 103 and leaves the start as it was.
          return row.chosen;
        });
    // A start in the month after the processing one returns 1 instead of 0 and preselects the
    // second window. Choosing that one moves the start to March with 0 months back; only the third
    // gives 1.
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(back, row.months_back);
    EXPECT_EQ(start, row.moved);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), row.first_window);
    // The last window is the same for all rows, so the list grows longer the later the start is.
    // It ends in 11/2021, the month before the earliest start taken, 12/2021.
    EXPECT_EQ(offered.back(), "12/2020 - 11/2021");
    EXPECT_EQ(preselect, row.preselect);
  }
  // Out of reach: nothing offered.
  for (const auto& [start, result, message] :
       {std::tuple{PackDate(30, 11, 2021), 101, "nemůže být nižší než: 12/2021"},
        std::tuple{PackDate(1, 5, 2026), 102, "Začátek nemoci je novější o více jak jeden měsíc\rmusíte zahájit"}}) {
    dialogs_->clear();
    // The loop variable is const and the function writes to its argument, hence the copy.
    core::TYPDATUM s = start;
    int back = 0;
    // Set only by the callback, so it shows that both refusals come before the list is offered.
    bool asked = false;
    EXPECT_EQ(OfferOcrClosedSchoolsPeriods(s, back, M(3, 2026),
                                           [&](const std::string&, const std::string&, const std::vector<std::string>&,
                                               int) { return asked = true, 0; }),
              result);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(dialogs_->saw(message)) << dialogs_->texts();
  }
}

TEST_F(SickLeaveAttachmentRules, TheLastDayWorkedCountsOnlyOnTheStartDay) {
  // The last day counts only when it equals the start. Later than the start it is dropped with a
  // warning; earlier or empty it is dropped silently.
  struct Row {
    core::TYPDATUM last;
    double hours;
    bool worked;
    double taken;
    const char* warning;
  };
  const core::TYPDATUM start = PackDate(10, 3, 2026);
  const Row rows[] = {
      {PackDate(10, 3, 2026), 4.5, true, 4.5, nullptr},
      {PackDate(10, 3, 2026), 0, true, 0, "Nemáte zadán Počet odpracovaných hodin"},
      {PackDate(12, 3, 2026), 6, false, 0,
       "Máte zadáno Datum, kdy naposled pracoval než vznikla DPN [12.03.2026]. Toto datum je ale vyšší nežli "
       "Datum vzniku DPN. [10.03.2026]. Údaj nepoužijeme."},
      {PackDate(9, 3, 2026), 8, false, 0, nullptr},
      {core::TYPDATUM{}, 8, false, 0, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::DateToDotText(row.last) + " " + std::to_string(row.hours));
    core::TExtInfotext lines;
    const TLastDayWorked got = LastDayWorkedRule(row.last, row.hours, start, "101 NOVÁK JAN", lines);
    // With 0 hours on the start day `worked` stays true and only a warning is added, so a caller
    // cannot take the flag as proof that there are hours.
    EXPECT_EQ(got.worked, row.worked);
    EXPECT_DOUBLE_EQ(got.hours, row.taken);
    if (row.warning == nullptr) {
      EXPECT_EQ(lines.Count(), 0);
    } else {
      EXPECT_NE(Warnings(lines).find(std::string("Zaměstnanec: 101 NOVÁK JAN") ), std::string::npos);
      EXPECT_NE(Warnings(lines).find(row.warning), std::string::npos) << Warnings(lines);
      // A warning comes as two lines, a separator and the text, which carries the employee passed
      // in.
      ASSERT_EQ(lines.Count(), 2);
      EXPECT_EQ(lines.Lines()[0].Text, "----------");
    }
  }
}

// The month of the event is 03/2026 (row 12 holds 02/2026): the child
// turns four in that month when born in 03/2022.
TEST_F(SickLeaveAttachmentRules, TheChildUnderFourByTheMonthOfTheEvent) {
  // The rows run through the child's age. Four reached two months before the event gives code -1,
  // one month before gives 0, in the month itself or the month after 1, and later 2. A missing
  // birth date gives 3, and kind 0 skips the rule with code 0. `starts` is true only when the
  // leave begins before the fourth birthday: for a child born on 20 March 2022 a start on 10 March
  // 2026 counts, one on 20 March does not.
  struct Row {
    int kind;
    core::TYPDATUM birth;
    core::TYPDATUM start;
    int delta;
    int code;
    bool starts;
    bool birth_kept;
    const char* warning;
    const char* message;
  };
  const Row rows[] = {
      {0, PackDate(10, 1, 2022), PackDate(10, 3, 2026), 0, 0, false, true, nullptr, nullptr},
      {3, core::TYPDATUM{}, PackDate(10, 3, 2026), 0, 3, false, true, nullptr, nullptr},
      {3, PackDate(10, 1, 2022), PackDate(10, 3, 2026), 0, -1, false, false, "Údaj nepoužijeme [10.01.2022]", nullptr},
      {3, PackDate(10, 2, 2022), PackDate(10, 3, 2026), 0, 0, false, true, "o měsíc zpět. Dítě narozeno [10.02.2022]",
       nullptr},
      {3, PackDate(20, 3, 2022), PackDate(10, 3, 2026), 0, 1, true, true, "právě 4 roky",
       "NASTUPUJE do čtyř let věku"},
      {3, PackDate(20, 3, 2022), PackDate(20, 3, 2026), 0, 1, false, true, "právě 4 roky", "NENASTUPUJE"},
      // A start a month on (delta 1) compares with the month after: the child
      // is older by then.
      {3, PackDate(20, 3, 2022), PackDate(20, 3, 2026), 1, 1, false, true, "právě 4 roky", nullptr},
      {3, PackDate(5, 4, 2022), PackDate(10, 3, 2026), 0, 1, true, true, "o měsíc dál", nullptr},
      {3, PackDate(1, 6, 2023), PackDate(10, 3, 2026), 0, 2, true, true, nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(core::DateToDotText(row.birth) + " kind " + std::to_string(row.kind));
    dialogs_->clear();
    core::TExtInfotext lines;
    const TChildUnderFour got =
        ChildUnderFourRule(row.kind, row.birth, M(2, 2026), M(3, 2026), row.delta, row.start, "7 A B", lines);
    EXPECT_EQ(got.code, row.code);
    EXPECT_EQ(got.starts_within_four, row.starts);
    // Only the row with code -1 loses its date; in the others the birth date comes back as given.
    EXPECT_EQ(got.birth == row.birth, row.birth_kept);
    // The pointers mark what is expected: null means that no protocol line, or no dialogue, may
    // appear at all.
    if (row.warning != nullptr) EXPECT_NE(Warnings(lines).find(row.warning), std::string::npos) << Warnings(lines);
    else EXPECT_EQ(lines.Count(), 0);
    if (row.message != nullptr) EXPECT_TRUE(dialogs_->saw(row.message)) << dialogs_->texts();
    else EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();
  }
  // A leap-day child turns four on 28 February.
  dialogs_->clear();
  core::TExtInfotext lines;
  // The start falls on the birthday itself, 28 February, and so is no longer within the four
  // years, although 2024 does have a 29th.
  const TChildUnderFour leap =
      ChildUnderFourRule(3, PackDate(29, 2, 2020), M(1, 2024), M(2, 2024), 0, PackDate(28, 2, 2024), "7", lines);
  EXPECT_FALSE(leap.starts_within_four);
  EXPECT_TRUE(dialogs_->saw("Datum 4. narozenin dítěte: 28.02.2024. Datum Neschopen Od: 28.02.2024")) << dialogs_->texts();
  // Row 12 empty: the processing month is the month of the event.
  const TChildUnderFour empty_row =
      ChildUnderFourRule(3, PackDate(5, 3, 2022), core::TYPOBDOBI{}, M(3, 2026), 0, PackDate(1, 3, 2026), "7", lines);
  // Born in 03/2022, the child turns four in 03/2026. Code 1 therefore shows that the processing
  // month took the place of the empty row.
  EXPECT_EQ(empty_row.code, 1);
}

TEST_F(SickLeaveAttachmentRules, TheUnpaidLeaveOfEachRowFromTheRightYearsWageList) {
  // Keyed by whether last year's list is meant and by the month number. A pair that is missing
  // stands for a month without data.
  std::map<std::pair<bool, int>, int> counters = {
      {{true, 4}, 2}, {{true, 7}, 3}, {{false, 1}, 5}, {{false, 3}, 1}, {{true, 5}, 0}};
  std::vector<std::pair<bool, core::TYPOBDOBI>> asked;
  // Holds `counters` and `asked` by reference, so the later parts can refill them and go on using
  // the same lookup. It also records each question, which shows the months that were never asked.
  const TUnpaidDaysLookup lookup = [&](bool last_year, core::TYPOBDOBI month) -> std::optional<int> {
    asked.emplace_back(last_year, month);
    const auto found = counters.find({last_year, month.MES});
    if (found == counters.end()) return std::nullopt;
    return found->second;
  };
  // Rows 0 to 13: 03/2025 .. 04/2026; the processing month 04/2026.
  std::array<core::TYPOBDOBI, 14> rows{};
  // Row r is r months after 03/2025, so 04/2025 is row 1, 01/2026 is row 10 and 04/2026 is row 13.
  for (int r = 0; r < 14; ++r) rows[static_cast<std::size_t>(r)] = core::AddPeriods(r, M(3, 2025));
  const TUnpaidLeave got = UnpaidLeaveRule(rows, M(4, 2026), lookup);
  EXPECT_EQ(got.days[1], 2);   // 04/2025, last year's
  EXPECT_EQ(got.days[4], 3);   // 07/2025
  EXPECT_EQ(got.days[10], 5);  // 01/2026, this year's
  EXPECT_EQ(got.days[12], 1);  // 03/2026
  // There is no counter for 04/2026; a lookup without an answer counts as 0 days.
  EXPECT_EQ(got.days[13], 0);
  EXPECT_EQ(got.text, "Neplacené dny volna: [04/2025 - 2d, 07/2025 - 3d, 01/2026 - 5d, 03/2026 - 1d]");
  // Each row is asked once, the rows of 2025 in last year's list and those of 2026 in this year's.
  EXPECT_EQ(asked.size(), 14u);
  EXPECT_TRUE(asked.front().first);
  EXPECT_FALSE(asked.back().first);

  // Rows of 2024 are not asked; rows 0 and 13 count but are not named.
  asked.clear();
  for (int r = 0; r < 14; ++r) rows[static_cast<std::size_t>(r)] = core::AddPeriods(r, M(12, 2024));
  counters = {{{false, 1}, 4}, {{true, 12}, 0}};
  const TUnpaidLeave later = UnpaidLeaveRule(rows, M(1, 2026), lookup);
  EXPECT_EQ(later.days[0], 0);
  // Row 13 is 01/2026 and takes its 4 days, yet the text stays empty, as only the rows between the
  // first and the last are named.
  EXPECT_EQ(later.days[13], 4);
  EXPECT_EQ(later.text, "");
  // Row 0 is 12/2024 and is skipped, which leaves 13 of the 14 rows.
  EXPECT_EQ(asked.size(), 13u);
  // A first named row from this year's list opens with its own words.
  for (int r = 0; r < 14; ++r) rows[static_cast<std::size_t>(r)] = core::AddPeriods(r, M(1, 2026));
  counters = {{{false, 3}, 2}};
  EXPECT_EQ(UnpaidLeaveRule(rows, M(2, 2027), lookup).text, "Zaměstnanec má v období - neplacené dny volna: [03/2026 - 2d]");

  // January 2027: rows of 2026 from last year's list, others none.
  asked.clear();
  for (int r = 0; r < 14; ++r) rows[static_cast<std::size_t>(r)] = core::AddPeriods(r, M(12, 2025));
  // The entry for January in this year's list is there to be passed over: row 13 is 01/2027 and
  // must stay 0 although a value of 1 could be found.
  counters = {{{true, 6}, 7}, {{false, 1}, 1}};
  const TUnpaidLeave january = UnpaidLeaveRule(rows, M(1, 2027), lookup);
  EXPECT_EQ(january.days[6], 7);
  EXPECT_EQ(january.days[13], 0);
  EXPECT_EQ(january.text, "Neplacené dny volna: [06/2026 - 7d]");
  // Not one question may go to this year's list while January is being processed.
  for (const auto& [last_year, month] : asked) EXPECT_TRUE(last_year) << core::PeriodToSlashText(month);
}

// The return value says whether the rows fit the period, not_enough whether the days fall short.
// The steps below keep changing the same input, so each builds on the values left by those before
// it.
TEST_F(SickLeaveAttachmentRules, ThirtyCountedDaysOfTheWindowChosenByTheShift) {
  // The processing month 03/2026; rows 1..12 are 03/2025 .. 02/2026.
  TCountedDaysInput in;
  for (int r = 0; r < 14; ++r) in.months[static_cast<std::size_t>(r)] = core::AddPeriods(r, M(2, 2025));
  in.current = M(3, 2026);
  in.employment_start = M(1, 2010);
  in.processing_year = 2026;
  bool not_enough = true;
  in.days.fill(0);
  // 29 days in row 12 are one too few; the single day added to row 1 makes 30, which is already
  // enough.
  in.days[12] = 29;
  ASSERT_TRUE(CheckThirtyCountedDays(in, 0, not_enough));
  EXPECT_TRUE(not_enough);
  in.days[1] = 1;
  ASSERT_TRUE(CheckThirtyCountedDays(in, 0, not_enough));
  EXPECT_FALSE(not_enough);
  // Row 1 is not in the window of a start in the next month, the month in
  // progress is.
  in.computed = true;
  in.current_month_days = 0;
  // A shift of 1 moves the window to 04/2025 - 03/2026. The day of row 1 drops out and 29 remain
  // until the 31 days of the current month are added.
  ASSERT_TRUE(CheckThirtyCountedDays(in, 1, not_enough));
  EXPECT_TRUE(not_enough);
  in.current_month_days = 31;
  ASSERT_TRUE(CheckThirtyCountedDays(in, 1, not_enough));
  EXPECT_FALSE(not_enough);
  // An entry in 02/2026 stops the count there, inside the processing year:
  // too few days are not reported.
  in.employment_start = M(2, 2026);
  // Only 10 days are left in the window, well under thirty, so the false below comes from the
  // entry date and not from the count.
  in.days[12] = 10;
  ASSERT_TRUE(CheckThirtyCountedDays(in, 0, not_enough));
  EXPECT_FALSE(not_enough);
  // Row 12 must be the month before the period.
  in.months[12] = M(1, 2026);
  // Rows that do not end in the month before the period are refused outright with a message;
  // not_enough means nothing then.
  EXPECT_FALSE(CheckThirtyCountedDays(in, 0, not_enough));
  EXPECT_TRUE(dialogs_->saw("má být v předposledním řádku Období: 02/2026.\rReálně tam však je Období: 01/2026"))
      << dialogs_->texts();
}

// The employee's contacts of the current state, each replaced by the
// personal data's only when the state has none, cut to the form's widths.
TEST_F(SickLeaveAttachmentRules, TheContactsFallBackToThePersonalDataOneByOne) {
  // Telephone and e-mail are replaced independently, so one may come from the state and the other
  // from the personal data. An e-mail of blanks counts as missing.
  struct Row {
    const char* state_telephone;
    const char* state_email;
    const char* personal_telephone;
    const char* personal_email;
    const char* telephone;
    const char* email;
  };
  // Must outlive the rows, which keep only a pointer to its characters.
  const std::string long_email = std::string(45, 'a') + "@firma.cz";  // 54 characters
  const Row rows[] = {
      {"777 111 222", "jan@firma.cz", "603 000 000", "osobni@seznam.cz", "777 111 222", "jan@firma.cz"},
      {"", "jan@firma.cz", "603 000 000", "osobni@seznam.cz", "603 000 000", "jan@firma.cz"},
      {"777 111 222", "  ", "603 000 000", "osobni@seznam.cz", "777 111 222", "osobni@seznam.cz"},
      {"", "", "", "", "", ""},
      {"", "", "+420 603 000 000 linka 12", long_email.c_str(), "+420 603 000 000 lin", nullptr},
      {"", "", "ščřžýáíé ščřžýáíé ščřžýá", "", "ščřžýáíé ščřžýáíé šč", ""},  // characters, not bytes
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.state_telephone) + "|" + r.state_email + "|" + r.personal_telephone);
    const TAttachmentContacts c = AttachmentContacts(r.state_telephone, r.state_email, r.personal_telephone,
                                                     r.personal_email);
    // The limit is 20 characters: "+420 603 000 000 lin" is exactly that long. The accented row
    // takes more than 20 bytes in UTF-8 and must not be cut any shorter.
    EXPECT_EQ(c.telephone, r.telephone);
    // A null expectation stands for the long address cut to its first 50 characters.
    EXPECT_EQ(c.email, r.email != nullptr ? std::string(r.email) : long_email.substr(0, 50));
  }
}

// The first day's shift is looked up in the employee's schedule of the
// processing month, or in an earlier month's data, not only taken from his
// daily hours.
TEST_F(SickLeaveAttachmentRules, TheFirstDayShiftComesFromTheScheduleOrTheEarlierMonth) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // Start day, schedule flag and the two answers decide which source is used. In the processing
  // month the schedule is asked only if the flag is set, otherwise the daily hours apply; for an
  // earlier month that month's data are asked whatever the flag says.
  struct Row {
    const char* name;
    bool by_schedule;
    core::TYPDATUM start;
    std::optional<double> schedule, earlier;  // what the look-ups answer
    std::uint8_t result;
    double length;
    int months_back;
    const char* asked;  // "s" the schedule, "e" the earlier month, "" none
  };
  // The values differ so that the source can be told from the result: 6.5 is the schedule, 6 the
  // daily hours, 5 the earlier month. In the last row the schedule would answer 8 but must not be
  // asked. An unreadable schedule gives length 0 with result 0, while an unreadable earlier month
  // has a result code of its own.
  const Row rows[] = {
      {"schedule of the month", true, {10, 3, 2026}, 6.5, {}, 0, 6.5, 0, "s"},
      {"daily hours", false, {10, 3, 2026}, 6.5, {}, 0, 6, 0, ""},
      {"schedule unreadable", true, {10, 3, 2026}, {}, {}, 0, 0, 0, "s"},
      {"an earlier month", true, {15, 1, 2026}, {}, 6, 0, 6, 2, "e"},
      {"an earlier month by daily hours", false, {15, 1, 2026}, {}, 5, 0, 5, 2, "e"},
      {"an earlier month unreadable", false, {15, 1, 2026}, 8, {}, kFirstDayEarlierShiftUnknown, 0, 2, "e"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    master::Type_Kmen_obj k;
    k.m().set_i32(master::kmen::ID_ZAM, 11);
    // Turns up again as by_schedule of the input, and the 6 set in the next line as its daily
    // hours.
    ASSERT_TRUE(k.SetItemByCode(25, 0, r.by_schedule ? "1" : "0"));
    ASSERT_TRUE(k.SetItemByKey("Y5c", "6"));
    std::string asked;
    core::TYPDATUM asked_day{};
    TAttachmentCreation how;
    how.processing = M(3, 2026);
    how.schedule_hours = [&](core::TYPDATUM day) {
      // Letters are appended, not set, so a second question or one to the wrong source changes the
      // string.
      asked += "s";
      asked_day = day;
      return r.schedule;
    };
    how.earlier_shift_hours = [&](core::TYPDATUM day) {
      asked += "e";
      asked_day = day;
      return r.earlier;
    };
    const TFirstDayInput in = FirstDayShiftInput(&k, r.start, r.start, 4, 0, how);
    EXPECT_EQ(in.by_schedule, r.by_schedule);
    EXPECT_DOUBLE_EQ(in.daily_work_hours, 6);
    // Gets nothing but `in`, so the look-ups set in `how` have to be carried over by
    // FirstDayShiftInput.
    const TFirstDayShift got = DetermineFirstDayShiftLength(in);
    EXPECT_EQ(got.result, r.result) << dialogs_->texts();
    EXPECT_DOUBLE_EQ(got.length, r.length);
    EXPECT_EQ(got.months_back, r.months_back);
    EXPECT_EQ(asked, r.asked);
    // The day is recorded only by a look-up, so the row that asks none has nothing to compare.
    if (!asked.empty()) {
      EXPECT_EQ(asked_day, r.start);
    }
    // Rows with an unreadable source may leave messages, which must not show up in the next row's
    // output.
    dialogs_->clear();
  }
  // Ends what InitDfdFiles set up, once the last employee object is gone.
  records::FreeDfdFiles();
}

// What the creation adds to a 2025 attachment lies in the parts the notice
// file keeps: it comes back from the file as it went in, for every kind.
TEST(SickLeaveCreatedAttachmentFile, TheCreatedFieldsSurviveTheNoticeFile) {
  namespace c = dpn25attachment;
  for (std::uint8_t benefit : {0, 2, 3, 5, 6}) {
    SCOPED_TRACE(static_cast<int>(benefit));
    dpn25::Type_Dpn_obj a;
    a.SetKind(kKindAttachment);
    a.SetBenefitKind(benefit);
    auto& f = a.Fields();
    f.set(c::WORKED, std::uint8_t{1});
    // 750 does not fit in one byte, so a field stored too narrow would come back changed.
    f.set(dpn25::WORKED_HOURS, std::uint16_t{750});
    f.set(c::STARTS_WITHIN_FOUR, std::uint8_t{1});
    f.set(c::LAST_CHILD_BIRTH, PackDate(20, 3, 2022));
    // The accented letters here and in the place are single bytes, not UTF-8 as in the other
    // literals, and must return byte for byte.
    f.set(c::FURTHER_INFORMATION, "Neplacen\xe9 dny volna: [06/2025 - 2d]");
    f.set(c::SIGN_PLACE, "Plze\xf2");
    // One unsigned byte holds the -1 of the child rule as 0xFF.
    f.set(c::CHILD_CODE, std::uint8_t{0xFF});
    // Each row holds its own number, so a row lost or shifted on the way would be noticed. The
    // rows count from 1 here, while the days of UnpaidLeaveRule are indexed from 0.
    for (int r = 1; r <= 14; ++r) f.set(c::UNPAID_DAYS, r, static_cast<std::uint8_t>(r));
    f.set(c::COMBINATION, std::uint8_t{5});
    f.set(c::CREATION_DATE, PackDate(20, 3, 2026));
    f.set(c::ABROAD, std::uint8_t{1});
    f.set(c::MOTHER_CARE, std::uint8_t{1});
    f.set(c::CARE_REASON, std::uint8_t{3});
    std::array<std::uint8_t, dpn25::kFileRecordLength> file{};
    dpn25::ImageToFile(a.RecordBuffer(), file);
    // A fresh object, so what is read below can only have come through the file record and not
    // from the attachment filled above.
    dpn25::Type_Dpn_obj back;
    dpn25::FileToImage(file, back.RecordBuffer());
    const auto& got = back.Fields();
    EXPECT_EQ(got.u8(c::WORKED), 1);
    EXPECT_EQ(got.u16(dpn25::WORKED_HOURS), 750);
    EXPECT_EQ(got.u8(c::STARTS_WITHIN_FOUR), 1);
    EXPECT_EQ(got.u8(c::CHILD_CODE), 0xFF);
    EXPECT_EQ(got.u8(c::COMBINATION), 5);
    EXPECT_EQ(got.u8(c::ABROAD), 1);
    EXPECT_EQ(got.u8(c::MOTHER_CARE), 1);
    EXPECT_EQ(got.u8(c::CARE_REASON), 3);
    for (int r = 1; r <= 14; ++r) EXPECT_EQ(got.u8(c::UNPAID_DAYS, r), r);
    EXPECT_EQ(got.get(c::LAST_CHILD_BIRTH), PackDate(20, 3, 2022));
    EXPECT_EQ(got.get(c::CREATION_DATE), PackDate(20, 3, 2026));
    EXPECT_EQ(got.text(c::FURTHER_INFORMATION), "Neplacen\xe9 dny volna: [06/2025 - 2d]");
    EXPECT_EQ(got.text(c::SIGN_PLACE), "Plze\xf2");
  }
}

}  // namespace
}  // namespace pel::sickleave::screens
