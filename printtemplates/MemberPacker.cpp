#include "printtemplates/MemberPacker.h"

#include <sched.h>

#include <algorithm>
#include <utility>

namespace pel::printtemplates {

namespace {

// Whether this thread, and so a thread it starts, may run on two
// processors at most (a program pinned to a core or two, a container given
// them). On two the packer's thread did not pay either: each hand-over of
// pages between the threads, the wake-ups and the pages read on the other
// core cost the store runs some 13 to 20 % more processor time than
// packing in line, and their time was not shorter.
bool RunsOnTwoProcessorsAtMost() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return ::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) <= 2;
}

}  // namespace

TMemberPacker::TMemberPacker(TPack pack, TTake take, std::size_t in_flight, TPacking packing)
    : pack_(std::move(pack)),
      take_(std::move(take)),
      in_flight_(std::max<std::size_t>(in_flight, 1)),
      wake_at_(std::max<std::size_t>(in_flight_ / 2, 1)) {
  if (packing == TPacking::kAuto) packing = RunsOnTwoProcessorsAtMost() ? TPacking::kInLine : TPacking::kOnThread;
  if (packing == TPacking::kOnThread) worker_ = std::thread([this] { Work(); });
}

TMemberPacker::~TMemberPacker() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  given_.notify_all();
  worker_.join();
}

void TMemberPacker::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    given_.wait(lock, [this] { return stop_ || packed_ < pages_.size(); });
    if (stop_) return;
    // The page stays where it is while it is packed: only the thread that
    // submits removes pages, and only packed ones from the front.
    TPage& page = *pages_[packed_];
    lock.unlock();
    try {
      std::string member = pack_(page.shared, page.known);
      page.bytes = std::move(member);
    } catch (...) {
      page.error = std::current_exception();
      page.bytes.clear();
    }
    page.shared.reset();
    lock.lock();
    page.packed = true;
    ++packed_;
    done_.notify_all();
  }
}

void TMemberPacker::TakeReady(std::size_t wait_to) {
  for (;;) {
    std::unique_ptr<TPage> page;
    {
      std::unique_lock lock(mutex_);
      if (pages_.size() > wait_to && packed_ == 0 && !stop_) {
        // The packer may be waiting for more pages than there are.
        given_.notify_one();
        done_.wait(lock, [this] { return packed_ > 0 || stop_; });
      }
      // After a failed page nothing more is taken.
      if (stop_ || packed_ == 0) return;
      page = std::move(pages_.front());
      pages_.pop_front();
      --packed_;
    }
    if (page->error) {
      // The pages behind a failed one are not taken: a set with a member
      // missing must not go on as if whole.
      {
        const std::lock_guard lock(mutex_);
        stop_ = true;
      }
      given_.notify_all();
      std::rethrow_exception(page->error);
    }
    take_(next_taken_++, std::move(page->bytes), std::move(page->tag));
  }
}

void TMemberPacker::PackInLine(std::shared_ptr<const std::string> page, std::string tag,
                               const core::TKnownSameAsBefore& known) {
  if (stop_) return;
  std::string member;
  try {
    member = pack_(page, known);
  } catch (...) {
    stop_ = true;
    throw;
  }
  // Let go before the member is taken, as the packer's thread does.
  page.reset();
  take_(next_taken_++, std::move(member), std::move(tag));
}

void TMemberPacker::Submit(std::shared_ptr<const std::string> page, std::string tag,
                           const core::TKnownSameAsBefore& known) {
  if (!page) page = std::make_shared<const std::string>();
  if (!worker_.joinable()) {
    PackInLine(std::move(page), std::move(tag), known);
    return;
  }
  auto given = std::make_unique<TPage>();
  given->shared = std::move(page);
  given->tag = std::move(tag);
  given->known = known;
  Give(std::move(given));
}

void TMemberPacker::Give(std::unique_ptr<TPage> given) {
  TakeReady(in_flight_ - 1);
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    pages_.push_back(std::move(given));
    wake = pages_.size() - packed_ >= wake_at_;
  }
  if (wake) given_.notify_one();
  TakeReady(in_flight_);
}

void TMemberPacker::Finish() {
  if (worker_.joinable()) TakeReady(0);
}

}  // namespace pel::printtemplates
