// The wage tariff and guaranteed wage tables: the grades the grade column
// offers, the rate checks, the shorter-week columns that follow a typed
// rate and are never written back, and their opening by form number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/tests/code_list_test.h"
#include "codelists/engine/GuaranteedRates.h"
#include "codelists/forms/TariffTables.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
using TariffTablesRows = std::vector<std::vector<std::string>>;

namespace {


// Two screens are tested here: the wage tariffs, whose rows each test writes to a file, and the
// guaranteed wages, whose groups come from their own list. OpenTariffs and OpenGuaranteed queue a
// callback with InLoop, open the screen, which runs the event loop until the callback has closed
// the form, and then release it. The fixture allows editing and sets a comma as the decimal
// separator, so typed and derived rates such as 87,5 are read and written with it. The editing
// permission lives in the application context and is taken back by the destructor.
struct TariffTables : pel::codelists::testing::CodeListTest {
  TariffTables() {
    std::filesystem::create_directories(
        std::filesystem::path(fixture.company().params().GetTariffTablePath()).parent_path());
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    pel::core::SetDecimalSeparator(',');
  }
  ~TariffTables() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::params::ResetCompanyParams();
  }

  void WriteTariffs(const TariffTablesRows& rows) {
    // The file goes before the list is created, because the list brings in stored records without
    // a Load call and old rows would be saved along with the new ones.
    std::filesystem::remove(fixture.company().params().GetTariffTablePath());
    pd::TObjectListMzTarif list;
    for (const auto& row : rows) {
      auto r = std::make_unique<pd::Type_MzTarif_obj>();
      (void)r->SetItemByKey("Stup", row[0]);
      (void)r->SetItemByKey("SzMes", row[1]);
      (void)r->SetItemByKey("SzHod", row[2]);
      list.Add(std::move(r));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  TariffTablesRows ReadTariffs() {
    // A new list reads the file again, so the result is what was really stored and not what a
    // screen still holds. The hourly rate is left out of the returned rows.
    pd::TObjectListMzTarif list;
    TariffTablesRows out;
    for (int i = 0; i < list.Count(); ++i) {
      auto* r = list.RecordAt(i);
      out.push_back({pel::core::TrimSpaces(r->ItemText("Stup")), pel::core::TrimSpaces(r->ItemText("SzMes"))});
    }
    return out;
  }
  template <class Screen>
  static void InLoop(Screen* (*screen)(), const std::function<void(Screen&)>& during) {
    // Captures by value because this helper returns before the timer fires, when its own
    // parameters are gone.
    QTimer::singleShot(0, [=] {
      auto* s = screen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
  }
  void OpenTariffs(const std::function<void(cl::TMzTarifKovraRoluj&)>& during) {
    InLoop<cl::TMzTarifKovraRoluj>(&cl::WageTariffScreen, during);
    cl::OpenWageTariffTable("W17T", false, "", nullptr, nullptr, -1);
    (void)cl::CloseWageTariffTable();
  }
  void OpenGuaranteed(int kind, const std::function<void(cl::TZarucMzdKovraRoluj&)>& during) {
    InLoop<cl::TZarucMzdKovraRoluj>(&cl::GuaranteedWageScreen, during);
    // Kind 1 opens under table code W18T and the other kind used here, 2, under W200T.
    cl::OpenGuaranteedWageTable(kind == 1 ? "W18T" : "W200T", false, "", kind, nullptr, nullptr, -1);
    (void)cl::CloseGuaranteedWageTable();
  }

};

}  // namespace

TEST_F(TariffTables, TheGradeColumnOffersOnlyGradesNoOtherRowHolds) {
  WriteTariffs({{"1", "20000", "120.00"}, {"2", "22000", "131.50"}, {"5", "30000", "180.00"}});
  ui::TStringList offered;
  OpenTariffs([&](cl::TMzTarifKovraRoluj& s) {
    std::string message;
    const ui::TStringList own;
    // Asks for the list of row 2, which holds grade 2. Grades 1 and 5 are missing because other
    // rows have them, while 2 stays since a row may keep its own grade, and 0 is offered too.
    const ui::TStringList* list = s.GetPickList(&own, {}, message, 2, "Stup", {});
    ASSERT_NE(list, nullptr);
    // Copied while the screen is open, as the comparison comes after it has closed.
    offered = *list;
    // Other columns keep the form's own list.
    EXPECT_EQ(s.GetPickList(&own, {}, message, 2, "SzMes", {}), &own);
  });
  EXPECT_EQ(offered, (ui::TStringList{"0", "2", "3", "4", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                                      "16"}));
}

TEST_F(TariffTables, ARowOfGradeZeroIsWarnedAboutAndNotSaved) {
  WriteTariffs({{"1", "20000", "120.00"}, {"2", "22000", "131.50"}});
  OpenTariffs([&](cl::TMzTarifKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    // The spaces show that the text is trimmed before it is judged; the check hands the cleaned
    // text back through the same variable.
    std::string text = " 0 ", message;
    bool accepted = false;
    s.CheckEditedCell(1, 2, true, message, accepted, "Stup", text, {}, {});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(text, "0");
    // In this table an empty rate is filled in, as 0 for the month and 0.00 for the hour, and adds
    // no message. The guaranteed wages refuse an empty rate instead.
    for (const char* column : {"SzMes", "SzHod"}) {
      std::string empty;
      s.CheckEditedCell(2, 1, true, message, accepted, column, empty, {}, {});
      EXPECT_EQ(empty, std::string(column) == "SzMes" ? "0" : "0.00");
    }
    // Only the grade reaches the grid; the emptied rates were local texts, so row 1 keeps 20000.
    s.Form->Stringgrid->SetCells(1, 2, text);
    s.SetChangedFlag(true);
  });
  // The one message comes from typing the grade. Saving leaves the row out without a second
  // warning.
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0], "Pozor, řádek s tarifním stupeněm 0 se neukládá !!!");
  EXPECT_EQ(ReadTariffs(), (TariffTablesRows{{"1", "20000"}}));
}

TEST_F(TariffTables, ATypedHourlyRateSetsTheShorterWeeksAndOnlyPositiveRatesPass) {
  struct Case {
    const char* column;
    const char* typed;
    bool accepted;
    std::vector<std::string> shorter;  // the three derived cells after the check; empty: unchanged
    const char* message;
  };
  // A shorter week's rate is the 40-hour rate times 40 divided by its hours, raised to the next
  // tenth. For 100: 4000 / 38.75 = 103.23 gives 103,30, 4000 / 37.5 = 106.67 gives 106,70 and 4000
  // / 35 = 114.29 gives 114,30. For 87,5 the 35-hour rate is exactly 100 and is not raised. An
  // empty hourly rate is refused but still sets the three cells to zero, while the monthly rate
  // never touches them.
  const std::vector<Case> cases{
      {"ZSzH", "100", true, {"103,30", "106,70", "114,30"}, ""},
      {"ZSzH", "87,5", true, {"90,40", "93,40", "100.00"}, ""},
      {"ZSzH", "", false, {"0.00", "0.00", "0.00"}, "Chyba - hodinová sazba nemůže být nulová !"},
      {"ZSzM", "", false, {}, "Chyba - měsíční sazba nemůže být nulová !"},
      {"ZSzM", "17300", true, {}, ""},
  };
  std::vector<std::string> captions;
  OpenGuaranteed(2, [&](cl::TZarucMzdKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (int c = 1; c < g.ColCount(); ++c) captions.push_back(g.GetCells(c, 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.column) + " '" + c.typed + "'");
      host->clear();
      // Taken before the check because cases with no expected cells have to leave these three as
      // the previous case left them.
      const std::vector<std::string> before{g.GetCells(4, 2), g.GetCells(5, 2), g.GetCells(6, 2)};
      std::string text = c.typed, message;
      bool accepted = !c.accepted;
      s.CheckEditedCell(s.ColumnIndexByName(c.column) + 1, 2, true, message, accepted, c.column, text, {}, {});
      EXPECT_EQ(accepted, c.accepted);
      const std::vector<std::string> after{g.GetCells(4, 2), g.GetCells(5, 2), g.GetCells(6, 2)};
      EXPECT_EQ(after, c.shorter.empty() ? before : c.shorter);
      if (*c.message) {
        ASSERT_EQ(Messages().size(), 1U);
        EXPECT_EQ(Messages()[0], c.message);
      } else {
        EXPECT_TRUE(Messages().empty());
      }
    }
  });
  EXPECT_EQ(captions, (std::vector<std::string>{"Skup.prac.", "Měsíční sazba", "Hod.sazba (úvazek 40h)",
                                                "Hod.sazba (úvazek 38,75h)", "Hod.sazba (úvazek 37,50h)",
                                                "Hod.sazba (úvazek 35h)"}));
}

