#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/archive/digests.h"
#include "services/mail/MailSettings.h"
#include "testsupport/fixtures/TempDir.h"

namespace pel::mail {
namespace {

// Items as the file holds them, built by hand.
std::string t(std::string_view bytes) {
  std::string out;
  out.push_back(static_cast<char>(bytes.size() & 0xFF));
  out.push_back(static_cast<char>(bytes.size() >> 8));
  return out.append(bytes);
}
std::string i32(std::int32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
  return out;
}
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void spit(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct MailSettings : ::testing::Test {
  void SetUp() override {
    saved = core::GetCipherSettings();
    core::CipherSettings s = saved;
    s.container_key = "QwErTyUiOpAsDfGh";
    core::SetCipherSettings(s);
  }
  void TearDown() override { core::SetCipherSettings(saved); }
  std::string key() const { return core::GetCipherSettings().container_key; }
  core::CipherSettings saved;
  testsupport::TempDir dir;
};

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

TEST_F(MailSettings, FileHoldsTheItemsInTheirOrderWithProtectedTextsEnciphered) {
  const TEmailSettings s = sample();
  const std::string file = EncodeEmailSettings(s);
  // The protected texts are the only ones whose bytes depend on the key.
  const std::string expected =
      t("smtp.firma.cz") + t("587") + t("mzdy@firma.cz") + t(core::Encrypt3DesText("Tajné heslo", key(), 2)) +
      t("dorucenky@firma.cz") + t("kopie@firma.cz") + t("-1") + t("3") + t("log@firma.cz") + i32(77) + t("-1") +
      t("/tmp/p\xF8\xEDlohy/") + i32(1) + t("uctarna@firma.cz") + t("\xDA\xE8t\xE1rna") + t("FIRMA.CZ") + t("-1") +
      t("0") + t("-1") + t("0") + t("-1") + i32(1) + t("acc") + t("client-1") +
      t(core::Encrypt3DesText("sekret", key(), 2)) + t(core::Encrypt3DesText("refresh-xyz", key(), 2)) + t("common");
  EXPECT_EQ(file, expected);
  EXPECT_EQ(file.find("sekret"), std::string::npos);
  EXPECT_EQ(file.find("refresh-xyz"), std::string::npos);

  TEmailSettings back;
  ASSERT_TRUE(DecodeEmailSettings(file, back).ok);
  EXPECT_EQ(back, s);
}

TEST_F(MailSettings, AnOlderSixteenItemFileReadsWithTheNewerItemsAtTheirDefaults) {
  const std::string older = t("smtp.firma.cz") + t("25") + t("u") + t("p") + t("") + t("") + t("0") + t("5") + t("") +
                            i32(3) + t("-1") + t("") + i32(2) + t("") + t("") + t("dom.cz");
  TEmailSettings s = sample();  // what the record held before must not survive
  const DecodeResult r = DecodeEmailSettings(older, s);
  ASSERT_TRUE(r.ok);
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
    const std::string file = t("s") + t("25") + t("") + t("") + t("") + t("") + t(c.reconnect) + t("0") + t("") +
                             i32(0) + t("0") + t("x") + i32(0) + t("") + t("") + t("") + t("") + t("") + t("") +
                             t("") + t(c.oauth);
    TEmailSettings s;
    EXPECT_EQ(DecodeEmailSettings(file, s).ok, c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(s.Reconnect, c.reconnect_value);
    EXPECT_EQ(s.UseOAuth, c.oauth_value);
  }
}

TEST_F(MailSettings, TruncatedItemsFailTheRead) {
  const std::string whole = EncodeEmailSettings(sample());
  // Cut inside the count, inside the bytes of a text and inside a 4-byte item.
  for (std::size_t cut : {std::size_t{1}, std::size_t{5}, t("smtp.firma.cz").size() + 1}) {
    TEmailSettings s;
    EXPECT_FALSE(DecodeEmailSettings(whole.substr(0, cut), s).ok) << cut;
  }
  const std::size_t before_reserved = (t("smtp.firma.cz") + t("587") + t("mzdy@firma.cz") +
                                       t(core::Encrypt3DesText("Tajné heslo", key(), 2)) + t("dorucenky@firma.cz") +
                                       t("kopie@firma.cz") + t("-1") + t("3") + t("log@firma.cz"))
                                          .size();
  TEmailSettings s;
  const DecodeResult r = DecodeEmailSettings(whole.substr(0, before_reserved + 2), s);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.items_read, 9);
}

TEST_F(MailSettings, AClearTextPasswordIsReadAsItStandsAndWrittenBackProtected) {
  const std::string set = dir.make_dir("Set");
  std::string file = EncodeEmailSettings(TEmailSettings{});
  // Replace item 4 (the fourth text) by a password in the clear.
  file = t("srv") + t("25") + t("jan") + t("heslo123") + file.substr(t("").size() + t("25").size() + 2 * t("").size());
  spit(EmailSettingsPath(set, 7), file);

  TEmailSettingsStore store(set, 7);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.Record().Password, "heslo123");
  EXPECT_EQ(store.Record().SmtpServer, "srv");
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
  ASSERT_TRUE(store.Finish());
  EXPECT_EQ(slurp(SharedEmailSettingsPath(set)), shared_before);
  const std::string own = EmailSettingsPath(set, 12);
  EXPECT_EQ(own, set + "12_SetForm.dat");
  struct stat st {};
  ASSERT_EQ(::stat(own.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A value changed in the window but not saved is not written.
  TEmailSettingsStore again(set, 12);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Record(), store.Record());
}

TEST_F(MailSettings, WithoutAnyFileTheDefaultsApplyAndNoUserGetsNumberZero) {
  const std::string set = dir.make_dir("Set");
  TEmailSettingsStore store(set, 0);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.Record(), TEmailSettings{});
  EXPECT_EQ(store.Record().SmtpPort, "25");
  EXPECT_EQ(store.Record().BatchSize, "0");
  EXPECT_EQ(store.Record().AttachmentFolder, "c:\\Prilohy\\");
  EXPECT_EQ(store.FilePath(), set + "0_SetForm.dat");
}

TEST_F(MailSettings, AFailedReadKeepsTheFileUnlessTheUserSaves) {
  const std::string set = dir.make_dir("Set");
  const std::string path = EmailSettingsPath(set, 3);
  std::string damaged = EncodeEmailSettings(sample());
  damaged[t("smtp.firma.cz").size() + t("587").size() + t("mzdy@firma.cz").size() +
          t(core::Encrypt3DesText("Tajné heslo", key(), 2)).size() + t("dorucenky@firma.cz").size() +
          t("kopie@firma.cz").size() + 2] = 'x';  // flag 7 is no flag
  spit(path, damaged);

  {
    TEmailSettingsStore store(set, 3);
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(store.LoadFailed());
    EXPECT_EQ(store.LastError(), kSettingsReadError);
    EXPECT_EQ(store.Record().SmtpServer, "smtp.firma.cz");  // as far as it was read
    EXPECT_TRUE(store.Finish());
  }
  EXPECT_EQ(slurp(path), damaged);

  TEmailSettingsStore store(set, 3);
  EXPECT_FALSE(store.Load());
  TEmailSettings fixed = store.Record();
  fixed.Reconnect = false;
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
  EXPECT_TRUE(looking.Finish());
  EXPECT_EQ(slurp(path), saved);
  TEmailSettingsStore again(set, 4);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Record().SmtpServer, "nový.server.cz");
}

}  // namespace
}  // namespace pel::mail
