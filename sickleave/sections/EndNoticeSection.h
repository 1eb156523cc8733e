#pragma once
// The employer's end-of-sickness notice on tab "Ukončení" of the 2025 case
// form: who files, the return to work, the last day of the incapacity with
// its hours, the periods worked during it, the issue date and a corrective
// filing; for care and long-term care the kind's details instead. Load
// fills the controls from the end notice, Store writes them back (false
// with a message when a value is refused); every change emits Changed.

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/sections/ItemRecord.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pel::sickleave::sections {

// What the section needs of the form around it; each has a plain default.
struct EndNoticeHooks {
  // "Neschopen Do" of tab "Aktuální" (default: the end notice's own 12319).
  std::function<std::string()> current_end_date;
  // The shift-length lookup: mode 0 the last day of the incapacity; the
  // code (0 found, 1-10 nothing, 11-99 not found, 101+ error) and hours.
  std::function<int(int mode, const std::string& from, const std::string& to, double& hours)> shift_length;
  // "Uložit" is enabled (unsaved changes).
  std::function<bool()> unsaved;
  std::function<void()> print;
  std::function<void()> export_xml;
  // The typed-date check of the sick-leave screens (default: accepts).
  std::function<bool(QLineEdit*)> check_date;
};

class TEndNoticeSection : public QWidget {
  Q_OBJECT
 public:
  // `older`: the older case form's twin, which fills and stores the notice
  // for every benefit kind (showing it for a sickness only), has no care
  // details and looks the working time up also without a linked employee.
  explicit TEndNoticeSection(QWidget* parent = nullptr, bool older = false);

  [[nodiscard]] bool Older() const { return older_; }

  EndNoticeHooks hooks;

  void Load(const dpn25::Type_Neschopenka_obj& c, const TItemRecord& end);
  // The older twin over a case of the older notice file; the end notice's
  // items go by the same codes as the 2025 section's, the caller's record
  // answers them.
  void Load(const dpn::Type_Neschopenka_obj& c, const TItemRecord& end);
  [[nodiscard]] bool Store(TItemRecord& end);


  // Handlers of the controls (also run by the program's own changes).
  void rb_HU_HlaseniZamestnavateleClick();
  void rb_HU_HlaseniOSVCClick();
  void yn_HU_NavratDoPraceChange();
  void yn_HU_PosledniDenPracovalChange();
  void b_Ukonceni_TiskFormulareClick();
  void b_Ukonceni_ExportXMLClick();
  // Fills the working time of the last day from the schedule (mode 0) when
  // forced or the last-day answer changed: 0, 1 not found, 2 error.
  int PripNaplnDelkuSmenyProNaposledPracNeboZacalPrac(int mode, bool force);

 signals:
  void Changed();

 private:
  void ChangeSheetUkonceni();
  void LoadItems(const TItemRecord& end);
  void StoreNotice(TItemRecord& end);
  void ShowHuChoice(const TItemRecord& end);
  void SetHuReporterKind(bool employer);
  void ApplyReturnToWork();
  void ApplyLastDayWorked();
  // The rules between the return date and "Neschopen Do"; false after the
  // message (the last-day answer may have been turned).
  [[nodiscard]] bool CheckReturnToWorkDate();
  [[nodiscard]] bool CheckLastDayWorkedAgainstReturn();
  [[nodiscard]] bool CheckWholeHours();
  [[nodiscard]] bool ActionAllowed(const char* kind_message);
  void SetLastDay(bool worked);
  [[nodiscard]] std::string CurrentEnd(const TItemRecord* end) const;

  bool older_ = false;
  int kind_ = 0;
  bool has_employee_ = false;
  bool filling_ = false;
  bool remembered_last_day_ = false;
  double remembered_hours_ = 0;
  std::string own_end_;

  QGroupBox* gb_HlaseniZamestnavatele;
  QGroupBox* gb_HU_TlacitkaUkonceni;
  QGroupBox* gb_Ukonceni_OSE_Upresneni;
  QGroupBox* gb_Ukonceni_DLO_Upresneni;
  QGroupBox* gb_HU_PoslDen;
  QRadioButton* rb_HU_HlaseniZamestnavatele;
  QRadioButton* rb_HU_HlaseniOSVC;
  QCheckBox* chb_HU_OpravnePodani;
  QLineEdit* de_HU_DatumVystaveni;
  QLabel* L_HU_NavratDoPrace;
  QLabel* L_HU_NavratOSVC;
  QCheckBox* yn_HU_NavratDoPrace;
  QLabel* L_HU_Dne;
  QLineEdit* de_HU_DatumNavratDoPrace;
  QLabel* L_HU_ZDuvodu;
  QLineEdit* se_HU_DuvodNEnavratDoPrace;
  QCheckBox* yn_HU_PosledniDenPracoval;
  QLabel* L_HU_PocetOdpracHodinPoslDenPD;
  QDoubleSpinBox* ne_HU_PocetOdpracHodinPoslDenPD;
  QLabel* L_HU_PracovniDobaPoslDenPD;
  QDoubleSpinBox* ne_HU_PracovniDobaPoslDenPD;
  QLineEdit* se_HU_DuvodVystaveniPisemne;
  std::array<QLineEdit*, 12> worked_from_{};
  std::array<QLineEdit*, 12> worked_to_{};
  QPushButton* b_Ukonceni_TiskFormulare;
  QPushButton* b_Ukonceni_ExportXML;
  QComboBox* cb_Ukonceni_OCRtypCoronaV;
  QCheckBox* chb_Ukonceni_OSE_Onemocnela;
  QCheckBox* chb_Ukonceni_OSE_NarizenaKarantena;
  QCheckBox* chb_Ukonceni_OSE_NemuzePecovatODite;
  QLineEdit* de_Ukonceni_OSE_DatumOd;
  QLineEdit* de_Ukonceni_OSE_DatumDo;
  QLineEdit* de_Ukonceni_DLO_DatumDo;
};

}  // namespace pel::sickleave::sections
