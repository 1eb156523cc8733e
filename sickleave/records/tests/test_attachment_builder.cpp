// The attachment to a benefit claim built from a notice and the employee's
// master records, in both layouts.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "sickleave/records/AttachmentBuilder.h"
#include "sickleave/records/NoticeItems.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/TestCurrentUser.h"

namespace pel::sickleave {
namespace {

namespace kmen = master::kmen;
namespace sr = master::sr_row;
namespace a25 = dpn25attachment;
namespace aold = dpnattachment;
using core::PackDate;

// A stored period field (an element of the rows' array).
template <class Image, class F, class... I>
core::TYPOBDOBI Period(const Image& image, const F& field, I... index) {
  // The indexes go on unchanged, so they count from the field's own first element, which need not
  // be 0: the decisive dates are read below at -1 and 0, the month rows at 1 to 14.
  return core::GetTypObdobi(image.field_bytes(field, index...).data());
}

// Record texts are compared in Windows-1250, where "á" is one byte, while a UTF-8 literal has two
// for it. A literal with accents therefore has to pass through here before it is stored or
// compared; plain ASCII texts are the same in both and go without.
std::string W(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

// Counted days of the reference year, May 2025 to April 2026.
constexpr int kDays[12] = {31, 30, 29, 31, 30, 31, 30, 31, 31, 28, 31, 30};

// One row of the employee's SR array, written in the tests as index, order, kind, payee: {1, 99,
// 5, 4711} is row 1 with order 99 and kind 5, paid to the recipient of code 4711. Order and kind
// are stored in one byte each.
struct DeductionSlot {
  int index, order, kind, payee;
};

// GoogleTest makes a new fixture object for each test, so a changed employee_ or payee never
// reaches the next test. Within one test the changes stay, which is why some loops below make the
// employee again in each round.
class AttachmentBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installed_ = period_.Install();
    // The environment must already hold a payee of code 4711, since the pointer is used at once.
    // Its bank code is the number 800, which the attachments state as the four-character text
    // "0800".
    payrolldata::Type_BankPrij_obj* payee = env_.payees.FindByRecipientCode(4711);
    payee->SetPrefix("19");
    payee->SetAccount("123456789");
    payee->SetBankCode(800);
    payee->SetSpecificSymbol("555");
    employee_ = MakeEmployee();
  }

  // A failed ASSERT leaves only the function it stands in: the items after a refused one are not
  // set, but the calling test runs on. It also needs a function that returns void. The code in the
  // message tells which item was refused.
  static void Set(master::Type_Kmen_obj& k, std::initializer_list<std::pair<int, std::string>> items) {
    for (const auto& [code, text] : items) ASSERT_TRUE(k.SetItemByCode(code, 0, text)) << code;
  }
  static void SetKey(master::Type_Kmen_obj& k, std::initializer_list<std::pair<std::string, std::string>> items) {
    for (const auto& [key, text] : items) ASSERT_TRUE(k.SetItemByKey(key, text)) << key;
  }
  // Writes through the view that m() gives on the record's bytes. Only the three fields of the
  // listed rows change; a row set by an earlier call stays until it is overwritten or the employee
  // is made anew.
  static void Deductions(master::Type_Kmen_obj& k, std::initializer_list<DeductionSlot> slots) {
    master::FieldBytes m = k.m();
    for (const DeductionSlot& s : slots) {
      m.set_u8(master::Member(kmen::SR, s.index, sr::PORADI), static_cast<std::uint8_t>(s.order));
      m.set_u8(master::Member(kmen::SR, s.index, sr::DRUH), static_cast<std::uint8_t>(s.kind));
      m.set_i32(master::Member(kmen::SR, s.index, sr::PENUSTAV), s.payee);
    }
  }

