// The export menu by its export kind: the kinds the screens give it, the
// correction entry's months, the HUZPN and NEMPRI runs over their writers
// (the name, the protocol that goes on, the failed rows), the withdrawn
// export and the JMHZ run it hands over to.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/registrations/export/OnzExportMenu.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::filings::cssz::regexport {
namespace {

struct Rows : pel::xml::IExportSelection {
  int count = 2;
  bool restored = false;
  int CurrentCount() const override { return count; }
  bool HasIndexToRestore() const override { return true; }
  void RestoreIndex() override { restored = true; }
};

// Writes one line per export and fails the rows it is told to.
class LineWriter : public pel::xml::TXmlExportWriter {
 public:
  LineWriter(Rows* rows, core::TExtInfotext& protocol, std::vector<std::string> failing)
      : TXmlExportWriter(rows, protocol), failing_(std::move(failing)) {}

 protected:
  std::string HeadingLine() const override { return "- zkušební export -"; }
  bool WriteFiling(const std::string& file_name) override {
    if (throw_unknown) throw 7;
    for (const std::string& id : failing_) CountError(id);
    CountExported();
    written = file_name;
    return true;
  }

 public:
  std::string written;
  bool throw_unknown = false;

 private:
  std::vector<std::string> failing_;
};

struct Env {
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  samples::TempDir dir;
  std::vector<int> kinds;
  std::vector<std::string> proposed;
  std::vector<std::string> failing;
  int dialogs = 0;
  std::vector<std::string> sent;  // what the send button handed to Kovralink
  // How the next run fails: 1 the cases cannot be read, 2 the writer
  // throws what is no standard exception.
  int fail = 0;
  std::shared_ptr<Rows> last_rows;

