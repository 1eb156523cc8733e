#pragma once
// The common file stream under every data file of the suite: open modes with
// their checks and messages, the memory copy of the whole file, exact reads
// and writes, text lines, the header area, the file's names for messages, and
// the record locks in the companion ".LCK" file.
//
// Texts written and read here are bytes as they lie on disk; converting them
// from and to UTF-8 is the business of the record and file readers above.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/files/TCommonException.h"
#include "platform/files/shared_file.h"
#include "platform/memory/uninitialized_bytes.h"

namespace pel::base {

class TCommonFileStream;

// Failures to open, seek, read and write.
class TVeryCommonFileStreamException : public TCommonException {
 public:
  using TCommonException::TCommonException;
};

// A read or write that moved another number of bytes than asked. The stream
// is not owned and must not be used after the stream is gone.
class TCommonFileStreamException : public TVeryCommonFileStreamException {
 public:
  TCommonFileStreamException(std::int32_t code, const std::string& message,
                             const TCommonFileStream* stream);
  [[nodiscard]] const TCommonFileStream* Stream() const noexcept { return stream_; }

 private:
  const TCommonFileStream* stream_;
};

// Settings of the file layer that start-up fills once.
struct TFileLayerSettings {
  // The installation is multi-user: record locks are taken for real.
  bool network_locking = true;
};
// The settings in force; start-up and tests change them.
TFileLayerSettings& FileLayerSettings();
// The multi-user switch.
[[nodiscard]] bool IsNetworkLockingOn();
void SetNetworkLockingOn(bool on);

// Access kinds 0 to 6; a kind above 6 opens like kind 1 and skips the checks.
inline constexpr std::uint8_t kAccess_R_W = 0;
inline constexpr std::uint8_t kAccess_R_RW = 1;
inline constexpr std::uint8_t kAccess_W_RW = 2;
inline constexpr std::uint8_t kAccess_RW_W = 3;
inline constexpr std::uint8_t kAccess_RW_RW = 4;
inline constexpr std::uint8_t kAccess_Shared = 5;
inline constexpr std::uint8_t kAccess_RW_OK = 6;
// Existing-file actions.
inline constexpr std::uint8_t kEx_Error = 0;
inline constexpr std::uint8_t kEx_Reset = 1;
inline constexpr std::uint8_t kEx_Rewrite = 2;
// Missing-file actions.
inline constexpr std::uint8_t kNEx_Error = 0;
inline constexpr std::uint8_t kNEx_Create = 1;

[[nodiscard]] std::string FileAccessKindText(std::uint8_t kind);
[[nodiscard]] std::string FileExistsActionText(std::uint8_t action);
[[nodiscard]] std::string FileMissingActionText(std::uint8_t action);
[[nodiscard]] std::string FileOpenDetailText(const std::string& path, std::uint8_t kind,
                                             std::uint8_t exists_action,
                                             std::uint8_t missing_action);

// How a stream is opened; the named constructors of the stream classes are
// made of these.
struct TOpenSpec {
  std::uint8_t kind = kAccess_R_RW;
  std::uint8_t exists_action = kEx_Reset;
  std::uint8_t missing_action = kNEx_Error;
  bool memory_copy = true;
  bool writable = false;
  bool with_lock_file = false;
  // False when a named constructor was given a mode other than 0 or 1.
  bool mode_ok = true;

  // mode 0 shared, 1 exclusive.
  [[nodiscard]] static TOpenSpec ForRead(int mode);
  // mode 0 a new file only, 1 create or empty.
  [[nodiscard]] static TOpenSpec ForNew(int mode);
  // mode 0 the file must exist, 1 it is created when missing.
  [[nodiscard]] static TOpenSpec ForUpdate(int mode);
  [[nodiscard]] static TOpenSpec ForShared();
  [[nodiscard]] static TOpenSpec ForSharedReadWrite(const std::string& path, bool with_lock_file);
};

// One lock slot: a byte range of the lock file.
struct TRecLock {
  bool held = false;
  std::int32_t offset = 0;
  std::int32_t length = 0;
};
using TArrayRecLock = std::vector<TRecLock>;

class TCommonFileStream {
 public:
  TCommonFileStream(const std::string& path, const TOpenSpec& spec);
  virtual ~TCommonFileStream();
  TCommonFileStream(const TCommonFileStream&) = delete;
  TCommonFileStream& operator=(const TCommonFileStream&) = delete;

