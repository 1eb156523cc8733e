// The engine side of the message dialog: what reaches the dialog host for
// each variant, the results the callers test, the refused InformComm, the
// texts of check findings in both styles, and the notes-window coordination.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::core;
using platform::Answer;

namespace {

// Gives each test its own recording host. SetUp takes the raw pointer before the unique_ptr is
// moved into the guard, because h is null after the move; the tests then queue answers and read
// entries through host.
struct HostFixture : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
};

}  // namespace

// Five calls with three queued answers: the first is a plain message that needs none, and the last
// InformYesNoCancel finds the queue empty, so the recording host falls back to the default button,
// here the one answering 7.
TEST_F(HostFixture, EveryVariantReachesTheHostAsTheFormAndKeepsTheNumbers) {
  EXPECT_EQ(InformOk("Chyba", "Soubor chybí"), mrOk);
  host->queue_answer(Answer::Cancel);
  EXPECT_EQ(InformOkCancel("Dotaz", "Pokračovat?"), mrStorno);
  host->queue_answer(Answer::No);
  EXPECT_EQ(InformYesNo("Dotaz", "Smazat?", true), mrNo);
  host->queue_answer(Answer::Cancel);
  EXPECT_EQ(InformYesNoCancel("Dotaz", "Uložit?", true), mrStorno);
  EXPECT_EQ(InformYesNoCancel("Dotaz", "Uložit?", false), mrNo);  // the default

  const auto& e = host->entries();
  ASSERT_EQ(e.size(), 5u);
  for (const auto& entry : e)
    EXPECT_EQ(entry.message.style, platform::MessageStyle::InformForm) << entry.message.text;
  EXPECT_FALSE(e[0].question);
  EXPECT_EQ(e[0].message.caption, "Chyba");
  EXPECT_EQ(e[0].message.text, "Soubor chybí");
  EXPECT_TRUE(e[1].question);
}

// InformOkIfText must return 0 without touching the host for an empty text, which keeps "nothing
// shown" distinct from the 1 of a confirmed message.
TEST_F(HostFixture, EmptyTextsAndDiscardedMessagesShowNothing) {
  EXPECT_EQ(InformOkIfText("Chyba", ""), 0);
  EXPECT_TRUE(host->entries().empty());
  EXPECT_EQ(InformOkIfText("Chyba", "text"), mrOk);
  EXPECT_EQ(host->entries().size(), 1u);
}

// Zero and four captions are the nearest counts outside the allowed one to three. The refusal
// itself goes through the host as a plain message, so one entry with question == false is
// expected, and the caller gets 2 as if the question had been cancelled.
TEST_F(HostFixture, InformCommRefusesAWrongNumberOfCaptionsWithoutAsking) {
  for (const std::vector<std::string>& captions :
       {std::vector<std::string>{}, std::vector<std::string>{"a", "b", "c", "d"}}) {
    // Entries accumulate on the host, so without clearing, the second round would count two of
    // them and entries()[0] would still be the first refusal.
    host->clear();
    EXPECT_EQ(InformComm("Dotaz", "Co dál?", true, captions), mrStorno);
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_FALSE(host->entries()[0].question);
    EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
    EXPECT_EQ(host->entries()[0].message.text,
              "Funkce \"InformComm\" zavolána s neplatným počtem parametrů");
  }
}

// The number of captions selects the fixed button set, and the pressed answer is translated to the
// numbers of InformComm: with one caption the set is Ok, yet the result is 6 and not mrOk.
TEST_F(HostFixture, InformCommAsksTheSetOfAsManyButtonsWithTheCallersCaptions) {
  struct Case {
    std::vector<std::string> captions;
    Answer pressed;
    int expected;
    platform::Buttons buttons;
  };
  const std::vector<Case> cases = {
      // One caption: the single button answers 6.
      {{"Pokračovat"}, Answer::Ok, mrYes, platform::Buttons::Ok},
      {{"Jedna", "Dvě"}, Answer::No, mrNo, platform::Buttons::YesNo},
      {{"Jedna", "Dvě", "Tři"}, Answer::Cancel, mrStorno, platform::Buttons::YesNoCancel},
  };
  for (const Case& c : cases) {
    host->clear();
    host->queue_answer(c.pressed);
    EXPECT_EQ(InformComm("D", "t", true, c.captions), c.expected) << c.captions.size();
    ASSERT_EQ(host->entries().size(), 1u);
    const auto& e = host->entries()[0];
    EXPECT_TRUE(e.question);
    EXPECT_EQ(e.buttons, c.buttons);
    EXPECT_EQ(e.message.button_captions, c.captions);
    EXPECT_FALSE(e.message.size_buttons_to_captions);
    EXPECT_EQ(e.message.style, platform::MessageStyle::InformForm);
  }
}

