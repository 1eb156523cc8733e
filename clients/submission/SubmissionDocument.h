#pragma once
// A filing as the import reads it: its bytes, the code page they are taken
// in, and the parsed document (libxml2, never reaching the network and
// never expanding entities or reading a DTD).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clients/submission/SubmissionKinds.h"

struct _xmlDoc;
struct _xmlNode;

namespace pel::clients::submission {

// The bytes of one filing and what the loading made of them.
struct TSubmissionInput {
  std::string bytes;        // as read (the e-submission client: padded, see below)
  bool windows1250 = false;  // taken as Windows-1250; else as UTF-8
};

// Whether a filing's bytes are taken as Windows-1250: "1250" (any letter
// case) within the first 80 characters of a text longer than 80. A text of
// 80 or fewer is UTF-8 for the sick-leave client and Windows-1250 for the
// e-submission client.
[[nodiscard]] bool TakenAsWindows1250(TClientVariant variant, std::string_view bytes);

// The e-submission client signs an even number of bytes: when a UTF-8
// filing's length is odd, every `xml version="1.0" encoding` (any letter
// case) gets a second space before `encoding`. Other texts come back as
// they are.
[[nodiscard]] std::string PadOddLengthDeclaration(std::string_view bytes);

// Loads the bytes: the code page decided and, for the e-submission client,
// the declaration padded.
[[nodiscard]] TSubmissionInput LoadSubmissionBytes(TClientVariant variant, std::string bytes);

// The parsed filing. Element names are compared by their local names, so a
// namespace on the filing does not hide its kind.
class TSubmissionDocument {
 public:
  // Parses the bytes; the messages of a rejected text go to `errors` (one a
  // line) and the result is empty.
  static std::unique_ptr<TSubmissionDocument> Parse(const TSubmissionInput& input, std::vector<std::string>& errors);
  ~TSubmissionDocument();
  TSubmissionDocument(const TSubmissionDocument&) = delete;
  TSubmissionDocument& operator=(const TSubmissionDocument&) = delete;

  [[nodiscard]] bool HasElement(std::string_view name) const;
  [[nodiscard]] int CountElements(std::string_view name) const;
  // The first element of that name in document order, searched below `from`
  // (the whole document when null).
  [[nodiscard]] _xmlNode* FirstElement(std::string_view name, _xmlNode* from = nullptr) const;
  // Text content of the first element of that name (nullopt when none).
  [[nodiscard]] std::optional<std::string> FirstText(std::string_view name, _xmlNode* from = nullptr) const;
  // An attribute of an element (empty when the element or attribute is missing).
  [[nodiscard]] static std::string Attribute(_xmlNode* element, std::string_view name);
  [[nodiscard]] static std::optional<std::string> AttributeIfAny(_xmlNode* element, std::string_view name);
  [[nodiscard]] static std::string Text(_xmlNode* element);

 private:
  explicit TSubmissionDocument(_xmlDoc* doc) : doc_(doc) {}
  _xmlDoc* doc_;
};

}  // namespace pel::clients::submission
