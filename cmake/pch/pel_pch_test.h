// What a test program's files include besides the target's own headers.
#pragma once

#include <pel_pch.h>

#include <gtest/gtest.h>

#if defined(QT_TESTLIB_LIB)
#include <QtTest/QTest>
#endif
