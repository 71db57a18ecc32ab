// The interface on the font sets a machine may have: the captions fit their places with the fonts the install script brings and with IPA alone, and a machine without any Japanese font is told so once.
#include "core/uistyle.h"
#include "editor/mapeditor.h"
#include "editorfixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

namespace {

// Which fonts this run was given (ctest runs the suite once per set):
// "full", "ipa" or "none".
QString fontSet()
{
    return qEnvironmentVariable("SOMORA_FONT_SET", QStringLiteral("full"));
}

} // namespace

class TestFontSets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        UiStyle::installFontSubstitutions();
    }

    // Each settings caption against the next control to its right, or the
    // panel's inner edge, in the panel's own pixels.
    void captionsFitTheirPlaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("limit");
        QTest::newRow("font") << QStringLiteral("フォント") << 33 << 97;
        QTest::newRow("map size") << QStringLiteral("地図サイズ") << 33 << 113;
        QTest::newRow("columns") << QStringLiteral("マス　x") << 153 << 201;
        QTest::newRow("rows") << QStringLiteral("マス") << 241 << 279;
        QTest::newRow("limits") << QStringLiteral("※ 3 x 3 ～ 32 x 24 まで") << 113 << 279;
        QTest::newRow("offsets") << QStringLiteral("印刷位置調節(mm)") << 33 << 279;
        QTest::newRow("vertical") << QStringLiteral("上へ(-)下へ(+)") << 97 << 185;
        QTest::newRow("horizontal") << QStringLiteral("左へ(-)右へ(+)") << 97 << 185;
    }
    void captionsFitTheirPlaces()
    {
        if (fontSet() == u"none")
            QSKIP("Without a Japanese font the captions are boxes whatever their width.");
        QFETCH(QString, text);
        QFETCH(int, left);
        QFETCH(int, limit);
        const QFont caption = UiStyle::font(UiStyle::PGothic, 9.75);
        // The proportional IPA face the layout was made with, under any
        // locale's name for it.
        const QString drawnWith = QFontInfo(caption).family();
        QVERIFY2(drawnWith == u"IPAPGothic" || drawnWith == u"IPA Pゴシック", qPrintable(drawnWith));
        const int width = QFontMetrics(caption).horizontalAdvance(text);
        QVERIFY2(left + width <= limit, qPrintable(QStringLiteral("%1 + %2 > %3").arg(left).arg(width).arg(limit)));
    }

    void startUpSaysWhenJapaneseCannotBeShown()
    {
        EditorFixture f;
        f.editor.reportStartProblems();
        QStringList told;
        for (const Prompter::Message &m : f.prompter.messages) {
            if (m.title == u"フォント")
                told << m.text;
        }
        if (fontSet() == u"none") {
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].contains(QStringLiteral("fonts-ipafont")), qPrintable(told[0]));
        } else {
            QCOMPARE(told, QStringList());
        }
    }
};

// The locale is set before the toolkit reads it: under a Japanese one the
// font system names the IPA fonts in Japanese.
int main(int argc, char *argv[])
{
    if (const QByteArray locale = qgetenv("SOMORA_TEST_LOCALE"); !locale.isEmpty()) {
        qputenv("LANG", locale);
        qputenv("LC_ALL", locale);
    }
    QApplication app(argc, argv);
    TestFontSets suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_fontsets.moc"
