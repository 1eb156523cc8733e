// The repair of the master records' links to the personal-data records: a
// link to another employee's record, a cancelled former employee, an
// employee without a record, and a company whose links all agree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/TKmenStream.h"
#include "master/pers/TPersStream.h"
#include "params/company/TParam.h"
#include "payrolldata/startcheck/MasterPersonalRepair.h"
#include "startcheck_test_support.h"

namespace pel::payrolldata {
namespace {

using namespace startcheck_test;
namespace km = master::kmen;
constexpr std::size_t kRec = 16381;

struct Viewer : core::IProtocolViewer {
  explicit Viewer(std::vector<std::string>* lines, std::string* caption) : lines_(lines), caption_(caption) {}
  int ShowProtocol(const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings) override {
    for (const auto& l : protocol.Lines()) lines_->push_back(l.Text);
    *caption_ = settings.caption;
    return 1;
  }
  std::vector<std::string>* lines_;
  std::string* caption_;
};

struct MasterPersRepair : PeriodCase {
  // IDs 11 to 14 at positions 1 to 4; the company parameters the personnel
  // file's label is written from.
  MasterPersRepair() {
    WriteEmployees(4);
    (void)params::SetCompanyParams(params::TParam::Create(start().GetParamFilePath()));
  }
  ~MasterPersRepair() override { params::ResetCompanyParams(); }

