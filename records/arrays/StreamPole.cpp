/*
 * Runs the load and save sequence in the base class and leaves label and element conversion to
 * virtual methods. A load clears the old content, ensures the file, reopens it, checks the label
 * and only then reads; a save checks or writes the label, writes the elements and cuts the file at
 * the position reached. Bytes pass through one buffer whose intended length is kept apart from it,
 * so the length has to be set before the buffer is filled. Exceptions raised while the file is
 * open become a message and a failure result.
 */
#include "records/arrays/StreamPole.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "base/files/S_Soubor.h"
#include "platform/bytes/field.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::records {
namespace fs = std::filesystem;

namespace {

void inform_error(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Chyba", text, 'E', platform::MessageStyle::InformForm});
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(platform::resolve_path_case(path), ec);
}

// Closes the stream on every way out of a call.
class StreamCloser {
 public:
  explicit StreamCloser(Type_StreamPole_obj& owner) : owner_(owner) {}
  // Runs during unwinding, before the catch block is entered, so the error messages of Load and
  // Save appear with the file already closed.
  ~StreamCloser() { owner_.CloseStream(); }
  StreamCloser(const StreamCloser&) = delete;
  StreamCloser& operator=(const StreamCloser&) = delete;

 private:
  Type_StreamPole_obj& owner_;
};

}  // namespace

// ---- Type_StreamPole_obj ----------------------------------------------------------

Type_StreamPole_obj::Type_StreamPole_obj(std::int32_t owner_id, std::uint16_t element_size,
                                         std::string path)
    : owner_id_(owner_id), path_(std::move(path)), element_size_(element_size) {
  // Count divides by this size, so zero is refused before any method can run.
  if (element_size_ == 0) throw std::invalid_argument("array file with elements of 0 bytes");
}

Type_StreamPole_obj::~Type_StreamPole_obj() = default;

base::TCommonFileStream& Type_StreamPole_obj::Stream() {
  if (!stream_) throw std::logic_error("array file " + path_ + " is not open");
  return *stream_;
}

void Type_StreamPole_obj::CloseStream() { stream_.reset(); }

std::int32_t Type_StreamPole_obj::Count() const { return data_length_ / element_size_; }

// Sets only the intended length, not the buffer; with 6-byte elements a count of 3 gives 18 bytes,
// and a negative count gives 0.
void Type_StreamPole_obj::SetCount(std::int32_t n) {
  data_length_ = std::max<std::int32_t>(n, 0) * element_size_;
}

void Type_StreamPole_obj::TakeData(std::span<std::uint8_t> target) {
  const std::size_t whole = static_cast<std::size_t>(Count()) * element_size_;
  // The smallest of the three sizes bounds the copy, so neither a short buffer nor a short target
  // is overrun.
  const std::size_t n = std::min({whole, data_.size(), target.size()});
  if (n > 0) std::memcpy(target.data(), data_.data(), n);
  data_.clear();
  data_.shrink_to_fit();
}

void Type_StreamPole_obj::PutData(std::span<const std::uint8_t> source) {
  // Sized by the length set earlier, not by the source: a shorter source leaves zeros at the end,
  // a longer one is cut.
  data_.assign(static_cast<std::size_t>(data_length_), 0);
  const std::size_t n = std::min(data_.size(), source.size());
  if (n > 0) std::memcpy(data_.data(), source.data(), n);
}

void Type_StreamPole_obj::ClearElements() {
  data_length_ = 0;
  data_.clear();
}

// Without an override both label methods refuse, which makes Load return LabelMismatch and Save
// return false.
bool Type_StreamPole_obj::WriteLabel() { return false; }
bool Type_StreamPole_obj::CheckLabel() { return false; }

bool Type_StreamPole_obj::ReadElements() {
  const std::int64_t size = Stream().GetSize();
  // The label takes one element's size. With 4-byte elements a 14-byte file has a payload of 10,
  // which gives 2 elements and a length of 8.
  const std::int64_t payload = size - element_size_;
  if (payload < element_size_) {
    data_length_ = 0;
    data_.clear();
    return true;
  }
  // A trailing partial element (a write cut short) is left out.
  data_length_ = static_cast<std::int32_t>(payload / element_size_) * element_size_;
  data_.assign(static_cast<std::size_t>(data_length_), 0);
  Stream().SeekChecked(element_size_);
  Stream().ReadExact(data_.data(), data_length_);
  return true;
}

bool Type_StreamPole_obj::WriteElements() {
  if (Count() > 0) {
    // A buffer shorter than the length is replaced by zeros of full length, so the write below
    // cannot read past its end.
    if (data_.size() < static_cast<std::size_t>(data_length_)) PutData({});
    Stream().SeekChecked(element_size_);
    Stream().WriteExact(data_.data(), data_length_);
    data_.clear();
  }
  return true;
}

