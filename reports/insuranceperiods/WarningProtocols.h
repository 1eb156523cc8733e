#pragma once
// The three warning protocols of a run over many employees that builds
// registration forms or leavers' certificates: one for the employments
// ending in the processing month, one for the ended employments and one for
// the certificates. The callers create them before the run, route every
// remark through AddWarningLine and show the current one at the end. No
// window here: the protocols are the engine's, shown through the installed
// protocol viewer.

#include <cstdint>
#include <string_view>

#include "core/protocol/ExtInfotext.h"

namespace pel::reports::insuranceperiods {

inline constexpr const char* kEndingInMonthCaption = "Protokol varování/Ukončení v měsíci";
inline constexpr const char* kEndedCaption = "Protokol varování/Ukončení";
inline constexpr const char* kCertificateCaption = "Protokol varování/Zápočtový list, Potvrzení ÚP";

// Frees any protocols there are, creates the three and selects `current`.
void CreateWarningProtocols(int current);
// 1 the protocol of the month's endings, 2 of the ended employments, any
// other number the certificates' one.
void SelectWarningProtocol(int number);
// The protocol of the number (as SelectWarningProtocol counts), nullptr
// while none exist.
[[nodiscard]] core::TExtInfotext* WarningProtocol(int number);
[[nodiscard]] core::TExtInfotext* CurrentWarningProtocol();
[[nodiscard]] int CurrentWarningProtocolNumber();
[[nodiscard]] const char* WarningProtocolCaption(int number);
// The line goes to the first protocol when `to_all` or `ends_this_month`
// is set, to the second when `to_all` or `ended` is set, and always to the
// target (a number as SelectWarningProtocol counts). Nothing happens while
// no protocols exist.
void AddWarningLine(bool to_all, bool ends_this_month, bool ended, std::uint8_t kind, std::string_view text,
                    int target);
// Shows the current protocol with its error-filter button when it holds
// error or warning lines; otherwise nothing. True when it was shown.
bool ShowProtocolErrorFilter();
void FreeWarningProtocols();

// Creates the protocols for its scope and frees them at its end.
class ScopedWarningProtocols {
 public:
  explicit ScopedWarningProtocols(int current) { CreateWarningProtocols(current); }
  ~ScopedWarningProtocols() { FreeWarningProtocols(); }
  ScopedWarningProtocols(const ScopedWarningProtocols&) = delete;
  ScopedWarningProtocols& operator=(const ScopedWarningProtocols&) = delete;
};

}  // namespace pel::reports::insuranceperiods
