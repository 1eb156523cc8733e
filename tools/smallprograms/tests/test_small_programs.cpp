// Runs Skyhop, Purgex and Qibo as installers start them: installed in a
// suite below a temporary folder, with their command lines.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/smallprograms/small_programs.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/drives/drives.h"
#include "platform/process/process.h"
#include "samples/TempDir.h"

namespace fs = std::filesystem;
using pel::samples::TempDir;
using pel::samples::write_file_at;

namespace {

const std::string kBuilt = std::string(PEL_BINARY_DIR) + "/programs/";

std::string Install(const TempDir& root, const std::string& name, const std::string& folder) {
  const std::string target = root.path() + "KOVRA/2026/" + folder + name;
  fs::create_directories(fs::path(target).parent_path());
  fs::copy_file(kBuilt + name + "/" + name, target, fs::copy_options::overwrite_existing);
  return target;
}

// Skyhop and Qibo show their messages in windows, so a build without the
// windows has no such programs to run.
#define SKIP_UNLESS_BUILT(name)                         \
  if (!fs::exists(kBuilt + name + "/" + name)) GTEST_SKIP() << name " is not built (no GUI build)"

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  // The console host: a program started by a test never waits on a window.
  ::setenv("PEL_DIALOG_HOST", "console", 1);
  const platform::ProcessResult r = platform::run_process(program, args);
  ::unsetenv("PEL_DIALOG_HOST");
  EXPECT_EQ(r.status, platform::ProcessStatus::Exited) << program;
  return r.exit_code;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// A program that writes its name tag and its arguments, one per line, into
// <itself>.out when it runs.
void WriteProgram(const std::string& path, const std::string& tag) {
  write_file_at(path, "#!/bin/sh\nprintf '%s\\n' '" + tag + "' \"$@\" > \"$0.out.tmp\"\nmv \"$0.out.tmp\" \"$0.out\"\n");
  ::chmod(path.c_str(), 0755);
}

// What the started program wrote; empty when it did not run within a minute.
std::string WaitForRun(const std::string& program) {
  const std::string out = program + ".out";
  for (int i = 0; i < 3000 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return Read(out);
}

// A host the program owns that records into one the test keeps.
class ForwardingHost : public platform::DialogHost {
 public:
  explicit ForwardingHost(platform::RecordingDialogHost& to) : to_(to) {}
  void show_message(const platform::Message& m) override { to_.show_message(m); }
  platform::Answer ask(const platform::Message& m, platform::Buttons b, platform::Answer d) override {
    return to_.ask(m, b, d);
  }

 private:
  platform::RecordingDialogHost& to_;
};

}  // namespace

TEST(Skyhop, SwapsInTheNewFileAndStartsTheProgram) {
  SKIP_UNLESS_BUILT("Skyhop");
  struct Case {
    const char* what;
    bool with_new;
    enum { None, StaleFile, StuckFolder, NewIsLink } setup;
    std::vector<std::string> args;
    const char* started;  // tag of the program that ran
    bool swapped;
  };
  const std::vector<Case> cases = {
      {"new file, arguments handed on one by one", true, Case::None,
       {"two words", "$(touch hacked)", ";", "x"}, "new", true},
      {"no new file: nothing renamed, started without arguments", false, Case::None, {}, "old", false},
      {"a stale backup is replaced", true, Case::StaleFile, {"a"}, "new", true},
      {"a backup that cannot be deleted stops the swap", true, Case::StuckFolder, {}, "old", false},
      {"a new file that is a link is not swapped in", true, Case::NewIsLink, {}, "old", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    const std::string skyhop = Install(root, "Skyhop", "GLOBAL/WIN/");
    const std::string folder = root.make_dir("KOVRA/2026/MZDY/Win");
    const std::string program = folder + "Pelmora";
    WriteProgram(program, "old");
    const std::string outside = root.path() + "outside";
    WriteProgram(outside, "outside");
    if (c.setup == Case::NewIsLink) {
      fs::create_symlink(outside, program + ".New");
    } else if (c.with_new) {
      WriteProgram(program + ".New", "new");
    }
    if (c.setup == Case::StaleFile) write_file_at(program + ".Old", "stale");
    if (c.setup == Case::StuckFolder) write_file_at(program + ".Old/keep", "x");

    std::vector<std::string> args = {"T", program};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(RunProgram(skyhop, args), 0);

    std::string expected = std::string(c.started) + "\n";
    for (const std::string& a : c.args) expected += a + "\n";
    EXPECT_EQ(WaitForRun(program), expected);
    EXPECT_EQ(Read(program).find("'new'") != std::string::npos, c.swapped);
    EXPECT_FALSE(Exists(program + ".New") && c.swapped);
    if (c.swapped) {
      EXPECT_NE(Read(program + ".Old").find("'old'"), std::string::npos);
    }
    if (c.setup == Case::StuckFolder) {
      EXPECT_TRUE(fs::exists(program + ".Old/keep"));
    }
    if (c.setup == Case::NewIsLink) {
      EXPECT_TRUE(fs::is_symlink(program + ".New"));
    }
    EXPECT_FALSE(fs::exists(outside + ".out"));
    EXPECT_FALSE(fs::exists(root.path() + "hacked"));
    EXPECT_FALSE(fs::exists(folder + "hacked"));
  }
}

TEST(Skyhop, MissingProgramIsReportedUnlessSilent) {
  TempDir dir;
  for (const char* mode : {"H", "T"}) {
    SCOPED_TRACE(mode);
    platform::RecordingDialogHost record;
    const std::string missing = dir.path() + "Pelmora";
    write_file_at(missing + ".New", "new");
    EXPECT_EQ(pel::smallprograms::RunSkyhop({"Skyhop", mode, missing},
                                        [&] { return std::make_unique<ForwardingHost>(record); }),
              0);
    if (std::string(mode) == "T") {
      EXPECT_TRUE(record.entries().empty());
    } else {
      ASSERT_EQ(record.entries().size(), 1u);
      EXPECT_EQ(record.entries()[0].message.caption, "Instalátor");
      EXPECT_EQ(record.entries()[0].message.text, "Chybný parametr....nelze spustit update.");
    }
    EXPECT_FALSE(Exists(missing));
    EXPECT_TRUE(Exists(missing + ".New"));
  }
  // Fewer than two arguments: nothing at all.
  platform::RecordingDialogHost record;
  EXPECT_EQ(pel::smallprograms::RunSkyhop({"Skyhop", "H"}, [&] { return std::make_unique<ForwardingHost>(record); }),
            0);
  EXPECT_TRUE(record.entries().empty());
}

TEST(Purgex, DeletesOnlyAPlainFileBesideItself) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"plain file", {"OLD.DLL"}},
      {"missing file", {"NONE.DLL"}},
      {"no argument", {}},
      {"climbs out", {"../victim.txt"}},
      {"names a subfolder's file", {"sub/KEEP.DLL"}},
      {"absolute path", {"/tmp"}},
      {"a folder", {"sub"}},
      {"a link", {"link"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    const std::string purgex = Install(root, "Purgex", "GLOBAL/WIN/");
    const std::string folder = root.path() + "KOVRA/2026/GLOBAL/WIN/";
    write_file_at(folder + "OLD.DLL", "x");
    write_file_at(folder + "sub/KEEP.DLL", "x");
    write_file_at(root.path() + "KOVRA/2026/GLOBAL/victim.txt", "x");
    fs::create_symlink(root.path() + "KOVRA/2026/GLOBAL/victim.txt", folder + "link");

    EXPECT_EQ(RunProgram(purgex, c.args), 0);
    const bool plain = !c.args.empty() && c.args[0] == "OLD.DLL";
    const bool link = !c.args.empty() && c.args[0] == "link";
    EXPECT_EQ(fs::exists(folder + "OLD.DLL"), !plain);
    EXPECT_EQ(fs::is_symlink(folder + "link"), !link);
    EXPECT_TRUE(fs::exists(folder + "sub/KEEP.DLL"));
    EXPECT_TRUE(fs::exists(root.path() + "KOVRA/2026/GLOBAL/victim.txt"));
    EXPECT_TRUE(fs::exists(purgex));
  }
}

namespace {

void MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                 const char* password = nullptr) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, content] : entries) {
    zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    if (password) {
      ASSERT_EQ(zip_file_set_encryption(z, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password), 0);
    }
  }
  ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

