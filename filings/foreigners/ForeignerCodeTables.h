#pragma once
// The code tables of the foreigner notices. Each row keeps its index, the
// text the notice form offers and the code the XML documents take.

#include <span>
#include <string>

#include "records/builtin/labour_offices.h"

namespace pel::filings::foreigners {

using TForeignerCodeRow = records::TCodeTextRow;

// The labour-office branches (16 rows; rows 0 and 1 have no code), the
// table the company parameters offer too.
[[nodiscard]] std::span<const TForeignerCodeRow> LabourOfficeBranchTable();
// The status of the foreigner on the labour market (25 rows).
[[nodiscard]] std::span<const TForeignerCodeRow> ForeignerStatusTable();
// The variant of the employment relation (3 rows).
[[nodiscard]] std::span<const TForeignerCodeRow> EmploymentVariantTable();
// The kind of work permit (5 rows).
[[nodiscard]] std::span<const TForeignerCodeRow> WorkPermitKindTable();
// The form of employment (5 rows).
[[nodiscard]] std::span<const TForeignerCodeRow> EmploymentFormTable();
// The type of an end notice (8 rows).
[[nodiscard]] std::span<const TForeignerCodeRow> EndNoticeTypeTable();

// The code of the row; CodeTableError for an index outside the table, which
// ends the document being built (the notice's item holds a stray value).
[[nodiscard]] std::string CodeOfRow(std::span<const TForeignerCodeRow> table, int index);

class CodeTableError : public std::exception {
 public:
  [[nodiscard]] const char* what() const noexcept override { return "code-table index out of range"; }
};

// The variant whose relation kind is never written.
inline constexpr const char* kIntraCompanyTransferVariant = "VNITROPODNIKOVE_PREVEDENI";

}  // namespace pel::filings::foreigners
