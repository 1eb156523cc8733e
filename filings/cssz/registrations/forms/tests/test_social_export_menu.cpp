// The "Export" menu of the social-security list screens, offscreen: its
// entries by screen kind and processing period, and a JMHZ ZIP export run
// from the menu to the protocol window's buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "filings/cssz/registrations/forms/RegistrationFormOpeners.h"
#include "filings/cssz/registrations/forms/RegExportMenus.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "tableview/forms/GridFrameFactory.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::registrations {
namespace {

namespace rx = cssz::regexport;
namespace fx = jmhz::writer::fixture;

// Flattens a menu into "text=data" strings in menu order, leaving separators out. An action with
// no data reads as 0, since toInt of an empty QVariant is 0. A null menu gives an empty list, the
// same as a menu without entries, so presence is asserted separately where it matters.
std::vector<std::string> Entries(const QMenu* menu) {
  std::vector<std::string> out;
  if (menu == nullptr) return out;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) out.push_back(a->text().toStdString() + "=" + std::to_string(a->data().toInt()));
  return out;
}

// Only the processing period is bound, with year and month captured by value. A test that runs an
// export has to fill in the other bindings itself.
rx::TOnzExportBindings InPeriod(int year, int month) {
  rx::TOnzExportBindings b;
  b.processing_period = [year, month] { return std::pair<int, int>{year, month}; };
  return b;
}

// The entry numbers mean something only together with the screen kind: "Jen Aktuální řádek"
// carries 2 on kind 16 but 4 on kind 6, where 2 stands for "Jen Zrušené".
TEST(SocialExportMenuWindows, EachScreenKindGetsItsEntries) {
  (void)qt_test_app();
  QWidget owner;
  // The menu is a stack object with a stack parent, so it must be declared after the owner. It is
  // then destroyed first and leaves the owner's child list; the other way round the owner would
  // delete it as well.
  TExportMenu jmhz(&owner, nullptr, InPeriod(2026, 4), 16);
  EXPECT_EQ(Entries(jmhz.MenXML),
            (std::vector<std::string>{"Všechny=0", "Jen Označené=1", "Jen Aktuální řádek=2", "Jen Zatržené=5"}));
  // The ZIP entries carry the plain entry's number plus 100, for example 5 becomes 105.
  EXPECT_EQ(Entries(jmhz.MenXMLZip), (std::vector<std::string>{"Všechny=100", "Jen Označené=101",
                                                                "Jen Aktuální řádek=102", "Jen Zatržené=105"}));
  ASSERT_NE(jmhz.MenXMLOpravaCZ, nullptr);
  EXPECT_EQ(jmhz.MenXMLOpravaCZ->text().toStdString(), "--> XML(Oprava slevy u CZ)");
  EXPECT_EQ(jmhz.MenXMLOpravaCZ->data().toInt(), 14);
  EXPECT_EQ(jmhz.MenZrusAkt, nullptr) << "no cancel/restore on the JMHZ screen";
  EXPECT_EQ(jmhz.Engine().ExportKind(), rx::kExportJmhz);

  for (const auto& [year, month] : std::vector<std::pair<int, int>>{{2026, 5}, {2025, 1}, {2027, 1}}) {
    TExportMenu later(&owner, nullptr, InPeriod(year, month), 16);
    EXPECT_EQ(later.MenXMLOpravaCZ, nullptr) << month << "/" << year;
    // The lookup by object name shows that no such action was created under the menu, not merely
    // that the pointer stayed null.
    EXPECT_EQ(later.findChild<QAction*>("MenXMLOpravaCZ"), nullptr);
  }

  TExportMenu onz(&owner, nullptr, InPeriod(2026, 2), 6);
  EXPECT_EQ(Entries(onz.MenXML), (std::vector<std::string>{"Všechny=0", "Jen Označené=1", "Jen Aktuální řádek=4",
                                                            "Jen Zatržené=5", "Jen Zrušené=2", "Jen Nezrušené=3"}));
  EXPECT_NE(onz.MenXMLOpravaCZ, nullptr);
  EXPECT_EQ(onz.MenXMLZip, nullptr);
  EXPECT_NE(onz.MenZrusAkt, nullptr);

  TExportMenu sick(&owner, nullptr, InPeriod(2026, 2), 24);
  EXPECT_EQ(Entries(sick.MenXML), (std::vector<std::string>{"Nempri=0", "Ukončení=0"}));
  EXPECT_EQ(Entries(sick.MenXMLN),
            (std::vector<std::string>{"Všechny=0", "Jen Označené=1", "Jen Aktuální řádek=2"}));
  EXPECT_EQ(Entries(sick.MenXMLU),
            (std::vector<std::string>{"Všechny=0", "Jen Označené=1", "Jen Aktuální řádek=2"}));
  EXPECT_EQ(sick.MenXMLOpravaCZ, nullptr);
  EXPECT_EQ(sick.MenXMLVse, nullptr);

  // This registers into a process-wide factory, so both names are unregistered at the end;
  // otherwise they would still be there for later tests in the same program.
  RegisterRegistrationExportMenus();
  tableview::TGridFrameFactory& factory = tableview::TGridFrameFactory::Instance();
  tableview::TFrameRequest request;
  for (int k : {6, 14, 16, 24, 25}) {
    request.form_kind = k;
    // The factory hands back a bare pointer and the request names no parent, so the unique_ptr
    // deletes the menu.
    std::unique_ptr<QWidget> menu((*factory.Find("TExportMenu"))(request));
    ASSERT_NE(menu, nullptr) << k;
    EXPECT_EQ(static_cast<TExportMenu*>(menu.get())->ScreenKind(), k);
  }
  request.form_kind = 21;
  EXPECT_EQ((*factory.Find("TExportMenu"))(request), nullptr);
  factory.Unregister("TExportMenu17");
  factory.Unregister("TExportMenu");
}