  // Employed since 2015, a reference year from May 2025 to April 2026 of
  // whole months but July (two days that do not count), 1,000 crowns more
  // each month.
  static std::unique_ptr<master::Type_Kmen_obj> MakeEmployee() {
    // Amounts are in hundredths of a crown: month 1 (May 2025) gets 3100000, which is 31,000
    // crowns, and month 12 (April 2026) gets 4200000. Y43e and Y43a lie outside the twelve months
    // and return in the first test as the amounts of rows 1 and 14. Items Y2f and Y2g together
    // make the birth number 8003121234.
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, 42);
    Set(*k, {{377, "Dvořák"}, {378, "Jiří"}, {6, "12.03.1980"}, {41, "01.02.2015"}, {18, "1"}});
    k->m().set_date(kmen::DATUMNARPOSLDITETE, PackDate(15, 7, 2010));
    SetKey(*k, {{"Y2f", "800312"}, {"Y2g", "1234"}, {"Y8abc", "01.02.2015"}, {"Y41c", "5"}, {"Y41d", "2025"}, {"Y41e", "30"}, {"Y43e", "2000000"},
                {"Y41a", "31"}, {"Y43a", "4000000"}});
    for (int i = 1; i <= 12; ++i)
      SetKey(*k, {{"Y41-" + std::to_string(i), std::to_string(kDays[i - 1])},
                  {"Y43-" + std::to_string(i), std::to_string(3000000 + 100000 * i)}});
    return k;
  }
  // The working copy as the attachment screen last saw the employee: the
  // same months with older amounts.
  std::unique_ptr<master::Type_Kmen_obj> StaleCopy() {
    // Copies the employee as it is at the call, so a test must finish changing employee_ first, or
    // the copy lacks the change. Every amount becomes 1, so a month taken from the copy by mistake
    // shows 1 where, for example, 3100000 is expected.
    auto w = master::Type_Kmen_obj::CreateFromRecord(employee_->Image());
    for (int i = 1; i <= 12; ++i) SetKey(*w, {{"Y43-" + std::to_string(i), "1"}});
    SetKey(*w, {{"Y43a", "1"}, {"Y43e", "1"}});
    return w;
  }

  // The person here differs from the employee of the master record, so a test can tell which
  // source a name came from. The birth number fits the birth date: in 1959011234 the month 59 is 9
  // plus the 50 added for women, hence 1 September 2019.
  static dpn25::Type_Dpn_obj Notice25(std::uint8_t benefit) {
    dpn25::Type_Dpn_obj n;
    n.SetInternalId(7);
    n.SetKind(1);
    n.SetBenefitKind(benefit);
    n.SetDecisionNumber("123456789N");
    n.Fields().set(dpn25::ORGANISATION_ID, "12345678");
    n.Fields().set(dpn25::INCAPACITY_FROM, PackDate(10, 5, 2026));
    n.Fields().set(dpn25::TELEPHONE, "777 000 111");
    n.Fields().set(dpn25::EMAIL, "dvorak@example.cz");
    n.Fields().set(dpn25::PERSON_FIRST_NAME, W("Anežka"));
    n.Fields().set(dpn25::PERSON_SURNAME, W("Dvořáková"));
    n.Fields().set(dpn25::PERSON_BIRTH_DATE, PackDate(1, 9, 2019));
    n.Fields().set(dpn25::PERSON_BIRTH_NUMBER, "1959011234");
    return n;
  }
  // The name is the employee's own without accents. An attachment that kept the notice's spelling
  // would therefore fail the comparison with the accented name of the master record.
  static dpn::Type_Dpn_obj NoticeOlder(std::uint8_t benefit) {
    dpn::Type_Dpn_obj n;
    n.SetInternalId(7);
    n.SetKind(1);
    n.SetBenefitKind(benefit);
    n.SetDecisionNumber("987654321");
    n.Fields().set(dpn::ORGANISATION, "87654321");
    n.Fields().set(dpn::INCAPACITY_FROM, PackDate(10, 5, 2026));
    n.SetPerson(W("Jiri"), W("Dvorak"), "8003121234", 0);
    return n;
  }

  // Reads employee_ at the call, so a test that replaced the employee passes the new one. Without
  // a further record the pointer is null, a case the builder has to accept.
  AttachmentSources Sources(master::Type_Kmen_obj& work, const master::Type_Kmen_obj* further = nullptr) {
    return AttachmentSources{*employee_, work, further, &env_.payees, protocol_};
  }

  payrolldata::mso_test::MsoEnv env_;
  // The month after the computation, so that the month in progress counts.
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 5, .state = 'O', .plant = 3}};
  // Declared after period_, so it is destroyed before the period object it came from. Keep that
  // order when adding members.
  std::unique_ptr<base::ScopedCompanyPeriod> installed_;
  // The phone has 19 characters. The 2025 layout gives it back whole, the older one only its first
  // 15.
  testsupport::TestCurrentUser user_{{.First = "Jana", .Last = "Nováková", .Phone = "+420 601 000 111 22",
                                      .Email = "jana@example.cz"}};
  core::TExtInfotext protocol_;
  std::unique_ptr<master::Type_Kmen_obj> employee_;
  // A fixed day keeps the results independent of the clock. It lies ten days after the start of
  // the incapacity in both notices, and in the month expected as the creation period.
  const core::TYPDATUM today_ = PackDate(20, 5, 2026);
};

