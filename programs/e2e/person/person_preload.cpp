// A person at the screen of an installed program: loaded into the program
// by LD_PRELOAD (the end-to-end tests only; never linked into a program nor
// installed), it starts with the program's QApplication and works through
// the program's section of a script, as a person at its windows would,
// writing what she did and read into a report the test reads afterwards.
//
//   PEL_PERSON_SCRIPT  the script: a section "[Program]" per program (by
//                      the name of its file), a step a line
//   PEL_PERSON_REPORT  the report, appended to a line at a time: "Program:
//                      ok <step>", "Program: message <text>", "Program: read
//                      <name>: <text>", "Program: FAIL <step>: <what was in
//                      front>" and "Program: end"
//
// A program started by one that has the person (the launcher starts the
// payroll program) inherits the variables and so has her too. A program
// without a section in the script runs untouched. A step that fails ends
// the program at once: what started it goes on with its own section.
//
// Steps (arguments after the word, parts of them split by " | "; a wait
// gives up after 30 s unless its last part names other seconds):
//   window NAME [| s]     a window of that objectName or class in front
//   gone NAME [| s]       no window of that name shown any more
//   focus NAME            clicks the control of the window in front unless
//                         it has the focus, then waits for the focus in it
//   click NAME            clicks the middle of the control in front
//   row VIEW | TEXT       clicks the row of a list that starts with TEXT
//   type TEXT             types into the focused control
//   key KEYS              one key, as Qt names it ("Tab", "Ctrl+A", "3")
//   press CAPTION [| PART]  the button of the window in front, or of its
//                         control PART (waits for it)
//   menubar CAPTION       an item of the front window's menu bar (waits)
//   popup CAPTION         an item of the pop-up menu open in front
//   rightclick            a right click in the middle of the front window
//   message TEXT | B1, B2 [| s]   waits for a message box whose text holds
//                         TEXT and answers it by the first of its buttons
//                         there; boxes before it are a failure
//   answer B1, B2 | TEXT [| s]    answers every message box by the first of
//                         the buttons there until one holding TEXT was
//                         answered, or (TEXT "end") until the program ends
//   read NAME             the text the control in front shows, reported
//   shot NAME             with PEL_SHOTS_DIR set, a picture of the screen
// and in the controls of a form (waits as "window" does):
//   choose COMBO | ENTRY  opens the combo box's list and clicks the entry
//                         that starts with ENTRY
//   page CAPTION          clicks the tab of that caption of a page control
//   tick NAME [| on|off]  a check box of the window in front clicked on its
//                         box until it shows that state (on when not said;
//                         no click when it does already)
//   cell VIEW | COLUMN | ROW  clicks the cell of the grid in the column of
//                         that caption, in the row of that number (1 the
//                         first below the captions) or, when ROW is not a
//                         number, in the row whose cell there reads ROW
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextStream>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "programs/e2e/tests/person.h"

namespace {

using pel::e2e::Person;

constexpr int kDefaultWaitMs = 30000;

QString Program() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), -1); }

// A line to the report, written at once: the program may end any moment,
// and two programs write to it.
void Report(const QString& line) {
  const char* path = std::getenv("PEL_PERSON_REPORT");
  if (path == nullptr) return;
  const QByteArray bytes = (Program() + QStringLiteral(": ") + line + QLatin1Char('\n')).toUtf8();
  const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
  ::close(fd);
}

// Set as the program's QApplication goes: what she waits for then is over.
std::atomic<bool> g_program_ended{false};
// The steps she has still to do, a last one that waits for the program's
// end not counted: the program's end is the end of her script when none is
// left.
std::atomic<int> g_steps_left{0};
// She does nothing more: her script is over or stopped.
std::atomic<bool> g_at_rest{false};
std::atomic<bool> g_end_reported{false};

void ReportEnd() {
  if (!g_end_reported.exchange(true)) Report(QStringLiteral("end"));
}

QStringList SectionOf(const QString& program) {
  QFile file(QString::fromLocal8Bit(qgetenv("PEL_PERSON_SCRIPT")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList steps;
  bool mine = false;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      mine = line.mid(1, line.size() - 2) == program;
      continue;
    }
    if (mine) steps << line;
  }
  return steps;
}

