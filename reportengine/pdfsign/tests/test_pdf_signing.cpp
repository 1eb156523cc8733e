/*
 * Runs PodepisPdf and the settings functions end to end on real files in a temporary directory.
 * The fixture makes the keys, the certificate file, a PDF and a dialog host that records password
 * prompts; a test takes a job from it, changes what it needs and signs. The outcome comes back by
 * one of two ways: the error string, empty on success and on a cancel and filled by a refusal, or
 * a thrown TLitePDFException. Signed results are checked by check_signed_pdf and in places by qpdf
 * and poppler tools, so these must be installed. The last tests turn to the ini file that holds
 * the settings.
 */
#include "reportengine/pdfsign/PdfSigning.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ini/ini_file.h"
#include "core/pdfsign/MPdfSigner.h"
#include "reportengine/pdfsign/tests/signing_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/concurrent_rounds.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::reportengine {
namespace {

namespace fs = std::filesystem;
using namespace pel::pdfsign_test;

// Members are initialised in the order they are declared, and each path builds on the one before:
// tmp gives dir, dir gives pki, pki gives pfx. Reordering them would read a member before it
// exists. tmp is also destroyed after all that uses its directory.
struct PdfSigningTest : ::testing::Test {
  samples::TempDir tmp;
  fs::path dir{tmp.path()};
  Pki pki{dir / "pki"};
  fs::path pfx = pki.write_pfx("ucetni.pfx", "heslo k pfx", false);
  fs::path pdf = write_pdf(dir / "paska.pdf", 1);
  // Not owned: it points into the host that scoped holds, so it is valid only between SetUp and
  // the end of the fixture.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;

  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move below, which leaves h null.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }

  // Gives a new job by value, so a test or a table case can spoil its copy without touching the
  // next one.
  TPdfSignJob job() const {
    TPdfSignJob j;
    // The blanks around the path are deliberate: no file has that name, so a test that signs with
    // this job unchanged also proves that the path is trimmed.
    j.PdfFile = " " + pdf.string() + " ";
    j.Settings.PfxFile = pfx.string();
    j.Settings.PfxPass = "heslo k pfx";
    return j;
  }
};

