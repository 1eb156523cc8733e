#pragma once
// The common data of one sick-leave case: the current-state record (mode
// 0, the detail form's tab "Aktuální", where the user may correct them) or
// one change notice (mode 5, read-only). An embeddable QWidget over the
// record and its case; the detail form places it, sets the event slots and
// saves the current-state frame through StoreObec, then writes the record.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "sickleave/records/Dpn25Case.h"

namespace pel::sickleave::forms {

inline constexpr int kFrameCurrentState = 0;
inline constexpr int kFrameChange = 5;

class TFr_ObecDpn25 : public QWidget {
  Q_OBJECT
 public:
  TFr_ObecDpn25(dpn25::Type_Dpn_obj& record, const dpn25::Type_Neschopenka_obj& c, int mode, bool read_only,
                bool editable_incapacity, QWidget* parent = nullptr);

  // Lays the frame out for the case's benefit kind and applies read_only.
  void ShowObec(bool read_only);
  // True when nothing changed, or the values passed the checks and went
  // into the record (in memory); false after a refused check.
  [[nodiscard]] bool StoreObec();
  // Shows the record's values again, as when the frame was made.
  void Reload();
  [[nodiscard]] bool IsValidDateObec(QLineEdit* edit);
  [[nodiscard]] bool CheckNeschopenOd();
  [[nodiscard]] bool CheckNeschopenDo();
  [[nodiscard]] bool CheckNaposledPracoval();
  void ObstarejDatumUpdate();
  [[nodiscard]] bool IsModified() const { return modified_; }
  // After the detail form wrote the record.
  void ClearModified() { modified_ = false; }
  [[nodiscard]] bool IsEnteredByHand() const { return entered_by_hand_; }
  // The day the checks and the update stamp count as today.
  void SetToday(core::TYPDATUM today) { today_ = today; }

  // Leaving an edit (connected to each edit's editingFinished).
  void de_Obec_DatumNeschopenOdExit();
  void de_Obec_DatumNeschopenDoExit();
  void PatientFieldExit(QLineEdit* edit);
  void de_Obec_NaposledPracovalExit();
  void FrameObecChange();
  void FrameObecSaveChange();
  void chb_Obec_JeNavazujiciDpnClick();
  // The link to a previous sick leave: the details are shown while the box
  // is ticked; the ID ("neznámé" for -1) and the day count (kept when
  // negative) as the check found them.
  void ShowNavaznostDetails();
  void ShowPreviousCase(int id, int days);
  void ShowPreviousCase(const std::string& id, int days);
  void SetFollowsPrevious(bool follows);

  // Event slots, empty after construction.
  std::function<void()> OnSaveChange, OnChange, OnNeschopenOdExit, OnPrijmeniExit, OnJmenoExit, OnRodneCisloExit,
      OnDatumNarozeniExit, OnNaposledPracovalExit, OnNaposledOdpracovalHodExit, OnDelkaSmenyPoslExit,
      OnJeNavazujiciDpnClick;

  QLineEdit* de_Obec_DatumNeschopenOd = nullptr;
  QLineEdit* de_Obec_DatumNeschopenDo = nullptr;
  QLineEdit* se_Obec_Prijmeni = nullptr;
  QLineEdit* se_Obec_Jmeno = nullptr;
  QLineEdit* se_Obec_RodneCislo = nullptr;
  QLineEdit* de_Obec_DatumNarozeni = nullptr;
  QLabel* L_Obec_Osoba = nullptr;
  QPlainTextEdit* mem_Obec_PoznDpn = nullptr;
  QLabel* L_Obec_ZpusobVytvoreni = nullptr;
  QLineEdit* de_Obec_DatumRucZad = nullptr;
  QLineEdit* de_Obec_DatumUpdate = nullptr;
  QLabel* L_TypZmeny1 = nullptr;
  QGroupBox* gb_Obec_PosledniDen = nullptr;
  QLineEdit* de_Obec_NaposledPracoval = nullptr;
  QLineEdit* ne_Obec_NaposledOdpracovalHod = nullptr;
  QLineEdit* ne_Obec_DelkaSmenyPosl = nullptr;
  QGroupBox* gb_Obec_Upresneni = nullptr;
  QComboBox* cb_Obec_KodDruhuNemoci = nullptr;
  std::array<QCheckBox*, 3> injury{};  // chb_Obec_PracovniUraz, _UrazJinaOsoba, _AlkoholOmamneLatky
  QGroupBox* gb_Obec_Adresa = nullptr;
  QGroupBox* gb_Obec_Adresa2 = nullptr;
  QGroupBox* gb_Obec_Vychazky = nullptr;
  QGroupBox* gb_Obec_AtributyZmeny = nullptr;
  // " Návaznost " of a sickness's current state.
  QGroupBox* gb_Obec_Navaznost = nullptr;
  QCheckBox* chb_Obec_JeNavazujiciDpn = nullptr;
  QLabel* L_Obec_InternIDpredDpn_Hodnota = nullptr;
  QLineEdit* ne_Obec_PocDnuPredchDpn = nullptr;
  // " Hospitalizace " of care, paternity and long-term care: five entries
  // " 1. " ... " 5. " with de_Obec_OST_Hospitalizace_<i>od / _<i>do.
  QGroupBox* gb_Obec_Hospitalizace = nullptr;
  std::array<QGroupBox*, 5> hospitalisation_entries{};
  std::array<QCheckBox*, 6> changed_attributes{};  // chb_ObecZmena_NeschopenOd ... _UpresneniNeschopnosti

 private:
  QLineEdit* AddEdit(const char* name, const char* label, int code, QWidget* group, std::vector<QLineEdit*>* list);
  void Fill();
  [[nodiscard]] core::TYPDATUM DateIn(const QLineEdit* edit) const;
  [[nodiscard]] bool DateChanged(const QLineEdit* edit) const;
  [[nodiscard]] bool Refuse(const std::string& message, QLineEdit* focus);
  void SetFocusIfCan(QWidget* control);
  void ShowOrigin();
  void MarkUpdatedByHand();
  [[nodiscard]] int Benefit() const { return case_.BenefitKind(); }

  dpn25::Type_Dpn_obj& record_;
  const dpn25::Type_Neschopenka_obj& case_;
  int mode_;
  bool read_only_;
  bool editable_incapacity_;
  bool modified_ = true;
  bool entered_by_hand_ = false;
  core::TYPDATUM today_;
  std::vector<std::pair<QLineEdit*, int>> bound_;  // every edit with its item
  std::vector<std::pair<QLineEdit*, std::string>> loaded_;  // what each edit showed when filled
  std::vector<QLineEdit*> patient_, doctor_, employment_, addresses_, outings_, last_day_, hospitalisations_;
  [[nodiscard]] bool HospitalisationsShown() const;
  std::array<bool, 6> attribute_bits_{};
  QWidget* navaznost_details_ = nullptr;
};

}  // namespace pel::sickleave::forms
