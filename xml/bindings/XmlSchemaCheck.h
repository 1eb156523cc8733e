#pragma once
// Checks a written document against an XML schema with libxml2's schema
// validation (the schema's imports are read from beside it, never from the
// network).

#include <string>
#include <string_view>

namespace pel::xml {

// The messages of the validation, one a line; empty when the bytes are valid.
// A schema that cannot be read or parsed gives a message saying so.
[[nodiscard]] std::string SchemaErrors(const std::string& xsd_path, std::string_view document_bytes);

}  // namespace pel::xml
