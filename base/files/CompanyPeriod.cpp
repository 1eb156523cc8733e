/*
 * Keeps one unowned pointer to the installed period and derives text, check values and file labels
 * from whatever that period's virtual getters return at the call. FillFileLabel creates or
 * restamps a label; UpdateFileLabelPeriod moves an existing one to the current period.
 */
#include "base/files/CompanyPeriod.h"

#include "core/text/S_NUM.h"
#include "base/files/FileLabel.h"
#include "platform/state/process_state.h"

namespace pel::base {

namespace {
// Not owned: the process-wide company parameters (or a test's period).
ICompanyPeriod* g_period = nullptr;
}  // namespace

ICompanyPeriod::~ICompanyPeriod() {
  // Only the installed period clears the pointer; destroying another leaves the installed one in
  // place.
  if (g_period == this) g_period = nullptr;
}

std::string ICompanyPeriod::PeriodText() {
  return core::IntToStrPadLeft("0", PeriodMonth(), 2) + "/" + core::IntToStrPadLeft("0", PeriodYear(), 4);
}

TLabelParams ICompanyPeriod::LabelParams() {
  return TLabelParams{PlantNumber(), PeriodYear(), PeriodMonth(), PeriodStateLetter()};
}

void ICompanyPeriod::FillFileLabel(std::unique_ptr<TFileLabel>& label, char kind_letter,
                                   std::int32_t record_length) {
  // An existing label keeps its kind, period and state, and kind_letter is then ignored.
  if (!label) {
    label = std::make_unique<TFileLabel>();
    label->KindLetter = static_cast<std::uint8_t>(kind_letter);
    if (kind_letter == 'P') label->SetExtraValue(1);
    label->Year = PeriodYear();
    label->Month = PeriodMonth();
    label->StateLetter = static_cast<std::uint8_t>(PeriodStateLetter());
  }
  label->PlantNumber = PlantNumber();
  // Checked before the narrowing cast, which would turn 65536 into 0.
  if (record_length < 0 || record_length > 65535) {
    throw core::RangeError("Délka věty mimo rozsah: " + core::IntToString(record_length));
  }
  label->RecordLength = static_cast<std::uint16_t>(record_length);
}

void ICompanyPeriod::UpdateFileLabelPeriod(TFileLabel& label) {
  const char state = PeriodStateLetter();
  label.Year = PeriodYear();
  // The kind comes from the label, so it must be set beforehand. In month 6 with state 'I', an 'L'
  // label gets 5 and 'O', others 6 and 'I'.
  if (label.KindLetter == 'L' && state == 'I') {
    const int month = PeriodMonth();
    label.Month = static_cast<std::uint8_t>(month <= 1 ? 12 : month - 1);
    label.StateLetter = 'O';
  } else {
    label.Month = PeriodMonth();
    label.StateLetter = static_cast<std::uint8_t>(state);
  }
}

ICompanyPeriod* CompanyPeriod() { return g_period; }

ICompanyPeriod* SetCompanyPeriod(ICompanyPeriod* period) {
  ICompanyPeriod* previous = g_period;
  g_period = period;
  return previous;
}

}  // namespace pel::base

namespace pel::base {
namespace {
// The constant exists for its initializer, which registers a reset and a check that the reset took
// effect.
[[maybe_unused]] const bool kCompanyPeriodStateRegistered = platform::register_process_state(
    "the company period", [] { (void)SetCompanyPeriod(nullptr); }, [] { return g_period == nullptr; });
}  // namespace
}  // namespace pel::base
