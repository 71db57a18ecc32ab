// The file panel as the user drives it, in its frame on an editor of its own: modes, list, name box and buttons.
#include "darktheme.h"
#include "editorfixture.h"
#include "testimages.h"
#include "ui/files/filepanel.h"
#include "ui/sidepanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// The panel laid into its frame as the main window lays it; the frame
// shows when the panel is shown for opening or saving.
struct Fixture
{
    Fixture()
    {
        frame.setContent(panel);
        QObject::connect(panel, &FilePanel::shown, &frame, [this](const QString &title) {
            frame.setTitle(title);
            frame.show();
        });
        QObject::connect(panel, &FilePanel::finished, &frame, &QWidget::hide);
        frame.setTitle(panel->title());
    }
    // As the window does; the frame's window takes the keyboard as the
    // main window has it while the panel shows.
    void show(Command mode)
    {
        panel->showFilePanel(mode);
        QApplication::setActiveWindow(&frame);
    }
    QString maps() const { return editor.folders().mapsFolder(); }
    template<typename Control>
    Control *control(const char *name) const
    {
        return panel->findChild<Control *>(QLatin1String(name));
    }
    QListWidget *fileList() const { return control<QListWidget>("fileList"); }
    QLineEdit *nameBox() const { return control<QLineEdit>("nameBox"); }
    QPushButton *openSaveButton() const { return control<QPushButton>("openSaveButton"); }
    QPushButton *deleteButton() const { return control<QPushButton>("deleteButton"); }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < fileList()->count(); ++i)
            names.append(fileList()->item(i)->text());
        return names;
    }
    // Where a control lies on the panel as it is seen, frame included.
    QRect onFrame(const QWidget *control) const
    {
        return QRect(control->mapTo(&frame, QPoint(0, 0)), control->size());
    }

    EditorFixture f;
    MapEditor &editor = f.editor;
    ScriptedPrompter &prompter = f.prompter;
    MapDocument &document = f.document();
    SidePanel frame{QSize(305, 337), QString()};
    // Made on its frame, as the window makes it, so its folder line is
    // measured in the frame's font.
    FilePanel *panel = new FilePanel(editor, maps(), &frame);
    QSignalSpy finished{panel, &FilePanel::finished};
};

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestFilePanel : public QObject
{
    Q_OBJECT
private slots:
    // The panel's surface is the program's light grey under any theme, so
    // the name caption and the folder keep their dark text under a dark one.
    // (The folder differs between runs: only the ink's colour is compared.)
    void captionsReadTheSameUnderADarkTheme()
    {
        const auto darkestInk = [] {
            Fixture f;
            f.show(Command::Open);
            const QImage shot = f.frame.grab().toImage();
            QList<int> darkest;
            for (const QRect &r : {QRect(25, 281, 100, 16), QRect(25, 57, 190, 16)}) {
                int gray = 255;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        gray = std::min(gray, qGray(shot.pixel(x, y)));
                darkest.append(gray);
            }
            return darkest;
        };
        const QList<int> light = darkestInk();
        QList<int> dark;
        {
            DarkTheme theme;
            dark = darkestInk();
        }
        QCOMPARE(dark, light);
        QVERIFY2(light[0] < 96 && light[1] < 96, qPrintable(QStringLiteral("%1 %2").arg(light[0]).arg(light[1])));
    }

    void controlsInPlace()
    {
        Fixture f;
        FilePanel *p = f.panel;
        // The controls fill the inner area, inside the one-pixel frame.
        QCOMPARE(p->parentWidget(), &f.frame);
        QCOMPARE(p->geometry(), f.frame.rect().adjusted(1, 1, -1, -1));
        QCOMPARE(f.onFrame(f.fileList()), QRect(25, 73, 193, 198));
        QCOMPARE(f.onFrame(f.deleteButton()), QRect(233, 73, 57, 33));
        QCOMPARE(f.deleteButton()->text(), QStringLiteral("削除"));
        QCOMPARE(f.onFrame(f.nameBox()), QRect(25, 297, 193, 18));
        QCOMPARE(f.onFrame(f.openSaveButton()), QRect(233, 289, 57, 33));
        auto *folder = f.control<QLabel>("folderLabel");
        QCOMPARE(folder->mapTo(&f.frame, QPoint(0, 0)), QPoint(25, 57));
        QCOMPARE(folder->text(), f.maps() + u'/');
        QVERIFY(f.maps().endsWith(QStringLiteral("/地図_Data")));
        QCOMPARE(p->title(), QStringLiteral("　開く"));
        QCOMPARE(f.frame.windowTitle(), p->title());
        QCOMPARE(f.openSaveButton()->text(), QStringLiteral("開く"));
    }

    void modes_data()
    {
        QTest::addColumn<Command>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::newRow("save") << Command::Save << QStringLiteral("　保存") << QStringLiteral("保存");
        QTest::newRow("open") << Command::Open << QStringLiteral("　開く") << QStringLiteral("開く");
    }
    void modes()
    {
        QFETCH(Command, button);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        Fixture f;
        f.show(button == Command::Save ? Command::Open : Command::Save);
        f.frame.hide();
        f.show(button);
        QVERIFY(f.frame.isVisible());
        QCOMPARE(f.panel->title(), title);
        QCOMPARE(f.frame.windowTitle(), title);
        QCOMPARE(title.at(0), QChar(0x3000));
        QCOMPARE(f.openSaveButton()->text(), caption);
        QCOMPARE(QApplication::focusWidget(), f.nameBox());
    }

    void listReadAfreshOnEachShowing()
    {
        Fixture f;
        touch(f.maps() + "/b map");
        touch(f.maps() + "/A.bmp");
        QVERIFY(QDir().mkpath(f.maps() + "/folder.files"));
        f.show(Command::Open);
        QCOMPARE(f.listed(), (QStringList{"A.bmp", "b map"}));
        f.frame.hide();
        QVERIFY(!f.frame.isVisible());
        touch(f.maps() + "/c");
        f.show(Command::Save);
        QCOMPARE(f.listed(), (QStringList{"A.bmp", "b map", "c"}));
    }

    void clickFillsAndSelectsTheName()
    {
        Fixture f;
        touch(f.maps() + "/route one");
        f.show(Command::Open);
        f.nameBox()->setText("typed");
        f.fileList()->setFocus();
        QListWidget *list = f.fileList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(f.nameBox()->text(), QStringLiteral("route one"));
        QCOMPARE(QApplication::focusWidget(), f.nameBox());
        QCOMPARE(f.nameBox()->selectedText(), QStringLiteral("route one"));
    }

    void focusSelectsTheWholeName()
    {
        Fixture f;
        f.show(Command::Save);
        QLineEdit *box = f.nameBox();
        box->setText("my map");
        box->deselect();
        f.fileList()->setFocus();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 9));
        QTRY_COMPARE(box->selectedText(), QStringLiteral("my map"));
        f.fileList()->setFocus();
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->selectedText(), QStringLiteral("my map"));
    }

    void emptyNameDoesNothing()
    {
        Fixture f;
        f.show(Command::Open);
        QTest::keyClick(f.nameBox(), Qt::Key_Return);
        QTest::mouseClick(f.openSaveButton(), Qt::LeftButton);
        QVERIFY(f.frame.isVisible());
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void enterOpensAndHides()
    {
        Fixture f;
        f.show(Command::Open);
        QTest::keyClicks(f.nameBox(), "missing");
        QTest::keyClick(f.nameBox(), Qt::Key_Return);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first().text, QStringLiteral("ファイルがありません"));
        QVERIFY(!f.frame.isVisible());
    }

    // The opened map reaches the document.
    void openedMapShows()
    {
        Fixture f;
        QVERIFY(TestImages::pattern({100, 100}).save(f.maps() + "/small", "BMP"));
        f.show(Command::Open);
        f.nameBox()->setText("small");
        QTest::mouseClick(f.openSaveButton(), Qt::LeftButton);
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(!f.frame.isVisible());
        QCOMPARE(f.finished.count(), 1);
        QCOMPARE(f.document.cells(), QSize(3, 3));
        QCOMPARE(f.document.image(), TestImages::pattern({96, 96}));
    }

    void saveCleansTheNameAndShowsItNextTime()
    {
        Fixture f;
        f.show(Command::Save);
        f.nameBox()->setText("map:1");
        QTest::keyClick(f.nameBox(), Qt::Key_Enter);
        QVERIFY(!f.frame.isVisible());
        QCOMPARE(f.nameBox()->text(), QStringLiteral("ｍａｐ：１"));
        QVERIFY(QFile::exists(f.maps() + QStringLiteral("/ｍａｐ：１")));
        QCOMPARE(f.listed(), QStringList{QStringLiteral("ｍａｐ：１")});

        // Opened and then saved again: the name is offered, selected.
        f.show(Command::Open);
        QTest::mouseClick(f.openSaveButton(), Qt::LeftButton);
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(!f.frame.isVisible());
        f.show(Command::Save);
        QCOMPARE(f.nameBox()->selectedText(), QStringLiteral("ｍａｐ：１"));
    }

    void declinedOverwriteStillHides()
    {
        Fixture f;
        touch(f.maps() + "/old");
        f.show(Command::Save);
        f.nameBox()->setText("old");
        f.prompter.answers = {Prompter::No};
        QTest::mouseClick(f.openSaveButton(), Qt::LeftButton);
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(!f.frame.isVisible());
        QCOMPARE(QFileInfo(f.maps() + "/old").size(), 0);
    }

    void deleteKeepsThePanelOpen()
    {
        Fixture f;
        touch(f.maps() + "/gone");
        touch(f.maps() + "/stays");
        f.show(Command::Open);
        f.nameBox()->setText("gone");
        f.prompter.answers = {Prompter::Yes};
        QTest::mouseClick(f.deleteButton(), Qt::LeftButton);
        QVERIFY(f.frame.isVisible());
        QCOMPARE(f.nameBox()->text(), QStringLiteral("gone"));
        QCOMPARE(f.listed(), QStringList{"stays"});
    }
};

QTEST_MAIN(TestFilePanel)
#include "tst_filepanel.moc"
