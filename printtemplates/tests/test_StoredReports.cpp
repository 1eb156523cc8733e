// Stored-report containers, key files and data sets: the byte layout (also
// against a container put together by hand from the documented fields),
// every flag combination, the checksum in both forms, passwords and
// remembered tokens, key files, and damaged input of every kind, which must
// end in a documented failure text and never in a crash or a written file.
#include "printtemplates/StoredReports.h"
#include "printtemplates/QjfMemberSet.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "core/archive/digests.h"
#include "core/archive/raw_deflate.h"
#include "core/archive/signatures.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/files/shared_file.h"
#include "testsupport/fixtures/interrupted_write.h"
#include "samples/TempDir.h"

using namespace pel::printtemplates;
namespace core = pel::core;

namespace {

const std::string kInvalid = "Načten neplatný QJO soubor !!!";
const std::string kDamaged = "Načten neplatný QJO soubor - je pravděopodobně poškozený!!!";
const std::string kWrongVersion =
    "Načten neplatný typ QJO souboru ( pravděpodobně máte již neaktuální verzi produktu) !!!";
const std::string kBadHeader = "Načten neplatný QJO soubor - chyba při čtení hlavičky souboru!!!";
const std::string kWrongPassword = "Data nelze dešifrovat, pravděpodobně chybné heslo!!!";

std::string hex(const TByteStream& b) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (auto c : b) {
    if (!s.empty()) s += ' ';
    s += std::string{d[c >> 4], d[c & 15]};
  }
  return s;
}

TByteStream bytes(std::string_view s) { return TByteStream(s.begin(), s.end()); }
std::string text(const TByteStream& b) { return std::string(b.begin(), b.end()); }

TByteStream read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return TByteStream(std::istreambuf_iterator<char>(in), {});
}

struct Containers : ::testing::Test {
  void SetUp() override {
    saved = core::GetCipherSettings();
    core::CipherSettings s = saved;
    s.container_key = "QwErTyUiOpAsDfGh";
    s.key_filler32 = "00112233445566778899AABBCCDDEEFF";
    // The key-file key the installation made at setup.
    s.key_file_key = "instalace-5d0c8e2a71b4f936";
    core::SetCipherSettings(s);
  }
  void TearDown() override {
    core::SetCipherSettings(saved);
    core::SetTokenBase("");
    SetPasswordDialog(nullptr);
  }

  // A container written to memory from the given content and flags.
  TByteStream Write(const std::string& content, const std::string& password, int flags = 31,
                    int key_mode = 0) {
    TQJOFileSetObject qjo;
    qjo.HeaderPacked = flags & 1;
    qjo.HeaderEnciphered = flags & 2;
    qjo.ContentPacked = flags & 4;
    qjo.ContentEnciphered = flags & 8;
    qjo.ChecksumEnciphered = flags & 16;
    qjo.Password = password;
    qjo.Extension = ".emf";
    qjo.Header = std::make_unique<THeaderList>();
    qjo.Header->Add("QJONAME=Výplatní páska");
    qjo.Header->Add("QJOOWNER=Řehoř Žák");
    qjo.Content = std::make_unique<TByteStream>(bytes(content));
    qjo.Output = std::make_unique<TByteStream>();
    EXPECT_TRUE(qjo.SaveWithKeyMode(key_mode));
    return *qjo.Output;
  }

  struct ReadResult {
    std::unique_ptr<TByteStream> content;
    std::unique_ptr<THeaderList> header;
    std::string failure;
    bool raised = false;
  };
  ReadResult Read(const TByteStream& stream, const std::string& password = {}) {
    ReadResult r;
    std::string token;
    try {
      r.content = ReadQJOStream(stream, r.failure, r.header, token, password, {});
    } catch (const StoredReportFormatError&) {
      r.raised = true;
    }
    return r;
  }

  core::CipherSettings saved;
  pel::samples::TempDir dir;
};

// A container put together field by field from the documented layout.
struct HandBuilt {
  std::string version_and_flags_override;  // empty: version 1, flags "00000"
  std::string flags = "00000";
  std::uint64_t version = 1;
  TByteStream header_block;  // empty: a plain text block
  std::string marker = "AbCdEfGhIj";
  std::string content_marker = "AbCdEfGhIj";
  TByteStream content_block;  // empty: plain content + marker string
  std::string content = "report page";
  bool has_content_block = false;
  bool has_header_block = false;

  TByteStream Build() const {
    TByteStream out;
    WriteNumber(out, version);
    WriteString(out, flags);
    TByteStream h = header_block;
    if (!has_header_block) WriteString(h, "QJONAME=Ru\xE8n\xED\r\nEXT=.emf\r\n");  // Windows-1250
    WriteNumber(out, h.size());
    out.insert(out.end(), h.begin(), h.end());
    WriteString(out, marker);
    TByteStream c = content_block;
    if (!has_content_block) {
      c = bytes(content);
      WriteString(c, content_marker);
    }
    WriteNumber(out, c.size());
    out.insert(out.end(), c.begin(), c.end());
    WriteTrailerString(
        out, core::Md5HexOfBytes(std::string_view(reinterpret_cast<const char*>(out.data()),
                                                  out.size())));
    std::uint64_t total = out.size() + 2;
    while (NumberSize(total) + 1 + out.size() != total) total = out.size() + NumberSize(total) + 1;
    WriteTrailerNumber(out, total);
    return out;
  }
};

}  // namespace

TEST(StoredReportEncoding, NumbersCountHexadecimalDigits) {
  struct Case {
    std::uint64_t value;
    const char* forward;
  };
  for (const Case c : {Case{0, "01 00"}, Case{1, "01 01"}, Case{10, "01 0A"}, Case{32, "02 20 00"},
                       Case{255, "02 FF 00"}, Case{4096, "04 00 10 00 00"},
                       Case{0x1A2B, "04 2B 1A 00 00"},
                       Case{0xFFFFFFFF, "08 FF FF FF FF 00 00 00 00"}}) {
    TByteStream f;
    WriteNumber(f, c.value);
    EXPECT_EQ(hex(f), c.forward) << c.value;
    TByteReader r(f.data(), f.size());
    EXPECT_EQ(r.ReadNumber(), c.value);
    EXPECT_EQ(r.Position(), f.size());

    // The trailer form: value bytes, then their count.
    TByteStream t;
    WriteTrailerNumber(t, c.value);
    TByteStream expected(f.begin() + 1, f.end());
    expected.push_back(f[0]);
    EXPECT_EQ(t, expected) << c.value;
    std::size_t start = 99;
    EXPECT_EQ(ReadTrailerNumber(t.data(), t.size(), start), c.value);
    EXPECT_EQ(start, 0u);
  }
  TByteStream s;
  WriteString(s, "ab");
  WriteTrailerString(s, "cd");
  EXPECT_EQ(hex(s), "01 02 61 62 63 64 02 01");

  // Counts of 0 or beyond 8, or bytes that are not there, are format errors.
  for (const TByteStream& b : {TByteStream{}, TByteStream{0x09}, TByteStream{0x00},
                               TByteStream{0x02, 0x01}, TByteStream{0x03, 0x01, 0x02}}) {
    TByteReader r(b.data(), b.size());
    EXPECT_THROW((void)r.ReadNumber(), StoredReportFormatError) << hex(b);
  }
  for (const TByteStream& b :
       {TByteStream{}, TByteStream{0x00}, TByteStream{0x09}, TByteStream{0x01, 0x03}}) {
    std::size_t start = 0;
    EXPECT_THROW((void)ReadTrailerNumber(b.data(), b.size(), start), StoredReportFormatError)
        << hex(b);
  }
  const TByteStream long_string{0x01, 0x05, 'a'};
  TByteReader lr(long_string.data(), long_string.size());
  EXPECT_THROW((void)lr.ReadString(), StoredReportFormatError);
}

// The writer's output field by field, with every flag off: nothing packed
// or enciphered, so the fields stand as they are.
TEST_F(Containers, PlainContainerLayoutFieldByField) {
  TQJOFileSetObject qjo;
  qjo.HeaderPacked = qjo.HeaderEnciphered = qjo.ContentPacked = qjo.ContentEnciphered =
      qjo.ChecksumEnciphered = false;
  qjo.Header = std::make_unique<THeaderList>();
  qjo.Header->Add("QJONAME=Tiskový výstup");
  qjo.Extension = ".emf";
  qjo.Content = std::make_unique<TByteStream>(bytes("PAGE"));
  qjo.Output = std::make_unique<TByteStream>();
  ASSERT_TRUE(qjo.Save());
  const TByteStream& f = *qjo.Output;

  ASSERT_EQ(qjo.Marker.size(), 10u);
  for (char c : qjo.Marker) EXPECT_TRUE(c >= '0' && c <= 'y');
  // The marker stays appended in the caller's content.
  EXPECT_EQ(text(*qjo.Content), "PAGE\x01\x0A" + qjo.Marker);

  TByteReader r(f.data(), f.size());
  EXPECT_EQ(r.ReadNumber(), 1u);
  EXPECT_EQ(r.ReadString(), "00000");
  const TByteStream header_block = r.ReadBlock();
  TByteReader hr(header_block.data(), header_block.size());
  // Windows-1250 on disk: "ý" is one byte.
  EXPECT_EQ(hr.ReadString(), "QJONAME=Tiskov\xFD v\xFDstup\r\nDATE=" + qjo.Created +
                                 "\r\nEXT=.emf\r\nCID=...\r\n");
  EXPECT_EQ(r.ReadString(), qjo.Marker);
  EXPECT_EQ(text(r.ReadBlock()), "PAGE\x01\x0A" + qjo.Marker);
  const std::size_t checksum_start = r.Position();
  const std::string digest = core::Md5HexOfBytes(
      std::string_view(reinterpret_cast<const char*>(f.data()), checksum_start));
  // Checksum as a trailer string, then the total length, itself included.
  TByteStream tail;
  WriteTrailerString(tail, digest);
  WriteTrailerNumber(tail, f.size());
  EXPECT_EQ(TByteStream(f.begin() + static_cast<long>(checksum_start), f.end()), tail);

  const ReadResult back = Read(f);
  ASSERT_TRUE(back.content) << back.failure;
  EXPECT_EQ(text(*back.content), "PAGE");
  EXPECT_EQ(back.header->Value("QJONAME"), "Tiskový výstup");
  EXPECT_EQ(back.header->Value("CID"), "...");
}

