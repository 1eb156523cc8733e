/*
 * Exports workplaces from a small period folder into an export folder and checks the files, the
 * order of the protocol and the ways an export ends early. ExportFixture sets up a run that
 * succeeds, and the tests then spoil one thing in it, such as a source file, the folder question
 * or the department list. Since the fixture stamps the workplace number into the parameters as a
 * single byte, the content of a copied file tells which workplace it was made for.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/workplaces/workplace_export.h"

namespace pel::worktickets {
namespace workplace_export_tests {

using testing::WtFolder;
namespace fs = std::filesystem;

std::string AllText(const std::vector<TExportLine>& protocol) {
  std::string s;
  for (const auto& l : protocol) s += l.Text + "\n";
  return s;
}

// A refused employee gets a message in place of acceptance. The index should then leave him out,
// while the protocol still names him and the reason.
TWorkplaceEmployee Worker(std::int32_t department, std::int32_t id, bool accepted = true) {
  TWorkplaceEmployee e;
  e.Department = department;
  e.FullName = "Pracovník " + std::to_string(id);
  e.EmployeeId = id;
  e.Accepted = accepted;
  e.Message = accepted ? "" : "Nulový počet pracovních dní";
  e.Record.PersonalNumber = id;
  e.Record.Department = department;
  return e;
}

// Workplace 3 has departments 10 and 12, workplace 12 has department 20. Department 99 belongs to
// no workplace, so employee 5 should appear nowhere.
struct ExportFixture : WtFolder {
  ExportFixture() {
    data = dir.make_dir("mzdy");
    if (data.back() != '/') data += '/';
    for (const char* name : {"MZ_NAZUT.DTA", "MZ_NAZMZ.DTA", "MZ_PARAM.DTA"}) Write("mzdy/" + std::string(name), {1, 2, 3});
    Write("MZ_TARIF.TAB", {9});
    source.PeriodDataFolder = data;
    source.TariffTablePath = Path("MZ_TARIF.TAB");
    source.WorkplaceDepartments = {" 3=10", " 3=12", "12=20"};
    source.Employees = {Worker(10, 1), Worker(20, 2), Worker(12, 3, false), Worker(12, 4), Worker(99, 5)};
    // Overwrites the parameters with the number alone and notes the call. The lambda holds this,
    // so the fixture has to stay where it was built.
    source.StampWorkplace = [this](int n) {
      stamped.push_back(n);
      Write("mzdy/MZ_PARAM.DTA", {static_cast<std::uint8_t>(n)});
      return true;
    };
  }
  std::string data;
  TWorkplaceExport source;
  std::vector<int> stamped;
};

TEST(WtWorkplaceExport, DepartmentsAreGroupedPerWorkplaceInListOrder) {
  const auto g = GroupDepartmentsByWorkplace({" 3=10", " 3=12 ", " 7=1", "12=20", "12=21"});
  ASSERT_EQ(g.size(), 3u);
  // The key keeps its leading blank, and the blank after 12 is trimmed. The brackets let a search
  // for department 1 miss 10 and 12.
  EXPECT_EQ(g[0], (std::pair<std::string, std::string>{" 3", "<10>,<12>"}));
  EXPECT_EQ(g[1].second, "<1>");
  EXPECT_EQ(g[2].second, "<20>,<21>");
  EXPECT_TRUE(GroupDepartmentsByWorkplace({}).empty());
}

TEST(WtWorkplaceExport, EveryWorkplaceGetsItsFolderAndIndex) {
  ExportFixture f;
  std::vector<TExportLine> protocol;
  const std::string out = f.dir.make_dir("export");
  fs::create_directories(out + "/Dazud03/old");  // a former export is replaced
  ASSERT_TRUE(ExportWorkplaces(f.source, out, protocol));
  const std::string text = AllText(protocol);
  EXPECT_NE(text.find("Počet pracovišť : 2"), std::string::npos);
  EXPECT_NE(text.find("Nulový počet pracovních dní"), std::string::npos);
  EXPECT_EQ(protocol.back().Text, "Export ukončen");
  // One stamp for each workplace, in list order. The copies below hold 3 and 12, so each was taken
  // after its own stamp and before the next.
  EXPECT_EQ(f.stamped, (std::vector<int>{3, 12}));
  EXPECT_FALSE(fs::exists(out + "/Dazud03/old"));
  for (const char* name : {"MZ_NAZUT.DTA", "MZ_NAZMZ.DTA", "HMZ_PARA.DTA", "MZ_TARIF.TAB", "Hmz_mz03.dta"}) {
    EXPECT_TRUE(fs::exists(out + "/Dazud03/" + name)) << name;
  }
  EXPECT_EQ(f.Read("export/Dazud03/HMZ_PARA.DTA"), (Bytes{3}));
  EXPECT_EQ(f.Read("export/Dazud12/HMZ_PARA.DTA"), (Bytes{12}));

  TExtObjectListDazudNda three;
  three.LoadIndexFile(out + "/Dazud03/Hmz_mz03.dta");
  ASSERT_EQ(three.Records().size(), 2u);  // employee 3 refused, 2 and 5 elsewhere
  EXPECT_EQ(three.Records()[0].PersonalNumber, 1);
  EXPECT_EQ(three.Records()[1].PersonalNumber, 4);
  // The position counts refused employees too: 1 is first, the refused 3 is second, and so 4 gets
  // position 3 although it is only the second record.
  EXPECT_EQ(three.Records()[1].IndexPosition, 3);
  // The protocol shows each workplace's file as it was saved, record by
  // record, after that workplace's employees.
  const std::size_t shown = text.find("Os.čís.   : 4\n");
  ASSERT_NE(shown, std::string::npos) << text;
  EXPECT_LT(text.find("3) Pracovník 4 Idzam: 4"), shown);
  EXPECT_LT(shown, text.find("Pracoviště : 12"));
  EXPECT_NE(text.find("PlPos     : 3\n"), std::string::npos);
  EXPECT_EQ(text.find("Os.čís.   : 5\n"), std::string::npos);  // in no workplace
  // The period keeps every index and the last workplace's parameters.
  EXPECT_TRUE(fs::exists(f.data + "Hmz_mz03.dta"));
  EXPECT_TRUE(fs::exists(f.data + "Hmz_mz12.dta"));
  EXPECT_EQ(f.Read("mzdy/HMZ_PARA.DTA"), (Bytes{12}));
}

TEST(WtWorkplaceExport, AFailedWorkplaceIsRemovedAndACancelStopsTheRest) {
  ExportFixture f;
  // Both workplaces need this file. Both folders are removed, so the first failure did not leave
  // its folder behind.
  fs::remove(f.data + "MZ_NAZMZ.DTA");
  std::vector<TExportLine> protocol;
  const std::string out = f.dir.make_dir("export");
  EXPECT_FALSE(ExportWorkplaces(f.source, out, protocol));
  EXPECT_FALSE(fs::exists(out + "/Dazud03"));
  EXPECT_FALSE(fs::exists(out + "/Dazud12"));
  EXPECT_NE(AllText(protocol).find("Nelze provést kopii souboru :" + f.data + "MZ_NAZMZ.DTA nebude exportován."),
            std::string::npos);
  EXPECT_EQ(protocol.back().Text, "Export s chybou ukončen....opravte si a proveďte export znovu.");

  ExportFixture g;
  // The question comes before each workplace but the first and is given the number of the last one
  // finished. Saying no after 3 keeps the finished folder and never starts 12.
  g.source.AskNextFolder = [](std::string&, int last) { return last != 3; };
  protocol.clear();
  const std::string out2 = g.dir.make_dir("export");
  EXPECT_FALSE(ExportWorkplaces(g.source, out2, protocol));
  EXPECT_TRUE(fs::exists(out2 + "/Dazud03/Hmz_mz03.dta"));
  EXPECT_FALSE(fs::exists(out2 + "/Dazud12"));
  EXPECT_EQ(protocol.back().Text, "Export přerušen");

  ExportFixture h;
  h.source.WorkplaceDepartments.clear();
  protocol.clear();
  EXPECT_FALSE(ExportWorkplaces(h.source, h.dir.make_dir("export"), protocol));
  EXPECT_EQ(protocol.back().Text, "Není nalezena žádná položka pro export.- Export ukončen");
}

}  // namespace workplace_export_tests
}  // namespace pel::worktickets
