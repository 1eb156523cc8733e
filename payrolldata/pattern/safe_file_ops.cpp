/*
 * Runs one read or write of a file stream inside a shared guard and turns the outcome into a bool.
 * The public functions differ only in the stream call they wrap in a lambda; the guard runs it
 * once, without a retry, and reports a thrown standard exception to the user before it answers
 * false.
 */
#include "payrolldata/pattern/safe_file_ops.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "base/files/S_Soubor.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

std::string ClassName(const std::exception& e) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter. When it fails, the
  // raw type name is shown instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(e).name());
}

template <class Op>
bool Guarded(const std::string& place, Op op) {
  try {
    op();
    // Handlers are tried in order, so the file layer's exception has to come before the general
    // one to be shown with its place.
    return true;
  } catch (const base::TCommonFileStreamException& e) {
    e.ShowWithDetail(place);
  } catch (const std::exception& e) {
    platform::show_message(platform::kInfoCaption,
                           "Nastala chyba-VÝJIMKA: " + ClassName(e) + " se zprávou: " + e.what(), 'E');
  }
  return false;
}

}  // namespace

bool SafeReadExact(base::TCommonFileStream& stream, void* buffer, std::int32_t count, const std::string& place) {
  return Guarded(place, [&] { stream.ReadExact(buffer, count); });
}

bool SafeWriteExact(base::TCommonFileStream& stream, const void* buffer, std::int32_t count, const std::string& place) {
  return Guarded(place, [&] { stream.WriteExact(buffer, count); });
}

bool SafeWriteLine(base::TCommonFileStream& stream, const std::string& text, const std::string& place) {
  return Guarded(place, [&] { stream.WriteLine(text); });
}

}  // namespace pel::payrolldata
