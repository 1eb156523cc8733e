// The outside signing program, played by a shell script the test writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "clients/security/outside_signer.h"
#include "clients/security/tests/security_fixture.h"
#include "samples/TempDir.h"

namespace pel::clients::security {
namespace {

using test::SharedPki;

void WriteScript(const std::filesystem::path& path, const std::string& body) {
  std::filesystem::create_directories(path.parent_path());
  // The unnamed stream closes at the end of this statement, so the script is complete on disk and
  // no longer open for writing when the signer starts it; Linux refuses to execute a file that is
  // still open for writing.
  std::ofstream(path) << "#!/bin/sh\n" << body;
  ::chmod(path.c_str(), 0700);
}

std::string ReadSignerFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ClientOutsideSigner : public ::testing::Test {
 protected:
  std::filesystem::path Root() const { return std::filesystem::path(dir.path()); }
  MessageSink sink() {
    return [this](char kind, const std::string& text) { messages.push_back(std::string(1, kind) + ":" + text); };
  }
  std::vector<std::filesystem::path> WorkFiles() const {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // A work folder that was never made sets ec, the loop does not run and the list is empty; the
    // tests count that as no files left.
    for (std::filesystem::directory_iterator it(settings.work_folder, ec), end; !ec && it != end; ++it)
      out.push_back(it->path());
    return out;
  }
  pel::samples::TempDir dir;
  std::vector<std::string> messages;
  OutsideSignerSettings settings;
  Certificate cert = Certificate::FromBytes(SharedPki().signer.cert_pem);
};

TEST_F(ClientOutsideSigner, ProgramGetsSerialAndFilesAsArgumentsAndItsOutputIsTheSignature) {
  // Names with blanks and shell characters: they reach the program as they are.
  settings.program = (Root() / "signer dir" / "sign $x;.sh").string();
  settings.work_folder = Root() / "work; $(touch hacked)" / "signer";
  // The script hands back in $3 what it was called with: the argument count, $1 and the bytes of
  // $2. The case lines add text only when a work file's name does not begin with Vs, Vys or Es and
  // a digit, and the ls line adds the mode of the folder around $2.
  WriteScript(settings.program,
              "printf 'SIG:%s:%s:' \"$#\" \"$1\" > \"$3\"\n"
              "cat \"$2\" >> \"$3\"\n"
              "case \"$2\" in */Vs[0-9]*) ;; *) echo bad-input-name >> \"$3\";; esac\n"
              "case \"$3\" in */Vys[0-9]*) ;; *) echo bad-output-name >> \"$3\";; esac\n"
              "case \"$4\" in */Es[0-9]*) ;; *) echo bad-error-name >> \"$3\";; esac\n"
              "ls -ld \"$(dirname \"$2\")\" | cut -c1-10 >> \"$3\"\n"
              "exit 3\n");
  // The byte e8 before "<" is not valid UTF-8, so the comparison also fails if the text is
  // converted on its way to the file or back.
  const std::string content = "<Podani>\xe8</Podani>";
  const std::optional<std::string> signature = SignTextWithSigner(content, cert, settings, sink());
  ASSERT_TRUE(signature) << (messages.empty() ? "" : messages[0]);
  // Four arguments give "SIG:4:", and "drwx------" is the first ten characters of the folder's
  // listing, a folder open to its owner alone.
  EXPECT_EQ(*signature, "SIG:4:1A2B3C4D:" + content + "drwx------\n") << "the exit code does not count";
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(WorkFiles().empty()) << "the work files never outlive one signing";
  EXPECT_FALSE(std::filesystem::exists(Root() / "hacked"));
}

TEST_F(ClientOutsideSigner, FailuresReportTheErrorFileOrTheBareMessage) {
  settings.work_folder = Root() / "signer";
  struct Case {
    const char* name;
    std::string script;  // empty: no program at all
    const char* message;
  };
  const Case cases[] = {
      {"error file", "printf 'Certifikát nenalezen' > \"$4\"\n",
       "E:Chyba při podepisování dokumentu - Certifikát nenalezen"},
      {"nothing written", "exit 0\n", "E:Chyba při podepisování dokumentu."},
      {"missing program", "", "E:Chyba při podepisování dokumentu - Nelze spustit knihovnu pro podpis."},
  };
  for (const Case& c : cases) {
    messages.clear();
    // The path under "none" is never created, which stands for a program that is not installed;
    // the other cases overwrite one s.sh.
    settings.program = c.script.empty() ? (Root() / "none" / "SIGNEX").string() : (Root() / "s.sh").string();
    if (!c.script.empty()) WriteScript(settings.program, c.script);
    EXPECT_FALSE(SignTextWithSigner("x", cert, settings, sink())) << c.name;
    // Exactly one message per failure, checked with ASSERT because the next line indexes it.
    ASSERT_EQ(messages.size(), 1u) << c.name;
    EXPECT_EQ(messages[0], c.message) << c.name;
    EXPECT_TRUE(WorkFiles().empty()) << c.name;
  }
  // An unset program is reported like one that cannot be found.
  settings.program.clear();
  messages.clear();
  EXPECT_FALSE(SignTextWithSigner("x", cert, settings, sink())) << "no program set";
  EXPECT_EQ(messages.at(0), "E:Chyba při podepisování dokumentu - Nelze spustit knihovnu pro podpis.");
}

TEST_F(ClientOutsideSigner, TheProgramSignsWithTheCertificatesSerialNumber) {
  settings.program = (Root() / "sign.sh").string();
  settings.work_folder = Root() / "signer";
  WriteScript(settings.program, "printf 'OUTSIDE:%s' \"$1\" > \"$3\"\n");
  const OutsideSign outside = MakeOutsideSign(settings, sink());
  EXPECT_EQ(outside("<Podani/>", cert), "OUTSIDE:1A2B3C4D");  // no key: the program signs
  EXPECT_TRUE(messages.empty());
}

TEST_F(ClientOutsideSigner, TimestampCountsMillisecondsFromTheEndOf1899) {
  const long long stamp = std::stoll(SignerTimestamp());
  // 2020-01-01 is day 43831 of that count; a run is far later than that.
  EXPECT_GT(stamp, 43831LL * 86400000LL);
  // Together the bounds reject milliseconds counted from 1970, which stay below 43831 days for
  // decades yet, and a count in microseconds, which lands far above day 80000, itself in January
  // 2119.
  EXPECT_LT(stamp, 80000LL * 86400000LL);
}

TEST_F(ClientOutsideSigner, CopyNeverOverwrites) {
  std::ofstream(Root() / "a") << "new";
  std::ofstream(Root() / "b") << "old";
  EXPECT_FALSE(CopyFileNoOverwrite(Root() / "a", Root() / "b"));
  EXPECT_EQ(ReadSignerFile(Root() / "b"), "old");
  EXPECT_TRUE(CopyFileNoOverwrite(Root() / "a", Root() / "c"));
  EXPECT_EQ(ReadSignerFile(Root() / "c"), "new");
  // With the target free, only the missing source can cause this failure.
  EXPECT_FALSE(CopyFileNoOverwrite(Root() / "missing", Root() / "d"));
}

}  // namespace
}  // namespace pel::clients::security
