// The period's foreigner notices kept in step with the employees of a table
// view: existing records linked and kept, missing ones
// appended to the file at its end, records of nobody dropped from the list
// only, and a file that is not whole records refused and left alone.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/nastvystciz.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::tableview {
namespace {

namespace fs = std::filesystem;
namespace kmen = master::kmen;
using Fields = std::function<void(master::KmenImage&)>;
namespace nastvystciz = payrolldata::nastvystciz;

// Length of one record as the file stores it. It exceeds nastvystciz::kSize, the length of the
// notice itself, so offsets and sizes of file images count in kNotice.
constexpr std::size_t kNotice = payrolldata::kNastVystCizFileRecordLength;

// Fixture for the notice sync: a test writes a notice file into the period's folder, builds a view
// over employees made in memory, runs SyncForeignerNotices and compares the file's bytes and the
// view's lists with what it expects.
class StatementFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    f_.WriteParam();
    std::ofstream(base::StartParams().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    // The parameter file and its lock file are written before the parameters are first asked for.
    // The value set here is the 5 the first test expects as the labour office branch of an
    // appended notice.
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P921", "5"));
  }
  void TearDown() override {
    // The parameters are reached through a free function and not held by the fixture, so they are
    // dropped here to keep one test's P921 out of the next.
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }

