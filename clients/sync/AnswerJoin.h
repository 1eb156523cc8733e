#pragma once
// The answer processing of the portal's answers run on a query item of the
// list: the item's columns are handed over and taken back.

#include <string>

#include "clients/answers/GovTalkAnswer.h"
#include "clients/store/QueryList.h"
#include "clients/sync/SyncCycle.h"

namespace pel::clients::sync {

[[nodiscard]] answers::AnswerItem ToAnswerItem(const store::QueryItem& item);
void TakeAnswerItem(const answers::AnswerItem& from, store::QueryItem& item);

// "YYYY-MM-DD hh:nn:ss" as a date-time number; "0", empty or no such text 0.
[[nodiscard]] double NextTimeNumber(const std::string& text);
[[nodiscard]] std::string NextTimeText(double value);

// Runs the processing on the item with the answer text (none: no file).
[[nodiscard]] SyncServices::Processed ProcessItemAnswer(const std::optional<std::string>& answer,
                                                        store::QueryItem& item, answers::AnswerServices& services);

}  // namespace pel::clients::sync
