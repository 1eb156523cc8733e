#pragma once
// Checks a written document against an XML schema with libxml2's schema
// validation (the schema's imports are read from beside it, never from the
// network).  A schema is read and parsed once a run and kept: a filing of
// thousands of forms checks each form against it.
//
// The filings check what they are about to keep against the published
// schemas the installation ships (GLOBAL/XSD of the program year, laid out
// as the authorities publish them: "cssz/REGZEC25.xsd", "mfcr/dpzmb1.xsd" ...).

#include <string>
#include <string_view>
#include <vector>

namespace pel::xml {

// One thing the schema refuses: where, in which element, the item the
// schema's own documentation gives that element ("10453" for "(ID 10453)"),
// and libxml2's message.
struct TSchemaFinding {
  int line = 0;
  std::string element;  // local name; empty when the document is not XML
  std::string item;     // empty when the schema names none
  std::string message;
};

// The messages of the validation, one a line; empty when the bytes are valid.
// A schema that cannot be read or parsed gives a message saying so.
[[nodiscard]] std::string SchemaErrors(const std::string& xsd_path, std::string_view document_bytes);

// The same as findings; none when the bytes are valid.
[[nodiscard]] std::vector<TSchemaFinding> SchemaFindings(const std::string& xsd_path, std::string_view document_bytes);
// The file behind an open descriptor, read from its start as it streams
// through the validation (a filing too large to hold as a tree).
[[nodiscard]] std::vector<TSchemaFinding> SchemaFindingsOfFile(const std::string& xsd_path, int fd);

// The folder of the installation's published schemas, with a closing "/":
// the one set, else the installation's (GLOBAL/XSD of the program year);
// empty when neither is known (no start parameters).
[[nodiscard]] std::string PublishedSchemaFolder();
// Sets the folder (a test's build tree); empty gives the installation's back.
void SetPublishedSchemaFolder(std::string folder);
// Where the installation's folder comes from: installed once, at start, by
// the layer that knows the run's start parameters.
using SchemaFolderSource = std::string (*)();
bool SetPublishedSchemaFolderSource(SchemaFolderSource source);
// The path of a published schema, relative to the folder ("cssz/ONZ2022_20230616.xsd").
[[nodiscard]] std::string PublishedSchemaPath(std::string_view relative);
// A published schema's findings on a document about to be kept. Without a
// folder the document is refused with a finding saying so.
[[nodiscard]] std::vector<TSchemaFinding> PublishedSchemaFindings(std::string_view relative,
                                                                  std::string_view document_bytes);

// One protocol line of a finding, namespaces left out:
// "řádek 12, prvek vyzivovaneDeti (údaj 10453): <message>".
[[nodiscard]] std::string FindingLine(const TSchemaFinding& finding);

}  // namespace pel::xml