  TOnzExportBindings Bindings() {
    TOnzExportBindings b;
    b.ask_output_file = [this](std::string& name, std::string& folder, const std::string&) {
      ++dialogs;
      proposed.push_back(name);
      folder = dir.path();
      return true;
    };
    b.today = [] { return std::string("150326"); };
    b.jmhz.processing_month = [] { return 3; };
    b.jmhz.processing_year = [] { return 2026; };
    b.send_file = [this](const std::string& path) {
      sent.push_back(path);
      return true;
    };
    b.kind_writer = [this](int kind, int, core::TExtInfotext& protocol) {
      kinds.push_back(kind);
      if (fail == 1) throw std::runtime_error("případy nelze přečíst");
      auto rows = std::make_shared<Rows>();
      last_rows = rows;
      TKindExport run;
      auto writer = std::make_unique<LineWriter>(rows.get(), protocol, failing);
      writer->throw_unknown = fail == 2;
      run.writer = std::move(writer);
      run.data = rows;
      return run;
    };
    return b;
  }
};

TEST(ExportMenuKinds, TheScreensGiveTheirKindsAndTheCorrectionEntryBelongsToJanuaryToApril2026) {
  EXPECT_EQ(ExportKindOfScreen(14), kExportWithdrawnNemPri);
  EXPECT_EQ(ExportKindOfScreen(16), kExportJmhz);
  EXPECT_EQ(ExportKindOfScreen(25), kExportHuzpn20);
  EXPECT_EQ(ExportKindOfScreen(6), -1);
  EXPECT_EQ(ExportKindOfScreen(24), -1);
  struct Case {
    int screen, year, month;
    bool has;
  };
  const Case cases[] = {{16, 2026, 1, true},  {16, 2026, 4, true},  {16, 2026, 5, false}, {16, 2025, 1, false},
                        {16, 2027, 1, false}, {6, 2026, 2, true},   {24, 2026, 2, false}, {25, 2026, 3, true},
                        {16, 2026, 13, false}};
  for (const Case& c : cases)
    EXPECT_EQ(HasDiscountCorrectionItem(c.screen, c.year, c.month), c.has)
        << c.screen << " " << c.month << "/" << c.year;
}

TEST(ExportMenuKinds, SickLeaveExportsChooseTheirWriterByLayoutAndAppendToTheProtocol) {
  Env env;
  TOnzExportMenu menu(env.Bindings());
  menu.HzupnClick(2);
  menu.SetUse2025Layout(true);
  menu.HzupnClick(2);
  menu.NemPriClick(0);
  menu.SetUse2025Layout(false);
  menu.NemPriClick(1);
  EXPECT_EQ(env.kinds, (std::vector<int>{kExportHuzpn20, kExportHuzpn25, kExportNemPri25, kExportNemPri20}));
  EXPECT_EQ(env.proposed,
            (std::vector<std::string>{"HUZPN_150326.XML", "HUZPN_150326.XML", "NEM_150326.XML", "NEM_150326.XML"}));
  EXPECT_TRUE(menu.SendLastFile());
  EXPECT_EQ(env.sent, std::vector<std::string>{env.dir.path() + "NEM_150326.XML"});
  ASSERT_NE(menu.Protocol(), nullptr);
  int headings = 0;
  for (const auto& line : menu.Protocol()->Lines())
    if (line.Text == "- zkušební export -") ++headings;
  EXPECT_EQ(headings, 4) << "the later exports' lines follow the earlier ones";
  EXPECT_TRUE(menu.Window().send_panel);
  EXPECT_FALSE(menu.Window().mark_button);
}

TEST(ExportMenuKinds, FailedRowsOfASickLeaveExportAreOfferedUntilAnExportWithoutErrors) {
  Env env;
  env.failing = {"41"};
  TOnzExportMenu menu(env.Bindings());
  menu.SetExportKind(kExportHuzpn20);
  menu.XmlClick(0);
  EXPECT_TRUE(menu.Window().mark_button);
  EXPECT_TRUE(menu.IsRowInError({"x", " 41 "}));
  env.failing.clear();
  menu.XmlClick(0);
  EXPECT_FALSE(menu.Window().mark_button);
}

// A run that fails while its cases are read or written is told, the
// protocol keeps the reason, the list gets its rows back and no file of
// the run is offered to send; the next run goes on as usual.
TEST(ExportMenuKinds, AFailedSickLeaveRunIsToldAndOffersNoFile) {
  struct Case {
    int fail;
    const char* said;
    bool rows_made;
  } cases[] = {{1, "Chyba při exportu do XML: případy nelze přečíst", false},
               {2, "Chyba při exportu do XML: neznámá chyba", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Env env;
    TOnzExportMenu menu(env.Bindings());
    env.fail = c.fail;
    menu.SetUse2025Layout(true);
    EXPECT_NO_THROW(menu.HzupnClick(2));
    EXPECT_TRUE(env.host->saw(c.said));
    ASSERT_NE(menu.Protocol(), nullptr);
    EXPECT_EQ(menu.Protocol()->GetStoredLine(menu.Protocol()->Count() - 1).Text, c.said);
    ASSERT_EQ(env.last_rows != nullptr, c.rows_made);
    if (c.rows_made) {
      EXPECT_TRUE(env.last_rows->restored);
    }
    EXPECT_FALSE(menu.Window().send_panel);
    EXPECT_FALSE(menu.SendLastFile());
    EXPECT_TRUE(env.sent.empty());

    env.fail = 0;
    menu.HzupnClick(2);
    EXPECT_TRUE(menu.Window().send_panel);
    EXPECT_TRUE(menu.SendLastFile());
    EXPECT_EQ(env.sent, std::vector<std::string>{env.dir.path() + "HUZPN_150326.XML"});
  }
}

TEST(ExportMenuKinds, WithoutDataOrForTheWithdrawnExportNothingIsWritten) {
  {
    Env env;
    TOnzExportBindings b = env.Bindings();
    b.kind_writer = nullptr;
    TOnzExportMenu menu(std::move(b));
    menu.SetExportKind(kExportNemPri25);
    menu.XmlClick(0);
    EXPECT_TRUE(env.host->saw(kExportNoData));
  }
  {
    Env env;
    TOnzExportMenu menu(env.Bindings());
    menu.SetExportKind(ExportKindOfScreen(14));
    menu.XmlClick(0);
    EXPECT_TRUE(env.host->saw(kWithdrawnNemPriExport));
    EXPECT_EQ(env.dialogs, 0) << "no file is asked for";
    EXPECT_TRUE(env.kinds.empty());
  }
}

TEST(ExportMenuKinds, TheJmhzKindRunsTheJmhzExportWithTheMenusDialogAndFolder) {
  Env env;
  TOnzExportMenu menu(env.Bindings());
  menu.SetExportKind(ExportKindOfScreen(16));
  menu.XmlClick(14);
  EXPECT_EQ(env.proposed, (std::vector<std::string>{"JMHZ_Oprava_03_2026.XML"}));
  // The run took the menu's send hook as well.
  EXPECT_TRUE(menu.SendLastFile());
  EXPECT_EQ(env.sent, std::vector<std::string>{env.dir.path() + "JMHZ_Oprava_03_2026.XML"});
  // The list screen gave no data hook: the run says so.
  EXPECT_TRUE(env.host->saw(" Neexistují data pro výstup...export ukončen"));
  ASSERT_NE(menu.Protocol(), nullptr);
  EXPECT_EQ(menu.Protocol()->GetStoredLine(menu.Protocol()->Count() - 1).Text, "Export přerušen.");
  EXPECT_TRUE(menu.Window().created);
}

}  // namespace
}  // namespace pel::filings::cssz::regexport
