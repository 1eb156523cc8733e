// A large export whose every byte is pinned: sheets of many kinds (blank and
// filled fields, texts with Czech letters and XML's special characters,
// faulty birth numbers, dates and activity codes, blank rows between filled
// ones, first halves without their companion, cancelled sheets, later sheet
// orders) in both layouts. The file, the protocol lines and the failed keys
// must stay exactly what they were when the writer was made fast and the
// sheets with findings were left out of the file; the file, as a parser
// reads it, what it was before it was written through libxml2.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/protocol/ExtInfotext.h"
#include "filings/eldp/xml/EvidXml.h"
#include "filings/eldp/xml/tests/eldp_fixture.h"
#include "payrolldata/accounting/record_sheets.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::eldpxml {
namespace {

namespace fs = std::filesystem;
using payrolldata::TExtObjectListEvList;
using payrolldata::Type_EvList_obj;

// FNV-1a, 64 bits: enough to notice any changed byte.
std::uint64_t Digest(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// Every third owner's sheet has faulty or blank fields; the others' take
// the first, good value, so that the file holds sheets as well.
bool Faulty(int owner) { return owner % 3 == 0; }

// The value of a field of owner i; some fields blank for some owners.
std::string Pick(int i, int salt, std::initializer_list<const char*> values, bool faulty = true) {
  const auto n = static_cast<int>(values.size());
  return faulty ? *(values.begin() + (i * 7 + salt * 13) % n) : *values.begin();
}

void AddHalf(TExtObjectListEvList& list, int owner, int order) {
  auto r = std::make_unique<Type_EvList_obj>();
  auto set = [&r](const std::string& key, const std::string& value) { EXPECT_TRUE(r->SetItemByKey(key, value)) << key; };
  const int i = owner;
  const bool faulty = Faulty(owner);
  // A good sheet keeps to the three rows ELDP09 holds: two of the first
  // half, one of its companion.
  auto Pick = [faulty](int n, int salt, std::initializer_list<const char*> values) {
    return pel::filings::eldpxml::Pick(n, salt, values, faulty);
  };
  set("EL001", std::to_string(owner));
  set("EL233", std::to_string(order));
  if (order % 2 == 1) {
    set("EL202", Pick(i, 1, {"2026", "2025", "", "26"}));
    set("EL203", Pick(i, 2, {"1", "2", "51", "7", ""}));
    set("EL232", Pick(i, 3, {"", "", "03.02.2027", "01.01.2027"}));
    set("EL204", Pick(i, 4, {"8001010006", "8001010007", "800101/0006", "", "7551011234"}));
    set("EL205", Pick(i, 5, {"Dvořáková", "O'Brien & Syn", "Müller <ml.>", "", "Šťastný \"Pepa\""}));
    set("EL206", Pick(i, 6, {"Jiřina", "Jan", ""}));
    set("EL207", Pick(i, 7, {"", "Ing.", "MUDr. Ph.D."}));
    set("EL208", Pick(i, 8, {"Žďár nad Sázavou", "Praha 10", ""}));
    set("EL209", Pick(i, 9, {"Čelakovského", "", "Na Příkopě"}));
    set("EL210", Pick(i, 10, {"12a", "1", "", "1234/56"}));
    set("EL211", Pick(i, 11, {"Žďár", "", "Praha"}));
    set("EL212", Pick(i, 12, {"591 01", "11000", "", "1 2 3 4 5 6 7"}));
    set("EL234", Pick(i, 13, {"CZ", "SK", "", "CZ"}));
    set("EL213", Pick(i, 14, {"01.01.1980", "02.01.1980", "", "01.01.1900"}));
    set("EL214", Pick(i, 15, {"Nováková", "", "Černá"}));
    set("EL215", Pick(i, 16, {"Jihlava", "", "Velké Meziříčí nad Oslavou u Brna"}));
    set("EL230", Pick(i, 17, {"01.01.2020", "", "15.06.2026"}));
    set("EL231", Pick(i, 18, {"15.01.2027", "", "28.02.2027"}));
  }
  static const char* kCodes[] = {"1++", "1D+", "1P+", "", "XYZ", "1d+", "AB", "2++"};
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    // Some rows stay blank, some between filled ones.
    if ((i + k + order) % 5 == 0) continue;
    if (!faulty && k > (order % 2 == 1 ? 2 : 1)) continue;
    set("B19_" + n, faulty ? kCodes[(i * 3 + k * 5 + order) % 8] : "1D+");
    set("B30_" + n, Pick(i + k, 19, {"N", "A", "-", "a"}));
    set("B20_" + n, Pick(i + k, 20, {"01.01.", "15.06.", "", "31.02.", "1.1."}));
    set("B21_" + n, Pick(i + k, 21, {"31.12.", "30.06.", "", "00.00."}));
    set("B22_" + n, Pick(i + k, 22, {"365", "0", "28", ""}));
    set("B24_" + n, Pick(i + k, 23, {"480000", "0", "", "1234567"}));
    set("B25_" + n, Pick(i + k, 24, {"", "3", "0"}));
    set("B26_" + n, Pick(i + k, 25, {"", "12", "0"}));
    for (int m = 1; m <= 13; ++m)
      if ((i + k + m) % 4 == 0) set("B3" + n + std::to_string(20 + m), Pick(i + m, 26, {"A", "N", "x", "a"}));
  }
  if (i % 11 == 0) r->SetCancelled(1);
  list.Add(std::move(r));
}

struct TRunOutput {
  std::string file, protocol, keys;
};

TRunOutput ExportOf(TExtObjectListEvList& list, TEldpLayout layout, const fs::path& dir) {
  core::TExtInfotext protocol;
  TEvidXml writer(&list, protocol, layout);
  writer.Company = testing::Company();
  const std::string path = (dir / "EV291226.XML").string();
  writer.Export(path);
  TRunOutput run;
  run.file = testing::ReadBytes(path);
  // The folder's name changes from run to run; the lines name the file.
  for (const core::TInfoDruh& l : protocol.Lines()) {
    std::string text = l.Text;
    for (std::size_t at; (at = text.find(path)) != std::string::npos;) text.replace(at, path.size(), "EV291226.XML");
    run.protocol += std::to_string(l.Kind) + ":" + text + "\n";
  }
  for (const std::string& k : writer.ErrorKeys) run.keys += k + ",";
  return run;
}

TEST(EvidXmlLargeRun, EveryByteStaysAsItWas) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const fs::path dir = fs::temp_directory_path() / ("eldpxml_digest_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  TExtObjectListEvList list;
  for (int owner = 1; owner <= 600; ++owner) {
    AddHalf(list, owner, 1);
    // Every ninth owner has no companion, every fifth a second sheet.
    if (owner % 9 != 0) AddHalf(list, owner, 2);
    if (owner % 5 == 0) {
      AddHalf(list, owner, 3);
      AddHalf(list, owner, 4);
    }
  }
  struct Case {
    TEldpLayout layout;
    std::size_t size;
    std::uint64_t file, protocol, keys, canonical;
  } cases[] = {
      {TEldpLayout::Eldp09, 444433, 4942235955443370527ULL, 9012404120012167894ULL, 5314056753242543865ULL, 11460622584794712993ULL},
      {TEldpLayout::Reldp, 353911, 8120883483338534833ULL, 6567482335513919325ULL, 5314056753242543865ULL, 3581677991905398144ULL},
  };
  for (const Case& c : cases) {
    const TRunOutput run = ExportOf(list, c.layout, dir);
    SCOPED_TRACE(c.layout == TEldpLayout::Eldp09 ? "ELDP09" : "RELDP");
    EXPECT_EQ(run.file.size(), c.size);
    EXPECT_EQ(Digest(run.file), c.file);
    EXPECT_EQ(Digest(run.protocol), c.protocol);
    EXPECT_EQ(Digest(run.keys), c.keys);
    const std::string canonical = testsupport::CanonicalXml(run.file);
    EXPECT_EQ(canonical.rfind("error: ", 0), std::string::npos) << canonical;
    EXPECT_EQ(Digest(canonical), c.canonical);
    // The sheets with findings stay out, so what is left is a file ČSSZ's
    // schema takes.
    if (c.layout == TEldpLayout::Eldp09) {
      EXPECT_EQ(testing::SchemaErrors(run.file), std::vector<std::string>{});
    }
  }
  fs::remove_all(dir);
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::filings::eldpxml