// The three-button question is answered by position and then renumbered: first button Yes stays 6,
// second button No becomes 10, and Cancel becomes 7. A caller therefore never sees 2 from this
// dialog, and closing the box counts as "Ne".
TEST(InformYesAllNo, MapsTheThreeButtonsAndTheCloseBox) {
  struct Case {
    Answer pressed;
    int expected;
  };
  const std::vector<Case> cases = {
      {Answer::Yes, mrYes},          // "Ano"
      {Answer::No, mrYesToAll},      // "Ano všem" is the second button
      {Answer::Cancel, mrNo},        // "Ne", or the close box
  };
  for (const Case& c : cases) {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    platform::RecordingDialogHost* host = h.get();
    platform::ScopedDialogHost guard(std::move(h));
    host->queue_answer(c.pressed);
    EXPECT_EQ(InformYesAllNo("Mazání", "Smazat adresář?", false), c.expected);
    ASSERT_EQ(host->entries().size(), 1u);
    const auto& e = host->entries()[0];
    EXPECT_EQ(e.message.button_captions, (std::vector<std::string>{"Ano", "Ano všem", "Ne"}));
    // With default_yes false the default falls on the second button, which in this dialog is "Ano
    // všem" and not "Ne".
    EXPECT_EQ(e.default_answer, Answer::No);  // not the first button
    EXPECT_FALSE(e.message.size_buttons_to_captions);
  }
}

// Unlike InformComm, this variant asks for buttons sized to their captions; the answers keep the
// yes/no numbering, so the second button "Soubor" gives 7.
TEST(InformCustomButtons, HandsTheCaptionsToTheHost) {
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = h.get();
  platform::ScopedDialogHost guard(std::move(h));
  host->queue_answer(Answer::No);
  EXPECT_EQ(InformCustomButtons("Tisk", "Kam?", "Tiskárna", "Soubor", true), mrNo);
  ASSERT_EQ(host->entries().size(), 1u);
  const auto& e = host->entries()[0];
  EXPECT_EQ(e.message.button_captions, (std::vector<std::string>{"Tiskárna", "Soubor"}));
  EXPECT_TRUE(e.message.size_buttons_to_captions);
  EXPECT_EQ(e.default_answer, Answer::Yes);
  EXPECT_EQ(e.message.style, platform::MessageStyle::InformForm);
}

// The rows pin down the edge cases of the composition. Items of "", "0" or a single blank count as
// no items. A code of 0 suppresses the sub-code too, as the row with 0 and 5 shows. In style 1 the
// colon after the name is dropped when the finding is shown at once, and with an empty text the
// items appear without their label and brackets.
TEST(ReportCheckError, ComposesBothStyles) {
  struct Case {
    std::uint8_t style;
    bool show_now;
    char separator;
    std::int32_t code, sub_code;
    std::string name, items, text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {1, false, ' ', 12, 3, "Chyba", "Datum", "text", "Chyba (12/3): text [ Údaj(-e): Datum ]"},
      {1, false, ' ', 12, 0, "Chyba", "Datum", "text", "Chyba (12): text [ Údaj(-e): Datum ]"},
      {1, false, ' ', 12, 0, "Chyba", "0", "text", "Chyba (12): text"},
      {1, false, ' ', 12, 0, "Chyba", " ", "text", "Chyba (12): text"},
      {1, true, ' ', 12, 0, "Chyba", "Datum", "text", "Chyba (12) text [ Údaj(-e): Datum ]"},
      {1, false, ' ', 0, 0, "Chyba", "Datum", "", "Chyba:  Datum"},
      {1, false, ' ', 0, 0, "", "", "jen text", "jen text"},
      {0, true, '\r', 12, 3, "Chyba", "Datum", "text", "Chyba č. 12 / 3\rÚdaj(-e): Datum\rtext"},
      {0, false, ' ', 12, 0, "Chyba", "Datum", "text", "Chyba č. 12 Údaj(-e): Datum text"},
      {0, false, '\r', 0, 5, "Chyba", "0", "text", "Chyba\rtext"},
      {0, false, '\r', 7, 0, "Chyba", "Datum", "", "Chyba č. 7\rDatum"},
      {0, false, '\r', 7, 0, "Chyba", "", "", "Chyba č. 7"},
  };
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  for (const Case& c : cases) {
    // The initializer follows the field order of TRecHlasErr. "stale" stands in Text beforehand to
    // prove that composing replaces the old text and does not append to it.
    TRecHlasErr rec{c.style, false, c.code, c.sub_code, c.separator, "stale", 0, 0};
    rec.ShowAtOnce = c.show_now;
    ComposeCheckErrorText(c.name, c.items, c.text, rec);
    EXPECT_EQ(rec.Text, c.expected) << c.name << "/" << c.items << "/" << c.text;
  }
}

