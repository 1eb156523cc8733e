#pragma once
// The personnel side of a test company: the personnel file with a record
// per employee that has one, the personnel code lists, and the course and
// medical-check files of an employee, written the way the programs store
// them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::testsupport::personnel {

// The personnel file with one record per ID, at positions 1, 2, ... in
// this order (the master records' PPOS must name them).
void WritePersonnelFile(const std::vector<std::int32_t>& employee_ids);

// Personnel code list `kind` (5 courses, 7 checks, 8 firms): number, text.
void WritePersonnelCodeList(int kind, const std::vector<std::pair<std::int32_t, std::string>>& entries);

struct CourseEntry {
  std::string text;          // UH001
  std::int32_t kind = 0;     // the course (or check) code
  std::int32_t firm = 0;     // the firm code
  core::TYPDATUM due{};      // UH002
  core::TYPDATUM start{};    // 3UH01 (courses)
  core::TYPDATUM done{};     // 3UH02 of a course, 2UH01 of a check
  std::int32_t price = 0;    // UH003 (courses)
  std::int32_t multi = 0;    // the multi course a required course stands for (UH004)
};

// The employee's file of kind 1 or 2 (courses) or 5 or 6 (checks), read
// against the code lists written before; kind 3 is the company's file of
// multi courses (employee ID 0), numbered 1, 2, ... in this order.
void WriteEntries(std::int32_t employee_id, int kind, const std::vector<CourseEntry>& entries);

}  // namespace pel::testsupport::personnel
