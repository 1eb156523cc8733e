#include "mainwindow/forms/StatusPanel.h"

#include <cstdio>

namespace pel::mainwindow {

namespace {

constexpr const char* kStateIn = "IN - před výpočtem";
constexpr const char* kStateOut = "OUT - po výpočtu";
constexpr const char* kStateIpe = "IPE - personální in";
constexpr const char* kReportsMade = "Sestavy vytvořeny";
constexpr const char* kReportsNotMade = "Sestavy nevytvořeny";
constexpr const char* kPartialComputation = "Částečný výpočet k disp.";
constexpr const char* kBackToIn = "Přepnout zpět do IN";
constexpr const char* kBackToOut = "Přepnout zpět do OUT";

const char* ReportsText(const TStatusInputs& in) { return in.reports_made ? kReportsMade : kReportsNotMade; }

std::string TwoDigits(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// The group computation's own view (kind digits 1, 2, 6, 8); true when the
// refresh ends with it.
bool ShowGroupView(const TStatusInputs& in, TStatusPanel& p, TStatusOutcome& out) {
  p.BackupItemsEnabled = false;
  p.gb_Aktualne = true;
  p.L_AktualMesRok.text = PanelPeriodText(in.month, in.year);
  p.ZmenaObdobiEnabled = false;
  if (!in.state_out) {
    out.internal_error = true;
    return false;
  }
  if (in.run_mode != 2) {
    p.L_AktualStav.text = kStateOut;
    p.L_AktualSestavy.text = ReportsText(in);
  }
  p.gb_PVE = true;
  p.L_AktualPomEdVyp = {"OUT - výpočet skupiny", true};
  if (in.month == in.posl_mes) {
    p.SkupZamVypEnabled = true;
    p.SkupZamVypCaption = p.L_PVE_SkupZamVyp.visible || in.posl_stav == 1 ? kBackToIn : kBackToOut;
  } else if (p.L_PVE_SkupZamVyp.visible) {
    p.SkupZamVypEnabled = true;
    p.SkupZamVypCaption = kBackToIn;
    p.PredVypocetEnabled = true;
    p.L_PVE_SkupZamVyp.visible = false;
  }
  return true;
}

void ShowCurrentPeriod(const TStatusInputs& in, TStatusPanel& p) {
  p.L_AktualPomEdVyp.visible = false;
  p.gb_Aktualne = false;
  p.L_MesicRok.text = PanelPeriodText(in.month, in.year);
  p.PredVypocetCaption = "Před výpočet";
  if (in.user_typuc == 1 && in.start_state == 3) {
    p.BackupItemsEnabled = false;
    p.L_Stav.text = kStateIpe;
    p.L_Sestavy = {kReportsNotMade, false};
    p.PredVypocetEnabled = false;
    return;
  }
  if (in.kind_digit == 0) {
    if (in.state_out) {
      p.L_Stav.text = kStateOut;
      p.L_Sestavy.text = ReportsText(in);
      p.PredVypocetEnabled = true;
    } else {
      p.L_Stav.text = kStateIn;
      p.L_Sestavy.visible = false;
    }
  }
  if (in.personnel) {
    p.L_PripadnyIPE.visible = true;
    p.L_PripadnyIPE.text = in.personnel->readable ? "Personalistka v " + TwoDigits(in.personnel->month) + "/" +
                                                        std::to_string(in.personnel->year)
                                                  : "Personalistka asi v IPE";
  }
}

}  // namespace

std::string PanelPeriodText(int month, int year) { return TwoDigits(month) + " / " + std::to_string(year); }

bool IsGroupComputationKind(int kind_digit) {
  return kind_digit == 1 || kind_digit == 2 || kind_digit == 6 || kind_digit == 8;
}

TStatusOutcome ZobrazMesRokInOut(const TStatusInputs& in, TStatusPanel& p) {
  TStatusOutcome out;
  // defaults
  p.L_Sestavy.visible = true;
  p.L_PripadnyIPE.visible = false;
  p.L_SkupZamVyp.visible = false;
  p.PredVypocetEnabled = false;
  p.SkupZamVypEnabled = false;
  p.ZmenaObdobiEnabled = true;
  p.BackupItemsEnabled = true;

  // a group computation's results wait in the user's folder
  p.gb_PVE = false;
  p.L_PVE_SkupZamVyp.visible = false;
  if (in.group_params_exist) {
    if (in.run_mode == 0) {
      p.L_SkupZamVyp = {kPartialComputation, true};
    } else if (in.run_mode == 2) {
      p.gb_PVE = true;
      p.L_PVE_SkupZamVyp = {kPartialComputation, true};
    }
  }

  if (IsGroupComputationKind(in.kind_digit) && ShowGroupView(in, p, out)) return out;

  p.SkupZamVypEnabled = p.L_SkupZamVyp.visible || p.L_PVE_SkupZamVyp.visible;

  switch (in.run_mode) {
    case 0:
      ShowCurrentPeriod(in, p);
      break;
    case 1:
      p.gb_Aktualne = true;
      p.PredVypocetCaption = "Před výpočet";
      p.PredVypocetEnabled = false;
      ShowActualPeriod(in, in.start_month, in.start_state, p);
      p.L_AktualPomEdVyp.visible = false;
      if (in.start_state == 2)
        p.BackupItemsEnabled = true;
      else if (in.start_state != 1)
        p.BackupItemsEnabled = false;
      break;
    case 2:
      p.BackupItemsEnabled = false;
      p.gb_Aktualne = true;
      p.PredVypocetCaption = "Před výp. pom. editace";
      p.PredVypocetEnabled = false;
      ShowActualPeriod(in, in.start_month, in.start_state, p);
      if (in.state_out) {
        p.L_AktualPomEdVyp.text = "OUT - pomocný výpočet";
        p.PredVypocetEnabled = true;
        p.L_PVE_SkupZamVyp.visible = false;
      } else {
        p.L_AktualPomEdVyp.text = "IN - pomocná editace";
      }
      p.gb_PVE = true;
      p.L_AktualPomEdVyp.visible = true;
      break;
    case 3:
      DisableMonthCycleControls(p);
      break;
    default:
      break;
  }
  return out;
}

void ShowActualPeriod(const TStatusInputs& in, int month, int state, TStatusPanel& p) {
  if (month == in.posl_mes && state == in.posl_stav) {
    p.L_AktualSestavy.visible = false;
    return;
  }
  if (in.run_mode != 1) return;
  p.L_AktualSestavy.visible = true;
  p.L_AktualMesRok.text = PanelPeriodText(in.month, in.year);
  if (in.state_out) {
    p.L_AktualStav.text = kStateOut;
    p.L_AktualSestavy.text = ReportsText(in);
  } else {
    p.L_AktualStav.text = kStateIn;
    p.L_AktualSestavy.visible = false;
  }
}

void DisableMonthCycleControls(TStatusPanel& p) {
  p.BackupItemsEnabled = false;
  p.PredVypocetEnabled = false;
  p.ZmenaObdobiEnabled = false;
  p.PomocnaEditaceEnabled = false;
  p.SkupZamVypEnabled = false;
}

}  // namespace pel::mainwindow
