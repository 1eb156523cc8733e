#pragma once
// A data set's pages packed on a thread of their own while the layout goes
// on with the next ones: packing a payslip's page costs about half as much
// as laying it out and drawing it, and the two had taken turns on one
// core. The packed members are handed back in the order the pages came,
// so the set is made by the same calls in the same order as when each page
// was packed in turn; only a few pages wait at a time, so the memory stays
// that of a few pages however long the set is.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/archive/raw_deflate.h"

namespace pel::printtemplates {

// Where the pages are packed. A thread of its own gains nothing where the
// program may run on one processor only: the two threads then take turns on
// it, and each turn is two switches between them besides the packing, so
// there the pages are packed on the submitting thread as they come. Nor
// where it may run on two: the hand-overs cost more than the packing done
// beside the layout saves, so there too they are packed in line.
enum class TPacking { kAuto, kOnThread, kInLine };

class TMemberPacker {
 public:
  // Packs one page (called on the packer's thread, one page at a time; the
  // page is never null, and may be held past the call: it is not written
  // while held), given what the page's writer knows of it beside the page
  // submitted before it.
  using TPack = std::function<std::string(const std::shared_ptr<const std::string>& page,
                                          const core::TKnownSameAsBefore& known)>;
  // Takes page `n`'s packed member and the tag given with the page (called
  // on the thread that submits, in page order).
  using TTake = std::function<void(int n, std::string member, std::string tag)>;

  // `in_flight`: how many pages may be given and not yet taken (at least 1).
  // The packer is woken once half of them wait to be packed (or the
  // submitter waits for it), not for every page: where the two threads
  // share a core, each wake-up was two switches between them a page.
  TMemberPacker(TPack pack, TTake take, std::size_t in_flight = 8, TPacking packing = TPacking::kAuto);
  // What was not taken yet is dropped; the thread ends.
  ~TMemberPacker();
  TMemberPacker(const TMemberPacker&) = delete;
  TMemberPacker& operator=(const TMemberPacker&) = delete;

  // Gives page `n` (the pages are numbered on from 0) and takes the members
  // packed by now; waits while the pages in flight are as many as allowed.
  // A page whose packing threw rethrows here or in Finish, when its turn to
  // be taken comes; the pages after it are dropped and later calls take
  // nothing. The caller shares the page's bytes (a page series writes later
  // pages in the rooms of earlier ones): the packer lets it go as soon as
  // it is packed, the packing itself (which may read it beside the next
  // page) at the latest once the next is packed. `known`: what the page's
  // writer knows of it beside the page before (handed to the packing).
  void Submit(std::shared_ptr<const std::string> page, std::string tag, const core::TKnownSameAsBefore& known = {});
  // Waits for every page given and takes their members.
  void Finish();
  // Whether the pages are packed on a thread of their own.
  [[nodiscard]] bool OnThread() const { return worker_.joinable(); }

 private:
  struct TPage {
    std::string bytes;  // the page's member
    std::shared_ptr<const std::string> shared;  // the page
    core::TKnownSameAsBefore known;
    std::string tag;
    std::exception_ptr error;
    bool packed = false;
  };
  void Work();
  // Takes the members at the front while they are packed; with `wait_to`,
  // waits until no more than that many pages are in flight.
  void TakeReady(std::size_t wait_to);
  void Give(std::unique_ptr<TPage> page);
  // Packs and takes a page at once (no thread), unless a page failed.
  void PackInLine(std::shared_ptr<const std::string> page, std::string tag, const core::TKnownSameAsBefore& known);

  TPack pack_;
  TTake take_;
  std::size_t in_flight_;
  std::size_t wake_at_;
  std::mutex mutex_;
  std::condition_variable given_, done_;
  // The pages given and not yet taken, in order; the first `packed_` of
  // them are packed.
  std::deque<std::unique_ptr<TPage>> pages_;
  std::size_t packed_ = 0;
  int next_taken_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace pel::printtemplates