  // An employee on an agreement working since 3.2.2026 and registered then, with
  // personal number 100 + id; `change` alters the master record.
  static std::unique_ptr<master::Type_Kmen_obj> Employee(std::int32_t id, const Fields& change = {}) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    // Edits go into a copy of the record's image; the employee changes only when SetRecord puts
    // the image back.
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(kmen::ID_ZAM, id);
    f.set_i32(kmen::OSCIS, 100 + id);
    f.set_u8(kmen::PRACPOMER, 2);
    f.set_u8(kmen::PRACSTAV, 3);
    f.set_text(kmen::PRIJMENI, "Nováková");
    f.set_text(kmen::KRESTNI, "Jana");
    // The birth number is stored in two parts, which the notice is expected to join as 8561091234.
    // Its month digits 61 are November plus the 50 that Czech birth numbers add for women.
    f.set_text(kmen::RODNECIS1, "856109");
    f.set_text(kmen::RODNECIS2, "1234");
    f.set_u8(kmen::POHLAVI, 1);
    f.set_u8(kmen::POJISTOVNA, 111);
    f.set_text(kmen::STOBCANSTVI, "CZ");
    f.set_u8(kmen::VSTUPD, 3);
    f.set_u8(kmen::VSTUPM, 2);
    f.set_u16(kmen::VSTUPR, 2026);
    f.set_date(kmen::DATUMPRIHLSP, core::PackDate(3, 2, 2026));
    f.set_text(kmen::DRUHCINNOSTIPROCSSZS2, "ZA");
    // Runs after the defaults, so a test can override any of them. The check is needed because
    // calling an empty std::function throws.
    if (change) change(image);
    k->SetRecord(image, false);
    return k;
  }
  // The view's list takes over the employees in the order given, so RecordAt(1) is the second one
  // passed.
  std::unique_ptr<TExtTableIndexFilter> View(std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees) {
    auto view = std::make_unique<TExtTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    for (auto& e : employees) view->EOLKmen->Add(std::move(e));
    return view;
  }
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> Employees(std::initializer_list<std::int32_t> ids) {
    std::vector<std::unique_ptr<master::Type_Kmen_obj>> out;
    for (std::int32_t id : ids) out.push_back(Employee(id));
    return out;
  }

  // Image of a notice file with one record per ID, in the order given, all of the same type and
  // kind. No IDs give an empty image.
  static std::string NoticeFile(const std::vector<std::int32_t>& ids, int type, int kind) {
    std::string bytes;
    for (std::int32_t id : ids) {
      platform::ByteRecord<nastvystciz::kSize> r;
      r.set(nastvystciz::ID_ZAM, id);
      r.set(nastvystciz::NOTICETYPE, static_cast<std::uint8_t>(type));
      r.set(nastvystciz::FILEKIND, static_cast<std::uint8_t>(kind));
      bytes.append(reinterpret_cast<const char*>(r.Bytes().data()), r.Bytes().size());
      bytes.append(kNotice - nastvystciz::kSize, '\0');  // the file's record is longer than the notice
    }
    return bytes;
  }
  // A file that cannot be opened reads as an empty string, so the size checks in the tests catch a
  // missing file too.
  std::string Read(const std::string& name) const {
    std::ifstream in(f_.path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(f_.path(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& e : dialogs().entries()) out.push_back(e.message.text);
    return out;
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  // The cast holds only while host_ keeps the recording host installed.
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  // Month 3 is what puts a start on 2.3.2026 inside the period and one on 2.1.2026 before it; the
  // EU card cases rest on this.
  testsupport::PeriodFilesFixture f_{{.month = 3, .state = 1}};
};

TEST_F(StatementFiles, ForeignerNoticesAreLinkedOrAppendedWithTheirDataOfTheMasterRecord) {
  // 11 has a notice, 12 has none, and 50 is no employee of the view.
  const std::string before = NoticeFile({11, 50}, 3, 3);
  Write("MZ_neNC.DTA", before);
  auto view = View(Employees({11, 12}));
  // Employee 12 gets place code 4, the number of the place added below, which is how his notice
  // comes to name Brno-střed.
  view->EOLKmen->RecordAt(1)->m().set_i32(kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA, 4);
  view->EOLMvpZuj = std::make_unique<payrolldata::TExtObjectListMvpZuj>();
  auto place = std::make_unique<payrolldata::Type_MvpZuj_obj>();
  place->Fields().set(payrolldata::mvpzuj::MVPCI, 4);
  place->SetMunicipalityName("Brno-střed");
  view->EOLMvpZuj->Add(std::move(place));

  ASSERT_EQ(view->SyncForeignerNotices({}, 3, false, 3), 0);
  EXPECT_TRUE(dialogs().entries().empty());
  const std::string after = Read("MZ_neNC.DTA");
  // The file now holds 11, 50 and the new 12, so the appended record starts at 2 * kNotice.
  ASSERT_EQ(after.size(), 3 * kNotice);
  EXPECT_EQ(after.substr(0, before.size()), before);
  payrolldata::Type_NastVystCiz_obj n;
  std::memcpy(n.Record().data(), after.data() + 2 * kNotice, payrolldata::kNastVystCizNoticeLength);
  EXPECT_EQ(n.EmployeeId(), 12);
  EXPECT_EQ(n.NoticeType(), 3);
  EXPECT_EQ(n.FileKind(), 3);
  EXPECT_EQ(n.LabourOfficeBranch(), 5);
  EXPECT_EQ(n.EntryDate(), core::PackDate(3, 2, 2026));
  EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(n.Record())).get(payrolldata::nastvystciz::CREATIONDATE),
            core::TodayDate());
  EXPECT_EQ(n.PlaceOfWork(), "Brno-střed");
  EXPECT_EQ(n.WayOfEnding(), 3);
  EXPECT_EQ(n.BirthNumber(), "8561091234");
  const std::string id = n.RequestId();
  // 36 characters are a GUID's 32 digits and 4 hyphens; enclosing braces would make it 38.
  ASSERT_EQ(id.size(), 36u) << id;
  EXPECT_EQ(id.find_first_of("{}"), std::string::npos);
  EXPECT_EQ(std::string(after.data() + 2 * kNotice + 627, kNotice - 627), std::string(kNotice - 627, '\0'));
  const payrolldata::TExtObjectListNastVystCiz& list = *view->EOLNastVystCiz;
  ASSERT_EQ(list.Count(), 2) << "50's notice left the list";
  EXPECT_EQ(list.GetItem(0)->GetLinkedRecord()->EmployeeId(), 11);
  EXPECT_EQ(list.GetItem(1)->GetLinkedRecord()->EmployeeId(), 12);

  // A second sync adds nothing.
  auto again = View(Employees({11, 12}));
  // Here 12 has no place code and the view was given no list of places, so equal bytes also show
  // that an existing notice is not filled again from the master record.
  ASSERT_EQ(again->SyncForeignerNotices({}, 3, false, 3), 0);
  EXPECT_EQ(Read("MZ_neNC.DTA"), after);

  // A broken notice file is refused and kept.
  Write("MZ_neNC.DTA", after + "xyz");
  auto broken = View(Employees({11, 12, 13}));
  // Three extra bytes leave a length that is no multiple of kNotice. Employee 13 has no notice, so
  // the unchanged file shows that the refusal comes before any appending.
  EXPECT_EQ(broken->SyncForeignerNotices({}, 3, false, 3), 4);
  EXPECT_EQ(Read("MZ_neNC.DTA"), after + "xyz");
  EXPECT_EQ(broken->EOLNastVystCiz->Count(), 0);
  // The dialogs were not cleared since the test began, so a single text also proves the second
  // sync silent.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("Soubor MZ_neNC.DTA není regulérní soubor", 0), 0u);
}