TEST_F(PdfSigningTest, SignsInPlaceOrIntoTheOutputFile) {
  const auto unsigned_pdf = read_bytes(pdf);
  TPdfSignJob to_other = job();
  to_other.PdfFileSave = (dir / "podepsany.pdf").string();
  // Starts with an old message, so the check below fails if a successful run merely leaves error
  // alone instead of clearing it.
  std::string error = "stará chyba";
  PodepisPdf(to_other, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(read_bytes(pdf), unsigned_pdf);  // the input stays as it was
  const SignedCheck out = check_signed_pdf(read_bytes(dir / "podepsany.pdf"), pki.ca);
  EXPECT_TRUE(out.verifies && out.covers_all);
  EXPECT_EQ(out.digest_nid, NID_sha256);
  // rfind with position 0 can only match at the start, so this is a prefix test: the rest of the
  // field name is left open.
  EXPECT_EQ(first_field_name(dir / "podepsany.pdf").rfind("El.podpis ", 0), 0u);
  // As its recipient's readers see it: whole, open to all, validly signed.
  const std::string signed_file = (dir / "podepsany.pdf").string();
  const auto check = testsupport::RunTool({"qpdf", "--check", signed_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const auto encryption = testsupport::RunTool({"qpdf", "--show-encryption", signed_file});
  EXPECT_NE(encryption.output.find("File is not encrypted"), std::string::npos) << encryption.output;
  const auto sig = testsupport::RunTool({"pdfsig", "-nocert", signed_file});
  EXPECT_NE(sig.output.find("Signature is Valid"), std::string::npos) << sig.output;
  // The final "-" sends the extracted text to standard output, where RunTool picks it up.
  const auto text = testsupport::RunTool({"pdftotext", "-q", signed_file, "-"});
  EXPECT_NE(text.output.find("Vyplatni paska 1"), std::string::npos) << text.output;

  // The first run left the input unsigned, as checked above, so this signature is the first one
  // paska.pdf gets.
  PodepisPdf(job(), error);  // no output name: in place
  EXPECT_EQ(error, "");
  EXPECT_TRUE(check_signed_pdf(read_bytes(pdf), pki.ca).verifies);
  // The place of the whole-file write leaves no temporary file behind.
  int files = 0;
  // The iterator does not go into subdirectories, so pki/ counts as one entry whatever it holds. A
  // leftover temporary file would make the count 4.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 3);  // pki/, paska.pdf, podepsany.pdf
}

TEST_F(PdfSigningTest, RefusalsTouchNoFile) {
  const auto unsigned_pdf = read_bytes(pdf);
  struct Case {
    const char* name;
    std::function<void(TPdfSignJob&)> change;
    std::string text;
  } cases[] = {
      {"no input", [](TPdfSignJob& j) { j.PdfFile = "  "; }, "Chyba - není zadán soubor pro podpis"},
      {"no pfx", [](TPdfSignJob& j) { j.Settings.PfxFile = " "; }, "Chyba - není zadán pfx soubor s certifikátem"},
      {"missing pfx", [&](TPdfSignJob& j) { j.Settings.PfxFile = (dir / "jiny.pfx").string(); },
       "Chyba - pfx soubor s certifikátem " + (dir / "jiny.pfx").string() + " neexistuje."},
  };
  // A refusal is reported through error and not thrown: nothing here catches an exception, so one
  // would fail the test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPdfSignJob j = job();
    c.change(j);
    std::string error;
    PodepisPdf(j, error);
    EXPECT_EQ(error, c.text);
    EXPECT_EQ(read_bytes(pdf), unsigned_pdf);
  }
}

TEST_F(PdfSigningTest, WrongPasswordOrUnreadablePdfThrowsAndKeepsTheUnsignedPdf) {
  const auto unsigned_pdf = read_bytes(pdf);
  const fs::path junk = dir / "poskozeny.pdf";
  // The unnamed stream is closed at the end of this statement, so the file is complete before
  // PodepisPdf opens it.
  std::ofstream(junk) << "%PDF-1.4 useknuty";
  struct Case {
    const char* name;
    std::function<void(TPdfSignJob&)> change;
    // The input of that case, which must come through byte for byte: paska.pdf for the wrong
    // password, the junk file for the unreadable one.
    fs::path kept;
    std::string prefix;
  } cases[] = {
      {"wrong password", [](TPdfSignJob& j) { j.Settings.PfxPass = "spatne"; }, pdf, "Chyba načtení certifikátu: "},
      {"unreadable pdf", [&](TPdfSignJob& j) { j.PdfFile = junk.string(); }, junk, "TLitePDF.LoadFromFile: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPdfSignJob j = job();
    c.change(j);
    const auto before = read_bytes(c.kept);
    std::string error;
    try {
      PodepisPdf(j, error);
      // Records the failure without leaving the test, so the comparison of the file below still
      // runs.
      ADD_FAILURE() << "signed";
    } catch (const core::TLitePDFException& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.prefix, 0), 0u) << e.what();
      // The password never appears in what is shown.
      EXPECT_EQ(std::string(e.what()).find("heslo k pfx"), std::string::npos);
    }
    EXPECT_EQ(read_bytes(c.kept), before);
  }
  // The second case works on the junk file, so the loop's own check does not cover paska.pdf after
  // it.
  EXPECT_EQ(read_bytes(pdf), unsigned_pdf);
}

TEST_F(PdfSigningTest, WithoutAStoredPasswordTheUserIsAskedEveryTime) {
  TPdfSignJob j = job();
  // A password of blanks only counts as none stored, which is what brings up the prompt.
  j.Settings.PfxPass = " ";
  j.PdfFileSave = (dir / "podepsany.pdf").string();
  // The typed answer carries blanks too; the signature succeeds only if they are trimmed off.
  host->queue_text(std::string(" heslo k pfx "));
  std::string error;
  PodepisPdf(j, error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(check_signed_pdf(read_bytes(dir / "podepsany.pdf"), pki.ca).verifies);
  // An ASSERT, because the lines below index the first request and would read past the end of an
  // empty list.
  ASSERT_EQ(host->text_requests().size(), 1u);
  EXPECT_EQ(host->text_requests()[0].caption, "Nezadané heslo pro pfx certifikát");
  EXPECT_EQ(host->text_requests()[0].prompt, "Zadejte prosím heslo pro certifikát:");
  EXPECT_TRUE(host->text_requests()[0].secret);

  // Asked again; a cancel signs nothing.
  fs::remove(dir / "podepsany.pdf");
  // No second answer is queued, and the host then acts as a cancel. The request count going from 1
  // to 2 shows that the password typed before was not reused, and the empty error that a cancel is
  // no failure.
  PodepisPdf(j, error);
  EXPECT_EQ(host->text_requests().size(), 2u);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(fs::exists(dir / "podepsany.pdf"));
}

TEST_F(PdfSigningTest, AttachedStreamIsSignedInMemoryWithAHiddenBox) {
  std::vector<std::uint8_t> stream = read_bytes(pdf);
  TPdfSignJob j = job();
  // With the file name cleared, the stream is the only input; the signed document replaces the
  // vector's contents.
  j.PdfFile.clear();
  j.Stream = &stream;
  j.Settings.ShowSign = false;
  std::string error;
  PodepisPdf(j, error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(check_signed_pdf(stream, pki.ca).verifies);
  const std::string text(stream.begin(), stream.end());
  // In a PDF annotation the flag value 2 means hidden. The closing \b keeps a value such as 20
  // from matching.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(/F\s*2\b)")));  // hidden widget

  std::vector<std::uint8_t> empty;
  // A stream that is set but empty is not the "no input" refusal, although the file name is blank
  // here as well: the call does nothing and reports nothing.
  j.Stream = &empty;
  PodepisPdf(j, error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(empty.empty());
}

// A signed payslip is read back by qpdf and poppler as its recipient reads
// it: still closed to anyone without the password, the open password not
// the owner's, the document whole, the signature valid and the author's
// diacritics intact.
TEST_F(PdfSigningTest, AProtectedPdfStaysProtectedOnceSigned) {
  using testsupport::RunTool;
  for (const bool in_memory : {false, true}) {
    SCOPED_TRACE(in_memory ? "attachment in memory" : "file");
    // Written anew in each pass, since the first pass leaves a signed file under the same name.
    const fs::path protected_pdf = write_protected_pdf(dir / "chranena.pdf", "Heslo-7", "Vlastnik-9");
    std::vector<std::uint8_t> stream = read_bytes(protected_pdf);
    TPdfSignJob j = job();
    j.PdfPassword = "Heslo-7";
    if (in_memory) {
      j.PdfFile.clear();
      j.Stream = &stream;
    } else {
      j.PdfFile = protected_pdf.string();
    }
    std::string error;
    PodepisPdf(j, error);
    ASSERT_EQ(error, "");
    // The outside tools need a file, so the signed bytes go over the unsigned ones; opening the
    // stream truncates the old content first.
    if (in_memory) std::ofstream(protected_pdf, std::ios::binary).write(reinterpret_cast<const char*>(stream.data()),
                                                                         static_cast<std::streamsize>(stream.size()));
    const std::string file = protected_pdf.string();
    EXPECT_TRUE(check_signed_pdf(read_bytes(protected_pdf), pki.ca).verifies);

    // For this option qpdf exits with 0 when a password is needed, and with another code when the
    // file opens without one.
    EXPECT_EQ(RunTool({"qpdf", "--requires-password", file}).exit_code, 0) << "opens without a password";
    EXPECT_NE(RunTool({"qpdf", "--check", file}).exit_code, 0);
    const auto encryption = RunTool({"qpdf", "--password=Heslo-7", "--show-encryption", file});
    ASSERT_EQ(encryption.exit_code, 0) << encryption.output;
    // Revision 6 is the AES-256 encryption of PDF 2.0, so signing must not fall back to an older
    // scheme.
    EXPECT_NE(encryption.output.find("R = 6"), std::string::npos) << encryption.output;
    // qpdf says so when the password supplied is the owner's; the words must be missing for the
    // open password.
    EXPECT_EQ(encryption.output.find("owner password"), std::string::npos) << encryption.output;
    const auto check = RunTool({"qpdf", "--password=Heslo-7", "--check", file});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const auto sig = RunTool({"pdfsig", "-nocert", "-upw", "Heslo-7", file});
    EXPECT_NE(sig.output.find("Signature is Valid"), std::string::npos) << sig.output;
    const auto info = RunTool({"pdfinfo", "-upw", "Heslo-7", file});
    EXPECT_NE(info.output.find("Author:          Řehoř Žák\n"), std::string::npos) << info.output;
  }
}

// The key a signed protected file is enciphered under must be a secret of
// its own: files signed one after another, within one second, never share
// it (a key drawn from a clock-seeded rand() would be the same for all of
// them, and found without the password by anyone who knows the signing
// time).
TEST_F(PdfSigningTest, EverySignedProtectedFileHasAKeyOfItsOwn) {
  using testsupport::RunTool;
  const fs::path protected_pdf = write_protected_pdf(dir / "klic.pdf", "Heslo-7", "Vlastnik-9");
  const std::vector<std::uint8_t> original = read_bytes(protected_pdf);
  std::set<std::string> keys;
  for (int i = 0; i < 3; ++i) {
    // Each round signs a copy of the same bytes, so a difference between the keys can only come
    // from the signing.
    std::vector<std::uint8_t> stream = original;
    TPdfSignJob j = job();
    j.PdfPassword = "Heslo-7";
    j.PdfFile.clear();
    j.Stream = &stream;
    std::string error;
    PodepisPdf(j, error);
    ASSERT_EQ(error, "");
    const fs::path signed_pdf = dir / ("klic-" + std::to_string(i) + ".pdf");
    std::ofstream(signed_pdf, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    const auto shown =
        RunTool({"qpdf", "--password=Heslo-7", "--show-encryption", "--show-encryption-key", signed_pdf.string()});
    ASSERT_EQ(shown.exit_code, 0) << shown.output;
    const std::size_t at = shown.output.find("key = ");
    ASSERT_NE(at, std::string::npos) << shown.output;
    // Takes the text from "key = " to the end of its line. The set drops duplicates, so two equal
    // keys among the three would leave a size of 2.
    keys.insert(shown.output.substr(at, shown.output.find('\n', at) - at));
  }
  EXPECT_EQ(keys.size(), 3u);
}

TEST_F(PdfSigningTest, SettingsKeepThePasswordEnciphered) {
  const std::string ini = (dir / "PdfSignSet.ini").string();
  const std::string section = PdfSignSection(3, 12);
  EXPECT_EQ(section, "M3Uc12");
  // The ini file does not exist yet, so a missing file has to yield the defaults and not an error.
  const TPdfSignSettings defaults = LoadPdfSignSettings(ini, section);
  EXPECT_EQ(defaults.Text1, "Elektronicky");
  EXPECT_EQ(defaults.Text2, "podepsáno");
  EXPECT_EQ(defaults.Width, "20");
  EXPECT_EQ(defaults.Height, "10");
  EXPECT_TRUE(defaults.ShowSign);
  EXPECT_FALSE(defaults.Print);

  TPdfSignSettings s = defaults;
  s.PfxFile = pfx.string();
  s.PfxPass = " heslo k pfx ";
  s.Print = true;
  s.Left = "15";
  ASSERT_TRUE(SavePdfSignSettings(ini, section, s));
  const auto bytes = read_bytes(ini);
  // Searches the raw file for the password in plain form; the blanks put around it above do not
  // matter to the search.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("heslo k pfx"), std::string::npos);
  const TPdfSignSettings back = LoadPdfSignSettings(ini, section);
  EXPECT_EQ(back.PfxPass, "heslo k pfx");
  EXPECT_EQ(back.PfxFile, pfx.string());
  EXPECT_TRUE(back.Print);
  EXPECT_EQ(back.Left, "15");
  // The neighbouring user's section in the same file was never written, so it must not pick up
  // this user's password.
  EXPECT_EQ(LoadPdfSignSettings(ini, PdfSignSection(3, 13)).PfxPass, "");

  // A password written by hand (not enciphered) is taken as it stands.
  core::IniFile by_hand;
  ASSERT_TRUE(by_hand.Load(ini));
  // The key has to be spelled exactly as the loader reads it. Under another spelling the
  // enciphered entry would stay in force and the check below would get "heslo k pfx".
  by_hand.WriteString(section, "PdfSingSet_PfxPass", "ručně");
  ASSERT_TRUE(by_hand.SaveAtomically(ini));
  EXPECT_EQ(LoadPdfSignSettings(ini, section).PfxPass, "ručně");
}

// Two users of one installation saving their own sections at the same
// moment: neither save may put back the other's older section.
TEST_F(PdfSigningTest, TwoUsersSavingTheirSettingsAtOnceLoseNone) {
  const std::string ini = (dir / "PdfSignSet.ini").string();
  constexpr int kSaves = 60;
  EXPECT_EQ(testsupport::RunWritersAtOnce(2, kSaves,
                                          [&](int u) {
                                            // u is captured by value because the returned function
                                            // outlives the call that made it; ini is captured by
                                            // reference and lives until the test ends.
                                            return [&, u](int i) {
                                              const std::string section = PdfSignSection(1, u);
                                              // Each round first reads back what the same user
                                              // saved in the round before: round 5 expects "4". An
                                              // older number means the other user's save put back
                                              // a stale section. Round 0 has nothing to compare
                                              // with.
                                              if (i > 0 && LoadPdfSignSettings(ini, section).Left !=
                                                               std::to_string(i - 1))
                                                return false;
                                              TPdfSignSettings s = LoadPdfSignSettings(ini, section);
                                              s.Left = std::to_string(i);
                                              return SavePdfSignSettings(ini, section, s);
                                            };
                                          }),
            0)
      << "a user's saved settings went back";
  // The rounds check only the save before them, so the last one, "59" for both users, is checked
  // here.
  for (int u = 0; u < 2; ++u) EXPECT_EQ(LoadPdfSignSettings(ini, PdfSignSection(1, u)).Left, std::to_string(kSaves - 1));
}

}  // namespace
}  // namespace pel::reportengine
