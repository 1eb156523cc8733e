// The shared note: its chunks in MainTab.ini, the round trip through RTF
// and Base64, the advisory lock of a multi-user installation and the
// fall-back to the "Old_" copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/app/current_user.h"
#include "core/files/base64.h"
#include "core/files/file_utils.h"
#include "core/ini/ini_file.h"
#include "ui/tests/qt_test_app.h"
#include "ui/viewers/FPoznamka.h"

using namespace ui;
namespace fs = std::filesystem;

namespace {
struct User : pel::core::ICurrentUser {
  std::string login;
  explicit User(std::string l) : login(std::move(l)) {}
  std::optional<pel::core::TCurrentUserFacts> CurrentUserFacts() const override {
    pel::core::TCurrentUserFacts f;
    f.Login = login;
    return f;
  }
};

class Notes : public ::testing::Test {
 protected:
  fs::path root_ = fs::temp_directory_path() / ("pel_notes_" + std::to_string(::getpid()));
  User me_{"novak"};
  const pel::core::ICurrentUser* previous_ = nullptr;
  std::set<std::string> running_;
  void SetUp() override {
    qt_test_app();
    fs::create_directories(root_);
    previous_ = pel::core::SetCurrentUser(&me_);
  }
  void TearDown() override {
    pel::core::SetCurrentUser(previous_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string ini() const { return (root_ / "MainTab.ini").string(); }
  NotesSettings settings() {
    return {ini(), 1, [this](const std::string& login) { return running_.count(login) > 0; }};
  }
  pel::core::IniFile read(const std::string& path) const {
    pel::core::IniFile f;
    f.Load(path);
    return f;
  }
};
}  // namespace

TEST_F(Notes, ChunkCountRoundsHalvesToEven) {
  struct Case {
    std::size_t length;
    int chunks;
  } cases[] = {{0, 0}, {1000, 1}, {2000, 2}, {3000, 2}, {4500, 3}};
  for (const Case& c : cases) EXPECT_EQ(TFormPoznamka::ChunkCount(c.length), c.chunks) << c.length;
  EXPECT_EQ(TFormPoznamka::SectionName(1), "M1Uc_");
}

TEST_F(Notes, SavedNoteComesBackWithItsStyleInChunks) {
  TFormPoznamka w(settings());
  std::string long_text;
  while (long_text.size() < 4000) long_text += "Příliš žluťoučký kůň úpěl ďábelské ódy. ";
  w.REPoznamka->setPlainText(QString::fromStdString(long_text));
  QTextCursor c(w.REPoznamka->document());
  c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  c.mergeCharFormat(bold);
  ASSERT_TRUE(w.BtSavePoznamka->isEnabled());
  w.BtSavePoznamka->click();
  EXPECT_FALSE(w.BtSavePoznamka->isEnabled());

  const pel::core::IniFile f = read(ini());
  const long count = f.ReadInteger("M1Uc_", "Pelmora_PoznamkaCount", 0);
  std::string encoded;
  for (long i = 0; i < count; ++i) {
    const std::string chunk = f.ReadString("M1Uc_", "Pelmora_PZ" + std::to_string(i));
    if (i + 1 < count) {
      EXPECT_EQ(chunk.size(), 2000u);
    }
    encoded += chunk;
  }
  EXPECT_EQ(count, TFormPoznamka::ChunkCount(encoded.size()));
  EXPECT_GT(count, 2);
  EXPECT_EQ(f.ReadString("M1Uc_", "Pelmora_LogUser"), "");
  EXPECT_GT(f.ReadDateTime("M1Uc_", "Pelmora_LastChangePoznamka", 0), 40000);
  EXPECT_EQ(pel::core::Base64Decode(encoded).rfind("{\\rtf1", 0), 0u);

  TFormPoznamka other(settings());
  other.LoadSetPoznamka(false);
  EXPECT_EQ(other.REPoznamka->toPlainText().toStdString(), long_text);
  QTextCursor first(other.REPoznamka->document());
  first.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(Notes, FourThousandFiveHundredCharactersAreThreeChunks) {
  // A note whose Base64 text has 4500 characters, written as the file has it.
  std::string encoded = pel::core::Base64Encode(std::string(3375, 'x'));
  ASSERT_EQ(encoded.size(), 4500u);
  pel::core::IniFile f;
  f.WriteInteger("M1Uc_", "Pelmora_PoznamkaCount", TFormPoznamka::ChunkCount(encoded.size()));
  for (int i = 0; i < 3; ++i) f.WriteString("M1Uc_", "Pelmora_PZ" + std::to_string(i), encoded.substr(i * 2000, 2000));
  ASSERT_TRUE(f.SaveAtomically(ini()));
  EXPECT_EQ(read(ini()).ReadInteger("M1Uc_", "Pelmora_PoznamkaCount", 0), 3);
  EXPECT_EQ(read(ini()).ReadString("M1Uc_", "Pelmora_PZ2").size(), 500u);
  TFormPoznamka w(settings());
  w.LoadSetPoznamka(false);
  EXPECT_EQ(w.REPoznamka->toPlainText().toStdString(), std::string(3375, 'x'));
}

TEST_F(Notes, AStaleLockPassesToTheUserAndALiveOneKeepsTheNoteReadOnly) {
  pel::core::IniFile f;
  f.WriteString("M1Uc_", "Pelmora_LogUser", "svoboda");
  ASSERT_TRUE(f.SaveAtomically(ini()));

  TFormPoznamka w(settings());
  w.MultiUser = true;
  running_.insert("svoboda");
  w.EnterEditor();
  EXPECT_TRUE(w.REPoznamka->isReadOnly());
  EXPECT_TRUE(w.LbEditUser->text().endsWith(QStringLiteral("uživatel :svoboda")));
  EXPECT_FALSE(w.BtSavePoznamka->isEnabled());

  running_.clear();  // svoboda's program is gone
  w.EnterEditor();
  EXPECT_FALSE(w.REPoznamka->isReadOnly());
  EXPECT_TRUE(w.BtSavePoznamka->isEnabled());
  EXPECT_EQ(read(ini()).ReadString("M1Uc_", "Pelmora_LogUser"), "novak");

  // Closing without typing saves the note and releases the lock.
  w.close();
  EXPECT_EQ(read(ini()).ReadString("M1Uc_", "Pelmora_LogUser"), "");
  EXPECT_FALSE(w.isVisible());
}

TEST_F(Notes, OldCopyIsReadWhenTheFileIsMissing) {
  TFormPoznamka writer(settings());
  writer.REPoznamka->setPlainText(QStringLiteral("ze zálohy"));
  ASSERT_TRUE(writer.SavePoznamka(ini(), 0));
  fs::rename(ini(), root_ / "Old_MainTab.ini");
  TFormPoznamka reader(settings());
  reader.LoadSetPoznamka(false);
  EXPECT_EQ(reader.REPoznamka->toPlainText(), QString::fromUtf8("ze zálohy"));
}
