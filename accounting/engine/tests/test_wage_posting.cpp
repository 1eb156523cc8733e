// The posting of an employee's month: the groups by wage type and category,
// the rules of single items, re-posted items, and every amount left out
// counted for the protocol.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/wage_posting.h"
#include "accounting/engine/work_files.h"
#include "payrolldata/accounting/posting_files.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// Wage type n posts to group n (category 1) or n + 200 (category 2).
PostingModel ModelOfFormat(int format, std::initializer_list<int> wage_types) {
  // The model is returned by value and stays with the test. A WagePosting built on it writes its
  // postings and error sums back into it, which is where the tests look for results.
  PostingModel model;
  model.context.format_number = format;
  // The family is derived from the number here so that the two agree; the family 4 test below
  // depends on it.
  model.context.format_family = FormatFamily(format);
  for (int type : wage_types) {
    WageTypeRow row;
    row.code = type;
    // Columns 1 and 2 alone get a group, so an employee of another category shows which column the
    // posting reads.
    row.groups[1] = type;
    row.groups[2] = type + 200;
    model.wage_types.Add(row);
  }
  return model;
}

WageEmployee Employee(std::map<int, std::int32_t> items, int category = 1) {
  // Centre, department, activity and both numbers are the same for every employee made here, so
  // tests can name the expected keys directly. The second slot, the agreement kind and the other
  // fields keep their defaults until a test sets them.
  WageEmployee e;
  e.category = category;
  e.centre = 10;
  e.department = 1;
  e.activity = 5;
  e.employee_id = 4242;
  e.personal_number = 17;
  e.items = std::move(items);
  return e;
}

std::int32_t Posted(const PostingModel& model, std::int32_t group, std::int32_t centre) {
  // A sum of 0 can mean no posting or postings that cancel each other, so tests that need an empty
  // list ask for the count instead.
  std::int32_t sum = 0;
  for (const GeneralPosting& p : model.general.Entries())
    if (p.group == group && p.centre == centre) sum += p.amount;
  return sum;
}

void PostMonth(PostingModel& model, WagePosting& posting, const WageEmployee& e) {
  // The keys go first, because postings take their centre and activity from the context. The model
  // has to be the one that the posting object was built on.
  SetWagePostingKeys(model.context, e, 1);
  posting.PostEmployeeMonth(e);
}

TEST(AccountingWagePosting, MealAllowanceLosesItsOverLimitPartWithOneNotice) {
  PostingModel model = ModelOfFormat(21, {83, 149});
  MessageLines messages;
  WagePosting posting(model, messages, {});
  // The amount of wage type 149 is taken out of 83: 1500 - 300 = 1200 here and 1000 - 100 = 900
  // for the next employee, together 2100. Wage type 149 itself keeps its 300 + 100.
  PostMonth(model, posting, Employee({{83, 1500}, {149, 300}}));
  PostMonth(model, posting, Employee({{83, 1000}, {149, 100}}));
  EXPECT_EQ(Posted(model, 83, 10), 2100);
  EXPECT_EQ(Posted(model, 149, 10), 400);
  // Both employees have such a part, but the same posting object serves both and the notice
  // appears once.
  EXPECT_EQ(std::count_if(messages.Lines().begin(), messages.Lines().end(),
                          [](const MessageLine& l) { return l.text == kMealAllowanceNotice; }),
            1);
}

TEST(AccountingWagePosting, CategorySevenPostsUnderWageType93AndSkipsItem117) {
  PostingModel model = ModelOfFormat(21, {10, 52, 93, 117});
  MessageLines messages;
  WagePosting posting(model, messages, {});
  // The 8000 of wage type 10 go to 93, and item 117 leaves nothing, so the general list holds a
  // single posting.
  PostMonth(model, posting, Employee({{10, 8000}, {117, 600}}, 7));
  ASSERT_EQ(model.general.Count(), 1);
  EXPECT_EQ(Posted(model, 93, 10), 8000) << "category 7 reads column 1";

  // For category 2 item 117 counts: it is posted to group 117 + 200 = 317, and the same amount is
  // taken out of wage type 52, group 252.
  PostMonth(model, posting, Employee({{117, 600}}, 2));
  EXPECT_EQ(Posted(model, 317, 10), 600);
  EXPECT_EQ(Posted(model, 252, 10), -600);
}