TEST_F(TariffTables, TheShorterWeeksAreShownFromTheStoredRateAndNeverWrittenBack) {
  // Loaded apart from the screen, so it still holds the stored rates after the screen has saved.
  pd::TExtObjectListZarucMzd groups(2);
  (void)groups.Load(nullptr);
  const double rate = groups.RecordAt(0)->GetHourlyRate();
  std::vector<std::string> shown, after_save;
  OpenGuaranteed(2, [&](cl::TZarucMzdKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    // Column 3 is the stored 40-hour rate and columns 4 to 6 are derived from it.
    for (int c = 3; c <= 6; ++c) shown.push_back(g.GetCells(c, 1));
    // Derived cells typed over stand for nothing: saving writes only the
    // group, the monthly and the 40-hour rate, and the row shows again what
    // the 40-hour rate gives.
    for (int c = 4; c <= 6; ++c) g.SetCells(c, 1, "999,90");
    (void)s.SaveChanges();
    // Compares every group, not just the edited row, with the rates loaded before the screen
    // opened.
    for (int i = 0; i < s.Groups().Count(); ++i) EXPECT_EQ(s.Groups().RecordAt(i)->GetHourlyRate(),
                                                           groups.RecordAt(i)->GetHourlyRate());
    for (int c = 3; c <= 6; ++c) {
      std::string text;
      // GetCellText counts rows and columns from 0 where the grid counts from 1, so row 0 and
      // column c - 1 name the cell read above as c, 1.
      s.GetCellText(0, c - 1, text);
      after_save.push_back(text);
    }
  });
  const std::vector<std::string> expected{pel::core::FormatRealFixed(0, 2, false, rate),
                                          cl::GuaranteedHourlyRateText(38.75, rate),
                                          cl::GuaranteedHourlyRateText(37.5, rate),
                                          cl::GuaranteedHourlyRateText(35, rate)};
  // With a rate of zero the derived cells would be zero as well and the comparisons would prove
  // little.
  ASSERT_GT(rate, 0);
  // The stored rate is shown with a dot even though the decimal separator is set to a comma.
  EXPECT_NE(expected[0].find('.'), std::string::npos);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(after_save, expected);
}