TEST_F(AttachmentBuilderTest, The2025AttachmentStatesTheCaseTheEmployeeAndTheRefreshedMonths) {
  Deductions(*employee_, {{0, 1, 11, 0}, {1, 99, 5, 4711}});
  // Leaves before today: the day before is stated, and the month in
  // progress counts its days up to it.
  SetKey(*employee_, {{"Y10abc", "16.05.2026"}, {"Y41a", "15"}});
  auto work = StaleCopy();
  dpn25::Type_Dpn_obj t;
  t.SetRemark("left from an earlier use");
  // The three plain arguments come back as fields: true as MARK 1, the shift 0 as SHIFT 0, and the
  // rate 12.5 as RATE 1250, since the rate is stored in hundredths.
  ASSERT_TRUE(BuildAttachmentRecord(Notice25(0), t, true, Sources(*work), 0, 12.5, today_));

  EXPECT_EQ(t.GetKind(), 4);
  EXPECT_EQ(t.GetInternalId(), 7);
  EXPECT_EQ(t.GetEmployeeId(), 42);
  EXPECT_EQ(t.GetBenefitKind(), 0);
  EXPECT_EQ(t.GetDecisionNumber(), "123456789N");
  EXPECT_EQ(t.Fields().text(dpn25::ORGANISATION_ID), "12345678");
  EXPECT_EQ(t.Fields().get(dpn25::INCAPACITY_FROM), PackDate(10, 5, 2026));
  EXPECT_TRUE(t.GetModified());
  // File records are numbered from 0, so -1 is no place in a file: the built attachment is changed
  // but not yet written anywhere.
  EXPECT_EQ(t.GetRecordNumber(), -1);
  EXPECT_EQ(t.GetRemark(), "");  // nothing of the former content stays
  EXPECT_EQ(Period(t.Fields(), a25::CREATION_PERIOD), core::MakePeriod(5, 2026));
  // The employee of the tail from the master record, the contacts from the notice.
  EXPECT_EQ(t.Fields().text(dpn25::EMPLOYEE_FIRST_NAME), W("Jiří"));
  EXPECT_EQ(t.Fields().text(dpn25::EMPLOYEE_SURNAME), W("Dvořák"));
  EXPECT_EQ(t.Fields().get(dpn25::EMPLOYEE_BIRTH_DATE), PackDate(12, 3, 1980));
  EXPECT_EQ(t.Fields().text(dpn25::EMPLOYEE_BIRTH_NUMBER), "8003121234");
  EXPECT_EQ(t.Fields().text(dpn25::TELEPHONE), "777 000 111");
  EXPECT_EQ(t.Fields().text(dpn25::EMAIL), "dvorak@example.cz");
  EXPECT_EQ(t.Fields().text(dpn25::BENEFIT_PERSON_FIRST_NAME), "");  // a sickness is for nobody else
  // Employment, flag, shift and rate.
  EXPECT_EQ(t.Fields().get(a25::EMPLOYMENT_FROM), PackDate(1, 2, 2015));
  EXPECT_EQ(t.Fields().get(a25::EMPLOYMENT_LAST_DAY), PackDate(15, 5, 2026));
  EXPECT_EQ(t.Fields().u8(a25::MARK), 1);
  EXPECT_EQ(static_cast<std::uint16_t>(t.Fields().i16(dpn25::SHIFT)), 0);
  EXPECT_EQ(t.Fields().u16(dpn25::RATE), 1250);
  EXPECT_EQ(t.Fields().get(a25::LAST_CHILD_BIRTH), PackDate(15, 7, 2010));
  // A deduction of kind 11 without item 501; paid to the account of the
  // payee of the row of order 99.
  EXPECT_EQ(t.Fields().u8(a25::DEDUCTION_KIND), 1);
  EXPECT_EQ(t.Fields().u8(a25::INSOLVENCY_DEBT), 0);
  EXPECT_EQ(t.Fields().u8(a25::PAYMENT_METHOD), 1);
  EXPECT_EQ(t.Fields().text(a25::ACCOUNT_PREFIX), "19");
  EXPECT_EQ(t.Fields().text(a25::ACCOUNT_NUMBER), "123456789");
  EXPECT_EQ(t.Fields().text(a25::BANK_CODE), "0800");
  EXPECT_EQ(t.Fields().text(a25::SPECIFIC_SYMBOL), "555");
  EXPECT_EQ(t.Fields().text(a25::CONTACT_FIRST_NAME), "Jana");
  EXPECT_EQ(t.Fields().text(a25::CONTACT_SURNAME), W("Nováková"));
  EXPECT_EQ(t.Fields().text(a25::CONTACT_PHONE), "+420 601 000 111 22");
  EXPECT_EQ(t.Fields().text(a25::CONTACT_EMAIL), "jana@example.cz");
  // The months of the employee, not the working copy's stale amounts; July
  // has two days that do not count.
  for (int r = 1; r <= 12; ++r) {
    // Row 1 holds the month before the reference year, so month r stands in row r + 1. For r = 1
    // the formula gives month 5 of 2025, for r = 8 month 12, and for r = 9 it wraps to month 1 of
    // 2026.
    EXPECT_EQ(Period(t.Fields(), dpn25::ROW_PERIOD, r + 1),
              core::MakePeriod((4 + r - 1) % 12 + 1, r <= 8 ? 2025 : 2026)) << r;
    EXPECT_EQ(t.Fields().i32(dpn25::ROW_AMOUNT, r + 1), 3000000 + 100000 * r) << r;
    // Excluded days are the calendar days less the counted ones; for July that is 31 - 29 = 2.
    EXPECT_EQ(t.Fields().u8(dpn25::ROW_EXCLUDED, r + 1), r == 3 ? 2 : 0) << r;
    EXPECT_EQ(t.Fields().u8(a25::ROW_DAYS, r + 1), kDays[r - 1]) << r;
  }
  EXPECT_EQ(Period(t.Fields(), dpn25::ROW_PERIOD, 1), core::MakePeriod(4, 2025));
  EXPECT_EQ(t.Fields().i32(dpn25::ROW_AMOUNT, 1), 2000000);
  // Row 14 follows the twelve months of the reference year and holds the month in progress, with
  // the amount of Y43a.
  EXPECT_EQ(Period(t.Fields(), dpn25::ROW_PERIOD, 14), core::MakePeriod(5, 2026));
  EXPECT_EQ(t.Fields().i32(dpn25::ROW_AMOUNT, 14), 4000000);
  EXPECT_EQ(t.Fields().i32(dpn25::PROBABLE_INCOME), 0);  // a whole reference year needs no probable income
  // The decisive period of index 0, as the working copy works it out.
  EXPECT_EQ(t.Fields().get(a25::DECISIVE_FROM, 0), PackDate(1, 5, 2025));
  EXPECT_EQ(t.Fields().get(a25::DECISIVE_TO, 0), PackDate(30, 4, 2026));
  // The arrays of decisive dates also have an element -1; only element 0 is filled in this case.
  EXPECT_EQ(t.Fields().get(a25::DECISIVE_FROM, -1), core::EmptyDate());
  // The items of the decisive period read what was built, shifted by 0.
  const auto item = [&t](int code) {
    std::string text;
    double value = 0;
    return dpn25::NoticeItemByCode(t, code, text, value) ? text : "<none>";
  };
  EXPECT_EQ(item(12950), "01.05.2025");
  EXPECT_EQ(item(12949), "30.04.2026");
  // The codes follow the months: 12951 is the first month of the year and 12962, eleven codes on,
  // the last. Likewise 12963 is the amount of May 2025.
  EXPECT_EQ(item(12951), "05/2025");
  EXPECT_EQ(item(12962), "04/2026");
  EXPECT_EQ(item(12963), "3100000");
  EXPECT_EQ(item(12977), "2");
  // The sum of the twelve amounts: 12 x 3000000 + 100000 x (1 + ... + 12) = 36000000 + 7800000.
  // Item 12948 sums the excluded days, and only July has some.
  EXPECT_EQ(item(12947), "43800000");
  EXPECT_EQ(item(12948), "2");
  std::string lines;
  // The build must leave no message in the protocol; the lines are gathered only so that a failure
  // shows what was reported.
  for (const auto& l : protocol_.Lines()) lines += l.Text + "\n";
  EXPECT_EQ(protocol_.Count(), 0) << lines;
}

