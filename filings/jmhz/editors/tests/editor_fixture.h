#pragma once
// A small report file and small item catalogues for the JMHZ editors: the
// parameter record (GUID podání "GUID-1", type "O") and one report record
// per employee ID, loaded as the list screen loads it, and catalogues of
// real item codes over the eleven sections of the employee report.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "filings/jmhz/catalogue/CatalogueData.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/records/JmhzFile.h"
#include "filings/records/JmhzReportList.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/CompanyPeriod.h"
#include "platform/bytes/record.h"
#include "records/layouts/jmhzhlas.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::jmhz::editors::testing {

using Bytes = std::vector<std::uint8_t>;

inline TUdajeHlaseniMPSV Item(const char* code, const char* title, const char* section, const char* subsection = "",
                              const char* type = "text", const char* code_list = "", const char* months = "x",
                              int repetition = -1) {
  TUdajeHlaseniMPSV d;
  d.ItemCode = code;
  d.Title = title;
  d.Section = section;
  d.Subsection = subsection;
  d.DataType = type;
  d.CodeList = code_list;
  d.MonthCode = months;
  d.Repetition = repetition;
  d.Element = std::string("el") + code;
  d.Description[0] = std::string("Popis ") + code;
  return d;
}

inline const char* const kSections[] = {
    "Formulář", "Zaměstnanec / Žák / Student", "Vykonávaná pozice zaměstnance",
    "Průběh teoretické a praktické přípravy", "Průběh zaměstnání v daném měsíci", "Mzda", "Příjem v daném měsíci",
    "Průběh pojištění v daném měsíci", "Souhrnná data zaměstnance", "Souhrnná data zaměstnance / RZD", "regcz"};

// The employee catalogue: every section, a section name written again in
// other case, a subsection that comes back after another section's entry,
// two repeated groups and one January-only item.
inline const std::vector<TUdajeHlaseniMPSV>& PersonCatalogue() {
  static const std::vector<TUdajeHlaseniMPSV> items = {
      Item("10016", "Typ formuláře", kSections[0], "", "číselník", "CIS Typ formuláře"),
      Item("10012", "GUID formuláře", kSections[0]),
      Item("10053", "Příjmení", kSections[1], "Základní identifikace"),
      Item("10054", "Jméno", kSections[1], "Základní identifikace"),
      Item("10239", "Druh činnosti", kSections[2], "Činnost"),
      Item("10502", "Bližší určení", kSections[2], "Činnost"),
      Item("10263", "Začátek přípravy", kSections[3]),
      Item("10264", "Konec přípravy", kSections[3]),
      Item("10265", "Dny", kSections[4], "Odpracované dny", "číslo"),
      Item("10328", "Mzda zúčtovaná", kSections[5], "Mzda zúčtovaná", "číslo"),
      Item("10286", "Zúčtováno celkem", kSections[6], "Daň", "číslo"),
      Item("10271", "Od", kSections[7], "Trvání pojištění"),
      Item("10272", "Příplatek", kSections[5], "Příplatky", "číslo"),
      Item("10275", "Do", kSections[7], "Trvání pojištění"),
      Item("10240_01", "Kód", kSections[7], "ELDP", "text", "", "x", 1),
      Item("10245_01", "Dny", kSections[7], "ELDP", "číslo", "", "x", 1),
      Item("10240_02", "Kód", kSections[7], "ELDP", "text", "", "x", 2),
      Item("10435_01", "Jméno dítěte", kSections[8], "Výpočet zálohy na daň (Vyživované děti)", "text", "", "x", 1),
      Item("10435_02", "Jméno dítěte", kSections[8], "Výpočet zálohy na daň (Vyživované děti)", "text", "", "x", 2),
      Item("10297", "Úhrn", kSections[8], "Roční úhrny jednotlivých položek", "číslo", "", "x01"),
      Item("10419", "Prohlášení", kSections[9], "Roční zúčtování", "příznak", "C_AN"),
      Item("10495", "Poznámka", "FORMULÁŘ"),
      Item("10068", "Rezidence", kSections[10]),
      Item("2", "Vnitřní", kSections[10]),
  };
  return items;
}

inline const char* const kEmployerSection = "Zaměstnavatel  / Škola / Vzdělávací zařízení";

