#pragma once
// Behaviours switched per installation or per client company: marker files
// in the suite's tests folder, client lists of company identification
// numbers, and the check that forbids some master-data actions for listed
// client companies.
//
// These switches choose layouts, menu items and checks of the programs that
// consult them. None of them touches a user's rights: the rights of the
// logged-in user come from the rights file alone (user_rights.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::params {

[[nodiscard]] bool MarkerOldVLbvstExists();
[[nodiscard]] bool MarkerEditMzlExists();
[[nodiscard]] bool MarkerNRodCisExists();
[[nodiscard]] bool MarkerNovZamExists();
[[nodiscard]] bool MarkerVyuctExists();
[[nodiscard]] bool MarkerNovyRokExists();
[[nodiscard]] bool MarkerPveAkceExists();
[[nodiscard]] bool MarkerRZDPayExists();
[[nodiscard]] bool MarkerPersNovMesExists();
[[nodiscard]] bool MarkerZmenaDppExists();
[[nodiscard]] bool MarkerSpecPrilExists();
// Whether a named file lies in the tests folder of the run (false without
// start parameters). Names holding a path separator are refused.
[[nodiscard]] bool TestsFolderFileExists(std::string_view name);

// ---- fixed switches ---------------------------------------------------------
[[nodiscard]] constexpr bool AlwaysTrueSwitch2() { return true; }
[[nodiscard]] constexpr bool AlwaysTrue() { return true; }
[[nodiscard]] constexpr bool AlwaysFalseSwitch() { return false; }

// ---- client lists -------------------------------------------------------------
// The lists are configuration of the installation: each holds company
// identification numbers as eight-digit texts, compared exactly.
enum class ClientIdSet : std::uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P,
  Test,         // IsTestCompanyId
  Restricted1,  // exempted by "Orvo.txt"
  Restricted2,  // exempted by "Brastel.txt"
  QoFuel,       // the Qo payslip shows deduction 64 as fuel
  HolidayExport1,  // the monthly holiday export of variant 1
  HolidayExport2,  // ... of variant 2
  PensionIncrease,  // the yearly rise of the employer's pension contribution (one company)
  PayDevelopmentSheet,  // report 114 offers its spreadsheet
  // The plain-paper payslip's client details, each changing only its own:
  PayslipPair,         // the client variant of variant 4 (three payslips a page)
  PayslipC1,           // 30 lines, "Variabilní složka:  ", the legend
  PayslipHolidayLine,  // label 76 in the holiday block
  PayslipZeroItems,    // wage items 17, 35, 41, 44 shown even at 0
  PayslipAnniversary,  // the anniversary text instead of birthday wishes
  PayslipVoucher,      // the vouchers called "Flexipass"
  // The bank payment files' client details:
  BankType24EmployeeId,  // the tagged file of bank type 24 names the employee by his ID
  BankType9KindText,     // the tagged file of bank type 9 names the deduction kind
  BankType6KindText,     // the ABO file of bank type 6 marks the order's kind (" AV:MZDY" ...)
};
inline constexpr int kClientIdSetCount = 33;

void SetClientIdList(ClientIdSet set, std::vector<std::string> ids);
[[nodiscard]] const std::vector<std::string>& ClientIdList(ClientIdSet set);
void ResetClientIdLists();
// The installation's lists: section "ClientLists" of "DISTRIB.INI" in the
// year's shared program folder (beside the distribution's own
// "CompanyLists"), one key per list: letters A-P, "Test", "Restricted1",
// "Restricted2", "QoFuel", "HolidayExport1", "HolidayExport2",
// "PensionIncrease", "PayDevelopmentSheet", "PayslipPair", "PayslipC1",
// "PayslipHolidayLine", "PayslipZeroItems", "PayslipAnniversary",
// "PayslipVoucher", "BankType24EmployeeId", "BankType9KindText",
// "BankType6KindText", and the company parameters' "PartOfTown" (the
// part-of-town field is kept) and "ConstantWage" (the constant-wage rule of
// the working-time account), each with eight-digit IDs separated by commas.
// Lists not named keep their content. False (and nothing changed) when the file
// cannot be read, or a key names no list or holds a number that is not
// eight digits: a typing error must not move a company into another list.
inline constexpr const char* kClientListsFile = "DISTRIB.INI";
inline constexpr const char* kClientListsSection = "ClientLists";
inline constexpr const char* kPartOfTownList = "PartOfTown";
inline constexpr const char* kConstantWageList = "ConstantWage";
[[nodiscard]] bool LoadClientIdLists(const std::string& path);
// The client logo table, section "ClientLogos" of the same file: one key per
// client company, its eight-digit ID, with the plain file name of its logo
// picture in the suite's GLOBAL/WIN folder.  The section replaces the table;
// false (and the table unchanged) when the file cannot be read or a row has a
// key that is not eight digits or a name with a folder part, so a typing
// error neither drops every logo nor reaches outside that folder.
inline constexpr const char* kClientLogosSection = "ClientLogos";
[[nodiscard]] bool LoadClientLogos(const std::string& path);

[[nodiscard]] bool IsClientIdSetA(std::string_view ico);
[[nodiscard]] bool IsClientIdSetB(std::string_view ico);
[[nodiscard]] bool IsClientIdSetC(std::string_view ico);
[[nodiscard]] bool IsClientIdSetD(std::string_view ico);
[[nodiscard]] bool IsClientIdSetF(std::string_view ico);
[[nodiscard]] bool IsTestCompanyId(std::string_view ico);
// The variant of the company's monthly holiday export: 1 or 2 by its list,
// 0 for a company that takes none.
[[nodiscard]] int HolidayExportVariant(std::string_view ico);
[[nodiscard]] bool IsPensionIncreaseClient(std::string_view ico);
[[nodiscard]] bool IsPayDevelopmentSheetClient(std::string_view ico);
// Whether the company is on a list; the ID is compared as eight digits, so
// a company ID kept without its leading zeros is found all the same.
[[nodiscard]] bool IsOnClientIdList(ClientIdSet set, std::string_view ico);

// ---- client restrictions ---------------------------------------------------------
// True when the company is restricted: on the first restriction list without
// "Orvo.txt", or on the second without "Brastel.txt".
[[nodiscard]] bool ClientMarkerFileSwitch(std::string_view ico);
// True when the action (1-10) is allowed for the company. A restricted
// company gets false and the action's message under "Info" (actions 7-10
// only when show is set); an unknown action gets the internal error.
[[nodiscard]] bool KontrolaAkceIco(int action, std::string_view ico, bool show);

}  // namespace pel::params
