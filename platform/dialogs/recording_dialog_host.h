#pragma once
// Host for tests: keeps every message and question it was given and answers
// questions from a queue (the default answer once the queue is empty).

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_host.h"

namespace platform {

class RecordingDialogHost : public DialogHost {
 public:
  struct Entry {
    Message message;  // with the caller's button captions, when it gave any
    bool question = false;
    Answer answer = Answer::Ok;
    Buttons buttons = Buttons::Ok;
    Answer default_answer = Answer::Ok;
  };

  void show_message(const Message& m) override;
  Answer ask(const Message& m, Buttons buttons, Answer default_answer) override;
  // Text and number inputs are recorded as questions (caption and prompt;
  // never what was answered) and answered from their own queues; an empty
  // queue cancels.
  std::optional<std::string> ask_text(const TextRequest& request) override;
  std::optional<double> ask_number(const NumberRequest& request) override;
  int progress_begin(const std::string& caption, long minimum, long maximum) override;
  void progress_end(int handle) override;
  void progress_step(int handle, const std::string& text, long position) override;
  bool progress_cancelled(int handle) override;

  // From now on every progress window reports its stop button pressed.
  void press_progress_cancel() { cancel_pressed_ = true; }
  const std::string& last_progress_text() const { return last_progress_text_; }

  void queue_answer(Answer a) { answers_.push_back(a); }
  void queue_text(std::optional<std::string> text) { texts_.push_back(std::move(text)); }
  void queue_number(std::optional<double> value) { numbers_.push_back(value); }
  // The text inputs asked so far.
  const std::vector<TextRequest>& text_requests() const { return text_requests_; }
  const std::vector<Entry>& entries() const { return entries_; }
  // The texts of all entries, joined by "\n" (handy in assertions).
  std::string texts() const;
  bool saw(const std::string& text_fragment) const;
  int open_progress_bars() const { return open_bars_; }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> texts_;
  std::deque<std::optional<double>> numbers_;
  std::vector<TextRequest> text_requests_;
  int next_bar_ = 0;
  int open_bars_ = 0;
  bool cancel_pressed_ = false;
  std::string last_progress_text_;
};

}  // namespace platform
