// Signing, enveloping and the decryption of answers, each read back by the
// outside openssl program (what the portal and the authority do).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "clients/security/cms.h"
#include "clients/security/gzip_streams.h"
#include "clients/security/tests/security_fixture.h"
#include "core/files/base64.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::clients::security {
namespace {

namespace pki = ::pel::testsupport::pki;
using pel::testsupport::RunTool;
using test::SharedPki;

// Reads raw bytes, so the result can be compared with signed or gzipped data. A file that cannot
// be opened reads as an empty string, so a missing output of the outside program shows up as a
// failed comparison and not as an error here.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// gtest builds a new fixture object for each test, so messages and certificates don't carry over.
// The files are the meeting point between the code under test and openssl: one side writes them,
// the other reads them by path.
class ClientCms : public ::testing::Test {
 protected:
  // Both identities go through a PFX file and its password, so loading is exercised too. A fatal
  // failure here keeps gtest from running the test body.
  void SetUp() override {
    ASSERT_TRUE(pki::WritePfx(Path("signer.pfx"), SharedPki().signer, "podpis", &SharedPki().ca));
    ASSERT_TRUE(pki::WritePfx(Path("authority.pfx"), SharedPki().authority, "urad"));
    ASSERT_TRUE(LoadCertificateFromFile(Path("signer.pfx"), "podpis", signer, sink()));
    ASSERT_TRUE(LoadCertificateFromFile(Path("authority.pfx"), "urad", authority_with_key, sink()));
    // Built from the PEM certificate alone, so it has no private key. It serves as the recipient
    // to encrypt for and as the keyless certificate in the failure cases; authority_with_key is
    // the one that can open envelopes.
    authority = Certificate::FromBytes(SharedPki().authority.cert_pem);
    ASSERT_TRUE(pki::WriteFile(Path("ca.pem"), SharedPki().ca.cert_pem));
    ASSERT_TRUE(pki::WriteFile(Path("authority_key.pem"), SharedPki().authority.key_pem));
    ASSERT_TRUE(pki::WriteFile(Path("authority_cert.pem"), SharedPki().authority.cert_pem));
    // Key and certificate in one file, the form handed to the outside library through its
    // environment variable.
    ASSERT_TRUE(pki::WriteFile(Path("authority_both.pem"),
                               SharedPki().authority.key_pem + SharedPki().authority.cert_pem));
  }
  // Plain concatenation: no separator is added between the folder and the name.
  std::string Path(const std::string& name) const { return dir.path() + name; }
  // Stores each message as kind, colon, text, so an error reads "E:..." and one string comparison
  // checks both parts. The lambda captures this and must not be called after the fixture is gone.
  MessageSink sink() {
    return [this](char kind, const std::string& text) { messages.push_back(std::string(1, kind) + ":" + text); };
  }
  // The answer as the authority sends it: the content gzipped and enveloped
  // for the recipient, Base64 (the outside program does it).
  std::string AuthorityAnswer(const std::string& content, const std::string& recipient_pem) {
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a failure the
    // helper therefore runs on and still returns something.
    EXPECT_TRUE(pki::WriteFile(Path("answer.gz"), GzipCompress(content)));
    EXPECT_TRUE(pki::WriteFile(Path("recipient.pem"), recipient_pem));
    // -binary matters: without it openssl treats the input as text and rewrites line endings,
    // which would corrupt the gzip. The file names are fixed, so each call overwrites the files of
    // the one before; only the returned string lasts.
    const auto r = RunTool({"openssl", "cms", "-encrypt", "-binary", "-des3", "-in", Path("answer.gz"), "-outform",
                            "DER", "-out", Path("answer.p7m"), Path("recipient.pem")});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return core::EncodeBase64Standard(ReadFile(Path("answer.p7m")));
  }