inline const std::vector<TUdajeHlaseniMPSV>& SubmissionCatalogue() {
  static const std::vector<TUdajeHlaseniMPSV> items = {
      Item("10001", "GUID podání", "Podání"),
      Item("10007", "Typ podání", "Podání", "", "číselník", "CIS Typ podání"),
      Item("10214", "Kolektivní smlouva", kEmployerSection, "Kolektivní smlouva k 31.12.", "text", "", "X12"),
      Item("10036", "Daň", "Souhrnná vrstva", "Daňové údaje", "číslo", "", "X010203"),
      Item("10037", "Bonus", "Souhrnná vrstva", "Daňové údaje", "číslo", "", "X010203"),
      Item("10023", "Pojistné", "Přehled o výši pojistného", "Odváděné pojistné", "číslo"),
  };
  return items;
}

inline Bytes ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class EditorFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    messages_ = host.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    path_ = dir_.path() + "MZ_JMHZ.DTA";
    (void)base::SetCompanyPeriod(&period_);
  }
  void TearDown() override {
    list_.reset();
    (void)base::SetCompanyPeriod(nullptr);
    records::FreeDfdFiles();
    SetPropertyCatalogueKind(kCatalogueRegItems);
  }

  static void PutText(Bytes& b, std::size_t at, const std::string& text) {
    b[at] = static_cast<std::uint8_t>(text.size());
    std::memcpy(b.data() + at + 1, text.data(), text.size());
  }
  // The n-th record of a file's bytes, its numbers reached through the
  // report's kind.
  static ::platform::ByteView FileRecord(Bytes& b, std::size_t n) {
    return ::platform::ByteView(std::span<std::uint8_t>(b).subspan(n * kJmhzFileRecordLength, kJmhzFileRecordLength));
  }

  // The parameter record, then one report record per employee ID with its
  // surname "SurnameN".
  void WriteFile(const std::vector<std::int32_t>& ids, const std::string& guid = "GUID-1") {
    Bytes b((ids.size() + 1) * kJmhzFileRecordLength, 0);
    PutText(b, 0, guid);
    PutText(b, 140, "O");
    for (std::size_t n = 1; n <= ids.size(); ++n) {
      const std::size_t r = n * kJmhzFileRecordLength;
      ::platform::ByteView rec = FileRecord(b, n);
      rec.set(jmhzhlas::IDZAM, ids[n - 1]);
      PutText(b, r + 60, "Surname" + std::to_string(n));
      rec.set(jmhzhlas::CISLOVETY, static_cast<std::int32_t>(n));
    }
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }

  TExtObjectListJMHZHlas26& Load(bool with_summary = false) {
    list_ = std::make_unique<TExtObjectListJMHZHlas26>();
    list_->KmenList = &masters_;
    list_->SetFileName(path_);
    EXPECT_EQ(list_->Load(nullptr), core::LoadResult::Loaded);
    if (with_summary) list_->AddSummaryRecord(list_->ParHlas()->Record());
    return *list_;
  }

  Type_JMHZHlas_obj* RecordOf(std::int32_t id) {
    int position = -1;
    return FindJMHZHlasByNumber(*list_, id, position, -1);
  }

  // What a fresh load of the file holds for the employee's item key.
  std::string StoredItem(std::int32_t id, const std::string& key) {
    TExtObjectListJMHZHlas26 fresh;
    fresh.KmenList = &masters_;
    fresh.SetFileName(path_);
    EXPECT_EQ(fresh.Load(nullptr), core::LoadResult::Loaded);
    int position = -1;
    Type_JMHZHlas_obj* r = FindJMHZHlasByNumber(fresh, id, position, -1);
    return r != nullptr ? r->ItemText(key) : std::string("<none>");
  }
  std::string StoredHeaderItem(const std::string& key) {
    TExtObjectListJMHZHlas26 fresh;
    fresh.KmenList = &masters_;
    fresh.SetFileName(path_);
    EXPECT_EQ(fresh.Load(nullptr), core::LoadResult::Loaded);
    return fresh.ParHlas()->ItemText(key);
  }

  samples::TempDir dir_;
  std::string path_;
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 5}};
  master::TExtObjectListKmen masters_;
  platform::RecordingDialogHost* messages_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
  std::unique_ptr<TExtObjectListJMHZHlas26> list_;
};

}  // namespace pel::filings::jmhz::editors::testing