// With every flag on, each field opens by hand under its documented key: the
// header under "1" + container key, the content under the password, the
// checksum under container key + "1", all in key mode 0.
TEST_F(Containers, EncipheredFieldsOpenUnderTheDocumentedKeys) {
  TQJOFileSetObject qjo;
  EXPECT_EQ(qjo.HeaderKey, "1QwErTyUiOpAsDfGh");
  EXPECT_EQ(qjo.ChecksumKey, "QwErTyUiOpAsDfGh1");
  qjo.Password = "Heslo";
  qjo.Extension = ".emf";
  qjo.Content = std::make_unique<TByteStream>(bytes("STRANA"));
  qjo.Output = std::make_unique<TByteStream>();
  ASSERT_TRUE(qjo.Save());
  const TByteStream& f = *qjo.Output;

  TByteReader r(f.data(), f.size());
  EXPECT_EQ(r.ReadNumber(), 1u);
  EXPECT_EQ(r.ReadString(), "11111");
  TByteStream header;
  ASSERT_TRUE(core::Decrypt3DesStream(r.ReadBlock(), header, "1QwErTyUiOpAsDfGh", 0));
  header = core::InflateRaw(header.data(), header.size());
  TByteReader hr(header.data(), header.size());
  EXPECT_EQ(hr.ReadString(), "DATE=" + qjo.Created + "\r\nEXT=.emf\r\nCID=...\r\n");
  EXPECT_EQ(r.ReadString(), qjo.Marker);
  TByteStream content;
  ASSERT_TRUE(core::Decrypt3DesStream(r.ReadBlock(), content, "Heslo", 0));
  EXPECT_EQ(text(core::InflateRaw(content.data(), content.size())),
            "STRANA\x01\x0A" + qjo.Marker);
  const std::size_t checksum_start = r.Position();
  const std::string checksum(f.begin() + static_cast<long>(checksum_start),
                             f.begin() + static_cast<long>(checksum_start) + 56);
  EXPECT_EQ(core::Decrypt3DesText(checksum, "QwErTyUiOpAsDfGh1", 0),
            core::Md5HexOfBytes(std::string_view(reinterpret_cast<const char*>(f.data()),
                                                 checksum_start)));
}

// A container built by hand from the layout reads; so does every mix of the
// five flags written by the writer, with the checksum 32 characters plain
// and 56 enciphered.
TEST_F(Containers, EveryFlagCombinationRoundTrips) {
  HandBuilt h;
  const ReadResult hand = Read(h.Build());
  ASSERT_TRUE(hand.content) << hand.failure;
  EXPECT_EQ(text(*hand.content), "report page");
  EXPECT_EQ(hand.header->Value("QJONAME"), "Ruční");

  const std::string content(3000, 'x');
  for (int flags = 0; flags < 32; ++flags) {
    const TByteStream f = Write(content + "č", "tajné heslo", flags);
    // The checksum text sits before the trailer of the total length.
    std::size_t len_start = 0, count_start = 0;
    (void)ReadTrailerNumber(f.data(), f.size(), len_start);
    const auto checksum_size = ReadTrailerNumber(f.data(), len_start, count_start);
    EXPECT_EQ(checksum_size, (flags & 16) ? 56u : 32u) << flags;
    // A packed content makes the file far smaller than the content.
    if (flags & 4) {
      EXPECT_LT(f.size(), 1000u) << flags;
    }

    const ReadResult r = Read(f, "tajné heslo");
    ASSERT_TRUE(r.content) << flags << " " << r.failure;
    EXPECT_EQ(text(*r.content), content + "č") << flags;
    EXPECT_EQ(r.header->Value("QJOOWNER"), "Řehoř Žák") << flags;
    EXPECT_EQ(r.header->Value("EXT"), ".emf") << flags;
    EXPECT_FALSE(r.header->Value("DATE").empty()) << flags;
  }
}

// Damage anywhere before the checksum is found by the checksum; the version
// is read first and tells an unknown version apart.
TEST_F(Containers, AnyChangedByteBeforeTheChecksumIsDamage) {
  const TByteStream f = Write("obsah sestavy", "heslo1", 31);
  std::size_t len_start = 0, count_start = 0;
  (void)ReadTrailerNumber(f.data(), f.size(), len_start);
  const auto n = ReadTrailerNumber(f.data(), len_start, count_start);
  const std::size_t checksum_start = count_start - n;
  for (std::size_t i = 2; i < checksum_start; ++i) {
    TByteStream bad = f;
    bad[i] ^= 0x20;
    const ReadResult r = Read(bad, "heslo1");
    EXPECT_FALSE(r.content) << i;
    EXPECT_TRUE(r.raised) << i;
    EXPECT_EQ(r.failure, kDamaged) << i;
  }
  TByteStream other_version = f;
  other_version[1] = 2;
  EXPECT_EQ(Read(other_version, "heslo1").failure, kWrongVersion);
}

TEST_F(Containers, WrongPasswordWhetherCipherOrMarkerFails) {
  // Deciphering fails outright (packed content, most keys break the padding
  // or the inflate).
  const TByteStream f = Write("obsah", "správné", 31);
  for (const char* wrong : {"špatné", "spravne", "x", "správné "}) {
    const ReadResult r = Read(f, wrong);
    EXPECT_FALSE(r.content) << wrong;
    EXPECT_EQ(r.failure, kWrongPassword) << wrong;
  }
  // Deciphering works, only the marker at the end of the content differs.
  HandBuilt h;
  h.flags = "00010";
  h.has_content_block = true;
  TByteStream plain = bytes("obsah");
  WriteString(plain, "ZZZZZZZZZZ");
  core::Encrypt3DesStream(plain, h.content_block, "správné", 0);
  EXPECT_EQ(Read(h.Build(), "správné").failure, kWrongPassword);
  // The same with the right marker opens.
  h.content_block.clear();
  plain = bytes("obsah");
  WriteString(plain, h.marker);
  core::Encrypt3DesStream(plain, h.content_block, "správné", 0);
  const ReadResult ok = Read(h.Build(), "správné");
  ASSERT_TRUE(ok.content) << ok.failure;
  EXPECT_EQ(text(*ok.content), "obsah");
}

// Short, truncated, misshapen and bombed containers: each gives its
// documented text, never a crash.
TEST_F(Containers, DamagedContainersGiveTheirFailureTexts) {
  struct Case {
    const char* what;
    TByteStream stream;
    std::string failure;
  };
  std::vector<Case> cases;
  const TByteStream good = Write("page", "pw", 31);
  cases.push_back({"empty", {}, kInvalid});
  cases.push_back({"49 bytes", TByteStream(good.begin(), good.begin() + 49), kInvalid});
  {
    TByteStream t = good;
    t.back() = 0;  // a trailer count of 0
    cases.push_back({"end unreadable", t, kDamaged});
  }
  {
    TByteStream t = good;
    t.insert(t.end() - 1, 0);  // one more length byte: a total beyond the file
    t.back() = static_cast<std::uint8_t>(t.back() + 1);
    t[t.size() - 2] = 0x7F;
    cases.push_back({"total beyond the file", t, kDamaged});
  }
  {
    TByteStream t(good.begin(), good.end() - 20);  // cut inside the checksum
    cases.push_back({"truncated", t, kDamaged});
  }
  {
    HandBuilt h;
    h.content = std::string(60, 'p');
    TByteStream t = h.Build();
    // A checksum length that reaches before the start of the file.
    std::size_t len_start = 0, count_start = 0;
    (void)ReadTrailerNumber(t.data(), t.size(), len_start);
    (void)ReadTrailerNumber(t.data(), len_start, count_start);
    t[count_start] = 0xFF;
    cases.push_back({"checksum before the start", t, kDamaged});
  }
  {
    HandBuilt h;
    h.version = 2;
    cases.push_back({"version 2", h.Build(), kWrongVersion});
  }
  {
    HandBuilt h;
    h.flags = "0000";
    cases.push_back({"four flags", h.Build(), kInvalid});
  }
  {
    HandBuilt h;
    h.flags = "10000";
    h.has_header_block = true;
    h.header_block = bytes("this is no deflate stream at all");
    cases.push_back({"header not inflatable", h.Build(), kBadHeader});
  }
  {
    HandBuilt h;
    h.flags = "01000";
    h.has_header_block = true;
    h.header_block = bytes("1234567");  // not whole cipher blocks
    cases.push_back({"header not decipherable", h.Build(), kBadHeader});
  }
  {
    HandBuilt h;
    h.flags = "10000";
    h.has_header_block = true;
    // A well-formed text block of 40 MB, deflated to a few kilobytes.
    TByteStream text_block;
    WriteString(text_block, std::string(40u << 20, 'A'));
    h.header_block = core::DeflateRaw(text_block.data(), text_block.size(), 9);
    cases.push_back({"header inflates beyond any header", h.Build(), kBadHeader});
  }
  {
    HandBuilt h;
    h.has_header_block = true;
    h.header_block = {0x02, 0x40, 0x00, 'a'};  // a text block longer than its block
    cases.push_back({"header text beyond its block", h.Build(), kBadHeader});
  }
  {
    HandBuilt h;
    h.has_content_block = true;
    h.content_block = bytes("short");
    cases.push_back({"content under 12 bytes", h.Build(), kDamaged});
  }
  {
    HandBuilt h;
    h.flags = "00100";
    h.has_content_block = true;
    TByteStream plain = bytes(std::string(5000, 'q'));
    WriteString(plain, h.marker);
    TByteStream packed = core::DeflateRaw(plain.data(), plain.size());
    packed.resize(packed.size() / 2);  // the deflate stream never ends
    h.content_block = packed;
    cases.push_back({"content inflate truncated", h.Build(), kWrongPassword});
  }
  for (const Case& c : cases) {
    const ReadResult r = Read(c.stream, "pw");
    EXPECT_FALSE(r.content) << c.what;
    EXPECT_TRUE(r.raised) << c.what;
    EXPECT_EQ(r.failure, c.failure) << c.what;
  }

  // Random damage anywhere (checksum and trailer included) never crashes and
  // never gives content that differs from what was written.
  std::mt19937 rng(4711);
  for (int round = 0; round < 400; ++round) {
    TByteStream t = good;
    const int hits = 1 + round % 3;
    for (int k = 0; k < hits; ++k)
      t[rng() % t.size()] = static_cast<std::uint8_t>(rng());
    if (round % 5 == 0) t.resize(rng() % t.size());
    const ReadResult r = Read(t, "pw");
    if (r.content) {
      EXPECT_EQ(text(*r.content), "page");
    } else {
      EXPECT_TRUE(r.failure == kInvalid || r.failure == kDamaged || r.failure == kWrongVersion ||
                  r.failure == kBadHeader || r.failure == kWrongPassword)
          << r.failure;
    }
  }
}

