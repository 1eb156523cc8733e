// The employer-report identifier screen over a small period: the paired
// columns as the dispatcher opens them, a save that writes only changed
// rows and skips a record another user holds, and the registration import
// and the copy driven through the frame's buttons: cells filled, a broken
// answer file leaving the grid as it was, and the refusals while changes
// are unsaved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/JmhzIdentifierTable.h"
#include "codelists/forms/tests/code_list_test.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/GridFrameFactory.h"
#include "ui/dialogs/U_Infotext.h"

namespace cl = pel::codelists;
namespace tv = pel::tableview;

namespace {

// The selection frame of the main window's frames, as far as this screen
// uses it: two print buttons and the two hidden buttons it shows.
QWidget* SelectionFrame(const tv::TFrameRequest&) {
  auto* frame = new QFrame();
  auto* layout = new QHBoxLayout(frame);
  for (const char* name : {"BtTiskF", "BtTiskS", "BtSave", "BtImport"}) {
    auto* b = new QPushButton(QString::fromLatin1(name), frame);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    if (std::string(name).rfind("BtTisk", 0) != 0) b->hide();
  }
  return frame;
}

struct JmhzTable : cl::testing::CodeListTest {
  explicit JmhzTable(int month = 5) : CodeListTest({.month = month, .state = 1}) {
    fixture.WriteMaster({{.id = 101, .oscis = 1, .name = "NOVÁK JAN"},
                         {.id = 102, .oscis = 2, .name = "DVOŘÁK PETR"},
                         {.id = 103, .oscis = 3, .name = "SVOBODA KAREL"}},
                        103);
    std::ofstream(fixture.path("MZ_KMEN.LCK"), std::ios::binary) << std::string(64, ' ');
    // The list frames an earlier test of this program registered give way
    // to this screen's selection for its lifetime.
    tv::TGridFrameFactory::Instance().Unregister("TFrameVyber4");
    tv::TGridFrameFactory::Instance().Register("TFrameVyber4", &SelectionFrame);
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
  }
  ~JmhzTable() override {
    pel::base::SetNetworkLockingOn(false);
    tv::TGridFrameFactory::Instance().Unregister("TFrameVyber4");
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    pel::params::ResetCompanyParams();
  }

  // Opens the screen as the dispatcher does, runs `during` inside its modal
  // loop, closes and frees it.
  void Open(const std::function<void(cl::TabEdJMHZUdKovraRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = cl::JmhzIdentifierScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetChangedFlag(false);
      s->Form->close();
    });
    tv::ClearTableFormOpeners();
    cl::RegisterCodeListTableForms();
    const tv::TTableFormOpener* opener = tv::TableFormOpener(225);
    ASSERT_NE(opener, nullptr);
    tv::TTableFormCall call;
    call.form = 225;
    call.table_code = "W226T";
    call.mode = 5;
    EXPECT_FALSE((*opener)(call));
    tv::ClearTableFormOpeners();
  }
  // The grid row of an employee.
  static int RowOf(cl::TabEdJMHZUdKovraRoluj& s, const std::string& id) {
    auto& g = *s.Form->Stringgrid;
    const int col = s.ColumnIndexByName("Y1e") + 1;
    for (int r = 1; r < g.RowCount(); ++r)
      if (g.GetCells(col, r) == id) return r;
    return -1;
  }
  // What the master file holds now.
  std::string Stored(std::int32_t id, const std::string& key) {
    pel::master::TExtObjectListKmen list;
    list.SetFileName(fixture.path("MZ_KMEN.DTA"));
    if (list.Load({}) != pel::core::LoadResult::Loaded) return "(no file)";
    auto* e = list.FindById(id);
    return e == nullptr ? "(none)" : e->ItemText(key);
  }
  QPushButton* Button(cl::TabEdJMHZUdKovraRoluj& s, const char* name) {
    return s.Form->FSelectionFrame ? s.Form->FSelectionFrame->findChild<QPushButton*>(name) : nullptr;
  }
};

struct JmhzTableInJanuary : JmhzTable {
  JmhzTableInJanuary() : JmhzTable(1) {}
};

}  // namespace

TEST_F(JmhzTableInJanuary, OpensWithThreePairsOfColumnsAndNoCopyInJanuary) {
  std::vector<std::string> header;
  std::vector<bool> editable;
  bool copy_visible = false, copy_enabled = true, import_visible = false, print_visible = true;
  Open([&](cl::TabEdJMHZUdKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (int c = 1; c < g.ColCount(); ++c) header.push_back(g.GetCells(c, 0));
    for (int c = 0; c < s.Columns.Count(); ++c) editable.push_back(s.Columns.Items(c)->Editable);
    copy_visible = Button(s, "BtSave") && !Button(s, "BtSave")->isHidden();
    copy_enabled = Button(s, "BtSave") && Button(s, "BtSave")->isEnabled();
    import_visible = Button(s, "BtImport") && !Button(s, "BtImport")->isHidden();
    print_visible = Button(s, "BtTiskF") && !Button(s, "BtTiskF")->isHidden();
  });
  EXPECT_EQ(header, (std::vector<std::string>{"Os.Číslo", "Id Zam.", "Příjmení a Jméno", "Rodné číslo",
                                              "OIČ(IK MPSV)", "OIČ(IK MPSV)", "ID PPV", "ID PPV", "Vstup",
                                              "Výstup", "DČ ČSSZ(62m)", "DČ ČSSZ(62m)", "MR", "Útvar", "Stav",
                                              "Výp.sk.", "CSV Výstup"}));
  std::vector<bool> expected(17, false);
  expected[5] = expected[7] = expected[11] = true;
  EXPECT_EQ(editable, expected);
  EXPECT_TRUE(copy_visible);
  EXPECT_FALSE(copy_enabled);
  EXPECT_TRUE(import_visible);
  EXPECT_FALSE(print_visible);
}