  [[nodiscard]] static std::unique_ptr<TCommonFileStream> CreateForRead(const std::string& path,
                                                                        int mode);
  [[nodiscard]] static std::unique_ptr<TCommonFileStream> CreateNew(const std::string& path,
                                                                    int mode);
  [[nodiscard]] static std::unique_ptr<TCommonFileStream> CreateForUpdate(const std::string& path,
                                                                          int mode);
  [[nodiscard]] static std::unique_ptr<TCommonFileStream> CreateShared(const std::string& path);
  [[nodiscard]] static std::unique_ptr<TCommonFileStream> CreateSharedReadWrite(
      const std::string& path, bool with_lock_file);

  // Names of the file in the nominative, genitive and dative, for messages.
  [[nodiscard]] virtual std::string GetDisplayName() const { return "Soubor"; }
  [[nodiscard]] virtual std::string GetDisplayNameGenitive() const { return "Souboru"; }
  [[nodiscard]] virtual std::string GetDisplayNameDative() const { return "Souboru"; }

  // Stream operations; origin 0 from the start, 1 from the position, 2 from the end.
  [[nodiscard]] virtual std::int32_t Read(void* buffer, std::int32_t count);
  [[nodiscard]] virtual std::int32_t Write(const void* buffer, std::int32_t count);
  virtual std::int64_t Seek(std::int64_t offset, int origin);
  // Size as the stream sees it (the memory copy's while it is active).
  [[nodiscard]] std::int64_t GetSize();

  [[nodiscard]] const std::string& GetFileName() const { return path_; }
  [[nodiscard]] std::uint8_t GetAccessKind() const { return kind_; }
  [[nodiscard]] std::uint8_t GetExistsAction() const { return exists_action_; }
  [[nodiscard]] std::uint8_t GetMissingAction() const { return missing_action_; }
  [[nodiscard]] std::string GetErrorDetail() const;
  [[nodiscard]] bool IsWritable() const { return writable_; }
  [[nodiscard]] std::int32_t GetHeaderSize() const { return header_size_; }
  void SetHeaderSize(std::int32_t size) { header_size_ = size; }
  // The file's size through the operating system (a range error from 2 GiB).
  [[nodiscard]] std::int32_t GetFileSize();
  [[nodiscard]] std::int64_t GetPosition();
  // File date taken right after opening (seconds since the epoch).
  [[nodiscard]] std::int64_t GetFileDate() const { return file_date_; }

  void SetReadThrough(bool on) { read_through_ = on; }
  [[nodiscard]] bool GetReadThrough() const { return read_through_; }
  // True when a read goes to the file rather than to the memory copy: with
  // the read-through flag, and whenever the stream holds a record lock or
  // the semaphore, since what is read under a lock is what another user may
  // have written a moment ago.
  [[nodiscard]] bool ReadsFromFile() const;

  // Another program may have put a new file in the place of this one (a
  // whole-file rewrite renames a new file over the old). Reopens the stream
  // on the file that now lies at its path, with the same access and share,
  // its position kept and its memory copy loaded afresh; true when the
  // stream stands on the current file. Taking a record lock does this by
  // itself, so that what is read and written under the lock is the file's.
  [[nodiscard]] bool RefreshIfReplaced();

  // Consecutive bytes from the position into several buffers in turn, with
  // as few system reads as the platform allows: a block of records read in
  // one go instead of a read per record. The number of bytes read, fewer
  // than asked at the end of the file or on a read error.
  [[nodiscard]] std::int64_t ReadScattered(std::span<const std::span<std::uint8_t>> buffers);
  // The same from `position` on, in system reads that leave the position
  // where it was (with the memory copy, as ReadScattered after a seek
  // there): a read of a run of records here and there through a large file
  // then costs no seek of its own.
  [[nodiscard]] std::int64_t ReadScatteredAt(std::span<const std::span<std::uint8_t>> buffers,
                                             std::int64_t position);