  pel::samples::TempDir dir;
  std::vector<std::string> messages;
  Certificate signer;
  Certificate authority;
  Certificate authority_with_key;
};

TEST_F(ClientCms, DetachedSignatureVerifiesWithSha256AndSigningTime) {
  // Windows-1250 bytes of a filing, an odd count of them.
  std::string content = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><Podani>\xe8\xf8\xbe</Podani>";
  // The literal is 65 bytes long, already odd, so nothing is appended now. The line keeps the
  // count odd if somebody edits the text.
  if (content.size() % 2 == 0) content += "x";
  const std::time_t before = std::time(nullptr);
  const std::optional<std::string> signature = SignText(content, signer, true, sink());
  ASSERT_TRUE(signature) << (messages.empty() ? "" : messages[0]);
  EXPECT_TRUE(messages.empty());
  // The signature comes back as Base64 text broken by CR LF, and the strict decoder below has to
  // accept those breaks.
  EXPECT_NE(signature->find("\r\n"), std::string::npos);
  const std::optional<std::string> der = core::DecodeBase64Strict(*signature);
  ASSERT_TRUE(der);
  ASSERT_TRUE(pki::WriteFile(Path("sig.p7s"), *der));
  ASSERT_TRUE(pki::WriteFile(Path("content.xml"), content));

  // The signature holds no content, so -content supplies it. -CAfile makes openssl check the chain
  // up to the test authority, and -purpose any lifts its check of what the signer's certificate
  // may be used for.
  const auto verify = RunTool({"openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in", Path("sig.p7s"),
                               "-content", Path("content.xml"), "-CAfile", Path("ca.pem"), "-purpose", "any",
                               "-out", Path("verified.out")});
  EXPECT_EQ(verify.exit_code, 0) << verify.output;
  EXPECT_EQ(ReadFile(Path("verified.out")), content) << "every byte signed, the odd last one too";

  // One byte changed: the signature no longer holds.
  ASSERT_TRUE(pki::WriteFile(Path("changed.xml"), content.substr(0, content.size() - 1) + "y"));
  // The closing '>' became 'y' and the length stayed the same, so only a digest that covers the
  // last byte can tell the two files apart.
  const auto changed = RunTool({"openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in", Path("sig.p7s"),
                                "-content", Path("changed.xml"), "-CAfile", Path("ca.pem"), "-purpose", "any",
                                "-out", "/dev/null"});
  EXPECT_NE(changed.exit_code, 0);

  const auto print = RunTool({"openssl", "cms", "-cmsout", "-print", "-inform", "DER", "-in", Path("sig.p7s")});
  ASSERT_EQ(print.exit_code, 0) << print.output;
  EXPECT_NE(print.output.find("sha256"), std::string::npos);
  EXPECT_NE(print.output.find("signingTime"), std::string::npos);
  EXPECT_NE(print.output.find("eContent: <ABSENT>"), std::string::npos) << "detached: no content inside";
  EXPECT_NE(print.output.find("Jan Nov"), std::string::npos) << "the signer's certificate travels along";
  (void)before;
}

TEST_F(ClientCms, AttachedSignatureCarriesTheContent) {
  const std::optional<std::string> signature = SignText("obsah", signer, false, sink());
  ASSERT_TRUE(signature);
  ASSERT_TRUE(pki::WriteFile(Path("att.p7s"), *core::DecodeBase64Strict(*signature)));
  // No -content this time: openssl has to take the signed bytes out of the signature itself and
  // write them to att.out.
  const auto verify = RunTool({"openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in", Path("att.p7s"),
                               "-CAfile", Path("ca.pem"), "-purpose", "any", "-out", Path("att.out")});
  EXPECT_EQ(verify.exit_code, 0) << verify.output;
  EXPECT_EQ(ReadFile(Path("att.out")), "obsah");
}

TEST_F(ClientCms, SigningWithoutAKeyFailsWithTheMessage) {
  // Failure is an empty optional plus exactly one message, not an exception. Only the fixed
  // beginning of the message is checked, as the rest gives the cause.
  EXPECT_FALSE(SignText("obsah", authority, true, sink()));  // a certificate without its key
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("E:Chyba při šifrování dokumentu : ")) << messages[0];
}