TEST_F(JmhzTable, SavingWritesChangedRowsAndSkipsTheRecordAnotherUserHolds) {
  pel::base::SetNetworkLockingOn(true);
  pel::master::TExtObjectListKmen other;
  other.SetFileName(fixture.path("MZ_KMEN.DTA"));
  other.KeepFileOpen = true;
  ASSERT_EQ(other.Load({}), pel::core::LoadResult::Loaded);
  ASSERT_EQ(other.LockForChange(*other.FindById(102), false), pel::base::TReadLockResult::Read);
  bool saved = true;
  std::vector<std::string> stored_cells;
  Open([&](cl::TabEdJMHZUdKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    const int oic = s.ColumnIndexByName("Y112a") + 2;  // the editable twin
    const int ppv = s.ColumnIndexByName("Y113a") + 2;
    g.SetCells(oic, RowOf(s, "101"), "1234567890");
    g.SetCells(ppv, RowOf(s, "102"), "PPV-2");
    s.SetChangedFlag(true);
    saved = s.SaveChanges();
    stored_cells = {g.GetCells(oic - 1, RowOf(s, "101")), g.GetCells(ppv - 1, RowOf(s, "102"))};
  });
  EXPECT_FALSE(saved);
  EXPECT_EQ(Stored(101, "Y112a"), "1234567890");
  EXPECT_EQ(Stored(102, "Y113a"), "");
  EXPECT_EQ(stored_cells, (std::vector<std::string>{"1234567890", ""}));
  // The period has no companion and no personal files: their own notes
  // come too; one save message names the held employee and the users.
  std::vector<std::string> held;
  for (const std::string& m : Messages())
    if (m.find("právě někdo edituje") != std::string::npos) held.push_back(m);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_NE(held[0].find("Data zaměstnance Idzam :102"), std::string::npos) << held[0];
  EXPECT_NE(held[0].find("Přihlášení uživatelé (kromě Vás):\r"), std::string::npos) << held[0];
}

TEST_F(JmhzTable, TheImportButtonFillsTheCellsAndABrokenFileLeavesTheGridAsItWas) {
  const std::string folder = fixture.company().params().GetRegZecDir();
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "odpoved.xml") << "<?xml version=\"1.0\"?><Answer><ProcessingResult><Details>"
                                           "<Item identifier=\"800101123;5555555555;PPV-9\"/>"
                                           "</Details></ProcessingResult></Answer>";
  std::string oic_after, ppv_after, oic_after_broken;
  bool unsaved_after = false;
  std::vector<pel::core::TDisplayLine> protocol;
  std::vector<std::string> messages_broken;
  Open([&](cl::TabEdJMHZUdKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    const int birth = s.ColumnIndexByName("STR_RodneCisN") + 1;
    const int oic = s.ColumnIndexByName("Y112a") + 2;
    const int ppv = s.ColumnIndexByName("Y113a") + 2;
    g.SetCells(birth, RowOf(s, "101"), "0800101123");
    g.SetCells(birth, RowOf(s, "102"), "9001010000");
    // A broken answer first: nothing changes.
    std::ofstream(folder + "zlom.xml") << "<Answer><Details><Item identifier=\"9001010000;1;2\"></Details>";
    QTest::mouseClick(Button(s, "BtImport"), Qt::LeftButton);
    oic_after_broken = g.GetCells(oic, RowOf(s, "102"));
    messages_broken = Messages();
    std::filesystem::remove(folder + "zlom.xml");
    QTest::mouseClick(Button(s, "BtImport"), Qt::LeftButton);
    oic_after = g.GetCells(oic, RowOf(s, "101"));
    ppv_after = g.GetCells(ppv, RowOf(s, "101"));
    unsaved_after = s.Form->MUlozitZmeny->isEnabled();
    protocol = cl::TabEdJMHZUdKovraRoluj::ProtocolWindow()->ShownLines();
    // With the import unsaved a second one and the copy are refused.
    QTest::mouseClick(Button(s, "BtImport"), Qt::LeftButton);
    QTest::mouseClick(Button(s, "BtSave"), Qt::LeftButton);
    // Saved (here: dropped), the copy runs; no earlier month has a file.
    s.SetChangedFlag(false);
    QTest::mouseClick(Button(s, "BtSave"), Qt::LeftButton);
  });
  EXPECT_EQ(oic_after_broken, "");
  ASSERT_FALSE(messages_broken.empty());
  EXPECT_NE(messages_broken.back().find("zlom.xml"), std::string::npos) << messages_broken.back();
  EXPECT_EQ(oic_after, "5555555555");
  EXPECT_EQ(ppv_after, "PPV-9");
  EXPECT_TRUE(unsaved_after);
  ASSERT_EQ(protocol.size(), 3u);
  EXPECT_EQ(protocol[2].text, "Rodné číslo: 800101123 OK nahráno (OIČ: 5555555555, IDPPV: PPV-9)");
  const auto messages = Messages();
  ASSERT_GE(messages.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(messages.end() - 4, messages.end()),
            (std::vector<std::string>{"Nahráno.", "Nejdříve prosím uložte data.", "Nejdříve prosím uložte data.",
                                      "Nahráno a uloženo."}));
  // Nothing reaches the master file before the save.
  EXPECT_EQ(Stored(101, "Y112a"), "");
}
