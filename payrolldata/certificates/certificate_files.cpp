#include "payrolldata/certificates/certificate_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {
constexpr int kCp1250 = 4;
}

std::string PeriodFilePath(const std::string& folder, const char* name) {
  std::string dir = folder;
  if (dir.empty())
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) dir = sp->GetPeriodDataDir(0);
  return platform::resolve_path_case(dir + name);
}

bool ReadCertificateRecord(base::TFixedFileStream& stream, std::span<std::uint8_t> raw, std::int32_t n) {
  try {
    return stream.ReadRawRecord(raw, n);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

bool WriteCertificateRecord(base::TFixedFileStream& stream, std::span<const std::uint8_t> raw, std::int32_t n) {
  try {
    return stream.WriteRawRecord(raw, n);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

bool ReadCertificateParameters(base::TFixedFileStream& stream, std::span<std::uint8_t> params) {
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(stream.GetRecordLength()));
  std::fill(params.begin(), params.end(), std::uint8_t{0});
  if (!stream.ReadRawRecord(raw, 0)) return false;
  std::memcpy(params.data(), raw.data(), params.size());
  return true;
}

bool WriteCertificateParameters(base::TFixedFileStream& stream, std::span<const std::uint8_t> params) {
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(stream.GetRecordLength()));
  if (stream.GetRecordCount() > 0 && !stream.ReadRawRecord(raw, 0)) return false;
  std::memcpy(raw.data(), params.data(), params.size());
  return stream.WriteRawRecord(raw, 0);
}

bool EnsureCertificateWritable(core::TExtObjectListStream& list, const base::TFixedFileStream* stream) {
  try {
    if (!stream || !stream->IsWritable()) list.OpenForWrite();
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  return true;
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
