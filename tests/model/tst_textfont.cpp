// Stand-ins for the named fonts, the weight the text tools print in, and the font list names.
#include "core/uistyle.h"
#include "model/map/toolactions.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QTest>

class TestTextFont : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every test function, so the fonts asked for below reach their faces through
    // the installed substitutions; textToolsPrintInARealBoldFace depends on this.
    void initTestCase() { UiStyle::installFontSubstitutions(); }

    // Each row gives a face, whether it is wanted for print or for the interface, the families
    // installed, and the family standIn must return; reading rows for the same face across `all`
    // and `ipa` gives the order of preference.
    void standInFollowsWhatIsInstalled_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QString>("expected");

        // These are the names standIn hands back when no installed family fits, whether or not the
        // named font itself is installed.
        const QString mincho = QStringLiteral("ＭＳ 明朝");
        const QString gothic = QStringLiteral("ＭＳ ゴシック");
        const QString pGothic = QStringLiteral("ＭＳ Ｐゴシック");
        // `all` holds every candidate family; `ipa` holds only the second-choice families and one
        // Latin family, so a print row that drops from one list to the other shows the fallback.
        const QStringList all = {"IPAGothic", "IPAPGothic", "IPAMincho", "BIZ UDGothic",
                                 "BIZ UDPGothic", "Noto Sans CJK JP", "Noto Serif CJK JP",
                                 "DejaVu Sans"};
        const QStringList ipa = {"DejaVu Sans", "IPAGothic", "IPAPGothic", "IPAMincho"};

        QTest::newRow("print mincho: its own bold first")
            << int(UiStyle::Mincho) << true << all << QStringLiteral("Noto Serif CJK JP");
        QTest::newRow("print mincho: IPA without it")
            << int(UiStyle::Mincho) << true << ipa << QStringLiteral("IPAMincho");
        QTest::newRow("print mincho: the named font itself")
            << int(UiStyle::Mincho) << true << (QStringList(all) << mincho) << mincho;
        QTest::newRow("print mincho: a similar name is not the face")
            << int(UiStyle::Mincho) << true << QStringList{"IPAexMincho", "IPAPMincho"} << mincho;
        QTest::newRow("print gothic: its own bold first")
            << int(UiStyle::Gothic) << true << all << QStringLiteral("BIZ UDGothic");
        QTest::newRow("print gothic: IPA without it")
            << int(UiStyle::Gothic) << true << ipa << QStringLiteral("IPAGothic");
        QTest::newRow("print gothic: nothing to stand in")
            << int(UiStyle::Gothic) << true << QStringList{"DejaVu Sans"} << gothic;
        QTest::newRow("print p gothic: its own bold first")
            << int(UiStyle::PGothic) << true << all << QStringLiteral("Noto Sans CJK JP");
        QTest::newRow("print p gothic: IPA without it")
            << int(UiStyle::PGothic) << true << ipa << QStringLiteral("IPAPGothic");
        // Neither listed family stands in for the p gothic face in print, one belonging to the
        // gothic face, so the named p gothic comes back.
        QTest::newRow("print p gothic: nothing to stand in")
            << int(UiStyle::PGothic) << true << QStringList{"BIZ UDPGothic", "IPAGothic"}
            << pGothic;
        QTest::newRow("interface gothic: IPA beside the bold ones")
            << int(UiStyle::Gothic) << false << all << QStringLiteral("IPAGothic");
        QTest::newRow("interface p gothic: IPA beside the bold ones")
            << int(UiStyle::PGothic) << false << all << QStringLiteral("IPAPGothic");
        QTest::newRow("interface mincho: IPA beside the bold ones")
            << int(UiStyle::Mincho) << false << all << QStringLiteral("IPAMincho");
        QTest::newRow("interface gothic: the named font itself")
            << int(UiStyle::Gothic) << false << (QStringList(all) << gothic) << gothic;
        QTest::newRow("interface gothic: nothing to stand in")
            << int(UiStyle::Gothic) << false << QStringList{"BIZ UDGothic"} << gothic;
    }
    void standInFollowsWhatIsInstalled()
    {
        QFETCH(int, face);
        QFETCH(bool, print);
        QFETCH(QStringList, families);
        QFETCH(QString, expected);
        // The int column is cast back to UiStyle::Face, and the bool picks Use::Print or
        // Use::Interface.
        QCOMPARE(UiStyle::standIn(UiStyle::Face(face),
                                  print ? UiStyle::Use::Print : UiStyle::Use::Interface, families),
                 expected);
    }

    // Rows pin that a trailing " [foundry]" is dropped and each family kept once, in first-seen
    // order: "P052 [urw]" comes before "P052" yet yields the single "P052" after "Nimbus Sans".
    // Brackets not preceded by a space, or not at the end, stay part of the name.
    void plainFamiliesNameEachFamilyOnce_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one foundry each")
            << QStringList{"DejaVu Sans", "IPAGothic", "ＭＳ 明朝"}
            << QStringList{"DejaVu Sans", "IPAGothic", "ＭＳ 明朝"};
        QTest::newRow("several foundries")
            << QStringList{"C059 [UKWN]", "C059 [urw]", "DejaVu Sans", "Nimbus Sans [URW ]",
                           "Nimbus Sans [urw]", "Nimbus Sans [UKWN]"}
            << QStringList{"C059", "DejaVu Sans", "Nimbus Sans"};
        QTest::newRow("plain and qualified")
            << QStringList{"Nimbus Sans", "P052 [urw]", "Nimbus Sans [urw]", "P052"}
            << QStringList{"Nimbus Sans", "P052"};
        QTest::newRow("the named fonts twice")
            << QStringList{"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ ゴシック"}
            << QStringList{"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝"};
        QTest::newRow("brackets inside a name")
            << QStringList{"[Bracket]", "Font [x] Sans", "Sans[x]"}
            << QStringList{"[Bracket]", "Font [x] Sans", "Sans[x]"};
        // An empty list gives an empty list.
        QTest::newRow("none") << QStringList() << QStringList();
    }
    void plainFamiliesNameEachFamilyOnce()
    {
        QFETCH(QStringList, families);
        QFETCH(QStringList, expected);
        QCOMPARE(UiStyle::plainFamilies(families), expected);
    }

    // An emboldened regular face runs figures together and fills kanji in at
    // these sizes; what the text tools print the named fonts in brings a
    // bold weight of its own.
    void textToolsPrintInARealBoldFace_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("expected");
        // The package column only feeds the failure message, naming what would bring the expected
        // family.
        QTest::addColumn<QString>("package");
        // Every face is checked at both 8 and 10 points, giving six rows.
        for (int points : {8, 10}) {
            QTest::addRow("mincho, %d points", points)
                << int(UiStyle::Mincho) << points << QStringLiteral("Noto Serif CJK JP")
                << QStringLiteral("fonts-noto-cjk");
            QTest::addRow("gothic, %d points", points)
                << int(UiStyle::Gothic) << points << QStringLiteral("BIZ UDGothic")
                << QStringLiteral("fonts-morisawa-bizud-gothic");
            QTest::addRow("p gothic, %d points", points)
                << int(UiStyle::PGothic) << points << QStringLiteral("Noto Sans CJK JP")
                << QStringLiteral("fonts-noto-cjk");
        }
    }
    void textToolsPrintInARealBoldFace()
    {
        QFETCH(int, face);
        QFETCH(int, points);
        QFETCH(QString, expected);
        QFETCH(QString, package);
        // QRawFont::fromFont resolves the font that textFont builds to the face actually used for
        // drawing, so the check is made on what is printed, not on the family asked for.
        const QString named = UiStyle::family(UiStyle::Face(face));
        const QRawFont raw = QRawFont::fromFont(ToolActions::textFont(named, points));
        // Reached through the substitution, which keeps names folded.
        QVERIFY2(raw.familyName().toCaseFolded() == expected.toCaseFolded(),
                 qPrintable(QStringLiteral("%1 prints in %2; %3 brings %4")
                                .arg(named, raw.familyName(), package, expected)));
        // The style name comes from the resolved face, so a regular style that is only emboldened
        // when drawn fails this check.
        QVERIFY2(QFontDatabase::bold(raw.familyName(), raw.styleName()),
                 qPrintable(QStringLiteral("%1 prints in %2 %3")
                                .arg(named, raw.familyName(), raw.styleName())));
    }

    // The panels place their captions and boxes by the pixel around the
    // named gothic's cells, half-width 6 and full-width 12 pixels at 9 points,
    // whatever the text tools print it in.
    void interfaceGothicKeepsTheCellWidths_data()
    {
        // The widths must hold for both the regular and the bold interface gothic.
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << false;
        QTest::newRow("bold") << true;
    }
    void interfaceGothicKeepsTheCellWidths()
    {
        QFETCH(bool, bold);
#ifdef Q_OS_WIN
        // Only the bold row is skipped on Windows; the regular row still runs there.
        if (bold)
            QSKIP("Windows draws a bold made from a regular face one pixel wider; there the "
                  "interface uses the system's own font, not these stand-ins");
#endif
        const QFontMetrics metrics(UiStyle::font(UiStyle::Gothic, 9, bold));
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("x")), 6);
        // "1026 x 770" has ten half-width characters, digits and spaces included, so 10 × 6 = 60
        // pixels.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("1026 x 770")), 60);
        // Five full-width characters at 12 pixels each give 60, twice the half-width cell.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("地図サイズ")), 60);
        // The line height may be at most 13 pixels at 9 points.
        QVERIFY(metrics.height() <= 13);
    }
};

// QTEST_MAIN supplies main() and the application object the font classes need; the moc include
// follows because the QObject class is declared in this .cpp.
QTEST_MAIN(TestTextFont)
#include "tst_textfont.moc"
