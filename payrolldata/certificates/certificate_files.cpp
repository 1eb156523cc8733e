#include "payrolldata/certificates/certificate_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"

namespace pel::payrolldata {

namespace {
constexpr int kCp1250 = 4;
}

std::string ChooseCertificateFile(const std::string& generated, const std::string& edited, bool& loaded_generated) {
  std::error_code ec;
  loaded_generated = !std::filesystem::exists(edited, ec);
  return loaded_generated ? generated : edited;
}

void MarkCertificateEdited(core::TExtObjectListStream& list, bool loaded_generated, const std::string& generated,
                           const std::string& edited) {
  std::error_code ec;
  if (loaded_generated && list.IsDataEdited() && !std::filesystem::exists(edited, ec))
    (void)list.MarkDataEdited(generated, edited);
}

void TrimShortStringRight(std::uint8_t* field, std::size_t capacity) {
  std::size_t n = std::min<std::size_t>(field[0], capacity);
  while (n > 0 && field[n] == ' ') --n;
  field[0] = static_cast<std::uint8_t>(n);
  std::memset(field + 1 + n, 0, capacity - n);
}

void TrimShortStringBoth(std::uint8_t* field, std::size_t capacity) {
  TrimShortStringRight(field, capacity);
  std::size_t n = field[0], lead = 0;
  while (lead < n && field[1 + lead] == ' ') ++lead;
  if (lead == 0) return;
  std::memmove(field + 1, field + 1 + lead, n - lead);
  field[0] = static_cast<std::uint8_t>(n - lead);
  std::memset(field + 1 + (n - lead), 0, capacity - (n - lead));
}

std::string CertificateText(const std::uint8_t* field, std::size_t capacity) {
  const std::size_t n = std::min<std::size_t>(field[0], capacity);
  return core::ToUtf8(kCp1250, std::string(reinterpret_cast<const char*>(field + 1), n));
}

void PutCertificateText(std::uint8_t* field, std::size_t capacity, const std::string& text) {
  const std::string bytes = core::FromUtf8(kCp1250, core::utf8_substr(text, 0, capacity)).substr(0, capacity);
  std::memset(field, 0, capacity + 1);
  field[0] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(field + 1, bytes.data(), bytes.size());
}

std::string ComposedItemText(const std::string& text) { return core::utf8_substr(text, 0, 50); }

}  // namespace pel::payrolldata
