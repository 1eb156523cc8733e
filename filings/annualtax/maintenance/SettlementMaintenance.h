#pragma once
// The changes the settlement list makes to the employees' annual tax
// settlement records: a taxpayer added from the employee master, personal
// data taken over again, the request month, the settle flag and the checked
// flag of several records at once, and the list written back.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master
namespace pel::payrolldata {
class TExtObjectListRZD;
class Type_RZD_obj;
}  // namespace pel::payrolldata

namespace pel::filings::annualtax {

inline constexpr int kSettlementAddressWidth = 55;
inline constexpr const char* kSettlementFileLocked = "Soubor je zamknutý, nelze uložit.";

// The address line of a settlement: "<street> <number>, <town>", or
// "<town> <number>" without a street, where the number is house number "/"
// orientation number with the slashes at either end dropped.
[[nodiscard]] std::string FormatSettlementAddress(const std::string& street, const std::string& house,
                                                  const std::string& orientation, const std::string& town);

// The employee's birth number as the settlement stores it: for a foreigner
// the date of birth "YYMMDD/0000", for the others the two parts zero-padded
// (a three-digit second part for first parts beginning 27 to 53).
[[nodiscard]] std::string SettlementBirthNumber(const master::Type_Kmen_obj& employee);

// Writes the whole list; a file another user holds says
// "Soubor je zamknutý, nelze uložit." and leaves the records in memory.
[[nodiscard]] bool SaveSettlements(payrolldata::TExtObjectListRZD& settlements);

enum class TAddTaxpayer : std::uint8_t { Added, NotFound, Cancelled, Exists, NotSaved };
// The message shown for a refusal when the user asked for the number;
// empty for Added and NotSaved (whose message the save gave).
[[nodiscard]] std::string AddTaxpayerRefusal(TAddTaxpayer result);

// A new settlement record for the employee with the personal number,
// filled from his master record, appended and the list written. A number
// no employee has, a cancelled employee or a number that has a settlement
// already add nothing.
[[nodiscard]] TAddTaxpayer AddTaxpayer(payrolldata::TExtObjectListRZD& settlements,
                                       master::TExtObjectListKmen& employees, std::int32_t personal_number);

// What to take over again from the master (the entries of the choice).
enum class TPersonalData : int { Names = 1, BirthNumber = 2, Address = 3, Postcode = 4, All = 5 };
// For each record whose employee is found by ID; the list is written when
// anything was taken. The number of records written into.
int RefreshPersonalData(payrolldata::TExtObjectListRZD& settlements, master::TExtObjectListKmen& employees,
                        const std::vector<payrolldata::Type_RZD_obj*>& records, TPersonalData what);

// The flags set on several records. The request month ("1", "2", "0") and
// the settle flag ("1", "0") recompute each record's two refunds (zero when
// the record does not settle or has no request month); the checked flag
// does not. The list is written once when a record was changed; the
// number of records changed.
enum class TSettlementFlag : int { RequestMonth = 9540, Settle = 9508, Checked = 9572 };
int SetSettlementFlag(payrolldata::TExtObjectListRZD& settlements,
                      const std::vector<payrolldata::Type_RZD_obj*>& records, TSettlementFlag flag,
                      const std::string& value);

// The two refunds of one record as its settle flag and request month give
// them.
void RecomputeRefunds(const payrolldata::TExtObjectListRZD& settlements, payrolldata::Type_RZD_obj& record);

}  // namespace pel::filings::annualtax