TEST(AccountingWagePosting, EveryAmountOfAMissingWageTypeIsCounted) {
  // 160 is missing: its first amount still moves out of wage type 93, and
  // from then on nothing of 160 is posted or counted.
  PostingModel model = ModelOfFormat(21, {10, 93});
  MessageLines messages;
  WagePosting posting(model, messages, {});
  // Wage types 15 and 160 have no row in the model. The 500 still leaves 93 as a negative amount,
  // and this first meeting turns wage type 160 off for the rest of the run.
  PostMonth(model, posting, Employee({{10, 100}, {160, 500}, {15, 40}}));
  PostMonth(model, posting, Employee({{160, 300}, {15, 60}}));
  EXPECT_FALSE(model.context.wage_type_160_enabled);
  EXPECT_EQ(Posted(model, 93, 10), -500);
  // The error sums start at wage type 9, hence the offset. The 300 of the second employee are
  // missing from the 500, while wage type 15 collects 40 + 60 = 100 from both.
  EXPECT_EQ(model.errors.A(160 - 9), 500);
  EXPECT_EQ(model.errors.A(15 - 9), 100);
  EXPECT_EQ(Posted(model, 10, 10), 100);

  MessageLines window;
  window.Add("Výpis :");
  PostingProtocol protocol(window, 1, "03/2026");
  protocol.WriteErrorSection(2, model.errors);
  ASSERT_GE(protocol.Lines().size(), 4u);
  EXPECT_EQ(protocol.Lines()[3], "Druh mzdy: 15   Kč:      100  Chybí druh mzdy v tab 2.4.2 Druhy mezd - zúčtovací skupiny");
  EXPECT_EQ(protocol.Lines()[4], "Druh mzdy:160   Kč:      500  Chybí druh mzdy v tab 2.4.2 Druhy mezd - zúčtovací skupiny");

  // Here the wage type has a row, but column 2 holds no group. That is counted in B, apart from
  // the wage types without a row, which go to A.
  PostingModel without_group = ModelOfFormat(21, {});
  WageTypeRow row;
  row.code = 20;  // a group for category 1 only
  row.groups[1] = 20;
  without_group.wage_types.Add(row);
  WagePosting second(without_group, messages, {});
  PostMonth(without_group, second, Employee({{20, 700}}, 2));
  EXPECT_EQ(without_group.general.Count(), 0);
  EXPECT_EQ(without_group.errors.B(20 - 9), 700);
}

TEST(AccountingWagePosting, ARePostedItemMovesItsAmountToTheNewCentre) {
  PostingModel model = ModelOfFormat(21, {10});
  MessageLines messages;
  WagePosting posting(model, messages, {});
  const WageEmployee e = Employee({{10, 5000}});
  PostMonth(model, posting, e);
  // The move makes two postings under the same group: -1000 at centre 10, leaving 5000 - 1000 =
  // 4000, and 1000 at centre 20. The two refused calls below change neither sum.
  posting.PostRePostedItem(e, 10, 1000, 20);
  posting.PostRePostedItem(e, 160, 1000, 20);  // not among the re-posted items
  posting.PostRePostedItem(e, 10, 1000, 0);    // no new centre
  EXPECT_EQ(Posted(model, 10, 10), 4000);
  EXPECT_EQ(Posted(model, 10, 20), 1000);
  // The posting at centre 20 must not leave that centre in the context, or the employee's later
  // postings would land there.
  EXPECT_EQ(model.context.current_centre, 10);
}

TEST(AccountingWagePosting, FormatsChooseTheKeys) {
  struct Case {
    int format;
    std::int32_t centre, activity;
  };
  // The employee: centre 10, department 1, activity 5, ID 4242.
  for (const Case& c : {Case{39, 4242, 5}, Case{21, 10, 5}, Case{20, 10, 0}, Case{12, 10, 5}}) {
    PostingModel model = ModelOfFormat(c.format, {10});
    MessageLines messages;
    WagePosting posting(model, messages, {});
    PostMonth(model, posting, Employee({{10, 100}}));
    ASSERT_EQ(model.general.Count(), 1) << c.format;
    EXPECT_EQ(model.general.Entries()[0].centre, c.centre) << c.format;
    EXPECT_EQ(model.general.Entries()[0].activity, c.activity) << c.format;
  }
  // An employee without an activity gets a substitute key in format 12. The department is 99 in
  // both calls, so the last argument alone makes the difference: 99 gives 800 and 1 gives 700.
  AccountingRunContext ctx;
  ctx.format_number = 12;
  WageEmployee no_activity = Employee({});
  no_activity.activity = 0;
  no_activity.department = 99;
  SetWagePostingKeys(ctx, no_activity, 99);
  EXPECT_EQ(ctx.current_activity, 800);
  SetWagePostingKeys(ctx, no_activity, 1);
  EXPECT_EQ(ctx.current_activity, 700);
}

TEST(AccountingWagePosting, SickPayHalfIsAlsoPostedUnderGroup100) {
  PostingModel model = ModelOfFormat(20, {86});
  MessageLines messages;
  // The option p315 = 2 is set for this test; the others leave it at its default.
  WagePosting posting(model, messages, {.p315 = 2});
  PostMonth(model, posting, Employee({{86, 900}}));
  EXPECT_EQ(Posted(model, 86, 10), 900);
  // The same 900 appear a second time under group 100, at centre 0 and not at the employee's
  // centre. After the month is posted the separate sum for that group is 0.
  EXPECT_EQ(Posted(model, 100, 0), 900);
  EXPECT_EQ(posting.GroupHundredSum(), 0);
}

