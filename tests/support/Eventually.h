// Checks of what holds once events have been handled: the test handles events until the
// condition holds or the time limit has passed, then checks it as QVERIFY and QCOMPARE do, so
// a failure shows the values as they were at the limit.
// They take the place of the toolkit's QTRY_ macros, which in Qt 6.8 convert their time
// limit to std::chrono::milliseconds and store its count (a long) in an int inside the macro:
// -Wconversion reports that narrowing at every line that uses one.
#pragma once

#include <QTest>

#define EVENTUALLY_VERIFY_WITHIN(expr, timeoutMs)                                            \
    do {                                                                                     \
        static_cast<void>(QTest::qWaitFor([&]() -> bool { return static_cast<bool>(expr); }, \
                                          timeoutMs));                                       \
        QVERIFY(expr);                                                                       \
    } while (false)

#define EVENTUALLY_VERIFY(expr) EVENTUALLY_VERIFY_WITHIN(expr, 5000)

#define EVENTUALLY_COMPARE(actual, expected)                                                    \
    do {                                                                                        \
        static_cast<void>(QTest::qWaitFor([&]() -> bool { return (actual) == (expected); }, 5000)); \
        QCOMPARE(actual, expected);                                                             \
    } while (false)
