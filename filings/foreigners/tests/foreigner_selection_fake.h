/*
 * Serves a fixed vector of notice facts through the selection interface, so the writer and the
 * menu can run without a list. Restoring the index merely raises the caller's counter, if one was
 * given.
 */
#pragma once
// A chosen set of notices for the writer and the menu, given as facts.

#include <optional>
#include <vector>

#include "filings/foreigners/CizInformaceXml.h"

namespace pel::filings::foreigners::testing {

class TFakeNoticeSelection : public IForeignerNoticeSelection {
 public:
  explicit TFakeNoticeSelection(std::vector<std::optional<TForeignerFacts>> notices, int* restored = nullptr)
      : notices_(std::move(notices)), restored_(restored) {}
  [[nodiscard]] int CurrentCount() const override { return static_cast<int>(notices_.size()); }
  [[nodiscard]] bool HasIndexToRestore() const override { return true; }
  void RestoreIndex() override {
    if (restored_) ++*restored_;
  }
  [[nodiscard]] std::optional<TForeignerFacts> NoticeFacts(int index) override { return notices_.at(index); }
  [[nodiscard]] std::int32_t NoticeEmployeeId(int index) override {
    // An entry without facts still answers an id, 99. An index outside the vector, negative ones
    // included, makes at() throw.
    return notices_.at(index) ? notices_.at(index)->employee_id : 99;
  }

 private:
  std::vector<std::optional<TForeignerFacts>> notices_;
  int* restored_;
};

}  // namespace pel::filings::foreigners::testing
