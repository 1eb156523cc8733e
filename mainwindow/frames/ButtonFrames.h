#pragma once
// The bottom button frames of the work-ticket, annual-tax and sick-leave
// list screens. A frame knows nothing of what its buttons do: each button
// calls the list screen's handler in its slot of TFFuncNastav; an empty
// slot does nothing, disables the button or shows "Zatím nezadáno !!!",
// as each frame's table of buttons says.

#include <QFrame>
#include <functional>
#include <map>
#include <string>

#include "mainwindow/frames/FrameHandlers.h"
#include "base/app/AppContext.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTimer;

namespace pel::mainwindow {

class TButtonFrame : public QFrame {
  Q_OBJECT
 public:
  // The frame never frees the settings; it outlives the frame.
  TButtonFrame(QWidget* owner, TFFuncNastav* settings, bool guarded);
  ~TButtonFrame() override;

  QStatusBar* StatBar;
  QLabel *PanelPosition, *PanelStatus;

  // "  12/240".
  void AktPozRadek(int row, int count);
  void SetStatusText(const std::string& text);
  // Code 6 focuses the frame's initial button; always true.
  bool SelectButon(QObject* sender, int code);
  [[nodiscard]] QPushButton* LastEntered() const { return last_; }
  // False while one of the frame's handlers runs (frames that guard).
  [[nodiscard]] bool Ready() const { return ready_; }

 protected:
  enum class TEmpty { Nothing, Disable, Message };
  QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, const char* hint, int slot,
                         TEmpty empty);
  // Calls the slot with the sender (guarded frames ignore a click while a
  // handler runs); false when the slot is empty.
  bool RunSlot(QObject* sender, int slot, TEmpty empty);
  // The ready flag is cleared while the call runs, set again after it
  // (also after an exception); a guarded frame ignores calls meanwhile.
  void RunGuarded(const std::function<void()>& call);
  virtual void ButtonEntered(QPushButton* button);
  // The button whose click becomes the default action, whichever is entered
  // (none: the entered one).
  QPushButton* fixed_default_ = nullptr;
  // Construction's last steps: the initial button entered, slot 18 set.
  void Finish(QPushButton* initial);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void AddStatusBar(int position_width, bool centred);

  TFFuncNastav* settings_;
  // What each button runs, for its click and for the default action.
  std::map<QPushButton*, std::function<void()>> runs_;
  // A button with its own run.
  QPushButton* AddCustomButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                               std::function<void()> run);
  QPushButton* initial_ = nullptr;

 private:
  QPushButton* last_ = nullptr;
  bool guarded_;
  bool ready_ = true;
};

// The three work-ticket frames: two action buttons and the delete button.
class TWorkTicketFrame : public TButtonFrame {
  Q_OBJECT
 public:
  QPushButton *BTkmenS, *BtZmenJm, *BtPrecCelUt;

 protected:
  TWorkTicketFrame(QWidget* owner, TFFuncNastav* settings);
  // Buttons of slots 1, 5 and 6 disabled where the slot is empty.
  void DisableEmpty();
  void DeleteClick();
};

class TFrameDazud : public TWorkTicketFrame {  // bottom kind 9
  Q_OBJECT
 public:
  TFrameDazud(QWidget* owner, TFFuncNastav* settings);
};

class TFrameKmenDazud : public TWorkTicketFrame {  // bottom kind 11
  Q_OBJECT
 public:
  TFrameKmenDazud(QWidget* owner, TFFuncNastav* settings);
};

class TFrameDokladyDazud : public TWorkTicketFrame {  // bottom kinds 13, 33
  Q_OBJECT
 public:
  TFrameDokladyDazud(QWidget* owner, TFFuncNastav* settings);
  QPushButton *BtZobrazitPol, *BitBtn2, *BitBtn3;
};

class TFrameRocDan : public TButtonFrame {  // bottom kind 10
  Q_OBJECT
 public:
  TFrameRocDan(QWidget* owner, TFFuncNastav* settings, bool show_checked);
  QPushButton *BTAktualizace, *BtFormular, *BtPotvrzeni, *BtVypocet, *Btseznam, *BitBtn1, *BtPrenos, *BtPodklady,
      *BtZkontrolovamo, *BtPoznamky, *BtDokumenty, *btnImportCSV, *BitBtn2, *BtNovZam;
  QCheckBox* ChbZobrZaskrtnute;
};

