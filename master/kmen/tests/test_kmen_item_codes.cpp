// The numeric item codes by which the employee object's holiday, working-
// time account, average and classification operations read the master
// record: each must reach the field those operations mean. The table pins
// the field per code; the rows marked as not yet agreeing name what the
// operation means and what definition file 1 gives today, so that moving
// an item to its code shows up here.
#include <gtest/gtest.h>

#include <string>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/tests/master_test_support.h"
#include "records/dfd/DFDFiles.h"

namespace pel::master {
namespace {

// The master field a code of definition file 1 reaches: its name, with the
// element for an array ("INVALIDITA[3]"); "companion" for the companion
// record, "none" for a code the file does not define.
std::string FieldOfCode(int code) {
  if (code > records::DfdFiles()->Count(1)) return "none";
  const records::DfdDefinition& d = *records::DfdFiles()->DefinitionAt(1, code);
  if (records::DefIsSecondary(d)) return "companion";
  const std::size_t at = records::DefPosition(d) - 1u;
  for (const Field& f : kmen::kFields) {
    if (f.type == FieldType::Label || at < f.offset || at >= f.offset + f.width) continue;
    if (!f.is_array() || f.type == FieldType::Record) return std::string(f.name);
    return std::string(f.name) + "[" + std::to_string(f.first + static_cast<int>((at - f.offset) / f.elem)) + "]";
  }
  return "none";
}

TEST(KmenItemCodes, CodesReachTheFieldsTheEmployeeOperationsMean) {
  testing::MasterEnv env;
  const struct {
    int code;
    const char* field;  // what the operation means, as a master field
    const char* meaning;
  } agreeing[] = {
      {5, "KATZPRAC", "category; 3, 4 and 9 cancel the holiday correction"},
      {17, "NASTUPD", "date of entry (the date starts at its day byte)"},
      {19, "PRACPOMER", "kind of employment relation"},
      {25, "KALENDAR", "schedule number"},
      {28, "ZAKONUVAZEK", "weekly working hours"},
      {47, "PRACSTAV", "work status"},
      {107, "INVALIDITA[1]", "disability kind of January"},
      {118, "INVALIDITA[12]", "disability kind of December"},
      {187, "DENNIUVAZ", "daily working hours"},
      {404, "SLEVAMES[1]", "taxpayer declaration of January"},
      {415, "SLEVAMES[12]", "taxpayer declaration of December"},
      {469, "KONTOPD_OD", "start of the working-time account"},
      {470, "KONTOPD_DO", "end of the working-time account"},
      {636, "SKUTVYSTUP", "end of employment"},
      {1627, "DOVNAROKHOD", "holiday entitlement hours"},
      {1628, "DOVDODATKOVAHOD", "additional holiday hours"},
      {1629, "DOVCERPANIHOD", "holiday hours taken"},
      {1630, "DOVCERPANI2020", "holiday days taken"},
      {1632, "DOVPREVODHOD", "holiday hours carried over"},
      {1634, "DOVUPRAVAHOD", "holiday correction hours"},
      {1653, "KALPOS", "schedule position"},
      {1673, "DOVZUSTPREDCHROKYHOD", "hours of the second holiday part"},
      {1674, "DOVCERPANILONSKEHOD", "hours taken of the second part"},
  };
  for (const auto& c : agreeing) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.meaning);
    EXPECT_EQ(FieldOfCode(c.code), c.field);
  }
  // Codes whose field in definition file 1 is not the one the operations
  // mean; where the right field is not certain the file keeps what it has.
  const struct {
    int code;
    const char* has;
    const char* meaning;
  } not_yet[] = {
      {46, "VYSTUPD", "date from which the average of code 398 holds (the file has the exit date)"},
      {90, "HODNSTRAVENKY", "taxpayer declaration of the current state (1 or 6)"},
      {92, "PREMMESOBD2", "disability kind of the current state"},
      {93, "PREMMESZAKLAD2", "count of further children"},
      {95, "HODCTVRTLETI", "character item of January (first of 95-106)"},
      {131, "HODPRESCROK", "hours worked in the averaging period (key 35a)"},
      {132, "KDNYNEMOC", "hours the bonus is spread over (key 35b)"},
      {135, "KATZUCT", "gross wage of the averaging period (key 38b)"},
      {136, "VYKONZUCT", "average hourly earnings now valid"},
      {137, "AKCE", "bonus for a longer period (key 39a)"},
      {274, "NEDANPRISPPDP", "character item of month 1 (274-285)"},
      {398, "SLEVANADETI", "average hourly earnings valid from the date of code 46"},
      {468, "STALAMZDAMES", "working-time account counter reset to 0"},
      {1631, "companion", "hours adding up to the year's holiday entitlement"},
      {1675, "companion", "average hourly earnings of the quarter's end"},
      {1739, "none", "character item of January (1739-1750)"},
      {1815, "none", "weekly hours of the average of code 136"},
      {1816, "none", "weekly hours of the average of code 398"},
      {1857, "none", "weekly hours of the average of code 1675"},
  };
  for (const auto& c : not_yet) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.meaning);
    EXPECT_EQ(FieldOfCode(c.code), c.has) << "the code moved: check it against what it means and move the row";
  }
}

}  // namespace
}  // namespace pel::master
