#pragma once
// What every import of the received responses of a hand-over folder shares
// (the sick-leave notifications of both notice generations and the answers
// about the other benefits): how a file is told apart, how variable symbols
// compare, where a notification comes from and what an import gives back.

#include <string>
#include <string_view>
#include <vector>

#include "sickleave/records/NoticeProtocol.h"

namespace pel::sickleave::xml {

// Blanks at both ends and then every leading "0" removed: how variable
// symbols are compared.
[[nodiscard]] std::string NormalisedVariableSymbol(std::string_view text);

// Where the notification comes from, for the protocol lines.
struct NotificationSource {
  std::string folder;
  std::string file_name;
};

// What a file of the hand-over folder holds by its first 200 bytes: 1 a
// sick-leave response, 2 a response about the other benefits, 255 a file of
// 58 bytes or less, 0 anything else (and a file that cannot be opened).
[[nodiscard]] int SniffNotificationFileKind(const std::string& path);

// A message box the screen shows: kind 'E' error, 'W' warning.
struct ImportMessage {
  char kind;
  std::string text;
};

struct DzdpnImportOutcome {
  int added = 0;  // the notifications the merge stored
  NoticeProtocol protocol;
  bool show_protocol = false;
  std::vector<ImportMessage> messages;
};

}  // namespace pel::sickleave::xml