TEST_F(ClientCms, EnvelopeIsTripleDesAndOpensWithTheAuthoritysKey) {
  // The byte 9A is not valid UTF-8 on its own, so a conversion of the text on the way would show
  // in the comparison.
  const std::string body = std::string("<Body>") + std::string(5000, 'a') + "\x9a</Body>";
  for (const bool gzip_first : {false, true}) {
    const std::string envelope = EncryptForAuthority(body, gzip_first, authority);
    ASSERT_TRUE(pki::WriteFile(Path("env.p7m"), *core::DecodeBase64Strict(envelope)));
    const auto print = RunTool({"openssl", "cms", "-cmsout", "-print", "-inform", "DER", "-in", Path("env.p7m")});
    EXPECT_NE(print.output.find("des-ede3-cbc"), std::string::npos) << print.output.substr(0, 2000);
    // openssl uses -recip to find the entry for this certificate in the envelope and -inkey to
    // open it.
    const auto decrypt = RunTool({"openssl", "cms", "-decrypt", "-binary", "-inform", "DER", "-in", Path("env.p7m"),
                                  "-inkey", Path("authority_key.pem"), "-recip", Path("authority_cert.pem"), "-out",
                                  Path("env.out")});
    ASSERT_EQ(decrypt.exit_code, 0) << decrypt.output;
    const std::string opened = ReadFile(Path("env.out"));
    // With gzip_first the decrypted bytes are still compressed and must be unpacked before
    // comparing; without it they are the body itself.
    EXPECT_EQ(gzip_first ? GunzipStrict(opened) : opened, body) << gzip_first;
  }
  // Encrypting reports an unusable certificate by throwing, unlike signing and decrypting, which
  // send a message to the sink and return an empty result.
  EXPECT_THROW((void)EncryptForAuthority("x", false, Certificate{}), CmsError);
}

TEST_F(ClientCms, AnswersDecryptAndUnpackEvenWithAnOddByteCount) {
  // Find contents whose gzip form has an odd and an even length.
  std::string odd, even;
  // Lengthens the content by one letter a turn and files it by the parity of its gzip length. A
  // later hit replaces an earlier one of the same parity, which does no harm: any one of each will
  // do.
  for (int n = 0; odd.empty() || even.empty(); ++n) {
    const std::string c = "<Odpoved>" + std::string(static_cast<std::size_t>(n), 'z') + "</Odpoved>";
    (GzipCompress(c).size() % 2 ? odd : even) = c;
  }
  for (const std::string& content : {odd, even}) {
    messages.clear();
    const std::string answer = AuthorityAnswer(content, SharedPki().authority.cert_pem);
    DecryptOptions options;
    options.sink = sink();
    EXPECT_EQ(DecryptAnswer(authority_with_key, answer, options), content);
    options.binary_envelope = false;
    EXPECT_EQ(DecryptAnswer(authority_with_key, answer, options), content);
    // gtest evaluates the streamed messages[0] only when the expectation fails, that is, when
    // there is at least one message.
    EXPECT_TRUE(messages.empty()) << messages[0];
  }
  const std::string odd_gz = GzipCompress(odd);
  // Dropping the last byte imitates content counted in whole 16-bit units: 41 bytes would give 20
  // units, or 40 bytes. The gzip trailer is then one byte short, which the strict reader refuses.
  EXPECT_THROW((void)GunzipStrict(odd_gz.substr(0, odd_gz.size() - 1)), GzipError) << "the first try fails";
  EXPECT_EQ(UnpackAnswerContent(odd_gz), odd) << "the second, with the last byte, succeeds";

  // The last byte is the top byte of the length: not zero from 16 MiB on,
  // so only the real last byte (no zero put in its place) unpacks it.
  std::string big(std::size_t{1} << 24, 'n');
  // The gzip trailer ends with the unpacked length, low byte first. For 1 << 24 bytes that is 00
  // 00 00 01, so the last byte is 1; any shorter content would end in 0 and hide a wrongly filled
  // byte.
  std::string big_gz = GzipCompress(big);
  if (big_gz.size() % 2 == 0) {
    big += 'm';
    big_gz = GzipCompress(big);
  }
  // One more letter may not change the parity of the compressed length, so further ones are tried.
  // The limit of 64 keeps the test from compressing 16 MiB endlessly.
  for (int k = 0; big_gz.size() % 2 == 0 && k < 64; ++k) {
    big += static_cast<char>('a' + k % 26);
    big_gz = GzipCompress(big);
  }
  // Guards the case itself: with an even length or a zero last byte the final check would pass
  // without testing the lost byte.
  ASSERT_EQ(big_gz.size() % 2, 1u);
  ASSERT_NE(big_gz.back(), '\0');
  EXPECT_EQ(UnpackAnswerContent(big_gz), big);
}

