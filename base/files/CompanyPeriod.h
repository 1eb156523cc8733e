#pragma once
// The facts of the current company period that every layer needs: the
// period and its state, the company, the plant, the division and the report
// formats. The company parameter object of the period implements it and is
// installed as the period while it is the process-wide one; code below the
// parameter record (file labels, the company log, the rights check) reads
// the period here and never needs start-up to wire it.

#include <cstdint>
#include <memory>
#include <string>

namespace pel::base {

struct TFileLabel;
struct TLabelParams;

class ICompanyPeriod {
 public:
  virtual ~ICompanyPeriod();

  [[nodiscard]] virtual std::uint16_t PeriodYear() = 0;   // P015
  [[nodiscard]] virtual std::uint8_t PeriodMonth() = 0;   // P016
  // The processing state letter ('I', 'O'); 0 when none is set (P020).
  [[nodiscard]] virtual char PeriodStateLetter() = 0;
  // Whether the period's payroll is after computation (state OUT).
  [[nodiscard]] virtual bool PayrollAfterComputation() = 0;
  [[nodiscard]] virtual std::int32_t CompanyIdNumber() = 0;  // P002
  [[nodiscard]] virtual std::string CompanyName() = 0;       // P001, UTF-8
  [[nodiscard]] virtual std::uint8_t PlantNumber() = 0;      // P007
  [[nodiscard]] virtual std::string PlantName() = 0;         // P006, UTF-8
  [[nodiscard]] virtual std::uint8_t Division() = 0;         // p065
  // Report-format entry 1-15: the new-page flag and the order code mapped
  // to the lists' sort numbers (0 when the entry has none).
  [[nodiscard]] virtual bool ReportFormatNewPage(int index) = 0;
  [[nodiscard]] virtual int ReportFormatSortNumber(int index) = 0;

  // "MM/YYYY" of the period.
  [[nodiscard]] std::string PeriodText();
  // What a label is checked against.
  [[nodiscard]] TLabelParams LabelParams();
  // Creates the label when there is none (kind, period and state of the
  // period); in every case stamps the plant number and the record length
  // (a range error outside 0-65535).
  void FillFileLabel(std::unique_ptr<TFileLabel>& label, char kind_letter, std::int32_t record_length);
  // Puts the period into a label; a wage-list label ('L') of an IN period
  // carries the previous month as OUT.
  void UpdateFileLabelPeriod(TFileLabel& label);
};

// The installed period; nullptr while no company parameters are loaded.
[[nodiscard]] ICompanyPeriod* CompanyPeriod();
// Installs a period (nullptr removes it) and returns the previous one. The
// process-wide company parameters do this themselves; tests install theirs.
ICompanyPeriod* SetCompanyPeriod(ICompanyPeriod* period);

// Installs a period for a scope and puts the previous one back.
class ScopedCompanyPeriod {
 public:
  explicit ScopedCompanyPeriod(ICompanyPeriod* period) : previous_(SetCompanyPeriod(period)) {}
  ~ScopedCompanyPeriod() { SetCompanyPeriod(previous_); }
  ScopedCompanyPeriod(const ScopedCompanyPeriod&) = delete;
  ScopedCompanyPeriod& operator=(const ScopedCompanyPeriod&) = delete;

 private:
  ICompanyPeriod* previous_;
};

}  // namespace pel::base
