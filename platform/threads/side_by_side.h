#pragma once
// Independent pieces of work of one step (copies or flushes of different
// files) run side by side, the step ending when all have ended.
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

// Runs job(0) ... job(count - 1) side by side, each on a thread of its own
// and the last on the calling thread; a job for which no thread can be had
// runs on the calling thread. All have ended when it returns. The jobs share
// nothing but what the caller hands them and must not throw.
template <class Job>
void RunSideBySide(std::size_t count, const Job& job) {
  std::vector<std::jthread> threads;
  threads.reserve(count);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    try {
      threads.emplace_back([&job, i] { job(i); });
    } catch (const std::system_error&) {
      job(i);
    }
  }
  if (count > 0) job(count - 1);
}

}  // namespace platform
