#pragma once
// The designer's change history: whole definition texts kept as named
// snapshots, the current one being the design on the paper. Undo and redo
// move between them; every recorded change appends one and drops the steps
// that could have been redone.

#include <string>
#include <vector>

namespace pel::reportdesigner::design {

// A definition text: the comma-separated lines the report engine reads.
using TPredloha = std::vector<std::string>;

class TListVariant {
 public:
  static constexpr const char* kBaseName = "Základní varianta";

  // One empty snapshot under the base name, limit 10.
  TListVariant();

  [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }
  [[nodiscard]] int Current() const { return current_; }
  [[nodiscard]] int Limit() const { return limit_; }
  [[nodiscard]] const std::string& Name(int position) const;
  // The snapshot at a position (clamped into the list).
  [[nodiscard]] TPredloha& Snapshot(int position);
  [[nodiscard]] TPredloha& CurrentSnapshot() { return Snapshot(current_); }

  // A limit below 1 is 1. Entries before the current one go first, then
  // those after it, until the count fits.
  void SetLimit(int count);
  // Drops the redo steps, then the oldest entry when the list is full, and
  // appends an empty snapshot under name, which becomes current.
  TPredloha& AddStep(const std::string& name);
  // Only the current entry stays, under its own name.
  void KeepCurrentOnly();

  [[nodiscard]] bool CanUndo() const { return current_ > 0; }
  [[nodiscard]] bool CanRedo() const { return current_ < Count() - 1; }
  void StepBack() {
    if (CanUndo()) --current_;
  }
  void StepForward() {
    if (CanRedo()) ++current_;
  }
  // "Zrušit <current step>" / "Zrušit změny"; "Znovu <next step>" /
  // "Znovu změny".
  [[nodiscard]] std::string UndoHint() const;
  [[nodiscard]] std::string RedoHint() const;

 private:
  struct Entry {
    std::string name;
    TPredloha text;
  };
  std::vector<Entry> entries_;
  int limit_ = 10;
  int current_ = 0;
};

// The name a recorded change gets from its step code 1..16 (at most 32
// characters); any other code gives an empty name.
[[nodiscard]] std::string StepName(int code);

}  // namespace pel::reportdesigner::design