// Hands the run a view of the test's data.
class Borrowed : public jmhz::writer::IJmhzExportData {
 public:
  // The export takes a unique_ptr, while the data stays on the test's stack. This adapter is what
  // gets owned and destroyed, and the referenced data must outlive it.
  explicit Borrowed(fx::FakeData& d) : d_(d) {}
  int CurrentCount() const override { return d_.CurrentCount(); }
  bool HasIndexToRestore() const override { return true; }
  void RestoreIndex() override { d_.RestoreIndex(); }
  bool ReReadHeader(TParJMHZHlasRec& h) override { return d_.ReReadHeader(h); }
  const TJMHZHlasRec* RecordAt(int p) override { return d_.RecordAt(p); }

 private:
  fx::FakeData& d_;
};

TEST(SocialExportMenuWindows, AJmhzZipExportFromTheMenuLeavesTheArchiveAndOffersTheEportal) {
  (void)qt_test_app();
  fx::ExportRun env;
  fx::FakeData data;
  data.header = fx::RegularHeader("2");
  rx::TOnzExportBindings b = InPeriod(2026, 2);
  // Stands in for the file dialog: it sets only the folder, leaves the proposed file name as it is
  // and returns true for a confirmed choice.
  b.ask_output_file = [&](std::string&, std::string& folder, const std::string&) {
    folder = env.dir.path();
    return true;
  };
  b.today = [] { return std::string("280226"); };
  b.jmhz.export_data = [&](int) { return std::make_unique<Borrowed>(data); };
  b.jmhz.ask_sections = [](int, const std::string&, jmhz::screens::TJmhzSections& s) {
    s = {1, 1, 1, 1};
    return true;
  };
  b.jmhz.processing_month = [] { return 2; };
  b.jmhz.normal_run = [] { return true; };
  b.jmhz.catalogue = &env.catalogue;
  b.jmhz.blocks = env.blocks;
  b.jmhz.eportal_host = "https://portal.test";
  std::string opened;
  base::AppContext context;
  context.LayerOpeners<TRegistrationFormOpeners>().open_address = [&](const std::string& a) { opened = a; };
  // The context must be in force before the portal button is clicked, so that the address lands in
  // `opened` and no browser is started.
  base::ScopedAppContext in_context(context);

  QWidget owner;
  TExportMenu menu(&owner, nullptr, std::move(b), 16);
  menu.MenXMLVseZip->trigger();

  std::vector<std::string> names;
  // Comparing the whole folder listing also proves that no loose XML is left beside the archive.
  for (const auto& e : std::filesystem::directory_iterator(env.dir.path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, (std::vector<std::string>{"JMHZ_02_2026.ZIP"}));
  TRegExportProtocolForm* protocol = menu.ProtocolForm();
  ASSERT_NE(protocol, nullptr);
  EXPECT_TRUE(protocol->PnSendFile->isVisible());
  EXPECT_FALSE(protocol->BtSendQvx->isVisible()) << "the archive is not for Kovralink";
  EXPECT_EQ(protocol->BitBtnportal->text().toStdString(), "Odeslat přes e-portál");
  protocol->BitBtnportal->click();
  EXPECT_EQ(opened, "https://portal.test/web/portal/-/sluzby/jednotne-mesicni-hlaseni-zamestnavatele");

  // The second export reuses the protocol pointer fetched after the first, so the menu has to keep
  // the same form between runs.
  menu.MenXMLVse->trigger();
  EXPECT_TRUE(protocol->BtSendQvx->isVisible());
  EXPECT_TRUE(std::filesystem::exists(env.dir.path() + "JMHZ_02_2026.XML"));
}

}  // namespace
}  // namespace pel::filings::registrations
