#pragma once
// A dialog host that can show the message form with buttons of the caller's
// captions. The plain host interface knows only the fixed button sets; a
// host that also implements this interface gets the questions with own
// captions ("Ano všem" ...) through it. A host without it gets the nearest
// fixed set, so that the question is still asked and answered.

#include <string>
#include <vector>

#include "platform/dialogs/dialog_host.h"

namespace pel::core {

class InformCaptionsHost {
 public:
  virtual ~InformCaptionsHost() = default;
  // One to three buttons with the given captions, answering 6; 6, 7;
  // 6, 7, 2 (2 also for the close box). default_first chooses the first
  // button as the default, else the second. size_to_captions: each
  // button as wide as its caption instead of the standard width.
  [[nodiscard]] virtual int ask_with_captions(const platform::Message& m,
                                              const std::vector<std::string>& captions,
                                              bool default_first, bool size_to_captions) = 0;
};

}  // namespace pel::core
