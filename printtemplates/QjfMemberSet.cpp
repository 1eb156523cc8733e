#include "printtemplates/QjfMemberSet.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/raw_deflate.h"
#include "platform/files/fd_io.h"
#include "platform/files/filled_replace.h"

namespace pel::printtemplates {

namespace {

constexpr int kQjfMemberLevel = 1;

}  // namespace

void TQjfMemberSet::SetHeaderEntry(const std::string& name, const std::string& value) {
  THeaderList& header = set_.Header();
  // The header may have been changed through FileSet(): an entry that no
  // longer names its line, or fewer lines than indexed, index it anew.
  if (header_lines_.Stale(header, name)) header_lines_.Clear();
  header_lines_.Extend(header);
  // One look for the name: a job's entries are new names nearly always.
  std::string line = name + "=" + value;
  const std::size_t at = header_lines_.FindOrAdd(header, name, header.Lines.size());
  if (at != THeaderNameIndex::npos) {
    header.Lines[at] = std::move(line);
    return;
  }
  header.Lines.push_back(std::move(line));
}

std::string TQjfMemberSet::PackStream(const std::string& bytes) {
  // A page metafile repeats itself so much that the fastest level packs it
  // nearly as well as the default one in a third of the time; any level
  // reads back alike.
  static_assert(kQjfMemberLevel == 1, "the series packs at the fastest level");
  if (!series_) series_ = std::make_unique<core::TRawDeflateSeries>();
  std::string packed;
  series_->PackInto(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), packed);
  return packed;
}

void TQjfMemberSet::AddMember(std::string bytes) {
  // The set holds the packed text itself: a copy of every member into a
  // stream of its own cost as much as the members' bytes.
  (void)set_.AddStream(std::move(bytes));
}

void TQjfMemberSet::SetCompressed(bool compressed) { set_.Packed = compressed; }

TQjfFileMemberSet::TQjfFileMemberSet(std::string file_name) : file_name_(std::move(file_name)) {
  const std::filesystem::path target(file_name_);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // In the target's folder, where the file will be and whose disk takes it.
  spool_ = TQjfSpool::Create(folder.string(), &spool_error_);
}

TQjfFileMemberSet::~TQjfFileMemberSet() = default;

namespace {
constexpr std::size_t kSpoolRun = std::size_t{256} << 10;
}  // namespace

void TQjfFileMemberSet::AddMember(std::string bytes) {
  // The members keep their numbers whatever happens to one, so that the
  // header's entries stay paired with them; a failed spool fails Finish.
  const std::size_t size = bytes.size();
  if (spool_ && spool_error_.empty()) {
    if (!run_.empty() && run_bytes_ + size > kSpoolRun) SpoolRun();
    if (run_.empty() && size >= kSpoolRun) {
      if (!spool_->Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), size))
        spool_error_ = "pracovní soubor nelze zapsat";
    } else {
      run_.push_back(std::move(bytes));
      run_bytes_ += size;
    }
  }
  sizes_.push_back(size);
  spooled_ += size;
}

void TQjfFileMemberSet::SpoolRun() {
  if (run_.empty()) return;
  if (spool_error_.empty() && !spool_->AppendRun(run_)) spool_error_ = "pracovní soubor nelze zapsat";
  run_.clear();
  run_bytes_ = 0;
}

bool TQjfFileMemberSet::Finish(std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = "Soubor " + file_name_ + " nelze uložit: " + why;
    return false;
  };
  if (finished_) return fail("sada dat už byla uložena");
  finished_ = true;
  if (spool_) SpoolRun();
  if (!spool_error_.empty()) return fail(spool_error_);
  // The file takes the members from the last to the first, which lie one
  // before the other in the spool: they are read a window of them at a
  // time, not each on its own, and handed on where they lie in it.
  std::vector<std::uint8_t> window;
  std::uint64_t window_at = 0;
  TByteStream large;
  const auto read = [&](int i, std::span<const std::uint8_t>& bytes) {
    const std::uint64_t at = spool_->At(i), size = spool_->Size(i);
    if (size > kSpoolRun) {
      if (!spool_->Read(i, large)) return false;
      bytes = large;
      return true;
    }
    if (at < window_at || at + size > window_at + window.size()) {
      const std::uint64_t end = at + size;
      const std::uint64_t start = end > kSpoolRun ? end - kSpoolRun : 0;
      window.resize(static_cast<std::size_t>(end - start));
      if (!spool_->ReadAt(start, window.data(), window.size())) {
        window.clear();
        return false;
      }
      window_at = start;
    }
    bytes = std::span<const std::uint8_t>(window).subspan(static_cast<std::size_t>(at - window_at),
                                                          static_cast<std::size_t>(size));
    return true;
  };
  std::string why;
  const bool written = platform::write_file_atomically_from(
      file_name_,
      [&](int fd) {
        // The file's blocks are set aside at once, as many as the members
        // and what frames them can take (a stored block's head for each
        // 64 KB and each member, the header), and those left over are let
        // go once it is written: reserved page by page, they cost a third
        // of the writing.
        const std::uint64_t room = spooled_ + 5 * (spooled_ / 65535 + sizes_.size()) + (std::uint64_t{1} << 16);
        platform::reserve_blocks_for_write(fd, 0, static_cast<std::size_t>(room));
        // What throws here must not leave the temporary file behind.
        try {
          if (!FileSet().WriteOuterFile(fd, sizes_, read, &HeaderLines())) return false;
        } catch (const std::exception&) {
          return false;
        }
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        return end >= 0 && ::ftruncate(fd, end) == 0;
      },
      &why);
  if (!written) return fail(why);
  return true;
}

std::unique_ptr<IReportMemberSet> NewQjfMemberSet() { return std::make_unique<TQjfMemberSet>(); }

}  // namespace pel::printtemplates
