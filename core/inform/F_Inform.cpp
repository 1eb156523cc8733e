/*
 * Shows the program's messages, questions and input dialogs through whichever platform dialog host
 * is installed. The message and question functions lower an open note first, hand a form message
 * to the host and return its answer as an mr number. Check errors are composed into a record, and
 * three such records live in one static object shared by all callers until they are reset. The
 * input functions report through ok whether a value was accepted, and otherwise return the initial
 * value.
 */
#include "core/inform/F_Inform.h"

#include "core/dates/S_DATETEXT.h"

#include "platform/dialogs/message_owner.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::core {

namespace {

platform::Message form_message(const std::string& caption, const std::string& text, char kind) {
  return platform::Message{caption, text, kind, platform::MessageStyle::InformForm};
}

// Every dialog of the program lowers an open note before it shows.
void before_dialog() { SetNotesWindowTopmost(nullptr, false); }

int ask_form(const std::string& caption, const std::string& text, char kind,
             platform::Buttons buttons, platform::Answer default_answer) {
  // Must come before the call to the host, which returns only once the user has answered.
  before_dialog();
  // Callers compare this number with the mr constants, so the values of platform::Answer and those
  // constants must stay in step.
  return static_cast<int>(
      platform::dialog_host().ask(form_message(caption, text, kind), buttons, default_answer));
}

// Buttons with own captions: the set of as many buttons, the captions in the
// message; every host shows them (or at least names them) and answers with
// the set's answers.
int ask_captions(const std::string& caption, const std::string& text,
                 const std::vector<std::string>& captions, bool default_first,
                 bool size_to_captions) {
  before_dialog();
  platform::Message m = form_message(caption, text, 'Q');
  m.button_captions = captions;
  m.size_buttons_to_captions = size_to_captions;
  platform::DialogHost& host = platform::dialog_host();
  // When the first button is not the default, the second one is. The third can never be, and a
  // single button ignores default_first.
  const platform::Answer second = platform::Answer::No;
  // The default branch takes any other count as three, so callers must pass one to three captions.
  // InformComm checks this and InformCustomButtons passes exactly two.
  switch (captions.size()) {
    case 1: {
      // A single button answers 6; closing the window still answers 2.
      const int r = static_cast<int>(host.ask(m, platform::Buttons::Ok, platform::Answer::Ok));
      return r == mrOk ? mrYes : r;
    }
    case 2:
      return static_cast<int>(host.ask(m, platform::Buttons::YesNo,
                                       default_first ? platform::Answer::Yes : second));
    default:
      return static_cast<int>(host.ask(m, platform::Buttons::YesNoCancel,
                                       default_first ? platform::Answer::Yes : second));
  }
}

// The start values are positional and follow the member order of TRecHlasErr, so reordering its
// members would silently change them. One record opens a dialog, the other two only keep the text.
struct CheckResultRecords {
  TRecHlasErr shown{0, true, 0, 0, '\r', {}, 0, 0};
  TRecHlasErr quiet{0, false, 0, 0, '\r', {}, 0, 0};
  TRecHlasErr inline_{1, false, 0, 0, ' ', {}, 0, 0};
};

CheckResultRecords& check_result_records() {
  static CheckResultRecords records;
  return records;
}

}  // namespace

int InformOk(const std::string& caption, const std::string& text, TInformOwner owner) {
  before_dialog();
  // Has to stay alive until show_message returns, since the owner applies only within this scope.
  const platform::ScopedMessageOwner owned(owner);
  platform::dialog_host().show_message(form_message(caption, text, 'I'));
  return mrOk;
}

int InformOkIfText(const std::string& caption, const std::string& text) {
  // Zero means that no dialog was shown, so a caller can pass a possibly empty error text without
  // testing it first.
  if (text.empty()) return 0;
  return InformOk(caption, text);
}

