// The decisive-period checks of an attachment: the months of its rows
// against its decisive period, the internal errors of each disagreement,
// and the periods shifted a month back and on that they give, in both
// layouts.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "sickleave/records/AttachmentBuilder.h"
#include "sickleave/records/DecisivePeriod.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::sickleave {
namespace {

using core::PackDate;
using core::TYPDATUM;

const char* const kIndex0 = "Rozhodné období s indexem 0 se nerovná  Období OD - měsíc\r";
const char* const kIndex4 = "Rozhodné období s indexem 4 se nerovná  Období OD - měsíc\r";
const char* const kLastFilled = "Rozhodné období posledního nenulového indexu se nerovná  Období DO\r";
const char* const kRow13 = "Rozhodné období 13  se nerovná  Období DO + měsíc\r";
const char* const kCurrent = "Období DO + měsíc  se nerovná  aktuálnímu období\r";
const char* const kFirstFilled = "Rozhodné období prvního nenulového indexu  se nerovná  Období OD\r";

struct Case {
  const char* name;
  std::uint8_t processed_month;  // of 2026
  std::set<int> empty_rows;      // rows 0..13 hold 04/2025 .. 05/2026 but these
  core::TYPOBDOBI row13;         // when set, row 13's month
  TYPDATUM entry, last_day;      // the employment's start and last day (241, 245)
  TYPDATUM from, to;             // the unshifted decisive period
  std::vector<std::string> messages;
  TYPDATUM before_from, before_to, after_from, after_to;  // the shifts -1 and +1
};

const Case kCases[] = {
    {"whole year", 5, {}, {}, PackDate(1, 2, 2015), {}, PackDate(1, 5, 2025), PackDate(30, 4, 2026), {},
     PackDate(1, 4, 2025), PackDate(31, 3, 2026), PackDate(1, 6, 2025), PackDate(31, 5, 2026)},
    {"entered in August, leaving in May", 5, {0, 1, 2, 3}, {}, PackDate(15, 8, 2025), PackDate(20, 5, 2026),
     PackDate(15, 8, 2025), PackDate(30, 4, 2026), {}, PackDate(15, 8, 2025), PackDate(31, 3, 2026),
     PackDate(15, 8, 2025), PackDate(20, 5, 2026)},
    // Only the month in progress: nothing before it to shift back to.
    {"entered in the processed month", 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, PackDate(10, 5, 2026), {},
     PackDate(10, 5, 2026), PackDate(31, 5, 2026), {}, {}, {}, PackDate(10, 5, 2026), PackDate(31, 5, 2026)},
    {"row 0 a month off the start", 5, {}, {}, PackDate(1, 2, 2015), {}, PackDate(1, 6, 2025), PackDate(30, 4, 2026),
     {kIndex0}, PackDate(1, 5, 2025), PackDate(31, 3, 2026), PackDate(1, 6, 2025), PackDate(31, 5, 2026)},
    {"first row after the entry a month off", 5, {0, 1, 2, 3}, {}, PackDate(15, 7, 2025), {}, PackDate(15, 7, 2025),
     PackDate(30, 4, 2026), {kIndex4, kFirstFilled}, PackDate(15, 7, 2025), PackDate(31, 3, 2026),
     PackDate(15, 7, 2025), PackDate(31, 5, 2026)},
    {"a month missing inside", 5, {7}, {}, PackDate(1, 2, 2015), {}, PackDate(1, 5, 2025), PackDate(30, 4, 2026),
     {kLastFilled, kFirstFilled}, PackDate(1, 4, 2025), PackDate(30, 4, 2026), PackDate(1, 5, 2025),
     PackDate(31, 5, 2026)},
    {"row 13 not the month after", 5, {}, core::MakePeriod(6, 2026), PackDate(1, 2, 2015), {}, PackDate(1, 5, 2025),
     PackDate(30, 4, 2026), {kRow13}, PackDate(1, 4, 2025), PackDate(31, 3, 2026), PackDate(1, 6, 2025),
     PackDate(31, 5, 2026)},
    {"processed a month later", 6, {}, {}, PackDate(1, 2, 2015), {}, PackDate(1, 5, 2025), PackDate(30, 4, 2026),
     {kCurrent}, PackDate(1, 4, 2025), PackDate(31, 3, 2026), PackDate(1, 6, 2025), PackDate(31, 5, 2026)},
};

class DecisivePeriodChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    employee_->m().set_i32(master::kmen::ID_ZAM, 42);
    ASSERT_TRUE(employee_->SetItemByCode(2, 0, "101"));
    ASSERT_TRUE(employee_->SetItemByCode(377, 0, "Dvořák"));
    ASSERT_TRUE(employee_->SetItemByCode(378, 0, "Jiří"));
  }

  template <class Record>
  static Record Attachment(const Case& c) {
    using Att = AttachmentFields<Record>;
    Record a;
    a.SetKind(4);
    for (int r = 0; r < 14; ++r) {
      core::TYPOBDOBI month{};
      if (c.empty_rows.count(r) == 0)
        month = r == 13 && !core::IsEmptyPeriod(c.row13) ? c.row13 : core::MakePeriod((r + 3) % 12 + 1, 2025 + (r + 3) / 12);
      core::PutTypObdobi(a.Fields().writable_bytes(Att::kRowPeriod, r + 1).data(), month);
    }
    a.Fields().set(Att::kEmploymentFrom, c.entry);
    a.Fields().set(Att::kEmploymentLastDay, c.last_day);
    a.Fields().set(Att::kDecisiveFrom, 0, c.from);
    a.Fields().set(Att::kDecisiveTo, 0, c.to);
    return a;
  }

  template <class Record>
  void Run() {
    using Att = AttachmentFields<Record>;
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.name);
      samples::TestCompanyPeriod period{{.year = 2026, .month = c.processed_month}};
      auto installed = period.Install();
      dialogs_->clear();
      Record a = Attachment<Record>(c);
      TakeOverDecisivePeriods(*employee_, a);
      std::vector<std::string> shown;
      for (const auto& e : dialogs_->entries()) {
        EXPECT_EQ(e.message.caption, "Interní chyba");
        const std::string tail = "101 Dvořák Jiří\rKontaktujte prosím co nejdříve naši firmu";
        ASSERT_GE(e.message.text.size(), tail.size());
        EXPECT_EQ(e.message.text.substr(e.message.text.size() - tail.size()), tail);
        shown.push_back(e.message.text.substr(0, e.message.text.size() - tail.size()));
      }
      EXPECT_EQ(shown, c.messages);
      EXPECT_EQ(a.Fields().get(Att::kDecisiveFrom, -1), c.before_from);
      EXPECT_EQ(a.Fields().get(Att::kDecisiveTo, -1), c.before_to);
      EXPECT_EQ(a.Fields().get(Att::kDecisiveFrom, 1), c.after_from);
      EXPECT_EQ(a.Fields().get(Att::kDecisiveTo, 1), c.after_to);
      // The unshifted period is what they were checked against.
      EXPECT_EQ(a.Fields().get(Att::kDecisiveFrom, 0), c.from);
      EXPECT_EQ(a.Fields().get(Att::kDecisiveTo, 0), c.to);
    }
  }

  payrolldata::mso_test::MsoEnv env_;
  platform::ScopedDialogHost dialogs_guard_{std::make_unique<platform::RecordingDialogHost>()};
  platform::RecordingDialogHost* dialogs_ = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  std::unique_ptr<master::Type_Kmen_obj> employee_ = std::make_unique<master::Type_Kmen_obj>();
};

TEST_F(DecisivePeriodChecks, The2025AttachmentsRowsAgainstItsPeriod) { Run<dpn25::Type_Dpn_obj>(); }
TEST_F(DecisivePeriodChecks, TheOlderAttachmentsRowsAgainstItsPeriod) { Run<dpn::Type_Dpn_obj>(); }

}  // namespace
}  // namespace pel::sickleave
