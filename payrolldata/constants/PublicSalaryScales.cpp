/*
 * Answers tariff and practice-limit queries from two constant tables: the limits per scale and
 * step, and a short list of tariff rows searched linearly. Both public lookups end in
 * PublicSalaryTariffOf, which checks the indexes, then the version, and only then reads a table.
 * The step search reads its limits through the same function, so an unknown version leaves it
 * without a matching step.
 */
#include "payrolldata/constants/PublicSalaryScales.h"

#include <array>
#include <string>

#include "core/text/S_NUM.h"
#include "params/company/TParam.h"

namespace pel::payrolldata {

namespace {

using Row = std::array<std::int32_t, 16>;

// Practice limits of steps 1..12 per scale, the same in both tables.
constexpr std::int32_t kLimits[4][12] = {
    {1, 2, 4, 6, 9, 12, 15, 19, 23, 27, 32, -32},
    {1, 2, 4, 6, 9, 12, 15, 19, 23, 27, 32, -32},
    {},
    {2, 6, 12, 19, 27, 32, -32, 0, 0, 0, 0, 0},
};

// Element 0 of tariffs belongs to pay class 1, so a lookup subtracts 1 from the column.
struct KnownRow {
  int version;  // 0: both tables
  int scale;
  int step;
  Row tariffs;
};

// The rows of the regulation built in; scale 4 did not change in April 2026.
constexpr KnownRow kKnown[] = {
    {13, 1, 1, {13540, 14440, 15390, 16420, 17530, 18750, 20080, 21530, 23110, 24790, 26680, 28650, 30810, 33170,
                35740, 38530}},
    {13, 1, 12, {18840, 20180, 21630, 23150, 24910, 26690, 28660, 30920, 33220, 35770, 38570, 41520, 44770, 48310,
                 52170, 56320}},
    {14, 1, 1, {14760, 15740, 16780, 17900, 19110, 20440, 21890, 23470, 25190, 27030, 29090, 31230, 33590, 36160,
                38960, 42000}},
    {14, 1, 12, {20540, 22000, 23580, 25240, 27160, 29100, 31240, 33710, 36210, 38990, 42050, 45260, 48800, 52660,
                 56870, 61390}},
    {13, 2, 1, {0, 16870, 17980, 19170, 20490, 21870, 23400, 25760, 27690, 29740, 32060, 34460, 37080, 39990, 43130,
                0}},
    {14, 2, 1, {0, 17720, 18880, 20130, 21520, 22970, 24570, 27050, 29080, 31230, 33670, 36190, 38940, 41990, 45290,
                0}},
    {0, 4, 1, {0, 0, 0, 18630, 20050, 21510, 23140, 28680, 35840, 36130, 36780, 37580, 38480, 39930, 0, 0}},
    {0, 4, 7, {0, 0, 0, 25250, 27240, 29390, 31760, 36420, 41370, 42440, 44420, 48990, 52970, 57980, 0, 0}},
};

// Must run before any table is indexed, because the lookups subtract 1 from scale, step and column
// without further checks.
void CheckBounds(int scale, int step, int column) {
  if (scale < 1 || scale > 4) throw core::RangeError("Stupnice platových tarifů mimo rozsah: " + std::to_string(scale));
  if (step < 1 || step > 12) throw core::RangeError("Platový stupeň mimo rozsah: " + std::to_string(step));
  if (column < 0 || column > 16) throw core::RangeError("Platová třída mimo rozsah: " + std::to_string(column));
}

// The 0 returned without company parameters matches neither table version, so the lookup then
// gives 0 instead of failing.
int VersionInForce() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p != nullptr ? p->GetTariffTableVersion() : 0;
}

}  // namespace

// A bad index throws even when the version is unknown, since the bounds are checked first. Rows
// marked version 0 are reached only after the version has passed.
std::int32_t PublicSalaryTariffOf(int version, int scale, int step, int column) {
  CheckBounds(scale, step, column);
  if (version != kTariffTableBeforeApril2026 && version != kTariffTableFromApril2026) return 0;
  if (column == 0) return kLimits[scale - 1][step - 1];
  for (const KnownRow& r : kKnown) {
    if ((r.version == 0 || r.version == version) && r.scale == scale && r.step == step) return r.tariffs[column - 1];
  }
  return 0;
}

std::int32_t GetPublicSalaryTariff(int scale, int step, int column) {
  return PublicSalaryTariffOf(VersionInForce(), scale, step, column);
}

// Limits rise with the step, so the first fit is the right one: in scale 1, 5 years fail limits 1,
// 2 and 4 and fit 6, giving step 4, while 33 years fit only -32, giving step 12. A limit of 0
// satisfies neither test, so scale 3 gives 0.
int StepForPracticeOf(int version, int years, int scale) {
  CheckBounds(scale, 1, 0);
  for (int step = 1; step <= 12; ++step) {
    const std::int32_t limit = PublicSalaryTariffOf(version, scale, step, 0);
    if ((limit > 0 && years <= limit) || (limit < 0 && years > -limit)) return step;
  }
  return 0;
}

}  // namespace pel::payrolldata
