/*
 * Each function names its two encodings and leaves the conversion to the core code page functions.
 * Kamenický text bound for Windows-1250 goes there in a single call, with no UTF-8 string held in
 * this layer.
 */
#include "records/dfd/cp_text.h"

#include "core/codepages/code_pages.h"

namespace pel::records {

using core::CodeTable;

std::string Cp1250ToUtf8(std::string_view bytes) { return core::ToUtf8(CodeTable::Windows1250, bytes); }
std::string Utf8ToCp1250(std::string_view text) { return core::FromUtf8(CodeTable::Windows1250, text); }
std::string KamenickyToUtf8(std::string_view bytes) { return core::ToUtf8(CodeTable::Kamenicky, bytes); }
std::string Utf8ToKamenicky(std::string_view text) { return core::FromUtf8(CodeTable::Kamenicky, text); }
std::string KamenickyToCp1250(std::string_view bytes) {
  return core::ConvertCodePage(bytes, CodeTable::Kamenicky, CodeTable::Windows1250);
}

}  // namespace pel::records
