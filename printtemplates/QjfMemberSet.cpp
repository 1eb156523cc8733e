#include "printtemplates/QjfMemberSet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/raw_deflate.h"
#include "platform/files/filled_replace.h"

namespace pel::printtemplates {

namespace {

constexpr int kQjfMemberLevel = 1;

// A header name as the header compares it: ASCII letters without case.
std::string QjfHeaderKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

std::string_view QjfLineName(const std::string& line) {
  const auto eq = line.find('=');
  return eq == std::string::npos ? std::string_view() : std::string_view(line).substr(0, eq);
}

}  // namespace

void TQjfMemberSet::SetHeaderEntry(const std::string& name, const std::string& value) {
  std::vector<std::string>& lines = set_.Header().Lines;
  const std::string key = QjfHeaderKey(name);
  auto found = header_lines_.find(key);
  // The header may have been changed through FileSet(): an entry that no
  // longer names its line, or fewer lines than indexed, index it anew.
  if (lines.size() < indexed_lines_ ||
      (found != header_lines_.end() &&
       (found->second >= lines.size() || QjfHeaderKey(QjfLineName(lines[found->second])) != key))) {
    header_lines_.clear();
    indexed_lines_ = 0;
  }
  // The first line of a name counts, as in the header's own search.
  for (; indexed_lines_ < lines.size(); ++indexed_lines_) {
    const std::string_view line_name = QjfLineName(lines[indexed_lines_]);
    if (lines[indexed_lines_].find('=') != std::string::npos)
      header_lines_.emplace(QjfHeaderKey(line_name), indexed_lines_);
  }
  found = header_lines_.find(key);
  std::string line = name + "=" + value;
  if (found != header_lines_.end()) {
    lines[found->second] = std::move(line);
    return;
  }
  header_lines_.emplace(key, lines.size());
  lines.push_back(std::move(line));
  indexed_lines_ = lines.size();
}

std::string TQjfMemberSet::PackStream(const std::string& bytes) {
  // A page metafile repeats itself so much that the fastest level packs it
  // nearly as well as the default one in a third of the time; any level
  // reads back alike.
  std::string packed;
  core::DeflateRawInto(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), kQjfMemberLevel, packed);
  return packed;
}

void TQjfMemberSet::AddMember(std::string bytes) {
  (void)set_.AddStream(std::make_unique<TByteStream>(bytes.begin(), bytes.end()));
}

void TQjfMemberSet::SetCompressed(bool compressed) { set_.Packed = compressed; }

namespace {

bool write_all(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool read_all_at(int fd, std::uint8_t* data, std::size_t size, std::uint64_t at) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    at += static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace

TQjfFileMemberSet::TQjfFileMemberSet(std::string file_name) : file_name_(std::move(file_name)) {
  const std::filesystem::path target(file_name_);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // In the target's folder, where the file will be and whose disk takes
  // it; unnamed at once, so the system reclaims it however the run ends.
  std::string name = (folder / ".qjf-spool-XXXXXX").string();
  spool_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (spool_ < 0) {
    spool_error_ = "v " + folder.string() + " nelze vytvořit pracovní soubor";
    return;
  }
  ::unlink(name.c_str());
}

TQjfFileMemberSet::~TQjfFileMemberSet() {
  if (spool_ >= 0) ::close(spool_);
}

void TQjfFileMemberSet::AddMember(std::string bytes) {
  // The members keep their numbers whatever happens to one, so that the
  // header's entries stay paired with them; a failed spool fails Finish.
  if (spool_ >= 0 && spool_error_.empty() &&
      !write_all(spool_, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
    spool_error_ = "pracovní soubor nelze zapsat";
  sizes_.push_back(bytes.size());
  spooled_ += bytes.size();
}

bool TQjfFileMemberSet::Finish(std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = "Soubor " + file_name_ + " nelze uložit: " + why;
    return false;
  };
  if (finished_) return fail("sada dat už byla uložena");
  finished_ = true;
  if (!spool_error_.empty()) return fail(spool_error_);
  std::string why;
  const bool written = platform::write_file_atomically_from(
      file_name_,
      [this](int fd) {
        // What throws here must not leave the temporary file behind.
        try {
          return WriteSet(fd);
        } catch (const std::exception&) {
          return false;
        }
      },
      &why);
  if (!written) return fail(why);
  return true;
}

bool TQjfFileMemberSet::WriteSet(int fd) {
  // A set without members is an empty file.
  if (sizes_.empty()) return true;
  std::vector<std::uint64_t> starts(sizes_.size());
  std::uint64_t at = 0;
  for (std::size_t i = 0; i < sizes_.size(); ++i) {
    starts[i] = at;
    at += sizes_[i];
  }
  // The stream's small pieces (a stored block's head, zlib's output) are
  // gathered into writes of a good size; what is larger goes as it is.
  constexpr std::size_t kWriteBytes = std::size_t{1} << 18;
  std::vector<std::uint8_t> pending;
  pending.reserve(kWriteBytes);
  const auto drain = [&] {
    const bool ok = write_all(fd, pending.data(), pending.size());
    pending.clear();
    return ok;
  };
  core::TRawDeflateStream deflate(kQjfFileLevel, [&](const std::uint8_t* data, std::size_t size) {
    if (pending.size() + size <= kWriteBytes) {
      pending.insert(pending.end(), data, data + size);
      return true;
    }
    return drain() && (size <= kWriteBytes ? (pending.insert(pending.end(), data, data + size), true)
                                           : write_all(fd, data, size));
  });
  const auto put = [&](const std::uint8_t* data, std::size_t size) { return deflate.Write(data, size); };
  // Packed members go into the stream stored, as they are: deflating them
  // again took as long as packing them had, for the third or so that pages
  // share with the pages before them (the file is the larger by that). The
  // header, plain text, is deflated.
  const bool packed = FileSet().Packed;
  std::vector<std::uint8_t> member;
  const bool whole = FileSet().WriteOuterMembers(
      sizes_,
      [&](int i) {
        const auto n = static_cast<std::size_t>(i);
        member.resize(static_cast<std::size_t>(sizes_[n]));
        if (!read_all_at(spool_, member.data(), member.size(), starts[n])) return false;
        return packed ? deflate.WriteStored(member.data(), member.size()) : put(member.data(), member.size());
      },
      put);
  return whole && deflate.Finish() && drain();
}

std::unique_ptr<IReportMemberSet> NewQjfMemberSet() { return std::make_unique<TQjfMemberSet>(); }

}  // namespace pel::printtemplates