  bool SeekChecked(std::int64_t position);
  void ReadExact(void* buffer, std::int32_t count);
  void WriteExact(const void* buffer, std::int32_t count);
  void ReadAt(void* buffer, std::int32_t count, std::int64_t position);
  // The same bytes in one system read that leaves the position where it
  // was, for a stream read where the file lies (with its memory copy, as
  // ReadAt). For reads here and there through a large file, which as a
  // seek and a read cost two system calls each.
  void ReadPlaced(void* buffer, std::int32_t count, std::int64_t position);
  void WriteAt(const void* buffer, std::int32_t count, std::int64_t position);
  void WriteText(const std::string& bytes);
  void WriteLine(const std::string& bytes);
  void TruncateAtPosition();

  // A stream that empties an existing file (existing-file action 2) keeps
  // the new content in memory and puts it in place of the old file in one
  // step, so that a failure half-way never leaves a half-written file. The
  // destructor does it; a caller that wants to know whether it worked calls
  // this first. False (and the old file kept) when the write failed.
  [[nodiscard]] bool CommitRewrite();
  [[nodiscard]] bool IsRewriteStaged() const { return staged_rewrite_; }
  // The same for a stream open for update that rewrites its whole file:
  // from here on writes and cuts change a copy of the file in memory, which
  // CommitRewrite puts in place in one step. The stream keeps its share mode
  // (others still cannot write) the whole time.
  void BeginStagedRewrite();
  // The same for a file that nobody else reads before its owner flushes it
  // (a run's private working copy, which the run flushes and puts in place
  // itself): CommitRewrite then writes the copy over the open file in place,
  // without a temporary file or a flush of its own. A half-written file here
  // is thrown away with the rest of the run. A working file that is a hard
  // link to the owner's file is never written in place: a new file, also
  // not flushed, takes its name. `spare` names a file the owner keeps aside
  // for that (platform::replace_file_held_from_spare): where it can serve,
  // the new bytes are written into it and it takes the name instead; with
  // `map_linked` its copy is then a private mapping of the file, of which
  // only the pages written are copied (for a program that would read it
  // into fresh memory). An empty working file that is the owner's alone (a
  // run's new output file) gets no memory copy: its writes go straight into
  // it in blocks (see BeginSequentialWrites), which FlushSequentialWrites
  // reports on.
  void BeginPrivateRewrite(std::string spare = {}, bool map_linked = false);
  // For a stream opened without a memory copy that turns out to read its
  // file through: takes the copy now (a no-op when it has one).
  void LoadReadCopy();
  // Room in the memory copy for a file that its writer expects to grow to
  // `bytes`: the copy then grows in place instead of moving, and copying
  // what it holds, each time it doubles. Only the room changes, never the
  // size or the bytes: a file that stays shorter keeps the room unused until
  // it is written out, one that grows past it doubles from there. A no-op
  // without a memory copy, and for a size the copy already has room for.
  void ReserveCopy(std::int64_t bytes);
  // Drops a staged rewrite that must not reach the file; the file stays as
  // it was and the stream reads it again.
  void DiscardRewrite();
  // Bytes [position, position + count) of the memory copy, read in place
  // where reads are served from it (no lock, no read-through); empty where
  // they are not, or the copy is shorter. Valid until the next write, cut
  // or rewrite of the stream.
  [[nodiscard]] std::span<const std::uint8_t> CopyBytes(std::int64_t position, std::int32_t count) const;
  // The same to be changed in place, only while a rewrite is staged: what is
  // changed there is what CommitRewrite puts in place.
  [[nodiscard]] std::span<std::uint8_t> StagedBytes(std::int64_t position, std::int32_t count);

  // For a file written front to back (a compaction pass writing one record
  // after another into a new work copy): the writes collect in memory up to
  // `block_bytes` and reach the file in one system call, instead of a seek
  // and a write per record. A seek away from where the writes stand, a
  // read, a size, a cut, a reload and the close put them on the disk first.
  // A write the disk refuses may therefore be reported by a later write or
  // read; the owner calls FlushSequentialWrites before it relies on the
  // file (flushes it, renames it), which says whether every write reached
  // it. A staged rewrite holds its writes in memory anyway and is left as is.
  void BeginSequentialWrites(std::size_t block_bytes = std::size_t{1} << 20);
  [[nodiscard]] bool FlushSequentialWrites();

