// The places of work: the "none" entry and a file created for a new
// company, the ZÚJ look-ups through the municipality table, the list's
// look-ups and texts, and the save that numbers the places anew and cuts
// the file.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "platform/bytes/record.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/mvpzuj.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

std::string Place(std::int32_t number, const std::string& municipality, std::int32_t zuj, const std::string& address) {
  std::string r(kMvpZujFileRecordLength, '\0');
  auto* p = reinterpret_cast<std::uint8_t*>(r.data());
  platform::ByteView place{std::span<std::uint8_t>(p, r.size())};
  place.set(mvpzuj::MVPCI, number);
  const std::string m = core::FromUtf8(4, municipality), a = core::FromUtf8(4, address);
  p[4] = static_cast<std::uint8_t>(m.size());
  std::memcpy(p + 5, m.data(), m.size());
  place.set(mvpzuj::MVPZU, zuj);
  p[49] = static_cast<std::uint8_t>(a.size());
  std::memcpy(p + 50, a.data(), a.size());
  return r;
}

std::string ReadAllMvpZuj(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PlacesOfWork : ::testing::Test {
  PlacesOfWork() : host(std::make_unique<platform::RecordingDialogHost>()) {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  ~PlacesOfWork() override { records::FreeDfdFiles(); }
  std::string path() const { return dir.path() + "MZ_MVPZUJ.DTA"; }
  samples::TempDir dir;
  platform::ScopedDialogHost host;
};

TEST_F(PlacesOfWork, ANewCompanyGetsAnEmptyFileAndTheNoneEntry) {
  TExtObjectListMvpZuj list(dir.path());
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(std::filesystem::exists(path()));
  EXPECT_EQ(std::filesystem::file_size(path()), 0u);
  ASSERT_EQ(list.Count(), 1);
  const Type_MvpZuj_obj* none = list.GetItem(0);
  EXPECT_EQ(none->Number(), 0);
  EXPECT_EQ(none->MunicipalityName(), "--");
  EXPECT_EQ(none->Address(), "--");
  EXPECT_EQ(none->RecordNumber(), -1);
  EXPECT_EQ(list.GetMunicipalityName(0), "");
  EXPECT_EQ(list.GetFileStream(), nullptr);  // never kept open after loading

  TExtObjectListMvpZuj numbered(dir.path());
  ASSERT_EQ(numbered.Load([](core::TObject* o, int) { return HasPlaceOfWorkNumber(*static_cast<Type_MvpZuj_obj*>(o)); }),
            core::LoadResult::Loaded);
  EXPECT_EQ(numbered.Count(), 0);
}

// A file that cannot be opened ends the load with the message; the
// "none" entry is there all the same and nothing is created.
TEST_F(PlacesOfWork, AFileThatCannotBeReadIsReported) {
  std::filesystem::create_directories(path());
  TExtObjectListMvpZuj list(dir.path());
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_TRUE(static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).saw(
            "Došlo k neočekáváné chybě: NaplnData: Místo výkonu práce + ZUJ\rKontaktujte prosím naši firmu"));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetItem(0)->RecordNumber(), -1);
  EXPECT_EQ(list.GetFileStream(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(path()));
}

// The ZÚJ texts come from the municipality table; a code of "0", one that
// is not there, or none at all give empty texts and district 0.
TEST_F(PlacesOfWork, ZujTextsFromTheMunicipalityTable) {
  struct Case {
    const char* typed;
    const char* name;
    int district_code;
    const char* district;
    const char* description;
  };
  for (const Case& k : {Case{" 554979 ", "ABERTAMY", 3403, "KARLOVY VARY", "ABERTAMY ( ZUJ 554979 ) okres OKRES KARLOVY VARY"},
                        Case{"562424", "ŽUPANOVICE", 3303, "JINDŘICHŮV HRADEC",
                             "ŽUPANOVICE ( ZUJ 562424 ) okres OKRES JINDŘICHŮV HRADEC"},
                        Case{"0", "", 0, "", ""}, Case{"999999", "", 0, "", ""}}) {
    Type_MvpZuj_obj place;
    ASSERT_TRUE(place.SetItemByCode(kMvpZujCode, 0, k.typed)) << k.typed;
    EXPECT_EQ(place.ZujName(), k.name) << k.typed;
    EXPECT_EQ(place.ZujDistrictCode(), k.district_code) << k.typed;
    EXPECT_EQ(place.ZujDistrictName(), k.district) << k.typed;
    EXPECT_EQ(place.ZujDescription(), k.description) << k.typed;
    double value = 0;
    std::string text;
    ASSERT_TRUE(place.GetItem({}, kMvpZujDescription, value, text, 0));
    EXPECT_EQ(text, core::utf8_substr(k.description, 0, 50))
        << k.typed;
  }
  // The list screen writes its edits over the places it holds: a code
  // changed on the same place is looked up again.
  Type_MvpZuj_obj place;
  ASSERT_TRUE(place.SetItemByCode(kMvpZujCode, 0, "581291"));
  EXPECT_EQ(place.ZujName(), "ADAMOV");
  ASSERT_TRUE(place.SetItemByCode(kMvpZujCode, 0, "0"));
  EXPECT_EQ(place.ZujIndex(), -1);
}

TEST_F(PlacesOfWork, LookUpsAndTextsOfTheList) {
  dir.write_file("MZ_MVPZUJ.DTA", Place(7, "  Abertamy ", 554979, " Hlavní 1  ") + Place(9, "Adamov", 581291, "Nádražní 3"));
  TExtObjectListMvpZuj list(dir.path());
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOfNumber(9), 2);
  EXPECT_EQ(list.IndexOfNumber(8), -1);
  EXPECT_EQ(list.FindByNumber(8), nullptr);
  ASSERT_NE(list.FindByNumber(7), nullptr);
  EXPECT_EQ(list.FindByNumber(7)->RecordNumber(), 0);
  EXPECT_EQ(list.GetMunicipalityName(7), "Abertamy");
  std::string municipality = "x", zuj = "x", address = "x";
  list.GetPlaceTexts(7, municipality, zuj, address);
  EXPECT_EQ(municipality + "|" + zuj + "|" + address, "Abertamy|554979|Hlavní 1");
  list.GetPlaceTexts(8, municipality, zuj, address);
  EXPECT_EQ(municipality + zuj + address, "");
  list.BuildCodeList();
  const std::vector<std::string> codes = list.GetCodeList(-1);
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[1], "7...Abertamy - Hlavní 1 - ABERTAMY ( ZUJ 554979 ) okres OKRES KARLOVY VARY");
  const std::vector<std::string> summary = list.BuildSummaryList();
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[0], "0 [-- - ]");
  EXPECT_EQ(summary[2], "9 [Adamov - ADAMOV ( ZUJ 581291 ) okres OKRES BLANSKO]");
  EXPECT_EQ(list.GetItem(1)->ItemTextByCode(kMvpMunicipality, 0), "Abertamy");
}

// A save after deleting the middle place writes the others as records 0,
// 1 with trimmed texts and cuts the file; the "none" entry is never stored.
TEST_F(PlacesOfWork, SaveNumbersThePlacesAnewAndCutsTheFile) {
  dir.write_file("MZ_MVPZUJ.DTA", Place(1, "Abertamy", 554979, "A") + Place(2, "Adamov", 531367, "B") +
                                      Place(3, "Županovice", 562424, "C"));
  TExtObjectListMvpZuj list(dir.path());
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  list.Delete(2);
  list.GetItem(2)->SetAddress("  C  ");
  EXPECT_FALSE(list.SaveAll());  // not between BeginEdit and EndEdit
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  (void)list.EndEdit();
  EXPECT_EQ(list.GetItem(2)->RecordNumber(), 1);
  EXPECT_EQ(ReadAllMvpZuj(path()), Place(1, "Abertamy", 554979, "A") + Place(3, "Županovice", 562424, "C"));
}

}  // namespace