TEST(Qibo, UnpacksTheSampleDataIntoTheDataFolder) {
  SKIP_UNLESS_BUILT("Qibo");
  struct Case {
    const char* what;
    std::string argument;  // "@" stands for the suite root without its slash
  };
  const std::vector<Case> cases = {
      {"folder without a trailing slash", "@"},
      {"folder surrounded by spaces", "  @/  "},
      {"drive letter in lower case, mapped by drives.ini", "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    TempDir drive_d;
    const std::string qibo = Install(root, "Qibo", "GLOBAL/EXE/");
    write_file_at(root.path() + "drives.ini", "D=" + drive_d.path() + "\n");
    const std::string base = c.argument == "d" ? drive_d.path() : root.path();
    const std::string data = base + "KOVRA/DATA/";
    write_file_at(data + "001/OLD.TXT", "stale");
    MakeArchive(data + "Data.zip", {{"001/OLD.TXT", "fresh"}, {"001/2026/MZDY/MZ_KMEN.DTA", "kmen"}, {"README", "r"}});

    std::string argument = c.argument;
    const std::string bare = root.path().substr(0, root.path().size() - 1);
    if (const auto at = argument.find('@'); at != std::string::npos) argument.replace(at, 1, bare);
    EXPECT_EQ(RunProgram(qibo, {argument}), 0);
    EXPECT_EQ(Read(data + "001/OLD.TXT"), "fresh");
    EXPECT_EQ(Read(data + "001/2026/MZDY/MZ_KMEN.DTA"), "kmen");
    EXPECT_EQ(Read(data + "README"), "r");
  }
}

TEST(Qibo, RefusesWhatItCannotUnpackSafely) {
  SKIP_UNLESS_BUILT("Qibo");
  TempDir root;
  const std::string qibo = Install(root, "Qibo", "GLOBAL/EXE/");
  const std::string data = root.path() + "KOVRA/DATA/";
  fs::create_directories(data);
  // Entries that would land outside the data folder.
  for (const std::string bad : {"../escape.txt", "001/../../escape.txt", "/tmp/qibo_abs_escape.txt"}) {
    SCOPED_TRACE(bad);
    MakeArchive(data + "Data.zip", {{bad, "evil"}});
    EXPECT_EQ(RunProgram(qibo, {root.path()}), 0);
    EXPECT_FALSE(fs::exists(root.path() + "KOVRA/escape.txt"));
    EXPECT_FALSE(fs::exists(root.path() + "escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/qibo_abs_escape.txt"));
  }
}

TEST(Qibo, ReportsAMissingFolderOrArchiveAndAsksForAPassword) {
  TempDir root;
  platform::DriveMap map;
  map.set_default_root(root.path());
  map.set_default_letter('C');
  map.set_drive('D', root.path() + "d/");
  platform::ScopedDriveMap drives(map);
  auto record = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& host = *record;
  platform::ScopedDialogHost scoped(std::move(record));

  EXPECT_EQ(pel::smallprograms::SampleDataFolder("d"), root.path() + "d/KOVRA/DATA/");
  EXPECT_EQ(pel::smallprograms::SampleDataFolder(""), root.path() + "KOVRA/DATA/");
  EXPECT_EQ(pel::smallprograms::SampleDataFolder("x"), "");  // an unmapped drive

  EXPECT_FALSE(pel::smallprograms::UnpackSampleData(""));
  ASSERT_EQ(host.entries().size(), 1u);
  EXPECT_EQ(host.entries()[0].message.caption, "Chyba");
  EXPECT_EQ(host.entries()[0].message.kind, 'E');
  EXPECT_EQ(host.entries()[0].message.text,
            "Neexistuje datová složka, kde se mají nacházet ukázková data\r" + root.path() +
                "KOVRA/DATA/\rKontaktujte prosím naši firmu");

  host.clear();
  fs::create_directories(root.path() + "KOVRA/DATA");
  EXPECT_FALSE(pel::smallprograms::UnpackSampleData(""));
  ASSERT_EQ(host.entries().size(), 1u);
  EXPECT_EQ(host.entries()[0].message.text, "V datové složce neexistuje soubor s ukázkovými daty\r" +
                                                 root.path() + "KOVRA/DATA/Data.zip\rKontaktujte prosím naši firmu");

  host.clear();
  MakeArchive(root.path() + "KOVRA/DATA/Data.zip", {{"SECRET.TXT", "s"}}, "heslo");
  host.queue_text("heslo");
  EXPECT_TRUE(pel::smallprograms::UnpackSampleData(""));
  EXPECT_EQ(Read(root.path() + "KOVRA/DATA/SECRET.TXT"), "s");
  ASSERT_FALSE(host.text_requests().empty());
  EXPECT_EQ(host.text_requests()[0].caption, "Zadejte heslo");
  EXPECT_EQ(host.text_requests()[0].prompt, "Soubor vyžaduje heslo");
  EXPECT_EQ(host.text_requests()[0].max_length, 30);
}
