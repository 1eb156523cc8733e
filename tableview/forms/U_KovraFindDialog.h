#pragma once
// The tree search window `TFindKovraDialog` ("Vyhledej ve stromu"): it only
// collects the text and options and calls the search method of the form that
// opened it. Closing hides it; the form keeps it for the next search.

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QAction;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pel::tableview {

// Search text, upward, case-sensitive, a fourth flag (always true), repeat
// → found.
using TKovraFindMethod = std::function<bool(const std::string& text, bool upward, bool case_sensitive,
                                            bool fourth, bool repeat)>;

class TFindKovraDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFindKovraDialog(QWidget* parent = nullptr);

  QTabWidget* PageControl;
  QLineEdit* EdHledanyText;
  QLabel* Zprava;
  QPushButton* BitBtnHledat;
  QPushButton* BitBtnZrusit;
  QGroupBox* GBSmer;
  QRadioButton* CHNahoru;
  QRadioButton* ChDolu;
  QCheckBox* ChbDokola;
  QCheckBox* XUpCase;

  bool SearchAllowed = false;
  TKovraFindMethod SearchMethod;
  std::function<void(TFindKovraDialog&)> OnSynShow, OnSynHide, OnSynClose;

  // "Hledat" and Enter in the search edit.
  void Hledej();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the form's search window: made on first use (allowed, with the
// form's method), shown and focused; exceptions on the way are swallowed.
void ShowKovraFindDialog(TFindKovraDialog*& dialog, QWidget* owner, TKovraFindMethod method);

}  // namespace pel::tableview