// The signals the frames hand on to the programs beside this one, asked
// through the context of the frame's grid form; unset, they do nothing.
struct TFrameOpeners {
  // Signals the sick-leave notice downloader: mode 1 from the notices
  // frame's timer, 2 and 3 from the sick-leave screens.
  std::function<void(int mode)> signal_sick_leave_downloader;
  // The employee frame's dialog of hidden employee kinds: true and the new
  // text when the user confirmed; unset, the text stays as it is.
  std::function<bool(QWidget* owner, std::string& kinds)> hidden_kinds_dialog;
};

// The context of the grid form a frame is made for (else the one current).
[[nodiscard]] base::AppContext& ContextOfFrameOwner(QWidget* owner);

// Signals the downloader through the context's frame openers.
void SignalSickLeaveDownloaderOf(const base::AppContext& context, int mode);

class TFrameFbrx : public TButtonFrame {  // bottom kind 20
  Q_OBJECT
 public:
  TFrameFbrx(QWidget* owner, TFFuncNastav* settings, bool show_checked);
  QPushButton *BTZobrNesch, *BtTiskNesch, *BtZobrNempri, *BtNacistNove, *BtPridejNesch, *BtUkonceni,
      *BtImportNesch, *BtTabNotif, *BtTiskNempri, *BtTiskUkonceni, *BtDotazVrep, *btn1, *BtStono, *BitBtn1,
      *BTExportDoOdchylek, *BtSmazatNesch;
  QTabBar* PageControlObdobi;
  QCheckBox *ChbZobrZaskrtnute, *ChbAutomatickyStahovat;
  QLineEdit *FilenameEditAktCSV, *FilenameEditNaslCSV;
  QTimer* TimerAutomatenaeschDownload;
  // Black for a status, red (255) for a failure.
  void ShowStatusText(const std::string& text);
  void ShowStatusError(const std::string& text);
  [[nodiscard]] bool StatusIsError() const { return status_error_; }
  // The company of the frame's grid form (else the one current when the
  // frame was made), whose downloader the frame's timer signals.
  base::AppContext& Context;

 private:
  bool status_error_ = false;
};

// The frame of the archived employees (bottom kind 14): the master data and
// personnel data of the current row and the deletion of the marked ones.
// Each button runs its slot or says "Zatím nezadáno !!!"; a click while a
// handler runs is ignored.
class TFrameKmenArchiv : public TButtonFrame {
  Q_OBJECT
 public:
  TFrameKmenArchiv(QWidget* owner, TFFuncNastav* settings);
  QPushButton *BTkmenS, *BtPers, *BtDeleteZam;
  // 5 focuses "Personální data", 6 "Kmenová data", 7 the deletion; always true.
  bool SelectArchiveButton(int number);
};

// The frame of the monthly employer reports (bottom kind 24): the sick-leave
// frame's controls, of which only the status queries, the change of GUID
// and of the forms' type and the query results show; the list screen may
// show the others. The default action is always slot 1.
class TFrameJMHZ : public TFrameFbrx {
  Q_OBJECT
 public:
  TFrameJMHZ(QWidget* owner, TFFuncNastav* settings, bool show_checked);
  QLabel* Label1;
};

// The frame of an employee's deductions (bottom kind 16), whose order is
// the order they are taken in: move the current row up or down, confirm
// the order. In state OUT it shows no buttons.
class TFrameSrazKmen : public TButtonFrame {
  Q_OBJECT
 public:
  TFrameSrazKmen(QWidget* owner, TFFuncNastav* settings);
  QPushButton *BtPosunRadkuNahoru, *BtPosunRadkuDolu, *BTSavePoradi;
  // The grid form's hooks around an action (its search windows).
  std::function<bool()> BeforeAction;
  std::function<void()> AfterAction;
  // The rows' order changed: the order may be confirmed again.
  void ZmenenoTrideni();

 private:
  // The slot between the hooks; a click while one runs is ignored.
  void RunWithHooks(QObject* sender, int slot, bool confirm);
};

// Registers "TFrameDazud", "TFrameRocDan", "TFrameKmenDazud",
// "TFrameDokladyDazud", "TFrameFbrx", "TFrameKmenArchiv", "TFrameJMHZ" and
// "TFrameSrazKmen" with the grid form's frame factory.
void RegisterButtonFrames();
void UnregisterButtonFrames();

}  // namespace pel::mainwindow
