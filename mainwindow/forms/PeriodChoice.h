#pragma once
// The dialog "Vyberte období a stav": one of the processed periods of the
// company (a month of the processing year, or the annual close shown as
// "01/<next year>") and a state (IN, OUT, IPE) among those that exist on
// disk. The payroll main window offers all three states; the bank and funds
// modules offer OUT and the open month. The dialog only chooses; the caller
// switches the period. Controls by name: L_Text, stcb_Obdobi, rb_IN, rb_OUT,
// rb_INPE, b_OK, b_Storno.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace pel::mainwindow {

// The states a caller offers: bits 1 << 1 IN, 1 << 2 OUT, 1 << 3 IPE.
inline constexpr std::uint8_t kOfferIn = 1 << 1;
inline constexpr std::uint8_t kOfferOut = 1 << 2;
inline constexpr std::uint8_t kOfferIpe = 1 << 3;

// Whether a period (month 1..13, state 1..3) exists on disk.
using TPeriodExists = std::function<bool(int month, int state)>;

// What the list offers.
struct TPeriodOffer {
  std::vector<std::string> entries;   // "MM/YYYY"
  std::vector<int> entry_month;       // month of each entry
  // index[month][state]: the entry offering it, -1 when not offered.
  std::array<std::array<int, 4>, 14> index{};
  int latest_month = 0;               // of the last entry added
  int latest_year = 0;
  int selected = -1;                  // the caller's current period, -1 when not offered
};

// The offer for the states; open_month adds the IN month after the last OUT
// month (months 13 down to 1, stopping at the first that has OUT). IPE is
// offered only with a non-zero IPE permission.
[[nodiscard]] TPeriodOffer BuildPeriodOffer(std::uint8_t states, bool open_month, int ipe_permission,
                                            int current_month, int current_state, const TPeriodExists& exists,
                                            int year);
// The company's periods of the start parameters: the period's parameter
// file and at least one "*.TAB" of its table folder.
[[nodiscard]] bool PeriodExistsOnDisk(int month, int state);

// The state the dialog preselects for an entry's month: OUT when offered,
// else IN, else (only with the IPE permission) IPE; 0 when none.
[[nodiscard]] int PreselectedState(const TPeriodOffer& offer, int month, int ipe_permission);

// True on OK with the chosen month and state and the latest offered period;
// false on "Storno" (nothing changed).
bool ChoosePeriodAndState(QWidget* parent, const std::string& text, int ipe_permission, std::uint8_t states,
                          bool open_month, int& latest_month, int& latest_year, int& state, int& month,
                          const TPeriodExists& exists = PeriodExistsOnDisk);

// The main window's call: the states first_state..last_state, without the
// open month.
bool ChoosePeriodAndState(QWidget* parent, const std::string& prompt, int user_type, int first_state, int last_state,
                          int& month, int& state);

}  // namespace pel::mainwindow