QWidget* InFront() {
  if (QWidget* m = QApplication::activeModalWidget()) return m;
  return QApplication::activeWindow();
}

bool Named(const QWidget* w, const QString& name) {
  return w != nullptr && (w->objectName() == name || QLatin1String(w->metaObject()->className()) == name);
}

QWidget* ControlInFront(const QString& name) {
  QWidget* front = InFront();
  if (front == nullptr) return nullptr;
  if (Named(front, name)) return front;
  return front->findChild<QWidget*>(name);
}

// What is in front, for a failure: its name, title and texts.
QString FrontText() {
  QWidget* w = InFront();
  if (w == nullptr) return QStringLiteral("(no window)");
  return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() + QStringLiteral(" \"") +
         w->windowTitle() + QStringLiteral("\": ") + Person::ShownText(w).left(400);
}

bool MessageInFront() {
  QWidget* m = QApplication::activeModalWidget();
  return qobject_cast<QMessageBox*>(m) != nullptr || (m != nullptr && m->objectName() == QStringLiteral("F_Informuj"));
}

void Shot(const QString& name) {
  const QString dir = QString::fromLocal8Bit(qgetenv("PEL_SHOTS_DIR"));
  if (dir.isEmpty()) return;
  static int taken = 0;
  QTest::qWait(300);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    (void)screen->grabWindow(0).save(
        dir + QStringLiteral("/installed-%1-%2-%3.png").arg(Program()).arg(++taken, 2, 10, QLatin1Char('0')).arg(name),
        "PNG");
}

// A check box in front set as she wants it: a click on its box when it
// shows the other state, then its state waited for. A click on the middle
// of a wide one may miss its box and its text, and a blind click cannot say
// what it leaves, so no other step serves.
bool SetTicked(Person& p, const QString& name, bool on) {
  QCheckBox* box = nullptr;
  if (!p.WaitFor([&] { return (box = qobject_cast<QCheckBox*>(ControlInFront(name))) != nullptr && box->isVisible() && box->isEnabled(); },
                 kDefaultWaitMs))
    return false;
  if (p.Look([box] { return box->isChecked(); }) == on) return true;
  const QPoint at = p.Look([box] {
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  });
  p.Click(box, at);
  return p.WaitFor([box, on] { return box->isChecked() == on; }, 3000);
}

class Script {
 public:
  explicit Script(QStringList steps) : steps_(std::move(steps)) {}

  void Run() {
    g_steps_left = static_cast<int>(steps_.size());
    if (!steps_.isEmpty() && steps_.last().startsWith(QStringLiteral("answer ")) &&
        steps_.last().split(QStringLiteral(" | ")).value(1) == QStringLiteral("end"))
      --g_steps_left;
    RunSteps();
    g_at_rest = true;
  }

 private:
  void RunSteps() {
    for (const QString& step : steps_) {
      if (!Do(step)) {
        if (g_program_ended) return;
        Report(QStringLiteral("FAIL ") + step + QStringLiteral(": ") + p_.Look(FrontText));
        p_.Look([] { Shot(QStringLiteral("failed")); });
        // What started the program goes on once it has ended.
        std::_Exit(3);
      }
      Report(QStringLiteral("ok ") + step);
      --g_steps_left;
    }
    ReportEnd();
  }

  // The seconds a wait takes, from the last part when it is a number.
  static int WaitMs(QStringList& parts, int from) {
    bool number = false;
    const int s = parts.size() > from ? parts.last().trimmed().toInt(&number) : 0;
    if (!number) return kDefaultWaitMs;
    parts.removeLast();
    return s * 1000;
  }

  // Presses the first of the captions the box in front has; Return when it
  // has none of them. Reports the box's text.
  void AnswerBox(const QStringList& buttons) {
    Report(QStringLiteral("message ") + p_.Look([] { return Person::ShownText(QApplication::activeModalWidget()); })
                                            .simplified());
    for (const QString& b : buttons)
      if (p_.Press(b.trimmed())) return;
    p_.Key(Qt::Key_Return);
  }

