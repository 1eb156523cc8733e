/*
 * Collects the payment orders of one bank from deductions, levies and stored savings files, asks
 * for the dates and numbers its format needs, and hands the result to the export. CreateOrders
 * drives the run: CreateFromTable loads the chosen kinds through the table view and builds, sorts
 * and sums the orders, AskExportParameters puts the answers into the list, and ExportOrders takes
 * it from there. The list carries the state between these steps, including the lines about refused
 * rows. The parameter object is shared by all three and is read again between collecting and
 * asking.
 */
#include "payments/bank/order_creation.h"

#include <cmath>
#include <exception>
#include <filesystem>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payments/bank/bank_format_params.h"
#include "payments/bank/order_builders.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::payments::bank {

namespace ordertable_detail {

// Who an order was for, in a refusal's line.
std::string RowLabel(records::Type_Data_obj* employee) {
  // Without an employee record the line still gets a neutral label, so the reason for the refusal
  // is not lost.
  if (!employee) return "Příkaz";
  return "Os. č. " + employee->ItemText("Y1a") + " " + employee->ItemText("Jmeno");
}

// One collected kind: the report type of the view's deduction loader and
// the builder's mode.
struct DeductionKind {
  std::uint16_t bit;
  // Passed to LoadDeductionsByType; CreateFromTable uses 0 for advances, 1 for all deductions
  // together, 2 for funds, 8 for other deductions and 9 for payouts.
  int report_type;
  DeductionMode mode;
};

// Loads one kind into the view and adds an order for each row that can be built. The view owns the
// rows, so they are fetched after the load and used up before the next kind is loaded.
void AddDeductionOrders(TExtObjectListObecB& list, tableview::TExtTableIndexFilter& view, const DeductionKind& k,
                        TKonkrB& params, const OrderSources& base) {
  view.LoadDeductionsByType(k.report_type, list.BankType());
  payrolldata::TExtObjectListSrazky* rows = view.EOLSrazky.get();
  if (!rows) return;
  for (int i = 0; i < rows->Count(); ++i) {
    payrolldata::Type_Srazky_obj* row = rows->RecordAt(i);
    if (!row) continue;
    // Copied for each row because the employee changes from row to row, while the base is shared
    // by all the kinds.
    OrderSources sources = base;
    sources.employee = row->Master();
    std::string error;
    auto order = BuildOrderFromDeduction(*row, k.mode, params, sources, error);
    // A refused row becomes an error line and the loop goes on, so one unusable account does not
    // keep the remaining orders out of the list.
    if (!order) {
      list.AddErrorLine(RowLabel(row->Master()) + ": " + error);
      continue;
    }
    (void)list.AddBuiltOrder(std::move(order));
  }
}

// Works like the deduction loop, but the deduction-kind record comes with the levy itself, so the
// lookups of OrderSources are not needed.
void AddLevyOrders(TExtObjectListObecB& list, tableview::TExtTableIndexFilter& view) {
  view.CreatePayeeList(list.BankType(), false);
  payrolldata::TExtObjectListOdvody* levies = view.EOLOdvody.get();
  if (!levies) return;
  for (int i = 0; i < levies->Count(); ++i) {
    payrolldata::Type_Odvody_obj* levy = levies->RecordAt(i);
    if (!levy) continue;
    std::string error;
    auto order = BuildOrderFromLevy(*levy, levy->Kind, error);
    if (!order) {
      list.AddErrorLine("Odvod " + levy->ItemText("Pozn") + ": " + error);
      continue;
    }
    (void)list.AddBuiltOrder(std::move(order));
  }
}

// The records another run left for the bank in a Spořitel file, as stored.
void AddSporitelOrders(TExtObjectListObecB& list, const std::string& path) {
  std::error_code ec;
  // A missing file is a normal case: it adds no order and no error line.
  if (!std::filesystem::exists(path, ec)) return;
  // The file is read in full before the first order is added, so an exception halfway leaves the
  // list without part of its records.
  std::vector<std::unique_ptr<Type_ObecB_obj>> stored;
  try {
    stored = ReadOrderSetFile(path, list.Kinds());
  } catch (const std::exception& e) {
    // A damaged file adds nothing and stops the export; the file stays.
    list.AddErrorLine("Chyba při čtení souboru " + path + ": " + e.what());
    return;
  }
  // Records of another bank type are passed over without an error line. The type is checked before
  // the order is moved into the list.
  for (auto& order : stored)
    if (order->BankType() == list.BankType()) (void)list.AddBuiltOrder(std::move(order));
}

// An empty folder stays empty, so a name joined to it is relative to the current directory instead
// of the root.
std::string Slashed(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace ordertable_detail

// Returns nullptr only when there is no view; a run that finds nothing returns an empty list.
// TAmountOverflow is not caught here but passes to the caller. The employee list loaded here stays
// in the view afterwards.
std::unique_ptr<TExtObjectListObecB> CreateFromTable(tableview::TExtTableIndexFilter* view,
                                                     std::uint8_t accounting_kind, std::uint8_t sort_number,
                                                     std::uint8_t bank_type, std::uint16_t kinds, TKonkrB& params,
                                                     const std::string& bank_data_dir) {
  namespace d = ordertable_detail;
  if (!view) {
    core::InformOk("Info", "Interní chyba, nealokováno \"zvenku\": TIF");
    return nullptr;
  }
  auto list = std::make_unique<TExtObjectListObecB>(bank_type, kinds, sort_number, accounting_kind);
  // The rows are those of the listed employees: all of them, unless the
  // view was given its own list.
  if (!view->EOLKmen) {
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    (void)view->EOLKmen->Load({});
  }
  view->EnsureBankCodes();
  // The debit accounts of HSOF and of the accounting file come from the
  // deduction kinds and the wage items' accounting.
  if (bank_type == 4 || accounting_kind != 0) {
    view->EnsureDeductionAccountLists(1);
    view->EnsureWageItemAccounting();
  }
  OrderSources base;
  base.accounting_output = accounting_kind;
  base.sort_kind = sort_number;
  // The lookups hold the view and not its lists, so they see whatever is loaded at the time of the
  // call. When the block above was skipped and nothing else loaded the list, they answer nullptr,
  // which the builders take as "no such record". The view must outlive them.
  base.deduction_kind = [view](int kind) -> records::Type_Data_obj* {
    return view->EOLUcSraz ? view->EOLUcSraz->FindByKind(kind) : nullptr;
  };
  base.wage_item = [view](int item) -> records::Type_Data_obj* {
    return view->EOLMzZuct ? payrolldata::FindByWageItem(*view->EOLMzZuct, item) : nullptr;
  };

  if (kinds & kKindAdvances) d::AddDeductionOrders(*list, *view, {kKindAdvances, 0, DeductionMode::Advance}, params, base);
  // The combined kind already covers payouts and other deductions, hence the else. A mask with all
  // three bits makes a single load with report type 1; three loads would put the same payments in
  // the list more than once.
  if (kinds & kKindAllDeductions) {
    d::AddDeductionOrders(*list, *view, {kKindAllDeductions, 1, DeductionMode::Deduction}, params, base);
  } else {
    if (kinds & kKindPayouts) d::AddDeductionOrders(*list, *view, {kKindPayouts, 9, DeductionMode::Deduction}, params, base);
    if (kinds & kKindOtherDeductions)
      d::AddDeductionOrders(*list, *view, {kKindOtherDeductions, 8, DeductionMode::Deduction}, params, base);
  }
  if (kinds & kKindFunds) d::AddDeductionOrders(*list, *view, {kKindFunds, 2, DeductionMode::Fund}, params, base);
  if (kinds & kKindLevies) d::AddLevyOrders(*list, *view);
  if (kinds & kKindSavingsSettlement) d::AddSporitelOrders(*list, d::Slashed(bank_data_dir) + "MZ_SPORB.DTA");
  if (kinds & kKindSavingsAdvances) d::AddSporitelOrders(*list, d::Slashed(bank_data_dir) + "MZ_SPORZ.DTA");

  // Done once, after the last kind is added, so that sorting and summing see the orders of all the
  // kinds together.
  list->Sort();
  list->SumByRecipient();
  return list;
}

// ---- the export's questions ----------------------------------------------------------

TExportQuestions DefaultExportQuestions() {
  TExportQuestions q;
  // Gives nullopt only when the dialog is cancelled. Text that is not a date brings a message and
  // the same question again, with the typed text kept for correction.
  q.date = [](const std::string& prompt, std::optional<TYPDATUM> preset,
              bool allow_empty) -> std::optional<TYPDATUM> {
    std::string initial = preset ? core::DateToDotText(*preset) : std::string();
    for (;;) {
      bool ok = false;
      const std::string text = core::InputTextDialog(prompt, "Zadejte datum", 10, ok, initial);
      if (!ok) return std::nullopt;
      TYPDATUM date{};
      if (core::TypedDotTextToDate(text, allow_empty, date)) return date;
      platform::show_message("Chyba", "Chybně zadané datum: " + text, 'E');
      initial = text;
    }
  };
  q.number = [](const std::string& prompt, int digits, std::int64_t preset) -> std::optional<std::int64_t> {
    bool ok = false;
    // The largest number with that many digits: 3 digits give 1000 - 1 = 999.
    const double upper = std::pow(10.0, digits) - 1;
    const long double v = core::AskNumber("Zadejte číslo", prompt, digits, 0, 1, upper,
                                          static_cast<long double>(preset), ok);
    if (!ok) return std::nullopt;
    // Rounded, not truncated, so that a value a hair below a whole number does not lose one.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(v)));
  };
  return q;
}

// Asks what the bank type's format needs and returns false at the first cancelled question. The &&
// chains fix the order of the dialogs and stop at a cancel, but answers given before it remain in
// the list.
bool AskExportParameters(TExtObjectListObecB& list, TKonkrB& params, const TExportQuestions& ask, TYPDATUM today) {
  const int type = list.BankType();
  // The target is written only after an answer, so a cancelled question leaves the old value in
  // place.
  const auto date = [&](const char* word, std::optional<TYPDATUM> preset, TYPDATUM& into, bool allow_empty = false) {
    const std::optional<TYPDATUM> d = ask.date(std::string("Datum ") + word, preset, allow_empty);
    if (!d) return false;
    into = *d;
    return true;
  };
  const auto number = [&](const std::string& prompt, int digits, std::int64_t preset, std::int32_t& into) {
    const std::optional<std::int64_t> n = ask.number(prompt, digits, preset);
    if (!n) return false;
    into = static_cast<std::int32_t>(*n);
    return true;
  };
  // A number the format keeps in its parameters: saved the moment it is given.
  const auto kept_number = [&](const std::string& prompt, int digits, const char* item) {
    // The stored value is offered as the preset, and the answer goes both to the list and to the
    // parameter file. Each case that uses this asks it last, so a cancelled question leaves the
    // file unwritten.
    std::int32_t n = 0;
    if (!number(prompt, digits, static_cast<std::int64_t>(std::llround(params.ItemValue(item))), n)) return false;
    list.sequence_number = n;
    (void)params.SetItemByKey(item, std::to_string(n));
    params.WriteParamsToFile();
    return true;
  };
  const auto output_type = [&] { return params.GET_TypVystupu(); };
  // Used in place of a question by type 8 and by type 9 with output type 3. The conversion runs
  // for each bank type, so the constant has to remain a number that fits 32 bits.
  const std::int32_t fixed_key = static_cast<std::int32_t>(std::stol(kFixedBankKeyNumber));
  const auto code_and_due = [&] {
    return date("kódu", today, list.issue_date) && date("splatnosti", std::nullopt, list.due_date);
  };

  switch (type) {
    case 4:
      return code_and_due() && number("Pořadové číslo", 1, 1, list.sequence_number) &&
             date("odeslání", today, list.send_date);
    case 9:
      if (!code_and_due()) return false;
      // With this output type the fixed key stands in for the sequence number, and the sending
      // date is not asked either.
      if (output_type() == 3) {
        list.sequence_number = fixed_key;
        return true;
      }
      return number("Pořadové číslo", 1, 1, list.sequence_number) && date("odeslání", today, list.send_date);
    case 5:
    case 6:
    case 8:
    case 27:
      if (!code_and_due()) return false;
      if (type == 8) list.sequence_number = fixed_key;
      return true;
    case 7:
      if (!code_and_due()) return false;
      // The first number is fixed at 1 here; the one the user types goes to the second sequence
      // number.
      list.sequence_number = 1;
      return number("Pořadové číslo", 1, 0, list.second_sequence_number) && date("odeslání", today, list.send_date);
    case 13: {
      if (!code_and_due()) return false;
      const std::uint8_t out = output_type();
      if (out != 1 && out != 3) return true;
      return number("Klíč pro datum kódu " + core::DateToDotText(list.due_date), 6, 1, list.sequence_number);
    }
    case 10:
      // The due date may be left empty here, unlike in the cases above. The number and the sending
      // date follow only for output type 2.
      if (!date("splatnosti", std::nullopt, list.due_date, true)) return false;
      if (output_type() != 2) return true;
      return number("Pořadové číslo", 3, 1, list.sequence_number) && date("odeslání", today, list.send_date);
    case 11: {
      if (!date("vystavení", today, list.issue_date)) return false;
      // The preset is day UB113 in the month and year of issue: issued on 5 March with UB113 = 15,
      // it offers 15 March. A day the month lacks, such as 31 in April, leaves the question
      // without a preset. The check comes before the cast to 8 bits, which would otherwise turn
      // 300 into 44.
      std::optional<TYPDATUM> due;
      const long day = std::lround(params.ItemValue("UB113"));
      if (core::IsValidDateParts(list.issue_date.ROK, list.issue_date.MES, static_cast<int>(day), true))
        due = TYPDATUM{static_cast<std::uint8_t>(day), list.issue_date.MES, list.issue_date.ROK};
      return date("splatnosti", due, list.due_date) && kept_number("Pořadové číslo", 4, "UB104");
    }
    case 25:
      if (!date("vystavení", today, list.issue_date)) return false;
      // For output types other than 2 the issue date is enough and no due date is asked.
      return output_type() != 2 || date("splatnosti", std::nullopt, list.due_date);
    case 12:
      // Nothing to ask, so the run goes straight on to the export.
      return true;
    default:
      // The remaining types need both dates; only type 3 may leave the due date empty. Types 14,
      // 28 and 29 then ask one number more, and the last two keep it in the parameters.
      if (!date("vystavení", today, list.issue_date) ||
          !date("splatnosti", std::nullopt, list.due_date, type == 3))
        return false;
      if (type == 14) return number("Pořadové číslo", 1, 1, list.sequence_number);
      if (type == 28) return kept_number("Rozlišující číslo", 2, "UB132");
      if (type == 29) return kept_number("Pořadové číslo", 2, "UB134");
      return true;
  }
}

// ---- creating the orders -------------------------------------------------------------

TCreateOrdersSetup CurrentCreateOrdersSetup() {
  // Takes a snapshot of the current company and start parameters, so CreateOrders gets its
  // surroundings from the setup. A caller can exchange the questions or today's date before
  // passing it on.
  TCreateOrdersSetup s;
  params::TParam& company = params::CompanyParams();
  const base::TParamSpust_obj& sp = base::StartParams();
  s.ctx.year = company.GetYear();
  s.ctx.month = company.GetMonth();
  s.ctx.company_name = company.GetCompanyName();
  s.ctx.company_id = company.GetCompanyId();
  s.ctx.plant_name = company.GetPlantName();
  s.ctx.plant_number = static_cast<int>(company.ItemInteger("P007"));
  s.ctx.street_line = company.GetAddressStreetLine();
  s.ctx.town = company.GetTown();
  s.ctx.backup_drive = company.GetBackupDriveLetter();
  s.ctx.data_root = sp.GetDataRoot();
  s.ctx.variant_code = company.GetCustomVariantCode();
  // These three switches are looked up by company number, so company_id has to be filled in before
  // them.
  s.ctx.ipb_kind_texts = params::IsOnClientIdList(params::ClientIdSet::BankType6KindText, s.ctx.company_id);
  s.ctx.tagged_employee_ids = params::IsOnClientIdList(params::ClientIdSet::BankType24EmployeeId, s.ctx.company_id);
  s.ctx.tagged_kind_texts = params::IsOnClientIdList(params::ClientIdSet::BankType9KindText, s.ctx.company_id);
  s.folders.data_dir = sp.GetBankDataDir();
  s.folders.report_dir = sp.GetBankSesDir();
  s.questions = DefaultExportQuestions();
  s.today = core::TodayDate();
  return s;
}

// A returned list does not mean that files were written: it also comes back when it is empty, when
// a question was cancelled and when the export overflowed. Only a missing view or an overflow
// while collecting gives nullptr.
std::unique_ptr<TExtObjectListObecB> CreateOrders(tableview::TExtTableIndexFilter* view, std::uint8_t bank_type,
                                                  std::uint8_t accounting_kind, std::uint8_t sort_number,
                                                  std::uint16_t kinds, const TCreateOrdersSetup& setup) {
  // Owns the parameters only when the setup brings none, and keeps them alive until the function
  // ends. Parameters from the setup remain the caller's.
  std::unique_ptr<TKonkrB> own_params;
  TKonkrB* params = setup.params;
  if (!params) {
    own_params = std::make_unique<TKonkrB>(bank_type);
    params = own_params.get();
  }
  std::unique_ptr<TExtObjectListObecB> list;
  try {
    list = CreateFromTable(view, accounting_kind, sort_number, bank_type, kinds, *params, setup.folders.data_dir);
  } catch (const TAmountOverflow& e) {
    // The export has not begun at this point, so a message is enough and there are no files to
    // take back.
    core::InformOk("Chyba", std::string("Součet příkazů přesahuje rozsah: ") + e.what());
    return nullptr;
  }
  // The message was already shown in CreateFromTable. Past this line the view is known to be
  // non-null, and the code below uses it without a check.
  if (!list) return nullptr;
  if (list->Count() == 0) {
    if (list->ErrorFlag()) {
      // Every row was refused: the protocol says why, instead of "nothing found".
      core::InformOk("Info", "Vaše data nebyla vytvořena\rv protokolu chyb klikněte na \"Zobraz pouze chybné\"");
      core::TProtocolWindowSettings settings;
      settings.caption = "Protokol chyb";
      settings.show_error_filter = true;
      (void)core::ProtocolViewer().ShowProtocol(list->Protocol(), settings);
      return list;
    }
    core::InformOk("Info", "Nenalezena žádná částka pro banku...");
    return list;
  }
  // Taken for the export and read again: what a parameter form saved while
  // the orders were collected is what the export keeps and writes back.
  params->ReopenForBankType();
  params->ReadParamsFromFile();
  if (!AskExportParameters(*list, *params, setup.questions, setup.today)) {
    // Puts the parameters back to reading, since they were taken for the export just above.
    params->ReopenForRead();
    core::InformOk("Info", "Vaše data nebyla vytvořena");
    return list;
  }
  // Stays 0 when the bank list is not loaded or holds no bank with this output code.
  std::uint16_t bank_code = 0;
  if (view->EOLBankyC)
    if (const payrolldata::Type_BankyC_obj* b = payrolldata::FindBankByOutputCodeQuiet(*view->EOLBankyC, bank_type))
      bank_code = b->BankCode();
  // A copy, because the setup is const and the deduction kinds may be added. That pointer is
  // borrowed from the view, which must live until the export is done.
  ExportContext ctx = setup.ctx;
  if ((ctx.tagged_kind_texts && bank_type == 9) || (ctx.variant_code == 40 && bank_type == 25)) {
    view->EnsureDeductionAccountLists(1);
    ctx.deduction_kinds = view->EOLUcSraz.get();
  }
  try {
    (void)ExportOrders(*list, *params, ctx, setup.folders, bank_code);
  } catch (const TAmountOverflow& e) {
    // A total the files cannot carry: nothing of the run may stay behind,
    // and the set created before stays what the module shows.
    const std::string stored =
        ordertable_detail::Slashed(setup.folders.data_dir) + OrderSetBaseName(bank_type, kinds) + ".DTA";
    (void)bankexport_detail::RecoverInterruptedExport(stored, *params);
    // Follows the recovery, which still works with the parameters as they were taken for the
    // export.
    params->ReopenForRead();
    core::InformOk("Chyba", std::string("Vaše data nebyla vytvořena: ") + e.what());
  }
  return list;
}

}  // namespace pel::payments::bank
