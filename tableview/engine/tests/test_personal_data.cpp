// The table view's personal-data load: each row linked to its own personnel
// record (from the whole file by ID, or read at the position its master
// record keeps), a position that holds another employee's record, a view
// without an employee list asked for an index list, and parameters that
// cannot be read. For a logged-in user with the edit right the load first
// repairs the links of the view's own rows (of the current or the archive
// files), keeping the view's order; without the right, or while another
// program holds the period, it reads the data as they lie; an archive
// without its personnel file is refused with nothing made.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "master/kmen/KmenRecord.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/files/folder_lock.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/sample_users.h"

namespace pel::tableview {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kMasterRecord = 16381;

// The master record at byte `at` of a master file's image, through its fields.
master::FieldBytes MasterAt(std::vector<std::uint8_t>& bytes, std::size_t at) {
  return master::FieldBytes(std::span<std::uint8_t>(bytes).subspan(at, master::kmen::kSize));
}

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
    params::ResetLoggedInUser();
    session_.reset();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  static base::TParamSpust_obj& sp();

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
      r.set(master::persmem::ID_ZAMESTNANCE, id);
      r.set(master::persmem::POZICE, position++);
      ASSERT_TRUE(s->WriteRecord(r, false));
    }
  }
  // The personnel positions the master records 1, 2 ... keep.
  void SetPositions(const std::vector<std::int32_t>& positions) {
    const std::string path = f_.path("MZ_KMEN.DTA");
    std::vector<std::uint8_t> bytes = f_.ReadFile("MZ_KMEN.DTA");
    for (std::size_t n = 0; n < positions.size(); ++n)
      MasterAt(bytes, kMasterRecord * (n + 1)).set_i32(master::kmen::PPOS, positions[n]);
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

  // The start parameters' user logged in with the given rights of the
  // payroll (-1 all of them).
  void LogIn(std::int16_t rights) {
    params::ResetLoggedInUser();
    samples::WriteUsers(sp(), {{.id = sp().GetUserNumber(), .type = 2, .login = "kralova",
                                    .password_form = "cccccccc", .first = "Jana", .last = "Králová"}});
    samples::WriteRights(sp(), {{.user = sp().GetUserNumber(), .rights = rights}});
    if (!session_) session_ = samples::HoldUserSession(sp(), "kralova");
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
  }
  static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The link, work status and cancel mark of the master record at byte
  // `at` of a master file's image.
  static void PatchRecord(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t ppos, std::uint8_t status,
                          std::uint8_t cancelled) {
    master::FieldBytes m = MasterAt(bytes, at);
    m.set_i32(master::kmen::PPOS, ppos);
    m.set_u8(master::kmen::PRACSTAV, status);
    m.set_u8(master::kmen::EINDIKACEZRUSENEVETY, cancelled);
  }
  std::int32_t StoredPpos(const std::string& path, std::size_t at) {
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    return MasterAt(bytes, at).i32(master::kmen::PPOS);
  }
  // The user-defined data file with an empty record of each ID at its number.
  static void WriteUserData(const std::vector<std::pair<std::int32_t, std::int32_t>>& number_and_id) {
    payrolldata::TExtObjectListUzivData file;
    file.OpenForUpdate();
    for (const auto& [number, id] : number_and_id) {
      payrolldata::Type_UzivData_obj r;
      r.employee_id = id;
      r.record_number = number;
      ASSERT_TRUE(file.WriteRecord(r));
    }
  }
  // The employee IDs the repair's protocol names, in its order.
  std::vector<std::int32_t> RepairedIds() const {
    std::vector<std::int32_t> ids;
    for (const std::string& line : protocol_)
      if (line.rfind("KmenID: ", 0) == 0) ids.push_back(std::stoi(line.substr(8)));
    return ids;
  }

  struct ProtocolLines : core::IProtocolViewer {
    explicit ProtocolLines(std::vector<std::string>* lines) : lines_(lines) {}
    int ShowProtocol(const core::TExtInfotext& protocol, const core::TProtocolWindowSettings&) override {
      for (const auto& l : protocol.Lines()) lines_->push_back(l.Text);
      return 1;
    }
    std::vector<std::string>* lines_;
  };
  std::vector<std::string> protocol_;
  core::ScopedProtocolViewer viewer_{std::make_unique<ProtocolLines>(&protocol_)};
  std::unique_ptr<params::TUserSession> session_;
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  testsupport::PeriodFilesFixture f_{{.month = 5, .state = 2}};
};

base::TParamSpust_obj& PersonalDataLoad::sp() { return base::StartParams(); }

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

