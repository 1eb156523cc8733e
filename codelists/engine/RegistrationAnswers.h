#pragma once
// The answers to the employee registrations ("RegZec" folder, one XML file
// per answer): each "Item" carries "birth number;OIČ;ID PPV", which fills the
// two identifiers of the one grid row with that birth number. The files come
// from outside, so they are read without network access, without loading a
// DTD and without expanding entities, and a file that is not well-formed
// stops the import before any of its items reaches the rows.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>

#include "core/protocol/ExtInfotext.h"

namespace pel::codelists {

struct TRegistrationIdentifier {
  std::string birth_number;
  std::string oic;
  std::string id_ppv;
};
// Birth number before the first ";", OIČ up to the second, the rest the ID
// PPV; each trimmed of spaces, missing parts empty.
[[nodiscard]] TRegistrationIdentifier SplitRegistrationIdentifier(std::string_view text);

// Names compare without regard to case, against the local name or the name
// with its prefix, so that a namespace prefix does not matter.
[[nodiscard]] xmlNode* FindFirstXmlElement(xmlNode* node, std::string_view name);
void CollectXmlElements(xmlNode* node, std::string_view name, std::vector<xmlNode*>& list);
[[nodiscard]] std::string GetXmlAttributeValue(xmlNode* node, std::string_view name);

// A file that cannot be read as XML; what() is the parser's message.
class TRegistrationFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The answer of a matcher: -1 the birth number is on more than one row,
// 0 on none (or the import cannot run), 1 found with the same values, 2
// found and changed.
using TRegistrationMatcher =
    std::function<int(const std::string& birth_number, const std::string& oic, const std::string& id_ppv)>;

// Reads one answer file and hands each complete item to the matcher, with a
// protocol line per item. False when the file is missing, there is no
// matcher, no "Details" or no "Item"; throws TRegistrationFileError when the
// file is not well-formed (no item has been matched then).
bool ImportRegistrationAnswerFile(const std::string& file_name, std::vector<core::TDisplayLine>& protocol,
                                  const TRegistrationMatcher& matcher);

// The grid's view of a row: the birth number and the editable OIČ and ID
// PPV cells.
struct TRegistrationRow {
  std::string birth_number;
  std::string oic;
  std::string id_ppv;
  bool changed = false;
};
// Matches an answer against the rows, birth numbers trimmed and without
// leading zeros on both sides; an only match takes the values that differ.
[[nodiscard]] int MatchRegistrationRows(std::vector<TRegistrationRow>& rows, const std::string& birth_number,
                                        const std::string& oic, const std::string& id_ppv);

struct TRegistrationImport {
  int files = 0;          // answer files found
  bool read = false;      // the files were read (false: none, or the folder failed)
  std::string failure;    // the message that stopped the run, if any
};
// Imports every "*.xml" of the folder into the rows, from the last file of
// the listing to the first, with the protocol's heading lines; a file that
// is not well-formed ends the run with its message and the rows keep what
// the files before it set. Messages of the run go to the dialog host.
TRegistrationImport ReadRegistrationAnswers(const std::string& folder, std::vector<TRegistrationRow>& rows,
                                            std::vector<core::TDisplayLine>& protocol);

}  // namespace pel::codelists
