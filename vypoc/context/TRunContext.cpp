#include "vypoc/context/TRunContext.h"

#include <exception>

#include "core/text/S_NUM.h"
#include "records/calendar/RocKal.h"

namespace pel::vypoc {

void detail::IndexOutOfRange(const char* name) {
  throw core::RangeError(std::string("Index mimo rozsah pole ") + name);
}

void TTabulkaPolozek::CodeOutOfRange() {
  throw core::RangeError("Index mimo rozsah tabulky mzdových položek");
}

void TTabulkaPolozek::Clear() {
  for (std::string& s : flags_) s.clear();
}

std::int32_t& TWorkScalars::OPRAVYPRESCAS_(int k) {
  if (k < 24 || k > 26) throw core::RangeError("Index mimo rozsah pole OPRAVYPRESCAS");
  return OPRAVYPRESCAS[static_cast<std::size_t>(k - 24)];
}


void TRunFiles::CloseAll() {
  // Every file is closed even after a failure; the first failure is the
  // run's, so that output that could not be written never ends as success.
  std::exception_ptr first;
  auto close = [&](auto& file) {
    if (!file) return;
    try {
      file->Close();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
    file.reset();
  };
  close(KMEN);
  close(MESP);
  close(ROZPD);
  close(DAZUD);
  close(DOVOL);
  close(SRAZ);
  close(NAHPN);
  close(VYSTU);
  close(DOCH);
  close(INSTR);
  close(CHYBY);
  if (first) std::rethrow_exception(first);
}

TRunContext::TRunContext() = default;
TRunContext::~TRunContext() = default;

TVetaTarifu& TRunContext::TABZARMZD(int level) { return detail::At(TABZARMZD_, level, "TABZARMZD"); }

void TRunContext::ClearEmployeeWork() {
  static_cast<TWorkScalars&>(*this) = TWorkScalars{};
  static_cast<TItemVars&>(*this) = TItemVars{};
  MP.Clear();
  KD.Clear();
  PD.Clear();
  SRZ.Clear();
  DNYMESICE_.fill(0);
}

}  // namespace pel::vypoc
