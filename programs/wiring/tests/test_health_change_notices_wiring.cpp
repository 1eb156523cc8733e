// Table form 112 of menu 237 builds the period's change notices to the
// health insurers from the master records and the month's deviation
// entries, then opens their list (form 39).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "filings/healthnotices/forms/HealthChangeList.h"
#include "filings/healthnotices/forms/HealthNoticeFormOpeners.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/frames/ListFrames.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "params/startup/PelmoraApp.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

// The employee's block of the month's items with one deviation entry.
void WriteDeviationBlock(const std::string& dir, std::int32_t id, std::uint16_t code, std::uint8_t first_day) {
  std::vector<char> bytes(29 + 1914, 0);
  bytes[7] = 'M';
  payrolldata::TVetaMesp v;
  v.set(payrolldata::mesp::ID_ZAM, id);
  v.set(payrolldata::mesp::ZADAL, 2);
  v.set(payrolldata::mesp::KODODCH, code);
  v.set(payrolldata::mesp::ZVLDNP, 3);
  v.set(payrolldata::mesp::DENZAC, first_day);
  v.set(payrolldata::mesp::DENKON, 40);
  std::copy_n(v.Bytes().begin(), 29, bytes.begin() + 29);
  std::ofstream(dir + "MZ_MESP.DTA", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::ofstream(dir + "MZ_MESP.LCK", std::ios::binary).flush();
}

class HealthChangeNoticesWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    company.WriteParamFile();
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adámková"}});
    mainwindow::RegisterListFrames();
    filings::healthnotices::forms::RegisterHealthChangeList();
  }
  void TearDown() override {
    base::CurrentAppContext().LayerOpeners<filings::healthnotices::forms::THealthNoticeFormOpeners>() = {};
    platform::reset_process_state();
  }

  // The rows of the change list that form 112 opens after its run.
  int RowsShown() {
    int rows = -1;
    QTimer::singleShot(0, [&] {
      rows = filings::healthnotices::forms::HealthChangeRowCount();
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    mainwindow::OpenTableForm(112, false, "", nullptr, nullptr, -8);
    return rows;
  }
  editors::master::testing::EditorCompany company;
};

// A leave starting on the 10th, entered as deviation 1 of the month, is a
// change of its own ("M"); without the entry nothing changes.
TEST_F(HealthChangeNoticesWiring, TheMonthsDeviationEntriesMakeTheirNotices) {
  WriteDeviationBlock(company.dir(), 101, 7, 10);
  EXPECT_EQ(RowsShown(), 0) << ::testing::PrintToString(company.Messages());
  WriteDeviationBlock(company.dir(), 101, 1, 10);
  EXPECT_EQ(RowsShown(), 1) << ::testing::PrintToString(company.Messages());
  EXPECT_GT(std::filesystem::file_size(company.dir() + "MZ_HLASP.DTA"), 0u);
}

// Both print buttons of the list's selection frame, clicked, offer the
// print's choice of rows (answered with a cancel: nothing prints).
TEST_F(HealthChangeNoticesWiring, TheListsPrintButtonsOfferTheChoiceOfRows) {
  WriteDeviationBlock(company.dir(), 101, 1, 10);
  std::vector<std::vector<std::string>> offered;
  base::CurrentAppContext().LayerOpeners<filings::healthnotices::forms::THealthNoticeFormOpeners>().choose =
      [&](const std::vector<std::string>& items, int) {
        offered.push_back(items);
        return -1;
      };
  std::vector<std::string> captions;
  QTimer::singleShot(0, [&] {
    QWidget* list = QApplication::activeModalWidget();
    ASSERT_NE(list, nullptr);
    for (const char* name : {"BtTiskF", "BtTiskS"}) {
      auto* b = list->findChild<QPushButton*>(QString::fromLatin1(name));
      ASSERT_NE(b, nullptr) << name;
      captions.push_back(b->text().toStdString());
      QTest::mouseClick(b, Qt::LeftButton);
    }
    list->close();
  });
  mainwindow::OpenTableForm(112, false, "", nullptr, nullptr, -8);
  EXPECT_EQ(captions, (std::vector<std::string>{"Tisk &formuláře", "&Tisk seznamu "}));
  const std::vector<std::string> choice{"Všechny", "Vybrané (označené)", "Dle termínu výplat a výstupu v měsíci"};
  EXPECT_EQ(offered, (std::vector<std::vector<std::string>>{choice, choice}))
      << ::testing::PrintToString(company.Messages());
}

// The program's wiring gives the list its prints and its export menu the
// VZP cover sheet; without them "Tisk" of the list prints nothing.
TEST_F(HealthChangeNoticesWiring, TheProgramGivesTheListItsPrints) {
  params::TPelmoraStartServices services;
  // The program registers the list itself.
  tableview::ClearTableFormOpeners();
  programs::InstallPelmoraProgram(base::CurrentAppContext(), services);
  const auto* openers =
      base::CurrentAppContext().FindLayerOpeners<filings::healthnotices::forms::THealthNoticeFormOpeners>();
  ASSERT_NE(openers, nullptr);
  EXPECT_TRUE(openers->print.print_insurer);
  EXPECT_TRUE(openers->print.join);
  EXPECT_TRUE(openers->print_cover_sheet);
}

}  // namespace
