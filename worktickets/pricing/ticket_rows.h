#pragma once
// The rules of the ticket-entry table, apart from any window: which cells
// of a ticket row may be edited (the row kind from wage kind and rate
// type), the numbered checks of a row's texts, the pricing of a time row
// and of a piece row as they are typed, and the texts of a stored ticket's
// items. A row is held as its cell texts by item key (HCU2 ... HCU23).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "worktickets/files/employees.h"
#include "worktickets/files/tariff.h"
#include "worktickets/files/tickets.h"
#include "worktickets/files/units_documents.h"
#include "worktickets/pricing/recompute.h"

namespace pel::worktickets {

using TRowTexts = std::map<std::string, std::string>;

// The table's modes: 0 time and 1 piece tickets of one employee, 2 time
// and 3 piece tickets of one document.
[[nodiscard]] inline bool IsPieceMode(int mode) { return mode == 1 || mode == 3; }
[[nodiscard]] inline bool IsDocumentMode(int mode) { return mode == 2 || mode == 3; }

// UkolMzdaSet.INI's two settings as the table uses them.
struct TTicketEntrySettings {
  std::string CountedKinds;       // "*", empty, or a comma-separated list
  std::vector<int> CountedList;   // the list's kinds (empty: none)
  std::string EntryType;          // "20": the restricted entry
  [[nodiscard]] bool Entry20() const { return EntryType == "20"; }
};
[[nodiscard]] TTicketEntrySettings MakeTicketEntrySettings(const std::string& counted_kinds,
                                                           const std::string& entry_type);
// Whether the hours of a wage kind count into the table's hours total.
[[nodiscard]] bool IsCountedInHours(const TTicketEntrySettings& settings, int wage_kind);

// The row kind of a wage kind and rate type (-1: the default line); the
// rate type may be changed by the rule.
[[nodiscard]] int RowKindOf(int wage_kind, int& rate_type, bool entry20);

// One cell of a row kind's line: editable, not editable keeping its text,
// or not editable with the text forced.
struct TCellRule {
  enum class Kind { Edit, Keep, Force } What = Kind::Edit;
  std::string Text;
};
// The line of a row kind (0 or less: the default line) for the grid columns
// of the mode, in grid order, by item key.
[[nodiscard]] std::vector<std::pair<std::string, TCellRule>> RowKindLine(int mode, int kind, bool entry20);
// The grid columns of a mode in order (HMZ03 is the employee's name).
[[nodiscard]] std::vector<std::string> TicketColumns(int mode);

// What a row's checks and pricing read besides the row.
struct TTicketRowContext {
  int Mode = 0;
  bool Entry20 = false;
  const Type_DazudNdx_obj* Employee = nullptr;  // none: pay data 0
  const TSupplementParams* Params = nullptr;
  const TObjectListHsazby* Tariff = nullptr;
  const TObjectListHKJ* Units = nullptr;
  std::int32_t VariantCode = 0;
};

// The first tariff row of the work kind: a time row (norm time 0) for
// 'C', a piece row for any other letter; none for a work kind of 0 or less.
[[nodiscard]] const Type_Hsazby_obj* FindTariffForWorkKind(const TObjectListHsazby* tariff, char letter,
                                                           std::int32_t work_kind);

// Runs the numbered check on the row: its message (empty when passed) and
// the column to mark.
[[nodiscard]] std::string CheckTicketRow(int code, const TRowTexts& row, const TTicketRowContext& ctx,
                                         std::string& column);
// The checks run at saving, in order, for the mode.
[[nodiscard]] const std::vector<int>& SaveChecksOf(int mode);

// The pricing after an accepted edit: the time row (rate, wage, premium,
// and the hours of the absence kinds) and the piece row (rate, norm hours,
// fulfilment, wage, premium).
void PriceTimeRow(TRowTexts& row, const TTicketRowContext& ctx);
void PricePieceRow(TRowTexts& row, const TTicketRowContext& ctx);

// A number as the table writes money and hours: "0.00", "7.50", "750.00".
[[nodiscard]] std::string MoneyText(double value);
// A cell text read as a value (points and commas at the ends removed,
// either separator; empty, a lone point or comma and unreadable text 0),
// and as a whole number (0 when it is not one).
[[nodiscard]] double CellValue(const std::string& text);
[[nodiscard]] std::int64_t CellNumber(const std::string& text);

// The text of a stored ticket's item as the table shows it (HCU23 the
// fulfilment of the norm, empty under variant 37).
[[nodiscard]] std::string TicketItemText(const Type_HCUM_obj& ticket, const std::string& key,
                                         std::int32_t variant_code);

}  // namespace pel::worktickets
