#pragma once
// Format 51: the month's wage postings as invoice files "FAKTURY" + n +
// ".TXT", each opened by an "H" record, at most 990 counted "P" records a
// file, and closed by a balancing record on 395100 when its sides differ.

#include <string>

#include "accounting/outputs/output_context.h"

namespace pel::accounting::outputs {

inline constexpr int kInvoiceRecordsPerFile = 990;

// Removes every invoice file of an earlier run from the folder, whatever its
// number (a run may have written FAKTURY10.TXT and more).
void RemoveEarlierInvoiceFiles(const std::string& accounting_dir);
// Saves the current file, names the next one and opens it with its header.
void StartInvoiceFile(OutputContext& ctx);
// Mode 2: the debit and credit records of a wage posting; mode 9: the
// balancing record of the file when its sides differ.
void WriteInvoicePostingLines(int mode, Posting& p, OutputContext& ctx);
// The balancing record, when the file's totals differ.
void WriteInvoiceBalance(OutputContext& ctx);
// The deduction part of the invoice files (in place of the deduction pass):
// a credit record per deduction, the collected kinds and taxes, the debit of
// both employee-type sums and the last file's balancing record. False, with
// nothing written, when the month has no deductions.
bool WriteDeductionInvoiceLines(OutputContext& ctx);
// The header company ID of a health insurer of the fixed list, 0 for others.
[[nodiscard]] int InsurerCompanyId(int insurer_code);

}  // namespace pel::accounting::outputs
