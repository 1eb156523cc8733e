/*
 * Translates between item codes, column data fields and places in the payroll sheets, and saves
 * edited cells through that translation. The kind, number and month parsed from a field address
 * the same sheet value for display and for saving. SavePayrollItemRows first changes the
 * employee's record in memory, then writes one sheet record per changed employee. The file is
 * opened once, at the first real change, and the rows share that stream.
 */
#include "codelists/engine/PayrollItemChange.h"

#include <charconv>
#include <exception>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::codelists {

namespace {

// 'K' and 'P' share group 3 and differ by list name, so the letter identifies the item, not the
// group. The last value is the highest item number: "U4" is valid, "U5" is not.
constexpr TPayrollItemKind kKinds[] = {{'H', 0, "MzlHo", 80}, {'M', 1, "MzlHo", 180}, {'S', 2, "MzlHo", 90},
                                       {'K', 3, "MzlKD", 60}, {'P', 3, "MzlPD", 60},  {'U', 4, "MzlHo", 4}};

void SayPayrollItemChange(const std::string& text, char kind) { platform::show_message(platform::kInfoCaption, text, kind); }

bool ToInt(std::string_view text, int& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be a number: "", " 12" and "12a" fail. After "12a" `out` already holds 12,
  // so it may be used only when the answer is true.
  return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

std::string PayrollItemChangeTwoDigits(int month) { return (month < 10 ? "0" : "") + std::to_string(month); }

}  // namespace

// The pointer leads into the constant table above, so it stays valid and must not be freed; an
// unknown letter gives null.
const TPayrollItemKind* PayrollItemKindOf(char kind) {
  for (const TPayrollItemKind& k : kKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

std::string PayrollItemCode(std::string_view key) {
  std::size_t i = 0;
  while (i < key.size() && (key[i] == 'X' || key[i] == ' ')) ++i;
  std::string code;
  for (; i < key.size(); ++i) {
    if (key[i] != ' ') code += key[i];
  }
  return code;
}

std::string PayrollItemColumnIdent(const std::string& code, int month) { return code + "_" + std::to_string(month); }

// Code "H12" and month 3 give "MZDPH12(03)". The month needs its two digits because
// ParsePayrollItemField reads exactly two characters before the closing parenthesis.
std::string PayrollItemFieldName(const std::string& code, int month) {
  return "MZDP" + code + "(" + PayrollItemChangeTwoDigits(month) + ")";
}

std::optional<TPayrollItemField> ParsePayrollItemField(std::string_view data_id) {
  const std::size_t at = data_id.find("MZDP");
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view rest = data_id.substr(at + 4);
  const std::size_t open = rest.find('(');
  const std::size_t close = rest.find(')', open == std::string_view::npos ? 0 : open);
  // Requires at least two characters between the parentheses, so that `close - 2` stays behind the
  // opening one. In "H12(03)" open is 3 and close is 6, which gives number 12 and month 3.
  if (rest.empty() || open == std::string_view::npos || close == std::string_view::npos || close < open + 3)
    return std::nullopt;
  TPayrollItemField f;
  f.kind = PayrollItemKindOf(rest[0]);
  // The kind is tested first: with "(" at position 0 the lookup fails, and `open - 1` is never
  // computed below zero.
  if (f.kind == nullptr || !ToInt(rest.substr(1, open - 1), f.number) ||
      !ToInt(rest.substr(close - 2, 2), f.month))
    return std::nullopt;
  if (f.number < 1 || f.number > f.kind->size || f.month < 1 || f.month > 12) return std::nullopt;
  return f;
}

std::string PayrollItemCellText(master::Type_Kmen_obj& employee, const TPayrollItemField& f) {
  try {
    // A month without a sheet shows "--", which no edit may change.
    if (!payrolldata::HasWageListOfMonth(employee, f.month, f.kind->group, 0)) return "--";
    return payrolldata::WageListText(employee, f.month, f.kind->group, f.number, {}, f.kind->list_name, 0);
  } catch (const std::exception&) {
    // A value that cannot be read shows as empty, and SavePayrollItemRows skips cells whose
    // current value is empty, so it cannot be overwritten.
    return {};
  }
}

bool SavePayrollItemRows(master::TExtObjectListKmen& list, std::vector<TPayrollItemRow>& rows,
                         const TPayrollItemSaveContext& ctx) {
  int errors = 0;
  bool failed = false;
  payrolldata::TMzlPolStream* stream = nullptr;
  int row_number = 0;
  for (TPayrollItemRow& row : rows) {
    if (ctx.progress) ctx.progress(++row_number);
    int id = 0;
    if (!ToInt(row.id_text, id) || id < 100) {
      SayPayrollItemChange("Interní chyba - chybné idzam" + std::to_string(id), 'W');
      continue;
    }
    master::Type_Kmen_obj* employee = list.FindById(id);
    // The sheet record is rewritten whole from the sheets the screen read:
    // when another user saved this employee's sheets since, writing them
    // would put the old values back over his.
    bool checked = false;
    bool changed = false;
    std::string last_ident;
    // Cells run from last to first, so `last_ident` ends as the differing cell nearest the front
    // of the row; the message about a failed write names that one.
    for (auto cell = row.cells.rbegin(); cell != row.cells.rend(); ++cell) {
      if (errors > 5) {
        if (!ctx.ask_go_on || !ctx.ask_go_on()) return false;
        // The sixth error brings the question. Going on leaves a count of 1, so the next question
        // comes after five more errors.
        errors -= 5;
      }
      std::string value = core::TrimRepeated(" ", cell->new_value, false, true);
      if (value.empty() && cell->has_default) value = "0";
      const std::string current = core::TrimRepeated(" ", cell->old_value, false, true);
      // This test stands before the file is opened, so a run without any changed cell never asks
      // for exclusive access.
      if (value == current || current.empty() || current == "--") continue;
      last_ident = cell->ident;
      if (stream == nullptr) {
        stream = ctx.open_for_write ? ctx.open_for_write() : nullptr;
        if (stream == nullptr) {
          SayPayrollItemChange("Nelze otevřít výhradně soubor mzdových listů\n\rNebude uloženo ( spusťte si jako síťovou verzi) !!!",
              'E');
          return false;
        }
      }
      // Done once per employee and before the first SetWageListItem: afterwards the record built
      // from memory would contain the new values and no longer equal the stored one.
      if (!checked && employee != nullptr) {
        checked = true;
        payrolldata::TWageListDRecord stored{};
        const int read = payrolldata::ReadWageListDRecord(*stream, stored, employee->m().u16(master::kmen::FPOS), id, false);
        if (read != 0 || stored != payrolldata::BuildWageListRecord(*employee)) {
          SayPayrollItemChange(std::string(payrolldata::kListChangedText) + "\n\r(Nelze uložit údaj - " + cell->ident +
                  " pro zaměstnance IdZam : " + std::to_string(id) + ")",
              'W');
          ++errors, failed = true;
          // Nothing of this employee has been changed yet, so leaving the cell loop here also
          // skips the write below.
          break;
        }
      }
      const std::optional<TPayrollItemField> f = ParsePayrollItemField(cell->field);
      bool set = false;
      try {
        // An unknown employee or a field that does not parse leaves `set` false; the cell is
        // reported and the remaining cells are still tried.
        set = employee != nullptr && f &&
              payrolldata::SetWageListItem(*employee, f->month, f->kind->group, f->number, {}, f->kind->list_name,
                                           value);
      } catch (const std::exception&) {
        set = false;
      }
      if (!set) {
        SayPayrollItemChange("Při přípravě dat do paměti došlo k chybě, data nebudou uložena\n\r(Nelze uložit údaj - " + cell->ident +
                " pro zaměstnance IdZam : " + std::to_string(id) + ")",
            'E');
        ++errors, failed = true;
        continue;
      }
      cell->old_value = value;
      changed = true;
    }
    // `changed` becomes true only after a value was set on an existing employee, so the pointer is
    // not null below this line.
    if (!changed) continue;
    bool written = false;
    try {
      written = payrolldata::WriteWageListRecord(*employee, *stream);
      if (!written) {
        SayPayrollItemChange("Při ukládáni dat na disk došlo k chybě.\n\r(Nelze uložit údaj - " + last_ident +
                " pro zaměstnance IdZam : " + std::to_string(id) + ")",
            'E');
      }
    } catch (const std::exception&) {
      written = false;
    }
    if (!written) {
      ++errors, failed = true;
      continue;
    }
    row.written = true;
  }
  return !failed;
}

}  // namespace pel::codelists
