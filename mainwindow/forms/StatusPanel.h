#pragma once
// The right-hand panel "Info - stav" of the payroll's main window as plain
// values: which period and state are shown, which month-cycle commands are
// possible now. The window fills the inputs from the start parameters, the
// company parameters and the two probe files, lets ZobrazMesRokInOut change
// the panel and puts the result onto its controls. What a step does not
// touch keeps its previous value, as the controls would.

#include <cstdint>
#include <optional>
#include <string>

namespace pel::mainwindow {

struct TPanelLabel {
  std::string text;
  bool visible = true;
};

struct TStatusPanel {
  // group "Období"
  TPanelLabel L_MesicRok, L_Stav, L_Sestavy, L_PripadnyIPE{{}, false}, L_SkupZamVyp{{}, false};
  // red group "Aktuálně"
  bool gb_Aktualne = false;
  TPanelLabel L_AktualMesRok, L_AktualStav, L_AktualSestavy;
  // maroon group "Pom. výpočet nebo skupina"
  bool gb_PVE = false;
  TPanelLabel L_AktualPomEdVyp, L_PVE_SkupZamVyp;
  // the month-cycle commands (button and menu item alike)
  bool PredVypocetEnabled = false;
  std::string PredVypocetCaption = "Před výpočet";
  bool ZmenaObdobiEnabled = true;
  bool PomocnaEditaceEnabled = false;
  bool SkupZamVypEnabled = false;
  std::string SkupZamVypCaption = "Vypočteno za skupinu";
  // the five data-backup items of the menu "Nástroje"
  bool BackupItemsEnabled = true;
};

// The next month's personnel copy as its parameter file tells it.
struct TPersonnelProbe {
  bool readable = false;
  int month = 0, year = 0;
};

struct TStatusInputs {
  // start parameters
  int run_mode = 0;
  int kind_digit = 0;
  int start_month = 0;
  int start_state = 0;  // 1 IN, 2 OUT, 3 IPE
  // the period the program was started with (TMzdyForm.PoslMes, PoslStav)
  int posl_mes = 0, posl_stav = 0;
  // the company parameters
  int month = 0, year = 0;
  bool state_out = false;
  bool reports_made = false;  // P024
  // the logged-in user's "TypUc"
  int user_typuc = 0;
  // the group computation's OUT parameter file exists
  bool group_params_exist = false;
  // the next month's IPE parameter file, when it exists
  std::optional<TPersonnelProbe> personnel;
};

// What ZobrazMesRokInOut adds beyond the panel itself.
struct TStatusOutcome {
  // the group view found the parameters in state IN: the internal error
  // "Interní chyba (v proceduře ZobrazMesRokInOut #1)" is shown
  bool internal_error = false;
};

inline constexpr const char* kInternalErrorText =
    "Interní chyba (v proceduře ZobrazMesRokInOut #1)\rKontaktujte prosím naši firmu - děkujeme";

// "03 / 2026"
[[nodiscard]] std::string PanelPeriodText(int month, int year);
// Kind digits 1, 2, 6 and 8: the group computation's own view.
[[nodiscard]] bool IsGroupComputationKind(int kind_digit);

TStatusOutcome ZobrazMesRokInOut(const TStatusInputs& in, TStatusPanel& panel);
void ShowActualPeriod(const TStatusInputs& in, int month, int state, TStatusPanel& panel);
void DisableMonthCycleControls(TStatusPanel& panel);

}  // namespace pel::mainwindow
