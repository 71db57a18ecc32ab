// The file-name cleaning: which names change, and into what.
#include "model/files/filenamecleaner.h"

#include <QTest>

class TestFileNameCleaner : public QObject
{
    Q_OBJECT
private slots:
    void cleaning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("colon widens the whole name") << "map:1" << "ｍａｐ：１";
        QTest::newRow("dots and spaces kept") << " my.map v2. " << " my.map v2. ";
        QTest::newRow("no extension added") << "route" << "route";
        QTest::newRow("katakana alone kept") << "ｶﾞｲﾄﾞ" << "ｶﾞｲﾄﾞ";
        QTest::newRow("voiced marks joined") << "ｶﾞｲﾄﾞ?" << "ガイド？";
        QTest::newRow("semi-voiced mark joined") << "ﾊﾟﾝ*" << "パン＊";
        QTest::newRow("kanji and hiragana kept") << "地図、ちず|A" << "地図、ちず｜Ａ";
        QTest::newRow("reverse solidus") << "a\\b" << "ａ＼ｂ";
        QTest::newRow("quote") << "\"q\"" << "＂ｑ＂";
        QTest::newRow("slash") << "dir/map" << "ｄｉｒ／ｍａｐ";
        QTest::newRow("space becomes ideographic") << "a b;" << "ａ　ｂ；";
        QTest::newRow("all eleven") << "\"\\/:,;*?<>|" << "＂＼／：，；＊？＜＞｜";
        QTest::newRow("empty") << "" << "";
    }
    void cleaning()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        QCOMPARE(FileNameCleaner::cleanFileName(typed), cleaned);
    }

    // Whatever is typed, no refused character and no reverse solidus survive,
    // and cleaning a cleaned name changes nothing.
    void eachRefusedCharacterIsRemoved()
    {
        const std::u16string_view refused(FileNameCleaner::Refused);
        QCOMPARE(refused.size(), size_t(11));
        for (char16_t c : refused) {
            const QString name = QStringLiteral("ｱ1") + QChar(c) + QStringLiteral("x ");
            const QString cleaned = FileNameCleaner::cleanFileName(name);
            for (char16_t r : refused)
                QVERIFY2(!cleaned.contains(QChar(r)), qPrintable(cleaned));
            QCOMPARE(FileNameCleaner::cleanFileName(cleaned), cleaned);
            QCOMPARE(cleaned.size(), name.size());
        }
    }
};

QTEST_APPLESS_MAIN(TestFileNameCleaner)
#include "tst_filenamecleaner.moc"
