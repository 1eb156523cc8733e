// Every menu action, task number, table form and report number of the
// payroll program walked through the program's own registries, as the
// program installs them: each one must reach something. The answers that
// tell the user a function is not there ("není k dispozici", "zatím není",
// "ještě není přístupná") are allowed only for the numbers listed below,
// each with the reason why that text is the function's whole answer.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mainwindow/engine/ActionTable.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/engine/U_Tally.h"
#include "base/app/AppContext.h"
#include "params/startup/PelmoraApp.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

// What a number that reaches nothing says to the user: "není ... k
// dispozici" in any of its forms ("není v této verzi programu k
// dispozici", "není prozatím k dispozici"), "zatím není", "ještě není
// přístupná".
bool SaysUnavailable(const std::string& text) {
  for (std::string_view t : {"not available", "zatím není", "ještě není přístupná"})
    if (text.find(t) != std::string::npos) return true;
  const std::size_t is_not = text.find("není");
  return is_not != std::string::npos && text.find("k dispozici", is_not) != std::string::npos;
}

enum class What { Report, TableForm, MenuAction, Task };

// The numbers whose prescribed answer is one of those texts; a menu action
// that leads to one of them answers what it answers.
const std::map<std::pair<What, int>, const char*> kAllowed = {
    // Withdrawn reports: the report table answers each with its fixed text
    // and runs nothing.
    {{What::Report, 42}, "withdrawn, \"V této verzi sestava ještě není přístupná\" by the report table"},
    {{What::Report, 81}, "withdrawn, \"V této verzi sestava ještě není přístupná\" by the report table"},
    {{What::Report, 113}, "withdrawn, \"V této verzi sestava ještě není přístupná\" by the report table"},
    {{What::Report, 119}, "withdrawn, \"Sestava již není k dispozici\" by the report table"},
    // Form 87 only shows its withdrawal; row 47 shows it after preparing
    // the taxable-income confirmations.
    {{What::TableForm, 47}, "the withdrawal of form 87 after the preparation"},
    {{What::TableForm, 87}, "withdrawn, its row's own text"},
    // The guaranteed-wage table of employees with disabilities ended with 2017.
    {{What::TableForm, 151}, "withdrawn, its row's own text"},
    // The salary table of health workers is offered on request only.
    {{What::TableForm, 162}, "withdrawn, its row's own text"},
};

// Numbers that still reach nothing, each with what is missing. The walk
// fails on them as soon as they are reached, so that the list only shrinks.
const std::map<std::pair<What, int>, const char*> kNotYetReached = {};

class RegistryWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    programs::InstallPelmoraProgram(context_, services_);
  }
  // What the program installs is process-wide; the next test starts
  // from nothing again.
  void TearDown() override { platform::reset_process_state(); }

  // Empty when the number reaches its function; otherwise what the user
  // is told instead.
  std::string ReportAnswer(int number) const {
    const reportengine::dispatch::ReportEntry& e = reportengine::dispatch::ReportTableEntry(number);
    switch (e.kind) {
      case reportengine::dispatch::ReportKind::Invalid: return "Neplatné spuštění programu (nesprávný parametr)!!!";
      case reportengine::dispatch::ReportKind::Silent: return {};
      case reportengine::dispatch::ReportKind::Retired: return e.text;
      case reportengine::dispatch::ReportKind::Runs: break;
    }
    std::vector<reportengine::dispatch::ReportPart> parts = e.parts;
    if (e.precondition == reportengine::dispatch::Precondition::PayslipVariant)
      for (const auto& p : reportengine::dispatch::ReportTableEntry(12).parts) parts.push_back(p);
    for (const auto& p : parts)
      if (!reportengine::dispatch::ReportUnitRegistered(p.unit))
        return "V této verzi sestava ještě není přístupná (" + p.unit + ")";
    return {};
  }

  std::string TableAnswer(int form, int depth = 0) const {
    const mainwindow::TTableRow& row = mainwindow::TableRowOf(form);
    const std::string unavailable = "Tabulka " + std::to_string(form) + " není v této verzi programu k dispozici.";
    switch (row.kind) {
      case mainwindow::TableRowKind::Invalid: return "Neplatné spuštění programu (nesprávný parametr)!!!";
      case mainwindow::TableRowKind::Silent: return {};
      case mainwindow::TableRowKind::Withdrawn: return row.message;
      case mainwindow::TableRowKind::Screen:
        return tableview::TableFormOpener(form) != nullptr ? std::string() : unavailable;
      case mainwindow::TableRowKind::Prepared:
        if (tableview::TableFormPreparation(form) == nullptr) return unavailable;
        if (row.then_form < 0 || row.then_form == form || depth > 0) {
          // A preparation that shows its own screen afterwards.
          if (row.then_form == form && tableview::TableFormOpener(form) == nullptr) return unavailable;
          return {};
        }
        return TableAnswer(row.then_form, depth + 1);
    }
    return {};
  }

  // What the action code reaches, when it is a report or a table form.
  static std::pair<What, int> TargetOf(std::int32_t code) {
    switch (mainwindow::ActionRangeOf(code)) {
      case mainwindow::ActionRange::Report: return {What::Report, code - 1};
      case mainwindow::ActionRange::Table: return {What::TableForm, code - 1000 - 1};
      default: return {What::MenuAction, -1};
    }
  }

  std::string ActionCodeAnswer(std::int32_t code) const {
    switch (mainwindow::ActionRangeOf(code)) {
      case mainwindow::ActionRange::Report: return ReportAnswer(code - 1);
      case mainwindow::ActionRange::Table: return TableAnswer(code - 1000 - 1);
      case mainwindow::ActionRange::StoredReport:
        return context_.openers.run_stored_report ? std::string() : "Lokální sestava není k dispozici.";
      case mainwindow::ActionRange::BankTask:
        return context_.openers.run_bank_task ? std::string() : "Úloha Banky není k dispozici.";
      case mainwindow::ActionRange::PostalTask:
        return context_.openers.run_postal_task ? std::string() : "Úloha Vevevi není k dispozici.";
      case mainwindow::ActionRange::FundsTask:
        return context_.openers.run_funds_task ? std::string() : "Úloha Fondy není k dispozici.";
      case mainwindow::ActionRange::None:
      case mainwindow::ActionRange::Refused:
      case mainwindow::ActionRange::Optimisation: break;
    }
    return {};
  }

  void Expect(What what, int number, const std::string& answer, const std::string& path = {},
              std::pair<What, int> target = {What::MenuAction, -1}) const {
    static const char* const kNames[] = {"report", "table form", "menu action", "task"};
    const std::string name =
        kNames[static_cast<int>(what)] + (" " + std::to_string(number)) + (path.empty() ? "" : " (" + path + ")");
    const bool unavailable = !answer.empty() && SaysUnavailable(answer);
    if (kNotYetReached.count({what, number}) != 0) {
      EXPECT_TRUE(unavailable) << name << " is reached now: take it off the list of those not yet reached";
      return;
    }
    if (!unavailable) return;
    if (kAllowed.count({what, number}) != 0 || kAllowed.count(target) != 0) return;
    ADD_FAILURE() << name << " answers: " << answer;
  }

  base::AppContext context_;
  base::ScopedAppContext scope_{context_};
  params::TPelmoraStartServices services_;
};

TEST_F(RegistryWalk, EveryReportNumberRunsItsUnits) {
  for (int n = 0; n < reportengine::dispatch::kReportCount; ++n) Expect(What::Report, n, ReportAnswer(n));
}

TEST_F(RegistryWalk, EveryTableFormOpensItsScreenOrPreparation) {
  for (int form = 0; form <= mainwindow::kLastTableForm; ++form) Expect(What::TableForm, form, TableAnswer(form));
}

TEST_F(RegistryWalk, EveryMenuActionOfTheRouterReachesItsFunction) {
  for (const mainwindow::MenuAction& a : mainwindow::MenuActions()) {
    if (a.kind != mainwindow::ActionKind::Router && a.kind != mainwindow::ActionKind::RouterLocked) continue;
    const mainwindow::ParsedActionCommand parsed = mainwindow::ParseActionCommand(a.command);
    Expect(What::MenuAction, a.number, ActionCodeAnswer(parsed.code), a.command, TargetOf(parsed.code));
  }
}

// The task numbers the program is started with: the bank, postal-order and
// fund modules and the change-log list of a year. A service the program
// leaves empty is the start-up's own, which says it is not there yet.
TEST_F(RegistryWalk, EveryTaskNumberHasItsModule) {
  const struct {
    int task;
    bool set;
  } tasks[] = {{4001, static_cast<bool>(services_.run_bank_task)},
               {4101, static_cast<bool>(services_.run_postal_task)},
               {4102, static_cast<bool>(services_.open_change_log)},
               {4151, static_cast<bool>(services_.run_funds_task)}};
  for (const auto& t : tasks) Expect(What::Task, t.task, t.set ? std::string() : "zatím není k dispozici");
}

}  // namespace
