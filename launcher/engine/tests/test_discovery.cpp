// Discovery of the installed tasks and the company rows they give.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "launcher/engine/KovraTasks.h"
#include "params/users/rights_file.h"
#include "launcher/engine/tests/launcher_test_support.h"
#include "platform/bytes/record.h"
#include "samples/stored_records.h"
#include "base/start/TParamSpust_obj.h"

namespace {

using namespace pel::launcher;
using launcher_test::ParamRecord;
using launcher_test::Suite;

TEST(KovraKinds, KeysMapBackToKindsWhateverTheirCase) {
  struct Case {
    const char* key;
    int kind;
  };
  for (const Case& c : std::vector<Case>{{"MZDY", 15}, {"mzdy", 15}, {"DOS-MZDY", 0}, {"výběr", 7},
                                         {"ČNZP", 9}, {"KE-NKLIENT", 19}, {"MZDY ", -1}, {"", -1}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(KindOfKey(c.key), c.kind);
  }
  EXPECT_THROW((void)KindRow(20), std::out_of_range);
}

TEST(KovraDiscovery, FindsThePayrollOfEveryCompanyPositionWithItsFolderState) {
  Suite s;
  const std::string named = ParamRecord("Účetní firma s.r.o.", 12345678, 3, true, "Závod Brno");
  const std::string unnamed = ParamRecord("", 0, 1, false);
  const std::string short_file = named.substr(0, 2000);
  s.Company(1, 3, "OUT", &named);
  s.Company(2, 1, "IN", &unnamed);
  s.Company(3, 2, "IN", nullptr);        // folder, but no parameter file
  s.Company(4, 5, "IN", &short_file);    // a parameter file of another size

  TEOL_KovraDisk disks(2026);
  ASSERT_TRUE(disks.AddDisk(s.root, s.root));
  Type_KovraDisk_obj* disk = disks.FindDisk(s.root);
  ASSERT_EQ(disk->Count(), 1);
  Type_KovraRok_obj* year = disk->FindYear(2026);
  ASSERT_NE(year, nullptr);
  // The payroll program is installed for the year, so every position has it.
  EXPECT_EQ(year->Count(), 150);

  struct Case {
    int company;
    std::string text;
    std::uint8_t status;
  };
  const std::vector<Case> cases = {
      {1, "Účetní firma s.r.o.    Závod Brno    OUT 03/2026", kTaskIdentified},
      {2, "* \"Název organizace\" nevyplněn - asi nepoužívaný adresář    IN 01/2026", kTaskNoCompanyId},
      {3, "* Pravděpodobně nepoužívaný adresář", kTaskNoParamFile},
      {4, "* Nesprávná velikost souboru parametrů", kTaskWrongSize},
      {5, "* Zatím nepoužitý adresář", kTaskUnusedFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.company);
    EXPECT_EQ(year->TaskText("MZDY", c.company), c.text);
    ASSERT_NE(year->FindTask("mzdy", c.company), nullptr);
    EXPECT_EQ(year->FindTask("MZDY", c.company)->GetRecord().status, c.status);
  }
  const TKovraTaskRecord& r = year->FindTask("MZDY", 1)->GetRecord();
  EXPECT_EQ(r.company_id, 12345678);
  EXPECT_EQ(year->FindTask("MZDY", 1)->CompanyKey(), "12345678000");
  EXPECT_EQ(year->FindTask("MZDY", 1)->StartParams().GetMonth(), 3);
  EXPECT_EQ(year->TaskText("PERS", 1), "* Nepoužíváno nebo data nejsou k dispozici");
  EXPECT_EQ(year->FindTask("PERS", 1), nullptr);
}

// After a program ends the year is read again: the company it renamed and
// the one it created show, each with the user's rights; the year read before
// is replaced, not doubled.
TEST(KovraDiscovery, AReloadedYearShowsWhatAProgramChanged) {
  Suite s;
  const std::string first = ParamRecord("První s.r.o.", 11111111, 1, false);
  s.Company(1, 1, "IN", &first);
  TEOL_KovraDisk disks(2026);
  ASSERT_TRUE(disks.AddDisk(s.root, s.root));
  Type_KovraDisk_obj* disk = disks.FindDisk(s.root);
  ASSERT_NE(disk->FindYear(2026), nullptr);
  EXPECT_EQ(disk->FindYear(2026)->TaskText("MZDY", 1), "První s.r.o.    IN 01/2026");
  EXPECT_EQ(disk->FindYear(2026)->TaskText("MZDY", 2), "* Zatím nepoužitý adresář");

  const std::string renamed = ParamRecord("První a syn s.r.o.", 11111111, 2, false);
  const std::string second = ParamRecord("Druhá s.r.o.", 22222222, 1, false);
  s.Company(1, 2, "IN", &renamed);
  s.Company(2, 1, "IN", &second);
  Type_KovraRok_obj* year = disk->ReloadYear(2026, 2, nullptr, 2, nullptr);
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(disk->Count(), 1);
  EXPECT_EQ(disk->FindYear(2026), year);
  EXPECT_EQ(year->TaskText("MZDY", 1), "První a syn s.r.o.    IN 02/2026");
  EXPECT_EQ(year->TaskText("MZDY", 2), "Druhá s.r.o.    IN 01/2026");
  ASSERT_NE(year->FindTask("MZDY", 2), nullptr);
  EXPECT_NE(year->FindTask("MZDY", 2)->Rights(), 0);
}

TEST(KovraDiscovery, ASuiteWithoutItsProgramsOrFoldersIsNoDisk) {
  pel::samples::TempDir empty;
  TEOL_KovraDisk disks(2026);
  EXPECT_FALSE(disks.AddDisk(empty.path(), empty.path()));
  (void)empty.make_dir("KOVRA/2026/GLOBAL/EXE");  // a year, but no task installed
  EXPECT_FALSE(disks.AddDisk(empty.path(), empty.path()));
  EXPECT_EQ(disks.Count(), 0);
}

TEST(KovraTaskText, CutsLongNamesAndShowsThePeriodOnlyWhenAsked) {
  TKovraTaskRecord r;
  r.status = kTaskIdentified;
  r.name = std::string(50, 'N');
  r.plant = std::string(20, 'P');
  r.month = 12;
  r.year = 2026;
  r.state = 3;
  EXPECT_EQ(TaskDisplayText(r, false), std::string(40, 'N') + "...    " + std::string(20, 'P'));
  EXPECT_EQ(TaskDisplayText(r, true), std::string(40, 'N') + "...    " + std::string(20, 'P') + "    IPE 12/2026");
  r.read_kind = 18;  // the accounting has no state
  EXPECT_EQ(TaskDisplayText(r, true).substr(67), "    12/2026");
  r.month = 0;
  r.year = 0;
  EXPECT_EQ(TaskDisplayText(r, true), TaskDisplayText(r, false));
}

TEST(KovraStamp, WritesTheUserIntoTheCompanyParametersOnlyWhenTheFileIsSound) {
  Suite s;
  const std::string rec = ParamRecord("Firma", 1, 1, false);
  s.Company(1, 1, "IN", &rec);
  auto sp = pel::base::TParamSpust_obj::CreateForCompanyAndYear(s.root, s.root, 1, 2026);
  sp->FindCurrentPeriod(false);
  ASSERT_TRUE(StampUserIntoParams(15, *sp, {7, "Jana", "Nováková", "123"}));
  const std::string path = sp->GetPeriodDataDir(0) + "MZ_PARAM.DTA";
  std::string after = launcher_test::ReadFile(path);
  ASSERT_EQ(after.size(), 3000u);
  EXPECT_EQ(after[687], 7);
  EXPECT_EQ(after.substr(1013, 4), "Jana");
  EXPECT_EQ(after.substr(0, 100), rec.substr(0, 100));
  EXPECT_FALSE(StampUserIntoParams(2, *sp, {7, "", "", ""}));  // not a payroll kind
  // A file of the wrong size stays as it is.
  s.dir.write_file("KOVRA/DATA/001/2026/MZDY/01/IN/DTA/MZ_PARAM.DTA", rec.substr(0, 2999));
  EXPECT_FALSE(StampUserIntoParams(15, *sp, {9, "", "", ""}));
  EXPECT_EQ(launcher_test::ReadFile(path), rec.substr(0, 2999));
}

}  // namespace

namespace {

TEST(KovraDiscovery, TasksWithoutParametersOfTheirOwnTakeThePayrollsCompany) {
  Suite s;
  const std::string payroll = ParamRecord("Firma", 4242, 2, false);
  s.Company(1, 2, "IN", &payroll);
  // The gross wages (no parameter file: status 3) come before the health
  // insurers' task in the year's list; the later task must not inherit them.
  s.dir.write_file("KOVRA/2026/DAZUD/WIN/Grovix", "");
  s.dir.write_file("KOVRA/2026/CNZP/EXE/Ivoria.eXX", "");
  (void)s.dir.make_dir("KOVRA/DATA/001/2026/DAZUD/DTA");
  TEOL_KovraDisk disks(2026);
  ASSERT_TRUE(disks.AddDisk(s.root, s.root));
  Type_KovraRok_obj* year = disks.FindDisk(s.root)->FindYear(2026);
  Type_KovraInstUloha_obj* gross = year->FindTask("DAZUD", 1);
  Type_KovraInstUloha_obj* cnzp = year->FindTask("ČNZP", 1);
  ASSERT_NE(gross, nullptr);
  ASSERT_NE(cnzp, nullptr);
  EXPECT_EQ(gross->GetRecord().status, kTaskNoParamFile);
  EXPECT_EQ(cnzp->GetRecord().status, kTaskIdentified);
  EXPECT_EQ(cnzp->GetRecord().company_id, 4242);
  EXPECT_EQ(cnzp->TextWithPeriod(), "Firma    IN 02/2026");
  // The gross wages take the payroll's company for the rights.
  disks.FindDisk(s.root)->AssignRights(5, nullptr, 0);
  EXPECT_EQ(gross->GetRecord().company_id, 4242);
  EXPECT_EQ(gross->Rights(), -1);
  EXPECT_FALSE(gross->NoPre());
  // Once rights were written, a rights file lost afterwards shows no rights
  // either, as the programs then refuse to start.
  const std::string rights = s.root + "KOVRA/DATA/ZRQ.EXE";
  ASSERT_TRUE(pel::params::MarkRightsWritten(rights));
  pel::params::TExtObjectListWright lost;
  lost.SetFileName(rights);
  try {
    (void)lost.SetUserFilter(5);
  } catch (const std::exception&) {
    // no rights file: nothing loaded
  }
  pel::params::SetWrightUserFilter(-1);
  disks.FindDisk(s.root)->AssignRights(5, &lost, 0);
  EXPECT_EQ(gross->Rights(), 0);
}

}  // namespace

namespace {

TEST(KovraDiscovery, ListsEveryCompanyOnceFromItsLatestYear) {
  Suite s;
  s.dir.write_file("KOVRA/2025/MZDY/Win/Pelmora", "");
  const std::string alfa25 = ParamRecord("Alfa 2025", 111, 12, true);
  const std::string alfa26 = ParamRecord("Alfa", 111, 1, false);
  const std::string beta = ParamRecord("Beta", 222, 12, true);
  const std::string gamma = ParamRecord("Gama", 111, 1, false, "", 2);  // another division
  auto lay = [&s](int company, int year, int month, const std::string& rec) {
    std::string n = std::to_string(company);
    n = std::string(3 - n.size(), '0') + n;
    s.dir.write_file("KOVRA/DATA/" + n + "/" + std::to_string(year) + "/MZDY/" + (month < 10 ? "0" : "") +
                         std::to_string(month) + "/IN/DTA/MZ_PARAM.DTA",
                     rec);
  };
  lay(1, 2025, 12, alfa25);
  lay(1, 2026, 1, alfa26);
  lay(2, 2025, 12, beta);
  lay(3, 2026, 1, gamma);
  TEOL_KovraDisk disks(0);
  ASSERT_TRUE(disks.AddDisk(s.root, s.root));
  const Type_KovraDisk_obj& disk = *disks.FindDisk(s.root);
  ASSERT_EQ(disk.Count(), 2);
  std::vector<std::string> names;
  for (const Type_KovraInstUloha_obj* t : disk.BuildCompanyList()) names.push_back(t->GetRecord().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alfa", "Gama", "Beta"}));

  std::array<bool, kKindCount> flags{};
  disk.MarkCompanyKinds(disk.FindYear(2026)->FindTask("MZDY", 1)->GetRecord(), flags);
  for (int k = 0; k < kKindCount; ++k) EXPECT_EQ(flags[static_cast<std::size_t>(k)], k == 15) << k;
}

}  // namespace

namespace {

std::string kamenicky(const std::string& utf8) {
  return pel::core::FromUtf8(pel::core::CodeTable::Kamenicky, utf8);
}

// The numbers of a parameter record of the earlier years at the places
// this test counts for its form, apart from the reader's: the company ID,
// the year and the stamp of the payroll computed.
template <std::size_t Id, std::size_t YearAt, std::size_t Stamp>
struct EarlierNumbers {
  static constexpr platform::Field<platform::LeCodec<std::int32_t>, Id, 4> kCompanyId{"company id"};
  static constexpr platform::Field<platform::LeCodec<std::uint16_t>, YearAt, 2> kYear{"year"};
  static constexpr platform::Field<platform::LeCodec<std::uint32_t>, Stamp, 4> kStamp{"computed"};
  static void Put(std::string& rec, std::int32_t id, int year, std::uint32_t stamp) {
    platform::ByteView v = pel::samples::WritableView(rec);
    v.set(kCompanyId, id);
    v.set(kYear, static_cast<std::uint16_t>(year));
    v.set(kStamp, stamp);
  }
};
using Numbers1003 = EarlierNumbers<51, 658, 725>;
using Numbers2000 = EarlierNumbers<71, 627, 709>;

// The parameter records of the earlier years keep the company at other
// places (1003 bytes up to 2004) or at the later record's (2000 bytes up to
// 2013); the personnel program's record has its own form. Each record is
// laid out here byte by byte.
TEST(KovraParamRecords, EachRecordSizeGivesTheCompanyAndTakesTheStampAtItsPlaces) {
  struct Case {
    int kind;
    int year;
    std::size_t size;
    void (*put_numbers)(std::string&, std::int32_t, int, std::uint32_t);
    std::size_t plant, month, letter, division, variant, accountant, marker;
  };
  const std::vector<Case> cases = {
      {0, 2004, 1003, &Numbers1003::Put, 58, 660, 671, 696, 700, 703, 706},
      {1, 2004, 1003, &Numbers1003::Put, 58, 660, 671, 696, 700, 703, 706},
      {0, 2007, 2000, &Numbers2000::Put, 78, 629, 640, 680, 684, 687, 690},
      {1, 2010, 2000, &Numbers2000::Put, 78, 629, 640, 680, 684, 687, 690},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.year));
    pel::samples::TempDir dir;
    auto sp = pel::base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, c.year);
    const std::string folder = sp->GetModuleDataDir(c.kind);
    std::string rec(c.size, '\0');
    rec[0] = 5;
    rec.replace(1, 5, "Alfa ");
    c.put_numbers(rec, 4711, c.year, 20041130u);  // the payroll computed, which the gross wages ignore
    rec[c.plant] = 4;
    rec.replace(c.plant + 1, 4, "Brno");
    rec[c.month] = 11;
    rec[c.letter] = 1;
    rec[c.letter + 1] = 'C';
    rec[c.division] = 3;
    rec[c.variant] = 2;
    dir.write_file(folder.substr(dir.path().size()) + KindRow(c.kind).param_file, rec);

