// The ONZ export menu of the older notices' list screen: the proposed file,
// the run of the ONZ writer over the chosen notices into the confirmed file
// (validated against ČSSZ's published ONZ2022 schema), the failed rows and
// their marking, the send button, and what a cancelled or failed dialog, no
// data and an empty choice leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/registrations/export/OnzExportMenu.h"
#include "filings/cssz/registrations/onz/OnzDocument.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "records/builtin/registration_code_tables.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::cssz::regexport {
namespace {

using Items = std::map<std::string, std::string>;

std::string OnzSchema() {
  return testsupport::SourcePath("filings/schemas/cssz/ONZ2022_20230616.xsd");
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Items Entry(const std::string& number, const std::string& surname) {
  return {{"SP001", number},        {"SP002", "1"},         {"SP003", "02.03.2026"}, {"SP005", "8001010006"},
          {"SP006", surname},       {"SP008", "Jiří"},      {"SP010", "01.01.1980"}, {"SP011", "Dvořák"},
          {"SP012", "Brno"},        {"SP013", "M"},         {"SP015", "CZ"},         {"SP017", "Dlouhá"},
          {"SP018", "12"},          {"SP019", "120 00"},    {"SP020", "Praha"},      {"SP049", "Praha"},
          {"SP021", "CZ"},          {"SP026", "02.03.2026"}, {"SP028", "1"},         {"SP057", "1"},
          {"SP059", "111"}};
}

struct Definitions {
  Definitions() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~Definitions() { records::FreeDfdFiles(); }
};

class OnzExportMenuTest : public ::testing::Test {
 protected:
  samples::CompanyFixture company{};
  Definitions definitions;
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::ScopedProtocolViewer viewer{std::make_unique<core::RecordingProtocolViewer>()};
  samples::TempDir dir;
  payrolldata::TExtObjectListSocPO list{7};
  payrolldata::Type_ParSocPO_obj header;
  // What the fake dialog does: confirm, cancel or fail.
  enum class Dialog { Confirm, Cancel, Throw } dialog = Dialog::Confirm;
  std::string proposed_name, proposed_folder;
  std::vector<std::string> sent;
  std::vector<int> asked_codes;
  std::vector<std::vector<std::string>> grid;  // the rows the mark hook sees
  std::vector<bool> marked;

  void SetUp() override {
    const std::string office(records::SocialSecurityOffices().front().first);
    for (auto [key, value] : {std::pair<std::string, std::string>{"PSP01", office},
                              {"PSP03", "123"},
                              {"PSP04", "Pekárna Čížek s.r.o."},
                              {"PSP13", "0012345678"}})
      ASSERT_TRUE(header.SetItemByKey(key, value)) << key;
  }
  void Add(const Items& items) {
    auto n = std::make_unique<payrolldata::Type_SocPO_obj>();
    for (const auto& [key, value] : items) ASSERT_TRUE(n->SetItemByKey(key, value)) << key;
    list.Add(std::move(n));
  }
  TOnzExportBindings Bindings(bool with_data = true) {
    TOnzExportBindings b;
    if (with_data)
      b.export_data = [this](int code) -> std::unique_ptr<onz::TOnzNoticeSelection> {
        asked_codes.push_back(code);
        return std::make_unique<onz::TOnzNoticeSelection>(&list, &header);
      };
    b.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      EXPECT_EQ(extension, "XML");
      proposed_name = name;
      proposed_folder = folder;
      if (dialog == Dialog::Throw) throw std::runtime_error("disk pryč");
      if (dialog == Dialog::Cancel) return false;
      folder = dir.path();
      return true;
    };
    b.export_folder = [] { return std::string("/firma/EXPORT/FIRMA001/"); };
    b.today = [] { return std::string("020326"); };
    b.send_file = [this](const std::string& path) {
      sent.push_back(path);
      return true;
    };
    b.mark_rows = [this](const std::function<bool(const std::vector<std::string>&)>& is_failed) {
      marked.clear();
      for (const auto& row : grid) marked.push_back(is_failed(row));
    };
    return b;
  }
  static std::string Text(const TOnzExportMenu& menu) {
    std::string all;
    if (menu.Protocol() != nullptr)
      for (const auto& line : menu.Protocol()->Lines()) all += line.Text + "\n";
    return all;
  }
};

TEST_F(OnzExportMenuTest, AnExportWithFindingsWritesTheFileAndOffersTheFailedRows) {
  Items no_kind = Entry("41", "Bezdruhý");
  no_kind["SP002"] = "0";
  Add(no_kind);
  Add(Entry("42", "Dvořák"));
  TOnzExportMenu menu(Bindings());
  menu.XmlClick(kOnzMarked);

  EXPECT_EQ(proposed_name, "ONZ_020326.XML");
  EXPECT_EQ(proposed_folder, "/firma/EXPORT/FIRMA001/");
  EXPECT_EQ(asked_codes, std::vector<int>{kOnzMarked});
  const std::string file = dir.path() + "ONZ_020326.XML";
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string xml = Slurp(file);
  EXPECT_EQ(xml::SchemaErrors(OnzSchema(), xml), "") << xml;
  EXPECT_NE(xml.find("sur=\"Dvo"), std::string::npos) << xml;  // Windows-1250 bytes follow
  EXPECT_EQ(xml.find("Bezdruh"), std::string::npos);
  EXPECT_TRUE(menu.Window().mark_button);
  EXPECT_TRUE(menu.Window().send_panel);

  // The second cell, trimmed and in any case, names the failed row.
  grid = {{"x", " 41 "}, {"x", "42"}, {"41"}, {"x", "410"}};
  menu.MarkErroneousRows();
  EXPECT_EQ(marked, (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(menu.SendLastFile());
  EXPECT_EQ(sent, std::vector<std::string>{file});

  // An export without findings starts a fresh protocol and hides the mark
  // button; the failed list of the last export with findings stays.
  list.Clear();
  Add(Entry("42", "Dvořák"));
  menu.XmlClick(kOnzAll);
  EXPECT_FALSE(menu.Window().mark_button);
  EXPECT_EQ(Text(menu).find("41"), std::string::npos) << Text(menu);
  EXPECT_EQ(xml::SchemaErrors(OnzSchema(), Slurp(file)), "");
  menu.MarkErroneousRows();
  EXPECT_EQ(marked, (std::vector<bool>{true, false, false, false}));
}

TEST_F(OnzExportMenuTest, ACancelledOrFailedDialogLeavesTheLastExportAlone) {
  Items no_kind = Entry("41", "Bezdruhý");
  no_kind["SP002"] = "0";
  Add(no_kind);
  Add(Entry("42", "Dvořák"));
  TOnzExportMenu menu(Bindings());
  menu.XmlClick(kOnzAll);
  const std::string file = dir.path() + "ONZ_020326.XML";
  const core::TExtInfotext* protocol = menu.Protocol();
  const std::string lines = Text(menu);
  grid = {{"x", "41"}, {"x", "42"}};
  for (Dialog d : {Dialog::Cancel, Dialog::Throw}) {
    dialog = d;
    asked_codes.clear();
    menu.XmlClick(kOnzCurrent);
    EXPECT_TRUE(asked_codes.empty());
    EXPECT_EQ(menu.Protocol(), protocol);
    EXPECT_EQ(Text(menu), lines);
    // The send button still hands over the last export's file, and the
    // mark button still finds its failed row.
    sent.clear();
    EXPECT_TRUE(menu.SendLastFile());
    EXPECT_EQ(sent, std::vector<std::string>{file});
    menu.MarkErroneousRows();
    EXPECT_EQ(marked, (std::vector<bool>{true, false}));
  }
  EXPECT_TRUE(host->saw("Chyba ukládací dialog disk pryč")) << host->texts();
}

TEST_F(OnzExportMenuTest, NoDataOrAnEmptyChoiceWritesNothing) {
  // Without the list screen's data the export ends without a word.
  TOnzExportMenu unbound(Bindings(false));
  unbound.XmlClick(kOnzAll);
  EXPECT_TRUE(unbound.Window().created);
  EXPECT_EQ(Text(unbound), "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "ONZ_020326.XML"));
  EXPECT_FALSE(unbound.Window().send_panel);

  // An empty choice (no cancelled rows): the writer has nothing to write.
  TOnzExportMenu menu(Bindings());
  menu.XmlClick(kOnzCancelled);
  EXPECT_NE(Text(menu).find(kOnzExportAborted), std::string::npos) << Text(menu);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "ONZ_020326.XML"));
  EXPECT_FALSE(menu.Window().mark_button);

  // Every chosen notice refused: no file, and nothing for the send button.
  Items no_kind = Entry("41", "Bezdruhý");
  no_kind["SP002"] = "0";
  Add(no_kind);
  menu.XmlClick(kOnzAll);
  EXPECT_TRUE(menu.Window().mark_button);
  EXPECT_FALSE(menu.Window().send_panel);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "ONZ_020326.XML"));
  EXPECT_FALSE(menu.SendLastFile());
  EXPECT_TRUE(sent.empty());
}

TEST_F(OnzExportMenuTest, ActionEntriesPassTheirTags) {
  std::vector<int> tags;
  TOnzExportBindings b = Bindings();
  b.action = [&](int tag) { tags.push_back(tag); };
  TOnzExportMenu menu(std::move(b));
  for (int tag : {1, 2, 3, 4}) menu.ActionClick(tag);
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 4}));
  TOnzExportMenu unbound(TOnzExportBindings{});
  unbound.ActionClick(1);  // nothing bound: nothing happens
  EXPECT_FALSE(unbound.SendLastFile());
}

}  // namespace
}  // namespace pel::filings::cssz::regexport
