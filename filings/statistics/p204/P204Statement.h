#pragma once
// The user's side of the quarterly labour statement P2-04 apart from any
// window: the quarter's facts read from the period's employees and wage
// sheets, the statement file made when the dialog first opens and made
// anew on request, the name of the exported file, and the printed
// worksheet's parameters and page layout. The record, its file, its
// computation and its XML are the work-ticket module's (worktickets/statistics).

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "worktickets/statistics/p204.h"

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::filings::statistics::p204 {

inline constexpr const char* kDialogCaption = "ČSÚ P-204";
inline constexpr const char* kEditCaption = "Aktualizace P-204 pro ČSÚ";
inline constexpr const char* kPrintTitle = "Výkaz P2-04";
inline constexpr const char* kPrintFailed = "Při zpracování sestavy došlo k chybě";
inline constexpr const char* kNoEditRight = "  Nemáte dostatečná práva editovat údaje";
inline constexpr const char* kSaveQuestion = "Chcete uložit provedené změny?";
inline constexpr const char* kSaveFailed = "Údaje P-204 se nepodařilo uložit do souboru ";
inline constexpr const char* kLoadFailed = "Údaje P-204 nelze načíst ze souboru ";
// The edit right of the user's rights word.
inline constexpr std::int16_t kEditRightBit = 16;

// The facts of the quarter of the processed month, one entry per employee
// of the list whose first non-empty wage-list month is set (MPPNM) and whom
// the loader did not mark; the list carries the wage sheets of the
// quarter's months of the processing year, loaded by position (mode 2). Empty for months 1 and 2.
[[nodiscard]] std::vector<worktickets::TP204Employee> P204EmployeesOf(master::TExtObjectListKmen& employees,
                                                                      int processed_month);
// The same over the period's master and wage-sheet files, with the
// progress window "Práce s daty".
[[nodiscard]] std::vector<worktickets::TP204Employee> CompanyP204Employees(int processed_month);

// Where the quarter's employees come from (the company's own by default).
using TP204EmployeeSource = std::function<std::vector<worktickets::TP204Employee>(int processed_month)>;

// "Soubor :" + path + " nelze vytvořit, kontaktujte firmu Kovra, s.r.o."
[[nodiscard]] std::string CannotCreateText(const std::string& path);
// "Soubor :" + path + " nelze odstranit , obnova se neprovede."
[[nodiscard]] std::string CannotRemoveText(const std::string& path);

// Makes the statement file when it is missing: computed from the source's
// employees. True when the file exists afterwards through this call or
// before it; false after the warning that it cannot be made.
bool EnsureP204File(const std::string& path, int processed_month, const TP204EmployeeSource& source);
// Replaces the file by one computed anew. False after the warning when it
// cannot be removed or made; the old figures stay in both cases.
bool ReloadP204File(const std::string& path, int processed_month, const TP204EmployeeSource& source);

// The items the edit form shows, in its order top to bottom, with the
// limits their record fields hold (the definitions of the items).
struct TP204Item {
  int code;
  const char* control;  // the edit's object name
  const char* label;
  bool text;            // a text item (note, summary number), else a whole number
  std::int64_t minimum, maximum;  // whole numbers
  int width;            // characters
};
[[nodiscard]] const std::vector<TP204Item>& P204Items();
[[nodiscard]] const TP204Item* P204ItemOf(int code);
// Puts an item's typed text into the record: a whole number within the
// item's limits (blank counts 0), or a text of at most its width. False,
// the record unchanged, for anything else.
bool SetP204ItemText(worktickets::Type_CsuP204_obj& record, int code, const std::string& text);

// "P204_" + the day as YYYYMMDD + ".XML".
[[nodiscard]] std::string P204ExportFileName(core::TYPDATUM day);

// The worksheet's report parameters 0 to 26.
[[nodiscard]] std::vector<std::string> P204PrintParameters(const worktickets::Type_CsuP204_obj& record,
                                                           const std::string& company_name,
                                                           const std::string& today);
// The page template "P204": everything in the page header, the title and
// the two framed blocks "005" and "A009" of six label and value lines.
void BuildP204Template(std::ostream& out);

}  // namespace pel::filings::statistics::p204
