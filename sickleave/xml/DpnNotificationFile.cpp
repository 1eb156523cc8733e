/*
 * Brings received notification XML to the form the response binding reads, working on raw text
 * throughout. For a hand-imported file, PrepareNotificationFile reads the bytes,
 * NormaliseNotificationText converts them to Windows-1250, lets the cleaner of the chosen flavour
 * strip declarations and prefixes, then renames and wraps what is left, and the result replaces
 * the file. The order matters: later searches look for bare tag names and fail while prefixes
 * remain. RewriteResponseNamespaces stands apart from that path and changes namespaces in memory
 * only.
 */
#include "sickleave/xml/DpnNotificationFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <filesystem>
#include <vector>

#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"

namespace pel::sickleave::xml {

namespace dpnfile_detail {

// Builds the result in one pass and resumes after the matched piece in the source, so inserted
// text is never searched again. The envelope step relies on this, because its replacement contains
// the very tag it looks for.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty pattern would match without moving start forward, and the loop would not end.
  if (from.empty()) return;
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

bool Holds(std::string_view text, std::string_view piece) { return text.find(piece) != std::string_view::npos; }

std::string Declaration(const char* uri) { return std::string("xmlns=\"") + uri + "\""; }

// Deletes every declaration that begins with `start` ("xmlns:" or "xmlns="):
// from the character before it through its closing quote.
void RemoveDeclarations(std::string& text, std::string_view start) {
  // Searching restarts from the beginning because the erase shifts what follows; each round
  // removes the match it found, so the loop ends.
  for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start)) {
    const int quote = FindSecondChar(text, static_cast<int>(at) + 1, '"');
    // A declaration without its closing quote, or at the very start, is left
    // as it is rather than cut at a guess.
    if (quote < 0 || at == 0) break;
    // The 1-based quote position equals the 0-based index just past that quote. In <a xmlns="b">
    // the match is at 3 and quote is 11, so 9 characters go from index 2 and <a> remains.
    text.erase(at - 1, static_cast<std::size_t>(quote) - (at - 1));
  }
}

constexpr const char* kKinds[] = {"Vznik", "Trvani", "Ukonceni", "Zmena", "Storno"};

}  // namespace dpnfile_detail

std::optional<std::string> RewriteResponseNamespaces(std::string_view bytes) {
  using dpnfile_detail::Holds;
  if (bytes.size() <= 69) return std::nullopt;
  // The closing quote keeps the older address from matching inside the V2 one, which continues
  // with "-V2" at that point.
  const std::string old_uri = std::string(kDzdpn20Namespace) + "\"";
  const std::string dznp_declaration = " " + dpnfile_detail::Declaration(kDznp25Namespace);
  if (!Holds(bytes, old_uri) && !Holds(bytes, dznp_declaration)) return std::nullopt;
  std::string text(bytes);
  dpnfile_detail::ReplaceAll(text, old_uri, std::string(kDzdpn20V2Namespace) + "\"");
  dpnfile_detail::ReplaceAll(text, dznp_declaration, "");
  return text;
}

// Counts from start itself, so in a="b" a search for the quote from 1 meets positions 3 and 5 and
// returns 5. A start outside 1 to the text's length gives -1.
int FindSecondChar(std::string_view text, int start, char c) {
  if (start < 1 || static_cast<std::size_t>(start) > text.size()) return -1;
  int count = 0;
  for (std::size_t i = static_cast<std::size_t>(start) - 1; i < text.size(); ++i) {
    if (text[i] == c && ++count == 2) return static_cast<int>(i) + 1;
  }
  return -1;
}

std::string CleanNotificationXmlText(std::string text) {
  using dpnfile_detail::ReplaceAll;
  const auto first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  // Renaming these attributes to plain xmlns first lets the steps below recognise a wanted
  // namespace even when it was bound to a prefix, and remove the rest, schema locations included.
  for (const char* attribute : {"xmlns:ikrMess", "xmlns:xsi", "xsi:schemaLocation", "xmlns:ns0"}) {
    ReplaceAll(text, attribute, "xmlns");
  }
  // The marker hides the wanted declarations from the two removals below. Both generations share
  // it, so the older one comes back as V2 when the marker is replaced.
  ReplaceAll(text, dpnfile_detail::Declaration(kDzdpn20V2Namespace), "###");
  ReplaceAll(text, dpnfile_detail::Declaration(kDzdpn20Namespace), "###");
  for (const char* prefix : {"ns0:", "ikrmt:", "ikrMess:"}) ReplaceAll(text, prefix, "");
  // Must come before front(), which needs a non-empty text.
  if (text.empty()) throw std::invalid_argument("Soubor oznámení je prázdný.");
  // A leading question mark would defeat the starts-with test below, and a second XML declaration
  // would be put before the existing one.
  if (text.front() == '?') text.erase(0, 1);
  dpnfile_detail::RemoveDeclarations(text, "xmlns:");
  dpnfile_detail::RemoveDeclarations(text, "xmlns=");
  ReplaceAll(text, "###", dpnfile_detail::Declaration(kDzdpn20V2Namespace));
  if (text.rfind("<?xml version=", 0) == 0) {
    ReplaceAll(text, "\"utf-8\"", "\"Windows-1250\"");
    ReplaceAll(text, "\"UTF-8\"", "\"Windows-1250\"");
  } else {
    text.insert(0, "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>");
  }
  return text;
}

