// The protected passwords: what a stored value reveals, to whom and when not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "clients/security/secret_box.h"
#include "samples/TempDir.h"

namespace pel::clients::security {
namespace {

// lstat looks at the path itself, so a link in place of the file shows its own mode; the mask
// drops the file type and keeps the permission bits.
mode_t ModeOf(const std::filesystem::path& p) {
  struct stat st{};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(ClientSecretBox, ProtectedValueOpensOnlyUnderItsKeyAndName) {
  pel::samples::TempDir dir;
  // Neither folder exists yet, so Protect has to make them along with the key.
  const std::filesystem::path key_file = std::filesystem::path(dir.path()) / "cfg" / "kovra" / "secret.key";
  SecretBox box(key_file);
  const std::string secret = "Heslo-čř 123";
  // The second argument binds the sealed text to a setting's name; Reveal must be given the same
  // one.
  const std::optional<std::string> sealed = box.Protect(secret, "QVX_SFPassW");
  ASSERT_TRUE(sealed);
  EXPECT_TRUE(SecretBox::IsProtected(*sealed));
  EXPECT_EQ(sealed->find("Heslo"), std::string::npos);
  // Two protections of one value differ (a fresh nonce each).
  EXPECT_NE(*box.Protect(secret, "QVX_SFPassW"), *sealed);

  EXPECT_EQ(box.Reveal(*sealed, "QVX_SFPassW"), secret);
  // A second box on the same key file (another run) opens it too.
  SecretBox again(key_file);
  EXPECT_EQ(again.Reveal(*sealed, "QVX_SFPassW"), secret);

  std::string why;
  EXPECT_FALSE(box.Reveal(*sealed, "QVX_NetUserPass", &why)) << "copied under another key";
  EXPECT_FALSE(why.empty());
  std::string tampered = *sealed;
  // Whatever stands there, the character changes and the length stays: 'A' becomes 'B', all else
  // becomes 'A'.
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(box.Reveal(tampered, "QVX_SFPassW"));
  SecretBox strangers(std::filesystem::path(dir.path()) / "other" / "secret.key");
  // Without this key the Reveal below would fail for a missing file and prove nothing about a
  // wrong key.
  ASSERT_TRUE(strangers.Protect("x", "k"));  // makes its own key
  EXPECT_FALSE(strangers.Reveal(*sealed, "QVX_SFPassW")) << "another user's key";

  // Plain values (of earlier versions) pass as they stand; empty stays empty.
  EXPECT_EQ(box.Reveal("stare-heslo", "QVX_SFPassW"), "stare-heslo");
  EXPECT_EQ(box.Protect("", "QVX_SFPassW"), "");
}

TEST(ClientSecretBox, KeyFileIsTheOwnersAloneAndRefusedWhenOpenToOthers) {
  pel::samples::TempDir dir;
  const std::filesystem::path folder = std::filesystem::path(dir.path()) / "cfg" / "kovra";
  SecretBox box(folder / "secret.key");
  const std::optional<std::string> sealed = box.Protect("tajne", "QVX_CFPassW");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(ModeOf(folder / "secret.key"), 0600u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(std::filesystem::file_size(folder / "secret.key"), 32u);

  ASSERT_EQ(::chmod((folder / "secret.key").c_str(), 0644), 0);
  // A new object stands for a later run and must judge the file's mode afresh.
  SecretBox later(folder / "secret.key");
  std::string why;
  EXPECT_FALSE(later.Reveal(*sealed, "QVX_CFPassW", &why));
  // The reason has to name the mode the file should have.
  EXPECT_NE(why.find("0600"), std::string::npos) << why;
  EXPECT_FALSE(later.Protect("nove", "QVX_CFPassW")) << "no new values under a key others could read";

  // A missing key never opens an old value by making a new key.
  std::filesystem::remove(folder / "secret.key");
  // A newly made key could not open the old value and would hide that the right one is lost, so
  // Reveal must leave the path empty.
  SecretBox fresh(folder / "secret.key");
  EXPECT_FALSE(fresh.Reveal(*sealed, "QVX_CFPassW"));
  EXPECT_FALSE(std::filesystem::exists(folder / "secret.key"));
}

TEST(ClientSecretBox, OwnerOnlyFolderAndFile) {
  pel::samples::TempDir dir;
  const std::filesystem::path wide = std::filesystem::path(dir.path()) / "wide";
  // The mode is widened by a separate chmod, as the result of create_directory depends on the
  // umask.
  std::filesystem::create_directory(wide);
  ::chmod(wide.c_str(), 0777);
  EXPECT_TRUE(EnsureOwnerOnlyFolder(wide));
  EXPECT_EQ(ModeOf(wide), 0700u);
  const std::filesystem::path link = std::filesystem::path(dir.path()) / "link";
  std::filesystem::create_directory_symlink(wide, link);
  std::string why;
  // The link leads to a folder that already passes, so only the link itself can be the reason for
  // the refusal.
  EXPECT_FALSE(EnsureOwnerOnlyFolder(link, &why));
  ASSERT_TRUE(WriteOwnerOnlyFile(wide / "f", "abc"));
  EXPECT_EQ(ModeOf(wide / "f"), 0600u);
  // The second text is shorter: leftovers of the first would read "dec".
  ASSERT_TRUE(WriteOwnerOnlyFile(wide / "f", "de"));
  std::ifstream in(wide / "f");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "de");
}

}  // namespace
}  // namespace pel::clients::security
