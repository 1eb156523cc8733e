#include "platform/dialogs/recording_dialog_host.h"

namespace platform {

void RecordingDialogHost::show_message(const Message& m) {
  entries_.push_back(Entry{m, false, Answer::Ok});
}

Answer RecordingDialogHost::ask(const Message& m, Buttons buttons, Answer default_answer) {
  Answer a = default_answer;
  if (!answers_.empty()) {
    a = answers_.front();
    answers_.pop_front();
  }
  entries_.push_back(Entry{m, true, a, buttons, default_answer});
  return a;
}

int RecordingDialogHost::progress_begin(const std::string&, long, long) {
  ++open_bars_;
  return ++next_bar_;
}

void RecordingDialogHost::progress_end(int handle) {
  if (handle > 0 && open_bars_ > 0) --open_bars_;
}

std::string RecordingDialogHost::texts() const {
  std::string out;
  for (const auto& e : entries_) {
    if (!out.empty()) out += '\n';
    out += e.message.text;
  }
  return out;
}

bool RecordingDialogHost::saw(const std::string& fragment) const {
  for (const auto& e : entries_)
    if (e.message.text.find(fragment) != std::string::npos) return true;
  return false;
}

std::optional<std::string> RecordingDialogHost::input_text(const std::string& caption, const std::string& prompt,
                                                           int, const std::string&) {
  Entry e;
  e.message.caption = caption;
  e.message.text = prompt;
  e.question = true;
  entries_.push_back(e);
  if (inputs_.empty()) return std::nullopt;
  auto v = inputs_.front();
  inputs_.pop_front();
  return v;
}

std::optional<long> RecordingDialogHost::input_number(const std::string& caption, const std::string& prompt,
                                                      long minimum, long maximum, long initial) {
  const auto t = input_text(caption, prompt, 0, std::to_string(initial));
  if (!t) return std::nullopt;
  try {
    const long v = std::stol(*t);
    if (v < minimum || v > maximum) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace platform
