/*
 * Checks the message boxes against a recording dialog host, then the small application helpers.
 * The box tests begin by building a Recorder, so what the box functions send lands in its host's
 * entries, and the assertions read those back in call order. The helper tests run tables of inputs
 * with expected results, or use local subclasses of the core types to watch calls and lifetimes.
 * The current-user test replaces a pointer shared by the whole program, so it keeps the former one
 * and puts it back at the end.
 */
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/app_helpers.h"
#include "core/app/current_user.h"
#include "core/app/message_box.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::core::UserDataTypeCode;

namespace {

// The raw pointer has to be taken before the move, which leaves `h` empty. The host object itself
// is handed to `scoped`, so use `host` while the Recorder lives.
struct Recorder {
  Recorder() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* host;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

}  // namespace

TEST(MessageBox, GoesToTheHostUnderTheInfoCaption) {
  Recorder r;
  EXPECT_TRUE(pel::core::ShowInfoBox("Hotovo", 'I'));
  EXPECT_TRUE(pel::core::ShowInfoBox("Pozor", 'X'));
  pel::core::ShowWarningBox("Varování");
  pel::core::ShowReportStartError("chybí šablona");
  struct Expected {
    const char* text;
    char kind;
  };
  // The report error puts its own prefix, leading space included, before the reason it is given,
  // while the kinds 'I' and 'X' arrive as passed.
  const std::vector<Expected> expected = {
      {"Hotovo", 'I'},
      {"Pozor", 'X'},
      {"Varování", 'W'},
      {" Chyba při spuštění sestavy - chybí šablona", 'E'},
  };
  ASSERT_EQ(r.host->entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& e = r.host->entries()[i];
    EXPECT_EQ(e.message.caption, "Kovra info :");
    EXPECT_EQ(e.message.text, expected[i].text);
    EXPECT_EQ(e.message.kind, expected[i].kind);
    EXPECT_FALSE(e.question);
  }
}

TEST(MessageBox, QuestionsKeepTheirDefaults) {
  Recorder r;
  // With no answer queued, the box with Cancel yields No and the plain yes/no box yields Yes; a
  // queued answer takes the place of that default.
  EXPECT_EQ(pel::core::AskYesNoCancelInfo("Uložit?"), platform::Answer::No);
  EXPECT_EQ(pel::core::AskYesNoInfo("Pokračovat?"), platform::Answer::Yes);
  r.host->queue_answer(platform::Answer::Cancel);
  EXPECT_EQ(pel::core::AskYesNoCancelInfo("Uložit?"), platform::Answer::Cancel);
  ASSERT_EQ(r.host->entries().size(), 3u);
  for (const auto& e : r.host->entries()) {
    EXPECT_TRUE(e.question);
    EXPECT_EQ(e.message.caption, "Kovra info :");
    EXPECT_EQ(e.message.kind, 'I');
  }
}

TEST(AppHelpers, MimeTypeByExtension) {
  struct Case {
    const char* file;
    const char* before;
    const char* after;
  };
  // An unknown or missing extension clears the text passed in, but an empty file name leaves it
  // alone. The dot in "slozka.v1/soubor" belongs to the folder, so that file counts as having no
  // extension.
  const std::vector<Case> cases = {
      {"výplatnice.pdf", "", "application/pdf"},
      {"C:\\EXPORT\\LIST.PDF", "x", "application/pdf"},
      {"a.txt", "", "text/plain"},
      {"a.Doc", "", "application/msword"},
      {"a.docx", "", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"a.xls", "", "application/vnd.ms-excel"},
      {"a.XLSX", "", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {"foto.jpg", "", "image/jpeg"},
      {"foto.JPEG", "", "image/jpeg"},
      {"sken.png", "", "image/png"},
      {"sken.GIF", "", "image/gif"},
      {"sken.tif", "", "image/tiff"},
      {"sken.tiff", "", "image/tiff"},
      {"a.rtf", "", "application/rtf"},
      {"data.csv", "text/plain", ""},
      {"bez_pripony", "text/plain", ""},
      {"slozka.v1/soubor", "text/plain", ""},
      {"", "application/pdf", "application/pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string mime = c.before;
    pel::core::MimeTypeByExtension(c.file, mime);
    EXPECT_EQ(mime, c.after);
  }
}

TEST(AppHelpers, UserDataTypeCode) {
  struct Case {
    const char* name;
    int code;
  };
  // Case is ignored for the plain letters but not for the accented ones: "DATUMčas" gives 10,
  // while "ČÍSLO" falls to 1, the code for unknown names. Nothing is trimmed, so "datum " gives 1
  // too.
  const std::vector<Case> cases = {
      {"číselník", 3}, {"datumčas", 10}, {"DATUMčas", 10}, {"datum", 9},  {"DATUM", 9},
      {"text", 2},     {"Text", 2},      {"číslo", 5},     {"ČÍSLO", 1},  {"příznak", 4},
      {"soubor", 11},  {"čísloR", 6},    {"číslor", 6},    {"", 1},       {"datum ", 1},
      {"neznámý", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UserDataTypeCode(c.name), c.code);
  }
}

TEST(AppHelpers, CurrentUserIdComesFromTheInstalledUserAndFailsToZero) {
  struct User : pel::core::ICurrentUser {
    std::function<std::optional<pel::core::TCurrentUserFacts>()> facts;
    std::optional<pel::core::TCurrentUserFacts> CurrentUserFacts() const override { return facts(); }
  };
  const auto* previous = pel::core::SetCurrentUser(nullptr);
  EXPECT_EQ(pel::core::CurrentUserId(), 0);
  {
    // The inner block ends the user's life before the check for a null current user below.
    User user;
    (void)pel::core::SetCurrentUser(&user);
    user.facts = [] { return std::optional<pel::core::TCurrentUserFacts>({.ID = 5}); };
    EXPECT_EQ(pel::core::CurrentUserId(), 5);
    user.facts = [] { return std::optional<pel::core::TCurrentUserFacts>(); };
    EXPECT_EQ(pel::core::CurrentUserId(), 0);
    // An exception from the user object stays inside the helpers: the id becomes 0 and the facts
    // come back empty.
    user.facts = []() -> std::optional<pel::core::TCurrentUserFacts> { throw std::runtime_error("x"); };
    EXPECT_EQ(pel::core::CurrentUserId(), 0);
    EXPECT_FALSE(pel::core::CurrentUserFacts());
  }
  // A user object that goes takes itself out.
  EXPECT_EQ(pel::core::CurrentUser(), nullptr);
  (void)pel::core::SetCurrentUser(previous);
}

TEST(AppHelpers, FrameSettingsAreOwnedAtTheirPlaces) {
  struct Counted : pel::core::TFrameSettings {
    explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }
    int* alive_;
  };
  int alive = 0;
  {
    pel::core::TParamFramu frames;
    auto main = std::make_unique<Counted>(&alive);
    auto* main_ptr = main.get();
    auto s4 = std::make_unique<Counted>(&alive);
    auto* s4_ptr = s4.get();
    // Each argument's position is its index: the first lands at 0, the fifth at 4, and a null one
    // reads back as null. Seven places make 6 the last valid index, so 7 throws.
    frames.AddSettings(std::move(main), nullptr, nullptr, nullptr, std::move(s4), nullptr, nullptr);
    EXPECT_EQ(frames.At(0), main_ptr);
    EXPECT_EQ(frames.At(1), nullptr);
    EXPECT_EQ(frames.At(4), s4_ptr);
    EXPECT_THROW((void)frames.At(7), std::out_of_range);
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(pel::core::TSetFomType::CreateWithType("00123")->SearchText, "00123");
}
