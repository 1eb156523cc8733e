#include "vypoc/context/TRunContext.h"

#include <exception>

#include "core/text/S_NUM.h"
#include "records/calendar/RocKal.h"

namespace pel::vypoc {

std::string& TTabulkaPolozek::operator[](int code) {
  if (code < 10 || code > 96) throw core::RangeError("Index mimo rozsah tabulky mzdových položek");
  return flags_[static_cast<std::size_t>(code - 10)];
}

const std::string& TTabulkaPolozek::operator[](int code) const {
  if (code < 10 || code > 96) throw core::RangeError("Index mimo rozsah tabulky mzdových položek");
  return flags_[static_cast<std::size_t>(code - 10)];
}

void TTabulkaPolozek::Clear() {
  for (std::string& s : flags_) s.clear();
}

std::int32_t& TWorkScalars::OPRAVYPRESCAS_(int k) {
  if (k < 24 || k > 26) throw core::RangeError("Index mimo rozsah pole OPRAVYPRESCAS");
  return OPRAVYPRESCAS[static_cast<std::size_t>(k - 24)];
}

std::uint8_t& TEmployeeWork::DNYMESICE(int day) { return detail::At(DNYMESICE_, day, "DNYMESICE"); }
std::uint8_t TEmployeeWork::DNYMESICE(int day) const { return detail::At(DNYMESICE_, day, "DNYMESICE"); }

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
