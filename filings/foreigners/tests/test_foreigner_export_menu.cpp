// The export menu of the foreigner notices: the name and folder the save
// dialog proposes, the run over the chosen rows, and the file the send
// button hands to the e-submission client.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/foreigners/ForeignerExportMenu.h"
#include "filings/foreigners/tests/foreigner_selection_fake.h"
#include "filings/foreigners/tests/foreigner_xml_support.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::filings::foreigners {
namespace {

namespace fs = std::filesystem;
using testing::CompleteFacts;
using testing::TFakeNoticeSelection;

// Fixture that builds a menu on recording lambdas: the bindings append to the vectors below, and a
// test steers the dialog through confirm, answer_name and throw_in_dialog.
class ForeignerExportMenuRun : public ::testing::Test {
 protected:
  ForeignerExportMenuRun() {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move; the host then belongs to `scoped`, so `dialogs` is
    // good only as long as that lives.
    dialogs = host.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }

  // The kind and the number of notices are fixed when the menu is built, but the lambdas reach the
  // fixture through `this`, so a test can change confirm or throw_in_dialog between two exports of
  // the same menu.
  TForeignerExportMenu Menu(int kind, int notices) {
    TForeignerExportBindings b;
    b.export_option = [kind] { return kind; };
    b.export_data = [this, notices](int code) {
      codes.push_back(code);
      std::vector<std::optional<TForeignerFacts>> chosen;
      for (int i = 0; i < notices; ++i) {
        TForeignerFacts f = CompleteFacts();
        // Running numbers keep the names of several files apart: two notices get 10 and 11, which
        // end up in the file names.
        f.employee_id = 10 + i;
        chosen.emplace_back(f);
      }
      return std::make_unique<TFakeNoticeSelection>(std::move(chosen));
    };
    b.export_folder = [this] { return dir.path() + "EXPORT/FIRMA001"; };
    b.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      // Recorded before the throw and the cancel, so a dialog that leads to no export still shows
      // what was proposed.
      proposed.push_back(name + "|" + folder + "|" + extension);
      if (throw_in_dialog) throw std::runtime_error("boom");
      if (!confirm) return false;
      if (!answer_name.empty()) name = answer_name;
      // The answer moves the output from the proposed company folder to the temporary one.
      folder = dir.path();
      return true;
    };
    b.send_file = [this](const std::string& path) {
      sent.push_back(path);
      return true;
    };
    b.show_protocol = [this](const core::TExtInfotext&, const core::TProtocolWindowSettings& s) {
      shown_captions.push_back(s.extra_button_caption);
      // The number of selections asked for so far tells whether the window came before the run (0)
      // or after it (1).
      shown_after_asking.push_back(codes.size());
      shown_portal_captions.push_back(s.portal_button_caption);
      // Each showing replaces the action, so a test presses the button of the last window.
      send_button = s.extra_button_action;
    };
    return TForeignerExportMenu(std::move(b));
  }

  samples::TempDir dir;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::vector<int> codes;
  std::vector<std::string> proposed, sent, shown_captions, shown_portal_captions;
  std::vector<std::size_t> shown_after_asking;  // how many selections were asked for when it showed
  std::function<void()> send_button;
  std::string answer_name;
  bool confirm = true;
  bool throw_in_dialog = false;
};

TEST_F(ForeignerExportMenuRun, DialogProposesTheNameOfTheKindInTheCompanyExportFolder) {
  const std::string folder = dir.path() + "EXPORT/FIRMA001";
  confirm = false;
  // The kind is captured by value, hence a new menu for each; kinds 1 and 2 share one proposed
  // name.
  for (int kind : {1, 2, 3, 4}) Menu(kind, 1).ExportXml(kAllRows);
  EXPECT_EQ(proposed, (std::vector<std::string>{"UP_CizinecIK.XML|" + folder + "|XML", "UP_CizinecIK.XML|" + folder + "|XML",
                                                "UP_CizinecSN.XML|" + folder + "|XML",
                                                "UP_CizinecSUk.XML|" + folder + "|XML"}));
  EXPECT_TRUE(codes.empty());  // cancelled: nothing asked of the list
}