    const TKovraTaskRecord r = ReadTaskCompany(c.kind, *sp);
    EXPECT_EQ(r.status, kTaskIdentified);
    EXPECT_EQ(r.name, "Alfa");
    EXPECT_EQ(r.plant, "Brno");
    EXPECT_EQ(r.company_id, 4711);
    EXPECT_EQ(r.year, c.year);
    EXPECT_EQ(r.month, 11);
    EXPECT_EQ(r.letter, "C");
    EXPECT_EQ(r.division, 3);
    EXPECT_EQ(r.variant, 2);
    EXPECT_EQ(r.state, c.kind == 0 ? 2 : 1);

    ASSERT_TRUE(StampUserIntoParams(c.kind, *sp, {9, "Eva", "Malá", "777"}));
    std::string expected = rec;
    expected[c.accountant] = 9;
    if (c.kind == 1) expected[c.marker] = static_cast<char>(254);
    if (c.kind == 0 && c.year == 2007) {  // the clerk's names, padded with spaces
      expected.replace(1012, 21, std::string(1, '\x14') + "Eva" + std::string(17, ' '));
      expected.replace(1033, 29, std::string(1, '\x1c') + kamenicky("Malá") + std::string(24, ' '));
      expected.replace(610, 16, std::string(1, '\x0f') + "777" + std::string(12, ' '));
    }
    EXPECT_EQ(launcher_test::ReadFile(folder + KindRow(c.kind).param_file), expected);
  }
}

