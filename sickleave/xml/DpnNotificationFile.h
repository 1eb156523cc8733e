#pragma once
// Received sick-leave notification files brought to the one form the
// response binding reads: older namespaces rewritten, other declarations,
// schema locations and known prefixes removed, the text in Windows-1250, and
// a bare notification wrapped in a response. All of it is plain, exact
// search and replace on the file's bytes, never on a parsed document.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pel::sickleave::xml {

// The namespaces ČSSZ publishes for the notification responses.
inline constexpr const char* kDzdpn20Namespace = "http://schemas.cssz.cz/nem/DZDPN20";
inline constexpr const char* kDzdpn20V2Namespace = "http://schemas.cssz.cz/nem/DZDPN20-V2";
inline constexpr const char* kDznp25Namespace = "http://schemas.cssz.cz/nem/DZNP/2025";
inline constexpr const char* kDznp20V2Namespace = "http://schemas.cssz.cz/nem/DZNP20-V2";

// The rewrite every loaded response gets first: a DZDPN20 document becomes
// DZDPN20-V2, and previews declaring their own DZNP 2025 default namespace
// fall into the response's one. No value when nothing is to change (and
// for a text of 69 bytes or fewer).
[[nodiscard]] std::optional<std::string> RewriteResponseNamespaces(std::string_view bytes);

// The 1-based position of the second `c` at or after `start`, or -1.
[[nodiscard]] int FindSecondChar(std::string_view text, int start, char c);

// Removes every namespace declaration and schema location but the DZDPN one
// (which then declares DZDPN20-V2), drops the known prefixes and declares
// Windows-1250. Throws std::invalid_argument for a text empty after that.
[[nodiscard]] std::string CleanNotificationXmlText(std::string text);

// Results of DpnNotificationFileKind.
inline constexpr int kNotificationReady = 0;
inline constexpr int kNotificationRefused = -1;
inline constexpr int kNotificationFailed = -2;

// Prepares a notification file imported by hand: rewritten into a complete
// DZDPN20-V2 response (0), refused as a notice of the start of an
// incapacity with the error box "Soubor oznámení není určen pro import."
// (-1, file unchanged), or -2 (missing, empty, unreadable, or a failed step;
// the file stays as it was: it is rewritten through a temporary file).
[[nodiscard]] int DpnNotificationFileKind(const std::string& file_name);

// The twin for a hand-imported DZNP 2025 response: declarations and
// prefixes removed, the DZNP 2025 namespace set on the root, and a bare
// notification wrapped in a DZNPOdpoved envelope.
[[nodiscard]] std::string CleanDznpXmlText(std::string text);
[[nodiscard]] int DznpNotificationFileKind(const std::string& file_name);

// Which response a hand-imported file is brought to.
enum class NotificationFlavour : std::uint8_t { Dzdpn, Dznp };

// The pure part of the two file preparations: the normalised text, or no
// value with `refused` telling a notice that is not for import.
[[nodiscard]] std::optional<std::string> NormaliseNotificationText(std::string text, bool& refused,
                                                                   NotificationFlavour flavour = NotificationFlavour::Dzdpn);

}  // namespace pel::sickleave::xml
