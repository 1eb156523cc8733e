#pragma once
// One read or write on a file stream that tells the user about a failure
// instead of raising it: the file layer's own exception with the place as
// detail, any other with its class and message. The TXT/DBF writer and the
// exports check the result and go on with their own failure handling.

#include <cstdint>
#include <string>

namespace pel::base {
class TCommonFileStream;
}

namespace pel::payrolldata {

[[nodiscard]] bool SafeReadExact(base::TCommonFileStream& stream, void* buffer, std::int32_t count,
                                 const std::string& place);
[[nodiscard]] bool SafeWriteExact(base::TCommonFileStream& stream, const void* buffer, std::int32_t count,
                                  const std::string& place);
// The text (bytes as stored) and CR LF.
[[nodiscard]] bool SafeWriteLine(base::TCommonFileStream& stream, const std::string& text, const std::string& place);

}  // namespace pel::payrolldata
