#pragma once
// A run's large working file rewritten front to back through one reused
// block of records instead of a memory copy of the whole file.
//
// The run's loop changes the employees' records in file order, so a record
// it has gone past is final: the block is written at its place into the
// file's spare (the file a commit kept aside, whose pages and blocks exist
// already) and the next records are read into the same block. A whole copy
// costs the system a fresh, zeroed page for every 4 KB of the file; the
// block costs it none. Nothing else changes for the callers: every record
// can still be read and written in any order, from where its bytes are now
// (a record behind the block from the spare as written, one in the block
// from the block, one ahead of it from the working file or from a write
// kept for it until the block gets there), only the in-place spans stop at
// the block. The label (record 0) is kept apart and written last.
//
// A loop that goes in an order of its own (the computation goes by
// department) gives that order before it starts (TakeLoopOrder): the block
// then holds the next records of that order, each written out at its place
// when the block leaves it, "behind" and "ahead" meaning before and after
// in that order, and the records the loop never reaches go from the working
// file into the spare as they are at the finish, in long runs. There the
// block's records are the spare's own, mapped (MapSpare): a record is
// copied into its place in the spare when its turn comes and changed
// there.
//
// The working file is a second name of the period's own file: it is read
// through a private mapping (platform::UninitializedBytes::map_private),
// which a cut by another program turns into zeros and a refused commit,
// never a bus error, and never written. Finish puts the spare in the
// working file's place (platform::put_filled_spare_in_place); a run that
// fails or is killed before leaves the spare with undefined bytes, as a
// failed whole write into it does, and the period as it was.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/files/unique_fd.h"
#include "platform/memory/uninitialized_bytes.h"

namespace pel::kontroly {

class TStreamedRewrite {
 public:
  // Called once for each record as it is written out (the employee list's
  // positions, which a second pass over every record would write after the
  // loop).
  using LastChange = std::function<void(std::int32_t, std::span<std::uint8_t>)>;
  static constexpr std::int32_t kBlockRecords = 16;

  // The working file `staged` rewritten into `spare`; nullptr where that
  // cannot be (no usable spare, a file not of whole records, one that
  // cannot be mapped): the caller keeps a whole copy then.
  [[nodiscard]] static std::unique_ptr<TStreamedRewrite> Open(const std::string& staged, const std::string& spare,
                                                              std::int32_t record_length);
  TStreamedRewrite(const TStreamedRewrite&) = delete;
  TStreamedRewrite& operator=(const TStreamedRewrite&) = delete;
  ~TStreamedRewrite();

  [[nodiscard]] std::int32_t RecordCount() const { return count_; }

  // Record n to read in place: the label, a record in the block or one
  // ahead of it; empty for a record behind the block (Read gives it).
  [[nodiscard]] std::span<const std::uint8_t> InPlace(std::int32_t n);
  // Record n to change in place: the label, or a record at or ahead of the
  // block, which moves the block there (writing out what it passes); empty
  // for a record behind it (Read and Write change it).
  [[nodiscard]] std::span<std::uint8_t> ToChange(std::int32_t n);
  // Any record below RecordCount, as it stands now.
  void Read(std::int32_t n, std::span<std::uint8_t> into);
  // Any record; past the end the file grows, a gap reading as zero records.
  void Write(std::int32_t n, std::span<const std::uint8_t> record);

  void SetLastChange(LastChange change) { last_change_ = std::move(change); }
  // The records in the order the loop will change them, instead of file
  // order (a record given twice has its turn where it is first given); false
  // where a block has been taken already: the caller keeps a whole copy.
  [[nodiscard]] bool TakeLoopOrder(std::span<const std::int32_t> records);
  // Record n has been written out with its last change and not written
  // since.
  [[nodiscard]] bool IsWrittenOut(std::int32_t n) const;
  // Nothing but the label and records ahead have been changed yet, and the
  // spare not written: the caller may still take a whole copy instead
  // (TakeBack gives it what to write into that).
  [[nodiscard]] bool NothingWrittenOut() const { return next_ == 1 && first_ < 0; }
  // The label and the records written ahead, to be written into a whole
  // copy; the stream is done with.
  void TakeBack(const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& write);

  // Writes out every record left and the label, and puts the spare in the
  // working file's place. False where a write failed, the working file lost
  // pages to a cut or the spare could not take the name: the run fails.
  [[nodiscard]] bool Finish();

 private:
  TStreamedRewrite() = default;
  static constexpr std::int32_t kNever = INT32_MAX;
  // Record n's turn: its place in the loop's order (file order: n itself),
  // kNever for a record the loop never reaches.
  [[nodiscard]] std::int32_t Turn(std::int32_t n) const {
    if (order_.empty()) return n;
    return n < static_cast<std::int32_t>(turn_.size()) ? turn_[static_cast<std::size_t>(n)] : kNever;
  }
  [[nodiscard]] std::int32_t AtTurn(std::int32_t t) const {
    return order_.empty() ? t : order_[static_cast<std::size_t>(t)];
  }
  [[nodiscard]] std::int32_t Turns() const {
    return order_.empty() ? count_ : static_cast<std::int32_t>(order_.size());
  }
  [[nodiscard]] bool IsBehind(std::int32_t n) const { return Turn(n) < next_; }
  [[nodiscard]] std::uint8_t* InBlock(std::int32_t n);
  void WriteOutBlock();
  void LoadBlock(std::int32_t first);
  // The records the loop's order never reaches, as they stand, into the
  // spare.
  void WriteOutNeverReached();
  void MapSpare();
  // The i-th record of the block.
  [[nodiscard]] std::uint8_t* Slot(std::int32_t i);
  // `records` records from n on into the spare, through its mapping where
  // it has them.
  void PutOut(std::int32_t n, const std::uint8_t* bytes, std::int32_t records);

  std::string staged_, spare_;
  platform::UniqueFd in_fd_;  // the working file, read block by block
  platform::UniqueFd out_;
  platform::UninitializedBytes in_;  // the working file, mapped, never written
  platform::UninitializedBytes out_map_;  // the spare, mapped shared, in the loop's order
  std::int32_t map_count_ = 0;            // records out_map_ holds (0: written by calls)
  std::int32_t length_ = 0;
  std::int32_t in_count_ = 0;  // records of the working file
  std::int32_t count_ = 0;     // records of the new file
  std::vector<std::uint8_t> label_;
  std::vector<std::uint8_t> block_;
  // The loop's order (order_[0] the label's place; empty: file order) and
  // each record's turn in it.
  std::vector<std::int32_t> order_;
  std::vector<std::int32_t> turn_;
  std::int32_t first_ = -1;  // the turn of the block's first record (-1: no block)
  std::int32_t held_ = 0;    // records in the block
  std::int32_t next_ = 1;    // records of earlier turns are in the spare
  std::map<std::int32_t, std::vector<std::uint8_t>> ahead_;  // written ahead of the block
  std::vector<bool> changed_behind_;  // written behind the block after it passed
  LastChange last_change_;
  bool failed_ = false;
};

}  // namespace pel::kontroly
