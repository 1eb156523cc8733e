#pragma once
// The main block of the payroll program Pelmora: which module the task number
// starts, and for the payroll the start-up sequence that runs before the main
// window opens - the parameter file of the start code's period (or a new
// company folder), the logged-in user of the payroll task, the restructure
// under the company's exclusive-action lock, the company-log entries of the
// start and the end, and the month's day counts.
//
// Everything that needs a window or a module that is not part of this layer
// comes in through TPelmoraStartServices, so that tests run the whole block
// with a recording dialog host and scripted answers.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "params/startup/StartServices.h"

namespace pel::params {

// ---- step texts: the name of the step being run, quoted by the final error --------
namespace step_text {
inline constexpr const char* kInit = "Pelmora - Inicializace datových prostředků";
inline constexpr const char* kBank = "Úloha Banky";
inline constexpr const char* kPostal = "Úloha Rizuri";
inline constexpr const char* kFunds = "Úloha Fondy";
inline constexpr const char* kParamCheck = "Úloha MZDY (PripZalozParametryPlusKontrolaNaParamSpust)";
inline constexpr const char* kUser = "Úloha MZDY (NastavUzivUloh)";
inline constexpr const char* kRestructure = "Úloha MZDY (PripRestrukturaPlusObnovyIndexu)";
inline constexpr const char* kParamObject = "Úloha MZDY (if Param=nil then Param := TParam.Create)";
inline constexpr const char* kDayCounts = "Úloha MZDY (PripNaplnParamPocPracDniADalsi)";
inline constexpr const char* kWindowSystem = "Úloha MZDY (Application.Initialize)";
inline constexpr const char* kMainWindow = "Úloha MZDY (Application.CreateForm(TMzdyForm,MzdyForm))";
inline constexpr const char* kNotesWindow =
    "Úloha MZDY (Application.CreateForm(TFormPoznamky, FormPoznamky)";
inline constexpr const char* kTitle = "Úloha MZDY (Application.CreateForm(Application.Title)";
inline constexpr const char* kMessageLoop = "Úloha MZDY (Application.CreateForm(Application.Run)";
}  // namespace step_text

// The task number of the payroll's rights and of the user log-in.
inline constexpr int kPayrollTask = 15;
// Events of the company log written by the start-up.
inline constexpr std::uint8_t kLogEventStarted = 1;   // "Spuštěno"
inline constexpr std::uint8_t kLogEventFinished = 13; // "Ukončeno"

// ---- the task number ------------------------------------------------------------------

enum class PelmoraModule {
  Payroll,      // any number not listed below, also a missing one
  Bank,         // 4001-4100
  PostalOrder,  // 4101
  ChangeLog,    // 4102-4150: the employee data change-log list (table form 188)
  Funds,        // 4151-4199
};
[[nodiscard]] PelmoraModule ModuleOfTask(std::uint16_t task);
// The year whose change log tasks 4102-4150 open: task - 2085.
[[nodiscard]] int ChangeLogYearOfTask(std::uint16_t task);

// A task number outside 0..65535.
class TaskNumberRangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};
// Command-line argument 2 as the task number: 0 when it is missing or not a
// whole number; TaskNumberRangeError for a number outside 0..65535.
[[nodiscard]] std::uint16_t ReadTaskNumber(const std::vector<std::string>& args);

// The services of this stage of the suite: the bank, postal-order and funds
// modules, the change-log list and the main window are not built yet and say
// so; the dialogs go through the installed dialog host; the restructure
// reads the parameter file and runs check_data_files when there is one.
[[nodiscard]] TPelmoraStartServices DefaultStartServices();

// ---- the main block -------------------------------------------------------------------------

// Exit codes of the program.
enum class PelmoraExit : int {
  Ok = 0,       // the module or the payroll ran to its end
  Refused = 1,  // a step refused the start (its message was shown)
  Failed = 2,   // an error ended the start (the step message was shown)
};

// Runs the main block on the run's start parameters and command line (the
// start unit has already run). Missing services take the defaults. Every
// path ends with the final clean-up: "Ukončeno" in the company log when
// "Spuštěno" was written, the company parameters freed.
[[nodiscard]] PelmoraExit RunPelmoraMainBlock(TPelmoraStartServices services);

// The start-up preparation of the period: the parameter file must be
// readable ("Nelze otevřít nebo načíst soubor parametrů ..." and false when
// not); the year-change restructure is allowed while it still holds January
// of the old year before the computation; then the data files are checked
// against the master file through `check_data_files` (allowed, quiet), when
// given. The default restructure of the start-up.
[[nodiscard]] bool PrepareRestructure(const std::function<bool(bool, bool)>& check_data_files);

}  // namespace pel::params