TEST_F(ForeignerExportMenuRun, SendHandsOverTheFileActuallyWritten) {
  TForeignerExportMenu menu = Menu(1, 1);
  menu.ExportXml(kCurrentRow);
  EXPECT_EQ(codes, std::vector<int>{kCurrentRow});
  // The dialog's name ends ".XML"; the writer wrote ".xml", a different file
  // wherever names keep their case.
  const std::string written = dir.path() + "UP_CizinecIK.xml";
  ASSERT_TRUE(fs::exists(written));
  EXPECT_EQ(menu.RememberedPath(), written);
  EXPECT_TRUE(menu.SendPanelShown());
  // The protocol window stands in front before the run, with the portal's
  // button, and gets its send button once the file is written.
  EXPECT_EQ(shown_captions, (std::vector<std::string>{"", kSendCaption}));
  EXPECT_EQ(shown_after_asking, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(shown_portal_captions, (std::vector<std::string>{"", kPortalCaption}));
  ASSERT_TRUE(send_button);
  send_button();  // the protocol window's button
  EXPECT_EQ(sent, std::vector<std::string>{written});
}

TEST_F(ForeignerExportMenuRun, SeveralFilesLeaveNothingToHandOver) {
  TForeignerExportMenu menu = Menu(3, 2);
  menu.ExportXml(kTickedRows);
  // After two files there is no single path to remember. The panel shows all the same, but
  // SendFile returns false without calling the binding.
  EXPECT_TRUE(menu.RememberedPath().empty());
  EXPECT_TRUE(menu.SendPanelShown());
  EXPECT_FALSE(menu.SendFile());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(fs::exists(dir.path() + "UP_CizinecSN_Novák_10.xml"));
  EXPECT_TRUE(fs::exists(dir.path() + "UP_CizinecSN_Novák_11.xml"));
}

TEST_F(ForeignerExportMenuRun, CancelOrFailingDialogKeepsTheLastExport) {
  TForeignerExportMenu menu = Menu(4, 1);
  menu.ExportXml(kAllRows);
  const std::string before = menu.RememberedPath();
  ASSERT_EQ(before, dir.path() + "UP_CizinecSUk.xml");
  // The address and the line count together show that no new protocol was made and the old one was
  // not written to.
  const core::TExtInfotext* protocol = menu.Protocol();
  const int lines = protocol->Count();
  confirm = false;
  menu.ExportXml(kAllRows);
  // confirm is still false here; the fake checks the throw first, so this run ends in the
  // exception, whose text the message carries.
  throw_in_dialog = true;
  menu.ExportXml(kAllRows);
  EXPECT_TRUE(dialogs->saw("Chyba ukládací dialog boom"));
  EXPECT_EQ(menu.RememberedPath(), before);
  EXPECT_EQ(menu.Protocol(), protocol);
  EXPECT_EQ(menu.Protocol()->Count(), lines);
  EXPECT_EQ(codes.size(), 1u);
}

// Kind 7 takes its file name from the cards but its document from the end notices, which the root
// element shows.
TEST_F(ForeignerExportMenuRun, UnknownKindWarnsAndRunsAsEndNoticeUnderTheCardName) {
  TForeignerExportMenu menu = Menu(7, 1);
  menu.ExportXml(kAllRows);
  EXPECT_TRUE(dialogs->saw("Interní chyba- chybně zavoláno parambyte."));
  // A proposal is recorded as name, folder and extension with bars between them, so the part
  // before the first bar is the name.
  EXPECT_EQ(proposed.front().substr(0, proposed.front().find('|')), "UP_CizinecIK.XML");
  ASSERT_EQ(menu.RememberedPath(), dir.path() + "UP_CizinecIK.xml");
  auto doc = testing::Parse([&] {
    std::ifstream in(menu.RememberedPath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  ASSERT_TRUE(doc);
  EXPECT_STREQ(reinterpret_cast<const char*>(xmlDocGetRootElement(doc.get())->name), "CizSdeleniUkonceni");
}

TEST_F(ForeignerExportMenuRun, NothingToExportShowsNoSendPanel) {
  TForeignerExportMenu menu = Menu(1, 0);
  menu.ExportXml(kMarkedRows);
  EXPECT_TRUE(dialogs->saw(" Neexistují data pro výstup...export ukončen"));
  EXPECT_FALSE(menu.SendPanelShown());
  // The protocol window stood in front before the run; no send button came.
  EXPECT_EQ(shown_captions, std::vector<std::string>{""});

  // With no export_data and no send_file bound, the menu must treat the lack of a selection as an
  // empty one and refuse to send, not call an empty function.
  TForeignerExportBindings unbound;
  unbound.ask_output_file = [](std::string&, std::string&, const std::string&) { return true; };
  unbound.export_folder = [this] { return dir.path(); };
  TForeignerExportMenu bare(std::move(unbound));
  // The first half of the test raised the same message; without clearing, the check below would
  // pass on the old one.
  dialogs->clear();
  bare.ExportXml(kAllRows);
  EXPECT_TRUE(dialogs->saw(" Neexistují data pro výstup...export ukončen"));
  EXPECT_FALSE(bare.SendFile());
}

}  // namespace
}  // namespace pel::filings::foreigners