TEST_F(AttachmentBuilderTest, TheOlderAttachmentStatesTheSameFactsAtItsOwnPositions) {
  Deductions(*employee_, {{0, 99, 5, 4711}});
  SetKey(*employee_, {{"Y56c", "2"}, {"Y23b", "3"}});
  auto work = StaleCopy();
  dpn::Type_Dpn_obj t;
  // Shift and rate are both at the upper end of their two-byte fields: 655.35 is stored as 65535,
  // the largest value an unsigned one holds.
  ASSERT_TRUE(BuildAttachmentRecord(NoticeOlder(0), t, false, Sources(*work), 0xFFFF, 655.35, today_));

  EXPECT_EQ(t.GetKind(), 4);
  EXPECT_EQ(t.GetInternalId(), 7);
  EXPECT_EQ(t.GetEmployeeId(), 42);
  EXPECT_EQ(t.GetDecisionNumber(), "987654321");
  EXPECT_EQ(t.Fields().text(dpn::ORGANISATION), "87654321");
  EXPECT_EQ(t.Fields().get(dpn::INCAPACITY_FROM), PackDate(10, 5, 2026));
  EXPECT_EQ(Period(t.Fields(), aold::CREATION_PERIOD), core::MakePeriod(5, 2026));
  // The person's fields name the employee of the master record.
  EXPECT_EQ(t.GetFirstName(), W("Jiří"));
  EXPECT_EQ(t.GetSurname(), W("Dvořák"));
  EXPECT_EQ(t.Fields().get(dpn::BIRTH_DATE), PackDate(12, 3, 1980));
  EXPECT_EQ(t.GetBirthNumber(), "8003121234");
  EXPECT_EQ(t.Fields().get(aold::EMPLOYMENT_FROM), PackDate(1, 2, 2015));
  EXPECT_EQ(t.Fields().get(aold::EMPLOYMENT_LAST_DAY), core::EmptyDate());  // no end of employment
  EXPECT_EQ(t.Fields().u8(aold::MARK), 0);
  // i16 reads the stored 0xFFFF as -1; the cast brings back 65535, without which the comparison
  // would fail.
  EXPECT_EQ(static_cast<std::uint16_t>(t.Fields().i16(dpn::SHIFT)), 0xFFFF);
  EXPECT_EQ(t.Fields().u16(dpn::RATE), 65535);
  EXPECT_EQ(t.Fields().u8(dpn::PENSIONER), 1);  // invalidity of the first degree
  EXPECT_EQ(t.Fields().u8(dpn::PENSION), 8);
  EXPECT_EQ(t.Fields().u8(aold::STUDENT), 1);  // a student
  EXPECT_EQ(t.Fields().get(aold::LAST_CHILD_BIRTH), PackDate(15, 7, 2010));
  EXPECT_EQ(t.Fields().u8(aold::DEDUCTION_KIND), 0);
  EXPECT_EQ(t.Fields().u8(aold::INSOLVENCY_DEBT), 0);
  EXPECT_EQ(t.Fields().u8(aold::PAYMENT_METHOD), 1);
  EXPECT_EQ(t.Fields().text(aold::ACCOUNT_PREFIX), "19");
  EXPECT_EQ(t.Fields().text(aold::ACCOUNT_NUMBER), "123456789");
  EXPECT_EQ(t.Fields().text(aold::BANK_CODE), "0800");
  EXPECT_EQ(t.Fields().text(aold::SPECIFIC_SYMBOL), "555");
  EXPECT_EQ(t.Fields().text(aold::CONTACT_FIRST_NAME), "Jana");
  EXPECT_EQ(t.Fields().text(aold::CONTACT_PHONE), "+420 601 000 11");  // the older field is shorter
  EXPECT_EQ(t.Fields().text(aold::CONTACT_EMAIL), "jana@example.cz");
  for (int r = 1; r <= 12; ++r) {
    EXPECT_EQ(t.Fields().i32(dpn::ROW_AMOUNT, r + 1), 3000000 + 100000 * r) << r;
    EXPECT_EQ(t.Fields().u8(dpn::ROW_EXCLUDED, r + 1), r == 3 ? 2 : 0) << r;
  }
  // Row 4 is the third month, July, with its 29 counted days.
  EXPECT_EQ(t.Fields().u8(aold::ROW_DAYS, 4), 29);
  EXPECT_EQ(t.Fields().get(aold::DECISIVE_FROM, 0), PackDate(1, 5, 2025));
  EXPECT_EQ(t.Fields().get(aold::DECISIVE_TO, 0), PackDate(30, 4, 2026));
  EXPECT_EQ(t.Fields().i32(dpn::WORK_MONTH_AMOUNT), 0);  // not a small-scope employment
}