TEST_F(StatementFiles, EuCardsKeepTheRestrictedEmployeesAndLinkOnlyForStartOrEnd) {
  // The start date given here replaces the default of 3.2.2026, because the change runs last.
  const auto foreigner = [](std::int32_t id, core::TYPDATUM start) {
    return Employee(id, [start](master::KmenImage& i) {
      i.rec.f().set_u8(kmen::CIZINEC, 1);
      i.rec.f().set_u8(kmen::VSTUPD, start.DEN);
      i.rec.f().set_u8(kmen::VSTUPM, start.MES);
      i.rec.f().set_u16(kmen::VSTUPR, start.ROK);
    });
  };
  // The file starts with one card of type 1, for 21. With restriction 1 that card is linked, so 22
  // is either removed from the rows or, unrestricted, given a new card. With restriction 3 it is
  // not linked, and both get cards of type 3. new_type is checked only where something was
  // appended.
  struct Case {
    const char* what;
    bool restrict;
    int restriction;
    std::vector<std::int32_t> rows_after;
    std::size_t appended;
    int new_type;
  } cases[] = {
      // 21 starts in the period and has his card; 22 started earlier.
      {"start cards", true, 1, {21}, 0, 0},
      {"without restricting every row stays", false, 1, {21, 22}, 1, 1},
      // Another restriction links nothing: everyone gets a new card.
      {"another restriction", false, 3, {21, 22}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = NoticeFile({21}, 1, 5);
    // Written anew for each case, so cards appended by the previous one do not count.
    Write("MZ_neNVEU.DTA", before);
    std::vector<std::unique_ptr<master::Type_Kmen_obj>> rows;
    rows.push_back(foreigner(21, core::PackDate(2, 3, 2026)));
    rows.push_back(foreigner(22, core::PackDate(2, 1, 2026)));
    auto view = View(std::move(rows));
    ASSERT_EQ(view->SyncForeignerNotices({}, 5, c.restrict, c.restriction), 0);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < view->EOLKmen->Count(); ++i) ids.push_back(view->EOLKmen->RecordAt(i)->EmployeeId());
    EXPECT_EQ(ids, c.rows_after);
    const std::string after = Read("MZ_neNVEU.DTA");
    ASSERT_EQ(after.size(), before.size() + c.appended * kNotice);
    EXPECT_EQ(after.substr(0, before.size()), before);
    if (c.appended > 0) {
      // Points at the first appended record; where two are appended, the second is checked only
      // through the file's size.
      const auto* r = reinterpret_cast<const std::uint8_t*>(after.data() + before.size());
      EXPECT_EQ(r[4], c.new_type);
      EXPECT_EQ(r[524], 5);
      EXPECT_EQ(r[23], 1) << "an EU citizen";
    }
    // One card per remaining row: in the last case the file holds three cards but the list two, as
    // the old card of 21 is left out.
    EXPECT_EQ(view->EOLNastVystCiz->Count(), static_cast<int>(c.rows_after.size()));
  }
}

}  // namespace
}  // namespace pel::tableview
