/*
 * Posts production wage items into the detail list and, for some formats, into a work file, then
 * prints the gross wage sheet. PostProductionWages prepares the files and decides whether posting
 * runs; CollectProductionWages sorts the items and feeds them to AddDetailPosting, which finds the
 * group and may pass the amount on to WriteProductionDetailRecord. Amounts that find no wage type,
 * group or accounts go to the model's error counters, which become protocol lines at the end.
 */
#include "accounting/engine/production_wage_posting.h"

#include <algorithm>
#include <filesystem>

#include "accounting/engine/gross_wage_sheet.h"
#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/text_helpers.h"
#include "accounting/engine/work_files.h"
#include "core/text/S_NUM.h"
#include "payrolldata/constants/LegalConstants.h"

namespace pel::accounting {

namespace {
bool OneOfProductionWagePosting(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }
std::string ProductionWagePostingZeros(std::int64_t value, int width) { return ZeroPadSignedText(IntRight(value, width)); }
}  // namespace

// The personal number must lead the key: CollectProductionWages recognises a new employee by its
// change, so one person's items have to be adjacent. An item without an employee sorts as number
// 0.
std::string ProductionWageSortKey(const ProductionWageItem& item) {
  const std::int32_t personal = item.employee ? item.employee->personal_number : 0;
  return ProductionWagePostingZeros(personal, 6) + ProductionWagePostingZeros(item.centre, 6) + ProductionWagePostingZeros(item.wage_type, 2);
}

bool ProductionWagesPosted(const AccountingRunContext& ctx, bool answered_yes) {
  // Variant 28 or a negative answer rules posting out before the format is looked at.
  if (ctx.variant_code == 28 || !answered_yes) return false;
  return !OneOfProductionWagePosting(ctx.format_number,
                {11, 12, 14, 15, 17, 18, 19, 52, 61, 62, 64, 65, 67, 68, 69, 71, 72, 74, 75, 77, 78, 79});
}

void WriteProductionDetailRecord(PostingModel& model, std::int32_t group, std::int32_t amount,
                                 std::int32_t second_amount, const ProductionEmployee& e, const std::string& text,
                                 std::int32_t value, std::int32_t centre_key, int wage_type, std::int32_t key,
                                 WorkFile* file2) {
  const PostingGroupRow* row = model.groups.Find(group);
  if (!row) {
    // The missing accounts are counted even when no work file was given, because the file is
    // tested only at the append.
    model.errors.CountMissingGroupAccounts(group, amount);
    return;
  }
  const int f = model.context.format_number;
  const int family = FormatFamily(f);
  AccountingWorkRecord r;
  r.debit_account = row->debit;
  r.credit_account = row->credit;
  // The record's group field takes the work key, not the posting group. The group itself supplies
  // the accounts and is stored only as the secondary key of category 3 in some family 3 formats.
  r.group = key;
  if (family == 3 && e.category == 3 && !OneOfProductionWagePosting(f, {36, 38, 39, 86, 88, 89})) r.secondary_key = group;
  if (family == 4) {
    r.secondary_key = e.y6a / 1000;
    r.employee_key = e.personal_number;
  }
  r.centre = centre_key;
  r.second_amount = second_amount;
  r.amount = amount;
  r.text = text;
  r.extra_key = value;
  // Wage type 15 gives "153" in family 3; in family 4 with category 2 it gives "215".
  r.code_text = IntRight(family == 3 ? wage_type * 10 + 3 : wage_type + e.category * 100, 3);
  if (file2) file2->Append(EncodeWorkRecord(r));
}

void AddDetailPosting(PostingModel& model, int wage_type, const ProductionEmployee& e, std::int32_t centre_key,
                      const std::string& text, std::int32_t key, std::int32_t amount, std::int32_t second_amount,
                      std::int32_t value, WorkFile* file2) {
  const WageTypeRow* row = model.wage_types.Find(wage_type);
  if (!row) {
    model.errors.CountMissingWageType(wage_type, amount);
    return;
  }
  const std::int32_t group = GroupForCategory(*row, e.category);
  // Group 0 means the row exists but has no group for this category, which is counted apart from a
  // missing wage type so that the protocol can tell the two cases.
  if (group == 0) {
    model.errors.CountMissingCategoryGroup(wage_type, amount);
    return;
  }
  const int f = model.context.format_number;
  const int family = FormatFamily(f);
  DetailPosting p{.group = group, .centre_key = centre_key, .text = text, .key = key, .amount = amount,
                  .second_amount = second_amount, .value = value};
  if (f == 39) {
    p.employee_id = e.employee_id;
    p.employee_centre = e.centre;
    p.employee_value = e.department;
    p.personal_number = e.personal_number;
  }
  // The amount enters the detail list before its group's accounts are looked up, so an amount
  // without accounts is still in the list although it gets no work record.
  model.detail.Post(p, family == 3);
  if ((family == 3 || family == 4) && !OneOfProductionWagePosting(f, {38, 39, 86, 88, 89}) && amount != 0)
    WriteProductionDetailRecord(model, group, amount, second_amount, e, text, value, centre_key, wage_type, key,
                                file2);
}

namespace {

void CollectProductionWages(PostingModel& model, std::vector<ProductionWageItem>& items,
                            const ProductionWageSettings& settings, MessageLines& messages,
                            PostingProtocol& protocol, SheetState& sheet, WorkFile& file2) {
  messages.Add("...zúčtování výrobních mezd (Hmezd)", LineStyle::Info);
  // The stable sort keeps items with equal keys in their incoming order, which matters because the
  // levy base below is used up item by item.
  std::stable_sort(items.begin(), items.end(), [](const ProductionWageItem& a, const ProductionWageItem& b) {
    return ProductionWageSortKey(a) < ProductionWageSortKey(b);
  });
  const int f = model.context.format_number;
  std::int32_t previous_personal = 0;
  std::int64_t remaining = 0;
  int health_state = 0;
  for (const ProductionWageItem& item : items) {
    if ((item.kind != 1 && item.kind != 2) || !item.employee) continue;
    const ProductionEmployee& e = *item.employee;
    const bool flag1 = e.row173 > 0, flag2 = e.row137 > 0, flag3 = e.row154 > 0;
    const std::int32_t value = f == 39 ? e.employee_id : e.department;
    const std::string unit = f == 56 ? Spaces(10) : item.unit;
    // Hours are kept as whole hundredths: 7.5 hours become 750.
    const std::int32_t hours = core::RoundHalfAwayToInt(item.hours * 100);
    AddDetailPosting(model, item.wage_type, e, item.centre, unit, item.work_kind, item.amount, hours, value, &file2);
    // Only format 25 goes on to derive the levies, posted as wage types 97 and 98 under the item's
    // own centre, unit and work kind.
    if (f != 25) continue;
    // Without a lookup function the kind is 0, which takes part in both levies.
    const int social = settings.social_kind ? settings.social_kind(item.wage_type) : 0;
    if (e.personal_number != previous_personal) {
      health_state = e.health_state;
      remaining = (health_state == 1 || health_state == 4) && social == 0 ? std::int64_t{e.row3} - e.y972 : 0;
      previous_personal = e.personal_number;
    }
    if (social == 0) {
      // The base left for the employee carries over between items: with 10000 left, items of 7000
      // and 5000 are levied on 7000 and 3000, and later ones on nothing. A negative item posts no
      // levy and gives its amount back to the base.
      const std::int64_t part = std::min<std::int64_t>(item.amount, remaining);
      remaining -= part;
      if (part > 0) {
        const long double rate = payrolldata::EmployerSocialRate(flag1, flag2, flag3, settings.period);
        // Adding 0.499 before rounding lifts nearly every fraction to the next crown: 100.25
        // becomes 100.749 and gives 101, while an exact 100 stays 100.
        const std::int32_t levy = core::RoundHalfAwayToInt(static_cast<double>(part * rate + 0.499L));
        AddDetailPosting(model, 97, e, item.centre, unit, item.work_kind, levy, hours, value, &file2);
      }
    }
    // This levy uses no carried base: each positive item of kind 0 or 2 is taken in full, so 1000
    // gives 90.
    if ((health_state == 1 || health_state == 2) && (social == 0 || social == 2) && item.amount > 0)
      AddDetailPosting(model, 98, e, item.centre, unit, item.work_kind,
                       core::RoundHalfAwayToInt(item.amount * 0.09), hours, value, &file2);
  }
  model.detail.Sort();
  PrintGrossWageSheet(model, sheet, settings.heading, &file2);
  // The section is built from the counters that the postings above fill, so it has to follow the
  // loop.
  protocol.WriteErrorSection(2, model.errors);
  file2.Close();
}

}  // namespace

// The items are taken by value, so sorting them does not disturb the caller's list. The result is
// always true; failures inside the posting leave as exceptions.
bool PostProductionWages(PostingModel& model, std::vector<ProductionWageItem> items,
                         const ProductionWageSettings& settings, MessageLines& messages, PostingProtocol& protocol) {
  const std::string sheet_path = (std::filesystem::path(settings.report_dir) / kGrossWageSheetFile).string();
  std::error_code ec;
  // The old sheet is removed even when nothing will be posted. SaveSheet writes no file for an
  // empty sheet, so an earlier one would otherwise pass for this run's.
  std::filesystem::remove(sheet_path, ec);
  SheetState sheet;
  const auto save = [&] { SaveSheet(sheet.lines, sheet_path, model.context.format_number, messages); };
  try {
    if (ProductionWagesPosted(model.context, settings.answered_yes)) {
      // The counters and the detail list are reset only when posting runs; otherwise they keep
      // their earlier contents.
      model.errors.Clear();
      model.detail.Clear();
      WorkFile file2((std::filesystem::path(settings.data_dir) / WorkFileName(2)).string(), kWorkRecordLength);
      file2.Create();
      CollectProductionWages(model, items, settings, messages, protocol, sheet, file2);
    }
  } catch (...) {
    // The lines printed before the exception are still saved, and the exception then goes on to
    // the caller.
    save();
    throw;
  }
  save();
  return true;
}

}  // namespace pel::accounting
