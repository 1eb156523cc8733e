// Other accounts on the same machine: data files are never opened through
// a symbolic link, and what the file layer creates gives others nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/files/TFixedFileStream.h"
#include "base/files/tests/file_test_support.h"

using namespace pel::base;
using pel::base::test::FileLayerTest;

namespace {

using Opener = std::function<void(const std::string&)>;

unsigned mode_of(const std::string& p) {
  // The failure value is one bit above the 07777 range. Its low bits are zero, so for a missing
  // file the check on others passes and the group check fails.
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 01000000;
}

// Sets the umask for the life of the object.
class Umask {
 public:
  // umask() returns the mask it replaces, so one call both sets the new mask and saves the old.
  // The mask belongs to the whole process, hence the restore in the destructor, which also runs
  // when a test throws.
  explicit Umask(mode_t mask) : was_(::umask(mask)) {}
  ~Umask() { ::umask(was_); }

 private:
  mode_t was_;
};

}  // namespace

TEST_F(FileLayerTest, ADataFileThatIsASymbolicLinkIsRefusedAndItsTargetKept) {
  struct Case {
    const char* what;
    Opener open;
  };
  const std::vector<Case> cases = {
      {"shared read-write", [](const std::string& p) { (void)TFixedFileStream::CreateSharedReadWrite(p, 4, false); }},
      {"for update", [](const std::string& p) {
         // The open is expected to throw, so the write is not reached. Were the link followed, the
         // write would change the target's text and the slurp check below would show it.
         auto s = TCommonFileStream::CreateForUpdate(p, 0);
         s->WriteAt("EVIL", 4, 0);
       }},
      {"for reading", [](const std::string& p) { (void)TCommonFileStream::CreateForRead(p, 0); }},
      {"emptied and rewritten", [](const std::string& p) {
         auto s = TCommonFileStream::CreateNew(p, 1);
         s->WriteText("EVIL");
       }},
      {"created, the name a link to a missing file", [](const std::string& p) {
         auto s = TCommonFileStream::CreateForUpdate(p, 1);
         s->WriteText("EVIL");
       }},
  };
  const std::string target = make("SOMEONES_FILE.TXT", "precious");
  const std::string missing = path("NOT_YET.TXT");
  for (const Case& c : cases) {
    const std::string p = path("MZ_KMEN.DTA");
    // remove() takes away the link itself, not what it points to, so the target made once before
    // the loop serves all cases.
    std::filesystem::remove(p);
    std::filesystem::remove(missing);
    // The case's text selects the link's destination: only the last one contains "missing", so
    // rewording a case can change what it tests.
    const bool dangling = std::string(c.what).find("missing") != std::string::npos;
    std::filesystem::create_symlink(dangling ? missing : target, p);
    std::string message;
    // When nothing is thrown the message stays empty and the search for the Czech words fails, so
    // a silent success counts as a failure.
    try {
      c.open(p);
    } catch (const TCommonException& e) {
      message = e.what();
    }
    EXPECT_NE(message.find("symbolický odkaz"), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(slurp(target), "precious") << c.what;
    EXPECT_FALSE(std::filesystem::exists(missing)) << c.what;
    // Refusing must not replace the link with a regular file either.
    EXPECT_TRUE(std::filesystem::is_symlink(p)) << c.what;
  }
}

TEST_F(FileLayerTest, FilesTheLayerCreatesGiveOthersNoAccessWhateverTheUmask) {
  // With this mask a plain creation with 0666 ends as 0644: others could read (0644 & 07 is 4) and
  // the group could not write (0644 & 0060 is 0040), so both checks below would fail.
  Umask permissive(022);
  struct Case {
    const char* what;
    bool existing;
    Opener create;
  };
  const std::vector<Case> cases = {
      {"a new file", false, [](const std::string& p) { (void)TCommonFileStream::CreateNew(p, 0); }},
      {"created for update", false, [](const std::string& p) { (void)TCommonFileStream::CreateForUpdate(p, 1); }},
      {"an existing file emptied and rewritten", true, [](const std::string& p) {
         auto s = TCommonFileStream::CreateNew(p, 1);
         s->WriteText("new");
       }},
  };
  for (const Case& c : cases) {
    const std::string p = path("MZ_DATA.DTA");
    std::filesystem::remove(p);
    if (c.existing) {
      make("MZ_DATA.DTA", "old");
      // Set explicitly, since the umask would have narrowed it at creation. A rewrite that kept
      // the old mode would fail with 0666 & 07 = 6.
      std::filesystem::permissions(p, std::filesystem::perms(0666));
    }
    c.create(p);
    const unsigned mode = mode_of(p);
    EXPECT_EQ(mode & 07, 0u) << c.what << ": mode " << std::oct << mode;
    // The suite's group (the other clerks) reads and writes.
    EXPECT_EQ(mode & 0060, 0060u) << c.what << ": mode " << std::oct << mode;
  }
}
