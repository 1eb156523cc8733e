// The typed deduction kinds: how a text reads, what the dialog asks again
// and which kinds the list lets through.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/deductions/DeductionKinds.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

using namespace pel;
using List = std::vector<std::string>;

// Checks how a typed list of deduction kinds is parsed, which kinds the resulting entries let
// through, and how the dialog repeats until it has a usable list or gives up. The entries link the
// three: ParseDeductionKindText makes them, DeductionKindAccepted reads them and AskDeductionKinds
// returns them. In the dialog test a scripted host answers in place of the user.
TEST(DeductionKindText, ReadsTheTypedList) {
  struct Case {
    const char* typed;
    List entries;
    bool invalid;
  };
  // The entry -- goes to the front when a kind is negative, even if that kind was typed last, and
  // marks a list of kinds to leave out. A * drops the other entries, a blank separates like a
  // comma, and 01 loses its zero. Separators alone give an empty list that does not count as
  // invalid.
  const Case cases[] = {
      {",1, 10,22,", {"1", "10", "22"}, false},
      {"01,5", {"1", "5"}, false},
      {"-22", {"--", "-22"}, false},
      {"5,-22", {"--", "5", "-22"}, false},
      {"*", {"*"}, false},
      {"1,*,5", {"*"}, false},
      {"-3,*", {"*"}, false},
      {"0", {"0"}, false},
      {"0,5", {"0", "5"}, false},
      {"  ,, ", {}, false},
      {"1,x", {}, true},
      {"1 2", {"1", "2"}, false},
      {"\"7\",8", {"7", "8"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const reports::deductions::TKindListParse parsed = reports::deductions::ParseDeductionKindText(c.typed);
    EXPECT_EQ(parsed.entries, c.entries);
    EXPECT_EQ(parsed.invalid.has_value(), c.invalid);
  }
}

TEST(DeductionKindText, TheListLetsThroughItsKindsOrAllButTheLeftOut) {
  struct Case {
    const char* typed;
    List passing;  // of the kinds 1, 5, 10, 22
  };
  const Case cases[] = {{",1, 10,22,", {"1", "10", "22"}},
                        {"01,5", {"1", "5"}},
                        {"-22", {"1", "5", "10"}},
                        // The positive entry beside a negative one is ignored.
                        {"5,-22", {"1", "5", "10"}},
                        {"*", {"1", "5", "10", "22"}},
                        {"0,5", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const List list = reports::deductions::ParseDeductionKindText(c.typed).entries;
    List passing;
    for (int kind : {1, 5, 10, 22})
      if (reports::deductions::DeductionKindAccepted(list, kind)) passing.push_back(std::to_string(kind));
    EXPECT_EQ(passing, c.passing);
  }
  EXPECT_FALSE(reports::deductions::DeductionKindAccepted({}, 1));
}

// Answers the text dialog from a script; nullopt cancels.
class ScriptedTexts : public platform::RecordingDialogHost {
 public:
  explicit ScriptedTexts(std::vector<std::optional<std::string>> answers) : answers_(std::move(answers)) {}
  std::optional<std::string> ask_text(const platform::TextRequest& request) override {
    initials.push_back(request.initial);
    // The request is recorded before this check, so a prompt beyond the script still shows up in
    // initials. Answering it with a cancel lets the dialog end instead of repeating for ever.
    if (next_ >= answers_.size()) return std::nullopt;
    return answers_[next_++];
  }
  std::vector<std::string> initials;

 private:
  std::vector<std::optional<std::string>> answers_;
  std::size_t next_ = 0;
};

TEST(DeductionKindDialog, AsksAgainAfterAWrongEntryAndEndsOnCancelOrZero) {
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers;
    std::optional<List> result;
    std::vector<std::string> initials;
    const char* message;  // shown, or empty
  };
  const Case cases[] = {
      {"confirmed at once", {"1,22"}, List{"1", "22"}, {"*"}, ""},
      {"a wrong entry, then a good one",
       {"1,x", "5"},
       List{"5"},
       {"*", ""},
       "Zadaný výběr \"1,x\" je nesprávný, zadejte prosím znovu"},
      {"a wrong entry, then cancelled",
       {"1,x", std::nullopt},
       std::nullopt,
       {"*", ""},
       "Nejsou vybrány žádné druhy srážek, sestava se nevytvoří."},
      {"zero typed", {"0"}, std::nullopt, {"*"}, "Nejsou vybrány žádné druhy srážek, sestava se nevytvoří."},
      {"an empty text asks again", {" , ", "-22"}, List{"--", "-22"}, {"*", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto host = std::make_unique<ScriptedTexts>(c.answers);
    // Taken before the move, since host is null afterwards. The object then belongs to scope, so
    // seen may be used until the end of this pass.
    ScriptedTexts* seen = host.get();
    platform::ScopedDialogHost scope(std::move(host));
    EXPECT_EQ(reports::deductions::AskDeductionKinds(), c.result);
    EXPECT_EQ(seen->initials, c.initials);
    if (*c.message) {
      EXPECT_TRUE(seen->saw(c.message)) << seen->texts();
    } else {
      // ask_text does not call the base class, so the prompts leave no entry here. A blank text is
      // thus shown to be asked again without a message.
      EXPECT_TRUE(seen->entries().empty()) << seen->texts();
    }
  }
}

}  // namespace
