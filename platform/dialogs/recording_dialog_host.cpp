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

std::optional<std::string> RecordingDialogHost::ask_text(const TextRequest& request) {
  std::optional<std::string> answer;
  if (!texts_.empty()) {
    answer = std::move(texts_.front());
    texts_.pop_front();
  }
  TextRequest kept = request;
  if (kept.secret) kept.initial.clear();
  text_requests_.push_back(kept);
  entries_.push_back(Entry{Message{request.caption, request.prompt, 'Q',
                                   MessageStyle::InformForm},
                           true, answer ? Answer::Ok : Answer::Cancel, Buttons::OkCancel,
                           Answer::Ok});
  return answer;
}

std::optional<double> RecordingDialogHost::ask_number(const NumberRequest& request) {
  std::optional<double> answer;
  if (!numbers_.empty()) {
    answer = numbers_.front();
    numbers_.pop_front();
  }
  entries_.push_back(Entry{Message{request.caption, request.prompt, 'Q',
                                   MessageStyle::InformForm},
                           true, answer ? Answer::Ok : Answer::Cancel, Buttons::OkCancel,
                           Answer::Ok});
  return answer;
}

int RecordingDialogHost::progress_begin(const std::string&, long, long) {
  ++open_bars_;
  return ++next_bar_;
}

void RecordingDialogHost::progress_end(int handle) {
  if (handle > 0 && open_bars_ > 0) --open_bars_;
}

void RecordingDialogHost::progress_step(int, const std::string& text, long) {
  last_progress_text_ = text;
}

bool RecordingDialogHost::progress_cancelled(int) { return cancel_pressed_; }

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


}  // namespace platform