// The repair runs over the view's own rows only (here an index list of three
// of its four employees, over a list sorted by descending ID) and keeps the
// view's order; it writes the master file only for a user with the edit
// right, and waits while a computation or another repair holds the period.
TEST_F(PersonalDataLoad, AnEditorsLoadRepairsTheViewsOwnRowsInTheirOrderAndAHeldPeriodIsReadAsItLies) {
  WritePersonnel({14, 11});  // 14 at 1, 11 at 2
  WriteUserData({{1, 14}, {2, 11}, {3, 13}});
  std::ofstream(f_.path("MZ_KMEN2.DTA"), std::ios::binary) << std::string(16013, '\0');
  for (const char* lock : {"MZ_KMEN.LCK", "MZ_KMEN2.LCK"}) std::ofstream(f_.path(lock)).flush();
  const std::string master_path = f_.path("MZ_KMEN.DTA");
  {
    std::vector<std::uint8_t> bytes = ReadBytes(master_path);
    PatchRecord(bytes, kMasterRecord * 1, 1, 1, 0);   // 11 points at 14's record
    PatchRecord(bytes, kMasterRecord * 2, 5, 25, 1);  // 12: a link to drop, but no row of the view
    PatchRecord(bytes, kMasterRecord * 3, -1, 1, 0);  // 13: active, no record
    PatchRecord(bytes, kMasterRecord * 4, 1, 1, 0);   // 14: right
    WriteBytes(master_path, bytes);
  }
  const std::vector<std::uint8_t> master_before = ReadBytes(master_path);
  const std::string personnel_path = sp().GetPersonnelMasterPathByKind(0);
  const std::vector<std::uint8_t> personnel_before = ReadBytes(personnel_path);

  TExtTableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  ASSERT_EQ(view.EOLKmen->Load({}), core::LoadResult::Loaded);
  view.EOLKmen->SortWithCompare(
      [](core::TObject* a, core::TObject* b) {
        const std::int32_t x = static_cast<master::Type_Kmen_obj*>(a)->EmployeeId();
        const std::int32_t y = static_cast<master::Type_Kmen_obj*>(b)->EmployeeId();
        return x > y ? -1 : (x < y ? 1 : 0);
      },
      -1, false);
  const int rows = view.EOLKmen->CreateEmptyIndexList();
  for (std::int32_t id : {13, 11, 14}) view.EOLKmen->AddToIndexList(view.EOLKmen->FindById(id), rows);
  std::vector<master::Type_Kmen_obj*> order;
  for (int i = 0; i < view.EOLKmen->Count(); ++i) order.push_back(view.EOLKmen->RecordAt(i));
  const auto row_ids = [&] {
    std::vector<std::int32_t> ids;
    for (int r = 0; r < view.RowCount(rows); ++r) ids.push_back(view.EOLKmen->RecordAt(r, rows)->EmployeeId());
    return ids;
  };
  const auto linked_ids = [&] {
    std::vector<std::int32_t> ids;
    for (int r = 0; r < view.RowCount(rows); ++r) {
      auto* p = dynamic_cast<master::Type_Pers_obj*>(view.EOLKmen->RecordAt(r, rows)->PersonalRecord());
      ids.push_back(p ? p->EmployeeId() : -1);
    }
    return ids;
  };
  const auto files_unchanged = [&] {
    return ReadBytes(master_path) == master_before && ReadBytes(personnel_path) == personnel_before;
  };

  // Without the edit right nothing is repaired; the rows find their
  // records by ID.
  LogIn(static_cast<std::int16_t>(-1 & ~16));
  ASSERT_TRUE(view.LoadPersonalData(false, true, rows)) << dialogs().texts();
  EXPECT_TRUE(files_unchanged());
  EXPECT_EQ(linked_ids(), (std::vector<std::int32_t>{-1, 11, 14}));

  // An editor while a computation holds the period: read as it lies, with
  // no message, and the repair is left for a later load.
  LogIn(-1);
  {
    platform::FolderLock computation;
    ASSERT_TRUE(computation.try_lock(fs::path(master_path).parent_path().string()));
    ASSERT_TRUE(view.LoadPersonalData(false, true, rows)) << dialogs().texts();
    EXPECT_TRUE(files_unchanged());
    EXPECT_EQ(linked_ids(), (std::vector<std::int32_t>{-1, 11, 14}));
  }
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
  EXPECT_TRUE(protocol_.empty());

  // The next load repairs the view's rows, and each row reads its own
  // record at the position its master record now keeps.
  ASSERT_TRUE(view.LoadPersonalData(false, false, rows)) << dialogs().texts();
  EXPECT_EQ(StoredPpos(master_path, kMasterRecord * 1), 2);
  EXPECT_EQ(StoredPpos(master_path, kMasterRecord * 2), 5) << "not a row of the view";
  EXPECT_EQ(StoredPpos(master_path, kMasterRecord * 3), 3) << "a new record behind the two there were";
  EXPECT_EQ(StoredPpos(master_path, kMasterRecord * 4), 1);
  EXPECT_EQ(ReadBytes(personnel_path).size(), 4u * master::kPersFileSize);
  EXPECT_EQ(linked_ids(), (std::vector<std::int32_t>{13, 11, 14}));
  EXPECT_EQ(RepairedIds(), (std::vector<std::int32_t>{11, 13})) << "in the order of the master file";
  EXPECT_EQ(row_ids(), (std::vector<std::int32_t>{13, 11, 14}));
  for (int i = 0; i < view.EOLKmen->Count(); ++i)
    EXPECT_EQ(view.EOLKmen->RecordAt(i), order[static_cast<std::size_t>(i)]) << "the view's list keeps its order, " << i;

}