TEST_F(TariffTables, OpenByFormNumberTheGuaranteedWagesOnlyEditableFromForm199) {
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  WriteTariffs({{"1", "20000", "120.00"}});
  struct Case {
    int form;
    const char* code;
    bool may_edit;
    bool read_only;
  };
  // Form 17 stays read-only even when editing is allowed, whereas form 199 follows the permission,
  // so it is opened once with it and once without.
  for (const Case& c : {Case{16, "W17T", true, false}, Case{17, "W18T", true, true}, Case{199, "W200T", true, false},
                        Case{199, "W200T", false, true}}) {
    SCOPED_TRACE(c.form);
    // The lambda refers to the case of the current pass, so it is set anew before each opening.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [&] { return c.may_edit; };
    const tv::TTableFormOpener* opener = tv::TableFormOpener(c.form);
    ASSERT_NE(opener, nullptr);
    int rows = -1;
    bool read_only = !c.read_only;
    QTimer::singleShot(0, [&] {
      // The two screens are different types, so both are cast to their common base to fit one
      // conditional expression.
      tv::TKovraRol* s = c.form == 16 ? static_cast<tv::TKovraRol*>(cl::WageTariffScreen())
                                      : static_cast<tv::TKovraRol*>(cl::GuaranteedWageScreen());
      if (s == nullptr || !s->Form) return;
      rows = s->GetDataRowCount();
      read_only = s->Form->FReadOnly;
      s->Form->close();
    });
    tv::TTableFormCall call;
    call.form = c.form;
    call.table_code = c.code;
    call.mode = -1;
    EXPECT_FALSE((*opener)(call));
    // The tariff table has the one row written above; the guaranteed wages show four groups
    // whichever of their two forms opens them.
    EXPECT_EQ(rows, c.form == 16 ? 1 : 4);
    EXPECT_EQ(read_only, c.read_only);
  }
  tv::ClearTableFormOpeners();
}

TEST_F(TariffTables, AnUnknownGuaranteedWageKindShowsNoForm) {
  // Only kinds 1 and 2 open elsewhere in these tests. Kind 3 is turned down with a message before
  // any form appears, so no timer is needed to close one.
  cl::OpenGuaranteedWageTable("W18T", false, "", 3, nullptr, nullptr, -1);
  EXPECT_EQ(cl::GuaranteedWageScreen(), nullptr);
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0], "Interní chyba - tabulka zaručené mzdy spuštěna s nesprávným parametrem");
}