// Unlike CleanNotificationXmlText this spares no declaration, so it needs no marker: the namespace
// is written anew into the root tag after the removals.
std::string CleanDznpXmlText(std::string text) {
  using dpnfile_detail::ReplaceAll;
  const auto first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  for (const char* attribute : {"xmlns:ikrMess", "xmlns:xsi", "xsi:schemaLocation", "xmlns:ns0"}) {
    ReplaceAll(text, attribute, "xmlns");
  }
  for (const char* prefix : {"ns0:", "ikrmt:", "ikrMess:"}) ReplaceAll(text, prefix, "");
  if (text.empty()) throw std::invalid_argument("Soubor oznámení je prázdný.");
  if (text.front() == '?') text.erase(0, 1);
  dpnfile_detail::RemoveDeclarations(text, "xmlns:");
  dpnfile_detail::RemoveDeclarations(text, "xmlns=");
  ReplaceAll(text, "<DZNPOdpoved ", "<DZNPOdpoved " + dpnfile_detail::Declaration(kDznp25Namespace) + " ");
  if (text.rfind("<?xml version=", 0) == 0) {
    ReplaceAll(text, "\"utf-8\"", "\"Windows-1250\"");
    ReplaceAll(text, "\"UTF-8\"", "\"Windows-1250\"");
  } else {
    text.insert(0, "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>");
  }
  return text;
}

std::optional<std::string> NormaliseNotificationText(std::string text, bool& refused, NotificationFlavour flavour) {
  using dpnfile_detail::Holds;
  using dpnfile_detail::ReplaceAll;
  refused = false;
  if (text.empty()) return std::nullopt;
  if (Holds(text, "\"utf-8\"") || Holds(text, "\"UTF-8\"")) {
    // Bytes and label change together. The conversion has to come first, since the label is what
    // shows that the text is UTF-8.
    text = core::FromUtf8(core::CodeTable::Windows1250, text);
    ReplaceAll(text, "\"utf-8\"", "\"Windows-1250\"");
    ReplaceAll(text, "\"UTF-8\"", "\"Windows-1250\"");
  }
  const bool dznp = flavour == NotificationFlavour::Dznp;
  text = dznp ? CleanDznpXmlText(std::move(text)) : CleanNotificationXmlText(std::move(text));
  const std::string root = dznp ? "DZNPOdpoved" : "DZDPNOdpoved";
  // Tested after cleaning, so a notice whose tag carried a known prefix is recognised too.
  if (Holds(text, "<VznikDpnOznamType") || Holds(text, "<VznikDpnOznam")) {
    refused = true;
    return std::nullopt;
  }
  // Type-suffixed element names become the plain ones. This precedes the wrapping, which searches
  // for the plain names alone.
  for (const char* kind : {"Trvani", "Ukonceni", "Vznik", "Storno", "Zmena"}) {
    const std::string old_name = std::string(kind) + "DpnInfoType";
    const std::string name = std::string(kind) + "DpnInfo";
    ReplaceAll(text, "<" + old_name + ">", "<" + name + ">");
    ReplaceAll(text, "<" + old_name + " ", "<" + name + " ");
    ReplaceAll(text, "</" + old_name + ">", "</" + name + ">");
  }
  // Opening and closing parts are tested separately. A bare <StornoDpnInfo>...</StornoDpnInfo> has
  // neither, so it gets the root, two empty elements and <Notifikace> in front here, and the two
  // closing tags behind it below.
  if (!Holds(text, "<" + root)) {
    const std::string envelope = "<" + root + " verze=\"2020.1\" " +
                                 dpnfile_detail::Declaration(dznp ? kDznp20V2Namespace : kDzdpn20V2Namespace) +
                                 "><Zamestnavatel/><IntervalNotifikaci/><Notifikace>";
    for (const char* kind : dpnfile_detail::kKinds) {
      const std::string tag = "<" + std::string(kind) + "DpnInfo>";
      ReplaceAll(text, tag, envelope + tag);
    }
  }
  if (!Holds(text, "</" + root)) {
    for (const char* kind : {"Trvani", "Ukonceni", "Vznik", "Zmena", "Storno"}) {
      const std::string tag = "</" + std::string(kind) + "DpnInfo>";
      ReplaceAll(text, tag, tag + "</Notifikace></" + root + ">");
    }
  }
  return text;
}

namespace dpnfile_detail {

int PrepareNotificationFile(const std::string& file_name, NotificationFlavour flavour) {
  std::error_code ec;
  // The error_code overload reports a failed check as false instead of throwing; this call lies
  // outside the try block.
  if (!std::filesystem::is_regular_file(file_name, ec)) return kNotificationFailed;
  try {
    std::ifstream in(file_name, std::ios::binary);
    if (!in) return kNotificationFailed;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || text.empty()) return kNotificationFailed;
    bool refused = false;
    const std::optional<std::string> normalised = NormaliseNotificationText(std::move(text), refused, flavour);
    // A refusal also comes without a text, so it has to be told apart before the missing value is
    // taken as a failure.
    if (refused) {
      core::ShowInfoBox("Soubor oznámení není určen pro import.", 'E');
      return kNotificationRefused;
    }
    if (!normalised) return kNotificationFailed;
    // Through a temporary file renamed over the copy: a failed write leaves
    // the file as it was, never cut short.
    const std::vector<std::uint8_t> bytes(normalised->begin(), normalised->end());
    if (!platform::write_file_atomically(file_name, bytes)) return kNotificationFailed;
    return kNotificationReady;
  } catch (const std::exception&) {
    // Also catches the exception the cleaners throw for a text of nothing but spaces.
    return kNotificationFailed;
  }
}

}  // namespace dpnfile_detail

int DpnNotificationFileKind(const std::string& file_name) {
  return dpnfile_detail::PrepareNotificationFile(file_name, NotificationFlavour::Dzdpn);
}

int DznpNotificationFileKind(const std::string& file_name) {
  return dpnfile_detail::PrepareNotificationFile(file_name, NotificationFlavour::Dznp);
}

}  // namespace pel::sickleave::xml
