/*
 * Signs small PDFs made on the spot and checks the result independently of the signing code, by
 * parsing the output's byte range and verifying its CMS signature with OpenSSL. The fixture
 * supplies a temporary folder and a key with its certificates, and its sign() runs the whole
 * file-to-file path: load, certificate, reserved size, field, appearance, save. The tests that
 * save into memory make the same calls themselves, without an appearance. Failure cases look at
 * both the error text and what is left in the target.
 */
#include "reportengine/pdfsign/TLitePDF.h"

#include <gtest/gtest.h>

#include "reportengine/pdfsign/tests/signing_fixture.h"
#include "samples/TempDir.h"

namespace pel::reportengine {
namespace {

namespace fs = std::filesystem;
using namespace pel::pdfsign_test;

struct LitePdfTest : ::testing::Test {
  samples::TempDir tmp;
  // Must stay declared after tmp: members are built in order and this initializer needs the
  // folder's path.
  Pki pki{fs::path(tmp.path()) / "pki"};

  // Opens the PDF, adds a signature sized for the PFX and signs it into the
  // target file; the signer's failure (if any) is rethrown.
  void sign(const fs::path& pdf, const fs::path& pfx, const fs::path& target, unsigned size = 0) {
    TLitePDF lite;
    lite.LoadFromFile(pdf.string(), "", true, false);
    core::MPdfSigner signer;
    signer.SetCertificate(pfx.string(), "tajne heslo");
    // The certificate has to be set by now, since the room to reserve is asked of the signer. A
    // size of 0 means that figure; a test passes its own to force a misfit.
    lite.SetSignatureSize(size ? size : signer.RequiredSignatureSize());
    const unsigned index = lite.CreateSignature("El.podpis 1", 0, static_cast<int>(lite.MMToUnit(10)),
                                                static_cast<int>(lite.MMToUnit(10)), 25, 8, kAnnotationPrint);
    lite.SetSignatureReason(index, "Elektronický podpis");
    lite.SetSignatureDate(index, 1767225600);
    // 500 x 160 pixels over 25 x 8 units is 20 pixels per unit both ways, so text of height 40
    // comes out 2 mm high and x = 50 lies 2.5 mm from the left edge.
    TLitePDFCanvas* dc = lite.AddResource(25, 8, 500, 160, 4);
    dc->DottedFrame(0.5, 1);
    dc->Text(50, 20, "Elektronicky", "Helvetica", 40);
    dc->Text(50, 70, "podepsáno", "Helvetica", 40);
    lite.SetSignatureAppearance(index, 0, lite.FinishResource(dc), 0, 0);
    try {
      lite.SaveToFileWithSignManual(target.string(), index, core::AppendSignatureDataCallback,
                                    core::FinishSignatureCallback, &signer);
    } catch (const TLitePDFException&) {
      // Throws the failure the signer kept from its callback, which tells more than the save's own
      // error. If it kept none, the call returns and the save's exception goes on unchanged.
      signer.RethrowCallbackFailure();
      throw;
    }
    lite.Close();
  }
};

TEST_F(LitePdfTest, SignedFileVerifiesOverItsByteRangeWithTheKeysCertificate) {
  const fs::path pdf = write_pdf(fs::path(tmp.path()) / "paska.pdf", 2);
  struct Case {
    const char* name;
    bool ca_first;
  } cases[] = {{"podpis.pfx", false}, {"ca_prvni.pfx", true}};
  // With ca_first the PFX lists the CA's certificate first and marks neither as the key's, so
  // taking the first one would fail the signer name check below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = fs::path(tmp.path()) / (std::string(c.name) + ".pdf");
    sign(pdf, pki.write_pfx(c.name, "tajne heslo", c.ca_first), out);
    const SignedCheck r = check_signed_pdf(read_bytes(out), pki.ca);
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.covers_all);
    EXPECT_TRUE(r.verifies);
    EXPECT_EQ(r.digest_nid, NID_sha256);
    EXPECT_EQ(r.signer_cn, "Mzdová účetní");

    // The signed document keeps its pages and carries one signature field
    // whose widget is printed.
    TLitePDF back;
    back.LoadFromFile(out.string(), "", true, false);
    EXPECT_EQ(back.GetPageCount(), 2);
    const auto bytes = read_bytes(out);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(/FT\s*/Sig)")));
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(/SigFlags\s*3)")));
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(/F\s*4\b)")));
    EXPECT_EQ(first_field_name(out), "El.podpis 1");
  }
}

