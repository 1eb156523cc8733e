// A report built from prepared payroll values and exported through the
// JMHZ writer: the filing the authority receives validates against its
// published schema and carries the built items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "filings/jmhz/creation/JmhzCreation.h"
#include "filings/jmhz/creation/tests/jmhz_creation_fixture.h"
#include "filings/jmhz/writer/JmhzPersonBlocks.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "filings/records/JmhzFile.h"
#include "payrolldata/codelists/NumberedCodeLists.h"

namespace pel::filings::jmhzcreation {
namespace {

namespace wf = jmhz::writer::fixture;
using testing::FakeEmployee;

class BuiltReport : public wf::FakeData {
 public:
  explicit BuiltReport(const std::string& path) {
    rows.clear();
    auto in = TJMHZHlasStream::CreateForRead(path, 0);
    in->ReadParameterRecord(header);
    for (int n = 1; n < in->GetRecordCount(); ++n) {
      TJMHZHlasRec r;
      (void)in->ReadRecord(r, n);
      rows.push_back(r);
    }
  }
};

std::unique_ptr<FakeEmployee> Employee(std::int32_t id, std::int64_t tax, const char* y23a) {
  auto e = std::make_unique<FakeEmployee>(id, "Dvořák", "Jiří");
  e->items["Y112a"] = "1234567884";
  e->items["Y113a"] = std::to_string(id);
  e->items["Y104a"] = "Dvořák";
  e->items["Y104b"] = "Jiří";
  e->items["Y2w"] = "CZ";
  e->items["Y23a"] = y23a;
  e->items["Y40b"] = "1";
  e->places[1] = {"Brno", "582786", ""};
  e->dates["Y2abc"] = core::PackDate(17, 5, 1988);
  e->dates["Y3abc"] = core::PackDate(1, 2, 2015);
  e->named_s["S_DanZeMzdy"] = tax;
  e->h[54] = 40;
  e->h[36] = 168;
  e->kd[23] = 31;
  e->pd[23] = 22;
  e->a[3] = 10001;
  e->a[10] = 10001;
  e->pension_rows = true;
  e->rows[0].code = "1++";
  e->rows[0].from = core::PackDate(1, 3, 2026);
  e->rows[0].to = core::PackDate(31, 3, 2026);
  e->rows[0].value[3] = 31;
  e->rows[0].value[4] = 10001;
  return e;
}

// The record lines of each form of a filing, in order: "kod pocetDnu
// vymerovaciZaklad platnostOd platnostDo" ("-" for a member left out).
std::vector<std::string> RecordLines(const std::string& xml) {
  std::vector<std::string> lines;
  const auto member = [](const std::string& line, const std::string& name) {
    const auto from = line.find("<" + name + ">");
    if (from == std::string::npos) return std::string("-");
    const auto start = from + name.size() + 2;
    return line.substr(start, line.find('<', start) - start);
  };
  for (auto at = xml.find("<eldp>"); at != std::string::npos; at = xml.find("<eldp>", at + 1)) {
    const std::string line = xml.substr(at, xml.find("</eldp>", at) - at);
    lines.push_back(member(line, "kod") + " " + member(line, "pocetDnu") + " " + member(line, "vymerovaciZaklad") +
                    " " + member(line, "platnostOd") + " " + member(line, "platnostDo"));
  }
  return lines;
}

TEST(JmhzCreationExport, TheBuiltReportExportsAsAValidFilingWithEachPersonsDaysBaseAndDates) {
  payrolldata::TExtObjectListCis reg(10);
  std::vector<std::unique_ptr<FakeEmployee>> people;
  people.push_back(Employee(101, 1000, "6"));
  people.push_back(Employee(102, 2500, "4"));
  // The second joined mid-month: fewer days, a smaller base.
  people[1]->rows[0].from = core::PackDate(12, 3, 2026);
  people[1]->rows[0].value[3] = 20;
  people[1]->rows[0].value[4] = 6450;
  JmhzCreationInputs in;
  wf::ExportRun built;
  in.report_path = built.dir.path() + "MZ_JMHZ.DTA";
  in.state_out = true;
  in.month = 3;
  in.year = 2026;
  in.p924 = "P";
  in.p925 = "1";
  in.p088 = "1234567890";
  in.guid_register = &reg;
  in.rates = {0.248, 0.248, 0.248, 0.071};
  in.pvpoj = [](JmhzPvpojTotals& t) {
    t.base_a = 16451;
    t.premium_a = 4080;
    t.employer_premium = 4080;
    t.premium_total = 4080;
    t.premium_to_pay = 4080;
    return true;
  };
  for (auto& p : people) in.employees.push_back(p.get());
  JmhzCreationResult result;
  ASSERT_TRUE(CreateJmhzReport(0, in, result));

  BuiltReport data(in.report_path);
  ASSERT_EQ(data.rows.size(), 2u);
  EXPECT_EQ(data.rows[0].Text("10481"), "2481");
  EXPECT_EQ(data.rows[0].Text("10299"), "2570");
  EXPECT_EQ(data.header.Text("10034"), "3500");
  EXPECT_EQ(data.header.Text("10408"), "0");
  // The name is kept in the record's code page, so that the export and
  // its log read it as it is spelt.
  EXPECT_EQ(core::ToUtf8(core::CodeTable::Windows1250, data.rows[0].Text("10053")), "Dvořák");

  struct Case {
    const char* what;
    jmhz::writer::TJmhzBlockWriters blocks;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"the blocks the program writes",
       jmhz::writer::JmhzPersonBlockWriters([](std::string_view code) { return code == "1++"; }),
       {"1++ 31 10001 2026-03-01 2026-03-31", "1++ 20 6450 2026-03-12 2026-03-31"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wf::ExportRun run;
    run.blocks = c.blocks;
    // The specific fact "0" (none) is built without a date and the filing
    // carries no fact.
    run.Export(data, wf::AllParts());
    ASSERT_FALSE(run.xml.empty()) << run.Lines();
    EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
    EXPECT_EQ(run.forms, 2) << run.Lines();
    EXPECT_EQ(RecordLines(run.xml), c.lines) << run.xml;
    for (const auto& row : data.rows)
      EXPECT_NE(run.xml.find(row.Text("10012")), std::string::npos) << "each form's GUID reaches the filing";
  }
}

}  // namespace
}  // namespace pel::filings::jmhzcreation
