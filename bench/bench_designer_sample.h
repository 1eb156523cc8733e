/*
 * Sets up one offscreen QApplication per process, generates a report definition as text lines, and
 * measures elapsed microseconds for the designer benchmarks.
 */
#pragma once
// What the designer's benchmarks share: the application they draw in and
// the sample definition of their elements (texts and frames spread over the
// five sections and one group).

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <string>

#include "reportdesigner/design/ChangeHistory.h"

namespace pel::bench::designer {

inline QApplication& App(const char* program) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QApplication keeps references to argc and argv for its whole life, so they are static like the
  // application. The program name of the first call stays in force.
  static int argc = 1;
  static std::string name = program;
  static char* argv[] = {name.data(), nullptr};
  static QApplication app(argc, argv);
  return app;
}

inline reportdesigner::design::TPredloha SampleDefinition(int elements) {
  reportdesigner::design::TPredloha t = {
      "I,0,\"Mzdový list\"", "I,1,6,50,10", "I,3,0,1,100,0", "I,3,1,1,80,0", "I,3,2,1,400,0",
      "I,3,3,1,60,0", "I,3,4,1,50,0", "I,4,0,\"Stredisko\",1,30,1,30,0", "I,6,0,8,8,0,1,1,1"};
  const char* codes[] = {"Z", "H", "T", "K", "P", "S0", "U0"};
  // Every fifth element is a frame and the rest are texts, so 500 elements give 100 frames.
  // Element 4 has code P, left 148 and top 4.
  for (int i = 0; i < elements; ++i) {
    const std::string code = codes[i % 7];
    const std::string left = std::to_string((i * 37) % 600), top = std::to_string(i % 10);
    if (i % 5 == 4)
      t.push_back(code + ",8,0," + left + "," + top + ",100,20,,1,0,0,15,15,0,,,,,\"\",0,\"\"");
    else
      t.push_back(code + ",1,0," + left + "," + top + ",120,18,Arial,10,0,0,0,0,238,\"Text prvku " +
                  std::to_string(i) + "\",0,0,0,\"\",0,\"\"");
  }
  return t;
}

inline double Micros(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace pel::bench::designer
