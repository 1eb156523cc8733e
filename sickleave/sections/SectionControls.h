#pragma once
// Small makers of the named controls the sections are built of, and the
// conversions between the controls and the items' texts.

#include <charconv>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sickleave/sections/ItemRecord.h"

namespace pel::sickleave::sections {

template <class T>
T* Named(QWidget* parent, const std::string& name, const std::string& caption) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromStdString(name));
  if constexpr (requires { w->setText(QString()); }) w->setText(QString::fromStdString(caption));
  return w;
}

inline QGroupBox* Group(QWidget* parent, const std::string& name, const std::string& caption) {
  auto* g = new QGroupBox(QString::fromStdString(caption), parent);
  g->setObjectName(QString::fromStdString(name));
  return g;
}

inline QLineEdit* TextEdit(QWidget* parent, const std::string& name, int max_length) {
  auto* e = Named<QLineEdit>(parent, name, "");
  if (max_length > 0) e->setMaxLength(max_length);
  return e;
}

inline QLineEdit* DateEdit(QWidget* parent, const std::string& name, const std::string& hint) {
  auto* e = TextEdit(parent, name, 10);
  e->setToolTip(QString::fromStdString(hint));
  return e;
}

// Hours with one decimal.
inline QDoubleSpinBox* HoursEdit(QWidget* parent, const std::string& name) {
  auto* e = Named<QDoubleSpinBox>(parent, name, "");
  e->setDecimals(1);
  e->setRange(0, 24);
  e->setSuffix(" hod");
  return e;
}

// The empty date shows as an empty edit.
inline void SetDateText(QLineEdit* e, const std::string& text) {
  e->setText(IsEmptyDateText(text) ? QString() : QString::fromStdString(text));
}
inline std::string DateText(const QLineEdit* e) { return e->text().trimmed().toStdString(); }
inline std::string StoredDate(const QLineEdit* e) {
  const std::string t = DateText(e);
  return t.empty() ? kEmptyDate : t;
}

// "DD.MM.RRRR" as RRRRMMDD for comparisons; 0 for anything else.
inline long DateKey(const std::string& text) {
  int d = 0, m = 0, y = 0;
  if (std::sscanf(text.c_str(), "%d.%d.%d", &d, &m, &y) != 3) return 0;
  return y * 10000L + m * 100L + d;
}

// Numbers are read and written with "." whatever the machine's locale.
inline double NumberOf(const std::string& text) {
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  const std::size_t start = t.find_first_not_of(' ');
  double value = 0;
  if (start != std::string::npos) (void)std::from_chars(t.data() + start, t.data() + t.size(), value);
  return value;
}

inline std::string HoursText(const QDoubleSpinBox* e) {
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, e->value(), std::chars_format::fixed, 1);
  return std::string(buf, written.ptr);
}

}  // namespace pel::sickleave::sections
