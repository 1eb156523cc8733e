#pragma once
// The frames the deviation screens' forms are built with (the top frame
// with its banner, the month panel below), registered for one test.

#include "mainwindow/frames/FrameDolni3S.h"
#include "mainwindow/frames/ListFrames.h"

struct TPanelFrames {
  TPanelFrames() {
    pel::mainwindow::RegisterCalendarFrame();
    pel::mainwindow::RegisterListFrames();
  }
  ~TPanelFrames() {
    pel::mainwindow::UnregisterCalendarFrame();
    pel::mainwindow::UnregisterListFrames();
  }
  TPanelFrames(const TPanelFrames&) = delete;
  TPanelFrames& operator=(const TPanelFrames&) = delete;
};