TEST(AccountingWagePosting, Family4WritesAWorkRecordPerAmountAndCountsGroupsWithoutAccounts) {
  samples::TempDir dir;
  PostingModel model = ModelOfFormat(42, {10, 11});
  // The table knows group 10, but category 2 posts wage types 10 and 11 to groups 210 and 211, so
  // both lack accounts.
  model.groups.Add({.group = 10, .debit = 521000, .credit = 331000});
  WorkFile family4(dir.path() + "MZ_UCEMK.DTA", kWorkRecordLength);
  WorkFile items(dir.path() + "MZ_UCETD.DTA", kEmployeeItemRecordLength);
  // Both files must exist before the month is posted, since records are appended to them during
  // the posting.
  family4.Create();
  items.Create();
  MessageLines messages;
  WagePosting posting(model, messages, {}, &family4, &items);
  WageEmployee e = Employee({{10, 2500}, {11, 300}}, 2);
  // Three of the four entries give an item record: 23, 48 and 20. The one under 30 gives none.
  e.second_slot = {{23, 40}, {48, 15}, {20, 5}, {30, 99}};
  e.y6a = 12000;
  PostMonth(model, posting, e);
  family4.Close();
  items.Close();
  // This error sum is indexed by the group itself, without the offset of 9 that A and B use.
  EXPECT_EQ(model.errors.C(210), 2500) << "category 2 posts to groups the table does not hold";
  EXPECT_EQ(model.errors.C(211), 300);
  EXPECT_EQ(model.general.Count(), 2) << "the general list still takes them";
  EXPECT_EQ(std::filesystem::file_size(items.Path()), 3 * kEmployeeItemRecordLength) << "23, 48 as 23, 20 in family 4";

  // Without accounts no work record is written, so the file is still empty although the general
  // list took both amounts.
  payrolldata::TUcSesStream stream(family4.Path());
  ASSERT_EQ(stream.PostingCount(), 0);
  PostingModel with_accounts = ModelOfFormat(42, {10});
  // Now group 210 has its accounts. The employee still brings wage type 11, which this model does
  // not know, so one record is expected and not two.
  with_accounts.groups.Add({.group = 210, .debit = 521000, .credit = 331000});
  family4.Create();
  // A null pointer in place of the item file is allowed; the second slot is then not written
  // anywhere.
  WagePosting again(with_accounts, messages, {}, &family4, nullptr);
  PostMonth(with_accounts, again, e);
  family4.Close();
  payrolldata::TUcSesStream reread(family4.Path());
  reread.SetKind(3);
  reread.SetAccountingOutput(42);
  ASSERT_EQ(reread.PostingCount(), 1);
  payrolldata::TWVetaUcSes r;
  ASSERT_TRUE(reread.ReadPosting(r, 0));
  EXPECT_EQ(r.Druh, 210);
  EXPECT_EQ(r.MDuc, 521000);
  EXPECT_EQ(r.KcMD, 2500);
  EXPECT_EQ(r.Vykon, 12);
  // The record carries the personal number 17 and not the employee ID 4242.
  EXPECT_EQ(r.OsUc, 17);
  EXPECT_EQ(r.Doklad, "210") << "category 2, wage type 10";
}

// A production item handed over into the month leaves the wage posting,
// since the production step posts it: under its own wage type, as wage
// type 93 for category 7, and as the agreement's wage type for agreement
// workers.
TEST(AccountingWagePosting, ProductionItemsAreTakenOutUnderTheirWageType) {
  struct Case {
    const char* what;
    int category, agreement_kind, p124, wage_type;
    int taken_from;  // the wage type whose group loses the amount
  };
  // Agreement kinds 2 and 22 lose the amount from wage type 61, but just for certain wage types:
  // 12 and 90 do, 55 stays its own. Kind 1 goes to 60 when P124 is set and otherwise keeps its own
  // wage type, and category 7 goes to 93.
  const std::vector<Case> cases = {
      {"own wage type", 1, 0, 0, 12, 12},
      {"category 7", 7, 0, 0, 12, 93},
      {"agreement to perform work", 1, 2, 0, 12, 61},
      {"agreement 22, wage type 90", 1, 22, 0, 90, 61},
      {"work agreement with P124 45", 1, 1, 45, 12, 60},
      {"work agreement without it", 1, 1, 0, 12, 12},
      {"agreement, other wage type", 1, 2, 0, 55, 55},
  };
  for (const Case& c : cases) {
    // Every wage type that may lose the amount has a row, so a wrong choice shows as a missing
    // -700 and not as an error sum.
    PostingModel model = ModelOfFormat(22, {12, 55, 60, 61, 90, 93});
    MessageLines messages;
    WagePosting posting(model, messages, {.p124 = c.p124});
    WageEmployee e = Employee({}, c.category);
    e.agreement_kind = c.agreement_kind;
    // The month itself is not posted here, so the keys are set directly, and the general list
    // holds nothing but what the production item takes out.
    SetWagePostingKeys(model.context, e, 1);
    posting.PostProductionItem(e, c.wage_type, 700);
    EXPECT_EQ(Posted(model, c.taken_from, 10), -700) << c.what;
  }
}

}  // namespace