TEST_F(AttachmentBuilderTest, PensionAndPaymentMethodOfBothLayouts) {
  const struct {
    // The value of item Y56c and what each layout makes of it. The 2025 layout names the pension
    // by a text, the older one by a number: 2 becomes "I1" and 8, 3 becomes "I3" and 2. Values 1
    // and 4 give the same result, while 0 and 5 count as no pension.
    int pension;
    std::uint8_t flag25;
    const char* kind25;
    std::uint8_t flag_older, code_older;
  } pensions[] = {{0, 0, "N", 0, 0}, {1, 1, "S", 1, 1}, {2, 1, "I1", 1, 8}, {3, 1, "I3", 1, 2}, {4, 1, "S", 1, 1},
                  {5, 0, "N", 0, 0}};
  for (const auto& c : pensions) {
    SetKey(*employee_, {{"Y56c", std::to_string(c.pension)}});
    auto work = StaleCopy();
    dpn25::Type_Dpn_obj t25;
    dpn::Type_Dpn_obj old;
    ASSERT_TRUE(BuildAttachmentRecord(Notice25(0), t25, false, Sources(*work), 0, 0, today_));
    ASSERT_TRUE(BuildAttachmentRecord(NoticeOlder(0), old, false, Sources(*work), 0, 0, today_));
    EXPECT_EQ(t25.Fields().u8(dpn25::PENSIONER), c.flag25) << c.pension;
    EXPECT_EQ(t25.Fields().text(dpn25::PENSION), c.kind25) << c.pension;
    EXPECT_EQ(old.Fields().u8(dpn::PENSIONER), c.flag_older) << c.pension;
    EXPECT_EQ(old.Fields().u8(dpn::PENSION), c.code_older) << c.pension;
  }

  // The 2025 attachment pays every benefit to the account of a payee of a
  // row of order 99, else in cash; the older one pays only a sickness so.
  const struct {
    std::uint8_t benefit;
    DeductionSlot row;
    // 1 is payment to an account and 2 is cash. 0 is what the older layout holds for a benefit
    // other than sickness, even with a payable row: benefit 2 with payee 4711 gives 1 in the 2025
    // layout and 0 in the older.
    std::uint8_t method25, method_older;
  } methods[] = {
      {0, {0, 99, 5, 4711}, 1, 1},
      {2, {0, 99, 5, 4711}, 1, 0},
      {0, {0, 99, 5, 4712}, 2, 2},  // no such payee
      {0, {0, 98, 5, 4711}, 2, 2},  // another order
      {3, {0, 0, 0, 0}, 2, 0},
  };
  for (const auto& c : methods) {
    employee_ = MakeEmployee();
    Deductions(*employee_, {c.row});
    auto work = StaleCopy();
    dpn25::Type_Dpn_obj t25;
    dpn::Type_Dpn_obj old;
    ASSERT_TRUE(BuildAttachmentRecord(Notice25(c.benefit), t25, false, Sources(*work), 0, 0, today_));
    ASSERT_TRUE(BuildAttachmentRecord(NoticeOlder(c.benefit), old, false, Sources(*work), 0, 0, today_));
    EXPECT_EQ(t25.Fields().u8(a25::PAYMENT_METHOD), c.method25) << int(c.benefit) << "/" << c.row.order << "/" << c.row.payee;
    EXPECT_EQ(old.Fields().u8(aold::PAYMENT_METHOD), c.method_older) << int(c.benefit) << "/" << c.row.order;
    // An account number may stand only beside method 1; with cash or no method the field must be
    // empty.
    EXPECT_EQ(t25.Fields().text(a25::ACCOUNT_NUMBER), c.method25 == 1 ? "123456789" : "");
    EXPECT_EQ(old.Fields().text(aold::ACCOUNT_NUMBER), c.method_older == 1 ? "123456789" : "");
  }
}

