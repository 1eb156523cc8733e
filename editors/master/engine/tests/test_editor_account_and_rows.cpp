/*
 * Pins down four sets of editor rules against tables of expected results: the dates and locks of
 * the working-time account, the supplement marks and their place in the record, the columns of the
 * children's month grid, and the locking of the children page. The account, grid and page
 * functions take plain values and return states, so the tests compare those directly. The
 * supplement clicks also show messages, which their fixture reads back through a test company.
 * Tables start from one valid input and change a few members per case, so a failing case points at
 * one rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "editors/master/engine/ChildrenPageStates.h"
#include "editors/master/engine/SupplementFlags.h"
#include "editors/master/engine/WorkingTimeAccount.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using core::PackDate;

// An absent result reads "stays", so a single expected string in a table covers both outcomes: no
// change to the date, or the new date in dotted form.
std::string Text(const std::optional<core::TYPDATUM>& d) { return d ? core::DateToDotText(*d) : "stays"; }

// The account of 01.01.2025 over three months; page 0 changed and the mark set.
TAccountDatesInput Account() {
  // The members agree with each other: three months from 01.01.2025 end on 31.03.2025, which is
  // also account_end, and 02/2025 lies inside that span. A test that changes one of them has to
  // think of the others.
  return {.company_in_list = true,
          .basic_page_changed = true,
          .in_account = true,
          .start = PackDate(1, 1, 2025),
          .actual_end = {},
          .account_start = PackDate(1, 1, 2025),
          .account_end = PackDate(31, 3, 2025),
          .processed = {2, 2025},
          .span_months = 3};
}

// The new end is the earlier of the actual end and the last day of the span. From 01.01.2025 over
// three months that last day is 31.03.2025, so 10.05.2025 is cut to it while 15.02.2025 stands.
TEST(WorkingTimeAccount, TheActualEndEndsTheAccountAtTheLatestAtTheEndOfItsSpan) {
  struct Case {
    const char* what;
    core::TYPDATUM actual_end;
    bool in_list;
    const char* account_end;
  };
  // Both borders of the span are covered. An end on the first day, 01.01.2025, gives no result at
  // all, while an end on the last day gives 31.03.2025 even though the account already ends there,
  // so an unchanged date is still returned as a result.
  const Case cases[] = {
      {"an end inside the span ends the account there", PackDate(15, 2, 2025), true, "15.02.2025"},
      {"an end after the span ends it with the span", PackDate(10, 5, 2025), true, "31.03.2025"},
      {"no end leaves it", core::EmptyDate(), true, "stays"},
      {"a company outside the list keeps it", PackDate(15, 2, 2025), false, "stays"},
      {"an end on the account's first day leaves it", PackDate(1, 1, 2025), true, "stays"},
      {"the span's last day is its end", PackDate(31, 3, 2025), true, "31.03.2025"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new copy for each case keeps the end or the company flag of one case from reaching the
    // next.
    TAccountDatesInput in = Account();
    in.actual_end = k.actual_end;
    in.company_in_list = k.in_list;
    EXPECT_EQ(Text(AdjustHoursAccountEnd(in)), k.account_end);
  }
}

TEST(WorkingTimeAccount, TheDatesStayWithoutTheMarkAPageChangeAnAccountEndOrASpan) {
  TAccountDatesInput in = Account();
  // With this end the account would be cut to 15.02.2025, as the test above shows. An empty result
  // below therefore comes from the one member switched off and not from a lack of anything to do.
  in.actual_end = PackDate(15, 2, 2025);
  // The unary plus turns each lambda into a plain function pointer. Without it every lambda has a
  // type of its own and the braced list has no common element type to loop over.
  for (auto off : {+[](TAccountDatesInput& a) { a.in_account = false; },
                   +[](TAccountDatesInput& a) { a.basic_page_changed = false; },
                   +[](TAccountDatesInput& a) { a.account_end = core::EmptyDate(); },
                   // No span of months, no account start: no end can be told.
                   +[](TAccountDatesInput& a) { a.span_months = 0; },
                   +[](TAccountDatesInput& a) { a.account_start = core::EmptyDate(); }}) {
    // Switched off on a copy, so that exactly one condition is broken at a time and the input is
    // whole again for the span over the new year.
    TAccountDatesInput k = in;
    off(k);
    EXPECT_FALSE(AdjustHoursAccountEnd(k).has_value());
  }
  // A span crossing the year: from November over three months.
  in.account_start = PackDate(1, 11, 2024);
  // November, December and January make the three months, so the span ends on 31.01.2025 and the
  // later actual end is cut to it. The account_end still says 31.03.2025, which shows that the
  // limit is computed from the start and the span rather than read from that member.
  in.actual_end = PackDate(20, 3, 2025);
  EXPECT_EQ(Text(AdjustHoursAccountEnd(in)), "31.01.2025");
}

// The account start moves to the employment start when that start falls in the processed month,
// here 02/2025, and an account start is already there to be moved.
TEST(WorkingTimeAccount, AStartInTheProcessedMonthMovesAnAccountAlreadyBegun) {
  struct Case {
    const char* what;
    core::TYPDATUM start, account_start;
    bool in_list;
    const char* account_from;
  };
  // Month and year are both compared: 10.02.2024 has the right month but the wrong year and
  // changes nothing. An empty account start stays empty, so the rule moves an account and does not
  // open one.
  const Case cases[] = {
      {"start in the processed month", PackDate(10, 2, 2025), PackDate(1, 1, 2025), true, "10.02.2025"},
      {"start in another month", PackDate(10, 1, 2025), PackDate(1, 1, 2025), true, "stays"},
      {"the same month a year before", PackDate(10, 2, 2024), PackDate(1, 1, 2025), true, "stays"},
      {"no account begun", PackDate(10, 2, 2025), core::EmptyDate(), true, "stays"},
      {"outside the list", PackDate(10, 2, 2025), PackDate(1, 1, 2025), false, "stays"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TAccountDatesInput in = Account();
    in.start = k.start;
    in.account_start = k.account_start;
    in.company_in_list = k.in_list;
    EXPECT_EQ(Text(AdjustHoursAccountStart(in)), k.account_from);
  }
}

TEST(WorkingTimeAccount, TheMarkAndTheLocksFollowTheStateTheWorkStatusAndTheDates) {
  // Month first, then year: May 2025 is the processed period against which "this month" and
  // "before" are decided in the table.
  const core::TYPOBDOBI processed{5, 2025};
  struct Case {
    const char* what;
    bool state_out;
    int status;
    core::TYPDATUM start, account_start;
    double fixed_wage, average;
    // Three answers are possible for each control. An empty optional means the refresh gives no
    // state for it, which is not the same as false: after the computation the mark is disabled,
    // but nothing is said about the two wage fields.
    std::optional<bool> enabled, wage_locked, average_locked;
  };
  const auto none = std::optional<bool>{};
  // For an account begun in the processed month the amount already given locks its own field:
  // 25000 and 0 lock the fixed wage alone, 0 and 180 the average alone. For one begun earlier both
  // are locked and the mark is disabled. Without an account, an employment started before May
  // locks both fields in work status 0 and opens both in status 10.
  const Case cases[] = {
      {"after the computation", true, 0, PackDate(1, 3, 2025), {}, 0, 0, false, none, none},
      {"an employee in work status 1", false, 1, PackDate(1, 3, 2025), {}, 0, 0, false, none, none},
      {"no start of the employment", false, 0, {}, {}, 0, 0, none, none, none},
      {"started before, status 0", false, 0, PackDate(1, 3, 2025), {}, 0, 0, true, true, true},
      {"started before, status 10", false, 10, PackDate(1, 3, 2025), {}, 0, 0, true, false, false},
      {"started this month", false, 0, PackDate(4, 5, 2025), {}, 0, 0, true, false, false},
      {"the account begun this month, values given", false, 0, PackDate(4, 5, 2025), PackDate(4, 5, 2025), 25000,
       0, true, true, false},
      {"the account begun this month, none given", false, 10, PackDate(1, 3, 2025), PackDate(1, 5, 2025), 0, 180,
       true, false, true},
      {"the account begun before", false, 0, PackDate(1, 3, 2025), PackDate(1, 3, 2025), 0, 0, false, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const TWorkingTimeAccountInput in{.company_in_list = true,
                                      .state_out = k.state_out,
                                      .work_status = k.status,
                                      .start = k.start,
                                      .account_start = k.account_start,
                                      .processed = processed,
                                      .fixed_wage = k.fixed_wage,
                                      .average = k.average};
    const TWorkingTimeAccountStates s = RefreshWorkingTimeAccount(in);
    // The group is visible in every one of these cases because the company is in the list; the
    // other inputs decide only what can be edited inside it.
    EXPECT_TRUE(s.group_shown);
    EXPECT_EQ(s.mark_enabled, k.enabled);
    EXPECT_EQ(s.fixed_wage_read_only, k.wage_locked);
    EXPECT_EQ(s.average_read_only, k.average_locked);
  }
  // Outside the list nothing is shown or changed.
  EXPECT_EQ(RefreshWorkingTimeAccount({.work_status = 0, .start = PackDate(4, 5, 2025), .processed = processed}),
            TWorkingTimeAccountStates{});
}

TEST(WorkingTimeAccount, TheCategoryAndTheWorkStatusRefreshOnlyWhereTheOtherAllows) {
  // No start date is given here, so the refresh itself sets no state for the mark, and what the
  // two handlers add to it becomes visible.
  TWorkingTimeAccountInput in{.company_in_list = true, .work_status = 1, .processed = {5, 2025}};
  // A new category refreshes for work status 0 or 10 only.
  EXPECT_FALSE(AccountOnCategoryChange(in).has_value());
  in.work_status = 10;
  // Asserted rather than expected, because the next check dereferences the result.
  ASSERT_TRUE(AccountOnCategoryChange(in).has_value());
  // Without a start date the enabling of the handler stands.
  EXPECT_EQ(AccountOnCategoryChange(in)->mark_enabled, std::optional<bool>(true));
  // A new work status refreshes for categories 1 and 2; a status outside
  // 0 and 10 then disables the mark.
  in.work_status = 3;
  // The second argument is the category: 3 gives no refresh, while 2 gives one for the same work
  // status 3.
  EXPECT_FALSE(AccountOnWorkStatusChange(in, 3).has_value());
  ASSERT_TRUE(AccountOnWorkStatusChange(in, 2).has_value());
  EXPECT_EQ(AccountOnWorkStatusChange(in, 2)->mark_enabled, std::optional<bool>(false));
  // Both handlers stop at a company outside the list, even for categories and states that refresh
  // otherwise.
  in.company_in_list = false;
  EXPECT_FALSE(AccountOnWorkStatusChange(in, 1).has_value());
  EXPECT_FALSE(AccountOnCategoryChange(in).has_value());
}

// Holds the company whose host records the messages shown, so that a refused click can be judged
// by its text as well as by its result.
class SupplementMarks : public ::testing::Test {
 protected:
  // Gives an empty text when nothing was shown, so it can be streamed into a failure report
  // without asking first.
  [[nodiscard]] std::string LastMessage() {
    const auto m = company.Messages();
    return m.empty() ? std::string{} : m.back();
  }
  testing::EditorCompany company;
};

TEST_F(SupplementMarks, ASetMarkStaysOnlyOnAFilledRowWithAnAmountAndAnAllowedWageKind) {
  struct Case {
    const char* what;
    TSupplementFlag flag;
    TSupplementFlagRow row;
    bool keeps;
    const char* message_part;  // "": none
  };
  // A row that both marks accept: wage kind 84 is one the contract mark allows, rate type 3 is no
  // percentage and the rate is not zero.
  const TSupplementFlagRow filled{.wage_kind = 84, .rate_type = 3, .rate = 500, .processing_category = 1,
                                  .label = "Smlouva od 2024 řádek č.2"};
  // Spoils a copy of the accepted row, so each refusal in the table is caused by the members its
  // lambda changes.
  auto with = [&](auto change) {
    TSupplementFlagRow r = filled;
    change(r);
    return r;
  };
  // The two marks share the demand for a filled row but differ after it. Percent rate types stop
  // the history mark (13) and not the contract mark (11). Wage kind 87 stops the contract mark
  // unless the processing category is 9. The expected parts run across the \r line breaks, so the
  // wording on both sides of a break is compared.
  const Case cases[] = {
      {"history, filled row", TSupplementFlag::ToHistory, filled, true, ""},
      {"history, no rate", TSupplementFlag::ToHistory, with([](auto& r) { r.rate = 0; }), false,
       "Snažíte se zaškrtnout přenos příplatků do historie,\rale některý z údajů {druh,typ sazby,sazba} je nulový\r"
       "Měníme zpět"},
      {"history, a rate in percent", TSupplementFlag::ToHistory, with([](auto& r) { r.rate_type = 13; }), false,
       "ale typ sazby procentem nelze archivovat\rMěníme zpět"},
      {"contract, no wage kind", TSupplementFlag::ContractFrom2024, with([](auto& r) { r.wage_kind = 0; }), false,
       "Snažíte se zaškrtnout Smlouvu od 2024,\rale některý z údajů"},
      {"contract, wage kind 84", TSupplementFlag::ContractFrom2024, filled, true, ""},
      {"contract, a rate in percent is no obstacle", TSupplementFlag::ContractFrom2024,
       with([](auto& r) { r.rate_type = 11; }), true, ""},
      {"contract, wage kind 87", TSupplementFlag::ContractFrom2024, with([](auto& r) { r.wage_kind = 87; }), false,
       "Smlouvu od 2024 lze zakliknout pouze pro Druh mzdy [ 84, 85, 88 ]"},
      {"contract, wage kind 87 in category 9", TSupplementFlag::ContractFrom2024,
       with([](auto& r) { r.wage_kind = 87, r.processing_category = 9; }), true, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Emptied before each click, since the accepted cases assert that there is no message at all.
    company.host().clear();
    const TSupplementFlagClick click = SupplementFlagClicked(k.flag, true, k.row);
    // A refused click takes the tick back and leaves the page unchanged, so in this table both
    // results move together.
    EXPECT_EQ(click.keep_set, k.keeps);
    EXPECT_EQ(click.page_changed, k.keeps);
    if (*k.message_part == '\0') {
      EXPECT_TRUE(company.Messages().empty()) << LastMessage();
    } else {
      EXPECT_NE(LastMessage().find(k.message_part), std::string::npos) << LastMessage();
    }
  }
  // Clearing a mark is never refused and always a change of the page.
  company.host().clear();
  // The row passed is empty, which would refuse the setting of a mark; clearing ignores the row.
  const TSupplementFlagClick cleared = SupplementFlagClicked(TSupplementFlag::ToHistory, false, {});
  EXPECT_FALSE(cleared.keep_set);
  EXPECT_TRUE(cleared.page_changed);
  EXPECT_TRUE(company.Messages().empty());
}

// The history marks share one byte as a mask while the contract marks have a byte per row, so
// setting one row must not disturb its neighbours in either form.
TEST(SupplementMarksInTheRecord, EachRowHasItsBitOfTheHistoryMaskAndItsContractByte) {
  auto record = std::make_unique<pel::master::Type_Kmen_obj>();
  auto m = record->m();
  SetSupplementFlag(m, TSupplementFlag::ToHistory, 3, true);
  SetSupplementFlag(m, TSupplementFlag::ToHistory, 5, true);
  SetSupplementFlag(m, TSupplementFlag::ToHistory, 5, false);
  SetSupplementFlag(m, TSupplementFlag::ToHistory, 1, true);
  // Row n is bit n-1: row 1 gives 1 and row 3 gives 4, together 5. Row 5 was set and then cleared,
  // so its bit 16 has to be gone without the others being touched.
  EXPECT_EQ(m.u8(kmen::PPBITDOMZVH), 0b00101);
  // The record's own reading of the mask agrees.
  EXPECT_EQ(record->ItemValue("_PP_DoPers_3"), 4);
  // The record's item returns the value of the bit and not 0 or 1, which is why row 3 reads as 4
  // above and the cleared row 5 as 0 here.
  EXPECT_EQ(record->ItemValue("_PP_DoPers_5"), 0);
  SetSupplementFlag(m, TSupplementFlag::ContractFrom2024, 2, true);
  EXPECT_EQ(m.u8(kmen::PP_SMLOD2024, 2), 1);
  EXPECT_TRUE(SupplementFlagOf(m, TSupplementFlag::ContractFrom2024, 2));
  // Row 1 still reads as unset, so the write for row 2 went to its own byte.
  EXPECT_FALSE(SupplementFlagOf(m, TSupplementFlag::ContractFrom2024, 1));
  // The monthly premium of row 2 has a flag field of its own; reading row 1 afterwards shows that
  // the rows do not share it.
  SetMonthlyPremiumContract(m, 2, true);
  EXPECT_TRUE(m.flag(kmen::PP21COD2024));
  EXPECT_FALSE(MonthlyPremiumContractOf(m, 1));
  // Rows count from 1. Row 6 of the five history marks and row 0 of the monthly premiums throw
  // std::range_error instead of writing or reading a neighbouring bit or byte.
  EXPECT_THROW(SetSupplementFlag(m, TSupplementFlag::ToHistory, 6, true), std::range_error);
  EXPECT_THROW((void)MonthlyPremiumContractOf(m, 0), std::range_error);
}

// "S" shown and editable, "r" shown read-only, "." hidden; columns 1..13.
std::string Grid(TChildGridView view, int status, int claim, int month, bool read_only = false) {
  std::string out;
  const auto columns = ChildMonthColumns(view, status, claim, month, read_only);
  for (int m = 1; m <= kChildGridMonths; ++m) {
    // Indexed by the month itself, from 1, so column 13 stands for January of the next year.
    const TChildMonthColumn& c = columns[static_cast<std::size_t>(m)];
    // A hidden column has no editable state and a shown one must have it; the next line
    // dereferences that state for every shown column and relies on this.
    EXPECT_EQ(c.shown, c.editable.has_value()) << m;
    out += !c.shown ? '.' : *c.editable ? 'S' : 'r';
  }
  return out;
}

TEST(ChildMonthGrid, TheViewTheWorkStatusAndTheClaimChooseTheColumnsShownAndOpen) {
  using V = TChildGridView;
  struct Case {
    const char* what;
    V view;
    int status, claim, month;
    bool read_only;
    const char* grid;
  };
  // In May the overview opens columns 1 to 4, the months already past; the processed month's own
  // column stays hidden in every case. Work status 10 leaves the next month alone, column 6 in May
  // and 13 in December. Claim 3 adds the next month to the others: in April that is 1 to 3 and 5.
  // Only the corrections view makes a column editable, and read-only mode takes that back.
  const Case cases[] = {
      {"basic view", V::Basic, 1, 0, 5, false, "............."},
      {"overview: the months before the processed one", V::Overview, 1, 0, 5, false, "rrrr........."},
      {"corrections open them", V::Corrections, 1, 0, 5, false, "SSSS........."},
      {"status 30 never shows a month", V::Corrections, 30, 3, 5, false, "............."},
      {"status 10 in December: only January of the next year", V::Basic, 10, 0, 12, false, "............r"},
      {"... open only to corrections", V::Corrections, 10, 0, 12, false, "............S"},
      {"... and never in read-only mode", V::Corrections, 10, 0, 12, true, "............r"},
      {"status 10 in May: June alone", V::Overview, 10, 0, 5, false, ".....r......."},
      {"claim 3 in April: the basic view shows May", V::Basic, 1, 3, 4, false, "....r........"},
      {"claim 3 in April: the overview 1 to 3 and May", V::Overview, 1, 3, 4, false, "rrr.r........"},
      {"claim 3 in corrections", V::Corrections, 1, 3, 4, false, "SSS.S........"},
      {"read-only corrections open nothing", V::Corrections, 1, 0, 5, true, "rrrr........."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(Grid(k.view, k.status, k.claim, k.month, k.read_only), k.grid);
  }
  // Column 13 belongs to the following year, so its caption names the month and that year, 1/2027
  // for a grid of 2026; the other months show their number alone.
  EXPECT_EQ(ChildMonthCaption(13, 2026), "1/2027");
  EXPECT_EQ(ChildMonthCaption(7, 2026), "7");
}

TEST(ChildrenPage, AConcurrentEmploymentLocksThePageAndAMainOneOpensItAgain) {
  // Returns a copy or nothing, so a control the function does not mention can be told from one it
  // sets to some state.
  auto find = [](const std::vector<TChildrenPageControl>& v, const std::string& name) {
    for (const auto& c : v)
      if (c.name == name) return std::optional<TChildrenPageControl>(c);
    return std::optional<TChildrenPageControl>{};
  };
  const auto locked = ChildrenPageForConcurrent(true, false, false);
  // Samples from each group of controls, including the far corner of the grid (row 12, column 13)
  // and the last of the seven action rows.
  for (const char* name : {"cb_SlevaViceDeti", "cb_MesVyseDanZvyh_12_13", "yn_SlevaNaDeti_ZTPP_1_1",
                           "cb_AktVyseDanZvyh_7", "De_NarozenD12", "DE_RC2VO", "ne_AkceDeti_hod_7"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(find(locked, name).has_value());
    EXPECT_TRUE(find(locked, name)->read_only);
  }
  // Buttons are locked by being disabled and the input controls by being read-only, so the two
  // kinds are compared through different members.
  EXPECT_EQ(find(locked, "btb_SrazkyZamSest")->enabled, std::optional<bool>(false));
  EXPECT_EQ(find(locked, "b_DetiPrehled")->enabled, std::optional<bool>(false));
  // 12 rows of 11 fields and 26 grid cells, 7 days of 3, 8 of the
  // supporting person, 3 buttons, the mark and the overview button.
  EXPECT_EQ(locked.size(), 12u * (11 + 26) + 21 + 8 + 3 + 2);

  const auto open = ChildrenPageForConcurrent(false, false, false);
  EXPECT_FALSE(find(open, "cb_MesVyseDanZvyh_3_5")->read_only);
  EXPECT_EQ(find(open, "b_DetiOpravy")->enabled, std::optional<bool>(true));
  // What only the lock touches stays locked until the next opening.
  EXPECT_FALSE(find(open, "cb_SlevaViceDeti").has_value());
  EXPECT_FALSE(find(open, "b_DetiPrehled").has_value());

  // When the page is only viewed, the lock comes down to the one button of the overview. With the
  // third argument set instead, nothing is returned at all.
  const auto viewing = ChildrenPageForConcurrent(true, true, false);
  ASSERT_EQ(viewing.size(), 1u);
  EXPECT_EQ(viewing[0].name, "b_DetiPrehled");
  EXPECT_EQ(viewing[0].enabled, std::optional<bool>(false));
  EXPECT_TRUE(ChildrenPageForConcurrent(true, false, true).empty());
}

}  // namespace
}  // namespace pel::editors::master