TEST(RawDeflate, InflateIsBounded) {
  const TByteStream zeros(1 << 20, 0);
  const TByteStream packed = core::DeflateRaw(zeros.data(), zeros.size(), 9);
  EXPECT_LT(packed.size(), 2000u);
  EXPECT_EQ(core::InflateRaw(packed.data(), packed.size(), zeros.size()), zeros);
  EXPECT_THROW((void)core::InflateRaw(packed.data(), packed.size(), zeros.size() - 1),
               core::DeflateError);
  const TByteStream empty = core::DeflateRaw(nullptr, 0);
  EXPECT_TRUE(core::InflateRaw(empty.data(), empty.size()).empty());
  for (std::size_t cut : {0ul, 1ul, packed.size() / 2, packed.size() - 1}) {
    EXPECT_THROW((void)core::InflateRaw(packed.data(), cut), core::DeflateError) << cut;
  }
}

// Without a password the dialog is asked, with the file information; a
// cancel gives nothing and no failure text. A ticked remember box leaves a
// token that opens the file next time; an unticked one clears it.
TEST_F(Containers, PasswordDialogAndRememberedToken) {
  const TByteStream f = Write("výplatní páska", "Heslo-123", 31);
  std::vector<PasswordQuestion> asked;
  PasswordAnswer next;
  SetPasswordDialog([&](const PasswordQuestion& q) {
    asked.push_back(q);
    asked.back().header = nullptr;
    EXPECT_TRUE(q.header);
    if (q.header) {
      EXPECT_EQ(q.header->Value("QJOOWNER"), "Řehoř Žák");
    }
    return next;
  });
  std::string failure, token;
  std::unique_ptr<THeaderList> header;
  std::vector<std::string> steps;
  const TQjoProgress progress = [&](int, int pos, const std::string& s) {
    steps.push_back(std::to_string(pos) + ":" + s);
  };

  // Cancelled.
  auto content = ReadQJOStream(f, failure, header, token, "", progress);
  EXPECT_FALSE(content);
  EXPECT_EQ(failure, "");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "Zadejte prosím heslo");
  EXPECT_FALSE(asked[0].remember);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[steps.size() - 2], "100:export dat....");
  EXPECT_EQ(steps.back(), "0:");

  // Typed and remembered on this profile.
  core::SetTokenBase("novak");
  next = PasswordAnswer{"Heslo-123", "", true, "", ""};
  content = ReadQJOStream(f, failure, header, token, "", {});
  ASSERT_TRUE(content);
  EXPECT_EQ(text(*content), "výplatní páska");
  EXPECT_EQ(token, core::MakeKeyToken("Heslo-123", "novak"));
  EXPECT_EQ(token.size(), 96u);

  // Next time the dialog starts ticked and hands the token back (its box
  // holds a placeholder); the token opens the file.
  next = PasswordAnswer{"666666", token, true, "", ""};
  content = ReadQJOStream(f, failure, header, token, "", {});
  ASSERT_TRUE(content);
  EXPECT_TRUE(asked.back().remember);
  EXPECT_EQ(asked.back().token, token);

  // The token belongs to its profile only.
  core::SetTokenBase("svoboda");
  const std::string kept = token;
  EXPECT_THROW((void)ReadQJOStream(f, failure, header, token, "", {}), StoredReportFormatError);
  EXPECT_EQ(failure, kWrongPassword);

  // Unticked: the token is forgotten.
  core::SetTokenBase("novak");
  token = kept;
  next = PasswordAnswer{"Heslo-123", "", false, "", ""};
  content = ReadQJOStream(f, failure, header, token, "", {});
  ASSERT_TRUE(content);
  EXPECT_EQ(token, "");

  // Without an installed dialog the dialog host asks for a secret text.
  SetPasswordDialog(nullptr);
  auto host = std::make_unique<platform::RecordingDialogHost>();
  auto* rec = host.get();
  platform::ScopedDialogHost guard(std::move(host));
  rec->queue_text(std::string("Heslo-123"));
  content = ReadQJOStream(f, failure, header, token, "", {});
  ASSERT_TRUE(content);
  ASSERT_EQ(rec->text_requests().size(), 1u);
  EXPECT_TRUE(rec->text_requests()[0].secret);
  // An empty queue cancels.
  failure.clear();
  EXPECT_FALSE(ReadQJOStream(f, failure, header, token, "", {}));
  EXPECT_EQ(failure, "");
}

// A key file hands over the digest of the owner's password, sealed, under
// the container key; a payslip written with that digest in key mode 3 opens
// with the password itself.
TEST_F(Containers, KeyFileAndPayslipForItsOwner) {
  const std::string qjk = dir.path() + "novak.QJK";
  SaveKeyFile(qjk, "NEZADÁNO_NEZADÁNO", "jan.novak@example.cz", "Jablko77");
  std::string failure;
  const auto key = ReadKeyFileContent(qjk, failure);
  ASSERT_TRUE(key) << failure;
  const std::optional<std::string> digest = key->digest;
  EXPECT_EQ(*digest, core::Md5Hex("Jablko77"));

  std::unique_ptr<THeaderList> header;
  std::string token;
  auto content = ReadQJOFileEx(qjk, header, {}, failure, token,
                               core::GetCipherSettings().container_key);
  ASSERT_TRUE(content);
  EXPECT_EQ(header->Value("EXT"), kSealedKeyFileKind);
  EXPECT_EQ(header->Value("QJONAME"), "šifrovací klíč");
  EXPECT_EQ(header->Value("QJOOPOZN"), "jan.novak@example.cz");
  EXPECT_EQ(header->Value("QJOOPCNT"), "0");
  EXPECT_EQ(text(*content).find(*digest), std::string::npos);
  // All five flags: the checksum is the enciphered one.
  const TByteStream raw = read_file(qjk);
  EXPECT_EQ(text(TByteStream(raw.begin() + 3, raw.begin() + 9)), "\x05" "11111");

  // Another container key cannot read it.
  const core::CipherSettings mine = core::GetCipherSettings();
  core::CipherSettings other = mine;
  other.container_key = "ZzZzZzZzZzZzZzZz";
  core::SetCipherSettings(other);
  EXPECT_FALSE(ReadKeyFileContent(qjk, failure));
  EXPECT_EQ(failure, kDamaged);
  core::SetCipherSettings(mine);

  const TByteStream payslip = Write("páska", *digest, 31, 3);
  const ReadResult r = Read(payslip, "Jablko77");
  ASSERT_TRUE(r.content) << r.failure;
  EXPECT_EQ(text(*r.content), "páska");
  EXPECT_EQ(Read(payslip, "Jablko78").failure, kWrongPassword);
}

// The file appears only when complete: a failing write leaves no file and
// an existing one as it was; no message carries the password.
TEST_F(Containers, FailedWritesLeaveNoFileAndTellWhy) {
  const std::string target = dir.path() + "vystup.QJO";
  pel::samples::write_file_at(target, "old container");
  struct Case {
    const char* what;
    std::string output, input;
    std::string message;
  };
  const std::string missing_input = dir.path() + "nic.emf";
  const std::string bad_output = dir.path() + "no/such/folder/x.QJO";
  for (const Case& c :
       {Case{"no output", "", missing_input, "Pro výstup do QJO souboru nejsou zadána potřebná data !!! "},
        Case{"input missing", target, missing_input,
             "Chybně zadaný vstup  - cesta pro QJO soubor!!! ->" + missing_input},
        Case{"output not creatable", bad_output, dir.write_file("page.emf", "EMF"),
             "Chybně zadaný výstup - cesta pro QJO soubor!!! ->" + bad_output}}) {
    TQJOFileSetObject qjo;
    qjo.Password = "Tajne-heslo-42";
    qjo.OutputFile = c.output;
    qjo.InputFile = c.input;
    try {
      qjo.Save();
      ADD_FAILURE() << c.what;
    } catch (const QjoError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
      EXPECT_EQ(std::string(e.what()).find("Tajne"), std::string::npos);
    }
    EXPECT_EQ(text(read_file(target)), "old container") << c.what;
    EXPECT_FALSE(std::filesystem::exists(bad_output));
  }

  // Content taken from the input file, written over the old one.
  TQJOFileSetObject qjo;
  qjo.Password = "Tajne-heslo-42";
  qjo.OutputFile = target;
  qjo.InputFile = dir.path() + "page.emf";
  ASSERT_TRUE(qjo.Save());
  std::unique_ptr<THeaderList> header;
  std::string failure, token;
  const auto content = ReadQJOFileEx(target, header, {}, failure, token, "Tajne-heslo-42");
  ASSERT_TRUE(content) << failure;
  EXPECT_EQ(text(*content), "EMF");
  // A file that cannot be opened raises the input text.
  EXPECT_THROW((void)ReadQJOFileEx(missing_input, header, {}, failure, token, "x"), QjoError);
}

// ---- data sets ----------------------------------------------------------------------

namespace {
TQJFFileSetObject& Fill(TQJFFileSetObject& set, const std::vector<std::string>& members) {
  for (const std::string& m : members) EXPECT_TRUE(set.AddStream(std::make_unique<TByteStream>(bytes(m))));
  return set;
}
}  // namespace

