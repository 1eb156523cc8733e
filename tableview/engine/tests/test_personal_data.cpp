// The table view's personal-data load: each row linked to its own personnel
// record (from the whole file by ID, or read at the position its master
// record keeps), a position that holds another employee's record, a view
// without an employee list asked for an index list, and parameters that
// cannot be read.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::tableview {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kMasterRecord = 16381;

class PersonalDataLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    f_.WriteParam();
    // IDs 11 to 14 as master records 1 to 4.
    f_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                    {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"},
                    {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"},
                    {.id = 14, .oscis = 104, .name = "BENEŠ OTA"}});
    std::ofstream(sp().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::CompanyParams();
    TExtTableIndexFilter::SetPersonalDataChecked(false);
  }
  void TearDown() override {
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  static params::TParamSpust_obj& sp();

  // WP_KMEN.DTA: the label and one record per ID at positions 1, 2 ...
  void WritePersonnel(const std::vector<std::int32_t>& ids) {
    const std::string path = sp().GetPersonnelMasterPathByKind(0);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(fs::path(path).replace_extension(".LCK")).put('\0');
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
  // The personnel positions the master records 1, 2 ... keep.
  void SetPositions(const std::vector<std::int32_t>& positions) {
    const std::string path = f_.path("MZ_KMEN.DTA");
    std::vector<std::uint8_t> bytes = f_.ReadFile("MZ_KMEN.DTA");
    for (std::size_t n = 0; n < positions.size(); ++n)
      platform::le::put_i32(bytes.data() + kMasterRecord * (n + 1) + master::kmen::PPOS.offset, positions[n]);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  // The ID of the personnel record each row is linked to (0 an empty one,
  // -1 none).
  static std::vector<std::int32_t> LinkedIds(TExtTableIndexFilter& view) {
    std::vector<std::int32_t> out;
    for (int r = 0; r < view.RowCount(-1); ++r) {
      auto* p = dynamic_cast<master::Type_Pers_obj*>(view.EOLKmen->RecordAt(r)->PersonalRecord());
      out.push_back(p ? p->EmployeeId() : -1);
    }
    return out;
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  testsupport::PeriodFilesFixture f_{{.month = 5, .state = 2}};
};

params::TParamSpust_obj& PersonalDataLoad::sp() { return params::StartParams(); }

TEST_F(PersonalDataLoad, EachRowIsLinkedToItsOwnRecordByIdOrAtItsPosition) {
  WritePersonnel({13, 11, 12});
  SetPositions({2, 3, 1, -1});  // 14 has no record
  {
    TExtTableIndexFilter view;
    ASSERT_TRUE(view.LoadPersonalData(false, true, -1)) << dialogs().texts();
    EXPECT_EQ(LinkedIds(view), (std::vector<std::int32_t>{11, 12, 13, -1}));
    EXPECT_EQ(view.EOLPers->Count(), 3);
    // A second load links the rows to the new list only.
    ASSERT_TRUE(view.LoadPersonalData(false, true, -1));
    EXPECT_EQ(LinkedIds(view), (std::vector<std::int32_t>{11, 12, 13, -1}));
  }
  {
    TExtTableIndexFilter view;
    ASSERT_TRUE(view.LoadPersonalData(false, false, -1)) << dialogs().texts();
    // The employee without a position gets an empty record of his own.
    EXPECT_EQ(LinkedIds(view), (std::vector<std::int32_t>{11, 12, 13, 0}));
    EXPECT_EQ(view.EOLPers->Count(), 4);
  }
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();

  // A position holding another employee's record is no record of his.
  SetPositions({1, 3, 2, -1});
  TExtTableIndexFilter view;
  EXPECT_FALSE(view.LoadPersonalData(false, false, -1));
  EXPECT_TRUE(dialogs().saw("PPos: 1;  KmenID: 11;  PersID: 13")) << dialogs().texts();
  EXPECT_TRUE(dialogs().saw("Nepodařilo se otevřít nebo dočíst personální údaje ke kmenovým údajům"));
  EXPECT_EQ(LinkedIds(view), (std::vector<std::int32_t>{-1, -1, -1, -1}));
}

TEST_F(PersonalDataLoad, WithoutAListOnlyTheWholeListLoadsAndUnreadableParametersStopIt) {
  WritePersonnel({11, 12, 13, 14});
  TExtTableIndexFilter view;
  EXPECT_FALSE(view.LoadPersonalData(false, true, 3));
  EXPECT_EQ(dialogs().texts(), "Kmen není načten, ale \"AktIndexOL\" není základní");
  EXPECT_EQ(view.EOLKmen, nullptr);

  dialogs().clear();
  params::ResetCompanyParams();
  fs::remove(sp().GetParamFilePath());
  EXPECT_FALSE(view.LoadPersonalData(false, true, -1));
  EXPECT_EQ(dialogs().texts(),
            "Nelze přečíst soubor parametrů před doplněním personálních údajů\rnebo jiná nespecifikovaná chyba");
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
}

}  // namespace
}  // namespace pel::tableview