TEST_F(LitePdfTest, SignatureLargerThanItsRoomLeavesTheTargetAsItWas) {
  const fs::path pdf = write_pdf(fs::path(tmp.path()) / "paska.pdf", 1);
  const fs::path pfx = pki.write_pfx("podpis.pfx", "tajne heslo", false);
  const fs::path in_place = fs::path(tmp.path()) / "v_miste.pdf";
  fs::copy_file(pdf, in_place);
  const auto before = read_bytes(in_place);
  try {
    // Source and target are the same file, so a write begun too early would destroy the input. An
    // RSA-2048 signature value alone takes 256 bytes, so 200 can never hold the CMS.
    sign(in_place, pfx, in_place, 200);
    ADD_FAILURE() << "a signature of more than 200 bytes was written";
  } catch (const TLitePDFException& e) {
    // rfind from position 0 tests for a prefix. This text lacks the "TLitePDF." start, which shows
    // that sign() passed on the signer's failure.
    EXPECT_EQ(std::string(e.what()).rfind("Chyba při podpisu dat: podpis (", 0), 0u) << e.what();
  }
  EXPECT_EQ(read_bytes(in_place), before);

  // Into memory: false and nothing given back.
  TLitePDF lite;
  lite.LoadFromFile(pdf.string(), "", true, false);
  core::MPdfSigner signer;
  signer.SetCertificate(pfx.string(), "tajne heslo");
  lite.SetSignatureSize(200);
  const unsigned index = lite.CreateSignature("El.podpis", 0, 1, 1, 1, 1, kAnnotationHidden);
  // Filled beforehand, so that finding it empty proves the failed save cleared it.
  std::vector<std::uint8_t> out{1, 2, 3};
  EXPECT_FALSE(lite.SaveToDataWithSignManual(index, core::AppendSignatureDataCallback, core::FinishSignatureCallback,
                                             &signer, out));
  EXPECT_TRUE(out.empty());
  // The save only returned false; the reason is still held by the signer.
  EXPECT_THROW(signer.RethrowCallbackFailure(), TLitePDFException);
}

TEST_F(LitePdfTest, SignsFromAndIntoMemory) {
  const auto pdf = read_bytes(write_pdf(fs::path(tmp.path()) / "paska.pdf", 1));
  TLitePDF lite;
  lite.LoadFromData(pdf.data(), pdf.size(), "", false);
  core::MPdfSigner signer;
  signer.SetCertificate(pki.write_pfx("podpis.pfx", "tajne heslo", false).string(), "tajne heslo");
  lite.SetSignatureSize(signer.RequiredSignatureSize());
  const unsigned index = lite.CreateSignature("El.podpis", 0, 1, 1, 1, 1, kAnnotationHidden);
  std::vector<std::uint8_t> out;
  // ASSERT stops here on failure, as the checks below need a signed document.
  ASSERT_TRUE(lite.SaveToDataWithSignManual(index, core::AppendSignatureDataCallback, core::FinishSignatureCallback,
                                            &signer, out));
  const SignedCheck r = check_signed_pdf(out, pki.ca);
  EXPECT_TRUE(r.verifies && r.covers_all);
  EXPECT_TRUE(std::regex_search(std::string(out.begin(), out.end()), std::regex(R"(/F\s*2\b)")));
}

TEST(LitePdf, UnitsConvertMillimetresByTheDocumentUnit) {
  TLitePDF lite;
  EXPECT_EQ(lite.GetUnit(), 1u);  // millimetres
  EXPECT_DOUBLE_EQ(lite.MMToUnit(25.4), 25.4);
}

TEST(LitePdf, FailuresNameTheirOperation) {
  samples::TempDir tmp;
  const fs::path junk = fs::path(tmp.path()) / "poskozeny.pdf";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // load. The header is valid but no objects or cross-reference table follow.
  std::ofstream(junk) << "%PDF-1.4\nnic\n";
  struct Case {
    std::string file, prefix;
  } cases[] = {{junk.string(), "TLitePDF.LoadFromFile: "},
               {(fs::path(tmp.path()) / "chybi.pdf").string(), "TLitePDF.LoadFromFile: "},
               {"", "TLitePDF.LoadFromFile: Assertion"}};
  for (const Case& c : cases) {
    TLitePDF lite;
    try {
      lite.LoadFromFile(c.file, "", true, false);
      ADD_FAILURE() << c.file << " opened";
    } catch (const TLitePDFException& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.prefix, 0), 0u) << e.what();
    }
    // Nothing open: the signing operations refuse.
    EXPECT_THROW((void)lite.GetPageCount(), TLitePDFException);
  }
}

}  // namespace
}  // namespace pel::reportengine
