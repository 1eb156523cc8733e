// The Export menu on the grid form of the confirmations of taxable income
// (table form 93 opened offscreen over a written confirmation file): its
// items where the form puts them, the XML export of all and of the marked
// confirmations into files read back, the protocol window kept between
// runs, and the portal item.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "filings/tax/dpfdp6/forms/FrameExport13.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "reports/incomeconfirmprintforms/IncomeConfirmationList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "samples/TempDir.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::tax::dpfdp6 {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;

// Answers a single key, PE011, and gives empty text for the others; this is enough for the export
// to count the employee as having personnel data.
struct Personal : master::IPersonalRecord {
  std::string PersonalItemText(std::string_view key) override { return key == "PE011" ? "a@b.cz" : ""; }
  std::string AddressText(int) override { return {}; }
  bool GetItemByKey(std::string_view, std::string&, double&) override { return false; }
  bool SetItemByKey(std::string_view, std::string_view) override { return false; }
};

// Prepares the context and the data file before a form opens, since the menu reads its presets
// while it is being built. Tests then work through Open and look at what the preset callbacks
// recorded in the members.
class Dpfdp6ExportMenuForm : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
    tableview::ClearTableFormOpeners();
    reports::RegisterIncomeConfirmationList();
    RegisterDpfdp6ExportMenu();
    auto& presets = base::CurrentAppContext().LayerOpeners<TDpfdp6FormOpeners>().export_menu_presets;
    // Stands in for the save dialog: keeps the name the export proposed, then answers with a fixed
    // name in the temporary folder. Returning true means the user accepted.
    presets.ask_output_file = [this](std::string& name, std::string& folder, const std::string&) {
      proposed_ = name;
      name = "DPFDP6.XML";
      folder = out_.path();
      return true;
    };
    presets.open_url = [this](const std::string& address) { opened_.push_back(address); };
    // The company's tax office, which the form requires (the sample
    // company's parameters leave it empty).
    presets.tax_office = [] { return std::string("451"); };
    // Two confirmations ending in the processed month (the screen of the
    // grid kind 13 lists those).
    std::string bytes(pd::kPotZdPFileRecordLength, '\0');
    // The buffer already holds one zeroed record, and the two confirmations are appended behind
    // it, so the file is three record lengths long.
    for (auto [id, surname] : std::vector<std::pair<std::int32_t, const char*>>{{11, "Novák"}, {12, "Malá"}}) {
      pd::Type_PotZdP_obj c;
      c.SetEmployeeId(id);
      // Gives 101 for id 11 and 102 for id 12, the same personal numbers the master file was
      // written with above.
      c.SetPersonalNumber(id + 90);
      c.SetName(pd::kPzpFirstName, "Jan");
      c.SetName(pd::kPzpSurname, surname);
      // This 300 and the additional 5 below add up to the 305 that the export test looks for in
      // kc_prij6.
      c.SetAmount(pd::kPzpIncomeTo31, 300);
      c.SetAmount(pd::kPzpAdditionalIncome, 5);
      c.SetEmployeeDate({31, 3, 2026});
      // Copying into a zeroed buffer of the full file length keeps the records evenly spaced, even
      // if the object's own record is shorter.
      std::string record(pd::kPotZdPFileRecordLength, '\0');
      std::copy(c.Record().begin(), c.Record().end(), record.begin());
      bytes += record;
    }
    const std::string file = pd::PeriodFilePath({}, "MZ_NPZP.DTA");
    fs::create_directories(fs::path(file).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a form reads it.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The presets hold lambdas that capture this fixture, so they must leave the context before the
  // object is destroyed.
  void TearDown() override {
    base::CurrentAppContext().ClearLayerOpeners();
    tableview::TGridFrameFactory::Instance().Unregister("TExportMenu13");
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  // Opens form 93 as the dispatcher does (grid kind 13); `during` runs on
  // the shown screen with the form's Export menu.
  void Open(const std::function<void(reports::TPotZdPKovraRoluj&, TFrameExport13&)>& during) {
    shown_ = false;
    // Queued before the form is opened, because the opener call at the end returns only after the
    // form has closed; the event loop of the form then runs this step. Capturing by reference
    // works since Open is still on the stack. If the screen or the menu is not found, shown_ stays
    // false, which is why each test asserts it: otherwise the checks inside `during` would be
    // skipped unnoticed.
    QTimer::singleShot(0, [&] {
      reports::TPotZdPKovraRoluj* s = reports::IncomeConfirmationListScreen();
      if (s == nullptr || !s->Form) return;
      auto* menu = s->Form->findChild<TFrameExport13*>(QStringLiteral("TExportMenu13"));
      if (menu != nullptr) {
        shown_ = true;
        during(*s, *menu);
      }
      // Closes the form even when the menu was not found, so that the opener call can return.
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = reports::kIncomeConfirmationListForm;
    call.table_code = "W94T";
    call.mode = 13;
    (void)(*tableview::TableFormOpener(reports::kIncomeConfirmationListForm))(call);
  }
  // Returns null for an unknown name, and the callers trigger the result directly, so the name
  // must be one from the item table.
  static QAction* MenuAction(TFrameExport13& menu, const char* name) {
    for (QAction* a : menu.Items)
      if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
  }
  // Copies the lines out, so a test can compare the state after one run with that after the next;
  // before the first export the result is empty.
  std::vector<std::string> Shown(TFrameExport13& menu) {
    std::vector<std::string> out;
    if (menu.ProtocolWindow() != nullptr)
      for (const core::TDisplayLine& l : menu.ProtocolWindow()->ShownLines()) out.push_back(l.text);
    return out;
  }

  samples::TempDir out_;
  std::string proposed_;
  std::vector<std::string> opened_;
  bool shown_ = false;
  Personal personal_;
};

TEST_F(Dpfdp6ExportMenuForm, ItemsStandWhereTheFormPutsThem) {
  std::map<std::string, std::string> places;
  std::vector<std::string> xml;
  // The screen's actions 3 and 4 print; the cancel items must not start them.
  int prints = 0;
  auto& openers = base::CurrentAppContext().LayerOpeners<reports::TIncomeConfirmationOpeners>();
  // Counts requests to choose rows, which a print started by mistake would make.
  openers.choose_rows = [&prints](const std::vector<std::string>&, int) {
    ++prints;
    return -1;
  };
  Open([&](reports::TPotZdPKovraRoluj&, TFrameExport13& menu) {
    for (QAction* a : menu.Items)
      places[a->objectName().toStdString()] = a->property(tableview::kMenuEntryPlace).toString().toStdString();
    for (QAction* a : menu.MenXML->actions()) xml.push_back(a->text().toStdString());
    MenuAction(menu, "MenPortal")->trigger();
    MenuAction(menu, "MenZrusAkt")->trigger();
    MenuAction(menu, "PMenZrusVyb")->trigger();
  });
  // The callback refers to the local counter, so it is removed before the test returns.
  openers.choose_rows = nullptr;
  ASSERT_TRUE(shown_);
  EXPECT_EQ(prints, 0);
  EXPECT_EQ(xml, (std::vector<std::string>{"Všechny", "Jen Označené"}));
  EXPECT_EQ(places["MenPortal"], "main3");
  EXPECT_EQ(places["MenZrusAkt"], "edit");
  EXPECT_EQ(places["PMenZrusVyb"], "popup");
  ASSERT_EQ(opened_.size(), 1u);
  // Compares only the path and query, leaving the host free, as that comes from a binding of its
  // own.
  EXPECT_NE(opened_[0].find("/adistc/adis/idpr_epo/epo2/form/form_uvod.faces?pisemnost=DPFDP7&ext=t"),
            std::string::npos);
}

// All rows: one file per confirmation whose employee has personnel data,
// the other reported; a second run appends its protocol.
TEST_F(Dpfdp6ExportMenuForm, TheXmlExportOfAllRowsWritesOneFileEach) {
  std::vector<std::string> first, second;
  Open([&](reports::TPotZdPKovraRoluj& s, TFrameExport13& menu) {
    // Only employee 11 gets a personnel record. Employee 12 has none, so one run yields one file
    // and one reported error. The record belongs to the fixture and is detached again before the
    // form closes.
    s.GetDataFilter()->EOLKmen->FindById(11)->SetPersonalRecord(&personal_);
    QAction* all = menu.MenXML->actions().at(0);
    all->trigger();
    first = Shown(menu);
    all->trigger();
    second = Shown(menu);
    s.GetDataFilter()->EOLKmen->FindById(11)->SetPersonalRecord(nullptr);
  });
  ASSERT_TRUE(shown_);
  EXPECT_EQ(proposed_, "DPFDP6.XML");
  // The chosen DPFDP6.XML serves as a pattern: surname and id are added to its stem, giving one
  // name per confirmation.
  EXPECT_TRUE(fs::exists(out_.path() + "DPFDP6_Novák_11.xml"));
  EXPECT_FALSE(fs::exists(out_.path() + "DPFDP6_Malá_12.xml"));
  std::ifstream in(out_.path() + "DPFDP6_Novák_11.xml", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(bytes.find("kc_prij6=\"305\""), std::string::npos) << bytes;
  // The expected bytes are Windows-1250, where 9A is š and ED is í. The literal is split after
  // \x9A because the letters "eb" are hex digits and would otherwise be read as part of the
  // escape.
  EXPECT_NE(bytes.find("zamestnavatel=\"Zku\x9A" "ebn\xED firma s.r.o.\""), std::string::npos) << bytes;
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), kExportHeading);
  EXPECT_EQ(first.back(), kClosingNotice);
  // The second run repeats the same lines behind the first ones, so the window shows exactly twice
  // as many.
  EXPECT_EQ(second.size(), 2 * first.size());
  const auto has = [&first](const std::string& text) {
    return std::find(first.begin(), first.end(), text) != first.end();
  };
  EXPECT_TRUE(has("Chyba, u zaměstnance Malá Id_zam: 12 se nenačetli personální data- jeho xml výstup bude vynechán."));
  EXPECT_TRUE(has("Počet Chyb :1"));
}

// Marked rows with nothing marked: the screen's warning, nothing written.
TEST_F(Dpfdp6ExportMenuForm, MarkedRowsWithNoneMarked) {
  Open([&](reports::TPotZdPKovraRoluj&, TFrameExport13& menu) { menu.MenXML->actions().at(1)->trigger(); });
  ASSERT_TRUE(shown_);
  EXPECT_TRUE(fs::is_empty(out_.path()));
  bool warned = false;
  // Either message is accepted, from the screen or from the export, since both tell the user that
  // there was nothing to write.
  for (const auto& e : dialogs->entries())
    warned = warned || e.message.text == reports::kNoChosenConfirmation || e.message.text == kNoExportData;
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace pel::filings::tax::dpfdp6
