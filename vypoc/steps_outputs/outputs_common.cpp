/*
 * Gives the month's steps checked arithmetic on working and master records, so that a sum too wide
 * for its field is reported under the field's name. The Add overloads and the narrowing helpers
 * differ in target width but build the same message through Preteceni. The average month and the
 * decoding of stored texts are kept here so that the steps share one formula.
 */
#include "vypoc/steps_outputs/outputs_common.h"

#include "core/codepages/code_pages.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/U_WDKJXR.h"
#include "vypoc/context/checked_math.h"

namespace pel::vypoc::outputs {

std::int32_t R(double x) { return kontroly::ROUNDORIG(x); }

namespace {
std::string Preteceni(const char* what, std::int64_t v) {
  return std::string("Přetečení hodnoty ") + what + " (" + std::to_string(v) + ")";
}
}  // namespace

void Add(std::int32_t& target, std::int64_t delta, const char* what) {
  checked_add(target, delta, [what](std::int64_t v) { return Preteceni(what, v); });
}
void Add(std::int16_t& target, std::int64_t delta, const char* what) {
  checked_add(target, delta, [what](std::int64_t v) { return Preteceni(what, v); });
}
void Add(std::uint8_t& target, std::int64_t delta, const char* what) {
  checked_add(target, delta, [what](std::int64_t v) { return Preteceni(what, v); });
}

void AddMz(TKmenVeta& mz, const master::Field& f, std::int64_t delta, int index) {
  checked_add_mz(mz, f, delta, [&f](std::int64_t v) { return Preteceni(std::string(f.name).c_str(), v); }, index);
}

std::int16_t To16(std::int64_t v, const char* what) {
  return checked_narrow<std::int16_t>(v, [what](std::int64_t x) { return Preteceni(what, x); });
}

std::int32_t To32(std::int64_t v, const char* what) {
  return checked_narrow<std::int32_t>(v, [what](std::int64_t x) { return Preteceni(what, x); });
}

// PRUMZP 20000 and TPD_Q 40000 give 200 * 40 * 4.348 = 34784 crowns, not yet rounded.
double MesicniPrumer(const TKmenVeta& mz) {
  return mz.i32(kmen::PRUMZP) / 100.0 * (mz.i32(kmen::TPD_Q) / 1000.0) * 4.348;
}

std::string Odkodovany(const std::string& stored) {
  // The bytes must be unscrambled before the code page conversion, which expects real Kamenicky
  // text.
  return core::ToUtf8(core::CodeTable::Kamenicky, kontroly::JXRDEKODUJSTR(stored));
}

}  // namespace pel::vypoc::outputs