TEST(DataSets, MembersInPageOrderThenHeaderAndLength) {
  TQJFFileSetObject set;
  Fill(set, {"AAA", "BB", "C"});
  set.SetHeaderValue("Mes", "0126");
  set.SetHeaderValue("I0", "7");
  set.SetHeaderValue("I1", "9");
  set.SetHeaderValue("I2", "7");
  EXPECT_EQ(set.CountItemValue("7"), 2);
  TByteStream s;
  ASSERT_TRUE(set.WriteToStream(s, true, false));
  const std::string header =
      "Mes=0126\r\nI0=7\r\nI1=9\r\nI2=7\r\nPacked=N\r\nLast=3\r\nMS0=3\r\nMP0=0\r\n"
      "MS1=2\r\nMP1=3\r\nMS2=1\r\nMP2=5\r\n";
  TByteStream expected = bytes("AAABBC" + header);
  WriteTrailerNumber(expected, header.size());
  EXPECT_EQ(text(s), text(expected));

  TQJFFileSetObject back;
  back.SetHeaderValue("Old", "x");
  ASSERT_TRUE(back.ReadFromStream(s, false));
  ASSERT_EQ(back.StreamCount(), 3);
  EXPECT_EQ(text(*back.GetStream(0)), "AAA");
  EXPECT_EQ(text(*back.GetStream(1)), "BB");
  EXPECT_EQ(text(*back.GetStream(2)), "C");
  EXPECT_EQ(back.GetStream(3), nullptr);
  EXPECT_EQ(back.GetHeaderValue("Mes"), "0126");
  EXPECT_EQ(back.GetHeaderValue("Old"), "");
  EXPECT_FALSE(back.Packed);

  // Not keeping the members empties them as they are written.
  TByteStream again;
  ASSERT_TRUE(set.WriteToStream(again, false, false));
  EXPECT_EQ(again, s);
  EXPECT_TRUE(set.GetStream(0)->empty());
}

// Member numbers and places of every length of digits enter the header
// and read back: the set of a large company's month, one member a page.
TEST(DataSets, TenThousandAndOneMembersAreEnteredAndReadBack) {
  constexpr int kMembers = 10001;
  TQJFFileSetObject set;
  std::vector<std::string> members;
  for (int i = 0; i < kMembers; ++i) members.push_back(i % 10 == 3 ? std::string() : "m" + std::to_string(i));
  Fill(set, members);
  TByteStream s;
  ASSERT_TRUE(set.WriteToStream(s, true, false));

  TQJFFileSetObject back;
  ASSERT_TRUE(back.ReadFromStream(s, false));
  ASSERT_EQ(back.StreamCount(), kMembers);
  EXPECT_EQ(back.GetHeaderValue("Last"), std::to_string(kMembers));
  std::uint64_t offset = 0;
  for (int i = 0; i < kMembers; ++i) {
    const std::string& m = members[static_cast<std::size_t>(i)];
    ASSERT_EQ(text(*back.GetStream(i)), m) << i;
    for (const int edge : {0, 9, 10, 99, 100, 999, 1000, 9999, 10000})
      if (i == edge) {
        EXPECT_EQ(back.GetHeaderValue("MS" + std::to_string(i)), std::to_string(m.size())) << i;
        EXPECT_EQ(back.GetHeaderValue("MP" + std::to_string(i)), std::to_string(offset)) << i;
      }
    offset += m.size();
  }
  EXPECT_EQ(back.GetHeaderValue("MS10001"), "");
}

// A header's line is found by its name in any case of its ASCII letters,
// whatever the name's length, and by no other name.
TEST(DataSets, AHeaderLineIsFoundByItsNameInAnyCase) {
  THeaderList list;
  std::vector<std::string> names;
  for (std::size_t length = 1; length <= 20; ++length) {
    std::string name;
    for (std::size_t k = 0; k < length; ++k) name += "azAZ09_m"[(k + length) % 8];
    names.push_back(name);
  }
  names.push_back("Čas");
  names.push_back("ÚČET_ř_12345");
  for (std::size_t i = 0; i < names.size(); ++i) list.Add(names[i] + "=" + std::to_string(i));
  THeaderNameIndex index;
  index.Extend(list);
  const auto cased = [](std::string s, int (*to)(int)) {
    for (char& c : s)
      if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(to(static_cast<unsigned char>(c)));
    return s;
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(index.Find(list, names[i]), i);
    EXPECT_EQ(index.Find(list, cased(names[i], ::tolower)), i);
    EXPECT_EQ(index.Find(list, cased(names[i], ::toupper)), i);
    EXPECT_EQ(index.Find(list, names[i] + "x"), THeaderNameIndex::npos);
    std::string other = names[i];
    other.back() = other.back() == '0' ? '1' : '0';
    EXPECT_EQ(index.Find(list, other), THeaderNameIndex::npos);
  }
  // Letters beyond ASCII are compared as they are.
  EXPECT_EQ(index.Find(list, "čas"), THeaderNameIndex::npos);
  EXPECT_EQ(index.Find(list, "ČAS"), names.size() - 2);
}

// A header's text is Windows-1250 whether its lines are ASCII or not, with
// the letter beyond ASCII anywhere in a line, short or long.
TEST(DataSets, AHeadersTextIsWindows1250WhereverItsLettersAre) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string text;
  };
  const Case cases[] = {
      {"none", {}, ""},
      {"ASCII", {"Mes=0326", "Popis=Mzdovy list za mesic", ""}, "Mes=0326\r\nPopis=Mzdovy list za mesic\r\n\r\n"},
      {"in a short line", {"Mes=0326", "I=ř"}, "Mes=0326\r\nI=\xF8\r\n"},
      {"among a long line's first eight bytes", {"Pé=abcdefghijklmnop", "Last=1"},
       "P\xE9=abcdefghijklmnop\r\nLast=1\r\n"},
      {"in a long line's last eight bytes", {"Popis=abcdefgh12345678ž"}, "Popis=abcdefgh12345678\x9E\r\n"},
      {"past the last whole eight", {"Popis=abcdefgh1234567890č", "MS0=1"},
       "Popis=abcdefgh1234567890\xE8\r\nMS0=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THeaderList h;
    h.Lines = c.lines;
    EXPECT_EQ(h.Text(), c.text);
    THeaderList back;
    back.SetText(h.Text());
    if (!c.lines.empty()) {
      EXPECT_EQ(back.Lines, c.lines);
    }
  }
}

// A set saved before the members went in page order holds them from the
// last to the first; its header places each, so it reads back as it was
// made, held or spooled.
TEST(DataSets, ASetWrittenFromTheLastMemberToTheFirstReadsBackAsMade) {
  const std::string header =
      "Mes=0126\r\nPacked=N\r\nLast=3\r\nMS2=1\r\nMP2=0\r\nMS1=2\r\nMP1=1\r\nMS0=3\r\nMP0=3\r\n";
  TByteStream s = bytes("CBBAAA" + header);
  WriteTrailerNumber(s, header.size());
  pel::samples::TempDir spools;
  for (const bool spooled : {false, true}) {
    SCOPED_TRACE(spooled);
    TQJFFileSetObject back;
    std::string error;
    if (spooled) {
      ASSERT_TRUE(back.SpoolMembers(spools.path(), &error)) << error;
    }
    ASSERT_TRUE(back.ReadFromStream(s, false, &error)) << error;
    ASSERT_EQ(back.StreamCount(), 3);
    EXPECT_EQ(text(*back.GetStream(0)), "AAA");
    EXPECT_EQ(text(*back.GetStream(1)), "BB");
    EXPECT_EQ(text(*back.GetStream(2)), "C");
    EXPECT_EQ(back.GetHeaderValue("Mes"), "0126");
  }
}

// The members of an employee are found as the header names them: the
// first line of a name wins, names ignore case, and an entry that names no
// member of the set (another number form, beyond the last member, a name
// cut short or with more after the number) is none.
TEST(DataSets, MembersOfAnEmployeeAreFoundAsTheHeaderNamesThem) {
  TQJFFileSetObject set;
  Fill(set, {"a", "b", "c", "d"});
  for (const char* line : {"Mes=0126", "I", "I0", "I=7", "I2x=7", "I99999999999999999999=7", "I0=7", "i1= 7 ", "I2=9", "I0=9", "I03=7", "I4=7", "IX=7", "OD2=1.2.2026",
                           "I3=7", "A7=0"})
    set.AddHeaderLine(line);
  struct Case {
    const char* value;
    bool trimmed;
    std::vector<int> members;
  };
  for (const Case& c : {Case{"7", false, {0, 3}}, Case{"7", true, {0, 1, 3}}, Case{" 7", true, {0, 1, 3}},
                        Case{"9", false, {2}}, Case{"8", true, {}}}) {
    SCOPED_TRACE(std::string(c.value) + (c.trimmed ? " trimmed" : ""));
    EXPECT_EQ(set.MembersOfItem(c.value, c.trimmed), c.members);
  }
  EXPECT_EQ(set.CountItemValue("7"), 2);
  EXPECT_EQ(set.MemberEntries("I"), (std::vector<std::string>{"7", " 7 ", "9", "7"}));
  EXPECT_EQ(set.MemberEntries("OD"), (std::vector<std::string>{"", "", "1.2.2026", ""}));
  for (int n = 0; n < set.StreamCount(); ++n)
    EXPECT_EQ(set.MemberEntries("I")[static_cast<std::size_t>(n)], set.GetHeaderValue("I" + std::to_string(n)));
}

namespace {

// What a distribution asks of a set, written out to compare.
std::vector<std::string> Answers(const TQJFFileSetObject& set) {
  std::vector<std::string> out;
  const auto numbers = [](const std::vector<int>& members) {
    std::string t;
    for (const int n : members) t += " " + std::to_string(n);
    return t;
  };
  for (const char* value : {"7", "8", "9", " 5"})
    for (const bool trimmed : {false, true})
      out.push_back(std::string(value) + (trimmed ? " trimmed:" : ":") + numbers(set.MembersOfItem(value, trimmed)));
  out.push_back("count 7: " + std::to_string(set.CountItemValue("7")));
  for (const char* prefix : {"I", "OD"})
    for (const std::string& v : set.MemberEntries(prefix)) out.push_back(std::string(prefix) + ": " + v);
  for (const char* name : {"Mes", "A7", "a8", "OD0", "i2"}) out.push_back(std::string(name) + "=" + set.GetHeaderValue(name));
  return out;
}

}  // namespace

