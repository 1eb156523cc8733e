#pragma once
// The accounting run's input taken from the company's month on disk: the
// company parameters of the period, the accounting tables (wage types and
// posting groups, posting groups and accounts, deduction kinds, the debit
// accounts of deductions), the employees with their month's wage lists, the
// liability-insurance bases, the production wages of the work-ticket
// module, the deductions and the insurers. The taxes are read later, from
// the item file the run's wage step writes. And the output step that hands
// the run's postings to the writers of the company's accounting format.

#include <memory>
#include <optional>
#include <string>

#include "accounting/engine/accounting_run.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::accounting::outputs {
class OutputServices;
}

namespace pel::accounting {

// The input of the installed company and period (start parameters and the
// company parameter record, which must be open). The view holds the lists
// the loader reads and stays with the returned input for the tax read, so
// the caller keeps it for the run.
[[nodiscard]] AccountingRunInput LoadAccountingRunInput(std::shared_ptr<tableview::TExtTableIndexFilter> view);

// The same over a view of its own; nothing, after the message of the
// company parameters, when they cannot be opened.
[[nodiscard]] std::optional<AccountingRunInput> LoadAccountingRunInputOfCompany();

// The run's output step for the installed company: the posting files the
// steps left in the period data folder written in the company's format
// (parameter P125) into the accounting folder, with the run's switches 1-3.
[[nodiscard]] AccountingOutputStep CompanyOutputStep();

// What the output writers ask of the run for an input of the loader: the
// departments, payees, payers, levy recipients and payments of the month,
// the employees' personal numbers and the user's answers.
[[nodiscard]] std::unique_ptr<outputs::OutputServices> CompanyOutputServices(const AccountingRunInput& input);

}  // namespace pel::accounting
