#pragma once
// The batch pricing of the module's stored tickets: the rebuild of a
// ticket file's record-number index together with the re-pricing of its
// tickets from the supplement parameters and the employees' pay data, and
// the re-pricing of the tickets whose rate comes from the tariff.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "worktickets/files/employees.h"
#include "worktickets/files/tariff.h"
#include "worktickets/files/tickets.h"

namespace pel::worktickets {

// The employees and tickets per employee a rebuild handles at most.
inline constexpr std::size_t kRecomputeMaxEmployees = 1500;
// The highest rate a ticket holds, in crowns.
inline constexpr double kMaxTicketRate = 655.0;

// A price that does not fit its field of the ticket; the rebuild then
// changes no file.
class TWtRangeError : public std::range_error {
 public:
  using std::range_error::range_error;
};

// The supplement parameters P201 ... P224 (amounts in hundredths,
// percentages whole) and the computation variant P018.
struct TSupplementParams {
  std::array<std::int64_t, 25> P{};  // P[n - 200] is Pn
  std::int64_t P018 = 0;
  [[nodiscard]] std::int64_t At(int n) const { return P.at(static_cast<std::size_t>(n - 200)); }
  void Set(int n, std::int64_t v) { P.at(static_cast<std::size_t>(n - 200)) = v; }
};

// Where the module's files lie.
struct TWtFolders {
  std::string Data;   // tickets, employee list
  std::string Index;  // HMZ_PLC.IDX, HMZ_PLU.IDX
  std::string Table;  // tariff
};

// Re-prices one time ticket (wage kind, rate type, hours, wage, premium)
// from the parameters and the employee; throws TWtRangeError for a rate
// or hours that do not fit the ticket.
void RepriceTimeTicket(Type_HCUM_obj& ticket, const Type_DazudNdx_obj& employee, const TSupplementParams& p);
// Re-prices one piece ticket (rate type 1: the employee's hourly wage).
void RepricePieceTicket(Type_HCUM_obj& ticket, const Type_DazudNdx_obj& employee);

// Rebuilds the index of the time (1) or piece (2) file from the employee
// list and re-prices every ticket of a known employee; the counts reach
// the employee list, which is saved. More than 1500 employees, or more
// than 145 tickets of one employee, is refused with a message before any
// file is touched (false). A missing ticket file leaves the index with
// empty entries. File errors throw TWtFileError; a price out of range
// TWtRangeError, with no file changed. It runs under the ticket file's save
// lock; a lock another user's save holds for more than a few seconds
// refuses it with a message (false, no file changed).
bool RecomputeWageTables(int file_kind, const TWtFolders& folders, const TWtLabel& label,
                         TExtObjectListDazudNda& employees, const TSupplementParams& params,
                         std::uint8_t user_byte);

// Re-prices one ticket by its tariff row (or none): true when it changed.
// A tariff rate above 655 crowns is refused with the warning "Upozornění...
// maximální povolená sazba je 655": the ticket keeps its former pricing,
// since its wage must stay the product of the rate it holds.
bool UpdateWageRecordByRate(const Type_Hsazby_obj* tariff_row, Type_HCUM_obj& ticket, bool piece,
                            std::uint8_t rate_type, std::int32_t variant_code);
// Re-prices the tickets of rate type 6 and 16 (wage kind 12 by the
// piece-rate rows, others by the time-rate rows); true when any changed.
bool UpdateWageListByRates(const TObjectListHsazby& tariff, std::vector<Type_HCUM_obj>& tickets);

// After the tariff was saved: re-prices the time file, the piece file and
// the two by-document files; a file that cannot be written keeps its
// tickets and gets its warning (so does a file whose save lock another
// user holds: each file is re-priced under it). When anything was written and the month
// is computed, asks for a new computation. An empty tariff changes nothing.
void UpdateWagesByNewRates(const TWtFolders& folders, const TWtLabel& label, std::int32_t variant_code,
                           std::uint8_t user_byte);

}  // namespace pel::worktickets
