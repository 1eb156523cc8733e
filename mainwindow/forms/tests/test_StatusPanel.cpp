// The status panel of the main window: what each run mode, kind and state
// shows and which month-cycle commands it leaves open.
#include <gtest/gtest.h>

#include "mainwindow/forms/StatusPanel.h"

using namespace pel::mainwindow;

namespace {

TStatusInputs Current(bool out, bool reports = false) {
  TStatusInputs in;
  in.run_mode = 0;
  in.start_month = in.posl_mes = in.month = 3;
  in.start_state = in.posl_stav = out ? 2 : 1;
  in.year = 2026;
  in.state_out = out;
  in.reports_made = reports;
  return in;
}

struct PanelCase {
  const char* name;
  TStatusInputs in;
  // expected
  const char* stav;
  bool sestavy_visible;
  const char* sestavy;
  bool pred_vypocet;
  bool zmena_obdobi;
  bool backups;
  bool aktualne;
};

}  // namespace

TEST(StatusPanel, RunModesAndStatesAsATable) {
  auto ipe_user = Current(false);
  ipe_user.user_typuc = 1;
  ipe_user.start_state = 3;
  auto change_same = Current(true, true);
  change_same.run_mode = 1;
  auto change_other = Current(true, true);
  change_other.run_mode = 1;
  change_other.start_month = 2;
  auto change_other_in = change_other;
  change_other_in.start_state = 1;
  change_other_in.state_out = false;
  auto change_ipe = change_other;
  change_ipe.start_state = 3;
  auto anonymous_out = Current(true, true);
  anonymous_out.run_mode = 3;

  const PanelCase cases[] = {
      {"current IN", Current(false), "IN - před výpočtem", false, "", false, true, true, false},
      {"current OUT without reports", Current(true), "OUT - po výpočtu", true, "Sestavy nevytvořeny", true, true, true,
       false},
      {"current OUT with reports", Current(true, true), "OUT - po výpočtu", true, "Sestavy vytvořeny", true, true,
       true, false},
      {"personnel user in IPE", ipe_user, "IPE - personální in", false, "Sestavy nevytvořeny", false, true, false,
       false},
      {"period change on the start period", change_same, "", true, "", false, true, true, true},
      {"period change on another OUT period", change_other, "", true, "", false, true, true, true},
      {"period change started in IN", change_other_in, "", true, "", false, true, true, true},
      {"period change started in IPE", change_ipe, "", true, "", false, true, false, true},
      {"anonymous mode", anonymous_out, "", true, "", false, false, false, false},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    TStatusPanel p;
    const TStatusOutcome out = ZobrazMesRokInOut(c.in, p);
    EXPECT_FALSE(out.internal_error);
    EXPECT_EQ(p.L_Stav.text, c.stav);
    EXPECT_EQ(p.L_Sestavy.visible, c.sestavy_visible);
    EXPECT_EQ(p.L_Sestavy.text, c.sestavy);
    EXPECT_EQ(p.PredVypocetEnabled, c.pred_vypocet);
    EXPECT_EQ(p.ZmenaObdobiEnabled, c.zmena_obdobi);
    EXPECT_EQ(p.BackupItemsEnabled, c.backups);
    EXPECT_EQ(p.gb_Aktualne, c.aktualne);
    if (c.in.run_mode == 0) {
      EXPECT_EQ(p.L_MesicRok.text, "03 / 2026");
    }
  }
}

TEST(StatusPanel, TheGroupAktualneShowsAnotherPeriodWithItsReportsOnly) {
  TStatusInputs in = Current(true, false);
  in.run_mode = 1;
  TStatusPanel same;
  ZobrazMesRokInOut(in, same);
  EXPECT_TRUE(same.gb_Aktualne);
  EXPECT_FALSE(same.L_AktualSestavy.visible);

  in.start_month = 2;  // the start parameters now name February
  in.month = 2;
  TStatusPanel other;
  ZobrazMesRokInOut(in, other);
  EXPECT_EQ(other.L_AktualMesRok.text, "02 / 2026");
  EXPECT_EQ(other.L_AktualStav.text, "OUT - po výpočtu");
  EXPECT_TRUE(other.L_AktualSestavy.visible);
  EXPECT_EQ(other.L_AktualSestavy.text, "Sestavy nevytvořeny");
  EXPECT_FALSE(other.L_AktualPomEdVyp.visible);
}

TEST(StatusPanel, PersonnelCopyOfTheNextMonth) {
  TStatusInputs in = Current(false);
  in.personnel = TPersonnelProbe{true, 4, 2026};
  TStatusPanel p;
  ZobrazMesRokInOut(in, p);
  EXPECT_EQ(p.L_Stav.text, "IN - před výpočtem");
  EXPECT_FALSE(p.L_Sestavy.visible);
  EXPECT_TRUE(p.L_PripadnyIPE.visible);
  EXPECT_EQ(p.L_PripadnyIPE.text, "Personalistka v 04/2026");

  in.personnel = TPersonnelProbe{};  // present but unreadable
  ZobrazMesRokInOut(in, p);
  EXPECT_EQ(p.L_PripadnyIPE.text, "Personalistka asi v IPE");

  in.personnel.reset();
  ZobrazMesRokInOut(in, p);
  EXPECT_FALSE(p.L_PripadnyIPE.visible);
}

