// The shared settings files: their exact bytes, the profile rules, the old
// forms they are read from and the passwords that never stand in clear.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "clients/security/client_options.h"
#include "clients/security/client_settings.h"
#include "clients/security/settings_save.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/second_account.h"

namespace pel::clients::security {
namespace {

// Binary mode keeps CR LF as it stands, which the byte comparisons need. A missing file reads as
// the empty text.
std::string ReadSettingsFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An existing file is emptied and filled again, so it keeps its owner and mode, and a symbolic
// link is followed. The stream is a temporary closed at the end of the statement, so the bytes are
// there for the next read.
void WriteSettingsFile(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The two addresses differ in the host, so a result shows which portal was chosen.
const PortalEndpoints kEndpoints{"https://prod.portal.test/VREP/submission",
                                 "https://test.portal.test/VREP/submission"};

class ClientSettingsFilesTest : public ::testing::Test {
 protected:
  // The key lies in a folder apart from the two settings folders, as it does for a real user, and
  // is made by the first password that is protected.
  ClientSettingsFilesTest() : box(Root() / "home" / "secret.key") {
    folders.set_dir = Root() / "DATA/007/Kovrawire/Data/Set";
    folders.users_dir = Root() / "2026/Kovrawire";
    // The default folders are texts for comparison only; the tests do not create them.
    folders.default_archive = "/r/DATA/007/Kovrawire/Archiv/";
    folders.default_cert_dir = "/r/2026/Kovrawire/Key/";
    folders.default_input = "/r/DATA/007/2026/EXPORT/FIRMA007/";
    folders.default_output = "/r/DATA/007/Kovrawire/Export/";
  }
  std::filesystem::path Root() const { return std::filesystem::path(dir.path()); }
  // Each call makes a new object over the same folders and key, so what a test reads back has come
  // from the files. A test that looks at warnings() must keep one object in a variable.
  ClientSettingsFiles Files(int user = 7) { return ClientSettingsFiles(folders, kEndpoints, box, user); }
  std::string Ini() const { return ReadSettingsFile(folders.set_dir / "SetForm.INI"); }
  std::string Users() const { return ReadSettingsFile(folders.users_dir / "QVXUsers.INI"); }

  // The groups have different locations, files, dates and serials, so a mix-up between C, S and K
  // shows. The fourth value of each group, the password, is empty: the expected file can then be
  // written out in full, which a protected value would not allow.
  static ClientSettingsRecord Sample() {
    ClientSettingsRecord r;
    r.c = {"/k/cssz.cer", 2, "1.1.2030", "", "CN=CSSZ Pl.:1.1.2030", "0C55"};
    r.s = {"", 1, "31.12.2027 12:00:00", "", "E=jan@example.cz, CN=Jan Novák Pl.:31.12.2027 12:00:00", "1A2B"};
    r.k = {"/k/kom.pfx", 3, "2.2.2028", "", "CN=Komerční", "77"};
    r.archive_dir = "/r/DATA/007/Kovrawire/Archiv/";
    r.cert_dir = "/r/2026/Kovrawire/Key/";
    r.input_xml_dir = "/r/in/";
    r.output_xml_dir = "/r/out/";
    r.portal_url = kEndpoints.production;
    r.proxy_server = "proxy.firma.cz";
    r.proxy_port = "3128";
    r.proxy_user = "novak";
    r.variable_number = "1234567890";
    r.ico = "12345678";
    r.email = "mzdy@firma.cz";
    r.organisation = "Firma s.r.o.";
    r.filter_page = "2";
    return r;
  }

  // Must stay declared before box: members are built in the order of declaration, and the
  // constructor takes the path of the key file from this folder.
  pel::samples::TempDir dir;
  SettingsFolders folders;
  SecretBox box;
};

TEST_F(ClientSettingsFilesTest, SettingsAndUsersFilesAreWrittenByteForByte) {
  ClientSettingsRecord r = Sample();
  r.multi_profile = "A";
  r.common_profile = "N";
  // Any number but 1 will do: the call must put 1 both into the file and into the caller's record.
  r.file_ident = 5;
  ASSERT_TRUE(Files().WriteSettings(r, false));
  EXPECT_EQ(r.file_ident, 1);
  // The file is in Windows-1250 while the record is in UTF-8, so the accented letters are single
  // bytes here: E1, E8 and ED. A hex escape runs on as long as hex digits follow, and it ends in
  // these places because "k", "n" and "\" are none.
  const std::string want_ini =
      "[M0]\r\n"
      "QVX_CFLocation=2\r\nQVX_SFLocation=1\r\nQVX_KFLocation=3\r\n"
      "QVX_CFSoubName=/k/cssz.cer\r\nQVX_SFSoubName=\r\nQVX_KFSoubName=/k/kom.pfx\r\n"
      "QVX_CFDateOfC=1.1.2030\r\nQVX_SFDateOfC=31.12.2027 12:00:00\r\nQVX_KFDateOfC=2.2.2028\r\n"
      "QVX_CFInfo=CN=CSSZ Pl.:1.1.2030\r\n"
      "QVX_SFInfo=E=jan@example.cz, CN=Jan Nov\xe1k Pl.:31.12.2027 12:00:00\r\n"
      "QVX_KFInfo=CN=Komer\xe8n\xed\r\n"
      "QVX_CFSerialN=0C55\r\nQVX_SFSerialN=1A2B\r\nQVX_KFSerialN=77\r\n"
      "QVX_CFPassW=\r\nQVX_SFPassW=\r\nQVX_KFPassW=\r\n"
      "\r\n[MX]\r\n"
      "QVX_ArchivAdres=/r/DATA/007/Kovrawire/Archiv/\r\nQVX_CertSaveAdres=/r/2026/Kovrawire/Key/\r\n"
      "QVX_FOpenFAdres=/r/in/\r\nQVX_FSaveFAdres=/r/out/\r\n"
      "QVX_PvsHttpAdres=https://prod.portal.test/VREP/submission\r\n"
      "QVX_proxyServer=proxy.firma.cz\r\nQVX_ProxyPort=3128\r\nQVX_NetUserName=novak\r\nQVX_NetUserPass=\r\n"
      "QVX_PvsUserName=1234567890\r\nQVX_PvsUserPass=AAA\r\nQVX_PVsUserIdent=12345678\r\n"
      "QVX_PvsUserEmail=mzdy@firma.cz\r\nQVX_PvsUserUID=Firma s.r.o.\r\n"
      "QVX_FPortalType=VREP\r\nQVX_FSoubIdent=1\r\nQVX_FDateFiltr=2\r\n";
  EXPECT_EQ(Ini(), want_ini);
  // The flags come first, in [AAA]. With the common profile off, the section bears the user's
  // number, 7 from Files(). It holds the e-mail and the certificate groups, but no folders, proxy
  // or portal.
  const std::string want_users =
      "[AAA]\r\nQVX_MultiProfil=A\r\nQVX_LoadProfil=N\r\n"
      "\r\n[M7]\r\nQVX_PvsUserEmail=mzdy@firma.cz\r\n"
      "QVX_CFLocation=2\r\nQVX_SFLocation=1\r\nQVX_KFLocation=3\r\n"
      "QVX_CFSoubName=/k/cssz.cer\r\nQVX_SFSoubName=\r\nQVX_KFSoubName=/k/kom.pfx\r\n"
      "QVX_CFDateOfC=1.1.2030\r\nQVX_SFDateOfC=31.12.2027 12:00:00\r\nQVX_KFDateOfC=2.2.2028\r\n"
      "QVX_CFInfo=CN=CSSZ Pl.:1.1.2030\r\n"
      "QVX_SFInfo=E=jan@example.cz, CN=Jan Nov\xe1k Pl.:31.12.2027 12:00:00\r\n"
      "QVX_KFInfo=CN=Komer\xe8n\xed\r\n"
      "QVX_CFSerialN=0C55\r\nQVX_SFSerialN=1A2B\r\nQVX_KFSerialN=77\r\n"
      "QVX_CFPassW=\r\nQVX_SFPassW=\r\nQVX_KFPassW=\r\n";
  EXPECT_EQ(Users(), want_users);

  // Settings only (the end of a run) leaves the users' file alone; the test portal is "TEST".
  std::filesystem::remove(folders.users_dir / "QVXUsers.INI");
  // The second argument true writes only the settings file. The users' file was removed just
  // before, so any write to it would show as a new file.
  r.test_portal = 1;
  ASSERT_TRUE(Files().WriteSettings(r, true));
  EXPECT_FALSE(std::filesystem::exists(folders.users_dir / "QVXUsers.INI"));
  EXPECT_NE(Ini().find("QVX_FPortalType=TEST\r\n"), std::string::npos);
}

// K is the group the old binary file does not hold, so its way through the INI file is checked
// with a password of its own.
TEST_F(ClientSettingsFilesTest, WrittenRecordReadsBackWholeTheCommercialGroupIncluded) {
  ClientSettingsRecord r = Sample();
  r.c.password = "CsszHeslo";
  r.k.password = "KomHeslo";
  ASSERT_TRUE(Files().WriteSettings(r, false));
  ClientSettingsRecord back;
  ASSERT_TRUE(Files().ReadSettings(back));
  // The whole records are compared, so a field that is written but not read back, or the reverse,
  // fails here. r is taken as WriteSettings left it.
  EXPECT_EQ(back, r);
}

TEST_F(ClientSettingsFilesTest, PasswordsNeverStandInClearAndOldPlainOnesAreRewritten) {
  ClientSettingsRecord r = Sample();
  r.multi_profile = "A";
  r.s.password = "PodpisHeslo1";
  r.c.password = "SifrHeslo2";
  r.k.password = "KomHeslo3";
  r.proxy_password = "ProxyHeslo4";
  ASSERT_TRUE(Files().WriteSettings(r, false));
  // Both files are searched, because with profiles on the group passwords are stored in the users'
  // file as well.
  for (const std::string& text : {Ini(), Users()})
    for (const char* secret : {"PodpisHeslo1", "SifrHeslo2", "KomHeslo3", "ProxyHeslo4"})
      EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  EXPECT_NE(Ini().find("QVX_SFPassW=KVS1:"), std::string::npos);
  EXPECT_NE(Ini().find("QVX_NetUserPass=KVS1:"), std::string::npos);
  ClientSettingsRecord back;
  ASSERT_TRUE(Files().ReadSettings(back));
  EXPECT_EQ(back.s.password, "PodpisHeslo1");
  EXPECT_EQ(back.proxy_password, "ProxyHeslo4");

  // Files an earlier version wrote, with the passwords in clear.
  WriteSettingsFile(folders.set_dir / "SetForm.INI",
                    "[M0]\r\nQVX_SFLocation=3\r\nQVX_SFSoubName=/k/p.pfx\r\nQVX_SFPassW=StarePodpis\r\n"
                    "[MX]\r\nQVX_NetUserPass=StareProxy\r\nQVX_FPortalType=VREP\r\n");
  // The users' file holds just one password, in the section of user 7, and no location. It shows
  // that a profile may be incomplete: what it lacks keeps the value of the shared file.
  WriteSettingsFile(folders.users_dir / "QVXUsers.INI",
                    "[AAA]\r\nQVX_MultiProfil=A\r\nQVX_LoadProfil=N\r\n[M7]\r\nQVX_CFPassW=StareSifr\r\n");
  ASSERT_TRUE(Files().ReadSettings(back));
  EXPECT_EQ(back.s.password, "StarePodpis");
  EXPECT_EQ(back.proxy_password, "StareProxy");
  EXPECT_EQ(back.c.password, "StareSifr");
  // [M7] has no QVX_SFLocation, so the 3 of the shared file must survive the profile.
  EXPECT_EQ(back.s.location, 3);
  // Loading alone has rewritten the plain passwords in both files; no save was called.
  for (const std::string& text : {Ini(), Users()})
    for (const char* secret : {"StarePodpis", "StareProxy", "StareSifr"})
      EXPECT_EQ(text.find(secret), std::string::npos) << secret << " still in clear after the load";
  // Only the passwords changed, nothing else of the files.
  EXPECT_NE(Ini().find("QVX_SFSoubName=/k/p.pfx\r\n"), std::string::npos);
  // The first load took the plain texts, this one has to open the protected forms it left behind.
  ClientSettingsRecord again;
  ASSERT_TRUE(Files().ReadSettings(again));
  EXPECT_EQ(again.s.password, "StarePodpis");
}

// The settings file is shared but the key is each user's own, so a client meets passwords it
// cannot open. Saving must not destroy them for the user who can.
TEST_F(ClientSettingsFilesTest, AnotherUsersProtectedPasswordIsKeptNotLost) {
  SecretBox other(Root() / "other-home" / "secret.key");
  // The label must be the key name the value is stored under; under another label it would not
  // open, even with the right key.
  const std::string theirs = *other.Protect("JejichHeslo", "QVX_SFPassW");
  WriteSettingsFile(folders.set_dir / "SetForm.INI", "[M0]\r\nQVX_SFPassW=" + theirs + "\r\n[MX]\r\n");
  ClientSettingsFiles files = Files();
  ClientSettingsRecord r;
  ASSERT_TRUE(files.ReadSettings(r));
  // A password that does not open is given as empty with a warning, and the rest of the file is
  // still read.
  EXPECT_EQ(r.s.password, "");
  ASSERT_EQ(files.warnings().size(), 1u);
  EXPECT_EQ(files.warnings()[0].find("JejichHeslo"), std::string::npos);
  ASSERT_TRUE(files.WriteSettings(r, true));
  // The record holds an empty password by now, so the old protected text cannot come from it;
  // writing the record alone would have wiped the other user's password.
  EXPECT_NE(Ini().find("QVX_SFPassW=" + theirs + "\r\n"), std::string::npos);
  EXPECT_EQ(other.Reveal(theirs, "QVX_SFPassW"), "JejichHeslo");
}

TEST_F(ClientSettingsFilesTest, PlainPasswordsStillReadWhenNoKeyCanBeMade) {
  const std::string old_file = "[M0]\r\nQVX_SFPassW=StarePodpis\r\n[MX]\r\nQVX_PvsUserName=99\r\n";
  WriteSettingsFile(folders.set_dir / "SetForm.INI", old_file);
  // No folder can be made under /proc, whatever the rights of the account, so the key cannot be
  // created even when the tests run as root.
  SecretBox no_key("/proc/self/no-such-folder/secret.key");
  ClientSettingsFiles files(folders, kEndpoints, no_key, 7);
  ClientSettingsRecord r;
  ASSERT_TRUE(files.ReadSettings(r));
  // Reading must not depend on the rewriting: the plain password is handed over although it could
  // not be protected.
  EXPECT_EQ(r.s.password, "StarePodpis");
  EXPECT_EQ(r.variable_number, "99");
  ASSERT_EQ(files.warnings().size(), 1u);
  EXPECT_EQ(files.warnings()[0].find("StarePodpis"), std::string::npos);
  EXPECT_EQ(Ini(), old_file) << "left as it was, not half rewritten";
  // Saving without a key fails rather than writing the password in clear.
  EXPECT_FALSE(files.WriteSettings(r, true));
  EXPECT_EQ(Ini(), old_file);
}

TEST_F(ClientSettingsFilesTest, ProfileSectionsByTheCommonProfileFlag) {
  // "A" puts the profile into [M0], which is common to the users, and "N" into the section of the
  // user, here [M7].
  const std::pair<const char*, const char*> cases[] = {{"A", "[M0]"}, {"N", "[M7]"}};
  for (const auto& [common, section] : cases) {
    // Otherwise the section of the first pass would still stand in the file and could satisfy the
    // second.
    std::filesystem::remove(folders.users_dir / "QVXUsers.INI");
    ClientSettingsRecord r = Sample();
    r.multi_profile = "A";
    r.common_profile = common;
    r.email = std::string("profil-") + common + "@firma.cz";
    ASSERT_TRUE(Files(7).WriteSettings(r, false));
    // The leading line break and the e-mail as the first key tie the match to the start of that
    // one section.
    EXPECT_NE(Users().find(std::string("\r\n") + section + "\r\nQVX_PvsUserEmail=profil-"), std::string::npos)
        << common;
    // The shared file says otherwise; the profile wins.
    ClientSettingsRecord shared = r;
    shared.email = "spolecny@firma.cz";
    // Writes the settings file alone, so the two files now disagree on the e-mail while the
    // profile keeps its own.
    ASSERT_TRUE(Files(7).WriteSettings(shared, true));
    ClientSettingsRecord back;
    ASSERT_TRUE(Files(7).ReadSettings(back));
    EXPECT_EQ(back.email, r.email);
    EXPECT_EQ(back.common_profile, common);
  }
}

// The flags are read in any case, but with QVX_MultiProfil=N the sections are not.
// QVX_LoadProfil=A would otherwise pick [M0], whose e-mail and serial differ from the shared ones
// on purpose.
TEST_F(ClientSettingsFilesTest, UsersFileWithoutMultiProfileIsNotReadBeyondItsFlags) {
  ClientSettingsRecord r = Sample();
  ASSERT_TRUE(Files().WriteSettings(r, true));
  WriteSettingsFile(folders.users_dir / "QVXUsers.INI",
                    "[AAA]\r\nQVX_MultiProfil=N\r\nQVX_LoadProfil=A\r\n[M0]\r\nQVX_PvsUserEmail=jiny@firma.cz\r\n"
                    "QVX_SFSerialN=FFFF\r\n");
  ClientSettingsRecord back;
  ASSERT_TRUE(Files().ReadSettings(back));
  EXPECT_EQ(back.email, "mzdy@firma.cz");
  EXPECT_EQ(back.s.serial, "1A2B");
  // Both flags still reach the record, so the form can show them although no profile was used.
  EXPECT_EQ(back.multi_profile, "N");
  EXPECT_EQ(back.common_profile, "A");
}

// Any type but TEST gives the production address, whatever is stored; TEST keeps the stored
// address, even one that is not the known test portal. So VREP with the test address stored still
// ends at production, while TEST with an address of the user's own keeps it.
TEST_F(ClientSettingsFilesTest, PortalTypeDecidesTheAddressAndTheTestFlag) {
  struct Case {
    const char* type;
    const char* stored_url;
    const char* url;
    int test_portal;
  };
  const Case cases[] = {
      {"VREP", "https://test.portal.test/VREP/submission", "https://prod.portal.test/VREP/submission", 0},
      {"", "https://jinde/VREP/submission", "https://prod.portal.test/VREP/submission", 0},
      {"TEST", "https://test.portal.test/VREP/submission", "https://test.portal.test/VREP/submission", 1},
      {"TEST", "https://vlastni/VREP/submission", "https://vlastni/VREP/submission", 1},
  };
  for (const Case& c : cases) {
    WriteSettingsFile(folders.set_dir / "SetForm.INI", std::string("[MX]\r\nQVX_PvsHttpAdres=") + c.stored_url +
                                                   "\r\nQVX_FPortalType=" + c.type + "\r\n");
    ClientSettingsRecord r;
    ASSERT_TRUE(Files().ReadSettings(r));
    EXPECT_EQ(r.portal_url, c.url) << c.type << " " << c.stored_url;
    EXPECT_EQ(r.test_portal, c.test_portal) << c.type;
  }
}

// Without any file each field gets its default and the read counts as a success. Afterwards
// folders of the old yearly layout are exchanged for the defaults, while a folder the user chose
// stays.
TEST_F(ClientSettingsFilesTest, DefaultsWithoutFilesAndTheOldFolderLayoutsReplaced) {
  ClientSettingsRecord r;
  ASSERT_TRUE(Files().ReadSettings(r));
  EXPECT_EQ(r.archive_dir, folders.default_archive);
  EXPECT_EQ(r.cert_dir, folders.default_cert_dir);
  EXPECT_EQ(r.input_xml_dir, folders.default_input);
  EXPECT_EQ(r.output_xml_dir, folders.default_output);
  EXPECT_EQ(r.portal_url, kEndpoints.production);
  EXPECT_EQ(r.portal_password_filler, "AAA");
  EXPECT_EQ(r.filter_page, "0");
  EXPECT_EQ(r.file_ident, 1);
  // A group without stored values equals a freshly made one, its location included.
  EXPECT_EQ(r.s, CertGroup{});
  EXPECT_FALSE(std::filesystem::exists(folders.set_dir / "SetForm.INI")) << "reading writes nothing";

  WriteSettingsFile(folders.set_dir / "SetForm.INI",
                    "[MX]\r\nQVX_ArchivAdres=K:\\KOVRA\\2015\\Kovrawire\\Archiv\\\r\n"
                    "QVX_FSaveFAdres=K:\\KOVRA\\2015\\Kovrawire\\Export\\\r\nQVX_FOpenFAdres=K:\\vlastni\\\r\n");
  ASSERT_TRUE(Files().ReadSettings(r));
  EXPECT_EQ(r.archive_dir, folders.default_archive);
  EXPECT_EQ(r.output_xml_dir, folders.default_output);
  EXPECT_EQ(r.input_xml_dir, "K:\\vlastni\\");
}

// A text of the old file: its length in two bytes, low byte first, then the bytes. "c.cer" becomes
// 05 00 and five bytes. The length counts Windows-1250 bytes, not characters of UTF-8.
std::string LegacyText(const std::string& cp1250) {
  std::string out;
  out += static_cast<char>(cp1250.size() & 0xff);
  out += static_cast<char>(cp1250.size() >> 8);
  return out + cp1250;
}

TEST_F(ClientSettingsFilesTest, OldBinarySettingsAreReadWhenTheIniIsMissing) {
  // The old file has no key names, so the order alone gives the meaning: two location bytes, then
  // the texts, a four-byte number and a last text. Within the pairs C stands before S. Moving or
  // leaving out one entry shifts all that follow.
  std::string dat;
  dat += '\x02';  // C location
  dat += '\x03';  // S location
  const char* texts[] = {"c.cer", "s.pfx", "1.1.2030", "2.2.2029", "CN=CSSZ", "CN=Nov\xe1k", "0C55", "1A2B",
                         "",      "SPwd",  "C:\\KOVRA\\2012\\Kovrawire\\Archiv\\", "C:\\cert\\", "C:\\in\\",
                         "C:\\out\\", "https://x/VREP/submission", "proxy", "8080", "user", "ProxyPwd", "999",
                         "AAA", "11223344", "a@b.cz", "Firma", "TEST"};
  for (const char* t : texts) dat += LegacyText(t);
  // The length 4 is needed because a plain literal would end at the first zero byte.
  dat += std::string("\x01\x00\x00\x00", 4);
  dat += LegacyText("3");
  WriteSettingsFile(folders.set_dir / "SetForm.dat", dat);
  ClientSettingsRecord r;
  ASSERT_TRUE(Files().ReadSettings(r));
  EXPECT_EQ(r.c.location, 2);
  EXPECT_EQ(r.s.location, 3);
  EXPECT_EQ(r.s.file, "s.pfx");
  // The stored byte E1 has to come out as the UTF-8 form of the letter.
  EXPECT_EQ(r.s.info, "CN=Novák");
  EXPECT_EQ(r.s.password, "SPwd");
  // The folder is one of the old yearly layout, so the exchange for the default applies to the
  // binary file as well.
  EXPECT_EQ(r.archive_dir, folders.default_archive);
  EXPECT_EQ(r.proxy_password, "ProxyPwd");
  EXPECT_EQ(r.organisation, "Firma");
  EXPECT_EQ(r.test_portal, 1);
  // The type TEST stands in the file, so the stored address is kept instead of the production one.
  EXPECT_EQ(r.portal_url, "https://x/VREP/submission");
  EXPECT_EQ(r.filter_page, "3");
  // The old format has no commercial group; it stays as freshly made.
  EXPECT_EQ(r.k, CertGroup{});

  // Cut inside a text: what follows is empty, nothing raised.
  WriteSettingsFile(folders.set_dir / "SetForm.dat", dat.substr(0, 20));
  ASSERT_TRUE(Files().ReadSettings(r));
  EXPECT_EQ(r.c.file, "c.cer");
  EXPECT_EQ(r.s.file, "s.pfx");
  EXPECT_EQ(r.c.valid_to, "");
  // The record held an address from the read before, so an empty one shows that old values do not
  // shine through.
  EXPECT_EQ(r.email, "");
}

TEST_F(ClientSettingsFilesTest, SecureStorageFilesOfTheGroups) {
  EXPECT_EQ(SecureStorageFile(folders, 'S').filename(), "1S.dat");
  EXPECT_EQ(SecureStorageFile(folders, 'C').filename(), "2C.dat");
  EXPECT_EQ(SecureStorageFile(folders, 'K').filename(), "3K.dat");
  EXPECT_EQ(SecureStorageFile(folders, 'S').parent_path(), folders.set_dir);
  // The empty path is the sign of an unknown group, which SecureStorageKindText and
  // ExportToSecureStorage test for.
  EXPECT_TRUE(SecureStorageFile(folders, 'X').empty());
}

TEST_F(ClientSettingsFilesTest, OptionsGiveTheStorePasswordAndTheCommercialCertificate) {
  ClientOptions options;
  // There is no options file yet. That is no error: the store password has a built-in default and
  // the rest stays empty.
  ASSERT_TRUE(ReadClientOptions(folders, "zorvik", &box, options));
  EXPECT_EQ(options.store_password, "ZVXPrivetLinden");
  EXPECT_FALSE(options.HasCommercialCertificate());
  // The folder takes its name from the client given in the call.
  EXPECT_EQ(options.private_folder.filename(), "zorvik");

  WriteSettingsFile(Root() / "kom.pfx", "pfx bytes");
  WriteSettingsFile(folders.set_dir / "Zabezpeceni.INI",
                    "[Volby]\r\nStorePassword=JineHeslo\r\nCommercialCertFile=" + (Root() / "kom.pfx").string() +
                "\r\nCommercialCertPassword=KomPwd\r\nCmsLibrary=/opt/lib.so\r\nTrustFile=/etc/kovra/portal-ca.pem\r\n");
  ASSERT_TRUE(ReadClientOptions(folders, "zorvik", &box, options));
  EXPECT_EQ(options.store_password, "JineHeslo");
  EXPECT_EQ(options.commercial_cert_password, "KomPwd");
  EXPECT_EQ(options.cms_library, "/opt/lib.so");
  EXPECT_EQ(options.trust_file, "/etc/kovra/portal-ca.pem");
  EXPECT_TRUE(options.HasCommercialCertificate());
  // Reading the options has the same effect as reading the settings: plain passwords are written
  // back protected at once, and the other values stay as they are.
  const std::string text = ReadSettingsFile(folders.set_dir / "Zabezpeceni.INI");
  EXPECT_EQ(text.find("JineHeslo"), std::string::npos);
  EXPECT_EQ(text.find("KomPwd"), std::string::npos);
  // A new object, so the passwords can only come from the protected forms now in the file.
  ClientOptions again;
  ASSERT_TRUE(ReadClientOptions(folders, "zorvik", &box, again));
  EXPECT_EQ(again.store_password, "JineHeslo");
  EXPECT_EQ(again.commercial_cert_password, "KomPwd");
  EXPECT_EQ(again.trust_file, options.trust_file);
}

TEST_F(ClientSettingsFilesTest, SubscriptionKeysAreKeptProtectedBesideTheHost) {
  const std::string key = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
  WriteSettingsFile(folders.set_dir / "Zabezpeceni.INI",
                    "[Volby]\r\nMpsvHost=b2b.example.test\r\nMpsvKeyTestA=" + key +
                "\r\nMpsvKeyProdC=prod-c\r\nTrustFile=/etc/kovra/portal-ca.pem\r\n");
  ClientOptions options;
  ASSERT_TRUE(ReadClientOptions(folders, "kovralink", &box, options));
  EXPECT_EQ(options.mpsv_host, "b2b.example.test");
  EXPECT_EQ(options.trust_file, "/etc/kovra/portal-ca.pem");
  // The keys have fixed places: TestA is at 0 and ProdC at 5, and a key the file does not name
  // leaves its place empty instead of moving the others up.
  EXPECT_EQ(options.mpsv_keys[0], key);
  EXPECT_EQ(options.mpsv_keys[5], "prod-c");
  EXPECT_EQ(options.mpsv_keys[1], "");
  const std::string text = ReadSettingsFile(folders.set_dir / "Zabezpeceni.INI");
  EXPECT_EQ(text.find(key), std::string::npos) << "a plain key is rewritten protected";
  EXPECT_EQ(text.find("prod-c"), std::string::npos);

  ClientOptions again;
  ASSERT_TRUE(ReadClientOptions(folders, "kovralink", &box, again));
  // Compares all places, so protecting the two keys must neither move them nor fill an empty one.
  EXPECT_EQ(again.mpsv_keys, options.mpsv_keys);
  EXPECT_EQ(again.mpsv_host, "b2b.example.test");
  EXPECT_EQ(again.trust_file, "/etc/kovra/portal-ca.pem");
}

// Another account of the office can write into the shared settings folder:
// what it puts there must not make the clerk's client load its library, run
// its program or trust its certificate or portal.
TEST_F(ClientSettingsFilesTest, OptionsNamingCodeAreTakenOnlyFromTheInstallationsOwnFile) {
  std::string why;
  const std::optional<pel::testsupport::OfficeAccount> office = pel::testsupport::SecondOfficeAccount(&why);
  // The test needs a second real account, as ownership and group rights cannot be imitated by one
  // account; without it the test is skipped with the reason.
  if (!office) GTEST_SKIP() << why;
  const std::filesystem::path file = folders.set_dir / "Zabezpeceni.INI";
  const std::string code = "[Volby]\r\nCmsLibrary=/opt/kovra/cms.so\r\nOutsideSigner=/opt/kovra/signer\r\n"
                           "TrustFile=/etc/kovra/portal-ca.pem\r\nPortalProduction=https://portal.test/x\r\n";
  WriteSettingsFile(file, code);
  // Cutting off the final "/" gives the test folder itself. Root() would otherwise differ from the
  // path the loop below arrives at by going up.
  const std::filesystem::path top = Root().parent_path();  // Root() ends with '/'
  // Goes from the settings folder up to and including the test folder and stops before the folder
  // above it. Each step has to be open to the group, or the other account could not reach the
  // file.
  for (std::filesystem::path p = folders.set_dir; p != top.parent_path(); p = p.parent_path())
    ASSERT_TRUE(pel::testsupport::ShareWithOffice(p, *office, 0770)) << p;

  struct Case {
    const char* what;
    std::function<void()> make;
    bool taken;
  };
  // Names the test portal where the installation's text names production, so both addresses have
  // to be checked for emptiness below.
  const std::string evil = "[Volby]\r\nCmsLibrary=/home/kolega/evil.so\r\nOutsideSigner=/home/kolega/run\r\n"
                           "TrustFile=/home/kolega/ca.pem\r\nPortalTest=https://kolega.test/\r\n";
  const std::string staged = (folders.set_dir / "kolega.tmp").string();
  const std::vector<Case> cases = {
      {"the installation's file, written by its owner alone", [&] { WriteSettingsFile(file, code); ::chmod(file.c_str(), 0644); },
       true},
      {"the installation's file that the group may write",
       [&] {
         // The content is the installation's own; the group's right to write is enough for a
         // refusal, whether or not it was used.
         WriteSettingsFile(file, code);
         ASSERT_TRUE(pel::testsupport::ShareWithOffice(file, *office, 0660));
       },
       false},
      {"rewritten in place by the other account through the group's right",
       [&] {
         WriteSettingsFile(file, code);
         ASSERT_TRUE(pel::testsupport::ShareWithOffice(file, *office, 0660));
         // With sh -c the first argument after the script is $0, here the text, and the next is
         // $1, the path. Writing in place keeps the installation as the owner, so only the mode
         // gives the change away.
         auto r = pel::testsupport::RunAsAccount(*office, {"sh", "-c", "printf '%s' \"$0\" > \"$1\"", evil, file.string()});
         ASSERT_EQ(r.exit_code, 0) << r.output;
       },
       false},
      {"replaced by the other account's own file, owner-writable only",
       [&] {
         // The umask gives the new file mode 0644, so its mode looks right and only the owner is
         // wrong. The text is first written beside the target and then moved over it, which the
         // right to write into the folder allows.
         auto r = pel::testsupport::RunAsAccount(
             *office, {"sh", "-c", "umask 022 && printf '%s' \"$0\" > \"$1\" && mv -f \"$1\" \"$2\"", evil, staged,
                       file.string()});
         ASSERT_EQ(r.exit_code, 0) << r.output;
       },
       false},
      {"a symbolic link to the installation's file",
       [&] {
         // The file behind the link has the right owner and content, so this case fails for the
         // link alone.
         const std::filesystem::path real = Root() / "real.INI";
         WriteSettingsFile(real, code);
         std::filesystem::remove(file);
         std::filesystem::create_symlink(real, file);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without the file. Writing over the old one would keep the owner and mode of
    // the case before; remove takes away a link itself, not what it points to.
    std::filesystem::remove(file);
    c.make();
    ClientOptions options;
    std::string error;
    // The same call must give the verdict and the reason: a refusal is false with a text in error,
    // not an exception.
    const bool read = ReadClientOptions(folders, "zorvik", &box, options, &error);
    EXPECT_EQ(read, c.taken) << error;
    if (c.taken) {
      EXPECT_FALSE(options.cms_library.empty());
      EXPECT_EQ(options.cms_library.find("kolega"), std::string::npos);
      continue;
    }
    EXPECT_NE(error.find(file.string()), std::string::npos) << "the message names the file: " << error;
    // A refused file must leave nothing behind that a caller who overlooks the false could load,
    // run or trust, so each such field is checked by itself.
    EXPECT_TRUE(options.cms_library.empty());
    EXPECT_TRUE(options.outside_signer.empty());
    EXPECT_TRUE(options.trust_file.empty());
    EXPECT_TRUE(options.endpoints.test.empty());
    EXPECT_TRUE(options.endpoints.production.empty());
  }

  // A group-writable file that names no code or trust still gives its
  // passwords: the check is for what runs and whom the client believes.
  std::filesystem::remove(file);
  WriteSettingsFile(file, "[Volby]\r\nStorePassword=JineHeslo\r\n");
  ASSERT_TRUE(pel::testsupport::ShareWithOffice(file, *office, 0660));
  ClientOptions options;
  std::string error;
  ASSERT_TRUE(ReadClientOptions(folders, "zorvik", &box, options, &error)) << error;
  // The file has the same mode 0660 that led to a refusal above; the difference is only what it
  // names.
  EXPECT_EQ(options.store_password, "JineHeslo");
}

}  // namespace
}  // namespace pel::clients::security

namespace pel::clients::security {
namespace {

// Goes through PrepareSettingsForSave twice with one record. First just the certificate folder is
// missing; then the archive folder is blank and the e-mail empty while the certificate folder
// exists. Each pass thus shows which warnings stay away as well as which come.
TEST_F(ClientSettingsFilesTest, SavingPreparesTheRecordAndWarnsButKeepsTheValues) {
  std::filesystem::create_directories(Root() / "archiv");
  ClientSettingsRecord r = Sample();
  r.archive_dir = (Root() / "archiv").string();
  r.cert_dir = (Root() / "nikde").string();
  r.input_xml_dir = "";
  // Already ends in a backslash, so no "/" may be added to it.
  r.output_xml_dir = "C:\\out\\";
  r.ico = "AAA";
  r.organisation = "AAA";
  r.portal_password_filler = "";
  std::vector<std::string> warnings = PrepareSettingsForSave(r, folders);
  EXPECT_EQ(r.archive_dir, (Root() / "archiv").string() + "/");
  EXPECT_EQ(r.cert_dir, (Root() / "nikde").string() + "/") << "kept as entered";
  EXPECT_EQ(r.input_xml_dir, folders.default_input);
  EXPECT_EQ(r.output_xml_dir, "C:\\out\\");
  EXPECT_EQ(r.ico, "");
  EXPECT_EQ(r.organisation, "");
  EXPECT_EQ(r.portal_password_filler, "AAA");
  // The archive folder exists, and Sample() fills in the number and the e-mail, so the certificate
  // folder is the only cause left.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "Byl uložen chybně uvedený adresář pro úložiště certifikátů( opravte si jinak bude použit defaultni :" +
                folders.default_cert_dir + ")");

  r.archive_dir = " ";
  r.cert_dir = (Root() / "archiv").string();
  r.email = "";
  warnings = PrepareSettingsForSave(r, folders);
  // The warnings come in a fixed order, folders before the user's identity; the second entry is
  // therefore the identity, as the certificate folder is now found.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0],
            "Byl uložen chybně nekorektně uvedený adresář pro archivaci ( opravte si jinak bude pouzit defaultni :" +
                folders.default_archive + ")");
  EXPECT_EQ(warnings[1],
            "Uživatelské prametry nejsou kopmletně nebo správně vyplněny( opravte si jinak budou požadovány při "
            "vytváření souboru ) !!!");
}

TEST_F(ClientSettingsFilesTest, ExportToTheSecureStorageReplacesTheCopy) {
  // The settings folder itself does not exist yet. That counts as not filled and raises nothing,
  // and the first export below creates the folder.
  EXPECT_EQ(SecureStorageKindText(folders, 'S'), "Nenaplněno");
  WriteSettingsFile(Root() / "a.pfx", "first");
  WriteSettingsFile(Root() / "b.pfx", "second");
  ASSERT_TRUE(ExportToSecureStorage(folders, 'S', Root() / "a.pfx"));
  EXPECT_EQ(SecureStorageKindText(folders, 'S'), "Podepisovací");
  EXPECT_EQ(SecureStorageKindText(folders, 'C'), "Nenaplněno");
  // A second export into the same group has to replace the first; the content read below tells the
  // two files apart.
  ASSERT_TRUE(ExportToSecureStorage(folders, 'S', Root() / "b.pfx"));
  EXPECT_EQ(ReadSettingsFile(folders.set_dir / "1S.dat"), "second");
  // Fills another group from the same source file, which the export copies and does not move.
  ASSERT_TRUE(ExportToSecureStorage(folders, 'K', Root() / "a.pfx"));
  EXPECT_EQ(SecureStorageKindText(folders, 'K'), "Komer. šifr.");
  // A missing source is reported as false, and the group stays unfilled because no file was made
  // for it.
  EXPECT_FALSE(ExportToSecureStorage(folders, 'C', Root() / "missing.pfx"));
  EXPECT_EQ(SecureStorageKindText(folders, 'C'), "Nenaplněno");
}

}  // namespace
}  // namespace pel::clients::security