  // Record locks (slot 0 unless a slot is named).
  [[nodiscard]] bool LockRegion(std::int32_t offset, std::int32_t length);
  [[nodiscard]] bool LockRegionInSlot(std::size_t slot, std::int32_t offset, std::int32_t length);
  // A byte of the lock file that names no record (a gate that lets one
  // writer at a time through): the stream does not look for a replaced file
  // under it, which a record lock taken under the gate does.
  [[nodiscard]] bool LockMarkInSlot(std::size_t slot, std::int32_t offset);
  [[nodiscard]] bool LockRecord(std::int32_t n);
  [[nodiscard]] bool LockRecordInSlot(std::size_t slot, std::int32_t n);
  [[nodiscard]] bool LockRecordRange(std::int32_t first, std::int32_t last);
  [[nodiscard]] bool LockWholeFile();
  [[nodiscard]] bool IsRecordLocked(std::int32_t n) const;
  [[nodiscard]] bool IsRecordLockedInSlot(std::size_t slot, std::int32_t n) const;
  // Whether any held slot of this stream covers record n (a record lock or
  // a range such as the whole file).
  [[nodiscard]] bool HoldsRecord(std::int32_t n) const;
  [[nodiscard]] bool HasAnyLock() const;
  void UnlockSlot(std::size_t slot);
  void UnlockAll();
  void UnlockAllSlots() { UnlockAll(); }
  void UnlockFromSlot(std::size_t first) { ReleaseSlotsFrom(first); }
  void ReleaseSlotsFrom(std::size_t first);
  void InitLockSlots(std::size_t count);
  void AddLockSlot();
  [[nodiscard]] const TArrayRecLock& GetLockSlots() const { return slots_; }
  [[nodiscard]] bool HasLockStream() const { return lock_stream_ != nullptr; }
  // From now on the stream's record locks are taken in its companion lock
  // file (made when missing) in an installation without record locks too:
  // an editor that must never have two windows or programs change one
  // record asks for this. False when the lock file cannot be opened; every
  // lock is then refused.
  [[nodiscard]] bool LockRecordsAlways();
  // Whether the file open, and its lock file where it has one, are still
  // the files at their paths (none renamed over by a whole-file save nor
  // removed): a stream kept open between loads serves the next one only
  // then, so that each load reads and locks what a fresh open would.
  [[nodiscard]] virtual bool StandsOnFilesAtPaths();
  // Length of the companion lock file in bytes (0 without one).
  [[nodiscard]] std::int64_t GetLockFileLength();

  // The whole-file semaphore: action 0 take, 1 release; purpose 0 reading,
  // 1 writing; may_ask lets it ask whether to try again.
  [[nodiscard]] bool LockSemaphore(int action, int purpose, bool may_ask);
  [[nodiscard]] bool HoldsSemaphore() const { return semaphore_stream_ != nullptr; }

 protected:
  // The platform file under the stream, for the lock operations.
  [[nodiscard]] platform::SharedFile& PlatformFile() { return file_; }

 private:
  void Open(const TOpenSpec& spec);
  [[nodiscard]] std::int64_t DiskSeek(std::int64_t position);
  [[nodiscard]] std::string CompanionPath(const char* extension) const;
  [[nodiscard]] bool LockInLockFile(std::int32_t offset, std::int32_t length);
  void UnlockInLockFile(std::int32_t offset, std::int32_t length);
  // Releases the bytes of a slot that no other held slot still covers.
  void ReleaseSlotRange(std::size_t slot);
  enum class SlotTake { AlreadyHeld, Taken, Refused };
  // Holds the range in the slot, letting go of another range the slot held.
  SlotTake TakeSlotRange(std::size_t slot, std::int32_t offset, std::int32_t length);
  void LoadMemoryCopy();
  // Makes the copy at least `end` bytes long; the bytes from its old end up
  // to `from`, where the caller's own bytes begin, read as zeros.
  void GrowCopy(std::size_t from, std::size_t end);
  void CheckSlot(std::size_t slot) const;
  [[nodiscard]] std::int64_t ReadScatteredFromCopy(std::span<const std::span<std::uint8_t>> buffers);
  // From the file's position (position < 0) or from `position`, leaving the
  // file's position where it was.
  [[nodiscard]] std::int64_t ReadScatteredFromDisk(std::span<const std::span<std::uint8_t>> buffers,
                                                   std::int64_t position);

