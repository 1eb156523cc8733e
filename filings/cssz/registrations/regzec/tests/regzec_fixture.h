#pragma once
// Registration notices made in the test: a 2026 notice whose items stand
// under their record keys as the builder leaves them, a list of them with
// the employer of its header, and an export run that keeps the protocol,
// the boxes and the written file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/registrations/regzec/RegFilingFrame.h"
#include "filings/jmhz/catalogue/CatalogueData.h"
#include "payrolldata/registrations/Notices2026.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/published_schemas.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::cssz::regzec::test {

using Items = std::map<std::string, std::string>;

// Items by their registration number ("10008", "10386_01"); dates as
// "dd.mm.yyyy", as the record's date items read. An item not given is
// empty; the notice's own SP items come from its record.
class TestNotice : public payrolldata::Type_SocPO26_obj {
 public:
  TestNotice(std::int32_t personal_number, const Items& items) : Type_SocPO26_obj(Record(personal_number)) {
    for (const auto& [number, text] : items) by_key_[RegItemKey(number)] = text;
  }
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    const auto it = by_key_.find(std::string(key));
    if (it == by_key_.end()) {
      if (key.starts_with("SP")) return Type_SocPO26_obj::GetItemByKey(key, text, value);
      text.clear();
      value = 0;
      return true;
    }
    text = it->second;
    value = 0;
    return true;
  }

 private:
  static payrolldata::TSocPO26Rec Record(std::int32_t personal_number) {
    payrolldata::TSocPO26Rec record;
    record.SetPersonalNumber(personal_number);
    record.SetKind(1);
    return record;
  }
  std::map<std::string, std::string> by_key_;
};

// A hire of a Czech citizen living in Prague: every item kind 1 asks for.
inline Items CzechHire() {
  return {{"10008", "1"},         {"10005", "15.01.2026"}, {"10057", "8501011233"}, {"10053", "Nováková"},
          {"10054", "Jana"},      {"10056", "01.01.1985"}, {"10063", "Svobodová"},  {"10066", "Brno"},
          {"10065", "CZ"},        {"10059", "Z"},          {"10067", "CZ"},         {"10077", "Dlouhá"},
          {"10078", "12"},        {"10082", "110 00"},     {"10080", "Praha"},      {"10083", "CZ"},
          {"10068", "CZ"},        {"10223", "01.02.2026"}, {"10239", "1"},          {"10502", "1"},
          {"10243", "N"},         {"10227", "01.02.2026"}, {"10249", "1211"},       {"10255", "1"},
          {"10407", "N"},         {"10234", "24111"},      {"10235", "Účetní"},     {"10238", "N"},
          {"10115", "N"},         {"10102", "111"},        {"10091", "M"},          {"10427", "N"},
          {"10504", "N"},         {"10527", "Praha"},      {"10528", "Praha"},      {"10529", "554782"}};
}

// A pre-registration (action 9) of a Czech citizen.
inline Items PreRegistration() {
  return {{"10008", "9"},          {"10012", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},  {"10005", "10.01.2026"}, {"10057", "8501011233"},
          {"10053", "Nováková"},   {"10054", "Jana"},      {"10063", "Svobodová"},  {"10066", "Brno"},
          {"10067", "CZ"},         {"10223", "01.03.2026"}};
}

inline TRegEmployer Employer() { return {"111", "1234567890", "Pelmora s.r.o."}; }

// The notice list of a notice file with the export selection current.
struct NoticeList {
  payrolldata::TExtObjectListSocPO26 list{1};
  TRegNoticeSource source;

  NoticeList() {
    source.list = &list;
    source.employer = Employer();
  }
  TestNotice& Add(std::int32_t personal_number, const Items& items) {
    auto notice = std::make_unique<TestNotice>(personal_number, items);
    TestNotice& added = *notice;
    list.Add(std::move(notice));
    return added;
  }
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string XsdPath(const std::string& name) {
  return testsupport::SourcePath("filings/schemas/cssz/" + name);
}

struct RegzecTest : ::testing::Test {
  testsupport::ScopedPublishedSchemas schemas;
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::ScopedProtocolViewer viewer{std::make_unique<core::RecordingProtocolViewer>()};
  samples::TempDir dir;
  core::TExtInfotext protocol;
  NoticeList notices;

  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    jmhz::LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  }
  void TearDown() override {
    jmhz::ResetCatalogueData();
    records::FreeDfdFiles();
  }

  [[nodiscard]] std::string Lines() const {
    std::string all;
    for (const auto& line : protocol.Lines()) all += line.Text + "\n";
    return all;
  }
  [[nodiscard]] std::vector<std::string> ErrorLines() const {
    std::vector<std::string> lines;
    for (const auto& line : protocol.Lines())
      if (line.Kind == core::kLineError) lines.push_back(line.Text);
    return lines;
  }
  [[nodiscard]] bool HasLine(const std::string& text) const {
    for (const auto& line : protocol.Lines())
      if (line.Text == text) return true;
    return false;
  }
  [[nodiscard]] bool BoxSaid(const std::string& text) const {
    for (const auto& entry : host->entries())
      if (entry.message.text.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace pel::filings::cssz::regzec::test
