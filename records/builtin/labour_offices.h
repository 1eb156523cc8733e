#pragma once
// The regional branches of the labour office, shared by the foreigner
// notices (which write the branch's code) and the company parameters (which
// keep the branch's row number).

#include <span>
#include <string>
#include <vector>

namespace pel::records {

// A row of a built-in table: the text offered and the code the documents take.
struct TCodeTextRow {
  const char* text;
  const char* code;
};

// 16 rows by their number: 0 "Nenastaveno", 1 "Neuvedeno" (neither has a
// code), 2-15 the fourteen regional branches.
[[nodiscard]] std::span<const TCodeTextRow> LabourOfficeBranches();
// "number...name" for each row.
[[nodiscard]] std::vector<std::string> LabourOfficeBranchPickList();

}  // namespace pel::records
