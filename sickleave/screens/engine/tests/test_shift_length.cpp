/*
 * Checks the dates that decide whether a shift length can be determined, and then the length
 * itself. The fixture installs a recording dialog host, so each test can compare the returned code
 * with the message the user would have seen, or with silence. Recorded messages pile up within a
 * test, hence the clear() calls before a new expectation about them. The first tests go through
 * the date checks alone; the later ones call FindShiftLengthOfDay, which runs the same date check
 * before it asks its sources.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "sickleave/screens/engine/ShiftLength.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::sickleave::screens {
namespace {

class SickLeaveShiftLength : public ::testing::Test {
 protected:
  SickLeaveShiftLength() {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, because the scoped host owns the object
    // afterwards. host_ may be used only while scoped_ lives.
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  // The arguments change meaning with `attachment`: true checks the last day worked against the
  // start of the employment, false checks the return to work against its end. The details of the
  // check land in dates_, which the tests read afterwards.
  std::uint8_t Check(bool attachment, core::TYPDATUM employment, core::TYPDATUM sick, core::TYPDATUM work,
                     double hours = 0, bool older = false) {
    return CheckDatesForShiftLength(attachment, employment, sick, work, hours, dates_, nullptr, older);
  }
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  TShiftDateCheck dates_;
};

TEST_F(SickLeaveShiftLength, VersionBoundaryOnBothSides) {
  const core::TYPDATUM entry{1, 1, 2020};
  // 31.12.2025 is the first sick-leave day accepted for an attachment; one day less is refused
  // with a message.
  EXPECT_EQ(Check(true, entry, {31, 12, 2025}, {30, 12, 2025}), kShiftAccepted);
  EXPECT_TRUE(host_->entries().empty());
  EXPECT_EQ(Check(true, entry, {30, 12, 2025}, {29, 12, 2025}), kShiftBeforeVersion);
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(host_->entries()[0].message.text,
            "Datum Neschopen Od je nižší než 31.12.2025 tzn. Příloha by se měla nejspíše tvořit v předešlé verzi "
            "mezd");
  host_->clear();
  // For an ending the limit is one day later, 1.1.2026, so the 31.12.2025 accepted above for an
  // attachment is refused here.
  EXPECT_EQ(Check(false, {}, {31, 12, 2025}, {1, 1, 2026}), kShiftBeforeVersion);
  EXPECT_TRUE(host_->saw("Datum Neschopen Do je nižší než 01.01.2026 tzn. Ukončení by se mělo"));
  EXPECT_EQ(dates_.limit, (core::TYPDATUM{1, 1, 2026}));
  host_->clear();
  EXPECT_EQ(Check(false, {}, {1, 1, 2026}, {2, 1, 2026}), kShiftAccepted);
  // For an ending, the reference period is the month of the sick-leave date itself.
  EXPECT_EQ(dates_.reference_period, (core::TYPOBDOBI{1, 2026}));
}

// The start of an attachment around the version boundary: the day before
// it belongs to the previous version, the boundary day itself only when
// the employee worked a part of it.
TEST_F(SickLeaveShiftLength, AttachmentStartAroundTheBoundaryDay) {
  struct Case {
    core::TYPDATUM start, last_worked;
    double hours;
    std::uint8_t code;
    const char* message;  // a part of the one message shown; none: silent
  };
  // The rows differ by one fact at a time. On 31.12.2025 the last day worked must be that same day
  // and the hours must not be zero; from 1.1.2026 neither is asked for, so zero hours pass
  // silently.
  const Case cases[] = {
      {{31, 12, 2025}, {31, 12, 2025}, 4, kShiftAccepted, nullptr},
      {{1, 1, 2026}, {31, 12, 2025}, 0, kShiftAccepted, nullptr},
      {{31, 12, 2025}, {30, 12, 2025}, 8, kShiftBoundaryNotWorked,
       "Datum Neschopen Od je nižší než 1.1.2026\r tzn. Příloha by se měla nejspíše tvořit v předešlé verzi mezd"},
      {{31, 12, 2025}, {31, 12, 2025}, 0, kShiftBoundaryNoHours, "(Naposled odpracoval 0 hod.)"},
  };
  for (const Case& c : cases) {
    // The day numbers alone would read 31/31 for two of the rows; the hours tell them apart.
    SCOPED_TRACE(std::to_string(c.start.DEN) + "/" + std::to_string(c.last_worked.DEN) + " " +
                 std::to_string(c.hours));
    host_->clear();
    EXPECT_EQ(CheckVersionBoundary(c.start, c.last_worked, c.hours), c.code);
    if (c.message == nullptr) {
      EXPECT_TRUE(host_->entries().empty());
    } else {
      ASSERT_EQ(host_->entries().size(), 1u);
      EXPECT_EQ(host_->entries()[0].message.caption, "Chyba");
      EXPECT_TRUE(host_->saw(c.message)) << host_->entries()[0].message.text;
    }
  }
}

TEST_F(SickLeaveShiftLength, EmptyDatesAndEmploymentContradictions) {
  // An empty sick-leave date is silent, except in the older copy.
  EXPECT_EQ(Check(true, {}, {}, {1, 1, 2026}), kShiftBeforeVersion);
  EXPECT_TRUE(host_->entries().empty());
  EXPECT_EQ(Check(true, {}, {}, {1, 1, 2026}, 0, true), kShiftBeforeVersion);
  EXPECT_TRUE(host_->saw("je nižší než 31.12.2025"));
  host_->clear();
  // The empty employment date raises no objection of its own here; the missing work date decides
  // the code.
  EXPECT_EQ(Check(true, {}, {5, 2, 2026}, {}), kShiftNoWorkDate);
  // The last day worked, 9.1., lies one day before the employment began on 10.1.
  EXPECT_EQ(Check(true, {10, 1, 2026}, {5, 2, 2026}, {9, 1, 2026}), kShiftContradictsEmployment);
  EXPECT_TRUE(host_->saw("Datum, kdy zaměstnanec naposled pracoval je nižší, než datum nástupu"));
  EXPECT_EQ(Check(false, {10, 2, 2026}, {5, 2, 2026}, {11, 2, 2026}), kShiftContradictsEmployment);
  EXPECT_TRUE(host_->saw("Datum, kdy zaměstnanec po nemoci začal pracovat je vyšší, než datum skutečného výstupu"));
  // Returning on the very last day of the employment is still allowed; only a later day, such as
  // the 11.2. above, contradicts it.
  EXPECT_EQ(Check(false, {10, 2, 2026}, {5, 2, 2026}, {10, 2, 2026}), kShiftAccepted);
}

TEST_F(SickLeaveShiftLength, WorkDateBeforeTheReferencePeriodWarnsUnlessHoursWereEntered) {
  // For an attachment the reference period starts a year back: sick leave from 5.1.2026 gives
  // 01/2025, and 20.12.2024 falls before it.
  EXPECT_EQ(Check(true, {1, 1, 2020}, {5, 1, 2026}, {20, 12, 2024}), kShiftBeforeReference);
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.caption, "Varování");
  EXPECT_EQ(host_->entries()[0].message.text,
            "Zaměstnanec naposled pracoval dříve než: 01/2025\rtzn. nelze určit Délku naposled odpracované "
            "směny\rZadejte si prosím sami");
  EXPECT_TRUE(IsShiftWarning(kShiftBeforeReference));
  // Entered hours make the lookup unnecessary, so the same dates pass without the warning.
  EXPECT_EQ(Check(true, {1, 1, 2020}, {5, 1, 2026}, {20, 12, 2024}, 8), kShiftAccepted);
  // A day inside the first reference month is accepted.
  EXPECT_EQ(Check(true, {1, 1, 2020}, {5, 1, 2026}, {20, 1, 2025}), kShiftAccepted);
}

TEST_F(SickLeaveShiftLength, ShiftLengthBySourceAndPeriod) {
  TShiftSources s;
  s.entry_date = {1, 1, 2020};
  s.current_period = {3, 2026};
  s.daily_work_hours = 7.5;
  int schedule_asked = 0;
  // The schedule knows only the 13th, with 6 hours, and counts its calls so that the test can
  // prove when it was not asked.
  s.schedule_hours = [&](core::TYPDATUM d) -> std::optional<double> {
    ++schedule_asked;
    return d.DEN == 13 ? std::optional<double>(6) : std::nullopt;
  };
  // The archive knows only February, which makes January the month without an archive.
  s.archived_shift_length = [](core::TYPDATUM d) -> std::optional<double> {
    return d.MES == 2 ? std::optional<double>(8) : std::nullopt;
  };
  // Starts at a value no source returns, so the 0 expected for the Saturday must really have been
  // written.
  double length = 99;
  // 14.3.2026 is a Saturday, 13.3.2026 a Friday.
  EXPECT_EQ(FindShiftLengthOfDay(true, s, {16, 3, 2026}, {14, 3, 2026}, false, 0, length), kShiftAccepted);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(FindShiftLengthOfDay(true, s, {16, 3, 2026}, {13, 3, 2026}, false, 0, length), kShiftAccepted);
  // Without a schedule a working day gets the daily hours, 7.5, where the Saturday got 0.
  EXPECT_EQ(length, 7.5);
  EXPECT_EQ(FindShiftLengthOfDay(true, s, {16, 3, 2026}, {13, 3, 2026}, true, 0, length), kShiftAccepted);
  EXPECT_EQ(length, 6);
  // Three lookups have run but only the last one wanted the schedule, so the first two must not
  // have touched it.
  EXPECT_EQ(schedule_asked, 1);
  EXPECT_TRUE(host_->entries().empty());
  // No schedule linked: not found.
  EXPECT_EQ(FindShiftLengthOfDay(true, s, {16, 3, 2026}, {12, 3, 2026}, true, 0, length), kShiftNotFound);
  EXPECT_EQ(host_->entries().back().message.caption, "Chyba");
  EXPECT_EQ(host_->entries().back().message.text,
            "Nelze zjistit Délku směny v den, kdy zaměstnanec naposled pracoval.\rZadejte si prosím sami");
  host_->clear();
  // A later period.
  EXPECT_EQ(FindShiftLengthOfDay(false, s, {1, 3, 2026}, {2, 4, 2026}, true, 0, length), kShiftLaterPeriod);
  // -1 marks a length that was not determined, as distinct from 0, which is a valid answer for a
  // day off.
  EXPECT_EQ(length, -1);
  EXPECT_TRUE(host_->saw("kdy zaměstnanec začal pracovat.\rJde o následující období zpracování"));
  EXPECT_EQ(host_->entries().size(), 1u) << "a warning is not followed by the not-found error";
  host_->clear();
  // Earlier months from the archive, or their warning.
  EXPECT_EQ(FindShiftLengthOfDay(true, s, {16, 3, 2026}, {27, 2, 2026}, true, 0, length), kShiftAccepted);
  EXPECT_EQ(length, 8);
  EXPECT_EQ(FindShiftLengthOfDay(true, s, {16, 3, 2026}, {27, 1, 2026}, true, 0, length), kShiftNoArchivedMonth);
  EXPECT_EQ(host_->entries().back().message.caption, "Varování");
  // The date check comes first and its code is returned as it is.
  EXPECT_EQ(FindShiftLengthOfDay(true, s, {30, 12, 2025}, {27, 1, 2026}, true, 0, length), kShiftBeforeVersion);
}

// An exception from a source must still reach the caller, but only after the length has been set
// to -1 and the user told, so that neither an old length nor silence is left behind.
TEST_F(SickLeaveShiftLength, AFailingLookupStillReportsTheShiftNotFound) {
  TShiftSources s;
  s.current_period = {3, 2026};
  s.schedule_hours = [](core::TYPDATUM) -> std::optional<double> { throw std::runtime_error("schedule file"); };
  double length = 0;
  EXPECT_THROW((void)FindShiftLengthOfDay(true, s, {16, 3, 2026}, {13, 3, 2026}, true, 0, length),
               std::runtime_error);
  EXPECT_EQ(length, -1);
  EXPECT_TRUE(host_->saw("Nelze zjistit Délku směny"));
}

}  // namespace
}  // namespace pel::sickleave::screens
