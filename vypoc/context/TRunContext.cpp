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

HundredthsOfHour& TWorkedTimeCorrectionScalars::OPRAVYPRESCAS_(int k) {
  if (k < 24 || k > 26) throw core::RangeError("Index mimo rozsah pole OPRAVYPRESCAS");
  return OPRAVYPRESCAS[static_cast<std::size_t>(k - 24)];
}


void TRunFiles::MarkGrowthStart() {
  for (auto* file : {&MESP, &ROZPD, &DAZUD, &DOVOL, &SRAZ, &NAHPN, &VYSTU, &DOCH, &INSTR, &CHYBY})
    if (*file) (*file)->MarkGrowthStart();
}

void TRunFiles::ExpectRestAtSampleRate(int done, int total) {
  for (auto* file : {&MESP, &ROZPD, &DAZUD, &DOVOL, &SRAZ, &NAHPN, &VYSTU, &DOCH, &INSTR, &CHYBY})
    if (*file) (*file)->ExpectRestAtSampleRate(done, total);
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

namespace {

// Whether a step could ask for the employee's own record by id while it is
// computed: one of the employments the record names is its own.
bool NamesItself(kontroly::TKmenVeta mz, std::int32_t own_id) {
  if (mz.i32(kontroly::kmen::SOUBEHOSCIS_ID) == own_id || mz.i32(kontroly::kmen::IDPROOPAKPOMER) == own_id)
    return true;
  for (int i = 1; i <= 12; ++i)
    if (mz.i32(kontroly::kmen::SOUBEHID, i) == own_id) return true;
  return false;
}

}  // namespace

TCurrentKmenInPlace::TCurrentKmenInPlace(TRunContext& ctx, const kontroly::TMzdyNdxVeta& entry)
    : ctx_(ctx), fpos_(entry.FPOS) {
  ctx_.mz_in_place_ = {};
  ctx_.mz_in_place_fpos_ = 0;
  const std::span<std::uint8_t> place = ctx_.files.KMEN->EmployeeInPlace(fpos_);
  // Steps find another employee's record by the id the employee list has
  // for it.
  if (place.size() != ctx_.MZ.bytes().size() || NamesItself(kontroly::TKmenVeta(place), entry.ID_ZAM)) {
    ctx_.files.KMEN->ReadEmployee(fpos_, ctx_.MZ);
    return;
  }
  ctx_.mz_in_place_ = place;
  ctx_.mz_in_place_fpos_ = fpos_;
}

TCurrentKmenInPlace::~TCurrentKmenInPlace() {
  ctx_.mz_in_place_ = {};
  ctx_.mz_in_place_fpos_ = 0;
}

void TCurrentKmenInPlace::Finish() {
  if (finished_) return;
  finished_ = true;
  if (ctx_.mz_in_place_.empty()) {
    ctx_.files.KMEN->WriteEmployee(fpos_, ctx_.MZ);
    return;
  }
  // Computed in place, the bytes are the file's already.
}

TCurrentDovolInPlace::TCurrentDovolInPlace(TRunContext& ctx, std::int32_t fpos) : ctx_(ctx), fpos_(fpos) {
  ctx_.dov_in_place_ = {};
  if (fpos_ < 1) {
    // As the read says it.
    kontroly::CTIVETUCERPDOVOL(*ctx_.files.DOVOL, fpos_, ctx_.DOV);
    return;
  }
  const std::span<std::uint8_t> place = ctx_.files.DOVOL->RecordInMemoryToChange(fpos_);
  if (place.size() != ctx_.DOV.Span().size()) {
    kontroly::CTIVETUCERPDOVOL(*ctx_.files.DOVOL, fpos_, ctx_.DOV);
    return;
  }
  ctx_.dov_in_place_ = place;
}

TCurrentDovolInPlace::~TCurrentDovolInPlace() { ctx_.dov_in_place_ = {}; }

void TCurrentDovolInPlace::Finish() {
  if (finished_) return;
  finished_ = true;
  if (ctx_.dov_in_place_.empty()) kontroly::PISVETUCERPDOVOL(*ctx_.files.DOVOL, fpos_, ctx_.DOV);
  // Computed in place, the bytes are the file's already.
}

TRunSetup::TRunSetup() = default;
TRunSetup::~TRunSetup() = default;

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
