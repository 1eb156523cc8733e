/*
 * Builds the mail attachments from a four-page data set and reads them back by other means: the
 * container through ReadQJOStream, the PDF through PoDoFo, pdfinfo, qpdf and several text readers.
 * fill_set supplies the pages, EmployeePages picks one employee's, and BuildQjoAttachment or
 * BuildPdfAttachment turns them into bytes. The two kinds take the password differently: the
 * container gets its digest, the PDF its plain text. The fixture sets known cipher keys before
 * each test and puts the former settings back afterwards.
 */
#include <gtest/gtest.h>
#include <podofo/podofo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

#include "core/archive/digests.h"
#include "printtemplates/MailAttachments.h"
#include "samples/TempDir.h"
#include "samples/emf_page.h"
#include "testsupport/fixtures/outside_tool.h"
#include "reportengine/tests/report_fixture.h"

namespace pel::printtemplates {
namespace {

// The box and the last argument both depend on n, so pages of different n have different bytes and
// an equality check tells which page came back. For n = 3 the box is {300, 100, 700, 600}.
TByteStream page(int n) {
  const int box[4] = {100 * n, 100, 100 * n + 400, 600};
  const std::string emf = samples::MakeEmfPage(4960, 7016, box, 0x000000FFu + static_cast<std::uint32_t>(n));
  return TByteStream(emf.begin(), emf.end());
}

// Standard error is joined to the output, so when pdfinfo cannot open the file its complaint is in
// the returned text and shows in the failed check. Both arguments stand in single quotes on the
// shell line and must not contain one.
std::string pdfinfo(const std::string& file, const std::string& password) {
  const std::string command = "pdfinfo -upw '" + password + "' '" + file + "' 2>&1";
  // pclose as the deleter ends the process on every way out of the function.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) text.append(buffer.data(), n);
  return text;
}

struct MailAttachments : ::testing::Test {
  void SetUp() override {
    // The copy keeps all settings but the two keys as they were. TearDown puts it back, and
    // googletest runs that even after a failed ASSERT, so the test keys do not reach later tests.
    saved = core::GetCipherSettings();
    core::CipherSettings s = saved;
    s.container_key = "QwErTyUiOpAsDfGh";
    // The key-file key the installation made at setup.
    s.key_file_key = "instalace-5d0c8e2a71b4f936";
    core::SetCipherSettings(s);
  }
  void TearDown() override { core::SetCipherSettings(saved); }
  core::CipherSettings saved;
  samples::TempDir dir;
};

// The data set of a mailing: employee 5 has three pages, employee 6 one.
void fill_set(TQJFFileSetObject& set) {
  // Stream i holds page(i + 1) and its header I<i> names the owner. Employee 5 therefore has
  // streams 0, 2 and 3, which are pages 1, 3 and 4; employee 6 has stream 1, page 2.
  const long owners[] = {5, 6, 5, 5};
  for (int i = 0; i < 4; ++i) {
    set.AddStream(std::make_unique<TByteStream>(page(i + 1)));
    set.SetHeaderValue("I" + std::to_string(i), std::to_string(owners[i]));
  }
}

TEST_F(MailAttachments, ThreePagesGoIntoOneContainerThatOpensWithTheEmployeesOwnPassword) {
  // The key file the employee sent carries the digest of his password; the
  // import stored it, and the container is enciphered with it in key mode 3.
  const std::string key_file = dir.path() + "novak.QJK";
  SaveKeyFile(key_file, "Novák Jan", "jan@firma.cz", "Heslo-Emp5");
  std::string failure;
  const std::optional<TKeyFileContent> key = ReadKeyFileContent(key_file, failure);
  ASSERT_TRUE(key) << failure;
  const std::optional<std::string> digest = key->digest;

  TQJFFileSetObject set;
  fill_set(set);
  const std::vector<TByteStream> pages = EmployeePages(&set, 5);
  ASSERT_EQ(pages.size(), 3u);
  MailAttachmentInfo info;
  // The container is built with the stored digest, while ReadQJOStream below is given the plain
  // password.
  info.password = *digest;
  info.output_name = "Sestava";
  info.employee_name = "Novák Jan";
  info.period = "0226";
  const std::optional<TByteStream> qjo = BuildQjoAttachment(pages, info);
  ASSERT_TRUE(qjo);

  std::unique_ptr<THeaderList> header;
  std::string token;
  // A wrong password both throws and leaves its message in failure, so the text is cleared before
  // the next read; otherwise a later failure could print the old message.
  EXPECT_THROW((void)ReadQJOStream(*qjo, failure, header, token, "Heslo-jine", {}), StoredReportFormatError);
  EXPECT_EQ(failure, "Data nelze dešifrovat, pravděpodobně chybné heslo!!!");
  failure.clear();
  const auto content = ReadQJOStream(*qjo, failure, header, token, "Heslo-Emp5", {});
  ASSERT_NE(content, nullptr) << failure;
  ASSERT_TRUE(header);
  EXPECT_EQ(header->Value("QJONAME"), "Sestava");
  EXPECT_EQ(header->Value("QJOOWNER"), "Novák Jan");
  EXPECT_EQ(header->Value("QJOOPOZN"), "0226");
  EXPECT_EQ(header->Value("QJOOPCNT"), "3");
  // No accountant was set in info, so the sender falls back to this fixed text.
  EXPECT_EQ(header->Value("QJOFROM"), "Nezadáno");
  EXPECT_EQ(header->Value("EXT"), ".emf");
  // With several pages the deciphered content is itself a file set. Its streams are numbered anew
  // from 0 in the order of the pages, so page 3 is stream 1 because employee 6's page 2 was
  // skipped.
  TQJFFileSetObject back;
  ASSERT_TRUE(back.ReadFromStream(*content, false));
  ASSERT_EQ(back.StreamCount(), 3);
  EXPECT_EQ(*back.GetStream(0), page(1));
  EXPECT_EQ(*back.GetStream(1), page(3));
  EXPECT_EQ(*back.GetStream(2), page(4));
}

TEST_F(MailAttachments, OnePageIsTheContainersContentAndAnEmptyMemberGivesNoAttachment) {
  MailAttachmentInfo info;
  // The digest is the MD5 hex text of the password, which is why plain "x" opens the container
  // below.
  info.password = core::Md5Hex("x");
  info.accountant = "Účetní Jana";
  const TByteStream one = page(2);
  const auto qjo = BuildQjoAttachment({one}, info);
  ASSERT_TRUE(qjo);
  std::unique_ptr<THeaderList> header;
  std::string failure, token;
  const auto content = ReadQJOStream(*qjo, failure, header, token, "x", {});
  ASSERT_NE(content, nullptr) << failure;
  // A single page is stored bare, without a file set around it, unlike the three pages above.
  EXPECT_EQ(*content, one);
  EXPECT_EQ(header->Value("QJOOPCNT"), "1");
  EXPECT_EQ(header->Value("QJOFROM"), "Účetní Jana");

  TQJFFileSetObject set;
  fill_set(set);
  *set.GetStream(2) = TByteStream{};
  // Stream 2 is one of employee 5's three pages. One empty page voids the whole list, so no
  // attachment with a page missing can be built from it.
  EXPECT_TRUE(EmployeePages(&set, 5).empty());
  EXPECT_FALSE(BuildQjoAttachment({}, info));
}

TEST_F(MailAttachments, PdfPagesAreEncryptedWithAes256UnderTheEmployeesPassword) {
  TQJFFileSetObject set;
  fill_set(set);
  MailAttachmentInfo info;
  info.password = "PdfHeslo-5";
  info.employee_name = "Řehoř Žák";
  info.period = "0226";
  info.accountant = "Účetní Jana";
  // Both ways of drawing the pages must give the same encryption, page count and document
  // information.
  for (bool as_image : {false, true}) {
    SCOPED_TRACE(as_image ? "pictures" : "vectors");
    info.pdf_as_image = as_image;
    std::string error;
    const auto pdf = BuildPdfAttachment(EmployeePages(&set, 5), info, &error);
    ASSERT_TRUE(pdf) << error;
    const std::string file = dir.path() + (as_image ? "i.pdf" : "v.pdf");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before PoDoFo and pdfinfo open it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(pdf->data()),
                                                 static_cast<std::streamsize>(pdf->size()));
    // The password error below is expected; without these two calls PoDoFo could print its own
    // messages about it.
    PoDoFo::PdfError::EnableDebug(false);
    PoDoFo::PdfError::EnableLogging(false);
    PoDoFo::PdfMemDocument doc;
    try {
      doc.Load(file.c_str());
      FAIL() << "opened without its password";
    } catch (const PoDoFo::PdfError& e) {
      ASSERT_EQ(e.GetError(), PoDoFo::ePdfError_InvalidPassword);
    }
    // The load stopped at the password, and SetPassword finishes it on the same document object,
    // so doc must not be replaced in between.
    ASSERT_NO_THROW(doc.SetPassword("PdfHeslo-5"));
    ASSERT_NE(doc.GetEncrypt(), nullptr);
    EXPECT_EQ(doc.GetEncrypt()->GetEncryptAlgorithm(), PoDoFo::PdfEncrypt::ePdfEncryptAlgorithm_AESV3R6);
    EXPECT_EQ(doc.GetPageCount(), 3);
    // The document information is encrypted too, so pdfinfo needs the password. The runs of spaces
    // in the expected texts are pdfinfo's own column padding.
    const std::string info_text = pdfinfo(file, "PdfHeslo-5");
    EXPECT_NE(info_text.find("Title:           KOVRA, s.r.o. - sestava 0226"), std::string::npos) << info_text;
    EXPECT_NE(info_text.find("Subject:         Sestava zaměstnance Řehoř Žák"), std::string::npos);
    EXPECT_NE(info_text.find("Author:          Účetní Jana"), std::string::npos);
  }
}

// The mailed payslip as the employee's PDF reader gets its text: opened
// with his password, every word of the page in poppler, MuPDF, pdfminer
// and pypdf, its Czech letters and its amounts as printed; the employer's
// name, which the layout places past the printable width into the right
// margin, whole.
TEST_F(MailAttachments, ThePayslipsTextReadsInEveryPdfReader) {
  using namespace reportengine;
  using reportengine::testing::SectionLine;
  using reportengine::testing::TextLine;
  EnsureGuiApplication();
  TSestava r;
  const std::vector<std::string> row = {"Výplatní lístek 01/2026", "Řehoř Žák", "Hrubá mzda", "42 350,00",
                                        "Srážka \"záloha\"; exekuce", "-1 234,50", "Zaměstnavatel Kovo Brno a.s."};
  r.SetData({"F0", "F1", "F2", "F3", "F4", "F5", "F6"}, {}, {row});
  std::vector<std::string> lines = {"I,2,0,826,1169,50,50,50,50,1,0", SectionLine(osBody, 400)};
  // Six fields fill three lines of two columns: field 3 lands at left 400, top 40.
  for (int i = 0; i < 6; ++i)
    lines.push_back(TextLine("T", 2, std::to_string(i), i % 2 == 0 ? 0 : 400, 40 * (i / 2), 300, 20, "", i % 2));
  // The page is 726 wide: the box runs 34 past it.
  lines.push_back(TextLine("T", 2, "6", 560, 160, 200, 20));
  r.SetPredloha(lines);
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::string emf;
  ASSERT_TRUE(r.output->WritePageMetafile(emf, 0, true));
  MailAttachmentInfo info;
  info.password = "PdfHeslo-5";
  info.employee_name = "Řehoř Žák";
  info.period = "0126";
  std::string error;
  const auto pdf = BuildPdfAttachment({TByteStream(emf.begin(), emf.end())}, info, &error);
  ASSERT_TRUE(pdf) << error;
  const std::string locked = dir.path() + "vl.pdf", open = dir.path() + "vl_open.pdf";
  std::ofstream(locked, std::ios::binary).write(reinterpret_cast<const char*>(pdf->data()),
                                                static_cast<std::streamsize>(pdf->size()));
  // The readers get an unlocked copy, so their results depend on the text alone and not on how
  // each handles passwords.
  const auto decrypted = testsupport::RunTool({"qpdf", "--password=PdfHeslo-5", "--decrypt", locked, open});
  ASSERT_EQ(decrypted.exit_code, 0) << decrypted.output;
  std::vector<std::string> expected;
  for (const std::string& t : row)
    for (std::string& w : testsupport::WordsOf(t)) expected.push_back(std::move(w));
  // Readers may give the words in different orders, so both lists are sorted. Repeated words still
  // count: a word lost, split or given twice fails the comparison.
  std::sort(expected.begin(), expected.end());
  for (const auto& [reader, text] : testsupport::PdfTextInEveryReader(open)) {
    SCOPED_TRACE(reader);
    std::vector<std::string> words = testsupport::WordsOf(text);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, expected) << text;
  }
}

TEST_F(MailAttachments, ADamagedPageGivesNoPdf) {
  TByteStream bad = page(1);
  // An EMF header takes at least 88 bytes, so 60 cut the page inside it. The builder must return
  // no value and also say why.
  bad.resize(60);
  std::string error;
  EXPECT_FALSE(BuildPdfAttachment({bad}, MailAttachmentInfo{}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pel::printtemplates
