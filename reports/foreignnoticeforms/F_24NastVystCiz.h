#pragma once
// The form of one foreigner notice: the employee's data from the master
// record shown read-only, the items only the notice holds (labour-office
// branch, permit, place of work, way of ending, request ID ...) completed
// and written back into the notice file. It opens in view mode; "Editovat"
// opens the notice file for update (another user holding it keeps the form
// read-only), the first change enables "Uložit".

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "records/builtin/classifications.h"
#include "reports/foreignnoticeforms/ForeignNoticeFormOpeners.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports::foreignnoticeforms {

[[nodiscard]] std::string NoticeFormHeading(int notice_kind);

class TF_24NVC : public QDialog {
  Q_OBJECT

 public:
  TF_24NVC(QWidget* owner, bool edit_allowed, int notice_kind, int file_kind,
           payrolldata::Type_NastVystCiz_obj& notice, tableview::TExtTableIndexFilter& view);
  ~TF_24NVC() override;

  // True once the checks passed (also when the write failed: the file layer
  // has told, and the form stays marked changed).
  bool SaveRecord(bool skip_checks);
  [[nodiscard]] bool Changed() const { return changed_; }
  [[nodiscard]] bool ReadOnly() const { return read_only_; }

  void b_GenerujIDpozadavkuClick();
  void cb_SdeleniUkonceniChange();
  void ne_GlobalChange();
  void m_UlozitClick();
  void m_EditovatClick();
  void m_TiskFormulareClick();
  void m_ZavritClick();
  void m_VerzeClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool CheckBeforeSave();
  bool CheckForeignerStatus();
  void BuildWindow();
  void FillChoiceLists();
  void SetValuesForm();
  void ShowEmployeeData();
  void LockFields();
  void UnlockFields();
  void ShowGroupsForKind();
  [[nodiscard]] std::vector<QWidget*> EditableFields() const;

  payrolldata::Type_NastVystCiz_obj& notice_;
  records::TObjectListKZam occupations_;
  records::TObjectListCzNace activities_;
  tableview::TExtTableIndexFilter& view_;
  int notice_kind_, file_kind_;
  bool changed_ = true, read_only_ = false, load_error_ = false, same_month_ = false;

  QAction *m_Ulozit = nullptr, *m_Editovat = nullptr, *m_TiskFormulare = nullptr, *m_Zavrit = nullptr,
          *m_Verze = nullptr;
  QLabel* Formular = nullptr;
  QComboBox *cb_KrajPob = nullptr, *cb_CizinecJe = nullptr, *cb_DruhPovoleni = nullptr,
            *cb_VydalaKrajPob = nullptr, *cb_FormaZam = nullptr, *cb_VzdelaniPozad = nullptr,
            *cb_SdeleniUkonceni = nullptr, *cb_Varianta = nullptr;
  QLineEdit *ne_CisloKarty = nullptr, *ne_VydanoDne = nullptr, *ne_PlatnostDo = nullptr, *ne_CisloVPM = nullptr,
            *ne_Ulice = nullptr, *ne_Obec = nullptr, *ne_PSC = nullptr, *ne_CisPopis = nullptr,
            *ne_CisOrient = nullptr, *ne_DatumUkonceni = nullptr, *ne_NepotrebujeOd = nullptr,
            *ne_IdPozadavku = nullptr, *ne_PredchoziId = nullptr;
  QCheckBox* ch_Agentura = nullptr;
  QPlainTextEdit* m_JinyPopis = nullptr;
  QPushButton* b_GenerujIDpozadavku = nullptr;
  QLabel *l_DatumUkonceni = nullptr, *l_NepotrebujeOd = nullptr, *l_Informace = nullptr;
  QLabel *l_OsCislo = nullptr, *l_Jmeno = nullptr, *l_Narozen = nullptr, *l_RodneCislo = nullptr,
         *l_Pohlavi = nullptr, *l_ZamestnanOd = nullptr, *l_ZamestnanDo = nullptr, *l_TrvalyPobyt = nullptr,
         *l_Dorucovani = nullptr, *l_Vzdelani = nullptr, *l_PracVztah = nullptr, *l_Profese = nullptr,
         *l_Zarazeni = nullptr;
  QGroupBox *gb_Informace = nullptr, *gb_Cizinec = nullptr, *gb_Povoleni = nullptr, *gb_VPM = nullptr,
            *gb_TrvalyPobyt = nullptr, *gb_Doklady = nullptr, *gb_Dorucovani = nullptr, *gb_Vzdelani = nullptr,
            *gb_Ukonceni = nullptr, *gb_FormaZam = nullptr, *gb_Varianta = nullptr;
};

// Opens the form of the list screen's notice modally (what the list
// screen's update action shows).
void ShowForeignerNoticeForm(int notice_kind, int file_kind, payrolldata::Type_NastVystCiz_obj& notice,
                             tableview::TExtTableIndexFilter& view);

}  // namespace pel::reports::foreignnoticeforms