  // Waits for what she expects; a message box her script does not answer
  // here, in front for two seconds, ends the wait at once.
  bool WaitUnlessAsked(const std::function<bool()>& shown, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    auto asked_since = std::chrono::steady_clock::time_point::max();
    while (std::chrono::steady_clock::now() < end && !g_program_ended) {
      if (p_.Look(shown)) return true;
      if (!p_.Look(MessageInFront)) asked_since = std::chrono::steady_clock::time_point::max();
      else if (asked_since == std::chrono::steady_clock::time_point::max()) asked_since = std::chrono::steady_clock::now();
      else if (std::chrono::steady_clock::now() - asked_since > std::chrono::seconds(2)) return false;
      Person::Pause(50);
    }
    return false;
  }

  // The box in front, held from the moment she reads it until it has gone.
  // Its address says nothing then: the box that follows an answered one is
  // often made where that one was. The guard is made, read and let go on
  // the program's thread, where the box lives.
  using HeldBox = std::shared_ptr<QPointer<QWidget>>;
  HeldBox BoxInFront() {
    return p_.Look([] { return std::make_shared<QPointer<QWidget>>(QApplication::activeModalWidget()); });
  }
  bool BoxShows(const HeldBox& box, const QString& text) {
    return p_.Look([&box, &text] { return !box->isNull() && Person::ShownText(box->data()).contains(text); });
  }
  bool WaitForBoxToGo(HeldBox box) {
    const bool gone =
        p_.WaitFor([&box] { return box->isNull() || QApplication::activeModalWidget() != box->data(); }, 5000);
    p_.Look([&box] { box.reset(); });
    return gone;
  }

