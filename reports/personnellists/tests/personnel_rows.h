#pragma once
// Employees of the personnel lists' tests: master records made in memory,
// each linked to a personal record made beside it, and the same written
// into the period's personnel file and department list for the runs by
// number.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/codepages/code_pages.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "reports/frame/ReportFrame.h"
#include "samples/TempDir.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnellists::testing {

using Items = std::map<std::string, std::string>;

struct Person {
  Items master;    // "Y..." items of the master record
  Items personal;  // "PE..." items of the personal record
};

// The master records of the people in the view's employee list, each
// linked to its personal record (kept in `personal`).
inline void Fill(tableview::TExtTableIndexFilter& view, const std::vector<Person>& people,
                 std::vector<std::unique_ptr<master::Type_Pers_obj>>& personal) {
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  std::int32_t id = 1;
  for (const Person& p : people) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    EXPECT_TRUE(k->SetItemByKey("Y1e", std::to_string(id)));
    EXPECT_TRUE(k->SetItemByKey("Y1a", std::to_string(100 + id)));
    for (const auto& [key, value] : p.master) EXPECT_TRUE(k->SetItemByKey(key, value)) << key;
    auto pers = std::make_unique<master::Type_Pers_obj>();
    for (const auto& [key, value] : p.personal) EXPECT_TRUE(pers->SetItemByKey(key, value)) << key;
    k->SetPersonalRecord(pers.get());
    personal.push_back(std::move(pers));
    view.EOLKmen->Add(std::move(k));
    ++id;
  }
}

inline std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments(
    const std::vector<std::pair<std::int32_t, std::string>>& departments) {
  auto list = std::make_unique<payrolldata::TExtObjectListNazUt>();
  for (const auto& [number, name] : departments) {
    auto d = std::make_unique<payrolldata::Type_NazUt_obj>();
    d->SetNumber(number);
    d->SetName(name);
    list->Add(std::move(d));
  }
  return list;
}

// MZ_NAZUT.DTA of the period: 35-byte records of number and name (in
// Kamenický).
inline void WriteDepartmentsFile(const base::TParamSpust_obj& start,
                                 const std::vector<std::pair<std::int32_t, std::string>>& departments) {
  std::string file;
  for (const auto& [number, name] : departments) {
    std::string record(payrolldata::kNazUtFileRecordLength, '\0');
    for (int b = 0; b < 4; ++b) record[static_cast<std::size_t>(b)] = static_cast<char>((number >> (8 * b)) & 0xFF);
    const auto text = core::FromUtf8(core::CodeTable::Kamenicky, name);
    record[4] = static_cast<char>(text.size());
    record.replace(5, text.size(), std::string(text.begin(), text.end()));
    file += record;
  }
  samples::write_file_at(start.GetDepartmentsFilePath(), file);
}

// WP_KMEN.DTA: the personal record of employee ID i + 1 at position i + 1
// for the i-th item list. The file's label takes the company's period, so
// the company parameters are read for the while.
inline void WritePersonnelFile(const base::TParamSpust_obj& start, const std::vector<Items>& records) {
  TReportCompanyParams company;
  company.Ensure();
  struct Release {
    TReportCompanyParams& c;
    ~Release() { c.Free(); }
  } release{company};
  const std::string path = start.GetPersonnelMasterPathByKind(master::TExtObjectListPers::kCurrentFile);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
  auto stream = master::TPersStream::Create(path, 1);
  ASSERT_TRUE(stream->WriteFileLabel('W', false));
  std::int32_t id = 1;
  for (const Items& items : records) {
    master::Type_Pers_obj person;
    for (const auto& [key, value] : items) ASSERT_TRUE(person.SetItemByKey(key, value)) << key;
    master::TPersMemRecord r = person.Record();
    r.set(master::persmem::ID_ZAMESTNANCE, id);
    r.set(master::persmem::POZICE, id);
    ASSERT_TRUE(stream->WriteRecord(r, false));
    ++id;
  }
}

}  // namespace pel::reports::personnellists::testing
