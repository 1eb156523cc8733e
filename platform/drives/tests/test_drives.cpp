#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/drives/drives.h"

namespace fs = std::filesystem;

namespace {

class TempTree {
 public:
  TempTree() {
    std::string pattern = (fs::temp_directory_path() / "pel-drives-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp");
    root = std::string(buf.data()) + "/";
  }
  ~TempTree() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void file(const std::string& rel, const std::string& content = "") const {
    fs::create_directories(fs::path(root + rel).parent_path());
    std::ofstream(root + rel) << content;
  }
  std::string root;
};

platform::DriveMap SampleMap() {
  platform::DriveMap m;
  EXPECT_TRUE(m.parse("# drives of the suite\nC=/srv/kovra\nd:=/mnt/data/\n\\\\SERVER\\Share=/mnt/share\n"));
  return m;
}

TEST(DriveMapping, WindowsPathsBecomeNativeThroughTheSettings) {
  platform::ScopedDriveMap scope(SampleMap());
  struct Case {
    const char* in;
    const char* out;  // nullptr: not mappable
  };
  const Case cases[] = {
      {"C:\\KOVRA\\DATA\\001\\", "/srv/kovra/KOVRA/DATA/001/"},
      {"c:\\KOVRA\\2026\\GLOBAL\\WIN\\ZUQ.LCK", "/srv/kovra/KOVRA/2026/GLOBAL/WIN/ZUQ.LCK"},
      {"C:\\", "/srv/kovra/"},
      {"C:", "/srv/kovra/"},
      {"D:\\DATA\\", "/mnt/data/DATA/"},
      {"\\\\server\\SHARE\\KOVRA\\", "/mnt/share/KOVRA/"},
      {"\\\\server\\share", "/mnt/share/"},
      {"/already/native/", "/already/native/"},
      {"KOVRA\\DATA\\", "KOVRA/DATA/"},
      {"E:\\KOVRA\\", nullptr},                 // a drive nobody mapped
      {"\\\\other\\share\\x", nullptr},        // an unknown share
      {"\\KOVRA\\", nullptr},                   // current drive, but no default root
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const auto got = platform::try_to_native_path(c.in);
    if (c.out == nullptr) {
      EXPECT_FALSE(got.has_value());
      EXPECT_EQ(platform::to_native_path(c.in), "");
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, c.out);
      EXPECT_EQ(platform::to_native_path(c.in), c.out);
    }
  }
}

TEST(DriveMapping, DefaultRootServesTheStartDriveOnly) {
  platform::DriveMap m;
  m.set_default_root("/opt/suite");
  {
    platform::ScopedDriveMap scope(m);
    // No default letter yet: every drive lies on the suite root's disk.
    EXPECT_EQ(platform::to_native_path("X:\\KOVRA\\"), "/opt/suite/KOVRA/");
    EXPECT_EQ(platform::to_native_path("\\KOVRA\\DATA\\"), "/opt/suite/KOVRA/DATA/");
  }
  m.set_default_letter('c');
  m.set_drive('D', "/mnt/d");
  platform::ScopedDriveMap scope(m);
  EXPECT_EQ(platform::to_native_path("C:\\KOVRA\\"), "/opt/suite/KOVRA/");
  EXPECT_EQ(platform::to_native_path("d:\\x"), "/mnt/d/x");
  EXPECT_EQ(platform::to_native_path("X:\\KOVRA\\"), "");
}

TEST(DriveMapping, SettingsFileRefusesUnsafeOrMalformedLines) {
  platform::DriveMap m;
  // Relative targets, ".." targets and lines without "=" are skipped.
  EXPECT_FALSE(m.parse("C=relative/path\nD=/mnt/../etc\nE=/mnt/e\nnonsense\nFF=/x\n"));
  EXPECT_FALSE(m.root_of_drive('C').has_value());
  EXPECT_FALSE(m.root_of_drive('D').has_value());
  ASSERT_TRUE(m.root_of_drive('E').has_value());
  EXPECT_EQ(*m.root_of_drive('e'), "/mnt/e/");
}

TEST(DriveMapping, LoadsDrivesIniOfTheSuiteRootWhateverItsCase) {
  TempTree t;
  t.file("DRIVES.INI", "C=/srv/kovra\r\n");
  platform::DriveMap m;
  EXPECT_TRUE(m.load_from_folder(t.root));
  ASSERT_TRUE(m.root_of_drive('C').has_value());
  EXPECT_EQ(*m.root_of_drive('C'), "/srv/kovra/");
  platform::DriveMap empty;
  EXPECT_TRUE(empty.load_from_folder(t.root + "missing/"));
  EXPECT_FALSE(empty.root_of_drive('C').has_value());
}

