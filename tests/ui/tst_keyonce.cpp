// Each key pressed in the main window runs the key table once, however a prompt its handling opens moves the focus.
#include "core/virtualkeys.h"
#include "editor/mapeditor.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"
#include "testimages.h"
#include "ui/files/filepanel.h"
#include "ui/mainwindow.h"
#include "ui/map/mapcanvas.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {

enum class Prompt { Message, Input, OpenFile };

struct Fixture : WindowFixture
{
    Fixture()
    {
        QVERIFY(show());
        QApplication::setActiveWindow(window.get());
        // A real prompt takes the focus into its own window; when it closes,
        // the main window gets it back only once the system says so, after
        // the handling that asked has returned.
        prompter.whileAsking = [] { QApplication::setActiveWindow(nullptr); };
    }

    MapDocument &document() const { return editor().document(); }

    // The key as the system delivers it: to the window, which passes it on
    // to the control with the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
        QApplication::setActiveWindow(window.get());
    }

    // A map whose last edit can be undone; gives what Undo brings back.
    QImage edit() const
    {
        editor().pickTile(QPoint(2, 1));
        document().moveCursor(CursorStep::Right);
        const QImage beforeLastEdit = document().image();
        editor().pickTile(QPoint(3, 2));
        return beforeLastEdit;
    }

    // The map after Undo: what the last snapshot holds.
    QImage undone() const
    {
        editor().command(Command::Undo);
        return document().image();
    }

    QLineEdit *nameBox() const
    {
        auto *panel = window->findChild<FilePanel *>(QStringLiteral("filePanel"));
        return panel ? panel->findChild<QLineEdit *>(QStringLiteral("nameBox")) : nullptr;
    }

    void typeName(Command mode, const QString &name) const
    {
        editor().command(mode);
        QLineEdit *box = nameBox();
        QVERIFY(box);
        QVERIFY(box->hasFocus() || box->window()->focusWidget() == box);
        box->setText(name);
    }
};

} // namespace

class TestKeyOnce : public QObject
{
    Q_OBJECT
private slots:
    void enterInNameBoxStaysInNameBox_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << int(Command::Open) << "missing" << QString() << 0
                                      << "ファイルがありません";
        QTest::newRow("unreadable file") << int(Command::Open) << "broken" << "broken" << 0
                                         << "地図ファイルを読み込めませんでした。";
        QTest::newRow("overwrite yes") << int(Command::Save) << "taken" << "taken"
                                       << int(Prompter::Yes) << "上書き保存しますか？";
        QTest::newRow("overwrite no") << int(Command::Save) << "taken" << "taken"
                                      << int(Prompter::No) << "上書き保存しますか？";
    }

    void enterInNameBoxStaysInNameBox()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, existing);
        QFETCH(int, answer);
        QFETCH(QString, message);

        Fixture f;
        const QImage undo = f.edit();
        const QString maps = f.editor().folders().mapsFolder();
        if (!existing.isEmpty())
            QVERIFY(TestImages::writeFile(maps + u'/' + existing, "not a picture"));
        if (answer)
            f.prompter.answers = {Prompter::Answer(answer)};
        const QImage map = f.document().image();

        f.typeName(Command(mode), name);
        f.press(Qt::Key_Return);

        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(f.prompter.messages[0].text.contains(message));
        QCOMPARE(f.document().image(), map);
        if (answer == Prompter::Yes) {
            // What was saved is what the screen shows.
            const Expected<QImage> saved = PictureFile::load(maps + u'/' + name);
            QVERIFY(saved);
            QCOMPARE(saved->convertToFormat(QImage::Format_RGB32),
                     f.document().image().convertToFormat(QImage::Format_RGB32));
        }
        QCOMPARE(f.undone(), undo);
    }

    void companionPasteAsksOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("kept") << int(Prompter::Yes);
        QTest::newRow("refused") << int(Prompter::No);
    }

    void companionPasteAsksOnce()
    {
        QFETCH(int, answer);
        Fixture f;
        const QString shared = f.editor().folders().sharedFolder();
        QVERIFY(TestImages::writeFile(shared + QStringLiteral("/tapp5m.sys"), "mark"));
        QVERIFY(PictureFile::saveBmp(TestImages::filled(QSize(32, 32), 0x0000FF),
                                     shared + QStringLiteral("/mmap.sys")));
        f.edit();
        const QImage before = f.document().image();
        f.prompter.answers = {Prompter::Answer(answer), Prompter::Answer(answer)};

        auto *canvas = f.window->findChild<MapCanvas *>(QStringLiteral("canvas"));
        QVERIFY(canvas);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(1 + 32 + 5, 1 + 5));
        QCOMPARE(f.document().cursorPosition() / MapDocument::Cell, QPoint(1, 0));
        f.press(Qt::Key_F12, Qt::ShiftModifier);

        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages[0].text, QStringLiteral("よろしいですか？"));
        if (answer == Prompter::No) {
            QCOMPARE(f.document().image(), before);
        } else {
            QVERIFY(f.document().image() != before);
            f.editor().command(Command::Undo);
            QCOMPARE(f.document().image(), before);
        }
    }

    void keyAfterPromptActsOnce_data()
    {
        QTest::addColumn<int>("prompt");
        QTest::addColumn<int>("key");
        const struct { const char *name; Prompt prompt; } prompts[] = {
            {"message", Prompt::Message}, {"input", Prompt::Input}, {"open file", Prompt::OpenFile}};
        const struct { const char *name; Qt::Key key; } keys[] = {
            {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space}, {"Delete", Qt::Key_Delete}};
        for (const auto &p : prompts) {
            for (const auto &k : keys)
                QTest::addRow("%s, %s", k.name, p.name) << int(p.prompt) << int(k.key);
        }
    }

    void keyAfterPromptActsOnce()
    {
        QFETCH(int, prompt);
        QFETCH(int, key);
        Fixture f;
        f.edit();
        switch (Prompt(prompt)) {
        case Prompt::Message:
            f.prompter.answers = {Prompter::No};
            f.editor().command(Command::New);
            QCOMPARE(f.prompter.messages.size(), 1);
            break;
        case Prompt::Input:
            f.editor().pickTool(QPoint(int(ToolCell::RoadNumber) % 6, int(ToolCell::RoadNumber) / 6));
            QCOMPARE(f.prompter.inputs.size(), 1);
            break;
        case Prompt::OpenFile:
            f.editor().pickTool(QPoint(int(ToolCell::PictureFile) % 6, int(ToolCell::PictureFile) / 6));
            QCOMPARE(f.prompter.fileDialogs.size(), 1);
            break;
        }
        QApplication::setActiveWindow(nullptr);
        // A fresh cell, so a second stamp would show in the undo image.
        if (key != Qt::Key_Delete)
            f.document().moveCursor(CursorStep::Down);
        const QImage map = f.document().image();
        const QPoint tile = f.editor().selection().selectedTile();

        f.press(Qt::Key(key));

        switch (key) {
        case Qt::Key_Return:
            // Stamped once: undo goes back to the map just before the key.
            QCOMPARE(f.editor().selection().selectedTile(), tile);
            break;
        case Qt::Key_Space:
            QCOMPARE(f.editor().selection().selectedTile(), tile + QPoint(1, 0));
            break;
        case Qt::Key_Delete:
            QVERIFY(TestImages::allPixels(f.document().image(),
                                          QRect(f.document().cursorPosition(), QSize(32, 32)),
                                          qRgb(255, 255, 255)));
            break;
        }
        QCOMPARE(f.undone(), map);
    }
};

QTEST_MAIN(TestKeyOnce)
#include "tst_keyonce.moc"