// A view over the archive master list repairs the archive's files, whose
// personnel records begin at position 0, and leaves the current ones alone.
TEST_F(PersonalDataLoad, AnEditorsArchiveViewRepairsTheArchiveFilesAndNotTheCurrentOnes) {
  WritePersonnel({11, 12, 13, 14});
  const std::string archive_master = sp().GetMasterArchiveFilePath(0);
  const std::string archive_personnel = sp().GetPersonnelMasterPathByKind(4);
  {
    // The employees 11 to 14 archived at positions 0 to 3 (no label).
    const std::vector<std::uint8_t> current = ReadBytes(f_.path("MZ_KMEN.DTA"));
    std::vector<std::uint8_t> archived(current.begin() + kMasterRecord, current.begin() + kMasterRecord * 5);
    const std::int32_t links[] = {1, 7, -1, 1};  // 11 at 14's record, 12 nowhere, 13 none, 14 right
    for (std::size_t n = 0; n < 4; ++n) {
      MasterAt(archived, kMasterRecord * n).set_u16(master::kmen::FPOS, static_cast<std::uint16_t>(n));
      PatchRecord(archived, kMasterRecord * n, links[n], n == 1 ? 25 : 1, n == 1 ? 1 : 0);
    }
    WriteBytes(archive_master, archived);
    WriteBytes(master::TKmenStream::CompanionPathOf(archive_master), std::vector<std::uint8_t>(16013, 0));
    std::ofstream(fs::path(archive_master).replace_extension(".LCK")).put('\0');
  }
  const std::vector<std::uint8_t> current_master = ReadBytes(f_.path("MZ_KMEN.DTA"));
  const std::vector<std::uint8_t> current_personnel = ReadBytes(sp().GetPersonnelMasterPathByKind(0));
  const std::vector<std::uint8_t> archive_before = ReadBytes(archive_master);
  const auto archive_view = [] {
    auto view = std::make_unique<TExtTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    view->EOLKmen->SourceKind = 4;
    EXPECT_EQ(view->EOLKmen->Load({}), core::LoadResult::Loaded);
    EXPECT_EQ(view->PersonalDataKind(), 4);
    return view;
  };
  LogIn(-1);

  // An archive without its personnel file has no personal data to show:
  // the load says so, makes no file and changes no link.
  EXPECT_FALSE(archive_view()->LoadPersonalData(false, true, -1));
  EXPECT_FALSE(dialogs().entries().empty());
  EXPECT_FALSE(fs::exists(archive_personnel));
  EXPECT_EQ(ReadBytes(archive_master), archive_before);
  EXPECT_TRUE(protocol_.empty());
  dialogs().clear();

  {
    fs::create_directories(fs::path(archive_personnel).parent_path());
    std::ofstream(fs::path(archive_personnel).replace_extension(".LCK")).put('\0');
    auto s = master::TPersStream::Create(archive_personnel, 0);
    std::int32_t position = 0;
    for (std::int32_t id : {99, 14, 11}) {  // 99 no longer in the archive
      master::TPersMemRecord r;
      r.set(master::persmem::ID_ZAMESTNANCE, id);
      r.set(master::persmem::POZICE, position++);
      ASSERT_TRUE(s->WriteRecord(r, false));
    }
  }
  const std::unique_ptr<TExtTableIndexFilter> view = archive_view();
  ASSERT_TRUE(view->LoadPersonalData(false, false, -1)) << dialogs().texts();

  for (const auto& [n, ppos] : std::vector<std::pair<std::size_t, std::int32_t>>{{0, 2}, {1, -1}, {2, 3}, {3, 1}})
    EXPECT_EQ(StoredPpos(archive_master, kMasterRecord * n), ppos) << "archived employee " << 11 + n;
  EXPECT_EQ(ReadBytes(archive_personnel).size(), 4u * master::kPersFileSize);
  EXPECT_EQ(RepairedIds(), (std::vector<std::int32_t>{11, 12, 13}));
  // Each archived employee reads his own record; the cancelled one without
  // a link gets an empty one.
  EXPECT_EQ(LinkedIds(*view), (std::vector<std::int32_t>{11, 0, 13, 14}));
  EXPECT_EQ(ReadBytes(f_.path("MZ_KMEN.DTA")), current_master);
  EXPECT_EQ(ReadBytes(sp().GetPersonnelMasterPathByKind(0)), current_personnel);
}

}  // namespace
}  // namespace pel::tableview