TEST(CaseInsensitiveLookup, FindsFilesCopiedWithOtherLetterCase) {
  TempTree t;
  t.file("KOVRA/Data/001/mz_kmen.dta", "x");
  t.file("KOVRA/Data/001/MZ_PARAM.DTA", "x");

  const auto exact = platform::find_existing_case_insensitive(t.root + "KOVRA/Data/001/MZ_PARAM.DTA");
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(*exact, t.root + "KOVRA/Data/001/MZ_PARAM.DTA");

  const auto other = platform::find_existing_case_insensitive(t.root + "KOVRA/DATA/001/MZ_KMEN.DTA");
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(*other, t.root + "KOVRA/Data/001/mz_kmen.dta");

  const auto folder = platform::find_existing_case_insensitive(t.root + "kovra/data/001/");
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(*folder, t.root + "KOVRA/Data/001/");

  EXPECT_FALSE(platform::find_existing_case_insensitive(t.root + "KOVRA/DATA/002/MZ_KMEN.DTA").has_value());
  EXPECT_FALSE(platform::find_existing_case_insensitive("").has_value());
}

TEST(CaseInsensitiveLookup, PrefersTheExactSpellingThenTheFirstInByteOrder) {
  TempTree t;
  t.file("d/Mz_Kmen.dta", "1");
  t.file("d/mz_kmen.DTA", "2");
  t.file("d/MZ_KMEN.dta", "3");
  EXPECT_EQ(*platform::find_existing_case_insensitive(t.root + "d/mz_kmen.DTA"), t.root + "d/mz_kmen.DTA");
  EXPECT_EQ(*platform::find_existing_case_insensitive(t.root + "d/MZ_KMEN.DTA"), t.root + "d/MZ_KMEN.dta");
}

// Where the folder exists as spelled only the last component is looked for;
// the answer is the one a look at every component gives, also where other
// spellings of the folders exist beside it or the path climbs with "..".
TEST(CaseInsensitiveLookup, AFolderAsSpelledGivesWhatTheWholeWalkGives) {
  TempTree t;
  t.file("KOVRA/Data/001/mz_kmen.dta", "x");
  t.file("KOVRA/DATA/001/MZ_PARAM.DTA", "x");
  t.file("KOVRA/DATA/002/zz.txt", "x");
  struct Case {
    const char* asked;
    const char* found;  // nullptr: none
  };
  const Case cases[] = {
      {"KOVRA/Data/001/MZ_KMEN.DTA", "KOVRA/Data/001/mz_kmen.dta"},
      {"KOVRA/DATA/001/MZ_KMEN.DTA", nullptr},  // DATA exists: its 001 has no master file
      {"KOVRA/data/001/MZ_KMEN.DTA", nullptr},  // the first spelling in byte order, DATA, is walked
      {"kovra/data/001/mz_param.DTA", "KOVRA/DATA/001/MZ_PARAM.DTA"},
      {"KOVRA/DATA/002/../001/mz_param.dta", "KOVRA/DATA/002/../001/MZ_PARAM.DTA"},
      {"KOVRA/DATA/./001/mz_param.dta", "KOVRA/DATA/./001/MZ_PARAM.DTA"},
      {"KOVRA/DATA/001/", "KOVRA/DATA/001/"},
      {"KOVRA/DATA/003/MZ_KMEN.DTA", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    const auto found = platform::find_existing_case_insensitive(t.root + c.asked);
    if (c.found == nullptr) {
      EXPECT_FALSE(found.has_value()) << *found;
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(*found, t.root + c.found);
    }
  }
}

TEST(PathSafety, RefusesNamesAndPathsThatCouldLeaveTheirFolder) {
  struct NameCase {
    const char* name;
    bool plain;
  };
  const NameCase names[] = {{"MZ_KMEN.DTA", true}, {"_FOTO.JPG", true}, {"", false},        {".", false},
                            {"..", false},        {"a/b", false},      {"a\\b", false},     {"C:x", false},
                            {"/etc", false},      {"...", true}};
  for (const auto& c : names) EXPECT_EQ(platform::is_plain_name(c.name), c.plain) << c.name;

  struct PathCase {
    const char* path;
    bool clean;
  };
  const PathCase paths[] = {{"/srv/kovra/", true},   {"/", true},        {"srv/kovra", false},
                            {"/srv/../etc", false},  {"/srv/./x", false}, {"", false},
                            {"C:\\KOVRA", false},    {"/srv/..x/", true}};
  for (const auto& c : paths) EXPECT_EQ(platform::is_clean_absolute_path(c.path), c.clean) << c.path;

  EXPECT_TRUE(platform::is_within("/srv/kovra/", "/srv/kovra/KOVRA/DATA/001/"));
  EXPECT_TRUE(platform::is_within("/srv/kovra", "/srv/kovra"));
  EXPECT_FALSE(platform::is_within("/srv/kovra/", "/srv/kovra/../etc/passwd"));
  EXPECT_FALSE(platform::is_within("/srv/kovra/", "/srv/kovrax/"));
  EXPECT_FALSE(platform::is_within("/srv/kovra/", "/etc/"));
}

}  // namespace
