// Reading command texts as keys: the leading numbers, half to even, signed 16 bits, and the texts refused.
#include "link/commandtext.h"

#include <QTest>

using Key = CommandText::Key;

// Checks that CommandText::parse reads a text of the form "code_shift" into a Key, or refuses it,
// and that format writes texts that parse reads back.
class TestCommandText : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a text, whether parse must accept it, and the code and shift it must then
    // yield; refused rows carry 0 for both, which parse() never compares.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shift");
        // Built from QChar(0) because a literal "\0" would end the C string before it could be
        // appended.
        const QString nul(QChar(0));
        QTest::newRow("plain") << "37_0" << true << 37 << 0;
        QTest::newRow("with the sender's NUL") << "122_1" + nul << true << 122 << 1;
        QTest::newRow("empty left part") << "_1" << true << 0 << 1;
        QTest::newRow("empty right part") << "39_" << true << 39 << 0;
        QTest::newRow("digits then a letter") << "12a_0" << true << 12 << 0;
        // Any text with a '_' is accepted here: a part with no leading number reads as 0, so
        // "abc_xyz" gives 0 and 0.
        QTest::newRow("no number at all") << "abc_xyz" << true << 0 << 0;
        QTest::newRow("blanks and signs") << " +39_-1" << true << 39 << -1;
        QTest::newRow("half to even, down") << "38.5_0" << true << 38 << 0;
        // Half to even on both parts: 39.5 rounds up to the even 40, and 2.5 rounds down to the
        // even 2.
        QTest::newRow("half to even, up") << "39.5_2.5" << true << 40 << 2;
        QTest::newRow("first _ splits") << "39_1_5" << true << 39 << 1;
        QTest::newRow("NUL stops the number") << "39" + nul + "9_0" << true << 39 << 0;
        QTest::newRow("largest") << "32767_-32768" << true << 32767 << -32768;
        // -32768.5 rounds to the even -32768, which is still in the signed 16-bit range; compare
        // 32767.5 below, which rounds to 32768 and is refused.
        QTest::newRow("rounds into range") << "-32768.5_32766.5" << true << -32768 << 32766;
        QTest::newRow("full-width digits read 0") << "３９_0" << true << 0 << 0;
        // 3 + 1021 = 1024 bytes is the longest text accepted; the next row shows that a trailing
        // NUL does not count towards it.
        QTest::newRow("1024 bytes") << "39_" + QString(1021, u'0') << true << 39 << 0;
        QTest::newRow("1024 bytes and the NUL")
            << "39_" + QString(1021, u'0') + nul << true << 39 << 0;

        QTest::newRow("idle word") << "SEND" << false << 0 << 0;
        QTest::newRow("idle word with NUL") << "SEND" + nul << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
        QTest::newRow("no _") << "39" << false << 0 << 0;
        QTest::newRow("code too large") << "32768_0" << false << 0 << 0;
        QTest::newRow("shift too small") << "39_-32769" << false << 0 << 0;
        QTest::newRow("rounds out of range") << "32767.5_0" << false << 0 << 0;
        // 401 digits, far past 16 bits: refused instead of wrapped into range.
        QTest::newRow("huge") << "1" + QString(400, u'0') + "_0" << false << 0 << 0;
        QTest::newRow("1025 bytes") << "39_" + QString(1022, u'0') << false << 0 << 0;
        // Short in characters, long on the wire: 3 + 341 x 3 = 1026 bytes.
        QTest::newRow("over 1 KB in UTF-8") << "39_" + QString(341, u'あ') << false << 0 << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, code);
        QFETCH(int, shift);
        // A refused text leaves key empty, so only the accepted flag is compared.
        const std::optional<Key> key = CommandText::parse(text);
        QCOMPARE(key.has_value(), accepted);
        if (key) {
            QCOMPARE(key->code, code);
            QCOMPARE(key->shift, shift);
        }
    }

    void format()
    {
        QCOMPARE(CommandText::format(122, 1), QStringLiteral("122_1"));
        QCOMPARE(CommandText::format(-3, 0), QStringLiteral("-3_0"));
        // The round trip: a formatted key parses back to the same code and shift.
        QVERIFY(CommandText::parse(CommandText::format(123, 1)) == (Key{123, 1}));
    }
};

// No application object is built, since only strings are parsed.
QTEST_APPLESS_MAIN(TestCommandText)
#include "tst_commandtext.moc"
