/*
 * Sets up a test company on disk and gives the tests short ways to write and read its employee
 * master and settlement file. SetUp fixes the path; WriteEmployees and WriteSettlements then fill
 * the files and leave the opened lists in the members that the code under test receives. Reload
 * opens a separate list from the same file, so a test can compare what was saved with what is only
 * in memory.
 */
#pragma once
// A company of May 2026 with its employee master and an annual-settlement
// file in the reconciliation folder, for the settlement list's engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "reports/annualtax/SettlementItems.h"
#include "testsupport/editors/editor_test_support.h"

namespace pel::filings::annualtax::testing {

namespace pd = payrolldata;
namespace rzd = ::pel::payrolldata::rzd;
using editors::master::testing::Person;

// The master fields a Person does not carry.
struct TMasterExtras {
  // The personal number that finds the employee; it must belong to one of the people written in
  // the same call.
  std::int32_t number = 0;
  std::string first_name{}, title{}, title_after{};
  std::string street{}, house{}, orientation{}, town{}, postcode{};
  bool foreigner = false;
};

// Base of the settlement tests. Both lists stay null until their Write method has run.
class SettlementCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    const base::TParamSpust_obj& sp = base::StartParams();
    std::filesystem::create_directories(sp.GetTaxReconciliationDir());
    // The name is appended directly, so the folder has to come with its trailing separator.
    path = sp.GetTaxReconciliationDir() + "RZ25RD.DTA";
  }

  void WriteEmployees(const std::vector<Person>& people, const std::vector<TMasterExtras>& extras = {}) {
    namespace kmen = master::kmen;
    // The callback changes the list while the master file is being made, so the extras are in the
    // file before OpenList reads it.
    company.WriteMasterFile(people, [&](master::TExtObjectListKmen& list) {
      for (const TMasterExtras& e : extras) {
        master::Type_Kmen_obj* k = list.FindByPersonalNumber(e.number);
        // Leaves only the callback, not the test: the extras after an unknown number are not
        // applied, and the test is marked as failed.
        ASSERT_NE(k, nullptr);
        // All extra fields are written, so one left out of the initialiser overwrites the master's
        // value with an empty text.
        k->m().set_text(kmen::KRESTNI, e.first_name);
        k->m().set_text(kmen::TITUL, e.title);
        k->m().set_text(kmen::TITULZA, e.title_after);
        k->m().set_text(kmen::ADRESAULICE, e.street);
        k->m().set_text(kmen::ADRESACISLO, e.house);
        k->m().set_text(kmen::ADRESACISLOORIENTACNI, e.orientation);
        k->m().set_text(kmen::ADRESAOBEC, e.town);
        k->m().set_text(kmen::ADRESAPSC, e.postcode);
        k->m().set_u8(kmen::CIZINEC, e.foreigner ? 1 : 0);
      }
    });
    employees = company.OpenList();
  }

  // The settlement file with these records, and the list read from it as
  // the list screen holds it.
  void WriteSettlements(const std::vector<pd::Type_RZD_obj>& records) {
    {
      // The inner block destroys the writing list before the file is read again, so `settlements`
      // holds what was stored and nothing left over in memory.
      pd::TExtObjectListRZD list(2026);
      list.SetFileName(path);
      ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      for (const pd::Type_RZD_obj& r : records) {
        auto item = std::make_unique<pd::Type_RZD_obj>();
        // The list owns its items, so each record is copied into a new object and the caller's
        // vector stays untouched.
        item->SetRecord(r.Record());
        list.Add(std::move(item));
      }
      ASSERT_TRUE(list.BeginEdit());
      ASSERT_TRUE(list.SaveAll());
      list.EndEdit();
    }
    settlements = Reload();
  }

  // What another program reads from the file now.
  [[nodiscard]] std::unique_ptr<pd::TExtObjectListRZD> Reload() const {
    auto list = std::make_unique<pd::TExtObjectListRZD>(2026);
    list->SetFileName(path);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(list->Load(nullptr), core::LoadResult::Loaded);
    return list;
  }

  // The first name is the same for all; tests tell records apart by ID, personal number and
  // surname.
  static pd::Type_RZD_obj Record(std::int32_t id, std::int32_t number, const std::string& surname) {
    pd::Type_RZD_obj r;
    r.Fields().set(rzd::ID_ZAM, id);
    r.Fields().set(rzd::OSCIS, number);
    r.Fields().set(rzd::JMENO, "Jan");
    r.Fields().set(rzd::PRIJMENI, surname);
    return r;
  }
  // A record that settles: the employee asked in February, income and
  // advances of this employment.
  static pd::Type_RZD_obj Settled(std::int32_t id, std::int32_t number, const std::string& surname,
                                  std::int32_t income, std::int32_t advances) {
    pd::Type_RZD_obj r = Record(id, number, surname);
    // These two values go in by byte position and not by field name, so the positions must follow
    // the record layout if that changes.
    r.Record()[120] = 1;
    r.Record()[169] = 2;
    r.Fields().set(rzd::PRIJEM, income);
    r.Fields().set(rzd::ZALOHY, advances);
    return r;
  }

  static std::string Item(const pd::Type_RZD_obj& r, int item) { return reports::SettlementItemText(r, item); }
  static long long Number(const pd::Type_RZD_obj& r, int item) { return reports::SettlementItemInteger(r, item); }

  // The protocol's lines as text, one a line.
  static std::vector<std::string> ProtocolTexts(const core::TExtInfotext& p) {
    std::vector<std::string> out;
    for (const core::TInfoDruh& l : p.Lines()) out.push_back(l.Text);
    return out;
  }
  // Both the text and the kind must match on the same line; the right text in another kind does
  // not count.
  static bool HasLine(const core::TExtInfotext& p, const std::string& text, std::uint8_t kind) {
    for (const core::TInfoDruh& l : p.Lines())
      if (l.Text == text && l.Kind == kind) return true;
    return false;
  }

  // Members are destroyed in reverse order, so both lists are gone before the company is.
  editors::master::testing::EditorCompany company;
  std::string path;
  std::unique_ptr<master::TExtObjectListKmen> employees;
  std::unique_ptr<pd::TExtObjectListRZD> settlements;
};

}  // namespace pel::filings::annualtax::testing