bool Type_StreamPole_obj::EnsureFile() {
  {
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty() && !fs::is_directory(platform::resolve_path_case(folder.string()), ec))
      (void)platform::create_data_folders(folder.string());
  }
  // The result is ignored because the check that follows decides, which also covers a file that
  // appeared in the meantime.
  if (!file_exists(path_)) (void)core::TryCreateFile(path_, 0, "");
  if (!file_exists(path_)) {
    inform_error("Nelze založit soubor: " + path_);
    return false;
  }
  try {
    StreamCloser closer(*this);
    stream_ = base::TCommonFileStream::CreateSharedReadWrite(path_, false);
    // Only an empty file is labelled; one with content keeps its first bytes for CheckLabel to
    // judge.
    if (stream_->GetSize() == 0) WriteLabel();
    return true;
  } catch (const std::exception&) {
    inform_error("Nelze otevřít soubor nebo uložit jmenovku souboru: \r" + path_);
    return false;
  }
}

TStreamPoleLoadResult Type_StreamPole_obj::Load() {
  // Whatever an earlier Load took must not pass for this file's content.
  ClearElements();
  if (!EnsureFile()) return TStreamPoleLoadResult::NotEnsured;
  try {
    StreamCloser closer(*this);
    stream_ = base::TCommonFileStream::CreateShared(path_);
    // Checked before any element is read, so a mismatch leaves the array as empty as the clearing
    // above made it.
    if (!CheckLabel()) return TStreamPoleLoadResult::LabelMismatch;
    ReadElements();
    return TStreamPoleLoadResult::Loaded;
  } catch (const std::exception&) {
    ClearElements();
    inform_error("Nelze otevřít soubor nebo z něj číst: \r" + path_);
    return TStreamPoleLoadResult::ReadFailed;
  }
}

bool Type_StreamPole_obj::Save() {
  if (!file_exists(path_) && !EnsureFile()) return false;
  try {
    StreamCloser closer(*this);
    stream_ = base::TCommonFileStream::CreateSharedReadWrite(path_, false);
    // Writing behind another owner's label would hand our elements to that
    // owner and destroy its own; such a file is left as it is. An empty file
    // gets our label first.
    if (stream_->GetSize() == 0) {
      if (!WriteLabel()) return false;
    } else if (!CheckLabel()) {
      return false;
    }
    if (!WriteElements()) return false;
    // The position is wherever WriteElements stopped. Three 4-byte elements over five end at byte
    // 16, and the old bytes 16 to 23 go.
    stream_->TruncateAtPosition();
    return true;
  } catch (const std::exception&) {
    inform_error("Nelze otevřít soubor nebo do něj zapsat: \r" + path_);
    return false;
  }
}

// ---- Type_StreamPoleLong_obj -----------------------------------------------------------

namespace {
constexpr std::uint16_t kLongSize = 4;
}

Type_StreamPoleLong_obj::Type_StreamPoleLong_obj(std::int32_t owner_id, std::string path)
    : Type_StreamPole_obj(owner_id, kLongSize, std::move(path)) {}

Type_StreamPoleLong_obj::~Type_StreamPoleLong_obj() {
  CloseStream();
  Elements.clear();
}

void Type_StreamPoleLong_obj::ClearElements() {
  Type_StreamPole_obj::ClearElements();
  Elements.clear();
}

namespace {
// The label and the elements are 32-bit numbers of the records' codec.
using LongCodec = platform::LeCodec<std::int32_t>;
}  // namespace

bool Type_StreamPoleLong_obj::WriteLabel() {
  std::uint8_t bytes[kLongSize];
  LongCodec::Write(bytes, kLongSize, OwnerId());
  Stream().WriteAt(bytes, kLongSize, 0);
  return true;
}

bool Type_StreamPoleLong_obj::CheckLabel() {
  std::uint8_t bytes[kLongSize];
  // A file shorter than 4 bytes raises here and ends as a read or write failure in the caller, not
  // as a mismatch.
  Stream().ReadAt(bytes, kLongSize, 0);
  const std::int32_t read = LongCodec::Read(bytes, kLongSize);
  if (read == OwnerId()) return true;
  inform_error("Nesouhlasí vnitřní a vnější ID - v souboru\r(" + core::IntToString(read) + ") - " +
               FilePath() + "\r" + "Informujte prosím naši firmu !");
  return false;
}

bool Type_StreamPoleLong_obj::ReadElements() {
  if (!Type_StreamPole_obj::ReadElements()) return false;
  const std::int32_t n = Count();
  if (n <= 0) {
    Elements.clear();
    return true;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * kLongSize);
  TakeData(bytes);
  Elements.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) Elements[i] = LongCodec::Read(&bytes[i * kLongSize], kLongSize);
  return true;
}

bool Type_StreamPoleLong_obj::WriteElements() {
  // Must precede PutData, which sizes the buffer from this count.
  SetCount(static_cast<std::int32_t>(Elements.size()));
  if (Elements.empty()) {
    // Positioned behind the label, so that Save cuts off the old elements.
    Stream().SeekChecked(kLongSize);
    return true;
  }
  std::vector<std::uint8_t> bytes(Elements.size() * kLongSize);
  for (std::size_t i = 0; i < Elements.size(); ++i) LongCodec::Write(&bytes[i * kLongSize], kLongSize, Elements[i]);
  PutData(bytes);
  return Type_StreamPole_obj::WriteElements();
}

}  // namespace pel::records