TEST_F(ClientCms, AnswerFailuresSayWhyAndLeaveTheRawBytesInThePrivateFolder) {
  DecryptOptions options;
  options.sink = sink();
  // The test does not create this folder; DecryptAnswer has to, including its parent.
  options.error_folder = Path("private/zorvik");

  // Enveloped for somebody else.
  const std::string foreign = AuthorityAnswer("<Odpoved/>", SharedPki().other.cert_pem);
  // Decryption failures come back as an empty string with one message, so a caller learns the
  // reason only from the sink.
  EXPECT_EQ(DecryptAnswer(authority_with_key, foreign, options), "");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("E:Chyba decrypt - ")) << messages[0];

  messages.clear();
  EXPECT_EQ(DecryptAnswer(authority, foreign, options), "") << "no key";
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "E:Chyba přidání certifikátu.");

  // Decrypts, but holds no gzip.
  messages.clear();
  ASSERT_TRUE(pki::WriteFile(Path("plain.txt"), "not gzip data"));
  // Encrypted for the right recipient, so decryption succeeds and the failure can only come from
  // unpacking.
  ASSERT_EQ(RunTool({"openssl", "cms", "-encrypt", "-binary", "-des3", "-in", Path("plain.txt"), "-outform", "DER",
                     "-out", Path("plain.p7m"), Path("authority_cert.pem")})
                .exit_code,
            0);
  const std::string not_gzip = core::EncodeBase64Standard(ReadFile(Path("plain.p7m")));
  EXPECT_EQ(DecryptAnswer(authority_with_key, not_gzip, options), "");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("E:Chyba při rozzipování streamu - ")) << messages[0];
  std::vector<std::filesystem::path> left;
  for (const auto& e : std::filesystem::directory_iterator(options.error_folder)) left.push_back(e.path());
  // One file after three failed calls: the two that never got as far as decrypted content left
  // nothing behind.
  ASSERT_EQ(left.size(), 1u);
  const std::string name = left[0].filename().string();
  EXPECT_TRUE(name.starts_with("Error") && name.ends_with(".zip")) << name;
  // "not gzip data" has 13 bytes, which makes 6 whole units or 12 bytes, so the final 'a' is
  // missing from the saved file.
  EXPECT_EQ(ReadFile(left[0]), "not gzip dat") << "the whole 16-bit units of the content";
  struct stat st{};
  ASSERT_EQ(::stat(options.error_folder.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries. Folder and file must be open to
  // their owner alone, since the file holds decrypted content.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(left[0].c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ClientCms, OutsideLibraryIsTriedFirstInModeZeroThenOne) {
  const char* library_path = std::getenv("PEL_TEST_CMS_LIBRARY");
  ASSERT_NE(library_path, nullptr);
  std::unique_ptr<CmsDecryptLibrary> library = MakeCmsDecryptLibrary(library_path);
  ASSERT_TRUE(library);
  EXPECT_FALSE(MakeCmsDecryptLibrary(""));
  ::setenv("STANDIN_CMS_KEY", Path("authority_both.pem").c_str(), 1);
  ::unsetenv("STANDIN_MODE0_OK");

  std::string odd;
  // Stops at the first content with an odd gzip length, so that the library path is also tested on
  // the byte that whole 16-bit units would lose.
  for (int n = 0; odd.empty(); ++n) {
    const std::string c = "<Notifikace>" + std::string(static_cast<std::size_t>(n), 'n') + "</Notifikace>";
    if (GzipCompress(c).size() % 2) odd = c;
  }
  const std::string answer = AuthorityAnswer(odd, SharedPki().authority.cert_pem);
  DecryptOptions options;
  options.sink = sink();
  options.try_library_first = true;
  // Only a borrowed pointer: the unique_ptr above must stay alive as long as these options are
  // used.
  options.library = library.get();
  // No certificate of our own at all: only the library can open it (mode 1,
  // after mode 0 refused), and its odd byte count is unpacked whole.
  EXPECT_EQ(DecryptAnswer(Certificate{}, answer, options), odd);
  EXPECT_TRUE(messages.empty()) << messages[0];

  // A library that refuses both modes falls back to the key, silently.
  ::setenv("STANDIN_CMS_KEY", Path("nonexistent.pem").c_str(), 1);
  // This call passes the certificate with its key, because the fallback needs one; the empty
  // certificate used before would not do.
  EXPECT_EQ(DecryptAnswer(authority_with_key, answer, options), odd);
  EXPECT_TRUE(messages.empty());
  // A library file that is not there falls back the same.
  std::unique_ptr<CmsDecryptLibrary> missing = MakeCmsDecryptLibrary(Path("missing.so"));
  options.library = missing.get();
  EXPECT_EQ(DecryptAnswer(authority_with_key, answer, options), odd);
  ::unsetenv("STANDIN_CMS_KEY");

  // The S/MIME text the library is handed ends its header LF CR LF CR.
  const std::string smime = SmimeEnvelopeText("abc");
  // YWJj is the Base64 of "abc". Searching for header end and body as one string proves that
  // nothing stands between them.
  EXPECT_NE(smime.find("Content-Transfer-Encoding: base64\n\r\n\rYWJj\r\n"), std::string::npos);
  EXPECT_TRUE(smime.starts_with("MIME-Version: 1.0\r\nContent-Disposition: attachment;\r\n"));
}

TEST(ClientDigest, Md5FingerprintOfTheUtf8Form) {
  EXPECT_EQ(TextDigestMd5Hex(""), "");
  EXPECT_EQ(TextDigestMd5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // Over the two UTF-8 bytes C5 99 of "ř", not its one single-byte F8.
  const auto r = RunTool({"openssl", "dgst", "-md5"}, "\xc5\x99");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // openssl prints a label, then "= " and the digest; the 32 characters after that are the 16
  // bytes in hex. They are put in upper case below, the form TextDigestMd5Hex returns.
  std::string hex = r.output.substr(r.output.find("= ") + 2, 32);
  for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(TextDigestMd5Hex("ř"), hex);
  const std::string any = TextDigestMd5Hex("Podání");
  EXPECT_EQ(any.size(), 32u);
  EXPECT_EQ(any.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(ClientDigest, Base64LinesOf64) {
  // 100 bytes give 136 Base64 characters, so the lines hold 64, 64 and 8, and the short last one
  // ends in CR LF too.
  const std::string b = Base64Lines(std::string(100, 'x'));
  EXPECT_EQ(b.find("\r\n"), 64u);
  EXPECT_TRUE(b.ends_with("\r\n"));
  EXPECT_EQ(core::DecodeBase64Strict(b), std::string(100, 'x'));
  EXPECT_EQ(Base64Lines(""), "");
}

}  // namespace
}  // namespace pel::clients::security