// A set searched once keeps what it found in step with its header: however
// the header changes after the first look-ups (through the set's own calls,
// through its lines, by reading or clearing), the answers are those of a set
// made with the changed header and members and searched for the first time.
TEST(DataSets, LookUpsFollowTheHeaderChangedAfterASearch) {
  const std::vector<std::string> lines = {"Mes=0126", "I0=7", "i1= 7 ", "I2=9", "I0=9", "A7=0", "I3=7", "I4=7"};
  const auto line_of = [](THeaderList& h, const std::string& line) {
    return std::find(h.Lines.begin(), h.Lines.end(), line) - h.Lines.begin();
  };
  struct Change {
    const char* what;
    std::function<void(TQJFFileSetObject&)> change;
  };
  const std::vector<Change> changes = {
      {"a member's entry set to another value", [](TQJFFileSetObject& s) { s.SetHeaderValue("I2", "8"); }},
      {"an entry set under its name in other case", [](TQJFFileSetObject& s) { s.SetHeaderValue("I1", "5"); }},
      {"an entry added by setting it", [](TQJFFileSetObject& s) { s.SetHeaderValue("OD0", "2.2.2026"); }},
      {"lines added",
       [](TQJFFileSetObject& s) {
         s.AddHeaderLine("A8=3");
         s.AddHeaderLine("I3=8");
       }},
      {"a member added, whose entry was there", [](TQJFFileSetObject& s) { Fill(s, {"e"}); }},
      {"an entry's value changed in its line",
       [&](TQJFFileSetObject& s) { s.Header().Lines[line_of(s.Header(), "I2=9")] = "I2=8"; }},
      {"a line renamed", [&](TQJFFileSetObject& s) { s.Header().Lines[line_of(s.Header(), "A7=0")] = "A8=0"; }},
      {"the first line of a name taken away",
       [&](TQJFFileSetObject& s) { s.Header().Lines.erase(s.Header().Lines.begin() + line_of(s.Header(), "I0=7")); }},
      {"the lines cut short", [](TQJFFileSetObject& s) { s.Header().Lines.resize(2); }},
      {"lines put in through the list",
       [](TQJFFileSetObject& s) {
         THeaderList& h = s.Header();
         h.Lines.insert(h.Lines.begin(), {"I2=7", "A7=5", "OD1=x"});
       }},
      {"the set read anew",
       [](TQJFFileSetObject& s) {
         TQJFFileSetObject other;
         Fill(other, {"x", "y"});
         other.AddHeaderLine("I1=8");
         other.AddHeaderLine("A8=1");
         TByteStream stream;
         ASSERT_TRUE(other.WriteToStream(stream, true, false));
         std::string error;
         ASSERT_TRUE(s.ReadFromStream(stream, false, &error)) << error;
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    TQJFFileSetObject set;
    Fill(set, {"a", "b", "c", "d"});
    for (const std::string& l : lines) set.AddHeaderLine(l);
    // Twice: the first look-up by name may search the lines themselves.
    const std::vector<std::string> before = Answers(set);
    ASSERT_EQ(Answers(set), before);
    c.change(set);
    TQJFFileSetObject fresh;
    for (int n = 0; n < set.StreamCount(); ++n) fresh.AddStream(std::make_unique<TByteStream>(*set.GetStream(n)));
    for (const std::string& l : std::as_const(set).Header().Lines) fresh.AddHeaderLine(l);
    const std::vector<std::string> want = Answers(fresh);
    EXPECT_NE(want, before);
    EXPECT_EQ(Answers(set), want);
  }
}

TEST(DataSets, FilesAreRawDeflateAndEmptySetsStayEmpty) {
  pel::samples::TempDir dir;
  const std::string path = dir.path() + "MZ.LEF";
  TQJFFileSetObject set;
  set.Packed = true;
  Fill(set, {"první", "", "třetí"});
  ASSERT_TRUE(set.SaveToFileViaTemp(path, false));
  EXPECT_EQ(set.FileName(), path);
  const TByteStream file = read_file(path);
  TByteStream serialised;
  ASSERT_TRUE(set.WriteToStream(serialised, true, false));
  EXPECT_EQ(core::InflateRaw(file.data(), file.size()), serialised);
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "MZ.LEF");

  TQJFFileSetObject back;
  ASSERT_TRUE(back.LoadFromFileViaTemp(path, false));
  ASSERT_EQ(back.StreamCount(), 3);
  EXPECT_EQ(text(*back.GetStream(0)), "první");
  EXPECT_TRUE(back.GetStream(1)->empty());
  EXPECT_TRUE(back.Packed);

  // No members: an empty file; loading an empty or missing file changes nothing.
  TQJFFileSetObject empty;
  ASSERT_TRUE(empty.SaveToFile(dir.path() + "empty.LEF", false));
  EXPECT_TRUE(read_file(dir.path() + "empty.LEF").empty());
  ASSERT_TRUE(back.LoadFromFile(dir.path() + "empty.LEF", false));
  ASSERT_TRUE(back.LoadFromFile(dir.path() + "missing.LEF", false));
  EXPECT_EQ(back.StreamCount(), 3);
}

// Members handed over as text are the set's members as streams are: the
// same serialised set and file, each given back by GetStream as the member
// itself (what is written into it is stored), emptied when written without
// keeping them, and moved into a spool as they stand.
TEST(DataSets, MembersGivenAsTextAreMembersAsStreamsAre) {
  const std::vector<std::string> members = {"první", "", "treti", std::string(70000, 'x') + "konec"};
  struct Case {
    const char* name;
    std::vector<bool> as_text;  // per member
  };
  const Case cases[] = {
      {"all as text", {true, true, true, true}},
      {"streams and text taking turns", {false, true, false, true}},
  };
  TQJFFileSetObject want;
  want.Packed = true;
  Fill(want, members);
  want.SetHeaderValue("Mes", "0126");
  TByteStream want_stream;
  ASSERT_TRUE(want.WriteToStream(want_stream, true, false));
  pel::samples::TempDir dir;
  ASSERT_TRUE(want.SaveToFile(dir.path() + "want.LEF", false));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto make = [&](TQJFFileSetObject& set) {
      set.Packed = true;
      for (std::size_t i = 0; i < members.size(); ++i)
        EXPECT_TRUE(c.as_text[i] ? set.AddStream(std::string(members[i]))
                                 : set.AddStream(std::make_unique<TByteStream>(bytes(members[i]))));
      set.SetHeaderValue("Mes", "0126");
    };
    TQJFFileSetObject set;
    make(set);
    TByteStream stream;
    ASSERT_TRUE(set.WriteToStream(stream, true, false));
    EXPECT_EQ(stream, want_stream);
    std::string error;
    ASSERT_TRUE(set.SaveToFile(dir.path() + "got.LEF", false, &error)) << error;
    EXPECT_EQ(read_file(dir.path() + "got.LEF"), read_file(dir.path() + "want.LEF"));
    for (int m = 0; m < set.StreamCount(); ++m)
      EXPECT_EQ(text(*set.GetStream(m)), members[static_cast<std::size_t>(m)]) << m;

    // The stream given is the member: a change to it is written.
    set.GetStream(2)->back() = '!';
    TByteStream changed;
    ASSERT_TRUE(set.WriteToStream(changed, true, false));
    EXPECT_EQ(text(changed).substr(members[0].size() + members[1].size(), 5), "tret!");

    // Written without keeping them, the members are let go as they stand.
    TQJFFileSetObject dropped;
    make(dropped);
    TByteStream once;
    ASSERT_TRUE(dropped.WriteToStream(once, false, false));
    EXPECT_EQ(once, want_stream);
    for (int m = 0; m < dropped.StreamCount(); ++m) EXPECT_TRUE(dropped.GetStream(m)->empty()) << m;

    // Spooled after they came, the members go to the spool as they were.
    TQJFFileSetObject spooled;
    make(spooled);
    pel::samples::TempDir spools;
    ASSERT_TRUE(spooled.SpoolMembers(spools.path(), &error)) << error;
    TByteStream from_spool;
    ASSERT_TRUE(spooled.WriteToStream(from_spool, true, false));
    EXPECT_EQ(from_spool, want_stream);
  }
}

// Damaged data sets are refused as a whole: the set keeps what it had.
TEST(DataSets, DamagedStreamsLeaveTheSetUnchanged) {
  const auto serialise = [](const std::string& members, const std::string& header) {
    TByteStream s = bytes(members + header);
    WriteTrailerNumber(s, header.size());
    return s;
  };
  struct Case {
    const char* what;
    TByteStream stream;
  };
  TByteStream header_too_long = serialise("AB", "Last=1\r\n");
  header_too_long[header_too_long.size() - 2] = 0x7F;
  const std::vector<Case> cases = {
      {"offset outside", serialise("AB", "Last=1\r\nMS0=2\r\nMP0=5\r\n")},
      {"size outside", serialise("AB", "Last=1\r\nMS0=9\r\nMP0=0\r\n")},
      {"member reaches into the header", serialise("AB", "Last=1\r\nMS0=3\r\nMP0=0\r\n")},
      {"offset missing", serialise("AB", "Last=1\r\nMS0=2\r\n")},
      {"offset not a number", serialise("AB", "Last=1\r\nMS0=2\r\nMP0=x\r\n")},
      {"negative size", serialise("AB", "Last=1\r\nMS0=-2\r\nMP0=0\r\n")},
      {"count beyond the header", serialise("AB", "Last=4000000000\r\n")},
      {"header longer than the stream", header_too_long},
      {"trailer count 0", TByteStream{'A', 'B', 0}},
      {"trailer count 9", TByteStream{'A', 'B', 9}},
  };
  for (const Case& c : cases) {
    TQJFFileSetObject set;
    Fill(set, {"keep"});
    set.SetHeaderValue("Mes", "0126");
    std::string error;
    EXPECT_FALSE(set.ReadFromStream(c.stream, false, &error)) << c.what;
    EXPECT_NE(error.find("poškozená"), std::string::npos) << c.what;
    ASSERT_EQ(set.StreamCount(), 1) << c.what;
    EXPECT_EQ(text(*set.GetStream(0)), "keep") << c.what;
    EXPECT_EQ(set.GetHeaderValue("Mes"), "0126") << c.what;
  }

  // A file that is not a deflate stream, or one cut short.
  pel::samples::TempDir dir;
  TQJFFileSetObject good;
  Fill(good, {std::string(4000, 'a'), "b"});
  ASSERT_TRUE(good.SaveToFile(dir.path() + "good.LEF", false));
  const TByteStream file = read_file(dir.path() + "good.LEF");
  for (const std::string& content :
       {std::string("plain text, not deflate"), text(TByteStream(file.begin(), file.begin() + file.size() / 2))}) {
    const std::string path = dir.write_file("bad.LEF", content);
    TQJFFileSetObject set;
    Fill(set, {"keep"});
    std::string error;
    EXPECT_FALSE(set.LoadFromFile(path, false, &error));
    EXPECT_NE(error.find("poškozená"), std::string::npos);
    EXPECT_EQ(set.StreamCount(), 1);
  }
}

