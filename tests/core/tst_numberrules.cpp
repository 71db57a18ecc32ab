// Leading numbers, whole numbers and half-to-even rounding.
#include "core/numberrules.h"

#include <QTest>

class TestNumberRules : public QObject
{
    Q_OBJECT
private slots:
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12" << 12.0;
        QTest::newRow("blanks first") << "  7x" << 7.0;
        QTest::newRow("sign") << "-3.5mm" << -3.5;
        QTest::newRow("plus") << "+4" << 4.0;
        QTest::newRow("stops at letter") << "12a3" << 12.0;
        QTest::newRow("fraction only") << ".5" << 0.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("full-width digits are no number") << "１２" << 0.0;
        QTest::newRow("trailing NUL") << QString("123") + QChar(0) << 123.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(NumberRules::leadingNumber(text), value);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<long long>("rounded");
        QTest::newRow("0.5") << 0.5 << 0LL;
        QTest::newRow("1.5") << 1.5 << 2LL;
        QTest::newRow("2.5") << 2.5 << 2LL;
        QTest::newRow("-0.5") << -0.5 << 0LL;
        QTest::newRow("-1.5") << -1.5 << -2LL;
        QTest::newRow("11.625") << 11.625 << 12LL;
        QTest::newRow("69.5") << 69.5 << 70LL;
        QTest::newRow("71.5") << 71.5 << 72LL;
        QTest::newRow("0.49") << 0.49 << 0LL;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(long long, rounded);
        QCOMPARE(NumberRules::roundHalfEven(value), rounded);
    }

    void wholeNumber()
    {
        QCOMPARE(NumberRules::wholeNumber("2.5"), std::optional<int>(2));
        QCOMPARE(NumberRules::wholeNumber(" 999 "), std::optional<int>(999));
        QCOMPARE(NumberRules::wholeNumber("abc"), std::nullopt);
        QCOMPARE(NumberRules::wholeNumber(""), std::nullopt);
        QCOMPARE(NumberRules::wholeNumber("40000"), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestNumberRules)
#include "tst_numberrules.moc"
