#pragma once
// The copy of a run's output files from the accounting folder into the
// folder the outside accounting program imports from, onto another medium
// or a diskette. Only the files of the company's format are copied: never
// the output step's lock file or its staging folder, nor anything else the
// accounting folder holds.

#include <functional>
#include <string>
#include <vector>

#include "accounting/outputs/output_names.h"

namespace pel::accounting::outputs {

// A copy's result. Codes: 0 done, 1 the user refused to replace a file,
// -1 a missing input file, copy name or folder, -2 an old file that cannot
// be removed, -3 a copy that failed. Negative codes deserve an error box.
struct OutputCopyResult {
  bool ok = true;
  int code = 0;
  std::string message;
};

// Asked before an existing target file goes; true only for "Ano".
using OutputCopyQuestion = std::function<bool(const std::string& text)>;

// The invoice files ("FAKTURY" n ".TXT", any n) of a folder, by their number.
[[nodiscard]] std::vector<std::string> InvoiceFileNamesIn(const std::string& folder);

// Empty when the format's output is in the accounting folder; otherwise the
// text that stops the copy before its form opens.
[[nodiscard]] std::string MissingAccountingOutputText(int code, const NameParameters& p,
                                                      const std::string& accounting_dir);

// One file of the accounting folder copied into the folder as `target_name`
// (the copy's name the user gave, trimmed; an empty one is refused).
[[nodiscard]] OutputCopyResult CopyAccountingOutputFile(const std::string& accounting_dir, const std::string& source_name,
                                                        const std::string& folder, const std::string& target_name,
                                                        const OutputCopyQuestion& ask);

// Every invoice file of this run, under its own name: the folder's earlier
// invoice files go first (each after a question), so that an import never
// takes a file of an earlier, longer run.
[[nodiscard]] OutputCopyResult CopyAccountingInvoiceFiles(const std::string& accounting_dir, const std::string& folder,
                                                          const OutputCopyQuestion& ask);

// The copy of the format's files: 51 its invoice files, 52 the main file and
// its posting file (code 252), 56 the main file and its bank list (code
// 256), any other format its main file. The main file takes `target_name`,
// the others their own names.
[[nodiscard]] OutputCopyResult CopyAccountingOutputs(int code, const NameParameters& p,
                                                     const std::string& accounting_dir, const std::string& folder,
                                                     const std::string& target_name, const OutputCopyQuestion& ask);

}  // namespace pel::accounting::outputs