TEST(StatusPanel, AuxiliaryEditAndComputation) {
  TStatusInputs in = Current(false);
  in.run_mode = 2;
  TStatusPanel p;
  p.L_PripadnyIPE = {"zbytek", true};
  ZobrazMesRokInOut(in, p);
  EXPECT_EQ(p.PredVypocetCaption, "Před výp. pom. editace");
  EXPECT_FALSE(p.PredVypocetEnabled);
  EXPECT_FALSE(p.BackupItemsEnabled);
  EXPECT_TRUE(p.gb_PVE);
  EXPECT_EQ(p.L_AktualPomEdVyp.text, "IN - pomocná editace");

  in.state_out = true;
  in.group_params_exist = true;
  ZobrazMesRokInOut(in, p);
  EXPECT_EQ(p.L_AktualPomEdVyp.text, "OUT - pomocný výpočet");
  EXPECT_TRUE(p.PredVypocetEnabled);
  // the group's partial results are offered, but the label itself goes
  EXPECT_TRUE(p.SkupZamVypEnabled);
  EXPECT_FALSE(p.L_PVE_SkupZamVyp.visible);
}

TEST(StatusPanel, PartialGroupComputationOfTheCurrentPeriod) {
  TStatusInputs in = Current(false);
  in.group_params_exist = true;
  TStatusPanel p;
  ZobrazMesRokInOut(in, p);
  EXPECT_TRUE(p.L_SkupZamVyp.visible);
  EXPECT_EQ(p.L_SkupZamVyp.text, "Částečný výpočet k disp.");
  EXPECT_TRUE(p.SkupZamVypEnabled);
  // a period change leaves the probe's label hidden
  in.run_mode = 1;
  ZobrazMesRokInOut(in, p);
  EXPECT_FALSE(p.L_SkupZamVyp.visible);
  EXPECT_FALSE(p.SkupZamVypEnabled);
}

TEST(StatusPanel, GroupComputationViewSwitchesBack) {
  struct Case {
    const char* name;
    int posl_stav;
    int month;
    bool group_label;
    bool enabled;
    const char* caption;
    bool pred_vypocet;
  };
  const Case cases[] = {
      {"start month, started in OUT", 2, 3, false, true, "Přepnout zpět do OUT", false},
      {"start month, started in IN", 1, 3, false, true, "Přepnout zpět do IN", false},
      {"start month, partial results waiting", 2, 3, true, true, "Přepnout zpět do IN", false},
      {"another month, nothing waiting", 2, 2, false, false, "Vypočteno za skupinu", false},
      {"another month, partial results waiting", 2, 2, true, true, "Přepnout zpět do IN", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStatusInputs in = Current(true, true);
    in.run_mode = c.group_label ? 2 : 0;
    in.kind_digit = 2;
    in.posl_stav = c.posl_stav;
    in.month = c.month;
    in.group_params_exist = c.group_label;
    TStatusPanel p;
    const TStatusOutcome out = ZobrazMesRokInOut(in, p);
    EXPECT_FALSE(out.internal_error);
    EXPECT_TRUE(p.gb_Aktualne);
    EXPECT_TRUE(p.gb_PVE);
    EXPECT_EQ(p.L_AktualPomEdVyp.text, "OUT - výpočet skupiny");
    EXPECT_FALSE(p.ZmenaObdobiEnabled);
    EXPECT_FALSE(p.BackupItemsEnabled);
    EXPECT_EQ(p.SkupZamVypEnabled, c.enabled);
    EXPECT_EQ(p.SkupZamVypCaption, c.caption);
    EXPECT_EQ(p.PredVypocetEnabled, c.pred_vypocet);
  }
}

TEST(StatusPanel, GroupViewInStateInIsAnInternalErrorAndShowsThePeriod) {
  TStatusInputs in = Current(false);
  in.kind_digit = 6;
  TStatusPanel p;
  const TStatusOutcome out = ZobrazMesRokInOut(in, p);
  EXPECT_TRUE(out.internal_error);
  EXPECT_EQ(p.L_MesicRok.text, "03 / 2026");
  EXPECT_FALSE(p.BackupItemsEnabled);
  // kind 6 is no normal kind: the state line stays as it was
  EXPECT_EQ(p.L_Stav.text, "");
}

TEST(StatusPanel, AnonymousModeClosesEveryMonthCycleCommand) {
  for (bool out : {false, true}) {
    TStatusInputs in = Current(out, true);
    in.run_mode = 3;
    in.group_params_exist = true;
    TStatusPanel p;
    p.PomocnaEditaceEnabled = true;
    ZobrazMesRokInOut(in, p);
    EXPECT_FALSE(p.PredVypocetEnabled);
    EXPECT_FALSE(p.ZmenaObdobiEnabled);
    EXPECT_FALSE(p.PomocnaEditaceEnabled);
    EXPECT_FALSE(p.SkupZamVypEnabled);
    EXPECT_FALSE(p.BackupItemsEnabled);
  }
}