TEST_F(AttachmentBuilderTest, DeductionKindsAndItem501) {
  const struct {
    // Kinds 1, 2, 11 and 27 set DEDUCTION_KIND, while 3 does not. A debt of "1" or "2" sets
    // INSOLVENCY_DEBT instead, and then even a row of kind 1 leaves DEDUCTION_KIND at 0. Both
    // layouts must agree in every case.
    int kind;
    const char* debt;  // of a personal bankruptcy
    std::uint8_t b428, b429;
  } cases[] = {{1, "0", 1, 0}, {2, "0", 1, 0}, {11, "0", 1, 0}, {27, "0", 1, 0}, {3, "0", 0, 0}, {1, "1", 0, 1},
               {0, "2", 0, 1}};
  for (const auto& c : cases) {
    // Needed in each round: the last case writes no row, so it would otherwise still hold the
    // deduction of the case before it.
    employee_ = MakeEmployee();
    if (c.kind != 0) Deductions(*employee_, {{4, 0, c.kind, 0}});  // counted without an order too
    SetKey(*employee_, {{"Y8Ac", c.debt}});
    auto work = StaleCopy();
    dpn25::Type_Dpn_obj t25;
    dpn::Type_Dpn_obj old;
    ASSERT_TRUE(BuildAttachmentRecord(Notice25(0), t25, false, Sources(*work), 0, 0, today_));
    ASSERT_TRUE(BuildAttachmentRecord(NoticeOlder(0), old, false, Sources(*work), 0, 0, today_));
    EXPECT_EQ(t25.Fields().u8(a25::DEDUCTION_KIND), c.b428) << c.kind << "/" << c.debt;
    EXPECT_EQ(t25.Fields().u8(a25::INSOLVENCY_DEBT), c.b429) << c.kind << "/" << c.debt;
    EXPECT_EQ(old.Fields().u8(aold::DEDUCTION_KIND), c.b428) << c.kind << "/" << c.debt;
    EXPECT_EQ(old.Fields().u8(aold::INSOLVENCY_DEBT), c.b429) << c.kind << "/" << c.debt;
  }
}

