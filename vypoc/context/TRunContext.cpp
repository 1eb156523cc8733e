#include "vypoc/context/TRunContext.h"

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
  KMEN.reset();
  MESP.reset();
  ROZPD.reset();
  DAZUD.reset();
  DOVOL.reset();
  SRAZ.reset();
  NAHPN.reset();
  VYSTU.reset();
  DOCH.reset();
  INSTR.reset();
  CHYBY.reset();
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
