#pragma once
// The folders of the next month filled from the current one, for the
// payroll's new month and the personnel accountant's alike: the files the
// company's data-file registry carries over with their lock files, the
// report sets, and the bank-order and fund tables. A copy that fails
// empties what it made of the target again.

#include <cstdint>

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::mainwindow {

// Whether the next period `next` already holds a month's parameter and
// master files (told to the user as an internal error): a month of its own,
// over which nothing of the current one may be made.
[[nodiscard]] bool NextPeriodAlreadyThere(const base::TParamSpust_obj& next);
// The carry-over into the next period `target`: 0 the data and report
// folders are ready; 1 a copy failed (the target's data and table folders
// have been emptied again); 2 the target was refused (it already holds a
// month's parameter and master files) and nothing was copied.
[[nodiscard]] std::uint8_t ZkontrolujNachystejAdresareIN(const base::TParamSpust_obj& target);
// The bank-order and fund table folders into the next period; true on a
// failure (after its message), as their callers read them.
[[nodiscard]] bool NachystejAdresareBanky(const base::TParamSpust_obj& target);
[[nodiscard]] bool NachystejPripAdresareFondy(const base::TParamSpust_obj& target);

}  // namespace pel::mainwindow
