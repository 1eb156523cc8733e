// Gzip and Base64 as the answers of the two portals carry them.
#include <gtest/gtest.h>

#include <string>

#include "clients/security/base64_gzip.h"
#include "clients/security/gzip_streams.h"
#include "core/files/base64.h"

namespace pel::clients::security {
namespace {

// The text holds a letter outside ASCII and a long run of one character, so a round trip shows
// both that UTF-8 bytes survive and that repeated data unpacks to its full length.
const std::string kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Odpoved><Stav>Přijato</Stav>" + std::string(300, 'x') +
    "</Odpoved>";

// The standard Base64 broken into lines of 76 characters with CR LF.
std::string Broken(const std::string& base64) {
  std::string out;
  for (std::size_t i = 0; i < base64.size(); i += 76) out += base64.substr(i, 76) + "\r\n";
  return out;
}

// Turns standard Base64 into the other alphabet ("+" to "-", "/" to "_") and drops the "=" at the
// end, so the reader has to restore both.
std::string UrlSafeUnpadded(std::string base64) {
  for (char& c : base64) c = c == '+' ? '-' : c == '/' ? '_' : c;
  while (!base64.empty() && base64.back() == '=') base64.pop_back();
  return base64;
}

TEST(ClientGzip, CompressedBytesUnpackAndCutStreamsAreRefused) {
  std::string binary;
  // 70000 bytes are more than the 32 KB window of deflate, and the values run from 0 to 250, so
  // zero bytes and bytes above 127 are covered too.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) % 251);
  for (const std::string& plain : {std::string{}, kDocument, binary}) {
    const std::string gz = GzipCompress(plain);
    // 18 is the least a gzip stream can have: a 10-byte header and an 8-byte trailer, even for the
    // empty text.
    ASSERT_GE(gz.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(gz[1]), 0x8b);
    EXPECT_EQ(GunzipStrict(gz), plain);
    EXPECT_EQ(GunzipIgnoringTrailer(gz), plain);
    // The strict reader wants the whole trailer: one byte less is an error.
    EXPECT_THROW((void)GunzipStrict(gz.substr(0, gz.size() - 1)), GzipError);
  }
  EXPECT_THROW((void)GunzipStrict("no gzip at all"), GzipError);
  EXPECT_THROW((void)GunzipIgnoringTrailer("no gzip at all"), GzipError);
}

TEST(ClientGzip, TrailerIsIgnoredOnlyByTheLenientReader) {
  std::string gz = GzipCompress(kDocument);
  // The trailer is the last 8 bytes, four of CRC-32 and four of length, so size - 6 is the third
  // CRC byte. The compressed data stays whole, and only the check sum can make the strict reader
  // refuse.
  gz[gz.size() - 6] ^= 0x55;  // inside the CRC-32
  EXPECT_THROW((void)GunzipStrict(gz), GzipError);
  EXPECT_EQ(GunzipIgnoringTrailer(gz), kDocument);
}

TEST(ClientGzip, OptionalHeaderFieldsAreSkipped) {
  const std::string plain_gz = GzipCompress(kDocument);
  const std::string deflate_and_trailer = plain_gz.substr(10);
  // FEXTRA, FNAME, FCOMMENT and FHCRC, in the order RFC 1952 puts them.
  std::string header = plain_gz.substr(0, 10);
  // The flags add up to 0x1E. Each field added below must match its bit, or the reader would take
  // the start of the compressed data from the wrong place.
  header[3] = static_cast<char>(0x04 | 0x08 | 0x10 | 0x02);
  // The length of the extra field comes first, low byte first: 03 00, then the three bytes "abc".
  // The explicit 2 keeps the zero byte in the string.
  header += std::string("\x03\x00", 2) + "abc";
  header += std::string("odpoved.xml") + '\0';
  header += std::string("komentar") + '\0';
  // These two bytes are not computed from the header, so the reader has to step over the header
  // check sum without comparing it.
  header += std::string("\x12\x34", 2);
  EXPECT_EQ(GunzipIgnoringTrailer(header + deflate_and_trailer), kDocument);
  // A header cut inside its name is refused, not read past its end.
  EXPECT_THROW((void)GunzipIgnoringTrailer(header.substr(0, 20)), GzipError);
}

TEST(ClientBase64Gzip, EveryFormOfTheTextGivesTheDocument) {
  const std::string base64 = core::EncodeBase64Standard(GzipCompress(kDocument));
  struct Case {
    const char* name;
    std::string text;
    bool url_safe;
  };
  const Case cases[] = {
      {"standard", base64, false},
      {"lines of 76 with CR LF", Broken(base64), false},
      {"tabs and spaces", "\t " + base64.substr(0, 10) + " \t" + base64.substr(10) + "  ", false},
      {"URL-safe without padding", UrlSafeUnpadded(base64), true},
      {"data URI", "data:application/gzip;base64," + base64, false},
  };
  // Only the unpadded case passes true; the reader does not find out the alphabet by itself but is
  // told by the caller.
  for (const Case& c : cases) EXPECT_EQ(Base64GzipToText(c.text, c.url_safe), kDocument) << c.name;
}

TEST(ClientBase64Gzip, NormalizingRules) {
  EXPECT_EQ(StripBase64WhiteSpace(" a\tb\r\nc d"), "abcd");
  EXPECT_EQ(NormalizeBase64("QUJD", false), "QUJD");
  // Padding fills the text up to a multiple of four: three characters get one "=", two get two.
  EXPECT_EQ(NormalizeBase64("QUI", false), "QUI=");
  EXPECT_EQ(NormalizeBase64("QQ", false), "QQ==");
  EXPECT_EQ(NormalizeBase64("a-b_", true), "a+b/");
  EXPECT_EQ(NormalizeBase64("a-b_", false), "a-b_");
  // A comma alone is no data URI: the text stays whole.
  EXPECT_EQ(NormalizeBase64("QU,JD", false), "QU,JD===");
  // The marker is found in any case of its letters and without a leading "data:"; everything up to
  // the comma is dropped.
  EXPECT_EQ(NormalizeBase64("x;BASE64,QUJD", false), "QUJD");
  EXPECT_EQ(core::DecodeBase64Lenient("QU*JD"), "ABC");
  // Decoding ends at the first padding, so the second group, which would give "ABC", is not read.
  EXPECT_EQ(core::DecodeBase64Lenient("QUI=QUJD"), "AB");
}

TEST(ClientBase64Gzip, EmptyTextIsNoErrorButNoGzipIs) {
  EXPECT_EQ(Base64GzipToText("", false), "");
  EXPECT_EQ(Base64GzipToText(" \r\n\t ", false), "");
  EXPECT_THROW((void)Base64GzipToText(core::EncodeBase64Standard("plain text, not gzip"), false), GzipError);
  // Only white space counts as empty. These characters are no white space, so the text is taken as
  // data, and as it holds no gzip stream it is an error.
  EXPECT_THROW((void)Base64GzipToText("####", false), GzipError);
}

}  // namespace
}  // namespace pel::clients::security