int InformOkCancel(const std::string& caption, const std::string& text, TInformOwner /*owner*/) {
  return ask_form(caption, text, 'Q', platform::Buttons::OkCancel, platform::Answer::Ok);
}

int InformYesNo(const std::string& caption, const std::string& text, bool default_yes) {
  return ask_form(caption, text, 'Q', platform::Buttons::YesNo,
                  default_yes ? platform::Answer::Yes : platform::Answer::No);
}

int InformCustomButtons(const std::string& caption, const std::string& text,
                        const std::string& first_caption, const std::string& second_caption,
                        bool default_first) {
  return ask_captions(caption, text, {first_caption, second_caption}, default_first, true);
}

int InformYesNoCancel(const std::string& caption, const std::string& text, bool default_yes) {
  return ask_form(caption, text, 'Q', platform::Buttons::YesNoCancel,
                  default_yes ? platform::Answer::Yes : platform::Answer::No);
}

int InformComm(const std::string& caption, const std::string& text, bool default_first,
               const std::vector<std::string>& captions) {
  if (captions.empty() || captions.size() > 3) {
    InformOk("Interní chyba", "Funkce \"InformComm\" zavolána s neplatným počtem parametrů");
    // A wrong count returns the same value as a cancelled question, after the internal error has
    // been shown.
    return mrStorno;
  }
  return ask_captions(caption, text, captions, default_first, false);
}

int InformYesAllNo(const std::string& caption, const std::string& text, bool default_yes) {
  // The three buttons come back as the answers Yes, No and Cancel. The second button therefore
  // arrives as mrNo and is turned into mrYesToAll, while the third, or closing the window, becomes
  // mrNo.
  const int r = InformComm(caption, text, default_yes, {"Ano", "Ano všem", "Ne"});
  if (r == mrStorno) return mrNo;
  if (r == mrNo) return mrYesToAll;
  return mrYes;
}

// Writes the full text to rec.Text and returns the heading, which is the name with its codes. For
// the name "Kontrola", Code 12 and SubCode 3, the heading is "Kontrola (12/3)" in protocol form
// and "Kontrola č. 12 / 3" otherwise. A SubCode of 0 is left out, and with Code 0 neither is
// shown.
std::string ComposeCheckErrorText(const std::string& name_in, const std::string& items,
                                  const std::string& text, TRecHlasErr& rec) {
  std::string name = name_in;
  std::string join = rec.ShowAtOnce ? " " : ": ";
  // With nothing to stand before it, the joiner would leave the text starting with a stray colon
  // or space.
  if (name.empty() && items.empty() && rec.Code == 0) join.clear();
  const std::string code = std::to_string(rec.Code);
  const std::string sub_code = std::to_string(rec.SubCode);
  // This form stays on one line and does not read rec.Separator. The codes are added to the name
  // first, so they appear in the text as well as in the heading.
  if (rec.ProtocolForm == 1) {
    if (rec.Code != 0)
      name += rec.SubCode != 0 ? " (" + code + "/" + sub_code + ")" : " (" + code + ")";
    if (!text.empty())
      rec.Text = name + join + text + WrapIfNotZero(" [ Údaj(-e): ", items, " ]");
    else
      rec.Text = name + join + WrapIfNotZero(" ", items, "");
  } else {
    const std::string s(1, rec.Separator);
    if (rec.Code != 0) {
      name += " č. " + code;
      if (rec.SubCode != 0) name += " / " + sub_code;
    }
    if (!text.empty())
      rec.Text = name + s + WrapIfNotZero("Údaj(-e): ", items, s) + text;
    else
      rec.Text = name + WrapIfNotZero(s, items, "");
  }
  return name;
}

void ReportCheckError(const std::string& name, const std::string& items, const std::string& text,
                      TRecHlasErr& rec) {
  const std::string heading = ComposeCheckErrorText(name, items, text, rec);
  // The text stays in the record either way, so a caller using a silent record reads it from
  // there.
  if (rec.ShowAtOnce) InformOk(heading, rec.Text);
}