  // The sequential writes not yet on the disk (see BeginSequentialWrites).
  [[nodiscard]] std::int32_t WriteBehind(const void* buffer, std::int32_t count);
  [[nodiscard]] bool DrainPending();
  void DrainOrRaise();
  [[nodiscard]] std::int64_t PendingEnd() const {
    return pending_at_ + static_cast<std::int64_t>(pending_.size());
  }
  std::vector<std::uint8_t> pending_;
  std::int64_t pending_at_ = 0;  // where pending_ belongs in the file
  std::size_t pending_limit_ = 0;  // 0: every write goes to the disk at once
  bool pending_failed_ = false;  // a refused write the owner has not yet been told of at a flush
  platform::SharedFile file_;
  bool read_through_ = false;
  bool copy_active_ = false;
  bool has_copy_ = false;
  // Grown without zeroing (a file is read whole into it); GrowCopy zeroes
  // what a write past the end leaves between the old end and its bytes.
  platform::UninitializedBytes copy_;
  // The copy is a private mapping of the file (a run's large working file).
  bool map_copy_ = false;
  // A run's file made afresh, written straight through (BeginPrivateRewrite):
  // only this stream changes it, so it knows the file's size.
  bool owns_file_ = false;
  std::int64_t own_size_ = 0;
  std::int64_t copy_pos_ = 0;
  bool staged_rewrite_ = false;
  bool staged_dirty_ = false;
  bool rewrite_in_place_ = false;  // see BeginPrivateRewrite
  std::string spare_;              // the same
  // Whether the open file has a name besides its own (a hard link).
  [[nodiscard]] bool SharesItsBytes() const;
  bool copy_before_stage_ = false;  // the memory copy a BeginStagedRewrite replaced
  // A rewrite has put the copy's bytes into the file (they stay so while
  // nothing makes the copy dirty again).
  bool copy_in_file_ = false;
  std::uint8_t kind_ = kAccess_R_RW;
  std::uint8_t exists_action_ = kEx_Reset;
  std::uint8_t missing_action_ = kNEx_Error;
  std::unique_ptr<TCommonFileStream> lock_stream_;
  bool locks_always_ = false;  // see LockRecordsAlways
  [[nodiscard]] bool RealRecordLocks() const { return locks_always_ || IsNetworkLockingOn(); }
  TArrayRecLock slots_;
  std::unique_ptr<TCommonFileStream> semaphore_stream_;
  std::int32_t header_size_ = 0;
  bool writable_ = false;
  std::int64_t file_date_ = 0;
  std::string path_;
};

// Reads of the stream go to the file while the object lives (the read-
// through flag set, and put back as it was).
class TReadThroughScope {
 public:
  explicit TReadThroughScope(TCommonFileStream& stream)
      : stream_(stream), was_(stream.GetReadThrough()) {
    stream_.SetReadThrough(true);
  }
  ~TReadThroughScope() { stream_.SetReadThrough(was_); }
  TReadThroughScope(const TReadThroughScope&) = delete;
  TReadThroughScope& operator=(const TReadThroughScope&) = delete;

 private:
  TCommonFileStream& stream_;
  bool was_;
};

// The check of a folder typed by the user.
[[nodiscard]] bool ValidateFolderEntry(const std::string& path, const std::string& info_text,
                                       bool required, int maximum_length, bool may_create,
                                       bool create_without_asking);
// The check of a text length (characters); a maximum of 0 allows any.
[[nodiscard]] bool CheckTextLengthLimit(const std::string& text, const std::string& info_text,
                                        int maximum_length);
// Completes a replacement of a file by its ".New" copy that an earlier run
// left unfinished. Always true.
bool CompletePendingFileReplace(const std::string& path);

}  // namespace pel::base