// A member that no longer fits is told as a warning, the output ends before
// it with the header of what was written, and the write reports failure.
TEST(DataSets, AMemberThatDoesNotFitFailsTheWrite) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  auto* rec = host.get();
  platform::ScopedDialogHost guard(std::move(host));
  TQJFFileSetObject set;
  Fill(set, {"0000", "1111", "2222"});
  set.MaxSerialisedSize = 8;
  TByteStream s;
  EXPECT_FALSE(set.WriteToStream(s, true, false));
  EXPECT_TRUE(rec->saw("Chyba při ukládání dat( stránka 2), přesažen počet ukládaných položek."));
  const std::string header = "Packed=N\r\nLast=2\r\nMS0=4\r\nMP0=0\r\nMS1=4\r\nMP1=4\r\n";
  TByteStream expected = bytes("00001111" + header);
  WriteTrailerNumber(expected, header.size());
  EXPECT_EQ(text(s), text(expected));

  pel::samples::TempDir dir;
  std::string error;
  EXPECT_FALSE(set.SaveToFile(dir.path() + "part.LEF", false, &error));
  EXPECT_FALSE(error.empty());
}

// A set cut short at the size limit holds its first members, and the
// header counts those: read back, it gives them whole, held or spooled,
// from the serialised set and from the file alike.
TEST(DataSets, ASetCutAtTheSizeLimitReadsBackItsFirstMembers) {
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  const std::vector<std::string> members = {"nulta", "prvni!", "druha", "treti stranka", "ctvrta"};
  struct Case {
    const char* name;
    bool spooled;
    bool file;
  };
  const Case cases[] = {{"held, as a stream", false, false},
                        {"held, into its file", false, true},
                        {"spooled, as a stream", true, false},
                        {"spooled, into its file", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pel::samples::TempDir dir;
    TQJFFileSetObject set;
    Fill(set, members);
    set.SetHeaderValue("Mes", "0126");
    std::string error;
    if (c.spooled) {
      ASSERT_TRUE(set.SpoolMembers(dir.path(), &error)) << error;
    }
    // Room for the first three members, not for the fourth.
    set.MaxSerialisedSize = 18;
    TQJFFileSetObject back;
    if (c.file) {
      EXPECT_FALSE(set.SaveToFile(dir.path() + "cut.LEF", false, &error));
      ASSERT_TRUE(back.LoadFromFile(dir.path() + "cut.LEF", false, &error)) << error;
    } else {
      TByteStream s;
      EXPECT_FALSE(set.WriteToStream(s, true, false));
      ASSERT_TRUE(back.ReadFromStream(s, false, &error)) << error;
    }
    ASSERT_EQ(back.StreamCount(), 3);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(text(*back.GetStream(m)), members[static_cast<std::size_t>(m)]) << m;
    EXPECT_EQ(back.GetHeaderValue("Mes"), "0126");
  }
}

// With progress shown, writing and reading each open a bar of the progress
// window and close it again.
TEST(DataSets, ProgressBarsCloseAfterWritingAndReading) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  auto* rec = host.get();
  platform::ScopedDialogHost guard(std::move(host));
  TQJFFileSetObject set;
  Fill(set, {"a", "b", "c"});
  TByteStream s;
  ASSERT_TRUE(set.WriteToStream(s, true, true));
  EXPECT_EQ(rec->open_progress_bars(), 0);
  TQJFFileSetObject back;
  ASSERT_TRUE(back.ReadFromStream(s, true));
  EXPECT_EQ(rec->open_progress_bars(), 0);
  EXPECT_EQ(back.StreamCount(), 3);
}

// A job's member set writes its header entries as the header itself sets
// them (a name's first line replaced, whatever its case; a new name added
// at the end), also where the header was changed beside it.
TEST(DataSets, AJobsEntriesSetTheHeaderAsTheHeaderDoes) {
  TQjfMemberSet set;
  THeaderList plain;
  const auto both = [&](const std::string& name, const std::string& value) {
    set.SetHeaderEntry(name, value);
    plain.SetValue(name, value);
  };
  both("Mes", "0326");
  for (int n = 0; n < 200; ++n) {
    both("I" + std::to_string(n), std::to_string(1000 + n));
    both("A" + std::to_string(1000 + n), std::to_string(n));
  }
  both("mes", "0426");
  both("i7", "x");
  // Lines written through the set itself: one added, one renamed, one gone.
  for (THeaderList* h : {&set.FileSet().Header(), &plain}) {
    h->Add("Vlastni=1");
    h->Lines[1] = "Jine=2";
  }
  both("Vlastni", "3");
  both("I0", "nove");
  both("Jine", "4");
  EXPECT_EQ(set.FileSet().Header().Lines, plain.Lines);
  for (THeaderList* h : {&set.FileSet().Header(), &plain}) h->Lines.erase(h->Lines.begin(), h->Lines.begin() + 150);
  both("I199", "posledni");
  both("I1", "znovu");
  EXPECT_EQ(set.FileSet().Header().Lines, plain.Lines);
}

// A member's entries given together set the header as SetValue of each in
// turn does: a name twice in one go (in another case the second time), more
// entries at once than are looked ahead together, none, and lines changed
// through the set between members, with room for fewer members, as many or
// more made beforehand or none.
TEST(DataSets, AMembersEntriesTogetherSetTheHeaderAsOneByOne) {
  constexpr std::size_t kNoRoom = static_cast<std::size_t>(-1);
  for (const std::size_t expected : {kNoRoom, std::size_t{0}, std::size_t{20}, std::size_t{200}, std::size_t{5000}}) {
    SCOPED_TRACE(expected);
    TQjfMemberSet set;
    THeaderList plain;
    if (expected != kNoRoom) set.ExpectMembers(expected, 3);
    const auto together = [&](const std::vector<std::pair<std::string, std::string>>& list) {
      std::vector<TMemberHeaderEntry> entries;
      for (const auto& [name, value] : list) entries.push_back({name, value});
      set.SetHeaderEntries(entries);
      for (const auto& [name, value] : list) plain.SetValue(name, value);
    };
    together({{"Mes", "0326"}});
    for (int n = 0; n < 200; ++n) {
      const std::string key = std::to_string(1000 + n);
      together({{"I" + std::to_string(n), key}, {"A" + key, std::to_string(n)}, {"OD" + std::to_string(n), " "}});
    }
    together({});
    together({{"I5", "x"}, {"Nove", "1"}, {"i5", "y"}, {"NOVE", "2"}, {"A1003", "z"}, {"od7", "w"}, {"Dalsi", "3"}});
    ASSERT_EQ(set.FileSet().Header().Lines, plain.Lines);
    // Lines written through the set itself: one added, one renamed, some gone.
    for (THeaderList* h : {&set.FileSet().Header(), &plain}) {
      h->Add("Vlastni=1");
      h->Lines[1] = "Jine=2";
    }
    together({{"Vlastni", "3"}, {"I0", "nove"}, {"Jine", "4"}, {"jine", "5"}, {"Mes", "0426"}});
    ASSERT_EQ(set.FileSet().Header().Lines, plain.Lines);
    for (THeaderList* h : {&set.FileSet().Header(), &plain}) h->Lines.erase(h->Lines.begin(), h->Lines.begin() + 150);
    together({{"I199", "posledni"}, {"I1", "znovu"}, {"A1199", "a"}, {"OD199", "b"}, {"I1", "potreti"}});
    EXPECT_EQ(set.FileSet().Header().Lines, plain.Lines);
  }
}

// ---- data sets written as they are made -----------------------------------------------

