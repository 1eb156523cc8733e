#include "vypoc/context/TRunContext.h"

#include <exception>
#include <vector>

#include "core/text/S_NUM.h"
#include "platform/threads/side_by_side.h"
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
  // The files kept in memory are written out side by side first: each is a
  // file of its own, and the master file alone takes as long as the others.
  const auto others = {&MESP, &ROZPD, &DAZUD, &DOVOL, &SRAZ, &NAHPN, &VYSTU, &DOCH, &INSTR, &CHYBY};
  std::vector<kontroly::TPeriodFile*> open;
  if (KMEN) open.push_back(&KMEN->File());
  for (auto* file : others)
    if (*file) open.push_back(file->get());
  std::vector<std::exception_ptr> written(open.size());
  platform::RunSideBySide(open.size(), [&open, &written](std::size_t i) {
    try {
      open[i]->WriteOut();
    } catch (...) {
      written[i] = std::current_exception();
    }
  });
  for (const std::exception_ptr& failure : written)
    if (failure && !first) first = failure;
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
  for (auto* file : others) close(*file);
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
