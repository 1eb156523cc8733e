#include "reportengine/definition/PrintContext.h"

#include "platform/state/process_state.h"

namespace pel::reportengine {

namespace {

struct Context {
  std::uint16_t year = 0;
  std::uint8_t month = 0;
  std::string user;
};
Context g_context;

[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the print context", [] { g_context = {}; },
    [] { return g_context.year == 0 && g_context.month == 0 && g_context.user.empty(); });

}  // namespace

void SetPrintContext(std::uint16_t year, std::uint8_t month, const std::string& user_name) {
  g_context = {year, month, user_name};
}
std::uint16_t PrintContextYear() { return g_context.year; }
std::uint8_t PrintContextMonth() { return g_context.month; }
std::string PrintContextUser() { return g_context.user; }

}  // namespace pel::reportengine