TRecHlasErr& EditorCheckResult() { return check_result_records().shown; }
TRecHlasErr& SilentCheckResult() { return check_result_records().quiet; }
TRecHlasErr& ProtocolCheckResult() { return check_result_records().inline_; }
// Assigns into the same static object, so references handed out earlier stay valid but see the
// start values again.
void ResetCheckResults() { check_result_records() = CheckResultRecords{}; }

}  // namespace pel::core

namespace pel::core {

std::string InputTextDialog(const std::string& prompt, const std::string& caption,
                            int max_length, bool& ok, const std::string& initial, bool secret) {
  platform::TextRequest request{caption, prompt, initial, max_length, secret};
  auto answer = platform::dialog_host().ask_text(request);
  ok = answer.has_value();
  // A cancelled dialog returns the initial text untouched, neither cut nor trimmed.
  if (!ok) return initial;
  std::string text = *answer;
  // The limit counts characters, not bytes, and zero or less means no limit. Cutting comes before
  // trimming, because the cut can expose a space: "abcd ef" with a limit of 5 becomes "abcd " and
  // then "abcd".
  if (max_length > 0 && utf8_length(text) > static_cast<std::size_t>(max_length))
    text = utf8_substr(text, 0, static_cast<std::size_t>(max_length));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string InputDateDialog(const std::string& caption, const std::string& prompt, const std::string& initial,
                            bool& ok, const std::string& lower, const std::string& upper, bool allow_empty) {
  platform::DateRequest request{caption, prompt, initial, lower, upper, allow_empty};
  // An answer is checked here whatever host gave it: an impossible date
  // ("31.02.2026", "abc") would otherwise go into the document as typed.
  std::optional<std::string> refused;
  for (;;) {
    const auto answer = platform::dialog_host().ask_date(request);
    ok = answer.has_value();
    // A host that answers what was refused again (no one at a terminal)
    // cancels rather than asking for ever.
    if (ok && refused == answer) ok = false;
    if (!ok) return initial;
    const std::string text = TrimSpaces(*answer);
    TYPDATUM date{};
    std::string refusal;
    // An unfilled mask such as "00.00.0000" counts as empty. When empty is allowed, the result is
    // an empty string with ok still true.
    if (text.find_first_not_of(" ._0") == std::string::npos && allow_empty) return {};
    // Validity is tested before the limits, which compare text. The year-first form makes text
    // order equal date order: as typed, "31.01.2026" would sort after "01.02.2026". A date equal
    // to a limit passes.
    if (!DotTextToDate(text, false, date)) refusal = "Chybné datum : " + *answer;
    else if (!lower.empty() && DotTextToYmdDotText(text) < DotTextToYmdDotText(lower))
      refusal = "Datum je menší než mezní datum: " + lower;
    else if (!upper.empty() && DotTextToYmdDotText(text) > DotTextToYmdDotText(upper))
      refusal = "Datum je větší než mezní datum: " + upper;
    if (refusal.empty()) return text;
    platform::Message m;
    m.text = refusal;
    m.kind = 'E';
    platform::dialog_host().show_message(m);
    // The next round offers the refused text for correction. Cancelling then still returns the
    // caller's initial value, not this one.
    request.initial = *answer;
    refused = answer;
  }
}

long double AskNumber(const std::string& caption, const std::string& prompt, int max_length,
                      int decimals, double lower, double upper, long double initial, bool& ok) {
  platform::NumberRequest request{caption,  prompt, static_cast<double>(initial), lower, upper,
                                  decimals, max_length};
  const auto answer = platform::dialog_host().ask_number(request);
  // A number outside the limits is treated like a cancel, without a message. The original long
  // double is then returned, not the copy narrowed to double for the host.
  ok = answer.has_value() && platform::number_within_limits(*answer, lower, upper);
  return ok ? static_cast<long double>(*answer) : initial;
}

}  // namespace pel::core