TEST(KovraParamRecords, ThePersonnelRecordGivesItsCompanyIdFromTheDigitsOfItsText) {
  struct Case {
    std::string id_text;
    char letter;
    std::int32_t id;
    std::string shown_letter;
  };
  const std::vector<Case> cases = {
      {"12345678", 'B', 12345678, "B"},
      {"0004711 ", ' ', 4711, "A"},
      {"42x7", '\0', 42, "A"},            // up to the first that is no digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id_text);
    pel::samples::TempDir dir;
    auto sp = pel::base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026);
    std::string rec(856, '\0');
    rec[0] = 4;
    rec.replace(1, 4, "Beta");
    rec[71] = 6;
    rec.replace(72, 6, kamenicky("Plzeň "));
    rec[309] = c.letter;
    rec[342] = static_cast<char>(c.id_text.size());
    rec.replace(343, c.id_text.size(), c.id_text);
    dir.write_file(sp->GetModuleDataDir(2).substr(dir.path().size()) + KindRow(2).param_file, rec);
    const TKovraTaskRecord r = ReadTaskCompany(2, *sp);
    EXPECT_EQ(r.name, "Beta");
    EXPECT_EQ(r.plant, "Plzeň");
    EXPECT_EQ(r.company_id, c.id);
    EXPECT_EQ(r.letter, c.shown_letter);
    EXPECT_EQ(r.status, kTaskIdentified);
  }
}

}  // namespace