TEST_F(AttachmentBuilderTest, TheFurtherRecordGivesTheBaseOfASmallScopeOrAnAgreement) {
  master::Type_Kmen_obj further;
  // The two amounts differ, so the result shows which field was read.
  further.m().set_i32(kmen::VZMALYROZSAH, 350000);
  further.m().set_i32(kmen::VZDOHODYPRACE, 1200000);
  const struct {
    // Item 18 of "3" selects the small-scope base and wins over Y3f, as the case "3" with "2"
    // shows. Otherwise Y3f of 2 or 22 selects the base of the agreement; any other pair tried
    // here, or a missing further record, gives 0.
    const char* item18;
    const char* y3f;
    bool with_further;
    std::int32_t expected;
  } cases[] = {{"3", "0", true, 350000},  {"1", "2", true, 1200000}, {"1", "22", true, 1200000},
               {"3", "2", true, 350000},  {"1", "1", true, 0},       {"3", "0", false, 0}};
  for (const auto& c : cases) {
    auto work = StaleCopy();
    // Set on the working copy alone. The employee keeps item 18 at "1", so the expected 350000
    // proves that the builder reads the kind of employment from the copy.
    Set(*work, {{18, c.item18}});
    SetKey(*work, {{"Y3f", c.y3f}});
    dpn25::Type_Dpn_obj t;
    ASSERT_TRUE(BuildAttachmentRecord(Notice25(0), t, false, Sources(*work, c.with_further ? &further : nullptr), 0, 0,
                                      today_));
    EXPECT_EQ(t.Fields().i32(dpn25::FURTHER_BASE), c.expected) << c.item18 << "/" << c.y3f << "/" << c.with_further;
  }
  // The older attachment states the small-scope employment's month in
  // progress from the working copy itself.
  auto work = StaleCopy();
  Set(*work, {{18, "3"}});
  // The employee still has 4000000 here, so 250000 can come only from the copy, unlike the months
  // of the reference year.
  SetKey(*work, {{"Y43a", "250000"}});
  dpn::Type_Dpn_obj old;
  ASSERT_TRUE(BuildAttachmentRecord(NoticeOlder(0), old, false, Sources(*work), 0, 0, today_));
  EXPECT_EQ(old.Fields().i32(dpn::WORK_MONTH_AMOUNT), 250000);
}

TEST_F(AttachmentBuilderTest, ARateOutsideTheFieldIsRefusedBeforeAnythingIsWritten) {
  const struct {
    // The rate is stored in hundredths and rounded: 0.125 is 12.5 and becomes 13. 655.35 is the
    // last to fit, as 655.36 would need 65536. 1e300 is beyond every integer type, so the range
    // has to be tested before the conversion.
    double rate;
    bool fits;
    std::uint16_t stored;
  } cases[] = {{0, true, 0}, {0.125, true, 13}, {655.35, true, 65535}, {655.36, false, 0}, {-0.01, false, 0},
               {1e300, false, 0}};
  for (const auto& c : cases) {
    auto work = StaleCopy();
    dpn25::Type_Dpn_obj t;
    t.SetRemark("kept");
    dpn::Type_Dpn_obj old;
    old.SetRemark("kept");
    if (c.fits) {
      ASSERT_TRUE(BuildAttachmentRecord(Notice25(0), t, false, Sources(*work), 0, c.rate, today_));
      ASSERT_TRUE(BuildAttachmentRecord(NoticeOlder(0), old, false, Sources(*work), 0, c.rate, today_));
      EXPECT_EQ(t.Fields().u16(dpn25::RATE), c.stored) << c.rate;
      EXPECT_EQ(old.Fields().u16(dpn::RATE), c.stored) << c.rate;
    } else {
      EXPECT_THROW((void)BuildAttachmentRecord(Notice25(0), t, false, Sources(*work), 0, c.rate, today_),
                   core::RangeError)
          << c.rate;
      EXPECT_THROW((void)BuildAttachmentRecord(NoticeOlder(0), old, false, Sources(*work), 0, c.rate, today_),
                   core::RangeError)
          << c.rate;
      // The remark from before the call and the kind 0 of a new record show that the refusal left
      // the target untouched. A build that succeeds clears the remark, so the range must be tested
      // before the clearing.
      EXPECT_EQ(t.GetRemark(), "kept");
      EXPECT_EQ(old.GetRemark(), "kept");
      EXPECT_EQ(t.GetKind(), 0);
    }
  }
}

