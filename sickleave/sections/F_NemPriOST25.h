#pragma once
// "Žádost o dávku / Podklady pro výplatu dávky": what the employer states
// in the attachment to a claim for a benefit other than sickness (care,
// maternity, paternity, long-term care): the request part and the
// payment-basis part, by the benefit kind and by the parts of the case
// (start, duration, end) chosen when the attachment was created. Values the
// kind or the parts do not show stay in the record as they are.

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "sickleave/sections/ItemRecord.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace pel::sickleave::sections {

// Two radio buttons of one answer, "1" for the first, "0" for the second.
struct TYesNo {
  QGroupBox* group = nullptr;
  QRadioButton *yes = nullptr, *no = nullptr;
  [[nodiscard]] std::string Text() const;
  void Show(const std::string& text) const;
};

// Numbered "Od"/"Do" date edits of one group of periods.
struct TPeriods {
  QGroupBox* group = nullptr;
  std::vector<QLineEdit*> from, to;
  int from_code = 0, to_code = 0;  // the codes of period 1
};

class TF_NemPriOST : public QDialog {
  Q_OBJECT
 public:
  // `write` stores the attachment at its place in the notice file; false
  // (or an exception) when it fails.
  TF_NemPriOST(TItemRecord& attachment, int benefit_kind, std::function<bool()> write, QWidget* parent = nullptr);

  [[nodiscard]] bool StartPart() const { return start_; }
  [[nodiscard]] bool DurationPart() const { return duration_; }
  [[nodiscard]] bool EndPart() const { return end_; }
  [[nodiscard]] bool Changed() const { return changed_; }

  // "Uložit": false when the write failed (the changes stay unsaved).
  bool SaveOstAttachment();

 public slots:
  void reject() override;

 private:
  void Build();
  void ShowOstAttachment();
  void UpdateDependents();
  void ObecChange();
  // The close question of unsaved changes; false keeps the form open.
  bool CanClose();
  [[nodiscard]] bool DurationOrEnd() const { return duration_ || end_; }
  [[nodiscard]] bool CareKind() const { return kind_ == 2 || kind_ == 6; }

  TItemRecord& record_;
  int kind_;
  std::function<bool()> write_;
  bool start_ = false, duration_ = false, end_ = false;
  bool changed_ = false;

 public:
  // Controls by their names.
  QAction *m_Ulozit = nullptr, *m_Zavrit = nullptr;
  QLineEdit* e_TypDpn = nullptr;
  QWidget* P_VTU = nullptr;
  QCheckBox *chb_Vznik = nullptr, *chb_Trvani = nullptr, *chb_Ukonceni = nullptr;
  QGroupBox *gb_Zamestnanec = nullptr, *gb_Zadost = nullptr, *gb_Podklady = nullptr, *gb_DiteOsetrovanaOsoba = nullptr,
            *gb_Vznik_OSE_DLO = nullptr, *gb_Vznik_PPM = nullptr, *gb_Vznik_OPP = nullptr, *gb_PPM_DetiVpeci = nullptr,
            *gb_OSE_ZavrenaSkola = nullptr, *gb_Vznik_OSE_JinaOsoba = nullptr, *gb_Vznik_OSE_DLO_Paragraf57 = nullptr,
            *gb_TrvUkon_Osetrovani = nullptr, *gb_TrvUkon_PlanovaneSmeny = nullptr,
            *gb_TrvUkon_PlanovaneSmenyOdpracoval = nullptr, *gb_Ukonceni_PosledniDen = nullptr;
  std::array<QLineEdit*, 4> employee_{};  // surname, first name, birth number, birth date
  QLineEdit *se_ZamestnanecTelefon = nullptr, *se_ZamestnanecEmail = nullptr;
  std::array<QLineEdit*, 4> person_{};  // surname, first name, birth number, birth date
  QLineEdit *de_Vznik_OST_OdeDne = nullptr, *de_TrvUkon_OST_DoDne = nullptr;
  QLabel* L_Zadost = nullptr;
  QComboBox *cb_Vznik_OSE_DuvodOsetrovani = nullptr, *cb_Vznik_PPM_DuvodPece = nullptr,
            *cb_Vznik_OPP_DuvodZadosti = nullptr, *cb_Vznik_OSE_DLO_Vztah = nullptr;
  QLineEdit* se_Vznik_OSE_IcoZavreneSkoly = nullptr;
  QPlainTextEdit* mem_Vznik_OSE_NazevZavreneSkoly = nullptr;
  TYesNo osamely_, dite16_, stridani_, domacnost_, narok_ppm_, narok_rp_, paragraf57_, pecoval_, planovane_,
      odpracoval_, volno_, pracoval_posl_;
  TPeriods pece_, smeny_dlo_, prace_, volno_dny_;
  std::array<std::array<QLineEdit*, 4>, 2> children_{};  // surname, first name, birth number, birth date
  QLineEdit *de_Ukonceni_OPP_DLO_DatumNavratDoPrace = nullptr, *ne_Ukonceni_OST_OdpracovalHod = nullptr,
            *ne_Ukonceni_OST_DelkaSmeny = nullptr;
};

// Shows the form modally over the attachment (the 2025 generation only).
void ShowNemPriOST(TItemRecord& attachment, int benefit_kind, std::function<bool()> write, QWidget* parent = nullptr);

}  // namespace pel::sickleave::sections
