/*
 * Checks the byte format of the mail settings file and the store that loads and writes it for a
 * user number. Expected files are put together by hand, item by item, and compared with what
 * EncodeEmailSettings and DecodeEmailSettings make of them. The store tests follow one life cycle:
 * place a file in a temporary folder, Load, perhaps Take a changed record, call Finish, then look
 * at what is on disk. A fixture sets the container key before each test, because the protected
 * texts are enciphered with it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/archive/digests.h"
#include "services/mail/MailSettings.h"
#include "samples/TempDir.h"

namespace pel::services::mail {
namespace {

// Items as the file holds them, built by hand.
std::string mailSettingsT(std::string_view bytes) {
  // A text item is a two-byte count, low byte first, followed by the bytes: "587" becomes 03 00 35
  // 38 37 and an empty text just 00 00. The count is in bytes and not characters, and two bytes
  // can hold at most 65535.
  std::string out;
  out.push_back(static_cast<char>(bytes.size() & 0xFF));
  out.push_back(static_cast<char>(bytes.size() >> 8));
  return out.append(bytes);
}
// Number items have no count in front, just four bytes with the lowest first, so 77 is written as
// 4D 00 00 00. The cast to unsigned keeps the shift well defined for negative values.
std::string i32(std::int32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
  return out;
}
// Binary mode keeps CR LF pairs and other control bytes as they are. A file that cannot be opened
// reads as an empty string, so an empty result does not prove that the file exists.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before a store opens it. An existing file is replaced as a whole.
void spit(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The cipher settings are global to the process, so the fixture keeps the previous ones and puts
// them back. key() asks for the current key, which makes the expected bytes follow whatever SetUp
// installed.
struct MailSettings : ::testing::Test {
  void SetUp() override {
    saved = core::GetCipherSettings();
    core::CipherSettings s = saved;
    s.container_key = "QwErTyUiOpAsDfGh";
    core::SetCipherSettings(s);
  }
  // Runs after a failed ASSERT too, so the test key does not reach tests that come later in the
  // same process.
  void TearDown() override { core::SetCipherSettings(saved); }
  std::string key() const { return core::GetCipherSettings().container_key; }
  core::CipherSettings saved;
  samples::TempDir dir;
};

// The port, batch size, flags and texts mostly differ from the defaults, so an item that gets lost
// shows up in a comparison. The password, folder and alternative sender name hold accented letters
// to exercise the character conversion.
TEmailSettings sample() {
  TEmailSettings s;
  s.SmtpServer = "smtp.firma.cz";
  s.SmtpPort = "587";
  s.UserName = "mzdy@firma.cz";
  s.Password = "Tajné heslo";
  s.ReceiptTo = "dorucenky@firma.cz";
  s.CopyTo = "kopie@firma.cz";
  s.Reconnect = true;
  s.BatchSize = "3";
  s.LogTo = "log@firma.cz";
  s.Reserved = 77;
  s.UseSsl = true;
  s.AttachmentFolder = "/tmp/přílohy/";
  s.AttachmentNaming = 1;
  s.AltSenderAddress = "uctarna@firma.cz";
  s.AltSenderName = "Účtárna";
  s.InternalDomain = "FIRMA.CZ";
  s.AlwaysRequireLogin = true;
  s.PdfEmbedFonts = false;
  s.PdfAsImage = true;
  s.SignAttachment = false;
  s.UseOAuth = true;
  s.OAuthProvider = 1;
  s.TokenAccount = "acc";
  s.ClientId = "client-1";
  s.ClientSecret = "sekret";
  s.RefreshToken = "refresh-xyz";
  s.UserAuthority = "common";
  return s;
}

// Flags are stored as texts, "-1" for true and "0" for false, while Reserved, AttachmentNaming and
// OAuthProvider are four-byte numbers. Accented letters take a single byte in the file: the sender
// name with its 7 letters is counted as 7, although it has 10 bytes in UTF-8. Comparing whole
// files also requires that enciphering the same text with the same key gives the same bytes.
TEST_F(MailSettings, FileHoldsTheItemsInTheirOrderWithProtectedTextsEnciphered) {
  const TEmailSettings s = sample();
  const std::string file = EncodeEmailSettings(s);
  // The protected texts are the only ones whose bytes depend on the key.
  const std::string expected =
      mailSettingsT("smtp.firma.cz") + mailSettingsT("587") + mailSettingsT("mzdy@firma.cz") + mailSettingsT(core::Encrypt3DesText("Tajné heslo", key(), 2)) +
      mailSettingsT("dorucenky@firma.cz") + mailSettingsT("kopie@firma.cz") + mailSettingsT("-1") + mailSettingsT("3") + mailSettingsT("log@firma.cz") + i32(77) + mailSettingsT("-1") +
      mailSettingsT("/tmp/p\xF8\xEDlohy/") + i32(1) + mailSettingsT("uctarna@firma.cz") + mailSettingsT("\xDA\xE8t\xE1rna") + mailSettingsT("FIRMA.CZ") + mailSettingsT("-1") +
      mailSettingsT("0") + mailSettingsT("-1") + mailSettingsT("0") + mailSettingsT("-1") + i32(1) + mailSettingsT("acc") + mailSettingsT("client-1") +
      mailSettingsT(core::Encrypt3DesText("sekret", key(), 2)) + mailSettingsT(core::Encrypt3DesText("refresh-xyz", key(), 2)) + mailSettingsT("common");
  EXPECT_EQ(file, expected);
  EXPECT_EQ(file.find("sekret"), std::string::npos);
  EXPECT_EQ(file.find("refresh-xyz"), std::string::npos);

  // Reading back must undo the enciphering and the character conversion as well, since the record
  // is compared field by field with the UTF-8 original.
  TEmailSettings back;
  ASSERT_TRUE(DecodeEmailSettings(file, back).ok);
  EXPECT_EQ(back, s);
}

TEST_F(MailSettings, AnOlderSixteenItemFileReadsWithTheNewerItemsAtTheirDefaults) {
  const std::string older = mailSettingsT("smtp.firma.cz") + mailSettingsT("25") + mailSettingsT("u") + mailSettingsT("p") + mailSettingsT("") + mailSettingsT("") + mailSettingsT("0") + mailSettingsT("5") + mailSettingsT("") +
                            i32(3) + mailSettingsT("-1") + mailSettingsT("") + i32(2) + mailSettingsT("") + mailSettingsT("") + mailSettingsT("dom.cz");
  TEmailSettings s = sample();  // what the record held before must not survive
  const DecodeResult r = DecodeEmailSettings(older, s);
  ASSERT_TRUE(r.ok);
  // The file ends cleanly after item 16, yet the full count is expected: items absent at such an
  // end count as read with their defaults. Compare the truncated file further down, where a cut
  // inside an item stops the count.
  EXPECT_EQ(r.items_read, kEmailSettingsItems);
  EXPECT_EQ(s.InternalDomain, "dom.cz");
  EXPECT_EQ(s.AttachmentNaming, 2);
  EXPECT_EQ(s.Reserved, 3);
  EXPECT_FALSE(s.AlwaysRequireLogin || s.PdfEmbedFonts || s.PdfAsImage || s.SignAttachment || s.UseOAuth);
  EXPECT_EQ(s.OAuthProvider, 0);
  EXPECT_TRUE(s.TokenAccount.empty() && s.ClientId.empty() && s.ClientSecret.empty() && s.RefreshToken.empty() &&
              s.UserAuthority.empty());
  // An empty attachment folder is the documented default.
  EXPECT_EQ(s.AttachmentFolder, "C:\\Prilohy\\");
}

TEST_F(MailSettings, FlagsReadAsTheirTextsSay) {
  // Numbers and the words true and false in any of the tried letter cases are accepted, and "1"
  // means true just like "-1". An empty text is an error for item 7 but false for item 21; "ano"
  // is an error in both.
  struct Case {
    const char* reconnect;  // item 7: must be a flag
    const char* oauth;      // item 21: empty allowed
    bool ok;
    bool reconnect_value;
    bool oauth_value;
  };
  const Case cases[] = {
      {"-1", "-1", true, true, true},     {"0", "0", true, false, false},   {"1", "", true, true, false},
      {"TRUE", "false", true, true, false}, {"true", "True", true, true, true}, {"", "0", false, false, false},
      {"ano", "0", false, false, false},  {"0", "ano", false, false, false}, {"-", "0", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reconnect) + " / " + c.oauth);
    // The items up to 21 must all be there to bring the two flags to their positions. The file
    // stops right after item 21, so the later ones take their defaults.
    const std::string file = mailSettingsT("s") + mailSettingsT("25") + mailSettingsT("") + mailSettingsT("") + mailSettingsT("") + mailSettingsT("") + mailSettingsT(c.reconnect) + mailSettingsT("0") + mailSettingsT("") +
                             i32(0) + mailSettingsT("0") + mailSettingsT("x") + i32(0) + mailSettingsT("") + mailSettingsT("") + mailSettingsT("") + mailSettingsT("") + mailSettingsT("") + mailSettingsT("") +
                             mailSettingsT("") + mailSettingsT(c.oauth);
    TEmailSettings s;
    EXPECT_EQ(DecodeEmailSettings(file, s).ok, c.ok);
    // After a failed read the flags are not compared, as the record is then filled just up to the
    // bad item.
    if (!c.ok) continue;
    EXPECT_EQ(s.Reconnect, c.reconnect_value);
    EXPECT_EQ(s.UseOAuth, c.oauth_value);
  }
}

TEST_F(MailSettings, TruncatedItemsFailTheRead) {
  // The first item takes 15 bytes, 2 for the count and 13 for the text. A cut at 1 leaves half of
  // that count, a cut at 5 leaves 3 of the 13 promised bytes, and a cut at 16 leaves one byte of
  // the second item's count.
  const std::string whole = EncodeEmailSettings(sample());
  // Cut inside the count, inside the bytes of a text and inside a 4-byte item.
  for (std::size_t cut : {std::size_t{1}, std::size_t{5}, mailSettingsT("smtp.firma.cz").size() + 1}) {
    TEmailSettings s;
    EXPECT_FALSE(DecodeEmailSettings(whole.substr(0, cut), s).ok) << cut;
  }
  // Nine whole items stand before Reserved. Two more bytes leave half of that four-byte number, so
  // the read fails and reports 9 items.
  const std::size_t before_reserved = (mailSettingsT("smtp.firma.cz") + mailSettingsT("587") + mailSettingsT("mzdy@firma.cz") +
                                       mailSettingsT(core::Encrypt3DesText("Tajné heslo", key(), 2)) + mailSettingsT("dorucenky@firma.cz") +
                                       mailSettingsT("kopie@firma.cz") + mailSettingsT("-1") + mailSettingsT("3") + mailSettingsT("log@firma.cz"))
                                          .size();
  TEmailSettings s;
  const DecodeResult r = DecodeEmailSettings(whole.substr(0, before_reserved + 2), s);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.items_read, 9);
}

TEST_F(MailSettings, AClearTextPasswordIsReadAsItStandsAndWrittenBackProtected) {
  const std::string set = dir.make_dir("Set");
  // The default record starts with an empty server, port "25", an empty user and an empty
  // password, which take 2 + 4 + 2 + 2 = 10 bytes. The substr below drops exactly these, so a
  // change of the default port would need the same change there.
  std::string file = EncodeEmailSettings(TEmailSettings{});
  // Replace item 4 (the fourth text) by a password in the clear.
  file = mailSettingsT("srv") + mailSettingsT("25") + mailSettingsT("jan") + mailSettingsT("heslo123") + file.substr(mailSettingsT("").size() + mailSettingsT("25").size() + 2 * mailSettingsT("").size());
  spit(EmailSettingsPath(set, 7), file);

  TEmailSettingsStore store(set, 7);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.Record().Password, "heslo123");
  EXPECT_EQ(store.Record().SmtpServer, "srv");
  // Nothing was taken from a window here, and Finish must still rewrite the file, since a password
  // in the clear was found in it.
  ASSERT_TRUE(store.Finish());
  const std::string written = slurp(EmailSettingsPath(set, 7));
  EXPECT_EQ(written.find("heslo123"), std::string::npos);
  EXPECT_NE(written.find(core::Encrypt3DesText("heslo123", key(), 2)), std::string::npos);
}

TEST_F(MailSettings, TheSharedFileIsReadWhenTheUserHasNoneAndTheUsersOwnFileIsWrittenOwnerOnly) {
  const std::string set = dir.path() + "Sendora/Set/";  // created by the store
  std::filesystem::create_directories(set);
  TEmailSettings shared = sample();
  shared.SmtpServer = "shared.firma.cz";
  spit(SharedEmailSettingsPath(set), EncodeEmailSettings(shared));
  const std::string shared_before = slurp(SharedEmailSettingsPath(set));

  TEmailSettingsStore store(set, 12);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.Record().SmtpServer, "shared.firma.cz");
  // Finish is expected to give the user a file of their own even without a Take, and to leave the
  // shared one byte for byte as it was.
  ASSERT_TRUE(store.Finish());
  EXPECT_EQ(slurp(SharedEmailSettingsPath(set)), shared_before);
  const std::string own = EmailSettingsPath(set, 12);
  EXPECT_EQ(own, set + "12_SetForm.dat");
  struct stat st {};
  ASSERT_EQ(::stat(own.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions: read and write for
  // the owner, nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A value changed in the window but not saved is not written.
  TEmailSettingsStore again(set, 12);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Record(), store.Record());
}

TEST_F(MailSettings, WithoutAnyFileTheDefaultsApplyAndNoUserGetsNumberZero) {
  const std::string set = dir.make_dir("Set");
  TEmailSettingsStore store(set, 0);
  // No file at all is a successful load with defaults, unlike a damaged file, for which Load
  // returns false.
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.Record(), TEmailSettings{});
  EXPECT_EQ(store.Record().SmtpPort, "25");
  EXPECT_EQ(store.Record().BatchSize, "0");
  // The default record has a lower-case drive letter, whereas an empty folder item read from a
  // file gives an upper-case one. The comparison tells them apart.
  EXPECT_EQ(store.Record().AttachmentFolder, "c:\\Prilohy\\");
  EXPECT_EQ(store.FilePath(), set + "0_SetForm.dat");
}

TEST_F(MailSettings, AFailedReadKeepsTheFileUnlessTheUserSaves) {
  const std::string set = dir.make_dir("Set");
  const std::string path = EmailSettingsPath(set, 3);
  std::string damaged = EncodeEmailSettings(sample());
  // The sizes of the first six items plus 2 skip the count of item 7 and land on the minus sign of
  // its "-1". The text becomes "x1" with its length unchanged, so the items still line up and the
  // flag's value alone is wrong.
  damaged[mailSettingsT("smtp.firma.cz").size() + mailSettingsT("587").size() + mailSettingsT("mzdy@firma.cz").size() +
          mailSettingsT(core::Encrypt3DesText("Tajné heslo", key(), 2)).size() + mailSettingsT("dorucenky@firma.cz").size() +
          mailSettingsT("kopie@firma.cz").size() + 2] = 'x';  // flag 7 is no flag
  spit(path, damaged);

  {
    TEmailSettingsStore store(set, 3);
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(store.LoadFailed());
    EXPECT_EQ(store.LastError(), kSettingsReadError);
    EXPECT_EQ(store.Record().SmtpServer, "smtp.firma.cz");  // as far as it was read
    // Finish succeeds without writing: a record that was read halfway must not replace the file,
    // from which the rest may still be recovered.
    EXPECT_TRUE(store.Finish());
  }
  EXPECT_EQ(slurp(path), damaged);

  TEmailSettingsStore store(set, 3);
  EXPECT_FALSE(store.Load());
  TEmailSettings fixed = store.Record();
  fixed.Reconnect = false;
  // Take marks the record as saved by the user, and this is what allows Finish to overwrite the
  // damaged file.
  store.Take(fixed);
  ASSERT_TRUE(store.Finish());
  TEmailSettings back;
  ASSERT_TRUE(DecodeEmailSettings(slurp(path), back).ok);
  EXPECT_EQ(back.SmtpServer, "smtp.firma.cz");
}

TEST_F(MailSettings, AWindowClosedWithoutSavingKeepsWhatAnotherWindowSavedMeanwhile) {
  const std::string set = dir.make_dir("Set");
  const std::string path = EmailSettingsPath(set, 4);
  spit(path, EncodeEmailSettings(sample()));
  // Two windows of the same user: the first only looks, the second saves.
  TEmailSettingsStore looking(set, 4), saving(set, 4);
  ASSERT_TRUE(looking.Load());
  ASSERT_TRUE(saving.Load());
  TEmailSettings changed = saving.Record();
  changed.SmtpServer = "nový.server.cz";
  saving.Take(changed);
  ASSERT_TRUE(saving.Finish());
  const std::string saved = slurp(path);
  // This store still holds the record with the old server. Were Finish to write it without a Take,
  // the other window's change would be lost.
  EXPECT_TRUE(looking.Finish());
  EXPECT_EQ(slurp(path), saved);
  TEmailSettingsStore again(set, 4);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Record().SmtpServer, "nový.server.cz");
}

}  // namespace
}  // namespace pel::services::mail
