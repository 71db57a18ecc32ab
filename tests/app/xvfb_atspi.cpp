// The program as a screen reader on a Linux desktop finds it on the accessibility bus: the toolbar by name, a press that runs a command, the boxes by their captions and the cursor cell after an arrow key.
#include "core/commandtable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// The probe prints the tree as a list of nodes, each with its depth.
QString dump(const QJsonArray &tree)
{
    QString text;
    for (const QJsonValue &v : tree) {
        const QJsonObject n = v.toObject();
        text += QString(n[u"depth"].toInt() * 2, u' ') + n[u"role"].toString() + QStringLiteral(" \"")
                + n[u"name"].toString() + u'"';
        if (!n[u"description"].toString().isEmpty())
            text += QStringLiteral(" (") + n[u"description"].toString() + u')';
        if (n.contains(u"text"))
            text += QStringLiteral(" = ") + n[u"text"].toString();
        text += u'\n';
    }
    return text;
}

QList<QJsonObject> nodes(const QJsonArray &tree, const QString &role, const QString &name)
{
    QList<QJsonObject> found;
    for (const QJsonValue &v : tree) {
        const QJsonObject n = v.toObject();
        if (n[u"role"].toString() == role && n[u"name"].toString() == name)
            found << n;
    }
    return found;
}

} // namespace

class TestAtSpi : public QObject
{
    Q_OBJECT

    QJsonObject result;

private slots:
    void initTestCase()
    {
        // What install-deps.sh installs for this suite: a session bus, the
        // accessibility bus and the Python bindings a screen reader uses.
        const QString python = QStringLiteral("/usr/bin/python3");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty(),
                 "dbus-run-session (dbus-daemon) is missing");
        QVERIFY2(QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")),
                 "at-spi-bus-launcher (at-spi2-core) is missing");
        QVERIFY2(QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) == 0,
                 "python3-pyatspi is missing");

        QProcess probe;
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QStringLiteral("dbus-run-session"),
                    {QStringLiteral("--"), python,
                     QStringLiteral(SOMORA_SOURCE_FOLDER "/tests/app/atspiprobe.py"),
                     QStringLiteral(SOMORA_PROGRAM_FOLDER "/somora")});
        QVERIFY(probe.waitForStarted());
        QVERIFY(probe.waitForFinished(120000));
        const QByteArray out = probe.readAllStandardOutput();
        QJsonParseError error;
        result = QJsonDocument::fromJson(out, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, out.constData());
        // The tree as it stood, for whoever reads the log.
        qInfo().noquote() << dump(result[u"tree"].toArray());
        const QJsonArray errors = result[u"errors"].toArray();
        for (const QJsonValue &e : errors)
            qWarning().noquote() << e.toString();
        QVERIFY(errors.isEmpty());
    }

    void theWindowIsANamedFrame()
    {
        QCOMPARE(nodes(result[u"tree"].toArray(), QStringLiteral("frame"), QStringLiteral("♪ソモラ")).size(), 1);
    }

    void everyToolbarButtonByItsName()
    {
        const QJsonArray tree = result[u"tree"].toArray();
        int toolbar = 0;
        for (const CommandTable::Row &row : CommandTable::rows()) {
            if (row.holder != HighlightHolder::Toolbar)
                continue;
            ++toolbar;
            const QList<QJsonObject> found = nodes(tree, QStringLiteral("push button"), row.tooltip.toString());
            QVERIFY2(found.size() == 1, qPrintable(row.tooltip.toString()));
            QVERIFY(found.constFirst()[u"actions"].toArray().contains(QStringLiteral("Press")));
        }
        QCOMPARE(toolbar, 14);
        QCOMPARE(nodes(tree, QStringLiteral("push button"), QStringLiteral("元に戻す"))
                     .constFirst()[u"description"].toString(),
                 QStringLiteral("Ctrl+Z"));
    }

    void aPressThroughTheBusRunsTheCommand()
    {
        // The New button asks before it clears the map, in a box named by its title.
        const QJsonArray dialog = result[u"pressedNew"].toArray();
        QVERIFY(!dialog.isEmpty());
        QCOMPARE(dialog.first().toObject()[u"name"].toString(), QStringLiteral("新規作成"));
        bool asks = false;
        for (const QJsonValue &v : dialog)
            asks = asks || v.toObject()[u"name"].toString() == QStringLiteral("現在の編集を破棄しますか？");
        QVERIFY(asks);
    }

    void settingsBoxesByTheirCaptions()
    {
        const QJsonArray tree = result[u"settings"].toArray();
        for (const char *caption : {"上へ(-)下へ(+)", "左へ(-)右へ(+)"}) {
            const QList<QJsonObject> found = nodes(tree, QStringLiteral("text"), QString::fromUtf8(caption));
            QVERIFY2(found.size() == 1, caption);
            QCOMPARE(found.constFirst()[u"text"].toString(), QStringLiteral("0"));
        }
        QCOMPARE(nodes(tree, QStringLiteral("text"), QStringLiteral("地図サイズ")).size(), 2);
    }

    void theCanvasSaysTheCellAfterAnArrowKey()
    {
        QCOMPARE(nodes(result[u"tree"].toArray(), QStringLiteral("image"), QStringLiteral("地図")).size(), 1);
        QCOMPARE(result[u"canvasStart"].toString(), QStringLiteral("1 列 1 行"));
        QCOMPARE(result[u"canvasAfterRight"].toString(), QStringLiteral("2 列 1 行"));
        // Told as it moved, for a screen reader to speak.
        QVERIFY(result[u"canvasTold"].toArray().contains(
            QStringLiteral("object:text-changed:insert 2 列 1 行")));
    }
};

QTEST_MAIN(TestAtSpi)
#include "xvfb_atspi.moc"
