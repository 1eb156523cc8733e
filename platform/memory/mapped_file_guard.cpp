#include "platform/memory/mapped_file_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace platform {

namespace {

struct Guard {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> lost{false};
};

// A run maps a handful of files at a time.
std::array<Guard, 32> guards;
std::mutex registering;
struct sigaction previous {};
std::uintptr_t page_size = 4096;

void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Guard& g : guards) {
    const std::uintptr_t begin = g.begin.load(std::memory_order_acquire);
    if (begin == 0 || at < begin || at >= g.end.load(std::memory_order_acquire)) continue;
    void* page = reinterpret_cast<void*>(at & ~(page_size - 1));
    if (::mmap(page, page_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
      break;
    g.lost.store(true, std::memory_order_release);
    return;
  }
  // Not one of ours: what the process did before.
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(signal, info, context);
    return;
  }
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr) {
    previous.sa_handler(signal);
    return;
  }
  ::signal(SIGBUS, SIG_DFL);
  (void)::raise(SIGBUS);
}

bool Install() {
  const long size = ::sysconf(_SC_PAGESIZE);
  if (size > 0) page_size = static_cast<std::uintptr_t>(size);
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  return ::sigaction(SIGBUS, &action, &previous) == 0;
}

Guard* Find(const void* begin) {
  const auto b = reinterpret_cast<std::uintptr_t>(begin);
  for (Guard& g : guards)
    if (b != 0 && g.begin.load(std::memory_order_acquire) == b) return &g;
  return nullptr;
}

}  // namespace

bool GuardMappedRange(const void* begin, std::size_t length) {
  static const bool installed = Install();
  if (!installed || begin == nullptr || length == 0) return false;
  const std::lock_guard<std::mutex> hold(registering);
  for (Guard& g : guards) {
    if (g.begin.load(std::memory_order_relaxed) != 0) continue;
    g.lost.store(false, std::memory_order_relaxed);
    g.end.store(reinterpret_cast<std::uintptr_t>(begin) + length, std::memory_order_relaxed);
    g.begin.store(reinterpret_cast<std::uintptr_t>(begin), std::memory_order_release);
    return true;
  }
  return false;
}

void ReleaseMappedRange(const void* begin) {
  const std::lock_guard<std::mutex> hold(registering);
  if (Guard* g = Find(begin)) g->begin.store(0, std::memory_order_release);
}

bool MappedRangeLost(const void* begin) {
  const Guard* g = Find(begin);
  return g != nullptr && g->lost.load(std::memory_order_acquire);
}

}  // namespace platform
