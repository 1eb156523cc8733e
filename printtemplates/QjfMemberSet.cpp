#include "printtemplates/QjfMemberSet.h"

#include <cstdint>

#include "core/archive/raw_deflate.h"

namespace pel::printtemplates {

void TQjfMemberSet::SetHeaderEntry(const std::string& name, const std::string& value) {
  set_.SetHeaderValue(name, value);
}

std::string TQjfMemberSet::PackStream(const std::string& bytes) {
  const auto packed = core::DeflateRaw(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return {packed.begin(), packed.end()};
}

void TQjfMemberSet::AddMember(std::string bytes) {
  (void)set_.AddStream(std::make_unique<TByteStream>(bytes.begin(), bytes.end()));
}

void TQjfMemberSet::SetCompressed(bool compressed) { set_.Packed = compressed; }

std::unique_ptr<IReportMemberSet> NewQjfMemberSet() { return std::make_unique<TQjfMemberSet>(); }

}  // namespace pel::printtemplates
