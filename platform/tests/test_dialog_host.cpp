#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/dialogs/console_dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace platform;

TEST(DialogHost, RecordsMessagesAndAnswersQuestionsFromTheQueue) {
  auto owned = std::make_unique<RecordingDialogHost>();
  RecordingDialogHost& rec = *owned;
  rec.queue_answer(Answer::No);
  ScopedDialogHost guard(std::move(owned));

  show_message(kInfoCaption, "Soubor chybí", 'E');
  EXPECT_FALSE(ask_yes_no(kInfoCaption, "Zkusit znovu?", true));   // from the queue
  EXPECT_TRUE(ask_yes_no(kInfoCaption, "Pokračovat?", true));      // queue empty: default
  EXPECT_EQ(ask(kInfoCaption, "Uložit?", 'Q', Buttons::YesNoCancel, Answer::Cancel),
            Answer::Cancel);

  ASSERT_EQ(rec.entries().size(), 4u);
  EXPECT_EQ(rec.entries()[0].message.caption, "Kovra info :");
  EXPECT_EQ(rec.entries()[0].message.kind, 'E');
  EXPECT_FALSE(rec.entries()[0].question);
  EXPECT_TRUE(rec.entries()[1].question);
  EXPECT_EQ(rec.entries()[1].answer, Answer::No);
  EXPECT_TRUE(rec.saw("Zkusit"));
}

TEST(DialogHost, ScopedHostRestoresThePreviousOne) {
  DialogHost* before = &dialog_host();
  {
    ScopedDialogHost guard(std::make_unique<RecordingDialogHost>());
    EXPECT_NE(&dialog_host(), before);
  }
  EXPECT_EQ(&dialog_host(), before);
}

TEST(DialogHost, ConsoleHostPrintsAndTakesTheDefaultWithoutATerminal) {
  char* buf = nullptr;
  std::size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  std::FILE* in = std::tmpfile();  // not a terminal
  std::fputs("a\n", in);
  std::rewind(in);
  {
    ConsoleDialogHost host(out, in);
    host.show_message(Message{kInfoCaption, "Řádek 1\rŘádek 2", 'I'});
    EXPECT_EQ(host.ask(Message{kInfoCaption, "Smazat?", 'Q'}, Buttons::YesNo, Answer::No),
              Answer::No);
  }
  std::fclose(out);
  std::string printed(buf, len);
  std::free(buf);
  std::fclose(in);
  EXPECT_NE(printed.find("Kovra info : [INFO] Řádek 1\nŘádek 2"), std::string::npos);
  EXPECT_NE(printed.find("Smazat?"), std::string::npos);
}

TEST(DialogHost, OwnButtonCaptionsReachTheRecordingAndTheConsoleHost) {
  Message m{"Dotaz", "Smazat adresář?", 'Q', MessageStyle::InformForm};
  m.button_captions = {"Ano", "Ano všem", "Ne"};

  RecordingDialogHost rec;
  rec.queue_answer(Answer::No);
  EXPECT_EQ(rec.ask(m, Buttons::YesNoCancel, Answer::Yes), Answer::No);
  ASSERT_EQ(rec.entries().size(), 1u);
  EXPECT_EQ(rec.entries()[0].message.button_captions, m.button_captions);
  EXPECT_EQ(rec.entries()[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(rec.entries()[0].default_answer, Answer::Yes);

  struct Case {
    Answer default_answer;
    const char* choices;
  };
  for (const Case& c : {Case{Answer::Yes, "1 = Ano, 2 = Ano všem, 3 = Ne (Enter = 1)"},
                        Case{Answer::No, "1 = Ano, 2 = Ano všem, 3 = Ne (Enter = 2)"}}) {
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    std::FILE* in = std::tmpfile();  // not a terminal: the default is taken
    {
      ConsoleDialogHost host(out, in);
      EXPECT_EQ(host.ask(m, Buttons::YesNoCancel, c.default_answer), c.default_answer);
    }
    std::fclose(out);
    const std::string printed(buf, len);
    std::free(buf);
    std::fclose(in);
    EXPECT_NE(printed.find("Smazat adresář?"), std::string::npos) << printed;
    EXPECT_NE(printed.find(c.choices), std::string::npos) << printed;
  }
}