namespace {

// What a job does to its member set for a month of members: the period,
// each page packed and added with its three entries.
void FeedJobMembers(IReportMemberSet& set, const std::vector<std::string>& pages, bool packed = true) {
  set.SetHeaderEntry("Mes", "0326");
  for (std::size_t n = 0; n < pages.size(); ++n) {
    set.AddMember(pages[n].empty() || !packed ? pages[n] : set.PackStream(pages[n]));
    set.SetCompressed(packed);
    const std::string key = std::to_string(5000 + n);
    set.SetHeaderEntry("I" + std::to_string(n), key);
    set.SetHeaderEntry("A" + key, std::to_string(n));
    set.SetHeaderEntry("OD" + std::to_string(n), " ");
  }
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Pages as a month gives them: alike and packing well, one of them empty,
// and a few large ones of noise that pack hardly at all.
std::vector<std::string> MonthPages(int count, int noisy) {
  std::mt19937 rng(11);
  std::vector<std::string> pages;
  for (int n = 0; n < count; ++n) {
    std::string page;
    if (n == 1) {
      pages.push_back(page);
      continue;
    }
    for (int line = 0; line < 40; ++line)
      page += "Zaměstnanec " + std::to_string(n) + " řádek " + std::to_string(line) + "\r\n";
    if (n < noisy)
      for (int i = 0; i < 150000; ++i) page += static_cast<char>(rng());
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace

// Pages of some tens of kilobytes that pack hardly at all, with a few
// alike ones that pack well and some larger than the held set's regions
// take side by side: enough for the packed members to cross many of the
// regions' edges.
std::vector<std::string> PagesAcrossRegions() {
  std::mt19937 rng(5);
  std::vector<std::string> pages = MonthPages(12, 0);
  for (int n = 0; n < 90; ++n) {
    std::string page = "Strana " + std::to_string(n) + "\r\n";
    const int noise = n % 30 == 7 ? 200000 : 9000 + (n * 3917) % 31000;
    for (int i = 0; i < noise; ++i) page += static_cast<char>(rng());
    pages.push_back(std::move(page));
  }
  return pages;
}

// Pages added packed are the members PackStream and AddMember give: the
// same sizes, the same serialised set and file, each member inflating to
// its page, whether the set is moved, spooled, read back or written
// member by member to its file.
TEST(DataSets, PagesAddedPackedAreTheMembersPackStreamGives) {
  const std::vector<std::string> pages = PagesAcrossRegions();
  const auto feed = [&](IReportMemberSet& set, bool added_packed) {
    std::vector<std::size_t> sizes;
    set.SetHeaderEntry("Mes", "0326");
    for (std::size_t n = 0; n < pages.size(); ++n) {
      if (added_packed) {
        sizes.push_back(set.AddPackedMember(pages[n]));
      } else {
        std::string member = set.PackStream(pages[n]);
        sizes.push_back(member.size());
        set.AddMember(std::move(member));
      }
      set.SetCompressed(true);
      set.SetHeaderEntry("I" + std::to_string(n), std::to_string(5000 + n));
    }
    return sizes;
  };
  TQjfMemberSet want;
  const std::vector<std::size_t> want_sizes = feed(want, false);
  TByteStream want_stream;
  ASSERT_TRUE(want.FileSet().WriteToStream(want_stream, true, false));
  ASSERT_GT(want_stream.size(), std::size_t{2} << 20) << "the members fill several regions";
  pel::samples::TempDir dir;
  ASSERT_TRUE(want.FileSet().SaveToFile(dir.path() + "want.qjf", false));

  TQjfMemberSet got;
  EXPECT_EQ(feed(got, true), want_sizes);
  ASSERT_EQ(got.FileSet().StreamCount(), static_cast<int>(pages.size()));
  // Moved, the set's members are where they were.
  TQJFFileSetObject moved;
  moved = std::move(got.FileSet());
  TByteStream stream;
  ASSERT_TRUE(moved.WriteToStream(stream, true, false));
  EXPECT_TRUE(stream == want_stream);
  std::string error;
  ASSERT_TRUE(moved.SaveToFile(dir.path() + "got.qjf", false, &error)) << error;
  EXPECT_TRUE(read_file(dir.path() + "got.qjf") == read_file(dir.path() + "want.qjf"));

  TQJFFileSetObject loaded;
  ASSERT_TRUE(loaded.LoadFromFile(dir.path() + "got.qjf", false, &error)) << error;
  ASSERT_EQ(loaded.StreamCount(), static_cast<int>(pages.size()));
  for (int m = 0; m < loaded.StreamCount(); ++m) {
    const TByteStream& member = *loaded.GetStream(m);
    const std::vector<std::uint8_t> page = core::InflateRaw(member.data(), member.size());
    ASSERT_EQ(std::string(page.begin(), page.end()), pages[static_cast<std::size_t>(m)]) << "member " << m;
  }

  // Asked for as streams, the members are given as they were added; the
  // members taken as streams and those still in the set's room are
  // written alike.
  for (int m = 0; m < moved.StreamCount(); m += 2)
    ASSERT_TRUE(*moved.GetStream(m) == *want.FileSet().GetStream(m)) << "member " << m;
  TByteStream mixed;
  ASSERT_TRUE(moved.WriteToStream(mixed, true, false));
  EXPECT_TRUE(mixed == want_stream);

  // Spooled after they came, and spooled before: the same set.
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before ? "spooled before" : "spooled after");
    TQjfMemberSet spooled;
    pel::samples::TempDir spools;
    if (before) {
      ASSERT_TRUE(spooled.FileSet().SpoolMembers(spools.path(), &error)) << error;
    }
    EXPECT_EQ(feed(spooled, true), want_sizes);
    if (!before) {
      ASSERT_TRUE(spooled.FileSet().SpoolMembers(spools.path(), &error)) << error;
    }
    TByteStream from_spool;
    ASSERT_TRUE(spooled.FileSet().WriteToStream(from_spool, true, false));
    EXPECT_TRUE(from_spool == want_stream);
  }
}

// ---- data sets kept in a spool ------------------------------------------------------

namespace {

// A job's member set whose data set keeps its members in a spool in
// `folder`, spooled before the members come or after `held_first` of them.
struct SpooledJobSet {
  TQjfMemberSet set;
  SpooledJobSet(const std::string& folder, const std::vector<std::string>& pages, bool packed,
                std::size_t held_first = 0) {
    const std::vector<std::string> first(pages.begin(), pages.begin() + static_cast<std::ptrdiff_t>(held_first));
    FeedJobMembers(set, first, packed);
    std::string error;
    EXPECT_TRUE(set.FileSet().SpoolMembers(folder, &error)) << error;
    // The rest go in as the job adds them, numbered on from the first.
    for (std::size_t n = held_first; n < pages.size(); ++n) {
      set.AddMember(pages[n].empty() || !packed ? pages[n] : set.PackStream(pages[n]));
      set.SetCompressed(packed);
      const std::string key = std::to_string(5000 + n);
      set.SetHeaderEntry("I" + std::to_string(n), key);
      set.SetHeaderEntry("A" + key, std::to_string(n));
      set.SetHeaderEntry("OD" + std::to_string(n), " ");
    }
  }
  TQJFFileSetObject& FileSet() { return set.FileSet(); }
};

void ExpectSameMembers(const TQJFFileSetObject& got, const TQJFFileSetObject& want) {
  ASSERT_EQ(got.StreamCount(), want.StreamCount());
  for (int m = 0; m < want.StreamCount(); ++m) {
    const TByteStream* g = got.GetStream(m);
    ASSERT_NE(g, nullptr) << m;
    const TByteStream copy = *g;  // the pointer lasts until the next call
    EXPECT_EQ(copy, *want.GetStream(m)) << m;
  }
  EXPECT_EQ(got.GetStream(want.StreamCount()), nullptr);
  EXPECT_EQ(got.Header().Lines, want.Header().Lines);
  EXPECT_EQ(got.Packed, want.Packed);
}

// The descriptors of this process open on a file that lies in `folder`
// or has no name any more there, with their modes.
std::vector<unsigned> SpoolModesIn(const std::string& folder) {
  std::vector<unsigned> modes;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
    if (ec || target.rfind(folder, 0) != 0) continue;
    struct stat st {};
    if (::stat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) modes.push_back(st.st_mode & 0777);
  }
  return modes;
}

}  // namespace

// A spooled set gives the serialised set and the file byte for byte as the
// set held in memory gives them, reads its members back through GetStream,
// and a spooled set loaded from that file holds them again.
TEST(SpooledDataSets, TheSameMembersGiveTheSameStreamAndFile) {
  struct Case {
    const char* name;
    std::vector<std::string> pages;
    bool packed = true;
    std::size_t held_first = 0;
  };
  const Case cases[] = {
      {"no members", {}},
      {"one member", {"jediná stránka"}},
      {"a month with an empty and large pages", MonthPages(150, 3)},
      {"a month whose pages are not packed", MonthPages(40, 1), false},
      {"spooled after some members were held", MonthPages(30, 2), true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pel::samples::TempDir dir, spools;
    TQjfMemberSet held;
    FeedJobMembers(held, c.pages, c.packed);
    SpooledJobSet spooled(spools.path(), c.pages, c.packed, c.held_first);
    ASSERT_TRUE(spooled.FileSet().Spooled());
    EXPECT_EQ(FolderEntries(spools.path()), std::vector<std::string>{}) << "the spool has a name";
    ExpectSameMembers(spooled.FileSet(), held.FileSet());
    if (!c.pages.empty()) {
      const int last_member = spooled.FileSet().StreamCount() - 1;
      const TByteStream last = *spooled.FileSet().GetStream(last_member);
      EXPECT_EQ(last, *held.FileSet().GetStream(last_member));
    }

    TByteStream held_stream, spooled_stream;
    ASSERT_TRUE(held.FileSet().WriteToStream(held_stream, true, false));
    ASSERT_TRUE(spooled.FileSet().WriteToStream(spooled_stream, true, false));
    EXPECT_EQ(spooled_stream, held_stream);

    std::string error;
    ASSERT_TRUE(held.FileSet().SaveToFile(dir.path() + "held.LEF", false, &error)) << error;
    ASSERT_TRUE(spooled.FileSet().SaveToFile(dir.path() + "spooled.LEF", false, &error)) << error;
    EXPECT_EQ(read_file(dir.path() + "spooled.LEF"), read_file(dir.path() + "held.LEF"));
    EXPECT_EQ(spooled.FileSet().FileName(), dir.path() + "spooled.LEF");

    TQJFFileSetObject back;
    ASSERT_TRUE(back.SpoolMembers(spools.path(), &error)) << error;
    ASSERT_TRUE(back.LoadFromFile(dir.path() + "spooled.LEF", false, &error)) << error;
    EXPECT_TRUE(back.Spooled());
    if (!c.pages.empty()) ExpectSameMembers(back, held.FileSet());
    // Read back from a stream too, into a spool that already holds a set.
    ASSERT_TRUE(back.ReadFromStream(held_stream, false, &error)) << error;
    if (!c.pages.empty()) ExpectSameMembers(back, held.FileSet());
    EXPECT_EQ(FolderEntries(spools.path()), std::vector<std::string>{});
  }
}

// The spool is a file of the folder given without a name there, open to
// its owner only; a folder where none can be made leaves the set held as
// it was, with the folder named in the error.
TEST(SpooledDataSets, TheSpoolIsUnnamedPrivateAndInTheFolderGiven) {
  pel::samples::TempDir spools;
  TQJFFileSetObject set;
  Fill(set, {"a", "bb"});
  std::string error;
  EXPECT_FALSE(set.SpoolMembers(spools.path() + "chybi/", &error));
  EXPECT_NE(error.find("chybi"), std::string::npos) << error;
  EXPECT_FALSE(set.Spooled());
  ASSERT_EQ(set.StreamCount(), 2);
  EXPECT_EQ(text(*set.GetStream(1)), "bb");

  const std::string folder = std::filesystem::canonical(spools.path()).string();
  EXPECT_EQ(SpoolModesIn(folder), std::vector<unsigned>{});
  ASSERT_TRUE(set.SpoolMembers(folder, &error)) << error;
  EXPECT_EQ(SpoolModesIn(folder), std::vector<unsigned>{0600u});
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{});
  EXPECT_EQ(text(*set.GetStream(0)), "a");
  {
    TQJFFileSetObject gone;
    gone = std::move(set);
  }
  EXPECT_EQ(SpoolModesIn(folder), std::vector<unsigned>{}) << "the spool outlived its set";
}

// Moving a set moves its spool: the target reads the members, the set it
// held before is gone, and the moved-from set is empty.
TEST(SpooledDataSets, MovingHandsTheSpoolOn) {
  pel::samples::TempDir spools;
  std::string error;
  TQJFFileSetObject first;
  ASSERT_TRUE(first.SpoolMembers(spools.path(), &error)) << error;
  Fill(first, {"jedna", "dva", "tři"});
  first.SetHeaderValue("Mes", "0326");

  TQJFFileSetObject moved;
  moved = std::move(first);
  EXPECT_EQ(first.StreamCount(), 0);
  EXPECT_FALSE(first.Spooled());
  TQJFFileSetObject target;
  ASSERT_TRUE(target.SpoolMembers(spools.path(), &error)) << error;
  Fill(target, {"staré"});
  target = std::move(moved);
  ASSERT_TRUE(target.Spooled());
  ASSERT_EQ(target.StreamCount(), 3);
  EXPECT_EQ(text(*target.GetStream(2)), "tři");
  EXPECT_EQ(text(*target.GetStream(0)), "jedna");
  EXPECT_EQ(target.GetHeaderValue("Mes"), "0326");
  EXPECT_EQ(SpoolModesIn(std::filesystem::canonical(spools.path()).string()).size(), 1u);
}

// A spool the disk will not take (a small file-size limit) fails the
// member that did not fit and every one after it, so that no set with a
// member missing is taken for whole; a file that does not fit in the spool
// or is damaged leaves the spooled set as it was.
TEST(SpooledDataSets, AFullDiskOrADamagedFileLeavesNoHalfSet) {
  pel::samples::TempDir dir, spools;
  const std::vector<std::string> pages = MonthPages(40, 3);
  TQjfMemberSet whole;
  FeedJobMembers(whole, pages);
  ASSERT_TRUE(whole.FileSet().SaveToFile(dir.path() + "mesic.LEF", false));
  TQJFFileSetObject good;
  Fill(good, {std::string(4000, 'a'), "b"});
  ASSERT_TRUE(good.SaveToFile(dir.path() + "good.LEF", false));
  const TByteStream file = read_file(dir.path() + "good.LEF");
  dir.write_file("not-deflate.LEF", "plain text, not deflate");
  dir.write_file("cut.LEF", text(TByteStream(file.begin(), file.begin() + file.size() / 2)));

  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto old_signal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  struct Restore {
    rlimit limit;
    void (*signal)(int);
    ~Restore() {
      (void)::setrlimit(RLIMIT_FSIZE, &limit);
      std::signal(SIGXFSZ, signal);
    }
  } restore{before, old_signal};

  {
    SCOPED_TRACE("a month fed into a spool that fills");
    SpooledJobSet spooled(spools.path(), pages, true);
    const TQJFFileSetObject& set = spooled.FileSet();
    EXPECT_NE(set.SpoolError().find("nelze zapsat"), std::string::npos) << set.SpoolError();
    EXPECT_LT(set.StreamCount(), static_cast<int>(pages.size()));
    const int count = set.StreamCount();
    EXPECT_FALSE(spooled.FileSet().AddStream(std::make_unique<TByteStream>(bytes("x"))));
    EXPECT_EQ(set.StreamCount(), count);
  }
  {
    // Members go to the spool's file gathered: a month whose last members
    // the file does not take still fails its set, found when the set is
    // asked whether it is whole, and reads back no member of it.
    SCOPED_TRACE("the members gathered for the spool's file, which then fills");
    const std::vector<std::string> few(10, std::string(10000, 'x'));
    SpooledJobSet spooled(spools.path(), few, false);
    const TQJFFileSetObject& set = spooled.FileSet();
    EXPECT_EQ(set.StreamCount(), static_cast<int>(few.size()));
    EXPECT_NE(set.SpoolError().find("nelze zapsat"), std::string::npos) << set.SpoolError();
    EXPECT_EQ(set.GetStream(9), nullptr);
    EXPECT_FALSE(spooled.FileSet().AddStream(std::make_unique<TByteStream>(bytes("x"))));
  }
  struct Load {
    const char* name;  // a file, or the month's serialised set when empty
    const char* error_part;
  };
  TByteStream month;
  ASSERT_TRUE(whole.FileSet().WriteToStream(month, true, false));
  for (const Load& l : {Load{"mesic.LEF", "nelze načíst"}, Load{"not-deflate.LEF", "poškozená"},
                        Load{"cut.LEF", "poškozená"}, Load{"", "nelze načíst"}}) {
    SCOPED_TRACE(*l.name ? l.name : "the serialised month");
    TQJFFileSetObject set;
    std::string error;
    ASSERT_TRUE(set.SpoolMembers(spools.path(), &error)) << error;
    Fill(set, {"keep"});
    set.SetHeaderValue("Mes", "0126");
    EXPECT_FALSE(*l.name ? set.LoadFromFile(dir.path() + l.name, false, &error)
                         : set.ReadFromStream(month, false, &error));
    EXPECT_NE(error.find(l.error_part), std::string::npos) << error;
    ASSERT_EQ(set.StreamCount(), 1);
    EXPECT_EQ(text(*set.GetStream(0)), "keep");
    EXPECT_EQ(set.GetHeaderValue("Mes"), "0126");
    EXPECT_TRUE(set.SpoolError().empty());
  }
}

// A spooled month's members are coded as the file codes them while they
// come: read back in any order they are the pages given, and the set saved,
// marked as sent and saved again is byte for byte the held set's file each
// time, whether its last pages still wait to be coded or not. The first
// save makes the spool the file; a member added after it leaves that file
// as it was and goes into the next save.
TEST(SpooledDataSets, ACodedSpoolReadsBackInAnyOrderAndSavesAsTheHeldSetAfterEachChange) {
  struct Case {
    const char* name;
    int pages, noisy;
  };
  for (const Case& c : {Case{"all of it waiting", 3, 2}, Case{"most of it coded", 150, 3}}) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> pages = MonthPages(c.pages, c.noisy);
    pel::samples::TempDir dir, spools;
    TQjfMemberSet held;
    FeedJobMembers(held, pages);
    SpooledJobSet spooled(spools.path(), pages, true);
    TQJFFileSetObject& set = spooled.FileSet();
    ASSERT_EQ(set.StreamCount(), static_cast<int>(pages.size()));
    for (int m = set.StreamCount() - 1; m >= 0; m -= 7) {
      const TByteStream* got = set.GetStream(m);
      ASSERT_NE(got, nullptr) << m;
      EXPECT_EQ(*got, *held.FileSet().GetStream(m)) << m;
    }
    std::string error;
    for (const char* sent : {"", "03.01.2027"}) {
      SCOPED_TRACE(*sent ? "marked as sent" : "as made");
      if (*sent) {
        set.SetHeaderValue("OD1", sent);
        held.FileSet().SetHeaderValue("OD1", sent);
      }
      ASSERT_TRUE(held.FileSet().SaveToFile(dir.path() + "held.LEF", false, &error)) << error;
      ASSERT_TRUE(set.SaveToFile(dir.path() + "spooled.LEF", false, &error)) << error;
      EXPECT_EQ(read_file(dir.path() + "spooled.LEF"), read_file(dir.path() + "held.LEF"));
      struct stat st {};
      ASSERT_EQ(::stat((dir.path() + "spooled.LEF").c_str(), &st), 0);
      EXPECT_LE(static_cast<std::int64_t>(st.st_blocks) * 512, (st.st_size + 4095) / 4096 * 4096 + 16384)
          << "no blocks the spool set aside beyond the file";
    }
    EXPECT_EQ(*set.GetStream(0), *held.FileSet().GetStream(0)) << "read again after the saves";
    const TByteStream saved = read_file(dir.path() + "spooled.LEF");
    const std::string later = held.PackStream(pages[0]);
    held.AddMember(later);
    spooled.set.AddMember(later);
    EXPECT_EQ(read_file(dir.path() + "spooled.LEF"), saved) << "the saved file as it was";
    ASSERT_TRUE(held.FileSet().SaveToFile(dir.path() + "held.LEF", false, &error)) << error;
    ASSERT_TRUE(set.SaveToFile(dir.path() + "later.LEF", false, &error)) << error;
    EXPECT_EQ(read_file(dir.path() + "later.LEF"), read_file(dir.path() + "held.LEF"));
    EXPECT_EQ(read_file(dir.path() + "spooled.LEF"), saved) << "the saved file as it was";
  }
}

