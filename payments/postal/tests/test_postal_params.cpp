// The postal task's parameter file: its fixed layout in the Kamenický code
// page, the blank file made when missing, and a file of another length left
// alone with the task stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "payments/postal/PostalParams.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payments::postal {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The recording host is in place before a test opens a file, so messages are collected instead of
// shown. The scope owns it, and host is only a borrowed pointer for looking at the entries.
struct PostalParamsTest : ::testing::Test {
  PostalParamsTest() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // Joins path and name without a separator, so dir.path() must already end with one.
  std::string File() const { return dir.path() + kPostalParamFileName; }
  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

// The first Create writes the blank record and the second reads it from disk, so both directions
// are checked, and neither may show a message.
TEST_F(PostalParamsTest, AMissingFileIsCreatedBlankAndReadsBackEmpty) {
  auto p = TNParam::Create(dir.path());
  const std::string bytes = ReadBytes(File());
  ASSERT_EQ(bytes.size(), 432u);
  EXPECT_EQ(bytes[0], 60);                        // every text at its full width
  EXPECT_EQ(bytes.substr(1, 60), std::string(60, ' '));
  EXPECT_EQ(bytes[280], 1);                       // the diskette: length 1, code 0
  EXPECT_EQ(bytes[281], 0);
  EXPECT_EQ(bytes[284], 0);                       // the empty date
  // The literal is split so that the "0" is not taken as a further digit of the hex escape; the
  // length 2 covers the length byte and the digit.
  EXPECT_EQ(bytes.substr(371, 2), std::string("\x01" "0", 2));  // the output code as "0"
  auto again = TNParam::Create(dir.path());
  EXPECT_EQ(again->Values.sender_name, "");
  EXPECT_EQ(again->Values.date, core::TYPDATUM{});
  EXPECT_EQ(again->Values.diskette, '\0');
  EXPECT_EQ(again->Values.delivery, '\0');
  EXPECT_EQ(again->Values.bank_output, 0);
  EXPECT_TRUE(host->entries().empty()) << host->texts();
}

TEST_F(PostalParamsTest, FieldsAreStoredAtTheirPlacesAndWidths) {
  TPostalParams v;
  v.sender_name = "Šedá";
  v.account_number = "19";
  v.bank_code = "0800";
  v.diskette = 'A';
  v.delivery = '1';
  v.date = {7, 3, 2026};
  v.bank_output = 23;
  v.place_of_issue = "Žďár nad Sázavou";
  const auto r = EncodePostalParams(v);
  const std::string bytes(r.begin(), r.end());
  // "Šedá" in the Kamenický code page, then blanks to 60.
  EXPECT_EQ(bytes.substr(1, 4), std::string("\x9B" "ed\xA0", 4));
  EXPECT_EQ(bytes.substr(5, 56), std::string(56, ' '));
  // Length byte 10, then eight blanks and "19": a number stands at the right end of its field.
  EXPECT_EQ(bytes.substr(258, 11), std::string("\x0A") + "        19");
  EXPECT_EQ(bytes.substr(284, 9), std::string("\x08") + "07032026");
  EXPECT_EQ(bytes.substr(371, 3), std::string("\x02") + "23");
  EXPECT_EQ(bytes.substr(309, 2), std::string("\x01") + "1");
  // The whole struct comes back equal because decoding trims the fill again; this holds as each
  // text here fits its width and has no blanks at its ends.
  EXPECT_EQ(DecodePostalParams(r), v);
}

TEST_F(PostalParamsTest, ValuesSurviveWriteAndReopen) {
  {
    auto p = TNParam::Create(dir.path());
    // Write(true) releases a record lock, so the lock is taken by this read first. The inner block
    // ends the first TNParam before the file is opened again.
    ASSERT_EQ(p->Read(true), 0);
    p->Values.sender_name = "Pila Šumava s.r.o.";
    p->Values.sender_number = "123456";
    p->Values.post_number = "1234567890";
    ASSERT_TRUE(p->Write(true));
  }
  auto p = TNParam::Create(dir.path());
  EXPECT_EQ(p->Values.sender_name, "Pila Šumava s.r.o.");
  EXPECT_EQ(p->Values.sender_number, "123456");
  EXPECT_EQ(p->Values.post_number, "1234567890");
  EXPECT_EQ(ReadBytes(File()).size(), 432u);
}

TEST_F(PostalParamsTest, AFileOfAnotherLengthStopsTheTaskAndStaysAsItWas) {
  // An existing file of 0 bytes counts as a wrong length, not as missing, and 864 shows that two
  // whole records are refused as well.
  for (std::size_t size : {0u, 431u, 433u, 864u}) {
    const std::string content(size, 'x');
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << content;
    // Cleared for each size, as exactly one message is expected per attempt.
    host->clear();
    EXPECT_THROW((void)TNParam::Create(dir.path()), TPostalParamFileError) << size;
    ASSERT_EQ(host->entries().size(), 1u) << size;
    EXPECT_EQ(host->entries()[0].message.caption, "Kritická chyba");
    EXPECT_EQ(host->entries()[0].message.text, "Chybná délka souboru parametrů");
    EXPECT_EQ(ReadBytes(File()), content) << size;
  }
}

TEST(PostalParamItems, ItemsByCode) {
  TPostalParams v;
  EXPECT_TRUE(v.SetItem(5701, "Podavatel"));
  EXPECT_TRUE(v.SetItem(5710, "01.02.2026"));
  EXPECT_TRUE(v.SetItem(5718, "28"));
  // The refused "128" must leave the earlier value alone, which the later check for "28" confirms.
  EXPECT_FALSE(v.SetItem(5718, "128"));
  EXPECT_FALSE(v.SetItem(5799, "x"));
  EXPECT_EQ(v.Item(5701), "Podavatel");
  EXPECT_EQ(v.Item(5710), "01.02.2026");
  EXPECT_EQ(v.Item(5718), "28");
  EXPECT_TRUE(IsDigitItem(5707));
  EXPECT_FALSE(IsDigitItem(5701));
}

}  // namespace
}  // namespace pel::payments::postal
