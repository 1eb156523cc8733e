#include "printtemplates/QjfMemberSet.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/raw_deflate.h"

namespace pel::printtemplates {

namespace {

constexpr int kQjfMemberLevel = 1;

}  // namespace

namespace {

// Room for a member's entries looked ahead at once.
constexpr std::size_t kEntriesAhead = 4;

}  // namespace

void TQjfMemberSet::SetHeaderEntry(const std::string& name, const std::string& value) {
  SetHeaderEntry(name, value, header_lines_.Ahead(name));
}

void TQjfMemberSet::SetHeaderEntries(std::span<const TMemberHeaderEntry> entries) {
  while (!entries.empty()) {
    const std::size_t n = std::min(entries.size(), kEntriesAhead);
    std::uint32_t hashes[kEntriesAhead];
    for (std::size_t i = 0; i < n; ++i) hashes[i] = header_lines_.Ahead(entries[i].name);
    for (std::size_t i = 0; i < n; ++i) SetHeaderEntry(entries[i].name, entries[i].value, hashes[i]);
    entries = entries.subspan(n);
  }
}

void TQjfMemberSet::ExpectMembers(std::size_t members, std::size_t entries_each) {
  THeaderList& header = set_.Header();
  const std::size_t entries = header.Lines.size() + members * entries_each;
  // The lines also have room for the set's own at saving: a member's size
  // and offset, its count and whether it is packed. The index is grown for
  // those when they come: made anew then, it is in the cache for them,
  // where made their size now it would have gone cold by then.
  header.Lines.reserve(entries + members * 2 + 2);
  header_lines_.Reserve(entries);
}

void TQjfMemberSet::SetHeaderEntry(const std::string& name, const std::string& value, std::uint32_t hash) {
  THeaderList& header = set_.Header();
  // The header may have been changed through FileSet(): an entry that no
  // longer names its line, or fewer lines than indexed, index it anew.
  // One look for the name: a job's entries are new names nearly always.
  const std::size_t at = header_lines_.Enter(header, name, hash);
  std::string line;
  line.reserve(name.size() + 1 + value.size());
  line.append(name).append(1, '=').append(value);
  if (at != THeaderNameIndex::npos) {
    header.Lines[at] = std::move(line);
    return;
  }
  header.Lines.push_back(std::move(line));
}

core::TRawDeflateSeries& TQjfMemberSet::Series() {
  // A page metafile repeats itself so much that the fastest level packs it
  // nearly as well as the default one in a third of the time; any level
  // reads back alike. The members are coded one after the other into the
  // set's file (and its spool), which holds what they keep of each other
  // as copies.
  static_assert(kQjfMemberLevel == 1, "the series packs at the fastest level");
  if (!series_) series_ = std::make_unique<core::TRawDeflateSeries>(core::TRawDeflateSeries::TUse::Joined);
  return *series_;
}

std::string TQjfMemberSet::PackStream(const std::string& bytes) {
  std::string packed;
  Series().PackInto(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), packed);
  return packed;
}

std::string TQjfMemberSet::PackSharedStream(std::shared_ptr<const std::string> page,
                                            const core::TKnownSameAsBefore& known) {
  std::string packed;
  Series().PackInto(std::move(page), packed, known);
  return packed;
}

std::size_t TQjfMemberSet::AddPackedMember(const std::string& page) {
  const std::string_view packed = Series().Pack(reinterpret_cast<const std::uint8_t*>(page.data()), page.size());
  (void)set_.AddStreamCopy(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size());
  return packed.size();
}

void TQjfMemberSet::AddMember(std::string bytes) {
  // The set holds the packed text itself: a copy of every member into a
  // stream of its own cost as much as the members' bytes.
  (void)set_.AddStream(std::move(bytes));
}

void TQjfMemberSet::SetCompressed(bool compressed) { set_.Packed = compressed; }

std::unique_ptr<IReportMemberSet> NewQjfMemberSet() { return std::make_unique<TQjfMemberSet>(); }

}  // namespace pel::printtemplates