// A saved set, held or spooled, is its serialised bytes deflated as one
// stream, packed members too: about as small as the whole-buffer deflate
// of those bytes makes it (packed pages left in stored blocks made a month's
// file half as large again). Every reader takes it: the whole-buffer
// inflate an older program reads with, a held and a spooled load. A file of
// the one-shot deflate the set was once saved with reads back the same.
TEST(SpooledDataSets, ASavedSetIsOneDeflateStreamEveryLoadReads) {
  struct Case {
    const char* name;
    std::vector<std::string> pages;
    bool packed = true;
  };
  const Case cases[] = {
      {"one member", {"jediná stránka"}},
      {"a month with an empty and large pages", MonthPages(300, 2)},
      {"a month whose pages are not packed", MonthPages(80, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pel::samples::TempDir dir, spools;
    TQjfMemberSet held;
    FeedJobMembers(held, c.pages, c.packed);
    SpooledJobSet spooled(spools.path(), c.pages, c.packed);
    TByteStream serialised;
    ASSERT_TRUE(held.FileSet().WriteToStream(serialised, true, false));
    const TByteStream one_shot = core::DeflateRaw(serialised.data(), serialised.size(), kQjfFileLevel);
    {
      std::ofstream old_style(dir.path() + "old.LEF", std::ios::binary);
      old_style.write(reinterpret_cast<const char*>(one_shot.data()), static_cast<std::streamsize>(one_shot.size()));
    }

    std::string error;
    ASSERT_TRUE(held.FileSet().SaveToFile(dir.path() + "held.LEF", false, &error)) << error;
    ASSERT_TRUE(spooled.FileSet().SaveToFile(dir.path() + "spooled.LEF", false, &error)) << error;
    for (const char* saved : {"held.LEF", "spooled.LEF"}) {
      SCOPED_TRACE(saved);
      const TByteStream file = read_file(dir.path() + saved);
      EXPECT_EQ(core::InflateRaw(file.data(), file.size()), serialised);
      EXPECT_LE(file.size(), one_shot.size() * 11 / 10 + 64) << "the one-shot deflate gives " << one_shot.size();
    }

    for (const char* name : {"held.LEF", "spooled.LEF", "old.LEF"}) {
      SCOPED_TRACE(name);
      const std::string path = dir.path() + name;
      TQJFFileSetObject held_load;
      ASSERT_TRUE(held_load.LoadFromFile(path, false, &error)) << error;
      ExpectSameMembers(held_load, held.FileSet());
      TQJFFileSetObject spooled_load;
      ASSERT_TRUE(spooled_load.SpoolMembers(spools.path(), &error)) << error;
      ASSERT_TRUE(spooled_load.LoadFromFileViaTemp(path, false, &error)) << error;
      EXPECT_TRUE(spooled_load.Spooled());
      ExpectSameMembers(spooled_load, held.FileSet());
    }
  }
}
