#pragma once
// Stored bytes read the way the receiving program reads them: through the C
// library's iconv, not through the suite's own code tables.

#include <iconv.h>

#include <stdexcept>
#include <string>

namespace pel::accounting::outputs::testing {

inline std::string Iconv(const std::string& bytes, const char* from, const char* to = "UTF-8") {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no iconv for ") + from);
  std::string in = bytes;
  std::string out(bytes.size() * 4 + 16, '\0');
  char* ip = in.data();
  char* op = out.data();
  std::size_t il = in.size();
  std::size_t ol = out.size();
  const std::size_t rc = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) throw std::runtime_error(std::string("not valid ") + from);
  out.resize(out.size() - ol);
  return out;
}

}  // namespace pel::accounting::outputs::testing
