// The windows of command N over a suite below a temporary folder: what they
// offer and what they give back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <string>

#include "programs/Halvex/windows/new_company_windows.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/TempDir.h"
#include "tools/halvex/slot_list.h"

using pel::samples::TempDir;
using pel::samples::write_file_at;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "halvex_windows_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the window system outlives every test's windows.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// A parameter file record of the current layout: name, company ID, period.
std::string ParamRecord(const std::string& name, int id, int month) {
  std::string rec(3000, '\0');
  rec[0] = static_cast<char>(name.size());
  rec.replace(1, name.size(), name);
  for (int i = 0; i < 4; ++i) rec[static_cast<std::size_t>(71 + i)] = static_cast<char>((id >> (8 * i)) & 0xFF);
  rec[627] = static_cast<char>(2026 & 0xFF);
  rec[628] = static_cast<char>(2026 >> 8);
  rec[629] = static_cast<char>(month);
  rec[689] = 'I';
  return rec;
}

std::string DataDir(const std::string& root, int company) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "KOVRA/DATA/%03d/2026/MZDY/05/IN/DTA/", company);
  return root + buf;
}

// Companies 1 (with every group's file) and 3 (only its parameters) and
// the pending company PARAML7.DTA.
struct Suite {
  TempDir dir;
  std::string root = dir.path();
  pel::halvex::TExtObjectListParams all{false, root, root};
  pel::halvex::TExtObjectListParams pending{true, root, root};
  std::unique_ptr<pel::halvex::TExtObjectListParams> valid;
  Suite() {
    write_file_at(DataDir(root, 1) + "MZ_PARAM.DTA", ParamRecord("Uplna", 11, 5));
    write_file_at(DataDir(root, 1) + "MZ_NAZMZ.DTA", "x");
    write_file_at(DataDir(root, 3) + "MZ_PARAM.DTA", ParamRecord("Hola", 33, 5));
    for (int company : {1, 3}) write_file_at(DataDir(root, company) + "MZ_PARAM.LCK", "");
    write_file_at(root + "KOVRA/2026/GLOBAL/EXE/PARAML7.DTA", ParamRecord("Nova", 77, 0));
    // The period table folder of company 1, as the suite names it.
    const auto& c1 = *[&] {
      (void)all.Load(false);
      return all.Item(1);
    }();
    const std::string tab = c1.start->GetPeriodTabDir(false);
    for (const char* name : {"MZ_UCET2.TAB", "MZ_ODVOD.TAB"}) write_file_at(tab + name, "x");
    (void)pending.Load(true);
    valid = pel::halvex::TExtObjectListParams::CreateValidCopy(all);
  }
};

template <typename T>
T* Find(QWidget& w, const char* name) {
  T* found = w.findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

void Click(QListView* view, int row) {
  const QRect r = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

TEST(HalvexWindows, LocationStartsOnTheFirstFreeSlotAndFollowsTheList) {
  App();
  Suite s;
  pel::halvex::TF_NovaFirma d(*s.pending.Item(0), s.all);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Nová firma...");
  EXPECT_EQ(Find<QLabel>(d, "L_NovaFirmaNazev")->text(), "Nova # 00000077 # 0");
  EXPECT_EQ(Find<QLabel>(d, "L_Data")->text().toStdString(), s.root + "KOVRA/");
  EXPECT_EQ(Find<QLabel>(d, "L_VybranoNazev")->text(), "0. * Zatím nepoužitý adresář");
  Click(Find<QListView>(d, "LB_Firmy"), 3);
  EXPECT_EQ(Find<QLabel>(d, "L_VybranoNazev")->text(), "3. Hola");
  Find<QCheckBox>(d, "chc_KopirovatTabulky")->setChecked(false);
  const pel::halvex::LocationChoice c = d.Choice();
  EXPECT_EQ(c.index, 3);
  EXPECT_FALSE(c.copy_tables);
}

TEST(HalvexWindows, SourceOffersTheGroupsOfTheSelectedCompany) {
  App();
  Suite s;
  pel::halvex::TF_FirmaOdkudTab d(*s.pending.Item(0), *s.valid);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Nova");
  struct Case {
    int row;
    const char* line;
    bool groups[4];
  };
  const Case cases[] = {{0, "1. Uplna", {true, true, true, true}}, {1, "3. Hola", {true, false, false, false}}};
  const char* checks[] = {"chc_KopirovatParam", "chc_KopirovatUcTab", "chc_KopirovatTabOdv", "chc_KopirovatNazMZ"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Click(Find<QListView>(d, "LB_Firmy"), c.row);
    EXPECT_EQ(Find<QLabel>(d, "L_VybranoNazev")->text(), QString::fromUtf8(c.line));
    for (int g = 0; g < 4; ++g) {
      QCheckBox* box = Find<QCheckBox>(d, checks[g]);
      EXPECT_EQ(box->isEnabled(), c.groups[g]) << checks[g];
      EXPECT_EQ(box->isChecked(), c.groups[g]) << checks[g];
    }
    const pel::halvex::SourceChoice choice = d.Choice();
    EXPECT_EQ(choice.index, c.row);
    EXPECT_EQ(choice.groups[1], c.groups[1]);
  }
}

TEST(HalvexWindows, SummaryShowsTheChoicesDisabled) {
  App();
  Suite s;
  const pel::halvex::CopyGroups groups{false, true, false, true};
  struct Case {
    const pel::halvex::SlotEntry* source;
    const char* from;
  };
  const Case cases[] = {{nullptr, "* Tabulky se nekopírují"}, {s.valid->Item(0), "1. Uplna"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    pel::halvex::TF_FirmaShrnuti d(*s.pending.Item(0), *s.all.Item(2), c.source, groups);
    EXPECT_EQ(d.windowTitle(), "Potvrďte shrnutí");
    EXPECT_EQ(Find<QLabel>(d, "L_NazevKam")->text(), "2. * Zatím nepoužitý adresář");
    EXPECT_EQ(Find<QLabel>(d, "L_NazevOdkud")->text(), QString::fromUtf8(c.from));
    EXPECT_EQ(Find<QCheckBox>(d, "chc_KopirovatTabulky")->isChecked(), c.source != nullptr);
    EXPECT_TRUE(Find<QCheckBox>(d, "chc_KopirovatUcTab")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(d, "chc_KopirovatUcTab")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(d, "chc_KopirovatParam")->isChecked());
    EXPECT_EQ(Find<QPushButton>(d, "b_Cancel")->text(), "<< Zpět");
  }
}