  // The steps in the controls of a form: a combo box's entry, a page, a
  // check box, a grid's cell. Each waits for its control in the window in
  // front (a message box there instead fails it, as "window" does); nullopt
  // for a word that is none of them.
  std::optional<bool> DoFormStep(const QString& word, const QStringList& parts) {
    if (word == QStringLiteral("choose")) {
      const QString name = parts.value(0);
      if (!WaitUnlessAsked(
              [name] {
                auto* combo = qobject_cast<QComboBox*>(ControlInFront(name));
                return combo != nullptr && combo->isVisible() && combo->isEnabled();
              },
              kDefaultWaitMs))
        return false;
      return p_.ChooseInCombo(name, parts.value(1));
    }
    if (word == QStringLiteral("page")) {
      const QString caption = parts.value(0);
      QTabBar* bar = nullptr;
      int index = -1;
      if (!WaitUnlessAsked(
              [&] {
                QWidget* front = InFront();
                if (front == nullptr) return false;
                for (auto* b : front->findChildren<QTabBar*>())
                  for (int i = 0; b->isVisible() && i < b->count(); ++i)
                    if (b->isTabEnabled(i) && b->tabText(i).remove(QLatin1Char('&')).trimmed() == caption) {
                      bar = b;
                      index = i;
                      return true;
                    }
                return false;
              },
              kDefaultWaitMs))
        return false;
      // A click the busy window did not take (it was still finishing the
      // last step) is clicked again, as she would, until the wait is over.
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDefaultWaitMs);
      // A step before that the window was still finishing may move to
      // another page after hers came up (a save's check shows the page of
      // the field it names): she looks at the page a moment before she
      // works on it, and goes back to hers if it moved.
      do {
        p_.Click(bar, p_.Look([&] { return bar->tabRect(index).center(); }));
        if (p_.WaitFor([&] { return bar->currentIndex() == index; }, 2000)) {
          Person::Pause(400);
          if (p_.Look([&] { return bar->currentIndex() == index; })) return true;
        }
      } while (std::chrono::steady_clock::now() < end && !g_program_ended);
      return false;
    }
    if (word == QStringLiteral("tick")) {
      const QString name = parts.value(0);
      if (!WaitUnlessAsked(
              [&] {
                auto* box = qobject_cast<QCheckBox*>(ControlInFront(name));
                return box != nullptr && box->isVisible() && box->isEnabled();
              },
              kDefaultWaitMs))
        return false;
      return SetTicked(p_, name, parts.value(1) != QStringLiteral("off"));
    }
    if (word == QStringLiteral("cell")) {
      const QString name = parts.value(0), column_caption = parts.value(1), row_text = parts.value(2);
      bool numbered = false;
      const int row_number = row_text.toInt(&numbered);
      QAbstractItemView* view = nullptr;
      QRect cell;
      if (!WaitUnlessAsked(
              [&] {
                view = qobject_cast<QAbstractItemView*>(ControlInFront(name));
                if (view == nullptr || !view->isVisible()) return false;
                const QAbstractItemModel* model = view->model();
                int column = -1;
                for (int c = 0; c < model->columnCount() && column < 0; ++c)
                  if (model->headerData(c, Qt::Horizontal).toString().trimmed() == column_caption) column = c;
                if (column < 0) return false;
                int row = numbered ? row_number - 1 : -1;
                for (int r = 0; !numbered && r < model->rowCount() && row < 0; ++r)
                  if (model->index(r, column).data().toString().trimmed() == row_text) row = r;
                if (row < 0 || row >= model->rowCount()) return false;
                cell = view->visualRect(model->index(row, column));
                return cell.isValid();
              },
              kDefaultWaitMs))
        return false;
      p_.Click(view->viewport(), cell.center());
      // The grid, or the cell's editor it opened.
      return p_.WaitFor(
          [view] {
            QWidget* f = QApplication::focusWidget();
            return f != nullptr && (f == view || view->isAncestorOf(f));
          },
          3000);
    }
    return std::nullopt;
  }

  bool Do(const QString& step) {
    const QString word = step.section(QLatin1Char(' '), 0, 0);
    const QString rest = step.section(QLatin1Char(' '), 1);
    QStringList parts = rest.split(QStringLiteral(" | "));
    if (const std::optional<bool> done = DoFormStep(word, parts)) return *done;
    if (word == QStringLiteral("window")) {
      const int ms = WaitMs(parts, 1);
      const QString name = parts.value(0);
      // When the window stands there and nothing of the program has the
      // focus (the window manager, under a heavy load, has not given it back
      // after a box), she clicks into it after a while, as a person does:
      // the click asks the window manager to activate it.
      const auto since = std::chrono::steady_clock::now();
      bool clicked = false;
      return WaitUnlessAsked(
          [&] {
            if (Named(InFront(), name)) return true;
            if (clicked || InFront() != nullptr || std::chrono::steady_clock::now() - since < std::chrono::seconds(5))
              return false;
            for (QWidget* w : QApplication::topLevelWidgets())
              if (w->isVisible() && Named(w, name)) {
                clicked = true;
                Report(QStringLiteral("clicked into ") + name);
                w->activateWindow();
                break;
              }
            return false;
          },
          ms);
    }
    if (word == QStringLiteral("gone")) {
      const int ms = WaitMs(parts, 1);
      const QString name = parts.value(0);
      return WaitUnlessAsked(
          [name] {
            for (QWidget* w : QApplication::topLevelWidgets())
              if (w->isVisible() && Named(w, name)) return false;
            return true;
          },
          ms);
    }
    if (word == QStringLiteral("focus") || word == QStringLiteral("click")) {
      QWidget* w = nullptr;
      if (!p_.WaitFor([&] { return (w = ControlInFront(rest)) != nullptr && w->isVisible() && w->isEnabled(); }, kDefaultWaitMs))
        return false;
      if (word == QStringLiteral("click")) {
        p_.Click(w);
        return true;
      }
      if (!p_.Look([w] { return QApplication::focusWidget() == w; })) p_.Click(w);
      return p_.WaitFor([w] { return QApplication::focusWidget() == w; }, 3000);
    }
    if (word == QStringLiteral("row")) {
      QAbstractItemView* view = nullptr;
      const QString text = parts.value(1);
      QRect row;
      if (!p_.WaitFor(
              [&] {
                view = qobject_cast<QAbstractItemView*>(ControlInFront(parts.value(0)));
                if (view == nullptr || !view->isVisible()) return false;
                for (int r = 0; r < view->model()->rowCount(); ++r) {
                  const QModelIndex i = view->model()->index(r, 0);
                  if (i.data().toString().startsWith(text)) {
                    row = view->visualRect(i);
                    return true;
                  }
                }
                return false;
              },
              kDefaultWaitMs))
        return false;
      p_.Click(view->viewport(), row.center());
      return p_.WaitFor([view] { return QApplication::focusWidget() == view; }, 3000);
    }
    if (word == QStringLiteral("type")) {
      p_.Type(rest);
      return true;
    }
    if (word == QStringLiteral("key")) {
      const QKeySequence keys = QKeySequence::fromString(rest, QKeySequence::PortableText);
      if (keys.isEmpty()) return false;
      p_.Key(keys[0].key(), keys[0].keyboardModifiers());
      return true;
    }
    // A button or menu she looks for until its window has come.
    const auto until_done = [](const std::function<bool()>& act) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDefaultWaitMs);
      while (std::chrono::steady_clock::now() < end && !g_program_ended) {
        if (act()) return true;
        Person::Pause(100);
      }
      return false;
    };
    if (word == QStringLiteral("press") && parts.size() > 1) {
      // A button of a part of the window in front, known by its name.
      const QString caption = parts.value(0), within = parts.value(1);
      return until_done([&] {
        QAbstractButton* button = p_.Look([&]() -> QAbstractButton* {
          QWidget* part = ControlInFront(within);
          if (part == nullptr || !part->isVisible()) return nullptr;
          for (auto* b : part->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')).trimmed() == caption) return b;
          return nullptr;
        });
        if (button != nullptr) p_.Click(button);
        return button != nullptr;
      });
    }
    if (word == QStringLiteral("press")) return until_done([&] { return p_.Press(rest); });
    if (word == QStringLiteral("menubar")) return until_done([&] { return p_.ClickMenuBar(rest); });
    if (word == QStringLiteral("popup")) return p_.ChooseInPopup(rest);
    if (word == QStringLiteral("rightclick")) {
      QWidget* front = p_.Front();
      if (front == nullptr) return false;
      p_.RightClick(front);
      return true;
    }
    if (word == QStringLiteral("message")) {
      const int ms = WaitMs(parts, 2);
      const QString text = parts.value(0);
      if (!p_.WaitFor(MessageInFront, ms)) return false;
      HeldBox box = BoxInFront();
      if (!BoxShows(box, text)) return false;
      AnswerBox(parts.value(1).split(QLatin1Char(',')));
      return WaitForBoxToGo(std::move(box));
    }
    if (word == QStringLiteral("answer")) {
      const int ms = WaitMs(parts, 2);
      const QStringList buttons = parts.value(0).split(QLatin1Char(','));
      const QString until = parts.value(1);
      const bool to_the_end = until == QStringLiteral("end");
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
      while (std::chrono::steady_clock::now() < end && !g_program_ended) {
        if (p_.Look(MessageInFront)) {
          HeldBox box = BoxInFront();
          const bool last = !to_the_end && BoxShows(box, until);
          AnswerBox(buttons);
          if (!WaitForBoxToGo(std::move(box))) return false;
          if (last) return true;
        }
        Person::Pause(100);
      }
      return false;
    }
    if (word == QStringLiteral("read")) {
      QWidget* w = p_.Look([&] { return ControlInFront(rest); });
      if (w == nullptr) return false;
      Report(QStringLiteral("read ") + rest + QStringLiteral(": ") + p_.Look([w] {
               if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
               if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
               return Person::ShownText(w);
             }).simplified());
      return true;
    }
    if (word == QStringLiteral("shot")) {
      p_.Look([rest] { Shot(rest); });
      return true;
    }
    return false;
  }

  QStringList steps_;
  Person p_;
};

// At the program's QApplication: her section, on a thread of her own, as a
// person sits outside the program.
void StartThePerson() {
  QStringList steps = SectionOf(Program());
  if (steps.isEmpty()) return;
  qAddPostRoutine([] {
    g_program_ended = true;
    // The step she is at ends first (a click that closed the program
    // returns after it); one that waits on the program stays at it, and
    // when it is her last the program ended as she meant it to.
    for (int i = 0; i < 25 && !g_at_rest; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (g_steps_left <= 0 || (g_steps_left == 1 && !g_at_rest)) ReportEnd();
  });
  std::thread([steps = std::move(steps)] { Script(steps).Run(); }).detach();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartThePerson)
