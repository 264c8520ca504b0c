// The integer parse of settings text: every accepted and refused form.
#include "settings/StrToInt.h"

#include <QtTest>

using namespace pivro;

// Runs StrToInt over a table of texts and checks whether a number comes back and, if so, which
// one. parses_data fills the rows through two small helpers, one for accepted and one for refused
// texts, and parses runs once for each row. Blanks may lead but not trail, and a sign goes with
// decimal digits only.
class TestStrToInt : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
};

void TestStrToInt::parses_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    auto ok = [](const char* name, const QByteArray& t, int v) { QTest::newRow(name) << t << true << v; };
    // The 0 only fills the column: parses does not compare the value of a refused text.
    auto bad = [](const char* name, const QByteArray& t) { QTest::newRow(name) << t << false << 0; };
    ok("plain", "7", 7);
    ok("plus sign", "+7", 7);
    ok("minus sign", "-7", -7);
    ok("leading zero", "07", 7);
    ok("many leading zeros", "0000000000012", 12);
    ok("leading blanks", "  7", 7);
    ok("zero", "0", 0);
    ok("minus zero", "-0", 0);
    ok("largest", "2147483647", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    ok("smallest", "-2147483648", -2147483647 - 1);
    ok("dollar hex", "$7", 7);
    ok("x hex", "x7", 7);
    ok("X hex", "X1f", 31);
    ok("0x hex", "0x7", 7);
    ok("0X hex", "0XC", 12);
    ok("small hex digits", "$ff", 255);
    // Eight digits fill all 32 bits, and the pattern is read as two's complement: all ones give
    // -1.
    ok("eight hex digits", "$FFFFFFFF", -1);
    ok("pattern taken as signed", "$80000000", -2147483647 - 1);
    ok("leading hex zeros do not count", "$000000000001", 1);
    ok("blanks before hex", " $C", 12);
    bad("empty", "");
    bad("blanks only", "   ");
    bad("trailing blank", "7 ");
    bad("tab before", "\t7");
    bad("sign alone", "-");
    bad("plus alone", "+");
    bad("blank after sign", "- 7");
    bad("double sign", "--7");
    bad("one past largest", "2147483648");
    bad("one past smallest", "-2147483649");
    bad("huge", "99999999999999999999");
    // Nine digits that count need 33 bits; the twelve of "$000000000001" pass because leading
    // zeros are ignored.
    bad("nine hex digits", "$100000000");
    bad("sign before dollar", "-$1");
    bad("sign before 0x", "+0x1");
    bad("dollar alone", "$");
    bad("0x alone", "0x");
    bad("x alone", "x");
    bad("bad hex digit", "$G");
    bad("decimal point", "7.0");
    bad("letters", "abc");
    bad("NUL inside", QByteArray("7\0", 2));
    bad("byte-order mark", "\xEF\xBB\xBF" "6");
}

void TestStrToInt::parses() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const std::string_view t(text.constData(), static_cast<std::size_t>(text.size()));
    const auto parsed = StrToInt(t);
    QCOMPARE(parsed.has_value(), ok);
    // A refused text has no value to dereference.
    if (ok) QCOMPARE(*parsed, value);
}

QTEST_GUILESS_MAIN(TestStrToInt)
#include "tst_strtoint.moc"
