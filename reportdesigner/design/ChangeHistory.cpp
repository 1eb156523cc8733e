#include "reportdesigner/design/ChangeHistory.h"

#include <algorithm>
#include <array>

namespace pel::reportdesigner::design {

TListVariant::TListVariant() { entries_.push_back(Entry{kBaseName, {}}); }

const std::string& TListVariant::Name(int position) const {
  return entries_[static_cast<std::size_t>(std::clamp(position, 0, Count() - 1))].name;
}

TPredloha& TListVariant::Snapshot(int position) {
  return entries_[static_cast<std::size_t>(std::clamp(position, 0, Count() - 1))].text;
}

void TListVariant::SetLimit(int count) {
  limit_ = std::max(count, 1);
  while (Count() > limit_ && current_ > 0) {
    entries_.erase(entries_.begin());
    --current_;
  }
  while (Count() > limit_ && current_ < Count() - 1) entries_.pop_back();
}

TPredloha& TListVariant::AddStep(const std::string& name) {
  while (current_ < Count() - 1) entries_.pop_back();
  // With the redo steps gone the current entry is the last; a full list
  // gives up its oldest entries (more than one when the limit was lowered
  // while only the current entry could be kept).
  while (Count() >= limit_) entries_.erase(entries_.begin());
  entries_.push_back(Entry{name, {}});
  current_ = Count() - 1;
  return entries_.back().text;
}

void TListVariant::KeepCurrentOnly() {
  entries_.erase(entries_.begin() + current_ + 1, entries_.end());
  entries_.erase(entries_.begin(), entries_.begin() + current_);
  current_ = 0;
}

std::string TListVariant::UndoHint() const {
  return CanUndo() ? "Zrušit " + Name(current_) : std::string("Zrušit změny");
}

std::string TListVariant::RedoHint() const {
  return CanRedo() ? "Znovu " + Name(current_ + 1) : std::string("Znovu změny");
}

std::string StepName(int code) {
  static constexpr std::array<const char*, 16> kNames = {
      "vložení prvku",       "změna písma",           "zrušení prvku",
      "nastavení oddílů a skupin", "změna výšky oddílu", "změna textu",
      "posun prvku",         "změna zarovnávání",     "oprava funkce",
      "přidání funkce",      "zrušení funkce",        "vystřižení do úschovy",
      "vložení z úschovy",   "nastavení prvku",       "změna detailu",
      "změna měrných jednotek"};
  if (code < 1 || code > 16) return {};
  return kNames[static_cast<std::size_t>(code - 1)];
}

}  // namespace pel::reportdesigner::design