TEST_F(AttachmentBuilderTest, ACareAttachmentNamesTheCaredForPersonAndAnEndStillToComeIsNotStated) {
  SetKey(*employee_, {{"Y10abc", "01.06.2026"}});  // the day before is after today
  auto work = StaleCopy();
  dpn25::Type_Dpn_obj t;
  // With benefit 2 the person of the notice goes to the BENEFIT_PERSON fields; with benefit 0, in
  // the first test, they stay empty.
  ASSERT_TRUE(BuildAttachmentRecord(Notice25(2), t, false, Sources(*work), 1, 0, today_));
  EXPECT_EQ(t.Fields().get(a25::EMPLOYMENT_LAST_DAY), core::EmptyDate());
  EXPECT_EQ(t.Fields().text(dpn25::BENEFIT_PERSON_FIRST_NAME), W("Anežka"));
  EXPECT_EQ(t.Fields().text(dpn25::BENEFIT_PERSON_SURNAME), W("Dvořáková"));
  EXPECT_EQ(t.Fields().get(dpn25::BENEFIT_PERSON_BIRTH_DATE), PackDate(1, 9, 2019));
  EXPECT_EQ(t.Fields().text(dpn25::BENEFIT_PERSON_BIRTH_NUMBER), "1959011234");
  EXPECT_EQ(t.GetBenefitKind(), 2);
  EXPECT_EQ(static_cast<std::uint16_t>(t.Fields().i16(dpn25::SHIFT)), 1);
  // The older layout states the same end only once it has passed.
  dpn::Type_Dpn_obj old;
  ASSERT_TRUE(BuildAttachmentRecord(NoticeOlder(2), old, false, Sources(*work), 1, 0, PackDate(2, 6, 2026)));
  // The leaving date 1 June less one day is 31 May, already past on the 2 June given as today.
  EXPECT_EQ(old.Fields().get(aold::EMPLOYMENT_LAST_DAY), PackDate(31, 5, 2026));
}

// An employee who started in the month of the incapacity has no reference
// year: the assessment routine asks for the probable income, which the
// attachment keeps, and the decisive period runs from the entry to the day
// before the incapacity.
TEST_F(AttachmentBuilderTest, AShortEmploymentKeepsTheProbableIncomeAskedFor) {
  employee_ = std::make_unique<master::Type_Kmen_obj>();
  employee_->m().set_i32(kmen::ID_ZAM, 43);
  // Only the entry, the counted days and the amount of the month in progress are set; there are no
  // earlier months to make a reference year from.
  SetKey(*employee_, {{"Y8abc", "04.05.2026"}, {"Y41a", "21"}, {"Y43a", "2500000"}});
  for (const bool older : {false, true}) {
    auto work = master::Type_Kmen_obj::CreateFromRecord(employee_->Image());
    // The answer to the question for the probable income, queued before each build because each
    // layout's build needs its own. 12345.67 crowns are kept as 1234567 hundredths.
    env_.host().queue_number(12345.67);
    std::int32_t income = 0, row1_amount = 0;
    core::TYPOBDOBI row1_period{};
    std::uint8_t row1_excluded = 0;
    core::TYPDATUM from{}, to{};
    dpn25::Type_Dpn_obj t25;
    dpn::Type_Dpn_obj old;
    // The AttachmentFields object is passed only for its type, whose constants name the same field
    // in either layout. So one set of checks below serves both rounds.
    const auto read = [&](const auto& f, auto fields) {
      using Att = decltype(fields);
      income = f.i32(Att::kProbableIncome);
      row1_amount = f.i32(Att::kRowAmount, 2);
      row1_period = Period(f, Att::kRowPeriod, 2);
      row1_excluded = f.u8(Att::kRowExcluded, 2);
      from = f.get(Att::kDecisiveFrom, 0);
      to = f.get(Att::kDecisiveTo, 0);
    };
    if (older) {
      ASSERT_TRUE(BuildAttachmentRecord(NoticeOlder(0), old, false, Sources(*work), 0, 0, today_));
      read(old.Fields(), AttachmentFields<dpn::Type_Dpn_obj>{});
    } else {
      ASSERT_TRUE(BuildAttachmentRecord(Notice25(0), t25, false, Sources(*work), 0, 0, today_));
      read(t25.Fields(), AttachmentFields<dpn25::Type_Dpn_obj>{});
    }
    EXPECT_EQ(income, 1234567) << older;
    // Without a reference year the month in progress stands in row 2, where the other tests find
    // the year's first month; it is not in row 14 here.
    EXPECT_EQ(row1_period, core::MakePeriod(5, 2026)) << older;
    EXPECT_EQ(row1_amount, 2500000) << older;
    EXPECT_EQ(row1_excluded, 7) << older;  // 28 days of employment, 21 of them counted
    EXPECT_EQ(from, PackDate(4, 5, 2026)) << older;
    EXPECT_EQ(to, PackDate(9, 5, 2026)) << older;
  }
}

}  // namespace
}  // namespace pel::sickleave
