/*
 * Turns an employee's monthly wage items into rows of the model's general postings.
 * SetWagePostingKeys must run first for each employee, because it puts centre, activity and job
 * into the shared run context from which the posting methods read them. PostEmployeeMonth then
 * filters the items, PostWageItem decides by format and category which wage types and keys an item
 * uses, and PostWageAmount resolves the wage type to a group and posts it. Missing wage types,
 * groups or accounts are counted in the model's errors and do not stop the run. Some items also go
 * to two optional work files.
 */
#include "accounting/engine/wage_posting.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/text_helpers.h"
#include "accounting/engine/work_files.h"

namespace pel::accounting {

namespace {
bool OneOfWagePosting(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }
}  // namespace

// An item the employee does not have reads as 0, so callers need no presence check.
std::int32_t WageEmployee::Item(int number) const {
  const auto it = items.find(number);
  return it == items.end() ? 0 : it->second;
}

bool IsRePostedWageItem(int item) {
  return item == 6 || item == 7 || (item >= 10 && item <= 94) || OneOfWagePosting(item, {102, 117, 139, 145, 146, 149, 178});
}

// Items 160 and 161 are posted with the month but cannot be moved to another centre, since
// PostRePostedItem accepts only the narrower set.
bool IsPostedWageItem(int item) { return IsRePostedWageItem(item) || item == 160 || item == 161; }

// Centre and job are set afresh on each call. The activity is written only in the branches below;
// for other formats the value already in the context stays.
void SetWagePostingKeys(AccountingRunContext& ctx, const WageEmployee& e, int plant) {
  const int f = ctx.format_number;
  const int family = FormatFamily(f);
  ctx.current_job = 0;
  ctx.current_centre = e.centre != 0 ? e.centre : e.department;
  // This replaces the fallback above. Department 123 with centre 45 gives 12 * 100000 + 45 =
  // 1200045.
  if (f == 21) ctx.current_centre = (e.department / 10) * 100000 + e.centre;
  if (family == 1 || family == 3) {
    if (family == 1 || f == 38) {
      // A positive activity of the employee wins. Otherwise 800 applies when plant and department
      // are both 99, and 700 in other cases.
      ctx.current_activity = e.activity > 0 ? e.activity : (plant == 99 && e.department == 99 ? 800 : 700);
      if (OneOfWagePosting(f, {10, 16, 66, 76})) ctx.current_job = e.job;
      if (f == 65) ctx.current_job = e.personal_number;
    }
    if (OneOfWagePosting(f, {36, 86, 88, 89})) {
      ctx.current_activity = e.activity;
      ctx.current_job = e.job;
    } else if (f == 39) {
      // In format 39 the employee's id takes the place of the centre, so postings are kept per
      // person.
      ctx.current_centre = e.employee_id;
      ctx.current_activity = e.activity;
      ctx.current_job = e.job;
    } else if (f == 31) {
      ctx.current_activity = e.activity;
    }
  } else if (family == 2 || family == 5) {
    if (OneOfWagePosting(f, {21, 25, 26, 51, 57, 83, 85, 87})) ctx.current_activity = e.activity;
  }
}

WagePosting::WagePosting(PostingModel& model, MessageLines& messages, WagePostingSettings settings,
                         WorkFile* family4_file, WorkFile* employee_items)
    : model_(model),
      messages_(messages),
      settings_(settings),
      family4_file_(family4_file),
      employee_items_(employee_items) {}

// The single way into the general postings for this class. The wage type and the employee's
// category give the group; if either lookup fails, the amount is counted as an error and nothing
// is posted.
void WagePosting::PostWageAmount(int wage_type, std::int32_t centre, std::int32_t activity, std::int32_t job,
                                 std::int32_t amount, const WageEmployee& e) {
  AccountingRunContext& ctx = model_.context;
  const int f = ctx.format_number;
  const bool by_category = f == 51;
  // Overrides the centre the caller passed, whatever it was.
  if (f == 39) centre = e.employee_id;
  const auto category = static_cast<std::uint8_t>(e.category);
  // Type 100 is its own group and skips the wage type table. It leaves `current_group` unchanged
  // and writes no family 4 record.
  if (wage_type == 100) {
    model_.general.Post({.group = 100, .activity = activity, .centre = centre, .job = job, .amount = amount,
                         .category = category, .employee_id = f == 39 ? e.employee_id : 0},
                        by_category, ctx.group_of_102, ctx.group_of_71);
    return;
  }
  const WageTypeRow* row = model_.wage_types.Find(wage_type);
  if (!row) {
    model_.errors.CountMissingWageType(wage_type, amount);
    // PostWageItem checks these switches before it posts anything for items 160 and 161.
    if (wage_type == 160) ctx.wage_type_160_enabled = false;
    if (wage_type == 161) ctx.wage_type_161_enabled = false;
    return;
  }
  const std::int32_t group = GroupForCategory(*row, e.category);
  // Both groups are remembered before the posting because the calls to Post pass them on.
  if (wage_type == 102) ctx.group_of_102 = group;
  if (wage_type == 71) ctx.group_of_71 = group;
  if (group == 0) {
    model_.errors.CountMissingCategoryGroup(wage_type, amount);
    return;
  }
  ctx.current_group = group;
  // Only the last three digits of the group count: 2013 gives 13, so a category 3 employee is
  // posted with activity 3.
  if (FormatFamily(f) == 3 && e.category == 3 && OneOfWagePosting(group % 1000, {13, 32, 39, 44, 46, 51, 52, 58})) activity = 3;
  model_.general.Post({.group = group, .activity = activity, .centre = centre, .job = job, .amount = amount,
                       .category = category, .employee_id = f == 39 ? e.employee_id : 0},
                      by_category, ctx.group_of_102, ctx.group_of_71);
  if (FormatFamily(f) != 4) return;
  const PostingGroupRow* accounts = model_.groups.Find(group);
  // The general posting has already been made here, so missing accounts cost only the family 4
  // record. The check runs even without a file, so the error is still counted.
  if (!accounts) {
    model_.errors.CountMissingGroupAccounts(group, amount);
    return;
  }
  if (!family4_file_) return;
  AccountingWorkRecord r;
  r.debit_account = accounts->debit;
  r.group = group;
  // Integer division drops the last three digits: 12345 gives 12.
  r.secondary_key = e.y6a / 1000;
  r.centre = f == 39 ? e.centre : centre;
  r.employee_key = f == 39 ? e.employee_id : e.personal_number;
  r.amount = amount;
  r.text = Spaces(10);
  r.extra_key = f == 39 ? e.department : centre;
  // Category 2 with wage type 52 gives "252".
  r.code_text = IntRight(e.category * 100 + (wage_type == 100 ? 1 : wage_type), 3);
  family4_file_->Append(EncodeWorkRecord(r));
}

void WagePosting::PostAs93(std::int32_t amount, const WageEmployee& e, std::int32_t activity) {
  PostWageAmount(93, model_.context.current_centre, activity, 0, amount, e);
}

// Each special item is handled in a block that returns, so the general range further down sees
// only what is left. For category 7, most amounts go to wage type 93 instead of the item's own
// type.
void WagePosting::PostWageItem(int item, std::int32_t amount, const WageEmployee& e) {
  AccountingRunContext& ctx = model_.context;
  const int f = ctx.format_number;
  const std::int32_t centre = ctx.current_centre;
  const std::int32_t activity = ctx.current_activity;
  const std::int32_t job = ctx.current_job;
  const bool seven = e.category == 7;

  // Items 6 and 102 both post as wage type 102, and the format decides which keys survive. The
  // last branch drops centre and activity and sets job 1, so the row carries none of the
  // employee's own keys. Format 36 treats the two differently: 102 loses its centre, 6 keeps it.
  if (item == 6 || item == 102) {
    const int type = 102;
    if (OneOfWagePosting(f, {20, 32, 34, 35, 50, 54, 56, 63, 81, 82, 84})) {
      PostWageAmount(type, centre, 0, 1, amount, e);
    } else if (item == 102 && f == 36) {
      PostWageAmount(type, 0, activity, job, amount, e);
    } else if (OneOfWagePosting(f, {38, 39, 65, 80, 86, 88, 89}) || (item == 6 && f == 36)) {
      PostWageAmount(type, centre, activity, job, amount, e);
    } else {
      PostWageAmount(type, 0, 0, 1, amount, e);
    }
    return;
  }
  // Item 7 makes no posting; only format 51 records it, under code 28.
  if (item == 7) {
    if (f == 51) WriteEmployeeItem(28, amount, e);
    return;
  }
  if (item == 160 || item == 161) {
    const bool enabled = item == 160 ? ctx.wage_type_160_enabled : ctx.wage_type_161_enabled;
    // Once its wage type was found missing (its first amount counted
    // then), later amounts of the step are neither posted nor counted.
    if (!enabled) return;
    // The two postings offset each other: 500 goes as -500 to type 93 and as 500 to the item's own
    // type.
    PostAs93(-amount, e, activity);
    PostWageAmount(item, centre, activity, job, amount, e);
    return;
  }
  if (item == 71) {
    // These formats drop the activity and use the personal number as job, which keeps the amounts
    // apart by person.
    if (f == 51 || f == 57) {
      if (seven)
        PostWageAmount(93, centre, 0, e.personal_number, amount, e);
      else
        PostWageAmount(71, centre, 0, e.personal_number, amount, e);
    } else if (seven) {
      PostAs93(amount, e, activity);
    } else {
      PostWageAmount(71, centre, activity, job, amount, e);
    }
    return;
  }
  if (item == 76 || item == 79) {
    if (seven)
      PostAs93(amount, e, activity);
    else if (OneOfWagePosting(f, {16, 66, 76}))
      PostWageAmount(item, centre, activity, 0, amount, e);
    else
      PostWageAmount(item, centre, activity, job, amount, e);
    return;
  }
  if (item == 117) {
    if (seven) return;
    PostWageAmount(117, centre, activity, job, amount, e);
    // An amount of 300 on type 117 is balanced by -300 on type 52. It is widened to 64 bits before
    // the negation because the lowest 32-bit value has no positive counterpart.
    PostWageAmount(52, centre, activity, job, CheckedAdd(0, -std::int64_t{amount}), e);
    return;
  }
  const bool general_item = (item >= 10 && item <= 94) || OneOfWagePosting(item, {139, 145, 146, 149, 178});
  if (!general_item) return;
  if (seven) {
    PostAs93(amount, e, activity);
  } else {
    std::int32_t own_activity = activity;
    std::int32_t own_job = job;
    // With this switch on, item 83 moves from activity 700 to 714 and from 800 to 814; other
    // activities stay as they are.
    if (item == 83 && ctx.company_switch[5]) {
      if (own_activity == 700) own_activity = 714;
      if (own_activity == 800) own_activity = 814;
    }
    if (item == 73 && f == 57) own_job = e.personal_number;
    PostWageAmount(item, centre, own_activity, own_job, amount, e);
  }
  // This is a second posting on top of the one above, and it is made for category 7 as well.
  if (item == 86 && settings_.p315 == 2) {
    if (f > 19 && !OneOfWagePosting(f, {24, 27, 29, 36, 38, 39, 51, 56, 57, 80, 86, 88, 89})) {
      PostWageAmount(100, 0, 0, 1, amount, e);
    } else {
      // Only this branch adds to the sum; amounts posted without centre and activity are not in
      // it.
      group_100_sum_ = CheckedAdd(group_100_sum_, amount);
      PostWageAmount(100, centre, activity, 1, amount, e);
    }
  }
}

void WagePosting::PostEmployeeMonth(const WageEmployee& e) {
  AccountingRunContext& ctx = model_.context;
  for (const auto& [item, value] : e.items) {
    if (!IsPostedWageItem(item)) continue;
    std::int32_t amount = value;
    if (item == 83 && amount > 0) {
      const std::int32_t over_limit = e.Item(149);
      if (over_limit > 0) {
        // With 2000 in item 83 and 300 in item 149, 1700 is posted here. Item 149 is itself a
        // posted item and brings the other 300, so nothing is counted twice. A result of 0 is
        // skipped below.
        amount = CheckedAdd(amount, -std::int64_t{over_limit});
        // The flag lives in the run context, so the notice is not repeated for each further
        // employee.
        if (!ctx.m83_notice_shown) {
          ctx.m83_notice_shown = true;
          messages_.Add(std::string(kMealAllowanceNotice), LineStyle::Info);
        }
      }
    }
    if (amount != 0) PostWageItem(item, amount, e);
  }
  const int f = ctx.format_number;
  // These values are not posted; they only become employee item records. Items 48 and 49 are both
  // written under code 23, and 20 and 21 need a listed format or format code 255.
  for (const auto& [item, value] : e.second_slot) {
    if (item < 1 || item > 90 || value == 0) continue;
    if (item == 20 || item == 21) {
      if (OneOfWagePosting(f, {32, 34, 35, 51, 81, 82, 84}) || (f >= 40 && f <= 49) || settings_.format_code == 255)
        WriteEmployeeItem(static_cast<std::uint8_t>(item), value, e);
    } else if (OneOfWagePosting(item, {23, 26, 46, 50})) {
      WriteEmployeeItem(static_cast<std::uint8_t>(item), value, e);
    } else if (item == 48 || item == 49) {
      WriteEmployeeItem(23, value, e);
    }
  }
}

// Posts the amount with its sign reversed, under the employee's current keys: 100 becomes -100.
void WagePosting::PostProductionItem(const WageEmployee& e, int wage_type, std::int32_t amount) {
  const AccountingRunContext& ctx = model_.context;
  const std::int32_t negated = CheckedAdd(0, -std::int64_t{amount});
  if (e.category == 7) {
    PostWageAmount(93, ctx.current_centre, ctx.current_activity, 0, negated, e);
    return;
  }
  const bool work_kind = (wage_type >= 10 && wage_type <= 49) || OneOfWagePosting(wage_type, {60, 64, 69, 90});
  int type = wage_type;
  // Agreement kinds 2 and 22 turn work wage types into 61, and kind 1 turns them into 60 only when
  // p124 is 45. Types outside the work range, such as 50, keep their number.
  if (work_kind && (e.agreement_kind == 2 || e.agreement_kind == 22))
    type = 61;
  else if (work_kind && settings_.p124 == 45 && e.agreement_kind == 1)
    type = 60;
  PostWageAmount(type, ctx.current_centre, ctx.current_activity, ctx.current_job, negated, e);
}

// Moves an amount between centres by reversing it and posting it again: 400 moved from 10 to 20
// gives -400 on 10 and 400 on 20. A new centre of 0 means there is nothing to move.
void WagePosting::PostRePostedItem(const WageEmployee& e, int item, std::int32_t amount, std::int32_t new_centre) {
  if (!IsRePostedWageItem(item) || new_centre == 0) return;
  AccountingRunContext& ctx = model_.context;
  PostWageItem(item, CheckedAdd(0, -std::int64_t{amount}), e);
  const std::int32_t own_centre = ctx.current_centre;
  // PostWageItem takes the centre from the context, so it is swapped for the second posting and
  // then put back for the employee's next items.
  ctx.current_centre = new_centre;
  PostWageItem(item, amount, e);
  ctx.current_centre = own_centre;
}

void WagePosting::SortPostings() {
  const int f = model_.context.format_number;
  // All of family 1 and the listed formats sort in mode 1, the rest in mode 2.
  const bool mode1 = FormatFamily(f) == 1 || OneOfWagePosting(f, {25, 26, 51, 57, 83, 85, 87});
  model_.general.Sort(mode1 ? 1 : 2);
}

void WagePosting::WriteEmployeeItem(std::uint8_t code, std::int32_t amount, const WageEmployee& e) {
  // Without a file the call does nothing, so callers need not test for one.
  if (!employee_items_) return;
  EmployeeItemRecord r;
  r.employee_id = e.employee_id;
  r.plant = e.department;
  r.personal_number = e.personal_number;
  r.name = e.name;
  r.code = code;
  r.amount = amount;
  // Category 6 is tested first and gives 3 whatever the agreement. Kind 2 needs both the setting
  // and agreement kind 2 or 22.
  r.kind = e.category == 6 ? 3
           : (settings_.deductions_have_dpp_account && (e.agreement_kind == 2 || e.agreement_kind == 22)) ? 2
                                                                                                      : 0;
  employee_items_->Append(EncodeEmployeeItemRecord(r));
}

}  // namespace pel::accounting