  void PatchMaster(int n, std::int32_t ppos, std::uint8_t status, std::uint8_t cancelled) {
    auto bytes = ReadAll(f.path("MZ_KMEN.DTA"));
    std::uint8_t* r = bytes.data() + kRec * static_cast<std::size_t>(n);
    platform::le::put_i32(r + km::PPOS.offset, ppos);
    r[km::PRACSTAV.offset] = status;
    r[km::EINDIKACEZRUSENEVETY.offset] = cancelled;
    WriteAll(f.path("MZ_KMEN.DTA"), bytes);
  }
  std::int32_t StoredPpos(int n) {
    return platform::le::get_i32(ReadAll(f.path("MZ_KMEN.DTA")).data() + kRec * static_cast<std::size_t>(n) +
                                 km::PPOS.offset);
  }
  // WP_KMEN.DTA: the label and one record per ID at positions 1, 2 ...
  void WritePersonnel(const std::vector<std::int32_t>& ids) {
    const std::string path = start().GetPersonnelMasterPathByKind(0);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
    auto s = master::TPersStream::Create(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    std::int32_t position = 1;
    for (std::int32_t id : ids) {
      master::TPersMemRecord r;
      r.SetI32(0, id);
      r.SetI32(master::kPersPositionOffset, position++);
      ASSERT_TRUE(s->WriteRecord(r, false));
    }
  }

  std::vector<std::string> lines;
  std::string caption;
  core::ScopedProtocolViewer viewer{std::make_unique<Viewer>(&lines, &caption)};
};

TEST_F(MasterPersRepair, WrongMissingAndObsoleteLinksAreRepairedAndListed) {
  WritePersonnel({14, 11});   // 14 at 1, 11 at 2
  PatchMaster(1, 1, 1, 0);    // 11 points at 14's record
  PatchMaster(2, 5, 25, 1);   // 12: left and cancelled, no record
  PatchMaster(3, -1, 1, 0);   // 13: active, no link, no record
  PatchMaster(4, 1, 1, 0);    // 14: right
  ASSERT_TRUE(RepairMasterPersonalLinks()) << host->texts();

  EXPECT_EQ(StoredPpos(1), 2);
  EXPECT_EQ(StoredPpos(2), -1);
  EXPECT_EQ(StoredPpos(3), 3) << "a new record behind the two there were";
  EXPECT_EQ(StoredPpos(4), 1);
  EXPECT_EQ(ReadAll(start().GetPersonnelMasterPathByKind(0)).size(), 4u * 3000u);

  EXPECT_TRUE(host->saw("V průběhu kontrol jsme zjistili nekonzistence dat, které jsme opravili.")) << host->texts();
  EXPECT_EQ(caption, "Protokol kontrola Mzdy <=> PERS");
  const std::vector<std::string> expected = {
      "Samoopravný proces nekonzistence dat Mzdy <=> Pers",
      "==========",
      "V kmenových údajích je odkaz na personální data jiného zaměstnance",
      "Podařilo se nám najít správný - opravíme jej tedy",
      "KmenID: 11 " + lines.at(4).substr(std::string("KmenID: 11 ").size()),
      "----------",
      "V kmenových údajích je chybný odkaz na personální data, přitom daný",
      "zaměstnanec již PERS-data nemá (PracStav=0 + Zrušen). Odkaz jsme zrušili.",
      lines.at(8),
      "----------",
      "V kmenových údajích není nastaven odkaz na personální data,",
      "přitom zaměstnanec ještě není ZRUŠEN. Založíme nový záznam.",
      lines.at(12),
      "----------",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines.at(8).rfind("KmenID: 12 ", 0), 0u);
  EXPECT_EQ(lines.at(12).rfind("KmenID: 13 ", 0), 0u);
}

TEST_F(MasterPersRepair, AnAgreeingCompanyShowsNothingAndWritesNothing) {
  WritePersonnel({11, 12, 13, 14});
  for (int n = 1; n <= 4; ++n) PatchMaster(n, n, 1, 0);
  const auto master_before = ReadAll(f.path("MZ_KMEN.DTA"));
  const auto pers_before = ReadAll(start().GetPersonnelMasterPathByKind(0));
  ASSERT_TRUE(RepairMasterPersonalLinks()) << host->texts();
  EXPECT_TRUE(host->entries().empty()) << host->texts();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), master_before);
  EXPECT_EQ(ReadAll(start().GetPersonnelMasterPathByKind(0)), pers_before);
}

// A record another user holds is not touched: the repair says so and goes
// on with the others, and leaves no lock of its own behind.
TEST_F(MasterPersRepair, ABusyRecordIsLeftAsItIsAndTheOthersAreRepaired) {
  WritePersonnel({14, 11});
  PatchMaster(1, 1, 1, 0);    // 11 points at 14's record
  PatchMaster(2, 5, 25, 1);   // 12: left and cancelled, its link to drop
  PatchMaster(3, -1, 1, 0);   // 13: no record yet
  PatchMaster(4, 1, 1, 0);
  const auto before = ReadAll(f.path("MZ_KMEN.DTA"));
  const std::vector<std::uint8_t> busy_before(before.begin() + kRec * 2, before.begin() + kRec * 3);
  {
    auto other_user = master::TKmenStream::CreateWithSecondFile(f.path("MZ_KMEN.DTA"));
    ASSERT_TRUE(other_user->LockRecord(2));
    ASSERT_TRUE(RepairMasterPersonalLinks()) << host->texts();
  }
  const auto after = ReadAll(f.path("MZ_KMEN.DTA"));
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + kRec * 2, after.begin() + kRec * 3), busy_before);
  EXPECT_EQ(StoredPpos(1), 2);
  EXPECT_EQ(StoredPpos(3), 3);
  EXPECT_EQ(StoredPpos(4), 1);
  const std::vector<std::string> busy = {
      "!! Nepodařilo se zamknout záznam Kmenových dat, asi s nimi pracuje jiný uživatel. Opravu dat zaměstnance "
      "nelze provést",
      "----------"};
  ASSERT_EQ(lines.size(), 2u + 4u + 2u + 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 8), busy);
  auto probe = master::TKmenStream::CreateWithSecondFile(f.path("MZ_KMEN.DTA"));
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(probe->LockRecord(n)) << n;
}

TEST_F(MasterPersRepair, AMissingPersonnelFileEndsTheRepairWithItsMessage) {
  const auto master_before = ReadAll(f.path("MZ_KMEN.DTA"));
  EXPECT_FALSE(RepairMasterPersonalLinks());
  EXPECT_TRUE(host->saw("Nepodařilo se načíst všechna data pers, nelze zkontrolovat KMEN<=>PERS")) << host->texts();
  EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), master_before);
}

}  // namespace
}  // namespace pel::payrolldata