// Works on the program-wide records and relies on their start-up settings: only the codes are set
// here, while layout, separator and ShowAtOnce come from the records themselves.
TEST_F(HostFixture, ReportCheckErrorShowsAtOnceUnderTheNameWithItsCode) {
  TRecHlasErr& rec = EditorCheckResult();
  rec.Code = 12;
  rec.SubCode = 3;
  ReportCheckError("Chyba", "Datum", "text", rec);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Chyba č. 12 / 3");
  EXPECT_EQ(host->entries()[0].message.text, "Chyba č. 12 / 3\rÚdaj(-e): Datum\rtext");
  EXPECT_EQ(rec.Text, host->entries()[0].message.text);

  // The records of the checks that collect their findings show nothing.
  host->clear();
  // The same kind of finding goes through both non-showing records, so the two layouts can be
  // compared: code in parentheses with trailing brackets against " č. " with carriage returns.
  ProtocolCheckResult().Code = 4;
  ReportCheckError("Rodné číslo", "RC", "neplatné", ProtocolCheckResult());
  SilentCheckResult().Code = 4;
  ReportCheckError("Rodné číslo", "RC", "neplatné", SilentCheckResult());
  EXPECT_TRUE(host->entries().empty());
  EXPECT_EQ(ProtocolCheckResult().Text, "Rodné číslo (4): neplatné [ Údaj(-e): RC ]");
  EXPECT_EQ(SilentCheckResult().Text, "Rodné číslo č. 4\rÚdaj(-e): RC\rneplatné");

  // The records outlive the test, so this call both checks the reset and keeps the codes 12 and 4
  // from leaking into later tests.
  ResetCheckResults();
  EXPECT_EQ(EditorCheckResult().Code, 0);
  EXPECT_EQ(ProtocolCheckResult().ProtocolForm, 1);
  EXPECT_EQ(ProtocolCheckResult().Separator, ' ');
  EXPECT_TRUE(EditorCheckResult().ShowAtOnce);
  EXPECT_EQ(SilentCheckResult().Separator, '\r');
}

namespace {
// Stands in for the notes window and logs the on_top flag of each successful call. With fail set
// it throws before logging, as a window that refuses to change its stacking would.
class FakeNotes : public INotesWindow {
 public:
  bool visible = true;
  bool fail = false;
  std::vector<bool> calls;
  bool IsVisible() const override { return visible; }
  void PosunDoPredu(TFormRef, bool on_top) override {
    if (fail) throw std::runtime_error("window gone");
    calls.push_back(on_top);
  }
};
}  // namespace

// 23 is the design height: 23 still gives 0, 24 gives 1 and 30 gives 30 - 23 = 7, while a negative
// height is clamped to 0.
TEST(WindowMetrics, CaptionExcess) {
  SetCaptionHeight(0);
  EXPECT_EQ(GlobalCaptionExcess(), 0);  // before the progress manager exists
  for (auto [height, excess] : std::vector<std::pair<int, int>>{
           {0, 0}, {23, 0}, {24, 1}, {30, 7}, {-5, 0}})
    EXPECT_EQ(CaptionExcess(height), excess) << height;
  SetCaptionHeight(30);
  EXPECT_EQ(GlobalCaptionExcess(), 7);
  // The height is program-wide state, so it goes back to 0 for the tests that follow.
  SetCaptionHeight(0);
}

// Follows one note through its states: unregistered, visible, hidden and failing.
TEST_F(HostFixture, DialogsLowerAVisibleNoteAndTheViewerRaisesIt) {
  EXPECT_EQ(NotesWindow(), nullptr);
  SetNotesWindowTopmost(nullptr, false);  // nothing to do without a note
  InformOk("a", "b");

  FakeNotes notes;
  SetNotesWindow(&notes);
  InformOk("a", "b");
  (void)InformYesNo("a", "b", true);
  RaiseNotesWindow(nullptr);
  // Each of the two dialogs lowers the note once and none raises it afterwards; the single true
  // comes from RaiseNotesWindow alone.
  EXPECT_EQ(notes.calls, (std::vector<bool>{false, false, true}));

  notes.calls.clear();
  notes.visible = false;
  InformOk("a", "b");
  RaiseNotesWindow(nullptr);
  EXPECT_TRUE(notes.calls.empty());

  notes.visible = true;
  notes.fail = true;
  EXPECT_NO_THROW(InformOk("a", "b"));
  // Four InformOk calls and one InformYesNo: the state of the note never keeps a message from the
  // host.
  EXPECT_EQ(host->entries().size(), 5u);  // the message is shown all the same
  // notes is a local object, so leaving it registered would keep a dangling pointer in the
  // program-wide state after this test.
  SetNotesWindow(nullptr);
}
