#pragma once
// The survey's view of one employee, which the master records of the period
// and the plain figures of the tests and the benchmark both give.

#include <cstdint>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::filings::statistics::ispv {

// One employee as the survey reads him: master items by key, wage-list
// items of a month of the processed year by number (a missing list or item
// reads 0), and the average hourly earnings of the ISP survey.
class IspvEmployee {
 public:
  virtual ~IspvEmployee() = default;
  [[nodiscard]] virtual std::string Text(const char* key) = 0;
  [[nodiscard]] virtual std::int32_t Integer(const char* key) = 0;
  [[nodiscard]] virtual double Value(const char* key) = 0;
  [[nodiscard]] virtual std::uint8_t Byte(const char* key) = 0;
  [[nodiscard]] virtual core::TYPDATUM Date(const char* key) = 0;
  [[nodiscard]] virtual bool HasWageList(int month) = 0;
  // Hour items (slot 0), money items (slot 1) as value and as the rounded
  // whole number, calendar days and working days (slot 3).
  [[nodiscard]] virtual double H(int month, int n) = 0;
  [[nodiscard]] virtual double M(int month, int n) = 0;
  [[nodiscard]] virtual std::int32_t MInt(int month, int n) = 0;
  [[nodiscard]] virtual double KD(int month, int n) = 0;
  [[nodiscard]] virtual double PD(int month, int n) = 0;
  [[nodiscard]] virtual double AverageHourlyEarnings() = 0;
};

}  // namespace pel::filings::statistics::ispv
