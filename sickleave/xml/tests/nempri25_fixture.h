/*
 * Supplies in-memory sick-leave cases, a filing company and a complete export run for tests of the
 * NEMPRI writer. A test fills a FakeCases with cases, usually variations of SicknessCase, and
 * hands it to ExportRun::Export, which runs a fresh writer and copies its counts, failed items and
 * written file into the members of the run. The members of ExportRun are also the environment of
 * the writer, so they are built before Export is called and stay in place while the test inspects
 * the results. Lines and Between then cut the protocol and the XML into text that can be compared.
 */
#pragma once
// Sickness cases made in the test, the company of their filing and an
// export run of the NEMPRI writer that keeps the protocol and the file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "sickleave/xml/NemPriXml25.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/published_schemas.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/main/test_dirs.h"

namespace pel::sickleave::xml::fixture {

// A case as the attachment data hold it: item texts by code, master items.
struct FakeCase : IFilingCase {
  std::map<int, std::string> items;
  std::map<std::string, std::string> master{{"Y1a", "1001"}, {"Y3e", "0"}, {"Y3f", "0"}};
  bool has_master = true;
  std::int32_t id = 7;

  // A code that was never set reads as empty text, so erasing an item from the map is how a test
  // makes it missing.
  std::string ItemText(int code) const override {
    const auto it = items.find(code);
    return it == items.end() ? std::string() : it->second;
  }
  // Empty or absent text counts as 0; text that does not begin with a number makes std::stod
  // throw.
  double ItemValue(int code) const override {
    const std::string text = ItemText(code);
    return text.empty() ? 0.0 : std::stod(text);
  }
  bool HasMasterRecord() const override { return has_master; }
  // An unknown key throws std::out_of_range instead of reading as empty, unlike ItemText.
  std::string MasterText(const std::string& key) const override { return master.at(key); }
  double MasterValue(const std::string& key) const override { return std::stod(master.at(key)); }
  std::int32_t InternalId() const override { return id; }
};

struct FakeCases : IFilingCases {
  std::vector<FakeCase> cases;
  // Set by RestoreIndex, so a test can tell whether the writer gave the index back.
  bool restored = false;
  int CurrentCount() const override { return static_cast<int>(cases.size()); }
  bool HasIndexToRestore() const override { return true; }
  void RestoreIndex() override { restored = true; }
  const IFilingCase& CaseAt(int position) const override { return cases.at(static_cast<std::size_t>(position)); }
};

// A complete sickness case that the published schema accepts.
inline FakeCase SicknessCase() {
  FakeCase c;
  c.items = {{12301, "N-1"},          {12306, "1234567-89"}, {12466, "0"},          {12467, "01.02.2020"},
             {12468, "31.12.2030"},   {12469, "1"},          {12519, "0"},          {12520, "1"},
             {12521, "4"},            {12522, "8"},          {12538, "1"},          {12539, "19"},
             {12540, "123456789"},    {12541, "0100"},       {12553, "Jana"},       {12554, "Nováková"},
             {12555, "777111222"},    {12559, "03.03.2025"}, {12610, "0"},          {12614, "Petr"},
             {12615, "Říha"},         {12617, "850101/1233"}, {12949, "28.02.2025"}, {12950, "01.03.2024"},
             {12951, "03/2024"},      {12952, "04/2024"},    {12955, "07/2024"},    {12963, "30000"},
             {12964, "31000"},        {12967, "10"},         {12975, "0"},          {12976, "2"},
             {12979, "1"},            {12999, "Říha Petr"}};
  return c;
}

inline FilingCompany Company() {
  FilingCompany company;
  company.name = "Pelmora s.r.o.";
  company.ico = "1234";
  company.year = 2025;
  company.month = 3;
  company.ossz_code = "111";
  company.variable_symbol = "9876543210";
  return company;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string Nempri25Xsd() { return testsupport::BuiltSchemaFolder() + "cssz/nempri25-1.0/NEMPRI25.xsd"; }

inline std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  const auto a = text.find(open);
  if (a == std::string::npos) return "<none>";
  const auto b = text.find(close, a + open.size());
  return text.substr(a + open.size(), b - a - open.size());
}

struct ExportRun {
  testsupport::ScopedPublishedSchemas schemas;
  core::TExtInfotext protocol;
  // Declared before `scoped`, which takes ownership of it during member initialisation; the plain
  // pointer stays for looking at what was recorded and must not be deleted.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::ScopedProtocolViewer viewer{std::make_unique<core::RecordingProtocolViewer>()};
  samples::TempDir dir;
  // Built from `dir`, which therefore has to be declared first.
  std::string file = dir.path() + "/NEM_030325.XML";
  int errors = 0;
  int exported = 0;
  std::vector<std::string> items;
  std::string xml;

  void Export(FakeCases& cases, FilingCompany company = Company()) {
    TNemPriXml25 writer(&cases, protocol, std::move(company));
    // A failed assertion leaves Export at once, so the results below keep their earlier values.
    ASSERT_TRUE(writer.HasData());
    writer.ExportToFile(file);
    errors = writer.ErrorCount();
    exported = writer.ExportedCount();
    items = writer.ErrorItems();
    xml = ReadAll(file);
  }
  [[nodiscard]] std::string Lines() const {
    std::string all;
    for (const auto& line : protocol.Lines()) all += line.Text + "\n";
    return all;
  }
};

}  // namespace pel::sickleave::xml::fixture
